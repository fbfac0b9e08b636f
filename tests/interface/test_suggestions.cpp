/*
 * Tests the suggestion feature: reading suggestion lines and files, choosing which suggestion a
 * context shows, counting down showings, and the helpers for animation and for the context to go
 * back to. The reading tests pass text lines or Windows-1252 files written through TempApp to
 * parseSuggestionLine, parseSuggestions and loadSuggestions. The choosing tests build a Choosing
 * fixture whose Context shares a fake feedback, a fixed clock and scripted random draws, so
 * chooseSuggestion gives the same result on every run. Each data-driven test pairs a _data slot,
 * which adds named columns and rows, with a slot that fetches them; QTEST compares a value with
 * the column of that name.
 */
#include "interface/suggestions.h"
#include "shell/textfile.h"
#include "support/tempapp.h"

#include <QtTest>
#include <deque>

using namespace tessera;
using namespace tessera::test;

// Registers the vector type with Qt's meta-type system so nextButton_data can use a whole
// suggestion table as a data column and nextButton can fetch it.
Q_DECLARE_METATYPE(std::vector<tessera::Suggestion>)

namespace {

// A context over a table of Spanish suggestions, a fixed clock and scripted chance.
struct Choosing {
    // initialise is given the clock's moment before any test moves the clock, and
    // secondsSinceStart later counts from the run.startMoment this call sets up.
    Choosing() { ctx.settings.initialise(clock.moment); }
    // Replaces the Spanish table, which is the one in use until install.currentLanguage is
    // changed, as showingCountsDown shows.
    void table(const std::vector<Suggestion>& suggestions) {
        ctx.settings.ui.suggestions[Spanish] = suggestions;
    }
    // Moves the fixed clock relative to the recorded start, so 31 puts it 31 seconds after start,
    // one past the 30-second limit that nineInAHundredHoldBack tests.
    void secondsSinceStart(int seconds) {
        clock.moment = ctx.settings.run.startMoment.addSecs(seconds);
    }
    // Returns a reference, so tests read showings that takeSuggestion counted down in place.
    std::vector<Suggestion>& suggestions() { return ctx.settings.ui.suggestions[Spanish]; }

    FakeFeedback feedback;
    FixedClock clock;
    ScriptedRandom random;
    // Declared after the feedback, clock and random members it is built from, because members are
    // constructed in declaration order.
    Context ctx{feedback, clock, random, 0.0};
};

// Converts to QList so QTEST can compare the result with the QList<int> column of
// eligibility_data.
QList<int> toList(const std::vector<int>& numbers) {
    return QList<int>(numbers.begin(), numbers.end());
}

// A file of Windows-1252 lines.
QByteArray lines(std::initializer_list<QByteArray> text) {
    // Every line, the last one included, ends in CR LF, and the bytes stay as given, so a byte
    // such as \xf1 stays one Windows-1252 byte.
    QByteArray file;
    for (const QByteArray& line : text)
        file += line + "\r\n";
    return file;
}

// count suggestion lines of context 1, with a comment line before every tenth.
QStringList numberedLines(int count) {
    QStringList result;
    for (int i = 1; i <= count; ++i) {
        // The comment line before every tenth suggestion tests that the limit counts suggestions
        // and not lines: for 20 suggestions the result holds 22 lines.
        if (i % 10 == 0) result << QStringLiteral("// a comment line takes no place");
        result << QStringLiteral("001 1 suggestion %1").arg(i);
    }
    return result;
}

// Indexed by language value: unreadableFileIsError50 loops over 0 to 2 and compares with
// int(Spanish), int(English) and int(Portuguese), so the order here must follow those values.
const QString ShippedFiles[3] = {QStringLiteral("sug_esp.txt"), QStringLiteral("sug_eng.txt"),
                                 QStringLiteral("sug_por.txt")};

} // namespace

// Qt Test runs each private slot as a test function, and it runs a slot's _data companion first to
// supply its rows.
class TestSuggestions : public QObject {
    Q_OBJECT
private slots:
    // Reading the files.
    void suggestionLine_data();
    void suggestionLine();
    void atMost512PerLanguage_data();
    void atMost512PerLanguage();
    void loadsTheThreeLanguagesAndRestoresShowings();
    void damagedFileLoadsWhatItCan();
    void unreadableFileIsError50_data();
    void unreadableFileIsError50();
    void shippedFilesServeEveryContext();

