/*
 * Builds the console's computers page: a two-column list of registered computers, counters, and a
 * details panel whose location and description can be edited and saved. loadComputers rereads the
 * records, rebuilds the model and reselects the previous identifier, which shows or clears that
 * computer's details. showComputer and clearDetails change the fields with showing_ set, so the
 * edit handlers enable Salvar only for the user's own typing. showPresence, called from outside
 * with a snapshot, fills the user column, icons and connection counters using the totals
 * loadComputers stored. Toggling and saving act on the selected identifier and then reload.
 */
#include "forms/admin/computerspage.h"

#include "forms/admin/consolelists.h"
#include "forms/admin/consolepieces.h"
#include "forms/admin/consolestate.h"
#include "forms/named.h"
#include "network/administration.h"
#include "shell/context.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tessera {

namespace {
// Entry numbers for the Activar button caption, chosen by whether the shown computer is inactive.
constexpr int EntryActivate = 95, EntryDeactivate = 96;
} // namespace

ComputersPage::ComputersPage(Context& ctx, ConsoleState& console, QWidget* parent)
    : QWidget(parent), ctx_(ctx), console_(console), model_(new ConsoleListModel(2, this)) {
    L_Ordenadores_Lista =
        named(new QLabel(QStringLiteral("Ordenadores:"), this), "L_Ordenadores_Lista");
    Lista_Ordenadores = consoleList(this, "Lista_Ordenadores", model_,
                                    {QStringLiteral("Identificador"), QStringLiteral("Usuario")});
    auto* counters = new QGridLayout;
    LD_Ordenadores_Totales = counter(this, counters, "L_Ordenadores_Totales",
                                     "LD_Ordenadores_Totales", QStringLiteral("Totales:"));
    LD_Ordenadores_Activos = counter(this, counters, "L_Ordenadores_Activos",
                                     "LD_Ordenadores_Activos", QStringLiteral("Activos:"));
    LD_Ordenadores_Conectados = counter(this, counters, "L_Ordenadores_Conectados",
                                        "LD_Ordenadores_Conectados", QStringLiteral("Conectados:"));
    LD_Ordenadores_NoConectados =
        counter(this, counters, "L_Ordenadores_NoConectados", "LD_Ordenadores_NoConectados",
                QStringLiteral("No conectados:"));
    LD_Ordenadores_Inactivos = counter(this, counters, "L_Ordenadores_Inactivos",
                                       "LD_Ordenadores_Inactivos", QStringLiteral("Inactivos:"));

    GB_Ordenador_Detalles = named(new QGroupBox(QStringLiteral("Detalles del ordenador"), this),
                                  "GB_Ordenador_Detalles");
    QWidget* box = GB_Ordenador_Detalles;
    auto* grid = new QGridLayout(box);
    LD_Ordenadores_Identificador =
        detailField(box, grid, "L_Ordenadores_Identificador", "LD_Ordenadores_Identificador",
                    QStringLiteral("Identificador:"));
    LD_Ordenadores_Localizacion =
        detailField(box, grid, "L_Ordenadores_Localizacion", "LD_Ordenadores_Localizacion",
                    QStringLiteral("Localización:"));
    // Location is the only editable line field, capped at LocationCapacity (32) characters.
    LD_Ordenadores_Localizacion->setReadOnly(false);
    LD_Ordenadores_Localizacion->setMaxLength(LocationCapacity);
    // The description takes the row after identifier and location; the stretch set on this same
    // row below gives it the spare height.
    const int row = grid->rowCount();
    grid->addWidget(
        named(new QLabel(QStringLiteral("Descripción:"), box), "L_Ordenadores_Descripcion"), row,
        0, Qt::AlignTop);
    LD_Ordenadores_Descripcion = named(new QPlainTextEdit(box), "LD_Ordenadores_Descripcion");
    grid->addWidget(LD_Ordenadores_Descripcion, row, 1, 1, 2);
    // The icon is created before the state field so detailField can place it beside Estado.
    Im_Ordenadores_Estado = named(new QLabel(box), "Im_Ordenadores_Estado");
    LD_Ordenadores_Estado = detailField(box, grid, "L_Ordenadores_Estado", "LD_Ordenadores_Estado",
                                        QStringLiteral("Estado:"), Im_Ordenadores_Estado);
    grid->setRowStretch(row, 1);

    Btn_Ordenadores_Activar =
        named(new QPushButton(QStringLiteral("Activar"), this), "Btn_Ordenadores_Activar");
    Btn_Ordenadores_Salvar =
        named(new QPushButton(QStringLiteral("Salvar"), this), "Btn_Ordenadores_Salvar");

    auto* left = new QVBoxLayout;
    left->addWidget(L_Ordenadores_Lista);
    left->addWidget(Lista_Ordenadores, 1);
    left->addLayout(counters);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(GB_Ordenador_Detalles, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Ordenadores_Activar);
    buttons->addWidget(Btn_Ordenadores_Salvar);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    Settings& s = ctx_.settings;
    connect(Lista_Ordenadores->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            consoleHandler(s, console_, [this] { showComputer(); }));
    connect(Btn_Ordenadores_Activar, &QPushButton::clicked, this,
            consoleHandler(s, console_, [this] { toggleComputer(); }));
    connect(Btn_Ordenadores_Salvar, &QPushButton::clicked, this,
            consoleHandler(s, console_, [this] { saveComputer(); }));
    // Enables Salvar only for user edits with a computer selected; while showing_ is set, the
    // change came from code.
    const auto edited = [this] {
        if (!showing_) Btn_Ordenadores_Salvar->setEnabled(!selectedIdentifier().isEmpty());
    };
    connect(LD_Ordenadores_Localizacion, &QLineEdit::textChanged, this, edited);
    connect(LD_Ordenadores_Descripcion, &QPlainTextEdit::textChanged, this, [this, edited] {
        // The register keeps 255 characters of the description.
        if (LD_Ordenadores_Descripcion->toPlainText().size() > DescriptionCapacity) {
            QTextCursor cursor = LD_Ordenadores_Descripcion->textCursor();
            LD_Ordenadores_Descripcion->setPlainText(
                LD_Ordenadores_Descripcion->toPlainText().left(DescriptionCapacity));
            cursor.movePosition(QTextCursor::End);
            LD_Ordenadores_Descripcion->setTextCursor(cursor);
        }
        edited();
    });
    clearDetails();
}

