// The rules of the parameter grid: which cells take part, what they show and store,
// the keyboard editing and the checks of the pool bounds.
#include "bookfiles/parametergrid.h"

#include <QtTest>
#include <random>

using namespace tessera;

using Kind = ParameterGrid::Kind;
using Key = ParameterGrid::Key;

// Registers Kind with Qt's meta-type system so that QTest::addColumn<Kind> and QFETCH can carry it
// through the QVariant-based data tables.
Q_DECLARE_METATYPE(ParameterGrid::Kind)

namespace {

// The data rows assume 14 levels: rows 1..14 are levels 0..13, cell 1 is A, cells 2..15 are B to
// targets 0..13 and cells 16..29 are C to targets 0..13.
constexpr int L = StudyParameters::Levels;

// Tables like the installed defaults: asks 4 (2 from level 7 on), B and C cells that
// take part hold small counts, those that do not hold 100, and each C row of levels
// 10..13 marks target level - 4 with its single 1.
StudyParameters sample() {
    StudyParameters p;
    p.poolMin = 0;
    p.poolMax = 300;
    for (int level = 0; level < L; ++level) {
        // Levels 7 and up ask 2, so row 9 (level 8) has A = 2 while row 2 (level 1) has A = 4.
        p.asks[level] = level < 7 ? 4 : 2;
        for (int target = 0; target < L; ++target) {
            // For example, level 2 to target 5 gives 3 % 4 = 3, and level 2 to target 6 gives 4 %
            // 4 = 0, so some active B cells start at zero.
            p.promote[level][target] = target > level ? quint8(target - level) % 4 : 100;
            if (target >= level)
                p.demote[level][target] = 100;
            else if (level >= 10)
                p.demote[level][target] = target == level - 4 ? 1 : 0;
            else
                p.demote[level][target] = quint8(level - target) % 3;
        }
    }
    // Level 10 marks target 6, level 11 target 7, level 12 target 8 and level 13 target 9, with 0
    // in every other C cell below the level.
    return p;
}

// "^U" is Ctrl+Up, "U" a plain Up; the same for D(own), L(eft) and R(ight). Returns
// whether the last key changed a value.
bool type(ParameterGrid& grid, const QString& keys) {
    bool changed = false;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // A caret consumes one character and makes the next one the key, so "^U^D" is two presses
        // and not four.
        const bool ctrl = keys[i] == QLatin1Char('^');
        if (ctrl) ++i;
        // Any letter other than U, D or L is read as Right.
        const Key key = keys[i] == QLatin1Char('U')   ? Key::Up
                        : keys[i] == QLatin1Char('D') ? Key::Down
                        : keys[i] == QLatin1Char('L') ? Key::Left
                                                      : Key::Right;
        // Each press overwrites the flag, so "^U^U" reports only whether the second press changed
        // anything.
        changed = grid.press(key, ctrl);
    }
    return changed;
}

// The targets of a C row that hold 1.
QList<int> ones(const ParameterGrid& grid, int row) {
    // Targets come out in ascending order, which lets callers compare the result with a sorted
    // QList such as {2, 5}.
    QList<int> targets;
    for (int cell = ParameterGrid::FirstDemotion; cell <= ParameterGrid::Cells; ++cell)
        if (ParameterGrid::isActive(row, cell) && grid.text(row, cell) == QLatin1String("1"))
            targets << cell - ParameterGrid::FirstDemotion;
    return targets;
}

} // namespace

// QtTest runs each slot ending in _data first to build its rows, then runs the matching test slot
// once per row.
class TestParameterGrid : public QObject {
    Q_OBJECT
private slots:
    void cellKindsAndColours_data();
    void cellKindsAndColours();
    void everyRowHasItsShare();
    void cellsShowAndStoreTheTables_data();
    void cellsShowAndStoreTheTables();
    void anEmptyGridShowsAndEditsNothing();
    void arrowsMoveTheCursorInsideTheGrid_data();
    void arrowsMoveTheCursorInsideTheGrid();
    void ctrlKeysEditTheCursorCell_data();
    void ctrlKeysEditTheCursorCell();
    void markerRowsMoveTheirSingleOne_data();
    void markerRowsMoveTheirSingleOne();
    void markerRowsKeepOneOneUnderAnyKeys();
    void poolBoundsOnLeavingAnEdit_data();
    void poolBoundsOnLeavingAnEdit();
    void poolEditsTakeOnlyDigits_data();
    void poolEditsTakeOnlyDigits();
};

