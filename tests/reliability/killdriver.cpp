// The interruption driver: `tessera-killdriver setup|run|check OPERATION WORK`.
//
// setup makes a fresh application directory for one operation under WORK; run repeats the
// operation for ever through the engine routines the windows call, noting in a journal what
// each step is about to leave on disk; check does what a fresh start of the program does
// after a crash and then verifies that every file reads and holds the last state reached or
// the one in flight, and that no temporary file is left. scripts/kill-test.sh kills `run`
// with SIGKILL at random moments and calls `check` after each kill.

#include "killbench.h"

#include "bookfiles/bookheader.h"
#include "bookfiles/bookreader.h"
#include "bookfiles/container.h"
#include "bookfiles/history.h"
#include "bookfiles/questionrecord.h"
#include "editing/recordediting.h"
#include "forms/barslayout.h"
#include "interface/preferences.h"
#include "library/library.h"
#include "library/libraryfiles.h"
#include "network/login.h"
#include "network/registerfile.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "shell/datetext.h"
#include "shell/filenames.h"
#include "shell/laterremoval.h"
#include "shell/paths.h"
#include "shell/replacefile.h"
#include "shell/textfile.h"
#include "study/openbook.h"
#include "study/practice.h"
#include "study/unsavedwork.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QToolBar>
#include <cstdio>
#include <functional>
#include <map>

