/*
 * Checks the shared registers and the files around them: the fixed binary layouts of user and
 * computer records, creating the users folder and users, number and name lookups, the password
 * encoding, the session marker and heartbeat, the network configuration, presence reset and the
 * account check at login. Most tests work on a fresh UsersFolder fixture and read its files back
 * byte for byte. Its fake feedback counts messages and connection losses, so a test can tell a
 * silent path from one that warns. The hand-written main also lets the same program run as one
 * computer of the contention test, started with --computer, before it falls through to QTest.
 */
#include "network/netconfig.h"
#include "network/passwordcode.h"
#include "network/registerfile.h"
#include "network/registers.h"
#include "network/sessionmarker.h"
#include "network/usersfolder.h"
#include "support/fakes.h"
#include "support/sharedfolder.h"
#include "support/tempapp.h"
#include "support/usersfolder.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

// Lets NetConfig be a data column. The toString specialisation below makes a failed QCOMPARE print
// the config's lines joined by |.
Q_DECLARE_METATYPE(tessera::NetConfig)

namespace QTest {
template <> char* toString(const tessera::NetConfig& c) {
    return QTest::toString(c.lines().join(QLatin1Char('|')));
}
} // namespace QTest

class TestRegisters : public QObject {
    Q_OBJECT
private slots:
    void userFolderNames_data();
    void userFolderNames();
    void userRecordAtItsOffsets();
    void computerRecordAtItsOffsets();
    void usersFolderIsMadeOnceWithEmptyRegisters();
    void createUserMakesEverythingTheUserNeeds();
    void userNumbersFollowTheRegister();
    void computerIsRegisteredOnce();
    void unreadableComputerRegisterIsError8();
    void passwordLayoutAsStored();
    void passwordsComeBack_data();
    void passwordsComeBack();
    void passwordsOutsideTheAlphabet_data();
    void passwordsOutsideTheAlphabet();
    void damagedPasswordsAreNoPassword();
    void lookupsFindTheirRecords();
    void loginListsTheActiveUsersInFileOrder_data();
    void loginListsTheActiveUsersInFileOrder();
    void newNetBookNumberTakesTheFirstGap_data();
    void newNetBookNumberTakesTheFirstGap();
    void sessionMarkerTellsAnotherComputer();
    void sessionMarkerOutOfReach();
    void heartbeatKeepsTheMarker();
    void writesReplaceAppendOrLeaveAlone();
    void deletingABookKeepsItsAssignmentFlags();
    void aLockLeftByADeadComputerIsBroken();
    void fourComputersChangeTheRegisterAtOnce();
    void missingNetConfigIsWrittenWithTheDefaults();
    void netConfigOutOfReachKeepsTheDefaults();
    void netConfigLines_data();
    void netConfigLines();

    void presenceRefreshFactor_data();
    void presenceRefreshFactor();
    void resetPresenceStartsEveryUserUnknown();
    void resetPresenceWithoutUsersRegister();
    void accountAndComputerActive_data();
    void accountAndComputerActive();
};

// Only the exact name Admin gets the admin folder. Every other user, a lower-case admin included,
// gets user_ plus the number padded to at least six digits.
void TestRegisters::userFolderNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("folder");
    QTest::newRow("Admin") << "Admin" << 0 << "admin";
    QTest::newRow("seven") << "Ana" << 7 << "user_000007";
    QTest::newRow("seven digits are not cut") << "Luis" << 1234567 << "user_1234567";
    QTest::newRow("admin is case-sensitive") << "admin" << 3 << "user_000003";
}

void TestRegisters::userFolderNames() {
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, folder);
    QCOMPARE(userFolderNameFor(name, number), folder);
}

// Encodes one user and checks fields at fixed offsets in the 336-byte record. Strings are stored
// as a length byte followed by single-byte characters, as the í of the name shows, and the number
// as a little-endian 32-bit integer.
void TestRegisters::userRecordAtItsOffsets() {
    UserRecord u = user(QStringLiteral("María"), 12);
    u.password = QStringLiteral("x");
    u.usesPassword = true;
    u.city = QStringLiteral("Vigo");
    u.email = QStringLiteral("m@example.org");
    const QByteArray bytes = *u.encode();
    QCOMPARE(bytes.size(), 336);
    // The literal is split so that the a is not read as further hex digits of the \xed escape.
    QCOMPARE(bytes.mid(0, 6), QByteArray("\x05Mar\xed"
                                         "a"));
    // The number 12 stored little-endian in four bytes.
    QCOMPARE(bytes.mid(36, 4), QByteArray("\x0c\0\0\0", 4));
    QCOMPARE(bytes.mid(40, 2), QByteArray("\x01x"));
    // The usesPassword flag set above lands at offset 65.
    QCOMPARE(bytes[65], '\x01');
    QCOMPARE(bytes[66], '\x00');
    QCOMPARE(bytes.mid(170, 5), QByteArray("\x04Vigo"));
    QCOMPARE(bytes.mid(270, 14), QByteArray("\x0dm@example.org"));
    // 11/12/2026 09:00 is day 46367.375 since 1899-12-30.
    double days = 0;
    // memcpy reads the double from an unaligned offset without breaking aliasing rules.
    std::memcpy(&days, bytes.constData() + 72, 8);
    QCOMPARE(days, 46367.375);

    const UserRecord back = UserRecord::decode(bytes);
    QCOMPARE(back.name, u.name);
    QCOMPARE(back.number, 12);
    QCOMPARE(back.registered, u.registered);
    // No deregistration was set, so it decodes as an invalid date.
    QVERIFY(!back.deregistered.isValid());
    QCOMPARE(back.email, u.email);

    // A 33-character name no longer fits its field, so encode returns no value instead of cutting
    // the name.
    u.name = QString(33, QLatin1Char('n'));
    QVERIFY(!u.encode().has_value());
}

