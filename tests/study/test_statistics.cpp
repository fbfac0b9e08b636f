// The statistics page's arithmetic: daily and cumulative values, the graph's resampling and
// figures, the texts under the mouse, the visit's figures and the period's adjustment.
#include "shell/datetext.h"
#include "study/statistics.h"

#include <QtTest>

using namespace tessera;

// Registers GraphKind with Qt's meta-type system so it can be a column type in the data tables and
// be read back through QFETCH.
Q_DECLARE_METATYPE(tessera::GraphKind)

namespace {

// A fixed today keeps the tests independent of the clock. It is passed to fill, adjustPeriod and
// storedPeriod, and every reset case expects the period from Today minus 30 days to Today, which
// is 31 days.
const QDate Today(2026, 12, 13);

// Builds one day's record. The day number comes from toDayCount at midnight and the percentage
// from percentageOf, so the tests use the same conversions as the code under test.
DayRecord dayRecord(const QDate& date, qint32 answers, qint32 right, double age, qint32 basic,
                    qint32 extended, qint32 added, double minutes) {
    DayRecord d;
    d.day = toDayCount(date, QTime(0, 0));
    d.answers = answers;
    d.rightAnswers = right;
    d.percentage = percentageOf(answers, right);
    d.averageAge = age;
    d.basicChange = basic;
    d.extendedChange = extended;
    d.recordsAdded = added;
    // Study time is stored as a fraction of a day, so 125.5 minutes becomes 125.5 / 1440. The
    // tests read back whole minutes: 125 for the first day, and a total of 216 = 125 + 30 + 61,
    // not 217 from cutting the sum 217.5.
    d.studyTime = minutes / (24 * 60);
    return d;
}

// Three days of study in March 2024, a quiet day between the second and the third.
DailyHistory threeDays() {
    DailyHistory h;
    // With these records the answers run 10, 4, 0, 8, giving totals 10, 14, 14, 22. The right
    // shares are 50, 75 and 100. The basic changes sum to 2, the extended to 6, and the records
    // added to 13.
    h.fill({dayRecord(QDate(2024, 3, 1), 10, 5, 2.9, 3, 1, 4, 125.5),
            dayRecord(QDate(2024, 3, 2), 4, 3, 7.2, -2, 6, 0, 30.5),
            dayRecord(QDate(2024, 3, 4), 8, 8, 11.99, 1, -1, 9, 61.5)},
           Today);
    return h;
}

// Gives the table index of a calendar date, the same index that dayValue and entry take.
int indexOf(int y, int m, int d) {
    return DailyHistory::indexOf(QDate(y, m, d));
}

// A history whose value on each day is the day's number in the table, so a point tells
// which day it was taken from.
DailyHistory numberedDays(const QDate& from, int days) {
    std::vector<DayRecord> records;
    for (int i = 0; i < days; ++i) {
        const QDate d = from.addDays(i);
        // Each day's answer count is set to that day's own index, so a resampled point's value
        // must equal the index of its date.
        records.push_back(dayRecord(d, DailyHistory::indexOf(d), 0, 0, 0, 0, 0, 0));
    }
    DailyHistory h;
    h.fill(records, Today);
    return h;
}

// Reads each control's integer value as a position in "SED", so the letter order mirrors the
// controls' numbering.
QString orderText(const std::array<PeriodControl, 3>& order) {
    QString text;
    for (PeriodControl c : order)
        text += QLatin1Char("SED"[int(c)]);
    return text;
}

// The inverse of orderText: a letter's position in "SED" is cast back to the control.
PeriodControl controlOf(QChar c) {
    return PeriodControl(QStringLiteral("SED").indexOf(c));
}

// Reads only the first three characters, so the text must hold at least three.
std::array<PeriodControl, 3> orderOf(const QString& text) {
    return {controlOf(text.at(0)), controlOf(text.at(1)), controlOf(text.at(2))};
}

} // namespace

