#pragma once

#include "forms/tpform.h"

class QLabel;

namespace tessera {

class ClickLabel;

// The About box: the version, the installed help file, and the maker's web and mail addresses,
// which open in the system's browser and mail program.
class TPAcercaDe : public TPForm {
    Q_OBJECT
public:
    TPAcercaDe(TesseraApp& app, QWidget* parent);

    QLabel* L_Descripcion = nullptr;
    QLabel* L_Version = nullptr;
    QLabel* L_HelpFile = nullptr;
    QLabel* L_Web = nullptr;
    QLabel* L_Correo = nullptr;
    ClickLabel* L_veltraxis = nullptr; // the home-page address
    ClickLabel* L_webmaster = nullptr; // the web-master's address

protected:
    void formActivate() override;

private:
    void L_veltraxisClick();
    void L_webmasterClick();
};

} // namespace tessera
