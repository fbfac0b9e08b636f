/*
 * Turns a book's question records into JSON or CSV text and writes it to a file or to standard
 * output. Records are decoded from the records member, each is paired with an empty picture path,
 * and the output keeps their stored order. When a picture folder is asked for, extractPictures
 * cuts each record's picture from the pictures member into a numbered JPEG and fills in that path.
 * It does this before rendering, so the rendered picture column holds the filled paths.
 */
#include "bookfiles/bookreader.h"
#include "tools/commands.h"
#include "shell/csvtext.h"
#include "tools/common/csv.h"
#include "tools/common/jsontext.h"
#include "tools/recordfields.h"
#include "tools/workfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace tessera::tool {

namespace {
struct ExportedRecord {
    QuestionRecord record;
    QString picture; // path of the extracted picture, relative to the output
};

// Splits the records member into fixed-size slices and decodes each. An empty member gives an
// empty list, which asJson renders as "[]". A length that is not a multiple of rec::Size is
// refused rather than dropping a partial tail.
std::optional<std::vector<QuestionRecord>> readRecords(BookReader& reader, QString& error) {
    const auto db = reader.member(Records);
    if (!db) {
        error = QStringLiteral("%1: cannot read the records").arg(reader.path());
        return std::nullopt;
    }
    if (db->size() % rec::Size != 0) {
        error = QStringLiteral("%1: the record member holds %2 bytes, not a whole number of "
                               "2200-byte records")
                    .arg(reader.path())
                    .arg(db->size());
        return std::nullopt;
    }
    std::vector<QuestionRecord> records;
    for (qsizetype at = 0; at < db->size(); at += rec::Size)
        records.push_back(decodeRecord(db->mid(at, rec::Size)));
    return records;
}

// Where a JPEG picture ends: just after its end-of-image marker, found by
// walking its segments; nothing when the bytes do not hold a whole picture.
std::optional<qsizetype> jpegEnd(const QByteArray& bytes) {
    const auto at = [&](qsizetype i) { return quint8(bytes[i]); };
    // After a start-of-scan segment the coded data has no length field. Within that data, FF 00
    // stuffing and the restart markers FF D0 to FF D7 are not real markers, and this test excludes
    // them.
    const auto isMarker = [&](qsizetype i) {
        const quint8 next = at(i + 1);
        return at(i) == 0xFF && next != 0x00 && (next < 0xD0 || next > 0xD7);
    };
    // A picture must begin with FF D8. After that every segment starts with FF, so any other byte
    // where a marker belongs means the bytes are not a picture.
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::nullopt;
    qsizetype i = 2;
    while (i + 1 < bytes.size()) {
        if (at(i) != 0xFF) return std::nullopt;
        const quint8 marker = at(i + 1);
        if (marker == 0xFF) { // fill byte before a marker
            ++i;
            continue;
        }
        if (marker == 0xD9) return i + 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a length
            i += 2;
            continue;
        }
        if (i + 3 >= bytes.size()) return std::nullopt;
        // The big-endian length counts its own two bytes but not the marker. For FF E0 00 10 at i
        // = 2, length is 16 and the next marker is sought at 2 + 2 + 16 = 20.
        const int length = (at(i + 2) << 8) | at(i + 3);
        if (length < 2) return std::nullopt;
        i += 2 + length;
        if (marker == 0xDA) // the coded data runs to the next marker
            while (i + 1 < bytes.size() && !isMarker(i))
                ++i;
    }
    return std::nullopt;
}

// A record's picture exactly: its stored blocks hold the picture and then
// whatever follows it in the store, so the bytes are cut at the next picture's
// start and the store's end, then at the picture's own end when it shows one.
std::optional<QByteArray> pictureOf(const QuestionRecord& r, const QByteArray& store,
                                    const std::vector<qint32>& starts) {
    // A record with no picture size, or whose start lies outside the store, yields nothing;
    // extractPictures reports that as an error.
    if (r.ImagenTam <= 0 || r.ImagenPos < 0 || r.ImagenPos >= store.size()) return std::nullopt;
    qint64 end = qint64(r.ImagenPos) + pictureBlocksBytes(r.ImagenTam);
    // starts is sorted, so upper_bound finds the first picture starting after this one, skipping
    // other records that share this start. For starts {0, 100, 250} and ImagenPos 100, the end is
    // capped at 250 and then at the store's size.
    const auto next = std::upper_bound(starts.begin(), starts.end(), r.ImagenPos);
    if (next != starts.end()) end = std::min<qint64>(end, *next);
    const QByteArray bytes =
        store.mid(r.ImagenPos, std::min<qint64>(end, store.size()) - r.ImagenPos);
    const auto own = jpegEnd(bytes);
    // When no end-of-image marker is found, the whole cut span is kept.
    return own ? bytes.left(*own) : bytes;
}

std::vector<qint32> pictureStarts(const std::vector<ExportedRecord>& records) {
    std::vector<qint32> starts;
    for (const ExportedRecord& e : records)
        if (e.record.hasPicture()) starts.push_back(e.record.ImagenPos);
    std::sort(starts.begin(), starts.end());
    return starts;
}

