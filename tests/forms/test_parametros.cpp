// The study parameters on the real windows: page 7 of the open book and the two
// parameter dialogs, with their pool edits, the keyboard editing of the grid and the
// files they write.
#include "bookfiles/container.h"
#include "bookfiles/parameters.h"
#include "forms/pages/bookpage.h"
#include "forms/pages/parameterspage.h"
#include "forms/parametergridview.h"
#include "forms/tesseraapp.h"
#include "forms/tpmensaje.h"
#include "forms/tpmodificar_paramdefecto.h"
#include "forms/tpmodificar_parametros.h"
#include "forms/tpprincipal.h"
#include "library/books.h"
#include "shell/eventspause.h"
#include "shell/filenames.h"
#include "support/program.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// Where a grid with its pool edits shows.
enum class Place { Page, BookDialog, DefaultsDialog };

// The C row of level 10 in the installed defaults marks target 6.
constexpr int LevelTenRow = 11;
constexpr int DefaultLevelTenMark = 6;

struct ParamsProgram : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    Library& lib() { return app->library(); }
    Context& ctx() { return app->ctx(); }
    QString entry(int n) { return app->ctx().entry(n); }
    ParametersPage& page() { return pageOf<ParametersPage>(*main().Pagina_Izquierda); }

    QString container(const QString& name) {
        return files.path(QStringLiteral("books/") + name + QStringLiteral(".tsb"));
    }
    // A copy of the empty-book template (it carries the default parameters), on the
    // first visible shelf.
    void shelveBook(const QString& name) {
        QDir().mkpath(files.path(QStringLiteral("books")));
        QVERIFY(QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/empty.ts_"), container(name)));
        QFile::setPermissions(container(name), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(lib().enterBook(name, bookFolder(files), lib().visibleShelves().first()),
                 LibraryChange::Done);
    }
    // A file in the books folder that is not a book of this program.
    void shelveForeignFile(const QString& name) {
        files.write(QStringLiteral("books/") + name + QStringLiteral(".tsb"),
                    QByteArray(4096, 'x'));
        QCOMPARE(lib().enterBook(name, bookFolder(files), lib().visibleShelves().first()),
                 LibraryChange::Done);
    }
    StudyParameters defaults() {
        const auto p = readParameters(ctx(), files.path(filenames::DefaultParameters), 34);
        return p ? *p : StudyParameters{};
    }
    // The parameters packed in a container, unpacked into a directory of their own.
    std::optional<StudyParameters> packedParameters(const QString& name) {
        TempApp other;
        if (!unpackBook(other.ctx, container(name), UnpackMode::Full)) return std::nullopt;
        return readParameters(other.ctx, other.path(filenames::Parameters), 31);
    }
    // The book on the desk with page 7 showing on the left page.
    void showParametersPage(const QString& name) {
        shelveBook(name);
        // "Defecto" serves the advanced mode, which is chosen with no book open.
        main().findChild<QAction*>(QStringLiteral("Submenu_Modo_Avanzado"))->trigger();
        app->openBook(name);
        QVERIFY(app->bookOpen());
        // The cover opens at the first page; page 7's tab turns to it.
        QTest::mouseClick(main().Portada_Libro_Imagen, Qt::LeftButton);
        QTabBar* tabs = main().Pagina_Derecha->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(ParametersPage::Number - 1).center());
        QVERIFY(page().isVisible());
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }
    int messagesWith(int entryNumber) { return int(messages.count(entry(entryNumber).trimmed())); }

    QStringList messages;
    AutoAnswer<TPMensaje> answers{[this](TPMensaje* box) {
        messages << box->L_Mensaje->text().trimmed();
        (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    }};
};

// The grid, its pool edits and its "Salvar" where they show.
struct Editor {
    ParameterPanel* panel = nullptr;
    QPushButton* save = nullptr;
    QWidget* window = nullptr;
};

// Types into a pool edit as a person does: everything selected and replaced.
void retype(QLineEdit& edit, const QString& text) {
    edit.setFocus(Qt::MouseFocusReason);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

// Leaves the edit for the next control of its window.
void leave(QLineEdit& edit) {
    QTest::keyClick(&edit, Qt::Key_Tab);
}

// Presses keys on the grid: "^U" is Ctrl+Up, "D" a plain Down, and so on.
void press(ParameterGridView& grid, const QString& keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if (keys[i] == QLatin1Char('^')) {
            modifiers = Qt::ControlModifier;
            ++i;
        }
        const Qt::Key key = keys[i] == QLatin1Char('U')   ? Qt::Key_Up
                            : keys[i] == QLatin1Char('D') ? Qt::Key_Down
                            : keys[i] == QLatin1Char('L') ? Qt::Key_Left
                                                          : Qt::Key_Right;
        QTest::keyClick(&grid, key, modifiers);
    }
}

// Targets of the C row marked 1 as the grid shows them.
QList<int> onesOfRow(const ParameterGridView& grid, int row) {
    QList<int> targets;
    for (int cell = ParameterGrid::FirstDemotion; cell <= ParameterGrid::Cells; ++cell)
        if (grid.grid().text(row, cell) == QLatin1String("1"))
            targets << cell - ParameterGrid::FirstDemotion;
    return targets;
}

} // namespace

