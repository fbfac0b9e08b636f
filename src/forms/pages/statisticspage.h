#pragma once

#include "forms/pages/bookpage.h"

class QFrame;
class QTableWidget;

namespace tessera {

// Page 5 of the open book: the graph, its dates and the records per level.
class StatisticsPage : public BookPage {
public:
    static constexpr int Number = 5;
    static constexpr const char* Caption = "Estadíst.";
    static constexpr int Levels = 14;

    explicit StatisticsPage(Side side) : BookPage(side, Number, "Estadisticas") {}

    void build();
    // After a page turn: the graph and the tables of the open book are drawn anew.
    void refresh();

    QTableWidget* GridG = nullptr;
    QFrame* MarcoGrafico = nullptr;
    QFrame* Panel_Fechas = nullptr;
    QFrame* Panel_NRegistros = nullptr;
};

} // namespace tessera
