/*
 * Lets the study parameters of a library book be edited without opening the book on the desk.
 * Activation closes any desk book, fills the shelf and book lists and goes back to choosing a
 * book. "Abrir" checks the chosen container, unpacks it into the working files, opens the three
 * record files and loads the parameters file into the grid; the lists and "Abrir" then lock.
 * holding_, containerPath_ and book_ carry the unpacked book until releaseBook flushes the record
 * files and packs the book back, either from "Anular" or from closing the window.
 */
#include "forms/tpmodificar_parametros.h"

#include "bookfiles/parameters.h"
#include "forms/librarydialogs.h"
#include "forms/parametergridview.h"
#include "forms/tesseraapp.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/filenames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

namespace {
// How long the progress runs of the window last, in milliseconds.
constexpr int LoadRun = 300;
constexpr int SaveRun = 1000;
// Status texts of the runs.
constexpr int LoadingBookEntry = 127;
constexpr int LoadingDefaultsEntry = 115;
constexpr int SavingEntry = 114;
constexpr int NotABookEntry = 13;
} // namespace

TPModificar_parametros::TPModificar_parametros(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("MD PAR"), parent) {
    setObjectName(QStringLiteral("TPModificar_parametros"));
    setWindowTitle(QStringLiteral("Modificar parametros"));
    L_Instrucciones = makeLabel(
        this, "L_Instrucciones",
        QStringLiteral("Elige un libro y pulsa 'Abrir' para ver y cambiar sus parámetros."));
    L_Instrucciones->setWordWrap(true);
    L_Estanteria = makeLabel(this, "L_Estanteria", QStringLiteral("Estantería:"));
    ComboBox1 = makeList(this, "ComboBox1");
    L_Libro = makeLabel(this, "L_Libro", QStringLiteral("Libro:"));
    ComboBox2 = makeList(this, "ComboBox2");
    Btn_Abrir = makeButton(this, "Btn_Abrir", QStringLiteral("Abrir"));
    Btn_Anular = makeButton(this, "Btn_Anular", QStringLiteral("Anular"));
    Btn_Defecto = makeButton(this, "Btn_Defecto", QStringLiteral("Defecto"));
    Btn_Salvar = makeButton(this, "Btn_Salvar", QStringLiteral("Salvar"));
    Btn_Cerrar = makeButton(this, "Btn_Cerrar", QStringLiteral("Cerrar"));
    QFrame* sheet = parameterSheet(this, Panel_Parametros);
    Panel_Parametros->setContext(ctx());
    StatusBar = new ProgressLine(this);

    auto* choice = new QGridLayout;
    choice->addWidget(L_Estanteria, 0, 0);
    choice->addWidget(ComboBox1, 0, 1);
    choice->addWidget(L_Libro, 1, 0);
    choice->addWidget(ComboBox2, 1, 1);
    choice->addWidget(Btn_Abrir, 0, 2);
    choice->addWidget(Btn_Anular, 1, 2);
    choice->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Instrucciones);
    layout->addLayout(choice);
    layout->addWidget(sheet);
    layout->addLayout(buttonRow({Btn_Defecto, Btn_Salvar, Btn_Cerrar}));
    layout->addWidget(StatusBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const Settings& s = ctx().settings;
    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            guarded(s, [this] { ComboBox1Change(); }));
    connect(Btn_Abrir, &QPushButton::clicked, this, guarded(s, [this] { Btn_AbrirClick(); }));
    connect(Btn_Defecto, &QPushButton::clicked, this, guarded(s, [this] { Btn_DefectoClick(); }));
    connect(Btn_Salvar, &QPushButton::clicked, this, guarded(s, [this] { Btn_SalvarClick(); }));
    connect(Btn_Anular, &QPushButton::clicked, this, guarded(s, [this] { Btn_AnularClick(); }));
    connect(Btn_Cerrar, &QPushButton::clicked, this, &QDialog::close);
    connect(Panel_Parametros, &ParameterPanel::edited, this, [this] { edited(); });
}

void TPModificar_parametros::formActivate() {
    // Unpacking would overwrite the working files of a book open on the desk.
    if (app().bookOpen()) app().closeOpenBook();
    fillShelfList(*ComboBox1, app().library());
    fillBookList(*ComboBox2, app().library(), chosenGroup(*ComboBox1));
    chooseBook();
}

void TPModificar_parametros::chooseBook() {
    Panel_Parametros->clear();
    holding_ = false;
    ComboBox1->setEnabled(true);
    ComboBox2->setEnabled(true);
    // "Abrir" needs a chosen book; an empty book list gives index -1, which keeps it off.
    Btn_Abrir->setEnabled(ComboBox2->currentIndex() >= 0);
    // These three only make sense while a book is held, so they start off.
    for (QPushButton* b : {Btn_Salvar, Btn_Defecto, Btn_Anular})
        b->setEnabled(false);
}

void TPModificar_parametros::ComboBox1Change() {
    fillBookList(*ComboBox2, app().library(), chosenGroup(*ComboBox1));
    Btn_Abrir->setEnabled(ComboBox2->currentIndex() >= 0);
}

