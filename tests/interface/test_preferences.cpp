/*
 * Checks reading and writing of user.dat, a file of one value per line in a fixed order, written
 * with CRLF line ends in Windows-1252. Each test runs in a TempApp, whose ctx carries the Settings
 * that the reader fills and the writer saves, and whose clock supplies today's date. saved()
 * flattens every stored setting into a named value tagged with the file line that completes it.
 * Whole settings can then be compared as text and, after a damaged read, split into lines that
 * were read and lines left at their initial values. Tests either write a file with
 * writeUserPreferences and edit single lines, or start from the hand-laid Fixture.
 */
#include "interface/preferences.h"
#include "support/tempapp.h"

#include <QDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// One saved value as the reader leaves it, with the line of the file that
// completes it (for a file written from distinctive() below).
struct Value {
    int line;
    QString name;
    QString value;
};

// An invalid colour prints as "invalid" rather than through name(), so an unset colour is told
// apart in the text.
QString colourText(const QColor& c) {
    return c.isValid() ? c.name() : QStringLiteral("invalid");
}
QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// Every saved setting, in file order.
QList<Value> saved(const Settings& s) {
    // Booleans print as 1 or 0 and numbers go through qint64, so fields of every integer width
    // share one helper.
    const auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto n = [](qint64 v) { return QString::number(v); };
    QList<Value> values = {
        {1, "working mode", n(s.ui.workingMode)},
        {2, "interface style", n(s.ui.interfaceStyle)},
        {3, "toolbar style", n(s.ui.toolbarStyle)},
        {4, "library style", n(s.ui.libraryStyle)},
        {5, "transparency", n(s.ui.toolbarTransparency)},
        {7, "icon size", n(s.ui.iconSize)},
        {8, "start maximised", b(s.ui.startMaximised)},
        {12, "window rectangle", rectText(s.ui.mainWindowRect)},
        {13, "show library", b(s.ui.showLibrary)},
        {14, "tools bar", b(s.ui.showToolsBar)},
        {15, "interface bar", b(s.ui.showInterfaceBar)},
        {16, "library bar", b(s.ui.showLibraryBar)},
        {17, "status bar", b(s.ui.showStatusBar)},
        {18, "editing bar", n(s.ui.editingBar)},
        {19, "suggestion bar", b(s.ui.showSuggestionBar)},
        {20, "chronometer", b(s.ui.showChronometer)},
        {21, "character palette", b(s.ui.showCharacterPalette)},
        {22, "editor character palette", b(s.ui.showEditorCharacterPalette)},
        {23, "anchored panels", b(s.ui.anchoredPanels)},
        {24, "library position", n(s.ui.libraryPosition)},
        {25, "window colour", colourText(s.ui.windowColour)},
        {26, "graph", n(s.practice.graphShown)},
        {28, "period",
         s.practice.periodStart.toString(Qt::ISODate) + "/" +
             s.practice.periodEnd.toString(Qt::ISODate)},
        {29, "cumulative", n(s.practice.cumulative)},
        {30, "user name", s.user.userName},
        {33, "user details", s.user.userDetails},
        {34, "e-mail", s.user.userEmail},
        {35, "show total records", b(s.practice.showTotalRecords)},
        {36, "show level-0 records", b(s.practice.showLevel0Records)},
        {37, "tab position", n(s.practice.tabPosition)},
        {38, "tab width", n(s.practice.tabWidth)},
        {39, "confirm deletion", b(s.practice.confirmRecordDeletion)},
        {40, "backup directory", s.practice.backupDir},
        {41, "tips at start", b(s.ui.showTipsAtStart)},
        {42, "download news", b(s.ui.downloadNews)},
        {43, "backup interval", n(s.practice.backupInterval)},
        {44, "hints", b(s.ui.showHints)},
        {45, "distinguish accents", b(s.practice.distinguishAccents)},
        {46, "distinguish case", b(s.practice.distinguishCase)},
        {47, "last news seen", n(s.ui.lastNewsSeen)},
        {48, "protect user data", b(s.user.protectUserData)},
        {49, "password", s.user.userDataPassword},
        {50, "editor maximised", b(s.practice.editorMaximised)},
    };
    for (int page = 0; page < 8; ++page)
        values.append({51 + page, QStringLiteral("page %1").arg(page + 1), b(s.ui.showPage[page])});
    values.append({59, "chronometer background", colourText(s.chrono.chronoBackground)});
    values.append({60, "chronometer lit", colourText(s.chrono.chronoLit)});
    values.append({61, "chronometer unlit", colourText(s.chrono.chronoUnlit)});
    return values;
}

