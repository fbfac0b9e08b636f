// The library's dialogs and mirrors on the real windows of a started program.
#include "bookfiles/container.h"
#include "forms/librarydialogs.h"
#include "forms/librarymirrors.h"
#include "forms/shelfbar.h"
#include "forms/tesseraapp.h"
#include "forms/tpanhadirlibro.h"
#include "forms/tpconfiguracion.h"
#include "forms/tpconsejos.h"
#include "forms/tpeliminarestanteria.h"
#include "forms/tpeliminarlibro.h"
#include "forms/tpmensaje.h"
#include "forms/tpmoverlibro.h"
#include "forms/tpnuevaestanteria.h"
#include "forms/tpnuevolibro.h"
#include "forms/tpprincipal.h"
#include "forms/tprenombrarestanteria.h"
#include "forms/tprenombrarlibro.h"
#include "library/books.h"
#include "library/libraryfiles.h"
#include "shell/eventspause.h"
#include "support/program.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QtTest>
#include <span>

using namespace tessera;
using namespace tessera::test;

namespace {

// A started single-user program whose message boxes are answered and remembered.
struct LibraryProgram : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    Library& lib() { return app->library(); }
    QString entry(int n) { return app->ctx().entry(n); }
    // The books folder path of this installation. Callers add file names straight after it, so it
    // ends with a separator.
    QString books() { return bookFolder(files); }

    // Triggers the menu item and runs the steps once the dialog it opens is ready;
    // false when the dialog never showed.
    template <typename D> bool withDialog(const char* item, std::function<void(D*)> steps) {
        // The dialog object is fetched before the trigger. whileShowing triggers the named item
        // and runs the steps once the dialog appears, and it returns false when the dialog never
        // shows.
        D* dialog = form<D>();
        return whileShowing(main(), QLatin1String(item), dialog, [&] { steps(dialog); });
    }

    // The library as the program would read it from its files now.
    Library onDisk() {
        // A separate Library filled from the files tells what was saved, apart from what the
        // program holds in memory.
        Library read;
        readLibrary(app->ctx(), read);
        return read;
    }
    // Both sides are trimmed, so blanks around a label's text do not hide a match.
    bool hasMessage(const QString& text) const {
        for (const QString& m : messages)
            if (m.trimmed() == text.trimmed()) return true;
        return false;
    }
    // A book file in the books folder, entered on the shelf (group index).
    void shelveBook(const QString& name, int group) {
        // A failing QVERIFY inside this void helper returns only from the helper. The case is
        // marked failed but goes on.
        QVERIFY(makeBook(files, QStringLiteral("books/") + name + QStringLiteral(".tsb")));
        // group is a zero-based group index, while shelf numbers in the menus and the bar start at
        // 1.
        lib().enterBook(name, books(), group);
    }

    // Texts of every box, in the order they appeared. init clears the list before each case.
    QStringList messages;
    bool answerNo = false; // questions are answered "No" while it is set
    // Every box is closed. A visible Btn_Si means a question, answered Btn_No while answerNo is
    // set and Btn_Si otherwise. Any other box gets Btn_OK.
    AutoAnswer<TPMensaje> answers{[this](TPMensaje* box) {
        messages << box->L_Mensaje->text();
        if (box->Btn_Si->isVisible())
            (answerNo ? box->Btn_No : box->Btn_Si)->click();
        else
            box->Btn_OK->click();
    }};
};

// Captions of the visible items, in their order.
QStringList shownItems(const QList<QAction*>& items) {
    QStringList shown;
    for (QAction* item : items)
        if (item->isVisible()) shown << item->text();
    return shown;
}

// A shelf counts only when its menu item and its bar item are both checked, so two mirrors that
// disagree leave that shelf out.
QList<int> markedShelves(const TPPrincipal& main) {
    QList<int> marked;
    for (int k = 0; k < 10; ++k)
        if (main.commands().shelfItem(MirrorPlace::Menu, k + 1)->isChecked() &&
            main.commands().shelfItem(MirrorPlace::Bar, k + 1)->isChecked())
            marked << k + 1;
    return marked;
}

// Drops the book of the slot on the header of the shelf, as the end of a drag does;
// true when the bar took it.
bool dropOnHeader(ShelfBar& bar, int slot, int shelf) {
    // The drag is built by hand: a drag-enter event, then a drop event, both carrying the same
    // mime data at the centre of the band's header. The data is deleted only after both events
    // have been sent.
    ShelfBand* target = bar.band(shelf);
    QMimeData* data = ShelfBar::bookMimeData(slot);
    const QPoint at = target->header()->geometry().center();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    delete data;
    // The result is whether the band accepted the drop, which the disabled-events case needs in
    // order to tell a refused drop from one that was taken.
    return dropped.isAccepted();
}

// What the person sees of the library in the main window.
QStringList libraryOnScreen(LibraryProgram& p) {
    // A flat snapshot of everything the library shows: open bands, side bar books, menu books,
    // drop-down books, marked shelves, the pane label, the shelf drop-down and whether a book is
    // open. Two snapshots compare as whole lists.
    TPPrincipal& main = p.main();
    QStringList seen;
    QStringList open;
    for (int shelf = 1; shelf <= 10; ++shelf)
        if (main.Libreria_Vista->isShelfExpanded(shelf)) open << QString::number(shelf);
    seen << QStringLiteral("open: ") + open.join(QLatin1Char(','));
    seen << QStringLiteral("bar: ") + main.Libreria_Vista->shownBooks().join(QLatin1Char(','));
    seen << QStringLiteral("menu: ") +
                shownItems(bookItems(main, MirrorPlace::Menu)).join(QLatin1Char(','));
    seen << QStringLiteral("drop-down: ") +
                shownItems(bookItems(main, MirrorPlace::Bar)).join(QLatin1Char(','));
    QStringList marked;
    // Unlike markedShelves, a shelf counts here when either mirror is checked, so a change in only
    // one mirror still alters the snapshot.
    for (int k = 0; k < 10; ++k)
        if (main.commands().shelfItem(MirrorPlace::Menu, k + 1)->isChecked() ||
            main.commands().shelfItem(MirrorPlace::Bar, k + 1)->isChecked())
            marked << QString::number(k + 1);
    seen << QStringLiteral("marked: ") + marked.join(QLatin1Char(','));
    seen << QStringLiteral("pane: ") + child<QLabel>(main, "Panel_Estanteria").text();
    seen << QStringLiteral("shelf drop-down: ") + main.commands().shelfDropDown()->text();
    seen << QStringLiteral("book open: ") +
                (p.app->bookOpen() ? QStringLiteral("yes") : QStringLiteral("no"));
    return seen;
}

// Shelves A..D with books: A holds "a1"; B "b1", "b2"; C "c1", "c2", "c3"; D none.
void stockShelves(LibraryProgram& p) {
    // Group 0 is renamed to A and three shelves are added, so the groups are A, B, C and D with
    // indices 0 to 3.
    Library& lib = p.lib();
    lib.renameShelf(0, QStringLiteral("A"));
    for (const char* name : {"B", "C", "D"})
        lib.addShelf(QString::fromLatin1(name));
    // The books are entered out of shelf order, so slot order differs from shelf order. For
    // example, shelf C lists c3 first because c3 took the first slot, then c1 and c2.
    const QList<std::pair<const char*, int>> books{{"c3", 2}, {"a1", 0}, {"b1", 1},
                                                   {"c1", 2}, {"b2", 1}, {"c2", 2}};
    for (const auto& [name, group] : books)
        lib.enterBook(QString::fromLatin1(name), p.books(), group);
    // These books have no files: only their names and folder are entered in the library.
    p.app->library().reloaded();
}

// What a case could leave behind for the next one to see.
struct Traces {
    // Each key is a path relative to the application folder and includes files in subfolders and
    // hidden files. The log is left out because every start writes to it.
    QMap<QString, QByteArray> files; // every file of the application directory but the log
    ShelfLayout layout;
    QString userName;
    int libraryStyle = 0;
    int language = 0;
    QString title;
    QStringList shownWindows;
    Qt::ToolBarArea interfaceBar = Qt::NoToolBarArea;
    bool bookOpen = false;

