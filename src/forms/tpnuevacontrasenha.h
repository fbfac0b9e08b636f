#pragma once

#include "forms/tpform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

class OpenBook;
class RecordEditing;

// Sets or changes the password of the open book. A protected book asks for its current
// password first; the book is written with the new one at its next save.
class TPNuevaContrasenha : public TPForm {
    Q_OBJECT
public:
    static constexpr int Capacity = 8;

    TPNuevaContrasenha(Context& ctx, const OpenBook& book, RecordEditing& editing, QWidget* parent);

    void Btn_OKClick();
    void Btn_CancelarClick();

    QLabel* L_ContrasenhaActual = nullptr;
    QLineEdit* Ed_ContrasenhaActual = nullptr;
    QLabel* L_NuevaContrasenha = nullptr;
    QLineEdit* Ed_NuevaContrasenha = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

signals:
    // The book took the new password: the protected controls follow.
    void passwordChanged();

protected:
    void formActivate() override;

private:
    const OpenBook& book_;
    RecordEditing& editing_;
};

} // namespace tessera
