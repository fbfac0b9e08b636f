/*
 * Presents the open book's records as a Qt table model, either every record in book order or only
 * the records of one topic. Rows map to record numbers directly, or through a list built by
 * scanning the topic bytes of the record file. Cell texts come from blocks of 64 consecutive
 * records read straight from that file and kept in a cache of at most 24 blocks. The editing
 * controller's signals drive updates: a rewrite evicts the touched blocks and redraws their rows,
 * while an insert or removal resets the model. count_ bounds every read, so it must be refreshed
 * before listRecords runs.
 */
#include "editing/recordmodel.h"

#include "bookfiles/questionrecord.h"
#include "editing/recordediting.h"
#include "shell/binaryfield.h"
#include "shell/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tessera {

namespace {
// A screenful of rows and some scrolling either way fit in a few blocks; reading 64
// records at once costs little more than reading one.
constexpr int BlockRecords = 64;
// 24 blocks of 64 records hold the cells of up to 1536 records; reading a 25th block drops the
// block read earliest, not the least recently used one.
constexpr int CachedBlocks = 24;
// Listing a topic reads the record file in slices of this many records.
constexpr int ScanRecords = 1024;

// The page layout shows only question and answer; data() shifts its column by Question so both
// layouts share the Column roles.
constexpr int PageColumns = 2;
constexpr int WindowColumns = 5;
} // namespace

RecordTableModel::RecordTableModel(RecordEditing& editing, Layout layout, QObject* parent)
    : QAbstractTableModel(parent), editing_(editing), layout_(layout) {
    connect(&editing_, &RecordEditing::recordsChanged, this, &RecordTableModel::changed);
    connect(&editing_, &RecordEditing::recordsReset, this, &RecordTableModel::resetAll);
    count_ = editing_.count();
}

void RecordTableModel::setTopic(const QString& topic) {
    beginResetModel();
    topic_ = topic;
    dropCache();
    // The count is refreshed before listing because listRecords scans exactly count_ records.
    count_ = editing_.count();
    listRecords();
    endResetModel();
}