// One "name = value" string per setting, so a failed QCOMPARE shows which setting differs.
QStringList describe(const QList<Value>& values) {
    QStringList lines;
    for (const Value& v : values)
        lines << v.name + QStringLiteral(" = ") + v.value;
    return lines;
}

// Every saved setting away from its initial value; the period ends on the
// test clock's day so that it reads back unchanged.
void distinctive(Settings& s, const QDate& today) {
    s.ui.workingMode = 0;
    s.ui.interfaceStyle = 2;
    s.ui.toolbarStyle = 1;
    s.ui.libraryStyle = 5;
    s.ui.toolbarTransparency = 96;
    s.install.currentLanguage = English;
    s.ui.iconSize = 1;
    s.ui.mainWindowMaximised = false;
    s.ui.startMaximised = false;
    s.ui.mainWindowRect = QRect(40, 30, 900, 700);
    s.ui.showLibrary = s.ui.showToolsBar = s.ui.showInterfaceBar = s.ui.showLibraryBar = false;
    s.ui.showStatusBar = s.ui.showSuggestionBar = s.ui.showChronometer = false;
    s.ui.editingBar = 1;
    s.ui.showCharacterPalette = s.ui.showEditorCharacterPalette = s.ui.anchoredPanels = true;
    s.ui.libraryPosition = 0;
    s.ui.windowColour = QColor(10, 20, 30);
    s.practice.graphShown = 4;
    s.practice.periodStart = today.addDays(-40);
    s.practice.periodEnd = today;
    s.practice.cumulative = 1;
    s.user.userName = QStringLiteral("José Núñez");
    s.user.userDetails = QStringLiteral("Calle Mayor 5\r\n28013 Madrid");
    s.user.userEmail = QStringLiteral("jose@example.org");
    s.practice.showTotalRecords = s.practice.showLevel0Records = false;
    s.practice.tabPosition = 0;
    s.practice.tabWidth = 200;
    s.practice.confirmRecordDeletion = false;
    s.practice.backupDir = QStringLiteral("/srv/copias/");
    s.ui.showTipsAtStart = s.ui.downloadNews = s.ui.showHints = s.practice.distinguishAccents =
        false;
    s.practice.backupInterval = 40;
    s.practice.distinguishCase = true;
    s.ui.lastNewsSeen = 17;
    s.user.protectUserData = true;
    s.user.userDataPassword = QStringLiteral("clave123");
    s.practice.editorMaximised = false;
    // Alternating switches, so a page written to the wrong line shows up.
    s.ui.showPage = {true, false, true, false, true, false, true, false};
    s.chrono.chronoBackground = QColor(1, 2, 3);
    s.chrono.chronoLit = QColor(200, 0, 0);
    s.chrono.chronoUnlit = QColor(0, 0, 200);
}

