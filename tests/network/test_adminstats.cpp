/*
 * Tests the administration statistics: the activity files of the chosen users are copied into one
 * pooled file, and every record of the chosen books is rated by its answers within a period. The
 * most difficult records are kept in a ResultTable, and results and per-user histories can be
 * written out as CSV. run() pools first and then rates, reporting through the request's progress
 * and status callbacks and stopping when running() turns false. A book it cannot read is either
 * only logged or made a fatal error, following errorMode. Each test writes activity through the
 * stats fixture into a fresh Classroom, then checks the pool bytes, the ranked entries and what
 * was reported.
 */
#include "network/administration.h"
#include "network/adminstats.h"
#include "shell/csvtext.h"
#include "support/statsfixture.h"
#include "support/tempapp.h"

#include <QtTest>
#include <map>

using namespace tessera;
using namespace tessera::test;
using namespace tessera::adminstats;

namespace {
// The thirty-day period most tests use; To is offset 29 from From.
const QDate From(2026, 11, 1);
const QDate To = From.addDays(29);

// An application directory with its users folder, two users with activity and one book of
// 32 records.
struct Classroom : TempApp {
    Classroom() {
        // A failed setup is recorded by QVERIFY, which returns before the book is added.
        QVERIFY(net.ok);
        // Book 3 has 32 records, so answers to record 33 fall outside it, and its questions read
        // back as "Q" followed by the record number.
        book = net.addBook(3, QStringLiteral("Verbos"), 32, paramDat());
    }
    // The request defaults to both users; the progress lambda captures this, so the request must
    // not outlive the Classroom.
    RunRequest request(std::vector<QString> users = {QStringLiteral("user_000001"),
                                                     QStringLiteral("user_000002")}) {
        RunRequest r;
        r.userFolders = std::move(users);
        r.books = {book};
        // false: only days from From to To count.
        r.period = {From, To, false};
        r.progress = [this](int p) { progress << p; };
        return r;
    }
    // The pooled activity file as raw bytes, for comparison with the users' files.
    QByteArray pool() const { return read(filenames::PooledActivity); }

    // The share folder lies under the TempApp directory.
    NetFolder net{ctx, dir.path() + QStringLiteral("/share")};
    NetBookRecord book;
    QList<int> progress;
};

// Record r of book 3 answered wrong 20 times on day r - 1 of the period: difficulties
// grow with r and differ from each other.
std::vector<ActivityRecord> thirtyRatedRecords() {
    // 30 records times 20 answers gives 600 records, all of them wrong; record 30 is answered on
    // the period's last day.
    std::vector<ActivityRecord> out;
    for (int r = 1; r <= 30; ++r)
        for (int k = 0; k < 20; ++k)
            out.push_back(answerOn(3, r, From.addDays(r - 1), false));
    return out;
}

// The quadratic reading of the rule, as a person checks one record: every pooled record
// looked at again for each rated record.
double scannedDifficulty(const QByteArray& pool, int book, int record, const Period& period) {
    Tally t;
    // The loop stops at the last whole record, so a trailing partial record is ignored.
    for (qsizetype at = 0; at + act::Size <= pool.size(); at += act::Size) {
        const ActivityRecord a = decodeActivity(pool.mid(at, act::Size));
        const qint64 day = wholeDay(a.moment);
        // The run should apply the same filter: answers only, to this book and record, on a day
        // the period counts, each weighted by its recency.
        if (a.kind == ActivityKind::Answer && a.book == book && a.record == record &&
            period.counts(day))
            t.add(a.right, a.option, recency(day, period));
    }
    return difficulty(t);
}
} // namespace

class TestAdminStats : public QObject {
    Q_OBJECT
private slots:
    void difficultyOfAnswers_data();
    void difficultyOfAnswers();
    void percentTexts_data();
    void percentTexts();
    void tableKeepsTheHighestFirst();
    void runListsTheMostDifficultRecords();
    void recordAnsweredOutsideThePeriodIsNotListed();
    void optionCountsAndExport();
    void failedCopyIsDroppedFromThePool();
    void cancelStopsTheRun();
    void unreadableBookIsError2();
    void historyRowsByKind();
    void historyUpToTheDay_data();
    void historyUpToTheDay();
    void historyWithoutActivityFile();
};

// Each answer: day offset from From, right.
using Answers = QList<QPair<int, bool>>;