    // The snapshot copies every file, the shelf layout, three settings, the Exit item's text and
    // the class names of visible top-level windows. It also records where the interface bar sits
    // and whether a book is open.
    static Traces of(LibraryProgram& p) {
        Traces t;
        QDirIterator it(p.files.dir.path(), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(p.files.dir.path()).relativeFilePath(path);
            if (name != QLatin1String("log.txt")) t.files.insert(name, p.files.read(name));
        }
        t.layout = p.lib().layout;
        const Settings& s = p.app->ctx().settings;
        t.userName = s.user.userName;
        t.libraryStyle = s.ui.libraryStyle;
        t.language = s.install.currentLanguage;
        // The Exit item's text changes with the interface language, so it shows the language a
        // person actually sees.
        t.title = p.main().commands().menuItem(Command::Exit)->text();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) t.shownWindows << w->metaObject()->className();
        // The names are sorted, so only which windows are shown matters and not the order Qt lists
        // them in.
        t.shownWindows.sort();
        t.interfaceBar = p.main().toolBarArea(p.main().Barra_Interfaz);
        t.bookOpen = p.app->bookOpen();
        return t;
    }
};

} // namespace

class TestLibraryDialogs : public QObject {
    Q_OBJECT
    // One program for every case that needs no installation of its own, put back to a
    // fresh start before each case.
    std::unique_ptr<LibraryProgram> program_;
    // fresh_ is captured once in initTestCase, right after the first start.
    // theNextCaseFindsAFreshStart compares a later snapshot with it.
    Traces fresh_; // right after the program's first start
    // What the dialogs ask the person through when no case stands in for them.
    decltype(TPNuevoLibro::chooseFolder) newBookFolder_;
    decltype(TPMoverLibro::chooseFolder) moveFolder_;
    decltype(TPAnhadirLibro::chooseFiles) addFiles_;

private slots:
    void initTestCase() {
        program_ = std::make_unique<LibraryProgram>();
        QVERIFY(program_->start());
        fresh_ = Traces::of(*program_);
        newBookFolder_ = program_->form<TPNuevoLibro>()->chooseFolder;
        moveFolder_ = program_->form<TPMoverLibro>()->chooseFolder;
        addFiles_ = program_->form<TPAnhadirLibro>()->chooseFiles;
    }
    void init() {
        // The messages are cleared after the reset, so hasMessage sees only the boxes of the
        // current case.
        QVERIFY(program_->reset());
        program_->messages.clear();
    }
    void cleanup() {
        // A case's stand-ins hold its locals: they go with the case.
        program_->form<TPNuevoLibro>()->chooseFolder = newBookFolder_;
        program_->form<TPMoverLibro>()->chooseFolder = moveFolder_;
        program_->form<TPAnhadirLibro>()->chooseFiles = addFiles_;
    }
    void cleanupTestCase() { program_.reset(); }

    // These two run in this order: the second sees the first one's program.
    void aCaseLeavesItsMarks();
    void theNextCaseFindsAFreshStart();
    void oneShelfStyleListsTheClickedShelf();
    void treeStyleListsTheOpenShelves();
    void collapseAllRunsTheBarInTenths();
    void onlyShelfSevenBecomesTheActiveOne();
    void droppedBookIsSavedOnItsNewShelf();
    void clickOrDropWhileEventsAreDisabledChangesNothing_data();
    void clickOrDropWhileEventsAreDisabledChangesNothing();
    void mirrorsFollowTheModel_data();
    void mirrorsFollowTheModel();
    void tenthShelfClosesTheDialogAndEleventhIsRefused();
    void shelfNames_data();
    void shelfNames();
    void renameShelf();
    void deleteShelf();
    void addThreeFilesOfWhichOneIsTaken();
    void addedLongNameIsCutOnDisk();
    void addedFileMustBeABook();
    void deleteBook_data();
    void deleteBook();
    void renameBook();
    void newBookCarriesTheUserDataAndCover();
    void newBookNames_data();
    void newBookNames();
    void newBookFieldsRefuseWhatTheFileCannotHold_data();
    void newBookFieldsRefuseWhatTheFileCannotHold();
    void moveBook();
    void bookPermissionsInMultiUserMode();
};

// The case makes one change of each kind that Traces records, then proves each one differs from
// fresh_. Without that, the equality in the next case would prove nothing.
void TestLibraryDialogs::aCaseLeavesItsMarks() {
    LibraryProgram& p = *program_;
    p.files.write(QStringLiteral("notes/left.txt"), "left behind");
    p.lib().addShelf(QStringLiteral("Marked"));
    p.shelveBook(QStringLiteral("marked"), 1);
    // The save makes library.dat differ on disk, not only in memory.
    p.app->saveLibrary();
    // Item numbers start at 1 while slots start at 0, hence the + 1. Opening the book is what sets
    // bookOpen.
    p.main()
        .commands()
        .bookItem(MirrorPlace::Menu, p.lib().findBookSlot(QStringLiteral("marked")) + 1)
        ->trigger();
    p.main().findChild<QAction*>(QStringLiteral("Submenu_Idioma_Ingles"))->trigger();
    Settings& s = p.app->ctx().settings;
    s.user.userName = QStringLiteral("Marker");
    // The value 5 only has to differ from the fresh style.
    s.ui.libraryStyle = 5;
    p.app->writePreferences();
    // The interface bar is moved to the bottom area, so interfaceBar differs from the fresh value.
    p.main().addToolBar(Qt::BottomToolBarArea, p.main().Barra_Interfaz);
    // A dialog left open changes the list of visible top-level windows.
    p.form<TPNuevaEstanteria>()->show();
    // The log is marked, so the next case can check that the new start's log does not hold this
    // line.
    p.app->ctx().log(QStringLiteral("TST marked"));
    // Each mark is there, or the next case would prove nothing.
    const Traces now = Traces::of(p);
    QVERIFY(now.files.contains(QStringLiteral("notes/left.txt")));
    QVERIFY(now.files.value(QStringLiteral("library.dat")) !=
            fresh_.files.value(QStringLiteral("library.dat")));
    QVERIFY(now.layout != fresh_.layout);
    QVERIFY(now.bookOpen);
    QVERIFY(now.language != fresh_.language && now.title != fresh_.title);
    QVERIFY(now.userName != fresh_.userName && now.libraryStyle != fresh_.libraryStyle);
    QVERIFY(now.shownWindows != fresh_.shownWindows);
    QVERIFY(now.interfaceBar != fresh_.interfaceBar);
    QVERIFY(p.log().contains(QStringLiteral("TST marked")));
}

// Every file must match fresh_ byte for byte, and the set of file names must be the same, so a
// file left behind or removed shows.
void TestLibraryDialogs::theNextCaseFindsAFreshStart() {
    LibraryProgram& p = *program_;
    const Traces now = Traces::of(p);
    QCOMPARE(now.files.keys(), fresh_.files.keys());
    for (const QString& name : now.files.keys())
        QVERIFY2(now.files[name] == fresh_.files[name], qPrintable(name));
    QCOMPARE(now.layout, fresh_.layout);
    QCOMPARE(now.userName, fresh_.userName);
    QCOMPARE(now.libraryStyle, fresh_.libraryStyle);
    QCOMPARE(now.language, fresh_.language);
    QCOMPARE(now.title, fresh_.title);
    QCOMPARE(now.shownWindows, fresh_.shownWindows);
    QCOMPARE(now.interfaceBar, fresh_.interfaceBar);
    QVERIFY(!now.bookOpen);
    QCOMPARE(p.lib().currentBook, 0);
    const QStringList log = p.log();
    QVERIFY(!log.contains(QStringLiteral("TST marked")));
    // No "book open" line may appear at all, because the book opened by the earlier case must not
    // survive the reset.
    QVERIFY(log.filter(QStringLiteral("book open")).isEmpty());
    // The log holds the new start's reading, from its first line on.
    QVERIFY(inOrder(log, {"MIN app_act mono", "MIN app_act rd lib", "MIN timer on"}));
}