void RecordTableModel::setHeaders(const QStringList& headers) {
    headers_ = headers;
    const int columns = columnCount();
    if (columns > 0) emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

int RecordTableModel::recordAt(int row) const {
    if (row < 0 || row >= rowCount()) return 0;
    // Example: with records_ = {3, 9, 14}, row 1 gives record 9; with no topic, row 1 gives record
    // 2.
    return topic_.isEmpty() ? row + 1 : records_[std::size_t(row)];
}

int RecordTableModel::rowOf(int record) const {
    if (topic_.isEmpty()) return record >= 1 && record <= count_ ? record - 1 : -1;
    // lower_bound works because listRecords appends record numbers in increasing order: record 9
    // in {3, 9, 14} gives row 1, and record 10 gives -1.
    const auto at = std::lower_bound(records_.begin(), records_.end(), record);
    return at != records_.end() && *at == record ? int(at - records_.begin()) : -1;
}

void RecordTableModel::reload() {
    resetAll();
}

void RecordTableModel::resetAll() {
    beginResetModel();
    dropCache();
    count_ = editing_.count();
    listRecords();
    endResetModel();
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return topic_.isEmpty() ? count_ : int(records_.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return layout_ == Layout::Page ? PageColumns : WindowColumns;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const int record = recordAt(index.row());
    if (record == 0) return {};
    int column = index.column();
    if (layout_ == Layout::Page) column += Question;
    switch (column) {
    case Running:
        // The row within the current listing plus one, so a topic tab counts 1, 2, 3 whatever the
        // book numbers are.
        return index.row() + 1;
    case Number:
        return record;
    case Classification:
        return cells(record).classification;
    case Question:
        return cells(record).question;
    case Answer:
        return cells(record).answer;
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return section >= 0 && section < headers_.size() ? headers_[section] : QVariant();
}

const RecordTableModel::Cells& RecordTableModel::cells(int record) const {
    // Example: record 130 lies in block 129 / 64 = 2, at slot 129 % 64 = 1.
    const int block = (record - 1) / BlockRecords;
    auto found = blocks_.find(block);
    if (found == blocks_.end()) {
        // readBlock stores the block, so the second find succeeds; the reference stays valid only
        // until a later readBlock evicts that block.
        readBlock(block);
        found = blocks_.find(block);
    }
    return found->second[std::size_t((record - 1) % BlockRecords)];
}

QString RecordTableModel::recordsPath() const {
    // The record file lies beside the working picture, in the application directory.
    return QFileInfo(editing_.workingPicture()).absoluteDir().filePath(filenames::Records);
}

// Reads a block straight from the record file through a handle of its own, so that the
// engine's buffer and position stay as they are; a record the file does not give whole
// is asked of the engine.
void RecordTableModel::readBlock(int block) const {
    const int first = block * BlockRecords + 1;
    // The last block is cut at count_; a block past the end leaves last below first and all of its
    // cells blank.
    const int last = std::min(count_, first + BlockRecords - 1);
    std::vector<Cells> cells(BlockRecords);
    QByteArray bytes;
    QFile file(recordsPath());
    if (last >= first && file.open(QIODevice::ReadOnly) && file.seek(qint64(first - 1) * rec::Size))
        bytes = file.read(qint64(last - first + 1) * rec::Size);
    for (int n = first; n <= last; ++n) {
        Cells& cell = cells[std::size_t(n - first)];
        const qint64 at = qint64(n - first) * rec::Size;
        if (at + rec::Size <= bytes.size()) {
            const QByteArray image = QByteArray::fromRawData(bytes.constData() + at, rec::Size);
            cell.classification =
                bin::shortString(image, rec::Clasificacion, rec::ClasificacionCapacity);
            cell.question = bin::shortString(image, rec::Pregunta, rec::TextCapacity);
            cell.answer = bin::shortString(image, rec::Respuesta, rec::TextCapacity);
        } else if (const auto record = editing_.peek(n)) {
            cell = {record->Clasificacion, record->Pregunta, record->Respuesta};
        }
    }
    // Eviction comes before the insertion, so the cache never holds more than CachedBlocks blocks.
    if (int(blockOrder_.size()) >= CachedBlocks) {
        blocks_.erase(blockOrder_.front());
        blockOrder_.pop_front();
    }
    blocks_[block] = std::move(cells);
    blockOrder_.push_back(block);
}

void RecordTableModel::dropCache() {
    blocks_.clear();
    blockOrder_.clear();
}

// The records whose topic is exactly the tab's, in book order: only the topic bytes of
// each record are decoded.
void RecordTableModel::listRecords() {
    records_.clear();
    // With an empty topic no list is kept, because rows then come straight from count_.
    if (topic_.isEmpty() || count_ == 0) return;
    QFile file(recordsPath());
    const bool readable = file.open(QIODevice::ReadOnly);
    // The slices are read one after another from the start of the file, so no seek is needed; if
    // the file cannot be opened, every record is read through peek.
    for (int first = 1; first <= count_; first += ScanRecords) {
        const int last = std::min(count_, first + ScanRecords - 1);
        const QByteArray bytes =
            readable ? file.read(qint64(last - first + 1) * rec::Size) : QByteArray();
        for (int n = first; n <= last; ++n) {
            const qint64 at = qint64(n - first) * rec::Size;
            QString topic;
            if (at + rec::Size <= bytes.size()) {
                const QByteArray image = QByteArray::fromRawData(bytes.constData() + at, rec::Size);
                topic = bin::shortString(image, rec::Tema, rec::TemaCapacity);
            } else if (const auto record = editing_.peek(n)) {
                topic = record->Tema;
            }
            // The comparison is exact, so case and spacing both count.
            if (topic == topic_) records_.push_back(n);
        }
    }
}

// Rewritten records keep their rows (a changed topic only moves at the next listing).
void RecordTableModel::changed(int from, int to) {
    // Clamps the range to the book; a range wholly outside it leaves from above to, and nothing is
    // done.
    from = std::max(from, 1);
    to = std::min(to, count_);
    if (from > to) return;
    for (int block = (from - 1) / BlockRecords; block <= (to - 1) / BlockRecords; ++block) {
        // erase returns 1 only for a cached block, so blockOrder_ is searched only when it holds
        // that block, which keeps the two containers in step.
        if (blocks_.erase(block))
            blockOrder_.erase(std::find(blockOrder_.begin(), blockOrder_.end(), block));
    }
    int top = -1;
    int bottom = -1;
    // Listed records in the range occupy consecutive rows, because records_ is sorted, so one
    // dataChanged from top to bottom covers them.
    for (int n = from; n <= to; ++n) {
        const int row = rowOf(n);
        if (row < 0) continue;
        if (top < 0) top = row;
        bottom = row;
    }
    if (top >= 0) emit dataChanged(index(top, 0), index(bottom, columnCount() - 1));
}

} // namespace tessera
