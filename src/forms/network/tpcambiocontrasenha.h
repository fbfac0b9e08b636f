#pragma once

#include "forms/tpform.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

struct UserRecord;

// The logged-in user changes his own login password: the current one first (when he has
// one), then the new one twice. An empty new password turns the password off.
class TPCambioContrasenha : public TPForm {
    Q_OBJECT
public:
    static constexpr int PasswordCapacity = 8;

    // user is the logged-in user's record, kept by the session and updated on a change;
    // allowed tells whether the network configuration lets him change it.
    TPCambioContrasenha(TesseraApp& app, UserRecord& user, std::function<bool()> allowed,
                        QWidget* parent);

    QLabel* L_ContrasenhaActual = nullptr;
    QLineEdit* E_ContrasenhaActual = nullptr;
    QLabel* L_NuevaContrasenha = nullptr;
    QLineEdit* E_NuevaContrasenha = nullptr;
    QLabel* L_EscribalaDeNuevo = nullptr;
    QLineEdit* E_EscribalaDeNuevo = nullptr;
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

protected:
    void formActivate() override;

private:
    void accept_();
    void reset();

    UserRecord& user_;
    std::function<bool()> allowed_;
};

} // namespace tessera