// Splits at LF only, so each line keeps its CR. The empty piece after the final LF is dropped,
// which makes the list's size the file's line count.
QList<QByteArray> fileLines(const QByteArray& content) {
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Adds LF after every line. With the CRs kept by fileLines, the lines go back out as CRLF, and an
// empty list gives an empty file.
QByteArray joinLines(const QList<QByteArray>& lines) {
    QByteArray content;
    for (const QByteArray& line : lines)
        content += line + "\n";
    return content;
}

// The file the writer produces and the reader looks for in the test's folder.
const QString UserDat = QStringLiteral("user.dat");

// A user.dat laid out by hand, line by line, in Windows-1252.
const QByteArray Fixture = "0\r\n"                   // 1 advanced mode
                           "1\r\n"                   // 2 Office style
                           "4\r\n"                   // 3 toolbar style
                           "9\r\n"                   // 4 library style
                           "128\r\n"                 // 5 transparency
                           "2\r\n"                   // 6 Portuguese
                           "1\r\n"                   // 7 small icons
                           "false\r\n"               // 8 not maximised
                           "12\r\n"                  // 9 left
                           "34\r\n"                  // 10 top
                           "1000\r\n"                // 11 width
                           "760\r\n"                 // 12 height
                           "true\r\n"                // 13 library
                           "false\r\n"               // 14 tools bar
                           "true\r\n"                // 15 interface bar
                           "false\r\n"               // 16 library bar
                           "true\r\n"                // 17 status bar
                           "auto\r\n"                // 18 editing bar
                           "false\r\n"               // 19 suggestion bar
                           "true\r\n"                // 20 chronometer
                           "true\r\n"                // 21 character palette
                           "false\r\n"               // 22 editor palette
                           "true\r\n"                // 23 anchored
                           "0\r\n"                   // 24 library on the right
                           "16435935\r\n"            // 25 colour RGB 223,202,250
                           "3\r\n"                   // 26 graph
                           "01/03/2004 00:00:00\r\n" // 27 period start
                           "31/03/2004 00:00:00\r\n" // 28 period end
                           "1\r\n"                   // 29 cumulative
                           "Mar\xed"
                           "a Pe\xf1"
                           "a\r\n" // 30 name
                           "Profesora de f\xedsica\r\n"
                           "\r\n"
                           "Lisboa \x80 Madrid\r\n"
                           "\xff\r\n"
                           "maria@example.org\r\n"
                           "false\r\n" // total records
                           "true\r\n"  // level-0 records
                           "true\r\n"  // tabs on top
                           "120\r\n"   // tab width
                           "false\r\n" // confirm deletion
                           "/home/maria/copias/\r\n"
                           "false\r\n"   // tips
                           "true\r\n"    // news
                           "30\r\n"      // backup interval
                           "false\r\n"   // hints
                           "false\r\n"   // accents
                           "true\r\n"    // case
                           "42\r\n"      // last news seen
                           "true\r\n"    // protect
                           "secreto\r\n" // password
                           "false\r\n"   // editor maximised
                           "true\r\nfalse\r\ntrue\r\ntrue\r\nfalse\r\ntrue\r\ntrue\r\nfalse\r\n"
                           "255\r\n"       // chronometer background: red
                           "65280\r\n"     // lit: green
                           "15793151\r\n"; // unlit: 255,251,240

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void writeThenReadRestoresEveryValue();
    void fixtureReads();
    void fixtureWritesBackLineForLine();
    void details_data();
    void details();
    void damagedFileKeepsTheEarlierLines_data();
    void damagedFileKeepsTheEarlierLines();
    void placement_data();
    void placement();
    void editingBarWords_data();
    void editingBarWords();
    void periodMovesToEndToday_data();
    void periodMovesToEndToday();
    void systemColoursKeepTheCurrentOnes();
    void clockDigitsInTheBackgroundColourGetTheDefaults();
    void missingFileChangesNothing();
    void writeFailureIsLoggedOnly_data();
    void writeFailureIsLoggedOnly();
};

// Writes in one TempApp and reads into a second, so the reader starts from initial settings. The
// != check makes sure the final equality comes from the file and not from matching defaults.
void TestPreferences::writeThenReadRestoresEveryValue() {
    TempApp writer;
    distinctive(writer.ctx.settings, writer.clock.moment.date());
    const QStringList written = describe(saved(writer.ctx.settings));
    QVERIFY(writeUserPreferences(writer.ctx));

    TempApp app;
    Settings& s = app.ctx.settings;
    app.write(UserDat, writer.read(UserDat));
    QVERIFY(describe(saved(s)) != written);
    // eventsEnabled is set before reading and checked afterwards, so the reader must leave it as
    // it found it.
    s.run.eventsEnabled = 1;
    const UserDatReading reading = readUserPreferences(app.ctx);
    QVERIFY(reading.found);
    QVERIFY(reading.ok);
    QCOMPARE(describe(saved(s)), written);
    QCOMPARE(reading.language, std::optional<int>(English));
    QVERIFY(s.ui.windowColourSaved);
    QCOMPARE(s.run.eventsEnabled, quint8(1));
    QVERIFY(!app.logLines().contains(QStringLiteral("ERR 29")));
}

