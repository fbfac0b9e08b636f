#pragma once

#include "forms/tpform.h"

#include <QColor>
#include <array>

class QLabel;
class QPushButton;

namespace tessera {

class LedDisplay;

// "Cambiar colores": the stopwatch's background, lit and unlit segment colours, tried on
// a preview display before they go into the settings; the displays follow the signal.
class TPColoresReloj : public TPForm {
    Q_OBJECT
public:
    // The three colours in the order of their panels: background, lit, unlit.
    using Colours = std::array<QColor, 3>;

    TPColoresReloj(Context& ctx, QWidget* parent);

    LedDisplay* Reloj = nullptr;
    QLabel* L_Vista = nullptr;
    QLabel* L_ColorFondo = nullptr;
    QLabel* L_PixelsActivos = nullptr;
    QLabel* L_PixelsInactivos = nullptr;
    QPushButton* Panel_ColorFondo = nullptr;
    QPushButton* Panel_PixelsActivos = nullptr;
    QPushButton* Panel_PixelsInactivos = nullptr;
    QPushButton* Btn_Defecto = nullptr;
    QPushButton* Btn_Aplicar = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

    // The colours the panels hold now.
    const Colours& panelColours() const { return colours_; }

    // Panel k (0 background, 1 lit, 2 unlit) or its label was clicked.
    void PanelClick(int panel);
    void Btn_DefectoClick();
    void Btn_AplicarClick();
    void Btn_OKClick();
    void Btn_CancelarClick();

signals:
    // The settings hold new colours for the displays.
    void coloursApplied();

protected:
    void formActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showColours(const Colours& colours);
    QPushButton* panel(int k) const;
    QLabel* label(int k) const;

    Colours colours_;
};

} // namespace tessera
