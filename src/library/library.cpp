/*
 * Keeps a library of shelf groups, book slots and numbered book entries consistent and announces
 * its changes. Each mutator records the parts it changed through touch. Inside a Changes scope
 * these parts are gathered and announced once when the outermost scope ends; otherwise they are
 * announced at once. Groups are indexed from 0, shelf numbers run from 1, and activeShelf 0 means
 * no active shelf. A group's links hold its books' slot indexes in display order. Book names are
 * compared exactly, shelf names through nameKey.
 */
#include "library/library.h"

#include "shell/codepage.h"
#include "shell/paths.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace tessera {

using namespace shelves;

ShelfLayout ShelfLayout::empty() {
    ShelfLayout layout;
    // Captions are zero-padded: group 0 becomes Estanteria_01, slot 0 becomes Libro_001.
    for (int g = 0; g < GroupCount; ++g)
        layout.groups[g].caption =
            QStringLiteral("Estanteria_%1").arg(g + 1, 2, 10, QLatin1Char('0'));
    for (int s = 0; s < SlotCount; ++s)
        layout.bookSlots[s].caption =
            QStringLiteral("Libro_%1").arg(s + 1, 3, 10, QLatin1Char('0'));
    return layout;
}

QString trimBlanks(const QString& name) {
    // Only the space character is stripped, not tabs: "  a b " gives "a b".
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name[first] == QLatin1Char(' '))
        ++first;
    while (last > first && name[last - 1] == QLatin1Char(' '))
        --last;
    return name.mid(first, last - first);
}