// The 301-byte computer record starts with the inactive flag, then the length-prefixed identifier
// at offset 1 and the description at offset 12. Offset 45 holds the length of the location, which
// is 17 characters.
void TestRegisters::computerRecordAtItsOffsets() {
    const ComputerRecord c{true, QStringLiteral("0000001234"), QStringLiteral("Aula 2"),
                           QStringLiteral("Junto a la puerta")};
    const QByteArray bytes = *c.encode();
    QCOMPARE(bytes.size(), 301);
    QCOMPARE(bytes[0], '\x01');
    QCOMPARE(bytes.mid(1, 11), QByteArray("\x0a"
                                          "0000001234"));
    QCOMPARE(bytes.mid(12, 7), QByteArray("\x06"
                                          "Aula 2"));
    QCOMPARE(bytes[45], char(17));
    const ComputerRecord back = ComputerRecord::decode(bytes);
    QCOMPARE(back.identifier, c.identifier);
    QCOMPARE(back.description, c.description);
    QVERIFY(back.inactive);
}

// The first creation leaves the four admin registers empty, makes the books folder and logs its
// check.
void TestRegisters::usersFolderIsMadeOnceWithEmptyRegisters() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    QVERIFY(f.ok);
    for (const char* name : {"users.dat", "netbooks.dat", "computers.dat", "books_user.dat"})
        QVERIFY2(QFileInfo(f.users(QStringLiteral("admin/") + QLatin1String(name))).size() == 0,
                 name);
    QVERIFY(QFileInfo(f.users(QStringLiteral("books"))).isDir());
    QVERIFY(f.logLines().contains(QStringLiteral("MIN dir files ok")));

    // A second time the folder is taken as it is.
    QVERIFY(writeFile(f.users(QStringLiteral("admin/users.dat")), "keep"));
    // Only log lines written after this point are searched.
    const int lines = f.logLines().size();
    QVERIFY(createUsersFolder(f.ctx, f.share.path()));
    QCOMPARE(f.admin(QStringLiteral("users.dat")), QByteArray("keep"));
    QVERIFY(!f.logLines().mid(lines).contains(QStringLiteral("MIN dir create ok")));

    // A parent that does not exist cannot hold one.
    QVERIFY(!createUsersFolder(f.ctx, f.path(QStringLiteral("no/such"))));
    // The failure is reported by the return value alone and is not fatal.
    QVERIFY(!f.ctx.settings.run.fatalError);
}

// With English chosen, the user's library.dat is a copy of library_eng.dat. The assignment
// register gets one record: the 4-byte number 7 followed by 128 flags, all clear.
void TestRegisters::createUserMakesEverythingTheUserNeeds() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    f.ctx.settings.install.currentLanguage = English;
    QVERIFY(CreateUser(f.ctx, user(QStringLiteral("Ana"), 7)));
    QCOMPARE(f.admin(QStringLiteral("users.dat")).size(), 336);
    const QByteArray assignment = f.admin(QStringLiteral("books_user.dat"));
    QCOMPARE(assignment, QByteArray("\x07\0\0\0", 4) + QByteArray(128, '\0'));
    const QString folder = f.users(QStringLiteral("user_000007/"));
    QCOMPARE(readFile(folder + QStringLiteral("library.dat")),
             f.read(QStringLiteral("library_eng.dat")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("books.dat")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("id_disk.dat")));
    QStringList expected = {"ADM create user start", "ADM user´s dir: user_000007", "ADM cmp ok",
                            "ADM lib eng"};
    const QStringList log = f.logLines();
    // The four progress lines must follow one another, starting at the start line.
    const int at = log.indexOf(QStringLiteral("ADM create user start"));
    QCOMPARE(log.mid(at, 4), expected);
    QCOMPARE(log.last(), QStringLiteral("ADM create user ok"));
    QVERIFY(log.contains(QStringLiteral("ADM lib eng ok")));
}

// NextUserNumber is one past the highest number while that fits: 0 for an empty register, 1 after
// the Admin, 6 after Luis at 5. Name lookups are case sensitive.
void TestRegisters::userNumbersFollowTheRegister() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    QCOMPARE(NextUserNumber(f.ctx), 0);
    QCOMPARE(UserNumberByName(f.ctx, QStringLiteral("Admin")), -1);
    QVERIFY(ensureAdministrator(f.ctx));
    QCOMPARE(UserNumberByName(f.ctx, QStringLiteral("Admin")), 0);
    QCOMPARE(NextUserNumber(f.ctx), 1);
    QVERIFY(QFileInfo(f.users(QStringLiteral("admin/library.dat"))).isFile());
    // The administrator is created once however often the configuration runs.
    QVERIFY(ensureAdministrator(f.ctx));
    QCOMPARE(f.admin(QStringLiteral("users.dat")).size(), 336);
    QVERIFY(CreateUser(f.ctx, user(QStringLiteral("Luis"), 5)));
    QCOMPARE(NextUserNumber(f.ctx), 6);
    QCOMPARE(UserFolderName(f.ctx, QStringLiteral("Luis")), QStringLiteral("user_000005"));
    QCOMPARE(UserNumberByName(f.ctx, QStringLiteral("luis")), -1);
    // A damaged register holding the highest number there is: the lowest free number follows.
    QVERIFY(CreateUser(f.ctx, user(QStringLiteral("Rota"), std::numeric_limits<int>::max())));
    // With 0, 5 and the maximum held, 1 is the lowest free number.
    QCOMPARE(NextUserNumber(f.ctx), 1);
}

// A second registration finds the identifier and adds nothing, so the register holds a single
// 301-byte record.
void TestRegisters::computerIsRegisteredOnce() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    f.ctx.settings.install.computerId = QStringLiteral("0000000042");
    QVERIFY(!ComputerRegistered(f.ctx, QStringLiteral("0000000042")));
    QVERIFY(registerThisComputer(f.ctx));
    QVERIFY(registerThisComputer(f.ctx));
    const QByteArray computers = f.admin(QStringLiteral("computers.dat"));
    QCOMPARE(computers.size(), 301);
    QCOMPARE(ComputerRecord::decode(computers).identifier, QStringLiteral("0000000042"));
    QVERIFY(ComputerRegistered(f.ctx, QStringLiteral("0000000042")));
}

