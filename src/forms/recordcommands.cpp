/*
 * RecordCommands passes the editors' record commands on to RecordEditing and keeps the one record
 * clipboard of the run. Beside the clipboard it keeps which editor last filled it (owner_) and,
 * per editor, whether that happened since the editor was last entered (fresh_). Copy and a done
 * Cut set both of these, entered() clears the flag, and Paste is refused unless holds() is true.
 * Save and Paste report an empty topic through the context's feedback, and fields() reports a
 * number field that holds no number.
 */
#include "forms/recordcommands.h"

#include "forms/recordpanel.h"
#include "shell/context.h"
#include "shell/eventspause.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace tessera {

namespace {

// Language entry: a record without topic cannot be stored.
constexpr int EmptyTopicNote = 40;

// The caption of a field's label without its colon: "Nivel", "Level", ...
QString fieldCaption(const QLabel& label) {
    // Trims first, then drops every trailing colon: "Nivel:" gives "Nivel" and "Preg. totales: "
    // gives "Preg. totales".
    QString text = label.text().trimmed();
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
    // The language index is clamped to 0..2: 5 picks the third text and -1 picks the first, so the
    // lookup never reads outside the table.
    return QString::fromUtf8(Texts[std::clamp(language, 0, 2)]).arg(field);
}

// Page uses fresh_[0] and Window uses fresh_[1].
std::size_t slot(RecordCommands::Editor editor) {
    return editor == RecordCommands::Editor::Page ? 0 : 1;
}

} // namespace

RecordCommands::RecordCommands(Context& ctx, RecordEditing& editing)
    : ctx_(ctx), editing_(editing) {}

bool RecordCommands::holds(Editor editor) const {
    // owner_ is empty until the first filling Copy or Cut, so before that neither editor holds the
    // clipboard.
    return clipboard_.filled && owner_ == editor;
}

bool RecordCommands::pasteReady(Editor editor) const {
    return holds(editor) && fresh_[slot(editor)];
}

void RecordCommands::entered(Editor editor) {
    fresh_[slot(editor)] = false;
}

// A command that left the clipboard unfilled changes nothing here. One that filled it moves the
// ownership to this editor, and holds() then turns false for the other editor whatever its fresh
// flag says.
void RecordCommands::took(Editor editor, bool filled) {
    if (!filled) return;
    owner_ = editor;
    fresh_[slot(editor)] = true;
}

EditResult RecordCommands::insert(int current) {
    return editing_.insert(current, editing_.insertPlace());
}

EditResult RecordCommands::cut(Editor editor, int current) {
    // Only a cut that reports done claims the clipboard.
    const EditResult result = editing_.cut(current, clipboard_);
    took(editor, result.done());
    return result;
}

void RecordCommands::copy(Editor editor, int current) {
    editing_.copy(current, clipboard_);
    took(editor, clipboard_.filled);
}

EditResult RecordCommands::paste(Editor editor, int current,
                                 const std::optional<QString>& keepTopic) {
    // Refused with the current record unchanged, before RecordEditing is asked anything.
    if (!holds(editor)) return {EditOutcome::Refused, current};
    const EditResult result =
        editing_.paste(current, editing_.insertPlace(), clipboard_, keepTopic);
    tellEmptyTopic(editor, result);
    return result;
}

std::optional<QuestionRecord> RecordCommands::fields(RecordPanel& panel) {
    // Zero-initialised. edited() sets it only when it refuses a number field.
    RecordPanel::NumberField field{};
    std::optional<QuestionRecord> edited = panel.edited(&field);
    if (edited) return edited;
    // The refusal names the field by its caption in the current language, for example "Nivel"
    // taken from "Nivel:".
    ctx_.feedback().showMessage(numberRefusalText(ctx_.settings.install.currentLanguage,
                                                  fieldCaption(*panel.numberLabel(field))),
                                MessageKind::Error);
    // The refused field takes the focus with its whole text selected, so the next keys replace it.
    QLineEdit* edit = panel.numberBox(field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return std::nullopt;
}

EditResult RecordCommands::save(Editor editor, RecordPanel& panel, const QuestionRecord& fields) {
    // The panel supplies the record number and the picture path. The field values come from
    // fields().
    const EditResult result = editing_.save(panel.number(), fields, panel.picture());
    tellEmptyTopic(editor, result);
    if (result.done()) {
        // Only the page counts vocabulary marks here, comparing the panel's baselines with the
        // saved marks.
        if (editor == Editor::Page)
            editing_.countVocabulary(panel.basicBaseline(), fields.VocBasico,
                                     panel.extendedBaseline(), fields.VocExt);
        // After any done save the saved marks become the new baseline, so a second save does not
        // count the same change again.
        panel.takeVocabularyBaseline();
    }
    return result;
}

// The page tells it as a note, the window as an error.
void RecordCommands::tellEmptyTopic(Editor editor, const EditResult& result) {
    if (result.outcome != EditOutcome::EmptyTopic) return;
    // Text entry 40 in the current language. The page shows it as information and the window shows
    // it as an error.
    ctx_.feedback().showMessage(ctx_.entry(EmptyTopicNote), editor == Editor::Page
                                                                ? MessageKind::Information
                                                                : MessageKind::Error);
}

bool RecordCommands::leaveRecord(bool ask, const std::function<bool()>& save,
                                 const std::function<void()>& drop) {
    // `save` is called only when `ask` is true and the person answers yes, and its result is
    // returned. Otherwise `drop` runs and leaving is allowed.
    if (ask && editing_.askToSaveChanges()) return save();
    drop();
    return true;
}

bool RecordCommands::mayLeaveRow(bool pending, const std::function<bool()>& leave) const {
    // With nothing pending the row may go at once and `leave` is not called. Otherwise the answer
    // comes from guardedOr over the settings, with false as its fallback.
    return !pending || guardedOr(ctx_.settings, false, leave);
}

QString RecordCommands::choosePicture(QWidget* parent, const QString& title) const {
    QFileDialog dialog(parent, title, QString(), QStringLiteral("JPEG Image File (*.jpg)"));
    dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
    // Qt's own dialog rather than the platform's, limited to one existing file.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().constFirst();
    // A selected path that is not a regular file gives an empty result, the same as a cancel.
    return QFileInfo(path).isFile() ? path : QString();
}

void RecordCommands::putPicture(RecordPanel& panel, const QString& path) {
    // An EventsPause on the settings is held for the whole call. The show-picture mark follows the
    // path: checked for a path, unchecked for an empty one.
    const EventsPause pause(ctx_.settings);
    panel.setPicture(path);
    panel.ME_MostrarImagen->setChecked(!path.isEmpty());
}

bool RecordCommands::refreshStaleIndex() {
    // Returns false and rebuilds nothing when the index is current.
    if (!editing_.indexStale()) return false;
    editing_.refreshIndex();
    return true;
}

} // namespace tessera
