// The numbered file errors that only a window's routine reports, made to happen for real in
// the running program (a classroom computer where the error needs one) and answered in the
// real message box. The engine's numbers are in tests/reliability/test_faults.cpp, with the
// table of where each number is tested.
#include "forms/admin/historypage.h"
#include "forms/admin/tpadmin.h"
#include "forms/admin/userspage.h"
#include "forms/commandtable.h"
#include "forms/network/tpinfousuario.h"
#include "forms/pages/parameterspage.h"
#include "forms/tpmodificar_parametros.h"
#include "forms/tpprincipal.h"
#include "reliability/faultbench.h"
#include "shell/filenames.h"
#include "support/classroom.h"
#include "support/localhttp.h"
#include "support/ownbook.h"
#include "support/statsfixture.h"

#include <QAction>
#include <QListWidget>
#include <QTableView>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
const QList<Account> Pupils = {{QStringLiteral("Ana"), {}}};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A program with the book "Uno" on its shelf, in the advanced mode whose "Defecto" buttons
// read the installed defaults.
struct ParametersDesk : BookProgram {
    bool ready() {
        if (!start()) return false;
        files.install({filenames::DefaultParameters});
        shelveBook(QStringLiteral("Uno"));
        main().findChild<QAction*>(QStringLiteral("Submenu_Modo_Avanzado"))->trigger();
        book = contentOf(container(QStringLiteral("Uno")));
        return true;
    }
    QString errorText(int number, const QString& file) {
        return ctx().entry(1) + QStringLiteral(": %1\n").arg(number) +
               QDir::toNativeSeparators(file);
    }
    // The number in the log and in the one box, the stop, and the book as it was.
    void checkFatal(int number, const QString& file) {
        QCOMPARE(ctx().settings.run.errorNumber, number);
        QVERIFY(log().contains(QStringLiteral("ERR %1").arg(number)));
        QCOMPARE(messages, QStringList{errorText(number, file)});
        QVERIFY(ctx().settings.run.fatalError);
        QCOMPARE(contentOf(container(QStringLiteral("Uno"))), book);
    }
    QByteArray book;
};
} // namespace

class TestFaultsWindow : public QObject {
    Q_OBJECT
private slots:
    // Error 1 speaks with entry 1 alone, the file on the next line, and stops the start.
    void anEmptyBookListThatCannotBeMadeIsError1() {
        Classroom room(Pupils);
        const QString books = room.files.path(QStringLiteral("books.dat"));
        room.files.write(QStringLiteral("books.dat"), "");
        Immutable frozen(books);
        if (!frozen.ok()) QSKIP("chattr +i is refused here (it needs root)");
        int logins = 0;
        room.start([&](TPLogin*) { ++logins; });
        TesseraApp& app = *room.app;
        QCOMPARE(app.ctx().settings.run.errorNumber, 1);
        QVERIFY(room.log().contains(QStringLiteral("ERR 1")));
        QCOMPARE(room.messages, QStringList{app.ctx().entry(1) + QLatin1Char('\n') +
                                            QDir::toNativeSeparators(books)});
        QVERIFY(app.ctx().settings.run.fatalError);
        QCOMPARE(logins, 0);
    }

