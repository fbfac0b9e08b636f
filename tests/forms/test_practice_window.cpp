// The practice on the real main window: a sample book practised from its topics page to
// "Terminar" and closed, multiple-choice questions with the book's labels, skipping, the
// end by Escape and by closing, and a book with nothing to ask.
#include "bookfiles/container.h"
#include "bookfiles/history.h"
#include "bookfiles/questionrecord.h"
#include "forms/pages/bookpage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/summarypage.h"
#include "forms/pages/topicspage.h"
#include "forms/shelfbar.h"
#include "forms/tpmensaje.h"
#include "library/books.h"
#include "shell/datetext.h"
#include "study/practice.h"
#include "support/pagewidgets.h"
#include "support/program.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// Names both the shipped sample container, copied from the build's books folder, and its entry on
// the shelf, so the same string finds the file, the shelf slot and the packed result.
const QString SampleBook = QStringLiteral("Tabla periódica");

// The records and the header of a packed container, read from its layout.
struct Packed {
    // Decoded from the first hdr::BlockSize bytes; its member table gives the offset and length of
    // every member sliced below.
    BookHeader header;
    QList<QuestionRecord> records;
    // The history member cut into day::Size blocks; a test compares counts before and after a
    // practice to see one day appended.
    QList<DayRecord> days;
};

// Reads a container's bytes straight from their layout, without unpacking into working files, so a
// test can compare the file before and after the program wrote it. The header must be decoded
// first, because every member slice takes its place from p.header.members. Records and history are
// cut into fixed-size blocks, and a trailing piece shorter than a block is dropped: a records
// member of 2 * rec::Size + 10 bytes yields two records. An empty member gives an empty list.
Packed unpackedBy(const QByteArray& bytes) {
    Packed p;
    p.header = decodeHeader(bytes.left(hdr::BlockSize));
    // Captures p by reference, so it reads the header assigned on the line above; called before
    // that line, every offset would come from a default header.
    const auto member = [&](int m) {
        return bytes.mid(memberOffset(p.header.members, m), p.header.members[m].length);
    };
    const QByteArray records = member(Records);
    // The loop condition at + rec::Size <= size stops before a partial block, so mid never hands
    // decodeRecord fewer than rec::Size bytes.
    for (qsizetype at = 0; at + rec::Size <= records.size(); at += rec::Size)
        p.records << decodeRecord(records.mid(at, rec::Size));
    const QByteArray history = member(History);
    for (qsizetype at = 0; at + day::Size <= history.size(); at += day::Size)
        p.days << decodeDayRecord(history.mid(at, day::Size));
    return p;
}

