// The Internet services against a server of the test's own on 127.0.0.1: the news transfer
// and what survives a bad server, the news numbers and ranges, the web settings, and the
// usage counter with its opt-out.
#include "internet/connection.h"
#include "internet/news.h"
#include "internet/usagecounter.h"
#include "internet/websites.h"
#include "shell/replacefile.h"
#include "support/localhttp.h"
#include "support/tempapp.h"

#include <QNetworkDiskCache>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <thread>

using namespace tessera;
using namespace tessera::test;

namespace {

// Three news lines, each an item number, a date and a text with a CRLF end; tests that read it
// expect 3 as the newest item.
constexpr char ThreeItems[] = "0001 01/02/2026 First item\r\n"
                              "0002 02/02/2026 Second item\r\n"
                              "0003 03/02/2026 Third item\r\n";

// Points a WebHost at the local test server's port.
WebHost local(const LocalHttpServer& server) {
    return {QStringLiteral("127.0.0.1"), server.port()};
}

// A port of this machine where nothing listens.
WebHost closedPort() {
    // Listening on port 0 gets a free port from the system, and closing at once leaves a port
    // where nothing answers.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return {QStringLiteral("127.0.0.1"), port};
}

// Runs a fetch on a worker thread while the test's event loop serves the requests.
news::FetchResult fetchWhileServing(const WebHost& host, const TempApp& app,
                                    const std::atomic<bool>& closing,
                                    const news::FetchLimits& limits = {}) {
    // news::fetch blocks, and the LocalHttpServer answers through this thread's event loop, so the
    // fetch runs on a worker while qWait keeps events moving. The atomic done ends the loop, and
    // join makes result safe to read.
    std::atomic<bool> done{false};
    news::FetchResult result{};
    std::thread worker([&] {
        result = news::fetch(host, QStringLiteral("pub/news_eng.txt"), app.path("news_eng.tmp"),
                             app.path("news_eng.txt"), closing, limits);
        done = true;
    });
    while (!done) QTest::qWait(5);
    worker.join();
    return result;
}

} // namespace

class TestInternet : public QObject {
    Q_OBJECT
private slots:
    void theRequestIsSentByteForByteAndTheBodyKeepsItsLines();
    void aBadServerLeavesThePreviousNewsWhole_data();
    void aBadServerLeavesThePreviousNewsWhole();
    void theClosingFlagStopsAStalledTransfer();
    void theDownloadFetchesTheThreeLanguagesAndEndsWithoutAConnection();
    void theNewestItemComesFromTheLastLine_data();
    void theNewestItemComesFromTheLastLine();
    void theReaderRangesAndCounts_data();
    void theReaderRangesAndCounts();
    void anItemLineSplitsAtItsColumns();
    void aDeletedBodyComesBackFromTheResponse();
    void webSettingsComeFromTheFileAndTheOverride();
    void theConnectionCheckAnswersOffTheInterfaceThread();
    void theUsageCounterRequestsOnlyWhatItShould_data();
    void theUsageCounterRequestsOnlyWhatItShould();
};

void TestInternet::theRequestIsSentByteForByteAndTheBodyKeepsItsLines() {
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.respond = [](const LocalHttpServer::Request&) {
        return QByteArray("HTTP/1.0 200 OK\r\nServer: test\r\nContent-Type: text/plain\r\n\r\n") +
               ThreeItems;
    };
    TempApp app;
    const std::atomic<bool> closing{false};
    // A whole response leaves the raw response, headers included, in the .tmp file and only the
    // body in the .txt file, with no twin file of the .tmp left behind.
    QCOMPARE(fetchWhileServing(local(server), app, closing), news::FetchResult::Done);
    QCOMPARE(server.requests.size(), 1);
    // The path gains its leading slash; three blanks before the protocol, as the server expects.
    QCOMPARE(server.requests[0].raw,
             QByteArray("GET /pub/news_eng.txt   HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"));
    QCOMPARE(app.read("news_eng.txt"), QByteArray(ThreeItems));
    QVERIFY(app.read("news_eng.tmp").startsWith("HTTP/1.0 200 OK\r\n"));
    QVERIFY(!QFile::exists(TwinFile::twinName(app.path("news_eng.tmp"))));
}

