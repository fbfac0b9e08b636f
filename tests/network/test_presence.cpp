/*
 * Checks the console's presence tracking at three levels: the per-user transition rule on its own,
 * the blink rule for icons, and whole refresh passes over a users folder. The Watch fixture
 * registers three users and two computers and then resets presence, so each user's cont.dat starts
 * in state N with a full countdown. Tests fake a user's activity by writing his id_disk.dat marker
 * with a chosen modification time, or they set cont.dat directly. They then call refresh and check
 * both the returned Snapshot and the four-line cont.dat it rewrites, whose second line is the
 * stored age, third the countdown and fourth the state letter.
 */
#include "network/presence.h"
#include "network/registers.h"
#include "network/usersfolder.h"

#include "shell/textfile.h"
#include "support/usersfolder.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;
using presence::Transition;

// Registering the two enums lets them serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(tessera::presence::Transition::Column)
Q_DECLARE_METATYPE(tessera::presence::Transition::Selected)

namespace {

// Both are handed to refresh in this order, so snap.computers[0] describes Pc1 and
// snap.computers[1] describes Pc2.
const QString Pc1 = QStringLiteral("0000000001");
const QString Pc2 = QStringLiteral("0000000002");

// The Admin (0), Ana (1) and Luis (2); the computers 1 and 2; the console refresh period 3.
struct Watch : UsersFolder {
    // The steps are joined with &&, so each one runs only if all earlier ones succeeded. The first
    // failure leaves ok false, and every test checks ok before going on.
    Watch() {
        ok = ok && ensureAdministrator(ctx) && CreateUser(ctx, user(QStringLiteral("Ana"), 1)) &&
             CreateUser(ctx, user(QStringLiteral("Luis"), 2)) &&
             appendComputer(ctx, {false, Pc1, {}, {}}) && appendComputer(ctx, {false, Pc2, {}, {}});
        // This must be set before ResetPresence. presenceRefreshFactor(3) is 3, so the reset
        // starts each user counting down from 3, which is why the heartbeat test sees three
        // blinking N refreshes.
        ctx.settings.admin.adminRefreshPeriod = 3;
        ResetPresence(ctx);
    }
    QString file(int number, const QString& name) const {
        // Pads the number to six digits, so 2 gives user_000002. It is used here only for Ana and
        // Luis, since the Admin's folder is named admin.
        return users(QStringLiteral("user_%1/").arg(number, 6, 10, QLatin1Char('0')) + name);
    }
    // The user works at the computer: his marker names it and was written at the moment.
    void heartbeat(int number, const QString& computer, const QDateTime& at) {
        // The text is written first and the time set afterwards, because writing the file would
        // move its modification time again.
        QVERIFY(writeTextLines(file(number, QStringLiteral("id_disk.dat")), {computer}));
        QFile marker(file(number, QStringLiteral("id_disk.dat")));
        // setFileTime works only on an open file, so the marker is reopened just to stamp it.
        QVERIFY(marker.open(QIODevice::ReadWrite));
        QVERIFY(marker.setFileTime(at, QFileDevice::FileModificationTime));
    }
    void setPresence(int number, const QStringList& lines) {
        // Puts a user straight into a chosen age, countdown and state, bypassing the reset and any
        // earlier refreshes.
        QVERIFY(writeTextLines(file(number, QStringLiteral("cont.dat")), lines));
    }
    QStringList presenceLines(int number) const {
        // A missing or unreadable cont.dat yields an empty list, which the four-line checks then
        // report as a failure.
        return readTextLines(file(number, QStringLiteral("cont.dat"))).value_or(QStringList());
    }
    presence::Snapshot refresh() {
        // The names follow the user numbers, so snap.users[n] is the row of user n.
        return presence::refresh(
            ctx, {QStringLiteral("Admin"), QStringLiteral("Ana"), QStringLiteral("Luis")},
            {Pc1, Pc2}, presenceRefreshFactor(3));
    }
};

} // namespace

