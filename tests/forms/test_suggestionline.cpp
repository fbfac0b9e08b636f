/*
 * Tests the suggestion line that the main window and the editor window both show, through one
 * LineProgram that is started once and reset before each case. Line gathers one window's text
 * label, its eleven picture labels and its next button, and shown() checks that the two windows
 * agree on the single visible picture and on the text. Expected texts come from the installed
 * Spanish suggestion file, filtered by context. The cases call showSuggestion or press the next
 * button, and some first change settings directly (showings, eventsEnabled, animationRunning, the
 * suggestion table's contexts) to reach a state.
 */
#include "forms/suggestionline.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"
#include "shell/textfile.h"
#include "support/program.h"
#include "support/tempapp.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QUuid>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {

// One window's line as the person sees it.
struct Line {
    QString window;
    QLabel* text;
    // One label per picture; picture() returns an index into this array.
    std::array<QLabel*, 11> pictures;
    QLabel* next;

    // The one picture shown, or -1 when none or several are.
    int picture() const {
        // Walks all pictures: one unhidden picture gives its index, a second unhidden one gives -1
        // at once. isHidden reads the widget's own flag, so it works even when its window is not
        // shown.
        int shown = -1;
        for (int i = 0; i < int(pictures.size()); ++i)
            if (!pictures[i]->isHidden()) {
                if (shown >= 0) return -1;
                shown = i;
            }
        return shown;
    }
};

// The Spanish suggestion texts of a context, as installed.
QStringList installedTexts(int context) {
    // A missing file gives an empty list, so no text matches.
    const auto file = readTextLines(QStringLiteral(TESSERA_DATA_DIR "/sug_esp.txt"));
    QStringList texts;
    for (const Suggestion& s : parseSuggestions(file.value_or(QStringList())))
        if (s.context == context) texts << s.text;
    return texts;
}

// A single-user program started in its own application directory.
struct LineProgram : SharedProgram {
    // The first SuggestionLine under the main window; initTestCase keeps it for every case.
    SuggestionLine* findLine() { return app->principal().findChild<SuggestionLine*>(); }

    QList<Line> lines() {
        TPPrincipal& main = app->principal();
        TPEditor& editor = app->editor();
        // The main window comes first, so the data rows' window index is 0 for main and 1 for the
        // editor.
        return {{QStringLiteral("main window"), main.suggestionStrip.L_Sugerencia,
                 main.suggestionStrip.Im, main.suggestionStrip.Btn_Siguiente},
                {QStringLiteral("editor window"), editor.L_Sugerencia, editor.Im,
                 editor.Btn_Siguiente}};
    }

    // Both windows show the same picture and text; returns the text.
    QString shown(int picture) {
        // Returns a marker text instead of failing, so the caller's comparison fails and shows
        // which rule broke; a wrong picture is also logged with its window.
        const QList<Line> both = lines();
        for (const Line& l : both) {
            if (l.picture() != picture) {
                qWarning("%s shows picture %d", qPrintable(l.window), l.picture());
                return QStringLiteral("<wrong picture>");
            }
            if (l.text->text() != both[0].text->text()) return QStringLiteral("<texts differ>");
        }
        return both[0].text->text();
    }

    Settings& settings() { return app->ctx().settings; }

    SuggestionLine* line = nullptr;
};
} // namespace

class TestSuggestionLine : public QObject {
    Q_OBJECT
    // One program for the cases, put back to a fresh start before each.
    std::unique_ptr<LineProgram> program_;

private slots:
    // Started once; init resets it before each case, and the same line pointer is used throughout.
    void initTestCase() {
        program_ = std::make_unique<LineProgram>();
        QVERIFY(program_->start());
        program_->line = program_->findLine();
    }
    void init() { QVERIFY(program_->reset()); }
    void cleanupTestCase() { program_.reset(); }
    void startOpensTheLineWithAContextOneSuggestion();
    void nextButtonShowsAnother_data();
    void nextButtonShowsAnother();
    void usedUpContextOpensOnlyFromTheNextButton();
    void closingLeavesTheClosedPicture_data();
    void closingLeavesTheClosedPicture();
    void libraryDialogsHaveNoNextButton();
    void requestDuringAnAnimationStartsNoOther();
    void lineShowsAgainAfterALibraryCommand_data();
    void lineShowsAgainAfterALibraryCommand();
    void everySuggestionFitsItsLabel_data();
    void everySuggestionFitsItsLabel();
};

