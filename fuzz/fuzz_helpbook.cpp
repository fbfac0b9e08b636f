// A help file: read into its topics, checked, and searched with words of its own.
#include "harness.h"

#include "interface/helpbook.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = appPath(QStringLiteral("HELP_ENG_001.HLP"));
    if (!writeFile(path, bytes(data, size))) fail("cannot write the input");
    // Whatever bytes were written, the file must load; only a failure to load counts as an error.
    const auto book = HelpBook::load(path);
    if (!book) fail("a readable help file did not load");
    for (const HelpProblem& problem : book->check())
        problem.describe(book->topics());
    const QList<HelpTopic>& topics = book->topics();
    // At most the first four topics are used, which keeps every run short.
    for (qsizetype i = 0; i < std::min<qsizetype>(topics.size(), 4); ++i) {
        // Ids may repeat, but the first topic with a given id is never later than the topic i that
        // carries it.
        if (book->indexOf(topics[i].id) > i) fail("an id found past its first topic");
        book->topicsOf(int(i));
        book->search(topics[i].title);
        // A search for a text prefix of up to 40 characters, besides the title.
        book->search(topics[i].text.left(40));
    }
    // A single letter, which is likely to match many places.
    book->search(QStringLiteral("a"));
    return 0;
}
