/*
 * Carries out the administration tool's commands on a shared users folder: listing users with
 * their books, adding users from a CSV class list, and giving or taking network books.
 * openClassroom must run first, because it points the context's settings at the folder of
 * --folder, and every command reads the registers through the netDataDir it sets. ConsoleFeedback
 * stands in for the program's dialogs: it prints each message to standard error and refuses every
 * question. Each command returns an AdminExit code and prints its results to standard output,
 * either as CSV or as one JSON object per line.
 */
#include "tools/admin/classroom.h"

#include "network/administration.h"
#include "network/passwordcode.h"
#include "network/registers.h"
#include "shell/csvtext.h"
#include "shell/datetext.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/platform.h"
#include "tools/common/csv.h"
#include "tools/common/jsontext.h"
#include "tools/common/output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace tessera::tool {

// A Question always gets AnswerNo, so any step of the engine that asks for confirmation takes its
// refusing branch. Every other kind of message is acknowledged with AnswerOk.
int ConsoleFeedback::showMessage(const QString& text, MessageKind kind) {
    printError(text);
    return kind == MessageKind::Question ? AnswerNo : AnswerOk;
}

void ConsoleFeedback::showNotice(const QString& text, MessageKind) {
    printError(text);
}

void ConsoleFeedback::showWarning(const QString& text) {
    printError(text);
}

// Runs the core application's pending events whenever the engine asks, since a console run has no
// window loop of its own.
void ConsoleFeedback::processEvents() {
    QCoreApplication::processEvents();
}

// folder is filled in by openClassroom, so the message names the users folder only after the
// classroom is opened.
void ConsoleFeedback::connectionLost() {
    printError(QStringLiteral("the users folder %1 cannot be reached; trying once more")
                   .arg(QDir::toNativeSeparators(folder)));
}

// ctx takes references to feedback, clock and random, which Classroom declares before ctx, so they
// are already built when the context is made.
Classroom::Classroom() : ctx(feedback, clock, random, Context::delayScaleFromEnvironment()) {}

