/*
 * Keeps the administration registers of users, network books, computers and user-to-book
 * assignments, all files of fixed-size binary records. readRegister decodes a whole register;
 * editRecords rewrites one under registerfile::change, passing each record whose raw bytes match a
 * predicate (userNumbered, bookNumbered, assignmentOf, computerNamed) to an edit that keeps,
 * changes, drops or refuses it. The public operations build on these two: user creation and
 * saving, activation toggles, deletion with the user folder moved aside, assignments, network book
 * details and password changes. Most operations stop with false or a failure result when the admin
 * folder does not exist.
 */
#include "network/administration.h"

#include "network/passwordcode.h"
#include "network/registerfile.h"

#include "bookfiles/container.h"
#include "shell/binaryfield.h"
#include "shell/context.h"
#include "shell/errors.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/textfile.h"
#include "study/bookindex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <functional>

namespace tessera {

namespace {

const QString AdminName = QStringLiteral("Admin");
// The byte offset of the number field inside a raw user record, read by userNumbered without
// decoding the record.
constexpr int NumberOffset = 36; // of a user record
constexpr int BookNumberOffset = 4;

template <typename Visit> void forEachRecord(const QByteArray& content, int size, Visit visit) {
    // Only whole records are visited: content of 2.5 record sizes yields two records, and the
    // trailing half is ignored.
    for (qsizetype at = 0; at + size <= content.size(); at += size)
        visit(content.mid(at, size));
}

template <typename Record>
std::optional<std::vector<Record>> readRegister(Context& ctx, const QString& name) {
    // No admin folder means no registers, as distinct from a register that exists but is empty (an
    // empty vector).
    if (!QFileInfo::exists(adminFolder(ctx))) return std::nullopt;
    const auto content = registerfile::read(ctx, registerPath(ctx, name));
    if (!content) return std::nullopt;
    std::vector<Record> records;
    forEachRecord(*content, Record::Size,
                  [&](const QByteArray& bytes) { records.push_back(Record::decode(bytes)); });
    return records;
}

// What an edit of one record says: keep it, drop it, or refuse the whole change.
enum class Edit { Keep, Changed, Drop, Refuse };

// One rewrite of the register under its lock: every record whose key matches is given to
// edit, which changes it in place (or drops it). False when the register could not be
// changed, no record matched or an edit refused; the register then stays as it was.
template <typename Record, typename Match, typename Change>
bool editRecords(Context& ctx, const QString& name, Match match, Change edit) {
    if (!QFileInfo::exists(adminFolder(ctx))) return false;
    bool found = false;
    bool refused = false;
    // The lambda returns the new content, or nullopt to leave the file as it is.
    const bool ok = registerfile::change(
        ctx, registerPath(ctx, name), [&](const QByteArray& content) -> std::optional<QByteArray> {
            // An attempt may run again after a failure: it starts from the register as read.
            found = refused = false;
            bool changed = false;
            QByteArray result;
            forEachRecord(content, Record::Size, [&](const QByteArray& bytes) {
                // After a refusal the remaining records are copied unchanged, but the nullopt
                // below discards the result anyway.
                if (refused || !match(bytes)) {
                    result += bytes;
                    return;
                }
                found = true;
                // Only matched records are decoded; the others are copied byte for byte.
                Record record = Record::decode(bytes);
                switch (edit(record)) {
                case Edit::Keep:
                    result += bytes;
                    break;
                case Edit::Drop:
                    changed = true;
                    break;
                case Edit::Refuse:
                    refused = true;
                    break;
                case Edit::Changed: {
                    const std::optional<QByteArray> encoded = record.encode();
                    // A record whose fields no longer encode, for example text too long for its
                    // field, refuses the whole change.
                    if (!encoded) {
                        refused = true;
                        break;
                    }
                    result += *encoded;
                    changed = true;
                    break;
                }
                }
            });
            // Matches that were all kept produce no write.
            if (refused || !changed) return std::nullopt;
            return result;
        });
    // No match gives false even when the register was readable, so callers cannot tell "not found"
    // from "not written" here.
    return ok && found && !refused;
}

auto userNumbered(int number) {
    // Compares the integer at NumberOffset of the raw bytes, so matching never decodes text
    // fields.
    return [number](const QByteArray& r) { return bin::i32(r, NumberOffset) == number; };
}
auto bookNumbered(int number) {
    return [number](const QByteArray& r) { return bin::i32(r, BookNumberOffset) == number; };
}
auto assignmentOf(int userNumber) {
    // Assignment records carry their user number at offset 0.
    return [userNumber](const QByteArray& r) { return bin::i32(r, 0) == userNumber; };
}
auto computerNamed(const QString& identifier) {
    return [identifier](const QByteArray& r) {
        // The identifier is text, so each candidate record is decoded in full.
        return ComputerRecord::decode(r).identifier == identifier;
    };
}

bool isAdmin(const UserRecord& user) {
    // Either test suffices. The name compare is case-sensitive here, while saveUser refuses any
    // casing of the name for new users.
    return user.number == 0 || user.name == AdminName;
}

QString userFolderOf(Context& ctx, const UserRecord& user) {
    return userFolderPath(ctx, userFolderNameFor(user.name, user.number));
}

// The fourth line of the user's cont.dat: what the console's watch last decided.
QString presenceState(Context& ctx, const UserRecord& user) {
    const auto lines = readTextLines(filePath(userFolderOf(ctx, user), QStringLiteral("cont.dat")));
    // Empty when cont.dat is unreadable or has fewer than four lines.
    return lines && lines->size() >= 4 ? lines->at(3).trimmed() : QString();
}

QString cut(const QString& text, int capacity) {
    // Capacities count UTF-16 units, as QString::left does.
    return text.left(capacity);
}

} // namespace

std::optional<std::vector<UserRecord>> readUsers(Context& ctx) {
    return readRegister<UserRecord>(ctx, filenames::Users);
}

std::optional<std::vector<NetBookRecord>> readNetBooks(Context& ctx) {
    return readRegister<NetBookRecord>(ctx, filenames::NetBooks);
}

std::optional<std::vector<ComputerRecord>> readComputers(Context& ctx) {
    return readRegister<ComputerRecord>(ctx, filenames::Computers);
}

UserRecord userFromDialog(Context& ctx, const UserDialogFields& fields,
                          const std::optional<UserRecord>& stored) {
    UserRecord user;
    // Trimmed before cutting, so leading spaces do not use up the 32 units.
    user.name = cut(fields.name.trimmed(), 32);
    user.number = fields.number;
    // The placeholder stands for "unchanged": the stored, already encoded password is kept without
    // decoding it.
    if (stored && fields.password == PasswordPlaceholder)
        user.password = stored->password;
    else if (passwordcode::encodable(fields.password))
        user.password = passwordcode::encode(fields.password, ctx.random());
    else
        user.password = fields.password; // no encoding made it: saveUser refuses it
    user.usesPassword = fields.usesPassword;
    user.inactive = fields.inactive;
    // A state change stamps the time when the user becomes inactive and clears it when active
    // again; with no change and no stored record, it stays a null QDateTime.
    if (fields.stateChanged)
        user.deregistered = fields.inactive ? ctx.clock().now() : QDateTime();
    else if (stored)
        user.deregistered = stored->deregistered;
    user.registered = fields.registered;
    user.address = cut(fields.address, 64);
    user.postalCode = cut(fields.postalCode, 16);
    user.city = cut(fields.city, 24);
    user.country = cut(fields.country, 24);
    user.telephone = cut(fields.telephone, 24);
    user.mobile = cut(fields.mobile, 24);
    user.email = cut(fields.email, 64);
    return user;
}

SaveUserResult saveUser(Context& ctx, const UserRecord& user, bool create,
                        const AssignmentRecord& assignment) {
    const QString name = user.name.trimmed();
    if (name.isEmpty()) return SaveUserResult::NameEmpty;
    // A password that does not decode, such as raw text left by userFromDialog, is refused here
    // before anything is written.
    if (!user.password.isEmpty() && !passwordcode::decode(user.password))
        return SaveUserResult::PasswordRefused;
    if (!user.encode()) return SaveUserResult::TextRefused;
    const auto users = readUsers(ctx);
    if (!users) return SaveUserResult::Failed;
    const auto sameName = [&](const QString& other) {
        return other.trimmed().compare(name, Qt::CaseInsensitive) == 0;
    };
    // The user's own record is excluded by number, so saving an existing user under its unchanged
    // name is not a clash; "bob" and " Bob" do clash.
    const bool taken = std::any_of(users->begin(), users->end(), [&](const UserRecord& other) {
        return other.number != user.number && sameName(other.name);
    });
    if (taken || (create && sameName(AdminName))) return SaveUserResult::NameTaken;

    if (create && !CreateUser(ctx, user)) return SaveUserResult::Failed;
    if (!WriteUser(ctx, user.number, user)) return SaveUserResult::Failed;
    AssignmentRecord record = assignment;
    record.userNumber = user.number;
    // The assignment is written under this user's number whatever number the given record held.
    if (!WriteAssignment(ctx, user.number, record)) return SaveUserResult::Failed;
    return SaveUserResult::Saved;
}

bool toggleUserActive(Context& ctx, int number) {
    return editRecords<UserRecord>(ctx, filenames::Users, userNumbered(number),
                                   [](UserRecord& user) {
                                       // Refusing leaves the register unchanged, and the call
                                       // returns false.
                                       if (isAdmin(user)) return Edit::Refuse;
                                       user.inactive = !user.inactive;
                                       return Edit::Changed;
                                   });
}

void resetUserFiles(Context& ctx, int number) {
    const std::optional<UserRecord> user = ReadUserByNumber(ctx, number);
    if (!user) return;
    const QString folder = userFolderOf(ctx, *user);
    // A file that does not exist or cannot be removed is passed over silently.
    for (const QString& name : filenames::userFiles())
        QFile::remove(filePath(folder, name));
}

DeleteUserResult deleteUser(Context& ctx, int number) {
    const std::optional<UserRecord> user = ReadUserByNumber(ctx, number);
    if (!user) return DeleteUserResult::NotFound;
    if (isAdmin(*user)) return DeleteUserResult::RefusedAdmin;
    // A user whose cont.dat has "C" on its fourth line is not deleted.
    if (presenceState(ctx, *user) == QLatin1String("C")) return DeleteUserResult::RefusedLoggedIn;

    // The folder goes aside first: a user whose folder could not be moved keeps everything.
    const QString folderName = userFolderNameFor(user->name, user->number);
    const QString folder = withoutTrailingSeparator(userFolderOf(ctx, *user));
    // The name carries a timestamp to the second, so two deletions of users with the same folder
    // name in different seconds do not collide.
    const QString aside = withoutTrailingSeparator(userFolderPath(
        ctx, QStringLiteral("deleted_%1_%2")
                 .arg(folderName, ctx.clock().now().toString(QStringLiteral("yyyyMMddhhmmss")))));
    const bool hadFolder = QFileInfo(folder).isDir();
    // The folder move comes first and is undone below when the register cannot be changed, so a
    // failure keeps folder and record together.
    if (hadFolder && !QDir().rename(folder, aside)) return DeleteUserResult::Failed;

    const auto drop = [](auto&) { return Edit::Drop; };
    if (!editRecords<UserRecord>(ctx, filenames::Users, userNumbered(number), drop)) {
        if (hadFolder) QDir().rename(aside, folder);
        return DeleteUserResult::Failed;
    }
    // A user without an assignment record is gone all the same.
    editRecords<AssignmentRecord>(ctx, filenames::Assignments, assignmentOf(number), drop);
    return DeleteUserResult::Deleted;
}

bool setAssignments(Context& ctx, int userNumber, const std::vector<int>& bookNumbers,
                    bool assigned) {
    return editRecords<AssignmentRecord>(ctx, filenames::Assignments, assignmentOf(userNumber),
                                         [&](AssignmentRecord& record) {
                                             // Book numbers count from 1: book 1 is element 0, and
                                             // numbers outside 1..AssignedBooks are skipped. The
                                             // record is rewritten even when no flag changed.
                                             for (const int book : bookNumbers)
                                                 if (book >= 1 && book <= AssignedBooks)
                                                     record.assigned[book - 1] = assigned;
                                             return Edit::Changed;
                                         });
}

bool toggleNetBook(Context& ctx, int bookNumber) {
    bool nowInactive = false;
    if (!editRecords<NetBookRecord>(ctx, filenames::NetBooks, bookNumbered(bookNumber),
                                    [&](NetBookRecord& book) {
                                        book.inactive = !book.inactive;
                                        nowInactive = book.inactive;
                                        return Edit::Changed;
                                    }))
        return false;
    // Assignments are cleared only when the book has just become inactive; reactivating returns
    // true without touching them. These are two separate rewrites.
    return !nowInactive || clearBookAssignments(ctx, bookNumber);
}

bool clearBookAssignments(Context& ctx, int bookNumber) {
    if (bookNumber < 1 || bookNumber > AssignedBooks) return true;
    // Every user loses the book in one rewrite; a register without records has nothing to lose.
    const auto any = [](const QByteArray&) { return true; };
    const QByteArray before =
        registerfile::read(ctx, registerPath(ctx, filenames::Assignments)).value_or(QByteArray());
    // A register with no whole record has nothing to clear; without this check, editRecords would
    // report no match and return false.
    if (before.size() < AssignmentRecord::Size) return true;
    return editRecords<AssignmentRecord>(ctx, filenames::Assignments, any,
                                         [&](AssignmentRecord& record) {
                                             record.assigned[bookNumber - 1] = false;
                                             return Edit::Changed;
                                         });
}

std::optional<NetBookDetails> readNetBookDetails(Context& ctx, int bookNumber) {
    NetBookRecord record = ReadNetBook(ctx, bookNumber);
    // An empty name means no record for that number.
    if (record.name.isEmpty()) return std::nullopt;
    const std::optional<ContainerSummary> book = readContainerSummary(netBookPath(ctx, record.name));
    if (!book) return std::nullopt;
    NetBookDetails details;
    const BookHeader& h = book->header;
    details.name = record.name;
    details.fullName = h.title;
    details.version = h.version;
    details.date = h.created;
    details.category = h.category;
    details.summary = h.summary;
    details.author = h.author;
    details.author2 = h.authorData;
    details.email = h.email;
    details.fileSize = book->size;
    details.recordCount = book->recordCount;
    // The register's record count follows the container: e.g. a stored 120 against 130 in the file
    // writes 130 back and sets updated. A failed write makes the whole result empty.
    if (record.recordCount != book->recordCount) {
        record.recordCount = book->recordCount;
        if (!WriteNetBook(ctx, bookNumber, record)) return std::nullopt;
        details.updated = true;
    }
    details.record = record;
    return details;
}

QString bookSizeText(qint64 bytes) {
    // The console groups thousands with a dot whatever the system's language, as it always
    // has; the German rules give exactly that grouping and the decimal comma.
    return bookSizeText(bytes, QLocale(QLocale::German, QLocale::Germany));
}

bool toggleComputer(Context& ctx, const QString& identifier) {
    return editRecords<ComputerRecord>(ctx, filenames::Computers, computerNamed(identifier),
                                       [](ComputerRecord& computer) {
                                           computer.inactive = !computer.inactive;
                                           return Edit::Changed;
                                       });
}

bool saveComputer(Context& ctx, const QString& identifier, const QString& location,
                  const QString& description) {
    return editRecords<ComputerRecord>(ctx, filenames::Computers, computerNamed(identifier),
                                       [&](ComputerRecord& computer) {
                                           computer.location = cut(location, 32);
                                           // Location keeps at most 32 units and description at
                                           // most 255.
                                           computer.description = cut(description, 255);
                                           return Edit::Changed;
                                       });
}

PasswordChangeResult changeOwnPassword(Context& ctx, UserRecord& user, const QString& current,
                                       const QString& newPassword, const QString& repeated,
                                       bool allowed) {
    // Without permission only the Admin may change their own password.
    if (!allowed && !isAdmin(user)) return PasswordChangeResult::NotAllowed;
    // The check is against the register as it stands: the Admin may have set another
    // password since the login.
    const std::optional<UserRecord> fresh = ReadUserByNumber(ctx, user.number);
    if (!fresh) return PasswordChangeResult::Failed;
    // The current password is checked only when the stored record uses one; an undecodable stored
    // password compares as an empty string.
    if (fresh->usesPassword && passwordcode::decode(fresh->password).value_or(QString()) != current)
        return PasswordChangeResult::WrongCurrent;
    if (newPassword != repeated) return PasswordChangeResult::Mismatch;
    if (!passwordcode::encodable(newPassword)) return PasswordChangeResult::Refused;

    const QString encoded = passwordcode::encode(newPassword, ctx.random());
    // An empty new password is still encoded and stored, but with usesPassword false.
    const bool uses = !newPassword.isEmpty();
    // Only the password fields change: whatever the Admin changed meanwhile stays.
    if (!editRecords<UserRecord>(ctx, filenames::Users, userNumbered(user.number),
                                 [&](UserRecord& record) {
                                     record.password = encoded;
                                     record.usesPassword = uses;
                                     return Edit::Changed;
                                 }))
        return PasswordChangeResult::Failed;
    // The caller's copy changes only after the register write has succeeded.
    user.password = encoded;
    user.usesPassword = uses;
    return PasswordChangeResult::Changed;
}

} // namespace tessera
