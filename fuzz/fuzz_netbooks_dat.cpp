// netbooks.dat, the register of the network books, through its lookups and changes.
#include "harness.h"

#include "network/registers.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    Context& ctx = *s.ctx;
    const QByteArray input = registerInput(ctx, QStringLiteral("netbooks.dat"), data, size);
    // Besides the name "Book", up to seven names come from the input's whole records.
    QStringList names = {QStringLiteral("Book")};
    for (qsizetype at = 0; at + NetBookRecord::Size <= input.size() && names.size() < 8;
         at += NetBookRecord::Size)
        names << NetBookRecord::decode(input.mid(at, NetBookRecord::Size)).name;
    for (const QString& name : names) {
        NetBookNumberByName(ctx, name);
        NetBookNameFree(ctx, name);
    }
    // These numbers are looked up whether or not the register holds records for them.
    for (int number : {0, 1, 2, 128, 129})
        ReadNetBook(ctx, number);
    // Neither the free number nor the count may come out negative, whatever the register holds.
    const int free = NewNetBookNumber(ctx);
    const int count = NetBookCount(ctx);
    if (count < 0 || free < 0) fail("negative count or number");
    NetBookRecord book;
    book.number = 1;
    book.name = QStringLiteral("Fuzz");
    // Record 1 is overwritten and record 2 deleted, so both kinds of change run on the register
    // the input left.
    WriteNetBook(ctx, 1, book);
    DeleteNetBook(ctx, 2);
    return 0;
}
