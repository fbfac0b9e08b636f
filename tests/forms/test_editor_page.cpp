// The editor page of the real main window: inserting, cutting, copying, pasting and
// saving records through the bars, the Edit menu and the keys; the commands as the book
// allows them; multiple choice, pictures, the vocabulary counters, refused numbers, the
// character panel, "Editar reg." during a practice, and an edited book read back.
#include "bookfiles/container.h"
#include "bookfiles/questionrecord.h"
#include "editing/recordediting.h"
#include "editing/recordmodel.h"
#include "forms/editorcases.h"
#include "forms/pages/bookpage.h"
#include "forms/pages/editorpage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/topicspage.h"
#include "forms/recordgrid.h"
#include "forms/recordpanel.h"
#include "forms/shelfbar.h"
#include "forms/tpmensaje.h"
#include "library/books.h"
#include "study/practice.h"
#include "support/pagewidgets.h"
#include "support/program.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// Name of a book whose container the build places in its books folder; shelveSample copies that
// container onto the shelf, and anEditedSampleBookKeepsEveryChange opens it under this same name.
const QString SampleBook = QStringLiteral("Tabla periódica");

// Every record built here gets the same fixed creation time from newRecord, so records differ only
// in Tema, Pregunta and Respuesta. That lets later tests compare whole stored records with the
// lists they were built from.
QuestionRecord record(const QString& tema, const QString& question, const QString& answer) {
    QuestionRecord r = newRecord(QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
    r.Tema = tema;
    r.Pregunta = question;
    r.Respuesta = answer;
    return r;
}

// Record k of the list holds "Pregunta k" and "Respuesta k" under the topic "Tema". The tests read
// a record's number back from its question text. A count of 0 gives an empty list.
QList<QuestionRecord> numbered(int count) {
    QList<QuestionRecord> records;
    for (int k = 1; k <= count; ++k)
        records << record(QStringLiteral("Tema"), QStringLiteral("Pregunta %1").arg(k),
                          QStringLiteral("Respuesta %1").arg(k));
    return records;
}

// A small JPEG picture, as the picture store keeps it: padded to whole blocks.
QByteArray jpegBytes(QColor colour, QSize size = QSize(24, 16)) {
    // Draws a solid image of the given size and colour and encodes it as JPG into an in-memory
    // buffer. The result is the encoded bytes alone; callers that build a picture store add the
    // zero padding up to pictureBlocksBytes themselves.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// A click on a check box's square, where a person clicks it.
void tick(QCheckBox* box) {
    // The click goes six pixels in from the left edge at half the box's height, where the
    // indicator is drawn in a left-to-right layout, and not at the widget's centre.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Wraps the shared running program with accessors that look up the editor page's widgets by object
// name on every call. It adds helpers to shelve books, open them at a page, press keys and read
// back the open book's working record file. The message boxes it answers are collected in
// messages, so a test can compare exactly what the user was told.
struct EditorProgram : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    // The editor page, like the practice page below, lives in the left page stack, while the tabs
    // that choose pages are clicked on Pagina_Derecha.
    EditorPage& page() { return pageOf<EditorPage>(*main().Pagina_Izquierda); }
    RecordPanel& panel() { return child<RecordPanel>(page(), "Panel_Datos_Registro"); }
    RecordGrid& grid() { return child<RecordGrid>(page(), "Grid"); }
    // The grid's model is taken as a RecordTableModel; its rowOf maps a record number to a grid
    // row, and its rowCount and modelReset are what the tests check.
    RecordTableModel& model() { return *qobject_cast<RecordTableModel*>(grid().model()); }
    QPushButton& saveButton() { return child<QPushButton>(page(), "ME_Btn_Salvar_Main"); }
    QPushButton& backButton() { return child<QPushButton>(page(), "Btn_Volver"); }
    PracticePage& practicePage() { return pageOf<PracticePage>(*main().Pagina_Izquierda); }
    Context& ctx() { return app->ctx(); }
    RecordEditing& editing() { return app->editing(); }
    // Every test book lives as books/<name>.tsb under the test's own files folder, so books never
    // touch the real library.
    QString container(const QString& name) const {
        return files.path(QStringLiteral("books/") + name + QStringLiteral(".tsb"));
    }
    // Buttons, Edit menu items and popup items are all looked up as QActions by object name under
    // the main window. The same helper therefore serves the "ME_Btn_", "Menu_Edicion_",
    // "ME_Popup_" and "Popup_ME_" names.
    QAction* action(const char* name) { return main().findChild<QAction*>(QLatin1String(name)); }

    // A QVERIFY inside this helper, on failure, only returns from the helper; the failure is still
    // recorded and the calling test goes on.
    void shelveSample() {
        QDir().mkpath(files.path(QStringLiteral("books")));
        QVERIFY(QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/books/") + SampleBook +
                                QStringLiteral(".tsb"),
                            container(SampleBook)));
        app->library().enterBook(SampleBook, bookFolder(files), 0);
    }

    // A book of these records on the first shelf; `pictures` is its picture store.
    void shelveBook(const QString& name, const QList<QuestionRecord>& records,
                    const QByteArray& pictures = {}) {
        // Each encodeRecord call yields one record of rec::Size bytes, so the record member is a
        // plain concatenation. storedCount later divides by the same size.
        QByteArray bytes;
        bytes.reserve(records.size() * rec::Size);
        for (const QuestionRecord& r : records)
            bytes += encodeRecord(r);
        // The container's members in index order: the records, the picture store, paramDat(), an
        // empty member, an empty notepad and one more empty member. The loop below writes
        // members[m] for each index below Thumbnail.
        const QByteArray members[] = {bytes, pictures, paramDat(), {}, encodeNotepad(QString()),
                                      {}};
        ContainerWrite request;
        request.destination = container(name);
        QDir().mkpath(QFileInfo(request.destination).absolutePath());
        // Each member goes to its own file under book-sources/, named by MemberNames, and the
        // write request points at those files. The files are overwritten each time a book is
        // shelved.
        for (int m = 0; m < Thumbnail; ++m) {
            const QString source = QStringLiteral("book-sources/") + MemberNames[std::size_t(m)];
            files.write(source, members[m]);
            request.sources[std::size_t(m)] = files.path(source);
        }
        // The thumbnail member is always the data folder's image_p.bmp, whatever the book.
        request.sources[Thumbnail] = QStringLiteral(TESSERA_DATA_DIR "/image_p.bmp");
        // The container must be written successfully before the book is entered on the first
        // shelf. Otherwise the library would list a book with no file.
        QVERIFY(writeContainer(request).ok());
        app->library().enterBook(name, bookFolder(files), 0);
    }

    // Clicks the book's tile to open it, then PageDown, which must land on page 1. Pages count
    // from 1 but the right tab bar counts from 0, so page n is reached by clicking tab n - 1. The
    // failure text of the open check joins every message shown with the last twelve log lines.
    void openAt(const QString& name, int n) {
        const int slot = app->library().findBookSlot(name);
        QVERIFY(slot >= 0);
        QTest::mouseClick(main().Libreria_Vista->tile(slot), Qt::LeftButton);
        QVERIFY2(app->bookOpen(),
                 qPrintable(messages.join(u'|') + log().mid(log().size() - 12).join(u'\n')));
        key(Qt::Key_PageDown);
        QCOMPARE(main().currentPage(), 1);
        QTabBar* right = main().Pagina_Derecha->tabBar();
        QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(n - 1).center());
        QCOMPARE(main().currentPage(), n);
    }
    // The grid gets the focus so that keys pressed through key() reach the grid and not a field of
    // the panel.
    void openEditor(const QString& name) {
        openAt(name, EditorPage::Number);
        grid().setFocus(Qt::OtherFocusReason);
    }

    // Keys go to the main window, so they pass through its shortcuts before reaching whatever
    // widget has the focus.
    void key(int k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&main(), Qt::Key(k), modifiers);
    }
    // Clicks the page's ME_Btn_Salvar_Main button. This differs from triggering the ME_Btn_Salvar
    // action, which the tests check separately.
    void save() { QTest::mouseClick(&saveButton(), Qt::LeftButton); }
    // The record as the open book's working record file holds it.
    QuestionRecord stored(int n) const {
        // Records are numbered from 1. The offset is widened to qsizetype before multiplying, so
        // record 3 is read from bytes 2 * rec::Size up to 3 * rec::Size of database.db.
        return decodeRecord(
            files.read(QStringLiteral("database.db")).mid(qsizetype(n - 1) * rec::Size, rec::Size));
    }
    QByteArray storedBytes() const { return files.read(QStringLiteral("database.db")); }
    // Integer division, so a trailing part of a record would not be counted.
    int storedCount() const { return int(storedBytes().size() / rec::Size); }

    // The trimmed text of every message box shown, in the order shown; init clears it before each
    // test.
    QStringList messages;
    // Questions are answered "Sí" unless this says "No".
    bool answerNo = false;
    // A visible Yes button marks a question, which is answered No or Sí according to answerNo. Any
    // other box is a notice and is closed with OK.
    AutoAnswer<TPMensaje> answers{[this](TPMensaje* box) {
        messages << box->L_Mensaje->text().trimmed();
        if (box->Btn_Si->isVisible())
            (answerNo ? box->Btn_No : box->Btn_Si)->click();
        else
            box->Btn_OK->click();
    }};
    // Record n's row clicked, as a person picks it.
    void clickRow(int n) {
        // Record numbers are turned into rows through rowOf, so the click lands on the record's
        // own row even if rows and numbers differ. The click goes to the centre of the first
        // column's cell, in viewport coordinates.
        RecordGrid& grid = this->grid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(model().index(model().rowOf(n), 0)).center());
    }
    // Text typed at the end of the shown question.
    void typeInQuestion(const QString& text) {
        // The caret is moved to the end so the typed text is appended: for example " cambiada"
        // turns "Pregunta 1" into "Pregunta 1 cambiada".
        QPlainTextEdit* question = panel().ME_Pregunta;
        question->setFocus(Qt::OtherFocusReason);
        question->moveCursor(QTextCursor::End);
        QTest::keyClicks(question, text);
    }
};