void TestPreferences::fixtureReads() {
    TempApp app;
    app.write(UserDat, Fixture);
    Settings& s = app.ctx.settings;
    const UserDatReading reading = readUserPreferences(app.ctx);
    QVERIFY(reading.ok);
    QCOMPARE(reading.language, std::optional<int>(Portuguese));
    const QDate today = app.clock.moment.date();
    const QStringList expected = {
        "working mode = 0",
        "interface style = 1",
        "toolbar style = 4",
        "library style = 9",
        "transparency = 128",
        "icon size = 1",
        "start maximised = 0",
        "window rectangle = 12,34 1000x760",
        "show library = 1",
        "tools bar = 0",
        "interface bar = 1",
        "library bar = 0",
        "status bar = 1",
        "editing bar = 2",
        "suggestion bar = 0",
        "chronometer = 1",
        "character palette = 1",
        "editor character palette = 0",
        "anchored panels = 1",
        "library position = 0",
        "window colour = #dfcafa",
        "graph = 3",
        "period = " + today.addDays(-30).toString(Qt::ISODate) + "/" + today.toString(Qt::ISODate),
        "cumulative = 1",
        "user name = María Peña",
        "user details = Profesora de física\r\n\r\nLisboa € Madrid",
        "e-mail = maria@example.org",
        "show total records = 0",
        "show level-0 records = 1",
        "tab position = 0",
        "tab width = 120",
        "confirm deletion = 0",
        "backup directory = /home/maria/copias/",
        "tips at start = 0",
        "download news = 1",
        "backup interval = 30",
        "hints = 0",
        "distinguish accents = 0",
        "distinguish case = 1",
        "last news seen = 42",
        "protect user data = 1",
        "password = secreto",
        "editor maximised = 0",
        "page 1 = 1",
        "page 2 = 0",
        "page 3 = 1",
        "page 4 = 1",
        "page 5 = 0",
        "page 6 = 1",
        "page 7 = 1",
        "page 8 = 0",
        "chronometer background = #ff0000",
        "chronometer lit = #00ff00",
        "chronometer unlit = #fffbf0",
    };
    QCOMPARE(describe(saved(s)), expected);
}

void TestPreferences::fixtureWritesBackLineForLine() {
    TempApp app;
    app.write(UserDat, Fixture);
    Settings& s = app.ctx.settings;
    const UserDatReading reading = readUserPreferences(app.ctx);
    QVERIFY(reading.ok);
    // The window state and the language come from the window and the caller.
    s.install.currentLanguage = *reading.language;
    QVERIFY(writeUserPreferences(app.ctx));

    QList<QByteArray> expected = fileLines(Fixture);
    const QDate today = app.clock.moment.date();
    // toLatin1 is enough for digits and slashes; the CR is added because fileLines leaves it on
    // each line.
    expected[26] = today.addDays(-30).toString("dd/MM/yyyy").toLatin1() + " 00:00:00\r";
    expected[27] = today.toString("dd/MM/yyyy").toLatin1() + " 00:00:00\r";
    QCOMPARE(fileLines(app.read(UserDat)), expected);
}

// In these rows, an LF typed alone comes back as CRLF, and a line equal to DetailsEnd comes back
// with a trailing blank while the lines after the details still read correctly. The text is also
// cut at 196 characters on reading. Two 150-character lines joined by CRLF make 302 characters, so
// the reader keeps the first line, the CRLF and 44 characters of the second.
void TestPreferences::details_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("readBack");
    const QString three = QStringLiteral("Calle Mayor 5\r\n28013 Madrid\r\nEspaña");
    QTest::newRow("three lines") << three << three;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("empty middle line") << "uno\r\n\r\ntres"
                                       << "uno\r\n\r\ntres";
    QTest::newRow("line breaks typed as LF") << "uno\ndos"
                                             << "uno\r\ndos";
    QTest::newRow("a line that looks like the end mark")
        << QString("uno\r\n") + DetailsEnd + "\r\ntres"
        << QString("uno\r\n") + DetailsEnd + " \r\ntres";
    const QString longLine = QString(150, QLatin1Char('a'));
    QTest::newRow("longer than 196 is cut on reading")
        << longLine + "\r\n" + longLine << (longLine + "\r\n" + longLine).left(196);
}