// In view 2, one of the one-shelf styles, a click on the header of band 3 makes shelf 3 active and
// lists only its books.
void TestLibraryDialogs::oneShelfStyleListsTheClickedShelf() {
    LibraryProgram& p = *program_;
    stockShelves(p);
    p.lib().setView(2);
    QTest::mouseClick(p.main().Libreria_Vista->band(3)->header(), Qt::LeftButton);
    QCOMPARE(p.lib().activeShelf, 3);
    // Slot order: c3 took the first slot, c1 and c2 came later.
    QCOMPARE(shownItems(bookItems(p.main(), MirrorPlace::Menu)), (QStringList{"c3", "c1", "c2"}));
    QCOMPARE(shownItems(bookItems(p.main(), MirrorPlace::Bar)), (QStringList{"c3", "c1", "c2"}));
    // Only shelf 3 is marked, in both the menu and the bar.
    QCOMPARE(markedShelves(p.main()), QList<int>{3});
    QCOMPARE(child<QLabel>(p.main(), "Panel_Estanteria").text(), QStringLiteral("C"));
    // Shelf items list every shelf, whichever one is active.
    QCOMPARE(shownItems(shelfItems(p.main(), MirrorPlace::Menu)),
             (QStringList{"A", "B", "C", "D"}));

    // A shelf item of the bar makes its shelf the active one too.
    p.main().commands().shelfItem(MirrorPlace::Bar, 2)->trigger();
    QCOMPARE(shownItems(bookItems(p.main(), MirrorPlace::Menu)), (QStringList{"b1", "b2"}));
    QCOMPARE(child<QLabel>(p.main(), "Panel_Estanteria").text(), QStringLiteral("B"));

    // A book item opens its book: it becomes the current book and its cover shows.
    p.lib().setView(0);
    p.shelveBook(QStringLiteral("real"), 1);
    // The book lists are rebuilt here, after the new book was entered.
    p.main().libraryMirrors().updateBookLists();
    const int slot = p.lib().findBookSlot(QStringLiteral("real"));
    p.main().commands().bookItem(MirrorPlace::Menu, slot + 1)->trigger();
    QVERIFY(p.app->bookOpen());
    QCOMPARE(p.lib().entry(p.lib().currentBook).name, QStringLiteral("real"));
    QVERIFY(p.main().Portada_Libro->isVisible());
    QVERIFY(p.log().contains(QStringLiteral("PRC book open: real")));
    // Clicking a shelf closes the open book first.
    QTest::mouseClick(p.main().Libreria_Vista->band(1)->header(), Qt::LeftButton);
    QVERIFY(!p.app->bookOpen());
    QVERIFY(!p.main().Portada_Libro->isVisible());
}

// View 9 is a tree style. Collapsing every shelf first means only the two clicked shelves end up
// open.
void TestLibraryDialogs::treeStyleListsTheOpenShelves() {
    LibraryProgram& p = *program_;
    stockShelves(p);
    ShelfBar& bar = *p.main().Libreria_Vista;
    p.lib().setView(9);
    p.main().findChild<QAction*>(QStringLiteral("Submenu_Est_Ninguna"))->trigger();
    for (int shelf : {1, 2})
        QTest::mouseClick(bar.band(shelf)->header(), Qt::LeftButton);
    QVERIFY(bar.isShelfExpanded(1) && bar.isShelfExpanded(2) && !bar.isShelfExpanded(3));
    // The menu lists the books of every open shelf in slot order: a1 from A, then b1 and b2 from
    // B.
    QCOMPARE(shownItems(bookItems(p.main(), MirrorPlace::Menu)), (QStringList{"a1", "b1", "b2"}));
    QCOMPARE(markedShelves(p.main()), (QList<int>{1, 2}));
    // With two shelves open, the pane shows "  -" instead of a shelf name.
    QCOMPARE(child<QLabel>(p.main(), "Panel_Estanteria").text(), QStringLiteral("  -"));

    // Opening every shelf lists all six books in slot order, which is the order stockShelves
    // entered them.
    p.main().findChild<QAction*>(QStringLiteral("Submenu_Est_Todas"))->trigger();
    QCOMPARE(shownItems(bookItems(p.main(), MirrorPlace::Menu)),
             (QStringList{"c3", "a1", "b1", "c1", "b2", "c2"}));
    // Shelf D has no books but is still marked as open.
    QCOMPARE(markedShelves(p.main()), (QList<int>{1, 2, 3, 4}));
}

