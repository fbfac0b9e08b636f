// The console's statistics and history pages on a started program over a users folder,
// driven through their real buttons and lists.
#include "forms/admin/historypage.h"
#include "forms/admin/statisticspage.h"
#include "forms/tpmensaje.h"
#include "network/netconfig.h"
#include "support/fakes.h"
#include "support/program.h"
#include "support/statsfixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;
using tessera::admin::HistoryPage;
using tessera::admin::StatisticsPage;

namespace {
// Drives the console's statistics page and history page through their real widgets on one shared
// program. The clock is fixed, and a network folder holds one active book and the activity of two
// users. Each test builds a page, gives it users and books, opens the console and shows it. It
// then clicks buttons, lists and table rows, and reads labels and cells back. Message boxes raised
// along the way are answered automatically and their texts collected, so a test can check what the
// person was told. The real clock is swapped out in init and restored in cleanup.
const QDate Yesterday(2026, 12, 10); // the fixed clock stands on 11/12/2026

// Builds a user record with only the name, number and inactive flag set; every other field keeps
// its default.
UserRecord user(const QString& name, int number, bool inactive = false) {
    UserRecord u;
    u.name = name;
    u.number = number;
    u.inactive = inactive;
    return u;
}

// Clicks the list entry whose text matches exactly, scrolling it into view first so its rectangle
// lies inside the viewport; if no entry matches, the test fails and returns before any click.
void clickItem(QListWidget& list, const QString& text) {
    const auto found = list.findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list.scrollToItem(found.first());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(found.first()).center());
}

// Clicks the centre of the cell in column 1 of the given row, so the row is selected the way a
// person would select it.
void clickRow(QTableView& table, int row) {
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualRect(table.model()->index(row, 1)).center());
}

// Collects the texts of a list in order, either all of them or only the checked ones; with
// checkedOnly, unchecked and partly checked items are left out.
QStringList listed(const QListWidget& list, bool checkedOnly = false) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        if (!checkedOnly || list.item(i)->checkState() == Qt::Checked)
            names << list.item(i)->text();
    return names;
}

// Reads a table cell's display value as text; an index outside the model yields an empty string.
QString cell(const QTableView& table, int row, int column) {
    return table.model()->index(row, column).data().toString();
}
} // namespace

class TestAdminStatistics : public QObject {
    Q_OBJECT
private slots:
    // Starts the program once for the whole class; each test only resets it in init.
    void initTestCase() {
        program_ = std::make_unique<SharedProgram>();
        QVERIFY(program_->start());
    }
    void init();
    void cleanup();

    void automaticModeChoosesEverything();
    void manualChoicesEnableTheStart();
    void runListsTheMostDifficultWithTheirOptions();
    void cancelStopsTheRun();
    void exportWritesTheListedRows();
    void historyListsTheUsersActivity();
    void historyOfAUserWithoutActivity();

private:
    Context& ctx() { return program_->app->ctx(); }
    void makeStatisticsPage();

    std::unique_ptr<SharedProgram> program_;
    std::unique_ptr<NetFolder> net_;
    NetBookRecord book_;
    FixedClock clock_;
    // Holds the clock the context had before the fixed one replaced it, so cleanup can put it
    // back; it stays null until init runs.
    Clock* realClock_ = nullptr;
    std::unique_ptr<StatisticsPage> stats_;
    std::unique_ptr<HistoryPage> history_;
    // Texts of the message boxes answered during the current test, trimmed, in the order they
    // appeared.
    QStringList messages_;
    std::unique_ptr<AutoAnswer<TPMensaje>> answers_;
};

