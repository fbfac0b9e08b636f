/*
 * Drives the tessera-admin tool as a separate process against a users folder built by the
 * program's own routines, then checks its exit code, its standard output and error, and what it
 * left in the folder. AdminFolder holds the classroom and puts --folder in front of every command.
 * ActivityFolder adds a network book with recorded answers for the statistics and history
 * commands. The rows expect exit 0 on success, 1 when the data or folder is refused, and 2 for a
 * malformed command line. Each test builds its own folder, so no run depends on another's.
 */
#include "network/administration.h"
#include "network/adminstats.h"
#include "network/passwordcode.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "support/statsfixture.h"
#include "support/usersfolder.h"
#include "tools/toolrun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// A classroom made by the program's own routines: the Admin, Ana (1) with book 1, and the
// network books 1 "Química", 2 "Historia" and 3 "Latín" (inactive).
struct AdminFolder : UsersFolder {
    // Each step runs only while ok is still true, so the first failure skips the rest and leaves
    // ok false. Every test here checks f.ok before using the folder. Ana gets number 1 because the
    // Admin takes 0, as the users listing shows.
    AdminFolder() {
        ok = ok && ensureAdministrator(ctx) && CreateUser(ctx, user(QStringLiteral("Ana"), 1)) &&
             setAssignments(ctx, 1, {1}, true) &&
             AppendNetBook(ctx, {false, 1, QStringLiteral("Química"), 3}) &&
             AppendNetBook(ctx, {false, 2, QStringLiteral("Historia"), 5}) &&
             AppendNetBook(ctx, {true, 3, QStringLiteral("Latín"), 0});
        files.program = AdminTool;
    }
    // The two prepends leave "--folder" first and the users folder path after it, so {"users"}
    // becomes --folder PATH users. Errors about --folder itself are tried with a bare ToolFolder
    // in usage().
    Run run(QStringList args) const {
        args.prepend(users(QString()));
        args.prepend(QStringLiteral("--folder"));
        return files.run(args);
    }
    // An unreadable register gives an empty list, so comparisons on it fail instead of reaching
    // into an empty optional.
    std::vector<UserRecord> registered() {
        return readUsers(ctx).value_or(std::vector<UserRecord>());
    }
    // Collects, in ascending order, the book numbers 1..AssignedBooks marked in the user's
    // assignment record. No record and a record with nothing assigned both give an empty list,
    // which is why addUsersKeepsTheGoodLines also checks ReadAssignment on its own.
    std::vector<int> assigned(int number) {
        std::vector<int> books;
        if (const auto record = ReadAssignment(ctx, number))
            for (int n = 1; n <= AssignedBooks; ++n)
                if (record->isAssigned(n)) books.push_back(n);
        return books;
    }
    ToolFolder files;
};

QStringList names(const std::vector<UserRecord>& users) {
    QStringList list;
    for (const UserRecord& u : users)
        list << u.name;
    return list;
}

QString errorLines(const Run& run) {
    return run.err;
}

// Ana's and Luis's answers to the network book 4 "Física" (records "Q1".."Q4").
struct ActivityFolder : AdminFolder {
    // The new book must come back as number 4, the book the statistics rows name. Luis takes user
    // number 2, whose activity file below is user_000002.
    ActivityFolder() : net(ctx, share.path()) {
        const NetBookRecord fisica = net.addBook(4, QStringLiteral("Física"), 4, paramDat());
        ok = ok && net.ok && fisica.number == 4 && CreateUser(ctx, user(QStringLiteral("Luis"), 2));
        const auto day = [](int d, int m) { return QDate(2026, m, d); };
        // As the statistics rows bear out, answerOn takes the book, the record, the day, whether
        // the answer was right and, where given, the option chosen. Ana's login and answer of
        // 20/11 fall before the 01/12..10/12 period most rows use, so only --all-dates and history
        // bring them in.
        net.writeActivity(
            QStringLiteral("user_000001"),
            {eventOn(ActivityKind::Login, day(20, 11), 0, QStringLiteral("0000000007")),
             answerOn(4, 4, day(20, 11), false, 3), answerOn(4, 2, day(3, 12), true),
             answerOn(4, 1, day(5, 12), true, 1), answerOn(4, 1, day(10, 12), false, 2)});
        // Luis answers once, wrongly, with option 4 on record 3, on 10/12: the last day of the
        // period.
        net.writeActivity(QStringLiteral("user_000002"), {answerOn(4, 3, day(10, 12), false, 4)});
    }
    NetFolder net;
};

