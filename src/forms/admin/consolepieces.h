#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemModel;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;
class QWidget;

namespace tessera {

class Context;
struct AssignmentRecord;
struct UserRecord;

// The pieces the console's pages and the user dialog are built of, so that every list,
// counter and detail field looks and behaves the same.

// A list over a console model: whole rows chosen, one at a time, the icon column narrow.
QTableView* consoleList(QWidget* parent, const char* name, QAbstractItemModel* model,
                        const QStringList& headers);
// A counter: its caption and its number (which the page fills) on a new row of the grid.
QLabel* counter(QWidget* parent, QGridLayout* grid, const char* labelName,
                const char* fieldName, const QString& caption);
// A counter's text: the number and a space.
QString counterText(int value);
// A read-only detail field with its caption on a new row of the grid; beside is put after
// the field (the state's picture).
QLineEdit* detailField(QWidget* parent, QGridLayout* grid, const char* labelName,
                       const char* fieldName, const QString& caption, QWidget* beside = nullptr);
// The state of a user, book or computer: language entry 565 or 566 and its picture.
void showStateOf(Context& ctx, QLineEdit& field, QLabel& picture, bool inactive);
// Where a user's dates and personal data show, in the console and in the user dialog.
struct UserDataFields {
    QLineEdit* registered;
    QLineEdit* deregistered;
    QLineEdit* address;
    QLineEdit* postalCode;
    QLineEdit* city;
    QLineEdit* country;
    QLineEdit* telephone;
    QLineEdit* mobile;
    QLineEdit* email;
};
// The dates as day/month/year hours:minutes:seconds, empty when there is none.
void showUserData(const UserRecord& user, const UserDataFields& fields);

// The active network books in register order, each checked when the user's assignment
// record has it; editable makes the boxes changeable. False when the registers could not
// be read (the list is left empty).
bool fillAssignedBooks(Context& ctx, QListWidget& list, int userNumber, bool editable);
// The book numbers of the list's entries, with whether each is checked.
std::vector<std::pair<int, bool>> listedAssignments(const QListWidget& list);

} // namespace tessera
