/*
 * Exercises the program's shell layer under Qt Test: the event log ring and its file, error
 * reporting, block copies with progress, date text and day counts, help files, the net.dat
 * settings file, the code page, the one-copy lock, the choice of application folders,
 * installed-content syncing, initial settings, event pausing and the user session. Many cases
 * build a TempApp. Its ctx goes into the shell functions, and its feedback object records the
 * boxes, progress values, status texts, connection losses and terminate requests those functions
 * produce. A test then compares that record with what it expects. Tests that change environment
 * variables put them back with a scope object or guard before they return.
 */
#include "shell/codepage.h"
#include "shell/datetext.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/filecopy.h"
#include "shell/helpfiles.h"
#include "shell/installedcontent.h"
#include "shell/netdat.h"
#include "shell/paths.h"
#include "shell/platform.h"
#include "shell/usersession.h"
#include "support/tempapp.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

// QTest runs each private slot as one test. A slot ending in _data fills a table of rows, and the
// slot of the same name without the suffix runs once per row, reading each column with QFETCH
// under the column's name.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void logKeepsTheLastThousandLines();
    void logCutsLongLinesAndSkipsEmptyOnes();
    void logFileIsExactAfterEveryLine();
    void logWriteFailureIsSwallowed();
    void delayLetsMessagesRunAtLeastOnce();
    void errorConventionVariants_data();
    void errorConventionVariants();
    void copyFileRunsBlocksWithProgress_data();
    void copyFileRunsBlocksWithProgress();
    void copyFileFailureIsError95();
    void copyFileKeepsTheOldDestinationWhenTheSourceIsMissing();
    void copyFileRetriesADestinationThatCannotBeReplaced_data();
    void copyFileRetriesADestinationThatCannotBeReplaced();
    void anErrorWhileStoppingShowsNoSecondBox();
    void dateTextRoundTrips();
    void dateParserRejectsBadPieces_data();
    void dateParserRejectsBadPieces();
    void dayCountMatchesTheStoredForm();
    void dayCountReadsBackTheWallClock_data();
    void dayCountReadsBackTheWallClock();
    void wholeDayCounts_data();
    void wholeDayCounts();
    void summerTimeZoneIsInForce();
    void helpFilesHighestVersionIsInstalled();
    void helpFileFallsBackToAnotherLanguage();
    void netDatReadsFlagsExactly_data();
    void netDatReadsFlagsExactly();
    void netDatDamagedIsError27_data();
    void netDatDamagedIsError27();
    void netDatMissingIsError27();
    void netDatRoundTrips();
    void codepageRoundTripsEveryByte();
    void computerIdentifierOverride();
    void oneCopyPerPerson();
    void applicationFoldersByLayout_data();
    void applicationFoldersByLayout();
    void installedProgramWorksInTheUsersDataFolder();
    void installedContentFollowsUpdatesButKeepsThePersonsFiles();
    void installedContentIntoAnUnusableFolderFails();
    void initialSettings();
    void handlersWaitWhileEventsArePaused();
    void sessionAnnouncesWhoWorksAndTheRights();
};

void TestShell::logKeepsTheLastThousandLines() {
    TempApp app;
    for (int i = 1; i <= 1001; ++i)
        app.ctx.log(QStringLiteral("MIN line %1").arg(i));
    const QStringList lines = app.logLines();
    QCOMPARE(lines.size(), 1000);
    QCOMPARE(lines.first(), QStringLiteral("MIN line 2"));
    QCOMPARE(lines.last(), QStringLiteral("MIN line 1001"));
    QVERIFY(app.read(QStringLiteral("log.txt")).endsWith("MIN line 1001\r\n"));
}

// A line longer than 255 characters is cut to 255. An empty line is left out of the file.
void TestShell::logCutsLongLinesAndSkipsEmptyOnes() {
    TempApp app;
    app.ctx.log(QStringLiteral("first"));
    app.ctx.log(QString(300, QLatin1Char('x')));
    app.ctx.log(QString());
    app.ctx.log(QStringLiteral("last"));
    const QStringList lines = app.logLines();
    QCOMPARE(lines, (QStringList{QStringLiteral("first"), QString(255, QLatin1Char('x')),
                                 QStringLiteral("last")}));
    // The empty line still took a slot of the ring.
    QCOMPARE(app.ctx.eventLog().entry(999), QString());
    // The four calls fill slots 997 to 1000 in order: first, the cut line, the empty line, last.
    // Slot 1000 always holds the newest entry.
    QCOMPARE(app.ctx.eventLog().entry(1000), QStringLiteral("last"));
    QCOMPARE(app.ctx.eventLog().entry(997), QStringLiteral("first"));
}

void TestShell::logFileIsExactAfterEveryLine() {
    TempApp app;
    app.write(QStringLiteral("log.txt"), "MIN line of an earlier run\r\n");
    QStringList ring; // what the file must hold: the ring's last 1000 entries, empty ones included
    // Rebuilds the expected bytes: only the newest 1000 ring entries, empty ones skipped, each as
    // Latin-1 followed by CRLF.
    const auto expected = [&ring] {
        QByteArray bytes;
        for (const QString& line : ring.mid(std::max<qsizetype>(0, ring.size() - 1000)))
            if (!line.isEmpty()) bytes += line.toLatin1() + "\r\n";
        return bytes;
    };
    // 2100 lines wrap the 1000-slot ring twice. Every 97th line is empty and every 89th is 300
    // 'x'. No i up to 2100 is a multiple of both, since the first such number is 8633, so the two
    // rules never meet on one line.
    for (int i = 1; i <= 2100; ++i) {
        QString line = QStringLiteral("MIN line %1").arg(i);
        if (i % 97 == 0) line.clear();
        if (i % 89 == 0) line = QString(300, QLatin1Char('x'));
        if (i == 1500) {
            // Another copy of the program starting meanwhile replaces the file.
            app.write(QStringLiteral("log.txt"), "MIN app_start\r\n");
        }
        app.ctx.log(line);
        // Mirrors the cut to 255 characters that the log applies, so the expected ring matches
        // what was stored.
        ring << line.left(255);
        if (app.read(QStringLiteral("log.txt")) != expected())
            QFAIL(qPrintable(QStringLiteral("log.txt is wrong after line %1").arg(i)));
    }
}

// Points appDir at a folder that does not exist, so the log file cannot be written. The entry must
// still reach the ring, with no fatal flag set and no box shown.
void TestShell::logWriteFailureIsSwallowed() {
    TempApp app;
    app.ctx.settings.install.appDir = app.path(QStringLiteral("missing/folder/"));
    app.ctx.log(QStringLiteral("MIN app_start"));
    QCOMPARE(app.ctx.eventLog().entry(1000), QStringLiteral("MIN app_start"));
    QCOMPARE(app.ctx.settings.run.fatalError, false);
    QVERIFY(app.feedback.messages.isEmpty());
}

