#pragma once

#include "forms/tpform.h"

class QTimer;

namespace tessera {

// A window that shows a page of the maker's web site.
class TPWebWindow : public TPForm {
    Q_OBJECT
public:
    TPWebWindow(TesseraApp& app, const QString& tag, QWidget* parent);

    QTimer* Timer = nullptr;
};

} // namespace tessera
