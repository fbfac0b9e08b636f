#pragma once

#include "forms/admin/consolelists.h"

#include "network/adminstats.h"
#include "network/registers.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QListWidget;
class QWidget;

namespace tessera {

class Context;

namespace admin {

// Language entries of the statistics and history pages that the table adds.
constexpr int ExportCaption = 638;
constexpr int CsvNotWritten = 639;
constexpr int CsvFilterName = 640;

// The three filters of the console's lists: every entry, the active ones, the inactive ones.
enum Filter : int { AllEntries = 0, ActiveOnly = 1, InactiveOnly = 2 };
bool passes(int filter, bool inactive);
// The filter's items from the language table ("Todos", "Activos", "No activos").
void fillFilter(QComboBox& combo, Context& ctx);

// The most difficult records: "Libro", "Registro" (the question), "Dificultad".
class ResultsModel : public HeadedTableModel {
    Q_OBJECT
public:
    explicit ResultsModel(QObject* parent = nullptr) : HeadedTableModel(3, parent) {}
    void setEntries(std::vector<adminstats::ResultEntry> entries);
    const std::vector<adminstats::ResultEntry>& entries() const { return entries_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<adminstats::ResultEntry> entries_;
};

// A user's activity: "Acción", "Hora", "Libro", "Registro", "Correcto", "Nivel",
// "Histórico", "Respuesta", with the row's icon.
class HistoryModel : public HeadedTableModel {
    Q_OBJECT
public:
    explicit HistoryModel(QObject* parent = nullptr) : HeadedTableModel(8, parent) {}
    void setRows(std::vector<adminstats::HistoryRow> rows);
    const std::vector<adminstats::HistoryRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<adminstats::HistoryRow> rows_;
};

// The file an export writes to: asked of the person, or given by a test. Empty: none.
using PathChooser = std::function<QString()>;
PathChooser fileDialogChooser(QWidget* parent, Context& ctx);
// Writes the CSV to the chosen file; the person hears of a file that could not be written.
void exportCsv(Context& ctx, const PathChooser& choose, const QByteArray& csv);

} // namespace admin
} // namespace tessera
