#pragma once

#include "bookfiles/bookheader.h"

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

namespace tessera {

// A .tsb container opened for reading in place: its header, unscrambled, with the member
// table checked against the file. Nothing is unpacked, so the working files of a book open
// at the same time are left alone (tessera-book, and the console reading network books).
class BookReader {
public:
    // Empty with a message naming the file when it cannot be read, is not a
    // book of this format, or is truncated.
    static std::unique_ptr<BookReader> open(const QString& path, QString& error);

    const BookHeader& header() const { return header_; }
    qint64 size() const { return size_; }
    const QString& path() const { return path_; }
    // The bytes of member m; empty optional when the file cannot be read.
    std::optional<QByteArray> member(int m);
    // The question records the container holds (whole records only).
    int recordCount() const;
    // Record n (1-based) as stored; empty when n is out of range or the file cannot be read.
    std::optional<QByteArray> recordImage(int n);
    // The picture a record points at in the picture store (its stored length, cut at the
    // end of the store); empty when it has none or it lies outside the store.
    QByteArray picture(qint32 position, qint32 length);

private:
    BookReader(const QString& path, const BookHeader& header, qint64 size);
    QFile file_;
    QString path_;
    BookHeader header_;
    qint64 size_ = 0;
};

// Reads just the header block; a message when the file is shorter than that.
std::optional<BookHeader> readHeader(QFile& file, const QString& path, QString& error);

} // namespace tessera