// The records of a CSV result table with their answers, right answers and option counts.
QStringList resultRows(const QByteArray& csv) {
    QStringList rows;
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].trimmed().split(',');
        QStringList kept{QString::fromUtf8(f[0]), QString::fromUtf8(f[1]), QString::fromUtf8(f[4]),
                         QString::fromUtf8(f[5])};
        // Fields 0, 1, 4 and 5 are book, record, answers and right. The six option counts sit at
        // every second field from 7, so fields 7 to 17 are kept. For Ana's record 1 this gives
        // "Física 1 2 1 1 1 0 0 0 0": two answers, one right, options 1 and 2 once each.
        for (int o = 0; o < 6; ++o)
            kept << QString::fromUtf8(f[7 + 2 * o]);
        rows << kept.join(QLatin1Char(' '));
    }
    rows.sort();
    return rows;
}

} // namespace

class TestTesseraAdmin : public QObject {
    Q_OBJECT
private slots:
    void usage_data();
    void usage();
    void addUsersKeepsTheGoodLines();
    void unfitHeaderCreatesNobody_data();
    void unfitHeaderCreatesNobody();
    void addUsersInAnotherLanguage();
    void usersListsTheRegister();
    void assignAndUnassign_data();
    void assignAndUnassign();
    void statistics_data();
    void statistics();
    void oneWrongAnswerOnTheLastDay();
    void history_data();
    void history();
    void historyOfAUserWithoutActivity();
};

// Words are sought in standard output when the expected exit is 0, since help and version print
// there, and in standard error otherwise.
void TestTesseraAdmin::usage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("words");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "add-users FILE.csv";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "tessera-admin ";
    QTest::newRow("nothing") << QStringList{} << 2 << "no command given";
    // The folder "x" does not exist, yet these rows expect 2, so the command line is judged before
    // the folder is opened. The last row has a valid command and gets 1 for the missing folder.
    QTest::newRow("unknown command")
        << QStringList{"--folder", "x", "frob"} << 2 << "unknown command \"frob\"";
    QTest::newRow("no folder") << QStringList{"users"} << 2 << "--folder DIR is required";
    QTest::newRow("unknown option")
        << QStringList{"--folder", "x", "users", "--all"} << 2 << "unknown option --all";
    // assign takes a user and at least one book, so the user alone is one argument short.
    QTest::newRow("assign without a book") << QStringList{"--folder", "x", "assign", "Ana"} << 2
                                           << "1 arguments where it takes 2 or more";
    QTest::newRow("no users folder")
        << QStringList{"--folder", "nowhere", "users"} << 1 << "nowhere is no users folder";
}

void TestTesseraAdmin::usage() {
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, words);
    ToolFolder folder;
    folder.program = AdminTool;
    const Run run = folder.run(args);
    QCOMPARE(run.exit, exit);
    QVERIFY2((exit == 0 ? QString::fromUtf8(run.out) : run.err).contains(words),
             qPrintable(run.err + QString::fromUtf8(run.out)));
}

void TestTesseraAdmin::addUsersKeepsTheGoodLines() {
    AdminFolder f;
    QVERIFY(f.ok);
    f.files.write(QStringLiteral("clase.csv"),
                  "Name,password,city,email\r\n"
                  "Eva,abc1,Vigo,eva@example.org\r\n" // line 2
                  "ana,,,\r\n"                        // taken, whatever the case
                  ",x1,,\r\n"                         // no name
                  "Íñigo,niño,,\r\n"                  // a password the login cannot keep
                  "Luis,pw\r\n"                       // too few fields
                  "Admin,,,\r\n"
                  "\"Pérez, Sara\",,Ourense,\r\n" // line 8
                  "eva,,,\r\n");                  // taken by line 2
    const Run run = f.run({QStringLiteral("add-users"), f.files.path(QStringLiteral("clase.csv"))});
    QCOMPARE(run.exit, 1);
    const QString err = errorLines(run);
    for (const char* expected :
         {"clase.csv:3: the name \"ana\" is taken", "clase.csv:4: no name",
          "clase.csv:5: the password of \"Íñigo\" cannot be kept",
          "clase.csv:6: 2 fields where the header has 4",
          "clase.csv:7: the name \"Admin\" is taken", "clase.csv:9: the name \"eva\" is taken"})
        QVERIFY2(err.contains(QString::fromUtf8(expected)), qPrintable(err));
    QCOMPARE(err.count(QLatin1Char('\n')), 6);
    // Standard output maps each accepted CSV line to the user number it got, with CRLF endings. A
    // name holding a comma is quoted again.
    QCOMPARE(run.out, QByteArray("line,number,name\r\n2,2,Eva\r\n8,3,\"Pérez, Sara\"\r\n"));

    const std::vector<UserRecord> users = f.registered();
    // The register is read back in user-number order here, so users[2] is Eva.
    QCOMPARE(names(users), (QStringList{"Admin", "Ana", "Eva", "Pérez, Sara"}));
    const UserRecord& eva = users[2];
    QCOMPARE(eva.number, 2);
    QVERIFY(eva.usesPassword);
    // The register keeps the password encoded; decoding gives back the CSV text. Sara's empty
    // field leaves her without a password.
    QCOMPARE(passwordcode::decode(eva.password), std::optional<QString>(QStringLiteral("abc1")));
    QCOMPARE(eva.city, QStringLiteral("Vigo"));
    QCOMPARE(eva.email, QStringLiteral("eva@example.org"));
    QVERIFY(!eva.inactive);
    QVERIFY(eva.registered.isValid());
    QVERIFY(!eva.deregistered.isValid());
    QVERIFY(!users[3].usesPassword);
    // Each new user has what the console's first "Salvar" gives him.
    QVERIFY(ReadAssignment(f.ctx, 3));
    QCOMPARE(f.assigned(3), std::vector<int>{});
    // Without --language, new users get library_esp.dat byte for byte.
    QCOMPARE(readFile(f.users(QStringLiteral("user_000002/library.dat"))),
             readFile(QStringLiteral(TESSERA_DATA_DIR "/library_esp.dat")));
    QVERIFY(QFileInfo::exists(f.users(QStringLiteral("user_000003/id_disk.dat"))));
}

