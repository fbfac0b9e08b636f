/*
 * Helpers for the dialogs that change the library. They fill shelf and book combo boxes from the
 * Library with their signals blocked, build named controls, refuse characters outside
 * Windows-1252, elide paths to a label's width, and check shelf names. freeShelfName joins the
 * name checks: it trims the field, reports a fit problem or a taken name as an error message, and
 * on refusal selects the text and disables the button. File troubles get a message in the
 * interface language with the path appended.
 */
#include "forms/librarydialogs.h"

#include "forms/tesseraapp.h"
#include "shell/codepage.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessera {

void fillShelfList(QComboBox& list, const Library& library) {
    // With the list's signals blocked, neither clearing nor refilling emits an index change, so a
    // caller that needs the book list in step must call chosenGroup and fillBookList itself.
    const QSignalBlocker quiet(list);
    list.clear();
    for (int group : library.visibleShelves())
        list.addItem(library.layout.groups[group].caption, group);
    // An empty list stays at index -1, which chosenGroup reads as no shelf.
    list.setCurrentIndex(list.count() > 0 ? 0 : -1);
}

int chosenGroup(const QComboBox& list) {
    // The item data is the group index stored by fillShelfList, not the row.
    return list.currentIndex() < 0 ? -1 : list.currentData().toInt();
}

void fillBookList(QComboBox& list, const Library& library, int group) {
    const QSignalBlocker quiet(list);
    list.clear();
    // A group of -1, as chosenGroup gives when no shelf is chosen, leaves the list empty.
    if (group >= 0) list.addItems(library.booksOnShelf(group));
    list.setCurrentIndex(list.count() > 0 ? 0 : -1);
}

QValidator::State Cp1252Validator::validate(QString& input, int&) const {
    // The whole text is checked on every edit and never judged Intermediate, so a keystroke or
    // paste with one character outside the code page is refused entirely.
    return isCp1252(input) ? Acceptable : Invalid;
}

void acceptOnlyCp1252(QLineEdit& field) {
    // The field is the validator's parent, so the validator goes with the field.
    field.setValidator(new Cp1252Validator(&field));
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit* makeNameField(QWidget* parent, const char* name, int capacity) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(capacity);
    return field;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // The button does not become the dialog's default when it takes focus.
    button->setAutoDefault(false);
    return button;
}

QComboBox* makeList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Wide enough for 24 characters even before items are added.
    list->setMinimumContentsLength(24);
    return list;
}

QBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The stretch pushes the buttons to the right end of the row.
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

QString shortenedPath(const QString& path, const QLabel& label) {
    // Width may still be small before layout, so the larger of width and minimum width is used,
    // less 4 for margins: a 200-pixel label gives 196, while a 30-pixel label is held to the floor
    // of 60.
    const int width = std::max(label.width(), label.minimumWidth()) - 4;
    return label.fontMetrics().elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle,
                                          std::max(width, 60));
}

void refuseName(QLineEdit& field, QPushButton& button) {
    field.selectAll();
    field.setFocus();
    button.setEnabled(false);
}

std::optional<QString> freeShelfName(TesseraApp& app, QLineEdit& field, QPushButton& button) {
    const QString name = trimBlanks(field.text());
    // The trimmed text goes back into the field, so a refused name is selected as it was checked.
    field.setText(name);
    bool refused = reportNameProblem(app, shelfNameProblem(name));
    // The taken check runs only when the name fits, so at most one message is shown.
    if (!refused && app.library().shelfNameTaken(name)) {
        app.showMessage(app.ctx().entry(7), MessageKind::Error);
        refused = true;
    }
    if (!refused) return name;
    refuseName(field, button);
    return std::nullopt;
}

bool reportNameProblem(TesseraApp& app, NameProblem problem) {
    if (problem == NameProblem::None) return false;
    app.showMessage(nameProblemText(problem, app.ctx().settings.install.currentLanguage), MessageKind::Error);
    return true;
}

QString fileTroubleText(FileTrouble trouble, int language, const QString& path) {
    // Spanish, English, Portuguese; in the order of FileTrouble.
    static const char* const Texts[][3] = {
        {"No se ha podido eliminar el fichero del libro; el libro sigue en la librería.",
         "The book file could not be deleted; the book stays in the library.",
         "Não foi possível eliminar o ficheiro do livro; o livro continua na biblioteca."},
        {"El fichero no es un libro de Tessera: ", "The file is not a Tessera book: ",
         "O ficheiro não é um livro do Tessera: "},
        {"No se ha podido crear el libro: ", "The book could not be created: ", "Não foi possível criar o livro: "},
        {"No se ha podido mover el libro a la carpeta: ", "The book could not be moved to the folder: ",
         "Não foi possível mover o livro para a pasta: "},
        {"No se ha podido añadir el libro: ", "The book could not be added: ",
         "Não foi possível adicionar o livro: "},
    };
    // The enum value picks the row, in declaration order; the language is clamped, so 5 gives
    // Portuguese and -1 Spanish. An empty path leaves the sentence as it stands.
    return QString::fromUtf8(Texts[static_cast<int>(trouble)][std::clamp(language, 0, 2)]) +
           QDir::toNativeSeparators(path);
}

void reportFileTrouble(TesseraApp& app, FileTrouble trouble, const QString& path) {
    app.showMessage(fileTroubleText(trouble, app.ctx().settings.install.currentLanguage, path), MessageKind::Error);
}

} // namespace tessera
