/*
 * Stores one run function and an optional owner condition per duty, indexed by the duty's enum
 * value. On each 500 ms timeout it raises the shared tick counter and runs the due duties in
 * TimerDutyOrder, asking timerDutyDue just before each one.
 */
#include "interface/timerdispatcher.h"

#include "shell/settings.h"

namespace tessera {

namespace {
std::size_t slotOf(TimerDuty duty) {
    return std::size_t(duty);
}
} // namespace

TimerDispatcher::TimerDispatcher(Settings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    timer_.setInterval(IntervalMs);
    connect(&timer_, &QTimer::timeout, this, &TimerDispatcher::tick);
}

void TimerDispatcher::setDuty(TimerDuty duty, std::function<void()> run,
                              std::function<bool()> when) {
    duties_[slotOf(duty)] = {std::move(run), std::move(when)};
}

bool TimerDispatcher::hasDuty(TimerDuty duty) const {
    return bool(duties_[slotOf(duty)].run);
}

void TimerDispatcher::tick() {
    // Returning before the increment keeps the tick counter where it is while the fatal-error flag
    // is set.
    if (settings_.run.fatalError) return;
    ++settings_.run.tickCounter;
    for (TimerDuty duty : TimerDutyOrder) {
        const Duty& d = duties_[slotOf(duty)];
        // An empty owner condition counts as false.
        if (d.run && timerDutyDue(duty, settings_, settings_.run.tickCounter, d.when && d.when()))
            d.run();
    }
}

} // namespace tessera
