// Logging in and out at a classroom computer: the real program over a users folder,
// driven through the login dialog as a person drives it.
#include "forms/commandtable.h"
#include "forms/network/tpperdidaconexion.h"
#include "forms/tpprincipal.h"
#include "bookfiles/bookreader.h"
#include "library/books.h"
#include "network/login.h"
#include "support/classroom.h"
#include "support/statsfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QToolButton>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// Ana has no password and Bea has "Clave7". Carl's third field marks him inactive: he is left out
// of the user list that the tests compare, but typing his name gets the deactivated message. From
// the folders the tests check, Ana is user number 1 in user_000001 and Bea is in user_000002.
const QList<Account> Pupils = {{QStringLiteral("Ana"), {}},
                               {QStringLiteral("Bea"), QStringLiteral("Clave7")},
                               {QStringLiteral("Carl"), {}, true}};
} // namespace

// Each slot builds its own Classroom and drives the real program through the login dialog. Results
// are checked in the program's context, the shown messages, the log and the activity files, both
// locally and in the user's folder.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void searchFindsAMovedUsersFolder();
    void refusedLogins_data();
    void refusedLogins();
    void unregisteredComputer_data();
    void unregisteredComputer();
    void encodablePasswordsLogIn_data();
    void encodablePasswordsLogIn();
    void doubleClickLogsInAUserWithoutPassword();
    void passwordUserLogsInFromTheKeyboard();
    void logoutTakesTheUserFilesHome();
    void assignedBooksComeAndTheBookVisitsAreRecorded();
    void aSessionThatNeverLoggedOutTakesItsRecordsHome();
    void aDeactivatedUserIsLoggedOut();
    void givingUpTheLostConnectionEndsTheProgram();
    void theServerStopsAndComesBackUnderALoggedInUser();
};

void TestLogin::searchFindsAMovedUsersFolder() {
    // room.users(QString()) gives the existing users folder with a trailing separator, which is
    // why chopped(1) is taken from it further down.
    Classroom room(Pupils);
    // The installation names a folder that is not there (the server moved).
    const QString moved = room.users(QString());
    // Only the second line of net.dat is the folder. It is pointed at "gone/" under the local
    // files, which is never created, so the program starts with no users folder to read.
    room.files.write(QStringLiteral("net.dat"),
                     "0\r\n" + room.files.path(QStringLiteral("gone/")).toUtf8() +
                         "\r\nfalse\r\ntrue\r\n");
    QStringList before;
    bool searchOffered = false;
    // The callback runs with the login dialog as soon as it is shown. It records the empty list
    // and the buttons first, before Buscar changes them.
    room.start([&](TPLogin* dialog) {
        before = Classroom::visibleNames(*dialog);
        // With no folder, only searching and retrying are offered; logging in stays off until a
        // folder with users is found.
        searchOffered = dialog->Btn_Buscar->isEnabled() && dialog->Btn_Reintentar->isEnabled() &&
                        !dialog->Btn_Login->isEnabled();
        // Buscar asks chooseFolder for the folder. Here it answers with the moved folder without
        // its trailing separator, so the program must accept a path in that form.
        dialog->chooseFolder = [&] { return moved.chopped(1); };
        dialog->Btn_Buscar->click();
        // Admin appears first and Carl is missing. This is the same list the refusal cases check.
        QCOMPARE(Classroom::visibleNames(*dialog), QStringList({"Admin", "Ana", "Bea"}));
    });
    QVERIFY(before.isEmpty());
    QVERIFY(searchOffered);
    QVERIFY(room.messages.contains(QStringLiteral(
        "No se encuentra el servidor de usuarios. Comprueba la conexión o búscalo con 'Buscar'.")));
    // The installation file keeps the folder for the next start.
    QVERIFY(room.files.read(QStringLiteral("net.dat")).contains(moved.toUtf8()));
}

