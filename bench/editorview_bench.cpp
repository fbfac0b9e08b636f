// Entering the editors' grids over the largest book, 16768 records: the model read anew,
// the grid shown and painted once on the offscreen platform, for the editor page (two
// columns, every record) and the editor window (five columns, every record on tab 0, one
// topic's records on a topic tab), against the 300 ms target.

#include "benchbook.h"
#include "bookfiles/container.h"
#include "editing/recordediting.h"
#include "editing/recordmodel.h"
#include "forms/recordgrid.h"
#include "library/library.h"
#include "quietfeedback.h"
#include "shell/paths.h"
#include "study/openbook.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

using namespace tessera;
using namespace tessera::bench;

namespace {
constexpr int BookRecords = rec::MaxRecords;
constexpr int Repeats = 15;
constexpr double TargetMs = 300.0;

void report(const char* what, double ms) {
    std::printf("%-52s median %8.3f ms  (target %.0f ms: %s)\n", what, ms, TargetMs,
                ms < TargetMs ? "met" : "MISSED");
}

// One entering: the model reads the book anew (for a topic, lists its records), the grid
// is shown, its first row chosen and the whole view painted.
double enter(RecordTableModel& model, RecordGrid& grid, const QString& topic) {
    return measure(
        "entering", Repeats, [&] { grid.hide(); },
        [&] {
            if (topic.isEmpty())
                model.reload();
            else
                model.setTopic(topic);
            grid.show();
            grid.selectRecord(model.recordAt(0));
            return model.rowCount() > 0 && !grid.grab().isNull();
        });
}
} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchApp bench("editorview-bench");
    Context& ctx = bench.ctx;
    const QString folder = subdirectory(ctx.settings.install.appDir, QStringLiteral("books"));
    QDir().mkpath(folder);
    BookHeader header;
    header.title = QStringLiteral("Benchmark");
    if (!makeWorkingFiles(ctx, BookRecords) ||
        !packBook(ctx, {folder + QStringLiteral("bench.tsb"), header, QString()})) {
        std::fprintf(stderr, "could not write the book\n");
        return 1;
    }
    Library library;
    library.addShelf(QStringLiteral("Bench"));
    library.enterBook(QStringLiteral("bench"), folder, 0);
    OpenBook book(ctx, library);
    if (book.open(QStringLiteral("bench")) != OpenResult::Opened) {
        std::fprintf(stderr, "could not open the book\n");
        return 1;
    }
    RecordEditing editing(ctx, book);
    if (editing.count() != BookRecords) {
        std::fprintf(stderr, "the engine counts %d records\n", editing.count());
        return 1;
    }

    RecordTableModel pageModel(editing, RecordTableModel::Layout::Page);
    RecordGrid pageGrid(pageModel, nullptr);
    pageGrid.resize(640, 420);
    report("editor page: 16768 records, reset + show + paint", enter(pageModel, pageGrid, {}));

    RecordTableModel windowModel(editing, RecordTableModel::Layout::Window);
    RecordGrid windowGrid(windowModel, nullptr);
    windowGrid.resize(1240, 560);
    report("editor window tab 0: 16768 records, reset + show + paint",
           enter(windowModel, windowGrid, {}));
    report("editor window topic tab: 839 of 16768, list + show + paint",
           enter(windowModel, windowGrid, QStringLiteral("Topic 3")));
    // Scrolling through the whole book a page at a time: every cell read once.
    const double scroll = measure(
        "scrolling", 3, [&] { windowModel.setTopic({}); },
        [&] {
            for (int row = 0; row < windowModel.rowCount(); row += 30) {
                windowGrid.scrollTo(windowModel.index(row, 0));
                if (windowGrid.viewport()->grab().isNull()) return false;
            }
            return true;
        });
    std::printf("%-52s median %8.3f ms  (%.3f ms a page)\n",
                "editor window: paging through all 16768 rows", scroll,
                scroll / (BookRecords / 30.0));
    return 0;
}
