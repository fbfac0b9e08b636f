/*
 * Checks the language table: how one line of a language file becomes an entry, how a whole file
 * loads into entries numbered from 1, and what the load reports for a missing file or a wrong end
 * marker. Each loading test writes txt.txt into a temporary application folder, loads it through a
 * fresh LanguageTable and reads entries back by number. The last test loads the files shipped in
 * the data folder and requires every entry to be filled.
 */
#include "shell/languagetable.h"
#include "support/languagefile.h"
#include "support/tempapp.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void entryRule_data();
    void entryRule();
    void fullFileLoads();
    void furtherTexts_data();
    void furtherTexts();
    void skippedLinesUseNoEntryNumber();
    void wrongEndMarkers_data();
    void wrongEndMarkers();
    void longLineIsCut();
    void missingFileFailsToOpen();
    void shippedFilesAreComplete_data();
    void shippedFilesAreComplete();
};

// The rows fix the entry rule. A comment in braces runs to the first closing brace, or to the end
// of the line, and is removed. A closing brace outside a comment stays. Then one final @ is
// dropped, so a blank before it survives. For example, "x {c}@" loses "{c}" to give "x @", then
// loses the @, leaving "x ".
void TestLanguage::entryRule_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("entry");
    QTest::newRow("plain") << "Abrir"
                           << "Abrir";
    QTest::newRow("word, blank, @ keeps the blank") << "Libro @"
                                                    << "Libro ";
    QTest::newRow("only one @ dropped") << "a@@"
                                        << "a@";
    QTest::newRow("comment only") << "{ the shelf menu }"
                                  << "";
    QTest::newRow("comment between word and colon") << "Nombre {name label}:"
                                                    << "Nombre :";
    QTest::newRow("brace inside comment") << "a{ { }b"
                                          << "ab";
    QTest::newRow("closing brace outside comment stays") << "a}b"
                                                         << "a}b";
    QTest::newRow("unclosed comment runs to the end") << "a{bc"
                                                      << "a";
    QTest::newRow("lone @") << "@"
                            << "";
    QTest::newRow("@ after a comment") << "x {c}@"
                                       << "x ";
}

void TestLanguage::entryRule() {
    QFETCH(QString, line);
    QFETCH(QString, entry);
    QCOMPARE(LanguageTable::entryText(line), entry);
}

// Exactly Entries lines plus the marker load as Ok, with line n giving entry n. Numbers 0 and
// lastEntry() + 1 lie outside the table and give an empty string.
void TestLanguage::fullFileLoads() {
    TempApp app;
    app.write(QStringLiteral("txt.txt"), numberedFile(LanguageTable::Entries));
    LanguageTable table;
    QCOMPARE(table.load(app.path(QStringLiteral("txt.txt"))), LanguageTable::LoadResult::Ok);
    QCOMPARE(table.entry(1), QStringLiteral("T1"));
    QCOMPARE(table.entry(LanguageTable::Entries),
             QStringLiteral("T%1").arg(LanguageTable::Entries));
    QCOMPARE(table.entry(0), QString());
    QCOMPARE(table.entry(LanguageTable::lastEntry() + 1), QString());
}

// A file of the documented shape stops at the marker; one of the earlier shape has
// entry 622 before it; either may carry further texts after it. What a file lacks
// is the program's own text in the table's language.
void TestLanguage::furtherTexts_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("first");
    const int last = LanguageTable::lastEntry();
    // With only Entries lines, entry FirstFurther comes from furtherText(0), and the language
    // argument picks its English or Portuguese text.
    QTest::newRow("621 entries and the marker, English")
        << numberedFile(LanguageTable::Entries) << 1 << QString::fromUtf8(furtherText(0).english);
    QTest::newRow("621 entries and the marker, Portuguese")
        << numberedFile(LanguageTable::Entries) << 2
        << QString::fromUtf8(furtherText(0).portuguese);
    // An extra numbered line before the marker is taken as entry FirstFurther, so the file's T622
    // replaces the built-in text.
    QTest::newRow("622 entries and the marker")
        << numberedFile(LanguageTable::Entries + 1) << 0 << QStringLiteral("T622");
    QByteArray after = numberedFile(LanguageTable::Entries);
    // Lines after the marker fill FirstFurther to lastEntry in order, each named F plus its entry
    // number.
    for (int n = LanguageTable::FirstFurther; n <= last; ++n)
        after += "F" + QByteArray::number(n) + "\r\n";
    QTest::newRow("further texts after the marker") << after << 0 << QStringLiteral("F622");
}

// Whatever the file's shape, entry Entries keeps its file text, and no further entry may be empty
// or hold the marker line itself; the failing entry number is printed.
void TestLanguage::furtherTexts() {
    QFETCH(QByteArray, content);
    QFETCH(int, language);
    QFETCH(QString, first);
    TempApp app;
    app.write(QStringLiteral("txt.txt"), content);
    LanguageTable table;
    QCOMPARE(table.load(app.path(QStringLiteral("txt.txt")), language),
             LanguageTable::LoadResult::Ok);
    QCOMPARE(table.entry(LanguageTable::Entries),
             QStringLiteral("T%1").arg(LanguageTable::Entries));
    QCOMPARE(table.entry(LanguageTable::FirstFurther), first);
    for (int n = LanguageTable::FirstFurther; n <= LanguageTable::lastEntry(); ++n)
        QVERIFY2(!table.entry(n).isEmpty() && table.entry(n) != QStringLiteral(">>>end<<<"),
                 qPrintable(QString::number(n)));
}