// Even delay(0) must process pending events once, which the feedback counts as one event run.
void TestShell::delayLetsMessagesRunAtLeastOnce() {
    TempApp app;
    app.ctx.delay(0);
    QCOMPARE(app.feedback.eventRuns, 1);
    app.ctx.delay(500); // scaled to nothing in tests, still runs messages once
    QCOMPARE(app.feedback.eventRuns, 2);
}

// Every row reports error 30. The text is the number line, then a newline and the file path in
// native separators when a file is given. The first row passes no file, so its text is just "E1:
// 30".
void TestShell::errorConventionVariants_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("fatal");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    const QString file = QStringLiteral("/books/Roto.tsb");
    const QString named = QStringLiteral("E1: 30\n") + QDir::toNativeSeparators(file);
    QTest::newRow("fatal") << int(ErrorMode::Fatal) << true << true << true << QString()
                           << "E1: 30";
    QTest::newRow("fatal, naming its file")
        << int(ErrorMode::Fatal) << true << true << true << file << named;
    QTest::newRow("not fatal, naming its file")
        << int(ErrorMode::NotFatal) << true << true << false << file << named;
    // FatalWithoutNumber drops the ": 30" from the first line but still adds the file on the next
    // line.
    QTest::newRow("entry 1 alone, naming its file")
        << int(ErrorMode::FatalWithoutNumber) << true << true << true << file
        << QStringLiteral("E1\n") + QDir::toNativeSeparators(file);
    // LogOnly writes the ERR line but shows no box and does not stop the program. RecordOnly only
    // sets errorNumber, so it expects no log line either.
    QTest::newRow("logged only") << int(ErrorMode::LogOnly) << true << false << false << file
                                 << QString();
    QTest::newRow("recorded only")
        << int(ErrorMode::RecordOnly) << false << false << false << file << QString();
}

// Whatever the mode, errorNumber becomes 30. An "ERR 30" line appears only when the row says
// logged, one box appears only when shown, and exactly one terminate request is made only when
// fatal.
void TestShell::errorConventionVariants() {
    QFETCH(int, mode);
    QFETCH(bool, logged);
    QFETCH(bool, shown);
    QFETCH(bool, fatal);
    QFETCH(QString, file);
    QFETCH(QString, text);
    TempApp app;
    reportError(app.ctx, 30, static_cast<ErrorMode>(mode), file);
    // The log line keeps its number-only form for every mode, with no file path in it.
    QCOMPARE(app.ctx.settings.run.errorNumber, 30);
    // The log line keeps its form: the number alone.
    QCOMPARE(app.logLines().filter(QStringLiteral("ERR")),
             logged ? QStringList{QStringLiteral("ERR 30")} : QStringList());
    QCOMPARE(app.feedback.messages.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(app.feedback.messages[0].text, text);
        QCOMPARE(app.feedback.messages[0].kind, MessageKind::Error);
    }
    QCOMPARE(app.ctx.settings.run.fatalError, fatal);
    QCOMPARE(app.feedback.terminateRequests, fatal ? 1 : 0);
}

// Going by the row names, a block is 2048 bytes: 6144 bytes makes three whole blocks, each adding
// a third (33, 66, 100), and 3000 bytes makes two. Each list starts at 0 and ends with a reset to
// 0.
void TestShell::copyFileRunsBlocksWithProgress_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("progress");
    QTest::newRow("3000 bytes, two blocks") << 3000 << QList<int>{0, 100, 100, 0};
    // With zero bytes no block is copied, so the bar only shows 0 and is then reset to 0.
    QTest::newRow("zero bytes") << 0 << QList<int>{0, 0};
    QTest::newRow("three whole blocks") << 6144 << QList<int>{0, 33, 66, 100, 0};
}

// Bytes are i*7 cut to a char, so they vary along the file and a block written in the wrong place
// would change the result.
void TestShell::copyFileRunsBlocksWithProgress() {
    QFETCH(int, size);
    QFETCH(QList<int>, progress);
    TempApp app;
    QByteArray content(size, '\0');
    for (int i = 0; i < size; ++i)
        content[i] = char(i * 7);
    app.write(QStringLiteral("source.bin"), content);
    // The destination starts with 11 older bytes. For the zero-byte row it must end empty, so the
    // old content cannot survive the copy.
    app.write(QStringLiteral("dest.bin"), "old content");
    // The flag is set to 1 first so that the last check can show copyFile leaves it as it found
    // it.
    app.ctx.settings.run.eventsEnabled = 1;
    QVERIFY(copyFile(app.ctx, app.path(QStringLiteral("source.bin")),
                     app.path(QStringLiteral("dest.bin")), true));
    QCOMPARE(app.read(QStringLiteral("dest.bin")), content);
    QCOMPARE(app.feedback.progress, progress);
    // The copy shows status E113 while it runs and clears the status text at the end, with the
    // progress bar hidden.
    QCOMPARE(app.feedback.statusTexts.first(), QStringLiteral("E113"));
    QCOMPARE(app.feedback.statusTexts.last(), QString());
    QCOMPARE(app.feedback.progressVisible, false);
    QCOMPARE(app.ctx.settings.run.eventsEnabled, quint8(1));
}

// The destination folder does not exist, so the copy fails with error 95. The box names the
// source, then an arrow line with the destination, both in native separators.
void TestShell::copyFileFailureIsError95() {
    TempApp app;
    app.write(QStringLiteral("source.bin"), "data");
    const bool ok = copyFile(app.ctx, app.path(QStringLiteral("source.bin")),
                             app.path(QStringLiteral("no/such/folder/dest.bin")), false);
    QVERIFY(!ok);
    QCOMPARE(app.ctx.settings.run.errorNumber, 95);
    QVERIFY(app.logLines().contains(QStringLiteral("ERR 95")));
    QCOMPARE(app.feedback.messages.size(), 1);
    QCOMPARE(app.feedback.messages[0].text,
             QStringLiteral("E1: 95\n") +
                 QDir::toNativeSeparators(app.path(QStringLiteral("source.bin"))) +
                 QStringLiteral("\n\u2192 ") +
                 QDir::toNativeSeparators(app.path(QStringLiteral("no/such/folder/dest.bin"))));
    // Once the fatal flag is set, copyFile returns false at once and creates no destination file.
    QVERIFY(app.ctx.settings.run.fatalError);
    // Once the program is stopping, copies do nothing.
    QVERIFY(!copyFile(app.ctx, app.path(QStringLiteral("source.bin")),
                      app.path(QStringLiteral("d2")), false));
    QVERIFY(!QFile::exists(app.path(QStringLiteral("d2"))));
}

