#include "forms/tesseraapp.h"

#include "forms/admin/tpadmin.h"
#include "forms/network/tpcambiocontrasenha.h"
#include "forms/network/tplogin.h"
#include "forms/tpconsejos.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"
#include "network/assignedbooks.h"
#include "network/netconfig.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/helpfiles.h"

namespace tessera {

namespace {
const QString AdminName = QStringLiteral("Admin");
}

// The configuration the Admin set for the classroom, read from the shared folder.
void TesseraApp::readNetworkConfiguration() {
    if (ctx_.settings.install.singleUser || ctx_.settings.run.fatalError) return;
    netConfig_ = readNetConfig(ctx_);
    applyNetworkConfiguration();
}

void TesseraApp::applyNetworkConfiguration() {
    if (ctx_.settings.install.singleUser) return;
    applyNetConfig(ctx_, netConfig_);
}

void TesseraApp::showLogin() {
    login_->exec();
    if (ctx_.session.loggedIn() && !ctx_.settings.run.fatalError) afterLogin(login_->loginCount());
}

// The user's session comes to this computer: his files, preferences, library and books,
// and his activity file opened with a login record.
int TesseraApp::enterUserSession(const UserRecord& user) {
    Settings& s = ctx_.settings;
    s.run.heartbeatInProgress = false;
    ctx_.log(QStringLiteral("LOG login: ") + user.name);
    const QString folder = userFolderNameFor(user.name, user.number);
    currentUser_ = user;
    ctx_.log(QStringLiteral("LOG login userdir: ") + folder);
    if (!loginSession_.bringUserFiles(folder) || s.run.fatalError) return -1;
    ctx_.log(QStringLiteral("LOG login rd duser"));
    s.install.userFolder = folder;
    const std::optional<int> language = readPreferences();
    startNewsDownload();
    ctx_.log(QStringLiteral("LOG login rd duser ok"));
    // The working commands, the Admin button and the book rights follow the session.
    ctx_.session.logIn(folder);
    ctx_.log(QStringLiteral("LOG login rd lib"));
    {
        const Library::Changes reading(library_);
        library_.clear();
        readLibrary();
    }
    ctx_.log(QStringLiteral("LOG login rd lib ok"));
    if (user.name != AdminName)
        synchroniseAssignedBooks(ctx_, library_, user.number, libraryHooks());
    ctx_.log(QStringLiteral("LOG login rd sug"));
    loadSuggestions();
    ctx_.log(QStringLiteral("LOG login interface upd"));
    principal_->applyInterfacePreferences();
    ctx_.log(QStringLiteral("LOG login stat gen"));
    runUsageCounter();
    ctx_.log(QStringLiteral("LOG login admin cfg"));
    readNetworkConfiguration();
    ctx_.log(QStringLiteral("LOG login sch hfile"));
    const int logins = loginSession_.openActivity(folder);
    if (logins < 0 || s.run.fatalError) return -1;
    ctx_.log(QStringLiteral("LOG login login ok"));
    if (language && *language >= Spanish && *language <= Portuguese) {
        s.install.currentLanguage = *language;
        loadInterfaceTexts();
    }
    // The help of the user's language, from the help files the installation holds.
    searchHelpFiles(ctx_);
    installHelp();
    principal_->applyTitle();
    if (s.ui.downloadNews && s.run.tickCounter > 20) checkNews();
    return logins;
}

void TesseraApp::afterLogin(int loginCount) {
    Settings& s = ctx_.settings;
    if (loginCount == 0) consejos_->exec();
    showSuggestion(1, true);
    s.run.tipsAfterLoginRequest = true;
    s.run.tipsAllowed = true;
    timers_.start();
}

// The session ends: the book closed, the activity and the user's files back in his folder,
// and the computer as a fresh start leaves it, in the installation's language.
void TesseraApp::logOut() {
    Settings& s = ctx_.settings;
    ctx_.log(QStringLiteral("LOG Logout start: ") + currentUser_.name);
    if (s.run.fatalError) return;
    timers_.stop();
    const QString folder = s.install.userFolder;
    if (book_.isOpen()) {
        ctx_.log(QStringLiteral("LOG Logout cl book"));
        closeOpenBook();
    }
    ctx_.session.logOut();
    bool ok = loginSession_.closeActivity(folder);
    ctx_.log(QStringLiteral("LOG Logout sv cfiles"));
    saveLibrary();
    ctx_.log(QStringLiteral("LOG Logout sv cfiles ok"));
    ok = loginSession_.returnUserFiles(folder) && ok;
    loginSession_.marker().forgetCalls();
    ctx_.log(QStringLiteral("LOG Logout ini var"));
    s.initialise(clock_.now());
    s.install.userFolder.clear();
    ctx_.log(QStringLiteral("LOG Logout rd lib"));
    {
        const Library::Changes reading(library_);
        library_.clear();
        readLibrary();
    }
    ctx_.log(QStringLiteral("LOG Logout rd lib ok"));
    if (!ok || s.run.fatalError) {
        reportError(ctx_, err::Logout);
        return;
    }
    loadSuggestions();
    principal_->applyInterfacePreferences();
    if (s.install.currentLanguage != s.install.installLanguage)
        changeLanguage(s.install.installLanguage, false);
    principal_->applyTitle();
    ctx_.log(QStringLiteral("LOG Logout ok: ") + currentUser_.name);
    currentUser_ = {};
}

void TesseraApp::closeSessionActivity() {
    if (loginSession_.activityOpen()) loginSession_.closeActivity(ctx_.settings.install.userFolder);
}

// "Salir" in the lost-connection window: the session is given up. Nothing can reach the
// shared folder, so the logout stops after its first line (the activity's note lets the
// next start take the records home) and the program ends, which is all the login could
// still offer.
void TesseraApp::giveUpSession() {
    Settings& s = ctx_.settings;
    for (QWidget* window : std::initializer_list<QWidget*>{admin_, login_, editor_})
        if (window->isVisible()) withEventsEnabled(s, [window] { window->close(); });
    if (ctx_.session.loggedIn()) {
        const EventsPause pause(s);
        logOut();
    }
    requestTerminate();
}

// The account check found the user or this computer deactivated: the session ends and the
// login waits for the next user.
void TesseraApp::forcedLogout() {
    Settings& s = ctx_.settings;
    if (s.install.singleUser || !ctx_.session.loggedIn() || s.run.fatalError) return;
    timers_.stop();
    showMessage(ctx_.entry(66), MessageKind::Information);
    // The editor window's record is kept as its closing keeps it; the logout goes on, so
    // a deactivated user never stays at work.
    for (QWidget* window : std::initializer_list<QWidget*>{admin_, editor_})
        if (window->isVisible()) withEventsEnabled(s, [window] { window->close(); });
    logOutAndShowLogin();
}

void TesseraApp::openConsole() {
    Settings& s = ctx_.settings;
    if (s.install.singleUser || !ctx_.session.isAdministrator()) return;
    {
        const EventsPause pause(s);
        admin_->PageControl->setCurrentIndex(TPAdmin::Configuration);
        admin_->resize(TPAdmin::consoleSize(principal_->size()));
        admin_->exec();
    }
    showSuggestion(0, true);
}

void TesseraApp::changePassword() {
    Settings& s = ctx_.settings;
    if (s.install.singleUser || !ctx_.session.loggedIn()) return;
    // The Admin may have changed his mind since the login.
    netConfig_ = readNetConfig(ctx_);
    if (!netConfig_.usersMayChangePassword && !ctx_.session.isAdministrator()) {
        showMessage(ctx_.entry(636), MessageKind::Information);
        return;
    }
    const EventsPause pause(s);
    cambioContrasenha_->exec();
}

// The Logout command: the session ends and the login waits for the next user.
void TesseraApp::logOutAndShowLogin() {
    if (ctx_.settings.install.singleUser || !ctx_.session.loggedIn()) return;
    {
        const EventsPause pause(ctx_.settings);
        logOut();
    }
    if (!ctx_.settings.run.fatalError) showLogin();
}

} // namespace tessera
