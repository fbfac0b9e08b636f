/*
 * Builds the password-change dialog and turns each result of changeOwnPassword into a message and
 * a set of field states. The constructor lays out three masked fields and two buttons.
 * formActivate restores the buttons and calls reset each time the form is activated, and Aceptar
 * runs accept_. After a successful change every field and Aceptar are disabled and Cancelar takes
 * the close caption, so another change needs the form to be activated again.
 */
#include "forms/network/tpcambiocontrasenha.h"

#include "forms/librarydialogs.h"
#include "forms/named.h"
#include "network/administration.h"
#include "shell/context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tessera {

namespace {
constexpr int WrongPassword = 34;
constexpr int PasswordsDiffer = 39;
constexpr int PasswordChanged = 65;
constexpr int CloseCaption = 73;
constexpr int CancelCaption = 72;
constexpr int PasswordRefused = 635;
constexpr int ChangeNotAllowed = 636;
constexpr int PauseMs = 100;

// Makes a masked field limited to PasswordCapacity characters (8). The validator's parent is the
// field, so it is deleted with the field.
QLineEdit* passwordField(QWidget* parent, const char* name) {
    auto* field = named(new QLineEdit(parent), name);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(TPCambioContrasenha::PasswordCapacity);
    // Only what a password field takes can be typed; every other key is swallowed.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9a-zA-ZñÑ_.]*")), field));
    return field;
}
} // namespace

TPCambioContrasenha::TPCambioContrasenha(TesseraApp& app, UserRecord& user,
                                         std::function<bool()> allowed, QWidget* parent)
    : TPForm(app, QStringLiteral("CH PASS"), parent), user_(user), allowed_(std::move(allowed)) {
    setObjectName(QStringLiteral("TPCambioContrasenha"));
    setWindowTitle(QStringLiteral("Cambio de contraseña"));
    L_ContrasenhaActual =
        named(new QLabel(QStringLiteral("Contraseña actual:"), this), "L_ContrasenhaActual");
    E_ContrasenhaActual = passwordField(this, "E_ContrasenhaActual");
    L_NuevaContrasenha = named(
        new QLabel(QStringLiteral(
                       "Nueva contraseña (déjela en blanco si no desea utilizar contraseña):"),
                   this),
        "L_NuevaContrasenha");
    L_NuevaContrasenha->setWordWrap(true);
    E_NuevaContrasenha = passwordField(this, "E_NuevaContrasenha");
    L_EscribalaDeNuevo =
        named(new QLabel(QStringLiteral("Escríbala de nuevo:"), this), "L_EscribalaDeNuevo");
    E_EscribalaDeNuevo = passwordField(this, "E_EscribalaDeNuevo");
    Btn_Aceptar = named(new QPushButton(QStringLiteral("Aceptar"), this), "Btn_Aceptar");
    Btn_Cancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "Btn_Cancelar");
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{L_ContrasenhaActual, E_ContrasenhaActual,
                                                      L_NuevaContrasenha, E_NuevaContrasenha,
                                                      L_EscribalaDeNuevo, E_EscribalaDeNuevo})
        layout->addWidget(w);
    layout->addStretch(1);
    layout->addLayout(buttonRow({Btn_Aceptar, Btn_Cancelar}));
    setMinimumWidth(380);
    Btn_Aceptar->setDefault(true);
    connect(Btn_Aceptar, &QPushButton::clicked, this, [this] { accept_(); });
    connect(Btn_Cancelar, &QPushButton::clicked, this, &TPCambioContrasenha::reject);
}

void TPCambioContrasenha::formActivate() {
    // A previous success gave this button the CloseCaption text and disabled Aceptar; both are put
    // back here before the fields are reset.
    Btn_Cancelar->setText(ctx().entry(CancelCaption));
    Btn_Aceptar->setDefault(true);
    Btn_Cancelar->setDefault(false);
    Btn_Aceptar->setEnabled(true);
    reset();
}

void TPCambioContrasenha::reset() {
    for (QLineEdit* field : {E_ContrasenhaActual, E_NuevaContrasenha, E_EscribalaDeNuevo})
        field->clear();
    E_NuevaContrasenha->setEnabled(true);
    E_EscribalaDeNuevo->setEnabled(true);
    // A user without a password has no current one to type, so that field stays disabled and the
    // focus starts on the new password instead.
    E_ContrasenhaActual->setEnabled(user_.usesPassword);
    (user_.usesPassword ? E_ContrasenhaActual : E_NuevaContrasenha)->setFocus();
}

void TPCambioContrasenha::accept_() {
    Context& c = ctx();
    const PasswordChangeResult result =
        changeOwnPassword(c, user_, E_ContrasenhaActual->text(), E_NuevaContrasenha->text(),
                          E_EscribalaDeNuevo->text(), allowed_ ? allowed_() : true);
    switch (result) {
    case PasswordChangeResult::Changed:
        break;
    case PasswordChangeResult::NotAllowed:
        c.feedback().showMessage(c.entry(ChangeNotAllowed), MessageKind::Error);
        return;
    case PasswordChangeResult::WrongCurrent:
        // A wrong current password costs a pause of PauseMs before and after the message. All
        // three fields are then cleared, the current one included.
        c.delay(PauseMs);
        c.feedback().showMessage(c.entry(WrongPassword), MessageKind::Error);
        c.delay(PauseMs);
        reset();
        return;
    // Mismatch and Refused keep the current password as typed and clear only the two new ones, so
    // only the new password has to be typed again.
    case PasswordChangeResult::Mismatch:
        c.feedback().showMessage(c.entry(PasswordsDiffer), MessageKind::Error);
        E_NuevaContrasenha->clear();
        E_EscribalaDeNuevo->clear();
        E_NuevaContrasenha->setFocus();
        return;
    case PasswordChangeResult::Refused:
        c.feedback().showMessage(c.entry(PasswordRefused), MessageKind::Error);
        E_NuevaContrasenha->clear();
        E_EscribalaDeNuevo->clear();
        E_NuevaContrasenha->setFocus();
        return;
    case PasswordChangeResult::Failed:
        return; // reported by the registers
    }
    // Reached only from Changed; every other case returns above.
    c.feedback().showMessage(c.entry(PasswordChanged), MessageKind::Information);
    for (QWidget* w : std::initializer_list<QWidget*>{E_ContrasenhaActual, E_NuevaContrasenha,
                                                      E_EscribalaDeNuevo, Btn_Aceptar})
        w->setEnabled(false);
    Btn_Cancelar->setText(c.entry(CloseCaption));
    Btn_Aceptar->setDefault(false);
    Btn_Cancelar->setDefault(true);
    Btn_Cancelar->setFocus();
}

} // namespace tessera
