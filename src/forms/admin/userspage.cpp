/*
 * Builds the users page of the Admin console: a user list with presence counters, a detail group
 * with information, personal and books tabs, and a row of action buttons. shownNumber_ holds the
 * number of the user whose details are shown, -1 for none, and enableActions sets the buttons from
 * it. The Admin user can never be deactivated or deleted, and deleting anyone also needs
 * mayDelete_. Loading reads every user into the list model, reports the list through usersLoaded
 * and restores the earlier selection by number. New-user and edit requests are emitted for the
 * owning window to handle, while activation, reset and deletion call the register functions
 * directly and reload.
 */
#include "forms/admin/userspage.h"

#include "forms/admin/consolelists.h"
#include "forms/admin/consolepieces.h"
#include "forms/admin/consolestate.h"
#include "forms/named.h"
#include "network/administration.h"
#include "shell/context.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tessera {

namespace {
// The reset's progress bar climbs from 1 to 100 with a 20 ms delay at each step.
constexpr int ResetStepMs = 20;
constexpr int EntryActivate = 95, EntryDeactivate = 96;
constexpr int DeleteUserQuestion = 631;
constexpr int DeleteUserConnected = 632;
constexpr int DeleteUserFailed = 633;
// The user with exactly this name, compared case-sensitively, gets the Admin restrictions in
// showUser and enableActions.
const QString AdminName = QStringLiteral("Admin");
} // namespace

