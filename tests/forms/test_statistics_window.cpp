// Page 5 of an open book on the real main window: the visit's figures and pie, the graphs
// over the period, the level table per subject and "Inicializar estadísticas".
#include "bookfiles/container.h"
#include "bookfiles/history.h"
#include "bookfiles/questionrecord.h"
#include "forms/pages/statisticspage.h"
#include "forms/shelfbar.h"
#include "forms/tpmensaje.h"
#include "library/books.h"
#include "shell/datetext.h"
#include "support/pagewidgets.h"
#include "support/program.h"

#include <QAction>
#include <QBuffer>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QGroupBox>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// Used as the container's file name, as its header title and as the name the shelf lookup searches
// for, so all three must agree.
const QString Book = QStringLiteral("Estadísticas");

// One question record to put in the test book; the defaults give an askable level-0 question that
// is not a comment.
struct Record {
    QString topic;
    int level = 0;
    bool comment = false;
    bool excluded = false;
};

// The day is stored as a day count taken at midnight, and the study time as a fraction of a day:
// 45 minutes gives (45 + 0.5) / 1440, about 0.0316.
DayRecord studyDay(const QDate& date, qint32 answers, qint32 right, double minutes) {
    DayRecord d;
    d.day = toDayCount(date, QTime(0, 0));
    d.answers = answers;
    d.rightAnswers = right;
    d.percentage = percentageOf(answers, right);
    d.studyTime = (minutes + 0.5) / (24 * 60);
    return d;
}

// A shared running program with helpers that build a book, open it and turn to the statistics
// page, plus an automatic answerer for message boxes.
struct StatisticsProgram : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    // The statistics page is looked up on the left tab widget; turnToStatistics checks that
    // widget's index.
    StatisticsPage& page() { return pageOf<StatisticsPage>(*main().Pagina_Izquierda); }

    // A book on the first shelf with these records and this history.
    void shelveBook(const QList<Record>& records, const std::vector<DayRecord>& days) {
        // The members are first written as loose files under book-sources and then packed by
        // writeContainer.
        const QString sources = files.path(QStringLiteral("book-sources/"));
        QDir().mkpath(sources);
        QByteArray recordBytes;
        for (int i = 0; i < records.size(); ++i) {
            // Every record gets the same creation time; question and answer texts are numbered
            // from 1.
            QuestionRecord r = newRecord(QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
            r.Tema = records[i].topic;
            r.Nivel = records[i].level;
            r.Comentario = records[i].comment;
            r.NoPreguntar = records[i].excluded;
            r.Pregunta = QStringLiteral("Pregunta %1").arg(i + 1);
            r.Respuesta = QStringLiteral("Respuesta %1").arg(i + 1);
            recordBytes += encodeRecord(r);
        }
        QByteArray history;
        for (const DayRecord& d : days)
            history += encodeDayRecord(d);
        // A plain-coloured JPEG encoded in memory serves as the last member.
        QImage cover(QSize(120, 90), QImage::Format_RGB32);
        cover.fill(QColor(40, 90, 160));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        cover.save(&buffer, "JPG");
        // Indexed by member number, so the order must follow MemberNames: records, an empty
        // member, parameters, history, notepad and the JPEG.
        const QByteArray members[] = {recordBytes,       {},  paramDat(), history,
                                      encodeNotepad({}), jpeg};
        ContainerWrite request;
        request.destination = files.path(QStringLiteral("books/") + Book + QStringLiteral(".tsb"));
        QDir().mkpath(QFileInfo(request.destination).absolutePath());
        // Only the members below Thumbnail are written from this array; the thumbnail member
        // itself comes from the installed image.
        for (int m = 0; m < Thumbnail; ++m) {
            const QString source = QStringLiteral("book-sources/") + MemberNames[std::size_t(m)];
            files.write(source, members[m]);
            request.sources[std::size_t(m)] = files.path(source);
        }
        request.sources[Thumbnail] = QStringLiteral(TESSERA_DATA_DIR "/image_p.bmp");
        request.header.title = Book;
        request.header.author = QStringLiteral("Ana Pérez");
        request.header.created = QStringLiteral("05/03/2004 09:08:07");
        QVERIFY(writeContainer(request).ok());
        app->library().enterBook(Book, bookFolder(files), 0);
    }

    // Clicks the book on its shelf, as a person opens it.
    void openBook() {
        // A negative slot means the library has no book by that name.
        const int slot = app->library().findBookSlot(Book);
        QVERIFY(slot >= 0);
        QTest::mouseClick(main().Libreria_Vista->tile(slot), Qt::LeftButton);
        QVERIFY(app->bookOpen());
    }
    // Clicks the tab of page n wherever it hangs.
    void clickTab(int n) {
        // The page's tab may hang on either side, so the right widget is tried first and the first
        // visible bar that shows tab n - 1 is clicked; page numbers start at 1.
        for (QTabWidget* pages : {main().Pagina_Derecha, main().Pagina_Izquierda}) {
            auto* tabs = pages->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
            if (tabs->isVisible() && tabs->isTabVisible(n - 1)) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(n - 1).center());
                return;
            }
        }
        // Reached only when neither tab bar shows that tab.
        QFAIL("no tab to click");
    }
    // From the closed book on the desk to page 5, as a person turns to it.
    void turnToStatistics() {
        // Return opens the book lying closed on the desk before its tab can be clicked.
        QTest::keyClick(&main(), Qt::Key_Return);
        clickTab(StatisticsPage::Number);
        QCOMPARE(main().Pagina_Izquierda->currentIndex(), StatisticsPage::Number - 1);
        QVERIFY(child<QGroupBox>(page(), "PanelGraficasDisponibles").isVisible());
    }
    void openAtStatistics() {
        openBook();
        turnToStatistics();
    }

    // clearingStatistics reads this file's size to see whether the history was emptied.
    QString historyFile() const { return files.path(QStringLiteral("historic.db")); }

    // Texts of every message box answered, trimmed; init clears them before each case.
    QStringList messages;
    // How many of the coming Yes/No boxes get No; each one answered No lowers it by one, and after
    // that boxes get Yes, or OK when there is no Yes button.
    int answerNo = 0;
    AutoAnswer<TPMensaje> answers{[this](TPMensaje* box) {
        messages << box->L_Mensaje->text().trimmed();
        if (box->Btn_No->isVisible() && answerNo > 0) {
            --answerNo;
            box->Btn_No->click();
        } else {
            (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
        }
    }};
};