// In view 10, with every shelf open, collapsing them all must move the progress bar in ten steps
// of ten.
void TestLibraryDialogs::collapseAllRunsTheBarInTenths() {
    LibraryProgram& p = *program_;
    stockShelves(p);
    p.lib().setView(10);
    p.main().findChild<QAction*>(QStringLiteral("Submenu_Est_Todas"))->trigger();
    QList<int> seen;
    // The watch goes with the case: the program outlives it.
    QObject watch;
    QObject::connect(&child<QProgressBar>(p.main(), "Panel_BarraProgreso"),
                     &QProgressBar::valueChanged, &watch, [&](int v) {
                         // A value is recorded only while the action label shows entry 121, so
                         // progress from other work does not count.
                         if (child<QLabel>(p.main(), "Panel_Accion").text() == p.entry(121))
                             seen << v;
                     });
    p.main().findChild<QAction*>(QStringLiteral("Submenu_Est_Ninguna"))->trigger();
    // Ten steps of ten come out although only four shelves exist, so the steps do not follow the
    // shelf count.
    QCOMPARE(seen, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    for (int shelf = 1; shelf <= 4; ++shelf)
        QVERIFY(!p.main().Libreria_Vista->isShelfExpanded(shelf));
    QVERIFY(shownItems(bookItems(p.main(), MirrorPlace::Menu)).isEmpty());
}

// Every group is hidden except index 6, which is shelf number 7, because shelf numbers are group
// index + 1. With no active shelf set, activateFirstShelf must choose 7, the only visible shelf.
void TestLibraryDialogs::onlyShelfSevenBecomesTheActiveOne() {
    LibraryProgram& p = *program_;
    ShelfLayout& layout = p.lib().layout;
    for (ShelfGroup& group : layout.groups)
        group.visible = false;
    // The caption is set to "Siete" and the group is made visible. The other two fields are given
    // as false and {}.
    layout.groups[6] = ShelfGroup{QStringLiteral("Siete"), true, false, {}};
    p.lib().setActiveShelf(0);
    p.lib().setView(1);
    p.app->library().activateFirstShelf();
    QCOMPARE(p.lib().activeShelf, 7);
    QCOMPARE(child<QLabel>(p.main(), "Panel_Estanteria").text(), QStringLiteral("Siete"));
    QCOMPARE(markedShelves(p.main()), QList<int>{7});
}

// A book dropped on the header of shelf 2 must be saved at once. Shelf 2 becomes active, and the
// menu then lists only that book.
void TestLibraryDialogs::droppedBookIsSavedOnItsNewShelf() {
    LibraryProgram& p = *program_;
    p.lib().addShelf(QStringLiteral("Second"));
    p.shelveBook(QStringLiteral("Viajero"), 0);
    p.lib().setView(3);
    p.app->library().reloaded();
    // The library is saved before the drop, so the files place Viajero on the first shelf. Reading
    // them after the drop shows that the drop itself wrote the move.
    p.app->saveLibrary();
    QVERIFY(
        dropOnHeader(*p.main().Libreria_Vista, p.lib().findBookSlot(QStringLiteral("Viajero")), 2));
    QCOMPARE(p.onDisk().booksOnShelf(1), QStringList{"Viajero"});
    QCOMPARE(p.lib().activeShelf, 2);
    QCOMPARE(shownItems(bookItems(p.main(), MirrorPlace::Menu)), QStringList{"Viajero"});
}

void TestLibraryDialogs::clickOrDropWhileEventsAreDisabledChangesNothing_data() {
    // Each row pairs a gesture with a view style. "item" uses a shelf item of the bar and "menu" a
    // shelf item of the menu.
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("style");
    QTest::newRow("shelf clicked, one-shelf style") << "click" << 0;
    QTest::newRow("shelf clicked, tree style") << "click" << 9;
    QTest::newRow("book dropped, one-shelf style") << "drop" << 2;
    QTest::newRow("book dropped, tree style") << "drop" << 11;
    QTest::newRow("shelf item of the bar, one-shelf style") << "item" << 5;
    QTest::newRow("shelf item of the menu, tree style") << "menu" << 8;
}

// The case opens a book, saves, and snapshots the files, a copy of the library and the screen.
// Under EventsPause the gesture must change none of them. Once the pause ends, the same gesture
// must change both the library and the screen.
void TestLibraryDialogs::clickOrDropWhileEventsAreDisabledChangesNothing() {
    QFETCH(QString, gesture);
    QFETCH(int, style);
    LibraryProgram& p = *program_;
    stockShelves(p);
    p.shelveBook(QStringLiteral("real"), 0);
    p.lib().setView(style);
    p.main()
        .commands()
        .bookItem(MirrorPlace::Menu, p.lib().findBookSlot(QStringLiteral("real")) + 1)
        ->trigger();
    QVERIFY(p.app->bookOpen());
    p.app->saveLibrary();
    TPPrincipal& main = p.main();
    // a1 sits on shelf A, group 0, so a drop on shelf 3 moves it to another shelf.
    const int book = p.lib().findBookSlot(QStringLiteral("a1"));
    // Each gesture aims at shelf C, which is neither active nor open.
    const auto act = [&] {
        if (gesture == QLatin1String("click"))
            QTest::mouseClick(main.Libreria_Vista->band(3)->header(), Qt::LeftButton);
        else if (gesture == QLatin1String("drop"))
            return dropOnHeader(*main.Libreria_Vista, book, 3);
        else
            main.commands()
                .shelfItem(gesture == QLatin1String("menu") ? MirrorPlace::Menu : MirrorPlace::Bar,
                           3)
                ->trigger();
        return false;
    };
    const QByteArray layoutFile = p.files.read(QStringLiteral("library.dat"));
    const QByteArray bookList = p.files.read(QStringLiteral("books.dat"));
    // A full copy of the library. Its layout, active shelf and current book are compared after the
    // pause.
    const Library before = p.lib();
    const QStringList screen = libraryOnScreen(p);

    {
        // The pause lasts as long as this block. Its end enables the events again for the second
        // act below.
        const EventsPause pause(p.app->ctx().settings);
        // A drop must be refused while the events are disabled, and the other gestures return
        // false anyway.
        QVERIFY(!act());
    }
    QCOMPARE(p.lib().layout, before.layout);
    QCOMPARE(p.lib().activeShelf, before.activeShelf);
    QCOMPARE(p.lib().currentBook, before.currentBook);
    QCOMPARE(p.files.read(QStringLiteral("library.dat")), layoutFile);
    QCOMPARE(p.files.read(QStringLiteral("books.dat")), bookList);
    QCOMPARE(libraryOnScreen(p), screen);

    // With the events enabled the same gesture does change the library and the window.
    QCOMPARE(act(), gesture == QLatin1String("drop"));
    // A drop changes the layout, while a click or an item changes the active shelf. At least one
    // of the two must differ.
    QVERIFY(p.lib().layout != before.layout || p.lib().activeShelf != before.activeShelf);
    QVERIFY(libraryOnScreen(p) != screen);
    if (gesture != QLatin1String("drop")) return;
    // A drop is kept at once (these books have no files, so only the layout tells).
    QCOMPARE(p.lib().booksOnShelf(2), (QStringList{"c3", "c1", "c2", "a1"}));
    // The layout file is read directly, and the check requires it to come back as a readable
    // layout.
    const auto saved = readLayoutFile(p.files.path(QStringLiteral("library.dat")));
    QVERIFY(saved);
    // Group 0, which a1 left, and group 2, which it joined, must be saved with the same links as
    // in memory.
    for (int group : {0, 2})
        QCOMPARE(saved->groups[group].links, p.lib().layout.groups[group].links);
}

void TestLibraryDialogs::mirrorsFollowTheModel_data() {
    // Each row gives the change keyword and then the expected shelf captions, book captions and
    // pane text after that single change.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("shelves"); // shelf items and bands, in shelf order
    QTest::addColumn<QStringList>("books");   // book items, in slot order
    QTest::addColumn<QString>("pane");
    QTest::newRow("new shelf") << "add" << QStringList{"A", "B", "C", "D", "E"} << QStringList{"a1"}
                               << "A";
    QTest::newRow("renamed shelf")
        << "rename" << QStringList{"Aa", "B", "C", "D"} << QStringList{"a1"} << "Aa";
    // deleteShelf takes the group index, so 3 removes D, which is empty.
    QTest::newRow("deleted shelf")
        << "delete" << QStringList{"A", "B", "C"} << QStringList{"a1"} << "A";
    QTest::newRow("book entered") << "enter" << QStringList{"A", "B", "C", "D"}
                                  << QStringList{"a1", "a2"} << "A";
    QTest::newRow("book taken out")
        << "remove" << QStringList{"A", "B", "C", "D"} << QStringList{} << "A";
    // setActiveShelf takes a shelf number starting at 1, so 3 makes C active. Its books then show
    // in slot order: c3, c1, c2.
    QTest::newRow("active shelf") << "activate" << QStringList{"A", "B", "C", "D"}
                                  << QStringList{"c3", "c1", "c2"} << "C";
}

// Changes made straight on the library, with no call to redraw anything: the side bar,
// the menus, the bar drop-downs and the shelf pane follow its signals.
void TestLibraryDialogs::mirrorsFollowTheModel() {
    QFETCH(QString, change);
    QFETCH(QStringList, shelves);
    QFETCH(QStringList, books);
    QFETCH(QString, pane);
    LibraryProgram& p = *program_;
    stockShelves(p);
    // View 1 shows the books of the active shelf only, which is A with its single book a1 unless
    // the row changes that.
    p.lib().setView(1);
    Library& lib = p.lib();
    if (change == "add")
        lib.addShelf(QStringLiteral("E"));
    else if (change == "rename")
        lib.renameShelf(0, QStringLiteral("Aa"));
    else if (change == "delete")
        lib.deleteShelf(3);
    else if (change == "enter")
        lib.enterBook(QStringLiteral("a2"), p.books(), 0);
    else if (change == "remove")
        lib.removeBook(QStringLiteral("a1"));
    else
        lib.setActiveShelf(3);

    TPPrincipal& main = p.main();
    QCOMPARE(shownItems(shelfItems(main, MirrorPlace::Menu)), shelves);
    QCOMPARE(shownItems(shelfItems(main, MirrorPlace::Bar)), shelves);
    // Bands are collected in shelf order from 1 to 10, skipping hidden ones, so they compare with
    // the shelf items.
    QStringList bands;
    for (int shelf = 1; shelf <= 10; ++shelf)
        if (!main.Libreria_Vista->band(shelf)->isHidden())
            bands << main.Libreria_Vista->band(shelf)->header()->text();
    QCOMPARE(bands, shelves);
    QCOMPARE(shownItems(bookItems(main, MirrorPlace::Menu)), books);
    QCOMPARE(shownItems(bookItems(main, MirrorPlace::Bar)), books);
    // The side bar must show as many books as the item lists.
    QCOMPARE(main.Libreria_Vista->shownBooks().size(), books.size());
    // The book drop-down is disabled exactly when no book is listed.
    QCOMPARE(main.commands().bookDropDown()->isEnabled(), !books.isEmpty());
    QCOMPARE(child<QLabel>(main, "Panel_Estanteria").text(), pane);
    QCOMPARE(main.commands().shelfDropDown()->text(), pane);
}

// One shelf plus eight more makes nine, so the dialog adds the tenth. Reaching ten closes the
// dialog. A later attempt is refused before the dialog opens, with one message and no second ACT
// NEW SH in the log.
void TestLibraryDialogs::tenthShelfClosesTheDialogAndEleventhIsRefused() {
    LibraryProgram& p = *program_;
    for (int k = 2; k <= 9; ++k)
        p.lib().addShelf(QStringLiteral("Shelf %1").arg(k));
    p.app->library().reloaded();
    bool closed = false;
    QVERIFY(p.withDialog<TPNuevaEstanteria>("Submenu_Est_Nueva", [&](TPNuevaEstanteria* d) {
        // The name is typed with blanks on both sides. The saved caption must be trimmed to
        // "Tenth".
        QTest::keyClicks(d->Edit, QStringLiteral("  Tenth  "));
        QVERIFY(d->Bt_ok->isEnabled());
        d->Bt_ok->click();
        // The dialog's visibility is read right after OK: reaching ten shelves must have closed
        // it.
        closed = !d->isVisible();
    }));
    QVERIFY(closed);
    // Entry 6 is shown when the tenth shelf is added, and again for the refused eleventh.
    QVERIFY(p.hasMessage(p.entry(6)));
    QCOMPARE(p.lib().countShelves(), 10);
    // Trimmed, saved at once, and in the menus.
    QCOMPARE(p.onDisk().layout.groups[9].caption, QStringLiteral("Tenth"));
    QVERIFY(p.onDisk().layout.groups[9].visible);
    QCOMPARE(p.main().commands().shelfItem(MirrorPlace::Menu, 10)->text(), QStringLiteral("Tenth"));
    QVERIFY(p.main().commands().shelfItem(MirrorPlace::Menu, 10)->isVisible());
    QVERIFY(p.main().Libreria_Vista->band(10)->isVisible());
    QCOMPARE(p.main().Libreria_Vista->band(10)->header()->text(), QStringLiteral("Tenth"));

    p.messages.clear();
    QVERIFY(!p.withDialog<TPNuevaEstanteria>("Barra_Lib_Est_Nueva", [](TPNuevaEstanteria*) {}));
    QCOMPARE(p.messages.size(), 1);
    QVERIFY(p.hasMessage(p.entry(6)));
    // Only the first attempt opened the dialog, so ACT NEW SH appears exactly once.
    QCOMPARE(p.log().count(QStringLiteral("ACT NEW SH")), 1);
}

void TestLibraryDialogs::shelfNames_data() {
    QTest::addColumn<QString>("typed");
    // The message column names the expected text: "E7" stands for entry 7, and "blank" for the
    // blank-name problem text.
    QTest::addColumn<QString>("message"); // empty: accepted
    // "ÉSTANTERIA" matches the first shelf's "éstanteria" when capitals are ignored, including the
    // accented letter, so the name counts as taken.
    QTest::newRow("taken in other capitals") << "ÉSTANTERIA"
                                             << "E7";
    QTest::newRow("only blanks") << "    "
                                 << "blank";
    QTest::newRow("new") << "Idiomas"
                         << "";
}

void TestLibraryDialogs::shelfNames() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    LibraryProgram& p = *program_;
    // The first shelf is renamed so that the taken row has a name to collide with.
    p.lib().renameShelf(0, QStringLiteral("éstanteria"));
    p.app->library().reloaded();
    // The saved layout is kept before the dialog, to prove a refusal writes nothing.
    const Library before = p.onDisk();
    QVERIFY(p.withDialog<TPNuevaEstanteria>("Submenu_Est_Nueva", [&](TPNuevaEstanteria* d) {
        QTest::keyClicks(d->Edit, typed);
        d->Bt_ok->click();
        // On a refusal, OK turns disabled and the whole text is selected, ready to be typed over.
        if (!message.isEmpty()) {
            QVERIFY(!d->Bt_ok->isEnabled());
            QCOMPARE(d->Edit->selectedText(), d->Edit->text());
        }
    }));
    if (message.isEmpty()) {
        QCOMPARE(p.lib().countShelves(), 2);
        // An accepted name is saved as typed, in group 1.
        QCOMPARE(p.onDisk().layout.groups[1].caption, typed);
        QVERIFY(p.log().contains(QStringLiteral("DES NEW SH")));
        return;
    }
    QCOMPARE(p.lib().countShelves(), 1);
    QCOMPARE(p.onDisk().layout, before.layout);
    QVERIFY(p.hasMessage(message == "E7" ? p.entry(7) : nameProblemText(NameProblem::Blank, 0)));
}

