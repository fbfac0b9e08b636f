/*
 * Qt Test suite for the shelf bar, built on a fixture library of four shelves with shelf 1 made
 * active. Each test sets a view style, builds a ShelfBar on the library, and usually connects the
 * bar's request signals to the library's handlers. It then drives the bar with simulated header
 * clicks and synthetic drag-and-drop events, and checks both the model and what the bar shows.
 * Styles below shelves::TreeStylesFrom are expected to keep one shelf open, while later styles
 * open and close shelves independently. theBarOnlyAsks leaves the signals unconnected to show that
 * the bar never edits the model itself.
 */
#include "forms/shelfbar.h"
#include "library/shelffixture.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// Folder argument for the books that rebuildFollowsTheModel enters.
const QString Folder = QStringLiteral("/books/");

// The four shelves with shelf 1 active.
Library sampleLibrary() {
    Library lib = fourShelves();
    lib.setActiveShelf(1);
    return lib;
}

// The bar only asks; the library's rules answer, as the main window wires them.
void obeyRequests(ShelfBar& bar, Library& lib) {
    // Without these two connections a header click or a drop only emits a signal and nothing in
    // the library changes.
    QObject::connect(&bar, &ShelfBar::shelfClicked, &lib, &Library::clickShelf);
    QObject::connect(&bar, &ShelfBar::bookDropped, &lib, &Library::moveBookLink);
}

// Shelves are numbered from 1 here, so the result lists open shelves in ascending 1-based order.
QList<int> openShelves(const ShelfBar& bar) {
    QList<int> open;
    for (int shelf = 1; shelf <= shelves::ShelfCount; ++shelf)
        if (bar.isShelfExpanded(shelf)) open << shelf;
    return open;
}

void clickHeader(ShelfBar& bar, int shelf) {
    QTest::mouseClick(bar.band(shelf)->header(), Qt::LeftButton);
}

