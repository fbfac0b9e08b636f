#pragma once

#include <QtGlobal>
#include <array>
#include <vector>

namespace tessera {

struct Settings;

// The periodic duties of the main window's 500 ms timer, in the order one tick runs them.
enum class TimerDuty {
    ChronometerDisplay, // the running chronometer's time
    MainRelayout,       // a relayout of the main window was asked for
    EditorRelayout,     // a relayout of the editor window was asked for
    Heartbeat,          // the user's session marker, rewritten by this computer
    News,               // the downloaded news, ten seconds after the timer started
    ConsoleRefresh,     // the Admin's console: its layout and the presence refresh
    AccountCheck,       // whether this computer and the user are still active
    TipAfterLogin,      // the tip screen a login asked for
};

inline constexpr std::array<TimerDuty, 8> TimerDutyOrder = {
    TimerDuty::ChronometerDisplay, TimerDuty::MainRelayout, TimerDuty::EditorRelayout,
    TimerDuty::Heartbeat,          TimerDuty::News,         TimerDuty::ConsoleRefresh,
    TimerDuty::AccountCheck,       TimerDuty::TipAfterLogin};

// True on the ticks of a duty that runs every `seconds` seconds (two ticks a
// second); a period below one second counts as one.
bool everySeconds(qint32 tick, int seconds);

// Whether the duty is due on this tick, from the settings as they stand. The
// tick is the tick counter after this tick's increment. While the fatal-error
// flag is set nothing is due. The chronometer's display is due while its owner says the
// chronometer runs (ownerCondition); the settings do not hold that.
bool timerDutyDue(TimerDuty duty, const Settings& s, qint32 tick, bool ownerCondition = false);

// Every duty due on this tick, in the order they run.
std::vector<TimerDuty> dueTimerDuties(const Settings& s, qint32 tick,
                                      bool chronometerRunning = false);

} // namespace tessera
