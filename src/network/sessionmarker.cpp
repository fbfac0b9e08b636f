/*
 * Writes, reads and refreshes the session marker in a user's folder, each step run through
 * withAccessRule, so a shared folder gets up to ten attempts. write and read log their start, path
 * and failures only on their first call since construction or forgetCalls; wroteOnce_ and
 * readOnce_ track this. heldElsewhere chains write, the caller's wait and read, then compares the
 * line read back with this computer's identifier. heartbeat follows a different rule: it creates a
 * missing marker, first checks that the users folder exists, shows the lost-connection window
 * after every failure, and uses heartbeatInProgress to stop one heartbeat from overlapping
 * another.
 */
#include "network/sessionmarker.h"

#include "shell/access.h"
#include "shell/context.h"
#include "shell/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessera {

namespace {

const QString MarkerName = QStringLiteral("id_disk.dat");

QString markerPath(const QString& userFolder) {
    return QDir(userFolder).filePath(MarkerName);
}

// Returns true only when every byte went out, the flush succeeded and closing left no file error.
bool writeLine(const QString& path, const QString& line, QIODevice::OpenMode mode) {
    QFile file(path);
    if (!file.open(mode)) return false;
    const QByteArray bytes = line.toLatin1() + "\r\n";
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

// The progress words of the first call since the start or the last logout: its start and
// path now, each failure as it comes. Nothing for a later call.
AccessWatch verbose(Context& ctx, bool& once, const char* what, const QString& path) {
    AccessWatch watch;
    // tell is read before once is set, so only the first call logs; every later call gets an empty
    // watch.
    const bool tell = !once;
    once = true;
    if (!tell) return watch;
    const QString prefix = QStringLiteral("CAMP %1 ").arg(QLatin1String(what));
    ctx.log(prefix + QStringLiteral("start"));
    ctx.log(prefix + QStringLiteral("Dir: ") + QDir::toNativeSeparators(path));
    // The logger holds ctx by reference and prefix by copy, so ctx must outlive the returned
    // watch.
    watch.failed = [&ctx, prefix](int failures, bool windowNext) {
        ctx.log(prefix + QStringLiteral("err: ") + QString::number(failures));
        if (windowNext) ctx.log(prefix + QStringLiteral("lost conn"));
    };
    return watch;
}

} // namespace

bool SessionMarker::write(const QString& userFolder) {
    if (ctx_.settings.run.fatalError) return false;
    const QString path = markerPath(userFolder);
    const AccessWatch watch = verbose(ctx_, wroteOnce_, "wr", path);
    return withAccessRule(
        ctx_,
        [&] {
            // Only an existing marker is rewritten: a missing one is a folder out of reach.
            return QFileInfo(path).isFile() &&
                           writeLine(path, ctx_.settings.install.computerId,
                                     QIODevice::WriteOnly | QIODevice::Truncate |
                                         QIODevice::ExistingOnly)
                       ? Attempt::Done
                       : Attempt::Retry;
        },
        watch);
}

QString SessionMarker::read(const QString& userFolder) {
    if (ctx_.settings.run.fatalError) return {};
    const QString path = markerPath(userFolder);
    // This is captured before verbose sets readOnce_, so the result is logged only by the same
    // call that logged the start.
    const bool tell = !readOnce_;
    const AccessWatch watch = verbose(ctx_, readOnce_, "rd", path);
    QString line;
    withAccessRule(
        ctx_,
        [&] {
            // The line is cleared on each attempt so that nothing from a failed attempt carries
            // over.
            line.clear();
            QFile file(path);
            // A missing marker ends the read at once with an empty line, whereas write treats a
            // missing file as a retry.
            if (!file.exists()) return Attempt::Done;
            if (!file.open(QIODevice::ReadOnly)) return Attempt::Retry;
            line = QString::fromLatin1(file.readLine()).trimmed();
            return file.error() == QFileDevice::NoError ? Attempt::Done : Attempt::Retry;
        },
        watch);
    // This is logged even after ten failed attempts, in which case the line is empty.
    if (tell) ctx_.log(QStringLiteral("CAMP rd Res: ") + line);
    return line;
}

bool SessionMarker::heldElsewhere(const QString& userFolder, const std::function<void()>& wait) {
    // The write result is ignored, so the answer comes from whatever read finds; a missing marker
    // reads as empty and does not match this computer's identifier.
    write(userFolder);
    if (wait) wait();
    return read(userFolder) != ctx_.settings.install.computerId;
}

bool SessionMarker::heartbeat(const QString& userFolder) {
    Settings& s = ctx_.settings;
    // An overlapping call returns false and leaves the flag as it was.
    if (s.run.fatalError || s.run.heartbeatInProgress) return false;
    s.run.heartbeatInProgress = true;
    const QString usersFolder = s.install.netDataDir;
    AccessWatch watch;
    watch.windowEveryTime = true;
    const bool ok = withAccessRule(
        ctx_,
        [&] {
            // A missing users folder is retried rather than letting the open create nothing
            // useful.
            if (!QFileInfo(usersFolder).isDir()) return Attempt::Retry;
            // Without ExistingOnly, the open recreates a marker that has disappeared.
            return writeLine(markerPath(userFolder), s.install.computerId,
                             QIODevice::WriteOnly | QIODevice::Truncate)
                       ? Attempt::Done
                       : Attempt::Retry;
        },
        watch);
    // The flag is cleared only on success, so after ten failures each later heartbeat returns
    // false at the guard.
    if (ok) s.run.heartbeatInProgress = false;
    return ok;
}

} // namespace tessera
