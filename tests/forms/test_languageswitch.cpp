/*
 * Checks that changing the interface language reaches every window, including windows that are
 * already open. The change is made from the menu and from the language dialog (by keys, by names,
 * by flags and by check boxes), and a cancelled dialog must change nothing. A lone shelf captioned
 * "-" must take the name of the new language. Switching::seen gathers six texts from the windows
 * of the running program. Switching::expected builds the same six from the shipped language files,
 * read apart from the program, so any window that is not retranslated shows up as a mismatch.
 * Every case shares one program, which init resets before each case.
 */
#include "forms/shelfbar.h"
#include "forms/tesseraapp.h"
#include "forms/tpacercade.h"
#include "forms/tpconsejos.h"
#include "forms/tpeditor.h"
#include "forms/tpidioma.h"
#include "forms/tpmensaje.h"
#include "forms/tpprincipal.h"
#include "shell/codepage.h"
#include "support/program.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// The shipped texts of a language, read independently of the program.
LanguageTable texts(int language) {
    // The table is loaded straight from the data folder, so the expected texts do not depend on
    // what the program has loaded.
    LanguageTable table;
    table.load(QStringLiteral(TESSERA_DATA_DIR "/") + LanguageTable::fileName(language));
    return table;
}

struct Switching : SharedProgram {
    // What a person sees of the interface's language, window by window.
    QStringList seen() {
        // The order of these six texts must match expected, element by element, because QCOMPARE
        // compares the two lists position by position.
        TPPrincipal& main = app->principal();
        return {main.commands().menu(CommandMenu::File)->title(),
                main.windowTitle(),
                form<TPAcercaDe>()->windowTitle(),
                form<TPMensaje>()->Btn_Si->text(),
                form<TPEditor>()->windowTitle(),
                form<TPConsejos>()->findChild<QLabel*>(QStringLiteral("L_Texto1"))->text()};
    }
    static QStringList expected(int language) {
        const LanguageTable t = texts(language);
        // The mode suffix " (" + entry 444 + ")" is added both to the main window title and to the
        // editor title.
        const QString mode = QStringLiteral(" (") + t.entry(444) + QLatin1Char(')');
        // Each pair of lines here matches the matching pair in seen: the File menu and main title,
        // the about box and the message box button, the editor and the two text entries joined by
        // one blank.
        return {t.entry(141),        QStringLiteral("Tessera 5") + mode,
                t.entry(314),        t.entry(422),
                t.entry(378) + mode, t.entry(602) + QLatin1Char(' ') + t.entry(603)};
    }
};
} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT
    // One program for the cases, put back to a fresh start before each.
    std::unique_ptr<Switching> program_;

private slots:
    void initTestCase() {
        // The program is started once for the whole class. If the start fails, every case is
        // skipped because initTestCase failed.
        program_ = std::make_unique<Switching>();
        QVERIFY(program_->start());
    }
    // Each case begins from a fresh start, so a language left by one case does not leak into the
    // next.
    void init() { QVERIFY(program_->reset()); }
    void cleanupTestCase() { program_.reset(); }
    void menuChangesEveryWindowIncludingOpenOnes();
    void dialogChangesLanguageHelpAndMarks();
    void dialogCancelChangesNothing();
    void aNameOrAFlagChoosesLikeTheCheckBox_data();
    void aNameOrAFlagChoosesLikeTheCheckBox();
    void loneUnnamedShelfTakesTheLanguagesName_data();
    void loneUnnamedShelfTakesTheLanguagesName();
};

