// The book's own data on the main window: the descriptive texts of the summary page, the
// cover's look and icon on the options page, and the password that protects the book.
#include "editing/covers.h"
#include "editing/recordediting.h"
#include "forms/coverart.h"
#include "forms/desk.h"
#include "forms/pages/bookpage.h"
#include "forms/pages/optionspage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/summarypage.h"
#include "forms/protection.h"
#include "forms/tesseraapp.h"
#include "forms/tpcoloresportadas.h"
#include "forms/tpimagenesportadas.h"
#include "forms/tpnuevacontrasenha.h"
#include "forms/tpprincipal.h"
#include "shell/eventspause.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "shell/paths.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tessera {

namespace {

// Colours are kept in the book as 0x00BBGGRR.
QColor fromWindowsColour(quint32 c) {
    // The low byte is red, the next green and the next blue, and the top byte is ignored. For
    // example, 0x00F0FBFF gives red 0xFF=255, green 0xFB=251 and blue 0xF0=240, which is
    // MatColour.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// This is the inverse of fromWindowsColour. Alpha is dropped and the top byte is always zero, so
// MatColour becomes 0x00F0FBFF.
quint32 toWindowsColour(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// Builds the view of the cover from the header alone. The texture is clamped into
// 1..CoverTextureCount, so a stored 0 shows texture 1 and anything above the count shows the last
// texture. The header itself is left untouched.
CoverDesign designOf(const BookHeader& h) {
    CoverDesign d;
    d.texture = std::clamp(int(h.coverDesign), 1, CoverTextureCount);
    d.picture = h.coverPicture;
    d.solid = fromWindowsColour(h.coverColour);
    d.nameBackground = fromWindowsColour(h.titleBackground);
    d.nameColour = fromWindowsColour(h.titleFont);
    d.nameTransparent = h.titleTransparent;
    return d;
}

// The mat of the cover label, and the solid colour a switch to colour mode starts from.
const QColor MatColour(255, 251, 240);

} // namespace

// Every handler is wrapped in guarded(s, ...) with the same settings. The two callables stored at
// the end are what the cover handlers use to ask for a file or a colour. Each handler reads an
// empty path or an invalid colour from them as a cancel.
void TPPrincipal::connectBookInformation() {
    const Settings& s = ctx().settings;
    SummaryPage& summary = pageOf<SummaryPage>(*Pagina_Derecha);
    summary.guardFields(ctx());
    connect(summary.Btn_Editar, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_EditarClick(); }));
    connect(summary.Btn_SalvarDatosAutor, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_SalvarDatosAutorClick(); }));
    connect(summary.Btn_CancelarEdicionDatosAutor, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_CancelarEdicionDatosAutorClick(); }));

    OptionsPage& options = pageOf<OptionsPage>(*Pagina_Izquierda);
    // These three buttons share one connection shape, so they are wired from this table of button
    // and member-function pairs.
    const std::pair<QPushButton*, void (TPPrincipal::*)()> buttons[] = {
        {options.Btn_C_Cambiar, &TPPrincipal::Btn_C_CambiarClick},
        {options.Btn_C_Eliminar, &TPPrincipal::Btn_C_EliminarClick},
        {options.Btn_DesprotegerLibro, &TPPrincipal::Btn_DesprotegerLibroClick},
    };
    // The init-capture copies the member pointer into each lambda, so each button calls its own
    // handler.
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this,
                guarded(s, [this, handler = handler] { (this->*handler)(); }));
    connect(options.SpinImage, &IconSpin::stepped, this,
            guarded(s, [this](int index) { SpinImageChange(index); }));
    connect(options.SpinImage, &IconSpin::clicked, this, guarded(s, [this] { SpinImageClick(); }));
    connect(options.ImagenColorPortada, &QToolButton::clicked, this,
            guarded(s, [this] { ImagenColorPortadaClick(); }));
    connect(options.OpL_Mostrar_Imagen, &QRadioButton::clicked, this,
            guarded(s, [this] { OpL_Mostrar_ImagenClick(); }));
    connect(options.OpL_Mostrar_Color, &QRadioButton::clicked, this,
            guarded(s, [this] { OpL_Mostrar_ColorClick(); }));
    connect(options.Panel_Color_Solido, &ClickLabel::clicked, this,
            guarded(s, [this] { Panel_Color_SolidoClick(); }));
    connect(options.Im_Color_Fondo, &ClickLabel::clicked, this,
            guarded(s, [this] { Im_Color_FondoClick(); }));
    connect(options.Im_Color_Fuente, &ClickLabel::clicked, this,
            guarded(s, [this] { Im_Color_FuenteClick(); }));
    connect(options.L_Transparente, &QCheckBox::clicked, this,
            guarded(s, [this](bool on) { L_TransparenteClick(on); }));

    // "Cargar imagen" is also on the closed book's own menu.
    if (Popup_CargarImagen) {
        // The action is added to the cover itself, and ActionsContextMenu makes a right click on
        // the cover list it.
        Portada_Libro->addAction(Popup_CargarImagen);
        Portada_Libro->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(Popup_CargarImagen, &QAction::triggered, this,
                guarded(s, [this] { Popup_CargarImagenClick(); }));
    }
    // Unlike the handlers above, this one is not wrapped in guarded. The buttons and protection
    // therefore follow every lock change of the editing engine.
    connect(&app_.editing(), &RecordEditing::lockChanged, this, [this] { applyBookProtection(); });

    // QFileDialog returns an empty string on cancel. loadCoverPicture then returns at its first
    // check.
    chooseCoverPicture = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, ctx().entry(458), start,
                                            ctx().entry(459) + QStringLiteral(" (*.jpg)"));
    };
    chooseColour = [this](const QColor& start) {
        QColorDialog dialog(start, this);
        dialog.setObjectName(QStringLiteral("Dlg_ColorPortada"));
        // A cancelled dialog yields a default QColor, which isValid reports as false. Each colour
        // handler stops on that.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
    };
}

