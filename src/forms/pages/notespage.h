#pragma once

#include "forms/pages/bookpage.h"

class QPlainTextEdit;
class QPushButton;

namespace tessera {

class Context;
class OpenBook;

// Page 2 of the open book. The book's notepad: read-only until "Editar", kept with "Terminar".
class NotesPage : public BookPage {
    Q_OBJECT
public:
    static constexpr int Number = 2;
    static constexpr const char* Caption = "Notas";

    explicit NotesPage(Side side) : BookPage(side, Number, "Notas") {}

    void build();
    // The handlers to their buttons; what is typed goes to the open book at once.
    void attach(Context& ctx, OpenBook& book);
    // The notepad of a book just opened: read-only, its caret at the start.
    void showNotepad(const QString& text);
    // The notepad is being written in.
    bool editing() const;
    // A character of the character panel, typed at the caret while the notepad shows and
    // is written in; false when it is not.
    bool typeCharacter(QChar c);

signals:
    // While the notepad is written in the frame keeps the book on this page.
    void holdPages(bool hold);

private:
    // "Editar" makes the notepad editable; "Terminar" read-only again.
    void setEditing(bool editing);
    void Btn_EditarBlocClick();
    void Btn_TerminarMemoClick();

    QLabel* L_Bloc_Ayuda = nullptr;
    QPlainTextEdit* Bloc_Notas = nullptr;
    QPushButton* Btn_EditarBloc = nullptr;
    QPushButton* Btn_TerminarMemo = nullptr;
    Context* ctx_ = nullptr;
    OpenBook* book_ = nullptr;
};

} // namespace tessera