// Opens the files read-write in the order of names, stopping at the first one that fails. Files
// opened before that failure stay open in recordFiles_, and releaseBook closes whichever are open.
// names has three entries to match the three files.
QString TPModificar_parametros::openRecordFiles() {
    const QString names[] = {filenames::Records, filenames::History, filenames::Pictures};
    for (std::size_t i = 0; i < recordFiles_.size(); ++i) {
        recordFiles_[i].setFileName(ctx().appFile(names[i]));
        if (!recordFiles_[i].open(QIODevice::ReadWrite)) return recordFiles_[i].fileName();
    }
    return QString();
}

void TPModificar_parametros::Btn_AbrirClick() {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    const Library& library = app().library();
    const int entry = library.firstBookEntry(ComboBox2->currentText());
    // An entry number of 0 is taken as no book to open, and the click does nothing.
    if (entry == 0) return;
    const QString path = library.entry(entry).containerPath();
    const QString magic = readMagic(c, path);
    // A fatal error raised while reading the header ends the click before the text is compared.
    if (c.settings.run.fatalError) return;
    // A file without the book's leading text is refused with a plain message rather than an error
    // report.
    if (magic != MagicText) {
        app().showMessage(c.entry(NotABookEntry), MessageKind::Error);
        return;
    }
    if (!containerIsSound(path)) {
        // Refused as the desk refuses it: the person learns which file, the program goes on.
        reportError(c, err::UnpackRead, ErrorMode::NotFatal, path);
        return;
    }
    // The container is unpacked in full only after it passes both checks.
    const auto unpacked = unpackBook(c, path, UnpackMode::Full);
    if (!unpacked) {
        reportError(c, err::ParamDialogOpen, ErrorMode::Fatal, path);
        return;
    }
    // From here the book counts as held, so closing the window packs it back even when a later
    // step stops the click.
    containerPath_ = path;
    book_ = *unpacked;
    holding_ = true;
    StatusBar->run(c, c.entry(LoadingBookEntry), LoadRun);
    // A record file that will not open is fatal, and the report names that file.
    if (const QString failed = openRecordFiles(); !failed.isEmpty()) {
        reportError(c, err::ParamDialogOpen, ErrorMode::Fatal, failed);
        return;
    }
    const auto parameters =
        readParameters(c, c.appFile(filenames::Parameters), err::ParamDialogOpen);
    if (!parameters) return;
    Panel_Parametros->load(*parameters);
    Panel_Parametros->grid->setFocus();
    // "Salvar" stays off until an edit leaves the grid complete. "Defecto" and "Anular" open up
    // now that a book is held.
    for (QPushButton* b : {Btn_Defecto, Btn_Anular})
        b->setEnabled(true);
    // The lists and "Abrir" lock so that no other book can be unpacked over the one held.
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
                       static_cast<QWidget*>(Btn_Abrir)})
        w->setEnabled(false);
}

void TPModificar_parametros::Btn_DefectoClick() {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    StatusBar->run(c, c.entry(LoadingDefaultsEntry), LoadRun);
    const auto defaults =
        readParameters(c, c.appFile(filenames::DefaultParameters), err::ParamDialogDefaults);
    if (!defaults) return;
    // The defaults replace the grid but are not written. edited() then lets "Salvar" follow
    // completeness, so the defaults can be saved into the book.
    Panel_Parametros->load(*defaults);
    edited();
}

void TPModificar_parametros::Btn_SalvarClick() {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    const StudyParameters parameters = Panel_Parametros->stored();
    // Writes the working parameters file, the one "Abrir" read. The container is rewritten only
    // when releaseBook packs the book.
    if (!writeParameters(c, c.appFile(filenames::Parameters), parameters, err::ParamDialogWrite))
        return;
    StatusBar->run(c, c.entry(SavingEntry), SaveRun);
    // Stays off after a save until the next edit.
    Btn_Salvar->setEnabled(false);
}

void TPModificar_parametros::Btn_AnularClick() {
    const EventsPause pause(ctx().settings);
    releaseBook(err::ParamDialogCancel);
    // After a fatal error in releasing, the window stays as it is rather than going back to
    // choosing.
    if (ctx().settings.run.fatalError) return;
    chooseBook();
}

void TPModificar_parametros::formClose() {
    // With no book held there is nothing to pack.
    if (holding_) releaseBook(err::ParamDialogClose);
}

void TPModificar_parametros::releaseBook(int errorNumber) {
    Context& c = ctx();
    // holding_ drops first, so a later close does not release the same book a second time, even
    // when this release fails.
    holding_ = false;
    bool closed = true;
    // Every file is closed, even after a flush fails, and files that were never opened are not
    // flushed. closed records whether all flushes went through.
    for (QFile& file : recordFiles_) {
        if (file.isOpen() && !file.flush()) closed = false;
        file.close();
    }
    if (!closed) {
        // A failed flush is fatal, is reported with the records file path, and leaves the book
        // unpacked.
        reportError(c, errorNumber, ErrorMode::Fatal, c.appFile(filenames::Records));
        return;
    }
    // The pack reuses the container path, header and notepad kept from unpacking.
    PackRequest request;
    request.containerPath = containerPath_;
    request.header = book_.header;
    request.notepad = book_.notepad;
    packBook(c, request);
}

void TPModificar_parametros::edited() {
    // Any edit enables "Defecto" and sets "Salvar" by whether the grid is complete.
    Btn_Salvar->setEnabled(Panel_Parametros->isComplete());
    Btn_Defecto->setEnabled(true);
}

} // namespace tessera