// While the summary is being edited, both tab bars, the close button and the back-cover controls
// are disabled, so no page can be turned before Save or Cancel. Both of those call this with
// false.
void TPPrincipal::holdForSummaryEditing(bool hold) {
    for (QTabWidget* pages : {Pagina_Izquierda, Pagina_Derecha})
        pages->tabBar()->setEnabled(!hold);
    for (QWidget* w :
         {static_cast<QWidget*>(Btn_Cerrar), Contraportada_Libro, Contraportada_Derecha})
        w->setEnabled(!hold);
}

void TPPrincipal::Btn_EditarClick() {
    if (!app_.bookOpen()) return;
    // A protected book asks for its password first; a wrong or no answer ends here.
    if (!app_.editing().passwordStep()) return;
    // The summary page goes into edit mode only after the book is open and the password step has
    // passed.
    pageOf<SummaryPage>(*Pagina_Derecha).setEditing(true);
    holdForSummaryEditing(true);
}

void TPPrincipal::Btn_SalvarDatosAutorClick() {
    SummaryPage& summary = pageOf<SummaryPage>(*Pagina_Derecha);
    // Edit mode and the hold are released before the open-book check, so the window is never left
    // frozen even when no book is open.
    summary.setEditing(false);
    holdForSummaryEditing(false);
    if (!app_.bookOpen()) return;
    OpenBook& book = app_.book();
    // The texts are stored into the header first and then shown back from it, so the page displays
    // what was actually kept.
    summary.storeDescription(book.header());
    summary.showDescription(book.header());
    book.markChanged();
    const BookHeader& header = book.header();
    pageOf<PracticePage>(*Pagina_Izquierda)
        .setBookTitle(header.title.isEmpty() ? book.name() : header.title);
    // The author may have changed, and the cover draws it, so the cover is redrawn.
    showCoverDesign();
    applyBookProtection();
    book.saveIfDue();
}

void TPPrincipal::Btn_CancelarEdicionDatosAutorClick() {
    SummaryPage& summary = pageOf<SummaryPage>(*Pagina_Derecha);
    summary.setEditing(false);
    holdForSummaryEditing(false);
    if (!app_.bookOpen()) return;
    // Redisplaying the header's stored texts discards whatever was typed during the edit.
    summary.showDescription(app_.book().header());
    applyBookProtection();
    app_.book().saveIfDue();
}

void TPPrincipal::Btn_C_CambiarClick() {
    if (!app_.bookOpen()) return;
    // The dialog is modal. The buttons' state is refreshed through lockChanged or
    // applyBookProtection elsewhere, not here.
    app_.nuevaContrasenha().exec();
}

void TPPrincipal::Btn_C_EliminarClick() {
    if (!app_.bookOpen()) return;
    // The buttons are refreshed only when the engine reports that the password was removed.
    if (app_.editing().removePassword()) applyBookProtection();
}

