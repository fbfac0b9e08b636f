/*
 * Writes files through a twin beside the target and renames it over the target. TwinFile collects
 * the bytes; commit flushes, syncs unless told not to, closes, then renames, and the destructor
 * deletes any twin left uncommitted. The free functions wrap this for one-call writes, Linux name
 * swaps and removal of stale twins.
 */
#include "shell/replacefile.h"

#include <QDir>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <cstdio>
#include <fcntl.h>
#endif

namespace tessera {

bool replaceFileWith(const QString& twin, const QString& target) {
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(twin.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    return !error;
}

bool exchangeWithTwin(const QString& twin, const QString& target) {
#ifdef Q_OS_LINUX
    const QByteArray from = QFile::encodeName(twin);
    const QByteArray to = QFile::encodeName(target);
    // RENAME_EXCHANGE needs both names to exist, so the first write of a target fails here and
    // falls through to the plain rename.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return true;
#endif
    // No target yet, or a file system that cannot swap names.
    return replaceFileWith(twin, target);
}

TwinFile::TwinFile(const QString& target) : QFile(twinName(target)), target_(target) {}

TwinFile::~TwinFile() {
    // Only a successful commit sets committed_, so a failed sync or rename still ends with the
    // twin removed.
    if (committed_) return;
    close();
    remove();
}

bool TwinFile::openTwin() {
    return open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TwinFile::sync() {
    if (!isOpen() || !flush()) return false;
#ifdef Q_OS_WIN
    return _commit(handle()) == 0;
#else
    return ::fsync(handle()) == 0;
#endif
}

bool TwinFile::commit(Durability durability) {
    if (!isOpen() || !flush()) return false;
    // The bytes reach the disk before the name moves, so a crash never leaves a cut file.
    const bool synced = durability == Durability::Cache || sync();
    close();
    if (!synced || !replaceFileWith(fileName(), target_)) return false;
    committed_ = true;
    return true;
}

int removeLeftTwins(const QString& folder) {
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*.~tw")}, QDir::Files | QDir::Hidden | QDir::System))
        if (QFile::remove(dir.filePath(name))) ++removed;
    return removed;
}

bool writeFileWhole(const QString& path, const QByteArray& content) {
    TwinFile file(path);
    // The && chain stops at the first failure: a short write skips commit, and the destructor then
    // removes the twin.
    return file.openTwin() && file.write(content) == content.size() && file.commit();
}

} // namespace tessera
