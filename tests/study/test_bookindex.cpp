// The record index, the topic table and what the topics page and the summary show of them.
#include "bookfiles/questiondb.h"
#include "study/bookfixture.h"
#include "study/bookindex.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
struct Indexed : TempApp {
    explicit Indexed(const QList<RecordRecipe>& recipes) {
        write(QStringLiteral("database.db"), recordFile(recipes, clock.moment));
        built = index.build(db, QStringLiteral("Todos"), now(), [this](int p) { progress << p; });
    }
    // The clock moment as a day count. Build and averageAge both get this value, so recipe ages
    // are days before this moment.
    double now() const { return toDayCount(clock.moment); }
    QuestionDatabase db{ctx};
    BookIndex index;
    QList<int> progress;
    bool built = false;
};

// A recipe for one record with its topic name, its level and an age in days. The name is read as
// UTF-8 so accented names keep their letters, and every other recipe field keeps its default.
RecordRecipe at(const char* tema, int nivel, double age = 0) {
    RecordRecipe r;
    r.tema = QString::fromUtf8(tema);
    r.nivel = nivel;
    r.ageDays = age;
    return r;
}

// Study parameters in which only the pool bounds are set; poolValue and topicRows read these
// bounds.
StudyParameters pool(quint16 min, quint16 max) {
    StudyParameters p;
    p.poolMin = min;
    p.poolMax = max;
    return p;
}
} // namespace