Q_DECLARE_METATYPE(Place)

class TestParametros : public QObject {
    Q_OBJECT

    std::unique_ptr<ParamsProgram> program_;

    // Runs the steps on the grid of the place once it shows, holding a book for the
    // book dialog; false when it never showed. The dialogs are closed afterwards.
    bool withEditor(Place place, const std::function<void(Editor&)>& steps) {
        ParamsProgram& p = *program_;
        if (place == Place::Page) {
            p.showParametersPage(QStringLiteral("Uno"));
            Editor editor{&child<ParameterPanel>(p.page(), "Panel_Parametros"),
                          &child<QPushButton>(p.page(), "Btn_Salvar"), &p.main()};
            steps(editor);
            return true;
        }
        if (place == Place::BookDialog) p.shelveBook(QStringLiteral("Uno"));
        const auto run = [&](TPForm* dialog, Editor editor) {
            const char* item = place == Place::BookDialog ? "Submenu_Tools_Parametros"
                                                          : "Submenu_Tools_ParamDefecto";
            return whileShowing(p.main(), QLatin1String(item), dialog, [&] {
                dialog->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                if (auto* books = qobject_cast<TPModificar_parametros*>(dialog)) {
                    books->Btn_Abrir->click();
                    QVERIFY(books->holdsBook());
                }
                steps(editor);
            });
        };
        if (place == Place::BookDialog) {
            auto* d = p.form<TPModificar_parametros>();
            return run(d, {d->Panel_Parametros, d->Btn_Salvar, d});
        }
        auto* d = p.form<TPModificar_ParamDefecto>();
        return run(d, {d->Panel_Parametros, d->Btn_Salvar, d});
    }

    static void places() {
        QTest::addColumn<Place>("place");
        QTest::newRow("page 7") << Place::Page;
        QTest::newRow("book dialog") << Place::BookDialog;
        QTest::newRow("defaults dialog") << Place::DefaultsDialog;
    }

private slots:
    void initTestCase() {
        program_ = std::make_unique<ParamsProgram>();
        QVERIFY(program_->start());
    }
    void init() {
        QVERIFY(program_->reset());
        program_->files.install({filenames::DefaultParameters});
        program_->messages.clear();
    }
    void cleanupTestCase() { program_.reset(); }

    void poolBoundsAreCheckedOnLeaving_data();
    void poolBoundsAreCheckedOnLeaving();
    void poolEditsTakeOnlyDigits_data();
    void poolEditsTakeOnlyDigits();
    void anEmptyPoolEditDisablesSalvar_data();
    void anEmptyPoolEditDisablesSalvar();
    void levelTenKeepsItsSingleOne_data();
    void levelTenKeepsItsSingleOne();
    void aForeignFileIsRefused_data();
    void aForeignFileIsRefused();
    void theBookDialogPacksWhatItSaved_data();
    void theBookDialogPacksWhatItSaved();
    void theDefaultsDialogWritesParamDat();
    void theOpenBooksParametersAreChangedOnItsPage();
    void pageSevenFollowsTheOpenBook();
    void theWindowsArrowsReachTheGrid_data();
    void theWindowsArrowsReachTheGrid();
    void pageSevenDefectoFillsOnlyTheGrid();
};

