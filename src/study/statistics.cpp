/*
 * Turns the daily history table into what the statistics page shows: a graph of one quantity over
 * a period, the text of values and times, and the visit's answer figures. graphOf reads each day
 * of the period through dayHasValue and dayValue and resamples the period into GraphPoints points.
 * The period controls share one Period whose order array records which control was edited most
 * recently. adjustPeriod uses that order to recompute the least recently edited control, and
 * storedPeriod and the two order conversions carry the period to and from the settings.
 */
#include "study/statistics.h"

#include "shell/datetext.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {

// Starting value of the running minimum; the first valued day replaces it, and graphOf sets it
// back to 0 when no day has a value.
constexpr qint64 MinimumStart = 99999999;
// The default period is these 30 days before today plus today, so 31 days.
constexpr int DefaultDays = 30;

QDate lastDayOfTable() {
    return DailyHistory::LastDay;
}

// The days of a period from its two dates, at least one.
qint64 spanOf(const QDate& start, const QDate& end) {
    // Both ends count: 1 March to 1 March gives 1, and 1 March to 31 March gives 31.
    return start.daysTo(end) + 1;
}

} // namespace

qint64 dayValue(const DailyHistory& history, int k, GraphKind kind, bool cumulative) {
    // An index outside the table gives 0 for every kind.
    if (k < 0 || k >= DailyHistory::dayCount()) return 0;
    const DayEntry& e = history.entry(k);
    switch (kind) {
    case GraphKind::Answers:
        return cumulative ? e.answersTotal : e.answers;
    case GraphKind::RightShare:
        return cumulative ? e.percentageTotal : e.percentage;
    case GraphKind::Age:
        // Age is the same daily or cumulative: the average age truncated to whole days, with a
        // non-finite average counting as 0.
        return qint64(std::trunc(std::isfinite(e.averageAge) ? e.averageAge : 0.0));
    case GraphKind::BasicVocabulary:
        return cumulative ? e.basicChangeTotal : e.basicChange;
    case GraphKind::ExtendedVocabulary:
        return cumulative ? e.extendedChangeTotal : e.extendedChange;
    case GraphKind::RecordsAdded:
        return cumulative ? e.recordsAddedTotal : e.recordsAdded;
    case GraphKind::StudyTime:
        return cumulative ? e.studyMinutesTotal : e.studyMinutes;
    case GraphKind::Levels:
        break;
    }
    return 0;
}

bool dayHasValue(const DailyHistory& history, int k, GraphKind kind, bool cumulative) {
    // Only the daily share of right answers can be missing, on a day with no answers or outside
    // the table. Every other kind has a value on every day, even outside the table, where dayValue
    // gives 0.
    if (kind != GraphKind::RightShare || cumulative) return true;
    return k >= 0 && k < DailyHistory::dayCount() && history.entry(k).answers > 0;
}

Graph graphOf(const DailyHistory& history, GraphKind kind, bool cumulative, const QDate& start,
              const QDate& end) {
    Graph graph;
    // At least one day, so that the sampling below never divides by zero and always draws a day.
    const qint64 days = std::max<qint64>(1, spanOf(start, end));
    // The table index of the period's first day. Day d of the period is table index first + d.
    const int first = int(DailyHistory::FirstDay.daysTo(start));
    graph.minimum = MinimumStart;
    graph.maximum = 0;
    qint64 sum = 0;
    for (qint64 d = 0; d < days; ++d) {
        if (!dayHasValue(history, first + int(d), kind, cumulative)) continue;
        const qint64 v = dayValue(history, first + int(d), kind, cumulative);
        graph.minimum = std::min(graph.minimum, v);
        graph.maximum = std::max(graph.maximum, v);
        sum += v;
        ++graph.valuedDays;
    }
    // The minimum, maximum and mean cover every day of the period, not only the sampled days.
    if (graph.valuedDays == 0) graph.minimum = 0;
    // Integer division, so the mean is truncated: a sum of 10 over 3 days gives 3.
    graph.mean = graph.valuedDays > 0 ? sum / graph.valuedDays : 0;
    graph.points.reserve(GraphPoints);
    for (qint64 j = 0; j < GraphPoints; ++j) {
        // The days are spread evenly over the 551 points. For a 31-day period each day fills about
        // 18 points, and the last point (j = 550) gives d = 17050 / 551 = 30, the last day. For
        // 7305 days, only every 13th day or so is drawn.
        const qint64 d = j * days / GraphPoints;
        const int k = first + int(d);
        const bool valued = dayHasValue(history, k, kind, cumulative);
        graph.points.push_back(
            {start.addDays(d), valued ? dayValue(history, k, kind, cumulative) : 0, valued});
    }
    return graph;
}

