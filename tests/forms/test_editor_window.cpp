// The editor window on the real program: a small book opened on the desk, the window
// opened over it, its real buttons, items and keys; the working record file, the grid and
// the panel checked afterwards.
#include "bookfiles/container.h"
#include "bookfiles/questionrecord.h"
#include "editing/recordediting.h"
#include "editing/recordmodel.h"
#include "forms/editorcases.h"
#include "forms/pages/editorpage.h"
#include "forms/recordgrid.h"
#include "forms/recordpanel.h"
#include "forms/shelfbar.h"
#include "forms/tpeditor.h"
#include "forms/tpmensaje.h"
#include "forms/tpopciones.h"
#include "library/books.h"
#include "support/program.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// The one name serves as the container's file name, its header title and its library entry, so the
// shelf search in openBook finds the book that was written.
const QString BookName = QStringLiteral("Palabras");

// One record's text as UTF-8 literals; every use goes through QString::fromUtf8 so the accented
// letters survive.
struct Row {
    const char* topic;
    const char* question;
    const char* answer;
};

// Topics in order of first appearance: Frutas (tab 1), Animales (tab 2), Colores (tab 3).
const Row Rows[] = {
    {"Frutas", "El café es negro", "coffee"},
    {"Frutas", "cafe sin acento", "manzana"},
    {"Animales", "LOBO feroz", "wolf"},
    {"Animales", "Los gatos y el gato", "cats"},
    {"Animales", "un gato", "cat"},
    {"Frutas", "moça pequeña", "girl"},
    {"Colores", "rojo", "red"},
};
// Seven records; the working file holds exactly this many until a paste adds one.
constexpr int RowCount = int(std::size(Rows));
// Tab numbers as the editor counts them: tab 0 lists the whole book and each topic follows from 1,
// so a record's tab is fixed by where its topic first appears in Rows.
constexpr int Frutas = 1, Animales = 2, Colores = 3;
// Size of the red JPEG stored with record 7; the flag test requires the image label to be larger
// than this and the red area to match it within 2 pixels.
constexpr QSize FlagSize(120, 90);

