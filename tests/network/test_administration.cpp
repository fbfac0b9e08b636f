/*
 * Tests the administration of users, books and computers in the network users folder. Each test
 * builds a fresh Classroom of registers on disk and calls one administration function. It then
 * reads the registers back with the same record readers to check what was written, or that nothing
 * was. Refusals are checked by comparing the raw bytes of users.dat and books_user.dat before and
 * after, so even a partial write shows up. Assignments are read back as the list of book numbers
 * marked in a user's AssignmentRecord, and user folders are named from the zero-padded user
 * number.
 */
#include "network/administration.h"
#include "network/passwordcode.h"
#include "network/registers.h"
#include "network/usersfolder.h"

#include "bookfiles/container.h"
#include "bookfiles/questionrecord.h"
#include "shell/textfile.h"
#include "study/bookindex.h" // both size texts in sight: the one-argument call must be the console's
#include "support/usersfolder.h"

#include <QBuffer>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// A classroom: the Admin (0), Ana (1) with books 1 and 2, Luis (2) with book 2, and the
// active network books 1 "Química" and 2 "Historia".
struct Classroom : UsersFolder {
    // Each step runs only if every step before it succeeded, so ok turns false at the first
    // failure; every test checks ok before relying on the three users and two books.
    Classroom() {
        ok = ok && ensureAdministrator(ctx) && addUser(QStringLiteral("Ana"), 1, {1, 2}) &&
             addUser(QStringLiteral("Luis"), 2, {2}) && addBook(1, QStringLiteral("Química")) &&
             addBook(2, QStringLiteral("Historia"));
    }
    // Creates the user record, then marks the given books in its assignment; with true,
    // setAssignments adds to what is already assigned, as assignAndUnassign shows.
    bool addUser(const QString& name, int number, const std::vector<int>& books) {
        return CreateUser(ctx, user(name, number)) && setAssignments(ctx, number, books, true);
    }
    bool addBook(int number, const QString& name) {
        // Appends an active book register entry with a record count of zero;
        // bookDetailsBringTheCountUpToDate relies on that zero being replaced by the count found
        // in the file.
        return AppendNetBook(ctx, {false, number, name, 0});
    }
    // A user with no assignment record yields number -1 and no books, so assigned() of a deleted
    // or unknown user is an empty list rather than an empty optional.
    AssignmentRecord assignment(int number) {
        return ReadAssignment(ctx, number).value_or(AssignmentRecord{-1, {}});
    }
    // The books assigned to the user, by number.
    std::vector<int> assigned(int number) {
        const AssignmentRecord record = assignment(number);
        std::vector<int> books;
        // Book numbers are counted from 1 here, while AssignmentRecord::assigned is indexed from
        // 0: assigned[1] is book 2, and isAssigned(2) reports it.
        for (int n = 1; n <= AssignedBooks; ++n)
            if (record.isAssigned(n)) books.push_back(n);
        return books;
    }
    QString folder(int number) const {
        // The number is padded to six digits, so user 3 lives in "user_000003/" under the users
        // folder.
        return users(QStringLiteral("user_%1/").arg(number, 6, 10, QLatin1Char('0')));
    }
    void setPresence(int number, const QString& state) {
        // cont.dat gets four lines and only the fourth, the presence state, varies. deleteUser
        // refuses on "C" and goes ahead on "D" or when no file was written.
        QVERIFY(writeTextLines(
            folder(number) + QStringLiteral("cont.dat"),
            {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-1"), state}));
    }
    // A missing user reads as a default UserRecord, so a comparison on it fails with a value
    // instead of dereferencing an empty optional.
    UserRecord stored(int number) { return ReadUserByNumber(ctx, number).value_or(UserRecord{}); }
    // Everything the registers hold, to show that a refused change wrote nothing.
    QByteArray registers() const {
        // The two files are concatenated, so one QByteArray comparison catches a change to either
        // register.
        return admin(QStringLiteral("users.dat")) + admin(QStringLiteral("books_user.dat"));
    }
};

// A book container of the given number of records in the users folder's books folder.
bool writeNetBookFile(const Classroom& c, const QString& name, int records) {
    // Each header field gets its own text, because bookDetailsBringTheCountUpToDate compares them
    // one by one with what readNetBookDetails returns.
    BookHeader header;
    header.title = QStringLiteral("Química general");
    header.author = QStringLiteral("Marta");
    header.authorData = QStringLiteral("IES Rosalía");
    header.version = QStringLiteral("2.1");
    header.category = QStringLiteral("Ciencias");
    header.created = QStringLiteral("01/02/2026 10:00:00");
    header.summary = QStringLiteral("Los elementos");
    header.email = QStringLiteral("marta@example.org");
    std::array<QByteArray, hdr::MemberCount> bytes;
    // Only the Records member gets content: records zero-filled records of rec::Size bytes each.
    // Every other member stays empty, and the tests expect the count read back to equal records.
    bytes[Records] = QByteArray(records * rec::Size, '\0');
    // The buffers and the pointers to them must outlive writeContainerTo, which reads from them,
    // so they live in this function and not inside the loop.
    std::array<QBuffer, hdr::MemberCount> buffers;
    std::array<QIODevice*, hdr::MemberCount> sources{};
    for (int m = 0; m < hdr::MemberCount; ++m) {
        buffers[m].setData(bytes[m]);
        buffers[m].open(QIODevice::ReadOnly);
        sources[m] = &buffers[m];
    }
    // The file is named after the book's register name, which is how readNetBookDetails finds
    // "Química" for book 1.
    QFile out(c.users(QStringLiteral("books/") + name + QStringLiteral(".tsb")));
    return out.open(QIODevice::WriteOnly) && writeContainerTo(out, header, sources).ok();
}

UserDialogFields fieldsOf(const UserRecord& u) {
    UserDialogFields f;
    f.name = u.name;
    f.number = u.number;
    f.usesPassword = u.usesPassword;
    // The dialog shows PasswordPlaceholder in place of a stored password; dialogFields shows that
    // userFromDialog then carries the stored encoded bytes over unchanged.
    f.password = u.usesPassword ? PasswordPlaceholder : QString();
    f.inactive = u.inactive;
    f.registered = u.registered;
    f.city = u.city;
    return f;
}

QString plainPassword(const UserRecord& u) {
    // An undecodable field becomes a marker that no test expects, so the comparison fails with a
    // readable value.
    return passwordcode::decode(u.password).value_or(QStringLiteral("<undecodable>"));
}

} // namespace

// Each slot builds its own Classroom, so no test depends on files left by another.
class TestAdministration : public QObject {
    Q_OBJECT
private slots:
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void newUserIsCreatedOnTheFirstSaveOnly();
    void dialogFields_data();
    void dialogFields();
    void adminCannotBeDeactivated();
    void resetTakesTheUserFilesOnly();
    void deleteUser_data();
    void deleteUser();
    void assignAndUnassign();
    void deactivatingABookClearsItFromEveryAssignment();
    void bookDetailsBringTheCountUpToDate();
    void bookDetailsOfADamagedBook();
    void bookSizeText_data();
    void bookSizeText();
    void computersChange();
    void passwordChange_data();
    void passwordChange();
    void passwordChangeKeepsTheAdminsChanges();
};

void TestAdministration::refusalsWriteNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    // Names are compared after trimming blanks and ignoring case, and the Admin's name counts as
    // taken; every row expects a refusal.
    const int taken = int(SaveUserResult::NameTaken);
    QTest::newRow("same name") << "Ana"
                               << "" << taken;
    QTest::newRow("other case and blanks") << "  aNA "
                                           << "" << taken;
    QTest::newRow("Admin") << "Admin"
                           << "" << taken;
    QTest::newRow("admin") << "ADMIN"
                           << "" << taken;
    QTest::newRow("empty") << ""
                           << "" << int(SaveUserResult::NameEmpty);
    QTest::newRow("blanks") << "   "
                            << "" << int(SaveUserResult::NameEmpty);
    // The ñ cannot be kept by the password encoding, and the nine-letter password that follows is
    // also refused.
    QTest::newRow("password the encoding cannot keep")
        << "Eva"
        << "niño" << int(SaveUserResult::PasswordRefused);
    QTest::newRow("password too long") << "Eva"
                                       << "abcdefghi" << int(SaveUserResult::PasswordRefused);
    // Ω is outside what the register's text can hold, so the name is refused as text, not as a
    // duplicate.
    QTest::newRow("name the register cannot hold") << "Ωmega"
                                                   << "" << int(SaveUserResult::TextRefused);
}

void TestAdministration::refusalsWriteNothing() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, result);
    Classroom c;
    QVERIFY(c.ok);
    const QByteArray before = c.registers();
    UserDialogFields fields;
    fields.name = name;
    // With users 0 to 2 present, this is user 3, which is why the test then checks that
    // user_000003 was never created.
    fields.number = NextUserNumber(c.ctx);
    fields.usesPassword = !password.isEmpty();
    fields.password = password;
    fields.registered = c.ctx.clock().now();
    // std::nullopt marks a new user: there is no stored record to carry fields over from.
    const UserRecord u = userFromDialog(c.ctx, fields, std::nullopt);
    // true marks the save as the creation of a new user; a refusal must leave both registers byte
    // for byte as they were and create no folder.
    QCOMPARE(int(saveUser(c.ctx, u, true, {})), result);
    QCOMPARE(c.registers(), before);
    QVERIFY(!QFileInfo::exists(c.folder(3)));
}

