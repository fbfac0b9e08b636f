#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace tessera {

class CommandTable;
class Context;
class Library;
class StatusPanes;

// The library's mirrors on the main window: the shelf and book items of the menus and of
// the library bar, the bar's two drop-downs and the shelf pane of the status bar. They
// redraw from the library's change signals, and pass clicks on their items to the
// library's rules.
class LibraryMirrors : public QObject {
    Q_OBJECT
public:
    // splash tells the start-up screen what is being done.
    LibraryMirrors(Context& ctx, Library& library, const CommandTable& commands, StatusPanes& panes,
                   std::function<void(const QString&)> splash, QObject* parent);

    void updateShelves();
    void updateShelfMarks();
    void updateBookLists();
    // The default shelf of an empty library: its items take language entry 289.
    void nameDefaultShelf();
    // The library style and icon size of the settings on the side bar and its mirrors;
    // "Expandir todas" and "Contraer todas" serve only the tree-like styles.
    void applyLibraryStyle();
    void expandAllShelves();
    void collapseAllShelves();
    // After a change of the library: a status text while the percentage bar runs to 100.
    void finishingAnimation(int entry);

signals:
    // A book item of a menu or of the bar drop-down names a book to open.
    void bookChosen(const QString& name);
    // The finishing bar's run: 0..100, then -1 at its end, for a window that mirrors it
    // while open (the administration console).
    void finishingProgress(int percent);

private:
    Context& ctx_;
    Library& library_;
    const CommandTable& commands_;
    StatusPanes& panes_;
    std::function<void(const QString&)> splash_;
};

} // namespace tessera
