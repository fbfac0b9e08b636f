/*
 * Tests the book container. packBook turns the seven working files and a BookHeader into one file
 * made of 2048-byte blocks: a scrambled header block, then each member padded with zeros to whole
 * blocks. unpackBook, readMagic and deleteWorkingFiles read that file back or clear the working
 * files. Each fixture either writes working files into a TempApp and packs them, or builds a
 * container by hand with the fixture helpers and unpacks it. The tests check header bytes at fixed
 * offsets, the backup of the previous container, what a failed or interrupted pack leaves behind,
 * and the error numbers and log lines each failure gives.
 */
#include "bookfiles/container.h"
#include "bookfiles/fixture.h"
#include "shell/laterremoval.h"
#include "support/tempapp.h"

#include <QDir>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// The seven working file names in member order. Tests index this list, sampleMembers() and the
// header's length and block tables with the same number, so all three must stay in step.
const QStringList Members = {"database.db", "database.mb", "paramdb.dat", "historic.db",
                             "notepad.dat", "cover.jpg",   "image.bmp"};

// Fills a buffer with a byte pattern that depends on the seed, so members of equal size still
// differ. With seed 1, byte 0 is 0 + 7 + 1 = 8 and byte 1 is 31 + 7 + 1 = 39.
QByteArray pattern(int size, int seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7 + 1) & 0xFF);
    return bytes;
}

// One sample content per member, in the order of Members. Their sizes are 4400, 3000, 6, 64, 12,
// 2048 and 10 bytes, which take 3, 2, 1, 1, 1, 1 and 1 blocks of 2048, ten blocks in all. The
// 2048-byte member fills its block exactly, and the notepad member is CR LF text ending in a zero.
QList<QByteArray> sampleMembers() {
    return {pattern(4400, 1),
            pattern(3000, 2),
            QByteArray("1\r\n2\r\n"),
            pattern(64, 4),
            QByteArray("Hola\r\nmundo\0", 12),
            pattern(2048, 6),
            pattern(10, 7)};
}

// Writes the first seven contents under the matching working file names; the list must hold at
// least seven entries.
void writeWorkingFiles(TempApp& app, const QList<QByteArray>& members) {
    for (int m = 0; m < 7; ++m)
        app.write(Members[m], members[m]);
}

// A header with every field set to a value the layout tests can find again, including non-ASCII
// letters and a CR LF pair inside a text.
BookHeader sampleHeader() {
    BookHeader h;
    h.author = QStringLiteral("Ana Pérez");
    h.authorData = QStringLiteral("Calle Mayor 1\r\nMadrid");
    h.email = QStringLiteral("ana@example.org");
    h.title = QStringLiteral("Tabla periódica");
    h.category = QStringLiteral("Química");
    h.version = QStringLiteral("2.1");
    h.created = QStringLiteral("05/03/2004 09:08:07");
    h.lastPractice = QStringLiteral("06/04/2005 10:11:12");
    h.summary = QStringLiteral("Los elementos");
    h.coverDesign = 7;
    h.coverPicture = false;
    h.coverColour = 0x00FFFBF0;
    h.titleBackground = 8421504;
    h.titleFont = 128;
    h.titleTransparent = false;
    h.key = {3, 250, 0, 17, 254, 99, 128, 1};
    h.isProtected = true;
    h.password = QStringLiteral("clave");
    h.choiceFormat = 4;
    return h;
}

// Makes sure the books folder exists and returns the book's path inside it. The name holds a
// non-ASCII letter, which the backup name and the log lines carry over.
QString bookPath(TempApp& app) {
    QDir().mkpath(app.path(QStringLiteral("books")));
    return app.path(QStringLiteral("books/Tabla periódica.tsb"));
}

// Keeps only the log lines that start with "DEC ", in logged order, so a test can compare the
// whole sequence.
QStringList decLines(const TempApp& app) {
    return app.logLines().filter(QRegularExpression(QStringLiteral("^DEC ")));
}

// The two places of a backup folder: beside the book, where a backup is a second name
// of the book's file, and on another file system, where it must be copied.
void backupPlaces() {
    QTest::addColumn<bool>("otherFileSystem");
    QTest::newRow("backup folder beside the book") << false;
    QTest::newRow("backup folder on another file system, copied") << true;
}

// Points the backup setting at the temporary folder with a trailing separator. Returns false when
// that folder could not be made, so the caller can skip the row.
bool backupElsewhere(TempApp& app, const QTemporaryDir& elsewhere) {
    if (!elsewhere.isValid()) return false;
    app.ctx.settings.practice.backupDir = elsewhere.path() + QDir::separator();
    return true;
}

} // namespace

// Each slot with a _data partner runs once per row that the partner adds, reading the columns with
// QFETCH.
class TestContainer : public QObject {
    Q_OBJECT
private slots:
    void memberBlocksAndFileLength_data();
    void memberBlocksAndFileLength();
    void packedHeaderHoldsEveryFieldAtItsOffset();
    void unpackReadsAHandScrambledFixture();
    void packThenUnpackRoundTrips();
    void summaryKeepsAtMost482Characters_data();
    void summaryKeepsAtMost482Characters();
    void choiceFormatOutOfRangeReadsAsOne_data();
    void choiceFormatOutOfRangeReadsAsOne();
    void notepadMember_data();
    void notepadMember();
    void backupCopyOfThePreviousContainer_data();
    void backupCopyOfThePreviousContainer();
    void vanishedBackupFolderFallsBackToTheApplicationFolder();
    void aSoundBackupIsThereAtEveryStepOfAPack_data();
    void aSoundBackupIsThereAtEveryStepOfAPack();
    void aBackupThatCannotBeWrittenStillSavesTheBook_data();
    void aBackupThatCannotBeWrittenStillSavesTheBook();
    void interruptedPackLeavesTheOldOrTheNewBook();
    void packStoresTextsAsTheFieldsHoldThem_data();
    void packStoresTextsAsTheFieldsHoldThem();
    void packWithAMissingWorkingFileKeepsTheBook();
    void headerOnlyUnpackWritesTheThumbnailAlone();
    void damagedContainerIsError92_data();
    void damagedContainerIsError92();
    void readMagicUnscramblesTheHeader();
    void workingFilesThatStayAreLoggedNotFatal();
};

