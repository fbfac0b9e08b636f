/*
 * Shows the book icons in pages of covers::Rows by covers::Columns cells and lets the user select
 * one by mouse or keyboard. setIcons stores the pictures and names before showing, and each
 * showing selects the first icon on page 1. showPage fills the fixed cells from the page's slice
 * of the icons and hides the unused ones. select moves to the page that holds an icon, and
 * markSelection highlights the selected cell and shows its name. Ok only accepts, leaving the
 * choice in selected_.
 */
#include "forms/tpimagenesportadas.h"

#include "editing/covers.h"
#include "forms/librarydialogs.h"
#include "shell/context.h"
#include "shell/eventspause.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

namespace {
constexpr int Cell = 55;
constexpr int Picture = 48;
const QColor Navy(0, 0, 128);

// A selected cell is navy with a navy border; the others take the palette's button colour with a
// lighter border.
QString cellStyle(bool selected) {
    return QStringLiteral("QFrame { background: %1; border: 1px solid %2; border-radius: 5px; }")
        .arg(selected ? Navy.name() : QStringLiteral("palette(button)"),
             selected ? Navy.name() : QStringLiteral("#b0a890"));
}
} // namespace

TPImagenesPortadas::TPImagenesPortadas(Context& context, QWidget* parent)
    : TPForm(context, QStringLiteral("IMG_FS"), parent) {
    setObjectName(QStringLiteral("TPImagenesPortadas"));
    setWindowTitle(QStringLiteral("Iconos de libro"));
    L_Titulo =
        makeLabel(this, "L_Titulo",
                  QStringLiteral("Elige el icono con el que se verá el libro en la estantería:"));
    L_Titulo->setWordWrap(true);

    Panel_Iconos = new QWidget(this);
    Panel_Iconos->setObjectName(QStringLiteral("Panel_Iconos"));
    Panel_Iconos->setFixedSize(covers::Columns * Cell + 20, covers::Rows * Cell + 20);
    for (int row = 1; row <= covers::Rows; ++row)
        for (int column = 1; column <= covers::Columns; ++column) {
            // Cell index within a page, counted row by row; with 8 columns, row 2 column 3 gives
            // tag 10, named P_Icono_11.
            const int tag = (row - 1) * covers::Columns + (column - 1);
            auto* cell = new QFrame(Panel_Iconos);
            cell->setObjectName(QStringLiteral("P_Icono_%1").arg(tag + 1, 2, 10, QLatin1Char('0')));
            // Column 1 starts at x 10 and column 2 at 65, so the cells touch edge to edge inside
            // the panel's 10-pixel margin.
            cell->setGeometry(column * Cell - 45, row * Cell - 45, Cell, Cell);
            cell->setCursor(Qt::PointingHandCursor);
            auto* picture = new QLabel(cell);
            picture->setObjectName(
                QStringLiteral("I_Icono_%1").arg(tag + 1, 2, 10, QLatin1Char('0')));
            picture->setGeometry(3, 3, Picture, Picture);
            picture->setAlignment(Qt::AlignCenter);
            picture->setStyleSheet(
                QStringLiteral("QLabel { background: transparent; border: none; }"));
            // Both the picture and its cell carry the tag and the filter, so a press on either
            // selects the icon.
            picture->setProperty("tag", tag);
            picture->installEventFilter(this);
            cell->installEventFilter(this);
            cell->setProperty("tag", tag);
            cells[std::size_t(tag)] = cell;
            pictures[std::size_t(tag)] = picture;
        }

    Spin_Arriba = new QToolButton(this);
    Spin_Arriba->setObjectName(QStringLiteral("Spin_Arriba"));
    Spin_Arriba->setArrowType(Qt::UpArrow);
    Spin_Abajo = new QToolButton(this);
    Spin_Abajo->setObjectName(QStringLiteral("Spin_Abajo"));
    Spin_Abajo->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {Spin_Arriba, Spin_Abajo}) {
        b->setFixedSize(22, 22);
        b->setFocusPolicy(Qt::NoFocus);
    }
    L_Pagina = makeLabel(this, "L_Pagina", QString());
    L_Pagina->setAlignment(Qt::AlignCenter);
    L_NombreIcono = makeLabel(this, "L_NombreIcono", QString());
    QFont bold = L_NombreIcono->font();
    bold.setBold(true);
    L_NombreIcono->setFont(bold);
    Btn_OK = makeButton(this, "Btn_OK", QStringLiteral("Ok"));
    Btn_OK->setDefault(true);
    // The window itself takes the keys that move the selection.
    Btn_OK->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    auto* spin = new QVBoxLayout;
    spin->addStretch(1);
    spin->addWidget(Spin_Arriba);
    spin->addWidget(L_Pagina);
    spin->addWidget(Spin_Abajo);
    spin->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Panel_Iconos);
    middle->addLayout(spin);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(L_NombreIcono, 1);
    bottom->addWidget(Btn_OK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Titulo);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    // The window keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const Settings& s = ctx().settings;
    connect(Spin_Arriba, &QToolButton::clicked, this, guarded(s, [this] { showPage(page_ - 1); }));
    connect(Spin_Abajo, &QToolButton::clicked, this, guarded(s, [this] { showPage(page_ + 1); }));
    connect(Btn_OK, &QPushButton::clicked, this, guarded(s, [this] { Btn_OKClick(); }));
}