class TestBookIndex : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the number of topic names the records cycle through, the record count, the
    // expected topic count, whether the table overflowed and the records of the last topic. Record
    // n carries the ((n − 1) mod topics + 1)th name, as the final check assumes. So in "30
    // topics", names 22 to 30 all fold into topic 22, which gives 9 records.
    void topicsAreNumberedByFirstAppearance_data() {
        QTest::addColumn<int>("topics");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("topicCount");
        QTest::addColumn<bool>("overflow");
        QTest::addColumn<int>("lastTopicRecords");
        // Zero topics for an empty file even though one name is asked for: topics are only counted
        // from records.
        QTest::newRow("no records") << 1 << 0 << 0 << false << 0;
        QTest::newRow("one topic") << 1 << 3 << 1 << false << 3;
        QTest::newRow("22 topics") << 22 << 44 << 22 << false << 2;
        // The 23rd name is counted under topic 22 with its records.
        QTest::newRow("23 topics") << 23 << 46 << 22 << true << 4;
        QTest::newRow("30 topics") << 30 << 30 << 22 << true << 9;
    }
    // Topic 0 stands for the whole book. It carries the name given to build and counts every
    // record, overflow or not.
    void topicsAreNumberedByFirstAppearance() {
        QFETCH(int, topics);
        QFETCH(int, records);
        QFETCH(int, topicCount);
        QFETCH(bool, overflow);
        QFETCH(int, lastTopicRecords);
        Indexed book(topicsRecords(topics, records));
        QVERIFY(book.built);
        QCOMPARE(book.index.recordCount(), records);
        QCOMPARE(book.index.topicCount(), topicCount);
        QCOMPARE(book.index.overflowed(), overflow);
        QCOMPARE(book.index.topic(0).name, QStringLiteral("Todos"));
        QCOMPARE(book.index.topic(0).records, records);
        // Only a book of one topic comes with its topic ticked.
        for (int t = 1; t <= BookIndex::MaxTopics; ++t)
            QCOMPARE(book.index.isSelected(t), t == 1 && topicCount == 1);
        // With no records there is no topic 1 or last topic to look at.
        if (topicCount == 0) return;
        QCOMPARE(book.index.topic(1).name, QStringLiteral("T1"));
        QCOMPARE(book.index.topic(topicCount).records, lastTopicRecords);
        // The last record's topic follows the cycling, capped at 22. In "23 topics", record 46 has
        // name (45 mod 23) + 1 = 23, which is stored as 22.
        QCOMPARE(book.index.record(records).topic,
                 quint8(std::min((records - 1) % topics + 1, 22)));
    }

    // Topics match only on exact names. A change of case ("verbos") or a trailing space ("Verbos
    // ") opens a new topic, while a second "Verbos" at another level joins topic 1. So Verbos,
    // verbos, "Verbos " and Años are topics 1 to 4, numbered by first appearance.
    void topicNamesCompareExactly() {
        Indexed book({at("Verbos", 1), at("verbos", 1), at("Verbos ", 1), at("Verbos", 2),
                      at("Años", 3), at("Años", 3)});
        QCOMPARE(book.index.topicCount(), 4);
        QCOMPARE(book.index.topic(1).records, 2);
        QCOMPARE(book.index.topic(4).name, QStringLiteral("Años"));
        QCOMPARE(book.index.record(4).topic, quint8(1));
        QCOMPARE(book.index.record(6).topic, quint8(4));
    }

    // Topic A holds three records at level 2: a plain one, one marked noPreguntar and one marked
    // as a comment. All three are records, only the plain one is askable, and only the comment is
    // not a question. Topic B's records are askable at levels 0, 13 and 5.
    void countsByLevelKeepExcludedAndCommentsApart() {
        RecordRecipe skipped = at("A", 2);
        skipped.noPreguntar = true;
        RecordRecipe comment = at("A", 2);
        comment.comentario = true;
        RecordRecipe basic = at("B", 0);
        basic.basic = true;
        RecordRecipe both = at("B", 13);
        both.basic = true;
        both.extended = true;
        // Only the low byte of Nivel is the level.
        Indexed book({at("A", 2), skipped, comment, basic, both, at("B", 0x100 + 5)});
        const TopicEntry& a = book.index.topic(1);
        QCOMPARE(a.records, 3);
        QCOMPARE(a.recordsByLevel[2], 3);
        QCOMPARE(a.askable, 1);
        QCOMPARE(a.askableByLevel[2], 1);
        QCOMPARE(a.questions, 2); // the skipped one is still a question
        QCOMPARE(a.questionsByLevel[2], 2);
        QVERIFY(book.index.record(2).excluded);
        QVERIFY(book.index.record(3).excluded);
        QVERIFY(!book.index.record(1).excluded);
        // 0x105 is 261; its low byte, 5, is the level.
        QCOMPARE(book.index.record(6).level, quint8(5));
        const TopicEntry& all = book.index.topic(0);
        QCOMPARE(all.records, 6);
        // All six records less the two excluded ones: the plain A, the two basic ones and the
        // level-5 B.
        QCOMPARE(all.askable, 4);
        QCOMPARE(all.askableByLevel[0], 1);
        QCOMPARE(all.askableByLevel[13], 1);
        QCOMPARE(all.askableByLevel[5], 1);
        // A record flagged both basic and extended counts in both tallies, so basic is 2 and
        // extended is 1.
        QCOMPARE(book.index.basicVocabulary(), 2);
        QCOMPARE(book.index.extendedVocabulary(), 1);
    }

    // The pass reports progress as the percentage grows, never once per record.
    void progressMovesByWholePercents() {
        // A thousand records give at most one report per percent; the reports rise strictly and
        // end at 100.
        Indexed book(topicsRecords(3, 1000));
        QVERIFY(!book.progress.isEmpty());
        QVERIFY(book.progress.size() <= 100);
        QCOMPARE(book.progress.last(), 100);
        for (int i = 1; i < book.progress.size(); ++i)
            QVERIFY(book.progress[i] > book.progress[i - 1]);
        // An empty file reports no progress at all.
        Indexed empty({});
        QVERIFY(empty.progress.isEmpty());
    }

    // No database.db is written here, so the build fails and leaves no records. It is called
    // without a progress callback.
    void aRecordFileThatCannotBeReadFails() {
        TempApp app;
        QuestionDatabase db(app.ctx);
        BookIndex index;
        QVERIFY(!index.build(db, QStringLiteral("Todos"), 0));
        QCOMPARE(index.recordCount(), 0);
    }

    void poolValue_data() {
        QTest::addColumn<QList<int>>("levels"); // one askable record per entry, topic A
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        // Levels 0, 10 and 13 lie outside 1 to 9 and weigh nothing, so P is 0 and the value sits
        // at the floor, −100.
        QTest::newRow("nothing in learning") << QList<int>{0, 0, 10, 13} << 0 << 300 << -100;
        // 10 x (10 - 5) x 111 = 5550: P = 55, 55 x 200 div 300 - 100.
        QTest::newRow("half-way") << QList<int>(10, 5) << 0 << 300 << -64;
        // 100 × (10 − 1) × 111 = 99900, so P = 999, which is clamped to the maximum 300 and maps
        // to 100.
        QTest::newRow("clamped full") << QList<int>(100, 1) << 0 << 300 << 100;
        // 9 x 111 = 999: P = 9, under the minimum of 20.
        QTest::newRow("clamped to the minimum") << QList<int>{1} << 20 << 300 << -100;
        // 30 × 1 × 111 = 3330, so P = 33, and 33 × 200 div 100 − 100 = −34.
        QTest::newRow("level 9") << QList<int>(30, 9) << 0 << 100 << -34;
        // When the minimum equals the maximum there is no span to scale into, and the value is
        // −100.
        QTest::newRow("no room") << QList<int>(10, 5) << 300 << 300 << -100;
    }
    // The poolValue overload for one topic number and the one for a list of topics must give the
    // same value for topic 1 alone.
    void poolValue() {
        QFETCH(QList<int>, levels);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QList<RecordRecipe> recipes;
        for (int level : levels)
            recipes << at("A", level);
        // Records of another topic and excluded ones do not weigh.
        RecordRecipe skipped = at("A", 1);
        skipped.noPreguntar = true;
        recipes << skipped << at("B", 1) << at("B", 1);
        Indexed book(recipes);
        const StudyParameters p = pool(quint16(min), quint16(max));
        QCOMPARE(book.index.poolValue(1, p), value);
        QCOMPARE(book.index.poolValue(std::vector<int>{1}, p), value);
        // Two topics weigh together: 2 x 999 more.
        if (max > min) {
            // Recomputes the weight of topics 1 and 2 with the same rule the rows use: (10 −
            // level) × 111 for each askable record at levels 1 to 9.
            const qint64 load = [&] {
                qint64 l = 2 * 999;
                for (int level : levels)
                    if (level >= 1 && level <= 9) l += (10 - level) * 111;
                return l;
            }();
            // The load div 100 is clamped to the bounds, then scaled from [min, max] to [−100,
            // 100]. For "half-way", 1998 + 5550 = 7548 gives P = 75, and 75 × 200 div 300 − 100 =
            // −50.
            const qint64 p2 = std::clamp<qint64>(load / 100, min, max);
            QCOMPARE(book.index.poolValue(std::vector<int>{1, 2}, p),
                     int((p2 - min) * 200 / (max - min) - 100));
        }
    }

    // Only learned, askable records enter the average. The level-0 record (age 50) and the skipped
    // one (age 100) are left out, so topic A averages (2.0 + 3.5) / 2 = 2.75 and the whole book
    // averages (2.0 + 3.5 + 10.0) / 3.
    void averageAgeCountsLearnedAskableRecords() {
        RecordRecipe skipped = at("A", 3, 100);
        skipped.noPreguntar = true;
        Indexed book({at("A", 1, 2.0), at("A", 4, 3.5), at("A", 0, 50), skipped, at("B", 2, 10.0)});
        QCOMPARE(book.index.averageAge(1, book.now()), 2.75);
        QCOMPARE(book.index.averageAge(2, book.now()), 10.0);
        QCOMPARE(book.index.averageAge(0, book.now()), 15.5 / 3);
        // A topic whose only record is new averages 0.0.
        Indexed fresh({at("A", 0, 5)});
        QCOMPARE(fresh.index.averageAge(1, fresh.now()), 0.0);
    }

    // Ticking one topic leaves the others unticked. Clear empties the table and the selection and
    // renames topic 0, and topic 1 then reads as an entry with no records.
    void selectionAndClearing() {
        Indexed book(topicsRecords(2, 4));
        book.index.setSelected(2, true);
        QVERIFY(book.index.isSelected(2));
        QVERIFY(!book.index.isSelected(1));
        book.index.clear(QStringLiteral("Otra"));
        QVERIFY(!book.index.isSelected(2));
        QCOMPARE(book.index.topicCount(), 0);
        QCOMPARE(book.index.recordCount(), 0);
        QCOMPARE(book.index.topic(0).name, QStringLiteral("Otra"));
        QCOMPARE(book.index.topic(1).records, 0);
    }

    // Three topics: ten level-5 records in A (pool −64, as in the "half-way" pool row), two new
    // records in B and one excluded record in C. Rows come only for topics 1 to topicCount, in
    // topic order.
    void topicRowsShowPoolGaugeAndAge() {
        RecordRecipe skipped = at("C", 4);
        skipped.noPreguntar = true;
        QList<RecordRecipe> recipes;
        for (int i = 0; i < 10; ++i)
            recipes << at("A", 5, 1.239);    // pool -64, gauge 18
        recipes << at("B", 0) << at("B", 0); // all new
        recipes << skipped;                  // nothing askable
        Indexed book(recipes);
        const auto rows = topicRows(book.index, pool(0, 300), book.now());
        QCOMPARE(int(rows.size()), 3);
        QCOMPARE(rows[0].name, QStringLiteral("A"));
        // The pool text is four characters wide, padded on the left, as " -64" beside "-100"
        // shows.
        QCOMPARE(rows[0].poolText, QStringLiteral(" -64"));
        // A gauge of 18 lies in the 10 to 20 band, which gives the colour checked in
        // gaugeColourBands.
        QCOMPARE(rows[0].gauge, 18);
        QCOMPARE(rows[0].gaugeColour, quint32(13382451));
        QVERIFY(!rows[0].allNew);
        QVERIFY(rows[0].tickable);
        // Age 1.239 is shown truncated, not rounded.
        QCOMPARE(rows[0].ageText, QStringLiteral("1.23"));
        QCOMPARE(rows[0].askable, 10);
        QCOMPARE(rows[0].newAskable, 0);

        // A topic whose askable records are all new gets a full gauge in its own colour and a
        // blank pool figure.
        QVERIFY(rows[1].allNew);
        QCOMPARE(rows[1].gauge, 100);
        QVERIFY(rows[1].poolText.trimmed().isEmpty());
        QCOMPARE(rows[1].gaugeColour, NewTopicGaugeColour);
        QCOMPARE(rows[1].newAskable, 2);
        QCOMPARE(rows[1].ageText, QStringLiteral("0.00"));

        // A topic with nothing askable cannot be ticked and shows the floor −100 with an empty
        // gauge, yet its record still counts as a question.
        QVERIFY(!rows[2].tickable);
        QVERIFY(!rows[2].allNew);
        QCOMPARE(rows[2].poolText, QStringLiteral("-100"));
        QCOMPARE(rows[2].gauge, 0);
        QCOMPARE(rows[2].questions, 1);
        QCOMPARE(rows[2].askable, 0);

        // The totals row has no name and adds up the three topics: 10 + 2 askable, 13 questions
        // including the excluded one, and 1.23 as the age of the learned records only.
        const TopicRowView totals = totalsRow(book.index, book.now());
        QVERIFY(totals.name.isEmpty());
        QCOMPARE(totals.newAskable, 2);
        QCOMPARE(totals.askable, 12);
        QCOMPARE(totals.questions, 13);
        QCOMPARE(totals.ageText, QStringLiteral("1.23"));
        // An index built from no records yields no rows.
        QVERIFY(topicRows(Indexed({}).index, pool(0, 300), 0).empty());
    }

    // Each band is listed by both of its ends, so moving any edge by one makes a row fail. Rows
    // are named by their gauge value.
    void gaugeColourBands_data() {
        QTest::addColumn<int>("gauge");
        QTest::addColumn<quint32>("colour");
        const QList<std::pair<int, quint32>> bands = {
            {0, 10027059},  {9, 10027059}, {10, 13382451}, {20, 13382451}, {21, 10053171},
            {32, 10053171}, {33, 6723891}, {44, 6723891},  {45, 3394611},  {55, 3394611},
            {56, 3381606},  {67, 3381606}, {68, 3368601},  {79, 3368601},  {80, 3368652},
            {90, 3368652},  {91, 3355647}, {100, 3355647}};
        for (const auto& [gauge, colour] : bands)
            QTest::addRow("%d", gauge) << gauge << colour;
    }
    void gaugeColourBands() {
        QFETCH(int, gauge);
        QFETCH(quint32, colour);
        QCOMPARE(gaugeColour(gauge), colour);
    }

    void ageTextTruncates_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << QStringLiteral("0.00");
        QTest::newRow("truncated, not rounded") << 1.239 << QStringLiteral("1.23");
        // 1.15 has no exact binary value and is stored a hair below it. This row checks that
        // truncating to hundredths does not drop it to 1.14.
        QTest::newRow("exact hundredths") << 1.15 << QStringLiteral("1.15");
        // 12.999 stays 12.99 instead of rounding up to 13.00.
        QTest::newRow("just below a whole day") << 12.999 << QStringLiteral("12.99");
        QTest::newRow("long ago") << 3650.5 << QStringLiteral("3650.50");
        // A negative age keeps its sign.
        QTest::newRow("answered in the future") << -0.5 << QStringLiteral("-0.50");
    }
    void ageTextTruncates() {
        QFETCH(double, days);
        QFETCH(QString, text);
        QCOMPARE(ageText(days), text);
    }

    // Below 1048576 bytes the size is shown in whole kilobytes (bytes div 1024), with thousands
    // grouped as the locale groups them. From 1048576 up it is shown in megabytes with one
    // truncated decimal after a comma, and the locale supplies only the grouping.
    void bookSizeText_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("empty") << qint64(0) << english << QStringLiteral("0 Kb");
        QTest::newRow("under a kilobyte") << qint64(1023) << english << QStringLiteral("0 Kb");
        // 1048575 div 1024 = 1023, still shown in kilobytes.
        QTest::newRow("last Kb size") << qint64(1048575) << english << QStringLiteral("1,023 Kb");
        QTest::newRow("grouping of the locale")
            << qint64(1048575) << german << QStringLiteral("1.023 Kb");
        QTest::newRow("first Mb size") << qint64(1048576) << english << QStringLiteral("1,0 Mb");
        // 1572863 bytes is 1.4999… Mb, shown as 1,4.
        QTest::newRow("tenths truncated")
            << qint64(1048576 * 15 / 10 - 1) << english << QStringLiteral("1,4 Mb");
        QTest::newRow("64 MiB") << qint64(64) * 1048576 << english << QStringLiteral("64,0 Mb");
        // 1024 Mb gets the English group comma as well as the decimal comma.
        QTest::newRow("grouped megabytes")
            << qint64(1024) * 1048576 << english << QStringLiteral("1,024,0 Mb");
    }
    void bookSizeText() {
        QFETCH(qint64, bytes);
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QCOMPARE(tessera::bookSizeText(bytes, locale), text);
    }
};

QTEST_GUILESS_MAIN(TestBookIndex)
#include "test_bookindex.moc"