    // Choosing.
    void eligibility_data();
    void eligibility();
    void usedUpContextShowsOnlyFromTheNextButton_data();
    void usedUpContextShowsOnlyFromTheNextButton();
    void digitZeroIsNeverShownAutomatically();
    void nineInAHundredHoldBack_data();
    void nineInAHundredHoldBack();
    void neverTheSameTwiceInARow_data();
    void neverTheSameTwiceInARow();
    void nextButton_data();
    void nextButton();
    void closingPicksNothing();
    void showingCountsDown();
    void animationWaitsWhileSomeoneWorks_data();
    void animationWaitsWhileSomeoneWorks();
    void animationsEndWhereTheLineIs();
    void dialogEndGoesBackToThePlace_data();
    void dialogEndGoesBackToThePlace();
};

void TestSuggestions::suggestionLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("showings");
    QTest::addColumn<QString>("text");

    // The context is three digits, then one separator, the showings digit, one more separator and
    // then the text.
    QTest::newRow("plain") << "021 3 Press F1 for help." << true << 21 << 3 << "Press F1 for help.";
    // The rows show that any character serves as a separator, here a hyphen and a slash.
    QTest::newRow("any separators") << "005-9/Two words" << true << 5 << 9 << "Two words";
    QTest::newRow("showings 0") << "001 0 Only by the button" << true << 1 << 0
                                << "Only by the button";
    QTest::newRow("no text") << "007 2 " << true << 7 << 2 << "";
    // A line may end right after the showings digit with no separator and still be read, with
    // empty text.
    QTest::newRow("ends at the showings") << "007 2" << true << 7 << 2 << "";
    // Only the one separator after the showings is taken off, so leading and trailing blanks and
    // markup stay in the text.
    QTest::newRow("text kept as written")
        << "002 1   <b>indented</b>  " << true << 2 << 1 << "  <b>indented</b>  ";
    QTest::newRow("text cut to 255") << "003 4 " + QString(300, QLatin1Char('x')) << true << 3 << 4
                                     << QString(255, QLatin1Char('x'));
    QTest::newRow("empty") << "" << false << 0 << 0 << "";
    QTest::newRow("comment") << "// 001 3 not a suggestion" << false << 0 << 0 << "";
    QTest::newRow("blanks only") << "      " << false << 0 << 0 << "";
    QTest::newRow("letters for the context") << "abc 3 text" << false << 0 << 0 << "";
    // The context must be exactly three digits: "21 3" is rejected and is not read as context 21.
    QTest::newRow("two-digit context") << "21 3 text" << false << 0 << 0 << "";
    QTest::newRow("letter for the showings") << "001 x text" << false << 0 << 0 << "";
    QTest::newRow("context only") << "001" << false << 0 << 0 << "";
    // Digits of other scripts are rejected even though Unicode counts them as digits.
    QTest::newRow("other script digits")
        << QString::fromUtf8("\u0660\u0660\u0661 3 text") << false << 0 << 0 << "";
}

void TestSuggestions::suggestionLine() {
    QFETCH(QString, line);
    QFETCH(bool, read);
    const auto suggestion = parseSuggestionLine(line);
    QCOMPARE(suggestion.has_value(), read);
    // A rejected line gives an empty optional, so its fields are not compared.
    if (!read) return;
    QTEST(suggestion->context, "context");
    QTEST(suggestion->showings, "showings");
    QTEST(suggestion->text, "text");
}

void TestSuggestions::atMost512PerLanguage_data() {
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("kept");
    QTest::newRow("511") << 511 << 511;
    QTest::newRow("512") << 512 << 512;
    QTest::newRow("513") << 513 << 512;
    QTest::newRow("600") << 600 << 512;
}

