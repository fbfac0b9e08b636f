// The main window's library: the mirrors of the shelf side bar (menus, bar drop-downs,
// the shelf pane), redrawn whenever the library tells of a change, and the handlers that
// pass the clicks on shelves, shelf items and book items to the library's rules.
#include "forms/languageapply.h"
#include "forms/shelfbar.h"
#include "forms/tesseraapp.h"
#include "forms/tpadmin.h"
#include "forms/tpprincipal.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>

namespace tessera {

using namespace shelves;

namespace {
constexpr const char* NoShelf = "  -";

// The library menus and bar items that change books, by what they do.
constexpr const char* AddItems[] = {"Submenu_Anhadir_Libro", "Barra_Lib_Anhadir_Libro"};
constexpr const char* DeleteItems[] = {"Submenu_Libro_Eliminar", "Barra_Lib_Libro_Eliminar"};
constexpr const char* RenameItems[] = {"Submenu_Libro_Renombrar", "Barra_Lib_Libro_Renombrar"};

// A progress run in the action pane: the text, the bar from 0, and the pane cleared at the end.
class ProgressRun {
public:
    ProgressRun(TPPrincipal& window, const QString& text) : window_(window) {
        window_.setActionText(text);
        window_.setProgress(0);
        window_.setProgressVisible(true);
    }
    ~ProgressRun() {
        window_.setActionText(QString());
        window_.setProgressVisible(false);
        window_.setProgress(0);
    }

private:
    TPPrincipal& window_;
};
} // namespace

void TPPrincipal::connectLibrary() {
    const Settings& s = ctx().settings;
    ShelfBar* bar = Libreria_Vista;
    // Each mirror redraws once for a change, after the side bar.
    connect(&app_.library(), &Library::changed, this, [this](LibraryParts parts) {
        if (parts & LibraryPart::Shelves) updateShelves();
        updateShelfMarks();
        if (parts != LibraryParts(LibraryPart::Shelves)) updateBookLists();
    });
    connect(bar, &ShelfBar::shelfClicked, this,
            guarded(s, [this](int shelf) { Estanteria_Click(shelf); }));
    connect(bar, &ShelfBar::bookClicked, this,
            guarded(s, [this](const QString& name) { app_.openBook(name); }));
    for (int k = 1; k <= ShelfCount; ++k) {
        for (QAction* item : {shelfMenuItems[k - 1], shelfBarItems[k - 1]}) {
            item->setCheckable(true);
            connect(item, &QAction::triggered, this,
                    guarded(s, [this, k] { Submenu_Est_01Click(k); }));
            // A checkable item must not keep a mark the library did not give it.
            connect(item, &QAction::triggered, this, [this] { updateShelfMarks(); });
        }
    }
    for (int k = 1; k <= SlotCount; ++k) {
        for (QAction* item : {bookMenuItems[k - 1], bookBarItems[k - 1]}) {
            connect(item, &QAction::triggered, this, guarded(s, [this, k] {
                        const BookSlot& slot = app_.library().layout.bookSlots[k - 1];
                        if (slot.visible) app_.openBook(slot.caption);
                    }));
        }
    }
    if (auto* all = findChild<QAction*>(QStringLiteral("Submenu_Est_Todas")))
        connect(all, &QAction::triggered, this, guarded(s, [this] { expandAllShelves(); }));
    if (auto* none = findChild<QAction*>(QStringLiteral("Submenu_Est_Ninguna")))
        connect(none, &QAction::triggered, this, guarded(s, [this] { collapseAllShelves(); }));
}

void TPPrincipal::updateShelves() {
    Context& c = ctx();
    app_.splashText(QStringLiteral("Updating shelves..."));
    const Library& library = app_.library();
    ProgressRun run(*this, c.entry(106));
    constexpr int Steps = 2 * ShelfCount + ShelfCount;
    int step = 0;
    const auto advance = [&] {
        setProgress(100 * step++ / Steps);
        c.delay(1);
    };
    for (int k = 0; k < ShelfCount; ++k) {
        advance();
        shelfMenuItems[k]->setVisible(false);
        advance();
        shelfBarItems[k]->setVisible(false);
    }
    for (int k = 0; k < ShelfCount; ++k) {
        advance();
        const ShelfGroup& group = library.layout.groups[k];
        if (!group.visible) continue;
        for (QAction* item : {shelfMenuItems[k], shelfBarItems[k]}) {
            item->setText(group.caption);
            item->setVisible(true);
        }
    }
    setProgress(100);
}

void TPPrincipal::updateShelfMarks() {
    app_.splashText(QStringLiteral("Updating shelves menu icons..."));
    const Library& library = app_.library();
    Panel_Estanteria->setText(QLatin1String(NoShelf));
    for (int k = 1; k <= ShelfCount; ++k) {
        const ShelfGroup& group = library.layout.groups[k - 1];
        const bool marked = library.isTreeStyle() ? group.visible && group.expanded
                                                  : group.visible && library.activeShelf == k;
        shelfMenuItems[k - 1]->setChecked(marked);
        shelfBarItems[k - 1]->setChecked(marked);
        if (marked && !library.isTreeStyle()) Panel_Estanteria->setText(group.caption);
    }
    // The bar's drop-down names the shelf the person works on.
    const int active = library.activeShelf;
    Barra_Lib_Est_Activa->setText(active >= 1 && library.layout.groups[active - 1].visible
                                      ? library.layout.groups[active - 1].caption
                                      : ctx().entry(289));
}

void TPPrincipal::updateBookLists() {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    const Library& library = app_.library();
    app_.splashText(QStringLiteral("Updating book lists..."));
    const QList<int> listed = library.listedSlots();
    {
        ProgressRun run(*this, c.entry(105));
        const int steps = 20 + int(listed.size());
        int step = 0;
        const auto advance = [&] {
            setProgress(100 * ++step / steps);
            c.delay(1);
        };
        for (int k = 0; k < SlotCount; ++k) {
            bookMenuItems[k]->setVisible(false);
            bookBarItems[k]->setVisible(false);
            const QString& caption = library.layout.bookSlots[k].caption;
            bookMenuItems[k]->setText(caption);
            bookBarItems[k]->setText(caption);
            // Hiding the hundred items counts twenty steps, spread evenly over the slots.
            for (int s = k * 20 / SlotCount; s < (k + 1) * 20 / SlotCount; ++s)
                advance();
        }
        // The items keep their slot order, so a book keeps its place in the menus.
        for (int slot : listed) {
            bookMenuItems[slot]->setVisible(true);
            bookBarItems[slot]->setVisible(true);
            advance();
        }
    }
    Barra_Lib_Libro_Activo->setEnabled(!listed.isEmpty());
}

void TPPrincipal::activateFirstShelf() {
    app_.library().activateFirstShelf();
}

void TPPrincipal::refreshLibrary() {
    app_.library().reloaded();
}

void TPPrincipal::nameDefaultShelf() {
    for (QAction* item : {shelfMenuItems[0], shelfBarItems[0]}) {
        item->setText(ctx().entry(289));
        item->setVisible(true);
    }
}

void TPPrincipal::applyLibraryStyle() {
    const Settings& s = ctx().settings;
    Library& library = app_.library();
    {
        const Library::Changes changes(library);
        library.setView(s.ui.libraryStyle);
        library.setSmallImages(s.ui.iconSize == 1);
    }
    const bool tree = library.isTreeStyle();
    for (const char* name : {"Submenu_Est_Todas", "Submenu_Est_Ninguna"})
        if (auto* item = ownControl<QAction>(this, QLatin1String(name))) item->setEnabled(tree);
}

void TPPrincipal::expandAllShelves() {
    const EventsPause pause(ctx().settings);
    app_.library().expandAll();
}

void TPPrincipal::collapseAllShelves() {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    Library& library = app_.library();
    // The views redraw once the bar has run its tenths.
    const Library::Changes changes(library);
    const ProgressRun run(*this, c.entry(121));
    library.collapseAll([this](int shelf) { setProgress(10 * shelf); });
}

void TPPrincipal::finishingAnimation(int entry) {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    // The console mirrors the main window's progress while it is open.
    auto* consoleBar = app_.admin().findChild<QProgressBar*>();
    setActionText(c.entry(entry));
    setProgressVisible(true);
    if (consoleBar) consoleBar->show();
    for (int percent = 0; percent <= 100; ++percent) {
        setProgress(percent);
        if (consoleBar) consoleBar->setValue(percent);
        c.delay(3);
    }
    setActionText(QString());
    setProgressVisible(false);
    setProgress(0);
    if (consoleBar) {
        consoleBar->hide();
        consoleBar->setValue(0);
    }
}

void TPPrincipal::applyBookPermissions() {
    const Settings& s = ctx().settings;
    const auto enable = [this](const auto& names, bool on) {
        for (const char* name : names)
            if (auto* item = ownControl<QAction>(this, QLatin1String(name))) item->setEnabled(on);
    };
    enable(AddItems, s.mayAddBooks());
    enable(DeleteItems, s.mayDeleteBooks());
    enable(RenameItems, s.mayRenameBooks());
}

void TPPrincipal::Estanteria_Click(int shelf) {
    if (app_.bookOpen()) app_.closeOpenBook();
    app_.library().clickShelf(shelf);
}

void TPPrincipal::Submenu_Est_01Click(int shelf) {
    app_.library().clickShelf(shelf);
}

} // namespace tessera
