#pragma once

#include "library/library.h"

namespace tessera {

// A library whose only visible shelf is still captioned "-" gets a shelf name the
// person can read: when exactly one of the ten shelves is visible and the first
// shelf's caption is "-", that caption becomes the language's default shelf name
// (0 Spanish, 1 English, 2 Portuguese). True when the caption changed.
bool nameUnnamedShelf(Library& library, int language);

} // namespace tessera
