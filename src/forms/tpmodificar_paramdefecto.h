#pragma once

#include "forms/tpform.h"

class QPushButton;

namespace tessera {

class ParameterPanel;
class ProgressLine;

// "Parámetros por defecto": the installation's param.dat, which every new book
// starts from, in the periodic table.
class TPModificar_ParamDefecto : public TPForm {
    Q_OBJECT
public:
    TPModificar_ParamDefecto(TesseraApp& app, QWidget* parent);

    ParameterPanel* Panel_Parametros = nullptr;
    QPushButton* Btn_Salvar = nullptr;
    QPushButton* Btn_Cerrar = nullptr;
    ProgressLine* StatusBar = nullptr;

protected:
    void formActivate() override;

private:
    void Btn_SalvarClick();
};

} // namespace tessera
