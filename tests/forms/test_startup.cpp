/*
 * Tests the start and end of the Tessera application against a temporary installation. Each test
 * builds the installation, launches the program, and answers or closes its windows through
 * handlers registered before they appear. It then checks the event log for an expected order of
 * entries, compares directory snapshots to show that files were left untouched, and reads the
 * state the program reached. The kill test starts this same binary as a child process with
 * TESSERA_TEST_VISIT set. In that mode main runs visitUntilKilled instead of the suite, and the
 * parent kills it once it prints "ready".
 */
#include "bookfiles/container.h"
#include "bookfiles/history.h"
#include "forms/network/tplogin.h"
#include "forms/pages/bookpage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/topicspage.h"
#include "forms/shelfbar.h"
#include "forms/tesseraapp.h"
#include "forms/tpayuda.h"
#include "forms/tpconfiguracion.h"
#include "forms/tpconsejos.h"
#include "forms/tpmensaje.h"
#include "forms/tpprincipal.h"
#include "forms/tptipscreen.h"
#include "library/books.h"
#include "library/libraryfiles.h"
#include "network/usersfolder.h"
#include "shell/errors.h"
#include "shell/platform.h"
#include "shell/textfile.h"
#include "study/bookfixture.h"
#include "study/practice.h"
#include "support/pagewidgets.h"
#include "support/program.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// What a run leaves in the application directory and the end of a session deletes.
const QStringList WorkingFiles = {"cover.jpg",    "database2.db", "database2.mb", "database.db",
                                  "database.mb",  "historic2.db", "historic.db",  "image.bmp",
                                  "imagen.jpg",   "notepad.dat",  "paramdb.dat",  "news_esp.txt",
                                  "news_eng.txt", "news_por.txt"};
} // namespace

namespace {
// A library of one shelf holding "Sano" and "Roto", both whole, of 30 records each.
void shelveTwoBooks(TempApp& files) {
    // Both books come from the same recipe, so their bytes stay alike until a test damages one of
    // them on purpose.
    BookRecipe recipe;
    recipe.records = topicsRecords(2, 30);
    Library library;
    library.addShelf(QStringLiteral("Estudio"));
    // The folder is stored in the library with native separators, while the book files themselves
    // are written through files.path with forward slashes.
    const QString folder =
        subdirectory(QDir::toNativeSeparators(files.dir.path()), QStringLiteral("books"));
    // The order here, "Sano" then "Roto", is the shelf order that
    // aDamagedShelfBookDoesNotStopTheStart later reads back through shownBooks.
    for (const QString& name : {QStringLiteral("Sano"), QStringLiteral("Roto")}) {
        QVERIFY(writeBook(files, files.path(QStringLiteral("books/") + name + ".tsb"), recipe));
        // A failed check inside this void helper returns from the helper only; the calling test
        // runs on, but QtTest has already marked it failed.
        QCOMPARE(library.enterBook(name, folder, 0), LibraryChange::Done);
    }
    // Both the layout and the book list are written, so the program finds a shelved library when
    // it starts.
    QVERIFY(writeLayoutFile(files.path(QStringLiteral("library.dat")), library.layout));
    QVERIFY(writeTextLines(files.path(QStringLiteral("books.dat")), bookListLines(library)));
}

// The red sign of a damaged book in the lower right of its cover icon.
bool showsWarningSign(const QToolButton& tile) {
    // The icon is rendered at the button's own icon size, so the sampled spot scales with the tile
    // rather than with the source image.
    const QImage icon = tile.icon().pixmap(tile.iconSize()).toImage();
    // The spot lies at 88% of the width and 70% of the height. With integer division a 64×64 icon
    // gives pixel (56, 44).
    const QColor c = icon.pixelColor(icon.width() * 88 / 100, icon.height() * 70 / 100);
    // A strongly red pixel with little green or blue counts as the sign; other colours fail.
    return c.red() > 150 && c.green() < 80 && c.blue() < 80;
}

// Registers the click before the call that brings the message up. The button is found by its
// object name, for example "Btn_Si" or "Btn_No".
void clickOnMessage(const char* button) {
    whenShown<TPMensaje>(
        [button](TPMensaje* box) { box->findChild<QPushButton*>(QLatin1String(button))->click(); });
}

// The kill test: a program in a process of its own (this test program, started with
// TESSERA_TEST_VISIT) opens the sample book, gives answers on its practice page, says
// "ready" and waits to be killed.
const QString KillBook = QStringLiteral("Tabla periódica");
// The number of answers the child gives; the day record packed into the book after the restart
// must count exactly this many.
constexpr int KillAnswers = 3;

// Each step that can fail returns its own exit code (2 to 5), so a child that never says "ready"
// shows where it stopped. On success it stays in the event loop until it is killed.
int visitUntilKilled(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Without this, closing the last window would end exec(), and the process could exit before
    // the parent kills it.
    QApplication::setQuitOnLastWindowClosed(false);
    TipCloser tips;
    // The application folder and instance key come from the parent's environment, so the child
    // works on the parent's installation.
    TesseraApp app(qEnvironmentVariable("TESSERA_APPDIR"), InstanceGuard::keyFromEnvironment(),
                   0.0);
    if (!app.startUp()) return 2;
    TPPrincipal& main = app.principal();
    main.activateWindow();
    // The key and mouse clicks that follow need the main window to be active.
    if (!QTest::qWaitForWindowActive(&main)) return 3;
    const int slot = app.library().findBookSlot(KillBook);
    if (slot < 0) return 4;
    // Clicking the book's tile opens it; the slot was found by name just above.
    QTest::mouseClick(main.Libreria_Vista->tile(slot), Qt::LeftButton);
    QTest::keyClick(&main, Qt::Key_PageDown);
    QTabBar* right = main.Pagina_Derecha->tabBar();
    // The tab index is TopicsPage::Number minus one, so the right-hand tab bar is clicked at the
    // topics tab.
    QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(TopicsPage::Number - 1).center());
    TopicsPage& topics = pageOf<TopicsPage>(*main.Pagina_Izquierda);
    // Ticking the first topic gives the practice something to ask.
    topicTick(topics, 0)->click();
    QTest::mouseClick(&child<QPushButton>(topics, "Btn_Practicar"), Qt::LeftButton);
    PracticePage& page = pageOf<PracticePage>(*main.Pagina_Izquierda);
    // Each round checks that a question is shown, submits the answer with Return, and confirms it
    // with "Btn_Si".
    for (int i = 0; i < KillAnswers; ++i) {
        if (!app.practice().questionShown()) return 5;
        QTest::keyClick(&child<QPlainTextEdit>(page, "Respuesta"), Qt::Key_Return);
        QTest::mouseClick(&child<QPushButton>(page, "Btn_Si"), Qt::LeftButton);
    }
    // stdout to a pipe is block-buffered, so without the flush the parent would not see "ready"
    // before it gives up or kills.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

// A member of a packed container, read from its layout.
QByteArray memberOf(const QByteArray& container, int m) {
    // The header sits in the first hdr::BlockSize bytes; member m starts at memberOffset and runs
    // for that member's stored length.
    const BookHeader header = decodeHeader(container.left(hdr::BlockSize));
    return container.mid(memberOffset(header.members, m), header.members[m].length);
}

// Maps each plain file in the top folder (no subfolders) to its bytes, skipping the excepted
// names. Two equal snapshots show no file was added, removed or changed. log.txt is usually
// excepted, since every run writes to it.
QMap<QString, QByteArray> snapshot(const TempApp& files, const QStringList& except) {
    QMap<QString, QByteArray> result;
    for (const QString& name : QDir(files.dir.path()).entryList(QDir::Files))
        if (!except.contains(name)) result[name] = files.read(name);
    return result;
}
} // namespace