// Each row names who types, what password, the state of this computer and of the user's session
// elsewhere, and the one message that must explain the refusal.
void TestLogin::refusedLogins_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("computerInactive");
    QTest::addColumn<bool>("heldElsewhere");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown user") << "Zoe"
                                  << "" << false << false
                                  << "El usuario \"Zoe\" no está registrado.";
    QTest::newRow("inactive user")
        << "Carl"
        << "" << false << false << "Este usuario está desactivado. Consulta al administrador.";
    // The password differs from Bea's "Clave7" only in case, so the check must be case-sensitive.
    QTest::newRow("wrong password")
        << "Bea"
        << "clave7" << false << false << "La contraseña no es correcta.";
    QTest::newRow("inactive computer")
        << "Ana"
        << "" << true << false << "Este ordenador está desactivado. Consulta al administrador.";
    QTest::newRow("working at another computer")
        << "Ana"
        << "" << false << true << "Este usuario ya está trabajando en otro ordenador.";
}

// Every row must leave the dialog open with nobody logged in. The first list shown must still be
// Admin, Ana and Bea, whatever the row.
void TestLogin::refusedLogins() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, computerInactive);
    QFETCH(bool, heldElsewhere);
    QFETCH(QString, message);
    Classroom room(Pupils);
    if (computerInactive)
        QVERIFY(WriteComputer(room.files.ctx, QString::fromLatin1(ThisComputer),
                              ComputerRecord{true, QString::fromLatin1(ThisComputer), {}, {}}));
    // The other computer's heartbeat keeps rewriting the marker while this one checks.
    QTimer otherComputer;
    QObject::connect(&otherComputer, &QTimer::timeout, [&] {
        QFile marker(room.userFile(QStringLiteral("user_000001"), QStringLiteral("id_disk.dat")));
        if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) marker.write(OtherComputer);
    });
    // A zero interval makes the timer fire on every turn of the event loop while the dialog runs,
    // so the marker is never stale when the login reads it.
    if (heldElsewhere) otherComputer.start(0);
    bool stillOpen = false;
    room.start([&](TPLogin* dialog) {
        typeLogin(dialog, name, password);
        stillOpen = dialog->isVisible();
    });
    QVERIFY(*room.loginShown);
    QCOMPARE(room.lists.value(0), QStringList({"Admin", "Ana", "Bea"}));
    QVERIFY(stillOpen);
    QVERIFY(!room.app->ctx().session.loggedIn());
    // On failure, every message shown is printed, joined with " | ".
    QVERIFY2(room.messages.contains(message), qPrintable(room.messages.join(" | ")));
}

void TestLogin::unregisteredComputer_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("the Admin") << "Admin" << true;
    QTest::newRow("a pupil") << "Ana" << false;
}

void TestLogin::unregisteredComputer() {
    QFETCH(QString, name);
    QFETCH(bool, admitted);
    // The false argument leaves this computer unregistered.
    Classroom room(Pupils, false);
    int messagesBefore = -1;
    room.start([&](TPLogin* dialog) {
        // The count is taken inside the callback, so messages from the program's start are not
        // counted; only what the login itself shows is compared.
        messagesBefore = int(room.messages.size());
        typeLogin(dialog, name, {});
        QCOMPARE(dialog->isVisible(), !admitted);
        // A pupil at an unknown computer hears nothing.
        if (!admitted) QCOMPARE(int(room.messages.size()), messagesBefore);
    });
    // The Admin gets in even at an unknown computer, and sees the Administration item on the bar.
    QCOMPARE(room.app->ctx().session.loggedIn(), admitted);
    if (admitted)
        QVERIFY(room.app->principal().commands().barItem(Command::Administration)->isVisible());
}

void TestLogin::encodablePasswordsLogIn_data() {
    QTest::addColumn<QString>("password");
    // These rows cover leading zeros, a password of zeros only at full length, and the first and
    // last characters of each range.
    QTest::newRow("leading zeros") << "007";
    QTest::newRow("all zeros, full length") << "00000000";
    QTest::newRow("both ends of the alphabet") << "aZz0A9b1";
}

