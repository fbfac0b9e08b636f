/*
 * Tests the library model and its two files: library.dat, the shelf layout in bracketed sections
 * of key=value lines ending in CRLF, and books.dat, a name line and a folder line for each book in
 * entry order. Most tests build containers with makeBook in a temporary application folder, save a
 * library there, then run readLibrary, optionally with hooks. They then check the model, the MIN
 * and ERR log lines, the feedback messages and the fatal-error settings. Further tests cover
 * layout parsing on its own, the lookups and counts of the model, removing books, and what reading
 * and saving do with missing, damaged or blocked files.
 */
#include "library/books.h"
#include "library/libraryfiles.h"
#include "shell/textfile.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// Shelves "Uno", "Dos", "Tres"; books A and C on Uno (C first), B on Tres.
Library sampleLibrary(const QString& folder) {
    Library lib;
    lib.addShelf(QStringLiteral("Uno"));
    lib.addShelf(QStringLiteral("Dos"));
    lib.addShelf(QStringLiteral("Tres"));
    // C goes in first, so C takes slot 0 and entry 1, A slot 1 and entry 2, and B slot 2 and entry
    // 3; the file layout test and the lookup and removal tests rely on these numbers.
    lib.enterBook(QStringLiteral("C"), folder, 0);
    lib.enterBook(QStringLiteral("A"), folder, 0);
    lib.enterBook(QStringLiteral("B"), folder, 2);
    // Values other than those of an empty library, so that a save and a read must carry each of
    // them through library.dat.
    lib.layout.view = 9;
    lib.layout.groups[0].expanded = true;
    lib.layout.groups[2].selectedLinkIndex = 0;
    lib.layout.groups[1].useSmallImages = true;
    return lib;
}

// Three containers A, B, C in books/ and the sample library saved beside them.
struct SavedLibrary : TempApp {
    // The containers are made before the save, so a later read finds a file for each listed book;
    // saved holds the save's result for each test to check rather than failing here.
    SavedLibrary() {
        install({QStringLiteral("image_p.bmp")});
        for (const char* name : {"A", "B", "C"})
            makeBook(*this, QStringLiteral("books/%1.tsb").arg(name));
        original = sampleLibrary(bookFolder(*this));
        saved = saveLibrary(ctx, original, {});
    }
    Library original;
    bool saved = false;
};

// Gives the lines from the [name] header through the blank line that closes the section, blank
// included, or an empty list when no such header exists; a header at 20 and a blank at 37 give
// mid(20, 18).
QStringList section(const QStringList& lines, const QString& name) {
    const qsizetype start = lines.indexOf(QLatin1Char('[') + name + QLatin1Char(']'));
    if (start < 0) return {};
    const qsizetype end = lines.indexOf(QString(), start);
    return lines.mid(start, end - start + 1);
}
} // namespace

class TestLibrary : public QObject {
    Q_OBJECT
private slots:
    void emptyLibraryValues();
    void layoutFileHasItsExactForm();
    void handWrittenLayoutReads();
    void layoutWithWrongCountsIsRejected_data();
    void layoutWithWrongCountsIsRejected();
    void damagedLinksAreLeftOut();
    void savedLibraryReadsBackToTheSameModel();
    void readingManyBooksAnnouncesOneChange();
    void defaultLibrariesShowOneShelf_data();
    void defaultLibrariesShowOneShelf();
    void oneFileAloneReadsNothing_data();
    void oneFileAloneReadsNothing();
    void readingLogsEveryStep();
    void longNameIsCutTo24();
    void firstEmptyLineIsAnEmptyList();
    void missingBookIsDroppedAndOthersCloseRanks();
    void aLibrarySavedHalfWayFollowsTheBookList_data();
    void aLibrarySavedHalfWayFollowsTheBookList();
    void unreadableBookListIsError26();
    void damagedBookListIsError26_data();
    void damagedBookListIsError26();
    void twoDotsInABookNameAreNoDamage();
    void damagedBookStaysOnItsShelfMarked_data();
    void damagedBookStaysOnItsShelfMarked();
    void saveFailures_data();
    void saveFailures();
    void bookListFileCheck();
    void lookupEdgeValues();
    void removeBook();
};

// An empty library has all 11 group captions and 50 slot captions filled, numbered from 1 with two
// and three digits, yet counts no shelf and no book, and its slots are enabled with no image.
void TestLibrary::emptyLibraryValues() {
    const Library lib;
    QCOMPARE(lib.layout.groups[0].caption, QStringLiteral("Estanteria_01"));
    QCOMPARE(lib.layout.groups[10].caption, QStringLiteral("Estanteria_11"));
    QCOMPARE(lib.layout.bookSlots[0].caption, QStringLiteral("Libro_001"));
    QCOMPARE(lib.layout.bookSlots[49].caption, QStringLiteral("Libro_050"));
    QCOMPARE(lib.countShelves(), 0);
    QCOMPARE(lib.countBooks(), 0);
    QVERIFY(lib.layout.bookSlots[7].enabled);
    QCOMPARE(lib.layout.bookSlots[7].largeImageIndex, -1);
    QVERIFY(std::all_of(lib.entries.begin(), lib.entries.end(),
                        [](const BookEntry& e) { return e.isFree(); }));
}

