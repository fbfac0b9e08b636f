/*
 * Runs the record editor dialog: it wires menu items, popup items and bar buttons to the record
 * commands, fills the grid with the records of the topic on the current tab, and shows the chosen
 * record in the record panel. openFrom stores the starting record and the main window's context,
 * then runs the dialog; formActivate, through activateQuietly, uses them to start on that record,
 * and formClose gives the context back. tab_, rowMemory_ and the basicShown_/extendedShown_ marks
 * are the state shared by selection, saving and the insert, cut and paste handlers. Anything that
 * would show another record or change the records first calls leaveRecord, which settles unsaved
 * panel changes by saving or dropping them, and stops when that is refused.
 */
#include "editing/recordmodel.h"
#include "forms/recordcommands.h"
#include "forms/recordgrid.h"
#include "forms/recordpanel.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
#include "shell/codepage.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace tessera {

namespace {

// The window is never opened smaller than this.
constexpr int MinimumWindowWidth = 770;
constexpr int MinimumWindowHeight = 578;

// Tag this window passes to the RecordCommands calls for copy, cut, paste, save and entered, and
// to pasteReady.
constexpr auto Window = RecordCommands::Editor::Window;

} // namespace

// Every connection but closing goes through on(), which wraps the body with guarded and the
// settings, so menu items, popup items and bar buttons of one command all reach the same slot in
// the same way.
void TPEditor::connectCommands() {
    const Settings& s = ctx().settings;
    const auto on = [&](auto* sender, auto signal, auto body) {
        connect(sender, signal, this, guarded(s, body));
    };
    for (QAction* a : {Ed_Submenu_Insertar, Ed_Popup_Insertar})
        on(a, &QAction::triggered, [this] { Btn_Ed_InsertarClick(); });
    on(Btn_Ed_Insertar, &QToolButton::clicked, [this] { Btn_Ed_InsertarClick(); });
    on(SubMenu_Antes, &QAction::triggered, [this] { insertAt(InsertPlace::Before); });
    on(SubMenu_Despues, &QAction::triggered, [this] { insertAt(InsertPlace::After); });
    for (QAction* a : {Ed_Submenu_Cortar, Ed_Popup_Cortar})
        on(a, &QAction::triggered, [this] { Btn_Ed_CortarClick(); });
    on(Btn_Ed_Cortar, &QToolButton::clicked, [this] { Btn_Ed_CortarClick(); });
    for (QAction* a : {Ed_Submenu_Copiar, Ed_Popup_Copiar})
        on(a, &QAction::triggered, [this] { Btn_Ed_CopiarClick(); });
    on(Btn_Ed_Copiar, &QToolButton::clicked, [this] { Btn_Ed_CopiarClick(); });
    for (QAction* a : {Ed_Submenu_Pegar, Ed_Popup_Pegar})
        on(a, &QAction::triggered, [this] { Btn_Ed_PegarClick(); });
    on(Btn_Ed_Pegar, &QToolButton::clicked, [this] { Btn_Ed_PegarClick(); });
    on(SubMenu_PegarAntes, &QAction::triggered, [this] { pasteAt(InsertPlace::Before); });
    on(SubMenu_PegarDespues, &QAction::triggered, [this] { pasteAt(InsertPlace::After); });
    on(Ed_Submenu_Salvar, &QAction::triggered, [this] { Btn_Ed_SalvarClick(); });
    on(Btn_Ed_Salvar, &QToolButton::clicked, [this] { Btn_Ed_SalvarClick(); });
    on(Ed_Submenu_Actualizar, &QAction::triggered, [this] { Btn_Ed_ActualizarClick(); });
    on(Btn_Ed_Actualizar, &QToolButton::clicked, [this] { Btn_Ed_ActualizarClick(); });
    on(Ed_Submenu_Multiple, &QAction::triggered,
       [this] { Ed_Panel_Datos_Registro->toggleMultiple(); });
    on(Btn_Ed_Buscar, &QToolButton::clicked, [this] { Btn_Ed_BuscarClick(); });
    on(Ed_Menu_Siguiente, &QAction::triggered, [this] { Ed_Menu_SiguienteClick(); });
    on(Ed_Opciones, &QAction::triggered, [this] { openOptions(); });
    // The three view items share one handler, and toggleView tells them apart by the pointer
    // captured as a.
    for (QAction* a : {Submenu_Ver_BarraSugerencias, Submenu_Ver_Reloj, Submenu_Ver_Caracteres})
        on(a, &QAction::triggered, [this, a] { toggleView(a); });
    for (QAction* a : {PosTabs_Arriba, Ed_Popup_TabArriba})
        on(a, &QAction::triggered, [this] { applyTabPosition(TabsOnTop); });
    for (QAction* a : {PosTabs_Izquierda, Ed_Popup_TabIzquierda})
        on(a, &QAction::triggered, [this] { applyTabPosition(TabsOnLeft); });
    // Closing is never refused, so it needs no guard.
    connect(Btn_Ed_Cerrar, &QToolButton::clicked, this, &QDialog::close);
    connect(Ed_Cerrar, &QAction::triggered, this, &QDialog::close);

    // The panel may have no picture buttons, so each one is connected only when it exists.
    if (Ed_Panel_Datos_Registro->Btn_Ed_ModificarImagen)
        on(Ed_Panel_Datos_Registro->Btn_Ed_ModificarImagen, &QPushButton::clicked,
           [this] { Btn_Ed_ModificarImagenClick(); });
    if (Ed_Panel_Datos_Registro->Btn_Ed_LimpiarImagen)
        on(Ed_Panel_Datos_Registro->Btn_Ed_LimpiarImagen, &QPushButton::clicked,
           [this] { Btn_Ed_LimpiarImagenClick(); });
    // The change kind travels as an int and recordChanged turns it back into RecordPanel::Change.
    on(Ed_Panel_Datos_Registro, &RecordPanel::changed,
       [this](RecordPanel::Change change) { recordChanged(int(change)); });

    // A click or key that would show another row asks first; while another command runs
    // the row stays.
    Grid->setLeaveCheck([this] {
        // mayLeaveRow is told whether Save is on, which is how unsaved changes are seen here, and
        // gets leaveRecord to settle them.
        return commands().mayLeaveRow(Btn_Ed_Salvar->isEnabled(), [this] { return leaveRecord(); });
    });
    on(Grid, &RecordGrid::recordChosen, [this](int record) {
        // The tab's current row is stored before the new record is shown, so a later selectTab
        // with rememberedRow can come back to it.
        rowMemory_[std::size_t(tab_)] = Grid->currentRow();
        showRecord(record);
    });
    on(Grid, &RecordGrid::popupRequested, [this](const QPoint& at) { PopUp_Grid->exec(at); });
    // When leaveRecord refuses, the bar is set back to tab_ with its signals blocked, so this
    // handler is not called a second time for the restored tab.
    on(Ed_Tabs, &QTabBar::currentChanged, [this](int tab) {
        if (leaveRecord()) {
            selectTab(tab);
            return;
        }
        const QSignalBlocker quiet(Ed_Tabs);
        Ed_Tabs->setCurrentIndex(tab_);
    });
    // The position is mapped to the screen because QMenu::exec takes global coordinates.
    connect(Ed_Tabs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopUp_Tabs->exec(Ed_Tabs->mapToGlobal(at)); });
}

