/*
 * Creates a new book on a chosen shelf, in a chosen folder, with a name, an optional subtitle, a
 * cover picture and a cover texture. Activation refills the shelf list, clears the fields, reloads
 * the cover pictures and resets the texture. The folder rule then either fixes the folder to the
 * user's own or leaves "Cambiar" to choose it. "Crear" is live only when the name field is enabled
 * and holds text and a shelf is chosen, and the name field is enabled only once a folder is set.
 */
#include "forms/tpnuevolibro.h"

#include "editing/covers.h"
#include "forms/coverart.h"
#include "forms/librarydialogs.h"
#include "forms/tesseraapp.h"
#include "forms/tpcoloresportadas.h"
#include "library/librarybooks.h"
#include "shell/paths.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tessera {

namespace {
// Longest subtitle accepted; book names use the shelves' name capacity instead. SwatchSize sizes
// the texture icons both in the menu and on the color button.
constexpr int SubtitleCapacity = 64;
constexpr QSize SwatchSize(40, 24);
} // namespace

TPNuevoLibro::TPNuevoLibro(TesseraApp& app, QWidget* parent) : TPForm(app, QStringLiteral("NEW BOOK"), parent) {
    setObjectName(QStringLiteral("TPNuevoLibro"));
    setWindowTitle(QStringLiteral("Crear nuevo libro"));
    L_Estanteria = makeLabel(this, "L_Estanteria", QStringLiteral("Estantería:"));
    ComboBox1 = makeList(this, "ComboBox1");
    L_Carpeta = makeLabel(this, "L_Carpeta", QStringLiteral("Carpeta en la que se creará el nuevo libro:"));
    L_Directorio = makeLabel(this, "L_Directorio", QString());
    L_Directorio->setMinimumWidth(320);
    L_Directorio->setFrameShape(QFrame::StyledPanel);
    Btn_Cambiar = makeButton(this, "Btn_Cambiar", QStringLiteral("Cambiar"));
    L_NombreLibro = makeLabel(this, "L_NombreLibro", QStringLiteral("Nombre del libro:"));
    Ed_NombreLibro = makeNameField(this, "Ed_NombreLibro", shelves::NameCapacity);
    L_Subtitulo = makeLabel(this, "L_Subtitulo", QStringLiteral("Subtítulo (opcional):"));
    Ed_Subtitulo = makeNameField(this, "Ed_Subtitulo", SubtitleCapacity);
    // Both go into the new book's container.
    acceptOnlyCp1252(*Ed_NombreLibro);
    acceptOnlyCp1252(*Ed_Subtitulo);
    L_Imagen = makeLabel(this, "L_Imagen", QStringLiteral("Imagen"));
    SpinImage = makeList(this, "SpinImage");
    SpinImage->setIconSize(QSize(32, 32));
    SpinImage->setMinimumContentsLength(16);
    L_Color = makeLabel(this, "L_Color", QStringLiteral("Color"));
    ImagenColorPortada = new QToolButton(this);
    ImagenColorPortada->setObjectName(QStringLiteral("ImagenColorPortada"));
    ImagenColorPortada->setIconSize(SwatchSize);
    ImagenColorPortada->setPopupMode(QToolButton::InstantPopup);
    Btn_Crear = makeButton(this, "Btn_Crear", QStringLiteral("Crear"));
    Btn_Crear->setDefault(true);
    Btn_Cerrar = makeButton(this, "Btn_Cerrar", QStringLiteral("Cancelar"));

    // The twenty textures in rows of five, as the texture chooser lays them out.
    auto* textures = new QMenu(ImagenColorPortada);
    auto* grid = new QWidget(textures);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(3);
    // Textures run from 1 to CoverTextureCount. For t = 7 the swatch is named I07 and sits at row
    // 1, column 1 of the five-column grid.
    for (int t = 1; t <= CoverTextureCount; ++t) {
        auto* swatch = new QToolButton(grid);
        swatch->setObjectName(QStringLiteral("I%1").arg(t, 2, 10, QLatin1Char('0')));
        swatch->setIcon(coverTexture(t, SwatchSize));
        swatch->setIconSize(SwatchSize);
        swatch->setAutoRaise(true);
        // A swatch click sets that texture and closes the menu itself.
        connect(swatch, &QToolButton::clicked, this, [this, t, textures] {
            setCoverTexture(t);
            textures->close();
        });
        gridLayout->addWidget(swatch, (t - 1) / 5, (t - 1) % 5);
        swatches_.push_back(swatch);
    }
    // The whole grid is one widget action, so the menu shows it as a single panel.
    auto* gridAction = new QWidgetAction(textures);
    gridAction->setDefaultWidget(grid);
    textures->addAction(gridAction);
    ImagenColorPortada->setMenu(textures);
    setCoverTexture(1);

    auto* form = new QGridLayout;
    form->addWidget(L_Estanteria, 0, 0, 1, 3);
    form->addWidget(ComboBox1, 1, 0, 1, 3);
    form->addWidget(L_Carpeta, 2, 0, 1, 3);
    form->addWidget(L_Directorio, 3, 0, 1, 2);
    form->addWidget(Btn_Cambiar, 3, 2);
    form->addWidget(L_NombreLibro, 4, 0, 1, 3);
    form->addWidget(Ed_NombreLibro, 5, 0, 1, 3);
    form->addWidget(L_Subtitulo, 6, 0, 1, 3);
    form->addWidget(Ed_Subtitulo, 7, 0, 1, 3);
    auto* look = new QHBoxLayout;
    look->addWidget(L_Imagen);
    look->addWidget(SpinImage, 1);
    look->addSpacing(16);
    look->addWidget(L_Color);
    look->addWidget(ImagenColorPortada);
    form->addLayout(look, 8, 0, 1, 3);
    form->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttonRow({Btn_Crear, Btn_Cerrar}));
    setMinimumWidth(440);

    chooseFolder = [this](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(this, title, start);
    };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { updateCreate(); });
    connect(Ed_NombreLibro, &QLineEdit::textChanged, this, [this] { updateCreate(); });
    connect(Ed_NombreLibro, &QLineEdit::returnPressed, this, [this] {
        if (Btn_Crear->isEnabled()) Btn_CrearClick();
    });
    connect(Btn_Cambiar, &QPushButton::clicked, this, &TPNuevoLibro::Btn_CambiarClick);
    connect(Btn_Crear, &QPushButton::clicked, this, &TPNuevoLibro::Btn_CrearClick);
    // Cancelling drops the loaded cover pictures and their paths before the window closes.
    connect(Btn_Cerrar, &QPushButton::clicked, this, [this] {
        SpinImage->clear();
        covers_.clear();
        reject();
    });
}

