#include "forms/elidinglabel.h"
#include "forms/interfacestyle.h"
#include "forms/pages/editorpage.h"
#include "forms/pages/parameterspage.h"
#include "forms/tesseraapp.h"
#include "network/usersfolder.h"
#include "forms/tpeditor.h"
#include "forms/tpopciones.h"
#include "forms/tpprincipal.h"
#include "library/books.h"
#include "study/openbook.h"
#include "support/program.h"

#include <QAction>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// How many listen to an item's trigger (the count is protected in QObject). The menus,
// bars and choice groups that hold an item listen too.
struct SignalPeek : QObject {
    static int listeners(const QAction& item) {
        return (item.*(&SignalPeek::receivers))(SIGNAL(triggered(bool)));
    }
};

// What runs a command: its items, then its choices' items, in the table's order.
QList<QAction*> runningItems(const CommandTable& commands, Command command) {
    QList<QAction*> items = commands.items(command);
    for (int k = 0; k < commands.choiceCount(command); ++k)
        items << commands.choiceItems(command, k);
    return items;
}

// Commands whose windows come with the classroom and the internet; the two alarm items of
// the clock menu have no function and stay hidden.
const QSet<Command> Waiting = {
    Command::PublicLibrary, Command::News,    Command::Forum,          Command::Faq,
    Command::Support, Command::WebPage,        Command::ClockSetAlarm,  Command::ClockAlarmOff};

struct Viewing : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    Settings& settings() { return app->ctx().settings; }
    QAction* item(const QString& name) { return main().findChild<QAction*>(name); }
    // The window at a size of its own, not maximised.
    void sizeTo(int width, int height) {
        main().showNormal();
        main().resize(width, height);
        QCoreApplication::processEvents();
    }
    // Clicks an item as a person does: the button of a bar item, the key of a menu
    // item with a shortcut, or the menu item itself.
    void click(const QString& name, const QString& how) {
        QAction* action = item(name);
        QVERIFY2(action, qPrintable(name));
        if (how == QLatin1String("bar")) {
            QToolButton* button = nullptr;
            for (QToolBar* bar : main().findChildren<QToolBar*>())
                if (!button) button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (how == QLatin1String("key")) {
            QVERIFY(!action->shortcut().isEmpty());
            main().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&main()));
            QTest::keySequence(&main(), action->shortcut());
        } else {
            action->trigger();
        }
    }
    // A small book on shelf 1, open on the desk.
    void openBook() {
        QVERIFY(makeBook(files, QStringLiteral("books/sample.tsb")));
        app->library().enterBook(QStringLiteral("sample"), bookFolder(files), 0);
        app->openBook(QStringLiteral("sample"));
        QVERIFY(app->bookOpen());
    }
    // Opens the book on the desk with a click on its cover, then turns to a page with a
    // click on its tab, as a person does.
    void showPage(int number) {
        TPPrincipal& m = main();
        if (m.Portada_Libro->isVisible()) QTest::mouseClick(m.Portada_Libro_Imagen, Qt::LeftButton);
        for (QTabWidget* pages : {m.Pagina_Derecha, m.Pagina_Izquierda}) {
            QTabBar* tabs = pages->tabBar();
            if (pages->isVisible() && tabs->isTabVisible(number - 1) &&
                pages->currentIndex() != number - 1) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(number - 1).center());
                break;
            }
        }
        const auto showing = [number](QTabWidget* pages) {
            return pages->isVisible() && pages->currentWidget()->isVisible() &&
                   pages->currentIndex() == number - 1;
        };
        QVERIFY(showing(m.Pagina_Izquierda) || showing(m.Pagina_Derecha));
    }
};

// The checked state of each named item.
QList<bool> marks(Viewing& p, const QStringList& names) {
    QList<bool> checked;
    for (const QString& name : names)
        checked << (p.item(name) && p.item(name)->isChecked());
    return checked;
}

} // namespace

class TestMainWindowView : public QObject {
    Q_OBJECT
    std::unique_ptr<Viewing> program_;

private slots:
    void initTestCase() {
        program_ = std::make_unique<Viewing>();
        QVERIFY(program_->start());
    }
    void init() { QVERIFY(program_->reset()); }
    // The pages of a book opened by hand go with it.
    void cleanup() {
        program_->main().Pagina_Izquierda->hide();
        program_->main().Pagina_Derecha->hide();
    }
    void cleanupTestCase() { program_.reset(); }

