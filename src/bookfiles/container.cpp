#include "bookfiles/container.h"

#include "bookfiles/parameters.h"
#include "bookfiles/questionrecord.h"
#include "shell/bytecopy.h"
#include "shell/codepage.h"
#include "shell/context.h"
#include "shell/errors.h"
#include "shell/laterremoval.h"
#include "shell/paths.h"
#include "shell/progressscope.h"
#include "shell/replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <memory>
#include <system_error>

namespace tessera {

namespace {
// Members move in runs of 512 blocks; the progress still counts blocks.
// The status text of a backup that must be copied.
constexpr int CopyingStatus = 113;

// The codes of the working files that cannot be deleted, in member order
// (historic.db has the code after paramdb.dat's).
constexpr std::array<int, hdr::MemberCount> DeleteCodes = {
    err::DeleteWorkingFirst,     err::DeleteWorkingFirst + 1, err::DeleteWorkingFirst + 3,
    err::DeleteWorkingFirst + 2, err::DeleteWorkingFirst + 4, err::DeleteWorkingFirst + 5,
    err::DeleteWorkingFirst + 6};

// The new container on its way out, with the seam that lets a test cut it off.
class GatedOutput {
public:
    GatedOutput(QIODevice& file, qint64 limit) : file_(file), limit_(limit) {}
    bool write(const char* data, qint64 size) {
        qint64 allowed = size;
        if (limit_ >= 0) allowed = std::min(size, std::max<qint64>(0, limit_ - written_));
        const qint64 out = allowed > 0 ? file_.write(data, allowed) : 0;
        if (out > 0) written_ += out;
        return out == size;
    }
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Copies the next `length` bytes of the source, as a write of them would.
    bool copy(QIODevice& source, qint64 length, const std::function<void(qint64)>& advanced) {
        qint64 allowed = length;
        if (limit_ >= 0) allowed = std::min(length, std::max<qint64>(0, limit_ - written_));
        if (!copyBytes(source, source.pos(), allowed, file_, buffer_, advanced)) return false;
        written_ += allowed;
        return allowed == length;
    }

private:
    QIODevice& file_;
    QByteArray buffer_;
    qint64 limit_;
    qint64 written_ = 0;
};

qint64 totalBlocks(const BookHeader& header) {
    qint64 total = 0;
    for (const MemberLayout& member : header.members)
        total += member.blocks;
    return total;
}

using Result = ContainerWriteResult;

// Progress in blocks for a run of bytes.
std::function<void(qint64)> blockProgress(StepProgress& progress) {
    return [&progress](qint64 bytes) {
        progress.advance((bytes + hdr::BlockSize - 1) / hdr::BlockSize);
    };
}

// Copies one member and its zero fill from its source into the container.
Result appendMember(QIODevice& source, int m, const MemberLayout& layout, GatedOutput& out,
                    StepProgress& progress) {
    // A member that shrank since it was measured cannot be read whole.
    if (source.size() - source.pos() < layout.length) return {Result::ReadingMember, m};
    if (!out.copy(source, layout.length, blockProgress(progress))) {
        auto* file = qobject_cast<QFileDevice*>(&source);
        const bool unreadable = file && file->error() != QFileDevice::NoError;
        return {unreadable ? Result::ReadingMember : Result::AppendingMember, m};
    }
    const qint64 fill = qint64(layout.blocks) * hdr::BlockSize - layout.length;
    if (fill > 0 && !out.write(QByteArray(fill, '\0'))) return {Result::AppendingMember, m};
    return {};
}

// The working notes go through a twin: a run stopped here leaves them whole, old or new, for
// the next start to pack. The container that follows is synced, so the twin need not be.
bool writeNotepadFile(const QString& path, const QByteArray& content) {
    TwinFile file(path);
    return file.openTwin() && file.write(content) == content.size() &&
           file.commit(Durability::Cache);
}

// Copies length bytes from the container at offset into a new working file.
bool extractMember(QFile& in, qint64 offset, qint64 length, const QString& path,
                   StepProgress& progress, QByteArray& buffer) {
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           copyBytes(in, offset, length, out, buffer, blockProgress(progress)) && out.flush();
}

// The container is only ever replaced whole (never written in place), so the
// backup can share the previous container's bytes through a second name; a
// copy is made where the file system cannot link.
bool linkBackup(const QString& container, const QString& backup) {
    std::error_code error;
    std::filesystem::create_hard_link(std::filesystem::path(container.toStdU16String()),
                                      std::filesystem::path(backup.toStdU16String()), error);
    return !error;
}

bool copyBackup(const QString& container, TwinFile& backup, BusyScope& busy) {
    QFile in(container);
    if (!in.open(QIODevice::ReadOnly) || !backup.openTwin()) return false;
    busy.show(CopyingStatus);
    StepProgress progress(blocksFor(in.size()), busy.reporter());
    QByteArray buffer;
    return copyBytes(in, 0, in.size(), backup, buffer, blockProgress(progress)) && backup.commit();
}

// The container about to be replaced becomes name.bak: complete under the twin's name
// first, then renamed over the old backup in one step, so that a backup is there
// (the old one or the new one) whatever moment the program is stopped.
bool keepBackup(Context& ctx, const QString& containerPath, BusyScope& busy,
                const std::function<void()>& afterStep) {
    if (!QFileInfo::exists(containerPath)) return true;
    const QString backup = filePath(backupFolder(ctx), QFileInfo(containerPath).completeBaseName() +
                                                           QStringLiteral(".bak"));
    TwinFile twin(backup);
    QFile::remove(twin.fileName()); // a twin left by an interrupted run
    if (linkBackup(containerPath, twin.fileName())) {
        if (afterStep) afterStep();
        // The backup before it is freed after the pack rather than during it.
        return replaceFreeingLater(twin.fileName(), backup);
    }
    return copyBackup(containerPath, twin, busy);
}

void tellBackupNotWritten(Context& ctx) {
    reportError(ctx, err::PackOther, ErrorMode::LogOnly, backupFolder(ctx));
    ctx.feedback().showWarning(ctx.entry(BackupNotWritten) + QLatin1Char('\n') +
                               QDir::toNativeSeparators(backupFolder(ctx)));
}

int packErrorFor(const Result& result) {
    switch (result.step) {
    case Result::ReadingMember:
        return err::PackReadMemberFirst + result.member;
    case Result::AppendingMember:
        return err::PackAppendMemberFirst + result.member;
    case Result::Done:
    case Result::Other:
        break;
    }
    return err::PackOther;
}

std::optional<BookHeader> readHeaderBlock(QFile& in) {
    const QByteArray block = in.read(hdr::BlockSize);
    if (block.size() != hdr::BlockSize) return std::nullopt;
    return decodeHeader(block);
}

QString memberTag(const char* action, int m) {
    return QStringLiteral("DEC %1 %2 blk").arg(QLatin1String(action), MemberNames[m]);
}

// Whether the container still gives the member's bytes: when it does, a failed extraction
// was the working file's fault.
bool memberReads(QFile& in, qint64 offset, qint64 length) {
    if (!in.seek(offset)) return false;
    QByteArray chunk;
    for (qint64 left = length; left > 0;) {
        chunk = in.read(std::min<qint64>(left, qint64(1) << 16));
        if (chunk.isEmpty()) return false;
        left -= chunk.size();
    }
    return true;
}

// False with the file at fault (the container or the working file) when a member did not
// come out whole.
bool extractMembers(Context& ctx, QFile& in, const BookHeader& header, UnpackMode mode,
                    BusyScope& busy, QString& failed) {
    StepProgress progress(totalBlocks(header), busy.reporter());
    const auto files = workingFiles(ctx);
    QByteArray buffer;
    for (int m = 0; m < hdr::MemberCount; ++m) {
        ctx.log(memberTag("rw", m));
        const MemberLayout& member = header.members[m];
        if (mode == UnpackMode::HeaderOnly && m != Thumbnail) {
            progress.advance(member.blocks); // never read: the thumbnail is found by its offset
            continue;
        }
        const qint64 offset = memberOffset(header.members, m);
        if (!extractMember(in, offset, member.length, files[m], progress, buffer)) {
            failed = memberReads(in, offset, member.length) ? files[m] : in.fileName();
            return false;
        }
    }
    return true;
}
} // namespace

ContainerWriteResult writeContainerTo(QIODevice& output, const BookHeader& bookHeader,
                                      const std::array<QIODevice*, hdr::MemberCount>& sources,
                                      const std::function<void(int percent)>& progressTo,
                                      qint64 failAfterBytes) {
    BookHeader header = bookHeader;
    for (int m = 0; m < hdr::MemberCount; ++m) {
        if (sources[m]->size() > 0xFFFFFFFFLL) return {Result::ReadingMember, m};
        header.members[m] = {static_cast<quint32>(sources[m]->size()),
                             blocksFor(sources[m]->size())};
    }
    GatedOutput out(output, failAfterBytes);
    StepProgress progress(totalBlocks(header), progressTo);
    if (!out.write(encodeHeader(header))) return {Result::Other};
    for (int m = 0; m < hdr::MemberCount; ++m) {
        const Result result = appendMember(*sources[m], m, header.members[m], out, progress);
        if (!result.ok()) return result;
    }
    return {};
}

ContainerWriteResult writeContainer(const ContainerWrite& request) {
    std::array<std::unique_ptr<QFile>, hdr::MemberCount> files;
    std::array<QIODevice*, hdr::MemberCount> sources{};
    for (int m = 0; m < hdr::MemberCount; ++m) {
        files[m] = std::make_unique<QFile>(request.sources[m]);
        if (!files[m]->open(QIODevice::ReadOnly)) return {Result::ReadingMember, m};
        sources[m] = files[m].get();
    }
    TwinFile file(request.destination);
    if (!file.openTwin()) return {Result::Other};
    const Result result =
        writeContainerTo(file, request.header, sources, request.progress, request.failAfterBytes);
    if (!result.ok()) return result;
    if (!file.sync()) return {Result::Other};
    if (request.beforeReplacing) request.beforeReplacing();
    // Already on disk: the rename needs no second wait.
    return file.commit(Durability::Cache) ? Result{} : Result{Result::Other};
}

std::array<QString, hdr::MemberCount> workingFiles(Context& ctx) {
    std::array<QString, hdr::MemberCount> files;
    for (int m = 0; m < hdr::MemberCount; ++m)
        files[m] = ctx.appFile(MemberNames[m]);
    return files;
}

QString backupFolder(Context& ctx) {
    if (!ctx.settings.practice.backupDir.isEmpty() &&
        QFileInfo(ctx.settings.practice.backupDir).isDir())
        return withTrailingSeparator(ctx.settings.practice.backupDir);
    const QString fallback = defaultBackupFolder(ctx.settings.install.appDir);
    QDir().mkpath(fallback);
    ctx.settings.practice.backupDir = fallback;
    return fallback;
}

bool packBook(Context& ctx, const PackRequest& request) {
    if (ctx.settings.run.fatalError) return false;
    BusyScope busy(ctx, 112);
    const auto files = workingFiles(ctx);
    const auto step = [&request] {
        if (request.afterStep) request.afterStep();
    };
    if (!writeNotepadFile(files[Notepad], encodeNotepad(request.notepad))) {
        reportError(ctx, err::PackOther, request.errorMode, files[Notepad]);
        return false;
    }
    step();
    bool backupKept = true;
    ContainerWrite write{request.containerPath, request.header, files, busy.reporter(),
                         request.failAfterBytes};
    // The old backup goes only once the new container is safe on disk, so its freeing
    // is not part of the wait for the disk.
    write.beforeReplacing = [&] {
        step();
        backupKept = keepBackup(ctx, request.containerPath, busy, step);
        step();
        busy.show(112); // a backup copy had the status bar
    };
    const Result result = writeContainer(write);
    if (!result.ok()) {
        // A member that cannot be read is the working file's fault, the rest the container's.
        reportError(ctx, packErrorFor(result), request.errorMode,
                    result.step == Result::ReadingMember ? files[result.member]
                                                         : request.containerPath);
        return false;
    }
    step();
    busy.clear();
    deleteWorkingFiles(ctx);
    if (!backupKept) tellBackupNotWritten(ctx);
    return true;
}

std::optional<UnpackedBook> unpackBook(Context& ctx, const QString& containerPath,
                                       UnpackMode mode) {
    ctx.log(QStringLiteral("DEC start"));
    if (ctx.settings.run.fatalError) return std::nullopt;
    ctx.log(QStringLiteral("DEC no_err"));
    BusyScope busy(ctx, 119);
    deleteWorkingFiles(ctx);
    ctx.log(QStringLiteral("DEC del files"));
    ctx.log(QStringLiteral("DEC del file: ") + containerPath);
    ctx.log(QFileInfo::exists(containerPath) ? QStringLiteral("DEC FileExits: OK")
                                             : QStringLiteral("DEC FileExits: Err"));

    QFile in(containerPath);
    const auto header = in.open(QIODevice::ReadOnly) ? readHeaderBlock(in) : std::nullopt;
    if (header) ctx.log(QStringLiteral("DEC rd head blk"));
    QString failed = containerPath;
    if (!header || !layoutReadable(*header, in.size()) ||
        !extractMembers(ctx, in, *header, mode, busy, failed)) {
        reportError(ctx, err::UnpackRead, ErrorMode::Fatal, failed);
        return std::nullopt;
    }
    // The members were written at their exact lengths, so the cuts have nothing left to do.
    for (int m = 0; m < hdr::MemberCount; ++m)
        if (mode == UnpackMode::Full || m == Thumbnail) ctx.log(memberTag("rs", m));
    busy.clear();
    UnpackedBook book{*header, in.size(), QString()};
    book.header.choiceFormat = choiceFormatRead(header->choiceFormat);
    in.close();
    if (mode == UnpackMode::HeaderOnly) return book;

    ctx.log(memberTag("rs", Notepad));
    QFile notepad(workingFiles(ctx)[Notepad]);
    if (!notepad.open(QIODevice::ReadOnly)) {
        reportError(ctx, err::UnpackNotepad, ErrorMode::Fatal, notepad.fileName());
        return std::nullopt;
    }
    book.notepad = decodeNotepad(notepad.readAll());
    return book;
}

bool containerIsSound(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const auto header = readHeaderBlock(in);
    if (!header || !layoutReadable(*header, in.size()) ||
        header->members[Records].length % rec::Size != 0)
        return false;
    const MemberLayout& parameters = header->members[Parameters];
    if (!in.seek(memberOffset(header->members, Parameters))) return false;
    const QByteArray bytes = in.read(parameters.length);
    return bytes.size() == qint64(parameters.length) && parseParametersFile(bytes).has_value();
}

std::optional<ContainerSummary> readContainerSummary(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    const auto header = readHeaderBlock(in);
    if (!header || !layoutReadable(*header, in.size()) ||
        header->members[Records].length % rec::Size != 0)
        return std::nullopt;
    ContainerSummary summary{*header, in.size(), int(header->members[Records].length / rec::Size)};
    summary.header.choiceFormat = choiceFormatRead(header->choiceFormat);
    return summary;
}

QString readMagic(Context& ctx, const QString& containerPath) {
    if (ctx.settings.run.fatalError) return QString();
    QFile in(containerPath);
    const auto header = in.open(QIODevice::ReadOnly) ? readHeaderBlock(in) : std::nullopt;
    if (!header) {
        reportError(ctx, err::ReadMagic, ErrorMode::Fatal, containerPath);
        return QString();
    }
    return header->magic;
}

void deleteWorkingFiles(Context& ctx) {
    const auto files = workingFiles(ctx);
    for (int m = 0; m < hdr::MemberCount; ++m) {
        if (!QFileInfo::exists(files[m])) continue;
        // Out of the way at once; the blocks are freed while the person goes on.
        if (!removeLater(files[m]) && !QFile::remove(files[m]))
            reportError(ctx, DeleteCodes[m], ErrorMode::LogOnly, files[m]);
        ctx.delay(1);
    }
}

QByteArray encodeNotepad(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toCp1252Lossy(lines) + '\0';
}

QString decodeNotepad(const QByteArray& member) {
    const qsizetype end = member.indexOf('\0');
    QString text = fromCp1252(end < 0 ? member : member.left(end));
    if (text == QStringLiteral("\r\n")) return QString();
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace tessera
