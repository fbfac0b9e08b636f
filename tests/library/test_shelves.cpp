// The shelf view's rules in the library, and the signals that tell the views of a change.
#include "library/library.h"
#include "library/shelffixture.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <map>

using namespace tessera;
using namespace tessera::test;

namespace {
// Books entered in these tests name this folder, and no file is written for them.
const QString Folder = QStringLiteral("/books/");

// The four shelves in a view style.
Library sampleLibrary(int style) {
    // The row tags show that view styles 0, 1, 4, 5 and 7 behave as one-shelf styles and 8 to 11
    // as tree styles.
    Library lib = fourShelves();
    lib.layout.view = style;
    return lib;
}

// The result numbers shelves from 1, like activeShelf, while isShelfOpen takes a group index from
// 0.
QList<int> openShelves(const Library& lib) {
    QList<int> open;
    // Every group is scanned, hidden ones included.
    for (int g = 0; g < shelves::ShelfCount; ++g)
        if (lib.isShelfOpen(g)) open << g + 1;
    return open;
}

// This turns the flag set into a plain int so it can be compared with the masks below.
int bits(LibraryParts parts) {
    return parts.toInt();
}

// The part masks are kept as ints so they can sit in the int data columns and be combined with
// "|".
constexpr int Shelves = int(LibraryPart::Shelves);
constexpr int Books = int(LibraryPart::Books);
constexpr int Active = int(LibraryPart::ActiveShelf);
constexpr int Open = int(LibraryPart::OpenShelves);
constexpr int Look = int(LibraryPart::Look);
} // namespace

class TestShelves : public QObject {
    Q_OBJECT
private slots:
    void clickingAShelf_data();
    void clickingAShelf();
    void movingABookLink_data();
    void movingABookLink();
    void expandAndCollapseAll_data();
    void expandAndCollapseAll();
    void changesAreToldOnce_data();
    void changesAreToldOnce();
    void aGroupOfChangesIsToldOnce();
    void reloadedKeepsTheShelfWorkedOn_data();
    void reloadedKeepsTheShelfWorkedOn();
    void aCopyTakesNoListeners();
};

// In these rows, shelf 1 holds E, shelf 2 holds F and G, and shelf 3 holds B, C and D. "listed"
// follows slot order, which for shelf 3 is D, B, C, while booksOnShelf returns B, C, D.
void TestShelves::clickingAShelf_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("active");
    QTest::addColumn<QList<int>>("open");
    QTest::addColumn<QStringList>("listed"); // slot order
    QTest::addColumn<int>("changes");
    QTest::addRow("one-shelf: another shelf")
        << 0 << QList<int>{3} << 3 << QList<int>{3} << QStringList{"D", "B", "C"} << 1;
    // Two clicks give a single change: clicking the shelf that is already open does nothing.
    QTest::addRow("one-shelf: the open shelf again stays open")
        << 5 << QList<int>{3, 3} << 3 << QList<int>{3} << QStringList{"D", "B", "C"} << 1;
    QTest::addRow("one-shelf: one shelf after another")
        << 7 << QList<int>{3, 2} << 2 << QList<int>{2} << QStringList{"F", "G"} << 2;
    // A click on hidden shelf 7 is ignored: shelf 1 stays active and nothing is signalled.
    QTest::addRow("one-shelf: a hidden shelf")
        << 1 << QList<int>{7} << 1 << QList<int>{1} << QStringList{"E"} << 0;
    QTest::addRow("tree: two shelves open")
        << 8 << QList<int>{1, 2} << 2 << QList<int>{1, 2} << QStringList{"E", "F", "G"} << 2;
    // Each of the three clicks is a change. The third click closes shelf 1 but still makes it
    // active, so in tree style the active shelf may be closed.
    QTest::addRow("tree: a second click closes")
        << 11 << QList<int>{1, 2, 1} << 1 << QList<int>{2} << QStringList{"F", "G"} << 3;
    QTest::addRow("tree: a hidden shelf")
        << 9 << QList<int>{7} << 1 << QList<int>{} << QStringList{} << 0;
}