void TestSuggestionLine::startOpensTheLineWithAContextOneSuggestion() {
    LineProgram& p = *program_;
    QVERIFY(p.started);
    QVERIFY(p.line);
    // The program starts in context 1.
    QCOMPARE(p.settings().ui.currentContext, 1);
    QVERIFY(p.line->isOpen());
    const QString text = p.shown(OpenPicture);
    QVERIFY2(installedTexts(1).contains(text), qPrintable(text));
    for (const Line& l : p.lines())
        QVERIFY2(!l.next->isHidden(), qPrintable(l.window));

    // currentSuggestion counts from 1, so 1 is subtracted to index the table.
    const Suggestion& current =
        suggestionTable(p.settings())[p.settings().ui.currentSuggestion - 1];
    QCOMPARE(current.text, text);
    const auto installed = parseSuggestions(
        readTextLines(QStringLiteral(TESSERA_DATA_DIR "/sug_esp.txt")).value_or(QStringList()));
    // Showing the suggestion used up one of its showings, so the table has one fewer than the
    // installed file.
    QCOMPARE(current.showings, installed[p.settings().ui.currentSuggestion - 1].showings - 1);
}

void TestSuggestionLine::nextButtonShowsAnother_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("eventsEnabled");
    QTest::newRow("main window") << 0 << true;
    QTest::newRow("editor window") << 1 << true;
    QTest::newRow("events disabled") << 0 << false;
}

void TestSuggestionLine::nextButtonShowsAnother() {
    QFETCH(int, window);
    QFETCH(bool, eventsEnabled);
    LineProgram& p = *program_;
    p.app->editor().show();
    const QString before = p.shown(OpenPicture);
    // With events turned off, pressing next must leave the same text.
    p.settings().run.eventsEnabled = eventsEnabled ? 1 : 0;

    QTest::mousePress(p.lines()[window].next, Qt::LeftButton);
    const QString after = p.shown(OpenPicture);
    QVERIFY2(installedTexts(1).contains(after), qPrintable(after));
    QCOMPARE(after != before, eventsEnabled);
    QCOMPARE(p.settings().ui.currentContext, 1);
    p.app->editor().close();
}

void TestSuggestionLine::usedUpContextOpensOnlyFromTheNextButton() {
    LineProgram& p = *program_;
    // With no showings left in any context, a plain request for context 1 leaves the line closed.
    for (Suggestion& s : suggestionTable(p.settings()))
        s.showings = 0;

    p.line->showSuggestion(1, true);
    QVERIFY(!p.line->isOpen());
    QCOMPARE(p.shown(ClosedPicture), QString());

    // The next button opens the line even though its context is used up.
    QTest::mousePress(p.app->principal().suggestionStrip.Btn_Siguiente, Qt::LeftButton);
    QVERIFY(p.line->isOpen());
    QVERIFY(installedTexts(1).contains(p.shown(OpenPicture)));
}

void TestSuggestionLine::closingLeavesTheClosedPicture_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("show");
    // Both rows ask to close, once in context 1 and once in dialog context 15.
    QTest::newRow("closing request") << 1 << false;
    QTest::newRow("closing request in a dialog") << 15 << false;
}

void TestSuggestionLine::closingLeavesTheClosedPicture() {
    QFETCH(int, context);
    QFETCH(bool, show);
    LineProgram& p = *program_;
    p.line->showSuggestion(context, show);
    QVERIFY(!p.line->isOpen());
    QCOMPARE(p.shown(ClosedPicture), QString());
    // Closed twice stays closed.
    p.line->showSuggestion(context, show);
    QCOMPARE(p.shown(ClosedPicture), QString());
}

void TestSuggestionLine::libraryDialogsHaveNoNextButton() {
    LineProgram& p = *program_;
    // Context 15 shows a suggestion but hides next in both windows; context 21 shows next again.
    p.line->showSuggestion(15, true);
    QVERIFY(installedTexts(15).contains(p.shown(OpenPicture)));
    for (const Line& l : p.lines())
        QVERIFY2(l.next->isHidden(), qPrintable(l.window));
    p.line->showSuggestion(21, true);
    for (const Line& l : p.lines())
        QVERIFY2(!l.next->isHidden(), qPrintable(l.window));
}

