// The editor page's record commands, keys and the trip from the practice to the record
// being practised and back. What a command does lives in the record-commands controller;
// the page shows the outcome and tells the frame which of its items are usable.
#include "editing/recordmodel.h"
#include "forms/pages/editorpage.h"
#include "forms/pages/practicepage.h"
#include "forms/recordcommands.h"
#include "forms/recordgrid.h"
#include "forms/recordpanel.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "study/openbook.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace tessera {

namespace {
// Language entries: the grid's headers, the picture dialog's title, filling the grid.
constexpr int QuestionHeader = 396;
constexpr int AnswerHeader = 397;
constexpr int LoadPictureTitle = 209;
constexpr int FillingGrid = 100;

// The editor value passed to every controller call that asks which editor is acting: entered, cut,
// copy, paste, save, pasteReady and holds.
constexpr auto Page = RecordCommands::Editor::Page;
} // namespace

// False both before attach sets book_ and while no book is open; most handlers check this first,
// so nothing reaches the controller without a book.
bool EditorPage::bookOpen() const {
    return book_ && book_->isOpen();
}

// The panel's number is the page's current record; 0 means none is shown, and cut, copy, save and
// leaveRecord treat 0 as nothing to act on.
int EditorPage::currentRecord() const {
    return Panel_Datos_Registro->number();
}

void EditorPage::focusGrid() {
    Grid->setFocus(Qt::OtherFocusReason);
}

void EditorPage::bookClosed() {
    // Every page flag is cleared, Volver is hidden with its flag, the controller is told the page
    // is entered again, and the panel is emptied with a default ShownRecord.
    editingPractised_ = false;
    Btn_Volver->hide();
    savePending_ = saving_ = false;
    commands_->entered(Page);
    Panel_Datos_Registro->showRecord(ShownRecord{});
}

void EditorPage::entered() {
    if (!bookOpen()) return;
    commands_->entered(Page);
    // Headers are set and the progress signal is sent before the reload, which refills the grid.
    model->setHeaders({ctx_->entry(QuestionHeader), ctx_->entry(AnswerHeader)});
    emit progressRequested(FillingGrid);
    model->reload();
    // Example: with 5 records the first is shown; with 0 records showRecord(0) leaves the panel
    // empty.
    showRecord(commands_->count() > 0 ? 1 : 0);
    focusGrid();
}

void EditorPage::showRecord(int record) {
    if (!bookOpen()) return;
    const EventsPause pause(ctx_->settings);
    RecordEditing& editing = commands_->editing();
    // The grid and the count follow shown.number, the record editing.show settled on, not the
    // argument.
    const ShownRecord shown = editing.show(record);
    RecordPanel& panel = *Panel_Datos_Registro;
    panel.showRecord(shown);
    panel.ME_RegTotales->setText(QString::number(editing.count()));
    // A freshly shown record has nothing to save; clearing savePending_ before refreshCommands
    // turns Save off.
    savePending_ = false;
    if (shown.number > 0) Grid->selectRecord(shown.number);
    refreshCommands(showing());
}

void EditorPage::panelChanged(RecordPanel::Change change) {
    // Edits with no book or no record shown are ignored. Otherwise the editing state goes stale
    // and savePending_ is raised, which turns Save on and makes leaveRecord ask before any move.
    if (!bookOpen() || currentRecord() == 0) return;
    commands_->editing().markStale();
    savePending_ = true;
    if (change == RecordPanel::Change::Multiple)
        emit multipleChanged(Panel_Datos_Registro->ME_Multiple->isChecked());
    refreshCommands(showing());
}

// Which editing commands are usable follows the open book's records, the lock, the
// record clipboard and whether the shown record has changes to save.
void EditorPage::refreshCommands(bool onPage) {
    // open folds in onPage and saving_. Off the page or during a save, every flag below is false;
    // for example, with saving_ true the count is 0 and some, room, paste and save are all false.
    const bool open = onPage && bookOpen() && !saving_;
    const int count = open ? commands_->count() : 0;
    const bool locked = open && commands_->locked();
    const bool some = open && count > 0;
    // While a practice waits on this page ("Editar reg."), no record may move under it:
    // its answer is written to the record it asked.
    const bool moving = !editingPractised_;
    // Example: once count reaches rec::MaxRecords, room is false, which turns off insert and
    // paste.
    const bool room = open && moving && count < rec::MaxRecords;
    const bool paste = room && commands_->pasteReady(Page);
    const bool save = some && savePending_ && !locked;
    const bool picture = some && !locked;
    const struct {
        QAction* item;
        bool on;
    } items[] = {
        {ME_Popup_Copiar, some && !locked},
        {ME_Popup_Cortar, some && moving && !locked},
        {ME_Popup_Insertar, room && !locked},
        {ME_Popup_Pegar, paste},
        {Panel_Datos_Registro->ME_Cargar_Imagen, picture},
        {Panel_Datos_Registro->ME_Borrar_imagen,
         picture && !Panel_Datos_Registro->picture().isEmpty()},
    };
    for (const auto& [item, on] : items)
        if (item) item->setEnabled(on);
    ME_Btn_Salvar_Main->setEnabled(save);
    ME_Btn_Expandir->setEnabled(onPage && !saving_ && moving);
    // The frame's plain copy and cut ignore the lock, while their bar twins, insert, paste and
    // multiple follow it. Example: a locked book with records gives copy true and copyBar false.
    EditingCommands frame;
    frame.copy = some;
    frame.copyBar = some && !locked;
    frame.cut = some && moving;
    frame.cutBar = some && moving && !locked;
    frame.insert = room && !locked;
    frame.paste = paste && !locked;
    frame.save = save;
    frame.multiple = some && !locked;
    emit commandsChanged(frame);
}