// Reads the first series of the shown chart as a line series; a chart with no series gives an
// empty list.
QList<QPointF> graphPoints(StatisticsPage& page) {
    const auto series = child<QChartView>(page, "GraficoMostrado").chart()->series();
    return series.isEmpty() ? QList<QPointF>{}
                            : static_cast<QLineSeries*>(series.first())->points();
}

// A radio button takes clicks on its mark and caption only.
void clickRadio(QRadioButton* button) {
    // x = 8 at half the height lands on the radio mark.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Expects an item in every row of the column; an empty cell would be a null item.
QStringList columnTexts(QTableWidget* grid, int col) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->item(row, col)->text();
    return texts;
}

// One "0" per level, with the listed levels overwritten: zerosWith({{2, "1"}}) gives "0", "0",
// "1", "0" and so on.
QStringList zerosWith(std::initializer_list<std::pair<int, const char*>> set) {
    QStringList texts(StatisticsPage::Levels, QStringLiteral("0"));
    for (const auto& [level, text] : set)
        texts[level] = QLatin1String(text);
    return texts;
}

} // namespace

class TestStatisticsWindow : public QObject {
    Q_OBJECT
private slots:
    // The program is started once for all cases.
    void initTestCase() { QVERIFY(program.start()); }
    void init() {
        // Resets the program and the message-box state so that one case's answers cannot carry
        // over into the next.
        QVERIFY(program.reset());
        program.messages.clear();
        program.answerNo = 0;
    }
    void cleanupTestCase() { program.app->closeOpenBook(); }

