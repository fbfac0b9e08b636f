/*
 * Supplies the console's statistics and history lists: a filter test and the filter combo's items,
 * two read-only table models, and a CSV export. Each model keeps its rows in a vector that is
 * replaced whole on every load. A model reset surrounds each replacement, and rows exist only at
 * the top level. The export asks for a path through a chooser that can be swapped out, writes
 * through adminstats::writeCsvFile, and reports a failed write through the context's feedback.
 */
#include "forms/admin/statslists.h"

#include "forms/icons.h"
#include "shell/context.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>

namespace tessera::admin {

namespace {
// The filters' items: "Todos", "Activos", "No activos".
constexpr int FilterEntries[] = {90, 529, 530};

// The console's row pictures by their image-list number: a login, a logout, an answer.
QIcon rowIcon(int number) {
    switch (number) {
    case 13:
        return QIcon(signalLamp(Lamp::Green, 16));
    case 12:
        return QIcon(signalLamp(Lamp::Grey, 16));
    case 18:
        return icon(Icon::Question);
    default:
        return QIcon();
    }
}
} // namespace

// Any value other than ActiveOnly or InactiveOnly, AllEntries included, lets every entry through.
// For example, filter 1 with inactive true returns false.
bool passes(int filter, bool inactive) {
    switch (filter) {
    case ActiveOnly:
        return !inactive;
    case InactiveOnly:
        return inactive;
    default:
        return true;
    }
}

void fillFilter(QComboBox& combo, Context& ctx) {
    // The index is kept across the refill so a language change does not lose the chosen filter. On
    // an empty combo, -1 becomes 0, the first item.
    const int current = std::max(0, combo.currentIndex());
    // While the items are rebuilt, the blocker keeps clear, addItem and setCurrentIndex from
    // emitting any signal to the combo's listeners.
    const QSignalBlocker quiet(combo);
    combo.clear();
    for (int entry : FilterEntries)
        combo.addItem(ctx.entry(entry));
    combo.setCurrentIndex(current);
}

void ResultsModel::setEntries(std::vector<adminstats::ResultEntry> entries) {
    // The begin and end calls around the move make attached views drop every index they hold, so
    // no view keeps a row number from the old vector.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(entries_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    // A row outside the vector gives an empty QVariant instead of an out-of-range read.
    if (!index.isValid() || std::size_t(index.row()) >= entries_.size()) return {};
    const adminstats::ResultEntry& e = entries_[std::size_t(index.row())];
    // Only the third column, the difficulty, is right-aligned. Every other role ends up empty
    // unless it is the display role.
    if (role == Qt::TextAlignmentRole && index.column() == 2)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case 0:
        return e.bookName;
    case 1:
        return e.question;
    default:
        return adminstats::difficultyText(e.difficulty);
    }
}

void HistoryModel::setRows(std::vector<adminstats::HistoryRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 8;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= rows_.size()) return {};
    const adminstats::HistoryRow& row = rows_[std::size_t(index.row())];
    // Only the first column carries the row's picture, and an unlisted icon number gives an empty
    // QIcon.
    if (role == Qt::DecorationRole && index.column() == 0) return rowIcon(row.icon);
    if (role != Qt::DisplayRole) return {};
    // A row with fewer texts than the eight columns shows empty cells for the rest.
    return index.column() < row.columns.size() ? row.columns[index.column()] : QString();
}

PathChooser fileDialogChooser(QWidget* parent, Context& ctx) {
    // The context is captured by reference, so it must outlive the returned chooser. The dialog
    // starts in the home folder.
    return [parent, &ctx] {
        return QFileDialog::getSaveFileName(parent, ctx.entry(ExportCaption), QDir::homePath(),
                                            ctx.entry(CsvFilterName) + QStringLiteral(" (*.csv)"));
    };
}

void exportCsv(Context& ctx, const PathChooser& choose, const QByteArray& csv) {
    // An empty chooser and a cancelled dialog both give an empty path, and then nothing is
    // written.
    QString path = choose ? choose() : QString();
    if (path.isEmpty()) return;
    // The check ignores case: "data.CSV" stays as it is, while "data" becomes "data.csv".
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    // The error message adds the path on a second line, written with the platform's separators.
    if (!adminstats::writeCsvFile(path, csv))
        ctx.feedback().showMessage(ctx.entry(CsvNotWritten) + QLatin1Char('\n') +
                                       QDir::toNativeSeparators(path),
                                   MessageKind::Error);
}

} // namespace tessera::admin
