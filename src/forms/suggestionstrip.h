#pragma once

#include <array>

class QLabel;
class QWidget;

namespace tessera {

// The suggestion line's strip (TC_Sugerencias) with its background, text, eleven
// pictures and next button. The main window and the editor window each build
// one; SuggestionLine then drives both.
struct SuggestionStrip {
    QWidget* TC_Sugerencias = nullptr;
    QLabel* Fondo_TC_Sugerencias = nullptr;
    QLabel* L_Sugerencia = nullptr;
    std::array<QLabel*, 11> Im{};
    QLabel* Btn_Siguiente = nullptr;
};
SuggestionStrip buildSuggestionStrip();

} // namespace tessera