    void aSessionTodayShowsInTheDefaultPeriod();
    void visitFigures_data();
    void visitFigures();
    void rightAnswersLeaveOutDaysWithoutAnswers();
    void eachGraphKindShowsItsCaption_data();
    void eachGraphKindShowsItsCaption();
    void cumulativeStudyTimeAndTheMouse();
    void periodEditsAreAdjusted();
    void subjectsFillTheLevelTable();
    void clearingStatistics_data();
    void clearingStatistics();

private:
    StatisticsProgram program;
};

void TestStatisticsWindow::aSessionTodayShowsInTheDefaultPeriod() {
    const QDate today = QDate::currentDate();
    // Three days of history: 40 days ago, which is outside the default period, 3 days ago and
    // today.
    program.shelveBook({{QStringLiteral("Uno")}},
                       {studyDay(today.addDays(-40), 50, 10, 5),
                        studyDay(today.addDays(-3), 5, 4, 20), studyDay(today, 12, 9, 45)});
    program.openAtStatistics();
    StatisticsPage& page = program.page();
    // The default period: the 30 days before today and today.
    QCOMPARE(child<QDateEdit>(page, "DTEdit_Fin").date(), today);
    QCOMPARE(child<QDateEdit>(page, "DTEdit_Inicio").date(), today.addDays(-30));
    // 31 counts both ends, today - 30 through today.
    QCOMPARE(child<QSpinBox>(page, "SpinEdit_NDias").value(), 31);
    QVERIFY(graphButton(page, 0)->isChecked());
    QCOMPARE(child<QGroupBox>(page, "PanelGraficoMostrado").title(),
             QStringLiteral("Preguntas totales"));
    QVERIFY(child<QRadioButton>(page, "G_Diario").isChecked());
    // Today's 12 answers are the highest point, at the end; the day 40 days ago is outside.
    QCOMPARE(child<QLabel>(page, "V_Max").text(), QStringLiteral("12"));
    QCOMPARE(child<QLabel>(page, "V_Min").text(), QStringLiteral("0"));
    // The mean is an integer: (12 + 5) / 31 truncates to 0, and the 50 answers of 40 days ago are
    // not counted.
    QCOMPARE(child<QLabel>(page, "V_Med").text(), QString::number((12 + 5) / 31));
    const QList<QPointF> points = graphPoints(page);
    QCOMPARE(points.size(), GraphPoints);
    QCOMPARE(points.last().y(), 12.0);
    // The last graph point is today, so the period ends on the current date.
    QCOMPARE(page.graph().points.back().day, today);
    // The time axis reads the period's days in local time.
    const auto axes = child<QChartView>(page, "GraficoMostrado").chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    const auto* days = static_cast<QDateTimeAxis*>(axes.first());
    // The axis bounds are date-times, converted to local time before their dates are compared.
    QCOMPARE(days->min().toLocalTime().date(), today.addDays(-30));
    QCOMPARE(days->max().toLocalTime().date(), today);
    // Coming back from a dialog leaves the page as it was.
    program.app->principal().FormActivate();
    QCOMPARE(child<QLabel>(page, "V_Max").text(), QStringLiteral("12"));
    QCOMPARE(graphPoints(page).size(), GraphPoints);
}

void TestStatisticsWindow::visitFigures_data() {
    // One row per visit: its answers and right answers, the three figure labels, the pie's first
    // slice value, the language action and the expected slice labels.
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("right");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<double>("yes");
    QTest::addColumn<QString>("language"); // the menu item that chooses it; none for Spanish
    QTest::addColumn<QStringList>("legend");
    // 3 right of 4 is 75%, leaving 1 wrong at 25%.
    QTest::newRow("three right of four") << 4 << 3 << QStringList{"4", "3 (75%)", "1 (25%)"} << 75.0
                                         << QString() << QStringList{"Sí", "No"};
    QTest::newRow("in English") << 2 << 1 << QStringList{"2", "1 (50%)", "1 (50%)"} << 50.0
                                << "Submenu_Idioma_Ingles" << QStringList{"Yes", "No"};
    QTest::newRow("in Portuguese") << 5 << 1 << QStringList{"5", "1 (20%)", "4 (80%)"} << 20.0
                                   << "Submenu_Idioma_Portugues" << QStringList{"Sim", "Não"};
    // With no answers the labels show no percentages and the pie has no slices.
    QTest::newRow("no answers: no percentages, no pie")
        << 0 << 0 << QStringList{"0", "0", "0"} << 0.0 << QString() << QStringList{};
}

