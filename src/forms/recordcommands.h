#pragma once

#include "editing/recordediting.h"
#include "shell/feedback.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace tessera {

class Context;
class RecordPanel;

// The record commands of both editors, the editor page and the editor window: insert,
// cut, copy, paste and save over the open book's records, a record's picture, settling
// a shown record's pending change, and the one record clipboard of the run. Each editor
// keeps how it shows the outcome (its grid, tabs and commands); what a command does and
// tells is decided here, once.
class RecordCommands {
public:
    enum class Editor { Page, Window };

    RecordCommands(Context& ctx, RecordEditing& editing);

    RecordEditing& editing() { return editing_; }
    bool locked() const { return editing_.locked(); }
    int count() const { return editing_.count(); }

    // The one clipboard of the run (a record image and its picture).
    const RecordClipboard& clipboard() const { return clipboard_; }
    // The clipboard holds a Copy or Cut made in this editor: each editor pastes only what
    // was put on the clipboard there, never what the other one put on it since.
    bool holds(Editor editor) const;
    // ... and it was made since the editor was last entered: the bars' Paste waits for it.
    bool pasteReady(Editor editor) const;
    // The editor was entered (the page turned to, the window shown, the book closed).
    void entered(Editor editor);

    // Each command works at record `current` and, for Insert and Paste, at the place
    // last chosen (RecordEditing::setInsertPlace).
    EditResult insert(int current);
    EditResult cut(Editor editor, int current);
    void copy(Editor editor, int current);
    // The clipboard's record; with keepTopic it takes that topic. A record that would
    // have no topic is refused and told.
    EditResult paste(Editor editor, int current,
                     const std::optional<QString>& keepTopic = std::nullopt);

    // The panel's fields as a record to save; nullopt when a number field holds no
    // number, which is told and the field focused.
    std::optional<QuestionRecord> fields(RecordPanel& panel);
    // Stores those fields as the record the panel shows, with its picture, and takes its
    // vocabulary marks as the stored ones. An empty topic is told and nothing is written.
    // The page counts the vocabulary marks here; the window counted them at the click.
    EditResult save(Editor editor, RecordPanel& panel, const QuestionRecord& fields);

    // A shown record with a change not yet saved gives way to another: when `ask` the
    // person says whether to keep it and `save` keeps it (false when that save was
    // refused: the record stays shown); else, or on No, `drop` forgets it.
    bool leaveRecord(bool ask, const std::function<bool()>& save,
                     const std::function<void()>& drop);
    // The check a grid runs before another row shows: with a change pending the row may
    // go only while no other command runs and once the change is settled.
    bool mayLeaveRow(bool pending, const std::function<bool()>& leave) const;

    // A JPEG file chosen by the person for the shown record; empty when cancelled.
    QString choosePicture(QWidget* parent, const QString& title) const;
    // The panel shows this picture (none when empty) with its show-picture mark; the next
    // save stores it.
    void putPicture(RecordPanel& panel, const QString& path);

    // The topic and statistics pages read a record index that edits made stale: rebuilt
    // now; true when it was.
    bool refreshStaleIndex();

private:
    void tellEmptyTopic(Editor editor, const EditResult& result);
    void took(Editor editor, bool filled);

    Context& ctx_;
    RecordEditing& editing_;
    RecordClipboard clipboard_;
    std::optional<Editor> owner_;
    std::array<bool, 2> fresh_{};
};

} // namespace tessera
