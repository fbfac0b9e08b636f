// The forum, questions and public-library windows against a web server of the test's own on
// 127.0.0.1, which the program reaches through TESSERA_WEB_HOST.
#include "forms/tpmensaje.h"
#include "forms/web/tpfaq.h"
#include "forms/web/tpforo.h"
#include "forms/web/tplibreriapublica.h"
#include "forms/web/webengine.h"
#include "support/localhttp.h"
#include "support/program.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// Bounds every wait on a page load, and also the whenShown handler in open. A slow engine start
// fails the test instead of hanging it.
constexpr int LoadTimeoutMs = 30000;
const QByteArray PageTitle = "Tessera test page";
// The test compares the browser's title with PageTitle to know the served page, not something
// else, was rendered.
const QByteArray Page =
    "<html><head><title>" + PageTitle + "</title></head><body>page</body></html>";

// What a web window showed while its page loaded and once it had loaded.
struct Seen {
    bool requested = false;
    QByteArray firstPath;
    QByteArray firstRequest;
    QString caption;
    int context = -1;
    QString loadingText;
    int loadingGlyph = -1;
    bool timerWhileLoading = false;
    int browserWidthWhileLoading = -1;
    QList<int> glyphSteps;
    bool loaded = false;
    QString loadedText;
    // Starts at -2 and not -1, so a loaded window whose pane reports -1 can be told apart from one
    // never measured.
    int loadedGlyph = -2;
    // Starts true, the opposite of the expected value, so a handler that never got this far fails
    // the check.
    bool timerWhenLoaded = true;
    QRect browser;
    QRect picture;
    QRect statusBar;
    QString title;
    // Starts true, so a history that is never read cannot pass the no-history check.
    bool canGoBack = true;
    QSize size;
    QSize shrunk;
};

// Runs the event loop while it waits, so the program's timers, network replies and web engine keep
// working during the wait.
bool waitFor(const std::function<bool()>& condition, int ms = LoadTimeoutMs) {
    return QTest::qWaitFor(condition, ms);
}

} // namespace

class TestWebWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void theStartMakesNoBrowser();
    void eachCommandLoadsItsPage_data();
    void eachCommandLoadsItsPage();
    void everyOpeningFetchesThePageAfreshWithoutHistory();
    void theWindowFollowsTheMainWindowsSize_data();
    void theWindowFollowsTheMainWindowsSize();
    void aSecondRequestDuringTheCheckOpensNothing();
    void closingWhileLoadingStopsTheAnimation();
    void withoutConnectionEntry15AndNoWindow_data();
    void withoutConnectionEntry15AndNoWindow();

private:
    TPWebWindow* window(const QString& tag);
    void trigger(const QString& item);
    // Triggers the item and, once the window shows, records what it shows while loading and
    // once loaded, then closes it. With stallFirst the server holds the page back until the
    // loading state has been seen.
    Seen open(const QString& item, const QString& tag, bool stallFirst, bool watchGlyph = false,
              const std::function<void(TPWebWindow*, Seen&)>& more = {});
    QStringList webLines() const;

    // One program instance serves every test function; init resets it rather than starting it
    // anew.
    SharedProgram program;
    LocalHttpServer server;
    // Remembered so that init can listen again on the same port after a test closes the server.
    quint16 port = 0;
};

// The environment variable has to be set before the program starts, so that the program reaches
// this server and not a real host.
void TestWebWindows::initTestCase() {
    QVERIFY(server.listen());
    port = server.port();
    qputenv("TESSERA_WEB_HOST", server.hostOverride());
    QVERIFY(program.start());
}

// Rebinds to the remembered port only when the server is not listening, as after the no-connection
// test. The host override was set with that port and is not updated.
void TestWebWindows::init() {
    QVERIFY(program.reset());
    if (!server.port()) QVERIFY(server.listen(port));
    server.requests.clear();
    // Every request gets the page at once, unless a test installs a stalling or other responder.
    server.respond = [](const LocalHttpServer::Request&) {
        return LocalHttpServer::ok(Page, "text/html");
    };
}

void TestWebWindows::cleanupTestCase() {
    program.app.reset();
    server.close();
}

// The web windows exist as forms from start-up, so they can be found before they are ever shown.
// qFatal aborts the whole run for an unknown tag.
TPWebWindow* TestWebWindows::window(const QString& tag) {
    for (QWidget* w : program.app->forms())
        if (auto* web = qobject_cast<TPWebWindow*>(w); web && web->tag() == tag) return web;
    qFatal("no web window %s", qPrintable(tag));
}

