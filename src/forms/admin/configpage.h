#pragma once

#include "network/netconfig.h"

#include <QWidget>
#include <QImage>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tessera {

class ClickLabel;
class Context;
struct ConsoleState;

// The console's first page: what the Admin lets users do, the periods of the classroom's
// watches and the statistics, and where the users folder lies. A change takes effect at
// once (configurationChanged); the console writes the file when it closes.
class ConfigurationPage : public QWidget {
    Q_OBJECT
public:
    ConfigurationPage(Context& ctx, ConsoleState& console, NetConfig& config, QWidget* parent);

    // The configuration copied into the controls; their handlers do not write it back.
    void showConfiguration();
    void setDataFolder(const QString& folder);
    // The picture keeps its proportions in the room the page leaves it.
    void layoutPicture();

    QGroupBox* GB_Permisos_Admin = nullptr;
    QGroupBox* GB_Permisos_Usuarios = nullptr;
    QGroupBox* GB_Periodos = nullptr;
    QCheckBox* CB_PermitirEliminarUsuarios = nullptr;
    QCheckBox* CB_PermitirEliminarLibros = nullptr;
    QCheckBox* CB_PermitirInstalarLibros = nullptr;
    QCheckBox* CB_PermitirEliminacionLibros = nullptr;
    QCheckBox* CB_PermitirRenombradoLibros = nullptr;
    QCheckBox* CB_GenerarEstadisticas = nullptr;
    QCheckBox* CB_PermitirCambioContrasenha = nullptr;
    QSpinBox* LD_PeriodoEstadisticas = nullptr;
    QSpinBox* SE_PeriodoRefresco = nullptr;
    QSpinBox* LD_PeriodoRefrescoUsers = nullptr;
    QSpinBox* LD_PeriodoComprobacionConexion = nullptr;
    QComboBox* LD_ModoAnalisis_Defecto = nullptr;
    QLabel* LD_DB = nullptr;
    QLabel* Portada = nullptr;
    QPushButton* Btn_Configuracion_Cerrar = nullptr;

signals:
    void configurationChanged();
    void statisticsPeriodChanged(int days);
    void analysisModeChanged(bool automatic);
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Permission {
        QCheckBox* box;
        bool NetConfig::*setting;
    };
    QCheckBox* permission(QGroupBox* group, const char* box, const char* label,
                          const QString& text, bool NetConfig::*setting);
    QSpinBox* period(QGroupBox* group, const char* field, const char* label, const QString& text,
                     int NetConfig::*setting, int maximum);

    Context& ctx_;
    ConsoleState& console_;
    NetConfig& config_;
    bool settingControls_ = false;
    std::vector<Permission> permissions_;
    std::vector<std::pair<QSpinBox*, int NetConfig::*>> periods_;
    QImage picture_;
};

// The size of the configuration picture (proportions 350:254) on a page of that size: as
// wide as the page less 180 pixels when that leaves 100 pixels below it, otherwise as high
// as the page less 100.
QSize consolePictureSize(QSize page);

} // namespace tessera
