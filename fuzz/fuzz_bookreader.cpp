// A container read in place, as tessera-book and the console read books: the header, every
// member, every record and the picture each record points at.
#include "harness.h"

#include "bookfiles/bookreader.h"
#include "bookfiles/questionrecord.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = appPath(QStringLiteral("book.tsb"));
    if (!writeFile(path, bytes(data, size))) fail("cannot write the input");
    QString error;
    auto reader = BookReader::open(path, error);
    if (!reader) {
        if (error.isEmpty()) fail("a book refused without a message");
        return 0;
    }
    for (int m = 0; m < hdr::MemberCount; ++m)
        reader->member(m);
    const int count = reader->recordCount();
    if (count < 0) fail("negative record count");
    for (int n = 0; n <= std::min(count, 64) + 1; ++n) {
        const auto image = reader->recordImage(n);
        if (!image) continue;
        if (image->size() != rec::Size) fail("a record image of the wrong size");
        const QuestionRecord record = decodeRecord(*image);
        const QByteArray picture = reader->picture(record.ImagenPos, record.ImagenTam);
        if (picture.size() > std::max(0, record.ImagenTam)) fail("a picture longer than stated");
    }
    return 0;
}
