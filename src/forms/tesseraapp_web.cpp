#include "forms/tesseraapp.h"

#include "forms/web/tpwebwindow.h"

namespace tessera {

void TesseraApp::connectWebCommands() {}

void TesseraApp::openWebWindow(TPWebWindow& window) {
    window.exec();
}

} // namespace tessera
