// grade and simulate: the practice's rules from the command line, on books made by create
// with the installed parameters.
#include "support/tempapp.h"
#include "tools/toolrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <QtTest>
#include <limits>

using namespace tessera::test;

namespace {
// The installed parameters that every book made here uses.
const QString ShippedParameters = QStringLiteral(TESSERA_DATA_DIR "/param.dat");
// The fixed moment passed as grade's --at and simulate's --start. Grade is expected to store it as
// HoraPregunta.
const QString At = QStringLiteral("12/12/2026 09:30:00");

// The column names of the CSV that create reads, in the order row writes its fields.
const QByteArray Header = "Tema,Pregunta,Respuesta,Nivel,PregTot,PregOK,Historico,HoraPregunta\r\n";

// Record n has the question text n, the answer "A", the given counters, the marks as Historico,
// and a fixed last-asked time. row(2, 5, 1, 1, "_________=") gives
// "Tema,2,A,5,1,1,_________=,01/12/2026 08:00:00\r\n".
QByteArray row(int n, int level, int asked, int right, const QByteArray& marks) {
    return "Tema," + QByteArray::number(n) + ",A," + QByteArray::number(level) + "," +
           QByteArray::number(asked) + "," + QByteArray::number(right) + "," + marks +
           ",01/12/2026 08:00:00\r\n";
}

class Folder : public ToolFolder {
public:
    // A book of the given records, with the installed parameters.
    void makeBook(const QByteArray& csv) const {
        write("in.csv", csv);
        // --now fixes the creation time, so books made from the same CSV come out alike across
        // runs.
        const Run made = run({"create", "b.tsb", "--from", "in.csv", "--params", ShippedParameters,
                              "--now", "01/12/2026 08:00:00", "--force"});
        QVERIFY2(made.exit == 0, qPrintable(made.err));
    }
    QJsonArray records() const {
        // Export's output is parsed as one JSON array, whose element i is record i+1.
        return QJsonDocument::fromJson(run({"export", "b.tsb"}).out).array();
    }
    // Writes a value over a field of record n (from 1) in the book file, as damage would:
    // the records lie one after another from byte 2048 on.
    template <typename T> void damage(int n, int offset, T value) const {
        QByteArray book = read("b.tsb");
        // Record n begins at 2048 + (n-1)*2200. Record 3 with offset 2080 gives 2048 + 4400 + 2080
        // = 8528. A write that would pass the end of the file fails the check and leaves the file
        // untouched.
        const qsizetype at = 2048 + qsizetype(n - 1) * 2200 + offset;
        QVERIFY(at + qsizetype(sizeof(T)) <= book.size());
        // The value's bytes are written little-endian in place: 4 bytes for qint32, 8 for double.
        qToLittleEndian(value, book.data() + at);
        write("b.tsb", book);
    }
};

// Output that is not a JSON object gives an empty object, so every later value() reads as
// undefined and the comparisons fail.
QJsonObject jsonOf(const QByteArray& line) {
    return QJsonDocument::fromJson(line).object();
}
} // namespace

class TestBookPractise : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot feeds the same-named case one row at a time, and QFETCH and QTEST read the
    // row's columns by name.
    void gradeDecidesAsThePractice_data();
    void gradeDecidesAsThePractice();
    void gradeWritesOnlyTheRecord();
    void gradeRefusesBadArguments_data();
    void gradeRefusesBadArguments();
    void simulateShowsSteadyProgress();
    void simulateIsRepeatableAndLeavesTheBook();
    void simulateRefusesBadArguments_data();
    void simulateRefusesBadArguments();
    void gradeWritesCountersInTheirRange();
    void simulateEndsOverDamagedMoments_data();
    void simulateEndsOverDamagedMoments();
};

