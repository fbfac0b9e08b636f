#pragma once

#include "interface/timerduties.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

namespace tessera {

struct Settings;

// The program's 500 ms tick. Each subsystem registers the duty it owns, with a condition
// of its own where the settings do not say when it is due; a tick counts itself and runs
// every registered duty that is due, in the duties' order. Each duty is weighed just
// before it would run, so one that changes the settings counts for those after it. A
// duty nobody registered is passed over.
class TimerDispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 500;

    explicit TimerDispatcher(Settings& settings, QObject* parent = nullptr);

    // The duty's work; an empty function takes the duty back. `when` is the owner's own
    // condition, for a duty the settings cannot tell (the chronometer's display).
    void setDuty(TimerDuty duty, std::function<void()> run, std::function<bool()> when = {});
    bool hasDuty(TimerDuty duty) const;

    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }

    // One tick, as the timer gives it. Nothing runs while the program is stopping.
    void tick();

private:
    Settings& settings_;
    QTimer timer_;
    struct Duty {
        std::function<void()> run;
        std::function<bool()> when;
    };
    std::array<Duty, TimerDutyOrder.size()> duties_;
};

} // namespace tessera