void TestInternet::aBadServerLeavesThePreviousNewsWhole_data() {
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<int>("expected");
    // Every bad response must give TransferFailed; the column is an int, so the enum is compared
    // as one.
    const int failed = int(news::FetchResult::TransferFailed);
    QTest::newRow("garbage") << QByteArray("\x13\x07garbage without any shape\r\n\r\n0009 x") << failed;
    QTest::newRow("a status line after garbage")
        << QByteArray("\x0c\x0c HTTP/1.0 200 OK\r\n\r\n0009 01/01/2026 x\r\n") << failed;
    QTest::newRow("an error page") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n<html>no</html>")
                                   << failed;
    QTest::newRow("closed mid-response")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 500\r\n\r\n0009 01/01/2026 cut") << failed;
    QTest::newRow("closed before a word") << QByteArray("") << failed;
    // stall() keeps the connection open without sending anything, and the 300 ms stallMs below
    // ends that.
    QTest::newRow("stalled") << LocalHttpServer::stall() << failed;
}

void TestInternet::aBadServerLeavesThePreviousNewsWhole() {
    QFETCH(QByteArray, response);
    QFETCH(int, expected);
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.respond = [response](const LocalHttpServer::Request&) { return response; };
    TempApp app;
    // A previous good download is written first; after a failure both files must be byte for byte
    // what they were, and latestItem still reads item 3 from the old .tmp.
    const QByteArray oldResponse = QByteArray("HTTP/1.0 200 OK\r\n\r\n") + ThreeItems;
    app.write("news_eng.tmp", oldResponse);
    app.write("news_eng.txt", ThreeItems);
    const std::atomic<bool> closing{false};
    news::FetchLimits quick;
    quick.stallMs = 300;
    QCOMPARE(int(fetchWhileServing(local(server), app, closing, quick)), expected);
    QCOMPARE(app.read("news_eng.tmp"), oldResponse);
    QCOMPARE(app.read("news_eng.txt"), QByteArray(ThreeItems));
    QCOMPARE(news::latestItem(app.path("news_eng.tmp")), std::optional<int>(3));
}

void TestInternet::theClosingFlagStopsAStalledTransfer() {
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.respond = [](const LocalHttpServer::Request&) { return LocalHttpServer::stall(); };
    TempApp app;
    std::atomic<bool> closing{false};
    // The server would keep the transfer waiting for a minute; the flag ends it at once.
    news::FetchLimits patient;
    patient.stallMs = 60000;
    // The timer fires 200 ms in, from the qWait loop inside fetchWhileServing, long before the
    // 60-second stall limit. The result must be Stopped rather than TransferFailed, and no .tmp
    // file may remain.
    QTimer::singleShot(200, [&] { closing = true; });
    QCOMPARE(fetchWhileServing(local(server), app, closing, patient), news::FetchResult::Stopped);
    QVERIFY(!QFile::exists(app.path("news_eng.tmp")));
}

void TestInternet::theDownloadFetchesTheThreeLanguagesAndEndsWithoutAConnection() {
    LocalHttpServer server;
    QVERIFY(server.listen());
    // Each answer echoes the requested path, so every language's body names the file it came from.
    server.respond = [](const LocalHttpServer::Request& r) {
        return LocalHttpServer::ok("0001 01/02/2026 " + r.path + "\r\n");
    };
    TempApp app;
    {
        NewsDownload download;
        QSignalSpy finished(&download, &NewsDownload::finished);
        download.start(local(server), app.ctx.settings.install.appDir);
        QTRY_COMPARE(finished.size(), 1);
        // finished carries false here and in the offline run alike.
        QCOMPARE(finished[0][0].toBool(), false);
    }
    // The files are requested from the pub folder in the order Spanish, English, Portuguese.
    QCOMPARE(server.paths(), (QList<QByteArray>{"/pub/news_esp.txt", "/pub/news_eng.txt",
                                                "/pub/news_por.txt"}));
    for (const char* code : news::Codes)
        QCOMPARE(app.read(QStringLiteral("news_%1.txt").arg(QLatin1String(code))),
                 QByteArray("0001 01/02/2026 /pub/news_") + code + ".txt\r\n");

    // Without a connection nothing is fetched, nothing is flagged and nothing changes.
    TempApp offline;
    NewsDownload download;
    QSignalSpy finished(&download, &NewsDownload::finished);
    // Against the closed port, finished still comes exactly once and no .tmp file is created.
    download.start(closedPort(), offline.ctx.settings.install.appDir);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toBool(), false);
    QVERIFY(!QFile::exists(offline.path("news_esp.tmp")));
}

