/*
 * Lets the Admin look through a user's recorded history. On the left, a filter lists users, and a
 * date and a record count bound the read. On the right, the records read fill rows_, and the
 * question of a selected answer row appears with its options and picture. setUsers keeps a copy of
 * the users, and fillUsers lists those that pass the filter, each item storing its index into that
 * copy. Choosing a user enables OK; OK or a double click runs showHistory, which reads and lists
 * the records. Moving the current row runs showAnswer, which fetches the book's record through
 * reader_, and export writes the listed rows.
 */
#include "forms/admin/historypage.h"

#include "network/administration.h"
#include "network/netconfig.h"
#include "shell/context.h"
#include "shell/errors.h"
#include "shell/eventspause.h"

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
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace tessera::admin {

namespace {
// The Admin account never appears in the user list.
const QString AdminName = QStringLiteral("Admin");
// Items store the user's index in users_, not the record itself, so selectedUser looks it up in
// the current copy.
constexpr int IndexRole = Qt::UserRole;
// The chosen option in colour: the first blue, the others red.
const QString FirstChosen = QStringLiteral("color: #0000c0;");
const QString OtherChosen = QStringLiteral("color: #c00000;");

// Sets the object name and hands the widget back, so controls can be created and named in one
// expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

HistoryPage::HistoryPage(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Historico"));
    // The chooser exists before the controls are built and connected, so the export handler can
    // use it.
    choosePath_ = fileDialogChooser(this, ctx_);
    build();
    connectControls();
    applyLanguage();
    // The question panel starts hidden, and OK and export start disabled until a user is chosen
    // and rows are listed.
    clearQuestion();
    Btn_Historico_OK->setEnabled(false);
    Btn_Exportar->setEnabled(false);
}

void HistoryPage::build() {
    L_Filtro_Historico = named(new QLabel, "L_Filtro_Historico");
    LD_Filtro_Historico = named(new QComboBox, "LD_Filtro_Historico");
    L_Usuarios_Historico = named(new QLabel, "L_Usuarios_Historico");
    Lista_Usuarios_Historico = named(new QListWidget, "Lista_Usuarios_Historico");
    L_Fecha_Historico = named(new QLabel, "L_Fecha_Historico");
    Fecha_Historico = named(new QDateEdit, "Fecha_Historico");
    Fecha_Historico->setCalendarPopup(true);
    Fecha_Historico->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    L_NumReg_Historico = named(new QLabel, "L_NumReg_Historico");
    NumReg_Historico = named(new QSpinBox, "NumReg_Historico");
    // The count is bounded by the adminstats limits; openConsole resets it to the same default.
    NumReg_Historico->setRange(adminstats::MinResults, adminstats::MaxResults);
    NumReg_Historico->setValue(adminstats::DefaultHistoryCount);
    Btn_Historico_OK = named(new QPushButton, "Btn_Historico_OK");
    Btn_Exportar = named(new QPushButton, "Btn_Exportar");

    auto* filter = new QHBoxLayout;
    filter->addWidget(L_Filtro_Historico);
    filter->addWidget(LD_Filtro_Historico, 1);
    auto* choices = new QGridLayout;
    choices->addWidget(L_Fecha_Historico, 0, 0);
    choices->addWidget(Fecha_Historico, 0, 1);
    choices->addWidget(L_NumReg_Historico, 1, 0);
    choices->addWidget(NumReg_Historico, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Historico_OK);
    buttons->addWidget(Btn_Exportar);
    auto* left = new QVBoxLayout;
    left->addLayout(filter);
    left->addWidget(L_Usuarios_Historico);
    left->addWidget(Lista_Usuarios_Historico, 1);
    left->addLayout(choices);
    left->addLayout(buttons);

    L_Lista_Detalles = named(new QLabel, "L_Lista_Detalles");
    Lista_Detalles = named(new QTableView, "Lista_Detalles");
    // The view shows rows_ directly; setRows there refreshes it.
    Lista_Detalles->setModel(&rows_);
    Lista_Detalles->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista_Detalles->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista_Detalles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista_Detalles->verticalHeader()->hide();
    Lista_Detalles->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* header = Lista_Detalles->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Columns fit their contents, and the last one takes whatever width remains.
    header->setStretchLastSection(true);
    L_Registros_Leidos = named(new QLabel, "L_Registros_Leidos");

    auto* question = named(new QGroupBox, "GB_Historico_Pregunta");
    LH_Pregunta = named(new QLabel, "LH_Pregunta");
    LH_Pregunta->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->addWidget(LH_Pregunta);
    // One label per option, named LH_Opcion1 onward; showAnswer reveals only those with text.
    for (int o = 0; o < adminstats::OptionCount; ++o) {
        LH_Opcion[o] = new QLabel;
        LH_Opcion[o]->setObjectName(QStringLiteral("LH_Opcion%1").arg(o + 1));
        texts->addWidget(LH_Opcion[o]);
    }
    texts->addStretch();
    Img_Historico = named(new QLabel, "Img_Historico");
    // A fixed 140 by 105 box, into which showAnswer scales the picture keeping its proportions.
    Img_Historico->setFixedSize(140, 105);
    Img_Historico->setAlignment(Qt::AlignCenter);
    auto* panel = new QHBoxLayout(question);
    panel->addLayout(texts, 1);
    panel->addWidget(Img_Historico, 0, Qt::AlignTop);
    question->setFixedHeight(170);

    auto* right = new QVBoxLayout;
    right->addWidget(L_Lista_Detalles);
    right->addWidget(Lista_Detalles, 1);
    right->addWidget(L_Registros_Leidos);
    right->addWidget(question);

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(left, 0);
    page->addLayout(right, 1);
    Lista_Usuarios_Historico->setMinimumWidth(200);
}

void HistoryPage::connectControls() {
    const Settings& s = ctx_.settings;
    // A new filter rebuilds the list and drops the selection, so OK is disabled until a user is
    // chosen again.
    connect(LD_Filtro_Historico, &QComboBox::currentIndexChanged, this, guarded(s, [this] {
                Btn_Historico_OK->setEnabled(false);
                fillUsers();
            }));
    // A user chosen with the mouse or the arrow keys.
    connect(Lista_Usuarios_Historico, &QListWidget::itemSelectionChanged, this,
            guarded(s, [this] { Btn_Historico_OK->setEnabled(selectedUser() != nullptr); }));
    // A double click enables OK and shows the history at once, but only when the clicked item is
    // selected.
    connect(Lista_Usuarios_Historico, &QListWidget::itemDoubleClicked, this, guarded(s, [this] {
                Btn_Historico_OK->setEnabled(selectedUser() != nullptr);
                if (selectedUser()) showHistory();
            }));
    connect(Btn_Historico_OK, &QPushButton::clicked, this, guarded(s, [this] { showHistory(); }));
    // Exports the rows currently listed, whatever user or date the controls now show.
    connect(Btn_Exportar, &QPushButton::clicked, this, guarded(s, [this] {
                exportCsv(ctx_, choosePath_, adminstats::historyCsv(rows_.rows()));
            }));
    // The selection model exists only after build set the view's model, so this connection
    // requires build to have run first.
    connect(Lista_Detalles->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded(s, [this](const QModelIndex& current, const QModelIndex&) {
                showAnswer(current.row());
            }));
}

void HistoryPage::applyLanguage() {
    L_Filtro_Historico->setText(ctx_.entry(528));
    L_Usuarios_Historico->setText(ctx_.entry(438));
    fillFilter(*LD_Filtro_Historico, ctx_);
    L_Fecha_Historico->setText(ctx_.entry(531));
    L_NumReg_Historico->setText(ctx_.entry(226));
    Btn_Historico_OK->setText(ctx_.entry(309));
    Btn_Exportar->setText(ctx_.entry(ExportCaption));
    L_Lista_Detalles->setText(ctx_.entry(559));
    // Eight headings in column order; setHeaders copies only as many as rows_ has columns.
    rows_.setHeaders({ctx_.entry(532), ctx_.entry(533), ctx_.entry(534), ctx_.entry(410),
                      ctx_.entry(535), ctx_.entry(287), ctx_.entry(536), ctx_.entry(397)});
}

void HistoryPage::setUsers(const std::vector<UserRecord>& users) {
    // The list's stored indices refer to this copy, so pointers from selectedUser last only until
    // the next setUsers.
    users_ = users;
    fillUsers();
}

void HistoryPage::openConsole(const NetConfig&) {
    reader_.forget();
    {
        // Blocks the filter's signal so that resetting it does not rebuild the list through the
        // handler; fillUsers runs once, explicitly, below.
        const QSignalBlocker quiet(LD_Filtro_Historico);
        LD_Filtro_Historico->setCurrentIndex(AllEntries);
    }
    fillUsers();
    // The date starts at today as the context's clock gives it.
    Fecha_Historico->setDate(ctx_.clock().now().date());
    NumReg_Historico->setValue(adminstats::DefaultHistoryCount);
    rows_.setRows({});
    L_Registros_Leidos->clear();
    clearQuestion();
    Btn_Historico_OK->setEnabled(false);
    Btn_Exportar->setEnabled(false);
}

void HistoryPage::enter() {
    reader_.forget();
}

void HistoryPage::fillUsers() {
    Lista_Usuarios_Historico->clear();
    for (std::size_t i = 0; i < users_.size(); ++i) {
        const UserRecord& u = users_[i];
        // Each listed item remembers i, its position in users_, even though skipped users leave
        // gaps in the list.
        if (u.name == AdminName || !passes(LD_Filtro_Historico->currentIndex(), u.inactive))
            continue;
        auto* item = new QListWidgetItem(u.name, Lista_Usuarios_Historico);
        item->setData(IndexRole, int(i));
    }
}

const UserRecord* HistoryPage::selectedUser() const {
    const QListWidgetItem* item = Lista_Usuarios_Historico->currentItem();
    // The current item can remain after its selection is cleared, so an item counts only while it
    // is also selected.
    if (!item || !item->isSelected()) return nullptr;
    return &users_[std::size_t(item->data(IndexRole).toInt())];
}

void HistoryPage::showHistory() {
    const UserRecord* user = selectedUser();
    if (!user) return;
    // Events stay paused and the page stays disabled for the whole read; progress 0 and -1 bracket
    // it for the listeners.
    EventsPause pause(ctx_.settings);
    emit busyChanged(true);
    setEnabled(false);
    // Earlier results are cleared before reading, so a failed read leaves an empty list, an empty
    // count and disabled export.
    clearQuestion();
    rows_.setRows({});
    L_Registros_Leidos->clear();
    emit progress(0);
    const adminstats::UserHistory history =
        adminstats::readHistory(ctx_, userFolderNameFor(user->name, user->number),
                                Fecha_Historico->date(), NumReg_Historico->value());
    if (history.outcome == adminstats::UserHistory::Outcome::Listed) {
        // An unreadable book register gives an empty list, and the rows are built without book
        // data.
        books_ = readNetBooks(ctx_).value_or(std::vector<NetBookRecord>{});
        rows_.setRows(adminstats::historyRows(ctx_, history.records, books_));
        L_Registros_Leidos->setText(
            adminstats::recordsReadText(ctx_, user->name, history.fileRecords));
    }
    emit progress(-1);
    setEnabled(true);
    Btn_Exportar->setEnabled(rows_.rowCount() > 0);
    emit busyChanged(false);
    // On failure, the pause is released and the page re-enabled before the message shows; on
    // success, the pause lasts until the method returns.
    if (history.outcome != adminstats::UserHistory::Outcome::Listed) {
        pause.release();
        ctx_.feedback().showMessage(ctx_.entry(adminstats::NothingRecorded),
                                    MessageKind::Information);
    }
}

void HistoryPage::clearQuestion() {
    LH_Pregunta->clear();
    for (QLabel* option : LH_Opcion) {
        option->clear();
        // Clears the colour too, so the option chosen in the previous answer does not stay
        // highlighted.
        option->setStyleSheet(QString());
        option->hide();
    }
    Img_Historico->clear();
    Img_Historico->hide();
}

void HistoryPage::showAnswer(int row) {
    // Cleared first, so a non-answer row, an out-of-range row or a failed read leaves the panel
    // hidden.
    clearQuestion();
    if (row < 0 || row >= rows_.rowCount()) return;
    const adminstats::HistoryRow& shown = rows_.rows()[std::size_t(row)];
    if (!shown.isAnswer()) return;
    // Column 2 of a history row holds the book used to locate the record.
    const QString book = shown.columns.value(2);
    const auto record = reader_.record(ctx_, book, shown.record.record);
    // A book deleted after its answers were recorded: the answer row stays, its question
    // cannot be shown, and the Admin goes on working.
    if (!record) {
        reportError(ctx_, err::ReadUserDetails, ErrorMode::NotFatal,
                    netBookPath(ctx_, book));
        return;
    }
    LH_Pregunta->setText(record->Pregunta);
    for (int o = 0; o < adminstats::OptionCount; ++o) {
        const QString& text = record->Opcion[std::size_t(o)];
        // The first option always shows, even when empty; later options show only when they have
        // text.
        if (o > 0 && text.isEmpty()) continue;
        LH_Opcion[o]->setText(QStringLiteral("%1. ").arg(o + 1) + text);
        // Recorded options count from 1: option 1 turns LH_Opcion[0] blue, and option 3 turns
        // LH_Opcion[2] red.
        if (shown.record.option == o + 1)
            LH_Opcion[o]->setStyleSheet(o == 0 ? FirstChosen : OtherChosen);
        LH_Opcion[o]->show();
    }
    const QImage picture = QImage::fromData(reader_.picture(*record));
    // Picture data that is empty or fails to decode gives a null image, and the picture box stays
    // hidden.
    if (!picture.isNull()) {
        Img_Historico->setPixmap(QPixmap::fromImage(
            picture.scaled(Img_Historico->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        Img_Historico->show();
    }
}

} // namespace tessera::admin
