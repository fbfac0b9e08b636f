/*
 * Recovers activity records that a session wrote locally but never copied home. note stores the
 * owner's folder and the file size at login, and clear drops that note. takeHome appends every
 * whole record past that size to the owner's file and only then drops the note.
 */
#include "network/leftactivity.h"

#include "bookfiles/activity.h"
#include "network/registers.h"
#include "shell/access.h"
#include "shell/context.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace tessera::leftactivity {

namespace {
const QString NoteName = QStringLiteral("stat.own");
}

bool note(Context& ctx, const QString& userFolder, qint64 sizeAtLogin) {
    return writeTextLines(ctx.appFile(NoteName), {userFolder, QString::number(sizeAtLogin)});
}

void clear(Context& ctx) {
    QFile::remove(ctx.appFile(NoteName));
}

bool takeHome(Context& ctx) {
    const QString notePath = ctx.appFile(NoteName);
    // With no note, no session is pending, and that counts as success.
    if (!QFileInfo::exists(notePath)) return true;
    const auto lines = readTextLines(notePath);
    bool numeric = false;
    const qint64 start = lines && lines->size() >= 2 ? lines->at(1).toLongLong(&numeric) : -1;
    QFile local(ctx.appFile(filenames::Activity));
    // A note that does not read, or a file shorter than at the login, names nothing to take.
    if (!numeric || start < 0 || lines->at(0).isEmpty() || !local.open(QIODevice::ReadOnly) ||
        local.size() < start) {
        clear(ctx);
        return true;
    }
    local.seek(start);
    const QByteArray left = local.readAll();
    // Only whole records go: a tail two and a half records long keeps two, so a record cut off
    // mid-write is left out.
    const QByteArray whole = left.left(left.size() / act::Size * act::Size);
    local.close();
    const QString home = filePath(userFolderPath(ctx, lines->at(0)), filenames::Activity);
    // An empty tail succeeds without touching the owner's folder. Otherwise the access rule
    // retries while the folder is missing or the write comes up short.
    const bool ok =
        whole.isEmpty() || withAccessRule(ctx, [&] {
            QFile own(home);
            if (!QFileInfo(QFileInfo(home).absolutePath()).isDir() ||
                !own.open(QIODevice::WriteOnly | QIODevice::Append))
                return Attempt::Retry;
            return own.write(whole) == whole.size() && own.flush() ? Attempt::Done : Attempt::Retry;
        });
    if (ok) {
        ctx.log(QStringLiteral("LOG left activity home: ") + lines->at(0));
        clear(ctx);
    }
    return ok;
}

} // namespace tessera::leftactivity
