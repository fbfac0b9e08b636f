/*
 * Tests the network registers: the fixed-offset records of the network book register and the book
 * assignment register, lookups in them by number and by name, and the synchronisation that brings
 * a user's shelf in line with the books assigned to him when he logs in. The helpers in the
 * anonymous namespace build raw records byte by byte. The Network fixture writes those records
 * into a users folder beside a saved library. Each case therefore starts from files on disk and
 * reads back what the code under test left there.
 */
#include "bookfiles/fixture.h"
#include "library/books.h"
#include "library/librarybooks.h"
#include "network/assignedbooks.h"
#include "network/registers.h"
#include "shell/textfile.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// Builds a 40-byte network book record: the inactive flag in byte 0, the number as a 32-bit value
// at 4, the name as a short string at 8, and the record count, 100 plus the number, at 36. Book 12
// therefore reads back a count of 112. The filler byte stays in every other place, so decoding
// must not depend on those bytes.
QByteArray netBook(int number, const QByteArray& name, bool inactive = false) {
    QByteArray record(40, '\x5A'); // undefined bytes must not matter
    record[0] = inactive ? 1 : 0;
    putI32(record, 4, number);
    putShort(record, 8, name);
    putI32(record, 36, 100 + number);
    return record;
}

// Builds a 132-byte assignment record: the user number at 0 and one flag byte per book at 3 + n.
// Books 1 to 128 fill bytes 4 to 131, so book 128 lands on the last byte.
QByteArray assignment(int user, const QList<int>& books) {
    QByteArray record(132, '\0');
    putI32(record, 0, user);
    for (const int n : books)
        record[3 + n] = 1;
    return record;
}

// A users folder with four network books, two of them in books\, and user 5 logged in
// with Historia, a book once assigned, on his first shelf.
struct Network : TempApp {
    // User 3 holds all four books and user 5 only those in assigned. Física and Química lie in the
    // shared books folder and Historia only in user 5's folder, where the library already lists it
    // on shelf 0. The library is saved so that the code under test starts from files on disk.
    explicit Network(const QList<int>& assigned) {
        install({QStringLiteral("image_p.bmp")});
        ctx.settings.install.netDataDir = bookFolder(*this, QStringLiteral("t_users"));
        ctx.settings.install.singleUser = false;
        ctx.settings.install.userFolder = QStringLiteral("user_000005");
        write(QStringLiteral("t_users/admin/netbooks.dat"),
              netBook(1, "F\xEDsica") + netBook(2, "Qu\xEDmica") + netBook(3, "Historia") +
                  netBook(7, "Arte"));
        write(QStringLiteral("t_users/admin/books_user.dat"),
              assignment(3, {1, 2, 3, 7}) + assignment(5, assigned));
        makeBook(*this, QStringLiteral("t_users/books/Física.tsb"));
        makeBook(*this, QStringLiteral("t_users/books/Química.tsb"));
        makeBook(*this, QStringLiteral("t_users/user_000005/Historia.tsb"));
        lib.addShelf(QStringLiteral("Mis libros"));
        lib.enterBook(QStringLiteral("Historia"), userDir(), 0);
        saveLibrary(ctx, lib);
    }
    QString userDir() const { return bookFolder(*this, QStringLiteral("t_users/user_000005")); }
    Library lib;
};
} // namespace

class TestRegistersSync : public QObject {
    Q_OBJECT
private slots:
    void netBookRecordAtItsOffsets();
    void assignmentRecordAtItsOffsets();
    void readAssignment();
    void readNetBook();
    void netBookNumberByName();
    void synchronise_data();
    void synchronise();
    void adminIsNotSynchronised();
};

void TestRegistersSync::netBookRecordAtItsOffsets() {
    const NetBookRecord book = NetBookRecord::decode(netBook(12,
                                                             "Geograf\xED"
                                                             "a",
                                                             true));
    QCOMPARE(book.number, 12);
    QCOMPARE(book.name, QStringLiteral("Geografía"));
    QCOMPARE(book.recordCount, 112);
    QVERIFY(book.inactive);
    const auto encoded = book.encode();
    QVERIFY(encoded);
    QCOMPARE(NetBookRecord::decode(*encoded), book);
    // The name is stored with its length in front, nine characters here, followed by its bytes,
    // with í as a single byte.
    QCOMPARE(encoded->mid(8, 10), QByteArray("\x09Geograf\xED"
                                             "a"));
    // A 28-character name does not fit in the space between offset 8 and the count at 36, so
    // encode gives no record.
    QVERIFY(!(NetBookRecord{false, 1, QString(28, QLatin1Char('x')), 0}.encode()));
}

void TestRegistersSync::assignmentRecordAtItsOffsets() {
    const AssignmentRecord record = AssignmentRecord::decode(assignment(9, {1, 6, 128}));
    QCOMPARE(record.userNumber, 9);
    QVERIFY(record.isAssigned(1) && record.isAssigned(6) && record.isAssigned(128));
    // Book 129 lies past the last flag byte and book 0 before the first, so both read as
    // unassigned.
    QVERIFY(!record.isAssigned(2) && !record.isAssigned(0) && !record.isAssigned(129));
    QCOMPARE(record.encode(), assignment(9, {1, 6, 128}));
}

