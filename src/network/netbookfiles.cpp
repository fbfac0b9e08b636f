#include "network/netbookfiles.h"

#include "network/administration.h"
#include "network/registers.h"
#include "shell/context.h"
#include "shell/filecopy.h"
#include "shell/paths.h"

#include <QDir>
#include <QFileInfo>

namespace tessera {

namespace {
const QString Extension = QStringLiteral(".tsb");
constexpr int NameCapacity = 24;
constexpr int MaxNetBooks = AssignedBooks;

QString booksFolder(const Context& ctx) {
    return subdirectory(ctx.settings.install.netDataDir, QStringLiteral("books"));
}
} // namespace

AddedBook addNetBookFile(Context& ctx, const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return {LibraryChange::NotFound, QString()};
    if (!info.fileName().endsWith(Extension) || !isTesseraBook(ctx, path))
        return {LibraryChange::NotABook, QString()};
    const QString name = info.fileName().chopped(Extension.size()).left(NameCapacity);
    if (bookNameProblem(name) != NameProblem::None) return {LibraryChange::BadName, name};
    if (NetBookCount(ctx) >= MaxNetBooks) return {LibraryChange::BooksFull, name};
    if (!NetBookNameFree(ctx, name)) return {LibraryChange::Taken, name};
    const QString folder = booksFolder(ctx);
    const QString target = filePath(folder, name + Extension);
    if (QFileInfo::exists(target)) return {LibraryChange::FileExists, name};
    if (!QDir().mkpath(folder) || !copyFile(ctx, path, target, true, CopyFailure::Tolerated))
        return {LibraryChange::FileFailed, name};
    const int number = NewNetBookNumber(ctx);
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
