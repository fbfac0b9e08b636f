/*
 * Tests the library's checks on book and shelf names and the changes it makes to shelves and to
 * book files on disk, each judged by a LibraryChange result. The Shelved fixture extends TempApp
 * with a Library that starts with two shelves, Uno and Dos. Its shelve() helper writes a real
 * container under books/ and enters it on the first shelf. Each data function fills rows that the
 * slot of the same name reads back with QFETCH. Enum results travel through the data columns as
 * int and are cast back when compared.
 */
#include "library/books.h"
#include "library/librarybooks.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// Each test builds its own Shelved, so no state carries over from one test to the next.
struct Shelved : TempApp {
    Shelved() {
        lib.addShelf(QStringLiteral("Uno"));
        lib.addShelf(QStringLiteral("Dos"));
    }
    // Entries are compared against this folder form, and bookFolder is also used to build the
    // expected folder after a move.
    QString books() const { return bookFolder(*this); }
    // A container in books/ entered on shelf Uno.
    void shelve(const QString& name) {
        // QVERIFY and QCOMPARE inside a helper only return from the helper, so a failure here is
        // reported but the calling test keeps running.
        QVERIFY(makeBook(*this, QStringLiteral("books/") + name + QStringLiteral(".tsb")));
        // The last argument 0 is a shelf index counted from zero, while activeShelf elsewhere
        // counts shelves from one.
        QCOMPARE(lib.enterBook(name, books(), 0), LibraryChange::Done);
    }
    Library lib;
};
} // namespace

class TestLibraryChanges : public QObject {
    Q_OBJECT
private slots:
    void bookNames_data();
    void bookNames();
    void nameKeyCapitalisesAccents();
    void shelfChanges_data();
    void shelfChanges();
    void shelfLimits();
    void addedFileMustBeABook_data();
    void addedFileMustBeABook();
    void addedLongNameRenamesTheFile();
    void addedNamesCompareExactly();
    void renameBook_data();
    void renameBook();
    void renameThatFailsOnDiskChangesNothing();
    void moveBook();
    void moveToItsOwnFolderDoesNothing();
    void deleteBookKeepsOrMovesTheFile_data();
    void deleteBookKeepsOrMovesTheFile();
};

// The name length limit shows in the rows: 24 characters pass and 25 give TooLong.
void TestLibraryChanges::bookNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    // The NameProblem is stored as int to match the int column and is cast back in bookNames.
    const auto row = [](const char* tag, const QString& name, NameProblem p) {
        QTest::newRow(tag) << name << int(p);
    };
    row("plain", QStringLiteral("Química orgánica"), NameProblem::None);
    row("24 characters", QString(24, QLatin1Char('x')), NameProblem::None);
    row("dots inside", QStringLiteral("v1.2 final"), NameProblem::None);
    // An empty name and a name of blanks alone both count as Blank.
    row("empty", QString(), NameProblem::Blank);
    row("only blanks", QStringLiteral("    "), NameProblem::Blank);
    row("25 characters", QString(25, QLatin1Char('x')), NameProblem::TooLong);
    row("slash", QStringLiteral("a/b"), NameProblem::PathSeparator);
    // This name also holds "..", yet the expected result is PathSeparator, so the separator rule
    // must be checked before the parent-folder rule.
    row("backslash", QStringLiteral("..\\b"), NameProblem::PathSeparator);
    row("parent folder", QStringLiteral(".."), NameProblem::ParentFolder);
    // Two dots anywhere in the name are refused, while the single dots in "v1.2 final" pass.
    row("two dots inside", QStringLiteral("a..b"), NameProblem::ParentFolder);
    row("colon", QStringLiteral("C:libro"), NameProblem::ForbiddenCharacter);
    row("question mark", QStringLiteral("¿Qué?"), NameProblem::ForbiddenCharacter);
    row("tab", QStringLiteral("a\tb"), NameProblem::ForbiddenCharacter);
    // A trailing dot or blank is refused like a forbidden character, following the file rules of
    // Windows.
    row("trailing dot", QStringLiteral("Libro."), NameProblem::ForbiddenCharacter);
    row("trailing blank", QStringLiteral("Libro "), NameProblem::ForbiddenCharacter);
    // Device names are matched without regard to case and also with an extension, but "CONSOLA",
    // which only begins with one, passes.
    row("device name", QStringLiteral("con"), NameProblem::ForbiddenCharacter);
    row("device name with extension", QStringLiteral("LPT1.txt"), NameProblem::ForbiddenCharacter);
    row("not a device", QStringLiteral("CONSOLA"), NameProblem::None);
    // Cyrillic letters fall outside the Windows-1252 code page.
    row("not Windows-1252", QStringLiteral("книга"), NameProblem::NotWindows1252);
}

