#include "library/books.h"
#include "shell/filenames.h"
#include "study/openbook.h"
#include "study/session.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// A library of two small books, "Uno" and "Dos", in books/.
struct Desk : TempApp {
    Desk() {
        library.addShelf(QStringLiteral("Estudio"));
        for (const char* name : {"Uno", "Dos"}) {
            const QString book = QString::fromLatin1(name);
            makeBook(*this, QStringLiteral("books/") + book + QStringLiteral(".tsb"));
            library.enterBook(book, bookFolder(*this), 0);
        }
        ctx.settings.run.eventsEnabled = 1;
    }
    bool working(const QString& name) const { return QFile::exists(path(name)); }
    Library library;
    OpenBook book{ctx, library};
};

const QStringList Members = {"database.db", "database.mb", "paramdb.dat", "historic.db",
                             "notepad.dat", "cover.jpg",   "image.bmp"};
} // namespace

class TestOpenBook : public QObject {
    Q_OBJECT
private slots:
    void openingUnpacksAndClosingDeletesTheWorkingFiles() {
        Desk desk;
        QSignalSpy opened(&desk.book, &OpenBook::opened);
        QSignalSpy closed(&desk.book, &OpenBook::closed);
        QVERIFY(desk.book.open(QStringLiteral("Dos")) == OpenResult::Opened);
        QCOMPARE(desk.book.name(), QStringLiteral("Dos"));
        QCOMPARE(desk.book.entry(), desk.library.firstBookEntry(QStringLiteral("Dos")));
        QCOMPARE(desk.library.currentBook, desk.book.entry());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), QStringLiteral("Dos"));
        QVERIFY(desk.logLines().contains(QStringLiteral("PRC book open: Dos")));
        for (const QString& member : Members)
            QVERIFY2(desk.working(member), qPrintable(member));
        QVERIFY(!desk.book.cover().isNull());
        // The events stay paused only while the book opens.
        QCOMPARE(desk.ctx.settings.run.eventsEnabled, quint8(1));

        desk.book.close();
        QVERIFY(!desk.book.isOpen());
        QCOMPARE(closed.size(), 1);
        for (const QString& member : Members)
            QVERIFY2(!desk.working(member), qPrintable(member));
        desk.book.close(); // closing nothing says nothing
        QCOMPARE(closed.size(), 1);
    }

    void openingAnotherBookClosesTheFirst() {
        Desk desk;
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        QSignalSpy closed(&desk.book, &OpenBook::closed);
        QVERIFY(desk.book.open(QStringLiteral("Dos")) == OpenResult::Opened);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(desk.book.name(), QStringLiteral("Dos"));
    }

    void aBookThatCannotOpenLeavesNoneOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("not in the library") << QStringLiteral("Tres") << false;
        QTest::newRow("damaged container") << QStringLiteral("Dos") << true;
    }
    void aBookThatCannotOpenLeavesNoneOpen() {
        QFETCH(QString, name);
        QFETCH(bool, damaged);
        Desk desk;
        // A container cut short: its member table promises more than the file holds.
        if (damaged)
            desk.write(QStringLiteral("books/Dos.tsb"),
                       desk.read(QStringLiteral("books/Dos.tsb")).left(2060));
        QSignalSpy opened(&desk.book, &OpenBook::opened);
        QVERIFY(desk.book.open(name) != OpenResult::Opened);
        QVERIFY(!desk.book.isOpen());
        QCOMPARE(opened.size(), 0);
        QCOMPARE(desk.book.entry(), 0);
        QCOMPARE(desk.ctx.settings.run.errorNumber, damaged ? 92 : 0);
    }

    void theEndOfASessionTakesTheUserFilesHome_data() {
        QTest::addColumn<bool>("singleUser");
        QTest::addColumn<bool>("copiedHome");
        QTest::newRow("single user") << true << false;
        QTest::newRow("multi-user") << false << true;
    }
    void theEndOfASessionTakesTheUserFilesHome() {
        QFETCH(bool, singleUser);
        QFETCH(bool, copiedHome);
        Desk desk;
        Settings& s = desk.ctx.settings;
        s.install.singleUser = singleUser;
        s.install.netDataDir = withTrailingSeparator(desk.path(QStringLiteral("t_users")));
        s.install.userFolder = QStringLiteral("ana");
        s.run.userLoggedIn = true;
        QDir().mkpath(desk.path(QStringLiteral("t_users/ana")));
        for (const QString& name : filenames::userFiles())
            desk.write(name, name.toLatin1() + " of this session");
        desk.write(QStringLiteral("news_eng.txt"), "news");
        desk.write(QStringLiteral("historic2.db"), "twin");
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);

        QVERIFY(endUserSession(desk.ctx, desk.book));
        QVERIFY(!desk.book.isOpen());
        for (const QString& name : {"news_eng.txt", "historic2.db", "database.db", "image.bmp"})
            QVERIFY2(!desk.working(name), qPrintable(name));
        for (const QString& name : filenames::userFiles()) {
            QVERIFY2(desk.working(name), qPrintable(name)); // the local copies stay
            const QString home = QStringLiteral("t_users/ana/") + name;
            QCOMPARE(QFile::exists(desk.path(home)), copiedHome);
            if (copiedHome) QCOMPARE(desk.read(home), name.toLatin1() + " of this session");
        }
        QCOMPARE(s.run.userLoggedIn, singleUser);
        QVERIFY(desk.feedback.messages.isEmpty());
    }

    void aUserFileThatCannotGoHomeIsError95() {
        Desk desk;
        Settings& s = desk.ctx.settings;
        s.install.singleUser = false;
        s.install.netDataDir = withTrailingSeparator(desk.path(QStringLiteral("t_users")));
        s.install.userFolder = QStringLiteral("ana");
        s.run.userLoggedIn = true;
        // The user folder is gone (the shared folder went away): nothing can be copied home.
        for (const QString& name : filenames::userFiles())
            desk.write(name, "kept");
        QVERIFY(!endUserSession(desk.ctx, desk.book));
        QCOMPARE(s.run.errorNumber, 95);
        QCOMPARE(desk.feedback.messages.size(), 1);
        QCOMPARE(desk.feedback.messages[0].text, QStringLiteral("E1: 95"));
        for (const QString& name : filenames::userFiles())
            QCOMPARE(desk.read(name), QByteArray("kept"));
    }
};

QTEST_GUILESS_MAIN(TestOpenBook)
#include "test_openbook.moc"
