/*
 * Adds chosen book files either to a shelf of the local library or, while the Admin console is
 * open in a multi-user install, to the shared network register. The person picks files through
 * chooseFiles. setChosenFiles records them in files_ and enables "Añadir" only when mayAddFrom
 * allows them. Btn_AbrirClick then adds them one by one, and reportAddition reports each outcome.
 * formActivate resets the choice each time the form is shown, and after a run the choice is
 * cleared and the shelf list refilled.
 */
#include "forms/tpanhadirlibro.h"

#include "forms/librarydialogs.h"
#include "forms/tesseraapp.h"
#include "library/librarybooks.h"
#include "network/netbookfiles.h"
#include "network/registers.h"
#include "shell/eventspause.h"
#include "shell/paths.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

TPAnhadirLibro::TPAnhadirLibro(TesseraApp& app, QWidget* parent) : TPForm(app, QStringLiteral("ADD BOOK"), parent) {
    setObjectName(QStringLiteral("TPAnhadirLibro"));
    setWindowTitle(QStringLiteral("Añadir libro"));
    L_Estanteria = makeLabel(this, "L_Estanteria", QStringLiteral("Estantería:"));
    ComboBox1 = makeList(this, "ComboBox1");
    L_Libros = makeLabel(this, "L_Libros", QStringLiteral("Libro/s a añadir:"));
    L_Nombre = makeLabel(this, "L_Nombre", QString());
    L_Nombre->setMinimumWidth(300);
    L_Nombre->setFrameShape(QFrame::StyledPanel);
    Btn_Cambiar = makeButton(this, "Btn_Cambiar", QStringLiteral("Cambiar"));
    Btn_Abrir = makeButton(this, "Btn_Abrir", QStringLiteral("Añadir"));
    Btn_Abrir->setDefault(true);
    Btn_Cerrar = makeButton(this, "Btn_Cerrar", QStringLiteral("Cerrar"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(L_Nombre, 1);
    fileRow->addWidget(Btn_Cambiar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Estanteria);
    layout->addWidget(ComboBox1);
    layout->addWidget(L_Libros);
    layout->addLayout(fileRow);
    layout->addStretch(1);
    layout->addLayout(buttonRow({Btn_Abrir, Btn_Cerrar}));
    setMinimumWidth(420);

    // The default chooser allows several existing files. A cancelled dialog yields an empty list,
    // which Btn_CambiarClick treats as keeping the previous choice.
    chooseFiles = [this](const QString& title, const QString& start) {
        QFileDialog dialog(this, title, start, QStringLiteral("*.tsb"));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setDefaultSuffix(QStringLiteral("tsb"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    };
    connect(Btn_Cambiar, &QPushButton::clicked, this, &TPAnhadirLibro::Btn_CambiarClick);
    connect(Btn_Abrir, &QPushButton::clicked, this, &TPAnhadirLibro::Btn_AbrirClick);
    connect(Btn_Cerrar, &QPushButton::clicked, this, &TPAnhadirLibro::reject);
}

// True only in a multi-user install with the Admin console open; a single-user install always adds
// to the local library.
bool TPAnhadirLibro::toNetwork() {
    const Settings& s = ctx().settings;
    return !s.install.singleUser && s.admin.adminConsoleOpen;
}

void TPAnhadirLibro::fillShelves() {
    // While the console is open the Admin adds books to the network register there.
    if (toNetwork()) {
        // With no shelf to pick, chosenGroup gives no valid group, which Btn_AbrirClick accepts
        // only in this network case.
        ComboBox1->clear();
        ComboBox1->setEnabled(false);
        return;
    }
    ComboBox1->setEnabled(true);
    fillShelfList(*ComboBox1, app().library());
}

void TPAnhadirLibro::formActivate() {
    fillShelves();
    // Each showing starts with no files chosen, so "Añadir" stays disabled until a choice passes
    // setChosenFiles.
    L_Nombre->clear();
    files_.clear();
    Btn_Abrir->setEnabled(false);
    Btn_Cambiar->setFocus();
    app().showSuggestion(16, true);
}

bool TPAnhadirLibro::mayAddFrom(const QStringList& files) {
    const Settings& s = ctx().settings;
    // Single-user installs and the administrator may add from anywhere. For anyone else, a file is
    // refused only when its folder is the network books folder, both compared as cleaned absolute
    // paths.
    if (s.install.singleUser || s.isAdministrator()) return true;
    // Assigned books come only through the synchronisation at login.
    const QString networkBooks =
        QDir::cleanPath(QDir(netBooksFolder(ctx())).absolutePath());
    for (const QString& file : files)
        if (QDir::cleanPath(QFileInfo(file).absolutePath()) == networkBooks) return false;
    return true;
}

void TPAnhadirLibro::setChosenFiles(const QStringList& files) {
    files_ = files;
    // One file shows its shortened path. Several show the shortened folder of the first with the
    // count, e.g. three files give "<folder> (3)". The tooltip lists every path, one per line.
    L_Nombre->setText(files.isEmpty() ? QString()
                      : files.size() == 1
                          ? shortenedPath(files.first(), *L_Nombre)
                          : shortenedPath(QFileInfo(files.first()).absolutePath(), *L_Nombre) +
                                QStringLiteral(" (%1)").arg(files.size()));
    L_Nombre->setToolTip(files.join(QLatin1Char('\n')));
    Btn_Abrir->setEnabled(!files.isEmpty() && mayAddFrom(files));
}

void TPAnhadirLibro::Btn_CambiarClick() {
    // The dialog opens in the folder of the first file already chosen, or in the application's
    // books folder when none is.
    const QString start = files_.isEmpty() ? ctx().appFile(QStringLiteral("books"))
                                           : QFileInfo(files_.first()).absolutePath();
    const QStringList files = chooseFiles(ctx().entry(312), start);
    if (!files.isEmpty()) setChosenFiles(files);
}

void TPAnhadirLibro::Btn_AbrirClick() {
    Library& library = app().library();
    const bool network = toNetwork();
    const int group = chosenGroup(*ComboBox1);
    // Returns silently with nothing chosen, or with no valid shelf outside the network case.
    if (files_.isEmpty() || (group < 0 && !network)) return;
    const bool several = files_.size() > 1;
    bool stopped = false;
    bool someTaken = false;
    int added = 0;
    // Every control is disabled for the run, so no second run or shelf change can start while
    // files are being added.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, Btn_Cambiar, Btn_Abrir, Btn_Cerrar})
        w->setEnabled(false);
    const auto addEach = [&](const std::function<AddedBook(const QString&)>& add) {
        for (const QString& file : files_) {
            const AddedBook result = add(file);
            // A fatal error ends the loop before that file's result is reported or counted.
            if (ctx().settings.run.fatalError) break;
            stopped = reportAddition(result, file, someTaken);
            // Only Done counts, so added == files_.size() afterwards means every file went in.
            added += result.change == LibraryChange::Done ? 1 : 0;
            if (stopped) break;
        }
    };
    if (network) {
        // The console's books go to the shared register; the Admin's own library stays.
        const EventsPause pause(ctx().settings);
        addEach([this](const QString& file) { return addNetBookFile(ctx(), file); });
    } else {
        // Each book added is saved at once, and the run ends with a save whatever it added.
        const auto run = [&] {
            addEach([&](const QString& file) {
                AddedBook result;
                app().changeLibrary({[&] {
                                         result = addBookFile(ctx(), library, file, group);
                                         return result.change;
                                     },
                                     109});
                return result;
            });
            return added > 0 ? LibraryChange::Done : LibraryChange::Unchanged;
        };
        app().changeLibrary({run, 0, true});
    }
    if (ctx().settings.run.fatalError) return;
    // No summary follows a stopped run. If some name was already taken, only a run of several
    // files gets a summary, since a single file already had its own message. Otherwise the summary
    // appears only when every file was added, singular or plural by count.
    if (!stopped) {
        if (someTaken) {
            if (several) app().showMessage(ctx().entry(50), MessageKind::Information);
        } else if (added == files_.size()) {
            app().showMessage(ctx().entry(several ? 49 : 48), MessageKind::Information);
        }
    }
    // Clearing the choice also leaves "Añadir" disabled, so only "Cambiar" and "Cerrar" are
    // re-enabled.
    setChosenFiles({});
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Cambiar, Btn_Cerrar})
        w->setEnabled(true);
    // The shelf list is rebuilt after the run, and the previous index is restored when it still
    // exists.
    const int shelf = ComboBox1->currentIndex();
    fillShelves();
    if (shelf < ComboBox1->count()) ComboBox1->setCurrentIndex(shelf);
    if (stopped) close();
}

bool TPAnhadirLibro::reportAddition(const AddedBook& result, const QString& file, bool& someTaken) {
    // Only a full library stops the run; every other outcome shows its message and lets the next
    // file go on. A taken name also sets someTaken for the summary in Btn_AbrirClick.
    switch (result.change) {
    case LibraryChange::Done:
        return false;
    case LibraryChange::BooksFull:
        app().showMessage(ctx().entry(4), MessageKind::Error);
        return true;
    case LibraryChange::Taken:
        someTaken = true;
        app().showMessage(ctx().entry(10) + result.name, MessageKind::Error);
        return false;
    case LibraryChange::BadName:
        reportNameProblem(app(), bookNameProblem(result.name));
        return false;
    case LibraryChange::NotABook:
        reportFileTrouble(app(), FileTrouble::NotABook, file);
        return false;
    case LibraryChange::FileExists:
        app().showMessage(ctx().entry(12), MessageKind::Error);
        return false;
    default:
        reportFileTrouble(app(), FileTrouble::NotAdded, file);
        return false;
    }
}

// Sets files_ directly, skipping the dialog, setChosenFiles and mayAddFrom. It then runs the
// button's adding path with whichever shelf the freshly filled list starts on.
void TPAnhadirLibro::addFilesToFirstShelf(const QStringList& files) {
    fillShelfList(*ComboBox1, app().library());
    files_ = files;
    Btn_AbrirClick();
}

} // namespace tessera
