// The main window's library: the mirrors of the shelf side bar (menus, bar drop-downs,
// the shelf pane), redrawn whenever the library tells of a change, and the handlers that
// pass the clicks on shelves, shelf items and book items to the library's rules.
#include "forms/shelfbar.h"
#include "forms/tesseraapp.h"
#include "forms/tpprincipal.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace tessera {

using namespace shelves;

namespace {
// Placeholder for Panel_Estanteria. updateShelfMarks writes it first and replaces it only with the
// caption of a marked shelf in the non-tree style, so the tree style always leaves this text in
// the pane.
constexpr const char* NoShelf = "  -";

// A progress run in the action pane: the text, the bar from 0, and the pane cleared at the end.
class ProgressRun {
public:
    // The text and the zero are set before the bar is shown, so the bar never appears with a value
    // left over from an earlier run.
    ProgressRun(TPPrincipal& window, const QString& text) : window_(window) {
        window_.setActionText(text);
        window_.setProgress(0);
        window_.setProgressVisible(true);
    }
    // Runs on every exit from the scope that holds the run, early returns included, so the action
    // pane never keeps the text of a finished run.
    ~ProgressRun() {
        window_.setActionText(QString());
        window_.setProgressVisible(false);
        window_.setProgress(0);
    }

private:
    // Held by reference: each run is a local inside one of the window's own methods, so the window
    // outlives it.
    TPPrincipal& window_;
};
} // namespace

void TPPrincipal::connectLibrary() {
    const Settings& s = ctx().settings;
    ShelfBar* bar = Libreria_Vista;
    // Each mirror redraws once for a change, after the side bar.
    connect(&app_.library(), &Library::changed, this, [this](LibraryParts parts) {
        // Only a change that includes the Shelves part rebuilds the shelf items. The marks are
        // redrawn for every change. The book lists are skipped only when Shelves is the sole part:
        // Shelves alone gives items and marks, Shelves plus any other part gives all three, and
        // any set without Shelves gives marks and book lists.
        if (parts & LibraryPart::Shelves) updateShelves();
        updateShelfMarks();
        if (parts != LibraryParts(LibraryPart::Shelves)) updateBookLists();
    });
    connect(bar, &ShelfBar::shelfClicked, this,
            guarded(s, [this](int shelf) { Estanteria_Click(shelf); }));
    connect(bar, &ShelfBar::bookClicked, this,
            guarded(s, [this](const QString& name) { app_.openBook(name); }));
    const CommandTable& c = commands_;
    // Shelves are numbered from 1. The menu item and the bar item of the same shelf get identical
    // handlers.
    for (int k = 1; k <= ShelfCount; ++k) {
        for (QAction* item :
             {c.shelfItem(MirrorPlace::Menu, k), c.shelfItem(MirrorPlace::Bar, k)}) {
            // Checkable so that updateShelfMarks can show a mark with setChecked.
            item->setCheckable(true);
            // This connection is made before the mark-redrawing one, and Qt calls slots in
            // connection order. The library's rule therefore runs first, and the marks are then
            // drawn from the library's new state, undoing the toggle Qt applies to a checkable
            // action on its own.
            connect(item, &QAction::triggered, this,
                    guarded(s, [this, k] { Submenu_Est_01Click(k); }));
            // A checkable item must not keep a mark the library did not give it.
            connect(item, &QAction::triggered, this, [this] { updateShelfMarks(); });
        }
    }
    for (int k = 1; k <= SlotCount; ++k) {
        for (QAction* item : {c.bookItem(MirrorPlace::Menu, k), c.bookItem(MirrorPlace::Bar, k)}) {
            connect(item, &QAction::triggered, this, guarded(s, [this, k] {
                        // The slot is read at click time, not at connect time, so the item opens
                        // whatever caption the last updateBookLists left in slot k. A hidden slot
                        // does nothing.
                        const BookSlot& slot = app_.library().layout.bookSlots[k - 1];
                        if (slot.visible) app_.openBook(slot.caption);
                    }));
        }
    }
    c.onTriggered(Command::ExpandAll, this, guarded(s, [this] { expandAllShelves(); }));
    c.onTriggered(Command::CollapseAll, this, guarded(s, [this] { collapseAllShelves(); }));
}

