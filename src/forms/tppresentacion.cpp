/*
 * Shows the splash window and writes its activation and deactivation to the log. The constructor
 * fixes the window's size, hides a version label and lays two sunken status panes along the bottom
 * edge. A show event that is not spontaneous queues `activate`, which logs "ACT PRES" once per
 * showing. A hide event logs "DES PRES" only after such an activation and clears the flag, so the
 * two messages come in pairs. `paintEvent` draws the background gradient, a tile mosaic and the
 * title texts straight onto the widget.
 */
#include "forms/tppresentacion.h"

#include "shell/context.h"

#include <QHideEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QShowEvent>

namespace tessera {

namespace {
// The fixed window size; the two panes share the bottom 22-pixel strip, split at x = 170.
constexpr int Width = 460;
constexpr int Height = 280;
constexpr int PaneHeight = 22;

QLabel* pane(QWidget* parent, const char* name, QRect geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(6);
    label->setStyleSheet(QStringLiteral("color: rgb(215, 225, 240);"));
    return label;
}
} // namespace

TPPresentacion::TPPresentacion(Context& ctx)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ctx_(ctx) {
    setObjectName(QStringLiteral("TPPresentacion"));
    setFixedSize(Width, Height);
    L_Version = new QLabel(this);
    L_Version->setObjectName(QStringLiteral("L_Version"));
    L_Version->hide();
    // With these numbers Panel_Version spans x 0..169 and Panel_Accion spans 170..459, both from y
    // = 280 - 22 = 258 to the bottom edge.
    Panel_Version = pane(this, "Panel_Version", QRect(0, Height - PaneHeight, 170, PaneHeight));
    Panel_Accion =
        pane(this, "Panel_Accion", QRect(170, Height - PaneHeight, Width - 170, PaneHeight));
}

void TPPresentacion::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows the program asks for start an activation; spontaneous ones coming from the window
    // system are skipped.
    if (event->spontaneous()) return;
    // Logging lets messages run, which must wait until the showing is over.
    QMetaObject::invokeMethod(this, &TPPresentacion::activate, Qt::QueuedConnection);
}

void TPPresentacion::activate() {
    // The queued call can land after the window was hidden again, or after an activation was
    // already logged, so both cases are dropped here.
    if (!isVisible() || activated_) return;
    activated_ = true;
    ctx_.log(QStringLiteral("ACT PRES"));
}

void TPPresentacion::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Without a logged activation there is nothing to close, which keeps "DES PRES" from appearing
    // alone.
    if (event->spontaneous() || !activated_) return;
    activated_ = false;
    ctx_.log(QStringLiteral("DES PRES"));
}

void TPPresentacion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0, QColor(28, 58, 94));
    sky.setColorAt(1, QColor(12, 28, 48));
    p.fillRect(rect(), sky);

    // A small mosaic of tiles: the program's emblem.
    static const QColor Tiles[] = {QColor(230, 180, 60), QColor(200, 90, 60), QColor(90, 160, 120),
                                   QColor(80, 130, 200), QColor(240, 230, 210)};
    const int tile = 18;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            // Skips the cells whose row + col is 3 or 7, for example (0,3) or (3,4): 6 of the 25
            // cells stay empty.
            if ((row + col) % 4 == 3) continue;
            p.setPen(Qt::NoPen);
            // Colour index (row*3 + col*2) % 5; row 1, col 2 gives 7 % 5 = 2, the third colour.
            p.setBrush(Tiles[(row * 3 + col * 2) % 5]);
            // 18-pixel tiles with 3-pixel gaps from (40, 60); column 4 starts at 40 + 4*21 = 124
            // and ends at 142, left of the title at x = 170.
            p.drawRoundedRect(QRectF(40 + col * (tile + 3), 60 + row * (tile + 3), tile, tile), 3,
                              3);
        }

    p.setPen(QColor(245, 240, 225));
    QFont title(font());
    title.setPointSize(34);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(170, 60, Width - 180, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tessera"));
    QFont sub(font());
    sub.setPointSize(12);
    p.setFont(sub);
    p.setPen(QColor(200, 215, 235));
    p.drawText(QRect(172, 120, Width - 180, 50), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Aprende, practica, recuerda.\nLearn, practise, remember."));
}

} // namespace tessera