// Each slot named with _data supplies the rows that QtTest runs through the slot of the same name
// without the suffix.
class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void dayValues_data();
    void dayValues();
    void resampling_data();
    void resampling();
    void graphFigures();
    void rightAnswersLeaveOutDaysWithoutAnswers_data();
    void rightAnswersLeaveOutDaysWithoutAnswers();
    void studyTimeUnderTheMouse_data();
    void studyTimeUnderTheMouse();
    void visitFigures_data();
    void visitFigures();
    void studyTimeOfTheVisit_data();
    void studyTimeOfTheVisit();
    void periodAdjustment_data();
    void periodAdjustment();
    void storedEditOrder_data();
    void storedEditOrder();
    void storedPeriodFallsBackToTheLastMonth();
};

void TestStatistics::dayValues_data() {
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<bool>("cumulative");
    QTest::addColumn<int>("day");
    QTest::addColumn<qint64>("value");

    // 3 March lies between the recorded days and has no record, so it tests the quiet-day case.
    const int first = indexOf(2024, 3, 1), quiet = indexOf(2024, 3, 3), last = indexOf(2024, 3, 4);
    QTest::newRow("answers of a day") << GraphKind::Answers << false << first << qint64(10);
    // A cumulative value is the running total through the given day: 10 + 4 + 0 + 8 = 22.
    QTest::newRow("answers running total") << GraphKind::Answers << true << last << qint64(22);
    QTest::newRow("a quiet day has no answers")
        << GraphKind::Answers << false << quiet << qint64(0);
    QTest::newRow("a quiet day keeps the total")
        << GraphKind::Answers << true << quiet << qint64(14);
    QTest::newRow("percentage of a day")
        << GraphKind::RightShare << false << indexOf(2024, 3, 2) << qint64(75);
    // The cumulative percentage adds the daily percentages: 50 + 75 + 0 + 100.
    QTest::newRow("percentages add up") << GraphKind::RightShare << true << last << qint64(225);
    // 11.99 reads as 11, so the age is truncated, not rounded. Its cumulative form returns the
    // same daily value.
    QTest::newRow("age is cut to its whole days") << GraphKind::Age << false << last << qint64(11);
    QTest::newRow("age has no cumulative form") << GraphKind::Age << true << last << qint64(11);
    QTest::newRow("basic vocabulary may fall")
        << GraphKind::BasicVocabulary << false << indexOf(2024, 3, 2) << qint64(-2);
    QTest::newRow("basic vocabulary total")
        << GraphKind::BasicVocabulary << true << last << qint64(2);
    QTest::newRow("extended vocabulary total")
        << GraphKind::ExtendedVocabulary << true << last << qint64(6);
    QTest::newRow("records added") << GraphKind::RecordsAdded << false << last << qint64(9);
    QTest::newRow("records added total") << GraphKind::RecordsAdded << true << last << qint64(13);
    QTest::newRow("study minutes, whole") << GraphKind::StudyTime << false << first << qint64(125);
    QTest::newRow("study minutes total") << GraphKind::StudyTime << true << last << qint64(216);
    // Indices outside 0..dayCount()-1 yield 0 even in cumulative form, rather than reading past
    // the table.
    QTest::newRow("the day before the table") << GraphKind::Answers << true << -1 << qint64(0);
    QTest::newRow("the day after the table")
        << GraphKind::Answers << true << DailyHistory::dayCount() << qint64(0);
    QTest::newRow("the level table has no daily value")
        << GraphKind::Levels << false << first << qint64(0);
}

void TestStatistics::dayValues() {
    QFETCH(GraphKind, kind);
    QFETCH(bool, cumulative);
    QFETCH(int, day);
    QFETCH(qint64, value);
    // Static, so the history is built once and shared by every row.
    static const DailyHistory history = threeDays();
    QCOMPARE(dayValue(history, day, kind, cumulative), value);
}