void TestAdminStats::difficultyOfAnswers_data() {
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("lastDay"); // offset of the period's last day
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<double>("expected");

    // A single wrong answer on the period's last day rates 2.5; the other rows compare against it.
    QTest::newRow("one wrong answer on the last day") << Answers{{29, false}} << 29 << false << 2.5;
    Answers twenty;
    for (int d = 0; d < 20; ++d)
        twenty << qMakePair(d, true);
    // A = 25, F = 100 x 20 / 21: (25 + 95.238) / 2, not scaled.
    QTest::newRow("twenty right answers spread over the period") << twenty << 19 << false << 60.1;
    // Day 30 is past the last day, 29, so nothing is tallied and difficulty gives -1.
    QTest::newRow("nothing in the period") << Answers{{30, false}} << 29 << false << -1.0;
    QTest::newRow("a single-day period counts its answers as recent")
        << Answers{{0, false}} << 0 << false << 2.5;
    QTest::newRow("a right answer in a single-day period")
        << Answers{{0, true}} << 0 << false << 1.2;
    // Every day counting: answers before the period weigh as its first day, after it as
    // its last, never turning a wrong answer into an easy one.
    QTest::newRow("all dates, a wrong answer before the period")
        << Answers{{-10, false}} << 29 << true << 1.2;
    QTest::newRow("all dates, a wrong answer after the period")
        << Answers{{40, false}} << 29 << true << 2.5;
    Answers mixed;
    for (int k = 0; k < 12; ++k)
        mixed << qMakePair(29, false);
    for (int k = 0; k < 10; ++k)
        mixed << qMakePair(0, true);
    // n = 22, S = 1200: A = 77.27; R - W = -2 so F = 0; D = 38.63.
    QTest::newRow("more wrong than right") << mixed << 29 << false << 38.6;
}

void TestAdminStats::difficultyOfAnswers() {
    QFETCH(Answers, answers);
    QFETCH(int, lastDay);
    QFETCH(bool, allDates);
    QFETCH(double, expected);
    // The period runs from From to From + lastDay, and allDates lets days outside it count too.
    const Period period{From, From.addDays(lastDay), allDates};
    Tally t;
    // Only answers the period counts are added, all with option 0, the same filter
    // scannedDifficulty uses.
    for (const auto& [day, right] : answers)
        if (period.counts(wholeDay(From.addDays(day))))
            t.add(right, 0, recency(wholeDay(From.addDays(day)), period));
    QCOMPARE(difficulty(t), expected);
}

void TestAdminStats::percentTexts_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QString>("text");
    // The share is a three-wide whole number in parentheses, cut down: 2 of 3 is 66.67%, shown as
    // " 66". 0 of 0 gives 0.
    QTest::newRow("none") << 0 << 0 << QStringLiteral("(  0%)");
    QTest::newRow("a third") << 1 << 3 << QStringLiteral("( 33%)");
    QTest::newRow("two thirds, cut") << 2 << 3 << QStringLiteral("( 66%)");
    QTest::newRow("all") << 7 << 7 << QStringLiteral("(100%)");
}

void TestAdminStats::percentTexts() {
    QFETCH(int, count);
    QFETCH(int, answers);
    QFETCH(QString, text);
    QCOMPARE(percentText(count, answers), text);
}

void TestAdminStats::tableKeepsTheHighestFirst() {
    // ResultTable(10) has ten entries from the start, before any offer.
    ResultTable table(10);
    QCOMPARE(table.entries().size(), std::size_t(10));
    // Fifteen offers to records 1 to 15 in order: 11 goes to record 13, 10 to record 11, and the
    // two 9s to records 3 and 15.
    const double offers[] = {5, 1, 9, 3, 7, 2, 8, 4, 6, 0.5, 10, 2.5, 11, 0.1, 9};
    int record = 0;
    for (double d : offers)
        table.offer(1, ++record, d);
    table.sortHighestFirst();
    QList<double> kept;
    QList<int> records;
    for (const ResultEntry& e : table.rated()) {
        kept << e.difficulty;
        records << e.record;
    }
    QCOMPARE(kept, (QList<double>{11, 10, 9, 9, 8, 7, 6, 5, 4, 3}));
    // The second 9 took the place of the 2.5 in the table's second entry, ahead of the
    // first 9 in the third: equal difficulties keep their places in the table.
    QCOMPARE(records.mid(0, 4), (QList<int>{13, 11, 15, 3}));
    // A request for 3 is raised to MinResults, and one for 5000 is lowered to MaxResults.
    QCOMPARE(ResultTable(3).entries().size(), std::size_t(MinResults));
    QCOMPARE(ResultTable(5000).entries().size(), std::size_t(MaxResults));
}

