#include "forms/tesseraapp.h"
#include "forms/web/webengine.h"
#include "shell/platform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    tessera::prepareWebEngine();
    QApplication application(argc, argv);
    // The program asks before it ends; the last closed window alone does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop finds the installed menu entry and icon of the windows by this name.
    QApplication::setDesktopFileName(QStringLiteral("org.tessera.Tessera"));
    const QString appDir = tessera::applicationDirectory(QApplication::arguments(),
                                                         QApplication::applicationDirPath());
    tessera::TesseraApp app(appDir, tessera::InstanceGuard::keyFromEnvironment(),
                            tessera::Context::delayScaleFromEnvironment());
    return app.run();
}
