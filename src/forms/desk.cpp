#include "forms/desk.h"

#include "forms/icons.h"
#include "interface/windowgeometry.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTabWidget>
#include <algorithm>

namespace tessera {

void DeskArea::setDesk(QWidget* desk) {
    desk_ = desk;
    desk->installEventFilter(this);
}

void DeskArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool DeskArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == desk_ && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void DeskArea::place() {
    if (!desk_) return;
    desk_->move(windowgeometry::deskPosition(rect(), 0, false, desk_->size()));
}

DeskSurface::DeskSurface(QWidget* parent) : QWidget(parent), hint_(new QLabel(this)) {
    hint_->setObjectName(QStringLiteral("L_Escritorio_Vacio"));
    hint_->setText(QStringLiteral("Elige un libro de tu librería"));
    hint_->setAlignment(Qt::AlignCenter);
    QFont font = hint_->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setItalic(true);
    hint_->setFont(font);
    hint_->setStyleSheet(QStringLiteral("color: rgba(255, 238, 210, 220);"));
    auto* shadow = new QGraphicsDropShadowEffect(hint_);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(40, 20, 6, 160));
    hint_->setGraphicsEffect(shadow);
}

void DeskSurface::watch(std::initializer_list<QWidget*> parts) {
    for (QWidget* part : parts) {
        parts_.push_back(part);
        part->installEventFilter(this);
    }
    hint_->setVisible(!anyPartVisible());
}

bool DeskSurface::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        hint_->setVisible(!anyPartVisible());
        update();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DeskSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    hint_->setGeometry(rect().adjusted(20, 0, -20, -height() / 10));
}

// Drawing the wood is the dearest part of showing the main window, and the desk passes
// through the same few sizes again and again (start, layout, maximising, a window put back
// to its size), so the last textures drawn are kept for every desk of the process.
const QPixmap& DeskSurface::woodFor(QSize size) {
    static QList<QPixmap> recent;
    constexpr qsizetype Kept = 4;
    for (qsizetype i = 0; i < recent.size(); ++i)
        if (recent[i].size() == size) {
            recent.move(i, 0);
            return recent.front();
        }
    recent.prepend(woodTexture(size));
    if (recent.size() > Kept) recent.removeLast();
    return recent.front();
}

void DeskSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, 0, woodFor(size()));
    paintFrame(p);
    const QRect pages = visiblePages();
    if (!pages.isEmpty()) paintBoards(p, pages);
    if (anyPartVisible()) paintSpine(p);
}

bool DeskSurface::anyPartVisible() const {
    return std::any_of(parts_.begin(), parts_.end(),
                       [](const QWidget* w) { return !w->isHidden(); });
}

QRect DeskSurface::visiblePages() const {
    QRect pages;
    for (const QWidget* part : parts_)
        if (!part->isHidden() && qobject_cast<const QTabWidget*>(part))
            pages = pages.united(part->geometry());
    return pages;
}

void DeskSurface::paintFrame(QPainter& p) const {
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(58, 32, 14), 1));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(QColor(214, 164, 112, 90), 1));
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
}

void DeskSurface::paintBoards(QPainter& p, const QRect& pages) const {
    const QRectF board = QRectF(pages).adjusted(-9, -9, 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 8, 0, 80));
    p.drawRoundedRect(board.translated(4, 6), 8, 8);
    QLinearGradient leather(board.topLeft(), board.bottomLeft());
    leather.setColorAt(0, QColor(122, 36, 34));
    leather.setColorAt(1, QColor(86, 22, 22));
    p.setPen(QPen(QColor(58, 14, 12), 1));
    p.setBrush(leather);
    p.drawRoundedRect(board, 8, 8);
}

void DeskSurface::paintSpine(QPainter& p) const {
    const QRectF spine(width() / 2.0 - 10, 14, 20, height() - 28);
    QLinearGradient g(spine.topLeft(), spine.topRight());
    g.setColorAt(0, QColor(60, 16, 14));
    g.setColorAt(0.5, QColor(128, 44, 38));
    g.setColorAt(1, QColor(60, 16, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(spine, 4, 4);
}

void CoverSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient leather(r.topLeft(), r.bottomRight());
    leather.setColorAt(0, QColor(132, 40, 36));
    leather.setColorAt(1, QColor(84, 20, 20));
    p.setPen(QPen(QColor(50, 12, 10), 1));
    p.setBrush(leather);
    p.drawRoundedRect(r, 6, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(214, 176, 96, 200), 1.5));
    p.drawRoundedRect(r.adjusted(18, 18, -18, -18), 3, 3);
    p.setPen(QPen(QColor(214, 176, 96, 120), 1));
    p.drawRoundedRect(r.adjusted(24, 24, -24, -24), 2, 2);
}

} // namespace tessera
