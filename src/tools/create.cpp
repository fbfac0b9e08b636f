/*
 * Builds a new book file from command options and an optional CSV or JSON list of records. create
 * runs the steps in order and stops at the first Failure. It refuses an existing file without
 * --force, fixes the current time, fills the header, reads and lays out the records and picture
 * store, loads the parameter, notepad, cover and thumbnail members, and writes them all through
 * writeBookFile. Each Failure carries its exit code: usage for a malformed option value, bad input
 * for unreadable or invalid content. runCreate prints the Failure's message.
 */
#include "tools/bookfile.h"
#include "tools/commands.h"
#include "tools/common/csv.h"
#include "tools/common/jsontext.h"
#include "tools/recordfields.h"
#include "tools/workfile.h"

#include "bookfiles/container.h"
#include "bookfiles/parameters.h"
#include "shell/codepage.h"
#include "shell/datetext.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringDecoder>

namespace tessera::tool {

namespace {
// A failure with the exit code it calls for.
struct Failure {
    // A default-constructed Failure means success, and operator bool is true only for a failure,
    // so each step can be written as if (const Failure f = step()) return f.
    int exit = ExitOk;
    QString message;
    explicit operator bool() const { return exit != ExitOk; }
};

Failure badInput(const QString& message) {
    return {ExitBadInput, message};
}

Failure usage(const QString& message) {
    return {ExitUsage, message};
}

struct InputRecord {
    // Starts as newRecord(now), so any field the input leaves out keeps its fresh-book value.
    QuestionRecord record;
    QString picture;         // absolute path, empty for none
    QString where;           // "FILE: line N" or "FILE: record N"
    bool hadPicture = false; // ImagenTam of an export says the record had one
};

// A column found in exports. It is stored like any other field and also sets hadPicture.
const QString StoredPictureColumn = QStringLiteral("ImagenTam");

// Any positive number, as text or as a JSON number, marks a picture; "0", empty text or text that
// is not a number marks none.
bool marksAPicture(const QJsonValue& value) {
    return value.isString() ? value.toString().trimmed().toLongLong() > 0 : value.toDouble() > 0;
}

// Reads the whole file into memory; the result is empty only when the file cannot be opened.
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// A relative picture path is resolved against the input file's folder, not the working directory;
// an absolute path stays as it is.
QString resolvePicture(const QString& input, const QString& picture) {
    if (picture.isEmpty()) return QString();
    return QFileInfo(QFileInfo(input).absoluteDir(), picture).absoluteFilePath();
}

// Applied to the CSV header and to each JSON object's keys. Each object is checked on its own, so
// a JSON record that lacks Tema, Pregunta or Respuesta fails even when other records have them.
Failure checkColumns(const QString& where, const QStringList& names) {
    QStringList seen;
    for (const QString& name : names) {
        if (name != PictureColumn && !findField(name))
            return badInput(
                QStringLiteral("%1: unknown field \"%2\"; the fields are %3 and %4")
                    .arg(where, name, fieldNames().join(QStringLiteral(", ")), PictureColumn));
        if (seen.contains(name))
            return badInput(QStringLiteral("%1: field %2 appears twice").arg(where, name));
        seen << name;
    }
    for (const char* required : {"Tema", "Pregunta", "Respuesta"})
        if (!names.contains(QLatin1String(required)))
            return badInput(
                QStringLiteral("%1: the field %2 is required").arg(where, QLatin1String(required)));
    return {};
}

Failure readCsvInput(const QString& path, const QByteArray& bytes, const QDateTime& now,
                     std::vector<InputRecord>& records) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder is kept so hasError can be asked after decoding. The reported line is found by
    // counting the LFs before the first replacement character.
    const QString text = utf8(bytes);
    // A spreadsheet may save its CSV in another encoding; say so rather than store U+FFFD.
    if (utf8.hasError())
        return badInput(
            QStringLiteral("%1: line %2: not UTF-8 text; save the CSV as UTF-8")
                .arg(path)
                .arg(text.left(text.indexOf(QChar(0xFFFD))).count(QLatin1Char('\n')) + 1));
    std::vector<CsvRow> rows;
    QString error;
    if (!parseCsv(text, rows, error)) return badInput(QStringLiteral("%1: %2").arg(path, error));
    // A file with only a header passes and makes a book with no records.
    if (rows.empty()) return badInput(QStringLiteral("%1: no header row").arg(path));
    // The header is row 0; later rows use row.line in messages, which can differ from the index
    // after blank lines or quoted line breaks.
    const QStringList header = rows.front().fields;
    if (const Failure f = checkColumns(QStringLiteral("%1: line 1").arg(path), header)) return f;
    for (size_t i = 1; i < rows.size(); ++i) {
        const CsvRow& row = rows[i];
        InputRecord input{newRecord(now), QString(),
                          QStringLiteral("%1: line %2").arg(path).arg(row.line)};
        // One row with the wrong number of fields rejects the whole input, and no book is written.
        if (row.fields.size() != header.size())
            return badInput(QStringLiteral("%1: %2 fields where the header has %3")
                                .arg(input.where)
                                .arg(row.fields.size())
                                .arg(header.size()));
        for (int c = 0; c < header.size(); ++c) {
            if (header[c] == PictureColumn) {
                // The picture column is not a record field; it only supplies a path, which is
                // resolved now and read later by buildRecordFiles.
                input.picture = resolvePicture(path, row.fields[c].trimmed());
                continue;
            }
            if (header[c] == StoredPictureColumn) input.hadPicture = marksAPicture(row.fields[c]);
            // findField cannot fail here because checkColumns accepted every other header name.
            const QString problem = setFromText(input.record, *findField(header[c]), row.fields[c]);
            if (!problem.isEmpty())
                return badInput(
                    QStringLiteral("%1: field %2 %3").arg(input.where, header[c], problem));
        }
        records.push_back(input);
    }
    return {};
}

Failure readJsonRecord(const QString& path, const QJsonValue& value, int n, const QDateTime& now,
                       std::vector<InputRecord>& records) {
    // JSON records are numbered from 1 in messages.
    InputRecord input{newRecord(now), QString(), QStringLiteral("%1: record %2").arg(path).arg(n)};
    if (!value.isObject()) return badInput(input.where + QStringLiteral(": not an object"));
    const QJsonObject object = value.toObject();
    if (const Failure f = checkColumns(input.where, object.keys())) return f;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == PictureColumn) {
            // null is accepted and becomes an empty path, which means no picture.
            if (!it.value().isString() && !it.value().isNull())
                return badInput(
                    QStringLiteral("%1: field %2 expected a path").arg(input.where, PictureColumn));
            input.picture = resolvePicture(path, it.value().toString().trimmed());
            continue;
        }
        if (it.key() == StoredPictureColumn) input.hadPicture = marksAPicture(it.value());
        const QString problem = setFromJson(input.record, *findField(it.key()), it.value());
        if (!problem.isEmpty())
            return badInput(QStringLiteral("%1: field %2 %3").arg(input.where, it.key(), problem));
    }
    records.push_back(input);
    return {};
}