void TestAdminStats::runListsTheMostDifficultRecords() {
    Classroom room;
    // The 600 answers are split at 300. The first user gets records 1 to 15 plus a login in front,
    // 301 records; the second gets 300, so 601 are pooled.
    std::vector<ActivityRecord> first = thirtyRatedRecords();
    std::vector<ActivityRecord> second(first.begin() + 300, first.end());
    first.resize(300);
    first.insert(first.begin(),
                 eventOn(ActivityKind::Login, From, 0, QStringLiteral("0000000001")));
    room.net.writeActivity(QStringLiteral("user_000001"), first);
    room.net.writeActivity(QStringLiteral("user_000002"), second);

    RunRequest request = room.request();
    // Only ten of the thirty rated records are kept.
    request.results = 10;
    const RunResult result = run(room.ctx, request);
    QVERIFY(result.completed);
    QCOMPARE(result.pooledRecords, qint64(601));
    // The pool is both files one after the other, unchanged.
    QCOMPARE(room.pool(), activityBytes(first) + activityBytes(second));

    QCOMPARE(result.entries.size(), std::size_t(10));
    for (std::size_t i = 0; i < result.entries.size(); ++i) {
        const ResultEntry& e = result.entries[i];
        // Record r was answered on day r - 1, so later records are more recent and rate harder.
        // The ten kept are records 30 down to 21, each strictly below the one before.
        QCOMPARE(e.record, 30 - int(i));
        // Each difficulty must match the independent scan of the pool.
        QCOMPARE(e.difficulty, scannedDifficulty(room.pool(), 3, e.record, request.period));
        QCOMPARE(e.bookName, QStringLiteral("Verbos"));
        QCOMPARE(e.question, QStringLiteral("Q%1").arg(e.record));
        QVERIFY(e.detailsLoaded);
        QCOMPARE(e.tally.answers, 20);
        if (i > 0) QVERIFY(e.difficulty < result.entries[i - 1].difficulty);
    }
    QCOMPARE(result.entries.front().difficulty, 50.0);
    QCOMPARE(room.feedback.statusTexts.size(), 0); // the run talks through its request
    // Progress ends at -1 once the run has finished.
    QCOMPARE(room.progress.last(), -1);
}

void TestAdminStats::recordAnsweredOutsideThePeriodIsNotListed() {
    Classroom room;
    std::vector<ActivityRecord> answers = thirtyRatedRecords();
    // Record 31 is answered once the day before the period and once the day after, so neither
    // answer counts while allDates is false.
    answers.push_back(answerOn(3, 31, From.addDays(-1), false));
    answers.push_back(answerOn(3, 31, To.addDays(1), false));
    answers.push_back(answerOn(3, 33, To, false)); // past the book's record count
    answers.push_back(answerOn(4, 1, To, false));  // a book not chosen
    room.net.writeActivity(QStringLiteral("user_000001"), answers);

    RunRequest request = room.request({QStringLiteral("user_000001")});
    RunResult result = run(room.ctx, request);
    QSet<int> listed;
    for (const ResultEntry& e : result.entries)
        listed << e.record;
    // Only the thirty records of thirtyRatedRecords are listed.
    QCOMPARE(listed.size(), 30);
    QVERIFY(!listed.contains(31));

    // With allDates set, both answers to record 31 count, but record 33 and book 4 are still left
    // out, giving 31.
    request.period.allDates = true;
    result = run(room.ctx, request);
    listed.clear();
    for (const ResultEntry& e : result.entries)
        listed << e.record;
    QCOMPARE(listed.size(), 31);
    QVERIFY(listed.contains(31));

    // Every day without a period: each answer weighs as recent; two wrong ones give 5.0.
    request.period = {QDate(), QDate(), true};
    result = run(room.ctx, request);
    QCOMPARE(result.entries.size(), std::size_t(31));
    const auto found = std::find_if(result.entries.begin(), result.entries.end(),
                                    [](const ResultEntry& e) { return e.record == 31; });
    QVERIFY(found != result.entries.end());
    QCOMPARE(found->difficulty, 5.0);
}