// Each private slot is one test case run by QTest::qExec; a slot ending in _data supplies the rows
// of the slot of the same name.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void singleUserStartAndShutdown();
    void secondInstanceLeavesAtOnce();
    void answeringNoChangesNothing();
    void missingNetDatShowsTheWizardAndClosingItEnds();
    void timerShowsNewsAtTickTwentyOnly();
    void languageFileErrors();
    void unwritableLogDoesNotStopTheProgram();
    void multiUserStartResetsTheLibraryAndAsksForALogin();
    void fatalErrorEndsTheStartWhateverWindowIsOpen_data();
    void fatalErrorEndsTheStartWhateverWindowIsOpen();
    void splashWindowLogsItsActivationAndClose();
    void aDamagedShelfBookDoesNotStopTheStart();
    void damagedStartFilesStopTheStartNamingThem_data();
    void damagedStartFilesStopTheStartNamingThem();
    void answersSurviveAKill();
};

void TestStartup::singleUserStartAndShutdown() {
    Installation inst;
    // Files a stopped run had left to free, and the twins of the writes it never finished,
    // go at the start; the backup beside them stays.
    const QStringList leftAside{QStringLiteral("database.mb.~old"),
                                QStringLiteral("backup/Libro.bak.~old"),
                                QStringLiteral("user.dat.~tw"), QStringLiteral("visit.dat.~tw"),
                                QStringLiteral("backup/Libro.bak.~tw")};
    // Every leftover is written before the launch, so the start itself must be what removes them.
    for (const QString& name : leftAside)
        inst.files.write(name, "left");
    inst.files.write(QStringLiteral("backup/Libro.bak"), "backup");
    // launch sets inst.started to whether the start completed; later checks depend on it.
    auto& app = inst.launch();
    QVERIFY(inst.started);
    for (const QString& name : leftAside)
        QVERIFY2(!QFile::exists(inst.files.path(name)), qPrintable(name));
    QCOMPARE(inst.files.read(QStringLiteral("backup/Libro.bak")), QByteArray("backup"));
    QString missing;
    // The entries must appear in this order, though other lines may come between them. On failure,
    // missing names the first entry not found.
    QVERIFY2(inOrder(inst.log(),
                     {"MIN app_start",
                      "MIN conf_ok",
                      "MIN ini_var",
                      "MIN rd ndat",
                      "MIN rd ndat ok: (1?[0-9])",
                      "MIN rd lngf",
                      "MIN app_act",
                      "MIN app_act mono",
                      "MIN app_act rd lib",
                      "MIN main sh",
                      "ACT MAIN",
                      "ACT AssignFiles",
                      "ACT enabled=off",
                      "ACT enabled ok",
                      "ACT see act",
                      "ACT MAIN OK",
                      "MIN conf net",
                      "MIN cnet end",
                      "MIN sing_user [0-9]",
                      "MIN sht",
                      "MIN sc hf",
                      "MIN rd hf",
                      "MIN timer on",
                      "MIN rf per=0"},
                     &missing),
             qPrintable(missing));
    // net.dat is present in this installation, so the first-run path is not taken; the
    // missing-net.dat test shows the opposite.
    QVERIFY(!inst.log().contains(QStringLiteral("MIN first_exe")));

    TPPrincipal& main = app->principal();
    QVERIFY(main.isVisible());
    QVERIFY(app->timers().isActive());
    // The dispatcher ticks every 500 ms. timerShowsNewsAtTickTwentyOnly counts those ticks by
    // hand.
    QCOMPARE(app->timers().interval(), 500);
    QCOMPARE(main.windowTitle(), QStringLiteral("Tessera 5 (modo básico)"));
    QCOMPARE(child<QLabel>(main, "Panel_Version").text(), QStringLiteral("Tessera 5.1"));
    QVERIFY(!main.commands().barItem(Command::Logout)->isVisible());
    QVERIFY(main.commands().menuItem(Command::Exit)->isVisible());
    QVERIFY(!main.commands().menu(CommandMenu::User)->menuAction()->isVisible());
    QCOMPARE(app->ctx().settings.run.eventsEnabled, quint8(1));
    QCOMPARE(app->ctx().settings.admin.adminRefreshPeriod, 0);
    // The help file in use is a copy of the Spanish help file, matching the Spanish language
    // chosen in this installation.
    QCOMPARE(inst.files.read(QStringLiteral("help.hlp")),
             inst.files.read(QStringLiteral("HELP_ESP_001.HLP")));
    // The splash window is gone once the start has finished.
    QVERIFY(app->presentacion() == nullptr);
    main.commands().menuItem(Command::HelpContents)->trigger();
    QVERIFY(app->ayuda().isVisible());
    QCOMPARE(app->ayuda().windowTitle(), QStringLiteral("Ayuda de Tessera"));

    // These files are written just before leaving, so the later absence checks show that shutdown
    // deletes them.
    for (const QString& name : WorkingFiles)
        inst.files.write(name, "work");
    // The exit question gets "Sí"; the handler must be in place before Exit is triggered.
    clickOnMessage("Btn_Si");
    main.commands().barItem(Command::Exit)->trigger();
    QVERIFY(!main.isVisible());
    // finish completes the shutdown, so the log's last line can be checked as "MIN app_end".
    app->finish();

    const QStringList log = inst.log();
    // The exit question appears and closes before the main window goes, and "MIN app_end" comes
    // last.
    QVERIFY(inOrder(log, {"MIN timer on", "ACT MSS", "DES MSS", "DES MAIN", "MIN app_end"}));
    QCOMPARE(log.last(), QStringLiteral("MIN app_end"));
    for (const QString& name : WorkingFiles)
        QVERIFY2(!QFile::exists(inst.files.path(name)), qPrintable(name));
    // Shutdown leaves net.dat exactly as the single-user installation wrote it.
    QCOMPARE(inst.files.read(QStringLiteral("net.dat")), SingleUserNetDat);
    QVERIFY(app->ctx().settings.run.terminateRequested);
    // The library and the preferences are saved on the way out.
    for (const char* name : {"library.dat", "books.dat", "user.dat", "bars.dat"})
        QVERIFY2(QFile::exists(inst.files.path(QLatin1String(name))), name);
    // library.dat is written with CRLF line ends and starts with its layout section.
    QVERIFY(inst.files.read(QStringLiteral("library.dat")).startsWith("[Layout]\r\n"));
}