// The e-mail and the unlit chronometer colour come after the details in the file, so they show
// that the reader finds its place again whatever the details hold.
void TestPreferences::details() {
    QFETCH(QString, stored);
    QFETCH(QString, readBack);
    TempApp app;
    Settings& s = app.ctx.settings;
    s.user.userDetails = stored;
    s.user.userEmail = QStringLiteral("after@example.org");
    s.chrono.chronoUnlit = QColor(1, 2, 3);
    QVERIFY(writeUserPreferences(app.ctx));
    s.initialise(app.clock.moment);
    QVERIFY(readUserPreferences(app.ctx).ok);
    QCOMPARE(s.user.userDetails, readBack);
    // The lines after the details are still in their places.
    QCOMPARE(s.user.userEmail, QStringLiteral("after@example.org"));
    QCOMPARE(s.chrono.chronoUnlit, QColor(1, 2, 3));
}

// cutAfter keeps only the first lines of the 61-line file; badLine replaces one line with bad;
// with both at 0 the file is written empty.
void TestPreferences::damagedFileKeepsTheEarlierLines_data() {
    QTest::addColumn<int>("cutAfter"); // 0: the file is whole
    QTest::addColumn<int>("badLine");  // 0: no line replaced
    QTest::addColumn<QByteArray>("bad");
    QTest::newRow("cut after line 20") << 20 << 0 << QByteArray();
    QTest::newRow("cut after line 5") << 5 << 0 << QByteArray();
    QTest::newRow("cut inside the rectangle") << 10 << 0 << QByteArray();
    QTest::newRow("cut inside the details") << 32 << 0 << QByteArray();
    QTest::newRow("cut before the last colour") << 60 << 0 << QByteArray();
    QTest::newRow("transparency not a number") << 0 << 5 << QByteArray("opaque");
    QTest::newRow("style out of range") << 0 << 4 << QByteArray("57");
    QTest::newRow("impossible date") << 0 << 27 << QByteArray("31/02/2004 00:00:00");
    QTest::newRow("tab width not a number") << 0 << 38 << QByteArray("wide");
    QTest::newRow("empty file") << 0 << 0 << QByteArray("empty");
}

// Each value is expected from the file only if its completing line is at or before lastGood. The
// rest must keep the initial values of a fresh TempApp, so no value is half-set.
void TestPreferences::damagedFileKeepsTheEarlierLines() {
    QFETCH(int, cutAfter);
    QFETCH(int, badLine);
    QFETCH(QByteArray, bad);
    TempApp writer;
    distinctive(writer.ctx.settings, writer.clock.moment.date());
    const QList<Value> changed = saved(writer.ctx.settings);
    QVERIFY(writeUserPreferences(writer.ctx));
    QList<QByteArray> lines = fileLines(writer.read(UserDat));
    QCOMPARE(lines.size(), 61);
    int lastGood = 0;
    if (cutAfter > 0) {
        lines = lines.mid(0, cutAfter);
        lastGood = cutAfter;
    } else if (badLine > 0) {
        lines[badLine - 1] = bad + "\r";
        lastGood = badLine - 1;
    } else {
        // The empty-file row: nothing is good and every value stays initial.
        lines.clear();
    }
    TempApp app;
    Settings& s = app.ctx.settings;
    const QList<Value> initial = saved(s);
    app.write(UserDat, joinLines(lines));

    const UserDatReading reading = readUserPreferences(app.ctx);
    QVERIFY(reading.found);
    QVERIFY(!reading.ok);
    QList<Value> expected;
    for (int i = 0; i < changed.size(); ++i)
        expected << (changed[i].line <= lastGood ? changed[i] : initial[i]);
    QCOMPARE(describe(saved(s)), describe(expected));
    QCOMPARE(reading.language.has_value(), lastGood >= 6);
    // A damaged file is reported once, as error 29 in the log and in errorNumber, with no message
    // to the user and no fatal error.
    QCOMPARE(app.logLines().filter(QStringLiteral("ERR 29")).size(), 1);
    QCOMPARE(s.run.errorNumber, 29);
    QVERIFY(app.feedback.messages.isEmpty());
    QVERIFY(!s.run.fatalError);
}