class TestPresence : public QObject {
    Q_OBJECT
private slots:
    void transitionTable_data();
    void transitionTable();
    void blinking_data();
    void blinking();
    void stoppedHeartbeatTurnsDisconnectedAfterOneCountdown();
    void userMissingFromTheListKeepsHisFile();
    void laterUserDecidesASharedComputer_data();
    void laterUserDecidesASharedComputer();
    void countersAndInactiveRows();
    void unreadableUsersRegisterEndsThePass();
};

// Each row gives a cont.dat state, countdown and stored age together with the marker's current
// age, and then the whole Transition expected from them.
void TestPresence::transitionTable_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("countdown");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("current");
    QTest::addColumn<QString>("newState");
    QTest::addColumn<int>("newCountdown");
    QTest::addColumn<qint64>("newAge");
    QTest::addColumn<int>("icon"); // -1: the row keeps its icon
    QTest::addColumn<bool>("blinking");
    QTest::addColumn<Transition::Column>("column");
    QTest::addColumn<Transition::Selected>("selected");
    QTest::addColumn<bool>("counted");
    using C = Transition::Column;
    using S = Transition::Selected;
    // Two marker ages in milliseconds. A current age equal to the stored one means the marker was
    // not rewritten; 5500 means it was.
    const qint64 s = 5000, moved = 5500;
    // Decisions at the end of a countdown, whatever the state.
    QTest::newRow("0, still: disconnected")
        << "C" << 0 << s << s << "D" << -1 << s << 12 << false << C::Empty << S::Keep << false;
    QTest::newRow("0, moved: connected") << "N" << 0 << s << moved << "C" << -1 << moved << 13
                                         << false << C::Computer << S::Keep << false;
    QTest::newRow("0, marker gone: disconnected")
        << "N" << 0 << qint64(-1) << qint64(-1) << "D" << -1 << qint64(-1) << 12 << false
        << C::Empty << S::Keep << false;
    // Unknown.
    QTest::newRow("N settled: nothing")
        << "N" << -1 << s << moved << "N" << -1 << s << -1 << false << C::Keep << S::Keep << false;
    // A stored age of 0 is what a reset leaves, so an unknown user takes the first age he is seen
    // with while he is still counting.
    QTest::newRow("N counting, first age recorded")
        << "N" << 3 << qint64(0) << moved << "N" << 2 << moved << 10 << true << C::Keep << S::Keep
        << false;
    QTest::newRow("N counting, age kept")
        << "N" << 2 << s << moved << "N" << 1 << s << 10 << true << C::Keep << S::Keep << false;
    // Connected.
    QTest::newRow("C settled, still: verify")
        << "C" << -1 << s << s << "C" << 3 << s << 13 << false << C::Keep << S::Computer << false;
    // Only a settled connected user whose marker moved counts as connected. The decision rows
    // above never count.
    QTest::newRow("C settled, moved: counted") << "C" << -1 << s << moved << "C" << -1 << moved
                                               << 13 << false << C::Computer << S::Computer << true;
    // Connected and disconnected users record the age on the refresh that takes the countdown from
    // 2 to 1, and compare it at 0. For example, a settled C user whose marker stops restarts at 3,
    // goes to 2, then records the age and goes to 1, reaches 0, and is then found still against
    // that age, which makes him D.
    QTest::newRow("C counting at 2 records the age")
        << "C" << 2 << s << moved << "C" << 1 << moved << 13 << true << C::Keep << S::Keep << false;
    QTest::newRow("C counting at 3")
        << "C" << 3 << s << moved << "C" << 2 << s << 13 << true << C::Keep << S::Keep << false;
    // Disconnected.
    QTest::newRow("D settled, moved: verify")
        << "D" << -1 << s << moved << "D" << 3 << s << 12 << false << C::Keep << S::Empty << false;
    // A settled disconnected user whose marker stays still only asks for an empty computer; no
    // countdown starts.
    QTest::newRow("D settled, still")
        << "D" << -1 << s << s << "D" << -1 << s << 12 << false << C::Keep << S::Empty << false;
    QTest::newRow("D counting at 2 records the age")
        << "D" << 2 << s << moved << "D" << 1 << moved << 12 << true << C::Keep << S::Keep << false;
    QTest::newRow("D counting at 1")
        << "D" << 1 << s << moved << "D" << 0 << s << 12 << true << C::Keep << S::Keep << false;
    // Anything else is left alone.
    QTest::newRow("other character")
        << "X" << 3 << s << moved << "X" << 3 << s << -1 << false << C::Keep << S::Keep << false;
}