// Under the installed tables (A: 5 4 4 3 ...; B[0][2] = 5; C[4][1] = 0; row 12 of C marks
// level 8, row 13 level 9), with a neutral history (score 100).
void TestBookPractise::gradeDecidesAsThePractice_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("novice");
    // A single right answer on a new record raises the counters to 1 of 1 but leaves the level and
    // the marks as they were.
    QTest::newRow("one yes at level 0 waits") << row(1, 0, 0, 0, "__________") << QStringList{"yes"}
                                              << 0 << 1 << 1 << "__________" << false;
    // After the third yes the record is expected at level 2 with its counters reset to 0, a "+" in
    // the last place of the marks, and Novato set.
    QTest::newRow("three yes at level 0 examined as five of five")
        << row(1, 0, 0, 0, "__________") << QStringList{"yes", "yes", "yes"} << 2 << 0 << 0
        << "_________+" << true;
    QTest::newRow("yes no yes at level 0 waits for the fifth")
        << row(1, 0, 0, 0, "__________") << QStringList{"yes", "no", "yes"} << 0 << 3 << 2
        << "__________" << false;
    // A wrong answer at level 12 is expected to drop the record to level 8, reset the counters,
    // and mark the last place "2".
    QTest::newRow("wrong at level 12 falls to the level marked 1")
        << row(1, 12, 1, 1, "__________") << QStringList{"no"} << 8 << 0 << 0 << "_________2"
        << false;
    QTest::newRow("level 13 at its threshold stays with +")
        << row(1, 13, 1, 1, "__________") << QStringList{"yes"} << 13 << 0 << 0 << "_________+"
        << false;
    QTest::newRow("no right answers at level 4 demote to 1")
        << row(1, 4, 2, 0, "__________") << QStringList{"no"} << 1 << 0 << 0 << "_________-"
        << false;
    // Three "-" marks keep a record at level 3 after three right answers. Its counters keep
    // growing instead.
    QTest::newRow("a hard record needs more answers")
        << row(1, 3, 2, 2, "_______---") << QStringList{"yes"} << 3 << 3 << 3 << "_______---"
        << false;
}

void TestBookPractise::gradeDecidesAsThePractice() {
    QFETCH(QByteArray, record);
    QFETCH(QStringList, answers);
    Folder folder;
    folder.makeBook(Header + record);
    QJsonObject last;
    for (const QString& answer : answers) {
        // Each answer runs the tool again on record 1, so state carries from one answer to the
        // next only through the book file. Only the last output is checked.
        const Run run = folder.run({"grade", "b.tsb", "1", answer, "--at", At});
        QVERIFY2(run.exit == 0, qPrintable(run.err));
        last = jsonOf(run.out);
    }
    QTEST(last.value("Nivel").toInt(), "level");
    QTEST(last.value("PregTot").toInt(), "asked");
    QTEST(last.value("PregOK").toInt(), "right");
    QTEST(last.value("Historico").toString(), "marks");
    QTEST(last.value("Novato").toBool(), "novice");
    QCOMPARE(last.value("HoraPregunta").toString(), At);
    // What was printed is what the book now holds.
    const QJsonObject stored = folder.records().at(0).toObject();
    // Compared as JSON values, so a field stored with another type also fails.
    for (const char* field : {"Nivel", "PregTot", "PregOK", "Historico", "Novato", "HoraPregunta"})
        QCOMPARE(stored.value(field), last.value(field));
}

void TestBookPractise::gradeWritesOnlyTheRecord() {
    Folder folder;
    // With two records, grading record 2 has to leave record 1's export, the info output and the
    // check result exactly as before.
    folder.makeBook(Header + row(1, 2, 0, 0, "__________") + row(2, 5, 1, 1, "_________="));
    const QJsonArray before = folder.records();
    const QByteArray info = folder.run({"info", "b.tsb"}).out;
    const Run run = folder.run({"grade", "b.tsb", "2", "no", "--at", At});
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    const QJsonArray after = folder.records();
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(1).toObject().value("Pregunta"), before.at(1).toObject().value("Pregunta"));
    // Grading one "no" raises PregTot from 1 to 2.
    QCOMPARE(after.at(1).toObject().value("PregTot").toInt(), 2);
    QCOMPARE(folder.run({"info", "b.tsb"}).out, info);
    QCOMPARE(folder.run({"check", "b.tsb"}).exit, 0);
}

void TestBookPractise::gradeRefusesBadArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    // Exit 2 marks arguments that cannot be read. Exit 1 marks readable arguments with no target,
    // such as record 3 of a two-record book or a missing file.
    QTest::newRow("record 0") << QStringList{"grade", "b.tsb", "0", "yes"} << 2;
    QTest::newRow("record not a number") << QStringList{"grade", "b.tsb", "x", "yes"} << 2;
    QTest::newRow("record past the end") << QStringList{"grade", "b.tsb", "3", "yes"} << 1;
    QTest::newRow("answer neither yes nor no") << QStringList{"grade", "b.tsb", "1", "maybe"} << 2;
    QTest::newRow("answer missing") << QStringList{"grade", "b.tsb", "1"} << 2;
    QTest::newRow("one argument too many") << QStringList{"grade", "b.tsb", "1", "yes", "no"} << 2;
    QTest::newRow("time unreadable")
        << QStringList{"grade", "b.tsb", "1", "yes", "--at", "yesterday"} << 2;
    QTest::newRow("no such book") << QStringList{"grade", "none.tsb", "1", "yes"} << 1;
}

