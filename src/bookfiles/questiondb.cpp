#include "bookfiles/questiondb.h"

#include "shell/binaryfield.h"
#include "shell/bytecopy.h"
#include "shell/context.h"
#include "shell/errors.h"
#include "shell/filenames.h"
#include "shell/laterremoval.h"
#include "shell/progressscope.h"
#include "shell/replacefile.h"

#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <limits>

namespace tessera {

namespace {
constexpr int RecordsPerRead = 512;
constexpr qint64 CopyChunk = 1 << 20;
constexpr int CopyingStatus = 113;

const QString& RecordsName = filenames::Records;
const QString& PicturesName = filenames::Pictures;
const QString& RecordsTwinName = filenames::RecordsTwin;
const QString& PicturesTwinName = filenames::PicturesTwin;
const QString& ExtractedName = filenames::ExtractedPicture;

// The stored picture of a record: whole 1024-byte blocks from its position, fewer
// at the end of the store; nothing for a position outside the store.
qint64 storedPictureLength(qint64 storeSize, qint32 position, qint32 storedLength) {
    const qint64 length = storedLength > 0 ? pictureBlocksBytes(storedLength) : 0;
    if (length == 0 || position < 0 || position >= storeSize) return 0;
    return std::min<qint64>(length, storeSize - position);
}

QByteArray storedPicture(QFile& store, qint32 position, qint32 storedLength) {
    const qint64 length = storedPictureLength(store.size(), position, storedLength);
    if (length == 0 || !store.seek(position)) return QByteArray();
    return store.read(length);
}

// Copies the pictures of the rebuilt store from the old one. Pictures usually follow
// record order, so a picture that starts where the one before ended joins its copy,
// and the store moves in large runs instead of one read and write per picture.
class StoreCopy {
public:
    StoreCopy(QFile& from, QFile& to) : from_(from), to_(to) {}
    bool add(qint64 start, qint64 length) {
        if (length == 0) return true;
        if (length_ > 0 && start == start_ + length_) {
            length_ += length;
            return length_ < CopyChunk || flush();
        }
        if (!flush()) return false;
        start_ = start;
        length_ = length;
        return true;
    }
    bool write(const QByteArray& bytes) { return flush() && to_.write(bytes) == bytes.size(); }
    bool flush() {
        const bool ok = copyBytes(from_, start_, length_, to_, buffer_);
        length_ = 0;
        return ok;
    }

private:
    QFile& from_;
    QFile& to_;
    QByteArray buffer_;
    qint64 start_ = 0;
    qint64 length_ = 0;
};

bool openFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    if (file.isOpen()) file.close();
    file.setFileName(path);
    return file.open(mode);
}

// A twin is made anew rather than cut to nothing: the system would write a cut file's
// new bytes out to the disk while the edit waits, as it does for a file renamed over another.
// The previous bytes it held are freed by the worker, not while the edit waits.
bool openNewTwin(QFile& file) {
    if (!removeLater(file.fileName())) QFile::remove(file.fileName());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}
// The working file goes aside (its blocks freed by the worker) and the twin takes the free
// name: no step leaves a file cut, and a twin still there has still to move.
bool moveTwinIn(const QString& twin, const QString& target) {
    if (QFileInfo::exists(target) && !removeLater(target) && !QFile::remove(target)) return false;
    return replaceFileWith(twin, target);
}

bool moveBothTwinsIn(Context& ctx) {
    return moveTwinIn(ctx.appFile(PicturesTwinName), ctx.appFile(PicturesName)) &&
           moveTwinIn(ctx.appFile(RecordsTwinName), ctx.appFile(RecordsName));
}
} // namespace

bool finishRecordFilesMove(Context& ctx) {
    const QString mark = ctx.appFile(filenames::RecordsMove);
    if (!QFileInfo::exists(mark)) return false;
    // Both twins were whole before the mark was made: those still there move in.
    bool moved = true;
    for (const auto& [twin, target] :
         {std::pair{PicturesTwinName, PicturesName}, std::pair{RecordsTwinName, RecordsName}})
        if (QFileInfo::exists(ctx.appFile(twin)))
            moved = moveTwinIn(ctx.appFile(twin), ctx.appFile(target)) && moved;
    if (moved) QFile::remove(mark);
    ctx.log(QStringLiteral("MIN records moved"));
    return true;
}

QuestionDatabase::QuestionDatabase(Context& ctx) : ctx_(ctx) {}

QString QuestionDatabase::recordsPath() const {
    return ctx_.appFile(RecordsName);
}

QString QuestionDatabase::picturesPath() const {
    return ctx_.appFile(PicturesName);
}

QString QuestionDatabase::extractedPicturePath() const {
    return ctx_.appFile(ExtractedName);
}

void QuestionDatabase::countRemoval(const QByteArray& image) {
    if (!session_) return;
    --session_->recordsAdded;
    if (bin::flag(image, rec::VocBasico)) --session_->basicChange;
    if (bin::flag(image, rec::VocExt)) --session_->extendedChange;
}

