#pragma once

#include "forms/admin/statslists.h"
#include "network/adminstats.h"
#include "network/registers.h"

#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QTableView;

namespace tessera {

class Context;
struct NetConfig;

namespace admin {

// The console's history page: one user's logins, logouts, books opened and closed and
// answers up to a chosen day, and the question of a chosen answer.
class HistoryPage : public QWidget {
    Q_OBJECT
public:
    HistoryPage(Context& ctx, QWidget* parent);

    void applyLanguage();
    // Every user of users.dat; the page leaves out "Admin".
    void setUsers(const std::vector<UserRecord>& users);
    // The console opened: filter to its first item, the day today, 100 records.
    void openConsole(const NetConfig& config);
    void enter();
    void setPathChooser(PathChooser choose) { choosePath_ = std::move(choose); }

signals:
    void busyChanged(bool busy);
    void statusText(const QString& text);
    void progress(int percent);

private:
    void build();
    void connectControls();
    void fillUsers();
    void showHistory();
    void showAnswer(int row);
    void clearQuestion();
    const UserRecord* selectedUser() const;

    Context& ctx_;
    std::vector<UserRecord> users_;
    std::vector<NetBookRecord> books_; // as read for the rows shown
    HistoryModel rows_;
    adminstats::NetBookReader reader_;
    PathChooser choosePath_;

    QLabel* L_Filtro_Historico = nullptr;
    QComboBox* LD_Filtro_Historico = nullptr;
    QLabel* L_Usuarios_Historico = nullptr;
    QListWidget* Lista_Usuarios_Historico = nullptr;
    QLabel* L_Fecha_Historico = nullptr;
    QDateEdit* Fecha_Historico = nullptr;
    QLabel* L_NumReg_Historico = nullptr;
    QSpinBox* NumReg_Historico = nullptr;
    QPushButton* Btn_Historico_OK = nullptr;
    QPushButton* Btn_Exportar = nullptr;
    QLabel* L_Lista_Detalles = nullptr;
    QTableView* Lista_Detalles = nullptr;
    QLabel* L_Registros_Leidos = nullptr;
    QLabel* LH_Pregunta = nullptr;
    std::array<QLabel*, adminstats::OptionCount> LH_Opcion{};
    QLabel* Img_Historico = nullptr;
};

} // namespace admin
} // namespace tessera