// A missing source must leave the destination's bytes as they were. The listing must hold only
// log.txt, written by the log, and user.dat, so no partial or temporary file stays behind.
void TestShell::copyFileKeepsTheOldDestinationWhenTheSourceIsMissing() {
    TempApp app;
    app.write(QStringLiteral("user.dat"), "precious");
    QVERIFY(!copyFile(app.ctx, app.path(QStringLiteral("absent")),
                      app.path(QStringLiteral("user.dat")), false));
    QCOMPARE(app.read(QStringLiteral("user.dat")), QByteArray("precious"));
    QCOMPARE(QDir(app.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("log.txt"), QStringLiteral("user.dat")}));
}

// The CopyFailure column decides what a failed replacement does. Fatal shows one "E1: 95" box and
// stops the program. Tolerated shows nothing and keeps running. Both still record and log 95.
void TestShell::copyFileRetriesADestinationThatCannotBeReplaced_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("fatal");
    QTest::newRow("fatal") << int(CopyFailure::Fatal) << QStringList{"E1: 95"} << true;
    QTest::newRow("tolerated") << int(CopyFailure::Tolerated) << QStringList{} << false;
}

void TestShell::copyFileRetriesADestinationThatCannotBeReplaced() {
    QFETCH(int, failure);
    QFETCH(QStringList, messages);
    QFETCH(bool, fatal);
    TempApp app;
    app.write(QStringLiteral("source.bin"), "new");
    // A folder in the destination's place cannot be replaced: it stands for a
    // file another computer holds open.
    app.write(QStringLiteral("held/inside"), "kept");
    QVERIFY(!copyFile(app.ctx, app.path(QStringLiteral("source.bin")),
                      app.path(QStringLiteral("held")), false, CopyFailure(failure)));
    // The failed replacement is announced once as a lost connection, whichever failure mode is
    // chosen.
    QCOMPARE(app.feedback.connectionLosses, 1);
    // Each message starts with its number; the files it names follow.
    QStringList shown;
    // Only the first line of each box is compared, since the lines after it hold paths that change
    // with the temporary folder.
    for (const ShownMessage& m : app.feedback.messages)
        shown << m.text.section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(shown, messages);
    QCOMPARE(app.ctx.settings.run.fatalError, fatal);
    QCOMPARE(app.ctx.settings.run.errorNumber, 95);
    QVERIFY(app.logLines().contains(QStringLiteral("ERR 95")));
    QCOMPARE(app.read(QStringLiteral("held/inside")), QByteArray("kept"));
    // No twin of the copy stays behind.
    QCOMPARE(QDir(app.dir.path()).entryList({"held.*"}, QDir::AllEntries | QDir::Hidden),
             QStringList());
    QCOMPARE(app.read(QStringLiteral("source.bin")), QByteArray("new"));
}

// The first report with the default mode shows "E1: 27" with no file line. The second report still
// sets errorNumber to 95 and logs ERR 95 after ERR 27, but adds no second box.
void TestShell::anErrorWhileStoppingShowsNoSecondBox() {
    TempApp app;
    reportError(app.ctx, err::ReadNetDat);
    reportError(app.ctx, err::CopyFile);
    QCOMPARE(app.feedback.messages.size(), 1);
    QCOMPARE(app.feedback.messages[0].text, QStringLiteral("E1: 27"));
    QCOMPARE(app.ctx.settings.run.errorNumber, 95);
    const QStringList log = app.logLines();
    QVERIFY(log.indexOf(QStringLiteral("ERR 27")) >= 0 &&
            log.indexOf(QStringLiteral("ERR 27")) < log.indexOf(QStringLiteral("ERR 95")));
    // Error 1 speaks with the message of entry 1 alone.
    TempApp other;
    // With FatalWithoutNumber and no file given, the text is the bare "E1", and the fatal flag is
    // still set.
    reportError(other.ctx, err::CreateBooksDat, ErrorMode::FatalWithoutNumber);
    QCOMPARE(other.feedback.messages.size(), 1);
    QCOMPARE(other.feedback.messages[0].text, QStringLiteral("E1"));
    QVERIFY(other.ctx.settings.run.fatalError);
}

// The text form pads day, month and year and uses a 24-hour clock. The parser also takes unpadded
// fields and reads the day before the month, so "1/2/2010" is 1 February.
void TestShell::dateTextRoundTrips() {
    const QDateTime moment(QDate(2004, 5, 24), QTime(7, 5, 9));
    QCOMPARE(dateText(moment), QStringLiteral("24/05/2004 07:05:09"));
    QCOMPARE(dateOnlyText(moment.date()), QStringLiteral("24/05/2004"));
    QCOMPARE(parseDateText(dateText(moment)), std::optional<QDateTime>(moment));
    QCOMPARE(parseDateText(QStringLiteral("1/2/2010 3:4:5")),
             std::optional<QDateTime>(QDateTime(QDate(2010, 2, 1), QTime(3, 4, 5))));
}

// Each row has a field that is not a number, lacks the time, is empty, or names a date no calendar
// has. The parser must return an empty optional, not a guessed date.
void TestShell::dateParserRejectsBadPieces_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("letters in the day") << QStringLiteral("ab/05/2004 07:05:09");
    QTest::newRow("letters in the seconds") << QStringLiteral("24/05/2004 07:05:x9");
    QTest::newRow("no time") << QStringLiteral("24/05/2004");
    QTest::newRow("empty") << QString();
    QTest::newRow("no such day") << QStringLiteral("31/02/2004 00:00:00");
}

void TestShell::dateParserRejectsBadPieces() {
    QFETCH(QString, text);
    QVERIFY(!parseDateText(text).has_value());
}

