#include "forms/web/tpwebwindow.h"

#include <QTimer>

namespace tessera {

TPWebWindow::TPWebWindow(TesseraApp& app, const QString& tag, QWidget* parent)
    : TPForm(app, tag, parent) {
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
}

} // namespace tessera
