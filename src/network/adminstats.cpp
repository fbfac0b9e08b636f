/*
 * Runs the console's statistics in stages. poolActivity first counts each chosen user's activity
 * records, then copies every user's activity file, in list order, into one pool file under the
 * access rule, with PoolWriter retrying a user whose copy fails. run then reads the pool in
 * fixed-size chunks into a PoolTally, rates every record of the chosen books with difficulty,
 * keeps the highest in a ResultTable, sorts them and loads book names and questions for the kept
 * entries. The request's running callback is polled between steps, and run always ends the
 * progress bar and clears the status. readHistory, historyRows and the CSV writers turn one user's
 * activity file into list rows and spreadsheet text.
 */
#include "network/adminstats.h"

#include "bookfiles/bookreader.h"
#include "network/registerfile.h"
#include "shell/access.h"
#include "shell/bytecopy.h"
#include "shell/context.h"
#include "shell/csvtext.h"
#include "shell/datetext.h"
#include "shell/filenames.h"
#include "shell/laterremoval.h"
#include "shell/paths.h"
#include "shell/replacefile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessera::adminstats {

namespace {
// Copy attempts for one user; when all fail, copyUser reports Failed and the whole pooling step is
// repeated under the access rule.
constexpr int UserAttempts = 100;
// The pool moves in runs of this many records.
constexpr qint64 ChunkRecords = 16384;
// Window messages run (and a cancel is seen) after this many rated records.
constexpr int RatePause = 256;

// The console's image list.
constexpr int AnswerIcon = 18;
constexpr int LoginIcon = 13;
constexpr int LogoutIcon = 12;

// What one pass needs of an activity record, read straight from its bytes.
struct RawAnswer {
    quint8 kind;
    qint32 book;
    qint32 record;
    bool right;
    quint8 option;
    double moment;
};

// The fields are little-endian at the act offsets; the moment is stored as the bits of a 64-bit
// double and is copied through memcpy, so the bytes need no alignment.
RawAnswer rawAnswer(const char* p) {
    RawAnswer a;
    a.kind = quint8(p[act::Kind]);
    a.book = qFromLittleEndian<qint32>(p + act::Book);
    a.record = qFromLittleEndian<qint32>(p + act::Record);
    a.right = p[act::Right] != 0;
    a.option = quint8(p[act::Option]);
    // The integer part of the moment is a day count comparable with wholeDay of a QDate.
    quint64 bits = qFromLittleEndian<quint64>(p + act::Moment);
    std::memcpy(&a.moment, &bits, sizeof bits);
    return a;
}

// The progress callback is optional; a request without one reports nothing.
void tell(const std::function<void(int)>& progress, int percent) {
    if (progress) progress(percent);
}

// A request without a running callback is never cancelled.
bool stillRunning(const RunRequest& request) {
    return !request.running || request.running();
}

QString activityPath(Context& ctx, const QString& folder) {
    return filePath(userFolderPath(ctx, folder), filenames::Activity);
}

// The records in a user's activity file under the access rule; 0 for a user without one.
qint64 activityRecords(Context& ctx, const QString& path, const RunRequest& request) {
    qint64 records = 0;
    withAccessRule(ctx, [&] {
        // Stop ends the access rule at once, so the caller's own check then sees the cancel.
        if (!stillRunning(request)) return Attempt::Stop;
        // A user without an activity file counts 0 records and is not retried.
        if (!QFileInfo::exists(path)) return Attempt::Done;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return Attempt::Retry;
        // Integer division leaves out a partial last record: a file of 2.5 records counts 2.
        records = file.size() / act::Size;
        return Attempt::Done;
    });
    return records;
}

// Copies one user's activity to the end of the pool; on failure the pool is cut back to
// where the user began.
class PoolWriter {
public:
    // total is the record count taken before copying and serves only for the percent shown.
    PoolWriter(Context& ctx, const RunRequest& request, QFile& pool, qint64 total)
        : ctx_(ctx), request_(request), pool_(pool), total_(total) {}

    enum class Copy { Done, Failed, Cancelled };