void TestStatistics::resampling_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<int>>("steps"); // the day steps allowed between two points

    QTest::newRow("551 days: one point per day") << QDate(2010, 5, 1) << 551 << QList<int>{1};
    // 7305 / 551 is about 13.26, so the truncated offsets advance by 13 or 14. Points 1 to 4 fall
    // on days 13, 26, 39 and 53.
    QTest::newRow("7305 days: every 13th or 14th day")
        << QDate(2003, 1, 1) << 7305 << QList<int>{13, 14};
    QTest::newRow("1102 days: every other day") << QDate(2020, 2, 29) << 1102 << QList<int>{2};
    // With fewer days than points, j × 30 / 551 advances by 0 or 1, so days are repeated.
    QTest::newRow("30 days: each day several times") << QDate(2024, 3, 1) << 30 << QList<int>{0, 1};
}

void TestStatistics::resampling() {
    QFETCH(QDate, start);
    QFETCH(int, days);
    QFETCH(QList<int>, steps);
    // The period's days count both its start and its end.
    const QDate end = start.addDays(days - 1);
    const DailyHistory history = numberedDays(start, days);
    const Graph g = graphOf(history, GraphKind::Answers, false, start, end);
    // Every row expects exactly GraphPoints points, whatever the period's length.
    QCOMPARE(int(g.points.size()), GraphPoints);
    QCOMPARE(g.points.front().day, start);
    QVERIFY(g.points.back().day <= end);
    for (std::size_t j = 0; j < g.points.size(); ++j) {
        const GraphPoint& p = g.points[j];
        // Point j is the day j x days div 551 from the start, with that day's value.
        QCOMPARE(p.day, start.addDays(qint64(j) * days / GraphPoints));
        QCOMPARE(p.value, qint64(DailyHistory::indexOf(p.day)));
        if (j > 0) {
            const int step = int(g.points[j - 1].day.daysTo(p.day));
            QVERIFY2(steps.contains(step), qPrintable(QStringLiteral("step %1").arg(step)));
        }
    }
    // Every step allowed occurs: the resampling neither skips nor repeats more than it must.
    QSet<int> seen;
    for (std::size_t j = 1; j < g.points.size(); ++j)
        seen.insert(int(g.points[j - 1].day.daysTo(g.points[j].day)));
    // Comparing the sets checks that each allowed step occurs at least once and that no other step
    // does.
    QCOMPARE(seen, QSet<int>(steps.begin(), steps.end()));
}

void TestStatistics::graphFigures() {
    const DailyHistory history = threeDays();
    // 1..4 March 2024: 10, 4, 0 and 8 answers.
    const Graph daily =
        graphOf(history, GraphKind::Answers, false, QDate(2024, 3, 1), QDate(2024, 3, 4));
    QCOMPARE(daily.minimum, qint64(0));
    QCOMPARE(daily.maximum, qint64(10));
    // The mean uses integer division over every day of the period, including the quiet day's 0: 22
    // / 4 = 5.
    QCOMPARE(daily.mean, qint64(22 / 4));
    const Graph total =
        graphOf(history, GraphKind::Answers, true, QDate(2024, 3, 2), QDate(2024, 3, 4));
    QCOMPARE(total.minimum, qint64(14));
    QCOMPARE(total.maximum, qint64(22));
    QCOMPARE(total.mean, qint64((14 + 14 + 22) / 3));
    // A vocabulary that only fell: the maximum starts at 0, the minimum finds the fall.
    const Graph fall =
        graphOf(history, GraphKind::BasicVocabulary, false, QDate(2024, 3, 2), QDate(2024, 3, 2));
    QCOMPARE(fall.minimum, qint64(-2));
    QCOMPARE(fall.maximum, qint64(0));
    // A one-day period's mean is that day's value.
    QCOMPARE(fall.mean, qint64(-2));
    // A period before the table counts its days as 0.
    const Graph before =
        graphOf(history, GraphKind::Answers, true, QDate(2002, 12, 1), QDate(2002, 12, 31));
    QCOMPARE(before.maximum, qint64(0));
    QCOMPARE(before.minimum, qint64(0));
}

