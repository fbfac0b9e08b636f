#include "forms/network/tplogin.h"
#include "forms/network/tpperdidaconexion.h"
#include "forms/tesseraapp.h"
#include "forms/tpmensaje.h"
#include "forms/tpprincipal.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "shell/paths.h"
#include "support/program.h"

#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

// The program's tick runs the duties the settings ask for and takes back the one-off
// requests it has served, so that each runs once; when the shared folder goes away the
// lost-connection window holds the program until it is back.
class TestMainTimer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(p.start()); }
    void init() {
        QVERIFY(p.reset());
        shared = std::make_unique<QTemporaryDir>();
    }
    void requestsAreServedOnce();
    void lostFolderHoldsTheProgramUntilItIsBack_data();
    void lostFolderHoldsTheProgramUntilItIsBack();
    void givingUpEndsTheSession();
    void networkDutiesOfTheTick();

private:
    // A users folder with the Admin, where the program looks for it.
    bool shareUsersFolder() {
        Context& ctx = p.app->ctx();
        ctx.settings.install.netDataDir =
            withTrailingSeparator(QDir(shared->path()).filePath(QStringLiteral("t_users")));
        return createUsersFolder(ctx, shared->path()) && ensureAdministrator(ctx);
    }
    QString adminDir() const { return withoutTrailingSeparator(adminFolder(p.app->ctx())); }
    QString awayDir() const { return QDir(shared->path()).filePath(QStringLiteral("away")); }

    SharedProgram p;
    std::unique_ptr<QTemporaryDir> shared; // the classroom's shared folder, one per case
};

void TestMainTimer::requestsAreServedOnce() {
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

// A register lookup while the admin folder is away: after the ninth failure the window
// holds it (the tick stopped, Escape and the close button refused); once the folder is
// back the window closes by itself, the tick runs again (when it ran before: not during a
// login) and the lookup ends with its answer.
void TestMainTimer::lostFolderHoldsTheProgramUntilItIsBack_data() {
    QTest::addColumn<bool>("ticking");
    QTest::newRow("while working") << true;
    QTest::newRow("before a login") << false;
}

void TestMainTimer::lostFolderHoldsTheProgramUntilItIsBack() {
    QFETCH(bool, ticking);
    QVERIFY(shareUsersFolder());
    QVERIFY(QDir().rename(adminDir(), awayDir()));
    QVERIFY(p.app->timers().isActive());
    if (!ticking) p.app->timers().stop();
    TPPerdidaConexion& window = p.app->perdidaConexion();

    bool tickStopped = false;
    bool heldOnEscape = false;
    bool heldOnClose = false;
    bool barsMoved = false;
    const auto shown = whenShown<TPPerdidaConexion>([&](TPPerdidaConexion* w) {
        tickStopped = !p.app->timers().isActive();
        QTest::keyClick(w, Qt::Key_Escape);
        heldOnEscape = w->isVisible();
        w->close();
        heldOnClose = w->isVisible();
        // The bars run while the window waits for the folder.
        const int left = w->Barra1->x();
        QTimer::singleShot(2 * TPPerdidaConexion::TimerMs + 50, w, [&, w, left] {
            barsMoved =
                w->Barra1->x() != left && w->Barra2->x() == w->Barra1->x() + w->Barra1->width();
            QDir().rename(awayDir(), adminDir());
        });
    });
    const int next = NextUserNumber(p.app->ctx());

    QVERIFY(*shown);
    QVERIFY(tickStopped);
    QVERIFY(heldOnEscape);
    QVERIFY(heldOnClose);
    QVERIFY(barsMoved);
    QCOMPARE(next, 1);
    QVERIFY(!window.isVisible());
    QCOMPARE(p.app->timers().isActive(), ticking);
    QVERIFY(!p.app->ctx().settings.run.fatalError);
    QVERIFY(inOrder(p.log(), {"ACT LOST CONN", "DES LOST CONN"}));
    QCOMPARE(p.log().count(QStringLiteral("ACT LOST CONN")), 1);
}

// "Salir": the session is given up for good. The window closes, the tick stays off, the
// fatal flag keeps everything still, and whoever ends the session hears of it; the
// program itself does not stop.
void TestMainTimer::givingUpEndsTheSession() {
    QVERIFY(shareUsersFolder());
    QVERIFY(QDir().rename(adminDir(), awayDir()));
    TPPerdidaConexion& window = p.app->perdidaConexion();
    QSignalSpy gaveUp(&window, &TPPerdidaConexion::gaveUp);
    const auto shown = whenShown<TPPerdidaConexion>(
        [](TPPerdidaConexion* w) { QTest::mouseClick(w->Btn_Salir, Qt::LeftButton); });
    const int next = NextUserNumber(p.app->ctx());

    QVERIFY(*shown);
    QCOMPARE(next, 0);
    QCOMPARE(gaveUp.count(), 1);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.Timer->isActive());
    QVERIFY(!p.app->timers().isActive());
    const Settings& s = p.app->ctx().settings;
    QVERIFY(s.run.fatalError);
    // Nothing can reach the shared folder: giving up ends the program.
    QVERIFY(s.run.terminateRequested);
    QVERIFY(p.app->principal().isVisible());
    QVERIFY(inOrder(p.log(), {"ACT LOST CONN", "DES LOST CONN"}));
}

// With a user logged in at a classroom computer the tick rewrites his session marker; with
// the console open it checks that he and the computer are still active.
void TestMainTimer::networkDutiesOfTheTick() {
    QVERIFY(shareUsersFolder());
    Context& ctx = p.app->ctx();
    Settings& s = ctx.settings;
    p.app->timers().stop();
    s.install.singleUser = false;
    s.install.computerId = QStringLiteral("0000000077");
    s.install.userFolder = QStringLiteral("admin");
    s.run.userLoggedIn = true;
    s.admin.usersRefreshPeriod = 2;
    s.admin.adminRefreshPeriod = 3;
    s.admin.connectionCheckPeriod = 2;
    s.admin.adminConsoleOpen = true;
    QVERIFY(registerThisComputer(ctx));
    const QString marker = QDir(adminDir()).filePath(QStringLiteral("id_disk.dat"));
    QSignalSpy inactive(p.app.get(), &TesseraApp::accountInactive);

    s.run.tickCounter = 3; // the next tick is the fourth: two seconds
    p.app->timers().tick();
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("0000000077\r\n"));
    file.close();
    QCOMPARE(inactive.count(), 0);

    // The computer switched off in the register: the next check asks for the logout.
    ComputerRecord computer = ReadComputer(ctx, s.install.computerId).value();
    computer.inactive = true;
    QVERIFY(WriteComputer(ctx, s.install.computerId, computer));
    QVERIFY(QFile::remove(marker));
    p.app->timers().tick(); // tick 5: neither duty
    QVERIFY(!QFileInfo::exists(marker));
    QCOMPARE(inactive.count(), 0);
    // The logout that follows tells why and offers the login, which this case leaves.
    AutoAnswer<TPMensaje> answers(
        [](TPMensaje* box) { (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click(); });
    auto login = whenShown<TPLogin>([](TPLogin* dialog) { dialog->Btn_Salir->click(); });
    s.run.tickCounter = 7;
    p.app->timers().tick();
    QVERIFY(QFileInfo::exists(marker));
    QCOMPARE(inactive.count(), 1);
    QVERIFY(*login);
    QVERIFY(!ctx.session.loggedIn());
}

QTEST_MAIN(TestMainTimer)
#include "test_maintimer.moc"