// The window is shown: everything it holds starts afresh, on the record the main window
// had selected.
void TPEditor::formActivate() {
    activateQuietly();
}

// Order matters: tab_ and rowMemory_ are reset before the tabs are built, and the tabs before the
// grid is filled, because fillGrid lists the topic of tab_.
void TPEditor::activateQuietly() {
    EventsPause pause(ctx().settings);
    // Copy starts off; showing the record below turns it on again through enableRecordCommands
    // when there are records and no lock.
    for (QWidget* c : {static_cast<QWidget*>(Btn_Ed_Copiar)})
        c->setEnabled(false);
    tab_ = 0;
    rowMemory_.fill(0);
    applyLanguage();
    applyTabPosition(ctx().settings.practice.tabPosition);
    buildTabs();
    {
        // Tab 0 is made current without currentChanged, so neither leaveRecord nor selectTab runs
        // during activation.
        const QSignalBlocker quiet(Ed_Tabs);
        Ed_Tabs->setCurrentIndex(0);
    }
    fillGrid();
    const int count = editing().count();
    if (count > 0) {
        // The start record is clamped into 1..count, so with 5 records 0 becomes 1 and 9 becomes
        // 5; when rowOf gives -1 because tab 0 does not list it, the first row is used.
        const int row = std::max(0, model_->rowOf(std::clamp(startRecord_, 1, count)));
        rowMemory_[0] = row;
        selectRow(row);
    } else {
        // An empty book shows record 0, an empty panel, and still updates the total and the
        // commands.
        showRecord(0);
    }
    Grid->setFocus();
    search_.reset();
    setSaveEnabled(false);
    Ed_Menu_Siguiente->setEnabled(false);
    Btn_Ed_Actualizar->setEnabled(false);
    Ed_Submenu_Actualizar->setEnabled(false);
    // Paste waits for a Copy or Cut made in the window.
    commands().entered(Window);
    setPasteEnabled();
    markInsertPlace();
    markViewItems();
    for (QAction* a : {Ed_Buscar_TodoElLibro, Ed_Buscar_PalabraCompleta})
        a->setChecked(false);
    // The window only works over an open book; shown without one it leaves the line as it is.
    if (app().bookOpen()) app().showSuggestion(21, true);
}