// A day without answers has no share of right answers: it is no point of the daily line
// and counts in none of the figures. Its running total it keeps.
void TestStatistics::rightAnswersLeaveOutDaysWithoutAnswers_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("cumulative");
    QTest::addColumn<QList<qint64>>("figures"); // minimum, maximum, mean; none without days
    QTest::addColumn<int>("valuedDays");
    // 50 %, 75 %, a quiet day, 100 %.
    QTest::newRow("the quiet day is left out")
        << QDate(2024, 3, 1) << QDate(2024, 3, 4) << false << QList<qint64>{50, 100, 75} << 3;
    QTest::newRow("one day at 100 % in a month")
        << QDate(2024, 3, 4) << QDate(2024, 4, 3) << false << QList<qint64>{100, 100, 100} << 1;
    QTest::newRow("a month without answers has no figures")
        << QDate(2024, 5, 1) << QDate(2024, 5, 31) << false << QList<qint64>{} << 0;
    // The running totals are 50, 125, 125 and 225, all four counted, so the mean is 525 / 4 = 131.
    QTest::newRow("running totals stay on every day")
        << QDate(2024, 3, 1) << QDate(2024, 3, 4) << true << QList<qint64>{50, 225, 131} << 4;
}

void TestStatistics::rightAnswersLeaveOutDaysWithoutAnswers() {
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, cumulative);
    QFETCH(QList<qint64>, figures);
    QFETCH(int, valuedDays);
    const DailyHistory history = threeDays();
    const Graph g = graphOf(history, GraphKind::RightShare, cumulative, start, end);
    QCOMPARE(g.valuedDays, qint64(valuedDays));
    if (!figures.isEmpty()) {
        // Minimum, maximum and mean are checked only when the row gives figures. With no valued
        // day, the row gives none.
        QCOMPARE((QList<qint64>{g.minimum, g.maximum, g.mean}), figures);
    }
    for (const GraphPoint& p : g.points) {
        const int k = DailyHistory::indexOf(p.day);
        // A point is valued when the graph is cumulative or its day has at least one answer. A
        // valued point must carry the same number that dayValue gives.
        QCOMPARE(p.valued, cumulative || history.entry(k).answers > 0);
        if (p.valued) QCOMPARE(p.value, dayValue(history, k, GraphKind::RightShare, cumulative));
    }
    // The other kinds keep a value on every day.
    const Graph answers = graphOf(history, GraphKind::Answers, false, start, end);
    // The count is inclusive, so a period from a day to itself has one valued day.
    QCOMPARE(answers.valuedDays, start.daysTo(end) + 1);
}

void TestStatistics::studyTimeUnderTheMouse_data() {
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("125 minutes") << GraphKind::StudyTime << qint64(125) << "2:05";
    QTest::newRow("no study") << GraphKind::StudyTime << qint64(0) << "0:00";
    QTest::newRow("under an hour") << GraphKind::StudyTime << qint64(59) << "0:59";
    // 100 hours 7 minutes is "100:07", which is cut to five characters.
    QTest::newRow("hundreds of hours are cut to 5 characters")
        << GraphKind::StudyTime << qint64(100 * 60 + 7) << "100:0";
    // "1234:30" cut to five characters would end in a colon, and the row expects "1234" without
    // it.
    QTest::newRow("thousands of hours lose the colon")
        << GraphKind::StudyTime << qint64(1234 * 60 + 30) << "1234";
    QTest::newRow("other kinds read the number") << GraphKind::Answers << qint64(125) << "125";
    QTest::newRow("a fall reads negative") << GraphKind::BasicVocabulary << qint64(-3) << "-3";
}