void TestPresence::transitionTable() {
    QFETCH(QString, state);
    QFETCH(int, countdown);
    QFETCH(qint64, stored);
    QFETCH(qint64, current);
    QFETCH(QString, newState);
    QFETCH(int, newCountdown);
    QFETCH(qint64, newAge);
    QFETCH(int, icon);
    QFETCH(bool, blinking);
    QFETCH(Transition::Column, column);
    QFETCH(Transition::Selected, selected);
    QFETCH(bool, counted);
    // Countdown -1 marks a settled user, and the age is held as text, as cont.dat holds it.
    presence::PresenceFile file{QStringLiteral("0"), QString::number(stored), countdown,
                                state.at(0)};
    // The factor 3 is the countdown a settled user restarts from when his marker suggests a
    // change, as the verify rows show.
    const Transition t = presence::transition(file, stored, current, 3);
    QCOMPARE(QString(t.state), newState);
    QCOMPARE(t.countdown, newCountdown);
    QCOMPARE(t.age, QString::number(newAge));
    // A transition that leaves the icon alone returns no icon, which is compared here as -1.
    QCOMPARE(t.icon.value_or(-1), icon);
    QCOMPARE(t.blinking, blinking);
    QCOMPARE(t.column, column);
    QCOMPARE(t.selected, selected);
    QCOMPARE(t.countConnected, counted);
    // changed must be true exactly when the state letter differs.
    QCOMPARE(t.changed, newState != state);
}

// Odd countdowns keep the state's icon, while even ones, zero included, give the neutral icon 11.
// A counting row therefore alternates between the two on successive refreshes.
void TestPresence::blinking_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("countdown");
    QTest::addColumn<int>("shown");
    QTest::newRow("odd shows the state") << 13 << 3 << 13;
    QTest::newRow("even shows neutral") << 13 << 2 << 11;
    QTest::newRow("one") << 12 << 1 << 12;
    QTest::newRow("zero") << 10 << 0 << 11;
}

void TestPresence::blinking() {
    QFETCH(int, icon);
    QFETCH(int, countdown);
    QFETCH(int, shown);
    QCOMPARE(presence::blinkIcon(icon, countdown), shown);
}

