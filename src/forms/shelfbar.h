#pragma once

#include "library/library.h"

#include <QFrame>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <array>

class QMimeData;
class QScrollArea;
class QVBoxLayout;

namespace tessera {

class ShelfBand;
class BookTile;

// The shelf side bar: each visible shelf of the library is a band with a header that
// opens to show its books as cover icons with their names. The bar only draws the model,
// again whenever the model tells of a change, and passes on what the person asks for (a
// shelf or a book clicked, a book dropped); the rules that answer live in the library.
class ShelfBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int LargeIconSize = 32;
    static constexpr int SmallIconSize = 16;
    static constexpr int StyleCount = shelves::StyleCount;
    // The payload of a dragged book: its slot index as decimal text.
    static constexpr const char* BookMimeType = "application/x-tessera-book-slot";
    // The language entry of the hint on a damaged book.
    static constexpr int DamagedBookHint = 623;

    explicit ShelfBar(Library& library, QWidget* parent = nullptr);

    // The twelve style names in style order.
    static QStringList styleNames();
    static QMimeData* bookMimeData(int slot);

    // Draws the model again: shelves, books, covers, which bands stand open.
    void rebuild();
    // The hint a damaged book's tile gives under its name, in the interface language.
    void setDamagedHint(const QString& hint);

    int viewStyle() const { return library_.layout.view; }
    bool smallIcons() const { return library_.smallImages(); }
    QSize iconSize() const;

    // Shelves are numbered 1..10 here, as the person sees them.
    bool isShelfExpanded(int shelf) const;
    // The names on the open bands, band by band, each in shelf order: what the person sees.
    QStringList shownBooks() const;
    ShelfBand* band(int shelf) const { return bands_[shelf - 1]; }
    BookTile* tile(int slot) const { return tiles_[slot]; }

    // A book dropped on the band of the group at a position among its books: passes the
    // request on; true when the library moved the book.
    bool dropBook(int slot, int group, int position);

signals:
    void bookClicked(const QString& name);
    void shelfClicked(int shelf);
    void bookDropped(int slot, int group, int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    void placeTiles();
    // Each book's name cut to what the bar's width leaves it, its whole name the hint.
    void fitCaptions();

    Library& library_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* store_ = nullptr; // holds the tiles of unused slots out of sight
    std::array<ShelfBand*, shelves::ShelfCount> bands_{};
    std::array<BookTile*, shelves::SlotCount> tiles_{};
    QString damagedHint_;
};

// A shelf: its header button and the body holding its books. Books dropped anywhere on
// the band land on its shelf.
class ShelfBand : public QFrame {
    Q_OBJECT
public:
    ShelfBand(ShelfBar& bar, int group, QWidget* parent);
    QToolButton* header() const { return header_; }
    QWidget* body() const { return body_; }
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    bool isOpen() const { return !body_->isHidden(); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int dropPosition(const QPoint& pos) const;

    ShelfBar& bar_;
    int group_;
    QToolButton* header_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
};

// A book on a shelf: its cover with its name; a click opens it, a drag carries it.
class BookTile : public QToolButton {
    Q_OBJECT
public:
    BookTile(int slot, QWidget* parent);
    int slot() const { return slot_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int slot_;
    QPoint pressedAt_;
};

} // namespace tessera
