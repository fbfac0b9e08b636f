// computers.dat, the register of the classroom's computers, through its lookups and changes.
#include "harness.h"

#include "network/registers.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    Context& ctx = *s.ctx;
    const QByteArray input = registerInput(ctx, QStringLiteral("computers.dat"), data, size);
    // The identifiers the register holds, and one it does not.
    QStringList identifiers = {QStringLiteral("0000000001")};
    // Starting from one identifier, at most seven more come from the input's whole records before
    // the list reaches eight.
    for (qsizetype at = 0; at + ComputerRecord::Size <= input.size() && identifiers.size() < 8;
         at += ComputerRecord::Size)
        identifiers << ComputerRecord::decode(input.mid(at, ComputerRecord::Size)).identifier;
    // Each identifier goes through both lookups, including the one added by hand.
    for (const QString& identifier : identifiers) {
        ReadComputer(ctx, identifier);
        ComputerRegistered(ctx, identifier);
    }
    // The installation is pointed at the admin folder and at the last identifier before the active
    // check, which reads both from the settings.
    ctx.settings.install.userFolder = QStringLiteral("admin/");
    ctx.settings.install.computerId = identifiers.last();
    AccountAndComputerActive(ctx);
    ComputerRecord computer;
    // Cut to ten characters, the length of the identifier added by hand, so a decoded identifier
    // longer than that is shortened before it is stored.
    computer.identifier = identifiers.last().left(10);
    computer.location = QStringLiteral("Room");
    // The same record is written at its identifier and then appended, so both ways of changing the
    // register run on it.
    WriteComputer(ctx, computer.identifier, computer);
    appendComputer(ctx, computer);
    return 0;
}
