#pragma once

#include "internet/websites.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

namespace tessera {

// The news of the three interface languages, in the application directory: the whole
// response as received (.tmp) and its body alone (.txt).
namespace news {

inline const char* const Codes[3] = {"esp", "eng", "por"};
QString responseFile(int language); // "news_esp.tmp"
QString bodyFile(int language);     // "news_esp.txt"

// The request, byte for byte: "GET " path "   HTTP/1.0" CR LF "Host: " host CR LF CR LF.
QByteArray request(const QString& hostName, const QString& path);

// The body of a response: every line after the first empty line; none when there is none.
QStringList body(const QStringList& responseLines);

enum class FetchResult { Done, NoConnection, TransferFailed, FileError, Stopped };

struct FetchLimits {
    int connectMs = 10000; // how long a connection may take
    int stallMs = 15000;   // how long the server may say nothing
    qint64 maxBytes = 1 << 20;
};

// One transfer: the response into responseFile, its body into bodyFile. Both are written as
// twins, so a failed, stalled or stopped transfer leaves the previous files whole, and a
// reader never meets a half-written one. Only a response of status 200 replaces them.
FetchResult fetch(const WebHost& host, const QString& path, const QString& responseFile,
                  const QString& bodyFile, const std::atomic<bool>& closing,
                  const FetchLimits& limits = {});

// Writes the body file from the response file when the body file is missing (the end of a run
// deletes the bodies, the responses stay). False when it was missing and could not be written.
bool restoreBody(const QString& responseFile, const QString& bodyFile);

// The number of the newest item: the first four characters of the response file's last line
// ("0000" for an empty file); 0 when they are not a number; nullopt when the file cannot be read.
std::optional<int> latestItem(const QString& responseFile);

// A line of the body: item number (characters 1-4), date (6-15), text (from 17).
struct Item {
    int number = 0; // 0 when the first four characters are not a number
    QString date;
    QString text;
};
Item parseItem(const QString& line);

// What the reader shows: the first, last and current item numbers (all 0: nothing).
struct Range {
    int first = 0, last = 0, current = 0;
    bool operator==(const Range&) const = default;
};
Range unreadRange(int latest, int lastRead);
Range allRange(int latest);
// "0 " + many, "1 " + one, or the count, a blank and many.
QString countText(const Range& range, const QString& one, const QString& many);

} // namespace news

// The download of the three languages' news on a worker thread, started once at start-up.
// The main thread's only signal to it is the closing flag; at exit it is given a moment to
// notice and is then left to the end of the process.
class NewsDownload : public QObject {
    Q_OBJECT
public:
    explicit NewsDownload(QObject* parent = nullptr);
    ~NewsDownload() override;

    // Starts the worker for the maker's host, writing into appDir; returns at once.
    void start(const WebHost& host, const QString& appDir, const news::FetchLimits& limits = {});
    // The program is being left: the worker stops at its next receive.
    void stop();
    bool running() const;

signals:
    // On the main thread when the worker ends: whether an error was flagged, and whether it
    // was a file error (error 15, recorded without a message).
    void finished(bool error, bool fileError);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tessera
