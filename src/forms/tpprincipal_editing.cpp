// The main window's record editing on the editor page: the commands of the bars, the
// Edit menu, the grid's popup and the keys, the character panel, and the trip from the
// practice to the record being practised and back.
#include "bookfiles/bookheader.h"
#include "editing/recordmodel.h"
#include "forms/pages/editorpage.h"
#include "forms/pages/notespage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/statisticspage.h"
#include "forms/pages/topicspage.h"
#include "forms/recordgrid.h"
#include "forms/recordpanel.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"
#include "shell/codepage.h"
#include "shell/eventspause.h"
#include "study/openbook.h"
#include "study/practice.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace tessera {

namespace {

// Returns null when the window has no action with that object name. The `on` helper in
// connectEditing skips null actions.
QAction* namedItem(QWidget& window, const char* name) {
    return window.findChild<QAction*>(QLatin1String(name));
}

// The caption of a field's label without its colon: "Nivel", "Level", ...
QString fieldCaption(const RecordPanel& panel, const QString& field) {
    // The label's object name is derived from the field's by replacing each "ME_" with "ME_L_".
    // For example, "ME_Nivel" becomes "ME_L_Nivel". Without such a label, the field's object name
    // is returned as it stands.
    QString name = field;
    name.replace(QLatin1String("ME_"), QLatin1String("ME_L_"));
    const auto* label = panel.findChild<QLabel*>(name);
    if (!label) return field;
    QString text = label->text().trimmed();
    // Every trailing colon is dropped, so "Nivel:" becomes "Nivel".
    while (text.endsWith(u':'))
        text.chop(1);
    return text;
}

// Spanish, English, Portuguese.
QString numberRefusalText(int language, const QString& field) {
    static const char* const Texts[3] = {
        "El campo \"%1\" debe contener un número entero (de 0 a 99). El registro no se ha "
        "salvado.",
        "The field \"%1\" must hold a whole number (0 to 99). The record was not saved.",
        "O campo \"%1\" deve conter um número inteiro (de 0 a 99). O registo não foi guardado."};
    // Index 0 is Spanish, 1 English and 2 Portuguese. Any other language is clamped, so 5 uses
    // Portuguese and -1 Spanish.
    return QString::fromUtf8(Texts[std::clamp(language, 0, 2)]).arg(field);
}

} // namespace

EditorPage& TPPrincipal::editorPage() const {
    return pageOf<EditorPage>(*Pagina_Izquierda);
}

RecordPanel& TPPrincipal::recordPanel() const {
    return *editorPage().Panel_Datos_Registro;
}

// A value of 0 means no record is shown. Most record commands stop on it.
int TPPrincipal::currentRecord() const {
    return recordPanel().number();
}