void TestLibraryChanges::bookNames() {
    QFETCH(QString, name);
    QFETCH(int, problem);
    QCOMPARE(int(bookNameProblem(name)), problem);
    // In each of the three languages, the text is empty exactly when there is no problem to
    // describe.
    for (int language = 0; language < 3; ++language)
        QCOMPARE(nameProblemText(NameProblem(problem), language).isEmpty(),
                 problem == int(NameProblem::None));
}

void TestLibraryChanges::nameKeyCapitalisesAccents() {
    // Only the accented and plain lower-case letters shown change case. ß and å keep their form,
    // so "zß1å" becomes "Zß1å".
    QCOMPARE(nameKey(QStringLiteral("àéíõüçñ zß1å")), QStringLiteral("ÀÉÍÕÜÇÑ Zß1å"));
}

// Each row names an operation, its argument, the expected result and the captions of the visible
// shelves afterwards, in order.
void TestLibraryChanges::shelfChanges_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("shelves");
    // Leading and trailing blanks are trimmed, so "  Tres " is stored as "Tres".
    QTest::newRow("new shelf is trimmed")
        << "add"
        << "  Tres " << int(LibraryChange::Done) << QStringList{"Uno", "Dos", "Tres"};
    QTest::newRow("new shelf of blanks")
        << "add"
        << "   " << int(LibraryChange::BadName) << QStringList{"Uno", "Dos"};
    // Shelf names clash regardless of case, so "DOS" is taken by "Dos".
    QTest::newRow("new shelf taken in capitals")
        << "add"
        << "DOS" << int(LibraryChange::Taken) << QStringList{"Uno", "Dos"};
    QTest::newRow("rename") << "rename"
                            << "Ciencias" << int(LibraryChange::Done)
                            << QStringList{"Ciencias", "Dos"};
    // The clash check does not leave out the shelf being renamed, so shelf 0 cannot take its own
    // name in capitals.
    QTest::newRow("rename to itself in capitals")
        << "rename"
        << "UNO" << int(LibraryChange::Taken) << QStringList{"Uno", "Dos"};
    QTest::newRow("rename to blanks")
        << "rename"
        << "  " << int(LibraryChange::BadName) << QStringList{"Uno", "Dos"};
    QTest::newRow("delete empty shelf") << "delete"
                                        << "" << int(LibraryChange::Done) << QStringList{"Dos"};
    // The "delete-full" operation enters a book on shelf 0 before deleting it.
    QTest::newRow("delete shelf with a book")
        << "delete-full"
        << "" << int(LibraryChange::HoldsBooks) << QStringList{"Uno", "Dos"};
}

void TestLibraryChanges::shelfChanges() {
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(int, change);
    QFETCH(QStringList, shelves);
    Shelved app;
    // This makes shelf 1, Uno, the active shelf, so each delete row removes the active shelf, and
    // the final check shows the library moves the active shelf elsewhere.
    app.lib.setActiveShelf(1);
    if (operation == QLatin1String("delete-full"))
        app.lib.enterBook(QStringLiteral("A"), app.books(), 0);
    // This snapshot is compared against the layout afterwards to prove that a refused change
    // leaves it untouched.
    const ShelfLayout before = app.lib.layout;
    // Starting from NotFound means an operation name that matches none of the branches fails the
    // comparison.
    LibraryChange result = LibraryChange::NotFound;
    if (operation == QLatin1String("add")) result = app.lib.addShelf(name);
    if (operation == QLatin1String("rename")) result = app.lib.renameShelf(0, name);
    if (operation.startsWith(QLatin1String("delete"))) result = app.lib.deleteShelf(0);
    QCOMPARE(int(result), change);
    QStringList names;
    // visibleShelves yields group indexes, and their captions are collected in that order.
    for (const int g : app.lib.visibleShelves())
        names << app.lib.layout.groups[g].caption;
    QCOMPARE(names, shelves);
    if (result != LibraryChange::Done) QCOMPARE(app.lib.layout, before);
    // The active shelf is always a visible one.
    QVERIFY(app.lib.layout.groups[app.lib.activeShelf - 1].visible);
}

