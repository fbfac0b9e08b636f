/*
 * Runs the first-start configuration wizard of a fresh installation by simulated clicks and keys,
 * then checks what it leaves behind: the lines of net.dat, the settings, the log, and the users
 * folder with its admin registers. FirstStart installs the program files in a temporary folder and
 * fixes the computer identifier. Its start() registers automatic answers for message boxes, the
 * advice window and the login, so startUp runs without a person. It records each wizard page index
 * reached, then hands the wizard to the caller's drive function. walk() holds the click sequence
 * for each of the three routes, and the tests compare the recorded pages and the files read back
 * after startUp returns.
 */
#include "forms/tesseraapp.h"
#include "forms/tpconfiguracion.h"
#include "forms/tpconsejos.h"
#include "forms/network/tplogin.h"
#include "forms/tpmensaje.h"
#include "network/registers.h"
#include "support/gui.h"
#include "support/tempapp.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUuid>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// Kept in the data columns as a plain int and turned back with Route(route) before walk() is
// called.
enum Route { SingleUser, LocalMultiUser, Network };

// A fresh installation without net.dat: the first start runs the wizard.
struct FirstStart {
    FirstStart() {
        // Every FirstStart gets its own TempApp folder, so net.dat from one test never reaches the
        // next.
        files.install(programFiles());
        // The fixed identifier comes back in computers.dat as "0000004242", the number zero-padded
        // to ten digits.
        qputenv("TESSERA_COMPUTER_ID", "4242");
    }
    // Cleared so later tests in the same process do not inherit the identifier.
    ~FirstStart() { qunsetenv("TESSERA_COMPUTER_ID"); }

    // Starts the program; `drive` walks the wizard. Message boxes are answered
    // "yes"/"ok", the advice window is closed and the login left with "Salir".
    bool start(std::function<void(TPConfiguracion*)> drive) {
        // A box showing Btn_Si counts as a question, but only before the login's Salir, so
        // folderHoldingAdminIsTakenWithoutAsking can expect zero. Every box is clicked, "yes"
        // where shown and otherwise "ok", so none blocks startUp.
        AutoAnswer<TPMensaje> answers([this](TPMensaje* box) {
            if (box->Btn_Si->isVisible() && !leaving) ++questions;
            (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
        });
        AutoAnswer<TPConsejos> advice([](TPConsejos* window) { window->close(); });
        AutoAnswer<TPLogin> login([this](TPLogin* window) {
            // Set before the click, because Salir raises its own yes/no box, and that one must not
            // be counted.
            leaving = true;
            window->Btn_Salir->click();
        });
        TipCloser tips;
        whenShown<TPConfiguracion>([&](TPConfiguracion* wizard) {
            // Connected before drive runs, so every page change the clicks cause is recorded.
            QObject::connect(wizard->Paginas, &QStackedWidget::currentChanged,
                             [this](int page) { pages << page; });
            // currentChanged fires only on a change, so the opening page is appended by hand; this
            // is why every expected list starts with 0.
            pages << wizard->Paginas->currentIndex();
            drive(wizard);
        });
        // All hooks are registered before the app exists, because the wizard and the boxes appear
        // inside startUp. A later start() replaces the previous app. The return value is false
        // when the wizard is cancelled.
        app = std::make_unique<TesseraApp>(files.dir.path(), QUuid::createUuid().toString(), 0.0);
        return app->startUp();
    }

    TempApp files;
    std::unique_ptr<TesseraApp> app;
    // Accumulates across starts until cleared by the caller, as
    // secondConfigurationFindsTheUsersFolder does.
    QList<int> pages;
    int questions = 0;
    bool leaving = false; // the question of "Salir" is not the wizard's
};

void walk(TPConfiguracion* wizard, Route route, QToolButton* language, const QString& networkFolder) {
    // A language must be picked first, so the presses that follow leave the language page.
    language->click();
    wizard->Btn_OK->click(); // to the user mode
    if (route == SingleUser) {
        wizard->Btn_OK->click(); // to the working mode
        wizard->Btn_OK->click(); // to the sample books
        wizard->Btn_OK->click(); // done
        return;
    }
    wizard->CB_ModoMultiusuario->click();
    wizard->Btn_OK->click(); // to local or network
    if (route == Network) {
        wizard->CB_ModoRed->click();
        wizard->Btn_OK->click(); // to the users server
        // Replaces the folder dialog, so Btn_Cambiar takes networkFolder at once. It must be set
        // before the click.
        wizard->chooseFolder = [networkFolder](const QString&) { return networkFolder; };
        wizard->Btn_Cambiar->click();
    }
    wizard->Btn_OK->click(); // local: the users folder is made here; network: to the sample books
    if (route == LocalMultiUser) wizard->Btn_OK->click();
    wizard->Btn_OK->click(); // done
}
} // namespace