void TestParametros::poolBoundsAreCheckedOnLeaving_data() {
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");
    // The defaults hold a pool of 0 to 300.
    QTest::newRow("minimum equal to maximum") << true << "300"
                                              << "0" << true;
    QTest::newRow("minimum above maximum") << true << "4000"
                                           << "0" << true;
    QTest::newRow("minimum emptied") << true << ""
                                     << "0" << true;
    QTest::newRow("minimum below maximum") << true << "299"
                                           << "299" << false;
    QTest::newRow("maximum equal to minimum") << false << "0"
                                              << "65535" << true;
    QTest::newRow("maximum past 16 bits") << false << "99999"
                                          << "65535" << true;
    QTest::newRow("maximum above minimum") << false << "1"
                                           << "1" << false;
}

void TestParametros::poolBoundsAreCheckedOnLeaving() {
    QFETCH(bool, minimum);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, refused);
    ParamsProgram& p = *program_;
    p.showParametersPage(QStringLiteral("Uno"));
    ParametersPage& page = p.page();
    ParameterPanel& panel = child<ParameterPanel>(page, "Panel_Parametros");
    QCOMPARE(panel.Edit_PoolMin->text(), QStringLiteral("0"));
    QCOMPARE(panel.Edit_PoolMax->text(), QStringLiteral("300"));
    QLineEdit& edit = minimum ? *panel.Edit_PoolMin : *panel.Edit_PoolMax;
    retype(edit, typed);
    QCOMPARE(edit.text(), typed);
    leave(edit);
    QTRY_COMPARE(edit.text(), after);
    QCOMPARE(p.messagesWith(55), refused ? 1 : 0);
    QCOMPARE(p.messages.size(), refused ? 1 : 0);

    // What "Salvar" writes is what the edits show.
    QVERIFY(child<QPushButton>(page, "Btn_Salvar").isEnabled());
    child<QPushButton>(page, "Btn_Salvar").click();
    const auto written = readParameters(p.ctx(), p.files.path(filenames::Parameters), 34);
    QVERIFY(written);
    QCOMPARE(QString::number(minimum ? written->poolMin : written->poolMax), after);
    QCOMPARE(QString::number(minimum ? written->poolMax : written->poolMin),
             minimum ? QStringLiteral("300") : QStringLiteral("0"));
    QVERIFY(!child<QPushButton>(page, "Btn_Salvar").isEnabled());
    QVERIFY(!page.changed());
}

void TestParametros::poolEditsTakeOnlyDigits_data() {
    places();
}

