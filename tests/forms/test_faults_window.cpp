// The numbered file errors that only a window's routine reports, made to happen for real on a
// classroom computer and answered in the real message box. The engine's numbers are in
// tests/reliability/test_faults.cpp, with the table of where each number is tested.
#include "forms/commandtable.h"
#include "forms/tpprincipal.h"
#include "reliability/faultbench.h"
#include "support/classroom.h"

#include <QAction>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
const QList<Account> Pupils = {{QStringLiteral("Ana"), {}}};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

class TestFaultsWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        const QString refusal = faultsUnavailable();
        if (!refusal.isEmpty()) QSKIP(qPrintable(refusal));
    }

    // Error 1 speaks with entry 1 alone, the file on the next line, and stops the start.
    void anEmptyBookListThatCannotBeMadeIsError1() {
        Classroom room(Pupils);
        const QString books = room.files.path(QStringLiteral("books.dat"));
        room.files.write(QStringLiteral("books.dat"), "");
        Immutable frozen(books);
        if (!frozen.ok()) QSKIP("chattr +i is refused here");
        int logins = 0;
        room.start([&](TPLogin*) { ++logins; });
        TesseraApp& app = *room.app;
        QCOMPARE(app.ctx().settings.run.errorNumber, 1);
        QVERIFY(room.log().contains(QStringLiteral("ERR 1")));
        QCOMPARE(room.messages,
                 QStringList{app.ctx().entry(1) + QLatin1Char('\n') + QDir::toNativeSeparators(books)});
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
        if (!frozen.ok()) QSKIP("chattr +i is refused here");
        room.messages.clear();
        room.watchLogins();
        app.principal().commands().menuItem(Command::Logout)->trigger();
        QCOMPARE(app.ctx().settings.run.errorNumber, 41);
        QVERIFY(room.log().contains(QStringLiteral("ERR 41")));
        QCOMPARE(room.messages, QStringList{app.ctx().entry(1) + QStringLiteral(": 41")});
        QVERIFY(app.ctx().settings.run.fatalError);
        QVERIFY(!room.log().contains(QStringLiteral("LOG Logout ok: Ana")));
        QCOMPARE(contentOf(room.userFile(QStringLiteral("user_000001"), QStringLiteral("library.dat"))),
                 libraryBytes);
        QCOMPARE(contentOf(library), libraryBytes);
        QCOMPARE(room.activityKinds(
                     room.userFile(QStringLiteral("user_000001"), QStringLiteral("stat.dat"))),
                 QList<int>({1, 2}));
    }
};

QTEST_MAIN(TestFaultsWindow)
#include "test_faults_window.moc"
