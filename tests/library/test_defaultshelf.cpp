/*
 * Checks nameUnnamedShelf row by row: each row makes some groups visible, sets the first group's
 * caption and picks a language, then states the caption that group must end with. The call must
 * report a change exactly when the caption changed, and must change nothing else.
 */
#include "library/defaultshelf.h"

#include <QtTest>

using namespace tessera;

class TestDefaultShelf : public QObject {
    Q_OBJECT
private slots:
    void onlyALoneDashShelfIsNamed_data();
    void onlyALoneDashShelfIsNamed();
};

void TestDefaultShelf::onlyALoneDashShelfIsNamed_data() {
    QTest::addColumn<QList<int>>("visible"); // group indexes of the visible shelves
    QTest::addColumn<QString>("caption");    // of the first shelf
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Spanish") << QList<int>{0} << "-" << 0 << "Estantería";
    QTest::newRow("English") << QList<int>{0} << "-" << 1 << "Shelf";
    QTest::newRow("Portuguese") << QList<int>{0} << "-" << 2 << "Estante";
    // The rule counts shelves, not where the visible one stands.
    QTest::newRow("the one visible shelf is another") << QList<int>{4} << "-" << 1 << "Shelf";
    // Group 10 is visible here yet the first shelf is still named, so that group is not counted as
    // a shelf.
    QTest::newRow("the spare group is no shelf") << QList<int>{0, 10} << "-" << 1 << "Shelf";
    QTest::newRow("two shelves") << QList<int>{0, 1} << "-" << 1 << "-";
    QTest::newRow("no shelf") << QList<int>{} << "-" << 1 << "-";
    QTest::newRow("a name of the person's") << QList<int>{0} << "Mis libros" << 1 << "Mis libros";
    QTest::newRow("a dash with a blank") << QList<int>{0} << "- " << 1 << "- ";
}

void TestDefaultShelf::onlyALoneDashShelfIsNamed() {
    QFETCH(QList<int>, visible);
    QFETCH(QString, caption);
    QFETCH(int, language);
    QFETCH(QString, expected);
    Library library;
    for (int group : visible)
        library.layout.groups[group].visible = true;
    library.layout.groups[0].caption = caption;
    const ShelfLayout before = library.layout;

    QCOMPARE(nameUnnamedShelf(library, language), expected != caption);
    QCOMPARE(library.layout.groups[0].caption, expected);
    // Nothing else of the layout changes.
    library.layout.groups[0].caption = caption;
    QVERIFY(library.layout == before);
}

QTEST_MAIN(TestDefaultShelf)
#include "test_defaultshelf.moc"