void TestLibrary::layoutFileHasItsExactForm() {
    SavedLibrary app;
    QVERIFY(app.saved);
    const QByteArray bytes = app.read(QStringLiteral("library.dat"));
    // C, entered first, fills Item0 with Tag=1, and keys come in a fixed order within each
    // section; startsWith pins the exact bytes of the head, CRLF included.
    QVERIFY(bytes.startsWith(
        crlf({"[Layout]", "View=9", "StyleCount=0", "ItemCount=50", "GroupCount=11", "", "[Item0]",
              "Caption=C", "Enabled=1", "Hint=", "LargeImageIndex=-1", "SmallImageIndex=-1",
              "Tag=1", "Visible=1", "", "[Item1]"})));
    const QStringList lines = *readTextLines(app.path(QStringLiteral("library.dat")));
    // Group0 holds links to slots 0 and 1, C then A, and keeps the Expanded flag set by
    // sampleLibrary.
    QCOMPARE(section(lines, QStringLiteral("Group0")),
             QStringList({"[Group0]", "Caption=Uno", "Expanded=1", "Hint=", "LargeImageIndex=-1",
                          "LinkCount=2", "Link0ItemIndex=0", "Link1ItemIndex=1",
                          "LinksUseSmallImages=0", "SelectedLinkIndex=-1", "ShowAsIconView=0",
                          "ShowExpandButton=1", "SmallImageIndex=-1", "Tag=1",
                          "TopVisibleLinkIndex=0", "UseSmallImages=0", "Visible=1", ""}));
    QCOMPARE(section(lines, QStringLiteral("Group10")).value(1),
             QStringLiteral("Caption=Estanteria_11"));
    // Six [Layout] lines, nine per item section and sixteen per group section plus one per link: 6
    // + 450 + 176 + 3 = 635.
    QCOMPARE(lines.size(), 6 + 50 * 9 + 11 * 16 + 3); // three links
    // The file ends with a group section that is not visible, followed by its closing blank line.
    QVERIFY(bytes.endsWith("Visible=0\r\n\r\n"));
}

void TestLibrary::handWrittenLayoutReads() {
    const QStringList lines = {"[Layout]",
                               "View=3",
                               "StyleCount=0",
                               "ItemCount=50",
                               "GroupCount=11",
                               "",
                               "[Item4]",
                               "Caption=Álgebra",
                               "Enabled=0",
                               "Hint=",
                               "LargeImageIndex=7",
                               "SmallImageIndex=7",
                               "Tag=5",
                               "Visible=1",
                               "",
                               "[Item9]",
                               "Caption=Latín",
                               "Enabled=1",
                               "Hint=",
                               "Tag=10",
                               "Visible=1",
                               "",
                               "[Group1]",
                               "Caption=Ciencias",
                               "Expanded=1",
                               "Hint=",
                               "LargeImageIndex=-1",
                               "LinkCount=2",
                               "Link0ItemIndex=9",
                               "Link1ItemIndex=4",
                               "LinksUseSmallImages=1",
                               "SelectedLinkIndex=1",
                               "ShowAsIconView=1",
                               "ShowExpandButton=1",
                               "SmallImageIndex=-1",
                               "Tag=2",
                               "TopVisibleLinkIndex=0",
                               "UseSmallImages=1",
                               "Visible=1",
                               ""};
    // Only three sections are given, and Item9 lacks both image keys, so the parse must not need a
    // full file.
    const auto layout = parseLayout(lines);
    QVERIFY(layout);
    QCOMPARE(layout->view, 3);
    const BookSlot& algebra = layout->bookSlots[4];
    QCOMPARE(algebra.caption, QStringLiteral("Álgebra"));
    QVERIFY(algebra.visible);
    QVERIFY(!algebra.enabled);
    QCOMPARE(algebra.largeImageIndex, -1); // given again only from the book's cover
    const ShelfGroup& shelf = layout->groups[1];
    QCOMPARE(shelf.caption, QStringLiteral("Ciencias"));
    // Links keep the order of the file, 9 before 4, not slot order.
    QCOMPARE(shelf.links, QList<int>({9, 4}));
    QVERIFY(shelf.expanded && shelf.visible && shelf.linksUseSmallImages && shelf.showAsIconView);
    QCOMPARE(shelf.selectedLinkIndex, 1);
    // Sections left out keep the empty-library values.
    QCOMPARE(layout->groups[0], ShelfLayout::empty().groups[0]);
    QCOMPARE(layout->bookSlots[0], ShelfLayout::empty().bookSlots[0]);
}

