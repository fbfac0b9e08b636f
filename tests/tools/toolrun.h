#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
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
    Run run(const QStringList& args) const { return tool(args, dir.path()); }
    QTemporaryDir dir;
};

} // namespace tessera::test
