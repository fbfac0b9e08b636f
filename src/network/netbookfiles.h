#pragma once

#include "library/librarybooks.h"

namespace tessera {

class Context;

// The console's "Añadir libro": a book file becomes a network book. Its name (the file
// name without ".tsb", cut to 24 characters) must be free in the register; the file is
// copied into the books folder, the book takes the smallest free number and its record
// count is read from the copy. Refused with BooksFull at 128 network books.
AddedBook addNetBookFile(Context& ctx, const QString& path);

// A network book removed: its record, its file, and its flag in every user's assignment
// record, so that a book added later under the same number is assigned to nobody.
bool deleteNetBook(Context& ctx, int bookNumber);

} // namespace tessera