void TestLibrary::layoutWithWrongCountsIsRejected_data() {
    QTest::addColumn<QStringList>("head");
    QTest::newRow("49 items") << QStringList{"[Layout]", "ItemCount=49", "GroupCount=11"};
    QTest::newRow("12 groups") << QStringList{"[Layout]", "ItemCount=50", "GroupCount=12"};
    QTest::newRow("counts missing") << QStringList{"[Layout]", "View=1"};
    QTest::newRow("no layout section") << QStringList{"[Item0]", "Caption=X", "Visible=1"};
    QTest::newRow("not a number") << QStringList{"[Layout]", "ItemCount=cincuenta",
                                                 "GroupCount=11"};
}

void TestLibrary::layoutWithWrongCountsIsRejected() {
    QFETCH(QStringList, head);
    // Every row breaks the header in one way (wrong item or group count, counts absent, no
    // [Layout], a count that is no number) while the same sound group section follows, so the
    // header alone decides that the whole layout is refused.
    QVERIFY(!parseLayout(head + QStringList{"", "[Group0]", "Caption=X", "Visible=1", ""}));
}

void TestLibrary::damagedLinksAreLeftOut() {
    // Group0 lists 3, 50, x and -1, of which only 3 is a slot number in 0..49; Group1 claims 99
    // links, gives two, and its first is 3 again.
    const auto layout =
        parseLayout({"[Layout]", "ItemCount=50", "GroupCount=11", "", "[Group0]", "LinkCount=4",
                     "Link0ItemIndex=3", "Link1ItemIndex=50", "Link2ItemIndex=x",
                     "Link3ItemIndex=-1", "Visible=1", "", "[Group1]", "LinkCount=99",
                     "Link0ItemIndex=3", "Link1ItemIndex=5", "Visible=1", ""});
    // Bad links are dropped one by one; the layout as a whole still parses.
    QVERIFY(layout);
    QCOMPARE(layout->groups[0].links, QList<int>({3}));
    // A slot stands on one shelf only.
    QCOMPARE(layout->groups[1].links, QList<int>({5}));
}

void TestLibrary::savedLibraryReadsBackToTheSameModel() {
    SavedLibrary app;
    QVERIFY(app.saved);
    // books.dat holds a name line and then a folder line for each book, in entry order C, A, B.
    QCOMPARE(app.read(QStringLiteral("books.dat")),
             crlf({"C", bookFolder(app), "A", bookFolder(app), "B", bookFolder(app)}));
    Library read;
    readLibrary(app.ctx, read);
    QVERIFY(app.feedback.messages.isEmpty());
    QCOMPARE(read.entries, app.original.entries);
    QCOMPARE(read.layout.groups, app.original.layout.groups);
    QCOMPARE(read.layout.view, 9);
    // Only caption and visibility are compared per slot, since reading sets the image indexes
    // afresh from the covers.
    for (int s = 0; s < shelves::SlotCount; ++s) {
        QCOMPARE(read.layout.bookSlots[s].caption, app.original.layout.bookSlots[s].caption);
        QCOMPARE(read.layout.bookSlots[s].visible, app.original.layout.bookSlots[s].visible);
    }
    // Each book got its cover, in entry order.
    QCOMPARE(read.largeCovers.size(), 3);
    // B, entry 3 and slot 2, has the third cover, index 2; each small cover is 16 by 16.
    QCOMPARE(read.layout.bookSlots[2].largeImageIndex, 2);
    QCOMPARE(read.smallCovers.value(2).size(), QSize(16, 16));
    QVERIFY(!read.largeCovers[0].isNull());
    // currentBook ends equal to 3, B's entry number.
    QCOMPARE(read.currentBook, 3);
}

void TestLibrary::readingManyBooksAnnouncesOneChange() {
    TempApp app;
    app.install({QStringLiteral("image_p.bmp")});
    Library full;
    for (int shelf = 1; shelf <= shelves::ShelfCount; ++shelf)
        full.addShelf(QStringLiteral("Shelf %1").arg(shelf));
    for (int b = 1; b <= 20; ++b) {
        const QString name = QStringLiteral("Book %1").arg(b);
        QVERIFY(makeBook(app, QStringLiteral("books/") + name + QStringLiteral(".tsb")));
        // b % ShelfCount is a group index from 0 to ShelfCount - 1, so the twenty books are spread
        // over the shelves.
        full.enterBook(name, bookFolder(app), b % shelves::ShelfCount);
    }
    QVERIFY(saveLibrary(app.ctx, full, {}));

    Library read;
    // The spies run through the whole read, including the reloaded call made from the rebuildView
    // hook.
    QSignalSpy changes(&read, &Library::changed);
    QSignalSpy books(&read, &Library::booksChanged);
    LibraryHooks hooks;
    // As the application does: the views draw the library anew once it is read.
    hooks.rebuildView = [&] { read.reloaded(); };
    readLibrary(app.ctx, read, hooks);
    QCOMPARE(read.countBooks(), 20);
    QCOMPARE(read.largeCovers.size(), 20);
    // Twenty books still give exactly one changed signal, carrying every library part, and one
    // booksChanged.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(books.count(), 1);
    QCOMPARE(changes.first().first().value<LibraryParts>(), AllLibraryParts);
}