// Without computers.dat, registration fails with error 8, a message giving the register's native
// path, and a fatal error.
void TestRegisters::unreadableComputerRegisterIsError8() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    QFile::remove(f.users(QStringLiteral("admin/computers.dat")));
    QVERIFY(!registerThisComputer(f.ctx));
    QCOMPARE(f.ctx.settings.run.errorNumber, 8);
    QCOMPARE(f.feedback.messages.value(0).text,
             QStringLiteral("E1: 8\n") +
                 QDir::toNativeSeparators(f.users(QStringLiteral("admin/computers.dat"))));
    QVERIFY(f.ctx.settings.run.fatalError);
}

namespace {
// One computer of the contention test: its users appended to users.dat one by one, each
// append followed by a rewrite of its first user's record.
int runComputer(const QString& usersFolder, int computer, int changes) {
    // Each child has its own TempApp, pointed at the shared users folder and given a ten-digit
    // identifier.
    TempApp app;
    app.ctx.settings.install.netDataDir = usersFolder;
    app.ctx.settings.install.computerId =
        QStringLiteral("%1").arg(computer, 10, 10, QLatin1Char('0'));
    // Each computer writes numbers from computer × 10000 upward; computer 3, for example, uses
    // 30000, 30001 and so on. The four ranges therefore do not meet while changes stays below
    // 10000.
    const int first = computer * 10000;
    for (int i = 0; i < changes; ++i) {
        // The number is new to the register, so this write appends.
        if (!WriteUser(app.ctx, first + i,
                       user(QStringLiteral("c%1_%2").arg(computer).arg(i), first + i)))
            return 1;
        // Rewrites the computer's first record in place under a new name; the parent checks the
        // last of these names.
        UserRecord renamed = user(QStringLiteral("c%1_first_%2").arg(computer).arg(i), first);
        if (!WriteUser(app.ctx, first, renamed)) return 2;
    }
    // Exit code 0 means every write succeeded, while 1 and 2 tell which of the two writes failed.
    return 0;
}
} // namespace

// Replaces the QTest main so that the program can run as a child computer. Child mode needs
// exactly five arguments: the program, --computer, the users folder, the computer number and the
// count of changes.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The contention test starts this program again as each of its computers.
    if (argc == 5 && QByteArray(argv[1]) == "--computer")
        return runComputer(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    TestRegisters test;
    // Lets QFINDTESTDATA resolve files relative to this source file, as the stock QTest main
    // would.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_registers.moc"

// One encoding worked by hand from the layout: key 1, shifts 1..8, every filler "a". The
// password "ab" pads to "000000ab"; each "0" (62) plus its shift wraps to the shift.
void TestRegisters::passwordLayoutAsStored() {
    // Fifteen draws: one for the key, eight shifts and six fillers.
    ScriptedRandom random;
    random.script = {0, 0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0};
    const QString encoded = passwordcode::encode(QStringLiteral("ab"), random);
    QCOMPARE(encoded, QStringLiteral("jdadhhagcabaibfaeacacaef"));
    // The encoder must consume exactly the scripted draws, no more and no fewer.
    QCOMPARE(random.draws, 15);
    QCOMPARE(passwordcode::decode(encoded), std::optional<QString>(QStringLiteral("ab")));
}

void TestRegisters::passwordsComeBack_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("key"); // 0 for a key drawn at random
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("empty, last key") << "" << 62;
    QTest::newRow("one letter") << "x" << 0;
    QTest::newRow("leading zeros stay") << "007" << 0;
    QTest::newRow("all zeros") << "00000000" << 0;
    QTest::newRow("eight, key 1") << "Abc12345" << 1;
    QTest::newRow("eight, key 55 wraps the length") << "Abc12345" << 55;
    QTest::newRow("eight, key 62") << "zZ9yY8xX" << 62;
}

// Whatever the draws, a password comes back from its 24 characters of the alphabet, and
// two encodings of it differ.
void TestRegisters::passwordsComeBack() {
    QFETCH(QString, plain);
    QFETCH(int, key);
    // Every encoding must be 24 characters, each a letter or a digit.
    const QRegularExpression alphabet(QStringLiteral("^[a-zA-Z0-9]{24}$"));
    Random random;
    // A fixed seed makes the 200 rounds repeatable.
    random.seed(20261214);
    QSet<QString> seen;
    for (int round = 0; round < 200; ++round) {
        QString encoded;
        // For a chosen key, the script starts with key - 1 and then adds 14 random draws, fifteen
        // in all as in the layout test.
        if (key > 0) {
            ScriptedRandom fixed;
            fixed.script = {key - 1};
            for (int i = 0; i < 14; ++i)
                fixed.script.push_back(random.below(62));
            encoded = passwordcode::encode(plain, fixed);
            // The key stands third.
            QCOMPARE(
                encoded.at(2),
                QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890")
                    .at(key - 1));
        } else {
            encoded = passwordcode::encode(plain, random);
        }
        QVERIFY2(alphabet.match(encoded).hasMatch(), qPrintable(encoded));
        QCOMPARE(passwordcode::decode(encoded), std::optional<QString>(plain));
        seen.insert(encoded);
    }
    // The shifts and fillers change with the draws, so nearly all 200 encodings differ. For a
    // fixed key they differ through the 14 random draws alone.
    QVERIFY(seen.size() > 190);
}

// Any character other than an ASCII letter or digit comes back as 0, and a password of more than
// eight characters comes back cut to eight. encodable reports both cases as false.
void TestRegisters::passwordsOutsideTheAlphabet_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("encodable");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("letters and digits") << "Ana2026" << true << "Ana2026";
    QTest::newRow("eñe") << "año" << false << "a0o";
    QTest::newRow("capital eñe") << "ÑU" << false << "0U";
    QTest::newRow("underscore and dot") << "a_b.c" << false << "a0b0c";
    QTest::newRow("nine characters") << "abcdefghi" << false << "abcdefgh";
}

