/*
 * Decides which of the timer's duties is due on a tick, from the settings and the tick counter.
 * The dispatcher asks timerDutyDue for one duty at a time as it runs them; dueTimerDuties collects
 * the same answers in run order without running anything.
 */
#include "interface/timerduties.h"

#include "shell/settings.h"

#include <algorithm>

namespace tessera {

namespace {
constexpr int TicksPerSecond = 2;
constexpr qint32 NewsTick = 20;
} // namespace

bool everySeconds(qint32 tick, int seconds) {
    // At two ticks a second, a period of 5 seconds is due on ticks 10, 20, 30 and so on. A period
    // of 0 or below counts as 1, so the duty falls on every even tick.
    return tick % (TicksPerSecond * std::max(1, seconds)) == 0;
}

bool timerDutyDue(TimerDuty duty, const Settings& s, qint32 tick, bool ownerCondition) {
    if (s.run.fatalError) return false;
    const bool multi = !s.install.singleUser;
    switch (duty) {
    case TimerDuty::ChronometerDisplay:
        return ownerCondition;
    case TimerDuty::MainRelayout:
        return s.run.mainRelayoutPending;
    case TimerDuty::EditorRelayout:
        return s.run.editorRelayoutPending;
    case TimerDuty::Heartbeat:
        return multi && s.run.userLoggedIn && everySeconds(tick, s.admin.usersRefreshPeriod) &&
               !s.run.heartbeatInProgress;
    case TimerDuty::News:
        // Only the tick numbered 20 qualifies, which at two ticks a second is ten seconds of
        // counted ticks.
        return tick == NewsTick && s.ui.downloadNews;
    case TimerDuty::ConsoleRefresh:
        return multi && s.admin.adminRefreshPeriod > 0 && s.isAdministrator();
    case TimerDuty::AccountCheck:
        // Every computer with a user at work checks his account, so that a deactivated user
        // or computer is logged out wherever he works.
        return multi && s.run.userLoggedIn && everySeconds(tick, s.admin.connectionCheckPeriod);
    case TimerDuty::TipAfterLogin:
        // The even-tick test limits the tip to once a second while the request and permission
        // stand.
        return s.run.tipsAfterLoginRequest && s.run.tipsAllowed && tick % 2 == 0;
    }
    return false;
}

std::vector<TimerDuty> dueTimerDuties(const Settings& s, qint32 tick, bool chronometerRunning) {
    std::vector<TimerDuty> due;
    for (TimerDuty duty : TimerDutyOrder)
        if (timerDutyDue(duty, s, tick,
                         duty == TimerDuty::ChronometerDisplay && chronometerRunning))
            due.push_back(duty);
    return due;
}

} // namespace tessera
