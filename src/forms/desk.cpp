/*
 * Builds the widgets of the desk that the main window shows beside the library. DeskArea moves its
 * desk whenever either widget is resized. DeskSurface paints the wood, shows its hint only while
 * none of its watched parts shows, and draws a shadow and spine beside the closed book.
 * CoverSurface lays out and paints the closed book's cover, and BackCoverSurface paints the boards
 * of the open book around whichever leaves are shown. BackCoverInside reads its owner's texture
 * through a reference. The painting helpers follow one rule: paintBoard leaves its rounded clip
 * set on the painter, and each caller turns clipping off before drawing outside the board.
 */
#include "forms/desk.h"

#include "bookfiles/bookheader.h"

#include "forms/coverart.h"
#include "forms/icons.h"
#include "interface/windowgeometry.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace tessera {

namespace {

const QColor Paper(255, 251, 240);
const QColor Gold(222, 190, 112);

// Each call makes a new effect owned by the widget and installs it on that widget; the colour is a
// dark brown whose alpha the caller sets, from faint to nearly opaque.
void shadowed(QWidget* widget, int blur, QPointF offset, int alpha) {
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setOffset(offset);
    shadow->setBlurRadius(blur);
    shadow->setColor(QColor(30, 14, 4, alpha));
    widget->setGraphicsEffect(shadow);
}

// A marbled paper for the inside of the covers, the same swirl at every start.
void paintMarble(QPainter& p, const QRectF& r, const QColor& tone) {
    p.save();
    p.setClipRect(r);
    // The paper takes only a tint of the cloth, so that the veins stay quiet.
    const auto mix = [](const QColor& a, const QColor& b, double t) {
        // Blends channel by channel: t = 0 gives a, t = 1 gives b, so t = 0.78 below keeps 22% of
        // the cloth and 78% of the paper.
        return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t,
                                a.greenF() * (1 - t) + b.greenF() * t,
                                a.blueF() * (1 - t) + b.blueF() * t);
    };
    p.fillRect(r, mix(tone, Paper, 0.78));
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing);
    // The 26 veins use only their index i and no random numbers, so every paint gives the same
    // pattern.
    for (int i = 0; i < 26; ++i) {
        // (i * 37) % 100 scatters the vein heights: i = 0, 1, 2, 3 start at 0%, 37%, 74% and 11%
        // of the height.
        const double y = r.top() + r.height() * ((i * 37) % 100) / 100.0;
        QPainterPath vein;
        vein.moveTo(r.left(), y);
        for (double x = r.left(); x <= r.right() + 20; x += 20)
            vein.lineTo(x, y + 9 * std::sin((x + i * 53) / 23.0) + 5 * std::sin(x / 7.0 + i));
        // Colours cycle by i % 3: a dark tint close to the cloth, gold, then a half tint.
        QColor c =
            (i % 3 == 0) ? mix(tone, Paper, 0.2) : (i % 3 == 1 ? Gold : mix(tone, Paper, 0.5));
        // Alpha runs 35, 50, 65, 80 by i % 4, and the pen is 1 to 3 pixels wide by i % 3.
        c.setAlpha(35 + (i % 4) * 15);
        p.setPen(QPen(c, 1 + (i % 3)));
        p.drawPath(vein);
    }
    // The restore drops the rectangle clip and brings back whatever clip the caller had set, such
    // as a board's outline.
    p.restore();
}

// The paper pasted inside a board: marbled in the cloth's colour, edged where the cloth
// turns in over it. Drawing goes on unclipped afterwards.
void paintPastedown(QPainter& p, const QRectF& inside, int texture) {
    // The cloth colour is the single pixel of the texture drawn at 1 by 1.
    paintMarble(p, inside, coverTexture(texture, QSize(1, 1)).toImage().pixelColor(0, 0));
    // paintMarble has already restored the caller's clip; it is turned off here so that the edge
    // and anything the caller draws next are not cut by the board outline.
    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inside);
}

