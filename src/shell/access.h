#pragma once

#include <functional>

namespace tessera {

class Context;

enum class Attempt { Done, Retry, Stop };

// What a caller may add to the rule: a word after each failed attempt (with the failures
// so far and whether the lost-connection window comes next), and the window after every
// failure instead of after the ninth alone (the heartbeat).
struct AccessWatch {
    std::function<void(int failures, bool windowNext)> failed;
    bool windowEveryTime = false;
};

// The access rule for files that other computers share: each attempt does
// the whole operation; a failed one is tried again after 75..99 ms while
// messages run, the lost-connection window comes up after the ninth failure,
// and the tenth ends it. True when an attempt finished the work; false after
// ten failures or when an attempt said Stop.
bool withAccessRule(Context& ctx, const std::function<Attempt()>& attempt,
                    const AccessWatch& watch = {});

} // namespace tessera
