#pragma once

#include "forms/tpform.h"

#include <array>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace tessera {

class LedDisplay;

class TPEditor : public TPForm {
    Q_OBJECT
public:
    TPEditor(TesseraApp& app, QWidget* parent);

    // "Expandir": sized against the main window (maximised when it was last closed so),
    // shown modally on record `record` of the open book; returns when it closes.
    void openFrom(QWidget& mainWindow, int record);

    QLabel* Panel_Version = nullptr;

    QMenuBar* Ed_Menu = nullptr;
    // The stopwatch menu: the main window's stopwatch commands.
    QMenu* Ed_Menu_Crono = nullptr;
    QAction* Submenu_Crono_Encender = nullptr;
    QAction* Submenu_Crono_Inicializar = nullptr;
    QAction* RelojCambiarColores = nullptr;

    // The suggestion line, the same as the main window's.
    QWidget* Barra_Sugerencias = nullptr;
    QWidget* TC_Sugerencias = nullptr;
    QLabel* Fondo_TC_Sugerencias = nullptr;
    QLabel* L_Sugerencia = nullptr;
    std::array<QLabel*, 11> Im{};
    QLabel* Btn_Siguiente = nullptr;

    // The stopwatch, showing and driving the main window's.
    QWidget* Barra_Reloj = nullptr;
    QWidget* TC_Reloj = nullptr;
    QLabel* Fondo_Reloj = nullptr;
    LedDisplay* Reloj_Digital = nullptr;
    QPushButton* Btn_Crono_Empezar = nullptr;
    QPushButton* Btn_Crono_Pausa = nullptr;
    QPushButton* Btn_Crono_Reiniciar = nullptr;
};

} // namespace tessera
