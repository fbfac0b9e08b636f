#pragma once

#include "forms/icons.h"
#include "forms/tpform.h"

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QToolButton;

namespace tessera {

// The login of a classroom computer: the active users of the shared register, the chosen
// user's checks, and his session brought to this computer. It closes only on a login;
// otherwise it is left by "Salir", which ends the program.
class TPLogin : public TPForm {
    Q_OBJECT
public:
    static constexpr int NameCapacity = 32;
    static constexpr int PasswordCapacity = 8;

    TPLogin(TesseraApp& app, QWidget* parent);

    void ListaUsuariosClick();
    void ListaUsuariosDblClick();
    void Btn_LoginClick();
    void Btn_BuscarClick();
    void Btn_SalirClick();
    // Looks for the users folder and lists its active users.
    void searchUsers();

    Lamp lamp() const { return lamp_; }
    // Whether the last login attempt let the user in (the dialog is closing).
    bool loggedIn() const;
    // The login records the user's activity held before this login.
    int loginCount() const { return loginCount_; }
    // The folder chooser of "Buscar"; tests put their own.
    std::function<QString()> chooseFolder;

    QListWidget* ListaUsuarios = nullptr;
    QLabel* L_Usuarios = nullptr;
    QLabel* L_Usuario = nullptr;
    QLineEdit* Ed_Usuario = nullptr;
    QLabel* L_Password = nullptr;
    QLineEdit* Ed_Password = nullptr;
    QLabel* L_Ayuda = nullptr;
    QLabel* Btn = nullptr; // the signal lamp
    QLabel* Panel_Accion = nullptr;
    QProgressBar* Bar = nullptr;
    QToolButton* Btn_Buscar = nullptr;
    QToolButton* Btn_Reintentar = nullptr;
    QToolButton* Btn_Actualizar = nullptr;
    QToolButton* Btn_Salir = nullptr;
    QToolButton* Btn_Login = nullptr;

public slots:
    void reject() override;

protected:
    void formActivate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setLamp(Lamp lamp);
    void setButtons(std::initializer_list<QToolButton*> enabled);
    void setListEnabled(bool enabled);
    void serverCheck(bool found);
    void showUser(bool passwordFocus);
    void refuse(int entry);
    void notLoggedIn();
    void runBar(int stepMs, const std::function<void(int)>& each = {});
    void sessionCheckWait();

    Lamp lamp_ = Lamp::Grey;
    bool mayClose_ = false;
    int loginCount_ = 0;
};

} // namespace tessera
