// The stopwatch's state and its accounting of study time, under a clock moved by hand.
#include "study/chronometer.h"
#include "support/fakes.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

constexpr double SecondsPerDay = 86400.0;

qint64 inSeconds(double days) {
    return qRound64(days * SecondsPerDay);
}

// A stopwatch and a clock that moves only when told.
struct Watch {
    void later(int seconds) { clock.moment = clock.moment.addSecs(seconds); }
    // One step of a script: "start", "pause", "reset", "clear", or "+N" to let N seconds go by.
    void step(const QString& what) {
        if (what.startsWith(QLatin1Char('+')))
            later(what.mid(1).toInt());
        else if (what == QLatin1String("start"))
            watch.start(clock.moment);
        else if (what == QLatin1String("pause"))
            watch.pause(clock.moment);
        else if (what == QLatin1String("reset"))
            watch.reset(clock.moment);
        else if (what == QLatin1String("clear"))
            watch.clear();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + what));
    }
    qint64 shown() const { return inSeconds(watch.shown(clock.moment)); }
    qint64 studied() const { return inSeconds(watch.studied(clock.moment)); }

    FixedClock clock;
    Chronometer watch;
};

} // namespace

class TestChronometer : public QObject {
    Q_OBJECT
private slots:
    // Each script ends with what the display shows, the visit's study time and the state.
    void scriptsOfUse_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("shown");
        QTest::addColumn<qint64>("studied");
        QTest::addColumn<int>("state");
        const int stopped = Chronometer::Stopped, running = Chronometer::Running,
                  paused = Chronometer::Paused;
        QTest::newRow("never started") << "+50" << 0LL << 0LL << stopped;
        QTest::newRow("running shows the stretch") << "start +42" << 42LL << 42LL << running;
        QTest::newRow("paused holds its time") << "start +10 pause +100" << 10LL << 10LL << paused;
        QTest::newRow("start again continues from the paused time")
            << "start +10 pause +100 start +5" << 15LL << 15LL << running;
        QTest::newRow("several stretches, each counted once")
            << "start +10 pause +7 start +20 pause +3 start +30 pause" << 60LL << 60LL << paused;
        QTest::newRow("a second start while running changes nothing")
            << "start +10 start +5" << 15LL << 15LL << running;
        QTest::newRow("reset while running shows zero, the stretch counted once")
            << "start +30 reset" << 0LL << 30LL << stopped;
        QTest::newRow("reset after a resumed run counts every stretch once")
            << "start +10 pause +5 start +20 reset +60" << 0LL << 30LL << stopped;
        QTest::newRow("pause then reset adds nothing more")
            << "start +20 pause +50 reset +50" << 0LL << 20LL << stopped;
        QTest::newRow("a new run after a reset adds to the visit")
            << "start +30 reset +5 start +12" << 12LL << 42LL << running;
        QTest::newRow("a pause while stopped changes nothing")
            << "pause +10" << 0LL << 0LL << stopped;
        QTest::newRow("clear forgets the run and the visit")
            << "start +30 pause start +10 clear +20" << 0LL << 0LL << stopped;
        QTest::newRow("clear while running stops the stretch")
            << "start +30 clear +20" << 0LL << 0LL << stopped;
    }
    void scriptsOfUse() {
        QFETCH(QString, script);
        QFETCH(qint64, shown);
        QFETCH(qint64, studied);
        QFETCH(int, state);
        Watch w;
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            w.step(step);
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(w.shown(), shown);
        QCOMPARE(w.studied(), studied);
        QCOMPARE(int(w.watch.state()), state);
        QCOMPARE(w.watch.running(), state == Chronometer::Running);
        // Only a running stopwatch counts the time that passes from here.
        w.later(7);
        QCOMPARE(w.shown(), shown + (state == Chronometer::Running ? 7 : 0));
        QCOMPARE(w.studied(), studied + (state == Chronometer::Running ? 7 : 0));
    }

    // A running stretch is counted at the moment it is read, without being kept twice:
    // reading the study time while running and then pausing gives the same sum.
    void readingWhileRunningKeepsNothing() {
        Watch w;
        w.step(QStringLiteral("start"));
        w.later(25);
        QCOMPARE(w.studied(), 25LL);
        QCOMPARE(w.shown(), 25LL);
        w.later(5);
        w.step(QStringLiteral("pause"));
        QCOMPARE(w.studied(), 30LL);
        // Kept once at the pause, not again as time goes on.
        w.later(100);
        QCOMPARE(w.studied(), 30LL);
    }

    // A clock put back while running never makes the time run backwards.
    void clockSetBackCountsNothingNegative() {
        Watch w;
        w.step(QStringLiteral("start"));
        w.later(20);
        w.step(QStringLiteral("pause"));
        w.step(QStringLiteral("start"));
        w.later(-3600);
        QCOMPARE(w.shown(), 20LL);
        QCOMPARE(w.studied(), 20LL);
        w.step(QStringLiteral("pause"));
        QCOMPARE(w.studied(), 20LL);
    }

    void displayText_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << "00:00:00";
        QTest::newRow("one second") << 1000LL << "00:00:01";
        QTest::newRow("just under a second") << 999LL << "00:00:00";
        QTest::newRow("1 h 2 min 3 s") << 3723000LL << "01:02:03";
        QTest::newRow("a minute less a breath") << 59999LL << "00:00:59";
        QTest::newRow("ten hours") << 36000000LL << "10:00:00";
        QTest::newRow("99:59:59") << 359999000LL << "99:59:59";
        QTest::newRow("a negative span shows zero") << -5000LL << "00:00:00";
    }
    void displayText() {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(chronometerText(double(milliseconds) / 86400000.0), text);
    }

    // The display of a run the timer reads: what the display shows after 1 h 2 min 3 s.
    void aRunOfAnHourShowsItsTime() {
        Watch w;
        w.step(QStringLiteral("start"));
        w.later(3723);
        QCOMPARE(chronometerText(w.watch.shown(w.clock.moment)), QStringLiteral("01:02:03"));
        w.step(QStringLiteral("pause"));
        w.later(600);
        QCOMPARE(chronometerText(w.watch.shown(w.clock.moment)), QStringLiteral("01:02:03"));
    }
};

QTEST_GUILESS_MAIN(TestChronometer)
#include "test_chronometer.moc"
