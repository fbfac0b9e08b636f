#include "forms/pages/editorpage.h"

#include <QPushButton>

namespace tessera {

void EditorPage::build() {
    const auto button = [this](const char* name, const char* text, const QRect& geometry) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(geometry);
        return b;
    };
    ME_Btn_Salvar_Main = button("ME_Btn_Salvar_Main", "Salvar", QRect(16, 452, 90, 26));
    ME_Btn_Expandir = button("ME_Btn_Expandir", "Expandir", QRect(114, 452, 90, 26));
    ME_Cargar_Imagen = button("ME_Cargar_Imagen", "Cargar imagen", QRect(448, 452, 110, 26));
    ME_Borrar_imagen = button("ME_Borrar_imagen", "Borrar imagen", QRect(566, 452, 110, 26));
}

} // namespace tessera
