/*
 * Sets up the public library's web window on the shared base: its tag, object name and title.
 */
#include "forms/web/tplibreriapublica.h"

namespace tessera {

TPLibreriaPublica::TPLibreriaPublica(TesseraApp& app, QWidget* parent)
    : TPWebWindow(app, QStringLiteral("PUB_LIB"), parent) {
    setObjectName(QStringLiteral("TPLibreriaPublica"));
    setWindowTitle(QStringLiteral("Librería pública"));
}

} // namespace tessera