void TestInternet::theNewestItemComesFromTheLastLine_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("latest");
    // An empty file gives 0, while a missing file, checked in the test body, gives an empty
    // optional.
    QTest::newRow("an empty file") << QByteArray() << 0;
    QTest::newRow("the last of three") << QByteArray(ThreeItems) << 3;
    // Header lines before the body are skipped, and the number comes from the last line only: 7,
    // not 6.
    QTest::newRow("seven") << QByteArray("HTTP/1.0 200 OK\r\n\r\n0006 a\r\n0007 05/05/2026 b\r\n") << 7;
    // A last line without a leading number yields 0 even though an earlier line has one.
    QTest::newRow("not a number") << QByteArray("0001 x\r\nabcd efg\r\n") << 0;
}

void TestInternet::theNewestItemComesFromTheLastLine() {
    QFETCH(QByteArray, content);
    QFETCH(int, latest);
    TempApp app;
    app.write("news_esp.tmp", content);
    QCOMPARE(news::latestItem(app.path("news_esp.tmp")), std::optional<int>(latest));
    QCOMPARE(news::latestItem(app.path("missing.tmp")), std::nullopt);
}

void TestInternet::theReaderRangesAndCounts_data() {
    QTest::addColumn<int>("latest");
    QTest::addColumn<int>("lastRead");
    QTest::addColumn<bool>("allTab");
    QTest::addColumn<QList<int>>("range");
    QTest::addColumn<QString>("count");
    // The unread range runs from lastRead + 1 to latest and starts at its first item, so 5 read of
    // 7 gives 6 to 7. With nothing new all three values are 0, and the all tab runs from 1 to
    // latest.
    QTest::newRow("two new") << 7 << 5 << false << QList<int>{6, 7, 6} << "2 many";
    // countText uses the singular word only for a count of exactly 1; 0 takes the plural.
    QTest::newRow("one new") << 6 << 5 << false << QList<int>{6, 6, 6} << "1 one";
    QTest::newRow("nothing new") << 5 << 5 << false << QList<int>{0, 0, 0} << "0 many";
    QTest::newRow("all of seven") << 7 << 5 << true << QList<int>{1, 7, 1} << "7 many";
    QTest::newRow("no news at all") << 0 << 0 << true << QList<int>{0, 0, 0} << "0 many";
}

void TestInternet::theReaderRangesAndCounts() {
    QFETCH(int, latest);
    QFETCH(int, lastRead);
    QFETCH(bool, allTab);
    QFETCH(QList<int>, range);
    QFETCH(QString, count);
    const news::Range r = allTab ? news::allRange(latest) : news::unreadRange(latest, lastRead);
    QCOMPARE((QList<int>{r.first, r.last, r.current}), range);
    QCOMPARE(news::countText(r, QStringLiteral("one"), QStringLiteral("many")), count);
}

void TestInternet::anItemLineSplitsAtItsColumns() {
    // The line splits into number 12, the date and the remaining text with its non-ASCII
    // characters kept; a line too short for the columns gives number 0.
    const news::Item item = news::parseItem(QStringLiteral("0012 24/05/2004 Nueva versión, ¡ya!"));
    QCOMPARE(item.number, 12);
    QCOMPARE(item.date, QStringLiteral("24/05/2004"));
    QCOMPARE(item.text, QStringLiteral("Nueva versión, ¡ya!"));
    QCOMPARE(news::parseItem(QStringLiteral("xx")).number, 0);
}