// A cover board: the book's cloth in a rounded outline, which also clips what is drawn on
// it afterwards.
void paintBoard(QPainter& p, const QRectF& board, double radius, int texture) {
    QPainterPath outline;
    outline.addRoundedRect(board, radius, radius);
    // The clip stays set after return, so the caller's later fills (light, hinge, darkening) stay
    // inside the rounded corners.
    p.setClipPath(outline);
    p.drawPixmap(board.topLeft(), coverTexture(texture, board.size().toSize()));
}

QFont serif(const QFont& base, double scale, bool bold) {
    QFont f = base;
    f.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Georgia"),
                   QStringLiteral("Times New Roman"), QStringLiteral("serif")});
    f.setPointSizeF(base.pointSizeF() * scale);
    f.setBold(bold);
    return f;
}

// The inside of the back cover: a board turned in around a marbled pastedown.
class BackCoverInside : public QWidget {
public:
    // texture is held by reference, so the owner's texture_ must outlive this widget; a change
    // there shows at the next repaint.
    BackCoverInside(QWidget* parent, const int& texture) : QWidget(parent), texture_(texture) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintBoard(p, r, 6, texture_);
        // The 22-pixel band left around the pastedown is the cloth turned in over the board.
        const QRectF inside = r.adjusted(22, 22, -22, -22);
        paintPastedown(p, inside, texture_);
        // The hinge where the board meets the spine.
        QLinearGradient hinge(r.topLeft(), r.topLeft() + QPointF(26, 0));
        // The hinge darkens the 26 pixels at the left edge, from alpha 120 at the edge to nothing.
        hinge.setColorAt(0, QColor(0, 0, 0, 120));
        hinge.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(r.left(), r.top(), 26, r.height()), hinge);
        p.setPen(QPen(QColor(40, 14, 6), 1));
        p.drawRoundedRect(r, 6, 6);
    }

private:
    const int& texture_;
};

} // namespace

void DeskArea::setDesk(QWidget* desk) {
    desk_ = desk;
    // Watching the desk lets it be placed again when its own size changes, not just when the
    // area's size changes.
    desk->installEventFilter(this);
}

void DeskArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool DeskArea::eventFilter(QObject* watched, QEvent* event) {
    // The event goes on to the base filter, so the desk still handles its resize itself.
    if (watched == desk_ && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void DeskArea::place() {
    if (!desk_) return;
    // Does nothing until setDesk has been called.
    desk_->move(windowgeometry::deskPosition(rect(), 0, false, desk_->size()));
}

QLabel* deskHint(QWidget* desk, const char* name, const QString& text) {
    auto* hint = new QLabel(text, desk);
    hint->setObjectName(QLatin1String(name));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    QFont font = hint->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setItalic(true);
    hint->setFont(font);
    hint->setStyleSheet(QStringLiteral("color: rgba(255, 238, 210, 220);"));
    // Clicks pass through the label to the desk beneath it.
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    shadowed(hint, 2, QPointF(1, 1), 160);
    return hint;
}

// The hint label is made in the initialiser list, so it exists before watch or resizeEvent can
// touch it.
DeskSurface::DeskSurface(QWidget* parent)
    : QWidget(parent),
      hint_(deskHint(this, "L_Escritorio_Vacio", QStringLiteral("Elige un libro de tu librería"))) {
}

void DeskSurface::watch(std::initializer_list<QWidget*> parts) {
    for (QWidget* part : parts) {
        parts_.push_back(part);
        part->installEventFilter(this);
    }
    // Set once here so that the hint is right before any watched part is shown or hidden.
    hint_->setVisible(!anyPartVisible());
}

bool DeskSurface::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // These events come when a part is explicitly shown or hidden, and isHidden reports that same
    // explicit state, so the hint is right even while the whole desk is hidden.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        hint_->setVisible(!anyPartVisible());
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DeskSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The hint sits 20 pixels in from each side and is lifted off the bottom by a tenth of the
    // height: an 800 by 600 desk gives a rectangle 760 by 540 at the top left.
    hint_->setGeometry(rect().adjusted(20, 0, -20, -height() / 10));
}

// Drawing the wood is the dearest part of showing the main window, and the desk passes
// through the same few sizes again and again (start, layout, maximising, a window put back
// to its size), so the last textures drawn are kept for every desk of the process.
const QPixmap& DeskSurface::woodFor(QSize size) {
    // The cache is static and shared by every desk; its front is the most recently used texture.
    static QList<QPixmap> recent;
    constexpr qsizetype Kept = 4;
    for (qsizetype i = 0; i < recent.size(); ++i)
        if (recent[i].size() == size) {
            // A hit moves the texture to the front, so the least recently used one is dropped
            // first.
            recent.move(i, 0);
            return recent.front();
        }
    recent.prepend(woodTexture(size));
    // With four sizes cached, a fifth drops the one at the back.
    if (recent.size() > Kept) recent.removeLast();
    // The reference is good only until the next call changes the list, which is long enough for
    // the drawPixmap that uses it.
    return recent.front();
}

void DeskSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, 0, woodFor(size()));
    paintFrame(p);
    // isHidden, not isVisible, so the spine is drawn as long as the cover has not been hidden
    // explicitly.
    if (cover_ && !cover_->isHidden()) {
        // The closed book's shadow and the rounded back of its spine.
        const QRectF book = QRectF(cover_->geometry()).adjusted(-12, 4, 2, -4);
        // The outline is widened 12 pixels to the left to take in the spine and trimmed 4 pixels
        // top and bottom; its shadow falls 6 right and 8 down.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 8, 0, 70));
        p.drawRoundedRect(book.translated(6, 8), 10, 10);
        // The 16-pixel spine starts 12 pixels left of the cover and reaches 4 pixels under it; the
        // cover, a child widget, is painted over that part.
        const QRectF spine(cover_->x() - 12, cover_->y() + 4, 16, cover_->height() - 8);
        QLinearGradient g(spine.topLeft(), spine.topRight());
        g.setColorAt(0, QColor(40, 14, 8));
        g.setColorAt(0.45, QColor(110, 52, 30));
        g.setColorAt(1, QColor(50, 18, 10));
        p.setBrush(g);
        p.drawRoundedRect(spine, 6, 6);
    }
}

