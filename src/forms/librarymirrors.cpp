/*
 * Keeps the library's copies in the menus, on the library bar and in the status bar in step with
 * the Library. LibraryMirrors redraws shelf items, their check marks and the book items when the
 * library reports a change, and sends clicks on those items back to the library. Long redraws
 * report through ProgressRun, which sets the action pane and progress bar on construction and
 * clears them whenever its scope ends. Style changes, expand and collapse, and the finishing
 * animation also act through the library or the status panes.
 */
#include "forms/librarymirrors.h"

#include "forms/commandtable.h"
#include "forms/statuspanes.h"
#include "library/library.h"
#include "shell/context.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace tessera {

using namespace shelves;

namespace {
// The shelf pane's text when no single shelf is marked.
constexpr const char* NoShelf = "  -";

// A progress run in the action pane: the text, the bar from 0, and the pane cleared at the end.
class ProgressRun {
public:
    ProgressRun(StatusPanes& panes, const QString& text) : panes_(panes) {
        panes_.setAction(text);
        panes_.setProgress(0);
        panes_.setProgressVisible(true);
    }
    // The pane is cleared however the scope is left, so an early return leaves no bar behind.
    ~ProgressRun() {
        panes_.setAction(QString());
        panes_.setProgressVisible(false);
        panes_.setProgress(0);
    }

private:
    StatusPanes& panes_;
};
} // namespace

LibraryMirrors::LibraryMirrors(Context& ctx, Library& library, const CommandTable& commands,
                               StatusPanes& panes, std::function<void(const QString&)> splash,
                               QObject* parent)
    : QObject(parent), ctx_(ctx), library_(library), commands_(commands), panes_(panes),
      splash_(std::move(splash)) {
    const Settings& s = ctx.settings;
    // Each mirror redraws once for a change, after the side bar.
    connect(&library_, &Library::changed, this, [this](LibraryParts parts) {
        if (parts & LibraryPart::Shelves) updateShelves();
        updateShelfMarks();
        if (parts != LibraryParts(LibraryPart::Shelves)) updateBookLists();
    });
    const CommandTable& c = commands_;
    // Shelf numbers run from 1; the menu and bar items of shelf k share the same handlers.
    for (int k = 1; k <= ShelfCount; ++k) {
        for (QAction* item :
             {c.shelfItem(MirrorPlace::Menu, k), c.shelfItem(MirrorPlace::Bar, k)}) {
            item->setCheckable(true);
            connect(item, &QAction::triggered, this,
                    guarded(s, [this, k] { library_.clickShelf(k); }));
            // A checkable item must not keep a mark the library did not give it.
            connect(item, &QAction::triggered, this, [this] { updateShelfMarks(); });
        }
    }
    for (int k = 1; k <= SlotCount; ++k) {
        for (QAction* item : {c.bookItem(MirrorPlace::Menu, k), c.bookItem(MirrorPlace::Bar, k)}) {
            connect(item, &QAction::triggered, this, guarded(s, [this, k] {
                        // Slot k lives at index k - 1; a hidden slot emits nothing.
                        const BookSlot& slot = library_.layout.bookSlots[k - 1];
                        if (slot.visible) emit bookChosen(slot.caption);
                    }));
        }
    }
    c.onTriggered(Command::ExpandAll, this, guarded(s, [this] { expandAllShelves(); }));
    c.onTriggered(Command::CollapseAll, this, guarded(s, [this] { collapseAllShelves(); }));
}

void LibraryMirrors::updateShelves() {
    Context& c = ctx_;
    splash_(QStringLiteral("Updating shelves..."));
    const Library& library = library_;
    ProgressRun run(panes_, c.entry(106));
    // Two hides per shelf in the first pass and one per shelf in the second. advance reports
    // before counting, so the bar stops short of 100: with ten shelves, Steps is 30 and the last
    // advance shows 96, hence the final setProgress(100).
    constexpr int Steps = 2 * ShelfCount + ShelfCount;
    int step = 0;
    const auto advance = [&] {
        panes_.setProgress(100 * step++ / Steps);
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
        // All items were hidden above, so a hidden group's items stay hidden.
        if (!group.visible) continue;
        for (QAction* item :
             {items.shelfItem(MirrorPlace::Menu, k), items.shelfItem(MirrorPlace::Bar, k)}) {
            item->setText(group.caption);
            item->setVisible(true);
        }
    }
    panes_.setProgress(100);
}

