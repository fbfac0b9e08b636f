#include "editing/recordediting.h"

#include "shell/context.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "study/openbook.h"

#include <QFile>
#include <algorithm>

namespace tessera {

namespace {
// Language entries: the wrong book password, the full book, the question before a cut.
constexpr int WrongPassword = 25;
constexpr int BookFull = 28;
constexpr int ConfirmCut = 56;

constexpr int PasswordCapacity = 8;

// -1, 0 or +1: how a vocabulary mark moved between the stored and the saved record.
int markChange(bool before, bool now) {
    return int(now) - int(before);
}

// Asks for the book password: true when the right one was typed. A wrong text is
// told (entry 25); an empty one, a cancelled prompt or no prompt at all refuse silently.
bool rightPassword(Context& ctx, const std::function<QString()>& prompt, const QString& password) {
    if (!prompt) return false;
    const QString typed = prompt();
    if (typed.isEmpty()) return false;
    if (typed == password) return true;
    ctx.feedback().showMessage(ctx.entry(WrongPassword), MessageKind::Error);
    ctx.delay(1);
    return false;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Record n and, when it has one, its picture into the clipboard. The picture is copied
// into the clipboard picture file and kept by the clipboard: the record may be cut or
// rewritten before the paste.
bool takeIntoClipboard(Context& ctx, QuestionDatabase& db, int n, RecordClipboard& clipboard) {
    if (!db.read(n)) return false;
    const QuestionRecord record = db.buffer();
    const QString clipboardFile = ctx.appFile(filenames::ClipboardPicture);
    if (record.hasPicture() &&
        (!db.extractPicture() ||
         !copyFile(ctx, ctx.appFile(filenames::ExtractedPicture), clipboardFile, false)))
        return false;
    clipboard.filled = true;
    clipboard.record = record;
    clipboard.picture = record.hasPicture() ? fileBytes(clipboardFile) : QByteArray();
    return true;
}

// The clipboard's picture becomes the working picture file, the one a save stores.
bool putWorkingPicture(Context& ctx, const QByteArray& picture) {
    QFile file(ctx.appFile(filenames::ExtractedPicture));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(picture) == picture.size() && file.flush();
}

// The periodic save check that ends a save. It runs only while the events are enabled,
// and a save leaves them enabled, so they are enabled for it even under a caller's pause.
void periodicSave(Context& ctx, OpenBook& book) {
    withEventsEnabled(ctx.settings, [&book] { book.saveIfDue(); });
}
} // namespace

RecordEditing::RecordEditing(Context& ctx, OpenBook& book) : ctx_(ctx), book_(book) {
    connect(&book_, &OpenBook::opened, this, [this] {
        stale_ = false;
        locked_ = book_.header().isProtected;
        emit lockChanged(locked_);
        emit recordsReset();
    });
    connect(&book_, &OpenBook::closed, this, [this] {
        stale_ = false;
        const bool wasLocked = locked_;
        locked_ = false;
        if (wasLocked) emit lockChanged(false);
        emit recordsReset();
    });
}

InsertPlace RecordEditing::insertPlace() const {
    return ctx_.settings.practice.pastePosition == 0 ? InsertPlace::Before : InsertPlace::After;
}

void RecordEditing::setInsertPlace(InsertPlace place) {
    ctx_.settings.practice.pastePosition = place == InsertPlace::Before ? 0 : 1;
}

int RecordEditing::count() const {
    return book_.isOpen() ? book_.records().count() : 0;
}

QString RecordEditing::workingPicture() const {
    return ctx_.appFile(filenames::ExtractedPicture);
}

QString RecordEditing::clipboardPicture() const {
    return ctx_.appFile(filenames::ClipboardPicture);
}

ShownRecord RecordEditing::show(int n) {
    EventsPause pause(ctx_.settings);
    QuestionDatabase& db = book_.records();
    if (n < 1 || n > count() || !db.read(n)) return {0, newRecord(ctx_.clock().now()), QString()};
    ShownRecord shown{n, db.buffer(), QString()};
    if (shown.record.hasPicture() && db.extractPicture()) shown.picture = workingPicture();
    return shown;
}

std::optional<QuestionRecord> RecordEditing::peek(int n) {
    if (n < 1 || n > count()) return std::nullopt;
    QuestionDatabase& db = book_.records();
    // The views read while a record is shown: the buffer and the position stay its own.
    const QuestionRecord kept = db.buffer();
    const int position = db.position();
    std::optional<QuestionRecord> record;
    if (db.read(n)) record = db.buffer();
    db.buffer() = kept;
    db.seek(position);
    return record;
}

bool RecordEditing::passwordStep() {
    if (!locked_) return true;
    if (!rightPassword(ctx_, prompt_, book_.header().password)) return false;
    locked_ = false;
    emit lockChanged(false);
    return true;
}

bool RecordEditing::unprotectForVisit() {
    EventsPause pause(ctx_.settings);
    return passwordStep();
}

bool RecordEditing::changePassword(const QString& current, const QString& fresh) {
    EventsPause pause(ctx_.settings);
    BookHeader& header = book_.header();
    if (header.isProtected && current != header.password) {
        ctx_.feedback().showMessage(ctx_.entry(WrongPassword), MessageKind::Error);
        ctx_.delay(1);
        return false;
    }
    header.isProtected = true;
    header.password = fresh.left(PasswordCapacity);
    book_.markChanged();
    // The book shows itself protected at once, as it will when it is opened next.
    locked_ = true;
    emit lockChanged(true);
    return true;
}

bool RecordEditing::removePassword() {
    EventsPause pause(ctx_.settings);
    BookHeader& header = book_.header();
    // Asked even when the lock was lifted for the visit: removing the protection always
    // takes the password.
    if (!rightPassword(ctx_, prompt_, header.password)) return false;
    header.isProtected = false;
    header.password.clear();
    book_.markChanged();
    if (locked_) {
        locked_ = false;
        emit lockChanged(false);
    }
    return true;
}

void RecordEditing::refreshIndex(bool force) {
    if (!force && !stale_) return;
    EventsPause pause(ctx_.settings);
    book_.rebuildIndex();
    stale_ = false;
}

bool RecordEditing::askToSaveChanges() {
    EventsPause pause(ctx_.settings);
    return ctx_.feedback().showMessage(ctx_.entry(SaveChangesQuestion), MessageKind::Question) ==
           AnswerYes;
}

void RecordEditing::countVocabulary(bool basicBefore, bool basicNow, bool extendedBefore,
                                    bool extendedNow) {
    SessionCounters& session = book_.session();
    session.basicChange += markChange(basicBefore, basicNow);
    session.extendedChange += markChange(extendedBefore, extendedNow);
}

EditResult RecordEditing::insert(int current, InsertPlace place) {
    if (!book_.isOpen()) return {EditOutcome::Refused, 0};
    EventsPause pause(ctx_.settings);
    QuestionDatabase& db = book_.records();
    const int n = count();
    if (n >= rec::MaxRecords) {
        ctx_.feedback().showMessage(ctx_.entry(BookFull), MessageKind::Error);
        return {EditOutcome::Full, current};
    }
    if (!passwordStep()) return {EditOutcome::Locked, current};

    QuestionRecord fresh = newRecord(ctx_.clock().now());
    int select = 1;
    if (n == 0) {
        fresh.Tema = book_.name().left(rec::TemaCapacity);
        db.seek(0);
    } else {
        current = std::clamp(current, 1, n);
        if (!db.read(current)) return {EditOutcome::Failed, current};
        fresh.Tema = db.buffer().Tema;
        select = place == InsertPlace::Before ? current : current + 1;
    }
    // The record file counts the added record in the visit's counters.
    if (!db.insert(fresh, place)) return {EditOutcome::Failed, current};
    book_.indexRecordInserted(select, fresh);
    stale_ = false;
    emit recordsReset();
    return {EditOutcome::Done, select};
}

EditResult RecordEditing::cut(int current, RecordClipboard& clipboard) {
    const int n = count();
    if (current < 1 || current > n) return {EditOutcome::Refused, std::min(current, n)};
    EventsPause pause(ctx_.settings);
    if (ctx_.settings.practice.confirmRecordDeletion &&
        ctx_.feedback().showMessage(ctx_.entry(ConfirmCut), MessageKind::Question) != AnswerYes)
        return {EditOutcome::Refused, current};
    if (!passwordStep()) return {EditOutcome::Locked, current};
    if (!takeIntoClipboard(ctx_, book_.records(), current, clipboard))
        return {EditOutcome::Failed, current};

    // The record file lowers the added-record and vocabulary counters itself.
    QuestionDatabase& db = book_.records();
    if (!db.read(current) || !db.remove()) return {EditOutcome::Failed, current};
    book_.indexRecordRemoved(current);
    stale_ = false;
    emit recordsReset();
    return {EditOutcome::Done, std::min(current, count())};
}

void RecordEditing::copy(int current, RecordClipboard& clipboard) {
    if (current < 1 || current > count()) return;
    EventsPause pause(ctx_.settings);
    takeIntoClipboard(ctx_, book_.records(), current, clipboard);
}

EditResult RecordEditing::paste(int current, InsertPlace place, const RecordClipboard& clipboard,
                                const std::optional<QString>& keepTopic) {
    if (!clipboard.filled) return {EditOutcome::Refused, current};
    QuestionRecord pasted = clipboard.record;
    if (keepTopic) pasted.Tema = *keepTopic;
    // The save that ends a paste would refuse an empty topic (a record copied from
    // another book): refused before the insert, nothing is half-made.
    if (pasted.Tema.isEmpty()) return {EditOutcome::EmptyTopic, current};
    EventsPause pause(ctx_.settings);
    const EditResult inserted = insert(current, place);
    if (!inserted.done()) return inserted;

    QString picture;
    if (clipboard.hasPicture()) {
        if (!putWorkingPicture(ctx_, clipboard.picture)) {
            reportError(ctx_, err::ExtractPicture, ErrorMode::Fatal,
                        ctx_.appFile(filenames::ExtractedPicture));
            return {EditOutcome::Failed, inserted.select};
        }
        picture = workingPicture();
    }
    EditResult saved = save(inserted.select, pasted, picture);
    if (saved.done()) countVocabulary(false, pasted.VocBasico, false, pasted.VocExt);
    saved.select = inserted.select;
    stale_ = true;
    return saved;
}

EditResult RecordEditing::save(int n, const QuestionRecord& edited, const QString& picture) {
    if (n < 1 || n > count()) return {EditOutcome::Refused, std::min(n, count())};
    EventsPause pause(ctx_.settings);
    if (edited.Tema.isEmpty()) return {EditOutcome::EmptyTopic, n};
    if (!passwordStep()) return {EditOutcome::Locked, n};

    QuestionDatabase& db = book_.records();
    QuestionRecord stored = edited;
    stored.ImagenPos = 0;
    stored.ImagenTam = 0;
    if (!db.read(n) || !db.replaceWithPicture(stored, picture)) return {EditOutcome::Failed, n};
    emit recordsChanged(n, n);
    periodicSave(ctx_, book_);
    return {EditOutcome::Done, n};
}

std::optional<int> recordNumber(const QString& text) {
    if (text.isEmpty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace tessera

#include "moc_recordediting.cpp"