// The square of the picture's colour in the label as drawn: where it lies and how big.
QRect drawnPicture(QWidget* label, QColor colour) {
    // Grabs the label as drawn and unites into one bounding rectangle every pixel within 40 of the
    // colour on each channel. The tolerance allows for JPEG shifting the colours; for red (255, 0,
    // 0), red from 216 and green and blue up to 39 are accepted. The result is an empty QRect when
    // no pixel matches.
    const QImage shot = label->grab().toImage();
    QRect found;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40)
                found |= QRect(x, y, 1, 1);
        }
    return found;
}

} // namespace

// One EditorProgram is started once for the whole class. init resets it before each test function
// and cleanup closes the open book after each, so every test shelves and opens its own book from
// scratch.
class TestEditorPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(program.start()); }
    // Messages and answerNo are cleared after the reset so that one test's answers cannot leak
    // into the next.
    void init() {
        QVERIFY(program.reset());
        program.messages.clear();
        program.answerNo = false;
        // Every field of the record shows in the advanced mode.
        program.ctx().settings.ui.workingMode = 0;
        // Applies the working mode just set, so the panel's widgets match it before any test looks
        // at them.
        program.main().applyMode();
        // Key clicks reach the focused widget of the active window, so the main window must be
        // active before a test starts typing.
        program.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.main()));
    }
    // Closing the book after each test lets the next test's openAt start from the library with no
    // book open.
    void cleanup() { program.app->closeOpenBook(); }
    void cleanupTestCase() { program.app->closeOpenBook(); }

    // Each test function with a _data partner runs once for every row that partner adds.
    void insertingIntoAnEmptyBook_data();
    void insertingIntoAnEmptyBook();
    void insertingBeforeAndAfter_data();
    void insertingBeforeAndAfter();
    void cuttingSelectsTheRecordThatFollows_data();
    void cuttingSelectsTheRecordThatFollows();
    void theRecordLimitStopsInsertAndPaste();
    void multipleChoiceMirrorsTheAnswer();
    void pastingARecordWithItsPicture();
    void loadingAPictureStoresItWithTheRecord();
    void theVocabularyCountsOncePerChange();
    void aNumberFieldThatIsNoNumberIsRefused_data();
    void aNumberFieldThatIsNoNumberIsRefused();
    void theKeysOfTheEditorPage();
    void theCharacterPanelStopsAt255();
    void editingTheRecordBeingPractised();
    void anEditedSampleBookKeepsEveryChange();
    void untouchedCountersAndTimesAreStoredAsTheyAre_data();
    void untouchedCountersAndTimesAreStoredAsTheyAre();
    void aChangeIsSettledBeforeAnotherRecordShows_data();
    void aChangeIsSettledBeforeAnotherRecordShows();
    void pastingARecordWithoutTopicIsRefusedWhole();
    void noRecordMovesUnderAWaitingPractice_data();
    void noRecordMovesUnderAWaitingPractice();
    void thePictureKeepsItsProportions_data();
    void thePictureKeepsItsProportions();
    void anEditReadsTheRecordsOnce_data();
    void anEditReadsTheRecordsOnce();

private:
    EditorProgram program;
};

// The three actions that insert, from the popup or the plain button; in an empty book each must
// create the first record.
void TestEditorPage::insertingIntoAnEmptyBook_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("before") << QStringLiteral("Popup_ME_Insertar_Antes");
    QTest::newRow("after") << QStringLiteral("Popup_ME_Insertar_Despues");
    QTest::newRow("plain button") << QStringLiteral("ME_Btn_Insertar");
}

// Starts from a book with no records: the panel is disabled, and cut, copy, paste and save are off
// while insert is on. One insert must store a single record with an empty question whose topic is
// the book name. Record 1 is then shown, the grid lists one row, the session counts one record
// added, and cut and copy come on.
void TestEditorPage::insertingIntoAnEmptyBook() {
    QFETCH(QString, item);
    const QString name = QStringLiteral("Un libro de veinticuatro");
    program.shelveBook(name, {});
    program.openEditor(name);
    RecordPanel& panel = program.panel();
    QVERIFY(!panel.isEnabled());
    for (const char* off : {"ME_Btn_Cortar", "ME_Btn_Copiar", "Menu_Edicion_Cortar",
                            "Menu_Edicion_Copiar", "ME_Btn_Pegar", "ME_Btn_Salvar"})
        QVERIFY2(!program.action(off)->isEnabled(), off);
    QVERIFY(program.action("ME_Btn_Insertar")->isEnabled());

    program.main().findChild<QAction*>(item)->trigger();
    QCOMPARE(program.storedCount(), 1);
    // left() gives the whole name when it fits in rec::TemaCapacity and its first TemaCapacity
    // characters otherwise, so the check holds either way.
    QCOMPARE(program.stored(1).Tema, name.left(rec::TemaCapacity));
    QCOMPARE(program.stored(1).Pregunta, QString());
    QVERIFY(panel.isEnabled());
    QCOMPARE(panel.number(), 1);
    QCOMPARE(panel.ME_Tema->text(), name.left(rec::TemaCapacity));
    QCOMPARE(panel.ME_RegTotales->text(), QStringLiteral("1"));
    QCOMPARE(program.model().rowCount(), 1);
    QCOMPARE(program.app->book().session().recordsAdded, 1);
    QVERIFY(program.action("ME_Btn_Cortar")->isEnabled());
    QVERIFY(program.action("ME_Btn_Copiar")->isEnabled());
}

