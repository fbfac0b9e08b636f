// Measures the login's reads of the users register: looking up the last of 1000 users by
// name, and the list of the active users' names, each beside a plain read of the same
// bytes measured in the same run. The users folder lies in the benchmark's application
// directory, so a folder on a network mount given as the first argument measures the
// share.

#include "benchbook.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "quietfeedback.h"
#include "shell/context.h"
#include "shell/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

using namespace tessera;
using namespace tessera::bench;

namespace {
constexpr int Users = 1000;
constexpr int Repeats = 51;
// Every seventh user is inactive: the list skips them.
constexpr int InactiveEvery = 7;

QString userName(int number) {
    return QStringLiteral("Student %1").arg(number, 4, 10, QLatin1Char('0'));
}

QByteArray usersRegister(const QDateTime& now) {
    QByteArray content;
    for (int number = 0; number < Users; ++number) {
        UserRecord user;
        user.name = number == 0 ? QStringLiteral("Admin") : userName(number);
        user.number = number;
        user.password = QStringLiteral("abcdefghijklmnopqrstuvwx");
        user.usesPassword = number != 0;
        user.inactive = number % InactiveEvery == InactiveEvery - 1;
        user.registered = now.addDays(-number);
        user.city = QStringLiteral("Vigo");
        user.email = QStringLiteral("student%1@example.org").arg(number);
        content += user.encode().value();
    }
    return content;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchApp bench("registers-bench");
    Context& ctx = bench.ctx;
    ctx.eventLog().setEnabled(false);
    if (!createUsersFolder(ctx, bench.dir.path())) {
        std::fprintf(stderr, "could not make the users folder in %s\n",
                     qPrintable(bench.dir.path()));
        return 1;
    }
    ctx.settings.install.netDataDir =
        subdirectory(ctx.settings.install.appDir, QStringLiteral("t_users"));
    const QString users = registerPath(ctx, QStringLiteral("users.dat"));
    const QByteArray content = usersRegister(bench.clock.now());
    if (!writeFile(users, content)) return 1;

    const QString last = userName(Users - 1);
    const int active = Users - Users / InactiveEvery;
    const double readMs = measure(
        "plain read", Repeats, [] {},
        [&] {
            QFile file(users);
            return file.open(QIODevice::ReadOnly) && file.readAll().size() == content.size();
        });
    const double findMs = measure(
        "find the last user", Repeats, [] {},
        [&] {
            const auto user = FindUserByName(ctx, last);
            return user && user->number == Users - 1;
        });
    const double listMs = measure(
        "active user names", Repeats, [] {},
        [&] {
            const QStringList names = activeUserNames(ctx);
            return names.size() == active && names.first() == QLatin1String("Admin");
        });

    std::printf("users.dat of %d users (%lld bytes, %d active) in %s\n\n", Users,
                static_cast<long long>(content.size()), active, qPrintable(bench.dir.path()));
    std::printf("| operation | median of %d | / plain read of users.dat |\n|---|---|---|\n",
                Repeats);
    const auto row = [&](const char* name, double ms) {
        std::printf("| %s | %.3f ms | %.2fx |\n", name, ms, ms / readMs);
    };
    row("plain read of users.dat (open, read all, close)", readMs);
    row("FindUserByName, the last user", findMs);
    row("activeUserNames, the login's list", listMs);
    return 0;
}
