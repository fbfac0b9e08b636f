#pragma once

#include "library/library.h"

#include <QColor>
#include <QList>
#include <array>

class QWidget;

namespace tessera {

class TesseraApp;

// The interface style reaches every window from here: the main window and the
// editor window wear the same bar opacity and window colour, and the shelf view
// takes its style from the settings. A dialog that changes a look calls these
// rather than restyling the windows itself.

// The windows the style applies to.
QList<QWidget*> styledWindows(TesseraApp& app);

// The bar opacity 0..255 of the settings on every bar of the styled windows.
void applyBarOpacity(TesseraApp& app, int alpha);
// The window colour on every styled window (an invalid colour changes nothing).
void applyWindowColour(TesseraApp& app, const QColor& colour);
// The colour the windows show now.
QColor shownWindowColour(TesseraApp& app);
// The interface style of the settings: the three fixed styles set the bar look, the shelf
// view and the window colour (the custom one keeps what the options set); then the bar
// opacity, the colour, the bar look and the icon size go on the windows.
void applyInterfaceStyle(TesseraApp& app);
// The bar look of the settings on every bar of the styled windows, and the strips'
// pictures (the XP style only) or the button face.
void applyBarLook(TesseraApp& app);
// The icon size of the settings on the main window's bars and the shelf view.
void applyIconSize(TesseraApp& app);
// The shelf view in the settings' library style and icon size, with its mirrors.
void applyShelfViewStyle(TesseraApp& app);

// The looks as they stand, to be put back when a change is cancelled: the styles
// and opacity of the settings, the colour kept and the colour shown, and the
// shelf view with the shelves it has open (a one-shelf style closes the others).
struct InterfaceLooks {
    int toolbarStyle = 0;
    int libraryStyle = 0;
    int toolbarTransparency = 0;
    QColor keptColour;
    QColor shownColour;
    std::array<bool, shelves::ShelfCount> shelvesOpen{};
};
InterfaceLooks currentLooks(TesseraApp& app);
void restoreLooks(TesseraApp& app, const InterfaceLooks& looks);

} // namespace tessera
