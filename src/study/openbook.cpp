#include "study/openbook.h"

#include "bookfiles/container.h"
#include "bookfiles/questionrecord.h"
#include "library/library.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/progressscope.h"
#include "shell/replacefile.h"
#include "shell/textfile.h"
#include "study/unsavedwork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace tessera {

namespace {
// How long after a key of the notepad its text is kept beside the working files.
constexpr double NotepadJournalMs = 2000;

// The status text while the index is built, the message of a book with too many topics,
// the name of the topic-table entry of the whole book and the question that offers the
// backup of a damaged book.
constexpr int IndexStatus = 108;
constexpr int TooManyTopics = 54;
constexpr int AllTopics = 233;
constexpr int RestoreBackupQuestion = 622;

QString backupPath(Context& ctx, const QString& name) {
    return filePath(backupFolder(ctx), name + QStringLiteral(".bak"));
}

// A free name beside the damaged container: name.tsb.damaged, then .damaged2, ...
QString damagedPath(const QString& container) {
    const QString base = container + QStringLiteral(".damaged");
    QString path = base;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QString::number(n);
    return path;
}

double today(Context& ctx) {
    return toDayCount(ctx.clock().now());
}

bool sameCounters(const SessionCounters& a, const SessionCounters& b) {
    return a.answers == b.answers && a.rightAnswers == b.rightAnswers &&
           a.basicChange == b.basicChange && a.extendedChange == b.extendedChange &&
           a.recordsAdded == b.recordsAdded && a.studyTime == b.studyTime;
}

// A second name for the damaged file (a copy where the file system cannot link), so that
// the book's own name never goes without a file.
bool keepDamaged(Context& ctx, const QString& container, const QString& damaged) {
    std::error_code error;
    std::filesystem::create_hard_link(std::filesystem::path(container.toStdU16String()),
                                      std::filesystem::path(damaged.toStdU16String()), error);
    return !error || copyFile(ctx, container, damaged, false, CopyFailure::Tolerated);
}
} // namespace

StudyParameters builtInParameters() {
    struct Cell {
        int current, target, value;
    };
    // The installation's own set: up one level after a few right answers (two levels for
    // the early ones), down on the first wrong answers; levels 10..13 fall back four.
    static constexpr Cell Promote[] = {
        {0, 1, 3}, {0, 2, 5}, {1, 2, 3},  {1, 3, 4},   {2, 3, 3},   {2, 4, 4},  {3, 4, 2},
        {3, 5, 3}, {4, 5, 2}, {4, 6, 3},  {5, 6, 2},   {5, 7, 3},   {6, 7, 2},  {6, 8, 3},
        {7, 8, 2}, {8, 9, 2}, {9, 10, 2}, {10, 11, 2}, {11, 12, 2}, {12, 13, 2}};
    static constexpr Cell Demote[] = {{2, 1, 1}, {3, 1, 1}, {4, 1, 0}, {4, 2, 1},
                                      {5, 2, 0}, {5, 3, 1}, {6, 3, 0}, {6, 4, 1},
                                      {7, 4, 0}, {8, 5, 0}, {9, 6, 0}};
    StudyParameters p;
    p.poolMin = 0;
    p.poolMax = 300;
    p.asks = {5, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2};
    for (auto* table : {&p.promote, &p.demote})
        for (auto& row : *table)
            row.fill(StudyParameters::NotUsed);
    for (const Cell& c : Promote)
        p.promote[std::size_t(c.current)][std::size_t(c.target)] = quint8(c.value);
    for (const Cell& c : Demote)
        p.demote[std::size_t(c.current)][std::size_t(c.target)] = quint8(c.value);
    for (int level = 10; level < StudyParameters::Levels; ++level)
        for (int target = 0; target < level; ++target)
            p.demote[std::size_t(level)][std::size_t(target)] = target == level - 4 ? 1 : 0;
    return p;
}

StudyParameters usableParameters(const StudyParameters& own,
                                 const std::optional<StudyParameters>& defaults) {
    const auto hasRoom = [](const StudyParameters& p) { return p.poolMax > p.poolMin; };
    if (hasRoom(own)) return own;
    if (defaults && hasRoom(*defaults)) return *defaults;
    return builtInParameters();
}

OpenBook::OpenBook(Context& ctx, Library& library) : ctx_(ctx), library_(library), records_(ctx) {
    records_.setSession(&session_);
    notepadJournal_.setSingleShot(true);
    connect(&notepadJournal_, &QTimer::timeout, this, [this] {
        if (isOpen()) journalVisit();
    });
}