void TestInternet::aDeletedBodyComesBackFromTheResponse() {
    TempApp app;
    app.write("news_por.tmp", QByteArray("HTTP/1.0 200 OK\r\nA: b\r\n\r\n") + ThreeItems);
    // The body is what follows the blank line that ends the headers in the .tmp.
    QVERIFY(news::restoreBody(app.path("news_por.tmp"), app.path("news_por.txt")));
    QCOMPARE(app.read("news_por.txt"), QByteArray(ThreeItems));
    // A body already there is left alone.
    app.write("news_por.txt", "0001 kept\r\n");
    // An existing .txt is kept and still counts as success, while a missing .tmp gives false.
    QVERIFY(news::restoreBody(app.path("news_por.tmp"), app.path("news_por.txt")));
    QCOMPARE(app.read("news_por.txt"), QByteArray("0001 kept\r\n"));
    QVERIFY(!news::restoreBody(app.path("none.tmp"), app.path("none.txt")));
}

void TestInternet::webSettingsComeFromTheFileAndTheOverride() {
    TempApp app;
    app.write("web.ini", "[hosts]\nmaker=news.example.net\nforum=talk.example.net:8080\n"
                         "counter=\n[mail]\nsupport=help@example.net\n");
    // An empty override leaves the hosts as the file gives them.
    const WebSites fromFile = WebSites::load(app.path("web.ini"), QString());
    QCOMPARE(fromFile.maker.authority(), QStringLiteral("news.example.net"));
    // The forum host's own port 8080 stays in the URL.
    QCOMPARE(pageUrl(fromFile, WebPage::Forum, 0),
             QUrl(QStringLiteral("http://talk.example.net:8080/modules.php?name=Forums")));
    // Language index 2 selects the por folder for the page.
    QCOMPARE(pageUrl(fromFile, WebPage::PublicLibrary, 2),
             QUrl(QStringLiteral("http://news.example.net/por/libpublica.htm")));
    QCOMPARE(mailUrl(fromFile.supportMail), QUrl(QStringLiteral("mailto:help@example.net")));
    // No counter host: nothing to count, and the override does not invent one.
    QVERIFY(!fromFile.counter.isSet());
    // The override replaces the authority of each set host, the forum's port included, yet leaves
    // the empty counter host empty.
    const WebSites local = WebSites::load(app.path("web.ini"), QStringLiteral("127.0.0.1:8123"));
    QVERIFY(!local.counter.isSet());
    QCOMPARE(pageUrl(local, WebPage::Faq, 1),
             QUrl(QStringLiteral("http://127.0.0.1:8123/nuke/modules.php?name=FAQ")));
    QCOMPARE(local.forum.authority(), QStringLiteral("127.0.0.1:8123"));
    // The About box: the main address in English, the Spanish page for the other two.
    const WebSites defaults = WebSites::load(app.path("missing.ini"), QString());
    QCOMPARE(aboutHomePageUrl(defaults, 1), QUrl(defaults.homeMain));
    QCOMPARE(aboutHomePageUrl(defaults, 2), QUrl(defaults.homePage[0]));
    QCOMPARE(homePageUrl(defaults, 2), QUrl(defaults.homePage[2]));
    // 99999 is beyond the 16-bit port range, so the host counts as not set.
    QVERIFY(!WebHost::parse(QStringLiteral("host:99999")).isSet());
}

void TestInternet::theConnectionCheckAnswersOffTheInterfaceThread() {
    LocalHttpServer server;
    QVERIFY(server.listen());
    QObject receiver;
    std::optional<bool> answer;
    Qt::HANDLE answeredOn = nullptr;
    // receiver is the callback's context object, and the callback must run on the calling thread,
    // which answeredOn checks.
    checkConnection(local(server), &receiver, [&](bool reached) {
        answer = reached;
        answeredOn = QThread::currentThreadId();
    });
    // The check returns before it has an answer; the answer comes on this thread.
    QVERIFY(!answer);
    QTRY_VERIFY(answer.has_value());
    QVERIFY(*answer);
    QCOMPARE(answeredOn, QThread::currentThreadId());
    answer.reset();
    // Against the closed port the answer is false.
    checkConnection(closedPort(), &receiver, [&](bool reached) { answer = reached; });
    QTRY_VERIFY(answer.has_value());
    QVERIFY(!*answer);
}