void TestParameterGrid::cellKindsAndColours_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("cell");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("colour");
    const int white = ParameterGrid::White, grey = ParameterGrid::Grey,
              silver = ParameterGrid::Silver;
    // Row r is level r - 1. B (cell 2 + t) takes part only when target t is above the level, and C
    // (cell 16 + t) only when t is below it; C cells of levels 10..13 are markers drawn in silver.
    QTest::newRow("A of level 0") << 1 << 1 << Kind::Asks << white;
    QTest::newRow("A of level 13") << 14 << 1 << Kind::Asks << white;
    QTest::newRow("B 0 -> 0") << 1 << 2 << Kind::Inactive << grey;
    QTest::newRow("B 0 -> 1") << 1 << 3 << Kind::Promotion << white;
    QTest::newRow("B 0 -> 13") << 1 << 15 << Kind::Promotion << white;
    QTest::newRow("B 12 -> 13") << 13 << 15 << Kind::Promotion << white;
    QTest::newRow("B 13 -> 13") << 14 << 15 << Kind::Inactive << grey;
    // Row 6 is level 5, and cell 6 is B to target 4, which lies below the level and so is
    // inactive.
    QTest::newRow("B 5 -> 4") << 6 << 6 << Kind::Inactive << grey;
    QTest::newRow("C 0 -> 0") << 1 << 16 << Kind::Inactive << grey;
    QTest::newRow("C 1 -> 0") << 2 << 16 << Kind::Demotion << white;
    QTest::newRow("C 9 -> 8") << 10 << 24 << Kind::Demotion << white;
    QTest::newRow("C 9 -> 9") << 10 << 25 << Kind::Inactive << grey;
    QTest::newRow("C 10 -> 0") << 11 << 16 << Kind::Marker << silver;
    QTest::newRow("C 10 -> 9") << 11 << 25 << Kind::Marker << silver;
    QTest::newRow("C 10 -> 10") << 11 << 26 << Kind::Inactive << grey;
    QTest::newRow("C 13 -> 12") << 14 << 28 << Kind::Marker << silver;
    QTest::newRow("C 13 -> 13") << 14 << 29 << Kind::Inactive << grey;
}

void TestParameterGrid::cellKindsAndColours() {
    QFETCH(int, row);
    QFETCH(int, cell);
    QFETCH(Kind, kind);
    QFETCH(int, colour);
    QCOMPARE(ParameterGrid::kind(row, cell), kind);
    QCOMPARE(ParameterGrid::colour(row, cell), colour);
    // isActive must agree with kind: every kind except Inactive counts as active.
    QCOMPARE(ParameterGrid::isActive(row, cell), kind != Kind::Inactive);
}

void TestParameterGrid::everyRowHasItsShare() {
    // Row r (level r - 1) has 13 - level B cells and level C cells.
    for (int row = 1; row <= ParameterGrid::Rows; ++row) {
        const int level = row - 1;
        QMap<Kind, int> count;
        for (int cell = 1; cell <= ParameterGrid::Cells; ++cell)
            ++count[ParameterGrid::kind(row, cell)];
        QCOMPARE(count[Kind::Asks], 1);
        QCOMPARE(count[Kind::Promotion], L - 1 - level);
        // Marker cells replace demotion cells in the high rows, so together they always number the
        // level.
        QCOMPARE(count[Kind::Demotion] + count[Kind::Marker], level);
        QCOMPARE(count[Kind::Marker], level >= 10 ? level : 0);
        // Of the 2L B and C cells, L - 1 take part in every row, so L + 1 are inactive; with 14
        // levels that is 15, for example B 0 -> 0 plus all 14 C cells in row 1.
        QCOMPARE(count[Kind::Inactive], 2 * L - (L - 1));
    }
}