OpenBook::~OpenBook() = default;

QString OpenBook::containerPath() const {
    if (entry_ >= 1 && library_.entry(entry_).name == name_)
        return library_.entry(entry_).containerPath();
    return containerPath_;
}

OpenResult OpenBook::open(const QString& name) {
    const int number = library_.firstBookEntry(name);
    if (number == 0) return OpenResult::NotFound;
    EventsPause pause(ctx_.settings);
    if (isOpen()) {
        close();
        if (ctx_.settings.run.fatalError) return OpenResult::Failed;
        ctx_.delay(350);
    }
    library_.currentBook = number;
    ctx_.log(QStringLiteral("PRC book open: ") + name);
    const QString path = library_.entry(number).containerPath();
    damagedError_ = 0;
    if (!containerIsSound(path)) return refuseDamaged(name);

    const auto unpacked = unpackBook(ctx_, path, UnpackMode::Full);
    if (!unpacked || ctx_.settings.run.fatalError) return OpenResult::Failed;
    info_ = *unpacked;
    entry_ = number;
    name_ = name;
    containerPath_ = path;
    // A record file that will not open is reported by the first record operation.
    records_.open();
    if (!loadParameters()) return OpenResult::Failed;
    buildIndex();
    if (!loadHistory(ctx_, history_)) return OpenResult::Failed;
    saveClock_ = ctx_.clock().now();
    session_ = {};
    changed_ = false;
    saved_ = currentState();
    markVisit();
    logActivity(ActivityKind::BookOpened, name_);
    pause.release();
    emit opened(name);
    emit indexChanged();
    return OpenResult::Opened;
}

OpenResult OpenBook::refuseDamaged(const QString& name) {
    library_.currentBook = 0;
    damagedError_ = err::UnpackRead;
    reportError(ctx_, damagedError_, ErrorMode::NotFatal,
                library_.entry(library_.firstBookEntry(name)).containerPath());
    if (!backupIsSound(name)) return OpenResult::Damaged;
    if (ctx_.feedback().showMessage(ctx_.entry(RestoreBackupQuestion), MessageKind::Question) !=
            AnswerYes ||
        !restoreFromBackup(name))
        return OpenResult::Damaged;
    const OpenResult reopened = open(name);
    return reopened == OpenResult::Opened ? reopened : OpenResult::Damaged;
}

bool OpenBook::backupIsSound(const QString& name) const {
    return containerIsSound(backupPath(ctx_, name));
}

bool OpenBook::restoreFromBackup(const QString& name) {
    const int number = library_.firstBookEntry(name);
    if (number == 0 || !backupIsSound(name)) return false;
    const QString container = library_.entry(number).containerPath();
    const QString backup = backupPath(ctx_, name);
    const QString damaged = damagedPath(container);
    // The damaged file gets its second name first and the backup then replaces the book in
    // one step (the copy goes through a twin): a kill at any point leaves the book under
    // its name, the backup and the damaged file all there.
    if (QFileInfo::exists(container) && !keepDamaged(ctx_, container, damaged)) return false;
    if (restoreStop_ == 1) return false;
    ctx_.log(QStringLiteral("PRC book bak: ") + name);
    return copyFile(ctx_, backup, container, true, CopyFailure::Tolerated);
}

bool OpenBook::loadParameters() {
    const auto read = readParameters(ctx_, ctx_.appFile(filenames::Parameters), err::ReadParamDb);
    if (!read) return false;
    parameters_ = *read;
    if (parameters_.poolMax > parameters_.poolMin) return true;
    // A pool with no room would divide by nothing in the scheduler.
    const auto lines = readTextLines(ctx_.appFile(filenames::DefaultParameters));
    const auto defaults = lines ? parseParameters(*lines) : std::nullopt;
    const StudyParameters usable = usableParameters(parameters_, defaults);
    ctx_.log(QStringLiteral("PRC book pool %1..%2: %3")
                 .arg(parameters_.poolMin)
                 .arg(parameters_.poolMax)
                 .arg(defaults && usable == *defaults ? QStringLiteral("defaults of param.dat")
                                                      : QStringLiteral("built-in defaults")));
    parameters_ = usable;
    return true;
}

bool OpenBook::reloadParameters() {
    return isOpen() && loadParameters();
}

void OpenBook::buildIndex() {
    BusyScope busy(ctx_, IndexStatus);
    index_.build(records_, ctx_.entry(AllTopics), today(ctx_), busy.reporter());
    busy.clear();
    if (index_.overflowed())
        ctx_.feedback().showMessage(ctx_.entry(TooManyTopics), MessageKind::Information);
    ctx_.delay(50);
}