// QVERIFY2 returns from this function on failure, so a missing action is reported and never
// dereferenced.
void TestWebWindows::trigger(const QString& item) {
    auto* action = program.app->principal().findChild<QAction*>(item);
    QVERIFY2(action, qPrintable(item));
    action->trigger();
}

// The handler runs while the window is shown and does all the reading there. Once it closes the
// window, control returns to trigger's caller, which waits until the target is hidden.
Seen TestWebWindows::open(const QString& item, const QString& tag, bool stallFirst, bool watchGlyph,
                          const std::function<void(TPWebWindow*, Seen&)>& more) {
    Seen seen;
    // A stalled request keeps the window in its loading state long enough to sample the pane, the
    // timer and the glyph.
    if (stallFirst)
        server.respond = [](const LocalHttpServer::Request&) { return LocalHttpServer::stall(); };
    Context& ctx = program.app->ctx();
    // Looked up before triggering, so the handler can tell the target apart from any other web
    // window that shows, and close that one unread.
    TPWebWindow* target = window(tag);
    auto shown = whenShown<TPWebWindow>(
        [&](TPWebWindow* w) {
            if (w != target) {
                w->close();
                return;
            }
            seen.caption = w->windowTitle();
            seen.context = ctx.settings.ui.currentContext;
            seen.loadingText = w->Panel_Accion->text();
            seen.loadingGlyph = w->Panel_Accion->glyph();
            seen.timerWhileLoading = w->Timer->isActive();
            // The browser view may not exist yet, in which case -1 is recorded and the width check
            // fails.
            seen.browserWidthWhileLoading = w->WebBrowser ? w->WebBrowser->width() : -1;
            seen.requested = waitFor([&] { return !server.requests.isEmpty(); });
            if (seen.requested) {
                seen.firstPath = server.requests.first().path;
                seen.firstRequest = server.requests.first().raw;
            }
            if (watchGlyph) {
                // The glyph steps each second, back and forth, while the page does not come.
                seen.glyphSteps << w->Panel_Accion->glyph();
                for (int step = 0; step < 2; ++step) {
                    const int last = seen.glyphSteps.last();
                    waitFor([&] { return w->Panel_Accion->glyph() != last; }, 3000);
                    seen.glyphSteps << w->Panel_Accion->glyph();
                }
            }
            // The responder is reset before the held request is answered, so any further request
            // from the engine also gets the page instead of stalling.
            if (stallFirst) {
                server.respond = [](const LocalHttpServer::Request&) {
                    return LocalHttpServer::ok(Page, "text/html");
                };
                server.answerStalled(LocalHttpServer::ok(Page, "text/html"));
            }
            seen.loaded = waitFor([&] { return !w->loading(); });
            seen.loadedText = w->Panel_Accion->text();
            seen.loadedGlyph = w->Panel_Accion->glyph();
            seen.timerWhenLoaded = w->Timer->isActive();
            seen.browser = w->WebBrowser->geometry();
            seen.picture = w->Imagen->geometry();
            seen.statusBar = w->StatusBar->geometry();
            // The title can arrive after loading() turns false. This wait lets that happen, and
            // the comparison afterwards reports a timeout as a wrong title.
            waitFor([&] { return w->WebBrowser->title() == QLatin1String(PageTitle); }, 5000);
            seen.title = w->WebBrowser->title();
            seen.canGoBack = w->WebBrowser->history()->canGoBack();
            seen.size = w->size();
            if (more) more(w, seen);
            w->close();
        },
        LoadTimeoutMs);
    trigger(item);
    // If the handler failed before its close, the window is closed here, so the next test does not
    // start with it open.
    if (!waitFor([&] { return *shown && !target->isVisible(); })) target->close();
    return seen;
}

// Keeps only the activate and deactivate lines of the three web windows, so the log lines of other
// forms do not affect the comparisons.
QStringList TestWebWindows::webLines() const {
    QStringList lines;
    for (const QString& line : program.log())
        if (QRegularExpression(QStringLiteral("^(ACT|DES) (FORUM|FAQ|PUB_LIB)$"))
                .match(line)
                .hasMatch())
            lines << line;
    return lines;
}

// Starting the browser engine costs a process and much memory; only an opening makes it.
void TestWebWindows::theStartMakesNoBrowser() {
    // Checks both the windows' own browser pointers and any QWebEngineView anywhere under a
    // top-level widget.
    for (const char* tag : {"FORUM", "FAQ", "PUB_LIB"})
        QVERIFY(!window(QLatin1String(tag))->WebBrowser);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(w->findChildren<QWebEngineView*>().isEmpty());
}