namespace tessera::kill {

// Builds the context for one operation under WORK, with WORK/app/ as the application directory,
// events enabled and the event log on. On a fresh setup the language text has not been copied in
// yet when the Bench is built, so installContent loads it again once the file is there.
Bench::Bench(const QString& workFolder, bool singleUser) : work(withTrailingSeparator(workFolder)) {
    Settings& s = ctx.settings;
    s.initialise(clock.now());
    s.install.appDir = withTrailingSeparator(work + QStringLiteral("app"));
    s.install.singleUser = singleUser;
    s.install.currentLanguage = English;
    // The backup folder is the default one inside app/. If the preferences name a different
    // folder, recoverAsAStart cleans that one as well.
    s.practice.backupDir = defaultBackupFolder(s.install.appDir);
    s.run.eventsEnabled = 1;
    ctx.eventLog().setEnabled(true);
    ctx.language.load(ctx.appFile(QStringLiteral("txt_eng.txt")), English);
}

QString Bench::app(const QString& name) const {
    return ctx.settings.install.appDir + name;
}
QString Bench::harness(const QString& name) const {
    return work + QStringLiteral("harness/") + name;
}
QString Bench::booksFolder() const {
    return subdirectory(ctx.settings.install.appDir, QStringLiteral("books"));
}
QString Bench::book(const QString& name) const {
    return booksFolder() + name + QStringLiteral(".tsb");
}

// Replays the journal from its first line. A "state" line sets the base and clears the operation
// in flight, "begin" records the state in flight, and "done" makes that state the base. For "state
// note 0", "begin 1 note 1", "done 1 note 1", "begin 2 note 2" the view is base "note 1", pending
// "note 2" and last number 2. A missing journal gives an empty base and number 0.
JournalView readJournal(const Bench& bench) {
    JournalView view;
    const auto lines = readTextLines(bench.harness(QStringLiteral("journal")));
    for (const QString& line : lines.value_or(QStringList())) {
        const QString kind = line.section(QLatin1Char(' '), 0, 0);
        if (kind == QLatin1String("state")) {
            view.base = line.section(QLatin1Char(' '), 1);
            view.pending.reset();
            continue;
        }
        // Every begin and done line carries its round number, so the last one read sets where the
        // next run goes on.
        view.lastNumber = line.section(QLatin1Char(' '), 1, 1).toInt();
        const QString state = line.section(QLatin1Char(' '), 2);
        if (kind == QLatin1String("begin")) view.pending = state;
        if (kind == QLatin1String("done")) {
            view.base = state;
            view.pending.reset();
        }
    }
    return view;
}

void journal(const Bench& bench, const QString& line) {
    // A plain append: a kill keeps what reached the system, and the line is short.
    QFile file(bench.harness(QStringLiteral("journal")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write(line.toUtf8() + '\n');
}

// Accepts a found state when it has as many parts as the base and each part equals either the
// base's part or the pending one's. With base "Shelf 3|extra on" and pending "Shelf 4|extra off",
// the state "Shelf 4|extra on" passes and "Shelf 5|extra on" fails. With nothing pending, only the
// base itself passes.
QString judgeState(const JournalView& view, const QString& found) {
    const QStringList parts = found.split(QLatin1Char('|'));
    const QStringList base = view.base.split(QLatin1Char('|'));
    const QStringList pending = view.pending ? view.pending->split(QLatin1Char('|')) : base;
    if (parts.size() != base.size() || pending.size() != base.size())
        return QStringLiteral("state %1 has another shape than %2").arg(found, view.base);
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (parts[i] != base[i] && parts[i] != pending[i])
            return QStringLiteral("state %1, expected %2 or %3")
                .arg(found, view.base, view.pending.value_or(view.base));
    return {};
}

// Derives a picture from the MD5 digest of the question. The length, from 900 to 4995 bytes, is
// taken from the digest's first two bytes, and the bytes are the 16-byte digest repeated. Two
// questions almost surely give different pictures, so a record that points at another record's
// picture is caught.
QByteArray pictureFor(const QString& question) {
    const QByteArray seed = QCryptographicHash::hash(question.toUtf8(), QCryptographicHash::Md5);
    const int length = 900 + (quint8(seed[0]) << 4) + quint8(seed[1]) % 16;
    QByteArray bytes;
    while (bytes.size() < length)
        bytes += seed;
    return bytes.left(length);
}

namespace {

using Step = std::function<void(int number)>;

void say(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// An unreadable file reads as empty, so a missing installation file becomes an empty member rather
// than a failure.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The installation content a start needs, from the assembled application directory.
bool installContent(Bench& bench) {
    // TESSERA_APP_BUILD_DIR is the assembled application directory. QFile::copy does not
    // overwrite, so setup fails on a WORK folder that already holds these files.
    const QString from = QStringLiteral(TESSERA_APP_BUILD_DIR "/");
    for (const QString& name :
         {QStringLiteral("txt_eng.txt"), QStringLiteral("param.dat"), QStringLiteral("image_p.bmp"),
          QStringLiteral("library_eng.dat"), QStringLiteral("library_esp.dat"),
          QStringLiteral("library_por.dat")})
        if (!QFile::copy(from + name, bench.app(name))) return false;
    bench.ctx.language.load(bench.app(QStringLiteral("txt_eng.txt")), English);
    return true;
}

// A book of 120 records in six topics, each with the picture of its question.
bool makeBook(Bench& bench, const QString& name) {
    // Every record gets a picture. Record k takes topic k % 6 and question Qk. Its picture offset
    // is the size of the pictures member before its own picture is appended, so record 1's picture
    // starts at 0 and record 2's starts at the length of Q1's picture.
    const QDateTime now = bench.clock.now();
    QByteArray records;
    QByteArray pictures;
    for (int k = 1; k <= 120; ++k) {
        QuestionRecord r = newRecord(now);
        r.Tema = QStringLiteral("Topic %1").arg(k % 6);
        r.Pregunta = QStringLiteral("Q%1").arg(k);
        r.Respuesta = QStringLiteral("A%1").arg(k);
        const QByteArray picture = pictureFor(r.Pregunta);
        r.ImagenPos = qint32(pictures.size());
        r.ImagenTam = pictureBlocksBytes(picture.size());
        pictures += picture;
        records += encodeRecord(r);
    }
    // The members follow the container's order, one for each MemberNames index; the fourth is left
    // empty.
    const std::array<QByteArray, hdr::MemberCount> members = {
        records,
        pictures,
        readFile(bench.app(filenames::DefaultParameters)),
        QByteArray(),
        encodeNotepad(QStringLiteral("note 0")),
        QByteArray("cover"),
        readFile(bench.app(QStringLiteral("image_p.bmp")))};
    ContainerWrite request;
    request.destination = bench.book(name);
    request.header.title = name;
    request.header.key = {3, 1, 4, 1, 5, 9, 2, 6};
    for (int m = 0; m < hdr::MemberCount; ++m) {
        // writeContainer takes each member from a source file, so every member is first written to
        // a file in harness/, which the program never sees.
        request.sources[m] = bench.harness(QStringLiteral("member-") + MemberNames[m]);
        if (!writeFile(request.sources[m], members[std::size_t(m)])) return false;
    }
    return writeContainer(request).ok();
}

// Builds one shelf holding every given book; a book that does not go in fails the setup. The hook
// writes the preferences as part of the library save.
bool makeLibrary(Bench& bench, const QStringList& books) {
    Library library;
    int group = 0;
    library.addShelf(QStringLiteral("Shelf 0"), &group);
    for (const QString& name : books)
        if (library.enterBook(name, bench.booksFolder(), group) != LibraryChange::Done)
            return false;
    LibraryHooks hooks;
    hooks.savePreferences = [&bench] { writeUserPreferences(bench.ctx); };
    return saveLibrary(bench.ctx, library, hooks);
}

// The books of the library after reading it as a start does.
struct ReadLibrary {
    explicit ReadLibrary(Bench& bench) { tessera::readLibrary(bench.ctx, library); }
    Library library;
};

// What a book holds that the journal follows: its questions, answers and notepad.
struct BookState {
    QStringList questions;
    // The sum of PregTot over all records.
    int answers = 0;
    // The largest HoraPregunta, kept as a day count that latestRound turns back into seconds.
    double latestAnswer = 0;
    QString notepad;
    // Non-empty when the book failed a check; the other fields are then left at their defaults.
    QString problem;
};

BookState unreadable(const QString& problem) {
    BookState state;
    state.problem = problem;
    return state;
}

// Reads a book as the checker needs it. The container must open and be sound, each record must
// decode, and each record with a picture must point at bytes that begin with its question's
// picture. The first failure ends the reading and is reported.
BookState inspectBook(const QString& path) {
    BookState state;
    QString error;
    auto reader = BookReader::open(path, error);
    if (!reader) return unreadable(error);
    if (!containerIsSound(path)) return unreadable(path + QStringLiteral(": not sound"));
    for (int n = 1; n <= reader->recordCount(); ++n) {
        const auto image = reader->recordImage(n);
        if (!image) return unreadable(QStringLiteral("%1: record %2 unreadable").arg(path).arg(n));
        const QuestionRecord r = decodeRecord(*image);
        state.questions << r.Pregunta;
        state.answers += r.PregTot;
        state.latestAnswer = std::max(state.latestAnswer, r.HoraPregunta);
        if (!r.hasPicture()) continue;
        const QByteArray expected = pictureFor(r.Pregunta);
        // Only the start of the stored span is compared, so bytes after the picture do not count.
        if (!reader->picture(r.ImagenPos, r.ImagenTam).startsWith(expected))
            return unreadable(QStringLiteral("%1: record %2 (%3) shows another picture")
                                  .arg(path)
                                  .arg(n)
                                  .arg(r.Pregunta));
    }
    const auto notepad = reader->member(Notepad);
    if (!notepad) return unreadable(path + QStringLiteral(": notepad unreadable"));
    state.notepad = decodeNotepad(*notepad);
    return state;
}

// Takes twelve hex digits of the MD5 of the questions in order, one per line, so an insert, a cut
// or a changed question each alter it.
QString questionsDigest(const QStringList& questions) {
    return QString::fromLatin1(QCryptographicHash::hash(questions.join(QLatin1Char('\n')).toUtf8(),
                                                        QCryptographicHash::Md5)
                                   .toHex()
                                   .left(12));
}

// The operations. Each has its setup, its step (the work of one round and the state it
// leaves) and the state the checker reads back.
struct Operation {
    // setup builds the files and returns false on failure. run loops through rounds until the
    // process is killed. state reads the files back as a state string; when they do not read, it
    // sets problem and returns an empty string. singleUser chooses between the two branches of
    // recoverAsAStart.
    explicit Operation(const QString& operationName = QString(), bool singleUserMode = true)
        : name(operationName), singleUser(singleUserMode) {}
    QString name;
    bool singleUser = true;
    std::function<bool(Bench&)> setup;
    std::function<void(Bench&, const JournalView&)> run;
    std::function<QString(Bench&, QString& problem)> state;
};

// The rounds of an operation, numbered on from the journal; each step notes the state it
// is about to leave before it touches a file and notes it reached after.
void rounds(Bench& bench, const JournalView& view, const std::function<QString(int number)>& next,
            const std::function<bool(int number)>& step) {
    // An empty ready file is created in harness/ before the first round.
    QFile ready(bench.harness(QStringLiteral("ready")));
    ready.open(QIODevice::WriteOnly);
    ready.close();
    // Numbers go on from the journal's last one, so a run after a kill never repeats a round
    // number. The begin line is written before the step touches a file and the done line after it,
    // so a kill in between leaves that round's state pending. A failed round exits with 3;
    // otherwise the loop ends only with the process.
    for (int number = view.lastNumber + 1;; ++number) {
        const QString state = next(number);
        journal(bench, QStringLiteral("begin %1 %2").arg(number).arg(state));
        if (!step(number)) {
            say(QStringLiteral("round %1 failed").arg(number));
            std::exit(3);
        }
        journal(bench, QStringLiteral("done %1 %2").arg(number).arg(state));
    }
}

bool singleUserSetup(Bench& bench, const QStringList& books) {
    for (const QString& name : books)
        if (!makeBook(bench, name)) return false;
    return makeLibrary(bench, books);
}

// The book open on the desk until the kill; nothing closes it.
OpenBook& openKillBook(Bench& bench, Library& library) {
    // The OpenBook is allocated and never deleted, so no destructor closes or saves it before the
    // kill.
    tessera::readLibrary(bench.ctx, library);
    auto* book = new OpenBook(bench.ctx, library);
    if (book->open(BookName) != OpenResult::Opened) {
        say(QStringLiteral("the book does not open"));
        std::exit(3);
    }
    return *book;
}

QString bookState(Bench& bench, QString& problem,
                  const std::function<QString(const BookState&)>& of) {
    // When the book fails a check, the problem comes back with an empty state and the state
    // function is not called.
    const BookState state = inspectBook(bench.book(BookName));
    problem = state.problem;
    return state.problem.isEmpty() ? of(state) : QString();
}

Operation packOperation() {
    // Round n writes "note n" into the notepad and saves it. The book starts with "note 0", which
    // is the state setup journals.
    Operation op(QStringLiteral("pack"));
    op.setup = [](Bench& b) { return singleUserSetup(b, {BookName}); };
    op.run = [](Bench& b, const JournalView& view) {
        Library library;
        OpenBook& book = openKillBook(b, library);
        rounds(
            b, view, [](int n) { return QStringLiteral("note %1").arg(n); },
            [&](int n) {
                book.setNotepad(QStringLiteral("note %1").arg(n));
                return book.saveIfDue(true);
            });
    };
    op.state = [](Bench& b, QString& problem) {
        return bookState(b, problem, [](const BookState& s) { return s.notepad; });
    };
    return op;
}

// Combines the questions' digest with the total of PregTot, so a change to any question or any
// answer count is seen.
QString recordsState(const BookState& s) {
    return questionsDigest(s.questions) + QLatin1Char(':') + QString::number(s.answers);
}

Operation unpackOperation() {
    Operation op(QStringLiteral("unpack"));
    op.setup = [](Bench& b) { return singleUserSetup(b, {BookName}); };
    op.run = [](Bench& b, const JournalView& view) {
        Library library;
        tessera::readLibrary(b.ctx, library);
        OpenBook book(b.ctx, library);
        // Every round only opens and closes the book, so the state to keep is the base found when
        // the run starts, captured once.
        const QString same = view.base;
        rounds(
            b, view, [&](int) { return same; },
            [&](int) {
                const bool opened = book.open(BookName) == OpenResult::Opened;
                book.close();
                return opened && !b.ctx.settings.run.fatalError;
            });
    };
    op.state = [](Bench& b, QString& problem) { return bookState(b, problem, recordsState); };
    return op;
}

// Round n of the answers answers at this moment, so the latest answer a book holds says
// which round it comes from.
QDateTime answerMoment(int n) {
    // Each round answers a fixed number of seconds after one moment: n seconds for round n.
    return QDateTime(QDate(2030, 1, 1), QTime(8, 0)).addSecs(n);
}

QString latestRound(const BookState& s) {
    // Turns the latest answer back into a round number: the day-count difference from round 0's
    // moment, times 86400 seconds, rounded. An answer from round 37 gives 37. An answer earlier
    // than round 0's moment gives 0 through the clamp.
    const double first = toDayCount(answerMoment(0));
    return QString::number(std::max(0LL, qRound64((s.latestAnswer - first) * 86400.0)));
}

Operation answerOperation() {
    Operation op(QStringLiteral("answer"));
    op.setup = [](Bench& b) { return singleUserSetup(b, {BookName}); };
    op.run = [](Bench& b, const JournalView& view) {
        Library library;
        OpenBook& book = openKillBook(b, library);
        // Every topic is selected so that practice draws from all the records.
        for (int t = 1; t <= book.index().topicCount(); ++t)
            book.index().setSelected(t, true);
        Practice practice(b.ctx, book);
        practice.start();
        rounds(
            b, view, [&](int n) { return QString::number(n); },
            [&](int n) {
                // The clock is set before answering so that the answer is stamped with this
                // round's moment. Every third round calls answer(false).
                b.clock.set(answerMoment(n));
                if (!practice.next()) return false;
                practice.answer(n % 3 != 0);
                // The program's tick: the visit's marker follows the counters.
                book.saveIfDue();
                return !b.ctx.settings.run.fatalError;
            });
    };
    op.state = [](Bench& b, QString& problem) { return bookState(b, problem, latestRound); };
    return op;
}

Operation editOperation() {
    Operation op(QStringLiteral("edit"));
    op.setup = [](Bench& b) { return singleUserSetup(b, {BookName}); };
    op.run = [](Bench& b, const JournalView& view) {
        Library library;
        OpenBook& book = openKillBook(b, library);
        RecordEditing editing(b.ctx, book);
        RecordClipboard clipboard;
        QStringList questions;
        for (int n = 1; n <= editing.count(); ++n)
            questions << editing.peek(n)->Pregunta;
        QStringList after;
        const QString picture = b.harness(QStringLiteral("picture.jpg"));
        // Change, insert and cut in turn, so that the book keeps its size.
        const auto target = [&](int n) { return 1 + (n * 37) % int(questions.size()); };
        rounds(
            b, view,
            [&](int n) {
                // next runs before the step and leaves in after the list the step should produce.
                // An inserted record is expected to have an empty question.
                after = questions;
                const int k = target(n);
                if (n % 3 == 0) after[k - 1] = QStringLiteral("E%1").arg(n);
                if (n % 3 == 1) after.insert(k, QString());
                if (n % 3 == 2) after.removeAt(k - 1);
                return questionsDigest(after);
            },
            [&](int n) {
                const int k = target(n);
                EditResult result;
                if (n % 3 == 0) {
                    QuestionRecord edited = *editing.peek(k);
                    edited.Pregunta = QStringLiteral("E%1").arg(n);
                    // The edited record's new picture goes through a file, and save takes that
                    // file's path.
                    if (!writeFile(picture, pictureFor(edited.Pregunta))) return false;
                    result = editing.save(k, edited, picture);
                } else if (n % 3 == 1) {
                    result = editing.insert(k, InsertPlace::After);
                } else {
                    result = editing.cut(k, clipboard);
                }
                // questions takes the expected list, so the next round's target and expectation
                // start from it.
                questions = after;
                book.saveIfDue();
                return result.done();
            });
    };
    op.state = [](Bench& b, QString& problem) {
        return bookState(b, problem,
                         [](const BookState& s) { return questionsDigest(s.questions); });
    };
    return op;
}

// The library: the shelf renamed and the second book put on it or taken off in turn.
QString libraryState(const QString& shelf, bool extra) {
    // Builds a two-part state, the shelf caption and whether Extra is listed, so judgeState can
    // take each part from either side of a round.
    return shelf + QStringLiteral("|extra ") +
           (extra ? QStringLiteral("on") : QStringLiteral("off"));
}

// Every listed book sits on a visible shelf and every book on a shelf is listed.
QString libraryMismatch(const Library& library) {
    // Checks that each non-empty entry has its slot captioned with its name on some shelf, and
    // that each book on a visible shelf has an entry. The first mismatch found is returned.
    for (int n = 1; n <= shelves::EntryCount; ++n) {
        const QString name = library.entry(n).name;
        if (name.isEmpty()) continue;
        const int slot = library.findBookSlot(name);
        if (library.layout.bookSlots[slot].caption != name || library.shelfOfSlot(slot) < 0)
            return QStringLiteral("book %1 is listed but on no shelf").arg(name);
    }
    for (const int group : library.visibleShelves())
        for (const QString& name : library.booksOnShelf(group))
            if (library.firstBookEntry(name) == 0)
                return QStringLiteral("shelf %1 shows %2, which is not listed")
                    .arg(library.layout.groups[group].caption, name);
    return {};
}

Operation libraryOperation() {
    Operation op(QStringLiteral("library"));
    op.setup = [](Bench& b) { return singleUserSetup(b, {BookName, ExtraBook}); };
    op.run = [](Bench& b, const JournalView& view) {
        Library library;
        tessera::readLibrary(b.ctx, library);
        LibraryHooks hooks;
        hooks.savePreferences = [&b] { writeUserPreferences(b.ctx); };
        // The first visible shelf; value gives 0 when there is none.
        const int group = library.visibleShelves().value(0);
        rounds(
            b, view,
            [&](int n) {
                // Computed before the step: Extra absent now means this round puts it on. Setup
                // puts Extra on, so round 1 takes it off.
                return libraryState(QStringLiteral("Shelf %1").arg(n),
                                    library.firstBookEntry(ExtraBook) == 0);
            },
            [&](int n) {
                library.renameShelf(group, QStringLiteral("Shelf %1").arg(n));
                if (library.firstBookEntry(ExtraBook) == 0)
                    library.enterBook(ExtraBook, b.booksFolder(), group);
                else
                    library.removeBook(ExtraBook);
                return saveLibrary(b.ctx, library, hooks);
            });
    };
    op.state = [](Bench& b, QString& problem) {
        ReadLibrary read(b);
        const Library& library = read.library;
        problem = libraryMismatch(library);
        if (!problem.isEmpty()) return QString();
        const QList<int> shelves = library.visibleShelves();
        // A library with no visible shelf has no caption to compare, so it is reported as a
        // problem.
        if (shelves.isEmpty()) {
            problem = QStringLiteral("no shelf");
            return QString();
        }
        return libraryState(library.layout.groups[shelves.first()].caption,
                            library.firstBookEntry(ExtraBook) != 0);
    };
    return op;
}

// The main window's bars as the preferences keep them, on a window of the driver's own.
struct BarsWindow {
    BarsWindow() {
        for (const char* name : {"Principal", "Libro", "Reloj"}) {
            auto* bar = new QToolBar(QString::fromLatin1(name), &window);
            bar->setObjectName(QString::fromLatin1(name));
            bar->addAction(QString::fromLatin1(name));
            window.addToolBar(bar);
            bars << bar;
        }
    }
    QMainWindow window;
    QList<QToolBar*> bars;
};

Operation preferencesOperation() {
    Operation op(QStringLiteral("prefs"));
    op.setup = [](Bench& b) { return writeUserPreferences(b.ctx); };
    op.run = [](Bench& b, const JournalView& view) {
        BarsWindow bars;
        // The interval 1 + n % 50 runs from 1 to 50 and repeats every 50 rounds, so round 51
        // leaves the same state as round 1.
        const auto interval = [](int n) { return 1 + n % 50; };
        rounds(
            b, view, [&](int n) { return QString::number(interval(n)); },
            [&](int n) {
                // Odd rounds dock the second bar on the left and even rounds at the top, so the
                // saved layout differs from one round to the next.
                bars.window.addToolBar(n % 2 ? Qt::LeftToolBarArea : Qt::TopToolBarArea,
                                       bars.bars[1]);
                b.ctx.settings.practice.backupInterval = interval(n);
                // The order of the program's own save of the preferences.
                return saveBarsLayout(bars.window, b.app(filenames::Bars)) &&
                       writeUserPreferences(b.ctx);
            });
    };
    op.state = [](Bench& b, QString& problem) {
        BarsWindow bars;
        if (QFileInfo::exists(b.app(filenames::Bars)) &&
            !loadBarsLayout(bars.window, b.app(filenames::Bars)))
            problem = QStringLiteral("bars.dat does not restore");
        // A missing bars file is allowed, but one that exists must restore. backupInterval is set
        // to -1 before reading, so a read that does not set it shows a value no round writes.
        b.ctx.settings.practice.backupInterval = -1;
        const UserDatReading reading = readUserPreferences(b.ctx);
        if (!reading.found || !reading.ok) problem = QStringLiteral("user.dat does not read");
        return QString::number(b.ctx.settings.practice.backupInterval);
    };
    return op;
}

// The classroom: a users folder beside the application directory, with one user.
const QString UserName = QStringLiteral("Ana");

QString userFolderName() {
    return userFolderNameFor(UserName, 1);
}

// The users folder goes in WORK/share beside the application directory. User 1 is written to the
// users register and gets a folder of his own.
bool classroomSetup(Bench& b) {
    Settings& s = b.ctx.settings;
    if (!QDir().mkpath(b.work + QStringLiteral("share")) ||
        !createUsersFolder(b.ctx, b.work + QStringLiteral("share")))
        return false;
    s.install.netDataDir = withTrailingSeparator(b.work + QStringLiteral("share/t_users"));
    UserRecord user;
    user.name = UserName;
    user.number = 1;
    user.registered = b.clock.now();
    return WriteUser(b.ctx, 1, user) && QDir().mkpath(userFolderPath(b.ctx, userFolderName()));
}

void enterClassroom(Bench& b) {
    // Every process builds a new Bench, so setup, run and check each point the settings at the
    // users folder and the user's folder again.
    Settings& s = b.ctx.settings;
    s.install.netDataDir = withTrailingSeparator(b.work + QStringLiteral("share/t_users"));
    s.install.userFolder = userFolderName();
}

// The user's preferences as his folder keeps them, read as a login would read them.
QString folderPreferences(Bench& b, QString& problem) {
    // A second Bench whose application directory is the user's folder, so readUserPreferences
    // reads the copy kept in that folder rather than the one in app/.
    Bench reader(b.work, false);
    reader.ctx.settings.install.appDir =
        withTrailingSeparator(userFolderPath(b.ctx, userFolderName()));
    reader.ctx.settings.practice.backupInterval = -1;
    const UserDatReading reading = readUserPreferences(reader.ctx);
    if (!reading.found || !reading.ok)
        problem = QStringLiteral("the user's user.dat does not read");
    return QString::number(reader.ctx.settings.practice.backupInterval);
}

Operation loginOperation() {
    Operation op(QStringLiteral("login"), false);
    op.setup = [](Bench& b) {
        if (!classroomSetup(b)) return false;
        enterClassroom(b);
        LoginSession session(b.ctx);
        // Creates an empty library and returns the user's files once, so his folder holds them
        // before the first round.
        return makeLibrary(b, {}) && session.returnUserFiles(userFolderName());
    };
    op.run = [](Bench& b, const JournalView& view) {
        enterClassroom(b);
        LoginSession session(b.ctx);
        const auto interval = [](int n) { return 1 + n % 50; };
        rounds(
            b, view, [&](int n) { return QString::number(interval(n)); },
            [&](int n) {
                // Each round brings the files in, reads and changes the preferences, writes them
                // and returns the files. The checker reads only the folder's copy.
                if (!session.bringUserFiles(userFolderName())) return false;
                readUserPreferences(b.ctx);
                b.ctx.settings.practice.backupInterval = interval(n);
                return writeUserPreferences(b.ctx) && session.returnUserFiles(userFolderName());
            });
    };
    op.state = [](Bench& b, QString& problem) { return folderPreferences(b, problem); };
    return op;
}

Operation registersOperation() {
    Operation op(QStringLiteral("registers"), false);
    op.setup = [](Bench& b) { return classroomSetup(b); };
    op.run = [](Bench& b, const JournalView& view) {
        enterClassroom(b);
        rounds(
            b, view, [](int n) { return QStringLiteral("city %1").arg(n); },
            [&](int n) {
                // A read-modify-write of user 1 through the users register. Only the city changes,
                // and the city is the state.
                auto user = ReadUserByNumber(b.ctx, 1);
                if (!user) return false;
                user->city = QStringLiteral("city %1").arg(n);
                return WriteUser(b.ctx, 1, *user);
            });
    };
    op.state = [](Bench& b, QString& problem) {
        enterClassroom(b);
        const auto user = ReadUserByNumber(b.ctx, 1);
        if (!user) problem = QStringLiteral("users.dat does not give user 1");
        return user ? user->city : QString();
    };
    return op;
}

// tessera-book writing the book in its place: grade, and now and then create anew.
QString bookTool() {
    return QStringLiteral(TESSERA_APP_BUILD_DIR "/tessera-book");
}

// Runs tessera-book and waits with no time limit. Its errors go to the driver's stderr and its
// standard output is dropped. Success needs a normal exit with code 0.
bool runTool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(bookTool(), arguments);
    return tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

Operation toolOperation() {
    Operation op(QStringLiteral("book"));
    op.setup = [](Bench& b) {
        // The records are exported once at setup, before any grading, for the rebuilds in later
        // rounds.
        return makeBook(b, BookName) &&
               runTool({QStringLiteral("export"), b.book(BookName), QStringLiteral("--output"),
                        b.harness(QStringLiteral("records.json"))});
    };
    op.run = [](Bench& b, const JournalView& view) {
        const QString json = b.harness(QStringLiteral("records.json"));
        rounds(
            b, view, [&](int n) { return QString::number(n % 10 == 0 ? 0 : n); },
            [&](int n) {
                // Every tenth round rebuilds the book from that export, which holds no round's
                // answer, so its state is 0. The other rounds grade record 1 + n % 100 at round
                // n's moment, which leaves state n.
                if (n % 10 == 0)
                    return runTool({QStringLiteral("create"), b.book(BookName),
                                    QStringLiteral("--from"), json, QStringLiteral("--force"),
                                    QStringLiteral("--title"), BookName});
                return runTool({QStringLiteral("grade"), b.book(BookName),
                                QString::number(1 + n % 100), QStringLiteral("yes"),
                                QStringLiteral("--at"), dateText(answerMoment(n))});
            });
    };
    op.state = [](Bench& b, QString& problem) { return bookState(b, problem, latestRound); };
    return op;
}

const std::map<QString, Operation>& operations() {
    // Built once on first use and keyed by name, the name the command line's operation argument
    // selects.
    static const std::map<QString, Operation> all = [] {
        std::map<QString, Operation> map;
        for (const Operation& op : {packOperation(), unpackOperation(), answerOperation(),
                                    editOperation(), libraryOperation(), preferencesOperation(),
                                    loginOperation(), registersOperation(), toolOperation()})
            map[op.name] = op;
        return map;
    }();
    return all;
}

// What the program's start does with what a stopped run left: the files put aside, the
// visit's left work packed into its book, the library read, the twins of its books removed.
QStringList recoverAsAStart(Bench& b, const Operation& op) {
    QStringList problems;
    Settings& s = b.ctx.settings;
    // Files left aside and twins are cleared in app/ and in the default backup folder before
    // anything reads those folders.
    removeLeftAside(s.install.appDir);
    removeLeftAside(defaultBackupFolder(s.install.appDir));
    removeLeftTwins(s.install.appDir);
    removeLeftTwins(defaultBackupFolder(s.install.appDir));
    if (op.singleUser) {
        // The preferences are read first because they may name another backup folder, which is
        // cleaned further down.
        readUserPreferences(b.ctx);
        const LeftWorkResult left = recoverLeftWork(b.ctx);
        // Left work that could only be kept aside counts as a problem.
        if (left.outcome == LeftWork::KeptAside)
            problems << QStringLiteral("left work not packed, kept in ") + left.keptFolder;
        ReadLibrary read(b);
        // Stale twins are judged against the library as it was read.
        removeStaleTwins(b.ctx, read.library);
        if (!s.practice.backupDir.isEmpty()) {
            removeLeftAside(s.practice.backupDir);
            removeLeftTwins(s.practice.backupDir);
        }
    } else {
        recoverLeftWork(b.ctx);
        enterClassroom(b);
        // The next change of a register meets the lock a killed writer left.
        const bool changed =
            registerfile::change(b.ctx, registerPath(b.ctx, filenames::Users),
                                 [](const QByteArray&) { return std::optional<QByteArray>(); });
        // registerfile::change is given a function that returns no new content, and the change
        // must still get past whatever lock a killed writer left.
        if (!changed) problems << QStringLiteral("users.dat cannot be changed after the kill");
        if (op.name == QLatin1String("login")) {
            LoginSession session(b.ctx);
            if (!session.bringUserFiles(userFolderName()))
                problems << QStringLiteral("the user's files do not come in at login");
        }
    }
    // The tool's next run that writes into the folder clears what a killed one left there.
    if (op.name == QLatin1String("book")) {
        // A throwaway create beside the book, removed afterwards, gives the tool a run that clears
        // what a killed run left there.
        const QString probe = b.book(QStringLiteral("probe"));
        if (!runTool({QStringLiteral("create"), probe, QStringLiteral("--force")}))
            problems << QStringLiteral("tessera-book cannot write beside the book");
        QFile::remove(probe);
    }
    // Removals put off for later are waited for here, so the scan for leftovers sees their result.
    waitForLaterRemovals();
    return problems;
}

// Files no start or later run removes: twins, files put aside, locks, the temporary names
// of a write that never finished.
QStringList leftTemporaries(const Bench& b) {
    // Matches these endings on the file name alone, including a six-character suffix after .dat.
    // The scan covers hidden files in app/ and share/.
    static const QRegularExpression temporary(
        QStringLiteral(R"((\.~tw|\.~old|\.~mv|\.lock|\.part|\.dat\.[A-Za-z0-9]{6})$)"));
    QStringList left;
    for (const QString& root : {b.work + QStringLiteral("app"), b.work + QStringLiteral("share")}) {
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (temporary.match(QFileInfo(path).fileName()).hasMatch())
                left << QDir(b.work).relativeFilePath(path);
        }
    }
    return left;
}

QStringList checkFilesRead(Bench& b, const Operation& op) {
    QStringList problems;
    // These files are checked only for the single-user operations.
    if (!op.singleUser) return problems;
    const QString backup = filePath(defaultBackupFolder(b.ctx.settings.install.appDir),
                                    BookName + QStringLiteral(".bak"));
    if (QFileInfo::exists(backup) && !containerIsSound(backup))
        problems << QStringLiteral("the backup is not sound");
    if (QFileInfo::exists(b.app(filenames::Library)) && !readLayoutFile(b.app(filenames::Library)))
        problems << QStringLiteral("library.dat does not read");
    // The visit marker must be gone once recovery has run.
    if (visitMarkerExists(b.ctx)) problems << QStringLiteral("the visit marker is still there");
    return problems;
}

int check(Bench& b, const Operation& op) {
    // The journal is read before recovery touches anything. A problem reported by state skips
    // judging, because the found state is then empty.
    const JournalView view = readJournal(b);
    QStringList problems = recoverAsAStart(b, op);
    problems += checkFilesRead(b, op);
    QString problem;
    const QString found = op.state(b, problem);
    waitForLaterRemovals();
    if (!problem.isEmpty())
        problems << problem;
    else if (const QString wrong = judgeState(view, found); !wrong.isEmpty())
        problems << wrong;
    for (const QString& left : leftTemporaries(b))
        problems << QStringLiteral("left behind: ") + left;
    if (b.ctx.settings.run.fatalError) problems << QStringLiteral("the start stopped on an error");
    for (const QString& p : problems)
        say(op.name + QStringLiteral(": ") + p);
    if (!problems.isEmpty()) {
        for (const QString& m : b.feedback.messages)
            say(QStringLiteral("  message: ") + m);
        return 1;
    }
    // Only a clean check journals the found state, so the next run's base is what the files
    // actually held.
    journal(b, QStringLiteral("state ") + found);
    return 0;
}

// Makes the folders, copies the installation content and runs the operation's setup; any failure
// exits with 2. The state then read becomes the first "state" line, the base the first run starts
// from.
int setup(Bench& b, const Operation& op) {
    if (!QDir().mkpath(b.app()) || !QDir().mkpath(b.harness(QString())) ||
        !QDir().mkpath(b.booksFolder()) || !QDir().mkpath(b.ctx.settings.practice.backupDir) ||
        !installContent(b) || !op.setup(b)) {
        say(op.name + QStringLiteral(": setup failed"));
        return 2;
    }
    QString problem;
    const QString state = op.state(b, problem);
    if (!problem.isEmpty()) {
        say(op.name + QStringLiteral(": setup left ") + problem);
        return 2;
    }
    journal(b, QStringLiteral("state ") + state);
    return 0;
}

int usage() {
    QStringList names;
    for (const auto& [name, op] : operations())
        names << name;
    say(QStringLiteral("usage: tessera-killdriver setup|run|check OPERATION WORK\noperations: ") +
        names.join(QLatin1Char(' ')));
    return 2;
}

} // namespace
} // namespace tessera::kill

int main(int argc, char** argv) {
    using namespace tessera::kill;
    // Uses the offscreen platform unless one is given. QApplication is needed for the window and
    // bars of the preferences operation.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The arguments are the mode, the operation and WORK.
    if (args.size() != 4 || !operations().count(args[2])) return usage();
    const Operation& op = operations().at(args[2]);
    Bench bench(args[3], op.singleUser);
    if (args[1] == QLatin1String("setup")) return setup(bench, op);
    if (args[1] == QLatin1String("check")) return check(bench, op);
    if (args[1] != QLatin1String("run")) return usage();
    // run returns only through exit or a kill, since rounds loops without end.
    op.run(bench, readJournal(bench));
    return 0;
}