void OpenBook::rebuildIndex() {
    if (!isOpen()) return;
    // The ticks survive as long as their topics keep their numbers.
    const BookIndex before = index_;
    buildIndex();
    for (int t = 1; t <= index_.topicCount() && t <= before.topicCount(); ++t)
        if (index_.topic(t).name == before.topic(t).name)
            index_.setSelected(t, before.isSelected(t));
    emit indexChanged();
}

void OpenBook::indexRecordInserted(int n, const QuestionRecord& record) {
    if (!isOpen()) return;
    if (!index_.insertFromImage(n, encodeRecord(record).constData(), today(ctx_)))
        return rebuildIndex();
    emit indexChanged();
}

void OpenBook::indexRecordRemoved(int n) {
    if (!isOpen()) return;
    if (!index_.remove(n)) return rebuildIndex();
    emit indexChanged();
}

QString OpenBook::sizeText() const {
    return bookSizeText(info_.size, QLocale());
}

void OpenBook::setNotepad(const QString& text) {
    info_.notepad = text;
    if (!notepadJournal_.isActive())
        notepadJournal_.start(int(NotepadJournalMs * ctx_.delayScale()));
}

OpenBook::FileStamps OpenBook::fileStamps() const {
    FileStamps stamps{};
    const std::array<QString, 3> names = {filenames::Records, filenames::Pictures,
                                          filenames::Parameters};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::filesystem::path path(ctx_.appFile(names[i]).toStdU16String());
        // A file that cannot be looked at counts as missing (-1, no time).
        std::error_code sizeError;
        std::error_code timeError;
        const auto size = std::filesystem::file_size(path, sizeError);
        const auto time = std::filesystem::last_write_time(path, timeError);
        stamps[i] = {sizeError ? -1 : qint64(size),
                     timeError ? std::filesystem::file_time_type{} : time};
    }
    return stamps;
}

OpenBook::SavedState OpenBook::currentState() const {
    return {session_, info_.header, info_.notepad, fileStamps()};
}

bool OpenBook::hasUnsavedChanges() const {
    if (!isOpen()) return false;
    if (changed_) return true;
    const SessionCounters& was = saved_.session;
    const SessionCounters& now = session_;
    // Study time alone is kept by the history at closing; it changes nothing in the book.
    if (now.answers != was.answers || now.rightAnswers != was.rightAnswers ||
        now.basicChange != was.basicChange || now.extendedChange != was.extendedChange ||
        now.recordsAdded != was.recordsAdded)
        return true;
    return info_.header != saved_.header || info_.notepad != saved_.notepad ||
           fileStamps() != saved_.files;
}

bool OpenBook::pack(ErrorMode mode) {
    PackRequest request{containerPath(), info_.header, info_.notepad, packFault_, mode};
    return packBook(ctx_, request);
}

void OpenBook::markVisit() {
    visitMarked_ = true;
    // The notepad was just unpacked; the marker is written at once.
    journaled_ = {};
    journaled_.notepad = info_.notepad;
    journaled_.historyStamp = QByteArrayLiteral("?");
    journalVisit();
}

void OpenBook::unmarkVisit() {
    visitMarked_ = false;
    removeVisitMarker(ctx_);
}

void OpenBook::journalVisit() {
    if (!visitMarked_) return;
    if (info_.notepad != journaled_.notepad &&
        !writeFileWhole(ctx_.appFile(filenames::Notepad), encodeNotepad(info_.notepad)))
        ctx_.log(QStringLiteral("PRC visit notepad: ") + ctx_.appFile(filenames::Notepad));
    const QByteArray stamp = historyStamp(ctx_);
    if (sameCounters(session_, journaled_.session) && info_.header == journaled_.header &&
        info_.notepad == journaled_.notepad && stamp == journaled_.historyStamp)
        return;
    VisitMarker marker{name_, containerPath(), QString(), session_, 0, stamp, info_.header};
    if (!ctx_.settings.install.singleUser) marker.userFolder = ctx_.settings.install.userFolder;
    marker.averageAge = index_.averageAge(0, today(ctx_));
    if (!writeVisitMarker(ctx_, marker)) {
        ctx_.log(QStringLiteral("PRC visit mark: ") + ctx_.appFile(filenames::VisitMarker));
        return;
    }
    journaled_ = {session_, info_.header, info_.notepad, stamp};
}

