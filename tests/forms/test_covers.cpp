// The book's look on the real main window: the icon list of the options page and its
// chooser, the texture chooser, the cover label and the name plate, and the readable
// names every cover choice goes by.
#include "editing/covers.h"
#include "forms/coverart.h"
#include "forms/pages/optionspage.h"
#include "forms/tpcoloresportadas.h"
#include "forms/tpimagenesportadas.h"
#include "forms/tpnuevolibro.h"
#include "support/ownbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace tessera;
using namespace tessera::test;

namespace {

const QString Book = QStringLiteral("Portadas");

// A bitmap of one colour, different for every n.
QImage bitmap(int n) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 200, 100 + n % 150));
    return image;
}

int visibleCells(const TPImagenesPortadas& chooser) {
    int n = 0;
    for (const QFrame* cell : chooser.cells)
        n += cell->isVisibleTo(chooser.Panel_Iconos) ? 1 : 0;
    return n;
}

} // namespace

class TestCovers : public QObject {
    Q_OBJECT
private slots:
    // Starts the program once for the whole class; each test then only resets it.
    void initTestCase() { QVERIFY(program.start()); }
    void init() {
        QVERIFY(program.reset());
        program.messages.clear();
        // The main window must be active, or the simulated keys and clicks miss it.
        program.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.main()));
    }
    // Closing the book after each test leaves the next one to shelve it again from scratch.
    void cleanup() { program.app->closeOpenBook(); }

    void readableNames_data();
    void readableNames();
    void theNewBookDialogListsReadableNames();
    void theIconChooserShowsPagesOfForty_data();
    void theIconChooserShowsPagesOfForty();
    void chooserKeysMoveTheSelection_data();
    void chooserKeysMoveTheSelection();
    void choosingAnIcon_data();
    void choosingAnIcon();
    void theTextureChooser_data();
    void theTextureChooser();
    void theLookReachesTheContainer();
    void coverPictureDialogStartsInThePicturesFolder_data();
    void coverPictureDialogStartsInThePicturesFolder();

private:
    // The options page is looked up inside the left page of the main window each time it is
    // needed.
    OptionsPage& options() { return pageOf<OptionsPage>(*program.main().Pagina_Izquierda); }
    // n bitmaps in the covers folder of the application directory.
    void makeCovers(int n) {
        QDir().mkpath(program.files.path(QStringLiteral("covers")));
        for (int i = 1; i <= n; ++i)
            QVERIFY(bitmap(i).save(program.files.path(
                QStringLiteral("covers/%1_cover_%1.bmp").arg(i, 3, 10, QLatin1Char('0')))));
    }
    void openOptions(BookHeader header = {}) {
        // A default header gives the book's stock look; theTextureChooser passes its own.
        program.shelveBook(Book, header);
        program.openAtPage(Book, OptionsPage::Number);
    }
    // The chooser's steps, then "Ok" when they leave it open.
    bool inIconChooser(const std::function<void(TPImagenesPortadas*)>& steps) {
        // whenShown is registered before the click that opens the chooser. The steps may close the
        // chooser themselves (by picking a picture), so Ok is pressed only if it is still visible.
        const auto shown = whenShown<TPImagenesPortadas>([steps](TPImagenesPortadas* d) {
            steps(d);
            if (d->isVisible()) d->Btn_OK->click();
        });
        // The chooser opens from a click on the spin's picture, not from a button.
        QTest::mouseClick(child<IconSpin>(options(), "SpinImage").picture(), Qt::LeftButton);
        // False when the chooser never appeared.
        return *shown;
    }
    BookProgram program;
};

void TestCovers::readableNames_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    // The rows show the rule: a leading number and its separator are dropped, '_' and '-' become
    // spaces, the first letter is upper-cased, and the folder and extension go. A name that is
    // only a number stays as it is.
    QTest::newRow("number and words") << "01_ruby_star.bmp"
                                      << "Ruby star";
    QTest::newRow("dashes") << "12-storm-bolt.bmp"
                            << "Storm bolt";
    QTest::newRow("no number") << "image.bmp"
                               << "Image";
    QTest::newRow("with its folder") << "/x/covers/07_slate_globe.bmp"
                                     << "Slate globe";
    QTest::newRow("only a number") << "7.bmp"
                                   << "7";
}

void TestCovers::readableNames() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QCOMPARE(readableCoverName(file), name);
}

