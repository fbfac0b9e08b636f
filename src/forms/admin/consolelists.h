#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace tessera {

// One row of a console list: the state icon (an index of the console's small pictures)
// and the texts of the columns after it. A blinking row shows its icon on odd countdowns.
struct ConsoleRow {
    QString key; // the user number, book number or computer identifier
    bool inactive = false;
    int icon = 11;
    bool blinking = false;
    int countdown = -1;
    QStringList texts;
};

// A table model of the console whose column headings the language table gives (the lists'
// items, set through setHeaderData) or the page sets at once.
class HeadedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    HeadedTableModel(int columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), headers_(columns) {}

    void setHeaders(const QStringList& headers);
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    QStringList headers_;
};

// The users, books and computers lists of the administration console: a column of icons,
// then texts. The pages fill it from the registers and the presence watch changes icons and
// texts in place; the views follow the model's signals.
class ConsoleListModel : public HeadedTableModel {
    Q_OBJECT
public:
    ConsoleListModel(int textColumns, QObject* parent = nullptr);

    void setRows(std::vector<ConsoleRow> rows);
    void clear() { setRows({}); }
    const std::vector<ConsoleRow>& rows() const { return rows_; }
    const ConsoleRow& row(int r) const { return rows_.at(size_t(r)); }
    int size() const { return int(rows_.size()); }
    // The first row with that key, -1 when none.
    int find(const QString& key) const;
    void setIcon(int r, int icon, bool blinking = false, int countdown = -1);
    void setText(int r, int textColumn, const QString& text);
    // The icon a row shows now.
    int shownIcon(int r) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int textColumns_;
    std::vector<ConsoleRow> rows_;
};

// A number padded with "0" to at least five digits, as the lists show users and books.
QString paddedNumber(int number);

} // namespace tessera
