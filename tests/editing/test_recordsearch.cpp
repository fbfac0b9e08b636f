// The editor window's search: folding, word letters, the whole-word rule, the topic
// filter and the walk through the record file.
#include "bookfiles/questiondb.h"
#include "editing/recordsearch.h"
#include "support/tempapp.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// The five text fields the fixture sets on each record; every other field keeps what newRecord
// gives it, and opcion6 goes to the sixth option.
struct Stored {
    QString tema, pregunta, respuesta, opcion6, clasificacion;
};

// The book every walk searches.
const QList<Stored> Book = {
    {"Animales", "El gato negro", "-", "", ""},
    {"Animales", "Gatos y un gato", "cats", "", ""},
    {"Comida", "Café con leche", "coffee", "", ""},
    {"Comida", "niño", "child", "", "GATO"},
    {"Animales", "Pregunta", "-", "un gato pardo", ""},
    {"Comida", "CAFÉ", "cafe", "", ""},
    {"Comida", "Limón", "lemon", "", "AÇÚCAR"},
};

// The record files of the book in a temporary application directory, opened.
struct SearchDesk : TempApp {
    // Encodes the Book entries in order, so Book[i] becomes record i+1, writes them as the record
    // file beside an empty database.mb, and only then opens the database.
    SearchDesk() {
        QByteArray records;
        for (const Stored& s : Book) {
            QuestionRecord r = newRecord(clock.moment);
            r.Tema = s.tema;
            r.Pregunta = s.pregunta;
            r.Respuesta = s.respuesta;
            // Opcion[5] is the sixth option; record 5 has its only "gato" here, and the walk rows
            // that expect 5 rely on it.
            r.Opcion[5] = s.opcion6;
            r.Clasificacion = s.clasificacion;
            records += encodeRecord(r);
        }
        write(QStringLiteral("database.db"), records);
        write(QStringLiteral("database.mb"), QByteArray());
        db.open();
    }
    // Built from ctx before the constructor body runs; it is opened only at the end of that body,
    // once both files exist.
    QuestionDatabase db{ctx};
};
} // namespace

