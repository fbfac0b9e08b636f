/*
 * Tests the geometry functions of windowgeometry through data rows that hold only plain sizes,
 * rectangles and states. No window is built, hence QTEST_APPLESS_MAIN. Each test compares the
 * result with the row's expected column through QTEST.
 */
#include "interface/windowgeometry.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::windowgeometry;

// The main window's layout rules for its size: where the library fits and how wide it
// grows, the desk's size and place, the status panes, and the opening rectangle.
class TestWindowGeometry : public QObject {
    Q_OBJECT
private slots:
    void layoutForWidth_data();
    void layoutForWidth();
    void deskPlace_data();
    void deskPlace();
    void statusPanes_data();
    void statusPanes();
    void openingRectangle_data();
    void openingRectangle();
    void editionBarStates_data();
    void editionBarStates();
};

void TestWindowGeometry::layoutForWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("libraryHeight");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("libraryWidth");
    QTest::addColumn<QSize>("desk");
    // The first rows pin the threshold: 869 hides the library and 870 shows it at 80. Past that it
    // grows 2 for each full 4 pixels: 900 gives 80 + 2 × 7 = 94, 1108 gives 80 + 2 × 59 = 198, and
    // 1200 is held at 200.
    QTest::newRow("869 too narrow for the library")
        << 869 << 700 << true << false << 0 << QSize(774, 552);
    QTest::newRow("870 shows it at its base width")
        << 870 << 700 << true << true << 80 << QSize(775, 553);
    QTest::newRow("900 grows it two for every four")
        << 900 << 700 << true << true << 94 << QSize(782, 558);
    QTest::newRow("1108 just below the cap")
        << 1108 << 720 << true << true << 198 << QSize(820, 585);
    QTest::newRow("1200 caps it at 200, desk 820")
        << 1200 << 720 << true << true << 200 << QSize(820, 585);
    // Switching the library off leaves libraryFits true but the width 0, and the desk is the same
    // as when the library is shown at 1200.
    QTest::newRow("wide enough but switched off")
        << 1200 << 720 << false << true << 0 << QSize(820, 585);
    QTest::newRow("849 counts from 767") << 849 << 700 << true << false << 0 << QSize(770, 550);
    QTest::newRow("the minimum width, short column")
        << 770 << 500 << true << false << 0 << QSize(751, 550);
    // Only the library height differs from the 1200 row: 680 instead of 720 lowers the desk height
    // from 585 to 566, and the width stays 820.
    QTest::newRow("five sixths of a short column")
        << 1200 << 680 << true << true << 200 << QSize(820, 566);
}

void TestWindowGeometry::layoutForWidth() {
    QFETCH(int, width);
    QFETCH(int, libraryHeight);
    QFETCH(bool, wanted);
    // The same value goes in as both width arguments.
    const Layout layout = layoutFor(width, width, libraryHeight, wanted);
    QTEST(layout.libraryFits, "fits");
    QTEST(layout.libraryWidth, "libraryWidth");
    QTEST(layout.desk, "desk");
}

void TestWindowGeometry::deskPlace_data() {
    QTest::addColumn<QRect>("column");
    QTest::addColumn<int>("libraryWidth");
    QTest::addColumn<bool>("libraryLeft");
    QTest::addColumn<QPoint>("place");
    const QRect column(0, 90, 1200, 700);
    // The x values match centring the 820-wide desk in the space the library leaves. No library
    // gives (1200 - 820) / 2 = 190. A library on the left gives 200 + (1000 - 820) / 2 = 290, and
    // one on the right gives 90.
    QTest::newRow("library on the left") << column << 200 << true << QPoint(290, 136);
    QTest::newRow("library on the right") << column << 200 << false << QPoint(90, 136);
    QTest::newRow("no library") << column << 0 << true << QPoint(190, 136);
    // A column of 500, shorter than the 585-high desk, puts the desk at the column's top, y 90.
    QTest::newRow("column shorter than the desk")
        << QRect(0, 90, 1200, 500) << 200 << true << QPoint(290, 90);
}

