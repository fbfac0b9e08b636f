/*
 * Reads and writes the library's two files: library.dat, an INI text of the shelf layout, and
 * books.dat, a name line and a folder line for each used book entry. layoutLines and parseLayout
 * turn a ShelfLayout into INI sections and back, through SectionWriter, sections() and
 * SectionReader. readLibrary reads the layout first, then the book list; each listed book is
 * either loaded (its header is unpacked and its covers set) or dropped from shelves, slot and
 * entry when its container is gone. saveLibrary writes the layout, then the preferences through a
 * hook, then the book list.
 */
#include "library/libraryfiles.h"

#include "bookfiles/container.h"
#include "shell/context.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/textfile.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <algorithm>

namespace tessera {

using namespace shelves;

namespace {
const QString& LayoutFile = filenames::Library;
const QString& BookListFile = filenames::BookList;
// The number of steps in the cosmetic progress bar shown after the layout is read; each step waits
// one delay unit.
constexpr int LayoutProgressSteps = 28;

QString bit(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Appends one "[name]" section to a shared line list. The destructor adds the blank line that ends
// the section, so a section is closed when its writer goes out of scope.
class SectionWriter {
public:
    explicit SectionWriter(QStringList& lines, const QString& name) : lines_(lines) {
        lines_ << QLatin1Char('[') + name + QLatin1Char(']');
    }
    ~SectionWriter() { lines_ << QString(); }
    SectionWriter(const SectionWriter&) = delete;
    SectionWriter& operator=(const SectionWriter&) = delete;

    void key(const QString& key, const QString& value) { lines_ << key + QLatin1Char('=') + value; }
    void key(const QString& key, int value) { this->key(key, QString::number(value)); }
    void flag(const QString& key, bool value) { this->key(key, bit(value)); }

private:
    // A reference into the caller's list: the writer must not outlive that list.
    QStringList& lines_;
};

using Section = QHash<QString, QString>;

// The sections of an INI text by name; a key takes the value after its first "=".
QHash<QString, Section> sections(const QStringList& lines) {
    // A header seen twice reuses the same entry, so its keys merge and a later value overwrites an
    // earlier one.
    QHash<QString, Section> result;
    // Null until the first header, so key lines before any section are ignored.
    Section* current = nullptr;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Strips the brackets: "[Item3]" gives "Item3". The pointer is taken again at each
            // header, after any insertion into result.
            current = &result[line.mid(1, line.size() - 2)];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals > 0 skips lines with no "=" and lines with an empty key such as "=5"; "A=b=c"
        // stores "b=c" under "A".
        if (current && equals > 0) current->insert(line.left(equals), line.mid(equals + 1));
    }
    return result;
}

// Typed lookups with fallbacks over one parsed section. It holds a reference, so the section must
// outlive the reader.
class SectionReader {
public:
    explicit SectionReader(const Section& section) : section_(section) {}
    QString text(const QString& key, const QString& fallback) const {
        return section_.value(key, fallback);
    }
    int number(const QString& key, int fallback) const {
        bool ok = false;
        // A missing key reads as an empty string, which fails toInt, so the fallback is returned;
        // "12x" also falls back.
        const int value = section_.value(key).toInt(&ok);
        return ok ? value : fallback;
    }
    bool flag(const QString& key, bool fallback) const {
        const auto it = section_.constFind(key);
        if (it == section_.constEnd()) return fallback;
        // Only the exact text "1" is true: a present "true" or "yes" reads as false, not as the
        // fallback.
        return it.value() == QLatin1String("1");
    }

private:
    const Section& section_;
};

void writeItem(QStringList& lines, int index, const BookSlot& slot) {
    // Sections are numbered from 0 while Tag counts from 1: Item0 gets Tag=1.
    SectionWriter w(lines, QStringLiteral("Item%1").arg(index));
    w.key(QStringLiteral("Caption"), slot.caption);
    w.flag(QStringLiteral("Enabled"), slot.enabled);
    w.key(QStringLiteral("Hint"), QString());
    w.key(QStringLiteral("LargeImageIndex"), slot.largeImageIndex);
    w.key(QStringLiteral("SmallImageIndex"), slot.smallImageIndex);
    w.key(QStringLiteral("Tag"), index + 1);
    w.flag(QStringLiteral("Visible"), slot.visible);
}

void writeGroup(QStringList& lines, int index, const ShelfGroup& group) {
    SectionWriter w(lines, QStringLiteral("Group%1").arg(index));
    w.key(QStringLiteral("Caption"), group.caption);
    w.flag(QStringLiteral("Expanded"), group.expanded);
    w.key(QStringLiteral("Hint"), QString());
    w.key(QStringLiteral("LargeImageIndex"), -1);
    // LinkCount is written before the Link<k>ItemIndex keys, and readGroup reads exactly that many
    // of them.
    w.key(QStringLiteral("LinkCount"), int(group.links.size()));
    for (int k = 0; k < group.links.size(); ++k)
        w.key(QStringLiteral("Link%1ItemIndex").arg(k), group.links[k]);
    w.flag(QStringLiteral("LinksUseSmallImages"), group.linksUseSmallImages);
    w.key(QStringLiteral("SelectedLinkIndex"), group.selectedLinkIndex);
    w.flag(QStringLiteral("ShowAsIconView"), group.showAsIconView);
    w.key(QStringLiteral("ShowExpandButton"), 1);
    w.key(QStringLiteral("SmallImageIndex"), -1);
    w.key(QStringLiteral("Tag"), index + 1);
    w.key(QStringLiteral("TopVisibleLinkIndex"), group.topVisibleLinkIndex);
    w.flag(QStringLiteral("UseSmallImages"), group.useSmallImages);
    w.flag(QStringLiteral("Visible"), group.visible);
}

BookSlot readItem(const Section& section, const BookSlot& empty) {
    const SectionReader r(section);
    BookSlot slot;
    slot.caption = r.text(QStringLiteral("Caption"), empty.caption);
    slot.enabled = r.flag(QStringLiteral("Enabled"), empty.enabled);
    slot.visible = r.flag(QStringLiteral("Visible"), empty.visible);
    // Cover indexes are given again when the book list is read; stale ones would point astray.
    return slot;
}

ShelfGroup readGroup(const Section& section, const ShelfGroup& empty) {
    const SectionReader r(section);
    ShelfGroup group;
    group.caption = r.text(QStringLiteral("Caption"), empty.caption);
    group.expanded = r.flag(QStringLiteral("Expanded"), empty.expanded);
    group.visible = r.flag(QStringLiteral("Visible"), empty.visible);
    group.linksUseSmallImages =
        r.flag(QStringLiteral("LinksUseSmallImages"), empty.linksUseSmallImages);
    group.selectedLinkIndex =
        r.number(QStringLiteral("SelectedLinkIndex"), empty.selectedLinkIndex);
    group.showAsIconView = r.flag(QStringLiteral("ShowAsIconView"), empty.showAsIconView);
    group.topVisibleLinkIndex =
        r.number(QStringLiteral("TopVisibleLinkIndex"), empty.topVisibleLinkIndex);
    group.useSmallImages = r.flag(QStringLiteral("UseSmallImages"), empty.useSmallImages);
    // A negative or missing count reads as no links; a count above SlotCount is cut down to
    // SlotCount.
    const int count = std::clamp(r.number(QStringLiteral("LinkCount"), 0), 0, SlotCount);
    for (int k = 0; k < count; ++k) {
        const int slot = r.number(QStringLiteral("Link%1ItemIndex").arg(k), -1);
        // A damaged link is left out rather than pointing outside the slots.
        if (slot >= 0 && slot < SlotCount) group.links << slot;
    }
    return group;
}

// A slot stands on one shelf only: a later link to a slot already placed is dropped.
void dropRepeatedLinks(ShelfLayout& layout) {
    // Indexing by slot is in range because readGroup keeps only links in [0, SlotCount). The
    // earlier group wins: links [4,7] then [7,2] leave the second group with [2]. A repeat inside
    // one group is dropped too.
    std::array<bool, SlotCount> placed{};
    for (ShelfGroup& group : layout.groups) {
        QList<int> kept;
        for (const int slot : group.links)
            if (!std::exchange(placed[slot], true)) kept << slot;
        group.links = kept;
    }
}

void showLayoutProgress(Context& ctx) {
    ctx.feedback().setStatusText(ctx.entry(126));
    ctx.feedback().setProgress(0);
    ctx.feedback().setProgressVisible(true);
    for (int step = 1; step <= LayoutProgressSteps; ++step) {
        // Integer percent: step 1 of 28 shows 3, step 28 shows 100.
        ctx.feedback().setProgress(100 * step / LayoutProgressSteps);
        ctx.delay(1);
    }
    ctx.feedback().setStatusText(QString());
    ctx.feedback().setProgressVisible(false);
    ctx.feedback().setProgress(0);
}

// The folder of an entry: private copies for users other than the Admin in multi-user mode.
QString entryFolder(const Context& ctx, const QString& line) {
    const Settings& s = ctx.settings;
    // With private copies the folder line from the file is ignored, and every entry points into
    // the user's own folder.
    return usesPrivateCopies(s) ? subdirectory(s.install.netDataDir, s.install.userFolder)
                                : withTrailingSeparator(line);
}

// A book whose container is gone leaves its shelf, its slot and its entry.
void dropMissingBook(Context& ctx, Library& library, int number) {
    const QString name = library.entry(number).name;
    ctx.log(QStringLiteral("MIN bk nexists"));
    ctx.feedback().showMessage(ctx.entry(53) + QLatin1Char('"') + name + QLatin1Char('"'),
                               MessageKind::Error);
    ctx.delay(1);
    ShelfLayout& layout = library.layout;
    for (int g = 0; g < ShelfCount; ++g) {
        if (!layout.groups[g].visible) continue;
        QList<int>& links = layout.groups[g].links;
        // Scans from the end and removes at most one link per visible group: the last link whose
        // slot caption is the book's name. Hidden groups keep theirs.
        for (qsizetype k = links.size() - 1; k >= 0; --k) {
            if (layout.bookSlots[links[k]].caption != name) continue;
            links.removeAt(k);
            break;
        }
    }
    const int slot = library.findBookSlot(name);
    // The slot is cleared only when the one findBookSlot returned really carries this name.
    if (layout.bookSlots[slot].caption == name) {
        layout.bookSlots[slot].visible = false;
        layout.bookSlots[slot].caption.clear();
    }
    library.entry(number).name.clear();
}

void takeCover(Context& ctx, Library& library, int number) {
    const QString name = library.entry(number).name;
    const QString path = library.entry(number).containerPath();
    ctx.log(QStringLiteral("MIN bk exists"));
    // Set before the soundness check, so the book is current even when it turns out damaged or
    // fails to unpack.
    library.currentBook = number;
    // A damaged book would stop every start here: it stays on its shelf, marked, and
    // opening it refuses it with its error and the offer of its backup.
    if (!containerIsSound(path)) {
        reportError(ctx, err::UnpackRead, ErrorMode::LogOnly, path);
        ctx.log(QStringLiteral("MIN bk damaged: ") + path);
        library.setDamaged(name, true);
        return;
    }
    // Only the header is unpacked. A failure leaves the book listed but without covers set.
    if (!unpackBook(ctx, path, UnpackMode::HeaderOnly)) return;
    library.setCovers(name, QImage(ctx.appFile(filenames::Icon)));
    ctx.log(QStringLiteral("MIN bk pos") + QString::number(library.findBookSlot(name)));
}

// A list the program cannot have written: a name without its folder line (the file was
// cut), an empty folder, a name with a folder separator in it, or the control
// characters of a file filled with something else. Reading on would take its books
// for missing ones and drop them from the shelves for good at the next save.
bool bookListDamaged(const QStringList& lines) {
    // Checks name/folder pairs up to the first empty name line or 2*EntryCount lines, the most
    // readBookList would read. Lines ["a.tsb"] or ["a.tsb", ""] are damaged; ["a.tsb", "dir", ""]
    // is not.
    for (qsizetype at = 0; at < lines.size() && at < 2 * EntryCount && !lines[at].isEmpty();
         at += 2) {
        // Truncated the same way readBookList truncates it, so the check sees the name that would
        // be stored.
        const QString name = lines[at].left(NameCapacity);
        if (at + 1 >= lines.size() || lines[at + 1].isEmpty()) return true;
        if (hasControlCharacter(lines[at]) || hasControlCharacter(lines[at + 1])) return true;
        // A separator would put the book outside its folder; two dots alone ("Tema 1..3")
        // cannot, the name keeps its ".tsb".
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return true;
    }
    return false;
}

// Reads the book list of books.dat; false after error 26.
bool readBookList(Context& ctx, Library& library) {
    ctx.log(QStringLiteral("MIN op books.dat"));
    const auto lines = readTextLines(ctx.appFile(BookListFile));
    if (!lines || bookListDamaged(*lines)) {
        reportError(ctx, err::ReadBooksDat, ErrorMode::Fatal, ctx.appFile(BookListFile));
        return false;
    }
    // Cleared only after the whole list passed the damage check, so a bad file leaves the old list
    // in place.
    library.clearBookList();
    qsizetype at = 0;
    // Past the end it yields an empty string, which ends the loop as a blank name line would.
    auto nextLine = [&]() {
        const QString line = at < lines->size() ? lines->at(at) : QString();
        ++at;
        ctx.log(QStringLiteral("MIN op rd: ") + line);
        return line;
    };
    // One name is read ahead: each pass reads its folder line and then the next name. Lines [A,
    // F1, B, F2] give entries 1 and 2, then an empty name stops the loop.
    QString name = nextLine();
    for (int number = 1; !name.isEmpty() && number <= EntryCount && !ctx.settings.run.fatalError;
         ++number) {
        const QString folderLine = nextLine();
        library.entry(number) = {name.left(NameCapacity), entryFolder(ctx, folderLine)};
        name = nextLine();
        // A missing container removes the book from the model right here, and the next save writes
        // the list without it.
        if (QFileInfo::exists(library.entry(number).containerPath()))
            takeCover(ctx, library, number);
        else
            dropMissingBook(ctx, library, number);
    }
    return !ctx.settings.run.fatalError;
}
} // namespace

QStringList layoutLines(const ShelfLayout& layout) {
    QStringList lines;
    {
        // Scoped so the destructor writes the blank line closing [Layout] before Item0 starts.
        SectionWriter w(lines, QStringLiteral("Layout"));
        w.key(QStringLiteral("View"), layout.view);
        // Always written as 0; parseLayout never reads it.
        w.key(QStringLiteral("StyleCount"), 0);
        w.key(QStringLiteral("ItemCount"), SlotCount);
        w.key(QStringLiteral("GroupCount"), GroupCount);
    }
    for (int s = 0; s < SlotCount; ++s)
        writeItem(lines, s, layout.bookSlots[s]);
    for (int g = 0; g < GroupCount; ++g)
        writeGroup(lines, g, layout.groups[g]);
    return lines;
}

std::optional<ShelfLayout> parseLayout(const QStringList& lines) {
    const QHash<QString, Section> all = sections(lines);
    const auto head = all.constFind(QStringLiteral("Layout"));
    if (head == all.constEnd()) return std::nullopt;
    const SectionReader r(*head);
    // Counts must match exactly; a file written for other slot or group counts is rejected as a
    // whole rather than read in part.
    if (r.number(QStringLiteral("ItemCount"), -1) != SlotCount ||
        r.number(QStringLiteral("GroupCount"), -1) != GroupCount)
        return std::nullopt;
    // A missing ItemN or GroupN section comes back from all.value() as an empty Section, so every
    // field falls back to this empty layout's values.
    ShelfLayout layout = ShelfLayout::empty();
    // A negative View reads as 0.
    layout.view = std::max(0, r.number(QStringLiteral("View"), 0));
    for (int s = 0; s < SlotCount; ++s)
        layout.bookSlots[s] =
            readItem(all.value(QStringLiteral("Item%1").arg(s)), layout.bookSlots[s]);
    for (int g = 0; g < GroupCount; ++g)
        layout.groups[g] = readGroup(all.value(QStringLiteral("Group%1").arg(g)), layout.groups[g]);
    dropRepeatedLinks(layout);
    return layout;
}

bool writeLayoutFile(const QString& path, const ShelfLayout& layout) {
    return writeTextLines(path, layoutLines(layout));
}

std::optional<ShelfLayout> readLayoutFile(const QString& path) {
    const auto lines = readTextLines(path);
    if (!lines) return std::nullopt;
    return parseLayout(*lines);
}

QStringList bookListLines(const Library& library) {
    QStringList lines;
    // Free entries are skipped, so entry numbers are not kept: after a free entry 2, entry 3 is
    // read back as entry 2.
    for (const BookEntry& entry : library.entries)
        if (!entry.isFree()) lines << entry.name << entry.folder;
    return lines;
}

bool usesPrivateCopies(const Settings& settings) {
    return !settings.install.singleUser && !settings.isAdministrator();
}

QString defaultShelfName(int language) {
    static const QString names[3] = {QStringLiteral("Estantería"), QStringLiteral("Shelf"),
                                     QStringLiteral("Estante")};
    // Out-of-range codes are clamped: 5 gives index 2, -1 gives index 0.
    return names[std::clamp(language, 0, 2)];
}

void readLibrary(Context& ctx, Library& library, const LibraryHooks& hooks) {
    if (ctx.settings.run.fatalError) return;
    // Held for the whole read and released on return, including the early returns.
    const EventsPause pause(ctx.settings);
    // Each book's cover is a change; the views hear of the whole reading once.
    const Library::Changes reading(library);
    if (hooks.splashText && ctx.settings.run.splashVisible)
        hooks.splashText(QStringLiteral("Reading library..."));
    ctx.log(QStringLiteral("MIN rd lib"));
    const bool bothExist =
        QFileInfo::exists(ctx.appFile(BookListFile)) && QFileInfo::exists(ctx.appFile(LayoutFile));
    if (bothExist) {
        // A layout that fails to parse leaves the current one in place. A parsed one replaces it,
        // and the covers are cleared because their indexes belonged to the old layout.
        if (auto layout = readLayoutFile(ctx.appFile(LayoutFile))) {
            library.layout = *layout;
            library.largeCovers.clear();
            library.smallCovers.clear();
        }
        showLayoutProgress(ctx);
    }
    ctx.log(QStringLiteral("MIN rd lib ok"));
    // When either file is missing, nothing is read from disk, yet the default shelf and the
    // matching below still run. A damaged list stops here, before any of that.
    if (bothExist && !readBookList(ctx, library)) return;

    if (library.countShelves() == 0) {
        // Group 0 is used whatever its previous caption or visibility.
        ShelfGroup& first = library.layout.groups[0];
        first.caption = defaultShelfName(ctx.settings.install.currentLanguage);
        first.visible = true;
        if (hooks.defaultShelfMade) hooks.defaultShelfMade();
    }
    if (library.matchShelvesToList()) ctx.log(QStringLiteral("MIN lib matched to list"));
    if (hooks.rebuildView) hooks.rebuildView();
}

bool saveLibrary(Context& ctx, const Library& library, const LibraryHooks& hooks) {
    // A standing fatal error blocks writing either file.
    if (ctx.settings.run.fatalError) return false;
    const EventsPause pause(ctx.settings);
    // The layout is a convenience: losing it only loses the arrangement, never a book.
    writeLayoutFile(ctx.appFile(LayoutFile), library.layout);
    if (hooks.savePreferences) hooks.savePreferences();
    // The book list is written last, after the preferences hook has run.
    if (!writeTextLines(ctx.appFile(BookListFile), bookListLines(library))) {
        reportError(ctx, err::SaveLibrary, ErrorMode::Fatal, ctx.appFile(BookListFile));
        return false;
    }
    return true;
}

bool bookInBookListFile(Context& ctx, const QString& name) {
    const auto lines = readTextLines(ctx.appFile(BookListFile));
    if (!lines) {
        reportError(ctx, err::CheckBooksDat, ErrorMode::Fatal, ctx.appFile(BookListFile));
        return false;
    }
    // Steps over name lines only, up to the first empty one, and compares truncated names exactly,
    // with case.
    for (qsizetype at = 0; at < lines->size() && !lines->at(at).isEmpty(); at += 2)
        if (lines->at(at).left(NameCapacity) == name) return true;
    return false;
}

} // namespace tessera