class TestConfiguracion : public QObject {
    Q_OBJECT
private slots:
    void routes_data();
    void routes();
    void secondConfigurationFindsTheUsersFolder();
    void folderHoldingAdminIsTakenWithoutAsking();
    void cancellingEndsWithoutNetDat_data();
    void cancellingEndsWithoutNetDat();
    void arrowKeysCycleTheLanguages();
    void tickedChoiceLetsOkGoOn_data();
    void tickedChoiceLetsOkGoOn();
};

void TestConfiguracion::routes_data() {
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QString>("lines34");
    QTest::newRow("single-user") << int(SingleUser) << "B_Espanhol" << QList<int>{0, 1, 4, 5} << "true|true";
    QTest::newRow("local multi-user") << int(LocalMultiUser) << "B_Ingles" << QList<int>{0, 1, 2, 5} << "false|true";
    QTest::newRow("network") << int(Network) << "B_Portugues" << QList<int>{0, 1, 2, 3, 5} << "false|false";
}

void TestConfiguracion::routes() {
    QFETCH(int, route);
    QFETCH(QString, language);
    QFETCH(QList<int>, pages);
    QFETCH(QString, lines34);
    FirstStart first;
    QTemporaryDir server;
    first.start([&](TPConfiguracion* wizard) {
        // The language button is looked up by its object name from the data row.
        walk(wizard, Route(route), wizard->findChild<QToolButton*>(language), server.path());
    });
    QCOMPARE(first.pages, pages);
    QVERIFY(first.app->ctx().settings.run.configurationCompleted);
    // "MIN wr ndat" is the log line the program writes when net.dat is written.
    QVERIFY(first.files.logLines().contains(QStringLiteral("MIN wr ndat")));

    // Maps the button name to the first line of net.dat: Espanhol 0, Ingles 1, anything else
    // (Portugues) 2.
    const int languageIndex = language == QLatin1String("B_Espanhol") ? 0 : language == QLatin1String("B_Ingles") ? 1 : 2;
    // On the network route the wizard makes t_users inside the chosen server folder. Either way
    // the path ends with a slash.
    const QString netDir = route == Network ? QDir(server.path()).filePath(QStringLiteral("t_users/"))
                                            : first.files.path(QStringLiteral("t_users/"));
    const QStringList flags = lines34.split(QLatin1Char('|'));
    // For the local multi-user row this is "1\r\n<app folder>/t_users/\r\nfalse\r\ntrue\r\n": the
    // language, the users folder, then the two flags, each ended by CRLF.
    const QByteArray expected = QString::number(languageIndex).toLatin1() + "\r\n" + netDir.toUtf8() + "\r\n" +
                                flags[0].toLatin1() + "\r\n" + flags[1].toLatin1() + "\r\n";
    QCOMPARE(first.files.read(QStringLiteral("net.dat")), expected);
    QCOMPARE(first.app->ctx().settings.install.currentLanguage, languageIndex);

    if (route == SingleUser) {
        // Single-user never makes an admin folder.
        QVERIFY(!QFileInfo::exists(first.files.path(QStringLiteral("t_users/admin"))));
        // The very first start greets with the first tip and the advice window.
        QCOMPARE(first.app->ctx().settings.ui.currentTip, 1);
        QVERIFY(first.files.logLines().contains(QStringLiteral("ACT TIP")));
        return;
    }
    // A users folder with its registers, the administrator and this computer.
    QFile users(QDir(netDir).filePath(QStringLiteral("admin/users.dat")));
    QVERIFY(users.open(QIODevice::ReadOnly));
    const QByteArray userBytes = users.readAll();
    // A size of exactly one record shows the register holds the administrator alone.
    QCOMPARE(userBytes.size(), UserRecord::Size);
    QCOMPARE(UserRecord::decode(userBytes).name, QStringLiteral("Admin"));
    QFile computers(QDir(netDir).filePath(QStringLiteral("admin/computers.dat")));
    QVERIFY(computers.open(QIODevice::ReadOnly));
    const QByteArray computerBytes = computers.readAll();
    QCOMPARE(computerBytes.size(), ComputerRecord::Size);
    QCOMPARE(ComputerRecord::decode(computerBytes).identifier, QStringLiteral("0000004242"));
}

