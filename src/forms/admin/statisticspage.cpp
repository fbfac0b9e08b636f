/*
 * Builds the admin console's statistics page in code. The admin checks users and books in two
 * filtered lists, picks a period and a result count, and start() then calls adminstats::run and
 * waits in that call until it returns. The constructor calls build, connectControls and
 * applyLanguage in that order, because the last two use the widgets that build creates. List items
 * carry their index into users_ or books_ under IndexRole, and request() reads those indexes back
 * to build the run. After a run, results_ feeds the table, and changing the current row fills the
 * details box through showDetails and reader_. running_ is shared by updateStart, the Cancelar
 * button and the request's running callback.
 */
#include "forms/admin/statisticspage.h"

#include "network/netconfig.h"
#include "shell/context.h"
#include "shell/eventspause.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace tessera::admin {

namespace {
// fillUsers skips a user whose name equals this exactly; QString comparison is case sensitive, so
// "admin" would still be listed.
const QString AdminName = QStringLiteral("Admin");
// Keeps each item's position in users_ or books_, because filtering makes list rows and vector
// positions differ. For example, with users_ = [Admin, Ana, Luis], Ana is row 0 of the list but
// carries 1.
constexpr int IndexRole = Qt::UserRole;
// The middle of the slider's 0..10 range; applyMode puts the slider back to it on every mode
// change.
constexpr int SliderDefault = 5;

// Sets the object name and returns the same pointer, so a widget is created and named in one
// expression; the widget must not be null.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Selection is turned off, so the check state is the only choice the page reads from these lists.
QListWidget* checkList(const char* name) {
    auto* list = named(new QListWidget, name);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

// Returns at the first checked item; an empty list gives false, which keeps Comenzar disabled.
bool anyChecked(const QListWidget& list) {
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) return true;
    return false;
}

// The indexes (into the page's users or books) of the checked entries, in list order.
std::vector<int> checkedIndexes(const QListWidget& list) {
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            out.push_back(list.item(i)->data(IndexRole).toInt());
    return out;
}

// The count, a space, then percentText for count out of answers; for example, count 7 of 20
// answers gives "7 " followed by percentText(7, 20).
QString countWithShare(int count, int answers) {
    return QString::number(count) + QLatin1Char(' ') + adminstats::percentText(count, answers);
}
} // namespace

// Order matters: connectControls and applyLanguage need the widgets from build, and clearDetails
// hides the option rows. Cancelar and Exportar stay off until a run, and updateStart leaves
// Comenzar off while both lists are still empty.
StatisticsPage::StatisticsPage(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Estadisticas"));
    // The default chooser; setPathChooser can replace it before Exportar is used.
    choosePath_ = fileDialogChooser(this, ctx_);
    build();
    connectControls();
    applyLanguage();
    clearDetails();
    Btn_Cancelar->setEnabled(false);
    Btn_Exportar->setEnabled(false);
    updateStart();
}