void TPEditor::formClose() {
    // Stored so that the next openFrom opens the window maximised or not as it was left.
    ctx().settings.practice.editorMaximised = isMaximized();
    // The line is shared: back in the main window it speaks of what it spoke of before.
    if (app().bookOpen()) app().showSuggestion(mainContext_, true);
}

// Sizes the window to 95% of the main window but never below the minimum: a 1000x700 main window
// gives 950x665, a 600x500 one gives 770x578. Unless maximised, the window is centred on the main
// window. startRecord_ and mainContext_ are set before exec, so activation and closing find them.
void TPEditor::openFrom(QWidget& mainWindow, int record) {
    Settings& s = ctx().settings;
    {
        EventsPause pause(s);
        Btn_Ed_Edit_Busqueda->clear();
        searchText_.clear();
        startRecord_ = record;
        mainContext_ = s.ui.currentContext;
        const QSize main = mainWindow.size();
        resize(std::max(MinimumWindowWidth, main.width() * 95 / 100),
               std::max(MinimumWindowHeight, main.height() * 95 / 100));
        if (s.practice.editorMaximised) {
            setWindowState(windowState() | Qt::WindowMaximized);
        } else {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            move(mainWindow.geometry().center() - rect().center());
        }
    }
    // The window takes commands while it is open, whatever pause its opener holds.
    withEventsEnabled(s, [this] { exec(); });
}

void TPEditor::selectTab(int tab, bool rememberedRow) {
    // An out-of-range tab is clamped, so -1 gives tab 0 and a tab past the end gives the last.
    tab = std::clamp(tab, 0, lastTab());
    // Save goes off here without asking; callers settle changes with leaveRecord before switching.
    setSaveEnabled(false);
    tab_ = tab;
    {
        const QSignalBlocker quiet(Ed_Tabs);
        Ed_Tabs->setCurrentIndex(tab);
    }
    fillGrid();
    if (editing().count() > 0 && model_->rowCount() > 0) {
        // Without rememberedRow the tab starts on its first row; a remembered row is clamped in
        // case the tab now lists fewer records.
        const int row = rememberedRow ? rowMemory_[std::size_t(tab)] : 0;
        selectRow(std::clamp(row, 0, model_->rowCount() - 1));
    } else {
        showRecord(0);
    }
    Grid->setFocus();
}