// What the encoding cannot keep is told before a password is set: it would come back
// changed, and its owner could not log in.
void TestRegisters::passwordsOutsideTheAlphabet() {
    QFETCH(QString, plain);
    QFETCH(bool, encodable);
    QFETCH(QString, decoded);
    Random random;
    QCOMPARE(passwordcode::encodable(plain), encodable);
    QCOMPARE(passwordcode::decode(passwordcode::encode(plain, random)),
             std::optional<QString>(decoded));
}

// A register damaged or written by hand holds texts no encoding makes: they decode to
// nothing, never to a password someone could then type.
void TestRegisters::damagedPasswordsAreNoPassword() {
    // good is the encoding from the layout test, and each variant breaks one rule: no text at all,
    // one character short, one character too many, a length above eight, and a character outside
    // the alphabet.
    const QString good = QStringLiteral("jdadhhagcabaibfaeacacaef");
    QString longLength = good;
    longLength[8] = QLatin1Char('k'); // 11 - 1: a length of 10
    QString outside = good;
    outside[5] = QLatin1Char('_');
    for (const QString& text :
         {QString(), good.left(23), good + QLatin1Char('a'), longLength, outside})
        QVERIFY2(!passwordcode::decode(text), qPrintable(text));
}

// Once the Admin and this computer are registered, an unknown user number is appended and a known
// one is replaced in place, keeping the Admin's record first.
void TestRegisters::writesReplaceAppendOrLeaveAlone() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    f.ctx.settings.install.computerId = QStringLiteral("0000000042");
    QVERIFY(ensureAdministrator(f.ctx));
    QVERIFY(registerThisComputer(f.ctx));
    // An unknown number is appended; a known one replaced in its place.
    QVERIFY(WriteUser(f.ctx, 7, user(QStringLiteral("Ana"), 7)));
    QCOMPARE(f.admin(QStringLiteral("users.dat")).size(), 2 * 336);
    UserRecord ana = user(QStringLiteral("Ana"), 7);
    ana.city = QStringLiteral("Vigo");
    QVERIFY(WriteUser(f.ctx, 7, ana));
    const QByteArray users = f.admin(QStringLiteral("users.dat"));
    QCOMPARE(users.size(), 2 * 336);
    QCOMPARE(UserRecord::decode(users.mid(336)).city, QStringLiteral("Vigo"));
    QCOMPARE(UserRecord::decode(users.left(336)).name, QStringLiteral("Admin"));

    // A computer or an assignment of an unknown key leaves the register as it was.
    const QByteArray computers = f.admin(QStringLiteral("computers.dat"));
    const QByteArray assignments = f.admin(QStringLiteral("books_user.dat"));
    // Writing an unregistered computer, or an assignment for a user with no record, still returns
    // true but changes no byte of either register.
    QVERIFY(WriteComputer(f.ctx, QStringLiteral("0000000043"), ComputerRecord{}));
    AssignmentRecord stranger;
    stranger.userNumber = 99;
    stranger.assigned[0] = true;
    QVERIFY(WriteAssignment(f.ctx, 99, stranger));
    QCOMPARE(f.admin(QStringLiteral("computers.dat")), computers);
    QCOMPARE(f.admin(QStringLiteral("books_user.dat")), assignments);
    ComputerRecord mine = ReadComputer(f.ctx, QStringLiteral("0000000042")).value();
    mine.location = QStringLiteral("Aula 2");
    QVERIFY(WriteComputer(f.ctx, mine.identifier, mine));
    QCOMPARE(ReadComputer(f.ctx, mine.identifier).value().location, QStringLiteral("Aula 2"));
    // No twin and no lock stay behind.
    QCOMPARE(
        QDir(f.users(QStringLiteral("admin"))).entryList({"*.lock", "users.dat.*"}, QDir::Files),
        QStringList());
}

// Makes four books and assigns the third to the Admin. Deleting it leaves three books, an empty
// name under number 3 and no package file, while the Admin's flag stays set at byte 6, which is
// the 4-byte user number plus index 2. NewNetBookNumber then hands out 3 again.
void TestRegisters::deletingABookKeepsItsAssignmentFlags() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    QVERIFY(ensureAdministrator(f.ctx));
    for (const int n : {1, 2, 3, 4})
        QVERIFY(
            AppendNetBook(f.ctx, NetBookRecord{false, n, QStringLiteral("Libro %1").arg(n), n}));
    QVERIFY(writeFile(f.users(QStringLiteral("books/Libro 3.tsb")), "packed"));
    AssignmentRecord admin = ReadAssignment(f.ctx, 0).value();
    admin.assigned[2] = true;
    QVERIFY(WriteAssignment(f.ctx, 0, admin));

    QVERIFY(DeleteNetBook(f.ctx, 3));
    QCOMPARE(NetBookCount(f.ctx), 3);
    QVERIFY(ReadNetBook(f.ctx, 3).name.isEmpty());
    QCOMPARE(ReadNetBook(f.ctx, 4).name, QStringLiteral("Libro 4"));
    QVERIFY(!QFileInfo::exists(f.users(QStringLiteral("books/Libro 3.tsb"))));
    QCOMPARE(f.admin(QStringLiteral("books_user.dat")).at(6), '\1');
    QCOMPARE(NewNetBookNumber(f.ctx), 3);
}

// A computer that died while it changed a register left its lock and the twin it was
// writing: after a while the next writer breaks the lock instead of waiting for ever, and
// the twin goes with it.
void TestRegisters::aLockLeftByADeadComputerIsBroken() {
    // The lock names another process and computer and is dated an hour back. The write must still
    // succeed without a message and remove both the lock and the twin.
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    QVERIFY(ensureAdministrator(f.ctx));
    const QString users = f.users(QStringLiteral("admin/users.dat"));
    QFile twin(users + QStringLiteral(".~tw"));
    QVERIFY(twin.open(QIODevice::WriteOnly));
    twin.write("half a register");
    twin.close();
    // lockPath gives the name the register code uses for the lock of users.dat.
    QFile lock(registerfile::lockPath(users));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("4242\ntessera\nanother-computer\n");
    lock.close();
    QVERIFY(lock.open(QIODevice::ReadWrite));
    // setFileTime needs an open file, hence the reopening just above.
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime));
    lock.close();
    QVERIFY(WriteUser(f.ctx, 3, user(QStringLiteral("Eva"), 3)));
    QCOMPARE(FindUserByName(f.ctx, QStringLiteral("Eva")).value().number, 3);
    QVERIFY(!QFileInfo::exists(lock.fileName()));
    QVERIFY(!QFileInfo::exists(twin.fileName()));
    QVERIFY(f.feedback.messages.isEmpty());
}

