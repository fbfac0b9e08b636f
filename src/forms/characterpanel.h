#pragma once

#include <vector>

class QToolButton;
class QWidget;

namespace tessera {

// The 224 buttons of a character panel, one for each code 32..255 of the code page, in
// rows of 32: a click types that character where the panel's owner decides. Each button
// carries its code in the property "tag". Both the main window and the editor window
// build their panels with it.
std::vector<QToolButton*> fillCharacterPanel(QWidget& panel);

} // namespace tessera