// Test fixture over the running program: it builds and opens the book, opens the editor window on
// a chosen record, reads back the working record file, and answers every message box while
// recording its text.
struct EditorProgram : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    TPEditor& editor() { return app->editor(); }
    Context& ctx() { return app->ctx(); }
    // For "Palabras" this gives books/Palabras.tsb inside the test's file area.
    QString container(const QString& name) const {
        return files.path(QStringLiteral("books/") + name + QStringLiteral(".tsb"));
    }

    // Record n of the book is Rows[n-1], because each row is encoded in order and appended.
    // Records 4 and 7 are then patched in place: their slice is decoded, changed and encoded back
    // at the same offset.
    void shelveBook() {
        QByteArray bytes;
        for (const Row& row : Rows) {
            // Every record gets the same fixed creation time, so they differ only by topic,
            // question and answer.
            QuestionRecord r = newRecord(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
            r.Tema = QString::fromUtf8(row.topic);
            r.Pregunta = QString::fromUtf8(row.question);
            r.Respuesta = QString::fromUtf8(row.answer);
            bytes += encodeRecord(r);
        }
        // Record 4 has been asked more often than two digits can tell, and at a time
        // stored finer than the second.
        QuestionRecord counted = decodeRecord(bytes.mid(3 * rec::Size, rec::Size));
        // Three digits: the panel must show 150 and 140 in full, and a save must write them back
        // unchanged.
        counted.PregTot = 150;
        counted.PregOK = 140;
        // Counted in days, 0.3 / 86400 adds 0.3 seconds, so the stored time falls between whole
        // seconds and the panel, which shows seconds, cannot hold it exactly.
        counted.HoraPregunta += 0.3 / 86400;
        bytes.replace(3 * rec::Size, rec::Size, encodeRecord(counted));
        // Record 7 carries a small flag, 120 x 90.
        QImage flag(FlagSize, QImage::Format_RGB32);
        flag.fill(Qt::red);
        QByteArray pictures;
        QBuffer buffer(&pictures);
        buffer.open(QIODevice::WriteOnly);
        // The JPEG is written into the in-memory pictures member, not to disk.
        flag.save(&buffer, "JPG");
        QuestionRecord flagged = decodeRecord(bytes.mid(6 * rec::Size, rec::Size));
        // The record stores the size given by pictureBlocksBytes for the JPEG's length; the member
        // is then padded with zero bytes up to that size so the record's size and the member's
        // length agree.
        flagged.ImagenTam = pictureBlocksBytes(pictures.size());
        flagged.MostrarImagen = true;
        bytes.replace(6 * rec::Size, rec::Size, encodeRecord(flagged));
        pictures.append(QByteArray(flagged.ImagenTam - pictures.size(), '\0'));
        // Indexed by member number: records, pictures, parameters, notepad, with the remaining
        // entries written empty. Only members before Thumbnail come from this array.
        const QByteArray members[] = {bytes, pictures, paramDat(), {}, encodeNotepad(QString()),
                                      {}};
        ContainerWrite request;
        request.destination = container(BookName);
        // The destination folder is created before writeContainer runs, because a fresh reset may
        // not have a books folder yet.
        QDir().mkpath(QFileInfo(request.destination).absolutePath());
        // Each member goes to its own source file named by MemberNames, and the request points at
        // that file.
        for (int m = 0; m < Thumbnail; ++m) {
            const QString source = QStringLiteral("book-sources/") + MemberNames[std::size_t(m)];
            files.write(source, members[m]);
            request.sources[std::size_t(m)] = files.path(source);
        }
        // The thumbnail is read from the data directory, not built here.
        request.sources[Thumbnail] = QStringLiteral(TESSERA_DATA_DIR "/image_p.bmp");
        request.header.title = BookName;
        QVERIFY(writeContainer(request).ok());
        // Entering the book in the library is what lets findBookSlot and the shelf tile reach it.
        app->library().enterBook(BookName, bookFolder(files), 0);
    }

    // The book opened as a person does: its shelf entry, then its cover.
    void openBook() {
        shelveBook();
        const int slot = app->library().findBookSlot(BookName);
        // A negative slot means the book is not on the shelf.
        QVERIFY(slot >= 0);
        // Clicking the real tile opens the book through the main window's own handler.
        QTest::mouseClick(main().Libreria_Vista->tile(slot), Qt::LeftButton);
        QVERIFY(app->bookOpen());
        QTest::keyClick(&main(), Qt::Key_PageDown);
    }

    // The steps run in the editor window opened on record n; it is closed afterwards.
    void inEditor(int record, const std::function<void(TPEditor&)>& steps) {
        bool ran = false;
        whenShown<TPEditor>([&](TPEditor* w) {
            ran = true;
            steps(*w);
            // Steps that already closed the window (the close cases) are not closed a second time.
            if (w->isVisible()) w->close();
        });
        // Opened as a person does: the record chosen on the editor page, then "Expandir",
        // whose handler holds the main window's commands while the editor is open.
        main().turnToPage(EditorPage::Number);
        EditorPage& page = pageOf<EditorPage>(*main().Pagina_Izquierda);
        child<RecordGrid>(page, "Grid").selectRecord(record);
        // The panel number confirms the selection took before Expandir, so the window opens on
        // that same record.
        QCOMPARE(child<RecordPanel>(page, "Panel_Datos_Registro").number(), record);
        child<QPushButton>(page, "ME_Btn_Expandir").click();
        QVERIFY2(ran, "the editor window did not show");
    }

    // Reads the file, not the window, so it shows only what was actually saved. For n = 3 the
    // slice starts at 2 × rec::Size.
    QuestionRecord workingRecord(int n) const {
        return decodeRecord(
            files.read(QStringLiteral("database.db")).mid(qsizetype(n - 1) * rec::Size, rec::Size));
    }
    // Integer division: a trailing partial record would not be counted.
    int workingCount() const {
        return int(files.read(QStringLiteral("database.db")).size() / rec::Size);
    }

    // Each message box's text, trimmed, in the order the boxes appeared; init clears it before
    // every test.
    QStringList messages;
    // Questions are answered "Sí" unless this says "No".
    bool answerNo = false;
    // A box whose Sí button is visible is a question and gets Sí, or No when answerNo is set; any
    // other box gets OK. Each box is answered as soon as it appears, so the test never blocks on
    // it.
    AutoAnswer<TPMensaje> answers{[this](TPMensaje* box) {
        messages << box->L_Mensaje->text().trimmed();
        if (box->Btn_Si->isVisible())
            (answerNo ? box->Btn_No : box->Btn_Si)->click();
        else
            box->Btn_OK->click();
    }};
};

// Clicks the centre of the tab's rectangle so the tab bar's own mouse handling runs, as a person's
// click would, instead of setting the index directly.
void clickTab(TPEditor& ed, int tab) {
    QTest::mouseClick(ed.Ed_Tabs, Qt::LeftButton, {}, ed.Ed_Tabs->tabRect(tab).center());
}

// The option actions toggle when triggered, so each is triggered only when its check state differs
// from the one wanted; triggering blindly would invert a state left by an earlier search.
void search(TPEditor& ed, const QString& text, bool wholeWord, bool wholeBook = false) {
    ed.Btn_Ed_Edit_Busqueda->setFocus();
    ed.Btn_Ed_Edit_Busqueda->clear();
    ed.Btn_Ed_Edit_Busqueda->insert(text); // keyClicks takes ASCII only
    if (ed.Ed_Buscar_PalabraCompleta->isChecked() != wholeWord)
        ed.Ed_Buscar_PalabraCompleta->trigger();
    if (ed.Ed_Buscar_TodoElLibro->isChecked() != wholeBook) ed.Ed_Buscar_TodoElLibro->trigger();
    ed.Btn_Ed_Buscar->click();
}

// The panel's question text, which may hold unsaved typing.
QString shownQuestion(TPEditor& ed) {
    return ed.Ed_Panel_Datos_Registro->ME_Pregunta->toPlainText();
}

} // namespace

