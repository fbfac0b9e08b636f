// grade and simulate: the practice's own rules applied from the command line, to one answer
// collected elsewhere or to a simulated learner over many days.
#include "bookfiles/bookreader.h"
#include "tools/bookfile.h"
#include "tools/commands.h"
#include "tools/common/jsontext.h"
#include "tools/recordfields.h"

#include "bookfiles/questionrecord.h"
#include "shell/datetext.h"
#include "shell/feedback.h"
#include "study/bookindex.h"
#include "study/openbook.h"
#include "study/scheduler.h"

#include <QFile>
#include <vector>

namespace tessera::tool {

namespace {
// A simulated answer takes this long, thinking and judging included.
constexpr double SecondsPerAnswer = 15;
// These are the defaults for --per-day and --seed in simulate.
constexpr int DefaultPerDay = 50;
constexpr quint32 DefaultSeed = 1;

// Prints the message and passes the exit code through, so a check can return in one statement.
int fail(int exit, const QString& message) {
    printError(message);
    return exit;
}

// An absent option means the current wall time. An option that parseWallTime rejects gives
// nothing, which callers turn into a usage error. The result is a day count whose fraction is the
// time of day.
std::optional<double> momentOption(const Options& options, const char* name) {
    if (!options.contains(QLatin1String(name))) return toDayCount(QDateTime::currentDateTime());
    const auto wall = parseWallTime(options.value(QLatin1String(name)));
    if (!wall) return std::nullopt;
    return toDayCount(wall->date, wall->time);
}

// The book's parameters; a pool that leaves no room is replaced as the program does it, by
// the installed param.dat or else the built-in set.
std::optional<StudyParameters> studyParameters(const QByteArray& member) {
    const auto parameters = parametersFromText(member);
    if (!parameters) return std::nullopt;
    // A pool whose maximum exceeds its minimum is kept as stored. Otherwise, when param.dat is
    // missing or unreadable, usableParameters gets no defaults.
    if (parameters->poolMax > parameters->poolMin) return parameters;
    QFile installed(installedFile(QStringLiteral("param.dat")));
    const auto defaults = installed.fileName().isEmpty() || !installed.open(QIODevice::ReadOnly)
                              ? std::nullopt
                              : parametersFromText(installed.readAll());
    return usableParameters(*parameters, defaults);
}

QByteArray recordJson(const QuestionRecord& record) {
    std::vector<JsonMember> members;
    // Reports these six fields, looked up by name in this fixed order, as one JSON line.
    for (const char* name : {"Nivel", "PregTot", "PregOK", "Historico", "Novato", "HoraPregunta"}) {
        const RecordField* field = findField(QLatin1String(name));
        members.emplace_back(field->name, jsonScalar(jsonValue(record, *field)));
    }
    return jsonObject(members) + '\n';
}

// Holds every member in memory beside the reader, so a command can change members and write them
// back after the reader is gone.
struct OpenedBook {
    std::unique_ptr<BookReader> reader;
    std::array<QByteArray, hdr::MemberCount> members;
    StudyParameters parameters;
};

// The book read whole with its parameters; empty (the message printed) when it cannot be.
std::optional<OpenedBook> openBook(const QString& path) {
    QString error;
    OpenedBook book;
    book.reader = BookReader::open(path, error);
    auto members = book.reader ? readMembers(*book.reader, error) : std::nullopt;
    if (members) {
        book.members = std::move(*members);
        const auto parameters = studyParameters(book.members[Parameters]);
        // The record size is checked before the parameters, so a book failing both reports only
        // the record error.
        if (book.members[Records].size() % rec::Size != 0)
            error = QStringLiteral("%1: the record member is not a whole number of 2200-byte "
                                   "records")
                        .arg(path);
        else if (!parameters)
            error = QStringLiteral("%1: its study parameters are not 408 whole numbers").arg(path);
        else
            book.parameters = *parameters;
    }
    if (!error.isEmpty()) {
        printError(error);
        return std::nullopt;
    }
    return book;
}
} // namespace

int runGrade(const QString& path, const Options& options) {
    const QString recordText = options.value(QStringLiteral("record"));
    const QString answer = options.value(QStringLiteral("answer"));
    bool numeric = false;
    // RECORD is 1-based. Anything that is not a whole number, or is below 1, is a usage error; a
    // number past the last record is a bad-input error, found only once the book is read.
    const int n = recordText.toInt(&numeric);
    if (!numeric || n < 1)
        return fail(ExitUsage, QStringLiteral("grade: RECORD is a record number from 1"));
    if (answer != QLatin1String("yes") && answer != QLatin1String("no"))
        return fail(ExitUsage,
                    QStringLiteral("grade: the answer is yes or no, not \"%1\"").arg(answer));
    const auto now = momentOption(options, "at");
    if (!now)
        return fail(ExitUsage, QStringLiteral("--at takes a time as \"dd/mm/yyyy hh:nn:ss\""));

    auto book = openBook(path);
    if (!book) return ExitBadInput;
    QByteArray& records = book->members[Records];
    const int count = int(records.size() / rec::Size);
    if (n > count)
        return fail(ExitBadInput, QStringLiteral("%1: there is no record %2 (the book has %3)")
                                      .arg(path)
                                      .arg(n)
                                      .arg(count));
    // Record n starts (n - 1) * rec::Size bytes in. The product is computed in qsizetype so a
    // large n cannot overflow int.
    const qsizetype at = qsizetype(n - 1) * rec::Size;
    QuestionRecord record = decodeRecord(records.mid(at, rec::Size));
    applyAnswer(record, answer == QLatin1String("yes"), book->parameters, *now);
    // The re-encoded record replaces only its own slice, so every other byte of the member is kept
    // as read.
    records.replace(at, rec::Size, encodeRecord(record));
    // The header must be copied because header() returns a reference into the reader, which is
    // destroyed before the same path is rewritten with every member.
    const BookHeader header = book->reader->header();
    book->reader.reset();
    if (const QString error = writeBookFile(path, header, book->members); !error.isEmpty())
        return fail(ExitBadInput, error);
    printOut(recordJson(record));
    return ExitOk;
}

int runSimulate(const QString& path, const Options& options) {
    bool ok = false;
    const int days = options.value(QStringLiteral("days")).toInt(&ok);
    if (!ok || days < 1) return fail(ExitUsage, QStringLiteral("simulate: --days N, N from 1"));
    // Accuracy is the chance that a simulated answer is right. --days and --accuracy have no
    // defaults, while --per-day and --seed do.
    const double accuracy = options.value(QStringLiteral("accuracy")).toDouble(&ok);
    if (!ok || accuracy < 0 || accuracy > 1)
        return fail(ExitUsage, QStringLiteral("simulate: --accuracy P, P from 0 to 1"));
    int perDay = DefaultPerDay;
    if (options.contains(QStringLiteral("per-day"))) {
        perDay = options.value(QStringLiteral("per-day")).toInt(&ok);
        if (!ok || perDay < 1)
            return fail(ExitUsage, QStringLiteral("simulate: --per-day Q, Q from 1"));
    }
    quint32 seed = DefaultSeed;
    if (options.contains(QStringLiteral("seed"))) {
        seed = options.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok) return fail(ExitUsage, QStringLiteral("simulate: --seed S, a whole number"));
    }
    const auto start = momentOption(options, "start");
    if (!start)
        return fail(ExitUsage, QStringLiteral("--start takes a time as \"dd/mm/yyyy hh:nn:ss\""));