void StatisticsPage::build() {
    // Both radio buttons have the same parent box, so Qt's auto-exclusivity keeps exactly one of
    // them checked.
    RG_ModoAnalisis = named(new QGroupBox, "RG_ModoAnalisis");
    automatic_ = new QRadioButton(RG_ModoAnalisis);
    manual_ = new QRadioButton(RG_ModoAnalisis);
    automatic_->setChecked(true);
    auto* modes = new QHBoxLayout(RG_ModoAnalisis);
    modes->addWidget(automatic_);
    modes->addWidget(manual_);

    // One column of the users and one of the books: heading, filter, check list, buttons.
    const auto listColumn = [](QLabel*& heading, const char* headingName, QLabel*& filterLabel,
                               const char* filterLabelName, QComboBox*& filter,
                               const char* filterName, QListWidget*& list, const char* listName,
                               QPushButton*& all, const char* allName, QPushButton*& none,
                               const char* noneName) {
        // The lambda writes every widget into the caller's reference arguments, so one body builds
        // both columns; the returned layout has no parent until left adopts it.
        auto* column = new QVBoxLayout;
        heading = named(new QLabel, headingName);
        filterLabel = named(new QLabel, filterLabelName);
        filter = named(new QComboBox, filterName);
        auto* top = new QHBoxLayout;
        top->addWidget(heading);
        top->addStretch();
        top->addWidget(filterLabel);
        top->addWidget(filter);
        column->addLayout(top);
        list = checkList(listName);
        // Stretch 1 gives the check list the column's spare height.
        column->addWidget(list, 1);
        all = named(new QPushButton, allName);
        none = named(new QPushButton, noneName);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(all);
        buttons->addWidget(none);
        column->addLayout(buttons);
        return column;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(RG_ModoAnalisis);
    // Both columns get stretch 1, so the users and books lists split the left side's height
    // equally.
    left->addLayout(listColumn(L_Est_Usuarios, "L_Est_Usuarios", L_Filtro_usuarios,
                               "L_Filtro_usuarios", LD_Filtro_usuarios, "LD_Filtro_usuarios",
                               Est_Lista_Usuarios, "Est_Lista_Usuarios", Btn_Usuarios_Todos,
                               "Btn_Usuarios_Todos", Btn_Usuarios_Ninguno, "Btn_Usuarios_Ninguno"),
                    1);
    left->addLayout(listColumn(L_Est_Libros, "L_Est_Libros", L_Filtro_Libros, "L_Filtro_Libros",
                               LD_Filtro_Libros, "LD_Filtro_Libros", Est_Lista_Libros,
                               "Est_Lista_Libros", Btn_Libros_Todos, "Btn_Libros_Todos",
                               Btn_Libros_Ninguno, "Btn_Libros_Ninguno"),
                    1);

    // The range lies in its group, which stays lit while the range itself is off.
    GB_Est_Fechas = named(new QGroupBox, "GB_Est_Fechas");
    Panel_Fechas = named(new QWidget, "Panel_Fechas");
    auto* range = new QVBoxLayout(GB_Est_Fechas);
    // Zero margins let Panel_Fechas fill the group box; applyMode enables and disables the panel,
    // not the box.
    range->setContentsMargins(0, 0, 0, 0);
    range->addWidget(Panel_Fechas);
    L_Desde = named(new QLabel, "L_Desde");
    DT_Desde = named(new QDateEdit, "DT_Desde");
    L_Hasta = named(new QLabel, "L_Hasta");
    DT_Hasta = named(new QDateEdit, "DT_Hasta");
    for (QDateEdit* date : {DT_Desde, DT_Hasta}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    LD_Todos = named(new QCheckBox, "LD_Todos");
    auto* dates = new QGridLayout(Panel_Fechas);
    dates->addWidget(L_Desde, 0, 0);
    dates->addWidget(DT_Desde, 0, 1);
    dates->addWidget(L_Hasta, 1, 0);
    dates->addWidget(DT_Hasta, 1, 1);
    // LD_Todos spans both grid columns; request() passes its state as the third part of the
    // period, and automatic mode clears it.
    dates->addWidget(LD_Todos, 2, 0, 1, 2);

    L_Resultados = named(new QLabel, "L_Resultados");
    LD_Resultados = named(new QSpinBox, "LD_Resultados");
    // The spin box keeps its value within adminstats' bounds, so request() never sends a count
    // outside them.
    LD_Resultados->setRange(adminstats::MinResults, adminstats::MaxResults);
    LD_Resultados->setValue(adminstats::DefaultResults);
    Panel_Influencia_Antiguedad = named(new QGroupBox, "Panel_Influencia_Antiguedad");
    LD_InfluenciaTemporal = named(new QSlider(Qt::Horizontal), "LD_InfluenciaTemporal");
    LD_InfluenciaTemporal->setRange(0, 10);
    LD_InfluenciaTemporal->setValue(SliderDefault);
    (new QVBoxLayout(Panel_Influencia_Antiguedad))->addWidget(LD_InfluenciaTemporal);
    LD_Resultados->setMaximumWidth(90);
    auto* results = new QHBoxLayout;
    results->addWidget(L_Resultados);
    results->addWidget(LD_Resultados);
    results->addStretch();
    auto* count = new QVBoxLayout;
    count->addLayout(results);
    count->addWidget(Panel_Influencia_Antiguedad);

    Btn_Comenzar = named(new QPushButton, "Btn_Comenzar");
    Btn_Cancelar = named(new QPushButton, "Btn_Cancelar");
    Btn_Exportar = named(new QPushButton, "Btn_Exportar");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Btn_Comenzar);
    buttons->addWidget(Btn_Cancelar);
    buttons->addWidget(Btn_Exportar);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(GB_Est_Fechas);
    top->addLayout(count);
    top->addLayout(buttons);

    L_Est_Resultados = named(new QLabel, "L_Est_Resultados");
    Est_Lista_Registros = named(new QTableView, "Est_Lista_Registros");
    // The view reads results_ directly, so setEntries in start() and openConsole refreshes the
    // table with no further calls.
    Est_Lista_Registros->setModel(&results_);
    // One whole row at a time and no editing; the currentRowChanged connection in connectControls
    // turns the current row into showDetails.
    Est_Lista_Registros->setSelectionBehavior(QAbstractItemView::SelectRows);
    Est_Lista_Registros->setSelectionMode(QAbstractItemView::SingleSelection);
    Est_Lista_Registros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Est_Lista_Registros->verticalHeader()->hide();
    Est_Lista_Registros->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* header = Est_Lista_Registros->horizontalHeader();
    // Column 0 starts at 140 pixels and can be resized by the user, column 1 takes the remaining
    // width, and column 2 fits its contents.
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->resizeSection(0, 140);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    GB_Est_Detalles = named(new QGroupBox, "GB_Est_Detalles");
    L_Est_Pregunta = named(new QLabel, "L_Est_Pregunta");
    L_Est_Pregunta->setWordWrap(true);
    L_N_Est_Preguntas = named(new QLabel, "L_N_Est_Preguntas");
    LN_Est_Preguntas = named(new QLabel, "LN_Est_Preguntas");
    L_N_Est_Correctas = named(new QLabel, "L_N_Est_Correctas");
    LN_Est_Correctas = named(new QLabel, "LN_Est_Correctas");
    L_N_Est_Incorrectas = named(new QLabel, "L_N_Est_Incorrectas");
    LN_Est_Incorrectas = named(new QLabel, "LN_Est_Incorrectas");
    L_Est_Opciones = named(new QLabel, "L_Est_Opciones");
    auto* counts = new QGridLayout;
    counts->addWidget(L_N_Est_Preguntas, 0, 0);
    counts->addWidget(LN_Est_Preguntas, 0, 1);
    counts->addWidget(L_N_Est_Correctas, 1, 0);
    counts->addWidget(LN_Est_Correctas, 1, 1);
    counts->addWidget(L_N_Est_Incorrectas, 2, 0);
    counts->addWidget(LN_Est_Incorrectas, 2, 1);
    counts->setRowStretch(3, 1);
    auto* options = new QGridLayout;
    options->addWidget(L_Est_Opciones, 0, 0, 1, 3);
    // The percentage labels use a monospace copy of the page font, so each character takes the
    // same width on every option row.
    QFont fixed = font();
    fixed.setFamily(QStringLiteral("monospace"));
    // Option o takes grid row o + 1, because row 0 holds the L_Est_Opciones heading, and its
    // object names count from 1.
    for (int o = 0; o < adminstats::OptionCount; ++o) {
        L_Est_Opcion[o] = new QLabel;
        L_Est_Opcion[o]->setObjectName(QStringLiteral("L_Est_Opcion%1").arg(o + 1));
        N_Opcion[o] = new QLabel;
        N_Opcion[o]->setObjectName(QStringLiteral("N_Opcion%1").arg(o + 1));
        N_Opcion[o]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        P_Opcion[o] = new QLabel;
        P_Opcion[o]->setObjectName(QStringLiteral("P_Opcion%1").arg(o + 1));
        P_Opcion[o]->setFont(fixed);
        options->addWidget(L_Est_Opcion[o], o + 1, 0);
        options->addWidget(N_Opcion[o], o + 1, 1);
        options->addWidget(P_Opcion[o], o + 1, 2);
    }
    options->setColumnStretch(0, 1);
    Img_Est_Imagen = named(new QLabel, "Img_Est_Imagen");
    // A fixed 140×105 box; showDetails scales each picture to fit this size.
    Img_Est_Imagen->setFixedSize(140, 105);
    Img_Est_Imagen->setAlignment(Qt::AlignCenter);
    auto* details = new QGridLayout(GB_Est_Detalles);
    details->addWidget(L_Est_Pregunta, 0, 0, 1, 3);
    details->addLayout(counts, 1, 0);
    details->addLayout(options, 1, 1);
    details->addWidget(Img_Est_Imagen, 1, 2, Qt::AlignTop);
    details->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(L_Est_Resultados);
    right->addWidget(Est_Lista_Registros, 1);
    right->addWidget(GB_Est_Detalles);

    // The left column gets no stretch, so extra width goes to the right side with the table.
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(left, 0);
    page->addLayout(right, 1);
    Est_Lista_Usuarios->setMinimumWidth(230);
}

void StatisticsPage::connectControls() {
    // Every handler below is wrapped in guarded with these settings, except the one for Cancelar.
    const Settings& s = ctx_.settings;
    connect(automatic_, &QRadioButton::clicked, this, guarded(s, [this] { applyMode(); }));
    connect(manual_, &QRadioButton::clicked, this, guarded(s, [this] { applyMode(); }));
    // A filter change rebuilds the list, and fillUsers and fillBooks keep the checks of entries
    // that are still shown.
    connect(LD_Filtro_usuarios, &QComboBox::currentIndexChanged, this,
            guarded(s, [this] { fillUsers(); }));
    connect(LD_Filtro_Libros, &QComboBox::currentIndexChanged, this,
            guarded(s, [this] { fillBooks(); }));
    // itemChanged fires when a check box is toggled, so Comenzar's state follows each check.
    for (QListWidget* list : {Est_Lista_Usuarios, Est_Lista_Libros})
        connect(list, &QListWidget::itemChanged, this, guarded(s, [this] { updateStart(); }));
    connect(Btn_Usuarios_Todos, &QPushButton::clicked, this,
            guarded(s, [this] { checkAll(*Est_Lista_Usuarios, true); }));
    connect(Btn_Usuarios_Ninguno, &QPushButton::clicked, this,
            guarded(s, [this] { checkAll(*Est_Lista_Usuarios, false); }));
    connect(Btn_Libros_Todos, &QPushButton::clicked, this,
            guarded(s, [this] { checkAll(*Est_Lista_Libros, true); }));
    connect(Btn_Libros_Ninguno, &QPushButton::clicked, this,
            guarded(s, [this] { checkAll(*Est_Lista_Libros, false); }));
    connect(Btn_Comenzar, &QPushButton::clicked, this, guarded(s, [this] { start(); }));
    // "Cancelar" is the one control that acts while the run holds the events.
    connect(Btn_Cancelar, &QPushButton::clicked, this, [this] { running_ = false; });
    connect(Btn_Exportar, &QPushButton::clicked, this, guarded(s, [this] {
                // Exports the entries the table currently holds, to the path that choosePath_
                // gives.
                exportCsv(ctx_, choosePath_, adminstats::resultsCsv(results_.entries()));
            }));
    // The selection model exists only after build has called setModel, so connectControls must run
    // after build.
    connect(Est_Lista_Registros->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded(s, [this](const QModelIndex& current, const QModelIndex&) {
                showDetails(current.row());
            }));
}

void StatisticsPage::applyLanguage() {
    // Every caption comes from ctx_.entry by number; fillFilter also refills both filter combos in
    // the current language.
    RG_ModoAnalisis->setTitle(ctx_.entry(541));
    automatic_->setText(ctx_.entry(499));
    manual_->setText(ctx_.entry(500));
    L_Est_Usuarios->setText(ctx_.entry(542));
    L_Est_Libros->setText(ctx_.entry(543));
    for (QLabel* label : {L_Filtro_usuarios, L_Filtro_Libros})
        label->setText(ctx_.entry(528));
    fillFilter(*LD_Filtro_usuarios, ctx_);
    fillFilter(*LD_Filtro_Libros, ctx_);
    for (QPushButton* all : {Btn_Usuarios_Todos, Btn_Libros_Todos})
        all->setText(ctx_.entry(90));
    for (QPushButton* none : {Btn_Usuarios_Ninguno, Btn_Libros_Ninguno})
        none->setText(ctx_.entry(91));
    GB_Est_Fechas->setTitle(ctx_.entry(561));
    L_Desde->setText(ctx_.entry(279));
    L_Hasta->setText(ctx_.entry(280));
    LD_Todos->setText(ctx_.entry(545));
    L_Resultados->setText(ctx_.entry(544));
    Panel_Influencia_Antiguedad->setTitle(ctx_.entry(546));
    Btn_Comenzar->setText(ctx_.entry(74));
    Btn_Cancelar->setText(ctx_.entry(72));
    Btn_Exportar->setText(ctx_.entry(ExportCaption));
    L_Est_Resultados->setText(ctx_.entry(560));
    results_.setHeaders({ctx_.entry(534), ctx_.entry(410), ctx_.entry(552)});
    GB_Est_Detalles->setTitle(ctx_.entry(562));
    L_N_Est_Preguntas->setText(ctx_.entry(553));
    L_N_Est_Correctas->setText(ctx_.entry(554));
    L_N_Est_Incorrectas->setText(ctx_.entry(555));
    L_Est_Opciones->setText(ctx_.entry(564));
}

void StatisticsPage::setUsers(const std::vector<UserRecord>& users) {
    // The list is rebuilt at once, so item indexes refer to this new copy and never to the old
    // vector.
    users_ = users;
    fillUsers();
}

void StatisticsPage::setBooks(const std::vector<NetBookRecord>& books) {
    books_ = books;
    fillBooks();
}

// Clears the results and details, sets both filters and the date range, and applies the configured
// mode last, because automatic mode overwrites the result count and dates again.
void StatisticsPage::openConsole(const NetConfig& config) {
    reader_.forget();
    results_.setEntries({});
    clearDetails();
    Btn_Exportar->setEnabled(false);
    LD_Filtro_usuarios->setCurrentIndex(AllEntries);
    LD_Filtro_Libros->setCurrentIndex(AllEntries);
    fillUsers();
    fillBooks();
    setStatisticsPeriod(config.statisticsPeriodDays);
    // Together with setStatisticsPeriod, this makes the range end today and start that many days
    // earlier; for example, 30 days puts DT_Desde 30 days before DT_Hasta.
    DT_Hasta->setDate(ctx_.clock().now().date());
    LD_Resultados->setValue(adminstats::DefaultResults);
    setAutomaticMode(config.automaticAnalysis);
}

void StatisticsPage::setAutomaticMode(bool automatic) {
    (automatic ? automatic_ : manual_)->setChecked(true);
    applyMode();
}

void StatisticsPage::setStatisticsPeriod(int days) {
    // Kept so that applyMode can rebuild the same range later in automatic mode.
    periodDays_ = days;
    DT_Desde->setDate(ctx_.clock().now().date().addDays(-days));
}

void StatisticsPage::enter() {
    // Refills both lists from users_ and books_; applyMode then resets the filters and checks all
    // shown entries.
    reader_.forget();
    fillUsers();
    fillBooks();
    applyMode();
    Btn_Cancelar->setEnabled(false);
    updateStart();
}

void StatisticsPage::fillUsers() {
    // Checked names are saved before clear(), so after a filter change an entry shown again keeps
    // its check; two users with the same name share it.
    QSet<QString> checked;
    for (int i = 0; i < Est_Lista_Usuarios->count(); ++i)
        if (Est_Lista_Usuarios->item(i)->checkState() == Qt::Checked)
            checked << Est_Lista_Usuarios->item(i)->text();
    // Blocks itemChanged while items are added, so updateStart runs once at the end instead of
    // once per item.
    const QSignalBlocker quiet(Est_Lista_Usuarios);
    Est_Lista_Usuarios->clear();
    for (std::size_t i = 0; i < users_.size(); ++i) {
        const UserRecord& u = users_[i];
        // A skipped entry still advances i, so IndexRole always holds the position in users_, not
        // the row.
        if (u.name == AdminName || !passes(LD_Filtro_usuarios->currentIndex(), u.inactive))
            continue;
        auto* item = new QListWidgetItem(u.name, Est_Lista_Usuarios);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(u.name) ? Qt::Checked : Qt::Unchecked);
        item->setData(IndexRole, int(i));
    }
    updateStart();
}