void TPEditor::fillGrid() {
    model_->setTopic(tabTopic(tab_));
}

// After an insert, cut or paste the grid already read the records anew; it lists them
// again only when the tab shown is another topic's.
void TPEditor::refillAfterMove() {
    if (model_->topic() != tabTopic(tab_)) fillGrid();
}

// The row becomes current without the grid's announcement, and its record is shown.
void TPEditor::selectRow(int row) {
    // A row with no record, such as -1, gives record 0: nothing is selected in the grid and the
    // panel is emptied.
    const int record = model_->recordAt(row);
    if (record != 0) {
        const QSignalBlocker quiet(Grid);
        Grid->selectRecord(record);
        // The row is read back from the grid, which decides the row that now holds the record.
        rowMemory_[std::size_t(tab_)] = Grid->currentRow();
    }
    showRecord(record);
}

void TPEditor::showRecord(int record) {
    EventsPause pause(ctx().settings);
    const ShownRecord shown = editing().show(record);
    Ed_Panel_Datos_Registro->showRecord(shown);
    // The marks as shown are the base against which recordChanged and leaveRecord count vocabulary
    // changes.
    basicShown_ = shown.record.VocBasico;
    extendedShown_ = shown.record.VocExt;
    // The totals field may be missing from the panel.
    if (Ed_Panel_Datos_Registro->ME_RegTotales)
        Ed_Panel_Datos_Registro->ME_RegTotales->setText(QString::number(editing().count()));
    enableRecordCommands();
}

// Cut and Copy need a record, Insert room for one more; the lock keeps the bar's
// commands off. The picture buttons follow the lock and the picture.
void TPEditor::enableRecordCommands() {
    const int count = editing().count();
    const bool locked = editing().locked();
    const bool any = count > 0;
    // Insert needs the count to stay below rec::MaxRecords.
    const bool room = count < rec::MaxRecords;
    for (QAction* a : {Ed_Popup_Cortar, Ed_Submenu_Cortar})
        a->setEnabled(any);
    for (QAction* a : {Ed_Popup_Copiar, Ed_Submenu_Copiar})
        a->setEnabled(any);
    for (QAction* a : {Ed_Popup_Insertar, Ed_Submenu_Insertar})
        a->setEnabled(room);
    Btn_Ed_Cortar->setEnabled(any && !locked);
    Btn_Ed_Copiar->setEnabled(any && !locked);
    Btn_Ed_Insertar->setEnabled(room && !locked);
    if (auto* modify = Ed_Panel_Datos_Registro->Btn_Ed_ModificarImagen)
        modify->setEnabled(any && !locked);
    if (auto* clear = Ed_Panel_Datos_Registro->Btn_Ed_LimpiarImagen)
        clear->setEnabled(any && !locked && !Ed_Panel_Datos_Registro->picture().isEmpty());
}

// The lock turns the editing commands of the submenu and the bar off, and the lifted lock turns
// each of them on.
void TPEditor::applyLock(bool locked) {
    for (QAction* a : {Ed_Submenu_Insertar, Ed_Submenu_Cortar, Ed_Submenu_Pegar, Ed_Submenu_Salvar,
                       Ed_Submenu_Actualizar})
        a->setEnabled(!locked);
    for (QToolButton* b :
         {Btn_Ed_Insertar, Btn_Ed_Cortar, Btn_Ed_Pegar, Btn_Ed_Salvar, Btn_Ed_Actualizar})
        b->setEnabled(!locked);
}

void TPEditor::setSaveEnabled(bool on) {
    Btn_Ed_Salvar->setEnabled(on);
    Ed_Submenu_Salvar->setEnabled(on);
}

