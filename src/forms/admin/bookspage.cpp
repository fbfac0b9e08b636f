/*
 * Builds the console's books page and keeps its list, counters, buttons and details panel in step
 * with the network's books. loadBooks rereads every book record, rebuilds the model, recomputes
 * the six counters and restores the previous selection by book number. Selection, double-click and
 * the details caption go through consoleHandler into selectionChanged and showDetails. showDetails
 * reads one book's file and remembers the shown number in detailed_, so the same book is not read
 * twice in a row; it reloads the list when the read reports the record was updated. Toggling and
 * deleting act on the selected number and then reload, while setBusy locks the actions during a
 * read or change.
 */
#include "forms/admin/bookspage.h"

#include "forms/admin/consolelists.h"
#include "forms/admin/consolepieces.h"
#include "forms/admin/consolestate.h"
#include "forms/clicklabel.h"
#include "forms/named.h"
#include "network/administration.h"
#include "network/adminstats.h"
#include "network/netbookfiles.h"
#include "network/presence.h"
#include "shell/context.h"
#include "shell/errors.h"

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
// Entry numbers looked up through ctx_.entry: the error for adding past MaxBooks, the delete
// confirmation question, and the two captions of the Activar button, chosen by the book's inactive
// flag.
constexpr int EntryTooManyBooks = 4;
constexpr int EntryDeleteBook = 64;
constexpr int EntryActivate = 95, EntryDeactivate = 96;
// Entry shown as status text while showDetails reads a book's file; it is cleared right after the
// read.
constexpr int CountingRecords = 570;
} // namespace

