// A study parameter file (param.dat, paramdb.dat), read as the program reads it.
#include "harness.h"

#include "bookfiles/parameters.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = bytes(data, size);
    Session s;
    const QString path = appPath(QStringLiteral("paramdb.dat"));
    if (!writeFile(path, input)) fail("cannot write the input");
    // A refused file must raise the fatal error; a refusal without one fails the run.
    const auto read = readParameters(*s.ctx, path, 31);
    if (!read && !s.ctx->settings.run.fatalError) fail("parameters refused without an error");
    // Parsing the bytes directly must accept exactly when reading the file does.
    const auto parsed = parseParametersFile(input);
    if (parsed.has_value() != read.has_value()) fail("the file and its bytes read differently");
    // What was parsed, formatted and parsed again, must come back equal.
    if (parsed && parseParameters(formatParameters(*parsed)) != parsed)
        fail("parameters changed on their way back");
    return 0;
}
