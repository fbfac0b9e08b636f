#pragma once

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QString>
#include <QtTest>

namespace tessera::test {

// The variable that puts the tests' shared folders on a network mount (the suite mounts
// one before the tests that ask for it).
inline constexpr char ShareVariable[] = "TESSERA_SHARE_DIR";

// Where a test makes its shared users folder: on the mount when the suite runs on one,
// in the system's temporary folder otherwise.
inline QString sharedFolderRoot() {
    const QString mount = qEnvironmentVariable(ShareVariable);
    return mount.isEmpty() ? QDir::tempPath() : mount;
}

// Whether the shared folders are to lie on a network mount.
inline bool onNetworkShare() {
    return !qEnvironmentVariable(ShareVariable).isEmpty();
}

// Why a mount was asked for and is not there; empty when none was asked for or it is.
inline QString shareProblem() {
    const QString mount = qEnvironmentVariable(ShareVariable);
    if (mount.isEmpty()) return {};
    const QFileInfo folder(mount);
    if (!folder.isDir()) return mount + QStringLiteral(" is no folder");
    // The mount could not be made: the folder is a plain one of the file system above it.
    if (QStorageInfo(mount).rootPath() != folder.canonicalFilePath())
        return mount + QStringLiteral(" is not a mounted share on this machine");
    return {};
}

} // namespace tessera::test

// Skips the running test when the suite asked for a network mount that is not there.
#define TESSERA_REQUIRE_SHARE()                                                                    \
    do {                                                                                           \
        const QString why = tessera::test::shareProblem();                                         \
        if (!why.isEmpty()) QSKIP(qPrintable(why));                                                \
    } while (false)