BooksPage::BooksPage(Context& ctx, ConsoleState& console, QWidget* parent)
    : QWidget(parent), ctx_(ctx), console_(console), model_(new ConsoleListModel(3, this)) {
    L_Libros_Lista = named(new QLabel(QStringLiteral("Libros:"), this), "L_Libros_Lista");
    Lista_Libros = consoleList(this, "Lista_Libros", model_,
                               {QStringLiteral("Identificador"), QStringLiteral("Nombre"),
                                QStringLiteral("Registros")});
    // Book counters and record counters get separate grids, which are later set side by side in
    // countersRow.
    auto* counters = new QGridLayout;
    LD_Libros_Totales =
        counter(this, counters, "L_Libros_Totales", "LD_Libros_Totales", QStringLiteral("Totales:"));
    LD_Libros_Activos =
        counter(this, counters, "L_Libros_Activos", "LD_Libros_Activos", QStringLiteral("Activos:"));
    LD_Libros_NoActivos = counter(this, counters, "L_Libros_NoActivos", "LD_Libros_NoActivos",
                                  QStringLiteral("Inactivos:"));
    auto* records = new QGridLayout;
    LD_Libros_Reg = counter(this, records, "L_Libros_Reg", "LD_Libros_Reg",
                            QStringLiteral("Registros:"));
    LD_Libros_RegActivos = counter(this, records, "L_Libros_RegActivos", "LD_Libros_RegActivos",
                                   QStringLiteral("Registros activos:"));
    LD_Libros_RegNoActivos = counter(this, records, "L_Libros_RegNoActivos",
                                     "LD_Libros_RegNoActivos", QStringLiteral("Registros inactivos:"));

    Btn_Libros_Nuevo = named(new QPushButton(QStringLiteral("Añadir libro"), this), "Btn_Libros_Nuevo");
    Btn_Libros_Activar = named(new QPushButton(QStringLiteral("Activar"), this), "Btn_Libros_Activar");
    Btn_Libros_Eliminar =
        named(new QPushButton(QStringLiteral("Eliminar"), this), "Btn_Libros_Eliminar");

    GB_Libro_Detalles =
        named(new QGroupBox(QStringLiteral("Detalles del libro"), this), "GB_Libro_Detalles");
    auto* grid = new QGridLayout(GB_Libro_Detalles);
    LT_Detalles_Libros =
        named(new ClickLabel(QStringLiteral("Detalles:"), GB_Libro_Detalles), "LT_Detalles_Libros");
    // The caption is styled like a link because clicking it runs showDetails, the same as
    // double-clicking a row.
    LT_Detalles_Libros->setCursor(Qt::PointingHandCursor);
    LT_Detalles_Libros->setStyleSheet(QStringLiteral("color: palette(link); text-decoration: underline;"));
    grid->addWidget(LT_Detalles_Libros, 0, 0, 1, 3);
    QWidget* box = GB_Libro_Detalles;
    LD_Libros_Nombre = detailField(box, grid, "L_Libros_Nombre", "LD_Libros_Nombre",
                                   QStringLiteral("Nombre:"));
    LD_Libros_NombreCompleto = detailField(box, grid, "L_Libros_NombreCompleto",
                                           "LD_Libros_NombreCompleto",
                                           QStringLiteral("Nombre completo:"));
    LD_Libros_Version = detailField(box, grid, "L_Libros_Version", "LD_Libros_Version",
                                    QStringLiteral("Versión:"));
    LD_Libros_Fecha =
        detailField(box, grid, "L_Libros_Fecha", "LD_Libros_Fecha", QStringLiteral("Fecha:"));
    LD_Libros_Categoria = detailField(box, grid, "L_Libros_Categoria", "LD_Libros_Categoria",
                                      QStringLiteral("Categoría:"));
    // rowCount is read after the five fields are placed, so the summary takes the next free row
    // below Categoría.
    const int summaryRow = grid->rowCount();
    grid->addWidget(named(new QLabel(QStringLiteral("Resumen:"), box), "L_Libros_Resumen"),
                    summaryRow, 0, Qt::AlignTop);
    LD_Libros_Resumen = named(new QPlainTextEdit(box), "LD_Libros_Resumen");
    LD_Libros_Resumen->setReadOnly(true);
    // Caps the summary at four text lines plus 10 pixels; with a 15-pixel line height that is 70
    // pixels, and longer text scrolls.
    LD_Libros_Resumen->setMaximumHeight(LD_Libros_Resumen->fontMetrics().height() * 4 + 10);
    grid->addWidget(LD_Libros_Resumen, summaryRow, 1, 1, 2);
    LD_Libros_Tamanho = detailField(box, grid, "L_Libros_Tamanho", "LD_Libros_Tamanho",
                                    QStringLiteral("Tamaño:"));
    LD_Libros_NumRegistros = detailField(box, grid, "L_Libros_NumRegistros",
                                         "LD_Libros_NumRegistros", QStringLiteral("Registros:"));
    LD_Libros_Autor =
        detailField(box, grid, "L_Libros_Autor", "LD_Libros_Autor", QStringLiteral("Autor:"));
    LD_Libros_Autor2 =
        detailField(box, grid, "L_Libros_Autor2", "LD_Libros_Autor2", QStringLiteral("Datos:"));
    LD_Libros_email =
        detailField(box, grid, "L_Libros_email", "LD_Libros_email", QStringLiteral("e-mail:"));
    // The state icon is created before its field so that detailField can place it beside Estado.
    Im_Libros_Estado = named(new QLabel(box), "Im_Libros_Estado");
    LD_Libros_Estado = detailField(box, grid, "L_Libros_Estado", "LD_Libros_Estado",
                                   QStringLiteral("Estado:"), Im_Libros_Estado);
    // A stretch on the row past the last field keeps the fields packed at the top of the group
    // box.
    grid->setRowStretch(grid->rowCount(), 1);

    auto* countersRow = new QHBoxLayout;
    countersRow->addLayout(counters);
    countersRow->addSpacing(12);
    countersRow->addLayout(records);
    auto* left = new QVBoxLayout;
    left->addWidget(L_Libros_Lista);
    left->addWidget(Lista_Libros, 1);
    left->addLayout(countersRow);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(GB_Libro_Detalles, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Btn_Libros_Nuevo, Btn_Libros_Activar, Btn_Libros_Eliminar})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    Settings& s = ctx_.settings;
    // Selection changes only update the buttons; the details are read on double-click or a caption
    // click.
    connect(Lista_Libros->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            consoleHandler(s, console_, [this] { selectionChanged(); }));
    connect(Lista_Libros, &QTableView::doubleClicked, this,
            consoleHandler(s, console_, [this] { showDetails(); }));
    connect(LT_Detalles_Libros, &ClickLabel::clicked, this,
            consoleHandler(s, console_, [this] { showDetails(); }));
    connect(Btn_Libros_Nuevo, &QPushButton::clicked, this, consoleHandler(s, console_, [this] {
                // count_ comes from the last loadBooks; at MaxBooks (128) the button reports an
                // error instead of asking the console to open the add dialog.
                if (count_ >= MaxBooks)
                    ctx_.feedback().showMessage(ctx_.entry(EntryTooManyBooks), MessageKind::Error);
                else
                    emit addBooksRequested();
            }));
    connect(Btn_Libros_Activar, &QPushButton::clicked, this,
            consoleHandler(s, console_, [this] { toggleBook(); }));
    connect(Btn_Libros_Eliminar, &QPushButton::clicked, this,
            consoleHandler(s, console_, [this] { deleteBook(); }));
    // The details panel starts empty until a book is read.
    clearDetails();
}

