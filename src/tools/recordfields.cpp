/*
 * Describes each exported column of a QuestionRecord as a RecordField that names the column, gives
 * its kind and points at the member or stored text entry holding its value, and keeps them all in
 * one table built on first use. csvValue and jsonValue read a record through a field according to
 * its kind. setFromText and setFromJson write one after checking the input; they return an empty
 * string on success and otherwise a description of the problem, leaving the record as it was.
 * Lookups by name, the name list and every read and write go through the same table, so its order
 * is the export order.
 */
#include "tools/recordfields.h"

#include "shell/binaryfield.h"
#include "shell/datetext.h"

#include <cmath>

namespace tessera::tool {

namespace {
// The field keeps the address of the stored entry, so that entry must live as long as the table;
// its capacity later bounds what setText accepts.
RecordField text(const RecordTextField& stored) {
    RecordField f{QLatin1String(stored.name), FieldKind::Text};
    f.text = &stored;
    return f;
}

// The record's text of that name, with the capacity the record files give it.
RecordField text(const char* name) {
    // Names are compared byte for byte with qstrcmp, so case and spelling must match an entry
    // exactly.
    for (const RecordTextField& stored : recordTextFields())
        if (qstrcmp(stored.name, name) == 0) return text(stored);
    // A name with no entry reaches Q_UNREACHABLE, which is undefined behaviour, so every literal
    // passed here must name an existing text.
    Q_UNREACHABLE();
}

RecordField flag(const char* name, bool QuestionRecord::*member) {
    RecordField f{QLatin1String(name), FieldKind::Flag};
    f.flag = member;
    return f;
}

// minimum keeps its default of 0, so every integer field accepts 0..maximum.
RecordField integer(const char* name, qint32 QuestionRecord::*member, int maximum) {
    RecordField f{QLatin1String(name), FieldKind::Integer};
    f.integer = member;
    f.maximum = maximum;
    return f;
}

RecordField time(const char* name, double QuestionRecord::*member) {
    RecordField f{QLatin1String(name), FieldKind::Time};
    f.time = member;
    return f;
}

// Column order: the three main texts and Multiple first, then the option texts, then the counters,
// times and flags, ending with ImagenTam.
std::vector<RecordField> buildFields() {
    std::vector<RecordField> fields = {text("Tema"), text("Pregunta"), text("Respuesta"),
                                       flag("Multiple", &QuestionRecord::Multiple)};
    // Entries with option >= 0 are the option texts; they join in the order recordTextFields lists
    // them.
    for (const RecordTextField& stored : recordTextFields())
        if (stored.option >= 0) fields.push_back(text(stored));
    const std::vector<RecordField> rest = {
        integer("Nivel", &QuestionRecord::Nivel, rec::MaxLevel),
        integer("PregTot", &QuestionRecord::PregTot, rec::MaxCounter),
        integer("PregOK", &QuestionRecord::PregOK, rec::MaxCounter),
        flag("ForzarRespuesta", &QuestionRecord::ForzarRespuesta),
        text("Historico"),
        time("HoraPregunta", &QuestionRecord::HoraPregunta),
        flag("VocBasico", &QuestionRecord::VocBasico),
        flag("VocExt", &QuestionRecord::VocExt),
        flag("Novato", &QuestionRecord::Novato),
        time("HoraNovato", &QuestionRecord::HoraNovato),
        flag("NoPreguntar", &QuestionRecord::NoPreguntar),
        text("Clasificacion"),
        flag("Comentario", &QuestionRecord::Comentario),
        flag("YaEstudiado", &QuestionRecord::YaEstudiado),
        flag("MostrarImagen", &QuestionRecord::MostrarImagen),
        RecordField{QStringLiteral("ImagenTam"), FieldKind::StoredPictureSize},
    };
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

// Gives an empty string when storedWallTime cannot turn the day count into a date and time, so
// such a time exports as a blank value.
QString timeText(double days) {
    const auto wall = storedWallTime(days);
    return wall ? dateText(wall->date, wall->time) : QString();
}

// On a problem the record is left untouched, and the returned words name the problem and the
// capacity.
QString setText(QuestionRecord& record, const RecordField& field, const QString& value) {
    const int capacity = field.text->capacity;
    const auto problem = bin::ansiProblem(value, capacity);
    if (problem != bin::TextProblem::None) return bin::textProblemWords(problem, capacity);
    textOf(record, *field.text) = value;
    return QString();
}

// The value arrives as qint64 so that input beyond qint32 is still caught here; for Nivel, a value
// of -1 gives "-1 is outside 0..N" with N being rec::MaxLevel.
QString setInteger(QuestionRecord& record, const RecordField& field, qint64 value) {
    if (value < field.minimum || value > field.maximum)
        return QStringLiteral("%1 is outside %2..%3")
            .arg(value)
            .arg(field.minimum)
            .arg(field.maximum);
    // The range check above keeps the value within int bounds, so the narrowing cast leaves it
    // unchanged.
    record.*field.integer = static_cast<qint32>(value);
    return QString();
}

QString setTime(QuestionRecord& record, const RecordField& field, const QString& value) {
    const auto wall = parseWallTime(value);
    // When the text does not parse, the record keeps its old time.
    if (!wall) return QStringLiteral("\"%1\" is not a time as dd/mm/yyyy hh:nn:ss").arg(value);
    record.*field.time = toDayCount(wall->date, wall->time);
    return QString();
}

// Trimmed and lower-cased first, so " TRUE " gives true; anything else, such as yes, gives no
// value.
std::optional<bool> flagText(const QString& value) {
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("1") || v == QLatin1String("true")) return true;
    if (v == QLatin1String("0") || v == QLatin1String("false")) return false;
    return std::nullopt;
}
} // namespace

// Built once, on the first call, as a function-local static; findField hands out pointers into
// this vector, which stay valid for the rest of the run.
const std::vector<RecordField>& recordFields() {
    static const std::vector<RecordField> fields = buildFields();
    return fields;
}

// A linear, case-sensitive match on the column name; an unknown name gives nullptr.
const RecordField* findField(const QString& name) {
    for (const RecordField& f : recordFields())
        if (f.name == name) return &f;
    return nullptr;
}

QStringList fieldNames() {
    QStringList names;
    for (const RecordField& f : recordFields())
        names << f.name;
    return names;
}

QString csvValue(const QuestionRecord& record, const RecordField& field) {
    switch (field.kind) {
    case FieldKind::Text:
        return textOf(record, *field.text);
    case FieldKind::Flag:
        return record.*field.flag ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Integer:
        return QString::number(record.*field.integer);
    case FieldKind::Time:
        // Time fields go through timeText, so a stored time with no date form comes out empty.
        return timeText(record.*field.time);
    case FieldKind::StoredPictureSize:
        return QString::number(record.ImagenTam);
    }
    // Reached only when kind holds a value outside the enumerators.
    return QString();
}

QJsonValue jsonValue(const QuestionRecord& record, const RecordField& field) {
    switch (field.kind) {
    case FieldKind::Flag:
        return record.*field.flag;
    case FieldKind::Integer:
        return record.*field.integer;
    case FieldKind::StoredPictureSize:
        return record.ImagenTam;
    case FieldKind::Text:
    case FieldKind::Time:
        break;
    }
    // Text and Time land here, so JSON carries them as the same strings the CSV has.
    return csvValue(record, field);
}

QString setFromText(QuestionRecord& record, const RecordField& field, const QString& value) {
    switch (field.kind) {
    // Texts are handled before the blank test below, so an empty text does clear the stored one.
    case FieldKind::Text:
        return setText(record, field, value);
    case FieldKind::StoredPictureSize:
        return QString();
    default:
        break;
    }
    if (value.trimmed().isEmpty()) return QString(); // the new-record value stays
    switch (field.kind) {
    case FieldKind::Flag: {
        const auto on = flagText(value);
        if (!on) return QStringLiteral("\"%1\" is not a flag (1, 0, true or false)").arg(value);
        record.*field.flag = *on;
        return QString();
    }
    case FieldKind::Integer: {
        bool ok = false;
        // Surrounding spaces are allowed; a number beyond qint64 or one with a fraction, such as
        // 2.5, sets ok to false.
        const qint64 number = value.trimmed().toLongLong(&ok);
        if (!ok) return QStringLiteral("\"%1\" is not a whole number").arg(value);
        return setInteger(record, field, number);
    }
    case FieldKind::Time:
        return setTime(record, field, value);
    default:
        return QString();
    }
}

QString setFromJson(QuestionRecord& record, const RecordField& field, const QJsonValue& value) {
    // A JSON null or a missing key keeps the record's current value, as a blank does for text
    // input.
    if (value.isNull() || value.isUndefined()) return QString();
    switch (field.kind) {
    case FieldKind::Text:
        if (!value.isString()) return QStringLiteral("expected a string");
        return setText(record, field, value.toString());
    case FieldKind::Flag:
        if (value.isBool()) {
            record.*field.flag = value.toBool();
            return QString();
        }
        // Numbers 0 and 1 are taken too, so 1.0 gives true and 2 is refused.
        if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1)) {
            record.*field.flag = value.toDouble() == 1;
            return QString();
        }
        return QStringLiteral("expected true or false");
    case FieldKind::Integer: {
        const double number = value.toDouble(std::nan(""));
        // A fraction fails here: 3.5 has a floor of 3.
        if (!value.isDouble() || number != std::floor(number))
            return QStringLiteral("expected a whole number");
        // Clamping keeps the cast to qint64 defined for huge values; infinity passes the floor
        // test, becomes 1e12 and then fails the range check in setInteger.
        return setInteger(record, field, static_cast<qint64>(std::clamp(number, -1e12, 1e12)));
    }
    case FieldKind::Time:
        if (!value.isString()) return QStringLiteral("expected a time as \"dd/mm/yyyy hh:nn:ss\"");
        return setTime(record, field, value.toString());
    case FieldKind::StoredPictureSize:
        return QString();
    }
    return QString();
}

} // namespace tessera::tool
