/*
 * Sets up the forum's web window: its tag, object name and title.
 */
#include "forms/web/tpforo.h"

namespace tessera {

TPForo::TPForo(TesseraApp& app, QWidget* parent)
    : TPWebWindow(app, QStringLiteral("FORUM"), parent) {
    setObjectName(QStringLiteral("TPForo"));
    setWindowTitle(QStringLiteral("Foro"));
}

} // namespace tessera
