/*
 * Drives the tessera-book tool as a separate process through its create, export, info and check
 * commands. It compares exit codes, messages and the bytes of the books the tool writes. Each test
 * works in a Folder seeded with parameters, two fake pictures and a CSV using every field.
 * CreateArgs fixes the key and creation time, so created books can be checked at fixed offsets
 * after unscramble. Hand-built containers from the bookfiles fixture feed the reader layouts and
 * faults the tool would not write itself. Further tests end runs with signals, plant work files
 * and store times around summer-time changes.
 */
#include "bookfiles/container.h"
#include "bookfiles/fixture.h"
#include "bookfiles/questionrecord.h"
#include "support/tempapp.h"
#include "tools/toolrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <sys/types.h>

using namespace tessera;
using namespace tessera::test;

namespace {
// Two fixed values, then 406 numbers cycling 1..14, each on a CRLF line. That is 29 cycles of 47
// bytes plus 9, so 1372 bytes in all.
QByteArray parameterFile() {
    QByteArray text = "10\r\n200\r\n";
    for (int i = 0; i < 406; ++i)
        text += QByteArray::number(i % 14 + 1) + "\r\n";
    return text;
}

// Starts with the JPEG start-of-image and APP0 markers. It is padded with bytes that depend on the
// seed and the position, so same-sized pictures with other seeds differ. The result is exactly
// size bytes for any size of 4 or more.
QByteArray jpeg(int size, char seed) {
    QByteArray bytes("\xFF\xD8\xFF\xE0", 4);
    while (bytes.size() < size)
        bytes.append(char(seed + bytes.size() % 50));
    return bytes;
}

// Every field in use, quoting, a line break and a picture.
const QByteArray FullCsv =
    "Tema,Pregunta,Respuesta,Multiple,Opcion1,Opcion2,Opcion3,Opcion4,Opcion5,Opcion6,Nivel,"
    "PregTot,PregOK,ForzarRespuesta,Historico,HoraPregunta,VocBasico,VocExt,Novato,HoraNovato,"
    "NoPreguntar,Clasificacion,Comentario,YaEstudiado,MostrarImagen,Imagen\r\n"
    "Señales,\"¿Qué indica, esta señal?\",Ceda el paso,1,Ceda,\"Pare \"\"ya\"\"\",c,d,e,f,13,255,"
    "7,1,+=-0123___,05/03/2004 09:08:07,1,0,1,06/04/2005 10:11:12,0,Tráfico,0,1,1,pics/one.jpg\r\n"
    "Señales,\"Dos\r\nlíneas\",B,0,,,,,,,0,0,0,0,__________,01/01/2020 00:00:00,0,1,0,"
    "01/01/2020 00:00:00,1,,1,0,0,\r\n"
    "Normas,Tercera,C,0,,,,,,,2,3,1,0,_________-,31/12/2022 23:59:59,0,0,0,"
    "31/12/2022 23:59:59,0,,0,0,1,pics/two.jpg\r\n";

// A picture laid out as a JPEG file is: segments with their lengths (one
// holding the bytes of an end marker), coded data with a stuffed 0xFF and a
// restart marker, and the end marker; `size` bytes in all.
QByteArray structuredJpeg(int size, char seed) {
    // The APP0 segment declares 16 bytes after its marker and holds FF D9 at byte 11. The export
    // rows expect the whole picture back, so its end cannot be taken as the first FF D9 in the
    // bytes.
    QByteArray bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\xFF\xD9\x01\x02\x03\x04\x05\x06", 20);
    // Start-of-scan header; its length field, 8, counts the eight bytes up to the coded data.
    bytes += QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    // Inside coded data, FF 00 is a stuffed data byte and FF D3 a restart marker; neither ends the
    // picture.
    bytes += QByteArray("\x12\xFF\x00\x34\xFF\xD3\x56", 7);
    // The filler stops two bytes short, so the closing FF D9 takes the last two of the size bytes.
    while (bytes.size() < size - 2)
        bytes.append(char(seed + bytes.size() % 50));
    return bytes + QByteArray("\xFF\xD9", 2);
}

// Reads eight little-endian bytes as a double. memcpy carries the bit pattern over without
// breaking aliasing rules.
double f64At(const QByteArray& bytes, int offset) {
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A record of the hand-built fixture pointing at a stored picture.
QByteArray recordWithPicture(qint32 position, qint32 stored) {
    QByteArray r = recordFixture();
    putI32(r, 2192, position);
    putI32(r, 2196, stored);
    return r;
}

// Wraps records and a picture store into a seven-member container with a fixed key. By the
// messages the check test expects, member 0 is database.db, member 2 paramdb.dat, member 3
// historic.db and member 5 cover.jpg.
QByteArray bookOf(const QByteArray& records, const QByteArray& store) {
    return handBuiltContainer(plainHeader(),
                              {records, store, parameterFile(), {}, QByteArray(1, '\0'), {}, {}},
                              QByteArray::fromHex("0102030405060708"));
}

// The hidden work files of tessera-book in a folder.
QStringList workFiles(const QString& folder) {
    return QDir(folder).entryList({"*.part"}, QDir::Files | QDir::Hidden);
}

class Folder : public ToolFolder {
public:
    // The pictures sit under the names FullCsv gives: pics/one.jpg (1500 bytes) for the first
    // record and pics/two.jpg (2048 bytes) for the third.
    Folder() {
        write("param.dat", parameterFile());
        write("pics/one.jpg", jpeg(1500, 'a'));
        write("pics/two.jpg", jpeg(2048, 'b'));
        write("in.csv", FullCsv);
    }
};

// Fixing the parameters, key and creation time makes created books repeatable byte for byte.
// Offsets can then be compared, and two creates from equal input export equally.
const QStringList CreateArgs = {"--params",         "param.dat", "--key",
                                "00ff10e0a1b2c3d4", "--now",     "11/12/2026 10:30:00"};

// A failed run prints no JSON and gives an empty object, so the lookups that follow fail their
// comparisons.
QJsonObject infoOf(const Folder& folder, const QString& book) {
    const Run run = folder.run({"info", book});
    return QJsonDocument::fromJson(run.out).object();
}
} // namespace

class TestTesseraBook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void createWritesEveryFieldAtItsOffset();
    void infoNamesEveryHeaderField();
    void exportCreateExportGivesTheSameRecords_data();
    void exportCreateExportGivesTheSameRecords();
    void readsAHandBuiltBook();
    void bookWithoutRecords_data();
    void bookWithoutRecords();
    void badInputNamesFileLineAndField_data();
    void badInputNamesFileLineAndField();
    void damagedContainersAreBadInput_data();
    void damagedContainersAreBadInput();
    void checkReportsEachProblem();
    void usageErrors_data();
    void usageErrors();
    void createRefusesAnExistingBookWithoutForce_data();
    void createRefusesAnExistingBookWithoutForce();
    void exportWritesEachPictureExactly_data();
    void exportWritesEachPictureExactly();
    void exportWithoutPicturesMarksThemAndCreateWarns();
    void relativePictureFolderStartsAtTheOutput();
    void interruptedRunsLeaveNoWorkFiles_data();
    void interruptedRunsLeaveNoWorkFiles();
    void aWorkFileBeingMadeIsLeftToItsRun_data();
    void aWorkFileBeingMadeIsLeftToItsRun();
    void datesReadBackInEveryTimeZone_data();
    void datesReadBackInEveryTimeZone();
    void versionIsTheProjectVersion();
};

