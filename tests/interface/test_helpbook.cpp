/*
 * Tests HelpBook, which reads an HTML help file into a title and a list of topics split at
 * headings, each with its level, chapter, links, source and plain text. It also tests search
 * ranking over those topics and check, which reports structural problems. Small helpers turn
 * topics, hits and problems into strings, so that each data row is a plain list comparison.
 * Further tests feed malformed and random input to ensure reading always finishes, and load the
 * help files shipped for each language, requiring them to pass check and to share one outline.
 */
#include "interface/helpbook.h"
#include "shell/helpfiles.h"
#include "shell/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessera;

namespace {

// Two chapters, the first with two topics; an accent, an entity, a link written twice,
// attributes in capitals and without quotes. Windows-1252 bytes, as help files are.
const QByteArray Fixture = "<html><head><meta charset=\"windows-1252\">"
                           "<title>Fixture help</title></head><body>\r\n"
                           "<h1 id=\"start\">Welcome</h1>\r\n"
                           "<p>Start here, then read about <a href=\"#levels\">levels</a>.</p>\r\n"
                           "<ul><li><a href=\"#practice\">P</a></li>"
                           "<li><a href=\"#levels\">L</a></li></ul>\r\n"
                           "<h2 id=\"practice\">Pr\xe1"
                           "ctica diaria</h2>\r\n"
                           "<p>Open a book and practise daily. Levels rise: see "
                           "<a href='#levels'>levels</a>.</p>\r\n"
                           "<H2 ID=levels class=x>Learning &amp; levels</H2>\r\n"
                           "<p>Thirteen levels &lt;0..13&gt;.</p><p>pr\xe1"
                           "ctica, practica</p>\r\n"
                           "<h1 id=\"other\">Reference</h1>\r\n"
                           "<p>Keyboard and files.</p>\r\n"
                           "</body></html>\r\n";

QStringList ids(const HelpBook& book) {
    QStringList result;
    for (const HelpTopic& topic : book.topics())
        result << topic.id;
    return result;
}

// hit.topic is an index into topics(), so the result lists ids in the order search ranked them.
QStringList hitIds(const HelpBook& book, const QString& words) {
    QStringList result;
    for (const HelpHit& hit : book.search(words))
        result << book.topics()[hit.topic].id;
    return result;
}

// Kinds is indexed by problem.kind, so its order must follow the order of the problem kinds. A
// problem with a detail becomes, for example, "DuplicateId a".
QStringList problems(const HelpBook& book) {
    static const char* const Kinds[] = {"NoTopics",     "MissingId",   "MalformedId",
                                        "DuplicateId",  "UnknownLink", "ExternalLink",
                                        "ForbiddenTag", "Unreachable", "ChapterOmitsTopic"};
    QStringList result;
    for (const HelpProblem& problem : book.check())
        result << QString::fromLatin1(Kinds[problem.kind]) +
                      (problem.detail.isEmpty() ? QString() : QLatin1Char(' ') + problem.detail);
    return result;
}

// Indexed by the language constants, as outlines is in the last test. Both rely on Spanish,
// English and Portuguese being 0, 1 and 2.
const char* const LanguageCodes[3] = {"ESP", "ENG", "POR"};

// The help file of a language the program would install: the highest-numbered one.
QString shippedHelpFile(int language) {
    const QDir data(QStringLiteral(TESSERA_DATA_DIR));
    // Counting down means the first file that exists is the highest-numbered one. With none, the
    // empty path makes shippedHelpFiles fail with its message.
    for (int n = 999; n >= 0; --n)
        if (const QString path = data.filePath(helpFileName(language, n)); QFileInfo::exists(path))
            return path;
    return QString();
}

} // namespace

class TestHelpBook : public QObject {
    Q_OBJECT
private slots:
    void readsChaptersTopicsAndLinks();
    void search_data();
    void search();
    void check_data();
    void check();
    void malformedInput_data();
    void malformedInput();
    void junkNeverStopsTheReading();
    void unreadableFileIsNoBook();
    void shippedHelpFiles_data();
    void shippedHelpFiles();
    void shippedLanguagesShareTheirTopics();
};