// Columns: the action, the record clicked, and the number the new record must get. Inserting
// before record 1 gives 1, after record 3 of three gives 4, and after record 1 gives 2.
void TestEditorPage::insertingBeforeAndAfter_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("inserted");
    QTest::newRow("before the first") << QStringLiteral("Popup_ME_Insertar_Antes") << 1 << 1;
    QTest::newRow("after the last") << QStringLiteral("Popup_ME_Insertar_Despues") << 3 << 4;
    QTest::newRow("after the first") << QStringLiteral("Popup_ME_Insertar_Despues") << 1 << 2;
}

void TestEditorPage::insertingBeforeAndAfter() {
    QFETCH(QString, item);
    QFETCH(int, from);
    QFETCH(int, inserted);
    QList<QuestionRecord> records = numbered(3);
    // Only the clicked record gets a topic of its own, so a new record showing "Otro tema" proves
    // it took the clicked record's topic and not a neighbour's.
    records[from - 1].Tema = QStringLiteral("Otro tema");
    program.shelveBook(QStringLiteral("Tres"), records);
    program.openEditor(QStringLiteral("Tres"));
    QTest::mouseClick(program.grid().viewport(), Qt::LeftButton, {},
                      program.grid().visualRect(program.model().index(from - 1, 0)).center());
    QCOMPARE(program.panel().number(), from);

    program.main().findChild<QAction*>(item)->trigger();
    QCOMPARE(program.storedCount(), 4);
    QCOMPARE(program.panel().number(), inserted);
    QCOMPARE(program.grid().currentRecord(), inserted);
    // The new record is blank under the topic of the record it was inserted at.
    QCOMPARE(program.stored(inserted).Pregunta, QString());
    QCOMPARE(program.stored(inserted).Tema, QStringLiteral("Otro tema"));
    // The three old questions, skipping the new record, must still read 1, 2, 3 in order. Records
    // after the insertion point shift up by one without being reordered.
    QStringList questions;
    for (int n = 1; n <= 4; ++n)
        if (n != inserted) questions << program.stored(n).Pregunta;
    QCOMPARE(questions, QStringList({QStringLiteral("Pregunta 1"), QStringLiteral("Pregunta 2"),
                                     QStringLiteral("Pregunta 3")}));
    // The place chosen stays for the plain button and is marked.
    const bool before = item.endsWith(QLatin1String("Antes"));
    QCOMPARE(program.action("Popup_ME_Insertar_Antes")->isChecked(), before);
    QCOMPARE(program.action("Popup_ME_Pegar_Antes")->isChecked(), before);
}

// Columns: records in the book, the record cut, and the record shown afterwards. Cutting record 3
// of three shows 2, since nothing follows it. Cutting record 1 shows 1, the former record 2
// renumbered. Cutting the only record leaves 0.
void TestEditorPage::cuttingSelectsTheRecordThatFollows_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("selected");
    QTest::newRow("the last of three") << 3 << 3 << 2;
    QTest::newRow("the first of three") << 3 << 1 << 1;
    QTest::newRow("the only one") << 1 << 1 << 0;
}

void TestEditorPage::cuttingSelectsTheRecordThatFollows() {
    QFETCH(int, count);
    QFETCH(int, cut);
    QFETCH(int, selected);
    program.shelveBook(QStringLiteral("Cortes"), numbered(count));
    program.openEditor(QStringLiteral("Cortes"));
    program.grid().selectRecord(cut);
    QCOMPARE(program.panel().number(), cut);
    // Paste starts disabled, because the clipboard is empty after the reset.
    QVERIFY(!program.action("ME_Btn_Pegar")->isEnabled());

    program.action("ME_Btn_Cortar")->trigger();
    // Cutting shows exactly one message, entry 56; it is answered Sí by default, which lets the
    // cut go ahead.
    QCOMPARE(program.messages, QStringList{program.ctx().entry(56)});
    QCOMPARE(program.storedCount(), count - 1);
    QCOMPARE(program.panel().number(), selected);
    QCOMPARE(program.panel().ME_RegTotales->text(), QString::number(count - 1));
    // The session's added counter goes below zero when a record is cut without one being added.
    QCOMPARE(program.app->book().session().recordsAdded, -1);
    const QuestionRecord& held = program.app->recordCommands().clipboard().record;
    QCOMPARE(held.Pregunta, QStringLiteral("Pregunta %1").arg(cut));
    // While records remain, the panel shows the stored text of the selected record, and the cut
    // record can be pasted.
    if (selected > 0) {
        QCOMPARE(program.panel().ME_Pregunta->toPlainText(), program.stored(selected).Pregunta);
        QVERIFY(program.action("ME_Btn_Pegar")->isEnabled());
        return;
    }
    // An emptied book: nothing to show, nothing to cut or copy; Paste can bring it back.
    QVERIFY(!program.panel().isEnabled());
    QCOMPARE(program.panel().ME_Pregunta->toPlainText(), QString());
    for (const char* off : {"ME_Btn_Cortar", "ME_Btn_Copiar", "Menu_Edicion_Cortar",
                            "Menu_Edicion_Copiar", "ME_Popup_Cortar", "ME_Popup_Copiar"})
        QVERIFY2(!program.action(off)->isEnabled(), off);
    QVERIFY(program.action("ME_Btn_Pegar")->isEnabled());
    // Pasting into the emptied book writes the cut record back as record 1.
    program.action("ME_Btn_Pegar")->trigger();
    QCOMPARE(program.storedCount(), 1);
    QCOMPARE(program.stored(1).Pregunta, QStringLiteral("Pregunta 1"));
}

void TestEditorPage::theRecordLimitStopsInsertAndPaste() {
    // The book holds one record fewer than rec::MaxRecords, so a single insert fills it.
    program.shelveBook(QStringLiteral("Lleno"), numbered(rec::MaxRecords - 1));
    program.openEditor(QStringLiteral("Lleno"));
    program.action("ME_Btn_Copiar")->trigger();
    QVERIFY(program.action("ME_Btn_Pegar")->isEnabled());
    QVERIFY(program.action("ME_Btn_Insertar")->isEnabled());

    // Record 1 was shown, so the record inserted after it is record 2. From then on, insert and
    // paste are off on the bar, in the Edit menu and in the popup.
    program.action("Popup_ME_Insertar_Despues")->trigger();
    QCOMPARE(program.storedCount(), rec::MaxRecords);
    QCOMPARE(program.panel().number(), 2);
    for (const char* off : {"ME_Btn_Insertar", "Menu_Edicion_Insertar", "ME_Popup_Insertar",
                            "ME_Btn_Pegar", "Menu_Edicion_Pegar", "ME_Popup_Pegar"})
        QVERIFY2(!program.action(off)->isEnabled(), off);
    // The key still reaches Insert, which tells why nothing was inserted.
    program.grid().setFocus(Qt::OtherFocusReason);
    // Although the actions are disabled, the Insert key on the grid still runs the insert. It
    // writes nothing and shows entry 28 as its only message.
    program.key(Qt::Key_Insert);
    QCOMPARE(program.storedCount(), rec::MaxRecords);
    QCOMPARE(program.messages, QStringList{program.ctx().entry(28)});
}

