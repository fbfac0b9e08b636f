/*
 * Removes a book from a shelf, and can also move the book's file out of its folder. The shelf list
 * drives the book list. "Eliminar" decides whether a file move applies, asks before making it and
 * hands the deletion to the application's changeLibrary. Each showing refills both lists and
 * unticks the file option, and after each attempt the book list is refilled and focus goes to the
 * books, or to the shelves when none is left.
 */
#include "forms/tpeliminarlibro.h"

#include "bookfiles/container.h"
#include "forms/librarydialogs.h"
#include "forms/tesseraapp.h"
#include "library/librarybooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

TPEliminarLibro::TPEliminarLibro(TesseraApp& app, QWidget* parent) : TPForm(app, QStringLiteral("RMBOOK"), parent) {
    setObjectName(QStringLiteral("TPEliminarLibro"));
    setWindowTitle(QStringLiteral("Eliminar libro"));
    L_Estanteria = makeLabel(this, "L_Estanteria", QStringLiteral("Escoja la estantería:"));
    ComboBox1 = makeList(this, "ComboBox1");
    L_Libro = makeLabel(this, "L_Libro", QStringLiteral("Y el libro a eliminar:"));
    ComboBox2 = makeList(this, "ComboBox2");
    EliminarFichero = new QCheckBox(QStringLiteral("Eliminar el fichero"), this);
    EliminarFichero->setObjectName(QStringLiteral("EliminarFichero"));
    Bt_ok = makeButton(this, "Bt_ok", QStringLiteral("Eliminar"));
    Bt_Cancel = makeButton(this, "Bt_Cancel", QStringLiteral("Cancelar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Estanteria);
    layout->addWidget(ComboBox1);
    layout->addWidget(L_Libro);
    layout->addWidget(ComboBox2);
    layout->addWidget(EliminarFichero);
    layout->addStretch(1);
    layout->addLayout(buttonRow({Bt_ok, Bt_Cancel}));
    setMinimumWidth(340);

    // Changing the shelf refills the book list, so the books shown follow the chosen shelf.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { fillBooks(); });
    connect(Bt_ok, &QPushButton::clicked, this, &TPEliminarLibro::Bt_okClick);
    connect(Bt_Cancel, &QPushButton::clicked, this, &TPEliminarLibro::reject);
}

void TPEliminarLibro::fillBooks() {
    fillBookList(*ComboBox2, app().library(), chosenGroup(*ComboBox1));
    // Eliminar is on only while the shelf has books; this is also what turns it back on after an
    // attempt, since Bt_okClick does not re-enable it.
    Bt_ok->setEnabled(ComboBox2->count() > 0);
}

void TPEliminarLibro::formActivate() {
    fillShelfList(*ComboBox1, app().library());
    fillBooks();
    EliminarFichero->setChecked(false);
    Bt_Cancel->setText(ctx().entry(72));
    ComboBox1->setFocus();
    app().showSuggestion(17, true);
}

void TPEliminarLibro::Bt_okClick() {
    const QString name = ComboBox2->currentText();
    if (name.isEmpty()) return;
    Library& library = app().library();
    Bt_ok->setEnabled(false);
    Bt_Cancel->setEnabled(false);
    EliminarFichero->setEnabled(false);
    // The file is never destroyed: after a question it goes to the backup folder.
    const int number = library.firstBookEntry(name);
    // The file is moved only when the option is ticked, the book has an entry (number not 0) and
    // its container file exists. For example, if the option is ticked but the file is already
    // gone, withFile is false, no question is asked and moveTo stays empty.
    const bool withFile = EliminarFichero->isChecked() && number != 0 &&
                          QFileInfo::exists(library.entry(number).containerPath());
    const bool confirmed = !withFile || app().showMessage(ctx().entry(MoveFileQuestion),
                                                          MessageKind::Question) == AnswerYes;
    const QString moveTo = withFile ? backupFolder(ctx()) : QString();
    // A question answered with anything but Yes leaves the library Unchanged, so neither message
    // shows.
    const LibraryChange change =
        confirmed ? app().changeLibrary({[&] { return deleteBook(library, name, moveTo); }})
                  : LibraryChange::Unchanged;
    if (change == LibraryChange::Done) {
        app().showMessage(ctx().entry(43), MessageKind::Information);
    } else if (change == LibraryChange::FileFailed) {
        // The file stays, and so does the book: nothing is half done.
        reportFileTrouble(app(), FileTrouble::NotDeleted);
    }
    EliminarFichero->setChecked(false);
    fillBooks();
    if (ComboBox2->count() > 0)
        ComboBox2->setFocus();
    else
        ComboBox1->setFocus();
    Bt_Cancel->setText(ctx().entry(73));
    Bt_Cancel->setEnabled(true);
    EliminarFichero->setEnabled(true);
}

} // namespace tessera