void TestSuggestions::atMost512PerLanguage() {
    QFETCH(int, written);
    QFETCH(int, kept);
    // For 513 lines written, numberedLines adds 51 comment lines, 564 lines in all, and the table
    // still holds 512 suggestions.
    const std::vector<Suggestion> table = parseSuggestions(numberedLines(written));
    QCOMPARE(int(table.size()), kept);
    // The last text shows that the first 512 are kept and the rest dropped: for 600 written it is
    // "suggestion 512".
    QCOMPARE(table.back().text, QStringLiteral("suggestion %1").arg(kept));
}

void TestSuggestions::loadsTheThreeLanguagesAndRestoresShowings() {
    TempApp app;
    // The Spanish file opens with a comment and has a blank line, both skipped, so two suggestions
    // load; the non-ASCII bytes are Windows-1252 and must decode as in "três".
    app.write(QStringLiteral("sug_esp.txt"),
              lines({"// espa\xf1ol", "001 2 uno", "", "002 1 dos"}));
    app.write(QStringLiteral("sug_eng.txt"), lines({"001 4 one"}));
    app.write(QStringLiteral("sug_por.txt"), lines({"021 5 um", "021 0 dois", "021 3 tr\xeas"}));
    Settings& s = app.ctx.settings;

    QVERIFY(loadSuggestions(app.ctx));
    QVERIFY(s.ui.suggestionsLoaded);
    QCOMPARE(int(s.ui.suggestions[Spanish].size()), 2);
    QCOMPARE(s.ui.suggestions[Spanish][1].text, QStringLiteral("dos"));
    QCOMPARE(int(s.ui.suggestions[English].size()), 1);
    QCOMPARE(s.ui.suggestions[English][0].showings, 4);
    QCOMPARE(int(s.ui.suggestions[Portuguese].size()), 3);
    QCOMPARE(s.ui.suggestions[Portuguese][2].text, QString::fromUtf8("três"));

    // Changes the loaded tables so the second load can be seen to refill them from the files.
    s.ui.suggestions[Spanish][0].showings = 0;
    s.ui.suggestions[English].clear();
    QVERIFY(loadSuggestions(app.ctx));
    // Reloading restores the showings from the file and discards the count kept in memory.
    QCOMPARE(s.ui.suggestions[Spanish][0].showings, 2);
    QCOMPARE(int(s.ui.suggestions[English].size()), 1);
    // A load that succeeds shows no message to the user.
    QVERIFY(app.feedback.messages.isEmpty());
}

void TestSuggestions::damagedFileLoadsWhatItCan() {
    TempApp app;
    QByteArray damaged(1, '\0');
    // The "kept" line ends in LF alone and still reads, while the stray bytes, the bare CR and the
    // lines that follow them are dropped.
    damaged += "\xff\xfe garbage\r\n001 3 kept\n\x01\x02\r\n\r\r\n";
    // A 5000-byte line of \xff must be skipped without ending the read, and the 003 line after it
    // has a zero byte where the showings digit belongs, so it is rejected.
    damaged += QByteArray(5000, '\xff') + "\r\n003 ";
    // The last line has no line terminator and is still read.
    damaged += QByteArray(1, '\0') + " a zero byte for the showings\r\n002 1 also kept";
    app.write(QStringLiteral("sug_esp.txt"), damaged);
    // An empty file and a file holding a single zero byte give empty tables, not an error.
    app.write(QStringLiteral("sug_eng.txt"), QByteArray());
    app.write(QStringLiteral("sug_por.txt"), QByteArray(1, '\0'));

    QVERIFY(loadSuggestions(app.ctx));
    const std::vector<Suggestion>& spanish = app.ctx.settings.ui.suggestions[Spanish];
    QCOMPARE(int(spanish.size()), 2);
    QCOMPARE(spanish[0].text, QStringLiteral("kept"));
    QCOMPARE(spanish[1].text, QStringLiteral("also kept"));
    QVERIFY(app.ctx.settings.ui.suggestions[English].empty());
    QVERIFY(app.ctx.settings.ui.suggestions[Portuguese].empty());
    // Damage within a file is never fatal; only a file that cannot be read is, as the next test
    // shows.
    QVERIFY(!app.ctx.settings.run.fatalError);
}

