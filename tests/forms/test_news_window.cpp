// The news as a person meets them: fetched in the background at the start, the notice in the
// status bar ten seconds after the timer starts, the reader with its two tabs and its arrows,
// and a bad or silent news server that never holds the program up. Also the help menu's web
// commands and the About box's links, which go to the system's browser and mail program.
#include "forms/clicklabel.h"
#include "forms/commandtable.h"
#include "forms/newsnotice.h"
#include "forms/statuspanes.h"
#include "forms/tpacercade.h"
#include "forms/tpmensaje.h"
#include "forms/web/tpnoticias.h"
#include "support/localhttp.h"
#include "support/program.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using namespace tessera;
using namespace tessera::test;

namespace {

// Builds count news lines of the form number, date, title, each ended by CRLF; for n = 3 the line
// starts "0003 03/05/" and ends "Noticia número 3". The number is padded to four digits and the
// day to two, and toLatin1 keeps the accented letter as one byte.
QByteArray items(int count) {
    QByteArray lines;
    for (int n = 1; n <= count; ++n)
        lines += QStringLiteral("%1 %2/05/2026 Noticia número %3")
                     .arg(n, 4, 10, QLatin1Char('0'))
                     .arg(n, 2, 10, QLatin1Char('0'))
                     .arg(n)
                     .toLatin1() +
                 "\r\n";
    return lines;
}

// Frames a body as a bare HTTP/1.0 200 reply. The cases also write this same framing into
// news_esp.tmp, so the program's kept response files hold the headers as well as the items.
QByteArray response(const QByteArray& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

// Records the addresses the program hands to the system instead of opening them.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Takes over the three schemes, so QDesktopServices::openUrl calls the slot named "open"
    // instead of starting a browser or mail program. The slot is found by name, so it must stay a
    // slot.
    UrlRecorder() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Drops the handlers when the recorder leaves scope, so that no later openUrl reaches a
    // destroyed object.
    ~UrlRecorder() override {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Every address handed over, in the order of the calls.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class TestNewsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void theStartFetchesTheNewsInTheBackground();
    void theNoticeComesAtTickTwentyAndTheReaderShowsTheNewItems();
    void noNoticeWithoutNewItems_data();
    void noNoticeWithoutNewItems();
    void theMenuOpensTheReaderOnTheNewsOfAnEarlierRun();
    void theHelpMenuAndTheAboutBoxHandTheirAddressesToTheSystem();
    void aSilentOrBadServerHoldsNothingUp();
    void anUnreadableNewsFileIsError24();

private:
    TPPrincipal& main() { return program_.app->principal(); }
    Settings& settings() { return program_.app->ctx().settings; }
    QString notice() { return main().statusPanes().newsNotice(); }
    // Ticks by hand until the run's counter reaches tick. It does nothing if the counter is
    // already there, and it relies on each tick advancing the counter.
    void tickTo(int tick) {
        while (settings().run.tickCounter < tick) program_.app->timers().tick();
    }

    // Answers the news requests of the shared program; initTestCase sets it up.
    LocalHttpServer server_;
    SharedProgram program_;
    // Answers every message box the program shows for as long as the cases run.
    std::unique_ptr<AutoAnswer<TPMensaje>> boxes_;
    // The text of each answered box; init clears it before every case.
    QStringList messages_;
};

void TestNewsWindow::initTestCase() {
    QVERIFY(server_.listen());
    // Paths containing "esp" get four items and every other path gets two, so the downloads can be
    // told apart.
    server_.respond = [](const LocalHttpServer::Request& r) {
        return response(r.path.contains("esp") ? items(4) : items(2));
    };
    // The host override must be in the environment before program_.start(), because the start's
    // own download reads it.
    qputenv("TESSERA_WEB_HOST", server_.hostOverride());
    // A yes/no question is answered yes through Btn_Si, and a plain notice is closed through
    // Btn_OK.
    boxes_ = std::make_unique<AutoAnswer<TPMensaje>>([this](TPMensaje* box) {
        messages_ << box->L_Mensaje->text();
        (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    });
    QVERIFY(program_.start());
}

void TestNewsWindow::init() {
    messages_.clear();
    // Each case begins from a fresh program state; the timer is then stopped so that only tickTo
    // moves the counter.
    QVERIFY(program_.reset());
    // The timer of the test's program is driven by hand.
    program_.app->timers().stop();
}

void TestNewsWindow::cleanupTestCase() {
    // The program goes first, while the override still names the server it talks to.
    program_.app.reset();
    qunsetenv("TESSERA_WEB_HOST");
}

void TestNewsWindow::theStartFetchesTheNewsInTheBackground() {
    // The download of the start has come and gone before the first case (or is on its way).
    QTRY_COMPARE(server_.paths(), (QList<QByteArray>{"/pub/news_esp.txt", "/pub/news_eng.txt",
                                                     "/pub/news_por.txt"}));
    // Each request is compared byte for byte, spacing included, so any change to how the request
    // line is written fails here.
    for (const LocalHttpServer::Request& r : std::as_const(server_.requests))
        QCOMPARE(r.raw, "GET " + r.path + "   HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
}

void TestNewsWindow::theNoticeComesAtTickTwentyAndTheReaderShowsTheNewItems() {
    // Seven items with five already seen leaves items 6 and 7 as new.
    program_.files.write("news_esp.tmp", response(items(7)));
    settings().ui.lastNewsSeen = 5;
    // One tick short of 20 there is still no notice; the twentieth tick brings it.
    tickTo(19);
    QVERIFY(notice().isEmpty());
    tickTo(20);
    QCOMPARE(notice(), program_.app->ctx().entry(434));
    QVERIFY(settings().run.newsPending);

    const QString many = program_.app->ctx().entry(419);
    QStringList seen;
    bool checked = false;
    // The reader opens on the first tab at the oldest unread item, 6, where the up arrow is off.
    // One click down reaches item 7, the last, and turns the down arrow off. The second tab counts
    // all seven items and starts again at item 1.
    whenShown<TPNoticias>([&](TPNoticias* reader) {
        QCOMPARE(reader->RzTabControl1->currentIndex(), 0);
        QCOMPARE(reader->GB_Num_Mensajes->title(), QStringLiteral("2 ") + many);
        seen << reader->N_Noticia->text() + QLatin1Char(' ') + reader->N_Fecha->text() +
                    QLatin1Char(' ') + reader->L_Noticia->toPlainText();
        QVERIFY(!reader->SpinButtonUp->isEnabled());
        QVERIFY(reader->SpinButtonDown->isEnabled());
        QTest::mouseClick(reader->SpinButtonDown, Qt::LeftButton);
        seen << reader->N_Noticia->text();
        QVERIFY(reader->SpinButtonUp->isEnabled());
        QVERIFY(!reader->SpinButtonDown->isEnabled());
        // Every item, from the first.
        QTest::mouseClick(reader->RzTabControl1,
                          Qt::LeftButton, {}, reader->RzTabControl1->tabRect(1).center());
        QCOMPARE(reader->GB_Num_Mensajes->title(), QStringLiteral("7 ") + many);
        seen << reader->N_Noticia->text();
        checked = true;
        reader->Btn_Cerrar->click();
    });
    // A click on the status pane is what opens the reader.
    auto* pane = main().findChild<NewsNotice*>(QStringLiteral("Panel_Novedades"));
    QVERIFY(pane);
    QTest::mouseClick(pane, Qt::LeftButton);
    QVERIFY(checked);
    QCOMPARE(seen, (QStringList{QStringLiteral("6 06/05/2026 Noticia número 6"), "7", "1"}));
    // The newest item shown is the last one read, kept with the preferences.
    QCOMPARE(settings().ui.lastNewsSeen, 7);
    QVERIFY(notice().isEmpty());
    QVERIFY(!settings().run.newsPending);
    // The log must show the reader's activation before its deactivation.
    QVERIFY(inOrder(program_.log(), {"ACT NEWS", "DES NEWS"}));
    // Zeroing the value in memory and starting afresh shows that the 7 comes back from the stored
    // preferences.
    settings().ui.lastNewsSeen = 0;
    program_.app->startAfresh();
    QCOMPARE(settings().ui.lastNewsSeen, 7);
}

void TestNewsWindow::noNoticeWithoutNewItems_data() {
    QTest::addColumn<QByteArray>("tmp");
    QTest::addColumn<int>("lastRead");
    QTest::addColumn<bool>("option");
    // Each row leaves no unseen item, or has downloads turned off. "none" writes no file at all.
    QTest::newRow("an empty response file") << QByteArray() << 0 << true;
    QTest::newRow("all read") << response(items(5)) << 5 << true;
    QTest::newRow("news switched off") << response(items(7)) << 5 << false;
    QTest::newRow("no news file") << QByteArray("none") << 0 << true;
}

void TestNewsWindow::noNoticeWithoutNewItems() {
    QFETCH(QByteArray, tmp);
    QFETCH(int, lastRead);
    QFETCH(bool, option);
    if (tmp != "none") program_.files.write("news_esp.tmp", tmp);
    settings().ui.lastNewsSeen = lastRead;
    settings().ui.downloadNews = option;
    // Tick 25 runs past the tick at which the notice would appear.
    tickTo(25);
    QVERIFY(notice().isEmpty());
    QVERIFY(!settings().run.newsPending);
}

void TestNewsWindow::theMenuOpensTheReaderOnTheNewsOfAnEarlierRun() {
    // The end of a run deletes the bodies; the responses it keeps give them back.
    program_.files.write("news_esp.tmp", response(items(3)));
    // Only the kept response exists; the reader rebuilds the body from it.
    QVERIFY(!QFile::exists(program_.files.path("news_esp.txt")));
    QString shown;
    whenShown<TPNoticias>([&](TPNoticias* reader) {
        shown = reader->GB_Num_Mensajes->title() + QLatin1Char('|') + reader->L_Noticia->toPlainText();
        reader->close();
    });
    main().commands().menuItem(Command::News)->trigger();
    QCOMPARE(shown, QStringLiteral("3 ") + program_.app->ctx().entry(419) +
                        QStringLiteral("|Noticia número 1"));
    // The reader was closed on item 1 without paging, so item 1 is the newest item read.
    QCOMPARE(settings().ui.lastNewsSeen, 1);
}

void TestNewsWindow::theHelpMenuAndTheAboutBoxHandTheirAddressesToTheSystem() {
    UrlRecorder recorder;
    const WebSites& sites = program_.app->webSites();
    // With language 2 the web page command opens homePage[2]. The first About link opens
    // homePage[0] whatever the language, as the expected list shows.
    settings().install.currentLanguage = 2;
    main().commands().menuItem(Command::WebPage)->trigger();
    main().commands().menuItem(Command::Support)->trigger();
    bool clicked = false;
    whenShown<TPAcercaDe>([&](TPAcercaDe* about) {
        QCOMPARE(about->L_webmaster->text(), sites.webmasterMail);
        QTest::mouseClick(about->L_veltraxis, Qt::LeftButton);
        QTest::mouseClick(about->L_webmaster, Qt::LeftButton);
        clicked = true;
        about->close();
    });
    main().commands().menuItem(Command::About)->trigger();
    QVERIFY(clicked);
    // The addresses must arrive in the order the commands and clicks ran.
    QCOMPARE(recorder.opened,
             (QList<QUrl>{QUrl(sites.homePage[2]), QUrl("mailto:" + sites.supportMail),
                          QUrl(sites.homePage[0]), QUrl("mailto:" + sites.webmasterMail)}));
}

// A server that never answers, then one that talks nonsense: the program starts, runs and
// ends as usual, and the news of an earlier download stay as they were.
void TestNewsWindow::aSilentOrBadServerHoldsNothingUp() {
    LocalHttpServer bad;
    QVERIFY(bad.listen());
    // A stalled answer keeps the first request open, so only one request is counted while the
    // program starts and closes.
    bad.respond = [](const LocalHttpServer::Request&) { return LocalHttpServer::stall(); };
    qputenv("TESSERA_WEB_HOST", bad.hostOverride());
    Installation own;
    const QByteArray earlier = response(items(6));
    own.files.write("news_esp.tmp", earlier);
    own.launch();
    QVERIFY(own.started);
    QTRY_COMPARE(bad.requests.size(), 1);
    own.app->principal().close(); // the exit question is answered yes
    QVERIFY(!own.app->principal().isVisible());
    // Closing the program with the request still pending must leave the earlier response file as
    // it was.
    own.app.reset();
    QCOMPARE(own.files.read("news_esp.tmp"), earlier);

    bad.respond = [](const LocalHttpServer::Request&) {
        return QByteArray("\xff\xfe not a response at all\r\n\r\n0099 x\r\n");
    };
    own.launch();
    QVERIFY(own.started);
    // Four requests means the first launch's one plus the second launch's three.
    QTRY_COMPARE(bad.requests.size(), 4);
    // This short wait gives any late write the chance to happen before the file is checked.
    QTest::qWait(100);
    QCOMPARE(own.files.read("news_esp.tmp"), earlier);
    own.app->timers().stop();
    // The six earlier items with five seen still bring the notice at tick 20, so the unchanged
    // file goes on feeding it.
    own.app->ctx().settings.ui.lastNewsSeen = 5;
    while (own.app->ctx().settings.run.tickCounter < 20) own.app->timers().tick();
    QCOMPARE(own.app->principal().statusPanes().newsNotice(), own.app->ctx().entry(434));
    own.app.reset();
    // Later cases need the shared server again.
    qputenv("TESSERA_WEB_HOST", server_.hostOverride());
}

// The reader cannot read the items it was told of: the program stops with error 24.
void TestNewsWindow::anUnreadableNewsFileIsError24() {
    Installation own;
    own.files.write("news_esp.tmp", response(items(3)));
    // A directory named like the body file cannot be read as the items, so the reader fails.
    QVERIFY(QDir(own.files.dir.path()).mkdir(QStringLiteral("news_esp.txt")));
    own.launch();
    QVERIFY(own.started);
    // Boxes shown during launch are cleared, so only the News command's messages are checked.
    messages_.clear();
    own.app->principal().commands().menuItem(Command::News)->trigger();
    QVERIFY(own.app->ctx().settings.run.fatalError);
    QVERIFY(own.log().contains(QStringLiteral("ERR 24")));
    QVERIFY(!messages_.isEmpty());
    // On failure, every message seen is printed, joined by bars.
    QVERIFY2(messages_.last().contains(own.app->ctx().entry(1) + QStringLiteral(": 24")),
             qPrintable(messages_.join(u'|')));
    own.app.reset();
}

QTEST_MAIN(TestNewsWindow)
#include "test_news_window.moc"
