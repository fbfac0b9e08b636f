/*
 * Builds the widgets the console pages and the user dialog share. These are table views set up
 * over a console model, and counters and read-only detail fields, each appended as a new row of a
 * grid. It also fills those widgets with a user's state, personal data and assigned books. Each
 * builder gives its widgets the object names passed in. fillAssignedBooks and listedAssignments
 * work as a pair: the first stores each book's number on its item under BookNumberRole, and the
 * second reads the numbers back with the check states.
 */
#include "forms/admin/consolepieces.h"

#include "forms/icons.h"
#include "forms/named.h"
#include "network/administration.h"
#include "network/presence.h"
#include "shell/context.h"
#include "shell/datetext.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

namespace tessera {

namespace {
// Language entries for the active and inactive states, shown by showStateOf.
constexpr int EntryActive = 565, EntryInactive = 566;
// Kept on every book item so that listedAssignments can return book numbers rather than names.
constexpr int BookNumberRole = Qt::UserRole + 1;
constexpr int NameColumn = 2; // after the icon and the number or identifier
} // namespace

QTableView* consoleList(QWidget* parent, const char* name, QAbstractItemModel* model,
                        const QStringList& headers) {
    auto* view = named(new QTableView(parent), name);
    view->setModel(model);
    // Captions start at model column 1 because column 0 holds icons and stays blank; for example,
    // two headers name columns 1 and 2.
    for (int c = 0; c < headers.size(); ++c)
        model->setHeaderData(c + 1, Qt::Horizontal, headers[c]);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    // Row height follows the font: its height plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // The icon column keeps a fixed 24 pixels whatever the captions.
    view->horizontalHeader()->resizeSection(0, 24);
    // The names take the room; numbers and identifiers keep to their width.
    for (int c = 1; c <= headers.size(); ++c)
        view->horizontalHeader()->setSectionResizeMode(
            c, c == NameColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return view;
}

QLabel* counter(QWidget* parent, QGridLayout* grid, const char* labelName, const char* fieldName,
                const QString& caption) {
    // Appends after the grid's existing rows, so the caller's call order is the counters'
    // top-to-bottom order.
    const int row = grid->rowCount();
    grid->addWidget(named(new QLabel(caption, parent), labelName), row, 0);
    auto* value = named(new QLabel(counterText(0), parent), fieldName);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserves room for five digits and the trailing space counterText adds, so the counter's
    // width holds up to 99999.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00000 ")));
    grid->addWidget(value, row, 1);
    // Column 2 takes the spare width, keeping captions and numbers packed to the left.
    grid->setColumnStretch(2, 1);
    return value;
}

QString counterText(int value) {
    return QString::number(value) + QLatin1Char(' ');
}

QLineEdit* detailField(QWidget* parent, QGridLayout* grid, const char* labelName,
                       const char* fieldName, const QString& caption, QWidget* beside) {
    const int row = grid->rowCount();
    grid->addWidget(named(new QLabel(caption, parent), labelName), row, 0);
    auto* field = named(new QLineEdit(parent), fieldName);
    field->setReadOnly(true);
    // With a beside widget, the field sits in column 1 and the widget in column 2; without one,
    // the field spans both columns.
    if (beside) {
        grid->addWidget(field, row, 1);
        grid->addWidget(beside, row, 2);
    } else {
        grid->addWidget(field, row, 1, 1, 2);
    }
    grid->setColumnStretch(1, 1);
    return field;
}

// The text and the picture follow the same flag: inactive shows the inactive entry and icon,
// otherwise the active entry and the connected icon.
void showStateOf(Context& ctx, QLineEdit& field, QLabel& picture, bool inactive) {
    field.setText(ctx.entry(inactive ? EntryInactive : EntryActive));
    picture.setPixmap(
        consoleIcon(inactive ? presence::Inactive : presence::Connected).pixmap(16, 16));
}

void showUserData(const UserRecord& user, const UserDataFields& f) {
    // Formatting an invalid date is avoided; an unset registration or deregistration date shows as
    // an empty field.
    const auto moment = [](const QDateTime& when) {
        return when.isValid() ? dateText(when) : QString();
    };
    f.registered->setText(moment(user.registered));
    f.deregistered->setText(moment(user.deregistered));
    f.address->setText(user.address);
    f.postalCode->setText(user.postalCode);
    f.city->setText(user.city);
    f.country->setText(user.country);
    f.telephone->setText(user.telephone);
    f.mobile->setText(user.mobile);
    f.email->setText(user.email);
}

bool fillAssignedBooks(Context& ctx, QListWidget& list, int userNumber, bool editable) {
    // Cleared first, so on a failed read the list is left empty rather than showing stale books.
    list.clear();
    const auto books = readNetBooks(ctx);
    // A user without an assignment record gives nullopt, and every book is then listed unchecked.
    const std::optional<AssignmentRecord> assignment = ReadAssignment(ctx, userNumber);
    if (!books) return false;
    for (const NetBookRecord& book : *books) {
        if (book.inactive) continue;
        auto* item = new QListWidgetItem(book.name, &list);
        item->setData(BookNumberRole, book.number);
        // Non-editable items are still enabled and show their check state, but they lack the
        // user-checkable flag, so clicks cannot change them.
        item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled);
        item->setCheckState(assignment && assignment->isAssigned(book.number) ? Qt::Checked
                                                                               : Qt::Unchecked);
    }
    return true;
}

std::vector<std::pair<int, bool>> listedAssignments(const QListWidget& list) {
    std::vector<std::pair<int, bool>> listed;
    // Pairs follow the list's order; an item without a stored book number reads as 0.
    for (int i = 0; i < list.count(); ++i)
        listed.emplace_back(list.item(i)->data(BookNumberRole).toInt(),
                            list.item(i)->checkState() == Qt::Checked);
    return listed;
}

} // namespace tessera