void TestBookPractise::gradeRefusesBadArguments() {
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    Folder folder;
    folder.makeBook(Header + row(1, 0, 0, 0, "__________") + row(2, 0, 0, 0, "__________"));
    // The bytes are kept to show that a refused run leaves the book unchanged.
    const QByteArray book = folder.read("b.tsb");
    const Run run = folder.run(args);
    QCOMPARE(run.exit, exit);
    QVERIFY2(run.err.startsWith("tessera-book: "), qPrintable(run.err));
    QCOMPARE(folder.read("b.tsb"), book);
}

namespace {
// Every record is at level 0 and has never been asked.
QByteArray bookOfNew(int records) {
    QByteArray csv = Header;
    for (int n = 1; n <= records; ++n)
        csv += row(n, 0, 0, 0, "__________");
    return csv;
}

// Index i of "levels" is a level and its value is the number of records at that level, so this
// returns the record-weighted mean level. An empty array gives 0/0 = NaN, every comparison with
// NaN is false, and so the climb check fails.
double meanLevel(const QJsonObject& day) {
    const QJsonArray levels = day.value("levels").toArray();
    double sum = 0;
    double count = 0;
    for (int level = 0; level < levels.size(); ++level) {
        sum += level * levels.at(level).toDouble();
        count += levels.at(level).toDouble();
    }
    return sum / count;
}
} // namespace

// The installed tables carry a learner who is right four times in five through a new book
// of 200 records: every day brings its answers, new records keep entering as the learnt ones
// climb out of the pool, and the records climb week after week up to the top levels.
void TestBookPractise::simulateShowsSteadyProgress() {
    Folder folder;
    folder.makeBook(bookOfNew(200));
    const Run run =
        folder.run({"simulate", "b.tsb", "--days", "60", "--accuracy", "0.8", "--start", At});
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    // One JSON line per simulated day.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 60);
    std::vector<QJsonObject> days;
    for (const QByteArray& line : lines)
        days.push_back(jsonOf(line));
    const auto levels = [&](int day) {
        return days[std::size_t(day - 1)].value("levels").toArray();
    };
    for (int d = 1; d <= 60; ++d) {
        QCOMPARE(days[std::size_t(d - 1)].value("day").toInt(), d);
        // Without --per-day, every day is expected to hold exactly 50 answers.
        QCOMPARE(days[std::size_t(d - 1)].value("answers").toInt(), 50);
        int total = 0;
        for (const QJsonValue& v : levels(d))
            total += v.toInt();
        // The levels always add up to 200, so no record is lost or counted twice.
        QCOMPARE(total, 200);
    }
    // Compares day d with day d-9: day 10 with day 1, day 20 with day 11, and so on up to day 60
    // with day 51.
    for (int d = 10; d <= 60; d += 10) {
        const QString why = QStringLiteral("days %1 to %2").arg(d - 9).arg(d);
        QVERIFY2(meanLevel(days[std::size_t(d - 1)]) > meanLevel(days[std::size_t(d - 10)]),
                 qPrintable(why + ": the records did not climb"));
        QVERIFY2(levels(d).at(0).toInt() < levels(d - 9).at(0).toInt(),
                 qPrintable(why + ": no new record entered"));
    }
    int high = 0;
    // If the array is shorter than 14 entries, at() gives an undefined value that reads as 0.
    for (int level = 10; level <= 13; ++level)
        high += levels(60).at(level).toInt();
    // At most 140 records left at level 0 means at least 60 have left it.
    QVERIFY2(levels(60).at(0).toInt() <= 140, "fewer than 60 records were ever learnt");
    QVERIFY2(high >= 20, "fewer than 20 records reached the top levels");
}

void TestBookPractise::simulateIsRepeatableAndLeavesTheBook() {
    Folder folder;
    folder.makeBook(bookOfNew(30));
    const QByteArray book = folder.read("b.tsb");
    const QStringList args = {"simulate",   "b.tsb", "--days",  "5",
                              "--accuracy", "0.7",   "--start", At};
    // The same seed has to reproduce the output exactly and another seed has to change it, while
    // simulating never alters the book file.
    const Run first = folder.run(args + QStringList{"--seed", "7"});
    const Run again = folder.run(args + QStringList{"--seed", "7"});
    const Run other = folder.run(args + QStringList{"--seed", "8"});
    QVERIFY2(first.exit == 0, qPrintable(first.err));
    QCOMPARE(again.out, first.out);
    QVERIFY(other.out != first.out);
    QCOMPARE(folder.read("b.tsb"), book);
}

