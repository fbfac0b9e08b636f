#pragma once

#include <QByteArray>

namespace tessera::test {

// The end marker a complete language file closes with.
inline const QByteArray LanguageEndMarker = ">>>end<<<";

// A language file of n numbered entries "T1".."Tn" and, when given, a last line
// (a null last line leaves the file without one).
inline QByteArray numberedFile(int n, const QByteArray& last = LanguageEndMarker) {
    QByteArray content;
    for (int i = 1; i <= n; ++i)
        content += "T" + QByteArray::number(i) + "\r\n";
    if (!last.isNull()) content += last + "\r\n";
    return content;
}

} // namespace tessera::test
