// Measures the practice on books of 100, 1000 and 16768 records: choosing the next question
// (median, and the worst case where the recency gate turns every record away for all 10000
// attempts) and one whole answer through the practice (choose, read, show the solution,
// record and write the record back), with the event log off so the engine's own time shows.

#include "benchbook.h"
#include "bookfiles/container.h"
#include "bookfiles/parameters.h"
#include "library/library.h"
#include "quietfeedback.h"
#include "shell/datetext.h"
#include "study/bookindex.h"
#include "study/openbook.h"
#include "study/practice.h"
#include "study/scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace tessera;
using namespace tessera::bench;

namespace {
const QDateTime BookTime(QDate(2026, 12, 11), QTime(10, 0));

// Chance as usual, except that the recency gate's draw never reaches 100: a record it holds
// back with the highest chance is then always held back.
class GateShut : public Random {
public:
    int below(int n) override {
        const int v = Random::below(n);
        return n == 100 ? std::min(v, 98) : v;
    }
};

struct Timings {
    double median = 0;
    double worst = 0;
};

Timings timeEach(int times, const std::function<bool()>& step) {
    std::vector<double> ms;
    ms.reserve(std::size_t(times));
    for (int i = 0; i < times; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!step()) {
            std::fprintf(stderr, "a step failed\n");
            std::exit(1);
        }
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double worst = *std::max_element(ms.begin(), ms.end());
    return {median(ms), worst};
}

QByteArray recordImages(Context& ctx) {
    QFile db(ctx.appFile(QStringLiteral("database.db")));
    return db.open(QIODevice::ReadOnly) ? db.readAll() : QByteArray();
}

// A book of n records in the library of the bench's application directory, with the
// installation's parameters.
bool makeBook(BenchApp& bench, Library& library, int n) {
    Context& ctx = bench.ctx;
    const QString folder = ctx.settings.install.appDir + QStringLiteral("books/");
    QDir().mkpath(folder);
    BookHeader header;
    header.title = QStringLiteral("Benchmark");
    header.key = {1, 2, 3, 4, 5, 6, 7, 8};
    const QString name = QStringLiteral("bench%1").arg(n);
    if (!makeWorkingFiles(ctx, n) ||
        !writeParameters(ctx, ctx.appFile(QStringLiteral("paramdb.dat")), builtInParameters(),
                         35) ||
        !packBook(ctx, {folder + name + QStringLiteral(".tsb"), header, QString()}))
        return false;
    if (library.countShelves() == 0) library.addShelf(QStringLiteral("Bench"));
    library.enterBook(name, folder, 0);
    return true;
}

// One whole answer at each size: the median over many answers, alternately right and wrong.
double answerMs(BenchApp& bench, Library& library, int n) {
    if (!makeBook(bench, library, n)) return -1;
    OpenBook book(bench.ctx, library);
    if (book.open(QStringLiteral("bench%1").arg(n)) != OpenResult::Opened) return -1;
    for (int t = 1; t <= book.index().topicCount(); ++t)
        book.index().setSelected(t, true);
    Practice practice(bench.ctx, book);
    practice.start();
    int answered = 0;
    const Timings t = timeEach(2000, [&] {
        const auto question = practice.next();
        if (!question) return false;
        const QString solution = practice.solutionFor(QStringLiteral("answer words"));
        practice.answer((++answered % 3) != 0);
        return !solution.isEmpty() || question->data.Respuesta.isEmpty();
    });
    practice.end();
    book.close();
    return t.median;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchApp bench("practice-bench");
    Context& ctx = bench.ctx;
    ctx.eventLog().setEnabled(false);
    constexpr int Largest = 16768;

    // The choice alone, over the index of the largest book.
    if (!makeWorkingFiles(ctx, Largest)) return 1;
    const StudyParameters parameters = builtInParameters();
    BookIndex index;
    index.buildFromImages(recordImages(ctx), QStringLiteral("All"), toDayCount(BookTime));
    for (int t = 1; t <= index.topicCount(); ++t)
        index.setSelected(t, true);
    Random random;
    random.seed(12345);
    Scheduler scheduler(index, parameters, random);
    const double later = toDayCount(BookTime) + 1;
    int attempts = 0;
    const Timings choose = timeEach(10000, [&] { return scheduler.choose(later, &attempts) != 0; });

    // Every record answered a moment ago and the gate shut: all 10000 attempts fail.
    QByteArray images = recordImages(ctx);
    for (qsizetype at = 0; at < images.size(); at += rec::Size) {
        QuestionRecord r = decodeRecord(images.mid(at, rec::Size));
        r.HoraPregunta = later;
        images.replace(at, rec::Size, encodeRecord(r));
    }
    BookIndex recent;
    recent.buildFromImages(images, QStringLiteral("All"), later);
    for (int t = 1; t <= recent.topicCount(); ++t)
        recent.setSelected(t, true);
    GateShut shut;
    shut.seed(777);
    Scheduler refused(recent, parameters, shut);
    int worstAttempts = 0;
    const Timings exhausted = timeEach(20, [&] {
        return refused.choose(later, &worstAttempts) == 0 &&
               worstAttempts == Scheduler::MaxAttempts;
    });

    Library library;
    const double at100 = answerMs(bench, library, 100);
    const double at1000 = answerMs(bench, library, 1000);
    const double atLargest = answerMs(bench, library, Largest);
    if (at100 < 0 || at1000 < 0 || atLargest < 0) {
        std::fprintf(stderr, "could not practise the books\n");
        return 1;
    }

    std::printf("| operation | median | target |\n|---|---|---|\n");
    std::printf(
        "| choose the next question, %d records | %.4f ms (slowest %.3f ms) | under 1 ms |\n",
        Largest, choose.median, choose.worst);
    std::printf("| 10000 attempts all refused, %d records | %.2f ms | under 50 ms |\n", Largest,
                exhausted.median);
    std::printf("| one whole answer, 100 records | %.4f ms | under 1 ms |\n", at100);
    std::printf("| one whole answer, 1000 records | %.4f ms | under 1 ms |\n", at1000);
    std::printf("| one whole answer, %d records | %.4f ms | under 1 ms |\n", Largest, atLargest);
    std::printf("\nAnswer at %d records / at 100 records: %.2fx (target within 2x).\n", Largest,
                atLargest / at100);
    return 0;
}