void TestAdminStatistics::init() {
    // Resets the shared program first, so files and state left by the previous test do not carry
    // over.
    QVERIFY(program_->reset());
    // The current clock must be saved before setClock, because afterwards ctx().clock() returns
    // the fixed one.
    realClock_ = &ctx().clock();
    ctx().setClock(clock_);
    net_ = std::make_unique<NetFolder>(ctx(), program_->files.path(QStringLiteral("share")));
    QVERIFY(net_->ok);
    // The book gets number 1, which the answers below and the statistics rows refer to.
    book_ = net_->addBook(1, QStringLiteral("Verbos"), 32, paramDat());
    // Record 1: options 1, 1, 2 and 6 and an open answer, two right; record 2 one wrong.
    net_->writeActivity(
        QStringLiteral("user_000001"),
        {eventOn(ActivityKind::Login, Yesterday, 0, QStringLiteral("0000004242")),
         eventOn(ActivityKind::BookOpened, Yesterday, 1), answerOn(1, 1, Yesterday, true, 1),
         answerOn(1, 1, Yesterday, true, 1), answerOn(1, 1, Yesterday, false, 2),
         answerOn(1, 1, Yesterday, false, 6), answerOn(1, 1, Yesterday, false, 0),
         eventOn(ActivityKind::BookClosed, Yesterday, 1),
         eventOn(ActivityKind::Logout, Yesterday, 0, QStringLiteral("0000004242"))});
    // Record 2 of book 1 gets one wrong answer from the second user; with the nine events above,
    // the folder holds ten activity records in total.
    net_->writeActivity(QStringLiteral("user_000002"), {answerOn(1, 2, Yesterday, false)});
    messages_.clear();
    // From here on, each message box has its text stored and is closed with OK at once, so a modal
    // box never blocks a test.
    answers_ = std::make_unique<AutoAnswer<TPMensaje>>([this](TPMensaje* box) {
        messages_ << box->L_Mensaje->text().trimmed();
        box->Btn_OK->click();
    });
}

void TestAdminStatistics::cleanup() {
    // The pages go first and the clock is restored last, so no page still alive reads the fixed
    // clock or raises a box that nobody answers.
    stats_.reset();
    history_.reset();
    answers_.reset();
    ctx().setClock(*realClock_);
}

void TestAdminStatistics::makeStatisticsPage() {
    // Built without a parent and given a size, so the lists and table rows have real on-screen
    // rectangles for the mouse clicks.
    stats_ = std::make_unique<StatisticsPage>(ctx(), nullptr);
    stats_->resize(860, 560);
    // Admin has number 0 and Cid is inactive; the checks below expect Admin never to appear in the
    // lists.
    stats_->setUsers({user(QStringLiteral("Admin"), 0), user(QStringLiteral("Ana"), 1),
                      user(QStringLiteral("Bea"), 2), user(QStringLiteral("Cid"), 3, true)});
    // A second, inactive book numbered 2, which lets the book lists show their filtering on the
    // inactive flag.
    NetBookRecord inactive;
    inactive.number = 2;
    inactive.name = QStringLiteral("Viejo");
    inactive.inactive = true;
    stats_->setBooks({book_, inactive});
    // Opens with a default network configuration, then shows the page and calls enter; the checks
    // that follow read the lists, dates and buttons in the state this leaves.
    stats_->openConsole(NetConfig{});
    stats_->show();
    stats_->enter();
}

void TestAdminStatistics::automaticModeChoosesEverything() {
    makeStatisticsPage();
    auto& users = child<QListWidget>(*stats_, "Est_Lista_Usuarios");
    auto& books = child<QListWidget>(*stats_, "Est_Lista_Libros");
    // In automatic mode every listed user is checked, the inactive Cid included, while Admin is
    // not listed at all.
    QCOMPARE(listed(users, true), (QStringList{"Ana", "Bea", "Cid"}));
    QCOMPARE(listed(books, true), QStringList{"Verbos"}); // active books only
    QVERIFY(!users.isEnabled());
    QVERIFY(!child<QPushButton>(*stats_, "Btn_Usuarios_Ninguno").isEnabled());
    QVERIFY(!child<QWidget>(*stats_, "Panel_Fechas").isEnabled());
    // The period ends on the fixed day and starts one month earlier: 11/12/2026 back to
    // 11/11/2026.
    QCOMPARE(child<QDateEdit>(*stats_, "DT_Hasta").date(), QDate(2026, 12, 11));
    QCOMPARE(child<QDateEdit>(*stats_, "DT_Desde").date(), QDate(2026, 11, 11));
    QVERIFY(child<QPushButton>(*stats_, "Btn_Comenzar").isEnabled());
    QVERIFY(!child<QPushButton>(*stats_, "Btn_Cancelar").isEnabled());
    QCOMPARE(child<QPushButton>(*stats_, "Btn_Comenzar").text(), ctx().entry(74));

    // A seven-day period moves only the start: 11/12/2026 minus 7 days is 4/12/2026.
    stats_->setStatisticsPeriod(7);
    QCOMPARE(child<QDateEdit>(*stats_, "DT_Desde").date(), QDate(2026, 12, 4));
}

