/*
 * Builds the clock strip: a fixed 176-by-50 widget holding a background picture, an LED display
 * and three flat buttons, start and pause sharing one place. LedDisplay paints in three layers:
 * its background colour, a cached picture of a hidden second QLCDNumber showing 88:88:88 in the
 * unlit colour, then its own digits in the lit colour, so the dark segments show behind the lit
 * ones. The cache is dropped when the colours or the size change and is rebuilt on the next paint.
 */
#include "forms/clockstrip.h"

#include "forms/icons.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace tessera {

namespace {

// Both displays use this same digit count, so the all-eights pattern lines up segment by segment
// with the shown text.
constexpr int DisplayDigits = 8;
const QString AllSegments = QStringLiteral("88:88:88");

void paintDigitsIn(QLCDNumber& display, const QColor& colour) {
    QPalette palette = display.palette();
    // All three groups are set, so an inactive or disabled display keeps the chosen colour.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    display.setPalette(palette);
    // Inside a tool bar the inherited role would be the button text.
    display.setForegroundRole(QPalette::WindowText);
}

QPushButton* makeClockButton(QWidget* parent, const char* name, const char* tip, Icon picture,
                             int left) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::fromUtf8(tip));
    button->setIcon(buttonIcon(picture));
    button->setIconSize(QSize(20, 20));
    // A y of 13 centres the 24-pixel button in the 50-pixel strip: (50 - 24) / 2 = 13.
    button->setGeometry(left, 13, 24, 24);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; }"
        "QPushButton:hover:enabled { background: rgba(255,255,255,40); border-radius: 4px; }"));
    return button;
}

} // namespace

LedDisplay::LedDisplay(QWidget* parent)
    : QLCDNumber(DisplayDigits, parent),
      unlitSegments_(std::make_unique<QLCDNumber>(DisplayDigits)) {
    for (QLCDNumber* display : {static_cast<QLCDNumber*>(this), unlitSegments_.get()}) {
        display->setSegmentStyle(QLCDNumber::Flat);
        display->setFrameStyle(QFrame::NoFrame);
    }
    // The twin is never shown and has no parent; the unique_ptr owns it and it only renders into
    // unlitPicture_.
    unlitSegments_->setAttribute(Qt::WA_DontShowOnScreen);
    unlitSegments_->display(AllSegments);
    showText(QStringLiteral("00:00:00"));
    setColours(Qt::black, QColor(150, 240, 170), QColor(40, 48, 44));
}

LedDisplay::~LedDisplay() = default;

void LedDisplay::showText(const QString& text) {
    text_ = text;
    display(text);
}

void LedDisplay::setColours(const QColor& background, const QColor& lit, const QColor& unlit) {
    background_ = background;
    lit_ = lit;
    unlit_ = unlit;
    paintDigitsIn(*this, lit);
    paintDigitsIn(*unlitSegments_, unlit);
    // A null picture marks the cache stale, so the next paint renders it in the new unlit colour.
    unlitPicture_ = QPixmap();
    update();
}

void LedDisplay::resizeEvent(QResizeEvent* event) {
    QLCDNumber::resizeEvent(event);
    // The twin must match our size so that its segments fall exactly under ours.
    unlitSegments_->resize(size());
    unlitPicture_ = QPixmap();
}

void LedDisplay::paintEvent(QPaintEvent* event) {
    if (unlitPicture_.isNull()) {
        // Rendered once into a picture of its own, without its background, so that only
        // the segments land on ours.
        const qreal ratio = devicePixelRatioF();
        unlitPicture_ = QPixmap(size() * ratio);
        unlitPicture_.setDevicePixelRatio(ratio);
        unlitPicture_.fill(Qt::transparent);
        unlitSegments_->render(&unlitPicture_, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    {
        QPainter painter(this);
        painter.fillRect(rect(), background_);
        painter.drawPixmap(0, 0, unlitPicture_);
    }
    // The base class then draws the lit digits over the background and the unlit segments.
    QLCDNumber::paintEvent(event);
}

ClockStrip buildClockStrip() {
    ClockStrip c;
    c.TC_Reloj = new QWidget;
    c.TC_Reloj->setObjectName(QStringLiteral("TC_Reloj"));
    c.TC_Reloj->setFixedSize(176, 50);
    c.Fondo_Reloj = new QLabel(c.TC_Reloj);
    c.Fondo_Reloj->setObjectName(QStringLiteral("Fondo_Reloj"));
    c.Fondo_Reloj->setGeometry(0, 0, 176, 50);
    c.Fondo_Reloj->setPixmap(stripBackground(QSize(176, 50), QColor(70, 82, 98), QColor(32, 38, 46),
                                             QColor(24, 28, 34)));

    c.Reloj_Digital = new LedDisplay(c.TC_Reloj);
    c.Reloj_Digital->setObjectName(QStringLiteral("Reloj_Digital"));
    c.Reloj_Digital->setGeometry(8, 9, 108, 32);

    // Start and pause both sit at x 120; pause starts hidden, so only one shows at a time.
    c.Btn_Crono_Empezar =
        makeClockButton(c.TC_Reloj, "Btn_Crono_Empezar", "Empezar", Icon::Play, 120);
    c.Btn_Crono_Pausa = makeClockButton(c.TC_Reloj, "Btn_Crono_Pausa", "Pausa", Icon::Pause, 120);
    c.Btn_Crono_Pausa->hide();
    c.Btn_Crono_Reiniciar =
        makeClockButton(c.TC_Reloj, "Btn_Crono_Reiniciar", "Reiniciar", Icon::Reset, 146);
    // Every button starts disabled; the panel's looks decide which ones to enable.
    for (QPushButton* b : {c.Btn_Crono_Empezar, c.Btn_Crono_Pausa, c.Btn_Crono_Reiniciar})
        b->setEnabled(false);
    return c;
}

} // namespace tessera
