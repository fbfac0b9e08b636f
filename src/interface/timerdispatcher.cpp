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

void TimerDispatcher::setDuty(TimerDuty duty, std::function<void()> run) {
    duties_[slotOf(duty)] = std::move(run);
}

bool TimerDispatcher::hasDuty(TimerDuty duty) const {
    return bool(duties_[slotOf(duty)]);
}

void TimerDispatcher::tick() {
    if (settings_.run.fatalError) return;
    ++settings_.run.tickCounter;
    for (TimerDuty duty : TimerDutyOrder) {
        const auto& run = duties_[slotOf(duty)];
        if (run && timerDutyDue(duty, settings_, settings_.run.tickCounter)) run();
    }
}

} // namespace tessera