void TestAdminStatistics::manualChoicesEnableTheStart() {
    makeStatisticsPage();
    // Manual mode unlocks the lists; the clicks below show Start enabled only while at least one
    // user and at least one book are checked.
    stats_->setAutomaticMode(false);
    auto& users = child<QListWidget>(*stats_, "Est_Lista_Usuarios");
    auto& start = child<QPushButton>(*stats_, "Btn_Comenzar");
    QVERIFY(users.isEnabled());
    QVERIFY(start.isEnabled());
    QTest::mouseClick(&child<QPushButton>(*stats_, "Btn_Usuarios_Ninguno"), Qt::LeftButton);
    QCOMPARE(listed(users, true), QStringList{});
    QVERIFY(!start.isEnabled());
    QTest::mouseClick(&child<QPushButton>(*stats_, "Btn_Usuarios_Todos"), Qt::LeftButton);
    QVERIFY(start.isEnabled());
    QTest::mouseClick(&child<QPushButton>(*stats_, "Btn_Libros_Ninguno"), Qt::LeftButton);
    QVERIFY(!start.isEnabled());
    QTest::mouseClick(&child<QPushButton>(*stats_, "Btn_Libros_Todos"), Qt::LeftButton);
    QVERIFY(start.isEnabled());

    auto& filter = child<QComboBox>(*stats_, "LD_Filtro_usuarios");
    // Index 2 lists only inactive users and index 1 only active ones; Admin is absent from both.
    filter.setCurrentIndex(2); // "No activos"
    QCOMPARE(listed(users), QStringList{"Cid"});
    filter.setCurrentIndex(1);
    QCOMPARE(listed(users), (QStringList{"Ana", "Bea"}));
    auto& bookFilter = child<QComboBox>(*stats_, "LD_Filtro_Libros");
    // Entry 529 captions the second book filter; index 0 lists the inactive book as well.
    QCOMPARE(bookFilter.itemText(1), ctx().entry(529));
    bookFilter.setCurrentIndex(0);
    QCOMPARE(listed(child<QListWidget>(*stats_, "Est_Lista_Libros")),
             (QStringList{"Verbos", "Viejo"}));
}

void TestAdminStatistics::runListsTheMostDifficultWithTheirOptions() {
    makeStatisticsPage();
    QList<bool> busy;
    // Records each busy change; the click below returns only after the run has finished, so
    // exactly one true and then one false are expected.
    connect(stats_.get(), &StatisticsPage::busyChanged, [&](bool b) { busy << b; });
    QTest::mouseClick(&child<QPushButton>(*stats_, "Btn_Comenzar"), Qt::LeftButton);
    QCOMPARE(busy, (QList<bool>{true, false}));
    auto& table = child<QTableView>(*stats_, "Est_Lista_Registros");
    // One row for each record that has answers, record 1 first here.
    QCOMPARE(table.model()->rowCount(), 2);
    QCOMPARE(cell(table, 0, 0), QStringLiteral("Verbos"));
    QCOMPARE(cell(table, 0, 1), QStringLiteral("Q1"));
    QCOMPARE(cell(table, 1, 1), QStringLiteral("Q2"));
    QCOMPARE(table.model()->headerData(2, Qt::Horizontal).toString(), ctx().entry(552));
    // The run copies the ten activity records written in init into global_stat.dat, one fixed-size
    // record each.
    QVERIFY(program_->files.read(QStringLiteral("global_stat.dat")).size() == 10 * act::Size);

    clickRow(table, 0);
    QCOMPARE(child<QLabel>(*stats_, "L_Est_Pregunta").text(), QStringLiteral("Q1"));
    // Record 1 worked out: five answers, two right (2 of 5 is 40%) and three wrong (60%).
    QCOMPARE(child<QLabel>(*stats_, "LN_Est_Preguntas").text(), QStringLiteral("5"));
    QCOMPARE(child<QLabel>(*stats_, "LN_Est_Correctas").text(), QStringLiteral("2 ( 40%)"));
    QCOMPARE(child<QLabel>(*stats_, "LN_Est_Incorrectas").text(), QStringLiteral("3 ( 60%)"));
    // Chosen options of record 1: option 1 twice (40%), options 2 and 6 once each (20%); the open
    // answer with option 0 counts in none of them, so the shares add up to 80%.
    const QStringList counts = {"2", "1", "0", "0", "0", "1"};
    const QStringList shares = {"( 40%)", "( 20%)", "(  0%)", "(  0%)", "(  0%)", "( 20%)"};
    for (int o = 1; o <= 6; ++o) {
        const QByteArray n = QByteArray::number(o);
        auto& option = child<QLabel>(*stats_, "L_Est_Opcion" + n);
        QVERIFY(option.isVisible());
        // Each option line reads number, letter and 1, for example "3. C1".
        QCOMPARE(option.text(), QStringLiteral("%1. %2%3").arg(o).arg(QChar('A' + o - 1)).arg(1));
        QCOMPARE(child<QLabel>(*stats_, "N_Opcion" + n).text(), counts[o - 1]);
        QCOMPARE(child<QLabel>(*stats_, "P_Opcion" + n).text(), shares[o - 1]);
    }
    // Record 2 is an open question: no option lines.
    clickRow(table, 1);
    // Record 2's single wrong answer gives no right ones, hence "0 (  0%)".
    QCOMPARE(child<QLabel>(*stats_, "LN_Est_Correctas").text(), QStringLiteral("0 (  0%)"));
    QVERIFY(!child<QLabel>(*stats_, "L_Est_Opcion1").isVisible());
}