Failure readJsonInput(const QString& path, const QByteArray& bytes, const QDateTime& now,
                      std::vector<InputRecord>& records) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return badInput(QStringLiteral("%1: line %2: %3")
                            .arg(path)
                            .arg(lineOfOffset(bytes, error.offset))
                            .arg(error.errorString()));
    // Accepts either a bare array or an object whose records member is an array; anything else
    // fails the check below.
    const QJsonArray array =
        doc.isArray() ? doc.array() : doc.object().value(QStringLiteral("records")).toArray();
    if (!doc.isArray() && !doc.object().value(QStringLiteral("records")).isArray())
        return badInput(QStringLiteral("%1: expected an array of records").arg(path));
    for (qsizetype i = 0; i < array.size(); ++i)
        if (const Failure f = readJsonRecord(path, array[i], int(i + 1), now, records)) return f;
    return {};
}

Failure readInput(const QString& path, const QDateTime& now, std::vector<InputRecord>& records) {
    if (path.isEmpty()) return {}; // a book without records
    const auto bytes = readFile(path);
    if (!bytes) return badInput(QStringLiteral("%1: cannot read").arg(path));
    // A .json suffix, in any case, selects JSON; any other name is read as CSV.
    const Failure f = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)
                          ? readJsonInput(path, *bytes, now, records)
                          : readCsvInput(path, *bytes, now, records);
    if (f) return f;
    // The count is checked only after every record has parsed, so a field error is reported first.
    if (records.size() > size_t(rec::MaxRecords))
        return badInput(QStringLiteral("%1: %2 records; a book holds at most %3")
                            .arg(path)
                            .arg(records.size())
                            .arg(rec::MaxRecords));
    return {};
}

