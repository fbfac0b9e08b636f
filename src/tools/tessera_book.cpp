/*
 * Entry point of tessera-book. main answers --help or --version itself; otherwise it takes the
 * first argument as a command name, finds it in a fixed table and hands the remaining arguments to
 * parseOptions. parseOptions turns them into the book path plus an Options map, keyed by name, of
 * positional arguments and option values. It checks them against the command's declared options,
 * flags and arguments. The command's run function then receives the book and that map, and its
 * return value becomes the exit code; a parsing failure instead prints a message and returns
 * ExitUsage.
 */
#include "tools/commands.h"

#include <QCoreApplication>
#include <QStringList>
#include <functional>

using namespace tessera::tool;

namespace {
// Printed unchanged by main; the option names it lists for each command match the option lists in
// commands(), which are what parseOptions actually accepts.
const char* const Usage = R"(Usage: tessera-book COMMAND BOOK.tsb [OPTIONS]

Reads and writes Tessera book files (.tsb).

Commands:
  info BOOK.tsb
      Prints the header as one JSON object: magic, size, the seven members
      with their lengths and blocks, the book information, cover settings,
      key, protection, multiple-choice format and number of records.
  export BOOK.tsb [--format json|csv] [--output FILE] [--pictures DIR]
      Prints the records in file order (JSON by default) with the record
      field names as keys or columns: Tema, Pregunta, Respuesta, Multiple,
      Opcion1..Opcion6, Nivel, PregTot, PregOK, ForzarRespuesta, Historico,
      HoraPregunta, VocBasico, VocExt, Novato, HoraNovato, NoPreguntar,
      Clasificacion, Comentario, YaEstudiado, MostrarImagen, ImagenTam.
      Times read dd/mm/yyyy hh:nn:ss; flags are true/false in JSON, 1/0 in CSV.
      --output writes to FILE instead; --pictures writes each record's
      picture into DIR (the picture alone, without the rest of its stored
      blocks) and adds an Imagen column with its path. A relative DIR and the Imagen paths start from the
      output's folder (the current folder for printed output). Without
      --pictures, ImagenTam still marks each record that has a picture.
  create BOOK.tsb [--from FILE.csv|FILE.json] [--force] [book options]
      Makes a new book. The CSV is UTF-8 (RFC 4180) with a header row of the
      field names above, plus an optional Imagen column holding a JPEG path
      relative to the CSV; JSON is an array of objects with the same keys, as
      export writes it. Only Tema, Pregunta and Respuesta are required; other
      fields take the values of a new record, and ImagenTam follows the
      picture; a record whose ImagenTam says it had a picture but that comes
      without one is stored without it, with a warning. Without --from the
      book has no records. An existing BOOK is replaced only with --force.
      Book options:
        --title T  --author A  --author-data T  --email E  --category C
        --version V  --summary T  --summary-file FILE  --password P
        --created "dd/mm/yyyy hh:nn:ss"  --last-practice "dd/mm/yyyy hh:nn:ss"
        --cover-design 1..20  --cover-picture true|false
        --cover-colour N  --title-background N  --title-font N
        --title-transparent true|false  --choice-format 1..5
        --key 16-HEX-DIGITS (default: drawn at random)
        --now "dd/mm/yyyy hh:nn:ss" (the moment for creation and record times)
      Member files:
        --params FILE   study parameters (default: the installed param.dat)
        --cover FILE    cover.jpg
        --image FILE    image.bmp (default: the installed image_p.bmp)
        --notepad FILE  notepad text, UTF-8
  check BOOK.tsb
      Verifies the container (member lengths against blocks and the file
      size, record file size, pictures inside the store, formats in range)
      and prints each problem in plain words.
  grade BOOK.tsb RECORD yes|no [--at "dd/mm/yyyy hh:nn:ss"]
      Records a right (yes) or wrong (no) answer to record RECORD (from 1)
      as a practice does, under the book's own study parameters: counters,
      level decision, history mark, time of the answer (--at, default now)
      and novice flag. Writes the book and prints the record's Nivel,
      PregTot, PregOK, Historico, Novato and HoraPregunta as one JSON object.
  simulate BOOK.tsb --days N --accuracy P [--per-day Q] [--seed S]
           [--start "dd/mm/yyyy hh:nn:ss"]
      Practises a copy of the book in memory with a simulated learner who
      answers right with probability P (0..1), Q answers a day (default 50,
      15 seconds apart), over N days from --start (default now), every
      topic ticked, with the program's own choice of questions. The book is
      not changed. Prints one JSON object a line per day: {"day": d,
      "levels": [records at levels 0..13], "pool": pool value, "answers": n,
      "right": n}. The same seed (default 1) gives the same run.

A book or export is written beside its destination under a hidden name
and takes its name once complete; an interrupted run leaves no such file,
and one ended by SIGKILL leaves one that the next run in that folder removes.

tessera-book --version prints the version.

Exit codes: 0 ok, 1 bad input (the message names the file, line or record
and field), 2 wrong usage.
)";

// Built by string-literal concatenation, so TESSERA_VERSION must be defined at build time as a
// string literal.
const char* const Version = "tessera-book " TESSERA_VERSION "\n";

