#pragma once

#include "forms/pages/bookpage.h"
#include "forms/parametergridview.h"

class QPushButton;

namespace tessera {

class Context;
class OpenBook;

// Page 7 of the open book: the book's study parameters in the periodic table, with
// "Defecto" (the installation's defaults into the grid) and "Salvar" (the grid into
// the book's paramdb.dat, packed at the next periodic save).
class ParametersPage : public BookPage {
public:
    static constexpr int Number = 7;
    static constexpr const char* Caption = "Parámetros";

    explicit ParametersPage(Side side) : BookPage(side, Number, "Parametros") {}

    // The grid with its pool edits and the two buttons.
    void build();
    // Follows the open book: its parameters are loaded when it opens and the page is
    // emptied when it closes.
    void attach(Context& ctx, OpenBook& book);

    // Something was changed since the parameters were loaded or saved.
    bool changed() const { return changed_; }

    // The arrows move through and change the table, wherever the focus was on the page
    // (a field being typed in keeps them); the table then keeps the focus.
    bool pageKey(int key, Qt::KeyboardModifiers modifiers) override;
    // "Defecto" at hand or not, as the interface mode and the open book allow.
    void offerDefaults(bool on);

private:
    ParameterPanel* Panel_Parametros = nullptr;
    QPushButton* Btn_Defecto = nullptr;
    QPushButton* Btn_Salvar = nullptr;

    void bookOpened();
    void bookClosed();
    void edited();
    void Btn_SalvarClick();
    void Btn_DefectoClick();

    Context* ctx_ = nullptr;
    OpenBook* book_ = nullptr;
    bool changed_ = false;
};

} // namespace tessera
