#pragma once

// What the benchmarks share: a book of n records with a picture each (16768 of them make
// about 64 MiB), the plain copy every time is set beside, and the timing loop.

#include "bookfiles/questionrecord.h"
#include "shell/context.h"
#include "shell/laterremoval.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <vector>

namespace tessera::bench {

constexpr int PictureSize = 4000;
constexpr qint64 CopyChunk = 1 << 20;

inline QByteArray filler(int size, int seed) {
    QByteArray bytes(size, '\0');
    quint32 x = 2463534242u + quint32(seed) * 2654435761u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The working files of a book of n records in 20 topics, spread over the levels, each
// record with its picture.
inline bool makeWorkingFiles(Context& ctx, int n) {
    QFile db(ctx.appFile(QStringLiteral("database.db")));
    QFile mb(ctx.appFile(QStringLiteral("database.mb")));
    if (!db.open(QIODevice::WriteOnly) || !mb.open(QIODevice::WriteOnly)) return false;
    const QDateTime now(QDate(2026, 12, 11), QTime(10, 0));
    for (int i = 0; i < n; ++i) {
        QuestionRecord r = newRecord(now.addSecs(-3600 * (i % 500)));
        r.Tema = QStringLiteral("Topic %1").arg(i % 20);
        r.Pregunta = QStringLiteral("Question number %1, with some words to read").arg(i);
        r.Respuesta = QStringLiteral("Answer %1").arg(i);
        r.Nivel = i % 14;
        r.ImagenPos = i * PictureSize;
        r.ImagenTam = pictureBlocksBytes(PictureSize);
        if (db.write(encodeRecord(r)) != rec::Size ||
            mb.write(filler(PictureSize, i)) != PictureSize)
            return false;
    }
    QByteArray params = "0\r\n300\r\n";
    for (int i = 2; i < 408; ++i)
        params += "100\r\n";
    return writeFile(ctx.appFile(QStringLiteral("paramdb.dat")), params) &&
           writeFile(ctx.appFile(QStringLiteral("historic.db")), filler(64 * 200, 1)) &&
           writeFile(ctx.appFile(QStringLiteral("cover.jpg")), filler(60000, 2)) &&
           writeFile(ctx.appFile(QStringLiteral("image.bmp")), filler(12000, 3));
}

// The yardstick: read a file and write the same bytes to another, as plainly as possible;
// with toDisk the copy waits until its bytes are on the disk, as a saved book does.
inline bool plainCopy(const QString& from, const QString& to, bool toDisk = false) {
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (;;) {
        const QByteArray chunk = in.read(CopyChunk);
        if (chunk.isEmpty()) break;
        if (out.write(chunk) != chunk.size()) return false;
    }
    return out.flush() && (!toDisk || ::fsync(out.handle()) == 0);
}

// Lets the files freed in the background go and writes out everything the system holds,
// so that the next timed step pays only for its own work.
inline void quietDisk() {
    waitForLaterRemovals();
    ::sync();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs prepare (untimed) and then the operation (timed) several times; the median in ms.
inline double measure(const char* name, int repeats, const std::function<void()>& prepare,
                      const std::function<bool()>& operation) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        if (!operation()) {
            std::fprintf(stderr, "%s failed\n", name);
            std::exit(1);
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

} // namespace tessera::bench
