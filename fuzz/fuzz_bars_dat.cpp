// bars.dat, the toolbar layout, restored onto a main window with bars; then the layout the
// window saves restored in its turn.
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
    // Whatever layout the window took, the layout it saves must load again.
    const QString again = appPath(QStringLiteral("bars2.dat"));
    if (!saveBarsLayout(*window, again) || !loadBarsLayout(*window, again))
        fail("a saved layout did not load");
    return 0;
}
