#pragma once

#include "library/library.h"

#include <QStringList>

namespace tessera::test {

// The captions of the listed book slots, in their order.
inline QStringList captions(const Library& lib, const QList<int>& listed) {
    QStringList names;
    for (int slot : listed)
        names << lib.layout.bookSlots[slot].caption;
    return names;
}

} // namespace tessera::test
