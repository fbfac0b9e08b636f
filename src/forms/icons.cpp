// The painted icons and pictures every window shares. Icons are drawn on a
// 24 x 24 canvas and rendered at the sizes the bars ask for.
#include "forms/icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>
#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace tessera {

namespace {

using IconPainter = void (*)(QPainter&);

// These are the shared colours. The helpers below derive outlines and highlights from them with
// darker() and lighter(), so changing one recolours every icon that uses it.
const QColor Blue{52, 120, 200};
const QColor Green{58, 158, 82};
const QColor Red{206, 64, 56};
const QColor Amber{236, 168, 48};
const QColor Brown{146, 98, 56};
const QColor Slate{88, 100, 118};
const QColor Steel{150, 158, 170};
const QColor Paper{255, 252, 242};

// darker(170) divides the fill's brightness by 1.7. Round caps and joins keep short strokes smooth
// at 16 pixels.
QPen outline(const QColor& fill, qreal width = 1.0) {
    return QPen(fill.darker(170), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Sets a vertical gradient that runs from a lighter tint at y = top to the plain fill at y =
// bottom, in the painter's current coordinates. Callers pass the shape's own top and bottom so the
// shading spans just that shape. For example, shaded(p, Red, 3, 12) lights the house roof from its
// apex at 3 down to its eaves at 12.
void shaded(QPainter& p, const QColor& fill, qreal top, qreal bottom) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, fill.lighter(140));
    g.setColorAt(1, fill);
    p.setPen(outline(fill));
    p.setBrush(g);
}

void flat(QPainter& p, const QColor& fill) {
    p.setPen(outline(fill));
    p.setBrush(fill);
}

// Pen only. The brush is cleared so the ellipses and polygons drawn after it stay hollow.
void stroke(QPainter& p, const QColor& colour, qreal width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// The pixel size is in painter units, so the 24-unit canvas scale shrinks or grows the glyph along
// with the shapes around it.
void glyph(QPainter& p, const QRectF& box, const QString& text, const QColor& colour, int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(pixels);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// Draws a shaft from "from" to "to" with a filled head at "to". Each side of the head starts as a
// line pointing back along the shaft, cut to 2.2 times the width and turned 35 degrees either way.
// A wider stroke therefore gets a larger head: with width 2.2 each side is 4.84 units long.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width) {
    stroke(p, colour, width);
    const QLineF shaft(to, from);
    QLineF side1 = shaft, side2 = shaft;
    side1.setLength(width * 2.2);
    side2.setLength(width * 2.2);
    side1.setAngle(shaft.angle() + 35);
    side2.setAngle(shaft.angle() - 35);
    // The shaft is drawn before the pen changes, because the head is outlined in a darker pen.
    p.drawLine(from, to);
    p.setPen(outline(colour));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF{to, side1.p2(), side2.p2()});
}

// Draws another icon shrunk around a centre; used for badges and the clock bar.
void drawScaled(QPainter& p, IconPainter paint, QPointF centre, qreal scale) {
    // save and restore keep the caller's transform. The translate, scale, translate order maps the
    // icon's centre (12, 12) onto centre, so at scale 0.55 the 24-unit icon shrinks to about 13
    // units around that point.
    p.save();
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-12, -12);
    paint(p);
    p.restore();
}

void windowFrame(QPainter& p) {
    flat(p, Paper);
    p.setPen(outline(Slate));
    p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawRect(QRectF(3, 5, 18, 2.5));
}

void paintPin(QPainter& p) {
    // After moving to the canvas centre and rotating 40 degrees, the coordinates below run along
    // the pin's own axis, with the needle at positive y and the head at negative y.
    p.save();
    p.translate(12, 12);
    p.rotate(40);
    stroke(p, Slate, 1.6);
    p.drawLine(QPointF(0, 2), QPointF(0, 11));
    shaded(p, Red, -10, 3);
    p.drawRoundedRect(QRectF(-5.5, -10.5, 11, 4), 2, 2);
    p.drawRect(QRectF(-2.5, -6.5, 5, 6.5));
    p.drawRoundedRect(QRectF(-6.5, 0, 13, 3), 1.5, 1.5);
    p.restore();
}

void paintGear(QPainter& p) {
    // The gear is one path: a radius 7 disc united with eight rounded teeth, each the same
    // rectangle rotated by a multiple of 45 degrees. The radius 3 hole is cut out of that path so
    // the centre is left transparent rather than painted over.
    QPainterPath gear;
    gear.addEllipse(QPointF(0, 0), 7, 7);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-2.2, -10.5, 4.4, 5), 1, 1);
        gear = gear.united(QTransform().rotate(i * 45).map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 3, 3);
    p.save();
    // The path is centred on the origin, so it is moved to (12, 12). The gradient bounds of -10 to
    // 10 are in these moved coordinates.
    p.translate(12, 12);
    shaded(p, Slate, -10, 10);
    p.drawPath(gear.subtracted(hole));
    p.restore();
}

