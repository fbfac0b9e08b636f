#pragma once

#include "forms/web/tpwebwindow.h"

namespace tessera {

// The questions and answers page of the maker's web site.
class TPFAQ : public TPWebWindow {
    Q_OBJECT
public:
    TPFAQ(TesseraApp& app, QWidget* parent);

    WebPage page() const override { return WebPage::Faq; }
};

} // namespace tessera
