#pragma once

// Books with real records for the open-book tests: containers written through the
// program's own encoders (their formats have tests of their own), entered in a library.

#include "bookfiles/container.h"
#include "bookfiles/history.h"
#include "bookfiles/parameters.h"
#include "bookfiles/questionrecord.h"
#include "library/library.h"
#include "shell/datetext.h"
#include "shell/paths.h"
#include "support/tempapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessera::test {

struct RecordRecipe {
    QString tema = QStringLiteral("Uno");
    int nivel = 0;
    double ageDays = 0; // days between the last answer and the test clock's now
    bool noPreguntar = false;
    bool comentario = false;
    bool basic = false;
    bool extended = false;
};

inline QByteArray recordFile(const QList<RecordRecipe>& recipes, const QDateTime& now) {
    QByteArray bytes;
    for (const RecordRecipe& recipe : recipes) {
        QuestionRecord r = newRecord(now);
        r.Tema = recipe.tema;
        r.Pregunta = QStringLiteral("Pregunta");
        r.Nivel = recipe.nivel;
        r.HoraPregunta = toDayCount(now) - recipe.ageDays;
        r.NoPreguntar = recipe.noPreguntar;
        r.Comentario = recipe.comentario;
        r.VocBasico = recipe.basic;
        r.VocExt = recipe.extended;
        bytes += encodeRecord(r);
    }
    return bytes;
}

// n records of topic "T1", "T2", ... in turn over the given number of topics.
inline QList<RecordRecipe> topicsRecords(int topics, int n) {
    QList<RecordRecipe> recipes;
    for (int i = 0; i < n; ++i) {
        RecordRecipe recipe;
        recipe.tema = QStringLiteral("T%1").arg(i % topics + 1);
        recipes << recipe;
    }
    return recipes;
}

inline QByteArray parametersFile(quint16 poolMin, quint16 poolMax, quint8 firstAsk = 5) {
    StudyParameters p;
    p.poolMin = poolMin;
    p.poolMax = poolMax;
    p.asks.fill(2);
    p.asks[0] = firstAsk;
    for (auto* table : {&p.promote, &p.demote})
        for (auto& row : *table)
            row.fill(StudyParameters::NotUsed);
    return formatParameters(p).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

struct BookRecipe {
    QList<RecordRecipe> records = topicsRecords(2, 6);
    QByteArray parameters = parametersFile(0, 300);
    QByteArray history;    // historic.db
    QByteArray rawRecords; // replaces the records when not empty (a damaged file)
    QString notepad = QStringLiteral("Notas");
};

// Writes folder/name.tsb from the recipe; the members go through files under sources/.
inline bool writeBook(const TempApp& app, const QString& containerPath, const BookRecipe& recipe) {
    const QString sources = app.path(QStringLiteral("sources/"));
    QDir().mkpath(sources);
    const QByteArray records = recipe.rawRecords.isEmpty()
                                   ? recordFile(recipe.records, app.clock.moment)
                                   : recipe.rawRecords;
    const std::array<QByteArray, hdr::MemberCount> members = {records,
                                                              QByteArray(),
                                                              recipe.parameters,
                                                              recipe.history,
                                                              encodeNotepad(recipe.notepad),
                                                              QByteArray("cover"),
                                                              QByteArray()};
    ContainerWrite request;
    request.destination = containerPath;
    QDir().mkpath(QFileInfo(containerPath).absolutePath());
    request.header.title = QStringLiteral("Title");
    request.header.key = {3, 1, 4, 1, 5, 9, 2, 6};
    for (int m = 0; m < hdr::MemberCount; ++m) {
        request.sources[m] = sources + MemberNames[m];
        app.write(QStringLiteral("sources/") + MemberNames[m], members[std::size_t(m)]);
    }
    request.sources[Thumbnail] = QStringLiteral(TESSERA_DATA_DIR "/image_p.bmp");
    return writeContainer(request).ok();
}

// A library of one shelf with books in books/, and the installed defaults.
struct BookDesk : TempApp {
    BookDesk() {
        library.addShelf(QStringLiteral("Estudio"));
        install({QStringLiteral("param.dat")});
        ctx.settings.run.eventsEnabled = 1;
    }
    QString container(const QString& name) const {
        return path(QStringLiteral("books/") + name + QStringLiteral(".tsb"));
    }
    QString backup(const QString& name) const {
        return path(QStringLiteral("backup/") + name + QStringLiteral(".bak"));
    }
    bool addBook(const QString& name, const BookRecipe& recipe = {}) {
        if (!writeBook(*this, container(name), recipe)) return false;
        return library.enterBook(
                   name,
                   subdirectory(QDir::toNativeSeparators(dir.path()), QStringLiteral("books")),
                   0) == LibraryChange::Done;
    }
    bool working(const QString& name) const { return QFile::exists(path(name)); }
    QByteArray containerBytes(const QString& name) const {
        return read(QStringLiteral("books/") + name + QStringLiteral(".tsb"));
    }
    // The member of a container, unpacked by hand from its layout.
    QByteArray member(const QString& name, int m) const {
        const QByteArray bytes = containerBytes(name);
        const BookHeader header = decodeHeader(bytes.left(hdr::BlockSize));
        return bytes.mid(memberOffset(header.members, m), header.members[m].length);
    }
    int messagesWith(const QString& text) const {
        int n = 0;
        for (const ShownMessage& m : feedback.messages)
            n += m.text == text;
        return n;
    }

    Library library;
};

// The lines hold these lines in this order, others may come between; the first one
// missing goes into missing.
inline bool linesInOrder(const QStringList& lines, const QStringList& wanted, QString* missing) {
    qsizetype at = 0;
    for (const QString& line : wanted) {
        at = lines.indexOf(line, at);
        if (at < 0) {
            *missing = line;
            return false;
        }
        ++at;
    }
    return true;
}

} // namespace tessera::test
