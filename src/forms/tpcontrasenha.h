#pragma once

#include "forms/tpform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

// The book password prompt: asks for the password of a protected book. The caller reads
// the field afterwards; an empty field means the person cancelled.
class TPContrasenha : public TPForm {
    Q_OBJECT
public:
    static constexpr int Capacity = 8;

    TPContrasenha(TesseraApp& app, QWidget* parent);

    // Shows the prompt modally and answers the text typed, empty when cancelled.
    QString ask();

    void Btn_OKClick();
    void Btn_CancelarClick();

    QLabel* L_Contrasenha = nullptr;
    QLineEdit* Ed_Contrasenha = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

public slots:
    // Closing the window any other way is a cancel too.
    void reject() override;

protected:
    void formActivate() override;
};

} // namespace tessera
