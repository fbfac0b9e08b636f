#pragma once

#include <QLatin1String>
#include <QObject>

namespace tessera {

// A new control with its given name: the language table, the tests and the layout find
// controls by these names.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace tessera
