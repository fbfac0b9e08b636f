/*
 * Creates new shelves in the library one after another from a single name field. "Crear" is
 * enabled by typing, and Return acts only while it is enabled. Each accepted name is added through
 * the application's library change, after which the field empties for the next name. The window
 * closes itself once the library holds its full count of shelves.
 */
#include "forms/tpnuevaestanteria.h"

#include "forms/librarydialogs.h"
#include "forms/tesseraapp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

TPNuevaEstanteria::TPNuevaEstanteria(TesseraApp& app, QWidget* parent) : TPForm(app, QStringLiteral("NEW SH"), parent) {
    setObjectName(QStringLiteral("TPNuevaEstanteria"));
    setWindowTitle(QStringLiteral("Nueva estantería"));
    L_Nombre = makeLabel(this, "L_Nombre", QStringLiteral("Introduzca el nombre de la estantería a crear:"));
    Edit = makeNameField(this, "Edit", shelves::NameCapacity);
    Bt_ok = makeButton(this, "Bt_ok", QStringLiteral("Crear"));
    Bt_ok->setDefault(true);
    Bt_Cancel = makeButton(this, "Bt_Cancel", QStringLiteral("Cerrar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Nombre);
    layout->addWidget(Edit);
    layout->addStretch(1);
    layout->addLayout(buttonRow({Bt_ok, Bt_Cancel}));
    setMinimumWidth(360);

    // textEdited fires only on typing, so clearing the field in code does not switch "Crear" back
    // on; the code disables it itself.
    connect(Edit, &QLineEdit::textEdited, this, [this](const QString& text) { Bt_ok->setEnabled(!text.isEmpty()); });
    connect(Edit, &QLineEdit::returnPressed, this, [this] {
        if (Bt_ok->isEnabled()) Bt_okClick();
    });
    connect(Bt_ok, &QPushButton::clicked, this, &TPNuevaEstanteria::Bt_okClick);
    connect(Bt_Cancel, &QPushButton::clicked, this, &TPNuevaEstanteria::reject);
}

void TPNuevaEstanteria::formActivate() {
    Bt_ok->setEnabled(false);
    Edit->clear();
    Edit->setFocus();
    app().showSuggestion(12, true);
}

void TPNuevaEstanteria::Bt_okClick() {
    Library& library = app().library();
    const auto name = freeShelfName(app(), *Edit, *Bt_ok);
    // When freeShelfName gives no name, the click ends with nothing changed.
    if (!name) return;
    Edit->setEnabled(false);
    Bt_Cancel->setEnabled(false);
    const LibraryChange change =
        app().changeLibrary({[&] { return library.addShelf(*name); }, 116});
    Bt_Cancel->setEnabled(true);
    Edit->setEnabled(true);
    // A failed addition hands the field and "Crear" to refuseName, and the name stays for
    // correction.
    if (change != LibraryChange::Done) return refuseName(*Edit, *Bt_ok);
    Edit->clear();
    Bt_ok->setEnabled(false);
    Edit->setFocus();
    // Checked after each success, so the window closes as soon as the last free shelf is used.
    if (library.countShelves() >= shelves::ShelfCount) {
        app().showMessage(ctx().entry(6), MessageKind::Error);
        close();
    }
}

} // namespace tessera