void TestShelves::clickingAShelf() {
    QFETCH(int, style);
    QFETCH(QList<int>, clicks);
    QFETCH(int, active);
    QFETCH(QList<int>, open);
    QFETCH(QStringList, listed);
    QFETCH(int, changes);
    Library lib = sampleLibrary(style);
    // The spy counts every changed signal from here on.
    QSignalSpy told(&lib, &Library::changed);
    for (int shelf : clicks)
        lib.clickShelf(shelf);
    QCOMPARE(lib.activeShelf, active);
    // activeGroup always trails activeShelf by one.
    QCOMPARE(lib.layout.activeGroup, active - 1);
    QCOMPARE(openShelves(lib), open);
    QCOMPARE(captions(lib, lib.listedSlots()), listed);
    QCOMPARE(told.count(), changes);
    // What the layout file keeps agrees with what stands open.
    for (int shelf = 1; shelf <= 4; ++shelf)
        if (changes > 0) QCOMPARE(lib.layout.groups[shelf - 1].expanded, open.contains(shelf));
}

// position is an index among the target shelf's slots, and SlotCount as the position means the
// end.
void TestShelves::movingABookLink_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("book");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("fromAfter");
    QTest::addColumn<QStringList>("toAfter");
    const int end = shelves::SlotCount;
    QTest::addRow("to the end of another shelf")
        << 0 << "E" << 1 << end << true << QStringList{} << QStringList{"F", "G", "E"};
    QTest::addRow("before the first book of another shelf, tree")
        << 9 << "B" << 1 << 0 << true << QStringList{"C", "D"} << QStringList{"B", "F", "G"};
    QTest::addRow("to the front of its own shelf")
        << 2 << "D" << 2 << 0 << true << QStringList{"D", "B", "C"} << QStringList{"D", "B", "C"};
    // The target position counts the book itself: with B, C, D, position 2 lands before D, giving
    // C, B, D.
    QTest::addRow("further down its own shelf")
        << 10 << "B" << 2 << 2 << true << QStringList{"C", "B", "D"} << QStringList{"C", "B", "D"};
    QTest::addRow("to the end of its own shelf")
        << 3 << "B" << 2 << end << true << QStringList{"C", "D", "B"} << QStringList{"C", "D", "B"};
    QTest::addRow("to the place it has")
        << 8 << "B" << 2 << 0 << false << QStringList{"B", "C", "D"} << QStringList{"B", "C", "D"};
    // C sits at index 1, so position 2 falls just after it, and nothing moves.
    QTest::addRow("just after itself is its own place")
        << 0 << "C" << 2 << 2 << false << QStringList{"B", "C", "D"} << QStringList{"B", "C", "D"};
    // A hidden group cannot take a book.
    QTest::addRow("onto a hidden shelf")
        << 0 << "E" << 6 << 0 << false << QStringList{"E"} << QStringList{};
}

void TestShelves::movingABookLink() {
    QFETCH(int, style);
    QFETCH(QString, book);
    QFETCH(int, group);
    QFETCH(int, position);
    QFETCH(bool, moved);
    QFETCH(QStringList, fromAfter);
    QFETCH(QStringList, toAfter);
    Library lib = sampleLibrary(style);
    // Both the slot and the group are found before the move; from is a group index counted from 0.
    const int slot = lib.findBookSlot(book);
    const int from = lib.shelfOfSlot(slot);
    QSignalSpy told(&lib, &Library::changed);
    QSignalSpy moves(&lib, &Library::bookMoved);

    // moveBookLink returns false when the move changes nothing.
    QCOMPARE(lib.moveBookLink(slot, group, position), moved);
    QCOMPARE(lib.booksOnShelf(from), fromAfter);
    QCOMPARE(lib.booksOnShelf(group), toAfter);
    QCOMPARE(told.count(), moved ? 1 : 0);
    QCOMPARE(moves.count(), moved ? 1 : 0);
    if (!moved) {
        // A refused or empty move also leaves the active shelf as it was.
        QCOMPARE(lib.activeShelf, 1);
        return;
    }
    QVERIFY(told.at(0).at(0).value<LibraryParts>() & LibraryPart::Books);
    // bookMoved carries the book's name and the source and target shelves, counted from 1.
    QCOMPARE(moves.at(0), QVariantList({book, from + 1, group + 1}));
    // The shelf that took the book is the one worked on, and the book stays in sight.
    QCOMPARE(lib.activeShelf, group + 1);
    QVERIFY(lib.isShelfOpen(group));
    // The slot found before the move must still be among the listed slots.
    QVERIFY(lib.listedSlots().contains(slot));
}

