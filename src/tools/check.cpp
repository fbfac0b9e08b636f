/*
 * Checks a book file and prints every problem it finds, one line each, rather than stopping at the
 * first. runCheck reads the header itself and stops early when the file is too short, is not a
 * book, or has a layout that cannot be read. Otherwise it passes the unscrambled header block, the
 * records member and the other members to one Checker. Checker only collects messages; report
 * prints them all, or a single all-clear line, and turns their presence into the exit code.
 */
#include "bookfiles/bookreader.h"
#include "tools/commands.h"

#include "shell/binaryfield.h"
#include "bookfiles/history.h"
#include "bookfiles/parameters.h"
#include "bookfiles/questionrecord.h"
#include "shell/datetext.h"

#include <QFile>

namespace tessera::tool {

namespace {
// A field name used in messages, paired with its byte offset inside a record or header image.
struct NamedOffset {
    const char* name;
    int offset;
};

// One-byte record fields that must hold 0 or 1; record reports any larger byte.
constexpr std::array<NamedOffset, 9> RecordFlags = {{{"Multiple", rec::Multiple},
                                                     {"ForzarRespuesta", rec::ForzarRespuesta},
                                                     {"VocBasico", rec::VocBasico},
                                                     {"VocExt", rec::VocExt},
                                                     {"Novato", rec::Novato},
                                                     {"NoPreguntar", rec::NoPreguntar},
                                                     {"Comentario", rec::Comentario},
                                                     {"YaEstudiado", rec::YaEstudiado},
                                                     {"MostrarImagen", rec::MostrarImagen}}};

// A 32-bit record field with its inclusive upper bound; the lower bound is 0 for every entry.
struct Range {
    const char* name;
    int offset;
    int maximum;
};
constexpr std::array<Range, 3> RecordRanges = {{{"Nivel", rec::Nivel, rec::MaxLevel},
                                                {"PregTot", rec::PregTot, rec::MaxCounter},
                                                {"PregOK", rec::PregOK, rec::MaxCounter}}};

// Eight-byte floating fields that must decode as a stored wall time.
constexpr std::array<NamedOffset, 2> RecordTimes = {
    {{"HoraPregunta", rec::HoraPregunta}, {"HoraNovato", rec::HoraNovato}}};

// Collects the problems of one book in the order they are found; path_ prefixes each printed line.
class Checker {
public:
    explicit Checker(const QString& path) : path_(path) {}

    void problem(const QString& text) { problems_ << text; }
    // Record numbers count from 1, as records passes them.
    void recordProblem(int n, const char* field, const QString& text) {
        problem(QStringLiteral("record %1: field %2 %3").arg(n).arg(QLatin1String(field), text));
    }

    void header(const BookHeader& h, const QByteArray& plain) {
        // The ranges are checked on the decoded header, but the flags below are read from the raw
        // image, because the decoded bool fields could not show a byte above 1.
        if (h.choiceFormat < 1 || h.choiceFormat > 5)
            problem(QStringLiteral("the multiple-choice format is %1, outside 1..5 (it reads as 1)")
                        .arg(h.choiceFormat));
        if (h.coverDesign < 1 || h.coverDesign > 20)
            problem(QStringLiteral("the cover design is %1, outside 1..20").arg(h.coverDesign));
        for (const NamedOffset& f : {NamedOffset{"cover picture", hdr::CoverPicture},
                                     NamedOffset{"title transparent", hdr::TitleTransparent},
                                     NamedOffset{"protected", hdr::Protected}})
            if (bin::u8(plain, f.offset) > 1)
                problem(QStringLiteral("the %1 flag holds %2, not 0 or 1")
                            .arg(QLatin1String(f.name))
                            .arg(bin::u8(plain, f.offset)));
        // Both header times are text and must parse as the full dd/mm/yyyy hh:nn:ss form.
        for (const auto& [name, text] : {std::pair{"creation date", h.created},
                                         std::pair{"last practice date", h.lastPractice}})
            if (!parseWallTime(text))
                problem(QStringLiteral("the %1 \"%2\" is not dd/mm/yyyy hh:nn:ss")
                            .arg(QLatin1String(name), text));
    }

    void records(const QByteArray& db, qint64 storeSize) {
        // A partial record at the end is reported and then ignored, since the loop below visits
        // whole records only.
        if (db.size() % rec::Size != 0)
            problem(QStringLiteral("database.db holds %1 bytes, not a whole number of 2200-byte "
                                   "records")
                        .arg(db.size()));
        // Too many records is reported, but every whole record is still checked.
        if (db.size() / rec::Size > rec::MaxRecords)
            problem(QStringLiteral("%1 records, more than the %2 a book may hold")
                        .arg(db.size() / rec::Size)
                        .arg(rec::MaxRecords));
        // The condition at + rec::Size <= size stops before a short tail; n counts from 1, so the
        // record starting at byte 2*rec::Size is record 3.
        for (qsizetype at = 0; at + rec::Size <= db.size(); at += rec::Size)
            record(int(at / rec::Size) + 1, db.mid(at, rec::Size), storeSize);
    }

    void members(BookReader& reader) {
        // A parameters member that cannot be read passes silently here; only one that reads but
        // does not parse is reported.
        const auto parameters = reader.member(Parameters);
        if (parameters && !parseParametersFile(*parameters))
            problem(QStringLiteral("paramdb.dat is not 408 lines of whole numbers"));
        // The history size comes from the header's member table, without reading the member.
        const qint64 history = reader.header().members[History].length;
        if (history % day::Size != 0)
            problem(QStringLiteral("historic.db holds %1 bytes, not a whole number of 64-byte "
                                   "days")
                        .arg(history));
        // An empty or unreadable cover or thumbnail passes; only content that does not begin with
        // the expected signature bytes is reported.
        signature(reader, Cover, "\xFF\xD8", "a JPEG picture");
        signature(reader, Thumbnail, "BM", "a BMP picture");
    }

