// The library a first start leaves, on the real windows of a program started from the
// wizard: each case installs and starts a program of its own.
#include "forms/tesseraapp.h"
#include "forms/tpconfiguracion.h"
#include "forms/tpconsejos.h"
#include "forms/tpmensaje.h"
#include "forms/tpprincipal.h"
#include "library/libraryfiles.h"
#include "support/program.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QtTest>
#include <span>

using namespace tessera;
using namespace tessera::test;

namespace {

// Captions of the visible items, in their order.
QStringList shownItems(const QList<QAction*>& items) {
    // Hidden actions are skipped, so the list holds only the captions a person can see.
    QStringList shown;
    for (QAction* item : items)
        if (item->isVisible()) shown << item->text();
    return shown;
}

} // namespace

class TestFirstStartLibrary : public QObject {
    Q_OBJECT
private slots:
    void firstStartBringsTheSampleBooks_data();
    void firstStartBringsTheSampleBooks();
    void firstStartWithoutSampleBooksTakesTheNoticeDown();
};

// Each row gives the object name of the wizard's language button to click, and the sample books
// expected on the first shelf, in order.
void TestFirstStartLibrary::firstStartBringsTheSampleBooks_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("books");
    QTest::newRow("Spanish") << "B_Espanhol"
                             << QStringList{"Autoescuela", "Tabla periódica", "Países del mundo"};
    QTest::newRow("English") << "B_Ingles"
                             << QStringList{"Periodic table", "Spanish vocabulary I",
                                            "Countries of the world"};
    QTest::newRow("Portuguese") << "B_Portugues"
                                << QStringList{"Spanish vocabulary I", "Tabla periódica",
                                               "Países del mundo"};
}

// The case installs the program files and copies every .tsb from the build's books folder into the
// installation. It registers answers for every window that can appear before startUp, because
// those windows show during startUp. It then checks the first shelf both in memory and as read
// back from the files.
void TestFirstStartLibrary::firstStartBringsTheSampleBooks() {
    QFETCH(QString, language);
    QFETCH(QStringList, books);
    TempApp files;
    files.install(programFiles());
    // QFile::copy does not create folders, so without this mkpath every copy below would fail.
    QDir().mkpath(files.path(QStringLiteral("books")));
    for (const QString& book :
         QDir(QStringLiteral(TESSERA_APP_BUILD_DIR "/books")).entryList({"*.tsb"}))
        QVERIFY(QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/books/") + book,
                            files.path(QStringLiteral("books/") + book)));
    // Each box is recorded as "title|text", with the text trimmed, so a whole message can be
    // matched below.
    QStringList messages;
    AutoAnswer<TPMensaje> answers([&](TPMensaje* box) {
        messages << box->windowTitle() + QLatin1Char('|') + box->L_Mensaje->text().trimmed();
        // A box whose OK is disabled is a notice and is left open. Any other box is answered with
        // Btn_Si when it is visible, and with Btn_OK otherwise.
        if (box->Btn_OK->isEnabled())
            (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    });
    AutoAnswer<TPConsejos> advice([](TPConsejos* window) { window->close(); });
    TipCloser tips;
    // The language button is clicked first. Then Btn_OK is pressed four times to walk the wizard
    // to its end.
    whenShown<TPConfiguracion>([&](TPConfiguracion* wizard) {
        wizard->findChild<QToolButton*>(language)->click();
        for (int page = 0; page < 4; ++page)
            wizard->Btn_OK->click();
    });
    TesseraApp app(files.dir.path(), QUuid::createUuid().toString(), 0.0);
    QVERIFY(app.startUp());
    QCOMPARE(app.library().booksOnShelf(0), books);
    // The menu shows exactly three visible book items, one for each sample book.
    QCOMPARE(shownItems(bookItems(app.principal(), MirrorPlace::Menu)).size(), 3);
    // The log must show ACT MSS before MIN add fsb.
    QVERIFY(inOrder(files.logLines(), {"ACT MSS", "MIN add fsb"}));
    // The expected entry joins entry 308 as the title with entries 134 and 60, separated by a
    // blank line, in the same "title|text" form built above.
    QVERIFY(messages.contains(app.ctx().entry(308) + QLatin1Char('|') + app.ctx().entry(134) +
                              "\n\n" + app.ctx().entry(60)));
    // The last box of the start must carry entry 49 as its text, whatever its title.
    QVERIFY(messages.last().endsWith(QLatin1Char('|') + app.ctx().entry(49)));
    // A separate Library read from the files proves the shelf was saved, not only held in memory.
    Library disk;
    readLibrary(app.ctx(), disk);
    QCOMPARE(disk.booksOnShelf(0), books);
}

// With no books folder there are no sample books. The notice that the answerer leaves open must be
// taken down by the program, and the message box must still work afterwards.
void TestFirstStartLibrary::firstStartWithoutSampleBooksTakesTheNoticeDown() {
    TempApp files;
    files.install(programFiles());
    // This check guards the case itself: if the installation had a books folder, the case would
    // not cover the missing-folder path.
    QVERIFY(!QFileInfo::exists(files.path(QStringLiteral("books"))));
    // Only answers boxes whose "Ok" can be pressed; a notice is left to the program.
    AutoAnswer<TPMensaje> answers([&](TPMensaje* box) {
        if (!box->Btn_OK->isEnabled()) return;
        (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    });
    AutoAnswer<TPConsejos> advice([](TPConsejos* window) { window->close(); });
    TipCloser tips;
    whenShown<TPConfiguracion>([&](TPConfiguracion* wizard) {
        wizard->B_Espanhol->click();
        for (int page = 0; page < 4; ++page)
            wizard->Btn_OK->click();
    });
    TesseraApp app(files.dir.path(), QUuid::createUuid().toString(), 0.0);
    QVERIFY(app.startUp());
    QVERIFY(app.library().booksOnShelf(0).isEmpty());
    // The log must show the timer starting, then DES MSS, then MIN add fsb, in that order.
    QVERIFY(inOrder(files.logLines(), {"MIN timer on", "DES MSS", "MIN add fsb"}));
    // The notice is gone and nothing waits for a button that cannot be pressed.
    QVERIFY(!app.mensaje().isVisible());
    // The message box is free for the next message.
    whenShown<TPMensaje>([](TPMensaje* box) { box->Btn_OK->click(); });
    // showMessage returns the button the box was closed with. AnswerOk proves the box took and
    // answered a new message after the notice.
    QCOMPARE(app.showMessage(QStringLiteral("after"), MessageKind::Information), int(AnswerOk));
}

QTEST_MAIN(TestFirstStartLibrary)
#include "test_firststartlibrary.moc"
