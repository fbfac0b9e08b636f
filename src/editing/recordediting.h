#pragma once

#include "bookfiles/questiondb.h"
#include "bookfiles/questionrecord.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tessera {

class Context;
class OpenBook;

// The record clipboard of an editor: a record image and, when the record carries a
// picture, that picture kept in copia_imagen.jpg so that a later cut cannot lose it.
// The editors share one (their record-commands controller holds it).
struct RecordClipboard {
    bool filled = false;
    QuestionRecord record;
    // The picture's bytes as they went into copia_imagen.jpg: every clipboard writes that
    // one file, and a paste takes the picture of its own clipboard.
    QByteArray picture;
    bool hasPicture() const { return filled && record.hasPicture(); }
};

// A record as an editor shows it.
struct ShownRecord {
    int number = 0;         // 1-based; 0 when the book has no records
    QuestionRecord record;  // as stored; a new blank record (times now) for an empty book
    QString picture;        // the current picture file: imagen.jpg holding the record's
                            // picture, empty when it has none
};

// Language entry: the shown record has changes not saved and another is to be shown.
inline constexpr int SaveChangesQuestion = 630;

// How an editing operation ended. Every refusal leaves the book files as they were.
enum class EditOutcome {
    Done,
    Refused,    // nothing to act on (no records, a question answered No)
    Full,       // the book holds 16768 records; entry 28 was shown
    EmptyTopic, // the topic is empty; nothing written (the caller tells, its way)
    Locked,     // the password step did not unlock (entry 25 shown, or cancelled)
    Failed,     // a file operation failed and the program is stopping
};

struct EditResult {
    EditOutcome outcome = EditOutcome::Refused;
    int select = 0; // the record to show afterwards (0: the book is empty)
    bool done() const { return outcome == EditOutcome::Done; }
};

// The editing rules over the open book's record files, shared by the editor page and
// the editor window: what a record operation writes, which record is selected after it,
// the vocabulary and added-record counters, the record-index stale flag and the edit
// lock of a protected book. One instance lives for the whole run; the views only show
// records and forward commands. Messages go through the context's feedback.
class RecordEditing : public QObject {
    Q_OBJECT
public:
    RecordEditing(Context& ctx, OpenBook& book);

    // Records in the open book (0 without one).
    int count() const;
    // Reads record n; a record with a picture has it extracted to imagen.jpg. Out of
    // range (or an empty book): number 0 and a blank record.
    ShownRecord show(int n);
    // Reads record n without touching imagen.jpg (for the grids); nullopt out of range.
    std::optional<QuestionRecord> peek(int n);

    // Before or After, shared by Insert and Paste of both editors for the whole run; kept
    // in the settings' paste position (After at program start).
    InsertPlace insertPlace() const;
    void setInsertPlace(InsertPlace place);

    // The edit lock: on when a protected book is opened, off for the rest of the visit
    // once the password was given.
    bool locked() const { return locked_; }
    // The prompt that asks for the book password; returns the text typed, empty when
    // cancelled. Set by the windows; without one a locked book stays locked.
    void setPasswordPrompt(std::function<QString()> prompt) { prompt_ = std::move(prompt); }
    // True when the book is not locked or the password unlocks it. A wrong text shows
    // entry 25 as an error; an empty one refuses silently.
    bool passwordStep();
    // "Desproteger libro": unlocks for this visit; the book stays protected in its file.
    bool unprotectForVisit();
    // "Cambiar": a protected book needs its current password (else entry 25, false); the
    // book becomes protected with the new password (at most 8 characters) and locked
    // state follows. The header changes; the container follows at the next save.
    bool changePassword(const QString& current, const QString& fresh);
    // "Eliminar": through the prompt; the correct password removes protection and lock.
    bool removePassword();

    // Set by any change of a field; Insert, Cut and Update clear it (they rebuild the
    // index themselves). The topic and statistics pages rebuild a stale index when shown.
    bool indexStale() const { return stale_; }
    void markStale() { stale_ = true; }
    // Rebuilds the record index and topic table when stale (or always with force).
    void refreshIndex(bool force = false);

    // Insert a new record before or after record `current` (the book's name as topic in
    // an empty book, else current's topic). Refused at 16768 records (entry 28) and by
    // the lock. Counts one added record; rebuilds the index; selects the new record.
    EditResult insert(int current, InsertPlace place);
    // Removes record `current`: the question of entry 56 first when the preference asks
    // for it, then the lock. The record and its picture go to the clipboard (the picture
    // into copia_imagen.jpg). Vocabulary and added-record counters fall. Selects the same
    // number, the one before when the last went, none in an emptied book.
    EditResult cut(int current, RecordClipboard& clipboard);
    // The record and its picture into the clipboard; the book is not touched.
    void copy(int current, RecordClipboard& clipboard);
    // Insert, then the clipboard's record (and picture) is saved into the new record.
    // With keepTopic the new record keeps that topic instead of the clipboard's. The
    // pasted record's vocabulary marks count as new ones (a cut took them off), so the
    // views do not count them again. A record whose topic would be empty is refused
    // (EmptyTopic) before anything is inserted.
    EditResult paste(int current, InsertPlace place, const RecordClipboard& clipboard,
                     const std::optional<QString>& keepTopic = std::nullopt);
    // Stores the edited fields as record n with the picture file (none when empty):
    // empty topic refused (nothing written), then the lock. The picture offset and size
    // of `edited` are ignored. Ends with the periodic save check of the open book.
    EditResult save(int n, const QuestionRecord& edited, const QString& picture);

    // A record with changes not yet saved is about to give way to another record: the
    // question SaveChangesQuestion. True when the person wants them saved.
    bool askToSaveChanges();

    // The vocabulary counters of the visit move with a change of the two flags.
    void countVocabulary(bool basicBefore, bool basicNow, bool extendedBefore, bool extendedNow);

    // imagen.jpg and copia_imagen.jpg in the application directory.
    QString workingPicture() const;
    QString clipboardPicture() const;

signals:
    // Records from..to (1-based, inclusive) were rewritten in place.
    void recordsChanged(int from, int to);
    // Records were inserted or removed: every view over the records reads them anew.
    void recordsReset();
    // The lock went on or off (a book opened, a password given or removed).
    void lockChanged(bool locked);

private:
    Context& ctx_;
    OpenBook& book_;
    bool locked_ = false;
    bool stale_ = false;
    std::function<QString()> prompt_;
};

// A number field of the record panel (level, times asked, times right): a decimal
// integer of at most two digits, or nullopt (the panel refuses to save then).
std::optional<int> recordNumber(const QString& text);

} // namespace tessera