// Drops the book of the slot on the band at a point of the band, as a drag's end does.
bool drop(ShelfBar& bar, int slot, int shelf, QPoint at) {
    // The enter event goes first because a band that refuses it gets no drop event, and the helper
    // then returns false.
    ShelfBand* band = bar.band(shelf);
    // The events do not take ownership of the mime data, so it is deleted here on both return
    // paths.
    QMimeData* data = ShelfBar::bookMimeData(slot);
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(band, &enter);
    if (!enter.isAccepted()) {
        delete data;
        return false;
    }
    QDropEvent dropped(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(band, &dropped);
    delete data;
    // The tests expect the drop to be accepted only when the library actually moved the link.
    return dropped.isAccepted();
}

QPoint onHeader(ShelfBar& bar, int shelf) {
    return bar.band(shelf)->header()->geometry().center();
}

// A point on the band just inside the top of the shelf's book at that position.
QPoint onTopOfBook(ShelfBar& bar, int shelf, int position) {
    ShelfBand* band = bar.band(shelf);
    QWidget* book = band->bodyLayout()->itemAt(position)->widget();
    // The tile's geometry is in body coordinates, but the events are sent to the band, so the
    // point is mapped into the band.
    return band->body()->mapTo(band, book->geometry().topLeft() + QPoint(4, 1));
}

// Renders the icon at the tile's current icon size and samples its centre pixel, which shows
// whether the cover picture is drawn at that size.
QColor iconCentre(const BookTile* tile) {
    const QImage image = tile->icon().pixmap(tile->iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

class TestShelfBar : public QObject {
    Q_OBJECT
private slots:
    void oneShelfStyleOpensTheClickedShelf_data();
    void oneShelfStyleOpensTheClickedShelf();
    void treeStyleKeepsSeveralShelvesOpen_data();
    void treeStyleKeepsSeveralShelvesOpen();
    void droppingABookMovesItsLink_data();
    void droppingABookMovesItsLink();
    void theBarOnlyAsks_data();
    void theBarOnlyAsks();
    void clickingABookNamesIt();
    void smallIconsShowTheSmallCovers();
    void rebuildFollowsTheModel();
    void everyStyleLooksDifferent();
};

// One data row per one-shelf style, named after its entry in styleNames.
void TestShelfBar::oneShelfStyleOpensTheClickedShelf_data() {
    QTest::addColumn<int>("style");
    for (int style = 0; style < shelves::TreeStylesFrom; ++style)
        QTest::addRow("%s", qPrintable(ShelfBar::styleNames()[style])) << style;
}

void TestShelfBar::oneShelfStyleOpensTheClickedShelf() {
    QFETCH(int, style);
    Library lib = sampleLibrary();
    lib.layout.view = style;
    ShelfBar bar(lib);
    obeyRequests(bar, lib);
    bar.show();
    QCOMPARE(openShelves(bar), QList<int>{1});
    QSignalSpy active(&lib, &Library::activeShelfChanged);

    clickHeader(bar, 3);
    QCOMPARE(lib.activeShelf, 3);
    // activeGroup counts from 0, so shelf 3 gives group 2.
    QCOMPARE(lib.layout.activeGroup, 2);
    QCOMPARE(active.count(), 1);
    // activeShelfChanged carries the 1-based shelf.
    QCOMPARE(active.at(0).at(0).toInt(), 3);
    QCOMPARE(openShelves(bar), QList<int>{3});
    QCOMPARE(bar.shownBooks(), QStringList({"B", "C", "D"}));
    // The bar's shown order and the library's listed order are checked separately, because for
    // shelf 3 they differ.
    QCOMPARE(captions(lib, lib.listedSlots()), QStringList({"D", "B", "C"}));
    // The "marked" dynamic property flags the active shelf's header.
    QVERIFY(bar.band(3)->header()->property("marked").toBool());
    QVERIFY(!bar.band(1)->header()->property("marked").toBool());
    for (int shelf = 1; shelf <= shelves::ShelfCount; ++shelf)
        QCOMPARE(lib.layout.groups[shelf - 1].expanded, shelf == 3);

    // A second click on the open shelf keeps it open: one shelf always stands open.
    clickHeader(bar, 3);
    QCOMPARE(openShelves(bar), QList<int>{3});
    // Clicking the already active shelf emits no second activeShelfChanged.
    QCOMPARE(active.count(), 1);
    clickHeader(bar, 2);
    QCOMPARE(openShelves(bar), QList<int>{2});
    QCOMPARE(bar.shownBooks(), QStringList({"F", "G"}));

    // Expanding all is a tree's menu item; here it leaves the one open shelf alone.
    lib.expandAll();
    QCOMPARE(openShelves(bar), QList<int>{2});
}

void TestShelfBar::treeStyleKeepsSeveralShelvesOpen_data() {
    QTest::addColumn<int>("style");
    for (int style = shelves::TreeStylesFrom; style < ShelfBar::StyleCount; ++style)
        QTest::addRow("%s", qPrintable(ShelfBar::styleNames()[style])) << style;
}

void TestShelfBar::treeStyleKeepsSeveralShelvesOpen() {
    QFETCH(int, style);
    Library lib = sampleLibrary();
    lib.layout.view = style;
    ShelfBar bar(lib);
    obeyRequests(bar, lib);
    bar.show();
    // Tree styles start with every shelf closed, even though shelf 1 is active.
    QCOMPARE(openShelves(bar), QList<int>{});
    QSignalSpy expanded(&lib, &Library::shelfExpanded);

    clickHeader(bar, 1);
    clickHeader(bar, 2);
    QCOMPARE(openShelves(bar), QList<int>({1, 2}));
    // Open shelves contribute their books in shelf order: E from shelf 1, then F and G from shelf
    // 2.
    QCOMPARE(bar.shownBooks(), QStringList({"E", "F", "G"}));
    QCOMPARE(captions(lib, lib.listedSlots()), QStringList({"E", "F", "G"}));
    QVERIFY(lib.layout.groups[0].expanded && lib.layout.groups[1].expanded);
    QVERIFY(!lib.layout.groups[2].expanded);
    // The most recently clicked shelf becomes active.
    QCOMPARE(lib.activeShelf, 2);
    QCOMPARE(expanded.count(), 2);
    // shelfExpanded carries the 1-based shelf and its new open state.
    QCOMPARE(expanded.at(1), QVariantList({2, true}));
    for (int shelf = 1; shelf <= 3; ++shelf) {
        QCOMPARE(bar.band(shelf)->header()->property("marked").toBool(), shelf < 3);
        // Open shelves show a down arrow on their header and closed ones a right arrow.
        QCOMPARE(bar.band(shelf)->header()->arrowType(),
                 shelf < 3 ? Qt::DownArrow : Qt::RightArrow);
    }

    clickHeader(bar, 1);
    QCOMPARE(openShelves(bar), QList<int>{2});
    // Clicking an open shelf in a tree style closes it.
    QCOMPARE(expanded.at(2), QVariantList({1, false}));

    lib.expandAll();
    QCOMPARE(openShelves(bar), QList<int>({1, 2, 3, 4}));
    // Shelf 4 adds nothing, since it holds no books in the fixture.
    QCOMPARE(bar.shownBooks(), QStringList({"E", "F", "G", "B", "C", "D"}));
    lib.collapseAll();
    QCOMPARE(openShelves(bar), QList<int>{});
    QCOMPARE(bar.shownBooks(), QStringList{});
    QCOMPARE(lib.listedSlots(), QList<int>{});
}

void TestShelfBar::droppingABookMovesItsLink_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("book");
    QTest::addColumn<int>("toShelf");
    // Style 0 is a one-shelf style and styles 8 to 11 are tree styles. A header drop appends the
    // book at the end of the shelf, so E on shelf 2 gives F, G, E.
    QTest::addColumn<int>("onBook"); // -1: on the header
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("fromShelfAfter");
    QTest::addColumn<QStringList>("toShelfAfter");
    QTest::addRow("header of a closed shelf, one-shelf style")
        << 0 << "E" << 2 << -1 << true << QStringList{} << QStringList({"F", "G", "E"});
    QTest::addRow("header of a closed shelf, tree style")
        << 8 << "E" << 2 << -1 << true << QStringList{} << QStringList({"F", "G", "E"});
    QTest::addRow("before the first book of an open shelf")
        << 9 << "B" << 2 << 0 << true << QStringList({"C", "D"}) << QStringList({"B", "F", "G"});
    QTest::addRow("to the front of its own shelf")
        << 10 << "D" << 3 << 0 << true << QStringList({"D", "B", "C"})
        << QStringList({"D", "B", "C"});
    // B dropped on position 2, the tile of D, lands just before D once it leaves its own place,
    // which gives C, B, D.
    QTest::addRow("further down its own shelf")
        << 9 << "B" << 3 << 2 << true << QStringList({"C", "B", "D"})
        << QStringList({"C", "B", "D"});
    QTest::addRow("to the end of its own shelf")
        << 8 << "B" << 3 << -1 << true << QStringList({"C", "D", "B"})
        << QStringList({"C", "D", "B"});
    // Dropping B before itself changes nothing, so the drop is refused and no bookMoved is
    // emitted.
    QTest::addRow("to the place it already has")
        << 11 << "B" << 3 << 0 << false << QStringList({"B", "C", "D"})
        << QStringList({"B", "C", "D"});
}

void TestShelfBar::droppingABookMovesItsLink() {
    QFETCH(int, style);
    QFETCH(QString, book);
    QFETCH(int, toShelf);
    QFETCH(int, onBook);
    // This local shadows the helper of the same name, which is why it is called as ::onHeader
    // below.
    const bool onHeader = onBook < 0;
    QFETCH(bool, moved);
    QFETCH(QStringList, fromShelfAfter);
    QFETCH(QStringList, toShelfAfter);
    Library lib = sampleLibrary();
    lib.layout.view = style;
    // In tree styles, header drops need the shelves closed, while drops on a book need them open
    // so the book tiles are laid out and have positions.
    if (lib.isTreeStyle())
        for (ShelfGroup& group : lib.layout.groups)
            group.expanded = !onHeader;
    ShelfBar bar(lib);
    obeyRequests(bar, lib);
    bar.show();
    const int slot = lib.findBookSlot(book);
    // shelfOfSlot counts from 0 and the test's shelves from 1, hence the +1 here and the -1 below.
    const int fromShelf = lib.shelfOfSlot(slot) + 1;
    QSignalSpy moves(&lib, &Library::bookMoved);

    const QPoint at = onHeader ? ::onHeader(bar, toShelf) : onTopOfBook(bar, toShelf, onBook);
    QCOMPARE(drop(bar, slot, toShelf, at), moved);

    QCOMPARE(lib.shelfOfSlot(slot), (moved ? toShelf : fromShelf) - 1);
    QCOMPARE(lib.booksOnShelf(fromShelf - 1), fromShelfAfter);
    QCOMPARE(lib.booksOnShelf(toShelf - 1), toShelfAfter);
    QCOMPARE(moves.count(), moved ? 1 : 0);
    if (!moved) return;
    // bookMoved reports the caption and the 1-based source and target shelves.
    QCOMPARE(moves.at(0), QVariantList({book, fromShelf, toShelf}));
    QCOMPARE(lib.activeShelf, toShelf);
    QVERIFY(bar.isShelfExpanded(toShelf));
    // A successful move makes the target shelf active and open, and reparents the tile into the
    // target band's body.
    QCOMPARE(bar.tile(slot)->parentWidget(), bar.band(toShelf)->body());
}

void TestShelfBar::theBarOnlyAsks_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("gesture");
    QTest::addRow("shelf header clicked, one-shelf style") << 0 << "click";
    QTest::addRow("shelf header clicked, tree style") << 8 << "click";
    QTest::addRow("book dropped on another shelf") << 0 << "drop";
    QTest::addRow("book dropped on an open tree shelf") << 9 << "drop";
}

// Nobody answers the bar's requests here: whatever the person does, the model stays as it
// was and the bar keeps showing it.
void TestShelfBar::theBarOnlyAsks() {
    QFETCH(int, style);
    QFETCH(QString, gesture);
    Library lib = sampleLibrary();
    lib.layout.view = style;
    // In tree styles shelf 2 is opened so it is a usable drop target.
    if (lib.isTreeStyle()) lib.layout.groups[1].expanded = true;
    // Snapshot of the library, compared with it after the gesture.
    const Library before = lib;
    ShelfBar bar(lib);
    bar.show();
    const QList<int> openBefore = openShelves(bar);
    const QStringList shownBefore = bar.shownBooks();
    QSignalSpy clicks(&bar, &ShelfBar::shelfClicked);
    QSignalSpy drops(&bar, &ShelfBar::bookDropped);
    QSignalSpy changes(&lib, &Library::changed);
    const int slot = lib.findBookSlot(QStringLiteral("E"));

    if (gesture == QLatin1String("click")) {
        clickHeader(bar, 3);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0), QVariantList{3});
    } else {
        // Nobody answers the request, so the drop is refused, yet the request is still emitted.
        // For this drop on shelf 2's header it carries the slot, 1, and shelves::SlotCount.
        QVERIFY(!drop(bar, slot, 2, onHeader(bar, 2)));
        QCOMPARE(drops.count(), 1);
        QCOMPARE(drops.at(0), QVariantList({slot, 1, shelves::SlotCount}));
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(lib.layout, before.layout);
    QCOMPARE(lib.activeShelf, before.activeShelf);
    QCOMPARE(openShelves(bar), openBefore);
    QCOMPARE(bar.shownBooks(), shownBefore);
}

