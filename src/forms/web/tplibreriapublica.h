#pragma once

#include "forms/web/tpwebwindow.h"

namespace tessera {

class TPLibreriaPublica : public TPWebWindow {
    Q_OBJECT
public:
    TPLibreriaPublica(TesseraApp& app, QWidget* parent);
};

} // namespace tessera
