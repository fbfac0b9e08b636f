/*
 * Tests the question book: 2200-byte records with length-prefixed texts, flags, integers and
 * day-count times at fixed offsets, kept in database.db, and a picture store database.mb where
 * each record points at its bytes through ImagenPos and ImagenTam, the size rounded up to
 * 1024-byte blocks. QuestionDatabase reads records by 1-based position into a buffer. writeBack
 * rewrites one record in place, while insert, remove and replaceWithPicture rebuild the files
 * through twin files, copying each record's stored blocks in record order. These operations change
 * the attached SessionCounters only on success, report failures by error number and refuse work
 * once the run is fatal.
 */
#include "bookfiles/fixture.h"
#include "bookfiles/questiondb.h"
#include "shell/datetext.h"
#include "shell/laterremoval.h"
#include "support/tempapp.h"

#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// Every helper record gets the same fixed creation time, so records differ only in the texts set
// here.
QuestionRecord named(const QString& topic, const QString& question) {
    QuestionRecord r = newRecord(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    r.Tema = topic;
    r.Pregunta = question;
    return r;
}

// The bytes repeat every 97 from the seed, so pictures of different seeds or lengths compare
// unequal.
QByteArray pictureBytes(int size, char seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 97);
    return bytes;
}

// Working files of a book whose records carry the given pictures (empty: none),
// stored one after another as a fresh store is.
void writeBook(TempApp& app, const QList<QuestionRecord>& records,
               const QList<QByteArray>& pictures) {
    QByteArray db;
    QByteArray mb;
    for (int i = 0; i < records.size(); ++i) {
        QuestionRecord r = records[i];
        const QByteArray picture = i < pictures.size() ? pictures[i] : QByteArray();
        // Pictures lie back to back, unpadded: a 1500-byte picture puts the next one at 1500,
        // while its own ImagenTam is the block-rounded 2048.
        r.ImagenPos = int(mb.size());
        r.ImagenTam = pictureBlocksBytes(picture.size());
        mb += picture;
        db += encodeRecord(r);
    }
    app.write(QStringLiteral("database.db"), db);
    app.write(QStringLiteral("database.mb"), mb);
}

QStringList questions(TempApp& app) {
    const QByteArray db = app.read(QStringLiteral("database.db"));
    QStringList result;
    // Only whole 2200-byte records count; a shorter tail is ignored.
    for (int at = 0; at + 2200 <= db.size(); at += 2200)
        result << decodeRecord(db.mid(at, 2200)).Pregunta;
    return result;
}

QList<QuestionRecord> threeRecords() {
    return {named("A", "q1"), named("A", "q2"), named("B", "q3")};
}
} // namespace

class TestQuestionDb : public QObject {
    Q_OBJECT
private slots:
    void recordFixtureReadsAtItsOffsets();
    void recordRoundTripsAndZeroesGaps();
    void newRecordValues();
    void textFieldsAtTheirOffsetsAndCapacities_data();
    void textFieldsAtTheirOffsetsAndCapacities();
    void recordProblemsNameTheField_data();
    void recordProblemsNameTheField();
    void readingMovesThePosition();
    void readingRecordZeroChangesNothing();
    void insertPlaces_data();
    void insertPlaces();
    void insertIntoAFullBookIsRefused();
    void pictureSizesRoundUpToWholeBlocks_data();
    void pictureSizesRoundUpToWholeBlocks();
    void replaceRebuildsTheStoreInRecordOrder();
    void replaceWithAMissingPictureIsError62();
    void deleteTheOnlyRecordEmptiesBothFiles();
    void deleteLowersTheSessionCounters();
    void writeBackInPlaceEqualsTheTwinRewrite();
    void recordOperationsStoreUnfitTexts_data();
    void recordOperationsStoreUnfitTexts();
    void extractPictureTakesTheStoredBlocks();
    void topicNumberLeavesTheBufferAlone();
    void failedRewriteKeepsTheWorkingFiles_data();
    void failedRewriteKeepsTheWorkingFiles();
    void operationsStopOnceFatal();
};

