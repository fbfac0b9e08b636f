/*
 * Implements the scratch application directory that tests run in: a QTemporaryDir whose path
 * becomes the context's application directory, plus helpers that read, write and copy files
 * relative to it and read the event log back. The constructor fills every language entry with a
 * placeholder and turns the event log on, so tests can match log lines without loading a language
 * file.
 */
#include "support/tempapp.h"

#include "shell/codepage.h"
#include "shell/paths.h"

#include <QDir>
#include <QFile>

namespace tessera::test {

// feedback, clock and random are declared before ctx, so they already exist when ctx is built from
// them.
TempApp::TempApp() : ctx(feedback, clock, random, 0.0) {
    ctx.settings.install.appDir = withTrailingSeparator(QDir::toNativeSeparators(dir.path()));
    ctx.settings.initialise(clock.moment);
    // Covers entries 1 to lastEntry, so entry 12 reads "E12".
    for (int n = 1; n <= LanguageTable::lastEntry(); ++n)
        ctx.language.setEntry(n, QStringLiteral("E%1").arg(n));
    ctx.eventLog().setEnabled(true);
}

QString TempApp::path(const QString& name) const {
    return QDir(dir.path()).filePath(name);
}

void TempApp::write(const QString& name, const QByteArray& content) const {
    QFile file(path(name));
    // Missing parent folders are created, so nested names such as "book-sources/x" work. A failed
    // open writes nothing and reports nothing.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (file.open(QIODevice::WriteOnly)) file.write(content);
}

QByteArray TempApp::read(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TempApp::install(const QStringList& names) const {
    for (const QString& name : names) {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        // QFile::copy does not overwrite an existing file, so installing over a file already
        // present keeps the old content.
        QFile::copy(QStringLiteral(TESSERA_DATA_DIR "/") + name, path(name));
    }
}

QStringList TempApp::logLines() const {
    // The log is CP1252 text with CRLF line ends. The final CRLF leaves an empty last piece, which
    // is dropped below. A missing log reads as empty, splits into one empty piece, and ends as an
    // empty list.
    const QString text = fromCp1252(read(QStringLiteral("log.txt")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Empty when the installed param.dat cannot be opened.
QByteArray paramDat() {
    QFile file(QStringLiteral(TESSERA_DATA_DIR "/param.dat"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tessera::test