void TestStartup::secondInstanceLeavesAtOnce() {
    Installation inst;
    auto& app = inst.launch();
    QVERIFY(inst.started);
    // The snapshot excludes log.txt, because the second copy does write there.
    const auto before = snapshot(inst.files, {QStringLiteral("log.txt")});

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Giving the second process the running copy's instance key is what makes it find the program
    // already running.
    env.insert(QStringLiteral("TESSERA_INSTANCE"), inst.key);
    env.insert(QStringLiteral("TESSERA_APPDIR"), inst.files.dir.path());
    // offscreen lets the second process run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(TESSERA_PROGRAM), {});
    // The second copy must end on its own, normally and within 30 seconds, without any window
    // being answered.
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);

    // At this point log.txt holds only the second copy's start line; no other file in the folder
    // has changed.
    QCOMPARE(inst.log(), QStringList{QStringLiteral("MIN app_start")});
    QCOMPARE(snapshot(inst.files, {QStringLiteral("log.txt")}), before);
    // The running copy's next line brings its own log back.
    app->ctx().log(QStringLiteral("MIN still here"));
    QVERIFY(
        inOrder(inst.log(), {"MIN app_start", "MIN conf_ok", "MIN timer on", "MIN still here"}));
}

void TestStartup::answeringNoChangesNothing() {
    Installation inst;
    auto& app = inst.launch();
    // The working files exist before the question, so if "No" let the exit go ahead, their removal
    // would show in the snapshot.
    for (const QString& name : WorkingFiles)
        inst.files.write(name, "work");
    const auto before = snapshot(inst.files, {QStringLiteral("log.txt")});
    const int lines = inst.log().size();

    // The answer is registered before Exit is triggered, so the message is answered as soon as it
    // appears.
    clickOnMessage("Btn_No");
    app->principal().commands().menuItem(Command::Exit)->trigger();
    // After "No" the window stays, the timer still runs, and no end is requested.
    QVERIFY(app->principal().isVisible());
    QVERIFY(app->timers().isActive());
    QVERIFY(!app->ctx().settings.run.terminateRequested);
    QCOMPARE(snapshot(inst.files, {QStringLiteral("log.txt")}), before);
    // Only the question came and went (the main window may log its activation again).
    QCOMPARE(inst.log().mid(lines, 2),
             (QStringList{QStringLiteral("ACT MSS"), QStringLiteral("DES MSS")}));
    QVERIFY(!inst.log().mid(lines).contains(QStringLiteral("DES MAIN")));

    // While events are disabled the close button does not even ask.
    app->ctx().settings.run.eventsEnabled = 0;
    // With eventsEnabled at 0, close() neither closes the window nor opens the exit question.
    app->principal().close();
    QVERIFY(app->principal().isVisible());
    // Skipping the two lines of the earlier question, no new question may appear.
    QVERIFY(!inst.log().mid(lines + 2).contains(QStringLiteral("ACT MSS")));
}