// A bare Library with no shelves, separate from any TempApp.
void TestLibraryChanges::shelfLimits() {
    Library lib;
    QCOMPARE(lib.addShelf(QStringLiteral("Primera")), LibraryChange::Done);
    QCOMPARE(lib.activeShelf, 1); // the only shelf becomes the active one
    // The only remaining shelf cannot be deleted.
    QCOMPARE(lib.deleteShelf(0), LibraryChange::LastShelf);
    // With "Primera" this makes ten shelves, and the next add is refused with ShelvesFull.
    for (int n = 2; n <= 10; ++n)
        QCOMPARE(lib.addShelf(QString::number(n)), LibraryChange::Done);
    QCOMPARE(lib.addShelf(QStringLiteral("Once")), LibraryChange::ShelvesFull);
    // Group 10, the eleventh, exists in the layout but stays hidden after the refused add.
    QVERIFY(!lib.layout.groups[10].visible);
    // A new shelf reuses the first hidden group.
    QCOMPARE(lib.deleteShelf(3), LibraryChange::Done);
    // addShelf reports the group it used through this pointer. Deleting group 3 hides it, and the
    // next add takes it again.
    int group = -1;
    QCOMPARE(lib.addShelf(QStringLiteral("Otra"), &group), LibraryChange::Done);
    QCOMPARE(group, 3);
}

// The content column picks how the file is made: empty means a real book from makeBook, "cut"
// means a real book with its last 100 bytes removed, "-" means no file at all, and anything else
// is written as the file's bytes.
void TestLibraryChanges::addedFileMustBeABook_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("change");
    QTest::newRow("text file") << QByteArray("hola\r\n") << "Notas.tsb"
                               << int(LibraryChange::NotABook);
    QTest::newRow("header of zeros")
        << QByteArray(4096, '\0') << "Ceros.tsb" << int(LibraryChange::NotABook);
    // Real book bytes under another extension are still refused.
    QTest::newRow("book without .tsb")
        << QByteArray() << "Libro.dat" << int(LibraryChange::NotABook);
    QTest::newRow("book") << QByteArray() << "Libro.tsb" << int(LibraryChange::Done);
    // A book that is damaged past its header goes on the shelf marked, the program running.
    QTest::newRow("book cut short") << QByteArray("cut") << "Libro.tsb" << int(LibraryChange::Done);
    QTest::newRow("no such file") << QByteArray("-") << "Nada.tsb" << int(LibraryChange::NotFound);
}

void TestLibraryChanges::addedFileMustBeABook() {
    QFETCH(QByteArray, content);
    QFETCH(QString, file);
    QFETCH(int, change);
    Shelved app;
    app.install({QStringLiteral("image_p.bmp")});
    const QString path = app.path(QStringLiteral("books/") + file);
    // Both the intact and the cut book start from a real container.
    if (content.isEmpty() || content == "cut")
        QVERIFY(makeBook(app, QStringLiteral("books/") + file));
    if (content == "cut")
        app.write(QStringLiteral("books/") + file,
                  app.read(QStringLiteral("books/") + file).chopped(100));
    else if (!content.isEmpty() && content != "-")
        app.write(QStringLiteral("books/") + file, content);
    // The last argument is the shelf, index 1 (Dos), which booksOnShelf(1) lists below.
    const AddedBook added = addBookFile(app.ctx, app.lib, path, 1);
    QCOMPARE(int(added.change), change);
    // A refused file adds no entry at all.
    QCOMPARE(app.lib.countBooks(), change == int(LibraryChange::Done) ? 1 : 0);
    // No row sets the fatal error flag, the cut-short book included.
    QVERIFY(!app.ctx.settings.run.fatalError);
    if (change == int(LibraryChange::Done)) {
        QCOMPARE(app.lib.booksOnShelf(1), QStringList({"Libro"}));
        // The newly added book becomes currentBook.
        QCOMPARE(app.lib.entry(app.lib.currentBook),
                 (BookEntry{QStringLiteral("Libro"), app.books()}));
        QCOMPARE(app.lib.isDamaged(QStringLiteral("Libro")), content == "cut");
        // The damaged book has no large image in its slot (-1), while the intact one has index 0.
        QCOMPARE(app.lib.layout.bookSlots[0].largeImageIndex, content == "cut" ? -1 : 0);
    }
}

