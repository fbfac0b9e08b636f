/*
 * Builds and runs the console's user dialog over three tabs: account, personal data and assigned
 * books. edit stores the user number and starting tab and opens the dialog modally. formActivate
 * clears and fills every control under filling_, so the change handlers leave Salvar alone while
 * it works. After that, edits enable Salvar through fieldsChanged, usesPasswordClicked, the books
 * list and checkAll. save gathers the controls into UserDialogFields and an AssignmentRecord and
 * calls saveUser. A refusal shows its message and keeps the dialog open, while a success records
 * the created number and stored_ and then accepts.
 */
#include "forms/network/tpinfousuario.h"

#include "forms/admin/consolepieces.h"
#include "forms/librarydialogs.h"
#include "forms/named.h"
#include "network/administration.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessera {

namespace {
constexpr int EntryActive = 565, EntryInactive = 566;
constexpr int EntryNameEmpty = 14;
constexpr int NameTaken = 634;
constexpr int PasswordRefused = 635;
constexpr int TextRefused = 637;
const QString AdminName = QStringLiteral("Admin");

// Appends a caption and an edit as the next grid row, at rowCount(), so each call fills the row
// after the last one used. A capacity of 0 leaves the edit's length limit unset.
QLineEdit* field(QWidget* parent, QGridLayout* grid, const char* labelName, const char* name,
                 const QString& caption, int capacity) {
    const int row = grid->rowCount();
    grid->addWidget(named(new QLabel(caption, parent), labelName), row, 0);
    auto* edit = named(new QLineEdit(parent), name);
    if (capacity > 0) edit->setMaxLength(capacity);
    grid->addWidget(edit, row, 1);
    return edit;
}
} // namespace