void TestStatistics::studyTimeUnderTheMouse() {
    QFETCH(GraphKind, kind);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(graphValueText(kind, value), text);
    // Dates show day, month and year, zero-padded and separated by slashes.
    QCOMPARE(graphDateText(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
}

void TestStatistics::visitFigures_data() {
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("rightText");
    QTest::addColumn<QString>("wrongText");
    QTest::addColumn<double>("yes");
    QTest::addColumn<double>("no");
    QTest::newRow("no answers: no percentages, no shares") << 0 << 0 << "0"
                                                           << "0" << 0.0 << 0.0;
    // Percentages in the texts are truncated: 2 of 3 gives 66 and 1 of 3 gives 33, which do not
    // sum to 100. The yes share is cut to a tenth (66.6), and the no share is its complement
    // (33.4).
    QTest::newRow("two of three, cut to a tenth") << 3 << 2 << "2 (66%)"
                                                  << "1 (33%)" << 66.6 << 33.4;
    // 6 / 7 is 85.7…, shown as 85%. The shares are 14.2 and 100 − 14.2 = 85.8.
    QTest::newRow("one of seven") << 7 << 1 << "1 (14%)"
                                  << "6 (85%)" << 14.2 << 85.8;
    QTest::newRow("all right") << 4 << 4 << "4 (100%)"
                               << "0 (0%)" << 100.0 << 0.0;
    QTest::newRow("all wrong") << 5 << 0 << "0 (0%)"
                               << "5 (100%)" << 0.0 << 100.0;
}

void TestStatistics::visitFigures() {
    QFETCH(int, answers);
    QFETCH(int, right);
    QFETCH(QString, rightText);
    QFETCH(QString, wrongText);
    QFETCH(double, yes);
    QFETCH(double, no);
    const VisitFigures f = tessera::visitFigures(answers, right);
    QCOMPARE(f.answers, QString::number(answers));
    QCOMPARE(f.right, rightText);
    QCOMPARE(f.wrong, wrongText);
    // The shares are compared within a tolerance because tenths such as 66.6 have no exact binary
    // form.
    QVERIFY2(qAbs(f.yesShare - yes) < 1e-9, qPrintable(QString::number(f.yesShare)));
    QVERIFY2(qAbs(f.noShare - no) < 1e-9, qPrintable(QString::number(f.noShare)));
}

void TestStatistics::studyTimeOfTheVisit_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0.0 << "0:00:00";
    QTest::newRow("1 h 2 min 3 s") << 3723.0 << "1:02:03";
    // Hours do not wrap at 24: 26 hours are shown as 26.
    QTest::newRow("more than a day") << 26 * 3600.0 + 59 << "26:00:59";
    // Seconds are truncated, so 0.999 s shows as 0.
    QTest::newRow("a fraction of a second") << 0.999 << "0:00:00";
}

void TestStatistics::studyTimeOfTheVisit() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    // Seconds are divided by 86400 to give a fraction of a day, the same unit DayRecord uses for
    // study time.
    QCOMPARE(studyTimeText(seconds / 86400), text);
}