void TestHelpBook::readsChaptersTopicsAndLinks() {
    const HelpBook book = HelpBook::fromBytes(Fixture);
    QCOMPARE(book.title(), QStringLiteral("Fixture help"));
    QCOMPARE(ids(book), QStringList({"start", "practice", "levels", "other"}));
    const QList<HelpTopic>& t = book.topics();
    QCOMPARE(t[0].title, QStringLiteral("Welcome"));
    QCOMPARE(t[1].title, QStringLiteral("Pr\u00e1ctica diaria"));
    QCOMPARE(t[2].title, QStringLiteral("Learning & levels"));
    QCOMPARE(QList<int>({t[0].level, t[1].level, t[2].level, t[3].level}),
             QList<int>({1, 2, 2, 1}));
    // An h1 topic has chapter -1. An h2 takes the index of the h1 before it, so practice and
    // levels both get 0, and topicsOf(0) returns their indices 1 and 2.
    QCOMPARE(QList<int>({t[0].chapter, t[1].chapter, t[2].chapter, t[3].chapter}),
             QList<int>({-1, 0, 0, -1}));
    QCOMPARE(book.topicsOf(0), QList<int>({1, 2}));
    QVERIFY(book.topicsOf(3).isEmpty());
    QCOMPARE(book.defaultTopic(), 0);
    QCOMPARE(book.indexOf(QStringLiteral("levels")), 2);
    QCOMPARE(book.indexOf(QStringLiteral("missing")), -1);
    // Each link once, in the order met.
    QCOMPARE(t[0].links, QStringList({"levels", "practice"}));
    QCOMPARE(t[1].links, QStringList({"levels"}));
    QVERIFY(t[3].links.isEmpty());
    // A topic's source runs from its heading to the next one; its text leaves the heading out.
    QVERIFY(t[2].html.startsWith(QStringLiteral("<H2 ID=levels")));
    QVERIFY(t[2].html.contains(QStringLiteral("practica</p>")));
    QVERIFY(!t[2].html.contains(QStringLiteral("Reference")));
    // Entities are decoded and each paragraph becomes a line, so "&lt;0..13&gt;" reads "<0..13>"
    // and the two paragraphs join with a newline.
    QCOMPARE(t[2].text, QStringLiteral("Thirteen levels <0..13>.\npr\u00e1ctica, practica"));
    // The last topic's source ends before the closing body tag.
    QVERIFY(!t[3].html.contains(QStringLiteral("</body>")));
    QCOMPARE(t[3].text, QStringLiteral("Keyboard and files."));
    QVERIFY(book.check().isEmpty());
}

void TestHelpBook::search_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<QStringList>("found");
    // One match in a title outweighs two in a text.
    QTest::newRow("accents aside, title first") << "practica" << QStringList{"practice", "levels"};
    QTest::newRow("case and accents of the query")
        << "PR\u00c1CTICA" << QStringList{"practice", "levels"};
    // "levels" matches the levels topic in its title and text, the practice topic twice in its
    // text, and the start topic once.
    QTest::newRow("by the number of matches")
        << "levels" << QStringList{"levels", "practice", "start"};
    QTest::newRow("a word finds longer words") << "practi" << QStringList{"practice", "levels"};
    // Holding both words comes before many matches of one.
    QTest::newRow("more words first")
        << "open levels" << QStringList{"practice", "levels", "start"};
    QTest::newRow("punctuation between words") << "keyboard, files!" << QStringList{"other"};
    QTest::newRow("signs are no words") << "learning &" << QStringList{"levels"};
    QTest::newRow("nothing") << "zebra" << QStringList{};
    QTest::newRow("no words") << " ,;. " << QStringList{};
}

void TestHelpBook::search() {
    QFETCH(QString, words);
    QFETCH(QStringList, found);
    QCOMPARE(hitIds(HelpBook::fromBytes(Fixture), words), found);
}

