#pragma once

#include <QTableView>
#include <functional>

namespace tessera {

class RecordTableModel;

// The records' grid of the editor page and the editor window: one row per record under
// a header row, drawn in the editors' colours, the current row marked. The view only
// shows the model and tells which record was chosen; the editors decide what follows.
class RecordGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 17;

    RecordGrid(RecordTableModel& model, QWidget* parent);

    RecordTableModel& records() { return model_; }
    // Makes record n's row current and visible and announces it with recordChosen; a
    // record the grid does not list leaves the selection as it is.
    void selectRecord(int record);
    // The record of the current row, 0 when none (an empty book).
    int currentRecord() const;
    // The current row, 0-based (-1 none).
    int currentRow() const;
    // The window layout's widths follow the grid's width (fixed ones, a share for the
    // classification and the rest halved between question and answer).
    void fitColumns();
    // Asked before a click or a key of the person moves to another row; false keeps the
    // row (the shown record has changes that must not be lost).
    void setLeaveCheck(std::function<bool()> check) { leaveCheck_ = std::move(check); }

signals:
    // A record was chosen by a click, a key or a change of the current row.
    void recordChosen(int record);
    // A right click on a record row (already chosen) or the context-menu key: the caller
    // opens its popup at the global position.
    void popupRequested(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyboardSearch(const QString& search) override;

private:
    void rowChanged(const QModelIndex& current, const QModelIndex& previous);
    void modelWasReset();
    // The width the header's bold caption of a column takes, with its insets.
    int captionWidth(int section) const;

    bool mayLeave();

    RecordTableModel& model_;
    std::function<bool()> leaveCheck_;
};

} // namespace tessera