// Paste needs something on the clipboard; the bar's button also needs the lock off.
void TPEditor::setPasteEnabled() {
    const bool filled = commands().pasteReady(Window);
    Btn_Ed_Pegar->setEnabled(filled && !editing().locked());
    for (QAction* a : {Ed_Submenu_Pegar, Ed_Popup_Pegar})
        a->setEnabled(filled);
}

void TPEditor::recordChanged(int change) {
    RecordEditing& e = editing();
    const bool locked = e.locked();
    // Every change marks the editing state stale before the kind is looked at.
    e.markStale();
    switch (RecordPanel::Change(change)) {
    case RecordPanel::Change::Topic:
        setSaveEnabled(!locked);
        // A topic change also offers Update, which rebuilds the index and the tabs.
        Btn_Ed_Actualizar->setEnabled(!locked);
        Ed_Submenu_Actualizar->setEnabled(!locked);
        break;
    case RecordPanel::Change::Vocabulary: {
        if (locked) {
            setSaveEnabled(false);
            break;
        }
        setSaveEnabled(true);
        // The vocabulary counters move at the click; Save leaves them alone.
        const bool basic = Ed_Panel_Datos_Registro->ME_VocBasico->isChecked();
        const bool extended = Ed_Panel_Datos_Registro->ME_VocExt->isChecked();
        // Each mark is counted from the shown value to the new one: shown false and now checked
        // counts one up; the shown marks then take the new values so that a second click counts
        // back from true.
        e.countVocabulary(basicShown_, basic, extendedShown_, extended);
        basicShown_ = basic;
        extendedShown_ = extended;
        break;
    }
    case RecordPanel::Change::Multiple:
    case RecordPanel::Change::Other:
        setSaveEnabled(!locked);
        break;
    }
}

// Stores the panel as the shown record. While it runs the commands that could act on
// the records stay off; afterwards they come back as the book allows.
bool TPEditor::save() {
    Settings& s = ctx().settings;
    EventsPause pause(s);
    RecordPanel& panel = *Ed_Panel_Datos_Registro;
    // These three are kept because the loop below turns every busy widget on, whatever it was
    // before.
    const bool copyOn = Btn_Ed_Copiar->isEnabled();
    const bool pasteOn = Btn_Ed_Pegar->isEnabled();
    const bool updateOn = Btn_Ed_Actualizar->isEnabled();
    const std::vector<QWidget*> busy = {
        Btn_Ed_Insertar,        Btn_Ed_Cortar, Btn_Ed_Copiar, Btn_Ed_Pegar, Btn_Ed_Actualizar,
        Btn_Ed_Edit_Busqueda,   Btn_Ed_Buscar, Btn_Ed_Cerrar, Ed_Tabs,      Grid,
        Ed_Panel_Datos_Registro};
    for (QWidget* w : busy)
        w->setEnabled(false);
    setSaveEnabled(false);

    bool saved = false;
    // When fields gives nothing the panel is not stored and saved stays false.
    if (const auto fields = commands().fields(panel))
        saved = commands().save(Window, panel, *fields).done();
    ctx().delay(1);
    for (QWidget* w : busy)
        w->setEnabled(true);
    Btn_Ed_Copiar->setEnabled(copyOn);
    Btn_Ed_Pegar->setEnabled(pasteOn);
    Btn_Ed_Actualizar->setEnabled(updateOn);
    Ed_Submenu_Actualizar->setEnabled(updateOn);
    // Insert, Cut and Copy are set again from the count and the lock, over the state the busy loop
    // left.
    enableRecordCommands();
    // A refused save keeps the changes on screen and Save usable.
    setSaveEnabled(!saved && !editing().locked());
    Grid->setFocus();
    // The book is written only after a save that succeeded.
    if (saved) app().book().saveIfDue();
    return saved;
}

