/*
 * Converts between wall-clock dates and the "dd/MM/yyyy HH:mm:ss" text, and between them and the
 * stored day count from 1899-12-30. Parsing finds the separators, reads six trimmed integers and
 * rejects a day or time that does not exist. The day-count functions split the whole days from the
 * fraction, so date and time of day are converted apart, and momentOf turns the resulting wall
 * time into a local QDateTime.
 */
#include "shell/datetext.h"

#include <cmath>

namespace tessera {

namespace {
// Day 0 of the stored count.
const QDate Epoch(1899, 12, 30);
constexpr qint64 MsPerDay = 86400000;
// A count beyond a billion days either way is treated as holding no calendar day, which also keeps
// the later cast to qint64 in range.
constexpr double MaxDays = 1e9;

// A local moment; a wall time that summer time skips has none, and keeps its
// date and time of day with no zone rather than becoming invalid.
QDateTime momentOf(const QDate& day, const QTime& time) {
    const QDateTime local(day, time);
    // An invalid day stays the invalid local value rather than becoming a UTC moment.
    return local.isValid() || !day.isValid() ? local : QDateTime(day, time, Qt::UTC);
}

std::optional<int> number(const QString& piece) {
    bool ok = false;
    // Blanks around a piece are allowed; an empty piece or a trailing letter fails toInt and
    // empties the whole parse.
    const int value = piece.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}
} // namespace

QString dateText(const QDateTime& moment) {
    return dateText(moment.date(), moment.time());
}

QString dateText(const QDate& day, const QTime& time) {
    return dateOnlyText(day) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

QString dateOnlyText(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<WallTime> parseWallTime(const QString& text) {
    const int slash1 = text.indexOf(QLatin1Char('/'));
    const int slash2 = slash1 < 0 ? -1 : text.indexOf(QLatin1Char('/'), slash1 + 1);
    if (slash2 < 0) return std::nullopt;
    const int blank = text.indexOf(QLatin1Char(' '), slash2 + 1);
    if (blank < 0) return std::nullopt;
    const int colon1 = text.indexOf(QLatin1Char(':'), blank + 1);
    const int colon2 = colon1 < 0 ? -1 : text.indexOf(QLatin1Char(':'), colon1 + 1);
    if (colon2 < 0) return std::nullopt;

    const auto day = number(text.mid(0, slash1));
    const auto month = number(text.mid(slash1 + 1, slash2 - slash1 - 1));
    const auto year = number(text.mid(slash2 + 1, blank - slash2 - 1));
    const auto hour = number(text.mid(blank + 1, colon1 - blank - 1));
    const auto minute = number(text.mid(colon1 + 1, colon2 - colon1 - 1));
    // The seconds piece takes everything after the second colon, so any extra text after it makes
    // the parse fail.
    const auto second = number(text.mid(colon2 + 1));
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;

    // A day such as 31 in month 2 gives an invalid QDate, and so nothing.
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return WallTime{date, time};
}

std::optional<QDateTime> parseDateText(const QString& text) {
    const auto wall = parseWallTime(text);
    if (!wall) return std::nullopt;
    return momentOf(wall->date, wall->time);
}

// Before the epoch the whole part counts back and the fraction is still the
// time of day: -1.25 is 29/12/1899 06:00.
double toDayCount(const QDate& day, const QTime& time) {
    const double days = static_cast<double>(Epoch.daysTo(day));
    const double fraction = static_cast<double>(time.msecsSinceStartOfDay()) / MsPerDay;
    // At or after the epoch the fraction adds: day 1 at noon is 1 + 0.5 = 1.5.
    return days < 0 ? days - fraction : days + fraction;
}

double toDayCount(const QDateTime& moment) {
    return toDayCount(moment.date(), moment.time());
}

WallTime wallTimeOf(double days) {
    if (!std::isfinite(days) || std::abs(days) > MaxDays) return {}; // no calendar day
    const double whole = std::trunc(days);
    // Rounded to the millisecond so that a stored time reads back to the same second.
    qint64 ms = std::llround(std::abs(days - whole) * MsPerDay);
    // Taking the absolute fraction reads the time of day the same way on both sides of the epoch,
    // matching toDayCount.
    qint64 day = static_cast<qint64>(whole);
    // For 2.9999999999 the fraction rounds to a full 86400000 ms, so the result is day 3 at 00:00
    // rather than an invalid time.
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        ++day;
    }
    return {Epoch.addDays(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))};
}

QDateTime fromDayCount(double days) {
    const WallTime wall = wallTimeOf(days);
    // A count out of range gives an invalid date and time, which momentOf passes on as an invalid
    // QDateTime.
    return momentOf(wall.date, wall.time);
}

double dayCountOf(const QDate& day) {
    // Negative for a day before the epoch; no time part is added.
    return static_cast<double>(Epoch.daysTo(day));
}

QDate dateOfDayCount(double days) {
    // Truncating first keeps a late time from rounding into the next day: 5.9999999999 gives day
    // 5, not day 6.
    return wallTimeOf(std::trunc(days)).date;
}

} // namespace tessera