TPInfoUsuario::TPInfoUsuario(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("INFO_USER"), parent) {
    setObjectName(QStringLiteral("TPInfoUsuario"));
    setWindowTitle(QStringLiteral("Usuario"));
    auto* title = named(new QLabel(QStringLiteral("Datos del usuario"), this), "L_Titulo");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    PageControl_Usuario = named(new QTabWidget(this), "PageControl_Usuario");

    auto* information = new QWidget;
    auto* info = new QGridLayout(information);
    LD_Usuarios_Nombre = field(information, info, "L_Usuarios_Nombre", "LD_Usuarios_Nombre",
                               QStringLiteral("Nombre:"), NameCapacity);
    LD_Usuarios_Identificador =
        field(information, info, "L_Usuarios_Identificador", "LD_Usuarios_Identificador",
              QStringLiteral("Identificador:"), 0);
    LD_Usuarios_Identificador->setReadOnly(true);
    LD_Usuarios_UsaPassword = named(new QCheckBox(QStringLiteral("Usa contraseña"), information),
                                    "LD_Usuarios_UsaPassword");
    info->addWidget(LD_Usuarios_UsaPassword, info->rowCount(), 1);
    LD_Usuarios_Password = field(information, info, "L_Usuarios_Password", "LD_Usuarios_Password",
                                 QStringLiteral("Contraseña:"), PasswordCapacity);
    // Only what a password field takes can be typed; every other key is swallowed.
    LD_Usuarios_Password->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9a-zA-ZñÑ_.]*|\\*{8}")), LD_Usuarios_Password));
    const int stateRow = info->rowCount();
    info->addWidget(named(new QLabel(QStringLiteral("Estado:"), information), "L_Usuarios_Estado"),
                    stateRow, 0);
    LD_Usuarios_Estado = named(new QComboBox(information), "LD_Usuarios_Estado");
    // Two items with empty text: index 0 stands for active and 1 for inactive. Their captions come
    // from the language table in formActivate.
    LD_Usuarios_Estado->addItems({QString(), QString()});
    info->addWidget(LD_Usuarios_Estado, stateRow, 1);
    LD_Usuarios_FechaAlta = field(information, info, "L_Usuarios_FechaAlta",
                                  "LD_Usuarios_FechaAlta", QStringLiteral("Fecha de alta:"), 0);
    LD_Usuarios_FechaBaja = field(information, info, "L_Usuarios_FechaBaja",
                                  "LD_Usuarios_FechaBaja", QStringLiteral("Fecha de baja:"), 0);
    for (QLineEdit* date : {LD_Usuarios_FechaAlta, LD_Usuarios_FechaBaja})
        date->setReadOnly(true);
    info->setRowStretch(info->rowCount(), 1);

    auto* personal = new QWidget;
    auto* pers = new QGridLayout(personal);
    LD_Usuarios_Direccion = field(personal, pers, "L_Usuarios_Direccion", "LD_Usuarios_Direccion",
                                  QStringLiteral("Dirección:"), 64);
    LD_Usuarios_CP = field(personal, pers, "L_Usuarios_CP", "LD_Usuarios_CP",
                           QStringLiteral("Código postal:"), 16);
    LD_Usuarios_Ciudad = field(personal, pers, "L_Usuarios_Ciudad", "LD_Usuarios_Ciudad",
                               QStringLiteral("Ciudad:"), 24);
    LD_Usuarios_Pais =
        field(personal, pers, "L_Usuarios_Pais", "LD_Usuarios_Pais", QStringLiteral("País:"), 24);
    LD_Usuarios_Telefono = field(personal, pers, "L_Usuarios_Telefono", "LD_Usuarios_Telefono",
                                 QStringLiteral("Teléfono:"), 24);
    LD_Usuarios_Movil = field(personal, pers, "L_Usuarios_Movil", "LD_Usuarios_Movil",
                              QStringLiteral("Móvil:"), 24);
    LD_Usuarios_email = field(personal, pers, "L_Usuarios_email", "LD_Usuarios_email",
                              QStringLiteral("e-mail:"), 64);
    pers->setRowStretch(pers->rowCount(), 1);

    auto* booksTab = new QWidget;
    auto* booksLayout = new QVBoxLayout(booksTab);
    booksLayout->addWidget(
        named(new QLabel(QStringLiteral("Libros asignados:"), booksTab), "L_Usuarios_Libros"));
    Panel_Libros = named(new QListWidget(booksTab), "Panel_Libros");
    booksLayout->addWidget(Panel_Libros, 1);
    Btn_Todos = named(new QPushButton(QStringLiteral("Todos"), booksTab), "Btn_Todos");
    Btn_Ninguno = named(new QPushButton(QStringLiteral("Ninguno"), booksTab), "Btn_Ninguno");
    booksLayout->addLayout(buttonRow({Btn_Todos, Btn_Ninguno}));

    PageControl_Usuario->addTab(information, QStringLiteral("Información"));
    PageControl_Usuario->addTab(personal, QStringLiteral("Personal"));
    // The books tab is added third, at index 2, which is the index formActivate disables for
    // Admin.
    PageControl_Usuario->addTab(booksTab, QStringLiteral("Libros"));
    Btn_Salvar = named(new QPushButton(QStringLiteral("Salvar"), this), "Btn_Salvar");
    Btn_Cerrar = named(new QPushButton(QStringLiteral("Cerrar"), this), "Btn_Cerrar");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(PageControl_Usuario, 1);
    layout->addLayout(buttonRow({Btn_Salvar, Btn_Cerrar}));
    resize(480, 420);

    // The dialog opens from a console handler that holds the program's events off: its own
    // controls answer directly.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, [this] { fieldsChanged(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so stateChanged_ records a
    // real change of state for save.
    connect(LD_Usuarios_Estado, &QComboBox::activated, this, [this] {
        stateChanged_ = true;
        fieldsChanged();
    });
    connect(LD_Usuarios_UsaPassword, &QCheckBox::clicked, this, [this] { usesPasswordClicked(); });
    // filling_ keeps the list being filled in formActivate from enabling Salvar.
    connect(Panel_Libros, &QListWidget::itemChanged, this, [this] {
        if (!filling_) Btn_Salvar->setEnabled(true);
    });
    connect(Btn_Todos, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(Btn_Ninguno, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(Btn_Salvar, &QPushButton::clicked, this, [this] { save(); });
    connect(Btn_Cerrar, &QPushButton::clicked, this, &TPInfoUsuario::reject);
}

// created_ is cleared for each opening, so createdNumber reports only a user this opening created.
// exec blocks until the dialog closes.
void TPInfoUsuario::edit(int number, const QString& caption, int tab) {
    number_ = number;
    tab_ = tab;
    created_ = false;
    setWindowTitle(caption);
    exec();
}

void TPInfoUsuario::formActivate() {
    Context& c = ctx();
    // The registers belong to a classroom; a single-user program has none to read.
    if (c.settings.install.singleUser) return;
    // filling_ stays set while the fields are cleared and filled, so the textChanged and
    // itemChanged handlers leave Salvar untouched.
    filling_ = true;
    LD_Usuarios_Estado->setItemText(0, QStringLiteral(" ") + c.entry(EntryActive));
    LD_Usuarios_Estado->setItemText(1, QStringLiteral(" ") + c.entry(EntryInactive));
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clear();
    LD_Usuarios_UsaPassword->setChecked(false);
    Panel_Libros->clear();
    stateChanged_ = false;
    PageControl_Usuario->setCurrentIndex(0);
    stored_.reset();
    QString name;
    // A negative number opens a new user. The number from NextUserNumber, the active state and the
    // current date are filled in, and the password stays off until the checkbox is clicked.
    if (number_ < 0) {
        LD_Usuarios_Identificador->setText(QString::number(NextUserNumber(c)));
        LD_Usuarios_Estado->setCurrentIndex(0);
        LD_Usuarios_Estado->setEnabled(true);
        LD_Usuarios_FechaAlta->setText(dateText(c.clock().now()));
        LD_Usuarios_Password->setEnabled(false);
        LD_Usuarios_Password->setReadOnly(true);
        LD_Usuarios_Nombre->setReadOnly(false);
        LD_Usuarios_Nombre->setEnabled(true);
        LD_Usuarios_Nombre->setFocus();
    } else {
        // When no record is found for the number, an empty UserRecord is shown, while stored_
        // stays empty for userFromDialog.
        stored_ = ReadUserByNumber(c, number_);
        const UserRecord user = stored_.value_or(UserRecord{});
        name = user.name;
        LD_Usuarios_Nombre->setText(user.name);
        LD_Usuarios_Identificador->setText(QString::number(number_));
        LD_Usuarios_UsaPassword->setChecked(user.usesPassword);
        LD_Usuarios_Password->setText(user.usesPassword ? PasswordPlaceholder : QString());
        LD_Usuarios_Password->setEnabled(user.usesPassword);
        LD_Usuarios_Password->setReadOnly(!user.usesPassword);
        LD_Usuarios_Estado->setCurrentIndex(user.inactive ? 1 : 0);
        // The Admin account's state cannot be changed.
        LD_Usuarios_Estado->setEnabled(user.name != AdminName);
        showUserData(user, {LD_Usuarios_FechaAlta, LD_Usuarios_FechaBaja, LD_Usuarios_Direccion,
                            LD_Usuarios_CP, LD_Usuarios_Ciudad, LD_Usuarios_Pais, LD_Usuarios_Telefono,
                            LD_Usuarios_Movil, LD_Usuarios_email});
        // An existing user's name is fixed; only a new user's name can be typed.
        LD_Usuarios_Nombre->setReadOnly(true);
        LD_Usuarios_Nombre->setEnabled(false);
    }
    // For a new user name stays empty, so admin is false and the books tab is filled for the
    // number shown in the identifier field.
    const bool admin = name == AdminName;
    PageControl_Usuario->setTabEnabled(2, !admin);
    if (!admin) {
        const int number = LD_Usuarios_Identificador->text().toInt();
        if (!fillAssignedBooks(c, *Panel_Libros, number, true)) {
            // filling_ is cleared before returning, so later edits still update Salvar.
            filling_ = false;
            reportError(c, err::ReadUserRegister);
            return;
        }
    }
    Btn_Salvar->show();
    Btn_Salvar->setEnabled(false);
    // Admin asked to open on the books tab (2) opens on the first tab instead, since that tab is
    // disabled for him.
    PageControl_Usuario->setCurrentIndex(admin && tab_ == 2 ? 0 : tab_);
    filling_ = false;
}

void TPInfoUsuario::fieldsChanged() {
    if (filling_) return;
    // Salvar needs a name that is not blank after trimming and, when the checkbox is on, a
    // non-empty password. For example, the name "Ana" with the box checked and no password leaves
    // Salvar disabled until a character is typed.
    const bool named = !LD_Usuarios_Nombre->text().trimmed().isEmpty();
    const bool password =
        !LD_Usuarios_UsaPassword->isChecked() || !LD_Usuarios_Password->text().isEmpty();
    Btn_Salvar->setEnabled(named && password);
}

void TPInfoUsuario::usesPasswordClicked() {
    // Clearing under filling_ keeps textChanged from re-evaluating Salvar before the new checkbox
    // state is applied below.
    filling_ = true;
    LD_Usuarios_Password->clear();
    filling_ = false;
    const bool uses = LD_Usuarios_UsaPassword->isChecked();
    LD_Usuarios_Password->setReadOnly(!uses);
    LD_Usuarios_Password->setEnabled(uses);
    if (uses) {
        LD_Usuarios_Password->setFocus();
        // Turning the password on disables Salvar until one is typed; turning it off leaves only
        // the name to decide.
        Btn_Salvar->setEnabled(false);
    } else {
        Btn_Salvar->setEnabled(!LD_Usuarios_Nombre->text().trimmed().isEmpty());
    }
}

void TPInfoUsuario::checkAll(bool checked) {
    for (int i = 0; i < Panel_Libros->count(); ++i)
        Panel_Libros->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // setCheckState also fires itemChanged for each item. Salvar is enabled here even when the
    // list is empty.
    Btn_Salvar->setEnabled(true);
}

void TPInfoUsuario::save() {
    Context& c = ctx();
    const bool isNew = number_ < 0;
    // The name is locked before saving; it is reopened below only on a refusal for a user not yet
    // created.
    LD_Usuarios_Nombre->setReadOnly(true);
    LD_Usuarios_Nombre->setEnabled(false);

    UserDialogFields fields;
    fields.name = LD_Usuarios_Nombre->text();
    fields.number = LD_Usuarios_Identificador->text().toInt();
    fields.usesPassword = LD_Usuarios_UsaPassword->isChecked();
    fields.password = LD_Usuarios_Password->text();
    fields.inactive = LD_Usuarios_Estado->currentIndex() != 0;
    fields.stateChanged = stateChanged_;
    // A date text that cannot be parsed is replaced by the current time.
    fields.registered = parseDateText(LD_Usuarios_FechaAlta->text()).value_or(c.clock().now());
    fields.address = LD_Usuarios_Direccion->text();
    fields.postalCode = LD_Usuarios_CP->text();
    fields.city = LD_Usuarios_Ciudad->text();
    fields.country = LD_Usuarios_Pais->text();
    fields.telephone = LD_Usuarios_Telefono->text();
    fields.mobile = LD_Usuarios_Movil->text();
    fields.email = LD_Usuarios_email->text();
    const UserRecord user = userFromDialog(c, fields, stored_);

    AssignmentRecord assignment;
    assignment.userNumber = user.number;
    for (const auto& [book, checked] : listedAssignments(*Panel_Libros))
        if (book >= 1 && book <= AssignedBooks) assignment.assigned[size_t(book - 1)] = checked;

    // Creation is asked for only when the user is new and this opening has not yet created him.
    const SaveUserResult result = saveUser(c, user, isNew && !created_, assignment);
    int refusal = 0;
    switch (result) {
    case SaveUserResult::Saved:
        break;
    case SaveUserResult::NameTaken:
        refusal = NameTaken;
        break;
    case SaveUserResult::NameEmpty:
        refusal = EntryNameEmpty;
        break;
    case SaveUserResult::PasswordRefused:
        refusal = PasswordRefused;
        break;
    case SaveUserResult::TextRefused:
        refusal = TextRefused;
        break;
    case SaveUserResult::Failed:
        // On Failed the name field stays locked and the dialog stays open.
        return; // reported by the registers
    }
    if (refusal) {
        c.feedback().showMessage(c.entry(refusal), MessageKind::Error);
        // Nothing was written: the name may still be changed for a new user.
        LD_Usuarios_Nombre->setReadOnly(!isNew || created_);
        LD_Usuarios_Nombre->setEnabled(isNew && !created_);
        return;
    }
    if (isNew) {
        // Recording created_ and the new number lets createdNumber report the user after the
        // dialog closes.
        created_ = true;
        number_ = user.number;
    }
    // stored_ now holds what was written, for the next userFromDialog call.
    stored_ = user;
    Btn_Salvar->setEnabled(false);
    accept();
}

} // namespace tessera