void TestParameterGrid::cellsShowAndStoreTheTables_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("inFile");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    // inFile is written into the table before painting, shown is the expected cell text, and
    // stored is what stored() must hand back for that slot.
    QTest::newRow("A as a number") << 3 << 1 << 7 << "7" << 7;
    // The value 100 means "not used" and shows as a dash, and the dash stores 100 again.
    QTest::newRow("A of 100 is not used") << 3 << 1 << 100 << "-" << 100;
    QTest::newRow("B count") << 1 << 3 << 5 << "5" << 5;
    QTest::newRow("B zero") << 1 << 3 << 0 << "0" << 0;
    QTest::newRow("B not used") << 1 << 3 << 100 << "-" << 100;
    // Values above 100 are shown and kept as they are.
    QTest::newRow("B above 100") << 1 << 3 << 200 << "200" << 200;
    // Row 4 is level 3, and cell 3 is B to target 1, so it is inactive: it shows a star and stores
    // 100 whatever the file held.
    QTest::newRow("inactive B with a count") << 4 << 3 << 5 << "*" << 100;
    QTest::newRow("C count") << 5 << 17 << 2 << "2" << 2;
    // Row 12 (level 11) already marks target 7, so setting target 2 gives two 1s; painting shows
    // and stores both without merging them.
    QTest::newRow("marker C") << 12 << 18 << 1 << "1" << 1;
    QTest::newRow("inactive C with a count") << 2 << 20 << 0 << "*" << 100;
}

void TestParameterGrid::cellsShowAndStoreTheTables() {
    QFETCH(int, row);
    QFETCH(int, cell);
    QFETCH(int, inFile);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    StudyParameters p = sample();
    const auto level = std::size_t(row - 1);
    // Cell 1 maps to asks, cells 2..15 to promote[target = cell - 2], and cells 16 and up to
    // demote[target = cell - 16].
    quint8* slot = cell == 1   ? &p.asks[level]
                   : cell < 16 ? &p.promote[level][std::size_t(cell - 2)]
                               : &p.demote[level][std::size_t(cell - 16)];
    *slot = quint8(inFile);
    ParameterGrid grid;
    grid.paint(p);
    QCOMPARE(grid.text(row, cell), shown);

    *slot = quint8(stored);
    // stored() takes the pool bounds from its arguments and not from the painted table, so the
    // expected table gets the same 12 and 345.
    p.poolMin = 12;
    p.poolMax = 345;
    QCOMPARE(grid.stored(12, 345), p);
}

void TestParameterGrid::anEmptyGridShowsAndEditsNothing() {
    ParameterGrid grid;
    grid.paint(sample());
    grid.clear();
    // After clear() every cell text is empty, Ctrl+Up reports no change, and the cursor cell is
    // drawn plain white rather than in a cursor colour.
    QVERIFY(!grid.isLoaded());
    QCOMPARE(grid.text(1, 1), QString());
    QCOMPARE(grid.text(1, 2), QString());
    QVERIFY(!type(grid, QStringLiteral("^U")));
    QCOMPARE(grid.drawnColour(1, 1), ParameterGrid::White);
    // Painting again puts the cursor at row 1, cell 1.
    grid.paint(sample());
    QCOMPARE(grid.cursorRow(), 1);
    QCOMPARE(grid.cursorCell(), 1);
}

void TestParameterGrid::arrowsMoveTheCursorInsideTheGrid_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("colour");
    // The cursor starts at row 1, cell 1 after paint, so Up and Left both leave it there.
    QTest::newRow("up and left stop at the edge")
        << "UL" << 1 << 1 << ParameterGrid::CursorOnActive;
    QTest::newRow("onto an inactive cell") << "R" << 1 << 2 << ParameterGrid::CursorOnInactive;
    QTest::newRow("down the column") << "DDD" << 4 << 1 << ParameterGrid::CursorOnActive;
    // Twenty Downs stop at row 14 and forty Rights stop at cell 29; that corner cell is C 0 -> 13,
    // which is inactive.
    QTest::newRow("bottom edge") << QString(20, QLatin1Char('D')) << 14 << 1
                                 << ParameterGrid::CursorOnActive;
    QTest::newRow("right edge") << QString(40, QLatin1Char('R')) << 1 << 29
                                << ParameterGrid::CursorOnInactive;
    // Ten Downs and fifteen Rights reach row 11, cell 16 (C 10 -> 0). A marker under the cursor is
    // drawn as an active cursor, not in silver.
    QTest::newRow("onto a marker cell")
        << QString(10, QLatin1Char('D')) + QString(15, QLatin1Char('R')) << 11 << 16
        << ParameterGrid::CursorOnActive;
}

void TestParameterGrid::arrowsMoveTheCursorInsideTheGrid() {
    QFETCH(QString, keys);
    QFETCH(int, row);
    QFETCH(int, cell);
    QFETCH(int, colour);
    ParameterGrid grid;
    grid.paint(sample());
    const StudyParameters before = grid.stored(0, 300);
    // Plain arrow keys never report a change, and the stored tables must stay exactly as they were
    // painted.
    QVERIFY(!type(grid, keys));
    QCOMPARE(grid.cursorRow(), row);
    QCOMPARE(grid.cursorCell(), cell);
    QCOMPARE(grid.drawnColour(row, cell), colour);
    QCOMPARE(grid.stored(0, 300), before);
}

