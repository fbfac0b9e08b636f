// library.dat, the shelf layout: read, and what reads written back the same.
#include "harness.h"

#include "library/libraryfiles.h"
#include "shell/textfile.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = appPath(QStringLiteral("library.dat"));
    if (!writeFile(path, bytes(data, size))) fail("cannot write the input");
    const auto layout = readLayoutFile(path);
    if (!layout) return 0;
    if (parseLayout(layoutLines(*layout)) != layout) fail("a layout changed on its way back");
    return 0;
}