// Four computers append users and rewrite a record of their own at once while a fifth
// reads: no change is lost, and every read finds a whole register, never an older one.
void TestRegisters::fourComputersChangeTheRegisterAtOnce() {
    // Each child appends Changes users and rewrites its first record just as often, while this
    // process reads users.dat over and over.
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    QVERIFY(ensureAdministrator(f.ctx));
    // Each change rewrites the whole register, which grows with every round: on the mount,
    // where every byte crosses the connection, fewer rounds keep the run short.
    // TESSERA_CONTENTION_ROUNDS sets a longer run (scripts/contention.sh).
    const int Changes = qEnvironmentVariableIsSet("TESSERA_CONTENTION_ROUNDS")
                            ? qEnvironmentVariableIntValue("TESSERA_CONTENTION_ROUNDS")
                            : onNetworkShare() ? 30 : 250;
    // A zero or unreadable environment value would leave the test checking nothing.
    QVERIFY(Changes > 0);
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> computers;
    for (int computer = 1; computer <= 4; ++computer) {
        auto process = std::make_unique<QProcess>();
        // Starts this same executable again, and its main takes the --computer branch.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--computer"), f.ctx.settings.install.netDataDir,
                        QString::number(computer), QString::number(Changes)});
        QVERIFY(process->waitForStarted());
        computers.push_back(std::move(process));
    }
    const QString users = f.users(QStringLiteral("admin/users.dat"));
    int reads = 0;
    int gaps = 0;
    // The Admin's single record; every read must hold at least this much.
    qsizetype seen = 336; // the Admin
    const auto running = [&] {
        // The loop keeps going while any child is still alive.
        return std::any_of(computers.begin(), computers.end(),
                           [](const auto& p) { return p->state() != QProcess::NotRunning; });
    };
    while (running()) {
        QFile file(users);
        QByteArray content;
        if (file.open(QIODevice::ReadOnly)) {
            content = file.readAll();
        } else {
            // On the mount a rename over a register that another process of the same mount
            // holds open is two renames on the server, the old one first put aside: a
            // reader between them finds none, and the program's readers read again.
            QVERIFY2(onNetworkShare(), "a reader found no register");
            ++gaps;
            const auto again = registerfile::read(f.ctx, users);
            QVERIFY2(again, "a reader found no register under the access rule");
            content = *again;
        }
        // Whole records, and never fewer than before: the register only grows.
        QCOMPARE(content.size() % 336, 0);
        QVERIFY2(content.size() >= seen, "the register shrank: a change lost or half written");
        seen = content.size();
        ++reads;
        // A zero wait lets each QProcess notice a child that has ended, since no event loop runs
        // here; without it state() may never change.
        for (const auto& p : computers)
            p->waitForFinished(0);
    }
    for (const auto& p : computers) {
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    // At least one read proves the loop checked something.
    QVERIFY(reads > 0);
    qInfo("contention: 4 x %d changes, %d reads (%d in a replacement's gap), %lld ms", Changes,
          reads, gaps, static_cast<long long>(clock.elapsed()));
    const QByteArray content = f.admin(QStringLiteral("users.dat"));
    // Nothing was lost: with 30 changes the register holds 1 + 120 = 121 records, which is 40656
    // bytes.
    QCOMPARE(content.size(), (1 + 4 * Changes) * 336);
    QSet<int> numbers;
    for (qsizetype at = 0; at < content.size(); at += 336)
        numbers.insert(UserRecord::decode(content.mid(at, 336)).number);
    // One distinct number per record, so no append was written twice.
    QCOMPARE(numbers.size(), 1 + 4 * Changes);
    // Each computer's first record carries its last rename.
    for (int computer = 1; computer <= 4; ++computer)
        QCOMPARE(ReadUserByNumber(f.ctx, computer * 10000).value().name,
                 QStringLiteral("c%1_first_%2").arg(computer).arg(Changes - 1));
}

// A missing netconfig.dat is written with the defaults as twelve CRLF lines, and the defaults are
// returned.
void TestRegisters::missingNetConfigIsWrittenWithTheDefaults() {
    QTemporaryDir dir;
    const std::optional<NetConfig> config = loadNetConfig(dir.path());
    QCOMPARE(config, std::optional<NetConfig>(NetConfig{}));
    QFile file(dir.filePath(QStringLiteral("netconfig.dat")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("false\r\nfalse\r\ntrue\r\nfalse\r\nfalse\r\ntrue\r\ntrue\r\n"
                        "30\r\n3\r\n2\r\n10\r\nAutom\xe1tico\r\n"));
    file.close();
    // A configuration that cannot be read is no configuration, and stays as it is.
    QVERIFY(file.remove());
    // A folder in the file's place cannot be opened as a file, so loading gives no configuration.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("netconfig.dat")));
    QVERIFY(!loadNetConfig(dir.path()));
}

// Values saved to the admin folder come back unchanged and without any connection loss.
void TestRegisters::netConfigOutOfReachKeepsTheDefaults() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    NetConfig stored;
    stored.usersMayAddBooks = false;
    stored.connectionCheckSeconds = 20;
    QVERIFY(saveNetConfig(f.users(QStringLiteral("admin")), stored));
    QCOMPARE(readNetConfig(f.ctx), stored);
    QCOMPARE(f.feedback.connectionLosses, 0);
    // The shared folder gone: ten attempts, the window after the ninth, then the defaults.
    f.ctx.settings.install.netDataDir = f.path(QStringLiteral("gone/"));
    QCOMPARE(readNetConfig(f.ctx), NetConfig{});
    QCOMPARE(f.feedback.connectionLosses, 1);
}