void TestTesseraAdmin::unfitHeaderCreatesNobody_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("words");
    QTest::newRow("unknown column")
        << QByteArray("name,nombre\r\nEva,x\r\n") << "list.csv:1: unknown column \"nombre\"";
    QTest::newRow("no name column") << QByteArray("password,city\r\nabc,Vigo\r\n")
                                    << "list.csv:1: the header has no \"name\" column";
    QTest::newRow("column twice") << QByteArray("name,city,City\r\nEva,a,b\r\n")
                                  << "list.csv:1: column \"city\" given twice";
    QTest::newRow("empty file") << QByteArray() << "list.csv: no header line";
    QTest::newRow("broken quotes") << QByteArray("name\r\n\"Eva\r\n") << "list.csv";
}

void TestTesseraAdmin::unfitHeaderCreatesNobody() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, words);
    AdminFolder f;
    QVERIFY(f.ok);
    f.files.write(QStringLiteral("list.csv"), csv);
    // Raw bytes of users.dat before the run. They must be unchanged afterwards, so a bad header
    // creates nobody, not even from the good data lines.
    const QByteArray before = f.admin(QStringLiteral("users.dat"));
    const Run run = f.run({QStringLiteral("add-users"), f.files.path(QStringLiteral("list.csv"))});
    QCOMPARE(run.exit, 1);
    QVERIFY2(run.err.contains(words), qPrintable(run.err));
    QCOMPARE(f.admin(QStringLiteral("users.dat")), before);
}

