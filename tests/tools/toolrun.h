#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace tessera::test {

// The built command-line tool, run as a person would run it.
inline const QString Tool = QStringLiteral(TESSERA_APP_BUILD_DIR "/tessera-book");
inline const QString AdminTool = QStringLiteral(TESSERA_APP_BUILD_DIR "/tessera-admin");

struct Run {
    int exit = -1;
    QByteArray out;
    QString err;
};

// A run that has not ended within the time allowed is stopped and reads as exit -1.
inline Run tool(const QStringList& args, const QString& folder, int timeoutMs = 120000,
                const QString& program = Tool) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, process.readAllStandardOutput(),
                QStringLiteral("still running after %1 ms").arg(timeoutMs)};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// A temporary folder the tool runs in, with its files.
class ToolFolder {
public:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void write(const QString& name, const QByteArray& content) const {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    Run run(const QStringList& args, int timeoutMs = 120000) const {
        return tool(args, dir.path(), timeoutMs, program);
    }
    QTemporaryDir dir;
    QString program = Tool;
};

} // namespace tessera::test
