/*
 * Downloads the news of each language with a plain HTTP/1.0 request on a worker thread. fetch
 * connects and sends the request, then reads in small pieces until the server closes. It checks
 * that the answer is complete with status 200, and only then stores the response and writes its
 * body lines. The helpers read item numbers back from those files and describe unread ranges.
 * NewsDownload owns the worker through a shared state whose closing flag every wait looks at, and
 * it reports the outcome with a queued call on the application's thread.
 */
#include "internet/news.h"

#include "internet/connection.h"
#include "shell/codepage.h"
#include "shell/replacefile.h"
#include "shell/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTcpSocket>
#include <chrono>
#include <thread>

namespace tessera {

namespace news {

namespace {

constexpr int ReceiveSize = 129;
constexpr int WaitSlice = 100; // the closing flag is looked at this often (ms)

// Waiting in 100 ms slices lets a set closing flag end the wait within one slice. An unconnected
// state after a slice means the attempt failed outright, for example when it is refused, and ends
// the wait early.
bool waitConnected(QTcpSocket& socket, const std::atomic<bool>& closing, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs && !closing; waited += WaitSlice) {
        if (socket.waitForConnected(WaitSlice)) return true;
        if (socket.state() == QAbstractSocket::UnconnectedState) return false;
    }
    return false;
}

// A whole answer of status 200: a response cut short by a closed connection is known by a
// body shorter than its stated length.
bool completeAndOk(const QByteArray& response) {
    // The status line opens the response: bytes before it are garbage, not a server's answer.
    const QByteArray first = response.left(response.indexOf('\n'));
    if (!first.startsWith("HTTP/1.")) return false;
    const QList<QByteArray> parts = first.simplified().split(' ');
    // The status code is the second space-separated word, so "HTTP/1.1 200 OK" passes and
    // "HTTP/1.1 404 Not Found" fails.
    if (parts.size() < 2 || parts[1] != "200") return false;
    const qsizetype end = response.indexOf("\r\n\r\n");
    // Without the blank line that ends the headers, the response was cut off inside them.
    if (end < 0) return false;
    for (const QByteArray& header : response.left(end).split('\n')) {
        const qsizetype colon = header.indexOf(':');
        // Header names are matched without regard to case. Lines without a colon, such as the
        // status line, are passed over.
        if (colon < 0 || header.left(colon).trimmed().toLower() != "content-length") continue;
        bool ok = false;
        const qint64 length = header.mid(colon + 1).trimmed().toLongLong(&ok);
        // Only the first Content-Length header counts. For example, a stated length of 500 with
        // 300 body bytes fails. A response without the header passes, because the read loop ends
        // when the server closes.
        return ok && response.size() - (end + 4) >= length;
    }
    return true;
}

} // namespace

QString responseFile(int language) {
    return QStringLiteral("news_") + QLatin1String(Codes[language]) + QStringLiteral(".tmp");
}

QString bodyFile(int language) {
    return QStringLiteral("news_") + QLatin1String(Codes[language]) + QStringLiteral(".txt");
}

QByteArray request(const QString& hostName, const QString& path) {
    return "GET " + path.toLatin1() + "   HTTP/1.0\r\nHost: " + hostName.toLatin1() + "\r\n\r\n";
}

// Index 0 is skipped whatever it holds. A response with no empty line yields no body lines.
QStringList body(const QStringList& responseLines) {
    // The status line is skipped whatever it holds; the headers end at the first empty line.
    for (qsizetype i = 1; i < responseLines.size(); ++i)
        if (responseLines[i].isEmpty()) return responseLines.mid(i + 1);
    return {};
}

FetchResult fetch(const WebHost& host, const QString& path, const QString& responseFile,
                  const QString& bodyFile, const std::atomic<bool>& closing,
                  const FetchLimits& limits) {
    // A path without a leading slash gets one, so "news.txt" becomes "/news.txt".
    const QString target = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    TwinFile response(responseFile);
    // The response file is opened before any network work, so an unwritable file fails without
    // connecting.
    if (!response.openTwin()) return FetchResult::FileError;
    QByteArray received;
    {
        QTcpSocket socket;
        socket.connectToHost(host.name, host.port);
        if (!waitConnected(socket, closing, limits.connectMs))
            return closing ? FetchResult::Stopped : FetchResult::NoConnection;
        const QByteArray sent = request(host.name, target);
        if (socket.write(sent) <= 0) return FetchResult::TransferFailed;
        socket.flush();
        int silent = 0;
        char buffer[ReceiveSize];
        for (;;) {
            if (closing) return FetchResult::Stopped;
            // Bytes already waiting are drained before the state is looked at, so data that
            // arrived just before the server closed is kept. Each read takes at most 129 bytes and
            // resets the stall count.
            if (socket.bytesAvailable() > 0) {
                const qint64 n = socket.read(buffer, ReceiveSize);
                if (n < 0) return FetchResult::TransferFailed;
                received.append(buffer, n);
                // Going past maxBytes ends the download instead of reading an unbounded answer.
                if (received.size() > limits.maxBytes) return FetchResult::TransferFailed;
                silent = 0;
                continue;
            }
            if (socket.state() != QAbstractSocket::ConnectedState) break; // all received
            // silent counts only slices that time out with the connection still open. For example,
            // with stallMs 3000, thirty empty slices in a row fail the transfer.
            if (!socket.waitForReadyRead(WaitSlice) &&
                socket.state() == QAbstractSocket::ConnectedState &&
                (silent += WaitSlice) >= limits.stallMs)
                return FetchResult::TransferFailed;
        }
    }
    // Garbage, an error page or a cut-off status line would put no news in place of good ones.
    if (!completeAndOk(received)) return FetchResult::TransferFailed;
    // Only a full write followed by a successful commit counts; if either fails, the result is
    // FileError.
    if (response.write(received) != received.size() || !response.commit())
        return FetchResult::FileError;
    const auto lines = readTextLines(responseFile);
    // A closing flag raised after the response was stored stops the download before the body file
    // is written.
    if (!lines || closing) return lines ? FetchResult::Stopped : FetchResult::FileError;
    return writeTextLines(bodyFile, body(*lines)) ? FetchResult::Done : FetchResult::FileError;
}

bool restoreBody(const QString& responseFile, const QString& bodyFile) {
    // An existing body file is kept; only an absent one is rebuilt from the stored response.
    if (QFileInfo::exists(bodyFile)) return true;
    const auto lines = readTextLines(responseFile);
    return lines && writeTextLines(bodyFile, body(*lines));
}

std::optional<int> latestItem(const QString& responseFile) {
    const auto lines = readTextLines(responseFile);
    if (!lines) return std::nullopt;
    // An empty file counts as item 0. Otherwise the first four characters of the last line give
    // the latest number, and a non-number or a negative number gives 0.
    const QString last = lines->isEmpty() ? QStringLiteral("0000") : lines->last();
    bool ok = false;
    const int number = last.left(4).toInt(&ok);
    return ok && number >= 0 ? number : 0;
}

Item parseItem(const QString& line) {
    Item item;
    bool ok = false;
    // The layout is a four-character number, one separator, a ten-character date, one separator,
    // then the text. A bad number becomes 0.
    item.number = line.left(4).toInt(&ok);
    if (!ok || item.number < 0) item.number = 0;
    item.date = line.mid(5, 10);
    item.text = line.mid(16);
    return item;
}

Range unreadRange(int latest, int lastRead) {
    // Example: latest 12 and last read 9 give the range 10..12, starting at 10. When latest is not
    // beyond the last read item, the range is empty.
    if (latest <= lastRead) return {};
    return {lastRead + 1, latest, lastRead + 1};
}

Range allRange(int latest) {
    if (latest <= 0) return {};
    return {1, latest, 1};
}

QString countText(const Range& range, const QString& one, const QString& many) {
    // The empty range reads "0" with the plural and a single item uses the singular. For example,
    // 10..12 gives "3 " followed by the plural.
    if (range == Range{}) return QStringLiteral("0 ") + many;
    if (range.first == range.last) return QStringLiteral("1 ") + one;
    return QString::number(range.last - range.first + 1) + QLatin1Char(' ') + many;
}

} // namespace news

