#include "shell/laterremoval.h"

#include "shell/replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <filesystem>
#include <system_error>

namespace tessera {

namespace {
// One worker, so removals go one after another and never compete with each other.
QThreadPool& remover() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

void removeInWorker(const QString& aside) {
    remover().start([aside] { QFile::remove(aside); });
}

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}
} // namespace

bool removeLater(const QString& path) {
    // Files only: a folder in a file's place is the caller's to report.
    if (!QFileInfo(path).isFile()) return false;
    const QString aside = asideName(path);
    std::error_code error;
    std::filesystem::rename(nativePath(path), nativePath(aside), error);
    if (error) return false;
    removeInWorker(aside);
    return true;
}

bool replaceFreeingLater(const QString& replacement, const QString& target) {
    // A second name keeps the old file's blocks through the replacement; where no second
    // name can be made, the replacement frees them itself.
    const QString aside = asideName(target);
    QFile::remove(aside);
    bool kept = false;
    if (QFileInfo::exists(target)) {
        std::error_code error;
        std::filesystem::create_hard_link(nativePath(target), nativePath(aside), error);
        kept = !error;
    }
    const bool replaced = replaceFileWith(replacement, target);
    if (kept) removeInWorker(aside);
    return replaced;
}

void waitForLaterRemovals() {
    remover().waitForDone();
}

int removeLeftAside(const QString& folder) {
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*.~old")}, QDir::Files | QDir::Hidden))
        if (QFile::remove(dir.filePath(name))) ++removed;
    return removed;
}

} // namespace tessera
