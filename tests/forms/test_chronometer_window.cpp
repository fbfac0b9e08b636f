// The stopwatch on the real main window and editor window: its buttons and menu items in
// both windows, the timer's display, the study time the history keeps when the book
// closes, and the colours dialog.
//
// Time is made to pass on a clock of the test's own, which the program reads.
#include "bookfiles/container.h"
#include "forms/chronometerpanel.h"
#include "forms/clockstrip.h"
#include "forms/languageapply.h"
#include "forms/shelfbar.h"
#include "forms/tpcoloresreloj.h"
#include "forms/tpeditor.h"
#include "forms/tpmensaje.h"
#include "shell/eventspause.h"
#include "shell/paths.h"
#include "support/program.h"

#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtEndian>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

const QString SampleBook = QStringLiteral("Tabla periódica");

// How one window's stopwatch controls stand: "start" or "pause" for the button shown,
// then + or - for start, pause, reset, "Encender/Pausar" and "Inicializar" enabled.
QString controlsOf(QWidget* strip, QPushButton* start, QPushButton* pause, QPushButton* reset,
                   QAction* switchItem, QAction* resetItem) {
    const auto on = [](bool enabled) { return enabled ? QLatin1Char('+') : QLatin1Char('-'); };
    QString state =
        start->isVisibleTo(strip) && !pause->isVisibleTo(strip)   ? QStringLiteral("start ")
        : pause->isVisibleTo(strip) && !start->isVisibleTo(strip) ? QStringLiteral("pause ")
                                                                  : QStringLiteral("both? ");
    state += on(start->isEnabled());
    state += on(pause->isEnabled());
    state += on(reset->isEnabled());
    state += on(switchItem->isEnabled());
    state += on(resetItem->isEnabled());
    return state;
}

struct ClockProgram : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    TPEditor& editor() { return app->editor(); }
    // The main window's stopwatch display and buttons, in its clock strip.
    LedDisplay* mainDisplay() {
        return &child<LedDisplay>(*main().clockStrip.TC_Reloj, "Reloj_Digital");
    }
    QPushButton* mainButton(const char* name) {
        return &child<QPushButton>(*main().clockStrip.TC_Reloj, name);
    }
    QAction* mainItem(const char* name) {
        return ownControl<QAction>(&main(), QLatin1String(name));
    }
    Settings& settings() { return app->ctx().settings; }
    QString containerName() const {
        return QStringLiteral("books/") + SampleBook + QStringLiteral(".tsb");
    }

    // The installed sample book on the first shelf, opened with a click on it.
    void openSample() {
        const QString file = SampleBook + QStringLiteral(".tsb");
        QDir().mkpath(files.path(QStringLiteral("books")));
        QVERIFY(QFile::copy(QStringLiteral(TESSERA_APP_BUILD_DIR "/books/") + file,
                            files.path(containerName())));
        Library& library = app->library();
        library.enterBook(
            SampleBook,
            subdirectory(QDir::toNativeSeparators(files.dir.path()), QStringLiteral("books")), 0);
        const int slot = library.findBookSlot(SampleBook);
        QVERIFY(slot >= 0);
        BookTile* tile = main().Libreria_Vista->tile(slot);
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(app->bookOpen());
    }

    QString mainControls() {
        return controlsOf(main().clockStrip.TC_Reloj, mainButton("Btn_Crono_Empezar"),
                          mainButton("Btn_Crono_Pausa"), mainButton("Btn_Crono_Reiniciar"),
                          mainItem("Submenu_Crono_Encender"),
                          mainItem("Submenu_Crono_Inicializar"));
    }
    QString editorControls() {
        TPEditor& e = editor();
        return controlsOf(e.TC_Reloj, e.Btn_Crono_Empezar, e.Btn_Crono_Pausa, e.Btn_Crono_Reiniciar,
                          e.Submenu_Crono_Encender, e.Submenu_Crono_Inicializar);
    }
    // The running stopwatch runs on for this many seconds.
    void runFor(int seconds) {
        QVERIFY(app->chronometer().running());
        later(seconds);
    }
    void later(int seconds) { files.clock.moment = files.clock.moment.addSecs(seconds); }
    QDateTime now() const { return files.clock.moment; }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    int state() { return int(app->chronometer().state()); }

    // Answers the questions of the program (leaving it, and so on) with yes.
    AutoAnswer<TPMensaje> answers{
        [](TPMensaje* box) { (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click(); }};
};

// The study time (days) of the last day of a history member, read at its documented place.
double lastStudyTime(const QByteArray& history) {
    if (history.size() < 64) return -1;
    return qFromLittleEndian<double>(history.constData() + history.size() - 64 + 56);
}

