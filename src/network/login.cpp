#include "network/login.h"

#include "network/leftactivity.h"
#include "network/passwordcode.h"
#include "shell/access.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/errors.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/replacefile.h"

#include <QFile>
#include <QFileInfo>

namespace tessera {

namespace {
const QString AdminName = QStringLiteral("Admin");

// A file of the user's folder copied into the application directory when he has it;
// otherwise the local one goes, so that nothing of the previous user stays.
bool bringOrRemove(Context& ctx, const QString& folder, const QString& name, bool keepLocal) {
    const QString source = filePath(folder, name);
    if (QFileInfo::exists(source)) return copyFile(ctx, source, ctx.appFile(name), true);
    if (!keepLocal) QFile::remove(ctx.appFile(name));
    return true;
}
} // namespace

LoginCheck LoginSession::check(const QString& name, const QString& password,
                               const LoginWaits& waits) {
    LoginCheck result;
    const auto user = FindUserByName(ctx_, name);
    if (!user) return result;
    result.user = *user;
    ctx_.log(QStringLiteral("LOG login user exts"));
    const QString computer = ctx_.settings.install.computerId;
    if (!ComputerRegistered(ctx_, computer) && name != AdminName) {
        result.refusal = LoginRefusal::UnregisteredComputer;
        return result;
    }
    ctx_.log(QStringLiteral("LOG login conn allowed"));
    const auto record = ReadComputer(ctx_, computer);
    ctx_.log(QStringLiteral("LOG login comp info rd"));
    // The Admin may work at a computer the register does not know: it counts as active.
    if (record && record->inactive) {
        if (waits.inactiveComputer) waits.inactiveComputer();
        result.refusal = LoginRefusal::InactiveComputer;
        return result;
    }
    const QString folder = userFolderPath(ctx_, userFolderNameFor(user->name, user->number));
    if (marker_.heldElsewhere(folder, waits.sessionCheck)) {
        result.refusal = LoginRefusal::HeldElsewhere;
        return result;
    }
    if (user->inactive) {
        result.refusal = LoginRefusal::InactiveUser;
        return result;
    }
    if (user->usesPassword) {
        ctx_.log(QStringLiteral("LOG login pd"));
        const std::optional<QString> stored = passwordcode::decode(user->password);
        ctx_.log(QStringLiteral("LOG login pd end"));
        // A register damaged where the password lies lets nobody in with an empty field.
        if (!stored || stored->left(passwordcode::MaxPlainLength) != password) {
            ctx_.log(QStringLiteral("LOG login pd nr"));
            result.refusal = LoginRefusal::WrongPassword;
            return result;
        }
    }
    result.refusal = LoginRefusal::None;
    return result;
}

bool LoginSession::bringUserFiles(const QString& userFolder) {
    const QString folder = userFolderPath(ctx_, userFolder);
    // The folder is this user's alone while he is logged in: a twin there is what a
    // logout cut off by a crash left.
    removeLeftTwins(folder);
    bool ok = bringOrRemove(ctx_, folder, filenames::Library, true) &&
              bringOrRemove(ctx_, folder, filenames::BookList, true);
    const QString netConfig = registerPath(ctx_, filenames::NetConfig);
    if (ok && QFileInfo::exists(netConfig))
        ok = copyFile(ctx_, netConfig, ctx_.appFile(filenames::NetConfig), true);
    ctx_.log(QStringLiteral("LOG login rd info netcfg"));
    ctx_.log(QStringLiteral("LOG login rd info netcfg ok"));
    return ok && bringOrRemove(ctx_, folder, filenames::Bars, false) &&
           bringOrRemove(ctx_, folder, filenames::Preferences, false);
}

int LoginSession::openActivity(const QString& userFolder) {
    const QString local = ctx_.appFile(filenames::Activity);
    const QString own = filePath(userFolderPath(ctx_, userFolder), filenames::Activity);
    activity_.close();
    // What a session that never logged out left here goes to its owner first.
    if (!leftactivity::takeHome(ctx_)) {
        reportError(ctx_, err::Login1, ErrorMode::Fatal, local);
        return -1;
    }
    // The user's own record of his work replaces what is here.
    bool copied = false;
    withAccessRule(ctx_, [&] {
        if (!QFileInfo::exists(own)) {
            copied = !QFileInfo::exists(local) || QFile::remove(local);
            return copied ? Attempt::Done : Attempt::Retry;
        }
        copied = copyFile(ctx_, own, local, false, CopyFailure::Tolerated);
        return copied ? Attempt::Done : Attempt::Retry;
    });
    ctx_.log(QStringLiteral("LOG login local est"));
    if (!activity_.open(local)) {
        reportError(ctx_, err::Login1, ErrorMode::Fatal, local);
        return -1;
    }
    const int logins = countActivity(local, ActivityKind::Login);
    ctx_.log(QStringLiteral("LOG login login int"));
    if (!leftactivity::note(ctx_, userFolder, QFileInfo(local).size()) ||
        !activity_.append(sessionRecord(ActivityKind::Login))) {
        activity_.close();
        reportError(ctx_, err::Login2, ErrorMode::Fatal, local);
        return -1;
    }
    return logins;
}

bool LoginSession::logActivity(const ActivityRecord& record) {
    return activity_.isOpen() && activity_.append(record);
}

ActivityRecord LoginSession::sessionRecord(ActivityKind kind) const {
    ActivityRecord record;
    record.kind = kind;
    record.text = ctx_.settings.install.computerId;
    record.moment = toDayCount(ctx_.clock().now());
    return record;
}

bool LoginSession::closeActivity(const QString& userFolder) {
    // A session that never opened its activity file has nothing to take home.
    if (!activity_.isOpen()) return true;
    const bool written = activity_.append(sessionRecord(ActivityKind::Logout));
    ctx_.log(QStringLiteral("LOG Logout logout wr"));
    activity_.close();
    const QString local = ctx_.appFile(filenames::Activity);
    const bool home =
        written && copyFile(ctx_, local,
                            filePath(userFolderPath(ctx_, userFolder), filenames::Activity), true);
    if (home) leftactivity::clear(ctx_);
    return home;
}

bool LoginSession::returnUserFiles(const QString& userFolder) {
    const QString folder = userFolderPath(ctx_, userFolder);
    bool ok = true;
    for (const QString& name : userfiles::Returned) {
        const QString local = ctx_.appFile(name);
        if (!QFileInfo::exists(local)) continue;
        // Only a file safely in the user's folder may go from here.
        if (copyFile(ctx_, local, filePath(folder, name), false))
            ok = QFile::remove(local) && ok;
        else
            ok = false;
    }
    return ok;
}

} // namespace tessera