// While "Multiple" is ticked, option 0 mirrors the answer and options 1 onwards can be written.
// Unticking it empties option 0 and locks the others, but option 2's text survives the switch off
// and on and is saved.
void TestEditorPage::multipleChoiceMirrorsTheAnswer() {
    program.shelveBook(QStringLiteral("Opciones"), numbered(2));
    program.openEditor(QStringLiteral("Opciones"));
    RecordPanel& panel = program.panel();
    // Counts the enabled option fields from index 1; index 0 mirrors the answer and is skipped.
    // The count is 0 while "Multiple" is off and rec::OptionCount - 1 while it is on.
    const auto optionsWritable = [&panel] {
        int n = 0;
        for (int k = 1; k < rec::OptionCount; ++k)
            n += panel.ME_Opcion[std::size_t(k)]->isEnabled() ? 1 : 0;
        return n;
    };
    QCOMPARE(optionsWritable(), 0);
    QVERIFY(!program.action("ME_Btn_Salvar")->isEnabled());

    // Ticking the box counts as a change: Save comes on in both the action and the page button,
    // and option 0 takes the current answer.
    tick(panel.ME_Multiple);
    QVERIFY(panel.ME_Multiple->isChecked());
    QCOMPARE(optionsWritable(), rec::OptionCount - 1);
    QCOMPARE(panel.ME_Opcion[0]->text(), QStringLiteral("Respuesta 1"));
    QVERIFY(program.action("ME_Btn_Salvar")->isEnabled());
    QVERIFY(program.saveButton().isEnabled());

    panel.ME_Respuesta->setFocus(Qt::OtherFocusReason);
    panel.ME_Respuesta->moveCursor(QTextCursor::End);
    // Typing in the answer updates option 0 at once: "Respuesta 1" plus "x" shows as "Respuesta
    // 1x".
    QTest::keyClicks(panel.ME_Respuesta, QStringLiteral("x"));
    QCOMPARE(panel.ME_Opcion[0]->text(), QStringLiteral("Respuesta 1x"));
    QTest::keyClicks(panel.ME_Opcion[2], QStringLiteral("Otra"));
    QCOMPARE(panel.ME_Opcion[2]->text(), QStringLiteral("Otra"));

    // Ctrl+M switches it off again: option 1 empties, the others lock.
    program.key(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!panel.ME_Multiple->isChecked());
    QCOMPARE(panel.ME_Opcion[0]->text(), QString());
    QCOMPARE(optionsWritable(), 0);
    QTest::keyClicks(panel.ME_Respuesta, QStringLiteral("y"));
    QCOMPARE(panel.ME_Opcion[0]->text(), QString());

    // Switching it back on copies the current answer "Respuesta 1xy" into option 0. One save then
    // stores Multiple, the answer, option 0 and option 2, and leaves Save disabled.
    program.key(Qt::Key_M, Qt::ControlModifier);
    program.save();
    const QuestionRecord saved = program.stored(1);
    QVERIFY(saved.Multiple);
    QCOMPARE(saved.Respuesta, QStringLiteral("Respuesta 1xy"));
    QCOMPARE(saved.Opcion[0], QStringLiteral("Respuesta 1xy"));
    QCOMPARE(saved.Opcion[2], QStringLiteral("Otra"));
    QVERIFY(!program.saveButton().isEnabled());
}

void TestEditorPage::pastingARecordWithItsPicture() {
    // The picture store is the JPEG followed by zero bytes up to pictureBlocksBytes. Record 1
    // points at offset 0 with the padded size, so it owns the only picture in the store.
    const QByteArray picture = jpegBytes(Qt::red);
    QByteArray store = picture;
    store.append(QByteArray(pictureBlocksBytes(picture.size()) - picture.size(), '\0'));
    QList<QuestionRecord> records = numbered(3);
    records[0].ImagenPos = 0;
    records[0].ImagenTam = pictureBlocksBytes(picture.size());
    records[0].MostrarImagen = true;
    program.shelveBook(QStringLiteral("Dibujos"), records, store);
    program.openEditor(QStringLiteral("Dibujos"));
    RecordPanel& panel = program.panel();
    QVERIFY(panel.ME_Imagen->isVisibleTo(&panel));
    QVERIFY(!panel.ME_Imagen->pixmap().isNull());
    QVERIFY(panel.ME_Borrar_imagen->isEnabled());

    // Copies record 1, then shows record 3, which has no picture: the label is hidden and "Borrar
    // imagen" is off. Pasting after record 3 makes record 4, which shows its picture.
    program.action("ME_Btn_Copiar")->trigger();
    program.grid().selectRecord(3);
    QVERIFY(!panel.ME_Imagen->isVisibleTo(&panel));
    QVERIFY(!panel.ME_Borrar_imagen->isEnabled());
    program.action("Popup_ME_Pegar_Despues")->trigger();

    QCOMPARE(program.storedCount(), 4);
    QCOMPARE(panel.number(), 4);
    QVERIFY(panel.ME_Imagen->isVisibleTo(&panel));
    const QuestionRecord pasted = program.stored(4);
    QCOMPARE(pasted.Pregunta, QStringLiteral("Pregunta 1"));
    QVERIFY(pasted.hasPicture());
    // database.mb is the open book's working picture store. Only picture.size() bytes are
    // compared, so the padding after the JPEG is ignored, and both the pasted record and its
    // source must point at the same picture bytes.
    const QByteArray mb = program.files.read(QStringLiteral("database.mb"));
    QVERIFY(mb.mid(pasted.ImagenPos, picture.size()) == picture);
    // The source keeps its own picture.
    const QuestionRecord source = program.stored(1);
    QVERIFY(source.hasPicture());
    QVERIFY(mb.mid(source.ImagenPos, picture.size()) == picture);

    // "Borrar imagen" stores the record without it.
    panel.ME_Borrar_imagen->trigger();
    QVERIFY(!program.stored(4).hasPicture());
    QVERIFY(!program.stored(4).MostrarImagen);
    QVERIFY(!panel.ME_Imagen->isVisibleTo(&panel));
    QVERIFY(program.stored(1).hasPicture());
}

