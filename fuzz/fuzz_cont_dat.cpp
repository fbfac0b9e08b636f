// cont.dat, the console's note of a user's connection state, read by a presence refresh.
#include "harness.h"

#include "network/presence.h"
#include "network/registers.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    oneUserWithPresence(*s.ctx, bytes(data, size), "0000000001\r\n");
    for (int n : {1, 3}) {
        const presence::Snapshot snapshot =
            presence::refresh(*s.ctx, {QStringLiteral("Ana")}, {QStringLiteral("0000000001")}, n);
        if (snapshot.users.size() != 1 || snapshot.computers.size() != 1)
            fail("a row too many or too few");
    }
    return 0;
}
