#pragma once

#include "forms/pages/bookpage.h"

#include <QColor>
#include <QImage>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tessera {

struct CoverDesign;

// A label that answers a click of the left button (the colour and picture panels).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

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
// (group "Portada") and its password (group "Contraseña del libro").
class OptionsPage : public BookPage {
public:
    static constexpr int Number = 8;
    static constexpr const char* Caption = "Opciones";

    explicit OptionsPage(Side side) : BookPage(side, Number, "Opciones") {}

    void build();
    // Where the options panel stands once the window's run-time controls are made.
    void place();

    // The cover's look as the book has it: texture swatch, label mode, label panel,
    // name colours and transparency.
    void showDesign(const CoverDesign& design, const QImage& picture, const QString& textureName);
    // The swatch of texture n with what a person reads for it.
    void showTexture(int texture, const QString& name);
    // The controls of the look and the password, as the lock and the password allow.
    void applyLock(bool locked, bool hasPassword);
    // The controls that a locked book keeps out of use.
    QList<QWidget*> lockedControls() const;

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

private:
    QImage picture_;
};

} // namespace tessera
