/*
 * Checks which timer duties one tick calls for, given the settings, the tick number and whether
 * the chronometer runs. Each data row starts from a default Settings, applies its setup function,
 * and compares the duty names from dueTimerDuties, in the order it yields them, with the expected
 * list. The rows fit two ticks per second. A period of n seconds falls due on ticks that are
 * multiples of 2n, and a period of 0 counts as one second, which means every even tick.
 */
#include "interface/timerduties.h"
#include "shell/settings.h"

#include <QtTest>
#include <functional>

using namespace tessera;

namespace {
using Setup = std::function<void(Settings&)>;

// Turns a duty into a readable name so that a failing comparison prints words; a value outside the
// listed enumerators comes back as "?".
QString nameOf(TimerDuty duty) {
    switch (duty) {
    case TimerDuty::ChronometerDisplay:
        return QStringLiteral("chronometer");
    case TimerDuty::MainRelayout:
        return QStringLiteral("main relayout");
    case TimerDuty::EditorRelayout:
        return QStringLiteral("editor relayout");
    case TimerDuty::Heartbeat:
        return QStringLiteral("heartbeat");
    case TimerDuty::News:
        return QStringLiteral("news");
    case TimerDuty::ConsoleRefresh:
        return QStringLiteral("console refresh");
    case TimerDuty::AccountCheck:
        return QStringLiteral("account check");
    case TimerDuty::TipAfterLogin:
        return QStringLiteral("tip after login");
    }
    return QStringLiteral("?");
}

// Keeps the order in which dueTimerDuties returns the duties, which the last row depends on.
QStringList due(const Settings& s, qint32 tick, bool chronometerRunning) {
    QStringList names;
    for (TimerDuty duty : dueTimerDuties(s, tick, chronometerRunning))
        names << nameOf(duty);
    return names;
}

// A user logged in at a computer of a multi-user installation.
void loggedIn(Settings& s) {
    // Heartbeat and account check both need multi-user mode with a login; the rows that clear
    // either condition show the duty stopping.
    s.install.singleUser = false;
    s.install.userFolder = QStringLiteral("ana/");
    s.run.userLoggedIn = true;
    s.admin.connectionCheckPeriod = 7; // the account check out of the way of the ticks below
}

void admin(Settings& s) {
    loggedIn(s);
    s.install.userFolder = QStringLiteral("admin/");
    // Both periods are 5 seconds, so the account check is due on tick 20 of the last row but not
    // on tick 3 of the console refresh row.
    s.admin.adminRefreshPeriod = 5;
    s.admin.connectionCheckPeriod = 5;
}
} // namespace

// Lets the std::function setup be stored in a QTest data column and fetched back with QFETCH.
Q_DECLARE_METATYPE(Setup)

class TestTimerDuties : public QObject {
    Q_OBJECT
private slots:
    void dutiesOfATick_data();
    void dutiesOfATick();
};