void TestShelves::expandAndCollapseAll_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("openAfterExpand");
    QTest::addColumn<QList<int>>("openAfterCollapse");
    QTest::addRow("one-shelf: the active shelf stays the open one")
        << 4 << QList<int>{1} << QList<int>{1};
    QTest::addRow("tree: all, then none") << 10 << QList<int>{1, 2, 3, 4} << QList<int>{};
}

void TestShelves::expandAndCollapseAll() {
    QFETCH(int, style);
    QFETCH(QList<int>, openAfterExpand);
    QFETCH(QList<int>, openAfterCollapse);
    Library lib = sampleLibrary(style);
    // Whether any signal is expected depends only on whether the style is a tree style.
    const bool tree = lib.isTreeStyle();
    QSignalSpy told(&lib, &Library::changed);

    lib.expandAll();
    QCOMPARE(openShelves(lib), openAfterExpand);
    // In a one-shelf style, expandAll changes nothing and stays silent.
    QCOMPARE(told.count(), tree ? 1 : 0);
    // A tree lists all six books, while a one-shelf style lists only E from shelf 1.
    QCOMPARE(lib.listedSlots().size(), tree ? 6 : 1);
    // Hidden shelves are no shelves: they stay closed.
    QVERIFY(!lib.layout.groups[4].expanded);

    QList<int> steps;
    // The callback runs once per group, numbered from 1, and the spy count checks that no signal
    // fires between steps.
    lib.collapseAll([&](int shelf) {
        steps << shelf;
        // The views hear of the change once, after the last step.
        QCOMPARE(told.count(), tree ? 1 : 0);
    });
    // All ten groups are visited, the hidden ones and shelf 1 included.
    QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(openShelves(lib), openAfterCollapse);
    // The whole collapse adds exactly one signal in a tree style.
    QCOMPARE(told.count(), tree ? 2 : 0);
    QCOMPARE(lib.listedSlots().size(), tree ? 0 : 1);
}

void TestShelves::changesAreToldOnce_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("parts"); // 0: nothing is told
    QTest::newRow("new shelf") << "add shelf" << Shelves;
    // The first shelf of an empty library also becomes the active and open shelf.
    QTest::newRow("first shelf of an empty library") << "first shelf" << (Shelves | Active | Open);
    QTest::newRow("renamed shelf") << "rename shelf" << Shelves;
    // Shelf 4 is made active first, so deleting group 3 also moves the active and open shelf.
    QTest::newRow("deleted active shelf") << "delete active shelf" << (Shelves | Active | Open);
    QTest::newRow("new book") << "enter book" << Books;
    QTest::newRow("removed book") << "remove book" << Books;
    // With shelf 2 active, removing its book F also changes the active and open shelves.
    QTest::newRow("removed book away from the first shelf")
        << "remove book elsewhere" << (Books | Active | Open);
    QTest::newRow("cover") << "cover" << Books;
    // Switching to tree style changes the look and the open shelves, but not the active shelf.
    QTest::newRow("tree style") << "tree style" << (Look | Open);
    QTest::newRow("small icons") << "small icons" << Look;
    QTest::newRow("refused: shelf name taken") << "taken shelf name" << 0;
    QTest::newRow("refused: shelf holds books") << "delete full shelf" << 0;
    QTest::newRow("refused: book name taken") << "taken book name" << 0;
    QTest::newRow("nothing: the active shelf again") << "active again" << 0;
    QTest::newRow("nothing: the same style") << "same style" << 0;
    QTest::newRow("nothing: expand all in a one-shelf style") << "expand all" << 0;
}

