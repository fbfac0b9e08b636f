#pragma once

// Cases the editor page and the editor window share: both run their record commands
// through one controller, so each case holds for both.
#include <QString>
#include <QtTest>

namespace tessera::test {

// A shown record with a change gives way to another: how it is asked to ("row": another
// row clicked, "down": the Down key), the answer to the question (keep the change), and
// whether the record has lost its topic so that the save is refused. Each editor adds
// the ways of its own (another page, another tab, closing).
inline void settlingCases() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("emptyTopic");
    QTest::newRow("another row, kept") << QStringLiteral("row") << true << false;
    QTest::newRow("another row, dropped") << QStringLiteral("row") << false << false;
    QTest::newRow("the Down key, kept") << QStringLiteral("down") << true << false;
    QTest::newRow("the Down key, dropped") << QStringLiteral("down") << false << false;
    QTest::newRow("a refused save keeps the record") << QStringLiteral("row") << true << true;
}

} // namespace tessera::test