void TestStatisticsWindow::visitFigures() {
    QFETCH(int, answers);
    QFETCH(int, right);
    QFETCH(QStringList, labels);
    QFETCH(double, yes);
    QFETCH(QString, language);
    QFETCH(QStringList, legend);
    // The language is switched through its menu action before the book is built and opened.
    if (!language.isEmpty()) {
        auto* item = program.main().findChild<QAction*>(language);
        QVERIFY(item);
        item->trigger();
    }
    program.shelveBook({{QStringLiteral("Uno")}}, {});
    program.openBook();
    // The visit so far: its answers and an hour, two minutes and three seconds of study.
    program.app->book().session().answers = answers;
    program.app->book().session().rightAnswers = right;
    Chronometer& chronometer = program.app->chronometer();
    const QDateTime now = program.app->ctx().clock().now();
    // Started 3723 seconds before now and paused at now: 3600 + 120 + 3 seconds reads as 1:02:03.
    chronometer.start(now.addSecs(-3723));
    chronometer.pause(now);
    program.turnToStatistics();
    StatisticsPage& page = program.page();
    QCOMPARE((QStringList{child<QLabel>(page, "L_PregRealizadas").text(),
                          child<QLabel>(page, "L_RespCorrectas").text(),
                          child<QLabel>(page, "L_RespErroneas").text()}),
             labels);
    QCOMPARE(child<QLabel>(page, "L_TEstudio").text(), QStringLiteral("1:02:03"));
    // Today's point of the graph already counts the visit.
    QCOMPARE(page.graph().points.back().day, QDate::currentDate());
    // With an empty history, today's value is the session's answers alone.
    QCOMPARE(page.graph().points.back().value, qint64(answers));
    auto* pie =
        static_cast<QPieSeries*>(child<QChartView>(page, "Chart").chart()->series().first());
    // Zero slices for the no-answers row, which then stops here.
    QCOMPARE(pie->count(), int(legend.size()));
    if (legend.isEmpty()) return;
    QCOMPARE(pie->slices()[0]->label(), legend[0]);
    QCOMPARE(pie->slices()[0]->value(), yes);
    // The Yes slice and the No slice each have a fixed colour, whatever the language.
    QCOMPARE(pie->slices()[0]->color(), QColor(0x6C, 0xE9, 0x8F));
    QCOMPARE(pie->slices()[1]->label(), legend[1]);
    QCOMPARE(pie->slices()[1]->value(), 100.0 - yes);
    QCOMPARE(pie->slices()[1]->color(), QColor(0xF1, 0x9E, 0x95));
}