void TestLibrary::defaultLibrariesShowOneShelf_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shelf");
    QTest::newRow("Spanish") << "library_esp.dat"
                             << "Estantería";
    QTest::newRow("English") << "library_eng.dat"
                             << "Shelf";
    QTest::newRow("Portuguese") << "library_por.dat"
                                << "Estante";
}

void TestLibrary::defaultLibrariesShowOneShelf() {
    QFETCH(QString, file);
    QFETCH(QString, shelf);
    TempApp app;
    app.install({file});
    // An installed default layout for one language becomes library.dat beside an empty book list.
    QVERIFY(QFile::rename(app.path(file), app.path(QStringLiteral("library.dat"))));
    app.write(QStringLiteral("books.dat"), QByteArray());
    bool defaultShelfMade = false;
    Library lib;
    LibraryHooks hooks;
    hooks.defaultShelfMade = [&] { defaultShelfMade = true; };
    readLibrary(app.ctx, lib, hooks);
    QCOMPARE(lib.countShelves(), 1);
    QCOMPARE(lib.countBooks(), 0);
    QCOMPARE(lib.layout.groups[lib.visibleShelves().first()].caption, shelf);
    // The shelf and its caption come from the file, so the defaultShelfMade hook stays silent and
    // nothing is reported.
    QVERIFY(!defaultShelfMade);
    QVERIFY(app.feedback.messages.isEmpty());
}

void TestLibrary::oneFileAloneReadsNothing_data() {
    QTest::addColumn<QString>("present");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("shelf");
    QTest::newRow("books.dat alone, Spanish") << "books.dat" << 0 << "Estantería";
    QTest::newRow("books.dat alone, English") << "books.dat" << 1 << "Shelf";
    QTest::newRow("books.dat alone, Portuguese") << "books.dat" << 2 << "Estante";
    QTest::newRow("library.dat alone") << "library.dat" << 0 << "Estantería";
}

void TestLibrary::oneFileAloneReadsNothing() {
    QFETCH(QString, present);
    QFETCH(int, language);
    QFETCH(QString, shelf);
    SavedLibrary app;
    // Removes whichever of the two files the row does not keep.
    QVERIFY(QFile::remove(app.path(present == QLatin1String("books.dat")
                                       ? QStringLiteral("library.dat")
                                       : QStringLiteral("books.dat"))));
    app.ctx.settings.install.currentLanguage = language;
    bool defaultShelfMade = false;
    bool rebuilt = false;
    Library lib;
    LibraryHooks hooks;
    hooks.rebuildView = [&] { rebuilt = true; };
    hooks.defaultShelfMade = [&] { defaultShelfMade = true; };
    readLibrary(app.ctx, lib, hooks);
    // Neither file is taken: no book is entered, A is not found, and a single visible shelf is
    // made with the caption of the current language, calling both hooks.
    QCOMPARE(lib.countBooks(), 0);
    QCOMPARE(lib.findBookEntry(QStringLiteral("A")), 0);
    QCOMPARE(lib.countShelves(), 1);
    QCOMPARE(lib.layout.groups[0].caption, shelf);
    QVERIFY(lib.layout.groups[0].visible);
    QVERIFY(defaultShelfMade && rebuilt);
    // In the books.dat rows the book list exists yet is never opened.
    QVERIFY(!app.logLines().contains(QStringLiteral("MIN op books.dat")));
}

