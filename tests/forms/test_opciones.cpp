/*
 * Tests the options dialog as a user drives it: Cancel against Escape for the looks it changes at
 * once, Defaults, OK with the values typed in, the page boxes, the password, and the bar layout
 * and window placement kept between runs. One OptionsProgram is started once and reset before each
 * case. withOptions opens the dialog from the bar command and runs a case's steps inside its modal
 * loop once it is shown, then closes it if the steps left it open. looks() snapshots both the
 * stored look settings and what the main window actually shows. The QTest::toString specialisation
 * lets QCOMPARE print two snapshots when they differ.
 */
#include "forms/barslayout.h"
#include "forms/shelfbar.h"
#include "forms/tesseraapp.h"
#include "forms/tpopciones.h"
#include "forms/tpprincipal.h"
#include "support/program.h"
#include "support/tempapp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QUuid>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// A started program in its own installed application directory.
struct OptionsProgram : SharedProgram {
    Settings& settings() { return app->ctx().settings; }
    TPPrincipal& main() { return app->principal(); }
    // Opens the options dialog from the bar's button, modally as the menus do, and
    // runs the steps once its activation has filled it; true when they ran (a
    // disabled button opens nothing).
    bool withOptions(std::function<void(TPOpciones&)> steps) {
        // The steps run in the whenShown callback while the dialog is modal; *ran becomes true
        // only if that callback fired.
        auto ran = whenShown<TPOpciones>([steps](TPOpciones* dialog) {
            steps(*dialog);
            // A failed check leaves the steps early; the dialog must not stay open.
            if (dialog->isVisible()) dialog->done(QDialog::Rejected);
        });
        // The trigger returns only once the modal dialog has closed, so the settings can be
        // checked straight after.
        main().commands().barItem(Command::Options)->trigger();
        return *ran;
    }
};

// The looks the dialog changes at once, as the program shows them.
struct Looks {
    // Each look is held twice where possible, once as stored (toolbarStyle, transparency,
    // windowColour) and once as the window shows it (barAlpha, shownColour, barSheet), so a
    // mismatch between the two shows up.
    int toolbarStyle, libraryStyle, transparency, barAlpha;
    QColor windowColour, shownColour;
    QString barSheet; // the bar look the bars wear
    // The defaulted comparison checks all seven members.
    bool operator==(const Looks&) const = default;
};

// The bar alpha and the bar look are both read from Barra_Tools.
Looks looks(OptionsProgram& p) {
    const Settings& s = p.settings();
    return {s.ui.toolbarStyle,
            s.ui.libraryStyle,
            s.ui.toolbarTransparency,
            barTransparency(*p.main().Barra_Tools),
            s.ui.windowColour,
            windowColour(p.main()),
            p.main().Barra_Tools->styleSheet()};
}

// Gives the text shown for a Looks when QCOMPARE fails; the string comes from QTest::toString,
// which QTest frees. The bar look is reported only by its length.
char* describe(const Looks& l) {
    return QTest::toString(
        QStringLiteral("bars %1, shelves %2, transparency %3 (bars %4), colour %5 "
                       "(shown %6), bar look of %7 characters")
            .arg(l.toolbarStyle)
            .arg(l.libraryStyle)
            .arg(l.transparency)
            .arg(l.barAlpha)
            .arg(l.windowColour.name(), l.shownColour.name())
            .arg(l.barSheet.size()));
}

// Picks a colour in the colour dialog that the swatch opens.
void pickColour(TPOpciones& dialog, const QColor& colour) {
    // The picker gets the colour and is accepted, as if a person chose it, and the dialog takes it
    // from there.
    whenShown<QColorDialog>([colour](QColorDialog* picker) {
        picker->setCurrentColor(colour);
        picker->accept();
    });
    dialog.Panel_ColorFondo->click();
}

// The colour that cancelAndEscape picks and expects to see.
const QColor Chosen(200, 30, 40);

// A click on the box itself, as a person aims it.
void clickBox(QCheckBox* box) {
    // QTest clicks the widget's centre by default; this aims six pixels in, half way down, where
    // the box sits rather than its label.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}
} // namespace

namespace QTest {
// Lets QCOMPARE print two Looks values side by side on failure.
template <> char* toString(const Looks& l) {
    return describe(l);
}
} // namespace QTest