// Choosing a shelf in the combo loads its name into the edit. OK stays disabled while the edit
// holds the shelf's current name. "b" for shelf B is refused with entry 7, and "Bees" is accepted,
// saved and shown in the bar and the side bar.
void TestLibraryDialogs::renameShelf() {
    LibraryProgram& p = *program_;
    stockShelves(p);
    QVERIFY(
        p.withDialog<TPRenombrarEstanteria>("Submenu_Est_Renombrar", [&](TPRenombrarEstanteria* d) {
            QCOMPARE(d->Edit->text(), QStringLiteral("A"));
            // OK is disabled while the text is the shelf's own name, unchanged.
            QVERIFY(!d->Bt_ok->isEnabled());
            d->ComboBox1->setCurrentIndex(1);
            QCOMPARE(d->Edit->text(), QStringLiteral("B"));
            // The shelf's own name in other capitals is taken.
            d->Edit->setText(QStringLiteral("b"));
            QVERIFY(d->Bt_ok->isEnabled());
            d->Bt_ok->click();
            QVERIFY(p.hasMessage(p.entry(7)));
            QCOMPARE(p.lib().layout.groups[1].caption, QStringLiteral("B"));
            d->Edit->setText(QStringLiteral("Bees"));
            d->Bt_ok->click();
            QCOMPARE(d->ComboBox1->itemText(1), QStringLiteral("Bees"));
        }));
    QCOMPARE(p.onDisk().layout.groups[1].caption, QStringLiteral("Bees"));
    QCOMPARE(p.main().commands().shelfItem(MirrorPlace::Bar, 2)->text(), QStringLiteral("Bees"));
    QCOMPARE(p.main().Libreria_Vista->band(2)->header()->text(), QStringLiteral("Bees"));
    QVERIFY(p.log().contains(QStringLiteral("ACT RN SH")));
}

void TestLibraryDialogs::deleteShelf() {
    LibraryProgram& p = *program_;
    stockShelves(p);
    // Shelf number 4 is D, which is active when it is deleted below.
    p.lib().setActiveShelf(4);
    QVERIFY(
        p.withDialog<TPEliminarEstanteria>("Barra_Lib_Est_Eliminar", [&](TPEliminarEstanteria* d) {
            d->ComboBox1->setCurrentIndex(2); // C holds books
            d->Bt_ok->click();
            // A shelf that holds books is refused with entry 9, and the combo keeps all four
            // shelves.
            QVERIFY(p.hasMessage(p.entry(9)));
            QCOMPARE(d->ComboBox1->count(), 4);
            QCOMPARE(d->Bt_Cancel->text(), p.entry(73));
            d->ComboBox1->setCurrentIndex(3); // D is empty and active
            d->Bt_ok->click();
            QCOMPARE(d->ComboBox1->count(), 3);
        }));
    QCOMPARE(p.lib().countShelves(), 3);
    QVERIFY(!p.onDisk().layout.groups[3].visible);
    // The deleted group keeps its name for the next shelf to take.
    QCOMPARE(p.lib().layout.groups[3].caption, QStringLiteral("D"));
    // The active shelf was the deleted D, so shelf 1 becomes active.
    QCOMPARE(p.lib().activeShelf, 1);
    QVERIFY(!p.main().commands().shelfItem(MirrorPlace::Menu, 4)->isVisible());
    QVERIFY(p.log().contains(QStringLiteral("ACT ADDSH")));

    // Down to one shelf, the command refuses before the dialog.
    p.lib().layout.groups[1].links.clear();
    p.lib().layout.groups[2].links.clear();
    p.lib().deleteShelf(1);
    p.lib().deleteShelf(2);
    p.messages.clear();
    QVERIFY(
        !p.withDialog<TPEliminarEstanteria>("Submenu_Est_Eliminar", [](TPEliminarEstanteria*) {}));
    // With a single shelf left, the command shows entry 2 and the dialog never opens.
    QVERIFY(p.hasMessage(p.entry(2)));
}

// Three files are chosen for the second shelf. "one" is added although "ONE" is already on the
// shelves, since only the letter case differs. "two" is refused with entry 10 and its name,
// because a book of that name is already entered from another folder. "three" is added.
void TestLibraryDialogs::addThreeFilesOfWhichOneIsTaken() {
    LibraryProgram& p = *program_;
    p.lib().addShelf(QStringLiteral("Second"));
    for (const char* name : {"one", "two", "three"})
        QVERIFY(makeBook(p.files, QStringLiteral("books/%1.tsb").arg(QLatin1String(name))));
    p.shelveBook(QStringLiteral("ONE"), 0); // only the letter case differs: not taken
    QVERIFY(makeBook(p.files, QStringLiteral("other/two.tsb")));
    p.lib().enterBook(QStringLiteral("two"), bookFolder(p.files, QStringLiteral("other")), 0);
    p.app->library().reloaded();
    const QStringList chosen{p.books() + "one.tsb", p.books() + "two.tsb", p.books() + "three.tsb"};
    QVERIFY(p.withDialog<TPAnhadirLibro>("Submenu_Anhadir_Libro", [&](TPAnhadirLibro* d) {
        QVERIFY(!d->Btn_Abrir->isEnabled());
        // The chooser answers only a call titled with entry 312. Any other title gets an empty
        // list, so nothing is added.
        d->chooseFiles = [&](const QString& title, const QString&) {
            return title == p.entry(312) ? chosen : QStringList();
        };
        d->Btn_Cambiar->click();
        QVERIFY(d->Btn_Abrir->isEnabled());
        // Combo index 1 is the second shelf, where the added books must land.
        d->ComboBox1->setCurrentIndex(1);
        d->Btn_Abrir->click();
        // The name label is emptied after the files are added.
        QVERIFY(d->L_Nombre->text().isEmpty());
    }));
    QVERIFY(p.hasMessage(p.entry(10) + QStringLiteral("two")));
    QVERIFY(p.hasMessage(p.entry(50)));
    QCOMPARE(p.lib().booksOnShelf(1), (QStringList{"one", "three"}));
    const Library disk = p.onDisk();
    QCOMPARE(disk.booksOnShelf(1), (QStringList{"one", "three"}));
    // The added book is recorded with the books folder it was chosen from.
    QCOMPARE(disk.entry(disk.firstBookEntry(QStringLiteral("one"))).folder, p.books());
    // Their covers came out of the containers.
    const int slot = p.lib().findBookSlot(QStringLiteral("three"));
    // A non-negative large image index shows a cover was found for the book.
    QVERIFY(p.lib().layout.bookSlots[slot].largeImageIndex >= 0);
}

