#pragma once

#include "library/library.h"

#include <QStringList>

namespace tessera::test {

// Shelves Uno, Dos, Tres, Cuatro. Uno holds E; Dos holds F and G; Tres holds B, C and D,
// where D took the slot A left free, so Tres lists its books in slot order D, B, C but
// stands them in shelf order B, C, D. Cuatro is empty. No shelf stands open.
inline Library fourShelves() {
    const QString folder = QStringLiteral("/books/");
    Library lib;
    for (const char* name : {"Uno", "Dos", "Tres", "Cuatro"})
        lib.addShelf(QString::fromLatin1(name));
    lib.enterBook(QStringLiteral("A"), folder, 0);
    lib.enterBook(QStringLiteral("B"), folder, 2);
    lib.enterBook(QStringLiteral("C"), folder, 2);
    lib.removeBook(QStringLiteral("A"));
    lib.enterBook(QStringLiteral("D"), folder, 2);
    lib.enterBook(QStringLiteral("E"), folder, 0);
    lib.enterBook(QStringLiteral("F"), folder, 1);
    lib.enterBook(QStringLiteral("G"), folder, 1);
    for (ShelfGroup& group : lib.layout.groups)
        group.expanded = false;
    return lib;
}

// The captions of the listed book slots, in their order.
inline QStringList captions(const Library& lib, const QList<int>& listed) {
    QStringList names;
    for (int slot : listed)
        names << lib.layout.bookSlots[slot].caption;
    return names;
}

} // namespace tessera::test
