#pragma once

#include "bookfiles/parametergrid.h"

#include <QLineEdit>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

namespace tessera {

class Context;
struct Settings;

// A pool bound: only the digits can be typed (backspace too is refused, as are the
// control keys), and leaving the edit for another control of the window is reported.
class PoolEdit : public QLineEdit {
    Q_OBJECT
public:
    PoolEdit(const char* name, QWidget* parent);

signals:
    void left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The periodic table of the study parameters, drawn as 14 rows of 29 cells at their
// places, with the level numbers and the headings of its three blocks. It takes the
// arrow keys and Ctrl+arrows itself while it has the focus; a click puts the cursor on
// a cell.
class ParameterGridView : public QWidget {
    Q_OBJECT
public:
    explicit ParameterGridView(QWidget* parent);

    static int cellLeft(int cell);
    static int rowTop(int row);
    // The cell at a point of the view, {0, 0} when none.
    static QPair<int, int> cellAt(QPoint point);

    const ParameterGrid& grid() const { return grid_; }
    // Keys change nothing while these settings have the events disabled (a handler runs).
    void setSettings(const Settings& settings) { settings_ = &settings; }
    void paint(const StudyParameters& parameters);
    void clear();

    QSize sizeHint() const override;

    QLabel* L_Par_Nivel = nullptr;
    QLabel* L_Par_Revision = nullptr;
    QLabel* L_Par_Subir = nullptr;
    QLabel* L_Par_Bajar = nullptr;

signals:
    // A person changed a value with the keyboard.
    void edited();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ParameterGrid grid_;
    const Settings* settings_ = nullptr;
};

// The grid with the two pool bounds under it, as page 7 and both parameter dialogs
// show them. Leaving a pool edit checks its bound: a refused one is told with
// language entry 55 and goes back to 0 (minimum) or 65535 (maximum).
class ParameterPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 600;
    static constexpr int Height = 300;

    explicit ParameterPanel(QWidget* parent);
    // The context that shows the refusals; set before anything is loaded.
    void setContext(Context& ctx);

    // Fills the grid and the two edits; the edits and the grid take input.
    void load(const StudyParameters& parameters);
    // Empties the grid and the edits, which take no input until the next load.
    void clear();
    bool isLoaded() const { return grid->grid().isLoaded(); }
    // Both pool edits hold a number.
    bool isComplete() const;
    // The grid's tables with the pool bounds of the edits; an edit whose text was not
    // checked yet is checked first, so a refused bound never reaches a file.
    StudyParameters stored();

    ParameterGridView* grid = nullptr;
    QLabel* L_PoolMin = nullptr;
    QLabel* L_PoolMax = nullptr;
    PoolEdit* Edit_PoolMin = nullptr;
    PoolEdit* Edit_PoolMax = nullptr;

signals:
    // A person changed a pool edit or a cell of the grid (or a refused bound was reset).
    void edited();

private:
    void leaveMinimum();
    void leaveMaximum();
    void refuse(PoolEdit& edit, quint16& bound, quint16 reset);
    void showBounds();

    Context* ctx_ = nullptr;
    quint16 poolMin_ = 0;
    quint16 poolMax_ = 0;
};

// The panel on a sheet of paper, as the parameter dialogs show it.
QFrame* parameterSheet(QWidget* parent, ParameterPanel*& panel);

// A status line for the parameter dialogs: a text and a bar that runs from 0 to 100 %.
class ProgressLine : public QWidget {
    Q_OBJECT
public:
    explicit ProgressLine(QWidget* parent);
    // Shows the text while the bar runs over about ms milliseconds (through the
    // context's delays), then clears both.
    void run(Context& ctx, const QString& text, int ms);

    QLabel* Panel = nullptr;
    QProgressBar* ProgressBar = nullptr;
};

} // namespace tessera
