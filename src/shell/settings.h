#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

namespace tessera {

// Languages of the interface, in the coding of net.dat and user.dat.
enum Language : int { Spanish = 0, English = 1, Portuguese = 2, LanguageNotSet = 3 };

struct HelpFileEntry {
    bool found = false;
    qint16 version = 0; // 0..999
    QString path;
};

struct Suggestion {
    qint32 context = 0;
    QString text; // at most 255 characters
    qint32 showings = 0;
};

// The option labels of multiple-choice answers, by option label format 1..5.
QChar optionLabel(int format, int option);
// The rows of the book's format selector, "1, 2, 3, 4, 5, 6" and so on.
QString optionLabelRow(int format);

// The process-wide settings and state. Owned by the application and passed by
// reference; tests build a fresh one. initialise() is the one place that gives
// the preferences and run-time state their start-up values (the members it sets
// are zero until then); the paths, the installation mode and the control state
// are set by start-up and configuration instead, so initialise() leaves them alone.
struct Settings {
    static constexpr int MaxSuggestions = 512;

    // Where the program lives and how it was installed.
    struct Installation {
        QString appDir;     // trailing separator
        QString netDataDir; // trailing separator
        QString userFolder;
        bool singleUser = true;
        bool localMode = true;
        int installLanguage = Spanish;
        int currentLanguage = Spanish;
        QString computerId;
        quint8 edition = 0;
        // Help files, one entry per language.
        std::array<HelpFileEntry, 3> helpFiles;
    } install;

    // The named flags and counters of the running program.
    struct RunFlags {
        bool fatalError = false;
        bool terminateRequested = false;
        int errorNumber = 0;
        quint8 eventsEnabled = 0;
        bool firstRun = false;
        bool configurationCompleted = false;
        bool startingUp = false;
        bool splashVisible = false;
        qint32 tickCounter = 0;
        bool tipsAfterLoginRequest = false;
        bool tipsAllowed = false;
        bool userLoggedIn = false;
        bool heartbeatInProgress = false;
        QDateTime startMoment;
        bool mainRelayoutPending{};
        bool editorRelayoutPending{};
        // A news item newer than the last one read is waiting.
        bool newsPending{};
    } run;

    // The interface: windows, bars, library view, tips, news and suggestions.
    struct Interface {
        int workingMode = 1; // 1 basic, 0 advanced
        int interfaceStyle = 0;
        int toolbarStyle{};
        int libraryStyle{};
        int toolbarTransparency{};
        int iconSize{};
        bool showLibrary{};
        bool showToolsBar{};
        bool showInterfaceBar{};
        bool showLibraryBar{};
        bool showStatusBar{};
        int editingBar{};
        bool showSuggestionBar{};
        bool showChronometer{};
        bool showCharacterPalette{};
        bool showEditorCharacterPalette{};
        bool startMaximised{};
        bool anchoredPanels{};
        int libraryPosition{}; // 0 right, 1 left
        int optionsPage{};
        // The colour the main window wears now (line 25 of user.dat). Whoever colours
        // the window keeps it in step: the style, the colour dialogs, the options.
        QColor windowColour;
        // Line 25 was read: the next application of the interface style puts
        // windowColour on the windows instead of the style's own colour, once.
        bool windowColourSaved{};
        // The main window at this moment, as user.dat lines 8..12 keep it.
        bool mainWindowMaximised = true;
        QRect mainWindowRect;
        // Book pages: summary, notes, topics, practice, statistics, editor, parameters, options.
        std::array<bool, 8> showPage{};

        bool showTipsAtStart{};
        bool downloadNews{};
        bool showHints{};
        int lastNewsSeen{};
        int currentTip{};

        std::array<std::vector<Suggestion>, 3> suggestions;
        int currentSuggestion{};
        int currentContext{};
        bool suggestionsLoaded{};
        bool animationRunning{};
        bool suggestionShown{};
    } ui;

    // Practice, editing, the open book's appearance, statistics view and book backups.
    struct Practice {
        // Initial values that "Defecto" of the options gives back as well.
        static constexpr int InitialTabWidth = 150;
        static constexpr int InitialBackupInterval = 15;

        quint16 solutionPause{};
        int pastePosition{};
        int tabWidth{};
        bool showTotalRecords{};
        bool showLevel0Records{};
        int tabPosition{};
        bool confirmRecordDeletion{};
        bool editorMaximised{};
        bool distinguishAccents{};
        bool distinguishCase{};

        QColor coverColour;

        int graphShown{};
        int cumulative{};
        QDate periodStart;
        QDate periodEnd;
        std::array<int, 3> periodEditOrder{};

        QString backupDir;
        int backupInterval{};
    } practice;

    // The user's own data, copied into every new book as author data.
    struct UserData {
        QString userName;    // capacity 32
        QString userDetails; // capacity 196
        QString userEmail;   // capacity 64
        bool protectUserData{};
        QString userDataPassword; // capacity 8
    } user;

    // The stopwatch's colours (its run-time state is the chronometer's own).
    struct Chronometer {
        QColor chronoBackground;
        QColor chronoLit;
        QColor chronoUnlit;
    } chrono;

    // Administration of a multi-user installation.
    struct Administration {
        bool adminConsoleOpen{};
        int adminRefreshPeriod{};
        int usersRefreshPeriod{};
        int connectionCheckPeriod = 0;
        // What the network configuration lets users other than the Admin do with their books;
        // the configuration sets them, so initialise() leaves them alone.
        bool usersMayAddBooks = true;
        bool usersMayDeleteBooks = false;
        bool usersMayRenameBooks = false;
        // Every answer of a practice goes into the user's activity file.
        bool generateStatistics = true;
    } admin;

    // The user working now is the Admin: the one who may always change books.
    bool isAdministrator() const;
    // Single-user mode, or the Admin, or what the network configuration allows.
    bool mayAddBooks() const {
        return install.singleUser || isAdministrator() || admin.usersMayAddBooks;
    }
    bool mayDeleteBooks() const {
        return install.singleUser || isAdministrator() || admin.usersMayDeleteBooks;
    }
    bool mayRenameBooks() const {
        return install.singleUser || isAdministrator() || admin.usersMayRenameBooks;
    }

    // Gives every setting its initial value; now is the moment of the initialisation.
    void initialise(const QDateTime& now);
};

} // namespace tessera