void TestTesseraBook::initTestCase() {
    // Every test starts Tool as its own process, so a missing build is reported here once, with a
    // clear message.
    QVERIFY2(QFileInfo::exists(Tool), "build the tessera-book target first");
}

void TestTesseraBook::createWritesEveryFieldAtItsOffset() {
    Folder folder;
    const Run run =
        folder.run(QStringList{"create", "b.tsb", "--from", "in.csv", "--title", "Título",
                               "--summary", "Línea 1\nLínea 2", "--choice-format", "4"} +
                   CreateArgs);
    QCOMPARE(run.exit, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    const QByteArray book = folder.read("b.tsb");
    const QByteArray plain = unscramble(book);
    // The key is read from the book as written, not from the unscrambled header, so it lies in the
    // clear at 1075.
    QCOMPARE(book.mid(1075, 8), QByteArray::fromHex("00ff10e0a1b2c3d4"));
    QCOMPARE(plain.left(16), QByteArray("Tessera 5.0\0\0\0\0\0", 16));
    // Header strings take one byte per character and end with a zero byte. The summary's line
    // break is stored as CRLF.
    QCOMPARE(plain.mid(396, 7), QByteArray("T\xEDtulo\0", 7));
    QCOMPARE(plain.mid(578, 17), QByteArray("L\xEDnea 1\r\nL\xEDnea 2\0", 17));
    QCOMPARE(plain.mid(540, 19), QByteArray("11/12/2026 10:30:00"));
    QCOMPARE(quint8(plain[1092]), quint8(4));
    // Three records of 2200 bytes each. The picture store counts the raw picture sizes, 1500 +
    // 2048, with no rounding.
    QCOMPARE(u32At(plain, 16), 3u * 2200);
    QCOMPARE(u32At(plain, 20), 1500u + 2048u);
    QCOMPARE(u32At(plain, 60), 4u);

    // Records start at the first block after the header.
    const QByteArray first = book.mid(2048, 2200);
    // Text fields are length-prefixed: 7, then the seven Windows-1252 bytes of Señales.
    QCOMPARE(first.mid(0, 8), QByteArray("\x07Se\xF1"
                                         "ales"));
    const QByteArray question = "\xBFQu\xE9 indica, esta se\xF1"
                                "al?";
    // The question starts at offset 25, its comma kept through the CSV quoting.
    QCOMPARE(first.mid(25, question.size() + 1), char(question.size()) + question);
    QCOMPARE(quint8(first[537]), quint8(1));
    // Option 2 holds Pare "ya", with the CSV's doubled quotes reduced to one.
    QCOMPARE(first.mid(794, 10), QByteArray("\x09Pare \"ya\""));
    // Nivel, PregTot and PregOK are 32-bit integers at 2076, 2080 and 2084.
    QCOMPARE(i32At(first, 2076), 13);
    QCOMPARE(i32At(first, 2080), 255);
    QCOMPARE(i32At(first, 2084), 7);
    QCOMPARE(first.mid(2089, 11), QByteArray("\x0A+=-0123___"));
    QCOMPARE(first.mid(2170, 8), QByteArray("\x07Tr\xE1"
                                            "fico"));
    // The first picture, 1500 bytes, sits at 0 and is recorded as 2048 stored: two whole 1024-byte
    // blocks. The third record's picture starts right after it, at 1500 rather than a block
    // boundary, and its 2048 bytes fill two blocks.
    QCOMPARE(i32At(first, 2192), 0);
    QCOMPARE(i32At(first, 2196), 2048);
    const QByteArray third = book.mid(2048 + 4400, 2200);
    QCOMPARE(i32At(third, 2192), 1500);
    QCOMPARE(i32At(third, 2196), 2048);
    const QByteArray second = book.mid(2048 + 2200, 2200);
    const QByteArray lines = "Dos\r\nl\xEDneas";
    QCOMPARE(second.mid(25, lines.size() + 1), char(lines.size()) + lines);
    // The second record has no picture and a stored size of 0. The store starts at 2048 * 5: one
    // header block, plus 6600 record bytes rounded up to four 2048-byte blocks.
    QCOMPARE(i32At(second, 2196), 0);
    // The picture store follows the four record blocks.
    QCOMPARE(book.mid(2048 * 5, 1500 + 2048), jpeg(1500, 'a') + jpeg(2048, 'b'));
}

// The header comes from the fixture, so info is checked against known values rather than ones the
// tool itself wrote.
void TestTesseraBook::infoNamesEveryHeaderField() {
    Folder folder;
    QByteArray plain = plainHeader();
    const QList<QByteArray> members = {
        recordFixture(), jpeg(2048, 'x'), parameterFile(), {}, QByteArray(1, '\0'), {}, "BM12"};
    folder.write("h.tsb",
                 handBuiltContainer(plain, members, QByteArray::fromHex("050a0f14191e2328")));
    const Run run = folder.run({"info", "h.tsb"});
    QCOMPARE(run.exit, 0);
    const QJsonObject info = QJsonDocument::fromJson(run.out).object();
    const QStringList keys = {
        "magic",           "size",         "members",          "author",       "authorData",
        "email",           "title",        "category",         "version",      "created",
        "lastPractice",    "summary",      "coverDesign",      "coverPicture", "coverColour",
        "titleBackground", "titleFont",    "titleTransparent", "key",          "protected",
        "password",        "choiceFormat", "records"};
    QCOMPARE(QStringList(info.keys()).size(), keys.size());
    // The keys come in the documented order.
    qsizetype last = -1;
    for (const QString& key : keys) {
        // Each key's position in the raw output must grow. The parsed QJsonObject sorts its keys,
        // so only the raw text can show the order.
        const qsizetype at = run.out.indexOf("\"" + key.toUtf8() + "\":");
        QVERIFY2(at > last, qPrintable(key));
        last = at;
    }
    QCOMPARE(info["magic"].toString(), QStringLiteral("Tessera 5.0"));
    // Seven 2048-byte blocks: one for the header and two for the 2200 record bytes. Then one each
    // for the 2048-byte picture, the 1372-byte parameters, the one-byte member and "BM12". The two
    // empty members take none.
    QCOMPARE(info["size"].toInteger(), qint64(2048 * 7));
    const QJsonArray table = info["members"].toArray();
    QCOMPARE(table.size(), 7);
    QCOMPARE(table[0].toObject()["name"].toString(), QStringLiteral("database.db"));
    // length is a member's exact byte count and blocks its rounded-up block count, which is 0 for
    // an empty member.
    QCOMPARE(table[0].toObject()["length"].toInteger(), 2200);
    QCOMPARE(table[0].toObject()["blocks"].toInteger(), 2);
    QCOMPARE(table[3].toObject()["blocks"].toInteger(), 0);
    QCOMPARE(info["author"].toString(), QStringLiteral("Ana Pérez"));
    QCOMPARE(info["authorData"].toString(), QStringLiteral("Calle Mayor 1\r\nMadrid \u0080"));
    QCOMPARE(info["title"].toString(), QStringLiteral("Tabla periódica"));
    QCOMPARE(info["created"].toString(), QStringLiteral("05/03/2004 09:08:07"));
    QCOMPARE(info["summary"].toString(), QStringLiteral("Resumen ñ"));
    QCOMPARE(info["coverDesign"].toInt(), 7);
    QCOMPARE(info["coverPicture"].toBool(), false);
    QCOMPARE(info["coverColour"].toInteger(), 0x00FFFBF0);
    QCOMPARE(info["titleBackground"].toInteger(), 8421504);
    QCOMPARE(info["titleFont"].toInteger(), 128);
    QCOMPARE(info["titleTransparent"].toBool(), true);
    QCOMPARE(info["key"].toString(), QStringLiteral("050a0f14191e2328"));
    QCOMPARE(info["protected"].toBool(), true);
    QCOMPARE(info["password"].toString(), QStringLiteral("clave"));
    QCOMPARE(info["choiceFormat"].toInt(), 3);
    QCOMPARE(info["records"].toInt(), 1);
}

void TestTesseraBook::exportCreateExportGivesTheSameRecords_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("json") << QStringLiteral("json");
    QTest::newRow("csv") << QStringLiteral("csv");
}

