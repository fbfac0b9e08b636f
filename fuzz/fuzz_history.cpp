// historic.db of the open book read into the statistics table, with and without a visit.
#include "harness.h"

#include "bookfiles/history.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DailyHistory table;
    Session s;
    if (!writeFile(historyFilePath(*s.ctx), bytes(data, size))) fail("cannot write the input");
    if (!loadHistory(*s.ctx, table)) fail("a readable history did not load");
    SessionCounters visit;
    visit.answers = 3;
    visit.rightAnswers = 2;
    visit.studyTime = 0.01;
    loadHistory(*s.ctx, table, &visit, 1.5);
    appendSession(*s.ctx, visit, 1.5);
    return 0;
}