void TestInternet::theUsageCounterRequestsOnlyWhatItShould_data() {
    QTest::addColumn<bool>("counterHost");
    QTest::addColumn<bool>("optOut");
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<QString>("computer");
    QTest::addColumn<QList<QByteArray>>("pages");
    using Pages = QList<QByteArray>;
    // A first run asks for both counter pages and later starts only for cont_exe. A computer id
    // listed in maker_computers skips cont_id. no.txt or an empty counter host stops every
    // request.
    QTest::newRow("first run") << true << false << true << "1234567890"
                               << Pages{"/cont_id.htm", "/cont_exe.htm"};
    QTest::newRow("a later start") << true << false << false << "1234567890" << Pages{"/cont_exe.htm"};
    QTest::newRow("the maker's computer") << true << false << true << "0000000042"
                                          << Pages{"/cont_exe.htm"};
    QTest::newRow("no.txt") << true << true << true << "1234567890" << Pages{};
    QTest::newRow("no counter host") << false << false << true << "1234567890" << Pages{};
}

void TestInternet::theUsageCounterRequestsOnlyWhatItShould() {
    QFETCH(bool, counterHost);
    QFETCH(bool, optOut);
    QFETCH(bool, firstRun);
    QFETCH(QString, computer);
    QFETCH(QList<QByteArray>, pages);
    LocalHttpServer server;
    QVERIFY(server.listen());
    TempApp app;
    app.write("web.ini", QByteArray("[hosts]\ncounter=") + (counterHost ? "count.example.net" : "") +
                             "\n[counter]\nfragments=count.example, hits.example\n"
                             "maker_computers=0000000042, 0000000043\n");
    if (optOut) app.write("no.txt", "");
    app.ctx.settings.install.computerId = computer;
    // The override points the set counter host at the local server, while the cache keys below
    // keep the count.example.net name from the file.
    const WebSites sites = WebSites::load(app.path("web.ini"), QString::fromLatin1(server.hostOverride()));

    UsageCounter counter(app.ctx);
    // A counter page and another page in the program's cache: only the first may go.
    const auto cachePage = [&](const QUrl& url) {
        QNetworkCacheMetaData meta;
        meta.setUrl(url);
        meta.setSaveToDisk(true);
        // prepare and insert put an entry straight into the counter's own disk cache, with no
        // request made.
        QIODevice* data = counter.cache().prepare(meta);
        QVERIFY(data);
        data->write("cached");
        counter.cache().insert(data);
    };
    const QUrl counterPage(QStringLiteral("http://count.example.net/cont_exe.htm"));
    const QUrl otherPage(QStringLiteral("http://www.example.net/index.htm"));
    cachePage(counterPage);
    cachePage(otherPage);

    QSignalSpy done(&counter, &UsageCounter::done);
    counter.run(sites, firstRun);
    QTRY_COMPARE(done.size(), 1);
    // done carries the number of pages requested.
    QCOMPARE(done[0][0].toInt(), int(pages.size()));
    QTRY_COMPARE(server.paths().size(), pages.size());
    QTest::qWait(50); // a page that should not come would come now
    QCOMPARE(server.paths(), pages);
    // Each run logs STAT start, and the connection check entry comes after it.
    const QStringList log = app.logLines();
    QVERIFY(log.indexOf(QStringLiteral("STAT start")) >= 0);
    QVERIFY(log.indexOf(QStringLiteral("STAT connection chk")) > log.indexOf(QStringLiteral("STAT start")));
    // Counting forgets the cached counter pages; not counting leaves the cache alone.
    QCOMPARE(counter.cache().metaData(counterPage).isValid(), pages.isEmpty());
    QVERIFY(counter.cache().metaData(otherPage).isValid());
}

QTEST_GUILESS_MAIN(TestInternet)
#include "test_internet.moc"