// Runs every editor window check against one program instance, started once and reset before each
// test.
class TestEditorWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(p.start()); }
    // Every test starts from a reset program with the seven-record book freshly written and open,
    // no recorded messages, and questions answered Sí.
    void init() {
        QVERIFY(p.reset());
        p.messages.clear();
        p.answerNo = false;
        p.openBook();
    }

    void searchFindsAsTyped_data();
    void searchFindsAsTyped();
    void searchStaysInTheTabUnlessWholeBook();
    void afterTheLastHitOneNoticeThenFromTheStart();
    void searchOptionsDoNotCloseTheirDropDown();
    void pastingIntoATopicTabKeepsTheTopic();
    void aChangeIsSettledBeforeAnotherRecordShows_data();
    void aChangeIsSettledBeforeAnotherRecordShows();
    void untouchedCountersAndTimesAreStoredAsTheyAre();
    void theFlagKeepsItsProportions();
    void closingGivesTheSuggestionLineBack();
    void tabKeysStayWithinTheTopics();
    void bothTabPositionsLayOutWithoutOverlap_data();
    void bothTabPositionsLayOutWithoutOverlap();
    void narrowTabsTellTheirTopicsWhole_data();
    void narrowTabsTellTheirTopicsWhole();
    void ctrlSSavesTheRecordAndItsRow();
    void vocabularyBoxesCountAtTheClick();
    void gridRowsWearTheirColours();
    void openingSizesAgainstTheMainWindowAndLogs();
    void eachEditorPastesOnlyWhatItCopied();
    void optionsOpenOnTheEditorPage();
    void viewItemsShowAndHideTheStrips_data();
    void viewItemsShowAndHideTheStrips();

private:
    EditorProgram p;
};

// hit is the 1-based record the search must land on from record 1. "cafe" without an accent passes
// over record 1's "café" and finds record 2. As whole words, "peque" and "mo" find nothing,
// because ñ and ç continue the word. "ROJO" reaches record 7 in Colores because the window opens
// on tab 0.
void TestEditorWindow::searchFindsAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("hit"); // 0: no hit

    QTest::newRow("plain letters skip the accented word") << "cafe" << false << 2;
    QTest::newRow("accented capital finds accented small") << "CAFÉ" << false << 1;
    QTest::newRow("small finds capitals") << "lobo" << false << 3;
    QTest::newRow("part of a word without whole word") << "gato" << false << 4;
    QTest::newRow("whole word skips a field whose first match is inside a word")
        << "gato" << true << 5;
    QTest::newRow("ñ is a word character") << "peque" << true << 0;
    QTest::newRow("ç is a word character") << "mo" << true << 0;
    QTest::newRow("whole word ending the field") << "pequeña" << true << 6;
    QTest::newRow("tab 0 searches every record") << "ROJO" << false << 7;
}

// A miss must give exactly one notice, keep record 1 current and leave Next disabled. A hit must
// give no notice, move the grid, show that record's question and enable Next.
void TestEditorWindow::searchFindsAsTyped() {
    QFETCH(QString, text);
    QFETCH(bool, wholeWord);
    QFETCH(int, hit);
    p.inEditor(1, [&](TPEditor& ed) {
        search(ed, text, wholeWord);
        if (hit == 0) {
            QCOMPARE(p.messages, QStringList{p.ctx().entry(24)});
            QVERIFY(!ed.Ed_Menu_Siguiente->isEnabled());
            QCOMPARE(ed.Grid->currentRecord(), 1);
        } else {
            QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.join(u'|')));
            QCOMPARE(ed.Grid->currentRecord(), hit);
            QCOMPARE(shownQuestion(ed), QString::fromUtf8(Rows[hit - 1].question));
            QVERIFY(ed.Ed_Menu_Siguiente->isEnabled());
        }
    });
}

// Record 3 opens the window; in the Animales tab "cafe" matches nothing, since record 2 is under
// Frutas, and the tab stays put.
void TestEditorWindow::searchStaysInTheTabUnlessWholeBook() {
    p.inEditor(3, [&](TPEditor& ed) {
        clickTab(ed, Animales);
        QCOMPARE(ed.currentTab(), Animales);
        search(ed, QStringLiteral("cafe"), false);
        QCOMPARE(p.messages, QStringList{p.ctx().entry(24)});
        QCOMPARE(ed.currentTab(), Animales);

        // With the whole-book option the same search crosses into Frutas and lands on record 2,
        // with no second notice; the tab bar's index must agree with the editor's current tab.
        search(ed, QStringLiteral("cafe"), false, true);
        QCOMPARE(p.messages.size(), 1);
        QCOMPARE(ed.currentTab(), Frutas);
        QCOMPARE(ed.Grid->currentRecord(), 2);
        QCOMPARE(ed.Ed_Tabs->currentIndex(), Frutas);
    });
}

// "gato" matches records 4 and 5. F3 on the grid acts as Next and moves to 5. The next Next finds
// nothing further: one notice, still on 5. The Next after that starts over from the top and lands
// on 4 without a second notice.
void TestEditorWindow::afterTheLastHitOneNoticeThenFromTheStart() {
    p.inEditor(1, [&](TPEditor& ed) {
        search(ed, QStringLiteral("gato"), false);
        QCOMPARE(ed.Grid->currentRecord(), 4);
        ed.Grid->setFocus();
        QTest::keyClick(ed.Grid, Qt::Key_F3);
        QCOMPARE(ed.Grid->currentRecord(), 5);
        ed.Ed_Menu_Siguiente->trigger();
        QCOMPARE(p.messages, QStringList{p.ctx().entry(24)});
        QCOMPARE(ed.Grid->currentRecord(), 5);
        ed.Ed_Menu_Siguiente->trigger();
        QCOMPARE(p.messages.size(), 1);
        QCOMPARE(ed.Grid->currentRecord(), 4);
    });
}

