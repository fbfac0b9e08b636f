#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace tessera {

// "dd/mm/yyyy hh:nn:ss" and "dd/mm/yyyy".
QString dateText(const QDateTime& moment);
QString dateText(const QDate& day, const QTime& time);
QString dateOnlyText(const QDate& day);

// A calendar day and a time of day as a wall clock shows them, with no time
// zone attached: the stored dates are such values.
struct WallTime {
    QDate date;
    QTime time;
    bool operator==(const WallTime&) const = default;
};

// The inverse of dateText: split at the two "/", the blank after them and the
// two ":" after that; empty when a piece is not a number or the date does not exist.
// The moments are local time; one in the hour that summer time skips keeps
// its date and time of day (in UTC) instead of becoming invalid.
std::optional<WallTime> parseWallTime(const QString& text);
std::optional<QDateTime> parseDateText(const QString& text);

// Date/time as stored in the binary files: days since 1899-12-30, the fraction
// being the time of day. This is the one conversion; date and time of day are
// converted apart, so a value reads back as the same wall-clock time in any
// time zone, whatever summer time did that day.
double toDayCount(const QDate& day, const QTime& time);
double toDayCount(const QDateTime& moment);
// Rounded to the millisecond; a time that rounds to midnight starts the next
// day. Invalid date and time for a value no calendar holds (NaN, infinite).
WallTime wallTimeOf(double days);
QDateTime fromDayCount(double days);

// Whole days: the count of a calendar day, and the calendar day of a count
// (its time of day dropped).
double dayCountOf(const QDate& day);
QDate dateOfDayCount(double days);

} // namespace tessera