class TestOpciones : public QObject {
    Q_OBJECT
    // One program for the cases, put back to a fresh start before each.
    std::unique_ptr<OptionsProgram> program_;

private slots:
    void initTestCase() {
        program_ = std::make_unique<OptionsProgram>();
        QVERIFY(program_->start());
    }
    void init() { QVERIFY(program_->reset()); }
    void cleanupTestCase() { program_.reset(); }
    void cancelAndEscape_data();
    void cancelAndEscape();
    void shelfViewAfterCancelAndEscape_data();
    void shelfViewAfterCancelAndEscape();
    void defaultsThenOk();
    void okTakesTheControls();
    void lastShownPageCannotBeUnticked();
    void opensOnTheOptionsPage();
    void protectionFillsThePassword();
    void barsLayoutRoundTrip();
    void badBarsLayoutChangesNothing_data();
    void badBarsLayoutChangesNothing();
    void placementComesBackOnAScreen();
};

void TestOpciones::cancelAndEscape_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("Cancel puts the looks back") << true;
    QTest::newRow("Escape keeps the looks") << false;
}

void TestOpciones::cancelAndEscape() {
    QFETCH(bool, cancel);
    OptionsProgram& p = *program_;
    QVERIFY(p.started);
    Settings& s = p.settings();
    // The bars wear the stored transparency, as the interface style puts it on them.
    applyBarTransparency(p.main(), s.ui.toolbarTransparency);
    const Looks before = looks(p);
    // Only the log lines written after this count are checked later.
    const int logLines = p.files.logLines().size();
    Looks during{};

    QVERIFY(p.withOptions([&](TPOpciones& d) {
        // Cancel stays disabled until some change is made; after the changes it must be enabled.
        QVERIFY(d.Btn_Cancelar->isVisible());
        QVERIFY(!d.Btn_Cancelar->isEnabled());
        d.libraryStyles->button(2)->click();
        d.toolbarStyles->button(0)->click();
        d.TB_Transparencia->setValue(4);
        pickColour(d, Chosen);
        d.CB_DistinguirMayusculas->click();
        d.Ed_Nombre_Usuario->setText(QStringLiteral("Ana"));
        during = looks(p);
        QVERIFY(d.Btn_Cancelar->isEnabled());
        if (cancel)
            d.Btn_Cancelar->click();
        else
            QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    }));

    // The standard bar look is the platform's own: no style sheet.
    QVERIFY(!before.barSheet.isEmpty());
    // Each change shows at once: bar style 0, shelf style 2, and the slider's 4 appearing as 64 in
    // both the setting and the bar alpha. The chosen colour is both stored and shown, and the bar
    // look carries no sheet.
    QCOMPARE(during, (Looks{0, 2, 64, 64, Chosen, Chosen, QString()}));
    // Cancel restores every look; Escape closes the dialog but keeps what was already applied.
    QCOMPARE(looks(p), cancel ? before : during);
    // The rest waits for OK and is dropped either way.
    QVERIFY(!s.practice.distinguishCase);
    QVERIFY(s.user.userName.isEmpty());
    QVERIFY(inOrder(p.files.logLines().mid(logLines), {"ACT OPTS", "DES OPTS"}));
}

void TestOpciones::shelfViewAfterCancelAndEscape_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("Cancel puts the shelf view back, on screen and on disk") << true;
    QTest::newRow("Escape keeps the new shelf view") << false;
}

void TestOpciones::shelfViewAfterCancelAndEscape() {
    QFETCH(bool, cancel);
    OptionsProgram& p = *program_;
    QVERIFY(p.started);
    Library& library = p.app->library();
    // Two more shelves make three, enough to see one-open-at-a-time take effect.
    library.addShelf(QStringLiteral("Segunda"));
    library.addShelf(QStringLiteral("Tercera"));
    p.app->library().reloaded();
    ShelfBar& view = *p.main().Libreria_Vista;
    // A tree-like style with the first and the third shelf open.
    QCOMPARE(p.settings().ui.libraryStyle, 11);
    QCOMPARE(view.viewStyle(), 11);
    // The groups' expanded flags only reach the view after reloaded().
    library.layout.groups[0].expanded = true;
    library.layout.groups[1].expanded = false;
    library.layout.groups[2].expanded = true;
    library.reloaded();
    const auto openShelves = [&view] {
        QList<int> open;
        for (int shelf = 1; shelf <= 3; ++shelf)
            if (view.isShelfExpanded(shelf)) open << shelf;
        return open;
    };
    // The ten shelf menu items must carry check marks matching the open shelves.
    const auto markedShelves = [&p] {
        QList<int> marked;
        for (int k = 0; k < 10; ++k)
            if (p.main().commands().shelfItem(MirrorPlace::Menu, k + 1)->isChecked())
                marked << k + 1;
        return marked;
    };
    QCOMPARE(openShelves(), (QList<int>{1, 3}));
    // This saved file is what a Cancel must reproduce exactly.
    p.app->saveLibrary();
    const QByteArray saved = p.files.read(QStringLiteral("library.dat"));
    QVERIFY(saved.contains("View=11"));

    QVERIFY(p.withOptions([&](TPOpciones& d) {
        // "Office 1" shows one shelf at a time: the others close at once.
        d.libraryStyles->button(2)->click();
        QCOMPARE(view.viewStyle(), 2);
        QCOMPARE(openShelves().size(), 1);
        if (cancel)
            d.Btn_Cancelar->click();
        else
            QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    }));
    // Saving again after the dialog shows whether Cancel also restored the stored layout: the file
    // must match the earlier bytes.
    p.app->saveLibrary();

    if (cancel) {
        QCOMPARE(view.viewStyle(), 11);
        QCOMPARE(openShelves(), (QList<int>{1, 3}));
        QCOMPARE(markedShelves(), (QList<int>{1, 3}));
        QCOMPARE(p.files.read(QStringLiteral("library.dat")), saved);
    } else {
        QCOMPARE(view.viewStyle(), 2);
        // After Escape the stored view is style 2, written with CRLF line ends.
        QVERIFY(p.files.read(QStringLiteral("library.dat")).contains("View=2\r\n"));
    }
}

