// The learning rules of a record and the choice of the next question: difficulty score,
// level decisions, the recency gate, the draws of the choice and the index kept in step.
#include "bookfiles/questionrecord.h"
#include "study/bookfixture.h"
#include "study/bookindex.h"
#include "study/scheduler.h"

#include <QtTest>
#include <limits>
#include <map>
#include <set>

using namespace tessera;
using namespace tessera::test;

namespace {
const QDateTime Now(QDate(2026, 12, 11), QTime(10, 30, 0));
double now() {
    return toDayCount(Now);
}
constexpr double Second = 1.0 / 86400;

// Every cell "not used", the asks 2 and the level-0 ask 5.
StudyParameters plainTables() {
    StudyParameters p;
    p.poolMin = 0;
    p.poolMax = 200;
    p.asks.fill(2);
    p.asks[0] = 5;
    for (auto* table : {&p.promote, &p.demote})
        for (auto& row : *table)
            row.fill(StudyParameters::NotUsed);
    return p;
}

// A small table with the decisions the cases below rely on.
StudyParameters decisionTables() {
    StudyParameters p = plainTables();
    p.asks[5] = 4;
    p.asks[13] = 2;
    p.promote[0][1] = 5; // level 0 needs all five of the examined answers
    p.promote[5][6] = 4;
    p.promote[5][8] = 5;
    p.demote[5][2] = 1;
    p.demote[5][3] = 0;
    for (int level = 10; level <= 13; ++level)
        p.demote[std::size_t(level)].fill(0);
    p.demote[12][7] = 1;
    p.demote[13][9] = 1;
    // Row 10 marks none: a wrong answer there goes to level 1.
    return p;
}

struct Recipe {
    QString tema = QStringLiteral("T1");
    int nivel = 0;
    int pregTot = 0;
    double ageDays = 1;
    QString historico = QStringLiteral("__________");
    bool novato = false;
    bool excluded = false;
};

QuestionRecord recordOf(const Recipe& recipe) {
    QuestionRecord r = newRecord(Now);
    r.Tema = recipe.tema;
    r.Nivel = recipe.nivel;
    r.PregTot = recipe.pregTot;
    r.Historico = recipe.historico;
    r.HoraPregunta = now() - recipe.ageDays;
    r.Novato = recipe.novato;
    r.HoraNovato = now() - recipe.ageDays;
    r.NoPreguntar = recipe.excluded;
    return r;
}

QByteArray imagesOf(const QList<Recipe>& recipes) {
    QByteArray bytes;
    for (const Recipe& recipe : recipes)
        bytes += encodeRecord(recordOf(recipe));
    return bytes;
}

BookIndex indexOf(const QList<Recipe>& recipes) {
    BookIndex index;
    index.buildFromImages(imagesOf(recipes), QStringLiteral("Todos"), now());
    return index;
}

Recipe at(int nivel, double ageDays = 1, const QString& tema = QStringLiteral("T1")) {
    Recipe r;
    r.nivel = nivel;
    r.ageDays = ageDays;
    r.tema = tema;
    r.pregTot = nivel == 0 ? 0 : 1;
    return r;
}

// Records of topic T1 whose pool value is exactly the one asked for under plainTables
// (minimum 0, maximum 200: value = load div 100 - 100), and some new records.
QList<Recipe> poolBook(int pool, int newRecords) {
    // load = 111 x the sum of (10 - level): level 1 gives 9, level 9 gives 1.
    const int target = (pool + 100) * 100;
    int units = (target + 110) / 111;
    QList<Recipe> recipes;
    while (units >= 9) {
        recipes << at(1);
        units -= 9;
    }
    if (units > 0) recipes << at(10 - units);
    for (int i = 0; i < newRecords; ++i)
        recipes << at(0);
    return recipes;
}

// Chance that gives up after a budget of draws: a choice that would never end fails the
// test by the budget instead of hanging it. Every step of the choice draws at least once.
class BudgetRandom : public Random {
public:
    struct Spent {};
    explicit BudgetRandom(int budget) : budget_(budget) { seed(7); }
    int below(int n) override {
        if (++draws > budget_) throw Spent{};
        return Random::below(n);
    }
    int draws = 0;

private:
    int budget_;
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A book of topic T1 with records in learning, each answered once (the override may pick
// them), whose stored moments are all the damaged value.
QByteArray damagedBook(double moment) {
    QByteArray bytes;
    for (int i = 0; i < 12; ++i) {
        QuestionRecord r = recordOf(at(1 + i % 9));
        r.Historico = i % 2 ? QStringLiteral("_________-") : QStringLiteral("__________");
        r.Novato = i % 3 == 0;
        r.HoraPregunta = moment;
        r.HoraNovato = moment;
        bytes += encodeRecord(r);
    }
    return bytes;
}

std::deque<int> script(std::initializer_list<int> values) {
    return std::deque<int>(values);
}

void compareTopics(const TopicEntry& a, const TopicEntry& b, int t) {
    const QByteArray where = QByteArray("topic ") + QByteArray::number(t);
    QVERIFY2(a.askable == b.askable, where);
    QVERIFY2(a.questions == b.questions, where);
    QVERIFY2(a.records == b.records, where);
    QVERIFY2(a.askableByLevel == b.askableByLevel, where);
    QVERIFY2(a.questionsByLevel == b.questionsByLevel, where);
    QVERIFY2(a.recordsByLevel == b.recordsByLevel, where);
    QVERIFY2(a.aged == b.aged, where);
    QVERIFY2(a.agedMillisSum == b.agedMillisSum, where);
}
} // namespace

class TestScheduler : public QObject {
    Q_OBJECT
private slots:
    void difficultyScore_data() {
        QTest::addColumn<QString>("historico");
        QTest::addColumn<int>("score");
        QTest::newRow("neutral") << "__________" << 100;
        QTest::newRow("new mark is neutral too") << "abcdefghij" << 100;
        // 8002 - 1584 + 3 x 1584 = 11170 hundredths of the weights, div 80.
        QTest::newRow("a recent demotion raises it") << "_________-" << 139;
        QTest::newRow("an old demotion raises it less") << "-_________" << 102;
        QTest::newRow("a short text is padded at the old end") << "-" << 139;
        QTest::newRow("kept every time") << "==========" << 150;
        QTest::newRow("demoted every time") << "----------" << 300;
        QTest::newRow("a plus without a fall is neutral") << "_________+" << 100;
        // 5021 + 13.97 x 80 + int(15.84 x 100 x 0.9) = 7563.6: 94; with 1.0 it would be 96.
        QTest::newRow("plus after a fall from 10 uses 0.9") << "________0+" << 94;
        // 5021 + 13.97 x 50 + int(1584 x 0.6) = 6669.5: 83.
        QTest::newRow("plus after a fall from 13 uses 0.6") << "________3+" << 83;
        // The nearest earlier fall counts: 80 + 4921 + 698.5 + 950 = 6649.5.
        QTest::newRow("the nearest fall decides") << "0_______3+" << 83;
        QTest::newRow("only the last ten marks count") << "-----__________" << 100;
    }
    void difficultyScore() {
        QFETCH(QString, historico);
        QFETCH(int, score);
        QCOMPARE(tessera::difficultyScore(historico), score);
        QCOMPARE(tessera::difficultyScore(historyMarks(historico)), score);
    }

