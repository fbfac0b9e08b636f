// tessera-book create from a CSV file: the tool's reader of records made by hand or by a
// spreadsheet, all the way to the book it writes.
#include "harness.h"

#include "tools/commands.h"

#include <QFile>

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = appPath(QStringLiteral("records.csv"));
    const QString book = appPath(QStringLiteral("made.tsb"));
    if (!writeFile(input, bytes(data, size))) fail("cannot write the input");
    QFile::remove(book);
    const tool::Options options = {
        {QStringLiteral("from"), input},
        {QStringLiteral("params"), QStringLiteral(TESSERA_DATA_DIR "/param.dat")},
        {QStringLiteral("image"), QStringLiteral(TESSERA_DATA_DIR "/image_p.bmp")},
        {QStringLiteral("now"), QStringLiteral("11/12/2026 10:30:00")},
        {QStringLiteral("title"), QStringLiteral("Fuzz")},
    };
    const int exit = tool::runCreate(book, options);
    if (exit != tool::ExitOk && exit != tool::ExitBadInput) fail("an unexpected exit code");
    if ((exit == tool::ExitOk) != QFile::exists(book)) fail("the exit code and the book disagree");
    return 0;
}