// A member takes its length divided by 2048, rounded up, in blocks. So 0 bytes take none, 1 and
// 2048 bytes take one, and 2049 bytes take two.
void TestContainer::memberBlocksAndFileLength_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<quint32>("blocks");
    QTest::newRow("empty member takes no block") << 0 << 0u;
    QTest::newRow("one byte") << 1 << 1u;
    QTest::newRow("exactly one block, no fill") << 2048 << 1u;
    QTest::newRow("one byte over a block") << 2049 << 2u;
}

void TestContainer::memberBlocksAndFileLength() {
    QFETCH(int, length);
    QFETCH(quint32, blocks);
    TempApp app;
    QList<QByteArray> members = sampleMembers();
    // Only the cover varies. The members before it keep their sample sizes, so the cover's start
    // does not move between rows.
    members[Cover] = pattern(length, 9);
    writeWorkingFiles(app, members);
    const QString path = bookPath(app);
    // The third field is the notepad text. Pack writes the notepad member from it, so an empty
    // text still gives a one-byte member in one block.
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QString()}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray plain = unscramble(bytes);
    // Offset 36 is the cover's length field (16 + 4 × 5) and offset 80 its block count (60 + 4 ×
    // 5).
    QCOMPARE(u32At(plain, 36), quint32(length));
    QCOMPARE(u32At(plain, 80), blocks);
    quint32 total = 0;
    for (int m = 0; m < 7; ++m)
        total += u32At(plain, 60 + 4 * m);
    // The file is the header block plus every member's blocks. For the 2049-byte row that is 3 + 2
    // + 1 + 1 + 1 + 2 + 1 = 11 member blocks, so 2048 × 12 bytes.
    QCOMPARE(bytes.size(), qsizetype(2048) * (1 + total));
    // The cover sits after the blocks of the five members before it, then zero fill.
    qint64 offset = 2048;
    // With the sample sizes the five earlier members take 3 + 2 + 1 + 1 + 1 = 8 blocks, so the
    // cover starts at 2048 × 9.
    for (int m = 0; m < 5; ++m)
        offset += 2048 * qint64(u32At(plain, 60 + 4 * m));
    QCOMPARE(bytes.mid(offset, length), members[Cover]);
    // For the empty row the block count is 0, so both sides of this comparison are empty.
    QCOMPARE(bytes.mid(offset + length, blocks * 2048 - length),
             QByteArray(blocks * 2048 - length, '\0'));
    // Packing leaves no working file behind.
    for (const QString& name : Members)
        QVERIFY2(!QFile::exists(app.path(name)), qPrintable(name));
}