void TestShell::dayCountMatchesTheStoredForm() {
    QCOMPARE(toDayCount(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    QCOMPARE(toDayCount(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    QCOMPARE(toDayCount(QDateTime(QDate(2004, 5, 24), QTime(0, 0))), 38131.0);
    const QDateTime moment(QDate(2026, 12, 11), QTime(23, 59, 59));
    // Converting to a day count and back must keep a time down to the second.
    QCOMPARE(fromDayCount(toDayCount(moment)), moment);
}

// A stored time is what the clock on the wall showed. These days are the ones
// where summer time starts and ends in Europe; the suite runs them in such a
// zone as well as in UTC.
void TestShell::dayCountReadsBackTheWallClock_data() {
    // The whole part is the day count and the fraction is the time of day. Day 46110 is
    // 29/03/2026, so adding 10/24 gives 10:00, and 7199/86400 is one second before 02:00.
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("morning of the day summer time starts")
        << 46110 + 10.0 / 24 << "29/03/2026 10:00:00";
    QTest::newRow("just before the clocks go forward")
        << 46110 + 7199.0 / 86400 << "29/03/2026 01:59:59";
    // 02:30 on the spring day falls in a skipped hour where the clocks go forward, yet it must
    // still read back as 02:30. The autumn 02:30 on day 46320 comes twice, and it too must map to
    // a single count.
    QTest::newRow("the hour summer time skips") << 46110 + 2.5 / 24 << "29/03/2026 02:30:00";
    QTest::newRow("the hour that comes twice") << 46320 + 2.5 / 24 << "25/10/2026 02:30:00";
    QTest::newRow("evening of the day summer time ends")
        << 46320 + 22.0 / 24 << "25/10/2026 22:00:00";
    QTest::newRow("last second of a year") << 46022 + 86399.0 / 86400 << "31/12/2025 23:59:59";
    // For -1.25, the whole part -1 gives 29/12/1899, and the fraction 0.25 is read as 06:00 on
    // that day. It is not taken as 1.25 days back, which would be 28/12 18:00.
    QTest::newRow("before the epoch the fraction is still the time")
        << -1.25 << "29/12/1899 06:00:00";
}

// Every route is checked: wallTimeOf to text, the wall time back to a count, parseWallTime,
// fromDayCount as a QDateTime, and parseDateText. Each must give back the same count for the row.
void TestShell::dayCountReadsBackTheWallClock() {
    QFETCH(double, days);
    QFETCH(QString, text);
    const WallTime wall = wallTimeOf(days);
    QCOMPARE(dateText(wall.date, wall.time), text);
    QCOMPARE(toDayCount(wall.date, wall.time), days);
    const auto parsed = parseWallTime(text);
    QVERIFY(parsed);
    QCOMPARE(toDayCount(parsed->date, parsed->time), days);
    // fromDayCount must return a valid QDateTime, even for the hour the local zone skips, and its
    // text must match the wall clock.
    QVERIFY(fromDayCount(days).isValid());
    QCOMPARE(dateText(fromDayCount(days)), text);
    QCOMPARE(toDayCount(fromDayCount(days)), days);
    QCOMPARE(toDayCount(*parseDateText(text)), days);
}

// dateOfDayCount drops the time of day, and dayCountOf gives the count truncated toward zero. So
// 38000.75 gives 14/01/2004 and the count 38000, while -1.0 gives 29/12/1899.
void TestShell::wholeDayCounts_data() {
    QTest::addColumn<double>("days");
    QTest::addColumn<QDate>("date");
    QTest::newRow("the epoch") << 0.0 << QDate(1899, 12, 30);
    QTest::newRow("a whole day") << 38000.0 << QDate(2004, 1, 14);
    QTest::newRow("a time of day is dropped") << 38000.75 << QDate(2004, 1, 14);
    QTest::newRow("late on the day summer time starts") << 46110.99 << QDate(2026, 3, 29);
    QTest::newRow("before the epoch") << -1.0 << QDate(1899, 12, 29);
}

void TestShell::wholeDayCounts() {
    QFETCH(double, days);
    QFETCH(QDate, date);
    QCOMPARE(dateOfDayCount(days), date);
    QCOMPARE(dayCountOf(date), std::trunc(days));
    // NaN and a count far beyond any calendar must give an invalid QDate rather than some wrapped
    // date.
    QVERIFY(!dateOfDayCount(std::nan("")).isValid());
    QVERIFY(!dateOfDayCount(1e300).isValid());
}

// The second run of this test sets TZ to a zone with summer time; make sure
// the zone is really there, or that run would quietly repeat the UTC one.
void TestShell::summerTimeZoneIsInForce() {
    // An unset or UTC TZ means this is the plain run, so there is nothing to check.
    const QByteArray zone = qgetenv("TZ");
    if (zone.isEmpty() || zone == "UTC") QSKIP("runs in UTC");
    // Noon in mid-January and noon in mid-July have different UTC offsets only in a zone that
    // keeps summer time.
    const QDateTime winter(QDate(2026, 1, 15), QTime(12, 0));
    const QDateTime summer(QDate(2026, 7, 15), QTime(12, 0));
    QVERIFY2(winter.offsetFromUtc() != summer.offsetFromUtc(),
             qPrintable("no summer time in the zone " + zone));
}

// Help files are named HELP_, then three letters, then a number, with .HLP. The highest number per
// language wins, so 010 beats 001 and gives version 10. A language with no file is marked as not
// found.
void TestShell::helpFilesHighestVersionIsInstalled() {
    TempApp app;
    app.write(QStringLiteral("HELP_ESP_001.HLP"), "one");
    app.write(QStringLiteral("HELP_ESP_010.HLP"), "ten");
    app.write(QStringLiteral("HELP_ENG_002.HLP"), "english");
    searchHelpFiles(app.ctx);
    const HelpFileEntry& spanish = app.ctx.settings.install.helpFiles[Spanish];
    QVERIFY(spanish.found);
    QCOMPARE(spanish.version, qint16(10));
    QCOMPARE(spanish.path, app.path(QStringLiteral("HELP_ESP_010.HLP")));
    QVERIFY(!app.ctx.settings.install.helpFiles[Portuguese].found);
    QCOMPARE(app.ctx.settings.install.helpFiles[English].version, qint16(2));

    // installHelpFile copies the current language's chosen file to help.hlp and returns a text
    // holding its version. When the language is present, no box is shown.
    app.ctx.settings.install.currentLanguage = Spanish;
    QCOMPARE(installHelpFile(app.ctx), QStringLiteral("E581 v.10"));
    QCOMPARE(app.read(QStringLiteral("help.hlp")), QByteArray("ten"));
    QVERIFY(app.feedback.messages.isEmpty());
}

// Portuguese has no file, so the English file is installed instead. The function then returns an
// empty text and shows the information box E30.
void TestShell::helpFileFallsBackToAnotherLanguage() {
    TempApp app;
    app.write(QStringLiteral("HELP_ENG_003.HLP"), "english");
    searchHelpFiles(app.ctx);
    app.ctx.settings.install.currentLanguage = Portuguese;
    QCOMPARE(installHelpFile(app.ctx), QString());
    QCOMPARE(app.read(QStringLiteral("help.hlp")), QByteArray("english"));
    QCOMPARE(app.feedback.messages.size(), 1);
    QCOMPARE(app.feedback.messages[0].text, QStringLiteral("E30"));
    QCOMPARE(app.feedback.messages[0].kind, MessageKind::Information);

    // English falls back to Spanish; with neither present the copy fails as any copy does.
    TempApp bare;
    // With no help files at all, the fallback copy fails the way any copy does and records error
    // 95.
    searchHelpFiles(bare.ctx);
    bare.ctx.settings.install.currentLanguage = English;
    installHelpFile(bare.ctx);
    QCOMPARE(bare.ctx.settings.run.errorNumber, 95);
}

// net.dat holds four CRLF lines: the language number, the shared data folder, the single-user flag
// and the local-mode flag. A flag is true only when its line is exactly "true".
void TestShell::netDatReadsFlagsExactly_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("singleUser");
    QTest::addColumn<bool>("localMode");
    QTest::newRow("single, local")
        << QByteArray("1\r\nC:\\t\\t_users\\\r\ntrue\r\ntrue\r\n") << true << true;
    // "True" with a capital letter is read as false.
    QTest::newRow("True is not true")
        << QByteArray("0\r\n/srv/t_users/\r\nTrue\r\nfalse\r\n") << false << false;
    // "true " with a trailing blank is read as false, while the exact "true" on the last line
    // still sets local mode.
    QTest::newRow("blank after true")
        << QByteArray("2\r\n/x/\r\ntrue \r\ntrue\r\n") << false << true;
}

void TestShell::netDatReadsFlagsExactly() {
    QFETCH(QByteArray, content);
    QFETCH(bool, singleUser);
    QFETCH(bool, localMode);
    TempApp app;
    app.write(QStringLiteral("net.dat"), content);
    QVERIFY(readNetDat(app.ctx));
    QCOMPARE(app.ctx.settings.install.singleUser, singleUser);
    QCOMPARE(app.ctx.settings.install.localMode, localMode);
    // The expected language is read from the file's first character, so 1, 0 and 2 for these rows.
    QCOMPARE(app.ctx.settings.install.installLanguage, content.left(1).toInt());
}

// Each row is a file that must be refused: a word where the language number belongs, no content,
// or a file cut short before all four lines.
void TestShell::netDatDamagedIsError27_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("first line not a number") << QByteArray("Spanish\r\n/x/\r\ntrue\r\ntrue\r\n");
    QTest::newRow("empty") << QByteArray();
    // Cut short, the file would choose multi-user mode by itself.
    QTest::newRow("cut after line 2") << QByteArray("0\r\n/x/t_users/\r\n");
    QTest::newRow("cut after line 3") << QByteArray("0\r\n/x/t_users/\r\ntrue\r\n");
}

// A damaged file gives error 27, a box naming the file's path, and the fatal flag. singleUser
// keeps the value it had before the read.
void TestShell::netDatDamagedIsError27() {
    QFETCH(QByteArray, content);
    TempApp app;
    app.write(QStringLiteral("net.dat"), content);
    const bool singleUserBefore = app.ctx.settings.install.singleUser;
    QVERIFY(!readNetDat(app.ctx));
    QCOMPARE(app.ctx.settings.run.errorNumber, 27);
    QCOMPARE(app.feedback.messages.value(0).text,
             QStringLiteral("E1: 27\n") +
                 QDir::toNativeSeparators(app.path(QStringLiteral("net.dat"))));
    QVERIFY(app.ctx.settings.run.fatalError);
    QCOMPARE(app.ctx.settings.install.singleUser, singleUserBefore);
    // The program stops, and the file stays as it was for the person to mend.
    QVERIFY(!writeNetDat(app.ctx));
    QCOMPARE(app.read(QStringLiteral("net.dat")), content);
}

// With no net.dat, netDatExists reports false and reading fails with error 27.
void TestShell::netDatMissingIsError27() {
    TempApp missing;
    QVERIFY(!netDatExists(missing.ctx));
    QVERIFY(!readNetDat(missing.ctx));
    QCOMPARE(missing.ctx.settings.run.errorNumber, 27);
}

// Portuguese is written as 2, and each flag as lowercase "true" or "false", each line ending with
// CRLF.
void TestShell::netDatRoundTrips() {
    TempApp app;
    Settings& s = app.ctx.settings;
    s.install.installLanguage = Portuguese;
    s.install.netDataDir = QStringLiteral("/srv/shared/t_users/");
    s.install.singleUser = false;
    s.install.localMode = false;
    QVERIFY(writeNetDat(app.ctx));
    QCOMPARE(app.read(QStringLiteral("net.dat")),
             QByteArray("2\r\n/srv/shared/t_users/\r\nfalse\r\nfalse\r\n"));
    s.install.installLanguage = Spanish;
    s.install.singleUser = true;
    s.install.netDataDir.clear();
    // The settings are changed before reading, so the read must bring back the written values, not
    // leave these in place.
    QVERIFY(readNetDat(app.ctx));
    QCOMPARE(s.install.installLanguage, int(Portuguese));
    QCOMPARE(s.install.netDataDir, QStringLiteral("/srv/shared/t_users/"));
    QVERIFY(!s.install.singleUser);

    // A folder the code page cannot hold is refused, not written damaged.
    s.install.netDataDir = QStringLiteral("/srv/\u4e2d/");
    QVERIFY(!writeNetDat(app.ctx));
    // Error 28 is recorded, and the file keeps the bytes of the last good write.
    QCOMPARE(s.run.errorNumber, 28);
    QCOMPARE(app.read(QStringLiteral("net.dat")),
             QByteArray("2\r\n/srv/shared/t_users/\r\nfalse\r\nfalse\r\n"));
}

// All 256 byte values must survive a trip through fromCp1252 and back.
void TestShell::codepageRoundTripsEveryByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(toCp1252(fromCp1252(all)), std::optional<QByteArray>(all));
    QCOMPARE(fromCp1252(QByteArray("\x80\xe9\xf1")), QStringLiteral("\u20ac\u00e9\u00f1"));
    QVERIFY(!toCp1252(QStringLiteral("\u4e2d")).has_value());
    // The strict toCp1252 returns an empty optional when a character has no byte in the code page.
    // The lossy form puts '?' in its place and keeps the rest.
    QCOMPARE(toCp1252Lossy(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
}

void TestShell::computerIdentifierOverride() {
    // The identifier is ten digits, padded with zeros. The largest 32-bit unsigned value,
    // 4294967295, fills exactly ten.
    QCOMPARE(formatComputerIdentifier(1234), QStringLiteral("0000001234"));
    QCOMPARE(formatComputerIdentifier(4294967295u), QStringLiteral("4294967295"));
    qputenv("TESSERA_COMPUTER_ID", "77");
    QCOMPARE(computerIdentifier(), QStringLiteral("0000000077"));
    // The override is removed before the identifier is read again, so the rest of the suite sees
    // this computer's own value. That value must be ten characters and the same on every call.
    qunsetenv("TESSERA_COMPUTER_ID");
    const QString own = computerIdentifier();
    QCOMPARE(own.size(), 10);
    QCOMPARE(computerIdentifier(), own);
}

namespace {
// Creates any missing parent folders first. A failed QVERIFY2 here returns only from this helper,
// so the calling test goes on after the failure is recorded.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(content) == content.size(),
             qPrintable(path));
}

// Returns the marker "<missing>" for a file that cannot be opened, so comparing it with real
// content fails instead of matching an empty file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Restores an environment variable the case changes.
class EnvironmentScope {
public:
    // Records whether the variable is set as well as its value, since an unset variable and an
    // empty one are different states.
    explicit EnvironmentScope(const char* name)
        : name_(name), set_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
    // Puts the saved value back, or removes the variable if it was unset before.
    ~EnvironmentScope() { set_ ? qputenv(name_, value_) : qunsetenv(name_); }

private:
    const char* name_;
    bool set_;
    QByteArray value_;
};

// Builds the form the folder functions return, native separators with a trailing separator, so
// QCOMPARE can match them exactly.
QString folder(const QTemporaryDir& root, const QString& name) {
    return withTrailingSeparator(QDir::toNativeSeparators(root.filePath(name)));
}
} // namespace

// Two people of one computer each run their copy; one person's second copy is refused, and
// the lock a crashed copy left does not keep anyone out.
void TestShell::oneCopyPerPerson() {
    // The guard puts XDG_RUNTIME_DIR back on every way out, including an early return from a
    // failing QVERIFY.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] {
        if (wasSet) qputenv("XDG_RUNTIME_DIR", saved);
        else qunsetenv("XDG_RUNTIME_DIR");
    });
    QTemporaryDir ana, luis;
    QVERIFY(ana.isValid() && luis.isValid());
    // The key carries this process's id, so two runs of the suite at once use different lock
    // names.
    const QString key = QStringLiteral("tessera-guard-test-") + QString::number(QCoreApplication::applicationPid());

    // The lock lives in the runtime folder, so Ana's temporary folder stands for her runtime
    // folder. Acquiring creates the key's .lock file there.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ana.path()));
    InstanceGuard anasCopy(key);
    QVERIFY(anasCopy.acquire());
    QVERIFY(QFile::exists(ana.filePath(key + QStringLiteral(".lock"))));
    // A second guard with the same key in the same folder is refused while the first still holds
    // the lock.
    InstanceGuard anasSecondCopy(key);
    QVERIFY(!anasSecondCopy.acquire());

    // Luis gets his own runtime folder. Ana's lock is still held, but in the other folder, so it
    // does not stand in his way.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(luis.path()));
    // What a copy that crashed leaves behind: a lock naming a process that is gone.
    QFile leftOver(luis.filePath(key + QStringLiteral(".lock")));
    QVERIFY(leftOver.open(QIODevice::WriteOnly));
    // The stale lock has three lines: a process number no running process has, the program's name,
    // and this machine's host name.
    leftOver.write("999999999\ntessera\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    leftOver.close();
    InstanceGuard luisCopy(key);
    QVERIFY(luisCopy.acquire());
}