// "Aciertos" over a month with one day of answers: the other days have no share of right
// answers, so the line and the figures are that day's alone.
void TestStatisticsWindow::rightAnswersLeaveOutDaysWithoutAnswers() {
    const QDate today = QDate::currentDate();
    // One day with 100 answers, 79 of them right, three days ago.
    program.shelveBook({{QStringLiteral("Uno")}}, {studyDay(today.addDays(-3), 100, 79, 20)});
    program.openAtStatistics();
    StatisticsPage& page = program.page();
    clickRadio(graphButton(page, std::size_t(GraphKind::RightShare)));
    // Days without answers are left out rather than counted as 0, so minimum, maximum and mean all
    // read 79.
    QCOMPARE((QStringList{child<QLabel>(page, "V_Min").text(), child<QLabel>(page, "V_Max").text(),
                          child<QLabel>(page, "V_Med").text()}),
             (QStringList{"79", "79", "79"}));
    const QList<QPointF> points = graphPoints(page);
    QVERIFY(!points.isEmpty());
    // Every plotted point is 79, so only the answered day is on the line.
    for (const QPointF& p : points)
        QCOMPARE(p.y(), 79.0);
    // The mouse on the first day of the period: its date, and no value.
    QChartView* view = &child<QChartView>(page, "GraficoMostrado");
    // The chart lays out its plot area only once events run; before that plotArea would not match
    // the drawn axes.
    QCoreApplication::processEvents();
    const QRectF plot = view->chart()->plotArea();
    // A point in chart coordinates goes to the scene and then to the view, giving a viewport
    // position for the mouse.
    QTest::mouseMove(view->viewport(), view->mapFromScene(view->chart()->mapToScene(
                                           QPointF(plot.left() + 3, plot.center().y()))));
    // QTRY_COMPARE keeps running events until the label follows the mouse move.
    QTRY_COMPARE(child<QLabel>(page, "V_Fecha").text(),
                 today.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    // The first day of the period had no answers and so shows no value.
    QVERIFY(child<QLabel>(page, "V_Valor").text().isEmpty());
    // The running total has a value every day.
    clickRadio(&child<QRadioButton>(page, "G_Acumulado"));
    // The running total has a point for every day of the period, and it is 0 before the answered
    // day.
    QCOMPARE(graphPoints(page).size(), GraphPoints);
    QCOMPARE(child<QLabel>(page, "V_Min").text(), QStringLiteral("0"));
}

void TestStatisticsWindow::eachGraphKindShowsItsCaption_data() {
    // Each row is a graph kind with its panel title, the panels it shows and the V_Max it should
    // read.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown"); // G graph, P period, D daily/cumulative, L level table
    QTest::addColumn<QString>("maximum");
    // The maximum is today's 12 answers.
    QTest::newRow("0") << 0 << "Preguntas totales"
                       << "GPD"
                       << "12";
    // Both days are 75% right: 6 of 8 and 9 of 12.
    QTest::newRow("1") << 1 << "Aciertos"
                       << "GPD"
                       << "75";
    // This kind shows no daily/cumulative choice.
    QTest::newRow("2") << 2 << "Antigüedad"
                       << "GP"
                       << "0";
    QTest::newRow("3") << 3 << "Vocabulario básico"
                       << "GPD"
                       << "0";
    QTest::newRow("4") << 4 << "Vocabulario extendido"
                       << "GPD"
                       << "0";
    QTest::newRow("5") << 5 << "Número de registros"
                       << "GPD"
                       << "0";
    // The larger study time of the two days, 45 minutes.
    QTest::newRow("6") << 6 << "Tiempo de estudio"
                       << "GPD"
                       << "45";
    // The level table replaces the graph and the period, so no maximum is checked.
    QTest::newRow("7") << 7 << "Registros por nivel"
                       << "DL"
                       << "";
}

void TestStatisticsWindow::eachGraphKindShowsItsCaption() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(QString, maximum);
    const QDate today = QDate::currentDate();
    program.shelveBook({{QStringLiteral("Uno")}},
                       {studyDay(today.addDays(-1), 8, 6, 45), studyDay(today, 12, 9, 30)});
    program.openAtStatistics();
    StatisticsPage& page = program.page();
    // Another kind first, so that the choice is a change.
    clickRadio(graphButton(page, std::size_t((kind + 1) % GraphKindCount)));
    clickRadio(graphButton(page, std::size_t(kind)));
    QCOMPARE(child<QGroupBox>(page, "PanelGraficoMostrado").title(), caption);
    // The choice is stored in the practice settings under the kind's number.
    QCOMPARE(program.app->ctx().settings.practice.graphShown, kind);
    QCOMPARE(child<QFrame>(page, "MarcoGrafico").isVisible(), shown.contains('G'));
    QCOMPARE(child<QFrame>(page, "Panel_Fechas").isVisible(), shown.contains('P'));
    QCOMPARE(child<QWidget>(page, "Panel_DiarioAcumulado").isVisible(), shown.contains('D'));
    QCOMPARE(child<QFrame>(page, "Panel_NRegistros").isVisible(), shown.contains('L'));
    if (!maximum.isEmpty()) QCOMPARE(child<QLabel>(page, "V_Max").text(), maximum);
    // The choice stays when the page is turned away and back.
    program.clickTab(StatisticsPage::Number + 1);
    QCOMPARE(program.main().Pagina_Izquierda->currentIndex(), StatisticsPage::Number);
    program.clickTab(StatisticsPage::Number);
    QCOMPARE(program.main().Pagina_Izquierda->currentIndex(), StatisticsPage::Number - 1);
    QVERIFY(graphButton(page, std::size_t(kind))->isChecked());
    QCOMPARE(child<QGroupBox>(page, "PanelGraficoMostrado").title(), caption);
}