void TestLibrary::readingLogsEveryStep() {
    SavedLibrary app;
    // B's container is removed, so the last book checked must log nexists.
    QVERIFY(QFile::remove(app.path(QStringLiteral("books/B.tsb"))));
    app.ctx.settings.run.eventsEnabled = 1;
    Library lib;
    quint8 eventsWhileRebuilding = 9;
    LibraryHooks hooks;
    // Records eventsEnabled while the view is rebuilt; the read turns it to 0 there and puts back
    // the caller's 1 afterwards.
    hooks.rebuildView = [&] { eventsWhileRebuilding = app.ctx.settings.run.eventsEnabled; };
    readLibrary(app.ctx, lib, hooks);
    QStringList lines = app.logLines().filter(QRegularExpression(QStringLiteral("^MIN")));
    const QString folder = bookFolder(app);
    // Each line read is logged; a book's check, exists with its position or nexists, follows the
    // read of the next name line, so B's check comes after an empty read at the list's end.
    QCOMPARE(lines,
             QStringList({"MIN rd lib", "MIN rd lib ok", "MIN op books.dat", "MIN op rd: C",
                          "MIN op rd: " + folder, "MIN op rd: A", "MIN bk exists", "MIN bk pos0",
                          "MIN op rd: " + folder, "MIN op rd: B", "MIN bk exists", "MIN bk pos1",
                          "MIN op rd: " + folder, "MIN op rd: ", "MIN bk nexists"}));
    QCOMPARE(eventsWhileRebuilding, quint8(0));
    QCOMPARE(app.ctx.settings.run.eventsEnabled, quint8(1));
    // The layout step shows entry 126 and runs its bar to 100 in 28 steps.
    QVERIFY(app.feedback.statusTexts.contains(QStringLiteral("E126")));
    // Each value is k * 100 / 28 rounded down: k = 1 gives 3, k = 5 gives 17, k = 26 gives 92, and
    // the value after 100 sets the bar back to 0.
    QCOMPARE(app.feedback.progress.mid(0, 6), QList<int>({0, 3, 7, 10, 14, 17}));
    QCOMPARE(app.feedback.progress.mid(26, 3), QList<int>({92, 96, 100}));
    QCOMPARE(app.feedback.progress.value(29), 0);
}

void TestLibrary::longNameIsCutTo24() {
    TempApp app;
    const QString longName = QStringLiteral("Historia de la península"); // 24 characters
    const QString line = longName + QStringLiteral(" ibérica");          // 32 characters
    QVERIFY(makeBook(app, QStringLiteral("books/") + longName + QStringLiteral(".tsb")));
    Library lib;
    lib.addShelf(QStringLiteral("Uno"));
    QCOMPARE(lib.enterBook(longName, bookFolder(app), 0), LibraryChange::Done);
    QVERIFY(writeLayoutFile(app.path(QStringLiteral("library.dat")), lib.layout));
    // The list line keeps 30 of the 32 characters, more than a name holds; reading cuts it to the
    // first 24, which is the name of the container made above.
    QVERIFY(
        writeTextLines(app.path(QStringLiteral("books.dat")), {line.left(30), bookFolder(app)}));
    Library read;
    readLibrary(app.ctx, read);
    QCOMPARE(read.entry(1).name, longName);
    QCOMPARE(read.countBooks(), 1);
    QVERIFY(app.feedback.messages.isEmpty());
}

void TestLibrary::firstEmptyLineIsAnEmptyList() {
    SavedLibrary app;
    // A blank first line ends the list at once, so A, though held by the library read into and
    // listed after the blank, is not found and nothing is reported.
    app.write(QStringLiteral("books.dat"), crlf({"", "A", bookFolder(app)}));
    Library lib = app.original;
    readLibrary(app.ctx, lib);
    QCOMPARE(lib.findBookEntry(QStringLiteral("A")), 0);
    QVERIFY(app.feedback.messages.isEmpty());
}

void TestLibrary::missingBookIsDroppedAndOthersCloseRanks() {
    SavedLibrary app;
    QVERIFY(QFile::remove(app.path(QStringLiteral("books/A.tsb"))));
    Library lib;
    readLibrary(app.ctx, lib);
    // The missing container gives one error message naming the book, and A's entry and slot are
    // freed.
    QCOMPARE(app.feedback.messages.size(), 1);
    QCOMPARE(app.feedback.messages[0].text, QStringLiteral("E53\"A\""));
    QCOMPARE(app.feedback.messages[0].kind, MessageKind::Error);
    QCOMPARE(lib.findBookEntry(QStringLiteral("A")), 0);
    QVERIFY(lib.nameIsFree(QStringLiteral("A")));
    QCOMPARE(lib.booksOnShelf(0), QStringList({"C"}));
    QCOMPARE(lib.countBooks(), 2);
    // The save writes only the books that remain, and reading again adds no message, with B moved
    // up to entry 2.
    QVERIFY(saveLibrary(app.ctx, lib));
    QCOMPARE(app.read(QStringLiteral("books.dat")),
             crlf({"C", bookFolder(app), "B", bookFolder(app)}));
    Library again;
    readLibrary(app.ctx, again);
    QCOMPARE(app.feedback.messages.size(), 1);
    QCOMPARE(again.entry(2).name, QStringLiteral("B"));
}

void TestLibrary::aLibrarySavedHalfWayFollowsTheBookList_data() {
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QStringList>("firstShelf");
    QTest::addColumn<QStringList>("thirdShelf");
    QTest::newRow("book entered, list not saved")
        << true << QStringList{"C", "A"} << QStringList{"B"};
    QTest::newRow("book removed, list not saved")
        << false << QStringList{"C", "A", "B"} << QStringList{};
}