// The worker lambda holds its own copy of this shared pointer, so the flags outlive the
// NewsDownload object if the thread is detached.
struct NewsDownload::State {
    std::atomic<bool> closing{false};
    std::atomic<bool> running{false};
    std::thread worker;
};

NewsDownload::NewsDownload(QObject* parent) : QObject(parent), state_(std::make_shared<State>()) {}

NewsDownload::~NewsDownload() {
    stop();
    if (!state_->worker.joinable()) return;
    // Every wait of the worker lasts a slice at most, but a name lookup cannot be cut
    // short: past a moment the worker is left to the end of the process. It holds its own
    // share of the state, so nothing it touches goes away under it.
    for (int waited = 0; state_->running && waited < 2000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // After 100 waits of 20 ms, a worker that is still running is detached, so destruction does
    // not block on it.
    if (state_->running)
        state_->worker.detach();
    else
        state_->worker.join();
}

void NewsDownload::start(const WebHost& host, const QString& appDir, const news::FetchLimits& limits) {
    // A started thread stays joinable until the destructor joins it, so a second start on the same
    // object does nothing, even after the first run has ended.
    if (state_->worker.joinable()) return;
    // running is set before the thread starts, so running() answers true at once.
    state_->running = true;
    QPointer<NewsDownload> self(this);
    state_->worker = std::thread([state = state_, host, appDir, limits, self] {
        bool error = false, fileError = false;
        // An unreachable host is not an error: finished then reports false for both flags.
        if (!hostReachable(host, limits.connectMs)) {
            error = false; // no connection: nothing downloaded, nothing to tell
        } else {
            // Languages 0..2 are fetched in turn, each to its own pair of files. Closing stops the
            // loop before the next language.
            for (int language = 0; language < 3 && !state->closing; ++language) {
                const auto result = news::fetch(
                    host, newsPath(QLatin1String(news::Codes[language])),
                    QDir(appDir).filePath(news::responseFile(language)),
                    QDir(appDir).filePath(news::bodyFile(language)), state->closing, limits);
                // Stopped does not count as an error. FileError sets both flags.
                error = error || (result != news::FetchResult::Done &&
                                  result != news::FetchResult::Stopped);
                fileError = fileError || result == news::FetchResult::FileError;
            }
        }
        // running is cleared before the queued emit, which lets the destructor's wait loop end and
        // join the thread.
        state->running = false;
        // Nothing is queued after stop() or without an application object. The QPointer drops the
        // emit if this object has been destroyed before the call runs.
        if (auto* app = QCoreApplication::instance(); app && !state->closing)
            QMetaObject::invokeMethod(
                app,
                [self, error, fileError] {
                    if (self) emit self->finished(error, fileError);
                },
                Qt::QueuedConnection);
    });
}

void NewsDownload::stop() {
    // Only the flag is raised here. The worker sees it within a wait slice, and the destructor
    // joins or detaches the thread.
    state_->closing = true;
}

bool NewsDownload::running() const {
    return state_->running;
}

} // namespace tessera