void TPPrincipal::Btn_DesprotegerLibroClick() {
    if (!app_.bookOpen()) return;
    // The view is refreshed only when the engine reports that it unprotected the book for the
    // visit.
    if (app_.editing().unprotectForVisit()) applyBookProtection();
}

void TPPrincipal::applyBookProtection() {
    const bool open = app_.bookOpen();
    applyProtection(*this, app_.editor(), editLocked());
    OptionsPage& options = pageOf<OptionsPage>(*Pagina_Izquierda);
    // Remove is offered only when the open book has a password. The open test short-circuits
    // before app_.book() is read.
    options.Btn_C_Eliminar->setEnabled(open && !app_.book().header().password.isEmpty());
    options.Btn_C_Cambiar->setEnabled(open);
}

// This is the gate for every cover-look handler: an open book whose editing is not locked.
bool TPPrincipal::lookMayChange() {
    return app_.bookOpen() && !editLocked();
}

// Each icon's picture and name are kept at the same index, so the spin control and the chooser
// dialog both get matching lists.
void TPPrincipal::loadCoverIcons() {
    coverIcons_ = coverIcons(ctx());
    coverIconPictures_.clear();
    QStringList names;
    for (const CoverIcon& icon : std::as_const(coverIcons_)) {
        coverIconPictures_ << QImage(icon.path);
        names << icon.name;
    }
    // The book's own icon goes by the book's name.
    if (!names.isEmpty() && app_.bookOpen()) names[0] = app_.book().name();
    OptionsPage& options = pageOf<OptionsPage>(*Pagina_Izquierda);
    options.SpinImage->setIcons(coverIconPictures_, names);
    app_.imagenesPortadas().setIcons(coverIconPictures_, names);
}

void TPPrincipal::SpinImageChange(int index) {
    OptionsPage& options = pageOf<OptionsPage>(*Pagina_Izquierda);
    // Only while the options page of an open book shows.
    if (!lookMayChange() || currentPage() != OptionsPage::Number) return;
    OpenBook& book = app_.book();
    if (!applyCoverIcon(ctx(), app_.library(), book.name(), coverIcons_, index)) {
        app_.showMessage(ctx().entry(26), MessageKind::Error);
        return;
    }
    options.SpinImage->setCurrent(index);
    // Applying index 0 does not mark the book changed; any other index does.
    if (index > 0) book.markChanged();
}

void TPPrincipal::SpinImageClick() {
    if (!lookMayChange()) return;
    TPImagenesPortadas& chooser = app_.imagenesPortadas();
    if (chooser.exec() != QDialog::Accepted) return;
    // The chooser's pick goes through SpinImageChange, so the same page and lock checks apply to
    // it.
    SpinImageChange(chooser.selected());
}

void TPPrincipal::ImagenColorPortadaClick() {
    if (!lookMayChange()) return;
    app_.coloresPortadas().exec();
    // The dialog may have changed the stored look, so the cover is redrawn whatever the dialog
    // returned.
    showCoverDesign();
}

// Shows a texture on both covers and on the options page without writing it to the header. A later
// showCoverDesign puts the stored texture back. For example, texture 0 previews as 1.
void TPPrincipal::previewCoverTexture(int texture) {
    if (!app_.bookOpen()) return;
    OpenBook& book = app_.book();
    CoverDesign design = designOf(book.header());
    design.texture = std::clamp(texture, 1, CoverTextureCount);
    static_cast<CoverSurface*>(Portada_Libro)
        ->setBook(book.name(), book.header().author, book.cover(), design);
    static_cast<BackCoverSurface*>(Contraportada_Libro)->setTexture(design.texture);
    pageOf<OptionsPage>(*Pagina_Izquierda)
        .showTexture(design.texture,
                     coverTextureName(design.texture, ctx().settings.install.currentLanguage));
}

void TPPrincipal::setCoverTexture(int texture) {
    if (!lookMayChange()) return;
    BookHeader& header = app_.book().header();
    // The texture is clamped before comparing, so an out-of-range pick that equals the stored
    // value after clamping does not mark the book changed.
    const auto chosen = quint8(std::clamp(texture, 1, CoverTextureCount));
    if (header.coverDesign != chosen) {
        header.coverDesign = chosen;
        app_.book().markChanged();
    }
    showCoverDesign();
}