    void opensInsideTheScreen();
    void libraryFollowsTheWidth_data();
    void libraryFollowsTheWidth();
    void viewItemTogglesItsBar_data();
    void viewItemTogglesItsBar();
    void editionBarAutomaticShowsOnTheEditorPage();
    void characterPanelOnlyWithABook();
    void modeSetsTitlesAndFields_data();
    void modeSetsTitlesAndFields();
    void stylesColourBothWindows_data();
    void stylesColourBothWindows();
    void keptColourWinsOnce();
    void backgroundColourDialog();
    void iconSizeSideAndLock();
    void aLongStatusTextEndsInAnEllipsisAndIsToldWhole();
    void everyCommandRunsSomething();
};

void TestMainWindowView::opensInsideTheScreen() {
    Viewing& p = *program_;
    const QRect available = p.main().screen()->availableGeometry();
    // The program runs on a 1024 x 768 screen here (see main below).
    QCOMPARE(available.size(), QSize(1024, 768));
    QVERIFY2(available.contains(p.main().frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                          .arg(p.main().x())
                                                                          .arg(p.main().y())
                                                                          .arg(p.main().width())
                                                                          .arg(p.main().height())));
    // A window asked to be smaller than the minimum stays at the minimum.
    p.sizeTo(500, 400);
    QCOMPARE(p.main().size(), QSize(770, 578));
}

// The action pane of the status bar is a few hundred pixels wide at 1024: a message
// longer than that (a failed save naming its folder) is cut visibly and told whole.
void TestMainWindowView::aLongStatusTextEndsInAnEllipsisAndIsToldWhole() {
    Viewing& p = *program_;
    p.sizeTo(1024, 768);
    ElidingLabel& pane = child<ElidingLabel>(p.main(), "Panel_Accion");
    const QString folder = QStringLiteral("/home/ana/Documentos/Tessera/Libros de la clase/");
    const QString message = p.app->ctx().entry(OpenBook::SaveFailedStatus) + u' ' + folder;
    p.app->ctx().feedback().setStatusText(message);
    QCoreApplication::processEvents();
    QVERIFY(pane.text().endsWith(QChar(0x2026)));
    QVERIFY(pane.fontMetrics().horizontalAdvance(pane.text()) <= pane.contentsRect().width());
    QCOMPARE(pane.toolTip(), message);
    p.app->ctx().feedback().setStatusText(p.app->ctx().entry(131));
    QCOMPARE(pane.text(), p.app->ctx().entry(131));
    QCOMPARE(pane.toolTip(), QString());
}

void TestMainWindowView::libraryFollowsTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("libraryWidth");
    QTest::addColumn<int>("deskWidth");
    QTest::newRow("869 hides it") << 869 << false << 0 << 774;
    QTest::newRow("870 shows it 80 wide") << 870 << true << 80 << 775;
    QTest::newRow("1200 gives 200 and a desk of 820") << 1200 << true << 200 << 820;
}

void TestMainWindowView::libraryFollowsTheWidth() {
    Viewing& p = *program_;
    QFETCH(int, width);
    QFETCH(bool, shown);
    // Coming from the other side of the threshold, so that the change is seen.
    p.sizeTo(shown ? 800 : 1000, 700);
    p.sizeTo(width, 700);
    QCOMPARE(p.main().width(), width);
    QCOMPARE(p.main().Libreria->isVisible(), shown);
    QFETCH(int, libraryWidth);
    QTRY_COMPARE(p.main().shownLibraryWidth(), libraryWidth);
    QTEST(p.main().Escritorio->width(), "deskWidth");
    // Its view items can be used only while it fits.
    QCOMPARE(p.item(QStringLiteral("Submenu_Ver_Libreria"))->isEnabled(), shown);
    QCOMPARE(p.item(QStringLiteral("Barra_Interfaz_Ver_Libreria"))->isEnabled(), shown);
    // The desk lies beside the library, not under it.
    if (shown) {
        const QRect library(p.main().Libreria->mapTo(&p.main(), QPoint()),
                            p.main().Libreria->size());
        const QRect desk(p.main().Escritorio->mapTo(&p.main(), QPoint()),
                         p.main().Escritorio->size());
        QVERIFY(!library.intersects(desk));
    }
}

