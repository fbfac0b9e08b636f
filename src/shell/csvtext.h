#pragma once

#include <QByteArray>
#include <QStringList>

namespace tessera {

// RFC 4180 text, the form spreadsheets read: fields separated by commas, records ended by
// CR LF, UTF-8; a field holding a comma, quote or line break is quoted with its quotes
// doubled.
QByteArray csvLine(const QStringList& fields);

// The byte order mark that tells a spreadsheet a CSV file is UTF-8.
inline const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace tessera