void paintGlobe(QPainter& p) {
    QRadialGradient g(QPointF(9, 8), 14);
    g.setColorAt(0, Blue.lighter(170));
    g.setColorAt(1, Blue);
    p.setPen(outline(Blue));
    p.setBrush(g);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    // Clipping to the globe's disc lets the meridian and latitude lines run across the full canvas
    // without spilling past the rim.
    QPainterPath clip;
    clip.addEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setClipPath(clip);
    stroke(p, QColor(255, 255, 255, 210), 1.1);
    p.drawEllipse(QPointF(12, 12), 4, 9.5);
    p.drawLine(QPointF(12, 2), QPointF(12, 22));
    for (qreal y : {7.0, 12.0, 17.0})
        p.drawLine(QPointF(2, y), QPointF(22, y));
    // Clipping is switched off again so that nothing drawn later with the same painter is cut to
    // the disc.
    p.setClipping(false);
}

void paintTable(QPainter& p) {
    flat(p, Paper);
    p.drawRoundedRect(QRectF(3, 4, 18, 16), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawRect(QRectF(3.5, 4.5, 17, 3.5));
    p.setBrush(Amber.lighter(130));
    p.drawRect(QRectF(9, 12, 6, 4));
    stroke(p, Steel, 0.8);
    for (qreal x : {9.0, 15.0})
        p.drawLine(QPointF(x, 8), QPointF(x, 20));
    for (qreal y : {12.0, 16.0})
        p.drawLine(QPointF(3, y), QPointF(21, y));
}

void paintBuilding(QPainter& p) {
    const QColor stone(214, 196, 160);
    shaded(p, stone, 3, 10);
    p.drawPolygon(QPolygonF{{2, 9}, {12, 3}, {22, 9}});
    flat(p, stone.lighter(110));
    for (qreal x : {4.5, 9.0, 13.5, 18.0})
        p.drawRect(QRectF(x, 10, 2, 8.5));
    shaded(p, stone, 18, 21);
    p.drawRect(QRectF(2.5, 18.5, 19, 2.5));
}

void paintHouse(QPainter& p) {
    shaded(p, Paper, 10, 21);
    p.drawRect(QRectF(5, 11, 14, 10));
    shaded(p, Red, 3, 12);
    p.drawPolygon(QPolygonF{{2, 12}, {12, 3}, {22, 12}});
    shaded(p, Blue, 14, 21);
    p.drawRect(QRectF(10, 14.5, 4, 6.5));
}

void paintEnvelope(QPainter& p) {
    shaded(p, Paper, 6, 19);
    p.drawRoundedRect(QRectF(2.5, 6, 19, 13), 1, 1);
    stroke(p, Slate, 1.1);
    p.drawPolyline(QPolygonF{{2.5, 6.5}, {12, 13.5}, {21.5, 6.5}});
}

void paintBubbles(QPainter& p) {
    shaded(p, Green, 9, 19);
    p.drawRoundedRect(QRectF(9, 9, 13, 9), 3, 3);
    p.drawPolygon(QPolygonF{{17, 17.5}, {19.5, 21.5}, {19.5, 17.5}});
    shaded(p, Blue, 3, 13);
    p.drawRoundedRect(QRectF(2, 3, 14, 10), 3, 3);
    p.drawPolygon(QPolygonF{{5, 12.5}, {4.5, 17}, {9, 12.5}});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (qreal x : {5.5, 9.0, 12.5})
        p.drawEllipse(QPointF(x, 8), 1.1, 1.1);
}

// The question and info icons share this blue disc. Each draws its character in white, bold, at 15
// pixels, in the disc's bounding box.
void paintCircleGlyph(QPainter& p, const QString& text) {
    QRadialGradient g(QPointF(9, 8), 14);
    g.setColorAt(0, Blue.lighter(160));
    g.setColorAt(1, Blue);
    p.setPen(outline(Blue));
    p.setBrush(g);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    glyph(p, QRectF(2, 2, 20, 20), text, Qt::white, 15);
}

void paintQuestion(QPainter& p) {
    paintCircleGlyph(p, QStringLiteral("?"));
}

void paintInfo(QPainter& p) {
    paintCircleGlyph(p, QStringLiteral("i"));
}

void paintLifebuoy(QPainter& p) {
    const QRectF ring(5, 5, 14, 14);
    stroke(p, Paper, 5);
    p.drawEllipse(ring);
    // Flat caps end the red segments squarely. drawArc takes sixteenths of a degree, so each
    // 50-degree arc starts 90 degrees after the last, leaving 40-degree white gaps on the ring
    // drawn first.
    p.setPen(QPen(Red, 5, Qt::SolidLine, Qt::FlatCap));
    for (int start : {20, 110, 200, 290})
        p.drawArc(ring, start * 16, 50 * 16);
    stroke(p, Red.darker(150), 0.8);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
}

void paintLogout(QPainter& p) {
    flat(p, Brown.lighter(150));
    p.drawRect(QRectF(3, 3, 11, 18));
    shaded(p, Brown, 3, 21);
    p.drawPolygon(QPolygonF{{3, 3}, {9, 5}, {9, 22.5}, {3, 21}});
    arrow(p, QPointF(11, 12), QPointF(22, 12), Green, 2.2);
}

void paintPerson(QPainter& p) {
    shaded(p, Blue, 2, 11);
    p.drawEllipse(QPointF(10, 7), 4, 4);
    QPainterPath body;
    body.moveTo(2.5, 21);
    // The body is one cubic curve that rises from (2.5, 21) to about y 15 and comes back down at
    // (17.5, 21). closeSubpath joins its two ends along the bottom.
    body.cubicTo(2.5, 13, 17.5, 13, 17.5, 21);
    body.closeSubpath();
    shaded(p, Blue, 12, 21);
    p.drawPath(body);
}

void paintKey(QPainter& p) {
    // Each stroke is drawn twice, first 4.2 wide in dark amber and then 2.4 wide in amber. This
    // leaves a 0.9-unit dark rim on either side of the bright core.
    stroke(p, Amber.darker(140), 4.2);
    p.drawLine(QPointF(10, 14), QPointF(20, 14));
    p.drawLine(QPointF(17.5, 14), QPointF(17.5, 18));
    stroke(p, Amber, 2.4);
    p.drawLine(QPointF(10, 14), QPointF(20, 14));
    p.drawLine(QPointF(17.5, 14), QPointF(17.5, 18));
    shaded(p, Amber, 9, 19);
    p.drawEllipse(QPointF(7, 14), 4.5, 4.5);
    flat(p, Paper);
    p.drawEllipse(QPointF(6, 14), 1.5, 1.5);
}

void paintAdmin(QPainter& p) {
    paintPerson(p);
    // The key is shrunk to 0.55 around (17, 17), in the person's lower right corner.
    drawScaled(p, paintKey, QPointF(17, 17), 0.55);
}

void paintPower(QPainter& p) {
    QRadialGradient g(QPointF(10, 9), 14);
    g.setColorAt(0, Red.lighter(150));
    g.setColorAt(1, Red);
    p.setPen(outline(Red));
    p.setBrush(g);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    stroke(p, Qt::white, 2.2);
    // The ring is an arc of 290 degrees starting at 125 degrees, measured counter-clockwise from
    // three o'clock. It ends at 55 degrees, so its 70-degree gap is centred straight up, where the
    // bar is drawn.
    p.drawArc(QRectF(6.5, 6.5, 11, 11), 125 * 16, 290 * 16);
    p.drawLine(QPointF(12, 4.5), QPointF(12, 11));
}

void paintSidePanel(QPainter& p) {
    windowFrame(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Brown.lighter(120));
    p.drawRect(QRectF(3, 7.5, 6, 11.5));
}

void paintWrench(QPainter& p) {
    QPainterPath wrench;
    wrench.addEllipse(QPointF(0, -6), 5, 5);
    wrench.addRoundedRect(QRectF(-1.8, -3, 3.6, 13), 1.8, 1.8);
    // Winding fill makes the overlapping circle and handle one solid area. simplified() then
    // merges them into a single outline, so subtracting the notch cuts through both and no seam is
    // stroked between them.
    wrench.setFillRule(Qt::WindingFill);
    QPainterPath notch;
    notch.addRect(QRectF(-1.6, -12, 3.2, 6));
    p.save();
    p.translate(12, 12);
    p.rotate(-45);
    shaded(p, Steel, -11, 10);
    p.drawPath(wrench.simplified().subtracted(notch));
    p.restore();
}

void paintBars(QPainter& p) {
    windowFrame(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Amber);
    p.drawRect(QRectF(3, 8, 18, 2.5));
    p.setBrush(Green);
    p.drawRect(QRectF(3, 11, 18, 2.5));
}

void paintPencil(QPainter& p) {
    p.save();
    p.translate(12, 12);
    // The pencil is built along the y axis and then turned 45 degrees. The rubber sits at y -10 to
    // -7, the body at -7 to 5, and the wooden tip at 5 to 10, with the lead in its last 1.8 units.
    p.rotate(45);
    shaded(p, Amber, -9, 5);
    p.drawRect(QRectF(-2.6, -7, 5.2, 12));
    flat(p, QColor(236, 140, 150));
    p.drawRoundedRect(QRectF(-2.6, -10, 5.2, 3), 1, 1);
    flat(p, QColor(240, 214, 170));
    p.drawPolygon(QPolygonF{{-2.6, 5}, {2.6, 5}, {0, 10}});
    p.setPen(Qt::NoPen);
    p.setBrush(Slate.darker(150));
    p.drawPolygon(QPolygonF{{-0.9, 8.2}, {0.9, 8.2}, {0, 10}});
    p.restore();
}

void paintBooks(QPainter& p) {
    shaded(p, Red, 7, 19);
    p.drawRect(QRectF(3.5, 7, 4, 12));
    shaded(p, Blue, 5, 19);
    p.drawRect(QRectF(8, 5, 4, 14));
    shaded(p, Green, 8, 19);
    p.drawRect(QRectF(12.5, 8, 3.5, 11));
    p.save();
    // The fourth book's lower left corner is placed on the shelf at (17, 19), and the book is
    // rotated 18 degrees about that corner so it stands tilted.
    p.translate(17, 19);
    p.rotate(18);
    shaded(p, Amber, -11, 0);
    p.drawRect(QRectF(0, -11, 3.5, 11));
    p.restore();
    // The shelf board is drawn last so it covers the books' lower ends.
    shaded(p, Brown, 19, 22);
    p.drawRect(QRectF(1.5, 19, 21, 2.5));
}

void paintStatusBar(QPainter& p) {
    windowFrame(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Slate.lighter(130));
    p.drawRect(QRectF(3, 16, 18, 3));
    p.setBrush(Paper);
    // Thin paper strips at x 8 and x 14 split the bar into three panes.
    for (qreal x : {8.0, 14.0})
        p.drawRect(QRectF(x, 16, 0.8, 3));
}

void paintBulb(QPainter& p) {
    QRadialGradient g(QPointF(10.5, 7), 9);
    g.setColorAt(0, QColor(255, 250, 200));
    g.setColorAt(1, Amber);
    p.setPen(outline(Amber));
    p.setBrush(g);
    QPainterPath glass;
    glass.addEllipse(QPointF(12, 9), 6.5, 6.5);
    glass.addRect(QRectF(9, 12, 6, 4));
    // simplified() merges the round glass and its neck into one outline, so no line is drawn where
    // they overlap.
    p.drawPath(glass.simplified());
    shaded(p, Steel, 15.5, 21);
    p.drawRoundedRect(QRectF(8.8, 15.5, 6.4, 5), 1.2, 1.2);
    stroke(p, Slate, 0.8);
    p.drawLine(QPointF(9, 17.5), QPointF(15, 17.5));
}

void paintClock(QPainter& p) {
    shaded(p, Paper, 2, 22);
    p.setPen(outline(Slate, 1.4));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    stroke(p, Slate, 1.2);
    for (int i = 0; i < 12; i += 3) {
        // fromPolar(8, angle) gives a line of length 8 from the origin. Once moved to the centre,
        // pointAt(0.8) starts the tick at radius 6.4. i takes the values 0, 3, 6 and 9, giving
        // angles 0, 90, 180 and 270, so only the four quarter marks are drawn.
        const QLineF tick = QLineF::fromPolar(8, i * 30).translated(12, 12);
        p.drawLine(tick.pointAt(0.8), tick.p2());
    }
    stroke(p, Slate.darker(130), 1.8);
    p.drawLine(QPointF(12, 12), QPointF(12, 6));
    stroke(p, Red, 1.4);
    p.drawLine(QPointF(12, 12), QPointF(16.5, 14));
}

void paintCharacterKey(QPainter& p) {
    shaded(p, Paper, 3, 21);
    p.setPen(outline(Steel, 1.2));
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
    glyph(p, QRectF(3, 3, 18, 17), QStringLiteral("Ñ"), Slate.darker(130), 13);
}

void paintPalette(QPainter& p) {
    QPainterPath board;
    board.addEllipse(QRectF(2, 4, 20, 16));
    QPainterPath thumb;
    thumb.addEllipse(QPointF(7.5, 15), 2.2, 2.2);
    shaded(p, QColor(226, 196, 150), 4, 20);
    // Subtracting the thumb hole from the board leaves that spot transparent, so whatever lies
    // behind the icon shows through it.
    p.drawPath(board.subtracted(thumb));
    const std::pair<QPointF, QColor> dots[] = {
        {{8, 9}, Red}, {{12.5, 7.5}, Amber}, {{17, 9}, Green}, {{17, 14}, Blue}};
    for (const auto& [at, colour] : dots) {
        flat(p, colour);
        p.drawEllipse(at, 1.8, 1.8);
    }
}

void paintStyles(QPainter& p) {
    const std::pair<QRectF, QColor> tiles[] = {
        {{2.5, 2.5, 11, 11}, Blue}, {{10.5, 6.5, 11, 11}, Amber}, {{6.5, 10.5, 11, 11}, Green}};
    // Tiles are drawn in table order, so each later tile overlaps the earlier ones. Each tile's
    // gradient spans its own rectangle.
    for (const auto& [rect, colour] : tiles) {
        shaded(p, colour, rect.top(), rect.bottom());
        p.drawRoundedRect(rect, 2, 2);
    }
}

void paintIconSizes(QPainter& p) {
    shaded(p, Blue, 3, 16);
    p.drawRoundedRect(QRectF(2.5, 3.5, 12, 12), 2, 2);
    shaded(p, Green, 14, 21);
    p.drawRoundedRect(QRectF(15.5, 13.5, 6, 6), 1.2, 1.2);
}

void paintMode(QPainter& p) {
    // Two sliders: one at y 7 with its knob at x 15, and one at y 16 with its knob at x 8. The
    // track is stroked first so the knob covers it. Each knob's gradient spans y - 3 to y + 3, its
    // own diameter.
    for (auto [y, knob] : {std::pair{7.0, 15.0}, std::pair{16.0, 8.0}}) {
        stroke(p, Steel, 2);
        p.drawLine(QPointF(3, y), QPointF(21, y));
        shaded(p, Blue, y - 3, y + 3);
        p.drawEllipse(QPointF(knob, y), 3, 3);
    }
}

void paintShelf(QPainter& p) {
    // The shelf commands share the books picture, and their badges tell them apart.
    paintBooks(p);
}

void paintBook(QPainter& p) {
    flat(p, Paper);
    p.drawRect(QRectF(6, 4, 13, 17));
    shaded(p, Red, 3, 21);
    p.drawRoundedRect(QRectF(4, 2.5, 13, 18), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(Red.darker(140));
    p.drawRect(QRectF(4.5, 3, 2.5, 17));
    stroke(p, Amber.lighter(120), 1);
    p.drawLine(QPointF(9.5, 7), QPointF(14.5, 7));
}

void paintDocument(QPainter& p) {
    QPainterPath page;
    page.moveTo(5, 2.5);
    page.lineTo(14, 2.5);
    page.lineTo(19, 7.5);
    page.lineTo(19, 21.5);
    page.lineTo(5, 21.5);
    page.closeSubpath();
    shaded(p, Paper, 2, 22);
    p.setPen(outline(Steel));
    p.drawPath(page);
    p.drawPolyline(QPolygonF{{14, 2.5}, {14, 7.5}, {19, 7.5}});
    stroke(p, Steel, 1);
    for (qreal y : {11.0, 14.0, 17.0})
        p.drawLine(QPointF(8, y), QPointF(16, y));
}

// Draws a radius 5.5 disc centred on (17.5, 17.5), in the lower right quarter, with a white rim
// that separates it from the base icon. It returns with a white 1.8 pen set, which the callers use
// to draw their sign.
void badge(QPainter& p, const QColor& colour) {
    QRadialGradient g(QPointF(16.5, 15.5), 7);
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(1, colour);
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(g);
    p.drawEllipse(QPointF(17.5, 17.5), 5.5, 5.5);
    stroke(p, Qt::white, 1.8);
}

void badgePlus(QPainter& p) {
    badge(p, Green);
    p.drawLine(QPointF(17.5, 14.5), QPointF(17.5, 20.5));
    p.drawLine(QPointF(14.5, 17.5), QPointF(20.5, 17.5));
}

void badgeCross(QPainter& p) {
    badge(p, Red);
    p.drawLine(QPointF(15.3, 15.3), QPointF(19.7, 19.7));
    p.drawLine(QPointF(19.7, 15.3), QPointF(15.3, 19.7));
}

// This badge is the pencil itself at 0.6 scale, with no disc behind it.
void badgePencil(QPainter& p) {
    drawScaled(p, paintPencil, QPointF(17, 17), 0.6);
}

void badgeArrowIn(QPainter& p) {
    badge(p, Blue);
    arrow(p, QPointF(20.5, 14.5), QPointF(15, 20), Qt::white, 1.6);
}

// As template arguments, each base and badge pair becomes a plain function, so it fits the table's
// IconPainter pointer type. The badge is painted second, on top of the base.
template <IconPainter Base, IconPainter Badge> void composite(QPainter& p) {
    Base(p);
    Badge(p);
}

void paintScissors(QPainter& p) {
    stroke(p, Slate, 2);
    p.drawLine(QPointF(8.5, 15), QPointF(17, 3));
    p.drawLine(QPointF(15.5, 15), QPointF(7, 3));
    stroke(p, Red, 2);
    p.drawEllipse(QPointF(7, 18), 3, 3);
    p.drawEllipse(QPointF(17, 18), 3, 3);
}

void paintCopy(QPainter& p) {
    // Two documents at 0.75 size are offset by 6 units across and 5 down. The second one is drawn
    // later, so it lies on top.
    drawScaled(p, paintDocument, QPointF(9, 9.5), 0.75);
    drawScaled(p, paintDocument, QPointF(15, 14.5), 0.75);
}

void paintPaste(QPainter& p) {
    shaded(p, Brown, 4, 22);
    p.drawRoundedRect(QRectF(4, 4, 15, 18), 2, 2);
    flat(p, Paper);
    p.drawRect(QRectF(7, 8, 9, 11));
    shaded(p, Steel, 2, 6);
    p.drawRoundedRect(QRectF(8, 2.5, 7, 4), 1.2, 1.2);
    stroke(p, Steel, 1);
    for (qreal y : {11.5, 14.5})
        p.drawLine(QPointF(9, y), QPointF(14, y));
}

void paintSave(QPainter& p) {
    shaded(p, Blue, 3, 21);
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
    flat(p, Paper);
    p.drawRect(QRectF(6.5, 12.5, 11, 8.5));
    shaded(p, Steel, 3, 9);
    p.drawRect(QRectF(7.5, 3, 9, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(Slate);
    p.drawRect(QRectF(13, 4, 2, 4));
}

void paintPicture(QPainter& p) {
    QLinearGradient sky(0, 5, 0, 19);
    sky.setColorAt(0, QColor(170, 210, 245));
    sky.setColorAt(1, QColor(225, 240, 252));
    p.setPen(outline(Slate));
    p.setBrush(sky);
    p.drawRect(QRectF(2.5, 4.5, 19, 15));
    flat(p, Amber);
    p.drawEllipse(QPointF(16.5, 9), 2.2, 2.2);
    shaded(p, Green, 10, 19);
    p.drawPolygon(QPolygonF{{3, 19}, {9, 11}, {13, 16}, {15.5, 13.5}, {21, 19}});
}

void paintPlay(QPainter& p) {
    shaded(p, Green, 4, 20);
    p.drawPolygon(QPolygonF{{7, 4}, {19.5, 12}, {7, 20}});
}

void paintPause(QPainter& p) {
    shaded(p, Amber, 5, 19);
    p.drawRoundedRect(QRectF(6, 5, 4.5, 14), 1, 1);
    p.drawRoundedRect(QRectF(13.5, 5, 4.5, 14), 1, 1);
}

void paintReset(QPainter& p) {
    const QColor light(120, 190, 255);
    stroke(p, light, 2.4);
    // The arc covers 280 degrees from 100, so it ends at 20 degrees, near (18.6, 9.6). The
    // arrowhead is drawn around that open end.
    p.drawArc(QRectF(5, 5, 14, 14), 100 * 16, 280 * 16);
    flat(p, light);
    p.drawPolygon(QPolygonF{{17.0, 5.4}, {21.6, 8.5}, {15.6, 10.7}});
}

void paintNews(QPainter& p) {
    shaded(p, Paper, 4, 20);
    p.setPen(outline(Steel));
    p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(Slate);
    p.drawRect(QRectF(5, 7, 14, 2.5));
    p.setBrush(Blue.lighter(140));
    p.drawRect(QRectF(5, 11, 5.5, 6));
    stroke(p, Steel, 1);
    for (qreal y : {12.0, 14.5, 17.0})
        p.drawLine(QPointF(12.5, y), QPointF(19, y));
}

// The program's own mark: four tiles of a mosaic.
void paintTessera(QPainter& p) {
    // Four 9.5-unit tiles with a 1-unit gap between them fill the canvas from 2 to 22 in each
    // direction.
    const std::pair<QRectF, QColor> tiles[] = {{{2, 2, 9.5, 9.5}, Blue},
                                               {{12.5, 2, 9.5, 9.5}, Amber},
                                               {{2, 12.5, 9.5, 9.5}, Green},
                                               {{12.5, 12.5, 9.5, 9.5}, Red}};
    for (const auto& [rect, colour] : tiles) {
        shaded(p, colour, rect.top(), rect.bottom());
        p.drawRoundedRect(rect, 2.2, 2.2);
    }
}

// Each icon with the routine that paints it.
constexpr std::pair<Icon, IconPainter> Painters[] = {
    {Icon::Tessera, paintTessera},
    {Icon::Pin, paintPin},
    {Icon::Gear, paintGear},
    {Icon::Globe, paintGlobe},
    {Icon::Table, paintTable},
    {Icon::Building, paintBuilding},
    {Icon::House, paintHouse},
    {Icon::Envelope, paintEnvelope},
    {Icon::Bubbles, paintBubbles},
    {Icon::Question, paintQuestion},
    {Icon::Info, paintInfo},
    {Icon::Lifebuoy, paintLifebuoy},
    {Icon::Logout, paintLogout},
    {Icon::Person, paintPerson},
    {Icon::Key, paintKey},
    {Icon::Admin, paintAdmin},
    {Icon::Power, paintPower},
    {Icon::SidePanel, paintSidePanel},
    {Icon::Wrench, paintWrench},
    {Icon::Bars, paintBars},
    {Icon::Pencil, paintPencil},
    {Icon::Books, paintBooks},
    {Icon::StatusBar, paintStatusBar},
    {Icon::Bulb, paintBulb},
    {Icon::Clock, paintClock},
    {Icon::CharacterKey, paintCharacterKey},
    {Icon::Palette, paintPalette},
    {Icon::Styles, paintStyles},
    {Icon::IconSizes, paintIconSizes},
    {Icon::Mode, paintMode},
    {Icon::NewShelf, composite<paintShelf, badgePlus>},
    {Icon::RenameShelf, composite<paintShelf, badgePencil>},
    {Icon::DeleteShelf, composite<paintShelf, badgeCross>},
    {Icon::Book, paintBook},
    {Icon::NewBook, composite<paintBook, badgePlus>},
    {Icon::AddBook, composite<paintBook, badgeArrowIn>},
    {Icon::RenameBook, composite<paintBook, badgePencil>},
    {Icon::DeleteBook, composite<paintBook, badgeCross>},
    {Icon::Document, paintDocument},
    {Icon::NewRecord, composite<paintDocument, badgePlus>},
    {Icon::Scissors, paintScissors},
    {Icon::Copy, paintCopy},
    {Icon::Paste, paintPaste},
    {Icon::Save, paintSave},
    {Icon::Picture, paintPicture},
    {Icon::Play, paintPlay},
    {Icon::Pause, paintPause},
    {Icon::Reset, paintReset},
    {Icon::News, paintNews},
};
// Count minus one leaves out None. Only the number of rows is compared, so each added enumerator
// needs its own row in the table.
static_assert(std::size(Painters) == std::size_t(Icon::Count) - 1, "one painter for every icon");

// Searches the table in order. None, Count and any value without a row give nullptr.
IconPainter painterOf(Icon which) {
    for (const auto& [entry, paint] : Painters)
        if (entry == which) return paint;
    return nullptr;
}

} // namespace

QPixmap iconPixmap(Icon which, int size) {
    // The pixmap is cleared to transparent first, so a value with no painter still comes back as
    // an empty square of the requested size.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    const IconPainter paint = painterOf(which);
    if (!paint) return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling by size / 24 lets every painter draw on the 24-unit canvas. At size 16, one unit is
    // two thirds of a pixel; at size 48 it is two pixels.
    p.scale(size / 24.0, size / 24.0);
    paint(p);
    return pixmap;
}

QIcon icon(Icon which) {
    QIcon result;
    if (which == Icon::None) return result;
    // Several renderings let QIcon pick the closest size instead of scaling a single bitmap.
    for (int size : {16, 24, 32, 48})
        result.addPixmap(iconPixmap(which, size));
    return result;
}

namespace {
// The same picture in grey and faded, so that an item that is off reads at a glance.
QPixmap fadedGrey(const QPixmap& picture) {
    // Format_ARGB32 stores each scan line as plain, non-premultiplied QRgb values. The pixels can
    // therefore be rewritten in place, and alpha can change without touching the grey level.
    QImage grey = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]);
            // Alpha is multiplied by 11/20 in integer arithmetic, which is 55 percent: 255 becomes
            // 140.
            line[x] = qRgba(g, g, g, qAlpha(line[x]) * 11 / 20);
        }
    }
    return QPixmap::fromImage(grey);
}
} // namespace

