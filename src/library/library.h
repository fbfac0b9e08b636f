#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

namespace tessera {

namespace shelves {
constexpr int GroupCount = 11; // the ten shelves and a spare group that stays hidden and empty
constexpr int ShelfCount = 10;
constexpr int SlotCount = 50;
constexpr int EntryCount = 50;
constexpr int NameCapacity = 24;
constexpr int FolderCapacity = 255;
// What Find book slot answers when no visible slot has the name: callers compare the caption again.
constexpr int NoSlotFound = SlotCount - 1;
constexpr int TreeStylesFrom = 8; // view styles 8..11 let several shelves stand open
constexpr int StyleCount = 12;
} // namespace shelves

// A shelf of the side bar (groups 0..9 are shelves 1..10).
struct ShelfGroup {
    QString caption;
    bool visible = false;
    bool expanded = false;
    QList<int> links; // slot indexes in shelf order
    bool linksUseSmallImages = false;
    int selectedLinkIndex = -1;
    bool showAsIconView = false;
    int topVisibleLinkIndex = 0;
    bool useSmallImages = false;

    bool operator==(const ShelfGroup&) const = default;
};

// A book slot of the side bar; a visible slot is linked from exactly one shelf.
struct BookSlot {
    QString caption;
    bool visible = false;
    bool enabled = true;
    int largeImageIndex = -1;
    int smallImageIndex = -1;
    // Its container failed the checks when the library was read or the book opened;
    // found out anew at every reading, never written to library.dat.
    bool damaged = false;

    bool operator==(const BookSlot&) const = default;
};

struct ShelfLayout {
    int view = 0;
    int activeGroup = 0;
    std::array<ShelfGroup, shelves::GroupCount> groups;
    std::array<BookSlot, shelves::SlotCount> bookSlots;

    // Every group captioned "Estanteria_01".. and hidden, every slot "Libro_001".. and hidden.
    static ShelfLayout empty();
    bool operator==(const ShelfLayout&) const = default;
};

// An entry of the book list; the container lies at folder + name + ".tsb".
struct BookEntry {
    QString name;   // empty = free entry
    QString folder; // with a trailing separator

