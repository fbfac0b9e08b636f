/*
 * Converts a question record between its 2200-byte stored image and QuestionRecord using three
 * offset tables: length-prefixed texts, one-byte flags and 32-bit integers. The two date doubles
 * are handled separately. decodeRecord and encodeRecord walk the same tables the same way, so a
 * field added to a table is read and written alike. recordProblem checks the texts against the
 * same capacities before an encode would cut them. The remaining helpers size picture blocks and
 * check stored dates.
 */
#include "bookfiles/questionrecord.h"

#include "shell/binaryfield.h"
#include "shell/datetext.h"

#include <cmath>
#include <limits>

namespace tessera {

namespace {
constexpr std::array<const char*, rec::OptionCount> OptionNames = {"Opcion1", "Opcion2", "Opcion3",
                                                                   "Opcion4", "Opcion5", "Opcion6"};

// Year 1 to year 9999 in days from 1899-12-30; beyond that the value is not a date.
constexpr double EarliestDay = -693593;
constexpr double LatestDay = 2958466;

// Each option lies OptionStride bytes after the one before it, so option(2) starts at 538 + 2 ×
// 256 = 1050. Its member pointer stays null and the index is kept instead.
constexpr RecordTextField option(int i) {
    return {OptionNames[i], rec::Opcion1 + i * rec::OptionStride, rec::TextCapacity, nullptr, i};
}

struct FlagField {
    int offset;
    bool QuestionRecord::*value;
};

const std::array<FlagField, 9> Flags = {{
    {rec::Multiple, &QuestionRecord::Multiple},
    {rec::ForzarRespuesta, &QuestionRecord::ForzarRespuesta},
    {rec::VocBasico, &QuestionRecord::VocBasico},
    {rec::VocExt, &QuestionRecord::VocExt},
    {rec::Novato, &QuestionRecord::Novato},
    {rec::NoPreguntar, &QuestionRecord::NoPreguntar},
    {rec::Comentario, &QuestionRecord::Comentario},
    {rec::YaEstudiado, &QuestionRecord::YaEstudiado},
    {rec::MostrarImagen, &QuestionRecord::MostrarImagen},
}};

struct IntField {
    int offset;
    qint32 QuestionRecord::*value;
};

const std::array<IntField, 5> Integers = {{
    {rec::Nivel, &QuestionRecord::Nivel},
    {rec::PregTot, &QuestionRecord::PregTot},
    {rec::PregOK, &QuestionRecord::PregOK},
    {rec::ImagenPos, &QuestionRecord::ImagenPos},
    {rec::ImagenTam, &QuestionRecord::ImagenTam},
}};

} // namespace

const std::array<RecordTextField, rec::TextFieldCount>& recordTextFields() {
    static constexpr std::array<RecordTextField, rec::TextFieldCount> Fields = {{
        {"Tema", rec::Tema, rec::TemaCapacity, &QuestionRecord::Tema, -1},
        {"Pregunta", rec::Pregunta, rec::TextCapacity, &QuestionRecord::Pregunta, -1},
        {"Respuesta", rec::Respuesta, rec::TextCapacity, &QuestionRecord::Respuesta, -1},
        option(0),
        option(1),
        option(2),
        option(3),
        option(4),
        option(5),
        {"Historico", rec::Historico, rec::HistoricoCapacity, &QuestionRecord::Historico, -1},
        {"Clasificacion", rec::Clasificacion, rec::ClasificacionCapacity,
         &QuestionRecord::Clasificacion, -1},
    }};
    return Fields;
}

// A pointer to member cannot name an element of the Opcion array, so options are reached through
// their index and every other text through its member pointer.
QString& textOf(QuestionRecord& record, const RecordTextField& field) {
    return field.option >= 0 ? record.Opcion[field.option] : record.*field.text;
}

const QString& textOf(const QuestionRecord& record, const RecordTextField& field) {
    return field.option >= 0 ? record.Opcion[field.option] : record.*field.text;
}

QuestionRecord newRecord(const QDateTime& now) {
    QuestionRecord record;
    // Ten underscores fill the whole Historico capacity, and the question and novice times start
    // equal.
    record.Historico = QStringLiteral("__________");
    record.HoraPregunta = toDayCount(now);
    record.HoraNovato = record.HoraPregunta;
    return record;
}

QuestionRecord decodeRecord(const QByteArray& image) {
    // The caller must pass at least rec::Size bytes; Q_ASSERT enforces this only in debug builds.
    Q_ASSERT(image.size() >= rec::Size);
    QuestionRecord record;
    for (const RecordTextField& f : recordTextFields())
        textOf(record, f) = bin::shortString(image, f.offset, f.capacity);
    for (const FlagField& f : Flags)
        record.*f.value = bin::flag(image, f.offset);
    for (const IntField& f : Integers)
        record.*f.value = bin::i32(image, f.offset);
    // The dates are doubles and fit neither table, so they are read on their own.
    record.HoraPregunta = bin::f64(image, rec::HoraPregunta);
    record.HoraNovato = bin::f64(image, rec::HoraNovato);
    return record;
}

QByteArray encodeRecord(const QuestionRecord& record) {
    // Starting from zeros makes every gap and every unused string byte zero.
    QByteArray image(rec::Size, '\0');
    for (const RecordTextField& f : recordTextFields())
        bin::setShortString(image, f.offset, f.capacity, textOf(record, f));
    for (const FlagField& f : Flags)
        bin::setFlag(image, f.offset, record.*f.value);
    for (const IntField& f : Integers)
        bin::setI32(image, f.offset, record.*f.value);
    bin::setF64(image, rec::HoraPregunta, record.HoraPregunta);
    bin::setF64(image, rec::HoraNovato, record.HoraNovato);
    // The reserved string stays empty: its length byte is already 0.
    return image;
}

std::optional<FieldProblem> recordProblem(const QuestionRecord& record) {
    // Fields are checked in table order and only the first one that fails is reported, so Tema
    // comes before Pregunta.
    for (const RecordTextField& f : recordTextFields()) {
        const auto problem = bin::ansiProblem(textOf(record, f), f.capacity);
        if (problem != bin::TextProblem::None)
            return FieldProblem{QLatin1String(f.name), bin::textProblemWords(problem, f.capacity)};
    }
    return std::nullopt;
}

qint32 pictureBlocksBytes(qint64 pictureSize) {
    // A damaged size near 2 GiB stays within the 32-bit field instead of wrapping.
    constexpr qint64 Largest =
        (std::numeric_limits<qint32>::max() / rec::PictureBlock) * rec::PictureBlock;
    // Rounds up to whole blocks and treats a negative size as 0. For example, 1500 bytes give
    // (1500 + 1023) / 1024 = 2 blocks, which is 2048 bytes, and 0 gives 0.
    const qint64 blocks =
        (std::max<qint64>(0, pictureSize) + rec::PictureBlock - 1) / rec::PictureBlock;
    // The cap is the largest block multiple that fits a qint32, which is 2147482624.
    return static_cast<qint32>(std::min(blocks * rec::PictureBlock, Largest));
}

std::optional<WallTime> storedWallTime(double days) {
    // NaN, infinities and day counts outside the calendar range give no value before wallTimeOf is
    // called.
    if (!std::isfinite(days) || days < EarliestDay || days > LatestDay) return std::nullopt;
    return wallTimeOf(days);
}

} // namespace tessera