void TestAdminStatistics::cancelStopsTheRun() {
    makeStatisticsPage();
    auto& cancel = child<QPushButton>(*stats_, "Btn_Cancelar");
    int clicks = 0;
    // "Cancelar" pressed as soon as the run shows its first progress.
    connect(stats_.get(), &StatisticsPage::progress, [&](int percent) {
        if (percent < 0 || clicks > 0) return;
        QVERIFY(cancel.isEnabled());
        QVERIFY(!child<QPushButton>(*stats_, "Btn_Comenzar").isEnabled());
        ++clicks;
        QTest::mouseClick(&cancel, Qt::LeftButton);
    });
    QTest::mouseClick(&child<QPushButton>(*stats_, "Btn_Comenzar"), Qt::LeftButton);
    // After the cancel the run is stopped and the table is empty; Export stays disabled because no
    // rows were produced.
    QCOMPARE(clicks, 1);
    QVERIFY(!stats_->running());
    QCOMPARE(child<QTableView>(*stats_, "Est_Lista_Registros").model()->rowCount(), 0);
    QVERIFY(!cancel.isEnabled());
    QVERIFY(child<QPushButton>(*stats_, "Btn_Comenzar").isEnabled());
    QVERIFY(!child<QPushButton>(*stats_, "Btn_Exportar").isEnabled());
}

