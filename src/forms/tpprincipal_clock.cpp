// The stopwatch of the main window and the editor window: one state, two sets of controls.
#include "forms/clockstrip.h"
#include "forms/tesseraapp.h"
#include "forms/tpcoloresreloj.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace tessera {

namespace {

// How the buttons and the menu items stand in each situation of the stopwatch.
struct ClockLook {
    // When true, start is visible and pause hidden; when false, the reverse. wear always shows
    // exactly one of the two.
    bool startShown; // else the pause button takes its place
    bool startOn;
    bool pauseOn;
    bool resetOn;
    // This enables the menu item that starts or pauses the clock.
    bool switchItemOn; // "Encender/Pausar"
    // This enables the menu item that resets the clock.
    bool resetItemOn;  // "Inicializar"
};
// No book open: start shows but every control and item is disabled.
constexpr ClockLook Off{true, false, false, false, false, false};
// Stopped with a book open: only start and the start/pause item work.
constexpr ClockLook Ready{true, true, false, false, true, false};
// Running: pause replaces start, and pause, reset and both items are on.
constexpr ClockLook Running{false, false, true, true, true, true};
// Paused: start is back and enabled, and reset stays available.
constexpr ClockLook Paused{true, true, false, true, true, true};

// One window's stopwatch controls.
struct ClockControls {
    // The display the time text and colours are sent to.
    LedDisplay* display;
    QPushButton* start;
    QPushButton* pause;
    QPushButton* reset;
    QAction* switchItem;
    QAction* resetItem;
};

// Applies one look to one window. The menu items may be null, and a null item is skipped.
void wear(const ClockControls& c, const ClockLook& look) {
    c.start->setVisible(look.startShown);
    c.pause->setVisible(!look.startShown);
    c.start->setEnabled(look.startOn);
    c.pause->setEnabled(look.pauseOn);
    c.reset->setEnabled(look.resetOn);
    if (c.switchItem) c.switchItem->setEnabled(look.switchItemOn);
    if (c.resetItem) c.resetItem->setEnabled(look.resetItemOn);
}

// Every timestamp comes from the context's clock, so start, pause, reset and the display all share
// one time source.
QDateTime now(TesseraApp& app) {
    return app.ctx().clock().now();
}

// Index 0 holds the main window's controls and index 1 the editor's. Both sets are driven by the
// one chronometer, so they always wear the same look.
std::array<ClockControls, 2> controls(TPPrincipal& main, TPEditor& editor) {
    return {
        {{main.Reloj_Digital, main.Btn_Crono_Empezar, main.Btn_Crono_Pausa,
          main.Btn_Crono_Reiniciar, main.Submenu_Crono_Encender, main.Submenu_Crono_Inicializar},
         {editor.Reloj_Digital, editor.Btn_Crono_Empezar, editor.Btn_Crono_Pausa,
          editor.Btn_Crono_Reiniciar, editor.Submenu_Crono_Encender,
          editor.Submenu_Crono_Inicializar}}};
}

void wearInBoth(TPPrincipal& main, TPEditor& editor, const ClockLook& look) {
    for (const ClockControls& c : controls(main, editor))
        wear(c, look);
}

} // namespace

void TPPrincipal::Btn_Crono_EmpezarClick() {
    // The main window's button is checked even when the click came from the editor. Both sets
    // share a look, so the two states agree.
    if (!Btn_Crono_Empezar->isEnabled()) return;
    app_.chronometer().start(now(app_));
    wearInBoth(*this, app_.editor(), Running);
}

void TPPrincipal::Btn_Crono_PausaClick() {
    if (!Btn_Crono_Pausa->isEnabled()) return;
    Chronometer& chronometer = app_.chronometer();
    const QDateTime at = now(app_);
    chronometer.pause(at);
    // The display is updated once at the moment of pause, so it shows the frozen time.
    showChronometer(chronometer.shown(at));
    wearInBoth(*this, app_.editor(), Paused);
}

void TPPrincipal::Btn_Crono_ReiniciarClick() {
    if (!Btn_Crono_Reiniciar->isEnabled()) return;
    // After a reset the controls go back to the Ready look rather than Paused, and the display
    // shows 0.
    app_.chronometer().reset(now(app_));
    showChronometer(0);
    enableChronometer();
}

void TPPrincipal::Submenu_Crono_EncenderClick() {
    // Whichever of start and pause the clock bar offers; the bar itself may be hidden.
    if (!Btn_Crono_Empezar->isHidden())
        Btn_Crono_EmpezarClick();
    else if (!Btn_Crono_Pausa->isHidden())
        Btn_Crono_PausaClick();
}