void TestQuestionDb::recordFixtureReadsAtItsOffsets() {
    // recordFixture is a record image built by hand; decoding and encoding it again must give back
    // the same 2200 bytes.
    const QuestionRecord r = decodeRecord(recordFixture());
    QCOMPARE(r.Tema, QStringLiteral("Tráfico"));
    QCOMPARE(r.Pregunta, QStringLiteral("¿Qué indica?"));
    QCOMPARE(r.Respuesta, QStringLiteral("Ceda el paso"));
    QCOMPARE(r.Multiple, true);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(r.Opcion[i], QStringLiteral("Opción %1").arg(i + 1));
    QCOMPARE(r.Nivel, 13);
    QCOMPARE(r.PregTot, 255);
    QCOMPARE(r.PregOK, 7);
    QCOMPARE(r.ForzarRespuesta, true);
    QCOMPARE(r.Historico, QStringLiteral("+=-0123___"));
    QCOMPARE(r.HoraPregunta, 38000.5);
    QCOMPARE(r.VocBasico, true);
    QCOMPARE(r.VocExt, false);
    QCOMPARE(r.Novato, true);
    QCOMPARE(r.HoraNovato, 37999.25);
    QCOMPARE(r.NoPreguntar, true);
    QCOMPARE(r.Clasificacion, QStringLiteral("Señales"));
    QCOMPARE(r.Comentario, false);
    QCOMPARE(r.YaEstudiado, true);
    QCOMPARE(r.MostrarImagen, true);
    QCOMPARE(r.ImagenPos, 4096);
    QCOMPARE(r.ImagenTam, 2048);
    QCOMPARE(encodeRecord(r), recordFixture());
}

void TestQuestionDb::recordRoundTripsAndZeroesGaps() {
    // Bytes after a string's length and in the gaps are undefined: readers ignore them.
    QByteArray dirty = recordFixture();
    dirty[0] = 3;             // "Tr\xE1" only
    dirty[2075] = char(0xAA); // gap before Nivel
    dirty[2101] = char(0xBB); // gap before HoraPregunta
    dirty[2117] = char(0xCC); // gap before HoraNovato
    dirty[2128] = 5;          // reserved string, always written empty
    dirty[2191] = char(0xDD); // gap before ImagenPos
    const QuestionRecord r = decodeRecord(dirty);
    // The length byte rules: with 3 the text stops after the third character, whatever bytes
    // follow.
    QCOMPARE(r.Tema, QStringLiteral("Trá"));
    const QByteArray clean = encodeRecord(r);
    QCOMPARE(quint8(clean[2075]), quint8(0));
    QCOMPARE(quint8(clean[2101]), quint8(0));
    QCOMPARE(quint8(clean[2117]), quint8(0));
    QCOMPARE(quint8(clean[2128]), quint8(0));
    QCOMPARE(quint8(clean[2191]), quint8(0));
    // Encoding zeroes a text's unused room: Tema's text now ends at byte 3, so bytes 4 to 24 must
    // be 21 zeroes.
    QCOMPARE(clean.mid(4, 21), QByteArray(21, '\0'));
    QCOMPARE(decodeRecord(clean), r);
}

void TestQuestionDb::newRecordValues() {
    const QDateTime now(QDate(2026, 12, 11), QTime(10, 30, 0));
    const QByteArray r = encodeRecord(newRecord(now));
    // A new record's history is its length byte 10 followed by ten underscores.
    QCOMPARE(r.mid(2089, 11), QByteArray("\x0A__________"));
    QCOMPARE(quint8(r[0]), quint8(0));
    // These flag bytes start false, and Tema's length byte 0 makes the topic empty.
    for (int flag : {537, 2088, 2112, 2113, 2114, 2169, 2187, 2188, 2189})
        QCOMPARE(quint8(r[flag]), quint8(0));
    // The five 32-bit integers, the picture position and size among them, start at zero.
    for (int integer : {2076, 2080, 2084, 2192, 2196})
        QCOMPARE(i32At(r, integer), 0);
    // Both times are kept as day counts and must convert back to the given moment exactly.
    QCOMPARE(fromDayCount(decodeRecord(r).HoraPregunta), now);
    QCOMPARE(fromDayCount(decodeRecord(r).HoraNovato), now);
}