    void historyValue_data() {
        QTest::addColumn<QString>("historico");
        QTest::addColumn<double>("value");
        QTest::newRow("nothing urgent counts as 1") << "__________" << 1.0;
        QTest::newRow("recent demotion") << "_________-" << 800.0;
        QTest::newRow("oldest plus and newest kept") << "+________=" << 207.1;
        QTest::newRow("falls from 10 and 13") << "________03" << 801.0;
    }
    void historyValue() {
        QFETCH(QString, historico);
        QFETCH(double, value);
        QCOMPARE(tessera::historyValue(historico), value);
    }

    void answersMoveLevels_data() {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<int>("pregTot");
        QTest::addColumn<int>("pregOK");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("rightAsked");
        QTest::addColumn<QString>("after");
        // Level 0 asks 5, but three right of three are examined at once as five of five
        // and promote (row 0 needs 5 right to reach level 1).
        QTest::newRow("third right at level 0")
            << 0 << 2 << 2 << "__________" << true << 1 << 0 << 0 << "_________+";
        QTest::newRow("two of three at level 0 wait")
            << 0 << 2 << 1 << "__________" << true << 0 << 3 << 2 << "__________";
        QTest::newRow("a wrong third at level 0 waits")
            << 0 << 2 << 2 << "__________" << false << 0 << 3 << 2 << "__________";
        QTest::newRow("wrong at 12 to the marked level")
            << 12 << 0 << 0 << "__________" << false << 7 << 0 << 0 << "_________2";
        QTest::newRow("wrong at 13 to the marked level")
            << 13 << 0 << 0 << "+_________" << false << 9 << 0 << 0 << "_________3";
        QTest::newRow("wrong at 10 with nothing marked goes to 1")
            << 10 << 1 << 1 << "__________" << false << 1 << 0 << 0 << "_________0";
        QTest::newRow("13 at threshold stays with a plus")
            << 13 << 1 << 1 << "__________" << true << 13 << 0 << 0 << "_________+";
        QTest::newRow("below the threshold nothing is decided")
            << 5 << 2 << 2 << "__________" << true << 5 << 3 << 3 << "__________";
        QTest::newRow("highest reachable target wins")
            << 5 << 3 << 3 << "__________" << true << 6 << 0 << 0 << "_________+";
        QTest::newRow("five right jump to 8")
            << 5 << 3 << 4 << "__________" << true << 8 << 0 << 0 << "_________+";
        QTest::newRow("one right of four demotes to 2")
            << 5 << 3 << 1 << "__________" << false << 2 << 0 << 0 << "_________-";
        QTest::newRow("no right of four: the first target from below")
            << 5 << 3 << 0 << "__________" << false << 2 << 0 << 0 << "_________-";
        QTest::newRow("two of four keep the level")
            << 5 << 3 << 1 << "__________" << true << 5 << 0 << 0 << "_________=";
        // A hard history (score 139) raises the asks of level 5 from 4 to 5.
        QTest::newRow("a hard record is asked more")
            << 5 << 3 << 3 << "_________-" << true << 5 << 4 << 4 << "_________-";
        QTest::newRow("other characters are kept, a short text padded")
            << 5 << 3 << 1 << "é=x" << true << 5 << 0 << 0 << "______é=x=";
        QTest::newRow("counters wrap at 256")
            << 5 << 255 << 255 << "__________" << false << 5 << 0 << 255 << "__________";
        // Counters out of their range are taken into it before the answer is counted.
        QTest::newRow("a counter below 0 starts from 0")
            << 5 << std::numeric_limits<int>::min() << -7 << "__________" << true << 5 << 1 << 1
            << "__________";
        QTest::newRow("a counter above 255 counts as 255")
            << 5 << 100000 << 100000 << "__________" << false << 5 << 0 << 255 << "__________";
    }
    void answersMoveLevels() {
        QFETCH(int, nivel);
        QFETCH(int, pregTot);
        QFETCH(int, pregOK);
        QFETCH(QString, historico);
        QFETCH(bool, right);
        QFETCH(int, level);
        QFETCH(int, asked);
        QFETCH(int, rightAsked);
        QFETCH(QString, after);
        QuestionRecord r = newRecord(Now.addDays(-3));
        r.Nivel = nivel;
        r.PregTot = pregTot;
        r.PregOK = pregOK;
        r.Historico = historico;
        const double at = now();
        const AnswerOutcome out = applyAnswer(r, right, decisionTables(), at);
        QCOMPARE(r.Nivel, level);
        QCOMPARE(r.PregTot, asked);
        QCOMPARE(r.PregOK, rightAsked);
        QCOMPARE(r.Historico, after);
        QCOMPARE(r.HoraPregunta, at);
        QCOMPARE(out.oldLevel, nivel);
        QCOMPARE(out.newLevel, level);
        QCOMPARE(out.promoted, level > nivel);
        QCOMPARE(out.decided, after != historico);
        // Only a promotion out of level 0 makes a novice.
        QCOMPARE(r.Novato, nivel == 0 && level > 0);
        if (r.Novato) QCOMPARE(r.HoraNovato, at);
    }