void TestAdministration::newUserIsCreatedOnTheFirstSaveOnly() {
    Classroom c;
    QVERIFY(c.ok);
    UserDialogFields fields;
    fields.name = QStringLiteral("Eva");
    fields.number = NextUserNumber(c.ctx);
    fields.usesPassword = true;
    fields.password = QStringLiteral("abc9");
    fields.registered = c.ctx.clock().now();
    AssignmentRecord books;
    books.assigned[1] = true; // book 2
    QCOMPARE(saveUser(c.ctx, userFromDialog(c.ctx, fields, std::nullopt), true, books),
             SaveUserResult::Saved);
    // The dialog stays open: a second "Salvar" changes the same user.
    const UserRecord first = c.stored(3);
    // The placeholder keeps the password typed at the first save, so plainPassword still gives
    // "abc9" afterwards.
    fields.password = PasswordPlaceholder;
    fields.city = QStringLiteral("Vigo");
    books.assigned[0] = true; // book 1
    // false makes this a change to the stored user 3; books now marks both books, and the stored
    // assignment becomes 1 and 2.
    QCOMPARE(saveUser(c.ctx, userFromDialog(c.ctx, fields, first), false, books),
             SaveUserResult::Saved);

    // Four records (the Admin, the two fixture users and the new one) show that the second save
    // rewrote record 3 instead of appending another.
    QCOMPARE(c.admin(QStringLiteral("users.dat")).size(), 4 * UserRecord::Size);
    QCOMPARE(c.admin(QStringLiteral("books_user.dat")).size(), 4 * AssignmentRecord::Size);
    const UserRecord eva = c.stored(3);
    QCOMPARE(eva.name, QStringLiteral("Eva"));
    QCOMPARE(eva.city, QStringLiteral("Vigo"));
    QCOMPARE(plainPassword(eva), QStringLiteral("abc9"));
    QVERIFY(eva.usesPassword);
    QCOMPARE(c.assigned(3), (std::vector<int>{1, 2}));
    // The first save also creates id_disk.dat in the new user's folder.
    QVERIFY(QFileInfo::exists(c.folder(3) + QStringLiteral("id_disk.dat")));
    // The other users' assignments are their own.
    QCOMPARE(c.assigned(1), (std::vector<int>{1, 2}));
}