void TestOpciones::defaultsThenOk() {
    OptionsProgram& p = *program_;
    Settings& s = p.settings();
    // Every value is set away from its default, so that Defaults visibly moves each one.
    s.ui.libraryStyle = 2;
    s.ui.toolbarStyle = 0;
    s.ui.toolbarTransparency = 64;
    s.practice.tabWidth = 220;
    s.practice.showTotalRecords = s.practice.showLevel0Records = s.practice.confirmRecordDeletion =
        false;
    s.practice.backupDir = QStringLiteral("/elsewhere/");
    s.practice.backupInterval = 60;
    s.ui.showTipsAtStart = s.ui.downloadNews = s.ui.showHints = s.practice.distinguishAccents =
        false;
    s.user.protectUserData = true;
    s.user.userDataPassword = QStringLiteral("clave");
    s.user.userName = QStringLiteral("Ana");
    s.ui.showPage[3] = false;
    // These two start at non-default values too, so their change to the defaults can be seen.
    QCOMPARE(s.practice.tabPosition, 3);
    QVERIFY(!s.practice.distinguishCase);
    const QColor colour = windowColour(p.main());

    QVERIFY(p.withOptions([](TPOpciones& d) {
        d.Btn_Defecto->click();
        d.Btn_OK->click();
    }));

    QVERIFY(s.practice.distinguishCase);
    QCOMPARE(s.practice.tabPosition, 0);
    QCOMPARE(s.ui.libraryStyle, 7);
    QCOMPARE(s.ui.toolbarStyle, 3);
    QCOMPARE(s.ui.toolbarTransparency, 208);
    QCOMPARE(barTransparency(*p.main().Barra_Interfaz), 208);
    QCOMPARE(s.practice.tabWidth, 150);
    QVERIFY(s.practice.showTotalRecords && s.practice.showLevel0Records &&
            s.practice.confirmRecordDeletion);
    // The default backup folder is the "backup/" folder under the program's own directory.
    QCOMPARE(s.practice.backupDir, s.install.appDir + QStringLiteral("backup/"));
    QCOMPARE(s.practice.backupInterval, 15);
    QVERIFY(s.ui.showTipsAtStart && s.ui.downloadNews && s.ui.showHints &&
            s.practice.distinguishAccents);
    QVERIFY(!s.user.protectUserData);
    QVERIFY(s.user.userDataPassword.isEmpty());
    QCOMPARE(s.ui.interfaceStyle, 3);
    // The colour, the user data and the pages are not the defaults' business.
    QCOMPARE(windowColour(p.main()), colour);
    QCOMPARE(s.user.userName, QStringLiteral("Ana"));
    QVERIFY(!s.ui.showPage[3]);
}