namespace {

// The position in this list is what currentLanguage stores: esp is 0, eng is 1 and por is 2. The
// first entry is the default when --language is not given.
const QStringList Languages = {QStringLiteral("esp"), QStringLiteral("eng"), QStringLiteral("por")};

// The columns of a class list after the name, with the field of the user dialog each fills.
const std::vector<std::pair<QString, QString UserDialogFields::*>> PersonalColumns = {
    {QStringLiteral("address"), &UserDialogFields::address},
    {QStringLiteral("postal"), &UserDialogFields::postalCode},
    {QStringLiteral("city"), &UserDialogFields::city},
    {QStringLiteral("country"), &UserDialogFields::country},
    {QStringLiteral("phone"), &UserDialogFields::telephone},
    {QStringLiteral("mobile"), &UserDialogFields::mobile},
    {QStringLiteral("email"), &UserDialogFields::email},
};
// The longest name runAddUsers accepts. A longer name is refused before it reaches the registers.
constexpr int NameCapacity = 32;

// The same bytes serve as bare JSON literals and, through fromLatin1, as CSV text.
QByteArray flagText(bool value) {
    return value ? "true" : "false";
}

// An invalid moment prints as an empty string instead of a date.
QString momentText(const QDateTime& moment) {
    return moment.isValid() ? dateText(moment) : QString();
}

// The user named exactly so, or else the only one whose name matches without regard to case.
std::optional<UserRecord> findUser(const std::vector<UserRecord>& users, const QString& name) {
    // An exact match wins outright, even when other names match without regard to case.
    const auto exact = std::find_if(users.begin(), users.end(),
                                    [&](const UserRecord& u) { return u.name == name; });
    if (exact != users.end()) return *exact;
    std::optional<UserRecord> found;
    for (const UserRecord& u : users)
        if (u.name.compare(name, Qt::CaseInsensitive) == 0) {
            // A second match that ignores case makes the name ambiguous: "ana" with users "Ana"
            // and "ANA" finds nobody.
            if (found) return std::nullopt;
            found = u;
        }
    return found;
}

// A network book by its name (exact) or its number.
std::optional<NetBookRecord> findBook(const std::vector<NetBookRecord>& books, const QString& key) {
    // The name is tried before the number, so a book named "12" is chosen over the book numbered
    // 12.
    const auto named = std::find_if(books.begin(), books.end(),
                                    [&](const NetBookRecord& b) { return b.name == key; });
    if (named != books.end()) return *named;
    // When the key does not read as a number, ok stays false and the number search cannot match.
    bool ok = false;
    const int number = key.toInt(&ok);
    const auto numbered = std::find_if(books.begin(), books.end(), [&](const NetBookRecord& b) {
        return ok && b.number == number;
    });
    if (numbered != books.end()) return *numbered;
    return std::nullopt;
}

// Builds the message for a refused save. Saved falls through to an empty string, and runAddUsers
// calls this only for other results.
QString refusal(SaveUserResult result, const QString& name) {
    switch (result) {
    case SaveUserResult::NameTaken:
        return QStringLiteral("the name \"%1\" is taken").arg(name);
    case SaveUserResult::NameEmpty:
        return QStringLiteral("no name");
    case SaveUserResult::PasswordRefused:
        return QStringLiteral("the password of \"%1\" cannot be kept: at most 8 letters a-z, "
                              "A-Z or digits")
            .arg(name);
    case SaveUserResult::TextRefused:
        return QStringLiteral("a text of \"%1\" has a character the register cannot hold")
            .arg(name);
    case SaveUserResult::Failed:
        return QStringLiteral("the registers could not be changed");
    case SaveUserResult::Saved:
        break;
    }
    return QString();
}

// The header of a class list: the column of each known name; a message when it is unfit.
std::optional<std::map<QString, int>> readHeader(const QStringList& fields, QString& error) {
    // The accepted columns are name, password and then the personal columns, in that order.
    QStringList known{QStringLiteral("name"), QStringLiteral("password")};
    for (const auto& column : PersonalColumns)
        known << column.first;
    std::map<QString, int> columns;
    for (int i = 0; i < fields.size(); ++i) {
        // Header names are trimmed and lowercased, so " Email" counts as the email column. The
        // error message shows the field as it was written.
        const QString name = fields[i].trimmed().toLower();
        if (!known.contains(name)) {
            error = QStringLiteral("unknown column \"%1\" (the columns are %2)")
                        .arg(fields[i], known.join(QStringLiteral(", ")));
            return std::nullopt;
        }
        // emplace fails when the name is already present, which catches a column given twice.
        if (!columns.emplace(name, i).second) {
            error = QStringLiteral("column \"%1\" given twice").arg(name);
            return std::nullopt;
        }
    }
    // Only the name column is required. Every other column, password included, may be left out.
    if (!columns.count(QStringLiteral("name"))) {
        error = QStringLiteral("the header has no \"name\" column");
        return std::nullopt;
    }
    return columns;
}

} // namespace

