#include "forms/pages/optionspage.h"

namespace tessera {

void OptionsPage::build() {
    Panel_Opciones = new QWidget(this);
    Panel_Opciones->setObjectName(QStringLiteral("Panel_Opciones"));
    Panel_Opciones->setGeometry(0, 0, 290, 102);
}

void OptionsPage::place() {
    Panel_Opciones->setGeometry(370, 168, 290, 102);
}

} // namespace tessera