void TestOpciones::okTakesTheControls() {
    OptionsProgram& p = *program_;
    Settings& s = p.settings();
    s.user.userDetails = QStringLiteral("uno\r\ndos");
    QVERIFY(p.withOptions([](TPOpciones& d) {
        d.Panel_Opciones->setCurrentIndex(3);
        // Forty characters typed into the name are stored as the first 32.
        d.Ed_Nombre_Usuario->setText(QString(40, QLatin1Char('n')));
        QTest::keyClicks(d.Ed_Email_Usuario, QStringLiteral("ana@example.org"));
        // Characters Windows-1252 lacks never reach the fields.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("日本"));
        QApplication::sendEvent(d.Ed_Email_Usuario, &typed);
        d.Ed_Email_Usuario->insert(QStringLiteral("€日"));
        d.Ed_Datos_Usuario->appendPlainText(QStringLiteral("tres"));
        // The line of CJK characters is dropped entirely, and the kept lines are joined with CRLF.
        d.Ed_Datos_Usuario->appendPlainText(QStringLiteral("日本"));
        d.Ed_PosTabs->setCurrentIndex(0);
        d.Ed_AnchoTabs->setValue(230);
        d.SE_TiempoBackUp->setValue(40);
        d.Ed_MostrarReg0->click();
        d.CB_DistinguirAcentos->click();
        // Unticking page box 6 clears only showPage[6].
        d.pageBoxes[6]->click();
        d.Btn_OK->click();
    }));
    QCOMPARE(s.user.userName, QString(32, QLatin1Char('n')));
    QCOMPARE(s.user.userEmail, QStringLiteral("ana@example.org"));
    QCOMPARE(s.user.userDetails, QStringLiteral("uno\r\ndos\r\ntres"));
    QCOMPARE(s.practice.tabPosition, 0);
    QCOMPARE(s.practice.tabWidth, 230);
    QCOMPARE(s.practice.backupInterval, 40);
    QVERIFY(!s.practice.showLevel0Records);
    QVERIFY(!s.practice.distinguishAccents);
    QCOMPARE(s.ui.showPage, (std::array<bool, 8>{true, true, true, true, true, true, false, true}));
}

void TestOpciones::lastShownPageCannotBeUnticked() {
    OptionsProgram& p = *program_;
    // A user who shows only the practice page; the summary box is never changed here.
    p.settings().ui.showPage = {false, false, false, true, false, false, false, false};
    QVERIFY(p.withOptions([](TPOpciones& d) {
        d.Panel_Opciones->setCurrentIndex(4);
        QCheckBox* practice = d.pageBoxes[3];
        QCheckBox* notes = d.pageBoxes[1];
        QVERIFY(!d.L_Resumen->isEnabled());
        QVERIFY(!practice->isEnabled());
        clickBox(practice);
        QVERIFY(practice->isChecked());

        // With two pages ticked, both boxes become enabled again.
        clickBox(notes);
        QVERIFY(notes->isChecked());
        QVERIFY(practice->isEnabled() && notes->isEnabled());
        QVERIFY(!d.L_Resumen->isEnabled());

        // Unticking practice leaves notes as the only page shown, so the notes box is disabled in
        // turn.
        clickBox(practice);
        QVERIFY(!practice->isChecked());
        QVERIFY(!notes->isEnabled());
        QVERIFY(practice->isEnabled());
        d.Btn_OK->click();
    }));
    // Only page 1 remains shown; the summary label stayed disabled throughout.
    QCOMPARE(p.settings().ui.showPage,
             (std::array<bool, 8>{false, true, false, false, false, false, false, false}));
}

