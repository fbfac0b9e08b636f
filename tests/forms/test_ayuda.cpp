/*
 * Checks the help window against a small help file that is rewritten before each test: two
 * chapters, the first with two topics, all linked to one another. The window opens either with F1
 * on the main window, which shows the contents page, or through the Help > System menu action,
 * which shows the first topic. The tests then move through it with links, the tree, the toolbar
 * buttons, keys and search results, and read which page is shown. Keys go to whichever widget has
 * focus once the window is active, as they would for a person. One program is started for the
 * class and reset before each test.
 */
#include "forms/tpayuda.h"
#include "forms/tpmensaje.h"
#include "support/program.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// Two chapters, the first with two topics, linked to each other.
const QByteArray HelpFixture =
    "<html><head><title>Fixture</title></head><body>\r\n"
    "<h1 id=\"start\">Welcome</h1>\r\n"
    "<p>Begin with <a href=\"#practice\">practising</a>.</p>\r\n"
    "<ul><li><a href=\"#practice\">Practice</a></li>"
    "<li><a href=\"#levels\">Levels</a></li></ul>\r\n"
    "<h2 id=\"practice\">Pr\xe1"
    "ctica diaria</h2>\r\n"
    "<p>Answer and judge yourself; see <a href=\"#levels\">levels</a>.</p>\r\n"
    "<h2 id=\"levels\">Learning levels</h2>\r\n"
    "<p>Thirteen of them. Back to <a href=\"#start\">the start</a>.</p>\r\n"
    "<h1 id=\"other\">Reference</h1>\r\n"
    "<p>Keys and files.</p>\r\n"
    "</body></html>\r\n";

} // namespace

class TestAyuda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void helpKeyShowsTheContents();
    void linksBackAndForward();
    void searchFindsTopics();
    void escapeClosesAndCaptionsFollowTheLanguage();
    void missingHelpFileIsTold();

private:
    TPAyuda& ayuda() { return app().ayuda(); }
    TesseraApp& app() { return *program.app; }
    TPPrincipal& main() { return app().principal(); }
    QString entry(int n) { return app().ctx().entry(n); }
    void pressHelpKey();
    void helpSystem();
    void clickLink(const QString& href);
    void clickBar(QAction* action);
    void pressInHelp(int key, Qt::KeyboardModifiers modifiers);
    QString shownId();
    // Text of the tree's selected item, or an empty string when nothing is selected.
    QString treeCurrent() {
        return ayuda().TV_Contenido->currentItem() ? ayuda().TV_Contenido->currentItem()->text(0)
                                                   : QString();
    }

    SharedProgram program;
};

void TestAyuda::initTestCase() {
    QVERIFY(program.start());
}

// The reset removes files written earlier, so the help file is written again each time;
// missingHelpFileIsTold deletes it and depends on this.
void TestAyuda::init() {
    QVERIFY(program.reset());
    program.files.write(QStringLiteral("help.hlp"), HelpFixture);
}

void TestAyuda::pressHelpKey() {
    // F1 reaches only the active window, so the main window is activated and the test waits for
    // that before pressing.
    main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main()));
    QTest::keyClick(&main(), Qt::Key_F1);
}

void TestAyuda::helpSystem() {
    // Help > System, as a person picks it from the menu.
    main().findChild<QAction*>(QStringLiteral("Submenu_Ayuda_Sistema"))->trigger();
}

// Clicks the link of the shown page that leads to href, where it shows on the screen.
void TestAyuda::clickLink(const QString& href) {
    QTextBrowser* browser = ayuda().Browser;
    QTextDocument* document = browser->document();
    // Walks every text fragment of the shown document and stops at the first whose anchor equals
    // href exactly.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href) continue;
            QTextCursor cursor(document);
            // The cursor goes to the middle of the link text and is scrolled into view, then the
            // centre of its rectangle is clicked, so the click lands on the link even if it
            // started off screen.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                              browser->cursorRect(cursor).center());
            return;
        }
    // Reached only when no fragment carries the href; fails with the missing target named.
    QFAIL(qPrintable(QStringLiteral("no link to ") + href));
}

void TestAyuda::clickBar(QAction* action) {
    // The toolbar's own button for the action is clicked instead of triggering the action, so it
    // has to exist and be visible as it would for a person.
    auto* button = qobject_cast<QToolButton*>(ayuda().Barra_Ayuda->widgetForAction(action));
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestAyuda::pressInHelp(int key, Qt::KeyboardModifiers modifiers) {
    ayuda().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ayuda()));
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused widget, or to the help window itself when nothing has focus.
    QTest::keyClick(focus ? focus : &ayuda(), Qt::Key(key), modifiers);
}

