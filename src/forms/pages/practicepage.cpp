#include "forms/pages/practicepage.h"

#include <QPushButton>

namespace tessera {

void PracticePage::build() {
    const auto box = [this](const char* name, const QRect& geometry) {
        auto* l = label(this, QString(), geometry, Qt::AlignLeft | Qt::AlignTop);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral(
            "background: #fffef8; border: 1px solid #d9ccad; border-radius: 3px; padding: 6px;"));
        return l;
    };
    L_Pregunta = label(this, QStringLiteral("Pregunta:"), QRect(20, 34, 200, 18));
    L_Pregunta->setObjectName(QStringLiteral("L_Pregunta"));
    Pregunta = box("Pregunta", QRect(20, 54, 640, 150));
    L_Respuesta = label(this, QStringLiteral("Respuesta:"), QRect(20, 214, 200, 18));
    L_Respuesta->setObjectName(QStringLiteral("L_Respuesta"));
    Respuesta = box("Respuesta", QRect(20, 234, 640, 150));
    const auto button = [this](const char* name, const char* text, int left) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 404, 110, 28);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Btn_Comenzar = button("Btn_Comenzar", "Comenzar", 430);
    Btn_Comenzar->setEnabled(false);
    Btn_Terminar = button("Btn_Terminar", "Terminar", 550);
    resetToIdle();
}

void PracticePage::resetToIdle() {
    Pregunta->clear();
    Respuesta->clear();
    Btn_Terminar->setEnabled(false);
}

} // namespace tessera
