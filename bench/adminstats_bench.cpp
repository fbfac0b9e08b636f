// Measures the console's statistics run: the users' activity files pooled into
// global_stat.dat, every record of the chosen books rated and ranked, and the details of
// the 100 listed records read from their books. Two classrooms: 50 users of 2,000 answers
// each with 5 books of 2,000 records, and 200 users of 10,000 answers each with the same
// books. Each beside a plain read of the pooled bytes made in the same run. Deliberate
// waits are scaled to nothing. The first argument, when given, is the folder that holds
// the shared folder (a network mount, say).

#include "bookfiles/activity.h"
#include "bookfiles/container.h"
#include "bookfiles/questionrecord.h"
#include "network/adminstats.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "quietfeedback.h"
#include "timing.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/filenames.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace tessera;

namespace {
// Books and RecordsPerBook also bound the random book and record numbers drawn in makeUsers, so
// every generated answer names a record that exists in some container.
constexpr int Books = 5;
constexpr int RecordsPerBook = 2000;
// First dates the book records and each user's login, starts the 60-day spread of answers, and
// anchors the rated period in measure.
const QDate First(2026, 9, 1);

// Encodes the records once, writes one set of member files, and packs every container from that
// same set; an empty result means a container failed, and main then exits with 1.
std::vector<NetBookRecord> makeBooks(Context& ctx) {
    QByteArray records;
    for (int r = 1; r <= RecordsPerBook; ++r) {
        QuestionRecord q = newRecord(QDateTime(First, QTime(10, 0)));
        q.Tema = QStringLiteral("Tema");
        q.Pregunta = QStringLiteral("Pregunta %1").arg(r);
        records += encodeRecord(q);
    }
    // Depends on main having set netDataDir first, so the containers land in the shared folder
    // that the statistics run reads.
    const QString books = subdirectory(ctx.settings.install.netDataDir, QStringLiteral("books"));
    std::array<QString, hdr::MemberCount> sources;
    for (int m = 0; m < hdr::MemberCount; ++m) {
        sources[m] = ctx.appFile(QStringLiteral("member%1").arg(m));
        QFile file(sources[m]);
        file.open(QIODevice::WriteOnly);
        // Only the Records member carries the encoded records; the Pictures member is written
        // empty and each other member gets 100 filler bytes.
        file.write(m == Records ? records : QByteArray(m == Pictures ? 0 : 100, 'x'));
    }
    std::vector<NetBookRecord> out;
    for (int b = 1; b <= Books; ++b) {
        ContainerWrite request;
        request.destination = books + QStringLiteral("Libro %1.tsb").arg(b);
        request.sources = sources;
        if (!writeContainer(request).ok()) return {};
        NetBookRecord book;
        book.number = b;
        book.name = QStringLiteral("Libro %1").arg(b);
        book.recordCount = RecordsPerBook;
        out.push_back(book);
    }
    return out;
}

// Users' activity files of answers spread over 60 days, a login and a logout among them.
QStringList makeUsers(Context& ctx, int users, int answers, std::vector<QString>& folders) {
    // Seeding with the user count makes each classroom's answers identical from run to run, so
    // timings stay comparable.
    std::mt19937 chance(users);
    QStringList paths;
    folders.clear();
    for (int u = 1; u <= users; ++u) {
        const QString folder = userFolderNameFor(QStringLiteral("u%1").arg(u), u);
        QDir().mkpath(userFolderPath(ctx, folder));
        QByteArray bytes;
        // Room for the answers plus two more records, the login and the logout.
        bytes.reserve(qsizetype(answers + 2) * act::Size);
        ActivityRecord login;
        login.kind = ActivityKind::Login;
        login.text = QStringLiteral("0000004242");
        login.moment = toDayCount(First, QTime(8, 0));
        bytes += encodeActivity(login);
        for (int a = 0; a < answers; ++a) {
            ActivityRecord r;
            r.book = 1 + int(chance() % Books);
            r.record = 1 + int(chance() % RecordsPerBook);
            r.right = chance() % 3 != 0;
            r.option = quint8(chance() % 7);
            r.text = QStringLiteral("SSN");
            // Answer a falls on day a*60/answers; with 2000 answers, answer 1000 lands on day 30,
            // so the days run 0 to 59.
            r.moment = toDayCount(First.addDays(a * 60 / answers), QTime(10, 0));
            bytes += encodeActivity(r);
        }
        // The logout reuses the login record, changing only its kind, so both share the same
        // moment and text.
        login.kind = ActivityKind::Logout;
        bytes += encodeActivity(login);
        const QString path = filePath(userFolderPath(ctx, folder), filenames::Activity);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        paths << path;
        folders.push_back(folder);
    }
    return paths;
}

void measure(Context& ctx, const std::vector<NetBookRecord>& books, int users, int answers) {
    std::vector<QString> folders;
    const QStringList paths = makeUsers(ctx, users, answers, folders);
    adminstats::RunRequest request;
    request.userFolders = folders;
    request.books = books;
    // Days 20 to 50 cover only part of the answers' 60 days.
    request.period = {First.addDays(20), First.addDays(50), false};
    std::size_t listed = 0;
    qint64 pooled = 0;
    // The larger classroom gets fewer repeats, since each round moves far more bytes.
    const int repeats = users > 100 ? 3 : 5;
    // pooled keeps the byte total from the last repeat; it is the size the pooled file is checked
    // against.
    const double read = medianMs(repeats, [&] { pooled = readAll(paths); });
    const double run = medianMs(repeats, [&] {
        const auto result = adminstats::run(ctx, request);
        listed = result.entries.size();
    });
    // Pooling is timed on its own so that it can be set apart from rating and reading details in
    // the whole run.
    const double pool = medianMs(repeats, [&] { adminstats::poolActivity(ctx, request); });
    const qint64 poolBytes = QFileInfo(ctx.appFile(filenames::PooledActivity)).size();
    // A mismatch is only reported on stderr; the row is still printed.
    if (poolBytes != pooled || listed != std::size_t(adminstats::DefaultResults))
        std::fprintf(stderr, "pooled %lld of %lld bytes, listed %zu\n", poolBytes, pooled, listed);
    std::printf("| %d users x %d answers (%.1f MiB pooled) | %.1f | %.1f | %.1f | %.2f |\n", users,
                answers, double(poolBytes) / (1 << 20), read, pool, run, run / read);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchApp bench("adminstats-bench");
    Context& ctx = bench.ctx;
    // Keeps the event log's writes out of every timed step.
    ctx.eventLog().setEnabled(false);
    if (!createUsersFolder(ctx, bench.dir.path())) return 1;
    // This must come before makeBooks, which writes the containers under netDataDir.
    ctx.settings.install.netDataDir =
        subdirectory(ctx.settings.install.appDir, QStringLiteral("t_users"));
    const std::vector<NetBookRecord> books = makeBooks(ctx);
    // Fewer books than Books means a container could not be written.
    if (books.size() != std::size_t(Books)) return 1;
    std::printf("| classroom (5 books of 2,000 records) | plain read of the pooled bytes, ms | "
                "pool alone, ms | whole run (pool, rate, details), ms | run / read |\n");
    std::printf("|---|---|---|---|---|\n");
    // The two classrooms share the same books; each call writes its own users' activity files.
    measure(ctx, books, 50, 2000);
    measure(ctx, books, 200, 10000);
    return 0;
}