void TestParametros::poolEditsTakeOnlyDigits() {
    QFETCH(Place, place);
    QString shown;
    QVERIFY(withEditor(place, [&](Editor& e) {
        QLineEdit& edit = *e.panel->Edit_PoolMax;
        edit.setFocus(Qt::MouseFocusReason);
        edit.end(false);
        QTest::keyClicks(&edit, QStringLiteral("4a- "));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QGuiApplication::clipboard()->setText(QStringLiteral("9"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        shown = edit.text();
    }));
    QCOMPARE(shown, QStringLiteral("3004"));
}

void TestParametros::anEmptyPoolEditDisablesSalvar_data() {
    places();
}

void TestParametros::anEmptyPoolEditDisablesSalvar() {
    QFETCH(Place, place);
    QList<bool> enabled;
    QVERIFY(withEditor(place, [&](Editor& e) {
        enabled << e.save->isEnabled();
        QTest::keyClicks(e.panel->Edit_PoolMin, QStringLiteral("1"));
        enabled << e.save->isEnabled();
        for (QLineEdit* edit : {e.panel->Edit_PoolMin, e.panel->Edit_PoolMax}) {
            retype(*edit, QString());
            enabled << e.save->isEnabled();
            QTest::keyClicks(edit, QStringLiteral("7"));
            enabled << e.save->isEnabled();
        }
    }));
    // Nothing to save at first; then a change, an emptied minimum, a filled one, and the
    // same for the maximum.
    QCOMPARE(enabled, (QList<bool>{false, true, false, true, false, true}));
}

void TestParametros::levelTenKeepsItsSingleOne_data() {
    places();
}

void TestParametros::levelTenKeepsItsSingleOne() {
    QFETCH(Place, place);
    // From the A cell of level 0 down to level 10 and right onto its C cell of target 0.
    const QString toTargetZero = QString(LevelTenRow - 1, QLatin1Char('D')) +
                                 QString(ParameterGrid::FirstDemotion - 1, QLatin1Char('R'));
    struct Step {
        QString keys;
        QList<int> ones;
    };
    const QList<Step> steps = {
        {toTargetZero, {DefaultLevelTenMark}}, {QStringLiteral("^U"), {0}},
        {QStringLiteral("^U"), {0}},           {QStringLiteral("RRR^U"), {3}},
        {QStringLiteral("^D"), {9}},           {QStringLiteral("^D"), {9}},
        {QStringLiteral("RRRRRR^D"), {9}},     {QStringLiteral("^U"), {9}},
        {QStringLiteral("^L^R"), {9}},         {QStringLiteral("LLLLL^U"), {4}},
    };
    QList<QList<int>> seen;
    bool savable = false;
    QVERIFY(withEditor(place, [&](Editor& e) {
        ParameterGridView& grid = *e.panel->grid;
        grid.setFocus(Qt::MouseFocusReason);
        for (const Step& step : steps) {
            press(grid, step.keys);
            seen << onesOfRow(grid, LevelTenRow);
        }
        savable = e.save->isEnabled();
    }));
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(seen.value(i), steps[i].ones);
    QVERIFY(savable);
}

void TestParametros::aForeignFileIsRefused_data() {
    QTest::addColumn<bool>("damagedBook");
    QTest::newRow("not a book") << false;
    // A book whose header is whole but whose members are cut off.
    QTest::newRow("damaged book") << true;
}

void TestParametros::aForeignFileIsRefused() {
    QFETCH(bool, damagedBook);
    ParamsProgram& p = *program_;
    QByteArray content(4096, 'x');
    if (damagedBook) {
        p.shelveBook(QStringLiteral("Ajeno"));
        content = p.files.read(QStringLiteral("books/Ajeno.tsb")).chopped(100);
        p.files.write(QStringLiteral("books/Ajeno.tsb"), content);
    } else {
        p.shelveForeignFile(QStringLiteral("Ajeno"));
    }
    auto* dialog = p.form<TPModificar_parametros>();
    QVERIFY(whileShowing(p.main(), QStringLiteral("Submenu_Tools_Parametros"), dialog, [&] {
        QCOMPARE(dialog->ComboBox2->currentText(), QStringLiteral("Ajeno"));
        QVERIFY(dialog->Btn_Abrir->isEnabled());
        dialog->Btn_Abrir->click();
        QVERIFY(!dialog->holdsBook());
        QVERIFY(!dialog->Panel_Parametros->isLoaded());
        QVERIFY(!dialog->Panel_Parametros->Edit_PoolMin->isEnabled());
        QVERIFY(!dialog->Btn_Anular->isEnabled());
        QVERIFY(dialog->Btn_Abrir->isEnabled());
        dialog->Btn_Cerrar->click();
    }));
    QCOMPARE(p.messages, QStringList{damagedBook ? p.entry(1) + QStringLiteral(": 92\n") +
                                                       QDir::toNativeSeparators(
                                                           p.container(QStringLiteral("Ajeno")))
                                                 : p.entry(13).trimmed()});
    QVERIFY(!p.ctx().settings.run.fatalError);
    // Nothing was unpacked and the file is as it was.
    QVERIFY(!QFile::exists(p.files.path(filenames::Parameters)));
    QCOMPARE(p.files.read(QStringLiteral("books/Ajeno.tsb")), content);
    QVERIFY(inOrder(p.log(), {"ACT MD PAR", "DES MD PAR"}));
}

void TestParametros::theBookDialogPacksWhatItSaved_data() {
    QTest::addColumn<bool>("byAnular");
    QTest::newRow("Anular") << true;
    QTest::newRow("closing the window") << false;
}

void TestParametros::theBookDialogPacksWhatItSaved() {
    QFETCH(bool, byAnular);
    ParamsProgram& p = *program_;
    StudyParameters expected = p.defaults();
    bool backToChoosing = false;
    QVERIFY(withEditor(Place::BookDialog, [&](Editor& e) {
        auto* dialog = static_cast<TPModificar_parametros*>(e.window);
        QVERIFY(!dialog->ComboBox1->isEnabled());
        QVERIFY(!dialog->ComboBox2->isEnabled());
        QVERIFY(!e.save->isEnabled());
        // A of level 0 up by one, level 10 marks target 3, the pool from 25.
        press(*e.panel->grid, QStringLiteral("^U") + QString(LevelTenRow - 1, QLatin1Char('D')) +
                                  QString(ParameterGrid::FirstDemotion + 2, QLatin1Char('R')) +
                                  QStringLiteral("^U"));
        retype(*e.panel->Edit_PoolMin, QStringLiteral("25"));
        leave(*e.panel->Edit_PoolMin);
        QVERIFY(e.save->isEnabled());
        e.save->click();
        QVERIFY(!e.save->isEnabled());
        // Typed after the save: never written.
        press(*e.panel->grid, QStringLiteral("^D"));
        if (byAnular) {
            dialog->Btn_Anular->click();
            backToChoosing = !dialog->holdsBook() && dialog->Btn_Abrir->isEnabled() &&
                             dialog->ComboBox2->isEnabled() && !e.panel->isLoaded() &&
                             !dialog->Btn_Anular->isEnabled() && !dialog->Btn_Defecto->isEnabled();
        }
    }));
    if (byAnular) QVERIFY(backToChoosing);
    expected.asks[0] = quint8(expected.asks[0] + 1);
    for (std::size_t target = 0; target < 10; ++target)
        expected.demote[10][target] = target == 3 ? 1 : 0;
    expected.poolMin = 25;
    QCOMPARE(p.packedParameters(QStringLiteral("Uno")), std::optional<StudyParameters>(expected));
    // Packing keeps the previous container as the backup and takes the working files away.
    QVERIFY(QFile::exists(backupFolder(p.ctx()) + QStringLiteral("Uno.bak")));
    QVERIFY(!QFile::exists(p.files.path(filenames::Parameters)));
    QVERIFY(!QFile::exists(p.files.path(filenames::Records)));
    QVERIFY(p.messages.isEmpty());
    QVERIFY(inOrder(p.log(), {"ACT MD PAR", "DES MD PAR"}));
}

void TestParametros::theDefaultsDialogWritesParamDat() {
    ParamsProgram& p = *program_;
    StudyParameters expected = p.defaults();
    QString shownMin;
    QVERIFY(withEditor(Place::DefaultsDialog, [&](Editor& e) {
        shownMin = e.panel->Edit_PoolMin->text();
        // B of level 0 to level 1: "-" then 0 then up by one.
        press(*e.panel->grid, QStringLiteral("RR^R^L^U"));
        retype(*e.panel->Edit_PoolMax, QStringLiteral("450"));
        leave(*e.panel->Edit_PoolMax);
        e.save->click();
    }));
    QCOMPARE(shownMin, QString::number(expected.poolMin));
    expected.promote[0][1] = 1;
    expected.poolMax = 450;
    QCOMPARE(p.defaults(), expected);
    QVERIFY(p.messages.isEmpty());
    QVERIFY(inOrder(p.log(), {"ACT MD DEFPAR", "DES MD DEFPAR"}));
}

// The parameters of the open book are changed on its page 7: the items that open the
// dialog for any book stay off while a book is open, and the dialog cannot unpack
// another book over the open book's working files.
void TestParametros::theOpenBooksParametersAreChangedOnItsPage() {
    ParamsProgram& p = *program_;
    p.shelveBook(QStringLiteral("Dos"));
    p.app->openBook(QStringLiteral("Dos"));
    QVERIFY(p.app->bookOpen());
    auto* item = p.main().findChild<QAction*>(QStringLiteral("Submenu_Tools_Parametros"));
    QVERIFY(!item->isEnabled());
    QVERIFY(!p.main().commands().barItem(Command::Parameters)->isEnabled());
    item->trigger();
    QVERIFY(!p.form<TPModificar_parametros>()->isVisible());
    QVERIFY(p.app->bookOpen());

    p.app->closeOpenBook();
    QVERIFY(item->isEnabled());
    QVERIFY(p.main().commands().barItem(Command::Parameters)->isEnabled());
    // The closed book is whole: its own parameters unpack from its container.
    QCOMPARE(p.packedParameters(QStringLiteral("Dos")),
             std::optional<StudyParameters>(p.defaults()));
}

void TestParametros::pageSevenFollowsTheOpenBook() {
    ParamsProgram& p = *program_;
    ParametersPage& page = p.page();
    QVERIFY(!child<ParameterPanel>(page, "Panel_Parametros").isLoaded());
    p.showParametersPage(QStringLiteral("Uno"));
    const StudyParameters defaults = p.defaults();
    QVERIFY(child<ParameterPanel>(page, "Panel_Parametros").isLoaded());
    QCOMPARE(child<ParameterPanel>(page, "Panel_Parametros")
                 .grid->grid()
                 .stored(defaults.poolMin, defaults.poolMax),
             defaults);
    QVERIFY(!child<QPushButton>(page, "Btn_Salvar").isEnabled());
    QVERIFY(child<QPushButton>(page, "Btn_Defecto").isEnabled());

    // Ctrl+Up on the A cell of level 0 is saved into the book's paramdb.dat and read
    // again for the practice.
    ParameterGridView& grid = *child<ParameterPanel>(page, "Panel_Parametros").grid;
    grid.setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(grid.hasFocus());
    {
        // While a handler runs, the keys change nothing.
        const EventsPause busy(p.ctx().settings);
        QTest::keyClick(p.app->principal().focusWidget(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(grid.grid().text(1, 1), QString::number(defaults.asks[0]));
        QVERIFY(!page.changed());
    }
    QTest::keyClick(p.app->principal().focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(grid.grid().text(1, 1), QString::number(defaults.asks[0] + 1));
    QVERIFY(page.changed());
    QVERIFY(child<QPushButton>(page, "Btn_Salvar").isEnabled());
    child<QPushButton>(page, "Btn_Salvar").click();
    QCOMPARE(p.app->book().parameters().asks[0], quint8(defaults.asks[0] + 1));
    QVERIFY(!page.changed());

    p.app->closeOpenBook();
    QVERIFY(!child<ParameterPanel>(page, "Panel_Parametros").isLoaded());
    QVERIFY(child<ParameterPanel>(page, "Panel_Parametros").Edit_PoolMin->text().isEmpty());
    QVERIFY(!child<QPushButton>(page, "Btn_Salvar").isEnabled());
    QVERIFY(!child<QPushButton>(page, "Btn_Defecto").isEnabled());
    QCOMPARE(p.packedParameters(QStringLiteral("Uno"))->asks[0], quint8(defaults.asks[0] + 1));
}

void TestParametros::theWindowsArrowsReachTheGrid_data() {
    QTest::addColumn<bool>("typing");
    QTest::newRow("focus on the page control") << false;
    QTest::newRow("focus in a pool edit") << true;
}

// Turned to with the keys, page 7 takes the arrows wherever the focus was, except from a
// field being typed in, which keeps them.
void TestParametros::theWindowsArrowsReachTheGrid() {
    QFETCH(bool, typing);
    ParamsProgram& p = *program_;
    p.showParametersPage(QStringLiteral("Uno"));
    ParameterPanel& panel = child<ParameterPanel>(p.page(), "Panel_Parametros");
    ParameterGridView& grid = *panel.grid;
    if (typing)
        panel.Edit_PoolMin->setFocus();
    else
        p.main().Pagina_Izquierda->setFocus();
    QVERIFY(!grid.hasFocus());
    const QString before = grid.grid().text(2, 1);
    QTest::keyClick(p.main().focusWidget(), Qt::Key_Down);
    QTest::keyClick(p.main().focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(grid.hasFocus(), !typing);
    QCOMPARE(panel.Edit_PoolMin->hasFocus(), typing);
    QCOMPARE(grid.grid().text(2, 1), typing ? before : QString::number(before.toInt() + 1));
    QCOMPARE(p.page().changed(), !typing);
}

void TestParametros::pageSevenDefectoFillsOnlyTheGrid() {
    ParamsProgram& p = *program_;
    // Defaults that differ from the book's own.
    StudyParameters other = p.defaults();
    other.poolMin = 7;
    other.asks[3] = 9;
    QVERIFY(writeParameters(p.ctx(), p.files.path(filenames::DefaultParameters), other, 35));
    p.showParametersPage(QStringLiteral("Uno"));
    const QByteArray bookFile = p.files.read(filenames::Parameters);
    ParametersPage& page = p.page();
    child<QPushButton>(page, "Btn_Defecto").click();
    QCOMPARE(child<ParameterPanel>(page, "Panel_Parametros").Edit_PoolMin->text(),
             QStringLiteral("7"));
    QCOMPARE(child<ParameterPanel>(page, "Panel_Parametros").grid->grid().text(4, 1),
             QStringLiteral("9"));
    QVERIFY(page.changed());
    QVERIFY(child<QPushButton>(page, "Btn_Salvar").isEnabled());
    QTRY_VERIFY(child<ParameterPanel>(page, "Panel_Parametros").Edit_PoolMin->hasFocus());
    QCOMPARE(p.files.read(filenames::Parameters), bookFile);
}

QTEST_MAIN(TestParametros)
#include "test_parametros.moc"