// The one table of the record's texts, against the record's layout: every
// reader, writer and check takes its capacities from it.
void TestQuestionDb::textFieldsAtTheirOffsetsAndCapacities_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("capacity");
    const QList<std::tuple<const char*, int, int>> layout = {
        {"Tema", 0, 24},         {"Pregunta", 25, 255},      {"Respuesta", 281, 255},
        {"Opcion1", 538, 255},   {"Opcion2", 794, 255},      {"Opcion3", 1050, 255},
        {"Opcion4", 1306, 255},  {"Opcion5", 1562, 255},     {"Opcion6", 1818, 255},
        {"Historico", 2089, 10}, {"Clasificacion", 2170, 16}};
    // The row index is also the index into recordTextFields, so this list must keep that table's
    // order.
    for (int i = 0; i < layout.size(); ++i) {
        const auto& [name, offset, capacity] = layout[i];
        QTest::newRow(name) << i << QString::fromLatin1(name) << offset << capacity;
    }
}

void TestQuestionDb::textFieldsAtTheirOffsetsAndCapacities() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, offset);
    QFETCH(int, capacity);
    // Eleven texts: topic, question, answer, six options, history and classification.
    QCOMPARE(int(recordTextFields().size()), 11);
    const RecordTextField& field = recordTextFields()[size_t(index)];
    QCOMPARE(QString::fromLatin1(field.name), name);
    QCOMPARE(field.offset, offset);
    QCOMPARE(field.capacity, capacity);
    // Filled past its capacity, the field keeps its capacity and the byte after it is
    // the next field's.
    QuestionRecord r = named("T", "Q");
    // Three characters too many: for Tema that is 27 w's, which must be cut at 24 so that
    // Pregunta's length byte still sits at 25.
    textOf(r, field) = QString(capacity + 3, QLatin1Char('w'));
    const QByteArray image = encodeRecord(r);
    QCOMPARE(quint8(image[offset]), quint8(capacity));
    QCOMPARE(image.mid(offset + 1, capacity), QByteArray(capacity, 'w'));
    QVERIFY(image[offset + 1 + capacity] != 'w');
    // Decoding gives the cut text, exactly capacity characters long.
    QCOMPARE(textOf(decodeRecord(image), field), QString(capacity, QLatin1Char('w')));
}

void TestQuestionDb::recordProblemsNameTheField_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("field");
    QTest::newRow("topic of 25 characters") << 0 << QStringLiteral("Tema");
    QTest::newRow("answer outside Windows-1252") << 1 << QStringLiteral("Respuesta");
    QTest::newRow("option 6 of 256 characters") << 2 << QStringLiteral("Opcion6");
    QTest::newRow("classification of 17 characters") << 3 << QStringLiteral("Clasificacion");
}

void TestQuestionDb::recordProblemsNameTheField() {
    QFETCH(int, which);
    QFETCH(QString, field);
    QuestionRecord r = named("T", "Q");
    QVERIFY(!recordProblem(r));
    r.Tema = QString(24, QLatin1Char('x')); // exactly full is fine
    QVERIFY(!recordProblem(r));
    switch (which) {
    case 0:
        r.Tema = QString(25, QLatin1Char('x'));
        break;
    case 1:
        // π has no Windows-1252 byte, so this problem comes from the encoding, not the length.
        r.Respuesta = QStringLiteral("π");
        break;
    case 2:
        r.Opcion[5] = QString(256, QLatin1Char('x'));
        break;
    case 3:
        r.Clasificacion = QString(17, QLatin1Char('x'));
        break;
    }
    // recordProblem names the failing field by its name in the text table.
    const auto problem = recordProblem(r);
    QVERIFY(problem);
    QCOMPARE(problem->field, field);
}

void TestQuestionDb::readingMovesThePosition() {
    TempApp app;
    writeBook(app, threeRecords(), {});
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QCOMPARE(db.count(), 3);
    QCOMPARE(db.position(), 0);
    // Before any read the position is 0; readFirst moves it to 1.
    QVERIFY(db.readFirst());
    QCOMPARE(db.buffer().Pregunta, QStringLiteral("q1"));
    QVERIFY(db.readNext());
    QVERIFY(db.readNext());
    QCOMPARE(db.position(), 3);
    QCOMPARE(db.buffer().Pregunta, QStringLiteral("q3"));
    QVERIFY(!db.readNext()); // end of file
    QCOMPARE(db.position(), 3);
    QVERIFY(db.read(2));
    QCOMPARE(db.buffer().Pregunta, QStringLiteral("q2"));
    // There is no record 4: the read fails and the position stays at 2.
    QVERIFY(!db.read(4));
    QCOMPARE(db.position(), 2);
}

