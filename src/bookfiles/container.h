#pragma once

#include "bookfiles/bookheader.h"
#include "shell/errors.h"

#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace tessera {

class Context;

// Writes a complete container: the header block, then each member file with
// zero fill to its block boundary. The bytes go to a file beside the
// destination that replaces it only once it is whole, so an interrupted write
// leaves the destination as it was.
struct ContainerWrite {
    QString destination;
    BookHeader header; // the member table is filled in from the sources
    std::array<QString, hdr::MemberCount> sources;
    std::function<void(int percent)> progress; // may be empty
    // Fault injection for tests: the write fails once this many bytes are out.
    qint64 failAfterBytes = -1;
    // Runs once the new container is whole and on disk, just before it takes the
    // destination's place (packing keeps the backup there). May be empty.
    std::function<void()> beforeReplacing = {};
};

struct ContainerWriteResult {
    enum Step { Done, ReadingMember, AppendingMember, Other };
    Step step = Done;
    int member = -1; // for the member steps
    bool ok() const { return step == Done; }
};

ContainerWriteResult writeContainer(const ContainerWrite& request);
// The same bytes into an output the caller opened and will finish, from
// sources open for reading at their start (files or buffers).
ContainerWriteResult writeContainerTo(QIODevice& output, const BookHeader& header,
                                      const std::array<QIODevice*, hdr::MemberCount>& sources,
                                      const std::function<void(int percent)>& progress = {},
                                      qint64 failAfterBytes = -1);

// The working files of the open book in the application directory, in member order.
std::array<QString, hdr::MemberCount> workingFiles(Context& ctx);

struct PackRequest {
    QString containerPath;      // folder + name + ".tsb"
    BookHeader header;          // book information, cover, protection, format and key
    QString notepad;            // line breaks as "\n" or "\r\n"
    qint64 failAfterBytes = -1; // fault injection for tests
    // How far a failure's error goes; a caller with an error of its own lowers it.
    ErrorMode errorMode = ErrorMode::Fatal;
    // For tests: runs after every step that changes a file on disk, where a kill could
    // leave the files.
    std::function<void()> afterStep = {};
};

// The language entry that tells the person the backup could not be made (the folder follows).
constexpr int BackupNotWritten = 629;

// Packs the working files into the container, keeping the previous container
// as name.bak in the backup folder; then deletes the working files. Errors
// 70..84. The container is replaced only when the new one is complete, and the
// backup only by a complete new one, so a sound backup is there at every moment.
// The backup is a second copy: when it cannot be made, the person is told (language
// entry BackupNotWritten and the folder, without waiting), "ERR 84" is logged and the
// book is saved all the same. Every text is stored as its field holds it (cut to
// the field, "?" for a character the code page lacks); no text stops a pack.
bool packBook(Context& ctx, const PackRequest& request);

enum class UnpackMode { Full, HeaderOnly };

struct UnpackedBook {
    BookHeader header; // choice format after the reading rule
    qint64 size = 0;   // the container's length in bytes
    QString notepad;   // full mode only, line breaks as "\n"
};

// Recreates the working files from the container (all seven, or image.bmp
// alone in header-only mode). Errors 86..93; a damaged or truncated container is 92.
std::optional<UnpackedBook> unpackBook(Context& ctx, const QString& containerPath, UnpackMode mode);

// The container can be opened: its header block reads, its member table fits the
// file, its record file holds whole records and its study parameters read. Judged
// before anything is unpacked, so that a damaged book is refused rather than half-opened.
bool containerIsSound(const QString& path);

// A container's header and the number of its question records, read where it lies: the
// working files of a book that is open stay as they are.
struct ContainerSummary {
    BookHeader header; // choice format after the reading rule
    qint64 size = 0;   // the container's length in bytes
    int recordCount = 0;
};
// Nothing when the header block cannot be read, the member table does not fit the file or
// the record member holds no whole number of records.
std::optional<ContainerSummary> readContainerSummary(const QString& path);

// The non-zero characters of the first 16 header bytes, unscrambled; error 85
// and an empty text when the header cannot be read.
QString readMagic(Context& ctx, const QString& containerPath);

// Deletes the seven working files that exist; a file that stays is logged
// (97..103) and the others are still tried.
void deleteWorkingFiles(Context& ctx);

// The notepad member: Windows-1252 bytes with CR LF line ends and one zero
// byte; a character the code page lacks is stored as "?", as the system's own
// conversion does.
QByteArray encodeNotepad(const QString& text);
QString decodeNotepad(const QByteArray& member);

// The backup folder of the settings, or the application's backup\ folder when
// that one has gone (which then becomes the setting).
QString backupFolder(Context& ctx);

} // namespace tessera
