// The book container unpacked whole into the working files, as opening a book does.
#include "harness.h"

#include "bookfiles/container.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    const QString path = appPath(QStringLiteral("book.tsb"));
    if (!writeFile(path, bytes(data, size))) fail("cannot write the input");
    const bool sound = containerIsSound(path);
    const auto book = unpackBook(*s.ctx, path, UnpackMode::Full);
    // A refused container stops the program through the error routine, never silently.
    if (!book && !s.ctx->settings.run.fatalError) fail("container refused without an error");
    if (sound && !book) fail("a sound container did not unpack");
    return 0;
}
