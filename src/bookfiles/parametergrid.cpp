/*
 * Models the editable grid of study parameters. paint copies a StudyParameters into a 14 by 29
 * byte array, text and drawnColour render each cell, press moves the cursor or edits the cell
 * under it, and stored turns the cells back into a StudyParameters. kind sorts every row and cell
 * into the asks cell, an active promotion, demotion or marker cell, or an inactive one, and both
 * rendering and editing go through it. Nothing can be edited until paint has run, and clear
 * returns the grid to that state.
 */
#include "bookfiles/parametergrid.h"

#include <algorithm>

namespace tessera {

namespace {
constexpr quint8 NotUsed = StudyParameters::NotUsed;
// Ceiling for an asks value and for any B or C value raised with Ctrl+Up; AsksBottom is the least
// an asks value goes down to.
constexpr quint8 AsksTop = 99;
constexpr quint8 AsksBottom = 1;

// Row 1 holds level 0, so row 14 holds level 13.
int levelOf(int row) {
    return row - 1;
}

bool isPromotion(int cell) {
    return cell >= ParameterGrid::FirstPromotion && cell < ParameterGrid::FirstDemotion;
}
} // namespace

// A B cell is active only when its target (cell - 2) is above the level, and a C cell only when
// its target (cell - 16) is below it. So row 1 (level 0) has no active C cell and row 14 (level
// 13) no active B cell, while in row 12 (level 11) cells 16..26 are markers for targets 0..10.
ParameterGrid::Kind ParameterGrid::kind(int row, int cell) {
    const int level = levelOf(row);
    if (cell == 1) return Kind::Asks;
    if (isPromotion(cell)) return cell - FirstPromotion > level ? Kind::Promotion : Kind::Inactive;
    if (cell - FirstDemotion >= level) return Kind::Inactive;
    return level >= FirstMarkerLevel ? Kind::Marker : Kind::Demotion;
}

int ParameterGrid::colour(int row, int cell) {
    switch (kind(row, cell)) {
    case Kind::Inactive:
        return Grey;
    case Kind::Marker:
        return Silver;
    default:
        return White;
    }
}

quint8& ParameterGrid::at(int row, int cell) {
    return values_[std::size_t(row - 1)][std::size_t(cell - 1)];
}

quint8 ParameterGrid::at(int row, int cell) const {
    return values_[std::size_t(row - 1)][std::size_t(cell - 1)];
}

void ParameterGrid::paint(const StudyParameters& p) {
    for (int row = 1; row <= Rows; ++row) {
        const auto level = std::size_t(levelOf(row));
        for (int cell = 1; cell <= Cells; ++cell) {
            quint8 value = NotUsed;
            switch (kind(row, cell)) {
            case Kind::Asks:
                value = p.asks[level];
                break;
            case Kind::Promotion:
                value = p.promote[level][std::size_t(cell - FirstPromotion)];
                break;
            case Kind::Demotion:
            case Kind::Marker:
                value = p.demote[level][std::size_t(cell - FirstDemotion)];
                break;
            case Kind::Inactive:
                break;
            }
            at(row, cell) = value;
        }
    }
    // The cursor starts on the asks cell of row 1, and loaded_ now permits texts, cursor moves and
    // edits.
    loaded_ = true;
    cursorRow_ = 1;
    cursorCell_ = 1;
}

void ParameterGrid::clear() {
    values_ = {};
    loaded_ = false;
    cursorRow_ = 0;
    cursorCell_ = 0;
}

QString ParameterGrid::text(int row, int cell) const {
    if (!loaded_) return {};
    if (!isActive(row, cell)) return QStringLiteral("*");
    const quint8 value = at(row, cell);
    return value == NotUsed ? QStringLiteral("-") : QString::number(value);
}

int ParameterGrid::drawnColour(int row, int cell) const {
    if (loaded_ && row == cursorRow_ && cell == cursorCell_)
        return isActive(row, cell) ? CursorOnActive : CursorOnInactive;
    return colour(row, cell);
}

// A comes from cell 1 of each row, and each target pairs with cell FirstPromotion + target in B
// and FirstDemotion + target in C. Active cells keep the value shown, including 100 for "-".
StudyParameters ParameterGrid::stored(quint16 poolMin, quint16 poolMax) const {
    StudyParameters p;
    p.poolMin = poolMin;
    p.poolMax = poolMax;
    for (int row = 1; row <= Rows; ++row) {
        const auto level = std::size_t(levelOf(row));
        p.asks[level] = at(row, 1);
        for (int target = 0; target < StudyParameters::Levels; ++target) {
            const auto t = std::size_t(target);
            // Inactive cells show "*", which stores as 100 whatever the file held.
            const int promotion = FirstPromotion + target;
            const int demotion = FirstDemotion + target;
            p.promote[level][t] = isActive(row, promotion) ? at(row, promotion) : NotUsed;
            p.demote[level][t] = isActive(row, demotion) ? at(row, demotion) : NotUsed;
        }
    }
    return p;
}

void ParameterGrid::setCursor(int row, int cell) {
    if (!loaded_) return;
    // Arrows at an edge leave the cursor where it is: Up on row 1 stays on row 1.
    cursorRow_ = std::clamp(row, 1, Rows);
    cursorCell_ = std::clamp(cell, 1, Cells);
}

bool ParameterGrid::press(Key key, bool ctrl) {
    if (!loaded_) return false;
    const int row = cursorRow_;
    const int cell = cursorCell_;
    // Plain arrows only move the cursor, so they always report no change.
    if (!ctrl) {
        switch (key) {
        case Key::Up:
            setCursor(row - 1, cell);
            break;
        case Key::Down:
            setCursor(row + 1, cell);
            break;
        case Key::Left:
            setCursor(row, cell - 1);
            break;
        case Key::Right:
            setCursor(row, cell + 1);
            break;
        }
        return false;
    }
    switch (key) {
    case Key::Up:
        return raise(row, cell);
    case Key::Down:
        return lower(row, cell);
    case Key::Right:
        return store(row, cell, NotUsed);
    case Key::Left:
        return store(row, cell, 0);
    }
    return false;
}

bool ParameterGrid::raise(int row, int cell) {
    quint8& value = at(row, cell);
    switch (kind(row, cell)) {
    case Kind::Asks:
        if (value >= AsksTop) return false;
        ++value;
        return true;
    case Kind::Promotion:
    case Kind::Demotion: {
        // With A = 5 a cell goes from 4 to 5 and then stops. A "-" cell (100) cannot be raised;
        // Ctrl+Left sets it to 0 first.
        const quint8 top = std::min(at(row, 1), AsksTop);
        if (value == NotUsed || value >= top) return false;
        ++value;
        return true;
    }
    case Kind::Marker: {
        // markRow writes 1 here and 0 into every other marker cell of the row, including any that
        // held 100.
        if (value == 1) return false;
        markRow(row, cell);
        return true;
    }
    case Kind::Inactive:
        break;
    }
    return false;
}

bool ParameterGrid::lower(int row, int cell) {
    quint8& value = at(row, cell);
    switch (kind(row, cell)) {
    case Kind::Asks:
        if (value <= AsksBottom) return false;
        --value;
        return true;
    case Kind::Promotion:
    case Kind::Demotion:
        if (value == NotUsed || value == 0) return false;
        --value;
        return true;
    case Kind::Marker: {
        if (value == NotUsed || value == 0) return false;
        if (value != 1) {
            // A count a foreign file left in a marker row goes to 0, never to a second 1.
            value = 0;
            return true;
        }
        // The 1 falls back to the target just below the level. In row 12 (level 11) that is cell
        // 26, target 10, and Ctrl+Down on that cell changes nothing.
        const int below = FirstDemotion + levelOf(row) - 1;
        if (cell == below) return false;
        markRow(row, below);
        return true;
    }
    case Kind::Inactive:
        break;
    }
    return false;
}

bool ParameterGrid::store(int row, int cell, quint8 value) {
    const Kind k = kind(row, cell);
    if (k == Kind::Asks || k == Kind::Inactive) return false;
    quint8& current = at(row, cell);
    // The row's single 1 moves only with Ctrl+Up and Ctrl+Down.
    if (k == Kind::Marker && current == 1) return false;
    if (current == value) return false;
    current = value;
    return true;
}

void ParameterGrid::markRow(int row, int cell) {
    for (int c = FirstDemotion; c <= Cells; ++c)
        if (kind(row, c) == Kind::Marker) at(row, c) = c == cell ? 1 : 0;
}

// Only the ASCII digits 0 to 9 pass, so signs, spaces and other characters are refused while
// typing.
bool poolCharacterPasses(QChar character) {
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

namespace {
// Empty text, text that is not a number, and values above 65535 give no number.
std::optional<quint16> poolNumber(const QString& typed) {
    bool ok = false;
    const uint value = typed.toUInt(&ok);
    if (!ok || value > PoolMaxReset) return std::nullopt;
    return quint16(value);
}
} // namespace

// The minimum must be strictly below the maximum. With maximum 10, "9" passes and "10" does not,
// so with maximum 0 no minimum is accepted.
std::optional<quint16> acceptedPoolMin(const QString& typed, quint16 maximum) {
    const auto value = poolNumber(typed);
    if (!value || *value >= maximum) return std::nullopt;
    return value;
}

// The maximum must be strictly above the minimum, so with minimum 65535 no maximum can pass.
std::optional<quint16> acceptedPoolMax(const QString& typed, quint16 minimum) {
    const auto value = poolNumber(typed);
    if (!value || *value <= minimum) return std::nullopt;
    return value;
}

} // namespace tessera
