#pragma once

#include "bookfiles/history.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace tessera {

// What the statistics page draws: the graph of a daily quantity over a period, the
// figures of the visit and the period controls' rules.

enum class GraphKind : int {
    Answers = 0,            // "Preguntas totales"
    RightShare = 1,         // "Aciertos"
    Age = 2,                // "Antigüedad" (no cumulative form)
    BasicVocabulary = 3,    // "Vocabulario básico"
    ExtendedVocabulary = 4, // "Vocabulario extendido"
    RecordsAdded = 5,       // "Número de registros"
    StudyTime = 6,          // "Tiempo de estudio", in minutes
    Levels = 7,             // the level table instead of a graph
};
constexpr int GraphKindCount = 8;
constexpr int GraphPoints = 551;

// The value of a day (index k of the daily table) for a kind, daily or cumulative; days
// outside the table count as 0.
qint64 dayValue(const DailyHistory& history, int k, GraphKind kind, bool cumulative);
// Whether the day has a value at all: a day without answers has no share of right answers
// (its running total it has).
bool dayHasValue(const DailyHistory& history, int k, GraphKind kind, bool cumulative);

struct GraphPoint {
    QDate day;
    qint64 value = 0;
    bool valued = true; // false: the day has no value and stays out of the line
};
struct Graph {
    std::vector<GraphPoint> points; // GraphPoints of them, resampled over the period
    // Over the days that have a value; valuedDays 0 leaves the three without meaning.
    qint64 minimum = 0;
    qint64 maximum = 0;
    qint64 mean = 0; // sum div valued days
    qint64 valuedDays = 0;
};
// The graph of a kind over start..end (whole days, start <= end).
Graph graphOf(const DailyHistory& history, GraphKind kind, bool cumulative, const QDate& start,
              const QDate& end);
// A value under the mouse: study time reads h:mm (125 -> "2:05"), other kinds the number.
QString graphValueText(GraphKind kind, qint64 value);
// "dd/mm/yyyy".
QString graphDateText(const QDate& day);

// The answers of the visit as the page shows them.
struct VisitFigures {
    QString answers;
    QString right; // with " (P%)" when there were answers
    QString wrong; // with " (100-P%)" when there were answers
    // Both 0 before the first answer: nothing to share out, no pie.
    double yesShare = 0;
    double noShare = 0;
};
VisitFigures visitFigures(qint32 answers, qint32 right);
// A study time in days as hours:minutes:seconds ("0:00:00" style, see the page).
QString studyTimeText(double days);

// The period of the graph: start, end and number of days, kept so that
// end = start + days - 1. Which control was edited last decides which one is recomputed.
enum class PeriodControl : int { Start = 0, End = 1, Days = 2 };
struct Period {
    static constexpr int MaxDays = 7305;
    QDate start;
    QDate end;
    int days = 30;
    // Most recently edited first.
    std::array<PeriodControl, 3> order{PeriodControl::Start, PeriodControl::End,
                                       PeriodControl::Days};
};
// What the adjustment asks the page to tell the person (language entries, in order; the
// number 7305 goes between 46 and 47).
struct PeriodNotice {
    int entry = 0;        // 45 or 46
    bool tooMany = false; // 46, "7305", 47
};
// The person set one control (dates as given, days as typed text): the period is
// validated and the least recently edited other control recomputed.
std::optional<PeriodNotice> adjustPeriod(Period& period, PeriodControl edited, const QDate& start,
                                         const QDate& end, const QString& daysText,
                                         const QDate& today);

// The 30 days before today and today.
Period defaultPeriod(const QDate& today);
// The edit order as the settings keep it: 1 start, 2 end, 3 days, most recent first; a
// stored order that is not a permutation reads as start, end, days.
std::array<PeriodControl, 3> periodOrderFromSettings(const std::array<int, 3>& stored);
std::array<int, 3> periodOrderToSettings(const std::array<PeriodControl, 3>& order);
// A period from kept dates; dates that make no valid period give the default one.
Period storedPeriod(const QDate& start, const QDate& end, const std::array<int, 3>& order,
                    const QDate& today);

} // namespace tessera