// Configures the context as a multi-user network installation over the given folder. The folder
// must contain admin/ plus the users register file.
bool openClassroom(Classroom& room, const AdminArguments& args) {
    Settings& s = room.ctx.settings;
    s.initialise(room.clock.now());
    // Installed under a prefix, the tool works in the user's data folder as the program does:
    // the console's statistics write their pool into the application directory.
    const QString appDir = applicationDirectory({}, QCoreApplication::applicationDirPath());
    s.install.appDir = appDir;
    s.install.singleUser = false;
    s.install.localMode = false;
    // The English texts are loaded from the application directory whatever --language says.
    // --language only picks the language stored in the settings.
    room.ctx.language.load(QDir(appDir).filePath(QStringLiteral("txt_eng.txt")), English);

    const QString language = args.options.value(QStringLiteral("language"), Languages[0]);
    if (!Languages.contains(language)) {
        printError(QStringLiteral("--language: \"%1\" is none of %2")
                       .arg(language, Languages.join(QStringLiteral(", "))));
        return false;
    }
    s.install.currentLanguage = int(Languages.indexOf(language));

    const QString folder = args.options.value(QStringLiteral("folder"));
    const QFileInfo admin(QDir(folder).filePath(QStringLiteral("admin/") + filenames::Users));
    if (!admin.isFile()) {
        printError(QStringLiteral("%1 is no users folder: it has no admin/%2")
                       .arg(QDir::toNativeSeparators(folder), filenames::Users));
        return false;
    }
    // The folder is stored as an absolute native path with a trailing separator, and the registers
    // are resolved from it.
    s.install.netDataDir =
        withTrailingSeparator(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
    room.feedback.folder = s.install.netDataDir;
    return true;
}

// Prints every user with the names of the network books their assignment record marks. With --json
// it prints one object per line, and otherwise a CSV header followed by one row per user.
int runUsers(Classroom& room, const AdminArguments& args) {
    const auto users = readUsers(room.ctx);
    const auto books = readNetBooks(room.ctx);
    if (!users || !books) {
        printError(QStringLiteral("the registers of %1 cannot be read")
                       .arg(room.ctx.settings.install.netDataDir));
        return AdminBadInput;
    }
    const bool json = args.options.contains(QStringLiteral("json"));
    if (!json)
        printOut(csvLine(
            {"number", "name", "active", "password", "registered", "deregistered", "books"}));
    for (const UserRecord& u : *users) {
        QStringList assigned;
        // A user without a readable assignment record is listed with no books. The books appear in
        // the order of the network book register.
        if (const auto record = ReadAssignment(room.ctx, u.number))
            for (const NetBookRecord& b : *books)
                if (record->isAssigned(b.number)) assigned << b.name;
        if (json) {
            QByteArray list = "[";
            for (const QString& name : assigned)
                list += (list.size() > 1 ? ", " : "") + jsonString(name);
            printOut(jsonObject({{"number", QByteArray::number(u.number)},
                                 {"name", jsonString(u.name)},
                                 {"active", flagText(!u.inactive)},
                                 {"password", flagText(u.usesPassword)},
                                 {"registered", jsonString(momentText(u.registered))},
                                 {"deregistered", jsonString(momentText(u.deregistered))},
                                 {"books", list + "]"}}) +
                     "\n");
        } else {
            // The books are joined with ';' so that they stay within the one CSV column.
            printOut(csvLine(
                {QString::number(u.number), u.name, QString::fromLatin1(flagText(!u.inactive)),
                 QString::fromLatin1(flagText(u.usesPassword)), momentText(u.registered),
                 momentText(u.deregistered), assigned.join(QLatin1Char(';'))}));
        }
    }
    return AdminOk;
}

// Reads the class list named by the first plain argument. The first row must be the header. Each
// further row becomes one new user, or is refused with its file line number. Refusals do not stop
// the run unless the registers themselves fail.
int runAddUsers(Classroom& room, const AdminArguments& args) {
    const QString path = args.plain.value(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return AdminBadInput;
    }
    std::vector<CsvRow> rows;
    QString error;
    if (!parseCsv(QString::fromUtf8(file.readAll()), rows, error)) {
        printError(QStringLiteral("%1: %2").arg(path, error));
        return AdminBadInput;
    }
    if (rows.empty()) {
        printError(QStringLiteral("%1: no header line").arg(path));
        return AdminBadInput;
    }
    const auto columns = readHeader(rows.front().fields, error);
    if (!columns) {
        printError(QStringLiteral("%1:%2: %3").arg(path).arg(rows.front().line).arg(error));
        return AdminBadInput;
    }
    // A column missing from the header reads as empty, and every value is trimmed.
    const auto field = [&](const CsvRow& row, const QString& name) {
        const auto at = columns->find(name);
        return at == columns->end() ? QString() : row.fields.value(at->second).trimmed();
    };

    int refused = 0;
    // Only the rows that were saved appear on standard output, under this header. Refusals go to
    // standard error.
    printOut(csvLine({"line", "number", "name"}));
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        const auto refuse = [&](const QString& why) {
            printError(QStringLiteral("%1:%2: %3").arg(path).arg(row->line).arg(why));
            ++refused;
        };
        // Every row must have exactly as many fields as the header: under a three-column header, a
        // row with four fields is refused.
        if (row->fields.size() != qsizetype(columns->size())) {
            refuse(QStringLiteral("%1 fields where the header has %2")
                       .arg(row->fields.size())
                       .arg(columns->size()));
            continue;
        }
        UserDialogFields fields;
        fields.name = field(*row, QStringLiteral("name"));
        if (fields.name.size() > NameCapacity) {
            refuse(QStringLiteral("the name \"%1\" is longer than %2 characters")
                       .arg(fields.name)
                       .arg(NameCapacity));
            continue;
        }
        fields.password = field(*row, QStringLiteral("password"));
        // An empty password cell means the user has no password.
        fields.usesPassword = !fields.password.isEmpty();
        // A fresh user number is taken for each row when it is read, before the save is tried.
        fields.number = NextUserNumber(room.ctx);
        fields.registered = room.clock.now();
        for (const auto& [column, member] : PersonalColumns)
            fields.*member = field(*row, column);
        // std::nullopt builds a new user record rather than editing an existing one.
        const UserRecord user = userFromDialog(room.ctx, fields, std::nullopt);
        const SaveUserResult result = saveUser(room.ctx, user, true, AssignmentRecord{});
        if (result == SaveUserResult::Saved) {
            printOut(
                csvLine({QString::number(row->line), QString::number(user.number), user.name}));
            continue;
        }
        refuse(refusal(result, fields.name));
        // A register that cannot be changed will not take the next line either.
        if (result == SaveUserResult::Failed || room.ctx.settings.run.fatalError) break;
    }
    // A single refused row makes the exit code AdminBadInput, even though the rows before it stay
    // saved.
    return refused == 0 ? AdminOk : AdminBadInput;
}

