#include "harness.h"

#include "network/registers.h"
#include "shell/paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace tessera::fuzz {

namespace {
QTemporaryDir* processDir = nullptr;
} // namespace

int QuietFeedback::showMessage(const QString&, MessageKind kind) {
    if (kind == MessageKind::Error) ++errors;
    return kind == MessageKind::Question ? AnswerNo : AnswerOk;
}

void startProcess(int* argc, char*** argv, bool gui) {
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(*argc, *argv);
    } else {
        new QCoreApplication(*argc, *argv);
    }
    processDir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/tessera-fuzz-XXXXXX"));
    if (!processDir->isValid()) fail("no temporary directory");
}

QString appDir() {
    return withTrailingSeparator(QDir::toNativeSeparators(processDir->path()));
}

QString appPath(const QString& name) {
    return QDir(processDir->path()).filePath(name);
}

bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Session::Session() : ctx(std::make_unique<Context>(feedback, clock, random, 0.0)) {
    ctx->settings.install.appDir = appDir();
    ctx->settings.initialise(clock.now());
    static const LanguageTable language = [] {
        LanguageTable table;
        for (int n = 1; n <= LanguageTable::lastEntry(); ++n)
            table.setEntry(n, QStringLiteral("E%1").arg(n));
        return table;
    }();
    ctx->language = language;
    ctx->eventLog().setEnabled(false);
}

TwoParts splitInput(const QByteArray& input) {
    if (input.size() < 3) return {input, {}};
    const int wanted = (static_cast<quint8>(input[0]) << 16) |
                       (static_cast<quint8>(input[1]) << 8) | static_cast<quint8>(input[2]);
    const QByteArray rest = input.mid(3);
    const qsizetype cut = std::min<qsizetype>(wanted, rest.size());
    return {rest.left(cut), rest.mid(cut)};
}

QString usersFolder() {
    return appPath(QStringLiteral("share/t_users"));
}

void pointAtUsersFolder(Context& ctx) {
    const QString folder = usersFolder();
    const QString admin = folder + QStringLiteral("/admin");
    if (!QFileInfo::exists(admin) && !(QDir().mkpath(admin) && createEmptyRegisters(admin + "/")))
        fail("no users folder");
    QDir().mkpath(folder + QStringLiteral("/books"));
    ctx.settings.install.netDataDir = withTrailingSeparator(QDir::toNativeSeparators(folder));
}

QString oneUser(Context& ctx) {
    static const QByteArray users = [] {
        UserRecord ana;
        ana.name = QStringLiteral("Ana");
        ana.number = 1;
        ana.registered = QDateTime(QDate(2026, 12, 11), QTime(9, 0));
        return ana.encode().value_or(QByteArray());
    }();
    if (users.isEmpty()) fail("the user record does not encode");
    const QString folder = userFolderPath(ctx, userFolderNameFor(QStringLiteral("Ana"), 1));
    QDir().mkpath(folder);
    if (!writeFile(registerPath(ctx, QStringLiteral("users.dat")), users))
        fail("cannot write users.dat");
    return folder;
}

QByteArray registerInput(Context& ctx, const QString& name, const uint8_t* data, size_t size) {
    pointAtUsersFolder(ctx);
    const QByteArray input = bytes(data, size);
    if (!writeFile(registerPath(ctx, name), input)) fail("cannot write the input");
    return input;
}

QString oneUserWithPresence(Context& ctx, const QByteArray& contDat, const QByteArray& idDiskDat) {
    pointAtUsersFolder(ctx);
    const QString folder = oneUser(ctx);
    if (!writeFile(filePath(folder, QStringLiteral("cont.dat")), contDat) ||
        !writeFile(filePath(folder, QStringLiteral("id_disk.dat")), idDiskDat))
        fail("cannot write the input");
    return folder;
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace tessera::fuzz