    // Always prints at least one line, so a clean book still produces output; the exit code is bad
    // input whenever any problem was recorded.
    int report() const {
        for (const QString& p : problems_)
            printOut((path_ + QStringLiteral(": ") + p + QLatin1Char('\n')).toUtf8());
        if (problems_.isEmpty())
            printOut((path_ + QStringLiteral(": no problems found\n")).toUtf8());
        return problems_.isEmpty() ? ExitOk : ExitBadInput;
    }

private:
    void record(int n, const QByteArray& image, qint64 storeSize) {
        // Each text field starts with a length byte, which is compared with the field's capacity.
        for (const RecordTextField& f : recordTextFields())
            if (bin::u8(image, f.offset) > f.capacity)
                recordProblem(n, f.name,
                              QStringLiteral("has length %1, over its %2 characters")
                                  .arg(bin::u8(image, f.offset))
                                  .arg(f.capacity));
        for (const NamedOffset& f : RecordFlags)
            if (bin::u8(image, f.offset) > 1)
                recordProblem(n, f.name,
                              QStringLiteral("holds %1, not 0 or 1").arg(bin::u8(image, f.offset)));
        for (const Range& f : RecordRanges) {
            const qint32 value = bin::i32(image, f.offset);
            // The field is read as signed, so negative values are caught as well as those above
            // the maximum.
            if (value < 0 || value > f.maximum)
                recordProblem(n, f.name,
                              QStringLiteral("is %1, outside 0..%2").arg(value).arg(f.maximum));
        }
        for (const NamedOffset& f : RecordTimes)
            if (!storedWallTime(bin::f64(image, f.offset)))
                recordProblem(n, f.name, QStringLiteral("is not a date"));
        // Position and stored size are checked together against the length of the picture store
        // member.
        picture(n, bin::i32(image, rec::ImagenPos), bin::i32(image, rec::ImagenTam), storeSize);
    }

    // A stored picture is whole 1024-byte blocks inside the store; only the
    // last block of the store may be short.
    void picture(int n, qint32 position, qint32 stored, qint64 storeSize) {
        // A stored size of 0 means no picture, whatever the position holds.
        if (stored == 0) return;
        if (stored < 0 || stored % rec::PictureBlock != 0) {
            recordProblem(n, "ImagenTam",
                          QStringLiteral("is %1, not a whole number of 1024-byte "
                                         "blocks")
                              .arg(stored));
            return;
        }
        // The end may pass the store by up to 1023 bytes because the last block may be short. With
        // a 5000-byte store, 1024 bytes at 4096 end at 5120, within 6023, and pass; 2048 bytes at
        // 4096 end at 6144 and are reported.
        if (position < 0 || position >= storeSize ||
            qint64(position) + stored > storeSize + rec::PictureBlock - 1)
            recordProblem(n, "ImagenPos",
                          QStringLiteral("puts a picture of %1 bytes at %2, outside the %3-byte "
                                         "picture store")
                              .arg(stored)
                              .arg(position)
                              .arg(storeSize));
    }

    // m indexes both the reader's members and MemberNames for the message.
    void signature(BookReader& reader, int m, const char* magic, const char* what) {
        const auto bytes = reader.member(m);
        if (bytes && !bytes->isEmpty() && !bytes->startsWith(magic))
            problem(QStringLiteral("%1 is not %2").arg(MemberNames[m], QLatin1String(what)));
    }

    QString path_;
    QStringList problems_;
};
} // namespace

// A file that cannot be opened is a plain error on standard error rather than a checker problem,
// so nothing goes to standard output.
int runCheck(const QString& book) {
    Checker checker(book);
    QFile file(book);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: cannot open: %2").arg(book, file.errorString()));
        return ExitBadInput;
    }
    QString error;
    const auto header = readHeader(file, book, error);
    // Any readHeader failure is reported as truncation, with the file's actual size.
    if (!header) {
        checker.problem(QStringLiteral("truncated: %1 bytes, shorter than the 2048-byte header")
                            .arg(file.size()));
        return checker.report();
    }
    if (header->magic != MagicText)
        checker.problem(QStringLiteral("not a Tessera book: the header reads \"%1\" where \"%2\" "
                                       "belongs")
                            .arg(header->magic, MagicText));
    // Layout problems are listed even when the magic is wrong, so one run shows both.
    for (const QString& p : layoutProblems(*header, file.size()))
        checker.problem(p);
    // Stops before reading members when the file is not a book or its layout cannot be read; the
    // problems found so far are still printed.
    if (header->magic != MagicText || !layoutReadable(*header, file.size()))
        return checker.report();

    // Rewinds so the header block is read from the start, wherever readHeader left the position;
    // it is unscrambled with the header's key so the flag bytes can be read directly.
    file.seek(0);
    checker.header(*header, unscrambled(file.read(hdr::BlockSize), header->key));
    const auto reader = BookReader::open(book, error);
    // The file is opened again through BookReader for member access; without the records member no
    // further check is possible.
    const auto db = reader ? reader->member(Records) : std::nullopt;
    if (!db) {
        printError(error.isEmpty() ? QStringLiteral("%1: cannot read").arg(book) : error);
        return ExitBadInput;
    }
    // Pictures are checked against the picture store length recorded in the header.
    checker.records(*db, header->members[Pictures].length);
    checker.members(*reader);
    return checker.report();
}

} // namespace tessera::tool
