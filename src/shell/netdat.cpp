/*
 * Reads and writes net.dat in the application directory, four lines: the installation language,
 * the network data folder, the single-user flag and the local-mode flag. Both functions return
 * false without touching the file once a fatal error has been recorded. A failure to read or write
 * reports a fatal error naming the file.
 */
#include "shell/netdat.h"

#include "shell/context.h"
#include "shell/errors.h"
#include "shell/textfile.h"

#include <QFileInfo>

namespace tessera {

namespace {
constexpr int NetDatLines = 4;

QString netDatPath(const Context& ctx) {
    return ctx.appFile(QStringLiteral("net.dat"));
}
} // namespace

bool netDatExists(const Context& ctx) {
    return QFileInfo::exists(netDatPath(ctx));
}

bool readNetDat(Context& ctx) {
    if (ctx.settings.run.fatalError) return false;
    const auto lines = readTextLines(netDatPath(ctx));
    // A file cut short would silently choose multi-user mode (line 3) or leave local mode
    // (line 4) to chance: all four lines are needed.
    bool ok = lines.has_value() && lines->size() >= NetDatLines;
    int language = 0;
    // trimmed lets " 1 " read as 1; text that is not a number fails the read through ok.
    if (ok) language = lines->at(0).trimmed().toInt(&ok);
    if (!ok || language < 0 || language > 2) {
        reportError(ctx, err::ReadNetDat, ErrorMode::Fatal, netDatPath(ctx));
        return false;
    }
    // One-based, as the file's lines are counted; the folder line is stored untrimmed.
    auto line = [&](int n) { return lines->at(n - 1); };
    ctx.settings.install.installLanguage = language;
    ctx.settings.install.netDataDir = line(2);
    ctx.settings.install.singleUser = textFlag(line(3));
    ctx.settings.install.localMode = textFlag(line(4));
    return true;
}

bool writeNetDat(Context& ctx) {
    if (ctx.settings.run.fatalError) return false;
    const QStringList lines = {QString::number(ctx.settings.install.installLanguage),
                               ctx.settings.install.netDataDir, flagText(ctx.settings.install.singleUser),
                               flagText(ctx.settings.install.localMode)};
    if (!writeTextLines(netDatPath(ctx), lines)) {
        reportError(ctx, err::WriteNetDat, ErrorMode::Fatal, netDatPath(ctx));
        return false;
    }
    return true;
}

} // namespace tessera