void TestRegisters::netConfigLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<NetConfig>("expected");
    // Flags and numbers moved off their defaults, then written with lines() and read back.
    NetConfig changed;
    changed.adminMayDeleteUsers = changed.usersMayRenameBooks = true;
    changed.generateStatistics = changed.automaticAnalysis = false;
    changed.statisticsPeriodDays = 7;
    changed.connectionCheckSeconds = 25;
    QTest::newRow("as written") << changed.lines() << changed;
    // Any text but the exact true reads as false, so only the third line sets its flag and flags
    // that default to true turn false. Lines past the seventh keep their defaults.
    QTest::newRow("only the exact true sets a flag")
        << QStringList{"TRUE", "True", "true", "yes", "1", "true ", "false"} << [] {
               NetConfig c;
               c.adminMayDeleteBooks = false;
               c.usersMayAddBooks = true;
               c.generateStatistics = false;
               c.usersMayChangePassword = false;
               return c;
           }();
    NetConfig manual;
    manual.automaticAnalysis = false;
    // The lower-case automático differs from the exact form, so analysis is not automatic.
    QTest::newRow("only the exact Automático is automatic")
        << QStringList{"false", "false", "true", "false", "false", "true",
                       "true",  "30",    "3",    "2",     "10",    "automático"}
        << manual;
    NetConfig periods;
    periods.consoleRefreshSeconds = 5;
    // treinta cannot be read and keeps its default, " 5 " reads as 5 with its spaces ignored, and
    // the empty tenth line keeps its default.
    QTest::newRow("a number that does not read keeps its default")
        << QStringList{"false", "false", "true",    "false", "false",
                       "true",  "true",  "treinta", " 5 ",   ""}
        << periods;
    QTest::newRow("an empty file is all defaults") << QStringList{} << NetConfig{};
}

void TestRegisters::netConfigLines() {
    QFETCH(QStringList, lines);
    QFETCH(NetConfig, expected);
    QCOMPARE(NetConfig::fromLines(lines), expected);
    // lines() gives twelve lines whatever the values are.
    QCOMPARE(expected.lines().size(), 12);
}

// Names match case-sensitively, a user number must exist, and a computer identifier must match in
// full, so 42 does not find 0000000042.
void TestRegisters::lookupsFindTheirRecords() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    f.ctx.settings.install.computerId = QStringLiteral("0000000042");
    QVERIFY(ensureAdministrator(f.ctx));
    QVERIFY(CreateUser(f.ctx, user(QStringLiteral("Luis"), 5)));
    QVERIFY(registerThisComputer(f.ctx));

    QCOMPARE(FindUserByName(f.ctx, QStringLiteral("Luis")).value().number, 5);
    QVERIFY(!FindUserByName(f.ctx, QStringLiteral("luis")));
    QCOMPARE(ReadUserByNumber(f.ctx, 5).value().name, QStringLiteral("Luis"));
    QCOMPARE(ReadUserByNumber(f.ctx, 0).value().name, QStringLiteral("Admin"));
    QVERIFY(!ReadUserByNumber(f.ctx, 6));
    QCOMPARE(ReadComputer(f.ctx, QStringLiteral("0000000042")).value().identifier,
             QStringLiteral("0000000042"));
    QVERIFY(!ReadComputer(f.ctx, QStringLiteral("42")));

    // Without the admin folder every lookup ends at once with nothing.
    QVERIFY(QDir(f.users(QStringLiteral("admin"))).removeRecursively());
    QVERIFY(!FindUserByName(f.ctx, QStringLiteral("Luis")));
    QVERIFY(!ReadComputer(f.ctx, QStringLiteral("0000000042")));
    QCOMPARE(NewNetBookNumber(f.ctx), 0);
    QCOMPARE(NetBookCount(f.ctx), 0);
    QCOMPARE(activeUserNames(f.ctx), QStringList());
    // None of these lookups shows a message when the registers are gone.
    QVERIFY(f.feedback.messages.isEmpty());
}

// The expected value is the first positive number missing from the register: an empty register
// gives 1, 1, 2 and 4 give 3, and 1 to 4 in any order give 5.
void TestRegisters::newNetBookNumberTakesTheFirstGap_data() {
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("next");
    QTest::newRow("empty register") << QList<int>{} << 1;
    QTest::newRow("1, 2 and 4") << QList<int>{1, 2, 4} << 3;
    QTest::newRow("out of order") << QList<int>{4, 1, 3, 2} << 5;
    QTest::newRow("1 is free") << QList<int>{2, 3} << 1;
}

