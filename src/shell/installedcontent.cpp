/*
 * Walks the installed content tree and mirrors it into the user's folder. Folders are created,
 * files the folder lacks are copied, and an existing copy is refreshed only when its size or
 * modification time differs from the installed file and its path is not one of the person's own
 * files. Each copy is written to a twin, given the installed file's modification time, and then
 * put in the target's place, so the next start's comparison finds it current. A failure is
 * remembered, but the walk goes on.
 */
#include "shell/installedcontent.h"

#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/replacefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tessera {

namespace {
// Relative to the content folder, with "/" between folders.
bool belongsToThePerson(const QString& relative) {
    static const QString folders[] = {QStringLiteral("books/"), QStringLiteral("backup/"),
                                      QStringLiteral("t_users/")};
    // An exact match, so only the param.dat at the top of the content folder is the person's; a
    // param.dat in a subfolder is still refreshed.
    if (relative == filenames::DefaultParameters) return true;
    for (const QString& folder : folders)
        if (relative.startsWith(folder)) return true;
    return false;
}

// Contents are not compared: a changed file that kept both size and time is left alone.
bool sameFile(const QFileInfo& installed, const QFileInfo& copy) {
    return installed.size() == copy.size() && installed.lastModified() == copy.lastModified();
}

// Through a twin, so that a copy of the program already running never reads half a file;
// the copy takes the installed file's time, by which the next start knows it is current.
bool copyInstalledFile(const QFileInfo& installed, const QString& target) {
    const QString twin = TwinFile::twinName(target);
    QFile::remove(twin);
    if (!QFile::copy(installed.filePath(), twin)) return false;
    QFile copy(twin);
    // Write permission comes first because an installed file may be read-only, and such a copy
    // could not be opened ReadWrite to set its time.
    const bool ok = copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner) &&
                    copy.open(QIODevice::ReadWrite) &&
                    copy.setFileTime(installed.lastModified(), QFileDevice::FileModificationTime);
    copy.close();
    if (ok && replaceFileWith(twin, target)) return true;
    // On any failure the twin is removed, so no half-made copy is left beside the target.
    QFile::remove(twin);
    return false;
}
} // namespace

bool syncInstalledContent(const QString& contentDir, const QString& userDir) {
    const QDir content(contentDir);
    if (!QDir().mkpath(userDir)) return false;
    bool ok = true;
    QDirIterator it(contentDir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo installed(it.next());
        const QString relative = content.relativeFilePath(installed.filePath());
        // relative uses "/" between folders; the target gets the platform separator.
        const QString target = filePath(userDir, QDir::toNativeSeparators(relative));
        if (installed.isDir()) {
            // The new result is on the left so mkpath still runs after an earlier failure; with ok
            // first, && would skip the work.
            ok = QDir().mkpath(target) && ok;
            continue;
        }
        const QFileInfo copy(target);
        if (copy.exists() && (belongsToThePerson(relative) || sameFile(installed, copy))) continue;
        ok = copyInstalledFile(installed, target) && ok;
    }
    return ok;
}

} // namespace tessera