    Copy copyUser(int user, const QString& path) {
        // The pool position and the counter are kept so that a failed attempt can be rolled back
        // to where this user began.
        const qint64 start = pool_.pos();
        const qint64 doneBefore = done_;
        // A cancel during copyOnce makes it fail, so the pool is cut back to this user's start
        // before this check returns Cancelled.
        for (int attempt = 1; attempt <= UserAttempts; ++attempt) {
            if (!stillRunning(request_)) return Copy::Cancelled;
            if (!QFileInfo::exists(path))
                return Copy::Done; // taken away meanwhile: nothing to pool
            if (copyOnce(user, attempt, path)) return Copy::Done;
            // The failed attempt's records leave the pool, and the bar goes back with them.
            if (!pool_.resize(start) || !pool_.seek(start)) return Copy::Failed;
            done_ = doneBefore;
            report();
            // A pause of 75 ms plus a random part before the next attempt, so that repeated tries
            // do not fall at the same moments.
            ctx_.delay(75 + ctx_.random().below(25));
        }
        return Copy::Failed;
    }

private:
    bool copyOnce(int user, int attempt, const QString& path) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) return false;
        // Rounded down to whole records, so a record being appended while copying is not pooled in
        // part.
        const qint64 whole = in.size() / act::Size * act::Size;
        qint64 left = whole;
        bool first = true;
        while (left > 0) {
            const qint64 want = std::min(left, ChunkRecords * act::Size);
            // The system copies file to file where it can, without a trip through memory.
            if (!copyBytes(in, whole - left, want, pool_, buffer_)) return false;
            left -= want;
            done_ += want / act::Size;
            report();
            // The test hook is asked only after the first chunk, so some of the user's records are
            // already in the pool when it fails, and the rollback is exercised.
            if (first && request_.failCopy && request_.failCopy(user, attempt)) return false;
            first = false;
            // Window messages run after each chunk so that a cancel can be seen before the next
            // one.
            ctx_.processMessages();
            if (!stillRunning(request_)) return false;
        }
        return true;
    }

    void report() {
        // Capped at 100 because a file can grow between counting and copying; e.g. 300 of 1200
        // records shows 25. With a total of 0 nothing is reported.
        if (total_ > 0) tell(request_.progress, int(std::min<qint64>(100, done_ * 100 / total_)));
    }

    Context& ctx_;
    const RunRequest& request_;
    QFile& pool_;
    qint64 total_;
    // Records copied so far over all users; a failed attempt sets it back to its value before that
    // user.
    qint64 done_ = 0;
    QByteArray buffer_;
};

// The rating pass over the pool; false when it cannot be read.
bool tallyPool(const QString& path, PoolTally& tally) {
    QFile pool(path);
    if (!pool.open(QIODevice::ReadOnly)) return false;
    QByteArray buffer;
    // A torn tail shorter than one record is left out of the pass.
    qint64 left = pool.size() / act::Size * act::Size;
    while (left > 0) {
        const qint64 want = std::min(left, ChunkRecords * act::Size);
        buffer.resize(want);
        // A short read fails the whole pass rather than rating part of the pool.
        if (pool.read(buffer.data(), want) != want) return false;
        tally.add(buffer.constData(), want);
        left -= want;
    }
    return true;
}

// Rates every record of every chosen book and offers it to the table; false when cancelled.
bool rate(Context& ctx, const RunRequest& request, const PoolTally& tally, ResultTable& table) {
    qint64 total = 0;
    for (const NetBookRecord& book : request.books)
        total += std::max(0, book.recordCount);
    qint64 done = 0;
    for (const NetBookRecord& book : request.books) {
        // Records are numbered from 1, the index PoolTally keeps them under.
        for (int r = 1; r <= book.recordCount; ++r) {
            if (const Tally* t = tally.find(book.number, r)) {
                const double d = difficulty(*t);
                // Only answered records are offered; an unanswered one rates -1 and would never
                // beat an empty entry.
                if (d >= 0) table.offer(book.number, r, d);
            }
            // Every 256 records: window messages, progress and a cancel check; e.g. done 512 of
            // 1000 shows 51.
            if (++done % RatePause == 0) {
                ctx.processMessages();
                if (total > 0) tell(request.progress, int(done * 100 / total));
                if (!stillRunning(request)) return false;
            }
        }
    }
    // A cancel that comes after the last pause is still seen here.
    return stillRunning(request);
}

