/*
 * Brings the user's library in line with his assignment record at login. Each network book slot is
 * read in number order. An assigned book missing from the book list is added, and an unassigned
 * one still listed is removed, with the library saved after each removal. Any addition rebuilds
 * the view and shows one message with the count.
 */
#include "network/assignedbooks.h"

#include "library/librarybooks.h"
#include "library/libraryfiles.h"
#include "network/registers.h"
#include "shell/context.h"

namespace tessera {

int synchroniseAssignedBooks(Context& ctx, Library& library, int userNumber,
                             const LibraryHooks& hooks) {
    // Nothing happens after a fatal error or when usesPrivateCopies is false, and the caller gets
    // zero.
    if (ctx.settings.run.fatalError || !usesPrivateCopies(ctx.settings)) return 0;
    ctx.log(QStringLiteral("LOG login lib ch"));
    const auto assignment = ReadAssignment(ctx, userNumber);
    int added = 0;
    for (int number = 1; assignment && number <= AssignedBooks && !ctx.settings.run.fatalError;
         ++number) {
        const NetBookRecord book = ReadNetBook(ctx, number);
        // An empty name marks a free slot.
        if (book.name.isEmpty()) continue;
        const bool listed = bookInBookListFile(ctx, book.name);
        if (ctx.settings.run.fatalError) break;
        if (assignment->isAssigned(number) && !listed) {
            added += addNetworkBook(ctx, library, book.name, hooks) ? 1 : 0;
        } else if (!assignment->isAssigned(number) && listed) {
            library.removeBook(book.name);
            saveLibrary(ctx, library, hooks);
        }
    }
    if (added > 0 && !ctx.settings.run.fatalError) {
        if (hooks.rebuildView) hooks.rebuildView();
        ctx.feedback().showMessage(ctx.entry(added == 1 ? 48 : 49), MessageKind::Information);
        ctx.delay(1);
    }
    if (!ctx.settings.run.fatalError) ctx.log(QStringLiteral("LOG login lib ch ok"));
    return added;
}

} // namespace tessera
