#pragma once

#include <QDateTime>
#include <QString>

namespace tessera {

// The stopwatch that times the study of the open book; it owns its run-time state (both
// windows show it and drive it).
//
// Study time is counted once per stretch: a stretch is the time from a start to the next
// pause, reset or closing of the book. Each stretch is added to the visit's total when it
// ends, and to nothing else; a reset clears the display only. So the statistics page and
// the history see every running second exactly once.
class Chronometer {
public:
    enum State { Stopped = 0, Running = 1, Paused = 2 };

    State state() const { return state_; }
    bool running() const { return state_ == Running; }

    // From stopped or paused: a new stretch begins.
    void start(const QDateTime& now);
    // From running: the stretch ends and is kept in the run and in the visit's total.
    void pause(const QDateTime& now);
    // From running or paused: a running stretch ends as a pause would; the display goes
    // back to zero and the chronometer stops.
    void reset(const QDateTime& now);
    // A book was opened or closed: stopped, the run and the visit's total zero.
    void clear();

    // The span the display shows, in days: the run's time plus the running stretch.
    double shown(const QDateTime& now) const;
    // The visit's study time, in days: every ended stretch plus the running one.
    double studied(const QDateTime& now) const;

private:
    double stretch(const QDateTime& now) const;

    State state_ = Stopped;
    // The moment the running stretch began (invalid when not running), the time of the run
    // before that stretch and the study time of the open book's visit, in days.
    QDateTime start_;
    double elapsed_ = 0;
    double sessionTotal_ = 0;
};

// A span of days as the display shows it: "hh:mm:ss", two digits each.
QString chronometerText(double days);

} // namespace tessera
