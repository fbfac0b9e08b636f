/*
 * Command-line entry point that checks the arguments, picks a command from a fixed table and runs
 * it against a classroom opened from the shared folder. main answers --help, -h and --version
 * before any parsing. parse then walks the arguments once: the first plain word becomes a Command,
 * and options and later plain words go into AdminArguments. A Command row holds how many plain
 * arguments it accepts, which options take a value, which are bare flags, and the function to
 * call. The Classroom is opened only after parsing succeeds, and the command's return value
 * becomes the exit code.
 */
#include "tools/admin/classroom.h"
#include "tools/common/output.h"

#include <QCoreApplication>
#include <functional>

using namespace tessera::tool;

namespace {
// Printed as it stands for --help or -h; the rules it describes are carried out by parse and the
// run functions, so a change to either has to be mirrored here.
const char* const Usage = R"(Usage: tessera-admin --folder DIR COMMAND [ARGUMENTS] [OPTIONS]

Manages the users and the network books of a classroom through its shared
users folder, under the same rules as the administration console: every
change is made under the register's lock, and a folder out of reach is
tried again before the command gives up.

  --folder DIR   the shared users folder (the t_users folder); required

Commands:
  users [--json]
      Lists the users in register order as CSV with a header line: number,
      name, active, password (whether the login asks for one), registered,
      deregistered (dd/mm/yyyy hh:nn:ss, empty when never) and books (the
      names of the assigned network books, separated by ";"). With --json,
      one JSON object a line with the same keys.
  add-users FILE.csv [--language esp|eng|por]
      Creates a user for every line of a class list: UTF-8 CSV whose header
      line names the columns, "name" required, "password", "address",
      "postal", "city", "country", "phone", "mobile" and "email" optional.
      Each user is registered now, active, asks for his password when one is
      given, and starts with the library of the language (default esp) and
      no books. A line whose name is empty, longer than 32 characters or
      taken (whatever the case), whose password the login cannot keep (at
      most 8 letters a-z, A-Z or digits), or whose number of fields differs
      from the header's is reported on standard error with its line number
      and skipped; the other lines are kept. Prints line,number,name of
      every user created.
  assign USER BOOK...
  unassign USER BOOK...
      Gives the user the network books, or takes them from him. USER is a
      user name; BOOK a network book's name or number. Only active books are
      assigned. An unknown user or book changes nothing.
  statistics [--from DATE --to DATE | --all-dates] [--users NAME,...]
             [--books BOOK,...] [--results N] [--json]
      Rates the question records of the chosen network books (all when left
      out) by how difficult the chosen users (all but the Admin when left
      out) found them, from the answers in their activity files, and prints
      the N most difficult (10 to 1000, default 100), highest first, as CSV:
      book, record, question, difficulty, answers, right and its share, and
      the count and share of each of the six options. DATE is dd/mm/yyyy;
      only answers from --from to --to count (default: the configured
      statistics period up to today), or every answer with --all-dates.
      With --json, one object a line: book, record, question, difficulty,
      answers, right and options (the six counts).
  history USER [--date DATE] [--count N] [--json]
      Prints the user's activity up to DATE (default today), at most N rows
      (default 100), oldest first, as CSV: action, time, book, record, right,
      level, history and option; with --json one object a line with those
      keys. A user with no activity up to that day gets a note on standard
      error and the header alone.

tessera-admin --version prints the version.

Exit codes: 0 ok, 1 bad input or a line refused (the message says which),
2 wrong usage.
)";

// Built by string-literal concatenation, so TESSERA_VERSION has to expand to a string literal.
const char* const Version = "tessera-admin " TESSERA_VERSION "\n";

// One row of the command table: the name matched against the first plain argument, the bounds
// parse checks on the count of later plain arguments, the option names that take a value, the flag
// names that take none, and the function main calls.
struct Command {
    const char* name;
    int minPlain; // plain arguments after the command
    int maxPlain; // -1: any number
    // Names without dashes that take a value; --folder is accepted for every command without being
    // listed.
    QStringList options;
    // Names stored as "true" without consuming the next argument.
    QStringList flags;
    // Receives the opened classroom and the parsed arguments; its return value is the process exit
    // code.
    std::function<int(Classroom&, const AdminArguments&)> run;
};

