/*
 * Keeps the stopwatch buttons and menu items of every registered window in step with the one
 * chronometer. Each situation (off, ready, running, paused) is a Look constant, and wear applies
 * one to all windows at once, so they never disagree. Clicks and menu items pass through guarded,
 * with the settings, to handlers that call the chronometer's start, pause and reset with the
 * context clock's time. restore works the look out again from the open book and the chronometer's
 * state, while bookOpened and bookClosed clear the chronometer and show zero.
 */
#include "forms/chronometerpanel.h"

#include "forms/icons.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "study/chronometer.h"
#include "study/openbook.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace tessera {

namespace {

// How the buttons and the menu items stand in each situation of the stopwatch.
struct Look {
    // Start and pause share one place: exactly one of them is visible, never both.
    bool startShown; // else the pause button takes its place
    bool startOn;
    bool pauseOn;
    bool resetOn;
    bool switchItemOn; // "Encender/Pausar"
    bool resetItemOn;  // "Inicializar"
};

// Off has nothing enabled; Ready offers only start; Running offers pause and reset; Paused offers
// start again and reset, so a paused watch can resume or be cleared.
constexpr Look Off{true, false, false, false, false, false};
constexpr Look Ready{true, true, false, false, true, false};
constexpr Look Running{false, false, true, true, true, true};
constexpr Look Paused{true, true, false, true, true, true};

// Applies one look to every window; a menu item the window did not register is skipped.
void wear(const std::vector<ChronometerPanel::Controls>& windows, const Look& look) {
    for (const ChronometerPanel::Controls& c : windows) {
        const ClockStrip& strip = c.strip;
        strip.Btn_Crono_Empezar->setVisible(look.startShown);
        strip.Btn_Crono_Pausa->setVisible(!look.startShown);
        strip.Btn_Crono_Empezar->setEnabled(look.startOn);
        strip.Btn_Crono_Pausa->setEnabled(look.pauseOn);
        strip.Btn_Crono_Reiniciar->setEnabled(look.resetOn);
        if (c.switchItem) c.switchItem->setEnabled(look.switchItemOn);
        if (c.resetItem) c.resetItem->setEnabled(look.resetItemOn);
    }
}

} // namespace

ChronometerPanel::ChronometerPanel(Context& ctx, Chronometer& chronometer, const OpenBook& book)
    : ctx_(ctx), chronometer_(chronometer), book_(book) {}

// The copy is stored first and its stored version is wired, so the connections capture the
// pointers it holds.
void ChronometerPanel::addControls(const Controls& controls) {
    windows_.push_back(controls);
    Controls& c = windows_.back();
    LedDisplay* display = c.strip.Reloj_Digital;
    auto* popup = new QMenu(display);
    popup->setObjectName(QStringLiteral("MenuReloj"));
    QAction* colours = popup->addAction(icon(Icon::Palette), QStringLiteral("Cambiar colores"));
    colours->setObjectName(QStringLiteral("RelojCambiarColores"));
    // The popup's item joins the window's colour items, so the loop below connects it to
    // coloursRequested like the menu ones.
    c.colourItems << colours;
    display->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(display, &QWidget::customContextMenuRequested, popup,
            [display, popup](const QPoint& at) { popup->popup(display->mapToGlobal(at)); });

    const Settings& s = ctx_.settings;
    const auto onClick = [&](QPushButton* button, void (ChronometerPanel::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                guarded(s, [this, handler] { (this->*handler)(); }));
    };
    onClick(c.strip.Btn_Crono_Empezar, &ChronometerPanel::Btn_Crono_EmpezarClick);
    onClick(c.strip.Btn_Crono_Pausa, &ChronometerPanel::Btn_Crono_PausaClick);
    onClick(c.strip.Btn_Crono_Reiniciar, &ChronometerPanel::Btn_Crono_ReiniciarClick);
    const auto onTrigger = [&](QAction* item, const std::function<void()>& handler) {
        if (item) connect(item, &QAction::triggered, this, guarded(s, handler));
    };
    onTrigger(c.switchItem, [this] { Submenu_Crono_EncenderClick(); });
    onTrigger(c.resetItem, [this] { Submenu_Crono_InicializarClick(); });
    for (QAction* item : std::as_const(c.colourItems))
        onTrigger(item, [this] { emit coloursRequested(); });

    // restore dresses every window, the new one included; the new display then copies the first
    // window's text, so a window added while the watch is paused or running shows the same time
    // instead of its default 00:00:00.
    restore();
    display->showText(windows_.front().strip.Reloj_Digital->text());
    display->setColours(s.chrono.chronoBackground, s.chrono.chronoLit, s.chrono.chronoUnlit);
}