void TestAdministration::dialogFields_data() {
    QTest::addColumn<bool>("storedInactive");
    QTest::addColumn<bool>("inactive");
    QTest::addColumn<bool>("stateChanged");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expectedPassword");
    QTest::addColumn<QDateTime>("deregistered");
    // earlier is the deregistration date stored before the dialog; now must equal what the context
    // clock returns, which the "to inactive" row relies on.
    const QDateTime earlier(QDate(2026, 3, 1), QTime(8, 15));
    const QDateTime now(QDate(2026, 12, 11), QTime(10, 30));
    // The date moves only when stateChanged is set: a change to active clears it, a change to
    // inactive stamps the clock's now, and an unchanged state keeps the stored date.
    QTest::newRow("untouched inactive keeps his date and password")
        << true << true << false << PasswordPlaceholder << "old1" << earlier;
    QTest::newRow("to active clears the date")
        << true << false << true << PasswordPlaceholder << "old1" << QDateTime();
    QTest::newRow("to inactive stamps now")
        << false << true << true << PasswordPlaceholder << "old1" << now;
    // Typed text replaces the stored password, and an empty field gives an empty one.
    QTest::newRow("a typed password replaces the stored one") << false << false << false << "new2"
                                                              << "new2" << QDateTime();
    QTest::newRow("a cleared password is empty") << false << false << false << ""
                                                 << "" << QDateTime();
}

