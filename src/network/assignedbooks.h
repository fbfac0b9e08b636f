#pragma once

#include "library/libraryfiles.h"

namespace tessera {

class Context;

// At login of a user other than the Admin in multi-user mode: books assigned to the
// user and missing from books.dat are copied into the user folder and put on the first
// shelf; books no longer assigned leave the library. The library is saved after each
// change; language entry 48 or 49 tells how many books came. Returns that number.
int synchroniseAssignedBooks(Context& ctx, Library& library, int userNumber,
                             const LibraryHooks& hooks = {});

} // namespace tessera
