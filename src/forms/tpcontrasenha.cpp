/*
 * Shows a modal book-password prompt. The field hides what is typed and takes at most Capacity
 * characters. OK is enabled only while the field holds text. ask() runs the dialog and answers
 * whatever the field holds afterwards. Every cancel goes through reject(), which clears the field
 * first, so a cancelled prompt answers an empty string. formActivate resets the field and OK each
 * time the prompt opens.
 */
#include "forms/tpcontrasenha.h"

#include "forms/librarydialogs.h"
#include "shell/context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

TPContrasenha::TPContrasenha(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("PASS"), parent) {
    setObjectName(QStringLiteral("TPContrasenha"));
    setWindowTitle(QStringLiteral("Contraseña del libro"));
    L_Contrasenha = makeLabel(this, "L_Contrasenha", QStringLiteral("Escriba la contraseña:"));
    Ed_Contrasenha = new QLineEdit(this);
    Ed_Contrasenha->setObjectName(QStringLiteral("Ed_Contrasenha"));
    Ed_Contrasenha->setEchoMode(QLineEdit::Password);
    // Eight characters at most, so longer input is cut off as it is typed.
    Ed_Contrasenha->setMaxLength(Capacity);
    Btn_OK = makeButton(this, "Btn_OK", QStringLiteral("Ok"));
    Btn_Cancelar = makeButton(this, "Btn_Cancelar", QStringLiteral("Cancelar"));
    Btn_OK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Contrasenha);
    layout->addWidget(Ed_Contrasenha);
    layout->addStretch(1);
    layout->addLayout(buttonRow({Btn_OK, Btn_Cancelar}));
    setMinimumWidth(300);

    // Keeps OK disabled while the field is empty.
    connect(Ed_Contrasenha, &QLineEdit::textChanged, this,
            [this](const QString& text) { Btn_OK->setEnabled(!text.isEmpty()); });
    // The prompt runs inside the operation that asks, while that operation holds the
    // program's other handlers off: its own buttons answer all the same.
    connect(Btn_OK, &QPushButton::clicked, this, &TPContrasenha::Btn_OKClick);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &TPContrasenha::Btn_CancelarClick);
}

QString TPContrasenha::ask() {
    // The exec() result is not used: the field's text is the answer, and reject() has already
    // emptied it on cancel.
    exec();
    return Ed_Contrasenha->text();
}

void TPContrasenha::formActivate() {
    Ed_Contrasenha->clear();
    Ed_Contrasenha->setFocus();
    // The field was just cleared, so OK starts disabled until textChanged turns it on.
    Btn_OK->setEnabled(false);
}

void TPContrasenha::Btn_OKClick() {
    // A second check, so the dialog never accepts with an empty field.
    if (Ed_Contrasenha->text().isEmpty()) return;
    accept();
}

void TPContrasenha::Btn_CancelarClick() {
    reject();
}

// Clearing before the base reject makes every way of cancelling look the same to ask(): an empty
// string.
void TPContrasenha::reject() {
    Ed_Contrasenha->clear();
    TPForm::reject();
}

} // namespace tessera
