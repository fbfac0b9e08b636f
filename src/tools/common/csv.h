#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace tessera::tool {

// RFC 4180 text as shell/csvtext.h writes it; a lone LF is also accepted as a line end.
struct CsvRow {
    int line = 0; // the line the record starts on, from 1
    QStringList fields;
};

// Empty rows are skipped. On malformed input returns false with a message
// that names the line.
bool parseCsv(const QString& text, std::vector<CsvRow>& rows, QString& error);

} // namespace tessera::tool