// The book name and question of every entry, one container open at a time.
void loadDetails(Context& ctx, const RunRequest& request, std::vector<ResultEntry>& entries,
                 const PoolTally& tally) {
    // Names are indexed by book number; index 0 stays unused and books outside 1..AssignedBooks
    // get no name.
    std::vector<QString> names(AssignedBooks + 1);
    for (const NetBookRecord& book : request.books)
        if (book.number >= 1 && book.number <= AssignedBooks) names[book.number] = book.name;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Skips empty entries and those already filled by an earlier entry of the same book.
        if (entries[i].detailsLoaded || entries[i].difficulty < 0) continue;
        const int number = entries[i].book;
        const QString path = netBookPath(ctx, names[number]);
        QString error;
        std::unique_ptr<BookReader> reader = BookReader::open(path, error);
        bool reported = false;
        // Every later entry of this book is handled with the same reader, so each container is
        // opened once per call.
        for (std::size_t j = i; j < entries.size(); ++j) {
            ResultEntry& e = entries[j];
            if (e.book != number || e.detailsLoaded) continue;
            const auto image = reader ? reader->recordImage(e.record) : std::nullopt;
            // A book that cannot be read is told once; its entries keep their counts
            // without the question, and the others of the ranking are still shown.
            if (!image && !reported) {
                reportError(ctx, err::ReadSharedBooksForStats, request.errorMode, path);
                // A fatal error stops at once and leaves the remaining entries unloaded; run then
                // marks the result incomplete.
                if (ctx.settings.run.fatalError) return;
                reported = true;
            }
            e.bookName = names[number];
            if (image) e.question = decodeRecord(*image).Pregunta;
            // The counts are copied into the entry so the CSV and the pages can show them without
            // the tally.
            if (const Tally* t = tally.find(e.book, e.record)) e.tally = *t;
            e.detailsLoaded = true;
        }
    }
}

QString dayAndTime(double moment) {
    const WallTime wall = wallTimeOf(moment);
    // An invalid date gives an empty time text.
    return wall.date.isValid() ? dateText(wall.date, wall.time) : QString();
}

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}
} // namespace

bool Period::counts(qint64 day) const {
    return allDates || (day >= wholeDay(from) && day <= wholeDay(to));
}

// Truncation keeps the day: 45123.75 gives 45123.
qint64 wholeDay(double moment) {
    return qint64(std::trunc(moment));
}

qint64 wholeDay(const QDate& date) {
    return qint64(dayCountOf(date));
}

double recency(qint64 day, const Period& period) {
    // Without both dates (every day counting) every answer weighs as recent.
    if (!period.from.isValid() || !period.to.isValid()) return 1.0;
    return recency(day, wholeDay(period.from), wholeDay(period.to));
}

// With first 100 and last 110, day 105 gives 0.5, day 90 is clamped to 0 and day 120 to 1; a
// one-day span gives 1.
double recency(qint64 day, qint64 first, qint64 last) {
    if (last <= first) return 1.0;
    const double p = double(day - first) / double(last - first);
    return std::clamp(p, 0.0, 1.0);
}

void Tally::add(bool rightAnswer, quint8 option, double recencyOfDay) {
    ++answers;
    if (rightAnswer) ++right;
    // A right answer pulls the weights down and a wrong one pushes them up, each in proportion to
    // its recency.
    weights += rightAnswer ? -100.0 * recencyOfDay : 100.0 * recencyOfDay;
    // An option outside 1..OptionCount counts as an answer but in no option column.
    if (option >= 1 && option <= OptionCount) ++options[option - 1];
}

// E.g. 10 answers, 4 right, all recency 1: weights 200, a = (20 + 100) / 2 = 60, surplus -2 gives
// f 0, d = 30, scaled to 10 x 30 / 20 = 15.0. With a surplus of 3, f is 300 / 4 = 75.
double difficulty(const Tally& t) {
    const int n = t.answers;
    if (n == 0) return -1;
    const double a = (t.weights / n + 100.0) / 2.0;
    const int surplus = t.right - t.wrong();
    double f = 100.0 * surplus / (std::abs(surplus) + 1);
    if (f < 0) f = 0;
    double d = (a + f) / 2.0;
    if (n < 20) d = n * d / 20.0;
    // Truncated rather than rounded: 15.46 gives 15.4.
    return std::trunc(d * 10.0) / 10.0;
}

QString difficultyText(double value) {
    return oneDecimal(value);
}

QString percentText(int count, int answers) {
    // The product is taken in 64 bits so large counts do not overflow; 1 of 3 gives "( 33%)".
    const int percent = answers > 0 ? int(qint64(count) * 100 / answers) : 0;
    return QStringLiteral("(%1%)").arg(percent, 3);
}

// The size is clamped: 5 gives 10 entries and 5000 gives 1000; every entry starts empty at -1.
ResultTable::ResultTable(int size)
    : entries_(std::size_t(std::clamp(size, MinResults, MaxResults))) {}

