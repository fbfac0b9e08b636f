/*
 * Builds the notes page and keeps the open book's notepad text in step with it: a hint, a
 * read-only plain-text notepad, and Editar and Terminar buttons. setEditing is the single switch
 * between reading and writing; it flips read-only, focus, the buttons' enabled states and the
 * notepad's style together. attach must run after build, since it wires the widgets build creates.
 * While the notepad is being written in, each text change is copied into the book, and Terminar
 * copies it once more, marks the book changed and lets it save if due. holdPages tells the frame
 * when writing starts and stops.
 */
#include "forms/pages/notespage.h"

#include "forms/recordpanel.h"
#include "forms/textguard.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "study/openbook.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>
#include <limits>

namespace tessera {

void NotesPage::build() {
    auto* column = new QVBoxLayout(this);
    // The top margin clears the page head (HeadHeight) before the hint label.
    column->setContentsMargins(18, HeadHeight + 6, 18, 12);
    column->setSpacing(8);
    L_Bloc_Ayuda =
        new QLabel(QStringLiteral("Pulsa 'Editar' para escribir tus notas sobre este libro."));
    L_Bloc_Ayuda->setObjectName(QStringLiteral("L_Bloc_Ayuda"));
    L_Bloc_Ayuda->setWordWrap(true);
    L_Bloc_Ayuda->setStyleSheet(QStringLiteral("color: #7a6440; font-style: italic;"));
    column->addWidget(L_Bloc_Ayuda);

    Bloc_Notas = new QPlainTextEdit;
    Bloc_Notas->setObjectName(QStringLiteral("Bloc_Notas"));
    Bloc_Notas->setReadOnly(true);
    // Ruled paper: the read-only notepad looks like the page it is written on.
    Bloc_Notas->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: #fffef8; border: 1px solid #d9ccad; border-radius: 3px;"
        " color: #2c2418; selection-background-color: #e8d8a8; }"
        "QPlainTextEdit[editing=\"true\"] { background: #ffffff; border: 1px solid #b08a40; }"));
    QFont f = Bloc_Notas->font();
    f.setPointSizeF(f.pointSizeF() * 1.08);
    Bloc_Notas->setFont(f);
    column->addWidget(Bloc_Notas, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Btn_EditarBloc = new QPushButton(QStringLiteral("Editar"));
    Btn_EditarBloc->setObjectName(QStringLiteral("Btn_EditarBloc"));
    Btn_TerminarMemo = new QPushButton(QStringLiteral("Terminar"));
    Btn_TerminarMemo->setObjectName(QStringLiteral("Btn_TerminarMemo"));
    for (QPushButton* b : {Btn_EditarBloc, Btn_TerminarMemo}) {
        b->setMinimumWidth(96);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    // Starting read-only puts the buttons in step with the notepad: Editar on, Terminar off.
    setEditing(false);
}

void NotesPage::showNotepad(const QString& text) {
    Bloc_Notas->setPlainText(text);
    // The caret goes to the start so a long notepad opens at its top.
    Bloc_Notas->moveCursor(QTextCursor::Start);
    setEditing(false);
}

void NotesPage::setEditing(bool editing) {
    Bloc_Notas->setReadOnly(!editing);
    // The editing property selects the second stylesheet rule; a dynamic property change does not
    // restyle by itself, so the style is unpolished and polished again.
    Bloc_Notas->setProperty("editing", editing);
    Bloc_Notas->style()->unpolish(Bloc_Notas);
    Bloc_Notas->style()->polish(Bloc_Notas);
    // NoFocus while read-only keeps the notepad out of the focus chain; StrongFocus while writing
    // lets it take clicks and tabs.
    Bloc_Notas->setFocusPolicy(editing ? Qt::StrongFocus : Qt::NoFocus);
    Btn_EditarBloc->setEnabled(!editing);
    Btn_TerminarMemo->setEnabled(editing);
    if (editing) Bloc_Notas->setFocus();
}

bool NotesPage::editing() const {
    return !Bloc_Notas->isReadOnly();
}

void NotesPage::attach(Context& ctx, OpenBook& book) {
    ctx_ = &ctx;
    book_ = &book;
    const Settings& s = ctx.settings;
    // The notepad is written in the code page too: what it cannot hold is refused as typed
    // rather than turned into "?" when the book is packed.
    guardMemo(*Bloc_Notas, std::numeric_limits<int>::max(), MemoLines::Several, ctx);
    connect(Btn_EditarBloc, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_EditarBlocClick(); }));
    // What is typed belongs to the book at once: closing the book or the program, or a
    // periodic save, while the notepad is still open keeps it.
    connect(Bloc_Notas, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText in showNotepad fires this too; it is ignored unless the notepad is being
        // written in. The same happens when no book is open.
        if (editing() && book_->isOpen()) book_->setNotepad(Bloc_Notas->toPlainText());
    });
    connect(Btn_TerminarMemo, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_TerminarMemoClick(); }));
}

void NotesPage::Btn_EditarBlocClick() {
    setEditing(true);
    emit holdPages(true);
}

void NotesPage::Btn_TerminarMemoClick() {
    // The pause covers the switch back and the book update. It is released before saveIfDue, so
    // the save runs after it.
    EventsPause pause(ctx_->settings);
    setEditing(false);
    emit holdPages(false);
    // The pages are released and the notepad is read-only again even when the book has gone; only
    // the write to the book is skipped.
    if (!book_->isOpen()) return;
    book_->setNotepad(Bloc_Notas->toPlainText());
    book_->markChanged();
    pause.release();
    book_->saveIfDue();
}

bool NotesPage::typeCharacter(QChar c) {
    // Hidden, disabled or read-only notepads refuse the character, so the frame can send it
    // elsewhere.
    if (!Bloc_Notas->isVisible() || !Bloc_Notas->isEnabled() || Bloc_Notas->isReadOnly())
        return false;
    typeAtCaret(*Bloc_Notas, c);
    return true;
}

} // namespace tessera