void TestOpciones::opensOnTheOptionsPage() {
    OptionsProgram& p = *program_;
    // The stored page is one above the tab index: 2 opens tab 1, and leaving on tab 3 stores 4,
    // even when the dialog is left with Escape.
    p.settings().ui.optionsPage = 2;
    int opened = -1;
    QVERIFY(p.withOptions([&](TPOpciones& d) {
        opened = d.Panel_Opciones->currentIndex();
        d.Panel_Opciones->setCurrentIndex(3);
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    QCOMPARE(opened, 1);
    QCOMPARE(p.settings().ui.optionsPage, 4);
}

void TestOpciones::protectionFillsThePassword() {
    OptionsProgram& p = *program_;
    Settings& s = p.settings();
    s.user.userDataPassword = QStringLiteral("clave");
    QVERIFY(p.withOptions([](TPOpciones& d) {
        // With protection off, the field stays empty and disabled even though a password is
        // stored.
        QVERIFY(!d.Ed_Contrasenha->isEnabled());
        QVERIFY(d.Ed_Contrasenha->text().isEmpty());
        // Ticking protection brings the stored password back into the field; unticking it empties
        // the field again.
        d.L_ProtegerDatos->click();
        QVERIFY(d.Ed_Contrasenha->isEnabled());
        QCOMPARE(d.Ed_Contrasenha->text(), QStringLiteral("clave"));
        d.L_ProtegerDatos->click();
        QVERIFY(!d.Ed_Contrasenha->isEnabled());
        QVERIFY(d.Ed_Contrasenha->text().isEmpty());
        d.L_ProtegerDatos->click();
        d.Ed_Contrasenha->setText(QStringLiteral("nueva-clave"));
        d.Btn_OK->click();
    }));
    QVERIFY(s.user.protectUserData);
    // The eleven characters typed are stored as their first eight.
    QCOMPARE(s.user.userDataPassword, QStringLiteral("nueva-cl"));
}

void TestOpciones::barsLayoutRoundTrip() {
    OptionsProgram& p = *program_;
    TPPrincipal& main = p.main();
    const QString path = p.files.path(QStringLiteral("bars.dat"));
    // The saved layout has the interface bar hidden and the library bar on the left.
    main.Barra_Interfaz->hide();
    main.removeToolBar(main.Barra_Libreria);
    main.addToolBar(Qt::LeftToolBarArea, main.Barra_Libreria);
    main.Barra_Libreria->show();
    QVERIFY(saveBarsLayout(main, path));
    QVERIFY(p.files.read(QStringLiteral("bars.dat")).startsWith("[Bars]\r\n"));

    // The layout is changed back before loading, so only the file can restore the hidden bar and
    // the left placement.
    main.Barra_Interfaz->show();
    main.removeToolBar(main.Barra_Libreria);
    main.addToolBar(Qt::TopToolBarArea, main.Barra_Libreria);
    main.Barra_Libreria->show();
    QVERIFY(loadBarsLayout(main, path));
    QVERIFY(main.Barra_Interfaz->isHidden());
    QCOMPARE(main.toolBarArea(main.Barra_Libreria), Qt::LeftToolBarArea);
}

void TestOpciones::badBarsLayoutChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("another program's layout") << QByteArray("[Settings]\r\nSize=3\r\n");
    QTest::newRow("damaged state") << QByteArray("[Bars]\r\nVersion=1\r\nState=AAAA$$$\r\n");
    QTest::newRow("other version") << QByteArray("[Bars]\r\nVersion=9\r\nState=AAAA\r\n");
    // A line of toolbars claiming 1,761,636,352 bars, which Qt would go through one by one.
    QTest::newRow("a count of bars beyond the data") << QByteArray(
        "[Bars]\r\nVersion=1\r\nState=AAAA/wAAAAH9AAAAAAAAAAAAAAAAAAAABAAAAAQAAAAIAAAACPwAAA"
        "ABAAAAAGkAcABhAGwBAAAAAP////8AAAAAAAAAAAAAABIAQgBhAHIAXwBMAGkAYgByAG8BAAAAAP////"
        "8AAAAAAAAAAAAAABYAQgBhAHIAXwBFAGQAaQBjAGkAbwBuAQAAAAD/////AAAAAAAAAAA=\r\n");
    // A dock area numbered 7 where the window has four.
    QTest::newRow("a dock area that does not exist") << QByteArray(
        "[Bars]\r\nVersion=1\r\nState=AAAA/"
        "wAAAAH9AAAAAQAAAAcAAAAAAAAAAPwBAAAAAAAAAAAAAAAAAAAABAAAAAQAAAAIAAAACA==\r\n");
}

// Each row must be refused without touching the window. An empty row writes no file, so the load
// finds nothing.
void TestOpciones::badBarsLayoutChangesNothing() {
    QFETCH(QByteArray, content);
    OptionsProgram& p = *program_;
    TPPrincipal& main = p.main();
    if (!content.isEmpty()) p.files.write(QStringLiteral("bars.dat"), content);
    // State version 1 is taken before and after the load, to show that a refused file changes
    // nothing.
    const QByteArray before = main.saveState(1);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!loadBarsLayout(main, p.files.path(QStringLiteral("bars.dat"))));
    // Refusing a layout is a look at a few hundred bytes, not minutes of start-up.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(main.saveState(1), before);
}

void TestOpciones::placementComesBackOnAScreen() {
    OptionsProgram& p = *program_;
    TPPrincipal& main = p.main();
    Settings& s = p.settings();
    s.ui.startMaximised = false;
    main.showNormal();
    // A rectangle far outside any screen must be moved back to where the primary screen's
    // available area can show it.
    s.ui.mainWindowRect = QRect(40000, 40000, 900, 700);
    restoreWindowPlacement(main, s);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.intersects(main.geometry()));

    // Recording a normal window keeps its exact rectangle and marks it as not maximised.
    main.setGeometry(QRect(20, 30, 800, 600));
    recordWindowPlacement(main, s);
    QVERIFY(!s.ui.mainWindowMaximised);
    QCOMPARE(s.ui.mainWindowRect, QRect(20, 30, 800, 600));
}

QTEST_MAIN(TestOpciones)
#include "test_opciones.moc"