void TestShelves::changesAreToldOnce() {
    QFETCH(QString, change);
    QFETCH(int, parts);
    using Step = std::function<void(Library&)>;
    // prepare runs before the spies are attached, so only the signals from change are counted.
    struct Case {
        Step prepare; // not counted
        Step change;
    };
    const Step nothing = [](Library&) {};
    // cases.at throws for a tag that is missing from the map, which stops the test instead of
    // letting it pass.
    const std::map<QString, Case> cases{
        {"add shelf", {nothing, [](Library& l) { l.addShelf(QStringLiteral("Cinco")); }}},
        {"first shelf",
         {[](Library& l) { l.clear(); }, [](Library& l) { l.addShelf(QStringLiteral("Sola")); }}},
        {"rename shelf", {nothing, [](Library& l) { l.renameShelf(1, QStringLiteral("Deux")); }}},
        {"delete active shelf",
         {[](Library& l) { l.clickShelf(4); }, [](Library& l) { l.deleteShelf(3); }}},
        {"enter book", {nothing, [](Library& l) { l.enterBook(QStringLiteral("H"), Folder, 3); }}},
        {"remove book", {nothing, [](Library& l) { l.removeBook(QStringLiteral("F")); }}},
        {"remove book elsewhere",
         {[](Library& l) { l.clickShelf(2); },
          [](Library& l) { l.removeBook(QStringLiteral("F")); }}},
        {"cover",
         {nothing,
          [](Library& l) {
              // Setting a cover counts as a change to Books.
              l.setCovers(QStringLiteral("E"), QImage(8, 8, QImage::Format_RGB32));
          }}},
        {"tree style", {nothing, [](Library& l) { l.setView(8); }}},
        {"small icons", {nothing, [](Library& l) { l.setSmallImages(true); }}},
        {"taken shelf name", {nothing, [](Library& l) { l.addShelf(QStringLiteral("TRES")); }}},
        {"delete full shelf", {nothing, [](Library& l) { l.deleteShelf(2); }}},
        {"taken book name",
         {nothing, [](Library& l) { l.enterBook(QStringLiteral("E"), Folder, 3); }}},
        {"active again", {nothing, [](Library& l) { l.clickShelf(1); }}},
        {"same style", {nothing, [](Library& l) { l.setView(0); }}},
        {"expand all", {nothing, [](Library& l) { l.expandAll(); }}},
    };
    const Case& under = cases.at(change);
    Library lib = sampleLibrary(0);
    lib.setActiveShelf(0);
    lib.setActiveShelf(1); // shelf 1 active and open, as the views show it
    under.prepare(lib);
    // The spies are attached after prepare and before change.
    QSignalSpy told(&lib, &Library::changed);
    QSignalSpy shelvesTold(&lib, &Library::shelvesChanged);
    QSignalSpy booksTold(&lib, &Library::booksChanged);
    QSignalSpy activeTold(&lib, &Library::activeShelfChanged);
    under.change(lib);

    // However many parts a change touches, changed fires only once.
    QCOMPARE(told.count(), parts ? 1 : 0);
    if (parts) QCOMPARE(bits(told.at(0).at(0).value<LibraryParts>()), parts);
    // Each specific signal fires once exactly when its part is in the mask.
    QCOMPARE(shelvesTold.count(), parts & Shelves ? 1 : 0);
    QCOMPARE(booksTold.count(), parts & Books ? 1 : 0);
    QCOMPARE(activeTold.count(), parts & Active ? 1 : 0);
    // activeShelfChanged carries the new shelf number, counted from 1.
    if (parts & Active) QCOMPARE(activeTold.at(0).at(0).toInt(), lib.activeShelf);
}