bool QuestionDatabase::open() {
    position_ = 0;
    const bool records = openFile(records_, recordsPath(), QIODevice::ReadWrite);
    const bool pictures = openFile(pictures_, picturesPath(), QIODevice::ReadOnly);
    return records && pictures;
}

void QuestionDatabase::close() {
    records_.close();
    pictures_.close();
}

int QuestionDatabase::count() const {
    return records_.isOpen() ? static_cast<int>(records_.size() / rec::Size) : 0;
}

bool QuestionDatabase::readImage(int n, QByteArray& image) {
    if (!records_.isOpen() || n < 1 || n > count() || !records_.seek(qint64(n - 1) * rec::Size))
        return false;
    image = records_.read(rec::Size);
    return image.size() == rec::Size;
}

bool QuestionDatabase::read(int n) {
    if (ctx_.settings.run.fatalError) return false;
    QByteArray image;
    if (!readImage(n, image)) return false;
    buffer_ = decodeRecord(image);
    position_ = n;
    return true;
}

bool QuestionDatabase::readFirst() {
    return read(1);
}

bool QuestionDatabase::readNext() {
    return read(position_ + 1);
}

bool QuestionDatabase::writeBack() {
    if (ctx_.settings.run.fatalError) return false;
    if (!records_.isOpen()) {
        reportError(ctx_, err::WriteBackReopen, ErrorMode::Fatal, recordsPath());
        return false;
    }
    if (position_ < 1 || position_ > count()) return false;
    // Written in place: the file comes out exactly as a rewrite through a twin
    // would leave it, and the cost no longer grows with the book.
    const QByteArray image = encodeRecord(buffer_);
    if (!records_.seek(qint64(position_ - 1) * rec::Size) || records_.write(image) != rec::Size ||
        !records_.flush()) {
        reportError(ctx_, err::WriteBackRewrite, ErrorMode::Fatal, recordsPath());
        return false;
    }
    return true;
}

bool QuestionDatabase::reopen(int recordsError, int picturesError) {
    position_ = 0;
    if (!openFile(records_, recordsPath(), QIODevice::ReadWrite)) {
        reportError(ctx_, recordsError, ErrorMode::Fatal, recordsPath());
        return false;
    }
    if (picturesError && !openFile(pictures_, picturesPath(), QIODevice::ReadOnly)) {
        reportError(ctx_, picturesError, ErrorMode::Fatal, picturesPath());
        return false;
    }
    return true;
}

bool QuestionDatabase::replaceWorkingFiles(bool withPictures) {
    records_.close();
    if (withPictures) pictures_.close();
    ctx_.delay(50);
    bool ok = false;
    if (withPictures) {
        // Records and pictures belong together: the mark says they are on their way, so
        // that a run stopped between the two moves has them finished at the next start.
        const QString mark = ctx_.appFile(filenames::RecordsMove);
        QFile marking(mark);
        ok = marking.open(QIODevice::WriteOnly);
        marking.close();
        ok = ok && moveBothTwinsIn(ctx_) && QFile::remove(mark);
    } else {
        ok = exchangeWithTwin(ctx_.appFile(RecordsTwinName), recordsPath());
    }
    ctx_.delay(50);
    return ok;
}

// Writes database2.db and database2.mb: every record in order with its picture
// copied into the new store right after the ones before it. Record `target`
// becomes the replacement (with the picture file, or none) or, without a
// replacement, is left out. The records go in runs: each run is read once, its
// picture fields set where it lies, and written whole but for a left-out record.
bool QuestionDatabase::rebuild(const QByteArray* replacement, QFile* picture, int target) {
    QFile recordsTwin(ctx_.appFile(RecordsTwinName));
    QFile picturesTwin(ctx_.appFile(PicturesTwinName));
    if (!openNewTwin(recordsTwin) || !openNewTwin(picturesTwin)) return false;
    BusyScope busy(ctx_, CopyingStatus);
    const int n = count();
    StepProgress progress(n, busy.reporter());
    StoreCopy store(pictures_, picturesTwin);
    const qint64 storeSize = pictures_.size();
    qint64 storeLength = 0;
    if (!records_.seek(0)) return false;
    QByteArray run;
    for (int first = 1; first <= n; first += RecordsPerRead) {
        const int records = std::min(RecordsPerRead, n - first + 1);
        run.resize(qint64(records) * rec::Size);
        if (records_.read(run.data(), run.size()) != run.size()) return false;
        qsizetype kept = 0;
        for (int k = 0; k < records; ++k) {
            progress.advance(1);
            const bool isTarget = first + k == target;
            if (isTarget && !replacement) continue;
            char* image = run.data() + qsizetype(k) * rec::Size;
            qint32 stored = 0;
            qint64 pictureBytes = 0;
            bool cleared = false;
            if (isTarget) {
                std::memcpy(image, replacement->constData(), rec::Size);
                if (!picture) {
                    cleared = true;
                } else {
                    const QByteArray bytes = picture->readAll();
                    if (picture->error() != QFileDevice::NoError || !store.write(bytes))
                        return false;
                    pictureBytes = bytes.size();
                    stored = pictureBlocksBytes(pictureBytes);
                }
            } else {
                const qint32 position = qFromLittleEndian<qint32>(image + rec::ImagenPos);
                const qint32 length = qFromLittleEndian<qint32>(image + rec::ImagenTam);
                pictureBytes = storedPictureLength(storeSize, position, length);
                stored = length > 0 ? pictureBlocksBytes(length) : 0;
                if (!store.add(position, pictureBytes)) return false;
            }
            qToLittleEndian<qint32>(cleared ? 0 : static_cast<qint32>(storeLength),
                                    image + rec::ImagenPos);
            qToLittleEndian<qint32>(stored, image + rec::ImagenTam);
            storeLength += pictureBytes;
            if (storeLength > std::numeric_limits<qint32>::max()) return false; // 32-bit positions
            if (kept != qsizetype(k) * rec::Size) std::memmove(run.data() + kept, image, rec::Size);
            kept += rec::Size;
        }
        if (recordsTwin.write(run.constData(), kept) != kept) return false;
    }
    return store.flush() && recordsTwin.flush() && picturesTwin.flush();
}