QIcon toggleIcon(Icon which) {
    QIcon result;
    if (which == Icon::None) return result;
    for (int size : {16, 24, 32, 48}) {
        const QPixmap on = iconPixmap(which, size);
        // QIcon picks the On or Off picture according to whether a checkable action or button is
        // checked.
        result.addPixmap(on, QIcon::Normal, QIcon::On);
        result.addPixmap(fadedGrey(on), QIcon::Normal, QIcon::Off);
    }
    return result;
}

QIcon buttonIcon(Icon which) {
    QIcon result;
    if (which == Icon::None) return result;
    // Active gets the colour picture too, so hovering over a button does not grey it. Only the
    // Disabled state is faded.
    for (int size : {16, 20, 24, 32}) {
        const QPixmap enabled = iconPixmap(which, size);
        result.addPixmap(enabled, QIcon::Normal);
        result.addPixmap(enabled, QIcon::Active);
        result.addPixmap(fadedGrey(enabled), QIcon::Disabled);
    }
    return result;
}

QPixmap suggestionFrame(int step) {
    QPixmap pixmap(30, 34);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The rollers move apart as step grows, the upper one by 1.1 per step and the lower by 1.0.
    // Step 0 puts them at 13 and 17; step 10 puts them at 2 and 27, within the 34-pixel height.
    const qreal top = 13.0 - step * 1.1;
    const qreal bottom = 17.0 + step * 1.0;
    const QColor parchment(246, 232, 196);
    // At step 0 the scroll is closed, so only the two rollers are drawn.
    if (step > 0) {
        p.setPen(outline(parchment, 0.8));
        p.setBrush(parchment);
        p.drawRect(QRectF(4.5, top + 2, 21, bottom - top));
        stroke(p, QColor(150, 120, 80), 0.8);
        // Text lines are spaced 3 apart, starting 7 below the upper roller and stopping before the
        // lower one. At step 10 this gives lines at y 9, 12, 15, 18, 21 and 24.
        for (qreal y = top + 7; y < bottom - 1; y += 3)
            p.drawLine(QPointF(8, y), QPointF(22, y));
    }
    // The rollers are painted after the parchment so they cover its ends. Each roller has a knob
    // just past both sides.
    for (qreal y : {top, bottom}) {
        QLinearGradient wood(0, y, 0, y + 4.5);
        wood.setColorAt(0, QColor(196, 140, 82));
        wood.setColorAt(1, QColor(112, 68, 34));
        p.setPen(outline(QColor(112, 68, 34), 0.8));
        p.setBrush(wood);
        p.drawRoundedRect(QRectF(3, y, 24, 4.5), 2, 2);
        p.setBrush(QColor(90, 52, 26));
        p.drawEllipse(QPointF(2, y + 2.25), 1.8, 1.8);
        p.drawEllipse(QPointF(28, y + 2.25), 1.8, 1.8);
    }
    return pixmap;
}

