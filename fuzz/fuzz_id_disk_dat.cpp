// id_disk.dat, the session marker of a user's folder: read by the login's check and by the
// console's presence refresh.
#include "harness.h"

#include "network/presence.h"
#include "network/registers.h"
#include "network/sessionmarker.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    const QString folder = oneUserWithPresence(*s.ctx, "0\r\n0\r\n3\r\nN\r\n", bytes(data, size));
    SessionMarker marker(*s.ctx);
    const QString holder = marker.read(folder);
    presence::refresh(*s.ctx, {QStringLiteral("Ana")}, {QStringLiteral("0000000001"), holder}, 3);
    return 0;
}
