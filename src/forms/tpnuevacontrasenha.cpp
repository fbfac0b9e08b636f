/*
 * Window in which the open book's password is set or changed through RecordEditing. On each
 * activation both fields clear and "Ok" is disabled. The current-password field is enabled, and
 * given the in-use look, only when the open book is protected. Any text in the new-password field
 * enables "Ok". Its click hands the current and new passwords to changePassword, emits
 * passwordChanged when that succeeds, and closes the window either way.
 */
#include "forms/tpnuevacontrasenha.h"

#include "editing/recordediting.h"
#include "forms/librarydialogs.h"
#include "forms/textguard.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "study/openbook.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

namespace {
// The current-password field of a protected book, and the same field out of use.
const QString InUseLook = QStringLiteral("QLineEdit { background: rgb(255, 250, 240); }");
// Both looks are applied as style sheets to the current-password field in formActivate.
const QString OutOfUseLook = QStringLiteral("QLineEdit { background: rgb(212, 208, 200); }");
} // namespace

TPNuevaContrasenha::TPNuevaContrasenha(Context& context, const OpenBook& book,
                                       RecordEditing& editing, QWidget* parent)
    : TPForm(context, QStringLiteral("NEW PASS"), parent), book_(book), editing_(editing) {
    setObjectName(QStringLiteral("TPNuevaContrasenha"));
    setWindowTitle(QStringLiteral("Nueva contraseña del libro"));
    L_ContrasenhaActual =
        makeLabel(this, "L_ContrasenhaActual", QStringLiteral("Contraseña actual:"));
    L_NuevaContrasenha = makeLabel(this, "L_NuevaContrasenha", QStringLiteral("Nueva contraseña:"));
    const auto field = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        // Both fields share this limit of eight characters and the input guard taken from the
        // context.
        edit->setMaxLength(Capacity);
        guardLine(*edit, ctx());
        return edit;
    };
    Ed_ContrasenhaActual = field("Ed_ContrasenhaActual");
    Ed_ContrasenhaActual->setEchoMode(QLineEdit::Password);
    // The new password shows as it is typed: there is no second field to catch a slip.
    Ed_NuevaContrasenha = field("Ed_NuevaContrasenha");
    Btn_OK = makeButton(this, "Btn_OK", QStringLiteral("Ok"));
    Btn_Cancelar = makeButton(this, "Btn_Cancelar", QStringLiteral("Cancelar"));
    Btn_OK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(L_ContrasenhaActual, 0, 0);
    grid->addWidget(Ed_ContrasenhaActual, 0, 1);
    grid->addWidget(L_NuevaContrasenha, 1, 0);
    grid->addWidget(Ed_NuevaContrasenha, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttonRow({Btn_OK, Btn_Cancelar}));
    setMinimumWidth(340);

    connect(Ed_NuevaContrasenha, &QLineEdit::textChanged, this,
            [this](const QString& text) { Btn_OK->setEnabled(!text.isEmpty()); });
    connect(Btn_OK, &QPushButton::clicked, this,
            guarded(ctx().settings, [this] { Btn_OKClick(); }));
    connect(Btn_Cancelar, &QPushButton::clicked, this,
            guarded(ctx().settings, [this] { Btn_CancelarClick(); }));
}

void TPNuevaContrasenha::formActivate() {
    Ed_ContrasenhaActual->clear();
    Ed_NuevaContrasenha->clear();
    Btn_OK->setEnabled(false);
    // A closed book counts as unprotected, so the current-password field is off and focus goes
    // straight to the new one.
    const bool isProtected = book_.isOpen() && book_.info().header.isProtected;
    Ed_ContrasenhaActual->setEnabled(isProtected);
    Ed_ContrasenhaActual->setStyleSheet(isProtected ? InUseLook : OutOfUseLook);
    (isProtected ? Ed_ContrasenhaActual : Ed_NuevaContrasenha)->setFocus();
}

void TPNuevaContrasenha::Btn_OKClick() {
    // Nothing happens without an open book or a new password, whatever state the "Ok" button is
    // in.
    if (!book_.isOpen() || Ed_NuevaContrasenha->text().isEmpty()) return;
    // An unprotected book has no current password to give: the field is not read.
    const bool isProtected = book_.info().header.isProtected;
    const QString current = isProtected ? Ed_ContrasenhaActual->text() : QString();
    // When the change fails no signal is sent, and the window still closes below.
    if (editing_.changePassword(current, Ed_NuevaContrasenha->text())) emit passwordChanged();
    // The delay runs whether or not the change succeeded, and the window closes after it.
    ctx().delay(1);
    close();
}

void TPNuevaContrasenha::Btn_CancelarClick() {
    close();
}

} // namespace tessera