void TestContainer::packedHeaderHoldsEveryFieldAtItsOffset() {
    TempApp app;
    writeWorkingFiles(app, sampleMembers());
    const QString path = bookPath(app);
    // The notepad text has a bare LF, which pack stores as CR LF. That makes the member 12 bytes,
    // as the lengths below expect.
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QStringLiteral("Hola\nmundo")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the header block is read here; the file position is left at the start of the first
    // member.
    const QByteArray raw = file.read(2048);
    // Bytes 1075 to 1082 hold the key as given, not scrambled. Everything from 1093 to the end of
    // the block stays zero even in the raw form.
    QCOMPARE(raw.mid(1075, 8), QByteArray("\x03\xFA\x00\x11\xFE\x63\x80\x01", 8));
    QCOMPARE(raw.mid(1093), QByteArray(2048 - 1093, '\0'));
    // Byte 0 was scrambled with key[0] = 3: 'T' + 3.
    QCOMPARE(quint8(raw[0]), quint8('T' + 3));

    // unscramble gets no key argument, so it takes the key from the block it is given.
    const QByteArray plain = unscramble(raw);
    QCOMPARE(plain.mid(0, 16), QByteArray("Tessera 5.0\0\0\0\0\0", 16));
    const QList<int> lengths = {4400, 3000, 6, 64, 12, 2048, 10}; // notepad rewritten by pack
    // Each member's length sits at 16 + 4m and its block count at 60 + 4m. Adding 2047 before
    // dividing rounds up: 4400 gives 3 blocks and 2048 gives 1.
    for (int m = 0; m < 7; ++m) {
        QCOMPARE(u32At(plain, 16 + 4 * m), quint32(lengths[m]));
        QCOMPARE(u32At(plain, 60 + 4 * m), quint32((lengths[m] + 2047) / 2048));
    }
    // The 16 bytes after each of the two tables stay zero.
    QCOMPARE(plain.mid(44, 16), QByteArray(16, '\0'));
    QCOMPARE(plain.mid(88, 16), QByteArray(16, '\0'));
    // Texts are stored one byte per character, é as a single byte, and padded with zeros to the
    // full field width: author 32, author data 196, email 64, title 64, category 64, version 16.
    QCOMPARE(plain.mid(104, 32), QByteArray("Ana P\xE9rez").leftJustified(32, '\0'));
    QCOMPARE(plain.mid(136, 196), QByteArray("Calle Mayor 1\r\nMadrid").leftJustified(196, '\0'));
    QCOMPARE(plain.mid(332, 64), QByteArray("ana@example.org").leftJustified(64, '\0'));
    QCOMPARE(plain.mid(396, 64), QByteArray("Tabla peri\xF3"
                                            "dica")
                                     .leftJustified(64, '\0'));
    QCOMPARE(plain.mid(460, 64), QByteArray("Qu\xEDmica").leftJustified(64, '\0'));
    QCOMPARE(plain.mid(524, 16), QByteArray("2.1").leftJustified(16, '\0'));
    // The two date texts fill their 19-byte fields exactly, with no terminator.
    QCOMPARE(plain.mid(540, 19), QByteArray("05/03/2004 09:08:07"));
    QCOMPARE(plain.mid(559, 19), QByteArray("06/04/2005 10:11:12"));
    QCOMPARE(plain.mid(578, 482), QByteArray("Los elementos").leftJustified(482, '\0'));
    // After the summary come two single-byte fields, where coverPicture false is stored as 0. Then
    // come three 32-bit fields and titleTransparent false as 0.
    QCOMPARE(quint8(plain[1060]), quint8(7));
    QCOMPARE(quint8(plain[1061]), quint8(0));
    QCOMPARE(u32At(plain, 1062), 0x00FFFBF0u);
    QCOMPARE(u32At(plain, 1066), 8421504u);
    QCOMPARE(u32At(plain, 1070), 128u);
    QCOMPARE(quint8(plain[1074]), quint8(0));
    // isProtected true is stored as 1, the password is zero-padded to 8 bytes, and the choice
    // format sits in byte 1092, the last one used.
    QCOMPARE(quint8(plain[1083]), quint8(1));
    QCOMPARE(plain.mid(1084, 8), QByteArray("clave\0\0\0", 8));
    QCOMPARE(quint8(plain[1092]), quint8(4));
    // The notepad member is the text in Windows-1252 with CR LF and a closing zero.
    const qint64 notepadAt = 2048 * (1 + 3 + 2 + 1 + 1);
    QVERIFY(file.seek(notepadAt));
    QCOMPARE(file.read(13), QByteArray("Hola\r\nmundo\0\0", 13));
}

void TestContainer::unpackReadsAHandScrambledFixture() {
    TempApp app;
    const QList<QByteArray> members = sampleMembers();
    const QByteArray key("\x05\x10\xFE\x00\x80\x7F\x33\xC8", 8);
    // The container is laid out by the fixture helpers without packBook, so unpack is checked
    // against bytes that pack did not make. The header expectations below follow plainHeader,
    // which differs from sampleHeader in the author data, summary, title transparency and choice
    // format.
    const QByteArray container = handBuiltContainer(plainHeader(), members, key);
    app.write(QStringLiteral("books/Tabla periódica.tsb"), container);
    // Set before the unpack and checked after it, to show the unpack leaves this setting as it
    // was.
    app.ctx.settings.run.eventsEnabled = 1;

    const auto book = unpackBook(app.ctx, app.path(QStringLiteral("books/Tabla periódica.tsb")),
                                 UnpackMode::Full);
    // A Full unpack writes every member out as a working file under its name.
    QVERIFY(book);
    for (int m = 0; m < 7; ++m)
        QCOMPARE(app.read(Members[m]), members[m]);
    const BookHeader& h = book->header;
    QCOMPARE(h.magic, QStringLiteral("Tessera 5.0"));
    QCOMPARE(h.author, QStringLiteral("Ana Pérez"));
    // Low-byte text: 0x80 is U+0080, not the Windows-1252 euro sign.
    QCOMPARE(h.authorData, QStringLiteral("Calle Mayor 1\r\nMadrid ") + QChar(0x80));
    QCOMPARE(h.email, QStringLiteral("ana@example.org"));
    QCOMPARE(h.title, QStringLiteral("Tabla periódica"));
    QCOMPARE(h.category, QStringLiteral("Química"));
    QCOMPARE(h.version, QStringLiteral("2.1"));
    QCOMPARE(h.created, QStringLiteral("05/03/2004 09:08:07"));
    QCOMPARE(h.lastPractice, QStringLiteral("06/04/2005 10:11:12"));
    QCOMPARE(h.summary, QStringLiteral("Resumen ñ"));
    QCOMPARE(h.coverDesign, quint8(7));
    QCOMPARE(h.coverPicture, false);
    QCOMPARE(h.coverColour, 0x00FFFBF0u);
    QCOMPARE(h.titleBackground, 8421504u);
    QCOMPARE(h.titleFont, 128u);
    QCOMPARE(h.titleTransparent, true);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(h.key.data()), 8), key);
    QCOMPARE(h.isProtected, true);
    QCOMPARE(h.password, QStringLiteral("clave"));
    QCOMPARE(h.choiceFormat, quint8(3));
    // size is the container's length in bytes, and the notepad comes back with LF line ends.
    QCOMPARE(book->size, qint64(container.size()));
    QCOMPARE(book->notepad, QStringLiteral("Hola\nmundo"));
    QCOMPARE(app.ctx.settings.run.eventsEnabled, quint8(1));
    // The status texts start with E119 and end with an empty text, and progress ends at 100.
    QCOMPARE(app.feedback.statusTexts.first(), QStringLiteral("E119"));
    QCOMPARE(app.feedback.statusTexts.last(), QString());
    QCOMPARE(app.feedback.progress.last(), 100);

    // The whole DEC log is compared in order: the start lines, the read of the header block, one
    // rw line per member, one rs line per member, then a second rs line for the notepad member.
    QStringList expected = {
        "DEC start",
        "DEC no_err",
        "DEC del files",
        "DEC del file: " + app.path(QStringLiteral("books/Tabla periódica.tsb")),
        "DEC FileExits: OK",
        "DEC rd head blk"};
    for (const QString& name : Members)
        expected << "DEC rw " + name + " blk";
    for (const QString& name : Members)
        expected << "DEC rs " + name + " blk";
    expected << "DEC rs notepad.dat blk";
    QCOMPARE(decLines(app), expected);
}