// The shared running program with helpers for the practice tests: book building and shelving,
// opening by the shelf tile, keys sent to the main window, and counts of log lines.
struct PracticeProgram : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    PracticePage& page() { return pageOf<PracticePage>(*main().Pagina_Izquierda); }
    TopicsPage& topics() { return pageOf<TopicsPage>(*main().Pagina_Izquierda); }
    Context& ctx() { return app->ctx(); }
    QString container(const QString& name) const {
        return files.path(QStringLiteral("books/") + name + QStringLiteral(".tsb"));
    }

    // The copy must succeed before the book is entered on shelf 0, or the library would hold an
    // entry with no file behind it.
    void shelveSample() {
        QDir().mkpath(files.path(QStringLiteral("books")));
        QVERIFY(QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/books/") + SampleBook +
                                QStringLiteral(".tsb"),
                            container(SampleBook)));
        app->library().enterBook(SampleBook, bookFolder(files), 0);
    }

    // A book of the given records on the first shelf, with the shipped parameters.
    void shelveBook(const QString& name, const QList<QuestionRecord>& records, int format = 1,
                    bool protectedBook = false) {
        // Records are stored back to back, one encodeRecord block each, so a list of n records
        // gives a member of n * rec::Size bytes.
        QByteArray bytes;
        for (const QuestionRecord& r : records)
            bytes += encodeRecord(r);
        // Indexed by member number in the loop below, so the order of this array must follow the
        // container's member order up to Thumbnail: records first, then the shipped parameters and
        // an empty notepad at their places, the rest written as empty files.
        const QByteArray members[] = {bytes, {}, paramDat(), {}, encodeNotepad(QString()), {}};
        ContainerWrite request;
        request.destination = container(name);
        QDir().mkpath(QFileInfo(request.destination).absolutePath());
        // Each member is written to its own source file under book-sources and the request only
        // gets paths; the thumbnail comes from a data image instead of this loop.
        for (int m = 0; m < Thumbnail; ++m) {
            const QString source = QStringLiteral("book-sources/") + MemberNames[std::size_t(m)];
            files.write(source, members[m]);
            request.sources[std::size_t(m)] = files.path(source);
        }
        request.sources[Thumbnail] = QStringLiteral(TESSERA_DATA_DIR "/image_p.bmp");
        // Every book built here has the same title, whatever its shelf name.
        request.header.title = QStringLiteral("Colores");
        // Stored as given; the practice page shows it one lower in its format box, so format 3
        // opens with index 2 and format 4 with index 3.
        request.header.choiceFormat = quint8(format);
        request.header.isProtected = protectedBook;
        // A password is set only for a protected book; an unprotected one keeps the header's own.
        if (protectedBook) request.header.password = QStringLiteral("clave");
        QVERIFY(writeContainer(request).ok());
        app->library().enterBook(name, bookFolder(files), 0);
    }

    // Opens the book as a person does: its shelf entry, its cover, then the tab of page n.
    void openAtPage(const QString& name, int n) {
        // A negative slot means the book was never entered; the test stops there rather than
        // clicking a tile that does not exist.
        const int slot = app->library().findBookSlot(name);
        QVERIFY(slot >= 0);
        QTest::mouseClick(main().Libreria_Vista->tile(slot), Qt::LeftButton);
        QVERIFY(app->bookOpen());
        // The tile opens the book at its cover; PageDown turns to page 1 before the tab is
        // clicked.
        key(Qt::Key_PageDown);
        QCOMPARE(main().currentPage(), 1);
        QTabBar* right = main().Pagina_Derecha->tabBar();
        // Tabs count from zero, so page n sits at tab n - 1: page 4 is tab 3.
        QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(n - 1).center());
        QCOMPARE(main().currentPage(), n);
    }

    void key(int k, Qt::KeyboardModifiers modifiers = {}) {
        // Keys go to the main window itself, so they only act as a person's would when that window
        // is active, which init waits for.
        QTest::keyClick(&main(), Qt::Key(k), modifiers);
    }
    int linesLike(const QString& start) const {
        // Counts lines by prefix, so tests can require that an event was logged exactly once or
        // once per answer.
        int n = 0;
        for (const QString& line : log())
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }
    // The record's 2200 bytes in the open book's working record file.
    QByteArray workingRecord(int n) const {
        // Records are numbered from 1: record 3 is the rec::Size bytes starting at 2 * rec::Size.
        // The cast to qsizetype comes before the multiplication.
        return files.read(QStringLiteral("database.db"))
            .mid(qsizetype(n - 1) * rec::Size, rec::Size);
    }

    QStringList messages;
    // Each message box is recorded with its text trimmed and answered at once, with Si when it
    // shows and OK otherwise, so no box stops a test; tests compare this list against the
    // context's entries.
    AutoAnswer<TPMensaje> answers{[this](TPMensaje* box) {
        messages << box->L_Mensaje->text().trimmed();
        (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    }};
};

// A fixed creation moment gives every built record the same dates, whatever the day the tests run.
QuestionRecord openRecord(const QString& tema, const QString& question, const QString& answer) {
    QuestionRecord r = newRecord(QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
    r.Tema = tema;
    r.Pregunta = question;
    r.Respuesta = answer;
    return r;
}

// Six option slots with two left empty: the practice is expected to show only the four filled
// ones, the answer among them.
QuestionRecord choiceRecord() {
    QuestionRecord r =
        openRecord(QStringLiteral("Colores"), QStringLiteral("¿De qué color es la hierba?"),
                   QStringLiteral("Verde"));
    r.Multiple = true;
    r.Opcion = {QStringLiteral("Verde"), QString(), QStringLiteral("Rojo"),
                QStringLiteral("Azul"),  QString(), QStringLiteral("Amarillo")};
    return r;
}

} // namespace

class TestPracticeWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(program.start()); }
    // Each test gets a reset program and a clock and chance it controls; the real ones are
    // remembered so cleanup can put them back.
    void init() {
        QVERIFY(program.reset());
        program.messages.clear();
        Context& ctx = program.ctx();
        realClock_ = &ctx.clock();
        realRandom_ = &ctx.random();
        // The test clock starts at the present moment; tests move it forward by hand.
        program.files.clock.moment = QDateTime::currentDateTime();
        ctx.setClock(program.files.clock);
        // A fixed seed makes the order of questions the same on every run.
        chance_.seed(20261213);
        ctx.setRandom(chance_);
        // Keys and focus go to the active window, as on a person's screen.
        program.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.main()));
    }
    void cleanup() {
        // The book is closed before the real clock is restored, so the packing at close still sees
        // the test's moment.
        program.app->closeOpenBook();
        program.ctx().setClock(*realClock_);
        program.ctx().setRandom(*realRandom_);
    }
    // Closes any book a failed test left open before the program is torn down.
    void cleanupTestCase() { program.app->closeOpenBook(); }

    void aSampleBookIsPractisedFromItsTopicsPage();
    void choiceQuestionsShowTheBooksLabels_data();
    void choiceQuestionsShowTheBooksLabels();
    void aProtectedBookKeepsItsFormat();
    void skippingChangesNothingInTheRecord_data();
    void skippingChangesNothingInTheRecord();
    void escapeEndsAPracticeOfOpenQuestions_data();
    void escapeEndsAPracticeOfOpenQuestions();
    void aWrittenAnswerIsAskedFor();
    void closingTheBookEndsThePracticeFirst();
    void nothingToAskEndsThePractice();

private:
    // Started once in initTestCase and reset before every test, so windows and files carry over
    // between tests only through reset.
    PracticeProgram program;
    Clock* realClock_ = nullptr;
    // Pointers to the context's own clock and random source, taken in init and handed back in
    // cleanup.
    Random* realRandom_ = nullptr;
    // Seeded in init; nothingToAskEndsThePractice puts it back after swapping in a scripted
    // source.
    Random chance_;
};