// A name of 30 characters is cut to its first 24, "Vocabulario de la primav". The file is renamed
// to the cut name on disk and the shelf lists that name, with entry 48 as the message.
void TestLibraryDialogs::addedLongNameIsCutOnDisk() {
    LibraryProgram& p = *program_;
    const QString longName = QStringLiteral("Vocabulario de la primavera 26"); // 30 characters
    QVERIFY(makeBook(p.files, QStringLiteral("books/") + longName + QStringLiteral(".tsb")));
    QVERIFY(p.withDialog<TPAnhadirLibro>("Barra_Lib_Anhadir_Libro", [&](TPAnhadirLibro* d) {
        d->setChosenFiles({p.books() + longName + QStringLiteral(".tsb")});
        d->Btn_Abrir->click();
    }));
    const QString cut = longName.left(24);
    QVERIFY(QFileInfo::exists(p.books() + cut + QStringLiteral(".tsb")));
    QVERIFY(!QFileInfo::exists(p.books() + longName + QStringLiteral(".tsb")));
    QCOMPARE(p.onDisk().booksOnShelf(0), QStringList{cut});
    QVERIFY(p.hasMessage(p.entry(48)));
}

void TestLibraryDialogs::addedFileMustBeABook() {
    LibraryProgram& p = *program_;
    // 4096 'x' bytes under a .tsb name give a file that is not a book. It must be refused with the
    // NotABook text, and no entry 48 message may appear.
    p.files.write(QStringLiteral("books/notes.tsb"), QByteArray(4096, 'x'));
    QVERIFY(p.withDialog<TPAnhadirLibro>("Submenu_Anhadir_Libro", [&](TPAnhadirLibro* d) {
        d->setChosenFiles({p.books() + QStringLiteral("notes.tsb")});
        d->Btn_Abrir->click();
    }));
    QCOMPARE(p.lib().countBooks(), 0);
    QVERIFY(p.hasMessage(
        fileTroubleText(FileTrouble::NotABook, 0, p.books() + QStringLiteral("notes.tsb"))));
    QVERIFY(!p.hasMessage(p.entry(48)));
}

void TestLibraryDialogs::deleteBook_data() {
    QTest::addColumn<bool>("deleteFile");
    QTest::addColumn<bool>("answerNo");
    // Each row gives whether the box to delete the file is ticked and whether the question that
    // follows is answered No.
    QTest::newRow("file kept") << false << false;
    QTest::newRow("file moved to the backup folder") << true << false;
    QTest::newRow("question answered no") << true << true;
}

// The file of a deleted book is never destroyed: with the box ticked the person is asked,
// and the file goes to the backup folder; "No" changes nothing.
void TestLibraryDialogs::deleteBook() {
    QFETCH(bool, deleteFile);
    QFETCH(bool, answerNo);
    LibraryProgram& p = *program_;
    p.lib().addShelf(QStringLiteral("Second"));
    p.shelveBook(QStringLiteral("keep"), 1);
    p.shelveBook(QStringLiteral("gone"), 1);
    p.app->library().reloaded();
    const QByteArray bytes = p.files.read(QStringLiteral("books/gone.tsb"));
    p.answerNo = answerNo;
    QVERIFY(p.withDialog<TPEliminarLibro>("Submenu_Libro_Eliminar", [&](TPEliminarLibro* d) {
        // The box to delete the file starts unticked.
        QVERIFY(!d->EliminarFichero->isChecked());
        QVERIFY(!d->Bt_ok->isEnabled()); // the first shelf has no books
        d->ComboBox1->setCurrentIndex(1);
        // The second shelf holds both books, so its combo lists two.
        QCOMPARE(d->ComboBox2->count(), 2);
        d->ComboBox2->setCurrentIndex(1);
        if (deleteFile) d->EliminarFichero->click();
        d->Bt_ok->click();
        // Answering No keeps both books in the combo. Otherwise one is left.
        QCOMPARE(d->ComboBox2->count(), answerNo ? 2 : 1);
        // The box is unticked again after OK, whatever the answer was.
        QVERIFY(!d->EliminarFichero->isChecked());
    }));
    p.answerNo = false;
    // The question is asked only when the box was ticked.
    QCOMPARE(p.hasMessage(p.entry(TPEliminarLibro::MoveFileQuestion)), deleteFile);
    QCOMPARE(p.hasMessage(p.entry(43)), !answerNo);
    const bool moved = deleteFile && !answerNo;
    QCOMPARE(QFileInfo::exists(p.books() + QStringLiteral("gone.tsb")), !moved);
    // When moved, the backup copy must hold the book's bytes. When not moved, the check expects
    // read to give an empty array for the absent file.
    QCOMPARE(p.files.read(QStringLiteral("backup/gone.tsb")), moved ? bytes : QByteArray());
    QVERIFY(QFileInfo::exists(p.books() + QStringLiteral("keep.tsb")));
    QCOMPARE(p.lib().booksOnShelf(1),
             answerNo ? QStringList({"keep", "gone"}) : QStringList{"keep"});
    // The files are checked only when the book was actually taken out.
    if (!answerNo) QCOMPARE(p.onDisk().booksOnShelf(1), QStringList{"keep"});
}

// "QUÍMICA" matches the first book when capitals are ignored, so it is refused with entry 11 and
// OK stays disabled. The second book is then renamed: its file is renamed on disk, and it keeps
// its place after "Química" on the shelf and in the menu.
void TestLibraryDialogs::renameBook() {
    LibraryProgram& p = *program_;
    p.shelveBook(QStringLiteral("Química"), 0);
    p.shelveBook(QStringLiteral("Física"), 0);
    p.app->library().reloaded();
    QVERIFY(p.withDialog<TPRenombrarLibro>("Submenu_Libro_Renombrar", [&](TPRenombrarLibro* d) {
        QCOMPARE(d->Edit->text(), QStringLiteral("Química"));
        // The accented letter in capitals is the same name.
        d->Edit->setText(QStringLiteral("QUÍMICA"));
        d->Bt_ok->click();
        QVERIFY(p.hasMessage(p.entry(11)));
        QVERIFY(!d->Bt_ok->isEnabled());
        d->ComboBox2->setCurrentIndex(1);
        d->Edit->setText(QStringLiteral("Física II"));
        d->Bt_ok->click();
        // The edit is emptied after a successful rename.
        QVERIFY(d->Edit->text().isEmpty());
    }));
    QVERIFY(QFileInfo::exists(p.books() + QStringLiteral("Física II.tsb")));
    QVERIFY(!QFileInfo::exists(p.books() + QStringLiteral("Física.tsb")));
    QCOMPARE(p.onDisk().booksOnShelf(0), (QStringList{"Química", "Física II"}));
    const int slot = p.lib().findBookSlot(QStringLiteral("Física II"));
    QVERIFY(p.main().commands().bookItem(MirrorPlace::Menu, slot + 1)->isVisible());
    QCOMPARE(p.main().commands().bookItem(MirrorPlace::Menu, slot + 1)->text(),
             QStringLiteral("Física II"));
}