bool hasControlCharacter(const QString& text) {
    // Any character below 0x20, tab and newline included, counts.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

namespace {
bool capitalised(char16_t c) {
    // Covers a-z and parts of the range 224..252, the characters that nameKey shifts down by 32.
    return (c >= u'a' && c <= u'z') || (c >= 224 && c <= 228) || (c >= 231 && c <= 239) ||
           (c >= 241 && c <= 246) || (c >= 249 && c <= 252);
}

// Names that Windows keeps for its devices, whatever extension follows.
bool deviceName(const QString& name) {
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                        QStringLiteral("AUX"), QStringLiteral("NUL")};
    // Only the part before the first dot counts, so "con.txt" and "Com1.log" are both device
    // names.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    if (devices.contains(base)) return true;
    // Exactly four characters: COM1 to COM9 and LPT1 to LPT9.
    return base.size() == 4 &&
           (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base[3] >= QLatin1Char('1') && base[3] <= QLatin1Char('9');
}

NameProblem commonProblem(const QString& name) {
    // The order decides which problem is reported. Blank is checked on the trimmed name, length on
    // the untrimmed one.
    if (trimBlanks(name).isEmpty()) return NameProblem::Blank;
    if (name.size() > NameCapacity) return NameProblem::TooLong;
    if (!isCp1252(name)) return NameProblem::NotWindows1252;
    if (hasControlCharacter(name)) return NameProblem::ForbiddenCharacter;
    return NameProblem::None;
}
} // namespace

QString nameKey(const QString& name) {
    QString key = name;
    // Example: "été" becomes "ÉTÉ" and "abc" becomes "ABC"; every other character stays.
    for (QChar& c : key)
        if (capitalised(c.unicode())) c = QChar(c.unicode() - 32);
    return key;
}

NameProblem shelfNameProblem(const QString& name) {
    // A shelf name only has to fit the library files; it is not used as a file name.
    return commonProblem(name);
}

NameProblem bookNameProblem(const QString& name) {
    const NameProblem common = commonProblem(name);
    if (common != NameProblem::None) return common;
    // Book names must also serve as file names, so separators, "..", reserved characters, trailing
    // dots or blanks and device names are refused, in that order.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return NameProblem::PathSeparator;
    if (name.contains(QLatin1String(".."))) return NameProblem::ParentFolder;
    static const QString refused = QStringLiteral("<>:\"|?*");
    for (const QChar c : name)
        if (refused.contains(c)) return NameProblem::ForbiddenCharacter;
    // Windows drops a trailing dot or space, so the file would not carry the book's name.
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')) || deviceName(name))
        return NameProblem::ForbiddenCharacter;
    return NameProblem::None;
}

QString nameProblemText(NameProblem problem, int language) {
    // Spanish, English, Portuguese.
    static const char* const Texts[][3] = {
        {"", "", ""},
        {"El nombre está vacío o sólo tiene espacios.", "The name is empty or made only of blanks.",
         "O nome está vazio ou só tem espaços."},
        {"El nombre tiene más de 24 caracteres.", "The name is longer than 24 characters.",
         "O nome tem mais de 24 caracteres."},
        {"El nombre tiene un carácter que los ficheros de la librería no pueden guardar.",
         "The name holds a character that the library files cannot store.",
         "O nome tem um carácter que os ficheiros da biblioteca não podem guardar."},
        {"El nombre de un libro no puede contener \"/\" ni \"\\\".",
         "A book name cannot contain \"/\" or \"\\\".",
         "O nome de um livro não pode conter \"/\" nem \"\\\"."},
        {"El nombre de un libro no puede contener \"..\".", "A book name cannot contain \"..\".",
         "O nome de um livro não pode conter \"..\"."},
        {"El nombre tiene un carácter o una forma que un nombre de fichero no admite "
         "(< > : \" | ? *, un carácter de control, un punto o espacio final, o un nombre de "
         "dispositivo).",
         "The name holds a character or has a form that file names cannot have "
         "(< > : \" | ? *, a control character, a trailing dot or blank, or a device name).",
         "O nome tem um carácter ou uma forma que um nome de ficheiro não admite "
         "(< > : \" | ? *, um carácter de controlo, um ponto ou espaço final, ou um nome de "
         "dispositivo)."},
    };
    // The row is the enum's value, so the table's rows follow the enum's order with None first. An
    // out-of-range problem gives an empty text; the language is clamped to 0..2.
    const int row = static_cast<int>(problem);
    if (row < 0 || row >= int(std::size(Texts))) return QString();
    return QString::fromUtf8(Texts[row][std::clamp(language, 0, 2)]);
}

// The copy gets a new QObject with no parent. holding_ and held_ are not copied from other.
Library::Library(const Library& other)
    : QObject(), layout(other.layout), entries(other.entries), largeCovers(other.largeCovers),
      smallCovers(other.smallCovers), currentBook(other.currentBook),
      activeShelf(other.activeShelf), smallImages_(other.smallImages_) {}

Library& Library::operator=(const Library& other) {
    if (this == &other) return *this;
    layout = other.layout;
    entries = other.entries;
    largeCovers = other.largeCovers;
    smallCovers = other.smallCovers;
    currentBook = other.currentBook;
    activeShelf = other.activeShelf;
    smallImages_ = other.smallImages_;
    // Every part may differ after assignment, so all are announced, at once unless a Changes scope
    // is open on this library.
    touch(AllLibraryParts);
    return *this;
}

// Scopes nest. Only the outermost one's destructor announces, and only when something was touched;
// all the held parts go out in one announcement.
Library::Changes::Changes(Library& library) : library_(library) {
    ++library_.holding_;
}

Library::Changes::~Changes() {
    if (--library_.holding_ > 0 || !library_.held_) return;
    const LibraryParts parts = library_.held_;
    // held_ is emptied before announcing, and holding_ is already 0, so a touch made by a signal
    // handler is announced on its own.
    library_.held_ = {};
    library_.announce(parts);
}

void Library::touch(LibraryParts parts) {
    if (holding_ > 0)
        held_ |= parts;
    else if (parts)
        announce(parts);
}

void Library::announce(LibraryParts parts) {
    // The specific signals come first, then changed with every part; activeShelfChanged carries
    // the current activeShelf.
    if (parts & LibraryPart::Shelves) emit shelvesChanged();
    if (parts & LibraryPart::Books) emit booksChanged();
    if (parts & LibraryPart::ActiveShelf) emit activeShelfChanged(activeShelf);
    emit changed(parts);
}

void Library::clear() {
    layout = ShelfLayout::empty();
    clearBookList();
    largeCovers.clear();
    smallCovers.clear();
    currentBook = 0;
    activeShelf = 0;
    touch(AllLibraryParts);
}

void Library::clearBookList() {
    // Only the entries are reset; shelves, slots and covers stay.
    entries.fill(BookEntry{});
}

int Library::findBookEntry(const QString& name) const {
    // The search runs from the last entry down, so among duplicate names the highest number wins;
    // firstBookEntry searches upward.
    for (int n = EntryCount; n >= 1; --n)
        if (entry(n).name == name) return n;
    return 0;
}

int Library::findBookSlot(const QString& name) const {
    for (int s = 0; s < SlotCount; ++s)
        if (layout.bookSlots[s].visible && layout.bookSlots[s].caption == name) return s;
    // Only visible slots match. Callers compare the returned slot's caption and visibility before
    // trusting it.
    return NoSlotFound;
}

bool Library::nameIsFree(const QString& name) const {
    return !bookNameTaken(name);
}

int Library::countShelves() const {
    return int(visibleShelves().size());
}

int Library::countBooks() const {
    int count = 0;
    for (const BookSlot& slot : layout.bookSlots)
        count += slot.visible ? 1 : 0;
    return count;
}

int Library::shelfOfSlot(int slot) const {
    // The first visible group linking the slot wins; links in hidden groups are ignored; -1 when
    // no visible group holds it.
    for (int g = 0; g < ShelfCount; ++g)
        if (layout.groups[g].visible && layout.groups[g].links.contains(slot)) return g;
    return -1;
}

QList<int> Library::visibleShelves() const {
    QList<int> shelves;
    for (int g = 0; g < ShelfCount; ++g)
        if (layout.groups[g].visible) shelves << g;
    return shelves;
}

QStringList Library::booksOnShelf(int group) const {
    QStringList names;
    // The group's own visibility is not checked here; links to hidden or out-of-range slots are
    // skipped.
    if (group < 0 || group >= GroupCount) return names;
    for (const int s : layout.groups[group].links)
        if (s >= 0 && s < SlotCount && layout.bookSlots[s].visible)
            names << layout.bookSlots[s].caption;
    return names;
}

bool Library::shelfNameTaken(const QString& name) const {
    const QString key = nameKey(name);
    for (const int g : visibleShelves())
        if (nameKey(layout.groups[g].caption) == key) return true;
    return false;
}

bool Library::bookNameTaken(const QString& name) const {
    for (const BookSlot& slot : layout.bookSlots)
        if (slot.visible && slot.caption == name) return true;
    return false;
}

bool Library::bookNameTakenKey(const QString& name) const {
    const QString key = nameKey(name);
    for (const BookSlot& slot : layout.bookSlots)
        if (slot.visible && nameKey(slot.caption) == key) return true;
    return false;
}

bool Library::isShelfOpen(int group) const {
    if (group < 0 || group >= ShelfCount || !layout.groups[group].visible) return false;
    // In the tree each shelf has its own open state; in the other styles only the active shelf is
    // open, with layout.activeGroup standing in when activeShelf is 0.
    if (isTreeStyle()) return layout.groups[group].expanded;
    return group == (activeShelf >= 1 ? activeShelf - 1 : layout.activeGroup);
}

QList<int> Library::listedSlots() const {
    QList<int> listed;
    const bool tree = isTreeStyle();
    for (int g : visibleShelves()) {
        const ShelfGroup& group = layout.groups[g];
        // Outside the tree only activeShelf counts here, with no fallback, so activeShelf 0 lists
        // nothing.
        if (tree ? !group.expanded : g + 1 != activeShelf) continue;
        for (int slot : group.links)
            if (slot >= 0 && slot < SlotCount && layout.bookSlots[slot].visible) listed << slot;
    }
    // The result is sorted by slot index, not by position on the shelf.
    std::sort(listed.begin(), listed.end());
    return listed;
}

void Library::openOnlyActiveShelf() {
    // Example: activeShelf 3 opens group 2; activeShelf 0 with layout.activeGroup 4 opens group 4.
    // OpenShelves is touched once for each group whose state flips.
    const int open = activeShelf >= 1 ? activeShelf - 1 : layout.activeGroup;
    for (int g = 0; g < ShelfCount; ++g) {
        if (layout.groups[g].expanded == (g == open)) continue;
        layout.groups[g].expanded = g == open;
        touch(LibraryPart::OpenShelves);
    }
}

void Library::setActiveShelf(int shelf) {
    // Choosing the same shelf again still syncs layout.activeGroup but announces nothing.
    if (activeShelf == shelf) {
        if (shelf >= 1) layout.activeGroup = shelf - 1;
        return;
    }
    Changes changes(*this);
    activeShelf = shelf;
    touch(LibraryPart::ActiveShelf);
    // A shelf below 1 clears the active shelf and leaves layout.activeGroup and the open shelves
    // as they were.
    if (shelf < 1) return;
    layout.activeGroup = shelf - 1;
    // Thanks to the Changes scope, the ActiveShelf and OpenShelves touches reach listeners as one
    // announcement.
    if (!isTreeStyle()) openOnlyActiveShelf();
}

int Library::activateFirstShelf() {
    const QList<int> shelves = visibleShelves();
    // With no visible shelf, activeShelf is left and returned unchanged.
    if (!shelves.isEmpty()) setActiveShelf(shelves.first() + 1);
    return activeShelf;
}

void Library::reloaded() {
    Changes changes(*this);
    // Example: activeShelf 0 with activeGroup 2 tries shelf 3; if that group is hidden or the
    // number is out of range, the first visible shelf is taken instead.
    const int remembered = activeShelf >= 1 ? activeShelf : layout.activeGroup + 1;
    if (remembered >= 1 && remembered <= ShelfCount && layout.groups[remembered - 1].visible)
        setActiveShelf(remembered);
    else
        activateFirstShelf();
    if (!isTreeStyle()) openOnlyActiveShelf();
    // Every part is announced after a reload, even when nothing here changed, folded into one
    // announcement by the scope.
    touch(AllLibraryParts);
}

void Library::clickShelf(int shelf) {
    if (shelf < 1 || shelf > ShelfCount || !layout.groups[shelf - 1].visible) return;
    Changes changes(*this);
    ShelfGroup& group = layout.groups[shelf - 1];
    const bool wasOpen = group.expanded;
    if (isTreeStyle()) {
        // In the tree a click toggles the shelf; in the other styles setActiveShelf opens it and
        // closes the rest.
        group.expanded = !group.expanded;
        touch(LibraryPart::OpenShelves);
    }
    setActiveShelf(shelf);
    // Fires only when the clicked shelf's open state really changed, whether by toggling or
    // through setActiveShelf, and before the scope's announcement.
    if (group.expanded != wasOpen) emit shelfExpanded(shelf, group.expanded);
}

void Library::expandAll() {
    if (!isTreeStyle()) return;
    Changes changes(*this);
    for (int g : visibleShelves()) {
        if (layout.groups[g].expanded) continue;
        layout.groups[g].expanded = true;
        touch(LibraryPart::OpenShelves);
    }
}

// step runs for every shelf number from 1 to ShelfCount, hidden ones included, after that shelf is
// closed. Outside the tree nothing is closed, but step still runs.
void Library::collapseAll(const std::function<void(int shelf)>& step) {
    Changes changes(*this);
    for (int k = 1; k <= ShelfCount; ++k) {
        ShelfGroup& group = layout.groups[k - 1];
        if (isTreeStyle() && group.visible && group.expanded) {
            group.expanded = false;
            touch(LibraryPart::OpenShelves);
        }
        if (step) step(k);
    }
}

bool Library::moveBookLink(int slot, int group, int position) {
    if (slot < 0 || slot >= SlotCount || group < 0 || group >= ShelfCount) return false;
    const BookSlot& book = layout.bookSlots[slot];
    ShelfGroup& target = layout.groups[group];
    const int from = shelfOfSlot(slot);
    if (!book.visible || !target.visible || from < 0) return false;
    QList<int>& source = layout.groups[from].links;
    // Example: links [5,7,9]. Moving slot 5 to position 2 on its own shelf becomes position 1 once
    // the old place is discounted, giving [7,5,9].
    const int oldPosition = int(source.indexOf(slot));
    // On its own shelf the book's old place no longer counts among those before it.
    if (from == group && oldPosition < position) --position;
    // The upper bound is the list's size after the removal, so any larger position appends.
    position = std::clamp(position, 0, int(target.links.size() - (from == group ? 1 : 0)));
    // Dropping a book where it already stands changes nothing and returns false.
    if (from == group && position == oldPosition) return false;
    Changes changes(*this);
    source.removeAt(oldPosition);
    target.links.insert(position, slot);
    touch(LibraryPart::Books);
    // The book stays in sight where it was dropped.
    if (isTreeStyle() && !target.expanded) {
        target.expanded = true;
        touch(LibraryPart::OpenShelves);
    }
    // The target shelf becomes active, which outside the tree also opens it; bookMoved gives shelf
    // numbers counted from 1.
    setActiveShelf(group + 1);
    emit bookMoved(book.caption, from + 1, group + 1);
    return true;
}

void Library::setView(int style) {
    // Styles outside 0..StyleCount-1 are clamped.
    style = std::clamp(style, 0, StyleCount - 1);
    if (style == layout.view) return;
    Changes changes(*this);
    // Leaving a one-shelf style, the shelf that stood open stays open in the tree.
    if (!isTreeStyle()) openOnlyActiveShelf();
    layout.view = style;
    // Entering a one-shelf style leaves only the active shelf open.
    if (!isTreeStyle()) openOnlyActiveShelf();
    touch(LibraryPart::Look | LibraryPart::OpenShelves);
}

void Library::setSmallImages(bool small) {
    // Every group's flag is compared as well, so a layout loaded with mixed sizes is announced
    // even when the library's own flag already matches.
    bool changedFlags = small != smallImages_;
    smallImages_ = small;
    // The layout file keeps the icon size of every shelf's links.
    for (ShelfGroup& group : layout.groups) {
        changedFlags |= group.linksUseSmallImages != small;
        group.linksUseSmallImages = small;
    }
    if (changedFlags) touch(LibraryPart::Look);
}

LibraryChange Library::addShelf(const QString& name, int* group) {
    // Spaces around the name are stripped before checking and storing: " A " is stored as "A".
    const QString trimmed = trimBlanks(name);
    if (shelfNameProblem(trimmed) != NameProblem::None) return LibraryChange::BadName;
    if (countShelves() >= ShelfCount) return LibraryChange::ShelvesFull;
    // Taken compares through nameKey, so "books" is refused while "BOOKS" exists.
    if (shelfNameTaken(trimmed)) return LibraryChange::Taken;
    Changes changes(*this);
    // The first hidden group is reused; the shelf count check above guarantees one exists below
    // ShelfCount.
    int g = 0;
    while (layout.groups[g].visible)
        ++g;
    layout.groups[g].caption = trimmed;
    layout.groups[g].visible = true;
    touch(LibraryPart::Shelves);
    // The first shelf of an empty library becomes the active one.
    if (countShelves() == 1) setActiveShelf(g + 1);
    if (group) *group = g;
    return LibraryChange::Done;
}

LibraryChange Library::renameShelf(int group, const QString& name) {
    if (group < 0 || group >= ShelfCount || !layout.groups[group].visible)
        return LibraryChange::NotFound;
    const QString trimmed = trimBlanks(name);
    if (shelfNameProblem(trimmed) != NameProblem::None) return LibraryChange::BadName;
    // The shelf's own name counts, so a change of letter case alone is refused.
    if (shelfNameTaken(trimmed)) return LibraryChange::Taken;
    layout.groups[group].caption = trimmed;
    touch(LibraryPart::Shelves);
    return LibraryChange::Done;
}

LibraryChange Library::deleteShelf(int group) {
    if (group < 0 || group >= ShelfCount || !layout.groups[group].visible)
        return LibraryChange::NotFound;
    if (countShelves() <= 1) return LibraryChange::LastShelf;
    // booksOnShelf counts only visible slots, so links to hidden slots do not block the deletion.
    if (!booksOnShelf(group).isEmpty()) return LibraryChange::HoldsBooks;
    Changes changes(*this);
    // The group keeps its name until a new shelf reuses it.
    layout.groups[group].visible = false;
    touch(LibraryPart::Shelves);
    // When the deleted shelf was active, or no shelf was, the first visible shelf becomes active.
    if (activeShelf < 1 || !layout.groups[activeShelf - 1].visible) activateFirstShelf();
    return LibraryChange::Done;
}

LibraryChange Library::enterBook(const QString& name, const QString& folder, int group) {
    if (bookNameProblem(name) != NameProblem::None) return LibraryChange::BadName;
    // Both a free slot and a free entry number are needed; running out of either gives BooksFull.
    if (countBooks() >= SlotCount) return LibraryChange::BooksFull;
    if (bookNameTaken(name)) return LibraryChange::Taken;
    if (group < 0 || group >= ShelfCount || !layout.groups[group].visible)
        return LibraryChange::NotFound;
    int number = 1;
    // The lowest free entry number is taken, counting from 1.
    while (number <= EntryCount && !entry(number).isFree())
        ++number;
    if (number > EntryCount) return LibraryChange::BooksFull;
    int s = 0;
    // A hidden slot exists, because countBooks was below SlotCount.
    while (layout.bookSlots[s].visible)
        ++s;
    // A hidden slot may still be linked from a damaged file; it must stand on one shelf only.
    for (ShelfGroup& g : layout.groups)
        g.links.removeAll(s);
    layout.bookSlots[s].caption = name;
    layout.bookSlots[s].visible = true;
    layout.bookSlots[s].damaged = false;
    layout.groups[group].links << s;
    // The stored name is cut to NameCapacity, the folder gets a trailing separator, and the new
    // book becomes the current one.
    entry(number) = {name.left(NameCapacity), withTrailingSeparator(folder)};
    currentBook = number;
    touch(LibraryPart::Books);
    return LibraryChange::Done;
}

int Library::firstBookEntry(const QString& name) const {
    for (int n = 1; n <= EntryCount; ++n)
        if (entry(n).name == name) return n;
    return 0;
}

bool Library::matchShelvesToList() {
    bool changed = false;
    for (ShelfGroup& group : layout.groups) {
        if (!group.visible) continue;
        // The links are walked backwards so that removeAt does not shift the ones still to visit.
        // A visible slot whose caption names no entry is unlinked and hidden.
        for (qsizetype k = group.links.size() - 1; k >= 0; --k) {
            BookSlot& slot = layout.bookSlots[group.links[k]];
            if (!slot.visible || firstBookEntry(slot.caption) != 0) continue;
            group.links.removeAt(k);
            slot.visible = false;
            changed = true;
        }
    }
    const QList<int> shelvesShown = visibleShelves();
    // With no visible shelf, unshelved entries cannot be placed, so only the removals are
    // reported.
    if (shelvesShown.isEmpty()) return changed;
    for (const BookEntry& listed : entries) {
        if (listed.isFree()) continue;
        const int found = findBookSlot(listed.name);
        // A miss from findBookSlot is caught by this caption comparison.
        const bool onSlot =
            layout.bookSlots[found].visible && layout.bookSlots[found].caption == listed.name;
        // An entry already on a shelved slot is left alone. A slot that no visible shelf links is
        // relinked, and an entry with no slot takes the first hidden one.
        if (onSlot && shelfOfSlot(found) >= 0) continue;
        int s = found;
        if (!onSlot) {
            s = 0;
            while (s < SlotCount && layout.bookSlots[s].visible)
                ++s;
            // When every slot is in use, the remaining entries stay without a slot.
            if (s == SlotCount) break;
        }
        // Old links to the slot are dropped first, so it ends up on exactly one shelf, the first
        // visible one.
        for (ShelfGroup& g : layout.groups)
            g.links.removeAll(s);
        layout.bookSlots[s].caption = listed.name;
        layout.bookSlots[s].visible = true;
        layout.groups[shelvesShown.first()].links << s;
        changed = true;
    }
    // Any change announces every part.
    if (changed) touch(AllLibraryParts);
    return changed;
}

bool Library::takeOutBook(const QString& name) {
    const int slot = findBookSlot(name);
    const bool slotFound = layout.bookSlots[slot].visible && layout.bookSlots[slot].caption == name;
    // The last group linking the slot holds the book; a missing link takes nothing else away.
    for (int g = GroupCount - 1; slotFound && g >= 0; --g) {
        QList<int>& links = layout.groups[g].links;
        const qsizetype at = links.lastIndexOf(slot);
        if (at < 0) continue;
        links.removeAt(at);
        break;
    }
    if (slotFound) {
        layout.bookSlots[slot].visible = false;
        touch(LibraryPart::Books);
    }
    // The lowest-numbered entry with this name is emptied even when no slot was found, and it
    // stops being the current book; the result reports only the slot.
    if (const int n = firstBookEntry(name)) {
        entry(n).name.clear();
        if (currentBook == n) currentBook = 0;
    }
    return slotFound;
}

void Library::removeBook(const QString& name) {
    Changes changes(*this);
    takeOutBook(name);
    // The first visible shelf becomes active afterwards, and the scope announces everything once.
    activateFirstShelf();
}

void Library::setCovers(const QString& name, const QImage& cover) {
    // Each cover is appended, together with a 16x16 copy that ignores the aspect ratio, so both
    // lists keep the same length and one index serves both.
    const int large = int(largeCovers.size());
    largeCovers << cover;
    smallCovers << (cover.isNull()
                        ? QImage()
                        : cover.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The images stay in the lists even when no slot carries the name.
    const int slot = findBookSlot(name);
    if (layout.bookSlots[slot].caption != name) return;
    layout.bookSlots[slot].largeImageIndex = large;
    layout.bookSlots[slot].smallImageIndex = large;
    layout.bookSlots[slot].damaged = false;
    touch(LibraryPart::Books);
}

void Library::setDamaged(const QString& name, bool damaged) {
    const int slot = findBookSlot(name);
    BookSlot& held = layout.bookSlots[slot];
    // Only a visible slot with exactly this name changes; setting the flag it already has
    // announces nothing.
    if (!held.visible || held.caption != name || held.damaged == damaged) return;
    held.damaged = damaged;
    touch(LibraryPart::Books);
}

bool Library::isDamaged(const QString& name) const {
    const BookSlot& held = layout.bookSlots[findBookSlot(name)];
    return held.visible && held.caption == name && held.damaged;
}

void Library::renameBookIn(int slot, int entryNumber, const QString& name) {
    // Out-of-range slot or entry numbers do nothing. The name is not checked here, and the entry
    // keeps at most NameCapacity characters of it.
    if (slot < 0 || slot >= SlotCount || entryNumber < 1 || entryNumber > EntryCount) return;
    layout.bookSlots[slot].caption = name;
    entry(entryNumber).name = name.left(NameCapacity);
    touch(LibraryPart::Books);
}

} // namespace tessera
