/*
 * Writes JSON text by hand so that object members keep the order they are given in. jsonString
 * escapes a string, jsonScalar renders one non-container value, and jsonObject joins member values
 * that are already rendered into one object, either on one line or indented.
 */
#include "tools/common/jsontext.h"

#include <cmath>

namespace tessera::tool {

QByteArray jsonString(const QString& text) {
    QByteArray out = "\"";
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20)
                out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
            else
                out += QString(c).toUtf8();
        }
    }
    return out + "\"";
}

QByteArray jsonScalar(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? "true" : "false";
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers below 9e15 in magnitude print without a fraction or exponent, so 3.0
        // prints as 3; other values get 17 significant digits so they read back as the same
        // double.
        if (d == std::floor(d) && std::abs(d) < 9.0e15) return QByteArray::number(qint64(d));
        return QByteArray::number(d, 'g', 17);
    }
    case QJsonValue::String:
        return jsonString(value.toString());
    default:
        // Arrays, objects, null and undefined all print as null.
        return "null";
    }
}

QByteArray jsonObject(const std::vector<JsonMember>& members, int indent) {
    // A negative indent gives the one-line form; with indent 2, members sit at 4 spaces and the
    // closing brace at 2.
    const QByteArray pad = indent < 0 ? QByteArray() : QByteArray(indent + 2, ' ');
    const QByteArray separator = indent < 0 ? ", " : ",\n";
    QByteArray out = indent < 0 ? "{" : "{\n";
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += separator;
        out += pad + jsonString(members[i].first) + ": " + members[i].second;
    }
    out += indent < 0 ? QByteArray("}") : "\n" + QByteArray(indent, ' ') + "}";
    return out;
}

int lineOfOffset(const QByteArray& text, qsizetype offset) {
    return int(text.left(offset).count('\n')) + 1;
}

} // namespace tessera::tool