void TestStartup::missingNetDatShowsTheWizardAndClosingItEnds() {
    Installation inst;
    // Without net.dat the program treats the run as a first start and opens the setup wizard.
    QFile::remove(inst.files.path(QStringLiteral("net.dat")));
    // On its first page the wizard's OK is disabled. Closing the wizard there ends the start.
    auto shown = whenShown<TPConfiguracion>([](TPConfiguracion* wizard) {
        QVERIFY(!wizard->Btn_OK->isEnabled());
        wizard->close();
    });
    auto& app = inst.launch();
    // The returned flag is set once the handler has run, showing the wizard really appeared.
    QVERIFY(*shown);
    QVERIFY(!inst.started);
    app->finish();
    const QStringList log = inst.log();
    QVERIFY(inOrder(
        log, {"MIN app_start", "MIN first_exe", "ACT CONFIG", "DES CONFIG", "MIN conf end"}));
    // After the wizard the program ends at once: "MIN conf end" and "MIN app_end" are the last two
    // lines.
    QCOMPARE(log.mid(log.size() - 2),
             (QStringList{QStringLiteral("MIN conf end"), QStringLiteral("MIN app_end")}));
    QVERIFY(!log.contains(QStringLiteral("MIN conf_ok")));
    // An abandoned wizard writes no net.dat.
    QVERIFY(!QFile::exists(inst.files.path(QStringLiteral("net.dat"))));
    QVERIFY(app->ctx().settings.run.terminateRequested);
}

void TestStartup::timerShowsNewsAtTickTwentyOnly() {
    Installation inst;
    auto& app = inst.launch();
    TimerDispatcher& timers = app->timers();
    // Stopping the real timer leaves only the manual tick() calls below to count.
    timers.stop();
    // The program's own news duty gives way to a counter of its calls.
    QVERIFY(timers.hasDuty(TimerDuty::News));
    int news = 0;
    // The news duty is replaced by a counter, so no news window appears and each call is counted.
    timers.setDuty(TimerDuty::News, [&news] { ++news; });
    // Ticks 1 to 19 call nothing. Tick 20 calls once, and ticks 40 and 60 do not, so news runs at
    // tick 20 only, not every twenty ticks.
    for (int tick = 1; tick <= 19; ++tick)
        timers.tick();
    QCOMPARE(news, 0);
    timers.tick();
    QCOMPARE(news, 1);
    for (int tick = 21; tick <= 60; ++tick)
        timers.tick();
    QCOMPARE(news, 1);
    QCOMPARE(app->ctx().settings.run.tickCounter, 60);

    // Nothing runs, and no tick is counted, once a fatal error has stopped the program.
    app->ctx().settings.run.fatalError = true;
    timers.tick();
    QCOMPARE(app->ctx().settings.run.tickCounter, 60);
}

void TestStartup::languageFileErrors() {
    {
        Installation inst;
        QByteArray bad = inst.files.read(QStringLiteral("txt_esp.txt"));
        // A space after the end marker spoils the language file without losing its entries.
        bad.replace(">>>end<<<", ">>>end<<< ");
        inst.files.write(QStringLiteral("txt_esp.txt"), bad);
        QString shownText;
        whenShown<TPMensaje>([&](TPMensaje* box) {
            shownText = box->L_Mensaje->text();
            box->Btn_OK->click();
        });
        auto& app = inst.launch();
        QVERIFY(inst.started);
        // The damage produces an error message whose text starts with two line breaks. After OK
        // the start continues, and entries still load, as entry 57 shows.
        QCOMPARE(shownText, QStringLiteral("\n\nError en el fichero de idioma"));
        QVERIFY(app->principal().isVisible());
        QCOMPARE(app->ctx().entry(57), QStringLiteral("¿Quieres salir de Tessera?"));
    }
    {
        Installation inst;
        // Without a language file the start cannot go on. Error 53 is logged right after the file
        // read, before activation begins.
        QFile::remove(inst.files.path(QStringLiteral("txt_esp.txt")));
        // The error message is answered with OK, so the failed start can return.
        clickOnMessage("Btn_OK");
        auto& app = inst.launch();
        QVERIFY(!inst.started);
        QVERIFY(app->ctx().settings.run.fatalError);
        QCOMPARE(app->ctx().settings.run.errorNumber, 53);
        QVERIFY(inOrder(inst.log(), {"MIN rd lngf", "ERR 53"}));
        QVERIFY(!inst.log().contains(QStringLiteral("MIN app_act")));
    }
}

void TestStartup::unwritableLogDoesNotStopTheProgram() {
    // A folder where log.txt should be makes every log write fail, even for root.
    Installation inst;
    // A folder named log.txt means the file cannot be created or opened for writing.
    QVERIFY(QDir(inst.files.dir.path()).mkdir(QStringLiteral("log.txt")));
    auto& app = inst.launch();
    QVERIFY(inst.started);
    QVERIFY(app->principal().isVisible());
    // The in-memory event log still holds every line, from the first start line to the last
    // refresh entry.
    QCOMPARE(app->ctx().eventLog().lines().first(), QStringLiteral("MIN app_start"));
    QVERIFY(app->ctx().eventLog().lines().contains(QStringLiteral("MIN rf per=0")));
}