void TestBookPractise::simulateRefusesBadArguments_data() {
    QTest::addColumn<QStringList>("extra");
    // Every row must end with exit 2, an error that starts "tessera-book: ", and nothing printed
    // on standard output.
    QTest::newRow("no days") << QStringList{"--accuracy", "0.5"};
    QTest::newRow("no accuracy") << QStringList{"--days", "3"};
    QTest::newRow("zero days") << QStringList{"--days", "0", "--accuracy", "0.5"};
    QTest::newRow("accuracy above 1") << QStringList{"--days", "3", "--accuracy", "1.5"};
    QTest::newRow("per-day zero") << QStringList{"--days", "3",         "--accuracy",
                                                 "0.5",    "--per-day", "0"};
    QTest::newRow("seed not a number")
        << QStringList{"--days", "3", "--accuracy", "0.5", "--seed", "x"};
}

void TestBookPractise::simulateRefusesBadArguments() {
    QFETCH(QStringList, extra);
    Folder folder;
    folder.makeBook(bookOfNew(3));
    const Run run = folder.run(QStringList{"simulate", "b.tsb"} + extra);
    QCOMPARE(run.exit, 2);
    QVERIFY2(run.err.startsWith("tessera-book: "), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

// A record whose counters were damaged is written back with counters in 0..255.
void TestBookPractise::gradeWritesCountersInTheirRange() {
    Folder folder;
    folder.makeBook(Header + row(1, 5, 1, 1, "__________"));
    // PregTot is set to the smallest qint32 and PregOK to -3. After one wrong answer they are
    // expected at 1 and 0, and the level stays 5.
    folder.damage(1, 2080, std::numeric_limits<qint32>::min()); // PregTot
    folder.damage(1, 2084, qint32(-3));                         // PregOK
    const Run run = folder.run({"grade", "b.tsb", "1", "no", "--at", At});
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    const QJsonObject printed = jsonOf(run.out);
    QCOMPARE(printed.value("Nivel").toInt(), 5);
    QCOMPARE(printed.value("PregTot").toInt(), 1);
    QCOMPARE(printed.value("PregOK").toInt(), 0);
    const QJsonObject stored = folder.records().at(0).toObject();
    QCOMPARE(stored.value("PregTot").toInt(), 1);
    QCOMPARE(stored.value("PregOK").toInt(), 0);
}

// Stored moments that are no date at all: the simulated learner still gets every question
// of every day, and the run ends (a run that hangs is stopped and fails).
void TestBookPractise::simulateEndsOverDamagedMoments_data() {
    QTest::addColumn<double>("moment");
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinitely late") << std::numeric_limits<double>::infinity();
    QTest::newRow("infinitely early") << -std::numeric_limits<double>::infinity();
    QTest::newRow("far in the future") << 1e300;
}

void TestBookPractise::simulateEndsOverDamagedMoments() {
    QFETCH(double, moment);
    // Enough records that the damaged ones are still there when the override looks for
    // the oldest answer.
    constexpr int Records = 200;
    QByteArray csv = Header;
    for (int n = 1; n <= Records; ++n)
        csv += row(n, 1 + n % 8, 1, 1, "_________=");
    Folder folder;
    folder.makeBook(csv);
    for (int n = 1; n <= Records; ++n) {
        // Both stored moments of every record are overwritten with the same double.
        folder.damage(n, 2104, moment); // HoraPregunta
        folder.damage(n, 2120, moment); // HoraNovato
    }
    constexpr int Days = 5, PerDay = 100;
    // The 60000 passed to run bounds how long the simulation may take, so a hang ends the case
    // instead of stalling the suite.
    const Run run =
        folder.run({"simulate", "b.tsb", "--days", QString::number(Days), "--accuracy", "0.8",
                    "--per-day", QString::number(PerDay), "--seed", "3", "--start", At},
                   60000);
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), Days);
    // Every day must still reach the full PerDay answers despite the damaged moments.
    for (const QByteArray& line : lines)
        QCOMPARE(jsonOf(line).value("answers").toInt(), PerDay);
}

// Runs the cases without a GUI application object, since the tool is only ever run as a separate
// process.
QTEST_GUILESS_MAIN(TestBookPractise)
#include "test_book_practise.moc"
