// The tip file of the interface language: counted, then each tip read.
#include "harness.h"

#include "interface/tips.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    s.ctx->settings.install.currentLanguage = 1;
    if (!writeFile(appPath(tipFileName(1)), bytes(data, size))) fail("cannot write the input");
    const auto count = countTips(*s.ctx);
    if (!count) fail("a readable tip file did not count");
    for (int n = 0; n <= std::min(*count, 64) + 1; ++n)
        readTip(*s.ctx, n);
    chooseTip(*s.ctx, *count, 1, false);
    return 0;
}