void TestEditorPage::loadingAPictureStoresItWithTheRecord() {
    program.shelveBook(QStringLiteral("Sin dibujos"), numbered(2));
    program.openEditor(QStringLiteral("Sin dibujos"));
    RecordPanel& panel = program.panel();
    QVERIFY(!panel.ME_Imagen->isVisibleTo(&panel));
    QVERIFY(panel.ME_Cargar_Imagen->isEnabled());
    QVERIFY(!panel.ME_Borrar_imagen->isEnabled());
    const QByteArray picture = jpegBytes(Qt::blue);
    program.files.write(QStringLiteral("elegida.jpg"), picture);
    const QString chosen = program.files.path(QStringLiteral("elegida.jpg"));
    // The file dialog is answered by selecting the file just written and accepting; answered turns
    // true once the dialog has been handled.
    const auto answered = whenShown<QFileDialog>([&chosen](QFileDialog* dialog) {
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept();
    });
    panel.ME_Cargar_Imagen->trigger();
    QVERIFY(*answered);

    // Loading stores the record straight away, with no save click: the picture's bytes sit at its
    // ImagenPos in database.mb and MostrarImagen is on. Record 2 stays without a picture.
    const QuestionRecord stored = program.stored(1);
    QVERIFY(stored.hasPicture());
    QVERIFY(stored.MostrarImagen);
    QVERIFY(
        program.files.read(QStringLiteral("database.mb")).mid(stored.ImagenPos, picture.size()) ==
        picture);
    QVERIFY(panel.ME_Imagen->isVisibleTo(&panel));
    QVERIFY(panel.ME_MostrarImagen->isChecked());
    QVERIFY(panel.ME_Borrar_imagen->isEnabled());
    QVERIFY(!program.stored(2).hasPicture());
}

void TestEditorPage::theVocabularyCountsOncePerChange() {
    program.shelveBook(QStringLiteral("Vocabulario"), numbered(2));
    program.openEditor(QStringLiteral("Vocabulario"));
    RecordPanel& panel = program.panel();
    // A reference to the open book's live session counters, so each check reads the values after
    // the latest save.
    const SessionCounters& session = program.app->book().session();
    tick(panel.ME_VocBasico);
    program.save();
    // Saving record 1 with the basic vocabulary box ticked counts one basic change.
    QVERIFY(program.stored(1).VocBasico);
    QCOMPARE(session.basicChange, 1);

    // A second save of the same record changes another field only.
    QTest::keyClicks(panel.ME_Clasificacion, QStringLiteral("A"));
    program.save();
    QCOMPARE(program.stored(1).Clasificacion, QStringLiteral("A"));
    QCOMPARE(session.basicChange, 1);

    tick(panel.ME_VocBasico);
    tick(panel.ME_VocExt);
    program.save();
    QCOMPARE(session.basicChange, 0);
    QCOMPARE(session.extendedChange, 1);
}

// Columns: the field's object name, the text typed into it, and the caption the message must
// contain. An emptied level counts as not a number as well.
void TestEditorPage::aNumberFieldThatIsNoNumberIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("level, a letter")
        << QStringLiteral("ME_Nivel") << QStringLiteral("x") << QStringLiteral("Nivel");
    QTest::newRow("level, empty") << QStringLiteral("ME_Nivel") << QString()
                                  << QStringLiteral("Nivel");
    QTest::newRow("times asked") << QStringLiteral("ME_PregTot") << QStringLiteral("1a")
                                 << QStringLiteral("Preg. totales");
    QTest::newRow("times right") << QStringLiteral("ME_PregOK") << QStringLiteral("-")
                                 << QStringLiteral("Preg. correctas");
}

// The question is changed first, so there is a real change to save; then the number field is
// emptied with select-all and Delete, and the bad text is typed. The refused save must show one
// message naming the field, write nothing, leave the focus in the field with the bad text
// selected, and keep the panel, the grid, Save and the question's change. A valid number then
// saves with no further message.
void TestEditorPage::aNumberFieldThatIsNoNumberIsRefused() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    program.shelveBook(QStringLiteral("Números"), numbered(2));
    program.openEditor(QStringLiteral("Números"));
    const QByteArray before = program.storedBytes();
    RecordPanel& panel = program.panel();
    panel.ME_Pregunta->setFocus(Qt::OtherFocusReason);
    panel.ME_Pregunta->moveCursor(QTextCursor::End);
    QTest::keyClicks(panel.ME_Pregunta, QStringLiteral(" cambiada"));
    auto* edit = panel.findChild<QLineEdit*>(field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    program.save();

    QCOMPARE(program.messages.size(), 1);
    QVERIFY2(program.messages[0].contains(caption), qPrintable(program.messages[0]));
    QVERIFY(program.storedBytes() == before);
    // The field is ready to be typed over.
    QCOMPARE(edit->window()->focusWidget(), static_cast<QWidget*>(edit));
    QCOMPARE(edit->selectedText(), text);
    // The panel stays as it was, ready for the number.
    QVERIFY(panel.isEnabled());
    QVERIFY(program.grid().isEnabled());
    QVERIFY(program.saveButton().isEnabled());
    QCOMPARE(panel.ME_Pregunta->toPlainText(), QStringLiteral("Pregunta 1 cambiada"));
    edit->selectAll();
    // The bad text is still selected, so "3" replaces it.
    QTest::keyClicks(edit, QStringLiteral("3"));
    program.save();
    QCOMPARE(program.messages.size(), 1);
    QCOMPARE(program.stored(1).Pregunta, QStringLiteral("Pregunta 1 cambiada"));
}

void TestEditorPage::theKeysOfTheEditorPage() {
    program.shelveBook(QStringLiteral("Teclas"), numbered(3));
    program.openEditor(QStringLiteral("Teclas"));
    RecordPanel& panel = program.panel();
    // Down twice from record 1 reaches 3, and Up comes back to 2.
    program.key(Qt::Key_Down);
    program.key(Qt::Key_Down);
    QCOMPARE(panel.number(), 3);
    program.key(Qt::Key_Up);
    QCOMPARE(panel.number(), 2);

    // Copy and paste with the grid focused.
    program.grid().setFocus(Qt::OtherFocusReason);
    // Ctrl+C and Ctrl+V with the grid focused paste a copy of record 2. The book grows to four
    // records and record 3 reads "Pregunta 2".
    program.key(Qt::Key_C, Qt::ControlModifier);
    program.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(program.storedCount(), 4);
    QCOMPARE(program.stored(3).Pregunta, QStringLiteral("Pregunta 2"));

    // Delete in a text field is the field's own; on the grid it cuts, once the change the
    // field's Delete made is settled.
    panel.ME_Pregunta->setFocus(Qt::OtherFocusReason);
    // In the focused question field, Delete removes a character there and does not cut a record.
    QTest::keyClick(panel.ME_Pregunta, Qt::Key_Delete);
    QCOMPARE(program.storedCount(), 4);
    program.grid().setFocus(Qt::OtherFocusReason);
    // On the grid, Delete first asks whether to save the question's pending change (answered Sí)
    // and then cuts, showing entry 56, so the book falls back to three records.
    program.key(Qt::Key_Delete);
    QCOMPARE(program.storedCount(), 3);
    QCOMPARE(program.messages,
             QStringList({program.ctx().entry(SaveChangesQuestion), program.ctx().entry(56)}));

    // Enter saves while there is something to save.
    QTest::keyClicks(panel.ME_Clasificacion, QStringLiteral("B"));
    QTest::keyClick(panel.ME_Clasificacion, Qt::Key_Return);
    QCOMPARE(program.stored(panel.number()).Clasificacion, QStringLiteral("B"));
    QVERIFY(!program.saveButton().isEnabled());
}

