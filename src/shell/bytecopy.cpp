#include "shell/bytecopy.h"

#include <QFileDevice>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <unistd.h>
#endif

namespace tessera {

namespace {
// A run small enough for the progress bar to move, large enough to cost nothing.
constexpr qint64 Run = 1 << 20;

#ifdef Q_OS_LINUX
constexpr qint64 NotUsed = -1;
constexpr qint64 Failed = -2;

// The system's own copy between two open files: how many bytes it copied, NotUsed
// when it cannot copy between these two (other file systems, an old kernel...).
qint64 systemCopy(QIODevice& from, qint64 start, qint64 length, QIODevice& to,
                  const std::function<void(qint64)>& advanced) {
    auto* in = qobject_cast<QFileDevice*>(&from);
    auto* out = qobject_cast<QFileDevice*>(&to);
    if (!in || !out || in->handle() < 0 || out->handle() < 0) return NotUsed;
    // What the device still holds goes first, and the copy starts where it stands.
    if (!out->flush() || !out->seek(out->pos())) return Failed;
    const qint64 outStart = out->pos();
    loff_t inAt = start;
    qint64 copied = 0;
    while (copied < length) {
        const ssize_t done = ::copy_file_range(in->handle(), &inAt, out->handle(), nullptr,
                                               size_t(std::min(Run, length - copied)), 0);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) {
            if (copied == 0) return NotUsed;
            break;
        }
        if (done == 0) break; // the source ends early
        copied += done;
        if (advanced) advanced(done);
    }
    // The devices learn where the system left the files.
    if (!out->seek(outStart + copied) || !in->seek(start + copied)) return Failed;
    return copied;
}
#endif
} // namespace

bool copyBytes(QIODevice& from, qint64 start, qint64 length, QIODevice& to, QByteArray& buffer,
               const std::function<void(qint64 bytes)>& advanced) {
    if (length <= 0) return true;
#ifdef Q_OS_LINUX
    const qint64 copied = systemCopy(from, start, length, to, advanced);
    if (copied == Failed) return false;
    if (copied >= 0) {
        if (copied == length) return true;
        start += copied;
        length -= copied;
    }
#endif
    if (!from.seek(start)) return false;
    if (buffer.size() < Run) buffer.resize(Run);
    while (length > 0) {
        const qint64 read = from.read(buffer.data(), std::min(Run, length));
        if (read <= 0 || to.write(buffer.constData(), read) != read) return false;
        length -= read;
        if (advanced) advanced(read);
    }
    return true;
}

} // namespace tessera