void TestQuestionDb::readingRecordZeroChangesNothing() {
    TempApp app;
    writeBook(app, threeRecords(), {});
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QVERIFY(db.read(2));
    db.buffer().Respuesta = QStringLiteral("edited");
    // Record numbers start at 1, so 0 is refused without moving the position or touching the
    // unsaved edit in the buffer.
    QVERIFY(!db.read(0));
    QCOMPARE(db.position(), 2);
    QCOMPARE(db.buffer().Respuesta, QStringLiteral("edited"));
}

void TestQuestionDb::insertPlaces_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("place");
    QTest::addColumn<QStringList>("expected");
    const int before = int(InsertPlace::Before);
    const int after = int(InsertPlace::After);
    // An empty book takes the new record as its only one, whatever the place.
    QTest::newRow("empty book, before") << 0 << 0 << before << QStringList{"new"};
    QTest::newRow("empty book, after") << 0 << 0 << after << QStringList{"new"};
    QTest::newRow("before record 1") << 3 << 1 << before << QStringList{"new", "q1", "q2", "q3"};
    QTest::newRow("after record 1") << 3 << 1 << after << QStringList{"q1", "new", "q2", "q3"};
    QTest::newRow("before the last") << 3 << 3 << before << QStringList{"q1", "q2", "new", "q3"};
    QTest::newRow("after the last appends")
        << 3 << 3 << after << QStringList{"q1", "q2", "q3", "new"};
    // With nothing read the position is 0, and the new record goes first even for After.
    QTest::newRow("nothing read yet goes first")
        << 3 << 0 << after << QStringList{"new", "q1", "q2", "q3"};
}

void TestQuestionDb::insertPlaces() {
    QFETCH(int, records);
    QFETCH(int, current);
    QFETCH(int, place);
    QFETCH(QStringList, expected);
    TempApp app;
    // Only record 1 carries a picture, 1500 bytes stored as 2048; with no records the store stays
    // empty.
    writeBook(app, threeRecords().mid(0, records), {pictureBytes(1500, 'a')});
    const QByteArray store = app.read(QStringLiteral("database.mb"));
    SessionCounters session;
    QuestionDatabase db(app.ctx);
    db.setSession(&session);
    QVERIFY(db.open());
    // The place is taken relative to the record read here.
    if (current > 0) QVERIFY(db.read(current));
    QVERIFY(db.insert(named("N", "new"), static_cast<InsertPlace>(place)));
    QCOMPARE(questions(app), expected);
    QCOMPARE(db.count(), records + 1);
    // After an insert the position is back at 0, so a record must be read again before it is
    // edited.
    QCOMPARE(db.position(), 0);
    QCOMPARE(session.recordsAdded, 1);
    // The new record has no picture, so the rebuilt store keeps the same bytes.
    QCOMPARE(app.read(QStringLiteral("database.mb")), store);
    // The first record keeps its picture wherever the new one went.
    if (records > 0) {
        // expected counts from 0 and read from 1, hence the + 1.
        const int first = expected.indexOf(QStringLiteral("q1")) + 1;
        QVERIFY(db.read(first));
        QCOMPARE(db.buffer().ImagenTam, 2048);
    }
}