void TPPrincipal::connectEditing() {
    Settings& s = ctx().settings;
    EditorPage& page = editorPage();
    RecordEditing& editing = app_.editing();
    page.attach(editing);
    RecordPanel& panel = recordPanel();
    panel.guardFields(ctx());
    ME_Cargar_Imagen = panel.ME_Cargar_Imagen;
    ME_Borrar_imagen = panel.ME_Borrar_imagen;

    // Wires an action to a guarded body and skips null actions. This lets the toolbar, the Edit
    // menu and the popup share each operation.
    const auto on = [this, &s](QAction* a, auto body) {
        if (a) connect(a, &QAction::triggered, this, guarded(s, body));
    };
    for (QAction* a : {ME_Btn_Insertar, Menu_Edicion_Insertar, page.ME_Popup_Insertar})
        on(a, [this] { insertRecord(); });
    for (QAction* a : {ME_Btn_Cortar, Menu_Edicion_Cortar, page.ME_Popup_Cortar})
        on(a, [this] { cutRecord(); });
    for (QAction* a : {ME_Btn_Copiar, Menu_Edicion_Copiar, page.ME_Popup_Copiar})
        on(a, [this] { copyRecord(); });
    for (QAction* a : {ME_Btn_Pegar, Menu_Edicion_Pegar, page.ME_Popup_Pegar})
        on(a, [this] { pasteRecord(); });
    for (QAction* a : {ME_Btn_Salvar, Menu_Edicion_Salvar})
        on(a, [this] { saveRecord(); });
    connect(ME_Btn_Salvar_Main, &QPushButton::clicked, this, guarded(s, [this] { saveRecord(); }));
    on(Menu_Edicion_Multiple, [this] { Menu_Edicion_MultipleClick(); });
    on(namedItem(*this, "Popup_ME_Insertar_Antes"), [this] { insertRecord(InsertPlace::Before); });
    on(namedItem(*this, "Popup_ME_Insertar_Despues"), [this] { insertRecord(InsertPlace::After); });
    on(namedItem(*this, "Popup_ME_Pegar_Antes"), [this] { pasteRecord(InsertPlace::Before); });
    on(namedItem(*this, "Popup_ME_Pegar_Despues"), [this] { pasteRecord(InsertPlace::After); });
    connect(&panel, &RecordPanel::loadPictureRequested, this,
            guarded(s, [this] { ME_Cargar_ImagenClick(); }));
    connect(&panel, &RecordPanel::deletePictureRequested, this,
            guarded(s, [this] { ME_Borrar_imagenClick(); }));
    connect(&panel, &RecordPanel::changed, this,
            guarded(s, [this](RecordPanel::Change change) { panelChanged(change); }));

    // A click or key that would show another row asks first; while another command runs
    // the row stays.
    page.Grid->setLeaveCheck(
        [this, &s] { return !savePending_ || (eventsEnabled(s) && leaveRecord()); });
    // A choice of the row already shown is ignored, so the panel is not reloaded over unsaved
    // changes.
    connect(page.Grid, &RecordGrid::recordChosen, this, guarded(s, [this](int record) {
                if (record != currentRecord()) showRecord(record);
            }));
    connect(page.Grid, &RecordGrid::popupRequested, this,
            guarded(s, [&page](const QPoint& at) { page.PopUp_Menu_Edicion->exec(at); }));
    connect(ME_Btn_Expandir, &QPushButton::clicked, this,
            guarded(s, [this] { ME_Btn_ExpandirClick(); }));
    connect(page.Btn_Volver, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_VolverClick(); }));
    connect(pageOf<PracticePage>(*Pagina_Izquierda).Btn_Editar_Reg, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_Editar_RegClick(); }));
    for (QToolButton* button : characterButtons) {
        // Each button's "tag" property holds the single-byte code that characterClick converts.
        const int code = button->property("tag").toInt();
        connect(button, &QToolButton::clicked, this,
                guarded(s, [this, code] { characterClick(code); }));
    }
    connect(&editing, &RecordEditing::lockChanged, this, [this] { applyViewSettings(); });
    // A closed book takes the editor page's state with it; the clipboard stays.
    connect(&app_.book(), &OpenBook::closed, this, [this, &page] {
        // All per-book editing flags are cleared and the panel is emptied. clipboard_ is left as
        // it was, and only pasteReady_ is reset.
        editingPractised_ = false;
        page.Btn_Volver->hide();
        pasteReady_ = savePending_ = saving_ = false;
        recordPanel().showRecord(ShownRecord{});
    });
    connect(&editing, &RecordEditing::recordsReset, this, [this, &editing] {
        // After the engine resets its records, the total count follows.
        recordPanel().ME_RegTotales->setText(QString::number(editing.count()));
    });
}

void TPPrincipal::editorPageEntered() {
    if (!app_.bookOpen()) return;
    EditorPage& page = editorPage();
    Context& c = ctx();
    // Paste stays unavailable until a cut or copy is made on this visit.
    pasteReady_ = false;
    page.model->setHeaders({c.entry(396), c.entry(397)});
    progressRun(100, false);
    page.model->reload();
    // The first record is shown, or record 0 (none) when the book is empty.
    showRecord(app_.editing().count() > 0 ? 1 : 0);
    page.Grid->setFocus(Qt::OtherFocusReason);
}

