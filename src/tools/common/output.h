#pragma once

#include <QByteArray>
#include <QString>

namespace tessera::tool {

// What the command-line tools print: bytes as they are on standard output, and a message
// on standard error after the program's name, in UTF-8.
void printOut(const QByteArray& bytes);
void printError(const QString& message);

} // namespace tessera::tool