// The file name, "Geografía de las regiones" followed by five x's, is far over 24 characters. The
// book takes the first 24, which drops the final "s", and the file on disk is renamed to match.
void TestLibraryChanges::addedLongNameRenamesTheFile() {
    Shelved app;
    const QString longName = QStringLiteral("Geografía de las regiones"); // 25 characters
    QVERIFY(makeBook(app, QStringLiteral("books/") + longName + QStringLiteral("xxxxx.tsb")));
    const AddedBook added =
        addBookFile(app.ctx, app.lib,
                    app.path(QStringLiteral("books/") + longName + QStringLiteral("xxxxx.tsb")), 0);
    QCOMPARE(added.change, LibraryChange::Done);
    QCOMPARE(added.name, longName.left(24));
    QVERIFY(QFileInfo::exists(app.path(QStringLiteral("books/Geografía de las regione.tsb"))));
    QVERIFY(!QFileInfo::exists(
        app.path(QStringLiteral("books/") + longName + QStringLiteral("xxxxx.tsb"))));
    // Entries are numbered from 1 here, and the first entry's container path points at the renamed
    // file.
    QVERIFY(QFileInfo::exists(app.lib.entry(1).containerPath()));
}

// Adding a file compares names exactly: an identical name is Taken, but a capitalised one is
// accepted. renameBook_data shows that renaming compares without regard to case.
void TestLibraryChanges::addedNamesCompareExactly() {
    Shelved app;
    app.shelve(QStringLiteral("Física"));
    QVERIFY(makeBook(app, QStringLiteral("other/Física.tsb")));
    QVERIFY(makeBook(app, QStringLiteral("other/FÍSICA.tsb")));
    QCOMPARE(addBookFile(app.ctx, app.lib, app.path(QStringLiteral("other/Física.tsb")), 0).change,
             LibraryChange::Taken);
    QCOMPARE(addBookFile(app.ctx, app.lib, app.path(QStringLiteral("other/FÍSICA.tsb")), 0).change,
             LibraryChange::Done);
    QCOMPARE(app.lib.countBooks(), 2);
}

// The rows show that renaming compares names without regard to case, the book's own name included,
// and reports name problems as BadName.
void TestLibraryChanges::renameBook_data() {
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("change");
    QTest::newRow("new name") << "Química" << int(LibraryChange::Done);
    QTest::newRow("own name with accented capital") << "FÍSICA" << int(LibraryChange::Taken);
    QTest::newRow("other book's name in capitals") << "HISTORIA" << int(LibraryChange::Taken);
    QTest::newRow("blanks") << "   " << int(LibraryChange::BadName);
    QTest::newRow("climbs out of the folder") << "../Física" << int(LibraryChange::BadName);
    QTest::newRow("file system refuses") << "Física?" << int(LibraryChange::BadName);
}

void TestLibraryChanges::renameBook() {
    QFETCH(QString, newName);
    QFETCH(int, change);
    Shelved app;
    app.shelve(QStringLiteral("Física"));
    app.shelve(QStringLiteral("Historia"));
    // The name is qualified because the test slot renameBook hides the library function inside
    // this class.
    QCOMPARE(int(tessera::renameBook(app.ctx, app.lib, QStringLiteral("Física"), newName)), change);
    const bool done = change == int(LibraryChange::Done);
    // After a refusal the book keeps its old name.
    const QString now = done ? newName : QStringLiteral("Física");
    QCOMPARE(app.lib.booksOnShelf(0), QStringList({now, "Historia"}));
    QCOMPARE(app.lib.entry(1).name, now);
    QVERIFY(QFileInfo::exists(app.path(QStringLiteral("books/") + now + QStringLiteral(".tsb"))));
    // The old file is gone only when the rename went through.
    QCOMPARE(QFileInfo::exists(app.path(QStringLiteral("books/Física.tsb"))), !done);
}

// Deleting the container first makes the rename on disk fail.
void TestLibraryChanges::renameThatFailsOnDiskChangesNothing() {
    Shelved app;
    app.shelve(QStringLiteral("Física"));
    QVERIFY(QFile::remove(app.path(QStringLiteral("books/Física.tsb"))));
    // A full copy of the library, so that both its layout and its entries can be compared
    // afterwards.
    const Library before = app.lib;
    QCOMPARE(
        tessera::renameBook(app.ctx, app.lib, QStringLiteral("Física"), QStringLiteral("Química")),
        LibraryChange::FileFailed);
    QCOMPARE(app.lib.layout, before.layout);
    QCOMPARE(app.lib.entries, before.entries);
    // A stranger's file under the new name is not overwritten either.
    app.shelve(QStringLiteral("Historia"));
    // A file under the target name that is not in the library.
    app.write(QStringLiteral("books/Arte.tsb"), "ajeno");
    QCOMPARE(
        tessera::renameBook(app.ctx, app.lib, QStringLiteral("Historia"), QStringLiteral("Arte")),
        LibraryChange::FileExists);
    QCOMPARE(app.read(QStringLiteral("books/Arte.tsb")), QByteArray("ajeno"));
    // Historia sits at entry 2 because Física still holds entry 1 after its failed rename.
    QCOMPARE(app.lib.findBookEntry(QStringLiteral("Historia")), 2);
}