void BooksPage::loadBooks() {
    // The selected number is taken before the rows are replaced, because setRows drops the current
    // index.
    const int selected = selectedNumber();
    const std::vector<NetBookRecord> books =
        readNetBooks(ctx_).value_or(std::vector<NetBookRecord>{});
    std::vector<ConsoleRow> rows;
    int active = 0, records = 0, activeRecords = 0;
    for (const NetBookRecord& book : books) {
        // The row key is the book number as text; selectedNumber, selectNumber and find all match
        // on it. Inactive books show the Inactive presence and active ones show Connected.
        rows.push_back({QString::number(book.number), book.inactive,
                        book.inactive ? presence::Inactive : presence::Connected, false, -1,
                        {paddedNumber(book.number), book.name, QString::number(book.recordCount)}});
        // Records are summed over all books and over active ones only; for example, 10 active and
        // 5 inactive records give 15, 10 and 5 on the three record counters.
        records += book.recordCount;
        if (!book.inactive) {
            ++active;
            activeRecords += book.recordCount;
        }
    }
    count_ = int(books.size());
    model_->setRows(std::move(rows));
    LD_Libros_Totales->setText(counterText(count_));
    LD_Libros_Activos->setText(counterText(active));
    LD_Libros_NoActivos->setText(counterText(count_ - active));
    LD_Libros_Reg->setText(counterText(records));
    LD_Libros_RegActivos->setText(counterText(activeRecords));
    LD_Libros_RegNoActivos->setText(counterText(records - activeRecords));
    // Same limit as the click handler, so the button is greyed out exactly when a click would be
    // refused.
    Btn_Libros_Nuevo->setEnabled(count_ < MaxBooks);
    emit booksLoaded(books);
    // Reselects the earlier book by number, pointing at column 1. If that book is gone, find
    // returns -1 and no row is set current.
    const int row = model_->find(QString::number(selected));
    if (row >= 0) Lista_Libros->setCurrentIndex(model_->index(row, 1));
    // Both buttons follow the selection as it stands after the reload, and Eliminar also needs the
    // delete permission.
    Btn_Libros_Activar->setEnabled(selectedNumber() > 0);
    Btn_Libros_Eliminar->setEnabled(mayDelete_ && selectedNumber() > 0);
}

void BooksPage::enter() {
    // Entering the page only refreshes Activar; the list is reloaded by loadBooks.
    Btn_Libros_Activar->setEnabled(selectedNumber() > 0);
}

int BooksPage::selectedNumber() const {
    const int row = Lista_Libros->currentIndex().row();
    // Returns 0 when no valid row is current, and callers treat any number of 0 or less as no
    // selection. A key that is not a number also converts to 0.
    return row >= 0 && row < model_->size() ? model_->row(row).key.toInt() : 0;
}

void BooksPage::selectNumber(int number) {
    const int row = model_->find(QString::number(number));
    // An unknown number clears the current index rather than keeping the old row.
    Lista_Libros->setCurrentIndex(row >= 0 ? model_->index(row, 1) : QModelIndex());
}

void BooksPage::setMayDelete(bool may) {
    mayDelete_ = may;
    // Eliminar needs both the permission and a selected book, the same rule used by loadBooks and
    // setBusy.
    Btn_Libros_Eliminar->setEnabled(may && selectedNumber() > 0);
}

void BooksPage::clearDetails() {
    // Clears every line edit in the group box, then the summary and icon, which are not line
    // edits. detailed_ is left as it was.
    for (QLineEdit* field : GB_Libro_Detalles->findChildren<QLineEdit*>())
        field->clear();
    LD_Libros_Resumen->clear();
    Im_Libros_Estado->clear();
}

void BooksPage::selectionChanged() {
    const int row = Lista_Libros->currentIndex().row();
    // Only enables the buttons and sets the Activar caption from the row's own inactive flag; no
    // file is read here.
    const bool chosen = row >= 0 && row < model_->size();
    Btn_Libros_Activar->setEnabled(chosen);
    Btn_Libros_Eliminar->setEnabled(mayDelete_ && chosen);
    if (!chosen) return;
    const bool inactive = model_->row(row).inactive;
    Btn_Libros_Activar->setText(ctx_.entry(inactive ? EntryActivate : EntryDeactivate));
}