// Every shelf item is hidden first, and then only the visible groups are shown with their
// captions. A hidden group keeps its item hidden and its old text.
void TPPrincipal::updateShelves() {
    Context& c = ctx();
    app_.splashText(QStringLiteral("Updating shelves..."));
    const Library& library = app_.library();
    // Steps is three per shelf: two hides and one group check. advance shows the percent before it
    // increments, so if ShelfCount were 10, the 30 calls would show 0 up to 100*29/30 = 96, and
    // the final setProgress(100) fills the bar before the run clears it.
    ProgressRun run(*this, c.entry(106));
    constexpr int Steps = 2 * ShelfCount + ShelfCount;
    int step = 0;
    const auto advance = [&] {
        setProgress(100 * step++ / Steps);
        c.delay(1);
    };
    const CommandTable& items = commands_;
    for (int k = 1; k <= ShelfCount; ++k) {
        advance();
        items.shelfItem(MirrorPlace::Menu, k)->setVisible(false);
        advance();
        items.shelfItem(MirrorPlace::Bar, k)->setVisible(false);
    }
    for (int k = 1; k <= ShelfCount; ++k) {
        advance();
        const ShelfGroup& group = library.layout.groups[k - 1];
        if (!group.visible) continue;
        for (QAction* item :
             {items.shelfItem(MirrorPlace::Menu, k), items.shelfItem(MirrorPlace::Bar, k)}) {
            item->setText(group.caption);
            item->setVisible(true);
        }
    }
    setProgress(100);
}

// In tree style, every visible and expanded group is marked, and any number of groups may be
// marked. Otherwise only the active shelf is marked, and only if its group is visible.
void TPPrincipal::updateShelfMarks() {
    app_.splashText(QStringLiteral("Updating shelves menu icons..."));
    const Library& library = app_.library();
    Panel_Estanteria->setText(QLatin1String(NoShelf));
    for (int k = 1; k <= ShelfCount; ++k) {
        const ShelfGroup& group = library.layout.groups[k - 1];
        const bool marked = library.isTreeStyle() ? group.visible && group.expanded
                                                  : group.visible && library.activeShelf == k;
        for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar})
            commands_.shelfItem(place, k)->setChecked(marked);
        if (marked && !library.isTreeStyle()) Panel_Estanteria->setText(group.caption);
    }
    // The bar's drop-down names the shelf the person works on.
    const int active = library.activeShelf;
    // When no shelf is active (below 1) or the active group is hidden, the drop-down falls back to
    // entry 289, the same text nameDefaultShelf gives shelf 1.
    commands_.shelfDropDown()->setText(active >= 1 && library.layout.groups[active - 1].visible
                                           ? library.layout.groups[active - 1].caption
                                           : ctx().entry(289));
}

// Every slot item in both places is hidden and recaptioned, hidden slots included, and then the
// listed slots are shown again.
void TPPrincipal::updateBookLists() {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    const Library& library = app_.library();
    app_.splashText(QStringLiteral("Updating book lists..."));
    // Listed entries are zero-based slot indexes, so the items are looked up with slot + 1.
    const QList<int> listed = library.listedSlots();
    {
        // The run sits in an inner scope, so the pane is cleared before the drop-down's state is
        // set. steps is 20 for the hiding plus one per listed slot. Because ++step comes before
        // the division, the last call reaches exactly 100: with 5 listed slots, hiding ends at 80
        // and each shown slot adds 4.
        ProgressRun run(*this, c.entry(105));
        const int steps = 20 + int(listed.size());
        int step = 0;
        const auto advance = [&] {
            setProgress(100 * ++step / steps);
            c.delay(1);
        };
        const CommandTable& items = commands_;
        for (int k = 0; k < SlotCount; ++k) {
            const QString& caption = library.layout.bookSlots[k].caption;
            for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar}) {
                QAction* item = items.bookItem(place, k + 1);
                item->setVisible(false);
                item->setText(caption);
            }
            // Hiding the hundred items counts twenty steps, spread evenly over the slots.
            for (int s = k * 20 / SlotCount; s < (k + 1) * 20 / SlotCount; ++s)
                advance();
        }
        // The items keep their slot order, so a book keeps its place in the menus.
        for (int slot : listed) {
            for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar})
                items.bookItem(place, slot + 1)->setVisible(true);
            advance();
        }
    }
    // The drop-down is disabled when no slot is listed.
    commands_.bookDropDown()->setEnabled(!listed.isEmpty());
}