void TestRegisters::newNetBookNumberTakesTheFirstGap() {
    QFETCH(QList<int>, numbers);
    QFETCH(int, next);
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    QByteArray content;
    // The records are written straight into netbooks.dat, bypassing AppendNetBook, so any order
    // can be set up.
    for (const int number : numbers)
        content += NetBookRecord{false, number, QStringLiteral("Libro %1").arg(number), 10}
                       .encode()
                       .value();
    QFile file(f.users(QStringLiteral("admin/netbooks.dat")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    QCOMPARE(NewNetBookNumber(f.ctx), next);
    QCOMPARE(NetBookCount(f.ctx), numbers.size());
    // The free number's name is not taken, while the name of the first stored book is.
    QCOMPARE(NetBookNameFree(f.ctx, QStringLiteral("Libro %1").arg(next)), true);
    if (!numbers.isEmpty())
        QVERIFY(!NetBookNameFree(f.ctx, QStringLiteral("Libro %1").arg(numbers.first())));
}

namespace {
// Keeps only the marker's progress lines, cut from "CAMP " on so that whatever the log puts before
// them drops out.
QStringList campLines(const TempApp& app) {
    QStringList lines;
    for (const QString& line : app.logLines())
        if (line.contains(QLatin1String("CAMP "))) lines << line.mid(line.indexOf("CAMP "));
    return lines;
}

// Writes a marker line as another computer's heartbeat would, replacing whatever was there.
bool writeMarker(const QString& folder, const QByteArray& line) {
    QFile file(QDir(folder).filePath(QStringLiteral("id_disk.dat")));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(line) == line.size();
}
} // namespace

// Computer 1 logs the Admin in while computer 2's heartbeat may write the marker: the
// second's identifier read back means the session is held there.
void TestRegisters::sessionMarkerTellsAnotherComputer() {
    // The marker holds the computer identifier followed by CRLF. The callback given to
    // heldElsewhere runs after this computer's write and before the read-back, so a marker
    // rewritten there reads back as the other identifier and the session counts as held elsewhere.
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    f.ctx.settings.install.computerId = QStringLiteral("0000000001");
    QVERIFY(ensureAdministrator(f.ctx));
    const QString folder = f.users(QStringLiteral("admin"));
    SessionMarker marker(f.ctx);
    QVERIFY(!marker.heldElsewhere(folder, [] {}));
    QCOMPARE(f.admin(QStringLiteral("id_disk.dat")), QByteArray("0000000001\r\n"));
    QVERIFY(marker.heldElsewhere(folder, [&] { QVERIFY(writeMarker(folder, "0000000002\r\n")); }));
    QCOMPARE(marker.read(folder), QStringLiteral("0000000002"));

    // The first write and read since the start tell their progress; later ones are quiet
    // until a logout.
    const QString markerPath = QDir::toNativeSeparators(folder + QStringLiteral("/id_disk.dat"));
    const QStringList first{"CAMP wr start", "CAMP wr Dir: " + markerPath, "CAMP rd start",
                            "CAMP rd Dir: " + markerPath, "CAMP rd Res: 0000000001"};
    QCOMPARE(campLines(f), first);
    // forgetCalls makes the next write and read log their progress again, which doubles the count.
    marker.forgetCalls();
    QVERIFY(!marker.heldElsewhere(folder, [] {}));
    QCOMPARE(campLines(f).size(), 2 * first.size());
}

void TestRegisters::sessionMarkerOutOfReach() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    f.ctx.settings.install.computerId = QStringLiteral("0000000001");
    QVERIFY(ensureAdministrator(f.ctx));
    const QString folder = f.users(QStringLiteral("admin"));
    QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("id_disk.dat"))));
    SessionMarker marker(f.ctx);
    // A missing marker is not made by the login: ten failures, the window after the ninth.
    QVERIFY(!marker.write(folder));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("id_disk.dat"))));
    QCOMPARE(f.feedback.connectionLosses, 1);
    const QStringList lines = campLines(f);
    // Every failed attempt logs its own error line.
    QCOMPARE(lines.filter(QStringLiteral("CAMP wr err: ")).size(), 10);
    QCOMPARE(lines.indexOf(QStringLiteral("CAMP wr lost conn")),
             lines.indexOf(QStringLiteral("CAMP wr err: 9")) + 1);
    // Reading a missing marker finds no one there, at once.
    QCOMPARE(marker.read(folder), QString());
    // Reading adds no connection loss.
    QCOMPARE(f.feedback.connectionLosses, 1);
}

// A working heartbeat writes the identifier with CRLF and leaves heartbeatInProgress clear.
void TestRegisters::heartbeatKeepsTheMarker() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    Settings& s = f.ctx.settings;
    s.install.computerId = QStringLiteral("0000000003");
    QVERIFY(ensureAdministrator(f.ctx));
    const QString folder = f.users(QStringLiteral("admin"));
    SessionMarker marker(f.ctx);
    QVERIFY(marker.heartbeat(folder));
    QCOMPARE(f.admin(QStringLiteral("id_disk.dat")), QByteArray("0000000003\r\n"));
    QVERIFY(!s.run.heartbeatInProgress);

    // The users folder gone: the window after every failed attempt, and no heartbeat
    // starts again until a login clears the flag.
    s.install.netDataDir = f.path(QStringLiteral("gone/"));
    QVERIFY(!marker.heartbeat(folder));
    // Ten failed attempts, each one reported as a loss.
    QCOMPARE(f.feedback.connectionLosses, 10);
    QVERIFY(s.run.heartbeatInProgress);
    // The flag left set by the failure makes the next heartbeat return false at once, without
    // adding a loss.
    QVERIFY(!marker.heartbeat(folder));
    QCOMPARE(f.feedback.connectionLosses, 10);
}

// Names come back in file order, unsorted and case-sensitive, with inactive users skipped.
void TestRegisters::loginListsTheActiveUsersInFileOrder_data() {
    QTest::addColumn<QStringList>("stored"); // "-" before the name of an inactive user
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("empty register") << QStringList{} << QStringList{};
    QTest::newRow("file order, not sorted")
        << QStringList{"Zoe", "Admin", "ana", "Ana"} << QStringList{"Zoe", "Admin", "ana", "Ana"};
    QTest::newRow("inactive users skipped")
        << QStringList{"-Luis", "Admin", "-Eva", "Bea", "-Zoe"} << QStringList{"Admin", "Bea"};
    QTest::newRow("nobody active") << QStringList{"-Luis", "-Eva"} << QStringList{};
}

void TestRegisters::loginListsTheActiveUsersInFileOrder() {
    TESSERA_REQUIRE_SHARE();
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    UsersFolder f;
    QByteArray content;
    int number = 0;
    for (const QString& entry : stored) {
        // Numbers follow file order from 0, so the first entry is number 0 whatever its name.
        UserRecord u = user(entry.startsWith(QLatin1Char('-')) ? entry.mid(1) : entry, number++);
        u.inactive = entry.startsWith(QLatin1Char('-'));
        content += u.encode().value();
    }
    QVERIFY(writeFile(f.users(QStringLiteral("admin/users.dat")), content));
    QCOMPARE(activeUserNames(f.ctx), listed);
    QVERIFY(f.feedback.messages.isEmpty());
}