void TestHelpBook::check_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("found");
    // Lists the headings, lists, inline marks, line breaks and table markup that check accepts
    // without a problem.
    QTest::newRow("sound") << "<h1 id=\"a\">A</h1><p>x</p><ul><li><a href=\"#b\">B</a></li></ul>"
                              "<h2 id=\"b\">B</h2><h3>Sub</h3><ol><li><i>i</i><br></li></ol>"
                              "<table border=\"1\" cellpadding=\"3\"><tr><th>x</th><td><b>y</b>"
                              "</td></tr></table>"
                           << QStringList{};
    QTest::newRow("no headings") << "<p>Only text.</p>" << QStringList{"NoTopics"};
    QTest::newRow("heading without id") << "<h1>A</h1>" << QStringList{"MissingId"};
    QTest::newRow("malformed id") << "<h1 id=\"First Steps\">A</h1>"
                                  << QStringList{"MalformedId First Steps"};
    QTest::newRow("duplicate id") << "<h1 id=\"a\">A</h1><h1 id=\"a\">B</h1>"
                                  << QStringList{"DuplicateId a"};
    QTest::newRow("unknown link") << "<h1 id=\"a\">A</h1><p><a href=\"#nowhere\">x</a></p>"
                                  << QStringList{"UnknownLink nowhere"};
    QTest::newRow("link out of the help")
        << "<h1 id=\"a\">A</h1><p><a href=\"http://example.org/\">x</a> <a href=\"mailto:x\">y</a>"
        << QStringList{"ExternalLink http://example.org/", "ExternalLink mailto:x"};
    QTest::newRow("foreign tags") << "<h1 id=\"a\">A</h1><img src=\"x.png\"><div>d</div>"
                                     "<script>alert(1)</script>"
                                  << QStringList{"ForbiddenTag img", "ForbiddenTag div",
                                                 "ForbiddenTag script"};
    // An h2 before any h1 belongs to no chapter, so nothing leads to it.
    QTest::newRow("topic before any chapter")
        << "<h2 id=\"a\">A</h2><h1 id=\"b\">B</h1>" << QStringList{"Unreachable a"};
    // The h1 "a" has no link to its topic "b", so the chapter omits it.
    QTest::newRow("chapter without its link")
        << "<h1 id=\"a\">A</h1><h2 id=\"b\">B</h2>" << QStringList{"ChapterOmitsTopic b"};
}

void TestHelpBook::check() {
    QFETCH(QString, html);
    QFETCH(QStringList, found);
    QCOMPARE(problems(HelpBook::fromHtml(html)), found);
}

void TestHelpBook::malformedInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("titles");
    // Each row gives the titles of the topics read. An empty list also means defaultTopic returns
    // -1.
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("text without headings")
        << QByteArray("just words < and > here") << QStringList{};
    QTest::newRow("heading never closed")
        << QByteArray("<h1 id=a>Open title<p>body text") << QStringList{"Open title"};
    QTest::newRow("file ends in a topic")
        << QByteArray("<h1 id=a>A</h1><p>x<h2 id=b>B") << QStringList{"A", "B"};
    QTest::newRow("tag never ends")
        << QByteArray("<h1 id=\"a\">A</h1><h2 id=\"b") << QStringList{"A", ""};
    QTest::newRow("comment never ends")
        << QByteArray("<h1>A</h1><!-- <h2>B</h2>") << QStringList{"A"};
    QTest::newRow("heading inside a script")
        << QByteArray("<script><h1>no</h1></script><h1>Yes</h1>") << QStringList{"Yes"};
    QTest::newRow("stray brackets") << QByteArray("<<<>>><h1><h2 id=>") << QStringList{"", ""};
    // Anything after the closing body tag is ignored, so heading B gives no topic.
    QTest::newRow("headings after the end")
        << QByteArray("<h1>A</h1></body><h1>B</h1>") << QStringList{"A"};
}

void TestHelpBook::malformedInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, titles);
    const HelpBook book = HelpBook::fromBytes(bytes);
    QStringList read;
    for (const HelpTopic& topic : book.topics())
        read << topic.title;
    QCOMPARE(read, titles);
    QCOMPARE(book.defaultTopic(), titles.isEmpty() ? -1 : 0);
    // A broken book is searched and checked like any other.
    book.search(QStringLiteral("open title"));
    book.check();
}

