/*
 * Gives a lone shelf still captioned "-" the language's default shelf name.
 */
#include "library/defaultshelf.h"

#include "library/libraryfiles.h"

namespace tessera {

bool nameUnnamedShelf(Library& library, int language) {
    ShelfGroup& first = library.layout.groups[0];
    if (library.countShelves() != 1 || first.caption != QLatin1String("-")) return false;
    first.caption = defaultShelfName(language);
    return true;
}

} // namespace tessera
