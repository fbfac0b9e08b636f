/*
 * Reads and writes the fixed-size binary records of the shared admin registers (users, computers,
 * networked books and book assignments) and builds the paths around them. Each record type packs
 * its fields at fixed byte offsets through encode and decode. The templates here split a register
 * into whole records and route every change through registerfile, so each edit reads, alters and
 * replaces the register under its lock. Lookups read the whole register on each call, and most
 * give nothing when the admin folder is missing. CreateUser writes, in order, the user record, the
 * user's folder with marker, library and book list, and an empty assignment record.
 */
#include "network/registers.h"

#include "network/registerfile.h"

#include "shell/access.h"
#include "shell/binaryfield.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/errors.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <limits>
#include <vector>

namespace tessera {

namespace {
const QString& UsersFile = filenames::Users;
const QString& ComputersFile = filenames::Computers;
const QString& NetBooksFile = filenames::NetBooks;
const QString& AssignmentsFile = filenames::Assignments;

const auto& LibraryTemplates = filenames::DefaultLibraries;
// The log words of the library copy, by language.
const char* const LibraryLogWords[3] = {"sp", "eng", "por"};

// Calls visit for each whole record of the content.
template <typename Visit> void forEachRecord(const QByteArray& content, int size, Visit visit) {
    // Trailing bytes short of a record are skipped, e.g. 250 bytes of 100-byte records give two
    // records.
    for (qsizetype at = 0; at + size <= content.size(); at += size)
        visit(content.mid(at, size));
}

// Whether a lookup first asks for the admin folder and ends at once without it.
enum class Folder { Checked, Assumed };

// The register's records decoded, read under the access rule; nothing when it cannot be
// read, or (when checked) when the admin folder is missing.
template <typename Record>
std::optional<std::vector<Record>> readRecords(Context& ctx, const QString& name,
                                               Folder folder = Folder::Checked) {
    // Assumed skips this check and relies on the read, whose failure then gives nothing.
    if (folder == Folder::Checked && !QFileInfo::exists(adminFolder(ctx))) return std::nullopt;
    const auto content = registerfile::read(ctx, registerPath(ctx, name));
    if (!content) return std::nullopt;
    std::vector<Record> records;
    forEachRecord(*content, Record::Size,
                  [&](const QByteArray& record) { records.push_back(Record::decode(record)); });
    return records;
}

// The first record that matches.
template <typename Record, typename Match>
std::optional<Record> findRecord(Context& ctx, const QString& name, Match match) {
    // Nothing both for an unreadable register and for no match; the first match in file order
    // wins.
    const auto records = readRecords<Record>(ctx, name);
    if (records)
        for (const Record& record : *records)
            if (match(record)) return record;
    return std::nullopt;
}

// The record added at the end of the register, under its lock.
bool appendRecord(Context& ctx, const QString& name, const QByteArray& record) {
    // The edit always returns a change, so each call writes; duplicates are not checked for.
    return registerfile::change(ctx, registerPath(ctx, name),
                                [&](const QByteArray& content) { return content + record; });
}

// The register rewritten with the record whose key matches replaced; appended when none
// matches and append is asked for; otherwise the register stays as it was.
template <typename Key>
bool replaceRecord(Context& ctx, const QString& name, int size, Key key, const QByteArray& record,
                   bool append) {
    return registerfile::change(ctx, registerPath(ctx, name),
                                [&](const QByteArray& content) -> std::optional<QByteArray> {
                                    QByteArray changed;
                                    bool found = false;
                                    forEachRecord(content, size, [&](const QByteArray& old) {
                                        // Only the first matching record is replaced; later ones
                                        // with the same key are copied as they were.
                                        const bool match = !found && key(old);
                                        found = found || match;
                                        changed += match ? record : old;
                                    });
                                    // Returning nothing makes registerfile::change write nothing
                                    // and still report success, so a missed key without append
                                    // returns true.
                                    if (!found && !append) return std::nullopt;
                                    // The rewrite is built from whole records only, so trailing
                                    // bytes shorter than a record are not carried into it.
                                    return found ? changed : changed + record;
                                });
}

bool createEmptyFile(const QString& path) {
    QFile file(path);
    // Truncate empties a file that already exists, so this clears an existing register or book
    // list.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}
} // namespace

namespace {
struct TextField {
    int offset;
    int capacity;
};

// Writes the texts into the record, or nothing when one does not fit its field.
bool setTexts(QByteArray& record,
              std::initializer_list<std::pair<TextField, const QString*>> fields) {
    // Every text is checked before any is written, so a caller gets either a record with all its
    // texts or nothing.
    for (const auto& [field, text] : fields)
        if (bin::ansiProblem(*text, field.capacity) != bin::TextProblem::None) return false;
    for (const auto& [field, text] : fields)
        bin::setShortString(record, field.offset, field.capacity, *text);
    return true;
}

void setMoment(QByteArray& record, int offset, const QDateTime& moment) {
    // An invalid moment is stored as 0.0, and 0.0 reads back as an invalid QDateTime, so an unset
    // date round-trips.
    bin::setF64(record, offset, moment.isValid() ? toDayCount(moment) : 0.0);
}

QDateTime moment(const QByteArray& record, int offset) {
    const double days = bin::f64(record, offset);
    return days == 0.0 ? QDateTime() : fromDayCount(days);
}
} // namespace

// The fields of a user record that the lookups read without decoding the whole record.
namespace usr {
// These must match encode and decode: FindUserByName and activeUserNames read raw records through
// them alone.
constexpr int Name = 0, NameCapacity = 32;
constexpr int Inactive = 66;
} // namespace usr

std::optional<QByteArray> UserRecord::encode() const {
    // The record starts all zero, and bytes no field writes stay zero.
    QByteArray record(Size, '\0');
    const bool fits = setTexts(record, {{{usr::Name, usr::NameCapacity}, &name},
                                        {{40, 24}, &password},
                                        {{88, 64}, &address},
                                        {{153, 16}, &postalCode},
                                        {{170, 24}, &city},
                                        {{195, 24}, &country},
                                        {{220, 24}, &telephone},
                                        {{245, 24}, &mobile},
                                        {{270, 64}, &email}});
    if (!fits) return std::nullopt;
    // Byte 36 holds the number that WriteUser matches records by.
    bin::setI32(record, 36, number);
    bin::setFlag(record, 65, usesPassword);
    bin::setFlag(record, usr::Inactive, inactive);
    setMoment(record, 72, registered);
    setMoment(record, 80, deregistered);
    return record;
}

UserRecord UserRecord::decode(const QByteArray& bytes) {
    UserRecord u;
    u.name = bin::shortString(bytes, usr::Name, usr::NameCapacity);
    u.number = bin::i32(bytes, 36);
    u.password = bin::shortString(bytes, 40, 24);
    u.usesPassword = bin::flag(bytes, 65);
    u.inactive = bin::flag(bytes, usr::Inactive);
    u.registered = moment(bytes, 72);
    u.deregistered = moment(bytes, 80);
    u.address = bin::shortString(bytes, 88, 64);
    u.postalCode = bin::shortString(bytes, 153, 16);
    u.city = bin::shortString(bytes, 170, 24);
    u.country = bin::shortString(bytes, 195, 24);
    u.telephone = bin::shortString(bytes, 220, 24);
    u.mobile = bin::shortString(bytes, 245, 24);
    u.email = bin::shortString(bytes, 270, 64);
    return u;
}

std::optional<QByteArray> ComputerRecord::encode() const {
    QByteArray record(Size, '\0');
    // Byte 0 holds the inactive flag ahead of the three texts.
    if (!setTexts(record,
                  {{{1, 10}, &identifier}, {{12, 32}, &location}, {{45, 255}, &description}}))
        return std::nullopt;
    bin::setFlag(record, 0, inactive);
    return record;
}

ComputerRecord ComputerRecord::decode(const QByteArray& bytes) {
    // Aggregate order follows the record's members, the same offsets encode writes.
    return {bin::flag(bytes, 0), bin::shortString(bytes, 1, 10), bin::shortString(bytes, 12, 32),
            bin::shortString(bytes, 45, 255)};
}

std::optional<QByteArray> NetBookRecord::encode() const {
    QByteArray record(Size, '\0');
    if (!setTexts(record, {{{8, NameCapacity}, &name}})) return std::nullopt;
    bin::setFlag(record, 0, inactive);
    // The number at byte 4 is the key WriteNetBook and DeleteNetBook match on.
    bin::setI32(record, 4, number);
    bin::setI32(record, 36, recordCount);
    return record;
}

NetBookRecord NetBookRecord::decode(const QByteArray& bytes) {
    return {bin::flag(bytes, 0), bin::i32(bytes, 4), bin::shortString(bytes, 8, NameCapacity),
            bin::i32(bytes, 36)};
}

QByteArray AssignmentRecord::encode() const {
    QByteArray record(Size, '\0');
    bin::setI32(record, 0, userNumber);
    for (int n = 1; n <= AssignedBooks; ++n)
        bin::setFlag(record, 3 + n, assigned[n - 1]);
    return record;
}

AssignmentRecord AssignmentRecord::decode(const QByteArray& bytes) {
    AssignmentRecord record;
    record.userNumber = bin::i32(bytes, 0);
    for (int n = 1; n <= AssignedBooks; ++n)
        record.assigned[n - 1] = bin::flag(bytes, 3 + n);
    return record;
}

QString adminFolder(const Context& ctx) {
    return subdirectory(ctx.settings.install.netDataDir, QStringLiteral("admin"));
}

namespace {
// Whether a write of the registers has somewhere to go. A classroom computer whose users
// folder has gone must fail the write rather than report a change that was never made.
bool sharedRegistersInUse(const Context& ctx) {
    // A network install always writes; a single-user install writes only while the admin folder
    // exists, and otherwise its register writes are skipped.
    return !ctx.settings.install.singleUser || QFileInfo::exists(adminFolder(ctx));
}
} // namespace

QString registerPath(const Context& ctx, const QString& name) {
    return filePath(adminFolder(ctx), name);
}

QString userFolderPath(const Context& ctx, const QString& folderName) {
    return subdirectory(ctx.settings.install.netDataDir, folderName);
}

QString netBooksFolder(const Context& ctx) {
    return subdirectory(ctx.settings.install.netDataDir, QStringLiteral("books"));
}

QString netBookPath(const Context& ctx, const QString& bookName) {
    return filePath(netBooksFolder(ctx), bookName + QStringLiteral(".tsb"));
}

bool createEmptyRegisters(const QString& adminDir) {
    for (const QString& name : {UsersFile, NetBooksFile, ComputersFile, AssignmentsFile})
        if (!createEmptyFile(filePath(adminDir, name))) return false;
    return true;
}

int NextUserNumber(Context& ctx) {
    // No admin folder check; an unreadable register gives 0.
    const auto users = readRecords<UserRecord>(ctx, UsersFile, Folder::Assumed);
    if (!users) return 0;
    qint64 next = 0;
    QSet<int> taken;
    for (const UserRecord& user : *users) {
        // Kept in 64 bits so that a record holding the highest int cannot overflow the +1.
        next = std::max(next, qint64(user.number) + 1);
        taken.insert(user.number);
    }
    // e.g. numbers {0, 1, 2} give 3; an empty register gives 0.
    if (next <= std::numeric_limits<int>::max()) return int(next);
    // A damaged register holds the highest number there is: the lowest free one follows.
    int free = 0;
    while (taken.contains(free)) ++free;
    // e.g. {0, 1, 2147483647} pass the int range, so the scan returns 2.
    return free;
}

int UserNumberByName(Context& ctx, const QString& name) {
    const std::optional<UserRecord> user = FindUserByName(ctx, name);
    // -1 when the name is not registered or the register cannot be read.
    return user ? user->number : -1;
}

QString userFolderNameFor(const QString& name, int number) {
    if (name == QLatin1String("Admin")) return QStringLiteral("admin");
    // At least six digits, zero-padded: 42 gives user_000042, 1234567 gives user_1234567.
    return QStringLiteral("user_%1").arg(number, 6, 10, QLatin1Char('0'));
}

QString UserFolderName(Context& ctx, const QString& name) {
    // Admin needs no lookup; any other unregistered name gets the folder for -1.
    return userFolderNameFor(name,
                             name == QLatin1String("Admin") ? 0 : UserNumberByName(ctx, name));
}

bool CreateUser(Context& ctx, const UserRecord& user) {
    // A fatal error left by earlier work stops creation before anything is written.
    if (ctx.settings.run.fatalError) return false;
    ctx.log(QStringLiteral("ADM create user start"));
    const auto encoded = user.encode();
    // Without shared registers in use no record is appended, but the folder is still built.
    if (!encoded || (sharedRegistersInUse(ctx) && !appendRecord(ctx, UsersFile, *encoded))) {
        reportError(ctx, err::CreateUser1, ErrorMode::Fatal, registerPath(ctx, UsersFile));
        return false;
    }

    // The record was just appended, so its own number is the one a lookup would find.
    const QString folderName = userFolderNameFor(user.name, user.number);
    ctx.log(QStringLiteral("ADM user´s dir: ") + folderName);
    const QString folder = userFolderPath(ctx, folderName);
    bool ok = QDir().mkpath(folder);
    const QString marker = filePath(folder, QStringLiteral("id_disk.dat"));
    // An existing marker is not replaced, so its contents and age stay.
    if (ok && !QFileInfo::exists(marker)) {
        ok = createEmptyFile(marker);
        ctx.log(QStringLiteral("ADM cmp ok"));
    }
    if (ok) {
        // Out-of-range languages are clamped, e.g. 5 uses template 2 and -1 template 0.
        const int language = std::clamp(ctx.settings.install.currentLanguage, 0, 2);
        const QString word = QLatin1String(LibraryLogWords[language]);
        ctx.log(QStringLiteral("ADM lib ") + word);
        ctx.log(QStringLiteral("ADM ini_dir: ") + ctx.appFile(LibraryTemplates[language]));
        const QString destination = filePath(folder, filenames::Library);
        ctx.log(QStringLiteral("ADM dest_dir: ") + destination);
        ok = copyFile(ctx, ctx.appFile(LibraryTemplates[language]), destination, false,
                      CopyFailure::Tolerated);
        if (ok) ctx.log(QStringLiteral("ADM lib ") + word + QStringLiteral(" ok"));
    }
    if (ctx.settings.run.fatalError) return false; // the copy has already reported its failure
    // The book list is created empty; a failed copy or a failed creation reports CreateUser2 on
    // the folder.
    if (!ok || !createEmptyFile(filePath(folder, filenames::BookList))) {
        reportError(ctx, err::CreateUser2, ErrorMode::Fatal, folder);
        return false;
    }

    // All flags zero: the new user starts with no book assigned.
    QByteArray assignment(AssignmentRecordSize, '\0');
    bin::setI32(assignment, 0, user.number);
    if (!appendRecord(ctx, AssignmentsFile, assignment)) {
        reportError(ctx, err::CreateUser3, ErrorMode::Fatal, registerPath(ctx, AssignmentsFile));
        return false;
    }
    ctx.log(QStringLiteral("ADM create user ok"));
    return true;
}

std::optional<AssignmentRecord> ReadAssignment(Context& ctx, int userNumber) {
    QFile file(registerPath(ctx, AssignmentsFile));
    // Read directly, without the access rule or the lock; an open or read error is fatal, while a
    // user with no record gives nothing silently.
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        reportError(ctx, err::RegisterBooksUser, ErrorMode::Fatal,
                    registerPath(ctx, AssignmentsFile));
        return std::nullopt;
    }
    std::optional<AssignmentRecord> found;
    forEachRecord(content, AssignmentRecord::Size, [&](const QByteArray& record) {
        // The first record with that user number wins.
        if (!found && bin::i32(record, 0) == userNumber) found = AssignmentRecord::decode(record);
    });
    return found;
}

NetBookRecord ReadNetBook(Context& ctx, int bookNumber) {
    // A missing book or an unreadable register gives a default-built record.
    return findRecord<NetBookRecord>(
               ctx, NetBooksFile,
               [bookNumber](const NetBookRecord& book) { return book.number == bookNumber; })
        .value_or(NetBookRecord{});
}

int NetBookNumberByName(Context& ctx, const QString& name) {
    // 0 means no book: numbers from NewNetBookNumber start at 1, and inactive books never match.
    if (name.isEmpty()) return 0;
    const auto book = findRecord<NetBookRecord>(
        ctx, NetBooksFile, [&](const NetBookRecord& b) { return !b.inactive && b.name == name; });
    return book ? book->number : 0;
}

std::optional<UserRecord> FindUserByName(Context& ctx, const QString& name) {
    if (!QFileInfo::exists(adminFolder(ctx))) return std::nullopt;
    const auto content = registerfile::read(ctx, registerPath(ctx, UsersFile));
    std::optional<UserRecord> found;
    // Names are compared before anything else is decoded: the login looks users up often.
    if (content)
        forEachRecord(*content, UserRecord::Size, [&](const QByteArray& record) {
            // Exact, case-sensitive comparison; the first record with the name wins.
            if (!found && bin::shortString(record, usr::Name, usr::NameCapacity) == name)
                found = UserRecord::decode(record);
        });
    return found;
}

std::optional<UserRecord> ReadUserByNumber(Context& ctx, int number) {
    return findRecord<UserRecord>(ctx, UsersFile,
                                  [&](const UserRecord& user) { return user.number == number; });
}

QStringList activeUserNames(Context& ctx) {
    if (!QFileInfo::exists(adminFolder(ctx))) return {};
    const auto content = registerfile::read(ctx, registerPath(ctx, UsersFile));
    QStringList names;
    // Only the name and the flag are read: a whole record's dates cost far more to decode.
    if (content)
        forEachRecord(*content, UserRecord::Size, [&](const QByteArray& record) {
            // Names come in register order; duplicates are kept.
            if (!bin::flag(record, usr::Inactive))
                names << bin::shortString(record, usr::Name, usr::NameCapacity);
        });
    return names;
}

std::optional<ComputerRecord> ReadComputer(Context& ctx, const QString& identifier) {
    return findRecord<ComputerRecord>(ctx, ComputersFile, [&](const ComputerRecord& computer) {
        return computer.identifier == identifier;
    });
}

int NewNetBookNumber(Context& ctx) {
    // No admin folder gives 0 without an error; an unreadable register reports one and also gives
    // 0.
    if (!QFileInfo::exists(adminFolder(ctx))) return 0;
    const auto books = readRecords<NetBookRecord>(ctx, NetBooksFile);
    if (!books) {
        reportError(ctx, err::RegisterNetBooks, ErrorMode::Fatal, registerPath(ctx, NetBooksFile));
        return 0;
    }
    // The lowest free number from 1, e.g. books {1, 2, 4} give 3; an empty register gives 1.
    int number = 1;
    while (std::any_of(books->begin(), books->end(),
                       [number](const NetBookRecord& book) { return book.number == number; }))
        ++number;
    return number;
}

bool NetBookNameFree(Context& ctx, const QString& name) {
    // Every book's name counts, inactive ones included.
    return !findRecord<NetBookRecord>(ctx, NetBooksFile,
                                      [&](const NetBookRecord& book) { return book.name == name; });
}

int NetBookCount(Context& ctx) {
    const auto books = readRecords<NetBookRecord>(ctx, NetBooksFile);
    // Counts every record, inactive books included; 0 when unreadable.
    return books ? int(books->size()) : 0;
}

bool WriteUser(Context& ctx, int number, const UserRecord& user) {
    // Skipped writes report success.
    if (!sharedRegistersInUse(ctx)) return true;
    const auto encoded = user.encode();
    // Matched by the number at byte 36; a number not yet registered is appended.
    if (!encoded ||
        !replaceRecord(
            ctx, UsersFile, UserRecord::Size,
            [number](const QByteArray& r) { return bin::i32(r, 36) == number; }, *encoded, true)) {
        reportError(ctx, err::WriteUser, ErrorMode::Fatal, registerPath(ctx, UsersFile));
        return false;
    }
    return true;
}

bool WriteComputer(Context& ctx, const QString& identifier, const ComputerRecord& computer) {
    if (!sharedRegistersInUse(ctx)) return true;
    const auto encoded = computer.encode();
    // Without a matching identifier the register stays as it was and the call still returns true.
    if (!encoded ||
        !replaceRecord(
            ctx, ComputersFile, ComputerRecord::Size,
            [&](const QByteArray& r) { return ComputerRecord::decode(r).identifier == identifier; },
            *encoded, false)) {
        reportError(ctx, err::WriteComputer, ErrorMode::Fatal, registerPath(ctx, ComputersFile));
        return false;
    }
    return true;
}

bool WriteAssignment(Context& ctx, int userNumber, const AssignmentRecord& assignment) {
    // Failures are returned, not reported, and a user without a record is not given one.
    return replaceRecord(
        ctx, AssignmentsFile, AssignmentRecord::Size,
        [userNumber](const QByteArray& r) { return bin::i32(r, 0) == userNumber; },
        assignment.encode(), false);
}

bool AppendNetBook(Context& ctx, const NetBookRecord& book) {
    // No admin folder: nothing is written and success is returned, as in WriteNetBook and
    // DeleteNetBook.
    if (!QFileInfo::exists(adminFolder(ctx))) return true;
    const auto encoded = book.encode();
    return encoded && appendRecord(ctx, NetBooksFile, *encoded);
}

bool WriteNetBook(Context& ctx, int bookNumber, const NetBookRecord& book) {
    if (!QFileInfo::exists(adminFolder(ctx))) return true;
    const auto encoded = book.encode();
    return encoded &&
           replaceRecord(
               ctx, NetBooksFile, NetBookRecord::Size,
               [bookNumber](const QByteArray& r) { return bin::i32(r, 4) == bookNumber; }, *encoded,
               false);
}

bool DeleteNetBook(Context& ctx, int bookNumber) {
    if (!QFileInfo::exists(adminFolder(ctx))) return true;
    std::optional<QString> removed;
    const bool ok = registerfile::change(
        ctx, registerPath(ctx, NetBooksFile),
        [&](const QByteArray& content) -> std::optional<QByteArray> {
            QByteArray kept;
            // Reset on each attempt, since the access rule may run the edit again.
            removed.reset();
            forEachRecord(content, NetBookRecord::Size, [&](const QByteArray& record) {
                // Only the first record with that number is dropped.
                if (!removed && bin::i32(record, 4) == bookNumber)
                    removed = NetBookRecord::decode(record).name;
                else
                    kept += record;
            });
            if (!removed) return std::nullopt;
            return kept;
        });
    // No matching record still returns true, with the register unchanged.
    if (!ok) return false;
    // The book's file goes only after the register change succeeded, and only when the removed
    // record had a name.
    if (removed && !removed->isEmpty()) QFile::remove(netBookPath(ctx, *removed));
    return true;
}

bool ComputerRegistered(Context& ctx, const QString& identifier) {
    // Read directly, without the access rule or the lock; an unopenable register is fatal and
    // counts as not registered.
    QFile file(registerPath(ctx, ComputersFile));
    if (!file.open(QIODevice::ReadOnly)) {
        reportError(ctx, err::RegisterComputers, ErrorMode::Fatal,
                    registerPath(ctx, ComputersFile));
        return false;
    }
    bool found = false;
    forEachRecord(file.readAll(), ComputerRecord::Size, [&](const QByteArray& record) {
        found = found || ComputerRecord::decode(record).identifier == identifier;
    });
    return found;
}

bool appendComputer(Context& ctx, const ComputerRecord& computer) {
    const auto encoded = computer.encode();
    // No check for an identifier already registered.
    return encoded && appendRecord(ctx, ComputersFile, *encoded);
}

namespace {
const QString PresenceFile = QStringLiteral("cont.dat");
const QString AdminFolderName = QStringLiteral("admin");
} // namespace

int presenceRefreshFactor(int consoleRefreshPeriod) {
    // e.g. a period of 3 gives 3, 1 gives 10, 4 gives 2; any period outside 1 to 9 gives 1.
    return consoleRefreshPeriod >= 1 && consoleRefreshPeriod <= 9 ? 10 / consoleRefreshPeriod : 1;
}

void ResetPresence(Context& ctx) {
    if (ctx.settings.run.fatalError) return;
    QFile file(registerPath(ctx, UsersFile));
    // Any failure reading the users register ends the reset silently.
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) return;
    file.close();