void BooksPage::setBusy(bool busy) {
    // Locks the three buttons and the details caption while a read or change runs.
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Libros_Nuevo, Btn_Libros_Activar,
                                                      Btn_Libros_Eliminar, LT_Detalles_Libros})
        w->setEnabled(!busy);
    // On release the buttons are not simply re-enabled: each gets its usual rule back, so the
    // limit, the selection and the delete permission still apply.
    if (!busy) {
        Btn_Libros_Nuevo->setEnabled(count_ < MaxBooks);
        Btn_Libros_Activar->setEnabled(selectedNumber() > 0);
        Btn_Libros_Eliminar->setEnabled(mayDelete_ && selectedNumber() > 0);
    }
}

void BooksPage::showDetails() {
    const int number = selectedNumber();
    // Skips when nothing is selected or the selected book is already shown; only real reads are
    // counted in detailReads_.
    if (number <= 0 || number == detailed_) return;
    setBusy(true);
    emit statusText(ctx_.entry(CountingRecords));
    ++detailReads_;
    const std::optional<NetBookDetails> details = readNetBookDetails(ctx_, number);
    // The status text is cleared whether or not the read succeeded.
    emit statusText(QString());
    // A book whose file went or is damaged is told; the console goes on.
    if (!details) {
        // The error names the file path built from the selected row's name column. It is not
        // fatal, and detailed_ stays unchanged, so a later attempt reads the file again.
        reportError(ctx_, err::ReadBookDetails, ErrorMode::NotFatal,
                    netBookPath(
                        ctx_, model_->row(Lista_Libros->currentIndex().row()).texts.value(1)));
        setBusy(false);
        return;
    }
    // When the read reports the record changed, the list and counters are reloaded. The number is
    // then reselected, which clears the selection if the book is no longer listed.
    if (details->updated) {
        loadBooks();
        selectNumber(number);
    }
    Btn_Libros_Activar->setText(ctx_.entry(details->record.inactive ? EntryActivate : EntryDeactivate));
    LD_Libros_Nombre->setText(details->name);
    LD_Libros_NombreCompleto->setText(details->fullName);
    LD_Libros_Version->setText(details->version);
    LD_Libros_Fecha->setText(details->date);
    LD_Libros_Categoria->setText(details->category);
    LD_Libros_Resumen->setPlainText(details->summary);
    LD_Libros_Tamanho->setText(bookSizeText(details->fileSize));
    LD_Libros_NumRegistros->setText(QString::number(details->recordCount));
    LD_Libros_Autor->setText(details->author);
    LD_Libros_Autor2->setText(details->author2);
    LD_Libros_email->setText(details->email);
    // The state shown comes from the record just read, not from the list row.
    showState(details->record.inactive);
    // detailed_ is set only after the panel is filled, so a failed read never counts as shown.
    detailed_ = number;
    setBusy(false);
}

void BooksPage::showState(bool inactive) {
    showStateOf(ctx_, *LD_Libros_Estado, *Im_Libros_Estado, inactive);
}

// Toggles the selected book, reloads, reselects it, and then takes the Activar caption and the
// state display from the reloaded row so they match the stored state.
void BooksPage::toggleBook() {
    const int number = selectedNumber();
    if (number <= 0) return;
    setBusy(true);
    toggleNetBook(ctx_, number);
    loadBooks();
    selectNumber(number);
    const int row = model_->find(QString::number(number));
    if (row >= 0) {
        const bool inactive = model_->row(row).inactive;
        Btn_Libros_Activar->setText(ctx_.entry(inactive ? EntryActivate : EntryDeactivate));
        showState(inactive);
    }
    setBusy(false);
}

// Deletes only with the permission and an explicit yes answer. If the deleted book was on display,
// the panel is cleared and detailed_ reset, so a later book with the same number is read again.
void BooksPage::deleteBook() {
    const int number = selectedNumber();
    if (number <= 0 || !mayDelete_) return;
    if (ctx_.feedback().showMessage(ctx_.entry(EntryDeleteBook), MessageKind::Question) != AnswerYes)
        return;
    deleteNetBook(ctx_, number);
    if (detailed_ == number) {
        detailed_ = 0;
        clearDetails();
    }
    loadBooks();
}

} // namespace tessera
