/*
 * Handles searching, the view items, the options page and the editor's keys. searchText_ keeps the
 * last search text, and search_ walks the records from one hit to the next until it is reset,
 * which happens when the search field gains focus or no hit remains. Keys typed in the grid come
 * through eventFilter, the others through keyPressEvent; both go to handleKey, where keyAction
 * decides whether the window uses a key and what it does, and the action then runs through
 * runGuarded.
 */
#include "editing/recordmodel.h"
#include "forms/recordgrid.h"
#include "forms/recordpanel.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

namespace tessera {

namespace {
// "Editor", the third page of the options dialog, counted from 1 as the setting counts.
constexpr int EditorOptionsPage = 3;
} // namespace

void TPEditor::Btn_Ed_BuscarClick() {
    const QString typed = Btn_Ed_Edit_Busqueda->text();
    // An empty field keeps the last text, so the button repeats the previous search.
    if (!typed.isEmpty()) searchText_ = typed;
    if (searchText_.isEmpty()) return;
    runSearch();
}

void TPEditor::Ed_Menu_SiguienteClick() {
    if (searchText_.isEmpty()) return;
    runSearch();
}

// One step of the walk through the records: the next hit is shown on its tab, or entry 24
// tells there is none and the next search starts from the first record.
void TPEditor::runSearch() {
    EventsPause pause(ctx().settings);
    Btn_Ed_Edit_Busqueda->setText(searchText_);
    const bool wholeBook = Ed_Buscar_TodoElLibro->isChecked();
    SearchRequest request;
    request.text = searchText_;
    request.wholeWord = Ed_Buscar_PalabraCompleta->isChecked();
    // Unless the whole book is searched, only records of the topic on the current tab are looked
    // at.
    if (!wholeBook) request.topic = tabTopic(tab_);
    const int hit = search_.next(request, app().book().records());
    // next gives 0 when no further record matches.
    if (hit == 0) {
        app().showMessage(ctx().entry(24), MessageKind::Information);
        ctx().delay(1);
        search_.reset();
        Grid->setFocus();
        return;
    }
    // The hit is shown from its file: changes of the shown record are settled first.
    if (!leaveRecord()) return;
    int tab = tab_;
    // For a search of the whole book the tab comes from the hit's topic; a record that cannot be
    // peeked gives tab 0.
    if (wholeBook) {
        const auto record = editing().peek(hit);
        tab = record ? tabOfTopic(record->Tema) : 0;
    }
    if (tab != tab_) selectTab(tab, false);
    // When the hit's tab does not list it, tab 0 is tried.
    if (model_->rowOf(hit) < 0 && tab_ != 0) selectTab(0, false);
    selectRow(model_->rowOf(hit));
    Ed_Menu_Siguiente->setEnabled(true);
    Grid->setFocus();
}

void TPEditor::F3Pressed() {
    // F3 repeats the kept search, and with none it moves to the search field when that can take
    // focus.
    if (!searchText_.isEmpty()) {
        runGuarded(ctx().settings, [this] { Ed_Menu_SiguienteClick(); });
    } else if (Btn_Ed_Edit_Busqueda->isVisible() && Btn_Ed_Edit_Busqueda->isEnabled()) {
        Btn_Ed_Edit_Busqueda->setFocus();
    }
}

void TPEditor::openOptions() {
    ctx().settings.ui.optionsPage = EditorOptionsPage;
    emit optionsRequested();
}

void TPEditor::toggleView(QAction* item) {
    Settings& s = ctx().settings;
    // flag refers into the settings chosen by the item; any item other than the first two toggles
    // the character palette.
    bool& flag = item == Submenu_Ver_BarraSugerencias ? s.ui.showSuggestionBar
                 : item == Submenu_Ver_Reloj          ? s.ui.showChronometer
                                                      : s.ui.showEditorCharacterPalette;
    flag = !flag;
    emit viewChanged();
    markViewItems();
    // The area is laid out again after the settings changed, so the shown bars follow them.
    layoutArea();
}

void TPEditor::markViewItems() {
    const Settings& s = ctx().settings;
    Submenu_Ver_BarraSugerencias->setChecked(s.ui.showSuggestionBar);
    Submenu_Ver_Reloj->setChecked(s.ui.showChronometer);
    Submenu_Ver_Caracteres->setChecked(s.ui.showEditorCharacterPalette);
}

bool TPEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Area && event->type() == QEvent::Resize) {
        // Resizing the area lays out its contents again.
        layoutArea();
    } else if (watched == Btn_Ed_Edit_Busqueda) {
        // Entering the field starts a new search; leaving it shows the last one again.
        if (event->type() == QEvent::FocusIn) {
            Btn_Ed_Edit_Busqueda->clear();
            Ed_Menu_Siguiente->setEnabled(false);
            search_.reset();
        } else if (event->type() == QEvent::FocusOut) {
            if (Btn_Ed_Edit_Busqueda->text().isEmpty()) Btn_Ed_Edit_Busqueda->setText(searchText_);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !Btn_Ed_Edit_Busqueda->text().isEmpty()) {
                // Returning true keeps Enter from reaching the field or the window after the
                // search ran.
                runGuarded(ctx().settings, [this] { Btn_Ed_BuscarClick(); });
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QCheckBox*>(watched)) {
        // Queued, so the check box finishes handling its click before focus goes back to the grid.
        QMetaObject::invokeMethod(
            this, [this] { Grid->setFocus(); }, Qt::QueuedConnection);
    } else if (watched == Grid && event->type() == QEvent::KeyPress) {
        // Keys used by the window are taken from the grid before it acts on them.
        if (handleKey(static_cast<QKeyEvent*>(event))) return true;
    }
    return TPForm::eventFilter(watched, event);
}

