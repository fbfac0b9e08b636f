#include "tools/workfile.h"

#include "shell/replacefile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tessera::tool {

namespace {
const QString Marker = QStringLiteral(".tessera-book-");
const QString Suffix = QStringLiteral(".part");
// A work file is made under this ending and takes the one above once its lock is held: a
// run cleaning the folder at that moment would otherwise take it for abandoned. A run
// killed in between leaves it; it goes once it is older than any run takes to lock.
const QString MakingSuffix = QStringLiteral(".new");
constexpr qint64 MakingGraceSeconds = 60;

// The work file that a terminating signal removes; the path is in place
// before the flag says so, and the handler touches nothing else.
char pendingPath[4096];
volatile std::sig_atomic_t pendingSet = 0;

#ifdef Q_OS_UNIX
extern "C" void removeWorkFileAndEnd(int sig) {
    if (pendingSet) ::unlink(pendingPath);
    // The handler was reset on entry: the signal now ends the run as it would have.
    ::raise(sig);
}

void installHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        if (::sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue; // a run started to ignore it goes on ignoring it
        struct sigaction action {};
        action.sa_handler = removeWorkFileAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(sig, &action, nullptr);
    }
}

bool takeLock(QFile& file) {
    return ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0;
}

// A run that is still writing holds the lock; one that is gone does not.
bool isAbandoned(QFile& file) {
    return takeLock(file);
}

#else
void installHandlers() {}
bool takeLock(QFile&) {
    return true;
}
bool isAbandoned(QFile&) {
    return false; // without a lock no work file can be told abandoned
}
#endif

void setPending(const QString& path) {
    pendingSet = 0;
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() >= qsizetype(sizeof pendingPath)) return;
    std::memcpy(pendingPath, bytes.constData(), size_t(bytes.size()) + 1);
    pendingSet = 1;
}

// For the tests that end a run half-way: with TESSERA_BOOK_HOLD set, a
// finished work file waits, named on the error output, until the input closes.
void holdForTests(const QString& path) {
    if (qEnvironmentVariableIsEmpty("TESSERA_BOOK_HOLD")) return;
    std::fprintf(stderr, "tessera-book: holding %s\n", QFile::encodeName(path).constData());
    std::fflush(stderr);
    char buffer[256];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
}

QString workFileName(const QString& destination) {
    const quint32 tag = QRandomGenerator::global()->generate();
    return QLatin1Char('.') + QFileInfo(destination).fileName() + Marker +
           QString::number(tag, 16).rightJustified(8, QLatin1Char('0')) + Suffix;
}
} // namespace

WorkFile::WorkFile(const QString& destination) : destination_(destination) {}

WorkFile::~WorkFile() {
    if (!committed_) discard();
}

void WorkFile::removeAbandoned(const QString& folder) {
    const QDir dir(folder);
    const QString pattern = QStringLiteral(".*") + Marker + QStringLiteral("*");
    const QDateTime youngest = QDateTime::currentDateTimeUtc().addSecs(-MakingGraceSeconds);
    const QStringList names = dir.entryList({pattern + Suffix, pattern + MakingSuffix},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (name.endsWith(MakingSuffix) &&
            QFileInfo(file).fileTime(QFileDevice::FileModificationTime).toUTC() > youngest)
            continue;
        if (file.open(QIODevice::ReadOnly) && isAbandoned(file)) QFile::remove(file.fileName());
    }
}

bool WorkFile::open() {
    const QString folder = QFileInfo(destination_).absolutePath();
    removeAbandoned(folder);
    installHandlers();
    const QString name = QDir(folder).filePath(workFileName(destination_));
#ifdef Q_OS_UNIX
    path_ = name.chopped(Suffix.size()) + MakingSuffix;
#else
    path_ = name; // no locks there: nothing can take the file for abandoned
#endif
    file_.setFileName(path_);
    setPending(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error_ = file_.errorString();
        pendingSet = 0;
        return false;
    }
    created_ = true;
    if (!takeLock(file_)) {
        error_ = QStringLiteral("cannot lock %1").arg(path_);
        discard();
        return false;
    }
    // Locked: the file may now carry the name the cleanup looks at (the open file and its
    // lock go with it).
    if (path_ != name) {
        if (!replaceFileWith(path_, name)) {
            error_ = QStringLiteral("cannot name %1").arg(name);
            discard();
            return false;
        }
        path_ = name;
        setPending(path_);
    }
    return true;
}

bool WorkFile::commit() {
    if (file_.flush()) holdForTests(path_);
    bool flushed = file_.flush();
#ifndef Q_OS_UNIX
    file_.close(); // there an open file cannot take another's name
#endif
    if (!flushed || !replaceFileWith(path_, destination_)) {
        error_ = file_.errorString();
        return false;
    }
    committed_ = true;
    pendingSet = 0;
    file_.close();
    return true;
}

void WorkFile::discard() {
    pendingSet = 0;
    if (file_.isOpen()) file_.close();
    if (created_) QFile::remove(path_);
}

} // namespace tessera::tool
