// Renders the program's own mark as the PNG icons of a desktop installation:
// render-icon OUTDIR NAME SIZE... writes OUTDIR/SIZExSIZE/apps/NAME.png.
#include "forms/icons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: render-icon OUTDIR NAME SIZE...\n", stderr);
        return 2;
    }
    for (const QString& text : arguments.mid(3)) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size < 8 || size > 1024) {
            std::fprintf(stderr, "render-icon: not a size: %s\n", qPrintable(text));
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(1)).arg(size);
        const QString file = dir + QLatin1Char('/') + arguments.at(2) + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !tessera::iconPixmap(tessera::Icon::Tessera, size).save(file)) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
