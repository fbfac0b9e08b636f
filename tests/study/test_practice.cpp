// The practice over an open book: presenting questions (shuffled options, marked
// solutions) and recording answers in the record file, the index, the visit's counters
// and the activity file.
#include "bookfiles/activity.h"
#include "study/bookfixture.h"
#include "study/openbook.h"
#include "study/practice.h"

#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

using namespace tessera;
using namespace tessera::test;

namespace {
// Options 2 and 5 are empty and the other four differ, so a test can tell where each option went
// after a shuffle and which record position a text comes from.
const std::array<QString, rec::OptionCount> GappedOptions = {"A1", "", "A3", "A4", "", "A6"};

// Records for the raw record file of a book: topic T1 unless said otherwise.
QuestionRecord question(const QDateTime& now, const QString& tema = QStringLiteral("T1")) {
    // The record's own moment is two days before the given one; the desk's clock is a separate
    // value, which is why answer moments are compared with desk.now() rather than with this.
    QuestionRecord r = newRecord(now.addDays(-2));
    r.Tema = tema;
    r.Pregunta = QStringLiteral("¿Capital de Francia?");
    r.Respuesta = QStringLiteral("París");
    return r;
}

// Images are concatenated in list order, so record n starts at byte (n - 1) * rec::Size of the
// record file; stored() slices it back on that rule.
QByteArray imagesOf(const QList<QuestionRecord>& records) {
    QByteArray bytes;
    for (const QuestionRecord& r : records)
        bytes += encodeRecord(r);
    return bytes;
}

// A desk with the book "Libro" open, made of the given records, topic 1 ticked.
struct PracticeDesk : BookDesk {
    // The installation mode is set before the book is added and opened. Opening can fail, so the
    // result is kept in opened for each test to check rather than asserted here.
    explicit PracticeDesk(const QList<QuestionRecord>& records, bool singleUser = true) {
        ctx.settings.install.singleUser = singleUser;
        BookRecipe recipe;
        recipe.rawRecords = imagesOf(records);
        addBook(QStringLiteral("Libro"), recipe);
        // Every book name resolves to 17, the book number the activity records are expected to
        // carry.
        book.setNetworkBookLookup([](const QString&) { return 17; });
        opened = book.open(QStringLiteral("Libro")) == OpenResult::Opened;
        // Only topic 1 is ticked, so records of topic T2 are never offered by next().
        book.index().setSelected(1, true);
        // A fixed seed makes the desk's draws repeat from run to run.
        random.seed(7);
    }
    // n is 1-based and read straight from the file on disk: for n = 3 the slice starts at 2 *
    // rec::Size, so it shows what was written, not what the index holds.
    QuestionRecord stored(int n) const {
        return decodeRecord(
            read(QStringLiteral("database.db")).mid((n - 1) * rec::Size, rec::Size));
    }
    // The file is split into act::Size chunks; a trailing partial chunk fails the loop test and is
    // dropped.
    QList<ActivityRecord> activity() const {
        const QByteArray bytes = read(QStringLiteral("stat.dat"));
        QList<ActivityRecord> records;
        for (qsizetype at = 0; at + act::Size <= bytes.size(); at += act::Size)
            records << decodeActivity(bytes.mid(at, act::Size));
        return records;
    }
    // The desk clock as a day count, the unit of HoraPregunta, lastAnswer and activity moments.
    double now() const { return toDayCount(clock.moment); }
    // Declared before practice, because members are built in declaration order and practice holds
    // the book; both exist before the constructor body opens the book.
    OpenBook book{ctx, library};
    Practice practice{ctx, book};
    bool opened = false;
};
} // namespace