void TestAdministration::dialogFields() {
    QFETCH(bool, storedInactive);
    QFETCH(bool, inactive);
    QFETCH(bool, stateChanged);
    QFETCH(QString, password);
    QFETCH(QString, expectedPassword);
    QFETCH(QDateTime, deregistered);
    Classroom c;
    UserRecord stored = user(QStringLiteral("Ana"), 1);
    stored.usesPassword = true;
    // The placeholder rows also compare the encoded bytes, showing that the stored field is
    // carried over, not encoded again with the context's random source.
    stored.password = passwordcode::encode(QStringLiteral("old1"), c.ctx.random());
    stored.inactive = storedInactive;
    if (storedInactive) stored.deregistered = QDateTime(QDate(2026, 3, 1), QTime(8, 15));
    UserDialogFields fields = fieldsOf(stored);
    fields.password = password;
    fields.inactive = inactive;
    fields.stateChanged = stateChanged;
    // Seventy characters, six more than the 64 the record keeps, so userFromDialog must cut the
    // email.
    fields.email = QString(70, QLatin1Char('e'));
    const UserRecord u = userFromDialog(c.ctx, fields, stored);
    QCOMPARE(plainPassword(u), expectedPassword);
    if (password == PasswordPlaceholder) QCOMPARE(u.password, stored.password);
    QCOMPARE(u.inactive, inactive);
    QCOMPARE(u.deregistered, deregistered);
    QCOMPARE(u.registered, stored.registered);
    QCOMPARE(u.email.size(), 64);
}

void TestAdministration::adminCannotBeDeactivated() {
    Classroom c;
    QVERIFY(c.ok);
    const QByteArray before = c.admin(QStringLiteral("users.dat"));
    // The Admin (0) and an unknown number are both refused, and users.dat must stay byte for byte
    // the same.
    QVERIFY(!toggleUserActive(c.ctx, 0));
    QVERIFY(!toggleUserActive(c.ctx, 99));
    QCOMPARE(c.admin(QStringLiteral("users.dat")), before);

    // Each call flips inactive, so the second call on user 2 brings him back; the other user is
    // never touched.
    QVERIFY(toggleUserActive(c.ctx, 2));
    QVERIFY(c.stored(2).inactive);
    QVERIFY(!c.stored(2).deregistered.isValid()); // the dialog's business, not the toggle's
    QVERIFY(!c.stored(1).inactive);
    QVERIFY(toggleUserActive(c.ctx, 2));
    QVERIFY(!c.stored(2).inactive);
}

void TestAdministration::resetTakesTheUserFilesOnly() {
    Classroom c;
    QVERIFY(c.ok);
    const QString folder = c.folder(1);
    // Five files are written in user 1's folder next to the id_disk.dat it already has.
    for (const char* name : {"books.dat", "library.dat", "bars.dat", "user.dat", "stat.dat"})
        QVERIFY(writeFile(folder + name, "x"));
    // resetUserFiles must remove the first four and keep id_disk.dat and stat.dat, so the activity
    // record survives a reset.
    resetUserFiles(c.ctx, 1);
    QCOMPARE(QDir(folder).entryList(QDir::Files),
             QStringList({QStringLiteral("id_disk.dat"), QStringLiteral("stat.dat")}));
    // Another user's folder keeps its library.dat.
    QVERIFY(QFileInfo::exists(c.folder(2) + QStringLiteral("library.dat")));
}

void TestAdministration::deleteUser_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("presence");
    QTest::addColumn<int>("result");
    // A presence of "D" and a folder without cont.dat both allow deletion; "C" refuses it.
    QTest::newRow("ordinary user") << 1 << "D" << int(DeleteUserResult::Deleted);
    QTest::newRow("never watched") << 1 << "" << int(DeleteUserResult::Deleted);
    QTest::newRow("connected") << 1 << "C" << int(DeleteUserResult::RefusedLoggedIn);
    QTest::newRow("Admin") << 0 << "" << int(DeleteUserResult::RefusedAdmin);
    QTest::newRow("unknown number") << 9 << "" << int(DeleteUserResult::NotFound);
}