    void threeRightAnswersAtLevelZero() {
        QuestionRecord r = newRecord(Now.addDays(-1));
        const StudyParameters tables = decisionTables();
        for (int i = 1; i <= 2; ++i) {
            const AnswerOutcome out = applyAnswer(r, true, tables, now());
            QVERIFY(!out.decided);
            QCOMPARE(r.PregTot, i);
        }
        const AnswerOutcome out = applyAnswer(r, true, tables, now());
        QVERIFY(out.decided && out.promoted);
        QCOMPARE(out.threshold, 5);
        QCOMPARE(r.Nivel, 1);
        QVERIFY(r.Novato);
    }

    void rejectionChance_data() {
        QTest::addColumn<bool>("novice");
        QTest::addColumn<double>("days");
        QTest::addColumn<int>("chance");
        QTest::newRow("novice 10 s ago: 100 clamped") << true << 10 * Second << 99;
        QTest::newRow("other 10 s ago: 95") << false << 10 * Second << 95;
        QTest::newRow("novice 1 min ago") << true << 60 * Second << 98;
        QTest::newRow("novice 15 min ago") << true << 0.01 << 37;
        QTest::newRow("novice after six hours") << true << 0.3 << 0;
        QTest::newRow("other after three minutes") << false << 0.0021 << 0;
        QTest::newRow("other at once") << false << 0.0 << 99;
        QTest::newRow("other 2 min ago") << false << 120 * Second << 34;
        QTest::newRow("answered in the future") << false << -1.0 << 99;
        QTest::newRow("answered far in the future") << false << -1e300 << 99;
        QTest::newRow("novice answered far in the future") << true << -1e300 << 99;
        QTest::newRow("answered infinitely long ago") << false << Infinity << 0;
        QTest::newRow("no number at all holds nothing back") << true << NaN << 0;
    }
    void rejectionChance() {
        QFETCH(bool, novice);
        QFETCH(double, days);
        QFETCH(int, chance);
        QCOMPARE(tessera::rejectionChance(novice, days), chance);
    }