void TPPrincipal::activateFirstShelf() {
    app_.library().activateFirstShelf();
}

void TPPrincipal::refreshLibrary() {
    app_.library().reloaded();
}

// Only shelf 1 is touched: it is shown in both places with entry 289. The other shelf items keep
// their state.
void TPPrincipal::nameDefaultShelf() {
    for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar}) {
        QAction* item = commands_.shelfItem(place, 1);
        item->setText(ctx().entry(289));
        item->setVisible(true);
    }
}

// The Changes object spans only the two setters. The Expand and Collapse commands are set after it
// goes, from the style now in force, and they are enabled only in tree style. An iconSize of 1
// selects small images.
void TPPrincipal::applyLibraryStyle() {
    const Settings& s = ctx().settings;
    Library& library = app_.library();
    {
        const Library::Changes changes(library);
        library.setView(s.ui.libraryStyle);
        library.setSmallImages(s.ui.iconSize == 1);
    }
    const bool tree = library.isTreeStyle();
    commands_.setEnabled(Command::ExpandAll, tree);
    commands_.setEnabled(Command::CollapseAll, tree);
}

void TPPrincipal::expandAllShelves() {
    const EventsPause pause(ctx().settings);
    app_.library().expandAll();
}

// Locals are destroyed in reverse order: the run is declared after the Changes object, so the
// progress pane clears before the Changes object goes. The callback turns shelf k into 10*k
// percent.
void TPPrincipal::collapseAllShelves() {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    Library& library = app_.library();
    // The views redraw once the bar has run its tenths.
    const Library::Changes changes(library);
    const ProgressRun run(*this, c.entry(121));
    library.collapseAll([this](int shelf) { setProgress(10 * shelf); });
}

// The bar and finishingProgress go from 0 to 100 in 101 steps, with delay(3) between steps. After
// the pane is cleared, finishingProgress is emitted once more with -1 to mark the end.
void TPPrincipal::finishingAnimation(int entry) {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    setActionText(c.entry(entry));
    setProgressVisible(true);
    for (int percent = 0; percent <= 100; ++percent) {
        setProgress(percent);
        emit finishingProgress(percent);
        c.delay(3);
    }
    setActionText(QString());
    setProgressVisible(false);
    setProgress(0);
    emit finishingProgress(-1);
}

// Called from connectSession and on every permissionsChanged, so these three commands follow the
// current rights.
void TPPrincipal::applyBookPermissions() {
    const Settings& s = ctx().settings;
    commands_.setEnabled(Command::AddBook, s.mayAddBooks());
    commands_.setEnabled(Command::DeleteBook, s.mayDeleteBooks());
    commands_.setEnabled(Command::RenameBook, s.mayRenameBooks());
}

// A click on the shelf bar closes an open book before the library's rule runs. The menu and bar
// items in Submenu_Est_01Click leave the book open.
void TPPrincipal::Estanteria_Click(int shelf) {
    if (app_.bookOpen()) app_.closeOpenBook();
    app_.library().clickShelf(shelf);
}

void TPPrincipal::Submenu_Est_01Click(int shelf) {
    app_.library().clickShelf(shelf);
}

} // namespace tessera
