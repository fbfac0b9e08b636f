#pragma once

#include "network/presence.h"
#include "network/registers.h"

#include <QWidget>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tessera {

class ConsoleListModel;
class Context;
struct ConsoleState;

// The console's users page: the list of users with where each is connected, the counters
// of the presence watch, the chosen user's details and assigned books, and what the Admin
// may do to a user.
class UsersPage : public QWidget {
    Q_OBJECT
public:
    UsersPage(Context& ctx, ConsoleState& console, QWidget* parent);

    // Reads users.dat again into the list; the users read go to the other pages.
    void loadUsers();
    // The page was selected: the chosen user again, or nothing to act on.
    void enter();
    void clearDetails();
    void setMayDelete(bool may);
    // The number of the chosen user, -1 when none.
    int selectedNumber() const;
    void selectNumber(int number);
    // What the presence watch decided; the computer field follows for the chosen user.
    void showPresence(const presence::Snapshot& snapshot);
    ConsoleListModel& model() { return *model_; }
    // The detail tab shown, which the user dialog opens on too.
    int detailTab() const;
    // The list's rows: user names in row order (the presence watch's user rows).
    QStringList rowNames() const;
    // The chosen user's details again, from the registers.
    void showSelected();

    QLabel* L_Usuarios_Lista = nullptr;
    QTableView* Lista_Usuarios = nullptr;
    QLabel* LD_Usuarios_Totales = nullptr;
    QLabel* LD_Usuarios_Activos = nullptr;
    QLabel* LD_Usuarios_Conectados = nullptr;
    QLabel* LD_Usuarios_NoConectados = nullptr;
    QLabel* LD_Usuarios_Inactivos = nullptr;
    QPushButton* Btn_Usuarios_Nuevo = nullptr;
    QPushButton* Btn_Usuarios_Editar = nullptr;
    QPushButton* Btn_Usuarios_Activar = nullptr;
    QPushButton* Btn_Usuarios_Reinicializar = nullptr;
    QPushButton* Btn_Usuarios_Eliminar = nullptr;
    QGroupBox* GB_Usuario_Detalles = nullptr;
    QTabWidget* PageControl_Usuario = nullptr;
    QLineEdit* LD_Usuarios_Nombre = nullptr;
    QLineEdit* LD_Usuarios_Identificador = nullptr;
    QCheckBox* LD_Usuarios_UsaPassword = nullptr;
    QLineEdit* LD_Usuarios_Password = nullptr;
    QLabel* Im_Usuarios_Estado = nullptr;
    QLineEdit* LD_Usuarios_Estado = nullptr;
    QLineEdit* LD_Usuarios_FechaAlta = nullptr;
    QLineEdit* LD_Usuarios_FechaBaja = nullptr;
    QLineEdit* LD_Usuarios_Ordenador = nullptr;
    QLineEdit* LD_Usuarios_Carpeta = nullptr;
    QLineEdit* LD_Usuarios_Direccion = nullptr;
    QLineEdit* LD_Usuarios_CP = nullptr;
    QLineEdit* LD_Usuarios_Ciudad = nullptr;
    QLineEdit* LD_Usuarios_Pais = nullptr;
    QLineEdit* LD_Usuarios_Telefono = nullptr;
    QLineEdit* LD_Usuarios_Movil = nullptr;
    QLineEdit* LD_Usuarios_email = nullptr;
    QListWidget* Panel_Libros = nullptr;

signals:
    void usersLoaded(const std::vector<UserRecord>& users);
    void newUserRequested();
    void editUserRequested(int number, const QString& name);
    void progress(int percent); // -1 hides the bar
    void statusText(const QString& text);

private:
    void selectionChanged();
    void showUser(int number);
    void showState(bool inactive);
    void toggleUser();
    void resetUser();
    void deleteUser();
    void enableActions();

    Context& ctx_;
    ConsoleState& console_;
    ConsoleListModel* model_;
    bool mayDelete_ = false;
    int shownNumber_ = -1;
};

} // namespace tessera
