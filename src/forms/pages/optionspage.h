#pragma once

#include "forms/clicklabel.h"

#include "forms/pages/bookpage.h"

#include "editing/covers.h"

#include <QColor>
#include <QImage>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tessera {

class Context;
class Library;
class OpenBook;
class RecordEditing;
class TPColoresPortadas;
class TPImagenesPortadas;
class TPNuevaContrasenha;
struct CoverDesign;

// The book's icon among the icons it may take: its picture (a click opens the chooser),
// its name, and two arrows that step through the list.
class IconSpin : public QWidget {
    Q_OBJECT
public:
    explicit IconSpin(QWidget* parent = nullptr);

    // The pictures and names of the list; the current entry becomes 0.
    void setIcons(const QList<QImage>& pictures, const QStringList& names);
    void setCurrent(int index);
    int current() const { return current_; }
    int count() const { return int(names_.size()); }
    QString currentName() const { return names_.value(current_); }

    QToolButton* up() const { return up_; }
    QToolButton* down() const { return down_; }
    ClickLabel* picture() const { return picture_; }

signals:
    // An arrow chose another entry.
    void stepped(int index);
    void clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showCurrent();

    ClickLabel* picture_;
    QLabel* name_;
    QToolButton* up_;
    QToolButton* down_;
    QList<QImage> pictures_;
    QStringList names_;
    int current_ = 0;
};

// Page 8 of the open book: the book's own options. Its look on the shelf and on the desk
// (group "Portada") and its password (group "Contraseña del libro"). The page changes the
// open book's header and tells the frame, which draws the cover on the desk.
class OptionsPage : public BookPage {
    Q_OBJECT
public:
    static constexpr int Number = 8;
    static constexpr const char* Caption = "Opciones";

    // What the page edits and the dialogs it opens.
    struct Parts {
        Context& ctx;
        OpenBook& book;
        RecordEditing& editing;
        Library& library;
        TPImagenesPortadas& iconChooser;
        TPColoresPortadas& textureChooser;
        TPNuevaContrasenha& newPassword;
    };

    explicit OptionsPage(Side side) : BookPage(side, Number, "Opciones") {}

    void build();
    // Where the options panel stands once the window's run-time controls are made.
    void place();
    // The handlers to their controls; `showing` tells whether the page is the one on display.
    void attach(const Parts& parts, std::function<bool()> showing);

    // A book was opened: its look and its icon list, its own icon the current entry.
    void bookOpened();
    // The look as the book's header has it.
    void showBookDesign();
    // The controls of the look and the password, as the lock and the password allow.
    void applyLock(bool locked);
    // The controls that a locked book keeps out of use.
    QList<QWidget*> lockedControls() const;

    // The picture file and colour choosers (empty / invalid when cancelled); tests answer them.
    std::function<QString(const QString& start)> chooseCoverPicture;
    std::function<QColor(const QColor& start)> chooseColour;

public slots:
    // "Cargar imagen", also on the closed book's own menu.
    void Popup_CargarImagenClick();

signals:
    // The book's look changed: the cover on the desk is drawn again from the header.
    void coverChanged();
    // A texture is tried on the desk's cover; the book keeps it only when chosen.
    void texturePreviewed(int texture);
    // The password or the lock changed: the protected controls follow.
    void protectionChanged();

private:
    void showDesign(const CoverDesign& design, const QImage& picture, const QString& textureName);
    void showTexture(int texture, const QString& name);
    void previewTexture(int texture);
    void loadCoverIcons();
    void loadCoverPicture(const QString& path);
    // A change of the book's look that a locked book refuses; false when refused.
    bool lookMayChange() const;
    // The header changed: kept in the book, shown here and on the desk.
    void lookChanged();
    // A colour of the header through the chooser; false when cancelled.
    bool chooseInto(quint32& colour);

    void SpinImageChange(int index);
    void SpinImageClick();
    void ImagenColorPortadaClick();
    void OpL_Mostrar_ImagenClick();
    void OpL_Mostrar_ColorClick();
    void Panel_Color_SolidoClick();
    void Im_Color_FondoClick();
    void Im_Color_FuenteClick();
    void L_TransparenteClick(bool transparent);
    void Btn_C_CambiarClick();
    void Btn_C_EliminarClick();
    void Btn_DesprotegerLibroClick();

    QWidget* Panel_Opciones = nullptr;
    QGroupBox* GB_Portada = nullptr;
    QLabel* L_SpinImage = nullptr;
    IconSpin* SpinImage = nullptr;
    QLabel* L_Textura = nullptr;
    QToolButton* ImagenColorPortada = nullptr;
    QRadioButton* OpL_Mostrar_Imagen = nullptr;
    QRadioButton* OpL_Mostrar_Color = nullptr;
    ClickLabel* Panel_Color_Solido = nullptr;
    QLabel* Imagen_Portada_OpL = nullptr;
    QLabel* Muestra_Nombre = nullptr; // the name plate as it will look
    ClickLabel* Im_Color_Fondo = nullptr;
    ClickLabel* Im_Color_Fuente = nullptr;
    ClickLabel* Muestra_Fondo = nullptr;  // the colour of Im_Color_Fondo
    ClickLabel* Muestra_Fuente = nullptr; // the colour of Im_Color_Fuente
    QCheckBox* L_Transparente = nullptr;
    QGroupBox* GB_Contrasenha = nullptr;
    QPushButton* Btn_C_Cambiar = nullptr;
    QPushButton* Btn_C_Eliminar = nullptr;
    QPushButton* Btn_DesprotegerLibro = nullptr;

    QImage picture_;
    Context* ctx_ = nullptr;
    OpenBook* book_ = nullptr;
    RecordEditing* editing_ = nullptr;
    Library* library_ = nullptr;
    TPImagenesPortadas* iconChooser_ = nullptr;
    TPColoresPortadas* textureChooser_ = nullptr;
    TPNuevaContrasenha* newPassword_ = nullptr;
    std::function<bool()> showing_;
    QList<CoverIcon> coverIcons_;
};

} // namespace tessera