void TestQuestionDb::insertIntoAFullBookIsRefused() {
    TempApp app;
    writeBook(app, {named("A", "q1")}, {});
    QFile file(app.path(QStringLiteral("database.db")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Zero bytes bring the file to 16768 whole records without encoding them.
    QVERIFY(file.resize(qint64(16768) * 2200));
    file.close();
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QCOMPARE(db.count(), 16768);
    QVERIFY(db.read(1));
    // At 16768 records the insert is refused: the file keeps its size and the run does not become
    // fatal.
    QVERIFY(!db.insert(named("N", "new"), InsertPlace::After));
    QCOMPARE(QFileInfo(app.path(QStringLiteral("database.db"))).size(), qint64(16768) * 2200);
    QVERIFY(!app.ctx.settings.run.fatalError);
}

void TestQuestionDb::pictureSizesRoundUpToWholeBlocks_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("stored");
    // Stored sizes round up to whole 1024-byte blocks: 1025 bytes need two blocks, 2048.
    QTest::newRow("1 byte") << 1 << 1024;
    QTest::newRow("1024 bytes") << 1024 << 1024;
    QTest::newRow("1025 bytes") << 1025 << 2048;
    QTest::newRow("exactly 2048 bytes") << 2048 << 2048;
}

void TestQuestionDb::pictureSizesRoundUpToWholeBlocks() {
    QFETCH(int, size);
    QFETCH(int, stored);
    TempApp app;
    writeBook(app, threeRecords(), {});
    const QByteArray picture = pictureBytes(size, 'p');
    app.write(QStringLiteral("imagen.jpg"), picture);
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QVERIFY(db.read(2));
    QuestionRecord edited = db.buffer();
    edited.MostrarImagen = true;
    QVERIFY(db.replaceWithPicture(edited, app.path(QStringLiteral("imagen.jpg"))));
    QCOMPARE(db.position(), 2);
    QCOMPARE(db.buffer().ImagenTam, stored);
    QCOMPARE(db.buffer().MostrarImagen, true);
    // The store holds the picture's own bytes, not padded to its blocks, since it is the only
    // picture.
    QCOMPARE(app.read(QStringLiteral("database.mb")), picture);
    QVERIFY(db.extractPicture());
    // extractPicture writes imagen.jpg in the application folder; a store shorter than the stored
    // size yields only the bytes that are there.
    QCOMPARE(app.read(QStringLiteral("imagen.jpg")), picture);
}

void TestQuestionDb::replaceRebuildsTheStoreInRecordOrder() {
    TempApp app;
    // Pictures of records 1 and 3, 1500 and 700 bytes; record 2 has none.
    const QByteArray p1 = pictureBytes(1500, 'a');
    const QByteArray p3 = pictureBytes(700, 'c');
    writeBook(app, threeRecords(), {p1, QByteArray(), p3});
    const QByteArray p2 = pictureBytes(3000, 'b');
    app.write(QStringLiteral("new.jpg"), p2);
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QVERIFY(db.read(2));
    // Passing the buffer itself keeps record 2's texts and changes only its picture.
    QVERIFY(db.replaceWithPicture(db.buffer(), app.path(QStringLiteral("new.jpg"))));

    // Record 1's stored picture is two whole blocks taken from the old store,
    // reaching into what followed it: record 3's picture.
    const QByteArray oldStore = p1 + p3;
    const QByteArray store = app.read(QStringLiteral("database.mb"));
    // Record 1 copies 2048 bytes from 0 (p1 plus 548 bytes of p3), p2 goes in with its 3000 bytes,
    // and record 3 copies from its old position 1500 to the end of the old store, its 700 bytes.
    QCOMPARE(store, oldStore.left(2048) + p2 + p3);
    QList<QPair<int, int>> places;
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(db.read(n));
        places.append({db.buffer().ImagenPos, db.buffer().ImagenTam});
    }
    // Positions count real bytes: record 3 starts at 2048 + 3000 = 5048, while p2's size rounds up
    // to 3072.
    QCOMPARE(places, (QList<QPair<int, int>>{{0, 2048}, {2048, 3072}, {5048, 1024}}));

    // Taking the picture away gives ImagenTam 0 and drops its bytes.
    const QByteArray recordsBefore = app.read(QStringLiteral("database.db"));
    const QByteArray storeBefore = app.read(QStringLiteral("database.mb"));
    QVERIFY(db.read(2));
    // An empty picture path means the record has no picture.
    QVERIFY(db.replaceWithPicture(db.buffer(), QString()));
    QCOMPARE(db.buffer().ImagenTam, 0);
    QCOMPARE(app.read(QStringLiteral("database.mb")), oldStore.left(2048) + p3);
    QVERIFY(db.read(3));
    // Record 3 moves up to 2048, right after record 1's copied blocks.
    QCOMPARE(db.buffer().ImagenPos, 2048);
    // The twins took the working files' places and the previous files went aside for the
    // worker to free (not while the edit waits); nothing of the move stays behind.
    QVERIFY(app.read(QStringLiteral("database.db")) != recordsBefore);
    QVERIFY(app.read(QStringLiteral("database.mb")) != storeBefore);
    // The previous files go only when the removal worker runs, so wait for it before looking for
    // leftovers.
    waitForLaterRemovals();
    for (const char* left :
         {"database2.db", "database2.mb", "database.~mv", "database.db.~old", "database.mb.~old"})
        QVERIFY2(!QFile::exists(app.path(QLatin1String(left))), left);
}