QByteArray historyOf(const QByteArray& container) {
    const BookHeader header = decodeHeader(container.left(hdr::BlockSize));
    return container.mid(memberOffset(header.members, History), header.members[History].length);
}

// How many pixels of the picture have exactly this colour.
int pixelsOf(const QImage& picture, const QColor& colour) {
    int n = 0;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

class TestChronometerWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        program_ = std::make_unique<ClockProgram>();
        QVERIFY(program_->start());
    }
    void init() {
        QVERIFY(program_->reset());
        Context& ctx = program_->app->ctx();
        realClock_ = &ctx.clock();
        program_->files.clock.moment = QDateTime::currentDateTime();
        ctx.setClock(program_->files.clock);
    }
    void cleanup() {
        if (program_->editor().isVisible()) program_->editor().close();
        program_->app->ctx().setClock(*realClock_);
    }
    void cleanupTestCase() { program_.reset(); }

    void withoutABookNothingRuns() {
        ClockProgram& p = *program_;
        QCOMPARE(p.mainControls(), QStringLiteral("start -----"));
        QCOMPARE(p.editorControls(), QStringLiteral("start -----"));
        p.mainItem("Submenu_Crono_Encender")->trigger();
        p.click(p.mainButton("Btn_Crono_Empezar"));
        p.editor().Submenu_Crono_Encender->trigger();
        QCOMPARE(p.state(), int(Chronometer::Stopped));
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("00:00:00"));
    }

    void openingABookEnablesStartOnly() {
        ClockProgram& p = *program_;
        // Something left over from before the book must not show.
        Chronometer& chronometer = p.app->chronometer();
        chronometer.start(p.now());
        p.later(12 * 3600);
        chronometer.pause(p.now());
        p.app->chronometerPanel().showTime();
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("12:00:00"));
        p.openSample();
        QCOMPARE(p.mainControls(), QStringLiteral("start +--+-"));
        QCOMPARE(p.editorControls(), QStringLiteral("start +--+-"));
        QCOMPARE(p.state(), int(Chronometer::Stopped));
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("00:00:00"));
        QCOMPARE(p.editor().Reloj_Digital->text(), QStringLiteral("00:00:00"));
        // "Inicializar" does nothing while there is nothing to reset.
        p.mainItem("Submenu_Crono_Inicializar")->trigger();
        QCOMPARE(p.mainControls(), QStringLiteral("start +--+-"));
    }

    void startPauseAndStartAgainOnBothDisplays() {
        ClockProgram& p = *program_;
        p.openSample();
        p.click(p.mainButton("Btn_Crono_Empezar"));
        QCOMPARE(p.state(), int(Chronometer::Running));
        QCOMPARE(p.mainControls(), QStringLiteral("pause -++++"));
        QCOMPARE(p.editorControls(), QStringLiteral("pause -++++"));

        p.runFor(3723);
        p.app->timers().tick();
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("01:02:03"));
        QCOMPARE(p.editor().Reloj_Digital->text(), QStringLiteral("01:02:03"));

        p.click(p.mainButton("Btn_Crono_Pausa"));
        QCOMPARE(p.state(), int(Chronometer::Paused));
        QCOMPARE(p.mainControls(), QStringLiteral("start +-+++"));
        QCOMPARE(p.editorControls(), QStringLiteral("start +-+++"));
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("01:02:03"));
        // A paused stopwatch does not move on the timer.
        p.later(60);
        p.app->timers().tick();
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("01:02:03"));

        // Started again it continues from the paused time.
        p.click(p.mainButton("Btn_Crono_Empezar"));
        p.runFor(7);
        p.app->timers().tick();
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("01:02:10"));
        QCOMPARE(p.editor().Reloj_Digital->text(), QStringLiteral("01:02:10"));
    }

    // "Encender/Pausar" of either window: start, pause, start; "Inicializar" resets.
    void theMenusToggleAndReset_data() {
        QTest::addColumn<bool>("fromEditor");
        QTest::newRow("main window") << false;
        QTest::newRow("editor window") << true;
    }
    void theMenusToggleAndReset() {
        QFETCH(bool, fromEditor);
        ClockProgram& p = *program_;
        p.openSample();
        if (fromEditor) p.editor().show();
        QAction* toggle =
            fromEditor ? p.editor().Submenu_Crono_Encender : p.mainItem("Submenu_Crono_Encender");
        QAction* reset = fromEditor ? p.editor().Submenu_Crono_Inicializar
                                    : p.mainItem("Submenu_Crono_Inicializar");
        const QStringList states = {"pause -++++", "start +-+++", "pause -++++"};
        const int expected[] = {Chronometer::Running, Chronometer::Paused, Chronometer::Running};
        for (int k = 0; k < 3; ++k) {
            toggle->trigger();
            QCOMPARE(p.state(), expected[k]);
            QCOMPARE(p.mainControls(), states[k]);
            QCOMPARE(p.editorControls(), states[k]);
        }
        p.runFor(30);
        p.app->timers().tick();
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("00:00:30"));
        // Reset while running: zero on both displays, ready to start, the run kept once.
        reset->trigger();
        QCOMPARE(p.state(), int(Chronometer::Stopped));
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("00:00:00"));
        QCOMPARE(p.editor().Reloj_Digital->text(), QStringLiteral("00:00:00"));
        QCOMPARE(p.mainControls(), QStringLiteral("start +--+-"));
        QCOMPARE(p.editorControls(), QStringLiteral("start +--+-"));
        const double studied = p.app->chronometer().studied(p.now());
        QVERIFY2(studied * 86400 >= 30 && studied * 86400 < 32,
                 qPrintable(QString::number(studied * 86400)));
    }

    // The editor's buttons drive the one stopwatch that both windows show.
    void theEditorsButtonsDriveTheSameState() {
        ClockProgram& p = *program_;
        p.openSample();
        TPEditor& editor = p.editor();
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        p.click(editor.Btn_Crono_Empezar);
        QCOMPARE(p.state(), int(Chronometer::Running));
        QCOMPARE(p.mainControls(), QStringLiteral("pause -++++"));
        p.runFor(65);
        p.click(editor.Btn_Crono_Pausa);
        QCOMPARE(p.state(), int(Chronometer::Paused));
        QCOMPARE(p.mainControls(), QStringLiteral("start +-+++"));
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("00:01:05"));
        QCOMPARE(editor.Reloj_Digital->text(), QStringLiteral("00:01:05"));
        p.click(editor.Btn_Crono_Reiniciar);
        QCOMPARE(p.state(), int(Chronometer::Stopped));
        QCOMPARE(p.editorControls(), QStringLiteral("start +--+-"));
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("00:00:00"));
    }

    // Coming back to the main window from one of the program's dialogs leaves the
    // stopwatch as it was, running or ready.
    void aDialogClosingLeavesTheStopwatchAsItWas() {
        ClockProgram& p = *program_;
        p.openSample();
        p.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.main()));
        p.click(p.mainButton("Btn_Crono_Empezar"));
        TPColoresReloj& dialog = p.app->coloresReloj();
        QVERIFY(whileShowing(p.main(), QStringLiteral("Submenu_Crono_CambiarColores"), &dialog,
                             [&] { p.click(dialog.Btn_Cancelar); }));
        // Back in the main window, which activates it again.
        p.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.main()));
        QTest::qWait(50);
        QCOMPARE(p.state(), int(Chronometer::Running));
        QCOMPARE(p.mainControls(), QStringLiteral("pause -++++"));
        p.click(p.mainButton("Btn_Crono_Pausa"));
        QVERIFY(whileShowing(p.main(), QStringLiteral("Submenu_Crono_CambiarColores"), &dialog,
                             [&] { p.click(dialog.Btn_OK); }));
        // Back in the main window, which activates it again.
        p.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.main()));
        QTest::qWait(50);
        QCOMPARE(p.mainControls(), QStringLiteral("start +-+++"));
        QCOMPARE(p.editorControls(), QStringLiteral("start +-+++"));
    }

    // While the events are off (something long is running) no handler acts.
    void nothingActsWhileEventsAreOff() {
        ClockProgram& p = *program_;
        p.openSample();
        {
            EventsPause pause(p.settings());
            p.click(p.mainButton("Btn_Crono_Empezar"));
            p.mainItem("Submenu_Crono_Encender")->trigger();
            p.click(p.editor().Btn_Crono_Empezar);
        }
        QCOMPARE(p.state(), int(Chronometer::Stopped));
        QCOMPARE(p.mainControls(), QStringLiteral("start +--+-"));
    }

    // Closing the book puts the visit's study time into its history once: every ended
    // stretch and the one still running, none of them twice.
    void closingTheBookKeepsTheStudyTimeOnce() {
        ClockProgram& p = *program_;
        p.openSample();
        const QByteArray before = historyOf(p.files.read(p.containerName()));
        TPPrincipal& main = p.main();
        p.click(p.mainButton("Btn_Crono_Empezar"));
        p.runFor(100);
        p.click(p.mainButton("Btn_Crono_Pausa"));
        p.click(p.mainButton("Btn_Crono_Empezar"));
        p.runFor(20);
        p.click(
            p.mainButton("Btn_Crono_Reiniciar")); // the display goes back to zero, the 20 s stay
        p.click(p.mainButton("Btn_Crono_Empezar"));
        p.runFor(40);
        p.click(p.mainButton("Btn_Crono_Pausa"));
        p.click(p.mainButton("Btn_Crono_Reiniciar")); // a paused stretch, counted at its pause only
        p.click(p.mainButton("Btn_Crono_Empezar"));
        p.runFor(5);
        QTest::keyClick(&main, Qt::Key_Escape); // the cover is on the desk: the book closes
        QVERIFY(!p.app->bookOpen());

        const QByteArray after = historyOf(p.files.read(p.containerName()));
        QCOMPARE(after.size(), before.size() + 64);
        QCOMPARE(after.left(before.size()), before);
        const double seconds = lastStudyTime(after) * 86400;
        QVERIFY2(seconds >= 165 && seconds < 167, qPrintable(QString::number(seconds)));
        // Cleared and switched off in both windows.
        QCOMPARE(p.state(), int(Chronometer::Stopped));
        QCOMPARE(p.mainDisplay()->text(), QStringLiteral("00:00:00"));
        QCOMPARE(p.editor().Reloj_Digital->text(), QStringLiteral("00:00:00"));
        QCOMPARE(p.mainControls(), QStringLiteral("start -----"));
        QCOMPARE(p.editorControls(), QStringLiteral("start -----"));
        QCOMPARE(p.app->chronometer().studied(p.app->ctx().clock().now()), 0.0);
    }

    // "Defecto", a chosen colour, "Applicar", "OK" and "Cancelar": what the settings keep
    // and what both displays and the preview wear.
    void theColoursDialog_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("chosenPanel"); // -1: the defaults
        QTest::newRow("Defecto then OK") << "main menu"
                                         << "default ok" << true << -1;
        QTest::newRow("Defecto then Cancelar") << "main menu"
                                               << "default cancel" << false << -1;
        QTest::newRow("background panel then OK") << "main popup"
                                                  << "panel0 ok" << true << 0;
        QTest::newRow("lit label then Applicar") << "editor menu"
                                                 << "label1 apply cancel" << true << 1;
        QTest::newRow("unlit panel then Cancelar") << "editor popup"
                                                   << "panel2 cancel" << false << 2;
    }
    void theColoursDialog() {
        QFETCH(QString, opener);
        QFETCH(QString, steps);
        QFETCH(bool, stored);
        QFETCH(int, chosenPanel);
        ClockProgram& p = *program_;
        Settings::Chronometer& c = p.settings().chrono;
        // Colours of the user's own, not the defaults.
        const TPColoresReloj::Colours own = {QColor(10, 20, 30), QColor(250, 200, 0),
                                             QColor(60, 50, 40)};
        c.chronoBackground = own[0];
        c.chronoLit = own[1];
        c.chronoUnlit = own[2];
        p.app->chronometerPanel().applyColours();
        Settings fresh;
        fresh.initialise(QDateTime::currentDateTime());
        const TPColoresReloj::Colours defaults = {fresh.chrono.chronoBackground,
                                                  fresh.chrono.chronoLit, fresh.chrono.chronoUnlit};
        const QColor picked(200, 30, 40);
        TPColoresReloj::Colours wanted = own;
        if (chosenPanel < 0)
            wanted = defaults;
        else
            wanted[std::size_t(chosenPanel)] = picked;

        TPColoresReloj& dialog = p.app->coloresReloj();
        TPColoresReloj::Colours opened{};
        const auto run = [&] {
            opened = dialog.panelColours();
            for (const QString& step : steps.split(QLatin1Char(' '))) {
                if (step == QLatin1String("default")) p.click(dialog.Btn_Defecto);
                if (step == QLatin1String("ok")) p.click(dialog.Btn_OK);
                if (step == QLatin1String("apply")) p.click(dialog.Btn_Aplicar);
                if (step == QLatin1String("cancel")) {
                    // What "Applicar" stored is on the displays while the dialog is still open.
                    if (steps.contains(QLatin1String("apply")))
                        QCOMPARE(p.mainDisplay()->lit(), wanted[1]);
                    p.click(dialog.Btn_Cancelar);
                }
                if (step.startsWith(QLatin1String("panel")) ||
                    step.startsWith(QLatin1String("label"))) {
                    const int k = step.right(1).toInt();
                    QColor presetTo;
                    const auto answered = whenShown<QColorDialog>([&](QColorDialog* picker) {
                        presetTo = picker->currentColor();
                        picker->setCurrentColor(picked);
                        picker->accept();
                    });
                    if (step.startsWith(QLatin1String("panel")))
                        p.click(std::array{dialog.Panel_ColorFondo, dialog.Panel_PixelsActivos,
                                           dialog.Panel_PixelsInactivos}[std::size_t(k)]);
                    else
                        QTest::mouseClick(std::array{dialog.L_ColorFondo, dialog.L_PixelsActivos,
                                                     dialog.L_PixelsInactivos}[std::size_t(k)],
                                          Qt::LeftButton);
                    QVERIFY(*answered);
                    QCOMPARE(presetTo, own[std::size_t(k)]);
                }
            }
            // The panels and the preview show the colours chosen.
            QCOMPARE(dialog.panelColours(), wanted);
            QCOMPARE(dialog.Reloj->background(), wanted[0]);
            QCOMPARE(dialog.Reloj->lit(), wanted[1]);
            QCOMPARE(dialog.Reloj->unlit(), wanted[2]);
        };
        bool shown = false;
        if (opener == QLatin1String("main menu"))
            shown = whileShowing(p.main(), QStringLiteral("Submenu_Crono_CambiarColores"), &dialog,
                                 run);
        else if (opener == QLatin1String("main popup"))
            shown =
                whileShowing(*p.mainDisplay(), QStringLiteral("RelojCambiarColores"), &dialog, run);
        else if (opener == QLatin1String("editor menu"))
            shown = whileShowing(*p.editor().Ed_Menu_Crono, QStringLiteral("RelojCambiarColores"),
                                 &dialog, run);
        else
            shown = whileShowing(*p.editor().Reloj_Digital, QStringLiteral("RelojCambiarColores"),
                                 &dialog, run);
        QVERIFY(shown);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(opened, own);

        const TPColoresReloj::Colours kept = stored ? wanted : own;
        QCOMPARE(c.chronoBackground, kept[0]);
        QCOMPARE(c.chronoLit, kept[1]);
        QCOMPARE(c.chronoUnlit, kept[2]);
        for (LedDisplay* display : {p.mainDisplay(), p.editor().Reloj_Digital}) {
            QCOMPARE(display->background(), kept[0]);
            QCOMPARE(display->lit(), kept[1]);
            QCOMPARE(display->unlit(), kept[2]);
        }
    }

    // The display shows its unlit segments as well as the lit ones, in their colours.
    void theDisplayDrawsLitAndUnlitSegments() {
        ClockProgram& p = *program_;
        LedDisplay* display = p.mainDisplay();
        const QColor background(10, 20, 30), lit(250, 200, 0), unlit(60, 50, 40);
        display->setColours(background, lit, unlit);
        display->showText(QStringLiteral("00:00:00"));
        const QImage zeros = display->grab().toImage();
        const int unlitZeros = pixelsOf(zeros, unlit);
        QVERIFY(pixelsOf(zeros, background) > 0);
        QVERIFY(pixelsOf(zeros, lit) > 0);
        // Each 0 leaves its middle segment unlit.
        QVERIFY(unlitZeros > 0);
        // Every segment of an 8 is lit: fewer unlit pixels remain than under the zeros.
        display->showText(QStringLiteral("88:88:88"));
        const QImage eights = display->grab().toImage();
        QVERIFY(pixelsOf(eights, unlit) < unlitZeros);
        QVERIFY(pixelsOf(eights, lit) > pixelsOf(zeros, lit));
    }

    // The colours are preferences: kept in the file and worn after the next start.
    void theColoursStayWithThePreferences() {
        ClockProgram& p = *program_;
        Settings::Chronometer& c = p.settings().chrono;
        c.chronoBackground = QColor(1, 2, 3);
        c.chronoLit = QColor(200, 0, 0);
        c.chronoUnlit = QColor(0, 0, 200);
        p.app->writePreferences();
        QVERIFY(p.app->startAfresh());
        QCOMPARE(p.mainDisplay()->background(), QColor(1, 2, 3));
        QCOMPARE(p.editor().Reloj_Digital->lit(), QColor(200, 0, 0));
        QCOMPARE(p.editor().Reloj_Digital->unlit(), QColor(0, 0, 200));
    }

private:
    std::unique_ptr<ClockProgram> program_;
    Clock* realClock_ = nullptr;
};

QTEST_MAIN(TestChronometerWindow)
#include "test_chronometer_window.moc"