void TestEditorPage::theCharacterPanelStopsAt255() {
    // The question is one character short of rec::TextCapacity, so the character panel can add
    // exactly one character.
    QList<QuestionRecord> records = numbered(1);
    records[0].Pregunta = QString(rec::TextCapacity - 1, u'a');
    program.shelveBook(QStringLiteral("Letras"), records);
    program.openEditor(QStringLiteral("Letras"));
    RecordPanel& panel = program.panel();
    QToolButton* enye = nullptr;
    // Looks for the character button whose "tag" property equals 0xF1; the QVERIFY that follows
    // fails the test when no button has it.
    for (QToolButton* b : program.main().characterButtons)
        if (b->property("tag").toInt() == 0xF1) enye = b;
    QVERIFY(enye);
    panel.ME_Pregunta->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = panel.ME_Pregunta->textCursor();
    // Anchor at 3 and caret at 5, so characters 3 and 4 are selected.
    cursor.setPosition(3);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    panel.ME_Pregunta->setTextCursor(cursor);

    // The character goes in at the caret without replacing the selection, so the text reaches
    // exactly rec::TextCapacity with the new character at index 5 and the caret at 6. A second
    // click at the limit changes nothing, yet the first click has already turned Save on.
    enye->click();
    const QString once = panel.ME_Pregunta->toPlainText();
    QCOMPARE(once.size(), rec::TextCapacity);
    // At the caret; the selection was not replaced.
    QCOMPARE(once.indexOf(u'ñ'), 5);
    QCOMPARE(panel.ME_Pregunta->textCursor().position(), 6);
    enye->click();
    QCOMPARE(panel.ME_Pregunta->toPlainText(), once);
    QVERIFY(program.saveButton().isEnabled());
}

void TestEditorPage::editingTheRecordBeingPractised() {
    program.shelveBook(QStringLiteral("Práctica"), numbered(3));
    program.openAt(QStringLiteral("Práctica"), TopicsPage::Number);
    TPPrincipal& main = program.main();
    TopicsPage& topics = pageOf<TopicsPage>(*main.Pagina_Izquierda);
    // A click toggles the tick, so topic 0 is clicked only when it is not yet ticked.
    if (!topicTick(topics, 0)->isChecked()) topicTick(topics, 0)->click();
    QVERIFY(child<QPushButton>(topics, "Btn_Practicar").isEnabled());
    QTest::mouseClick(&child<QPushButton>(topics, "Btn_Practicar"), Qt::LeftButton);
    QVERIFY(program.app->practice().running());
    Practice& practice = program.app->practice();
    QVERIFY2(practice.questionShown(), qPrintable(program.messages.join(u'|')));
    // The number of the record the practice is asking, which the editor must show.
    const int asked = practice.current().record;
    PracticePage& practicePage = program.practicePage();
    QVERIFY(child<QPushButton>(practicePage, "Btn_Editar_Reg").isEnabled());

    // "Editar reg." opens the editor on that record with the back button shown. The left tab bar
    // is disabled so no other page can be chosen, and the practice keeps running.
    QTest::mouseClick(&child<QPushButton>(practicePage, "Btn_Editar_Reg"), Qt::LeftButton);
    QCOMPARE(main.currentPage(), EditorPage::Number);
    QVERIFY(program.backButton().isVisible());
    QCOMPARE(program.panel().number(), asked);
    QVERIFY(!main.Pagina_Izquierda->tabBar()->isEnabled());
    QVERIFY(practice.running());

    RecordPanel& panel = program.panel();
    panel.ME_Pregunta->setFocus(Qt::OtherFocusReason);
    panel.ME_Pregunta->moveCursor(QTextCursor::End);
    QTest::keyClicks(panel.ME_Pregunta, QStringLiteral(" (corregida)"));
    program.save();
    QCOMPARE(program.stored(asked).Pregunta, QStringLiteral("Pregunta %1 (corregida)").arg(asked));
    // Escape goes back once nothing waits to be saved.
    program.key(Qt::Key_Escape);
    QCOMPARE(main.currentPage(), PracticePage::Number);
    QVERIFY(!program.backButton().isVisible());
    QVERIFY(practice.running());
    QCOMPARE(child<QLabel>(practicePage, "Pregunta").text(),
             QStringLiteral("Pregunta %1 (corregida)").arg(asked));
    QVERIFY(!main.Pagina_Izquierda->tabBar()->isEnabled());

    // Once more, back with the button.
    QTest::mouseClick(&child<QPushButton>(practicePage, "Btn_Editar_Reg"), Qt::LeftButton);
    QCOMPARE(main.currentPage(), EditorPage::Number);
    QTest::mouseClick(&program.backButton(), Qt::LeftButton);
    QCOMPARE(main.currentPage(), PracticePage::Number);
    QVERIFY(child<QPlainTextEdit>(practicePage, "Respuesta").hasFocus());
}

void TestEditorPage::anEditedSampleBookKeepsEveryChange() {
    program.shelveSample();
    program.openEditor(SampleBook);
    RecordPanel& panel = program.panel();
    // The sample book must have more than three records for the cut and paste below to move a
    // record across the book.
    const int count = program.storedCount();
    QVERIFY(count > 3);
    const QString second = program.stored(2).Pregunta;
    panel.ME_Pregunta->setFocus(Qt::OtherFocusReason);
    panel.ME_Pregunta->selectAll();
    QTest::keyClicks(panel.ME_Pregunta, QStringLiteral("Which element comes first?"));
    panel.ME_Tema->setFocus(Qt::OtherFocusReason);
    panel.ME_Tema->selectAll();
    QTest::keyClicks(panel.ME_Tema, QStringLiteral("Tema nuevo"));
    program.save();
    // After record 2 is cut the book has count - 1 records, so pasting after record count - 1 puts
    // the old second record last, at number count.
    program.grid().selectRecord(2);
    program.action("ME_Btn_Cortar")->trigger();
    program.grid().selectRecord(count - 1);
    program.action("Popup_ME_Pegar_Despues")->trigger();
    QCOMPARE(program.storedCount(), count);
    const QByteArray edited = program.storedBytes();

    // Closing and reopening must give a working record file equal, byte for byte, to the one
    // before closing. It must also keep the new question and topic of record 1, the moved record
    // at the end, and the full row count.
    program.app->closeOpenBook();
    QVERIFY(!program.app->bookOpen());
    program.openEditor(SampleBook);
    QVERIFY(program.storedBytes() == edited);
    QCOMPARE(program.stored(1).Pregunta, QStringLiteral("Which element comes first?"));
    QCOMPARE(program.stored(1).Tema, QStringLiteral("Tema nuevo"));
    QCOMPARE(program.stored(count).Pregunta, second);
    QCOMPARE(program.panel().ME_Pregunta->toPlainText(),
             QStringLiteral("Which element comes first?"));
    QCOMPARE(program.model().rowCount(), count);
    // The topics page lists the new topic.
    QVERIFY(program.app->book().index().topicCount() >= 2);
}

// Columns: the text typed into the times-asked field and the value it must be stored as. "nothing
// typed" must keep 150, while typing "12" must store 12.
void TestEditorPage::untouchedCountersAndTimesAreStoredAsTheyAre_data() {
    QTest::addColumn<QString>("typedTotal"); // empty: the field is left alone
    QTest::addColumn<int>("storedTotal");
    QTest::newRow("nothing typed") << QString() << 150;
    QTest::newRow("times asked typed") << QStringLiteral("12") << 12;
}