// Resolves the user named by the first plain argument and the books named by the rest. It then
// makes one setAssignments call with all the book numbers, passing assigned along. Any unknown
// user or book stops the run before anything is changed.
int runAssign(Classroom& room, const AdminArguments& args, bool assigned) {
    const auto users = readUsers(room.ctx);
    const auto books = readNetBooks(room.ctx);
    if (!users || !books) {
        printError(QStringLiteral("the registers of %1 cannot be read")
                       .arg(room.ctx.settings.install.netDataDir));
        return AdminBadInput;
    }
    const std::optional<UserRecord> user = findUser(*users, args.plain.value(0));
    if (!user) {
        printError(QStringLiteral("no user \"%1\"").arg(args.plain.value(0)));
        return AdminBadInput;
    }
    std::vector<int> numbers;
    for (const QString& key : args.plain.mid(1)) {
        const std::optional<NetBookRecord> book = findBook(*books, key);
        if (!book) {
            printError(QStringLiteral("no network book \"%1\"").arg(key));
            return AdminBadInput;
        }
        // Only an active book is offered to its users, as in the console.
        if (assigned && book->inactive) {
            printError(QStringLiteral("the network book \"%1\" is inactive").arg(book->name));
            return AdminBadInput;
        }
        numbers.push_back(book->number);
    }
    // With no book arguments, numbers is empty and is still passed on.
    if (!setAssignments(room.ctx, user->number, numbers, assigned)) {
        printError(QStringLiteral("the books of \"%1\" could not be changed").arg(user->name));
        return AdminBadInput;
    }
    return AdminOk;
}

} // namespace tessera::tool