void TestContainer::packThenUnpackRoundTrips() {
    TempApp app;
    const QList<QByteArray> members = sampleMembers();
    writeWorkingFiles(app, members);
    const QString path = bookPath(app);
    const BookHeader header = sampleHeader();
    QVERIFY(packBook(app.ctx, {path, header, QStringLiteral("Línea 1\nLínea 2")}));
    const auto book = unpackBook(app.ctx, path, UnpackMode::Full);
    QVERIFY(book);
    // The member lengths and block counts come from the pack, not from the header passed in, so
    // they are copied over before the rest of the header is compared.
    BookHeader expected = header;
    expected.members = book->header.members;
    QCOMPARE(book->header, expected);
    QCOMPARE(book->notepad, QStringLiteral("Línea 1\nLínea 2"));
    // The notepad working file is skipped because pack rebuilt that member from the text, so it no
    // longer holds the sample bytes.
    for (int m = 0; m < 7; ++m)
        if (m != Notepad) QCOMPARE(app.read(Members[m]), members[m]);
    // The key read is the one the next pack uses: packing again gives the same bytes.
    QFile first(path);
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray before = first.readAll();
    first.close();
    QVERIFY(packBook(app.ctx, {path, book->header, book->notepad}));
    QFile second(path);
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll(), before);
}

// The summary field is 482 bytes. Up to 482 characters are kept, with no room left for a
// terminator, and longer ones are cut to 482.
void TestContainer::summaryKeepsAtMost482Characters_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    QTest::newRow("481") << 481 << 481;
    QTest::newRow("exactly 482, no room for a terminator") << 482 << 482;
    QTest::newRow("483 is cut") << 483 << 482;
    QTest::newRow("600 is cut") << 600 << 482;
}

void TestContainer::summaryKeepsAtMost482Characters() {
    QFETCH(int, length);
    QFETCH(int, kept);
    TempApp app;
    writeWorkingFiles(app, sampleMembers());
    BookHeader header = sampleHeader();
    QString summary;
    // Letters a to z repeated, so a cut at the wrong place shows in the comparison.
    for (int i = 0; i < length; ++i)
        summary.append(QChar(char16_t(u'a' + i % 26)));
    header.summary = summary;
    const QString path = bookPath(app);
    QVERIFY(packBook(app.ctx, {path, header, QString()}));
    // HeaderOnly is enough here, since only header fields are checked.
    const auto book = unpackBook(app.ctx, path, UnpackMode::HeaderOnly);
    QVERIFY(book);
    QCOMPARE(book->header.summary, summary.left(kept));
    // The field that follows the summary is untouched by a long one.
    QCOMPARE(book->header.coverDesign, quint8(7));
}

// Edge rows: 1 and 5 read back as stored, while 0, 6 and 255 read back as 1.
void TestContainer::choiceFormatOutOfRangeReadsAsOne_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("6") << 6 << 1;
    QTest::newRow("255") << 255 << 1;
}