// Traces Ana through eleven refreshes. The reset leaves her N at 3, three blinking refreshes bring
// the countdown to 0, the fourth decides C from her moved marker, and the fifth counts her and
// names her on Pc1. Once her marker stops, the sixth restarts the countdown at 3, three blinking
// refreshes follow, the tenth decides D, and the eleventh empties the computer.
void TestPresence::stoppedHeartbeatTurnsDisconnectedAfterOneCountdown() {
    Watch w;
    QVERIFY(w.ok);
    // Ana's computer rewrites her marker every half second; the console looks every three.
    QDateTime beat(QDate(2026, 12, 11), QTime(10, 0));
    // The values expected after one refresh: the state letter in cont.dat, Ana's icon and blinking
    // flag, the connected count, and the first computer's icon.
    struct Step {
        bool beating;
        char state;
        int icon;
        bool blinking;
        int usersConnected;
        int computerIcon;
    };
    const Step steps[] = {
        {true, 'N', 10, true, 0, 10},
        {true, 'N', 10, true, 0, 10},
        {true, 'N', 10, true, 0, 10},
        {true, 'C', 13, false, 0, 10}, // decided
        {true, 'C', 13, false, 1, 13},
        {false, 'C', 13, false, 0, 13}, // heartbeat stops
        {false, 'C', 13, true, 0, 13},
        {false, 'C', 13, true, 0, 13},
        {false, 'C', 13, true, 0, 13},
        {false, 'D', 12, false, 0, 13}, // decided; the computer follows

        {false, 'D', 12, false, 0, 12},
    };
    // Counted from 1, so the failure messages and the checks below name refreshes in the same way
    // as the steps list them.
    int refreshes = 0;
    for (const Step& step : steps) {
        ++refreshes;
        if (step.beating) {
            beat = beat.addMSecs(500); // finer than any two-second clock
            w.heartbeat(1, Pc1, beat);
        }
        const presence::Snapshot snap = w.refresh();
        const QString where = QStringLiteral("refresh %1").arg(refreshes);
        const QStringList lines = w.presenceLines(1);
        // cont.dat must keep its four lines after every pass, and its fourth line holds the state
        // letter.
        QVERIFY2(lines.size() == 4, qPrintable(where));
        QVERIFY2(lines[3] == QString(QLatin1Char(step.state)), qPrintable(where + lines.join('|')));
        const presence::UserRowPresence& ana = snap.users[1];
        QVERIFY2(ana.icon.value_or(-1) == step.icon, qPrintable(where));
        QVERIFY2(ana.blinking == step.blinking, qPrintable(where));
        QVERIFY2(snap.usersConnected == step.usersConnected, qPrintable(where));
        QVERIFY2(snap.computers[0].icon.value_or(-1) == step.computerIcon, qPrintable(where));
        // A computer is required to name its user only while it shows the connected icon.
        if (step.computerIcon == 13) QCOMPARE(snap.computers[0].user, QStringLiteral("Ana"));
        // At the C decision the row takes the computer from her marker. At the D decision it gets
        // an empty name rather than no value at all.
        if (refreshes == 4) QCOMPARE(ana.computer, std::optional<QString>(Pc1));
        if (refreshes == 10) QCOMPARE(ana.computer, std::optional<QString>(QString()));
    }
    // The stored age is the marker's time in milliseconds.
    QCOMPARE(w.presenceLines(1)[1], QString::number(beat.toMSecsSinceEpoch()));
    // Luis never worked: his empty marker names no computer and he ends disconnected.
    QCOMPARE(w.presenceLines(2)[3], QStringLiteral("D"));
}

void TestPresence::userMissingFromTheListKeepsHisFile() {
    Watch w;
    QVERIFY(w.ok);
    // A content no refresh writes, so any rewrite of his file would show in the byte comparison.
    w.setPresence(2, {"0", "777", "2", "C"});
    const QByteArray before = readFile(w.file(2, QStringLiteral("cont.dat")));
    const QByteArray anaBefore = readFile(w.file(1, QStringLiteral("cont.dat")));
    const presence::Snapshot snap =
        presence::refresh(w.ctx, {QStringLiteral("Admin"), QStringLiteral("Ana")}, {Pc1, Pc2}, 3);
    QCOMPARE(snap.users.size(), std::size_t(2));
    QCOMPARE(readFile(w.file(2, QStringLiteral("cont.dat"))), before);
    QVERIFY(readFile(w.file(1, QStringLiteral("cont.dat"))) != anaBefore);
}

// Both users name Pc2, and the rows show the later user in the list setting the computer's row. A
// connected Luis takes it, an unknown Luis clears it to no user and icon 10 even after a connected
// Ana, and a disconnected Luis leaves Ana's mark.
void TestPresence::laterUserDecidesASharedComputer_data() {
    QTest::addColumn<QString>("anaState");
    QTest::addColumn<QString>("luisState");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("connected");
    QTest::newRow("Luis connected after Ana unknown") << "N"
                                                      << "C"
                                                      << "Luis" << 13 << true;
    QTest::newRow("Luis unknown after Ana connected") << "C"
                                                      << "N"
                                                      << "" << 10 << false;
    QTest::newRow("Luis disconnected leaves Ana's mark") << "C"
                                                         << "D"
                                                         << "Ana" << 13 << true;
}