void TestPreferences::placement_data() {
    QTest::addColumn<QByteArray>("lines8to12");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QRect>("rect");
    const QRect before(5, 6, 800, 600);
    QTest::newRow("true ignores the rectangle lines")
        << QByteArray("true\r\n\r\n\r\n\r\n\r\n") << true << before;
    QTest::newRow("true ignores even numbers there")
        << QByteArray("true\r\n1\r\n2\r\n3\r\n4\r\n") << true << before;
    QTest::newRow("false places the window")
        << QByteArray("false\r\n-8\r\n20\r\n1024\r\n700\r\n") << false << QRect(-8, 20, 1024, 700);
    QTest::newRow("TRUE is not true")
        << QByteArray("TRUE\r\n10\r\n20\r\n900\r\n650\r\n") << false << QRect(10, 20, 900, 650);
}

void TestPreferences::placement() {
    QFETCH(QByteArray, lines8to12);
    QFETCH(bool, maximised);
    QFETCH(QRect, rect);
    TempApp app;
    Settings& s = app.ctx.settings;
    QVERIFY(writeUserPreferences(app.ctx));
    QList<QByteArray> lines = fileLines(app.read(UserDat));
    const QList<QByteArray> replacement = fileLines(lines8to12);
    for (int i = 0; i < 5; ++i)
        lines[7 + i] = replacement[i];
    app.write(UserDat, joinLines(lines));
    // Set after writing and to the opposite value, so a pass shows that the read changed it.
    s.ui.startMaximised = !maximised;
    s.ui.mainWindowRect = QRect(5, 6, 800, 600);

    QVERIFY(readUserPreferences(app.ctx).ok);
    QCOMPARE(s.ui.startMaximised, maximised);
    QCOMPARE(s.ui.mainWindowRect, rect);
}

// true, false and auto map to 0, 1 and 2. Any other word, even one differing only in case, leaves
// the field as it was, here 7.
void TestPreferences::editingBarWords_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("editingBar");
    QTest::newRow("true: always shown") << QByteArray("true") << 0;
    QTest::newRow("false: hidden") << QByteArray("false") << 1;
    QTest::newRow("auto: with the editor page") << QByteArray("auto") << 2;
    QTest::newRow("anything else: unchanged") << QByteArray("Auto") << 7;
}

void TestPreferences::editingBarWords() {
    QFETCH(QByteArray, word);
    QFETCH(int, editingBar);
    TempApp app;
    Settings& s = app.ctx.settings;
    QVERIFY(writeUserPreferences(app.ctx));
    QList<QByteArray> lines = fileLines(app.read(UserDat));
    lines[17] = word + "\r";
    app.write(UserDat, joinLines(lines));
    s.ui.editingBar = 7;
    QVERIFY(readUserPreferences(app.ctx).ok);
    QCOMPARE(s.ui.editingBar, editingBar);
    if (editingBar != 7) {
        QVERIFY(writeUserPreferences(app.ctx));
        QCOMPARE(fileLines(app.read(UserDat))[17], word + "\r");
    }
}

// The period keeps its length in whole days and is moved to end today. Times of day are dropped,
// so 23:10 on the 1st to 01:00 on the 31st is still 30 days, and a start after the end gives the
// same length as the other way round.
void TestPreferences::periodMovesToEndToday_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<int>("length");
    QTest::newRow("March 2004") << QByteArray("01/03/2004 00:00:00")
                                << QByteArray("31/03/2004 00:00:00") << 30;
    QTest::newRow("with times of day")
        << QByteArray("01/03/2004 23:10:00") << QByteArray("31/03/2004 01:00:00") << 30;
    QTest::newRow("one day") << QByteArray("10/10/2010 00:00:00")
                             << QByteArray("10/10/2010 00:00:00") << 0;
    QTest::newRow("start after end")
        << QByteArray("31/03/2004 00:00:00") << QByteArray("01/03/2004 00:00:00") << 30;
}

void TestPreferences::periodMovesToEndToday() {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QFETCH(int, length);
    TempApp app;
    Settings& s = app.ctx.settings;
    QVERIFY(writeUserPreferences(app.ctx));
    QList<QByteArray> lines = fileLines(app.read(UserDat));
    lines[26] = start + "\r";
    lines[27] = end + "\r";
    app.write(UserDat, joinLines(lines));
    QVERIFY(readUserPreferences(app.ctx).ok);
    const QDate today = app.clock.moment.date();
    QCOMPARE(s.practice.periodEnd, today);
    QCOMPARE(s.practice.periodStart, today.addDays(-length));
}

