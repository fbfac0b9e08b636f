/*
 * Checks the guards on memo and line fields. Characters the book file's code page cannot encode
 * are dropped, and a single-line memo loses its line breaks. A memo is also cut to its capacity,
 * and the caret lands just after the kept text. Each test hands a TempApp's ctx to the guard
 * before any text goes in, and the last test checks that the guard's notes differ in every
 * language.
 */
#include "forms/textguard.h"
#include "support/tempapp.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace tessera;

// Text typed or pasted into a field that ends in a book file: what the code page cannot
// hold never gets in, and a memo keeps to its capacity and its lines.
class TestTextGuard : public QObject {
    Q_OBJECT
private slots:
    void memoKeepsWhatTheFileCanHold_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<bool>("severalLines");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("caret");
        QTest::newRow("code page letters stay")
            << QStringLiteral("Año€ çé") << 255 << false << QStringLiteral("Año€ çé") << 7;
        QTest::newRow("a character with no byte goes")
            << QStringLiteral("a\u4e2db") << 255 << false << QStringLiteral("ab") << 2;
        // The emoji takes two UTF-16 units and both go together, so the four units become "xy" and
        // the caret ends at 2, not 3.
        QTest::newRow("a surrogate pair goes whole")
            << QStringLiteral("x\U0001F600y") << 255 << false << QStringLiteral("xy") << 2;
        QTest::newRow("one line: breaks go")
            << QStringLiteral("one\ntwo") << 255 << false << QStringLiteral("onetwo") << 6;
        QTest::newRow("several lines: breaks stay")
            << QStringLiteral("one\ntwo") << 255 << true << QStringLiteral("one\ntwo") << 7;
        QTest::newRow("cut to the capacity")
            << QStringLiteral("abcdef") << 4 << false << QStringLiteral("abcd") << 4;
    }
    void memoKeepsWhatTheFileCanHold() {
        QFETCH(QString, pasted);
        QFETCH(int, capacity);
        QFETCH(bool, severalLines);
        QFETCH(QString, kept);
        QFETCH(int, caret);
        test::TempApp app;
        QPlainTextEdit memo;
        // The guard is installed before the insert, so the pasted text passes through it.
        guardMemo(memo, capacity, severalLines ? MemoLines::Several : MemoLines::Single, app.ctx);
        memo.insertPlainText(pasted);
        QCOMPARE(memo.toPlainText(), kept);
        QCOMPARE(memo.textCursor().position(), caret);
    }

    void memoCaretStaysAmongTheKeptCharacters() {
        test::TempApp app;
        QPlainTextEdit memo;
        guardMemo(memo, 255, MemoLines::Single, app.ctx);
        memo.setPlainText(QStringLiteral("abcd"));
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(2);
        memo.setTextCursor(cursor);
        // At position 2 of "abcd" the unencodable character is dropped and X lands between b and
        // c, so the caret ends at 3, just after X.
        memo.insertPlainText(QStringLiteral("\u4e2dX"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("abXcd"));
        QCOMPARE(memo.textCursor().position(), 3);
    }

    void lineRefusesWhatTheFileCannotHold() {
        test::TempApp app;
        QLineEdit field;
        // 24 is more than any text inserted here, so only the character filter changes the result.
        field.setMaxLength(24);
        guardLine(field, app.ctx);
        field.insert(QStringLiteral("Año"));
        // The whole insert is refused and the earlier "Año" stays as it was.
        field.insert(QStringLiteral("\u4e2d"));
        QCOMPARE(field.text(), QStringLiteral("Año"));
        field.insert(QStringLiteral(" 5€"));
        QCOMPARE(field.text(), QStringLiteral("Año 5€"));
    }

    void noteInEachLanguage() {
        QSet<QString> texts;
        for (int language = 0; language < 3; ++language)
            for (GuardNote note : {GuardNote::Character, GuardNote::Length})
                texts.insert(guardNoteText(note, language));
        // Three languages times two notes gives 6, so a text shared by any two entries would
        // shrink the set.
        QCOMPARE(texts.size(), 6);
    }
};

QTEST_MAIN(TestTextGuard)
#include "test_textguard.moc"
