#pragma once

#include <QString>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace tessera {

class TPPrincipal;

// The main window's commands come from one table: a command's menu item and its
// bar item (name, caption, shortcut, picture, the member that keeps it) are one
// row, and a choice such as the style is listed once for its submenu and for the
// drop-down of its bar button.
enum class CommandBar { Tools, Interface, Shelves, Books, Edition };

// The menus of the menu bar, with the hidden mirror items of the shelves and books.
void addMenus(TPPrincipal& window, QMenuBar& menuBar);
// The items of one bar (or of one part of the library bar), in their order.
void addBarCommands(TPPrincipal& window, QToolBar& bar, CommandBar which);

// Hidden mirror items of the shelves or the books at the top of a menu, named with
// the prefix and the number with leading zeros and tagged with the number; the
// first ones may carry the Ctrl+F1.. shortcuts.
void addMirrorItems(QMenu& menu, const QString& prefix, int digits, int withShortcuts,
                    std::span<QAction*> items);

} // namespace tessera