bool TPNuevoLibro::applyFolderRule() {
    // Users other than the Admin keep their books in their own user folder.
    const Settings& s = ctx().settings;
    // The folder is fixed only in a multi-user install when the person is not the administrator.
    // There "Cambiar" is disabled, and the folder becomes the user folder, without its trailing
    // separator, joined under the network data folder.
    const bool fixed = !s.install.singleUser && !s.isAdministrator();
    Btn_Cambiar->setEnabled(!fixed);
    if (fixed) setFolder(subdirectory(s.install.netDataDir, withoutTrailingSeparator(s.install.userFolder)));
    return fixed;
}

void TPNuevoLibro::setCoverTexture(int texture) {
    // Out-of-range values are clamped: 0 becomes 1, and anything past CoverTextureCount becomes
    // CoverTextureCount.
    texture_ = std::clamp(texture, 1, CoverTextureCount);
    ImagenColorPortada->setIcon(coverTexture(texture_, SwatchSize));
    ImagenColorPortada->setToolTip(
        coverTextureName(texture_, ctx().settings.install.currentLanguage));
}

void TPNuevoLibro::loadCoverCandidates() {
    SpinImage->clear();
    covers_.clear();
    QDir folder(ctx().appFile(QStringLiteral("covers")));
    // Only .bmp files are offered, sorted by name, and only those that load as pictures. covers_
    // keeps their full paths in the same order as the list entries, so an index into one is an
    // index into the other.
    const QStringList names = folder.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QPixmap picture(folder.filePath(name));
        if (picture.isNull()) continue;
        covers_ << folder.filePath(name);
        SpinImage->addItem(QIcon(picture), readableCoverName(name));
    }
    // With no usable picture nothing is selected, and the new book gets no cover path.
    SpinImage->setCurrentIndex(covers_.isEmpty() ? -1 : 0);
}

void TPNuevoLibro::enableFields(bool on) {
    Ed_NombreLibro->setEnabled(on);
    Ed_Subtitulo->setEnabled(on);
}

void TPNuevoLibro::updateCreate() {
    // The name field is enabled only after a folder is set, so this single test also covers the
    // folder.
    Btn_Crear->setEnabled(Ed_NombreLibro->isEnabled() && !Ed_NombreLibro->text().isEmpty() &&
                          ComboBox1->currentIndex() >= 0);
}

void TPNuevoLibro::setFolder(const QString& folder) {
    // Setting the folder switches the name and subtitle fields on or off and re-evaluates "Crear".
    folder_ = folder.isEmpty() ? QString() : withTrailingSeparator(QDir::toNativeSeparators(folder));
    L_Directorio->setText(shortenedPath(folder_, *L_Directorio));
    L_Directorio->setToolTip(folder_);
    enableFields(!folder_.isEmpty());
    updateCreate();
}

