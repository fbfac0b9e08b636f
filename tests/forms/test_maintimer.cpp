#include "forms/tesseraapp.h"
#include "forms/tpprincipal.h"
#include "support/program.h"

#include <QTimer>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

// The program's tick runs the duties the settings ask for and takes back the one-off
// requests it has served, so that each runs once.
class TestMainTimer : public QObject {
    Q_OBJECT
private slots:
    void requestsAreServedOnce();
};

void TestMainTimer::requestsAreServedOnce() {
    Program p;
    QVERIFY(p.started);
    Settings& s = p.app->ctx().settings;
    p.app->timers().stop();
    s.ui.showTipsAtStart = true;
    s.run.mainRelayoutPending = s.run.editorRelayoutPending = true;
    s.run.tipsAfterLoginRequest = s.run.tipsAllowed = true;
    s.run.tickCounter = 0;
    const int tipsBefore = p.tips.answered;

    p.app->timers().tick(); // tick 1: the tip waits for an even tick
    QVERIFY(!s.run.mainRelayoutPending);
    QVERIFY(!s.run.editorRelayoutPending);
    QVERIFY(s.run.tipsAfterLoginRequest);
    QCOMPARE(p.tips.answered, tipsBefore);

    p.app->timers().tick(); // tick 2
    QVERIFY(!s.run.tipsAfterLoginRequest);
    QTRY_COMPARE(p.tips.answered, tipsBefore + 1);
    p.app->timers().tick();
    p.app->timers().tick();
    QCOMPARE(p.tips.answered, tipsBefore + 1);
    QCOMPARE(s.run.tickCounter, 4);
}

QTEST_MAIN(TestMainTimer)
#include "test_maintimer.moc"