UsersPage::UsersPage(Context& ctx, ConsoleState& console, QWidget* parent)
    : QWidget(parent), ctx_(ctx), console_(console), model_(new ConsoleListModel(3, this)) {
    L_Usuarios_Lista = named(new QLabel(QStringLiteral("Usuarios:"), this), "L_Usuarios_Lista");
    Lista_Usuarios = consoleList(this, "Lista_Usuarios", model_,
                                 {QStringLiteral("Usuario"), QStringLiteral("Nombre"),
                                  QStringLiteral("Ordenador")});

    // The five counters share one grid under the list; showPresence fills them.
    auto* counters = new QGridLayout;
    LD_Usuarios_Totales = counter(this, counters, "L_Usuarios_Totales", "LD_Usuarios_Totales",
                                  QStringLiteral("Totales:"));
    LD_Usuarios_Activos = counter(this, counters, "L_Usuarios_Activos", "LD_Usuarios_Activos",
                                  QStringLiteral("Activos:"));
    LD_Usuarios_Conectados = counter(this, counters, "L_Usuarios_Conectados",
                                     "LD_Usuarios_Conectados", QStringLiteral("Conectados:"));
    LD_Usuarios_NoConectados =
        counter(this, counters, "L_Usuarios_NoConectados", "LD_Usuarios_NoConectados",
                QStringLiteral("No conectados:"));
    LD_Usuarios_Inactivos = counter(this, counters, "L_Usuarios_Inactivos",
                                    "LD_Usuarios_Inactivos", QStringLiteral("Inactivos:"));

    Btn_Usuarios_Nuevo = named(new QPushButton(QStringLiteral("Nuevo usuario"), this),
                               "Btn_Usuarios_Nuevo");
    Btn_Usuarios_Editar = named(new QPushButton(QStringLiteral("Editar"), this), "Btn_Usuarios_Editar");
    Btn_Usuarios_Activar =
        named(new QPushButton(QStringLiteral("Activar"), this), "Btn_Usuarios_Activar");
    Btn_Usuarios_Reinicializar = named(new QPushButton(QStringLiteral("Reinicializar"), this),
                                       "Btn_Usuarios_Reinicializar");
    Btn_Usuarios_Eliminar =
        named(new QPushButton(QStringLiteral("Eliminar"), this), "Btn_Usuarios_Eliminar");

    GB_Usuario_Detalles =
        named(new QGroupBox(QStringLiteral("Detalles del usuario"), this), "GB_Usuario_Detalles");
    PageControl_Usuario = named(new QTabWidget(GB_Usuario_Detalles), "PageControl_Usuario");

    auto* information = new QWidget;
    auto* info = new QGridLayout(information);
    LD_Usuarios_Nombre = detailField(information, info, "L_Usuarios_Nombre", "LD_Usuarios_Nombre",
                                     QStringLiteral("Nombre:"));
    LD_Usuarios_Identificador =
        detailField(information, info, "L_Usuarios_Identificador", "LD_Usuarios_Identificador",
                    QStringLiteral("Identificador:"));
    LD_Usuarios_UsaPassword = named(new QCheckBox(QStringLiteral("Usa contraseña"), information),
                                    "LD_Usuarios_UsaPassword");
    // Shown, not changed here: the user dialog changes it.
    LD_Usuarios_UsaPassword->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Focus is refused too, so the keyboard cannot toggle the box either.
    LD_Usuarios_UsaPassword->setFocusPolicy(Qt::NoFocus);
    info->addWidget(LD_Usuarios_UsaPassword, info->rowCount(), 1);
    LD_Usuarios_Password = detailField(information, info, "L_Usuarios_Password",
                                       "LD_Usuarios_Password", QStringLiteral("Contraseña:"));
    Im_Usuarios_Estado = named(new QLabel(information), "Im_Usuarios_Estado");
    LD_Usuarios_Estado = detailField(information, info, "L_Usuarios_Estado", "LD_Usuarios_Estado",
                                     QStringLiteral("Estado:"), Im_Usuarios_Estado);
    LD_Usuarios_FechaAlta = detailField(information, info, "L_Usuarios_FechaAlta",
                                        "LD_Usuarios_FechaAlta", QStringLiteral("Fecha de alta:"));
    LD_Usuarios_FechaBaja = detailField(information, info, "L_Usuarios_FechaBaja",
                                        "LD_Usuarios_FechaBaja", QStringLiteral("Fecha de baja:"));
    LD_Usuarios_Ordenador = detailField(information, info, "L_Usuarios_Ordenador",
                                        "LD_Usuarios_Ordenador", QStringLiteral("Ordenador:"));
    LD_Usuarios_Carpeta = detailField(information, info, "L_Usuarios_Carpeta",
                                      "LD_Usuarios_Carpeta", QStringLiteral("Carpeta:"));
    // A stretching empty row at the end keeps the fields at the top of the tab.
    info->setRowStretch(info->rowCount(), 1);

    auto* personal = new QWidget;
    auto* pers = new QGridLayout(personal);
    LD_Usuarios_Direccion = detailField(personal, pers, "L_Usuarios_Direccion",
                                        "LD_Usuarios_Direccion", QStringLiteral("Dirección:"));
    LD_Usuarios_CP = detailField(personal, pers, "L_Usuarios_CP", "LD_Usuarios_CP",
                                 QStringLiteral("Código postal:"));
    LD_Usuarios_Ciudad = detailField(personal, pers, "L_Usuarios_Ciudad", "LD_Usuarios_Ciudad",
                                     QStringLiteral("Ciudad:"));
    LD_Usuarios_Pais =
        detailField(personal, pers, "L_Usuarios_Pais", "LD_Usuarios_Pais", QStringLiteral("País:"));
    LD_Usuarios_Telefono = detailField(personal, pers, "L_Usuarios_Telefono",
                                       "LD_Usuarios_Telefono", QStringLiteral("Teléfono:"));
    LD_Usuarios_Movil = detailField(personal, pers, "L_Usuarios_Movil", "LD_Usuarios_Movil",
                                    QStringLiteral("Móvil:"));
    LD_Usuarios_email = detailField(personal, pers, "L_Usuarios_email", "LD_Usuarios_email",
                                    QStringLiteral("e-mail:"));
    // The personal tab ends with a stretching row in the same way.
    pers->setRowStretch(pers->rowCount(), 1);

    auto* books = new QWidget;
    auto* booksLayout = new QVBoxLayout(books);
    booksLayout->addWidget(
        named(new QLabel(QStringLiteral("Libros asignados:"), books), "L_Usuarios_Libros"));
    // The books tab lists the books assigned to the shown user, filled by showUser.
    Panel_Libros = named(new QListWidget(books), "Panel_Libros");
    booksLayout->addWidget(Panel_Libros, 1);

    PageControl_Usuario->addTab(information, QStringLiteral("Información"));
    PageControl_Usuario->addTab(personal, QStringLiteral("Personal"));
    PageControl_Usuario->addTab(books, QStringLiteral("Libros"));
    auto* details = new QVBoxLayout(GB_Usuario_Detalles);
    details->addWidget(PageControl_Usuario);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Btn_Usuarios_Nuevo, Btn_Usuarios_Editar, Btn_Usuarios_Activar,
                           Btn_Usuarios_Reinicializar, Btn_Usuarios_Eliminar})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(L_Usuarios_Lista);
    left->addWidget(Lista_Usuarios, 1);
    left->addLayout(counters);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(GB_Usuario_Detalles, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    Settings& s = ctx_.settings;
    // The details follow currentRowChanged rather than clicks, so keyboard moves in the list also
    // show the user. Every handler here is wrapped by consoleHandler with the settings and console
    // state.
    connect(Lista_Usuarios->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            consoleHandler(s, console_, [this] { selectionChanged(); }));
    connect(Btn_Usuarios_Nuevo, &QPushButton::clicked, this,
            consoleHandler(s, console_, [this] { emit newUserRequested(); }));
    connect(Btn_Usuarios_Editar, &QPushButton::clicked, this, consoleHandler(s, console_, [this] {
                // Edit sends the number and name shown in the details, not the list's current row,
                // and does nothing while no one is shown.
                if (shownNumber_ >= 0)
                    emit editUserRequested(shownNumber_, LD_Usuarios_Nombre->text());
            }));
    connect(Btn_Usuarios_Activar, &QPushButton::clicked, this,
            consoleHandler(s, console_, [this] { toggleUser(); }));
    connect(Btn_Usuarios_Reinicializar, &QPushButton::clicked, this,
            consoleHandler(s, console_, [this] { resetUser(); }));
    connect(Btn_Usuarios_Eliminar, &QPushButton::clicked, this,
            consoleHandler(s, console_, [this] { deleteUser(); }));
    // clearDetails sets shownNumber_ to -1 and sets the buttons to match before the first load.
    clearDetails();
}