// An export made without its pictures keeps ImagenTam; the book made from it
// lacks those pictures, which is worth saying.
void warnOfMissingPictures(const std::vector<InputRecord>& records) {
    for (const InputRecord& input : records)
        if (input.hadPicture && input.picture.isEmpty())
            printError(QStringLiteral("warning: %1: field %2 says the record had a picture, but "
                                      "no %3 is given; it is stored without one")
                           .arg(input.where, StoredPictureColumn, PictureColumn));
}

// The records and the picture store as a fresh book lays them out: each
// picture right after the one before, its stored size in whole 1024-byte blocks.
Failure buildRecordFiles(std::vector<InputRecord>& records, QByteArray& db, QByteArray& mb) {
    // mb grows by each picture's real size, so after a 1500-byte first picture the second gets
    // ImagenPos 1500, while ImagenTam holds the block-rounded size from pictureBlocksBytes.
    for (InputRecord& input : records) {
        if (!input.picture.isEmpty()) {
            const auto picture = readFile(input.picture);
            if (!picture)
                return badInput(QStringLiteral("%1: field %2: the picture %3 cannot be read")
                                    .arg(input.where, PictureColumn, input.picture));
            // Only data that starts with the JPEG start bytes is stored.
            if (!picture->startsWith("\xFF\xD8"))
                return badInput(QStringLiteral("%1: field %2: %3 is not a JPEG picture")
                                    .arg(input.where, PictureColumn, input.picture));
            // Keeps ImagenPos within a signed 32-bit value.
            if (mb.size() + picture->size() > std::numeric_limits<qint32>::max())
                return badInput(QStringLiteral("%1: field %2: the picture store would pass 2 GiB")
                                    .arg(input.where, PictureColumn));
            input.record.ImagenPos = static_cast<qint32>(mb.size());
            input.record.ImagenTam = pictureBlocksBytes(picture->size());
            mb += *picture;
        } else {
            // A record without a picture gets both fields set to zero, replacing any ImagenTam
            // copied from an export; this is why warnOfMissingPictures relies on hadPicture.
            input.record.ImagenPos = 0;
            input.record.ImagenTam = 0;
        }
        // Records are appended in input order, so record n of the book is the nth input record.
        db += encodeRecord(input.record);
    }
    return {};
}

// Book information from the options.
struct TextOption {
    // A pointer to the BookHeader member an option sets, so one loop in applyTexts covers all ten.
    const char* option;
    QString BookHeader::*field;
};
const std::array<TextOption, 10> TextOptions = {{
    {"title", &BookHeader::title},
    {"author", &BookHeader::author},
    {"author-data", &BookHeader::authorData},
    {"email", &BookHeader::email},
    {"category", &BookHeader::category},
    {"version", &BookHeader::version},
    {"summary", &BookHeader::summary},
    {"password", &BookHeader::password},
    {"created", &BookHeader::created},
    {"last-practice", &BookHeader::lastPractice},
}};

struct NumberOption {
    const char* option;
    quint32 BookHeader::*field;
};
// Colour options take any unsigned 32-bit value.
const std::array<NumberOption, 3> ColourOptions = {{
    {"cover-colour", &BookHeader::coverColour},
    {"title-background", &BookHeader::titleBackground},
    {"title-font", &BookHeader::titleFont},
}};

struct FlagOption {
    const char* option;
    bool BookHeader::*field;
};
const std::array<FlagOption, 2> FlagOptions = {{
    {"cover-picture", &BookHeader::coverPicture},
    {"title-transparent", &BookHeader::titleTransparent},
}};

