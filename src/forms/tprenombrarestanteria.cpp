/*
 * A dialog for renaming a shelf. Choosing a shelf in the list copies its name into the field. The
 * Rename button is enabled only while the field holds a non-empty name that differs from the
 * chosen one. On confirming, the name is checked and the rename is handed to the application's
 * library change. A refusal returns to the field. A success refills the list and picks its first
 * shelf again.
 */
#include "forms/tprenombrarestanteria.h"

#include "forms/librarydialogs.h"
#include "forms/tesseraapp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

TPRenombrarEstanteria::TPRenombrarEstanteria(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("RN SH"), parent) {
    setObjectName(QStringLiteral("TPRenombrarEstanteria"));
    setWindowTitle(QStringLiteral("Renombrar estantería"));
    L_Estanteria = makeLabel(this, "L_Estanteria", QStringLiteral("Escoja la estantería a renombrar"));
    ComboBox1 = makeList(this, "ComboBox1");
    L_Nombre = makeLabel(this, "L_Nombre", QStringLiteral("e introduzca el nuevo nombre"));
    Edit = makeNameField(this, "Edit", shelves::NameCapacity);
    Bt_ok = makeButton(this, "Bt_ok", QStringLiteral("Renombrar"));
    Bt_ok->setDefault(true);
    Bt_Cancel = makeButton(this, "Bt_Cancel", QStringLiteral("Cancelar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Estanteria);
    layout->addWidget(ComboBox1);
    layout->addWidget(L_Nombre);
    layout->addWidget(Edit);
    layout->addStretch(1);
    layout->addLayout(buttonRow({Bt_ok, Bt_Cancel}));
    setMinimumWidth(340);

    // Each new choice puts that shelf's name into the field, all selected, so typing replaces it
    // outright.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { takeChosenName(); });
    connect(Edit, &QLineEdit::textChanged, this, [this] { updateOk(); });
    // Return acts only when the button is enabled, so an empty or unchanged name is never sent
    // this way.
    connect(Edit, &QLineEdit::returnPressed, this, [this] {
        if (Bt_ok->isEnabled()) Bt_okClick();
    });
    connect(Bt_ok, &QPushButton::clicked, this, &TPRenombrarEstanteria::Bt_okClick);
    connect(Bt_Cancel, &QPushButton::clicked, this, &TPRenombrarEstanteria::reject);
}

void TPRenombrarEstanteria::takeChosenName() {
    Edit->setText(ComboBox1->currentText());
    Edit->selectAll();
    updateOk();
}

void TPRenombrarEstanteria::updateOk() {
    // For example, with shelf "Novelas" chosen, the field "Novelas" keeps the button disabled and
    // "Novela" enables it.
    Bt_ok->setEnabled(!Edit->text().isEmpty() && Edit->text() != ComboBox1->currentText());
}

void TPRenombrarEstanteria::formActivate() {
    fillShelfList(*ComboBox1, app().library());
    takeChosenName();
    Bt_ok->setEnabled(false);
    // With a single shelf there is nothing to choose, so the cursor goes straight to the name
    // field.
    if (ComboBox1->count() == 1)
        Edit->setFocus();
    else
        ComboBox1->setFocus();
    app().showSuggestion(14, true);
}

void TPRenombrarEstanteria::Bt_okClick() {
    Library& library = app().library();
    const int group = chosenGroup(*ComboBox1);
    // A negative group stops here, before any name is looked at.
    if (group < 0) return;
    const auto name = freeShelfName(app(), *Edit, *Bt_ok);
    // An empty result stops the rename.
    if (!name) return;
    // The rename is passed as a callable with entry 128, so changeLibrary decides when it runs;
    // any result other than Done refuses the name.
    const auto rename = [&] { return library.renameShelf(group, *name); };
    if (app().changeLibrary({rename, 128}) != LibraryChange::Done) return refuseName(*Edit, *Bt_ok);
    // The refilled list shows the new name, and index 0 puts the first shelf's name back in the
    // field.
    fillShelfList(*ComboBox1, library);
    ComboBox1->setCurrentIndex(0);
    takeChosenName();
}

} // namespace tessera
