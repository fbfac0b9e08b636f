// Measures the start of the program, from creating its windows to the message loop,
// with an empty library and with a full one (ten shelves, fifty books copied from the
// sample books), at the program's own pacing: deliberate waits are not scaled away.
// Run it on the offscreen platform: QT_QPA_PLATFORM=offscreen build/bench/tessera-startup-bench

#include "forms/tesseraapp.h"
#include "forms/tptipscreen.h"
#include "library/libraryfiles.h"
#include "shell/paths.h"
#include "shell/textfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessera;

namespace {
const QByteArray SingleUserNetDat = "0\r\n/unused/t_users/\r\ntrue\r\ntrue\r\n";

// The installed content of the built application directory, without its programs.
bool installInto(const QString& appDir) {
    const QDir built(QStringLiteral(TESSERA_APP_DIR));
    for (const QFileInfo& file : built.entryInfoList(QDir::Files)) {
        if (file.isExecutable()) continue;
        if (!QFile::copy(file.absoluteFilePath(), QDir(appDir).filePath(file.fileName())))
            return false;
    }
    for (const char* folder : {"books", "covers", "backup", "t_users"})
        QDir(appDir).mkpath(QLatin1String(folder));
    QFile net(QDir(appDir).filePath(QStringLiteral("net.dat")));
    return net.open(QIODevice::WriteOnly) && net.write(SingleUserNetDat) == SingleUserNetDat.size();
}

// Ten shelves and the books, each a copy of one of the sample books.
bool shelveBooks(const QString& appDir, int count) {
    const QDir samples(QStringLiteral(TESSERA_APP_DIR "/books"));
    const QFileInfoList books = samples.entryInfoList({QStringLiteral("*.tsb")}, QDir::Files);
    if (books.isEmpty()) return false;
    const QString folder = subdirectory(withTrailingSeparator(QDir::toNativeSeparators(appDir)),
                                        QStringLiteral("books"));
    Library library;
    for (int shelf = 1; shelf <= shelves::ShelfCount; ++shelf)
        library.addShelf(QStringLiteral("Shelf %1").arg(shelf));
    for (int b = 0; b < count; ++b) {
        const QString name = QStringLiteral("Book %1").arg(b + 1);
        if (!QFile::copy(books[b % books.size()].absoluteFilePath(),
                         folder + name + QStringLiteral(".tsb")))
            return false;
        library.enterBook(name, folder, b % shelves::ShelfCount);
    }
    return writeLayoutFile(QDir(appDir).filePath(QStringLiteral("library.dat")), library.layout) &&
           writeTextLines(QDir(appDir).filePath(QStringLiteral("books.dat")),
                          bookListLines(library));
}

// One start in a fresh application directory; the time in ms, or -1 when it failed.
double timedStart(int books) {
    QTemporaryDir dir;
    if (!installInto(dir.path()) || (books > 0 && !shelveBooks(dir.path(), books))) return -1;
    const QString appDir = withTrailingSeparator(QDir::toNativeSeparators(dir.path()));
    QElapsedTimer timer;
    timer.start();
    TesseraApp app(appDir, QUuid::createUuid().toString(QUuid::WithoutBraces), 1.0);
    if (!app.startUp()) return -1;
    const double ms = timer.nsecsElapsed() / 1e6;
    if (app.library().countBooks() != books) {
        std::fprintf(stderr, "the library holds %d books, not %d\n", app.library().countBooks(),
                     books);
        return -1;
    }
    return ms;
}

double medianStart(int books, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const double ms = timedStart(books);
        if (ms < 0) return -1;
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    // The tip of the day that ends a start is closed at once, as a person who knows it would.
    QTimer tipCloser;
    QObject::connect(&tipCloser, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* tips = qobject_cast<TPTipScreen*>(w); tips && tips->isVisible())
                tips->Btn_Cerrar->click();
    });
    tipCloser.start(5);
    const int repeats = 5;
    // Alternating the two keeps a busy moment of the machine from falling on one side only.
    std::vector<double> empty;
    std::vector<double> full;
    for (int i = 0; i < repeats; ++i) {
        empty.push_back(medianStart(0, 1));
        full.push_back(medianStart(shelves::SlotCount, 1));
        if (empty.back() < 0 || full.back() < 0) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
    }
    std::sort(empty.begin(), empty.end());
    std::sort(full.begin(), full.end());
    const double e = empty[empty.size() / 2];
    const double f = full[full.size() / 2];
    std::printf("| start | median of %d, ms |\n|---|---|\n", repeats);
    std::printf("| empty library | %.0f |\n", e);
    std::printf("| 10 shelves, 50 books | %.0f |\n", f);
    std::printf("\nFull library / empty library: %.2fx (target: at most 1.5x).\n", f / e);
    return 0;
}