// The new book takes the user's name, details, email, protection and password from the settings.
// The case sets cover texture 7 and image 1 in the dialog. The book lands on the active second
// shelf. The close button shows entry 72 until a book is made, entry 73 after, and entry 72 again
// when the dialog reopens.
void TestLibraryDialogs::newBookCarriesTheUserDataAndCover() {
    LibraryProgram& p = *program_;
    p.files.install({QStringLiteral("covers/03_forest_tree.bmp"),
                     QStringLiteral("covers/07_slate_globe.bmp"), QStringLiteral("image_p.bmp")});
    // The case needs empty.ts_ in the installation folder for a new book to be made.
    QVERIFY(QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/empty.ts_"),
                        p.files.path(QStringLiteral("empty.ts_"))));
    QVERIFY(QDir().mkpath(p.books()));
    Settings& s = p.app->ctx().settings;
    s.user.userName = QStringLiteral("Ana Autora");
    s.user.userDetails = QStringLiteral("Profesora de química");
    s.user.userEmail = QStringLiteral("ana@example.org");
    s.user.protectUserData = true;
    s.user.userDataPassword = QStringLiteral("clave");
    p.lib().addShelf(QStringLiteral("Second"));
    p.app->library().reloaded();
    // The person works on the second shelf: the new book goes there unless told otherwise.
    QTest::mouseClick(p.main().Libreria_Vista->band(2)->header(), Qt::LeftButton);
    QCOMPARE(p.lib().activeShelf, 2);
    QVERIFY(p.withDialog<TPNuevoLibro>("Submenu_Libro_Nuevo", [&](TPNuevoLibro* d) {
        QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("Second"));
        QCOMPARE(d->Btn_Cerrar->text(), p.entry(72));
        // The name field stays disabled until a folder is chosen.
        QVERIFY(!d->Ed_NombreLibro->isEnabled());
        QCOMPARE(d->SpinImage->count(), 2);
        // The chooser answers only a call titled with entry 332, returning the books folder.
        d->chooseFolder = [&](const QString& title, const QString&) {
            return title == p.entry(332) ? p.books() : QString();
        };
        d->Btn_Cambiar->click();
        QVERIFY(d->Ed_NombreLibro->isEnabled());
        // The blanks around " Mi libro " are trimmed: the file is "Mi libro.tsb".
        QTest::keyClicks(d->Ed_NombreLibro, QStringLiteral(" Mi libro "));
        QTest::keyClicks(d->Ed_Subtitulo, QStringLiteral("Primer curso"));
        d->SpinImage->setCurrentIndex(1);
        // Texture 7 must come out as the header's coverDesign 7, and as an image.bmp equal to
        // covers/07_slate_globe.bmp.
        d->setCoverTexture(7);
        d->Btn_Crear->click();
        QVERIFY(d->Ed_Subtitulo->text().isEmpty());
        // The book is made: there is nothing left to cancel.
        QCOMPARE(d->Btn_Cerrar->text(), p.entry(73));
    }));
    // Opened again, the dialog offers to cancel once more.
    QVERIFY(p.withDialog<TPNuevoLibro>("Submenu_Libro_Nuevo", [&](TPNuevoLibro* d) {
        QCOMPARE(d->Btn_Cerrar->text(), p.entry(72));
    }));
    // On failure, every box text joined by " | " is printed.
    QVERIFY2(p.hasMessage(p.entry(42)), qPrintable(p.messages.join(" | ")));
    const QString path = p.books() + QStringLiteral("Mi libro.tsb");
    QCOMPARE(p.onDisk().booksOnShelf(1), QStringList{"Mi libro"});

    // The separate tessera-book program reads the file. Within 20 seconds it must exit with 0 and
    // print each user field.
    QProcess tool;
    tool.start(QStringLiteral(TESSERA_APP_BUILD_DIR "/tessera-book"),
               {QStringLiteral("info"), path});
    QVERIFY(tool.waitForFinished(20000));
    QCOMPARE(tool.exitCode(), 0);
    const QString info = QString::fromUtf8(tool.readAllStandardOutput());
    for (const char* expected :
         {"Ana Autora", "Profesora de química", "ana@example.org", "Primer curso"})
        QVERIFY2(info.contains(QString::fromUtf8(expected)), qPrintable(info));

    // The header-only unpack must leave image.bmp in the application folder, and its bytes must
    // match the chosen cover.
    const auto unpacked = unpackBook(p.app->ctx(), path, UnpackMode::HeaderOnly);
    QVERIFY(unpacked);
    QCOMPARE(p.files.read(QStringLiteral("image.bmp")),
             p.files.read(QStringLiteral("covers/07_slate_globe.bmp")));
    QCOMPARE(unpacked->header.author, QStringLiteral("Ana Autora"));
    QVERIFY(unpacked->header.isProtected);
    QCOMPARE(unpacked->header.password, QStringLiteral("clave"));
    QCOMPARE(int(unpacked->header.coverDesign), 7);
    QCOMPARE(unpacked->header.title, QStringLiteral("Primer curso"));
}

void TestLibraryDialogs::newBookNames_data() {
    // "E11" is a name already entered from another folder, "E12" is a file already in the target
    // folder, "separator" climbs out through "..", and "blank" holds only blanks.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("taken") << "Existing"
                           << "E11";
    QTest::newRow("file in the way") << "stray"
                                     << "E12";
    QTest::newRow("climbs out") << "../outside"
                                << "separator";
    QTest::newRow("only blanks") << "   "
                                 << "blank";
}

// After each refusal, Create is disabled, the close button still shows entry 72, the library still
// holds its one book, and the books folder lists the same files.
void TestLibraryDialogs::newBookNames() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    LibraryProgram& p = *program_;
    p.files.install({QStringLiteral("image_p.bmp")});
    QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/empty.ts_"),
                p.files.path(QStringLiteral("empty.ts_")));
    QVERIFY(makeBook(p.files, QStringLiteral("other/Existing.tsb")));
    p.lib().enterBook(QStringLiteral("Existing"), bookFolder(p.files, QStringLiteral("other")), 0);
    p.files.write(QStringLiteral("books/stray.tsb"), "not a book");
    p.app->library().reloaded();
    // The books folder's file list is taken before the dialog and compared after it.
    const QStringList before = QDir(p.books()).entryList(QDir::Files);
    QVERIFY(p.withDialog<TPNuevoLibro>("Barra_Lib_Libro_Nuevo", [&](TPNuevoLibro* d) {
        d->setFolder(p.books());
        d->Ed_NombreLibro->setText(name);
        d->Btn_Crear->click();
        QVERIFY(!d->Btn_Crear->isEnabled());
        QCOMPARE(d->Btn_Cerrar->text(), p.entry(72));
    }));
    // Each keyword is mapped to the text the box must show.
    const QString expected = message == "E11"   ? p.entry(11)
                             : message == "E12" ? p.entry(12)
                             : message == "separator"
                                 ? nameProblemText(NameProblem::PathSeparator, 0)
                                 : nameProblemText(NameProblem::Blank, 0);
    QVERIFY2(p.hasMessage(expected), qPrintable(p.messages.join(" | ")));
    QCOMPARE(p.lib().countBooks(), 1);
    QCOMPARE(QDir(p.books()).entryList(QDir::Files), before);
    // "../outside" from the books folder would land in the application folder as outside.tsb, so
    // that file must not exist.
    QVERIFY(!QFileInfo::exists(p.files.path(QStringLiteral("outside.tsb"))));
}

void TestLibraryDialogs::newBookFieldsRefuseWhatTheFileCannotHold_data() {
    // Each row gives the field's object name, text typed key by key, text pasted in one go, and
    // what the field must hold afterwards.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    // In the name row, the two characters 日本 are dropped key by key, leaving "Año  €5" with two
    // blanks, and the pasted "Ω" is refused.
    QTest::newRow("name") << "Ed_NombreLibro" << QStringLiteral("Año 日本 €5")
                          << QStringLiteral("Ω") << QStringLiteral("Año  €5");
    // In the subtitle row, the leading Ω is dropped, and "й!" is refused whole, so even the "!" is
    // lost.
    QTest::newRow("subtitle") << "Ed_Subtitulo" << QStringLiteral("Ωmega – ü")
                              << QStringLiteral("й!") << QStringLiteral("mega – ü");
}

