/*
 * Shows study statistics for an open book: a line chart of one daily measure over a chosen period,
 * a per-level table of askable questions, questions and records for one topic, and the current
 * session's figures with a pie of right and wrong answers. build() creates every control once at
 * fixed positions, and resetLayout() empties them. attach() must follow build(): it connects the
 * controls to their handlers and ties the page to the book's opened and closed signals. rebuild()
 * loads the history and fills every control, and the period, graph kind and daily/cumulative
 * choice are written back to settings.practice as they change. Control signals act only while
 * programChange_ is false, so the program's own updates never re-enter the handlers.
 */
#include "forms/pages/statisticspage.h"

#include "bookfiles/history.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/eventspause.h"
#include "study/chronometer.h"
#include "study/openbook.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QValueAxis>
#include <cmath>

namespace tessera {

namespace {

// The lowest byte is red, the next green and the third blue; the top byte is dropped. For example
// 0x123456 gives red 0x56, green 0x34, blue 0x12.
QColor fromWindowsColour(quint32 c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Packed colours in the byte order fromWindowsColour reads, with red in the lowest byte.
constexpr quint32 GraphColour = 16711680;
constexpr quint32 YesColour = 9431404;
constexpr quint32 NoColour = 9805553;
constexpr quint32 EvenRowColour = 15793151;
constexpr quint32 OddRowColour = 15069174;

// The legend of the pie: the texts of the "Sí" and "No" buttons.
constexpr int PieYesEntry = 422;
constexpr int PieNoEntry = 423;

// The row height is shared by the grid rows and the level labels beside them, so both line up.
// Headings and totals are offset by CellIndent so they start where the delegate draws the cell
// text.
constexpr int LevelRowHeight = 17;
constexpr int LevelColumnWidth = 100;
constexpr int CellIndent = 10;

// Indexed by GraphKind value, which is also each radio button's id, so the order must follow the
// enumeration. Entry 0 is the graph panel's first title.
const char* const KindCaptions[GraphKindCount] = {"Preguntas totales",
                                                  "Aciertos",
                                                  "Antigüedad",
                                                  "Vocabulario básico",
                                                  "Vocabulario extendido",
                                                  "Número de registros",
                                                  "Tiempo de estudio",
                                                  "Registros por nivel"};

// Colours are set through palettes and painting, not style sheets: a style sheet makes
// every control of the page paint through the slower style-sheet style.
const QColor TextColour(0x3c, 0x30, 0x20);
const QColor HeadingColour(0x6a, 0x50, 0x28);
const QColor PanelBorder(0xc9, 0xb8, 0x8f);
const QColor PanelFill(255, 252, 243);

// Only WindowText changes, the role labels draw their text with; the rest of the palette stays.
void colourText(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A heading of the page: the heading colour, bold when asked.
QLabel* asHeading(QLabel* label, bool bold = false) {
    colourText(label, HeadingColour);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// A group of the page: a rounded frame on a light wash, its title in the heading colour.
class PagePanel : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // The frame starts half a bold line below the top, so the caption sits across the top border.
    // The 0.5 offsets put the antialiased one-pixel pen on pixel centres.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont f = font();
        f.setBold(true);
        const QFontMetrics metrics(f);
        const int top = metrics.height() / 2;
        const QRectF frame = QRectF(rect()).adjusted(0.5, top + 0.5, -0.5, -0.5);
        painter.setPen(PanelBorder);
        painter.setBrush(PanelFill);
        painter.drawRoundedRect(frame, 4, 4);
        // The caption starts 10 pixels in and is 8 pixels wider than the title, 4 on each side.
        // Filling it with the window colour cuts the border behind the text.
        const QRect caption(10, 0, metrics.horizontalAdvance(title()) + 8, metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setFont(f);
        painter.setPen(HeadingColour);
        painter.drawText(caption, Qt::AlignCenter, title());
    }
};

// The level table's cells: alternating rows, a frame round each cell and the text
// 10 pixels from the cell's left edge.
class LevelCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The painter is saved and restored because its pen and font are changed for this cell. Rows
    // 0, 2, 4… take the even colour. The frame rectangle is shrunk by one pixel so its right and
    // bottom lines stay inside the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const QRect r = option.rect;
        painter->fillRect(r,
                          fromWindowsColour(index.row() % 2 == 0 ? EvenRowColour : OddRowColour));
        painter->setPen(QColor(0xb8, 0xa8, 0x86));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->setPen(QColor(0x30, 0x28, 0x18));
        painter->setFont(option.font);
        painter->drawText(r.adjusted(CellIndent, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->restore();
    }
};

QLabel* named(QLabel* label, const char* name) {
    label->setObjectName(QLatin1String(name));
    return label;
}

// Every group is a PagePanel, so every group paints through its custom frame and caption.
QGroupBox* group(QWidget* parent, const char* name, const QString& title, const QRect& r) {
    auto* g = new PagePanel(title, parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(r);
    return g;
}

QFrame* plainFrame(QWidget* parent, const char* name, const QRect& r) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameStyle(QFrame::NoFrame);
    f->setGeometry(r);
    return f;
}

// Marks the changes the program makes to the controls, so their signals are not taken
// for the person's edits.
class ProgramChange {
public:
    // The previous value is kept and put back on destruction. Nested guards, such as rebuild
    // calling fillSubjects and showPeriod, therefore leave the flag true until the outermost guard
    // ends. Copying is deleted so the flag is restored only once.
    explicit ProgramChange(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~ProgramChange() { flag_ = was_; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    bool& flag_;
    bool was_;
};

// A day's noon in UTC. Plain arithmetic: a graph places 551 of them.
constexpr qint64 MillisPerDay = 86400000;
const qint64 EpochJulianDay = QDate(1970, 1, 1).toJulianDay();

// Example: 2 January 1970 is one day after the epoch, giving 1 × 86400000 + 43200000 = 129600000.
qint64 dayMillis(const QDate& day) {
    return (day.toJulianDay() - EpochJulianDay) * MillisPerDay + MillisPerDay / 2;
}

// A value axis from low to high on round steps (1, 2 or 5 times a power of ten), with
// four or five intervals.
void setRoundRange(QValueAxis& axis, qint64 low, qint64 high) {
    // The span is at least 1 so log10 gets a positive number. Example: low 0, high 37 gives rough
    // 9.25 and power 1; factors 1, 2 and 5 fall short, so the step is 10, the range is 0 to 40 and
    // there are 5 ticks.
    const double span = double(std::max<qint64>(1, high - low));
    const double rough = span / 4;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    // Steps below 1 are raised to 1 because the values and the "%i" labels are whole numbers.
    // Example: low = high = 0 gives a raw step of 0.5, raised to 1, and then the range 0 to 4.
    step = std::max(1.0, step);
    const double bottom = std::floor(double(low) / step) * step;
    double top = std::ceil(double(high) / step) * step;
    // A flat graph (no answers in the period) still gets whole-number steps to stand on.
    if (top <= bottom) top = bottom + 4 * step;
    axis.setRange(bottom, top);
    // Rounding keeps floating error in the quotient from losing or adding a tick.
    axis.setTickCount(int(std::lround((top - bottom) / step)) + 1);
}

} // namespace

// buildGraph must come before buildPeriod and buildLevelTable, whose frames live inside
// PanelGraficoMostrado. resetLayout touches every control, so it runs last.
void StatisticsPage::build() {
    colourText(this, TextColour);
    buildGraphChoice();
    buildGraph();
    buildPeriod();
    buildLevelTable();
    buildVisit();
    resetLayout();
}

void StatisticsPage::buildGraphChoice() {
    PanelGraficasDisponibles =
        group(this, "PanelGraficasDisponibles", QStringLiteral("Gráficos disponibles"),
              QRect(456, 26, 220, 200));
    // Each button's id is its GraphKind value. attach reaches this group through graphButtons[0]
    // and connects its idClicked.
    auto* buttons = new QButtonGroup(PanelGraficasDisponibles);
    for (int k = 0; k < GraphKindCount; ++k) {
        auto* b = new QRadioButton(QString::fromUtf8(KindCaptions[k]), PanelGraficasDisponibles);
        b->setObjectName(QStringLiteral("RB_Grafico_%1").arg(k));
        // Each button sits 21 pixels below the previous one, starting 22 pixels from the panel's
        // top.
        b->setGeometry(12, 22 + 21 * k, 200, 20);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addButton(b, k);
        graphButtons[std::size_t(k)] = b;
    }
}

void StatisticsPage::buildGraph() {
    // The first caption is only the starting title; showKind sets it from the chosen button.
    PanelGraficoMostrado = group(this, "PanelGraficoMostrado", QString::fromUtf8(KindCaptions[0]),
                                 QRect(12, 26, 436, 438));
    // MarcoGrafico holds the chart and its value labels. Panel_NRegistros takes its place, and
    // Panel_Fechas's, for the level kind.
    MarcoGrafico = plainFrame(PanelGraficoMostrado, "MarcoGrafico", QRect(6, 18, 424, 334));

    // The chart has no parent; the QChartView built below takes ownership of it.
    graphChart_ = new QChart;
    graphChart_->legend()->hide();
    graphChart_->setMargins(QMargins(2, 4, 8, 2));
    graphChart_->setBackgroundRoundness(3);
    graphChart_->setBackgroundBrush(QColor(0xff, 0xfd, 0xf6));
    graphChart_->setBackgroundPen(QPen(QColor(0xc9, 0xb8, 0x8f)));
    graphChart_->setPlotAreaBackgroundBrush(QColor(0xff, 0xff, 0xff));
    graphChart_->setPlotAreaBackgroundVisible(true);
    graphChart_->setAnimationOptions(QChart::NoAnimation);
    // A single series is reused for every graph; drawGraph replaces its points.
    series_ = new QLineSeries;
    QPen pen(fromWindowsColour(GraphColour));
    pen.setWidthF(1.5);
    series_->setPen(pen);
    series_->setMarkerSize(5);
    graphChart_->addSeries(series_);
    dayAxis_ = new QDateTimeAxis;
    dayAxis_->setFormat(QStringLiteral("dd/MM/yy"));
    dayAxis_->setTickCount(5);
    valueAxis_ = new QValueAxis;
    valueAxis_->setLabelFormat(QStringLiteral("%i"));
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{dayAxis_, valueAxis_}) {
        QFont f = axis->labelsFont();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        axis->setLabelsFont(f);
        axis->setGridLineColor(QColor(0xe8, 0xe0, 0xcc));
    }
    // The axes are added to the chart before the series attaches to them.
    graphChart_->addAxis(dayAxis_, Qt::AlignBottom);
    graphChart_->addAxis(valueAxis_, Qt::AlignLeft);
    series_->attachAxis(dayAxis_);
    series_->attachAxis(valueAxis_);

    GraficoMostrado = new QChartView(graphChart_, MarcoGrafico);
    GraficoMostrado->setObjectName(QStringLiteral("GraficoMostrado"));
    GraficoMostrado->setRenderHint(QPainter::Antialiasing);
    GraficoMostrado->setGeometry(0, 0, 424, 288);
    // Tracking on the viewport delivers MouseMove without a pressed button. The filter routes
    // those moves to eventFilter, which updates the date and value labels.
    GraficoMostrado->setMouseTracking(true);
    GraficoMostrado->viewport()->setMouseTracking(true);
    GraficoMostrado->viewport()->installEventFilter(this);

    // Makes a heading label and an empty value label 68 pixels to its right, and returns the value
    // label.
    const auto pair = [this](const char* heading, const char* text, const char* value, int left,
                             int top, int width) {
        // Wide enough for "Minimum:" and "Maximum:"; the value follows.
        asHeading(
            named(label(MarcoGrafico, QString::fromUtf8(text), QRect(left, top, 66, 18)), heading));
        return named(label(MarcoGrafico, QString(), QRect(left + 68, top, width, 18)), value);
    };
    V_Min = pair("L_Min", "Mínimo:", "V_Min", 4, 292, 70);
    V_Max = pair("L_Max", "Máximo:", "V_Max", 144, 292, 70);
    V_Med = pair("L_Med", "Media:", "V_Med", 284, 292, 70);
    V_Fecha = pair("L_Fecha", "Fecha:", "V_Fecha", 4, 312, 72);
    V_Valor = pair("L_Valor", "Valor:", "V_Valor", 144, 312, 72);
    // Its hint comes and goes with the hints preference.
    V_Valor->setToolTip(QStringLiteral("Valor del punto del gráfico bajo el ratón"));
    for (QLabel* v : {V_Min, V_Max, V_Med, V_Fecha, V_Valor}) {
        QFont f = v->font();
        f.setBold(true);
        v->setFont(f);
    }
}

void StatisticsPage::buildPeriod() {
    // Sits below MarcoGrafico in the same panel; showKind hides it for the level kind.
    Panel_Fechas = plainFrame(PanelGraficoMostrado, "Panel_Fechas", QRect(6, 356, 424, 34));
    const auto heading = [this](const char* name, const char* text, int left, int width) {
        asHeading(
            named(label(Panel_Fechas, QString::fromUtf8(text), QRect(left, 6, width, 22)), name));
    };
    // With keyboard tracking off, dateChanged fires when an edit is finished, not at each
    // keystroke. Each change goes through periodChange.
    const auto dateEdit = [this](const char* name, int left) {
        auto* edit = new QDateEdit(Panel_Fechas);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        edit->setMinimumDate(QDate(1900, 1, 1));
        edit->setMaximumDate(QDate(9999, 12, 31));
        edit->setCalendarPopup(true);
        edit->setKeyboardTracking(false);
        edit->setGeometry(left, 6, 106, 22);
        return edit;
    };
    heading("L_Inicio", "Desde:", 2, 48);
    DTEdit_Inicio = dateEdit("DTEdit_Inicio", 50);
    heading("L_Fin", "Hasta:", 164, 46);
    DTEdit_Fin = dateEdit("DTEdit_Fin", 210);
    heading("L_NDias", "Días:", 324, 36);
    SpinEdit_NDias = new QSpinBox(Panel_Fechas);
    SpinEdit_NDias->setObjectName(QStringLiteral("SpinEdit_NDias"));
    // Wider than a period may be, so that a number out of range is told, not swallowed.
    SpinEdit_NDias->setRange(0, 99999);
    SpinEdit_NDias->setKeyboardTracking(false);
    SpinEdit_NDias->setGeometry(358, 6, 64, 22);

    // showKind hides this frame for the Age kind, whose graph is never cumulative.
    Panel_DiarioAcumulado =
        plainFrame(PanelGraficoMostrado, "Panel_DiarioAcumulado", QRect(6, 396, 424, 34));
    G_Diario = new QRadioButton(QStringLiteral("Diario"), Panel_DiarioAcumulado);
    G_Diario->setObjectName(QStringLiteral("G_Diario"));
    G_Diario->setGeometry(6, 6, 130, 22);
    G_Acumulado = new QRadioButton(QStringLiteral("Acumulado"), Panel_DiarioAcumulado);
    G_Acumulado->setObjectName(QStringLiteral("G_Acumulado"));
    G_Acumulado->setGeometry(150, 6, 150, 22);
    for (QRadioButton* b : {G_Diario, G_Acumulado})
        b->setFocusPolicy(Qt::NoFocus);
    // Daily is only the default here; rebuild checks the button stored in settings.
    G_Diario->setChecked(true);
}

void StatisticsPage::buildLevelTable() {
    // Covers the same area as MarcoGrafico and Panel_Fechas together and is shown only for the
    // level kind.
    Panel_NRegistros = plainFrame(PanelGraficoMostrado, "Panel_NRegistros", QRect(6, 18, 424, 372));
    G_Asignaturas = new QComboBox(Panel_NRegistros);
    G_Asignaturas->setObjectName(QStringLiteral("G_Asignaturas"));
    G_Asignaturas->setGeometry(56, 6, 240, 24);
    asHeading(named(label(Panel_NRegistros, QStringLiteral("Tema:"), QRect(8, 6, 46, 24)),
                    "L_Asignaturas"));

    constexpr int GridLeft = 64, GridTop = 60;
    const auto heading = [this](const char* name, const char* text, int left, int width) {
        auto* l = named(
            label(Panel_NRegistros, QString::fromUtf8(text), QRect(left, GridTop - 20, width, 18)),
            name);
        asHeading(l, true);
    };
    heading("L_NR_Nivel", "Nivel", 8, 54);
    // Headings start CellIndent into their column, where LevelCellDelegate draws the cell text.
    heading("L_NR_Preguntables", "Preguntables", GridLeft + CellIndent, LevelColumnWidth);
    heading("L_NR_Preguntas", "Preguntas", GridLeft + LevelColumnWidth + CellIndent,
            LevelColumnWidth);
    heading("L_NR_Registros", "Registros", GridLeft + 2 * LevelColumnWidth + CellIndent,
            LevelColumnWidth);

    for (int level = 0; level < Levels; ++level)
        asHeading(label(Panel_NRegistros, QString::number(level),
                        QRect(8, GridTop + LevelRowHeight * level, 44, LevelRowHeight),
                        Qt::AlignRight | Qt::AlignVCenter));

    // Columns follow fillLevelTable's order: askable, questions, records. Every cell gets an item
    // here, so fillLevelTable can call item() without finding a null.
    GridG = new QTableWidget(Levels, 3, Panel_NRegistros);
    GridG->setObjectName(QStringLiteral("GridG"));
    GridG->horizontalHeader()->hide();
    GridG->verticalHeader()->hide();
    // Rows as tall as the level numbers beside them, whatever the font asks for.
    GridG->verticalHeader()->setMinimumSectionSize(LevelRowHeight);
    GridG->verticalHeader()->setDefaultSectionSize(LevelRowHeight);
    GridG->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridG->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridG->setSelectionMode(QAbstractItemView::NoSelection);
    GridG->setFocusPolicy(Qt::NoFocus);
    GridG->setShowGrid(false);
    GridG->setFrameStyle(QFrame::Box | QFrame::Plain);
    GridG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridG->setItemDelegate(new LevelCellDelegate(GridG));
    for (int row = 0; row < Levels; ++row)
        for (int col = 0; col < 3; ++col)
            GridG->setItem(row, col, new QTableWidgetItem(QStringLiteral("0")));
    GridG->move(GridLeft, GridTop - 1);

    // The totals row sits 6 pixels below the last grid row, with each total starting at its
    // column's text position.
    const int totalsTop = GridTop + LevelRowHeight * Levels + 6;
    asHeading(named(label(Panel_NRegistros, QStringLiteral("Total"), QRect(8, totalsTop, 44, 18),
                          Qt::AlignRight | Qt::AlignVCenter),
                    "L_NR_Total"),
              true);
    const auto total = [&](const char* name, int col) {
        auto* l = named(label(Panel_NRegistros, QStringLiteral("0"),
                              QRect(GridLeft + col * LevelColumnWidth + CellIndent, totalsTop,
                                    LevelColumnWidth - CellIndent, 18)),
                        name);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    L_TotalP = total("L_TotalP", 0);
    L_TotalR = total("L_TotalR", 1);
    L_TotalT = total("L_TotalT", 2);
    Panel_NRegistros->hide();
}

void StatisticsPage::buildVisit() {
    GB_Sesion = group(this, "GB_Sesion", QStringLiteral("Esta sesión"), QRect(456, 232, 220, 232));
    // Each row holds the heading's object name, its text and the value label's object name.
    const char* headings[4][3] = {
        {"L_T_PregRealizadas", "Preguntas realizadas:", "L_PregRealizadas"},
        {"L_T_RespCorrectas", "Respuestas correctas:", "L_RespCorrectas"},
        {"L_T_RespErroneas", "Respuestas erróneas:", "L_RespErroneas"},
        {"L_T_TEstudio", "Tiempo de estudio:", "L_TEstudio"}};
    std::array<QLabel*, 4> values{};
    for (int i = 0; i < 4; ++i) {
        const int top = 20 + 19 * i;
        asHeading(named(label(GB_Sesion, QString::fromUtf8(headings[i][1]), QRect(8, top, 142, 18)),
                        headings[i][0]));
        values[std::size_t(i)] = named(
            label(GB_Sesion, QString(), QRect(150, top, 66, 18), Qt::AlignRight | Qt::AlignVCenter),
            headings[i][2]);
    }
    L_PregRealizadas = values[0];
    L_RespCorrectas = values[1];
    L_RespErroneas = values[2];
    L_TEstudio = values[3];

    // The chart is transparent with its legend on the right. A hole size of 0 draws a full pie.
    auto* chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignRight);
    QFont f = chart->legend()->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    chart->legend()->setFont(f);
    pie_ = new QPieSeries;
    pie_->setPieSize(0.9);
    pie_->setHoleSize(0.0);
    chart->addSeries(pie_);
    Chart = new QChartView(chart, GB_Sesion);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setFrameShape(QFrame::NoFrame);
    Chart->setBackgroundBrush(Qt::NoBrush);
    Chart->viewport()->setAutoFillBackground(false);
    Chart->setGeometry(6, 100, 208, 126);
}

void StatisticsPage::resetLayout() {
    // The guard keeps the combo's clear() from triggering fillLevelTable through
    // currentIndexChanged. The kind buttons and the panel title are left unchanged.
    const ProgramChange change(programChange_);
    Panel_NRegistros->hide();
    MarcoGrafico->show();
    Panel_Fechas->show();
    Panel_DiarioAcumulado->show();
    for (int col = 0; col < 3; ++col)
        GridG->setColumnWidth(col, LevelColumnWidth);
    const int frame = 2 * GridG->frameWidth();
    // The table is sized to exactly its columns, its rows and its frame, so it never needs to
    // scroll.
    GridG->setFixedSize(3 * LevelColumnWidth + frame, Levels * LevelRowHeight + frame);
    GridG->scrollToTop();
    // Stays disabled until rebuild fills it from a book.
    GridG->setEnabled(false);
    G_Asignaturas->clear();
    for (QLabel* v : {V_Min, V_Max, V_Med, V_Fecha, V_Valor, L_PregRealizadas, L_RespCorrectas,
                      L_RespErroneas, L_TEstudio})
        v->clear();
    pie_->clear();
    series_->clear();
}

void StatisticsPage::attach(Context& ctx, OpenBook& book, const Chronometer& chronometer) {
    ctx_ = &ctx;
    book_ = &book;
    chronometer_ = &chronometer;
    const Settings& s = ctx.settings;
    // Connects one period control. The which argument tells adjustPeriod which of the three
    // controls the person edited.
    const auto edit = [this, &s](auto* control, auto signal, PeriodControl which) {
        QObject::connect(control, signal, this, guarded(s, [this, which] {
                             if (!programChange_) periodChange(which);
                         }));
    };
    edit(DTEdit_Inicio, &QDateEdit::dateChanged, PeriodControl::Start);
    edit(DTEdit_Fin, &QDateEdit::dateChanged, PeriodControl::End);
    edit(SpinEdit_NDias, &QSpinBox::valueChanged, PeriodControl::Days);
    // The button group is reached through the first kind button.
    auto* kinds = graphButtons[0]->group();
    QObject::connect(kinds, &QButtonGroup::idClicked, this,
                     guarded(s, [this](int k) { PanelGraficasDisponiblesClick(k); }));
    QObject::connect(G_Diario, &QRadioButton::clicked, this,
                     guarded(s, [this] { G_DiarioClick(false); }));
    QObject::connect(G_Acumulado, &QRadioButton::clicked, this,
                     guarded(s, [this] { G_DiarioClick(true); }));
    // Only a topic picked by the person refills the table; rebuild fills it itself under its
    // guard.
    QObject::connect(G_Asignaturas, &QComboBox::currentIndexChanged, this, guarded(s, [this] {
                         if (!programChange_) fillLevelTable();
                     }));
    // The period kept from the last closing comes back with the next book.
    QObject::connect(&book, &OpenBook::opened, this, [this] {
        // The stored period is resolved against today's date.
        const Settings& st = ctx_->settings;
        period_ = storedPeriod(st.practice.periodStart, st.practice.periodEnd,
                               st.practice.periodEditOrder, ctx_->clock().now().date());
        showPeriod();
    });
    QObject::connect(&book, &OpenBook::closed, this, [this] { resetLayout(); });
}

void StatisticsPage::resetWithoutBook() {
    // Does nothing while a book is open, so the page keeps that book's contents.
    if (!book_ || !book_->isOpen()) resetLayout();
}

// Levels and counters of the records stay as they are: only the daily history goes.
void StatisticsPage::Submenu_Libro_IniEstadisticasClick() {
    // Without an open book, or with any answer other than yes, nothing is cleared.
    if (!book_ || !book_->isOpen()) return;
    Context& c = *ctx_;
    if (c.feedback().showMessage(c.entry(58), MessageKind::Question) != AnswerYes) return;
    {
        // The pause ends with this inner block, before refresh redraws the page.
        const EventsPause pause(c.settings);
        c.delay(1);
        // Empties the file and the table; the page reads the history again when it shows.
        if (!clearHistory(c, book_->history())) return;
        emit progressRequested(131);
    }
    refresh();
}

void StatisticsPage::refresh() {
    // The page is drawn when it shows, on its own side or lent to the right one.
    if (!book_ || !book_->isOpen() || !PanelGraficasDisponibles->isVisible()) return;
    rebuild();
}

// If the history fails to load, the controls keep their previous contents and the book is not
// saved.
void StatisticsPage::rebuild() {
    if (!book_ || !book_->isOpen()) return;
    Context& ctx = *ctx_;
    OpenBook& book = *book_;
    // The visit counts in today's point at once, as it will in the history after closing.
    const QDateTime now = ctx.clock().now();
    SessionCounters visit = book.session();
    // The session counters are copied and given the chronometer's time, so the book's own counters
    // stay untouched.
    visit.studyTime = chronometer_->studied(now);
    if (!loadHistory(ctx, book.history(), &visit, book.index().averageAge(0, toDayCount(now))))
        return;
    {
        const ProgramChange change(programChange_);
        GridG->setEnabled(true);
        // fillSubjects must run before fillLevelTable, which reads the combo's current index.
        fillSubjects();
        fillLevelTable();
        Settings& s = ctx.settings;
        period_ = storedPeriod(s.practice.periodStart, s.practice.periodEnd,
                               s.practice.periodEditOrder, ctx.clock().now().date());
        // Writes the period back to settings as storedPeriod resolved it.
        keepPeriod();
        showPeriod();
        // An out-of-range stored kind is clamped; for example 12 becomes the last kind.
        kind_ = GraphKind(std::clamp(s.practice.graphShown, 0, GraphKindCount - 1));
        graphButtons[std::size_t(kind_)]->setChecked(true);
        (s.practice.cumulative ? G_Acumulado : G_Diario)->setChecked(true);
        showKind();
        drawGraph();
        showVisit();
    }
    book.saveIfDue();
}

// Index 0 is a general entry that stands for index.topic(0). Topics 1 to topicCount follow it, so
// a combo index equals a topic number.
void StatisticsPage::fillSubjects() {
    const ProgramChange change(programChange_);
    const BookIndex& index = book_->index();
    G_Asignaturas->clear();
    G_Asignaturas->addItem(ctx_->entry(303));
    for (int t = 1; t <= index.topicCount(); ++t)
        G_Asignaturas->addItem(index.topic(t).name);
    G_Asignaturas->setCurrentIndex(0);
}

void StatisticsPage::fillLevelTable() {
    // An empty combo reports -1, which is taken as 0. An index above topicCount falls back to an
    // empty TopicEntry.
    const int t = std::max(0, G_Asignaturas->currentIndex());
    const BookIndex& index = book_->index();
    TopicEntry none;
    const TopicEntry& topic = t <= index.topicCount() ? index.topic(t) : none;
    // Sums are kept in 64 bits, so adding the 32-bit counts of every level cannot overflow.
    std::array<qint64, 3> totals{};
    for (int level = 0; level < Levels; ++level) {
        const std::size_t l = std::size_t(level);
        const std::array<qint32, 3> row{topic.askableByLevel[l], topic.questionsByLevel[l],
                                        topic.recordsByLevel[l]};
        for (int col = 0; col < 3; ++col) {
            GridG->item(level, col)->setText(QString::number(row[std::size_t(col)]));
            totals[std::size_t(col)] += row[std::size_t(col)];
        }
    }
    L_TotalP->setText(QString::number(totals[0]));
    L_TotalR->setText(QString::number(totals[1]));
    L_TotalT->setText(QString::number(totals[2]));
}

void StatisticsPage::keepPeriod() {
    // The period is stored in settings so that the next book's opened signal can bring it back.
    Settings& s = ctx_->settings;
    s.practice.periodStart = period_.start;
    s.practice.periodEnd = period_.end;
    s.practice.periodEditOrder = periodOrderToSettings(period_.order);
}

void StatisticsPage::showPeriod() {
    // The guard keeps setDate and setValue from calling periodChange again.
    const ProgramChange change(programChange_);
    DTEdit_Inicio->setDate(period_.start);
    DTEdit_Fin->setDate(period_.end);
    SpinEdit_NDias->setValue(period_.days);
}

void StatisticsPage::showKind() {
    const ProgramChange change(programChange_);
    // The title comes from the checked button's text. Age hides the daily/cumulative choice
    // because drawGraph never makes that graph cumulative.
    PanelGraficoMostrado->setTitle(graphButtons[std::size_t(kind_)]->text());
    const bool levels = kind_ == GraphKind::Levels;
    MarcoGrafico->setVisible(!levels);
    Panel_Fechas->setVisible(!levels);
    Panel_NRegistros->setVisible(levels);
    Panel_DiarioAcumulado->setVisible(kind_ != GraphKind::Age);
}

void StatisticsPage::drawGraph() {
    // The level kind has no line graph, and nothing is drawn without an open book.
    if (kind_ == GraphKind::Levels || !book_ || !book_->isOpen()) return;
    drawGraph(book_->history(), kind_, G_Acumulado->isChecked(), period_);
}

// This overload also stores kind and period, so later hover and redraw calls use the same ones.
void StatisticsPage::drawGraph(const DailyHistory& history, GraphKind kind, bool cumulative,
                               const Period& period) {
    kind_ = kind;
    period_ = period;
    // The axis reads its dates in local time: each day sits at its local noon (the offset
    // of the period's first day; a summer-time hour never moves a noon to another day).
    localShift_ = -qint64(QDateTime(period_.start, QTime(12, 0)).offsetFromUtc()) * 1000;
    graph_ =
        graphOf(history, kind_, cumulative && kind_ != GraphKind::Age, period_.start, period_.end);
    QList<QPointF> points;
    points.reserve(qsizetype(graph_.points.size()));
    for (const GraphPoint& p : graph_.points)
        if (p.valued) points.append(QPointF(double(axisMillis(p.day)), double(p.value)));
    // Days without a value leave gaps: the days that have one are marked, so that a day
    // alone between gaps shows too.
    series_->setPointsVisible(points.size() < qsizetype(graph_.points.size()));
    // The axes first, so that the new points are placed once.
    // From the first day's point to the last one's, so that the end labels are those days.
    const qint64 half = period_.start == period_.end ? MillisPerDay / 2 : 0;
    dayAxis_->setRange(QDateTime::fromMSecsSinceEpoch(axisMillis(period_.start) - half, Qt::UTC),
                       QDateTime::fromMSecsSinceEpoch(axisMillis(period_.end) + half, Qt::UTC));
    // The value range always includes 0, so a graph with only positive values starts at zero.
    setRoundRange(*valueAxis_, std::min<qint64>(0, graph_.minimum), graph_.maximum);
    series_->replace(points);
    const auto figure = [this](qint64 v) {
        // Without any valued day, minimum, maximum and mean are shown blank.
        return graph_.valuedDays > 0 ? QString::number(v) : QString();
    };
    V_Min->setText(figure(graph_.minimum));
    V_Max->setText(figure(graph_.maximum));
    V_Med->setText(figure(graph_.mean));
    // The hover labels are cleared because the point they described may no longer exist.
    V_Fecha->clear();
    V_Valor->clear();
    GraficoMostrado->update();
}

void StatisticsPage::showVisit() {
    // Reads the book's session counters directly; the study time comes from the chronometer at the
    // current moment.
    const SessionCounters& session = book_->session();
    const VisitFigures f = visitFigures(session.answers, session.rightAnswers);
    L_PregRealizadas->setText(f.answers);
    L_RespCorrectas->setText(f.right);
    L_RespErroneas->setText(f.wrong);
    L_TEstudio->setText(studyTimeText(chronometer_->studied(ctx_->clock().now())));
    pie_->clear();
    // Before the first answer there is nothing to share out.
    if (session.answers <= 0) return;
    const auto slice = [this](const QString& name, double share, quint32 colour) {
        // The shares run from 0 to 100, as the border check below assumes.
        QPieSlice* s = pie_->append(name, share);
        const QColor c = fromWindowsColour(colour);
        s->setColor(c);
        // A share of 0 or 100 draws no stray radius.
        s->setBorderColor(share > 0 && share < 100 ? c.darker(135) : QColor(Qt::transparent));
        s->setBorderWidth(1);
    };
    Context& ctx = *ctx_;
    slice(ctx.entry(PieYesEntry), f.yesShare, YesColour);
    slice(ctx.entry(PieNoEntry), f.noShare, NoColour);
    // The right answers stand out a little from the pie.
    if (f.yesShare > 0 && f.noShare > 0) {
        // The first slice is the yes slice, appended first.
        pie_->slices().first()->setExploded(true);
        pie_->slices().first()->setExplodeDistanceFactor(0.06);
    }
}

void StatisticsPage::PanelGraficasDisponiblesClick(int kind) {
    // Ids outside the kind range are ignored and leave the settings unchanged.
    if (kind < 0 || kind >= GraphKindCount) return;
    ctx_->settings.practice.graphShown = kind;
    kind_ = GraphKind(kind);
    showKind();
    drawGraph();
}

void StatisticsPage::G_DiarioClick(bool cumulative) {
    // Stored as 1 or 0; drawGraph reads the button state itself.
    ctx_->settings.practice.cumulative = cumulative ? 1 : 0;
    drawGraph();
}

void StatisticsPage::periodChange(PeriodControl edited) {
    Context& ctx = *ctx_;
    // adjustPeriod reconciles the three controls with the edited one and may return a notice. The
    // days are passed as clean text, so a number outside the spin box's reach still arrives.
    const auto notice = adjustPeriod(period_, edited, DTEdit_Inicio->date(), DTEdit_Fin->date(),
                                     SpinEdit_NDias->cleanText(), ctx.clock().now().date());
    // The adjusted period is stored, shown and drawn before the message appears, so the controls
    // already match what the message reports.
    keepPeriod();
    showPeriod();
    drawGraph();
    if (notice) {
        // A too-long period gets a message framed by entries 46 and 47 around Period::MaxDays;
        // other notices carry their own entry.
        const QString text = notice->tooMany
                                 ? ctx.entry(46) + QString::number(Period::MaxDays) + ctx.entry(47)
                                 : ctx.entry(notice->entry);
        ctx.feedback().showMessage(text, MessageKind::Information);
    }
}

qint64 StatisticsPage::axisMillis(const QDate& day) const {
    // Every point, axis end and hover test goes through this, so all of them agree on where a day
    // sits.
    return dayMillis(day) + localShift_;
}

// Returns -1 for an empty graph or a position outside the plot area. Otherwise it returns the
// nearest day, valued or not, with ties going to the earlier day. The binary search relies on
// graph_.points being in ascending day order. Example: 0.4 days after day D, with D+1 next, picks
// D.
int StatisticsPage::pointAt(const QPoint& viewPosition) const {
    if (graph_.points.empty()) return -1;
    const QPointF inChart = graphChart_->mapFromScene(GraficoMostrado->mapToScene(viewPosition));
    if (!graphChart_->plotArea().contains(inChart)) return -1;
    const double x = graphChart_->mapToValue(inChart, series_).x();
    const auto& points = graph_.points;
    auto after =
        std::lower_bound(points.begin(), points.end(), x, [this](const GraphPoint& p, double v) {
            return double(axisMillis(p.day)) < v;
        });
    if (after == points.end()) return int(points.size()) - 1;
    if (after == points.begin()) return 0;
    const auto before = std::prev(after);
    const bool nearer = x - double(axisMillis(before->day)) <= double(axisMillis(after->day)) - x;
    return int((nearer ? before : after) - points.begin());
}

void StatisticsPage::GraficoMostradoMouseMove(const QPoint& viewPosition) {
    const int j = pointAt(viewPosition);
    if (j < 0) return;
    const GraphPoint& p = graph_.points[std::size_t(j)];
    V_Fecha->setText(graphDateText(p.day));
    // A day without a value shows its date but an empty value.
    V_Valor->setText(p.valued ? graphValueText(kind_, p.value) : QString());
}

bool StatisticsPage::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse moves over the chart's viewport are handled, and only once a context is attached.
    // Every event still goes on to BookPage::eventFilter, so none is consumed here.
    if (GraficoMostrado && watched == GraficoMostrado->viewport() &&
        event->type() == QEvent::MouseMove && ctx_)
        runGuarded(ctx_->settings, [&] {
            GraficoMostradoMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        });
    return BookPage::eventFilter(watched, event);
}

} // namespace tessera
