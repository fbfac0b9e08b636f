#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <deque>
#include <unordered_map>
#include <vector>

namespace tessera {

class RecordEditing;

// The open book's records as a table for the editors' grids (Qt model/view, so that a
// book of 16768 records is listed at once and scrolls smoothly). Cells are read from the
// record file when a view asks for them and kept in a small cache. The model follows the
// editing signals: rewritten records redraw, inserted or removed ones reset it.
//
// Model row r (0-based) is grid row r + 1; the horizontal header is the grid's row 0.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Page: question, answer (the editor page). Window: running number within the tab,
    // record number, classification, question, answer (the editor window).
    enum class Layout { Page, Window };
    // Column roles: the column of each layout that shows these fields.
    enum Column { Running = 0, Number = 1, Classification = 2, Question = 3, Answer = 4 };

    RecordTableModel(RecordEditing& editing, Layout layout, QObject* parent = nullptr);

    Layout layout() const { return layout_; }
    // Only the records whose topic is exactly this text (editor window tabs); empty lists
    // every record in book order.
    void setTopic(const QString& topic);
    QString topic() const { return topic_; }
    // The header texts, as the language gives them (entries 396, 397, 409..411).
    void setHeaders(const QStringList& headers);

    // The book record (1-based) shown in model row `row`, 0 when out of range.
    int recordAt(int row) const;
    // The model row that shows record n, -1 when the current topic does not list it.
    int rowOf(int record) const;
    // Reads everything anew (after the book changed under the model).
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // What the grids show of a record.
    struct Cells {
        QString classification, question, answer;
    };
    const Cells& cells(int record) const;
    void readBlock(int block) const;
    void dropCache();
    void listRecords();
    void changed(int from, int to);
    void resetAll();
    QString recordsPath() const;

    RecordEditing& editing_;
    Layout layout_;
    QString topic_;
    QStringList headers_;
    std::vector<int> records_; // with a topic: the record numbers it lists, in book order
    int count_ = 0;            // records in the book when last read
    // Blocks of consecutive records read in one go, the oldest dropped first.
    mutable std::unordered_map<int, std::vector<Cells>> blocks_;
    mutable std::deque<int> blockOrder_;
};

} // namespace tessera