// Comment-only and empty lines take no entry number: the two header lines with text become entries
// 1 and 2, and the numbered lines begin at entry 3.
void TestLanguage::skippedLinesUseNoEntryNumber() {
    TempApp app;
    // The single byte \xf3 must come back as U+00F3.
    QByteArray content = "{ header comment }\r\n\r\nOne @\r\n@\r\n{c}\r\nTw\xf3{accent}\r\n";
    // Two fewer numbered lines make room for the two header entries, so entry Entries holds
    // T(Entries-2). The blank line inserted after T1 checks that blank lines in the body are
    // skipped too.
    content += numberedFile(LanguageTable::Entries - 2).replace("T1\r\n", "T1\r\n\r\n");
    app.write(QStringLiteral("txt.txt"), content);
    LanguageTable table;
    QCOMPARE(table.load(app.path(QStringLiteral("txt.txt"))), LanguageTable::LoadResult::Ok);
    QCOMPARE(table.entry(1), QStringLiteral("One "));
    QCOMPARE(table.entry(2), QStringLiteral("Tw\u00f3"));
    QCOMPARE(table.entry(3), QStringLiteral("T1"));
    QCOMPARE(table.entry(LanguageTable::Entries),
             QStringLiteral("T%1").arg(LanguageTable::Entries - 2));
}

// Each row puts something other than the exact marker where it must follow entry Entries: the
// marker with a trailing blank, more entries, a file that ends early, or the marker one line too
// soon.
void TestLanguage::wrongEndMarkers_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("marker followed by a blank")
        << numberedFile(LanguageTable::Entries, ">>>end<<< ");
    QTest::newRow("ordinary entries in the marker's places")
        << numberedFile(LanguageTable::Entries + 2, QByteArray());
    QTest::newRow("file ends early") << numberedFile(300, QByteArray());
    QTest::newRow("marker too early") << numberedFile(LanguageTable::Entries - 1);
}

void TestLanguage::wrongEndMarkers() {
    QFETCH(QByteArray, content);
    TempApp app;
    app.write(QStringLiteral("txt.txt"), content);
    LanguageTable table;
    QCOMPARE(table.load(app.path(QStringLiteral("txt.txt"))),
             LanguageTable::LoadResult::BadEndMarker);
    QCOMPARE(table.entry(1), QStringLiteral("T1")); // what was read stays
}

// A 300-character line is kept as its first 255 characters and still counts as one entry, so
// Entries - 1 numbered lines after it complete the table.
void TestLanguage::longLineIsCut() {
    TempApp app;
    app.write(QStringLiteral("txt.txt"),
              QByteArray(300, 'w') + "\r\n" + numberedFile(LanguageTable::Entries - 1));
    LanguageTable table;
    QCOMPARE(table.load(app.path(QStringLiteral("txt.txt"))), LanguageTable::LoadResult::Ok);
    QCOMPARE(table.entry(1), QString(255, QLatin1Char('w')));
}

// Only a nonexistent path is given, so load must fail at opening. fileName gives an empty name for
// a language number it does not know, here 3.
void TestLanguage::missingFileFailsToOpen() {
    TempApp app;
    LanguageTable table;
    QCOMPARE(table.load(app.path(QStringLiteral("txt_esp.txt"))),
             LanguageTable::LoadResult::OpenFailed);
    QCOMPARE(LanguageTable::fileName(3), QString());
    QCOMPARE(LanguageTable::fileName(1), QStringLiteral("txt_eng.txt"));
}

void TestLanguage::shippedFilesAreComplete_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("exitQuestion");
    QTest::newRow("Spanish") << int(Spanish) << QStringLiteral("¿Quieres salir de Tessera?");
    QTest::newRow("English") << int(English) << QStringLiteral("Do you want to quit Tessera?");
    QTest::newRow("Portuguese") << int(Portuguese) << QStringLiteral("Queres sair do Tessera?");
}

void TestLanguage::shippedFilesAreComplete() {
    QFETCH(int, language);
    QFETCH(QString, exitQuestion);
    LanguageTable table;
    // TESSERA_DATA_DIR is joined to "/" as a string literal, so the build must define it as one.
    const QString path = QStringLiteral(TESSERA_DATA_DIR "/") + LanguageTable::fileName(language);
    QCOMPARE(table.load(path), LanguageTable::LoadResult::Ok);
    // Every entry, further ones included, must be filled in each shipped file.
    for (int n = 1; n <= LanguageTable::lastEntry(); ++n)
        QVERIFY2(!table.entry(n).isEmpty(), qPrintable(QString::number(n)));
    // Entry 57 is compared word for word, so a file whose entries have shifted by a line fails
    // here even when none is empty.
    QCOMPARE(table.entry(57), exitQuestion);
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "test_language.moc"
