// The open book on the real main window: the cover on the desk, turning the pages with
// the mouse and the keys, the back cover, closing, and the summary, notes and topics pages.
#include "bookfiles/container.h"
#include "bookfiles/questionrecord.h"
#include "forms/pages/bookpage.h"
#include "forms/pages/notespage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/summarypage.h"
#include "forms/pages/topicspage.h"
#include "forms/shelfbar.h"
#include "forms/tpmensaje.h"
#include "forms/tpmoverlibro.h"
#include "interface/pageturn.h"
#include "library/books.h"
#include "study/bookindex.h"
#include "support/pagewidgets.h"
#include "support/program.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// The installed sample book's name; shelveSample copies its file into the test files from the
// build folder.
const QString SampleBook = QStringLiteral("Tabla periódica");

// What a test book holds: its records' topics (one record each), its header and notepad.
struct BookContent {
    // One record is written for each entry; repeated names share a topic, so {"A","B","A"} gives
    // two topics and three records.
    QStringList topics;
    // NoPreguntar is set on every record whose topic is listed here.
    QStringList neverAsked; // topics whose records are marked NoPreguntar
    QString title = QStringLiteral("Libro de prueba completo");
    QString notepad = QStringLiteral("Repasar el tema 2");
    // The cover picture's size; aClickedBookLiesClosedWithItsCover checks that its 240 by 180
    // proportion is kept.
    QSize cover{240, 180};
};

// Adds to the shared program the writing of test books, clicks on the shelf, log filtering and
// automatic answers to the program's message boxes.
struct DeskProgram : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    Library& lib() { return app->library(); }
    QString books() { return bookFolder(files); }

    // A book on the first shelf, written from its content with the program's encoders.
    void shelveBook(const QString& name, const BookContent& content) {
        // The member files are first written under book-sources and then packed by the container
        // writer into books/<name>.tsb.
        const QString sources = files.path(QStringLiteral("book-sources/"));
        QDir().mkpath(sources);
        QByteArray records;
        for (int i = 0; i < content.topics.size(); ++i) {
            // Every record gets the same creation time; questions and answers are numbered from 1.
            QuestionRecord r = newRecord(QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
            r.Tema = content.topics[i];
            r.NoPreguntar = content.neverAsked.contains(r.Tema);
            r.Pregunta = QStringLiteral("Pregunta %1").arg(i + 1);
            r.Respuesta = QStringLiteral("Respuesta %1").arg(i + 1);
            records += encodeRecord(r);
        }
        // A solid-colour JPEG of the content's cover size stands as the book's picture.
        QImage cover(content.cover, QImage::Format_RGB32);
        cover.fill(QColor(40, 90, 160));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        cover.save(&buffer, "JPG");
        // The loop below reads this array by member index, so its order follows the member
        // numbering; the empty entries become empty member files.
        const QByteArray members[] = {records, {}, paramDat(), {}, encodeNotepad(content.notepad),
                                      jpeg};
        ContainerWrite request;
        request.destination = files.path(QStringLiteral("books/") + name + QStringLiteral(".tsb"));
        QDir().mkpath(QFileInfo(request.destination).absolutePath());
        // Every member numbered below Thumbnail is written as its own source file.
        for (int m = 0; m < Thumbnail; ++m) {
            const QString source = QStringLiteral("book-sources/") + MemberNames[std::size_t(m)];
            files.write(source, members[m]);
            request.sources[std::size_t(m)] = files.path(source);
        }
        // The thumbnail is taken from a fixed image in the data folder rather than built here.
        request.sources[Thumbnail] = QStringLiteral(TESSERA_DATA_DIR "/image_p.bmp");
        request.header.title = content.title;
        request.header.author = QStringLiteral("Ana Pérez");
        request.header.authorData = QStringLiteral("Calle Mayor 1, Madrid");
        request.header.email = QStringLiteral("ana@example.org");
        request.header.category = QStringLiteral("Química");
        request.header.version = QStringLiteral("2.1");
        request.header.created = QStringLiteral("05/03/2004 09:08:07");
        request.header.summary = QStringLiteral("Un libro para las pruebas.");
        // A failed write stops the test here instead of later, at the shelf or the click.
        QVERIFY(writeContainer(request).ok());
        // The book is entered on the first shelf, from the test books folder.
        lib().enterBook(name, books(), 0);
    }

    // The installed sample book on the first shelf.
    void shelveSample() {
        const QString file = SampleBook + QStringLiteral(".tsb");
        QDir().mkpath(files.path(QStringLiteral("books")));
        // QFile::copy does not overwrite, so this fails if the test files already hold the sample
        // book.
        QVERIFY(QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/books/") + file,
                            files.path(QStringLiteral("books/") + file)));
        lib().enterBook(SampleBook, books(), 0);
    }

    // Clicks the book on its shelf, as a person opens it.
    void clickBook(const QString& name) {
        // A book missing from the shelf fails here, before any tile is looked up.
        const int slot = lib().findBookSlot(name);
        QVERIFY(slot >= 0);
        // The tile for the book's slot is clicked as a person would click it; the click must leave
        // a book open.
        BookTile* tile = main().Libreria_Vista->tile(slot);
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(app->bookOpen());
    }

    // Each key goes to the main window, which handles the page-turning keys.
    void key(int k) { QTest::keyClick(&main(), Qt::Key(k)); }
    // Collects every log line that contains the text anywhere, not only at its start.
    QStringList linesLike(const QString& start) const {
        QStringList found;
        for (const QString& line : log())
            if (line.contains(start)) found << line;
        return found;
    }

    // The trimmed text of each message box, in the order shown.
    QStringList messages;
    QList<bool> modal; // whether each message held the program waiting
    // How many of the coming boxes that offer "No" are answered "No"; each such answer uses up
    // one.
    int answerNo = 0;
    // Every box is recorded with its modality before it is answered. "No" is pressed while
    // answerNo lasts and the box shows it; otherwise "Si" is pressed when visible, and "Ok" when
    // not.
    AutoAnswer<TPMensaje> answers{[this](TPMensaje* box) {
        messages << box->L_Mensaje->text().trimmed();
        modal << box->isModal();
        if (box->Btn_No->isVisible() && answerNo > 0) {
            --answerNo;
            box->Btn_No->click();
        } else {
            (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
        }
    }};
};

