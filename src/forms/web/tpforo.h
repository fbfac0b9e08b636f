#pragma once

#include "forms/web/tpwebwindow.h"

namespace tessera {

// The forum of the maker's web site.
class TPForo : public TPWebWindow {
    Q_OBJECT
public:
    TPForo(TesseraApp& app, QWidget* parent);

    WebPage page() const override { return WebPage::Forum; }
};

} // namespace tessera