// The presence of txt_esp.txt in a folder marks it as holding content. "given" and "env" become
// folders under the temporary root, and "-" leaves TESSERA_APPDIR unset.
void TestShell::applicationFoldersByLayout_data() {
    QTest::addColumn<QStringList>("contentIn"); // folders of the tree holding the content
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment"); // TESSERA_APPDIR, "-" unset
    QTest::addColumn<bool>("userFolderKnown");
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("contentDir");
    const QStringList installed{QStringLiteral("prefix/share/tessera")};
    const QStringList buildTree{QStringLiteral("prefix/bin")};
    const QStringList none;
    const QStringList given{QStringLiteral("tessera"), QStringLiteral("--appdir"),
                            QStringLiteral("given")};
    const QString user = QStringLiteral("user");
    const QString bin = QStringLiteral("prefix/bin");
    const QString share = QStringLiteral("prefix/share/tessera");
    // Content installed under the prefix, with a known user folder, gives the user folder as
    // appDir and the share folder as the content source.
    QTest::newRow("installed") << installed << QStringList() << "-" << true << user << share;
    QTest::newRow("build tree") << buildTree << QStringList() << "-" << true << bin << "";
    // When content sits both beside the program and under the prefix, the build tree wins and no
    // content folder is chosen.
    QTest::newRow("content beside and under the prefix")
        << (buildTree + installed) << QStringList() << "-" << true << bin << "";
    QTest::newRow("no content anywhere") << none << QStringList() << "-" << true << bin << "";
    // Installed content without a known user folder falls back to the program's folder, with no
    // content folder.
    QTest::newRow("installed, no user folder")
        << installed << QStringList() << "-" << false << bin << "";
    // --appdir wins over TESSERA_APPDIR, and no content folder is chosen.
    QTest::newRow("--appdir") << installed << given << "env" << true << "given"
                              << "";
    QTest::newRow("--appdir in the build tree") << buildTree << given << "-" << true << "given"
                                                << "";
    QTest::newRow("TESSERA_APPDIR") << installed << QStringList() << "env" << true << "env"
                                    << "";
    // A trailing --appdir with no folder after it is ignored, so the result is the same as the
    // plain installed row.
    QTest::newRow("--appdir without its folder")
        << installed << QStringList{QStringLiteral("tessera"), QStringLiteral("--appdir")} << "-"
        << true << user << share;
}

