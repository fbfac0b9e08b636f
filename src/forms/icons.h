#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace tessera {

// The program's painted icons. Every window takes its pictures from here, so a
// command looks the same in the main window, the editor and the console.
enum class Icon {
    None,
    Tessera, // the program's own mark
    Pin,
    Gear,
    Globe,
    Table,
    Building,
    House,
    Envelope,
    Bubbles,
    Question,
    Info,
    Lifebuoy,
    Logout,
    Person,
    Key,
    Admin,
    Power,
    SidePanel,
    Wrench,
    Bars,
    Pencil,
    Books,
    StatusBar,
    Bulb,
    Clock,
    CharacterKey,
    Palette,
    Styles,
    IconSizes,
    Mode,
    NewShelf,
    RenameShelf,
    DeleteShelf,
    Book,
    NewBook,
    AddBook,
    RenameBook,
    DeleteBook,
    Document,
    NewRecord,
    Scissors,
    Copy,
    Paste,
    Save,
    Picture,
    Play,
    Pause,
    Reset,
    News,
    Count
};

// The icon at the sizes the bars and menus ask for (16, 24, 32 and 48 pixels);
// Icon::None gives an empty icon.
QIcon icon(Icon which);
// The picture of an item that is on or off: in colour when on, grey and faded when off.
QIcon toggleIcon(Icon which);
// The picture of an image button: in colour when enabled, grey and faded when disabled.
QIcon buttonIcon(Icon which);
// One square rendering of the icon.
QPixmap iconPixmap(Icon which, int size);

// The login's signal: grey while nothing is decided, orange and green while the session is
// checked, green once it is.
enum class Lamp { Grey, Orange, Green };
QPixmap signalLamp(Lamp lamp, int size);
// The administration console's small pictures, by their index in its lists: 10 inactive,
// 11 neutral, 12 disconnected, 13 active or connected, 18 an answer; any other index none.
QIcon consoleIcon(int index);

// One frame of the suggestion line's animation: a scroll unrolling, 0 closed .. 10 open.
QPixmap suggestionFrame(int step);
constexpr int SuggestionFrames = 11;
// The suggestion line's "next" button, at rest or pressed; the tip window shows the same.
QPixmap suggestionArrow(bool pressed);
// The rounded, shaded background of the suggestion and clock strips.
QPixmap stripBackground(QSize size, const QColor& top, const QColor& bottom, const QColor& edge);
// The desk's wooden surface; the same grain at every start.
QPixmap woodTexture(QSize size);

} // namespace tessera
