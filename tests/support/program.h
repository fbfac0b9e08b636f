#pragma once

#include "forms/barslayout.h"
#include "forms/tesseraapp.h"
#include "forms/tpprincipal.h"
#include "support/gui.h"
#include "support/tempapp.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

namespace tessera::test {

inline const QByteArray SingleUserNetDat = "0\r\n/unused/t_users/\r\ntrue\r\ntrue\r\n";

// A single-user installation in its own application directory, with its own
// instance key, whose tip of the day is closed whenever it shows.
struct Installation {
    Installation() { installFresh(); }
    // The installed files and net.dat, as a fresh installation holds them.
    void installFresh() {
        files.install(programFiles());
        files.write(QStringLiteral("net.dat"), SingleUserNetDat);
    }
    // Starts the program (start-up steps up to the message loop).
    std::unique_ptr<TesseraApp>& launch() {
        app = std::make_unique<TesseraApp>(files.dir.path(), key, 0.0);
        started = app->startUp();
        return app;
    }
    template <typename T> T* form() {
        for (QWidget* w : app->forms())
            if (auto* f = qobject_cast<T*>(w)) return f;
        return nullptr;
    }
    QStringList log() const { return files.logLines(); }

    TempApp files;
    TipCloser tips;
    QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::unique_ptr<TesseraApp> app;
    bool started = false;
};

// An installation started at once.
struct Program : Installation {
    Program() { launch(); }
};

// One program for a whole test program: started once (initTestCase) and put back to
// a fresh start before each case (init), which is much cheaper than a start per case.
// A case must not see anything of the one before: its files, library, settings, open
// book, open windows or log lines.
struct SharedProgram : Installation {
    // False when the program did not start.
    bool start() {
        launch();
        // Without bars.dat a start leaves the bars where the window puts them.
        return started && saveBarsLayout(app->principal(), freshBars());
    }
    // False when the fresh start failed.
    bool reset() {
        // Closing a window may still write its files: first close, then clear.
        closeModalWindows();
        app->closeOpenBook();
        QDir dir(files.dir.path());
        for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot)) {
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(entry.absoluteFilePath());
        }
        installFresh();
        loadBarsLayout(app->principal(), freshBars());
        return app->startAfresh();
    }
    QString freshBars() const { return QDir(saved.path()).filePath(QStringLiteral("bars.dat")); }

    QTemporaryDir saved;
};

// The library's mirror items in the menus or on the bar: shelves 1..10, book slots 1..50.
inline QList<QAction*> shelfItems(const TPPrincipal& main, MirrorPlace place) {
    QList<QAction*> items;
    for (int k = 1; k <= CommandTable::ShelfItems; ++k)
        items << main.commands().shelfItem(place, k);
    return items;
}
inline QList<QAction*> bookItems(const TPPrincipal& main, MirrorPlace place) {
    QList<QAction*> items;
    for (int k = 1; k <= CommandTable::BookItems; ++k)
        items << main.commands().bookItem(place, k);
    return items;
}

} // namespace tessera::test