void TestConfiguracion::secondConfigurationFindsTheUsersFolder() {
    FirstStart first;
    first.start([](TPConfiguracion* wizard) { walk(wizard, LocalMultiUser, wizard->B_Espanhol, QString()); });
    // The first app is destroyed and net.dat removed, so the next startUp finds no configuration
    // and runs the wizard again over the existing t_users.
    first.app.reset();
    QFile::remove(first.files.path(QStringLiteral("net.dat")));
    first.pages.clear();
    first.start([](TPConfiguracion* wizard) { walk(wizard, LocalMultiUser, wizard->B_Espanhol, QString()); });
    // Still one record each: the second run reuses the folder rather than adding a second
    // administrator or computer.
    QCOMPARE(first.files.read(QStringLiteral("t_users/admin/users.dat")).size(), UserRecord::Size);
    QCOMPARE(first.files.read(QStringLiteral("t_users/admin/computers.dat")).size(), ComputerRecord::Size);
    // Spanish was chosen, so the language line is 0.
    QVERIFY(first.files.read(QStringLiteral("net.dat")).startsWith("0\r\n"));
}

void TestConfiguracion::folderHoldingAdminIsTakenWithoutAsking() {
    QTemporaryDir server;
    // A users folder that another computer made before.
    QVERIFY(QDir(server.path()).mkpath(QStringLiteral("t_users/admin")));
    // The four registers are created empty, which is enough for the folder to count as made by
    // another computer.
    for (const char* name : {"users.dat", "computers.dat", "netbooks.dat", "books_user.dat"}) {
        QFile file(QDir(server.path()).filePath(QStringLiteral("t_users/admin/") + QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FirstStart first;
    const QString existing = QDir(server.path()).filePath(QStringLiteral("t_users"));
    // Here the chosen folder is t_users itself, not its parent as in the routes test.
    first.start([&](TPConfiguracion* wizard) { walk(wizard, Network, wizard->B_Ingles, existing); });
    QCOMPARE(first.questions, 0);
    // The folder is taken as chosen, with a trailing slash, and no nested t_users is made inside
    // it.
    QVERIFY(first.files.read(QStringLiteral("net.dat")).contains(existing.toUtf8() + "/\r\n"));
    QVERIFY(!QFileInfo::exists(QDir(existing).filePath(QStringLiteral("t_users"))));
    QFile computers(QDir(existing).filePath(QStringLiteral("admin/computers.dat")));
    QVERIFY(computers.open(QIODevice::ReadOnly));
    // The empty computers.dat now holds this computer's one record.
    QCOMPARE(computers.size(), qint64(ComputerRecord::Size));
}

void TestConfiguracion::cancellingEndsWithoutNetDat_data() {
    // The number of Ok presses before Escape, which picks the page the wizard is cancelled on.
    QTest::addColumn<int>("okClicks");
    QTest::newRow("language page") << 0;
    QTest::newRow("user mode page") << 1;
    QTest::newRow("local or network page") << 2;
    QTest::newRow("sample books page") << 3;
}

void TestConfiguracion::cancellingEndsWithoutNetDat() {
    QFETCH(int, okClicks);
    FirstStart first;
    const bool started = first.start([&](TPConfiguracion* wizard) {
        wizard->B_Espanhol->click();
        // From two presses on, the multi-user choice is ticked up front, before any Ok, so the
        // presses follow the multi-user branch.
        if (okClicks >= 2) wizard->CB_ModoMultiusuario->click();
        for (int i = 0; i < okClicks; ++i) wizard->Btn_OK->click();
        QTest::keyClick(wizard, Qt::Key_Escape);
    });
    QVERIFY(!started);
    QVERIFY(!QFileInfo::exists(first.files.path(QStringLiteral("net.dat"))));
    QVERIFY(!first.app->ctx().settings.run.configurationCompleted);
    // "MIN conf end" is logged on cancelling; "MIN conf_ok" would mean the configuration was
    // completed.
    QVERIFY(first.files.logLines().contains(QStringLiteral("MIN conf end")));
    QVERIFY(!first.files.logLines().contains(QStringLiteral("MIN conf_ok")));
}

void TestConfiguracion::arrowKeysCycleTheLanguages() {
    FirstStart first;
    QList<int> seen;
    first.start([&](TPConfiguracion* wizard) {
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(wizard, Qt::Key_Down);
            // These numbers are the wizard's own and differ from the net.dat index: here English
            // is 1, while net.dat writes 1 for English and 0 for Spanish.
            seen << wizard->languageChoice();
        }
        QTest::keyClick(wizard, Qt::Key_Up);
        seen << wizard->languageChoice();
        QVERIFY(wizard->Btn_OK->isEnabled());
        QVERIFY(wizard->CB_Portugues->isChecked() && !wizard->CB_Ingles->isChecked());
        // Escape leaves startUp without a configuration; this test ignores the result.
        QTest::keyClick(wizard, Qt::Key_Escape);
    });
    // Down: English, Spanish, Portuguese, English; Up from English goes to Portuguese.
    QCOMPARE(seen, (QList<int>{1, 2, 3, 1, 3}));
}

void TestConfiguracion::tickedChoiceLetsOkGoOn_data() {
    QTest::addColumn<bool>("multiUser");
    QTest::addColumn<QList<int>>("pages");
    // Leaving the ticked defaults in place gives the single-user pages; ticking multi-user alone
    // gives the local pages.
    QTest::newRow("single-user as ticked") << false << QList<int>{0, 1, 4, 5};
    QTest::newRow("multi-user, local as ticked") << true << QList<int>{0, 1, 2, 5};
}

void TestConfiguracion::tickedChoiceLetsOkGoOn() {
    QFETCH(bool, multiUser);
    QFETCH(QList<int>, pages);
    FirstStart first;
    QList<bool> okOnArrival;
    first.start([&](TPConfiguracion* wizard) {
        wizard->B_Espanhol->click();
        // Only the real "Ok" button, pressed whenever a page comes; a choice is clicked
        // only where it differs from the one ticked.
        for (int step = 0; step < 6 && wizard->isVisible(); ++step) {
            // Recorded before any click on that page, so a false value means the default tick did
            // not enable Ok.
            okOnArrival << wizard->Btn_OK->isEnabled();
            if (multiUser && wizard->Paginas->currentIndex() == 1)
                wizard->CB_ModoMultiusuario->click();
            wizard->Btn_OK->click();
        }
        // Only when the wizard outlasted the six presses; in both rows it has closed by then.
        if (wizard->isVisible()) QTest::keyClick(wizard, Qt::Key_Escape);
    });
    QCOMPARE(first.pages, pages);
    QVERIFY(!okOnArrival.contains(false));
    QVERIFY(first.app->ctx().settings.run.configurationCompleted);
    QCOMPARE(first.app->ctx().settings.install.singleUser, !multiUser);
    QVERIFY(QFileInfo::exists(first.files.path(QStringLiteral("net.dat"))));
}

QTEST_MAIN(TestConfiguracion)
#include "test_configuracion.moc"
