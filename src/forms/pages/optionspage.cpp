/*
 * Builds the options page, with a cover group and a password group, and ties them to the open
 * book's header. Each cover handler first checks lookMayChange and then writes one header field.
 * lookChanged then marks the book changed, emits coverChanged, and reads the header back into
 * every widget through showBookDesign and showDesign, so the screen always shows what the header
 * holds. applyLock enables the cover controls only while the book is unlocked and sets the
 * password buttons from the book's state. attach must follow build: it stores the shared parts and
 * installs the chooseCoverPicture and chooseColour hooks that the handlers call.
 */
#include "forms/pages/optionspage.h"

#include "bookfiles/bookheader.h"
#include "editing/recordediting.h"
#include "forms/coverart.h"
#include "forms/desk.h"
#include "forms/tpcoloresportadas.h"
#include "forms/tpimagenesportadas.h"
#include "forms/tpnuevacontrasenha.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "study/openbook.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <type_traits>

namespace tessera {

namespace {
constexpr QSize IconSize(48, 48);
constexpr QSize SwatchSize(64, 40);
constexpr QSize LabelPanelSize(96, 120);
// The cover label's mat, in both of its modes.
const QColor MatColour(255, 251, 240);

// The widget is returned after naming, so creation and naming fit in one expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A colour swatch beside its caption.
QString swatchStyle(const QColor& colour) {
    // colour.name() gives the #rrggbb form the stylesheet needs; a disabled swatch gets a paler
    // border.
    return QStringLiteral("QLabel { background: %1; border: 1px solid #6a5028; }"
                          "QLabel:disabled { border-color: #b8a57c; }")
        .arg(colour.name());
}
} // namespace

// The arrows never move the spinner themselves. They emit stepped with the neighbouring index, and
// the owner calls setCurrent only once that icon is applied, so a failed change leaves the spinner
// where it was.
IconSpin::IconSpin(QWidget* parent)
    : QWidget(parent), picture_(new ClickLabel(this)), name_(new QLabel(this)),
      up_(new QToolButton(this)), down_(new QToolButton(this)) {
    picture_->setObjectName(QStringLiteral("SpinImage_Imagen"));
    picture_->setFixedSize(IconSize + QSize(6, 6));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->setStyleSheet(QStringLiteral(
        "QLabel { background: #fffdf6; border: 1px solid #b8a57c; border-radius: 3px; }"));
    name_->setObjectName(QStringLiteral("SpinImage_Nombre"));
    name_->setWordWrap(true);
    up_->setObjectName(QStringLiteral("SpinImage_Arriba"));
    down_->setObjectName(QStringLiteral("SpinImage_Abajo"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(18, 14);
        b->setFocusPolicy(Qt::NoFocus);
        // Holding an arrow down repeats its click, so it can step through several icons.
        b->setAutoRepeat(true);
    }
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(1);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    arrows->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(picture_);
    row->addLayout(arrows);
    row->addWidget(name_, 1);
    connect(picture_, &ClickLabel::clicked, this, &IconSpin::clicked);
    connect(up_, &QToolButton::clicked, this, [this] {
        // Up at index 0 and Down at the last index emit nothing; with 4 icons, Down from index 3
        // is ignored.
        if (current_ > 0) emit stepped(current_ - 1);
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (current_ + 1 < count()) emit stepped(current_ + 1);
    });
    // With no icons yet, value() yields a null image, so the picture is blank and both arrows are
    // off.
    showCurrent();
}

void IconSpin::setIcons(const QList<QImage>& pictures, const QStringList& names) {
    pictures_ = pictures;
    names_ = names;
    // New icon lists always start at index 0, the book's own icon.
    current_ = 0;
    showCurrent();
}

void IconSpin::setCurrent(int index) {
    // An out-of-range index, including any index on an empty list, leaves the current one
    // unchanged.
    if (index < 0 || index >= count()) return;
    current_ = index;
    showCurrent();
}

void IconSpin::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The arrows' enabled states include isEnabled(), so they are worked out again whenever the
    // spinner itself is enabled or disabled.
    if (event->type() == QEvent::EnabledChange) showCurrent();
}

void IconSpin::showCurrent() {
    // value() returns a null image or an empty name past the end of its list, so a names list
    // shorter than the pictures just leaves the caption blank.
    const QImage picture = pictures_.value(current_);
    picture_->setPixmap(picture.isNull()
                            ? QPixmap()
                            : QPixmap::fromImage(picture.scaled(IconSize, Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation)));
    name_->setText(names_.value(current_));
    picture_->setToolTip(names_.value(current_));
    up_->setEnabled(isEnabled() && current_ > 0);
    down_->setEnabled(isEnabled() && current_ + 1 < count());
}

void OptionsPage::build() {
    Panel_Opciones = new QWidget(this);
    Panel_Opciones->setObjectName(QStringLiteral("Panel_Opciones"));
    // This geometry is provisional; place() moves the panel to its final spot.
    Panel_Opciones->setGeometry(0, 0, 290, 102);

    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #d9ccad; border-radius: 4px; margin-top: 9px;"
        " padding-top: 6px; color: #6a5028; font-weight: bold; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "QLabel, QRadioButton, QCheckBox { color: #3c3020; }"
        "QLabel:disabled, QRadioButton:disabled, QCheckBox:disabled { color: #a89a80; }"));