void TPPrincipal::Submenu_Crono_InicializarClick() {
    // Reset runs only when the reset button is present and enabled, which is the Running or Paused
    // look.
    if (!Btn_Crono_Reiniciar->isHidden() && Btn_Crono_Reiniciar->isEnabled())
        Btn_Crono_ReiniciarClick();
}

void TPPrincipal::Submenu_Crono_CambiarColoresClick() {
    app_.coloresReloj().exec();
}

void TPPrincipal::enableChronometer() {
    wearInBoth(*this, app_.editor(), Ready);
}

void TPPrincipal::disableChronometer() {
    wearInBoth(*this, app_.editor(), Off);
}

void TPPrincipal::restoreChronometerControls() {
    // Without a book the controls are always Off. With a book, each chronometer state maps to its
    // look, and Stopped maps to Ready.
    if (!app_.bookOpen()) {
        disableChronometer();
        return;
    }
    switch (app_.chronometer().state()) {
    case Chronometer::Running:
        wearInBoth(*this, app_.editor(), Running);
        break;
    case Chronometer::Paused:
        wearInBoth(*this, app_.editor(), Paused);
        break;
    case Chronometer::Stopped:
        enableChronometer();
        break;
    }
}

void TPPrincipal::showChronometerTime() {
    showChronometer(app_.chronometer().shown(now(app_)));
}

void TPPrincipal::showChronometer(double days) {
    const QString text = chronometerText(days);
    // The text is also kept in the settings, besides being shown on both displays.
    ctx().settings.chrono.chronoDisplay = text;
    for (const ClockControls& c : controls(*this, app_.editor()))
        c.display->showText(text);
}

void TPPrincipal::applyChronometerColours() {
    const Settings::Chronometer& s = ctx().settings.chrono;
    // Both displays take the same three colours from the settings.
    for (const ClockControls& c : controls(*this, app_.editor()))
        c.display->setColours(s.chronoBackground, s.chronoLit, s.chronoUnlit);
}

void TPPrincipal::chronometerBookOpened() {
    // A new book starts with a cleared chronometer, a zero display and the Ready look.
    app_.chronometer().clear();
    showChronometer(0);
    enableChronometer();
}

void TPPrincipal::chronometerBookClosing() {
    Chronometer& chronometer = app_.chronometer();
    // The study time has to be read before clear(), which would lose it. The book must still be
    // open here, because its session is written.
    app_.book().session().studyTime = chronometer.studied(now(app_));
    chronometer.clear();
    showChronometer(0);
    disableChronometer();
}

void TPPrincipal::connectChronometer() {
    const Settings& s = ctx().settings;
    TPEditor& editor = app_.editor();
    // These items are looked up by name and may be null; connectItem skips a null action.
    Submenu_Crono_Encender = item("Submenu_Crono_Encender");
    Submenu_Crono_Inicializar = item("Submenu_Crono_Inicializar");
    const auto connectButton = [&](QPushButton* button, void (TPPrincipal::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                guarded(s, [this, handler] { (this->*handler)(); }));
    };
    const auto connectItem = [&](QAction* action, void (TPPrincipal::*handler)()) {
        if (action)
            connect(action, &QAction::triggered, this,
                    guarded(s, [this, handler] { (this->*handler)(); }));
    };
    // Both windows' controls are routed to this window's handlers, so either set acts on the one
    // shared state.
    for (const ClockControls& c : controls(*this, editor)) {
        connectButton(c.start, &TPPrincipal::Btn_Crono_EmpezarClick);
        connectButton(c.pause, &TPPrincipal::Btn_Crono_PausaClick);
        connectButton(c.reset, &TPPrincipal::Btn_Crono_ReiniciarClick);
        connectItem(c.switchItem, &TPPrincipal::Submenu_Crono_EncenderClick);
        connectItem(c.resetItem, &TPPrincipal::Submenu_Crono_InicializarClick);
        // The display's popup item.
        for (QAction* colours :
             c.display->findChildren<QAction*>(QStringLiteral("RelojCambiarColores")))
            connectItem(colours, &TPPrincipal::Submenu_Crono_CambiarColoresClick);
    }
    connectItem(item("Submenu_Crono_CambiarColores"),
                &TPPrincipal::Submenu_Crono_CambiarColoresClick);
    connectItem(editor.RelojCambiarColores, &TPPrincipal::Submenu_Crono_CambiarColoresClick);
    // Wiring ends in the Off look with the stored colours, which matches no book being open yet.
    disableChronometer();
    applyChronometerColours();
}

} // namespace tessera
