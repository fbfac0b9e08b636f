/*
 * Lists the cover bitmaps a book can take, gives each one a readable name, and applies the one
 * chosen. coverIcons puts the book's own icon first, with no name, followed by the folder's
 * bitmaps in name order. applyCoverIcon takes an index into that same list.
 */
#include "editing/covers.h"

#include "library/library.h"
#include "shell/context.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"

#include <QDir>
#include <QFileInfo>

namespace tessera {

QString readableCoverName(const QString& fileName) {
    QString base = QFileInfo(fileName).completeBaseName();
    // A leading number orders the files; it is no part of the name.
    qsizetype start = 0;
    while (start < base.size() && base.at(start).isDigit())
        ++start;
    // The number is dropped only when a separator follows it: "12-blue.bmp" reads "Blue", but an
    // all-digit "2024.bmp" keeps "2024".
    if (start > 0 && start < base.size() &&
        (base.at(start) == u'_' || base.at(start) == u'-' || base.at(start) == u' '))
        base = base.mid(start + 1);
    base.replace(u'_', u' ').replace(u'-', u' ');
    base = base.simplified();
    // A name made only of separators, such as "_.bmp", falls back to the plain base name "_".
    if (base.isEmpty()) return QFileInfo(fileName).completeBaseName();
    base[0] = base.at(0).toUpper();
    return base;
}

QStringList coverBitmaps(const QString& folder) {
    QStringList found;
    const QDir dir(folder);
    if (!dir.exists()) return found;
    const QStringList names =
        dir.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.BMP")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        // A file matched by both patterns is listed once, and only the files kept count toward
        // MaxFiles.
        if (name.size() > covers::MaxNameLength || found.contains(dir.filePath(name))) continue;
        found << dir.filePath(name);
        if (found.size() == covers::MaxFiles) break;
    }
    return found;
}

QList<CoverIcon> coverIcons(const Context& ctx) {
    QList<CoverIcon> icons{{ctx.appFile(filenames::Icon), QString()}};
    for (const QString& path : coverBitmaps(ctx.appFile(QStringLiteral("covers"))))
        icons << CoverIcon{path, readableCoverName(path)};
    return icons;
}

int coverPageCount(int icons) {
    // Ceiling division: 41 icons give 1 + 1 = 2 pages, and no icons still give 1.
    const int pages = icons / covers::PageSize + (icons % covers::PageSize ? 1 : 0);
    return std::max(pages, 1);
}

bool applyCoverIcon(Context& ctx, Library& library, const QString& bookName,
                    const QList<CoverIcon>& icons, int index) {
    if (index < 0 || index >= icons.size()) return false;
    // The bitmap is read before anything is copied, so an unreadable one changes nothing. Entry 0
    // is the working image itself and is not copied.
    const QImage picture(icons[index].path);
    if (picture.isNull()) return false;
    const QString own = ctx.appFile(filenames::Icon);
    if (index > 0 && !copyFile(ctx, icons[index].path, own, false, CopyFailure::Tolerated))
        return false;
    library.setCovers(bookName, picture);
    return true;
}

} // namespace tessera