    GB_Portada = named(new QGroupBox(QStringLiteral("Portada"), this), "GB_Portada");
    // The two groups sit at fixed positions below the page head rather than in a layout.
    GB_Portada->setGeometry(24, HeadHeight + 10, 322, 470);
    auto* look = new QGridLayout(GB_Portada);
    look->setHorizontalSpacing(10);
    look->setVerticalSpacing(8);

    L_SpinImage = named(new QLabel(QStringLiteral("Icono:")), "L_SpinImage");
    SpinImage = named(new IconSpin, "SpinImage");
    look->addWidget(L_SpinImage, 0, 0, Qt::AlignRight | Qt::AlignTop);
    look->addWidget(SpinImage, 0, 1);

    L_Textura = named(new QLabel(QStringLiteral("Textura:")), "L_Textura");
    ImagenColorPortada = named(new QToolButton, "ImagenColorPortada");
    ImagenColorPortada->setIconSize(SwatchSize);
    ImagenColorPortada->setCursor(Qt::PointingHandCursor);
    ImagenColorPortada->setFocusPolicy(Qt::NoFocus);
    ImagenColorPortada->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    look->addWidget(L_Textura, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    look->addWidget(ImagenColorPortada, 1, 1, Qt::AlignLeft);

    OpL_Mostrar_Imagen = named(new QRadioButton(QStringLiteral("Imagen")), "OpL_Mostrar_Imagen");
    OpL_Mostrar_Color =
        named(new QRadioButton(QStringLiteral("Color sólido")), "OpL_Mostrar_Color");
    auto* modes = new QVBoxLayout;
    modes->addWidget(OpL_Mostrar_Imagen);
    modes->addWidget(OpL_Mostrar_Color);
    modes->addStretch(1);
    Panel_Color_Solido = named(new ClickLabel, "Panel_Color_Solido");
    Panel_Color_Solido->setFixedSize(LabelPanelSize);
    Panel_Color_Solido->setCursor(Qt::PointingHandCursor);
    Imagen_Portada_OpL = named(new QLabel(Panel_Color_Solido), "Imagen_Portada_OpL");
    // The cover picture is inset 6 px inside the 96×120 panel, giving an 84×108 area that the
    // picture is scaled into.
    Imagen_Portada_OpL->setGeometry(6, 6, LabelPanelSize.width() - 12,
                                    LabelPanelSize.height() - 12);
    Imagen_Portada_OpL->setAlignment(Qt::AlignCenter);
    // The picture is part of the panel: a click on it is a click on the panel.
    Imagen_Portada_OpL->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = new QHBoxLayout;
    label->addWidget(Panel_Color_Solido);
    label->addLayout(modes, 1);
    look->addLayout(label, 2, 1);

    Muestra_Nombre = named(new QLabel, "Muestra_Nombre");
    Muestra_Nombre->setAlignment(Qt::AlignCenter);
    Muestra_Nombre->setMinimumHeight(30);
    Muestra_Nombre->setWordWrap(true);
    Im_Color_Fondo = named(new ClickLabel(QStringLiteral("Fondo del nombre")), "Im_Color_Fondo");
    Im_Color_Fuente = named(new ClickLabel(QStringLiteral("Letra del nombre")), "Im_Color_Fuente");
    Muestra_Fondo = named(new ClickLabel, "Muestra_Fondo");
    Muestra_Fuente = named(new ClickLabel, "Muestra_Fuente");
    for (ClickLabel* l : {Im_Color_Fondo, Im_Color_Fuente, Muestra_Fondo, Muestra_Fuente})
        l->setCursor(Qt::PointingHandCursor);
    for (ClickLabel* l : {Muestra_Fondo, Muestra_Fuente})
        l->setFixedSize(22, 16);
    // A click on the swatch is a click on its caption.
    connect(Muestra_Fondo, &ClickLabel::clicked, Im_Color_Fondo, &ClickLabel::clicked);
    connect(Muestra_Fuente, &ClickLabel::clicked, Im_Color_Fuente, &ClickLabel::clicked);
    L_Transparente = named(new QCheckBox(QStringLiteral("Transparente")), "L_Transparente");
    auto* name = new QGridLayout;
    name->setSpacing(4);
    name->addWidget(Muestra_Nombre, 0, 0, 1, 2);
    name->addWidget(Muestra_Fondo, 1, 0);
    name->addWidget(Im_Color_Fondo, 1, 1);
    name->addWidget(Muestra_Fuente, 2, 0);
    name->addWidget(Im_Color_Fuente, 2, 1);
    name->addWidget(L_Transparente, 3, 0, 1, 2);
    name->setColumnStretch(1, 1);
    look->addLayout(name, 3, 1);
    look->setColumnStretch(1, 1);
    look->setRowStretch(4, 1);

    GB_Contrasenha =
        named(new QGroupBox(QStringLiteral("Contraseña del libro"), this), "GB_Contrasenha");
    GB_Contrasenha->setGeometry(392, HeadHeight + 10, 290, 130);
    auto* password = new QVBoxLayout(GB_Contrasenha);
    Btn_C_Cambiar = named(new QPushButton(QStringLiteral("Cambiar")), "Btn_C_Cambiar");
    Btn_C_Eliminar = named(new QPushButton(QStringLiteral("Eliminar")), "Btn_C_Eliminar");
    Btn_DesprotegerLibro =
        named(new QPushButton(QStringLiteral("Desproteger libro")), "Btn_DesprotegerLibro");
    for (QPushButton* b : {Btn_C_Cambiar, Btn_C_Eliminar, Btn_DesprotegerLibro}) {
        b->setFocusPolicy(Qt::NoFocus);
        password->addWidget(b);
    }
    password->addStretch(1);
    // A default design fills every widget before any book is open. The cover controls then start
    // enabled, and unprotect and remove start off until applyLock decides otherwise.
    showDesign(CoverDesign{}, QImage(), QString());
    for (QWidget* w : lockedControls())
        w->setEnabled(true);
    Btn_DesprotegerLibro->setEnabled(false);
    Btn_C_Eliminar->setEnabled(false);
}

void OptionsPage::place() {
    Panel_Opciones->setGeometry(370, 168, 290, 102);
}

void OptionsPage::showTexture(int texture, const QString& name) {
    ImagenColorPortada->setIcon(coverTexture(texture, SwatchSize));
    ImagenColorPortada->setText(name);
    // The texture index is stored on the button as the "texture" property next to its icon and
    // name.
    ImagenColorPortada->setProperty("texture", texture);
}

void OptionsPage::showDesign(const CoverDesign& design, const QImage& picture,
                             const QString& textureName) {
    picture_ = picture;
    showTexture(design.texture, textureName);
    OpL_Mostrar_Imagen->setChecked(design.picture);
    OpL_Mostrar_Color->setChecked(!design.picture);
    // In picture mode the panel is a mat behind the visible picture; in colour mode the panel
    // takes the solid colour and the picture is hidden.
    const QColor panel = design.picture ? MatColour : design.solid;
    Panel_Color_Solido->setStyleSheet(
        QStringLiteral("QLabel#Panel_Color_Solido { background: %1; border: 1px solid #8a7a5a; }")
            .arg(panel.name()));
    Imagen_Portada_OpL->setVisible(design.picture);
    // The picture is scaled to fit the label, keeping its aspect ratio; a null image clears the
    // label.
    Imagen_Portada_OpL->setPixmap(
        picture.isNull()
            ? QPixmap()
            : QPixmap::fromImage(picture.scaled(Imagen_Portada_OpL->size(), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation)));
    Muestra_Fondo->setStyleSheet(swatchStyle(design.nameBackground));
    Muestra_Fuente->setStyleSheet(swatchStyle(design.nameColour));
    L_Transparente->setChecked(design.nameTransparent);
    Muestra_Nombre->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border: 1px dashed #b8a57c;"
                       " font-weight: bold; padding: 2px; }")
            .arg(design.nameColour.name(), design.nameTransparent ? QStringLiteral("transparent")
                                                                  : design.nameBackground.name()));
}