void TestPracticeWindow::aSampleBookIsPractisedFromItsTopicsPage() {
    program.shelveSample();
    // The container's bytes before opening, to compare with what closing packs.
    const QByteArray before =
        program.files.read(QStringLiteral("books/") + SampleBook + QStringLiteral(".tsb"));
    program.openAtPage(SampleBook, TopicsPage::Number);
    TPPrincipal& main = program.main();
    PracticePage& page = program.page();
    TopicsPage& topics = program.topics();
    // Practice stays off until a topic is ticked.
    QVERIFY(!child<QPushButton>(topics, "Btn_Practicar").isEnabled());
    topicTick(topics, 0)->click();
    QVERIFY(child<QPushButton>(topics, "Btn_Practicar").isEnabled());
    QTest::mouseClick(&child<QPushButton>(topics, "Btn_Practicar"), Qt::LeftButton);

    // On page 4 with a question, the book held there until the practice ends.
    Practice& practice = program.app->practice();
    QVERIFY(practice.running());
    QCOMPARE(main.currentPage(), PracticePage::Number);
    QCOMPARE(program.linesLike(QStringLiteral("PRC prc start")), 1);
    QVERIFY(!child<QPushButton>(page, "Btn_Comenzar").isEnabled());
    QVERIFY(child<QPushButton>(page, "Btn_Terminar").isEnabled());
    QVERIFY(main.findChild<QAction*>(QStringLiteral("Submenu_Libro_SaltarPregunta"))->isEnabled());
    QVERIFY(!main.Pagina_Izquierda->tabBar()->isEnabled());
    QVERIFY(!main.Pagina_Derecha->tabBar()->isEnabled());
    QVERIFY(!main.Libreria_Vista->isEnabled());
    // During a practice, page keys do not turn away from page 4.
    program.key(Qt::Key_PageUp);
    QCOMPARE(main.currentPage(), PracticePage::Number);

    int answered = 0, right = 0;
    const BookIndex& index = program.app->book().index();
    // Counts records of the open book's index that have left level 0; the loop below runs until
    // this is above zero.
    const auto levelsAbove0 = [&] {
        int n = 0;
        for (int r = 1; r <= index.recordCount(); ++r)
            n += index.record(r).level > 0 ? 1 : 0;
        return n;
    };
    // The first answer is wrong; then right answers until a record has been promoted.
    while (answered < 60 && (answered < 4 || levelsAbove0() == 0)) {
        QVERIFY(practice.questionShown());
        const QuestionRecord& record = practice.current().data;
        QCOMPARE(child<QLabel>(page, "Pregunta").text(), record.Pregunta);
        QVERIFY(child<QLabel>(page, "Pregunta").isVisible());
        QVERIFY(!record.Multiple);
        QVERIFY(child<QPlainTextEdit>(page, "Respuesta").isVisible());
        QVERIFY(!child<QPushButton>(page, "Btn_Si").isVisible());
        QCOMPARE(detailValue(page, "NumRegistro")->text(),
                 QString::number(practice.current().record));
        // The answer typed in small letters comes back in capitals in the solution.
        QTest::keyClicks(&child<QPlainTextEdit>(page, "Respuesta"), record.Respuesta.toLower());
        QTest::keyClick(&child<QPlainTextEdit>(page, "Respuesta"), Qt::Key_Return);
        QVERIFY(child<QPlainTextEdit>(page, "Respuesta").isReadOnly());
        QCOMPARE(child<QPlainTextEdit>(page, "Respuesta").toPlainText(),
                 record.Respuesta.toLower());
        QCOMPARE(child<QLabel>(page, "Solucion").text(), record.Respuesta.toUpper());
        QVERIFY(child<QPushButton>(page, "Btn_Si").isEnabled() &&
                child<QPushButton>(page, "Btn_No").isEnabled());
        QVERIFY(child<QPushButton>(page, "Btn_Si").hasFocus());
        // Only the first answer is judged wrong; every later one right, so right ends as answered
        // - 1.
        const bool yes = answered > 0;
        QTest::mouseClick(yes ? &child<QPushButton>(page, "Btn_Si")
                              : &child<QPushButton>(page, "Btn_No"),
                          Qt::LeftButton);
        ++answered;
        right += yes ? 1 : 0;
        // An hour between answers, so that every record may come back.
        program.files.clock.moment = program.files.clock.moment.addSecs(3600);
    }
    QVERIFY2(levelsAbove0() > 0, "no record left level 0");
    // One log line per judged answer: the yes lines must match the right count and the no lines
    // the rest.
    QCOMPARE(program.linesLike(QStringLiteral("PRC answ mng: yes")), right);
    QCOMPARE(program.linesLike(QStringLiteral("PRC answ mang: no")), answered - right);
    // The topics page follows the answers.
    QCOMPARE(topicCount(topics, 0, 0)->text(), QString::number(index.topic(1).askableByLevel[0]));

    // Taken before Terminar; the clock does not move on its own, so the summary page and the
    // packed header must show this same text.
    const QString ended = dateText(program.files.clock.moment);
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Terminar"), Qt::LeftButton);
    QVERIFY(!practice.running());
    QCOMPARE(program.linesLike(QStringLiteral("PRC prc end")), 1);
    // Back where it started, the pages and the library free again.
    QCOMPARE(main.currentPage(), TopicsPage::Number);
    QVERIFY(main.Pagina_Izquierda->tabBar()->isEnabled());
    QVERIFY(main.Libreria_Vista->isEnabled());
    QVERIFY(!main.findChild<QAction*>(QStringLiteral("Submenu_Libro_SaltarPregunta"))->isEnabled());
    QVERIFY(child<QPushButton>(page, "Btn_Comenzar").isEnabled());
    QVERIFY(!child<QPushButton>(page, "Btn_Terminar").isEnabled());
    QCOMPARE(child<QLabel>(pageOf<SummaryPage>(*main.Pagina_Derecha), "UltimaPractica").text(),
             ended);

    // Escape from the pages to the cover, and from the cover the book closes.
    program.key(Qt::Key_Escape);
    program.key(Qt::Key_Escape);
    QVERIFY(!program.app->bookOpen());
    // Compared records share positions, so record r before and after is the same question.
    const Packed was = unpackedBy(before);
    const Packed is = unpackedBy(
        program.files.read(QStringLiteral("books/") + SampleBook + QStringLiteral(".tsb")));
    QCOMPARE(is.records.size(), was.records.size());
    int moved = 0, touched = 0;
    for (qsizetype r = 0; r < is.records.size(); ++r) {
        moved += is.records[r].Nivel > 0 ? 1 : 0;
        touched += is.records[r].HoraPregunta != was.records[r].HoraPregunta ? 1 : 0;
    }
    QVERIFY(moved > 0);
    // The same record can be asked more than once, so the records whose question time changed are
    // at most the answers given.
    QVERIFY(touched > 0 && touched <= answered);
    QCOMPARE(is.header.lastPractice, ended);
    // The practice adds exactly one day record, carrying the answers and right answers counted
    // above.
    QCOMPARE(is.days.size(), was.days.size() + 1);
    QCOMPARE(is.days.last().answers, answered);
    QCOMPARE(is.days.last().rightAnswers, right);
}

