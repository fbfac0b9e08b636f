#pragma once

#include "forms/admin/statslists.h"
#include "network/adminstats.h"
#include "network/registers.h"

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTableView;

namespace tessera {

class Context;
struct NetConfig;

namespace admin {

// The console's statistics page: the users and books to pool, the period, and the most
// difficult records with their answers per option. The run itself is adminstats::run.
class StatisticsPage : public QWidget {
    Q_OBJECT
public:
    StatisticsPage(Context& ctx, QWidget* parent);

    void applyLanguage();
    // Every user of users.dat; the page leaves out "Admin".
    void setUsers(const std::vector<UserRecord>& users);
    void setBooks(const std::vector<NetBookRecord>& books);
    // The console opened: filters to their first item, lists filled, the mode of the
    // configuration, the period ending today, 100 results.
    void openConsole(const NetConfig& config);
    void setAutomaticMode(bool automatic);
    void setStatisticsPeriod(int days);
    // The page was selected: both lists filled again, the mode applied.
    void enter();

    bool running() const { return running_; }
    // Where "Exportar" writes; a file dialog unless a test sets it.
    void setPathChooser(PathChooser choose) { choosePath_ = std::move(choose); }

signals:
    void busyChanged(bool busy);
    void statusText(const QString& text);
    void progress(int percent);

private:
    void build();
    void connectControls();
    void fillUsers();
    void fillBooks();
    void applyMode();
    void checkAll(QListWidget& list, bool on);
    void updateStart();
    void start();
    void showDetails(int row);
    void clearDetails();
    adminstats::RunRequest request();

    Context& ctx_;
    std::vector<UserRecord> users_;
    std::vector<NetBookRecord> books_;
    int periodDays_ = 30;
    bool running_ = false;
    ResultsModel results_;
    adminstats::NetBookReader reader_;
    PathChooser choosePath_;

    QGroupBox* RG_ModoAnalisis = nullptr;
    QRadioButton* automatic_ = nullptr;
    QRadioButton* manual_ = nullptr;
    QLabel* L_Est_Usuarios = nullptr;
    QLabel* L_Filtro_usuarios = nullptr;
    QComboBox* LD_Filtro_usuarios = nullptr;
    QListWidget* Est_Lista_Usuarios = nullptr;
    QPushButton* Btn_Usuarios_Todos = nullptr;
    QPushButton* Btn_Usuarios_Ninguno = nullptr;
    QLabel* L_Est_Libros = nullptr;
    QLabel* L_Filtro_Libros = nullptr;
    QComboBox* LD_Filtro_Libros = nullptr;
    QListWidget* Est_Lista_Libros = nullptr;
    QPushButton* Btn_Libros_Todos = nullptr;
    QPushButton* Btn_Libros_Ninguno = nullptr;
    QGroupBox* GB_Est_Fechas = nullptr;
    QWidget* Panel_Fechas = nullptr;
    QLabel* L_Desde = nullptr;
    QDateEdit* DT_Desde = nullptr;
    QLabel* L_Hasta = nullptr;
    QDateEdit* DT_Hasta = nullptr;
    QCheckBox* LD_Todos = nullptr;
    QLabel* L_Resultados = nullptr;
    QSpinBox* LD_Resultados = nullptr;
    QGroupBox* Panel_Influencia_Antiguedad = nullptr;
    QSlider* LD_InfluenciaTemporal = nullptr;
    QPushButton* Btn_Comenzar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;
    QPushButton* Btn_Exportar = nullptr;
    QLabel* L_Est_Resultados = nullptr;
    QTableView* Est_Lista_Registros = nullptr;
    QGroupBox* GB_Est_Detalles = nullptr;
    QLabel* L_Est_Pregunta = nullptr;
    QLabel* L_N_Est_Preguntas = nullptr;
    QLabel* LN_Est_Preguntas = nullptr;
    QLabel* L_N_Est_Correctas = nullptr;
    QLabel* LN_Est_Correctas = nullptr;
    QLabel* L_N_Est_Incorrectas = nullptr;
    QLabel* LN_Est_Incorrectas = nullptr;
    QLabel* L_Est_Opciones = nullptr;
    std::array<QLabel*, adminstats::OptionCount> L_Est_Opcion{};
    std::array<QLabel*, adminstats::OptionCount> N_Opcion{};
    std::array<QLabel*, adminstats::OptionCount> P_Opcion{};
    QLabel* Img_Est_Imagen = nullptr;
};

} // namespace admin
} // namespace tessera
