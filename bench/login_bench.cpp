// Measures a classroom login and logout of a user with fifty books on ten shelves and an
// activity file of 10,000 records: the checks, the files brought in, the library read,
// the activity opened with its login record; then the logout record, the library saved and
// the files taken home. Each beside a plain read of the bytes the step moves, in the same
// run. Deliberate waits are scaled to nothing. The first argument, when given, is the
// folder that holds the shared folder (a network mount, say).

#include "bookfiles/activity.h"
#include "bookfiles/container.h"
#include "library/libraryfiles.h"
#include "network/login.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "quietfeedback.h"
#include "timing.h"
#include "shell/context.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessera;

namespace {
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchApp bench("login-bench");
    Context& ctx = bench.ctx;
    Settings& s = ctx.settings;
    ctx.eventLog().setEnabled(false);
    s.install.singleUser = false;
    s.install.computerId = QStringLiteral("0000004242");
    QFile::copy(QStringLiteral(TESSERA_DATA_DIR "/library_esp.dat"),
                ctx.appFile("library_esp.dat"));
    if (!createUsersFolder(ctx, bench.dir.path())) return 1;
    s.install.netDataDir = subdirectory(s.install.appDir, QStringLiteral("t_users"));
    if (!registerThisComputer(ctx) || !ensureAdministrator(ctx)) return 1;
    UserRecord pupil;
    pupil.name = QStringLiteral("Ana");
    pupil.number = 1;
    if (!CreateUser(ctx, pupil)) return 1;
    const QString folder = userFolderNameFor(pupil.name, pupil.number);
    const QString home = userFolderPath(ctx, folder);
    s.install.userFolder = folder;

    // Fifty books in the user's folder, their members shared; a 32 x 32 thumbnail each.
    std::array<QString, hdr::MemberCount> sources;
    for (int m = 0; m < hdr::MemberCount; ++m) {
        sources[m] = ctx.appFile(QStringLiteral("member%1").arg(m));
        QFile file(sources[m]);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(m == Records ? 2200 * 200 : 3000, char('a' + m)));
    }
    QImage thumbnail(32, 32, QImage::Format_RGB32);
    thumbnail.fill(Qt::darkCyan);
    thumbnail.save(sources[Thumbnail], "BMP");
    Library library;
    for (int shelf = 1; shelf <= shelves::ShelfCount; ++shelf)
        library.addShelf(QStringLiteral("Shelf %1").arg(shelf));
    for (int b = 0; b < shelves::SlotCount; ++b) {
        const QString name = QStringLiteral("Book %1").arg(b + 1);
        ContainerWrite request;
        request.destination = home + name + QStringLiteral(".tsb");
        request.sources = sources;
        if (!writeContainer(request).ok()) return 1;
        library.enterBook(name, home, b % shelves::ShelfCount);
    }
    if (!saveLibrary(ctx, library)) return 1;
    // The user's files replace those his folder was made with.
    for (const QString& name : userfiles::Returned) {
        QFile::remove(home + name);
        QFile::rename(ctx.appFile(name), home + name);
    }
    {
        ActivityFile activity;
        if (!activity.open(home + filenames::Activity)) return 1;
        ActivityRecord answer;
        answer.book = 1;
        answer.text = QStringLiteral("0000000000");
        for (int r = 0; r < 10000; ++r)
            activity.append(answer);
    }

    LoginSession session(ctx);
    auto logIn = [&] {
        session.marker().forgetCalls();
        if (!session.check(pupil.name, QString(), {}).admitted()) std::abort();
        session.bringUserFiles(folder);
        Library read;
        readLibrary(ctx, read);
        if (read.countBooks() != shelves::SlotCount) {
            std::fprintf(stderr, "the login read %d books\n", read.countBooks());
            std::exit(1);
        }
        if (session.openActivity(folder) < 0) std::exit(1);
        library = read;
    };
    auto logOut = [&] {
        session.closeActivity(folder);
        saveLibrary(ctx, library);
        if (!session.returnUserFiles(folder)) std::abort();
    };
    // The same stat.dat every round: each round adds a login and a logout record.
    const QByteArray activity = [&] {
        QFile f(home + filenames::Activity);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto resetActivity = [&] {
        QFile f(home + filenames::Activity);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(activity);
    };

    QStringList moved;
    for (const QString& name : userfiles::Returned)
        moved << home + name;
    moved << home + filenames::Activity;
    QStringList covers;
    for (int b = 0; b < shelves::SlotCount; ++b)
        covers << home + QStringLiteral("Book %1.tsb").arg(b + 1);

    const int repeats = 9;
    std::vector<double> ins, outs;
    for (int i = 0; i < repeats; ++i) {
        resetActivity();
        QElapsedTimer timer;
        timer.start();
        logIn();
        ins.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        logOut();
        outs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ins.begin(), ins.end());
    std::sort(outs.begin(), outs.end());
    const double loginMs = ins[ins.size() / 2];
    const double logoutMs = outs[outs.size() / 2];
    qint64 bytes = 0;
    const double plainFiles = medianMs(repeats, [&] { bytes = readAll(moved); });
    qint64 bookBytes = 0;
    const double plainBooks = medianMs(repeats, [&] { bookBytes = readAll(covers); });

    const double plainAll = plainFiles + plainBooks;
    std::printf("| step (50 books, stat.dat of 10,000 records) | median of %d, ms | "
                "ratio to the files read | ratio to files and books read |\n",
                repeats);
    std::printf("|---|---|---|---|\n");
    std::printf("| plain read of the user's files (%lld bytes) | %.2f | 1 | |\n",
                static_cast<long long>(bytes), plainFiles);
    std::printf("| plain read of the 50 books (%lld bytes) | %.2f | | |\n",
                static_cast<long long>(bookBytes), plainBooks);
    std::printf(
        "| login (checks, files in, library read, activity opened) | %.2f | %.0f | %.1f |\n",
        loginMs, loginMs / plainFiles, loginMs / plainAll);
    std::printf("| logout (activity home, library saved, files home) | %.2f | %.0f | %.1f |\n",
                logoutMs, logoutMs / plainFiles, logoutMs / plainAll);
    return 0;
}
