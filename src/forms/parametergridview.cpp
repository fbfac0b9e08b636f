/*
 * Provides the widgets for editing study parameters: a painted grid view over a ParameterGrid
 * model, a panel that adds two numeric pool-bound edits under it, a framed sheet holding that
 * panel, and a progress status line. ParameterPanel::load copies the bounds into poolMin_ and
 * poolMax_, shows them, paints the grid and enables input. Arrow keys and typed digits emit
 * edited. Leaving an edit triggers a queued left signal, and the panel then checks that bound
 * against the other one. setContext should come before load so that refusals show a message, and
 * stored() rechecks any edit that was never left.
 */
#include "forms/parametergridview.h"

#include "shell/context.h"
#include "shell/eventspause.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tessera {

namespace {

// The families are tried in order, so systems without Tahoma get a similar sans-serif at the same
// point size.
QFont tahoma8() {
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont narrowBold8() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Nimbus Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

// Windows colour values keep red in the low byte.
QColor windowsColour(int value) {
    // Example: 0x8000FF gives red 255, green 0 and blue 128.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Cells are 17 pixels wide, but cellLeft and rowTop step by 15, so neighbouring cells share their
// 2-pixel border strip.
constexpr int CellSize = 17;
const QColor CellBorder(112, 112, 112);
const QColor EmptyCell(244, 239, 227);
const QColor EmptyBorder(200, 191, 174);
const QColor HeadingInk(74, 58, 34);
const QColor ValueInk(32, 32, 32);
const QColor StarInk(208, 208, 208);

// As tall as the heading font's letters, descenders included.
constexpr int HeadingHeight = 18;

// Heading labels are placed absolutely rather than through a layout, so that they line up with the
// pixel positions from cellLeft and rowTop.
QLabel* heading(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(narrowBold8());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, HeadingInk);
    label->setPalette(palette);
    return label;
}

// These keys go straight to QLineEdit in PoolEdit::keyPressEvent, before any check of the text
// they would type.
bool isNavigation(int key) {
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// Only the four arrows map to a grid key. A nullopt result tells event() and keyPressEvent to
// leave the key to QWidget.
std::optional<ParameterGrid::Key> gridKey(int key) {
    switch (key) {
    case Qt::Key_Up:
        return ParameterGrid::Key::Up;
    case Qt::Key_Down:
        return ParameterGrid::Key::Down;
    case Qt::Key_Left:
        return ParameterGrid::Key::Left;
    case Qt::Key_Right:
        return ParameterGrid::Key::Right;
    default:
        return std::nullopt;
    }
}

} // namespace

// Five characters are enough for any quint16 bound, up to 65535.
PoolEdit::PoolEdit(const char* name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(QLatin1String(name));
    setMaxLength(5);
    setAlignment(Qt::AlignRight);
    // What cannot be typed cannot be pasted or dropped either.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

// Keys that type nothing and carry no Ctrl, Alt or Meta chord are ignored so they reach the
// window, except Backspace. Backspace, every chord (Ctrl+V, for example) and any character that
// poolCharacterPasses rejects are accepted and dropped, so they neither edit the text nor
// propagate. Only a single unchorded character that passes the check is typed.
void PoolEdit::keyPressEvent(QKeyEvent* event) {
    if (isNavigation(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool chord =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (text.isEmpty() && !chord && event->key() != Qt::Key_Backspace) {
        // Keys that type nothing (function keys and the like) belong to the window.
        event->ignore();
        return;
    }
    if (!chord && text.size() == 1 && poolCharacterPasses(text[0])) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The base handler runs first so that QLineEdit finishes its own focus-out handling before left is
// queued.
void PoolEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window taking the focus (a message, a menu) does not leave the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Checked once the focus has settled on its new control, so that a refusal's
    // message opens over a window that is no longer changing hands.
    QMetaObject::invokeMethod(this, &PoolEdit::left, Qt::QueuedConnection);
}

// The view is sized from sizeHint before the headings are placed. The "b" and "c" values are x
// extents: the promotion block runs from the left of FirstPromotion to the right edge of
// FirstDemotion - 1, and the demotion block runs from FirstDemotion to the last cell. The Revisión
// heading is 68 wide and centred on cell 1: 27 + 8 - 34 gives x = 1.
ParameterGridView::ParameterGridView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Tabla_Parametros"));
    setFocusPolicy(Qt::StrongFocus);
    setFont(tahoma8());
    resize(sizeHint());
    const int bTop = cellLeft(ParameterGrid::FirstPromotion);
    const int bEnd = cellLeft(ParameterGrid::FirstDemotion - 1) + CellSize;
    const int cTop = cellLeft(ParameterGrid::FirstDemotion);
    const int cEnd = cellLeft(ParameterGrid::Cells) + CellSize;
    L_Par_Nivel =
        heading(this, "L_Par_Nivel", QStringLiteral("Nivel"),
                QRect(0, rowTop(0) - 2, 26, HeadingHeight));
    L_Par_Revision = heading(this, "L_Par_Revision", QStringLiteral("Revisión"),
                             QRect(cellLeft(1) + CellSize / 2 - 34, 5, 68, HeadingHeight));
    L_Par_Subir = heading(this, "L_Par_Subir", QStringLiteral("Subir al nivel"),
                          QRect(bTop, 5, bEnd - bTop, HeadingHeight));
    L_Par_Bajar = heading(this, "L_Par_Bajar", QStringLiteral("Bajar al nivel"),
                          QRect(cTop, 5, cEnd - cTop, HeadingHeight));
}

// Cell 1 stands alone at x = 27. The demotion block's formula adds 92 more than the other, which
// leaves a gap before FirstDemotion. Example: a cell below FirstDemotion, say 3, sits at 95. A
// cell n at or past FirstDemotion sits at 15n + 142.
int ParameterGridView::cellLeft(int cell) {
    if (cell == 1) return 27;
    return cell < ParameterGrid::FirstDemotion ? 15 * cell + 50 : 15 * cell + 142;
}

// Row 0, at y = 29, is the heading row where paintEvent draws the level numbers. Grid rows start
// at 44, 59 and so on.
int ParameterGridView::rowTop(int row) {
    return 15 * row + 29;
}

// All rows and cells are scanned with no early exit. A row of 0 in the result means the point hit
// nothing, and mousePressEvent tests for that.
QPair<int, int> ParameterGridView::cellAt(QPoint point) {
    // Cells overlap by their borders; the one drawn last, further right or down, wins.
    QPair<int, int> found{0, 0};
    for (int row = 1; row <= ParameterGrid::Rows; ++row)
        for (int cell = 1; cell <= ParameterGrid::Cells; ++cell)
            if (QRect(cellLeft(cell), rowTop(row), CellSize, CellSize).contains(point))
                found = {row, cell};
    return found;
}

// The width is the right edge of the last cell plus 4, and the height is the bottom of the last
// row plus 2.
QSize ParameterGridView::sizeHint() const {
    return {cellLeft(ParameterGrid::Cells) + CellSize + 4,
            rowTop(ParameterGrid::Rows) + CellSize + 2};
}

void ParameterGridView::paint(const StudyParameters& parameters) {
    grid_.paint(parameters);
    update();
}

void ParameterGridView::clear() {
    grid_.clear();
    update();
}

// Overrides are accepted only while a grid is loaded, so an empty grid leaves arrow shortcuts to
// the window. Accepting ShortcutOverride makes Qt deliver the key as a KeyPress here.
bool ParameterGridView::event(QEvent* event) {
    // The arrows are the grid's own: no shortcut of the window may take them first.
    if (event->type() == QEvent::ShortcutOverride && grid_.isLoaded()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (gridKey(key->key())) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// The view repaints after every press because the cursor can move without any value changing.
// edited is emitted only when grid_.press reports a change, and Ctrl is passed on as its second
// argument. When settings were given, the press runs through runGuarded with them; otherwise it
// runs directly.
void ParameterGridView::keyPressEvent(QKeyEvent* event) {
    const auto key = gridKey(event->key());
    if (!key || !grid_.isLoaded()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const auto press = [&] {
        const bool changed = grid_.press(*key, event->modifiers() & Qt::ControlModifier);
        update();
        if (changed) emit edited();
    };
    if (settings_)
        runGuarded(*settings_, press);
    else
        press();
}

// A click that hits no cell, or lands on an empty grid, goes to QWidget. A hit moves the cursor
// and takes the focus so that the arrows act from that cell. No edited signal is emitted because
// no value changes.
void ParameterGridView::mousePressEvent(QMouseEvent* event) {
    const auto [row, cell] = cellAt(event->position().toPoint());
    if (row == 0 || !grid_.isLoaded()) {
        QWidget::mousePressEvent(event);
        return;
    }
    grid_.setCursor(row, cell);
    setFocus(Qt::MouseFocusReason);
    update();
}

void ParameterGridView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A disabled view counts as not loaded, so it draws only empty cells, with no values and no
    // cursor.
    const bool loaded = grid_.isLoaded() && isEnabled();

    painter.setFont(narrowBold8());
    painter.setPen(HeadingInk);
    // Each level number is drawn above both blocks, at column first + level, and again at the left
    // of row level + 1. Example: level 0 goes over FirstPromotion and FirstDemotion and beside row
    // 1.
    for (int level = 0; level < ParameterGrid::Rows; ++level) {
        const QString number = QString::number(level);
        for (int first : {ParameterGrid::FirstPromotion, ParameterGrid::FirstDemotion})
            painter.drawText(QRect(cellLeft(first + level), rowTop(0), CellSize, 14),
                             Qt::AlignCenter, number);
        painter.drawText(QRect(2, rowTop(level + 1), 21, CellSize),
                         Qt::AlignRight | Qt::AlignVCenter, number);
    }
    // A rule under each block heading.
    painter.setPen(QColor(200, 186, 150));
    // The rule sits 3 pixels below each label's bottom edge and is inset 2 pixels at each end.
    for (QLabel* label : {L_Par_Subir, L_Par_Bajar}) {
        const QRect r = label->geometry();
        painter.drawLine(r.left() + 2, r.bottom() + 3, r.right() - 2, r.bottom() + 3);
    }

    painter.setFont(font());
    // Borders use adjusted(0, 0, -1, -1) because a 1-pixel pen's drawRect covers one pixel more
    // than the rectangle. Without this, the border would spill into the next cell.
    const auto drawCell = [&](int row, int cell) {
        const QRect r(cellLeft(cell), rowTop(row), CellSize, CellSize);
        if (!loaded) {
            painter.fillRect(r, EmptyCell);
            painter.setPen(EmptyBorder);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            return;
        }
        // The model gives colours as integers with red in the low byte. windowsColour turns them
        // into a QColor.
        const int colour = grid_.drawnColour(row, cell);
        const bool cursor = row == grid_.cursorRow() && cell == grid_.cursorCell();
        painter.fillRect(r, windowsColour(colour));
        painter.setPen(CellBorder);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        const QString text = grid_.text(row, cell);
        // The cursor cell gets white text. A "*" is drawn in pale grey and any other value in
        // near-black.
        painter.setPen(cursor ? Qt::white : text == QLatin1String("*") ? StarInk : ValueInk);
        painter.drawText(r, Qt::AlignCenter, text);
        // The dotted focus frame is inset 2 pixels and shows only while the view has the keyboard
        // focus.
        if (cursor && hasFocus()) {
            painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
            painter.drawRect(r.adjusted(2, 2, -3, -3));
        }
    };
    for (int row = 1; row <= ParameterGrid::Rows; ++row)
        for (int cell = 1; cell <= ParameterGrid::Cells; ++cell)
            if (!loaded || row != grid_.cursorRow() || cell != grid_.cursorCell())
                drawCell(row, cell);
    // The cursor cell last, so that its whole border shows.
    if (loaded) drawCell(grid_.cursorRow(), grid_.cursorCell());
}

// The bounds row sits 8 pixels below the grid. Its left margin of 27 lines the first label up with
// cellLeft(1).
ParameterPanel::ParameterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_Parametros"));
    resize(Width, Height);
    grid = new ParameterGridView(this);
    grid->move(0, 0);

    auto* bounds = new QWidget(this);
    bounds->setGeometry(0, grid->height() + 8, Width, 28);
    auto* row = new QHBoxLayout(bounds);
    row->setContentsMargins(27, 0, 0, 0);
    row->setSpacing(6);
    L_PoolMin = new QLabel(QStringLiteral("Pool mínimo:"), bounds);
    L_PoolMin->setObjectName(QStringLiteral("L_PoolMin"));
    L_PoolMax = new QLabel(QStringLiteral("Pool máximo:"), bounds);
    L_PoolMax->setObjectName(QStringLiteral("L_PoolMax"));
    Edit_PoolMin = new PoolEdit("Edit_PoolMin", bounds);
    Edit_PoolMax = new PoolEdit("Edit_PoolMax", bounds);
    for (PoolEdit* edit : {Edit_PoolMin, Edit_PoolMax})
        edit->setFixedWidth(64);
    row->addWidget(L_PoolMin);
    row->addWidget(Edit_PoolMin);
    row->addSpacing(24);
    row->addWidget(L_PoolMax);
    row->addWidget(Edit_PoolMax);
    row->addStretch(1);

    connect(grid, &ParameterGridView::edited, this, &ParameterPanel::edited);
    // textEdited fires only for user typing, not for setText, so showBounds and refuse do not
    // trigger this connection.
    for (PoolEdit* edit : {Edit_PoolMin, Edit_PoolMax})
        connect(edit, &QLineEdit::textEdited, this, &ParameterPanel::edited);
    connect(Edit_PoolMin, &PoolEdit::left, this, &ParameterPanel::leaveMinimum);
    connect(Edit_PoolMax, &PoolEdit::left, this, &ParameterPanel::leaveMaximum);
    // The panel starts empty and disabled until load is called.
    clear();
}

void ParameterPanel::setContext(Context& ctx) {
    ctx_ = &ctx;
    grid->setSettings(ctx.settings);
}

// The bounds are stored before they are shown, so that a later stored() sees edit text equal to
// the stored numbers and rechecks nothing.
void ParameterPanel::load(const StudyParameters& parameters) {
    poolMin_ = parameters.poolMin;
    poolMax_ = parameters.poolMax;
    showBounds();
    grid->paint(parameters);
    for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(Edit_PoolMin),
                       static_cast<QWidget*>(Edit_PoolMax)})
        w->setEnabled(true);
}

void ParameterPanel::clear() {
    // Emptied first, so that the edits losing the focus check nothing.
    grid->clear();
    Edit_PoolMin->clear();
    Edit_PoolMax->clear();
    // Zeroing the bounds means a later stored() rechecks any edit whose text differs from "0".
    poolMin_ = poolMax_ = 0;
    for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(Edit_PoolMin),
                       static_cast<QWidget*>(Edit_PoolMax)})
        w->setEnabled(false);
}

// Only non-empty text is checked here, not whether the bounds are accepted.
bool ParameterPanel::isComplete() const {
    return !Edit_PoolMin->text().isEmpty() && !Edit_PoolMax->text().isEmpty();
}

// An edit whose text differs from its stored number is checked now, for example one that was typed
// in but never left. Example: poolMin_ 10 with text "010" compares unequal and is checked again.
StudyParameters ParameterPanel::stored() {
    if (Edit_PoolMin->text() != QString::number(poolMin_)) leaveMinimum();
    if (Edit_PoolMax->text() != QString::number(poolMax_)) leaveMaximum();
    return grid->grid().stored(poolMin_, poolMax_);
}

void ParameterPanel::showBounds() {
    Edit_PoolMin->setText(QString::number(poolMin_));
    Edit_PoolMax->setText(QString::number(poolMax_));
}

// Typed text is accepted only against the current maximum. A rejected value is reset through
// refuse.
void ParameterPanel::leaveMinimum() {
    if (!isLoaded()) return;
    if (const auto value = acceptedPoolMin(Edit_PoolMin->text(), poolMax_))
        poolMin_ = *value;
    else
        refuse(*Edit_PoolMin, poolMin_, PoolMinReset);
}

void ParameterPanel::leaveMaximum() {
    if (!isLoaded()) return;
    if (const auto value = acceptedPoolMax(Edit_PoolMax->text(), poolMin_))
        poolMax_ = *value;
    else
        refuse(*Edit_PoolMax, poolMax_, PoolMaxReset);
}

// Without a context there is no message, but the reset still happens. setText does not emit
// textEdited, so edited is emitted explicitly to report the changed bound.
void ParameterPanel::refuse(PoolEdit& edit, quint16& bound, quint16 reset) {
    if (ctx_) {
        ctx_->feedback().showMessage(ctx_->entry(55), MessageKind::Error);
        ctx_->delay(1);
    }
    bound = reset;
    edit.setText(QString::number(reset));
    emit edited();
}

// The panel is returned through the reference parameter. The style sheet selects the frame by
// object name, so the panel and its children keep their own look.
QFrame* parameterSheet(QWidget* parent, ParameterPanel*& panel) {
    auto* sheet = new QFrame(parent);
    sheet->setObjectName(QStringLiteral("Hoja_Parametros"));
    sheet->setFrameShape(QFrame::StyledPanel);
    sheet->setStyleSheet(QStringLiteral("#Hoja_Parametros { background: #fffdf6; border: 1px solid "
                                        "#cbbfa6; border-radius: 4px; }"));
    auto* inside = new QVBoxLayout(sheet);
    inside->setContentsMargins(10, 8, 6, 4);
    panel = new ParameterPanel(sheet);
    panel->setFixedSize(ParameterPanel::Width, ParameterPanel::Height);
    inside->addWidget(panel);
    return sheet;
}

// The bar stays hidden until run is called.
ProgressLine::ProgressLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Panel = new QLabel(this);
    Panel->setObjectName(QStringLiteral("Panel_Estado"));
    Panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Panel->setIndent(4);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedWidth(160);
    ProgressBar->setMaximumHeight(14);
    ProgressBar->setValue(0);
    ProgressBar->hide();
    row->addWidget(Panel, 1);
    row->addWidget(ProgressBar);
}

// The bar takes 21 steps, 0 to 100 in fives, and waits ms / 20 after each one. Example: ms = 1000
// gives 21 waits of 50, about 1050 ms in total.
void ProgressLine::run(Context& ctx, const QString& text, int ms) {
    Panel->setText(text);
    ProgressBar->show();
    for (int percent = 0; percent <= 100; percent += 5) {
        ProgressBar->setValue(percent);
        ctx.delay(ms / 20.0);
    }
    Panel->clear();
    ProgressBar->setValue(0);
    ProgressBar->hide();
}

} // namespace tessera