// Both formats must round-trip: export with pictures, create again from the export, and the new
// book exports as the first one does. Pictures are named by record number, so record 2, which has
// none, gets no file.
void TestTesseraBook::exportCreateExportGivesTheSameRecords() {
    QFETCH(QString, format);
    Folder folder;
    QCOMPARE(folder.run(QStringList{"create", "a.tsb", "--from", "in.csv"} + CreateArgs).exit, 0);
    const QString out = "a." + format;
    const Run first = folder.run(
        {"export", "a.tsb", "--format", format, "--output", out, "--pictures", "pictures"});
    QCOMPARE(first.exit, 0);
    // Each exported picture is the original file, 1500 bytes here, not the 2048 its record says
    // are stored.
    QCOMPARE(folder.read("pictures/record-00001.jpg"), jpeg(1500, 'a'));
    QCOMPARE(folder.read("pictures/record-00003.jpg"), jpeg(2048, 'b'));
    QCOMPARE(folder.run(QStringList{"create", "b.tsb", "--from", out} + CreateArgs).exit, 0);
    const Run again = folder.run({"export", "b.tsb", "--format", format});
    const Run original = folder.run({"export", "a.tsb", "--format", format});
    QCOMPARE(again.exit, 0);
    QCOMPARE(again.out, original.out);
    QVERIFY(original.out.contains(format == "csv"
                                      ? "Se\xC3\xB1"
                                        "ales,\"\xC2\xBFQu\xC3\xA9 indica, esta se\xC3\xB1"
                                        "al?\""
                                      : "\"Tema\": \"Se\xC3\xB1"
                                        "ales\""));
    if (format == "json") {
        const QJsonArray records = QJsonDocument::fromJson(original.out).array();
        QCOMPARE(records.size(), 3);
        const QJsonObject first = records[0].toObject();
        QCOMPARE(first["HoraPregunta"].toString(), QStringLiteral("05/03/2004 09:08:07"));
        QCOMPARE(first["Multiple"].toBool(), true);
        // ImagenTam exports the stored size, 2048, not the picture's 1500 bytes.
        QCOMPARE(first["ImagenTam"].toInt(), 2048);
        QCOMPARE(records[1].toObject()["Pregunta"].toString(), QStringLiteral("Dos\r\nlíneas"));
        QCOMPARE(records[1].toObject()["NoPreguntar"].toBool(), true);
    }
    // The pictures come out of the new book as they came out of the first.
    QCOMPARE(folder.run({"export", "b.tsb", "--output", "b.out", "--pictures", "again"}).exit, 0);
    for (const char* name : {"record-00001.jpg", "record-00003.jpg"})
        QCOMPARE(folder.read(QStringLiteral("again/") + name),
                 folder.read(QStringLiteral("pictures/") + name));
    QVERIFY(!QFileInfo::exists(folder.path("again/record-00002.jpg")));
}