// The strict comparison keeps the first of equals, so empty entries are filled from the front.
void ResultTable::findSmallest() {
    smallest_ = 0;
    for (std::size_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].difficulty < entries_[smallest_].difficulty) smallest_ = i;
}

void ResultTable::offer(int book, int record, double value) {
    ResultEntry& e = entries_[smallest_];
    // A value equal to the smallest is refused, so among ties the earlier offered records keep
    // their places; while any entry is empty, any rated record (0 or more) gets in.
    if (value <= e.difficulty) return;
    // The whole entry is reset, so a replaced entry loses any loaded details and tally.
    e = ResultEntry{};
    e.book = book;
    e.record = record;
    e.difficulty = value;
    findSmallest();
}

void ResultTable::sortHighestFirst() {
    std::stable_sort(
        entries_.begin(), entries_.end(),
        [](const ResultEntry& a, const ResultEntry& b) { return a.difficulty > b.difficulty; });
    // Sorting moves the entries, so the smallest position must be found again before any further
    // offer.
    findSmallest();
}

std::vector<ResultEntry> ResultTable::rated() const {
    std::vector<ResultEntry> out;
    for (const ResultEntry& e : entries_)
        if (e.difficulty >= 0) out.push_back(e);
    return out;
}

PoolTally::PoolTally(const std::vector<NetBookRecord>& books, const Period& period)
    : allDates_(period.allDates), first_(0), last_(0) {
    // Without both dates first_ and last_ stay 0, and recency of a 0..0 span weighs every answer
    // as 1.
    if (period.from.isValid() && period.to.isValid()) {
        first_ = wholeDay(period.from);
        last_ = wholeDay(period.to);
    }
    for (const NetBookRecord& book : books)
        if (book.number >= 1 && book.number <= AssignedBooks)
            byBook_[std::size_t(book.number)].assign(std::size_t(std::max(0, book.recordCount)) + 1,
                                                     Tally{});
}

void PoolTally::add(const char* bytes, qsizetype size) {
    // The loop stops before a torn tail shorter than one record.
    for (qsizetype at = 0; at + act::Size <= size; at += act::Size) {
        const char* p = bytes + at;
        if (quint8(p[act::Kind]) != quint8(ActivityKind::Answer)) continue;
        const RawAnswer a = rawAnswer(p);
        if (a.book < 1 || a.book > AssignedBooks) continue;
        std::vector<Tally>& records = byBook_[std::size_t(a.book)];
        // A record number at or past the vector's size lies beyond the book's count in the
        // register.
        if (a.record < 1 || std::size_t(a.record) >= records.size()) continue;
        // A non-finite moment has no day and is passed over.
        if (!std::isfinite(a.moment)) continue;
        const qint64 day = wholeDay(a.moment);
        if (!allDates_ && (day < first_ || day > last_)) continue;
        records[std::size_t(a.record)].add(a.right, a.option, recency(day, first_, last_));
    }
}

const Tally* PoolTally::find(int book, int record) const {
    if (book < 1 || book > AssignedBooks) return nullptr;
    const std::vector<Tally>& records = byBook_[std::size_t(book)];
    if (record < 1 || std::size_t(record) >= records.size()) return nullptr;
    return &records[std::size_t(record)];
}