void TestRegistersSync::readAssignment() {
    Network app({2});
    const auto five = ReadAssignment(app.ctx, 5);
    QVERIFY(five);
    QVERIFY(five->isAssigned(2) && !five->isAssigned(1));
    // User 4 has no record in the register, and that is not a fatal error.
    QVERIFY(!ReadAssignment(app.ctx, 4));
    QVERIFY(!app.ctx.settings.run.fatalError);
    // Without the register file the lookup fails with error 42, which also reaches the log.
    QVERIFY(QFile::remove(app.path(QStringLiteral("t_users/admin/books_user.dat"))));
    QVERIFY(!ReadAssignment(app.ctx, 5));
    QCOMPARE(app.ctx.settings.run.errorNumber, 42);
    QVERIFY(app.logLines().contains(QStringLiteral("ERR 42")));
}

void TestRegistersSync::readNetBook() {
    Network app({});
    QCOMPARE(ReadNetBook(app.ctx, 3).name, QStringLiteral("Historia"));
    QCOMPARE(ReadNetBook(app.ctx, 7).number, 7);
    // Number 4 is not in the register, so the record comes back with no name.
    QVERIFY(ReadNetBook(app.ctx, 4).name.isEmpty());
    // Without the admin folder the lookup ends at once with an empty record.
    app.ctx.settings.install.netDataDir = app.path(QStringLiteral("nowhere/"));
    QVERIFY(ReadNetBook(app.ctx, 3).name.isEmpty());
    // A missing admin folder is not counted as a lost connection.
    QCOMPARE(app.feedback.connectionLosses, 0);
}

void TestRegistersSync::netBookNumberByName() {
    Network app({});
    QCOMPARE(NetBookNumberByName(app.ctx, QStringLiteral("Arte")), 7);
    QCOMPARE(NetBookNumberByName(app.ctx, QStringLiteral("Historia")), 3);
    // Names are compared exactly; a book the register does not hold has no number.
    QCOMPARE(NetBookNumberByName(app.ctx, QStringLiteral("arte")), 0);
    QCOMPARE(NetBookNumberByName(app.ctx, QStringLiteral("Mi libro")), 0);
    QCOMPARE(NetBookNumberByName(app.ctx, QString()), 0);
    // A record taken out of use keeps its name, but not the book's number.
    app.write(QStringLiteral("t_users/admin/netbooks.dat"),
              netBook(9, "Arte", true) + netBook(7, "Arte"));
    // The inactive Arte record comes first and is passed over, so the number found is the active
    // record's 7.
    QCOMPARE(NetBookNumberByName(app.ctx, QStringLiteral("Arte")), 7);
}

// Each row gives user 5's assignment, his shelf afterwards, the information messages shown and the
// count the call returns. With books 1 and 2 he gains Física and Química and loses Historia (book
// 3). With books 2 and 3 he gains Química and keeps Historia. With none he only loses Historia,
// which brings no message.
void TestRegistersSync::synchronise_data() {
    QTest::addColumn<QList<int>>("assigned");
    QTest::addColumn<QStringList>("books");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("added");
    QTest::newRow("two books gained, one lost")
        << QList<int>{1, 2} << QStringList{"Física", "Química"} << QStringList{"E49"} << 2;
    QTest::newRow("one book gained, one kept")
        << QList<int>{2, 3} << QStringList{"Historia", "Química"} << QStringList{"E48"} << 1;
    QTest::newRow("one book lost, no message")
        << QList<int>{} << QStringList{} << QStringList{} << 0;
}

void TestRegistersSync::synchronise() {
    QFETCH(QList<int>, assigned);
    QFETCH(QStringList, books);
    QFETCH(QStringList, messages);
    QFETCH(int, added);
    Network app(assigned);
    QCOMPARE(synchroniseAssignedBooks(app.ctx, app.lib, 5), added);
    QStringList shown;
    for (const ShownMessage& m : app.feedback.messages) {
        QCOMPARE(m.kind, MessageKind::Information);
        shown << m.text;
    }
    QCOMPARE(shown, messages);
    QCOMPARE(app.lib.booksOnShelf(0), books);
    QStringList listed;
    for (const QString& book : books)
        listed << book << app.userDir();
    // books.dat lists each shelved book as a pair of lines: its name, then the user's folder.
    QCOMPARE(*readTextLines(app.path(QStringLiteral("books.dat"))), listed);
    for (const QString& book : books)
        QVERIFY(QFileInfo::exists(app.userDir() + book + QStringLiteral(".tsb")));
    // The lost book's private copy stays on disk; only the library lets it go.
    QVERIFY(QFileInfo::exists(app.userDir() + QStringLiteral("Historia.tsb")));
    const QStringList log = app.logLines();
    // The start of the library check is logged before its end.
    QVERIFY(log.indexOf(QStringLiteral("LOG login lib ch")) <
            log.indexOf(QStringLiteral("LOG login lib ch ok")));
    QVERIFY(!app.ctx.settings.run.fatalError);

    // A second login finds everything in line.
    QCOMPARE(synchroniseAssignedBooks(app.ctx, app.lib, 5), 0);
    // The second call showed no new message, so the count still matches the row's.
    QCOMPARE(app.feedback.messages.size(), messages.size());
    QCOMPARE(app.lib.booksOnShelf(0), books);
}

void TestRegistersSync::adminIsNotSynchronised() {
    Network app({1, 2});
    // With admin as the user folder nothing is synchronised: the shelf keeps Historia and no check
    // is logged.
    app.ctx.settings.install.userFolder = QStringLiteral("admin");
    QCOMPARE(synchroniseAssignedBooks(app.ctx, app.lib, 0), 0);
    QCOMPARE(app.lib.booksOnShelf(0), QStringList({"Historia"}));
    QVERIFY(!app.logLines().contains(QStringLiteral("LOG login lib ch")));
}

QTEST_GUILESS_MAIN(TestRegistersSync)
#include "test_registers_sync.moc"