// Every password a password can be set to (those the encoding keeps) opens the login.
void TestLogin::encodablePasswordsLogIn() {
    QFETCH(QString, password);
    // This guards the row itself: a password the encoding cannot keep would not test the login at
    // all.
    QVERIFY(passwordcode::encodable(password));
    Classroom room({{QStringLiteral("Ana"), password}});
    room.start([&](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Ana"), password); });
    QVERIFY2(room.app->ctx().session.loggedIn(), qPrintable(room.messages.join(" | ")));
}

void TestLogin::doubleClickLogsInAUserWithoutPassword() {
    Classroom room(Pupils);
    room.writeShared(QStringLiteral("user_000001/library.dat"), "[Ana's library]\r\n");
    room.start([&](TPLogin* dialog) {
        QListWidget* list = dialog->ListaUsuarios;
        // Row 0 holds Admin, so item 1 is Ana.
        const QRect ana = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ana.center());
        // A single click on a user without a password disables the password field. The double
        // click then logs in with no typing.
        QVERIFY(!dialog->Ed_Password->isEnabled());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, ana.center());
    });
    QVERIFY(room.started);
    TesseraApp& app = *room.app;
    QVERIFY(app.ctx().session.loggedIn());
    QCOMPARE(app.ctx().settings.install.userFolder, QStringLiteral("user_000001"));
    // Ana's library.dat in the shared folder is copied to the local files at login, byte for byte.
    QCOMPARE(room.files.read(QStringLiteral("library.dat")), QByteArray("[Ana's library]\r\n"));
    // The first login of a user shows the advice window, and the session is under way.
    QCOMPARE(room.advice, 1);
    QVERIFY(app.timers().isActive());
    QVERIFY(app.principal().commands().barItem(Command::Options)->isEnabled());
    QVERIFY(!app.principal().commands().barItem(Command::Administration)->isVisible());
    // The local stat.dat holds exactly one record after the login, of kind 1. A logout adds kind
    // 2, as the logout test shows.
    QCOMPARE(room.activityKinds(room.files.path(QStringLiteral("stat.dat"))), QList<int>({1}));
    // inOrder only requires these log entries to appear in this order. The login ends with "DES
    // LOGIN", after the settings, schedule and local state have been read.
    QVERIFY(
        inOrder(room.log(), {"LOG login: Ana", "LOG login userdir: user_000001",
                             "LOG login rd duser", "LOG login rd lib", "LOG login rd sug",
                             "LOG login admin cfg", "LOG login sch hfile", "LOG login local est",
                             "LOG login login int", "LOG login login ok", "DES LOGIN"}));
}

void TestLogin::passwordUserLogsInFromTheKeyboard() {
    Classroom room(Pupils);
    room.start([&](TPLogin* dialog) {
        QListWidget* list = dialog->ListaUsuarios;
        QVERIFY(list->hasFocus());
        // Down twice from the first user chooses Bea, as a click on her would.
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(dialog->Ed_Usuario->text(), QStringLiteral("Bea"));
        QVERIFY(dialog->Ed_Password->isEnabled());
        // Return with the password still empty must be refused. The dialog stays open and focus
        // moves to the password field, so the typing below goes there.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(room.messages.value(0), QStringLiteral("La contraseña no es correcta."));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->focusWidget(), dialog->Ed_Password);
        QTest::keyClicks(dialog->Ed_Password, QStringLiteral("Clave7"));
        QTest::keyClick(dialog->Ed_Password, Qt::Key_Return);
    });
    QVERIFY(room.app->ctx().session.loggedIn());
    // Bea's session works in her own folder, user_000002.
    QCOMPARE(room.app->ctx().settings.install.userFolder, QStringLiteral("user_000002"));
}

