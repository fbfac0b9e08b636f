/*
 * Guards the unsaved work of an open book across a cut-off run. writeVisitMarker stores a
 * seven-line marker naming the book, its container, the user folder, the session counters, a stamp
 * of the history file and the encoded header. At the next start, recoverLeftWork reads that
 * marker. If the working files are complete, it can offer to pack them into the book; otherwise it
 * moves them aside with keepWorkAside into a new folder named after the visit. removeStaleTwins
 * deletes the twin files left beside the library's containers.
 */
#include "study/unsavedwork.h"

#include "bookfiles/container.h"
#include "bookfiles/history.h"
#include "bookfiles/questiondb.h"
#include "library/library.h"
#include "shell/context.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "shell/replacefile.h"
#include "shell/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessera {

namespace {
// First line of every marker; readVisitMarker rejects a file that does not start with it.
const QString MarkerTag = QStringLiteral("TESSERA VISIT 1");

QString markerPath(Context& ctx) {
    return ctx.appFile(filenames::VisitMarker);
}

QString sessionText(const VisitMarker& m) {
    const SessionCounters& s = m.session;
    // Seven fields separated by spaces. The two doubles use 17 significant digits so that they
    // read back exactly.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(s.answers)
        .arg(s.rightAnswers)
        .arg(s.basicChange)
        .arg(s.extendedChange)
        .arg(s.recordsAdded)
        .arg(s.studyTime, 0, 'g', 17)
        .arg(m.averageAge, 0, 'g', 17);
}

bool readSession(const QString& line, VisitMarker& m) {
    const QStringList parts = line.split(QLatin1Char(' '));
    // Exactly seven parts are needed; a doubled space makes an extra empty part and the line is
    // rejected.
    if (parts.size() != 7) return false;
    // Every field is assigned even after one fails, but any failure makes the result false.
    bool ok = true;
    const auto number = [&](int i) {
        bool good = false;
        const int value = parts[i].toInt(&good);
        ok = ok && good;
        return value;
    };
    const auto real = [&](int i) {
        bool good = false;
        const double value = parts[i].toDouble(&good);
        ok = ok && good;
        return value;
    };
    m.session.answers = number(0);
    m.session.rightAnswers = number(1);
    m.session.basicChange = number(2);
    m.session.extendedChange = number(3);
    m.session.recordsAdded = number(4);
    m.session.studyTime = real(5);
    m.averageAge = real(6);
    return ok;
}

// Also true when workingFiles lists nothing.
bool allWorkingFilesThere(Context& ctx) {
    for (const QString& file : workingFiles(ctx))
        if (!QFileInfo::exists(file)) return false;
    return true;
}

// The work goes into its book: the visit's counters into the history (unless a closing
// got that far), then the pack, which keeps the book's previous state as its backup.
bool packIntoBook(Context& ctx, const VisitMarker& marker) {
    // The counters are added only while the history still has the stamp saved in the marker. A
    // closing that already appended them changed the file, so the append is skipped and they are
    // not counted twice.
    if (marker.historyStamp == historyStamp(ctx) &&
        !appendSession(ctx, marker.session, marker.averageAge))
        return false;
    // A book whose folder went away comes back where the library looks for it.
    QDir().mkpath(QFileInfo(marker.container).absolutePath());
    // Without the notepad file the pack is not attempted.
    QFile notes(ctx.appFile(filenames::Notepad));
    if (!notes.open(QIODevice::ReadOnly)) return false;
    const QString notepad = decodeNotepad(notes.readAll());
    notes.close();
    PackRequest request{marker.container, marker.header, notepad, -1, ErrorMode::LogOnly};
    return packBook(ctx, request);
}

QString freeFolderFor(Context& ctx, const VisitMarker& marker) {
    const QString parent =
        subdirectory(ctx.settings.install.appDir, ctx.entry(leftwork::FolderName));
    // The name is the book (or "visit"), then the user folder, then the current time. A folder
    // that already exists gets " (2)", " (3)" and so on until the name is free.
    QString name = marker.book.isEmpty() ? QStringLiteral("visit") : marker.book;
    if (!marker.userFolder.isEmpty()) name += QLatin1Char(' ') + marker.userFolder;
    name += QLatin1Char(' ') + ctx.clock().now().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString folder = parent + name;
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = parent + name + QStringLiteral(" (%1)").arg(n);
    return withTrailingSeparator(folder);
}
} // namespace

bool writeVisitMarker(Context& ctx, const VisitMarker& marker) {
    // The line order here must match the indexes readVisitMarker reads.
    const QStringList lines = {MarkerTag,
                               marker.book,
                               marker.container,
                               marker.userFolder,
                               sessionText(marker),
                               QString::fromLatin1(marker.historyStamp),
                               QString::fromLatin1(encodeHeader(marker.header).toHex())};
    return writeTextLines(markerPath(ctx), lines);
}

std::optional<VisitMarker> readVisitMarker(Context& ctx) {
    const auto lines = readTextLines(markerPath(ctx));
    // Lines after the seventh are ignored.
    if (!lines || lines->size() < 7 || lines->at(0) != MarkerTag) return std::nullopt;
    VisitMarker m;
    m.book = lines->at(1);
    m.container = lines->at(2);
    m.userFolder = lines->at(3);
    m.historyStamp = lines->at(5).toLatin1();
    const QByteArray header = QByteArray::fromHex(lines->at(6).toLatin1());
    // The header must decode from hex to exactly one header block.
    if (m.container.isEmpty() || !readSession(lines->at(4), m) || header.size() != hdr::BlockSize)
        return std::nullopt;
    m.header = decodeHeader(header);
    return m;
}

