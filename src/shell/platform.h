#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

namespace tessera {

// Milliseconds since an arbitrary start; wraps around like the system tick count.
quint32 tickCount();

// The single-instance guard: a lock file named after the instance key in the person's
// runtime folder (the temporary folder where there is none), so each person of a computer
// runs one copy. The key is TESSERA_INSTANCE, default "Tessera".
class InstanceGuard {
public:
    explicit InstanceGuard(const QString& key);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;
    // False when another process holds the key.
    bool acquire();
    static QString keyFromEnvironment();

private:
    std::unique_ptr<QLockFile> lock_;
};

// Where the program keeps its files, and the installed content that fills that folder.
struct ApplicationFolders {
    QString appDir;     // with a trailing separator
    QString contentDir; // the installed content; empty when appDir holds its own
};

// --appdir DIR, else TESSERA_APPDIR, else the program's folder when the installation
// content lies beside the program (the build tree, a single-folder installation), else,
// for a program installed under a prefix with its content in ../share/tessera, the user's
// data folder, filled from that content. Several people can then share one installation.
ApplicationFolders chooseApplicationFolders(const QStringList& arguments, const QString& programDir,
                                            const QString& userDataDir);

// The application directory ready for work, with a trailing separator: chosen as above
// with this user's data folder, which in the installed layout is brought up to date with
// the installed content first.
QString applicationDirectory(const QStringList& arguments, const QString& programDir);

// This user's data folder, where an installed program and its tools keep his working
// files: the application's local data folder of "tessera" (~/.local/share/tessera), named
// the same whatever the program file that asks.
QString userDataFolder();

// The installation content for a program in programDir: beside it, or in ../share/tessera
// when it is installed under a prefix; programDir when neither holds it.
QString installedContentDirectory(const QString& programDir);

// This machine's system volume as ten decimal digits; TESSERA_COMPUTER_ID overrides it.
QString computerIdentifier();
// Ten digits, padded on the left with "0".
QString formatComputerIdentifier(quint32 serial);

} // namespace tessera