QString TestAyuda::shownId() {
    // ContentsPage marks the contents page; any other value indexes the help book's topics, and
    // that topic's id is returned.
    const int page = ayuda().shownPage();
    return page == TPAyuda::ContentsPage ? QStringLiteral("contents")
                                         : ayuda().book().topics()[page].id;
}

void TestAyuda::helpKeyShowsTheContents() {
    pressHelpKey();
    QVERIFY(ayuda().isVisible());
    QCOMPARE(ayuda().windowTitle(), entry(641));
    QVERIFY(ayuda().width() <= 980 && ayuda().height() <= 640);
    QCOMPARE(ayuda().PC_Navegacion->currentWidget(), ayuda().TV_Contenido);
    QCOMPARE(shownId(), QStringLiteral("contents"));

    // The tree: the chapters with their topics beneath.
    QTreeWidget* tree = ayuda().TV_Contenido;
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Welcome"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Reference"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    // The fixture stores the accented letter of this title as a single byte, and the tree is
    // expected to show it as á.
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Pr\u00e1ctica diaria"));
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("Learning levels"));
    // The contents page lists every topic.
    const QString page = ayuda().Browser->toPlainText();
    QVERIFY(page.startsWith(entry(644)));
    for (const char* title : {"Welcome", "Pr\u00e1ctica diaria", "Learning levels", "Reference"})
        QVERIFY2(page.contains(QString::fromUtf8(title)), title);

    // Contents links use topic indexes; the topics in file order are start, practice, levels and
    // other, so "topic:2" opens levels.
    clickLink(QStringLiteral("topic:2"));
    QCOMPARE(shownId(), QStringLiteral("levels"));
    QVERIFY(ayuda().Browser->toPlainText().contains(QStringLiteral("Thirteen of them.")));
    QCOMPARE(treeCurrent(), QStringLiteral("Learning levels"));

    // A click in the tree shows its topic.
    QTreeWidgetItem* reference = tree->topLevelItem(1);
    // Clicking a chapter item shows that chapter, not only clicks on its subtopics.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(reference).center());
    QCOMPARE(shownId(), QStringLiteral("other"));
    QVERIFY(ayuda().Browser->toPlainText().contains(QStringLiteral("Keys and files.")));
}