bool TPEditor::leaveRecord() {
    // With Save off there is nothing unsaved, so leaving is always allowed.
    if (!Btn_Ed_Salvar->isEnabled()) return true;
    // commands().leaveRecord decides between saving through save() and dropping through the second
    // callback; its answer says whether the record may be left.
    return commands().leaveRecord(
        true, [this] { return save(); },
        [this] {
            // Dropped: the vocabulary boxes counted at their click go back to the stored marks.
            RecordPanel& panel = *Ed_Panel_Datos_Registro;
            editing().countVocabulary(basicShown_, panel.basicBaseline(), extendedShown_,
                                      panel.extendedBaseline());
            basicShown_ = panel.basicBaseline();
            extendedShown_ = panel.extendedBaseline();
            setSaveEnabled(false);
        });
}

void TPEditor::closeEvent(QCloseEvent* event) {
    // While the shown record cannot be left the close event is ignored and the window stays open.
    if (!leaveRecord()) {
        event->ignore();
        return;
    }
    TPForm::closeEvent(event);
}

void TPEditor::Btn_Ed_SalvarClick() {
    save();
    app().showSuggestion(21, true);
}

void TPEditor::insertAt(InsertPlace place) {
    // The place is kept by the editing state, so later plain Insert and Paste use it too.
    editing().setInsertPlace(place);
    markInsertPlace();
    Btn_Ed_InsertarClick();
}

void TPEditor::pasteAt(InsertPlace place) {
    editing().setInsertPlace(place);
    markInsertPlace();
    Btn_Ed_PegarClick();
}

// Both the Insert and Paste submenus show the same place, one checked pair each.
void TPEditor::markInsertPlace() {
    const bool before = editing().insertPlace() == InsertPlace::Before;
    for (QAction* a : {SubMenu_Antes, SubMenu_PegarAntes}) {
        a->setCheckable(true);
        a->setChecked(before);
    }
    for (QAction* a : {SubMenu_Despues, SubMenu_PegarDespues}) {
        a->setCheckable(true);
        a->setChecked(!before);
    }
}

void TPEditor::Btn_Ed_InsertarClick() {
    // Insert is ignored while a text field of the panel has focus, and stops when the shown record
    // cannot be left.
    if (Ed_Panel_Datos_Registro->textFieldFocused() || !leaveRecord()) return;
    EventsPause pause(ctx().settings);
    // The insert is placed relative to the current record; result.select names the record to show
    // afterwards.
    const EditResult result = commands().insert(Grid->currentRecord());
    if (result.done()) afterRecordsMoved(result.select);
    app().showSuggestion(21, true);
}

void TPEditor::Btn_Ed_CortarClick() {
    if (Ed_Panel_Datos_Registro->textFieldFocused() || editing().count() == 0) return;
    if (!leaveRecord()) return;
    EventsPause pause(ctx().settings);
    // Row and topic are taken before the cut, since the cut changes both the list and the tabs.
    const int row = Grid->currentRow();
    const QString topic = tabTopic(tab_);
    const EditResult result = commands().cut(Window, Grid->currentRecord());
    if (!result.done()) return;
    ctx().delay(1);
    setPasteEnabled();
    // The tab keeps its topic when records of it remain; the row stays or steps back.
    buildTabs();
    // An empty topic maps to tab 0; otherwise the topic's tab is looked up again in the rebuilt
    // bar.
    tab_ = topic.isEmpty() ? 0 : tabOfTopic(topic);
    {
        const QSignalBlocker quiet(Ed_Tabs);
        Ed_Tabs->setCurrentIndex(tab_);
    }
    refillAfterMove();
    // When the cut emptied its topic's tab, tab 0 is shown instead.
    if (model_->rowCount() == 0 && tab_ != 0) {
        tab_ = 0;
        const QSignalBlocker quiet(Ed_Tabs);
        Ed_Tabs->setCurrentIndex(0);
        fillGrid();
    }
    // The row stays where it was or steps back: cutting row 4 of 5 leaves 4 rows and row 3
    // selected.
    if (model_->rowCount() > 0)
        selectRow(std::min(row, model_->rowCount() - 1));
    else
        showRecord(0);
    setSaveEnabled(false);
    Grid->setFocus();
    app().showSuggestion(21, true);
}

