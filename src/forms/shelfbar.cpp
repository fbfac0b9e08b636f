/*
 * Shows the library's shelves as a scrolling column of bands, each a header button over a body of
 * book tiles, and lets books be dragged between shelves. ShelfBar creates one ShelfBand per shelf
 * and one BookTile per slot in its constructor. rebuild runs then and on every Library::changed:
 * it moves each shown tile into its shelf's body, parks the rest in a hidden store widget, and
 * applies the style sheet of the chosen look. A tile's drag carries its slot number; the band
 * under the drop turns the point into a position and passes it to ShelfBar::dropBook, which emits
 * bookDropped and reports whether the library moved the book. Header clicks leave as shelfClicked
 * with the shelf counted from 1, tile clicks as bookClicked with the book's caption.
 */
#include "forms/shelfbar.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace tessera {

namespace {

// How a style draws the bar. The one-shelf styles read like a stack of buttons with the
// open shelf between them; the tree-like ones like a list of folding sections with arrows.
struct Look {
    // The style's name as styleNames lists it.
    const char* name;
    // headerTop and headerBottom are the ends of the header's vertical gradient.
    const char* headerTop;
    const char* headerBottom;
    // Header text colour, and the border of the marked header.
    const char* headerText;
    // Border of headers and shelf bodies, frame of a hovered tile and background of a pressed one;
    // in one-shelf styles it also fills the gaps between bands.
    const char* border;
    // Background of a shelf's books, and of the whole column in tree styles.
    const char* body;
    // Colour of the book names.
    const char* caption;
    // Corner radius in pixels; tree styles round only the header's top corners.
    int radius;
    // bold sets the header's font weight and leftAligned its text alignment.
    bool bold;
    bool leftAligned;
};

// One look per style, indexed by the library's layout.view through lookOf; this order is the order
// styleNames returns.
constexpr std::array<Look, ShelfBar::StyleCount> Looks{{
    {"Base", "#ececec", "#c9c9c9", "#000000", "#7f7f7f", "#8c8c8c", "#ffffff", 0, false, false},
    {"Flat", "#e3e3e3", "#e3e3e3", "#202020", "#b4b4b4", "#ffffff", "#202020", 0, false, false},
    {"Office 1", "#fdf3d3", "#f3d27e", "#3b2b05", "#c9a64a", "#fffbea", "#3b2b05", 0, false, false},
    {"Office 2", "#e3ecf8", "#b2c8e8", "#16325c", "#7d9bc7", "#f3f7fc", "#16325c", 0, true, true},
    {"Office 3", "#f7f7f7", "#d5dae3", "#2b2f36", "#9aa4b3", "#ffffff", "#2b2f36", 3, false, false},
    {"VS Tool", "#d4d0c8", "#d4d0c8", "#000000", "#808080", "#f0efe9", "#000000", 0, false, true},
    {"XP 1", "#ffffff", "#c6d3f7", "#215dc6", "#99b0e8", "#d6dff7", "#1c3f8a", 4, true, false},
    {"XP 2", "#7ba2e7", "#4a74d4", "#ffffff", "#3a5fb8", "#dbe5f9", "#1c3f8a", 4, true, false},
    {"Explorer", "#ffffff", "#c6d3f7", "#215dc6", "#ffffff", "#d6dff7", "#1c3f8a", 4, true, true},
    {"Ultra flat", "#f4f4f4", "#f4f4f4", "#404040", "#bdbdbd", "#ffffff", "#404040", 0, false,
     true},
    {"Adv. explorer", "#0c32a8", "#2d63d6", "#ffffff", "#0c32a8", "#eef3fd", "#0c2a7a", 5, true,
     true},
    {"XP", "#f6f4ea", "#d6d0b8", "#3c3c3c", "#b8b096", "#fbfaf4", "#3c3c3c", 4, true, true},
}};

// The room for a book's name on a bar as wide as the main window gives it.
constexpr int CaptionWidth = 136;
// What a tile's frame takes around its name: the shelf's margins and border, the tile's
// padding and border, on both sides, and a little air.
constexpr int TileFrame = 20;

// An out-of-range style falls back to the nearer end: -1 gives the first look, a value past the
// end gives the last.
const Look& lookOf(int style) {
    return Looks[std::clamp(style, 0, ShelfBar::StyleCount - 1)];
}

// Shelves count from 1 with two digits, so group 0 is Estanteria_01 and group 11 is Estanteria_12.
QString shelfName(int group) {
    return QStringLiteral("Estanteria_%1").arg(group + 1, 2, 10, QLatin1Char('0'));
}

// Slots count from 1 with three digits, so slot 0 is Libro_001.
QString bookName(int slot) {
    return QStringLiteral("Libro_%1").arg(slot + 1, 3, 10, QLatin1Char('0'));
}

// A book without a cover picture still shows as a book: a coloured spine and its initial.
QPixmap placeholderCover(const QString& name, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The hue comes from the name's hash, so a given name always gets the same colour; saturation
    // and value are fixed.
    const QColor colour = QColor::fromHsv(int(qHash(name) % 360), 120, 170);
    // The book covers 68% by 88% of the square; at size 32 it starts at x 5.76 and is 21.76 pixels
    // wide.
    const QRectF page(size * 0.18, size * 0.06, size * 0.68, size * 0.88);
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    p.drawRoundedRect(page, size * 0.06, size * 0.06);
    // A darker strip 12% of the size wide on the left edge draws the spine.
    p.fillRect(QRectF(page.left(), page.top(), size * 0.12, page.height()), colour.darker(130));
    // Below 24 pixels an initial would be unreadable, so only the shape is drawn; an empty name
    // has no initial either.
    if (size >= 24 && !name.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(size / 2);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(page.adjusted(size * 0.12, 0, 0, 0), Qt::AlignCenter, name.left(1).toUpper());
    }
    return pixmap;
}

// The icon size decides both the cover list and which of the slot's two indices is read.
QPixmap coverOf(const Library& library, const BookSlot& slot, bool small) {
    const int size = small ? ShelfBar::SmallIconSize : ShelfBar::LargeIconSize;
    const QList<QImage>& covers = small ? library.smallCovers : library.largeCovers;
    const int index = small ? slot.smallImageIndex : slot.largeImageIndex;
    // An index of -1, one past the list's end or a null image all give the placeholder, so every
    // visible slot shows some cover.
    if (index < 0 || index >= covers.size() || covers[index].isNull())
        return placeholderCover(slot.caption, size);
    // Scaling keeps the aspect ratio, so a non-square cover fits inside the square without
    // distortion.
    return QPixmap::fromImage(
        covers[index].scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A damaged book keeps its cover, crossed by a red warning sign the person sees at a glance.
QPixmap damagedCover(const QPixmap& cover) {
    // The sign is painted on a copy, so the cover passed in keeps its look.
    QPixmap marked = cover;
    QPainter p(&marked);
    p.setRenderHint(QPainter::Antialiasing);
    // The sign is 60% of the width and sits in the bottom-right corner: on a 32-pixel cover it is
    // 19.2 pixels from (12.8, 12.8).
    const qreal side = marked.width() * 0.6;
    const QRectF sign(marked.width() - side, marked.height() - side, side, side);
    // The white outline and the font below have minimums, 1 pixel and 6 pixels, so the sign stays
    // visible on small covers.
    p.setPen(QPen(Qt::white, std::max(1.0, side / 12)));
    p.setBrush(QColor(0xc0, 0x10, 0x10));
    p.drawEllipse(sign.adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font = p.font();
    font.setPixelSize(std::max(6, int(side * 0.8)));
    font.setBold(true);
    p.setFont(font);
    p.drawText(sign, Qt::AlignCenter, QStringLiteral("!"));
    return marked;
}

// Style sheet rules that select on dynamic properties such as marked or damaged are not
// re-evaluated by setProperty alone; unpolish followed by polish makes the style read them again.
void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

ShelfBar::ShelfBar(Library& library, QWidget* parent) : QWidget(parent), library_(library) {
    setObjectName(QStringLiteral("Libreria_Vista"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Libreria_Desplazamiento"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // No horizontal scrolling: fitCaptions shortens names to the viewport's width instead.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Libreria_Estantes"));
    // Needed so the #Libreria_Estantes background rule paints this plain QWidget.
    content->setAttribute(Qt::WA_StyledBackground);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(2);
    for (int g = 0; g < shelves::ShelfCount; ++g) {
        bands_[g] = new ShelfBand(*this, g, content);
        column_->addWidget(bands_[g]);
    }
    // This trailing stretch is the column's last item; placeTiles switches it on for tree styles.
    column_->addStretch(1);
    scroll_->setWidget(content);

    // Hidden parent for every tile that is on no shown shelf.
    store_ = new QWidget(this);
    store_->hide();
    for (int s = 0; s < shelves::SlotCount; ++s) {
        tiles_[s] = new BookTile(s, store_);
        // The slot is read at click time, so a click reports the caption the book has then, and
        // nothing for a slot hidden since.
        connect(tiles_[s], &QToolButton::clicked, this, [this, s] {
            const BookSlot& slot = library_.layout.bookSlots[s];
            if (slot.visible) emit bookClicked(slot.caption);
        });
    }
    // The first rebuild places tiles before the viewport filter exists; later viewport resizes
    // refit the captions.
    connect(&library_, &Library::changed, this, &ShelfBar::rebuild);
    rebuild();
    scroll_->viewport()->installEventFilter(this);
}

QStringList ShelfBar::styleNames() {
    QStringList names;
    for (const Look& look : Looks)
        names << QString::fromLatin1(look.name);
    return names;
}

// The slot goes out as decimal text under BookMimeType; ShelfBand::dropEvent reads it back with
// toInt.
QMimeData* ShelfBar::bookMimeData(int slot) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(BookMimeType), QByteArray::number(slot));
    return data;
}

QSize ShelfBar::iconSize() const {
    const int size = smallIcons() ? SmallIconSize : LargeIconSize;
    return {size, size};
}

// Tiles are placed first so the look's style sheet then covers them in their new parents.
void ShelfBar::rebuild() {
    placeTiles();
    applyLook();
}

// An unchanged hint skips the work; otherwise tiles are placed again because damaged tiles carry
// the hint in their tooltips.
void ShelfBar::setDamagedHint(const QString& hint) {
    if (hint == damagedHint_) return;
    damagedHint_ = hint;
    placeTiles();
}

// Every tile first returns to the hidden store, so a tile no longer linked to a shown shelf stays
// hidden.
void ShelfBar::placeTiles() {
    for (BookTile* tile : tiles_) {
        tile->hide();
        tile->setParent(store_);
    }
    const bool tree = library_.isTreeStyle();
    // activeShelf counts from 1, group indices from 0.
    const int active = library_.activeShelf - 1;
    const bool small = smallIcons();
    for (int g = 0; g < shelves::ShelfCount; ++g) {
        const ShelfGroup& group = library_.layout.groups[g];
        ShelfBand* band = bands_[g];
        const bool open = library_.isShelfOpen(g);
        band->setVisible(group.visible);
        band->header()->setText(group.caption);
        band->header()->setToolTip(group.caption);
        // Arrows appear only in tree styles, pointing down on an open shelf and right on a closed
        // one.
        band->header()->setArrowType(!tree ? Qt::NoArrow : open ? Qt::DownArrow : Qt::RightArrow);
        // The open shelf of a one-shelf style, or every open one in a tree, stands out.
        band->header()->setProperty("marked", tree ? open : g == active);
        band->body()->setVisible(open);
        // Without a closing stretch the open shelf of a one-shelf style fills the bar
        // and the headers of the later shelves sit at its foot.
        column_->setStretchFactor(band, !tree && open ? 1 : 0);
        band->setSizePolicy(QSizePolicy::Preferred,
                            !tree && open ? QSizePolicy::Expanding : QSizePolicy::Maximum);
        // A hidden shelf still gets its header updated, but its books stay in the store.
        if (!group.visible) continue;
        for (int s : group.links) {
            // A link outside the slot range is skipped rather than indexing past tiles_.
            if (s < 0 || s >= shelves::SlotCount) continue;
            const BookSlot& slot = library_.layout.bookSlots[s];
            if (!slot.visible) continue;
            BookTile* tile = tiles_[s];
            tile->setParent(band->body());
            band->bodyLayout()->addWidget(tile);
            // A damaged book's tooltip adds the hint on a second line.
            tile->setToolTip(slot.damaged ? slot.caption + QLatin1Char('\n') + damagedHint_
                                          : slot.caption);
            tile->setEnabled(slot.enabled);
            const QPixmap cover = coverOf(library_, slot, small);
            tile->setIcon(slot.damaged ? damagedCover(cover) : cover);
            // The tile is repolished only when its damaged flag flips, the one case in which its
            // property rule must be re-evaluated.
            if (tile->property("damaged").toBool() != slot.damaged) {
                tile->setProperty("damaged", slot.damaged);
                repolish(tile);
            }
            // With small icons the text sits beside the icon; with large ones, under it.
            tile->setIconSize(iconSize());
            tile->setToolButtonStyle(small ? Qt::ToolButtonTextBesideIcon
                                           : Qt::ToolButtonTextUnderIcon);
            tile->show();
        }
    }
    // The stretch after the last band keeps the tree's bands at the top.
    column_->setStretch(column_->count() - 1, tree ? 1 : 0);
    // Captions are fitted last, as fitCaptions touches only tiles that have left the store.
    fitCaptions();
}

// A long name is cut short rather than widening the bar past what shows of it (at
// 1024 pixels the bar is narrower than the names' own room); the tip shows it whole.
void ShelfBar::fitCaptions() {
    // Beside a small icon the name shares the row with the icon plus 6 pixels; under a large icon
    // it gets the whole room.
    const int iconSpace = smallIcons() ? SmallIconSize + 6 : 0;
    // A 300-pixel viewport gives 280, clamped to 136; a 50-pixel one gives 30, raised to 40.
    const int room = std::clamp(scroll_->viewport()->width() - TileFrame, 40, CaptionWidth);
    for (int s = 0; s < shelves::SlotCount; ++s) {
        BookTile* tile = tiles_[s];
        if (tile->parentWidget() == store_) continue;
        tile->setText(tile->fontMetrics().elidedText(library_.layout.bookSlots[s].caption,
                                                     Qt::ElideRight, room - iconSpace));
    }
}

// Only resizes of the viewport refit captions; every event is passed on, none is consumed.
bool ShelfBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) fitCaptions();
    return QWidget::eventFilter(watched, event);
}