void TPPrincipal::refreshStaleIndex() {
    if (!app_.bookOpen() || !app_.editing().indexStale()) return;
    // The topic list is rebuilt only when the engine reports that its index is stale.
    app_.editing().refreshIndex();
    refreshTopics();
}

void TPPrincipal::showRecord(int record) {
    if (!app_.bookOpen()) return;
    // The pause keeps the panel's own change signals from marking the freshly shown record as
    // edited.
    const EventsPause pause(ctx().settings);
    RecordEditing& editing = app_.editing();
    const ShownRecord shown = editing.show(record);
    RecordPanel& panel = recordPanel();
    panel.showRecord(shown);
    panel.ME_RegTotales->setText(QString::number(editing.count()));
    // The panel now matches the stored record, so nothing is pending.
    savePending_ = false;
    if (shown.number > 0) editorPage().Grid->selectRecord(shown.number);
    applyEditingCommands(editorPageShowing());
}

void TPPrincipal::panelChanged(RecordPanel::Change change) {
    if (!app_.bookOpen() || currentRecord() == 0) return;
    // Any edit makes the index stale and enables Save. Changes are ignored when no record is
    // shown.
    app_.editing().markStale();
    savePending_ = true;
    // Toggling the multiple-choice box on the panel keeps the Edit menu's check mark in step.
    if (change == RecordPanel::Change::Multiple && Menu_Edicion_Multiple)
        Menu_Edicion_Multiple->setChecked(recordPanel().ME_Multiple->isChecked());
    applyEditingCommands(editorPageShowing());
}

// What every record operation does once the engine is through: the record it chose is
// shown, the topic list follows the rebuilt index, and the grid has the focus.
void TPPrincipal::afterOperation(const EditResult& result) {
    // A failed operation, or a book closed meanwhile, changes nothing on screen.
    if (result.outcome == EditOutcome::Failed || !app_.bookOpen()) return;
    if (result.done()) {
        editorPage().model->reload();
        showRecord(result.select);
        refreshTopics();
    }
    editorPage().Grid->setFocus(Qt::OtherFocusReason);
    applyEditingCommands(editorPageShowing());
}

bool TPPrincipal::leaveRecord() {
    // Returns true when the panel may move away from the record. It is true at once when nothing
    // is pending, no book is open, or no record is shown.
    if (!savePending_ || !app_.bookOpen() || currentRecord() == 0) return true;
    // A locked book keeps Save off: there is nothing it could keep.
    if (!app_.editing().locked() && app_.editing().askToSaveChanges()) {
        // storeRecord clears savePending_ on success, so a refused or failed save keeps the user
        // on the record. saving_ stops a save from starting inside another.
        if (!saving_) storeRecord();
        return !savePending_;
    }
    // When the changes are declined or the book is locked, the pending mark is dropped and leaving
    // is allowed.
    savePending_ = false;
    applyEditingCommands(editorPageShowing());
    return true;
}

void TPPrincipal::insertRecord(std::optional<InsertPlace> place) {
    if (saving_ || editingPractised_ || !app_.bookOpen() || !editorPageShowing()) return;
    RecordEditing& editing = app_.editing();
    // The chosen place is stored before the leave check, so it stays set even when leaving is
    // refused.
    if (place) editing.setInsertPlace(*place);
    // While a text field has focus, the command belongs to the field and no record is inserted.
    if (recordPanel().textFieldFocused() || !leaveRecord()) return;
    const EventsPause pause(ctx().settings);
    afterOperation(editing.insert(currentRecord(), editing.insertPlace()));
}

void TPPrincipal::cutRecord() {
    if (saving_ || editingPractised_ || !app_.bookOpen() || !editorPageShowing()) return;
    if (recordPanel().textFieldFocused() || currentRecord() == 0 || !leaveRecord()) return;
    const EventsPause pause(ctx().settings);
    const EditResult result = app_.editing().cut(currentRecord(), clipboard_);
    // Only a completed cut fills the clipboard for pasting.
    if (result.done()) pasteReady_ = true;
    afterOperation(result);
}