void TestPracticeWindow::choiceQuestionsShowTheBooksLabels_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("the answer: only yes") << QStringLiteral("Verde") << true << false;
    QTest::newRow("another option: only no") << QStringLiteral("Azul") << false << false;
    QTest::newRow("the answer by its label's key, judged with Enter")
        << QStringLiteral("Verde") << true << true;
    QTest::newRow("another option by its key, judged with Enter")
        << QStringLiteral("Rojo") << false << true;
}

// Built with format 3, shown as index 2; the check runs with the mouse or with keys, choosing the
// answer or another option.
void TestPracticeWindow::choiceQuestionsShowTheBooksLabels() {
    QFETCH(QString, chosen);
    QFETCH(bool, right);
    QFETCH(bool, byKeys);
    program.shelveBook(QStringLiteral("Colores"), {choiceRecord()}, 3);
    program.openAtPage(QStringLiteral("Colores"), PracticePage::Number);
    PracticePage& page = program.page();
    QCOMPARE(child<QComboBox>(page, "CB_FormatoRespuestasMultiples").currentIndex(), 2);
    QVERIFY(child<QComboBox>(page, "CB_FormatoRespuestasMultiples").isEnabled());
    QVERIFY(child<QPushButton>(page, "Btn_Comenzar").isEnabled());
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Comenzar"), Qt::LeftButton);
    QVERIFY(program.app->practice().questionShown());

    // Four options at the first four labels, with the book's capitals; the empty ones go.
    QStringList texts;
    // Slots 0 to 3 must show and 4 and 5 hide, since the two empty options are dropped and the
    // rest move up; each label is a letter, a dot and a space, then the option's text, which its
    // tooltip repeats.
    for (int k = 0; k < 6; ++k) {
        OptionLabel* option = optionAt(page, std::size_t(k));
        QCOMPARE(option->isVisible(), k < 4);
        if (k >= 4) continue;
        QCOMPARE(option->text().left(3), QString(QChar(u'A' + k)) + QStringLiteral(". "));
        QCOMPARE(option->text().mid(3), option->toolTip());
        texts << option->toolTip();
    }
    // Sorted because the options may come in any order on the labels.
    texts.sort();
    QCOMPARE(texts, (QStringList{"Amarillo", "Azul", "Rojo", "Verde"}));
    QVERIFY(!child<QPlainTextEdit>(page, "Respuesta").isVisible());

    // Another format labels the same options with small letters, and the book keeps it.
    child<QComboBox>(page, "CB_FormatoRespuestasMultiples").setCurrentIndex(1);
    QCOMPARE(optionAt(page, 0)->text().left(3), QStringLiteral("a. "));
    QCOMPARE(program.app->book().header().choiceFormat, quint8(2));

    OptionLabel* pick = nullptr;
    for (OptionLabel* option : optionLabels(page))
        if (option->isVisible() && option->toolTip() == chosen) pick = option;
    QVERIFY(pick);
    if (byKeys) {
        // A key that labels no option shown changes nothing; the option's own letter chooses it.
        program.key(Qt::Key_F);
        QVERIFY(!pick->chosen());
        // The label's last digit gives its letter: a name ending in 3 presses Key_A + 2, that is
        // C. Qt's letter keys are consecutive.
        program.key(Qt::Key_A + int(pick->objectName().back().digitValue()) - 1);
    } else {
        QTest::mouseClick(pick, Qt::LeftButton);
    }
    QVERIFY(pick->chosen());
    // Once an option is chosen, every label is off, so a second choice cannot change the answer.
    for (OptionLabel* option : optionLabels(page))
        QVERIFY(!option->isEnabled());
    QCOMPARE(child<QLabel>(page, "Solucion").text(), QStringLiteral("Verde"));
    QCOMPARE(child<QPlainTextEdit>(page, "Respuesta").toPlainText(), chosen);
    // Only the judgement that matches the choice is offered, and it has the focus, so Enter takes
    // it.
    QCOMPARE(child<QPushButton>(page, "Btn_Si").isEnabled(), right);
    QCOMPARE(child<QPushButton>(page, "Btn_No").isEnabled(), !right);
    QVERIFY((right ? &child<QPushButton>(page, "Btn_Si") : &child<QPushButton>(page, "Btn_No"))
                ->hasFocus());
    // Escape leaves a multiple-choice practice running.
    program.key(Qt::Key_Escape);
    QVERIFY(program.app->practice().running());

    if (byKeys)
        QTest::keyClick(right ? &child<QPushButton>(page, "Btn_Si")
                              : &child<QPushButton>(page, "Btn_No"),
                        Qt::Key_Return);
    else
        QTest::mouseClick(right ? &child<QPushButton>(page, "Btn_Si")
                                : &child<QPushButton>(page, "Btn_No"),
                          Qt::LeftButton);
    // Exactly one judgement logged, yes or no as chosen.
    QCOMPARE(program.linesLike(right ? QStringLiteral("PRC answ mng: yes")
                                     : QStringLiteral("PRC answ mang: no")),
             1);
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Terminar"), Qt::LeftButton);
    program.app->closeOpenBook();
    // Read from the container after closing: the format chosen during practice and one question
    // counted on the record were packed.
    const Packed is = unpackedBy(program.files.read(QStringLiteral("books/Colores.tsb")));
    QCOMPARE(is.header.choiceFormat, quint8(2));
    QCOMPARE(is.records.value(0).PregTot, 1);
    QCOMPARE(is.records.value(0).PregOK, right ? 1 : 0);
}