void TestParameterGrid::ctrlKeysEditTheCursorCell_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("lastChanged");
    // Row 2 is level 1 with A = 4; row 9 is level 8 with A = 2.
    QTest::newRow("A up") << 2 << 1 << 4 << "^U"
                          << "5" << true;
    // A stays in 1..99: 98 rises to 99, and the second Up is refused.
    QTest::newRow("A stops at 99") << 2 << 1 << 98 << "^U^U"
                                   << "99" << false;
    QTest::newRow("A down") << 2 << 1 << 4 << "^D"
                            << "3" << true;
    QTest::newRow("A stops at 1") << 2 << 1 << 2 << "^D^D"
                                  << "1" << false;
    // An unused A (100, shown as a dash) steps down to 99 on Ctrl+Down.
    QTest::newRow("A not used comes down") << 2 << 1 << 100 << "^D"
                                           << "99" << true;
    QTest::newRow("A takes no dash") << 2 << 1 << 4 << "^R"
                                     << "4" << false;
    QTest::newRow("A takes no zero") << 2 << 1 << 4 << "^L"
                                     << "4" << false;
    // A B count can rise only up to its row's A, here 4 for level 1. A larger value from the file
    // is kept, but it can still be lowered.
    QTest::newRow("B up to A") << 2 << 4 << 3 << "^U"
                               << "4" << true;
    QTest::newRow("B stops at A") << 2 << 4 << 3 << "^U^U"
                                  << "4" << false;
    QTest::newRow("B above A stays") << 2 << 4 << 9 << "^U"
                                     << "9" << false;
    QTest::newRow("B above A comes down") << 2 << 4 << 9 << "^D"
                                          << "8" << true;
    // From 1, the first Down reaches 0 and the second is refused, so the last press reports false.
    QTest::newRow("B down to 0") << 2 << 4 << 1 << "^D^D"
                                 << "0" << false;
    QTest::newRow("B not used") << 2 << 4 << 3 << "^R"
                                << "-" << true;
    QTest::newRow("B dash again") << 2 << 4 << 100 << "^R"
                                  << "-" << false;
    QTest::newRow("B zero") << 2 << 4 << 100 << "^L"
                            << "0" << true;
    // A dash does not take part in counting: Up and Down leave it alone, and only Ctrl+Left turns
    // it into a number (0).
    QTest::newRow("B dash keeps on Up") << 2 << 4 << 100 << "^U"
                                        << "-" << false;
    QTest::newRow("B dash keeps on Down") << 2 << 4 << 100 << "^D"
                                          << "-" << false;
    // C is capped by the A of its own row: level 8 has A = 2, so 1 rises to 2 and the next Up is
    // refused.
    QTest::newRow("C up to A of level 8") << 9 << 17 << 1 << "^U^U"
                                          << "2" << false;
    QTest::newRow("C down") << 9 << 17 << 2 << "^D"
                            << "1" << true;
    QTest::newRow("C not used") << 9 << 17 << 2 << "^R"
                                << "-" << true;
    // Inactive cells refuse every Ctrl key and keep their star.
    QTest::newRow("inactive B") << 5 << 3 << 100 << "^U"
                                << "*" << false;
    QTest::newRow("inactive B takes no zero") << 5 << 3 << 100 << "^L"
                                              << "*" << false;
    QTest::newRow("inactive C") << 2 << 20 << 100 << "^D"
                                << "*" << false;
}

void TestParameterGrid::ctrlKeysEditTheCursorCell() {
    QFETCH(int, row);
    QFETCH(int, cell);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(bool, lastChanged);
    StudyParameters p = sample();
    const auto level = std::size_t(row - 1);
    if (cell == 1)
        p.asks[level] = quint8(start);
    else if (cell < 16)
        p.promote[level][std::size_t(cell - 2)] = quint8(start);
    else
        p.demote[level][std::size_t(cell - 16)] = quint8(start);
    ParameterGrid grid;
    grid.paint(p);
    // The cursor is placed directly, and the check below shows that Ctrl keys never move it.
    grid.setCursor(row, cell);
    QCOMPARE(type(grid, keys), lastChanged);
    QCOMPARE(grid.text(row, cell), shown);
    QCOMPARE(grid.cursorRow(), row);
    QCOMPARE(grid.cursorCell(), cell);
    // Nothing but the cursor cell changes.
    ParameterGrid other;
    other.paint(p);
    for (int r = 1; r <= ParameterGrid::Rows; ++r)
        for (int c = 1; c <= ParameterGrid::Cells; ++c)
            if (r != row || c != cell) QCOMPARE(grid.text(r, c), other.text(r, c));
}

