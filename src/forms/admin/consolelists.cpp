/*
 * Implements the console's table models. HeadedTableModel keeps one heading text per column.
 * setHeaders and setHeaderData overwrite these texts and headerData returns them. ConsoleListModel
 * stores ConsoleRow values: column 0 shows each row's icon and columns 1 onward show its texts.
 * setRows replaces every row with a model reset. setIcon and setText change a single cell and
 * announce only that cell through dataChanged.
 */
#include "forms/admin/consolelists.h"

#include "forms/icons.h"
#include "network/presence.h"

namespace tessera {

// Copies only as many headings as both lists hold; surplus new texts are dropped and columns
// without one keep their old heading.
void HeadedTableModel::setHeaders(const QStringList& headers) {
    for (int c = 0; c < headers.size() && c < headers_.size(); ++c)
        headers_[c] = headers[c];
    emit headerDataChanged(Qt::Horizontal, 0, int(headers_.size()) - 1);
}

QVariant HeadedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headers_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Refuses vertical headings, out-of-range sections and roles other than edit or display, returning
// false with nothing changed; consoleList sets captions through this generic entry point.
bool HeadedTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                     const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size() ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

// The extra column is the icon column 0, so text column t shows as view column t + 1.
ConsoleListModel::ConsoleListModel(int textColumns, QObject* parent)
    : HeadedTableModel(textColumns + 1, parent), textColumns_(textColumns) {}

void ConsoleListModel::setRows(std::vector<ConsoleRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // Pads short rows so setText can index texts directly; rows with more texts than columns keep
    // the surplus, which data never shows.
    for (ConsoleRow& row : rows_)
        while (row.texts.size() < textColumns_)
            row.texts << QString();
    endResetModel();
}

// A linear scan, so with duplicate keys the lowest row wins.
int ConsoleListModel::find(const QString& key) const {
    for (int r = 0; r < size(); ++r)
        if (rows_[size_t(r)].key == key) return r;
    return -1;
}

// An out-of-range row is ignored; only column 0's decoration is announced, since the texts are
// unchanged.
void ConsoleListModel::setIcon(int r, int icon, bool blinking, int countdown) {
    if (r < 0 || r >= size()) return;
    ConsoleRow& row = rows_[size_t(r)];
    row.icon = icon;
    row.blinking = blinking;
    row.countdown = countdown;
    emit dataChanged(index(r, 0), index(r, 0), {Qt::DecorationRole});
}

void ConsoleListModel::setText(int r, int textColumn, const QString& text) {
    if (r < 0 || r >= size() || textColumn < 0 || textColumn >= textColumns_) return;
    rows_[size_t(r)].texts[textColumn] = text;
    // For example, text column 0 is announced as view column 1.
    emit dataChanged(index(r, textColumn + 1), index(r, textColumn + 1), {Qt::DisplayRole});
}

int ConsoleListModel::shownIcon(int r) const {
    // Uses at(), so an out-of-range row throws here, unlike setIcon and setText, which ignore it.
    const ConsoleRow& row = rows_.at(size_t(r));
    return row.blinking ? presence::blinkIcon(row.icon, row.countdown) : row.icon;
}

int ConsoleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : size();
}

int ConsoleListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : textColumns_ + 1;
}

// Column 0 answers only the decoration role and the text columns only the display role; rows past
// the end give an empty value.
QVariant ConsoleListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= size()) return {};
    if (index.column() == 0) {
        if (role == Qt::DecorationRole) return consoleIcon(shownIcon(index.row()));
        return {};
    }
    if (role == Qt::DisplayRole) return rows_[size_t(index.row())].texts.value(index.column() - 1);
    return {};
}

// For example, 42 becomes "00042"; 123456 stays "123456" because the width is a minimum.
QString paddedNumber(int number) {
    return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

} // namespace tessera