void TestPracticeWindow::aProtectedBookKeepsItsFormat() {
    // Protected with format 4: the box shows index 3, cannot be changed, and the labels use an
    // asterisk instead of a letter.
    program.shelveBook(QStringLiteral("Colores"), {choiceRecord()}, 4, true);
    program.openAtPage(QStringLiteral("Colores"), PracticePage::Number);
    PracticePage& page = program.page();
    QCOMPARE(child<QComboBox>(page, "CB_FormatoRespuestasMultiples").currentIndex(), 3);
    QVERIFY(!child<QComboBox>(page, "CB_FormatoRespuestasMultiples").isEnabled());
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Comenzar"), Qt::LeftButton);
    QCOMPARE(optionAt(page, 0)->text().left(3), QStringLiteral("*. "));
}

void TestPracticeWindow::skippingChangesNothingInTheRecord_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Saltar preg.") << false;
    QTest::newRow("Saltar pregunta, Ctrl+Z") << true;
}

void TestPracticeWindow::skippingChangesNothingInTheRecord() {
    QFETCH(bool, fromMenu);
    QList<QuestionRecord> records;
    for (int i = 1; i <= 3; ++i)
        records << openRecord(QStringLiteral("Uno"), QStringLiteral("Pregunta %1").arg(i),
                              QStringLiteral("Respuesta %1").arg(i));
    program.shelveBook(QStringLiteral("Saltos"), records);
    program.openAtPage(QStringLiteral("Saltos"), PracticePage::Number);
    PracticePage& page = program.page();
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Comenzar"), Qt::LeftButton);
    Practice& practice = program.app->practice();
    QVERIFY(practice.questionShown());
    // The number of the first question and its stored bytes before any skip.
    const int skipped = practice.current().record;
    const QByteArray stored = program.workingRecord(skipped);
    QTest::keyClicks(&child<QPlainTextEdit>(page, "Respuesta"), QStringLiteral("algo"));
    if (fromMenu)
        QTest::keyClick(&child<QPlainTextEdit>(page, "Respuesta"), Qt::Key_Z, Qt::ControlModifier);
    else
        QTest::mouseClick(&child<QPushButton>(page, "Btn_SaltarPregunta"), Qt::LeftButton);
    // Another question is on display; the skipped record and the visit's counters are as they were.
    QCOMPARE(program.linesLike(QStringLiteral("PRC reg: ")), 2);
    QVERIFY(practice.questionShown());
    QVERIFY(child<QPlainTextEdit>(page, "Respuesta").toPlainText().isEmpty());
    QCOMPARE(program.workingRecord(skipped), stored);
    // Skipping counts no answer for the visit.
    QCOMPARE(program.app->book().session().answers, 0);
}