    // A user file that stays in the application directory after its copy went home is
    // error 41; what went home is whole.
    void aUserFileThatCannotLeaveIsError41() {
        Classroom room(Pupils);
        room.start([](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Ana"), {}); });
        TesseraApp& app = *room.app;
        QVERIFY(app.ctx().session.loggedIn());
        const QString library = room.files.path(QStringLiteral("library.dat"));
        const QByteArray libraryBytes = contentOf(library);
        Immutable frozen(library);
        if (!frozen.ok()) QSKIP("chattr +i is refused here (it needs root)");
        room.messages.clear();
        room.watchLogins();
        app.principal().commands().menuItem(Command::Logout)->trigger();
        QCOMPARE(app.ctx().settings.run.errorNumber, 41);
        QVERIFY(room.log().contains(QStringLiteral("ERR 41")));
        QCOMPARE(room.messages, QStringList{app.ctx().entry(1) + QStringLiteral(": 41")});
        QVERIFY(app.ctx().settings.run.fatalError);
        QVERIFY(!room.log().contains(QStringLiteral("LOG Logout ok: Ana")));
        QCOMPARE(
            contentOf(room.userFile(QStringLiteral("user_000001"), QStringLiteral("library.dat"))),
            libraryBytes);
        QCOMPARE(contentOf(library), libraryBytes);
        QCOMPARE(room.activityKinds(
                     room.userFile(QStringLiteral("user_000001"), QStringLiteral("stat.dat"))),
                 QList<int>({1, 2}));
    }

    // The user dialog of the console cannot read the network books: error 14, said once.
    void aUserDialogWithoutItsBooksIsError14() {
        Classroom room(Pupils);
        room.start([](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Admin"), {}); });
        TesseraApp& app = *room.app;
        QVERIFY(app.ctx().session.isAdministrator());
        const QString netBooks = room.users(QStringLiteral("admin/netbooks.dat"));
        const QByteArray users = contentOf(room.users(QStringLiteral("admin/users.dat")));
        auto consoleShown = whenShown<TPAdmin>([&](TPAdmin* console) {
            console->PageControl->setCurrentIndex(TPAdmin::Users);
            UsersPage& page = *console->users;
            page.Lista_Usuarios->setCurrentIndex(page.Lista_Usuarios->model()->index(1, 1));
            // The register turns into a folder while the console shows.
            QVERIFY(QFile::remove(netBooks));
            QVERIFY(QDir().mkpath(netBooks + QStringLiteral("/inside")));
            // Should the dialog come up after all, it is closed so that the case ends.
            auto dialogShown =
                whenShown<TPInfoUsuario>([](TPInfoUsuario* dialog) { dialog->close(); });
            room.messages.clear();
            page.Btn_Usuarios_Editar->click();
            if (console->isVisible()) console->close();
        });
        app.principal().commands().barItem(Command::Administration)->trigger();
        QVERIFY(*consoleShown);
        QCOMPARE(app.ctx().settings.run.errorNumber, 14);
        QVERIFY(room.log().contains(QStringLiteral("ERR 14")));
        QCOMPARE(room.messages, QStringList{app.ctx().entry(1) + QStringLiteral(": 14")});
        QVERIFY(app.ctx().settings.run.fatalError);
        QCOMPARE(contentOf(room.users(QStringLiteral("admin/users.dat"))), users);
    }

    // The history's answer whose book file turned into a folder: error 4 is told with the
    // file, and the console goes on.
    void anAnswerWhoseBookCannotBeReadIsError4() {
        Program program;
        QVERIFY(program.started);
        Context& ctx = program.app->ctx();
        NetFolder net(ctx, program.files.path(QStringLiteral("share")));
        QVERIFY(net.ok);
        net.addBook(1, QStringLiteral("Verbos"), 4, paramDat());
        const QDate day(2026, 12, 10);
        net.writeActivity(QStringLiteral("user_000001"), {answerOn(1, 1, day, true, 1)});
        const QString activity =
            filePath(net.userFolder(QStringLiteral("user_000001")), filenames::Activity);
        const QByteArray answers = contentOf(activity);
        QStringList messages;
        AutoAnswer<TPMensaje> answer([&](TPMensaje* box) {
            messages << box->L_Mensaje->text().trimmed();
            box->Btn_OK->click();
        });
        admin::HistoryPage page(ctx, nullptr);
        page.resize(860, 560);
        UserRecord ana;
        ana.name = QStringLiteral("Ana");
        ana.number = 1;
        page.setUsers({ana});
        page.openConsole(NetConfig{});
        page.show();
        auto& users = child<QListWidget>(page, "Lista_Usuarios_Historico");
        QListWidgetItem* item = users.findItems(QStringLiteral("Ana"), Qt::MatchExactly).value(0);
        QVERIFY(item);
        QTest::mouseClick(users.viewport(), Qt::LeftButton, {},
                          users.visualItemRect(item).center());
        QTest::mouseClick(&child<QPushButton>(page, "Btn_Historico_OK"), Qt::LeftButton);
        auto& rows = child<QTableView>(page, "Lista_Detalles");
        QCOMPARE(rows.model()->rowCount(), 1);

        const QString book = netBookPath(ctx, QStringLiteral("Verbos"));
        QVERIFY(QFile::remove(book));
        QVERIFY(QDir().mkpath(book + QStringLiteral("/inside")));
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {},
                          rows.visualRect(rows.model()->index(0, 1)).center());
        QCOMPARE(ctx.settings.run.errorNumber, 4);
        QVERIFY(program.log().contains(QStringLiteral("ERR 4")));
        QCOMPARE(messages, QStringList{ctx.entry(1) + QStringLiteral(": 4\n") +
                                       QDir::toNativeSeparators(book)});
        QVERIFY(!ctx.settings.run.fatalError);
        QVERIFY(child<QLabel>(page, "LH_Pregunta").text().isEmpty());
        QCOMPARE(contentOf(activity), answers);
    }

    // A news file that cannot be replaced is kept as error 15 alone: no line, no box, and
    // the program and the other languages' news go on.
    void aNewsFileThatCannotBeReplacedIsError15() {
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.respond = [](const LocalHttpServer::Request&) {
            return LocalHttpServer::ok("0001 01/05/2026 Noticia\r\n");
        };
        Installation program;
        const QString stuck = program.files.path(QStringLiteral("news_eng.tmp"));
        program.files.write(QStringLiteral("news_eng.tmp"), "old news\r\n");
        Immutable frozen(stuck);
        if (!frozen.ok()) QSKIP("chattr +i is refused here (it needs root)");
        QStringList boxes;
        AutoAnswer<TPMensaje> answer([&](TPMensaje* box) {
            boxes << box->L_Mensaje->text();
            box->Btn_OK->click();
        });
        const QByteArray host = qgetenv("TESSERA_WEB_HOST");
        qputenv("TESSERA_WEB_HOST", server.hostOverride());
        program.launch();
        qputenv("TESSERA_WEB_HOST", host);
        QVERIFY(program.started);
        Context& ctx = program.app->ctx();
        QTRY_COMPARE(ctx.settings.run.errorNumber, 15);
        QVERIFY(QFileInfo::exists(program.files.path(QStringLiteral("news_esp.txt"))));
        QVERIFY(QFileInfo::exists(program.files.path(QStringLiteral("news_por.txt"))));
        QCOMPARE(contentOf(stuck), QByteArray("old news\r\n"));
        QVERIFY(!program.log().contains(QStringLiteral("ERR 15")));
        QVERIFY(!ctx.settings.run.fatalError);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(" | ")));
    }

    // Page 7's "Defecto" without the installed defaults: error 36.
    void pageSevenWithoutParamDatIsError36() {
        ParametersDesk desk;
        QVERIFY(desk.ready());
        desk.openAtPage(QStringLiteral("Uno"), ParametersPage::Number);
        const QString defaults = desk.files.path(filenames::DefaultParameters);
        QVERIFY(QFile::remove(defaults));
        const QByteArray own = desk.files.read(filenames::Parameters);
        child<QPushButton>(desk.main(), "Btn_Defecto").click();
        desk.checkFatal(36, defaults);
        QCOMPARE(desk.files.read(filenames::Parameters), own);
    }

    // The book dialog's "Defecto" without the installed defaults (21), and its "Salvar"
    // over a paramdb.dat nobody may replace (22).
    void theBookDialogsFileErrors_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("21 param.dat missing") << 21;
        QTest::newRow("22 paramdb.dat immutable") << 22;
    }
    void theBookDialogsFileErrors() {
        QFETCH(int, number);
        ParametersDesk desk;
        QVERIFY(desk.ready());
        if (number == 22 && !immutableFilesWork(desk.files.dir.path()))
            QSKIP("chattr +i is refused here (it needs root)");
        auto* dialog = desk.form<TPModificar_parametros>();
        const QString defaults = desk.files.path(filenames::DefaultParameters);
        const QString own = desk.files.path(filenames::Parameters);
        std::unique_ptr<Immutable> frozen;
        QByteArray ownBytes;
        QVERIFY(whileShowing(desk.main(), QStringLiteral("Submenu_Tools_Parametros"), dialog, [&] {
            dialog->Btn_Abrir->click();
            QVERIFY(dialog->holdsBook());
            if (number == 21) {
                QVERIFY(QFile::remove(defaults));
                dialog->Btn_Defecto->click();
                return;
            }
            dialog->Btn_Defecto->click(); // an edit, so that "Salvar" may be pressed
            QVERIFY(dialog->Btn_Salvar->isEnabled());
            ownBytes = contentOf(own);
            frozen = std::make_unique<Immutable>(own);
            QVERIFY(frozen->ok());
            dialog->Btn_Salvar->click();
        }));
        desk.checkFatal(number, number == 21 ? defaults : own);
        if (number == 22) QCOMPARE(contentOf(own), ownBytes);
    }
};

QTEST_MAIN(TestFaultsWindow)
#include "test_faults_window.moc"