// Both prefix folders are always created, so only where txt_esp.txt sits tells the rows apart.
void TestShell::applicationFoldersByLayout() {
    QFETCH(QStringList, contentIn);
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(bool, userFolderKnown);
    QFETCH(QString, appDir);
    QFETCH(QString, contentDir);
    QTemporaryDir root;
    for (const QString& dir : contentIn)
        writeFile(root.filePath(dir + QStringLiteral("/txt_esp.txt")), "texts");
    QDir().mkpath(root.filePath(QStringLiteral("prefix/bin")));
    QDir().mkpath(root.filePath(QStringLiteral("prefix/share/tessera")));
    // The placeholder argument "given" becomes an absolute path under the root.
    for (QString& argument : arguments)
        if (argument == QStringLiteral("given")) argument = root.filePath(argument);
    EnvironmentScope scope("TESSERA_APPDIR");
    if (environment == QStringLiteral("-"))
        qunsetenv("TESSERA_APPDIR");
    else
        qputenv("TESSERA_APPDIR", root.filePath(environment).toLocal8Bit());
    // An unknown user folder is passed as an empty string.
    const ApplicationFolders chosen = chooseApplicationFolders(
        arguments, root.filePath(QStringLiteral("prefix/bin")),
        userFolderKnown ? root.filePath(QStringLiteral("user")) : QString());
    QCOMPARE(chosen.appDir, folder(root, appDir));
    // An empty contentDir column means no content folder may be chosen.
    QCOMPARE(chosen.contentDir, contentDir.isEmpty() ? QString() : folder(root, contentDir));
}