void TestQuestionDb::replaceWithAMissingPictureIsError62() {
    TempApp app;
    writeBook(app, threeRecords(), {pictureBytes(100, 'a')});
    const QByteArray db1 = app.read(QStringLiteral("database.db"));
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QVERIFY(db.read(1));
    // The edit stops before any file is rewritten.
    QVERIFY(!db.replaceWithPicture(db.buffer(), app.path(QStringLiteral("missing.jpg"))));
    QCOMPARE(app.ctx.settings.run.errorNumber, 62);
    QVERIFY(app.logLines().contains(QStringLiteral("ERR 62")));
    QCOMPARE(app.read(QStringLiteral("database.db")), db1);
}

void TestQuestionDb::deleteTheOnlyRecordEmptiesBothFiles() {
    TempApp app;
    writeBook(app, {named("A", "only")}, {pictureBytes(900, 'z')});
    SessionCounters session;
    QuestionDatabase db(app.ctx);
    db.setSession(&session);
    QVERIFY(db.open());
    QVERIFY(db.read(1));
    // Both files end up empty and the book has no record left to read.
    QVERIFY(db.remove());
    QCOMPARE(db.count(), 0);
    QCOMPARE(db.position(), 0);
    QCOMPARE(app.read(QStringLiteral("database.db")), QByteArray());
    QCOMPARE(app.read(QStringLiteral("database.mb")), QByteArray());
    // recordsAdded falls below zero: it counts the net change over the session.
    QCOMPARE(session.recordsAdded, -1);
    QVERIFY(!db.readFirst());
}

void TestQuestionDb::deleteLowersTheSessionCounters() {
    TempApp app;
    QList<QuestionRecord> records = threeRecords();
    // Record 2 is both basic and extended vocabulary, record 3 basic only; deleting record 2 must
    // lower each counter once.
    records[1].VocBasico = true;
    records[1].VocExt = true;
    records[2].VocBasico = true;
    writeBook(app, records,
              {pictureBytes(1100, 'a'), pictureBytes(200, 'b'), pictureBytes(300, 'c')});
    SessionCounters session;
    QuestionDatabase db(app.ctx);
    db.setSession(&session);
    QVERIFY(db.open());
    QVERIFY(db.read(2));
    QVERIFY(db.remove());
    QCOMPARE(session.basicChange, -1);
    QCOMPARE(session.extendedChange, -1);
    QCOMPARE(session.recordsAdded, -1);
    QCOMPARE(questions(app), (QStringList{"q1", "q3"}));
    // Record 1's two blocks ran short at the end of the old store (1600 bytes),
    // so record 3's picture follows at 1600.
    QVERIFY(db.read(1));
    QCOMPARE(db.buffer().ImagenTam, 2048);
    QVERIFY(db.read(2));
    QCOMPARE(db.buffer().ImagenPos, 1600);
    QVERIFY(db.extractPicture());
    // Record 3's copy ran from its old position 1300 for up to 1024 bytes and found only its own
    // 300.
    QCOMPARE(app.read(QStringLiteral("imagen.jpg")), pictureBytes(300, 'c'));
}

void TestQuestionDb::writeBackInPlaceEqualsTheTwinRewrite() {
    TempApp app;
    writeBook(app, threeRecords(), {pictureBytes(10, 'a')});
    // Undefined bytes in the other records are kept as they are.
    QByteArray before = app.read(QStringLiteral("database.db"));
    // Offset 2075 of record 3 is a gap byte, which an in-place write must leave alone.
    before[2200 * 2 + 2075] = char(0x5A);
    app.write(QStringLiteral("database.db"), before);
    const QByteArray store = app.read(QStringLiteral("database.mb"));
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QVERIFY(db.read(2));
    db.buffer().Nivel = 5;
    db.buffer().Historico = QStringLiteral("_________+");
    QVERIFY(db.writeBack());
    QCOMPARE(db.position(), 2);
    QByteArray expected = before;
    // Only record 2's 2200 bytes may change.
    expected.replace(2200, 2200, encodeRecord(db.buffer()));
    QCOMPARE(app.read(QStringLiteral("database.db")), expected);
    QCOMPARE(app.read(QStringLiteral("database.mb")), store);
    // writeBack keeps the position, so readNext goes on to record 3.
    QVERIFY(db.readNext());
    QCOMPARE(db.buffer().Pregunta, QStringLiteral("q3"));
}

