/*
 * Sets up a shared users folder. createUsersFolder makes t_users with admin and books subfolders
 * and the four empty registers, logging each step. registerThisComputer adds this computer to the
 * computers register, and ensureAdministrator creates the Admin account. The first two do nothing
 * once a fatal error is set, and their failures are reported through reportError as fatal.
 */
#include "network/usersfolder.h"

#include "network/registers.h"
#include "shell/context.h"
#include "shell/errors.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessera {

namespace {
// Pairs each register's log line with its file name; the loop below creates the files in this
// table's order.
struct RegisterStep {
    const char* logLine;
    const QString& file;
};
const RegisterStep RegisterSteps[] = {{"MIN dir users_file", filenames::Users},
                                      {"MIN dir books_file", filenames::NetBooks},
                                      {"MIN dir computers_file", filenames::Computers},
                                      {"MIN dir books_users_file", filenames::Assignments}};
} // namespace

bool createUsersFolder(Context& ctx, const QString& parent) {
    ctx.log(QStringLiteral("MIN db start"));
    if (ctx.settings.run.fatalError) return false;
    const QString target = withTrailingSeparator(parent) + QStringLiteral("t_users");
    ctx.log(QStringLiteral("MIN db dir= ") + target);

    if (QFileInfo(target).isDir()) return true; // an existing users folder is taken as it is
    // This fails when the parent is missing; the function then returns false without reporting an
    // error.
    if (!QDir().mkdir(target)) return false;
    ctx.log(QStringLiteral("MIN dir create ok"));

    const QString admin = subdirectory(target, QStringLiteral("admin"));
    // ok is chained with &&, so after the first failure the remaining files are not opened, but
    // their log lines are still written.
    bool ok = QDir().mkdir(admin) && QDir().mkdir(filePath(target, QStringLiteral("books")));
    for (const RegisterStep& step : RegisterSteps) {
        ctx.log(QLatin1String(step.logLine));
        QFile file(filePath(admin, step.file));
        // Opening with Truncate creates each register as an empty file; the QFile closes at the
        // end of each iteration.
        ok = ok && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (!ok) {
        // Made by this call alone: left half-made, it would be taken as a whole users folder
        // by the next configuration.
        QDir(target).removeRecursively();
        reportError(ctx, err::CreateRegisters, ErrorMode::Fatal, admin);
        return false;
    }
    ctx.log(QStringLiteral("MIN dir files ok"));
    return true;
}

bool registerThisComputer(Context& ctx) {
    if (ctx.settings.run.fatalError) return false;
    // Uses the identifier from the settings when there is one; the fallback value is not stored
    // back into the settings.
    const QString id = ctx.settings.install.computerId.isEmpty() ? computerIdentifier()
                                                                 : ctx.settings.install.computerId;
    const QString computers = registerPath(ctx, filenames::Computers);
    // A register that cannot be read is this step's failure, not the lookup's.
    if (!QFile(computers).open(QIODevice::ReadOnly) ||
        (!ComputerRegistered(ctx, id) && !appendComputer(ctx, ComputerRecord{false, id, {}, {}}))) {
        reportError(ctx, err::AddComputer, ErrorMode::Fatal, computers);
        return false;
    }
    return true;
}

bool ensureAdministrator(Context& ctx) {
    // UserNumberByName returns -1 for no match, so this also accepts an Admin whose number is 0.
    if (UserNumberByName(ctx, QStringLiteral("Admin")) >= 0) return true;
    UserRecord admin;
    admin.name = QStringLiteral("Admin");
    admin.number = 0;
    admin.registered = ctx.clock().now();
    return CreateUser(ctx, admin);
}

} // namespace tessera
