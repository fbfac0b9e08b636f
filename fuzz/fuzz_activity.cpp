// A user's stat.dat: the records counted by kind and each one decoded.
#include "harness.h"

#include "bookfiles/activity.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = bytes(data, size);
    const QString path = appPath(QStringLiteral("stat.dat"));
    if (!writeFile(path, input)) fail("cannot write the input");
    int total = 0;
    for (quint8 kind = 0; kind <= 5; ++kind)
        total += countActivity(path, static_cast<ActivityKind>(kind));
    if (total > input.size() / act::Size) fail("more records counted than the file holds");
    for (qsizetype at = 0; at + act::Size <= input.size(); at += act::Size) {
        const ActivityRecord record = decodeActivity(input.mid(at, act::Size));
        const QByteArray again = encodeActivity(record);
        // Compared as bytes: a moment that is not a number is never equal to itself.
        if (!again.isEmpty() && encodeActivity(decodeActivity(again)) != again)
            fail("an activity record changed on its way back");
    }
    return 0;
}