void TestAdministration::deleteUser() {
    QFETCH(int, number);
    QFETCH(QString, presence);
    QFETCH(int, result);
    Classroom c;
    QVERIFY(c.ok);
    if (!presence.isEmpty()) c.setPresence(1, presence);
    // stat.dat gets known content, so the deleted case can show that the file is moved, not lost.
    QVERIFY(writeFile(c.folder(1) + QStringLiteral("stat.dat"), "activity"));
    const QByteArray before = c.registers();

    // The name is qualified because this slot is also called deleteUser.
    QCOMPARE(int(tessera::deleteUser(c.ctx, number)), result);
    // Every refusal must leave both registers and user 1's folder as they were.
    if (result != int(DeleteUserResult::Deleted)) {
        QCOMPARE(c.registers(), before);
        QVERIFY(QFileInfo(c.folder(1)).isDir());
        return;
    }
    QVERIFY(!ReadUserByNumber(c.ctx, 1));
    QVERIFY(!ReadAssignment(c.ctx, 1));
    QCOMPARE(c.stored(2).name, QStringLiteral("Luis"));
    QCOMPARE(c.assigned(2), std::vector<int>{2});
    // Two records remain: the deleted one was taken out of users.dat, not blanked, and user 2's
    // record and assignment survive the shift.
    QCOMPARE(c.admin(QStringLiteral("users.dat")).size(), 2 * UserRecord::Size);
    QVERIFY(!QFileInfo::exists(c.folder(1)));
    // The clock says 11/12/2026 10:30:00; his activity stays readable.
    QCOMPARE(readFile(c.users(QStringLiteral("deleted_user_000001_20261211103000/stat.dat"))),
             QByteArray("activity"));
}

void TestAdministration::assignAndUnassign() {
    Classroom c;
    QVERIFY(c.ok);
    // Adding {1, 5} to user 2's {2} gives the union; book 5 is accepted although no network book 5
    // was registered.
    QVERIFY(setAssignments(c.ctx, 2, {1, 5}, true));
    QCOMPARE(c.assigned(2), (std::vector<int>{1, 2, 5}));
    // Removing {2, 5} leaves book 1 only; user 1's assignment is not touched.
    QVERIFY(setAssignments(c.ctx, 2, {2, 5}, false));
    QCOMPARE(c.assigned(2), std::vector<int>{1});
    QCOMPARE(c.assigned(1), (std::vector<int>{1, 2}));
    QVERIFY(!setAssignments(c.ctx, 9, {1}, true)); // no such user
}

void TestAdministration::deactivatingABookClearsItFromEveryAssignment() {
    Classroom c;
    QVERIFY(c.ok);
    // Deactivating book 2 strips it from every user's assignment.
    QVERIFY(toggleNetBook(c.ctx, 2));
    QVERIFY(ReadNetBook(c.ctx, 2).inactive);
    QCOMPARE(c.assigned(1), std::vector<int>{1});
    QCOMPARE(c.assigned(2), std::vector<int>{});
    // Reactivating does not give the book back: the assignments stay as the deactivation left
    // them.
    QVERIFY(toggleNetBook(c.ctx, 2));
    QVERIFY(!ReadNetBook(c.ctx, 2).inactive);
    QCOMPARE(c.assigned(1), std::vector<int>{1});
    QCOMPARE(c.assigned(2), std::vector<int>{});
    // Book 7 is not in the register, so the toggle fails.
    QVERIFY(!toggleNetBook(c.ctx, 7));
}

void TestAdministration::bookDetailsBringTheCountUpToDate() {
    Classroom c;
    QVERIFY(c.ok);
    // The file holds three records while the register still says 0.
    QVERIFY(writeNetBookFile(c, QStringLiteral("Química"), 3));
    const auto first = readNetBookDetails(c.ctx, 1);
    QVERIFY(first);
    // updated reports that the register's count differed and was rewritten; both the returned
    // record and a fresh ReadNetBook show the new count.
    QVERIFY(first->updated);
    QCOMPARE(first->recordCount, 3);
    QCOMPARE(first->record.recordCount, 3);
    QCOMPARE(ReadNetBook(c.ctx, 1).recordCount, 3);
    QCOMPARE(first->fullName, QStringLiteral("Química general"));
    QCOMPARE(first->author2, QStringLiteral("IES Rosalía"));
    QCOMPARE(first->category, QStringLiteral("Ciencias"));
    QCOMPARE(first->date, QStringLiteral("01/02/2026 10:00:00"));
    // fileSize is the size on disk of the whole container file.
    QCOMPARE(first->fileSize, QFileInfo(c.users(QStringLiteral("books/Química.tsb"))).size());
    QCOMPARE(ReadNetBook(c.ctx, 2).recordCount, 0); // another book is left alone

    // A second read finds the count already right, so it must report no update and leave
    // netbooks.dat byte for byte the same.
    const QByteArray registerBefore = c.admin(QStringLiteral("netbooks.dat"));
    const auto second = readNetBookDetails(c.ctx, 1);
    QVERIFY(second);
    QVERIFY(!second->updated);
    QCOMPARE(c.admin(QStringLiteral("netbooks.dat")), registerBefore);
}