void TestLanguageSwitch::menuChangesEveryWindowIncludingOpenOnes() {
    Switching& p = *program_;
    QVERIFY(p.started);
    // After a reset the interface is in Spanish, which is the baseline for the switch.
    QCOMPARE(p.seen(), Switching::expected(Spanish));
    // The about window is shown before the switch, so its title must be retranslated while it is
    // visible.
    p.form<TPAcercaDe>()->show(); // an open dialog follows too
    p.app->principal().findChild<QAction*>(QStringLiteral("Submenu_Idioma_Ingles"))->trigger();
    QCOMPARE(p.seen(), Switching::expected(English));
    // Only one language item may stay checked: English is checked and Spanish is not.
    QVERIFY(p.app->principal()
                .findChild<QAction*>(QStringLiteral("Submenu_Idioma_Ingles"))
                ->isChecked());
    QVERIFY(!p.app->principal()
                 .findChild<QAction*>(QStringLiteral("Submenu_Idioma_Espanhol"))
                 ->isChecked());
    // The menu leaves the help file alone.
    QCOMPARE(p.files.read(QStringLiteral("help.hlp")),
             p.files.read(QStringLiteral("HELP_ESP_001.HLP")));
}

void TestLanguageSwitch::dialogChangesLanguageHelpAndMarks() {
    Switching& p = *program_;
    p.app->principal().findChild<QAction*>(QStringLiteral("Submenu_Idioma_Ingles"))->trigger();
    // The value -1 stays if the dialog never opens, and then the comparison with English fails.
    int markedOnOpen = -1;
    // The steps are registered before the trigger because they must run while the dialog is
    // showing, before control returns here.
    whenShown<TPIdioma>([&](TPIdioma* dialog) {
        markedOnOpen = dialog->marked();
        QTest::keyClick(dialog, Qt::Key_Up); // English -> Portuguese
        QVERIFY(dialog->CB_Portugues->isChecked() && !dialog->CB_Ingles->isChecked());
        dialog->Btn_OK->click();
    });
    p.app->principal().commands().barItem(Command::LanguageDialog)->trigger();
    // The dialog opens with the current language marked, here English from the menu switch just
    // before.
    QCOMPARE(markedOnOpen, int(English));
    QCOMPARE(p.app->ctx().settings.install.currentLanguage, int(Portuguese));
    QCOMPARE(p.seen(), Switching::expected(Portuguese));
    // Unlike the menu, accepting the dialog also replaces help.hlp with the Portuguese help file.
    QCOMPARE(p.files.read(QStringLiteral("help.hlp")),
             p.files.read(QStringLiteral("HELP_POR_001.HLP")));
    // The log must show the dialog's ACT LNG entry before its DES LNG entry.
    QVERIFY(inOrder(p.files.logLines(), {"ACT LNG", "DES LNG"}));
}

void TestLanguageSwitch::dialogCancelChangesNothing() {
    Switching& p = *program_;
    whenShown<TPIdioma>([](TPIdioma* dialog) {
        QTest::keyClick(dialog, Qt::Key_Down); // Spanish -> Portuguese
        dialog->Btn_Cancelar->click();
    });
    p.app->principal().commands().barItem(Command::LanguageDialog)->trigger();
    // Cancel must leave the language that was set before the dialog opened.
    QCOMPARE(p.app->ctx().settings.install.currentLanguage, int(Spanish));
    QCOMPARE(p.seen(), Switching::expected(Spanish));
}

void TestLanguageSwitch::aNameOrAFlagChoosesLikeTheCheckBox_data() {
    // Each row gives the object name of the control to click inside the dialog and the language
    // index that click must choose.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("language");
    QTest::newRow("name English") << "L_Ingles" << int(English);
    QTest::newRow("name Português") << "L_Portugues" << int(Portuguese);
    QTest::newRow("flag English") << "B_Ingles" << int(English);
    QTest::newRow("flag Português") << "B_Portugues" << int(Portuguese);
    QTest::newRow("check box English") << "CB_Ingles" << int(English);
}