void TPEditor::Btn_Ed_CopiarClick() {
    if (Ed_Panel_Datos_Registro->textFieldFocused() || editing().count() == 0) return;
    // Copy changes no record, so it neither settles the panel nor refills the grid; it only makes
    // Paste ready.
    commands().copy(Window, Grid->currentRecord());
    setPasteEnabled();
    Grid->setFocus();
    app().showSuggestion(21, true);
}

// The pasted record takes the topic shown, so it stays in the tab it was pasted into.
void TPEditor::Btn_Ed_PegarClick() {
    if (!commands().pasteReady(Window) || Ed_Panel_Datos_Registro->textFieldFocused()) return;
    if (!leaveRecord()) return;
    EventsPause pause(ctx().settings);
    // An empty topic field is passed as no topic.
    const QString topic = Ed_Panel_Datos_Registro->ME_Tema->text();
    const EditResult result = commands().paste(
        Window, Grid->currentRecord(), topic.isEmpty() ? std::nullopt : std::optional(topic));
    if (result.done()) {
        afterRecordsMoved(result.select);
        editing().markStale();
    }
    app().showSuggestion(21, true);
}

// After an insert or a paste: the tabs count again and the grid lists the tab anew with
// the new record selected (tab 0 when the tab no longer lists it).
void TPEditor::afterRecordsMoved(int select) {
    const QString topic = tabTopic(tab_);
    buildTabs();
    // Same tab lookup as after a cut: empty topic gives tab 0.
    tab_ = topic.isEmpty() ? 0 : tabOfTopic(topic);
    {
        const QSignalBlocker quiet(Ed_Tabs);
        Ed_Tabs->setCurrentIndex(tab_);
    }
    refillAfterMove();
    if (select > 0 && model_->rowOf(select) < 0) {
        tab_ = 0;
        const QSignalBlocker quiet(Ed_Tabs);
        Ed_Tabs->setCurrentIndex(0);
        fillGrid();
    }
    // A select of 0 or less gives row -1, which selectRow shows as no record.
    selectRow(select > 0 ? model_->rowOf(select) : -1);
    setSaveEnabled(false);
    Grid->setFocus();
}

void TPEditor::Btn_Ed_ActualizarClick() {
    if (!leaveRecord()) return;
    EventsPause pause(ctx().settings);
    // After the index is rebuilt every remembered row is dropped and tab 0 starts on its first
    // row.
    editing().refreshIndex(true);
    tab_ = 0;
    rowMemory_.fill(0);
    buildTabs();
    selectTab(0, false);
    setSaveEnabled(false);
    Btn_Ed_Actualizar->setEnabled(false);
    Ed_Submenu_Actualizar->setEnabled(false);
    app().showSuggestion(21, true);
}

void TPEditor::Btn_Ed_ModificarImagenClick() {
    const QString chosen = commands().choosePicture(this, QString());
    // An empty choice means no picture was chosen, and nothing changes.
    if (chosen.isEmpty()) return;
    commands().putPicture(*Ed_Panel_Datos_Registro, chosen);
    // The picture is stored at once, together with the rest of the panel.
    save();
}

void TPEditor::Btn_Ed_LimpiarImagenClick() {
    commands().putPicture(*Ed_Panel_Datos_Registro, QString());
    save();
}

// The code is taken as one byte of code page 1252 and turned into a character; an empty conversion
// types nothing, otherwise its first character is typed into the panel.
void TPEditor::characterClicked(int code) {
    const QString character = fromCp1252(QByteArray(1, char(code)));
    if (!character.isEmpty()) Ed_Panel_Datos_Registro->typeCharacter(character.front());
}

} // namespace tessera