    // The moments of a book are taken as the rules may use them: within day 0 .. now.
    void damagedMomentsAreMadeSane_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("sane");
        QTest::addColumn<double>("age"); // the average age of the book
        QTest::newRow("no number") << NaN << now() << 0.0;
        QTest::newRow("infinitely late") << Infinity << now() << 0.0;
        QTest::newRow("infinitely early") << -Infinity << now() << 0.0;
        QTest::newRow("far in the future") << 1e300 << now() << 0.0;
        QTest::newRow("a year ahead") << now() + 365 << now() << 0.0;
        QTest::newRow("far in the past") << -1e300 << now() << 0.0;
        QTest::newRow("before day 0") << -0.5 << now() << 0.0;
        QTest::newRow("day 0 itself is kept") << 0.0 << 0.0 << now();
        QTest::newRow("last week is kept") << now() - 7 << now() - 7 << 7.0;
    }
    void damagedMomentsAreMadeSane() {
        QFETCH(double, stored);
        QFETCH(double, sane);
        QFETCH(double, age);
        QuestionRecord r = recordOf(at(3));
        r.HoraPregunta = stored;
        r.HoraNovato = stored;
        BookIndex index;
        index.buildFromImages(encodeRecord(r), QStringLiteral("Todos"), now());
        QCOMPARE(index.record(1).lastAnswer, sane);
        QCOMPARE(index.record(1).noviceSince, sane);
        QVERIFY(qAbs(index.averageAge(0, now()) - age) < 1e-6);
        // An answer's update takes the same rule.
        BookIndex updated = indexOf({at(3)});
        updated.update(1, r, now());
        QCOMPARE(updated.record(1).lastAnswer, sane);
        QCOMPARE(updated.byAge(1), index.byAge(1));
    }

    // Counters out of 0..255 in the book: the index takes them into the range, so that a
    // level-0 record counts as asked exactly when its PregTot is above 0.
    void theIndexTakesCountersIntoRange_data() {
        QTest::addColumn<int>("pregTot");
        QTest::addColumn<int>("asked");
        QTest::newRow("256") << 256 << 255;
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("the lowest number") << std::numeric_limits<int>::min() << 0;
        QTest::newRow("the highest number") << std::numeric_limits<int>::max() << 255;
    }
    void theIndexTakesCountersIntoRange() {
        QFETCH(int, pregTot);
        QFETCH(int, asked);
        Recipe r = at(0, 2);
        r.pregTot = pregTot;
        const BookIndex index = indexOf({r});
        QCOMPARE(int(index.record(1).asked), asked);
        QCOMPARE(index.byAge(1), asked > 0 ? std::vector<int>{1} : std::vector<int>{});
    }

    // Whatever the stored moments, the choice ends and finds a record: over a book whose
    // moments are damaged, and over an index whose entries are damaged after the build.
    void theChoiceEndsWhateverTheMoments_data() {
        QTest::addColumn<double>("moment");
        QTest::newRow("no number") << NaN;
        QTest::newRow("infinitely late") << Infinity;
        QTest::newRow("infinitely early") << -Infinity;
        QTest::newRow("far in the future") << 1e300;
        QTest::newRow("far in the past") << -1e300;
    }
    void theChoiceEndsWhateverTheMoments() {
        QFETCH(double, moment);
        BookIndex index;
        index.buildFromImages(damagedBook(moment), QStringLiteral("Todos"), now());
        index.setSelected(1, true);
        BookIndex poked = indexOf({at(1), at(2), at(3), at(4), at(5), at(6)});
        poked.setSelected(1, true);
        for (int n = 1; n <= poked.recordCount(); n += 2) {
            poked.record(n).lastAnswer = moment;
            poked.record(n).novice = n % 3 == 1;
        }
        for (const BookIndex* book : {&index, &poked}) {
            // Far more than the 10000 attempts of a choice can draw.
            BudgetRandom random(2000000);
            Scheduler scheduler(*book, plainTables(), random);
            try {
                for (bool byHistory : {false, true})
                    for (int i = 0; i < 50; ++i)
                        scheduler.urgentRecord(1, byHistory, now() + 1);
                for (int i = 0; i < 50; ++i)
                    QVERIFY(scheduler.choose(now() + 1) != 0);
            } catch (const BudgetRandom::Spent&) {
                QFAIL("the choice did not end");
            }
        }
    }

    void noviceEndsAfterSixHours() {
        QuestionRecord r = newRecord(Now);
        r.Novato = true;
        r.HoraNovato = now() - 0.2;
        QVERIFY(!refreshNovice(r, now()));
        QVERIFY(r.Novato);
        r.HoraNovato = now() - 0.26;
        QVERIFY(refreshNovice(r, now()));
        QVERIFY(!r.Novato);
        // A promotion moment that cannot be one ends it at once rather than never.
        for (double damaged : {Infinity, now() + 1, NaN}) {
            r.Novato = true;
            r.HoraNovato = damaged;
            QVERIFY(refreshNovice(r, now()));
            QVERIFY(!r.Novato);
        }
    }

