// users.dat, the register of the classroom's users, through every lookup and a change.
#include "harness.h"

#include "network/presence.h"
#include "network/registers.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    Context& ctx = *s.ctx;
    registerInput(ctx, QStringLiteral("users.dat"), data, size);
    ctx.settings.install.userFolder = QStringLiteral("user_000001/");
    ctx.settings.install.computerId = QStringLiteral("0000000001");
    const QStringList names = activeUserNames(ctx);
    for (const QString& name : names.mid(0, 8)) {
        if (!FindUserByName(ctx, name)) fail("a listed user was not found");
        UserNumberByName(ctx, name);
        UserFolderName(ctx, name);
    }
    NextUserNumber(ctx);
    ReadUserByNumber(ctx, 1);
    AccountAndComputerActive(ctx);
    presence::refresh(ctx, names.mid(0, 8), {QStringLiteral("0000000001")}, 3);
    UserRecord user;
    user.name = QStringLiteral("Fuzz");
    user.number = 1;
    WriteUser(ctx, 1, user);
    return 0;
}
