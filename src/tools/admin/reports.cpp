/*
 * Carries out the statistics and history commands on the users folder opened by openClassroom.
 * Each command first reads the users and network book registers and stops with AdminBadInput when
 * either cannot be read. It then parses its options, falling back to defaults, and resolves user
 * names and book keys, with each helper printing its own error. Next it hands the request to
 * adminstats, and finally prints CSV, or one JSON object per line with --json. runStatistics
 * points the application directory at a temporary folder before the run, so the pooled answers are
 * written there.
 */
#include "tools/admin/classroom.h"

#include "network/administration.h"
#include "network/adminstats.h"
#include "network/netconfig.h"
#include "network/registers.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/textfile.h"
#include "tools/common/jsontext.h"
#include "tools/common/output.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

namespace tessera::tool {

namespace {

// Day, month, year with two-digit day and month. fromString rejects text that does not fit the
// format.
const QString DateFormat = QStringLiteral("dd/MM/yyyy");

// The date of an option (dd/mm/yyyy), the fallback when it is not given; a message when it
// does not read.
std::optional<QDate> dateOption(const AdminArguments& args, const QString& name,
                                const QDate& fallback) {
    // A fallback is returned as given, without being checked.
    if (!args.options.contains(name)) return fallback;
    const QString text = args.options.value(name);
    const QDate day = QDate::fromString(text, DateFormat);
    if (!day.isValid()) {
        printError(QStringLiteral("--%1: \"%2\" is no date dd/mm/yyyy").arg(name, text));
        return std::nullopt;
    }
    return day;
}

// A whole number of an option within its range, the fallback when it is not given.
std::optional<int> numberOption(const AdminArguments& args, const QString& name, int fallback,
                                int lowest, int highest) {
    if (!args.options.contains(name)) return fallback;
    bool ok = false;
    const int value = args.options.value(name).toInt(&ok);
    // The range includes both ends: with --count, 0 is refused and 1 is accepted.
    if (!ok || value < lowest || value > highest) {
        printError(QStringLiteral("--%1: \"%2\" is no number from %3 to %4")
                       .arg(name, args.options.value(name))
                       .arg(lowest)
                       .arg(highest));
        return std::nullopt;
    }
    return value;
}

// Splits the option on commas, trims each item and drops blank ones, so "a, ,b" gives a and b. A
// missing option gives an empty list.
QStringList listOption(const AdminArguments& args, const QString& name) {
    QStringList items;
    for (const QString& item : args.options.value(name).split(QLatin1Char(',')))
        if (!item.trimmed().isEmpty()) items << item.trimmed();
    return items;
}

// Unlike findUser of the class commands, this takes the first user that matches without regard to
// case, even when several match. It also prints its own error.
std::optional<UserRecord> userNamed(const std::vector<UserRecord>& users, const QString& name) {
    const auto exact = std::find_if(users.begin(), users.end(),
                                    [&](const UserRecord& u) { return u.name == name; });
    if (exact != users.end()) return *exact;
    const auto loose = std::find_if(users.begin(), users.end(), [&](const UserRecord& u) {
        return u.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (loose != users.end()) return *loose;
    printError(QStringLiteral("no user \"%1\"").arg(name));
    return std::nullopt;
}

// A single pass takes the first book, in register order, whose name equals the key or whose number
// equals it when the key is numeric. So an earlier book numbered 12 beats a later book named "12".
std::optional<NetBookRecord> bookNamed(const std::vector<NetBookRecord>& books,
                                       const QString& key) {
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    const auto found = std::find_if(books.begin(), books.end(), [&](const NetBookRecord& b) {
        return b.name == key || (isNumber && b.number == number);
    });
    if (found != books.end()) return *found;
    printError(QStringLiteral("no network book \"%1\"").arg(key));
    return std::nullopt;
}

// The statistics period of the network configuration, read without writing a missing file.
int configuredPeriod(Context& ctx) {
    // A missing or unreadable file gives an empty list, so the period is whatever
    // NetConfig::fromLines yields for no lines.
    const auto lines = readTextLines(registerPath(ctx, filenames::NetConfig));
    return NetConfig::fromLines(lines.value_or(QStringList())).statisticsPeriodDays;
}

QString folderOf(const UserRecord& user) {
    return userFolderNameFor(user.name, user.number);
}

QByteArray resultJson(const adminstats::ResultEntry& e) {
    QByteArray options = "[";
    // Same separator rule as the books list: the counts print as [3, 0, 5].
    for (const int count : e.tally.options)
        options += (options.size() > 1 ? ", " : "") + QByteArray::number(count);
    return jsonObject({{"book", jsonString(e.bookName)},
                       {"record", QByteArray::number(e.record)},
                       {"question", jsonString(e.question)},
                       {"difficulty", adminstats::difficultyText(e.difficulty).toLatin1()},
                       {"answers", QByteArray::number(e.tally.answers)},
                       {"right", QByteArray::number(e.tally.right)},
                       {"options", options + "]"}}) +
           "\n";
}

QByteArray historyJson(const adminstats::HistoryRow& row) {
    static const char* const Keys[] = {"action", "time",  "book",    "record",
                                       "right",  "level", "history", "option"};
    std::vector<JsonMember> members;
    for (int i = 0; i < 8; ++i)
        members.emplace_back(QString::fromLatin1(Keys[i]), jsonString(row.columns.value(i)));
    return jsonObject(members) + "\n";
}

// Returns the exit code so that callers can return it directly.
int registersUnreadable(Context& ctx) {
    printError(QStringLiteral("the registers of %1 cannot be read")
                   .arg(ctx.settings.install.netDataDir));
    return AdminBadInput;
}

} // namespace

int runStatistics(Classroom& room, const AdminArguments& args) {
    Context& ctx = room.ctx;
    const auto users = readUsers(ctx);
    const auto books = readNetBooks(ctx);
    if (!users || !books) return registersUnreadable(ctx);
    // Without dates, the period the console starts from: the configured days up to today.
    const QDate today = room.clock.now().date();
    const auto to = dateOption(args, QStringLiteral("to"), today);
    if (!to) return AdminBadInput;
    const auto from = dateOption(args, QStringLiteral("from"), to->addDays(-configuredPeriod(ctx)));
    const auto results = numberOption(args, QStringLiteral("results"), adminstats::DefaultResults,
                                      adminstats::MinResults, adminstats::MaxResults);
    if (!from || !results) return AdminBadInput;
    // Equal dates are allowed, which gives a period of a single day.
    if (*from > *to) {
        printError(QStringLiteral("--from %1 is after --to %2")
                       .arg(from->toString(DateFormat), to->toString(DateFormat)));
        return AdminBadInput;
    }

    adminstats::RunRequest request;
    request.period = {*from, *to, args.options.contains(QStringLiteral("all-dates"))};
    request.results = *results;
    request.errorMode = ErrorMode::NotFatal;
    // This run is never cancelled from outside.
    request.running = [] { return true; };
    if (args.options.contains(QStringLiteral("users"))) {
        for (const QString& name : listOption(args, QStringLiteral("users"))) {
            const auto user = userNamed(*users, name);
            if (!user) return AdminBadInput;
            request.userFolders.push_back(folderOf(*user));
        }
    } else {
        // Without --users, every user except number 0 is included. Any unknown name in --users
        // stops the command.
        for (const UserRecord& user : *users)
            if (user.number != 0) request.userFolders.push_back(folderOf(user));
    }
    if (args.options.contains(QStringLiteral("books"))) {
        for (const QString& key : listOption(args, QStringLiteral("books"))) {
            const auto book = bookNamed(*books, key);
            if (!book) return AdminBadInput;
            request.books.push_back(*book);
        }
    } else {
        // Without --books, every network book is included, inactive ones as well.
        request.books = *books;
    }

    // The pool is a working file of its own, never one beside the installed program.
    QTemporaryDir work;
    if (!work.isValid()) {
        printError(QStringLiteral("no temporary folder for the pooled answers"));
        return AdminBadInput;
    }
    // The temporary folder is removed when work goes out of scope, which happens after
    // adminstats::run has finished and the results have been printed.
    ctx.settings.install.appDir = withTrailingSeparator(QDir::toNativeSeparators(work.path()));
    const adminstats::RunResult result = adminstats::run(ctx, request);
    if (!result.completed) {
        printError(QStringLiteral("the statistics could not be made"));
        return AdminBadInput;
    }
    if (!args.options.contains(QStringLiteral("json"))) {
        printOut(adminstats::resultsCsv(result.entries));
        return AdminOk;
    }
    for (const adminstats::ResultEntry& entry : result.entries)
        printOut(resultJson(entry));
    return AdminOk;
}

// Prints the recorded activity of the user named by the first plain argument for the day of --date
// (today by default), limited by --count.
int runHistory(Classroom& room, const AdminArguments& args) {
    Context& ctx = room.ctx;
    const auto users = readUsers(ctx);
    const auto books = readNetBooks(ctx);
    if (!users || !books) return registersUnreadable(ctx);
    const auto user = userNamed(*users, args.plain.value(0));
    const auto day = dateOption(args, QStringLiteral("date"), room.clock.now().date());
    const auto count =
        numberOption(args, QStringLiteral("count"), adminstats::DefaultHistoryCount, 1, 1000000);
    // All three are checked only here, so that every bad argument has already printed its own
    // message.
    if (!user || !day || !count) return AdminBadInput;

    const adminstats::UserHistory history =
        adminstats::readHistory(ctx, folderOf(*user), *day, *count);
    if (history.outcome == adminstats::UserHistory::Outcome::Unreadable) {
        printError(QStringLiteral("the activity of \"%1\" cannot be read").arg(user->name));
        return AdminBadInput;
    }
    // No recorded activity is only reported: the command still prints its rows (the CSV form, or
    // no JSON lines) and exits with AdminOk.
    if (history.outcome == adminstats::UserHistory::Outcome::Nothing)
        printError(user->name + QStringLiteral(": ") + ctx.entry(adminstats::NothingRecorded));
    // Book numbers in the records are resolved against the network book register when the rows are
    // built.
    const auto rows = adminstats::historyRows(ctx, history.records, *books);
    if (!args.options.contains(QStringLiteral("json"))) {
        printOut(adminstats::historyCsv(rows));
        return AdminOk;
    }
    for (const adminstats::HistoryRow& row : rows)
        printOut(historyJson(row));
    return AdminOk;
}

} // namespace tessera::tool
