#pragma once

#include "network/presence.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tessera {

class ConsoleListModel;
class Context;
struct ConsoleState;

// The console's computers page: the registered computers with the user working at each,
// the counters of the presence watch, and a computer's location, description and state.
class ComputersPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int LocationCapacity = 32;
    static constexpr int DescriptionCapacity = 255;

    ComputersPage(Context& ctx, ConsoleState& console, QWidget* parent);

    void loadComputers();
    void enter();
    void clearDetails();
    QString selectedIdentifier() const;
    void selectIdentifier(const QString& identifier);
    void showPresence(const presence::Snapshot& snapshot);
    ConsoleListModel& model() { return *model_; }
    // The identifiers of the list's rows (the presence watch's computer rows).
    QStringList rowIdentifiers() const;

    QLabel* L_Ordenadores_Lista = nullptr;
    QTableView* Lista_Ordenadores = nullptr;
    QLabel* LD_Ordenadores_Totales = nullptr;
    QLabel* LD_Ordenadores_Activos = nullptr;
    QLabel* LD_Ordenadores_Conectados = nullptr;
    QLabel* LD_Ordenadores_NoConectados = nullptr;
    QLabel* LD_Ordenadores_Inactivos = nullptr;
    QGroupBox* GB_Ordenador_Detalles = nullptr;
    QLineEdit* LD_Ordenadores_Identificador = nullptr;
    QLineEdit* LD_Ordenadores_Localizacion = nullptr;
    QPlainTextEdit* LD_Ordenadores_Descripcion = nullptr;
    QLabel* Im_Ordenadores_Estado = nullptr;
    QLineEdit* LD_Ordenadores_Estado = nullptr;
    QPushButton* Btn_Ordenadores_Activar = nullptr;
    QPushButton* Btn_Ordenadores_Salvar = nullptr;

private:
    void showComputer();
    void toggleComputer();
    void saveComputer();

    Context& ctx_;
    ConsoleState& console_;
    ConsoleListModel* model_;
    int total_ = 0;
    int active_ = 0;
    bool showing_ = false;
};

} // namespace tessera