// Two fixture records, the second renamed Otro and pointing at no picture. The store holds 5196
// bytes, and the first record's picture starts at 4096.
void TestTesseraBook::readsAHandBuiltBook() {
    Folder folder;
    QByteArray second = recordFixture();
    putShort(second, 0, "Otro");
    putI32(second, 2192, 0);
    putI32(second, 2196, 0);
    const QList<QByteArray> members = {recordFixture() + second,
                                       jpeg(4096 + 1100, 'q'),
                                       parameterFile(),
                                       {},
                                       QByteArray(1, '\0'),
                                       {},
                                       {}};
    folder.write("h.tsb", handBuiltContainer(plainHeader(), members,
                                             QByteArray::fromHex("ff00ff00ff00ff00")));
    const Run json = folder.run({"export", "h.tsb"});
    QCOMPARE(json.exit, 0);
    const QJsonArray records = QJsonDocument::fromJson(json.out).array();
    QCOMPARE(records.size(), 2);
    const QJsonObject r = records[0].toObject();
    QCOMPARE(r["Tema"].toString(), QStringLiteral("Tráfico"));
    QCOMPARE(r["Pregunta"].toString(), QStringLiteral("¿Qué indica?"));
    QCOMPARE(r["Opcion6"].toString(), QStringLiteral("Opción 6"));
    QCOMPARE(r["Nivel"].toInt(), 13);
    QCOMPARE(r["PregTot"].toInt(), 255);
    QCOMPARE(r["ForzarRespuesta"].toBool(), true);
    QCOMPARE(r["Historico"].toString(), QStringLiteral("+=-0123___"));
    QCOMPARE(r["HoraPregunta"].toString(), QStringLiteral("14/01/2004 12:00:00"));
    QCOMPARE(r["HoraNovato"].toString(), QStringLiteral("13/01/2004 06:00:00"));
    QCOMPARE(r["VocBasico"].toBool(), true);
    QCOMPARE(r["VocExt"].toBool(), false);
    QCOMPARE(r["Clasificacion"].toString(), QStringLiteral("Señales"));
    QCOMPARE(r["ImagenTam"].toInt(), 2048);
    QCOMPARE(records[1].toObject()["Tema"].toString(), QStringLiteral("Otro"));
    const Run csv = folder.run({"export", "h.tsb", "--format", "csv", "--pictures", "p"});
    QCOMPARE(csv.exit, 0);
    // In CSV the picture field holds the path under the --pictures folder, after the stored size
    // 2048.
    QVERIFY(csv.out.contains(",0,1,1,2048,p/record-00001.jpg\r\n"));
    // The picture at 4096 runs to the end of the store: 1100 bytes.
    QCOMPARE(folder.read("p/record-00001.jpg"), jpeg(4096 + 1100, 'q').mid(4096));
    // check finds nothing wrong with the hand-built book.
    QCOMPARE(folder.run({"check", "h.tsb"}).exit, 0);
}

void TestTesseraBook::bookWithoutRecords_data() {
    QTest::addColumn<bool>("headerOnlyCsv");
    QTest::newRow("no --from") << false;
    QTest::newRow("a CSV with just its header row") << true;
}

// A book made with no --from and one made from a header-only CSV must match: zero records and an
// empty records member.
void TestTesseraBook::bookWithoutRecords() {
    QFETCH(bool, headerOnlyCsv);
    Folder folder;
    folder.write("empty.csv", "Tema,Pregunta,Respuesta\r\n");
    folder.write("image_p.bmp", "BM-thumbnail");
    // An empty --title is accepted.
    QStringList args = {"create", "empty.ts_", "--image", "image_p.bmp", "--title", ""};
    if (headerOnlyCsv)
        args << "--from"
             << "empty.csv";
    QCOMPARE(folder.run(args + CreateArgs).exit, 0);
    const QJsonObject info = infoOf(folder, "empty.ts_");
    QCOMPARE(info["records"].toInt(), 0);
    QCOMPARE(info["members"].toArray()[0].toObject()["blocks"].toInt(), 0);
    // A book without records exports as an empty JSON array.
    QCOMPARE(folder.run({"export", "empty.ts_"}).out, QByteArray("[]\n"));
    QCOMPARE(folder.run({"check", "empty.ts_"}).exit, 0);

    // The program unpacks it as any book: empty record files, the parameters, the thumbnail.
    TempApp app;
    // unpackBook with UnpackMode::Full writes the members into the TempApp folder. historic.db is
    // only checked to exist.
    const auto book = unpackBook(app.ctx, folder.path("empty.ts_"), UnpackMode::Full);
    QVERIFY(book);
    QCOMPARE(app.read("database.db"), QByteArray());
    QCOMPARE(app.read("paramdb.dat"), parameterFile());
    QCOMPARE(app.read("image.bmp"), QByteArray("BM-thumbnail"));
    QCOMPARE(app.read("notepad.dat"), QByteArray(1, '\0'));
    QVERIFY(QFileInfo::exists(app.path("historic.db")));
}

