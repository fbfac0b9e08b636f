#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <initializer_list>
#include <vector>

class QLabel;

namespace tessera {

// The area beside the library: keeps the desk centred across and two fifths of
// the free height down, whenever the area or the desk changes size.
class DeskArea : public QWidget {
public:
    void setDesk(QWidget* desk);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QWidget* desk_ = nullptr;
};

// The desk: a wooden surface. With nothing on it, it invites the user to pick a
// book; under the closed book it draws the spine.
class DeskSurface : public QWidget {
public:
    explicit DeskSurface(QWidget* parent);

    // What may lie on the desk: the hint shows while none of it does.
    void watch(std::initializer_list<QWidget*> parts);
    // The closed book, whose spine the desk draws beside it.
    void setCover(QWidget* cover) { cover_ = cover; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static const QPixmap& woodFor(QSize size);
    bool anyPartVisible() const;
    void paintFrame(QPainter& p) const;

    QLabel* hint_;
    QWidget* cover_ = nullptr;
    std::vector<QWidget*> parts_;
};

// How a book dresses its cover: the texture 1..20, the label (a picture or a solid
// colour) and the colours of the name plate.
struct CoverDesign {
    int texture = 1;
    bool picture = true;
    QColor solid = Qt::white;
    QColor nameBackground = Qt::white;
    QColor nameColour = Qt::black;
    bool nameTransparent = true;
};

struct BookHeader;

// Colours are kept in a book as 0x00BBGGRR.
QColor fromBookColour(quint32 colour);
quint32 toBookColour(const QColor& colour);
// The look a book's header asks for, its texture brought into 1..20.
CoverDesign coverDesignOf(const BookHeader& header);

// A hint written on the wood, in the desk's own hand.
QLabel* deskHint(QWidget* desk, const char* name, const QString& text);

// A part of the book that reacts to a click of the left button anywhere on it.
class BookPart : public QWidget {
    Q_OBJECT
public:
    explicit BookPart(QWidget* parent) : QWidget(parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The closed book lying on the desk: its cloth, the name plate and the label with
// the book's picture, which keeps its proportions and is scaled smoothly.
class CoverSurface : public BookPart {
    Q_OBJECT
public:
    explicit CoverSurface(QWidget* parent);

    void setBook(const QString& name, const QString& author, const QImage& picture,
                 const CoverDesign& design);
    void clear();
    // The label's picture (Portada_Libro_Imagen) and the name plate.
    QLabel* picture() const { return picture_; }
    QLabel* nameLabel() const { return name_; }
    // Where the label lies on the cover: the picture with its mat, or the solid colour.
    QRect labelRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    QRect labelArea() const;

    QLabel* picture_;
    QWidget* plate_;
    QLabel* name_;
    QLabel* author_;
    QImage image_;
    CoverDesign design_;
};

// The back of the open book (Contraportada_Libro): it fills the desk, draws the boards
// under whatever leaves lie open and the spine between them, and holds the inside of
// the back cover on its right half, shown when the last page has been turned.
class BackCoverSurface : public BookPart {
    Q_OBJECT
public:
    explicit BackCoverSurface(QWidget* parent);

    // The leaves whose boards are drawn, when they show.
    void watch(std::initializer_list<QWidget*> leaves);
    void setTexture(int texture);
    // Contraportada_Derecha.
    QWidget* rightHalf() const { return right_; }
    void setHint(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect openLeaves() const;

    QWidget* right_;
    QLabel* hint_;
    std::vector<QWidget*> leaves_;
    int texture_ = 1;
};

// The last leaf of the book, seen on the left once the back cover is reached.
class EndLeaf : public BookPart {
    Q_OBJECT
public:
    explicit EndLeaf(QWidget* parent);
    void setBookName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
};

} // namespace tessera
