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
    if (!readNetDat(*s.ctx)) {
        // A refused net.dat must raise the fatal error; a refusal without it fails the run.
        if (!s.ctx->settings.run.fatalError) fail("net.dat refused without an error");
        return 0;
    }
    // What was read is written and read back the same.
    if (!writeNetDat(*s.ctx)) return 0;
    // A fresh Session reads the file just written, so nothing carries over from the first context.
    Session again;
    if (!readNetDat(*again.ctx)) fail("net.dat as written did not read back");
    const Settings::Installation& a = s.ctx->settings.install;
    const Settings::Installation& b = again.ctx->settings.install;
    // Only these four installation fields are compared between the first read and the second.
    if (a.installLanguage != b.installLanguage || a.netDataDir != b.netDataDir ||
        a.singleUser != b.singleUser || a.localMode != b.localMode)
        fail("net.dat changed on its way back");
    return 0;
}
