// books.dat, the list of the library's books, read with the installed library.dat beside it.
#include "harness.h"

#include "library/libraryfiles.h"

#include <QFile>

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Initialized only on the first run, since the variable is static, so the installed layout is
    // read once per process; if it cannot be read, the fuzzer stops rather than testing books.dat
    // without its layout.
    static const QByteArray layout = [] {
        QFile file(QStringLiteral(TESSERA_DATA_DIR "/library_eng.dat"));
        if (!file.open(QIODevice::ReadOnly)) fail("no library_eng.dat");
        return file.readAll();
    }();
    Session s;
    if (!writeFile(appPath(QStringLiteral("library.dat")), layout) ||
        !writeFile(appPath(QStringLiteral("books.dat")), bytes(data, size)))
        fail("cannot write the input");
    Library library;
    readLibrary(*s.ctx, library);
    // A second Session gives the book-name lookup a context of its own, apart from the one
    // readLibrary just used.
    Session again;
    // The result is not checked; the run only has to come through the lookup.
    bookInBookListFile(*again.ctx, QStringLiteral("Book"));
    return 0;
}
