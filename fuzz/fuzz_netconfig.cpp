// netconfig.dat, the classroom's configuration, read and applied.
#include "harness.h"

#include "network/netconfig.h"
#include "shell/textfile.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    pointAtUsersFolder(*s.ctx);
    // netconfig.dat is written into the admin folder under the users folder that loadNetConfig is
    // given.
    const QString admin = usersFolder() + QStringLiteral("/admin/");
    if (!writeFile(admin + QStringLiteral("netconfig.dat"), bytes(data, size)))
        fail("cannot write the input");
    const auto config = loadNetConfig(admin);
    // Every input that was written must load.
    if (!config) fail("a readable netconfig.dat did not load");
    // Turned into lines and parsed again, the configuration must equal the one loaded.
    if (NetConfig::fromLines(config->lines()) != *config)
        fail("a configuration changed on its way back");
    applyNetConfig(*s.ctx, *config);
    // The configuration is applied a second time, this time as readNetConfig finds it through the
    // context.
    applyNetConfig(*s.ctx, readNetConfig(*s.ctx));
    return 0;
}