// What every record operation does once the engine is through: the record it chose is
// shown (the grid already follows the records' reset), the topic list follows the
// rebuilt index, and the grid has the focus.
void EditorPage::afterOperation(const EditResult& result) {
    // A failed operation changes nothing on screen, not even the focus.
    if (result.outcome == EditOutcome::Failed || !bookOpen()) return;
    // Only a completed operation moves the panel to result.select and relists the topics; any
    // other outcome that is not a failure still refocuses the grid and refreshes the items.
    if (result.done()) {
        showRecord(result.select);
        emit topicsChanged();
    }
    focusGrid();
    refreshCommands(showing());
}

bool EditorPage::leaveRecord() {
    // With no pending changes, no book, or no record shown, there is nothing to settle and the
    // move may go ahead.
    if (!savePending_ || !bookOpen() || currentRecord() == 0) return true;
    // A locked book keeps Save off: there is nothing it could keep.
    return commands_->leaveRecord(
        !commands_->locked(),
        [this] {
            // While a save is already running no new one starts, and the answer is whatever
            // savePending_ holds at that moment.
            if (!saving_) storeRecord();
            return !savePending_;
        },
        [this] {
            savePending_ = false;
            refreshCommands(showing());
        });
}

void EditorPage::insertRecord(std::optional<InsertPlace> place) {
    if (saving_ || editingPractised_ || !bookOpen() || !showing()) return;
    // The insert place is stored even if the command then stops at a focused field or a refused
    // leave.
    if (place) commands_->editing().setInsertPlace(*place);
    if (Panel_Datos_Registro->textFieldFocused() || !leaveRecord()) return;
    const EventsPause pause(ctx_->settings);
    afterOperation(commands_->insert(currentRecord()));
}

void EditorPage::cutRecord() {
    if (saving_ || editingPractised_ || !bookOpen() || !showing()) return;
    // Cut needs a shown record, unlike insert and paste, which pass currentRecord() even when it
    // is 0.
    if (Panel_Datos_Registro->textFieldFocused() || currentRecord() == 0 || !leaveRecord()) return;
    const EventsPause pause(ctx_->settings);
    afterOperation(commands_->cut(Page, currentRecord()));
}

void EditorPage::copyRecord() {
    // Copy moves no record and keeps pending changes, so it is allowed while a practice waits; the
    // refresh afterwards can turn Paste on.
    if (saving_ || !bookOpen() || !showing()) return;
    if (Panel_Datos_Registro->textFieldFocused() || currentRecord() == 0) return;
    commands_->copy(Page, currentRecord());
    focusGrid();
    refreshCommands(showing());
}

void EditorPage::pasteRecord(std::optional<InsertPlace> place) {
    if (saving_ || editingPractised_ || !bookOpen() || !showing() || !commands_->holds(Page))
        return;
    if (place) commands_->editing().setInsertPlace(*place);
    if (Panel_Datos_Registro->textFieldFocused() || !leaveRecord()) return;
    const EventsPause pause(ctx_->settings);
    afterOperation(commands_->paste(Page, currentRecord()));
}

void EditorPage::saveRecord() {
    if (saving_ || !bookOpen() || !showing() || currentRecord() == 0) return;
    storeRecord();
}

void EditorPage::storeRecord() {
    RecordPanel& panel = *Panel_Datos_Registro;
    const std::optional<QuestionRecord> fields = commands_->fields(panel);
    if (!fields) return;
    {
        EventsPause pause(ctx_->settings);
        // saving_ is raised before refreshCommands(true), so open evaluates false and every item
        // goes off; then the tabs, grid and panel are frozen for the write.
        saving_ = true;
        refreshCommands(true);
        emit tabsHeld(true);
        Grid->setEnabled(false);
        panel.setEnabled(false);

        const EditResult result = commands_->save(Page, panel, *fields);
        if (result.outcome == EditOutcome::Failed) return;
        ctx_->delay(1);
        emit tabsHeld(false);
        Grid->setEnabled(true);
        panel.setEnabled(true);
        saving_ = false;
        // A refused save leaves the changes on screen, and Save with them.
        savePending_ = !result.done();
        focusGrid();
    }
    // The refresh runs after the pause scope has closed, and saveIfDue then lets the book write
    // itself if it is due.
    refreshCommands(showing());
    book_->saveIfDue();
}

