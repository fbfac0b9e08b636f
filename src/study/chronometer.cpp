/*
 * Times study in stretches, kept in days as doubles. start records the moment, pause folds the
 * running stretch into both the display's run and the visit's total, reset zeroes only the
 * display, and clear zeroes both. The running stretch is worked out from start_ on each call, so
 * nothing needs ticking.
 */
#include "study/chronometer.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {
constexpr double MillisPerDay = 86400000.0;
}

double Chronometer::stretch(const QDateTime& now) const {
    if (state_ != Running || !start_.isValid()) return 0;
    // A clock set back while running never makes the study time shrink.
    return std::max<qint64>(0, start_.msecsTo(now)) / MillisPerDay;
}

void Chronometer::start(const QDateTime& now) {
    if (state_ == Running) return;
    state_ = Running;
    start_ = now;
}

void Chronometer::pause(const QDateTime& now) {
    if (state_ != Running) return;
    const double ended = stretch(now);
    elapsed_ += ended;
    sessionTotal_ += ended;
    start_ = QDateTime();
    state_ = Paused;
}

void Chronometer::reset(const QDateTime& now) {
    // Pausing first lets the running stretch reach sessionTotal_ before elapsed_ is zeroed.
    if (state_ == Running) pause(now);
    state_ = Stopped;
    elapsed_ = 0;
    start_ = QDateTime();
}

void Chronometer::clear() {
    state_ = Stopped;
    start_ = QDateTime();
    elapsed_ = 0;
    sessionTotal_ = 0;
}

double Chronometer::shown(const QDateTime& now) const {
    return elapsed_ + stretch(now);
}

double Chronometer::studied(const QDateTime& now) const {
    return sessionTotal_ + stretch(now);
}

QString chronometerText(double days) {
    // The tiny epsilon lets a span that rounding left just under a whole second count as that
    // second. Hours do not wrap: 1.5 days gives 129600 s, shown as "36:00:00".
    const qint64 s = qint64(std::floor(std::max(0.0, days) * 86400 + 1e-6));
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(s / 3600) + QLatin1Char(':') + two((s % 3600) / 60) + QLatin1Char(':') + two(s % 60);
}

} // namespace tessera
