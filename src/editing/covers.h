#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace tessera {

class Context;
class Library;

namespace covers {
// The covers folder is read up to this many bitmaps, of file names up to this length.
constexpr int MaxFiles = 1024;
constexpr int MaxNameLength = 259;
// The icon chooser shows the icons in pages of 5 rows of 8.
constexpr int Columns = 8;
constexpr int Rows = 5;
constexpr int PageSize = Columns * Rows;
} // namespace covers

// One icon a book may wear on its shelf.
struct CoverIcon {
    QString path; // the bitmap
    QString name; // what a person reads for it
};

// "01_ruby_star.bmp" reads "Ruby star": no leading number, no extension, words apart.
QString readableCoverName(const QString& fileName);

// The *.bmp files of a folder by name, at most MaxFiles, leaving out names too long to keep.
QStringList coverBitmaps(const QString& folder);

// The icons of the open book: entry 0 its own working image.bmp, then the bitmaps of the
// application directory's covers folder.
QList<CoverIcon> coverIcons(const Context& ctx);

// Pages of the icon chooser for a number of icons (at least one page).
int coverPageCount(int icons);

// The book takes icon `index` of the list: the picture becomes its large and small image
// on the shelf, and an icon other than its own is copied over the working image.bmp so
// that the book keeps it when it is packed. False when the bitmap cannot be read or copied;
// then nothing changed.
bool applyCoverIcon(Context& ctx, Library& library, const QString& bookName,
                    const QList<CoverIcon>& icons, int index);

} // namespace tessera