    // The gate draw Random(100) + 1 must exceed the chance.
    void theRecencyGate_data() {
        QTest::addColumn<bool>("novice");
        QTest::addColumn<int>("gateDraw");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("novice, draw 99") << true << 98 << false;
        QTest::newRow("novice, draw 100") << true << 99 << true;
        QTest::newRow("other, draw 95") << false << 94 << false;
        QTest::newRow("other, draw 96") << false << 95 << true;
    }
    void theRecencyGate() {
        QFETCH(bool, novice);
        QFETCH(int, gateDraw);
        QFETCH(bool, accepted);
        Recipe r = at(3, 10 * Second);
        r.novato = novice;
        r.historico = QStringLiteral("_________+");
        BookIndex index = indexOf({r});
        index.setSelected(1, true);
        ScriptedRandom random;
        // topic, level band, level, record, override (x = 100: none), gate.
        random.script = script({0, 0, 0, 0, 99, gateDraw});
        Scheduler scheduler(index, plainTables(), random);
        const Scheduler::Attempt a = scheduler.attempt(now());
        QCOMPARE(a.level, 3);
        QCOMPARE(a.accepted, accepted);
        QCOMPARE(a.record, accepted ? 1 : 0);
        QCOMPARE(random.draws, 6);
    }

    // With the first band draw the new band is taken when level 0 weighs anything.
    void poolValueSixLeavesLevelZeroOut_data() {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("level");
        QTest::newRow("pool 4: new records") << 4 << 0;
        QTest::newRow("pool 5: level 0 weighs 0 already") << 5 << 1;
        QTest::newRow("pool 6: level 0 weighs 0") << 6 << 1;
        QTest::newRow("pool -1: new records") << -1 << 0;
    }
    void poolValueSixLeavesLevelZeroOut() {
        QFETCH(int, pool);
        QFETCH(int, level);
        BookIndex index = indexOf(poolBook(pool, 3));
        QCOMPARE(index.poolValue(1, plainTables()), pool);
        index.setSelected(1, true);
        ScriptedRandom random;
        random.script = script({0, 0, 0, 0, 99, 99});
        Scheduler scheduler(index, plainTables(), random);
        QCOMPARE(scheduler.attempt(now()).level, level);
    }

    void newRecordsEnterInFileOrder_data() {
        QTest::addColumn<int>("newRecords");
        QTest::addColumn<int>("offered");
        QTest::newRow("6 offer all") << 6 << 6;
        QTest::newRow("7 offer 4") << 7 << 4;
        QTest::newRow("8 offer 5") << 8 << 5;
        QTest::newRow("30 offer 5") << 30 << 5;
        QTest::newRow("1 offers 1") << 1 << 1;
    }
    void newRecordsEnterInFileOrder() {
        QFETCH(int, newRecords);
        QFETCH(int, offered);
        // Another topic's new records come between, so file order is the topic's own.
        QList<Recipe> recipes;
        for (int i = 0; i < newRecords; ++i)
            recipes << at(0, 1, QStringLiteral("T1")) << at(0, 1, QStringLiteral("T2"));
        BookIndex index = indexOf(recipes);
        index.setSelected(1, true);
        std::set<int> drawn;
        for (int v = 0; v < 60; ++v) {
            ScriptedRandom random;
            random.script = script({0, 0, 0, v, 99, 99});
            Scheduler scheduler(index, plainTables(), random);
            drawn.insert(scheduler.attempt(now()).record);
        }
        std::set<int> first;
        for (int i = 0; i < offered; ++i)
            first.insert(2 * i + 1);
        QCOMPARE(drawn, first);
    }

    // Topic T1 against T2 (one record at level 1: pool -91, weight 2): the first draw
    // r = Random(total) + 1 falls in T1 while r reaches T1's weight.
    void topicWeights_data() {
        QTest::addColumn<int>("newRecords");
        QTest::addColumn<int>("learning");
        QTest::addColumn<int>("weight");
        QTest::newRow("3 new: 40 x 3 + 300") << 3 << 0 << 420;
        QTest::newRow("5 askable, 1 new: 40 x 5 + 300") << 1 << 4 << 500;
        QTest::newRow("6 askable: 500") << 6 << 0 << 500;
        QTest::newRow("no new, pool -91: 11 - 9") << 0 << 1 << 2;
        // 10 at level 1 and one at level 4: pool 6.
        QTest::newRow("no new, pool 6: 20 x 6 + 100") << 0 << -6 << 220;
    }
    void topicWeights() {
        QFETCH(int, newRecords);
        QFETCH(int, learning);
        QFETCH(int, weight);
        QList<Recipe> recipes = learning < 0 ? poolBook(-learning, 0) : QList<Recipe>();
        for (int i = 0; i < learning; ++i)
            recipes << at(1);
        for (int i = 0; i < newRecords; ++i)
            recipes << at(0);
        recipes << at(1, 1, QStringLiteral("T2"));
        BookIndex index = indexOf(recipes);
        index.setSelected(1, true);
        index.setSelected(2, true);
        for (int draw : {weight - 1, weight}) {
            ScriptedRandom random;
            random.script = script({draw});
            Scheduler scheduler(index, plainTables(), random);
            QCOMPARE(scheduler.attempt(now()).topic, draw < weight ? 1 : 2);
        }
    }

