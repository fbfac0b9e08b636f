#include "forms/web/tplibreriapublica.h"

#include "forms/frame.h"

namespace tessera {

TPLibreriaPublica::TPLibreriaPublica(TesseraApp& app, QWidget* parent)
    : TPWebWindow(app, QStringLiteral("PUB_LIB"), parent) {
    setObjectName(QStringLiteral("TPLibreriaPublica"));
    buildFrame(*this, QStringLiteral("Librería pública"), QSize(800, 600));
}

} // namespace tessera