void TestStatistics::periodAdjustment_data() {
    QTest::addColumn<QString>("order");  // before the edit, most recent first
    QTest::addColumn<QString>("edited"); // S, E or D
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QDate>("newStart");
    QTest::addColumn<QDate>("newEnd");
    QTest::addColumn<int>("newDays");
    QTest::addColumn<QString>("newOrder");
    QTest::addColumn<int>("notice"); // 0 none, 45, or 46 (then "7305" and 47)

    // The period on the controls before each edit is 1..30 March 2024.
    const QDate mar1(2024, 3, 1), mar30(2024, 3, 30);
    // The edited control moves to the front of the order, and the control edited longest ago is
    // recomputed from the other two. Here D is last, so the days become 10..30 March = 21.
    QTest::newRow("start edited: the days follow")
        << "SED"
        << "S" << QDate(2024, 3, 10) << mar30 << "30" << QDate(2024, 3, 10) << mar30 << 21 << "SED"
        << 0;
    QTest::newRow("end edited: the days follow") << "SED"
                                                 << "E" << mar1 << QDate(2024, 4, 20) << "30"
                                                 << mar1 << QDate(2024, 4, 20) << 51 << "ESD" << 0;
    // In SED, E was edited longest ago. Editing D gives DSE and recomputes the end as start + days
    // − 1 = 10 March.
    QTest::newRow("days edited after start and end: the end follows")
        << "SED"
        << "D" << mar1 << mar30 << "10" << mar1 << QDate(2024, 3, 10) << 10 << "DSE" << 0;
    // In EDS, S is last, so it is recomputed: 30 − 10 + 1 = 21 March.
    QTest::newRow("days edited after end and days: the start follows")
        << "EDS"
        << "D" << mar1 << mar30 << "10" << QDate(2024, 3, 21) << mar30 << 10 << "DES" << 0;
    // 2024 is a leap year, so 1 February + 29 days is 1 March.
    QTest::newRow("start edited after days and start: the end follows")
        << "DSE"
        << "S" << QDate(2024, 2, 1) << mar30 << "30" << QDate(2024, 2, 1) << QDate(2024, 3, 1) << 30
        << "SDE" << 0;
    QTest::newRow("end edited after days and end: the start follows")
        << "DES"
        << "E" << mar1 << QDate(2024, 5, 9) << "30" << QDate(2024, 4, 10) << QDate(2024, 5, 9) << 30
        << "EDS" << 0;
    QTest::newRow("a period before 2003 moves to 1 January 2003")
        << "SED"
        << "S" << QDate(1990, 6, 1) << QDate(1990, 6, 30) << "30" << QDate(2003, 1, 1)
        << QDate(2003, 1, 30) << 30 << "SED" << 0;
    // The end stops at 31 December 2099, and the start moves to 2 December to keep the 30 days.
    QTest::newRow("an end past the table stops at its last day")
        << "SED"
        << "E" << QDate(2099, 12, 1) << QDate(2100, 1, 5) << "30" << QDate(2099, 12, 2)
        << QDate(2099, 12, 31) << 30 << "ESD" << 0;
    QTest::newRow("no days: entry 45 and 30 days")
        << "SED"
        << "D" << mar1 << mar30 << "0" << mar1 << mar30 << 30 << "DSE" << 45;
    QTest::newRow("negative days: entry 45 and 30 days")
        << "SED"
        << "D" << mar1 << mar30 << "-4" << mar1 << mar30 << 30 << "DSE" << 45;
    QTest::newRow("too many days: entries 46 and 47 and 7305 days")
        << "SED"
        << "D" << QDate(2003, 1, 1) << mar30 << "8000" << QDate(2003, 1, 1) << QDate(2022, 12, 31)
        << 7305 << "DSE" << 46;
    // Text that does not parse counts as 30 days with no notice, and the end is recomputed from 1
    // March.
    QTest::newRow("days that are not a number read 30")
        << "SED"
        << "D" << mar1 << QDate(2024, 3, 10) << "abc" << mar1 << mar30 << 30 << "DSE" << 0;
    QTest::newRow("a new start after the end keeps the length before the end")
        << "SED"
        << "S" << QDate(2024, 4, 10) << mar30 << "30" << mar1 << mar30 << 30 << "SED" << 0;
    QTest::newRow("a new end before the start keeps the length after the start")
        << "SED"
        << "E" << mar1 << QDate(2024, 2, 1) << "30" << mar1 << mar30 << 30 << "ESD" << 0;
    // 2010-01-02 through 2030-01-01 is 7305 days, five leap days included. The start, not the
    // edited end, is moved, and entry 46 is returned.
    QTest::newRow("dates further apart than 7305 days bring the other date nearer")
        << "SED"
        << "E" << QDate(2003, 1, 1) << QDate(2030, 1, 1) << "30" << QDate(2010, 1, 2)
        << QDate(2030, 1, 1) << 7305 << "ESD" << 46;
    // 7305 days back from 1 June 2010 would fall before 2003, so the start stops at 1 January 2003
    // and the end becomes 2003-01-01 + 7304 = 2022-12-31. No notice is given.
    QTest::newRow("a start recomputed before 2003 stops there")
        << "EDS"
        << "D" << mar1 << QDate(2010, 6, 1) << "7305" << QDate(2003, 1, 1) << QDate(2022, 12, 31)
        << 7305 << "DES" << 0;
    QTest::newRow("an empty date resets to the last 30 days and today")
        << "SED"
        << "S" << QDate() << mar30 << "30" << Today.addDays(-30) << Today << 31 << "SED" << 0;
    // Both effects apply: the too-many notice is still returned after the empty date resets the
    // period.
    QTest::newRow("an empty date and too many days: both the notice and the reset")
        << "SED"
        << "D" << mar1 << QDate() << "9999" << Today.addDays(-30) << Today << 31 << "DSE" << 46;
}