// Every operation that writes a record stores the texts it is given as the
// record holds them, and the program goes on.
void TestQuestionDb::recordOperationsStoreUnfitTexts_data() {
    QTest::addColumn<int>("operation"); // 0 write back, 1 insert, 2 replace with picture
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("storedQuestion"); // length byte and text
    QTest::addColumn<QByteArray>("storedTopic");
    // 258 characters: the stored question keeps the first 255, 250 x's and five y's, under length
    // byte 255.
    const QString longQuestion = QString(250, QLatin1Char('x')) + QStringLiteral("yyyyyzzz");
    const QByteArray cutQuestion = "\xFF" + QByteArray(250, 'x') + "yyyyy";
    for (int operation : {0, 1, 2}) {
        const char* name = operation == 0 ? "write back" : operation == 1 ? "insert" : "replace";
        // Characters with no Windows-1252 byte are stored as question marks, and the length byte
        // counts the stored characters.
        QTest::addRow("%s: characters outside Windows-1252", name)
            << operation << QStringLiteral("日本 €") << QStringLiteral("Ωmega")
            << QByteArray("\x04?? \x80") << QByteArray("\x05?mega");
        QTest::addRow("%s: texts over their capacity", name)
            << operation << longQuestion << QString(30, QLatin1Char('t')) << cutQuestion
            << "\x18" + QByteArray(24, 't');
    }
}

void TestQuestionDb::recordOperationsStoreUnfitTexts() {
    QFETCH(int, operation);
    QFETCH(QString, question);
    QFETCH(QString, topic);
    QFETCH(QByteArray, storedQuestion);
    QFETCH(QByteArray, storedTopic);
    TempApp app;
    writeBook(app, threeRecords(), {});
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QVERIFY(db.read(2));
    QuestionRecord r = db.buffer();
    r.Pregunta = question;
    r.Tema = topic;
    if (operation == 0) {
        db.buffer() = r;
        QVERIFY(db.writeBack());
    } else if (operation == 1) {
        QVERIFY(db.insert(r, InsertPlace::Before));
    } else {
        QVERIFY(db.replaceWithPicture(r, QString()));
    }
    QVERIFY(!app.ctx.settings.run.fatalError);
    QCOMPARE(app.ctx.settings.run.errorNumber, 0);
    const QByteArray file = app.read(QStringLiteral("database.db"));
    // Inserting before record 2 makes the new record the second; the other operations rewrite
    // record 2 where it stands.
    QCOMPARE(file.size(), (operation == 1 ? 4 : 3) * 2200);
    const QByteArray second = file.mid(2200, 2200);
    QCOMPARE(second.mid(25, storedQuestion.size()), storedQuestion);
    QCOMPARE(second.left(storedTopic.size()), storedTopic);
    // The record after the edited one survives, so the rest of the file was neither shifted nor
    // cut.
    QCOMPARE(questions(app).last(), QStringLiteral("q3"));
}

void TestQuestionDb::extractPictureTakesTheStoredBlocks() {
    TempApp app;
    const QByteArray p1 = pictureBytes(1500, 'a');
    const QByteArray p2 = pictureBytes(700, 'b');
    writeBook(app, threeRecords(), {p1, p2});
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QVERIFY(db.read(1));
    QVERIFY(db.extractPicture());
    // 2048 stored bytes: the picture and what follows it in the store.
    QCOMPARE(app.read(QStringLiteral("imagen.jpg")), (p1 + p2).left(2048));
    QVERIFY(db.read(2));
    QVERIFY(db.extractPicture());
    QCOMPARE(app.read(QStringLiteral("imagen.jpg")), p2); // fewer at the end of the store
    // A position far past the end of the store makes the extract fail with error 61.
    db.buffer().ImagenPos = 1 << 30;
    QVERIFY(!db.extractPicture());
    QCOMPARE(app.ctx.settings.run.errorNumber, 61);
}

