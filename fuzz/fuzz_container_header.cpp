// The container's header read alone: the header-only unpack that shows a book's cover, the
// summary and soundness checks of the library and the magic of a file being added.
#include "harness.h"

#include "bookfiles/container.h"
#include "library/librarybooks.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = appPath(QStringLiteral("book.tsb"));
    if (!writeFile(path, bytes(data, size))) fail("cannot write the input");
    {
        Session s;
        const auto book = unpackBook(*s.ctx, path, UnpackMode::HeaderOnly);
        if (!book && !s.ctx->settings.run.fatalError) fail("header refused without an error");
    }
    {
        Session s;
        readMagic(*s.ctx, path);
        isTesseraBook(*s.ctx, path);
    }
    const auto summary = readContainerSummary(path);
    if (summary && (summary->recordCount < 0 || summary->size != qint64(size)))
        fail("summary out of range");
    containerIsSound(path);
    return 0;
}