void TestPreferences::systemColoursKeepTheCurrentOnes() {
    TempApp app;
    Settings& s = app.ctx.settings;
    QVERIFY(writeUserPreferences(app.ctx));
    QList<QByteArray> lines = fileLines(app.read(UserDat));
    lines[24] = "-2147483633\r"; // the button face of the system
    lines[58] = "-2147483629\r"; // the inactive caption text
    app.write(UserDat, joinLines(lines));
    const QColor window = s.ui.windowColour;
    const QColor background = s.chrono.chronoBackground;
    QVERIFY(readUserPreferences(app.ctx).ok);
    QCOMPARE(s.ui.windowColour, window);
    QVERIFY(!s.ui.windowColourSaved);
    QCOMPARE(s.chrono.chronoBackground, background);
}

void TestPreferences::clockDigitsInTheBackgroundColourGetTheDefaults() {
    TempApp app;
    Settings& s = app.ctx.settings;
    const Settings::Chronometer defaults = s.chrono;
    QVERIFY(writeUserPreferences(app.ctx));
    QList<QByteArray> lines = fileLines(app.read(UserDat));
    // Black on black, as files of earlier versions hold them: the file's last three lines.
    const qsizetype unlit = lines.size() - (lines.last().isEmpty() ? 2 : 1);
    lines[unlit - 2] = "0\r";
    lines[unlit - 1] = "0\r";
    // The unlit colour is not black, yet all three chronometer colours still go back to their
    // defaults.
    lines[unlit] = "255\r";
    app.write(UserDat, joinLines(lines));
    QVERIFY(readUserPreferences(app.ctx).ok);
    QCOMPARE(s.chrono.chronoBackground, defaults.chronoBackground);
    QCOMPARE(s.chrono.chronoLit, defaults.chronoLit);
    QCOMPARE(s.chrono.chronoUnlit, defaults.chronoUnlit);
    // The defaults themselves must keep the lit digits apart from the background.
    QVERIFY(s.chrono.chronoLit != s.chrono.chronoBackground);
}

// With no file, found is false but ok is true: there is no language, no setting changes and no
// error of any number is logged.
void TestPreferences::missingFileChangesNothing() {
    TempApp app;
    Settings& s = app.ctx.settings;
    distinctive(s, app.clock.moment.date());
    const QStringList before = describe(saved(s));
    const UserDatReading reading = readUserPreferences(app.ctx);
    QVERIFY(!reading.found);
    QVERIFY(reading.ok);
    QVERIFY(!reading.language);
    QCOMPARE(describe(saved(s)), before);
    QVERIFY(app.logLines().filter(QStringLiteral("ERR")).isEmpty());
}

// Two ways for writing to fail: a folder already holding the file's name, and a user name with
// characters that Windows-1252 cannot encode.
void TestPreferences::writeFailureIsLoggedOnly_data() {
    QTest::addColumn<bool>("folderInTheWay");
    QTest::addColumn<QString>("userName");
    QTest::newRow("user.dat is a folder") << true << QStringLiteral("Ana");
    QTest::newRow("a name Windows-1252 cannot hold") << false << QStringLiteral("Ana 日本");
}

// Either failure returns false, logs error 30 and sets errorNumber. It shows no message, asks for
// no termination, raises no fatal error and leaves eventsEnabled alone.
void TestPreferences::writeFailureIsLoggedOnly() {
    QFETCH(bool, folderInTheWay);
    QFETCH(QString, userName);
    TempApp app;
    Settings& s = app.ctx.settings;
    if (folderInTheWay) {
        QVERIFY(QDir(app.dir.path()).mkdir(UserDat));
    } else {
        QVERIFY(writeUserPreferences(app.ctx));
    }
    const QByteArray before = app.read(UserDat);
    s.user.userName = userName;
    s.run.eventsEnabled = 1;

    QVERIFY(!writeUserPreferences(app.ctx));
    QVERIFY(app.logLines().contains(QStringLiteral("ERR 30")));
    QCOMPARE(s.run.errorNumber, 30);
    QVERIFY(app.feedback.messages.isEmpty());
    QCOMPARE(app.feedback.terminateRequests, 0);
    QVERIFY(!s.run.fatalError);
    QCOMPARE(s.run.eventsEnabled, quint8(1));
    // What is on disk must be exactly what was read before the failed write.
    QCOMPARE(app.read(UserDat), before);
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