// Every row must fail with exit 1 and a message naming the input and, where it applies, the line
// or record and the field. extra carries options for the rows whose fault lies in an option rather
// than the file.
void TestTesseraBook::badInputNamesFileLineAndField_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("words");
    const QByteArray head = "Tema,Pregunta,Respuesta,Imagen\r\n";
    QByteArray many = "Tema,Pregunta,Respuesta\r\n";
    // Rows 0..16768 make 16769 records, one more than 16768.
    for (int i = 0; i <= 16768; ++i)
        many += "T,Q" + QByteArray::number(i) + ",R\r\n";
    QTest::newRow("text outside Windows-1252")
        << head + "T,Q,R,\r\nT,日本,R,\r\n"
        << "in.csv" << QStringList()
        << QStringList{"in.csv: line 3: field Pregunta", "Windows-1252"};
    QTest::newRow("topic over its 24 characters")
        << head + "TTTTTTTTTTTTTTTTTTTTTTTTT,Q,R,\r\n"
        << "in.csv" << QStringList() << QStringList{"in.csv: line 2: field Tema", "24"};
    QTest::newRow("missing picture")
        << head + "T,Q,R,\r\n\"T\",\"Q\",\"R\",gone.jpg\r\n"
        << "in.csv" << QStringList() << QStringList{"in.csv: line 3: field Imagen", "gone.jpg"};
    // param.dat exists but lacks the JPEG start bytes.
    QTest::newRow("picture that is no JPEG")
        << head + "T,Q,R,param.dat\r\n"
        << "in.csv" << QStringList() << QStringList{"line 2: field Imagen", "not a JPEG"};
    QTest::newRow("more than 16768 records")
        << many << "in.csv" << QStringList() << QStringList{"in.csv", "16769 records", "16768"};
    QTest::newRow("CSV saved in Windows-1252")
        << QByteArray("Tema,Pregunta,Respuesta\r\nT,Q,R\r\nT,Se\xF1"
                      "al,R\r\n")
        << "in.csv" << QStringList() << QStringList{"in.csv: line 3", "UTF-8"};
    QTest::newRow("level out of range")
        << QByteArray("Tema,Pregunta,Respuesta,Nivel\r\nT,Q,R,14\r\n") << "in.csv" << QStringList()
        << QStringList{"line 2: field Nivel", "0..13"};
    QTest::newRow("flag that is not one")
        << QByteArray("Tema,Pregunta,Respuesta,VocExt\r\nT,Q,R,yes\r\n") << "in.csv"
        << QStringList() << QStringList{"line 2: field VocExt", "yes"};
    QTest::newRow("time that is not one")
        << QByteArray("Tema,Pregunta,Respuesta,HoraPregunta\r\nT,Q,R,31/02/2020 10:00:00\r\n")
        << "in.csv" << QStringList() << QStringList{"line 2: field HoraPregunta"};
    QTest::newRow("unknown column")
        << QByteArray("Tema,Pregunta,Respuesta,Pregunta2\r\n") << "in.csv" << QStringList()
        << QStringList{"in.csv: line 1", "Pregunta2"};
    QTest::newRow("required column missing")
        << QByteArray("Tema,Pregunta\r\nT,Q\r\n") << "in.csv" << QStringList()
        << QStringList{"in.csv: line 1", "Respuesta"};
    QTest::newRow("row of the wrong width")
        << QByteArray("Tema,Pregunta,Respuesta\r\nT,Q\r\n") << "in.csv" << QStringList()
        << QStringList{"in.csv: line 2", "2 fields", "3"};
    QTest::newRow("quote never closed")
        << QByteArray("Tema,Pregunta,Respuesta\r\nT,\"Q,R\r\nT,Q,R\r\n") << "in.csv"
        << QStringList() << QStringList{"in.csv: line 2", "never closed"};
    QTest::newRow("JSON of the wrong type")
        << QByteArray("[{\"Tema\":\"T\",\"Pregunta\":\"Q\",\"Respuesta\":\"R\"},\n "
                      "{\"Tema\":\"T\",\"Pregunta\":5,\"Respuesta\":\"R\"}]")
        << "in.json" << QStringList() << QStringList{"in.json: record 2: field Pregunta", "string"};
    // A JSON parse error is placed by line, here the third, where the colon is missing. Records of
    // valid JSON are counted from 1.
    QTest::newRow("JSON that does not parse")
        << QByteArray("[\n{\"Tema\": \"T\",\n\"Pregunta\" \"Q\"}]") << "in.json" << QStringList()
        << QStringList{"in.json: line 3"};
    QTest::newRow("title outside Windows-1252")
        << head << "in.csv" << QStringList{"--title", "Ωmega"}
        << QStringList{"--title", "Windows-1252"};
    QTest::newRow("summary beyond U+00FF")
        << head << "in.csv" << QStringList{"--summary", "5 €"} << QStringList{"--summary"};
}

void TestTesseraBook::badInputNamesFileLineAndField() {
    QFETCH(QByteArray, input);
    QFETCH(QString, inputName);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, words);
    Folder folder;
    folder.write(inputName, input);
    const Run run =
        folder.run(QStringList{"create", "out.tsb", "--from", inputName} + extra + CreateArgs);
    QCOMPARE(run.exit, 1);
    for (const QString& word : words)
        QVERIFY2(run.err.contains(word), qPrintable(run.err));
    // After a failed create, neither the book nor any work file named after it may remain.
    QCOMPARE(QDir(folder.dir.path()).entryList({"out.tsb*"}, QDir::Files), QStringList());

    // A book already there stays as it was, even when it may be replaced.
    folder.write("out.tsb", "previous");
    QCOMPARE(folder
                 .run(QStringList{"create", "out.tsb", "--force", "--from", inputName} + extra +
                      CreateArgs)
                 .exit,
             1);
    QCOMPARE(folder.read("out.tsb"), QByteArray("previous"));
}

// keep is how many bytes of the book to write: -1 writes no file, and 0 writes the whole book.
void TestTesseraBook::damagedContainersAreBadInput_data() {
    QTest::addColumn<int>("keep");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<QString>("words");
    QTest::newRow("missing file") << -1 << false << "cannot open";
    QTest::newRow("shorter than its header") << 100 << false << "truncated";
    QTest::newRow("last member cut short") << 2048 * 4 + 10 << false << "truncated";
    QTest::newRow("foreign header") << 0 << true << "not a Tessera book";
}

void TestTesseraBook::damagedContainersAreBadInput() {
    QFETCH(int, keep);
    QFETCH(bool, foreign);
    QFETCH(QString, words);
    Folder folder;
    QByteArray plain = plainHeader();
    // A header with another magic text makes the container foreign.
    if (foreign) putText(plain, 0, QByteArray("Another 1.0\0", 12));
    const QByteArray book = handBuiltContainer(
        plain, {recordFixture(), jpeg(5000, 'z'), parameterFile(), {}, {}, {}, {}},
        QByteArray::fromHex("0102030405060708"));
    if (keep >= 0) folder.write("d.tsb", keep > 0 ? book.left(keep) : book);
    // info and export fail alike: exit 1, a message naming the book and the fault, and nothing on
    // standard output.
    for (const char* command : {"info", "export"}) {
        const Run run = folder.run({command, "d.tsb"});
        QCOMPARE(run.exit, 1);
        QVERIFY2(run.err.contains("d.tsb") && run.err.contains(words), qPrintable(run.err));
        QCOMPARE(run.out, QByteArray());
    }
    const Run check = folder.run({"check", "d.tsb"});
    QCOMPARE(check.exit, 1);
    // check's finding may be on either stream, so both are searched.
    QVERIFY2((check.out + check.err.toUtf8()).contains(words.toUtf8()), check.out.constData());
}

