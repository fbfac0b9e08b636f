#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace tessera {

// The ring of the last 1000 log lines and its mirror log.txt, which holds the ring's
// lines after every line so that the file is complete whatever happens next. While
// nothing leaves the ring the new line is appended; once the ring drops a line the
// file is rewritten whole.
class EventLog {
public:
    static constexpr int Capacity = 1000;
    static constexpr int LineLength = 255;

    void clear();
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Appends a line to the ring and brings the file in line; write failures are swallowed.
    void append(const QString& text, const QString& filePath);
    // Entry k of the ring, 1 oldest .. 1000 newest.
    const QString& entry(int k) const;
    // The non-empty lines, oldest first, as the file holds them.
    QStringList lines() const;

private:
    bool appendToFile(const QString& filePath, const QByteArray& line);

    std::array<QString, Capacity> ring_;
    std::array<int, Capacity> bytes_{}; // bytes each entry takes in the file, line end included
    int newest_ = Capacity - 1;         // index of entry 1000 in ring_
    bool enabled_ = false;
    QByteArray content_; // what the file holds when it is in step with the ring
    QString written_;    // the file last brought in step; empty when it is not
};

} // namespace tessera