void TestMainWindowView::viewItemTogglesItsBar_data() {
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("barItem");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("how"); // which of the two is clicked, and how
    QTest::addColumn<bool>("shownAtStart");
    QTest::newRow("library, Shift+F1") << "Submenu_Ver_Libreria"
                                       << "Barra_Interfaz_Ver_Libreria"
                                       << "Libreria"
                                       << "key" << true;
    QTest::newRow("tools bar, bar button") << "Submenu_Ver_BarraHerramientas"
                                           << "Barra_Interfaz_Ver_BarraHerramientas"
                                           << "Barra_Tools"
                                           << "bar" << true;
    QTest::newRow("interface bar, menu") << "Submenu_Ver_BarraInterfaz"
                                         << "Barra_Interfaz_Ver_BarraInterfaz"
                                         << "Barra_Interfaz"
                                         << "menu" << true;
    QTest::newRow("library bar, Shift+F5") << "Submenu_Ver_BarraLibreria"
                                           << "Barra_Interfaz_Ver_BarraLibreria"
                                           << "Barra_Libreria"
                                           << "key" << true;
    QTest::newRow("status bar, bar button") << "Submenu_Ver_BarraEstado"
                                            << "Barra_Interfaz_Ver_BarraEstado"
                                            << "BarraEstado"
                                            << "bar" << true;
    QTest::newRow("suggestions, menu") << "Submenu_Ver_BarraSugerencias"
                                       << "Barra_Interfaz_Ver_BarraSugerencias"
                                       << "Barra_Sugerencias"
                                       << "menu" << true;
    QTest::newRow("clock, Shift+F8") << "Submenu_Ver_Reloj"
                                     << "Barra_Interfaz_Ver_Reloj"
                                     << "Barra_Reloj"
                                     << "key" << true;
    QTest::newRow("characters, bar button") << "Submenu_Ver_Caracteres"
                                            << "Barra_Interfaz_Ver_Caracteres"
                                            << "Barra_Caracteres"
                                            << "bar" << false;
}

void TestMainWindowView::viewItemTogglesItsBar() {
    Viewing& p = *program_;
    QFETCH(QString, menuItem);
    QFETCH(QString, barItem);
    QFETCH(QString, part);
    QFETCH(QString, how);
    QFETCH(bool, shownAtStart);
    p.sizeTo(1000, 700);
    QWidget* widget = p.main().findChild<QWidget*>(part);
    QVERIFY(widget);
    const QStringList both{menuItem, barItem};
    QCOMPARE(widget->isVisible(), shownAtStart);
    QCOMPARE(marks(p, both), (QList<bool>{shownAtStart, shownAtStart}));

    p.click(how == QLatin1String("bar") ? barItem : menuItem, how);
    QCOMPARE(widget->isVisible(), !shownAtStart);
    QCOMPARE(marks(p, both), (QList<bool>{!shownAtStart, !shownAtStart}));

    p.click(how == QLatin1String("bar") ? barItem : menuItem, how);
    QCOMPARE(widget->isVisible(), shownAtStart);
    QCOMPARE(marks(p, both), (QList<bool>{shownAtStart, shownAtStart}));
}