void TPNuevoLibro::formActivate() {
    const Library& library = app().library();
    fillShelfList(*ComboBox1, library);
    // The new book goes where the person works: the active shelf, when there is one.
    const int active = ComboBox1->findData(library.activeShelf - 1);
    if (library.activeShelf > 0 && active >= 0)
        ComboBox1->setCurrentIndex(active);
    else if (ComboBox1->count() != 1)
        ComboBox1->setCurrentIndex(-1);
    ComboBox1->setPlaceholderText(QStringLiteral("-"));
    // "Cancelar" shows entry 72 until a book is made, when it switches to entry 73.
    Btn_Cerrar->setText(ctx().entry(72));
    Ed_NombreLibro->clear();
    Ed_Subtitulo->clear();
    // The folder is cleared before the rule runs, so a person who chooses the folder starts with
    // the name fields off until one is picked.
    setFolder(QString());
    Btn_Crear->setEnabled(false);
    loadCoverCandidates();
    setCoverTexture(1);
    // The textures go by readable names in the language of the moment.
    for (std::size_t i = 0; i < swatches_.size(); ++i)
        swatches_[i]->setToolTip(
            coverTextureName(int(i) + 1, ctx().settings.install.currentLanguage));
    // Focus goes to the name when the folder is fixed, and otherwise to "Cambiar", because the
    // name field is off until a folder is chosen.
    if (applyFolderRule())
        Ed_NombreLibro->setFocus();
    else
        Btn_Cambiar->setFocus();
    app().showSuggestion(15, true);
}

void TPNuevoLibro::Btn_CambiarClick() {
    // The dialog starts from the program's books folder until a folder is set.
    const QString start = folder_.isEmpty() ? ctx().appFile(QStringLiteral("books")) : folder_;
    const QString chosen = chooseFolder(ctx().entry(332), start);
    if (!chosen.isEmpty()) {
        setFolder(chosen);
        Ed_NombreLibro->setFocus();
    }
}

void TPNuevoLibro::Btn_CrearClick() {
    Library& library = app().library();
    // The trimmed name is written back, so the person sees the name that is checked and stored.
    const QString name = trimBlanks(Ed_NombreLibro->text());
    Ed_NombreLibro->setText(name);
    const int group = chosenGroup(*ComboBox1);
    // The click is ignored without a folder or a shelf, which the enabled state of "Crear" also
    // requires.
    if (folder_.isEmpty() || group < 0) return;
    const auto refuse = [this] { refuseName(*Ed_NombreLibro, *Btn_Crear); };
    if (reportNameProblem(app(), bookNameProblem(name))) return refuse();
    // At the full count of books the window closes after the message.
    if (library.countBooks() >= shelves::SlotCount) {
        app().showMessage(ctx().entry(4), MessageKind::Error);
        close();
        return;
    }
    // folder_ already ends in a separator, so the name and the .tsb extension join straight onto
    // it.
    if (QFileInfo::exists(folder_ + name + QStringLiteral(".tsb"))) {
        app().showMessage(ctx().entry(12), MessageKind::Error);
        return refuse();
    }
    if (library.bookNameTaken(name)) {
        app().showMessage(ctx().entry(11), MessageKind::Error);
        return refuse();
    }

    // Every control is off while the book is made and is switched back on afterwards.
    const QList<QWidget*> controls{ComboBox1, Btn_Cambiar, Ed_NombreLibro, Ed_Subtitulo, SpinImage,
                                   ImagenColorPortada, Btn_Crear, Btn_Cerrar};
    for (QWidget* w : controls)
        w->setEnabled(false);
    NewBook book;
    book.name = name;
    book.subtitle = Ed_Subtitulo->text();
    book.folder = folder_;
    book.group = group;
    // covers_.value gives an empty path for an index it does not hold.
    book.coverPath = SpinImage->currentIndex() >= 0 ? covers_.value(SpinImage->currentIndex()) : QString();
    book.coverTexture = texture_;
    // Saved after every attempt.
    const LibraryChange change =
        app().changeLibrary({[&] { return createBook(ctx(), library, book); }, 0, true});
    // After a fatal error nothing more is done.
    if (ctx().settings.run.fatalError) return;
    if (change == LibraryChange::Done) {
        // Nothing is left to cancel once a book is made.
        Btn_Cerrar->setText(ctx().entry(73));
        app().showMessage(ctx().entry(42), MessageKind::Information);
    } else
        reportFileTrouble(app(), FileTrouble::NotCreated, folder_ + name + QStringLiteral(".tsb"));
    for (QWidget* w : controls)
        w->setEnabled(true);
    // Running the folder rule again turns "Cambiar" back off for users whose folder is fixed,
    // after the loop above enabled it.
    applyFolderRule();
    Ed_Subtitulo->clear();
    updateCreate();
    // The name stays, selected, so the next book can be typed over it; the subtitle is cleared.
    Ed_NombreLibro->selectAll();
    Ed_NombreLibro->setFocus();
}

} // namespace tessera
