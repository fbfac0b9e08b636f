#pragma once

// Real file-system faults for the error tests: a small tmpfs mounted over a folder (full or
// read-only), a file made immutable. Both stop root, which permission bits do not, and
// both are undone when their guard goes, whatever the case did. Both need root: without
// it the guard says why, and the case that needs it is skipped.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessera::test {

// A tmpfs of the given size over a folder (made when missing); unmounted when it goes.
class TmpfsMount {
public:
    TmpfsMount(const QString& folder, int kilobytes, const QString& extra = QString())
        : folder_(QDir::cleanPath(folder)), options_(QStringLiteral("size=%1k").arg(kilobytes)) {
        if (!extra.isEmpty()) options_ += QLatin1Char(',') + extra;
        QDir().mkpath(folder_);
        const QByteArray path = QFile::encodeName(folder_);
        if (::mount("tmpfs", path.constData(), "tmpfs", 0, options_.toLatin1().constData()) != 0)
            error_ = QStringLiteral("mounting a tmpfs needs root (%1: %2)")
                         .arg(folder_, strerror(errno));
    }
    ~TmpfsMount() {
        if (error_.isEmpty()) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    const QString& error() const { return error_; }
    bool readOnly() { return remount(MS_RDONLY); }
    // Takes what room is left with a file of its own, so that the next write finds none.
    bool fill() const {
        QFile filler(folder_ + QStringLiteral("/.filler"));
        if (!filler.open(QIODevice::WriteOnly)) return false;
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size() && filler.flush()) {
        }
        return true;
    }
    // The mount goes and leaves its mount point empty: a shared folder gone from under
    // the program.
    void vanish() {
        if (error_.isEmpty()) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
        error_ = QStringLiteral("gone");
    }

private:
    bool remount(unsigned long flags) {
        const QByteArray path = QFile::encodeName(folder_);
        return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | flags,
                       options_.toLatin1().constData()) == 0;
    }

    QString folder_;
    QString options_;
    QString error_;
};

// A file or folder that nobody, root included, may change, rename or delete; released
// when the guard goes so that the test's temporary folder can be removed.
class Immutable {
public:
    explicit Immutable(const QString& path) : path_(path) { ok_ = setFlag(true); }
    ~Immutable() {
        if (ok_) setFlag(false);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool ok() const { return ok_; }

private:
    bool setFlag(bool on) const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString path_;
    bool ok_ = false;
};

// Whether files in the folder can be made immutable here (root, a file system that has it).
inline bool immutableFilesWork(const QString& folder) {
    const QString probe = folder + QStringLiteral("/.immutable-probe");
    QFile(probe).open(QIODevice::WriteOnly);
    bool works = false;
    {
        const Immutable frozen(probe);
        works = frozen.ok();
    }
    QFile::remove(probe);
    return works;
}

} // namespace tessera::test