    // Stored age 0 makes the first Unknown countdown in transition record the marker's current
    // age; the countdown of n delays each user's decision by n refreshes.
    const QStringList lines{
        QStringLiteral("0"), QStringLiteral("0"),
        QString::number(presenceRefreshFactor(ctx.settings.admin.adminRefreshPeriod)),
        QStringLiteral("N")};
    // Every user is reset, inactive ones included.
    forEachRecord(content, UserRecord::Size, [&](const QByteArray& record) {
        const UserRecord user = UserRecord::decode(record);
        const QString folder = userFolderPath(ctx, userFolderNameFor(user.name, user.number));
        withAccessRule(ctx, [&] {
            // A missing user folder under an existing admin folder skips that user; with the admin
            // folder gone too, the attempt is retried.
            if (QFileInfo(folder).isDir())
                return writeTextLines(filePath(folder, PresenceFile), lines) ? Attempt::Done
                                                                             : Attempt::Retry;
            return QFileInfo(adminFolder(ctx)).isDir() ? Attempt::Stop : Attempt::Retry;
        });
    });
}

std::optional<int> userNumberOfFolder(const QString& folderName) {
    const QString name = withoutTrailingSeparator(folderName);
    if (name == AdminFolderName) return 0;
    const QLatin1String prefix("user_");
    // At least six characters after the prefix, e.g. user_42 is refused.
    if (!name.startsWith(prefix) || name.size() < prefix.size() + 6) return std::nullopt;
    bool ok = false;
    // e.g. user_000042 gives 42; user_0000042 also parses to 42 but is refused below, as 42
    // formats as user_000042.
    const int number = name.mid(prefix.size()).toInt(&ok);
    // Only the name the folder rule gives back for that number.
    if (!ok || userFolderNameFor(QString(), number) != name) return std::nullopt;
    return number;
}

bool AccountAndComputerActive(Context& ctx) {
    const Settings& s = ctx.settings;
    const std::optional<int> number = userNumberOfFolder(s.install.userFolder);
    const auto users = readRecords<UserRecord>(ctx, UsersFile);
    const auto computers = readRecords<ComputerRecord>(ctx, ComputersFile);
    // An unreadable register, or a folder that is no user's, lets the session through unchecked.
    if (!users || !computers || !number) return true;
    const bool administrator = withoutTrailingSeparator(s.install.userFolder) == AdminFolderName;
    // The admin folder stands for number 0, so it too needs an active user record with number 0.
    const auto user = std::find_if(users->begin(), users->end(),
                                   [&](const UserRecord& u) { return u.number == *number; });
    if (user == users->end() || user->inactive) return false;
    const auto computer =
        std::find_if(computers->begin(), computers->end(),
                     [&](const ComputerRecord& c) { return c.identifier == s.install.computerId; });
    // An unregistered computer is accepted for the administrator only.
    if (computer == computers->end()) return administrator;
    return !computer->inactive;
}

} // namespace tessera
