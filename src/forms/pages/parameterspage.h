#pragma once

#include "forms/pages/bookpage.h"

#include <vector>

namespace tessera {

// Page 7 of the open book: the study parameters. Rows are the current levels,
// cell 1 is the A value, cells 2..15 the B table and cells 16..29 the C table.
class ParametersPage : public BookPage {
public:
    static constexpr int Number = 7;
    static constexpr const char* Caption = "Parámetros";
    static constexpr int GridRows = 14;
    static constexpr int GridCells = 29;

    explicit ParametersPage(Side side) : BookPage(side, Number, "Parametros") {}

    // The panel that holds the grid.
    void build();
    // The grid's cells with its level headings, built at run time.
    void createParameterGrid();

    QWidget* Panel_Parametros = nullptr;
    std::vector<std::vector<QLabel*>> parameterCells; // [row 0..13][cell 0..28]
};

} // namespace tessera