// library.dat is saved before books.dat: a run stopped between the two leaves the new shelves
// over the old list. The list says which books there are, and every one of them is shown.
void TestLibrary::aLibrarySavedHalfWayFollowsTheBookList() {
    QFETCH(bool, entered);
    QFETCH(QStringList, firstShelf);
    QFETCH(QStringList, thirdShelf);
    SavedLibrary app;
    QVERIFY(app.saved);
    QVERIFY(makeBook(app, QStringLiteral("books/D.tsb")));
    Library changed = app.original;
    if (entered)
        QCOMPARE(changed.enterBook(QStringLiteral("D"), bookFolder(app), 2), LibraryChange::Done);
    else
        changed.removeBook(QStringLiteral("B"));
    // Only library.dat is rewritten; books.dat still holds C, A and B from the first save.
    QVERIFY(writeLayoutFile(app.path(QStringLiteral("library.dat")), changed.layout));
    Library lib;
    readLibrary(app.ctx, lib);
    QVERIFY(!app.ctx.settings.run.fatalError);
    // D, laid out but not listed, is left out; B, listed but no longer laid out, returns at the
    // end of the first shelf.
    QCOMPARE(lib.booksOnShelf(0), firstShelf);
    QCOMPARE(lib.booksOnShelf(2), thirdShelf);
    QCOMPARE(lib.firstBookEntry(QStringLiteral("D")), 0);
    QCOMPARE(lib.countBooks(), 3);
}

void TestLibrary::unreadableBookListIsError26() {
    SavedLibrary app;
    QVERIFY(QFile::remove(app.path(QStringLiteral("books.dat"))));
    // A folder named books.dat cannot be read as a file, so reading stops with fatal error 26 and
    // logs it.
    QVERIFY(QDir().mkpath(app.path(QStringLiteral("books.dat"))));
    Library lib;
    readLibrary(app.ctx, lib);
    QVERIFY(app.ctx.settings.run.fatalError);
    QCOMPARE(app.ctx.settings.run.errorNumber, 26);
    QVERIFY(app.logLines().contains(QStringLiteral("ERR 26")));
}

void TestLibrary::damagedBookListIsError26_data() {
    QTest::addColumn<QByteArray>("content");
    // Each row is a list no save writes: a name without its folder line, a blank folder line,
    // bytes that are not text, and a name whose path climbs out of the folder.
    const QByteArray folder = "/library/books/";
    QTest::newRow("cut after a name") << QByteArray("C\r\n" + folder + "\r\nA\r\n");
    QTest::newRow("empty folder line") << QByteArray("C\r\n\r\nA\r\n" + folder + "\r\n");
    QTest::newRow("binary garbage") << QByteArray("\x03\x91\0\x7f\r\n\x01\x02\r\n");
    QTest::newRow("name leaving its folder") << QByteArray("../../etc/A\r\n" + folder + "\r\n");
}

// A list the program cannot have written is not taken for a list of missing books: the
// books would leave the shelves for good at the next save.
void TestLibrary::damagedBookListIsError26() {
    QFETCH(QByteArray, content);
    SavedLibrary app;
    app.write(QStringLiteral("books.dat"), content);
    Library lib;
    readLibrary(app.ctx, lib);
    QVERIFY(app.ctx.settings.run.fatalError);
    QCOMPARE(app.ctx.settings.run.errorNumber, 26);
    QVERIFY(app.logLines().contains(QStringLiteral("ERR 26")));
    // No book is checked, so none is dropped for missing.
    QVERIFY(!app.logLines().contains(QStringLiteral("MIN bk nexists")));
    QCOMPARE(app.feedback.messages.size(), 1);
    QCOMPARE(app.feedback.messages[0].text,
             QStringLiteral("E1: 26\n") +
                 QDir::toNativeSeparators(app.path(QStringLiteral("books.dat"))));
    // After the error the save is refused and books.dat keeps its damaged bytes.
    QVERIFY(!saveLibrary(app.ctx, lib));
    QCOMPARE(app.read(QStringLiteral("books.dat")), content);
}

// Two dots inside a name cannot leave the folder (the name keeps its ".tsb"): the list
// is read like any other.
void TestLibrary::twoDotsInABookNameAreNoDamage() {
    SavedLibrary app;
    app.write(QStringLiteral("books.dat"), "Tema 1..3\r\n/library/books/\r\n");
    Library lib;
    readLibrary(app.ctx, lib);
    QVERIFY(!app.ctx.settings.run.fatalError);
    QVERIFY(!app.logLines().contains(QStringLiteral("ERR 26")));
}

