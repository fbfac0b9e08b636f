#pragma once

#include <QString>

namespace tessera {

class Context;

// A classroom session keeps its activity records in the application directory until the
// logout copies them home. A note beside them says whose they are and how long the file
// was at the login, so that the records of a session that never logged out (a crash, a
// power cut) still reach their owner's folder at the next start or login.
namespace leftactivity {

// The note of a session that has just opened its activity file of `sizeAtLogin` bytes.
bool note(Context& ctx, const QString& userFolder, qint64 sizeAtLogin);
// The session ended cleanly: its records are home.
void clear(Context& ctx);
// The records a session left after its login, appended to its owner's stat.dat; the note
// goes once they are there. False when they could not be taken home (the note stays).
bool takeHome(Context& ctx);

} // namespace leftactivity
} // namespace tessera