void TestEditorWindow::searchOptionsDoNotCloseTheirDropDown() {
    p.inEditor(1, [&](TPEditor& ed) {
        QMenu* menu = ed.Menu_Buscar_Opciones;
        // The menu is popped up under the search button as its drop-down would be; QTRY waits
        // because showing the popup is asynchronous.
        menu->popup(ed.Btn_Ed_Buscar->mapToGlobal(QPoint(0, ed.Btn_Ed_Buscar->height())));
        QTRY_VERIFY(menu->isVisible());
        // Both options start unchecked after reset. Each click must check its option while the
        // menu stays open, so both can be set in one visit.
        for (QAction* option : {ed.Ed_Buscar_TodoElLibro, ed.Ed_Buscar_PalabraCompleta}) {
            QVERIFY(!option->isChecked());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(option).center());
            QVERIFY(option->isChecked());
            QVERIFY(menu->isVisible());
        }
        menu->close();
    });
}

// Paste is enabled only once something has been copied in the window. Record 1 (Frutas) is copied,
// then pasted while the Animales tab is current.
void TestEditorWindow::pastingIntoATopicTabKeepsTheTopic() {
    p.inEditor(1, [&](TPEditor& ed) {
        QCOMPARE(ed.Grid->currentRecord(), 1);
        QVERIFY(!ed.Btn_Ed_Pegar->isEnabled());
        ed.Btn_Ed_Copiar->click();
        QVERIFY(ed.Btn_Ed_Pegar->isEnabled());
        clickTab(ed, Animales);
        QCOMPARE(ed.currentTab(), Animales);
        const int listed = ed.records()->rowCount();
        QSignalSpy resets(ed.records(), &QAbstractItemModel::modelReset);
        ed.Btn_Ed_Pegar->click();
        // The tab's listing is read once for the paste.
        QCOMPARE(resets.count(), 1);

        // The paste appends one record to the working file and a row to the tab's listing. The new
        // record takes the tab's topic, Animales, but keeps record 1's question.
        QCOMPARE(p.workingCount(), RowCount + 1);
        QCOMPARE(ed.currentTab(), Animales);
        QCOMPARE(ed.records()->rowCount(), listed + 1);
        const int pasted = ed.Grid->currentRecord();
        const QuestionRecord stored = p.workingRecord(pasted);
        QCOMPARE(stored.Tema, QStringLiteral("Animales"));
        QCOMPARE(stored.Pregunta, QString::fromUtf8(Rows[0].question));
        QCOMPARE(shownQuestion(ed), stored.Pregunta);
        // The pasted record must be listed in the current tab, so the grid can show it as current.
        QVERIFY(ed.records()->rowOf(pasted) >= 0);
    });
}

void TestEditorWindow::aChangeIsSettledBeforeAnotherRecordShows_data() {
    // settlingCases supplies the how, keep and emptyTopic columns and their shared rows; the rows
    // added here leave through a tab click or the close button.
    settlingCases();
    QTest::newRow("another tab, dropped") << QStringLiteral("tab") << false << false;
    QTest::newRow("another tab, kept") << QStringLiteral("tab") << true << false;
    QTest::newRow("closing, kept") << QStringLiteral("close") << true << false;
    QTest::newRow("a refused save keeps the window") << QStringLiteral("close") << true << true;
}

// Appends " cambiado" to record 3's question, and optionally empties its topic. It then leaves the
// record by a row click, the Down key, a tab click or Close, and checks the save question, the
// working file and what the window shows next.
void TestEditorWindow::aChangeIsSettledBeforeAnotherRecordShows() {
    QFETCH(QString, how);
    QFETCH(bool, keep);
    QFETCH(bool, emptyTopic);
    const QString changed = QStringLiteral("LOBO feroz cambiado");
    p.inEditor(3, [&](TPEditor& ed) {
        RecordPanel& panel = *ed.Ed_Panel_Datos_Registro;
        QCOMPARE(ed.Grid->currentRecord(), 3);
        QVERIFY(!ed.Btn_Ed_Salvar->isEnabled());
        QPlainTextEdit* question = panel.ME_Pregunta;
        question->setFocus();
        question->moveCursor(QTextCursor::End);
        QTest::keyClicks(question, QStringLiteral(" cambiado"));
        if (emptyTopic) {
            panel.ME_Tema->setFocus();
            panel.ME_Tema->selectAll();
            QTest::keyClick(panel.ME_Tema, Qt::Key_Delete);
        }
        QVERIFY(ed.Btn_Ed_Salvar->isEnabled());
        // keep answers the save question: Sí writes the change, No drops it.
        p.answerNo = !keep;

        if (how == QLatin1String("row")) {
            // Model row 4 is record 5, since tab 0 lists every record in order; the click must
            // therefore land on 5.
            QTest::mouseClick(ed.Grid->viewport(), Qt::LeftButton, {},
                              ed.Grid->visualRect(ed.records()->index(4, 0)).center());
        } else if (how == QLatin1String("down")) {
            ed.Grid->setFocus();
            QTest::keyClick(ed.Grid, Qt::Key_Down);
        } else if (how == QLatin1String("tab")) {
            clickTab(ed, Colores);
        } else {
            ed.Btn_Ed_Cerrar->click();
        }

        // The save question always comes first; an empty topic adds the refusal notice.
        QStringList told{p.ctx().entry(SaveChangesQuestion)};
        if (emptyTopic) told << p.ctx().entry(40);
        QCOMPARE(p.messages, told);
        if (emptyTopic) {
            // Nothing written, nothing lost: the record stays shown with Save.
            QCOMPARE(p.workingRecord(3).Pregunta, QStringLiteral("LOBO feroz"));
            QVERIFY(ed.isVisible());
            QCOMPARE(ed.Grid->currentRecord(), 3);
            QCOMPARE(shownQuestion(ed), changed);
            QVERIFY(ed.Btn_Ed_Salvar->isEnabled());
            // Without a topic it cannot be kept: dropped, the window closes.
            p.answerNo = true;
            ed.close();
            QVERIFY(!ed.isVisible());
            // Three messages in all: the first question, the refusal, and the question asked again
            // on the second close.
            QCOMPARE(p.messages.size(), 3);
            QCOMPARE(p.workingRecord(3).Pregunta, QStringLiteral("LOBO feroz"));
            return;
        }
        // The file holds the edit only when it was kept.
        QCOMPARE(p.workingRecord(3).Pregunta, keep ? changed : QStringLiteral("LOBO feroz"));
        if (how == QLatin1String("close")) {
            QVERIFY(!ed.isVisible());
            return;
        }
        // Once the change is settled, both the Save button and the Save menu item are disabled.
        QVERIFY(!ed.Btn_Ed_Salvar->isEnabled());
        QVERIFY(!ed.Ed_Submenu_Salvar->isEnabled());
        if (how == QLatin1String("tab")) {
            QCOMPARE(ed.currentTab(), Colores);
            // Going back to tab 0 must show record 3 again, the record that was current there
            // before.
            clickTab(ed, 0);
            QCOMPARE(ed.Grid->currentRecord(), 3);
        } else {
            QCOMPARE(ed.Grid->currentRecord(), how == QLatin1String("row") ? 5 : 4);
        }
        QCOMPARE(p.messages.size(), 1);
        // The panel shows the current record's question, with the suffix only on record 3 and only
        // when the change was kept.
        QCOMPARE(
            shownQuestion(ed),
            QString::fromUtf8(Rows[ed.Grid->currentRecord() - 1].question) +
                (ed.Grid->currentRecord() == 3 && keep ? QStringLiteral(" cambiado") : QString()));
    });
}

