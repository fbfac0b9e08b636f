// A book of the library opened as the program opens it: the container unpacked whole, its
// record file checked and indexed, its parameters and history read; a book that opened is
// closed again (packed back into its container) and must then open once more.
#include "harness.h"

#include "library/library.h"
#include "shell/paths.h"
#include "study/openbook.h"

#include <QDir>
#include <QFile>

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QByteArray defaults = [] {
        QFile file(QStringLiteral(TESSERA_DATA_DIR "/param.dat"));
        if (!file.open(QIODevice::ReadOnly)) fail("no param.dat");
        return file.readAll();
    }();
    Session s;
    Context& ctx = *s.ctx;
    ctx.settings.run.eventsEnabled = 1;
    const QString books = subdirectory(appDir(), QStringLiteral("books"));
    if (!writeFile(appPath(QStringLiteral("param.dat")), defaults) ||
        !writeFile(filePath(books, QStringLiteral("Book.tsb")), bytes(data, size)))
        fail("cannot write the input");
    Library library;
    library.addShelf(QStringLiteral("Shelf"));
    if (library.enterBook(QStringLiteral("Book"), books, 0) != LibraryChange::Done)
        fail("the book did not enter the library");
    OpenBook book(ctx, library);
    const OpenResult result = book.open(QStringLiteral("Book"));
    if (result == OpenResult::Failed && !ctx.settings.run.fatalError)
        fail("a failed opening without an error");
    if (result != OpenResult::Opened) return 0;
    book.close();
    if (ctx.settings.run.fatalError) return 0;
    if (book.open(QStringLiteral("Book")) != OpenResult::Opened)
        fail("a book that opened and was saved did not open again");
    book.close();
    return 0;
}