void TestLogin::logoutTakesTheUserFilesHome() {
    Classroom room(Pupils);
    // The callback runs each time the login dialog is shown. Round 1 logs Ana in, and round 2 is
    // the dialog that appears after the logout.
    int round = 0;
    QStringList localAfterLogout;
    room.start([&](TPLogin* dialog) {
        if (++round == 2) {
            // By the time the next login is offered, none of the returned files may remain in the
            // local files.
            for (const QString& name : userfiles::Returned)
                if (QFileInfo::exists(room.files.path(name))) localAfterLogout << name;
        }
        if (round <= 2) typeLogin(dialog, QStringLiteral("Ana"), {});
    });
    QVERIFY(room.app->ctx().session.loggedIn());
    // The first login's bar is the watch of the next login too.
    room.watchLogins();
    // The logout and the following login run inside this trigger, so round is already 2 when it
    // returns.
    room.app->principal().commands().menuItem(Command::Logout)->trigger();
    QCOMPARE(round, 2);
    QVERIFY2(localAfterLogout.isEmpty(), qPrintable(localAfterLogout.join(' ')));
    // Every returned file must now be in Ana's folder.
    for (const QString& name : userfiles::Returned)
        QVERIFY2(QFileInfo::exists(room.userFile(QStringLiteral("user_000001"), name)),
                 qPrintable(name));
    // The folder's activity holds the first session; the second login found it there.
    QCOMPARE(room.activityKinds(
                 room.userFile(QStringLiteral("user_000001"), QStringLiteral("stat.dat"))),
             QList<int>({1, 2}));
    // The second login copied home's {1, 2} back to the local files and added its own login
    // record, giving {1, 2, 1}.
    QCOMPARE(room.activityKinds(room.files.path(QStringLiteral("stat.dat"))),
             QList<int>({1, 2, 1}));
    // Ana's second login does not show the advice window again.
    QCOMPARE(room.advice, 1);
    // "ACT LOGIN" falls between the finished logout and the next login.
    QVERIFY(inOrder(room.log(),
                    {"LOG Logout start: Ana", "LOG Logout logout wr", "LOG Logout sv cfiles ok",
                     "LOG Logout ok: Ana", "ACT LOGIN", "LOG login: Ana"}));
}

void TestLogin::assignedBooksComeAndTheBookVisitsAreRecorded() {
    Classroom room(Pupils);
    Context& setup = room.files.ctx;
    QVERIFY(makeBook(room.files, QStringLiteral("Física.tsb")));
    // The book has to be both in the local files and in the shared books folder under the same
    // name.
    QVERIFY(QFile::copy(room.files.path(QStringLiteral("Física.tsb")),
                        room.users(QStringLiteral("books/Física.tsb"))));
    // The book is registered as network book number 4.
    QVERIFY(AppendNetBook(setup, NetBookRecord{false, 4, QStringLiteral("Física"), 0}));
    AssignmentRecord assigned;
    assigned.userNumber = 1;
    // The assigned flags are indexed from zero, so book 4 sets index 3.
    assigned.assigned[4 - 1] = true;
    QVERIFY(WriteAssignment(setup, 1, assigned));
    room.start([](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Ana"), {}); });
    TesseraApp& app = *room.app;
    QVERIFY(app.ctx().session.loggedIn());
    const int slot = app.library().findBookSlot(QStringLiteral("Física"));
    QVERIFY(slot >= 0);
    // The views of the library show the book that came.
    for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar}) {
        // Items are numbered one above the library slot, so slot 0 is item 1.
        const QAction* item = app.principal().commands().bookItem(place, slot + 1);
        QVERIFY(item->isVisible());
        QCOMPARE(item->text(), QStringLiteral("Física"));
    }
    app.openBook(QStringLiteral("Física"));
    QVERIFY(app.bookOpen());
    app.closeOpenBook();
    const QString local = room.files.path(QStringLiteral("stat.dat"));
    // Opening the book adds a kind 3 record and closing it adds kind 4, after the login's kind 1.
    QCOMPARE(room.activityKinds(local), QList<int>({1, 3, 4}));
    QFile file(local);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    // Records have a fixed size of act::Size, so mid(act::Size, act::Size) is the second record,
    // the opening, and it carries book number 4. The first record, the login, carries this
    // computer's id as its text.
    QCOMPARE(decodeActivity(all.mid(act::Size, act::Size)).book, 4);
    QCOMPARE(decodeActivity(all.left(act::Size)).text, QString::fromLatin1(ThisComputer));
}