    // x <= e replaces the drawn record by the most urgent one; the criterion is history
    // with 71 % when the average age is a day or more (and e = 90), 91 % below a day.
    void theOverrideCriterion_data() {
        QTest::addColumn<double>("age");
        QTest::addColumn<int>("criterionDraw");
        QTest::addColumn<int>("record");
        QTest::newRow("old book, draw 71: history") << 2.0 << 70 << 1;
        QTest::newRow("old book, draw 72: age") << 2.0 << 71 << 2;
        QTest::newRow("young book, draw 91: history") << 0.5 << 90 << 1;
        QTest::newRow("young book, draw 92: age") << 0.5 << 91 << 2;
    }
    void theOverrideCriterion() {
        QFETCH(double, age);
        QFETCH(int, criterionDraw);
        QFETCH(int, record);
        Recipe worst = at(3, age), oldest = at(3, age * 1.8), drawn = at(3, age);
        worst.historico = QStringLiteral("_________-");
        BookIndex index = indexOf({worst, oldest, drawn});
        index.setSelected(1, true);
        QCOMPARE(index.poolValue(1, plainTables()), -77); // override chance 90
        ScriptedRandom random;
        // topic, band, level, record 3, x = 1, criterion, the first group hit, its first
        // record, the gate.
        random.script = script({0, 0, 0, 2, 0, criterionDraw, 0, 0, 99});
        Scheduler scheduler(index, plainTables(), random);
        const Scheduler::Attempt a = scheduler.attempt(now());
        QVERIFY(a.overridden && a.accepted);
        QCOMPARE(a.record, record);
        QCOMPARE(random.draws, 9);
    }

    // The override's sampling must give what the N draws over the whole book give.
    void overrideSamplingMatchesTheDraws_data() {
        QTest::addColumn<bool>("byHistory");
        QTest::newRow("history") << true;
        QTest::newRow("age") << false;
    }
    void overrideSamplingMatchesTheDraws() {
        QFETCH(bool, byHistory);
        // 24 records: topic T1 with ties of history and of age, records it may never
        // pick (excluded, new and never asked, answered in the future) and topic T2.
        const QStringList marks = {"_________-", "_________-", "________-=", "__________",
                                   "_________=", "_________=", "_________=", "+_________"};
        QList<Recipe> recipes;
        for (int i = 0; i < 16; ++i) {
            Recipe r = at(1 + i % 9, 1 + (i % 4) * 0.5);
            r.historico = marks[i % marks.size()];
            r.tema = i % 2 == 0 ? QStringLiteral("T1") : QStringLiteral("T2");
            recipes << r;
        }
        Recipe excluded = at(2, 30);
        excluded.historico = QStringLiteral("----------");
        excluded.excluded = true;
        Recipe fresh = at(0, 40);
        fresh.historico = QStringLiteral("----------");
        Recipe future = at(4, -1);
        recipes << excluded << fresh << future << at(3, 2) << at(3, 2) << at(5, 0.25) << at(6, 0.25)
                << at(7, 3, QStringLiteral("T2"));
        const BookIndex index = indexOf(recipes);
        const int n = index.recordCount();
        const auto literal = [&](Random& random) {
            double best = 0;
            int winner = 0;
            for (int i = 0; i < n; ++i) {
                const int k = random.below(n) + 1;
                const IndexEntry& e = index.record(k);
                if (e.topic != 1 || e.excluded) continue;
                double value = 0;
                if (e.level != 0 || e.asked != 0)
                    value = byHistory ? tessera::historyValue(e.marks) : now() - e.lastAnswer;
                if (value > best) {
                    best = value;
                    winner = k;
                }
            }
            return winner;
        };
        constexpr int Trials = 40000;
        std::map<int, int> sampled, drawn;
        Random a, b;
        a.seed(11);
        b.seed(23);
        Scheduler scheduler(index, plainTables(), a);
        for (int i = 0; i < Trials; ++i) {
            ++sampled[scheduler.urgentRecord(1, byHistory, now())];
            ++drawn[literal(b)];
        }
        QCOMPARE(sampled.count(17), size_t(0));                 // excluded
        QCOMPARE(sampled.count(18), size_t(0));                 // new, never asked
        if (!byHistory) QCOMPARE(sampled.count(19), size_t(0)); // answered in the future
        // Each share has a standard error below 0.0025 in either run, so the difference
        // of two runs stays under 0.015 (four standard errors of the difference) unless
        // the distributions differ.
        std::set<int> outcomes;
        for (const auto& [k, count] : sampled)
            outcomes.insert(k);
        for (const auto& [k, count] : drawn)
            outcomes.insert(k);
        QVERIFY(outcomes.size() >= 3);
        for (int k : outcomes) {
            const double difference = std::abs(sampled[k] - drawn[k]) / double(Trials);
            QVERIFY2(difference < 0.015, qPrintable(QStringLiteral("record %1: %2 against %3")
                                                        .arg(k)
                                                        .arg(sampled[k])
                                                        .arg(drawn[k])));
        }
    }