QList<QWidget*> OptionsPage::lockedControls() const {
    // GB_Portada is listed with its own children, so disabling the group disables everything
    // inside it.
    return {SpinImage,         ImagenColorPortada, Im_Color_Fondo,
            Im_Color_Fuente,   L_Transparente,     OpL_Mostrar_Imagen,
            OpL_Mostrar_Color, Panel_Color_Solido, GB_Portada};
}

void OptionsPage::applyLock(bool locked) {
    for (QWidget* w : lockedControls())
        w->setEnabled(!locked);
    // Unprotect is usable only while the book is locked, the opposite of the cover controls.
    Btn_DesprotegerLibro->setEnabled(locked);
    const bool open = book_ && book_->isOpen();
    // Remove needs an open book whose header holds a non-empty password; Change needs only an open
    // book.
    Btn_C_Eliminar->setEnabled(open && !book_->header().password.isEmpty());
    Btn_C_Cambiar->setEnabled(open);
}

void OptionsPage::attach(const Parts& parts, std::function<bool()> showing) {
    ctx_ = &parts.ctx;
    book_ = &parts.book;
    editing_ = &parts.editing;
    library_ = &parts.library;
    iconChooser_ = &parts.iconChooser;
    textureChooser_ = &parts.textureChooser;
    newPassword_ = &parts.newPassword;
    showing_ = std::move(showing);

    const Settings& s = ctx_->settings;
    // A click on a button or a panel runs its handler.
    const auto onClick = [&](auto* control, void (OptionsPage::*handler)()) {
        connect(control, &std::remove_pointer_t<decltype(control)>::clicked, this,
                guarded(s, [this, handler] { (this->*handler)(); }));
    };
    onClick(Btn_C_Cambiar, &OptionsPage::Btn_C_CambiarClick);
    onClick(Btn_C_Eliminar, &OptionsPage::Btn_C_EliminarClick);
    onClick(Btn_DesprotegerLibro, &OptionsPage::Btn_DesprotegerLibroClick);
    onClick(Panel_Color_Solido, &OptionsPage::Panel_Color_SolidoClick);
    onClick(Im_Color_Fondo, &OptionsPage::Im_Color_FondoClick);
    onClick(Im_Color_Fuente, &OptionsPage::Im_Color_FuenteClick);
    onClick(ImagenColorPortada, &OptionsPage::ImagenColorPortadaClick);
    onClick(OpL_Mostrar_Imagen, &OptionsPage::OpL_Mostrar_ImagenClick);
    onClick(OpL_Mostrar_Color, &OptionsPage::OpL_Mostrar_ColorClick);
    onClick(SpinImage, &OptionsPage::SpinImageClick);
    // stepped carries the requested index, not one the spinner has already taken.
    connect(SpinImage, &IconSpin::stepped, this,
            guarded(s, [this](int index) { SpinImageChange(index); }));
    connect(L_Transparente, &QCheckBox::clicked, this,
            guarded(s, [this](bool on) { L_TransparenteClick(on); }));
    // The texture chooser tries each texture on the book as it is clicked.
    connect(textureChooser_, &TPColoresPortadas::previewed, this,
            [this](int texture) { previewTexture(texture); });

    // The dialog's title and file-type caption are language entries; only .jpg files are offered,
    // starting in the given folder.
    chooseCoverPicture = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, ctx_->entry(458), start,
                                            ctx_->entry(459) + QStringLiteral(" (*.jpg)"));
    };
    chooseColour = [this](const QColor& start) {
        QColorDialog dialog(start, this);
        dialog.setObjectName(QStringLiteral("Dlg_ColorPortada"));
        // A cancelled dialog returns an invalid QColor, which chooseInto reads as no choice.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
    };
}