void TestSuggestions::unreadableFileIsError50_data() {
    QTest::addColumn<int>("missing");
    QTest::newRow("Spanish") << int(Spanish);
    QTest::newRow("English") << int(English);
    QTest::newRow("Portuguese") << int(Portuguese);
}

void TestSuggestions::unreadableFileIsError50() {
    QFETCH(int, missing);
    TempApp app;
    // Each row leaves out one of the three files, so loading needs every language's file.
    for (int language = 0; language < 3; ++language)
        if (language != missing) app.write(ShippedFiles[language], lines({"001 1 text"}));

    // On failure loadSuggestions returns false, writes "ERR 50" to the log, shows one error
    // message naming the missing file by its native path, sets fatalError, requests termination
    // exactly once and leaves suggestionsLoaded false.
    QVERIFY(!loadSuggestions(app.ctx));
    QVERIFY(app.logLines().contains(QStringLiteral("ERR 50")));
    QCOMPARE(app.feedback.messages.size(), 1);
    QCOMPARE(app.feedback.messages[0].text,
             QStringLiteral("E1: 50\n") +
                 QDir::toNativeSeparators(app.path(ShippedFiles[missing])));
    QCOMPARE(app.feedback.messages[0].kind, MessageKind::Error);
    QVERIFY(app.ctx.settings.run.fatalError);
    QCOMPARE(app.feedback.terminateRequests, 1);
    QVERIFY(!app.ctx.settings.ui.suggestionsLoaded);
}

void TestSuggestions::shippedFilesServeEveryContext() {
    for (const QString& name : ShippedFiles) {
        // Reads the real data files from TESSERA_DATA_DIR, not TempApp copies.
        const auto text = readTextLines(QStringLiteral(TESSERA_DATA_DIR "/") + name);
        QVERIFY2(text, qPrintable(name));
        const std::vector<Suggestion> table = parseSuggestions(*text);
        // Counts every non-empty line that is not a comment as a suggestion line, so a shipped
        // line of blanks only, which the parser rejects, fails this test.
        const auto suggestionLines =
            std::count_if(text->begin(), text->end(), [](const QString& l) {
                return !l.isEmpty() && !l.startsWith(QLatin1String("//"));
            });
        QVERIFY2(qsizetype(table.size()) == suggestionLines,
                 qPrintable(name + ": a line not read"));
        for (int context = 1; context <= 21; ++context) {
            const QString where = QStringLiteral("%1, context %2").arg(name).arg(context);
            // Each of contexts 1 to 21 needs at least one suggestion that can be shown
            // automatically.
            QVERIFY2(!eligibleSuggestions(table, context, false).empty(), qPrintable(where));
            // Contexts 12 to 20 never show the next button, so for them only the automatic check
            // above applies.
            const bool dialog = context >= 12 && context <= 20;
            QVERIFY2(dialog || nextButtonVisible(table, context), qPrintable(where));
        }
    }
}

void TestSuggestions::eligibility_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("any");
    QTest::addColumn<QList<int>>("numbers");
    // Context 5 automatically gets 1 and 4: number 2 has no text and number 3 has no showings
    // left.
    QTest::newRow("showings left, with text") << 5 << false << QList<int>{1, 4};
    // Asking with the third argument true adds the used-up number 3, but never the empty text of
    // number 2.
    QTest::newRow("next button adds the used up") << 5 << true << QList<int>{1, 3, 4};
    QTest::newRow("other context") << 6 << false << QList<int>{5};
    QTest::newRow("context without suggestions") << 7 << true << QList<int>{};
}

void TestSuggestions::eligibility() {
    QFETCH(int, context);
    QFETCH(bool, any);
    // Numbers are 1-based positions in the whole table, so the context 6 entry is number 5 even
    // though it is the only one of its context.
    const std::vector<Suggestion> table = {
        {5, "a", 2}, {5, "", 3}, {5, "c", 0}, {5, "d", 9}, {6, "e", 1}};
    QTEST(toList(eligibleSuggestions(table, context, any)), "numbers");
}

void TestSuggestions::usedUpContextShowsOnlyFromTheNextButton_data() {
    QTest::addColumn<bool>("any");
    QTest::addColumn<bool>("shown");
    QTest::newRow("automatically") << false << false;
    QTest::newRow("next button") << true << true;
}