void TestContainer::choiceFormatOutOfRangeReadsAsOne() {
    QFETCH(int, stored);
    QFETCH(int, read);
    TempApp app;
    QByteArray plain = plainHeader();
    // Byte 1092 of the plain header is the choice format. handBuiltContainer scrambles the header
    // afterwards with the given key.
    plain[1092] = char(stored);
    app.write(
        QStringLiteral("b.tsb"),
        handBuiltContainer(plain, sampleMembers(), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08")));
    const auto book =
        unpackBook(app.ctx, app.path(QStringLiteral("b.tsb")), UnpackMode::HeaderOnly);
    QVERIFY(book);
    QCOMPARE(int(book->header.choiceFormat), read);
}

// Encoding turns each bare LF into CR LF, keeps an existing CR LF as one pair, stores é as one
// byte and adds a closing zero. Decoding turns CR LF back into LF.
void TestContainer::notepadMember_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QString>("readBack");
    // An empty text still gives one zero byte, so the member is never empty.
    QTest::newRow("empty is one zero byte") << QString() << QByteArray(1, '\0') << QString();
    // A text that is only a line break encodes to CR LF and a zero, but decodes to an empty text.
    QTest::newRow("a lone line break reads as empty")
        << QStringLiteral("\n") << QByteArray("\r\n\0", 3) << QString();
    // The CR LF after uno is not doubled, and the LF after dos gains a CR, giving a 15-byte
    // member.
    QTest::newRow("lines end in CR LF")
        << QStringLiteral("uno\r\ndos\ntrés") << QByteArray("uno\r\ndos\r\ntr\xE9s\0", 15)
        << QStringLiteral("uno\ndos\ntrés");
}

void TestContainer::notepadMember() {
    QFETCH(QString, text);
    QFETCH(QByteArray, member);
    QFETCH(QString, readBack);
    QCOMPARE(encodeNotepad(text), member);
    QCOMPARE(decodeNotepad(member), readBack);
    // Without the closing zero the text runs to the end of the member.
    QCOMPARE(decodeNotepad(member.chopped(1)), readBack);
}

// Runs the backup test once with the backup folder beside the book and once with it on a second
// file system.
void TestContainer::backupCopyOfThePreviousContainer_data() {
    backupPlaces();
}

void TestContainer::backupCopyOfThePreviousContainer() {
    QFETCH(bool, otherFileSystem);
    TempApp app;
    // Created in both rows, but used as the backup folder only in the second.
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/tessera-backup-XXXXXX"));
    if (otherFileSystem && !backupElsewhere(app, elsewhere))
        QSKIP("no second file system at /dev/shm");
    const QString path = bookPath(app);
    // Taken after backupElsewhere has changed the setting, so the path follows the row's folder.
    // The backup takes the book's name with a .bak suffix.
    const QString backup =
        QDir(backupFolder(app.ctx)).filePath(QStringLiteral("Tabla periódica.bak"));
    writeWorkingFiles(app, sampleMembers());
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QString()}));
    QVERIFY2(!QFile::exists(backup), "a first pack has nothing to back up");

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    QList<QByteArray> changed = sampleMembers();
    // Only the records member changes, to 2200 bytes in two blocks, so the second container
    // differs from the first.
    changed[Records] = pattern(2200, 42);
    writeWorkingFiles(app, changed);
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QString()}));
    QFile bak(backup);
    QVERIFY(bak.open(QIODevice::ReadOnly));
    // The backup holds the whole previous container byte for byte, whether it was made as a second
    // name or as a copy.
    QCOMPARE(bak.readAll(), first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() != first);
    // Only a copy shows the copy's progress.
    QCOMPARE(app.feedback.statusTexts.contains(QStringLiteral("E113")), otherFileSystem);
    // The first backup's place and the working files are freed after the pack, and
    // nothing waits to be freed once that is done.
    QVERIFY(!QFile::exists(app.path(QStringLiteral("database.db"))));
    // Lets the removals that packBook queued finish, so the checks after it see the final state of
    // both folders.
    waitForLaterRemovals();
    // Files ending in .~old count as left aside; neither the application folder nor the backup
    // folder may keep any.
    const QStringList aside{QStringLiteral("*.~old")};
    QCOMPARE(QDir(app.path(QString())).entryList(aside, QDir::Files), QStringList());
    QCOMPARE(QDir(backupFolder(app.ctx)).entryList(aside, QDir::Files), QStringList());
    // The backup survives those removals at its full size.
    QCOMPARE(bak.size(), first.size());
}

// The backup setting is pointed at a folder that was never created. The second pack then writes
// the backup into the application's backup folder and stores that folder back into the setting,
// with a trailing separator, without a fatal error.
void TestContainer::vanishedBackupFolderFallsBackToTheApplicationFolder() {
    TempApp app;
    const QString path = bookPath(app);
    writeWorkingFiles(app, sampleMembers());
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QString()}));
    app.ctx.settings.practice.backupDir = app.path(QStringLiteral("gone/")); // never created
    writeWorkingFiles(app, sampleMembers());
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QString()}));
    QVERIFY(QFile::exists(app.path(QStringLiteral("backup/Tabla periódica.bak"))));
    QCOMPARE(QDir::cleanPath(app.ctx.settings.practice.backupDir), app.path(QStringLiteral("backup")));
    QVERIFY(app.ctx.settings.practice.backupDir.endsWith(QDir::separator()));
    QVERIFY(!app.ctx.settings.run.fatalError);
}

// Same two rows as the backup copy test.
void TestContainer::aSoundBackupIsThereAtEveryStepOfAPack_data() {
    backupPlaces();
}