void ShelfBar::applyLook() {
    const Look& look = lookOf(library_.layout.view);
    const bool tree = library_.isTreeStyle();
    const QString headerBackground =
        QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
            .arg(QLatin1String(look.headerTop), QLatin1String(look.headerBottom));
    const QString radius = QString::number(look.radius);
    // Tree sections are rounded at the top only, like folders; one-shelf headers are buttons.
    const QString headerRadius =
        tree ? QStringLiteral("border-top-left-radius:%1px; border-top-right-radius:%1px;")
                   .arg(radius)
             : QStringLiteral("border-radius:%1px;").arg(radius);
    // %9 fills the column behind the bands: the body colour in tree styles, the border colour in
    // one-shelf styles, which then shows in the gaps between bands. %10 is the lowest placeholder
    // left after the first arg call, so the caption colour fills it in the second.
    setStyleSheet(
        QStringLiteral(
            "#Libreria_Estantes { background: %9; }"
            "QFrame[role=\"band\"] { background: transparent; border: none; }"
            "QToolButton[role=\"shelf\"] { background: %1; color: %2; border: 1px solid %3; %4"
            " font-weight: %5; text-align: %6; padding: %7px 6px; }"
            "QToolButton[role=\"shelf\"][marked=\"true\"] { border: 1px solid %2; }"
            "QWidget[role=\"books\"] { background: %8; border: 1px solid %3; border-top: none; }"
            "QToolButton[role=\"book\"] { background: transparent; color: %10; border: 1px solid "
            "transparent;"
            " padding: 2px; }"
            "QToolButton[role=\"book\"]:hover { border: 1px solid %3; }"
            "QToolButton[role=\"book\"][damaged=\"true\"] { background: rgba(192, 16, 16, 70);"
            " font-style: italic; }"
            "QToolButton[role=\"book\"]:pressed { background: %3; }")
            .arg(headerBackground, QLatin1String(look.headerText), QLatin1String(look.border),
                 headerRadius, look.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
                 look.leftAligned ? QStringLiteral("left") : QStringLiteral("center"),
                 tree ? QStringLiteral("3") : QStringLiteral("5"), QLatin1String(look.body),
                 tree ? QLatin1String(look.body) : QLatin1String(look.border))
            .arg(QLatin1String(look.caption)));
    // Tree headers show their arrow beside the text, one-shelf headers text only; each header is
    // repolished so the new rules, the marked one included, take hold.
    for (ShelfBand* band : bands_) {
        band->header()->setToolButtonStyle(tree ? Qt::ToolButtonTextBesideIcon
                                                : Qt::ToolButtonTextOnly);
        repolish(band->header());
    }
}

