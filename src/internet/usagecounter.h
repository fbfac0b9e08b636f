#pragma once

#include "internet/websites.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkDiskCache;

namespace tessera {

class Context;

// The counting of installations and starts: at a start and at each login the program asks
// the counter server for its two pages, unless the installation names no counter host or
// holds the opt-out file no.txt. Nothing waits for the pages.
class UsageCounter : public QObject {
    Q_OBJECT
public:
    UsageCounter(Context& ctx, QObject* parent = nullptr);

    // Logs "STAT start" and "STAT connection chk", then checks the connection off the
    // interface thread; with an answer, forgets the cached counter pages and requests them
    // (the installation page on the first run only, and never from one of the maker's computers).
    void run(const WebSites& sites, bool firstRun);

    // The program's own web cache, where pages fetched through it are kept.
    QNetworkDiskCache& cache() { return *cache_; }
    static QString optOutFile() { return QStringLiteral("no.txt"); }

    // Removes every cached page whose host contains one of the fragments.
    static void forgetPages(QNetworkDiskCache& cache, const QStringList& fragments);

signals:
    // The counting is over: the pages requested (none when there was nothing to do).
    void done(int pagesRequested);

private:
    void count(const WebSites& sites, bool firstRun);

    Context& ctx_;
    QNetworkAccessManager* network_;
    QNetworkDiskCache* cache_;
};

} // namespace tessera