void TestParameterGrid::markerRowsMoveTheirSingleOne_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("startOnes");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("endOnes");
    QTest::addColumn<bool>("lastChanged");
    // Row 11 is level 10, whose targets are 0..9; the sample marks target 6.
    QTest::newRow("Up on a 0 takes the mark")
        << 11 << QList<int>{6} << 3 << "^U" << QList<int>{3} << true;
    QTest::newRow("Up on the 1 keeps it")
        << 11 << QList<int>{6} << 6 << "^U" << QList<int>{6} << false;
    QTest::newRow("Down on the 1 falls to level 9")
        << 11 << QList<int>{6} << 6 << "^D" << QList<int>{9} << true;
    QTest::newRow("Down on level 9's 1 keeps it")
        << 11 << QList<int>{9} << 9 << "^D" << QList<int>{9} << false;
    QTest::newRow("Down on a 0 changes nothing")
        << 11 << QList<int>{6} << 2 << "^D" << QList<int>{6} << false;
    // Up on target 0 moves the 1 there; Down on that 1 then sends it to target 9, and that last
    // press counts as a change.
    QTest::newRow("Up then Down") << 11 << QList<int>{6} << 0 << "^U^D" << QList<int>{9} << true;
    QTest::newRow("the 1 takes no zero")
        << 11 << QList<int>{6} << 6 << "^L" << QList<int>{6} << false;
    QTest::newRow("the 1 takes no dash")
        << 11 << QList<int>{6} << 6 << "^R" << QList<int>{6} << false;
    // Ctrl+Right turns a 0 into a dash and counts as a change, while the 1 stays at target 6.
    QTest::newRow("a 0 takes a dash") << 11 << QList<int>{6} << 1 << "^R" << QList<int>{6} << true;
    QTest::newRow("level 13 falls to 12")
        << 14 << QList<int>{0} << 0 << "^D" << QList<int>{12} << true;
    // A row read with two 1s, or with none, ends up with exactly one 1 after an Up on any of its
    // targets.
    QTest::newRow("two 1s of a foreign file become one")
        << 12 << QList<int>{2, 5} << 8 << "^U" << QList<int>{8} << true;
    QTest::newRow("a row without 1 gets one")
        << 13 << QList<int>{} << 4 << "^U" << QList<int>{4} << true;
}

void TestParameterGrid::markerRowsMoveTheirSingleOne() {
    QFETCH(int, row);
    QFETCH(QList<int>, startOnes);
    QFETCH(int, target);
    QFETCH(QString, keys);
    QFETCH(QList<int>, endOnes);
    QFETCH(bool, lastChanged);
    StudyParameters p = sample();
    const auto level = std::size_t(row - 1);
    // Every target below the level is rewritten, so only startOnes hold 1 and the row's sample
    // mark is cleared unless it is listed.
    for (std::size_t t = 0; t < level; ++t)
        p.demote[level][t] = startOnes.contains(int(t)) ? 1 : 0;
    ParameterGrid grid;
    grid.paint(p);
    // Painting shows the row exactly as written, even with two 1s or none.
    QCOMPARE(ones(grid, row), startOnes);
    grid.setCursor(row, ParameterGrid::FirstDemotion + target);
    QCOMPARE(type(grid, keys), lastChanged);
    QCOMPARE(ones(grid, row), endOnes);
    // The other cells of the row hold 0 (or the dash just typed).
    for (int t = 0; t < int(level); ++t) {
        const QString text = grid.text(row, ParameterGrid::FirstDemotion + t);
        // Besides the 1, a cell may show a dash only when the keys just typed put it there.
        if (!endOnes.contains(t)) QVERIFY2(text == "0" || text == "-", qPrintable(text));
    }
}