// One row of the command table: the option and flag names it accepts, and the names its positional
// arguments are stored under in Options.
struct Command {
    const char* name;
    // Names of options that take a value, written without the leading dashes.
    QStringList options;
    QStringList arguments; // named plain arguments after the book, all required
    QStringList flags;     // options without a value
    // Receives the book path and the parsed options; its return value is the process exit code.
    std::function<int(const QString&, const Options&)> run;
};

// Built once as a function-local static; main compares the first argument with each row's name in
// order and takes the first exact match.
const std::vector<Command>& commands() {
    // info and check take no options, so lambdas adapt runInfo and runCheck to the shared
    // signature and drop the empty map.
    static const std::vector<Command> table = {
        {"info", {}, {}, {}, [](const QString& book, const Options&) { return runInfo(book); }},
        {"export", {"format", "output", "pictures"}, {}, {}, runExport},
        {"create",
         {"from",          "title",
          "author",        "author-data",
          "email",         "category",
          "version",       "summary",
          "summary-file",  "password",
          "created",       "last-practice",
          "cover-design",  "cover-picture",
          "cover-colour",  "title-background",
          "title-font",    "title-transparent",
          "choice-format", "key",
          "now",           "params",
          "cover",         "image",
          "notepad"},
         {},
         {"force"},
         runCreate},
        {"check", {}, {}, {}, [](const QString& book, const Options&) { return runCheck(book); }},
        {"grade", {"at"}, {"record", "answer"}, {}, runGrade},
        {"simulate", {"days", "accuracy", "per-day", "seed", "start"}, {}, {}, runSimulate},
    };
    return table;
}

// Appends a pointer to --help to every usage message and returns ExitUsage for main to pass on.
int usageError(const QString& message) {
    printError(message + QStringLiteral(" (tessera-book --help shows the usage)"));
    return ExitUsage;
}

// Splits "--name value" and "--name=value" pairs; false with a message otherwise.
bool parseOptions(const QStringList& args, const Command& command, QString& book, Options& options,
                  QString& error) {
    // Counts the positional arguments after the book; the n-th one is stored under
    // command.arguments[n], so grade b.tsb 3 yes gives record=3 and answer=yes.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Only a leading double dash marks an option, so a lone -x or -5 counts as a positional
        // argument.
        if (!arg.startsWith(QLatin1String("--"))) {
            // The first positional argument always becomes the book.
            if (book.isEmpty()) {
                book = arg;
            } else if (plain < command.arguments.size()) {
                options[command.arguments[plain++]] = arg;
            } else {
                // For a command without positional arguments, a second plain word is reported as a
                // second book.
                error = command.arguments.isEmpty()
                            ? QStringLiteral("more than one book: %1 and %2").arg(book, arg)
                            : QStringLiteral("one argument too many: %1").arg(arg);
                return false;
            }
            continue;
        }
        QString name = arg.mid(2);
        QString value;
        // Flags are matched on the whole text after the dashes, before any split at '='. So
        // --force=yes is split into force and yes and then refused as unknown, since force is not
        // among the value options.
        if (command.flags.contains(name)) {
            options[name] = QStringLiteral("true");
            continue;
        }
        // The split is at the first '=', so --title=a=b sets title to a=b.
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even when it starts with dashes: --title
            // --force sets title to --force.
            value = args[++i];
        } else {
            error = QStringLiteral("--%1 needs a value").arg(name);
            return false;
        }
        // The value is looked for before the name is checked, so an unknown option at the very end
        // is reported as needing a value.
        if (!command.options.contains(name)) {
            error = QStringLiteral("unknown option --%1").arg(name);
            return false;
        }
        // A repeated option keeps its last value.
        options[name] = value;
    }
    if (book.isEmpty()) {
        error = QStringLiteral("no book file given");
        return false;
    }
    // Names the first missing positional argument in capitals; grade b.tsb 3 reports ANSWER
    // missing.
    if (plain < command.arguments.size()) {
        error = QStringLiteral("%1 missing").arg(command.arguments[plain].toUpper());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Drops the program name, so args.first() is the command.
    const QStringList args = app.arguments().mid(1);
    // Help wins wherever it appears, even after a command or as an option's value: create b.tsb
    // --title --help prints the usage.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        printOut(Usage);
        return ExitOk;
    }
    // Only in the command's place: create has a --version option of its own.
    if (!args.isEmpty() && args.first() == QLatin1String("--version")) {
        printOut(Version);
        return ExitOk;
    }
    // Checked after help and version, so an empty argument list is a usage error.
    if (args.isEmpty()) return usageError(QStringLiteral("no command given"));
    for (const Command& command : commands()) {
        if (args.first() != QLatin1String(command.name)) continue;
        QString book;
        Options options;
        QString error;
        // Parsing starts after the command name, and errors are prefixed with it, giving for
        // example grade: ANSWER missing.
        if (!parseOptions(args.mid(1), command, book, options, error))
            return usageError(QStringLiteral("%1: %2").arg(args.first(), error));
        return command.run(book, options);
    }
    // Reached when no row's name equals the first argument, including an option in the command's
    // place, such as a misspelled --version.
    return usageError(QStringLiteral("unknown command \"%1\"").arg(args.first()));
}
