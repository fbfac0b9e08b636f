#pragma once

#include "network/registers.h"
#include "network/usersfolder.h"
#include "support/sharedfolder.h"
#include "support/tempapp.h"

#include <QFile>
#include <QTemporaryDir>

namespace tessera::test {

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

// A users folder made the way the configuration makes it, in the shared folder of the
// run (a network mount when the suite has one); the application directory stays local.
struct UsersFolder : TempApp {
    UsersFolder() {
        install({QStringLiteral("library_esp.dat"), QStringLiteral("library_eng.dat"),
                 QStringLiteral("library_por.dat")});
        ok = share.isValid() && createUsersFolder(ctx, share.path());
        ctx.settings.install.netDataDir = users(QString());
    }
    // A path in the users folder.
    QString users(const QString& name) const {
        return share.path() + QStringLiteral("/t_users/") + name;
    }
    QByteArray admin(const QString& name) const {
        return readFile(users(QStringLiteral("admin/") + name));
    }
    QTemporaryDir share{sharedFolderRoot() + QStringLiteral("/tessera-users-XXXXXX")};
    bool ok = false;
};

// A user record as the tests make them: registered on a fixed morning.
inline UserRecord user(const QString& name, int number) {
    UserRecord u;
    u.name = name;
    u.number = number;
    u.registered = QDateTime(QDate(2026, 12, 11), QTime(9, 0));
    return u;
}

} // namespace tessera::test
