/*
 * Helpers the book tools share for moving a book's members in and out of the container format and
 * for finding installed content. writeBookFile and readMembers mirror each other: one wraps
 * in-memory members as read-only devices for writeContainerTo, and the other pulls each member out
 * of an open BookReader into a byte array.
 */
#include "tools/bookfile.h"

#include "bookfiles/bookreader.h"
#include "bookfiles/container.h"
#include "shell/platform.h"
#include "tools/workfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessera::tool {

QString writeBookFile(const QString& book, const BookHeader& header,
                      std::array<QByteArray, hdr::MemberCount>& members) {
    // Each QBuffer reads straight from the caller's byte array, which is why members is taken by
    // non-const reference; the arrays have to outlive the write.
    std::array<QBuffer, hdr::MemberCount> buffers;
    std::array<QIODevice*, hdr::MemberCount> sources{};
    for (int m = 0; m < hdr::MemberCount; ++m) {
        buffers[m].setBuffer(&members[m]);
        buffers[m].open(QIODevice::ReadOnly);
        sources[m] = &buffers[m];
    }
    // Per the header's contract, the book's own name is taken only at commit, after the container
    // has been written completely.
    WorkFile work(book);
    if (!work.open())
        return QStringLiteral("%1: cannot write beside it: %2").arg(book, work.errorString());
    if (!writeContainerTo(work.file(), header, sources).ok())
        return QStringLiteral("%1: cannot write the book").arg(book);
    if (!work.commit())
        return QStringLiteral("%1: cannot write the book: %2").arg(book, work.errorString());
    return {};
}

std::optional<std::array<QByteArray, hdr::MemberCount>> readMembers(BookReader& reader,
                                                                    QString& error) {
    std::array<QByteArray, hdr::MemberCount> members;
    for (int m = 0; m < hdr::MemberCount; ++m) {
        const auto bytes = reader.member(m);
        if (!bytes) {
            // The message numbers members from 1, while the index counts from 0.
            error = QStringLiteral("%1: cannot read member %2").arg(reader.path()).arg(m + 1);
            return std::nullopt;
        }
        members[std::size_t(m)] = *bytes;
    }
    return members;
}

QString installedFile(const QString& name) {
    // Only a path that exists is returned, so callers can treat an empty result as "not installed"
    // and fall back, as parametersMember does.
    const QString path = installedContentDirectory(QCoreApplication::applicationDirPath()) + name;
    return QFileInfo::exists(path) ? path : QString();
}

std::optional<StudyParameters> parametersFromText(const QByteArray& text) {
    // Decoded as Latin-1 and split on LF only, so CR LF lines reach parseParameters with their
    // trailing CR.
    return parseParameters(QString::fromLatin1(text).split(QLatin1Char('\n')));
}

} // namespace tessera::tool
