#pragma once

#include <QAction>
#include <QList>
#include <array>
#include <cstdint>
#include <vector>

class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace tessera {

// The main window's commands come from one table: a command's menu item and its
// bar item (name, caption, shortcut, picture) are one row, and a choice such as the
// style is listed once for its submenu and for the drop-down of its bar button.
// The program reaches a command by its enumerator, never by an object name.
enum class CommandBar { Tools, Interface, Shelves, Books, Edition };

enum class Command : std::uint8_t {
    // Shelves and books.
    NewShelf,
    RenameShelf,
    DeleteShelf,
    ExpandAll,
    CollapseAll,
    NewBook,
    AddBook,
    RenameBook,
    DeleteBook,
    SkipQuestion,
    ResetStatistics,
    // Session.
    Logout,
    Exit,
    ChangePassword,
    Administration,
    // Record editing.
    Insert,
    Cut,
    Copy,
    Paste,
    Save,
    Multiple,
    LoadPicture,
    // What the window shows.
    ViewLibrary,
    ViewToolsBar,
    ViewInterfaceBar,
    ViewEditionBar,
    ViewLibraryBar,
    ViewStatusBar,
    ViewSuggestionBar,
    ViewClock,
    ViewCharacters,
    // How the window looks.
    Style,
    IconSize,
    LibrarySide,
    Mode,
    LockPanels,
    BackgroundColour,
    // Tools.
    Options,
    Parameters,
    DefaultParameters,
    Language,
    LanguageDialog,
    PublicLibrary,
    News,
    // Chronometer.
    ClockStartPause,
    ClockReset,
    ClockColours,
    ClockSetAlarm,
    ClockAlarmOff,
    // Help and the web.
    HelpContents,
    HelpSystem,
    TipOfTheDay,
    Forum,
    Faq,
    Support,
    WebPage,
    About,
};
inline constexpr int CommandCount = int(Command::About) + 1;

// The menus of the menu bar and the two lists of the library in the book and shelf menus.
enum class CommandMenu : std::uint8_t {
    File,
    Shelf,
    Book,
    Edit,
    View,
    Interface,
    Tools,
    Clock,
    User,
    Help,
    ActiveShelf,
    ActiveBook,
};
inline constexpr int CommandMenuCount = int(CommandMenu::ActiveBook) + 1;

// The places of the library's mirrors: a shelf or book item in the menus or on the bar.
enum class MirrorPlace : std::uint8_t { Menu, Bar };

class CommandTable {
public:
    static constexpr int ShelfItems = 10;
    static constexpr int BookItems = 50;

    // The menus of the menu bar, with the hidden mirror items of the shelves and books.
    void addMenus(QMenuBar& menuBar);
    // The items of one bar (or of one part of the library bar), in their order; the
    // library's parts start with the drop-down of their mirror items.
    void addBarCommands(QToolBar& bar, CommandBar which);

    // The command's item in the menus and on the bars; null where it has none. For a
    // command of choices these are the submenu's entry and the bar's drop-down button.
    QAction* menuItem(Command command) const;
    QAction* barItem(Command command) const;
    // The items that run the command (the menu's first). An item that only opens the
    // choices (the style's submenu, its bar button, ...) runs nothing: its choices run.
    QList<QAction*> items(Command command) const;
    // Choice k of a command: its item in the submenu and in the bar's drop-down.
    int choiceCount(Command command) const;
    QList<QAction*> choiceItems(Command command, int k) const;
    QMenu* menu(CommandMenu which) const;

    // Every item of the command, its choices too.
    void setEnabled(Command command, bool on) const;
    void setVisible(Command command, bool on) const;
    // The items that run the command.
    void setChecked(Command command, bool on) const;
    template <typename Receiver, typename Slot>
    void onTriggered(Command command, const Receiver* receiver, Slot slot) const {
        for (QAction* item : items(command))
            QObject::connect(item, &QAction::triggered, receiver, slot);
    }
    template <typename Receiver, typename Slot>
    void onChoice(Command command, int k, const Receiver* receiver, Slot slot) const {
        for (QAction* item : choiceItems(command, k))
            QObject::connect(item, &QAction::triggered, receiver, slot);
    }

    // The library's mirrors: shelf k = 1..10 and book slot k = 1..50, hidden until named,
    // and the bar's drop-downs that list them.
    QAction* shelfItem(MirrorPlace place, int k) const;
    QAction* bookItem(MirrorPlace place, int k) const;
    QToolButton* shelfDropDown() const { return shelfDropDown_; }
    QToolButton* bookDropDown() const { return bookDropDown_; }

private:
    struct Faces {
        QAction* menu = nullptr;
        QAction* bar = nullptr;
        bool menuOpens = false; // the item opens the choices and runs nothing itself
        bool barOpens = false;
    };
    // Every item of the command and of its choices.
    QList<QAction*> everyItem(Command command) const;
    std::array<Faces, CommandCount> items_{};
    std::array<std::vector<Faces>, CommandCount> choices_{};
    std::array<QMenu*, CommandMenuCount> menus_{};
    std::array<std::array<QAction*, ShelfItems>, 2> shelfItems_{};
    std::array<std::array<QAction*, BookItems>, 2> bookItems_{};
    QToolButton* shelfDropDown_ = nullptr;
    QToolButton* bookDropDown_ = nullptr;

    friend struct CommandBuilder;
};

} // namespace tessera