void ComputersPage::loadComputers() {
    // The identifier is taken before the rows are replaced, so the same computer can be reselected
    // afterwards.
    const QString selected = selectedIdentifier();
    // A failed read gives an empty list, and all counters then show zero.
    const auto computers = readComputers(ctx_).value_or(std::vector<ComputerRecord>{});
    std::vector<ConsoleRow> rows;
    active_ = 0;
    for (const ComputerRecord& computer : computers) {
        // The user column starts empty; it is filled by the next showPresence. Inactive rows get
        // the Inactive presence and others Neutral.
        rows.push_back({computer.identifier, computer.inactive,
                        computer.inactive ? presence::Inactive : presence::Neutral, false, -1,
                        {computer.identifier, QString()}});
        active_ += computer.inactive ? 0 : 1;
    }
    // total_ and active_ are kept for showPresence, which recomputes the connected and
    // not-connected counters from them.
    total_ = int(computers.size());
    model_->setRows(std::move(rows));
    LD_Ordenadores_Totales->setText(counterText(total_));
    LD_Ordenadores_Activos->setText(counterText(active_));
    LD_Ordenadores_Inactivos->setText(counterText(total_ - active_));
    // Reselecting also refreshes the panel: it shows the computer again, or clears it if the
    // computer is gone.
    selectIdentifier(selected);
}

void ComputersPage::enter() {
    // After the reload, Salvar stays disabled until the user edits a field.
    loadComputers();
    Btn_Ordenadores_Activar->setEnabled(!selectedIdentifier().isEmpty());
    Btn_Ordenadores_Salvar->setEnabled(false);
}

QString ComputersPage::selectedIdentifier() const {
    const int row = Lista_Ordenadores->currentIndex().row();
    return row >= 0 && row < model_->size() ? model_->row(row).key : QString();
}

