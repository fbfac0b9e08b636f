#include "interface/timerduties.h"

#include "shell/settings.h"

#include <algorithm>

namespace tessera {

namespace {
constexpr int TicksPerSecond = 2;
constexpr qint32 NewsTick = 20;
} // namespace

bool everySeconds(qint32 tick, int seconds) {
    return tick % (TicksPerSecond * std::max(1, seconds)) == 0;
}

bool timerDutyDue(TimerDuty duty, const Settings& s, qint32 tick) {
    if (s.fatalError) return false;
    const bool multi = !s.singleUser;
    switch (duty) {
    case TimerDuty::ChronometerDisplay:
        return s.chronoState == 1;
    case TimerDuty::MainRelayout:
        return s.mainRelayoutPending;
    case TimerDuty::EditorRelayout:
        return s.editorRelayoutPending;
    case TimerDuty::Heartbeat:
        return multi && s.userLoggedIn && everySeconds(tick, s.usersRefreshPeriod) &&
               !s.heartbeatInProgress;
    case TimerDuty::News:
        return tick == NewsTick && s.downloadNews;
    case TimerDuty::ConsoleRefresh:
        return multi && s.adminRefreshPeriod > 0 && s.isAdministrator();
    case TimerDuty::AccountCheck:
        return multi && s.adminRefreshPeriod > 0 && s.adminConsoleOpen &&
               everySeconds(tick, s.connectionCheckPeriod);
    case TimerDuty::TipAfterLogin:
        return s.tipsAfterLoginRequest && s.tipsAllowed && tick % 2 == 0;
    }
    return false;
}

std::vector<TimerDuty> dueTimerDuties(const Settings& s, qint32 tick) {
    std::vector<TimerDuty> due;
    for (TimerDuty duty : TimerDutyOrder)
        if (timerDutyDue(duty, s, tick)) due.push_back(duty);
    return due;
}

} // namespace tessera