void TestLogin::aSessionThatNeverLoggedOutTakesItsRecordsHome() {
    Classroom room(Pupils);
    // Ana's home stat.dat starts empty, so any record found there later came from this computer.
    room.writeShared(QStringLiteral("user_000001/stat.dat"), QByteArray());
    room.start([](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Ana"), {}); });
    QVERIFY(room.app->ctx().session.loggedIn());
    // The program goes without a logout, as in a power cut.
    room.app.reset();
    const QString home = room.userFile(QStringLiteral("user_000001"), QStringLiteral("stat.dat"));
    QCOMPARE(room.activityKinds(home), QList<int>());
    // The next start of this computer takes the login record home before anyone logs in.
    room.start({});
    QCOMPARE(room.activityKinds(home), QList<int>({1}));
    QVERIFY(room.log().contains(QStringLiteral("LOG left activity home: user_000001")));
}

void TestLogin::aDeactivatedUserIsLoggedOut() {
    Classroom room(Pupils);
    // param.dat is read from the test data and passed on to build the question book.
    QFile param(QStringLiteral(TESSERA_DATA_DIR "/param.dat"));
    QVERIFY(param.open(QIODevice::ReadOnly));
    addQuestionNetBook(room.files.ctx, 4, QStringLiteral("Física"), 6, param.readAll());
    AssignmentRecord assigned;
    assigned.userNumber = 1;
    assigned.assigned[4 - 1] = true;
    QVERIFY(WriteAssignment(room.files.ctx, 1, assigned));
    room.start([](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Ana"), {}); });
    TesseraApp& app = *room.app;
    QVERIFY(app.ctx().session.loggedIn());
    // Ana answers two questions of her book.
    app.openBook(QStringLiteral("Física"));
    QVERIFY(app.bookOpen());
    Practice& practice = app.practice();
    // Each answer of the pair is recorded under the record number of the question just presented.
    practice.start();
    QList<int> answered;
    for (const bool right : {true, false}) {
        const std::optional<PresentedQuestion> question = practice.next();
        QVERIFY(question);
        answered << question->record;
        practice.answer(right);
    }
    // The Admin deactivates Ana from his own computer; hers checks her account on its own,
    // whether a console watches or not.
    UserRecord ana = *FindUserByName(room.files.ctx, QStringLiteral("Ana"));
    ana.inactive = true;
    QVERIFY(WriteUser(room.files.ctx, ana.number, ana));
    Settings& s = app.ctx().settings;
    // These periods make the account check run on the coming ticks. At most four ticks are given,
    // and the loop stops as soon as Ana is out.
    s.admin.adminRefreshPeriod = 0;
    s.admin.connectionCheckPeriod = 1;
    room.watchLogins();
    for (int tick = 0; tick < 4 && app.ctx().session.loggedIn(); ++tick)
        app.timers().tick();
    // The second login shown is the one offered after the forced logout.
    QCOMPARE(room.logins, 2);
    QVERIFY(!app.ctx().session.loggedIn());
    QVERIFY(room.messages.contains(QStringLiteral(
        "Tu sesión se ha cerrado: tu usuario o este ordenador han sido desactivados.")));
    // Her answers up to that moment are in her activity, at home, and in her copy of the book.
    QCOMPARE(room.activityKinds(
                 room.userFile(QStringLiteral("user_000001"), QStringLiteral("stat.dat"))),
             QList<int>({1, 3, 0, 0, 4, 2}));
    QString error;
    const auto book =
        BookReader::open(room.userFile(QStringLiteral("user_000001"), QStringLiteral("Física.tsb")), error);
    QVERIFY2(book, qPrintable(error));
    // Each answered question's record in Ana's copy of the book has a non-empty Historico.
    for (const int record : answered)
        QVERIFY(!decodeRecord(*book->recordImage(record)).Historico.isEmpty());
}

void TestLogin::givingUpTheLostConnectionEndsTheProgram() {
    Classroom room(Pupils);
    room.start([](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Ana"), {}); });
    TesseraApp& app = *room.app;
    QVERIFY(app.ctx().session.loggedIn());
    // The shared folder goes; the next heartbeat opens the window, and the person gives up.
    const QString users = room.users(QString()).chopped(1);
    // Renaming the users folder makes it vanish for the program without deleting anything. The
    // rename back later restores it whole.
    QVERIFY(QDir().rename(users, users + QStringLiteral("-away")));
    auto gaveUp =
        whenShown<TPPerdidaConexion>([](TPPerdidaConexion* window) { window->Btn_Salir->click(); });
    // At most eight ticks are given for the heartbeat to notice and show the window.
    for (int tick = 0; tick < 8 && !*gaveUp; ++tick)
        app.timers().tick();
    QVERIFY(*gaveUp);
    QVERIFY(app.ctx().settings.run.terminateRequested);
    // The logout starts, but cannot finish without the folder.
    QVERIFY(room.log().contains(QStringLiteral("LOG Logout start: Ana")));
    QVERIFY(!room.log().contains(QStringLiteral("LOG Logout ok: Ana")));
    // Once the folder is back, the next start takes the session's records home.
    QVERIFY(QDir().rename(users + QStringLiteral("-away"), users));
    room.app.reset();
    room.start({});
    // Only the login record reaches home. The unfinished logout left no kind 2 record.
    QCOMPARE(room.activityKinds(
                 room.userFile(QStringLiteral("user_000001"), QStringLiteral("stat.dat"))),
             QList<int>({1}));
}

// On the network mount only: the file server itself goes away while a user works, and
// comes back while the lost-connection window waits.
void TestLogin::theServerStopsAndComesBackUnderALoggedInUser() {
    const QString script = qEnvironmentVariable("TESSERA_SHARE_SCRIPT");
    const QString state = qEnvironmentVariable("TESSERA_SHARE_STATE");
    // The case needs both a network mount and the script that stops and restarts the server.
    if (!onNetworkShare() || script.isEmpty()) QSKIP("the shared folder is not on a network mount");
    TESSERA_REQUIRE_SHARE();
    Classroom room(Pupils);
    room.start([](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Ana"), {}); });
    TesseraApp& app = *room.app;
    QVERIFY(app.ctx().session.loggedIn());
    // The script must exit with 0 for the server to count as stopped.
    QCOMPARE(
        QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("stop-server"), state}),
        0);
    bool serverBack = false;
    // The server is restarted from inside the window's showing, so it comes back while the window
    // waits.
    auto lost = whenShown<TPPerdidaConexion>([&](TPPerdidaConexion*) {
        serverBack = QProcess::execute(QStringLiteral("bash"),
                                       {script, QStringLiteral("restart-server"), state}) == 0;
    });
    for (int tick = 0; tick < 8 && !*lost; ++tick)
        app.timers().tick();
    QVERIFY(*lost);
    QVERIFY(serverBack);
    // The window closes by itself once the folder answers again. Up to 20 seconds are allowed for
    // that.
    QTRY_VERIFY_WITH_TIMEOUT(!app.perdidaConexion().isVisible(), 20000);
    QVERIFY(app.ctx().session.loggedIn());
    QVERIFY(app.timers().isActive());
    QVERIFY(inOrder(room.log(), {"ACT LOST CONN", "DES LOST CONN"}));
    // The session carries on to a whole logout on the mount.
    room.watchLogins();
    app.principal().commands().menuItem(Command::Logout)->trigger();
    QVERIFY(room.log().contains(QStringLiteral("LOG Logout ok: Ana")));
    // Home holds the login and a logout record, showing that the outage lost nothing.
    QCOMPARE(room.activityKinds(
                 room.userFile(QStringLiteral("user_000001"), QStringLiteral("stat.dat"))),
             QList<int>({1, 2}));
}

// QTEST_MAIN supplies the main function that creates the application and runs every slot.
QTEST_MAIN(TestLogin)
#include "test_login.moc"