void TestWindowGeometry::deskPlace() {
    QFETCH(QRect, column);
    QFETCH(int, libraryWidth);
    QFETCH(bool, libraryLeft);
    QTEST(deskPosition(column, libraryWidth, libraryLeft, QSize(820, 585)), "place");
}

void TestWindowGeometry::statusPanes_data() {
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<QList<int>>("widths"); // shelf, book, action, progress, news
    // The five minimums add up to 510, and widths up to 636 leave them as they are.
    QTest::newRow("narrow") << 600 << QList<int>{100, 100, 130, 150, 30};
    QTest::newRow("636, no share yet") << 636 << QList<int>{100, 100, 130, 150, 30};
    // At 800 every pane gains 32 over its minimum; at 1200 shelf and book stop at 172, and action
    // and progress take most of the rest.
    QTest::newRow("800, surplus split") << 800 << QList<int>{132, 132, 164, 184, 62};
    QTest::newRow("1200, capped shelf and book") << 1200 << QList<int>{172, 172, 323, 343, 64};
}

void TestWindowGeometry::statusPanes() {
    QFETCH(int, clientWidth);
    const PaneWidths w = paneWidths(clientWidth);
    QTEST((QList<int>{w.shelf, w.book, w.action, w.progress, w.news}), "widths");
}

void TestWindowGeometry::openingRectangle_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    const QRect small(0, 0, 1024, 768);
    // A rectangle larger than the screen is cut down to the available area.
    QTest::newRow("too big for 1024 x 768")
        << QRect(0, 0, 1060, 820) << small << QRect(0, 0, 1024, 768);
    QTest::newRow("fits as it is")
        << QRect(100, 100, 800, 600) << small << QRect(100, 100, 800, 600);
    // A rectangle that sticks out is moved, not shrunk: 500 + 800 passes 1024, so x becomes 1024 -
    // 800 = 224, and y becomes 768 - 600 = 168.
    QTest::newRow("sticks out right and below")
        << QRect(500, 400, 800, 600) << small << QRect(224, 168, 800, 600);
    QTest::newRow("sticks out left and above")
        << QRect(-50, -20, 800, 600) << small << QRect(0, 0, 800, 600);
    QTest::newRow("below a panel")
        << QRect(0, 0, 1060, 820) << QRect(0, 24, 1024, 744) << QRect(0, 24, 1024, 744);
    // The result stays at 770 by 578 even though that is larger than the 640 by 480 available.
    QTest::newRow("screen below the minimum")
        << QRect(0, 0, 1060, 820) << QRect(0, 0, 640, 480) << QRect(0, 0, 770, 578);
}

void TestWindowGeometry::openingRectangle() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QTEST(fitToScreen(wanted, available), "fitted");
}

void TestWindowGeometry::editionBarStates_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("onEditorPage");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("next");
    // The state cycles 0, 1, 2 and back to 0: 0 shows the bar everywhere, 1 nowhere, and 2 only on
    // the editor page.
    QTest::newRow("always, elsewhere") << 0 << false << true << 1;
    QTest::newRow("always, editor page") << 0 << true << true << 1;
    QTest::newRow("hidden, editor page") << 1 << true << false << 2;
    QTest::newRow("hidden, elsewhere") << 1 << false << false << 2;
    QTest::newRow("automatic, elsewhere") << 2 << false << false << 0;
    QTest::newRow("automatic, editor page") << 2 << true << true << 0;
}

void TestWindowGeometry::editionBarStates() {
    QFETCH(int, state);
    QFETCH(bool, onEditorPage);
    QTEST(editionBarShown(state, onEditorPage), "shown");
    QTEST(nextEditionBarState(state), "next");
}

QTEST_APPLESS_MAIN(TestWindowGeometry)
#include "test_windowgeometry.moc"
