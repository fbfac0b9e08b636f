// user.dat, the preferences of the user working now: read, then written back. What the
// program writes after reading a file must read back to the same preferences.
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
    // The program writes the file after taking the placement from its window, whose
    // rectangle is always a real one; a file whose rectangle did not read leaves none.
    Settings::Interface& ui = s.ctx->settings.ui;
    if (!ui.mainWindowRect.isValid()) ui.mainWindowRect = QRect(10, 20, 800, 600);
    if (!writeUserPreferences(*s.ctx)) return 0;
    const QByteArray written = fileBytes(appPath(QStringLiteral("user.dat")));
    Session again;
    const UserDatReading second = readUserPreferences(*again.ctx);
    if (!second.ok) fail("user.dat as written did not read back");
    if (!writeUserPreferences(*again.ctx)) fail("preferences read back did not write");
    if (fileBytes(appPath(QStringLiteral("user.dat"))) != written)
        fail("preferences changed on their way back");
    return 0;
}