void ChronometerPanel::show(double days) {
    const QString text = chronometerText(days);
    for (const Controls& c : windows_)
        c.strip.Reloj_Digital->showText(text);
}

void ChronometerPanel::Btn_Crono_EmpezarClick() {
    // Only the first window is checked: wear keeps every window alike, so its button stands for
    // all.
    if (!first().strip.Btn_Crono_Empezar->isEnabled()) return;
    chronometer_.start(ctx_.clock().now());
    wear(windows_, Running);
}

void ChronometerPanel::Btn_Crono_PausaClick() {
    if (!first().strip.Btn_Crono_Pausa->isEnabled()) return;
    const QDateTime at = ctx_.clock().now();
    // The displays get the time at that same instant, so they show exactly what the paused watch
    // holds.
    chronometer_.pause(at);
    show(chronometer_.shown(at));
    wear(windows_, Paused);
}

void ChronometerPanel::Btn_Crono_ReiniciarClick() {
    if (!first().strip.Btn_Crono_Reiniciar->isEnabled()) return;
    chronometer_.reset(ctx_.clock().now());
    // Reset shows zero and returns to Ready: start enabled, pause hidden, reset disabled.
    show(0);
    wear(windows_, Ready);
}

void ChronometerPanel::Submenu_Crono_EncenderClick() {
    // Whichever of start and pause the clock bar offers; the bar itself may be hidden.
    const ClockStrip& strip = first().strip;
    if (!strip.Btn_Crono_Empezar->isHidden())
        Btn_Crono_EmpezarClick();
    else if (!strip.Btn_Crono_Pausa->isHidden())
        Btn_Crono_PausaClick();
}

void ChronometerPanel::Submenu_Crono_InicializarClick() {
    const QPushButton* reset = first().strip.Btn_Crono_Reiniciar;
    // Reset is enabled only in Running and Paused, so this item does nothing while the watch is
    // ready or off.
    if (!reset->isHidden() && reset->isEnabled()) Btn_Crono_ReiniciarClick();
}

void ChronometerPanel::restore() {
    for (const Controls& c : windows_)
        for (QPushButton* b :
             {c.strip.Btn_Crono_Empezar, c.strip.Btn_Crono_Pausa, c.strip.Btn_Crono_Reiniciar})
            b->setCursor(Qt::ArrowCursor);
    // Without an open book the chronometer's state is not consulted and every control is off.
    if (!book_.isOpen()) {
        wear(windows_, Off);
        return;
    }
    switch (chronometer_.state()) {
    case Chronometer::Running:
        wear(windows_, Running);
        break;
    case Chronometer::Paused:
        wear(windows_, Paused);
        break;
    case Chronometer::Stopped:
        wear(windows_, Ready);
        break;
    }
}

void ChronometerPanel::showTime() {
    show(chronometer_.shown(ctx_.clock().now()));
}

void ChronometerPanel::applyColours() {
    const Settings::Chronometer& s = ctx_.settings.chrono;
    for (const Controls& c : windows_)
        c.strip.Reloj_Digital->setColours(s.chronoBackground, s.chronoLit, s.chronoUnlit);
}

// The chronometer is cleared and zero shown, but it does not start: Ready waits for the start
// button.
void ChronometerPanel::bookOpened() {
    chronometer_.clear();
    show(0);
    wear(windows_, Ready);
}

void ChronometerPanel::bookClosed() {
    chronometer_.clear();
    show(0);
    wear(windows_, Off);
}

} // namespace tessera
