#pragma once

#include "forms/clockstrip.h"

#include <QList>
#include <QObject>
#include <vector>

class QAction;

namespace tessera {

class Chronometer;
class Context;
class OpenBook;

// The one stopwatch of the main window and the editor window: each window registers its
// clock strip and its menu items, and every button and item of either drives the one
// chronometer, while every display shows it. The state is the chronometer's; this only
// dresses the controls and turns clicks into its steps.
class ChronometerPanel : public QObject {
    Q_OBJECT
public:
    // One window's stopwatch controls; a missing item is passed over.
    struct Controls {
        ClockStrip strip;
        QAction* switchItem = nullptr; // "Encender/Pausar"
        QAction* resetItem = nullptr;  // "Inicializar"
        QList<QAction*> colourItems;   // "Cambiar colores" of the window's menus
    };

    ChronometerPanel(Context& ctx, Chronometer& chronometer, const OpenBook& book);

    // A window's controls, connected and dressed as the stopwatch stands. The display gets
    // its own popup with "Cambiar colores".
    void addControls(const Controls& controls);

    // A book was opened: a clear stopwatch, ready to start.
    void bookOpened();
    // The book is closing: the stopwatch is cleared and switched off.
    void bookClosed();
    // Off without an open book, else as the stopwatch stands (ready, running or paused).
    void restore();
    // The timer's duty while it runs: the time on every display.
    void showTime();
    // The colours of the settings on every display.
    void applyColours();

signals:
    // "Cambiar colores" of a menu or a display.
    void coloursRequested();

private:
    void show(double days);
    const Controls& first() const { return windows_.front(); }

    // Each acts only while its own control stands enabled or shown.
    void Btn_Crono_EmpezarClick();
    void Btn_Crono_PausaClick();
    void Btn_Crono_ReiniciarClick();
    void Submenu_Crono_EncenderClick();
    void Submenu_Crono_InicializarClick();

    Context& ctx_;
    Chronometer& chronometer_;
    const OpenBook& book_;
    std::vector<Controls> windows_;
};

} // namespace tessera
