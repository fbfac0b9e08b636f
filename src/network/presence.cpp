/*
 * Turns each active user's session marker and cont.dat into the console's user and computer rows,
 * once per refresh. refresh walks users.dat in file order. For each user it finds the computer the
 * marker names and passes the stored and current marker ages to transition. It then copies the
 * decision into that user's row and writes the new state back to cont.dat. The same pass fills a
 * table for the tracked computer rows, which the computers register then filters by active flag
 * before shownComputer turns each entry into an icon.
 */
#include "network/presence.h"

#include "network/administration.h"
#include "network/registers.h"

#include "shell/context.h"
#include "shell/errors.h"
#include "shell/paths.h"
#include "shell/textfile.h"

#include <QFileInfo>
#include <algorithm>

namespace tessera::presence {

namespace {

const QString PresenceFileName = QStringLiteral("cont.dat");
const QString MarkerFileName = QStringLiteral("id_disk.dat");
// Only this many leading computer rows get a table entry and a returned row; a marker naming a
// later row changes nothing.
constexpr int TrackedComputers = 256;
// Countdown meaning no decision is pending; values from 0 up are refreshes left.
constexpr int Settled = -1;

constexpr QChar Unknown = QLatin1Char('N');
constexpr QChar Connected_ = QLatin1Char('C');
constexpr QChar Disconnected_ = QLatin1Char('D');

// One row of the computer table: who is at that computer as far as this refresh knows.
struct ComputerEntry {
    // A computer no user names keeps these: disconnected and settled, so an active one shows a
    // still Disconnected icon.
    QChar state = Disconnected_;
    int countdown = Settled;
    QString user;
};

// The user's cont.dat; a missing or unreadable file leaves every line empty.
PresenceFile readPresence(const QString& path, int n) {
    const QStringList lines = readTextLines(path).value_or(QStringList());
    // Lines past the file's end read as empty, so a short file gives an empty age and a null
    // state.
    const auto line = [&lines](int i) { return i < lines.size() ? lines.at(i) : QString(); };
    PresenceFile file;
    file.line1 = line(0);
    file.age = line(1);
    bool ok = false;
    const int countdown = line(2).trimmed().toInt(&ok);
    // A countdown below "settled" could never reach its decision: it starts afresh.
    file.countdown = ok && countdown >= Settled ? countdown : n;
    const QString state = line(3);
    file.state = state.isEmpty() ? QChar() : state.at(0);
    return file;
}

// The computer identifier in the user's session marker: its first line, trimmed; empty when the
// marker is missing, empty or unreadable.
QString markerLine(const QString& folder) {
    const auto lines = readTextLines(filePath(folder, MarkerFileName));
    return lines && !lines->isEmpty() ? lines->first().trimmed() : QString();
}

// The computer row's icon from its table entry; nothing for an inactive computer.
ComputerRowPresence shownComputer(const ComputerEntry& entry, bool active) {
    ComputerRowPresence row;
    row.user = entry.user;
    row.countdown = entry.countdown;
    if (!active) return row;
    // Unknown always blinks with the inactive icon; connected and disconnected blink only while
    // counting.
    const bool settled = entry.countdown == Settled;
    if (entry.state == Connected_) {
        row.icon = Connected;
        row.blinking = !settled;
        row.connected = true;
    } else if (entry.state == Unknown) {
        row.icon = Inactive;
        row.blinking = true;
    } else {
        row.icon = Disconnected;
        row.blinking = !settled;
    }
    return row;
}

} // namespace

int blinkIcon(int icon, int countdown) {
    // e.g. countdown 3 shows the icon and 2 the neutral one; -1 % 2 is -1, so a settled row shows
    // its icon.
    return countdown % 2 != 0 ? icon : Neutral;
}

Transition transition(const PresenceFile& file, qint64 storedAge, qint64 currentAge, int n) {
    const int e = file.countdown;
    const bool moved = currentAge != storedAge;
    const QString current = QString::number(currentAge);
    Transition t;
    t.state = file.state;
    t.countdown = e;
    t.age = file.age;

    // A settled user is watched; a counting one blinks until its decision.
    const auto countDown = [&](int icon, bool recordAge) {
        if (recordAge) t.age = current;
        t.icon = icon;
        t.blinking = true;
        t.countdown = e - 1;
    };

    // Countdown 0 decides whatever the state read, null and Unknown included: a marker that moved
    // since the recorded age means connected.
    if (e == 0) {
        t.state = moved ? Connected_ : Disconnected_;
        t.icon = moved ? Connected : Disconnected;
        t.age = current;
        t.column = moved ? Transition::Column::Computer : Transition::Column::Empty;
        t.countdown = Settled;
    } else if (file.state == Unknown) {
        // Unknown records the current age only when none was stored (s = 0, as after a reset).
        if (e != Settled) countDown(Inactive, storedAge == 0);
    } else if (file.state == Connected_) {
        if (e == Settled) {
            t.icon = Connected;
            t.selected = Transition::Selected::Computer;
            if (moved) {
                t.column = Transition::Column::Computer;
                t.age = current;
                t.countConnected = true;
            } else {
                // e.g. n = 5 writes 5, and from the next refresh the row blinks while it counts
                // down.
                t.countdown = n; // still since the last refresh: verify
            }
        } else {
            // With e = 2 the age a is stored, e = 1 keeps it, and e = 0 compares the marker
            // against a.
            countDown(Connected, e == 2);
        }
    } else if (file.state == Disconnected_) {
        if (e == Settled) {
            t.icon = Disconnected;
            t.selected = Transition::Selected::Empty;
            // A disconnected user whose marker moves is not switched at once but verified; a still
            // one has its stored age refreshed.
            if (moved)
                t.countdown = n; // moved again: verify
            else
                t.age = current;
        } else {
            countDown(Disconnected, e == 2);
        }
    }
    // Only a decision at 0 sets a new state, and a changed state always records the current age.
    t.changed = t.state != file.state;
    if (t.changed) t.age = current;
    return t;
}

qint64 markerAge(const QString& markerPath) {
    const QFileInfo marker(markerPath);
    if (!marker.exists()) return -1;
    return marker.lastModified().toMSecsSinceEpoch();
}

Snapshot refresh(Context& ctx, const QStringList& userRows, const QStringList& computerRows,
                 int n) {
    Snapshot snapshot;
    snapshot.users.resize(std::size_t(userRows.size()));
    const qsizetype tracked = std::min<qsizetype>(computerRows.size(), TrackedComputers);
    std::vector<ComputerEntry> table(static_cast<std::size_t>(tracked));

    // Without the admin folder no user is read: user rows stay empty and computer rows keep their
    // default entries.
    if (QFileInfo::exists(adminFolder(ctx))) {
        const auto users = readUsers(ctx);
        // The failure is recorded, then the pass runs over no users.
        if (!users) {
            reportError(ctx, err::RefreshConsole, ErrorMode::RecordOnly);
            snapshot.complete = false;
        }
        for (const UserRecord& user : users.value_or(std::vector<UserRecord>())) {
            const QString folder = userFolderPath(ctx, userFolderNameFor(user.name, user.number));
            ++snapshot.usersTotal;
            // Inactive users count in the total only; their marker and cont.dat are neither read
            // nor written.
            if (user.inactive) continue;
            ++snapshot.usersActive;

            const QString computer = markerLine(folder);
            // The last row of the list with that identifier, as the list may repeat one.
            const qsizetype computerRow =
                computer.isEmpty() ? -1 : computerRows.lastIndexOf(computer);
            ComputerEntry* entry = computerRow >= 0 && computerRow < tracked
                                       ? &table[std::size_t(computerRow)]
                                       : nullptr;
            const QString presencePath = filePath(folder, PresenceFileName);
            const PresenceFile file = readPresence(presencePath, n);
            // Users are taken in file order, so the later of two users naming one computer
            // decides what it shows.
            if (entry && file.state == Connected_)
                *entry = {Connected_, entry->countdown, user.name};
            // Both updates run before the user-row check, so users missing from the console's list
            // still shape the computer rows; a disconnected user leaves the entry as it was.
            if (entry && file.state == Unknown) *entry = {Unknown, entry->countdown, QString()};

            const qint64 age = markerAge(filePath(folder, MarkerFileName));
            const qsizetype row = userRows.indexOf(user.name);
            if (row < 0) continue; // not on the console's list: his file stays as it is
            // The countdown comes from the last listed user naming that computer, whatever that
            // user's state.
            if (entry) entry->countdown = file.countdown;

            bool ok = false;
            // An unreadable stored age counts as 0.
            const qint64 stored = file.age.trimmed().toLongLong(&ok);
            const Transition t = transition(file, ok ? stored : 0, age, n);

            UserRowPresence& shown = snapshot.users[std::size_t(row)];
            shown.icon = t.icon;
            shown.blinking = t.blinking;
            shown.countdown = file.countdown;
            if (t.column != Transition::Column::Keep)
                shown.computer = t.column == Transition::Column::Computer ? computer : QString();
            if (t.selected != Transition::Selected::Keep)
                shown.selected =
                    t.selected == Transition::Selected::Computer ? computer : QString();
            if (t.countConnected) ++snapshot.usersConnected;

            writeTextLines(presencePath, {file.line1, t.age, QString::number(t.countdown),
                                          t.state.isNull() ? QString() : QString(t.state)});
        }
    }

    // An unreadable computers register leaves every computer inactive, so no computer row gets an
    // icon.
    const auto computers = readComputers(ctx).value_or(std::vector<ComputerRecord>());
    for (qsizetype i = 0; i < tracked; ++i) {
        const auto record =
            std::find_if(computers.begin(), computers.end(), [&](const ComputerRecord& c) {
                return c.identifier == computerRows.at(i);
            });
        const bool active = record != computers.end() && !record->inactive;
        snapshot.computers.push_back(shownComputer(table[std::size_t(i)], active));
        if (snapshot.computers.back().connected) ++snapshot.computersConnected;
    }
    return snapshot;
}

} // namespace tessera::presence