// The factor is 10 divided by the period in whole numbers, but never below 1. So 3 gives 3, 4
// gives 2, 9 and 10 give 1, and zero or negative periods give 1.
void TestRegisters::presenceRefreshFactor_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("factor");
    QTest::newRow("no console refresh") << 0 << 1;
    QTest::newRow("1 s") << 1 << 10;
    QTest::newRow("3 s") << 3 << 3;
    QTest::newRow("4 s, integer division") << 4 << 2;
    QTest::newRow("9 s") << 9 << 1;
    QTest::newRow("10 s") << 10 << 1;
    QTest::newRow("negative") << -3 << 1;
}

void TestRegisters::presenceRefreshFactor() {
    QFETCH(int, period);
    QFETCH(int, factor);
    QCOMPARE(tessera::presenceRefreshFactor(period), factor);
}

namespace {
// The Admin, Luis (5) and the inactive Ana (6), and this computer registered.
bool addUsers(UsersFolder& f) {
    // The identifier must be set before registerThisComputer records it.
    f.ctx.settings.install.computerId = QStringLiteral("0000000042");
    UserRecord ana = user(QStringLiteral("Ana"), 6);
    ana.inactive = true;
    return ensureAdministrator(f.ctx) && CreateUser(f.ctx, user(QStringLiteral("Luis"), 5)) &&
           CreateUser(f.ctx, ana) && registerThisComputer(f.ctx);
}
} // namespace

// Every user of the register, inactive ones too, starts unknown with a full countdown,
// whatever his cont.dat held; a user whose folder is gone is passed over without waiting.
void TestRegisters::resetPresenceStartsEveryUserUnknown() {
    // Period 4 gives factor 2, so the reset writes 0, 0, 2, N to every cont.dat it reaches,
    // replacing Luis's stored C. Ana's removed folder is neither waited for nor recreated, and no
    // loss is reported.
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    QVERIFY(addUsers(f));
    f.ctx.settings.admin.adminRefreshPeriod = 4;
    QVERIFY(
        writeFile(f.users(QStringLiteral("user_000005/cont.dat")), "0\r\n45123\r\n-1\r\nC\r\n"));
    QVERIFY(QDir(f.users(QStringLiteral("user_000006"))).removeRecursively());
    ResetPresence(f.ctx);
    for (const char* folder : {"admin", "user_000005"})
        QCOMPARE(readFile(f.users(QStringLiteral("%1/cont.dat").arg(QLatin1String(folder)))),
                 QByteArray("0\r\n0\r\n2\r\nN\r\n"));
    QVERIFY(!QFileInfo::exists(f.users(QStringLiteral("user_000006"))));
    QCOMPARE(f.feedback.connectionLosses, 0);
}

// With users.dat gone the reset does nothing: the Admin's cont.dat keeps its D, and there is no
// loss and no message.
void TestRegisters::resetPresenceWithoutUsersRegister() {
    TESSERA_REQUIRE_SHARE();
    UsersFolder f;
    QVERIFY(addUsers(f));
    QVERIFY(writeFile(f.users(QStringLiteral("admin/cont.dat")), "0\r\n7\r\n-1\r\nD\r\n"));
    QVERIFY(QFile::remove(f.users(QStringLiteral("admin/users.dat"))));
    ResetPresence(f.ctx);
    QCOMPARE(readFile(f.users(QStringLiteral("admin/cont.dat"))),
             QByteArray("0\r\n7\r\n-1\r\nD\r\n"));
    QCOMPARE(f.feedback.connectionLosses, 0);
    QVERIFY(f.feedback.messages.isEmpty());
}

namespace {
// Stored as int in the data rows, since the enum has no registered metatype.
enum Computer { Active, Inactive, Unregistered };
}

// The Admin may log in from an unregistered computer but not from an inactive one. Any other user
// needs an active record and a registered, active computer, and a folder with no record
// (user_000009) fails.
void TestRegisters::accountAndComputerActive_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("computer");
    QTest::addColumn<bool>("userInactive");
    QTest::addColumn<bool>("active");
    QTest::newRow("user and computer active") << "user_000005" << int(Active) << false << true;
    QTest::newRow("user inactive") << "user_000005" << int(Active) << true << false;
    QTest::newRow("computer inactive") << "user_000005" << int(Inactive) << false << false;
    QTest::newRow("user on an unregistered computer")
        << "user_000005" << int(Unregistered) << false << false;
    QTest::newRow("Admin on an unregistered computer")
        << "admin" << int(Unregistered) << false << true;
    QTest::newRow("Admin on an inactive computer") << "admin" << int(Inactive) << false << false;
    QTest::newRow("user gone from the register") << "user_000009" << int(Active) << false << false;
}

void TestRegisters::accountAndComputerActive() {
    TESSERA_REQUIRE_SHARE();
    QFETCH(QString, folder);
    QFETCH(int, computer);
    QFETCH(bool, userInactive);
    QFETCH(bool, active);
    UsersFolder f;
    QVERIFY(addUsers(f));
    Settings& s = f.ctx.settings;
    // The check goes by the folder of the logged-in user.
    s.install.userFolder = folder;
    if (userInactive) {
        UserRecord luis = ReadUserByNumber(f.ctx, 5).value();
        luis.inactive = true;
        QVERIFY(WriteUser(f.ctx, 5, luis));
    }
    if (computer == Inactive)
        QVERIFY(WriteComputer(f.ctx, s.install.computerId,
                              ComputerRecord{true, s.install.computerId, {}, {}}));
    // Changing the identifier after registration makes the computer lookup miss.
    if (computer == Unregistered) s.install.computerId = QStringLiteral("13");
    QCOMPARE(AccountAndComputerActive(f.ctx), active);

    // Registers out of reach decide nothing: the session goes on.
    QVERIFY(QDir(f.users(QStringLiteral("admin"))).removeRecursively());
    QVERIFY(AccountAndComputerActive(f.ctx));
    QCOMPARE(f.feedback.connectionLosses, 0);
}
