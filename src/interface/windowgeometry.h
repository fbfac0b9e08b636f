#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessera {

// How the main window lays itself out for its size: whether the library fits and how
// wide it is, the desk's size and place, the status bar panes, and where the window
// opens on a screen. The window applies these; the rules live here with their tests.
namespace windowgeometry {

inline constexpr QSize MinimumSize{770, 578};
// The library shows only in a window wider than this.
inline constexpr int LibraryThreshold = 869;
inline constexpr int LibraryBaseWidth = 80;
inline constexpr int LibraryMaxWidth = 200;
inline constexpr int DeskMinHeight = 550;
inline constexpr int DeskMaxHeight = 600;
inline constexpr int VersionPaneWidth = 126;

struct Layout {
    bool libraryFits = false; // the window is wide enough for the library and its items
    int libraryWidth = 0;     // 0 when the library is not shown
    QSize desk;
};

// The layout for a window and client width, with the library wanted or not; the
// library height is the height of the column the library and the desk share.
Layout layoutFor(int windowWidth, int clientWidth, int libraryHeight, bool libraryWanted);

// The desk's top-left corner in the client column beside the library: centred across,
// two fifths of the free height down. The library on the left pushes it right.
QPoint deskPosition(const QRect& column, int libraryWidth, bool libraryLeft, QSize desk);

// The status bar panes for a client width; the version pane is always 126 wide.
struct PaneWidths {
    int shelf, book, action, progress, news;
};
PaneWidths paneWidths(int clientWidth);

// A window rectangle brought inside a screen's available area: no larger than the
// area (but never below the minimum size) and moved in where it sticks out.
QRect fitToScreen(const QRect& wanted, const QRect& available);

// The edition bar's three states: 0 always shown, 1 hidden, 2 shown only while the
// editor page of an open book is visible. Each click of its items advances the state.
bool editionBarShown(int state, bool editorPageShowing);
int nextEditionBarState(int state);

} // namespace windowgeometry
} // namespace tessera
