#pragma once

#include "forms/web/tpwebwindow.h"

namespace tessera {

// The public library of downloadable books, in the interface language.
class TPLibreriaPublica : public TPWebWindow {
    Q_OBJECT
public:
    TPLibreriaPublica(TesseraApp& app, QWidget* parent);

    WebPage page() const override { return WebPage::PublicLibrary; }
};

} // namespace tessera