void TestLibrary::damagedBookStaysOnItsShelfMarked_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut short") << "cut short";
    QTest::newRow("emptied") << "emptied";
    QTest::newRow("zeros") << "zeros";
    QTest::newRow("garbled header") << "garbled header";
    QTest::newRow("changed parameter byte") << "changed parameter byte";
}

// One damaged book must not stop every start: it stays on its shelf, marked, and the
// others show their covers.
void TestLibrary::damagedBookStaysOnItsShelfMarked() {
    QFETCH(QString, damage);
    SavedLibrary app;
    const QString path = app.path(QStringLiteral("books/A.tsb"));
    const QByteArray sound = app.read(QStringLiteral("books/A.tsb"));
    QByteArray damaged = sound;
    // cut short drops the last 100 bytes, emptied leaves none, and zeros keeps the size but clears
    // every byte.
    if (damage == QLatin1String("cut short")) damaged = sound.left(sound.size() - 100);
    if (damage == QLatin1String("emptied")) damaged.clear();
    if (damage == QLatin1String("zeros")) damaged.fill('\0');
    // XOR with 0x5a changes every seventh byte of the header block, since 0x5a is not zero.
    if (damage == QLatin1String("garbled header"))
        for (int i = 0; i < hdr::BlockSize; i += 7)
            damaged[i] = char(damaged[i] ^ 0x5a);
    if (damage == QLatin1String("changed parameter byte")) {
        // The sound header's member table gives where the parameters member starts; its second
        // byte becomes 'x'.
        const BookHeader header = decodeHeader(sound.left(hdr::BlockSize));
        damaged[memberOffset(header.members, Parameters) + 1] = 'x';
    }
    app.write(QStringLiteral("books/A.tsb"), damaged);
    Library lib;
    QSignalSpy changed(&lib, &Library::changed);
    readLibrary(app.ctx, lib);

    // The damage is logged, with error 92 and the file's path, but shown to no one, and the read
    // goes on.
    QVERIFY(!app.ctx.settings.run.fatalError);
    QVERIFY(app.feedback.messages.isEmpty());
    QVERIFY(lib.isDamaged(QStringLiteral("A")));
    QCOMPARE(lib.booksOnShelf(0), QStringList({"C", "A"}));
    QVERIFY(changed.size() >= 1);
    for (const char* name : {"B", "C"}) {
        QVERIFY(!lib.isDamaged(QLatin1String(name)));
        // B and C each still got a cover, so one bad file does not stop the covers of the rest.
        QVERIFY(lib.layout.bookSlots[lib.findBookSlot(QLatin1String(name))].largeImageIndex >= 0);
    }
    const QStringList log = app.logLines();
    QVERIFY(log.contains(QStringLiteral("ERR 92")));
    QVERIFY(log.contains(QStringLiteral("MIN bk damaged: ") + path));
    // The book stays in the library; its file is left as it was.
    QVERIFY(saveLibrary(app.ctx, lib));
    QCOMPARE(app.read(QStringLiteral("books.dat")),
             crlf({"C", bookFolder(app), "A", bookFolder(app), "B", bookFolder(app)}));
    QCOMPARE(app.read(QStringLiteral("books/A.tsb")), damaged);
    // The mark belongs to this reading only: a sound file reads unmarked.
    app.write(QStringLiteral("books/A.tsb"), sound);
    Library again;
    readLibrary(app.ctx, again);
    QVERIFY(!again.isDamaged(QStringLiteral("A")));
    QVERIFY(!app.read(QStringLiteral("library.dat")).contains("amaged"));
}

void TestLibrary::saveFailures_data() {
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("error");
    QTest::newRow("books.dat cannot be written: error 94") << "books.dat" << false << 94;
    QTest::newRow("library.dat cannot be written: ignored") << "library.dat" << true << 0;
}

void TestLibrary::saveFailures() {
    QFETCH(QString, blocked);
    QFETCH(bool, saved);
    QFETCH(int, error);
    TempApp app;
    // A folder in the file's place makes its replacement fail.
    QVERIFY(QDir().mkpath(app.path(blocked)));
    const Library lib = sampleLibrary(bookFolder(app));
    QStringList steps;
    LibraryHooks hooks;
    hooks.savePreferences = [&] { steps << QStringLiteral("prefs"); };
    // The savePreferences hook runs once in both rows, whether or not a file fails.
    const bool result = saveLibrary(app.ctx, lib, hooks);
    QCOMPARE(result, saved);
    QCOMPARE(app.ctx.settings.run.fatalError, !saved);
    QCOMPARE(app.ctx.settings.run.errorNumber, error);
    QCOMPARE(steps, QStringList({"prefs"}));
    if (saved) {
        // books.dat holds six lines, a name and a folder for each of the three books, even though
        // library.dat could not be replaced.
        QCOMPARE(app.read(QStringLiteral("books.dat")).count('\n'), 6);
    } else {
        // The books.dat failure is shown as error 94 with the file's native path, and library.dat,
        // saved first, is already written.
        QCOMPARE(app.feedback.messages.value(0).text,
                 QStringLiteral("E1: 94\n") +
                     QDir::toNativeSeparators(app.path(QStringLiteral("books.dat"))));
        QVERIFY(app.read(QStringLiteral("library.dat")).startsWith("[Layout]\r\n"));
    }
}

