// Opening, saving and closing the book on the desk, and the end of a session.
#include "bookfiles/activity.h"
#include "shell/filenames.h"
#include "shell/textfile.h"
#include "study/bookfixture.h"
#include "study/openbook.h"
#include "study/session.h"
#include "study/unsavedwork.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// A library of two books, "Uno" and "Dos", in books/.
struct Desk : BookDesk {
    // Adds the two books to the library that the book member was given; the tests open them
    // through that member.
    Desk() {
        addBook(QStringLiteral("Uno"));
        addBook(QStringLiteral("Dos"));
    }
    // The last-modified time of a book's container. It is used to show that a save that packs
    // nothing leaves the file untouched.
    QDateTime modified(const QString& name) const {
        return QFileInfo(container(name)).lastModified();
    }
    // Moves the fake clock forward by whole minutes; periodic saves are judged against it.
    void later(int minutes) { clock.moment = clock.moment.addSecs(minutes * 60); }
    OpenBook book{ctx, library};
};

// The working files that every open must unpack and every close must delete.
const QStringList Members = {"database.db", "database.mb", "paramdb.dat", "historic.db",
                             "notepad.dat", "cover.jpg",   "image.bmp"};

// A history day record for the midnight that starts the date, with every answer right and so 100
// percent.
DayRecord dayOf(const QDate& date, qint32 answers) {
    DayRecord d;
    d.day = toDayCount(date, QTime(0, 0));
    d.answers = answers;
    d.rightAnswers = answers;
    d.percentage = 100;
    return d;
}
} // namespace

class TestOpenBook : public QObject {
    Q_OBJECT
private slots:
    // Opening emits opened (with the book's name) and indexChanged once each, makes the book the
    // library's current one and logs it. Closing emits closed once and deletes every working file.
    // A close with no book open emits nothing.
    void openingUnpacksAndClosingDeletesTheWorkingFiles() {
        Desk desk;
        QSignalSpy opened(&desk.book, &OpenBook::opened);
        QSignalSpy indexChanged(&desk.book, &OpenBook::indexChanged);
        QSignalSpy closed(&desk.book, &OpenBook::closed);
        QVERIFY(desk.book.open(QStringLiteral("Dos")) == OpenResult::Opened);
        QCOMPARE(desk.book.name(), QStringLiteral("Dos"));
        QCOMPARE(desk.book.entry(), desk.library.firstBookEntry(QStringLiteral("Dos")));
        QCOMPARE(desk.library.currentBook, desk.book.entry());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(indexChanged.size(), 1);
        QCOMPARE(opened[0][0].toString(), QStringLiteral("Dos"));
        QVERIFY(desk.logLines().contains(QStringLiteral("PRC book open: Dos")));
        for (const QString& member : Members)
            QVERIFY2(desk.working(member), qPrintable(member));
        QVERIFY(!desk.book.cover().isNull());
        QCOMPARE(desk.book.info().notepad, QStringLiteral("Notas"));
        QCOMPARE(desk.book.info().header.title, QStringLiteral("Title"));
        // The size text is the container's size in the current locale, formatted by the same
        // bookSizeText the index test covers.
        QCOMPARE(desk.book.sizeText(),
                 bookSizeText(QFileInfo(desk.container("Dos")).size(), QLocale()));
        QVERIFY(desk.book.records().isOpen());
        // The events stay paused only while the book opens.
        QCOMPARE(desk.ctx.settings.run.eventsEnabled, quint8(1));

        desk.book.close();
        QVERIFY(!desk.book.isOpen());
        QCOMPARE(closed.size(), 1);
        for (const QString& member : Members)
            QVERIFY2(!desk.working(member), qPrintable(member));
        desk.book.close(); // closing nothing says nothing
        QCOMPARE(closed.size(), 1);
    }

    // The index is built with its status text and no more than one progress step per
    // percent; a 23rd topic is counted under topic 22 and told once.
    void openingBuildsTheIndex_data() {
        // Rows give the topic names the records cycle through, the record count, the topics the
        // index keeps and the number of overflow messages. Past 22 topics the message comes once,
        // however many topics spill over.
        QTest::addColumn<int>("topics");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("topicCount");
        QTest::addColumn<int>("overflowMessages");
        QTest::newRow("without records") << 1 << 0 << 0 << 0;
        QTest::newRow("one topic") << 1 << 5 << 1 << 0;
        QTest::newRow("22 topics") << 22 << 300 << 22 << 0;
        QTest::newRow("23 topics") << 23 << 300 << 22 << 1;
        QTest::newRow("40 topics") << 40 << 300 << 22 << 1;
    }
    void openingBuildsTheIndex() {
        QFETCH(int, topics);
        QFETCH(int, records);
        QFETCH(int, topicCount);
        QFETCH(int, overflowMessages);
        BookDesk desk;
        BookRecipe recipe;
        recipe.records = topicsRecords(topics, records);
        QVERIFY(desk.addBook(QStringLiteral("Temas"), recipe));
        OpenBook book(desk.ctx, desk.library);
        QVERIFY(book.open(QStringLiteral("Temas")) == OpenResult::Opened);
        QCOMPARE(book.index().recordCount(), records);
        QCOMPARE(book.index().topicCount(), topicCount);
        QCOMPARE(book.index().topic(0).name, QStringLiteral("E233"));
        // As in the index test, only a one-topic book opens with its topic ticked.
        QCOMPARE(book.index().isSelected(1), topicCount == 1);
        QCOMPARE(desk.messagesWith(QStringLiteral("E54")), overflowMessages);
        // The overflow notice is the only message an open raises here, and it is informational.
        QCOMPARE(desk.feedback.messages.size(), overflowMessages);
        if (overflowMessages) QCOMPARE(desk.feedback.messages[0].kind, MessageKind::Information);
        // The build shows status E108 and clears it at the end, and the progress bar ends hidden.
        QVERIFY(desk.feedback.statusTexts.contains(QStringLiteral("E108")));
        QVERIFY(desk.feedback.statusTexts.last().isEmpty());
        QVERIFY(!desk.feedback.progressVisible);
        // The unpack shows its own progress; the index adds at most one step per percent
        // (never one per record).
        QVERIFY(desk.feedback.progress.size() <= 2 * 101);
        // Even an overflow is not fatal.
        QCOMPARE(desk.ctx.settings.run.fatalError, false);
    }

