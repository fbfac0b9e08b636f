// Measures opening (unpack, record index, the topics page rows) and closing (history
// append, pack) of a book of 16768 records with about 64 MiB of pictures, each beside a
// plain copy of the book's bytes measured in the same run, and the peak resident memory
// while the book is open. Deliberate waits are scaled to nothing.

#include "benchbook.h"
#include "bookfiles/container.h"
#include "library/library.h"
#include "quietfeedback.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/paths.h"
#include "study/bookindex.h"
#include "study/openbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace tessera;
using namespace tessera::bench;

namespace {
constexpr int BookRecords = 16768;
constexpr int Repeats = 7;

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS"), -1 when it cannot be read.
qint64 statusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The peak so far starts again from the current resident size.
bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchApp bench("openbook-bench");
    Context& ctx = bench.ctx;
    Clock& clock = bench.clock;
    Settings& s = ctx.settings;

    const QString folder = subdirectory(s.install.appDir, QStringLiteral("books"));
    const QString container = folder + QStringLiteral("bench.tsb");
    QDir().mkpath(folder);
    BookHeader header;
    header.title = QStringLiteral("Benchmark");
    header.key = {1, 2, 3, 4, 5, 6, 7, 8};
    if (!makeWorkingFiles(ctx, BookRecords) || !packBook(ctx, {container, header, QString()})) {
        std::fprintf(stderr, "could not build the book of %d records\n", BookRecords);
        return 1;
    }
    Library library;
    library.addShelf(QStringLiteral("Bench"));
    library.enterBook(QStringLiteral("bench"), folder, 0);
    OpenBook book(ctx, library);
    const qint64 size = QFileInfo(container).size();

    const QString scratch = ctx.appFile(QStringLiteral("copy.bin"));
    const auto nothing = [] {};
    plainCopy(container, scratch);
    const double copyOver =
        measure("copy over", Repeats, nothing, [&] { return plainCopy(container, scratch); });
    const double copyNew = measure(
        "copy new", Repeats, [&] { QFile::remove(scratch); },
        [&] { return plainCopy(container, scratch); });
    QFile::remove(scratch);

    std::size_t rows = 0;
    const auto open = [&] {
        if (book.open(QStringLiteral("bench")) != OpenResult::Opened) return false;
        const double now = toDayCount(clock.now());
        rows = topicRows(book.index(), book.parameters(), now).size();
        return !totalsRow(book.index(), now).ageText.isEmpty();
    };
    const auto close = [&] {
        book.close();
        return !book.isOpen() && !s.run.fatalError;
    };
    // Every visit answered something, so closing has a day to write into the history.
    const double openMs = measure(
        "open", Repeats, [&] { book.close(); }, open);
    book.close();
    // Each event-log line rewrites log.txt and waits for the disk: the same two without
    // the log show the book's own work.
    ctx.eventLog().setEnabled(false);
    const double openQuietMs = measure(
        "open", Repeats, [&] { book.close(); }, open);
    book.close();
    const double closeQuietMs = measure(
        "close", Repeats,
        [&] {
            open();
            book.session().answers = 1;
        },
        close);
    ctx.eventLog().setEnabled(true);
    // The parts of opening: the record index alone, over the record file just unpacked.
    open();
    const double indexMs = measure("index", Repeats, nothing, [&] {
        return book.index().build(book.records(), QStringLiteral("All"),
                                  toDayCount(QDateTime::currentDateTime()));
    });
    book.close();
    const double closeMs = measure(
        "close", Repeats,
        [&] {
            open();
            book.session().answers = 1;
        },
        close);

    const bool peakReset = resetPeak();
    const qint64 before = statusKiB("VmRSS");
    open();
    const qint64 peak = statusKiB("VmHWM");
    const qint64 resident = statusKiB("VmRSS");
    book.close();

    std::printf("Book of %d records, %.1f MiB, %zu topic rows.\n\n", BookRecords, size / 1048576.0,
                rows);
    std::printf("| operation | median | / copy over a file | / copy into a new file |\n");
    std::printf("|---|---|---|---|\n");
    const auto row = [&](const char* name, double ms) {
        std::printf("| %s | %.1f ms | %.2fx | %.2fx |\n", name, ms, ms / copyOver, ms / copyNew);
    };
    row("plain copy over an existing file", copyOver);
    row("plain copy into a new file", copyNew);
    row("open (unpack, index, topics rows)", openMs);
    row("close (history append, pack)", closeMs);
    row("open, event log off", openQuietMs);
    row("close, event log off", closeQuietMs);
    row("record index alone (part of open)", indexMs);
    std::printf("\nResident memory with the book open: peak %.1f MiB%s (%.1f MiB before "
                "opening, %.1f MiB after).\n",
                peak / 1024.0, peakReset ? " since just before opening" : " of the whole run",
                before / 1024.0, resident / 1024.0);
    std::printf("Median of %d runs; targets: open within 3x and close within 2.5x of the "
                "copy, under 150 MiB resident.\n",
                Repeats);
    return 0;
}