void StatisticsPage::fillBooks() {
    QSet<QString> checked;
    for (int i = 0; i < Est_Lista_Libros->count(); ++i)
        if (Est_Lista_Libros->item(i)->checkState() == Qt::Checked)
            checked << Est_Lista_Libros->item(i)->text();
    const QSignalBlocker quiet(Est_Lista_Libros);
    Est_Lista_Libros->clear();
    for (std::size_t i = 0; i < books_.size(); ++i) {
        const NetBookRecord& b = books_[i];
        // Books are filtered only by the combo; no name is left out as with users.
        if (!passes(LD_Filtro_Libros->currentIndex(), b.inactive)) continue;
        auto* item = new QListWidgetItem(b.name, Est_Lista_Libros);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(b.name) ? Qt::Checked : Qt::Unchecked);
        item->setData(IndexRole, int(i));
    }
    updateStart();
}

// Automatic: every user, every active book, 100 results and the default period, nothing
// to change. Manual: the same choices to start from, all open to change.
void StatisticsPage::applyMode() {
    const bool automatic = automatic_->isChecked();
    {
        // The blockers stop each setCurrentIndex from rebuilding a list through its handler; both
        // lists are refilled once below.
        const QSignalBlocker quietUsers(LD_Filtro_usuarios);
        const QSignalBlocker quietBooks(LD_Filtro_Libros);
        LD_Filtro_usuarios->setCurrentIndex(AllEntries);
        // Users start from all entries, books from active ones only.
        LD_Filtro_Libros->setCurrentIndex(ActiveOnly);
    }
    fillUsers();
    fillBooks();
    // Manual mode also starts with every shown entry checked; only the enabled state below
    // differs.
    checkAll(*Est_Lista_Usuarios, true);
    checkAll(*Est_Lista_Libros, true);
    LD_InfluenciaTemporal->setValue(SliderDefault);
    // The braced list mixes pointer types, so the element type must be named as QWidget* for the
    // loop to compile.
    for (QWidget* w : std::initializer_list<QWidget*>{
             LD_Filtro_usuarios, L_Filtro_usuarios, Est_Lista_Usuarios, Btn_Usuarios_Todos,
             Btn_Usuarios_Ninguno, LD_Filtro_Libros, L_Filtro_Libros, Est_Lista_Libros,
             Btn_Libros_Todos, Btn_Libros_Ninguno, LD_Resultados, L_Resultados,
             Panel_Influencia_Antiguedad, Panel_Fechas})
        w->setEnabled(!automatic);
    // Only automatic mode resets the count, dates and LD_Todos; manual mode keeps the current
    // values as they stand.
    if (automatic) {
        LD_Resultados->setValue(adminstats::DefaultResults);
        const QDate today = ctx_.clock().now().date();
        DT_Hasta->setDate(today);
        DT_Desde->setDate(today.addDays(-periodDays_));
        LD_Todos->setChecked(false);
    }
}

