/*
 * RecordGrid is a QTableView over a RecordTableModel in which every row has the same fixed height.
 * A delegate paints the rows and a custom header paints the captions. Changes of the current row
 * are announced as recordChosen. Every move the person makes to another row (a click, a key, a
 * context-menu click or typed search) first asks the leave check and stays put when it refuses.
 * Column widths are fixed for the page layout. For the window layout they are recomputed from the
 * viewport width on each resize and on each model reset.
 */
#include "forms/recordgrid.h"

#include "editing/recordmodel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace tessera {

namespace {

// The colours of the header, the current row, odd and even rows, and the cell frames.
const QColor HeaderBrush(105, 145, 221);
const QColor CurrentBrush(189, 239, 103);
const QColor OddBrush(246, 239, 229);
const QColor EvenBrush(255, 251, 240);
const QColor FrameColour(160, 160, 160);
// Pixels between a cell's edge and its text, on each side and at the top.
constexpr int TextInset = 2;

// Page-layout column widths in pixels. NumberWidth is the smallest width of each number column,
// and ClassificationMax is the classification column's smallest width before the 15% cap.
constexpr int PageQuestionWidth = 318;
constexpr int PageAnswerWidth = 299;
constexpr int NumberWidth = 40;
constexpr int ClassificationMax = 100;

// Shrunk by one pixel right and bottom because a one-pixel pen draws a rectangle one pixel wider
// and taller than the rect. The frame then stays inside the cell.
void frameCell(QPainter& painter, const QRect& cell) {
    painter.setPen(FrameColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
}

// The rows: the current one green, the others in alternating paper tones (grid rows
// count from 1 under the header, so the first record is an odd row).
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(RecordGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Model row 0 is grid row 1, which is odd, so the first record gets OddBrush.
        const int gridRow = index.row() + 1;
        // The current-row test comes first, so the current row is green whatever its parity.
        const QColor brush = index.row() == grid_.currentRow() ? CurrentBrush
                             : gridRow % 2 == 1                ? OddBrush
                                                               : EvenBrush;
        painter->save();
        painter->fillRect(option.rect, brush);
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        const QRect text = option.rect.adjusted(TextInset, TextInset, -TextInset, 0);
        // simplified() folds line breaks and runs of spaces into single spaces so a multi-line
        // text fits one line. Any overflow is cut with an ellipsis at the inset width.
        const QString shown = option.fontMetrics.elidedText(index.data().toString().simplified(),
                                                            Qt::ElideRight, text.width());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
        frameCell(*painter, option.rect);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Width 0 leaves the widths to the columns. The height is the same for every row.
        return {0, RecordGrid::RowHeight};
    }

private:
    RecordGrid& grid_;
};

// The header row: blue, framed, bold captions placed a little left of each cell's middle.
class HeaderRow : public QHeaderView {
public:
    HeaderRow(RecordTableModel& model, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), model_(model) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override {
        painter->save();
        painter->fillRect(rect, HeaderBrush);
        frameCell(*painter, rect);
        QFont bold = font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(Qt::black);
        const QString text = model_.headerData(section, Qt::Horizontal).toString();
        // A little left of the middle, but never so far right that the caption is cut.
        const int width = QFontMetrics(bold).horizontalAdvance(text);
        // The caption's left edge is the middle minus the shift, pulled left so the text ends
        // before the right inset and kept at least at the left inset. Rect left 0, width 200
        // (right 199), shift 20, text 50: min(80, 147) gives 80. With a 180-pixel text, min(80,
        // 17) gives 17.
        const int left = std::max(rect.left() + TextInset,
                                  std::min(rect.left() + rect.width() / 2 - captionShift(section),
                                           rect.right() - TextInset - width));
        painter->drawText(QRect(left, rect.top() + TextInset, rect.right() - left, rect.height()),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }

private:
    int captionShift(int section) const {
        // The page layout shifts every caption by 20. The window layout uses 10 up to the Number
        // column, 30 for Classification and 40 for the rest.
        if (model_.layout() == RecordTableModel::Layout::Page) return 20;
        return section <= RecordTableModel::Number           ? 10
               : section == RecordTableModel::Classification ? 30
                                                             : 40;
    }

    RecordTableModel& model_;
};

} // namespace

RecordGrid::RecordGrid(RecordTableModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(QStringLiteral("Grid"));
    setHorizontalHeader(new HeaderRow(model_, this));
    setModel(&model_);
    setItemDelegate(new RowDelegate(*this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place, and the arrow and tab moves between cells are turned off in
    // moveCursor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed, uniform rows: the view never measures a row, so a full book lists at once.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setFixedHeight(RowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    // Connected after setModel, because setModel gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RecordGrid::rowChanged);
    connect(&model_, &QAbstractItemModel::modelReset, this, &RecordGrid::modelWasReset);
    fitColumns();
}

void RecordGrid::selectRecord(int record) {
    // A negative row means the record is not listed, and nothing changes.
    const int row = model_.rowOf(record);
    if (row < 0) return;
    const QModelIndex index = model_.index(row, 0);
    // Making the same row current again sends no currentRowChanged, so the record is announced
    // here directly.
    if (currentIndex().row() == row) {
        emit recordChosen(record);
    } else {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    }
    scrollTo(index);
}

int RecordGrid::currentRecord() const {
    // When no row is current, recordAt receives -1.
    return model_.recordAt(currentRow());
}

int RecordGrid::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void RecordGrid::fitColumns() {
    if (model_.layout() == RecordTableModel::Layout::Page) {
        setColumnWidth(0, PageQuestionWidth);
        setColumnWidth(1, PageAnswerWidth);
        return;
    }
    // Example: viewport 800 with captions narrower than 40 gives running 40 and number 40 (numbers
    // 80), and rest 720. Classification is min(max(100, caption), 720*15/100 = 108) = 100,
    // question is (800-80-100-56)/2 = 282, and answer is 800-80-100-282-28 = 310. At viewport 400,
    // rest 320 caps classification at 48.
    const int width = viewport()->width();
    // The number columns grow to their captions ("Registro" is wider than its numbers).
    const int running = std::max(NumberWidth, captionWidth(RecordTableModel::Running));
    const int number = std::max(NumberWidth, captionWidth(RecordTableModel::Number));
    const int numbers = running + number;
    const int rest = std::max(0, width - numbers);
    const int classification = std::min(
        std::max(ClassificationMax, captionWidth(RecordTableModel::Classification)),
        rest * 15 / 100);
    const int question = std::max(0, (width - numbers - classification - 56) / 2);
    const int answer = std::max(0, width - numbers - classification - question - 28);
    setColumnWidth(RecordTableModel::Running, running);
    setColumnWidth(RecordTableModel::Number, number);
    setColumnWidth(RecordTableModel::Classification, classification);
    setColumnWidth(RecordTableModel::Question, question);
    setColumnWidth(RecordTableModel::Answer, answer);
}

int RecordGrid::captionWidth(int section) const {
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    // The bold caption's advance plus both insets plus 2 pixels. With a 40-pixel caption this
    // gives 46, so that column takes 46 instead of NumberWidth.
    return QFontMetrics(bold).horizontalAdvance(
               model_.headerData(section, Qt::Horizontal).toString()) +
           2 * TextInset + 2;
}

void RecordGrid::rowChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Both rows change colour.
    if (previous.isValid())
        viewport()->update(
            visualRect(previous).adjusted(-viewport()->width(), 0, viewport()->width(), 0));
    viewport()->update();
    // An invalid current index, as after a reset of the model, announces nothing.
    if (current.isValid()) emit recordChosen(model_.recordAt(current.row()));
}

void RecordGrid::modelWasReset() {
    fitColumns();
}

bool RecordGrid::mayLeave() {
    // With no check set, every move is allowed.
    return !leaveCheck_ || leaveCheck_();
}

void RecordGrid::mousePressEvent(QMouseEvent* event) {
    const int before = currentRow();
    const QModelIndex at = indexAt(event->position().toPoint());
    // A click on another row that the check refuses is swallowed: the base class never sees it, so
    // the selection stays.
    if (at.isValid() && at.row() != before && !mayLeave()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    // A click on the row already current shows its record again too.
    if (event->button() == Qt::LeftButton && at.isValid() && at.row() == before)
        emit recordChosen(model_.recordAt(at.row()));
}

void RecordGrid::contextMenuEvent(QContextMenuEvent* event) {
    // A mouse right-click on another row first makes that row current, if the check allows. The
    // keyboard's menu key keeps the current row.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex at = indexAt(event->pos());
        if (at.isValid() && at.row() != currentRow()) {
            if (!mayLeave()) {
                event->accept();
                return;
            }
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
        }
    }
    // Sent also for a right-click below the last row, where no row is hit.
    emit popupRequested(event->globalPos());
    event->accept();
}

void RecordGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Runs after the base class so that the viewport width is the new one.
    fitColumns();
}

// Home and End go to the first and last record rather than along the row; the columns
// are not a place to move between.
QModelIndex RecordGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = model_.rowCount();
    // An empty model gives an invalid index, so the cursor does not move.
    if (rows == 0) return {};
    // With no current index the column falls back to 0.
    const int column = std::max(0, currentIndex().column());
    QModelIndex target;
    switch (action) {
    case MoveHome:
        target = model_.index(0, column);
        break;
    case MoveEnd:
        target = model_.index(rows - 1, column);
        break;
    case MoveLeft:
    case MoveRight:
    case MoveNext:
    case MovePrevious:
        // Moves along a row, and Tab or Backtab, stay on the current cell.
        return currentIndex();
    default:
        target = QTableView::moveCursor(action, modifiers);
        break;
    }
    // The check is asked only when the target is a different row.
    if (target.isValid() && target.row() != currentRow() && !mayLeave()) return currentIndex();
    return target;
}

// Typing on the grid looks for a row by its first letters; it moves only when it may.
void RecordGrid::keyboardSearch(const QString& search) {
    // The search runs with the selection model's signals blocked, so a move it makes sends no
    // currentRowChanged. If it lands on a different row, that row is remembered and the old one
    // restored, still quietly. Once the blocker is gone and the check allows it, the found row is
    // made current with its signal. No match, or a match on the same row, returns while still
    // blocked.
    const QModelIndex before = currentIndex();
    QModelIndex found;
    {
        // The search moves quietly; the move is then made again, or not, as allowed.
        const QSignalBlocker quiet(selectionModel());
        QTableView::keyboardSearch(search);
        found = currentIndex();
        if (found.row() == before.row()) return;
        selectionModel()->setCurrentIndex(before, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    }
    if (!mayLeave()) return;
    selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
}

} // namespace tessera