// "cover", "back", "R<n>" (the right page alone at page n), "L<n>" (the left page alone),
// "LR<n>" (page n on the left, the pages still to turn on the right) or "empty".
QString deskState(TPPrincipal& main) {
    // The cover is checked first, so a shown cover wins over any page state.
    if (!main.Portada_Libro->isHidden()) return QStringLiteral("cover");
    // The back cover counts only when both its board and its right part are shown.
    if (!main.Tapa_Contraportada->isHidden() && !main.Contraportada_Derecha->isHidden())
        return QStringLiteral("back");
    const bool left = !main.Pagina_Izquierda->isHidden();
    const bool right = !main.Pagina_Derecha->isHidden();
    if (!left && !right) return QStringLiteral("empty");
    // Page numbers are the tab indices plus one; with both pages shown, the left page's number is
    // the one reported.
    if (left && right) return QStringLiteral("LR%1").arg(main.Pagina_Izquierda->currentIndex() + 1);
    if (left) return QStringLiteral("L%1").arg(main.Pagina_Izquierda->currentIndex() + 1);
    return QStringLiteral("R%1").arg(main.Pagina_Derecha->currentIndex() + 1);
}

// Reads the first eight characters, '1' meaning switched on; "01100000" switches on pages 2 and 3
// only. A pattern shorter than eight characters makes at() fail.
PageSwitches switches(const QString& pattern) {
    PageSwitches on{};
    for (int i = 0; i < 8; ++i)
        on[std::size_t(i)] = pattern.at(i) == QLatin1Char('1');
    return on;
}

// The topics page sits in the left tab widget.
TopicsPage& topicsPage(TPPrincipal& main) {
    return pageOf<TopicsPage>(*main.Pagina_Izquierda);
}

// Counts the topic rows whose name label is not hidden, over all TopicCount rows.
int visibleRows(TPPrincipal& main) {
    int shown = 0;
    for (std::size_t row = 0; row < TopicsPage::TopicCount; ++row)
        shown += topicName(topicsPage(main), row)->isHidden() ? 0 : 1;
    return shown;
}

} // namespace

class TestBookDesk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(program.start()); }
    // The message capture, modality list and "No" budget are cleared so no answers carry into the
    // next test.
    void init() {
        QVERIFY(program.reset());
        program.messages.clear();
        program.modal.clear();
        program.answerNo = 0;
    }
    // The book left open by the last test is closed once the whole class has run.
    void cleanupTestCase() { program.app->closeOpenBook(); }

    void aClickedBookLiesClosedWithItsCover();
    void ctrlFunctionKeysLayTheShelfsBooksOnTheDesk();
    void turningPages_data();
    void turningPages();
    void tabsTurnPagesOnce();
    void aPageThatOpensTheBookLendsItsContentsToTheRight();
    void escapeOnTheCoverClosesAndPacksTheBook();
    void aBackupThatCannotBeWrittenIsToldAndTheBookIsSaved();
    void escapeOnTheEmptyDeskAsksToLeave();
    void topicRows_data();
    void topicRows();
    void clickingATopicsNameTicksIt();
    void summaryShowsTheBook();
    void moveButtonOpensTheMoveDialog();
    void notepadIsKeptWithTerminar();
    void notesTypedButNotFinishedAreKept_data();
    void notesTypedButNotFinishedAreKept();

private:
    DeskProgram program;
};