// Redraws the front cover, the back cover and the options page from the header. The options
// preview reads the application's cover file, which is the file loadCoverPicture copies into.
void TPPrincipal::showCoverDesign() {
    if (!app_.bookOpen()) return;
    OpenBook& book = app_.book();
    const CoverDesign design = designOf(book.header());
    const QImage picture = book.cover();
    static_cast<CoverSurface*>(Portada_Libro)
        ->setBook(book.name(), book.header().author, picture, design);
    static_cast<BackCoverSurface*>(Contraportada_Libro)->setTexture(design.texture);
    OptionsPage& options = pageOf<OptionsPage>(*Pagina_Izquierda);
    options.showDesign(design, QImage(ctx().appFile(filenames::Cover)),
                       coverTextureName(design.texture, ctx().settings.install.currentLanguage));
    options.Muestra_Nombre->setText(book.name());
}

void TPPrincipal::OpL_Mostrar_ImagenClick() {
    if (!lookMayChange()) return;
    BookHeader& header = app_.book().header();
    // Switching to picture mode keeps the stored solid colour.
    header.coverPicture = true;
    app_.book().markChanged();
    showCoverDesign();
}

void TPPrincipal::OpL_Mostrar_ColorClick() {
    if (!lookMayChange()) return;
    BookHeader& header = app_.book().header();
    header.coverPicture = false;
    // Switching to colour mode always restarts from MatColour, so a colour chosen earlier is
    // replaced.
    header.coverColour = toWindowsColour(MatColour);
    app_.book().markChanged();
    showCoverDesign();
}

void TPPrincipal::Panel_Color_SolidoClick() {
    if (!lookMayChange()) return;
    BookHeader& header = app_.book().header();
    // The same panel serves both modes: in picture mode it loads a picture instead of choosing a
    // colour.
    if (header.coverPicture) {
        loadCoverPicture(chooseCoverPicture(picturesFolder()));
        return;
    }
    const QColor colour = chooseColour(fromWindowsColour(header.coverColour));
    if (!colour.isValid()) return;
    header.coverColour = toWindowsColour(colour);
    app_.book().markChanged();
    showCoverDesign();
}

void TPPrincipal::Popup_CargarImagenClick() {
    if (!lookMayChange()) return;
    loadCoverPicture(chooseCoverPicture(picturesFolder()));
}

void TPPrincipal::loadCoverPicture(const QString& path) {
    // An empty path (a cancelled dialog), a path that is not a regular file, or no open book ends
    // here silently.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !app_.bookOpen()) return;
    // A file that QImage cannot read is refused with message 26 before anything is copied.
    if (QImage(path).isNull()) {
        app_.showMessage(ctx().entry(26), MessageKind::Error);
        return;
    }
    // The picture is copied over the application's cover file. A failed copy shows the same
    // message 26 and leaves the book unmarked.
    if (!copyFile(ctx(), path, ctx().appFile(filenames::Cover), false, CopyFailure::Tolerated)) {
        app_.showMessage(ctx().entry(26), MessageKind::Error);
        return;
    }
    app_.book().markChanged();
    showCoverDesign();
}

void TPPrincipal::Im_Color_FondoClick() {
    if (!lookMayChange()) return;
    BookHeader& header = app_.book().header();
    // The dialog starts from the stored colour. Cancelling leaves the header and the changed mark
    // as they were.
    const QColor colour = chooseColour(fromWindowsColour(header.titleBackground));
    if (!colour.isValid()) return;
    header.titleBackground = toWindowsColour(colour);
    app_.book().markChanged();
    showCoverDesign();
}

void TPPrincipal::Im_Color_FuenteClick() {
    if (!lookMayChange()) return;
    BookHeader& header = app_.book().header();
    // This works like Im_Color_FondoClick, but for the title's font colour.
    const QColor colour = chooseColour(fromWindowsColour(header.titleFont));
    if (!colour.isValid()) return;
    header.titleFont = toWindowsColour(colour);
    app_.book().markChanged();
    showCoverDesign();
}

void TPPrincipal::L_TransparenteClick(bool transparent) {
    if (!lookMayChange()) return;
    // The check box's new state is stored directly, and the book is marked changed even when the
    // value is the same.
    app_.book().header().titleTransparent = transparent;
    app_.book().markChanged();
    showCoverDesign();
}

} // namespace tessera
