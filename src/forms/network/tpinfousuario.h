#pragma once

#include "forms/tpform.h"
#include "network/registers.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tessera {

// The console's user dialog: a new user's account, or an existing user's, with his
// personal data and the network books assigned to him. A new user is created at the
// first "Salvar" only.
class TPInfoUsuario : public TPForm {
    Q_OBJECT
public:
    static constexpr int NameCapacity = 32;
    static constexpr int PasswordCapacity = 8;

    TPInfoUsuario(TesseraApp& app, QWidget* parent);

    // Opens modally on that user (-1: a new one), with the caption and on the tab given.
    void edit(int number, const QString& caption, int tab);
    // The number of the user the last opening created, -1 when none.
    int createdNumber() const { return created_ ? number_ : -1; }

    QTabWidget* PageControl_Usuario = nullptr;
    QLineEdit* LD_Usuarios_Nombre = nullptr;
    QLineEdit* LD_Usuarios_Identificador = nullptr;
    QCheckBox* LD_Usuarios_UsaPassword = nullptr;
    QLineEdit* LD_Usuarios_Password = nullptr;
    QComboBox* LD_Usuarios_Estado = nullptr;
    QLineEdit* LD_Usuarios_FechaAlta = nullptr;
    QLineEdit* LD_Usuarios_FechaBaja = nullptr;
    QLineEdit* LD_Usuarios_Direccion = nullptr;
    QLineEdit* LD_Usuarios_CP = nullptr;
    QLineEdit* LD_Usuarios_Ciudad = nullptr;
    QLineEdit* LD_Usuarios_Pais = nullptr;
    QLineEdit* LD_Usuarios_Telefono = nullptr;
    QLineEdit* LD_Usuarios_Movil = nullptr;
    QLineEdit* LD_Usuarios_email = nullptr;
    QListWidget* Panel_Libros = nullptr;
    QPushButton* Btn_Todos = nullptr;
    QPushButton* Btn_Ninguno = nullptr;
    QPushButton* Btn_Salvar = nullptr;
    QPushButton* Btn_Cerrar = nullptr;

protected:
    void formActivate() override;

private:
    void fieldsChanged();
    void usesPasswordClicked();
    void checkAll(bool checked);
    void save();

    int number_ = -1;
    int tab_ = 0;
    bool stateChanged_ = false;
    bool created_ = false;
    bool filling_ = false;
    std::optional<UserRecord> stored_;
};

} // namespace tessera
