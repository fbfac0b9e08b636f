#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tessera {

// Puts a complete twin in the place of a file in one step (the old file is
// replaced, not deleted first), so the name always holds a whole file.
bool replaceFileWith(const QString& twin, const QString& target);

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
    // Flushes the twin to disk and puts it in the target's place; false leaves the
    // target as it was and removes the twin.
    bool commit();
    QString target() const { return target_; }

    static QString twinName(const QString& target) { return target + QStringLiteral(".~tw"); }

private:
    QString target_;
    bool committed_ = false;
};

// The whole content written through a twin.
bool writeFileWhole(const QString& path, const QByteArray& content);

} // namespace tessera