    auto book = openBook(path);
    if (!book) return ExitBadInput;
    // The book itself is never written: the simulation works on its records in memory.
    const QByteArray& images = book->members[Records];
    std::vector<QuestionRecord> records;
    records.reserve(std::size_t(images.size() / rec::Size));
    for (qsizetype at = 0; at < images.size(); at += rec::Size)
        records.push_back(decodeRecord(images.mid(at, rec::Size)));
    BookIndex index;
    index.buildFromImages(images, QStringLiteral("*"), *start);
    // Topics are selected once for the whole run, only those with an askable record. The pool
    // printed each day is therefore measured over this fixed selection.
    for (int t = 1; t <= index.topicCount(); ++t)
        index.setSelected(t, index.topic(t).askable > 0);
    const std::vector<int> topics = index.selectedTopics();

    // chance drives the scheduler and learner decides right or wrong. learner's seed is --seed
    // XORed with a fixed constant, so both generators follow --seed without sharing a seed.
    Random chance;
    chance.seed(seed);
    Random learner;
    learner.seed(seed ^ 0x9E3779B9u);
    Scheduler scheduler(index, book->parameters, chance);
    for (int day = 1; day <= days; ++day) {
        // Each day starts one whole day after the last, and each answer moves the clock 15 seconds
        // as a fraction of a day, so 50 answers span 750 seconds.
        double now = *start + (day - 1);
        int answers = 0;
        int right = 0;
        for (; answers < perDay; ++answers, now += SecondsPerAnswer / 86400) {
            const int n = scheduler.choose(now);
            // Zero means nothing can be asked now, which ends the day early; answers then holds
            // how many were given.
            if (n == 0) break;
            QuestionRecord& record = records[std::size_t(n - 1)];
            refreshNovice(record, now);
            // With accuracy 0.8 the threshold is 800000, so a draw from learner.below(1000000)
            // under it counts as right. The answer changes only the in-memory record and the
            // index, so later choices see it.
            const bool yes = learner.below(1000000) < int(accuracy * 1000000);
            applyAnswer(record, yes, book->parameters, now);
            index.update(n, record, now);
            right += yes ? 1 : 0;
        }
        QByteArray levels = "[";
        // Lists topic 0's record counts for each of the StudyParameters::Levels levels; each day
        // prints one JSON line with these and the day's totals.
        for (int level = 0; level < StudyParameters::Levels; ++level)
            levels += (level ? ", " : "") +
                      QByteArray::number(index.topic(0).recordsByLevel[std::size_t(level)]);
        levels += ']';
        printOut(jsonObject({{QStringLiteral("day"), QByteArray::number(day)},
                             {QStringLiteral("levels"), levels},
                             {QStringLiteral("pool"),
                              QByteArray::number(index.poolValue(topics, book->parameters))},
                             {QStringLiteral("answers"), QByteArray::number(answers)},
                             {QStringLiteral("right"), QByteArray::number(right)}}) +
                 '\n');
    }
    return ExitOk;
}

} // namespace tessera::tool