void TestCovers::theNewBookDialogListsReadableNames() {
    // The covers are copied from the test data folder, so the new-book dialog lists real files.
    QDir().mkpath(program.files.path(QStringLiteral("covers")));
    for (const char* name : {"01_ruby_star.bmp", "02_ocean_waves.bmp"})
        QVERIFY(QFile::copy(QStringLiteral(TESSERA_DATA_DIR "/covers/") + QLatin1String(name),
                            program.files.path(QStringLiteral("covers/") + QLatin1String(name))));
    auto* dialog = program.form<TPNuevoLibro>();
    QStringList listed;
    QString texture;
    QStringList swatches;
    // Everything is read while the dialog is open, because it is closed when whileShowing returns.
    QVERIFY(whileShowing(program.main(), QStringLiteral("Submenu_Libro_Nuevo"), dialog, [&] {
        for (int i = 0; i < dialog->SpinImage->count(); ++i)
            listed << dialog->SpinImage->itemText(i);
        texture = dialog->ImagenColorPortada->toolTip();
        for (int t = 1; t <= CoverTextureCount; ++t) {
            // Swatch names are zero-padded: t = 1 gives "I01" and t = 10 gives "I10".
            const QString name = QStringLiteral("I%1").arg(t, 2, 10, QLatin1Char('0'));
            swatches << child<QToolButton>(*dialog->ImagenColorPortada->menu(), qPrintable(name))
                            .toolTip();
        }
    }));
    QCOMPARE(listed, (QStringList{QStringLiteral("Ruby star"), QStringLiteral("Ocean waves")}));
    const int language = program.ctx().settings.install.currentLanguage;
    // The dialog starts on texture 1, whose readable name is the button's tooltip.
    QCOMPARE(texture, coverTextureName(1, language));
    // Each swatch of the texture menu goes by its texture's name.
    QStringList names;
    for (int t = 1; t <= CoverTextureCount; ++t)
        names << coverTextureName(t, language);
    QCOMPARE(swatches, names);
}

void TestCovers::theIconChooserShowsPagesOfForty_data() {
    QTest::addColumn<int>("bitmaps");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("cellsOnLastPage");
    // The book's own icon is always the first.
    QTest::newRow("no bitmaps") << 0 << 1 << 1;
    QTest::newRow("40 icons") << 39 << 1 << 40;
    QTest::newRow("41 icons") << 40 << 2 << 1;
}

void TestCovers::theIconChooserShowsPagesOfForty() {
    QFETCH(int, bitmaps);
    QFETCH(int, pages);
    QFETCH(int, cellsOnLastPage);
    makeCovers(bitmaps);
    openOptions();
    QCOMPARE(child<IconSpin>(options(), "SpinImage").count(), bitmaps + 1);
    QCOMPARE(child<IconSpin>(options(), "SpinImage").currentName(), Book);
    struct Seen {
        int pages = 0, firstCells = 0, lastCells = 0, lastPage = 0;
        bool upFirst = true, downFirst = true, upLast = false, downLast = true;
    } seen;
    QVERIFY(inIconChooser([&](TPImagenesPortadas* d) {
        seen.pages = d->pageCount();
        seen.firstCells = visibleCells(*d);
        seen.upFirst = d->Spin_Arriba->isEnabled();
        seen.downFirst = d->Spin_Abajo->isEnabled();
        // One PageDown reaches the last page of these rows; with a single page it stays on page 1,
        // pages being counted from 1.
        QTest::keyClick(d, Qt::Key_PageDown);
        seen.lastPage = d->page();
        seen.lastCells = visibleCells(*d);
        seen.upLast = d->Spin_Arriba->isEnabled();
        seen.downLast = d->Spin_Abajo->isEnabled();
        // Beyond the last page there is nothing to turn to.
        QTest::keyClick(d, Qt::Key_PageDown);
        QCOMPARE(d->page(), pages);
    }));
    QCOMPARE(seen.pages, pages);
    QCOMPARE(seen.lastPage, pages);
    QCOMPARE(seen.lastCells, cellsOnLastPage);
    // On the first page the chooser shows every icon up to one full page, e.g. 40 of 41.
    QCOMPARE(seen.firstCells, std::min(bitmaps + 1, covers::PageSize));
    QVERIFY(!seen.upFirst);
    QCOMPARE(seen.downFirst, pages > 1);
    QCOMPARE(seen.upLast, pages > 1);
    QVERIFY(!seen.downLast);
    // The chooser's activation and deactivation appear in the log, in that order.
    QVERIFY(inOrder(program.log(), {"ACT IMG_FS", "DES IMG_FS"}));
}