    // The sampling costs a few draws, not one per record.
    void overrideDrawsFew() {
        QList<Recipe> recipes;
        for (int i = 0; i < 2000; ++i)
            recipes << at(1 + i % 9, 1 + i % 7);
        const BookIndex index = indexOf(recipes);
        ScriptedRandom random; // every draw 0: the first group is hit
        Scheduler scheduler(index, plainTables(), random);
        const int record = scheduler.urgentRecord(1, false, now());
        QCOMPARE(index.record(record).lastAnswer, now() - 7);
        QCOMPARE(random.draws, 2);
    }

    void nothingToAskAfterEveryAttempt() {
        // Only excluded records in the ticked topic.
        Recipe r = at(2);
        r.excluded = true;
        BookIndex index = indexOf({r, at(1, 1, QStringLiteral("T2"))});
        index.setSelected(1, true);
        Random random;
        Scheduler scheduler(index, plainTables(), random);
        int attempts = 0;
        QCOMPARE(scheduler.choose(now(), &attempts), 0);
        QCOMPARE(attempts, Scheduler::MaxAttempts);
        index.setSelected(2, true);
        QCOMPARE(scheduler.choose(now(), &attempts), 2);
    }

    // Topics are numbered in the order they first appear: an insert or a remove that could
    // change that order is left to a rebuild, and the index stays as it was.
    void topicOrderChangesAreLeftToARebuild_data() {
        QTest::addColumn<QString>("topics"); // one letter per record
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("inserted"); // the topic of an inserted record; empty: remove n
        QTest::addColumn<bool>("kept");
        QTest::newRow("remove a topic's first, met again after another") << "ABA" << 1 << "" << false;
        QTest::newRow("remove a topic's only record") << "ABC" << 2 << "" << false;
        QTest::newRow("remove beside its own topic") << "AAB" << 1 << "" << true;
        QTest::newRow("remove the last of a run") << "ABB" << 3 << "" << true;
        QTest::newRow("insert before another topic's first") << "AB" << 1 << "B" << false;
        QTest::newRow("insert a new topic") << "AB" << 3 << "C" << false;
        QTest::newRow("insert beside its own topic") << "AB" << 2 << "A" << true;
        QTest::newRow("insert at the end of a run") << "AB" << 3 << "B" << true;
    }
    void topicOrderChangesAreLeftToARebuild() {
        QFETCH(QString, topics);
        QFETCH(int, n);
        QFETCH(QString, inserted);
        QFETCH(bool, kept);
        QList<Recipe> recipes;
        for (QChar topic : topics)
            recipes << at(2, 3, QString(topic));
        QByteArray images = imagesOf(recipes);
        BookIndex index;
        index.buildFromImages(images, QStringLiteral("Todos"), now());
        const QByteArray image = encodeRecord(recordOf(at(1, 2, inserted)));
        if (inserted.isEmpty()) {
            QCOMPARE(index.remove(n), kept);
            images.remove((n - 1) * rec::Size, rec::Size);
        } else {
            QCOMPARE(index.insertFromImage(n, image.constData(), now()), kept);
            images.insert((n - 1) * rec::Size, image);
        }
        if (!kept) {
            QCOMPARE(index.recordCount(), topics.size());
            return;
        }
        BookIndex rebuilt;
        rebuilt.buildFromImages(images, QStringLiteral("Todos"), now());
        QCOMPARE(index.recordCount(), rebuilt.recordCount());
        QCOMPARE(index.topicCount(), rebuilt.topicCount());
        for (int k = 1; k <= rebuilt.recordCount(); ++k)
            QCOMPARE(index.record(k).topic, rebuilt.record(k).topic);
        for (int t = 0; t <= rebuilt.topicCount(); ++t) {
            compareTopics(index.topic(t), rebuilt.topic(t), t);
            for (int level = 0; level < TopicEntry::Levels; ++level)
                if (t > 0) QCOMPARE(index.askable(t, level), rebuilt.askable(t, level));
        }
    }