void TestWebWindows::eachCommandLoadsItsPage_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("captionEntry");
    QTest::addColumn<bool>("watchGlyph");
    // captionEntry is the text entry the window title must equal. watchGlyph is set on one row
    // only, because sampling the glyph costs seconds.
    QTest::newRow("forum, help menu")
        << "Submenu_Ayuda_Foro"
        << "FORUM" << 0 << QByteArray("/modules.php?name=Forums") << 435 << true;
    QTest::newRow("forum, bar, English")
        << "Barra_Tools_Foro"
        << "FORUM" << 1 << QByteArray("/modules.php?name=Forums") << 435 << false;
    QTest::newRow("questions, help menu")
        << "Submenu_Ayuda_FAQ"
        << "FAQ" << 0 << QByteArray("/nuke/modules.php?name=FAQ") << 436 << false;
    QTest::newRow("questions, bar")
        << "Barra_Tools_FAQ"
        << "FAQ" << 0 << QByteArray("/nuke/modules.php?name=FAQ") << 436 << false;
    QTest::newRow("library, tools menu, Spanish")
        << "Submenu_Tools_LibPublica"
        << "PUB_LIB" << 0 << QByteArray("/esp/libpublica.htm") << 302 << false;
    QTest::newRow("library, bar, English")
        << "Barra_Tools_LibPublica"
        << "PUB_LIB" << 1 << QByteArray("/eng/libpublica.htm") << 302 << false;
    QTest::newRow("library, tools menu, Portuguese")
        << "Submenu_Tools_LibPublica"
        << "PUB_LIB" << 2 << QByteArray("/por/libpublica.htm") << 302 << false;
}

void TestWebWindows::eachCommandLoadsItsPage() {
    QFETCH(QString, item);
    QFETCH(QString, tag);
    QFETCH(int, language);
    QFETCH(QByteArray, path);
    QFETCH(int, captionEntry);
    QFETCH(bool, watchGlyph);
    // Language 0 needs no change. The language stays changed for later rows, which is why the
    // Portuguese row sets its own language.
    if (language != 0) program.app->changeLanguage(language, false);
    Context& ctx = program.app->ctx();
    const int contextBefore = ctx.settings.ui.currentContext;

    // stallFirst is true here, so the loading-state fields reflect a page that has not yet
    // arrived.
    const Seen seen = open(item, tag, true, watchGlyph);

    QVERIFY(seen.requested);
    QCOMPARE(seen.firstPath, path);
    // Nothing on the way may answer from a cache.
    QVERIFY2(seen.firstRequest.toLower().contains("cache-control: no-cache"), seen.firstRequest);
    QCOMPARE(seen.caption, ctx.entry(captionEntry));
    QCOMPARE(seen.context, 19);
    // While loading: the picture shows, the browser is out of sight, the pane says so.
    QCOMPARE(seen.loadingText, ctx.entry(110));
    QVERIFY(!seen.loadingText.isEmpty());
    QCOMPARE(seen.loadingGlyph, 0);
    QVERIFY(seen.timerWhileLoading);
    // While loading, the browser has zero width, so only the picture is visible.
    QCOMPARE(seen.browserWidthWhileLoading, 0);
    if (watchGlyph) {
        // The first sample can be either glyph, depending on when the timer last ticked. For
        // example, 1 must be followed by 0 and then 1 again.
        const int g = seen.glyphSteps.first();
        QVERIFY(g == 0 || g == 1);
        QCOMPARE(seen.glyphSteps, QList<int>({g, 1 - g, g}));
    }
    // Loaded: the pane is empty and still, the page fills the area above the status bar.
    QVERIFY(seen.loaded);
    QCOMPARE(seen.loadedText, QString());
    QCOMPARE(seen.loadedGlyph, -1);
    QVERIFY(!seen.timerWhenLoaded);
    QCOMPARE(seen.title, QString::fromLatin1(PageTitle));
    // For example, a 1024 x 768 window with a 22-pixel status bar needs a browser and picture of
    // 1024 x 746, and a status bar whose bottom row is 767.
    QCOMPARE(seen.browser, seen.picture);
    QCOMPARE(seen.browser.size(),
             QSize(seen.size.width(), seen.size.height() - seen.statusBar.height()));
    QCOMPARE(seen.statusBar.bottom(), seen.size.height() - 1);

    QCOMPARE(webLines(), QStringList({"ACT " + tag, "DES " + tag}));
    QVERIFY(!window(tag)->Timer->isActive());
    // After the window the suggestion line is back where the person was.
    QCOMPARE(ctx.settings.ui.currentContext, contextBefore);
}

