// Builds the seed corpora of the fuzz targets from the program's own writers and from the
// sample books: small books cut from the built ones, and one or two files of each binary
// format the installation does not ship. Usage: fuzz_seedmaker CORPUS_DIR BOOK...
#include "harness.h"

#include "bookfiles/activity.h"
#include "bookfiles/bookreader.h"
#include "bookfiles/container.h"
#include "bookfiles/history.h"
#include "bookfiles/questionrecord.h"
#include "forms/barslayout.h"
#include "interface/preferences.h"
#include "network/netconfig.h"
#include "network/registers.h"
#include "shell/netdat.h"
#include "shell/textfile.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QToolBar>
#include <cstdio>

using namespace tessera;
using namespace tessera::fuzz;

namespace {

QString corpus;

void seed(const QString& target, const QByteArray& content) {
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
    if (!writeFile(corpus + QLatin1Char('/') + target + QLatin1Char('/') + name, content))
        fail("cannot write a seed");
}

// The book cut down to its first records and the pictures they show, with or without
// its cover, so that a seed is a few kilobytes rather than a megabyte.
QByteArray smallBook(BookReader& reader, int records, bool withCover) {
    std::array<QByteArray, hdr::MemberCount> members;
    for (int m = 0; m < hdr::MemberCount; ++m)
        members[m] = reader.member(m).value_or(QByteArray());
    QByteArray db, mb;
    for (int n = 1; n <= std::min(records, reader.recordCount()); ++n) {
        QuestionRecord record = decodeRecord(reader.recordImage(n).value_or(QByteArray()));
        const QByteArray picture = reader.picture(record.ImagenPos, record.ImagenTam);
        record.ImagenPos = picture.isEmpty() ? 0 : qint32(mb.size());
        record.ImagenTam = picture.isEmpty() ? 0 : record.ImagenTam;
        mb += picture;
        db += encodeRecord(record);
    }
    members[Records] = db;
    members[Pictures] = mb;
    if (!withCover) members[Cover].clear();
    BookHeader header = reader.header();
    std::array<QBuffer, hdr::MemberCount> buffers;
    std::array<QIODevice*, hdr::MemberCount> sources{};
    for (int m = 0; m < hdr::MemberCount; ++m) {
        header.members[m].length = quint32(members[m].size());
        header.members[m].blocks = blocksFor(members[m].size());
        buffers[m].setData(members[m]);
        buffers[m].open(QIODevice::ReadOnly);
        sources[m] = &buffers[m];
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!writeContainerTo(out, header, sources).ok()) fail("a small book did not write");
    return out.data();
}

// The records target's input: three bytes of the record file's length, then the two files.
QByteArray recordsInput(const QByteArray& db, const QByteArray& mb) {
    QByteArray input(3, '\0');
    input[0] = char(db.size() >> 16);
    input[1] = char(db.size() >> 8);
    input[2] = char(db.size());
    return input + db + mb;
}

void bookSeeds(const QString& path) {
    QString error;
    auto reader = BookReader::open(path, error);
    if (!reader) {
        std::fprintf(stderr, "seedmaker: %s\n", qPrintable(error));
        return;
    }
    for (const QString& target :
         {QStringLiteral("container_unpack"), QStringLiteral("open_book"),
          QStringLiteral("container_header"), QStringLiteral("bookreader")}) {
        seed(target, smallBook(*reader, 2, false));
        seed(target, smallBook(*reader, 0, true));
    }
    if (auto reread = BookReader::open(path, error)) {
        QByteArray db, mb;
        for (int n = 1; n <= std::min(3, reread->recordCount()); ++n)
            db += reread->recordImage(n).value_or(QByteArray());
        mb = reread->member(Pictures).value_or(QByteArray()).left(32 * 1024);
        seed(QStringLiteral("records"), recordsInput(db, mb));
    }
    seed(QStringLiteral("parameters"), reader->member(Parameters).value_or(QByteArray()));
    seed(QStringLiteral("history"), reader->member(History).value_or(QByteArray()));
}

void historySeeds() {
    QByteArray days;
    for (int k = 0; k < 3; ++k) {
        DayRecord day;
        day.day = 46000 + k;
        day.answers = 10 + k;
        day.rightAnswers = 7;
        day.percentage = percentageOf(day.answers, day.rightAnswers);
        day.averageAge = 2.5;
        day.recordsAdded = k;
        day.studyTime = 0.02;
        days += encodeDayRecord(day);
    }
    seed(QStringLiteral("history"), days);
}

void activitySeeds() {
    QByteArray records;
    for (quint8 kind = 0; kind <= 4; ++kind) {
        ActivityRecord record;
        record.kind = ActivityKind(kind);
        record.book = 1;
        record.record = 3;
        record.level = 2;
        record.text = kind == 1 ? QStringLiteral("0000000001") : QStringLiteral("0101");
        record.right = true;
        record.option = 2;
        record.moment = 46000.5;
        records += encodeActivity(record);
    }
    seed(QStringLiteral("activity"), records);
}

void registerSeeds() {
    QByteArray users;
    for (int n = 0; n < 3; ++n) {
        UserRecord user;
        user.name = n == 0 ? QStringLiteral("Admin") : QStringLiteral("User %1").arg(n);
        user.number = n;
        user.usesPassword = n == 2;
        user.inactive = n == 1;
        user.registered = QDateTime(QDate(2026, 12, 11), QTime(9, 0));
        user.city = QStringLiteral("Vigo");
        users += user.encode().value_or(QByteArray());
    }
    seed(QStringLiteral("users_dat"), users);
    QByteArray computers;
    for (int n = 1; n <= 2; ++n) {
        ComputerRecord computer;
        computer.identifier = QStringLiteral("000000000%1").arg(n);
        computer.location = QStringLiteral("Room");
        computer.inactive = n == 2;
        computers += computer.encode().value_or(QByteArray());
    }
    seed(QStringLiteral("computers_dat"), computers);
    QByteArray books;
    for (int n = 1; n <= 3; ++n) {
        NetBookRecord book;
        book.number = n == 3 ? 5 : n;
        book.name = QStringLiteral("Book %1").arg(n);
        book.recordCount = 10 * n;
        books += book.encode().value_or(QByteArray());
    }
    seed(QStringLiteral("netbooks_dat"), books);
    QByteArray assignments;
    for (int n = 0; n < 3; ++n) {
        AssignmentRecord assignment;
        assignment.userNumber = n;
        assignment.assigned[n] = true;
        assignment.assigned[127] = n == 2;
        assignments += assignment.encode();
    }
    seed(QStringLiteral("books_user_dat"), assignments);
}

void settingsSeeds() {
    Session s;
    Context& ctx = *s.ctx;
    ctx.settings.install.netDataDir = QStringLiteral("/srv/share/t_users/");
    ctx.settings.install.singleUser = false;
    if (!writeNetDat(ctx) || !writeUserPreferences(ctx)) fail("settings did not write");
    seed(QStringLiteral("netdat"), fileBytes(appPath(QStringLiteral("net.dat"))));
    seed(QStringLiteral("userdat"), fileBytes(appPath(QStringLiteral("user.dat"))));
    NetConfig config;
    seed(QStringLiteral("netconfig"), config.lines().join(QStringLiteral("\r\n")).toLatin1());
    config.automaticAnalysis = false;
    config.adminMayDeleteBooks = true;
    config.statisticsPeriodDays = 7;
    const QString path = appPath(QStringLiteral("netconfig.dat"));
    if (!writeTextLines(path, config.lines())) fail("netconfig.dat did not write");
    seed(QStringLiteral("netconfig"), fileBytes(path));
}

void barsSeeds() {
    QMainWindow window;
    for (const char* name : {"Bar_Principal", "Bar_Libro", "Bar_Edicion"}) {
        QToolBar* bar = window.addToolBar(QString::fromLatin1(name));
        bar->setObjectName(QString::fromLatin1(name));
        bar->addAction(QStringLiteral("Action"));
    }
    const QString path = appPath(QStringLiteral("bars.dat"));
    if (!saveBarsLayout(window, path)) fail("bars.dat did not write");
    seed(QStringLiteral("bars_dat"), fileBytes(path));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_seedmaker CORPUS_DIR BOOK...\n");
        return 2;
    }
    startProcess(&argc, &argv, true);
    corpus = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i)
        bookSeeds(QString::fromLocal8Bit(argv[i]));
    historySeeds();
    activitySeeds();
    registerSeeds();
    settingsSeeds();
    barsSeeds();
    return 0;
}
