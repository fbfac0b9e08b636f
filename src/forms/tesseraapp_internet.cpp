#include "forms/tesseraapp.h"

namespace tessera {

void TesseraApp::connectInternetCommands() {}
void TesseraApp::checkNews() {}
void TesseraApp::showNews() {}

} // namespace tessera
