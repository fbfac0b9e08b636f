#pragma once

#include "shell/eventspause.h"

#include <utility>

namespace tessera {

// What the console's pages share: whether the console takes clicks (cleared while it
// opens or updates itself, besides the program's events-enabled flag).
struct ConsoleState {
    bool ready = false;
};

// A console handler: it runs only while the program's events and the console are both
// ready, and holds both off while it works, so that clicks arriving meanwhile (its
// retries let messages run) are ignored. The dialogs it opens take their own clicks.
template <class Body> auto consoleHandler(Settings& s, ConsoleState& console, Body body) {
    return guarded(s, [&s, &console, body = std::move(body)](auto&&... args) mutable {
        if (!console.ready) return;
        const EventsPause pause(s);
        console.ready = false;
        if constexpr (std::is_invocable_v<Body&, decltype(args)...>)
            body(std::forward<decltype(args)>(args)...);
        else
            body();
        console.ready = true;
    });
}

} // namespace tessera
