/*
 * Writes what the tools print: raw bytes to standard output, flushed at once, and UTF-8 messages
 * to standard error after the application's name.
 */
#include "tools/common/output.h"

#include <QCoreApplication>
#include <cstdio>

namespace tessera::tool {

void printOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // Flushed each time so that standard output stays in order with messages on standard error,
    // which C leaves unbuffered.
    std::fflush(stdout);
}

void printError(const QString& message) {
    const QByteArray bytes =
        (QCoreApplication::applicationName() + QStringLiteral(": ") + message + '\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

} // namespace tessera::tool