void LibraryMirrors::updateShelfMarks() {
    splash_(QStringLiteral("Updating shelves menu icons..."));
    const Library& library = library_;
    panes_.setShelf(QLatin1String(NoShelf));
    for (int k = 1; k <= ShelfCount; ++k) {
        const ShelfGroup& group = library.layout.groups[k - 1];
        // In a tree style a shelf is marked when it is shown and expanded; otherwise only the
        // shown active shelf is marked. The pane names a shelf only in the non-tree case and keeps
        // NoShelf in a tree.
        const bool marked = library.isTreeStyle() ? group.visible && group.expanded
                                                  : group.visible && library.activeShelf == k;
        for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar})
            commands_.shelfItem(place, k)->setChecked(marked);
        if (marked && !library.isTreeStyle()) panes_.setShelf(group.caption);
    }
    // The bar's drop-down names the shelf the person works on.
    const int active = library.activeShelf;
    // activeShelf counts from 1; 0 or a hidden shelf falls back to entry 289.
    commands_.shelfDropDown()->setText(active >= 1 && library.layout.groups[active - 1].visible
                                           ? library.layout.groups[active - 1].caption
                                           : ctx_.entry(289));
}

void LibraryMirrors::updateBookLists() {
    Context& c = ctx_;
    const EventsPause pause(c.settings);
    const Library& library = library_;
    splash_(QStringLiteral("Updating book lists..."));
    const QList<int> listed = library.listedSlots();
    {
        ProgressRun run(panes_, c.entry(105));
        // Twenty steps for hiding plus one per listed slot; advance counts before reporting, so
        // the bar ends at exactly 100. With 5 listed slots, steps is 25: hiding ends at 80 and the
        // fifth shown slot reaches 100.
        const int steps = 20 + int(listed.size());
        int step = 0;
        const auto advance = [&] {
            panes_.setProgress(100 * ++step / steps);
            c.delay(1);
        };
        const CommandTable& items = commands_;
        // The step range per slot telescopes, so hiding always counts 20 steps in all; with 100
        // slots, slots 0 to 3 add none and slot 4 adds one, a step for every fifth slot.
        for (int k = 0; k < SlotCount; ++k) {
            const QString& caption = library.layout.bookSlots[k].caption;
            for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar}) {
                QAction* item = items.bookItem(place, k + 1);
                item->setVisible(false);
                // Captions are written while hidden, so a slot shown below already carries its
                // current name.
                item->setText(caption);
            }
            // Hiding the hundred items counts twenty steps, spread evenly over the slots.
            for (int s = k * 20 / SlotCount; s < (k + 1) * 20 / SlotCount; ++s)
                advance();
        }
        // The items keep their slot order, so a book keeps its place in the menus.
        for (int slot : listed) {
            // Listed slots count from 0 while items count from 1.
            for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar})
                items.bookItem(place, slot + 1)->setVisible(true);
            advance();
        }
    }
    // The drop-down is unusable when no book is listed.
    commands_.bookDropDown()->setEnabled(!listed.isEmpty());
}

void LibraryMirrors::nameDefaultShelf() {
    for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar}) {
        QAction* item = commands_.shelfItem(place, 1);
        item->setText(ctx_.entry(289));
        item->setVisible(true);
    }
}

void LibraryMirrors::applyLibraryStyle() {
    const Settings& s = ctx_.settings;
    Library& library = library_;
    {
        const Library::Changes changes(library);
        library.setView(s.ui.libraryStyle);
        library.setSmallImages(s.ui.iconSize == 1);
    }
    // Read after setView, so expand and collapse follow the new view.
    const bool tree = library.isTreeStyle();
    commands_.setEnabled(Command::ExpandAll, tree);
    commands_.setEnabled(Command::CollapseAll, tree);
}

void LibraryMirrors::expandAllShelves() {
    const EventsPause pause(ctx_.settings);
    library_.expandAll();
}

void LibraryMirrors::collapseAllShelves() {
    Context& c = ctx_;
    const EventsPause pause(c.settings);
    Library& library = library_;
    // The views redraw once the bar has run its tenths.
    const Library::Changes changes(library);
    // Declared after changes, so the pane is cleared before the Changes scope ends.
    const ProgressRun run(panes_, c.entry(121));
    // The callback turns each shelf number into tenths: shelf 7 shows 70.
    library.collapseAll([this](int shelf) { panes_.setProgress(10 * shelf); });
}

void LibraryMirrors::finishingAnimation(int entry) {
    Context& c = ctx_;
    const EventsPause pause(c.settings);
    panes_.setAction(c.entry(entry));
    panes_.setProgressVisible(true);
    // 101 steps, each with a delay of 3, from 0 to 100 inclusive.
    for (int percent = 0; percent <= 100; ++percent) {
        panes_.setProgress(percent);
        emit finishingProgress(percent);
        c.delay(3);
    }
    panes_.setAction(QString());
    panes_.setProgressVisible(false);
    panes_.setProgress(0);
    // -1 tells a window mirroring the run that it is over.
    emit finishingProgress(-1);
}

} // namespace tessera
