#pragma once

#include "bookfiles/activity.h"
#include "network/registers.h"
#include "network/sessionmarker.h"
#include "shell/filenames.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tessera {

class Context;

// Why a login did not let the user in; each has its own message but one: a computer
// missing from computers.dat turns away everyone but the Admin without a word.
enum class LoginRefusal {
    None,
    UnknownUser,          // language entries 32 and 33 around the name
    UnregisteredComputer, // no message
    InactiveComputer,     // entry 36
    HeldElsewhere,        // entry 38
    InactiveUser,         // entry 37
    WrongPassword,        // entry 34
};

struct LoginCheck {
    LoginRefusal refusal = LoginRefusal::UnknownUser;
    UserRecord user;
    bool admitted() const { return refusal == LoginRefusal::None; }
};

// What the dialog shows while the checks wait: the progress run before the inactive
// computer's message, and the 1.5 s of the session check.
struct LoginWaits {
    std::function<void()> inactiveComputer;
    std::function<void()> sessionCheck;
};

// The user's working files, which go back to his folder at logout.
namespace userfiles {
inline const QStringList Returned = {filenames::Library, filenames::BookList, filenames::Bars,
                                     filenames::Preferences};
}

// A classroom computer's side of a user's session: the checks of a login, the user's files
// brought in and taken back, and the activity file held open from login to logout.
class LoginSession {
public:
    explicit LoginSession(Context& ctx) : ctx_(ctx), marker_(ctx) {}

    // The user, this computer, the session held elsewhere and the password, in that order,
    // with their log lines. The name and password are compared exactly.
    LoginCheck check(const QString& name, const QString& password, const LoginWaits& waits);

    // The user's library, book list, preferences and bars, and the network configuration,
    // copied into the application directory; a preference file the user has not got yet
    // is removed there, so nobody starts with the last user's. False when a copy failed.
    bool bringUserFiles(const QString& userFolder);
    // The user's stat.dat into the application directory (or the local one removed), then
    // opened for the session with a login record at its end (errors 16 and 17). Answers
    // the login records it held before this one; -1 when it failed.
    int openActivity(const QString& userFolder);
    // Appends a record to the open activity file; false when no session holds it open or
    // the write failed.
    bool logActivity(const ActivityRecord& record);
    bool activityOpen() const { return activity_.isOpen(); }
    // The logout record appended, the file closed and copied to the user's folder.
    bool closeActivity(const QString& userFolder);
    // The four working files copied to the user's folder and then removed here; a file
    // whose copy failed stays, so nothing of the user's is lost. False on a failure.
    bool returnUserFiles(const QString& userFolder);

    SessionMarker& marker() { return marker_; }

private:
    ActivityRecord sessionRecord(ActivityKind kind) const;

    Context& ctx_;
    SessionMarker marker_;
    ActivityFile activity_;
};

} // namespace tessera
