// net.dat, the installation's language, network folder and modes.
#include "harness.h"

#include "shell/netdat.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    if (!writeFile(appPath(QStringLiteral("net.dat")), bytes(data, size)))
        fail("cannot write the input");
    if (!readNetDat(*s.ctx) && !s.ctx->settings.run.fatalError)
        fail("net.dat refused without an error");
    return 0;
}