// A function-local static, so the table is built once on first use; parse keeps a pointer into it,
// which stays valid because the vector is not changed afterwards.
const std::vector<Command>& commands() {
    // assign and unassign share runAssign, told apart by its boolean; both need a user and at
    // least one book, hence minPlain 2 and maxPlain -1.
    static const std::vector<Command> table = {
        {"users", 0, 0, {}, {"json"}, runUsers},
        {"add-users", 1, 1, {"language"}, {}, runAddUsers},
        {"assign",
         2,
         -1,
         {},
         {},
         [](Classroom& room, const AdminArguments& args) { return runAssign(room, args, true); }},
        {"unassign",
         2,
         -1,
         {},
         {},
         [](Classroom& room, const AdminArguments& args) { return runAssign(room, args, false); }},
        {"statistics",
         0,
         0,
         {"from", "to", "users", "books", "results"},
         {"all-dates", "json"},
         runStatistics},
        {"history", 1, 1, {"date", "count"}, {"json"}, runHistory},
    };
    return table;
}

// Used for parse failures only: it adds a hint about --help and returns the usage exit code.
int usageError(const QString& message) {
    printError(message + QStringLiteral(" (tessera-admin --help shows the usage)"));
    return AdminUsage;
}

// The command's name, its options ("--name value" or "--name=value", --folder anywhere)
// and its plain arguments; a message when they do not fit the command.
bool parse(const QStringList& args, const Command*& command, AdminArguments& out, QString& error) {
    // One left-to-right pass. Before the command is known, an option is accepted only if it is
    // --folder, so "--json users" fails as an unknown option while "users --json" works.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            if (command) {
                out.plain << arg;
                continue;
            }
            for (const Command& c : commands())
                if (arg == QLatin1String(c.name)) command = &c;
            if (!command) {
                error = QStringLiteral("unknown command \"%1\"").arg(arg);
                return false;
            }
            continue;
        }
        QString name = arg.mid(2);
        // Flags are tested before any '=' is split off, so "--json=x" is not a flag; it is then
        // split into json and x and fails as an unknown option for a command that lists json only
        // as a flag.
        if (command && command->flags.contains(name)) {
            out.options[name] = QStringLiteral("true");
            continue;
        }
        QString value;
        // --name=value splits at the first '=': --count=5 gives the name count and the value 5.
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
        }
        if (name != QLatin1String("folder") && !(command && command->options.contains(name))) {
            error = QStringLiteral("unknown option --%1").arg(name);
            return false;
        }
        // Without '=', the next argument is taken as the value even if it starts with --, so
        // "--count --json" stores "--json" as the count.
        if (equals < 0) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("--%1 needs a value").arg(name);
                return false;
            }
            value = args[++i];
        }
        // A repeated option overwrites the earlier value, so the last one wins.
        out.options[name] = value;
    }
    if (!command) {
        error = QStringLiteral("no command given");
        return false;
    }
    // Checked after the loop, so --folder may come before or after the command; an empty value
    // such as --folder= counts as missing.
    if (out.options.value(QStringLiteral("folder")).isEmpty()) {
        error = QStringLiteral("%1: --folder DIR is required").arg(command->name);
        return false;
    }
    const qsizetype plain = out.plain.size();
    // maxPlain -1 lifts the upper bound. For example, assign given only a user reports "1
    // arguments where it takes 2 or more".
    if (plain < command->minPlain || (command->maxPlain >= 0 && plain > command->maxPlain)) {
        error = QStringLiteral("%1: %2 arguments where it takes %3")
                    .arg(command->name)
                    .arg(plain)
                    .arg(command->maxPlain < 0 ? QStringLiteral("%1 or more").arg(command->minPlain)
                                               : QString::number(command->maxPlain));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // --help and --version are honoured anywhere in the list, even next to an unknown command,
    // because they are tested before parse runs.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        printOut(Usage);
        return AdminOk;
    }
    if (args.contains(QStringLiteral("--version"))) {
        printOut(Version);
        return AdminOk;
    }
    const Command* command = nullptr;
    AdminArguments arguments;
    QString error;
    if (!parse(args, command, arguments, error)) return usageError(error);
    // The shared folder is touched only once the arguments are valid; a failed open ends with the
    // bad-input code.
    Classroom room;
    if (!openClassroom(room, arguments)) return AdminBadInput;
    return command->run(room, arguments);
}
