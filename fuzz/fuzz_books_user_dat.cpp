// books_user.dat, the register of the books assigned to each user, read and changed.
#include "harness.h"

#include "network/registers.h"

using namespace tessera;
using namespace tessera::fuzz;

TESSERA_FUZZ_START(false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session s;
    Context& ctx = *s.ctx;
    const QByteArray input = registerInput(ctx, QStringLiteral("books_user.dat"), data, size);
    // The user numbers tried are 0, 1 and -1 whatever the input holds, then the number in each
    // whole record from the start of the input, at most five more, since the loop stops at eight.
    QList<int> numbers = {0, 1, -1};
    for (qsizetype at = 0; at + AssignmentRecord::Size <= input.size() && numbers.size() < 8;
         at += AssignmentRecord::Size)
        numbers << AssignmentRecord::decode(input.mid(at, AssignmentRecord::Size)).userNumber;
    for (int number : numbers)
        if (const auto assignment = ReadAssignment(ctx, number)) {
            // Every book number from -1 to AssignedBooks + 1, so one value past each end of the
            // range is asked as well.
            for (int book = -1; book <= AssignedBooks + 1; ++book)
                assignment->isAssigned(book);
            if (assignment->encode().size() != AssignmentRecord::Size)
                fail("an assignment record of the wrong size");
        }
    AssignmentRecord assignment;
    // When the input holds no whole record, numbers.last() is -1, and the write is then tried with
    // that negative user number.
    assignment.userNumber = numbers.last();
    assignment.assigned[0] = true;
    WriteAssignment(ctx, numbers.last(), assignment);
    return 0;
}
