#pragma once

#include "forms/pages/bookpage.h"

class QPushButton;

namespace tessera {

// Page 4 of the open book. The practice: the question, its solution and the person's judgement.
class PracticePage : public BookPage {
public:
    static constexpr int Number = 4;
    static constexpr const char* Caption = "Práctica";

    explicit PracticePage(Side side) : BookPage(side, Number, "Practica") {}

    void build();
    // No practice running: nothing on display, "Terminar" off. "Comenzar" follows the
    // topics ticked on page 3.
    void resetToIdle();

    QLabel* L_Pregunta = nullptr;
    QLabel* L_Respuesta = nullptr;
    QLabel* Pregunta = nullptr;
    QLabel* Respuesta = nullptr;
    QPushButton* Btn_Comenzar = nullptr;
    QPushButton* Btn_Terminar = nullptr;
};

} // namespace tessera