void TestLibraryDialogs::newBookFieldsRefuseWhatTheFileCannotHold() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    LibraryProgram& p = *program_;
    p.files.install({QStringLiteral("image_p.bmp")});
    QVERIFY(QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/empty.ts_"),
                        p.files.path(QStringLiteral("empty.ts_"))));
    QVERIFY(QDir().mkpath(p.books()));
    QString name;
    QVERIFY(p.withDialog<TPNuevoLibro>("Barra_Lib_Libro_Nuevo", [&](TPNuevoLibro* d) {
        d->setFolder(p.books());
        auto* edit = d->findChild<QLineEdit*>(field);
        // Key by key, each key carrying its character (QTest types Latin-1 only).
        for (const QChar c : typed) {
            // Key_unknown carries the character only as the event's text, so the edit inserts
            // whatever the text holds.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
        // A paste of a whole text that holds one foreign character is refused whole.
        edit->insert(pasted);
        QCOMPARE(edit->text(), kept);
        // The subtitle row leaves the name empty, so a plain name is typed to let the book be
        // made.
        if (d->Ed_NombreLibro->text().isEmpty())
            QTest::keyClicks(d->Ed_NombreLibro, QStringLiteral("Libro"));
        name = d->Ed_NombreLibro->text();
        d->Btn_Crear->click();
    }));
    // What was kept makes a book.
    QVERIFY2(p.lib().booksOnShelf(0).contains(name), qPrintable(p.messages.join(" | ")));
}

// The case opens a book, then runs the move dialog. Move is disabled until a target is set. Moving
// to the book's own folder leaves the file where it is. Moving to the new folder shows entry 44,
// moves the file and saves the new folder.
void TestLibraryDialogs::moveBook() {
    LibraryProgram& p = *program_;
    p.shelveBook(QStringLiteral("Viajero"), 0);
    p.app->library().reloaded();
    p.main()
        .commands()
        .bookItem(MirrorPlace::Menu, p.lib().findBookSlot(QStringLiteral("Viajero")) + 1)
        ->trigger();
    QVERIFY(p.app->bookOpen());
    const QString target = bookFolder(p.files, QStringLiteral("moved"));
    QDir().mkpath(target);
    auto ran = whenShown<TPMoverLibro>([&](TPMoverLibro* d) {
        QVERIFY(!d->Btn_Mover->isEnabled());
        // Its own folder: nothing moves and nothing is lost.
        d->setNewFolder(p.books());
        d->Btn_Mover->click();
        QVERIFY(QFileInfo::exists(p.books() + QStringLiteral("Viajero.tsb")));
        // The chooser now returns the target folder, which Btn_Cambiar then takes.
        d->chooseFolder = [&](const QString&, const QString&) { return target; };
        d->Btn_Cambiar->click();
        d->Btn_Mover->click();
        // After the move, the cancel button shows entry 73.
        QCOMPARE(d->Btn_Cancelar->text(), p.entry(73));
        d->close();
    });
    // The main window has no move button yet (its book page comes later): the dialog
    // is opened as that button will open it.
    p.form<TPMoverLibro>()->exec();
    // The value dereferenced here must be true, or the steps never ran and the checks inside them
    // proved nothing.
    QVERIFY(*ran);
    QVERIFY(p.hasMessage(p.entry(44)));
    QVERIFY(QFileInfo::exists(target + QStringLiteral("Viajero.tsb")));
    QVERIFY(!QFileInfo::exists(p.books() + QStringLiteral("Viajero.tsb")));
    const Library disk = p.onDisk();
    QCOMPARE(disk.entry(disk.firstBookEntry(QStringLiteral("Viajero"))).folder, target);
}

// In multi-user mode the tool bar and the book commands follow the session's login and
// permissions. The folder and files the dialogs allow depend on who is logged in. In single-user
// mode the restrictions are lifted.
void TestLibraryDialogs::bookPermissionsInMultiUserMode() {
    LibraryProgram& p = *program_;
    Settings& s = p.app->ctx().settings;
    const auto enabled = [&](const char* item) {
        return p.main().findChild<QAction*>(QLatin1String(item))->isEnabled();
    };
    UserSession& session = p.app->ctx().session;
    const auto shown = [&](const char* item) {
        return p.main().findChild<QAction*>(QLatin1String(item))->isVisible();
    };
    // The windows follow the session: nobody logged in, the tool bar waits for a login.
    s.install.singleUser = false;
    session.logOut();
    QVERIFY(!enabled("Barra_Tools_Opciones") && !enabled("Barra_Tools_Salir"));
    QVERIFY(!shown("Barra_Tools_Admin"));
    // An ordinary user may add books by default but may neither delete nor rename them, and the
    // admin item stays hidden.
    session.logIn(QStringLiteral("user_000001"));
    QVERIFY(enabled("Barra_Tools_Opciones") && enabled("Barra_Tools_Salir"));
    QVERIFY(!shown("Barra_Tools_Admin"));
    QVERIFY(enabled("Submenu_Anhadir_Libro") && enabled("Barra_Lib_Anhadir_Libro"));
    QVERIFY(!enabled("Submenu_Libro_Eliminar") && !enabled("Barra_Lib_Libro_Eliminar"));
    QVERIFY(!enabled("Submenu_Libro_Renombrar") && !enabled("Barra_Lib_Libro_Renombrar"));
    // Permissions are given by field. Here renaming is allowed and adding is not.
    session.setPermissions({.addBooks = false, .deleteBooks = false, .renameBooks = true});
    QVERIFY(enabled("Submenu_Libro_Renombrar") && !enabled("Submenu_Anhadir_Libro"));
    // A user's new books go into the user folder; assigned books are not added by hand.
    session.setPermissions({.addBooks = true, .deleteBooks = false, .renameBooks = true});
    s.install.netDataDir = bookFolder(p.files, QStringLiteral("t_users"));
    // The user folder is the network data folder, then the user id, then a separator. netDataDir
    // already ends with a separator because it comes from bookFolder.
    const QString userFolder =
        s.install.netDataDir + QStringLiteral("user_000001") + QDir::separator();
    QVERIFY(p.withDialog<TPNuevoLibro>("Submenu_Libro_Nuevo", [&](TPNuevoLibro* d) {
        // A user cannot change the folder of a new book, which is fixed to the user folder.
        QVERIFY(!d->Btn_Cambiar->isEnabled());
        QCOMPARE(d->folder(), userFolder);
        QVERIFY(d->Ed_NombreLibro->isEnabled());
    }));
    QVERIFY(makeBook(p.files, QStringLiteral("t_users/books/assigned.tsb")));
    QVERIFY(makeBook(p.files, QStringLiteral("own/mine.tsb")));
    QVERIFY(p.withDialog<TPAnhadirLibro>("Submenu_Anhadir_Libro", [&](TPAnhadirLibro* d) {
        // A file under the network data folder's books subfolder is refused, with Open disabled,
        // while a file from another folder is accepted.
        d->setChosenFiles({s.install.netDataDir + QStringLiteral("books/assigned.tsb")});
        QVERIFY(!d->Btn_Abrir->isEnabled());
        d->setChosenFiles(
            {bookFolder(p.files, QStringLiteral("own")) + QStringLiteral("mine.tsb")});
        QVERIFY(d->Btn_Abrir->isEnabled());
    }));

    session.logIn(QStringLiteral("admin"));
    QVERIFY(enabled("Submenu_Anhadir_Libro") && enabled("Submenu_Libro_Eliminar"));
    QVERIFY(shown("Barra_Tools_Admin") && enabled("Barra_Tools_Admin"));
    QVERIFY(p.withDialog<TPNuevoLibro>("Barra_Lib_Libro_Nuevo", [](TPNuevoLibro* d) {
        QVERIFY(d->Btn_Cambiar->isEnabled());
        // The admin may choose the folder, and none is set in advance.
        QVERIFY(d->folder().isEmpty());
    }));
    session.logOut();
    QVERIFY(!shown("Barra_Tools_Admin") && !enabled("Barra_Tools_Salir"));
    // One person alone at the computer may always work.
    s.install.singleUser = true;
    // Even with empty permissions and nobody logged in, single-user mode enables exit and deleting
    // books, and the admin item stays hidden.
    session.setPermissions({});
    session.logOut();
    QVERIFY(enabled("Barra_Tools_Salir") && enabled("Submenu_Libro_Eliminar"));
    QVERIFY(!shown("Barra_Tools_Admin"));
}

QTEST_MAIN(TestLibraryDialogs)
#include "test_librarydialogs.moc"
