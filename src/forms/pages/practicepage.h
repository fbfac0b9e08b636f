#pragma once

#include "forms/pages/bookpage.h"

namespace tessera {

// Page 4 of the open book. The practice: the question, its solution and the person's judgement.
class PracticePage : public BookPage {
public:
    static constexpr int Number = 4;
    static constexpr const char* Caption = "Práctica";

    explicit PracticePage(Side side) : BookPage(side, Number, "Practica") {}
};

} // namespace tessera