void TestAdminStats::optionCountsAndExport() {
    Classroom room;
    // Record 1: options 1, 1, 2, 6 and an open answer; two right.
    room.net.writeActivity(QStringLiteral("user_000001"),
                           {answerOn(3, 1, To, true, 1), answerOn(3, 1, To, true, 1),
                            answerOn(3, 1, To, false, 2), answerOn(3, 1, To, false, 6),
                            answerOn(3, 1, To, false, 0)});
    // An answer at 23:59:59 on the last day still falls inside the period.
    room.net.writeActivity(QStringLiteral("user_000002"),
                           {answerOn(3, 2, To, false, 0, QTime(23, 59, 59))});
    const RunResult result = run(room.ctx, room.request());
    QCOMPARE(result.entries.size(), std::size_t(2));
    const ResultEntry& e = result.entries.front();
    QCOMPARE(e.record, 1);
    QCOMPARE(e.tally.answers, 5);
    QCOMPARE(e.tally.right, 2);
    // Options 1, 1, 2 and 6 give the counts 2, 1, 0, 0, 0 and 1; 2 of 5 is 40%.
    QCOMPARE(e.tally.options, (std::array<int, 6>{2, 1, 0, 0, 0, 1}));
    QCOMPARE(percentText(e.tally.options[0], e.tally.answers), QStringLiteral("( 40%)"));

    // Lines end in CR LF, so splitting on '\n' leaves a '\r' at the end of each.
    const QList<QByteArray> lines = resultsCsv(result.entries).split('\n');
    QCOMPARE(lines[0],
             QByteArray("book,record,question,difficulty,answers,right,right_share,option1,"
                        "option1_share,option2,option2_share,option3,option3_share,option4,"
                        "option4_share,option5,option5_share,option6,option6_share\r"));
    // Shares have one decimal: 2 of 5 gives 40.0 and 1 of 5 gives 20.0.
    QCOMPARE(lines[1], QByteArray("Verbos,1,Q1,") + difficultyText(e.difficulty).toUtf8() +
                           QByteArray(",5,2,40.0,2,40.0,1,20.0,0,0.0,0,0.0,0,0.0,1,20.0\r"));

    // A question with a comma, a quote and a non-ASCII letter reads back whole.
    ResultEntry odd = e;
    odd.bookName = QStringLiteral("Añadir");
    odd.question = QStringLiteral("¿Qué es \"x, y\"?");
    const QString file = room.path(QStringLiteral("out.csv"));
    // The file starts with the UTF-8 mark, and a field with a comma or quote is quoted, with its
    // inner quotes doubled.
    QVERIFY(writeCsvFile(file, resultsCsv({odd})));
    const QByteArray written = room.read(QStringLiteral("out.csv"));
    QVERIFY(written.startsWith(Utf8Mark));
    QVERIFY(written.contains(QStringLiteral("Añadir,1,\"¿Qué es \"\"x, y\"\"?\",").toUtf8()));
}

void TestAdminStats::failedCopyIsDroppedFromThePool() {
    Classroom room;
    std::vector<ActivityRecord> big;
    for (int k = 0; k < 40000; ++k) // more than one run of the copy
        big.push_back(answerOn(3, 1 + k % 32, From.addDays(k % 30), k % 3 == 0));
    // The small file belongs to the first user and the big one to the second, and the pool keeps
    // that order.
    const std::vector<ActivityRecord> small = {answerOn(3, 5, To, false)};
    room.net.writeActivity(QStringLiteral("user_000001"), small);
    room.net.writeActivity(QStringLiteral("user_000002"), big);

    RunRequest request = room.request();
    QList<QPair<int, int>> failures;
    // Returning true makes that copy attempt fail; it is dropped and tried again. Here user 1
    // fails attempts 1 and 2 and succeeds on the third.
    request.failCopy = [&](int user, int attempt) {
        if (user != 1 || attempt > 2) return false;
        failures << qMakePair(user, attempt);
        return true;
    };
    const auto pooled = poolActivity(room.ctx, request);
    QVERIFY(pooled.has_value());
    QCOMPARE(failures, (QList<QPair<int, int>>{{1, 1}, {1, 2}}));
    // 40000 + 1 records are pooled, with nothing left of the failed attempts.
    QCOMPARE(*pooled, qint64(40001));
    QCOMPARE(room.pool(), activityBytes(small) + activityBytes(big));
    // The bar went back with each dropped attempt.
    int falls = 0;
    for (int i = 1; i < room.progress.size(); ++i)
        falls += room.progress[i] < room.progress[i - 1] ? 1 : 0;
    QCOMPARE(falls, 2);
    QCOMPARE(room.progress.last(), 100);

    // A user whose every attempt fails fails the whole step, which the access rule repeats
    // (the lost-connection window after the ninth) and then gives up.
    request.failCopy = [](int user, int) { return user == 0; };
    QVERIFY(!poolActivity(room.ctx, request).has_value());
    // The lost-connection window is shown once before pooling gives up.
    QCOMPARE(room.feedback.connectionLosses, 1);
}

