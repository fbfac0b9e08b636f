#include "forms/interfacestyle.h"

#include "forms/barslayout.h"
#include "forms/librarymirrors.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"
#include "shell/context.h"

#include <QLabel>
#include <QToolBar>
#include <algorithm>

namespace tessera {

namespace {

// What each of the three fixed styles sets: the bar look (0 standard, 1 enhanced,
// 2 flat, 3 the blue XP look, 4 the light Office look), the shelf view and the window
// colour. The XP style is the one a new installation starts with, so its looks are the
// initial toolbar and library styles.
struct StyleLook {
    int barLook;
    int libraryView;
    QColor colour;
};
const StyleLook StyleLooks[] = {
    {3, 11, QColor(191, 215, 249)}, // XP
    {4, 2, QColor(239, 236, 222)},  // Office
    {2, 1, QColor(236, 233, 216)},  // Flat
};

// Qt has no bar manager with named looks, so each look is a style sheet on the bars;
// the standard look is the platform's own.
const QString BarLooks[] = {
    QString(),
    QStringLiteral(
        "QToolBar { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #fdfdfd, "
        "stop:1 #e2e2e2); border: 1px solid #c6c6c6; border-radius: 3px; padding: 1px; "
        "spacing: 2px; }"
        "QToolButton:hover { background: #ffffff; border: 1px solid #a0a0a0; border-radius: 2px; }"
        "QToolButton:checked { background: #d8d8d8; border: 1px solid #8a8a8a; "
        "border-radius: 2px; }"
        "QMenuBar { background: transparent; }"),
    QStringLiteral("QToolBar { background: palette(button); border: none; spacing: 1px; }"
                   "QToolButton { border: 1px solid transparent; }"
                   "QToolButton:hover { border: 1px solid #7f7f7f; }"
                   "QToolButton:checked { background: palette(midlight); "
                   "border: 1px solid #7f7f7f; }"
                   "QMenuBar { background: transparent; }"),
    QStringLiteral(
        "QToolBar { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #e3effe, "
        "stop:0.45 #c7dcfa, stop:1 #9fc0ef); border: 1px solid #7b9ebd; border-radius: 4px; "
        "padding: 1px; spacing: 2px; }"
        "QToolButton { border: 1px solid transparent; border-radius: 2px; }"
        "QToolButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #fffcdc, "
        "stop:1 #ffd68c); border: 1px solid #c2a15f; }"
        "QToolButton:checked { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, "
        "stop:0 #ffd9a8, stop:1 #ffb35a); border: 1px solid #a5773a; }"
        "QMenuBar { background: transparent; }"),
    QStringLiteral("QToolBar { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #fcfbf8, "
                   "stop:1 #e6e2d4); border: 1px solid #c8c3b2; border-radius: 3px; padding: 1px; "
                   "spacing: 2px; }"
                   "QToolButton { border: 1px solid transparent; border-radius: 1px; }"
                   "QToolButton:hover { background: #c1d2ee; border: 1px solid #316ac5; }"
                   "QToolButton:checked { background: #e1e6f6; border: 1px solid #316ac5; }"
                   "QMenuBar { background: transparent; }"),
};

} // namespace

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

void applyInterfaceStyle(TesseraApp& app) {
    Settings& s = app.ctx().settings;
    applyBarOpacity(app, s.ui.toolbarTransparency);
    const int style = std::clamp(s.ui.interfaceStyle, 0, 3);
    if (style < 3) {
        const StyleLook& look = StyleLooks[style];
        s.ui.toolbarStyle = look.barLook;
        s.ui.libraryStyle = look.libraryView;
        // A colour kept by the preferences wins once, when the style is first applied.
        if (s.ui.windowColourSaved)
            s.ui.windowColourSaved = false;
        else
            s.ui.windowColour = look.colour;
    }
    applyWindowColour(app, s.ui.windowColour);
    applyBarLook(app);
    applyIconSize(app);
}

void applyBarLook(TesseraApp& app) {
    const Settings& s = app.ctx().settings;
    const QString& sheet = BarLooks[std::clamp(s.ui.toolbarStyle, 0, 4)];
    for (QWidget* window : styledWindows(app))
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            bar->setStyleSheet(sheet);
    // The suggestion and clock strips wear their pictures in the XP style only; the
    // other looks give them the button face.
    const bool pictures = s.ui.interfaceStyle == 0;
    const TPPrincipal& main = app.principal();
    TPEditor& editor = app.editor();
    for (QLabel* background :
         {main.suggestionStrip.Fondo_TC_Sugerencias, main.clockStrip.Fondo_Reloj,
          editor.Fondo_TC_Sugerencias, editor.Fondo_Reloj})
        if (background) background->setVisible(pictures);
    for (QWidget* strip : {main.suggestionStrip.TC_Sugerencias, main.clockStrip.TC_Reloj,
                           editor.TC_Sugerencias, editor.TC_Reloj}) {
        if (!strip) continue;
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window,
                         pictures ? palette.color(QPalette::Inactive, QPalette::WindowText)
                                  : palette.color(QPalette::Button));
        strip->setPalette(palette);
        strip->setAutoFillBackground(!pictures);
    }
    app.chronometerPanel().applyColours();
}

void applyIconSize(TesseraApp& app) {
    const Settings& s = app.ctx().settings;
    const int size = s.ui.iconSize == 1 ? 16 : 24;
    TPPrincipal& main = app.principal();
    for (QToolBar* bar : main.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        bar->setIconSize(QSize(size, size));
    main.libraryMirrors().applyLibraryStyle();
    main.markChoices();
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
    applyBarLook(app);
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