void UsersPage::loadUsers() {
    // The selected number is read before setRows resets the model, because the reset drops the
    // view's current index.
    const int selected = selectedNumber();
    // A failed read gives an empty list, which empties the list, reports no users and clears the
    // details.
    const std::vector<UserRecord> users = readUsers(ctx_).value_or(std::vector<UserRecord>{});
    std::vector<ConsoleRow> rows;
    for (const UserRecord& user : users)
        rows.push_back({QString::number(user.number), user.inactive,
                        user.inactive ? presence::Inactive : presence::Neutral, false, -1,
                        {paddedNumber(user.number), user.name, QString()}});
    model_->setRows(std::move(rows));
    emit usersLoaded(users);
    // A number that no longer has a row, such as a deleted user, clears the selection and the
    // details.
    selectNumber(selected);
    // enableActions never touches Nuevo, so it is turned back on here after toggleUser or
    // resetUser disabled it.
    Btn_Usuarios_Nuevo->setEnabled(true);
    enableActions();
}

void UsersPage::enter() {
    // Entering the page re-reads the selected user from the registers. With nobody selected, only
    // the buttons are set.
    if (selectedNumber() >= 0)
        showSelected();
    else
        enableActions();
}

int UsersPage::selectedNumber() const {
    const int row = Lista_Usuarios->currentIndex().row();
    // The key is turned back into the user number; no current row, or a row beyond the model,
    // gives -1.
    return row >= 0 && row < model_->size() ? model_->row(row).key.toInt() : -1;
}

void UsersPage::selectNumber(int number) {
    // A negative number and a number with no row both clear the selection and the details.
    const int row = number >= 0 ? model_->find(QString::number(number)) : -1;
    if (row < 0) {
        Lista_Usuarios->setCurrentIndex({});
        clearDetails();
        return;
    }
    // Column 1, the name, becomes current. showUser is called directly, since currentRowChanged is
    // not emitted when the row was already current.
    Lista_Usuarios->setCurrentIndex(model_->index(row, 1));
    showUser(number);
}

QStringList UsersPage::rowNames() const {
    QStringList names;
    // Names come in list order, one for each row, and a row without a second text gives an empty
    // string.
    for (const ConsoleRow& row : model_->rows())
        names << row.texts.value(1);
    return names;
}