// Bare LF endings and a header of only the name column are accepted. --language eng picks the
// English library, checked on Luis, who becomes user 3.
void TestTesseraAdmin::addUsersInAnotherLanguage() {
    AdminFolder f;
    QVERIFY(f.ok);
    f.files.write(QStringLiteral("class.csv"), "name\nEva\nLuis\n");
    const Run run = f.run({QStringLiteral("add-users"), f.files.path(QStringLiteral("class.csv")),
                           QStringLiteral("--language"), QStringLiteral("eng")});
    QCOMPARE(run.exit, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(names(f.registered()), (QStringList{"Admin", "Ana", "Eva", "Luis"}));
    QCOMPARE(readFile(f.users(QStringLiteral("user_000003/library.dat"))),
             readFile(QStringLiteral(TESSERA_DATA_DIR "/library_eng.dat")));
}

// Luis is written straight into the register with a password, marked inactive, with a
// deregistration time, and given books 2 and 1 in that order.
void TestTesseraAdmin::usersListsTheRegister() {
    AdminFolder f;
    QVERIFY(f.ok);
    UserRecord luis = user(QStringLiteral("Luis"), 2);
    luis.usesPassword = true;
    luis.password = passwordcode::encode(QStringLiteral("x"), f.ctx.random());
    luis.inactive = true;
    luis.deregistered = QDateTime(QDate(2026, 12, 12), QTime(8, 5, 9));
    QVERIFY(CreateUser(f.ctx, luis));
    QVERIFY(setAssignments(f.ctx, 2, {2, 1}, true));
    const UserRecord admin = f.registered().front();

    const Run csv = f.run({QStringLiteral("users")});
    QCOMPARE(csv.exit, 0);
    // Books come out as Química;Historia, by book number, not in the {2, 1} order given. The
    // Admin's registration time is read from the register and formatted as the tool prints times,
    // dd/MM/yyyy hh:mm:ss.
    QCOMPARE(QString::fromUtf8(csv.out),
             QStringLiteral("number,name,active,password,registered,deregistered,books\r\n"
                            "0,Admin,true,false,%1,,\r\n"
                            "1,Ana,true,false,11/12/2026 09:00:00,,Química\r\n"
                            "2,Luis,false,true,11/12/2026 09:00:00,12/12/2026 08:05:09,"
                            "Química;Historia\r\n")
                 .arg(admin.registered.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));

    const Run json = f.run({QStringLiteral("users"), QStringLiteral("--json")});
    QCOMPARE(json.exit, 0);
    // --json writes one object per line, one per user, so the third line is Luis. "books" is an
    // array there, not the semicolon-joined text of the CSV.
    const QList<QByteArray> lines = json.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    const QJsonObject last = QJsonDocument::fromJson(lines[2]).object();
    QCOMPARE(last.value("name").toString(), QStringLiteral("Luis"));
    QCOMPARE(last.value("active").toBool(true), false);
    QCOMPARE(last.value("deregistered").toString(), QStringLiteral("12/12/2026 08:05:09"));
    QCOMPARE(last.value("books").toVariant().toStringList(), (QStringList{"Química", "Historia"}));
}

// Every row starts from Ana holding book 1; "books" is what she holds afterwards.
void TestTesseraAdmin::assignAndUnassign_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QList<int>>("books"); // Ana's afterwards
    // Books may be named or numbered in one call. Assigning book 1 again leaves it assigned once.
    QTest::newRow("assign by name and number")
        << QStringList{"assign", "Ana", "Historia", "1"} << 0 << "" << QList<int>{1, 2};
    QTest::newRow("user name in another case")
        << QStringList{"assign", "ANA", "2"} << 0 << "" << QList<int>{1, 2};
    QTest::newRow("unassign") << QStringList{"unassign", "Ana", "Química"} << 0 << ""
                              << QList<int>{};
    // A call with one bad book is refused as a whole: Historia, though valid, is not assigned.
    QTest::newRow("unknown book changes nothing")
        << QStringList{"assign", "Ana", "Historia", "Física"} << 1 << "no network book \"Física\""
        << QList<int>{1};
    QTest::newRow("inactive book") << QStringList{"assign", "Ana", "Latín"} << 1
                                   << "the network book \"Latín\" is inactive" << QList<int>{1};
    QTest::newRow("unknown user") << QStringList{"assign", "Eva", "1"} << 1 << "no user \"Eva\""
                                  << QList<int>{1};
}

void TestTesseraAdmin::assignAndUnassign() {
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, words);
    QFETCH(QList<int>, books);
    AdminFolder f;
    QVERIFY(f.ok);
    const Run run = f.run(args);
    QCOMPARE(run.exit, exit);
    QVERIFY2(run.err.contains(words), qPrintable(run.err));
    QCOMPARE(f.assigned(1), std::vector<int>(books.begin(), books.end()));
}

// Each expected row reads book, record, answers, right and the six option counts, as resultRows
// builds them.
void TestTesseraAdmin::statistics_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("rows"); // book record answers right options 1..6, sorted
    const QStringList period{"--from", "01/12/2026", "--to", "10/12/2026", "--books", "Física"};
    QTest::newRow("the period") << period
                                << QStringList{"Física 1 2 1 1 1 0 0 0 0",
                                               "Física 2 1 1 0 0 0 0 0 0",
                                               "Física 3 1 0 0 0 0 1 0 0"};
    // --all-dates brings back Ana's wrong answer of 20/11 on record 4, with option 3.
    QTest::newRow("every day") << period + QStringList{"--all-dates"}
                               << QStringList{
                                      "Física 1 2 1 1 1 0 0 0 0", "Física 2 1 1 0 0 0 0 0 0",
                                      "Física 3 1 0 0 0 0 1 0 0", "Física 4 1 0 0 0 1 0 0 0"};
    // The lower-case name matches Ana, so Luis's record 3 drops out.
    QTest::newRow("one user") << period + QStringList{"--users", "ana"}
                              << QStringList{"Física 1 2 1 1 1 0 0 0 0",
                                             "Física 2 1 1 0 0 0 0 0 0"};
    // A book can be given by number. Up to 04/12 only Ana's right answer of 03/12 on record 2 is
    // left.
    QTest::newRow("a book by number")
        << QStringList{"--from", "01/12/2026", "--to", "04/12/2026", "--books", "4"}
        << QStringList{"Física 2 1 1 0 0 0 0 0 0"};
}