bool extractPictures(BookReader& reader, std::vector<ExportedRecord>& records,
                     const QString& folder, const QDir& base, QString& error) {
    const auto store = reader.member(Pictures);
    // mkpath also succeeds when the folder already exists, so same-named files from an earlier run
    // are overwritten.
    if (!store || !QDir().mkpath(folder)) {
        error = QStringLiteral("%1: cannot read the pictures into %2").arg(reader.path(), folder);
        return false;
    }
    const std::vector<qint32> starts = pictureStarts(records);
    // The loop stops at the first picture that cannot be cut or written; files already written
    // stay on disk.
    for (size_t i = 0; i < records.size(); ++i) {
        const QuestionRecord& r = records[i].record;
        if (!r.hasPicture()) continue;
        const auto picture = pictureOf(r, *store, starts);
        if (!picture) {
            error = QStringLiteral("%1: record %2: field ImagenPos: the picture at %3 lies outside "
                                   "the %4-byte picture store")
                        .arg(reader.path())
                        .arg(i + 1)
                        .arg(r.ImagenPos)
                        .arg(store->size());
            return false;
        }
        // Names use the record's 1-based position padded to five digits, so record 7 becomes
        // record-00007.jpg.
        const QString path = QDir(folder).filePath(
            QStringLiteral("record-%1.jpg").arg(i + 1, 5, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*picture) != picture->size()) {
            error = QStringLiteral("%1: cannot write").arg(path);
            return false;
        }
        // The stored path is relative to the output's folder and uses forward slashes on every
        // platform.
        records[i].picture = QDir::fromNativeSeparators(base.relativeFilePath(path));
    }
    return true;
}

// The picture column is added to the header only when each row also gets one, so rows always match
// the header's width.
QByteArray asCsv(const std::vector<ExportedRecord>& records, bool withPictures) {
    QStringList header = fieldNames();
    if (withPictures) header << PictureColumn;
    QByteArray out = csvLine(header);
    for (const ExportedRecord& e : records) {
        QStringList row;
        for (const RecordField& f : recordFields())
            row << csvValue(e.record, f);
        if (withPictures) row << e.picture;
        out += csvLine(row);
    }
    return out;
}

QByteArray asJson(const std::vector<ExportedRecord>& records, bool withPictures) {
    // A comma follows every object but the last, so three records give two lines ending in ",".
    if (records.empty()) return "[]\n";
    QByteArray out = "[\n";
    for (size_t i = 0; i < records.size(); ++i) {
        std::vector<JsonMember> members;
        for (const RecordField& f : recordFields())
            members.emplace_back(f.name, jsonScalar(jsonValue(records[i].record, f)));
        if (withPictures) members.emplace_back(PictureColumn, jsonString(records[i].picture));
        out += "  " + jsonObject(members) + (i + 1 < records.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}

// An empty path means standard output. Otherwise open, a full write and commit must all succeed,
// and any failure reports WorkFile's error string.
bool writeOutput(const QString& path, const QByteArray& bytes, QString& error) {
    if (path.isEmpty()) {
        printOut(bytes);
        return true;
    }
    WorkFile work(path);
    if (work.open() && work.file().write(bytes) == bytes.size() && work.commit()) return true;
    error = QStringLiteral("%1: cannot be written: %2").arg(path, work.errorString());
    return false;
}
} // namespace

int runExport(const QString& book, const Options& options) {
    const QString format = options.value(QStringLiteral("format"), QStringLiteral("json"));
    if (format != QLatin1String("json") && format != QLatin1String("csv")) {
        printError(QStringLiteral("--format takes json or csv, not \"%1\"").arg(format));
        return ExitUsage;
    }
    QString error;
    const auto reader = BookReader::open(book, error);
    // If the book cannot be opened, the records are never read and error keeps the message from
    // BookReader::open.
    const auto records = reader ? readRecords(*reader, error) : std::nullopt;
    if (!records) {
        printError(error);
        return ExitBadInput;
    }
    std::vector<ExportedRecord> exported;
    for (const QuestionRecord& r : *records)
        exported.push_back({r, QString()});
    const QString output = options.value(QStringLiteral("output"));
    // The output's folder is where its picture paths start from, and where a
    // relative picture folder goes.
    const QDir base(output.isEmpty() ? QDir::currentPath() : QFileInfo(output).absolutePath());
    // A relative picture folder is resolved against base. With --output out/book.json and
    // --pictures pics, files go to out/pics and the output lists pics/record-00001.jpg and so on.
    const QString pictures = options.value(QStringLiteral("pictures")).isEmpty()
                                 ? QString()
                                 : base.absoluteFilePath(options.value(QStringLiteral("pictures")));
    if (!pictures.isEmpty() && !extractPictures(*reader, exported, pictures, base, error)) {
        printError(error);
        return ExitBadInput;
    }
    const bool withPictures = !pictures.isEmpty();
    const QByteArray bytes = format == QLatin1String("csv") ? asCsv(exported, withPictures)
                                                            : asJson(exported, withPictures);
    if (!writeOutput(output, bytes, error)) {
        printError(error);
        return ExitBadInput;
    }
    return ExitOk;
}

} // namespace tessera::tool
