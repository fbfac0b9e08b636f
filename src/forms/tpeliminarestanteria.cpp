/*
 * Deletes a chosen shelf from the library. Each showing lists the shelves, and each "Eliminar"
 * hands the deletion of the chosen one to the application's changeLibrary. A shelf that still
 * holds books is reported as an error, a deletion refreshes the list, and the window closes once
 * one shelf or none is left.
 */
#include "forms/tpeliminarestanteria.h"

#include "forms/librarydialogs.h"
#include "forms/tesseraapp.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

TPEliminarEstanteria::TPEliminarEstanteria(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("ADDSH"), parent) {
    setObjectName(QStringLiteral("TPEliminarEstanteria"));
    setWindowTitle(QStringLiteral("Eliminar estantería"));
    L_Estanteria = makeLabel(this, "L_Estanteria", QStringLiteral("Escoja la estantería a eliminar"));
    ComboBox1 = makeList(this, "ComboBox1");
    Bt_ok = makeButton(this, "Bt_ok", QStringLiteral("Eliminar"));
    Bt_Cancel = makeButton(this, "Bt_Cancel", QStringLiteral("Cancelar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Estanteria);
    layout->addWidget(ComboBox1);
    layout->addStretch(1);
    layout->addLayout(buttonRow({Bt_ok, Bt_Cancel}));
    setMinimumWidth(340);

    connect(Bt_ok, &QPushButton::clicked, this, &TPEliminarEstanteria::Bt_okClick);
    connect(Bt_Cancel, &QPushButton::clicked, this, &TPEliminarEstanteria::reject);
}

void TPEliminarEstanteria::formActivate() {
    fillShelfList(*ComboBox1, app().library());
    Bt_Cancel->setText(ctx().entry(72));
    // With no shelves listed there is nothing to delete, so Eliminar stays off.
    Bt_ok->setEnabled(ComboBox1->count() > 0);
    ComboBox1->setFocus();
    app().showSuggestion(13, true);
}

void TPEliminarEstanteria::Bt_okClick() {
    Library& library = app().library();
    const int group = chosenGroup(*ComboBox1);
    // A negative group means no shelf is chosen, and the click does nothing.
    if (group < 0) return;
    // Both buttons stay off while the change runs, so neither can be pressed again until its
    // outcome is handled.
    Bt_ok->setEnabled(false);
    Bt_Cancel->setEnabled(false);
    // Saved whether the shelf went or not.
    const LibraryChange change =
        app().changeLibrary({[&] { return library.deleteShelf(group); }, 120, true});
    if (change == LibraryChange::HoldsBooks) app().showMessage(ctx().entry(9), MessageKind::Error);
    if (change == LibraryChange::Done) fillShelfList(*ComboBox1, library); // the first selected
    Bt_ok->setEnabled(true);
    Bt_Cancel->setEnabled(true);
    Bt_Cancel->setText(ctx().entry(73));
    if (change == LibraryChange::Done && library.countShelves() <= 1) close();
}

} // namespace tessera
