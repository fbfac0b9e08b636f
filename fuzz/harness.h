#pragma once

#include "shell/context.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tessera::fuzz {

// A Feedback that shows nothing and gives fixed answers: Ok to errors and notices,
// No to questions, so that a reader never waits for a person.
class QuietFeedback : public Feedback {
public:
    void setStatusText(const QString&) override {}
    void setProgress(int) override {}
    void setProgressVisible(bool) override {}
    int showMessage(const QString&, MessageKind kind) override;
    void showNotice(const QString&, MessageKind) override {}
    void showWarning(const QString&) override {}
    void processEvents() override {}
    void requestTerminate() override { ++terminateRequests; }
    void connectionLost() override { ++connectionLosses; }

    int errors = 0;
    int terminateRequests = 0;
    int connectionLosses = 0;
};

// The process-wide part of a fuzz target: the Qt application object and one temporary
// application directory, made once and reused by every input.
void startProcess(int* argc, char*** argv, bool gui = false);
QString appDir();                                               // trailing separator
QString appPath(const QString& name);                           // a file in appDir()
bool writeFile(const QString& path, const QByteArray& content); // makes the folders
QByteArray bytes(const uint8_t* data, size_t size);
QByteArray fileBytes(const QString& path); // empty when it cannot be read

// The moment every input is read at, so that a finding replays the same way.
class FixedClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 11), QTime(10, 30)); }
};

// A fresh context per input, so that a fatal error of one input does not silence the next:
// delays scaled to nothing, the language table filled with "E<n>", the log off.
struct Session {
    Session();
    QuietFeedback feedback;
    FixedClock clock;
    Random random;
    std::unique_ptr<Context> ctx;
};

// Cuts an input in two at a place its first three bytes choose, for targets whose reader
// takes two files.
struct TwoParts {
    QByteArray first, second;
};
TwoParts splitInput(const QByteArray& input);

// The classroom's shared users folder inside appDir(): t_users/admin/ with the four
// registers empty and the settings pointing at it.
QString usersFolder();
void pointAtUsersFolder(Context& ctx);

// users.dat with the one user "Ana", number 1, and her folder (user_000001); the folder.
QString oneUser(Context& ctx);

// The users folder with the register `name` holding the input; the input.
QByteArray registerInput(Context& ctx, const QString& name, const uint8_t* data, size_t size);

// The users folder with Ana, whose folder holds the two presence files given; her folder.
QString oneUserWithPresence(Context& ctx, const QByteArray& contDat, const QByteArray& idDiskDat);

// Aborts with the message: a broken promise of a reader is a finding like a crash.
[[noreturn]] void fail(const char* what);

} // namespace tessera::fuzz

// The libFuzzer start-up of a target: the Qt application and the temporary directory.
#define TESSERA_FUZZ_START(gui)                                                                    \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {                                 \
        tessera::fuzz::startProcess(argc, argv, gui);                                              \
        return 0;                                                                                  \
    }