void TestLanguageSwitch::aNameOrAFlagChoosesLikeTheCheckBox() {
    QFETCH(QString, control);
    QFETCH(int, language);
    Switching& p = *program_;
    QList<bool> marks;
    whenShown<TPIdioma>([&](TPIdioma* dialog) {
        auto* widget = dialog->findChild<QWidget*>(control);
        // The control must exist and be visible, or the mouse click would reach nothing and the
        // case would test nothing.
        QVERIFY2(widget && widget->isVisible(), qPrintable(control));
        // The click lands on the centre of the widget's own rectangle, as a person's click would.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        marks = {dialog->CB_Espanhol->isChecked(), dialog->CB_Ingles->isChecked(),
                 dialog->CB_Portugues->isChecked()};
        dialog->Btn_OK->click();
    });
    p.app->principal().commands().barItem(Command::LanguageDialog)->trigger();
    QList<bool> expectedMarks{false, false, false};
    // The marks list is read as Spanish, English, Portuguese, so this indexing takes those three
    // language values to be 0, 1 and 2 in that order.
    expectedMarks[language] = true;
    QCOMPARE(marks, expectedMarks);
    QCOMPARE(p.app->ctx().settings.install.currentLanguage, language);
    QCOMPARE(p.seen(), Switching::expected(language));
}

void TestLanguageSwitch::loneUnnamedShelfTakesTheLanguagesName_data() {
    // Each row gives whether a second shelf is made visible, the language item to trigger, and the
    // caption expected afterwards. A "-" means the caption must stay unchanged.
    QTest::addColumn<bool>("secondShelf");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English") << false << "Submenu_Idioma_Ingles"
                             << "Shelf";
    QTest::newRow("Portuguese") << false << "Submenu_Idioma_Portugues"
                                << "Estante";
    QTest::newRow("back to Spanish") << false << "Submenu_Idioma_Espanhol"
                                     << "Estantería";
    QTest::newRow("beside another shelf it stays") << true << "Submenu_Idioma_Ingles"
                                                   << "-";
}

void TestLanguageSwitch::loneUnnamedShelfTakesTheLanguagesName() {
    QFETCH(bool, secondShelf);
    QFETCH(QString, item);
    QFETCH(QString, expected);
    // The shared program is read again from an installation changed after its reset.
    Switching& inst = *program_;
    // The default library with its one shelf captioned "-".
    QByteArray library = inst.files.read(QStringLiteral("library_esp.dat"));
    // The shipped library stores text in CP1252 bytes, so the search string is encoded the same
    // way before it is compared with the raw file.
    const QByteArray shipped = *toCp1252(QStringLiteral("[Group0]\r\nCaption=Estantería\r\n"));
    QVERIFY(library.contains(shipped));
    library.replace(shipped, "[Group0]\r\nCaption=-\r\n");
    if (secondShelf) {
        // The search for "Visible=0" starts at [Group1], so the flag that is flipped belongs to
        // the second group and not to an earlier one.
        const qsizetype group1 = library.indexOf("[Group1]");
        const qsizetype hidden = library.indexOf("Visible=0", group1);
        // The condition group1 > 0 also requires [Group0] to come before [Group1] in the file.
        QVERIFY(group1 > 0 && hidden > group1);
        // The 9 is the length of "Visible=0", so exactly that flag is overwritten with
        // "Visible=1".
        library.replace(hidden, 9, "Visible=1");
    }
    // library.dat is written from the Spanish default with the changes above. An empty books.dat
    // leaves the library with no books.
    inst.files.write(QStringLiteral("library.dat"), library);
    inst.files.write(QStringLiteral("books.dat"), QByteArray());
    // startAfresh reads the changed files again, so the checks below see the edited installation
    // and not the state left by the reset.
    QVERIFY(inst.app->startAfresh());
    auto& app = inst.app;
    Library& lib = app->library();
    // With the flipped flag the library has two shelves, and otherwise it has one. Either way the
    // first shelf starts as "-".
    QCOMPARE(lib.countShelves(), secondShelf ? 2 : 1);
    QCOMPARE(lib.layout.groups[0].caption, QStringLiteral("-"));

    // The caption changes only when the unnamed shelf is the sole shelf. Beside another shelf it
    // stays "-", as the last data row expects.
    app->principal().findChild<QAction*>(item)->trigger();
    QCOMPARE(lib.layout.groups[0].caption, expected);
    // The side bar shows the new name at once.
    QCOMPARE(app->principal().Libreria_Vista->band(1)->header()->text(), expected);
}

QTEST_MAIN(TestLanguageSwitch)
#include "test_languageswitch.moc"
