#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tessera {

class Context;

// The console's watch of who is connected. There is no server: every logged-in computer
// rewrites its user's session marker (id_disk.dat) at each heartbeat, and the console
// samples the marker's age every refresh. A new or doubtful state is decided after a
// countdown of N refreshes (presenceRefreshFactor): a moved age means connected, a still
// one disconnected. Each user's cont.dat keeps the watch's state between refreshes.
namespace presence {

// The console's list icons.
enum Icon : int { Inactive = 10, Neutral = 11, Disconnected = 12, Connected = 13 };

// A blinking row shows its state's icon on odd countdowns and the neutral one on even.
int blinkIcon(int icon, int countdown);

// The four lines of cont.dat as the watch reads them.
struct PresenceFile {
    QString line1;
    QString age;       // line 2: the stored age s, as text
    int countdown = 0; // line 3: -1 settled, otherwise refreshes left
    QChar state;       // line 4: 'N' unknown, 'C' connected, 'D' disconnected
};

// What one refresh decides for one user.
struct Transition {
    QChar state;
    int countdown = -1;
    QString age; // the new line 2
    std::optional<int> icon; // nothing: the row keeps its icon
    bool blinking = false;   // icon is to be shown through blinkIcon
    enum class Column { Keep, Computer, Empty } column = Column::Keep;
    // The console's computer field, when this user's row is the selected one.
    enum class Selected { Keep, Computer, Empty } selected = Selected::Keep;
    bool countConnected = false;
    bool changed = false; // state differs from the one read
};

// The transition table: state and countdown e as read, the stored age s, the current
// age a (-1 when the marker is missing), the refresh factor n.
Transition transition(const PresenceFile& file, qint64 storedAge, qint64 currentAge, int n);

// The age of a session marker: its modification time in milliseconds (finer than the
// two seconds of a packed file date, so that a heartbeat every second still moves it);
// -1 when the file is missing.
qint64 markerAge(const QString& markerPath);

// What the console shows after one refresh.
struct UserRowPresence {
    std::optional<int> icon;
    bool blinking = false;
    int countdown = -1;
    std::optional<QString> computer; // nothing: the column keeps its text
    std::optional<QString> selected; // the computer field, when this row is selected
};
struct ComputerRowPresence {
    QString user;
    std::optional<int> icon; // nothing for an inactive computer (the list keeps its icon)
    bool blinking = false;
    int countdown = -1;
    bool connected = false;
};
struct Snapshot {
    std::vector<UserRowPresence> users;         // one per console user row
    std::vector<ComputerRowPresence> computers; // one per console computer row (at most 256)
    int usersTotal = 0, usersActive = 0, usersConnected = 0;
    int computersConnected = 0;
    bool complete = true; // false when users.dat could not be read (the pass ended there)
};

// One presence refresh over the console's rows: userRows are the user list's names,
// computerRows the computer list's identifiers, in row order. Reads users.dat, every
// user's session marker, cont.dat and marker age; rewrites each listed user's cont.dat
// (write failures ignored); a user missing from userRows is passed over and his cont.dat
// kept. n is the refresh factor.
Snapshot refresh(Context& ctx, const QStringList& userRows, const QStringList& computerRows,
                 int n);

} // namespace presence
} // namespace tessera
