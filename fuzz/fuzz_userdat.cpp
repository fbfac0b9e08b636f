// user.dat, the preferences of the user working now: read, then written back.
#include "harness.h"

#include "interface/preferences.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    if (!writeFile(appPath(QStringLiteral("user.dat")), bytes(data, size)))
        fail("cannot write the input");
    const UserDatReading reading = readUserPreferences(*s.ctx);
    if (!reading.found) fail("an existing user.dat was not found");
    if (reading.language && (*reading.language < 0 || *reading.language > 3))
        fail("a language out of range");
    writeUserPreferences(*s.ctx);
    return 0;
}