// Each private slot is one test case; a slot with a _data companion runs once for each row it
// adds.
class TestPractice : public QObject {
    Q_OBJECT
private slots:
    void shuffledOptionsPutTheEmptyOnesLast_data() {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no swap") << QList<int>{} << QStringList{"A1", "A3", "A4", "A6", "", ""};
        // Positions 1 and 3 swap first; the empty ones then move to the end in order.
        QTest::newRow("1 and 3 swap")
            << QList<int>{0, 2} << QStringList{"A3", "A1", "A4", "A6", "", ""};
        // The scripted draws 5 and 1 swap positions 6 and 2, giving A1 A6 A3 A4 with the empties
        // already last; in the row above, 0 and 2 give A3, empty, A1, A4, empty, A6, and the
        // empties then move to the end.
        QTest::newRow("6 and 2 swap")
            << QList<int>{5, 1} << QStringList{"A1", "A6", "A3", "A4", "", ""};
    }
    void shuffledOptionsPutTheEmptyOnesLast() {
        QFETCH(QList<int>, draws);
        QFETCH(QStringList, shown);
        QuestionRecord r;
        r.Opcion = GappedOptions;
        ScriptedRandom random;
        // Scripted draws are consumed in order; with no script the row expects the options
        // unchanged apart from the empties moving last.
        random.script.assign(draws.begin(), draws.end());
        const auto options = shuffledOptions(r, random);
        QCOMPARE(QStringList(options.begin(), options.end()), shown);
        // The number of draws is the same, 24, whatever the script holds.
        QCOMPARE(random.draws, 24);
    }

    // Whatever the draws, options 2 and 5 empty leave four options at the first four places.
    void anyShuffleKeepsTheOptions() {
        QuestionRecord r;
        r.Opcion = GappedOptions;
        QStringList wanted = {"A1", "A3", "A4", "A6"};
        QSet<QStringList> orders;
        // Two hundred seeded runs; each must keep the four texts at the front and the two empties
        // behind.
        for (quint32 seed = 1; seed <= 200; ++seed) {
            Random random;
            random.seed(seed);
            const auto options = shuffledOptions(r, random);
            QStringList firstFour(options.begin(), options.begin() + 4);
            orders.insert(firstFour);
            QVERIFY(options[4].isEmpty() && options[5].isEmpty());
            // Sorting before the comparison checks that the first four are exactly A1, A3, A4 and
            // A6, each once, in whatever order.
            std::sort(firstFour.begin(), firstFour.end());
            QCOMPARE(firstFour, wanted);
        }
        // And it does shuffle.
        QVERIFY(orders.size() > 12);
    }