void OptionsPage::bookOpened() {
    showBookDesign();
    loadCoverIcons();
}

bool OptionsPage::lookMayChange() const {
    // Every cover handler needs an open book and an unlocked editing state before it may write the
    // header.
    return book_->isOpen() && !editing_->locked();
}

void OptionsPage::showBookDesign() {
    if (!book_->isOpen()) return;
    const CoverDesign design = coverDesignOf(book_->header());
    // The cover picture is read from the application's cover file, the same file that
    // loadCoverPicture copies new pictures onto.
    showDesign(design, QImage(ctx_->appFile(filenames::Cover)),
               coverTextureName(design.texture, ctx_->settings.install.currentLanguage));
    Muestra_Nombre->setText(book_->name());
}

void OptionsPage::lookChanged() {
    // The book is marked changed before coverChanged, so anything that follows the signal sees a
    // changed book; the widgets are refreshed last.
    book_->markChanged();
    emit coverChanged();
    showBookDesign();
}

void OptionsPage::loadCoverIcons() {
    coverIcons_ = coverIcons(*ctx_);
    QList<QImage> pictures;
    QStringList names;
    for (const CoverIcon& icon : std::as_const(coverIcons_)) {
        pictures << QImage(icon.path);
        names << icon.name;
    }
    // The book's own icon goes by the book's name.
    if (!names.isEmpty() && book_->isOpen()) names[0] = book_->name();
    SpinImage->setIcons(pictures, names);
    iconChooser_->setIcons(pictures, names);
}

