#pragma once

namespace tessera {

class Context;
class OpenBook;

// The end of a user's session, at shutdown and at logout: the open book is closed, in
// multi-user mode the user's own files go back to the user folder, and every working
// file of the run is deleted, except those of a book that could not be closed (they wait
// for the next start; in multi-user mode they are moved aside at once). A user file that cannot go back is error 95 (the copy
// reports it); false then.
bool endUserSession(Context& ctx, OpenBook& book);

} // namespace tessera