// A kill can come between any two steps of a pack: whatever the moment, the backup
// holds a whole earlier version of the book and the book a whole version.
void TestContainer::aSoundBackupIsThereAtEveryStepOfAPack() {
    QFETCH(bool, otherFileSystem);
    TempApp app;
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/tessera-backup-XXXXXX"));
    if (otherFileSystem && !backupElsewhere(app, elsewhere))
        QSKIP("no second file system at /dev/shm");
    const QString path = bookPath(app);
    const QString backup =
        QDir(backupFolder(app.ctx)).filePath(QStringLiteral("Tabla periódica.bak"));
    // Two packs make two versions. The second pack already backs up the first, so before the pack
    // under test the backup holds versions[0].
    QList<QByteArray> versions;
    for (int v = 0; v < 2; ++v) {
        QList<QByteArray> members = sampleMembers();
        // The records member grows by 2200 bytes each round: 2200, 4400, then 6600 for the pack
        // under test. So every version differs.
        members[Records] = pattern(2200 * (v + 1), v);
        writeWorkingFiles(app, members);
        QVERIFY(packBook(app.ctx, {path, sampleHeader(), QString()}));
        versions << app.read(QStringLiteral("books/Tabla periódica.tsb"));
    }
    QList<QByteArray> members = sampleMembers();
    members[Records] = pattern(2200 * 3, 2);
    writeWorkingFiles(app, members);

    // Reads a file whole, or gives an empty array when it cannot be opened, so a missing backup
    // also counts as unsound.
    const auto contents = [](const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    int steps = 0;
    QStringList faults;
    PackRequest request{path, sampleHeader(), QString()};
    // packBook calls afterStep after each of its steps. At each call the backup must equal one
    // whole earlier version: either the one it held or the one now being replaced.
    request.afterStep = [&] {
        ++steps;
        const QByteArray bak = contents(backup);
        if (bak != versions[0] && bak != versions[1])
            faults << QStringLiteral("step %1: no sound backup").arg(steps);
    };
    QVERIFY(packBook(app.ctx, request));
    // With fewer than three calls the middle of the pack would go unchecked.
    QVERIFY(steps >= 3);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    // After the pack the backup is the previous book, and the book is the new one.
    QCOMPARE(contents(backup), versions[1]);
    QVERIFY(contents(path) != versions[1]);
    // Nothing is left half-made beside the backup once the old one is freed.
    waitForLaterRemovals();
    QCOMPARE(QDir(backupFolder(app.ctx)).entryList(QDir::Files),
             QStringList{QStringLiteral("Tabla periódica.bak")});
}

// Two ways the backup cannot be written: a plain file sits on the backup folder's path, or a
// non-empty folder sits where the backup file would go.
void TestContainer::aBackupThatCannotBeWrittenStillSavesTheBook_data() {
    QTest::addColumn<bool>("folderIsAFile");
    QTest::newRow("a file where the backup folder should be") << true;
    QTest::newRow("a folder where the backup file should be") << false;
}

void TestContainer::aBackupThatCannotBeWrittenStillSavesTheBook() {
    QFETCH(bool, folderIsAFile);
    TempApp app;
    const QString path = bookPath(app);
    writeWorkingFiles(app, sampleMembers());
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QStringLiteral("old")}));
    if (folderIsAFile) {
        // Neither the configured folder nor the application's backup folder can hold it.
        app.write(QStringLiteral("blocked"), "x");
        QVERIFY(QDir(app.path(QStringLiteral("backup"))).removeRecursively());
        app.write(QStringLiteral("backup"), "x");
        // A path under a plain file, so the configured folder cannot be made, while the
        // application's own backup folder has also been replaced by a file.
        app.ctx.settings.practice.backupDir = app.path(QStringLiteral("blocked/"));
    } else {
        // A non-empty folder with the backup file's name, which a file cannot replace.
        QVERIFY(QDir().mkpath(app.path(QStringLiteral("backup/Tabla periódica.bak/inside"))));
    }
    writeWorkingFiles(app, sampleMembers());
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QStringLiteral("new")}));

    QVERIFY(!app.ctx.settings.run.fatalError);
    QVERIFY(app.feedback.messages.isEmpty());
    QCOMPARE(app.feedback.terminateRequests, 0);
    // Exactly one warning, BackupNotWritten followed by the application's backup folder in native
    // separators, and one ERR 84 log line. No message and no request to terminate.
    QCOMPARE(app.feedback.warnings,
             QStringList{QStringLiteral("E%1\n").arg(BackupNotWritten) +
                         QDir::toNativeSeparators(app.path(QStringLiteral("backup/")))});
    QCOMPARE(app.logLines().filter(QStringLiteral("ERR")), QStringList{QStringLiteral("ERR 84")});
    // The book itself holds the new visit, and the working files are gone as after any pack.
    QVERIFY(!QFile::exists(app.path(QStringLiteral("database.db"))));
    const auto book = unpackBook(app.ctx, path, UnpackMode::Full);
    QVERIFY(book);
    QCOMPARE(book->notepad, QStringLiteral("new"));
    // Only the book is left in the books folder.
    QCOMPARE(QDir(app.path(QStringLiteral("books"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Tabla periódica.tsb")});
}

void TestContainer::interruptedPackLeavesTheOldOrTheNewBook() {
    TempApp app;
    const QString path = bookPath(app);
    writeWorkingFiles(app, sampleMembers());
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QStringLiteral("old")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    // The new version grows the records member to 6600 bytes, which is 4 blocks. The notepad "new"
    // becomes a four-byte member in one block.
    QList<QByteArray> changed = sampleMembers();
    changed[Records] = pattern(6600, 77);
    // One header block, 4 records blocks, 2 for the second member and one each for the other five:
    // 2048 × 12 = 24576 bytes.
    const qint64 newSize = 2048 * (1 + 4 + 2 + 1 + 1 + 1 + 1 + 1);
    // Every block boundary of the new container and a byte either side of it.
    QList<qint64> cuts;
    // Three cuts per block, at its first byte, its second byte and its last byte: 36 cuts for the
    // 12 blocks.
    for (qint64 at = 0; at < newSize; at += 2048)
        cuts << at << at + 1 << at + 2047;
    for (qint64 cut : cuts) {
        Context& ctx = app.ctx;
        // The fatal flag is cleared and the working files are written again before each try, so
        // every cut starts from the same state.
        ctx.settings.run.fatalError = false;
        writeWorkingFiles(app, changed);
        // The fourth field is the cut. Each try must fail with an error number from 77 to 84 and
        // leave the old book's bytes untouched.
        QVERIFY(!packBook(ctx, {path, sampleHeader(), QStringLiteral("new"), cut}));
        QVERIFY(ctx.settings.run.errorNumber >= 77 && ctx.settings.run.errorNumber <= 84);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == old, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        file.close();
        // Nothing half-written is left beside the book.
        QCOMPARE(QDir(app.path(QStringLiteral("books"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("Tabla periódica.tsb")});
    }
    app.ctx.settings.run.fatalError = false;
    // The old book still unpacks, with its old notepad and its old records member.
    const auto oldBook = unpackBook(app.ctx, path, UnpackMode::Full);
    QVERIFY(oldBook);
    QCOMPARE(oldBook->notepad, QStringLiteral("old"));
    QCOMPARE(app.read(QStringLiteral("database.db")), sampleMembers()[Records]);

    writeWorkingFiles(app, changed);
    // A cut at the full new size interrupts nothing, so this pack succeeds and the new content
    // reads back.
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QStringLiteral("new"), newSize}));
    const auto newBook = unpackBook(app.ctx, path, UnpackMode::Full);
    QVERIFY(newBook);
    QCOMPARE(newBook->notepad, QStringLiteral("new"));
    QCOMPARE(app.read(QStringLiteral("database.db")), changed[Records]);
}

// Whatever the editors hand over, the pack stores it as the fields hold it and
// the book is saved.
void TestContainer::packStoresTextsAsTheFieldsHoldThem_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("notepad");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("notepadMember");
    const QString t = QStringLiteral("Tabla");
    // Ω is not in Windows-1252 and is stored as '?', followed by the zero after the text.
    QTest::newRow("title outside Windows-1252")
        << QStringLiteral("Ωmega") << QString() << QString() << QString() << 396
        << QByteArray("?mega\0", 6) << QByteArray(1, '\0');
    // Seventy characters fill the 64-byte title with no terminator. The next byte is the category,
    // which the test sets to A.
    QTest::newRow("title over its 64 characters")
        << QString(70, QLatin1Char('t')) << QString() << QString() << QString() << 396
        << QByteArray(64, 't') + "A" /* the category follows */ << QByteArray(1, '\0');
    // The summary keeps the low byte of a character above U+00FF, so U+20AC is stored as 0xAC.
    QTest::newRow("summary beyond U+00FF keeps the low byte")
        << t << QStringLiteral("5 €") << QString() << QString() << 578 << QByteArray("5 \xAC\0", 4)
        << QByteArray(1, '\0');
    // Only eight characters fit the password. The byte after them is the choice format 4 from
    // sampleHeader.
    QTest::newRow("password over its 8 characters")
        << t << QString() << QStringLiteral("contraseña") << QString() << 1084
        << QByteArray("contrase\x04", 9) /* the format follows */ << QByteArray(1, '\0');
    // The notepad uses Windows-1252, so € becomes 0x80 and Ω becomes '?'. This row only checks
    // that the title is stored unchanged.
    QTest::newRow("notepad outside Windows-1252")
        << t << QString() << QString() << QStringLiteral("Ω y €") << 396 << QByteArray("Tabla\0")
        << QByteArray("? y \x80\0", 6);
}

void TestContainer::packStoresTextsAsTheFieldsHoldThem() {
    QFETCH(QString, title);
    QFETCH(QString, summary);
    QFETCH(QString, password);
    QFETCH(QString, notepad);
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, notepadMember);
    TempApp app;
    const QString path = bookPath(app);
    writeWorkingFiles(app, sampleMembers());
    BookHeader header = sampleHeader();
    header.title = title;
    // A one-letter category gives a known byte right after the title field, for the long-title
    // row.
    header.category = QStringLiteral("A");
    header.summary = summary;
    header.password = password;
    QVERIFY(packBook(app.ctx, {path, header, notepad}));
    QVERIFY(!app.ctx.settings.run.fatalError);
    QCOMPARE(app.ctx.settings.run.errorNumber, 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray book = f.readAll();
    // The header block is unscrambled and the expected bytes are compared at the row's offset.
    QCOMPARE(unscramble(book.left(2048)).mid(offset, stored.size()), stored);
    // Unpacking writes the notepad member out as notepad.dat, which shows how pack stored it.
    const auto unpacked = unpackBook(app.ctx, path, UnpackMode::Full);
    QVERIFY(unpacked);
    QCOMPARE(app.read(QStringLiteral("notepad.dat")), notepadMember);
}

void TestContainer::packWithAMissingWorkingFileKeepsTheBook() {
    TempApp app;
    const QString path = bookPath(app);
    writeWorkingFiles(app, sampleMembers());
    QVERIFY(packBook(app.ctx, {path, sampleHeader(), QString()}));
    writeWorkingFiles(app, sampleMembers());
    // With one working file gone the pack fails with error 73 and logs it. The earlier container
    // is kept, and unpacking it brings the history member back.
    QFile::remove(app.path(QStringLiteral("historic.db")));
    QVERIFY(!packBook(app.ctx, {path, sampleHeader(), QString()}));
    QCOMPARE(app.ctx.settings.run.errorNumber, 73); // member 4
    QVERIFY(app.logLines().contains(QStringLiteral("ERR 73")));
    app.ctx.settings.run.fatalError = false;
    QVERIFY(unpackBook(app.ctx, path, UnpackMode::Full));
    QCOMPARE(app.read(QStringLiteral("historic.db")), sampleMembers()[History]);
}

void TestContainer::headerOnlyUnpackWritesTheThumbnailAlone() {
    TempApp app;
    const QList<QByteArray> members = sampleMembers();
    app.write(QStringLiteral("b.tsb"),
              handBuiltContainer(plainHeader(), members, QByteArray(8, '\x11')));
    // A stale records working file, which the HeaderOnly unpack removes even though it writes no
    // records.
    app.write(QStringLiteral("database.db"), "left from before");
    const auto book =
        unpackBook(app.ctx, app.path(QStringLiteral("b.tsb")), UnpackMode::HeaderOnly);
    QVERIFY(book);
    // Only the thumbnail member is written; the first six stay absent.
    QCOMPARE(app.read(QStringLiteral("image.bmp")), members[Thumbnail]);
    for (int m = 0; m < 6; ++m)
        QVERIFY2(!QFile::exists(app.path(Members[m])), qPrintable(Members[m]));
    QCOMPARE(book->header.title, QStringLiteral("Tabla periódica"));
    QCOMPARE(book->size, QFileInfo(app.path(QStringLiteral("b.tsb"))).size());
    QCOMPARE(book->notepad, QString());
    const QStringList lines = decLines(app);
    // All seven rw lines appear, but only the thumbnail has an rs line.
    QCOMPARE(lines.filter(QStringLiteral("DEC rw ")).size(), 7);
    QCOMPARE(lines.filter(QStringLiteral("DEC rs ")), QStringList{"DEC rs image.bmp blk"});
}

// keep is how many container bytes are written: -1 writes no file and 0 writes the whole
// container. oddBlocks makes the header's block count too small for its length.
void TestContainer::damagedContainerIsError92_data() {
    QTest::addColumn<int>("keep");
    QTest::addColumn<bool>("oddBlocks");
    QTest::newRow("missing file") << -1 << false;
    QTest::newRow("shorter than a header") << 1000 << false;
    QTest::newRow("header only") << 2048 << false;
    QTest::newRow("last block cut short") << 2048 * 9 - 1 << false;
    QTest::newRow("fewer blocks than the length needs") << 0 << true;
}

void TestContainer::damagedContainerIsError92() {
    QFETCH(int, keep);
    QFETCH(bool, oddBlocks);
    TempApp app;
    QByteArray plain = plainHeader();
    QByteArray container = handBuiltContainer(plain, sampleMembers(), QByteArray(8, '\x07'));
    if (oddBlocks) {
        // Member 1 says 4400 bytes in 1 block.
        QByteArray header = unscramble(container);
        // Offset 60 is the first member's block count; its 4400 bytes need 3.
        putU32(header, 60, 1);
        // The changed header is scrambled again with the same key and put back over the first
        // block.
        container.replace(0, 2048, scramble(header, QByteArray(8, '\x07')));
    }
    // With keep at 0 the whole container is written, so in the oddBlocks row only the header is
    // damaged.
    if (keep >= 0) app.write(QStringLiteral("b.tsb"), keep > 0 ? container.left(keep) : container);
    QVERIFY(!unpackBook(app.ctx, app.path(QStringLiteral("b.tsb")), UnpackMode::Full));
    QCOMPARE(app.ctx.settings.run.errorNumber, 92);
    // Every row gives one message naming the file in native separators, sets the fatal flag and
    // leaves error 92. Only a missing file logs FileExits: Err.
    QCOMPARE(app.feedback.messages.size(), 1);
    QCOMPARE(app.feedback.messages[0].text,
             QStringLiteral("E1: 92\n") +
                 QDir::toNativeSeparators(app.path(QStringLiteral("b.tsb"))));
    QVERIFY(app.ctx.settings.run.fatalError);
    QCOMPARE(decLines(app).contains(QStringLiteral("DEC FileExits: Err")), keep < 0);
}

// readMagic gives the first 16 header bytes after unscrambling, as text. For a foreign header its
// zero bytes are dropped rather than ending the text, with no fatal flag set. A missing file gives
// an empty text and error 85.
void TestContainer::readMagicUnscramblesTheHeader() {
    TempApp app;
    app.write(QStringLiteral("b.tsb"),
              handBuiltContainer(plainHeader(), sampleMembers(),
                                 QByteArray("\xFE\x01\x02\x03\x04\x05\x06\x07", 8)));
    QCOMPARE(readMagic(app.ctx, app.path(QStringLiteral("b.tsb"))), QStringLiteral("Tessera 5.0"));
    QByteArray foreign = plainHeader();
    putText(foreign, 0, QByteArray("Other\0v 2\0\0\0\0\0\0\0", 16));
    app.write(QStringLiteral("f.tsb"),
              handBuiltContainer(foreign, sampleMembers(), QByteArray(8, '\x09')));
    QCOMPARE(readMagic(app.ctx, app.path(QStringLiteral("f.tsb"))), QStringLiteral("Otherv 2"));
    QVERIFY(!app.ctx.settings.run.fatalError);
    QCOMPARE(readMagic(app.ctx, app.path(QStringLiteral("none.tsb"))), QString());
    QCOMPARE(app.ctx.settings.run.errorNumber, 85);
}

// Two working files are replaced by non-empty folders that deleteWorkingFiles cannot remove. It
// logs ERR 98 and ERR 99 in that order, shows no message, sets no fatal flag, and still removes
// the other working files.
void TestContainer::workingFilesThatStayAreLoggedNotFatal() {
    TempApp app;
    writeWorkingFiles(app, sampleMembers());
    QFile::remove(app.path(QStringLiteral("database.mb")));
    // A folder with content in the place of two working files cannot be deleted.
    app.write(QStringLiteral("database.mb/inside"), "x");
    QFile::remove(app.path(QStringLiteral("historic.db")));
    app.write(QStringLiteral("historic.db/inside"), "x");
    deleteWorkingFiles(app.ctx);
    const QStringList errors = app.logLines().filter(QStringLiteral("ERR "));
    QCOMPARE(errors, (QStringList{QStringLiteral("ERR 98"), QStringLiteral("ERR 99")}));
    QVERIFY(!app.ctx.settings.run.fatalError);
    QVERIFY(app.feedback.messages.isEmpty());
    QVERIFY(!QFile::exists(app.path(QStringLiteral("image.bmp"))));
    QVERIFY(!QFile::exists(app.path(QStringLiteral("database.db"))));
}

QTEST_GUILESS_MAIN(TestContainer)
#include "test_container.moc"
