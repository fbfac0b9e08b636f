#pragma once

#include "shell/settings.h"

#include <type_traits>
#include <utility>

namespace tessera {

// While an operation lets window messages run, the events-enabled flag is 0 so that
// clicks arriving meanwhile are ignored; the old value comes back however it ends.
class EventsPause {
public:
    explicit EventsPause(Settings& s) : s_(s), saved_(s.run.eventsEnabled) { s.run.eventsEnabled = 0; }
    ~EventsPause() { s_.run.eventsEnabled = saved_; }
    EventsPause(const EventsPause&) = delete;
    EventsPause& operator=(const EventsPause&) = delete;

    // The flag goes back to what it was before the pause, ahead of the end of the scope.
    void release() { s_.run.eventsEnabled = saved_; }

private:
    Settings& s_;
    quint8 saved_;
};

// The step that ends an operation runs as after it, with the events enabled, even under
// a caller's pause (a modal window's session, the save check after a record is stored);
// the flag goes back to what it was when the step is through.
template <class Step> void withEventsEnabled(Settings& s, Step step) {
    const quint8 saved = s.run.eventsEnabled;
    s.run.eventsEnabled = 1;
    struct Restore {
        Settings& s;
        quint8 saved;
        ~Restore() { s.run.eventsEnabled = saved; }
    } restore{s, saved};
    step();
}

// Handlers act only while events are enabled. Wrap a handler with guarded() where it
// is connected, so that no handler tests the flag itself.
inline bool eventsEnabled(const Settings& s) {
    return s.run.eventsEnabled == 1;
}

// The body takes the signal's arguments, or none.
template <class Body> auto guarded(const Settings& s, Body body) {
    return [&s, body = std::move(body)](auto&&... args) mutable {
        if (!eventsEnabled(s)) return;
        if constexpr (std::is_invocable_v<Body&, decltype(args)...>)
            body(std::forward<decltype(args)>(args)...);
        else
            body();
    };
}

} // namespace tessera
