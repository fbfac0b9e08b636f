// Measures the statistics page over the longest period, 7305 days: reading a history that
// fills the whole period, the graph of each kind, and the page drawing that graph on the
// offscreen platform (series, axes, figures and one paint), against the 10 ms target.

#include "bookfiles/history.h"
#include "forms/pages/statisticspage.h"
#include "quietfeedback.h"
#include "timing.h"
#include "shell/datetext.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace tessera;

namespace {
constexpr int Repeats = 31;
constexpr double TargetMs = 10.0;

// Two decades of study, every day of them.
bool writeHistory(Context& ctx, const QDate& first, int days) {
    QByteArray bytes;
    bytes.reserve(days * day::Size);
    for (int i = 0; i < days; ++i) {
        DayRecord d;
        d.day = toDayCount(first.addDays(i), QTime(0, 0));
        // Answers run from 20 to 56 and right answers fall at most 10 below them, so right answers
        // never go negative: at i = 40 that gives 23 answers and 16 right.
        d.answers = 20 + i % 37;
        d.rightAnswers = d.answers - i % 11;
        d.percentage = percentageOf(d.answers, d.rightAnswers);
        d.averageAge = 3.5 + (i % 90) / 10.0;
        d.basicChange = i % 5 - 2;
        d.extendedChange = i % 7 - 3;
        d.recordsAdded = i % 4;
        // Study time is kept as a fraction of a day: 15 to 74 minutes, over the 1440 minutes of a
        // day.
        d.studyTime = (15 + i % 60) / 1440.0;
        bytes += encodeDayRecord(d);
    }
    QFile file(historyFilePath(ctx));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every measurement here uses the same Repeats count.
double medianMs(const std::function<void()>& operation) {
    return tessera::medianMs(Repeats, operation);
}

void report(const char* what, double ms) {
    std::printf("%-44s median %8.3f ms  (target %.0f ms: %s)\n", what, ms, TargetMs,
                ms < TargetMs ? "met" : "MISSED");
}
} // namespace

int main(int argc, char* argv[]) {
    // The offscreen platform is set only when the caller chose none, and before QApplication is
    // built, because that is when the platform is read.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchApp bench("statistics-bench");
    Context& ctx = bench.ctx;

    Period period;
    period.start = DailyHistory::FirstDay;
    period.days = Period::MaxDays;
    // The end day is inclusive, so the period spans exactly period.days days, the last one
    // period.days - 1 days after the start.
    period.end = period.start.addDays(period.days - 1);
    if (!writeHistory(ctx, period.start, period.days)) {
        std::fprintf(stderr, "could not write the history\n");
        return 1;
    }
    DailyHistory history;
    const double load = medianMs([&] { loadHistory(ctx, history); });
    report("reading historic.db of 7305 days", load);

    double worstGraph = 0;
    for (int k = 0; k < int(GraphKind::Levels); ++k) {
        const GraphKind kind = GraphKind(k);
        // Only the slowest kind's median is kept and reported.
        worstGraph = std::max(worstGraph, medianMs([&] {
                                  const Graph g =
                                      graphOf(history, kind, true, period.start, period.end);
                                  // A graph with the wrong number of points stops the run, so a
                                  // failed build is never reported as fast.
                                  if (g.points.size() != std::size_t(GraphPoints)) std::exit(1);
                              }));
    }
    report("graph of 7305 days (worst kind)", worstGraph);

    StatisticsPage page(BookPage::Side::Left);
    page.build();
    page.resize(714, 520);
    // The page is shown and its events processed before any timing, so its first layout is not
    // counted.
    page.show();
    QApplication::processEvents();
    int kind = 0;
    // Each call draws the next kind and flips the third argument, so two repeats in a row never
    // draw the same graph.
    const auto nextGraph = [&] {
        page.drawGraph(history, GraphKind(kind), kind % 2 == 1, period);
        kind = (kind + 1) % int(GraphKind::Levels);
    };
    report("page sets the graph (series, axes, figures)", medianMs(nextGraph));
    const double chartPaint = medianMs([&] {
        nextGraph();
        // grab() paints the widget into a pixmap, so this time includes a real paint of the chart.
        if (page.findChild<QWidget*>(QStringLiteral("GraficoMostrado"))->grab().isNull())
            std::exit(1);
    });
    report("page sets the graph and paints the chart", chartPaint);
    // The whole page painted once, as a page turn shows it.
    const double draw = medianMs([&] {
        nextGraph();
        if (page.grab().isNull()) std::exit(1);
    });
    report("page sets the graph and paints the page", draw);
    // This sum of two separately measured medians estimates a refresh; it is not timed as one
    // step.
    report("page refresh over 7305 days (read + draw)", load + draw);
    return 0;
}
