#pragma once

#include "shell/settings.h"

#include <type_traits>
#include <utility>

namespace tessera {

// While an operation lets window messages run, the events-enabled flag is 0 so that
// clicks arriving meanwhile are ignored; the old value comes back however it ends. This
// class is the only writer of the flag, and the guards below are its only readers.
class EventsPause {
public:
    explicit EventsPause(Settings& s) : s_(s), saved_(s.run.eventsEnabled) { s.run.eventsEnabled = 0; }
    ~EventsPause() { s_.run.eventsEnabled = saved_; }
    EventsPause(const EventsPause&) = delete;
    EventsPause& operator=(const EventsPause&) = delete;

    // The flag goes back to what it was before the pause, ahead of the end of the scope.
    void release() { s_.run.eventsEnabled = saved_; }

    // Events are taken from here on, whatever pause a caller holds: the end of the start-up,
    // and a window that must answer the person while its opener waits. An enclosing pause
    // still puts its own value back when it ends.
    static void lift(Settings& s) { s.run.eventsEnabled = 1; }

private:
    Settings& s_;
    quint8 saved_;
};

// A step that ends an operation runs with the events enabled, even under a caller's pause
// (a modal window's session); the flag goes back to what it was when the step is through.
template <class Step> void withEventsEnabled(Settings& s, Step step) {
    const EventsPause restore(s);
    EventsPause::lift(s);
    step();
}

namespace detail {
inline bool eventsEnabled(const Settings& s) {
    return s.run.eventsEnabled == 1;
}
} // namespace detail

// Handlers act only while events are enabled. Wrap a handler with guarded() where it
// is connected, so that no handler tests the flag itself.
// The body takes the signal's arguments, or none.
template <class Body> auto guarded(const Settings& s, Body body) {
    return [&s, body = std::move(body)](auto&&... args) mutable {
        if (!detail::eventsEnabled(s)) return;
        if constexpr (std::is_invocable_v<Body&, decltype(args)...>)
            body(std::forward<decltype(args)>(args)...);
        else
            body();
    };
}

// The same guard where the handler is already running and must answer: an event filter,
// a key, a close request, a question asked before a row changes. The body's answer while
// events are enabled; `paused` otherwise.
template <class Result, class Body>
Result guardedOr(const Settings& s, Result paused, Body&& body) {
    if (!detail::eventsEnabled(s)) return paused;
    return std::forward<Body>(body)();
}

// The same guard for a body with no answer; true when it ran.
template <class Body> bool runGuarded(const Settings& s, Body&& body) {
    if (!detail::eventsEnabled(s)) return false;
    std::forward<Body>(body)();
    return true;
}

} // namespace tessera