void TestMainWindowView::editionBarAutomaticShowsOnTheEditorPage() {
    Viewing& p = *program_;
    TPPrincipal& main = p.main();
    QCOMPARE(p.settings().ui.editingBar, 2);
    QVERIFY(!main.Barra_Edicion->isVisible());
    QVERIFY(p.item(QStringLiteral("Submenu_Ver_BarraEdicion"))->isChecked());

    p.openBook();
    p.showPage(3);
    QVERIFY(!main.Barra_Edicion->isVisible());
    const CommandTable& c = main.commands();
    QVERIFY(!c.barItem(Command::Copy)->isEnabled());
    p.showPage(EditorPage::Number);
    QVERIFY(main.Barra_Edicion->isVisible());
    // The editing commands serve the editor page only. The book has no records yet: there
    // is nothing to cut or copy; Paste waits for a Copy or Cut and Save for a change.
    for (QAction* a :
         {c.barItem(Command::Insert), c.menuItem(Command::Insert), c.barItem(Command::LoadPicture)})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    for (QAction* a :
         {c.barItem(Command::Copy), c.menuItem(Command::Copy), c.menuItem(Command::Cut),
          c.barItem(Command::Paste), c.menuItem(Command::Save)})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(child<QPushButton>(pageOf<EditorPage>(*main.Pagina_Izquierda), "ME_Btn_Expandir")
                .isEnabled());
    p.showPage(1);
    QVERIFY(!main.Barra_Edicion->isVisible());
    QVERIFY(!c.barItem(Command::Insert)->isEnabled());
    QVERIFY(!child<QPushButton>(pageOf<EditorPage>(*main.Pagina_Izquierda), "ME_Btn_Expandir")
                 .isEnabled());

    // Each click advances the state: always shown, hidden, automatic.
    p.click(QStringLiteral("Submenu_Ver_BarraEdicion"), QStringLiteral("key"));
    QCOMPARE(p.settings().ui.editingBar, 0);
    QVERIFY(main.Barra_Edicion->isVisible());
    p.click(QStringLiteral("Barra_Interfaz_Ver_BarraEdicion"), QStringLiteral("bar"));
    QCOMPARE(p.settings().ui.editingBar, 1);
    p.showPage(EditorPage::Number);
    QVERIFY(!main.Barra_Edicion->isVisible());
    QVERIFY(!p.item(QStringLiteral("Submenu_Ver_BarraEdicion"))->isChecked());
    p.click(QStringLiteral("Submenu_Ver_BarraEdicion"), QStringLiteral("menu"));
    QCOMPARE(p.settings().ui.editingBar, 2);
    QVERIFY(main.Barra_Edicion->isVisible());

    // A protected book shows its records but takes no changes: giving the book a
    // password locks it at once.
    QVERIFY(p.app->editing().changePassword(QString(), QStringLiteral("clave")));
    p.showPage(1);
    p.showPage(EditorPage::Number);
    QVERIFY(child<QPushButton>(pageOf<EditorPage>(*main.Pagina_Izquierda), "ME_Btn_Expandir")
                .isEnabled());
    for (QAction* a :
         {c.barItem(Command::Insert), c.menuItem(Command::Insert), c.barItem(Command::Paste),
          c.barItem(Command::Save), c.menuItem(Command::Multiple), c.barItem(Command::LoadPicture)})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
}

void TestMainWindowView::characterPanelOnlyWithABook() {
    Viewing& p = *program_;
    TPPrincipal& main = p.main();
    p.click(QStringLiteral("Barra_Interfaz_Ver_Caracteres"), QStringLiteral("bar"));
    QVERIFY(main.Barra_Caracteres->isVisible());
    QVERIFY(!main.Panel_Caracteres->isVisible());
    p.openBook();
    main.applyViewSettings();
    QVERIFY(main.Panel_Caracteres->isVisible());
}

void TestMainWindowView::modeSetsTitlesAndFields_data() {
    QTest::addColumn<bool>("singleUser");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("advanced");
    // The bar's items are those of its button's drop-down.
    QTest::newRow("basic, single user") << true << "Submenu_Modo_Basico" << false;
    QTest::newRow("advanced, single user") << true << "Barra_Interfaz_Modo_Avanzado" << true;
    QTest::newRow("basic, multi-user") << false << "Barra_Interfaz_Modo_Basico" << false;
    QTest::newRow("advanced, multi-user") << false << "Submenu_Modo_Avanzado" << true;
}

