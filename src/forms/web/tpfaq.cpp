/*
 * A web window for frequently asked questions: this sets its name and title, and the header's
 * page() picks the page.
 */
#include "forms/web/tpfaq.h"

namespace tessera {

TPFAQ::TPFAQ(TesseraApp& app, QWidget* parent) : TPWebWindow(app, QStringLiteral("FAQ"), parent) {
    setObjectName(QStringLiteral("TPFAQ"));
    setWindowTitle(QStringLiteral("Preguntas frecuentes"));
}

} // namespace tessera