int UsersPage::detailTab() const {
    // This tab index is handed to the user dialog by the console.
    return PageControl_Usuario->currentIndex();
}

void UsersPage::setMayDelete(bool may) {
    // The flag is kept for deleteUser and the buttons are reset at once.
    mayDelete_ = may;
    enableActions();
}

void UsersPage::selectionChanged() {
    const int number = selectedNumber();
    // A selection that leads to no user clears the details.
    if (number >= 0)
        showUser(number);
    else
        clearDetails();
}

void UsersPage::showSelected() {
    // Nothing happens with no selection; the details and buttons stay as they are.
    if (selectedNumber() >= 0) showUser(selectedNumber());
}

void UsersPage::clearDetails() {
    shownNumber_ = -1;
    // Every QLineEdit under the page is cleared, not only the fields of the information tab.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->clear();
    LD_Usuarios_UsaPassword->setChecked(false);
    Im_Usuarios_Estado->clear();
    Panel_Libros->clear();
    // With nobody shown, the button reads as the activate entry.
    Btn_Usuarios_Activar->setText(ctx_.entry(EntryActivate));
    enableActions();
}

void UsersPage::showUser(int number) {
    // A user missing from the registers is handled as no selection.
    const std::optional<UserRecord> found = ReadUserByNumber(ctx_, number);
    if (!found) {
        clearDetails();
        return;
    }
    const UserRecord& user = *found;
    shownNumber_ = number;
    const bool admin = user.name == AdminName;
    Btn_Usuarios_Activar->setText(ctx_.entry(user.inactive ? EntryActivate : EntryDeactivate));
    LD_Usuarios_Nombre->setText(user.name);
    LD_Usuarios_Identificador->setText(QString::number(user.number));
    LD_Usuarios_UsaPassword->setChecked(user.usesPassword);
    // The password itself is never shown; a placeholder only signals that one exists.
    LD_Usuarios_Password->setText(user.usesPassword ? PasswordPlaceholder : QString());
    // The state text and its picture both come from the inactive flag.
    showState(user.inactive);
    showUserData(user, {LD_Usuarios_FechaAlta, LD_Usuarios_FechaBaja, LD_Usuarios_Direccion,
                        LD_Usuarios_CP, LD_Usuarios_Ciudad, LD_Usuarios_Pais, LD_Usuarios_Telefono,
                        LD_Usuarios_Movil, LD_Usuarios_email});
    // The presence watch fills the computer at its next refresh.
    LD_Usuarios_Ordenador->clear();
    // The folder is shown relative to the data folder, as t_users, then the user's folder name,
    // each followed by the platform's separator.
    LD_Usuarios_Carpeta->setText(QStringLiteral("t_users") + QDir::separator() +
                                 userFolderNameFor(user.name, user.number) + QDir::separator());
    Panel_Libros->clear();
    // The Admin's books tab stays empty.
    if (!admin) fillAssignedBooks(ctx_, *Panel_Libros, user.number, false);
    enableActions();
    Btn_Usuarios_Activar->setEnabled(!admin);
}

void UsersPage::showState(bool inactive) {
    showStateOf(ctx_, *LD_Usuarios_Estado, *Im_Usuarios_Estado, inactive);
}

void UsersPage::enableActions() {
    const bool chosen = shownNumber_ >= 0;
    // Admin status is read from the shown name field, so it holds only once showUser or
    // clearDetails has filled that field.
    const bool admin = LD_Usuarios_Nombre->text() == AdminName;
    Btn_Usuarios_Editar->setEnabled(chosen);
    Btn_Usuarios_Activar->setEnabled(chosen && !admin);
    Btn_Usuarios_Reinicializar->setEnabled(chosen);
    // Deleting needs the permission, a shown user, and a user other than the Admin.
    Btn_Usuarios_Eliminar->setEnabled(mayDelete_ && chosen && !admin);
}