bool OpenBook::saveIfDue(bool force) {
    Settings& s = ctx_.settings;
    if (!isOpen() || s.run.fatalError) return false;
    journalVisit();
    // A save is a timer's duty: it waits while an operation holds the events.
    return guardedOr(s, false, [&] { return saveWhenDue(force); });
}

bool OpenBook::saveWhenDue(bool force) {
    Settings& s = ctx_.settings;
    const QDateTime now = ctx_.clock().now();
    const qint64 interval = qint64(s.practice.backupInterval) * 60;
    if (!force && saveClock_.secsTo(now) < interval) return false;
    if (!hasUnsavedChanges()) return false;

    EventsPause pause(s);
    const int position = records_.position();
    records_.close();
    const bool packed = pack(ErrorMode::RecordOnly);
    if (!packed) {
        // The working files are still there: the visit goes on as it was, the person is
        // told, and the next interval tries again.
        reportError(ctx_, err::AutoSave1, ErrorMode::RecordOnly);
        const QString folder = QDir::toNativeSeparators(QFileInfo(containerPath()).absolutePath());
        ctx_.log(QStringLiteral("PRC save failed: ") + folder);
        ctx_.feedback().setStatusText(ctx_.entry(SaveFailedStatus) + QLatin1Char(' ') + folder);
        // The first failure is told in a box as well, which nobody can miss; the status
        // bar keeps saying it until a save gets through.
        if (!saveFailed_)
            ctx_.feedback().showWarning(ctx_.entry(SaveFailedStatus) + QLatin1Char('\n') + folder);
        saveFailed_ = true;
        saveClock_ = now;
    } else {
        // The book holds the work now; the marker comes back with whole working files.
        unmarkVisit();
        const auto unpacked = unpackBook(ctx_, containerPath(), UnpackMode::Full);
        if (!unpacked) return false;
        info_.size = unpacked->size;
    }
    records_.open();
    records_.seek(position);
    if (!packed) return false;
    saveClock_ = now;
    changed_ = false;
    saved_ = currentState();
    markVisit();
    if (saveFailed_) ctx_.feedback().setStatusText(QString());
    saveFailed_ = false;
    return true;
}

void OpenBook::close() {
    if (!isOpen()) return;
    EventsPause pause(ctx_.settings);
    ctx_.log(QStringLiteral("MIN bk close"));
    emit aboutToClose();
    journalVisit();
    records_.close();
    ctx_.log(QStringLiteral("MIN File_Database_DB cl ok"));
    ctx_.log(QStringLiteral("MIN File_Database_IMG cl ok"));
    bool ok = appendSession(ctx_, session_, index_.averageAge(0, today(ctx_)));
    if (ok) ctx_.log(QStringLiteral("MIN save ok"));
    ctx_.delay(250);
    ctx_.log(QStringLiteral("MIN book cp"));
    ok = ok && pack(ErrorMode::LogOnly);
    if (ok) ctx_.log(QStringLiteral("MIN book cp ok"));
    // A failed closing leaves the marker and the working files for the next start.
    if (ok)
        unmarkVisit();
    else
        visitMarked_ = false;
    saveFailed_ = false;
    const QString name = name_;
    const QString container = containerPath();
    entry_ = 0;
    name_.clear();
    session_ = {};
    index_.clear();
    // The windows make the library ready for another book before the visit is recorded.
    emit closed();
    if (!ctx_.settings.install.singleUser) {
        ctx_.log(QStringLiteral("MIN multiuser"));
        logActivity(ActivityKind::BookClosed, name);
        ctx_.log(QStringLiteral("MIN multiuser end"));
    }
    if (!ok) reportError(ctx_, err::CloseBook, ErrorMode::Fatal, container);
    ctx_.log(QStringLiteral("PRC book close"));
}

void OpenBook::logActivity(ActivityKind kind, const QString& name) {
    if (ctx_.settings.install.singleUser) return;
    ActivityRecord record;
    record.kind = kind;
    record.book = networkBook_ ? networkBook_(name) : 0;
    record.moment = today(ctx_);
    if (!appendActivity(record))
        ctx_.log(QStringLiteral("PRC book act: ") + ctx_.appFile(filenames::Activity));
}

bool OpenBook::appendActivity(const ActivityRecord& record) {
    if (activitySink_) return activitySink_(record);
    ActivityFile file;
    return file.open(ctx_.appFile(filenames::Activity)) && file.append(record);
}

QImage OpenBook::cover() const {
    QImage cover(ctx_.appFile(filenames::Cover));
    if (cover.isNull()) cover.load(ctx_.appFile(filenames::Icon));
    return cover;
}

} // namespace tessera
