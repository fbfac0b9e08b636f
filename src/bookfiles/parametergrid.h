#pragma once

#include "bookfiles/parameters.h"

#include <QChar>
#include <QString>
#include <array>
#include <optional>

namespace tessera {

// The periodic table of the study parameters: 14 rows, row r showing level r - 1, by
// 29 cells: cell 1 the asks value A, cells 2..15 the promotion table B (target level
// cell - 2) and cells 16..29 the demotion table C (target level cell - 16). Rows and
// cells count from 1, as the windows number them.
class ParameterGrid {
public:
    static constexpr int Rows = StudyParameters::Levels;
    static constexpr int Cells = 1 + 2 * StudyParameters::Levels;
    static constexpr int FirstPromotion = 2;
    static constexpr int FirstDemotion = 16;
    // From this level on a C row marks with a single 1 where a wrong answer sends a record.
    static constexpr int FirstMarkerLevel = 10;

    // Colours as Windows colour values (red in the low byte).
    static constexpr int White = 16777215;
    static constexpr int Grey = 8421504;
    static constexpr int Silver = 12632256;
    static constexpr int CursorOnActive = 32896;
    static constexpr int CursorOnInactive = 128;

    enum class Kind {
        Asks,      // cell 1
        Promotion, // a B cell with target above the level
        Demotion,  // a C cell with target below the level, levels 0..9
        Marker,    // a C cell with target below the level, levels 10..13
        Inactive,  // every other B or C cell: shows "*"
    };
    static Kind kind(int row, int cell);
    static bool isActive(int row, int cell) { return kind(row, cell) != Kind::Inactive; }
    // The cell's own colour, without the cursor.
    static int colour(int row, int cell);

    enum class Key { Up, Down, Left, Right };

    // Fills every cell from the tables; the cursor goes to the first cell.
    void paint(const StudyParameters& parameters);
    // Empties the grid: no texts, no cursor, no editing.
    void clear();
    bool isLoaded() const { return loaded_; }

    // "*" for an inactive cell, "-" for an active one that holds 100 (not used), else
    // its number; empty while nothing is loaded.
    QString text(int row, int cell) const;
    // The colour the cell is drawn in, the cursor's when it stands there.
    int drawnColour(int row, int cell) const;
    // The tables as the cells store them ("*" and "-" as 100), with these pool bounds.
    StudyParameters stored(quint16 poolMin, quint16 poolMax) const;

    int cursorRow() const { return cursorRow_; }
    int cursorCell() const { return cursorCell_; }
    // Puts the cursor on a cell (kept inside the grid); nothing while the grid is empty.
    void setCursor(int row, int cell);

    // An arrow key moves the cursor; with Ctrl it edits the cell under the cursor:
    // Up raises it by one (cell 1 up to 99, B and C cells up to the row's A value; on a
    // marker row the cell becomes the row's single 1), Down lowers it by one (cell 1
    // down to 1, the others down to 0; a marker row's 1 goes back to the level just
    // below), Right stores "-" and Left "0" in an active B or C cell. True when a value
    // changed.
    bool press(Key key, bool ctrl);

private:
    quint8& at(int row, int cell);
    quint8 at(int row, int cell) const;
    bool raise(int row, int cell);
    bool lower(int row, int cell);
    bool store(int row, int cell, quint8 value);
    void markRow(int row, int cell);

    std::array<std::array<quint8, Cells>, Rows> values_{};
    bool loaded_ = false;
    int cursorRow_ = 0;
    int cursorCell_ = 0;
};

// The pool bound edits: only the digits may be typed.
bool poolCharacterPasses(QChar character);

// The checks on leaving a pool edit. A typed minimum is accepted when it is a number
// below the maximum, a typed maximum when it is a number above the minimum; otherwise
// the edit goes back to its reset value.
inline constexpr quint16 PoolMinReset = 0;
inline constexpr quint16 PoolMaxReset = 65535;
std::optional<quint16> acceptedPoolMin(const QString& typed, quint16 maximum);
std::optional<quint16> acceptedPoolMax(const QString& typed, quint16 minimum);

} // namespace tessera