    // The format number picks the label style: 1 digits, 2 small letters, 3 capitals, 4 a star, 5
    // a dash; letters follow the position, so format 2 at position 3 gives "c".
    void optionCaptions_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("caption");
        QTest::newRow("digits") << 1 << 1 << "1. Roma";
        QTest::newRow("small letters") << 2 << 3 << "c. Roma";
        QTest::newRow("capitals") << 3 << 6 << "F. Roma";
        QTest::newRow("stars") << 4 << 2 << "*. Roma";
        QTest::newRow("dashes") << 5 << 4 << "-. Roma";
    }
    void optionCaptions() {
        QFETCH(int, format);
        QFETCH(int, position);
        QFETCH(QString, caption);
        QCOMPARE(optionCaption(format, position, QStringLiteral("Roma")), caption);
        // The page copies the text back without its first three characters.
        QCOMPARE(caption.mid(3), QStringLiteral("Roma"));
    }

    void recordOptionIsFoundByText() {
        QuestionRecord r;
        r.Opcion = GappedOptions;
        // The result is the 1-based record position of an exact match; the comparison counts case,
        // so "a4" finds nothing and gives 0, as an absent text does.
        QCOMPARE(recordOption(r, QStringLiteral("A4")), 4);
        QCOMPARE(recordOption(r, QStringLiteral("a4")), 0);
        QCOMPARE(recordOption(r, QStringLiteral("A6")), 6);
        QCOMPARE(recordOption(r, QStringLiteral("B")), 0);
    }

    // Words of the solution that match a typed word come back in capitals; the rest keep their
    // original form.
    void markedSolution_data() {
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("accentSensitive");
        QTest::addColumn<QString>("shown");
        // The default options: letter case ignored, accents count.
        QTest::newRow("same word") << "El gato negro"
                                   << "un gato" << false << true << "El GATO negro";
        QTest::newRow("other case matches") << "El gato negro"
                                            << "GATO Negro" << false << true << "El GATO NEGRO";
        // Matching is by whole word: "gatos" does not match "gato".
        QTest::newRow("a longer word does not") << "El gato"
                                                << "gatos" << false << true << "El gato";
        QTest::newRow("another accent does not") << "La canción"
                                                 << "cancion" << false << true << "La canción";
        QTest::newRow("accented capitals match small ones")
            << "La canción"
            << "CANCIÓN" << false << true << "La CANCIÓN";
        QTest::newRow("accents ignored") << "La canción"
                                         << "cancion" << false << false << "La CANCIÓN";
        QTest::newRow("case counts") << "El Gato"
                                     << "gato" << true << true << "El Gato";
        // With case counting but accents ignored, "Gató" still matches "Gato", and the match is
        // shown in capitals.
        QTest::newRow("case counts, accents ignored") << "El Gato"
                                                      << "Gató" << true << false << "El GATO";
        QTest::newRow("case and accents ignored") << "Él comió"
                                                  << "EL COMIO" << false << false << "ÉL COMIÓ";
        QTest::newRow("only case ignored: an accent still differs")
            << "Él comió"
            << "EL COMIO" << false << true << "Él comió";
        // Even with accents ignored, the circumflex and ñ rows expect no match between "pâté" and
        // "pate" or between "año" and "ano".
        QTest::newRow("circumflex stays") << "pâté"
                                          << "pate" << false << false << "pâté";
        QTest::newRow("ñ stays") << "año"
                                 << "ano" << false << false << "año";
        QTest::newRow("ñ capitalised") << "año"
                                       << "AÑO" << false << true << "AÑO";
        // Only the first occurrence of a matched word is capitalised; the second "la" stays as it
        // is.
        QTest::newRow("a repeated word is marked once")
            << "la casa y la mesa"
            << "la" << false << true << "LA casa y la mesa";
        QTest::newRow("punctuation parts words") << "sí, no; 42."
                                                 << "no 42" << false << true << "sí, NO; 42.";
        // "el" inside "hotel" is not a word of its own, so only the standalone "el" is marked.
        QTest::newRow("inside another word is not the word") << "hotel el"
                                                             << "el" << false << true << "hotel EL";
        QTest::newRow("nothing typed") << "Roma"
                                       << "" << false << true << "Roma";
    }
    void markedSolution() {
        QFETCH(QString, solution);
        QFETCH(QString, typed);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, accentSensitive);
        QFETCH(QString, shown);
        QCOMPARE(tessera::markedSolution(solution, typed, caseSensitive, accentSensitive), shown);
    }

    // A yes or no changes the record file, the index and the visit; in a shared
    // installation that keeps statistics the answer goes into the activity file first.
    void anAnswerIsRecordedEverywhere_data() {
        QTest::addColumn<bool>("singleUser");
        QTest::addColumn<bool>("statistics");
        QTest::addColumn<bool>("right");
        QTest::newRow("alone, right") << true << true << true;
        QTest::newRow("alone, wrong") << true << true << false;
        QTest::newRow("shared, right") << false << true << true;
        QTest::newRow("shared, wrong") << false << true << false;
        // With statistics off, a shared installation writes no activity record either; the
        // single-user rows cover the other side.
        QTest::newRow("shared without statistics") << false << false << true;
    }
    void anAnswerIsRecordedEverywhere() {
        QFETCH(bool, singleUser);
        QFETCH(bool, statistics);
        QFETCH(bool, right);
        const QDateTime now(QDate(2026, 12, 11), QTime(10, 30, 0));
        // Records 1 and 3 are topic T1 and record 2 is T2, so with topic 1 ticked only 1 or 3 can
        // be drawn.
        PracticeDesk desk({question(now), question(now, QStringLiteral("T2")), question(now)},
                          singleUser);
        desk.ctx.settings.admin.generateStatistics = statistics;
        QVERIFY(desk.opened);
        // The activity count is taken after opening, so only what the answer itself adds is
        // compared.
        const int before = desk.activity().size();
        QSignalSpy indexChanged(&desk.book, &OpenBook::indexChanged);
        desk.practice.start();
        QVERIFY(desk.practice.running());
        const std::optional<PresentedQuestion> q = desk.practice.next();
        QVERIFY(q && desk.practice.questionShown());
        QVERIFY(q->record == 1 || q->record == 3); // topic T1 only
        // The chosen record number is logged as "PRC reg: n"; when nothing is found, the log shows
        // 0.
        QVERIFY(desk.logLines().contains(QStringLiteral("PRC reg: %1").arg(q->record)));
        QCOMPARE(q->data.Respuesta, QStringLiteral("París"));

        const AnswerOutcome out = desk.practice.answer(right);
        QVERIFY(!desk.practice.questionShown());
        QVERIFY(!out.decided); // level 0 asks five times
        const QuestionRecord stored = desk.stored(q->record);
        QCOMPARE(stored.PregTot, 1);
        QCOMPARE(stored.PregOK, right ? 1 : 0);
        // The answer moment comes from the desk clock, not from the moment the records were built
        // with.
        QCOMPARE(stored.HoraPregunta, desk.now());
        QCOMPARE(stored.Pregunta, q->data.Pregunta);
        const IndexEntry& entry = desk.book.index().record(q->record);
        QCOMPARE(entry.asked, quint8(1));
        QCOMPARE(entry.lastAnswer, desk.now());
        // Once answered at level 0 the record can come back through the override.
        QVERIFY(desk.book.index().byAge(1).size() == 1);
        QCOMPARE(desk.book.session().answers, 1);
        QCOMPARE(desk.book.session().rightAnswers, right ? 1 : 0);
        // Start, next and one answer together raise indexChanged exactly once.
        QCOMPARE(indexChanged.count(), 1);

        const QList<ActivityRecord> activity = desk.activity();
        // Only a shared installation with statistics on adds one record: "shared, right" grows by
        // one, while "alone, right" and "shared without statistics" stay at the count taken
        // before.
        QCOMPARE(activity.size(), before + (!singleUser && statistics ? 1 : 0));
        if (activity.size() == before) return;
        const ActivityRecord& a = activity.last();
        QCOMPARE(a.kind, ActivityKind::Answer);
        QCOMPARE(a.book, 17);
        QCOMPARE(a.record, q->record);
        QCOMPARE(a.level, quint8(0));
        QCOMPARE(a.text, QStringLiteral("__________"));
        QCOMPARE(a.right, right);
        // An open question has no chosen option, so option 0 is recorded.
        QCOMPARE(a.option, quint8(0));
        QCOMPARE(a.moment, desk.now());
    }

    void aSkipRecordsNothing() {
        const QDateTime now(QDate(2026, 12, 11), QTime(10, 30, 0));
        // A shared installation, so a write to the activity file would be possible; the skip must
        // still leave both files byte for byte unchanged.
        PracticeDesk desk({question(now), question(now)}, false);
        QVERIFY(desk.opened);
        const QByteArray records = desk.read(QStringLiteral("database.db"));
        const QByteArray activity = desk.read(QStringLiteral("stat.dat"));
        desk.practice.start();
        QVERIFY(desk.practice.next());
        desk.practice.skip();
        QVERIFY(!desk.practice.questionShown());
        // A skip hides the question but keeps the practice running.
        QVERIFY(desk.practice.running());
        QCOMPARE(desk.read(QStringLiteral("database.db")), records);
        QCOMPARE(desk.read(QStringLiteral("stat.dat")), activity);
        QCOMPARE(desk.book.session().answers, 0);
        QCOMPARE(desk.book.index().record(1).asked, quint8(0));
    }

    // The chosen label's text names the record's option in the activity record.
    void aChosenOptionIsRecorded() {
        const QDateTime now(QDate(2026, 12, 11), QTime(10, 30, 0));
        QuestionRecord r = question(now);
        r.Multiple = true;
        r.Opcion = GappedOptions;
        r.Respuesta = QStringLiteral("A4");
        PracticeDesk desk({r}, false);
        QVERIFY(desk.opened);
        desk.practice.start();
        const std::optional<PresentedQuestion> q = desk.practice.next();
        QVERIFY(q);
        const auto shown = q->options;
        QVERIFY(shown[4].isEmpty() && shown[5].isEmpty());
        // The shuffle moved A4, so its label number is found from the shown order: the index of A4
        // plus 1, since labels count from 1.
        const int right =
            int(std::find(shown.begin(), shown.end(), QStringLiteral("A4")) - shown.begin()) + 1;
        const int wrong = right == 1 ? 2 : 1;
        // Choosing the wrong label reports false and the matching one true.
        QVERIFY(!desk.practice.chooseOption(wrong));
        QVERIFY(desk.practice.chooseOption(right));
        desk.practice.answer(true);
        // The record keeps the option's position in the record, 4, not the shuffled label number.
        QCOMPARE(desk.activity().last().option, quint8(4));
    }

    // A novice is accepted, and six hours after its promotion it is one no longer.
    void aNoviceIsRefreshedWhenChosen() {
        const QDateTime now(QDate(2026, 12, 11), QTime(10, 30, 0));
        QuestionRecord r = question(now);
        r.Nivel = 1;
        r.PregTot = 1;
        r.Novato = true;
        // 0.3 days is 7.2 hours, past the six hours the test's name gives for a novice.
        r.HoraNovato = toDayCount(now) - 0.3;
        r.HoraPregunta = toDayCount(now) - 0.3;
        PracticeDesk desk({r});
        QVERIFY(desk.opened);
        // The index still reads the record as a novice when the book opens; being chosen by next()
        // is what clears it.
        QVERIFY(desk.book.index().record(1).novice);
        desk.practice.start();
        const std::optional<PresentedQuestion> q = desk.practice.next();
        QVERIFY(q);
        // The novice flag is cleared in the presented copy, in the record file and in the index
        // alike.
        QVERIFY(!q->data.Novato);
        QVERIFY(!desk.stored(1).Novato);
        QVERIFY(!desk.book.index().record(1).novice);
    }

    // The picture comes out for display only when the record says to show it.
    void thePictureIsExtractedWhenShown_data() {
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("extracted");
        QTest::newRow("shown with a picture") << true << true << true;
        QTest::newRow("shown without a picture") << true << false << false;
        QTest::newRow("picture not shown") << false << true << false;
    }
    void thePictureIsExtractedWhenShown() {
        QFETCH(bool, show);
        QFETCH(bool, picture);
        QFETCH(bool, extracted);
        const QDateTime now(QDate(2026, 12, 11), QTime(10, 30, 0));
        QuestionRecord r = question(now);
        r.MostrarImagen = show;
        r.ImagenPos = 0;
        r.ImagenTam = picture ? rec::PictureBlock : 0;
        PracticeDesk desk({r});
        QVERIFY(desk.opened);
        // The bytes begin with the JPEG start marker FF D8; the extracted file must equal them
        // exactly.
        const QByteArray jpeg = QByteArray("\xFF\xD8 picture ") + QByteArray(1000, 'p');
        desk.write(QStringLiteral("database.mb"), jpeg);
        desk.practice.start();
        const std::optional<PresentedQuestion> q = desk.practice.next();
        QVERIFY(q);
        QCOMPARE(q->picturePath.isEmpty(), !extracted);
        QCOMPARE(QFile::exists(desk.path(QStringLiteral("imagen.jpg"))), extracted);
        if (extracted) QCOMPARE(desk.read(QStringLiteral("imagen.jpg")), jpeg);
        // The record is not Multiple, so the first shown option is empty.
        QVERIFY(q->options[0].isEmpty()); // an open question
    }

    void nothingToAskEndsTheChoice() {
        const QDateTime now(QDate(2026, 12, 11), QTime(10, 30, 0));
        QuestionRecord r = question(now);
        r.NoPreguntar = true;
        // The only T1 record is excluded and topic T2 is not ticked, so nothing can be asked.
        PracticeDesk desk({r, question(now, QStringLiteral("T2"))});
        QVERIFY(desk.opened);
        desk.practice.start();
        QVERIFY(!desk.practice.next());
        QVERIFY(!desk.practice.questionShown());
        QVERIFY(desk.logLines().contains(QStringLiteral("PRC reg: 0")));
    }

    void endingDatesTheLastPractice() {
        const QDateTime now(QDate(2026, 12, 11), QTime(10, 30, 0));
        PracticeDesk desk({question(now)});
        QVERIFY(desk.opened);
        // The clock is moved to the next day before the practice starts; end() stamps that moment
        // in the header as dd/MM/yyyy hh:mm:ss.
        desk.clock.moment = QDateTime(QDate(2026, 12, 12), QTime(8, 5, 9));
        desk.practice.start();
        QVERIFY(desk.practice.next());
        desk.practice.end();
        QVERIFY(!desk.practice.running());
        QVERIFY(!desk.practice.questionShown());
        QCOMPARE(desk.book.header().lastPractice, QStringLiteral("12/12/2026 08:05:09"));
        // Ending changes the header, so the book counts as having unsaved changes.
        QVERIFY(desk.book.hasUnsavedChanges());
    }

    void theDetailsOfAQuestion() {
        const QDateTime now(QDate(2026, 12, 11), QTime(10, 30, 0));
        QuestionRecord learnt = question(now);
        learnt.Nivel = 2;
        learnt.PregTot = 1;
        learnt.PregOK = 1;
        learnt.Historico = QStringLiteral("_________-");
        learnt.Clasificacion = QStringLiteral("geo");
        learnt.VocBasico = true;
        learnt.HoraPregunta = toDayCount(QDate(2026, 12, 9), QTime(7, 8, 9));
        QuestionRecord excluded = question(now);
        excluded.NoPreguntar = true;
        PracticeDesk desk({learnt, excluded, question(now, QStringLiteral("T2"))});
        QVERIFY(desk.opened);
        desk.practice.start();
        const std::optional<PresentedQuestion> q = desk.practice.next();
        QVERIFY(q && q->record == 1);
        const PracticeDetails d = desk.practice.details();
        // The two T1 records count as selected, the excluded one included; the book holds three in
        // all.
        QCOMPARE(d.selectedRecords, 2);
        QCOMPARE(d.bookRecords, 3);
        QCOMPARE(d.record, 1);
        QCOMPARE(d.level, 2);
        QCOMPARE(d.tema, QStringLiteral("T1"));
        QCOMPARE(d.clasificacion, QStringLiteral("geo"));
        QCOMPARE(d.basicVocabulary, 1);
        QCOMPARE(d.historico, QStringLiteral("_________-"));
        QCOMPARE(d.lastAnswer, QStringLiteral("09/12/2026 07:08:09"));
        QCOMPARE(d.asked, 1);
        QCOMPARE(d.right, 1);
        // The weight equals the difficulty score of the history "_________-", 139, and the limit
        // scales the level's asks by it: 139 × asks[2] / 100.
        QCOMPARE(d.weight, 139);
        QCOMPARE(d.limit, 139 * desk.book.parameters().asks[2] / 100);
        QCOMPARE(d.pool, d.poolStart);
        // No level-0 record of the ticked topic can be asked, so newAskable is 0.
        QCOMPARE(d.newAskable, 0);
        QVERIFY(d.vocBasico && !d.vocExt);
        // The age moves on with the clock; the start value stays.
        const double ageStart = d.ageStart;
        desk.clock.moment = desk.clock.moment.addDays(1);
        QCOMPARE(desk.practice.details().ageStart, ageStart);
        QCOMPARE(desk.practice.details().age, ageStart + 1);
    }
};

// Runs the test class without a GUI application; the moc include is needed because Q_OBJECT is
// declared in this source file.
QTEST_GUILESS_MAIN(TestPractice)
#include "test_practice.moc"