void TestStatistics::periodAdjustment() {
    QFETCH(QString, order);
    QFETCH(QString, edited);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, days);
    QFETCH(QDate, newStart);
    QFETCH(QDate, newEnd);
    QFETCH(int, newDays);
    QFETCH(QString, newOrder);
    QFETCH(int, notice);

    // Every row starts from the same period, 1..30 March with 30 days, so the edited values are
    // compared against it.
    Period period;
    period.start = QDate(2024, 3, 1);
    period.end = QDate(2024, 3, 30);
    period.days = 30;
    period.order = orderOf(order);
    const auto told = adjustPeriod(period, controlOf(edited.at(0)), start, end, days, Today);
    QCOMPARE(period.start, newStart);
    QCOMPARE(period.end, newEnd);
    QCOMPARE(period.days, newDays);
    // Every row checks the invariant that days equals the inclusive span from start to end.
    QCOMPARE(period.start.daysTo(period.end) + 1, qint64(period.days));
    QCOMPARE(orderText(period.order), newOrder);
    // An empty result counts as entry 0. tooMany must be set only for entry 46.
    QCOMPARE(told ? told->entry : 0, notice);
    if (told) QCOMPARE(told->tooMany, notice == 46);
}

void TestStatistics::storedEditOrder_data() {
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("kept"); // written back as it was read
    // The stored numbers are the control positions plus one: 1 for start, 2 for end and 3 for
    // days.
    QTest::newRow("start, end, days") << QList<int>{1, 2, 3} << "SED" << true;
    QTest::newRow("days, start, end") << QList<int>{3, 1, 2} << "DSE" << true;
    // A repeated or out-of-range list falls back to SED. Writing it back then gives {1, 2, 3},
    // which differs from what was stored, so kept is false.
    QTest::newRow("a repeated control reads as the first order")
        << QList<int>{1, 1, 2} << "SED" << false;
    QTest::newRow("a number out of range reads as the first order")
        << QList<int>{0, 2, 3} << "SED" << false;
}

void TestStatistics::storedEditOrder() {
    QFETCH(QList<int>, stored);
    QFETCH(QString, order);
    QFETCH(bool, kept);
    const std::array<int, 3> values{stored[0], stored[1], stored[2]};
    const auto read = periodOrderFromSettings(values);
    QCOMPARE(orderText(read), order);
    QCOMPARE(periodOrderToSettings(read) == values, kept);
}

void TestStatistics::storedPeriodFallsBackToTheLastMonth() {
    // A valid stored period is kept as stored, and the order {2, 3, 1} reads as EDS.
    const Period kept = storedPeriod(QDate(2024, 3, 1), QDate(2024, 3, 30), {2, 3, 1}, Today);
    QCOMPARE(kept.start, QDate(2024, 3, 1));
    QCOMPARE(kept.days, 30);
    QCOMPARE(orderText(kept.order), QStringLiteral("EDS"));
    // An end before its start, an empty start, a start before 2003, and a span over 7305 days each
    // fall back to the last month up to Today.
    for (const auto& [start, end] :
         {std::pair{QDate(2024, 3, 30), QDate(2024, 3, 1)}, std::pair{QDate(), QDate(2024, 3, 1)},
          std::pair{QDate(1999, 1, 1), QDate(2024, 3, 1)},
          std::pair{QDate(2003, 1, 1), QDate(2030, 1, 1)}}) {
        const Period p = storedPeriod(start, end, {1, 2, 3}, Today);
        QCOMPARE(p.start, Today.addDays(-30));
        QCOMPARE(p.end, Today);
        QCOMPARE(p.days, 31);
    }
}

// Runs the tests with a non-GUI application object, so no display is needed. The moc include that
// follows is required because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestStatistics)
#include "test_statistics.moc"
