/*
 * Reads a book container in place, straight from the file by offset, without unpacking it. open
 * checks, in order, that the file opens, that a whole header block reads, that the magic text
 * matches and that the member table fits the file's size. Only then does it build a reader, which
 * keeps its own open handle for later reads. member, recordImage and picture each seek to a
 * member's offset and give an empty result when the seek or the read falls short.
 */
#include "bookfiles/bookreader.h"

#include "bookfiles/questionrecord.h"

namespace tessera {

std::optional<BookHeader> readHeader(QFile& file, const QString& path, QString& error) {
    const QByteArray block = file.read(hdr::BlockSize);
    if (block.size() < hdr::BlockSize) {
        error = QStringLiteral("%1: truncated container: %2 bytes, shorter than the 2048-byte "
                               "header")
                    .arg(path)
                    .arg(file.size());
        return std::nullopt;
    }
    return decodeHeader(block);
}

BookReader::BookReader(const QString& path, const BookHeader& header, qint64 size)
    : file_(path), path_(path), header_(header), size_(size) {}

std::unique_ptr<BookReader> BookReader::open(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot open: %2").arg(path, file.errorString());
        return nullptr;
    }
    const auto header = readHeader(file, path, error);
    if (!header) return nullptr;
    if (header->magic != MagicText) {
        error = QStringLiteral("%1: not a Tessera book: its header reads \"%2\" where \"%3\" "
                               "belongs")
                    .arg(path, header->magic, MagicText);
        return nullptr;
    }
    if (!layoutReadable(*header, file.size())) {
        error = QStringLiteral("%1: damaged container: %2")
                    .arg(path, layoutProblems(*header, file.size()).join(QStringLiteral("; ")));
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it and the reader is made with
    // new. The local file closes at the end of open, so the reader opens its own handle.
    std::unique_ptr<BookReader> reader(new BookReader(path, *header, file.size()));
    if (!reader->file_.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot open: %2").arg(path, reader->file_.errorString());
        return nullptr;
    }
    return reader;
}

std::optional<QByteArray> BookReader::member(int m) {
    const qint64 length = header_.members[m].length;
    if (!file_.seek(memberOffset(header_.members, m))) return std::nullopt;
    QByteArray bytes = file_.read(length);
    if (bytes.size() != length) return std::nullopt;
    return bytes;
}

int BookReader::recordCount() const {
    // A partial record at the end of the member is not counted: a length of two and a half records
    // gives 2.
    return int(header_.members[Records].length / rec::Size);
}

std::optional<QByteArray> BookReader::recordImage(int n) {
    if (n < 1 || n > recordCount()) return std::nullopt;
    // Record n starts (n - 1) record sizes into the member, so record 1 is at the member's start;
    // the qint64 product keeps large n from overflowing int.
    if (!file_.seek(memberOffset(header_.members, Records) + qint64(n - 1) * rec::Size))
        return std::nullopt;
    QByteArray image = file_.read(rec::Size);
    if (image.size() != rec::Size) return std::nullopt;
    return image;
}

QByteArray BookReader::picture(qint32 position, qint32 length) {
    const qint64 store = header_.members[Pictures].length;
    // The read is cut at the end of the store: with a store of 1000 bytes, position 900 and length
    // 300, it returns 100 bytes.
    if (length <= 0 || position < 0 || position >= store) return QByteArray();
    if (!file_.seek(memberOffset(header_.members, Pictures) + position)) return QByteArray();
    return file_.read(std::min<qint64>(length, store - position));
}

} // namespace tessera