void TestStartup::multiUserStartResetsTheLibraryAndAsksForALogin() {
    Installation inst;
    // These four CRLF lines point net.dat at a users folder inside the temporary installation,
    // which puts the program in multi-user mode.
    inst.files.write(QStringLiteral("net.dat"),
                     "0\r\n" + inst.files.path(QStringLiteral("t_users/")).toUtf8() +
                         "\r\nfalse\r\ntrue\r\n");
    QVERIFY(createUsersFolder(inst.files.ctx, inst.files.dir.path()));
    // The default library and the person's own files hold different content, so the later checks
    // can tell a reset from a copy that was kept.
    inst.files.write(QStringLiteral("library_esp.dat"), "[default library]\r\n");
    inst.files.write(QStringLiteral("library.dat"), "[someone's own library]\r\n");
    inst.files.write(QStringLiteral("books.dat"), "a book\r\n");
    // Any message during this start is answered with "Sí".
    AutoAnswer<TPMensaje> yes([](TPMensaje* box) { box->Btn_Si->click(); });
    // While nobody has logged in, the main window waits, its bar locked, its timer off;
    // the login is left only by "Salir", which ends the program.
    QStringList waiting;
    // QVERIFY inside this handler would only return from the lambda, so each failed fact is
    // collected by name and reported after the launch.
    auto login = whenShown<TPLogin>([&](TPLogin* dialog) {
        TesseraApp& app = *inst.app;
        const TPPrincipal& main = app.principal();
        const CommandTable& commands = main.commands();
        const std::pair<const char*, bool> facts[] = {
            {"main window shown", main.isVisible()},
            {"timer off", !app.timers().isActive()},
            {"options locked", !commands.barItem(Command::Options)->isEnabled()},
            {"exit locked", !commands.barItem(Command::Exit)->isEnabled()},
            {"logout shown", commands.barItem(Command::Logout)->isVisible()},
            {"user menu shown", commands.menu(CommandMenu::User)->menuAction()->isVisible()},
            {"exit item hidden", !commands.menuItem(Command::Exit)->isVisible()}};
        for (const auto& [fact, holds] : facts)
            if (!holds) waiting << QLatin1String(fact);
        // close() must leave the login open; only "Salir" ends it, and it ends the program too.
        dialog->close();
        if (!dialog->isVisible()) waiting << QStringLiteral("closed without Salir");
        dialog->Btn_Salir->click();
    });
    inst.launch();
    QVERIFY(*login);
    QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QStringLiteral(", "))));
    QVERIFY(!inst.started);
    QVERIFY(inOrder(inst.log(),
                    {"MIN rd lngf", "MIN app_act", "MIN main sh", "MIN conf net", "MIN cnet end",
                     "MIN rd lib", "MIN lib rd", "MIN mult_user", "MIN rd cnet", "MIN rd cnet end",
                     "MIN log_show", "ACT LOGIN", "DES LOGIN"}));
    // The single-user activation step never runs in multi-user mode.
    QVERIFY(!inst.log().contains(QStringLiteral("MIN app_act mono")));
    // The personal library is replaced by the default one, and the book list is emptied.
    QCOMPARE(inst.files.read(QStringLiteral("library.dat")), QByteArray("[default library]\r\n"));
    QCOMPARE(inst.files.read(QStringLiteral("books.dat")), QByteArray());
}

// Each row names the window open when the error strikes, the expected error number, and that
// window's log tag. The advice window has no tag, so its activation is not part of the expected
// order.
void TestStartup::fatalErrorEndsTheStartWhateverWindowIsOpen_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("tag");
    // The wizard and the tip screen fail on their own: this computer cannot be registered,
    // the tip file is gone when "Siguiente" wants the next tip. The advice window and the
    // login touch no file, so the failure comes from elsewhere while they wait.
    QTest::newRow("wizard") << "TPConfiguracion" << int(err::AddComputer) << "CONFIG";
    QTest::newRow("advice window") << "TPConsejos" << int(err::ReadUserDat) << "";
    QTest::newRow("tip screen") << "TPTipScreen" << int(err::ReadTip) << "TIP";
    QTest::newRow("login") << "TPLogin" << int(err::ReadUserRegister) << "LOGIN";
}

