/*
 * Starts the application on a temporary install whose tip file holds two tips, records the tip
 * shown during start-up, then reopens the screen from the help menu, presses the next button three
 * times and unticks the show-at-start box by clicking its label. Each whenShown handler is
 * registered before the call that shows the screen, because it does its work while the screen is
 * open. The test then checks that tips alternate, that the unticked box reached the settings, and
 * that each showing left its lines in the log.
 */
#include "forms/tesseraapp.h"
#include "forms/tpprincipal.h"
#include "forms/tptipscreen.h"
#include "support/gui.h"
#include "support/tempapp.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QUuid>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

class TestTipScreen : public QObject {
    Q_OBJECT
private slots:
    void nextAlternatesBetweenTwoTipsAndTheChoiceIsKept();
};

void TestTipScreen::nextAlternatesBetweenTwoTipsAndTheChoiceIsKept() {
    TempApp files;
    files.install(programFiles());
    files.write(QStringLiteral("net.dat"), "0\r\n/unused/\r\ntrue\r\ntrue\r\n");
    // With only two tips, a tip that differs from the previous one can only be the other tip. That
    // forces the alternation checked below.
    files.write(QStringLiteral("tip_esp.txt"), "001 Uno\r\n002 Dos\r\n");
    QStringList atStart;
    // Registered before startUp because the tip screen appears during start-up, and the handler
    // has to read it and close it there.
    whenShown<TPTipScreen>([&](TPTipScreen* tips) {
        atStart << tips->L_Tip->text();
        tips->Btn_Cerrar->click();
    });
    TesseraApp app(files.dir.path(), QUuid::createUuid().toString(), 0.0);
    QVERIFY(app.startUp());
    QCOMPARE(atStart.size(), 1);
    QVERIFY(atStart[0] == QLatin1String("Uno") || atStart[0] == QLatin1String("Dos"));
    QVERIFY(app.ctx().settings.ui.showTipsAtStart);

    QStringList shown;
    bool nextEnabled = false;
    whenShown<TPTipScreen>([&](TPTipScreen* tips) {
        nextEnabled = tips->Btn_Siguiente->isEnabled();
        shown << tips->L_Tip->text();
        for (int i = 0; i < 3; ++i) {
            tips->Btn_Siguiente->click();
            shown << tips->L_Tip->text();
        }
        QTest::mouseClick(tips->L_Mostrar, Qt::LeftButton); // the label toggles the box
        QVERIFY(!tips->CB_Mostrar->isChecked());
        tips->Btn_Cerrar->click();
    });
    app.principal().findChild<QAction*>(QStringLiteral("Submenu_Ayuda_Tip"))->trigger();
    QVERIFY(nextEnabled);
    QCOMPARE(shown.size(), 4);
    // If start-up showed "Uno", the expected sequence is Dos, Uno, Dos, Uno, so shown[0] equals
    // shown[2].
    QVERIFY(shown[0] != atStart[0]); // a new showing never repeats the last tip
    for (int i = 1; i < 4; ++i) QVERIFY(shown[i] != shown[i - 1]);
    QCOMPARE(shown[0], shown[2]);
    QVERIFY(!app.ctx().settings.ui.showTipsAtStart);
    // Each showing must leave an ACT TIP / DES TIP pair after the line that precedes it, in this
    // order.
    QVERIFY(inOrder(files.logLines(), {"MIN sht", "ACT TIP", "DES TIP", "MIN sc hf", "ACT TIP", "DES TIP"}));
}

QTEST_MAIN(TestTipScreen)
#include "test_tipscreen.moc"
