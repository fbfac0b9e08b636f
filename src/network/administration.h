#pragma once

#include "network/registers.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace tessera {

class Context;

// What the administration console and tessera-admin do to the shared registers. Both go
// through these routines, so a classroom managed by script obeys the same rules (locks,
// retries, refusals) as one managed by hand.

// The registers read whole under the access rule, in file order; nothing when the admin
// folder is missing or a register cannot be read.
std::optional<std::vector<UserRecord>> readUsers(Context& ctx);
std::optional<std::vector<NetBookRecord>> readNetBooks(Context& ctx);
std::optional<std::vector<ComputerRecord>> readComputers(Context& ctx);

// The password field of the user dialog for a user who has a password: saving it
// unchanged keeps the stored encoded password.
inline const QString PasswordPlaceholder = QStringLiteral("********");

// What the user dialog holds when "Salvar" is pressed.
struct UserDialogFields {
    QString name;
    int number = 0;
    bool usesPassword = false;
    QString password;    // in clear, or PasswordPlaceholder
    bool inactive = false;
    bool stateChanged = false; // the state was changed in this dialog
    QDateTime registered;      // as shown
    QString address, postalCode, city, country, telephone, mobile, email;
};

// The record "Salvar" writes. stored is the user as read when the dialog opened (nothing
// for a new user). The placeholder keeps the stored encoded password; otherwise the
// field is encoded, or, when the encoding cannot keep it, left as typed so that saveUser
// refuses it. The deregistration date is now when the state was changed to inactive,
// none when changed to active, else the stored one. The name loses its outer blanks;
// texts are cut to their capacities.
UserRecord userFromDialog(Context& ctx, const UserDialogFields& fields,
                          const std::optional<UserRecord>& stored);

enum class SaveUserResult {
    Saved,
    NameTaken,      // a new user whose name another user has (case-insensitive)
    NameEmpty,      // a name that is empty, or only blanks
    PasswordRefused, // a password the encoding cannot keep (passwordcode::encodable)
    TextRefused,    // a text with a character the register cannot hold
    Failed          // a register could not be changed (the error is reported)
};
// The user dialog's "Salvar": for a new user (create true) CreateUser first, with the
// refusals above checked before anything is written; then WriteUser and the assignment
// record (all 128 flags as given). A password field that no encoding made is refused.
SaveUserResult saveUser(Context& ctx, const UserRecord& user, bool create,
                        const AssignmentRecord& assignment);

// Flips the user's inactive flag (the deregistration date is left alone). False for the
// Admin, who cannot be deactivated, for a missing user and on failure.
bool toggleUserActive(Context& ctx, int number);
// The user's books.dat, library.dat, bars.dat and user.dat removed from his folder
// (errors ignored): at his next login he starts from a fresh library.
void resetUserFiles(Context& ctx, int number);

enum class DeleteUserResult { Deleted, RefusedAdmin, RefusedLoggedIn, NotFound, Failed };
// Removes the user from users.dat and his assignment record, and moves his folder aside
// (renamed "deleted_" + folder name + "_" + yyyyMMddhhmmss) so that his activity stays
// readable. Refused for the Admin and for a user whose session marker shows a session
// in progress (his presence state connected).
DeleteUserResult deleteUser(Context& ctx, int number);

// Assign or unassign books by number for one user (the assignment record rewritten).
bool setAssignments(Context& ctx, int userNumber, const std::vector<int>& bookNumbers,
                    bool assigned);

// The book's flag cleared in every user's assignment record, in one rewrite of
// books_user.dat: nobody keeps a book that was taken away.
bool clearBookAssignments(Context& ctx, int bookNumber);

// Flips the network book's inactive flag; a book that becomes inactive is cleared from
// every user's assignment record in the same rewrite of books_user.dat. Reactivation
// restores nothing. False on failure.
bool toggleNetBook(Context& ctx, int bookNumber);

// The details of a network book, read from its container in the books folder (header
// only, then its question records counted). When the count differs from the register's,
// the register's record count is rewritten and updated is set.
struct NetBookDetails {
    NetBookRecord record;
    QString name, fullName, version, date, category, summary, author, author2, email;
    qint64 fileSize = 0;
    int recordCount = 0;
    bool updated = false;
};
std::optional<NetBookDetails> readNetBookDetails(Context& ctx, int bookNumber);

// The size text of a book file: above 1048575 bytes megabytes with one decimal
// ("1,5 Mb", thousands separated), otherwise kilobytes ("12 Kb").
QString bookSizeText(qint64 bytes);

// Flips the computer's inactive flag; saves its location (32) and description (255).
bool toggleComputer(Context& ctx, const QString& identifier);
bool saveComputer(Context& ctx, const QString& identifier, const QString& location,
                  const QString& description);

enum class PasswordChangeResult { Changed, NotAllowed, WrongCurrent, Mismatch, Refused, Failed };
// The logged-in user's own password change. user is the record taken at login (updated
// on success). NotAllowed when the network configuration forbids it for anyone but the
// Admin; WrongCurrent when he uses a password and current differs (case-sensitive);
// Mismatch when the new one and its repetition differ; Refused when the encoding cannot
// keep the new one. An empty new password turns the password off.
PasswordChangeResult changeOwnPassword(Context& ctx, UserRecord& user, const QString& current,
                                       const QString& newPassword, const QString& repeated,
                                       bool allowed);

} // namespace tessera
