/*
 * Paints the pictures of the web windows. The loading background is a vertical sky gradient with a
 * white radial halo and the globe icon at its centre, scaled to the area it fills. The loading
 * glyphs are small rings of eight dots, with two opposite dots lit.
 */
#include "forms/web/webpictures.h"

#include "forms/icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>

namespace tessera {

namespace {

const QColor SkyTop{198, 222, 246};
const QColor SkyBottom{246, 250, 255};
const QColor Ring{52, 120, 200};

void paintSky(QPainter& p, QSize size) {
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, SkyTop);
    sky.setColorAt(1, SkyBottom);
    p.fillRect(QRect(QPoint(0, 0), size), sky);
}

void paintHalo(QPainter& p, QPointF centre, qreal radius) {
    QRadialGradient halo(centre, radius);
    halo.setColorAt(0, QColor(255, 255, 255, 200));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, radius, radius);
}

} // namespace

QPixmap webBackground(QSize size) {
    // Expanded to at least 1×1, so a window not yet laid out still gets a valid pixmap.
    const QSize area = size.expandedTo(QSize(1, 1));
    QPixmap pixmap(area);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintSky(p, area);
    // The icon side is a third of the shorter side, clamped to 16..256. A 600×450 area gives 150,
    // 30×30 gives 10 and then 16, and 2000×1500 gives 500 and then 256.
    const int side = std::clamp(std::min(area.width(), area.height()) / 3, 16, 256);
    const QPointF centre(area.width() / 2.0, area.height() / 2.0);
    paintHalo(p, centre, side);
    p.drawPixmap(QPointF(centre.x() - side / 2.0, centre.y() - side / 2.0),
                 iconPixmap(Icon::Globe, side));
    return pixmap;
}

// A ring of eight dots, the bright one a quarter turn further on in the second glyph.
QPixmap loadingGlyph(int index) {
    constexpr int Side = 16;
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(Side / 2.0, Side / 2.0);
    // bright is 0 or 2. Dots 0 and 4 light in glyph 0, and dots 2 and 6 in glyph 1, each pair
    // being opposite ends of a diameter.
    const int bright = (index % LoadingGlyphs) * 2;
    for (int dot = 0; dot < 8; ++dot) {
        const qreal angle = dot * M_PI / 4;
        // Dots sit 5.5 px from the centre at 8, so even a lit dot of radius 2 stays within the 16
        // px square.
        const QPointF at = centre + QPointF(qCos(angle), qSin(angle)) * 5.5;
        const bool lit = dot == bright || dot == (bright + 4) % 8;
        p.setBrush(lit ? Ring : Ring.lighter(175));
        p.drawEllipse(at, lit ? 2.0 : 1.4, lit ? 2.0 : 1.4);
    }
    return pixmap;
}

} // namespace tessera