bool DeskSurface::anyPartVisible() const {
    return std::any_of(parts_.begin(), parts_.end(),
                       [](const QWidget* w) { return !w->isHidden(); });
}

// A dark outer rule, then a faint light rule 1.5 pixels inside it, both rounded.
void DeskSurface::paintFrame(QPainter& p) const {
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(58, 32, 14), 1));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(QColor(214, 164, 112, 90), 1));
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
}

void BookPart::mousePressEvent(QMouseEvent* event) {
    // Only the left button is taken and counts as a click; other buttons go to QWidget's handling
    // and may reach the parent.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::mousePressEvent(event);
}

CoverSurface::CoverSurface(QWidget* parent)
    : BookPart(parent), picture_(new QLabel(this)), plate_(new QWidget(this)),
      name_(new QLabel(plate_)), author_(new QLabel(this)) {
    picture_->setObjectName(QStringLiteral("Portada_Libro_Imagen"));
    picture_->setAlignment(Qt::AlignCenter);
    plate_->setObjectName(QStringLiteral("Panel_Nombre_Portada"));
    plate_->setAttribute(Qt::WA_StyledBackground);
    name_->setObjectName(QStringLiteral("L_Nombre_Libro"));
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    name_->setFont(serif(font(), 1.9, true));
    author_->setObjectName(QStringLiteral("L_Autor_Portada"));
    author_->setAlignment(Qt::AlignCenter);
    author_->setFont(serif(font(), 1.1, false));
    author_->setStyleSheet(QStringLiteral("color: rgba(250, 232, 190, 230);"));
    shadowed(author_, 2, QPointF(1, 1), 200);
}

