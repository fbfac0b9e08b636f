// The open book's engine behind the real main window: a damaged book and its backup,
// the library commands that close the open book first, and the shutdown that packs it.
#include "forms/shelfbar.h"
#include "forms/tesseraapp.h"
#include "forms/tpanhadirlibro.h"
#include "forms/tpmensaje.h"
#include "forms/tpnuevolibro.h"
#include "forms/tpprincipal.h"
#include "study/bookfixture.h"
#include "study/openbook.h"
#include "support/program.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <deque>

using namespace tessera;
using namespace tessera::test;

namespace {

// Answers every message box: questions from the script (no when it runs out), the rest
// with "Ok"; remembers each text.
struct Answers {
    std::deque<bool> yes;
    QStringList texts;
    AutoAnswer<TPMensaje> boxes{[this](TPMensaje* box) {
        if (!box->Btn_OK->isEnabled() && !box->Btn_Si->isVisible()) return;
        texts << box->L_Mensaje->text();
        if (!box->Btn_Si->isVisible()) {
            box->Btn_OK->click();
            return;
        }
        const bool answer = !yes.empty() && yes.front();
        if (!yes.empty()) yes.pop_front();
        (answer ? box->Btn_Si : box->Btn_No)->click();
    }};
};

// The book goes into the books folder and onto the first shelf.
int shelveBook(Installation& p, const QString& name, const BookRecipe& recipe = {}) {
    if (!writeBook(p.files, p.files.path(QStringLiteral("books/") + name + QStringLiteral(".tsb")),
                   recipe))
        return -1;
    Library& library = p.app->library();
    library.enterBook(
        name, subdirectory(QDir::toNativeSeparators(p.files.dir.path()), QStringLiteral("books")),
        library.visibleShelves().value(0));
    library.setActiveShelf(library.shelfOfSlot(library.findBookSlot(name)) + 1);
    return library.findBookSlot(name);
}

// Opens the book from its item in the shelf's book menu, as the person does.
void openFromMenu(Installation& p, const QString& name) {
    const int slot = p.app->library().findBookSlot(name);
    p.app->principal().commands().bookItem(MirrorPlace::Menu, slot + 1)->trigger();
}

// Triggers the main window's item and looks at the program while the dialog it opens
// shows; false when the dialog never showed.
QByteArray historyMember(const TempApp& files, const QString& name) {
    const QByteArray bytes = files.read(QStringLiteral("books/") + name + QStringLiteral(".tsb"));
    const BookHeader header = decodeHeader(bytes.left(hdr::BlockSize));
    return bytes.mid(memberOffset(header.members, History), header.members[History].length);
}

} // namespace

class TestBookEngineWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        program_ = std::make_unique<SharedProgram>();
        QVERIFY(program_->start());
    }
    void init() { QVERIFY(program_->reset()); }
    void cleanupTestCase() { program_.reset(); }

    void aDamagedBookIsRefusedAndItsBackupOffered_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("restore");
        QTest::newRow("cut short, no backup") << "cut short" << false << false;
        QTest::newRow("cut short, backup refused") << "cut short" << true << false;
        QTest::newRow("cut short, backup restored") << "cut short" << true << true;
        // The parameters are read after the unpacking: they too are judged beforehand.
        QTest::newRow("changed parameter byte, no backup")
            << "changed parameter byte" << false << false;
        QTest::newRow("changed parameter byte, backup restored")
            << "changed parameter byte" << true << true;
        QTest::newRow("zeros, backup restored") << "zeros" << true << true;
    }
    void aDamagedBookIsRefusedAndItsBackupOffered() {
        QFETCH(QString, damage);
        QFETCH(bool, backup);
        QFETCH(bool, restore);
        SharedProgram& p = *program_;
        Context& ctx = p.app->ctx();
        const int slot = shelveBook(p, QStringLiteral("Roto"));
        QVERIFY(slot >= 0);
        const QByteArray sound = p.files.read(QStringLiteral("books/Roto.tsb"));
        QByteArray damaged = sound.left(sound.size() - 3000);
        if (damage == QLatin1String("zeros")) damaged = QByteArray(sound.size(), '\0');
        if (damage == QLatin1String("changed parameter byte")) {
            const BookHeader header = decodeHeader(sound.left(hdr::BlockSize));
            damaged = sound;
            damaged[memberOffset(header.members, Parameters)] = 'x';
        }
        p.files.write(QStringLiteral("books/Roto.tsb"), damaged);
        if (backup) p.files.write(QStringLiteral("backup/Roto.bak"), sound);
        Answers answers;
        answers.yes = {restore};

        openFromMenu(p, QStringLiteral("Roto"));
        // The error in the person's language, naming the file, and the program still up.
        QVERIFY(answers.texts.size() >= 1);
        QCOMPARE(answers.texts[0].trimmed(),
                 ctx.entry(1) + QStringLiteral(": 92\n") +
                     QDir::toNativeSeparators(p.files.path(QStringLiteral("books/Roto.tsb"))));
        QVERIFY(p.log().contains(QStringLiteral("ERR 92")));
        QVERIFY(!ctx.settings.run.fatalError);
        QVERIFY(!ctx.settings.run.terminateRequested);
        QVERIFY(p.app->principal().isVisible());
        QCOMPARE(ctx.settings.run.eventsEnabled, quint8(1));
        QCOMPARE(answers.texts.value(1).trimmed() == ctx.entry(622), backup);
        QCOMPARE(answers.texts.size(), backup ? 2 : 1);
        QCOMPARE(p.app->bookOpen(), restore);
        QCOMPARE(p.app->principal().Portada_Libro->isVisible(), restore);
        // The shelf shows what the opening found.
        BookTile* tile = p.app->principal().Libreria_Vista->tile(slot);
        QCOMPARE(tile->property("damaged").toBool(), !restore);
        QCOMPARE(tile->toolTip().contains(ctx.entry(ShelfBar::DamagedBookHint)), !restore);
        if (!restore) {
            QCOMPARE(p.files.read(QStringLiteral("books/Roto.tsb")), damaged);
            QVERIFY(!QFile::exists(p.files.path(QStringLiteral("books/Roto.tsb.damaged"))));
            QVERIFY(!QFile::exists(p.files.path(QStringLiteral("database.db"))));
            // The rest of the program still works: another book opens.
            QVERIFY(shelveBook(p, QStringLiteral("Sano")) >= 0);
            openFromMenu(p, QStringLiteral("Sano"));
            QVERIFY(p.app->bookOpen());
            QCOMPARE(p.app->book().name(), QStringLiteral("Sano"));
            return;
        }
        QCOMPARE(p.app->book().name(), QStringLiteral("Roto"));
        QCOMPARE(child<QLabel>(p.app->principal(), "Panel_Libro").text(), QStringLiteral("Roto"));
        QCOMPARE(p.files.read(QStringLiteral("books/Roto.tsb")), sound);
        QCOMPARE(p.files.read(QStringLiteral("books/Roto.tsb.damaged")), damaged);
    }

    // Making or adding a book unpacks into the working files: the open book is packed and
    // closed before the dialog shows.
    void newAndAddedBooksCloseTheOpenBookFirst_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("new book") << QStringLiteral("Submenu_Libro_Nuevo");
        QTest::newRow("add book") << QStringLiteral("Submenu_Anhadir_Libro");
    }
    void newAndAddedBooksCloseTheOpenBookFirst() {
        QFETCH(QString, item);
        SharedProgram& p = *program_;
        QVERIFY(shelveBook(p, QStringLiteral("Abierto")) >= 0);
        openFromMenu(p, QStringLiteral("Abierto"));
        QVERIFY(p.app->bookOpen());
        p.app->book().session().answers = 3;
        bool openWhenShown = true;
        QByteArray historyWhenShown;
        const auto seen = [&] {
            openWhenShown = p.app->bookOpen();
            historyWhenShown = historyMember(p.files, QStringLiteral("Abierto"));
        };
        Answers answers;
        TPPrincipal& main = p.app->principal();
        QVERIFY(item == QLatin1String("Submenu_Libro_Nuevo")
                    ? whileShowing(main, item, p.form<TPNuevoLibro>(), seen)
                    : whileShowing(main, item, p.form<TPAnhadirLibro>(), seen));
        QVERIFY(!openWhenShown);
        QCOMPARE(decodeDayRecord(historyWhenShown).answers, 3);
        QVERIFY(!p.app->bookOpen());
        QVERIFY(!p.app->principal().Portada_Libro->isVisible());
        QVERIFY(answers.texts.isEmpty());
    }

    // Leaving the program with a book open packs the book before the library is saved.
    void shutdownPacksTheOpenBookBeforeTheLibrary() {
        program_.reset(); // this case ends its program: it has one of its own
        Installation p;
        p.launch();
        QVERIFY(p.started);
        QVERIFY(shelveBook(p, QStringLiteral("Diario")) >= 0);
        openFromMenu(p, QStringLiteral("Diario"));
        QVERIFY(p.app->bookOpen());
        p.app->book().session().answers = 5;
        p.app->book().session().rightAnswers = 4;
        QFile::remove(p.files.path(QStringLiteral("books.dat")));
        bool libraryWasSaved = true;
        QByteArray historyAtClose;
        QObject::connect(&p.app->book(), &OpenBook::closed, [&] {
            libraryWasSaved = QFile::exists(p.files.path(QStringLiteral("books.dat")));
            historyAtClose = historyMember(p.files, QStringLiteral("Diario"));
        });
        Answers answers;
        answers.yes = {true};
        p.app->principal().commands().menuItem(Command::Exit)->trigger();
        QVERIFY(!p.app->principal().isVisible());
        QCOMPARE(answers.texts.size(), 1);
        QCOMPARE(answers.texts[0].trimmed(), p.app->ctx().entry(57));
        QVERIFY(!libraryWasSaved);
        QCOMPARE(decodeDayRecord(historyAtClose).answers, 5);
        QVERIFY(QFile::exists(p.files.path(QStringLiteral("books.dat"))));
        QVERIFY(!QFile::exists(p.files.path(QStringLiteral("database.db"))));
        QString missing;
        QVERIFY2(inOrder(p.log(), {"MIN book cp ok", "PRC book close", "DES MAIN"}, &missing),
                 qPrintable(missing));
        QVERIFY(!p.app->ctx().settings.run.fatalError);
        p.app->finish();
    }

private:
    std::unique_ptr<SharedProgram> program_;
};

QTEST_MAIN(TestBookEngineWindow)
#include "test_bookengine_window.moc"