void TestStartup::fatalErrorEndsTheStartWhateverWindowIsOpen() {
    QFETCH(QString, window);
    QFETCH(int, error);
    QFETCH(QString, tag);
    TempApp files;
    files.install(programFiles());
    // A fixed computer id is set, and the scope guard clears it even when a check returns early.
    qputenv("TESSERA_COMPUTER_ID", "4242");
    const auto cleanup = qScopeGuard([] { qunsetenv("TESSERA_COMPUTER_ID"); });
    std::unique_ptr<TesseraApp> app;
    // app is assigned further down; the lambda captures it by reference, so it uses the running
    // instance when called.
    const auto failElsewhere = [&] { reportError(app->ctx(), error); };

    QStringList answered;
    // Every message text is recorded. When OK is enabled, "Sí" is clicked if visible, otherwise
    // OK.
    AutoAnswer<TPMensaje> answers([&](TPMensaje* box) {
        answered << box->L_Mensaje->text().trimmed();
        if (box->Btn_OK->isEnabled())
            (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    });
    std::shared_ptr<bool> acted;
    // These optionals hold the auto-closers only for windows that are not the one under test, so
    // they cannot close it first.
    std::optional<AutoAnswer<TPTipScreen>> tips;
    std::optional<AutoAnswer<TPConsejos>> advice;
    if (window == QLatin1String("TPConfiguracion")) {
        // A users folder whose computer register has gone.
        QVERIFY(QDir().mkpath(files.path(QStringLiteral("t_users/admin"))));
        for (const char* name : {"users.dat", "netbooks.dat", "books_user.dat"})
            files.write(QStringLiteral("t_users/admin/") + QLatin1String(name), QByteArray());
        acted = whenShown<TPConfiguracion>([](TPConfiguracion* wizard) {
            wizard->B_Espanhol->click();
            wizard->Btn_OK->click();
            wizard->CB_ModoMultiusuario->click();
            wizard->Btn_OK->click();
            wizard->Btn_OK->click(); // local mode: the users folder, then this computer
        });
    } else if (window == QLatin1String("TPConsejos")) {
        // The advice window comes at the first start, after the wizard.
        whenShown<TPConfiguracion>([](TPConfiguracion* wizard) {
            wizard->B_Espanhol->click();
            // Four OK clicks take the wizard past its pages to the end of setup, after which the
            // advice window opens.
            for (int page = 0; page < 4; ++page)
                wizard->Btn_OK->click();
        });
        acted = whenShown<TPConsejos>([&](TPConsejos*) { failElsewhere(); });
    } else if (window == QLatin1String("TPTipScreen")) {
        // With a single-user net.dat the wizard is skipped, and the start reaches the tip screen.
        files.write(QStringLiteral("net.dat"), SingleUserNetDat);
        acted = whenShown<TPTipScreen>([&](TPTipScreen* screen) {
            // The tip file is removed while the screen is open, so "Siguiente" fails to read the
            // next tip.
            QVERIFY(QFile::remove(files.path(QStringLiteral("tip_esp.txt"))));
            screen->Btn_Siguiente->click();
        });
    } else {
        // A multi-user net.dat with a real users folder brings the start to the login.
        files.write(QStringLiteral("net.dat"), "0\r\n" +
                                                   files.path(QStringLiteral("t_users/")).toUtf8() +
                                                   "\r\nfalse\r\ntrue\r\n");
        QVERIFY(createUsersFolder(files.ctx, files.dir.path()));
        acted = whenShown<TPLogin>([&](TPLogin*) { failElsewhere(); });
    }
    if (window != QLatin1String("TPTipScreen"))
        tips.emplace([](TPTipScreen* screen) { screen->Btn_Cerrar->click(); });
    if (window != QLatin1String("TPConsejos")) advice.emplace([](TPConsejos* w) { w->close(); });

    // A window that outlives the error is noted and closed, so that the start can end.
    bool stuck = false;
    int waited = 0;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        // Nothing is counted until the row's window has acted. After that, 60 ticks of 50 ms (3000
        // ms) go by before any visible window with the row's name is hidden and marked stuck.
        if (!*acted || (waited += 50) < 3000) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible()) {
                stuck = true;
                w->hide();
            }
    });
    watchdog.start(50);

    // A fresh instance key keeps this start clear of any other running copy.
    app = std::make_unique<TesseraApp>(files.dir.path(), QUuid::createUuid().toString(), 0.0);
    // startUp returns only when the start has ended; the windows and the watchdog run inside it.
    const bool started = app->startUp();
    watchdog.stop();
    QVERIFY(*acted);
    QVERIFY2(!stuck, "the window stayed open after the error");
    QVERIFY(!started);
    QVERIFY(app->ctx().settings.run.fatalError);
    QCOMPARE(app->ctx().settings.run.errorNumber, error);
    // The message was shown and answered, and then the window went with the program.
    // (The file the error is about, when there is one, follows on the next line.)
    QStringList firstLines;
    // Only the first line of each message is compared, because a file name may follow on the next
    // line.
    for (const QString& text : answered)
        firstLines << text.section(QLatin1Char('\n'), 0, 0);
    QVERIFY(
        firstLines.contains(app->ctx().entry(1) + QStringLiteral(": ") + QString::number(error)));
    QWidget* open = nullptr;
    // The form is found by object name among the program's forms, so it is shown to have existed
    // and then closed.
    for (QWidget* form : app->forms())
        if (form->objectName() == window) open = form;
    QVERIFY(open);
    QVERIFY(!open->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!app->timers().isActive());
    const QStringList log = files.logLines();
    QString missing;
    const QString err = QStringLiteral("ERR ") + QString::number(error);
    // With a tag, the window's activation comes before the error and its deactivation after the
    // message. Without one, only the error and the message are checked.
    QVERIFY2(inOrder(log,
                     tag.isEmpty()
                         ? QStringList{err, "ACT MSS", "DES MSS"}
                         : QStringList{"ACT " + tag, err, "ACT MSS", "DES MSS", "DES " + tag},
                     &missing),
             qPrintable(missing));
    // Neither the timer start nor this later start entry is ever reached.
    for (const char* later : {"MIN timer on", "MIN add fsb"})
        QVERIFY2(!log.contains(QLatin1String(later)), later);
    // A wizard that did not finish leaves no installation behind.
    if (window == QLatin1String("TPConfiguracion"))
        QVERIFY(!QFileInfo::exists(files.path(QStringLiteral("net.dat"))));
}