bool QuestionDatabase::replaceWithPicture(const QuestionRecord& edited,
                                          const QString& picturePath) {
    if (ctx_.settings.run.fatalError) return false;
    if (!isOpen()) {
        reportError(ctx_, err::ReplaceReopen, ErrorMode::Fatal, recordsPath());
        return false;
    }
    const int p = position_;
    if (p < 1 || p > count()) return false;
    QFile picture(picturePath);
    if (!picturePath.isEmpty() && !picture.open(QIODevice::ReadOnly)) {
        reportError(ctx_, err::ReplaceReadPicture, ErrorMode::Fatal, picturePath);
        return false;
    }
    const QByteArray image = encodeRecord(edited);
    if (!rebuild(&image, picturePath.isEmpty() ? nullptr : &picture, p) ||
        !replaceWorkingFiles(true)) {
        reportError(ctx_, err::ReplaceRewrite, ErrorMode::Fatal, recordsPath());
        return false;
    }
    return reopen(err::ReplaceReopen, err::ReplaceReopen) && read(p);
}

bool QuestionDatabase::insert(const QuestionRecord& record, InsertPlace place) {
    if (ctx_.settings.run.fatalError) return false;
    if (!records_.isOpen()) {
        reportError(ctx_, err::InsertReopen, ErrorMode::Fatal, recordsPath());
        return false;
    }
    const int n = count();
    if (n >= rec::MaxRecords) return false;
    const int p = std::min(position_, n);
    const qint64 before = p == 0 ? 0 : qint64(place == InsertPlace::Before ? p - 1 : p) * rec::Size;
    const qint64 total = qint64(n) * rec::Size;

    QFile twin(ctx_.appFile(RecordsTwinName));
    bool ok = openNewTwin(twin);
    if (ok) {
        BusyScope busy(ctx_, CopyingStatus);
        QByteArray buffer;
        const QByteArray image = encodeRecord(record);
        ok = copyBytes(records_, 0, before, twin, buffer) && twin.write(image) == image.size() &&
             copyBytes(records_, before, total - before, twin, buffer) && twin.flush();
        busy.progress(100);
    }
    twin.close();
    if (!ok || !replaceWorkingFiles(false)) {
        reportError(ctx_, err::InsertRewrite, ErrorMode::Fatal, recordsPath());
        return false;
    }
    if (!reopen(err::InsertReopen, 0)) return false;
    if (session_) ++session_->recordsAdded;
    return true;
}

bool QuestionDatabase::remove() {
    if (ctx_.settings.run.fatalError) return false;
    if (!isOpen()) {
        reportError(ctx_, err::DeleteReopen, ErrorMode::Fatal, recordsPath());
        return false;
    }
    const int p = position_;
    QByteArray removed;
    if (!readImage(p, removed)) return false;
    if (!rebuild(nullptr, nullptr, p) || !replaceWorkingFiles(true)) {
        reportError(ctx_, err::DeleteRewrite, ErrorMode::Fatal, recordsPath());
        return false;
    }
    countRemoval(removed);
    return reopen(err::DeleteReopen, err::DeleteReopen);
}

bool QuestionDatabase::extractPicture() {
    if (ctx_.settings.run.fatalError) return false;
    QFile out(extractedPicturePath());
    const qint32 position = buffer_.ImagenPos;
    const bool inStore = pictures_.isOpen() && position >= 0 && position <= pictures_.size();
    const QByteArray bytes =
        inStore ? storedPicture(pictures_, position, buffer_.ImagenTam) : QByteArray();
    if (!inStore || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(bytes) != bytes.size() || !out.flush()) {
        reportError(ctx_, err::ExtractPicture, ErrorMode::Fatal, extractedPicturePath());
        return false;
    }
    return true;
}

int QuestionDatabase::topicNumber(int n, const QStringList& topicNames) {
    if (ctx_.settings.run.fatalError) return 0;
    QByteArray image;
    if (!readImage(n, image)) return 0;
    const QString topic = decodeRecord(image).Tema;
    int number = 0;
    for (int t = 0; t < std::min<int>(22, topicNames.size()); ++t)
        if (topicNames[t] == topic) number = t + 1;
    return number;
}

} // namespace tessera