// Shelves count from 1; a number out of range, a hidden band or a closed one gives false.
bool ShelfBar::isShelfExpanded(int shelf) const {
    return shelf >= 1 && shelf <= shelves::ShelfCount && !bands_[shelf - 1]->isHidden() &&
           bands_[shelf - 1]->isOpen();
}

// The book's shelf and index are compared before and after the emit, so only what the receivers
// did during the emit counts. For example, a book at index 0 of shelf 2 that ends up on shelf 3
// gives true; a receiver that refuses leaves the pair equal and gives false.
bool ShelfBar::dropBook(int slot, int group, int position) {
    const auto place = [this, slot] {
        const int shelf = library_.shelfOfSlot(slot);
        // A slot on no shelf gives -1 for both shelf and index.
        return std::pair{shelf,
                         shelf < 0 ? -1 : int(library_.layout.groups[shelf].links.indexOf(slot))};
    };
    const auto before = place();
    emit bookDropped(slot, group, position);
    return place() != before;
}

// Captions of the shown tiles of visible, open bands, shelf by shelf in layout order.
QStringList ShelfBar::shownBooks() const {
    QStringList names;
    for (ShelfBand* band : bands_) {
        if (band->isHidden() || !band->isOpen()) continue;
        QVBoxLayout* layout = band->bodyLayout();
        for (int i = 0; i < layout->count(); ++i)
            if (auto* tile = qobject_cast<BookTile*>(layout->itemAt(i)->widget()))
                if (!tile->isHidden()) names << library_.layout.bookSlots[tile->slot()].caption;
    }
    return names;
}

