/*
 * Builds one CSV record: a field is quoted only when it holds a comma, quote, CR or LF, and the
 * fields are joined by commas, turned into UTF-8 and ended with CR LF.
 */
#include "shell/csvtext.h"

namespace tessera {

namespace {
QString quoted(const QString& field) {
    static const QString special = QStringLiteral(",\"\r\n");
    bool needs = false;
    for (QChar c : field)
        needs = needs || special.contains(c);
    if (!needs) return field;
    // The copy is needed because replace changes its string in place, so a field holding a quote
    // ends up with that quote written twice inside the outer quotes.
    QString copy = field;
    return QLatin1Char('"') + copy.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}
} // namespace

QByteArray csvLine(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields)
        out << quoted(f);
    return out.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

} // namespace tessera