void TestPracticeWindow::escapeEndsAPracticeOfOpenQuestions_data() {
    QTest::addColumn<bool>("basic");
    QTest::newRow("advanced mode") << false;
    QTest::newRow("basic mode") << true;
}

void TestPracticeWindow::escapeEndsAPracticeOfOpenQuestions() {
    QFETCH(bool, basic);
    // 1 selects the basic mode and 0 the advanced, as the data rows name them.
    program.ctx().settings.ui.workingMode = basic ? 1 : 0;
    program.shelveBook(QStringLiteral("Capitales"),
                       {openRecord(QStringLiteral("Europa"), QStringLiteral("Capital de Francia"),
                                   QStringLiteral("París"))});
    program.openAtPage(QStringLiteral("Capitales"), PracticePage::Number);
    PracticePage& page = program.page();
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Comenzar"), Qt::LeftButton);
    QVERIFY(program.app->practice().questionShown());
    // The details of the record: all of them in the advanced mode, the essentials in the basic.
    QCOMPARE(detailValue(page, "Registros")->text(), QStringLiteral("1/1"));
    QCOMPARE(detailValue(page, "Tema")->text(), QStringLiteral("Europa"));
    QCOMPARE(detailValue(page, "Historico")->isVisible(), !basic);
    QCOMPARE(child<QCheckBox>(page, "CB_Pr_ForzarRespuesta").isVisible(), !basic);
    QVERIFY(detailValue(page, "NumRegistro")->isVisible());
    QVERIFY(child<QPlainTextEdit>(page, "Respuesta").hasFocus());
    // With a written answer, Escape ends the practice, unlike the multiple-choice case.
    program.key(Qt::Key_Escape);
    QVERIFY(!program.app->practice().running());
    QCOMPARE(program.linesLike(QStringLiteral("PRC prc end")), 1);
    // Started on page 4, it stays there, idle.
    QCOMPARE(program.main().currentPage(), PracticePage::Number);
    QVERIFY(!child<QLabel>(page, "Pregunta").isVisible());
    QVERIFY(child<QLabel>(page, "L_Practica_Inicio").isVisible());
    QVERIFY(child<QPushButton>(page, "Btn_Comenzar").isEnabled());
}

