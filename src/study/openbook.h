#pragma once

#include "bookfiles/activity.h"
#include "bookfiles/container.h"
#include "bookfiles/history.h"
#include "bookfiles/parameters.h"
#include "bookfiles/questiondb.h"
#include "study/bookindex.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

namespace tessera {

class Context;
class Library;

// Study parameters for a book whose own and default sets both leave the pool no room.
StudyParameters builtInParameters();
// The set the practice uses: the book's own when its pool has room (maximum above the
// minimum), else the defaults when theirs has, else the built-in set.
StudyParameters usableParameters(const StudyParameters& own,
                                 const std::optional<StudyParameters>& defaults);

// How an attempt to open a book ended.
enum class OpenResult {
    Opened,
    NotFound, // the name is not in the library
    Damaged,  // the container or its record file failed its checks; nothing is open
    Failed,   // the program is stopping (the error convention has spoken)
};

// The book on the desk: which book of the library it is, its working files in the
// application directory, its record files, index, parameters, history and the
// counters of this visit. Opening unpacks the container and builds the index;
// a periodic save and the closing pack the working files back into it. Views follow
// the signals.
class OpenBook : public QObject {
    Q_OBJECT
public:
    // The status text of a periodic save that could not reach the book (its folder follows).
    static constexpr int SaveFailedStatus = 627;

    OpenBook(Context& ctx, Library& library);
    ~OpenBook() override;

    bool isOpen() const { return entry_ != 0; }
    // The library entry of the open book, 0 when none is open.
    int entry() const { return entry_; }
    QString name() const { return name_; }

    // Opens a book of the library by name; an open book is closed (and packed) first.
    // A damaged book leaves nothing open and the program running; the last error
    // number says what was wrong (damagedError()).
    OpenResult open(const QString& name);
    // Closes the open book, if any: the session goes into the history, the working
    // files are packed into the container and deleted. A failure is error 33 (fatal).
    void close();

    // Packs the working files into the container when the save interval has passed
    // since the last save (or at once with force) and something changed since then;
    // true when it packed. A failure is error 37 and leaves the book as it was.
    bool saveIfDue(bool force = false);

    // The error number that made the last open() return Damaged.
    int damagedError() const { return damagedError_; }
    // The damaged book's backup (name.bak in the backup folder) can be read whole.
    bool backupIsSound(const QString& name) const;
    // Puts the backup in the container's place; the damaged container is kept beside
    // it, renamed, never deleted. True when the book can be opened again.
    bool restoreFromBackup(const QString& name);

    // The book's header and size as unpacked, and its notepad.
    const UnpackedBook& info() const { return info_; }
    QString sizeText() const;
    void setNotepad(const QString& text);
    // The header fields the windows change (author data, cover, protection, format).
    BookHeader& header() { return info_.header; }

    QuestionDatabase& records() { return records_; }
    BookIndex& index() { return index_; }
    const BookIndex& index() const { return index_; }
    // The parameters the practice uses; a pool maximum that does not exceed the
    // minimum is replaced by the defaults (and the log says so).
    const StudyParameters& parameters() const { return parameters_; }
    // After page 7 wrote paramdb.dat: reads it again for the practice.
    bool reloadParameters();
    SessionCounters& session() { return session_; }
    DailyHistory& history() { return history_; }
    QDateTime saveClock() const { return saveClock_; }
    // Something of the book changed outside the counters (notepad, parameters,
    // author data): the next periodic save packs.
    void markChanged() { changed_ = true; }

    // The cover of the closed book: its cover picture, or its shelf icon when it has none.
    QImage cover() const;

    // The container the open book is packed into (it follows a move of the book).
    QString containerPath() const;
    // The visit changed something the container does not hold yet.
    bool hasUnsavedChanges() const;
    // Builds the record index again from the record file (after the editors changed it).
    void rebuildIndex();
    // Record n was inserted with this record, or removed: the index follows without
    // reading the book again where it can, and is rebuilt where it cannot.
    void indexRecordInserted(int n, const QuestionRecord& record);
    void indexRecordRemoved(int n);
    // In multi-user mode the activity records name the book by its number in the
    // network book register; the network side answers it for a book name (0 unknown).
    void setNetworkBookLookup(std::function<int(const QString& name)> lookup) {
        networkBook_ = std::move(lookup);
    }
    // The open book's number in the network book register (0 when unknown).
    int networkBookNumber() const { return networkBook_ ? networkBook_(name_) : 0; }
    // Where a classroom session keeps its activity records (the login holds stat.dat open
    // until the logout); without it they are appended to the application directory's file.
    void setActivitySink(std::function<bool(const ActivityRecord&)> sink) {
        activitySink_ = std::move(sink);
    }
    // One activity record of this computer's session; false when it could not be written.
    bool appendActivity(const ActivityRecord& record);
    // The practice changed a record: the views of the index redraw.
    void notifyIndexChanged() { emit indexChanged(); }
    // Fault injection for tests: the next packs fail once this many bytes are out.
    void setPackFault(qint64 failAfterBytes) { packFault_ = failAfterBytes; }
    // Fault injection for tests: a restore stops after this many of its steps (1 the
    // damaged file kept, 2 the backup in place), as a kill there would leave it.
    void setRestoreStop(int steps) { restoreStop_ = steps; }

signals:
    void opened(const QString& name);
    // The index or the topic table changed (after loading and after record changes).
    void indexChanged();
    // Closing has begun: the views let go of what they hold of the book.
    void aboutToClose();
    void closed();

private:
    bool saveWhenDue(bool force);
    // Size and last write of the record files and the parameters.
    using FileStamps = std::array<std::pair<qint64, std::filesystem::file_time_type>, 3>;
    // What a save compares to know whether the container is behind.
    struct SavedState {
        SessionCounters session;
        BookHeader header;
        QString notepad;
        FileStamps files{};
    };
    OpenResult refuseDamaged(const QString& name);
    bool loadParameters();
    void buildIndex();
    bool pack(ErrorMode mode);
    void logActivity(ActivityKind kind, const QString& name);
    SavedState currentState() const;
    FileStamps fileStamps() const;
    // The visit's marker beside the working files (written once they are whole) and
    // kept up to date with what only memory holds, so that a run that ends without
    // closing the book leaves the work for the next start.
    void markVisit();
    void journalVisit();
    void unmarkVisit();

    Context& ctx_;
    Library& library_;
    // Notes being typed reach the marker's working files a moment after the last key,
    // not at every key.
    QTimer notepadJournal_;
    int entry_ = 0;
    QString name_;
    QString containerPath_;
    UnpackedBook info_;
    QuestionDatabase records_;
    BookIndex index_;
    StudyParameters parameters_;
    SessionCounters session_;
    DailyHistory history_;
    QDateTime saveClock_;
    bool changed_ = false;
    int damagedError_ = 0;
    SavedState saved_;
    std::function<int(const QString&)> networkBook_;
    std::function<bool(const ActivityRecord&)> activitySink_;
    qint64 packFault_ = -1;
    int restoreStop_ = -1;
    bool visitMarked_ = false;
    struct Journaled {
        SessionCounters session;
        BookHeader header;
        QString notepad;
        QByteArray historyStamp;
    } journaled_;
    bool saveFailed_ = false;
};

} // namespace tessera