void StatisticsPage::checkAll(QListWidget& list, bool on) {
    {
        // Blocks itemChanged while the items are changed, so updateStart runs once afterwards.
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    updateStart();
}

void StatisticsPage::updateStart() {
    // Comenzar needs no run in progress and at least one checked entry in each list.
    Btn_Comenzar->setEnabled(!running_ && anyChecked(*Est_Lista_Usuarios) &&
                             anyChecked(*Est_Lista_Libros));
}

adminstats::RunRequest StatisticsPage::request() {
    adminstats::RunRequest r;
    for (int i : checkedIndexes(*Est_Lista_Usuarios))
        r.userFolders.push_back(
            userFolderNameFor(users_[std::size_t(i)].name, users_[std::size_t(i)].number));
    for (int i : checkedIndexes(*Est_Lista_Libros))
        r.books.push_back(books_[std::size_t(i)]);
    // From date, to date, and LD_Todos' state.
    r.period = {DT_Desde->date(), DT_Hasta->date(), LD_Todos->isChecked()};
    r.results = LD_Resultados->value();
    // These callbacks capture this and are called during adminstats::run inside start(), while the
    // page exists.
    r.running = [this] { return running_; };
    r.status = [this](const QString& text) { emit statusText(text); };
    r.progress = [this](int percent) { emit progress(percent); };
    // A network book whose file went is told, not a reason to stop the Admin's program.
    r.errorMode = ErrorMode::NotFatal;
    return r;
}

void StatisticsPage::start() {
    running_ = true;
    reader_.forget();
    results_.setEntries({});
    clearDetails();
    // While it runs, only "Cancelar" answers on this page; the frame holds the others.
    std::vector<std::pair<QWidget*, bool>> held;
    // Only direct children are disabled; a disabled group box also disables everything inside it.
    // The saved states let widgets that automatic mode had disabled stay disabled afterwards.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != Btn_Cancelar) held.emplace_back(w, w->isEnabled());
    for (auto& [w, on] : held)
        w->setEnabled(false);
    Btn_Cancelar->setEnabled(true);
    emit busyChanged(true);
    adminstats::RunResult result;
    {
        // The pause lasts only as long as the run, and it ends before any widget is re-enabled.
        const EventsPause pause(ctx_.settings);
        result = adminstats::run(ctx_, request());
    }
    // running_ is cleared before updateStart, so Comenzar can be enabled again.
    running_ = false;
    reader_.forget();
    for (auto& [w, on] : held)
        w->setEnabled(on);
    // Shows whatever entries the run returned; Exportar is enabled only when there is at least one
    // row.
    results_.setEntries(std::move(result.entries));
    Btn_Cancelar->setEnabled(false);
    Btn_Exportar->setEnabled(results_.rowCount() > 0);
    updateStart();
    // An empty status text and a progress of -1 close the run's reports, and busyChanged(false)
    // then releases the frame.
    emit statusText(QString());
    emit progress(-1);
    emit busyChanged(false);
}

void StatisticsPage::clearDetails() {
    // The option rows are hidden, not just cleared, so showDetails shows only the options a record
    // has.
    L_Est_Pregunta->clear();
    for (QLabel* l : {LN_Est_Preguntas, LN_Est_Correctas, LN_Est_Incorrectas})
        l->clear();
    for (int o = 0; o < adminstats::OptionCount; ++o)
        for (QLabel* l : {L_Est_Opcion[o], N_Opcion[o], P_Opcion[o]})
            l->hide();
    Img_Est_Imagen->clear();
    Img_Est_Imagen->hide();
}

void StatisticsPage::showDetails(int row) {
    clearDetails();
    // currentRowChanged gives row -1 when no row is current; this check then leaves the box empty.
    if (row < 0 || row >= results_.rowCount()) return;
    const adminstats::ResultEntry& e = results_.entries()[std::size_t(row)];
    const adminstats::Tally& t = e.tally;
    LN_Est_Preguntas->setText(QString::number(t.answers));
    LN_Est_Correctas->setText(countWithShare(t.right, t.answers));
    LN_Est_Incorrectas->setText(countWithShare(t.wrong(), t.answers));
    // With no record, the entry's own question text is shown and the options and picture stay
    // hidden.
    const auto record = reader_.record(ctx_, e.bookName, e.record);
    L_Est_Pregunta->setText(record ? record->Pregunta : e.question);
    if (!record) return;
    for (int o = 0; o < adminstats::OptionCount; ++o) {
        const QString& text = record->Opcion[std::size_t(o)];
        // Empty options stay hidden; a record with three filled options shows three rows.
        if (text.isEmpty()) continue;
        L_Est_Opcion[o]->setText(QStringLiteral("%1. ").arg(o + 1) + text);
        N_Opcion[o]->setText(QString::number(t.options[std::size_t(o)]));
        // Each option's count, and its share as percentText of that count out of the total
        // answers.
        P_Opcion[o]->setText(adminstats::percentText(t.options[std::size_t(o)], t.answers));
        for (QLabel* l : {L_Est_Opcion[o], N_Opcion[o], P_Opcion[o]})
            l->show();
    }
    // QImage::fromData gives a null image for empty or unreadable bytes, and then the picture box
    // stays hidden.
    const QImage picture = QImage::fromData(reader_.picture(*record));
    if (!picture.isNull()) {
        Img_Est_Imagen->setPixmap(QPixmap::fromImage(
            picture.scaled(Img_Est_Imagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        Img_Est_Imagen->show();
    }
}

} // namespace tessera::admin