void TestSuggestions::usedUpContextShowsOnlyFromTheNextButton() {
    QFETCH(bool, any);
    Choosing c;
    // Both suggestions of context 3 are used up, while context 4 still has showings, which must
    // not be taken instead.
    c.table({{3, "first", 0}, {3, "second", 0}, {4, "elsewhere", 5}});
    c.secondsSinceStart(5);
    const SuggestionChoice choice = chooseSuggestion(c.ctx, 3, true, any);
    QTEST(choice.show, "shown");
    QCOMPARE(choice.number != 0, any);
    // currentContext is recorded whether or not anything is shown, and the button stays available
    // because two suggestions have text.
    QCOMPARE(c.ctx.settings.ui.currentContext, 3);
    QVERIFY(choice.nextButton);
}

void TestSuggestions::digitZeroIsNeverShownAutomatically() {
    Choosing c;
    c.table({{2, "automatic", 9}, {2, "only by the button", 0}});
    // Twenty automatic requests all give number 1, since number 2 has no showings.
    for (int request = 0; request < 20; ++request) {
        const SuggestionChoice choice = chooseSuggestion(c.ctx, 2, true, false);
        QCOMPARE(choice.number, 1);
    }
    // The next button can take number 2, and it must, because number 1 is the current one and the
    // same suggestion is never chosen twice in a row.
    const SuggestionChoice next = chooseSuggestion(c.ctx, 2, true, true);
    QCOMPARE(next.number, 2);
    QVERIFY(next.show);
}

void TestSuggestions::nineInAHundredHoldBack_data() {
    QTest::addColumn<int>("showings");
    QTest::addColumn<bool>("any");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("draw");
    QTest::addColumn<bool>("shown");
    // The rows show a hold-back only when the choice is automatic, at most 2 showings are left,
    // more than 30 seconds have passed and the second draw is 8 or lower; a draw of 9 shows.
    QTest::newRow("draw 8, 2 left, 31 s") << 2 << false << 31 << 8 << false;
    QTest::newRow("draw 0, 1 left, an hour") << 1 << false << 3600 << 0 << false;
    QTest::newRow("draw 9") << 2 << false << 31 << 9 << true;
    QTest::newRow("3 left") << 3 << false << 31 << 0 << true;
    // Exactly 30 seconds does not count as more than 30, so it shows.
    QTest::newRow("30 s is not more than 30") << 2 << false << 30 << 0 << true;
    QTest::newRow("next button") << 2 << true << 31 << 0 << true;
    // The next button always shows, even a used-up suggestion long after start.
    QTest::newRow("next button, used up") << 0 << true << 3600 << 0 << true;
}

void TestSuggestions::nineInAHundredHoldBack() {
    QFETCH(int, showings);
    QFETCH(bool, any);
    QFETCH(int, seconds);
    QFETCH(int, draw);
    Choosing c;
    c.table({{8, "the only one", showings}});
    c.secondsSinceStart(seconds);
    // The first scripted draw picks the position and the second decides the hold-back.
    c.random.script = {0, draw};
    const SuggestionChoice choice = chooseSuggestion(c.ctx, 8, true, any);
    QCOMPARE(choice.number, 1);
    QTEST(choice.show, "shown");
    // Both draws are taken in every row, even when the hold-back cannot apply, so the number of
    // draws does not depend on the case.
    QCOMPARE(c.random.draws, 2);
}

void TestSuggestions::neverTheSameTwiceInARow_data() {
    QTest::addColumn<int>("eligible");
    QTest::addColumn<bool>("any");
    QTest::newRow("two, automatically") << 2 << false;
    QTest::newRow("two, next button") << 2 << true;
    QTest::newRow("five, automatically") << 5 << false;
}