void TestCovers::chooserKeysMoveTheSelection_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("selected");
    const int right = Qt::Key_Right, left = Qt::Key_Left, up = Qt::Key_Up, down = Qt::Key_Down;
    QTest::newRow("right twice") << 0 << QList<int>{right, right} << 2;
    // Rows hold eight icons: down from 1 lands on 9, and left at 8 or right at 7 stays put, since
    // moves do not wrap between rows.
    QTest::newRow("down a row") << 1 << QList<int>{down} << 9;
    QTest::newRow("left at the row's start") << 8 << QList<int>{left} << 8;
    QTest::newRow("right at the row's end") << 7 << QList<int>{right} << 7;
    QTest::newRow("up from the first row") << 3 << QList<int>{up} << 3;
    // 41 icons: below 32 stands the only icon of page 2; below 33 there is none.
    QTest::newRow("down onto page 2") << 32 << QList<int>{down} << 40;
    QTest::newRow("down where no icon is") << 33 << QList<int>{down} << 33;
}

void TestCovers::chooserKeysMoveTheSelection() {
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, selected);
    makeCovers(40);
    openOptions();
    int ended = -1;
    bool navy = false;
    QVERIFY(inIconChooser([&](TPImagenesPortadas* d) {
        // The start entries all lie on page 1, so clicking the picture by its overall index works
        // without turning pages.
        QTest::mouseClick(d->pictures[std::size_t(start)], Qt::LeftButton);
        for (int key : keys)
            QTest::keyClick(d, Qt::Key(key));
        ended = d->selected();
        // Cells are indexed within the page: entry 40 is 40 % 40 = 0, the first cell of page 2.
        const QFrame* cell = d->cells[std::size_t(ended % covers::PageSize)];
        // The selected cell is marked by a navy (#000080) style.
        navy = cell->styleSheet().contains(QStringLiteral("#000080"));
    }));
    QCOMPARE(ended, selected);
    QVERIFY(navy);
    // "Ok" made it the book's icon.
    QCOMPARE(child<IconSpin>(options(), "SpinImage").current(), selected);
}

void TestCovers::choosingAnIcon_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("byArrow");
    QTest::newRow("the book's own, in the chooser") << 0 << false;
    QTest::newRow("a cover, in the chooser") << 3 << false;
    // Each click on the spin's down arrow moves one entry, so one click reaches entry 1.
    QTest::newRow("a cover, by the arrow") << 1 << true;
}

void TestCovers::choosingAnIcon() {
    QFETCH(int, entry);
    QFETCH(bool, byArrow);
    makeCovers(5);
    openOptions();
    // image.bmp in the application folder holds the book's current icon; it is read before
    // anything changes.
    const QByteArray ownIcon = program.files.read(QStringLiteral("image.bmp"));
    QVERIFY(!ownIcon.isEmpty());
    Library& library = program.app->library();
    const int slot = library.findBookSlot(Book);
    // Every choice appends a new picture, so the count taken here predicts the new index.
    const int imagesBefore = int(library.largeCovers.size());
    if (byArrow) {
        for (int i = 0; i < entry; ++i)
            QTest::mouseClick(child<IconSpin>(options(), "SpinImage").down(), Qt::LeftButton);
    } else {
        QVERIFY(inIconChooser([&](TPImagenesPortadas* d) {
            QTest::mouseClick(d->pictures[std::size_t(entry)], Qt::LeftButton);
        }));
    }
    QCOMPARE(child<IconSpin>(options(), "SpinImage").current(), entry);
    const QByteArray icon = program.files.read(QStringLiteral("image.bmp"));
    if (entry == 0) {
        QCOMPARE(icon, ownIcon);
    } else {
        // Entry 0 is the book's own icon, so cover entries are one past their bitmap: entry 3 is
        // the third bitmap.
        const QString cover = coverBitmaps(program.files.path(QStringLiteral("covers")))[entry - 1];
        QFile file(cover);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(icon, file.readAll());
    }
    // The shelf shows the chosen picture, large and small.
    QCOMPARE(int(library.largeCovers.size()), imagesBefore + 1);
    // Both the large and the small index of the book's slot point to the appended picture.
    const int image = library.layout.bookSlots[std::size_t(slot)].largeImageIndex;
    QCOMPARE(image, imagesBefore);
    QCOMPARE(library.layout.bookSlots[std::size_t(slot)].smallImageIndex, image);
    QCOMPARE(library.largeCovers[image].pixel(5, 5),
             QImage(program.files.path(QStringLiteral("image.bmp"))).pixel(5, 5));

    // The book keeps its icon in its file.
    program.closeBook();
    QFile packed(program.container(Book));
    QVERIFY(packed.open(QIODevice::ReadOnly));
    const QByteArray bytes = packed.readAll();
    // The header sits in the first hdr::BlockSize bytes of the container; its member table gives
    // the offset and length of the thumbnail.
    const BookHeader header = decodeHeader(bytes.left(hdr::BlockSize));
    QCOMPARE(bytes.mid(memberOffset(header.members, Thumbnail), header.members[Thumbnail].length),
             icon);
}