    // After any series of answers, edits, inserts and removes the index equals the one
    // built afresh.
    void updatesKeepTheIndexLikeARebuild() {
        QList<Recipe> recipes;
        for (int i = 0; i < 60; ++i) {
            Recipe r = at(i % 14, 1 + i % 5, QStringLiteral("T%1").arg(1 + i % 3));
            r.excluded = i % 11 == 0;
            recipes << r;
        }
        QByteArray images = imagesOf(recipes);
        BookIndex index;
        index.buildFromImages(images, QStringLiteral("Todos"), now());
        StudyParameters tables = decisionTables();
        for (int level = 0; level < 13; ++level)
            tables.promote[std::size_t(level)][std::size_t(level + 1)] = 1;
        Random random;
        random.seed(5);
        double moment = now();
        int kept = 0, rebuiltCount = 0;
        // Records 1..3 name the topics in the order a rebuild numbers them and stay.
        const auto insertOrRemove = [&](int n, bool insert) {
            const QByteArray image = images.mid((n - 1) * rec::Size, rec::Size);
            if (insert)
                images.insert((n - 1) * rec::Size, image);
            else
                images.remove((n - 1) * rec::Size, rec::Size);
            const bool done = insert ? index.insertFromImage(n, image.constData(), moment)
                                     : index.remove(n);
            if (done) {
                ++kept;
                return;
            }
            // The editors build the index anew where it cannot follow.
            ++rebuiltCount;
            index.buildFromImages(images, QStringLiteral("Todos"), moment);
        };
        for (int step = 0; step < 800; ++step) {
            moment += random.below(600) * Second;
            const int n = random.below(index.recordCount()) + 1;
            QuestionRecord r = decodeRecord(images.mid((n - 1) * rec::Size, rec::Size));
            const int change = random.below(10);
            if (change >= 8) {
                // An insert copies record n before it; a remove takes it out.
                if (n > 3) insertOrRemove(n, change == 8);
                continue;
            }
            switch (change) {
            case 0:
                r.NoPreguntar = random.below(4) == 0;
                break;
            case 1:
                r.Comentario = random.below(6) == 0;
                break;
            case 2:
                r.VocBasico = !r.VocBasico;
                break;
            case 3:
                if (n > 3) r.Tema = QStringLiteral("T%1").arg(1 + random.below(3));
                break;
            default:
                applyAnswer(r, random.below(3) != 0, tables, moment);
            }
            const QByteArray image = encodeRecord(r);
            images.replace((n - 1) * rec::Size, rec::Size, image);
            if (step % 2 == 0)
                index.update(n, r, moment);
            else
                index.updateFromImage(n, image.constData(), moment);
        }
        BookIndex rebuilt;
        rebuilt.buildFromImages(images, QStringLiteral("Todos"), moment);
        QCOMPARE(index.basicVocabulary(), rebuilt.basicVocabulary());
        QCOMPARE(index.extendedVocabulary(), rebuilt.extendedVocabulary());
        for (int n = 1; n <= rebuilt.recordCount(); ++n) {
            const IndexEntry& a = index.record(n);
            const IndexEntry& b = rebuilt.record(n);
            QVERIFY(a.level == b.level && a.topic == b.topic && a.marks == b.marks && a.history == b.history &&
                    a.asked == b.asked && a.excluded == b.excluded &&
                    a.lastAnswer == b.lastAnswer && a.novice == b.novice);
        }
        for (int t = 0; t <= 3; ++t) {
            compareTopics(index.topic(t), rebuilt.topic(t), t);
            QCOMPARE(index.averageAge(t, moment), rebuilt.averageAge(t, moment));
        }
        for (int t = 1; t <= 3; ++t) {
            for (int level = 0; level < TopicEntry::Levels; ++level)
                QCOMPARE(index.askable(t, level), rebuilt.askable(t, level));
            QCOMPARE(index.byHistory(t), rebuilt.byHistory(t));
            QCOMPARE(index.byAge(t), rebuilt.byAge(t));
        }
        // The lists did get something to order, and most inserts and removes kept the
        // index without reading the book again.
        QVERIFY(rebuilt.byHistory(1).size() > 5);
        QVERIFY2(kept > 40 && kept > 4 * rebuiltCount, qPrintable(QString::number(kept)));
    }

    void overrideListsOrderAndLeaveOut() {
        Recipe a = at(3, 2), b = at(3, 5), c = at(3, 5), d = at(0, 9), e = at(4, 9);
        a.historico = QStringLiteral("_________-");
        c.historico = QStringLiteral("_________=");
        e.excluded = true;
        Recipe asked = at(0, 1);
        asked.pregTot = 2;
        const BookIndex index = indexOf({a, b, c, d, e, asked});
        QCOMPARE(index.byHistory(1), (std::vector<int>{1, 3, 2, 6}));
        QCOMPARE(index.byAge(1), (std::vector<int>{2, 3, 1, 6}));
        QCOMPARE(index.askable(1, 3), (std::vector<int>{1, 2, 3}));
        QCOMPARE(index.askable(1, 0), (std::vector<int>{4, 6}));
        QCOMPARE(index.askable(1, 4), std::vector<int>{});
        // Excluded and level-0 records carry no age.
        QCOMPARE(index.topic(1).aged, 3);
        QCOMPARE(index.averageAge(1, now()), 4.0);
    }
};

QTEST_GUILESS_MAIN(TestScheduler)
#include "test_scheduler.moc"