void TPPrincipal::copyRecord() {
    // Copy does not change the book, so unlike cut and paste it is allowed while a practised
    // record is being edited, and it asks nothing about unsaved changes.
    if (saving_ || !app_.bookOpen() || !editorPageShowing()) return;
    if (recordPanel().textFieldFocused() || currentRecord() == 0) return;
    app_.editing().copy(currentRecord(), clipboard_);
    pasteReady_ = clipboard_.filled;
    editorPage().Grid->setFocus(Qt::OtherFocusReason);
    applyEditingCommands(editorPageShowing());
}

void TPPrincipal::pasteRecord(std::optional<InsertPlace> place) {
    if (saving_ || editingPractised_ || !app_.bookOpen() || !editorPageShowing() ||
        !clipboard_.filled)
        return;
    RecordEditing& editing = app_.editing();
    if (place) editing.setInsertPlace(*place);
    if (recordPanel().textFieldFocused() || !leaveRecord()) return;
    const EventsPause pause(ctx().settings);
    const EditResult result = editing.paste(currentRecord(), editing.insertPlace(), clipboard_);
    // An EmptyTopic outcome shows message 40, and afterOperation still runs for it.
    if (result.outcome == EditOutcome::EmptyTopic)
        app_.showMessage(ctx().entry(40), MessageKind::Information);
    afterOperation(result);
}

void TPPrincipal::saveRecord() {
    // Save needs a shown record and the editor page to be visible. storeRecord does the work.
    if (saving_ || !app_.bookOpen() || !editorPageShowing() || currentRecord() == 0) return;
    storeRecord();
}

void TPPrincipal::storeRecord() {
    Context& c = ctx();
    RecordPanel& panel = recordPanel();
    QString field;
    // A null result means a number field was refused. The field's object name comes back through
    // the pointer.
    const std::optional<QuestionRecord> edited = panel.edited(&field);
    if (!edited) {
        numberRefused(field);
        return;
    }
    EditorPage& page = editorPage();
    RecordEditing& editing = app_.editing();
    {
        EventsPause pause(c.settings);
        saving_ = true;
        // While saving, the window is frozen: the commands are refreshed with saving_ set, and
        // both tab bars, the grid and the panel are disabled.
        applyEditingCommands(true);
        QTabBar* tabs[] = {Pagina_Izquierda->tabBar(), Pagina_Derecha->tabBar()};
        // The tab bars' earlier states are saved so that they can be restored as they were.
        // Summary editing may already have disabled them.
        bool tabsOn[2] = {tabs[0]->isEnabled(), tabs[1]->isEnabled()};
        for (QTabBar* t : tabs)
            t->setEnabled(false);
        page.Grid->setEnabled(false);
        panel.setEnabled(false);

        const EditResult result = editing.save(currentRecord(), *edited, panel.picture());
        if (result.outcome == EditOutcome::EmptyTopic)
            app_.showMessage(c.entry(40), MessageKind::Information);
        if (result.done()) {
            // The vocabulary is counted against the baselines from before the save. The new values
            // then become the baseline, so the next save counts only further changes.
            editing.countVocabulary(panel.basicBaseline(), edited->VocBasico,
                                    panel.extendedBaseline(), edited->VocExt);
            panel.takeVocabularyBaseline();
        }
        if (result.outcome == EditOutcome::Failed) return;
        c.delay(1);
        for (int i = 0; i < 2; ++i)
            tabs[i]->setEnabled(tabsOn[i]);
        page.Grid->setEnabled(true);
        panel.setEnabled(true);
        saving_ = false;
        // A refused save leaves the changes on screen, and Save with them.
        savePending_ = !result.done();
        page.Grid->setFocus(Qt::OtherFocusReason);
    }
    applyEditingCommands(editorPageShowing());
    // The book file is written only when saveIfDue decides it is time.
    app_.book().saveIfDue();
}