void TestAyuda::linksBackAndForward() {
    helpSystem();
    QVERIFY(ayuda().isVisible());
    // Through the menu the window opens on the first topic, with both history buttons off because
    // nothing has been visited yet.
    QCOMPARE(shownId(), QStringLiteral("start"));
    QCOMPARE(treeCurrent(), QStringLiteral("Welcome"));
    QVERIFY(!ayuda().Btn_Atras->isEnabled());
    QVERIFY(!ayuda().Btn_Adelante->isEnabled());

    clickLink(QStringLiteral("#practice"));
    QCOMPARE(shownId(), QStringLiteral("practice"));
    QCOMPARE(treeCurrent(), QStringLiteral("Pr\u00e1ctica diaria"));
    clickLink(QStringLiteral("#levels"));
    QCOMPARE(shownId(), QStringLiteral("levels"));

    // The history is now start, practice, levels; two steps back reach start, where Back turns
    // off.
    clickBar(ayuda().Btn_Atras);
    QCOMPARE(shownId(), QStringLiteral("practice"));
    QCOMPARE(treeCurrent(), QStringLiteral("Pr\u00e1ctica diaria"));
    clickBar(ayuda().Btn_Atras);
    QCOMPARE(shownId(), QStringLiteral("start"));
    QVERIFY(!ayuda().Btn_Atras->isEnabled());
    clickBar(ayuda().Btn_Adelante);
    QCOMPARE(shownId(), QStringLiteral("practice"));
    // Alt+Right and Alt+Left act as Forward and Back; at levels, the last page, Forward turns off.
    pressInHelp(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(shownId(), QStringLiteral("levels"));
    QVERIFY(!ayuda().Btn_Adelante->isEnabled());
    pressInHelp(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(shownId(), QStringLiteral("practice"));
    QVERIFY(ayuda().Btn_Adelante->isEnabled());

    // A new page after going back drops the pages ahead.
    clickLink(QStringLiteral("#levels"));
    clickLink(QStringLiteral("#start"));
    QCOMPARE(shownId(), QStringLiteral("start"));
    QVERIFY(!ayuda().Btn_Adelante->isEnabled());
    // The contents page enters the history as well, so Back from it returns to start.
    clickBar(ayuda().Btn_Contenido);
    QCOMPARE(shownId(), QStringLiteral("contents"));
    clickBar(ayuda().Btn_Atras);
    QCOMPARE(shownId(), QStringLiteral("start"));
}

void TestAyuda::searchFindsTopics() {
    pressHelpKey();
    // Ctrl+F switches the navigation tabs to search, index 1, and puts the focus in the search
    // field.
    pressInHelp(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(ayuda().PC_Navegacion->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), ayuda().Ed_Buscar);

    // Without the accent, in capitals: the topic with it in its title comes first.
    typeText(ayuda().Ed_Buscar, QStringLiteral("PRACTICA"));
    QListWidget* results = ayuda().LB_Resultados;
    QCOMPARE(results->count(), 1);
    QCOMPARE(results->item(0)->text(), QStringLiteral("Pr\u00e1ctica diaria"));
    // Entry 652 has a placeholder filled with the number of results, here 1.
    QCOMPARE(ayuda().L_Resultados->text(), entry(652).arg(1));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->item(0)).center());
    QCOMPARE(shownId(), QStringLiteral("practice"));

    ayuda().Ed_Buscar->clear();
    typeText(ayuda().Ed_Buscar, QStringLiteral("levels"));
    QStringList found;
    for (int k = 0; k < results->count(); ++k)
        found << results->item(k)->text();
    // The title first; equal matches in the order of the help.
    QCOMPARE(found, QStringList({"Learning levels", "Welcome", "Pr\u00e1ctica diaria"}));
    // Enter takes the best.
    ayuda().Ed_Buscar->setFocus();
    QTest::keyClick(ayuda().Ed_Buscar, Qt::Key_Return);
    QCOMPARE(shownId(), QStringLiteral("levels"));

    ayuda().Ed_Buscar->clear();
    typeText(ayuda().Ed_Buscar, QStringLiteral("zebra"));
    QCOMPARE(results->count(), 0);
    QCOMPARE(ayuda().L_Resultados->text(), entry(646));
    // Checked non-empty so that the comparison with the label above actually proves something.
    QVERIFY(!entry(646).isEmpty());
}

void TestAyuda::escapeClosesAndCaptionsFollowTheLanguage() {
    // The language is switched through the menu before the window opens; the English captions are
    // compared as literal strings.
    main().findChild<QAction*>(QStringLiteral("Submenu_Idioma_Ingles"))->trigger();
    pressHelpKey();
    QCOMPARE(ayuda().windowTitle(), QStringLiteral("Tessera Help"));
    QCOMPARE(ayuda().Btn_Atras->text(), QStringLiteral("Back"));
    QCOMPARE(ayuda().PC_Navegacion->tabText(1), QStringLiteral("Search"));
    // Switching back while the window is open updates its captions and redraws the contents page
    // at once.
    main().findChild<QAction*>(QStringLiteral("Submenu_Idioma_Espanhol"))->trigger();
    QCOMPARE(ayuda().Btn_Atras->text(), QStringLiteral("Atr\u00e1s"));
    QVERIFY(ayuda().Browser->toPlainText().startsWith(QStringLiteral("Contenido")));

    pressInHelp(Qt::Key_Escape, Qt::NoModifier);
    QVERIFY(!ayuda().isVisible());
}

void TestAyuda::missingHelpFileIsTold() {
    QVERIFY(QFile::remove(program.files.dir.filePath(QStringLiteral("help.hlp"))));
    // With the file removed, both ways of opening the help are tried: F1 first, then the menu
    // action.
    for (const bool contents : {true, false}) {
        QString told;
        // Handles the next message box, reading its text and closing it; the returned value is
        // dereferenced below to check that a box was actually shown.
        const auto shown = whenShown<TPMensaje>([&](TPMensaje* box) {
            told = box->L_Mensaje->text();
            box->Btn_OK->click();
        });
        if (contents)
            pressHelpKey();
        else
            helpSystem();
        QVERIFY(*shown);
        // Both texts are trimmed, so whitespace around the shown message does not matter.
        QCOMPARE(told.trimmed(), entry(30).trimmed());
        QVERIFY(!ayuda().isVisible());
    }
}

QTEST_MAIN(TestAyuda)
#include "test_ayuda.moc"
