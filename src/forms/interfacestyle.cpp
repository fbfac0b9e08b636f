#include "forms/interfacestyle.h"

#include "forms/barslayout.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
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
    app.principal().applyLibraryStyle();
}

InterfaceLooks currentLooks(TesseraApp& app) {
    const Settings& s = app.ctx().settings;
    InterfaceLooks looks;
    looks.toolbarStyle = s.toolbarStyle;
    looks.libraryStyle = s.libraryStyle;
    looks.toolbarTransparency = s.toolbarTransparency;
    looks.keptColour = s.windowColour;
    looks.shownColour = shownWindowColour(app);
    const ShelfLayout& layout = app.library().layout;
    for (std::size_t g = 0; g < looks.shelvesOpen.size(); ++g)
        looks.shelvesOpen[g] = layout.groups[g].expanded;
    return looks;
}

void restoreLooks(TesseraApp& app, const InterfaceLooks& looks) {
    Settings& s = app.ctx().settings;
    s.toolbarStyle = looks.toolbarStyle;
    s.libraryStyle = looks.libraryStyle;
    s.toolbarTransparency = looks.toolbarTransparency;
    applyBarOpacity(app, looks.toolbarTransparency);
    applyWindowColour(app, looks.shownColour);
    s.windowColour = looks.keptColour;
    // The shelves stand open again as they did before the view is drawn anew.
    ShelfLayout& layout = app.library().layout;
    for (std::size_t g = 0; g < looks.shelvesOpen.size(); ++g)
        layout.groups[g].expanded = looks.shelvesOpen[g];
    applyShelfViewStyle(app);
}

} // namespace tessera
