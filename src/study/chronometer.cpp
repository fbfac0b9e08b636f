#include "study/chronometer.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {
constexpr double MillisPerDay = 86400000.0;
}

double Chronometer::stretch(const QDateTime& now) const {
    if (s_.chronoState != Running || !s_.chronoStart.isValid()) return 0;
    // A clock set back while running never makes the study time shrink.
    return std::max<qint64>(0, s_.chronoStart.msecsTo(now)) / MillisPerDay;
}

void Chronometer::start(const QDateTime& now) {
    if (s_.chronoState == Running) return;
    s_.chronoState = Running;
    s_.chronoStart = now;
}

void Chronometer::pause(const QDateTime& now) {
    if (s_.chronoState != Running) return;
    const double ended = stretch(now);
    s_.chronoElapsed += ended;
    s_.chronoSessionTotal += ended;
    s_.chronoStart = QDateTime();
    s_.chronoState = Paused;
}

void Chronometer::reset(const QDateTime& now) {
    if (s_.chronoState == Running) pause(now);
    s_.chronoState = Stopped;
    s_.chronoElapsed = 0;
    s_.chronoStart = QDateTime();
}

void Chronometer::clear() {
    s_.chronoState = Stopped;
    s_.chronoStart = QDateTime();
    s_.chronoElapsed = 0;
    s_.chronoSessionTotal = 0;
}

double Chronometer::shown(const QDateTime& now) const {
    return s_.chronoElapsed + stretch(now);
}

double Chronometer::studied(const QDateTime& now) const {
    return s_.chronoSessionTotal + stretch(now);
}

QString chronometerText(double days) {
    const qint64 s = qint64(std::floor(std::max(0.0, days) * 86400 + 1e-6));
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(s / 3600) + QLatin1Char(':') + two((s % 3600) / 60) + QLatin1Char(':') + two(s % 60);
}

} // namespace tessera
