#pragma once

#include "forms/tpform.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace tessera {

// Shown while the shared users folder is out of reach: it holds the program (the main
// timer stopped, the caller waiting in its retries) until the folder's admin folder is
// there again, and then closes by itself. Only "Salir" ends the wait otherwise, and that
// gives the session up for good.
class TPPerdidaConexion : public TPForm {
    Q_OBJECT
public:
    // The animation runs over this many positions, five at a tick.
    static constexpr int AnimationSpan = 150;
    static constexpr int AnimationStep = 5;
    static constexpr int TimerMs = 250;

    TPPerdidaConexion(TesseraApp& app, QWidget* parent);

    void TimerTimer();
    void Btn_SalirClick();

    bool mayClose() const { return mayClose_; }
    int position() const { return position_; }

    QLabel* L_PerdidaConexion = nullptr;
    QPushButton* Btn_Salir = nullptr;
    QFrame* Panel_Barras = nullptr;
    QFrame* Barra1 = nullptr;
    QFrame* Barra2 = nullptr;
    QTimer* Timer = nullptr;

signals:
    // "Salir" was chosen: the window is closed, the fatal-error flag set and both timers
    // stopped; whoever listens ends the session and offers the login again.
    void gaveUp();

public slots:
    // Escape and the window's close button: only once the window may close.
    void reject() override;

protected:
    void formActivate() override;
    void formClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBars();
    void closeNow();

    QWidget* track_ = nullptr;
    bool mayClose_ = false;
    bool tickWasRunning_ = false;
    int position_ = 0;
};

} // namespace tessera