QString graphValueText(GraphKind kind, qint64 value) {
    if (kind != GraphKind::StudyTime) return QString::number(value);
    // Minutes become hours and two-digit minutes: 125 gives "2" and "05", so "2:05".
    QString text = QString::number(value / 60) + QLatin1Char(':') +
                   QStringLiteral("%1").arg(value % 60, 2, 10, QLatin1Char('0'));
    // At most five characters are kept. For 60000 minutes "1000:00" becomes "1000:", and the colon
    // left at the end is dropped, giving "1000".
    text.truncate(5);
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

QString graphDateText(const QDate& day) {
    return dateOnlyText(day);
}

VisitFigures visitFigures(qint32 answers, qint32 right) {
    VisitFigures f;
    f.answers = QString::number(answers);
    f.right = QString::number(right);
    f.wrong = QString::number(qint64(answers) - right);
    // Without answers there is no percentage and both shares stay 0, so no pie is drawn.
    if (answers <= 0) return f;
    // P in tenths, truncated: the pie and the labels agree to the tenth.
    const qint64 tenths = qint64(right) * 1000 / answers;
    // The truncated tenths are used on both sides. For 2 right out of 3, tenths is 666, so the
    // shares are 66.6 and 33.4, and the labels read "2 (66%)" and "1 (33%)".
    f.yesShare = double(tenths) / 10.0;
    f.noShare = 100.0 - f.yesShare;
    f.right += QStringLiteral(" (%1%)").arg(tenths / 10);
    f.wrong += QStringLiteral(" (%1%)").arg((1000 - tenths) / 10);
    return f;
}

QString studyTimeText(double days) {
    // Days become whole seconds. A negative or non-finite value gives 0, and the small epsilon
    // keeps a value such as 0.5 days from flooring one second short of 43200. That example prints
    // "12:00:00", and the hours are not padded or limited.
    const qint64 s =
        std::isfinite(days) ? qint64(std::floor(std::max(0.0, days) * 86400 + 1e-6)) : 0;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QString::number(s / 3600) + QLatin1Char(':') + two((s % 3600) / 60) + QLatin1Char(':') +
           two(s % 60);
}

std::array<PeriodControl, 3> periodOrderFromSettings(const std::array<int, 3>& stored) {
    std::array<PeriodControl, 3> order{};
    std::array<bool, 3> seen{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int v = stored[i];
        // Each stored value must be 1 to 3 and appear once. {2, 2, 3} or a 0 gives the default
        // order.
        if (v < 1 || v > 3 || seen[std::size_t(v - 1)])
            return {PeriodControl::Start, PeriodControl::End, PeriodControl::Days};
        seen[std::size_t(v - 1)] = true;
        order[i] = PeriodControl(v - 1);
    }
    return order;
}

std::array<int, 3> periodOrderToSettings(const std::array<PeriodControl, 3>& order) {
    return {int(order[0]) + 1, int(order[1]) + 1, int(order[2]) + 1};
}

Period defaultPeriod(const QDate& today) {
    Period p;
    // Today minus 30 to today, 31 days, with the default order.
    p.start = today.addDays(-DefaultDays);
    p.end = today;
    p.days = DefaultDays + 1;
    return p;
}

Period storedPeriod(const QDate& start, const QDate& end, const std::array<int, 3>& order,
                    const QDate& today) {
    Period p = defaultPeriod(today);
    // The stored edit order is kept even when the dates fall back to the default.
    p.order = periodOrderFromSettings(order);
    if (!start.isValid() || !end.isValid() || start > end) return p;
    const qint64 days = spanOf(start, end);
    // Dates outside the daily table, or more than MaxDays apart, are not kept.
    if (start < DailyHistory::FirstDay || end > lastDayOfTable() || days > Period::MaxDays)
        return p;
    p.start = start;
    p.end = end;
    p.days = int(days);
    return p;
}

std::optional<PeriodNotice> adjustPeriod(Period& period, PeriodControl edited, const QDate& start,
                                         const QDate& end, const QString& daysText,
                                         const QDate& today) {
    std::optional<PeriodNotice> notice;
    QDate s = start;
    QDate e = end;
    bool isNumber = false;
    qint64 n = daysText.trimmed().toLongLong(&isNumber);
    // Text that is not a number counts as 30 days with no notice. A number below 1 or above
    // MaxDays gives a notice and is replaced.
    if (!isNumber) n = DefaultDays;
    if (n < 1) {
        notice = PeriodNotice{45, false};
        n = DefaultDays;
    } else if (n > Period::MaxDays) {
        notice = PeriodNotice{46, true};
        n = Period::MaxDays;
    }

    // The edited control becomes the most recently edited one, whatever follows.
    auto& order = period.order;
    // Moves the edited control to the front and shifts those before it back one place. {Start,
    // End, Days} with Days edited becomes {Days, Start, End}, so End is recomputed. This relies on
    // order being a permutation, which periodOrderFromSettings ensures.
    std::rotate(order.begin(), std::find(order.begin(), order.end(), edited),
                std::find(order.begin(), order.end(), edited) + 1);

    // Any invalid result puts the default dates and 31 days back, keeps the new order, and still
    // returns the notice found for the typed days.
    const auto fail = [&] {
        const Period fallback = defaultPeriod(today);
        period.start = fallback.start;
        period.end = fallback.end;
        period.days = fallback.days;
        return notice;
    };
    if (!s.isValid() || !e.isValid()) return fail();

    const QDate first = DailyHistory::FirstDay;
    const QDate last = lastDayOfTable();
    // Slides the window to keep n days inside the table: a start before the table moves to its
    // first day and the end follows, then an end beyond it moves to the last day and the start
    // follows.
    const auto keepInTable = [&] {
        if (s < first) {
            s = first;
            e = s.addDays(n - 1);
        }
        if (e > last) {
            e = last;
            s = e.addDays(-(n - 1));
        }
    };
    keepInTable();
    // An edited start past the end is moved back to give n days ending at the end, and an edited
    // end before the start is moved forward to give n days from the start.
    if (edited == PeriodControl::Start && s > e) s = e.addDays(-(n - 1));
    if (edited == PeriodControl::End && e < s) e = s.addDays(n - 1);

    // The least recently edited of the other two follows from the two others.
    switch (order[2]) {
    // When Days is recomputed, the typed number no longer counts: n becomes the span of the two
    // dates.
    case PeriodControl::Start:
        s = e.addDays(-(n - 1));
        break;
    case PeriodControl::End:
        e = s.addDays(n - 1);
        break;
    case PeriodControl::Days:
        n = spanOf(s, e);
        // Two dates further apart than a period may be: the edited date stays and
        // the other comes nearer, as if the limit had been typed.
        if (n > Period::MaxDays) {
            notice = PeriodNotice{46, true};
            n = Period::MaxDays;
            if (edited == PeriodControl::Start)
                e = s.addDays(n - 1);
            else
                s = e.addDays(-(n - 1));
        }
        break;
    }
    keepInTable();

    // The second slide can push a long period past the other end of the table. In that case, or
    // when the span no longer equals n, the default is used.
    if (!s.isValid() || !e.isValid() || n < 1 || n > Period::MaxDays || s < first || e > last ||
        spanOf(s, e) != n)
        return fail();
    period.start = s;
    period.end = e;
    period.days = int(n);
    return notice;
}

} // namespace tessera