// Level, times asked and times right are read-only here: they go back as stored, as do
// the times, which the panel shows only to the second.
void TestEditorWindow::untouchedCountersAndTimesAreStoredAsTheyAre() {
    // Read from the file before editing; shelveBook set PregTot to 150, which this confirms.
    const QuestionRecord before = p.workingRecord(4);
    QCOMPARE(before.PregTot, 150);
    p.inEditor(4, [&](TPEditor& ed) {
        RecordPanel& panel = *ed.Ed_Panel_Datos_Registro;
        QCOMPARE(panel.ME_PregTot->text(), QStringLiteral("150"));
        QCOMPARE(panel.ME_PregOK->text(), QStringLiteral("140"));
        QPlainTextEdit* answer = panel.ME_Respuesta;
        answer->setFocus();
        answer->moveCursor(QTextCursor::End);
        QTest::keyClicks(answer, QStringLiteral(" y perros"));
        // Only the answer changed. The save must still write the counters and both times exactly
        // as they were, including HoraPregunta's fraction of a second.
        ed.Btn_Ed_Salvar->click();
    });
    QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.join(u'|')));
    const QuestionRecord after = p.workingRecord(4);
    QCOMPARE(after.Respuesta, QStringLiteral("cats y perros"));
    QCOMPARE(after.PregTot, 150);
    QCOMPARE(after.PregOK, 140);
    QCOMPARE(after.HoraPregunta, before.HoraPregunta);
    QCOMPARE(after.HoraNovato, before.HoraNovato);
}

// A 120 x 90 flag shows as it is, centred in its frame: neither stretched nor enlarged.
void TestEditorWindow::theFlagKeepsItsProportions() {
    // Not maximised, so the resize below takes effect and the label's size is known.
    p.ctx().settings.practice.editorMaximised = false;
    p.inEditor(7, [&](TPEditor& ed) {
        ed.resize(1100, 780);
        QCoreApplication::processEvents();
        QLabel* label = ed.Ed_Panel_Datos_Registro->ME_Imagen;
        QVERIFY(label->isVisible());
        // The label must be larger than the picture, so an enlarged picture would show as a bigger
        // red area.
        QVERIFY(label->width() > FlagSize.width() && label->height() > FlagSize.height());
        const QImage shot = label->grab().toImage();
        QRect red;
        // Bounding box of strongly red pixels. The loose thresholds absorb JPEG colour shifts, and
        // uniting each pixel's rectangle grows the box from empty.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) red |= QRect(x, y, 1, 1);
            }
        const QString seen = QStringLiteral("%1 x %2 at %3,%4 in %5 x %6")
                                 .arg(red.width())
                                 .arg(red.height())
                                 .arg(red.x())
                                 .arg(red.y())
                                 .arg(label->width())
                                 .arg(label->height());
        // Size within 2 pixels. Centring compares the left margin with the right margin (width − 1
        // − right edge): a 300-wide label with red from 90 to 209 gives 90 on each side.
        QVERIFY2(qAbs(red.width() - FlagSize.width()) <= 2, qPrintable(seen));
        QVERIFY2(qAbs(red.height() - FlagSize.height()) <= 2, qPrintable(seen));
        QVERIFY2(qAbs(red.left() - (label->width() - 1 - red.right())) <= 3, qPrintable(seen));
        QVERIFY2(qAbs(red.top() - (label->height() - 1 - red.bottom())) <= 3, qPrintable(seen));
    });
}

