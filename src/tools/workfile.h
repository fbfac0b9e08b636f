#pragma once

#include <QFile>
#include <QString>

namespace tessera::tool {

// The file an output is written to before it takes the output's name: a
// hidden file in the output's own folder, so nothing lands in the system's
// temporary folder and the final rename stays on one file system.
//
// A run that ends on SIGINT, SIGTERM or SIGHUP removes its work file on the way
// out. SIGKILL cannot be caught, so each work file carries a lock that the
// kernel drops with its process; the next run that writes into the folder
// removes every work file whose lock it can take.
class WorkFile {
public:
    explicit WorkFile(const QString& destination);
    ~WorkFile(); // removes the work file unless it was committed
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // Cleans the folder of abandoned work files, then creates this one.
    bool open();
    QFile& file() { return file_; }
    // Flushes and renames the work file over the destination.
    bool commit();
    QString errorString() const { return error_; }

    // The hidden work files left in a folder by runs that are gone.
    static void removeAbandoned(const QString& folder);

private:
    void discard();
    QString destination_;
    QString path_; // where the work file is now (file_ keeps the name it was made under)
    QFile file_;
    QString error_;
    bool created_ = false;
    bool committed_ = false;
};

} // namespace tessera::tool