std::optional<qint64> poolActivity(Context& ctx, const RunRequest& request) {
    std::vector<QString> paths;
    qint64 total = 0;
    // The counting pass gives the total for the progress bar and can be cancelled between users.
    for (const QString& folder : request.userFolders) {
        paths.push_back(activityPath(ctx, folder));
        total += activityRecords(ctx, paths.back(), request);
        if (!stillRunning(request)) return std::nullopt;
    }
    if (request.status) request.status(ctx.entry(PoolingStatus));
    tell(request.progress, 0);
    const QString poolPath = ctx.appFile(filenames::PooledActivity);
    qint64 pooled = 0;
    const bool ok = withAccessRule(ctx, [&] {
        if (!stillRunning(request)) return Attempt::Stop;
        // The last run's pool is freed by a worker rather than by a truncation the run waits on.
        if (QFileInfo::exists(poolPath)) removeLater(poolPath);
        QFile pool(poolPath);
        // Truncate empties the file if it was not removed; a failed open is retried under the
        // access rule.
        if (!pool.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Attempt::Retry;
        PoolWriter writer(ctx, request, pool, total);
        for (std::size_t u = 0; u < paths.size(); ++u) {
            // The 0-based user index is what the failCopy test hook receives.
            switch (writer.copyUser(int(u), paths[u])) {
            case PoolWriter::Copy::Done:
                break;
            case PoolWriter::Copy::Cancelled:
                return Attempt::Stop;
            case PoolWriter::Copy::Failed:
                // A user who failed every attempt repeats the whole step, which reopens and
                // truncates the pool.
                return Attempt::Retry;
            }
        }
        if (!pool.flush()) return Attempt::Retry;
        // The count comes from the pool file itself, not from the counting pass, since files may
        // have changed meanwhile.
        pooled = pool.size() / act::Size;
        return Attempt::Done;
    });
    if (!ok) return std::nullopt;
    return pooled;
}

RunResult run(Context& ctx, const RunRequest& request) {
    RunResult result;
    ResultTable table(request.results);
    const auto pooled = poolActivity(ctx, request);
    // A cancel that came after pooling finished still skips rating.
    if (pooled && stillRunning(request)) {
        result.pooledRecords = *pooled;
        if (request.status) request.status(ctx.entry(RatingStatus));
        tell(request.progress, 0);
        PoolTally tally(request.books, request.period);
        const QString poolPath = ctx.appFile(filenames::PooledActivity);
        if (!tallyPool(poolPath, tally)) {
            reportError(ctx, err::ReadGlobalStat, request.errorMode, poolPath);
        } else if (rate(ctx, request, tally, table)) {
            table.sortHighestFirst();
            loadDetails(ctx, request, table.entries(), tally);
            result.entries = table.rated();
            // completed is set only after rating, ranking and details all ran; a fatal error while
            // loading details leaves it false.
            result.completed = !ctx.settings.run.fatalError;
        }
    }
    // The bar is ended and the status cleared in every outcome, including cancel and failure.
    tell(request.progress, -1);
    if (request.status) request.status(QString());
    // An incomplete run returns no entries but keeps the count of pooled records.
    if (!result.completed) result.entries.clear();
    return result;
}

NetBookReader::NetBookReader() = default;
NetBookReader::~NetBookReader() = default;

std::optional<QuestionRecord> NetBookReader::record(Context& ctx, const QString& bookName, int n) {
    // The container is reopened only for another book or after a failed open.
    if (!reader_ || name_ != bookName) {
        forget();
        QString error;
        reader_ = BookReader::open(netBookPath(ctx, bookName), error);
        // Counts every open tried, failed ones included; after a failure name_ stays cleared so
        // the next call tries again.
        ++opened_;
        if (!reader_) return std::nullopt;
        name_ = bookName;
    }
    const auto image = reader_->recordImage(n);
    if (!image) return std::nullopt;
    return decodeRecord(*image);
}

QByteArray NetBookReader::picture(const QuestionRecord& record) {
    // Uses the reader of the last book opened, so it must follow record for the same book.
    if (!reader_ || !record.hasPicture()) return QByteArray();
    return reader_->picture(record.ImagenPos, record.ImagenTam);
}

void NetBookReader::forget() {
    reader_.reset();
    name_.clear();
}

UserHistory readHistory(Context& ctx, const QString& userFolder, const QDate& day, int count) {
    UserHistory history;
    const QString path = activityPath(ctx, userFolder);
    QByteArray bytes;
    bool missing = false;
    const bool read = withAccessRule(ctx, [&] {
        // A missing file is not an error: it ends the access rule at once and the history stays
        // Nothing.
        if (!QFileInfo::exists(path)) {
            missing = true;
            return Attempt::Done;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return Attempt::Retry;
        bytes = file.readAll();
        // A read error is retried under the access rule like a failed open.
        return file.error() == QFile::NoError ? Attempt::Done : Attempt::Retry;
    });
    if (!read) {
        history.outcome = UserHistory::Outcome::Unreadable;
        return history;
    }
    if (missing) return history;
    const int records = int(bytes.size() / act::Size);
    history.fileRecords = records;
    const qint64 last = wholeDay(day);
    int end = records; // one past the last record shown
    // Scans back from the end past records after the day and records without a finite moment. E.g.
    // days 5, 6, 7, 9 and day 7 give end 3; count 2 then lists days 6 and 7.
    while (end > 0) {
        const ActivityRecord r =
            decodeActivity(bytes.mid(qsizetype(end - 1) * act::Size, act::Size));
        if (std::isfinite(r.moment) && wholeDay(r.moment) <= last) break;
        --end;
    }
    if (end == 0) return history;
    // A count below 1 still lists one record.
    const int first = std::max(0, end - std::max(1, count));
    for (int i = first; i < end; ++i)
        history.records.push_back(decodeActivity(bytes.mid(qsizetype(i) * act::Size, act::Size)));
    history.outcome = UserHistory::Outcome::Listed;
    return history;
}

std::vector<HistoryRow> historyRows(Context& ctx, const std::vector<ActivityRecord>& records,
                                    const std::vector<NetBookRecord>& books) {
    // A linear search; a book number not in the list gives an empty name.
    const auto bookName = [&](qint32 number) {
        for (const NetBookRecord& b : books)
            if (b.number == number) return b.name;
        return QString();
    };
    std::vector<HistoryRow> rows;
    rows.reserve(records.size());
    for (const ActivityRecord& r : records) {
        HistoryRow row;
        row.record = r;
        const QString time = dayAndTime(r.moment);
        // The record's text, in parentheses, after a login or logout caption.
        const QString computer = QStringLiteral(" (") + r.text + QLatin1Char(')');
        switch (r.kind) {
        case ActivityKind::Answer:
            row.icon = AnswerIcon;
            row.columns = {ctx.entry(AnswerCaption),
                           time,
                           bookName(r.book),
                           QString::number(r.record),
                           r.right ? QStringLiteral("ok") : QStringLiteral("-"),
                           QString::number(r.level),
                           r.text,
                           QString::number(r.option)};
            break;
        case ActivityKind::Login:
        case ActivityKind::Logout: {
            const bool login = r.kind == ActivityKind::Login;
            row.icon = login ? LoginIcon : LogoutIcon;
            row.columns = {ctx.entry(login ? LoginCaption : LogoutCaption) + computer, time};
            break;
        }
        case ActivityKind::BookOpened:
        case ActivityKind::BookClosed:
            row.columns = {ctx.entry(r.kind == ActivityKind::BookOpened ? BookOpenedCaption
                                                                        : BookClosedCaption),
                           time, bookName(r.book)};
            break;
        default: // a kind this program never writes: the row says only when
            row.columns = {QStringLiteral("?"), time};
            break;
        }
        // Every row is padded to eight columns, matching the list and the eight-column CSV header.
        while (row.columns.size() < 8)
            row.columns << QString();
        rows.push_back(row);
    }
    return rows;
}

QString recordsReadText(Context& ctx, const QString& userName, int fileRecords) {
    return userName + QStringLiteral(": ") + QString::number(fileRecords) + QLatin1Char(' ') +
           ctx.entry(RecordsReadCaption);
}

QByteArray resultsCsv(const std::vector<ResultEntry>& entries) {
    // Seven fixed columns, then a count and a share for each option.
    QStringList header = {QStringLiteral("book"),       QStringLiteral("record"),
                          QStringLiteral("question"),   QStringLiteral("difficulty"),
                          QStringLiteral("answers"),    QStringLiteral("right"),
                          QStringLiteral("right_share")};
    for (int o = 1; o <= OptionCount; ++o)
        header << QStringLiteral("option%1").arg(o) << QStringLiteral("option%1_share").arg(o);
    QByteArray out = csvLine(header);
    const auto share = [](int count, int answers) {
        // A one-decimal percent: 3 of 8 gives 37.5, and no answers gives 0.0.
        return oneDecimal(answers > 0 ? 100.0 * count / answers : 0.0);
    };
    for (const ResultEntry& e : entries) {
        const Tally& t = e.tally;
        QStringList row = {e.bookName,
                           QString::number(e.record),
                           e.question,
                           difficultyText(e.difficulty),
                           QString::number(t.answers),
                           QString::number(t.right),
                           share(t.right, t.answers)};
        for (int count : t.options)
            row << QString::number(count) << share(count, t.answers);
        out += csvLine(row);
    }
    return out;
}

QByteArray historyCsv(const std::vector<HistoryRow>& rows) {
    QByteArray out =
        csvLine({QStringLiteral("action"), QStringLiteral("time"), QStringLiteral("book"),
                 QStringLiteral("record"), QStringLiteral("right"), QStringLiteral("level"),
                 QStringLiteral("history"), QStringLiteral("option")});
    for (const HistoryRow& row : rows)
        out += csvLine(row.columns);
    return out;
}

bool writeCsvFile(const QString& path, const QByteArray& csv) {
    // Utf8Mark is put before the text; the result is whatever writeFileWhole reports.
    return writeFileWhole(path, Utf8Mark + csv);
}

} // namespace tessera::adminstats