void TestShelfBar::clickingABookNamesIt() {
    Library lib = sampleLibrary();
    // Tree style 8 with shelf 3 opened, so the tile of C is laid out and clickable.
    lib.layout.view = 8;
    lib.layout.groups[2].expanded = true;
    ShelfBar bar(lib);
    obeyRequests(bar, lib);
    bar.show();
    QSignalSpy clicked(&bar, &ShelfBar::bookClicked);
    // Tiles are named "Libro_" plus their 1-based slot padded to three digits; for example, slot 4
    // gives Libro_005.
    BookTile* tile = bar.findChild<BookTile*>(
        QStringLiteral("Libro_%1")
            .arg(lib.findBookSlot(QStringLiteral("C")) + 1, 3, 10, QLatin1Char('0')));
    QVERIFY(tile);
    QCOMPARE(tile->text(), QStringLiteral("C"));
    QTest::mouseClick(tile, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("C"));
}

void TestShelfBar::smallIconsShowTheSmallCovers() {
    Library lib = sampleLibrary();
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(Qt::red);
    lib.setCovers(QStringLiteral("E"), cover);
    ShelfBar bar(lib);
    bar.resize(180, 400);
    bar.show();
    BookTile* covered = bar.tile(lib.findBookSlot(QStringLiteral("E")));

    // By default icons are 32 by 32 with the text under them.
    QCOMPARE(covered->iconSize(), QSize(32, 32));
    QCOMPARE(covered->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(iconCentre(covered), QColor(Qt::red));
    const int largeHeight = covered->sizeHint().height();

    lib.setSmallImages(true);
    QVERIFY(bar.smallIcons());
    // Small images switch to 16 by 16 with the text beside the icon, and the cover is still drawn,
    // as the red centre shows.
    QCOMPARE(covered->iconSize(), QSize(16, 16));
    QCOMPARE(covered->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(iconCentre(covered), QColor(Qt::red));
    QVERIFY(covered->sizeHint().height() < largeHeight);
    // setSmallImages also records the choice on every shelf group.
    for (const ShelfGroup& group : lib.layout.groups)
        QVERIFY(group.linksUseSmallImages);

    // A book without a cover still shows a picture of the chosen size.
    const BookTile* bare = bar.tile(lib.findBookSlot(QStringLiteral("F")));
    QCOMPARE(bare->iconSize(), QSize(16, 16));

    lib.setSmallImages(false);
    // Turning small images off restores the large size on the same tile.
    QCOMPARE(covered->iconSize(), QSize(32, 32));
}

void TestShelfBar::rebuildFollowsTheModel() {
    Library lib = sampleLibrary();
    ShelfBar bar(lib);
    obeyRequests(bar, lib);
    bar.show();
    QVERIFY(bar.band(4)->isVisible());
    // With four shelves, band 5 exists but is kept hidden.
    QVERIFY(bar.band(5)->isHidden());

    lib.renameShelf(0, QStringLiteral("Primera"));
    // enterBook and deleteShelf take 0-based shelf indexes, while clickShelf below takes the
    // 1-based shelf.
    lib.enterBook(QStringLiteral("H"), Folder, 0);
    lib.deleteShelf(3);
    const QString longName = QStringLiteral("Vocabulario de la cocina");
    lib.enterBook(longName, Folder, 1);
    // No redraw is asked for: the library's signals bring the changes to the bar.
    QCOMPARE(bar.band(1)->header()->text(), QStringLiteral("Primera"));
    QCOMPARE(bar.shownBooks(), QStringList({"E", "H"}));
    // A name too long for the bar is cut short on the tile and kept whole in its tip.
    lib.clickShelf(2);
    QCOMPARE(bar.shownBooks(), QStringList({"F", "G", longName}));
    const BookTile* longTile = bar.tile(lib.findBookSlot(longName));
    // U+2026 is the ellipsis that marks the cut name.
    QVERIFY(longTile->text().endsWith(QChar(0x2026)));
    QCOMPARE(longTile->toolTip(), longName);
    QVERIFY(longTile->sizeHint().width() <= 160);
    // Deleting 0-based shelf 3 hides band 4.
    QVERIFY(bar.band(4)->isHidden());
    // Unused slots stay out of the bands.
    int onBands = 0;
    // A tile counts as placed when its parent's parent is a ShelfBand, that is, tile then body
    // then band. The count must equal the number of books.
    for (int slot = 0; slot < shelves::SlotCount; ++slot)
        if (bar.tile(slot)->parentWidget() != nullptr &&
            qobject_cast<ShelfBand*>(bar.tile(slot)->parentWidget()->parentWidget()))
            ++onBands;
    QCOMPARE(onBands, lib.countBooks());
}

void TestShelfBar::everyStyleLooksDifferent() {
    Library lib = sampleLibrary();
    ShelfBar bar(lib);
    // A fixed size keeps the grabbed images comparable across styles.
    bar.resize(180, 360);
    bar.show();
    QList<QImage> pictures;
    for (int style = 0; style < ShelfBar::StyleCount; ++style) {
        lib.setView(style);
        QCOMPARE(bar.viewStyle(), style);
        const QImage picture = bar.grab().toImage();
        // Each style's picture is compared with every earlier style's, so any two identical styles
        // fail with both numbers named.
        for (int earlier = 0; earlier < style; ++earlier)
            QVERIFY2(pictures[earlier] != picture,
                     qPrintable(QStringLiteral("style %1 looks like %2").arg(style).arg(earlier)));
        pictures << picture;
    }
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(TestShelfBar)
#include "test_shelfbar.moc"