void TestAdministration::bookDetailsOfADamagedBook() {
    Classroom c;
    QVERIFY(c.ok);
    // A hundred 'x' bytes are not a container, so reading book 1's details fails.
    QVERIFY(writeFile(c.users(QStringLiteral("books/Química.tsb")), QByteArray(100, 'x')));
    const QByteArray before = c.admin(QStringLiteral("netbooks.dat"));
    QVERIFY(!readNetBookDetails(c.ctx, 1));
    QVERIFY(!readNetBookDetails(c.ctx, 2)); // no file at all
    QVERIFY(!readNetBookDetails(c.ctx, 5)); // no such book
    // None of the three failures may write to the register.
    QCOMPARE(c.admin(QStringLiteral("netbooks.dat")), before);
    // The working files of a book open on this computer are not touched.
    QVERIFY(writeFile(c.path(QStringLiteral("database.db")), "open book"));
    // Book 2 then gets a valid file and its details are read; database.db in the application
    // folder must keep its text.
    QVERIFY(writeNetBookFile(c, QStringLiteral("Historia"), 1));
    QVERIFY(readNetBookDetails(c.ctx, 2));
    QCOMPARE(c.read(QStringLiteral("database.db")), QByteArray("open book"));
}

void TestAdministration::bookSizeText_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // Below a megabyte, sizes are whole kilobytes cut down, with a dot grouping thousands: 1048575
    // bytes is 1023.999 Kb, shown as "1.023 Kb".
    QTest::newRow("empty") << qint64(0) << "0 Kb";
    QTest::newRow("under a kilobyte") << qint64(1023) << "0 Kb";
    QTest::newRow("twelve") << qint64(12 * 1024 + 5) << "12 Kb";
    QTest::newRow("last Kb size") << qint64(1048575) << "1.023 Kb";
    // From 1048576 bytes on, sizes are megabytes with one decimal after a comma, cut down rather
    // than rounded: 1572863 / 1048576 is 1.49999, shown as "1,4".
    QTest::newRow("first Mb size") << qint64(1048576) << "1,0 Mb";
    QTest::newRow("tenths truncated") << qint64(1572863) << "1,4 Mb";
    QTest::newRow("one and a half") << qint64(1572864) << "1,5 Mb";
    // 1234 megabytes plus 524288 bytes is 1234.5 Mb, shown with its thousands grouped as
    // "1.234,5".
    QTest::newRow("grouped megabytes") << qint64(1234) * 1048576 + 524288 << "1.234,5 Mb";
}

void TestAdministration::bookSizeText() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // The name is qualified because this slot is also called bookSizeText.
    QCOMPARE(tessera::bookSizeText(bytes), text);
}

void TestAdministration::computersChange() {
    Classroom c;
    QVERIFY(c.ok);
    // Two computers are appended by code, and the second is then toggled inactive.
    QVERIFY(appendComputer(c.ctx, {false, QStringLiteral("0000000001"), {}, {}}));
    QVERIFY(appendComputer(c.ctx, {false, QStringLiteral("0000000002"), {}, {}}));
    QVERIFY(toggleComputer(c.ctx, QStringLiteral("0000000002")));
    // The location is given 40 characters, and the register keeps the first 32.
    QVERIFY(saveComputer(c.ctx, QStringLiteral("0000000001"), QString(40, QLatin1Char('L')),
                         QStringLiteral("Junto a la ventana")));
    const auto computers = readComputers(c.ctx);
    QVERIFY(computers && computers->size() == 2);
    QCOMPARE(computers->at(0).location, QString(32, QLatin1Char('L')));
    QCOMPARE(computers->at(0).description, QStringLiteral("Junto a la ventana"));
    QVERIFY(!computers->at(0).inactive);
    QVERIFY(computers->at(1).inactive);
    // An unknown code is refused.
    QVERIFY(!toggleComputer(c.ctx, QStringLiteral("0000000009")));
}

