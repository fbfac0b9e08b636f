#include "shell/platform.h"

#include "shell/installedcontent.h"
#include "shell/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/statvfs.h>
#endif

namespace tessera {

quint32 tickCount() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<quint32>(timer.elapsed());
}

InstanceGuard::InstanceGuard(const QString& key) {
    QString safe = key;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    // One copy per person: the lock lives in a folder of the person's own. In the temporary
    // folder all people of a Unix computer share, one person's copy, or the lock a crash left
    // there, kept every other person from starting the program at all. Windows gives each
    // person a temporary folder of their own.
#ifdef Q_OS_WIN
    QString folder = QDir::tempPath();
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::tempPath();
#endif
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(safe + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0); // a lock is stale only when its process is gone
}

InstanceGuard::~InstanceGuard() = default;

bool InstanceGuard::acquire() {
    return lock_->tryLock(0);
}

QString InstanceGuard::keyFromEnvironment() {
    const QString key = qEnvironmentVariable("TESSERA_INSTANCE");
    return key.isEmpty() ? QStringLiteral("Tessera") : key;
}

namespace {
// A folder that holds the installation content itself: the program reads its texts there.
bool holdsInstallationContent(const QString& dir) {
    return QFileInfo::exists(filePath(dir, QStringLiteral("txt_esp.txt")));
}

QString absoluteDirectory(const QString& dir) {
    return withTrailingSeparator(QDir::toNativeSeparators(QDir(dir).absolutePath()));
}
} // namespace

ApplicationFolders chooseApplicationFolders(const QStringList& arguments, const QString& programDir,
                                            const QString& userDataDir) {
    const int at = arguments.indexOf(QStringLiteral("--appdir"));
    if (at >= 0 && at + 1 < arguments.size()) return {absoluteDirectory(arguments.at(at + 1)), {}};
    if (qEnvironmentVariableIsSet("TESSERA_APPDIR"))
        return {absoluteDirectory(qEnvironmentVariable("TESSERA_APPDIR")), {}};
    const QString content = installedContentDirectory(programDir);
    if (content == absoluteDirectory(programDir) || userDataDir.isEmpty())
        return {absoluteDirectory(programDir), {}};
    return {absoluteDirectory(userDataDir), content};
}

QString installedContentDirectory(const QString& programDir) {
    const QString installed = QDir(programDir).absoluteFilePath(QStringLiteral("../share/tessera"));
    if (!holdsInstallationContent(programDir) && holdsInstallationContent(installed))
        return absoluteDirectory(installed);
    return absoluteDirectory(programDir);
}

QString userDataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("tessera"));
}

QString applicationDirectory(const QStringList& arguments, const QString& programDir) {
    const ApplicationFolders folders =
        chooseApplicationFolders(arguments, programDir, userDataFolder());
    // A file that cannot be brought over shows when the program needs it, through its own
    // error (a missing language file stops the start with its error), so the start goes on.
    if (!folders.contentDir.isEmpty()) syncInstalledContent(folders.contentDir, folders.appDir);
    return folders.appDir;
}

QString formatComputerIdentifier(quint32 serial) {
    return QStringLiteral("%1").arg(serial, 10, 10, QLatin1Char('0'));
}

namespace {
quint32 systemVolumeSerial() {
#ifdef Q_OS_WIN
    DWORD serial = 0;
    if (GetVolumeInformationW(L"C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        return serial;
    return 0;
#else
    // The root file system's id is the closest thing to a volume serial; some
    // file systems report 0, so the machine id stands in for them.
    struct statvfs info {};
    if (statvfs("/", &info) == 0 && info.f_fsid != 0) return static_cast<quint32>(info.f_fsid);
    QFile machineId(QStringLiteral("/etc/machine-id"));
    if (machineId.open(QIODevice::ReadOnly)) {
        const QByteArray hash =
            QCryptographicHash::hash(machineId.readAll().trimmed(), QCryptographicHash::Sha1);
        return (quint32(quint8(hash[0])) << 24) | (quint32(quint8(hash[1])) << 16) |
               (quint32(quint8(hash[2])) << 8) | quint32(quint8(hash[3]));
    }
    return 0;
#endif
}
} // namespace

QString computerIdentifier() {
    const QString forced = qEnvironmentVariable("TESSERA_COMPUTER_ID");
    if (!forced.isEmpty()) {
        bool ok = false;
        const quint32 value = forced.toUInt(&ok);
        if (ok) return formatComputerIdentifier(value);
    }
    return formatComputerIdentifier(systemVolumeSerial());
}

} // namespace tessera