// One container with nine faults. check must report each exactly once, start every line with the
// book name, and exit 1.
void TestTesseraBook::checkReportsEachProblem() {
    Folder folder;
    QByteArray record = recordFixture();
    putI32(record, 2076, 20);   // level
    record[2113] = 2;           // a flag byte
    putI32(record, 2192, 9000); // picture beyond the 5000-byte store
    record[281] = char(255);    // answer length over nothing
    QByteArray plain = plainHeader();
    // Choice format 0 and a creation time that is no date are header faults.
    plain[1092] = 0;
    putText(plain, 540, "yesterday          ");
    // Members in order: records padded with 100 zero bytes to 2300, not a multiple of 2200; a
    // 5000-byte store; a three-byte parameter file; a 70-byte member; an empty one; text that is
    // no JPEG; and an empty last member.
    folder.write("c.tsb", handBuiltContainer(plain,
                                             {record + QByteArray(100, '\0'),
                                              jpeg(5000, 'z'),
                                              "1\r\n",
                                              QByteArray(70, '\0'),
                                              {},
                                              "nojpeg",
                                              {}},
                                             QByteArray::fromHex("1111111111111111")));
    const Run run = folder.run({"check", "c.tsb"});
    QCOMPARE(run.exit, 1);
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    const QStringList expected = {"record 1: field Nivel",
                                  "record 1: field VocExt",
                                  "record 1: field ImagenPos",
                                  "database.db holds 2300 bytes",
                                  "multiple-choice format is 0",
                                  "creation date",
                                  "paramdb.dat",
                                  "historic.db holds 70 bytes",
                                  "cover.jpg"};
    for (const QString& words : expected)
        QVERIFY2(lines.filter(words).size() == 1, qPrintable(words + "\n" + run.out));
    for (const QString& line : lines)
        QVERIFY(line.startsWith("c.tsb: "));
    QVERIFY2(lines.filter("Respuesta").isEmpty(), "a length byte of 255 fits a capacity of 255");
}

// These faults exit 2 with a message starting "tessera-book: ". No named book exists, so the
// command line is judged before any file would be opened.
void TestTesseraBook::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::newRow("help") << QStringList{"--help"} << 0;
    QTest::newRow("no command") << QStringList{} << 2;
    QTest::newRow("unknown command") << QStringList{"list", "a.tsb"} << 2;
    QTest::newRow("no book") << QStringList{"info"} << 2;
    QTest::newRow("unknown option") << QStringList{"info", "a.tsb", "--verbose", "1"} << 2;
    QTest::newRow("option without its value") << QStringList{"export", "a.tsb", "--format"} << 2;
    QTest::newRow("unknown format") << QStringList{"export", "a.tsb", "--format", "xml"} << 2;
    QTest::newRow("choice format out of range")
        << QStringList{"create", "n.tsb", "--choice-format", "6"} << 2;
    QTest::newRow("key of the wrong length") << QStringList{"create", "n.tsb", "--key", "abc"} << 2;
}

void TestTesseraBook::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    Folder folder;
    const Run run = folder.run(args);
    QCOMPARE(run.exit, exit);
    if (exit == 0)
        QVERIFY(run.out.startsWith("Usage: tessera-book"));
    else
        QVERIFY2(run.err.startsWith("tessera-book: "), qPrintable(run.err));
    // No failed create leaves n.tsb behind.
    QVERIFY(!QFileInfo::exists(folder.path("n.tsb")));
}

void TestTesseraBook::createRefusesAnExistingBookWithoutForce_data() {
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("exit");
    QTest::newRow("without --force the book stays") << QStringList() << 1;
    QTest::newRow("--force replaces it") << QStringList{"--force"} << 0;
}

// Without --force, the user's file is left as written, and the message names both the book and
// --force. With --force, the book is replaced by one with three records. Either way, no work file
// remains.
void TestTesseraBook::createRefusesAnExistingBookWithoutForce() {
    QFETCH(QStringList, extra);
    QFETCH(int, exit);
    Folder folder;
    folder.write("kept.tsb", "a book of the user");
    const Run run =
        folder.run(QStringList{"create", "kept.tsb", "--from", "in.csv"} + extra + CreateArgs);
    QCOMPARE(run.exit, exit);
    if (exit == 0) {
        QCOMPARE(infoOf(folder, "kept.tsb")["records"].toInt(), 3);
    } else {
        QVERIFY2(run.err.contains("kept.tsb") && run.err.contains("--force"), qPrintable(run.err));
        QCOMPARE(folder.read("kept.tsb"), QByteArray("a book of the user"));
    }
    QCOMPARE(workFiles(folder.dir.path()), QStringList());
}

// A stored picture takes whole 1024-byte blocks, and the bytes after the
// picture belong to what follows in the store; the exported file is the
// picture alone.
void TestTesseraBook::exportWritesEachPictureExactly_data() {
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    const QByteArray a = jpeg(1500, 'a');
    const QByteArray b = jpeg(2048, 'b');
    // a's record says 2048 bytes are stored, but b starts at 1500, so a is cut at b's position.
    QTest::newRow("back to back: cut at the next picture")
        << recordWithPicture(0, 2048) + recordWithPicture(1500, 2048) << a + b << a << b;
    // The cut follows store positions, not record order: record 1 points at b and gets only b.
    QTest::newRow("records not in store order")
        << recordWithPicture(1500, 2048) + recordWithPicture(0, 2048) << a + b << b << a;
    // c takes 1300 bytes stored as 2048, and the 748 bytes after it fill those blocks (1300 +
    // 748). d starts at 2048, stored as 1024. So c has to end at its own end marker, not at the
    // next position.
    const QByteArray c = structuredJpeg(1300, 'c');
    const QByteArray d = structuredJpeg(900, 'd');
    // As the program's rebuild leaves it: each picture's blocks copied whole,
    // so the first block run carries the start of what followed it.
    QTest::newRow("blocks that carry the next picture's start: cut at the picture's end")
        << recordWithPicture(0, 2048) + recordWithPicture(2048, 1024) << c + d.left(748) + d << c
        << d;
    // The bytes after d are filler, so d ends at its 900 bytes, not at the end of the store.
    QTest::newRow("the last picture ends before the store does")
        << recordWithPicture(0, 2048) + recordWithPicture(2048, 1024)
        << c + QByteArray(748, 'x') + d + QByteArray(100, 'y') << c << d;
}

