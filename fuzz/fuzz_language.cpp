// A language file of the interface texts.
#include "harness.h"

#include "shell/languagetable.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = appPath(QStringLiteral("txt_eng.txt"));
    if (!writeFile(path, bytes(data, size))) fail("cannot write the input");
    LanguageTable table;
    // Only a file that did not open counts as an error; every other load result is accepted.
    if (table.load(path, 1) == LanguageTable::LoadResult::OpenFailed) fail("a file did not open");
    // Entries run from 0 to one past lastEntry(), so the entry just beyond the table is asked for
    // too.
    for (int n = 0; n <= LanguageTable::lastEntry() + 1; ++n)
        if (table.entry(n).size() > LanguageTable::EntryLength * 4) fail("an entry beyond reason");
    return 0;
}