void TestStatisticsWindow::cumulativeStudyTimeAndTheMouse() {
    const QDate today = QDate::currentDate();
    program.shelveBook({{QStringLiteral("Uno")}},
                       {studyDay(today.addDays(-1), 8, 6, 45), studyDay(today, 12, 9, 80)});
    program.openAtStatistics();
    StatisticsPage& page = program.page();
    clickRadio(graphButton(page, 6));
    clickRadio(&child<QRadioButton>(page, "G_Acumulado"));
    QCOMPARE(program.app->ctx().settings.practice.cumulative, 1);
    // The running total of the two days, 45 + 80 = 125 minutes.
    QCOMPARE(child<QLabel>(page, "V_Max").text(), QStringLiteral("125"));
    // The mouse at the right edge of the plot: today's running total, as hours and minutes.
    QChartView* view = &child<QChartView>(page, "GraficoMostrado");
    // The chart lays its axes out when the events run.
    QCoreApplication::processEvents();
    const QRectF plot = view->chart()->plotArea();
    // Three pixels inside the right edge of the plot fall on today.
    const QPoint atToday =
        view->mapFromScene(view->chart()->mapToScene(QPointF(plot.right() - 3, plot.center().y())));
    QTest::mouseMove(view->viewport(), atToday);
    // 125 minutes reads as hours and minutes, 2:05.
    QTRY_COMPARE(child<QLabel>(page, "V_Valor").text(), QStringLiteral("2:05"));
    QCOMPARE(child<QLabel>(page, "V_Fecha").text(), today.toString(QStringLiteral("dd/MM/yyyy")));
    // A point at the left reads the first day of the period.
    const QPoint atStart =
        view->mapFromScene(view->chart()->mapToScene(QPointF(plot.left() + 3, plot.center().y())));
    QTest::mouseMove(view->viewport(), atStart);
    QTRY_COMPARE(child<QLabel>(page, "V_Fecha").text(),
                 today.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    // No study before yesterday, so the running total on the first day is 0:00.
    QCOMPARE(child<QLabel>(page, "V_Valor").text(), QStringLiteral("0:00"));
    clickRadio(&child<QRadioButton>(page, "G_Diario"));
    // Back to daily, the maximum is today's 80 minutes.
    QCOMPARE(child<QLabel>(page, "V_Max").text(), QStringLiteral("80"));
    // Changing the view clears the value shown under the mouse.
    QVERIFY(child<QLabel>(page, "V_Valor").text().isEmpty());
}

void TestStatisticsWindow::periodEditsAreAdjusted() {
    // The only day of history is 10 January 2003, seven answers, all right.
    program.shelveBook({{QStringLiteral("Uno")}}, {studyDay(QDate(2003, 1, 10), 7, 7, 0)});
    program.openAtStatistics();
    StatisticsPage& page = program.page();
    Settings& s = program.app->ctx().settings;
    // A start before 2003 with 30 days: the period moves to 1 January 2003 and keeps its days.
    child<QSpinBox>(page, "SpinEdit_NDias").setValue(30);
    QCOMPARE(child<QDateEdit>(page, "DTEdit_Fin").date(),
             child<QDateEdit>(page, "DTEdit_Inicio").date().addDays(29));
    child<QDateEdit>(page, "DTEdit_Inicio").setDate(QDate(1999, 5, 5));
    // A start before 2003 is moved to 1 January 2003, and the end keeps the 30 days, giving 30
    // January.
    QCOMPARE(child<QDateEdit>(page, "DTEdit_Inicio").date(), QDate(2003, 1, 1));
    QCOMPARE(child<QDateEdit>(page, "DTEdit_Fin").date(), QDate(2003, 1, 30));
    QCOMPARE(child<QSpinBox>(page, "SpinEdit_NDias").value(), 30);
    // 10 January lies inside the moved period, so its 7 answers are the maximum.
    QCOMPARE(child<QLabel>(page, "V_Max").text(), QStringLiteral("7"));
    QCOMPARE(s.practice.periodStart, QDate(2003, 1, 1));
    QCOMPARE(s.practice.periodEnd, QDate(2003, 1, 30));
    // The order in which the three period fields were edited is also stored.
    QCOMPARE(s.practice.periodEditOrder, (std::array<int, 3>{1, 3, 2}));
    QVERIFY(program.messages.isEmpty());

    // No days: the person is told, and the period has 30 days again.
    child<QSpinBox>(page, "SpinEdit_NDias").setValue(0);
    QCOMPARE(program.messages, QStringList{program.app->ctx().entry(45)});
    QCOMPARE(child<QSpinBox>(page, "SpinEdit_NDias").value(), 30);
    // Too many: the limit is told with its number and the period takes it.
    child<QSpinBox>(page, "SpinEdit_NDias").setValue(9000);
    QCOMPARE(program.messages.last(),
             program.app->ctx().entry(46) + QStringLiteral("7305") + program.app->ctx().entry(47));
    QCOMPARE(child<QSpinBox>(page, "SpinEdit_NDias").value(), 7305);
    QCOMPARE(child<QDateEdit>(page, "DTEdit_Inicio").date(), QDate(2003, 1, 1));
    // 7305 days from 1 January 2003 (twenty years, five of them leap) end on 31 December 2022.
    QCOMPARE(child<QDateEdit>(page, "DTEdit_Fin").date(), QDate(2022, 12, 31));

    // The dates come back on the next opening.
    program.app->closeOpenBook();
    program.openAtStatistics();
    QCOMPARE(child<QDateEdit>(page, "DTEdit_Inicio").date(), QDate(2003, 1, 1));
    QCOMPARE(child<QDateEdit>(page, "DTEdit_Fin").date(), QDate(2022, 12, 31));
}

void TestStatisticsWindow::subjectsFillTheLevelTable() {
    // Uno holds a level-0 question, a level-2 question and a level-2 comment; Dos holds one
    // level-5 record that may not be asked; Tres holds one level-13 record.
    program.shelveBook({{QStringLiteral("Uno"), 0},
                        {QStringLiteral("Uno"), 2},
                        {QStringLiteral("Uno"), 2, true},
                        {QStringLiteral("Dos"), 5, false, true},
                        {QStringLiteral("Tres"), 13}},
                       {});
    program.openAtStatistics();
    StatisticsPage& page = program.page();
    // Kind 7 is the level table.
    clickRadio(graphButton(page, 7));
    QVERIFY(child<QTableWidget>(page, "GridG").isVisible());
    // The grid found from the main window is the same widget as the one under the page.
    QCOMPARE(&child<QTableWidget>(program.main(), "GridG"), &child<QTableWidget>(page, "GridG"));
    // One entry for the whole book, then one per subject: 4 in all.
    QCOMPARE(child<QComboBox>(page, "G_Asignaturas").count(), 4);
    QCOMPARE(child<QComboBox>(page, "G_Asignaturas").itemText(0), program.app->ctx().entry(303));
    QCOMPARE(child<QComboBox>(page, "G_Asignaturas").currentIndex(), 0);

    struct Expected {
        QString subject; // empty: the whole book
        QStringList askable, questions, records;
        QStringList totals;
    };
    // Askable counts leave out comments and records that may not be asked, questions leave out
    // comments only, and records count everything; the whole book comes again at the end to see
    // that leaving a subject restores it.
    const Expected cases[] = {
        {{},
         zerosWith({{0, "1"}, {2, "1"}, {13, "1"}}),
         zerosWith({{0, "1"}, {2, "1"}, {5, "1"}, {13, "1"}}),
         zerosWith({{0, "1"}, {2, "2"}, {5, "1"}, {13, "1"}}),
         {"3", "4", "5"}},
        // A comment is neither asked nor a question, but it is a record.
        {QStringLiteral("Uno"),
         zerosWith({{0, "1"}, {2, "1"}}),
         zerosWith({{0, "1"}, {2, "1"}}),
         zerosWith({{0, "1"}, {2, "2"}}),
         {"2", "2", "3"}},
        // Its one record may not be asked: no askable records at any level.
        {QStringLiteral("Dos"),
         zerosWith({}),
         zerosWith({{5, "1"}}),
         zerosWith({{5, "1"}}),
         {"0", "1", "1"}},
        {QStringLiteral("Tres"),
         zerosWith({{13, "1"}}),
         zerosWith({{13, "1"}}),
         zerosWith({{13, "1"}}),
         {"1", "1", "1"}},
        {{},
         zerosWith({{0, "1"}, {2, "1"}, {13, "1"}}),
         zerosWith({{0, "1"}, {2, "1"}, {5, "1"}, {13, "1"}}),
         zerosWith({{0, "1"}, {2, "2"}, {5, "1"}, {13, "1"}}),
         {"3", "4", "5"}},
    };
    for (const Expected& e : cases) {
        const int item =
            e.subject.isEmpty() ? 0 : child<QComboBox>(page, "G_Asignaturas").findText(e.subject);
        QVERIFY2(item >= 0, qPrintable(e.subject));
        child<QComboBox>(page, "G_Asignaturas").setCurrentIndex(item);
        // Columns 0, 1 and 2 hold the askable, question and record counts per level.
        QVERIFY2(columnTexts(&child<QTableWidget>(page, "GridG"), 0) == e.askable,
                 qPrintable(e.subject));
        QVERIFY2(columnTexts(&child<QTableWidget>(page, "GridG"), 1) == e.questions,
                 qPrintable(e.subject));
        QVERIFY2(columnTexts(&child<QTableWidget>(page, "GridG"), 2) == e.records,
                 qPrintable(e.subject));
        QCOMPARE((QStringList{child<QLabel>(page, "L_TotalP").text(),
                              child<QLabel>(page, "L_TotalR").text(),
                              child<QLabel>(page, "L_TotalT").text()}),
                 e.totals);
    }
}

void TestStatisticsWindow::clearingStatistics_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes empties the history") << true;
    QTest::newRow("no keeps it") << false;
}