void EditorPage::Menu_Edicion_MultipleClick() {
    RecordPanel& panel = *Panel_Datos_Registro;
    if (bookOpen() && showing()) panel.toggleMultiple();
    // The signal is sent even when nothing was toggled, so the frame's check mark always matches
    // the panel.
    emit multipleChanged(panel.ME_Multiple->isChecked());
}

void EditorPage::ME_Cargar_ImagenClick() {
    if (!bookOpen() || currentRecord() == 0) return;
    // The ampersand that marks a menu accelerator in the language entry is removed for the dialog
    // title.
    const QString path = commands_->choosePicture(this, ctx_->entry(LoadPictureTitle).remove(u'&'));
    if (path.isEmpty()) return;
    commands_->putPicture(*Panel_Datos_Registro, path);
    // The new picture counts as a field edit and is saved at once; saveRecord does nothing while a
    // save runs or no record is shown.
    panelChanged(RecordPanel::Change::Other);
    saveRecord();
}

void EditorPage::ME_Borrar_imagenClick() {
    if (!bookOpen() || currentRecord() == 0) return;
    // An empty path clears the record's picture.
    commands_->putPicture(*Panel_Datos_Registro, QString());
    panelChanged(RecordPanel::Change::Other);
    saveRecord();
}

void EditorPage::ME_Btn_ExpandirClick() {
    // Pending changes are settled before the window opens; a refused save keeps the page as it is.
    if (!bookOpen() || !showing() || editingPractised_ || !leaveRecord()) return;
    const int record = currentRecord();
    {
        const EventsPause pause(ctx_->settings);
        // The signal returns only after the window has closed.
        emit editorWindowRequested(record);
    }
    // The book may have been closed while the window was open.
    if (!bookOpen()) return;
    model->reload();
    const int count = commands_->count();
    // The window may have changed the records. Example: record 7 with 5 records left shows record
    // 5; with no records left, 0.
    showRecord(count == 0 ? 0 : std::clamp(record, 1, count));
    focusGrid();
    emit layoutRequested();
}

void EditorPage::editPractised(int record) {
    // The flag and Volver are set before the turn, so the page already blocks record moves when it
    // appears. If the frame refuses the turn, both are undone.
    editingPractised_ = true;
    Btn_Volver->show();
    emit turnRequested(Number);
    if (!showing()) {
        editingPractised_ = false;
        Btn_Volver->hide();
        return;
    }
    showRecord(record);
    focusGrid();
}

void EditorPage::Btn_VolverClick() {
    // Pending changes are settled first; a refused save keeps the page and Volver. The flag is
    // cleared only after the turn request.
    if (!editingPractised_ || !leaveRecord()) return;
    Btn_Volver->hide();
    emit turnRequested(PracticePage::Number);
    editingPractised_ = false;
    emit practisedEditEnded();
}

bool EditorPage::typeCharacter(QChar c) {
    return showing() && Panel_Datos_Registro->typeCharacter(c);
}

bool EditorPage::pageKey(int key, Qt::KeyboardModifiers modifiers) {
    // True means the key was taken by the page; false leaves it to the caller.
    if (!bookOpen() || !showing() || saving_) return false;
    RecordPanel& panel = *Panel_Datos_Registro;
    const bool locked = commands_->locked();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool fieldFocused = panel.textFieldFocused();
    const bool gridFocused = Grid->hasFocus();
    const bool canSave = ME_Btn_Salvar_Main->isEnabled();
    switch (key) {
    case Qt::Key_Insert:
        // Insert is taken even when insertRecord then declines, for example while a practice
        // waits.
        if (ctrl || shift || alt || locked) return false;
        insertRecord();
        return true;
    case Qt::Key_Delete:
        // With a text field focused, Delete is left to that field.
        if (ctrl || shift || alt || locked || fieldFocused) return false;
        cutRecord();
        return true;
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
        // Ctrl+X, Ctrl+C and Ctrl+V act on records only when the grid has focus. Paste also checks
        // the popup item, which refreshCommands keeps in step.
        if (!ctrl || shift || alt || locked || fieldFocused || !gridFocused) return false;
        if (key == Qt::Key_X)
            cutRecord();
        else if (key == Qt::Key_C)
            copyRecord();
        else if (ME_Popup_Pegar->isEnabled())
            pasteRecord();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (ctrl || shift || fieldFocused) return false;
        const int count = commands_->count();
        const int row = currentRecord();
        // Example with 3 records: Up from 1 stays at 1 and Down from 3 stays at 3; from 0, Up
        // stays at 0 and Down gives 1.
        const int next =
            key == Qt::Key_Up ? (row > 1 ? row - 1 : row) : (row < count ? row + 1 : row);
        // leaveRecord is asked only for a real move to an existing record.
        if (next != row && next > 0 && leaveRecord()) showRecord(next);
        focusGrid();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter saves while Save is on; otherwise it returns from "Editar reg." if Volver shows.
        if (canSave) {
            saveRecord();
            return true;
        }
        if (Btn_Volver->isVisible()) {
            Btn_VolverClick();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // Escape goes back to the practice only when there is nothing to save, so pending edits
        // are never left by Escape.
        if (Btn_Volver->isVisible() && !canSave) {
            Btn_VolverClick();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace tessera