void ComputersPage::selectIdentifier(const QString& identifier) {
    // An empty identifier skips the search and clears the selection.
    const int row = identifier.isEmpty() ? -1 : model_->find(identifier);
    Lista_Ordenadores->setCurrentIndex(row >= 0 ? model_->index(row, 1) : QModelIndex());
    if (row >= 0)
        showComputer();
    else
        clearDetails();
}

// Returns identifiers in model order. showPresence pairs snapshot.computers with rows by index, so
// this order is what lines them up.
QStringList ComputersPage::rowIdentifiers() const {
    QStringList identifiers;
    for (const ConsoleRow& row : model_->rows())
        identifiers << row.key;
    return identifiers;
}

void ComputersPage::clearDetails() {
    // showing_ keeps the textChanged handlers from treating the clearing as an edit.
    showing_ = true;
    for (QLineEdit* field : GB_Ordenador_Detalles->findChildren<QLineEdit*>())
        field->clear();
    LD_Ordenadores_Descripcion->clear();
    Im_Ordenadores_Estado->clear();
    showing_ = false;
    // With no computer shown, neither toggling nor saving is offered.
    Btn_Ordenadores_Activar->setEnabled(false);
    Btn_Ordenadores_Salvar->setEnabled(false);
}

void ComputersPage::showComputer() {
    const QString identifier = selectedIdentifier();
    const std::optional<ComputerRecord> computer =
        identifier.isEmpty() ? std::nullopt : ReadComputer(ctx_, identifier);
    if (!computer) {
        clearDetails();
        return;
    }
    showing_ = true;
    Btn_Ordenadores_Activar->setText(
        ctx_.entry(computer->inactive ? EntryActivate : EntryDeactivate));
    LD_Ordenadores_Identificador->setText(computer->identifier);
    LD_Ordenadores_Localizacion->setText(computer->location);
    LD_Ordenadores_Descripcion->setPlainText(computer->description);
    showStateOf(ctx_, *LD_Ordenadores_Estado, *Im_Ordenadores_Estado, computer->inactive);
    showing_ = false;
    // Salvar is disabled because the fields now match the stored record.
    Btn_Ordenadores_Activar->setEnabled(true);
    Btn_Ordenadores_Salvar->setEnabled(false);
}

void ComputersPage::toggleComputer() {
    const QString identifier = selectedIdentifier();
    if (identifier.isEmpty()) return;
    // The tessera:: qualifier calls the free function rather than this member of the same name.
    tessera::toggleComputer(ctx_, identifier);
    loadComputers();
}

void ComputersPage::saveComputer() {
    const QString identifier = selectedIdentifier();
    if (identifier.isEmpty()) return;
    // Both fields are read-only while the save and reload run. The reload reselects the computer,
    // so the panel shows the values as stored.
    LD_Ordenadores_Localizacion->setReadOnly(true);
    LD_Ordenadores_Descripcion->setReadOnly(true);
    tessera::saveComputer(ctx_, identifier, LD_Ordenadores_Localizacion->text(),
                          LD_Ordenadores_Descripcion->toPlainText());
    loadComputers();
    LD_Ordenadores_Localizacion->setReadOnly(false);
    LD_Ordenadores_Descripcion->setReadOnly(false);
}

void ComputersPage::showPresence(const presence::Snapshot& snapshot) {
    // Only the rows present in both the model and the snapshot are updated, paired by index.
    const int rows = std::min<int>(model_->size(), int(snapshot.computers.size()));
    for (int r = 0; r < rows; ++r) {
        const presence::ComputerRowPresence& computer = snapshot.computers[size_t(r)];
        model_->setText(r, 1, computer.user);
        // Inactive rows keep their Inactive presence icon even when the snapshot has one for them.
        if (computer.icon && !model_->row(r).inactive)
            model_->setIcon(r, *computer.icon, computer.blinking, computer.countdown);
    }
    LD_Ordenadores_Totales->setText(counterText(total_));
    LD_Ordenadores_Activos->setText(counterText(active_));
    LD_Ordenadores_Conectados->setText(counterText(snapshot.computersConnected));
    // Not-connected counts only active computers; for example, 20 active with 14 connected shows
    // 6.
    LD_Ordenadores_NoConectados->setText(counterText(active_ - snapshot.computersConnected));
    LD_Ordenadores_Inactivos->setText(counterText(total_ - active_));
}

} // namespace tessera