void TestAdminStatistics::exportWritesTheListedRows() {
    makeStatisticsPage();
    // The chooser returns a path without an extension; the page writes it with ".csv" appended, as
    // the file opened below shows.
    const QString file = program_->files.path(QStringLiteral("ranking"));
    stats_->setPathChooser([&] { return file; });
    QTest::mouseClick(&child<QPushButton>(*stats_, "Btn_Comenzar"), Qt::LeftButton);
    auto& exportButton = child<QPushButton>(*stats_, "Btn_Exportar");
    QCOMPARE(exportButton.text(), ctx().entry(admin::ExportCaption));
    QTest::mouseClick(&exportButton, Qt::LeftButton);
    QFile written(file + QStringLiteral(".csv"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Rows end in a carriage return before the line feed, so splitting on line feeds leaves "\r"
    // at the end of each row and an empty last piece.
    const QList<QByteArray> lines = written.readAll().split('\n');
    QCOMPARE(lines.size(), 4); // header, two rows, nothing after the last line end
    QVERIFY(lines[0].startsWith("\xEF\xBB\xBF"
                                "book,record,question,difficulty"));
    QVERIFY(lines[1].startsWith("Verbos,1,Q1,"));
    // After the difficulty come the total of 5, right answers 2 at 40.0, then count and percent
    // for each option: 2/40.0, 1/20.0, three times 0/0.0, and 1/20.0 for option 6.
    QVERIFY(lines[1].endsWith(",5,2,40.0,2,40.0,1,20.0,0,0.0,0,0.0,0,0.0,1,20.0\r"));

    // A folder that cannot be written to: the person is told.
    stats_->setPathChooser([] { return QStringLiteral("/nonexistent-folder/ranking.csv"); });
    // The failure reaches the person through a message box, answered by the handler set in init;
    // QTRY waits in case the box appears after the click returns.
    QTest::mouseClick(&exportButton, Qt::LeftButton);
    QTRY_COMPARE(messages_.size(), 1);
    QVERIFY(messages_[0].startsWith(ctx().entry(admin::CsvNotWritten)));
}

void TestAdminStatistics::historyListsTheUsersActivity() {
    history_ = std::make_unique<HistoryPage>(ctx(), nullptr);
    history_->resize(860, 560);
    // Only Ana is listed below; Admin, number 0, is left out, and OK stays disabled until a user
    // is picked.
    history_->setUsers({user(QStringLiteral("Admin"), 0), user(QStringLiteral("Ana"), 1)});
    history_->openConsole(NetConfig{});
    history_->show();
    auto& users = child<QListWidget>(*history_, "Lista_Usuarios_Historico");
    auto& ok = child<QPushButton>(*history_, "Btn_Historico_OK");
    QCOMPARE(listed(users), QStringList{"Ana"});
    QVERIFY(!ok.isEnabled());
    clickItem(users, QStringLiteral("Ana"));
    QVERIFY(ok.isEnabled());
    QTest::mouseClick(&ok, Qt::LeftButton);

    auto& rows = child<QTableView>(*history_, "Lista_Detalles");
    // Nine rows, one for each event written for user_000001 in init, in the order written: login,
    // book opened, five answers, book closed, logout.
    QCOMPARE(rows.model()->rowCount(), 9);
    // Login and logout rows add the computer id stored with the event, in parentheses.
    const QString computer = QStringLiteral(" (0000004242)");
    QCOMPARE(cell(rows, 0, 0), ctx().entry(548) + computer);
    QCOMPARE(cell(rows, 1, 0), ctx().entry(550));
    QCOMPARE(cell(rows, 1, 2), QStringLiteral("Verbos"));
    QCOMPARE(cell(rows, 2, 0), ctx().entry(547));
    // Row 2 is the first answer, a right one, shown as "ok"; row 4 is the third, a wrong one,
    // shown as "-".
    QCOMPARE(cell(rows, 2, 4), QStringLiteral("ok"));
    QCOMPARE(cell(rows, 4, 4), QStringLiteral("-"));
    QCOMPARE(cell(rows, 7, 0), ctx().entry(551));
    QCOMPARE(cell(rows, 8, 0), ctx().entry(549) + computer);
    QCOMPARE(child<QLabel>(*history_, "L_Registros_Leidos").text(),
             QStringLiteral("Ana: 9 ") + ctx().entry(563));

    // The answer that chose option 2: the question, its options, the chosen one in colour.
    clickRow(rows, 4);
    // Row 4 chose option 2, so only that option label carries a colour style; all six option lines
    // of record 1 are visible.
    QCOMPARE(child<QLabel>(*history_, "LH_Pregunta").text(), QStringLiteral("Q1"));
    QCOMPARE(child<QLabel>(*history_, "LH_Opcion2").text(), QStringLiteral("2. B1"));
    QVERIFY(child<QLabel>(*history_, "LH_Opcion2").styleSheet().contains(QStringLiteral("color")));
    QVERIFY(child<QLabel>(*history_, "LH_Opcion1").styleSheet().isEmpty());
    QVERIFY(child<QLabel>(*history_, "LH_Opcion6").isVisible());

    // No box has been shown so far, so the list will hold only the box raised next.
    QVERIFY(messages_.isEmpty());
    // Nothing on or before the chosen day: entry 67, and the list stays empty.
    child<QDateEdit>(*history_, "Fecha_Historico").setDate(Yesterday.addDays(-1));
    QTest::mouseClick(&ok, Qt::LeftButton);
    QTRY_COMPARE(messages_, QStringList{ctx().entry(67)});
    // A day with no activity clears the table instead of keeping the previous rows.
    QCOMPARE(rows.model()->rowCount(), 0);
}

void TestAdminStatistics::historyOfAUserWithoutActivity() {
    history_ = std::make_unique<HistoryPage>(ctx(), nullptr);
    // No activity was written for Cid's number in init.
    history_->setUsers({user(QStringLiteral("Cid"), 3)});
    history_->openConsole(NetConfig{});
    history_->show();
    auto& users = child<QListWidget>(*history_, "Lista_Usuarios_Historico");
    // A double click is the click and "ok" at once.
    const auto item = users.findItems(QStringLiteral("Cid"), Qt::MatchExactly).first();
    // The single click selects the item first; the double click then picks and confirms it without
    // OK being pressed.
    QTest::mouseClick(users.viewport(), Qt::LeftButton, {}, users.visualItemRect(item).center());
    QTest::mouseDClick(users.viewport(), Qt::LeftButton, {}, users.visualItemRect(item).center());
    // Entry 67 tells that there is nothing to show; the table stays empty and the page is enabled
    // afterwards.
    QTRY_COMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0], ctx().entry(67));
    QCOMPARE(child<QTableView>(*history_, "Lista_Detalles").model()->rowCount(), 0);
    QVERIFY(history_->isEnabled());
}

QTEST_MAIN(TestAdminStatistics)
#include "test_admin_statistics.moc"