void UsersPage::toggleUser() {
    const int number = shownNumber_;
    if (number < 0) return;
    // Nuevo, Activar and Reinicializar are disabled during the work. The reload and reselect turn
    // Activar back on through enableActions, and Nuevo is restored explicitly below.
    for (QPushButton* b : {Btn_Usuarios_Nuevo, Btn_Usuarios_Activar, Btn_Usuarios_Reinicializar})
        b->setEnabled(false);
    toggleUserActive(ctx_, number);
    // The reload rebuilds the rows with the new active state. selectNumber then shows the same
    // user again with the button text swapped.
    loadUsers();
    selectNumber(number);
    Btn_Usuarios_Nuevo->setEnabled(true);
}

void UsersPage::resetUser() {
    const int number = shownNumber_;
    if (number < 0) return;
    for (QPushButton* b : {Btn_Usuarios_Nuevo, Btn_Usuarios_Activar, Btn_Usuarios_Reinicializar})
        b->setEnabled(false);
    // The files are reset first; the progress that follows runs only after resetUserFiles has
    // returned.
    resetUserFiles(ctx_, number);
    for (int percent = 1; percent <= 100; ++percent) {
        emit progress(percent);
        ctx_.delay(ResetStepMs);
    }
    // -1 hides the window's progress bar once the count reaches 100.
    emit progress(-1);
    // Selecting again re-reads the user so the details show the state after the reset.
    selectNumber(number);
    Btn_Usuarios_Nuevo->setEnabled(true);
}

void UsersPage::deleteUser() {
    const int number = shownNumber_;
    // The permission is checked again here, not only through the button's enabled state.
    if (number < 0 || !mayDelete_) return;
    const QString name = LD_Usuarios_Nombre->text();
    // The question names the user, and any answer other than yes cancels.
    if (ctx_.feedback().showMessage(ctx_.entry(DeleteUserQuestion).arg(name),
                                    MessageKind::Question) != AnswerYes)
        return;
    int refusal = 0;
    // The Admin, a missing user and a failure share one message; a logged-in user gets a message
    // of its own.
    switch (tessera::deleteUser(ctx_, number)) {
    case DeleteUserResult::Deleted:
        break;
    case DeleteUserResult::RefusedLoggedIn:
        refusal = DeleteUserConnected;
        break;
    case DeleteUserResult::RefusedAdmin:
    case DeleteUserResult::NotFound:
    case DeleteUserResult::Failed:
        refusal = DeleteUserFailed;
        break;
    }
    // A refusal is shown with the user's name before the list reloads.
    if (refusal) ctx_.feedback().showMessage(ctx_.entry(refusal).arg(name), MessageKind::Error);
    loadUsers();
    // After a refusal the same user is selected again. After a deletion, the reload finds no row
    // for the number and clears the details.
    if (refusal) selectNumber(number);
}

void UsersPage::showPresence(const presence::Snapshot& snapshot) {
    // Only rows present in both the model and the snapshot are updated. For example, 10 rows and 8
    // snapshot entries leave the last two rows as they were.
    const int rows = std::min<int>(model_->size(), int(snapshot.users.size()));
    const int selected = Lista_Usuarios->currentIndex().row();
    for (int r = 0; r < rows; ++r) {
        const presence::UserRowPresence& user = snapshot.users[size_t(r)];
        // Each part of a row's presence is optional, and a missing icon or computer leaves that
        // cell as it stands.
        if (user.icon) model_->setIcon(r, *user.icon, user.blinking, user.countdown);
        if (user.computer) model_->setText(r, 2, *user.computer);
        // Only the current row's computer goes into the detail field, which showUser left empty.
        if (r == selected && user.selected) LD_Usuarios_Ordenador->setText(*user.selected);
    }
    // Two counters are derived. With 20 total, 15 active and 9 connected, not connected is 6 and
    // inactive is 5.
    const int notConnected = snapshot.usersActive - snapshot.usersConnected;
    const int inactive = snapshot.usersTotal - snapshot.usersActive;
    for (const auto& [label, value] :
         {std::pair{LD_Usuarios_Totales, snapshot.usersTotal},
          std::pair{LD_Usuarios_Activos, snapshot.usersActive},
          std::pair{LD_Usuarios_Conectados, snapshot.usersConnected},
          std::pair{LD_Usuarios_NoConectados, notConnected},
          std::pair{LD_Usuarios_Inactivos, inactive}})
        label->setText(counterText(value));
}

} // namespace tessera