void TestLibrary::bookListFileCheck() {
    SavedLibrary app;
    // The name must match a name line exactly: case counts, and a shelf caption is not a book.
    QVERIFY(bookInBookListFile(app.ctx, QStringLiteral("A")));
    QVERIFY(!bookInBookListFile(app.ctx, QStringLiteral("a")));
    QVERIFY(!bookInBookListFile(app.ctx, QStringLiteral("Uno")));
    QVERIFY(!app.ctx.settings.run.fatalError);
    QVERIFY(QFile::remove(app.path(QStringLiteral("books.dat"))));
    QVERIFY(!bookInBookListFile(app.ctx, QStringLiteral("A")));
    // Without the file the answer is false and error 25 is set as fatal.
    QCOMPARE(app.ctx.settings.run.errorNumber, 25);
    QVERIFY(app.ctx.settings.run.fatalError);
}

void TestLibrary::lookupEdgeValues() {
    Library lib = sampleLibrary(QStringLiteral("/x/"));
    QCOMPARE(lib.findBookSlot(QStringLiteral("A")), 1);
    // Not-found results differ by lookup: findBookSlot gives 49, the last slot, and findBookEntry
    // gives 0; both compare names with case.
    QCOMPARE(lib.findBookSlot(QStringLiteral("Z")), 49);
    QCOMPARE(lib.findBookSlot(QStringLiteral("a")), 49);
    QCOMPARE(lib.findBookEntry(QStringLiteral("B")), 3);
    QCOMPARE(lib.findBookEntry(QStringLiteral("Z")), 0);
    lib.entry(50).name = QStringLiteral("B"); // two entries of one name: the higher number
    QCOMPARE(lib.findBookEntry(QStringLiteral("B")), 50);
    QVERIFY(lib.nameIsFree(QStringLiteral("Z")));
    QVERIFY(!lib.nameIsFree(QStringLiteral("C")));
    QCOMPARE(lib.countShelves(), 3);
    QCOMPARE(lib.countBooks(), 3);
    lib.layout.groups[10].visible = true; // the spare group never counts
    QCOMPARE(lib.countShelves(), 3);
    lib.layout.bookSlots[1].visible = false; // a hidden slot is not found by its caption
    QCOMPARE(lib.findBookSlot(QStringLiteral("A")), 49);
    QVERIFY(lib.nameIsFree(QStringLiteral("A")));
    // countBooks follows visible slots, so hiding A's slot takes it from 3 to 2.
    QCOMPARE(lib.countBooks(), 2);
}

void TestLibrary::removeBook() {
    Library lib = sampleLibrary(QStringLiteral("/x/"));
    lib.setActiveShelf(3);
    lib.removeBook(QStringLiteral("C"));
    QCOMPARE(lib.booksOnShelf(0), QStringList({"A"}));
    // Group 0 keeps only A's slot 1; C's slot 0 is hidden and entry 1 freed, while A stays at
    // entry 2, so no entry moves.
    QCOMPARE(lib.layout.groups[0].links, QList<int>({1}));
    QVERIFY(!lib.layout.bookSlots[0].visible);
    QVERIFY(lib.entry(1).isFree());
    QCOMPARE(lib.entry(2).name, QStringLiteral("A"));
    // Removing C makes its shelf active in place of shelf 3: activeShelf counts from 1 and
    // activeGroup from 0.
    QCOMPARE(lib.activeShelf, 1);
    QCOMPARE(lib.layout.activeGroup, 0);
    QCOMPARE(lib.countBooks(), 2);
    // An unknown name takes nothing away from the shelves.
    lib.removeBook(QStringLiteral("Z"));
    QCOMPARE(lib.countBooks(), 2);
    QCOMPARE(lib.booksOnShelf(2), QStringList({"B"}));
    // The freed slot and entry are taken by the next book.
    QCOMPARE(lib.enterBook(QStringLiteral("D"), QStringLiteral("/x/"), 1), LibraryChange::Done);
    // D takes the slot 0 and entry 1 that C left, not ones after B.
    QCOMPARE(lib.findBookSlot(QStringLiteral("D")), 0);
    QCOMPARE(lib.findBookEntry(QStringLiteral("D")), 1);
}

QTEST_GUILESS_MAIN(TestLibrary)
#include "test_library.moc"
