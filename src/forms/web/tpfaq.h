#pragma once

#include "forms/web/tpwebwindow.h"

namespace tessera {

class TPFAQ : public TPWebWindow {
    Q_OBJECT
public:
    TPFAQ(TesseraApp& app, QWidget* parent);
};

} // namespace tessera