void TestSuggestions::neverTheSameTwiceInARow() {
    QFETCH(int, eligible);
    QFETCH(bool, any);
    Choosing c;
    // The context 9 entry comes first, so every number chosen for context 1 is 2 or higher.
    std::vector<Suggestion> table = {{9, "of another context", 9}};
    for (int i = 0; i < eligible; ++i)
        table.push_back({1, QStringLiteral("suggestion %1").arg(i), 9});
    c.table(table);
    // Chance that keeps drawing the same position must not repeat the suggestion either.
    for (int stubbornDraw : {0, 1}) {
        // Scripts the same draw for every request, which would pick the same position each time if
        // chooseSuggestion did not step away from the current suggestion.
        c.random.script.assign(200, stubbornDraw);
        // Starts from whatever currentSuggestion holds, so the second pass also checks its first
        // pick against the last pick of the first pass.
        int previous = c.ctx.settings.ui.currentSuggestion;
        for (int request = 0; request < 50; ++request) {
            const SuggestionChoice choice = chooseSuggestion(c.ctx, 1, true, any);
            QVERIFY(choice.number >= 2);
            QVERIFY2(choice.number != previous, qPrintable(QString::number(request)));
            previous = choice.number;
        }
    }
}

void TestSuggestions::nextButton_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<std::vector<Suggestion>>("table");
    QTest::addColumn<bool>("visible");
    const std::vector<Suggestion> two = {{1, "a", 1}, {1, "b", 1}};
    QTest::newRow("two with text") << 1 << two << true;
    // Visibility counts suggestions with text, not showings left, so two used-up suggestions still
    // show the button.
    QTest::newRow("two used up") << 1 << std::vector<Suggestion>{{1, "a", 0}, {1, "b", 0}} << true;
    QTest::newRow("one with text")
        << 1 << std::vector<Suggestion>{{1, "a", 3}, {1, "", 3}} << false;
    QTest::newRow("other context") << 2 << two << false;
    // Dialog contexts 12 to 20 never show the button, even with three suggestions that have text.
    for (int dialog : {12, 15, 20}) {
        const std::vector<Suggestion> three = {
            {dialog, "a", 3}, {dialog, "b", 3}, {dialog, "c", 3}};
        QTest::addRow("dialog context %d", dialog) << dialog << three << false;
    }
    // Contexts 11 and 21, just outside the dialog range, show it.
    for (int window : {11, 21}) {
        const std::vector<Suggestion> pair = {{window, "a", 3}, {window, "b", 3}};
        QTest::addRow("context %d", window) << window << pair << true;
    }
}

void TestSuggestions::nextButton() {
    QFETCH(int, context);
    QFETCH(std::vector<Suggestion>, table);
    QTEST(nextButtonVisible(table, context), "visible");
    Choosing c;
    c.table(table);
    // chooseSuggestion must report the same visibility as nextButtonVisible.
    QTEST(chooseSuggestion(c.ctx, context, true, false).nextButton, "visible");
}

void TestSuggestions::closingPicksNothing() {
    Choosing c;
    c.table({{1, "a", 3}, {1, "b", 3}});
    c.ctx.settings.ui.currentSuggestion = 2;
    // With the third argument false nothing is picked: no suggestion, number 0, no random draw,
    // and currentSuggestion keeps its 2, though currentContext is still set and the button
    // reported.
    const SuggestionChoice choice = chooseSuggestion(c.ctx, 1, false, false);
    QVERIFY(!choice.show);
    QCOMPARE(choice.number, 0);
    QVERIFY(choice.nextButton);
    QCOMPARE(c.ctx.settings.ui.currentContext, 1);
    QCOMPARE(c.ctx.settings.ui.currentSuggestion, 2);
    QCOMPARE(c.random.draws, 0);
}

void TestSuggestions::showingCountsDown() {
    Choosing c;
    c.table({{1, "a", 2}, {1, "b", 0}});
    // takeSuggestion takes a 1-based number, returns the text and lowers its showings, here 2 to
    // 1.
    QCOMPARE(takeSuggestion(c.ctx.settings, 1), QStringLiteral("a"));
    QCOMPARE(c.suggestions()[0].showings, 1);
    // A suggestion with no showings left is still returned and stays at 0 rather than going
    // negative.
    QCOMPARE(takeSuggestion(c.ctx.settings, 2), QStringLiteral("b"));
    QCOMPARE(c.suggestions()[1].showings, 0);
    // A number past the end of the table, here 3 of 2, returns an empty string.
    QCOMPARE(takeSuggestion(c.ctx.settings, 3), QString());

    // The table in use follows the language.
    c.ctx.settings.ui.suggestions[English] = {{1, "in English", 4}};
    c.ctx.settings.install.currentLanguage = English;
    QCOMPARE(takeSuggestion(c.ctx.settings, 1), QStringLiteral("in English"));
    QCOMPARE(c.ctx.settings.ui.suggestions[English][0].showings, 3);
    // Only the English entry went from 4 to 3; the Spanish one keeps its 1.
    QCOMPARE(c.suggestions()[0].showings, 1);
}