void TestSuggestionLine::requestDuringAnAnimationStartsNoOther() {
    LineProgram& p = *program_;
    p.line->showSuggestion(1, false);
    QCOMPARE(p.shown(ClosedPicture), QString());
    // As if the closing pictures were still moving: the new suggestion is
    // written, but the pictures are left to the animation under way.
    p.settings().ui.animationRunning = true;
    p.line->showSuggestion(1, true);
    QVERIFY(p.line->isOpen());
    QVERIFY(installedTexts(1).contains(p.shown(ClosedPicture)));
    p.settings().ui.animationRunning = false;
}

void TestSuggestionLine::lineShowsAgainAfterALibraryCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    // Each row is a menu action, the dialog it opens and the button that closes that dialog.
    QTest::newRow("new shelf, closed") << "Submenu_Est_Nueva"
                                       << "TPNuevaEstanteria"
                                       << "Bt_Cancel";
    QTest::newRow("new book, cancelled") << "Submenu_Libro_Nuevo"
                                         << "TPNuevoLibro"
                                         << "Btn_Cerrar";
    // With one shelf the command is refused with a message and no dialog opens.
    QTest::newRow("delete shelf, refused") << "Submenu_Est_Eliminar"
                                           << "TPMensaje"
                                           << "Btn_OK";
}

void TestSuggestionLine::lineShowsAgainAfterALibraryCommand() {
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    LineProgram& p = *program_;
    QVERIFY(p.line->isOpen());
    int seen = 0;
    QString duringDialog;
    // Acts only on the named dialog: counts it, saves the main window's suggestion text shown
    // while it is up, and closes it with the given button.
    AutoAnswer<TPForm> closer([&](TPForm* form) {
        if (form->objectName() != dialog) return;
        ++seen;
        duringDialog = p.app->principal().suggestionStrip.L_Sugerencia->text();
        form->findChild<QPushButton*>(button)->click();
    });
    p.app->principal().findChild<QAction*>(command)->trigger();
    // The named form must appear exactly once.
    QCOMPARE(seen, 1);
    // Back in the library, the line is open again with a suggestion of the library.
    QCOMPARE(p.settings().ui.currentContext, 1);
    QVERIFY(p.line->isOpen());
    const QString text = p.shown(OpenPicture);
    QVERIFY2(installedTexts(1).contains(text), qPrintable(text));
    // While a dialog is open the text is not a library suggestion; the message-box row is left out
    // of this check.
    if (dialog != QLatin1String("TPMensaje")) QVERIFY(!installedTexts(1).contains(duringDialog));
}

void TestSuggestionLine::everySuggestionFitsItsLabel_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Spanish") << int(Spanish);
    QTest::newRow("English") << int(English);
    QTest::newRow("Portuguese") << int(Portuguese);
}

void TestSuggestionLine::everySuggestionFitsItsLabel() {
    QFETCH(int, language);
    LineProgram& p = *program_;
    p.app->changeLanguage(language, true);
    std::vector<Suggestion>& table = suggestionTable(p.settings());
    // A copy of the table, so that the loop can change contexts and the table can be restored at
    // the end.
    const std::vector<Suggestion> installed = table;
    QVERIFY(installed.size() > 20);
    for (std::size_t i = 0; i < installed.size(); ++i) {
        // This suggestion alone in its context, so the line must show it.
        for (std::size_t j = 0; j < table.size(); ++j)
            table[j].context = j == i ? installed[j].context : -1;
        p.line->showSuggestion(installed[i].context, true, true);
        for (const Line& l : p.lines()) {
            const QString where = l.window + QStringLiteral(": ") + installed[i].text;
            QCOMPARE(l.text->text(), installed[i].text);
            // Word-wrapped in the label's alignment, the text must fit the contents rectangle both
            // in width and in height.
            const QRect room = l.text->contentsRect();
            const QRect needed =
                QFontMetrics(l.text->font())
                    .boundingRect(room, int(l.text->alignment()) | Qt::TextWordWrap,
                                  l.text->text());
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(where));
            // A font under 6 points fails the check even when the text fits.
            QVERIFY2(l.text->font().pointSizeF() >= 6.0, qPrintable(where));
        }
    }
    // Puts back the table as it was before the loop.
    table = installed;
}

QTEST_MAIN(TestSuggestionLine)
#include "test_suggestionline.moc"