ShelfBand::ShelfBand(ShelfBar& bar, int group, QWidget* parent)
    : QFrame(parent), bar_(bar), group_(group) {
    setObjectName(shelfName(group));
    setProperty("role", QStringLiteral("band"));
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header_ = new QToolButton(this);
    header_->setObjectName(objectName() + QStringLiteral("_Cabecera"));
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setCursor(Qt::PointingHandCursor);
    header_->setProperty("role", QStringLiteral("shelf"));
    // The shelf goes out counted from 1, as isShelfExpanded takes it.
    connect(header_, &QToolButton::clicked, this, [this] { emit bar_.shelfClicked(group_ + 1); });
    layout->addWidget(header_);
    body_ = new QWidget(this);
    body_->setObjectName(objectName() + QStringLiteral("_Libros"));
    body_->setAttribute(Qt::WA_StyledBackground);
    body_->setProperty("role", QStringLiteral("books"));
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(4, 4, 4, 4);
    bodyLayout_->setSpacing(2);
    // Tiles stay at the top of a body the layout stretches.
    bodyLayout_->setAlignment(Qt::AlignTop);
    layout->addWidget(body_, 1);
}

// Only book drags are accepted, so other data shows no drop cursor here.
void ShelfBand::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(ShelfBar::BookMimeType)))
        event->acceptProposedAction();
}