void TestMainWindowView::modeSetsTitlesAndFields() {
    Viewing& p = *program_;
    QFETCH(bool, singleUser);
    QFETCH(QString, item);
    QFETCH(bool, advanced);
    TPPrincipal& main = p.main();
    TPEditor& editor = *p.form<TPEditor>();
    Settings& s = p.settings();
    s.install.singleUser = singleUser;
    // A classroom computer reads the network configuration when a book closes.
    if (!singleUser) {
        QVERIFY(createUsersFolder(p.files.ctx, p.files.dir.path()));
        s.install.netDataDir = p.files.path(QStringLiteral("t_users/"));
    }
    s.user.userName = QStringLiteral("Marta");
    // Fields of both editors' record panels, and the parameters page's button.
    QWidget& editorPage = pageOf<EditorPage>(*main.Pagina_Izquierda);
    QWidget* level = &child<QWidget>(editorPage, "ME_Nivel");
    QWidget* multiple = &child<QWidget>(editorPage, "ME_Multiple");
    QWidget* question = &child<QWidget>(editorPage, "ME_Pregunta");
    QWidget* editorComment = &child<QWidget>(editor, "ME_Comentario");
    QWidget* defaults =
        &child<QPushButton>(pageOf<ParametersPage>(*main.Pagina_Izquierda), "Btn_Defecto");
    // Start from the other mode, so that the click changes something. The mode is
    // chosen with no book open: opening a book switches its items off.
    s.ui.workingMode = advanced ? 1 : 0;
    main.applyMode();

    p.click(item, QStringLiteral("menu"));
    QCOMPARE(s.ui.workingMode, advanced ? 0 : 1);
    p.openBook();
    QVERIFY(!p.item(item)->isEnabled());
    p.showPage(EditorPage::Number);
    const QString modeText = p.app->ctx().entry(advanced ? 443 : 444);
    const QString tail = singleUser ? QStringLiteral(" (") + modeText + QLatin1Char(')')
                                    : QStringLiteral(" - ") + p.app->ctx().entry(438) +
                                          QStringLiteral(" Marta (") + modeText + QLatin1Char(')');
    QCOMPARE(main.windowTitle(), QStringLiteral("Tessera 5") + tail);
    QCOMPARE(editor.windowTitle(), p.app->ctx().entry(378) + tail);
    QCOMPARE(level->isVisible(), advanced);
    QCOMPARE(editorComment->isVisibleTo(&editor), advanced);
    QVERIFY(question->isVisible());
    QCOMPARE(multiple->isVisible(), advanced);
    QCOMPARE(defaults->isEnabled(), advanced);
    // The page enables it as its book opens; the next view application puts the mode back,
    // and with no book open it serves nothing.
    defaults->setEnabled(true);
    main.applyViewSettings();
    QCOMPARE(defaults->isEnabled(), advanced);
    p.app->closeOpenBook();
    main.applyViewSettings();
    QVERIFY(!defaults->isEnabled());
    const QStringList items{"Submenu_Modo_Avanzado", "Barra_Interfaz_Modo_Avanzado",
                            "Submenu_Modo_Basico", "Barra_Interfaz_Modo_Basico"};
    QCOMPARE(marks(p, items), (QList<bool>{advanced, advanced, !advanced, !advanced}));
}

void TestMainWindowView::stylesColourBothWindows_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("colour"); // invalid: the colour stays as it was
    QTest::addColumn<int>("libraryView");
    QTest::addColumn<int>("barLook");
    QTest::newRow("XP") << "XP" << 0 << QColor(191, 215, 249) << 11 << 3;
    QTest::newRow("Office") << "Office" << 1 << QColor(239, 236, 222) << 2 << 4;
    QTest::newRow("Flat") << "Flat" << 2 << QColor(236, 233, 216) << 1 << 2;
    QTest::newRow("custom") << "Personalizado" << 3 << QColor() << 9 << 1;
}