void TestTesseraBook::exportWritesEachPictureExactly() {
    QFETCH(QByteArray, records);
    QFETCH(QByteArray, store);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    Folder folder;
    folder.write("p.tsb", bookOf(records, store));
    const Run run = folder.run({"export", "p.tsb", "--output", "p.json", "--pictures", "out"});
    QCOMPARE(run.exit, 0);
    QCOMPARE(folder.read("out/record-00001.jpg"), first);
    QCOMPARE(folder.read("out/record-00002.jpg"), second);
}

// Without --pictures, the export keeps ImagenTam but writes no picture files. Creating from it
// warns once for each record that had a picture (1 and 3), still exits 0, and leaves the picture
// store empty.
void TestTesseraBook::exportWithoutPicturesMarksThemAndCreateWarns() {
    Folder folder;
    QCOMPARE(folder.run(QStringList{"create", "a.tsb", "--from", "in.csv"} + CreateArgs).exit, 0);
    QCOMPARE(folder.run({"export", "a.tsb", "--output", "bare.json"}).exit, 0);
    const QJsonArray bare = QJsonDocument::fromJson(folder.read("bare.json")).array();
    QCOMPARE(bare.size(), 3);
    QCOMPARE(bare[0].toObject()["ImagenTam"].toInt(), 2048);
    QCOMPARE(bare[1].toObject()["ImagenTam"].toInt(), 0);
    QCOMPARE(bare[2].toObject()["ImagenTam"].toInt(), 2048);

    const Run lacking =
        folder.run(QStringList{"create", "b.tsb", "--from", "bare.json"} + CreateArgs);
    QCOMPARE(lacking.exit, 0);
    const QStringList warnings = lacking.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(warnings.size(), 2);
    QVERIFY2(warnings[0].contains("warning: bare.json: record 1") &&
                 warnings[1].contains("bare.json: record 3"),
             qPrintable(lacking.err));
    QCOMPARE(infoOf(folder, "b.tsb")["members"].toArray()[1].toObject()["length"].toInt(), 0);

    // With its pictures the export comes back without a word.
    QCOMPARE(folder.run({"export", "a.tsb", "--output", "full.json", "--pictures", "p"}).exit, 0);
    const Run whole =
        folder.run(QStringList{"create", "c.tsb", "--from", "full.json"} + CreateArgs);
    QCOMPARE(whole.exit, 0);
    QCOMPARE(whole.err, QString());
}

// A relative --pictures folder is taken from the output file's folder, sub, not from where the run
// starts. The CSV names pictures relative to itself, so creating from sub/out.csv finds them
// again.
void TestTesseraBook::relativePictureFolderStartsAtTheOutput() {
    Folder folder;
    QCOMPARE(folder.run(QStringList{"create", "a.tsb", "--from", "in.csv"} + CreateArgs).exit, 0);
    QDir(folder.dir.path()).mkpath("sub");
    const Run run = folder.run(
        {"export", "a.tsb", "--format", "csv", "--output", "sub/out.csv", "--pictures", "shots"});
    QCOMPARE(run.exit, 0);
    QCOMPARE(folder.read("sub/shots/record-00001.jpg"), jpeg(1500, 'a'));
    QVERIFY(!QFileInfo::exists(folder.path("shots")));
    QVERIFY(folder.read("sub/out.csv").contains(",shots/record-00001.jpg\r\n"));
    // The export reads back from where it lies.
    QCOMPARE(folder.run(QStringList{"create", "b.tsb", "--from", "sub/out.csv"} + CreateArgs).exit,
             0);
    QCOMPARE(folder.run({"export", "b.tsb"}).out, folder.run({"export", "a.tsb"}).out);
}

// The run is held once its work file is complete and then ended by a signal.
void TestTesseraBook::interruptedRunsLeaveNoWorkFiles_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("command");
    QTest::newRow("create, SIGTERM") << int(SIGTERM) << "create";
    QTest::newRow("create, SIGINT") << int(SIGINT) << "create";
    QTest::newRow("create, SIGKILL") << int(SIGKILL) << "create";
    QTest::newRow("export, SIGTERM") << int(SIGTERM) << "export";
    QTest::newRow("export, SIGKILL") << int(SIGKILL) << "export";
}

