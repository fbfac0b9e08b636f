/*
 * Turns window and client sizes into pixel sizes and places. The library width and the desk size
 * feed the desk's position in the column they share, the status bar panes share out the client
 * width, and a wanted window rectangle is clamped onto a screen. The edition bar state cycles 0,
 * 1, 2.
 */
#include "interface/windowgeometry.h"

#include <algorithm>

namespace tessera::windowgeometry {

Layout layoutFor(int windowWidth, int clientWidth, int libraryHeight, bool libraryWanted) {
    Layout layout;
    layout.libraryFits = windowWidth > LibraryThreshold;
    // The room beyond the narrowest desk; a window too narrow for it counts from 767.
    int c = clientWidth - LibraryBaseWidth - MinimumSize.width();
    // For a negative c, 767 replaces 770. Example: client 800 gives c = -50, then -47, and the
    // desk width becomes -47 / 4 + 770 = 759, since division truncates toward zero.
    if (c < 0) c = clientWidth - LibraryBaseWidth - 767;
    if (layout.libraryFits && libraryWanted) {
        // The library appears at its base width at the threshold and takes half of every
        // four pixels beyond it.
        const int beyond = clientWidth - (LibraryThreshold + 1);
        // Example: client 910 gives beyond 40 and a library of 80 + 10 * 2 = 100. The width
        // reaches 200 at beyond 240, which is client 1110.
        layout.libraryWidth = std::clamp(LibraryBaseWidth + (std::max(beyond, 0) / 4) * 2,
                                         LibraryBaseWidth, LibraryMaxWidth);
    }
    // Below a c of 204 the desk grows one pixel per four of c; for example, c 100 gives 795. From
    // 204 on it stays at 820.
    const int width = c < 204 ? c / 4 + MinimumSize.width() : 820;
    // The height keeps the 770 to 550 ratio and is capped at five sixths of the column, then held
    // within 550..600. For example, width 820 gives 585.
    int height = width * 550 / 770;
    height = std::min(height, libraryHeight * 5 / 6);
    layout.desk = QSize(width, std::clamp(height, DeskMinHeight, DeskMaxHeight));
    return layout;
}

QPoint deskPosition(const QRect& column, int libraryWidth, bool libraryLeft, QSize desk) {
    const int free = column.width() - libraryWidth;
    const int x = column.left() + (libraryLeft ? libraryWidth : 0) + (free - desk.width()) / 2;
    const int y = column.top() + (column.height() - desk.height()) * 2 / 5;
    return {std::max(x, column.left() + (libraryLeft ? libraryWidth : 0)),
            std::max(y, column.top())};
}

PaneWidths paneWidths(int clientWidth) {
    if (clientWidth < 637) return {100, 100, 130, 150, 30};
    // Each pane gains a fifth of the width beyond 636. Shelf and book stop at 172, and news stops
    // at 64 once x reaches 35.
    const int x = (clientWidth - 636) / 5;
    PaneWidths w{std::min(x + 100, 172), std::min(x + 100, 172), x + 130, x + 150,
                 x < 35 ? x + 30 : 64};
    const int surplus =
        clientWidth - (w.shelf + w.book + w.action + w.progress + w.news + VersionPaneWidth);
    if (surplus > 0) {
        // Any width left over goes half to the action pane and half to the progress pane; an odd
        // surplus leaves one pixel unassigned.
        w.action += surplus / 2;
        w.progress += surplus / 2;
    }
    return w;
}

QRect fitToScreen(const QRect& wanted, const QRect& available) {
    const QSize size = wanted.size().boundedTo(available.size()).expandedTo(MinimumSize);
    QRect rect(wanted.topLeft(), size);
    if (rect.right() > available.right()) rect.moveRight(available.right());
    if (rect.bottom() > available.bottom()) rect.moveBottom(available.bottom());
    if (rect.left() < available.left()) rect.moveLeft(available.left());
    if (rect.top() < available.top()) rect.moveTop(available.top());
    return rect;
}

bool editionBarShown(int state, bool editorPageShowing) {
    switch (state) {
    case 0:
        return true;
    case 2:
        return editorPageShowing;
    default:
        return false;
    }
}

int nextEditionBarState(int state) {
    // Out-of-range states are clamped first, so 5 is treated as 2 and becomes 0.
    return (std::clamp(state, 0, 2) + 1) % 3;
}

} // namespace tessera::windowgeometry
