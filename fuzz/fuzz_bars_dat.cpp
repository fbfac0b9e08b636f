// bars.dat, the toolbar layout, restored onto a main window with bars.
#include "harness.h"

#include "forms/barslayout.h"

#include <QMainWindow>
#include <QToolBar>

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(true)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QMainWindow* window = [] {
        auto* w = new QMainWindow;
        for (const char* name : {"Bar_Principal", "Bar_Libro", "Bar_Edicion"}) {
            QToolBar* bar = w->addToolBar(QString::fromLatin1(name));
            bar->setObjectName(QString::fromLatin1(name));
            bar->addAction(QStringLiteral("Action"));
        }
        return w;
    }();
    const QString path = appPath(QStringLiteral("bars.dat"));
    if (!writeFile(path, bytes(data, size))) fail("cannot write the input");
    loadBarsLayout(*window, path);
    barsLayoutChanged(*window);
    return 0;
}