void TestBookDesk::aClickedBookLiesClosedWithItsCover() {
    BookContent content;
    content.topics = {QStringLiteral("Uno")};
    program.shelveBook(QStringLiteral("Portada"), content);
    program.clickBook(QStringLiteral("Portada"));
    TPPrincipal& main = program.main();
    QCOMPARE(deskState(main), QStringLiteral("cover"));
    // The cover shows its help label, and "Cerrar" is in use from the moment the book lies on the
    // desk.
    QVERIFY(!main.L_Portada_Ayuda->isHidden());
    QVERIFY(main.Btn_Cerrar->isEnabled());
    // The 240 x 180 picture keeps its 4:3 on the tall cover, and is not stretched over it.
    const QPixmap picture = main.Portada_Libro_Imagen->pixmap();
    QVERIFY(!picture.isNull());
    const QSize shown = picture.deviceIndependentSize().toSize();
    // 240/180 is about 1.333; the shown picture's ratio must be within 0.02 of it, and a failure
    // prints the shown size.
    QVERIFY2(qAbs(double(shown.width()) / shown.height() - 240.0 / 180.0) < 0.02,
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
    // The label is sized to the picture, narrower than the cover and on the right half of the
    // desk.
    QCOMPARE(main.Portada_Libro_Imagen->size(), shown);
    QVERIFY(main.Portada_Libro_Imagen->width() < main.Portada_Libro->width());
    QVERIFY(main.Portada_Libro->geometry().left() >= main.Escritorio->width() / 2);
    // The book is marked open in both book menus; its parameters are changed on its page,
    // and the interface mode waits until it is closed.
    const int slot = program.lib().findBookSlot(QStringLiteral("Portada"));
    // The book items are numbered from 1, hence the slot plus one, in both the menu and the bar.
    QVERIFY(main.commands().bookItem(MirrorPlace::Menu, slot + 1)->isChecked());
    QVERIFY(main.commands().bookItem(MirrorPlace::Bar, slot + 1)->isChecked());
    // The parameters items and the interface mode item are out of use while a book is open.
    for (const char* item :
         {"Submenu_Tools_Parametros", "Barra_Tools_Parametros", "Submenu_Modo_Basico"})
        QVERIFY2(!main.findChild<QAction*>(QLatin1String(item))->isEnabled(), item);
    // The statistics item comes into use as soon as a book is open.
    QVERIFY(main.findChild<QAction*>(QStringLiteral("Submenu_Libro_IniEstadisticas"))->isEnabled());

    // A click on the cover picture opens the book at its first page, shown alone on the right.
    QTest::mouseClick(main.Portada_Libro_Imagen, Qt::LeftButton);
    QCOMPARE(deskState(main), QStringLiteral("R1"));
    QCOMPARE(main.currentPage(), 1);
    // "Cerrar" beside the first page closes the book.
    QVERIFY(main.Btn_Cerrar->isVisible());
    // Closing leaves the desk empty, with no book open.
    main.Btn_Cerrar->click();
    QVERIFY(!program.app->bookOpen());
    QCOMPARE(deskState(main), QStringLiteral("empty"));
}

// Ctrl+F1..F4 lay the first books of the active shelf on the desk, each closing the last.
void TestBookDesk::ctrlFunctionKeysLayTheShelfsBooksOnTheDesk() {
    program.shelveSample();
    // A second book, entered after the sample, takes the shelf's second place.
    QVERIFY(makeBook(program.files, QStringLiteral("books/Segundo.tsb")));
    program.lib().enterBook(QStringLiteral("Segundo"), program.books(), 0);
    TPPrincipal& main = program.main();
    // The shortcuts need the main window active.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // Ctrl+F2 opens the second book and Ctrl+F1 the first; each lays its book on the desk with its
    // cover showing.
    QTest::keyClick(&main, Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(program.app->book().name(), QStringLiteral("Segundo"));
    QVERIFY(main.Portada_Libro->isVisible());
    QTest::keyClick(&main, Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(program.app->book().name(), SampleBook);
    QVERIFY(main.Portada_Libro->isVisible());
    // One close line: opening the first book closed the second one, and nothing had been open
    // before it.
    QCOMPARE(program.linesLike(QStringLiteral("PRC book close")).size(), 1);
}

// With only pages 2 and 3 on, opening shows page 2 alone on the right, and the notepad that
// belongs to the left notes page is shown inside the right tab widget.
void TestBookDesk::aPageThatOpensTheBookLendsItsContentsToTheRight() {
    program.app->ctx().settings.ui.showPage = switches(QStringLiteral("01100000"));
    program.shelveSample();
    program.clickBook(SampleBook);
    TPPrincipal& main = program.main();
    QPlainTextEdit* notepad =
        &child<QPlainTextEdit>(pageOf<NotesPage>(*main.Pagina_Izquierda), "Bloc_Notas");
    program.key(Qt::Key_Return);
    // The notepad sits inside the right widget while page 2 is shown alone there.
    QCOMPARE(deskState(main), QStringLiteral("R2"));
    QVERIFY(main.Pagina_Derecha->isAncestorOf(notepad));
    QVERIFY(notepad->isVisible());
    program.key(Qt::Key_PageDown);
    // Turning to page 3 moves page 2 to the left, and the notepad goes back to its own page in the
    // left widget.
    QCOMPARE(deskState(main), QStringLiteral("L3"));
    QVERIFY(pageAt(*main.Pagina_Izquierda, NotesPage::Number).isAncestorOf(notepad));
    program.key(Qt::Key_Escape);
    // Escape back to the cover leaves the notepad where it belongs.
    QVERIFY(pageAt(*main.Pagina_Izquierda, NotesPage::Number).isAncestorOf(notepad));
}

void TestBookDesk::turningPages_data() {
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("states");

    // Key codes are held as ints so they fit the QList<int> column.
    const int down = Qt::Key_PageDown, up = Qt::Key_PageUp;
    // With all eight pages on, nine PageDowns run R1, LR2 to LR7, L8 and then the back cover.
    QTest::newRow("PageDown opens the cover and turns to the back cover")
        << "11111111" << QList<int>{down, down, down, down, down, down, down, down, down}
        << QStringList{"R1", "LR2", "LR3", "LR4", "LR5", "LR6", "LR7", "L8", "back"};
    // Return opens the book; End goes to the back cover; PageUp from there shows L8; Home goes to
    // R1; PageUp from R1 shows the cover.
    QTest::newRow("PageUp on the back cover shows the last page, on the first the cover")
        << "11111111" << QList<int>{Qt::Key_Return, Qt::Key_End, up, Qt::Key_Home, up}
        << QStringList{"R1", "back", "L8", "R1", "cover"};
    // "10100101" leaves pages 1, 3, 6 and 8, so the turns run R1, LR3, LR6, L8, back, and PageUp
    // returns to L8.
    QTest::newRow("pages switched off are skipped")
        << "10100101" << QList<int>{down, down, down, down, down, up}
        << QStringList{"R1", "LR3", "LR6", "L8", "back", "L8"};
    // With page 4 the only one on, it is the first and the last page at once, so it is never shown
    // on the left.
    QTest::newRow("only one page switched on shows on the right alone")
        << "00010000" << QList<int>{down, down, up, up} << QStringList{"R4", "back", "R4", "cover"};
    // Enter opens the book as Return does, at page 2, the first page switched on.
    QTest::newRow("a book without its summary opens at the notes")
        << "01100000" << QList<int>{Qt::Key_Enter, down} << QStringList{"R2", "L3"};
    // Escape from LR2 closes the book to its cover, and PageDown then opens it again at R1.
    QTest::newRow("Escape on the open pages closes them to the cover")
        << "11111111" << QList<int>{down, down, Qt::Key_Escape, down}
        << QStringList{"R1", "LR2", "cover", "R1"};
}

void TestBookDesk::turningPages() {
    QFETCH(QString, pages);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, states);
    program.app->ctx().settings.ui.showPage = switches(pages);
    program.shelveSample();
    program.clickBook(SampleBook);
    TPPrincipal& main = program.main();
    // After each key, the desk state is compared with the expected state at the same position.
    for (int i = 0; i < keys.size(); ++i) {
        program.key(keys[i]);
        QCOMPARE(deskState(main), states[i]);
    }
    QVERIFY(program.app->bookOpen());
    // The tabs of the pages switched off never show.
    for (int n = 1; n <= 8; ++n)
        if (pages.at(n - 1) == QLatin1Char('0')) {
            // Both tab bars hide the tabs of every page switched off.
            QVERIFY(!main.Pagina_Izquierda->tabBar()->isTabVisible(n - 1));
            QVERIFY(!main.Pagina_Derecha->tabBar()->isTabVisible(n - 1));
        }
}

void TestBookDesk::tabsTurnPagesOnce() {
    program.shelveSample();
    program.clickBook(SampleBook);
    TPPrincipal& main = program.main();
    // From the cover, the first PageDown opens the book at R1.
    program.key(Qt::Key_PageDown);
    QCOMPARE(deskState(main), QStringLiteral("R1"));

    QTabBar* right = main.Pagina_Derecha->tabBar();
    // Tab index 4 is page 5, so pages 1 to 4 turn to the left and page 5 shows beside them.
    QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(4).center());
    QCOMPARE(deskState(main), QStringLiteral("LR5"));
    // The right page hangs below the five tabs turned to the left.
    QCOMPARE(main.Pagina_Derecha->y() - main.Pagina_Izquierda->y(), 5 * 62);
    QCOMPARE(main.Pagina_Derecha->height(), 520 - 5 * 62);

    QTabBar* left = main.Pagina_Izquierda->tabBar();
    // Left tab 1 turns back to page 2 as LR2; left tab 0 goes back to R1.
    QTest::mouseClick(left, Qt::LeftButton, {}, left->tabRect(1).center());
    QCOMPARE(deskState(main), QStringLiteral("LR2"));
    QTest::mouseClick(left, Qt::LeftButton, {}, left->tabRect(0).center());
    QCOMPARE(deskState(main), QStringLiteral("R1"));
    // One line for each tab chosen: the tabs the turning itself moves are not changes.
    QCOMPARE(program.linesLike(QStringLiteral("PRC rp chg: ")),
             QStringList{QStringLiteral("PRC rp chg: 4")});
    // Only the two clicked left tabs are logged, in order, 1 then 0; the tab changes the turning
    // causes on either side log nothing.
    QCOMPARE(program.linesLike(QStringLiteral("PRC lp chg: ")),
             (QStringList{QStringLiteral("PRC lp chg: 1"), QStringLiteral("PRC lp chg: 0")}));

    // A click on the boards around the open pages goes back to the first page; from there
    // it closes the book to its cover.
    program.key(Qt::Key_PageDown);
    // One PageDown from R1 reaches LR2, which the board clicks below start from.
    QCOMPARE(deskState(main), QStringLiteral("LR2"));
    // The board click is sent near its top-left corner, at the point (4, 4).
    QTest::mouseClick(main.Contraportada_Libro, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(deskState(main), QStringLiteral("R1"));
    QTest::mouseClick(main.Contraportada_Libro, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(deskState(main), QStringLiteral("cover"));
}

// The first Escape closes the pages to the cover and the second closes the book, packing the
// working files back into the container.
void TestBookDesk::escapeOnTheCoverClosesAndPacksTheBook() {
    program.shelveSample();
    const QString container =
        program.files.path(QStringLiteral("books/") + SampleBook + QStringLiteral(".tsb"));
    const QByteArray before =
        program.files.read(QStringLiteral("books/") + SampleBook + QStringLiteral(".tsb"));
    program.clickBook(SampleBook);
    TPPrincipal& main = program.main();
    // Two answers of this visit, as the practice counts them.
    program.app->book().session().answers = 2;
    program.app->book().session().rightAnswers = 1;
    program.key(Qt::Key_PageDown);
    // The first Escape turns from R1 back to the cover while the book stays open.
    program.key(Qt::Key_Escape);
    QCOMPARE(deskState(main), QStringLiteral("cover"));
    QVERIFY(program.app->bookOpen());
    program.key(Qt::Key_Escape);
    QVERIFY(!program.app->bookOpen());
    QCOMPARE(deskState(main), QStringLiteral("empty"));
    // "Cerrar" is hidden once the desk is empty.
    QVERIFY(!main.Btn_Cerrar->isVisible());
    // inOrder fills this with what it could not find in order, and it is printed if the check
    // fails.
    QString missing;
    QVERIFY2(inOrder(program.log(),
                     {"PRC book open: " + SampleBook, "MIN bk close", "MIN date cv",
                      "MIN date cv ok", "MIN File_Database_DB cl ok", "MIN book cp ok",
                      "MIN admin cfg rd", "MIN admin cfg rd ok", "PRC book close"},
                     &missing),
             qPrintable(missing));
    // Packed with the session appended to its history, and the working files gone.
    QVERIFY(!QFile::exists(program.files.path(QStringLiteral("database.db"))));
    // The container is read again after the close, to compare its header with the one taken
    // before.
    const QByteArray after =
        program.files.read(QStringLiteral("books/") + SampleBook + QStringLiteral(".tsb"));
    const BookHeader was = decodeHeader(before);
    const BookHeader is = decodeHeader(after);
    // The history member grew by this visit's session.
    QVERIFY(is.members[History].length > was.members[History].length);
    QVERIFY(QFile::exists(container));
    // Closed, the items that change books and parameters are back and the marks are gone.
    for (const char* item :
         {"Submenu_Libro_Nuevo", "Submenu_Tools_Parametros", "Submenu_Modo_Basico"})
        QVERIFY2(main.findChild<QAction*>(QLatin1String(item))->isEnabled(), item);
    // The statistics item goes out of use again, and no book item stays checked.
    QVERIFY(
        !main.findChild<QAction*>(QStringLiteral("Submenu_Libro_IniEstadisticas"))->isEnabled());
    for (QAction* item : bookItems(main, MirrorPlace::Menu))
        QVERIFY(!item->isChecked());
}

// A backup that cannot be written is told in a message, but the book is still packed and the
// program goes on.
void TestBookDesk::aBackupThatCannotBeWrittenIsToldAndTheBookIsSaved() {
    program.shelveSample();
    const QString container = QStringLiteral("books/") + SampleBook + QStringLiteral(".tsb");
    const QByteArray before = program.files.read(container);
    // A file stands where the backup folder of the options and the program's own should be.
    Context& ctx = program.app->ctx();
    // A file named "blocked" means no folder can be made under it, so the backup folder from the
    // options cannot be created.
    program.files.write(QStringLiteral("blocked"), "x");
    ctx.settings.practice.backupDir = program.files.path(QStringLiteral("blocked/"));
    // The program's own backup folder is removed and a file put in its place, so it cannot be
    // created either.
    QDir(program.files.path(QStringLiteral("backup"))).removeRecursively();
    program.files.write(QStringLiteral("backup"), "x");

    program.clickBook(SampleBook);
    program.app->book().session().answers = 2;
    TPPrincipal& main = program.main();
    // The cover is opened and then closed with "Cerrar", going through the normal close.
    QTest::mouseClick(main.Portada_Libro_Imagen, Qt::LeftButton);
    main.Btn_Cerrar->click();
    QVERIFY(!program.app->bookOpen());

    // The program goes on, and the visit is in the book.
    QVERIFY(!ctx.settings.run.fatalError);
    // Neither a fatal error nor a request to end is raised by the failed backup.
    QVERIFY(!ctx.settings.run.terminateRequested);
    QVERIFY(program.log().contains(QStringLiteral("MIN book cp ok")));
    // The failed backup writes no "ERR 33" line, and the container is still packed with the grown
    // history.
    QVERIFY(!program.log().contains(QStringLiteral("ERR 33")));
    const QByteArray after = program.files.read(container);
    QVERIFY(decodeHeader(after).members[History].length >
            decodeHeader(before).members[History].length);
    // The person is told which folder failed, without being held waiting.
    QTRY_COMPARE(program.messages.size(), 1);
    // Every QChar(0x200B) is stripped from the shown text before comparing; the message names the
    // program's own backup folder, in native separators, after the context's text.
    QCOMPARE(QString(program.messages.first()).remove(QChar(0x200B)),
             ctx.entry(BackupNotWritten) + QLatin1Char('\n') +
                 QDir::toNativeSeparators(program.files.path(QStringLiteral("backup/"))));
    // The single message did not hold the program waiting, and it is gone once answered.
    QCOMPARE(program.modal, QList<bool>{false});
    QVERIFY(!program.app->mensaje().isVisible());
}

void TestBookDesk::escapeOnTheEmptyDeskAsksToLeave() {
    // One "No" budget makes the leave question be answered No, so the window stays and no "DES
    // MAIN" line appears.
    program.answerNo = 1;
    program.key(Qt::Key_Escape);
    // The question shown is the context's entry 57, exactly as captured.
    QCOMPARE(program.messages, QStringList{program.app->ctx().entry(57)});
    QVERIFY(program.main().isVisible());
    QVERIFY(!program.log().contains(QStringLiteral("DES MAIN")));
}

void TestBookDesk::topicRows_data() {
    QTest::addColumn<QStringList>("topics");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("ticked"); // every row ticked
    QTest::addColumn<bool>("canPractise");
    // How many times the context's entry 54 was shown while the book opened.
    QTest::addColumn<int>("overflowMessages");

    // Twenty-three topics, one record each, which is one topic more than the rows used here.
    QStringList many;
    for (int t = 1; t <= 23; ++t)
        many << QStringLiteral("Tema %1").arg(t);
    // Twenty-two rows show, with the 23rd topic counted in the 22nd row, so nothing is ticked and
    // the practice cannot start.
    QTest::newRow("23 topics: the 23rd counts under the 22nd") << many << 22 << false << false << 1;
    // A book with no records shows no rows, says nothing, and leaves every button out of use.
    QTest::newRow("no records: no rows, buttons off") << QStringList{} << 0 << false << false << 0;
    // Three records of a single topic make one row with three questions; a lone topic starts
    // ticked and ready to practise.
    QTest::newRow("one topic: ticked and ready")
        << QStringList{"Solo", "Solo", "Solo"} << 1 << true << true << 0;
}

void TestBookDesk::topicRows() {
    QFETCH(QStringList, topics);
    QFETCH(int, rows);
    BookContent content;
    content.topics = topics;
    program.shelveBook(QStringLiteral("Temas"), content);
    program.clickBook(QStringLiteral("Temas"));
    TPPrincipal& main = program.main();
    TopicsPage& page = topicsPage(main);
    QCOMPARE(visibleRows(main), rows);
    const QString overflow = program.app->ctx().entry(54);
    // QTEST compares against the row's "overflowMessages" column without a separate fetch.
    QTEST(int(program.messages.count(overflow)), "overflowMessages");
    QFETCH(bool, ticked);
    QFETCH(bool, canPractise);
    // Every shown row's tick matches the row's expected state.
    for (int i = 0; i < rows; ++i)
        QCOMPARE(topicTick(page, std::size_t(i))->isChecked(), ticked);
    QCOMPARE(child<QPushButton>(pageOf<PracticePage>(*main.Pagina_Izquierda), "Btn_Comenzar")
                 .isEnabled(),
             canPractise);
    QCOMPARE(child<QPushButton>(page, "Btn_Practicar").isEnabled(), canPractise);
    QCOMPARE(child<QPushButton>(page, "Btn_Todos").isEnabled(), rows > 0);
    QCOMPARE(child<QPushButton>(page, "Btn_Ninguno").isEnabled(), rows > 0);
    // With no rows there are no counts or positions to check.
    if (rows == 0) return;
    // The rows and the totals show what the index counted, the buttons stand below them.
    const QLabel* lastQuestions = topicCount(page, std::size_t(rows - 1), 2);
    const BookIndex& index = program.app->book().index();
    // Topics in the index are numbered from 1, so row rows − 1 matches topic(rows).
    QCOMPARE(lastQuestions->text(), QString::number(index.topic(rows).questions));
    // The totals column 2 equals the number of records, which is the size of the topics list.
    QCOMPARE(totalsCount(page, 2)->text(), QString::number(topics.size()));
    // The totals label sits 16 pixels lower for each row: 52 for one row, 388 for 22.
    QCOMPARE(child<QLabel>(page, "L_Temas_Total").y(), 16 * rows + 36);
    QCOMPARE(child<QPushButton>(page, "Btn_Todos").y(), TopicsPage::buttonsTop(rows));
    if (rows == 1) {
        // Its tick can be taken away like any other, and the practice waits for it.
        topicTick(page, 0)->click();
        QVERIFY(!index.isSelected(1));
        QVERIFY(!topicTick(page, 0)->isChecked());
        QVERIFY(!child<QPushButton>(pageOf<PracticePage>(*main.Pagina_Izquierda), "Btn_Comenzar")
                     .isEnabled());
    }
    if (rows == 22) {
        QCOMPARE(lastQuestions->text(), QStringLiteral("2"));
        // The buttons sit at 16 × 22 + 52 = 404 when 22 rows show.
        QCOMPARE(child<QPushButton>(page, "Btn_Todos").y(), 16 * 22 + 52);
        // A tick goes to the index and lets the practice start.
        topicTick(page, 0)->click();
        QVERIFY(index.isSelected(1));
        QVERIFY(child<QPushButton>(page, "Btn_Practicar").isEnabled());
        // "Ninguno" clears that selection and puts "Practicar" out of use again.
        child<QPushButton>(page, "Btn_Ninguno").click();
        QVERIFY(!index.isSelected(1));
        QVERIFY(!child<QPushButton>(page, "Btn_Practicar").isEnabled());
    }
}

void TestBookDesk::clickingATopicsNameTicksIt() {
    BookContent content;
    // The records give three rows, Uno with two questions, then Dos and Nada; every record of Nada
    // is never asked.
    content.topics = {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Nada"),
                      QStringLiteral("Uno")};
    content.neverAsked = {QStringLiteral("Nada")};
    program.shelveBook(QStringLiteral("Nombres"), content);
    program.clickBook(QStringLiteral("Nombres"));
    TPPrincipal& main = program.main();
    // Three PageDowns from the cover run R1, LR2 and then LR3, where the topics page is shown.
    for (int turn = 0; turn < 3; ++turn)
        program.key(Qt::Key_PageDown);
    QCOMPARE(deskState(main), QStringLiteral("LR3"));
    TopicsPage& page = topicsPage(main);
    const BookIndex& index = program.app->book().index();
    // Row 1 is "Dos", which is topic 2 in the index's numbering from 1.
    QLabel* second = topicName(page, 1);
    QVERIFY(second->isVisible());
    QCOMPARE(second->text(), QStringLiteral("Dos"));
    // The name ticks its box as the box itself does, and the practice may start.
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(topicTick(page, 1)->isChecked());
    QVERIFY(index.isSelected(2));
    QVERIFY(!index.isSelected(1));
    QVERIFY(child<QPushButton>(page, "Btn_Practicar").isEnabled());
    // Another click takes the tick away; another button does nothing.
    QTest::mouseClick(second, Qt::RightButton);
    QVERIFY(index.isSelected(2));
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(!topicTick(page, 1)->isChecked());
    QVERIFY(!index.isSelected(2));
    QVERIFY(!child<QPushButton>(page, "Btn_Practicar").isEnabled());
    // A topic with nothing to ask is not ticked by its name either.
    QVERIFY(!topicTick(page, 2)->isEnabled());
    QTest::mouseClick(topicName(page, 2), Qt::LeftButton);
    QVERIFY(!topicTick(page, 2)->isChecked());
    QVERIFY(!index.isSelected(3));
}

void TestBookDesk::summaryShowsTheBook() {
    BookContent content;
    // Three records over two topics, so the record count shown is 3.
    content.topics = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")};
    program.shelveBook(QStringLiteral("Resumen"), content);
    program.clickBook(QStringLiteral("Resumen"));
    TPPrincipal& main = program.main();
    program.key(Qt::Key_PageDown);
    SummaryPage& page = pageOf<SummaryPage>(*main.Pagina_Derecha);
    QVERIFY(page.isVisible());
    QCOMPARE(child<QLineEdit>(page, "Nombre_Completo_Libro").text(), content.title);
    QCOMPARE(child<QLineEdit>(page, "Autor").text(), QStringLiteral("Ana Pérez"));
    QCOMPARE(child<QLineEdit>(page, "Categoria").text(), QStringLiteral("Química"));
    QCOMPARE(child<QLabel>(page, "NumeroRegistros").text(), QStringLiteral("3"));
    const qint64 size = QFileInfo(program.files.path(QStringLiteral("books/Resumen.tsb"))).size();
    // The size shown is the file size divided by 1024 with whole-number division, written with the
    // default locale, followed by " Kb".
    QCOMPARE(child<QLabel>(page, "Tamanho").text(),
             QLocale().toString(size / 1024) + QStringLiteral(" Kb"));
    // Both paths are brought to forward slashes, so the separators do not decide the comparison.
    QCOMPARE(QDir::fromNativeSeparators(child<QLabel>(page, "Ed_Dir").toolTip()),
             QDir::fromNativeSeparators(program.books()));
    // Every page carries the book's name as its head.
    for (QTabWidget* pages : {main.Pagina_Izquierda, main.Pagina_Derecha})
        for (int n = 1; n <= 8; ++n)
            QCOMPARE(pageAt(*pages, n).head()->text(), QStringLiteral("Resumen"));
}

void TestBookDesk::moveButtonOpensTheMoveDialog() {
    program.shelveSample();
    program.clickBook(SampleBook);
    program.key(Qt::Key_PageDown);
    // The dialog is looked up before the click so that its visibility can be checked after
    // "Cancelar".
    auto* mover = program.form<TPMoverLibro>();
    QVERIFY(mover);
    const auto shown =
        whenShown<TPMoverLibro>([](TPMoverLibro* dialog) { dialog->Btn_Cancelar->click(); });
    // "Mover" on the summary page opens the move dialog, which is cancelled at once.
    child<QPushButton>(pageOf<SummaryPage>(*program.main().Pagina_Derecha), "Btn_Mover").click();
    QVERIFY(*shown);
    QVERIFY(!mover->isVisible());
}

void TestBookDesk::notepadIsKeptWithTerminar() {
    BookContent content;
    content.topics = {QStringLiteral("A")};
    program.shelveBook(QStringLiteral("Notas"), content);
    program.clickBook(QStringLiteral("Notas"));
    TPPrincipal& main = program.main();
    NotesPage& notes = pageOf<NotesPage>(*main.Pagina_Izquierda);
    // On opening, the notepad shows the stored text read-only, with "Editar" in use and "Terminar"
    // out of use.
    QCOMPARE(child<QPlainTextEdit>(notes, "Bloc_Notas").toPlainText(), content.notepad);
    QVERIFY(child<QPlainTextEdit>(notes, "Bloc_Notas").isReadOnly());
    QVERIFY(child<QPushButton>(notes, "Btn_EditarBloc").isEnabled());
    QVERIFY(!child<QPushButton>(notes, "Btn_TerminarMemo").isEnabled());
    // Turning to the notes page shows it as LR2, page 2 on the left.
    main.turnToPage(NotesPage::Number);
    QCOMPARE(deskState(main), QStringLiteral("LR2"));
    child<QPushButton>(notes, "Btn_EditarBloc").click();
    QVERIFY(!child<QPlainTextEdit>(notes, "Bloc_Notas").isReadOnly());
    // While the notepad is written in, the page keys belong to it.
    child<QPlainTextEdit>(notes, "Bloc_Notas").setFocus();
    // Ctrl+End puts the cursor after the stored text, so the typed words are appended to it.
    QTest::keyClick(&child<QPlainTextEdit>(notes, "Bloc_Notas"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&child<QPlainTextEdit>(notes, "Bloc_Notas"), QStringLiteral(" y el 3"));
    // A character the book's code page lacks never gets in, so it cannot turn into "?".
    child<QPlainTextEdit>(notes, "Bloc_Notas").insertPlainText(QStringLiteral("\u4e2d"));
    // PageDown sent to the notepad does not turn the page.
    QTest::keyClick(&child<QPlainTextEdit>(notes, "Bloc_Notas"), Qt::Key_PageDown);
    QCOMPARE(deskState(main), QStringLiteral("LR2"));
    child<QPushButton>(notes, "Btn_TerminarMemo").click();
    QVERIFY(child<QPlainTextEdit>(notes, "Bloc_Notas").isReadOnly());
    // The same NotesPage reference is read after reopening, so the page widgets serve every book
    // shown.
    program.app->closeOpenBook();
    program.clickBook(QStringLiteral("Notas"));
    QCOMPARE(child<QPlainTextEdit>(notes, "Bloc_Notas").toPlainText(),
             content.notepad + QStringLiteral(" y el 3"));
}

void TestBookDesk::notesTypedButNotFinishedAreKept_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("closing the book") << QStringLiteral("close");
    QTest::newRow("opening another book") << QStringLiteral("other");
    QTest::newRow("a periodic save") << QStringLiteral("save");
}

void TestBookDesk::notesTypedButNotFinishedAreKept() {
    QFETCH(QString, how);
    BookContent content;
    content.topics = {QStringLiteral("A")};
    program.shelveBook(QStringLiteral("Notas"), content);
    // A second book with the same content, used by the "other" row.
    program.shelveBook(QStringLiteral("Otro"), content);
    program.clickBook(QStringLiteral("Notas"));
    TPPrincipal& main = program.main();
    NotesPage& notes = pageOf<NotesPage>(*main.Pagina_Izquierda);
    main.turnToPage(NotesPage::Number);
    child<QPushButton>(notes, "Btn_EditarBloc").click();
    // While the notepad is written in, the book stays at its notes page.
    for (QTabWidget* pages : {main.Pagina_Izquierda, main.Pagina_Derecha})
        QVERIFY(!pages->tabBar()->isEnabled());
    QTabBar* right = main.Pagina_Derecha->tabBar();
    // A click on the last right tab leaves the book at its notes page.
    QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(right->count() - 1).center());
    QCOMPARE(main.currentPage(), NotesPage::Number);
    child<QPlainTextEdit>(notes, "Bloc_Notas").setFocus();
    QTest::keyClick(&child<QPlainTextEdit>(notes, "Bloc_Notas"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&child<QPlainTextEdit>(notes, "Bloc_Notas"), QStringLiteral(" sin terminar"));
    // The text expected after each way of leaving.
    const QString typed = content.notepad + QStringLiteral(" sin terminar");

    if (how == QLatin1String("save")) {
        // saveIfDue(true) must report a save; the working notepad.dat file then holds the typed
        // text, decoded with the program's own decoder.
        QVERIFY(program.app->book().saveIfDue(true));
        QCOMPARE(decodeNotepad(program.files.read(QStringLiteral("notepad.dat"))), typed);
        // Still being written in, at its page.
        QVERIFY(!child<QPlainTextEdit>(notes, "Bloc_Notas").isReadOnly());
        QCOMPARE(main.currentPage(), NotesPage::Number);
        return;
    }
    // The book is left either by closing it or by opening the other book, which closes it as well.
    if (how == QLatin1String("close"))
        program.app->closeOpenBook();
    else
        program.clickBook(QStringLiteral("Otro"));
    // Leaving the book by either way puts both tab bars back in use.
    for (QTabWidget* pages : {main.Pagina_Izquierda, main.Pagina_Derecha})
        QVERIFY(pages->tabBar()->isEnabled());
    program.clickBook(QStringLiteral("Notas"));
    QCOMPARE(child<QPlainTextEdit>(notes, "Bloc_Notas").toPlainText(), typed);
    // Reopened, the notepad holds the unfinished text and is read-only again.
    QVERIFY(child<QPlainTextEdit>(notes, "Bloc_Notas").isReadOnly());
}

QTEST_MAIN(TestBookDesk)
#include "test_bookdesk.moc"