void TPPrincipal::numberRefused(const QString& field) {
    RecordPanel& panel = recordPanel();
    app_.showMessage(
        numberRefusalText(ctx().settings.install.currentLanguage, fieldCaption(panel, field)),
        MessageKind::Error);
    // Focus goes to the refused field, with its text selected, ready to be retyped.
    if (auto* edit = panel.findChild<QLineEdit*>(field)) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

void TPPrincipal::Menu_Edicion_MultipleClick() {
    RecordPanel& panel = recordPanel();
    if (app_.bookOpen() && editorPageShowing()) panel.toggleMultiple();
    // The menu's check mark is synced even when no toggle happened, so it always mirrors the
    // panel's box.
    if (Menu_Edicion_Multiple) Menu_Edicion_Multiple->setChecked(panel.ME_Multiple->isChecked());
}

void TPPrincipal::ME_Cargar_ImagenClick() {
    if (!app_.bookOpen() || currentRecord() == 0) return;
    QFileDialog dialog(this, ctx().entry(209).remove(u'&'), QString(),
                       QStringLiteral("JPEG Image File (*.jpg)"));
    dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
    // The Qt dialog is used instead of the native one, so the object name set above belongs to a
    // real widget.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    if (!QFileInfo(path).isFile()) return;
    RecordPanel& panel = recordPanel();
    // A picture is set, shown, marked as a change and saved at once. saveRecord stops if the
    // editor page is not showing, and Save then stays on.
    panel.setPicture(path);
    panel.ME_MostrarImagen->setChecked(true);
    panelChanged(RecordPanel::Change::Other);
    saveRecord();
}

void TPPrincipal::ME_Borrar_imagenClick() {
    if (!app_.bookOpen() || currentRecord() == 0) return;
    RecordPanel& panel = recordPanel();
    // An empty path clears the picture, and the record is saved straight away.
    panel.setPicture(QString());
    panel.ME_MostrarImagen->setChecked(false);
    panelChanged(RecordPanel::Change::Other);
    saveRecord();
}

void TPPrincipal::ME_Btn_ExpandirClick() {
    // Expanding needs the unsaved changes settled first. It is not offered while editing a
    // practised record.
    if (!app_.bookOpen() || !editorPageShowing() || editingPractised_ || !leaveRecord()) return;
    const int record = currentRecord();
    {
        const EventsPause pause(ctx().settings);
        app_.editor().openFrom(*this, record);
    }
    // The editor window may have closed the book while it was open.
    if (!app_.bookOpen()) return;
    editorPage().model->reload();
    const int count = app_.editing().count();
    // The old record number is clamped to the new count. For example, record 12 with 10 records
    // left shows record 10, and 0 records shows none.
    showRecord(count == 0 ? 0 : std::clamp(record, 1, count));
    editorPage().Grid->setFocus(Qt::OtherFocusReason);
    relayout();
}

void TPPrincipal::Btn_Editar_RegClick() {
    if (!practising() || !app_.practice().questionShown()) return;
    // The practised question's record is taken before turning the page.
    const int record = app_.practice().current().record;
    editingPractised_ = true;
    editorPage().Btn_Volver->show();
    turnToPage(EditorPage::Number);
    // turnToPage may refuse to turn. In that case the flag and the back button are rolled back.
    if (currentPage() != EditorPage::Number) {
        editingPractised_ = false;
        editorPage().Btn_Volver->hide();
        return;
    }
    showRecord(record);
    editorPage().Grid->setFocus(Qt::OtherFocusReason);
}

void TPPrincipal::Btn_VolverClick() {
    // Returning needs any unsaved changes settled. Without a practised record being edited,
    // nothing happens.
    if (!editingPractised_ || !leaveRecord()) return;
    editorPage().Btn_Volver->hide();
    turnToPage(PracticePage::Number);
    editingPractised_ = false;
    if (!practising() || !app_.practice().questionShown()) return;
    // The practised record as the edit left it.
    PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    const PresentedQuestion& asked = app_.practice().current();
    const std::optional<QuestionRecord> now = app_.editing().peek(asked.record);
    if (now) {
        page.showQuestion(now->Pregunta);
        if (page.Solucion->isVisible()) page.showSolution(now->Respuesta);
        if (multipleShown_ && practiceStep_ == PracticeStep::Asking) {
            // The options keep their places; each shows its option's text as it is now.
            std::array<QString, rec::OptionCount> texts = asked.options;
            for (QString& text : texts) {
                const auto at = std::find(asked.data.Opcion.begin(), asked.data.Opcion.end(), text);
                if (!text.isEmpty() && at != asked.data.Opcion.end())
                    text = now->Opcion[std::size_t(at - asked.data.Opcion.begin())];
            }
            page.showOptions(texts, choiceFormatRead(app_.book().header().choiceFormat));
        }
    }
    // Focus goes to the Yes button when it is usable; otherwise it goes to the answer box.
    if (page.Btn_Si->isVisible() && page.Btn_Si->isEnabled())
        page.Btn_Si->setFocus(Qt::OtherFocusReason);
    else
        page.Respuesta->setFocus(Qt::OtherFocusReason);
}

void TPPrincipal::characterClick(int code) {
    // The code is a single Windows-1252 byte. An empty conversion types nothing.
    const QString character = fromCp1252(QByteArray(1, char(code)));
    if (character.isEmpty()) return;
    const QChar c = character.at(0);
    QPlainTextEdit* answer = pageOf<PracticePage>(*Pagina_Izquierda).Respuesta;
    // Priority: a focused answer box, then the notes page if it takes the character, then the
    // record panel on the editor page.
    if (answer->isVisible() && answer->isEnabled() && answer->hasFocus()) {
        typeAtCaret(*answer, c);
        return;
    }
    if (pageOf<NotesPage>(*Pagina_Izquierda).typeCharacter(c)) return;
    if (editorPageShowing()) recordPanel().typeCharacter(c);
}

bool TPPrincipal::editorKey(int key, Qt::KeyboardModifiers modifiers) {
    // Returns true when the key was used, so the caller stops its handling. Nothing is handled
    // outside the editor page or during a save.
    if (!app_.bookOpen() || !editorPageShowing() || saving_) return false;
    EditorPage& page = editorPage();
    RecordPanel& panel = recordPanel();
    const bool locked = app_.editing().locked();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool fieldFocused = panel.textFieldFocused();
    const bool gridFocused = page.Grid->hasFocus();
    const bool canSave = ME_Btn_Salvar_Main->isEnabled();
    switch (key) {
    case Qt::Key_Insert:
        // Insert is plain only and blocked on a locked book. Delete also leaves a focused text
        // field to edit its text.
        if (ctrl || shift || alt || locked) return false;
        insertRecord();
        return true;
    case Qt::Key_Delete:
        if (ctrl || shift || alt || locked || fieldFocused) return false;
        cutRecord();
        return true;
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
        // Ctrl+X, C and V act on records only when the grid has focus; otherwise the text fields
        // keep their usual editing keys. Paste needs one of the paste commands to be enabled.
        if (!ctrl || shift || alt || locked || fieldFocused || !gridFocused) return false;
        if (key == Qt::Key_X)
            cutRecord();
        else if (key == Qt::Key_C)
            copyRecord();
        else if (ME_Btn_Pegar->isEnabled() || page.ME_Popup_Pegar->isEnabled())
            pasteRecord();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (ctrl || shift || fieldFocused) return false;
        const int count = app_.editing().count();
        const int row = currentRecord();
        // Moves stop at the ends: Up on record 1 stays at 1, and Down on the last record stays
        // there. With an empty book the row and next are both 0, so nothing is shown.
        const int next =
            key == Qt::Key_Up ? (row > 1 ? row - 1 : row) : (row < count ? row + 1 : row);
        if (next != row && next > 0 && leaveRecord()) showRecord(next);
        page.Grid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter saves when there is something to save. Otherwise it returns to the practice when
        // editing a practised record.
        if (canSave) {
            saveRecord();
            return true;
        }
        if (page.Btn_Volver->isVisible()) {
            Btn_VolverClick();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // Escape goes back only when nothing is waiting to be saved, so it cannot silently skip
        // the save prompt.
        if (page.Btn_Volver->isVisible() && !canSave) {
            Btn_VolverClick();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace tessera