void TestTimerDuties::dutiesOfATick_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("tick");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("chronometerRunning");

    // Values must be streamed in the order of the addColumn calls above; chronometerRunning
    // defaults to false so most rows can leave it out.
    const auto row = [](const char* name, Setup setup, int tick, QStringList expected,
                        bool chronometerRunning = false) {
        QTest::newRow(name) << setup << tick << expected << chronometerRunning;
    };
    row("a quiet single-user tick", [](Settings&) {}, 4, {});
    row(
        "everything asked for while the fatal flag is set",
        [](Settings& s) {
            admin(s);
            // The fatal flag outranks every other condition: with all duties asked for, on a tick
            // where each would be due, nothing is returned.
            s.run.fatalError = true;
            s.run.mainRelayoutPending = s.run.editorRelayoutPending = true;
            s.ui.downloadNews = s.admin.adminConsoleOpen = true;
            s.run.tipsAfterLoginRequest = s.run.tipsAllowed = true;
        },
        20, {}, true);
    row(
        "running chronometer", [](Settings&) {}, 3, {"chronometer"}, true);
    row(
        "chronometer not running", [](Settings&) {}, 3, {}, false);
    row("both relayouts pending",
        [](Settings& s) { s.run.mainRelayoutPending = s.run.editorRelayoutPending = true; }, 7,
        {"main relayout", "editor relayout"});

    // A period of 2 seconds is 4 ticks: tick 8 is a multiple of 4, while tick 6 in the next row is
    // not.
    row("heartbeat on its period",
        [](Settings& s) {
            loggedIn(s);
            s.admin.usersRefreshPeriod = 2;
        },
        8, {"heartbeat"});
    row("heartbeat between its periods",
        [](Settings& s) {
            loggedIn(s);
            s.admin.usersRefreshPeriod = 2;
        },
        6, {});
    // With the default usersRefreshPeriod of 0, the heartbeat comes on tick 2.
    row("heartbeat period 0 counts as one second", [](Settings& s) { loggedIn(s); }, 2,
        {"heartbeat"});
    row("heartbeat already running",
        [](Settings& s) {
            loggedIn(s);
            s.run.heartbeatInProgress = true;
        },
        2, {});
    row("no heartbeat before the login",
        [](Settings& s) {
            loggedIn(s);
            s.run.userLoggedIn = false;
        },
        2, {});
    // Setting the login flag alone is not enough while the default settings are single-user.
    row("no heartbeat in single-user mode", [](Settings& s) { s.run.userLoggedIn = true; }, 2, {});

    // Tick 20 is ten seconds at two ticks a second; tick 19 is one early, and tick 40 shows the
    // news comes on tick 20 alone, not on its multiples.
    row("news ten seconds after the start", [](Settings& s) { s.ui.downloadNews = true; }, 20,
        {"news"});
    row("news not a tick early", [](Settings& s) { s.ui.downloadNews = true; }, 19, {});
    row("news only once", [](Settings& s) { s.ui.downloadNews = true; }, 40, {});
    row("news switched off", [](Settings&) {}, 20, {});

    // Tick 3 is odd, so the admin's period-0 heartbeat and 10-tick account check stay quiet and
    // only the refresh remains; the console need not be marked open.
    row("the Admin's console refresh", admin, 3, {"console refresh"});
    row("no console refresh with period 0",
        [](Settings& s) {
            admin(s);
            s.admin.adminRefreshPeriod = 0;
        },
        3, {});
    // The refresh goes only to the admin user folder: the same period for another user yields
    // nothing.
    row("no console refresh for other users",
        [](Settings& s) {
            loggedIn(s);
            s.admin.adminRefreshPeriod = 5;
        },
        3, {});

    // A student at work, the console open nowhere near him: his account is checked all the same.
    const auto student = [](Settings& s) {
        loggedIn(s);
        s.admin.usersRefreshPeriod = 5; // no heartbeat on the ticks below
        s.admin.connectionCheckPeriod = 3;
    };
    // A period of 3 seconds is 6 ticks, so tick 12 is due and tick 8 is not; in the period-0 row,
    // tick 4 is even and therefore due.
    row("account check on its period", student, 12, {"account check"});
    row("account check between its periods", student, 8, {});
    row("account check period 0 counts as one second",
        [student](Settings& s) {
            student(s);
            s.admin.connectionCheckPeriod = 0;
        },
        4, {"account check"});
    row("account check without a console refresh period",
        [student](Settings& s) {
            student(s);
            s.admin.adminRefreshPeriod = 0;
        },
        12, {"account check"});
    row("no account check before the login",
        [student](Settings& s) {
            student(s);
            s.run.userLoggedIn = false;
        },
        12, {});
    // Without loggedIn, the default single-user mode stays in force.
    row("no account check in single-user mode",
        [](Settings& s) {
            s.run.userLoggedIn = true;
            s.admin.connectionCheckPeriod = 3;
        },
        12, {});

    const auto tipAsked = [](Settings& s) {
        s.run.tipsAfterLoginRequest = s.run.tipsAllowed = true;
    };
    // The tip needs both flags and an even tick.
    row("tip after login on an even tick", tipAsked, 6, {"tip after login"});
    row("tip after login waits for an even tick", tipAsked, 5, {});
    row("tip asked but not allowed", [](Settings& s) { s.run.tipsAfterLoginRequest = true; }, 6,
        {});

    // At tick 20 with the chronometer running, every duty is due at once, which pins down the
    // order of the returned list.
    row(
        "every duty at once, in order",
        [](Settings& s) {
            admin(s);
            s.run.mainRelayoutPending = s.run.editorRelayoutPending = true;
            s.ui.downloadNews = s.admin.adminConsoleOpen = true;
            s.run.tipsAfterLoginRequest = s.run.tipsAllowed = true;
        },
        20,
        {"chronometer", "main relayout", "editor relayout", "heartbeat", "news", "console refresh",
         "account check", "tip after login"},
        true);
}

void TestTimerDuties::dutiesOfATick() {
    QFETCH(Setup, setup);
    QFETCH(int, tick);
    QFETCH(QStringList, expected);
    QFETCH(bool, chronometerRunning);
    // Each row gets a fresh default Settings, so no row inherits another's changes.
    Settings s;
    setup(s);
    QCOMPARE(due(s, tick, chronometerRunning), expected);
}

QTEST_GUILESS_MAIN(TestTimerDuties)
#include "test_timerduties.moc"
