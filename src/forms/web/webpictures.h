#pragma once

#include <QPixmap>
#include <QSize>

namespace tessera {

// What a web window shows while its page loads: a calm sky with the globe of the web
// commands in the middle, painted for the area it fills.
QPixmap webBackground(QSize size);

// The two glyphs of the loading status pane (0 and 1), which the window alternates.
constexpr int LoadingGlyphs = 2;
QPixmap loadingGlyph(int index);

} // namespace tessera