QColor fromBookColour(quint32 c) {
    // The low byte is red: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

quint32 toBookColour(const QColor& c) {
    // The inverse of fromBookColour; the colour's alpha is dropped.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

CoverDesign coverDesignOf(const BookHeader& h) {
    CoverDesign d;
    // An out-of-range design number is clamped, so 0 becomes texture 1.
    d.texture = std::clamp(int(h.coverDesign), 1, CoverTextureCount);
    d.picture = h.coverPicture;
    d.solid = fromBookColour(h.coverColour);
    d.nameBackground = fromBookColour(h.titleBackground);
    d.nameColour = fromBookColour(h.titleFont);
    d.nameTransparent = h.titleTransparent;
    return d;
}

void CoverSurface::setBook(const QString& name, const QString& author, const QImage& picture,
                           const CoverDesign& design) {
    design_ = design;
    image_ = picture;
    name_->setText(name);
    author_->setText(author);
    const QColor& ink = design.nameColour;
    QString plate = QStringLiteral("#Panel_Nombre_Portada { border-radius: 4px; ");
    // A transparent plate gets no background or border, only the rounded corners and the letters'
    // colour.
    if (!design.nameTransparent)
        plate += QStringLiteral("background: %1; border: 1px solid rgba(0,0,0,90); ")
                     .arg(design.nameBackground.name());
    plate += QStringLiteral("} #L_Nombre_Libro { color: %1; }").arg(ink.name());
    plate_->setStyleSheet(plate);
    // A plate without a background of its own is stamped into the cloth: dark letters
    // catch the light under them, light ones cast a shadow.
    if (design.nameTransparent) {
        // setGraphicsEffect replaces and deletes any earlier effect, so calling setBook again does
        // not stack effects.
        auto* edge = new QGraphicsDropShadowEffect(name_);
        edge->setOffset(1, 1);
        edge->setBlurRadius(4);
        // Ink darker than 110 lightness gets a pale glow; black ink (lightness 0), for example,
        // gets the light one.
        edge->setColor(ink.lightness() < 110 ? QColor(255, 246, 220, 210) : QColor(20, 8, 0, 200));
        name_->setGraphicsEffect(edge);
    } else {
        name_->setGraphicsEffect(nullptr);
    }
    // picture_ shows only when the design asks for a picture and one is given; otherwise
    // paintEvent draws the solid label.
    picture_->setVisible(design.picture && !image_.isNull());
    place();
    update();
}

void CoverSurface::clear() {
    image_ = QImage();
    picture_->clear();
    name_->clear();
    author_->clear();
}

void CoverSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// The room the label may take: below the name plate, above the author.
QRect CoverSurface::labelArea() const {
    // For a 420 by 600 cover: margin 60, so the area starts at x 66 and is 300 wide, from y 180 to
    // 492 (312 tall); the 6 pixels shift it right, away from the hinge.
    const int margin = std::max(40, width() / 7);
    const int top = height() * 30 / 100;
    const int bottom = height() * 82 / 100;
    return QRect(margin + 6, top, width() - 2 * margin, bottom - top);
}

QRect CoverSurface::labelRect() const {
    const QRect area = labelArea();
    if (!design_.picture || image_.isNull()) {
        // With no picture the label is a square three quarters of the area's shorter side: 225
        // pixels for the example.
        const int side = std::min(area.width(), area.height()) * 3 / 4;
        return QRect(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    // The picture keeps its proportions: a 400 by 200 image in the 300 by 312 area becomes 300 by
    // 150.
    const QSize fitted = image_.size().scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(
        QPoint(area.center().x() - fitted.width() / 2, area.center().y() - fitted.height() / 2),
        fitted);
}

void CoverSurface::place() {
    const int margin = std::max(40, width() / 7);
    // For the 420 by 600 example the plate is at (60, 54), 312 by 96; the author line sits at 86%
    // of the height, 26 pixels tall.
    plate_->setGeometry(margin, height() * 9 / 100, width() - 2 * margin + 12, height() * 16 / 100);
    name_->setGeometry(plate_->rect().adjusted(8, 4, -8, -4));
    author_->setGeometry(margin, height() * 86 / 100, width() - 2 * margin + 12, 26);
    // The plate and author are placed even when there is no picture to lay out.
    if (image_.isNull() || !design_.picture) {
        picture_->clear();
        return;
    }
    const QRect label = labelRect();
    // Scaling at device pixels and then marking the pixmap with the ratio keeps the picture sharp
    // on high-density screens while its logical size fits the label.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(
        image_.scaled(label.size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    const QSize shown = pixmap.deviceIndependentSize().toSize();
    // The pixmap may come out a pixel smaller than the label after rounding, so it is centred on
    // the label, plus one pixel.
    picture_->setGeometry(QRect(QPoint(label.center().x() - shown.width() / 2 + 1,
                                       label.center().y() - shown.height() / 2 + 1),
                                shown));
    picture_->setPixmap(pixmap);
}

void CoverSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintBoard(p, r, 8, design_.texture);
    // Light from the top left, and the hinge where the board bends at the spine.
    QLinearGradient light(r.topLeft(), r.bottomRight());
    light.setColorAt(0, QColor(255, 255, 255, 40));
    light.setColorAt(1, QColor(0, 0, 0, 60));
    p.fillRect(r, light);
    QLinearGradient hinge(r.topLeft(), r.topLeft() + QPointF(30, 0));
    hinge.setColorAt(0, QColor(0, 0, 0, 110));
    hinge.setColorAt(0.6, QColor(255, 255, 255, 30));
    hinge.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(r.left(), r.top(), 30, r.height()), hinge);
    // From here the drawing is not clipped to the board; the gold rules are inset more on the left
    // (36, 42) than elsewhere so they clear the hinge.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 190), 1.6));
    p.drawRoundedRect(r.adjusted(36, 18, -18, -18), 3, 3);
    p.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 110), 1));
    p.drawRoundedRect(r.adjusted(42, 24, -24, -24), 2, 2);

    // The label: the picture on a mat of paper, or a patch of solid colour.
    const QRectF label = labelRect();
    // The mat is 7 pixels wider than the label on every side; its shadow falls 2 right and 3 down.
    const QRectF mat = label.adjusted(-7, -7, 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(mat.translated(2, 3), 3, 3);
    p.setBrush(Paper);
    p.setPen(QPen(QColor(120, 96, 60), 1));
    p.drawRoundedRect(mat, 3, 3);
    if (!design_.picture || image_.isNull()) {
        // A design that wants a picture but has none gets a slightly darker paper patch; otherwise
        // the label is the design's solid colour.
        p.setBrush(design_.picture ? Paper.darker(104) : design_.solid);
        p.setPen(Qt::NoPen);
        p.drawRect(label);
    }
    p.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 8, 8);
}

