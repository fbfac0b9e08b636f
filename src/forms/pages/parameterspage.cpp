/*
 * Builds the parameters page's grid and its two buttons, then ties them to the open book. Opening
 * the book loads the parameters file into the grid, and closing it empties the grid. Each edit
 * marks the page changed and enables "Salvar" only while the grid is complete. "Salvar" writes the
 * grid to the parameters file, then has the book reload it and save if due; "Defecto" loads the
 * defaults file into the grid as an unsaved change. Arrow keys pressed elsewhere on the page are
 * passed on to the grid.
 */
#include "forms/pages/parameterspage.h"

#include "bookfiles/parameters.h"
#include "forms/parametergridview.h"
#include "forms/textguard.h"
#include "shell/context.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/filenames.h"
#include "study/openbook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace tessera {

void ParametersPage::build() {
    Panel_Parametros = new ParameterPanel(this);
    // Below the running head that carries the book's name.
    Panel_Parametros->move(24, 32);
    // The buttons sit 8 pixels under the grid's bottom edge; this is measured after the move, so
    // it counts from y = 32.
    const int buttonsTop = Panel_Parametros->y() + Panel_Parametros->grid->height() + 8;
    const auto button = [this](const char* name, const QString& text, int left, int top) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setGeometry(left, top, 96, 27);
        // Both buttons start disabled; bookOpened, edited and offerDefaults turn them on.
        b->setEnabled(false);
        return b;
    };
    // Both buttons are right-aligned 4 pixels inside the panel. If right were 500, Salvar would
    // span 404–500 and Defecto 300–396, leaving an 8-pixel gap.
    const int right = Panel_Parametros->x() + ParameterPanel::Width - 4;
    Btn_Defecto = button("Btn_Defecto", QStringLiteral("Defecto"), right - 2 * 96 - 8, buttonsTop);
    Btn_Salvar = button("Btn_Salvar", QStringLiteral("Salvar"), right - 96, buttonsTop);
}

void ParametersPage::attach(Context& ctx, OpenBook& book) {
    ctx_ = &ctx;
    book_ = &book;
    Panel_Parametros->setContext(*ctx_);
    const Settings& s = ctx_->settings;
    QObject::connect(book_, &OpenBook::opened, this, [this] { bookOpened(); });
    QObject::connect(book_, &OpenBook::closed, this, [this] { bookClosed(); });
    QObject::connect(Panel_Parametros, &ParameterPanel::edited, this, [this] { edited(); });
    QObject::connect(Btn_Salvar, &QPushButton::clicked, this,
                     guarded(s, [this] { Btn_SalvarClick(); }));
    QObject::connect(Btn_Defecto, &QPushButton::clicked, this,
                     guarded(s, [this] { Btn_DefectoClick(); }));
}

bool ParametersPage::pageKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    ParameterGridView* grid = Panel_Parametros->grid;
    // The arrows are left alone while a field is being typed in, while the grid is hidden, or when
    // the grid already has the focus and gets the key itself. Otherwise the focus moves to the
    // grid and the same key is sent again, so this press already moves through the table.
    if (typingInField() || !grid->isVisible() || grid->hasFocus()) return false;
    grid->setFocus(Qt::OtherFocusReason);
    QKeyEvent again(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(grid, &again);
    return true;
}

void ParametersPage::offerDefaults(bool on) {
    Btn_Defecto->setEnabled(on);
}

void ParametersPage::bookOpened() {
    changed_ = false;
    Btn_Salvar->setEnabled(false);
    const auto parameters =
        readParameters(*ctx_, ctx_->appFile(filenames::Parameters), err::GridLoadParameters);
    // A file that cannot be read leaves the page as for a closed book: the grid is empty and both
    // buttons are off.
    if (!parameters) {
        bookClosed();
        return;
    }
    Panel_Parametros->load(*parameters);
    Btn_Defecto->setEnabled(true);
}

void ParametersPage::bookClosed() {
    changed_ = false;
    Panel_Parametros->clear();
    Btn_Salvar->setEnabled(false);
    Btn_Defecto->setEnabled(false);
}

void ParametersPage::edited() {
    changed_ = true;
    Btn_Salvar->setEnabled(Panel_Parametros->isComplete());
}

void ParametersPage::Btn_SalvarClick() {
    EventsPause pause(ctx_->settings);
    const StudyParameters parameters = Panel_Parametros->stored();
    // A failed write changes nothing: Salvar stays enabled and changed_ stays true, so the save
    // can be tried again.
    if (!writeParameters(*ctx_, ctx_->appFile(filenames::Parameters), parameters,
                         err::GridWriteParameters))
        return;
    Btn_Salvar->setEnabled(false);
    changed_ = false;
    book_->markChanged();
    book_->reloadParameters();
    // The periodic save packs the new parameters into the container when it is due.
    pause.release();
    // The pause ends before the save is offered, not when the method returns.
    book_->saveIfDue();
}

void ParametersPage::Btn_DefectoClick() {
    const EventsPause pause(ctx_->settings);
    const auto defaults = readParameters(*ctx_, ctx_->appFile(filenames::DefaultParameters),
                                         err::PageDefaultParameters);
    // With no defaults read, the grid keeps what it had.
    if (!defaults) return;
    Panel_Parametros->load(*defaults);
    // Defaults count as an edit: they reach the book only through Salvar, which is enabled only
    // when the grid is complete.
    changed_ = true;
    Btn_Salvar->setEnabled(Panel_Parametros->isComplete());
    Panel_Parametros->Edit_PoolMin->setFocus();
}

} // namespace tessera
