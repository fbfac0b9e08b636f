#pragma once

#include "forms/pages/bookpage.h"

class QPushButton;

namespace tessera {

// Page 6 of the open book: the record editor.
class EditorPage : public BookPage {
public:
    static constexpr int Number = 6;
    static constexpr const char* Caption = "Editor";

    explicit EditorPage(Side side) : BookPage(side, Number, "Editor") {}

    void build();

    QPushButton* ME_Btn_Salvar_Main = nullptr;
    QPushButton* ME_Btn_Expandir = nullptr;
    QPushButton* ME_Cargar_Imagen = nullptr;
    QPushButton* ME_Borrar_imagen = nullptr;
};

} // namespace tessera