QPixmap suggestionArrow(bool pressed) {
    QPixmap picture(17, 19);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 100, 60), 1));
    p.setBrush(pressed ? QColor(220, 200, 150) : QColor(250, 240, 215));
    p.drawRoundedRect(QRectF(0.5, 0.5, 16, 18), 3, 3);
    p.setBrush(pressed ? QColor(120, 90, 30) : QColor(160, 120, 40));
    p.setPen(Qt::NoPen);
    // When pressed, the colours darken and the triangle moves down one pixel.
    const qreal shift = pressed ? 1 : 0;
    p.drawPolygon(QPolygonF{{8.5, 5 + shift}, {13, 12 + shift}, {4, 12 + shift}});
    return picture;
}

QPixmap signalLamp(Lamp lamp, int size) {
    static const QColor Colours[] = {QColor(150, 150, 150), QColor(240, 150, 30),
                                     QColor(60, 180, 70)};
    // The Colours array follows the order of the Lamp enumerators, so the enum value indexes it
    // directly.
    const QColor colour = Colours[int(lamp)];
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The highlight centre sits at 38 and 35 percent of the size, up and left of the disc's
    // middle, so the lamp looks lit from that side.
    QRadialGradient glow(size * 0.38, size * 0.35, size * 0.6);
    glow.setColorAt(0, colour.lighter(170));
    glow.setColorAt(1, colour.darker(130));
    p.setPen(QPen(colour.darker(180), 1));
    p.setBrush(glow);
    p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    return picture;
}

