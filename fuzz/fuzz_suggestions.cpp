// The suggestion files of the three languages: loaded, then every context's choice made.
#include "harness.h"

#include "interface/suggestions.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    const QByteArray input = bytes(data, size);
    // The same bytes are written as the suggestion file of all three languages, so loading reads
    // this input for each of them.
    for (int language = 0; language < 3; ++language)
        if (!writeFile(appPath(suggestionFileName(language)), input))
            fail("cannot write the input");
    if (!loadSuggestions(*s.ctx)) fail("readable suggestion files did not load");
    // Contexts 0 to 40 are each asked once, with the last flag set on even contexts only.
    for (int context = 0; context <= 40; ++context) {
        const SuggestionChoice choice = chooseSuggestion(*s.ctx, context, true, context % 2 == 0);
        // Only a positive choice number is taken; zero or less means no suggestion was chosen.
        if (choice.number > 0) takeSuggestion(s.ctx->settings, choice.number);
    }
    return 0;
}
