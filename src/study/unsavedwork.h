#pragma once

#include "bookfiles/bookheader.h"
#include "bookfiles/history.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tessera {

class Context;
class Library;

// The question that offers left work (followed by the book's name), the notice that says
// where it was kept (followed by the folder), and the name of the folder of kept work.
namespace leftwork {
constexpr int Question = 624;
constexpr int KeptNotice = 625;
constexpr int FolderName = 626;
} // namespace leftwork

// What a visit keeps beside the working files while its book is open (visit.dat in the
// application directory): which book they belong to and what the book will need from
// this visit that no working file holds yet. A run that ends without closing the book
// (a crash, a kill, a fatal error, a save that failed) leaves it for the next start.
struct VisitMarker {
    QString book;       // the library name
    QString container;  // folder + name + ".tsb"
    QString userFolder; // multi-user mode: whose work it is; empty in single-user mode
    SessionCounters session;
    double averageAge = 0;
    // historic.db when the counters were written: a closing that got as far as putting
    // them into the history changed it, and they must not go in twice.
    QByteArray historyStamp;
    BookHeader header;
};

bool writeVisitMarker(Context& ctx, const VisitMarker& marker);
// Empty when there is none or it cannot be read.
std::optional<VisitMarker> readVisitMarker(Context& ctx);
void removeVisitMarker(Context& ctx);
bool visitMarkerExists(Context& ctx);
// The stamp of historic.db of the application directory as it is now.
QByteArray historyStamp(Context& ctx);

// What the start did with the work of a visit that did not end cleanly.
enum class LeftWork {
    None,      // no such work
    Packed,    // packed into its book, the book's previous state kept as its backup
    KeptAside, // moved into a folder of its own (keptFolder)
};
struct LeftWorkResult {
    LeftWork outcome = LeftWork::None;
    QString book;
    QString keptFolder; // for KeptAside, with a trailing separator
};

// At start, before anything unpacks over the working files: work left by a visit that
// did not end cleanly is offered, naming its book. "Yes" packs it into that book; "No"
// moves it into a folder of the application directory, and so does a pack that fails.
// In multi-user mode, and for work of a multi-user session, it is kept aside without
// asking: whoever starts now may not be the person whose work it is.
LeftWorkResult recoverLeftWork(Context& ctx);

// Moves the working files and the marker into a new folder under the folder for kept
// work; the folder, or empty when nothing could be moved.
QString keepWorkAside(Context& ctx, const VisitMarker& marker);

// A pack that was cut off leaves its twin beside the book; nothing ever finishes it.
// Removes the twins of the books of the library; their number.
int removeStaleTwins(Context& ctx, const Library& library);

} // namespace tessera