void TestWebWindows::everyOpeningFetchesThePageAfreshWithoutHistory() {
    const Seen first = open(QStringLiteral("Submenu_Ayuda_Foro"), QStringLiteral("FORUM"), false);
    QVERIFY(first.loaded);
    QCOMPARE(first.title, QString::fromLatin1(PageTitle));
    const Seen second = open(QStringLiteral("Submenu_Ayuda_Foro"), QStringLiteral("FORUM"), false);
    QVERIFY(second.loaded);
    QCOMPARE(second.title, QString::fromLatin1(PageTitle));
    // The server saw the page twice: the second opening read nothing from a cache...
    QCOMPARE(server.paths().count("/modules.php?name=Forums"), 2);
    // ... and the first visit left no history to go back to.
    QVERIFY(!second.canGoBack);
    QCOMPARE(webLines(), QStringList({"ACT FORUM", "DES FORUM", "ACT FORUM", "DES FORUM"}));
}

void TestWebWindows::theWindowFollowsTheMainWindowsSize_data() {
    QTest::addColumn<QSize>("main");
    QTest::addColumn<QSize>("expected");
    // The expected rows read as a width capped at 1024 with a height of three quarters of it,
    // unless the main window is lower. For 1000 x 600 the three quarters would be 750, so both
    // sides stay at 1000 x 600.
    QTest::newRow("narrower than 1024") << QSize(800, 700) << QSize(800, 600);
    QTest::newRow("wide") << QSize(1270, 1000) << QSize(1024, 768);
    QTest::newRow("too low for 3/4") << QSize(1000, 600) << QSize(1000, 600);
}

void TestWebWindows::theWindowFollowsTheMainWindowsSize() {
    QFETCH(QSize, main);
    QFETCH(QSize, expected);
    TPPrincipal& principal = program.app->principal();
    const QSize before = principal.size();
    principal.resize(main);
    QCOMPARE(principal.size(), main);

    const Seen seen = open(QStringLiteral("Barra_Tools_LibPublica"), QStringLiteral("PUB_LIB"),
                           false, false, [](TPWebWindow* w, Seen& s) {
                               // 300 x 200 is below the window's minimum, so the geometry read
                               // afterwards is the one laid out at the minimum size.
                               w->resize(300, 200);
                               s.shrunk = w->size();
                               s.browser = w->WebBrowser->geometry();
                               s.picture = w->Imagen->geometry();
                               s.statusBar = w->StatusBar->geometry();
                           });
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // main window resized for the next rows.
    principal.resize(before);

    QVERIFY(seen.loaded);
    QCOMPARE(seen.size, expected);
    // Made smaller than 640 x 480, it stays that size, laid out anew.
    QCOMPARE(seen.shrunk, QSize(640, 480));
    QCOMPARE(seen.picture, QRect(0, 0, 640, 480 - seen.statusBar.height()));
    QCOMPARE(seen.browser, seen.picture);
    QCOMPARE(seen.statusBar.bottom(), 479);
}

void TestWebWindows::aSecondRequestDuringTheCheckOpensNothing() {
    TPWebWindow* forum = window(QStringLiteral("FORUM"));
    // Counts the other two windows that are either shown or still checking; 0 means the extra
    // commands did nothing.
    const auto othersBusy = [&] {
        int busy = 0;
        for (const char* tag : {"FAQ", "PUB_LIB"})
            busy +=
                window(QLatin1String(tag))->isVisible() || window(QLatin1String(tag))->checking();
        return busy;
    };
    // The check runs off the interface thread: the command returns at once, and while the
    // answer is awaited the other commands open nothing.
    trigger(QStringLiteral("Submenu_Ayuda_Foro"));
    // Right after trigger returns, the forum is still checking and not yet shown. This proves the
    // check does not block the command.
    QVERIFY(forum->checking());
    QVERIFY(!forum->isVisible());
    trigger(QStringLiteral("Submenu_Ayuda_FAQ"));
    trigger(QStringLiteral("Barra_Tools_LibPublica"));
    trigger(QStringLiteral("Barra_Tools_Foro"));
    QCOMPARE(othersBusy(), 0);
    int busyBehind = -1;
    auto shown = whenShown<TPWebWindow>([&](TPWebWindow* w) {
        waitFor([&] { return !w->loading(); });
        // Nor does a click behind the open window.
        trigger(QStringLiteral("Submenu_Ayuda_FAQ"));
        busyBehind = othersBusy();
        w->close();
    });
    QVERIFY(waitFor([&] { return *shown && !forum->isVisible(); }));

    QCOMPARE(busyBehind, 0);
    QCOMPARE(webLines(), QStringList({"ACT FORUM", "DES FORUM"}));
    // Exactly one request, so the repeated forum command during the check did not start a second
    // load.
    QCOMPARE(server.paths().count("/modules.php?name=Forums"), 1);
    QVERIFY(!server.paths().contains("/nuke/modules.php?name=FAQ"));
    QVERIFY(!server.paths().contains("/esp/libpublica.htm"));
    for (const char* tag : {"FORUM", "FAQ", "PUB_LIB"})
        QVERIFY(!window(QLatin1String(tag))->checking());
}