void TestPracticeWindow::aWrittenAnswerIsAskedFor() {
    QuestionRecord forced = openRecord(QStringLiteral("Europa"),
                                       QStringLiteral("Capital de Italia"), QStringLiteral("Roma"));
    // A record that requires a written answer: starting the practice shows entry 41 once through
    // the auto-answered box.
    forced.ForzarRespuesta = true;
    program.shelveBook(QStringLiteral("Forzada"), {forced});
    program.openAtPage(QStringLiteral("Forzada"), PracticePage::Number);
    PracticePage& page = program.page();
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Comenzar"), Qt::LeftButton);
    const QString askFor = program.ctx().entry(41);
    QCOMPARE(program.messages, QStringList{askFor});
    QVERIFY(child<QCheckBox>(page, "CB_Pr_ForzarRespuesta").isChecked());
    // Enter on an empty box asks again and shows nothing.
    QTest::keyClick(&child<QPlainTextEdit>(page, "Respuesta"), Qt::Key_Return);
    QCOMPARE(program.messages, (QStringList{askFor, askFor}));
    QVERIFY(!child<QLabel>(page, "Solucion").isVisible());
    QVERIFY(!child<QPlainTextEdit>(page, "Respuesta").isReadOnly());
    // Shift+Enter adds no line to the answer either.
    QTest::keyClicks(&child<QPlainTextEdit>(page, "Respuesta"), QStringLiteral("roma"));
    // Shift+Enter judges like Enter, without a new line in the answer; the solution shows in
    // capitals.
    QTest::keyClick(&child<QPlainTextEdit>(page, "Respuesta"), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(child<QPlainTextEdit>(page, "Respuesta").toPlainText(), QStringLiteral("roma"));
    QCOMPARE(child<QLabel>(page, "Solucion").text(), QStringLiteral("ROMA"));
}

void TestPracticeWindow::closingTheBookEndsThePracticeFirst() {
    program.shelveBook(QStringLiteral("Capitales"),
                       {openRecord(QStringLiteral("Europa"), QStringLiteral("Capital de Francia"),
                                   QStringLiteral("París"))});
    program.openAtPage(QStringLiteral("Capitales"), PracticePage::Number);
    QTest::mouseClick(&child<QPushButton>(program.page(), "Btn_Comenzar"), Qt::LeftButton);
    QVERIFY(program.app->practice().running());
    // Taken before closing, while the clock stays put, to match the lastPractice packed into the
    // header.
    const QString ended = dateText(program.files.clock.moment);
    program.app->closeOpenBook();
    QVERIFY(!program.app->practice().running());
    QString missing;
    // Closing must end the practice before the book is packed and closed; missing names the first
    // log line not found in this order.
    QVERIFY2(inOrder(program.log(),
                     {"MIN bk close", "PRC prc end", "MIN book cp", "PRC book close"}, &missing),
             qPrintable(missing));
    QCOMPARE(
        unpackedBy(program.files.read(QStringLiteral("books/Capitales.tsb"))).header.lastPractice,
        ended);
    // The library and the pages are free for the next book.
    QVERIFY(program.main().Libreria_Vista->isEnabled());
    QVERIFY(program.main().Pagina_Izquierda->tabBar()->isEnabled());
}

void TestPracticeWindow::nothingToAskEndsThePractice() {
    // Answered a moment ago, the only record is held back at every attempt when chance
    // always draws its lowest number.
    QuestionRecord recent = openRecord(
        QStringLiteral("Europa"), QStringLiteral("Capital de Francia"), QStringLiteral("París"));
    // Asked on the test clock's day, at level 3, so the only record is not due again yet.
    recent.HoraPregunta = toDayCount(program.files.clock.moment);
    recent.Nivel = 3;
    program.shelveBook(QStringLiteral("Reciente"), {recent});
    // A scripted source that draws its lowest number every time, as the comment above says,
    // leaving the record held back on each attempt.
    ScriptedRandom lowest;
    program.ctx().setRandom(lowest);
    program.openAtPage(QStringLiteral("Reciente"), PracticePage::Number);
    PracticePage& page = program.page();
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Comenzar"), Qt::LeftButton);
    // With nothing to ask, entry 5 is shown once and the practice ends, logged once, with the page
    // ready for another start.
    QCOMPARE(program.messages, QStringList{program.ctx().entry(5)});
    QVERIFY(!program.app->practice().running());
    QCOMPARE(program.linesLike(QStringLiteral("PRC prc end")), 1);
    QVERIFY(child<QPushButton>(page, "Btn_Comenzar").isEnabled());
    QVERIFY(!child<QPushButton>(page, "Btn_Terminar").isEnabled());
    QVERIFY(program.main().Pagina_Izquierda->tabBar()->isEnabled());
    // The context holds the seeded source again instead of the local scripted one before cleanup
    // closes the book.
    program.ctx().setRandom(chance_);
}

QTEST_MAIN(TestPracticeWindow)
#include "test_practice_window.moc"
