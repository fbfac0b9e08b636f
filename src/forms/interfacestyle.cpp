#include "forms/interfacestyle.h"

#include "forms/barslayout.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
#include "forms/librarymirrors.h"
#include "forms/statuspanes.h"
#include "forms/tpprincipal.h"

namespace tessera {

QList<QWidget*> styledWindows(TesseraApp& app) {
    return {&app.principal(), &app.editor()};
}

void applyBarOpacity(TesseraApp& app, int alpha) {
    for (QWidget* window : styledWindows(app))
        applyBarTransparency(*window, alpha);
}

void applyWindowColour(TesseraApp& app, const QColor& colour) {
    for (QWidget* window : styledWindows(app))
        applyWindowColour(*window, colour);
}

QColor shownWindowColour(TesseraApp& app) {
    return windowColour(app.principal());
}

void applyShelfViewStyle(TesseraApp& app) {
    app.principal().libraryMirrors().applyLibraryStyle();
}

InterfaceLooks currentLooks(TesseraApp& app) {
    const Settings& s = app.ctx().settings;
    InterfaceLooks looks;
    looks.toolbarStyle = s.ui.toolbarStyle;
    looks.libraryStyle = s.ui.libraryStyle;
    looks.toolbarTransparency = s.ui.toolbarTransparency;
    looks.keptColour = s.ui.windowColour;
    looks.shownColour = shownWindowColour(app);
    const ShelfLayout& layout = app.library().layout;
    for (std::size_t g = 0; g < looks.shelvesOpen.size(); ++g)
        looks.shelvesOpen[g] = layout.groups[g].expanded;
    return looks;
}

void restoreLooks(TesseraApp& app, const InterfaceLooks& looks) {
    Settings& s = app.ctx().settings;
    s.ui.toolbarStyle = looks.toolbarStyle;
    s.ui.libraryStyle = looks.libraryStyle;
    s.ui.toolbarTransparency = looks.toolbarTransparency;
    applyBarOpacity(app, looks.toolbarTransparency);
    applyWindowColour(app, looks.shownColour);
    s.ui.windowColour = looks.keptColour;
    // The style comes back first (going back to a tree opens only the active shelf), then
    // the shelves stand open again as they did, and every view draws them anew.
    applyShelfViewStyle(app);
    Library& library = app.library();
    for (std::size_t g = 0; g < looks.shelvesOpen.size(); ++g)
        library.layout.groups[g].expanded = looks.shelvesOpen[g];
    library.reloaded();
}

} // namespace tessera