// A window closed before its page came must not go on animating or loading behind the
// program's back, and must open cleanly the next time.
void TestWebWindows::closingWhileLoadingStopsTheAnimation() {
    TPWebWindow* faq = window(QStringLiteral("FAQ"));
    // Holding the request back guarantees the close happens while the page is still loading.
    server.respond = [](const LocalHttpServer::Request&) { return LocalHttpServer::stall(); };
    bool requested = false;
    auto shown = whenShown<TPWebWindow>([&](TPWebWindow* w) {
        // Closing only once the server holds a request ensures the engine really had a load in
        // flight when the window closed.
        requested = waitFor([&] { return server.stalledCount() > 0; });
        w->close();
    });
    trigger(QStringLiteral("Submenu_Ayuda_FAQ"));
    QVERIFY(waitFor([&] { return *shown && !faq->isVisible(); }));
    QVERIFY(requested);
    QVERIFY(!faq->Timer->isActive());
    QVERIFY(!faq->loading());

    // The second opening gets the page normally. It must load and show its text as if the aborted
    // opening had never happened.
    server.respond = [](const LocalHttpServer::Request&) {
        return LocalHttpServer::ok(Page, "text/html");
    };
    const Seen again = open(QStringLiteral("Barra_Tools_FAQ"), QStringLiteral("FAQ"), false);
    QVERIFY(again.loaded);
    QCOMPARE(again.loadedText, QString());
    QCOMPARE(again.title, QString::fromLatin1(PageTitle));
    QVERIFY(!faq->Timer->isActive());
    QCOMPARE(webLines(), QStringList({"ACT FAQ", "DES FAQ", "ACT FAQ", "DES FAQ"}));
}

void TestWebWindows::withoutConnectionEntry15AndNoWindow_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tag");
    QTest::newRow("forum") << "Barra_Tools_Foro"
                           << "FORUM";
    QTest::newRow("questions") << "Submenu_Ayuda_FAQ"
                               << "FAQ";
    QTest::newRow("library") << "Submenu_Tools_LibPublica"
                             << "PUB_LIB";
}

void TestWebWindows::withoutConnectionEntry15AndNoWindow() {
    QFETCH(QString, item);
    QFETCH(QString, tag);
    Context& ctx = program.app->ctx();
    const int contextBefore = ctx.settings.ui.currentContext;
    // The suggestion that follows the message takes the line back from elsewhere.
    program.app->showSuggestion(19, true);
    // A closed port refuses connections, so the check fails without any request being recorded.
    server.close(); // the port refuses connections now
    QStringList messages;
    // Clicks OK on every message box that appears, collecting its text, so the modal box cannot
    // block the test.
    AutoAnswer<TPMensaje> box([&](TPMensaje* b) {
        messages << b->L_Mensaje->text();
        b->Btn_OK->click();
    });
    trigger(item);
    // The longer timeout allows for the connection attempt to fail before the message appears.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 10000);
    // The box lays out the entry text itself, so the expected text passes through the same
    // layoutText.
    QCOMPARE(messages.first(), TPMensaje::layoutText(ctx.entry(15)));
    QTRY_VERIFY(!window(tag)->checking());
    QTRY_COMPARE(ctx.settings.ui.currentContext, contextBefore);
    QVERIFY(!window(tag)->isVisible());
    QCOMPARE(webLines(), QStringList());
    QVERIFY(server.requests.isEmpty());
    QVERIFY(inOrder(program.log(), {"ACT MSS", "DES MSS"}));
}

int main(int argc, char* argv[]) {
    prepareWebEngine();
    QApplication application(argc, argv);
    // Closing a web window, often the only visible one, would otherwise quit the application in
    // the middle of a test.
    QApplication::setQuitOnLastWindowClosed(false);
    TestWebWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_web_windows.moc"