// The line is shared: in the window it speaks of the window, and back in the main window
// of the place shown there.
void TestEditorWindow::closingGivesTheSuggestionLineBack() {
    // Taken on the editor page, so after closing the window the same page's value must come back.
    p.main().turnToPage(EditorPage::Number);
    const int main = p.ctx().settings.ui.currentContext;
    QVERIFY(main != 21);
    // While the window is open, the shared value must be 21, different from the page's value.
    p.inEditor(1, [&](TPEditor&) { QCOMPARE(p.ctx().settings.ui.currentContext, 21); });
    QCOMPARE(p.ctx().settings.ui.currentContext, main);
}

// Ctrl+PageDown and Ctrl+PageUp step one tab and stop at the ends. Ctrl+End and Ctrl+Home jump to
// the last and first tab. In Colores, record 7 becomes current, as the only record there; plain
// End on tab 0 reaches the last record.
void TestEditorWindow::tabKeysStayWithinTheTopics() {
    p.inEditor(1, [&](TPEditor& ed) {
        ed.Grid->setFocus();
        QTest::keyClick(ed.Grid, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(ed.currentTab(), Frutas);
        QCOMPARE(ed.Grid->currentRecord(), 1);
        QTest::keyClick(ed.Grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(ed.currentTab(), Colores);
        QTest::keyClick(ed.Grid, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(ed.currentTab(), Colores);
        QCOMPARE(ed.Ed_Tabs->currentIndex(), Colores);
        QCOMPARE(ed.Grid->currentRecord(), 7);
        QTest::keyClick(ed.Grid, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(ed.currentTab(), Animales);
        QTest::keyClick(ed.Grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(ed.currentTab(), 0);
        QTest::keyClick(ed.Grid, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(ed.currentTab(), 0);
        QTest::keyClick(ed.Grid, Qt::Key_End);
        QCOMPARE(ed.Grid->currentRecord(), RowCount);
    });
}

void TestEditorWindow::bothTabPositionsLayOutWithoutOverlap_data() {
    QTest::addColumn<bool>("top");
    QTest::newRow("tabs on top") << true;
    QTest::newRow("tabs on the left") << false;
}

void TestEditorWindow::bothTabPositionsLayOutWithoutOverlap() {
    QFETCH(bool, top);
    // Not maximised, so the window can be resized to a known size before the layout is checked.
    p.ctx().settings.practice.editorMaximised = false;
    p.inEditor(1, [&](TPEditor& ed) {
        ed.resize(1100, 780);
        (top ? ed.PosTabs_Arriba : ed.PosTabs_Izquierda)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(p.ctx().settings.practice.tabPosition,
                 top ? TPEditor::TabsOnTop : TPEditor::TabsOnLeft);
        QCOMPARE(ed.Ed_Tabs->shape(), top ? QTabBar::RoundedNorth : QTabBar::RoundedWest);
        // The tab control and the record panel share the area without overlapping, and the panel
        // keeps a height of 300.
        const QRect area = ed.Area->rect();
        const QRect tabControl = ed.Ed_Grid->geometry();
        const QRect panel = ed.Ed_Panel_Datos_Registro->geometry();
        QVERIFY(area.contains(tabControl));
        QVERIFY(area.contains(panel));
        QVERIFY(!tabControl.intersects(panel));
        QCOMPARE(panel.height(), 300);
        const QRect grid = ed.Grid->geometry();
        const QRect tabs = ed.Ed_Tabs->geometry();
        // The grid's geometry is relative to the tab control, so it is tested against that
        // control's own rectangle at the origin.
        QVERIFY(QRect(QPoint(), tabControl.size()).contains(grid));
        QVERIFY2(!grid.intersects(tabs), "the grid covers the tabs");
        // The box holding the record totals must not cover the grid or the tabs.
        const QRect counts = ed.Ed_Panel_Datos_Registro->ME_RegTotales->parentWidget()->geometry();
        QVERIFY(!counts.intersects(grid));
        QVERIFY(!counts.intersects(tabs));
        if (top)
            QVERIFY(tabs.bottom() < grid.top());
        else
            QVERIFY(tabs.right() < grid.left());
        // Every tab in use can be seen and reached.
        for (int t = 0; t <= Colores; ++t)
            QVERIFY(ed.Ed_Tabs->isTabVisible(t));
        // Tab 0 and the three topic tabs are shown; the next index is not.
        QVERIFY(!ed.Ed_Tabs->isTabVisible(Colores + 1));
    });
}

// Tabs narrower than their topics cut the names short; the hint tells each one whole.
void TestEditorWindow::narrowTabsTellTheirTopicsWhole_data() {
    QTest::addColumn<bool>("top");
    QTest::newRow("tabs on top") << true;
    QTest::newRow("tabs on the left") << false;
}

void TestEditorWindow::narrowTabsTellTheirTopicsWhole() {
    QFETCH(bool, top);
    // A tab width of 40 is set before opening, so that at least one topic name does not fit.
    p.ctx().settings.practice.tabWidth = 40;
    p.inEditor(1, [&](TPEditor& ed) {
        (top ? ed.PosTabs_Arriba : ed.PosTabs_Izquierda)->trigger();
        QCoreApplication::processEvents();
        int cut = 0;
        for (int t = 0; t <= Colores; ++t) {
            const QString caption = ed.Ed_Tabs->tabText(t);
            // 12 pixels are allowed for the tab's padding. Only captions wider than what remains
            // count as cut, and each of those must carry its caption as the tooltip.
            const int room = ed.Ed_Tabs->tabRect(t).width() - 12;
            if (ed.Ed_Tabs->fontMetrics().horizontalAdvance(caption) <= room) continue;
            ++cut;
            QCOMPARE(ed.Ed_Tabs->tabToolTip(t), caption);
        }
        QVERIFY(cut > 0);
    });
}

void TestEditorWindow::ctrlSSavesTheRecordAndItsRow() {
    // The chronometer's state is taken before opening; editing and saving in the window must leave
    // it the same.
    const int clock = int(p.app->chronometer().state());
    p.inEditor(2, [&](TPEditor& ed) {
        QPlainTextEdit* answer = ed.Ed_Panel_Datos_Registro->ME_Respuesta;
        answer->setFocus();
        answer->moveCursor(QTextCursor::End);
        QTest::keyClicks(answer, QStringLiteral(" verde"));
        QVERIFY(ed.Btn_Ed_Salvar->isEnabled());
        // Ctrl+S typed in the answer box saves: the file gets the new answer, the question stays
        // and no record is added.
        QTest::keyClick(answer, Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(p.workingRecord(2).Respuesta, QStringLiteral("manzana verde"));
        QCOMPARE(p.workingRecord(2).Pregunta, QString::fromUtf8(Rows[1].question));
        QCOMPARE(p.workingCount(), RowCount);
        // Model row 1 is record 2; its Answer cell must show the saved text without reopening the
        // window.
        QCOMPARE(ed.records()->index(1, RecordTableModel::Answer).data().toString(),
                 QStringLiteral("manzana verde"));
        QVERIFY(!ed.Btn_Ed_Salvar->isEnabled());
        QCOMPARE(ed.Grid->currentRecord(), 2);
    });
    QCOMPARE(int(p.app->chronometer().state()), clock);
}

void TestEditorWindow::vocabularyBoxesCountAtTheClick() {
    // Session counters of the open book, which the vocabulary boxes change at each click.
    SessionCounters& session = p.app->book().session();
    p.inEditor(1, [&](TPEditor& ed) {
        RecordPanel& panel = *ed.Ed_Panel_Datos_Registro;
        const int basic = session.basicChange;
        const int extended = session.extendedChange;
        // Each click counts at once: checking Basic adds one and unchecking it takes that one
        // back. After the three clicks only Extended is up by one.
        panel.ME_VocBasico->click();
        QCOMPARE(session.basicChange, basic + 1);
        panel.ME_VocExt->click();
        QCOMPARE(session.extendedChange, extended + 1);
        panel.ME_VocBasico->click();
        QCOMPARE(session.basicChange, basic);
        QVERIFY(ed.Btn_Ed_Salvar->isEnabled());
        // Saving does not count them a second time.
        ed.Btn_Ed_Salvar->click();
        QCOMPARE(session.basicChange, basic);
        QCOMPARE(session.extendedChange, extended + 1);
        QVERIFY(p.workingRecord(1).VocExt);
        QVERIFY(!p.workingRecord(1).VocBasico);
    });
}

void TestEditorWindow::gridRowsWearTheirColours() {
    p.inEditor(1, [&](TPEditor& ed) {
        ed.resize(1100, 780);
        QCoreApplication::processEvents();
        RecordGrid& grid = *ed.Grid;
        // Rows must have the grid's fixed height, because the pixel probes below are placed using
        // RowHeight.
        QCOMPARE(grid.rowHeight(0), RecordGrid::RowHeight);
        const QImage image = grid.viewport()->grab().toImage();
        // The far end of the answer column holds no text.
        const int x = grid.columnViewportPosition(RecordTableModel::Answer) +
                      grid.columnWidth(RecordTableModel::Answer) - 6;
        const auto colourAt = [&](int row) {
            return QColor(
                image.pixel(x, grid.rowViewportPosition(row) + RecordGrid::RowHeight / 2));
        };
        // Row 0 (record 1) is current; rows 1 and 2 show the two other row colours, and the header
        // has its own colour at the same x.
        QCOMPARE(colourAt(0), QColor(189, 239, 103)); // current
        QCOMPARE(colourAt(1), QColor(255, 251, 240)); // grid row 2
        QCOMPARE(colourAt(2), QColor(246, 239, 229)); // grid row 3
        const QImage header = grid.horizontalHeader()->grab().toImage();
        QCOMPARE(QColor(header.pixel(x, header.height() / 2)), QColor(105, 145, 221));

        // After Down, record 2 is current: row 1 takes the current-row colour and row 0 takes the
        // colour row 2 had.
        QTest::keyClick(ed.Grid, Qt::Key_Down);
        QCOMPARE(grid.currentRecord(), 2);
        const QImage after = grid.viewport()->grab().toImage();
        QCOMPARE(QColor(after.pixel(x, grid.rowViewportPosition(0) + 8)), QColor(246, 239, 229));
        QCOMPARE(QColor(after.pixel(x, grid.rowViewportPosition(1) + 8)), QColor(189, 239, 103));
    });
}

void TestEditorWindow::openingSizesAgainstTheMainWindowAndLogs() {
    Settings& s = p.ctx().settings;
    // Not maximised, so the window's size is measured against the main window's 1200 × 820.
    s.practice.editorMaximised = false;
    p.main().showNormal();
    p.main().resize(1200, 820);
    const QSize main = p.main().size();
    p.inEditor(2, [&](TPEditor& ed) {
        // At least 95% of the main window: with 1200 × 820 and integer arithmetic, at least 1140 ×
        // 779.
        QVERIFY(ed.width() >= main.width() * 95 / 100);
        QVERIFY(ed.height() >= main.height() * 95 / 100);
        QCOMPARE(ed.Grid->currentRecord(), 2);
        // Opening state: tab 0 on the chosen record, with Save, Paste, Next and Actualizar all
        // disabled.
        QCOMPARE(ed.currentTab(), 0);
        QVERIFY(!ed.Btn_Ed_Salvar->isEnabled());
        QVERIFY(!ed.Btn_Ed_Pegar->isEnabled());
        QVERIFY(!ed.Ed_Menu_Siguiente->isEnabled());
        QVERIFY(!ed.Btn_Ed_Actualizar->isEnabled());
        // Maximising before the close must leave editorMaximised set in the settings.
        ed.showMaximized();
    });
    QVERIFY(s.practice.editorMaximised);
    // The log must record the window being opened before it is closed.
    QVERIFY(inOrder(p.log(), {QStringLiteral("ACT EDITOR"), QStringLiteral("DES EDITOR")}));
}

// The two editors share one clipboard, not what was put on it: the window's Paste waits
// for a Copy or Cut made in the window, and the page's for one made on the page.
void TestEditorWindow::eachEditorPastesOnlyWhatItCopied() {
    TPPrincipal& main = p.main();
    main.turnToPage(EditorPage::Number);
    // A Copy on the page enables the page's Paste, but the window's Paste stays disabled, and
    // Ctrl+V on the grid adds nothing.
    main.commands().barItem(Command::Copy)->trigger();
    QVERIFY(main.commands().barItem(Command::Paste)->isEnabled());
    p.inEditor(2, [&](TPEditor& ed) {
        QVERIFY(!ed.Btn_Ed_Pegar->isEnabled());
        ed.Grid->setFocus();
        QTest::keyClick(ed.Grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(p.workingCount(), RowCount);
        // A Copy in the window enables the window's Paste.
        ed.Btn_Ed_Copiar->click();
        QVERIFY(ed.Btn_Ed_Pegar->isEnabled());
    });
    // After that Copy the page's Paste is disabled, and its paste-after item adds nothing, even
    // though the clipboard now holds record 2.
    QVERIFY(!main.commands().barItem(Command::Paste)->isEnabled());
    main.findChild<QAction*>(QStringLiteral("Popup_ME_Pegar_Despues"))->trigger();
    QCOMPARE(p.workingCount(), RowCount);
    QCOMPARE(p.app->recordCommands().clipboard().record.Pregunta,
             QString::fromUtf8(Rows[1].question));

    // A fresh Copy on the page re-arms it; pasting after record 2, still current from inEditor,
    // makes the new record 3 a copy of record 2.
    main.commands().barItem(Command::Copy)->trigger();
    main.findChild<QAction*>(QStringLiteral("Popup_ME_Pegar_Despues"))->trigger();
    QCOMPARE(p.workingCount(), RowCount + 1);
    QCOMPARE(p.workingRecord(3).Pregunta, QString::fromUtf8(Rows[1].question));
}

void TestEditorWindow::optionsOpenOnTheEditorPage() {
    // A different options page is preset, so landing on the editor page shows that the window
    // chose it.
    p.ctx().settings.ui.optionsPage = 1;
    bool onEditorPage = false;
    p.inEditor(1, [&](TPEditor& ed) {
        // The dialog is rejected, so no option is applied; shown confirms it appeared at all.
        const auto shown = whenShown<TPOpciones>([&](TPOpciones* d) {
            // The editor page is the one holding the tab-position setting.
            onEditorPage = d->Panel_Opciones->currentWidget()->isAncestorOf(d->Ed_PosTabs);
            d->done(QDialog::Rejected);
        });
        ed.Ed_Opciones->trigger();
        QVERIFY(*shown);
    });
    QVERIFY(onEditorPage);
}

void TestEditorWindow::viewItemsShowAndHideTheStrips_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("strip");
    QTest::newRow("suggestions") << "Submenu_Ver_BarraSugerencias"
                                 << "Barra_Sugerencias";
    QTest::newRow("clock") << "Submenu_Ver_Reloj"
                           << "Barra_Reloj";
    QTest::newRow("characters") << "Submenu_Ver_Caracteres"
                                << "Barra_Caracteres";
}

void TestEditorWindow::viewItemsShowAndHideTheStrips() {
    QFETCH(QString, item);
    QFETCH(QString, strip);
    p.inEditor(1, [&](TPEditor& ed) {
        // Both widgets are found by object name from the data row.
        QAction& toggle = child<QAction>(ed, qPrintable(item));
        const QWidget& bar = child<QWidget>(ed, qPrintable(strip));
        const bool shown = bar.isVisible();
        QCOMPARE(toggle.isChecked(), shown);
        // The first trigger flips the strip and the second restores it; each time the check mark
        // must match the strip's visibility.
        for (const bool expected : {!shown, shown}) {
            toggle.trigger();
            QCOMPARE(bar.isVisible(), expected);
            QCOMPARE(toggle.isChecked(), expected);
        }
    });
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestEditorWindow)
#include "test_editor_window.moc"