void ShelfBand::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(ShelfBar::BookMimeType)))
        event->acceptProposedAction();
}

// Positions count the visible tiles above the pointer: a point above the centre of the second
// visible tile gives 1, a point below every tile gives their count. SlotCount stands for the end
// of the shelf.
int ShelfBand::dropPosition(const QPoint& pos) const {
    // On the header, or on a closed band, the book goes to the end of the shelf.
    if (!isOpen() || header_->geometry().contains(pos)) return shelves::SlotCount;
    // Tile geometries are in body coordinates, so the point is mapped into the body first.
    const QPoint inBody = body_->mapFrom(this, pos);
    int position = 0;
    for (int i = 0; i < bodyLayout_->count(); ++i) {
        QWidget* tile = bodyLayout_->itemAt(i)->widget();
        if (!tile || tile->isHidden()) continue;
        if (inBody.y() < tile->geometry().center().y()) return position;
        ++position;
    }
    return position;
}

// Data that does not parse as a number is dropped without accepting.
void ShelfBand::dropEvent(QDropEvent* event) {
    bool ok = false;
    const int slot =
        event->mimeData()->data(QString::fromLatin1(ShelfBar::BookMimeType)).toInt(&ok);
    if (!ok) return;
    // The drop is accepted only when dropBook reports a move; otherwise it is ignored, so the drag
    // does not end as a completed move.
    if (bar_.dropBook(slot, group_, dropPosition(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

// A tile starts hidden; placeTiles shows it once it is on a shelf.
BookTile::BookTile(int slot, QWidget* parent) : QToolButton(parent), slot_(slot) {
    setObjectName(bookName(slot));
    setAutoRaise(true);
    setProperty("role", QStringLiteral("book"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    hide();
}

void BookTile::mousePressEvent(QMouseEvent* event) {
    // The left-button press point is kept to measure the drag distance from.
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
    QToolButton::mousePressEvent(event);
}

void BookTile::mouseMoveEvent(QMouseEvent* event) {
    // A drag starts only while the left button is held and the pointer has moved at least the
    // platform's drag distance; shorter moves stay ordinary button moves.
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressedAt_).manhattanLength() <
            QApplication::startDragDistance()) {
        QToolButton::mouseMoveEvent(event);
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(ShelfBar::bookMimeData(slot_));
    // The drag shows the tile's current icon, including the warning sign of a damaged book.
    drag->setPixmap(icon().pixmap(iconSize()));
    // A drag is not a click: the button lets go without opening the book.
    setDown(false);
    // exec offers only a move and returns when the drag ends.
    drag->exec(Qt::MoveAction);
}

} // namespace tessera