// Library::Changes holds back the changed signal while any instance is alive. The parts gathered
// meanwhile are sent as one signal when the outermost group ends.
void TestShelves::aGroupOfChangesIsToldOnce() {
    Library lib = sampleLibrary(8);
    QSignalSpy told(&lib, &Library::changed);
    {
        const Library::Changes outer(lib);
        lib.addShelf(QStringLiteral("Cinco"));
        {
            const Library::Changes inner(lib);
            lib.enterBook(QStringLiteral("H"), Folder, 4);
            // Cinco, the shelf just added, is shelf 5.
            lib.clickShelf(5);
        }
        // An inner group does not speak for the outer one.
        QCOMPARE(told.count(), 0);
    }
    QCOMPARE(told.count(), 1);
    // The one signal carries the union of the parts from all three calls.
    QCOMPARE(bits(told.at(0).at(0).value<LibraryParts>()), Shelves | Books | Active | Open);
    // After the group, changes are told one by one again.
    lib.renameShelf(4, QStringLiteral("Fünf"));
    QCOMPARE(told.count(), 2);
}

// An active value of 0 means no shelf was chosen before the files were read.
void TestShelves::reloadedKeepsTheShelfWorkedOn_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("active");      // before the files were read
    QTest::addColumn<int>("activeGroup"); // as the layout file had it
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("expected");
    QTest::addRow("the active shelf is still there") << 0 << 3 << 0 << QList<int>{} << 3;
    // Shelf 3 is gone, and the layout's active group 2 is hidden too. Group 0 is hidden as well,
    // so the first visible group, 1, becomes shelf 2.
    QTest::addRow("the active shelf is gone") << 0 << 3 << 2 << QList<int>{0, 2} << 2;
    // With no active shelf chosen, the layout's group 3 gives shelf 4.
    QTest::addRow("none chosen yet: the layout's active group") << 9 << 0 << 3 << QList<int>{} << 4;
    // When that group is hidden, the choice falls back to shelf 1.
    QTest::addRow("none chosen, its group hidden: the first shelf")
        << 9 << 0 << 3 << QList<int>{3} << 1;
}

void TestShelves::reloadedKeepsTheShelfWorkedOn() {
    QFETCH(int, style);
    QFETCH(int, active);
    QFETCH(int, activeGroup);
    QFETCH(QList<int>, hidden);
    QFETCH(int, expected);
    Library lib = sampleLibrary(style);
    // As the reading of the files leaves it: fields written directly, nothing told.
    lib.activeShelf = active;
    lib.layout.activeGroup = activeGroup;
    for (int g : hidden)
        lib.layout.groups[g].visible = false;
    QSignalSpy told(&lib, &Library::changed);
    // reloaded settles the active shelf and sends one signal with all parts.
    lib.reloaded();
    QCOMPARE(lib.activeShelf, expected);
    QCOMPARE(lib.layout.activeGroup, expected - 1);
    QCOMPARE(told.count(), 1);
    QCOMPARE(bits(told.at(0).at(0).value<LibraryParts>()), bits(AllLibraryParts));
    // In one-shelf styles, only the chosen shelf is open.
    if (!lib.isTreeStyle()) QCOMPARE(openShelves(lib), QList<int>{expected});
}

// Copying takes the layout and entries but not the signal connections: the copy's changes reach no
// spy on the original.
void TestShelves::aCopyTakesNoListeners() {
    Library original = sampleLibrary(0);
    QSignalSpy told(&original, &Library::changed);
    Library copy = original;
    QCOMPARE(copy.layout, original.layout);
    QCOMPARE(copy.entries, original.entries);
    copy.addShelf(QStringLiteral("Cinco"));
    copy.clickShelf(2);
    QCOMPARE(told.count(), 0);
    QCOMPARE(original.countShelves(), 4);
    // Taking another library's content tells the views that everything changed.
    original = copy;
    QCOMPARE(told.count(), 1);
    QCOMPARE(original.countShelves(), 5);
    // The active shelf comes from the copy's click on shelf 2.
    QCOMPARE(original.activeShelf, 2);
}

QTEST_MAIN(TestShelves)
#include "test_shelves.moc"
