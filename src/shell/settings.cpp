/*
 * Holds the option-label table and the start-up values of Settings. initialise() writes fixed
 * values into the interface, practice, user, chronometer and administration groups, and dates the
 * statistics period and the run start from the one now it is given. isAdministrator() decides the
 * Admin from the installation mode and the user folder.
 */
#include "shell/settings.h"

#include "shell/paths.h"

#include <QStringList>

namespace tessera {

namespace {
// Indexed as row format-1, column option-1: optionLabel(3, 2) reads row "ABCDEF" at index 1,
// giving 'B'.
constexpr std::array<const char*, 5> LabelRows = {"123456", "abcdef", "ABCDEF", "******", "------"};

// Windows system colour 19, the inactive caption text, as the classic scheme draws it.
const QColor InactiveCaptionText(212, 208, 200);
// The colour of the main window under the initial interface style (XP).
const QColor XpWindowColour(191, 215, 249);
} // namespace

QChar optionLabel(int format, int option) {
    // Anything outside format 1..5 or option 1..6 gives a null QChar instead of reading past the
    // table.
    if (format < 1 || format > 5 || option < 1 || option > 6) return QChar();
    return QChar::fromLatin1(LabelRows[format - 1][option - 1]);
}

QString optionLabelRow(int format) {
    QStringList labels;
    for (int option = 1; option <= 6; ++option)
        labels << QString(optionLabel(format, option));
    // Format 5 reads row "------" and gives "-, -, -, -, -, -".
    return labels.join(QStringLiteral(", "));
}

// Reads install.appDir for the backup folder, so the installation paths must be set first;
// workingMode, interfaceStyle, mainWindowMaximised and mainWindowRect are not touched and keep
// what they held.
void Settings::initialise(const QDateTime& now) {
    // Interface.
    ui.toolbarStyle = 3;
    ui.libraryStyle = 11;
    ui.toolbarTransparency = 210;
    ui.iconSize = 0;
    ui.showLibrary = true;
    ui.showToolsBar = true;
    ui.showInterfaceBar = true;
    ui.showLibraryBar = true;
    ui.showStatusBar = true;
    ui.editingBar = 2;
    ui.showSuggestionBar = true;
    ui.showChronometer = true;
    ui.showCharacterPalette = false;
    ui.showEditorCharacterPalette = false;
    ui.startMaximised = true;
    ui.anchoredPanels = false;
    ui.libraryPosition = 1;
    chrono.chronoBackground = InactiveCaptionText;
    chrono.chronoLit = QColor(0, 0, 0);
    chrono.chronoUnlit = QColor(255, 251, 240);
    ui.optionsPage = 1;
    ui.windowColour = XpWindowColour;
    ui.windowColourSaved = false;

    ui.showPage.fill(true);

    // Practice and editing.
    practice.solutionPause = 1000;
    practice.pastePosition = 1;
    practice.tabWidth = Practice::InitialTabWidth;
    practice.showTotalRecords = true;
    practice.showLevel0Records = true;
    practice.tabPosition = 3;
    practice.confirmRecordDeletion = true;
    practice.editorMaximised = true;
    practice.distinguishAccents = true;
    practice.distinguishCase = false;

    // User data.
    user.userName.clear();
    user.userDetails.clear();
    user.userEmail.clear();
    user.protectUserData = false;
    user.userDataPassword.clear();

    // Book appearance.
    practice.coverColour = QColor(255, 255, 255);

    // Statistics view.
    practice.graphShown = 0;
    practice.cumulative = 0;
    // The period runs from 30 days before now's date up to that date, both taken from the same
    // now.
    practice.periodStart = now.date().addDays(-30);
    practice.periodEnd = now.date();
    practice.periodEditOrder = {1, 2, 3};

    // Start-up and background.
    practice.backupDir = defaultBackupFolder(install.appDir);
    practice.backupInterval = Practice::InitialBackupInterval;
    ui.showTipsAtStart = true;
    ui.downloadNews = true;
    ui.showHints = true;
    ui.lastNewsSeen = 0;
    ui.currentTip = 0;
    run.startMoment = now;

    // Suggestions.
    for (auto& table : ui.suggestions)
        table.clear();
    // The three suggestion tables were just emptied, and suggestionsLoaded below marks them as not
    // loaded.
    ui.currentSuggestion = 0;
    ui.currentContext = 0;
    ui.suggestionsLoaded = false;
    ui.animationRunning = false;
    ui.suggestionShown = false;

    // Administration.
    admin.adminConsoleOpen = false;
    admin.adminRefreshPeriod = 3;
    admin.usersRefreshPeriod = 10;
    run.mainRelayoutPending = false;
    run.editorRelayoutPending = false;
}

} // namespace tessera

namespace tessera {
// Single-user mode never has an Admin; otherwise the folder, after withoutTrailingSeparator, must
// equal "admin" exactly, case included.
bool Settings::isAdministrator() const {
    // The Admin's user folder is "admin", the folder that also holds the registers.
    return !install.singleUser &&
           withoutTrailingSeparator(install.userFolder) == QLatin1String("admin");
}
} // namespace tessera