void removeVisitMarker(Context& ctx) {
    QFile::remove(markerPath(ctx));
}

bool visitMarkerExists(Context& ctx) {
    return QFileInfo::exists(markerPath(ctx));
}

QByteArray historyStamp(Context& ctx) {
    QFile file(historyFilePath(ctx));
    // An unreadable history gives "-", so two unreadable histories compare equal.
    if (!file.open(QIODevice::ReadOnly)) return QByteArrayLiteral("-");
    const QByteArray content = file.readAll();
    // The size and the MD5 of the whole file, so any change to the history changes the stamp.
    return QByteArray::number(content.size()) + ':' +
           QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
}

QString keepWorkAside(Context& ctx, const VisitMarker& marker) {
    const QString folder = freeFolderFor(ctx, marker);
    if (!QDir().mkpath(folder)) return QString();
    // The folder says whose work it is before anything moves into it.
    QFile::copy(markerPath(ctx), filePath(folder, filenames::VisitMarker));
    // The record file moves last: while it is still here the rest is still to move.
    const auto files = workingFiles(ctx);
    // Files that are missing are skipped. A file is moved by rename, or by a copy and a delete. A
    // copy whose source cannot be deleted counts as not moved, and is logged.
    bool moved = false;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (!QFileInfo::exists(*file)) continue;
        const QString target = filePath(folder, QFileInfo(*file).fileName());
        if (QFile::rename(*file, target) || (QFile::copy(*file, target) && QFile::remove(*file)))
            moved = true;
        else
            ctx.log(QStringLiteral("MIN work kept err: ") + *file);
    }
    // When nothing moved, the marker stays here and an empty path is returned. The new folder and
    // its copy of the marker remain.
    if (!moved) return QString();
    removeVisitMarker(ctx);
    ctx.log(QStringLiteral("MIN work kept: ") + QDir::toNativeSeparators(folder));
    return folder;
}

LeftWorkResult recoverLeftWork(Context& ctx) {
    // After a fatal error, nothing is recovered or moved.
    if (ctx.settings.run.fatalError) return {};
    finishRecordFilesMove(ctx);
    // Without a marker, no visit was left open.
    if (!visitMarkerExists(ctx)) return {};
    if (!QFileInfo::exists(ctx.appFile(filenames::Records))) {
        // Without the record file a pack got as far as its new container (it deletes
        // the working files only then): the book holds the work already.
        ctx.log(QStringLiteral("MIN work none"));
        // The marker goes, but the working files still there are not deleted here.
        removeVisitMarker(ctx);
        return {};
    }
    auto marker = readVisitMarker(ctx);
    if (!marker) {
        // A marker that cannot be read names no book to pack into; the work is kept.
        ctx.log(QStringLiteral("MIN work unknown"));
        // An empty marker has no book, so ownWork is false and the work goes aside without a
        // question.
        marker = VisitMarker{};
    }
    LeftWorkResult result{LeftWork::KeptAside, marker->book, QString()};
    ctx.log(QStringLiteral("MIN work left: ") + marker->book);
    // Only a single-user install's own book is offered for packing. Work from a user folder, or
    // from a book with no name, always goes aside.
    const bool ownWork =
        ctx.settings.install.singleUser && marker->userFolder.isEmpty() && !marker->book.isEmpty();
    // A move aside that was cut off leaves only part of the files: not a whole visit to
    // pack, they go aside as well (into a folder of their own).
    const bool ask = ownWork && allWorkingFilesThere(ctx);
    if (ask && ctx.feedback().showMessage(ctx.entry(leftwork::Question) + QStringLiteral(" \"") +
                                              marker->book + QStringLiteral("\"?"),
                                          MessageKind::Question) == AnswerYes) {
        if (packIntoBook(ctx, *marker)) {
            removeVisitMarker(ctx);
            ctx.log(QStringLiteral("MIN work packed: ") + marker->container);
            result.outcome = LeftWork::Packed;
            return result;
        }
        // A pack that ended in a fatal error leaves the files where they are and reports them as
        // kept aside.
        if (ctx.settings.run.fatalError) return result;
    }
    result.keptFolder = keepWorkAside(ctx, *marker);
    // When nothing could be moved, an empty result is returned and the marker stays for the next
    // start.
    if (result.keptFolder.isEmpty()) return {};
    // The folder is shown only to a person who was asked, as a path relative to the install
    // folder.
    if (ask) {
        const QString shown = QDir::toNativeSeparators(
            QDir(ctx.settings.install.appDir).relativeFilePath(result.keptFolder));
        ctx.feedback().showMessage(ctx.entry(leftwork::KeptNotice) + QLatin1Char('\n') + shown,
                                   MessageKind::Information);
    }
    return result;
}

int removeStaleTwins(Context& ctx, const Library& library) {
    int removed = 0;
    // Each library entry from 1 to EntryCount is checked, and unnamed entries are skipped. Only
    // twins that were actually deleted are counted.
    for (int n = 1; n <= shelves::EntryCount; ++n) {
        const BookEntry& entry = library.entry(n);
        if (entry.name.isEmpty()) continue;
        const QString twin = TwinFile::twinName(entry.containerPath());
        if (QFileInfo::exists(twin) && QFile::remove(twin)) {
            ctx.log(QStringLiteral("MIN twin del: ") + twin);
            ++removed;
        }
    }
    return removed;
}

} // namespace tessera