    bool isFree() const { return name.isEmpty(); }
    QString containerPath() const { return folder + name + QStringLiteral(".tsb"); }
    bool operator==(const BookEntry&) const = default;
};

// Why a shelf or book name cannot be used.
enum class NameProblem {
    None,
    Blank,              // empty, or only spaces
    TooLong,            // more than 24 characters
    NotWindows1252,     // the files could not hold it
    PathSeparator,      // "/" or "\" would put the book outside its folder
    ParentFolder,       // ".." climbs out of the book folder
    ForbiddenCharacter, // a character or a name the file systems refuse
};

// A character below the space: no name or folder the program writes holds one.
bool hasControlCharacter(const QString& text);
// Leading and trailing spaces removed (only the space character counts as a blank).
QString trimBlanks(const QString& name);
// The comparison key of shelf names and book renames: lowercase letters, accented ones
// included, become capitals; every other character stays.
QString nameKey(const QString& name);
NameProblem shelfNameProblem(const QString& name);
// Book names become file names: folder + name + ".tsb".
NameProblem bookNameProblem(const QString& name);
// A sentence that tells the person what is wrong with the name, in the interface
// language (0 Spanish, 1 English, 2 Portuguese).
QString nameProblemText(NameProblem problem, int language);

enum class LibraryChange {
    Done,
    Unchanged,   // nothing to do (a book moved to the folder it lies in)
    BadName,     // see the name problem
    Taken,       // another shelf or book has that name
    ShelvesFull, // ten shelves
    BooksFull,   // fifty books
    LastShelf,   // a library keeps at least one shelf
    HoldsBooks,  // a shelf with books cannot be deleted
    NotFound,    // no such shelf or book
    NotABook,    // the file is not a Tessera book
    FileExists,  // a file of that name is in the way
    FileFailed,  // the file could not be renamed, copied or deleted
    FolderUnfit, // the folder is longer than 255 characters or not storable in Windows-1252
};

// What a change of the library touched; each view redraws the parts it shows.
enum class LibraryPart {
    Shelves = 0x1,     // shelves made, renamed or deleted
    Books = 0x2,       // books entered, taken out, renamed, moved between shelves, given covers
    ActiveShelf = 0x4, // the shelf the person works on
    OpenShelves = 0x8, // which shelves stand open
    Look = 0x10,       // the view style or the icon size
};
Q_DECLARE_FLAGS(LibraryParts, LibraryPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(LibraryParts)
constexpr LibraryParts AllLibraryParts = LibraryParts(0x1F);

// The user's library: the shelf layout, the book list, the cover pictures and the shelf
// the user works on. It tells its views of every change through its signals; the views
// draw it and send the person's requests back to its rules.
class Library : public QObject {
    Q_OBJECT
public:
    Library() { clear(); }
    // A copy takes the shelves and books, not the views that listen to the original.
    Library(const Library& other);
    Library& operator=(const Library& other);

    // Holds back the signals of the changes made while it lives: the views hear of them
    // once, when the outermost group ends.
    class Changes {
    public:
        explicit Changes(Library& library);
        ~Changes();
        Changes(const Changes&) = delete;
        Changes& operator=(const Changes&) = delete;

    private:
        Library& library_;
    };

    // The empty library and an empty book list.
    void clear();
    // All 50 entries freed (the settings initialisation does this at logout).
    void clearBookList();

    // The fields are read freely; a change made on them directly, as the file reading
    // does, is announced with reloaded().
    ShelfLayout layout;
    std::array<BookEntry, shelves::EntryCount> entries; // entry n is entries[n - 1]
    QList<QImage> largeCovers;
    QList<QImage> smallCovers;
    int currentBook = 0; // entry number of the book in use, 0 none
    int activeShelf = 0; // 1..10, 0 before any was chosen

    BookEntry& entry(int number) { return entries[number - 1]; }
    const BookEntry& entry(int number) const { return entries[number - 1]; }

    // Lookups.
    // The last entry with that name, 0 when none.
    int findBookEntry(const QString& name) const;
    // The first visible slot with that caption, NoSlotFound (49) when none.
    int findBookSlot(const QString& name) const;
    bool nameIsFree(const QString& name) const;
    int countShelves() const;
    int countBooks() const;
    bool isTreeStyle() const { return layout.view >= shelves::TreeStylesFrom; }

    // Group index of the visible shelf holding the slot, -1 when none.
    int shelfOfSlot(int slot) const;
    // Visible shelves' group indexes in order.
    QList<int> visibleShelves() const;
    // The books of a shelf in shelf order.
    QStringList booksOnShelf(int group) const;
    bool shelfNameTaken(const QString& name) const;
    bool bookNameTaken(const QString& name) const;    // exact comparison (new and added books)
    bool bookNameTakenKey(const QString& name) const; // comparison key (renamed books)

    // Whether the visible shelf of the group stands open: in the tree-like styles its own
    // flag says so, in the others only the active shelf is open.
    bool isShelfOpen(int group) const;
    // The slots the book menus list, in slot order: the books of the active shelf in the
    // one-shelf styles, those of every open shelf in the tree-like styles.
    QList<int> listedSlots() const;
    bool smallImages() const { return smallImages_; }

    // Makes the first visible shelf among 1..9 active (shelf 10 when none of them is);
    // nothing when no shelf is visible. Returns the active shelf.
    int activateFirstShelf();
    // Also the view's active group; in the one-shelf styles a new active shelf is the
    // only open one.
    void setActiveShelf(int shelf);
    // The library was read or replaced as a whole: the shelf worked on last stays the
    // active one while it is visible, else the first shelf is; every view draws it anew.
    void reloaded();

    // The shelf view's rules; shelves are numbered 1..10 here, as the person sees them.
    // A click on a shelf (its band or its menu item): it becomes the active shelf, and in
    // a tree-like style it opens or closes. A hidden shelf changes nothing.
    void clickShelf(int shelf);
    // Only the tree-like styles open several shelves; in the others nothing changes.
    void expandAll();
    // Closes every open shelf of a tree-like style; step runs for k = 1..10 as it goes.
    void collapseAll(const std::function<void(int shelf)>& step = {});
    // Moves a book's link to a position on the shelf of the group (a drop in the view);
    // that shelf becomes the active one and, in a tree-like style, stands open.
    // False when nothing changed.
    bool moveBookLink(int slot, int group, int position);
    // The view style 0..11 and the icon size the view draws with.
    void setView(int style);
    void setSmallImages(bool small);

    // Shelf changes; names are trimmed first.
    LibraryChange addShelf(const QString& name, int* group = nullptr);
    LibraryChange renameShelf(int group, const QString& name);
    LibraryChange deleteShelf(int group);

    // Puts a book in the first hidden slot linked to the group and in the first free
    // entry, and makes it the current book. Exact name comparison.
    LibraryChange enterBook(const QString& name, const QString& folder, int group);
    // Takes the book out of its shelf, its slot and its first entry of that name;
    // false when no visible slot carries the name (the entry is freed all the same).
    bool takeOutBook(const QString& name);
    // Remove book: takes the book out and makes the first shelf the active one.
    void removeBook(const QString& name);
    // The first entry with that name, 0 when none.
    int firstBookEntry(const QString& name) const;
    // library.dat and books.dat are saved one after the other, so a run stopped between
    // the two leaves a shelf showing a book the list lacks, or a listed book on no shelf.
    // The list says which books there are and the shelves follow it: a book it lacks
    // leaves its shelf, a listed book no shelf shows goes on the first shelf. True when
    // anything changed.
    bool matchShelvesToList();
    // Gives the slot of that book new cover indexes when the slot still carries its name;
    // a book whose cover could be read is no longer marked damaged.
    void setCovers(const QString& name, const QImage& cover);
    // Marks the book's slot as holding a damaged book, or clears the mark.
    void setDamaged(const QString& name, bool damaged);
    bool isDamaged(const QString& name) const;
    // The book of the visible slot takes the new name in its slot and its first entry.
    void renameBookIn(int slot, int entryNumber, const QString& name);

signals:
    // Once per change, or per group of changes, with every part it touched.
    void changed(tessera::LibraryParts parts);
    void shelvesChanged();
    void booksChanged();
    void activeShelfChanged(int shelf);
    // A shelf opened or closed by a click.
    void shelfExpanded(int shelf, bool expanded);
    // A book was moved to another shelf or another place of its own (shelves 1..10).
    void bookMoved(const QString& name, int fromShelf, int toShelf);

private:
    // Announces the parts now, or when the outermost group of changes ends.
    void touch(LibraryParts parts);
    void announce(LibraryParts parts);
    void openOnlyActiveShelf();

    bool smallImages_ = false;
    int holding_ = 0; // open groups of changes
    LibraryParts held_;
};

} // namespace tessera
