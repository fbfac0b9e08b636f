/*
 * Keeps the whole text in full_ and shows a copy cut with a trailing ellipsis to fit the label's
 * width. It recomputes that copy on each new text, resize and show, and puts the whole text in the
 * tooltip only when it was cut.
 */
#include "forms/elidinglabel.h"

#include <QResizeEvent>
#include <algorithm>

namespace tessera {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    // Ignored lets the layout shrink the label below its text's width, which is what gives elide
    // something to cut.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidingLabel::setFullText(const QString& text) {
    full_ = text;
    elide();
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidingLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    elide();
}

void ElidingLabel::elide() {
    // A label not laid out yet has no width to cut the text to.
    if (!isVisible()) {
        setText(full_);
        setToolTip(QString());
        return;
    }
    const int room = contentsRect().width() - 2 * margin() - std::max(0, indent());
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, room));
    setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}

} // namespace tessera
