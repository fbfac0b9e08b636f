/*
 * Repeats one attempt up to ten times, waiting 75..99 ms after each failure and telling the watch
 * about it.
 */
#include "shell/access.h"

#include "shell/context.h"

namespace tessera {

namespace {
constexpr int MaxAttempts = 10;
constexpr int LostConnectionAfter = 9;
} // namespace

bool withAccessRule(Context& ctx, const std::function<Attempt()>& attempt,
                    const AccessWatch& watch) {
    for (int n = 1; n <= MaxAttempts; ++n) {
        switch (attempt()) {
        case Attempt::Done:
            return true;
        case Attempt::Stop:
            return false;
        case Attempt::Retry:
            break;
        }
        // The window appears after the ninth failure only, or after every failure including the
        // tenth when windowEveryTime is set.
        const bool window = watch.windowEveryTime || n == LostConnectionAfter;
        if (watch.failed) watch.failed(n, window);
        ctx.delay(75 + ctx.random().below(25));
        if (window) ctx.feedback().connectionLost();
    }
    return false;
}

} // namespace tessera
