/*
 * Reads and writes Windows-1252 text as lists of lines, writing through writeFileWhole so the
 * target is replaced only by a complete file.
 */
#include "shell/textfile.h"

#include "shell/codepage.h"
#include "shell/replacefile.h"

#include <QFile>

namespace tessera {

std::optional<QStringList> readTextLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray content = file.readAll();
    // A read error after a successful open gives no lines at all rather than a partial list.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return textLines(content);
}

QStringList textLines(const QByteArray& content) {
    QStringList lines;
    qsizetype start = 0;
    // A final line end adds no empty line: "a\r\nb\r\n" gives two lines, "a\n\nb" three, and empty
    // content an empty list.
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) end = content.size();
        QByteArray line = content.mid(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        lines << fromCp1252(line);
        start = end + 1;
    }
    return lines;
}

bool writeTextLines(const QString& path, const QStringList& lines) {
    QByteArray content;
    for (const QString& line : lines) {
        const auto bytes = toCp1252(line);
        if (!bytes) return false;
        content += *bytes;
        content += "\r\n";
    }
    return writeFileWhole(path, content);
}

} // namespace tessera
