#pragma once

#include "forms/pages/bookpage.h"

namespace tessera {

// Page 8 of the open book: the book's own options.
class OptionsPage : public BookPage {
public:
    static constexpr int Number = 8;
    static constexpr const char* Caption = "Opciones";

    explicit OptionsPage(Side side) : BookPage(side, Number, "Opciones") {}

    void build();
    // Where the options panel stands once the window's run-time controls are made.
    void place();

    QWidget* Panel_Opciones = nullptr;
};

} // namespace tessera