void TestPresence::laterUserDecidesASharedComputer() {
    QFETCH(QString, anaState);
    QFETCH(QString, luisState);
    QFETCH(QString, user);
    QFETCH(int, icon);
    QFETCH(bool, connected);
    Watch w;
    QVERIFY(w.ok);
    const QDateTime at(QDate(2026, 12, 11), QTime(10, 0));
    // The same marker time for both users, far from the stored age of 1, so each marker counts as
    // moved.
    w.heartbeat(1, Pc2, at);
    w.heartbeat(2, Pc2, at);
    // Countdown -1 makes both users settled, so each pass works from the states given here.
    w.setPresence(1, {"0", "1", "-1", anaState});
    w.setPresence(2, {"0", "1", "-1", luisState});
    const presence::Snapshot snap = w.refresh();
    QCOMPARE(snap.computers.size(), std::size_t(2));
    QCOMPARE(snap.computers[1].user, user);
    QCOMPARE(snap.computers[1].icon.value_or(-1), icon);
    QCOMPARE(snap.computers[1].connected, connected);
    QCOMPARE(snap.computersConnected, connected ? 1 : 0);
    // Nobody named the first computer.
    QCOMPARE(snap.computers[0].icon.value_or(-1), 12);
    QCOMPARE(snap.computers[0].user, QString());
}

// Luis is made inactive and so is Pc1, while Ana is a settled C user with a moved marker and the
// only one connected. usersTotal counts every user, while usersActive leaves Luis out.
void TestPresence::countersAndInactiveRows() {
    Watch w;
    QVERIFY(w.ok);
    UserRecord luis = *ReadUserByNumber(w.ctx, 2);
    luis.inactive = true;
    QVERIFY(WriteUser(w.ctx, 2, luis));
    // Marks Pc1 inactive: its row still names Ana but gets no icon and is not counted as
    // connected.
    QVERIFY(WriteComputer(w.ctx, Pc1, {true, Pc1, {}, {}}));
    w.heartbeat(1, Pc1, QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    w.setPresence(1, {"0", "1", "-1", "C"});
    const QByteArray luisBefore = readFile(w.file(2, QStringLiteral("cont.dat")));
    const presence::Snapshot snap = w.refresh();
    QCOMPARE(snap.usersTotal, 3);
    QCOMPARE(snap.usersActive, 2);
    QCOMPARE(snap.usersConnected, 1);
    QVERIFY(snap.complete);
    // An inactive user is passed over; an inactive computer keeps its icon.
    QVERIFY(!snap.users[2].icon);
    QCOMPARE(readFile(w.file(2, QStringLiteral("cont.dat"))), luisBefore);
    QCOMPARE(snap.computers[0].user, QStringLiteral("Ana"));
    QVERIFY(!snap.computers[0].icon);
    QCOMPARE(snap.computersConnected, 0);
}

// Without users.dat the pass stops before any user. complete is false, no user is counted, and
// error 39 is recorded without being fatal or showing any message.
void TestPresence::unreadableUsersRegisterEndsThePass() {
    Watch w;
    QVERIFY(w.ok);
    QVERIFY(QFile::remove(w.users(QStringLiteral("admin/users.dat"))));
    const presence::Snapshot snap = w.refresh();
    QVERIFY(!snap.complete);
    QCOMPARE(snap.usersTotal, 0);
    QCOMPARE(w.ctx.settings.run.errorNumber, 39);
    QVERIFY(!w.ctx.settings.run.fatalError);
    QCOMPARE(w.feedback.messages.size(), 0);
}

// Runs the tests under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestPresence)
#include "test_presence.moc"
