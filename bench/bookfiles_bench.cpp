// Measures the book-file operations on books of 100, 1000 and 16768 records
// (the largest with about 64 MiB of pictures) and sets each time beside a
// plain read-and-write copy of the book's bytes measured in the same run.
// Deliberate waits are scaled to nothing.

#include "benchbook.h"
#include "bookfiles/container.h"
#include "bookfiles/questiondb.h"
#include "quietfeedback.h"
#include "shell/context.h"
#include "shell/datetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace tessera;

namespace {
using namespace tessera::bench;

const char* const CopyOver = "plain copy over an existing file";
const char* const CopyNew = "plain copy into a new file";
const char* const CopyToDisk = "plain copy into a new file, flushed to disk";

struct Row {
    QString name;
    std::map<int, double> ms;
};

class BookBench {
public:
    BookBench(Context& ctx, int records, int repeats)
        : ctx_(ctx), records_(records), repeats_(repeats),
          book_(ctx.appFile(QStringLiteral("books/bench.tsb"))) {}

    bool build() {
        QDir().mkpath(ctx_.appFile(QStringLiteral("books")));
        header_.title = QStringLiteral("Benchmark");
        header_.key = {1, 2, 3, 4, 5, 6, 7, 8};
        return makeWorkingFiles(ctx_, records_) && packBook(ctx_, {book_, header_, QString()});
    }

    qint64 size() const { return QFileInfo(book_).size(); }

    void run(std::vector<Row>& rows) {
        const QString scratch = ctx_.appFile(QStringLiteral("copy.bin"));
        const auto nothing = [] {};
        const auto unpacked = [this] { unpackBook(ctx_, book_, UnpackMode::Full); };
        // Two yardsticks: a copy over an existing file of the book's size (what
        // packing and unpacking do: they replace files, and the file system pays for
        // dropping the old bytes) and a copy into a new file (page-cache speed).
        plainCopy(book_, scratch);
        add(rows, CopyOver,
            measure(CopyOver, repeats_, nothing, [&] { return plainCopy(book_, scratch); }));
        add(rows, CopyNew,
            measure(
                CopyNew, repeats_, [&] { QFile::remove(scratch); },
                [&] { return plainCopy(book_, scratch); }));
        // The copy to disk and the pack start from a quiet disk: a book is packed when it
        // closes, minutes after it was unpacked, with its working files long on disk and
        // the files freed before gone.
        add(rows, CopyToDisk,
            measure(
                CopyToDisk, repeats_,
                [&] {
                    QFile::remove(scratch);
                    quietDisk();
                },
                [&] { return plainCopy(book_, scratch, true); }));
        QFile::remove(scratch);
        add(rows, "full unpack", measure("full unpack", repeats_, nothing, [this] {
                return unpackBook(ctx_, book_, UnpackMode::Full).has_value();
            }));
        add(rows, "header-only unpack", measure("header-only unpack", repeats_, nothing, [this] {
                return unpackBook(ctx_, book_, UnpackMode::HeaderOnly).has_value();
            }));
        // Each event-log line is a complete rewrite of log.txt; these rows show the file work
        // alone.
        ctx_.eventLog().setEnabled(false);
        add(rows, "full unpack, event log off", measure("full unpack", repeats_, nothing, [this] {
                return unpackBook(ctx_, book_, UnpackMode::Full).has_value();
            }));
        add(rows, "header-only unpack, event log off",
            measure("header-only unpack", repeats_, nothing, [this] {
                return unpackBook(ctx_, book_, UnpackMode::HeaderOnly).has_value();
            }));
        ctx_.eventLog().setEnabled(true);
        const auto unpackedAndQuiet = [&] {
            unpacked();
            quietDisk();
        };
        add(rows, "pack", measure("pack", repeats_, unpackedAndQuiet, [this] {
                return packBook(ctx_, {book_, header_, QString()});
            }));
        unpackBook(ctx_, book_, UnpackMode::Full);
        QuestionDatabase db(ctx_);
        db.open();
        const int middle = (records_ + 1) / 2;
        for (const auto& [label, n] : {std::pair{"write back, first record", 1},
                                       std::pair{"write back, middle record", middle},
                                       std::pair{"write back, last record", records_}})
            add(rows, label,
                measure(
                    label, repeats_,
                    [&db, n = n] {
                        db.read(n);
                        ++db.buffer().PregTot;
                    },
                    [&db] { return db.writeBack(); }));
        const QString picture = ctx_.appFile(QStringLiteral("picture.jpg"));
        writeFile(picture, filler(PictureSize, 99));
        add(rows, "replace with picture",
            measure(
                "replace with picture", repeats_, [&] { db.read(middle); },
                [&] { return db.replaceWithPicture(db.buffer(), picture); }));
        const QuestionRecord fresh = newRecord(QDateTime(QDate(2026, 12, 11), QTime(11, 0)));
        // Deletions first, so that a full book has room for the insertions that put it back.
        add(rows, "delete",
            measure(
                "delete", repeats_, [&] { db.read(middle); }, [&] { return db.remove(); }));
        add(rows, "insert",
            measure(
                "insert", repeats_, [&] { db.read(middle); },
                [&] { return db.insert(fresh, InsertPlace::After); }));
        db.close();
        deleteWorkingFiles(ctx_);
    }

private:
    void add(std::vector<Row>& rows, const char* name, double ms) {
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const Row& r) { return r.name == QLatin1String(name); });
        if (it == rows.end()) it = rows.insert(rows.end(), Row{QLatin1String(name), {}});
        it->ms[records_] = ms;
    }

    Context& ctx_;
    int records_;
    int repeats_;
    QString book_;
    BookHeader header_;
};
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchApp benchApp("bench");
    Context& ctx = benchApp.ctx;

    const std::vector<std::pair<int, int>> sizes = {{100, 21}, {1000, 11}, {16768, 7}};
    std::vector<Row> rows;
    std::map<int, qint64> bookSizes;
    for (const auto& [records, repeats] : sizes) {
        BookBench bench(ctx, records, repeats);
        if (!bench.build()) {
            std::fprintf(stderr, "could not build the book of %d records\n", records);
            return 1;
        }
        bookSizes[records] = bench.size();
        bench.run(rows);
    }

    std::printf("| operation |");
    for (const auto& [records, repeats] : sizes)
        std::printf(" %d records (%.1f MiB) |", records, bookSizes[records] / 1048576.0);
    std::printf("\n|---|");
    for (size_t i = 0; i < sizes.size(); ++i)
        std::printf("---|");
    std::printf("\n");
    const auto baseline = [&rows](const char* name) {
        return *std::find_if(rows.begin(), rows.end(),
                             [&](const Row& r) { return r.name == QLatin1String(name); });
    };
    const Row over = baseline(CopyOver);
    const Row fresh = baseline(CopyNew);
    const Row toDisk = baseline(CopyToDisk);
    for (const Row& row : rows) {
        std::printf("| %s |", qPrintable(row.name));
        for (const auto& [records, repeats] : sizes) {
            const double ms = row.ms.at(records);
            std::printf(" %.3f ms (%.2fx / %.2fx / %.2fx) |", ms, ms / over.ms.at(records),
                        ms / fresh.ms.at(records), ms / toDisk.ms.at(records));
        }
        std::printf("\n");
    }
    std::printf("\nMedian of repeated runs. (a / b / c): time divided by a plain copy of the same "
                "book's bytes over an existing file / into a new file / into a new file flushed "
                "to disk.\n");
    return 0;
}