void TestQuestionDb::topicNumberLeavesTheBufferAlone() {
    TempApp app;
    writeBook(app, threeRecords(), {});
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QVERIFY(db.read(1));
    db.buffer().Respuesta = QStringLiteral("unsaved edit");
    const QStringList topics = {"B", "A", "b", "A"};
    QCOMPARE(db.topicNumber(2, topics), 4); // the last equal name
    // Record 3's topic B matches only the first name; b differs in case.
    QCOMPARE(db.topicNumber(3, topics), 1);
    QCOMPARE(db.topicNumber(3, {"a", "c"}), 0); // case counts
    // There is no record 9, so the answer is 0.
    QCOMPARE(db.topicNumber(9, topics), 0);
    // topicNumber reads to one side: the position and the unsaved buffer stay as they were.
    QCOMPARE(db.position(), 1);
    QCOMPARE(db.buffer().Respuesta, QStringLiteral("unsaved edit"));
}

void TestQuestionDb::failedRewriteKeepsTheWorkingFiles_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("code");
    QTest::newRow("replace") << 0 << 64;
    QTest::newRow("insert") << 1 << 65;
    QTest::newRow("delete") << 2 << 68;
}

void TestQuestionDb::failedRewriteKeepsTheWorkingFiles() {
    QFETCH(int, operation);
    QFETCH(int, code);
    TempApp app;
    QList<QuestionRecord> records = threeRecords();
    records[1].VocBasico = true;
    // Record 2 is basic vocabulary, so a delete that went through would move basicChange.
    writeBook(app, records, {pictureBytes(1500, 'a'), pictureBytes(300, 'b')});
    const QByteArray db1 = app.read(QStringLiteral("database.db"));
    const QByteArray mb1 = app.read(QStringLiteral("database.mb"));
    // A folder in the twin's place cannot be written.
    app.write(QStringLiteral("database2.db/inside"), "x");
    SessionCounters session;
    QuestionDatabase db(app.ctx);
    db.setSession(&session);
    QVERIFY(db.open());
    QVERIFY(db.read(2));
    switch (operation) {
    case 0:
        QVERIFY(!db.replaceWithPicture(db.buffer(), QString()));
        break;
    case 1:
        QVERIFY(!db.insert(named("N", "new"), InsertPlace::Before));
        break;
    case 2:
        QVERIFY(!db.remove());
        break;
    }
    QCOMPARE(app.ctx.settings.run.errorNumber, code);
    // The message names the working record file, not the twin that failed.
    QCOMPARE(app.feedback.messages.last().text,
             QStringLiteral("E1: %1\n").arg(code) +
                 QDir::toNativeSeparators(app.path(QStringLiteral("database.db"))));
    QCOMPARE(app.read(QStringLiteral("database.db")), db1);
    QCOMPARE(app.read(QStringLiteral("database.mb")), mb1);
    // The counters stay at zero: they change only after a rewrite succeeds.
    QCOMPARE(session.recordsAdded, 0);
    QCOMPARE(session.basicChange, 0);
}

void TestQuestionDb::operationsStopOnceFatal() {
    TempApp app;
    writeBook(app, threeRecords(), {});
    const QByteArray before = app.read(QStringLiteral("database.db"));
    QuestionDatabase db(app.ctx);
    QVERIFY(db.open());
    QVERIFY(db.read(1));
    // From here every operation below must refuse.
    app.ctx.settings.run.fatalError = true;
    QVERIFY(!db.read(2));
    QVERIFY(!db.writeBack());
    QVERIFY(!db.insert(named("N", "n"), InsertPlace::After));
    QVERIFY(!db.remove());
    QCOMPARE(db.position(), 1);
    QCOMPARE(app.read(QStringLiteral("database.db")), before);
    // Refusing adds no ERR line; only the earlier error is reported.
    QVERIFY(app.logLines().filter(QStringLiteral("ERR")).isEmpty());
}

QTEST_GUILESS_MAIN(TestQuestionDb)
#include "test_questiondb.moc"
