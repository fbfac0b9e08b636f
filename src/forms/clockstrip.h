#pragma once

#include <QColor>
#include <QLCDNumber>
#include <QPixmap>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace tessera {

// The stopwatch's seven-segment display in the user's colours. A plain LED display draws
// only the lit segments; this one also draws the unlit ones, as a real display shows
// them, by painting "88:88:88" in the unlit colour under the lit digits.
class LedDisplay : public QLCDNumber {
    Q_OBJECT
public:
    explicit LedDisplay(QWidget* parent = nullptr);
    ~LedDisplay() override;

    // The text on the display ("hh:mm:ss"), kept so that it can be read back.
    void showText(const QString& text);
    QString text() const { return text_; }
    void setColours(const QColor& background, const QColor& lit, const QColor& unlit);
    QColor background() const { return background_; }
    QColor lit() const { return lit_; }
    QColor unlit() const { return unlit_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Every segment on, drawn in the unlit colour; never shown itself. It has the display's
    // size and digits, so its segments lie exactly under the lit ones.
    std::unique_ptr<QLCDNumber> unlitSegments_;
    QPixmap unlitPicture_;
    QString text_;
    QColor background_;
    QColor lit_;
    QColor unlit_;
};

// The clock strip (TC_Reloj): its background picture, the display and the three image
// buttons, start and pause at one place. The main window and the editor each build one
// and register it with the stopwatch's panel, which drives it.
struct ClockStrip {
    QWidget* TC_Reloj = nullptr;
    QLabel* Fondo_Reloj = nullptr;
    LedDisplay* Reloj_Digital = nullptr;
    QPushButton* Btn_Crono_Empezar = nullptr;
    QPushButton* Btn_Crono_Pausa = nullptr;
    QPushButton* Btn_Crono_Reiniciar = nullptr;
};
ClockStrip buildClockStrip();

// Builds a clock strip into a window that keeps its parts under their own names.
template <typename Window> QWidget* buildClockStripInto(Window& window) {
    const ClockStrip clock = buildClockStrip();
    window.TC_Reloj = clock.TC_Reloj;
    window.Fondo_Reloj = clock.Fondo_Reloj;
    window.Reloj_Digital = clock.Reloj_Digital;
    window.Btn_Crono_Empezar = clock.Btn_Crono_Empezar;
    window.Btn_Crono_Pausa = clock.Btn_Crono_Pausa;
    window.Btn_Crono_Reiniciar = clock.Btn_Crono_Reiniciar;
    return clock.TC_Reloj;
}

} // namespace tessera
