#pragma once

#include "forms/pages/bookpage.h"

namespace tessera {

// Page 2 of the open book. The book's notepad.
class NotesPage : public BookPage {
public:
    static constexpr int Number = 2;
    static constexpr const char* Caption = "Notas";

    explicit NotesPage(Side side) : BookPage(side, Number, "Notas") {}
};

} // namespace tessera
