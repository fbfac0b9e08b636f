// The news: a response as received, its body found after the headers, the newest item
// read from the response file and every line of the body taken apart.
#include "harness.h"

#include "internet/news.h"
#include "shell/textfile.h"

#include <QFile>

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString response = appPath(news::responseFile(1));
    const QString body = appPath(news::bodyFile(1));
    if (!writeFile(response, bytes(data, size))) fail("cannot write the input");
    QFile::remove(body);
    if (!news::restoreBody(response, body)) fail("the body was not written");
    const auto latest = news::latestItem(response);
    if (!latest || *latest < 0) fail("the newest item did not read");
    const auto lines = readTextLines(body);
    if (!lines) fail("the body did not read");
    for (const QString& line : *lines) {
        const news::Item item = news::parseItem(line);
        if (item.number < 0) fail("a negative item number");
    }
    for (int lastRead : {0, 1, *latest, *latest + 1}) {
        news::countText(news::unreadRange(*latest, lastRead), QStringLiteral("one"),
                        QStringLiteral("many"));
    }
    news::countText(news::allRange(*latest), QStringLiteral("one"), QStringLiteral("many"));
    return 0;
}
