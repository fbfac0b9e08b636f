#include "forms/newsnotice.h"

#include <QPainter>
#include <QTimer>

namespace tessera {

namespace {
constexpr int StepMs = 40;
constexpr int StepPixels = 1;
} // namespace

NewsNotice::NewsNotice(QWidget* parent) : ClickLabel(parent), scroll_(new QTimer(this)) {
    scroll_->setInterval(StepMs);
    connect(scroll_, &QTimer::timeout, this, [this] {
        // Once the text has left on the left it comes in again from the right.
        const int span = contentsRect().width() + fontMetrics().horizontalAdvance(notice_);
        offset_ = (offset_ + StepPixels) % std::max(span, 1);
        update();
    });
}

void NewsNotice::setNotice(const QString& text) {
    notice_ = text;
    // The text begins at the pane's left edge, readable at once, and then moves on.
    offset_ = contentsRect().width();
    setToolTip(text);
    if (text.isEmpty())
        scroll_->stop();
    else
        scroll_->start();
    update();
}

void NewsNotice::paintEvent(QPaintEvent* event) {
    ClickLabel::paintEvent(event); // the pane's frame
    if (notice_.isEmpty()) return;
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Link));
    painter.drawText(area.translated(area.width() - offset_, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     notice_);
}

} // namespace tessera