void TestAdministration::passwordChange_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("stored"); // empty: no password
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<int>("result");
    const int changed = int(PasswordChangeResult::Changed);
    // Each row stores a password (or none) for user 1 or the Admin, then tries a change; only the
    // Changed rows may write users.dat.
    QTest::newRow("changed") << "Ana"
                             << "old1" << true << "old1"
                             << "new2"
                             << "new2" << changed;
    QTest::newRow("empty turns it off") << "Ana"
                                        << "old1" << true << "old1"
                                        << ""
                                        << "" << changed;
    QTest::newRow("first password") << "Ana"
                                    << "" << true << ""
                                    << "new2"
                                    << "new2" << changed;
    QTest::newRow("forbidden") << "Ana"
                               << "old1" << false << "old1"
                               << "new2"
                               << "new2" << int(PasswordChangeResult::NotAllowed);
    // allowed is false here, yet the Admin's change goes through.
    QTest::newRow("the Admin always may") << "Admin"
                                          << "" << false << ""
                                          << "new2"
                                          << "new2" << changed;
    // "OLD1" does not match "old1": the current password is compared case by case.
    QTest::newRow("wrong current") << "Ana"
                                   << "old1" << true << "OLD1"
                                   << "new2"
                                   << "new2" << int(PasswordChangeResult::WrongCurrent);
    QTest::newRow("repetition differs") << "Ana"
                                        << "old1" << true << "old1"
                                        << "new2"
                                        << "new3" << int(PasswordChangeResult::Mismatch);
    // ñ cannot be encoded, so the change is refused although both entries agree.
    QTest::newRow("not encodable") << "Ana"
                                   << "old1" << true << "old1"
                                   << "año"
                                   << "año" << int(PasswordChangeResult::Refused);
}

void TestAdministration::passwordChange() {
    QFETCH(QString, who);
    QFETCH(QString, stored);
    QFETCH(bool, allowed);
    QFETCH(QString, current);
    QFETCH(QString, newPassword);
    QFETCH(QString, repeated);
    QFETCH(int, result);
    Classroom c;
    QVERIFY(c.ok);
    const int number = who == QLatin1String("Admin") ? 0 : 1;
    UserRecord login = c.stored(number);
    login.usesPassword = !stored.isEmpty();
    // In rows without a password, usesPassword is false and the field holds the encoding of an
    // empty text.
    login.password = passwordcode::encode(stored, c.ctx.random());
    QVERIFY(WriteUser(c.ctx, number, login));
    const QByteArray before = c.admin(QStringLiteral("users.dat"));

    // login is the record taken at login; on success the test expects it updated to the newly
    // stored password and flag.
    QCOMPARE(int(changeOwnPassword(c.ctx, login, current, newPassword, repeated, allowed)), result);
    const UserRecord after = c.stored(number);
    if (result != int(PasswordChangeResult::Changed)) {
        QCOMPARE(c.admin(QStringLiteral("users.dat")), before);
        return;
    }
    QCOMPARE(after.usesPassword, !newPassword.isEmpty());
    QCOMPARE(plainPassword(after), newPassword);
    QCOMPARE(login.password, after.password);
    QCOMPARE(login.usesPassword, after.usesPassword);
}

void TestAdministration::passwordChangeKeepsTheAdminsChanges() {
    Classroom c;
    QVERIFY(c.ok);
    UserRecord login = c.stored(1); // taken at login, no password
    // Meanwhile the Admin deactivates Ana and notes her city.
    UserRecord changed = login;
    changed.inactive = true;
    changed.city = QStringLiteral("Lugo");
    QVERIFY(WriteUser(c.ctx, 1, changed));
    // changeOwnPassword must start from the stored record, not from the stale login, or the
    // Admin's two changes would be written over.
    QCOMPARE(changeOwnPassword(c.ctx, login, QString(), QStringLiteral("abc"),
                               QStringLiteral("abc"), true),
             PasswordChangeResult::Changed);
    const UserRecord after = c.stored(1);
    QVERIFY(after.inactive);
    QCOMPARE(after.city, QStringLiteral("Lugo"));
    QCOMPARE(plainPassword(after), QStringLiteral("abc"));
}

QTEST_GUILESS_MAIN(TestAdministration)
#include "test_administration.moc"