// A move copies the container byte for byte into the new folder, removes the old file and updates
// the entry's folder.
void TestLibraryChanges::moveBook() {
    Shelved app;
    app.shelve(QStringLiteral("Física"));
    const QByteArray content = app.read(QStringLiteral("books/Física.tsb"));
    // The destination folder is created before the move.
    QVERIFY(QDir().mkpath(app.path(QStringLiteral("moved"))));
    QCOMPARE(tessera::moveBook(app.ctx, app.lib, 1, app.path(QStringLiteral("moved"))),
             LibraryChange::Done);
    QCOMPARE(app.lib.entry(1).folder, bookFolder(app, QStringLiteral("moved")));
    QCOMPARE(app.read(QStringLiteral("moved/Física.tsb")), content);
    QVERIFY(!QFileInfo::exists(app.path(QStringLiteral("books/Física.tsb"))));
}

void TestLibraryChanges::moveToItsOwnFolderDoesNothing() {
    Shelved app;
    app.shelve(QStringLiteral("Física"));
    const QByteArray content = app.read(QStringLiteral("books/Física.tsb"));
    // The same folder, written another way.
    const QString sameFolder = app.path(QStringLiteral("books/../books/"));
    // The path with ".." leads back to books/, so moveBook reports Unchanged and leaves the file
    // and entry as they were.
    QCOMPARE(tessera::moveBook(app.ctx, app.lib, 1, sameFolder), LibraryChange::Unchanged);
    QCOMPARE(app.read(QStringLiteral("books/Física.tsb")), content);
    QCOMPARE(app.lib.entry(1).folder, app.books());
}

// When moveFile is true, the file goes into kept/, which already holds a file of the same name.
void TestLibraryChanges::deleteBookKeepsOrMovesTheFile_data() {
    QTest::addColumn<bool>("moveFile");
    QTest::newRow("box unticked keeps the file") << false;
    QTest::newRow("box ticked moves the file aside") << true;
}

// A deleted book's file is never destroyed: it stays, or it moves into the given folder
// under a free name.
void TestLibraryChanges::deleteBookKeepsOrMovesTheFile() {
    // The rows either pass an empty folder, which keeps the file in place, or the kept/ folder,
    // which moves it there.
    QFETCH(bool, moveFile);
    Shelved app;
    app.shelve(QStringLiteral("Física"));
    app.shelve(QStringLiteral("Historia"));
    // Dos is made active so the test can check that deleting a book from Uno leaves the active
    // shelf alone.
    app.lib.setActiveShelf(2);
    const QByteArray content = app.read(QStringLiteral("books/Física.tsb"));
    // A file already named Física.tsb in kept/ forces the moved one to take the free name "Física
    // 2.tsb".
    app.write(QStringLiteral("kept/Física.tsb"), "an earlier one");
    const QString kept = moveFile ? app.path(QStringLiteral("kept")) : QString();
    QCOMPARE(tessera::deleteBook(app.lib, QStringLiteral("Física"), kept), LibraryChange::Done);
    QCOMPARE(app.lib.booksOnShelf(0), QStringList({"Historia"}));
    // Entry 1 is marked free rather than removed.
    QVERIFY(app.lib.entry(1).isFree());
    QCOMPARE(app.lib.activeShelf, 2);
    QCOMPARE(QFileInfo::exists(app.path(QStringLiteral("books/Física.tsb"))), !moveFile);
    QCOMPARE(app.read(QStringLiteral("kept/Física 2.tsb")), moveFile ? content : QByteArray());
    QCOMPARE(app.read(QStringLiteral("kept/Física.tsb")), QByteArray("an earlier one"));
    // Deleting the same name again finds no book.
    QCOMPARE(tessera::deleteBook(app.lib, QStringLiteral("Física"), kept), LibraryChange::NotFound);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication.
QTEST_GUILESS_MAIN(TestLibraryChanges)
#include "test_library_changes.moc"