void TestHelpBook::junkNeverStopsTheReading() {
    // A fixed seed makes the noise, and so the topic count, the same on every run.
    QRandomGenerator random(20261214);
    QByteArray junk(200000, '\0');
    for (char& c : junk)
        c = char(random.bounded(256));
    // Sprinkle the characters the reader looks for among the noise.
    for (int k = 0; k < 2000; ++k)
        junk.insert(random.bounded(junk.size()), "<h2 id=x>&#x41;<a href=#y>");
    const HelpBook noise = HelpBook::fromBytes(junk);
    // Random "<" swallow some of them as attributes of a tag that never was.
    QVERIFY(noise.topics().size() > 1000 && noise.topics().size() <= 2100);
    noise.search(QStringLiteral("x a b"));
    QVERIFY(!noise.check().isEmpty());

    // Many topics at once are read in one pass, not one per topic.
    QElapsedTimer clock;
    clock.start();
    const HelpBook many =
        HelpBook::fromBytes(QByteArray("<h1 id=a>A</h1><p><a href=#a>a</a></p>").repeated(30000));
    QCOMPARE(many.topics().size(), 30000);
    // The link to "a" always resolves, so each of the 29999 repeated ids gives exactly one
    // DuplicateId and nothing else is reported.
    QCOMPARE(many.check().size(), 29999); // every id but the first is a duplicate
    QVERIFY2(clock.elapsed() < 20000, "reading many topics took too long");
}

void TestHelpBook::unreadableFileIsNoBook() {
    QTemporaryDir dir;
    // Loading a file that does not exist yields no value rather than an empty book.
    QVERIFY(!HelpBook::load(dir.filePath(QStringLiteral("help.hlp"))).has_value());
    QFile file(dir.filePath(QStringLiteral("help.hlp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Fixture);
    file.close();
    const std::optional<HelpBook> book = HelpBook::load(file.fileName());
    QVERIFY(book.has_value());
    QCOMPARE(book->topics().size(), 4);
}

void TestHelpBook::shippedHelpFiles_data() {
    QTest::addColumn<int>("language");
    // The language codes name the data rows, so a failure says which language's file is at fault.
    for (int language : {Spanish, English, Portuguese})
        QTest::newRow(LanguageCodes[language]) << language;
}

void TestHelpBook::shippedHelpFiles() {
    QFETCH(int, language);
    const QString path = shippedHelpFile(language);
    QVERIFY2(!path.isEmpty(), "no help file for the language");
    const std::optional<HelpBook> book = HelpBook::load(path);
    QVERIFY(book.has_value());
    QStringList faults;
    for (const HelpProblem& problem : book->check())
        faults << problem.describe(book->topics());
    // On failure, the message names the file and gives one line per problem, as described by the
    // book.
    QVERIFY2(faults.isEmpty(), qPrintable(QFileInfo(path).fileName() + QStringLiteral(":\n") +
                                          faults.join(QLatin1Char('\n'))));
    QCOMPARE(book->topics().first().id, QStringLiteral("welcome"));
    for (const HelpTopic& topic : book->topics())
        QVERIFY2(!topic.title.isEmpty() && !topic.text.isEmpty(), qPrintable(topic.id));
}

void TestHelpBook::shippedLanguagesShareTheirTopics() {
    QList<QStringList> outlines;
    for (int language : {Spanish, English, Portuguese}) {
        const std::optional<HelpBook> book = HelpBook::load(shippedHelpFile(language));
        QVERIFY(book.has_value());
        QStringList outline;
        for (const HelpTopic& topic : book->topics())
            outline << QStringLiteral("h%1 %2").arg(topic.level).arg(topic.id);
        outlines << outline;
    }
    QCOMPARE(outlines[Spanish], outlines[English]);
    QCOMPARE(outlines[Portuguese], outlines[English]);
}

// HelpBook needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestHelpBook)
#include "test_helpbook.moc"