// The user data folder is $XDG_DATA_HOME/tessera. applicationDirectory must return it and must
// already have copied the installed texts into it.
void TestShell::installedProgramWorksInTheUsersDataFolder() {
    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("usr/share/tessera/txt_esp.txt")), "texts");
    QDir().mkpath(root.filePath(QStringLiteral("usr/bin")));
    EnvironmentScope appdir("TESSERA_APPDIR");
    EnvironmentScope data("XDG_DATA_HOME");
    qunsetenv("TESSERA_APPDIR");
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("home/data")).toLocal8Bit());
    const QString programDir = root.filePath(QStringLiteral("usr/bin"));
    const QString expected = folder(root, QStringLiteral("home/data/tessera"));
    QCOMPARE(withTrailingSeparator(userDataFolder()), expected);
    QCOMPARE(applicationDirectory({QStringLiteral("tessera")}, programDir), expected);
    QCOMPARE(readFile(expected + QStringLiteral("txt_esp.txt")), QByteArray("texts"));
    // Another person's start finds his own folder; --appdir leaves the data folder alone.
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("other")).toLocal8Bit());
    const QString given = root.filePath(QStringLiteral("given"));
    QCOMPARE(applicationDirectory({QStringLiteral("tessera"), QStringLiteral("--appdir"), given},
                                  programDir),
             withTrailingSeparator(QDir::toNativeSeparators(given)));
    // With --appdir, neither the other person's data home nor the given folder is created.
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("other"))));
    QVERIFY(!QFileInfo::exists(given));
}