void TPImagenesPortadas::setIcons(const QList<QImage>& pictures, const QStringList& names) {
    pictures_ = pictures;
    names_ = names;
    pages_ = coverPageCount(int(pictures_.size()));
}

void TPImagenesPortadas::formActivate() {
    pages_ = coverPageCount(int(pictures_.size()));
    selected_ = 0;
    showPage(1);
    setFocus();
}

void TPImagenesPortadas::showPage(int page) {
    // Pages run from 1 to pages_; an out-of-range request, such as PageUp on the first page, is
    // ignored.
    if (page < 1 || page > pages_) return;
    page_ = page;
    const int first = (page - 1) * covers::PageSize;
    for (int tag = 0; tag < covers::PageSize; ++tag) {
        const int icon = first + tag;
        // On the last page the cells past the final icon are hidden; with 40 per page and 45
        // icons, page 2 shows 5 cells.
        const bool shown = icon < pictures_.size();
        cells[std::size_t(tag)]->setVisible(shown);
        if (!shown) continue;
        const QImage& picture = pictures_[icon];
        // A null image leaves its cell empty; any other image is scaled to fit 48 by 48 without
        // distortion.
        pictures[std::size_t(tag)]->setPixmap(
            picture.isNull()
                ? QPixmap()
                : QPixmap::fromImage(picture.scaled(Picture, Picture, Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation)));
        cells[std::size_t(tag)]->setToolTip(names_.value(icon));
    }
    Spin_Arriba->setEnabled(page_ > 1);
    Spin_Abajo->setEnabled(page_ < pages_);
    L_Pagina->setText(QStringLiteral("%1/%2").arg(page_).arg(pages_));
    // A page change does not move the selection, so on a page without it no cell is highlighted,
    // while the name still shows the selected icon.
    markSelection();
}

void TPImagenesPortadas::select(int icon) {
    if (icon < 0 || icon >= pictures_.size()) return;
    selected_ = icon;
    // With 40 icons per page, icon 45 lies on page 2.
    const int page = icon / covers::PageSize + 1;
    if (page != page_)
        showPage(page);
    else
        markSelection();
}

void TPImagenesPortadas::markSelection() {
    const int first = (page_ - 1) * covers::PageSize;
    for (int tag = 0; tag < covers::PageSize; ++tag)
        cells[std::size_t(tag)]->setStyleSheet(cellStyle(first + tag == selected_));
    // names_.value gives an empty name when there are fewer names than icons.
    L_NombreIcono->setText(names_.value(selected_));
}

bool TPImagenesPortadas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        watched->property("tag").isValid()) {
        runGuarded(ctx().settings, [&] {
            // The tag is a position within the page, so the index of the page's first icon is
            // added; on page 2 with 40 per page, tag 3 selects icon 43.
            select((page_ - 1) * covers::PageSize + watched->property("tag").toInt());
        });
        return true;
    }
    return TPForm::eventFilter(watched, event);
}

void TPImagenesPortadas::keyPressEvent(QKeyEvent* event) {
    const int icons = int(pictures_.size());
    // Left and Right stop at the row's edge: with 8 columns, Right from icon 15 (column 7) gives
    // no target.
    const int column = selected_ % covers::Columns;
    int target = -1;
    switch (event->key()) {
    case Qt::Key_PageDown:
        // The page keys change the page only, and the selection stays where it was.
        showPage(page_ + 1);
        return;
    case Qt::Key_PageUp:
        showPage(page_ - 1);
        return;
    case Qt::Key_Up:
        // Up and Down move a whole row and may cross to the neighbouring page, which select then
        // shows.
        target = selected_ - covers::Columns;
        break;
    case Qt::Key_Down:
        target = selected_ + covers::Columns;
        break;
    case Qt::Key_Left:
        target = column > 0 ? selected_ - 1 : -1;
        break;
    case Qt::Key_Right:
        target = column + 1 < covers::Columns ? selected_ + 1 : -1;
        break;
    default:
        TPForm::keyPressEvent(event);
        return;
    }
    // Targets before the first icon or past the last are dropped, so Down where no icon lies below
    // does nothing.
    if (target >= 0 && target < icons) select(target);
}

void TPImagenesPortadas::Btn_OKClick() {
    accept();
}

} // namespace tessera
