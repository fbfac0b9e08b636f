#pragma once

#include "forms/web/tpwebwindow.h"

namespace tessera {

class TPForo : public TPWebWindow {
    Q_OBJECT
public:
    TPForo(TesseraApp& app, QWidget* parent);
};

} // namespace tessera