BackCoverSurface::BackCoverSurface(QWidget* parent)
    : BookPart(parent), right_(new BackCoverInside(this, texture_)), hint_(new QLabel(right_)) {
    right_->setObjectName(QStringLiteral("Contraportada_Derecha"));
    hint_->setObjectName(QStringLiteral("L_Contraportada"));
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint_->setFont(serif(font(), 1.2, false));
    hint_->setStyleSheet(QStringLiteral(
        "color: #4a3418; background: rgba(255, 251, 240, 215); border: 1px solid #b8a57c;"
        " border-radius: 4px; padding: 8px;"));
    // The inside of the back cover starts hidden.
    right_->hide();
}

void BackCoverSurface::setHint(const QString& text) {
    hint_->setText(text);
    // The hint is 100 pixels narrower than the half but never under 120; a 400-wide half gives a
    // 300-wide hint at x 50, two thirds of the way down.
    const int w = std::max(120, right_->width() - 100);
    hint_->setGeometry((right_->width() - w) / 2, right_->height() * 2 / 3, w, 70);
}

void BackCoverSurface::watch(std::initializer_list<QWidget*> leaves) {
    for (QWidget* leaf : leaves) {
        leaves_.push_back(leaf);
        leaf->installEventFilter(this);
    }
    // right_ is filtered as well, so showing, moving or resizing it repaints the boards and, on
    // resize, lays out the hint again.
    right_->installEventFilter(this);
}

void BackCoverSurface::setTexture(int texture) {
    texture_ = texture;
    update();
    right_->update();
}

bool BackCoverSurface::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    // The boards follow the leaves' geometry, so a move needs a repaint as much as a show or hide.
    case QEvent::Move:
        update();
        break;
    case QEvent::Resize:
        update();
        if (watched == right_) setHint(hint_->text());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QRect BackCoverSurface::openLeaves() const {
    QRect leaves;
    for (const QWidget* leaf : leaves_)
        if (!leaf->isHidden()) leaves = leaves.united(leaf->geometry());
    return leaves;
}