void TestStatisticsWindow::clearingStatistics() {
    QFETCH(bool, yes);
    const QDate today = QDate::currentDate();
    // One level-3 record and two days of history.
    program.shelveBook({{QStringLiteral("Uno"), 3}},
                       {studyDay(today.addDays(-2), 9, 3, 10), studyDay(today, 12, 9, 45)});
    program.openAtStatistics();
    StatisticsPage& page = program.page();
    // One day record per day, so the history file holds exactly two.
    QCOMPARE(QFileInfo(program.historyFile()).size(), qint64(2 * day::Size));
    QCOMPARE(child<QLabel>(page, "V_Max").text(), QStringLiteral("12"));
    // 0 lets the confirmation get Yes; 1 makes it get No.
    program.answerNo = yes ? 0 : 1;
    program.main().findChild<QAction*>(QStringLiteral("Submenu_Libro_IniEstadisticas"))->trigger();
    // One message box only: the confirmation, entry 58.
    QCOMPARE(program.messages, QStringList{program.app->ctx().entry(58)});
    if (yes) {
        QCOMPARE(QFileInfo(program.historyFile()).size(), qint64(0));
        QCOMPARE(child<QLabel>(page, "V_Max").text(), QStringLiteral("0"));
        for (const QPointF& p : graphPoints(page))
            QCOMPARE(p.y(), 0.0);
        // After emptying, the main window's action line shows entry 131.
        QCOMPARE(child<QLabel>(program.main(), "Panel_Accion").text(), program.app->ctx().entry(131));
    } else {
        QCOMPARE(QFileInfo(program.historyFile()).size(), qint64(2 * day::Size));
        QCOMPARE(child<QLabel>(page, "V_Max").text(), QStringLiteral("12"));
    }
    // The records keep their levels either way.
    QCOMPARE(program.app->book().index().topic(0).recordsByLevel[3], 1);
}

QTEST_MAIN(TestStatisticsWindow)
#include "test_statistics_window.moc"