void TestStartup::splashWindowLogsItsActivationAndClose() {
    Installation inst;
    auto& app = inst.launch();
    QVERIFY(inst.started);
    QVERIFY(app->presentacion() == nullptr);
    QString missing;
    // The splash is activated after the configuration check and closed after activation begins,
    // but before network setup.
    QVERIFY2(inOrder(inst.log(),
                     {"MIN conf_ok", "ACT PRES", "MIN ini_var", "MIN app_act", "DES PRES",
                      "MIN conf net"},
                     &missing),
             qPrintable(missing));
    // The splash is activated once and closed once.
    QCOMPARE(inst.log().count(QStringLiteral("ACT PRES")), 1);
    QCOMPARE(inst.log().count(QStringLiteral("DES PRES")), 1);
}

// A book broken off at 30,000 bytes stays on its shelf, marked; the program starts, and
// the book is refused only when it is opened, with the offer of its backup.
void TestStartup::aDamagedShelfBookDoesNotStopTheStart() {
    Installation inst;
    shelveTwoBooks(inst.files);
    const QByteArray sound = inst.files.read(QStringLiteral("books/Roto.tsb"));
    // The book must be longer than 30,000 bytes, or cutting it there would leave it whole.
    QVERIFY(sound.size() > 30000);
    inst.files.write(QStringLiteral("books/Roto.tsb"), sound.left(30000));
    // The full book is stored as its backup, the file the program offers when the cut book is
    // opened.
    inst.files.write(QStringLiteral("backup/Roto.bak"), sound);
    QStringList answered;
    AutoAnswer<TPMensaje> answers([&](TPMensaje* box) {
        // Messages with OK disabled and no "Sí" showing are neither recorded nor answered.
        if (!box->Btn_OK->isEnabled() && !box->Btn_Si->isVisible()) return;
        answered << box->L_Mensaje->text().trimmed();
        (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    });
    auto& app = inst.launch();
    QVERIFY(inst.started);
    // The start itself shows no message about the damaged book.
    QVERIFY(answered.isEmpty());
    Context& ctx = app->ctx();
    QVERIFY(!ctx.settings.run.fatalError);
    QVERIFY(inst.log().contains(QStringLiteral("MIN timer on")));

    ShelfBar& bar = *app->principal().Libreria_Vista;
    const Library& library = app->library();
    BookTile* roto = bar.tile(library.findBookSlot(QStringLiteral("Roto")));
    BookTile* sano = bar.tile(library.findBookSlot(QStringLiteral("Sano")));
    // Both books stay on the shelf, in their shelved order.
    QCOMPARE(bar.shownBooks(), QStringList({"Sano", "Roto"}));
    QVERIFY(roto->property("damaged").toBool());
    QVERIFY(!sano->property("damaged").toBool());
    QCOMPARE(roto->toolTip(), QStringLiteral("Roto\n") + ctx.entry(ShelfBar::DamagedBookHint));
    QCOMPARE(sano->toolTip(), QStringLiteral("Sano"));
    QVERIFY(showsWarningSign(*roto));
    QVERIFY(!showsWarningSign(*sano));

    // Opening it: the error naming the file, then the backup, accepted.
    QTest::mouseClick(roto, Qt::LeftButton);
    QCOMPARE(answered.value(0),
             ctx.entry(1) + QStringLiteral(": 92\n") +
                 QDir::toNativeSeparators(inst.files.path(QStringLiteral("books/Roto.tsb"))));
    QCOMPARE(answered.value(1), ctx.entry(622));
    QVERIFY(app->bookOpen());
    QCOMPARE(app->book().name(), QStringLiteral("Roto"));
    // Once restored from the backup, the tile loses its mark, its warning sign and its extra hint.
    QVERIFY(!roto->property("damaged").toBool());
    QVERIFY(!showsWarningSign(*roto));
    QCOMPARE(roto->toolTip(), QStringLiteral("Roto"));
    // The cut file is kept beside the book under a .damaged suffix.
    QCOMPARE(inst.files.read(QStringLiteral("books/Roto.tsb.damaged")), sound.left(30000));
}

void TestStartup::damagedStartFilesStopTheStartNamingThem_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("error");
    // Cut after its second line, net.dat would start the program in multi-user mode.
    QTest::newRow("net.dat cut after line 2")
        << "net.dat" << QByteArray("0\r\n/unused/t_users/\r\n") << int(err::ReadNetDat);
    // A book list cut after one name is itself damaged and stops the start.
    QTest::newRow("books.dat cut after a name")
        << "books.dat" << QByteArray("Sano\r\n") << int(err::ReadBooksDat);
    // These bytes do not form a book list, though they are spread over CRLF lines.
    QTest::newRow("books.dat of binary garbage")
        << "books.dat" << QByteArray("\x8b\x01\0\x1f\r\n\x02\x03\x04\r\n")
        << int(err::ReadBooksDat);
}