QIcon consoleIcon(int index) {
    // The lambda runs once, on the first call, to build the static map, and every later call reads
    // from it. Indices missing from the map give an empty QIcon.
    static const std::map<int, QIcon> pictures = [] {
        std::map<int, QIcon> made;
        const auto disc = [](const QColor& colour, bool crossed) {
            QPixmap picture(16, 16);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            QRadialGradient glow(6, 5.5, 9);
            glow.setColorAt(0, colour.lighter(160));
            glow.setColorAt(1, colour.darker(125));
            p.setPen(QPen(colour.darker(170), 1));
            p.setBrush(glow);
            p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            if (crossed) {
                p.setPen(QPen(QColor(190, 30, 30), 2));
                p.drawLine(QPointF(4, 4), QPointF(12, 12));
                p.drawLine(QPointF(12, 4), QPointF(4, 12));
            }
            return QIcon(picture);
        };
        made[10] = disc(QColor(170, 170, 170), true);
        made[11] = disc(QColor(200, 200, 200), false);
        made[12] = disc(QColor(215, 60, 50), false);
        made[13] = disc(QColor(60, 180, 70), false);
        QPixmap tick(16, 16);
        tick.fill(Qt::transparent);
        QPainter p(&tick);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 90, 200), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        // end() closes the painter before the pixmap is copied into a QIcon.
        p.end();
        made[18] = QIcon(tick);
        return made;
    }();
    const auto found = pictures.find(index);
    return found == pictures.end() ? QIcon() : found->second;
}