void TPEditor::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event)) {
        event->accept();
        return;
    }
    TPForm::keyPressEvent(event);
}

// The window's keys. Those that act on the records or move through the grid leave the
// record panel's text fields alone.
bool TPEditor::handleKey(QKeyEvent* event) {
    std::function<void()> action;
    const bool used = keyAction(event, action);
    // A key of the window is used up even while an operation holds the events, so that it
    // never reaches a field underneath; its action waits for the events.
    if (used && action) runGuarded(ctx().settings, action);
    return used;
}

bool TPEditor::keyAction(QKeyEvent* event, std::function<void()>& action) {
    // The keypad modifier is dropped so keypad keys act like the main ones; any Alt combination is
    // left to others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods & Qt::AltModifier) return false;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool typing =
        Ed_Panel_Datos_Registro->textFieldFocused() || Btn_Ed_Edit_Busqueda->hasFocus();
    const bool unlocked = !editing().locked();
    const int key = event->key();
    switch (key) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_F3:
        // F3 works only without modifiers.
        if (mods != Qt::NoModifier) return false;
        F3Pressed();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter saves when Save is on, otherwise searches when the field holds text, and is left
        // alone otherwise.
        if (Btn_Ed_Salvar->isEnabled()) {
            action = [this] { Btn_Ed_SalvarClick(); };
            return true;
        }
        if (!Btn_Ed_Edit_Busqueda->text().isEmpty()) {
            action = [this] { Btn_Ed_BuscarClick(); };
            return true;
        }
        return false;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (!ctrl) return false;
        action = [this, key] {
            const int next = tab_ + (key == Qt::Key_PageDown ? 1 : -1);
            // The step stays inside the tabs: Ctrl+PageDown on the last tab does nothing.
            if (next >= 0 && next <= lastTab() && leaveRecord()) selectTab(next);
        };
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (typing) return false;
        action = [this, key, ctrl] {
            if (!leaveRecord()) return;
            // With Ctrl Home and End choose the first or last tab, without it the first or last
            // row.
            if (ctrl)
                selectTab(key == Qt::Key_Home ? 0 : lastTab());
            else if (model_->rowCount() > 0)
                selectRow(key == Qt::Key_Home ? 0 : model_->rowCount() - 1);
            Grid->setFocus();
        };
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (typing || ctrl || shift) return false;
        action = [this, key] {
            if (model_->rowCount() == 0) return;
            // The row is clamped, so Up on row 0 stays on 0 and then nothing happens because the
            // row did not change.
            const int row = std::clamp(Grid->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0,
                                       model_->rowCount() - 1);
            if (row != Grid->currentRow() && leaveRecord()) selectRow(row);
            Grid->setFocus();
        };
        return true;
    case Qt::Key_Insert:
        if (typing || mods != Qt::NoModifier) return false;
        action = [this] {
            if (Btn_Ed_Insertar->isEnabled()) Btn_Ed_InsertarClick();
        };
        return true;
    case Qt::Key_Delete:
        if (typing || mods != Qt::NoModifier) return false;
        action = [this] {
            // Delete cuts, following the enabled state of the Cut menu item.
            if (Ed_Submenu_Cortar->isEnabled()) Btn_Ed_CortarClick();
        };
        return true;
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
        if (!ctrl || typing) return false;
        // With Shift or under the lock the key is used up with no action, so no field below gets
        // it.
        if (shift || !unlocked) return true;
        action = [this, key] {
            if (key == Qt::Key_X && Ed_Submenu_Cortar->isEnabled()) Btn_Ed_CortarClick();
            if (key == Qt::Key_C && Ed_Submenu_Copiar->isEnabled()) Btn_Ed_CopiarClick();
            if (key == Qt::Key_V && Ed_Submenu_Pegar->isEnabled()) Btn_Ed_PegarClick();
        };
        return true;
    default:
        return false;
    }
}

} // namespace tessera
