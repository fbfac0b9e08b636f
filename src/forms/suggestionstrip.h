#pragma once

#include <array>

class QLabel;
class QWidget;

namespace tessera {

// The suggestion line's strip (TC_Sugerencias) with its background, text, eleven
// pictures and next button. The main window and the editor window each build
// one; SuggestionLine then drives both.
QWidget* buildSuggestionStrip(QLabel*& background, QLabel*& text, std::array<QLabel*, 11>& pictures,
                              QLabel*& next);

} // namespace tessera
