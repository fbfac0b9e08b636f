/*
 * Builds a users folder on disk that holds activity files and question books registered as network
 * books, for tests of the console's statistics and history. answerOn and eventOn each make one
 * activity record at a fixed clock time of a given day, and activityBytes joins their encodings
 * into the bytes of an activity file. writeQuestionBook packs generated records into a container,
 * and addQuestionNetBook places such a container in the books folder under the context's
 * netDataDir and appends its record to netbooks.dat. NetFolder's constructor creates the folder
 * and sets netDataDir, so it has to run before anything that reads that path.
 */
#pragma once

// A users folder with hand-made activity files and network books, for the console's
// statistics and history.
#include "bookfiles/activity.h"
#include "bookfiles/container.h"
#include "bookfiles/questionrecord.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/filenames.h"
#include "shell/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

namespace tessera::test {

// An Answer record for record `record` of book `book`, with the level fixed at 3 and the text
// "SSN". Its moment is the day count of day and time, which is 10:00 unless a time is given.
inline ActivityRecord answerOn(int book, int record, const QDate& day, bool right,
                               quint8 option = 0, const QTime& time = QTime(10, 0)) {
    ActivityRecord r;
    r.kind = ActivityKind::Answer;
    r.book = book;
    r.record = record;
    r.right = right;
    r.option = option;
    r.level = 3;
    r.text = QStringLiteral("SSN");
    r.moment = toDayCount(day, time);
    return r;
}

// A record of any kind at 09:00 of day. The fields not set here (record, right, option, level)
// keep ActivityRecord's defaults.
inline ActivityRecord eventOn(ActivityKind kind, const QDate& day, int book = 0,
                              const QString& text = QString()) {
    ActivityRecord r;
    r.kind = kind;
    r.book = book;
    r.text = text;
    r.moment = toDayCount(day, QTime(9, 0));
    return r;
}

// Encodings are joined in vector order. An empty vector gives an empty array, which writeActivity
// turns into an empty activity file.
inline QByteArray activityBytes(const std::vector<ActivityRecord>& records) {
    QByteArray out;
    for (const ActivityRecord& r : records)
        out += encodeActivity(r);
    return out;
}

// A book container of n records "Q<r>" with options "A<r>".."F<r>" on the odd ones.
inline bool writeQuestionBook(const QString& path, int n, const QByteArray& param) {
    // Every record has the topic "Tema", a question "Q<r>" and an answer "R<r>". All records carry
    // the same creation time, so the only thing that tells them apart is their number.
    QByteArray records;
    for (int r = 1; r <= n; ++r) {
        QuestionRecord q = newRecord(QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
        q.Tema = QStringLiteral("Tema");
        q.Pregunta = QStringLiteral("Q%1").arg(r);
        q.Respuesta = QStringLiteral("R%1").arg(r);
        // Only odd records become multiple choice: with n = 4, records 1 and 3 carry options and 2
        // and 4 do not. Option o of record r is the letter 'A'+o followed by r, so option 2 of
        // record 3 reads "C3".
        if (r % 2 == 1) {
            q.Multiple = true;
            for (int o = 0; o < rec::OptionCount; ++o)
                q.Opcion[std::size_t(o)] = QStringLiteral("%1%2").arg(QChar('A' + o)).arg(r);
        }
        records += encodeRecord(q);
    }
    // The member files are staged in a sibling folder "<path>-src/". That folder is removed after
    // the write whether or not the write succeeded.
    const QString sources = path + QStringLiteral("-src/");
    QDir().mkpath(sources);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // One entry per member index: the records first, the parameters third, an empty notepad fifth,
    // and every other member empty.
    const QByteArray members[] = {records, {}, param, {}, encodeNotepad(QString()), {}, {}};
    ContainerWrite request;
    request.destination = path;
    for (int m = 0; m < hdr::MemberCount; ++m) {
        QFile f(sources + MemberNames[std::size_t(m)]);
        if (f.open(QIODevice::WriteOnly)) f.write(members[m]);
        request.sources[std::size_t(m)] = f.fileName();
    }
    // The return value rests only on writeContainer's result. A staging file that failed to open
    // still passes its name on.
    const bool written = writeContainer(request).ok();
    QDir(sources).removeRecursively();
    return written;
}

// Such a book as a network book: its container in the books folder and its record in
// netbooks.dat.
inline NetBookRecord addQuestionNetBook(Context& ctx, int number, const QString& name, int n,
                                        const QByteArray& param) {
    // The container goes to "<netDataDir>books/<name>.tsb", so netDataDir must already be set, as
    // NetFolder sets it.
    const QString books = subdirectory(ctx.settings.install.netDataDir, QStringLiteral("books"));
    writeQuestionBook(books + name + QStringLiteral(".tsb"), n, param);
    NetBookRecord book;
    book.number = number;
    book.name = name;
    book.recordCount = n;
    // Appending means books added one after another form the register in call order. If the open
    // fails, the register stays unchanged but the record is still returned.
    QFile reg(registerPath(ctx, filenames::NetBooks));
    if (reg.open(QIODevice::Append)) reg.write(*book.encode());
    return book;
}

// The users folder <root>/t_users made as the configuration makes it; the context points at it.
struct NetFolder {
    // ok is true only when both the parent folder and the users folder could be made. netDataDir
    // is set even on failure: parent "/tmp/x" gives "/tmp/x/t_users/" with native separators and a
    // trailing separator.
    NetFolder(Context& context, const QString& parent) : ctx(context) {
        ok = QDir().mkpath(parent) && createUsersFolder(ctx, parent);
        ctx.settings.install.netDataDir =
            withTrailingSeparator(QDir::toNativeSeparators(parent + QStringLiteral("/t_users")));
    }

    QString userFolder(const QString& folder) const { return userFolderPath(ctx, folder); }

    // Creates the user's folder if it is missing and replaces the whole activity file with the
    // given records.
    void writeActivity(const QString& folder, const std::vector<ActivityRecord>& records) const {
        QDir().mkpath(userFolder(folder));
        QFile file(filePath(userFolder(folder), filenames::Activity));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(activityBytes(records));
    }

    NetBookRecord addBook(int number, const QString& name, int n, const QByteArray& param) {
        return addQuestionNetBook(ctx, number, name, n, param);
    }

    // Held by reference, so the Context must outlive the NetFolder.
    Context& ctx;
    bool ok = false;
};

} // namespace tessera::test