void BackCoverSurface::paintEvent(QPaintEvent*) {
    const QRect leaves = openLeaves();
    // With no leaf open and the back cover's inside hidden there is nothing to draw.
    if (leaves.isEmpty() && right_->isHidden()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The boards run under both halves of the open book, whatever lies on them.
    QRectF boards = QRectF(leaves).adjusted(-10, -10, 10, 10);
    // The spread is made symmetric about the middle: width 1000, boards from 120 to 700, gives
    // half 380 and a spread from 120 to 880.
    if (!right_->isHidden()) boards = boards.united(QRectF(right_->geometry()));
    const double middle = width() / 2.0;
    const double half = std::max(middle - boards.left(), boards.right() - middle);
    const QRectF spread(middle - half, boards.top(), 2 * half, boards.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 8, 0, 80));
    p.drawRoundedRect(spread.translated(5, 7), 9, 9);
    paintBoard(p, spread, 9, texture_);
    p.fillRect(spread, QColor(0, 0, 0, 50));
    p.setClipping(false);
    // With no leaf on the left half, the inside of the front cover shows there.
    if (leaves.isEmpty() || leaves.left() > middle - 20) {
        // This inside is the left half of the spread, 22 pixels in from its edges.
        const QRectF inside(spread.left() + 22, spread.top() + 22, half - 44, spread.height() - 44);
        paintPastedown(p, inside, texture_);
    }
    p.setPen(QPen(QColor(36, 12, 6), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(spread, 9, 9);
    // The spine between the halves, with the page block's gutter shadow.
    const QRectF spine(width() / 2.0 - 10, 14, 20, height() - 28);
    // The spine is fixed at the middle of the widget, 20 pixels wide, 14 pixels clear of top and
    // bottom, whatever the spread's size.
    QLinearGradient g(spine.topLeft(), spine.topRight());
    g.setColorAt(0, QColor(0, 0, 0, 150));
    g.setColorAt(0.5, QColor(255, 255, 255, 40));
    g.setColorAt(1, QColor(0, 0, 0, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(spine, 4, 4);
}

EndLeaf::EndLeaf(QWidget* parent) : BookPart(parent) {}

void EndLeaf::setBookName(const QString& name) {
    name_ = name;
    update();
}

void EndLeaf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A few leaves' edges under the last one.
    for (int i = 3; i >= 1; --i) {
        // The edge at i = 3 is drawn first and sits furthest out, so nearer leaves cover it; each
        // is a little less dark.
        p.setPen(QPen(QColor(150, 130, 96), 1));
        p.setBrush(Paper.darker(100 + 3 * i));
        p.drawRect(r.adjusted(-i * 1.5, i * 1.0, -i * 0.5, i * 1.0));
    }
    QLinearGradient leaf(r.topLeft(), r.topRight());
    // The leaf shades toward the left edge and again at the far right, like a curved page.
    leaf.setColorAt(0, Paper.darker(104));
    leaf.setColorAt(0.85, Paper);
    leaf.setColorAt(1, Paper.darker(112));
    p.setPen(QPen(QColor(150, 130, 96), 1));
    p.setBrush(leaf);
    p.drawRect(r);
    // The colophon: the book's name under a small ornament.
    const QPointF c = r.center();
    // The ornament lies 30 pixels above centre: two rules with a 16-pixel gap, which the diamond
    // fills.
    p.setPen(QPen(QColor(140, 110, 60), 1.2));
    p.drawLine(QPointF(c.x() - 40, c.y() - 30), QPointF(c.x() - 8, c.y() - 30));
    p.drawLine(QPointF(c.x() + 8, c.y() - 30), QPointF(c.x() + 40, c.y() - 30));
    p.setBrush(QColor(140, 110, 60));
    QPolygonF diamond{
        {c.x(), c.y() - 35}, {c.x() + 5, c.y() - 30}, {c.x(), c.y() - 25}, {c.x() - 5, c.y() - 30}};
    p.drawPolygon(diamond);
    p.setPen(QColor(90, 70, 40));
    p.setFont(serif(font(), 1.3, false));
    QFont italic = p.font();
    italic.setItalic(true);
    // The name is drawn in italic serif below the ornament, 24 pixels in from each side, and wraps
    // within 60 pixels of height.
    p.setFont(italic);
    p.drawText(QRectF(r.left() + 24, c.y() - 14, r.width() - 48, 60),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name_);
}

} // namespace tessera