// The installed tree and the person's folder are separate temporary folders. install writes a file
// and stamps it with built plus the given number of days, so an update always carries a later
// time.
void TestShell::installedContentFollowsUpdatesButKeepsThePersonsFiles() {
    QTemporaryDir content;
    QTemporaryDir user;
    const auto installed = [&](const QString& name) { return content.filePath(name); };
    const auto own = [&](const QString& name) { return user.filePath(name); };
    const QDateTime built(QDate(2026, 5, 1), QTime(10, 0), QTimeZone::utc());
    const auto install = [&](const QString& name, const QByteArray& bytes, int day) {
        writeFile(installed(name), bytes);
        QFile file(installed(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(built.addDays(day), QFileDevice::FileModificationTime));
    };
    install(QStringLiteral("txt_esp.txt"), "texts 1", 0);
    install(QStringLiteral("HELP_ESP_001.HLP"), "help 1", 0);
    install(QStringLiteral("param.dat"), "parameters 1", 0);
    install(QStringLiteral("books/Atlas.tsb"), "atlas 1", 0);
    install(QStringLiteral("covers/01.bmp"), "cover", 0);
    QDir().mkpath(installed(QStringLiteral("t_users")));
    QDir().mkpath(installed(QStringLiteral("backup")));
    // The installed texts are made read-only to show that the person's copy must still come out
    // writable.
    QFile::setPermissions(installed(QStringLiteral("txt_esp.txt")),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Prepared before the first start, as a classroom's set-up may do.
    writeFile(own(QStringLiteral("net.dat")), "installation");

    // The first sync copies every file and subfolder and creates the empty t_users and backup
    // folders. It must leave the net.dat prepared in the person's folder untouched.
    QVERIFY(syncInstalledContent(content.path(), user.path()));
    for (const QString& name : {QStringLiteral("txt_esp.txt"), QStringLiteral("HELP_ESP_001.HLP"),
                                QStringLiteral("param.dat"), QStringLiteral("books/Atlas.tsb"),
                                QStringLiteral("covers/01.bmp")})
        QCOMPARE(readFile(own(name)), readFile(installed(name)));
    QVERIFY(QFileInfo(own(QStringLiteral("t_users"))).isDir());
    QVERIFY(QFileInfo(own(QStringLiteral("backup"))).isDir());
    QCOMPARE(readFile(own(QStringLiteral("net.dat"))), QByteArray("installation"));
    // The program rewrites its copies; the installed file may be read-only.
    QVERIFY(QFile::permissions(own(QStringLiteral("txt_esp.txt"))) & QFileDevice::WriteOwner);
    // No temporary ".~tw" file may stay beside a copied file.
    QVERIFY(!QFileInfo::exists(own(QStringLiteral("txt_esp.txt.~tw"))));

    // The person studies the book and changes the default parameters; then an update
    // brings new texts of the same size, a new help version, new defaults and books.
    writeFile(own(QStringLiteral("books/Atlas.tsb")), "atlas studied");
    // The person's book and parameters now differ from the installed files.
    writeFile(own(QStringLiteral("param.dat")), "my parameters");
    // The installed texts are made writable again so that install can overwrite them with the
    // update.
    QFile::setPermissions(installed(QStringLiteral("txt_esp.txt")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // "texts 1" and "texts 2" are both 7 bytes, so only the time 30 days later shows the update.
    install(QStringLiteral("txt_esp.txt"), "texts 2", 30);
    install(QStringLiteral("HELP_ESP_002.HLP"), "help 2", 30);
    install(QStringLiteral("param.dat"), "parameters 2", 30);
    install(QStringLiteral("books/Atlas.tsb"), "atlas 2", 30);
    install(QStringLiteral("books/Botany.tsb"), "botany", 30);

    QVERIFY(syncInstalledContent(content.path(), user.path()));
    QCOMPARE(readFile(own(QStringLiteral("txt_esp.txt"))), QByteArray("texts 2"));
    // The old help version stays beside the new one, since each version is a file of its own name.
    QCOMPARE(readFile(own(QStringLiteral("HELP_ESP_001.HLP"))), QByteArray("help 1"));
    QCOMPARE(readFile(own(QStringLiteral("HELP_ESP_002.HLP"))), QByteArray("help 2"));
    QCOMPARE(readFile(own(QStringLiteral("books/Botany.tsb"))), QByteArray("botany"));
    // The installed book and parameters are newer, yet the person's changed copies must not be
    // overwritten.
    QCOMPARE(readFile(own(QStringLiteral("books/Atlas.tsb"))), QByteArray("atlas studied"));
    QCOMPARE(readFile(own(QStringLiteral("param.dat"))), QByteArray("my parameters"));
    QCOMPARE(readFile(own(QStringLiteral("net.dat"))), QByteArray("installation"));

    // A start without an update copies nothing: a copy the same in size and time as the
    // installed file is taken as current, so the bytes changed here stay.
    writeFile(own(QStringLiteral("covers/01.bmp")), "COVER");
    // "cover" and "COVER" are both 5 bytes, and the copy's time is set to the installed file's
    // time, so size and time both match.
    QFile cover(own(QStringLiteral("covers/01.bmp")));
    QVERIFY(cover.open(QIODevice::ReadWrite));
    QVERIFY(cover.setFileTime(QFileInfo(installed(QStringLiteral("covers/01.bmp"))).lastModified(),
                              QFileDevice::FileModificationTime));
    cover.close();
    QVERIFY(syncInstalledContent(content.path(), user.path()));
    QCOMPARE(readFile(own(QStringLiteral("covers/01.bmp"))), QByteArray("COVER"));
}

// The person's folder path is a file, which must fail at once. Then only user/books is a file,
// which must fail too.
void TestShell::installedContentIntoAnUnusableFolderFails() {
    QTemporaryDir content;
    QTemporaryDir root;
    writeFile(content.filePath(QStringLiteral("txt_esp.txt")), "texts");
    writeFile(content.filePath(QStringLiteral("books/Atlas.tsb")), "atlas");
    // A file where the user's folder should be, and one where its books/ should be.
    writeFile(root.filePath(QStringLiteral("taken")), "a file");
    QVERIFY(!syncInstalledContent(content.path(), root.filePath(QStringLiteral("taken"))));
    // Even after this failure, the top-level texts must already be copied, and the file standing
    // at books must keep its bytes.
    writeFile(root.filePath(QStringLiteral("user/books")), "a file");
    QVERIFY(!syncInstalledContent(content.path(), root.filePath(QStringLiteral("user"))));
    // What could be copied is there all the same.
    QCOMPARE(readFile(root.filePath(QStringLiteral("user/txt_esp.txt"))), QByteArray("texts"));
    QCOMPARE(readFile(root.filePath(QStringLiteral("user/books"))), QByteArray("a file"));
}

// Some fields get non-default values before initialise, so the checks show that initialise
// replaces them.
void TestShell::initialSettings() {
    TempApp app;
    Settings& s = app.ctx.settings;
    s.ui.toolbarStyle = 0;
    s.ui.showPage[3] = false;
    s.user.userName = QStringLiteral("Ana");
    // Initialise sets the toolbar style to 3, the library style to 11 and the transparency to 210.
    // It shows every page and clears the user name.
    s.initialise(app.clock.moment);
    QCOMPARE(s.ui.toolbarStyle, 3);
    QCOMPARE(s.ui.libraryStyle, 11);
    QCOMPARE(s.ui.toolbarTransparency, 210);
    QVERIFY(std::all_of(s.ui.showPage.begin(), s.ui.showPage.end(), [](bool b) { return b; }));
    QCOMPARE(s.user.userName, QString());
    // The practice period is one month, ending on the date of the test clock's moment, as the
    // expected 11/11 to 11/12/2026 show.
    QCOMPARE(s.practice.periodStart, QDate(2026, 11, 11));
    QCOMPARE(s.practice.periodEnd, QDate(2026, 12, 11));
    // The backup folder sits under appDir, with a trailing separator.
    QCOMPARE(s.practice.backupDir,
             app.ctx.settings.install.appDir + QStringLiteral("backup") + QDir::separator());
    QCOMPARE(s.chrono.chronoUnlit, QColor(255, 251, 240));
    QCOMPARE(s.admin.adminRefreshPeriod, 3);
    QCOMPARE(optionLabelRow(2), QStringLiteral("a, b, c, d, e, f"));
    QCOMPARE(optionLabel(4, 6), QChar(u'*'));
}

// Fresh Settings start with events paused. guarded wraps a handler that does nothing while paused,
// and guardedOr returns the fallback -1 instead of calling.
void TestShell::handlersWaitWhileEventsArePaused() {
    Settings s;
    int runs = 0;
    auto handler = guarded(s, [&] { ++runs; });
    const auto answer = [&] { return guardedOr(s, -1, [] { return 7; }); };
    handler();
    QCOMPARE(runs, 0); // nothing is taken before the start lifts the pause
    QCOMPARE(answer(), -1);
    EventsPause::lift(s);
    // The call made before the lift is not kept for later. runs reaches 2 only through the two
    // calls after the lift.
    handler();
    QVERIFY(runGuarded(s, [&] { ++runs; }));
    QCOMPARE(answer(), 7);
    QCOMPARE(runs, 2);
    {
        // Constructing an EventsPause pauses events for the rest of the block. runGuarded then
        // returns false without calling.
        EventsPause pause(s);
        handler();
        QVERIFY(!runGuarded(s, [&] { ++runs; }));
        QCOMPARE(answer(), -1);
        QCOMPARE(runs, 2);
        // A window that must answer lifts it; the pause still ends as it began.
        EventsPause::lift(s);
        handler();
        QCOMPARE(runs, 3);
        // A second pause nests inside the lifted one. When the block ends, both objects are
        // destroyed, the inner one first, and the state returns to lifted as it was before the
        // outer pause, so answer gives 7 again.
        EventsPause inner(s);
        QCOMPARE(answer(), -1);
    }
    QCOMPARE(answer(), 7);
}

// Fresh settings give a session that is working and may delete books.
void TestShell::sessionAnnouncesWhoWorksAndTheRights() {
    Settings s;
    UserSession session(s);
    QSignalSpy in(&session, &UserSession::userLoggedIn);
    QSignalSpy out(&session, &UserSession::userLoggedOut);
    QSignalSpy rights(&session, &UserSession::permissionsChanged);
    QVERIFY(session.working() && session.mayDeleteBooks());

    // Switching to multi-user before logging out leaves no one working or logged in, and the
    // logout is announced once.
    s.install.singleUser = false;
    session.logOut();
    QVERIFY(!session.working() && !session.loggedIn());
    QCOMPARE(out.count(), 1);
    // An ordinary user's folder is named after the login. That user may add books but may not
    // delete or rename them, and the login is announced once.
    session.logIn(QStringLiteral("user_000007"));
    QVERIFY(session.working() && !session.isAdministrator());
    QCOMPARE(session.userFolder(), QStringLiteral("user_000007"));
    QVERIFY(session.mayAddBooks() && !session.mayDeleteBooks() && !session.mayRenameBooks());
    QCOMPARE(in.count(), 1);
    // The count is taken after the login, since logging in may itself announce rights.
    const int announced = int(rights.count());
    session.setPermissions({.addBooks = false, .deleteBooks = true, .renameBooks = false});
    QVERIFY(!session.mayAddBooks() && session.mayDeleteBooks());
    QCOMPARE(rights.count(), announced + 1);
    // Setting the same rights a second time announces nothing.
    session.setPermissions({.addBooks = false, .deleteBooks = true, .renameBooks = false});
    QCOMPARE(rights.count(), announced + 1); // the same rights again change nothing
    // Logging in as admin grants every right and must announce at least one more change of rights.
    session.logIn(QStringLiteral("admin"));
    QVERIFY(session.isAdministrator() && session.mayAddBooks() && session.mayRenameBooks());
    QVERIFY(rights.count() > announced + 1);
}

// QTEST_GUILESS_MAIN runs the suite with a QCoreApplication and no GUI. The moc output is included
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestShell)
#include "test_shell.moc"
