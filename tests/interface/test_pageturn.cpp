/*
 * Checks the book's page logic: which pages and tabs each side of a spread shows for the current
 * page, and how the next, previous and showable page and the range of switched-on pages are found.
 * Pages come as eight switches, written in the rows as a string of 0s and 1s for pages 1 to 8.
 * Each spread side is reduced to a "tabs/page" string, so one row states a whole layout.
 */
#include "interface/pageturn.h"

#include <QtTest>

using namespace tessera;

namespace {
// "10100001": pages 1, 3 and 8 switched on.
PageSwitches switches(const QString& pattern) {
    // Character i sets page i + 1; the pattern needs at least BookPageCount characters.
    PageSwitches on{};
    for (int i = 0; i < BookPageCount; ++i)
        on[std::size_t(i)] = pattern.at(i) == QLatin1Char('1');
    return on;
}

// The inverse of switches(), one character per page in array order.
QString pattern(const PageSwitches& on) {
    QString text;
    for (bool b : on)
        text += b ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// One side of a spread as "tabs/selected page", or "-" when that control is hidden.
QString side(bool shown, const PageSwitches& tabs, int page) {
    return shown ? pattern(tabs) + QLatin1Char('/') + QString::number(page) : QStringLiteral("-");
}
} // namespace

class TestPageTurn : public QObject {
    Q_OBJECT
private slots:
    void spread_data();
    void spread();
    void neighbours_data();
    void neighbours();
};

// The left side takes the tabs of switched-on pages up to the current one and selects it; the
// right takes the rest with page 0 selected. On the first switched-on page the right side stands
// alone, on the last the left side does, and a current page that is off shows neither. In every
// row with a side hidden, rightTop and rightHeight are 0 and 520.
void TestPageTurn::spread_data() {
    QTest::addColumn<QString>("on");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("rightTop");
    QTest::addColumn<int>("rightHeight");

    QTest::newRow("first page: the right page alone with every tab") << "11111111" << 1 << "-"
                                                                     << "11111111/1" << 0 << 520;
    QTest::newRow("last page: the left page alone with every tab")
        << "11111111" << 8 << "11111111/8"
        << "-" << 0 << 520;
    QTest::newRow("second page: two tabs turned, the right page below them")
        << "11111111" << 2 << "11000000/2"
        << "00111111/0" << 124 << 396;
    // This row and the next both leave one page on the right and share the height 112, while
    // rightTop differs with the tabs on the left.
    QTest::newRow("one page left on the right: the short right page")
        << "11111111" << 7 << "11111110/7"
        << "00000001/0" << 395 << 112;
    QTest::newRow("pages switched off take no tab and count for nothing")
        << "10101001" << 5 << "10101000/5"
        << "00000001/0" << 147 << 112;
    QTest::newRow("two pages left on the right") << "10101011" << 5 << "10101000/5"
                                                 << "00000011/0" << 186 << 334;
    QTest::newRow("only one page switched on shows on the right alone") << "00010000" << 4 << "-"
                                                                        << "00010000/4" << 0 << 520;
    QTest::newRow("without the summary the notes open the book") << "01111111" << 2 << "-"
                                                                 << "01111111/2" << 0 << 520;
    QTest::newRow("two pages: the second is the last") << "10000001" << 8 << "10000001/8"
                                                       << "-" << 0 << 520;
    QTest::newRow("a page switched off is never shown") << "10111111" << 2 << "-"
                                                        << "-" << 0 << 520;
    QTest::newRow("every page off shows nothing") << "00000000" << 1 << "-"
                                                  << "-" << 0 << 520;
}

// The hidden side's tabs and page are not compared, since side() reduces it to "-".
void TestPageTurn::spread() {
    QFETCH(QString, on);
    QFETCH(int, current);
    const PageSpread s = pageSpread(switches(on), current);
    QFETCH(QString, left);
    QCOMPARE(side(s.leftShown, s.leftTabs, s.leftPage), left);
    QFETCH(QString, right);
    QCOMPARE(side(s.rightShown, s.rightTabs, s.rightPage), right);
    QFETCH(int, rightTop);
    QFETCH(int, rightHeight);
    QCOMPARE(s.rightTop, rightTop);
    QCOMPARE(s.rightHeight, rightHeight);
}

// next and previous are the nearest switched-on pages after and before current, 0 if there is
// none. showable is current when it is on, else the next page that is on, else the one before. The
// range gives first, last and count, all 0 with no page on. For example, "10010010" at 5 gives 7,
// 4 and 7.
void TestPageTurn::neighbours_data() {
    QTest::addColumn<QString>("on");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("showable");
    QTest::addColumn<QString>("range"); // first, last, count

    QTest::newRow("middle of a full book") << "11111111" << 4 << 5 << 3 << 4 << "1 8 8";
    QTest::newRow("last page has no next") << "11111111" << 8 << 0 << 7 << 8 << "1 8 8";
    QTest::newRow("first page has no previous") << "11111111" << 1 << 2 << 0 << 1 << "1 8 8";
    QTest::newRow("pages off are skipped") << "10010010" << 4 << 7 << 1 << 4 << "1 7 3";
    QTest::newRow("a page off shows the next one") << "10010010" << 5 << 7 << 4 << 7 << "1 7 3";
    QTest::newRow("past the last shows the one before")
        << "11100000" << 6 << 0 << 3 << 3 << "1 3 3";
    QTest::newRow("a lone page") << "00000100" << 6 << 0 << 0 << 6 << "6 6 1";
    QTest::newRow("nothing on") << "00000000" << 1 << 0 << 0 << 0 << "0 0 0";
}

void TestPageTurn::neighbours() {
    QFETCH(QString, on);
    QFETCH(int, current);
    const PageSwitches pages = switches(on);
    QTEST(nextPage(pages, current), "next");
    QTEST(previousPage(pages, current), "previous");
    QTEST(showablePage(pages, current), "showable");
    const PageRange r = switchedOnPages(pages);
    QTEST(QStringLiteral("%1 %2 %3").arg(r.first).arg(r.last).arg(r.count), "range");
}

QTEST_GUILESS_MAIN(TestPageTurn)
#include "test_pageturn.moc"
