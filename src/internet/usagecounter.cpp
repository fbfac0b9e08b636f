/*
 * Requests the counter server's installation and start pages without waiting for any answer. run
 * first checks the opt-out file and whether a counter host is set, then checks the connection;
 * only a reached host leads to count. count clears the cached counter pages, sends the requests
 * and deletes each reply when it finishes. done is emitted once per run, with 0 on every early
 * exit.
 */
#include "internet/usagecounter.h"

#include "internet/connection.h"
#include "shell/context.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>

namespace tessera {

UsageCounter::UsageCounter(Context& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), network_(new QNetworkAccessManager(this)),
      cache_(new QNetworkDiskCache(this)) {
    // The cache is in place before any request, so the counter pages fetched through it can later
    // be found and removed by forgetPages.
    cache_->setCacheDirectory(ctx_.appFile(QStringLiteral("webcache")));
    network_->setCache(cache_);
}

void UsageCounter::run(const WebSites& sites, bool firstRun) {
    ctx_.log(QStringLiteral("STAT start"));
    const bool optedOut = QFileInfo::exists(ctx_.appFile(optOutFile()));
    ctx_.log(QStringLiteral("STAT connection chk"));
    if (optedOut || !sites.counter.isSet()) {
        emit done(0);
        return;
    }
    // The lambda keeps its own copy of sites, since the answer arrives after run has returned.
    checkConnection(sites.counter, this, [this, sites, firstRun](bool reached) {
        if (reached)
            count(sites, firstRun);
        else
            emit done(0);
    });
}

void UsageCounter::count(const WebSites& sites, bool firstRun) {
    // Stored copies are removed first so that a cached page cannot stand in for the request to the
    // server.
    forgetPages(*cache_, sites.counterFragments);
    QList<QUrl> pages;
    // Example: the first run on a computer not listed in makerComputers requests two pages,
    // installation then start; every later run requests one.
    if (firstRun && !sites.makerComputers.contains(ctx_.settings.install.computerId))
        pages << installationCounterUrl(sites);
    pages << startCounterUrl(sites);
    for (const QUrl& page : pages) {
        QNetworkReply* reply = network_->get(QNetworkRequest(page));
        // Whatever the page says, or whether it comes at all, is the counter's business.
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }
    // The count is of requests sent, not of answers received.
    emit done(int(pages.size()));
}

void UsageCounter::forgetPages(QNetworkDiskCache& cache, const QStringList& fragments) {
    // An empty fragment list or a cache without a directory leaves the cache untouched.
    if (fragments.isEmpty() || cache.cacheDirectory().isEmpty()) return;
    QList<QUrl> forget;
    QDirIterator files(cache.cacheDirectory(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QUrl url = cache.fileMetaData(files.next()).url();
        for (const QString& fragment : fragments)
            if (url.host().contains(fragment, Qt::CaseInsensitive)) {
                forget << url;
                break;
            }
    }
    // URLs are gathered during the walk and removed only afterwards, so files do not vanish under
    // the directory iterator.
    for (const QUrl& url : forget) cache.remove(url);
}

} // namespace tessera