void TestMainWindowView::stylesColourBothWindows() {
    Viewing& p = *program_;
    QFETCH(QString, suffix);
    QFETCH(int, style);
    QFETCH(QColor, colour);
    Settings& s = p.settings();
    // A look of its own first: the custom style keeps it, the others replace it.
    const QColor own(10, 120, 60);
    s.ui.windowColour = own;
    s.ui.libraryStyle = 9;
    s.ui.toolbarStyle = 1;
    s.ui.interfaceStyle = style == 0 ? 1 : 0;
    applyWindowColour(*p.app, own);
    std::shared_ptr<bool> optionsShown;
    if (style == 3)
        optionsShown = whenShown<TPOpciones>([](TPOpciones* dialog) { dialog->close(); });

    p.click(QStringLiteral("Submenu_Estilo_") + suffix, QStringLiteral("menu"));
    if (optionsShown) QVERIFY(*optionsShown);
    if (!colour.isValid()) colour = own;
    QCOMPARE(s.ui.interfaceStyle, style);
    QCOMPARE(p.main().centralWidget()->palette().color(QPalette::Window), colour);
    QCOMPARE(p.form<TPEditor>()->palette().color(QPalette::Window), colour);
    QTEST(p.app->library().layout.view, "libraryView");
    QTEST(s.ui.toolbarStyle, "barLook");
    QList<bool> expected;
    QStringList items;
    for (const char* other : {"XP", "Office", "Flat", "Personalizado"}) {
        for (const char* prefix : {"Submenu_Estilo_", "Barra_Interfaz_Estilo_"})
            items << QLatin1String(prefix) + QLatin1String(other);
        expected << (suffix == QLatin1String(other)) << (suffix == QLatin1String(other));
    }
    QCOMPARE(marks(p, items), expected);
}

// The colour user.dat kept goes on the windows the first time the style is applied;
// the next time, the style's own colour does.
void TestMainWindowView::keptColourWinsOnce() {
    Viewing& p = *program_;
    Settings& s = p.settings();
    const QColor kept(90, 60, 150);
    s.ui.windowColour = kept;
    s.ui.windowColourSaved = true;
    for (const QColor& expected : {kept, QColor(191, 215, 249)}) {
        p.click(QStringLiteral("Barra_Interfaz_Estilo_XP"), QStringLiteral("menu"));
        QCOMPARE(p.main().centralWidget()->palette().color(QPalette::Window), expected);
        QCOMPARE(s.ui.windowColour, expected);
    }
}

void TestMainWindowView::backgroundColourDialog() {
    Viewing& p = *program_;
    const QColor chosen(200, 40, 90);
    const auto answered = whenShown<QColorDialog>([chosen](QColorDialog* dialog) {
        dialog->setCurrentColor(chosen);
        dialog->accept();
    });
    p.click(QStringLiteral("Submenu_Interfaz_Fondo"), QStringLiteral("key"));
    QVERIFY(*answered);
    QCOMPARE(p.settings().ui.windowColour, chosen);
    QCOMPARE(p.main().centralWidget()->palette().color(QPalette::Window), chosen);
    QCOMPARE(p.form<TPEditor>()->palette().color(QPalette::Window), chosen);

    // Cancelling the dialog of the desk's popup leaves the colour alone.
    const auto cancelled = whenShown<QColorDialog>([](QColorDialog* dialog) {
        dialog->setCurrentColor(Qt::black);
        dialog->reject();
    });
    p.main().Escritorio->findChild<QAction*>(QStringLiteral("Popup_ColorDeFondo"))->trigger();
    QVERIFY(*cancelled);
    QCOMPARE(p.main().centralWidget()->palette().color(QPalette::Window), chosen);
}