void TestAdminStats::cancelStopsTheRun() {
    Classroom room;
    room.net.writeActivity(QStringLiteral("user_000001"), thirtyRatedRecords());
    room.net.writeActivity(QStringLiteral("user_000002"), thirtyRatedRecords());
    RunRequest request = room.request();
    QStringList statuses;
    bool cancelled = false;
    request.status = [&](const QString& text) {
        statuses << text;
        if (text == room.ctx.entry(RatingStatus)) cancelled = true; // "Cancelar" while rating
    };
    // As soon as the rating status arrives, running() turns false and the run stops with no
    // entries.
    request.running = [&] { return !cancelled; };
    const RunResult result = run(room.ctx, request);
    QVERIFY(!result.completed);
    QVERIFY(result.entries.empty());
    // The statuses are pooling, then rating, then an empty text that clears the status.
    QCOMPARE(statuses,
             (QStringList{room.ctx.entry(PoolingStatus), room.ctx.entry(RatingStatus), QString()}));

    // Cancelled while pooling: the second user is never copied.
    int copies = 0;
    request.status = {};
    // The run continues while fewer than two copy attempts have been made; failCopy returns false,
    // so each attempt succeeds and is only counted.
    request.running = [&] { return copies < 2; };
    request.failCopy = [&](int, int) {
        ++copies;
        return false;
    };
    QVERIFY(!run(room.ctx, request).completed);
    // The pool holds only the first user's 600 records.
    QCOMPARE(room.pool().size(), qsizetype(600 * act::Size));
}

void TestAdminStats::unreadableBookIsError2() {
    Classroom room;
    room.net.writeActivity(QStringLiteral("user_000001"),
                           {answerOn(3, 2, To, false), answerOn(3, 4, To, false)});
    // Removing the book file leaves its questions unreadable.
    QVERIFY(QFile::remove(netBookPath(room.ctx, QStringLiteral("Verbos"))));
    RunRequest request = room.request({QStringLiteral("user_000001")});
    // LogOnly writes the error to the log and lets the run go on.
    request.errorMode = ErrorMode::LogOnly;
    const RunResult told = run(room.ctx, request);
    // Told once for the book, not once for each of its records; the ranking still comes.
    QCOMPARE(room.logLines().count(QStringLiteral("ERR %1").arg(err::ReadSharedBooksForStats)), 1);
    QVERIFY(told.completed);
    QCOMPARE(told.entries.size(), std::size_t(2));
    for (const ResultEntry& entry : told.entries) {
        // With the book unreadable, each entry has an empty question but keeps its tally.
        QCOMPARE(entry.question, QString());
        QCOMPARE(entry.tally.answers, 1);
    }

    // The engine's default: the error box, and the program stops.
    request.errorMode = ErrorMode::Fatal;
    const RunResult result = run(room.ctx, request);
    QVERIFY(!result.completed);
    // The error number is stored in the run settings and the fatal flag is set.
    QCOMPARE(room.ctx.settings.run.errorNumber, int(err::ReadSharedBooksForStats));
    QVERIFY(room.ctx.settings.run.fatalError);
}