void TestEditorPage::untouchedCountersAndTimesAreStoredAsTheyAre() {
    QFETCH(QString, typedTotal);
    QFETCH(int, storedTotal);
    QList<QuestionRecord> records = numbered(2);
    records[0].PregTot = 150;
    records[0].PregOK = 120;
    // Stored to the millisecond; shown to the second.
    records[0].HoraPregunta += 0.3 / 86400;
    records[0].HoraNovato += 0.7 / 86400;
    program.shelveBook(QStringLiteral("Contadores"), records);
    program.openEditor(QStringLiteral("Contadores"));
    RecordPanel& panel = program.panel();
    QCOMPARE(panel.ME_PregTot->text(), QStringLiteral("150"));
    QCOMPARE(panel.ME_PregOK->text(), QStringLiteral("120"));
    const QuestionRecord before = program.stored(1);

    // Only the question is changed, so the save has something to write while the counters and
    // times stay untouched.
    program.typeInQuestion(QStringLiteral(" cambiada"));
    if (!typedTotal.isEmpty()) {
        panel.ME_PregTot->setFocus(Qt::OtherFocusReason);
        panel.ME_PregTot->selectAll();
        QTest::keyClicks(panel.ME_PregTot, typedTotal);
    }
    program.save();
    QVERIFY2(program.messages.isEmpty(), qPrintable(program.messages.join(u'|')));
    const QuestionRecord after = program.stored(1);
    QCOMPARE(after.Pregunta, QStringLiteral("Pregunta 1 cambiada"));
    QCOMPARE(after.PregTot, storedTotal);
    QCOMPARE(after.PregOK, 120);
    QCOMPARE(after.HoraPregunta, before.HoraPregunta);
    QCOMPARE(after.HoraNovato, before.HoraNovato);
}

void TestEditorPage::aChangeIsSettledBeforeAnotherRecordShows_data() {
    // settlingCases() adds the shared rows with the columns how, keep and emptyTopic. The two rows
    // here leave through a page tab: once keeping the change, and once with an emptied topic so
    // the save is refused.
    settlingCases();
    QTest::newRow("another page, kept") << QStringLiteral("page") << true << false;
    QTest::newRow("a refused save keeps the page") << QStringLiteral("page") << true << true;
}

// The question is changed, and the topic may be emptied as well. The record is then left by
// clicking record 2, by Down on the grid, or by the last tab of the right tab bar. Every way must
// first ask whether to save, answered Sí to keep and No to drop. A refused save shows entry 40 and
// stops the move; otherwise the stored record follows the answer.
void TestEditorPage::aChangeIsSettledBeforeAnotherRecordShows() {
    QFETCH(QString, how);
    QFETCH(bool, keep);
    QFETCH(bool, emptyTopic);
    program.shelveBook(QStringLiteral("Cambios"), numbered(3));
    program.openEditor(QStringLiteral("Cambios"));
    RecordPanel& panel = program.panel();
    TPPrincipal& main = program.main();
    const QByteArray before = program.storedBytes();
    program.typeInQuestion(QStringLiteral(" cambiada"));
    if (emptyTopic) {
        panel.ME_Tema->setFocus(Qt::OtherFocusReason);
        panel.ME_Tema->selectAll();
        QTest::keyClick(panel.ME_Tema, Qt::Key_Delete);
    }
    QVERIFY(program.saveButton().isEnabled());
    program.answerNo = !keep;

    if (how == QLatin1String("row")) {
        program.clickRow(2);
    } else if (how == QLatin1String("down")) {
        program.grid().setFocus(Qt::OtherFocusReason);
        program.key(Qt::Key_Down);
    } else {
        QTabBar* right = main.Pagina_Derecha->tabBar();
        // The last tab of the right tab bar, which the check below requires to be a page other
        // than the editor.
        QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(right->count() - 1).center());
    }

    QStringList told{program.ctx().entry(SaveChangesQuestion)};
    if (emptyTopic) told << program.ctx().entry(40);
    QCOMPARE(program.messages, told);
    if (emptyTopic) {
        // Nothing written, nothing lost: the record stays with its changes and Save.
        QVERIFY(program.storedBytes() == before);
        QCOMPARE(main.currentPage(), EditorPage::Number);
        QCOMPARE(panel.number(), 1);
        QCOMPARE(program.grid().currentRecord(), 1);
        QCOMPARE(panel.ME_Pregunta->toPlainText(), QStringLiteral("Pregunta 1 cambiada"));
        QVERIFY(program.saveButton().isEnabled());
        return;
    }
    QCOMPARE(program.stored(1).Pregunta,
             keep ? QStringLiteral("Pregunta 1 cambiada") : QStringLiteral("Pregunta 1"));
    // Answering No writes nothing at all, not only leaving record 1 as it was.
    if (!keep) QVERIFY(program.storedBytes() == before);
    if (how == QLatin1String("page")) {
        QVERIFY(main.currentPage() != EditorPage::Number);
        return;
    }
    // After a row click or Down, record 2 shows unchanged, with Save off.
    QCOMPARE(panel.number(), 2);
    QCOMPARE(panel.ME_Pregunta->toPlainText(), QStringLiteral("Pregunta 2"));
    QVERIFY(!program.saveButton().isEnabled());
}

// A record copied from a book where its topic is empty cannot be saved here: its paste
// tells why and leaves the book and the page as they were.
void TestEditorPage::pastingARecordWithoutTopicIsRefusedWhole() {
    // Record 1 has no topic; it is copied, and record 2 is shown before the paste.
    QList<QuestionRecord> records = numbered(3);
    records[0].Tema.clear();
    program.shelveBook(QStringLiteral("Sin tema"), records);
    program.openEditor(QStringLiteral("Sin tema"));
    program.action("ME_Btn_Copiar")->trigger();
    program.clickRow(2);
    QCOMPARE(program.panel().number(), 2);
    const QByteArray before = program.storedBytes();

    // The paste shows entry 40 and nothing more, and it leaves the stored bytes, the three rows,
    // record 2 shown, the total and the session's added counter unchanged.
    program.action("Popup_ME_Pegar_Despues")->trigger();
    QCOMPARE(program.messages, QStringList{program.ctx().entry(40)});
    QVERIFY(program.storedBytes() == before);
    QCOMPARE(program.model().rowCount(), 3);
    QCOMPARE(program.panel().number(), 2);
    QCOMPARE(program.panel().ME_RegTotales->text(), QStringLiteral("3"));
    QCOMPARE(program.app->book().session().recordsAdded, 0);
    // The next save writes the record shown, and only it.
    program.typeInQuestion(QStringLiteral(" bis"));
    program.save();
    QCOMPARE(program.stored(2).Pregunta, QStringLiteral("Pregunta 2 bis"));
    QCOMPARE(program.storedCount(), 3);
}

// Columns: the key pressed on the grid, and whether the grid first moves to a record other than
// the one asked.
void TestEditorPage::noRecordMovesUnderAWaitingPractice_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("other"); // the command acts on another record than the asked one
    QTest::newRow("Insert before it") << int(Qt::Key_Insert) << false;
    QTest::newRow("Cut of another record") << int(Qt::Key_Delete) << true;
    QTest::newRow("Cut of the practised record") << int(Qt::Key_Delete) << false;
}

