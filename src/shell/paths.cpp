/*
 * Small path helpers: a directory may end in either separator, and a missing one is added as the
 * platform's own.
 */
#include "shell/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessera {

QString withTrailingSeparator(const QString& dir) {
    // An empty directory stays empty, so filePath with an empty dir gives the bare name.
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))
        return dir;
    return dir + QDir::separator();
}

QString withoutTrailingSeparator(const QString& dir) {
    QString result = dir;
    // size() > 1 keeps a lone root: "/" stays "/", while "a//" becomes "a".
    while (result.size() > 1 &&
           (result.endsWith(QLatin1Char('/')) || result.endsWith(QLatin1Char('\\'))))
        result.chop(1);
    return result;
}

QString subdirectory(const QString& dir, const QString& name) {
    return withTrailingSeparator(dir) + name + QDir::separator();
}

QString filePath(const QString& dir, const QString& name) {
    return withTrailingSeparator(dir) + name;
}

QString picturesFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // A pictures location that is empty or is not a folder falls back to home.
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

QString defaultBackupFolder(const QString& appDir) {
    return subdirectory(appDir, QStringLiteral("backup"));
}

} // namespace tessera
