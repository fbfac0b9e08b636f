#pragma once

#include "forms/pages/bookpage.h"
#include "study/statistics.h"

#include <array>

class QChart;
class QChartView;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineSeries;
class QPieSeries;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QDateTimeAxis;
class QValueAxis;

namespace tessera {

class Chronometer;
class Context;
class OpenBook;

// Page 5 of the open book: the answers of the visit with their pie, the study time, the
// graph of a daily quantity over a period, and the table of records per level.
class StatisticsPage : public BookPage {
    Q_OBJECT
public:
    static constexpr int Number = 5;
    static constexpr const char* Caption = "Estadíst.";
    static constexpr int Levels = 14;

    explicit StatisticsPage(Side side) : BookPage(side, Number, "Estadisticas") {}

    void build();
    // Follows the open book and connects the page's controls to their handlers; the
    // stopwatch gives the visit's study time.
    void attach(Context& ctx, OpenBook& book, const Chronometer& chronometer);
    // After a page turn: when the page shows, it is drawn anew from the open book.
    void refresh();
    // The whole page from the open book, shown or not.
    void rebuild();
    // The controls as a fresh start leaves them.
    void resetLayout();
    // The main window came back from a dialog: without an open book the controls are
    // reset, while an open book's page keeps what it shows.
    void resetWithoutBook();
    // The graph of a kind over a period of a daily table, with its figures.
    void drawGraph(const DailyHistory& history, GraphKind kind, bool cumulative,
                   const Period& period);

    // The graph drawn last and the period on the controls.
    const Graph& graph() const { return graph_; }
    GraphKind kind() const { return kind_; }
    const Period& period() const { return period_; }
    // What the mouse at a point of the chart view shows: the point's index, -1 off the graph.
    int pointAt(const QPoint& viewPosition) const;

public slots:
    // "Inicializar estadísticas": the open book's history is emptied, when the person agrees.
    void Submenu_Libro_IniEstadisticasClick();

signals:
    // A status text of language entry `entry` while the progress bars run.
    void progressRequested(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* PanelGraficasDisponibles = nullptr;
    std::array<QRadioButton*, GraphKindCount> graphButtons{};
    QGroupBox* PanelGraficoMostrado = nullptr;
    QFrame* MarcoGrafico = nullptr;
    QChartView* GraficoMostrado = nullptr;
    QWidget* Panel_DiarioAcumulado = nullptr;
    QRadioButton* G_Diario = nullptr;
    QRadioButton* G_Acumulado = nullptr;
    QFrame* Panel_Fechas = nullptr;
    QDateEdit* DTEdit_Inicio = nullptr;
    QDateEdit* DTEdit_Fin = nullptr;
    QSpinBox* SpinEdit_NDias = nullptr;
    QLabel* V_Min = nullptr;
    QLabel* V_Max = nullptr;
    QLabel* V_Med = nullptr;
    QLabel* V_Fecha = nullptr;
    QLabel* V_Valor = nullptr;
    QGroupBox* GB_Sesion = nullptr;
    QLabel* L_PregRealizadas = nullptr;
    QLabel* L_RespCorrectas = nullptr;
    QLabel* L_RespErroneas = nullptr;
    QLabel* L_TEstudio = nullptr;
    QChartView* Chart = nullptr;
    QFrame* Panel_NRegistros = nullptr;
    QComboBox* G_Asignaturas = nullptr;
    QTableWidget* GridG = nullptr;
    QLabel* L_TotalP = nullptr;
    QLabel* L_TotalR = nullptr;
    QLabel* L_TotalT = nullptr;

    void buildGraphChoice();
    void buildGraph();
    void buildPeriod();
    void buildVisit();
    void buildLevelTable();

    void fillSubjects();
    void fillLevelTable();
    void showKind();
    void drawGraph();
    // The period into the settings, which keep it across books and visits.
    void keepPeriod();
    void showPeriod();
    void showVisit();

    void PanelGraficasDisponiblesClick(int kind);
    void G_DiarioClick(bool cumulative);
    void periodChange(PeriodControl edited);
    void GraficoMostradoMouseMove(const QPoint& viewPosition);

    // A day's place on the time axis.
    qint64 axisMillis(const QDate& day) const;

    Context* ctx_ = nullptr;
    OpenBook* book_ = nullptr;
    const Chronometer* chronometer_ = nullptr;
    qint64 localShift_ = 0;
    // Set while the program itself changes the controls: their signals are not edits.
    bool programChange_ = false;
    GraphKind kind_ = GraphKind::Answers;
    Period period_;
    Graph graph_;
    QChart* graphChart_ = nullptr;
    QLineSeries* series_ = nullptr;
    QDateTimeAxis* dayAxis_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    QPieSeries* pie_ = nullptr;
};

} // namespace tessera
