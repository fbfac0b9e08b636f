/*
 * Reads, writes and applies the network configuration as twelve text lines: seven flags, four
 * periods and the analysis mode. The member-pointer tables fix the line order for both fromLines
 * and lines. loadNetConfig creates a missing file with defaults, readNetConfig retries it under
 * the access rule, and applyNetConfig copies part of it into the settings and session.
 */
#include "network/netconfig.h"

#include "network/registers.h"
#include "shell/access.h"
#include "shell/context.h"
#include "shell/filenames.h"
#include "shell/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace tessera {

namespace {

constexpr int LineCount = 12;
const QString Automatic = QStringLiteral("Automático");
const QString Manual = QStringLiteral("Manual");

// The flags in the order of their lines (1..7).
constexpr bool NetConfig::*Flags[] = {
    &NetConfig::adminMayDeleteUsers,   &NetConfig::adminMayDeleteBooks,
    &NetConfig::usersMayAddBooks,      &NetConfig::usersMayDeleteBooks,
    &NetConfig::usersMayRenameBooks,   &NetConfig::generateStatistics,
    &NetConfig::usersMayChangePassword};
// The periods of lines 8..11.
constexpr int NetConfig::*Periods[] = {
    &NetConfig::statisticsPeriodDays, &NetConfig::consoleRefreshSeconds,
    &NetConfig::usersRefreshSeconds, &NetConfig::connectionCheckSeconds};

} // namespace

NetConfig NetConfig::fromLines(const QStringList& lines) {
    NetConfig config;
    // line advances whether or not the file has that line, so a short file keeps the defaults of
    // every later field.
    int line = 0;
    for (bool NetConfig::*flag : Flags) {
        if (line < lines.size()) config.*flag = textFlag(lines.at(line));
        ++line;
    }
    for (int NetConfig::*period : Periods) {
        bool ok = false;
        // Example: a ninth line "  5 " trims to 5 and sets consoleRefreshSeconds, while "five"
        // fails toInt and the default 3 stays.
        const int value = line < lines.size() ? lines.at(line).trimmed().toInt(&ok) : 0;
        if (ok) config.*period = value;
        ++line;
    }
    // A twelfth line other than the exact word gives manual analysis; a missing one keeps the
    // automatic default.
    if (line < lines.size()) config.automaticAnalysis = lines.at(line) == Automatic;
    return config;
}

QStringList NetConfig::lines() const {
    QStringList out;
    for (bool NetConfig::*flag : Flags)
        out << flagText(this->*flag);
    for (int NetConfig::*period : Periods)
        out << QString::number(this->*period);
    out << (automaticAnalysis ? Automatic : Manual);
    Q_ASSERT(out.size() == LineCount);
    return out;
}

std::optional<NetConfig> loadNetConfig(const QString& adminDir) {
    const QString path = QDir(adminDir).filePath(filenames::NetConfig);
    if (!QFileInfo::exists(path)) {
        const NetConfig defaults;
        // A missing file is created with the defaults. If that write fails, the caller gets
        // nothing rather than unsaved defaults.
        if (!saveNetConfig(adminDir, defaults)) return std::nullopt;
        return defaults;
    }
    const std::optional<QStringList> lines = readTextLines(path);
    if (!lines) return std::nullopt;
    return NetConfig::fromLines(*lines);
}

NetConfig readNetConfig(Context& ctx) {
    NetConfig config;
    withAccessRule(ctx, [&] {
        const std::optional<NetConfig> loaded = loadNetConfig(adminFolder(ctx));
        // Each attempt overwrites config, so after a last failed attempt it holds the defaults.
        config = loaded.value_or(NetConfig{});
        return loaded ? Attempt::Done : Attempt::Retry;
    });
    return config;
}

bool saveNetConfig(const QString& adminDir, const NetConfig& config) {
    return writeTextLines(QDir(adminDir).filePath(filenames::NetConfig), config.lines());
}

} // namespace tessera

namespace tessera {

void applyNetConfig(Context& ctx, const NetConfig& config) {
    // Only the three refresh periods, the statistics flag and the three book permissions take
    // effect here; the other fields are not read.
    Settings::Administration& a = ctx.settings.admin;
    a.adminRefreshPeriod = config.consoleRefreshSeconds;
    a.usersRefreshPeriod = config.usersRefreshSeconds;
    a.connectionCheckPeriod = config.connectionCheckSeconds;
    a.generateStatistics = config.generateStatistics;
    ctx.session.setPermissions(
        {config.usersMayAddBooks, config.usersMayDeleteBooks, config.usersMayRenameBooks});
}

} // namespace tessera