void TestSuggestions::animationWaitsWhileSomeoneWorks_data() {
    QTest::addColumn<bool>("singleUser");
    QTest::addColumn<bool>("startingUp");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("quitting");
    QTest::addColumn<bool>("waits");
    // The rows show that a single-user install waits at work whatever loggedIn says, and otherwise
    // waits only when someone is logged in; starting up or quitting never waits.
    QTest::newRow("single user at work") << true << false << false << false << true;
    QTest::newRow("single user starting") << true << true << false << false << false;
    QTest::newRow("single user quitting") << true << false << false << true << false;
    QTest::newRow("nobody logged in") << false << false << false << false << false;
    QTest::newRow("logged in") << false << false << true << false << true;
    QTest::newRow("logged in, quitting") << false << false << true << true << false;
}

void TestSuggestions::animationWaitsWhileSomeoneWorks() {
    QFETCH(bool, singleUser);
    QFETCH(bool, startingUp);
    QFETCH(bool, loggedIn);
    QFETCH(bool, quitting);
    Settings s;
    s.install.singleUser = singleUser;
    s.run.startingUp = startingUp;
    s.run.userLoggedIn = loggedIn;
    s.run.terminateRequested = quitting;
    QTEST(animationWaits(s), "waits");
}

void TestSuggestions::animationsEndWhereTheLineIs() {
    const struct {
        SuggestionAnimation animation;
        int first;
        int last;
    } expected[] = {{SuggestionAnimation::Opening, ClosedPicture, OpenPicture},
                    {SuggestionAnimation::Closing, OpenPicture, ClosedPicture},
                    {SuggestionAnimation::Bounce, OpenPicture, OpenPicture}};
    for (const auto& e : expected) {
        const std::vector<AnimationFrame>& frames = animationFrames(e.animation);
        QCOMPARE(frames.front().picture, e.first);
        QCOMPARE(frames.back().picture, e.last);
        // One picture at a time, so the scroll moves without jumps.
        for (std::size_t i = 1; i < frames.size(); ++i)
            QCOMPARE(std::abs(frames[i].picture - frames[i - 1].picture), 1);
    }
}

void TestSuggestions::dialogEndGoesBackToThePlace_data() {
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("shown");
    // With request 0, places 1, 2 and 11 of the main window are given back as they are.
    QTest::newRow("dialog ends over the library") << 0 << 1 << 1;
    QTest::newRow("dialog ends over a closed book") << 0 << 2 << 2;
    QTest::newRow("dialog ends over the back cover") << 0 << 11 << 11;
    // Request 0 with place 0, a dialog context such as 15 or the editor window 21 gives 0, which
    // closes the line.
    QTest::newRow("no place yet: the line closes") << 0 << 0 << 0;
    QTest::newRow("a dialog is no place to go back to") << 0 << 15 << 0;
    QTest::newRow("the editor window is no place of the main window") << 0 << 21 << 0;
    // A non-zero request is returned unchanged whatever the place.
    QTest::newRow("other requests keep their context") << 15 << 1 << 15;
    QTest::newRow("a place asked for is shown") << 3 << 1 << 3;
}

void TestSuggestions::dialogEndGoesBackToThePlace() {
    QFETCH(int, requested);
    QFETCH(int, place);
    QFETCH(int, shown);
    QCOMPARE(contextToShow(requested, place), shown);
}

// Generates main with a QCoreApplication, enough since these tests open no window.
QTEST_GUILESS_MAIN(TestSuggestions)
#include "test_suggestions.moc"
