#pragma once

#include "bookfiles/bookheader.h"
#include "bookfiles/parameters.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace tessera {
class BookReader;
}

namespace tessera::tool {

// Writes a container to a work file beside the book, which takes the book's name once it is
// complete. Empty on success, otherwise what went wrong, naming the book.
QString writeBookFile(const QString& book, const BookHeader& header,
                      std::array<QByteArray, hdr::MemberCount>& members);

// Every member of an open book; empty with a message naming the book when one cannot be read.
std::optional<std::array<QByteArray, hdr::MemberCount>> readMembers(BookReader& reader,
                                                                    QString& error);

// A file of the installation content (param.dat, image_p.bmp), beside the tool or under its
// prefix; empty when it is not there.
QString installedFile(const QString& name);

// The study parameters held in a paramdb.dat or param.dat text; empty when it is not 408
// whole numbers.
std::optional<StudyParameters> parametersFromText(const QByteArray& text);

} // namespace tessera::tool
