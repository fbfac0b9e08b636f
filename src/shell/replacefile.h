#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tessera {

// Whether a replacement waits until its bytes are on the disk: Cache for a twin that
// was already synced, so that work can be done between the bytes being safe and the rename.
enum class Durability { Disk, Cache };

// Puts a complete twin in the place of a file in one step (the old file is
// replaced, not deleted first), so the name always holds a whole file.
bool replaceFileWith(const QString& twin, const QString& target);

// The same for a working file whose twin is written again and again (the open book's
// record files): the twin's old name takes the target's previous bytes instead of the
// system freeing them while the caller waits; they go when the twin is next rewritten.
// Where the system cannot swap two names in one step, this is replaceFileWith.
bool exchangeWithTwin(const QString& twin, const QString& target);

// Every file the program rewrites is written this way: into a twin beside the target,
// which replaces the target only once it is whole and on disk. A twin that is never
// committed is removed, so a failure leaves the target as it was.
class TwinFile : public QFile {
public:
    explicit TwinFile(const QString& target);
    ~TwinFile() override;
    TwinFile(const TwinFile&) = delete;
    TwinFile& operator=(const TwinFile&) = delete;

    // Creates the twin empty (an old twin left by a failed run is replaced).
    bool openTwin();
    // Flushes the twin to disk and leaves it open, for a caller with work to do between
    // the bytes being safe and the twin taking the target's place.
    bool sync();
    // Flushes the twin (to disk, unless told otherwise) and puts it in the target's
    // place; false leaves the target as it was and removes the twin.
    bool commit(Durability durability = Durability::Disk);
    QString target() const { return target_; }

    static QString twinName(const QString& target) { return target + QStringLiteral(".~tw"); }

private:
    QString target_;
    bool committed_ = false;
};

// Removes the twins a stopped run left in a folder (a twin is written and committed by one
// run; after a kill nothing finishes it); how many.
int removeLeftTwins(const QString& folder);

// The whole content written through a twin.
bool writeFileWhole(const QString& path, const QByteArray& content);

} // namespace tessera
