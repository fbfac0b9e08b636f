// Measures the editors' work on the largest book: the search over 16768 records (a hit on
// the last record, and no hit), and Insert, Cut and Save with about 64 MiB of pictures,
// each beside a plain copy of the record file and the picture store measured in the same
// run. Deliberate waits are scaled to nothing.

#include "benchbook.h"
#include "bookfiles/container.h"
#include "editing/recordediting.h"
#include "editing/recordsearch.h"
#include "library/library.h"
#include "quietfeedback.h"
#include "shell/context.h"
#include "shell/paths.h"
#include "study/openbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace tessera;
using namespace tessera::bench;

namespace {
constexpr int BookRecords = rec::MaxRecords;
constexpr int SearchRepeats = 21;
constexpr int EditRepeats = 5;
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchApp bench("editing-bench");
    Context& ctx = bench.ctx;
    Settings& s = ctx.settings;
    s.practice.confirmRecordDeletion = false;
    ctx.eventLog().setEnabled(false);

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
    RecordEditing editing(ctx, book);
    if (book.open(QStringLiteral("bench")) != OpenResult::Opened) {
        std::fprintf(stderr, "could not open the book\n");
        return 1;
    }
    QuestionDatabase& records = book.records();
    const qint64 recordBytes = QFileInfo(records.recordsPath()).size();
    const qint64 pictureBytes = QFileInfo(records.picturesPath()).size();

    // The yardsticks: the bytes an edit must rewrite, copied plainly into new files: the
    // record file alone (an insertion), or both working files (a cut or a save, which
    // rebuild the picture store).
    const auto nothing = [] {};
    const QString scratchRecords = ctx.appFile(QStringLiteral("copy.db"));
    const QString scratchPictures = ctx.appFile(QStringLiteral("copy.mb"));
    const auto noScratch = [&] {
        QFile::remove(scratchRecords);
        QFile::remove(scratchPictures);
    };
    const double copyMs = measure("copy", EditRepeats, noScratch, [&] {
        return plainCopy(records.recordsPath(), scratchRecords) &&
               plainCopy(records.picturesPath(), scratchPictures);
    });
    const double copyRecordsMs = measure("copy of the records", EditRepeats, noScratch, [&] {
        return plainCopy(records.recordsPath(), scratchRecords);
    });
    noScratch();

    // The last record alone holds this answer as a whole word.
    const SearchRequest last{QStringLiteral("answer %1").arg(BookRecords - 1), true, QString()};
    const SearchRequest none{QStringLiteral("zebra"), false, QString()};
    const SearchRequest topic{QStringLiteral("answer %1").arg(BookRecords - 1), true,
                              QStringLiteral("Topic %1").arg((BookRecords - 1) % 20)};
    const auto searchFor = [&](const SearchRequest& request, int expected) {
        return [&records, request, expected] {
            RecordSearch search;
            return search.next(request, records) == expected;
        };
    };
    const double lastMs =
        measure("search, hit at the end", SearchRepeats, nothing, searchFor(last, BookRecords));
    const double noneMs = measure("search, no hit", SearchRepeats, nothing, searchFor(none, 0));
    const double topicMs =
        measure("search in a topic", SearchRepeats, nothing, searchFor(topic, BookRecords));

    // Cut takes the book from 16768 records to 16767 and Insert back; each prepares the
    // count the other leaves. Both work on a record in the middle of the book.
    RecordClipboard clipboard;
    const int middle = BookRecords / 2;
    const auto toCount = [&](int count) {
        if (editing.count() > count) editing.cut(middle, clipboard);
        if (editing.count() < count) editing.insert(middle, InsertPlace::After);
    };
    const double cutMs = measure(
        "cut", EditRepeats, [&] { toCount(BookRecords); },
        [&] { return editing.cut(middle, clipboard).done(); });
    const double insertMs = measure(
        "insert", EditRepeats, [&] { toCount(BookRecords - 1); },
        [&] { return editing.insert(middle, InsertPlace::After).done(); });
    toCount(BookRecords);
    const double saveMs = measure("save", EditRepeats, nothing, [&] {
        const ShownRecord shown = editing.show(middle);
        QuestionRecord edited = shown.record;
        edited.Respuesta += QLatin1Char('.');
        return editing.save(middle, edited, shown.picture).done();
    });
    book.close();

    std::printf("Book of %d records: database.db %.1f MiB, database.mb %.1f MiB.\n\n", BookRecords,
                recordBytes / 1048576.0, pictureBytes / 1048576.0);
    std::printf("| operation | median | / plain copy of both files into new files | / plain "
                "copy into new files of what it rewrites |\n");
    std::printf("|---|---|---|---|\n");
    const auto row = [&](const char* name, double ms, double yardstick) {
        std::printf("| %s | %.1f ms | %.3fx | %.3fx |\n", name, ms, ms / copyMs, ms / yardstick);
    };
    row("plain copy of database.db and database.mb", copyMs, copyMs);
    row("plain copy of database.db", copyRecordsMs, copyRecordsMs);
    row("search, hit on the last record", lastMs, copyMs);
    row("search, no hit", noneMs, copyMs);
    row("search in one topic, hit on the last record", topicMs, copyMs);
    row("insert at 16767 records (index kept)", insertMs, copyRecordsMs);
    row("cut at 16768 records (store rebuilt, index kept)", cutMs, copyMs);
    row("save of one record with its picture (store rebuilt)", saveMs, copyMs);
    std::printf("\nMedians of %d searches and %d edits; target: a whole-book search under "
                "50 ms.\n",
                SearchRepeats, EditRepeats);
    return 0;
}
