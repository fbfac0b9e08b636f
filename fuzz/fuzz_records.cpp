// The record file and the picture store of an open book: every record read, its picture
// extracted to imagen.jpg and its topic looked up; then the last record deleted and one
// inserted, which rebuilds the store. The input is split in two: database.db,
// then database.mb.
#include "harness.h"

#include "bookfiles/questiondb.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    const TwoParts parts = splitInput(bytes(data, size));
    QuestionDatabase db(*s.ctx);
    if (!writeFile(db.recordsPath(), parts.first) || !writeFile(db.picturesPath(), parts.second))
        fail("cannot write the input");
    if (!db.open()) return 0;
    const QStringList topics = {QStringLiteral("Topic"), QString(), QStringLiteral("A")};
    const int count = std::min(db.count(), 256);
    for (int n = 1; n <= count && !s.ctx->settings.run.fatalError; ++n) {
        if (!db.read(n)) fail("a record within the count did not read");
        db.extractPicture();
        db.topicNumber(n, topics);
    }
    db.read(0);
    db.read(db.count() + 1);
    // Deleting and inserting rebuild the picture store from what every record points at.
    if (db.count() > 0 && db.read(db.count()) && db.remove()) {
        QuestionRecord record;
        record.Tema = QStringLiteral("Topic");
        record.Pregunta = QStringLiteral("Question");
        db.insert(record, InsertPlace::After);
    }
    db.close();
    return 0;
}