class TestRecordSearch : public QObject {
    Q_OBJECT
private slots:
    // Folding makes a small letter capital only where the list has its capital, and keeps its
    // accent. Letters with no capital in the list, and characters outside the code page, stay
    // unchanged: "ÿ" stays "ÿ", and "€" stays "€".
    void folding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("plain letters") << "Hola, mundo 42"
                                       << "HOLA, MUNDO 42";
        QTest::newRow("accented small letters keep their accents")
            << "àáâãä çèéêë ìíîï ñòóôõö ùúûü"
            << "ÀÁÂÃÄ ÇÈÉÊË ÌÍÎÏ ÑÒÓÔÕÖ ÙÚÛÜ";
        QTest::newRow("capitals stay") << "ÁÉÑÇ"
                                       << "ÁÉÑÇ";
        QTest::newRow("letters without a capital in the list") << "ÿßšœž÷ø"
                                                               << "ÿßšœž÷ø";
        QTest::newRow("outside the code page") << "ĉ€"
                                               << "ĉ€";
    }
    void folding() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foldedForSearch(text), folded);
    }

    // The word rows include the ends of 0–9, A–Z and a–z and accented letters such as À, Ç, Ñ and
    // Ü in both cases. The other rows hold signs, the underscore and the apostrophe, and letters
    // such as Å, Æ, Ø, Ý, ß and œ that do not count as word letters.
    void wordCharacters_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("word");
        const char* words[] = {"0", "9", "A", "Z", "a", "z", "À", "Ä", "Ç", "Ï", "Ñ",
                               "Ö", "Ù", "Ü", "à", "ä", "ç", "ï", "ñ", "ö", "ù", "ü"};
        for (const char* c : words)
            QTest::addRow("%s", c) << QString::fromUtf8(c) << true;
        const char* others[] = {" ", "_", "-", "'", "Å", "Æ", "Ð", "×", "Ø",
                                "Ý", "Þ", "ß", "å", "æ", "ð", "÷", "ø", "ý",
                                "ÿ", "š", "Š", "œ", "ž", "ª", "º", "µ", "€"};
        for (const char* c : others)
            QTest::addRow("%s", c) << QString::fromUtf8(c) << false;
    }
    void wordCharacters() {
        QFETCH(QString, character);
        QFETCH(bool, word);
        // Only the first UTF-16 unit is tested; every listed character is a single unit.
        QCOMPARE(isWordCharacter(character.at(0)), word);
    }

    // The search text and the field are both folded, as the window does.
    void fieldMatches_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matches");
        QTest::newRow("small finds capital") << "LA CASA"
                                             << "casa" << false << true;
        QTest::newRow("capital finds small") << "la casa"
                                             << "CASA" << false << true;
        QTest::newRow("accented small finds accented capital") << "CAFÉ"
                                                               << "café" << false << true;
        QTest::newRow("accented capital finds accented small") << "café"
                                                               << "CAFÉ" << false << true;
        QTest::newRow("unaccented does not find accented") << "café"
                                                           << "cafe" << false << false;
        QTest::newRow("accented does not find unaccented") << "cafe"
                                                           << "café" << false << false;
        QTest::newRow("other accent") << "cafè"
                                      << "café" << false << false;
        QTest::newRow("not there") << "perro"
                                   << "gato" << false << false;
        QTest::newRow("empty needle") << "perro"
                                      << "" << false << false;
        QTest::newRow("inside a word") << "casamiento"
                                       << "casa" << false << true;
        QTest::newRow("whole word alone") << "casa"
                                          << "casa" << true << true;
        QTest::newRow("whole word between signs") << "(casa)."
                                                  << "casa" << true << true;
        QTest::newRow("whole word inside") << "casamiento"
                                           << "casa" << true << false;
        QTest::newRow("whole word at the end of a word") << "lacasa"
                                                         << "casa" << true << false;
        // With wholeWord only the first occurrence is judged. Here the first "CASA" is followed by
        // "M", so the later whole "CASA" is never reached and the result is false.
        QTest::newRow("first occurrence decides") << "casamiento y casa"
                                                  << "casa" << true << false;
        QTest::newRow("first occurrence whole") << "casa y casamiento"
                                                << "casa" << true << true;
        QTest::newRow("ñ joins a word") << "niño"
                                        << "ni" << true << false;
        QTest::newRow("ç joins a word") << "açúcar"
                                        << "a" << true << false;
        QTest::newRow("accented capital joins a word") << "ÉL"
                                                       << "L" << true << false;
        QTest::newRow("digits join a word") << "casa2"
                                            << "casa" << true << false;
        // ß is no word letter, so it bounds the word the same way a space would.
        QTest::newRow("ß does not join a word") << "ßcasa"
                                                << "casa" << true << true;
        QTest::newRow("underscore does not join a word") << "_casa_"
                                                         << "casa" << true << true;
    }
    void fieldMatches() {
        QFETCH(QString, field);
        QFETCH(QString, needle);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matches);
        // Both sides are folded before the call, so these rows test the match rule on folded text,
        // not on text as typed.
        QCOMPARE(tessera::fieldMatches(foldedForSearch(field), foldedForSearch(needle), wholeWord),
                 matches);
    }

    // Question, answer, the six options and the classification are searched; the topic
    // and the history are not.
    void recordMatches_data() {
        // The index picks which one field of the record gets the text; every other field keeps its
        // value from newRecord.
        QTest::addColumn<int>("field"); // 0 question, 1 answer, 2..7 options, 8 class, 9 topic,
                                        // 10 history
        QTest::addColumn<bool>("matches");
        const char* names[] = {"question", "answer",   "option 1", "option 2",
                               "option 3", "option 4", "option 5", "option 6",
                               "class",    "topic",    "history"};
        // Indices 0 to 8 cover the question, answer, six options and class and must match; 9
        // (topic) and 10 (history) must not.
        for (int f = 0; f <= 10; ++f)
            QTest::addRow("%s", names[f]) << f << (f <= 8);
    }
    void recordMatches() {
        QFETCH(int, field);
        QFETCH(bool, matches);
        // A fixed moment keeps the record the same on every run; only the chosen field then
        // differs between rows.
        QuestionRecord r = newRecord(QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
        const QString text = QStringLiteral("uña");
        if (field == 0) r.Pregunta = text;
        if (field == 1) r.Respuesta = text;
        if (field >= 2 && field <= 7) r.Opcion[std::size_t(field - 2)] = text;
        if (field == 8) r.Clasificacion = text;
        if (field == 9) r.Tema = text;
        if (field == 10) r.Historico = text;
        QCOMPARE(tessera::recordMatches(r, foldedForSearch(QStringLiteral("UÑA")), true), matches);
    }

    // The walk: each search goes on after the last hit; the search after the last hit
    // finds nothing and puts the position back, so the next one starts at record 1.
    void walk_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QList<int>>("hits");
        // "gato" hits records 1 and 2 by question, 4 by class "GATO" and 5 by option 6. With whole
        // words, record 2 drops out, because its first occurrence is inside "Gatos".
        QTest::newRow("anywhere in a field") << "gato" << false << "" << QList<int>{1, 2, 4, 5};
        QTest::newRow("whole word") << "gato" << true << "" << QList<int>{1, 4, 5};
        QTest::newRow("topic") << "gato" << false << "Animales" << QList<int>{1, 2, 5};
        QTest::newRow("other topic") << "gato" << false << "Comida" << QList<int>{4};
        QTest::newRow("topic compared exactly") << "gato" << false << "animales" << QList<int>{};
        // Accents stay distinct after folding, so "cafe" finds only record 6's answer "cafe",
        // while "café" finds records 3 and 6 by question.
        QTest::newRow("accents count") << "cafe" << false << "" << QList<int>{6};
        QTest::newRow("case does not") << "café" << false << "" << QList<int>{3, 6};
        QTest::newRow("ñ in a word") << "ni" << true << "" << QList<int>{};
        QTest::newRow("word with ñ") << "NIÑO" << true << "" << QList<int>{4};
        QTest::newRow("ç in the class") << "açúcar" << true << "Comida" << QList<int>{7};
        QTest::newRow("nothing") << "perro" << false << "" << QList<int>{};
        // "€" lies outside the code page, so the search text finds nothing even where "gato" is
        // present.
        QTest::newRow("outside the code page") << "gato€" << false << "" << QList<int>{};
    }
    void walk() {
        QFETCH(QString, text);
        QFETCH(bool, wholeWord);
        QFETCH(QString, topic);
        QFETCH(QList<int>, hits);
        SearchDesk desk;
        // The shown record and the database's place in it stay as they were.
        QVERIFY(desk.db.read(3));
        const QuestionRecord shown = desk.db.buffer();

        const SearchRequest request{text, wholeWord, topic};
        RecordSearch search;
        for (int hit : hits) {
            // Each call returns the next hit after the stored position, and the search keeps that
            // hit as its new position.
            QCOMPARE(search.next(request, desk.db), hit);
            QCOMPARE(search.position(), hit);
        }
        // Past the last hit the search returns 0 and resets its position. The following call then
        // starts again from record 1, so it returns the first hit, or 0 when there is none.
        QCOMPARE(search.next(request, desk.db), 0);
        QCOMPARE(search.position(), 0);
        QCOMPARE(search.next(request, desk.db), hits.value(0, 0));
        QCOMPARE(desk.db.position(), 3);
        QCOMPARE(desk.db.buffer(), shown);

        // The walk over the file agrees with the rule for one record.
        QList<int> expected;
        // A direct check of every record by its number: the topic must equal the filter exactly
        // unless the filter is empty, and then the one-record rule decides. This reading moves the
        // database, which is why it comes after the position checks.
        for (int n = 1; n <= desk.db.count(); ++n) {
            QVERIFY(desk.db.read(n));
            const QuestionRecord& r = desk.db.buffer();
            if ((topic.isEmpty() || r.Tema == topic) &&
                tessera::recordMatches(r, foldedForSearch(text), wholeWord))
                expected << n;
        }
        QCOMPARE(expected, hits);
    }

    // A search after the records it stood on were cut starts again from the first.
    void positionPastTheEnd() {
        SearchDesk desk;
        RecordSearch search;
        const SearchRequest request{QStringLiteral("pardo"), false, QString()};
        // "pardo" appears only in option 6 of record 5.
        QCOMPARE(search.next(request, desk.db), 5);
        // Cuts the record file to four records, so the stored position 5 now lies past the end;
        // count reflects the shorter file.
        QFile::resize(desk.path(QStringLiteral("database.db")), 4 * rec::Size);
        QCOMPARE(desk.db.count(), 4);
        // A position past the end gives no hit and resets the position to 0 rather than reading
        // beyond the file.
        QCOMPARE(search.next(request, desk.db), 0);
        QCOMPARE(search.position(), 0);
        search.reset();
        // After reset the walk begins at record 1, and "leche" first occurs in record 3's
        // question.
        QCOMPARE(search.next(SearchRequest{QStringLiteral("leche"), false, QString()}, desk.db), 3);
    }
};

QTEST_GUILESS_MAIN(TestRecordSearch)
#include "test_recordsearch.moc"