void TestCovers::theTextureChooser_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("kept");
    // Ok keeps the design picked in the dialog (7); Cancelar and Escape restore the 3 it opened
    // with.
    QTest::newRow("Ok") << "Btn_OK" << 7;
    QTest::newRow("Cancelar") << "Btn_Cancelar" << 3;
    QTest::newRow("Escape") << "Escape" << 3;
}

void TestCovers::theTextureChooser() {
    QFETCH(QString, ending);
    QFETCH(int, kept);
    BookHeader header;
    // Design 3 is preselected, so the dialog is checked to open on it.
    header.coverDesign = 3;
    openOptions(header);
    TPPrincipal& main = program.main();
    const QImage before = main.Contraportada_Libro->grab().toImage();
    QImage during;
    int swatchDuring = 0;
    const auto shown = whenShown<TPColoresPortadas>([&](TPColoresPortadas* d) {
        QCOMPARE(d->selected(), 3);
        QTest::mouseClick(d->swatches[10], Qt::LeftButton);
        // Swatches are indexed from 0 and designs numbered from 1: swatches[6] selects design 7.
        // The earlier click on swatches[10] checks that a second click replaces the first.
        QTest::mouseClick(d->swatches[6], Qt::LeftButton);
        QCOMPARE(d->selected(), 7);
        QVERIFY(d->panels[6]->styleSheet().contains(QStringLiteral("#000080")));
        QVERIFY(!d->L_NombreTextura->text().isEmpty());
        // Shown at once on the desk and the options page, before any "Ok".
        during = main.Contraportada_Libro->grab().toImage();
        swatchDuring =
            child<QToolButton>(options(), "ImagenColorPortada").property("texture").toInt();
        if (ending == QLatin1String("Escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->findChild<QPushButton*>(ending)->click();
    });
    // The whenShown handler above runs when this click opens the chooser.
    QTest::mouseClick(&child<QToolButton>(options(), "ImagenColorPortada"), Qt::LeftButton);
    QVERIFY(*shown);
    QVERIFY(during != before);
    QCOMPARE(swatchDuring, 7);
    QCOMPARE(int(program.app->book().header().coverDesign), kept);
    QCOMPARE(child<QToolButton>(options(), "ImagenColorPortada").property("texture").toInt(), kept);
    // The swatch goes by a readable name, not a number.
    QCOMPARE(child<QToolButton>(options(), "ImagenColorPortada").text(),
             coverTextureName(kept, program.ctx().settings.install.currentLanguage));
    const QImage after = main.Contraportada_Libro->grab().toImage();
    // The back cover matches its first look only when the choice was undone to 3, and matches the
    // preview only when 7 was kept.
    QCOMPARE(after == before, kept == 3);
    QCOMPARE(after == during, kept == 7);
    QVERIFY(inOrder(program.log(), {"ACT FS COL", "DES FS COL"}));
    program.closeBook();
    // Read back from the closed container, so the choice is shown to be stored and not only
    // displayed.
    QCOMPARE(int(program.storedHeader(Book).coverDesign), kept);
}

void TestCovers::theLookReachesTheContainer() {
    openOptions();
    QList<QColor> colours{QColor(10, 20, 30), QColor(200, 100, 50)};
    options().chooseColour = [&colours](const QColor&) { return colours.takeFirst(); };
    QImage picture(40, 60, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 255));
    const QString jpeg = program.files.path(QStringLiteral("chosen.jpg"));
    QVERIFY(picture.save(jpeg, "JPG"));
    // Replaces the file dialog; the chosen JPEG is copied to cover.jpg.
    options().chooseCoverPicture = [jpeg](const QString&) { return jpeg; };

    // A click on the label in picture mode loads a picture.
    QVERIFY(child<QRadioButton>(options(), "OpL_Mostrar_Imagen").isChecked());
    // In picture mode a click on the label loads a picture rather than choosing a colour.
    QTest::mouseClick(&child<ClickLabel>(options(), "Panel_Color_Solido"), Qt::LeftButton);
    QCOMPARE(program.files.read(QStringLiteral("cover.jpg")),
             program.files.read(QStringLiteral("chosen.jpg")));
    QVERIFY(!child<QLabel>(options(), "Imagen_Portada_OpL").pixmap().isNull());
    QTest::mouseClick(&child<QRadioButton>(options(), "OpL_Mostrar_Color"), Qt::LeftButton);
    QVERIFY(child<QLabel>(options(), "Imagen_Portada_OpL").isHidden());
    QTest::mouseClick(&child<ClickLabel>(options(), "Im_Color_Fondo"), Qt::LeftButton);
    QTest::mouseClick(&child<ClickLabel>(options(), "Im_Color_Fuente"), Qt::LeftButton);
    QVERIFY(colours.isEmpty());
    // On its box: the check box is wider than its caption.
    QTest::mouseClick(&child<QCheckBox>(options(), "L_Transparente"), Qt::LeftButton, {},
                      QPoint(8, child<QCheckBox>(options(), "L_Transparente").height() / 2));
    QVERIFY(!child<QCheckBox>(options(), "L_Transparente").isChecked());

    program.closeBook();
    const BookHeader stored = program.storedHeader(Book);
    // Colour mode was chosen last, so the stored header records no cover picture.
    QVERIFY(!stored.coverPicture);
    // Colour mode starts from the label's mat; colours are kept as 0x00BBGGRR.
    QCOMPARE(stored.coverColour, quint32(0xF0FBFF));
    // Colours are stored with red lowest: (10, 20, 30) becomes 0x1E140A and (200, 100, 50) becomes
    // 0x3264C8.
    QCOMPARE(stored.titleBackground, quint32(0x1E140A));
    QCOMPARE(stored.titleFont, quint32(0x3264C8));
    QVERIFY(!stored.titleTransparent);
    QFile packed(program.container(Book));
    QVERIFY(packed.open(QIODevice::ReadOnly));
    const QByteArray bytes = packed.readAll();
    // The loaded picture stays in the container's Cover member even though colour mode is now
    // active.
    QCOMPARE(bytes.mid(memberOffset(stored.members, Cover), stored.members[Cover].length),
             program.files.read(QStringLiteral("chosen.jpg")));
}

void TestCovers::coverPictureDialogStartsInThePicturesFolder_data() {
    QTest::addColumn<bool>("hasPictures");
    QTest::newRow("pictures folder") << true;
    QTest::newRow("no pictures folder: home") << false;
}

// "Cargar imagen" of the cover's menu opens where a person keeps pictures, not in the
// program's folder among its working files.
void TestCovers::coverPictureDialogStartsInThePicturesFolder() {
    QFETCH(bool, hasPictures);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // HOME points at a temporary folder and XDG_CONFIG_HOME is unset, so the pictures location is
    // worked out inside that home and not from the real user's settings.
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString pictures = QDir(home.path()).filePath(QStringLiteral("Pictures"));
    if (hasPictures) QVERIFY(QDir().mkpath(pictures));

    openOptions();
    TPPrincipal& main = program.main();
    QString start;
    // Records the folder the dialog would open in; the returned value loads nothing.
    options().chooseCoverPicture = [&start](const QString& folder) {
        start = folder;
        return QString();
    };
    // The command must be among the front cover's actions, or triggering it would not test the
    // cover's menu.
    QVERIFY(main.Portada_Libro->actions().contains(main.commands().barItem(Command::LoadPicture)));
    main.commands().barItem(Command::LoadPicture)->trigger();
    // The environment is restored before the comparison, so a failed check does not leave HOME
    // changed. XDG_CONFIG_HOME is put back only if it was set before.
    qputenv("HOME", oldHome);
    if (!oldConfig.isNull()) qputenv("XDG_CONFIG_HOME", oldConfig);
    // Canonical paths are compared, so symbolic links in the temporary folder do not cause a false
    // mismatch.
    QCOMPARE(QDir(start).canonicalPath(),
             QDir(hasPictures ? pictures : home.path()).canonicalPath());
}

QTEST_MAIN(TestCovers)
#include "test_covers.moc"
