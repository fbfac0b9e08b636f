#pragma once

#include "bookfiles/activity.h"
#include "bookfiles/questionrecord.h"
#include "network/registers.h"
#include "shell/errors.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessera {

class BookReader;
class Context;

// The console's statistics and history over the users' activity files. The answers of the
// chosen users are pooled into one file, every record of the chosen books is rated with a
// difficulty figure, and the most difficult ones are kept with their answer counts. The
// console's pages and tessera-admin both run it through here.
namespace adminstats {

constexpr int MinResults = 10;
constexpr int MaxResults = 1000;
constexpr int DefaultResults = 100;
constexpr int OptionCount = rec::OptionCount;
constexpr int DefaultHistoryCount = 100;

// Language entries of the runs and of the history rows.
constexpr int PoolingStatus = 138;
constexpr int RatingStatus = 137;
constexpr int NothingRecorded = 67;
constexpr int AnswerCaption = 547;
constexpr int LoginCaption = 548;
constexpr int LogoutCaption = 549;
constexpr int BookOpenedCaption = 550;
constexpr int BookClosedCaption = 551;
constexpr int RecordsReadCaption = 563;

// The days whose answers count: from..to inclusive, or every day. The two days also place
// each answer in time for its weight, even when every day counts; every day without the two
// days (tessera-admin --all-dates) weighs each answer as recent.
struct Period {
    QDate from;
    QDate to;
    bool allDates = false;
    bool counts(qint64 day) const;
};

// The whole-day part of a stored moment.
qint64 wholeDay(double moment);
qint64 wholeDay(const QDate& date);

// How far into the period an answer of that day lies, 0 at its first day and 1 at its last.
// A period of a single day has no span: all its answers count as recent (1). Answers outside
// the period (every day counting) are taken as its first or last day, so that an old wrong
// answer never makes a question look easier.
double recency(qint64 day, const Period& period);
double recency(qint64 day, qint64 first, qint64 last);

// What the pool says about one question record.
struct Tally {
    int answers = 0;
    int right = 0;
    double weights = 0; // -100 x recency for each right answer, +100 x recency for each wrong one
    std::array<int, OptionCount> options{}; // answers that chose option 1..6
    int wrong() const { return answers - right; }
    void add(bool rightAnswer, quint8 option, double recencyOfDay);
};

// The difficulty of a record: -1 when it has no answer; otherwise the mean of the weights
// moved to 0..100 (wrong answers raise it) averaged with the surplus of right answers over
// wrong ones, scaled down below 20 answers and cut to one decimal.
double difficulty(const Tally& tally);

// "2.5", "60.0": one decimal, a point.
QString difficultyText(double value);
// "( 25%)": the integer part of count x 100 / answers right-aligned in three places;
// "(  0%)" without answers.
QString percentText(int count, int answers);

struct ResultEntry {
    int book = 0;
    int record = 0;
    double difficulty = -1; // -1: empty
    bool detailsLoaded = false;
    QString bookName;
    QString question;
    Tally tally;
};

// The most difficult records: a fixed number of entries, empty ones at -1. An offer
// replaces the entry with the smallest difficulty (the first of equals) when it is higher.
class ResultTable {
public:
    explicit ResultTable(int size);
    void offer(int book, int record, double value);
    // Highest first; equal difficulties keep their order.
    void sortHighestFirst();
    const std::vector<ResultEntry>& entries() const { return entries_; }
    std::vector<ResultEntry>& entries() { return entries_; }
    // The entries that hold a record, in table order.
    std::vector<ResultEntry> rated() const;

private:
    void findSmallest();
    std::vector<ResultEntry> entries_;
    std::size_t smallest_ = 0;
};

// Every record of the given books accumulated in one pass over pooled activity records
// (answers of the period only; other books, records past a book's count and other kinds are
// passed over), so that rating costs one look at each answer.
class PoolTally {
public:
    PoolTally(const std::vector<NetBookRecord>& books, const Period& period);
    // Whole 40-byte records; a torn tail is ignored.
    void add(const char* bytes, qsizetype size);
    const Tally* find(int book, int record) const;

private:
    bool allDates_;
    qint64 first_, last_; // the period's whole days
    std::array<std::vector<Tally>, AssignedBooks + 1> byBook_;
};

// A run of the statistics.
struct RunRequest {
    std::vector<QString> userFolders; // user folder names, in list order
    std::vector<NetBookRecord> books; // the chosen network books, in list order
    Period period;
    int results = DefaultResults;  // kept within MinResults..MaxResults
    std::function<bool()> running; // false cancels the run at its next check
    std::function<void(const QString&)> status;
    std::function<void(int)> progress; // percent; -1 when the bar is done
    // How far errors 2 (a book that cannot be read) and 3 (the pool) go.
    ErrorMode errorMode = ErrorMode::Fatal;
    // For tests: when it says so, the copy of that user's (0-based) activity fails in that
    // attempt (from 1), after part of it is already in the pool.
    std::function<bool(int user, int attempt)> failCopy;
};

struct RunResult {
    bool completed = false; // false when cancelled or when the pool could not be made
    qint64 pooledRecords = 0;
    std::vector<ResultEntry> entries; // rated entries, highest first
};

// Counts, pools into global_stat.dat in the application directory, rates, ranks and loads
// the details of the listed entries.
RunResult run(Context& ctx, const RunRequest& request);

// The pooling step alone: every user's stat.dat copied unchanged, in list order. A user
// whose copy fails is copied again from his first record (up to 100 attempts), what the
// failed attempt copied being dropped; a failure of the step itself repeats it under the
// access rule. The number of records pooled; nothing when cancelled or failed.
std::optional<qint64> poolActivity(Context& ctx, const RunRequest& request);

// A network book's container read in place from the books folder; the last one opened is
// kept, so that selecting results of the same book does not reopen it.
class NetBookReader {
public:
    NetBookReader();
    ~NetBookReader();
    // Record n of the named book; nothing when the book or the record cannot be read.
    std::optional<QuestionRecord> record(Context& ctx, const QString& bookName, int n);
    // The picture of a record just read from the same book (empty when none).
    QByteArray picture(const QuestionRecord& record);
    void forget();
    const QString& lastBook() const { return name_; }
    // How often a container was opened (the pages' reuse is tested with it).
    int opened() const { return opened_; }

private:
    std::unique_ptr<BookReader> reader_;
    QString name_;
    int opened_ = 0;
};

// The history of one user.
struct UserHistory {
    enum class Outcome { Listed, Nothing, Unreadable } outcome = Outcome::Nothing;
    int fileRecords = 0;                 // records in the user's stat.dat
    std::vector<ActivityRecord> records; // oldest first
};
// The last record not after day and those before it, at most count, oldest first.
// Nothing when stat.dat is missing or empty or has no record up to that day.
UserHistory readHistory(Context& ctx, const QString& userFolder, const QDate& day, int count);

// One row of the history list. columns: "Acción", "Hora", "Libro", "Registro",
// "Correcto", "Nivel", "Histórico", "Respuesta".
struct HistoryRow {
    ActivityRecord record;
    int icon = -1; // the console's image list, -1 for none
    QStringList columns;
    bool isAnswer() const { return record.kind == ActivityKind::Answer; }
};
std::vector<HistoryRow> historyRows(Context& ctx, const std::vector<ActivityRecord>& records,
                                    const std::vector<NetBookRecord>& books);
// The user's name, ": ", the records of his file and entry 563.
QString recordsReadText(Context& ctx, const QString& userName, int fileRecords);

// The exports teachers open in a spreadsheet: a header line, then one line per row.
QByteArray resultsCsv(const std::vector<ResultEntry>& entries);
QByteArray historyCsv(const std::vector<HistoryRow>& rows);
// The CSV text with its UTF-8 mark, through a twin; false when it could not be written.
bool writeCsvFile(const QString& path, const QByteArray& csv);

} // namespace adminstats
} // namespace tessera
