/*
 * Tests how tips are counted, read and chosen by the interface/tips functions. Each test builds a
 * throwaway application folder with TempApp. Tip files are either written by hand or installed
 * from the shipped ones, and the language comes from the settings in app.ctx.
 */
#include "interface/tips.h"
#include "support/tempapp.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

class TestTips : public QObject {
    Q_OBJECT
private slots:
    void tipsAreTheNonEmptyLinesFromTheFifthCharacter();
    void choosing_data();
    void choosing();
    void unreadableFileStopsTheProgram_data();
    void unreadableFileStopsTheProgram();
    void shippedTipFiles_data();
    void shippedTipFiles();
};

void TestTips::tipsAreTheNonEmptyLinesFromTheFifthCharacter() {
    TempApp app;
    app.ctx.settings.install.currentLanguage = English;
    // The file has CRLF line ends and blank lines between tips; the single byte 0xE1 must come
    // back as á, so the file is read as Latin-1 rather than UTF-8.
    app.write(QStringLiteral("tip_eng.txt"), "001 First tip\r\n\r\n002 Second \xe1\r\n\r\n");
    QCOMPARE(countTips(app.ctx), std::optional<int>(2));
    QCOMPARE(readTip(app.ctx, 1), std::optional<QString>(QStringLiteral("First tip")));
    QCOMPARE(readTip(app.ctx, 2), std::optional<QString>(QStringLiteral("Second \u00e1")));
    // A number past the count yields an empty string, not an empty optional.
    QCOMPARE(readTip(app.ctx, 3), std::optional<QString>(QString()));
}

void TestTips::choosing_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("previous");
    QTest::addColumn<bool>("firstStart");
    QTest::addColumn<QList<int>>("allowed");
    // With no tips the choice is 0, and on a first start it is tip 1 whatever the count; with
    // three tips and previous 2, only 1 and 3 may come.
    QTest::newRow("no tips") << 0 << 0 << false << QList<int>{0};
    QTest::newRow("one tip") << 1 << 1 << false << QList<int>{1};
    QTest::newRow("first start") << 30 << 0 << true << QList<int>{1};
    QTest::newRow("two tips alternate") << 2 << 1 << false << QList<int>{2};
    QTest::newRow("never the previous") << 3 << 2 << false << QList<int>{1, 3};
}

void TestTips::choosing() {
    QFETCH(int, count);
    QFETCH(int, previous);
    QFETCH(bool, firstStart);
    QFETCH(QList<int>, allowed);
    TempApp app;
    // A fixed seed makes the 200 draws repeatable.
    app.random.seed(7);
    QSet<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int tip = chooseTip(app.ctx, count, previous, firstStart);
        QVERIFY2(allowed.contains(tip), qPrintable(QString::number(tip)));
        seen << tip;
    }
    // Every allowed tip must show up at least once, so a chooser that keeps returning the same one
    // fails.
    QCOMPARE(seen.size(), allowed.size());
}

void TestTips::unreadableFileStopsTheProgram_data() {
    QTest::addColumn<bool>("counting");
    QTest::addColumn<int>("error");
    QTest::newRow("counting") << true << 52;
    QTest::newRow("reading") << false << 51;
}

void TestTips::unreadableFileStopsTheProgram() {
    QFETCH(bool, counting);
    QFETCH(int, error);
    // No tip file is written, so both countTips and readTip meet a missing file.
    TempApp app;
    if (counting)
        QVERIFY(!countTips(app.ctx));
    else
        QVERIFY(!readTip(app.ctx, 1));
    QCOMPARE(app.ctx.settings.run.errorNumber, error);
    QVERIFY(app.ctx.settings.run.fatalError);
    // value(0) yields an empty message if none was sent, so the comparison fails instead of
    // reading out of range; the path named is the Spanish file.
    QCOMPARE(app.feedback.messages.value(0).text,
             QStringLiteral("E1: %1\n").arg(error) +
                 QDir::toNativeSeparators(app.path(QStringLiteral("tip_esp.txt"))));
}

void TestTips::shippedTipFiles_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Spanish") << int(Spanish);
    QTest::newRow("English") << int(English);
    QTest::newRow("Portuguese") << int(Portuguese);
}

void TestTips::shippedTipFiles() {
    QFETCH(int, language);
    TempApp app;
    app.install({tipFileName(language)});
    app.ctx.settings.install.currentLanguage = language;
    const auto count = countTips(app.ctx);
    // Every shipped tip must be longer than 20 characters and must not start with a blank, which
    // checks the cut at the fifth character against the real files.
    QVERIFY(count && *count >= 20);
    for (int n = 1; n <= *count; ++n) {
        const QString tip = readTip(app.ctx, n).value_or(QString());
        QVERIFY2(tip.size() > 20 && !tip.startsWith(QLatin1Char(' ')), qPrintable(tip));
    }
}

QTEST_GUILESS_MAIN(TestTips)
#include "test_tips.moc"
