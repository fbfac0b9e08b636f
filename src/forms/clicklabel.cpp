/*
 * Emits clicked when the left button is released inside the enabled label; releasing outside it
 * emits nothing.
 */
#include "forms/clicklabel.h"

#include <QMouseEvent>

namespace tessera {

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled() &&
        rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace tessera