void TestTesseraBook::interruptedRunsLeaveNoWorkFiles() {
    QFETCH(int, signal);
    QFETCH(QString, command);
    struct sigaction inherited {};
    // A signal this process ignores stays ignored in the tool it starts, so the kill could not end
    // it; such a row is skipped.
    sigaction(signal, nullptr, &inherited);
    if (inherited.sa_handler == SIG_IGN)
        QSKIP("this run ignores the signal, and so would the tool");
    Folder folder;
    QCOMPARE(folder.run(QStringList{"create", "a.tsb", "--from", "in.csv"} + CreateArgs).exit, 0);
    folder.write("out.tsb", "the previous book");
    folder.write("out.json", "the previous export");
    QDir(folder.dir.path()).mkpath("tmp");

    QProcess process;
    process.setWorkingDirectory(folder.dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TESSERA_BOOK_HOLD makes the tool stop and say "holding" on standard error. TMPDIR points
    // temporary files into the folder, so the test can see that none are left.
    env.insert("TESSERA_BOOK_HOLD", "1");
    env.insert("TMPDIR", folder.path("tmp"));
    process.setProcessEnvironment(env);
    const QStringList args =
        command == "create"
            ? QStringList{"create", "out.tsb", "--force", "--from", "in.csv"} + CreateArgs
            : QStringList{"export", "a.tsb", "--output", "out.json"};
    process.setReadChannel(QProcess::StandardError);
    process.start(Tool, args);
    QVERIFY(process.waitForStarted());
    QByteArray said;
    // Reads standard error until the word arrives or 30 seconds pass with no new output.
    while (!said.contains("holding") && process.waitForReadyRead(30000))
        said += process.readAllStandardError();
    QVERIFY2(said.contains("holding"), said.constData());
    // Exactly one work file exists while the run is held.
    QCOMPARE(workFiles(folder.dir.path()).size(), 1);
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(30000));
    // For every signal here, the run must end by the signal itself, not by a normal return.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);

    // The earlier book and export are unchanged: the run was ended before it replaced either.
    QCOMPARE(folder.read("out.tsb"), QByteArray("the previous book"));
    QCOMPARE(folder.read("out.json"), QByteArray("the previous export"));
    QCOMPARE(
        QDir(folder.path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
    // A killed run cannot clean up; the next run in the folder does.
    QCOMPARE(workFiles(folder.dir.path()).size(), signal == SIGKILL ? 1 : 0);
    // Any later run in the folder, here an export, clears the work file a killed run left.
    QCOMPARE(folder.run({"export", "a.tsb", "--output", "later.json"}).exit, 0);
    QCOMPARE(workFiles(folder.dir.path()), QStringList());
}

// A work file is made under a name of its own and takes the work-file name once its lock is
// held: a second run cleaning the folder in that moment must not take it for abandoned (two
// runs in one folder, as a build makes its books, deleted each other's). Only one that a
// kill left there long ago goes.
void TestTesseraBook::aWorkFileBeingMadeIsLeftToItsRun_data() {
    // ageSeconds backdates the planted file; removed says whether a later run in the folder
    // deletes it.
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");
    QTest::newRow("being made now") << 0 << false;
    QTest::newRow("left by a run killed an hour ago") << 3600 << true;
}

void TestTesseraBook::aWorkFileBeingMadeIsLeftToItsRun() {
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    Folder folder;
    QCOMPARE(folder.run(QStringList{"create", "a.tsb", "--from", "in.csv"} + CreateArgs).exit, 0);
    const QString making = folder.path(".out.tsb.tessera-book-0000abcd.new");
    // An empty file is planted under the in-progress name, then its modification time is set back.
    // setFileTime needs the file open, hence the open and close around it.
    folder.write(".out.tsb.tessera-book-0000abcd.new", "");
    QFile file(making);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(folder.run({"export", "a.tsb", "--output", "later.json"}).exit, 0);
    QCOMPARE(QFile::exists(making), !removed);
}

// Stored times are wall-clock values; the suite runs this again in a zone
// with summer time, whose change days are the ones below.
void TestTesseraBook::datesReadBackInEveryTimeZone_data() {
    // days is the stored value: a day count plus the fraction of the day. For example, 10:00 adds
    // 10/24 and 23:59:59 adds 86399/86400. Since stored times are wall-clock, 02:30 keeps 2.5/24
    // even on the day that hour is skipped or comes twice.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("days");
    QTest::newRow("the day summer time starts") << "29/03/2026 10:00:00" << 46110 + 10.0 / 24;
    QTest::newRow("the hour summer time skips") << "29/03/2026 02:30:00" << 46110 + 2.5 / 24;
    QTest::newRow("the hour that comes twice") << "25/10/2026 02:30:00" << 46320 + 2.5 / 24;
    QTest::newRow("late on the day summer time ends")
        << "25/10/2026 23:59:59" << 46320 + 86399.0 / 86400;
}

void TestTesseraBook::datesReadBackInEveryTimeZone() {
    QFETCH(QString, text);
    QFETCH(double, days);
    Folder folder;
    folder.write("d.csv", "Tema,Pregunta,Respuesta,HoraPregunta,HoraNovato\r\nT,Q,R," +
                              text.toUtf8() + "," + text.toUtf8() + "\r\n");
    QCOMPARE(
        folder
            .run(QStringList{"create", "d.tsb", "--from", "d.csv", "--created", text} + CreateArgs)
            .exit,
        0);
    const QByteArray book = folder.read("d.tsb");
    const QByteArray record = book.mid(2048, 2200);
    // HoraPregunta and HoraNovato are doubles at 2104 and 2120 of the record.
    QCOMPARE(f64At(record, 2104), days);
    QCOMPARE(f64At(record, 2120), days);
    // The creation time is stored as its text.
    QCOMPARE(unscramble(book).mid(540, 19), text.toLatin1());
    const QJsonObject exported =
        QJsonDocument::fromJson(folder.run({"export", "d.tsb"}).out).array()[0].toObject();
    QCOMPARE(exported["HoraPregunta"].toString(), text);
    QCOMPARE(exported["HoraNovato"].toString(), text);
    QCOMPARE(infoOf(folder, "d.tsb")["created"].toString(), text);

    // A record the program wrote reads back as it was stored.
    QByteArray stored = recordWithPicture(0, 0);
    // A record holding only the day value must export to the same text in whatever zone the suite
    // runs in.
    putF64(stored, 2104, days);
    folder.write("h.tsb", bookOf(stored, {}));
    const QJsonObject handBuilt =
        QJsonDocument::fromJson(folder.run({"export", "h.tsb"}).out).array()[0].toObject();
    QCOMPARE(handBuilt["HoraPregunta"].toString(), text);
}

void TestTesseraBook::versionIsTheProjectVersion() {
    // The expected version is read from the project() line of the CMake file, so the comparison
    // follows it.
    QFile project(QStringLiteral(TESSERA_DATA_DIR "/../CMakeLists.txt"));
    QVERIFY(project.open(QIODevice::ReadOnly));
    const auto match = QRegularExpression(R"(project\(\w+ VERSION ([0-9.]+))")
                           .match(QString::fromUtf8(project.readAll()));
    QVERIFY(match.hasMatch());
    Folder folder;
    const Run run = folder.run({"--version"});
    QCOMPARE(run.exit, 0);
    QCOMPARE(run.out, "tessera-book " + match.captured(1).toUtf8() + "\n");
    // After a command it is create's book version, not a request for the tool's.
    QCOMPARE(folder.run(QStringList{"create", "v.tsb", "--version", "2.1"} + CreateArgs).exit, 0);
    QCOMPARE(infoOf(folder, "v.tsb")["version"].toString(), QStringLiteral("2.1"));
}

QTEST_GUILESS_MAIN(TestTesseraBook)
#include "test_tessera_book.moc"
