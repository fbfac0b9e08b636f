#pragma once

#include "forms/pages/bookpage.h"

class QPlainTextEdit;
class QPushButton;

namespace tessera {

// Page 2 of the open book. The book's notepad: read-only until "Editar", kept with "Terminar".
class NotesPage : public BookPage {
public:
    static constexpr int Number = 2;
    static constexpr const char* Caption = "Notas";

    explicit NotesPage(Side side) : BookPage(side, Number, "Notas") {}

    void build();
    // The notepad of a book just opened: read-only, its caret at the start.
    void showNotepad(const QString& text);
    // "Editar" makes the notepad editable; "Terminar" read-only again.
    void setEditing(bool editing);
    bool editing() const;

    QLabel* L_Bloc_Ayuda = nullptr;
    QPlainTextEdit* Bloc_Notas = nullptr;
    QPushButton* Btn_EditarBloc = nullptr;
    QPushButton* Btn_TerminarMemo = nullptr;
};

} // namespace tessera
