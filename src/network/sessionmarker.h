#pragma once

#include <QString>
#include <functional>

namespace tessera {

class Context;

// The session marker (id_disk.dat) in a user's folder: the identifier of the computer that
// holds, or last held, the user's session. The computer that holds it rewrites it at every
// heartbeat; a computer about to log the same user in writes its own identifier, waits, and
// reads it back: a foreign identifier means the session is held elsewhere.
class SessionMarker {
public:
    explicit SessionMarker(Context& ctx) : ctx_(ctx) {}

    // This computer's identifier into the user's marker, under the access rule; only when
    // the file exists (a missing file is a failed attempt).
    bool write(const QString& userFolder);
    // The marker's line, under the access rule; empty when the file is missing.
    QString read(const QString& userFolder);
    // The login's check: write, wait (the caller shows that it is checking), read back;
    // true when another computer's identifier stands there.
    bool heldElsewhere(const QString& userFolder, const std::function<void()>& wait);
    // The heartbeat of the logged-in user: his marker rewritten (made when missing) while
    // the users folder is there; the lost-connection window after every failed attempt.
    // One at a time: a failed heartbeat lets no other start until the next login.
    bool heartbeat(const QString& userFolder);

    // After a logout, the next write and read tell their progress in the log again.
    void forgetCalls() { wroteOnce_ = readOnce_ = false; }

private:
    Context& ctx_;
    bool wroteOnce_ = false;
    bool readOnce_ = false;
};

} // namespace tessera
