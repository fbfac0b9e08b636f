/*
 * Turns a book file into a network book: it checks the file, copies it into the network books
 * folder and appends its register record. deleteNetBook removes the record and clears the book's
 * assignments only if that removal worked.
 */
#include "network/netbookfiles.h"

#include "network/administration.h"
#include "network/registers.h"
#include "shell/context.h"
#include "shell/filecopy.h"
#include "shell/paths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace tessera {

namespace {
const QString Extension = QStringLiteral(".tsb");
constexpr int NameCapacity = 24;
constexpr int MaxNetBooks = AssignedBooks;
} // namespace

AddedBook addNetBookFile(Context& ctx, const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return {LibraryChange::NotFound, QString()};
    // The extension test is case-sensitive, so a file ending in ".TSB" counts as not a book.
    if (!info.fileName().endsWith(Extension) || !isTesseraBook(ctx, path))
        return {LibraryChange::NotABook, QString()};
    // For example "Verbos irregulares del inglés.tsb" becomes "Verbos irregulares del i". Two
    // files that share their first 24 characters therefore meet as Taken.
    const QString name = info.fileName().chopped(Extension.size()).left(NameCapacity);
    if (bookNameProblem(name) != NameProblem::None) return {LibraryChange::BadName, name};
    // One read of the register answers both the limit and the name.
    const auto books = readNetBooks(ctx);
    if (!books) return {LibraryChange::FileFailed, name};
    if (books->size() >= std::size_t(MaxNetBooks)) return {LibraryChange::BooksFull, name};
    if (std::any_of(books->begin(), books->end(),
                    [&](const NetBookRecord& book) { return book.name == name; }))
        return {LibraryChange::Taken, name};
    const QString folder = netBooksFolder(ctx);
    const QString target = netBookPath(ctx, name);
    // A file already at the target is never overwritten, even when it has no register record.
    if (QFileInfo::exists(target)) return {LibraryChange::FileExists, name};
    if (!QDir().mkpath(folder) || !copyFile(ctx, path, target, true, CopyFailure::Tolerated))
        return {LibraryChange::FileFailed, name};
    const int number = NewNetBookNumber(ctx);
    // Without a number or a record, the copied file is removed, so no book file stays behind
    // without its record.
    if (number <= 0 || !AppendNetBook(ctx, {false, number, name, 0})) {
        QFile::remove(target);
        return {LibraryChange::FileFailed, name};
    }
    // The record count comes from the copy, as the book's details would find it.
    readNetBookDetails(ctx, number);
    return {LibraryChange::Done, name};
}

bool deleteNetBook(Context& ctx, int bookNumber) {
    return DeleteNetBook(ctx, bookNumber) && clearBookAssignments(ctx, bookNumber);
}

} // namespace tessera
