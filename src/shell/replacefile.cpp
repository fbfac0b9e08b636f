#include "shell/replacefile.h"

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tessera {

bool replaceFileWith(const QString& twin, const QString& target) {
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(twin.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    return !error;
}

TwinFile::TwinFile(const QString& target) : QFile(twinName(target)), target_(target) {}

TwinFile::~TwinFile() {
    if (committed_) return;
    close();
    remove();
}

bool TwinFile::openTwin() {
    return open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TwinFile::commit() {
    if (!isOpen() || !flush()) return false;
        // The bytes reach the disk before the name moves, so a crash never leaves a cut file.
#ifdef Q_OS_WIN
    const bool synced = _commit(handle()) == 0;
#else
    const bool synced = ::fsync(handle()) == 0;
#endif
    close();
    if (!synced || !replaceFileWith(fileName(), target_)) return false;
    committed_ = true;
    return true;
}

bool writeFileWhole(const QString& path, const QByteArray& content) {
    TwinFile file(path);
    return file.openTwin() && file.write(content) == content.size() && file.commit();
}

} // namespace tessera