    // The book's parameters and history are read at open. The parameter file gives a pool of 10 to
    // 200 and a first ask of 7, and two day records are written for the two days before today.
    void openingLoadsParametersAndHistory() {
        BookDesk desk;
        BookRecipe recipe;
        recipe.parameters = parametersFile(10, 200, 7);
        const QDate today = desk.clock.moment.date();
        recipe.history = encodeDayRecord(dayOf(today.addDays(-2), 5)) +
                         encodeDayRecord(dayOf(today.addDays(-1), 3));
        QVERIFY(desk.addBook(QStringLiteral("Uno"), recipe));
        OpenBook book(desk.ctx, desk.library);
        QVERIFY(book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        QCOMPARE(book.parameters().poolMin, quint16(10));
        QCOMPARE(book.parameters().poolMax, quint16(200));
        QCOMPARE(book.parameters().asks[0], quint8(7));
        const int yesterday = DailyHistory::indexOf(today.addDays(-1));
        QCOMPARE(book.history().entry(yesterday).answers, 3);
        // answersTotal runs through the history: 5 answers two days ago plus 3 yesterday give 8.
        QCOMPARE(book.history().entry(yesterday).answersTotal, 8);
        // The save clock starts at the moment of opening, and the session counters start empty.
        QCOMPARE(book.saveClock(), desk.clock.moment);
        QVERIFY(book.session().isEmpty());

        // Page 7 writes paramdb.dat; the practice reads it again.
        QVERIFY(writeParameters(
            desk.ctx, desk.path(QStringLiteral("paramdb.dat")),
            *parseParameters(*readTextLines(desk.path(QStringLiteral("sources/paramdb.dat")))),
            35));
        // reloadParameters reads paramdb.dat again after it was rewritten from
        // sources/paramdb.dat, and the first ask is still 7.
        QVERIFY(book.reloadParameters());
        QCOMPARE(book.parameters().asks[0], quint8(7));
    }

    // A pool maximum that does not exceed the minimum never reaches the practice.
    void aPoolWithoutRoomGivesTheDefaults_data() {
        // Rows pair the book's paramdb.dat with an installed param.dat (an empty value means
        // none). They give the pool maximum and first ask the practice ends up with, and the one
        // log line expected. A book whose maximum does not exceed its minimum takes param.dat when
        // that file has room, and otherwise the built-in defaults, which give a maximum of 300 and
        // a first ask of 5.
        QTest::addColumn<QByteArray>("book");
        QTest::addColumn<QByteArray>("defaults"); // param.dat; empty: none
        QTest::addColumn<int>("poolMax");
        QTest::addColumn<int>("firstAsk");
        QTest::addColumn<QString>("logged");
        QTest::newRow("sound book")
            << parametersFile(0, 300, 9) << parametersFile(0, 100, 4) << 300 << 9 << QString();
        QTest::newRow("maximum equal to minimum")
            << parametersFile(300, 300, 9) << parametersFile(0, 100, 4) << 100 << 4
            << QStringLiteral("PRC book pool 300..300: defaults of param.dat");
        QTest::newRow("maximum under minimum, no defaults")
            << parametersFile(500, 20, 9) << QByteArray() << 300 << 5
            << QStringLiteral("PRC book pool 500..20: built-in defaults");
        QTest::newRow("defaults without room either")
            << parametersFile(0, 0, 9) << parametersFile(50, 50, 4) << 300 << 5
            << QStringLiteral("PRC book pool 0..0: built-in defaults");
    }
    void aPoolWithoutRoomGivesTheDefaults() {
        QFETCH(QByteArray, book);
        QFETCH(QByteArray, defaults);
        QFETCH(int, poolMax);
        QFETCH(int, firstAsk);
        QFETCH(QString, logged);
        BookDesk desk;
        // An empty defaults column means there is no param.dat at all.
        if (defaults.isEmpty())
            QFile::remove(desk.path(QStringLiteral("param.dat")));
        else
            desk.write(QStringLiteral("param.dat"), defaults);
        BookRecipe recipe;
        recipe.parameters = book;
        QVERIFY(desk.addBook(QStringLiteral("Uno"), recipe));
        OpenBook open(desk.ctx, desk.library);
        QVERIFY(open.open(QStringLiteral("Uno")) == OpenResult::Opened);
        QCOMPARE(int(open.parameters().poolMax), poolMax);
        // Whatever the source, the pool the practice gets always has room.
        QVERIFY(open.parameters().poolMax > open.parameters().poolMin);
        QCOMPARE(int(open.parameters().asks[0]), firstAsk);
        const QStringList poolLines = desk.logLines().filter(QStringLiteral("PRC book pool"));
        // Exactly one pool log line when defaults were taken, and none for a sound book.
        QCOMPARE(poolLines, logged.isEmpty() ? QStringList() : QStringList{logged});
        // The book's own file is left as it was: only the practice takes the defaults.
        QCOMPARE(desk.read(QStringLiteral("paramdb.dat")), book);
        QVERIFY(!desk.ctx.settings.run.fatalError);
    }

    // The built-in parameters must equal the param.dat installed under TESSERA_DATA_DIR, parsed
    // the same way a book's file is.
    void theBuiltInDefaultsAreTheInstalledOnes() {
        const auto lines = readTextLines(QStringLiteral(TESSERA_DATA_DIR "/param.dat"));
        QVERIFY(lines);
        QCOMPARE(builtInParameters(), *parseParameters(*lines));
    }

    // A periodic save packs only what changed, keeps the container's backup and the visit
    // goes on where it was.
    void periodicSave_data() {
        // Each row names one change to the open book, the minutes the clock moves before the save,
        // whether the save is forced, whether events are enabled and whether a pack is expected. A
        // change packs after 20 minutes but not after 14. A forced save skips the wait but still
        // needs a change, disabled events stop even a forced save, and study time alone is not a
        // change.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("events");
        QTest::addColumn<bool>("packs");
        QTest::newRow("nothing changed") << "" << 20 << false << true << false;
        QTest::newRow("nothing changed, forced") << "" << 0 << true << true << false;
        QTest::newRow("answers") << "answers" << 20 << false << true << true;
        QTest::newRow("answers before the interval") << "answers" << 14 << false << true << false;
        QTest::newRow("answers, forced") << "answers" << 0 << true << true << true;
        QTest::newRow("answers while events are off") << "answers" << 20 << true << false << false;
        QTest::newRow("records added") << "added" << 20 << false << true << true;
        QTest::newRow("vocabulary") << "vocabulary" << 20 << false << true << true;
        QTest::newRow("a record written") << "record" << 20 << false << true << true;
        QTest::newRow("notepad") << "notepad" << 20 << false << true << true;
        QTest::newRow("marked changed") << "marked" << 20 << false << true << true;
        QTest::newRow("study time alone") << "time" << 20 << false << true << false;
    }
    void periodicSave() {
        QFETCH(QString, change);
        QFETCH(int, minutes);
        QFETCH(bool, force);
        QFETCH(bool, events);
        QFETCH(bool, packs);
        Desk desk;
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        const QByteArray before = desk.containerBytes(QStringLiteral("Uno"));
        const QDateTime stamp = desk.modified(QStringLiteral("Uno"));
        // Reading record 2 puts the record file at a position the save must restore.
        QVERIFY(desk.book.records().read(2));
        SessionCounters& session = desk.book.session();
        if (change == QLatin1String("answers")) session.answers = 3;
        if (change == QLatin1String("added")) session.recordsAdded = 1;
        if (change == QLatin1String("vocabulary")) session.basicChange = -1;
        if (change == QLatin1String("time")) session.studyTime = 0.01;
        if (change == QLatin1String("notepad")) desk.book.setNotepad(QStringLiteral("Otra nota"));
        if (change == QLatin1String("marked")) desk.book.markChanged();
        if (change == QLatin1String("record")) {
            desk.book.records().buffer().PregTot = 40;
            QVERIFY(desk.book.records().writeBack());
        }
        // Events are off only in the row that expects no pack despite having answers and force.
        desk.ctx.settings.run.eventsEnabled = events ? 1 : 0;
        desk.later(minutes);
        // With the backup gone, any backup found after the save can only come from this save.
        QFile::remove(desk.backup(QStringLiteral("Uno")));

        // saveIfDue reports whether it packed. Either way the book stays open, with no error
        // number and no message.
        QCOMPARE(desk.book.saveIfDue(force), packs);
        QVERIFY(desk.book.isOpen());
        QCOMPARE(desk.ctx.settings.run.errorNumber, 0);
        QVERIFY(desk.feedback.messages.isEmpty());
        for (const QString& member : Members)
            QVERIFY2(desk.working(member), qPrintable(member));
        // The record file is open again at the record it stood on.
        QCOMPARE(desk.book.records().position(), 2);
        QVERIFY(desk.book.records().readNext());
        // Without a pack, the container keeps its bytes and its timestamp, no backup appears, and
        // the save clock still reads the moment of opening.
        if (!packs) {
            QCOMPARE(desk.containerBytes(QStringLiteral("Uno")), before);
            QCOMPARE(desk.modified(QStringLiteral("Uno")), stamp);
            QVERIFY(!QFile::exists(desk.backup(QStringLiteral("Uno"))));
            QCOMPARE(desk.book.saveClock(), desk.clock.moment.addSecs(-minutes * 60));
            return;
        }
        // Packing keeps the container it replaced as the backup.
        QVERIFY(QFile::exists(desk.backup(QStringLiteral("Uno"))));
        QCOMPARE(desk.read(QStringLiteral("backup/Uno.bak")), before);
        // A pack moves the save clock to now, which starts the next interval.
        QCOMPARE(desk.book.saveClock(), desk.clock.moment);
        if (change == QLatin1String("notepad"))
            QCOMPARE(decodeNotepad(desk.member(QStringLiteral("Uno"), Notepad)),
                     QStringLiteral("Otra nota"));
        if (change == QLatin1String("record"))
            QCOMPARE(
                decodeRecord(desk.member(QStringLiteral("Uno"), Records).mid(2200, 2200)).PregTot,
                40);
        // Saved now: the next save has nothing to pack.
        desk.later(20);
        // Twenty minutes later, with nothing new since the pack, the save packs nothing.
        QVERIFY(!desk.book.saveIfDue());
    }

    // A due save with the pack made to fail returns false with error 37, shows no message box and
    // does not stop the program.
    void aFailedSaveLeavesTheBookAsItWas() {
        Desk desk;
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        const QByteArray before = desk.containerBytes(QStringLiteral("Uno"));
        desk.book.session().answers = 2;
        desk.book.setPackFault(3000);
        desk.later(20);
        QVERIFY(!desk.book.saveIfDue());
        QCOMPARE(desk.ctx.settings.run.errorNumber, 37);
        QVERIFY(desk.feedback.messages.isEmpty());
        QVERIFY(!desk.ctx.settings.run.fatalError);
        // The person sees that nothing reaches the book, and where.
        const QString folder = QDir::toNativeSeparators(desk.path(QStringLiteral("books")));
        QCOMPARE(desk.feedback.statusTexts.last(),
                 desk.ctx.entry(OpenBook::SaveFailedStatus) + QLatin1Char(' ') + folder);
        // The warning joins the same entry and folder with a newline instead of the space the
        // status text uses.
        const QStringList warned{desk.ctx.entry(OpenBook::SaveFailedStatus) + QLatin1Char('\n') +
                                 folder};
        QCOMPARE(desk.feedback.warnings, warned);
        // The next answers do not pack again until the next interval.
        const QString failed = QStringLiteral("PRC save failed: ") + folder;
        QCOMPARE(desk.logLines().count(failed), 1);
        // Five minutes after the failed try the save is not yet due, so nothing new is logged.
        desk.later(5);
        QVERIFY(!desk.book.saveIfDue());
        QCOMPARE(desk.logLines().count(failed), 1);
        // Sixteen minutes after the failed try the interval has passed, so the save tries and
        // fails again. That logs a second failure but gives no second warning.
        desk.later(11);
        QVERIFY(!desk.book.saveIfDue());
        QCOMPARE(desk.logLines().count(failed), 2);
        QCOMPARE(desk.feedback.warnings, warned); // told once in a box, then in the status bar
        // Neither failed try touched the container, and the working files stay in use.
        QCOMPARE(desk.containerBytes(QStringLiteral("Uno")), before);
        QVERIFY(desk.book.isOpen());
        QVERIFY(desk.book.records().read(1));
        for (const QString& member : Members)
            QVERIFY2(desk.working(member), qPrintable(member));
        // The next save, once the fault is gone, packs what the failed one could not.
        QVERIFY(desk.book.hasUnsavedChanges());
        // A fault of −1 lets the pack succeed again.
        desk.book.setPackFault(-1);
        // Removing the backup makes the one checked next come from this save; it equals the
        // container from before both failures.
        QFile::remove(desk.backup(QStringLiteral("Uno")));
        QVERIFY(desk.book.saveIfDue(true));
        QCOMPARE(desk.read(QStringLiteral("backup/Uno.bak")), before);
        QVERIFY(!desk.book.hasUnsavedChanges());
        // A successful save clears the status text the failure left.
        QCOMPARE(desk.feedback.statusTexts.last(), QString());
    }

    // Closing a book with session answers appends today's day record to its history and packs the
    // notepad. It keeps the container it replaced as the backup and logs its steps in this order.
    void closingAppendsTheSessionAndPacks() {
        Desk desk;
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        const QByteArray before = desk.containerBytes(QStringLiteral("Uno"));
        desk.book.session().answers = 4;
        desk.book.session().rightAnswers = 3;
        desk.book.setNotepad(QStringLiteral("Cerrado"));
        desk.book.close();
        QCOMPARE(desk.read(QStringLiteral("backup/Uno.bak")), before);
        const QByteArray history = desk.member(QStringLiteral("Uno"), History);
        // The book's history started empty, so it now holds exactly one day record.
        QCOMPARE(history.size(), day::Size);
        const DayRecord today = decodeDayRecord(history);
        QCOMPARE(today.answers, 4);
        QCOMPARE(today.rightAnswers, 3);
        // 3 right out of 4 answers gives 75 percent.
        QCOMPARE(today.percentage, 75);
        QCOMPARE(today.day, toDayCount(desk.clock.moment.date(), QTime(0, 0)));
        QCOMPARE(decodeNotepad(desk.member(QStringLiteral("Uno"), Notepad)),
                 QStringLiteral("Cerrado"));
        // The record file is packed back unchanged.
        QCOMPARE(desk.member(QStringLiteral("Uno"), Records),
                 recordFile(BookRecipe().records, desk.clock.moment));
        QString missing;
        QVERIFY2(linesInOrder(desk.logLines(),
                              {"MIN bk close", "MIN File_Database_DB cl ok",
                               "MIN File_Database_IMG cl ok", "MIN save ok", "MIN book cp",
                               "MIN book cp ok", "PRC book close"},
                              &missing),
                 qPrintable(missing));
        // A single-user close writes no multi-user steps.
        QVERIFY(desk.logLines().filter(QStringLiteral("MIN multiuser")).isEmpty());
        QVERIFY(desk.feedback.messages.isEmpty());
        // Reopened, the book shows its session in the history.
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        const int k = DailyHistory::indexOf(desk.clock.moment.date());
        QCOMPARE(desk.book.history().entry(k).answers, 4);
        QCOMPARE(desk.book.info().notepad, QStringLiteral("Cerrado"));
    }

    // A pack that fails at close sets the fatal error 33 and shows one message naming the
    // container. The container is left as it was, and the book still ends up closed.
    void aFailedCloseIsError33() {
        Desk desk;
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        const QByteArray before = desk.containerBytes(QStringLiteral("Uno"));
        desk.book.setPackFault(100);
        desk.book.close();
        QCOMPARE(desk.ctx.settings.run.errorNumber, 33);
        QVERIFY(desk.ctx.settings.run.fatalError);
        QCOMPARE(desk.feedback.messages.size(), 1);
        QCOMPARE(desk.feedback.messages[0].text,
                 QStringLiteral("E1: 33\n") +
                     QDir::toNativeSeparators(desk.container(QStringLiteral("Uno"))));
        QCOMPARE(desk.containerBytes(QStringLiteral("Uno")), before);
        QVERIFY(!desk.book.isOpen());
    }

    // Opening a second book first closes and packs the one already open. The closed signal fires
    // once, Uno keeps its new notepad, Dos opens with its own, and the log shows Uno's close
    // before Dos opens.
    void openingAnotherBookPacksTheFirst() {
        Desk desk;
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        desk.book.session().answers = 1;
        desk.book.setNotepad(QStringLiteral("Primero"));
        QSignalSpy closed(&desk.book, &OpenBook::closed);
        QVERIFY(desk.book.open(QStringLiteral("Dos")) == OpenResult::Opened);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(desk.book.name(), QStringLiteral("Dos"));
        QCOMPARE(decodeNotepad(desk.member(QStringLiteral("Uno"), Notepad)),
                 QStringLiteral("Primero"));
        QCOMPARE(desk.book.info().notepad, QStringLiteral("Notas"));
        QString missing;
        QVERIFY2(linesInOrder(desk.logLines(),
                              {"PRC book open: Uno", "MIN book cp", "MIN book cp ok",
                               "PRC book close", "PRC book open: Dos", "DEC start"},
                              &missing),
                 qPrintable(missing));
    }

    void bookEventsGoToTheActivityFileInMultiUserMode_data() {
        QTest::addColumn<bool>("singleUser");
        QTest::newRow("single user") << true;
        QTest::newRow("multi-user") << false;
    }
    // In multi-user mode, an open and a close each append one activity record to stat.dat,
    // carrying the number the network lookup gives the book (17 for "Dos"). In single-user mode
    // stat.dat stays empty.
    void bookEventsGoToTheActivityFileInMultiUserMode() {
        QFETCH(bool, singleUser);
        Desk desk;
        desk.ctx.settings.install.singleUser = singleUser;
        desk.book.setNetworkBookLookup(
            [](const QString& name) { return name == QLatin1String("Dos") ? 17 : 0; });
        QVERIFY(desk.book.open(QStringLiteral("Dos")) == OpenResult::Opened);
        desk.book.close();
        const QByteArray activity = desk.read(QStringLiteral("stat.dat"));
        if (singleUser) {
            QVERIFY(activity.isEmpty());
            return;
        }
        // Exactly two fixed-size records: the open, then the close.
        QCOMPARE(activity.size(), 2 * act::Size);
        const ActivityRecord opened = decodeActivity(activity.left(act::Size));
        const ActivityRecord closed = decodeActivity(activity.mid(act::Size));
        QCOMPARE(opened.kind, ActivityKind::BookOpened);
        QCOMPARE(closed.kind, ActivityKind::BookClosed);
        QCOMPARE(opened.book, 17);
        QCOMPARE(closed.book, 17);
        // The open record is stamped with the clock's day count.
        QCOMPARE(opened.moment, toDayCount(desk.clock.moment));
        QString missing;
        // The activity is written after the book is packed and before the close is logged.
        QVERIFY2(
            linesInOrder(desk.logLines(),
                         {"MIN book cp ok", "MIN multiuser", "MIN multiuser end", "PRC book close"},
                         &missing),
            qPrintable(missing));
    }

    // A damaged book is refused with its error and the program goes on; its backup is
    // offered when it is sound and restores the book, the damaged file kept beside it.
    void aDamagedBookIsRefused_data() {
        // Each of the seven damages is tried three ways: with no usable backup, with a sound
        // backup declined, and with one accepted, which makes 21 rows. The answer of 0 in the
        // first case goes unused, as no question is asked without a sound backup.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("soundBackup");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("restored");
        const QStringList damages = {"cut short",       "torn record", "missing header",
                                     "no file",         "zeros",       "changed parameter byte",
                                     "short parameters"};
        for (const QString& damage : damages) {
            QTest::addRow("%s, no backup", qPrintable(damage)) << damage << false << 0 << false;
            QTest::addRow("%s, backup refused", qPrintable(damage))
                << damage << true << int(AnswerNo) << false;
            QTest::addRow("%s, backup restored", qPrintable(damage))
                << damage << true << int(AnswerYes) << true;
        }
    }
    void aDamagedBookIsRefused() {
        QFETCH(QString, damage);
        QFETCH(bool, soundBackup);
        QFETCH(int, answer);
        QFETCH(bool, restored);
        Desk desk;
        const QByteArray sound = desk.containerBytes(QStringLiteral("Dos"));
        QByteArray damaged;
        // Drops the last 2048 bytes.
        if (damage == QLatin1String("cut short")) damaged = sound.left(sound.size() - 2048);
        // Keeps only the first 1000 bytes.
        if (damage == QLatin1String("missing header")) damaged = sound.left(1000);
        if (damage == QLatin1String("torn record")) {
            BookRecipe recipe;
            // A container whose record file ends in three bytes that make no whole record.
            recipe.rawRecords = recordFile(recipe.records, desk.clock.moment) + "xyz";
            QVERIFY(writeBook(desk, desk.container(QStringLiteral("Dos")), recipe));
            damaged = desk.containerBytes(QStringLiteral("Dos"));
        }
        // A file of the right size that holds only zero bytes.
        if (damage == QLatin1String("zeros")) damaged = QByteArray(sound.size(), '\0');
        if (damage == QLatin1String("changed parameter byte")) {
            // The 40th line of paramdb.dat: a figure becomes a letter.
            const BookHeader header = decodeHeader(sound.left(hdr::BlockSize));
            const qint64 at = memberOffset(header.members, Parameters);
            const QByteArray parameters = sound.mid(at, header.members[Parameters].length);
            qsizetype line = 0;
            // Each pass moves past the next newline. After 39 passes, line is the offset of the
            // 40th line, whose first character is then replaced.
            for (int n = 0; n < 39; ++n)
                line = parameters.indexOf('\n', line) + 1;
            damaged = sound;
            damaged[at + line] = 'x';
        }
        if (damage == QLatin1String("short parameters")) {
            BookRecipe recipe;
            // A container whose parameter file holds only its first half.
            recipe.parameters = recipe.parameters.left(recipe.parameters.size() / 2);
            QVERIFY(writeBook(desk, desk.container(QStringLiteral("Dos")), recipe));
            damaged = desk.containerBytes(QStringLiteral("Dos"));
        }
        if (damage == QLatin1String("no file"))
            QFile::remove(desk.container(QStringLiteral("Dos")));
        else
            desk.write(QStringLiteral("books/Dos.tsb"), damaged);
        // The unsound backup is the first 3000 bytes of the sound container.
        if (soundBackup)
            desk.write(QStringLiteral("backup/Dos.bak"), sound);
        else
            desk.write(QStringLiteral("backup/Dos.bak"), sound.left(3000));
        // The reply given to the question about the backup, if that question is asked.
        desk.feedback.answers = {answer};
        // Uno is opened first, so the failing open of Dos starts with another book already on the
        // desk.
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        QSignalSpy opened(&desk.book, &OpenBook::opened);

        const OpenResult result = desk.book.open(QStringLiteral("Dos"));
        // The error as the person sees it, naming the file, and the program goes on.
        QVERIFY(desk.feedback.messages.size() >= 1);
        QCOMPARE(desk.feedback.messages[0].text,
                 QStringLiteral("E1: 92\n") +
                     QDir::toNativeSeparators(desk.container(QStringLiteral("Dos"))));
        QCOMPARE(desk.feedback.messages[0].kind, MessageKind::Error);
        QVERIFY(!desk.ctx.settings.run.fatalError);
        QCOMPARE(desk.feedback.terminateRequests, 0);
        // damagedError keeps 92 unless the backup restored the book.
        QCOMPARE(desk.book.damagedError(), restored ? 0 : 92);
        // The backup is offered only when it can be read whole.
        QCOMPARE(desk.messagesWith(QStringLiteral("E622")), soundBackup ? 1 : 0);
        // The offer of the backup is the second message, after the error.
        if (soundBackup) QCOMPARE(desk.feedback.messages[1].kind, MessageKind::Question);
        // The book left before stays packed and closed.
        QCOMPARE(desk.read(QStringLiteral("backup/Dos.bak")),
                 soundBackup ? sound : sound.left(3000));
        // The damaged copies kept beside the container, matched by name.
        const QStringList kept = QDir(desk.path(QStringLiteral("books")))
                                     .entryList(QStringList{QStringLiteral("Dos.tsb.damaged*")});
        // When refused, Dos is not open and no book is current. The container, or its absence, is
        // as the damage left it, nothing is kept aside and no working file remains.
        if (!restored) {
            QVERIFY(result == OpenResult::Damaged);
            QVERIFY(!desk.book.isOpen());
            QCOMPARE(opened.size(), 0);
            QCOMPARE(desk.library.currentBook, 0);
            QCOMPARE(QFile::exists(desk.container(QStringLiteral("Dos"))),
                     damage != QLatin1String("no file"));
            QCOMPARE(desk.containerBytes(QStringLiteral("Dos")), damaged);
            QVERIFY(kept.isEmpty());
            for (const QString& member : Members)
                QVERIFY2(!desk.working(member), qPrintable(member));
            return;
        }
        // When restored, Dos opens from the backup's bytes with the recipe's records. The damaged
        // container is kept as Dos.tsb.damaged, unless there was no file to keep.
        QVERIFY(result == OpenResult::Opened);
        QVERIFY(desk.book.isOpen());
        QCOMPARE(desk.book.name(), QStringLiteral("Dos"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(desk.book.index().recordCount(), BookRecipe().records.size());
        QCOMPARE(desk.containerBytes(QStringLiteral("Dos")), sound);
        if (damage == QLatin1String("no file")) {
            QVERIFY(kept.isEmpty());
        } else {
            QCOMPARE(kept, QStringList{QStringLiteral("Dos.tsb.damaged")});
            QCOMPARE(desk.read(QStringLiteral("books/Dos.tsb.damaged")), damaged);
        }
    }

    // A second damage of the same book keeps the first damaged file too.
    void damagedFilesAreNeverOverwritten() {
        // A restore must not overwrite an earlier damaged copy. With Dos.tsb.damaged already
        // present, the current container goes to Dos.tsb.damaged2.
        Desk desk;
        const QByteArray sound = desk.containerBytes(QStringLiteral("Dos"));
        desk.write(QStringLiteral("books/Dos.tsb.damaged"), "first");
        desk.write(QStringLiteral("books/Dos.tsb"), "second");
        desk.write(QStringLiteral("backup/Dos.bak"), sound);
        QVERIFY(desk.book.backupIsSound(QStringLiteral("Dos")));
        QVERIFY(desk.book.restoreFromBackup(QStringLiteral("Dos")));
        QCOMPARE(desk.read(QStringLiteral("books/Dos.tsb.damaged")), QByteArray("first"));
        QCOMPARE(desk.read(QStringLiteral("books/Dos.tsb.damaged2")), QByteArray("second"));
        QCOMPARE(desk.containerBytes(QStringLiteral("Dos")), sound);
        // "Tres" has neither a container nor a backup here, so its restore fails.
        QVERIFY(!desk.book.restoreFromBackup(QStringLiteral("Tres")));
    }

    // A restore cut off by a kill leaves the book under its name, its backup and the
    // damaged file; the twin a cut-off copy leaves is removed by the next start.
    void aRestoreCutOffLosesNoFile() {
        Desk desk;
        const QByteArray sound = desk.containerBytes(QStringLiteral("Dos"));
        const QByteArray damaged = sound.left(sound.size() - 2048);
        desk.write(QStringLiteral("books/Dos.tsb"), damaged);
        desk.write(QStringLiteral("backup/Dos.bak"), sound);
        // With a restore stop set, the restore fails, and the book, its damaged copy and its
        // backup all keep their bytes.
        desk.book.setRestoreStop(1);
        QVERIFY(!desk.book.restoreFromBackup(QStringLiteral("Dos")));
        QCOMPARE(desk.containerBytes(QStringLiteral("Dos")), damaged);
        QCOMPARE(desk.read(QStringLiteral("books/Dos.tsb.damaged")), damaged);
        QCOMPARE(desk.read(QStringLiteral("backup/Dos.bak")), sound);

        // A copy or a pack cut off midway; the twin of a book the library does not hold
        // is not ours to remove.
        desk.write(QStringLiteral("books/Dos.tsb.~tw"), sound.left(4096));
        desk.write(QStringLiteral("books/Uno.tsb.~tw"), "cut");
        desk.write(QStringLiteral("books/Tres.tsb.~tw"), "someone else's");
        // Only twins of books the library holds are removed: two here, while Tres's twin stays.
        QCOMPARE(removeStaleTwins(desk.ctx, desk.library), 2);
        QVERIFY(!QFile::exists(desk.path(QStringLiteral("books/Dos.tsb.~tw"))));
        QVERIFY(!QFile::exists(desk.path(QStringLiteral("books/Uno.tsb.~tw"))));
        QVERIFY(QFile::exists(desk.path(QStringLiteral("books/Tres.tsb.~tw"))));

        // A stop of −1 lets the restore run through. The damaged copy from the cut-off try stays,
        // and the current damaged container goes to Dos.tsb.damaged2.
        desk.book.setRestoreStop(-1);
        QVERIFY(desk.book.restoreFromBackup(QStringLiteral("Dos")));
        QCOMPARE(desk.containerBytes(QStringLiteral("Dos")), sound);
        QCOMPARE(desk.read(QStringLiteral("books/Dos.tsb.damaged")), damaged);
        QCOMPARE(desk.read(QStringLiteral("books/Dos.tsb.damaged2")), damaged);
    }

    // Notes being typed reach the working notepad a moment after the last key, with no
    // save or answer: a kill while the notepad is open keeps them.
    void notesBeingTypedReachTheWorkingFiles() {
        // Two edits in a row, of which only the later text has to reach notepad.dat. QTRY_COMPARE
        // keeps the event loop running and retries until a timeout, so the write may come on a
        // timer rather than at once.
        Desk desk;
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        desk.book.setNotepad(QStringLiteral("Apuntes a med"));
        desk.book.setNotepad(QStringLiteral("Apuntes a medias"));
        QTRY_COMPARE(decodeNotepad(desk.read(QStringLiteral("notepad.dat"))),
                     QStringLiteral("Apuntes a medias"));
    }

    // A run that ends with the book still open (a kill, a crash, a fatal error) leaves its
    // working files and the marker of the visit; the next start offers the work, naming
    // the book: "Yes" packs it into the book, "No" keeps it aside, and so does a pack
    // that cannot reach the book.
    void workLeftByAVisitIsOfferedAtTheNextStart_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("folderGone"); // a file stands where the book's folder was
        QTest::addColumn<bool>("packed");
        QTest::newRow("yes packs it into the book") << int(AnswerYes) << false << true;
        QTest::newRow("no keeps it aside") << int(AnswerNo) << false << false;
        QTest::newRow("a pack that fails keeps it aside") << int(AnswerYes) << true << false;
    }
    // The visit runs in an inner scope, and its OpenBook is destroyed without a close, which
    // leaves the working files and visit.dat behind.
    void workLeftByAVisitIsOfferedAtTheNextStart() {
        QFETCH(int, answer);
        QFETCH(bool, folderGone);
        QFETCH(bool, packed);
        Desk desk;
        {
            OpenBook visit(desk.ctx, desk.library);
            QVERIFY(visit.open(QStringLiteral("Uno")) == OpenResult::Opened);
            visit.session().answers = 1;
            desk.later(20);
            // The periodic save packs the first answer, so the work left behind is only what comes
            // after it.
            QVERIFY(visit.saveIfDue()); // a periodic save on the way
            QVERIFY(visit.records().read(2));
            // After the save, record 2 gets level 7, and the counters, the notepad and the
            // header's author all change; none of this is packed before the scope ends.
            visit.records().buffer().Nivel = 7;
            QVERIFY(visit.records().writeBack());
            visit.session().answers = 3;
            visit.session().rightAnswers = 2;
            visit.setNotepad(QStringLiteral("Apuntes"));
            visit.header().author = QStringLiteral("Ana");
            QVERIFY(!visit.saveIfDue()); // not due: only the marker follows
        }                                // the run ends here, the book still open
        // The container and the working records as the run left them, to compare with after
        // recovery.
        const QByteArray before = desk.containerBytes(QStringLiteral("Uno"));
        const QByteArray records = desk.read(QStringLiteral("database.db"));
        QVERIFY(desk.working(QStringLiteral("visit.dat")));
        // A file put where the books folder was makes the pack fail.
        if (folderGone) {
            QVERIFY(QDir(desk.path(QStringLiteral("books"))).removeRecursively());
            desk.write(QStringLiteral("books"), "not a folder");
        }

        desk.feedback.answers = {answer};
        // Recovery asks once, naming the book in quotes, and reports the book and the outcome.
        const LeftWorkResult result = recoverLeftWork(desk.ctx);
        QCOMPARE(result.book, QStringLiteral("Uno"));
        QVERIFY(!desk.feedback.messages.isEmpty());
        QCOMPARE(desk.feedback.messages[0].text,
                 desk.ctx.entry(leftwork::Question) + QStringLiteral(" \"Uno\"?"));
        QCOMPARE(desk.feedback.messages[0].kind, MessageKind::Question);
        QVERIFY(!desk.ctx.settings.run.fatalError);
        // Nothing is left for the next unpack to throw away, and nothing is asked twice.
        QVERIFY(!desk.working(QStringLiteral("visit.dat")));
        for (const QString& member : Members)
            QVERIFY2(!desk.working(member), qPrintable(member));
        if (packed) {
            QVERIFY(result.outcome == LeftWork::Packed);
            QCOMPARE(desk.feedback.messages.size(), 1);
            // Yes packs the left work into the book: the records, today's history with the
            // counters as the run left them, the notepad and the header's author. The previous
            // container becomes the backup.
            QCOMPARE(desk.member(QStringLiteral("Uno"), Records), records);
            const DayRecord today = decodeDayRecord(desk.member(QStringLiteral("Uno"), History));
            QCOMPARE(today.answers, 3);
            QCOMPARE(today.rightAnswers, 2);
            QCOMPARE(decodeNotepad(desk.member(QStringLiteral("Uno"), Notepad)),
                     QStringLiteral("Apuntes"));
            QCOMPARE(decodeHeader(desk.containerBytes(QStringLiteral("Uno")).left(hdr::BlockSize))
                         .author,
                     QStringLiteral("Ana"));
            QCOMPARE(desk.read(QStringLiteral("backup/Uno.bak")), before);
            return;
        }
        // Otherwise the work is kept aside in a folder under the install directory named by the
        // FolderName entry, holding every working file and visit.dat. An information message
        // starting with the KeptNotice entry follows the question.
        QVERIFY(result.outcome == LeftWork::KeptAside);
        const QString kept = result.keptFolder;
        QVERIFY2(kept.startsWith(subdirectory(desk.ctx.settings.install.appDir,
                                              desk.ctx.entry(leftwork::FolderName))),
                 qPrintable(kept));
        QFile keptRecords(kept + QStringLiteral("database.db"));
        QVERIFY(keptRecords.open(QIODevice::ReadOnly));
        QCOMPARE(keptRecords.readAll(), records);
        for (const QString& member : Members + QStringList{QStringLiteral("visit.dat")})
            QVERIFY2(QFile::exists(kept + member), qPrintable(member));
        QCOMPARE(desk.feedback.messages.size(), 2);
        QCOMPARE(desk.feedback.messages[1].kind, MessageKind::Information);
        QVERIFY(desk.feedback.messages[1].text.startsWith(desk.ctx.entry(leftwork::KeptNotice)));
        // When the work is kept aside, the book's container is left as it was.
        if (!folderGone) QCOMPARE(desk.containerBytes(QStringLiteral("Uno")), before);
    }

    // A record rewrite puts its picture twin and then its record twin in place under a
    // mark; wherever a kill stops it, the next start finishes the move before the work is
    // packed, so the book never gets records that point into another picture store.
    void aRecordRewriteCutOffIsFinishedAtTheNextStart_data() {
        // Each row lists the files that already stood in their final place when the run ended.
        // "database.db gone" means the old record file was already removed while its twin had not
        // yet moved in.
        QTest::addColumn<QStringList>("moved");
        QTest::newRow("nothing moved yet") << QStringList{};
        QTest::newRow("pictures moved") << QStringList{"database.mb"};
        QTest::newRow("records gone aside") << QStringList{"database.mb", "database.db gone"};
        QTest::newRow("both moved") << QStringList{"database.mb", "database.db"};
    }
    void aRecordRewriteCutOffIsFinishedAtTheNextStart() {
        QFETCH(QStringList, moved);
        Desk desk;
        QByteArray records;
        QByteArray pictures;
        {
            OpenBook visit(desk.ctx, desk.library);
            QVERIFY(visit.open(QStringLiteral("Uno")) == OpenResult::Opened);
            visit.session().answers = 1;
            visit.saveIfDue();
            // The expected results of the rewrite: the working records plus one new record, and
            // the picture store plus extra bytes.
            records = desk.read(QStringLiteral("database.db")) +
                      encodeRecord(newRecord(desk.clock.moment));
            pictures = desk.read(QStringLiteral("database.mb")) + "new picture";
        } // the run ends here, while the twins move in
        // The empty database.~mv marks a move that is under way.
        desk.write(QStringLiteral("database.~mv"), QByteArray());
        // Pictures first, then records. Each goes under its final name if it had already moved,
        // and otherwise under its database2 twin.
        for (const QString& name : {QStringLiteral("database.mb"), QStringLiteral("database.db")}) {
            const QByteArray bytes = name.endsWith(QLatin1String(".db")) ? records : pictures;
            const QString twin =
                QString(name).replace(QLatin1String("database"), QLatin1String("database2"));
            if (moved.contains(name))
                desk.write(name, bytes);
            else
                desk.write(twin, bytes);
            if (moved.contains(name + QStringLiteral(" gone")))
                QVERIFY(QFile::remove(desk.path(name)));
        }

        desk.feedback.answers = {AnswerYes};
        // Yes packs the book with the rewrite finished: both new files reach it, and the mark and
        // both twins are gone.
        QVERIFY(recoverLeftWork(desk.ctx).outcome == LeftWork::Packed);
        QCOMPARE(desk.member(QStringLiteral("Uno"), Records), records);
        QCOMPARE(desk.member(QStringLiteral("Uno"), Pictures), pictures);
        for (const char* left : {"database.~mv", "database2.db", "database2.mb"})
            QVERIFY2(!desk.working(QLatin1String(left)), left);
    }

    // A closing whose pack fails (here the book's folder was deleted) ends the program
    // with error 33; the end of the session keeps the working files, and the next start
    // brings the book back with the visit counted once.
    void aFailedCloseLeavesTheWorkForTheNextStart() {
        // With the books folder deleted, ending the session cannot pack. Error 33 is fatal, and
        // every working file and visit.dat stay for the next start.
        Desk desk;
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        desk.book.session().answers = 2;
        desk.book.session().rightAnswers = 2;
        QVERIFY(QDir(desk.path(QStringLiteral("books"))).removeRecursively());
        endUserSession(desk.ctx, desk.book);
        QCOMPARE(desk.ctx.settings.run.errorNumber, 33);
        QVERIFY(desk.ctx.settings.run.fatalError);
        for (const QString& member : Members + QStringList{QStringLiteral("visit.dat")})
            QVERIFY2(desk.working(member), qPrintable(member));

        // Clearing the fatal flag begins the next start on the same desk.
        desk.ctx.settings.run.fatalError = false; // the next start
        desk.feedback.answers = {AnswerYes};
        QVERIFY(recoverLeftWork(desk.ctx).outcome == LeftWork::Packed);
        QCOMPARE(decodeDayRecord(desk.member(QStringLiteral("Uno"), History)).answers, 2);
        QCOMPARE(desk.member(QStringLiteral("Uno"), History).size(), day::Size);
        // The recovery pack has written the container back, so the book opens again.
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
    }

    // Work of a multi-user session is never packed by whoever starts next: it goes aside.
    void workOfAMultiUserSessionGoesAside() {
        // Left work from a multi-user session goes aside without a question. It is put in a folder
        // whose name pairs the book with the user folder, and the container stays as it was.
        Desk desk;
        desk.ctx.settings.install.singleUser = false;
        desk.ctx.settings.install.userFolder = QStringLiteral("user_000003");
        const QByteArray before = desk.containerBytes(QStringLiteral("Uno"));
        {
            OpenBook visit(desk.ctx, desk.library);
            QVERIFY(visit.open(QStringLiteral("Uno")) == OpenResult::Opened);
            visit.session().answers = 1;
            visit.saveIfDue();
        }
        const LeftWorkResult result = recoverLeftWork(desk.ctx);
        QVERIFY(result.outcome == LeftWork::KeptAside);
        QVERIFY(result.keptFolder.contains(QStringLiteral("Uno user_000003")));
        QVERIFY(QFile::exists(result.keptFolder + QStringLiteral("database.db")));
        QVERIFY(desk.feedback.messages.isEmpty());
        QCOMPARE(desk.containerBytes(QStringLiteral("Uno")), before);
    }

    // A name the library does not hold gives NotFound quietly: no error number, no message and no
    // opened signal.
    void aBookNotInTheLibraryIsNotFound() {
        Desk desk;
        QSignalSpy opened(&desk.book, &OpenBook::opened);
        QVERIFY(desk.book.open(QStringLiteral("Tres")) == OpenResult::NotFound);
        QVERIFY(!desk.book.isOpen());
        QCOMPARE(opened.size(), 0);
        QCOMPARE(desk.ctx.settings.run.errorNumber, 0);
        QVERIFY(desk.feedback.messages.isEmpty());
    }

    void theEndOfASessionTakesTheUserFilesHome_data() {
        QTest::addColumn<bool>("singleUser");
        QTest::addColumn<bool>("copiedHome");
        QTest::newRow("single user") << true << false;
        QTest::newRow("multi-user") << false << true;
    }
    // At the end of a session the book is closed and packed, and its working files and stray files
    // such as news_eng.txt and historic2.db are deleted. The user files stay in the working
    // folder. In multi-user mode they are also copied into the user's folder under netDataDir and
    // the login is cleared; in single-user mode nothing is copied and the login stays.
    void theEndOfASessionTakesTheUserFilesHome() {
        QFETCH(bool, singleUser);
        QFETCH(bool, copiedHome);
        Desk desk;
        Settings& s = desk.ctx.settings;
        s.install.singleUser = singleUser;
        s.install.netDataDir = withTrailingSeparator(desk.path(QStringLiteral("t_users")));
        s.install.userFolder = QStringLiteral("ana");
        s.run.userLoggedIn = true;
        // The user's home folder exists here, unlike in the error-95 test.
        QDir().mkpath(desk.path(QStringLiteral("t_users/ana")));
        for (const QString& name : filenames::userFiles())
            desk.write(name, name.toLatin1() + " of this session");
        desk.write(QStringLiteral("news_eng.txt"), "news");
        desk.write(QStringLiteral("historic2.db"), "twin");
        QVERIFY(desk.book.open(QStringLiteral("Uno")) == OpenResult::Opened);
        desk.book.session().answers = 2;

        QVERIFY(endUserSession(desk.ctx, desk.book));
        QVERIFY(!desk.book.isOpen());
        // The book was packed before its working files went.
        QCOMPARE(decodeDayRecord(desk.member(QStringLiteral("Uno"), History)).answers, 2);
        for (const char* name : {"news_eng.txt", "historic2.db", "database.db", "image.bmp"})
            QVERIFY2(!desk.working(QLatin1String(name)), name);
        for (const QString& name : filenames::userFiles()) {
            QVERIFY2(desk.working(name), qPrintable(name)); // the local copies stay
            const QString home = QStringLiteral("t_users/ana/") + name;
            QCOMPARE(QFile::exists(desk.path(home)), copiedHome);
            if (copiedHome) QCOMPARE(desk.read(home), name.toLatin1() + " of this session");
        }
        QCOMPARE(s.run.userLoggedIn, singleUser);
        QVERIFY(desk.feedback.messages.isEmpty());
    }

    // In multi-user mode, with the user's folder never created, the copy home fails.
    // endUserSession returns false with error 95 and shows one message naming the working folder
    // and, after an arrow, the folder it could not reach. The local user files are left untouched.
    void aUserFileThatCannotGoHomeIsError95() {
        Desk desk;
        Settings& s = desk.ctx.settings;
        s.install.singleUser = false;
        s.install.netDataDir = withTrailingSeparator(desk.path(QStringLiteral("t_users")));
        s.install.userFolder = QStringLiteral("ana");
        s.run.userLoggedIn = true;
        // The user folder is gone (the shared folder went away): nothing can be copied home.
        for (const QString& name : filenames::userFiles())
            desk.write(name, "kept");
        // No book is open, so only the user files are at stake.
        QVERIFY(!endUserSession(desk.ctx, desk.book));
        QCOMPARE(s.run.errorNumber, 95);
        QCOMPARE(desk.feedback.messages.size(), 1);
        // The copy names its source and the destination that could not be reached.
        const QString shown = desk.feedback.messages[0].text;
        const QString folder = QDir::toNativeSeparators(desk.path(QStringLiteral("t_users/ana")));
        QVERIFY2(shown.startsWith(QStringLiteral("E1: 95\n") +
                                  QDir::toNativeSeparators(desk.dir.path())) &&
                     shown.contains(QStringLiteral("\n\u2192 ") + folder),
                 qPrintable(shown));
        for (const QString& name : filenames::userFiles())
            QCOMPARE(desk.read(name), QByteArray("kept"));
    }
};

QTEST_GUILESS_MAIN(TestOpenBook)
#include "test_openbook.moc"
