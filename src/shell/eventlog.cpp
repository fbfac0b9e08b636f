#include "shell/eventlog.h"

#include "shell/codepage.h"

#include <QFile>
#include <QStringList>

namespace tessera {

namespace {
// The whole ring written over the file's old bytes and the rest cut off. A log is not
// worth a wait for the disk: neither forced out nor renamed over, which would have the
// system write it out at every line. A failure leaves the line to the next one.
bool rewriteFile(const QString& filePath, const QByteArray& content) {
    QFile file(filePath);
    return file.open(QIODevice::ReadWrite) && file.write(content) == content.size() &&
           file.resize(content.size()) && file.flush();
}
} // namespace

void EventLog::clear() {
    for (auto& line : ring_)
        line.clear();
    bytes_.fill(0);
    newest_ = Capacity - 1;
    content_.clear();
    // The next line replaces whatever the file holds.
    written_.clear();
}

const QString& EventLog::entry(int k) const {
    return ring_[(newest_ + k) % Capacity];
}

QStringList EventLog::lines() const {
    QStringList result;
    for (int k = 1; k <= Capacity; ++k)
        if (!entry(k).isEmpty()) result << entry(k);
    return result;
}

// Appends only to the file this log wrote last and left exactly as the log knows it:
// another copy of the program may have replaced it meanwhile.
bool EventLog::appendToFile(const QString& filePath, const QByteArray& line) {
    if (written_ != filePath) return false;
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const qint64 before = content_.size() - line.size();
    if (file.size() != before) return false;
    return file.write(line) == line.size() && file.flush();
}

void EventLog::append(const QString& text, const QString& filePath) {
    if (!enabled_) return;
    newest_ = (newest_ + 1) % Capacity;
    // The oldest entry leaves the ring for the new one.
    const int dropped = bytes_[newest_];
    content_.remove(0, dropped);
    ring_[newest_] = text.left(LineLength);
    QByteArray line;
    if (!ring_[newest_].isEmpty()) line = toCp1252Lossy(ring_[newest_]) + "\r\n";
    bytes_[newest_] = int(line.size());
    content_ += line;

    if (dropped == 0 && appendToFile(filePath, line)) return;
    written_ = rewriteFile(filePath, content_) ? filePath : QString();
}

} // namespace tessera
