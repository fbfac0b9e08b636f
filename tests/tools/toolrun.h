#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tessera::test {

// The built command-line tool, run as a person would run it.
inline const QString Tool = QStringLiteral(TESSERA_APP_BUILD_DIR "/tessera-book");

struct Run {
    int exit = -1;
    QByteArray out;
    QString err;
};

inline Run tool(const QStringList& args, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(Tool, args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace tessera::test
