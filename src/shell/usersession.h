#pragma once

#include "shell/settings.h"

#include <QObject>
#include <QString>

namespace tessera {

// Who works at this computer now and what the network configuration lets him do with
// books. Every change of these goes through here, so that the windows can follow the
// signals (bars, the Admin button, the book commands) instead of being set by hand. In
// single-user mode the one person is always at work and may do everything.
class UserSession : public QObject {
    Q_OBJECT
public:
    explicit UserSession(Settings& settings) : s_(settings) {}

    struct Permissions {
        bool addBooks = true;
        bool deleteBooks = false;
        bool renameBooks = false;
    };

    bool singleUser() const { return s_.install.singleUser; }
    // Single-user mode, or a user logged in at this computer.
    bool working() const { return singleUser() || s_.run.userLoggedIn; }
    bool loggedIn() const { return s_.run.userLoggedIn; }
    // The logged-in user's folder under the shared folder ("admin" for the Admin).
    QString userFolder() const { return s_.install.userFolder; }
    bool isAdministrator() const { return s_.isAdministrator(); }
    bool mayAddBooks() const { return s_.mayAddBooks(); }
    bool mayDeleteBooks() const { return s_.mayDeleteBooks(); }
    bool mayRenameBooks() const { return s_.mayRenameBooks(); }

    // A user has logged in at this computer: his folder is the user folder from now on.
    void logIn(const QString& userFolder);
    // Nobody works at this computer: the start of a multi-user run, and every logout.
    void logOut();
    // What users other than the Admin may do with their books, from the network
    // configuration.
    void setPermissions(const Permissions& permissions);

signals:
    void userLoggedIn();
    void userLoggedOut();
    void permissionsChanged();

private:
    Settings& s_;
};

} // namespace tessera