void OptionsPage::SpinImageChange(int index) {
    // Only while this page of an open book shows.
    if (!lookMayChange() || !showing_()) return;
    // On failure an error message shows and the spinner keeps its old index, because setCurrent is
    // not reached.
    if (!applyCoverIcon(*ctx_, *library_, book_->name(), coverIcons_, index)) {
        ctx_->feedback().showMessage(ctx_->entry(26), MessageKind::Error);
        return;
    }
    SpinImage->setCurrent(index);
    // Choosing index 0 moves the spinner but does not mark the book changed.
    if (index > 0) book_->markChanged();
}

void OptionsPage::SpinImageClick() {
    if (!lookMayChange()) return;
    // The chooser's choice goes through SpinImageChange, so it passes the same checks as the
    // arrows, including showing_.
    if (iconChooser_->exec() != QDialog::Accepted) return;
    SpinImageChange(iconChooser_->selected());
}

void OptionsPage::ImagenColorPortadaClick() {
    if (!lookMayChange()) return;
    if (textureChooser_->exec() == QDialog::Accepted) {
        BookHeader& header = book_->header();
        // The chosen index is narrowed to quint8 for the header, and the book is marked changed
        // only when it differs from the stored value.
        const auto chosen = quint8(textureChooser_->selected());
        if (header.coverDesign != chosen) {
            header.coverDesign = chosen;
            book_->markChanged();
        }
    }
    // However the chooser ended, the book shows the texture it keeps.
    emit coverChanged();
    showBookDesign();
}