void TestAdminStats::historyRowsByKind() {
    Classroom room;
    NetBookRecord other;
    other.number = 7;
    const std::vector<ActivityRecord> records = {
        eventOn(ActivityKind::Login, From, 0, QStringLiteral("0123456789")),
        eventOn(ActivityKind::BookOpened, From, 3),
        answerOn(3, 12, From, true, 4, QTime(9, 5, 7)),
        answerOn(3, 13, From, false),
        eventOn(ActivityKind::BookClosed, From, 3),
        eventOn(ActivityKind::Logout, From, 0, QStringLiteral("0123456789"))};
    // The book register is read so that the rows can show the book's name.
    const auto books = readNetBooks(room.ctx);
    QVERIFY(books.has_value());
    const auto rows = historyRows(room.ctx, records, *books);
    // There is one row for each record, in the same order.
    QCOMPARE(rows.size(), records.size());
    const QString at9 = QStringLiteral("01/11/2026 09:00:00");
    QCOMPARE(rows[0].columns,
             (QStringList{QStringLiteral("E548 (0123456789)"), at9, "", "", "", "", "", ""}));
    QCOMPARE(rows[0].icon, 13);
    QCOMPARE(rows[1].columns, (QStringList{QStringLiteral("E550"), at9, QStringLiteral("Verbos"),
                                           "", "", "", "", ""}));
    QCOMPARE(rows[1].icon, -1);
    QCOMPARE(rows[2].columns,
             (QStringList{QStringLiteral("E547"), QStringLiteral("01/11/2026 09:05:07"),
                          QStringLiteral("Verbos"), QStringLiteral("12"), QStringLiteral("ok"),
                          QStringLiteral("3"), QStringLiteral("SSN"), QStringLiteral("4")}));
    QCOMPARE(rows[2].icon, 18);
    // An answer fills all eight columns, in the order of the CSV header: action, time, book,
    // record, right, level, history and option.
    QVERIFY(rows[2].isAnswer());
    // A wrong answer shows "-" in the right column.
    QCOMPARE(rows[3].columns[4], QStringLiteral("-"));
    QCOMPARE(rows[4].columns[0], QStringLiteral("E551"));
    QCOMPARE(rows[5].columns[0], QStringLiteral("E549 (0123456789)"));
    QCOMPARE(rows[5].icon, 12);

    const QList<QByteArray> lines = historyCsv(rows).split('\n');
    QCOMPARE(lines.size(), 8); // header, six rows, the empty rest after the last line end
    QCOMPARE(lines[0], QByteArray("action,time,book,record,right,level,history,option\r"));
    QCOMPARE(lines[3], QByteArray("E547,01/11/2026 09:05:07,Verbos,12,ok,3,SSN,4\r"));
}

void TestAdminStats::historyUpToTheDay_data() {
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("records"); // the answered records listed, oldest first

    // One answer on each of days 0..9, record number = day + 1.
    QTest::newRow("all up to the last day")
        << 9 << 100 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Day 20 is past the last answer, so the last three are records 8, 9 and 10.
    QTest::newRow("the last three") << 20 << 3 << QList<int>{8, 9, 10};
    // Up to day 4 the answers are records 1 to 5; at most two keeps the newest two, 4 and 5,
    // listed oldest first.
    QTest::newRow("up to day 4, at most two") << 4 << 2 << QList<int>{4, 5};
    // Day -1 comes before every answer, so nothing is listed.
    QTest::newRow("before the first record") << -1 << 100 << QList<int>{};
}

void TestAdminStats::historyUpToTheDay() {
    QFETCH(int, dayOffset);
    QFETCH(int, count);
    QFETCH(QList<int>, records);
    Classroom room;
    std::vector<ActivityRecord> answers;
    for (int d = 0; d < 10; ++d)
        answers.push_back(answerOn(3, d + 1, From.addDays(d), true, 0, QTime(23, 30)));
    room.net.writeActivity(QStringLiteral("user_000004"), answers);
    const UserHistory h =
        readHistory(room.ctx, QStringLiteral("user_000004"), From.addDays(dayOffset), count);
    // fileRecords counts every record in the file, whatever the day or count.
    QCOMPARE(h.fileRecords, 10);
    QList<int> listed;
    for (const ActivityRecord& r : h.records)
        listed << r.record;
    QCOMPARE(listed, records);
    QCOMPARE(h.outcome,
             records.isEmpty() ? UserHistory::Outcome::Nothing : UserHistory::Outcome::Listed);
    // The read text reports the file's total of 10, not the number listed.
    QCOMPARE(recordsReadText(room.ctx, QStringLiteral("Ana"), h.fileRecords),
             QStringLiteral("Ana: 10 E563"));
}

void TestAdminStats::historyWithoutActivityFile() {
    Classroom room;
    // With no activity file the outcome is Nothing with zero records, and an empty file gives
    // Nothing as well.
    UserHistory h = readHistory(room.ctx, QStringLiteral("user_000009"), To, 100);
    QCOMPARE(h.outcome, UserHistory::Outcome::Nothing);
    QCOMPARE(h.fileRecords, 0);
    room.net.writeActivity(QStringLiteral("user_000009"), {});
    h = readHistory(room.ctx, QStringLiteral("user_000009"), To, 100);
    QCOMPARE(h.outcome, UserHistory::Outcome::Nothing);
}

QTEST_GUILESS_MAIN(TestAdminStats)
#include "test_adminstats.moc"