void TestTesseraAdmin::statistics() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, rows);
    ActivityFolder f;
    QVERIFY(f.ok);
    const Run run = f.run(QStringList{"statistics"} + args);
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    QVERIFY(
        run.out.startsWith("book,record,question,difficulty,answers,right,right_share,option1"));
    QCOMPARE(resultRows(run.out), rows);
    // The pool was made away from the installed program.
    QVERIFY(
        !QFileInfo::exists(QStringLiteral(TESSERA_APP_BUILD_DIR "/") + filenames::PooledActivity));
}

// --to is inclusive: Luis's only answer, on 10/12, is counted as one wrong answer with option 4,
// the fourth of the six option counts.
void TestTesseraAdmin::oneWrongAnswerOnTheLastDay() {
    ActivityFolder f;
    QVERIFY(f.ok);
    const Run run = f.run({"statistics", "--from", "01/12/2026", "--to", "10/12/2026", "--books",
                           "Física", "--users", "Luis", "--json"});
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    QCOMPARE(run.out, QByteArray("{\"book\": \"F\xC3\xADsica\", \"record\": 3, \"question\": "
                                 "\"Q3\", \"difficulty\": 2.5, \"answers\": 1, \"right\": 0, "
                                 "\"options\": [0, 0, 0, 1, 0, 0]}\n"));
    const Run bad = f.run({"statistics", "--from", "11/12/2026", "--to", "10/12/2026"});
    QCOMPARE(bad.exit, 1);
    QVERIFY2(bad.err.contains("--from 11/12/2026 is after --to 10/12/2026"), qPrintable(bad.err));
}

// Ana has five entries: the login and a wrong answer on 20/11, then answers on 03/12, 05/12 and
// 10/12. rows counts the data lines, and last is text the final line must hold.
void TestTesseraAdmin::history_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("last"); // the last row's time and record
    QTest::newRow("up to a day") << QStringList{"history", "Ana", "--date", "05/12/2026"} << 4
                                 << "05/12/2026 10:00:00,Física,1";
    // --count 2 keeps the last two of the four entries up to 05/12, so the final line matches the
    // row above.
    QTest::newRow("the last two") << QStringList{"history",    "Ana",     "--date",
                                                 "05/12/2026", "--count", "2"}
                                  << 2 << "05/12/2026 10:00:00,Física,1";
    // The lower-case name still finds Ana. All five entries come out, ending with the 10/12
    // answer.
    QTest::newRow("everything") << QStringList{"history", "ana", "--date", "31/12/2026"} << 5
                                << "10/12/2026 10:00:00,Física,1";
}

void TestTesseraAdmin::history() {
    QFETCH(QStringList, args);
    QFETCH(int, rows);
    QFETCH(QString, last);
    ActivityFolder f;
    QVERIFY(f.ok);
    const Run run = f.run(args);
    QVERIFY2(run.exit == 0, qPrintable(run.err));
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.first().trimmed(),
             QByteArray("action,time,book,record,right,level,history,option"));
    QCOMPARE(lines.size(), rows + 1);
    QVERIFY2(QString::fromUtf8(lines.last()).contains(last), lines.last().constData());
}

void TestTesseraAdmin::historyOfAUserWithoutActivity() {
    ActivityFolder f;
    QVERIFY(f.ok);
    // Eva is registered, but no activity file was written for her.
    QVERIFY(CreateUser(f.ctx, user(QStringLiteral("Eva"), 3)));
    LanguageTable english;
    // The expected message comes from the English text table, so the comparison follows its
    // wording instead of repeating it.
    english.load(QStringLiteral(TESSERA_DATA_DIR "/txt_eng.txt"), English);
    const Run run = f.run({"history", "Eva", "--json"});
    QCOMPARE(run.exit, 0);
    // Having nothing recorded is no failure: exit 0, one line on standard error, and nothing on
    // standard output even with --json. An unknown user exits 1.
    QCOMPARE(run.err, QStringLiteral("tessera-admin: Eva: ") +
                          english.entry(adminstats::NothingRecorded) + QLatin1Char('\n'));
    QCOMPARE(run.out, QByteArray());
    const Run nobody = f.run({"history", "Nadie"});
    QCOMPARE(nobody.exit, 1);
    QVERIFY(nobody.err.contains("no user \"Nadie\""));
}

QTEST_GUILESS_MAIN(TestTesseraAdmin)
#include "test_tessera_admin.moc"