void OptionsPage::previewTexture(int texture) {
    if (!book_->isOpen()) return;
    // Previewed textures are kept in range: 0 shows texture 1, and anything above
    // CoverTextureCount shows the last texture.
    const int shown = std::clamp(texture, 1, CoverTextureCount);
    emit texturePreviewed(shown);
    showTexture(shown, coverTextureName(shown, ctx_->settings.install.currentLanguage));
}

void OptionsPage::OpL_Mostrar_ImagenClick() {
    if (!lookMayChange()) return;
    book_->header().coverPicture = true;
    lookChanged();
}

void OptionsPage::OpL_Mostrar_ColorClick() {
    if (!lookMayChange()) return;
    BookHeader& header = book_->header();
    header.coverPicture = false;
    // Switching to a solid colour starts from the mat colour, whatever colour was stored before.
    header.coverColour = toBookColour(MatColour);
    lookChanged();
}

bool OptionsPage::chooseInto(quint32& colour) {
    // The stored colour seeds the dialog. On cancel the header field stays untouched and false is
    // returned, so the caller skips lookChanged.
    const QColor chosen = chooseColour(fromBookColour(colour));
    if (!chosen.isValid()) return false;
    colour = toBookColour(chosen);
    return true;
}

void OptionsPage::Panel_Color_SolidoClick() {
    if (!lookMayChange()) return;
    BookHeader& header = book_->header();
    // In picture mode a click on the panel loads a new picture instead of choosing a colour.
    if (header.coverPicture) {
        loadCoverPicture(chooseCoverPicture(picturesFolder()));
        return;
    }
    if (chooseInto(header.coverColour)) lookChanged();
}

void OptionsPage::Popup_CargarImagenClick() {
    if (!lookMayChange()) return;
    loadCoverPicture(chooseCoverPicture(picturesFolder()));
}

void OptionsPage::loadCoverPicture(const QString& path) {
    // An empty path from a cancelled dialog, a path that is not a file, or no open book does
    // nothing, and no message is shown.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !book_->isOpen()) return;
    // The file must decode as an image and be copied onto the application's cover file; either
    // failure shows an error and leaves the look unchanged.
    if (QImage(path).isNull() ||
        !copyFile(*ctx_, path, ctx_->appFile(filenames::Cover), false, CopyFailure::Tolerated)) {
        ctx_->feedback().showMessage(ctx_->entry(26), MessageKind::Error);
        return;
    }
    lookChanged();
}

void OptionsPage::Im_Color_FondoClick() {
    // Both title colours go through chooseInto, so a cancelled dialog neither changes the book nor
    // refreshes it.
    if (lookMayChange() && chooseInto(book_->header().titleBackground)) lookChanged();
}

void OptionsPage::Im_Color_FuenteClick() {
    if (lookMayChange() && chooseInto(book_->header().titleFont)) lookChanged();
}

void OptionsPage::L_TransparenteClick(bool transparent) {
    if (!lookMayChange()) return;
    book_->header().titleTransparent = transparent;
    lookChanged();
}

void OptionsPage::Btn_C_CambiarClick() {
    if (!book_->isOpen()) return;
    // The dialog's result is not read here.
    newPassword_->exec();
}

void OptionsPage::Btn_C_EliminarClick() {
    if (!book_->isOpen()) return;
    // protectionChanged is emitted only when the editing state reports success.
    if (editing_->removePassword()) emit protectionChanged();
}

void OptionsPage::Btn_DesprotegerLibroClick() {
    if (!book_->isOpen()) return;
    if (editing_->unprotectForVisit()) emit protectionChanged();
}

} // namespace tessera
