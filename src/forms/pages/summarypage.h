#pragma once

#include "forms/pages/bookpage.h"

namespace tessera {

// Page 1 of the open book. The summary: the book's title, author and figures.
class SummaryPage : public BookPage {
public:
    static constexpr int Number = 1;
    static constexpr const char* Caption = "Resumen";

    explicit SummaryPage(Side side) : BookPage(side, Number, "Resumen") {}
};

} // namespace tessera
