#pragma once

#include <QStringList>
#include <optional>

namespace tessera {

class Context;

// The network configuration the Admin sets for the whole classroom (netconfig.dat in the
// admin folder): twelve lines, each with its default.
struct NetConfig {
    bool adminMayDeleteUsers = false;
    bool adminMayDeleteBooks = false;
    bool usersMayAddBooks = true;
    bool usersMayDeleteBooks = false;
    bool usersMayRenameBooks = false;
    bool generateStatistics = true;
    bool usersMayChangePassword = true;
    int statisticsPeriodDays = 30;
    int consoleRefreshSeconds = 3;
    int usersRefreshSeconds = 2;
    int connectionCheckSeconds = 10;
    bool automaticAnalysis = true;

    bool operator==(const NetConfig&) const = default;

    // The lines as the file holds them. A flag is set only by the exact "true" and the
    // analysis is automatic only by the exact "Automático"; a number that does not read,
    // and a line the file lacks, keep their default (the file itself is left as it is).
    static NetConfig fromLines(const QStringList& lines);
    QStringList lines() const;
};

// The configuration of the admin folder; when its file is missing, the defaults, which
// are written there. Nothing when the file cannot be read or written.
std::optional<NetConfig> loadNetConfig(const QString& adminDir);
// The same under the access rule, from the admin folder of the shared users folder: a
// failed attempt reads again after a wait; after ten the defaults hold.
NetConfig readNetConfig(Context& ctx);
// What the program does by the configuration: the periods of the timer's network duties,
// whether answers are recorded, and what users may do with their books.
void applyNetConfig(Context& ctx, const NetConfig& config);
bool saveNetConfig(const QString& adminDir, const NetConfig& config);

} // namespace tessera
