#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace tessera {

// The median time of the work in milliseconds over that many runs.
template <typename F> double medianMs(int repeats, F&& work) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Every byte of the files read once, as the plain measure a run is compared with.
inline qint64 readAll(const QStringList& paths) {
    qint64 bytes = 0;
    QByteArray buffer(1 << 20, '\0');
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (qint64 n; (n = file.read(buffer.data(), buffer.size())) > 0;)
            bytes += n;
    }
    return bytes;
}

} // namespace tessera
