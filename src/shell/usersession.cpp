/*
 * Changes the login and permission state held in Settings and announces each change by signal, so
 * the state is already updated when any slot runs.
 */
#include "shell/usersession.h"

namespace tessera {

void UserSession::logIn(const QString& userFolder) {
    s_.install.userFolder = userFolder;
    s_.run.userLoggedIn = true;
    emit userLoggedIn();
    // The Admin's rights differ from everyone else's.
    emit permissionsChanged();
}

void UserSession::logOut() {
    s_.run.userLoggedIn = false;
    emit userLoggedOut();
    emit permissionsChanged();
}

void UserSession::setPermissions(const Permissions& permissions) {
    Settings::Administration& a = s_.admin;
    // Nothing is emitted when all three permissions are unchanged, so repeated reads of the same
    // configuration send no signal.
    if (a.usersMayAddBooks == permissions.addBooks &&
        a.usersMayDeleteBooks == permissions.deleteBooks &&
        a.usersMayRenameBooks == permissions.renameBooks)
        return;
    a.usersMayAddBooks = permissions.addBooks;
    a.usersMayDeleteBooks = permissions.deleteBooks;
    a.usersMayRenameBooks = permissions.renameBooks;
    emit permissionsChanged();
}

} // namespace tessera