// The program stops with the error of the file, naming it, and leaves the file as it
// was for the person to mend or restore.
void TestStartup::damagedStartFilesStopTheStartNamingThem() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, error);
    Installation inst;
    shelveTwoBooks(inst.files);
    // The damaged content overwrites the file after the library is shelved, so only that one file
    // is spoiled.
    inst.files.write(file, content);
    const auto before = snapshot(inst.files, {QStringLiteral("log.txt")});
    QStringList answered;
    AutoAnswer<TPMensaje> answers([&](TPMensaje* box) {
        answered << box->L_Mensaje->text().trimmed();
        // OK is clicked only when enabled; every message is recorded either way.
        if (box->Btn_OK->isEnabled()) box->Btn_OK->click();
    });
    auto& app = inst.launch();
    QVERIFY(!inst.started);
    QVERIFY(app->ctx().settings.run.fatalError);
    QCOMPARE(app->ctx().settings.run.errorNumber, error);
    // Exactly one message appears: entry 1, the error number, and the file's native path on the
    // next line.
    QCOMPARE(answered, QStringList{app->ctx().entry(1) + QStringLiteral(": %1\n").arg(error) +
                                   QDir::toNativeSeparators(inst.files.path(file))});
    QVERIFY(inst.log().contains(QStringLiteral("ERR %1").arg(error)));
    // The start stops before any book check or timer start.
    for (const char* never : {"MIN bk nexists", "MIN timer on"})
        QVERIFY2(!inst.log().contains(QLatin1String(never)), never);
    app->finish();
    // Even after finish, every file except log.txt is exactly as it was before the start.
    QCOMPARE(snapshot(inst.files, {QStringLiteral("log.txt")}), before);
}

// A program killed (SIGKILL) in the middle of a visit: the next start asks, naming the
// book, before any tip, and "Sí" brings the answers into the book.
void TestStartup::answersSurviveAKill() {
    Installation inst;
    const QString container = inst.files.path(QStringLiteral("books/") + KillBook + ".tsb");
    QDir().mkpath(QFileInfo(container).absolutePath());
    // The sample book is copied from the build folder into the installation's books folder.
    QVERIFY(QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/books/") + KillBook + ".tsb",
                        container));
    // The untouched bytes are kept, so the later checks can show that the kill changed the
    // records.
    const QByteArray original = inst.files.read(QStringLiteral("books/") + KillBook + ".tsb");
    inst.launch();
    QVERIFY(inst.started);
    // The book is entered and the library saved, so the child process finds it on its shelf.
    inst.app->library().enterBook(KillBook, bookFolder(inst.files), 0);
    inst.app->saveLibrary();
    inst.app.reset(); // the instance is free for the process

    QProcess visit;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESSERA_TEST_VISIT"), QStringLiteral("1"));
    env.insert(QStringLiteral("TESSERA_INSTANCE"), inst.key);
    env.insert(QStringLiteral("TESSERA_APPDIR"), inst.files.dir.path());
    // A delay scale of 0 is passed to the child through its environment.
    env.insert(QStringLiteral("TESSERA_DELAY_SCALE"), QStringLiteral("0"));
    visit.setProcessEnvironment(env);
    // Separate channels keep "ready" alone on stdout; stderr is shown if the child never gets
    // there.
    visit.setProcessChannelMode(QProcess::SeparateChannels);
    // The child is this same test binary; main sees TESSERA_TEST_VISIT and runs visitUntilKilled.
    visit.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(visit.waitForStarted());
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    // The loop waits up to 60 seconds in one-second reads, and stops early if the child exits.
    while (!said.contains("ready") && visit.state() == QProcess::Running &&
           waited.elapsed() < 60000)
        if (visit.waitForReadyRead(1000)) said += visit.readAllStandardOutput();
    QVERIFY2(said.contains("ready"), visit.readAllStandardError().constData());
    // database.db is read before the kill. The later checks show it differs from the original
    // records member and ends up packed into the book.
    const QByteArray answered = inst.files.read(QStringLiteral("database.db"));
    visit.kill();
    QVERIFY(visit.waitForFinished(30000));
    // A killed child reports CrashExit, not a normal exit.
    QCOMPARE(visit.exitStatus(), QProcess::CrashExit);
    QVERIFY(answered != memberOf(original, Records));

    QStringList asked;
    // Each message is recorded and answered with "Sí", or OK when no "Sí" shows.
    AutoAnswer<TPMensaje> yes([&](TPMensaje* box) {
        asked << box->L_Mensaje->text();
        (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    });
    inst.launch();
    QVERIFY(inst.started);
    // Only one message, the question naming the book in quotes, is asked before the start
    // completes.
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QLatin1Char('"') + KillBook + QLatin1Char('"')),
             qPrintable(asked[0]));
    QString missing;
    // The leftover work is found, asked about and packed before the library is read and before any
    // tip appears.
    QVERIFY2(inOrder(inst.log(),
                     {"MIN work left: " + KillBook, "ACT MSS", "MIN work packed: .*",
                      "MIN app_act rd lib", "ACT TIP"},
                     &missing),
             qPrintable(missing));
    const QByteArray book = inst.files.read(QStringLiteral("books/") + KillBook + ".tsb");
    // After the restart, the book's records member holds the records read from database.db before
    // the kill.
    QCOMPARE(memberOf(book, Records), answered);
    const QByteArray history = memberOf(book, History);
    QVERIFY(history.size() >= day::Size);
    // The last day record in the history member counts the answers the child gave.
    QCOMPARE(decodeDayRecord(history.right(day::Size)).answers, KillAnswers);
    QVERIFY(inst.app->library().firstBookEntry(KillBook) != 0);
    // Once the work is packed, visit.dat is gone.
    QVERIFY(!QFile::exists(inst.files.path(QStringLiteral("visit.dat"))));
}

int main(int argc, char* argv[]) {
    // In child mode the suite never runs; only the visit is played.
    if (qEnvironmentVariableIsSet("TESSERA_TEST_VISIT")) return visitUntilKilled(argc, argv);
    QApplication application(argc, argv);
    TestStartup test;
    // QTEST_SET_MAIN_SOURCE_PATH records the source path, so QtTest can locate test data relative
    // to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_startup.moc"