QPixmap stripBackground(QSize size, const QColor& top, const QColor& bottom, const QColor& edge) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(edge);
    p.setBrush(g);
    // The half-pixel offset and the size one pixel smaller keep the one-pixel edge inside the
    // pixmap and sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    p.setPen(QColor(255, 255, 255, 70));
    p.drawLine(QPointF(5, 1.5), QPointF(size.width() - 5, 1.5));
    return pixmap;
}

// Grain lines on a warm brown ground; the fixed seed keeps the grain from one start to the next.
QPixmap woodTexture(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0, QColor(156, 102, 60));
    ground.setColorAt(0.5, QColor(138, 88, 50));
    ground.setColorAt(1, QColor(122, 76, 42));
    p.fillRect(pixmap.rect(), ground);
    // The number of grain lines and every draw depend on size, so the fixed seed repeats the
    // picture only for the same size.
    QRandomGenerator random(2004);
    // There is one grain line per 3 pixels of height, so 100 lines on a 300-pixel texture. Each
    // line is a sine wave sampled every 8 pixels, with amplitude from 0.5 up to 3, period from 60
    // to 219 and a random phase. Sampling runs one step past the right edge so the line reaches
    // it.
    for (int i = 0; i < size.height() / 3; ++i) {
        const qreal y = random.bounded(size.height());
        const qreal amplitude = 0.5 + random.bounded(2.5);
        const qreal period = 60 + random.bounded(160);
        const qreal phase = random.bounded(6.28);
        QPainterPath grain;
        grain.moveTo(0, y);
        for (int x = 8; x <= size.width() + 8; x += 8)
            grain.lineTo(x, y + amplitude * qSin(x / period + phase));
        // Two lines in three are dark. Alpha runs from 18 to 57, and light lines get half of it.
        const bool dark = random.bounded(3) != 0;
        const int alpha = 18 + random.bounded(40);
        p.setPen(QPen(dark ? QColor(70, 40, 18, alpha) : QColor(210, 160, 110, alpha / 2),
                      0.6 + random.bounded(1.4)));
        p.drawPath(grain);
    }
    // The vignette is clear at the centre and reaches its full dark tint at 0.7 of the longer side
    // from the centre, which darkens the corners.
    QRadialGradient vignette(QPointF(size.width() / 2.0, size.height() / 2.0),
                             std::max(size.width(), size.height()) * 0.7);
    vignette.setColorAt(0, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(30, 14, 4, 90));
    p.fillRect(pixmap.rect(), vignette);
    return pixmap;
}

} // namespace tessera
