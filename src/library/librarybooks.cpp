/*
 * Carries out the book operations of the library: entering an existing container file, making a
 * new book from the template, renaming, moving and deleting books, and fetching network books.
 * Each operation checks names, counts, shelf and folders before touching any file. It then pauses
 * events and opens a Library::Changes group, so the views hear of the book and its cover once.
 * enterBook makes the new book the current one, and takeCover reads that current book's container,
 * so a cover is only taken right after a successful enterBook. Files on disk are changed before
 * the library, so a failed file step leaves the library as it was.
 */
#include "library/librarybooks.h"

#include "bookfiles/bookheader.h"
#include "bookfiles/container.h"
#include "shell/codepage.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/eventspause.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "shell/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

namespace tessera {

using namespace shelves;

namespace {
const QString Extension = QStringLiteral(".tsb");

// The same test the library applies to every entry folder: at most 255 characters and every
// character encodable in Windows-1252.
bool folderFits(const QString& folder) {
    return folder.size() <= FolderCapacity && isCp1252(folder);
}

// Gives the absolute, native-separator form with a trailing separator that BookEntry::folder
// holds, so folder + name + ".tsb" is a valid path.
QString folderOf(const QString& dir) {
    return withTrailingSeparator(QDir::toNativeSeparators(QDir(dir).absolutePath()));
}

QString privateFolder(const Context& ctx) {
    return subdirectory(ctx.settings.install.netDataDir,
                        withoutTrailingSeparator(ctx.settings.install.userFolder));
}

// Works on library.currentBook, so it must follow the enterBook that made this book current. An
// unsound container gets only the damaged mark and no cover; a header-only unpack that fails
// leaves the slot without a cover.
void takeCover(Context& ctx, Library& library, const QString& name) {
    const QString path = library.entry(library.currentBook).containerPath();
    // As when the library is read: a damaged book goes on its shelf marked, and is refused
    // with the offer of its backup only when it is opened.
    if (!containerIsSound(path)) {
        library.setDamaged(name, true);
        return;
    }
    if (unpackBook(ctx, path, UnpackMode::HeaderOnly))
        library.setCovers(name, QImage(ctx.appFile(filenames::Icon)));
}

// Moves a book file into the folder under a free name (name.tsb, then "name 2.tsb", ...),
// copying where a rename cannot reach; where it went, or empty when it stayed.
QString keptFilePath(const QString& path, const QString& folder) {
    // Returns an empty result, so the file stays where it is, when the folder cannot be made.
    if (!QDir().mkpath(folder)) return QString();
    const QFileInfo file(path);
    QString target = filePath(withTrailingSeparator(folder), file.fileName());
    // Never overwrites: with "Algebra.tsb" and "Algebra 2.tsb" already present the file becomes
    // "Algebra 3.tsb".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = filePath(
            withTrailingSeparator(folder),
            QStringLiteral("%1 %2.%3").arg(file.completeBaseName()).arg(n).arg(file.suffix()));
    // A rename fails across volumes, so it falls back to copy and delete. When the source cannot
    // be deleted, the copy is removed again so the book exists only once, and the result is empty.
    if (QFile::rename(path, target)) return target;
    if (!QFile::copy(path, target)) return QString();
    if (QFile::remove(path)) return target;
    QFile::remove(target);
    return QString();
}

// Canonical paths resolve links and different spellings of one file, but only exist for existing
// files, hence the existence checks.
bool sameFile(const QString& a, const QString& b) {
    return QFileInfo::exists(a) && QFileInfo::exists(b) &&
           QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool addNetworkBook(Context& ctx, Library& library, const QString& name,
                    const LibraryHooks& hooks) {
    const Library::Changes changes(library);
    // A value below 1 means no shelf is visible, so the book has nowhere to go.
    if (library.activateFirstShelf() < 1) return false;
    const QString folder = privateFolder(ctx);
    const QString copy = folder + name + Extension;
    const QString source =
        subdirectory(ctx.settings.install.netDataDir, QStringLiteral("books")) + name + Extension;
    // An existing private copy is used as it is; only when there is none must the network source
    // exist and copy.
    if (!QFileInfo::exists(copy) &&
        (!QFileInfo::exists(source) || !copyFile(ctx, source, copy, false, CopyFailure::Tolerated)))
        return false;
    // The active shelf is numbered 1..10, and group indexes are one less.
    if (library.enterBook(name, folder, library.activeShelf - 1) != LibraryChange::Done)
        return false;
    takeCover(ctx, library, name);
    saveLibrary(ctx, library, hooks);
    // Saving reports failure through the fatal error flag rather than a result.
    return !ctx.settings.run.fatalError;
}

bool isTesseraBook(Context& ctx, const QString& path) {
    // Checking the size first keeps a short file from being read at all, so it counts as "not a
    // book" without an error.
    if (QFileInfo(path).size() < hdr::BlockSize) return false;
    return readMagic(ctx, path) == MagicText;
}

AddedBook addBookFile(Context& ctx, Library& library, const QString& path, int group) {
    const QFileInfo info(path);
    if (!info.isFile()) return {LibraryChange::NotFound, QString()};
    // The library finds the container again as folder + name + ".tsb".
    if (!info.fileName().endsWith(Extension) || !isTesseraBook(ctx, path))
        return {LibraryChange::NotABook, QString()};
    // Example: "A very long book title here.tsb" gives the 27-character full name, and the library
    // name is its first 24 characters, "A very long book title h".
    const QString fullName = info.fileName().chopped(Extension.size());
    const QString name = fullName.left(NameCapacity);
    if (bookNameProblem(name) != NameProblem::None) return {LibraryChange::BadName, name};
    if (library.countBooks() >= SlotCount) return {LibraryChange::BooksFull, name};
    if (library.bookNameTaken(name)) return {LibraryChange::Taken, name};
    // Only groups 0..9 are shelves; the spare group 10 and hidden shelves are refused.
    if (group < 0 || group >= ShelfCount || !library.layout.groups[group].visible)
        return {LibraryChange::NotFound, name};
    QString folder = folderOf(info.absolutePath());
    // With private copies the entry ends up pointing at the private folder, so that folder must be
    // storable too.
    if (!folderFits(folder) || (usesPrivateCopies(ctx.settings) && !folderFits(privateFolder(ctx))))
        return {LibraryChange::FolderUnfit, name};

    const EventsPause pause(ctx.settings);
    const Library::Changes changes(library); // the views hear of the book and its cover once
    // The file is renamed to the cut name so that folder + name + ".tsb" finds it; an existing
    // file of that name is never overwritten.
    if (fullName.size() > NameCapacity) {
        const QString shortened = folder + name + Extension;
        if (QFileInfo::exists(shortened)) return {LibraryChange::FileExists, name};
        if (!QFile::rename(path, shortened)) return {LibraryChange::FileFailed, name};
    }
    if (usesPrivateCopies(ctx.settings)) {
        const QString copy = privateFolder(ctx) + name + Extension;
        // Skips the copy when the book already lies in the private folder, where copying it onto
        // itself would harm it.
        if (!sameFile(folder + name + Extension, copy) &&
            !copyFile(ctx, folder + name + Extension, copy, true, CopyFailure::Tolerated))
            return {LibraryChange::FileFailed, name};
        folder = privateFolder(ctx);
    }
    const LibraryChange change = library.enterBook(name, folder, group);
    if (change == LibraryChange::Done) takeCover(ctx, library, name);
    return {change, name};
}

LibraryChange createBook(Context& ctx, Library& library, const NewBook& book) {
    if (bookNameProblem(book.name) != NameProblem::None) return LibraryChange::BadName;
    if (library.countBooks() >= SlotCount) return LibraryChange::BooksFull;
    if (library.bookNameTaken(book.name)) return LibraryChange::Taken;
    if (book.group < 0 || book.group >= ShelfCount || !library.layout.groups[book.group].visible)
        return LibraryChange::NotFound;
    const QString folder = folderOf(book.folder);
    if (!folderFits(folder)) return LibraryChange::FolderUnfit;
    if (!QFileInfo(book.folder).isDir()) return LibraryChange::NotFound;
    const QString target = folder + book.name + Extension;
    if (QFileInfo::exists(target)) return LibraryChange::FileExists;
    const QString templatePath = ctx.appFile(QStringLiteral("empty.ts_"));
    const QString cover =
        book.coverPath.isEmpty() ? ctx.appFile(QStringLiteral("image_p.bmp")) : book.coverPath;
    if (!QFileInfo::exists(templatePath) || !QFileInfo::exists(cover))
        return LibraryChange::NotFound;

    const EventsPause pause(ctx.settings);
    const Library::Changes changes(library);
    if (!copyFile(ctx, templatePath, target, true, CopyFailure::Tolerated))
        return LibraryChange::FileFailed;
    // From here on a failure takes the half-made book out again.
    const auto undo = [&] {
        library.takeOutBook(book.name);
        QFile::remove(target);
        deleteWorkingFiles(ctx);
        return LibraryChange::FileFailed;
    };
    // Nothing has been unpacked yet, so only the copied template is removed.
    if (library.enterBook(book.name, folder, book.group) != LibraryChange::Done) {
        QFile::remove(target);
        return LibraryChange::FileFailed;
    }
    // A full unpack is needed because packing writes back the header together with the notepad.
    const auto unpacked = unpackBook(ctx, target, UnpackMode::Full);
    if (!unpacked) return undo();

    const Settings& s = ctx.settings;
    BookHeader header = unpacked->header;
    const QString now = dateText(ctx.clock().now());
    header.title = book.subtitle.left(hdr::TitleSize);
    header.created = now;
    header.lastPractice = now;
    header.author = s.user.userName;
    header.authorData = s.user.userDetails;
    header.email = s.user.userEmail;
    // Out-of-range textures are pulled to the ends: 0 becomes 1, 25 becomes 20.
    header.coverDesign = static_cast<quint8>(std::clamp(book.coverTexture, 1, 20));
    header.coverPicture = true;
    header.coverColour = 0xFFFFFF;
    header.isProtected = s.user.protectUserData;
    header.password = s.user.userDataPassword.left(hdr::PasswordSize);
    header.key = drawKey([&ctx](int n) { return ctx.random().below(n); });
    if (headerProblem(header, LongTexts::AreCut)) return undo();

    // The chosen bitmap replaces the application's icon file, which the packing then puts into the
    // book.
    if (!copyFile(ctx, cover, ctx.appFile(filenames::Icon), true, CopyFailure::Tolerated))
        return undo();
    if (!packBook(ctx, PackRequest{target, header, unpacked->notepad})) return undo();
    library.setCovers(book.name, QImage(cover));
    return LibraryChange::Done;
}

LibraryChange renameBook(Context& ctx, Library& library, const QString& oldName,
                         const QString& newName) {
    if (bookNameProblem(newName) != NameProblem::None) return LibraryChange::BadName;
    // The key comparison covers the book's own name too, so "algebra" cannot be renamed to
    // "ALGEBRA".
    if (library.bookNameTakenKey(newName)) return LibraryChange::Taken;
    const int slot = library.findBookSlot(oldName);
    const int number = library.firstBookEntry(oldName);
    // findBookSlot answers 49 when nothing matches, so the caption and visibility are checked
    // again.
    if (library.layout.bookSlots[slot].caption != oldName ||
        !library.layout.bookSlots[slot].visible || number == 0)
        return LibraryChange::NotFound;
    BookEntry& entry = library.entry(number);
    const QString target = entry.folder + newName + Extension;
    if (QFileInfo::exists(target)) return LibraryChange::FileExists;
    const EventsPause pause(ctx.settings);
    // The file is renamed first; if that fails, the library has not been touched.
    if (!QFile::rename(entry.containerPath(), target)) return LibraryChange::FileFailed;
    library.renameBookIn(slot, number, newName);
    return LibraryChange::Done;
}

LibraryChange moveBook(Context& ctx, Library& library, int entryNumber, const QString& folder) {
    // The range is checked before entry() is called, because entry(n) indexes entries[n - 1]
    // unchecked.
    if (entryNumber < 1 || entryNumber > EntryCount || library.entry(entryNumber).isFree())
        return LibraryChange::NotFound;
    BookEntry& entry = library.entry(entryNumber);
    const QString target = folderOf(folder);
    if (!folderFits(target)) return LibraryChange::FolderUnfit;
    const QString from = entry.containerPath();
    const QString to = target + entry.name + Extension;
    // Copying a file onto itself and deleting the "source" would lose the book.
    if (sameFile(from, to)) return LibraryChange::Unchanged;
    if (QFileInfo::exists(to)) return LibraryChange::FileExists;
    if (!QFileInfo::exists(from)) return LibraryChange::NotFound;
    const EventsPause pause(ctx.settings);
    if (!copyFile(ctx, from, to, true, CopyFailure::Tolerated)) return LibraryChange::FileFailed;
    QFile::remove(from);
    // The entry follows only after the copy succeeded.
    entry.folder = target;
    return LibraryChange::Done;
}

LibraryChange deleteBook(Library& library, const QString& name, const QString& moveFileTo) {
    const int slot = library.findBookSlot(name);
    if (library.layout.bookSlots[slot].caption != name || !library.layout.bookSlots[slot].visible)
        return LibraryChange::NotFound;
    // Without an entry, without a target folder, or when the container is already gone, the book
    // simply leaves the library.
    if (const int number = library.firstBookEntry(name); number != 0 && !moveFileTo.isEmpty()) {
        const QString path = library.entry(number).containerPath();
        if (QFileInfo::exists(path) && keptFilePath(path, moveFileTo).isEmpty())
            return LibraryChange::FileFailed;
    }
    library.takeOutBook(name);
    return LibraryChange::Done;
}

} // namespace tessera
