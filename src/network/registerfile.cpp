#include "network/registerfile.h"

#include "shell/access.h"
#include "shell/context.h"
#include "shell/replacefile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>

namespace tessera::registerfile {

namespace {

// How long a writer waits for a lock that another writer holds before the attempt fails.
constexpr int LockPatienceMs = 2 * StaleLockMs;
// Each try waits this long for the lock before the window's messages run again.
constexpr int LockTryMs = 20;

// The register's lock, waiting while another computer holds it. False when the lock
// cannot be made (the folder is out of reach) or stays held past the patience.
bool takeLock(Context& ctx, QLockFile& lock) {
    lock.setStaleLockTime(StaleLockMs);
    const QDeadlineTimer patience(LockPatienceMs);
    while (!lock.tryLock(LockTryMs)) {
        if (lock.error() != QLockFile::LockFailedError || patience.hasExpired()) return false;
        ctx.feedback().processEvents();
    }
    return true;
}

std::optional<QByteArray> readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return content;
}

} // namespace

QString lockPath(const QString& path) {
    return path + QStringLiteral(".lock");
}

std::optional<QByteArray> read(Context& ctx, const QString& path) {
    std::optional<QByteArray> content;
    withAccessRule(ctx, [&] {
        content = readWhole(path);
        return content ? Attempt::Done : Attempt::Retry;
    });
    return content;
}

bool change(Context& ctx, const QString& path,
            const std::function<std::optional<QByteArray>(const QByteArray&)>& edit) {
    return withAccessRule(ctx, [&] {
        QLockFile lock(lockPath(path));
        if (!takeLock(ctx, lock)) return Attempt::Retry;
        const std::optional<QByteArray> content = readWhole(path);
        if (!content) return Attempt::Retry;
        // Only the lock's holder writes the twin: one there now is what a writer that died
        // left, and nothing else would ever remove it.
        QFile::remove(TwinFile::twinName(path));
        const std::optional<QByteArray> changed = edit(*content);
        if (!changed) return Attempt::Done;
        // The twin is renamed over the register: never a moment without one.
        TwinFile twin(path);
        if (!twin.openTwin() || twin.write(*changed) != changed->size() || !twin.commit())
            return Attempt::Retry;
        return Attempt::Done;
    });
}

} // namespace tessera::registerfile