void TestParameterGrid::markerRowsKeepOneOneUnderAnyKeys() {
    // Long runs of every key, plain and with Ctrl, over the four marker rows.
    std::mt19937 chance(20041);
    ParameterGrid grid;
    grid.paint(sample());
    grid.setCursor(11, 20);
    const QString keys = QStringLiteral("UDLR");
    for (int step = 0; step < 5000; ++step) {
        // Ctrl is held about two times in three, so most presses are edits.
        const bool ctrl = chance() % 3 != 0;
        // Values 0..3 are used directly as Key values, and the failure message labels them through
        // "UDLR" by the same index.
        const Key key = Key(chance() % 4);
        grid.press(key, ctrl);
        // The cursor is pulled back into rows 11..14 and into the C cells so that every edit lands
        // on a marker row. The bottom edge already stops it below row 14.
        if (grid.cursorRow() < 11) grid.setCursor(11, grid.cursorCell());
        if (grid.cursorCell() < ParameterGrid::FirstDemotion)
            grid.setCursor(grid.cursorRow(), ParameterGrid::FirstDemotion);
        for (int row = 11; row <= 14; ++row)
            QVERIFY2(ones(grid, row).size() == 1,
                     qPrintable(QStringLiteral("row %1 after step %2 (%3%4)")
                                    .arg(row)
                                    .arg(step)
                                    .arg(ctrl ? "^" : "")
                                    .arg(keys[int(key)])));
    }
}

void TestParameterGrid::poolBoundsOnLeavingAnEdit_data() {
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("other");
    // The optional result is empty when the text is refused; the column stores -1 for that case.
    QTest::addColumn<int>("accepted"); // -1 refused
    // The minimum must lie strictly below the maximum and the maximum strictly above the minimum.
    // Equal bounds are refused.
    QTest::newRow("min below max") << true << "10" << 300 << 10;
    QTest::newRow("min 0") << true << "0" << 1 << 0;
    QTest::newRow("min equal to max") << true << "300" << 300 << -1;
    QTest::newRow("min above max") << true << "301" << 300 << -1;
    QTest::newRow("min empty") << true << "" << 300 << -1;
    // Leading zeros are allowed ("007" gives 7), but empty text and values past 65535 are refused.
    QTest::newRow("min leading zeros") << true << "007" << 300 << 7;
    QTest::newRow("min past 16 bits") << true << "65536" << 65535 << -1;
    QTest::newRow("max above min") << false << "301" << 300 << 301;
    QTest::newRow("max 65535") << false << "65535" << 0 << 65535;
    QTest::newRow("max equal to min") << false << "300" << 300 << -1;
    QTest::newRow("max below min") << false << "5" << 300 << -1;
    QTest::newRow("max empty") << false << "" << 0 << -1;
    QTest::newRow("max past 16 bits") << false << "70000" << 0 << -1;
}

void TestParameterGrid::poolBoundsOnLeavingAnEdit() {
    QFETCH(bool, minimum);
    QFETCH(QString, typed);
    QFETCH(int, other);
    QFETCH(int, accepted);
    const auto result =
        minimum ? acceptedPoolMin(typed, quint16(other)) : acceptedPoolMax(typed, quint16(other));
    // The result is dereferenced only when it holds a value; otherwise it is compared as -1.
    QCOMPARE(result ? int(*result) : -1, accepted);
}

void TestParameterGrid::poolEditsTakeOnlyDigits_data() {
    QTest::addColumn<QChar>("character");
    QTest::addColumn<bool>("passes");
    // Only the ASCII digits '0'..'9' pass. The Arabic-Indic three is refused even though it is a
    // decimal digit in Unicode, and so is the superscript two.
    QTest::newRow("0") << QChar(u'0') << true;
    QTest::newRow("9") << QChar(u'9') << true;
    QTest::newRow("letter") << QChar(u'a') << false;
    QTest::newRow("minus") << QChar(u'-') << false;
    QTest::newRow("blank") << QChar(u' ') << false;
    // Backspace is refused here, just like blanks, letters and the minus sign.
    QTest::newRow("backspace") << QChar(u'\b') << false;
    QTest::newRow("arabic-indic digit") << QChar(u'\u0663') << false;
    QTest::newRow("superscript two") << QChar(u'\u00b2') << false;
}

void TestParameterGrid::poolEditsTakeOnlyDigits() {
    QFETCH(QChar, character);
    QFETCH(bool, passes);
    QCOMPARE(poolCharacterPasses(character), passes);
}

// The test main is built without a GUI application object, so every check runs without showing a
// window.
QTEST_GUILESS_MAIN(TestParameterGrid)
#include "test_parametergrid.moc"