// Memo texts keep their line breaks as CR LF.
QString memoText(const QString& text) {
    // Normalises first so existing CR LF pairs are not doubled: "a\r\nb\nc" becomes "a\r\nb\r\nc".
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// An absent option gives empty text, which fails toLongLong, so callers test contains first to
// tell an absent option from a bad one.
std::optional<qint64> numberOption(const Options& options, const char* name, qint64 low,
                                   qint64 high) {
    bool ok = false;
    const qint64 value = options.value(QLatin1String(name)).toLongLong(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

Failure applyKey(const Options& options, BookHeader& h) {
    // Without --key, a key is drawn at random, so two books made from the same input differ unless
    // --key is given.
    if (!options.contains(QStringLiteral("key"))) {
        h.key = drawKey([](int n) { return int(QRandomGenerator::global()->bounded(n)); });
        return {};
    }
    const QByteArray hex = options.value(QStringLiteral("key")).toLatin1();
    const QByteArray bytes = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits, so checking the byte count and the round
    // trip through toHex together demands exactly 16 hex digits, in either case.
    if (hex.size() != 16 || bytes.size() != 8 || bytes.toHex() != hex.toLower())
        return usage(QStringLiteral("--key takes 16 hexadecimal digits"));
    for (int i = 0; i < 8; ++i)
        h.key[i] = quint8(bytes[i]);
    return {};
}

Failure applyNumbers(const Options& options, BookHeader& h) {
    for (const NumberOption& o : ColourOptions) {
        if (!options.contains(QLatin1String(o.option))) continue;
        const auto value = numberOption(options, o.option, 0, 0xFFFFFFFFLL);
        if (!value)
            return usage(QStringLiteral("--%1 takes a colour value 0..4294967295")
                             .arg(QLatin1String(o.option)));
        h.*o.field = quint32(*value);
    }
    for (const FlagOption& o : FlagOptions) {
        if (!options.contains(QLatin1String(o.option))) continue;
        const QString v = options.value(QLatin1String(o.option)).toLower();
        // Only true, false, 1 and 0 are accepted, in any case.
        if (v != QLatin1String("true") && v != QLatin1String("false") && v != QLatin1String("1") &&
            v != QLatin1String("0"))
            return usage(QStringLiteral("--%1 takes true or false").arg(QLatin1String(o.option)));
        h.*o.field = v == QLatin1String("true") || v == QLatin1String("1");
    }
    struct ByteOption {
        const char* option;
        quint8 BookHeader::*field;
        int low, high;
    };
    // cover-design and choice-format get the same ranges that runCheck checks on a finished book.
    for (const ByteOption& o : {ByteOption{"cover-design", &BookHeader::coverDesign, 1, 20},
                                ByteOption{"choice-format", &BookHeader::choiceFormat, 1, 5}}) {
        if (!options.contains(QLatin1String(o.option))) continue;
        const auto value = numberOption(options, o.option, o.low, o.high);
        if (!value)
            return usage(QStringLiteral("--%1 takes a number %2..%3")
                             .arg(QLatin1String(o.option))
                             .arg(o.low)
                             .arg(o.high));
        h.*o.field = quint8(*value);
    }
    return {};
}

Failure applyTexts(const Options& options, BookHeader& h) {
    // Texts are copied first, so a summary-file given together with --summary replaces it.
    for (const TextOption& o : TextOptions)
        if (options.contains(QLatin1String(o.option)))
            h.*o.field = options.value(QLatin1String(o.option));
    if (options.contains(QStringLiteral("summary-file"))) {
        const auto bytes = readFile(options.value(QStringLiteral("summary-file")));
        if (!bytes)
            return badInput(QStringLiteral("%1: cannot read")
                                .arg(options.value(QStringLiteral("summary-file"))));
        // trimmed removes blank lines and spaces around the file's text.
        h.summary = QString::fromUtf8(*bytes).trimmed();
    }
    // Converted after the summary file is read, so both sources end up with CR LF line breaks.
    h.summary = memoText(h.summary);
    h.authorData = memoText(h.authorData);
    // Protection follows the password: any non-empty password sets it.
    h.isProtected = !h.password.isEmpty();
    // The text loop above copied created and last-practice as typed; here they are validated and
    // rewritten.
    for (const auto& [option, field] : {std::pair{"created", &BookHeader::created},
                                        std::pair{"last-practice", &BookHeader::lastPractice}}) {
        if (!options.contains(QLatin1String(option))) continue;
        const auto wall = parseWallTime(options.value(QLatin1String(option)));
        if (!wall)
            return usage(QStringLiteral("--%1 takes a time as \"dd/mm/yyyy hh:nn:ss\"")
                             .arg(QLatin1String(option)));
        h.*field = dateText(wall->date, wall->time); // the 19-character form, whatever was typed
    }
    // The problem names a header field, and it is mapped back to an option by dropping dashes and
    // ignoring case, so a field named AuthorData would be reported as --author-data; when nothing
    // matches, the field name itself is used.
    if (const auto problem = headerProblem(h)) {
        QString option = problem->field;
        for (const TextOption& o : TextOptions)
            if (QString(QLatin1String(o.option))
                    .remove(QLatin1Char('-'))
                    .compare(problem->field, Qt::CaseInsensitive) == 0)
                option = QLatin1String(o.option);
        return badInput(QStringLiteral("--%1: the text %2").arg(option, problem->words));
    }
    return {};
}

Failure buildHeader(const Options& options, const QDateTime& now, BookHeader& h) {
    // Both times default to now before applyTexts may replace them from options.
    h.created = dateText(now);
    h.lastPractice = dateText(now);
    // Key, then numbers, then texts; the first failure ends the build.
    if (const Failure f = applyKey(options, h)) return f;
    if (const Failure f = applyNumbers(options, h)) return f;
    return applyTexts(options, h);
}

std::optional<QDateTime> nowFrom(const Options& options) {
    // --now fixes the time used for the header and for every new record; together with --key this
    // makes the output repeatable.
    if (!options.contains(QStringLiteral("now"))) return QDateTime::currentDateTime();
    return parseDateText(options.value(QStringLiteral("now")));
}

Failure parametersMember(const Options& options, QByteArray& member) {
    // --params takes precedence over the installed param.dat; creation fails only when neither is
    // available.
    const QString path =
        options.value(QStringLiteral("params"), installedFile(QStringLiteral("param.dat")));
    if (path.isEmpty())
        return badInput(QStringLiteral("no study parameters: give --params FILE (no param.dat is "
                                       "installed)"));
    const auto bytes = readFile(path);
    if (!bytes) return badInput(QStringLiteral("%1: cannot read").arg(path));
    const auto parameters = parametersFromText(*bytes);
    if (!parameters)
        return badInput(QStringLiteral("%1: not a parameter file of 408 whole numbers").arg(path));
    // The parameters are reformatted rather than copied, so the member has CR LF lines and a final
    // line break whatever the source used.
    member = formatParameters(*parameters).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    return {};
}

Failure optionalMember(const Options& options, const char* option, const QString& fallback,
                       QByteArray& member) {
    const QString path = options.value(QLatin1String(option), fallback);
    // An empty path leaves the member empty; it is not an error.
    if (path.isEmpty()) return {};
    const auto bytes = readFile(path);
    if (!bytes)
        return badInput(QStringLiteral("--%1: %2 cannot be read").arg(QLatin1String(option), path));
    member = *bytes;
    return {};
}

Failure notepadMember(const Options& options, QByteArray& member) {
    QByteArray text;
    // Without --notepad the text is empty, and it is still encoded.
    if (const Failure f = optionalMember(options, "notepad", QString(), text)) return f;
    const QString notepad = QString::fromUtf8(text);
    // Checked before encoding, so a character outside Windows-1252 is refused rather than lost.
    if (!isCp1252(notepad))
        return badInput(QStringLiteral("--notepad: the text holds a character that Windows-1252 "
                                       "cannot represent"));
    member = encodeNotepad(notepad);
    return {};
}

Failure writeBook(const QString& book, const BookHeader& header,
                  std::array<QByteArray, hdr::MemberCount>& members) {
    const QString error = writeBookFile(book, header, members);
    return error.isEmpty() ? Failure{} : badInput(error);
}

Failure create(const QString& book, const Options& options) {
    // Checked first, so an existing file is refused before any input is read.
    if (QFileInfo::exists(book) && !options.contains(QStringLiteral("force")))
        return badInput(QStringLiteral("%1: already exists; give --force to replace it").arg(book));
    const auto now = nowFrom(options);
    if (!now) return usage(QStringLiteral("--now takes a time as \"dd/mm/yyyy hh:nn:ss\""));
    BookHeader header;
    if (const Failure f = buildHeader(options, *now, header)) return f;
    std::vector<InputRecord> records;
    // A missing --from gives an empty path and a book with no records.
    if (const Failure f = readInput(options.value(QStringLiteral("from")), *now, records)) return f;
    std::array<QByteArray, hdr::MemberCount> members;
    if (const Failure f = buildRecordFiles(records, members[Records], members[Pictures])) return f;
    if (const Failure f = parametersMember(options, members[Parameters])) return f;
    if (const Failure f = notepadMember(options, members[Notepad])) return f;
    if (const Failure f = optionalMember(options, "cover", QString(), members[Cover])) return f;
    // The thumbnail falls back to the installed image_p.bmp; when that is absent too, the member
    // stays empty.
    if (const Failure f = optionalMember(
            options, "image", installedFile(QStringLiteral("image_p.bmp")), members[Thumbnail]))
        return f;

    // Reached only when every step has succeeded, so a failing run prints no warning.
    warnOfMissingPictures(records);
    return writeBook(book, header, members);
}
} // namespace

// The exit code is ExitOk when create returns a default Failure, and nothing is printed in that
// case.
int runCreate(const QString& book, const Options& options) {
    const Failure f = create(book, options);
    if (f) printError(f.message);
    return f.exit;
}

} // namespace tessera::tool