void TestEditorPage::noRecordMovesUnderAWaitingPractice() {
    QFETCH(int, key);
    QFETCH(bool, other);
    const QList<QuestionRecord> records = numbered(3);
    program.shelveBook(QStringLiteral("Quieta"), records);
    program.openAt(QStringLiteral("Quieta"), TopicsPage::Number);
    TPPrincipal& main = program.main();
    TopicsPage& topics = pageOf<TopicsPage>(*main.Pagina_Izquierda);
    if (!topicTick(topics, 0)->isChecked()) topicTick(topics, 0)->click();
    QTest::mouseClick(&child<QPushButton>(topics, "Btn_Practicar"), Qt::LeftButton);
    Practice& practice = program.app->practice();
    QVERIFY2(practice.questionShown(), qPrintable(program.messages.join(u'|')));
    const int asked = practice.current().record;
    // The stored bytes while the question waits for an answer; no command in the editor may change
    // them.
    const QByteArray before = program.storedBytes();
    PracticePage& practicePage = program.practicePage();
    QTest::mouseClick(&child<QPushButton>(practicePage, "Btn_Editar_Reg"), Qt::LeftButton);
    QCOMPARE(main.currentPage(), EditorPage::Number);
    // Insert before is triggered straight from the popup action, on top of the keys pressed below.
    program.action("Popup_ME_Insertar_Antes")->trigger();
    // With three records, asked % 3 + 1 maps 1 to 2, 2 to 3 and 3 to 1, so it is always a record
    // other than the asked one.
    if (other) program.clickRow(asked % 3 + 1);
    for (const char* off :
         {"ME_Btn_Insertar", "ME_Btn_Cortar", "ME_Btn_Pegar", "Menu_Edicion_Cortar",
          "Menu_Edicion_Insertar", "ME_Popup_Cortar", "ME_Popup_Insertar"})
        QVERIFY2(!program.action(off)->isEnabled(), off);
    // The expand button is off as well while the practice waits.
    QVERIFY(!child<QPushButton>(program.page(), "ME_Btn_Expandir").isEnabled());
    program.grid().setFocus(Qt::OtherFocusReason);
    // Insert or Delete on the grid must write nothing and show no message.
    program.key(key);
    QVERIFY(program.storedBytes() == before);
    QVERIFY2(program.messages.isEmpty(), qPrintable(program.messages.join(u'|')));

    // Back at the practice, "Sí" is written to the record asked, and to no other.
    program.key(Qt::Key_Escape);
    QCOMPARE(main.currentPage(), PracticePage::Number);
    // Back at the practice, an answer is typed, Return is pressed and "Sí" is clicked. Only the
    // asked record's HoraPregunta changes; every other record must equal, field for field, the
    // record it was built from.
    QTest::keyClicks(&child<QPlainTextEdit>(practicePage, "Respuesta"), QStringLiteral("algo"));
    QTest::keyClick(&child<QPlainTextEdit>(practicePage, "Respuesta"), Qt::Key_Return);
    QVERIFY(child<QPushButton>(practicePage, "Btn_Si").isEnabled());
    QTest::mouseClick(&child<QPushButton>(practicePage, "Btn_Si"), Qt::LeftButton);
    QCOMPARE(program.storedCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        if (n == asked)
            QVERIFY(program.stored(n).HoraPregunta != records[n - 1].HoraPregunta);
        else
            QVERIFY2(program.stored(n) == records[n - 1], qPrintable(QString::number(n)));
    }
}

// A size that fits in the label, and two that exceed it in height or in width. The test chooses
// its checks by comparing each size with the label's actual size.
void TestEditorPage::thePictureKeepsItsProportions_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("a small flag keeps its size") << QSize(120, 90);
    QTest::newRow("a tall picture is scaled down") << QSize(90, 600);
    QTest::newRow("a wide picture is scaled down") << QSize(900, 150);
}

void TestEditorPage::thePictureKeepsItsProportions() {
    QFETCH(QSize, size);
    // As in pastingARecordWithItsPicture, the store is the JPEG padded with zero bytes to whole
    // blocks, and ImagenTam is the padded size.
    const QByteArray picture = jpegBytes(Qt::red, size);
    QByteArray store = picture;
    store.append(QByteArray(pictureBlocksBytes(picture.size()) - picture.size(), '\0'));
    QList<QuestionRecord> records = numbered(1);
    records[0].ImagenTam = pictureBlocksBytes(picture.size());
    records[0].MostrarImagen = true;
    program.shelveBook(QStringLiteral("Bandera"), records, store);
    program.openEditor(QStringLiteral("Bandera"));
    QLabel* label = program.panel().ME_Imagen;
    QVERIFY(label->isVisible());
    // The red area found in the label as drawn; seen describes it for every failure message.
    const QRect drawn = drawnPicture(label, Qt::red);
    const QString seen = QStringLiteral("%1 x %2 at %3,%4 in %5 x %6")
                             .arg(drawn.width())
                             .arg(drawn.height())
                             .arg(drawn.x())
                             .arg(drawn.y())
                             .arg(label->width())
                             .arg(label->height());
    QVERIFY2(!drawn.isEmpty(), qPrintable(seen));
    // The drawn width-to-height ratio must be within 6% of the source's. For 900 x 150 the ratio
    // is 6, so anything from 5.64 to 6.36 passes.
    QVERIFY2(qAbs(double(drawn.width()) / drawn.height() - double(size.width()) / size.height()) <
                 0.06 * size.width() / size.height(),
             qPrintable(seen));
    QVERIFY2(label->rect().contains(drawn), qPrintable(seen));
    // A picture that fits must be drawn within 2 pixels of its own size. One that does not fit is
    // scaled until one side comes within 4 pixels of the label's.
    if (size.width() <= label->width() && size.height() <= label->height()) {
        QVERIFY2(qAbs(drawn.width() - size.width()) <= 2 &&
                     qAbs(drawn.height() - size.height()) <= 2,
                 qPrintable(seen));
    } else {
        // Scaled down, it touches the frame on one side.
        QVERIFY2(drawn.width() >= label->width() - 4 || drawn.height() >= label->height() - 4,
                 qPrintable(seen));
    }
    // Centred.
    QVERIFY2(qAbs(drawn.left() - (label->width() - 1 - drawn.right())) <= 3, qPrintable(seen));
    QVERIFY2(qAbs(drawn.top() - (label->height() - 1 - drawn.bottom())) <= 3, qPrintable(seen));
}

// Columns: the action and the number of records after it, in a three-record book. Insert and paste
// give 4, and cut gives 2.
void TestEditorPage::anEditReadsTheRecordsOnce_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("count"); // records afterwards
    QTest::newRow("insert") << QStringLiteral("ME_Btn_Insertar") << 4;
    QTest::newRow("cut") << QStringLiteral("ME_Btn_Cortar") << 2;
    QTest::newRow("paste") << QStringLiteral("ME_Btn_Pegar") << 4;
}

// The grid follows the records' reset of the edit itself: one edit, one listing.
void TestEditorPage::anEditReadsTheRecordsOnce() {
    QFETCH(QString, item);
    QFETCH(int, count);
    program.shelveBook(QStringLiteral("Una lectura"), numbered(3));
    program.openEditor(QStringLiteral("Una lectura"));
    // Copying first gives paste something to paste; the spy starts only afterwards, so it counts
    // nothing but the edit itself.
    program.action("ME_Btn_Copiar")->trigger();
    QSignalSpy resets(&program.model(), &QAbstractItemModel::modelReset);

    program.main().findChild<QAction*>(item)->trigger();
    QCOMPARE(program.storedCount(), count);
    // Exactly one model reset per edit, after which the grid's rows and the total shown already
    // match the new count.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(program.model().rowCount(), count);
    QCOMPARE(program.panel().ME_RegTotales->text(), QString::number(count));
}

// QTEST_MAIN makes the QApplication the widgets need and runs the private slots, calling init and
// cleanup around each test function.
QTEST_MAIN(TestEditorPage)
#include "test_editor_page.moc"