void TestMainWindowView::iconSizeSideAndLock() {
    Viewing& p = *program_;
    TPPrincipal& main = p.main();
    p.sizeTo(1000, 700);
    // Small icons on the bars and the shelves; large again.
    p.click(QStringLiteral("Barra_Interfaz_Iconos_Pequenhos"), QStringLiteral("menu"));
    QCOMPARE(main.Barra_Tools->iconSize(), QSize(16, 16));
    QVERIFY(p.app->library().smallImages());
    QCOMPARE(marks(p, {"Submenu_Interfaz_Iconos_Grandes", "Submenu_Interfaz_Iconos_Pequenhos"}),
             (QList<bool>{false, true}));
    p.click(QStringLiteral("Submenu_Interfaz_Iconos_Grandes"), QStringLiteral("menu"));
    QCOMPARE(main.Barra_Interfaz->iconSize(), QSize(24, 24));
    QVERIFY(!p.app->library().smallImages());

    // The library moves to the right edge and back to the left.
    const auto libraryLeftOfDesk = [&main] {
        return main.Libreria->mapTo(&main, QPoint()).x() <
               main.Escritorio->mapTo(&main, QPoint()).x();
    };
    QVERIFY(libraryLeftOfDesk());
    p.click(QStringLiteral("Submenu_Interfaz_PosLib_Derecha"), QStringLiteral("key"));
    QTRY_VERIFY(!libraryLeftOfDesk());
    QVERIFY(main.Libreria->isVisible());
    QCOMPARE(p.settings().ui.libraryPosition, 0);
    QCOMPARE(marks(p, {"Submenu_Interfaz_PosLib_Izquierda", "Barra_Interfaz_PosLib_Izquierda",
                       "Submenu_Interfaz_PosLib_Derecha", "Barra_Interfaz_PosLib_Derecha"}),
             (QList<bool>{false, false, true, true}));
    p.click(QStringLiteral("Submenu_Interfaz_PosLib_Izquierda"), QStringLiteral("key"));
    QTRY_VERIFY(libraryLeftOfDesk());

    // Locked bars cannot be moved; the lock's two items are marked.
    QVERIFY(main.Barra_Tools->isMovable());
    p.click(QStringLiteral("Submenu_Interfaz_Anclar"), QStringLiteral("key"));
    for (QToolBar* bar :
         {main.Barra_Menu, main.Barra_Tools, main.Barra_Interfaz, main.Barra_Libreria})
        QVERIFY2(!bar->isMovable() && !bar->isFloatable(), qPrintable(bar->objectName()));
    QCOMPARE(marks(p, {"Submenu_Interfaz_Anclar", "Barra_Tools_AnclarPaneles"}),
             (QList<bool>{true, true}));
    p.click(QStringLiteral("Barra_Tools_AnclarPaneles"), QStringLiteral("bar"));
    QVERIFY(main.Barra_Tools->isMovable());
    QCOMPARE(marks(p, {"Submenu_Interfaz_Anclar", "Barra_Tools_AnclarPaneles"}),
             (QList<bool>{false, false}));

    // A bar docked elsewhere changes the layout until the preferences keep it.
    QVERIFY(!barsLayoutChanged(main));
    main.addToolBar(Qt::BottomToolBarArea, main.Barra_Interfaz);
    QVERIFY(barsLayoutChanged(main));
    p.app->writePreferences();
    QVERIFY(!barsLayoutChanged(main));
}

// The whole test runs on one offscreen screen of 1024 x 768, the smallest the program
// is made for.
int main(int argc, char** argv) {
    QTemporaryDir screens;
    const QString config = screens.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    TestMainWindowView test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mainwindow_view.moc"

// Every command of the table has an item, and every item that runs it (or one of its
// choices) reaches a handler; a command still waiting for its window has none yet. A
// table built alone, with no handlers, shows how many listeners its holders bring.
void TestMainWindowView::everyCommandRunsSomething() {
    const CommandTable& commands = program_->main().commands();
    QMenuBar bareMenus;
    std::array<QToolBar, 5> bareBars;
    CommandTable bare;
    bare.addMenus(bareMenus);
    for (const CommandBar bar : {CommandBar::Tools, CommandBar::Interface, CommandBar::Shelves,
                                 CommandBar::Books, CommandBar::Edition})
        bare.addBarCommands(bareBars[std::size_t(bar)], bar);
    for (int n = 0; n < CommandCount; ++n) {
        const auto command = Command(n);
        const QList<QAction*> running = runningItems(commands, command);
        const QList<QAction*> unwired = runningItems(bare, command);
        QVERIFY2(!running.isEmpty(), qPrintable(QStringLiteral("command %1 has no item").arg(n)));
        QCOMPARE(running.size(), unwired.size());
        for (qsizetype i = 0; i < running.size(); ++i) {
            const QAction& item = *running[i];
            const bool handled = SignalPeek::listeners(item) > SignalPeek::listeners(*unwired[i]);
            if (Waiting.contains(command))
                QVERIFY2(!handled,
                         qPrintable(item.objectName() +
                                    QStringLiteral(" runs now: take it off the waiting list")));
            else
                QVERIFY2(handled, qPrintable(item.objectName() + QStringLiteral(" runs nothing")));
        }
    }
}
