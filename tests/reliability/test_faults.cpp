// Every numbered file error made to happen for real: a full or read-only file system, an
// immutable file, a folder where a file should be, a missing file, the shared folder gone.
// Each row runs the real routine that reports the error and checks the number in the log,
// the message, the fatal flag and that the files already saved are still whole.
//
// Here: 3, 9, 16, 17, 40, 43-49, 58-60, 63, 66, 67, 70-73, 75-84, 92 (the program's folder
// full), 97, 100-103. The pack's rows run over every member, so 73 and 84 come again with
// faults of their own.
// In tests/forms/test_faults_window.cpp, reached only through a window: 1, 4, 14, 15, 21,
// 22, 36, 41.
// Covered by other tests, not repeated here:
//   2 test_adminstats            5 test_admin_console (the book file gone, the box)
//   8 test_registers             18, 31, 34, 35 test_parameters (the routine, with the number
//   24 test_news_window                                          each caller gives it)
//   25, 26, 94 test_library      27, 28, 95 test_shell           29, 30 test_preferences
//   32 test_history              33, 37 test_openbook, test_bookdesk
//   39 test_presence             42 test_registers_sync          50 test_suggestions
//   51, 52 test_tips             53 test_startup                 61, 62, 64, 65, 68 test_questiondb
//   85, 92, 98, 99 test_container
// Numbers that no real condition produces:
//   6, 7, 38      no routine reports them: the console's record details report 4 or 5, a book
//                 added to the library reports the copy's 95, and the periodic save has one
//                 step (37) whose unpacking afterwards reports 92.
//   19            the study-parameter dialog opens the record files right after its unpack
//                 made them; an unpack that fails has shown 92 already, so 19 is only logged.
//   20, 23        the dialog's record files are never written, so closing them cannot fail;
//                 its pack reports its own numbers (70-84).
//   74            notepad.dat is written by the pack itself just before it is read; a failure
//                 to write it is 84.
//   86 to 91      unpacking writes every member at its exact length, so there is no cut.
//   93            notepad.dat is read right after the unpack wrote it whole.

#include "bookfiles/activity.h"
#include "bookfiles/container.h"
#include "bookfiles/history.h"
#include "bookfiles/questiondb.h"
#include "network/adminstats.h"
#include "network/leftactivity.h"
#include "network/login.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "reliability/faultbench.h"
#include "shell/errors.h"
#include "shell/filenames.h"
#include "shell/laterremoval.h"
#include "study/bookfixture.h"
#include "support/usersfolder.h"

#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using namespace tessera;
using namespace tessera::test;

namespace {

// A desk with a book "Uno" and, when a case asks, the shared users folder; the faults the
// case makes stay until the bench goes.
struct Bench : BookDesk {
    // The files dropped for the worker go before the folder does.
    ~Bench() { waitForLaterRemovals(); }

    // A tmpfs over the folder of the application directory; empty when it could not be made.
    TmpfsMount* mount(const QString& name, int kilobytes, const QString& extra = QString()) {
        // The mount stays in mounts even when it fails, and its error is copied into unavailable,
        // which fault() turns into a skip rather than a failure. Later setups reach the newest
        // mount through mounts.back(), so a row must mount the folder it works on last.
        mounts.push_back(std::make_unique<TmpfsMount>(path(name), kilobytes, extra));
        if (!mounts.back()->error().isEmpty()) {
            unavailable = mounts.back()->error();
            return nullptr;
        }
        return mounts.back().get();
    }
    // A lock that is refused still stays in locks. A false result sets unavailable, so on a
    // machine without the right to mark files immutable the row is skipped, not failed.
    bool freeze(const QString& file) {
        locks.push_back(std::make_unique<Immutable>(file));
        if (!locks.back()->ok())
            unavailable = QStringLiteral("chattr +i refused (it needs root) on ") + file;
        return locks.back()->ok();
    }
    // The book's working files, as opening it leaves them.
    bool unpacked() {
        // Adds Uno and unpacks it fully, leaving the result in book; pack() and bigMember()
        // dereference book, so they may only run after this has returned true.
        if (!addBook(QStringLiteral("Uno"))) return false;
        book = unpackBook(ctx, container(QStringLiteral("Uno")), UnpackMode::Full);
        return book.has_value();
    }
    bool pack() {
        // The header and notepad come from book, so a notepad text changed in book after unpacking
        // (as bigMember does) is what the pack writes.
        PackRequest request{container(QStringLiteral("Uno")), book->header, book->notepad};
        return packBook(ctx, request);
    }
    void replaceByFolder(const QString& file) const {
        // The file is removed and a folder of the same path made, so any later open of that path
        // as a file fails.
        QFile::remove(file);
        QDir().mkpath(file);
        write(QFileInfo(file).fileName() + QStringLiteral("/inside"), "x");
    }
    // The users folder in share/ of the application directory, this computer in multi-user mode.
    bool usersFolder() {
        // Multi-user mode is set before the folder is created, and netDataDir is pointed at
        // share/t_users only after createUsersFolder has made it; the path gets a trailing
        // separator.
        ctx.settings.install.singleUser = false;
        install({QStringLiteral("library_esp.dat"), QStringLiteral("library_eng.dat"),
                 QStringLiteral("library_por.dat")});
        QDir().mkpath(path(QStringLiteral("share")));
        if (!createUsersFolder(ctx, path(QStringLiteral("share")))) return false;
        ctx.settings.install.netDataDir =
            withTrailingSeparator(path(QStringLiteral("share/t_users")));
        return true;
    }
    // Called with an empty name it gives the users folder itself, which the after-checks use to
    // test whether any of it was made.
    QString users(const QString& name) const {
        return path(QStringLiteral("share/t_users/") + name);
    }
    // Keeps the file's content to compare with after the operation.
    void keep(const QString& file) { kept[file] = QFile::exists(file) ? readAll(file) : "<none>"; }
    static QByteArray readAll(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    // Non-empty when a fixture could not be made on this machine (a mount or an immutable flag);
    // fault() checks it before the setup's result.
    QString unavailable;
    // Empty until unpacked() succeeds.
    std::optional<UnpackedBook> book;
    // Path to bytes, compared again after the operation. Keeping the same path twice keeps only
    // the later content.
    std::map<QString, QByteArray> kept;
    std::vector<std::unique_ptr<TmpfsMount>> mounts;
    // Members are destroyed in reverse order after the destructor's body: db closes first, then
    // the immutable flags are lifted, then the mounts go, then the desk.
    std::vector<std::unique_ptr<Immutable>> locks;
    // Opened only by the record-file rows, so the faults they make hit an open database.
    std::unique_ptr<QuestionDatabase> db;
};

using Step = std::function<bool(Bench&)>;
using Check = std::function<QString(Bench&)>; // empty when the row's own check holds

// One row of the table: the fault to make, the routine to run and what must follow. Step and Check
// keep the same signatures as setup and after.
struct Case {
    const char* name;
    // Must appear as the error number in the settings, as "ERR n" in the log and as "E1: n" on the
    // first line of the message.
    int number;
    // Fatal and NotFatal show one message; RecordOnly expects no log line; only Fatal expects the
    // fatal flag and one request to terminate.
    ErrorMode mode;
    Step setup; // makes the fault; false when the fixture itself failed
    std::function<void(Bench&)> operation;
    // Compared with the message's second line after both are cleaned by sameFile. Only read when a
    // message is shown, so LogOnly rows return an empty string.
    std::function<QString(Bench&)> file; // the path the message names
    bool logOnDisk = true; // false when the fault is on the application directory itself
    // Left empty to skip; otherwise a non-empty result names what went wrong and fails the row.
    Check after = {};
};

// Builds n encoded activity records for book 1, numbered from 1 with consecutive moments. For
// example, n = 3 gives records 1, 2 and 3 at moments 46000, 46001 and 46002, concatenated in that
// order.
QByteArray activityRecords(int n) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        ActivityRecord record;
        record.book = 1;
        record.record = i + 1;
        record.moment = 46000 + i;
        bytes += encodeActivity(record);
    }
    return bytes;
}

// Member m of the working files made too big to fit the full container's folder; the
// notepad through its text, which the pack writes itself.
bool bigMember(Bench& b, int m) {
    // The notepad file is written by the pack itself, so it is made too big by giving the book's
    // notepad text 120 × 1024 characters instead of writing the file.
    if (m == Notepad) {
        b.book->notepad = QString(120 * 1024, QLatin1Char('n'));
        return true;
    }
    const QString file = workingFiles(b.ctx)[std::size_t(m)];
    // Each member is grown past the 96 KB that the full-disk rows mount under books/. Records get
    // a real record file built from topicsRecords; the rest get 120 KiB of filler.
    QByteArray bytes = m == Records ? recordFile(topicsRecords(2, 60), b.clock.moment)
                                    : QByteArray(120 * 1024, 'm');
    // The parameters file keeps its normal content at the front, with 120 KiB of spaces after it.
    if (m == Parameters) bytes = paramDat() + QByteArray(120 * 1024, ' ');
    QFile out(file);
    // Reports true only when the whole buffer was written.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

QString memberFile(Bench& b, int m) {
    return workingFiles(b.ctx)[std::size_t(m)];
}

// Adds one row per member for a folder standing in the way of reading the working file, and one
// for a full container folder. A row then covers the full application directory while opening, and
// two rows cover a read-only or full backup folder while packing.
void addPackRows(std::vector<Case>& rows) {
    // Indexed by member; the notepad's slot is empty because the loop makes no folder row for it.
    static const char* const folderNames[] = {"70 database.db is a folder",
                                              "71 database.mb is a folder",
                                              "72 paramdb.dat is a folder",
                                              "73 historic.db is a folder",
                                              "",
                                              "75 cover.jpg is a folder",
                                              "76 image.bmp is a folder"};
    // Indexed by member, with the notepad included, so member m gets number PackAppendMemberFirst
    // + m.
    static const char* const fullNames[] = {
        "77 records over a full disk",    "78 pictures over a full disk",
        "79 parameters over a full disk", "80 history over a full disk",
        "81 notepad over a full disk",    "82 cover over a full disk",
        "83 icon over a full disk"};
    // Both arrays hold seven names, one for each member index the loop reaches.
    for (int m = 0; m < hdr::MemberCount; ++m) {
        if (m != Notepad)
            rows.push_back({folderNames[m], err::PackReadMemberFirst + m, ErrorMode::Fatal,
                            [m](Bench& b) {
                                // Unpack, keep the container, then put a folder where the working
                                // file is. The pack must fail without touching the saved book.
                                if (!b.unpacked()) return false;
                                b.keep(b.container(QStringLiteral("Uno")));
                                b.replaceByFolder(memberFile(b, m));
                                return true;
                            },
                            [](Bench& b) { QVERIFY(!b.pack()); },
                            [m](Bench& b) { return memberFile(b, m); }});
        rows.push_back({fullNames[m], err::PackAppendMemberFirst + m, ErrorMode::Fatal,
                        [m](Bench& b) {
                            // The books/ mount is made before the book is added, so the container
                            // sits on the 96 KB tmpfs. The member is grown after unpacking, and
                            // the container is kept only once the fixture is complete.
                            if (!b.mount(QStringLiteral("books"), 96) || !b.unpacked() ||
                                !bigMember(b, m))
                                return false;
                            b.keep(b.container(QStringLiteral("Uno")));
                            return true;
                        },
                        [](Bench& b) { QVERIFY(!b.pack()); },
                        [](Bench& b) { return b.container(QStringLiteral("Uno")); }, true,
                        [](Bench& b) {
                            // The twin that did not fit is gone and the book still opens.
                            const QStringList left =
                                QDir(b.path(QStringLiteral("books"))).entryList(QDir::Files);
                            // Exactly one file may remain in books/. Any other name is a copy of
                            // the pack that was not cleared away.
                            if (left != QStringList{QStringLiteral("Uno.tsb")})
                                return QStringLiteral("left in books/: ") + left.join(' ');
                            return containerIsSound(b.container(QStringLiteral("Uno")))
                                       ? QString()
                                       : QStringLiteral("the book no longer reads");
                        }});
    }
    // A book that cannot come out because the program's own folder is full names the
    // working file, not the sound book.
    rows.push_back(
        {"92 the application directory full while opening", err::UnpackRead, ErrorMode::Fatal,
         [](Bench& b) {
             // The book is added before the application directory is moved, so its container lies
             // outside the small mount. Only the unpack's working files meet the full disk.
             if (!b.addBook(QStringLiteral("Uno"))) return false;
             b.keep(b.container(QStringLiteral("Uno")));
             TmpfsMount* app = b.mount(QStringLiteral("app"), 32);
             if (!app) return false;
             // From here the context's working files resolve into the full mount. The file the
             // message must name is computed after this, so it points there.
             b.ctx.settings.install.appDir = withTrailingSeparator(b.path(QStringLiteral("app")));
             return app->fill();
         },
         [](Bench& b) {
             // unpackBook returns an optional; here it must come back empty.
             QVERIFY(!unpackBook(b.ctx, b.container(QStringLiteral("Uno")), UnpackMode::Full));
         },
         [](Bench& b) { return memberFile(b, Records); }, false});
    // The mount is made read-only after the unpack, so the working files exist while the pack
    // cannot write its result next to the container.
    rows.push_back({"84 the book's folder mounted read-only", err::PackOther, ErrorMode::Fatal,
                    [](Bench& b) {
                        TmpfsMount* m = b.mount(QStringLiteral("books"), 96);
                        if (!m || !b.unpacked()) return false;
                        b.keep(b.container(QStringLiteral("Uno")));
                        // The row stands only if the read-only remount succeeds.
                        return m->readOnly();
                    },
                    [](Bench& b) { QVERIFY(!b.pack()); },
                    [](Bench& b) { return b.container(QStringLiteral("Uno")); }, true,
                    [](Bench& b) {
                        // The working files stay for another try.
                        return QFile::exists(memberFile(b, Records))
                                   ? QString()
                                   : QStringLiteral("working files gone");
                    }});
    // Two mounts: books/ with room to save, and a 16 KB backup folder that is then filled. The
    // pack must succeed, and the failed backup is only logged.
    rows.push_back({"84 backup folder full: logged, the book still saved", err::PackOther,
                    ErrorMode::LogOnly,
                    [](Bench& b) {
                        TmpfsMount* m = b.mount(QStringLiteral("books"), 96);
                        TmpfsMount* backup = b.mount(QStringLiteral("backup"), 16);
                        if (!m || !backup || !b.unpacked()) return false;
                        // Points the backup at the full mount; without this the backup would not
                        // go to the filled folder.
                        b.ctx.settings.practice.backupDir =
                            withTrailingSeparator(b.path(QStringLiteral("backup")));
                        return backup->fill();
                    },
                    [](Bench& b) { QVERIFY(b.pack()); }, [](Bench&) { return QString(); }, true,
                    [](Bench& b) {
                        // Exactly one warning is expected to reach the person, even though the row
                        // shows no error message.
                        if (b.feedback.warnings.size() != 1)
                            return QStringLiteral("the person was not warned once");
                        return containerIsSound(b.container(QStringLiteral("Uno")))
                                   ? QString()
                                   : QStringLiteral("the saved book does not read");
                    }});
}

// Covers working files that cannot be deleted, the open record files, and the history file being
// immutable.
void addWorkingFileRows(std::vector<Case>& rows) {
    // Working files that cannot be deleted are logged and left; the others go.
    static const struct {
        const char* name;
        int member;
        int number;
    } stuck[] = {{"97 database.db immutable", Records, 97},
                 {"100 paramdb.dat immutable", Parameters, 100},
                 {"101 notepad.dat immutable", Notepad, 101},
                 {"102 cover.jpg immutable", Cover, 102},
                 {"103 image.bmp immutable", Thumbnail, 103}};
    // For each row the stuck file is kept, so after deleteWorkingFiles it must still hold the same
    // bytes. The after-check then requires every other member's file to be gone.
    for (const auto& s : stuck) {
        const int m = s.member;
        rows.push_back({s.name, s.number, ErrorMode::LogOnly,
                        [m](Bench& b) {
                            if (!b.unpacked()) return false;
                            b.keep(memberFile(b, m));
                            return b.freeze(memberFile(b, m));
                        },
                        [](Bench& b) { deleteWorkingFiles(b.ctx); },
                        [](Bench&) { return QString(); }, true,
                        [m](Bench& b) {
                            for (int other = 0; other < hdr::MemberCount; ++other)
                                if (other != m && QFile::exists(memberFile(b, other)))
                                    return QStringLiteral("still there: ") + memberFile(b, other);
                            return QString();
                        }});
    }

    // The record files of the open book.
    enum class Fault { FrozenBeforeOpening, FrozenWhileOpen, PicturesMissing };
    // Builds one setup per fault. It always unpacks and keeps the records file first, so the row
    // checks that a failed database write leaves that file as it was.
    const auto opened = [](Fault fault) {
        return [=](Bench& b) {
            if (!b.unpacked()) return false;
            b.keep(memberFile(b, Records));
            if (fault == Fault::PicturesMissing) QFile::remove(memberFile(b, Pictures));
            // Freezing before opening means open() and read(2) meet the lock. A failed read is
            // tolerated only in this case.
            if (fault == Fault::FrozenBeforeOpening && !b.freeze(memberFile(b, Records)))
                return false;
            b.db = std::make_unique<QuestionDatabase>(b.ctx);
            b.db->open();
            // For the other faults the read must succeed, otherwise the fixture, not the fault, is
            // failing.
            if (!b.db->read(2) && fault != Fault::FrozenBeforeOpening) return false;
            // Freezing while open comes after the read, so only the later write meets the
            // immutable file.
            return fault != Fault::FrozenWhileOpen || b.freeze(memberFile(b, Records));
        };
    };
    const auto records = [](Bench& b) { return memberFile(b, Records); };
    // The buffer is changed before writeBack, so there is a rewrite to make when the file has been
    // frozen under the open database.
    rows.push_back({"59 database.db made immutable while open", err::WriteBackRewrite,
                    ErrorMode::Fatal, opened(Fault::FrozenWhileOpen),
                    [](Bench& b) {
                        b.db->buffer().Pregunta = QStringLiteral("changed");
                        QVERIFY(!b.db->writeBack());
                    },
                    records});
    rows.push_back({"60 database.db would not open for writing", err::WriteBackReopen,
                    ErrorMode::Fatal, opened(Fault::FrozenBeforeOpening),
                    [](Bench& b) { QVERIFY(!b.db->writeBack()); }, records});
    // With the pictures file removed after the unpack, reopening for a replace fails; the message
    // still names the records file.
    rows.push_back({"63 database.mb missing, replacing", err::ReplaceReopen, ErrorMode::Fatal,
                    opened(Fault::PicturesMissing),
                    [](Bench& b) { QVERIFY(!b.db->replaceWithPicture(b.db->buffer(), QString())); },
                    records});
    rows.push_back(
        {"66 database.db would not open, inserting", err::InsertReopen, ErrorMode::Fatal,
         opened(Fault::FrozenBeforeOpening),
         [](Bench& b) { QVERIFY(!b.db->insert(newRecord(b.clock.moment), InsertPlace::After)); },
         records});
    rows.push_back({"67 database.mb missing, deleting", err::DeleteReopen, ErrorMode::Fatal,
                    opened(Fault::PicturesMissing), [](Bench& b) { QVERIFY(!b.db->remove()); },
                    records});

    const auto history = [](Bench& b) { return memberFile(b, History); };
    // Writes one default day record so the history file exists with content, keeps those bytes and
    // freezes the file. The failing routine must leave that record intact.
    const auto frozenHistory = [](Bench& b) {
        if (!b.unpacked()) return false;
        b.write(filenames::History, encodeDayRecord(DayRecord{}));
        b.keep(memberFile(b, History));
        return b.freeze(memberFile(b, History));
    };
    rows.push_back({"58 historic.db immutable at closing", err::HistoryFile, ErrorMode::Fatal,
                    frozenHistory,
                    [](Bench& b) {
                        // A session of 3 answers with 2 right gives appendSession something to
                        // write.
                        SessionCounters session;
                        session.answers = 3;
                        session.rightAnswers = 2;
                        QVERIFY(!appendSession(b.ctx, session, 1.0));
                    },
                    history});
    rows.push_back({"40 historic.db immutable when the statistics are reset", err::ResetStatistics,
                    ErrorMode::Fatal, frozenHistory,
                    [](Bench& b) {
                        // An empty table is passed to clearHistory.
                        DailyHistory table;
                        QVERIFY(!clearHistory(b.ctx, table));
                    },
                    history});
}

// Rows on the shared users folder: creating it, the registers inside it, the user folders, logging
// in and the shared statistics.
void addSharedFolderRows(std::vector<Case>& rows) {
    rows.push_back(
        {"9 users folder on a disk out of inodes", err::CreateRegisters, ErrorMode::Fatal,
         [](Bench& b) {
             // The tmpfs option nr_inodes=5 caps the number of files and folders the mount can
             // hold, so creating the users folder runs out partway.
             b.ctx.settings.install.singleUser = false;
             return b.mount(QStringLiteral("share"), 64, QStringLiteral("nr_inodes=5")) != nullptr;
         },
         [](Bench& b) { QVERIFY(!createUsersFolder(b.ctx, b.path(QStringLiteral("share")))); },
         [](Bench& b) { return b.users(QStringLiteral("admin")); }, true,
         [](Bench& b) {
             // A half-made users folder would be taken as a whole one next time.
             return QFileInfo::exists(b.users(QString()))
                        ? QStringLiteral("the half-made users folder is left")
                        : QString();
         }});

    // Mounts share/ first, then makes the users folder inside the mount and registers user Ana as
    // number 1. The share mount is therefore mounts.back() for the rows that use this.
    const auto sharedOnTmpfs = [](Bench& b) {
        return b.mount(QStringLiteral("share"), 256) && b.usersFolder() &&
               CreateUser(b.ctx, user(QStringLiteral("Ana"), 1));
    };
    // The four registers kept here must be byte for byte the same after a failed write on the
    // read-only mount.
    const auto keepRegisters = [](Bench& b) {
        for (const QString& name :
             {filenames::Users, filenames::Computers, filenames::NetBooks, filenames::Assignments})
            b.keep(registerPath(b.ctx, name));
    };
    // Captures the other lambdas by value; the remount happens after the registers are kept, so
    // the kept content is what was written before.
    const auto readOnlyShare = [=](Bench& b) {
        if (!sharedOnTmpfs(b)) return false;
        keepRegisters(b);
        return b.mounts.back()->readOnly();
    };
    rows.push_back(
        {"43 the users folder's mount gone", err::RegisterComputers, ErrorMode::Fatal,
         [=](Bench& b) {
             if (!sharedOnTmpfs(b)) return false;
             // The mount is taken away after the users folder and Ana were made on it, so the
             // registered paths no longer reach anything.
             b.mounts.back()->vanish();
             return true;
         },
         [](Bench& b) { QVERIFY(!ComputerRegistered(b.ctx, QStringLiteral("0000000001"))); },
         [](Bench& b) { return registerPath(b.ctx, filenames::Computers); }});
    // No tmpfs here: the users folder is on the ordinary disk, with the netbooks register replaced
    // by a folder.
    rows.push_back({"44 netbooks.dat is a folder", err::RegisterNetBooks, ErrorMode::Fatal,
                    [=](Bench& b) {
                        if (!b.usersFolder()) return false;
                        b.replaceByFolder(registerPath(b.ctx, filenames::NetBooks));
                        return true;
                    },
                    [](Bench& b) { QCOMPARE(NewNetBookNumber(b.ctx), 0); },
                    [](Bench& b) { return registerPath(b.ctx, filenames::NetBooks); }});
    rows.push_back(
        {"45 computers.dat on a read-only mount", err::WriteComputer, ErrorMode::Fatal,
         readOnlyShare,
         [](Bench& b) {
             QVERIFY(!WriteComputer(b.ctx, QStringLiteral("0000000001"),
                                    ComputerRecord{false, QStringLiteral("0000000001"), {}, {}}));
         },
         [](Bench& b) { return registerPath(b.ctx, filenames::Computers); }});
    rows.push_back(
        {"46 users.dat on a read-only mount", err::WriteUser, ErrorMode::Fatal, readOnlyShare,
         [](Bench& b) { QVERIFY(!WriteUser(b.ctx, 1, user(QStringLiteral("Ana Luisa"), 1))); },
         [](Bench& b) { return registerPath(b.ctx, filenames::Users); }});
    // The same as sharedOnTmpfs, followed by removing the mount; the rows that use it expect the
    // write to fail rather than create files on the bare mount point.
    const auto shareGone = [=](Bench& b) {
        if (!sharedOnTmpfs(b)) return false;
        b.mounts.back()->vanish();
        return true;
    };
    rows.push_back(
        {"45 the users folder's mount gone, writing this computer", err::WriteComputer,
         ErrorMode::Fatal, shareGone,
         [](Bench& b) {
             QVERIFY(!WriteComputer(b.ctx, QStringLiteral("0000000001"),
                                    ComputerRecord{false, QStringLiteral("0000000001"), {}, {}}));
         },
         [](Bench& b) { return registerPath(b.ctx, filenames::Computers); }});
    rows.push_back(
        {"46 the users folder's mount gone, saving a user", err::WriteUser, ErrorMode::Fatal,
         shareGone,
         [](Bench& b) { QVERIFY(!WriteUser(b.ctx, 1, user(QStringLiteral("Ana Luisa"), 1))); },
         [](Bench& b) { return registerPath(b.ctx, filenames::Users); }});
    rows.push_back({"47 the users folder's mount gone, creating a user", err::CreateUser1,
                    ErrorMode::Fatal, shareGone,
                    [](Bench& b) { QVERIFY(!CreateUser(b.ctx, user(QStringLiteral("Luis"), 2))); },
                    [](Bench& b) { return registerPath(b.ctx, filenames::Users); }, true,
                    [](Bench& b) {
                        // Nothing of the user is made on the empty mount point.
                        return QFileInfo::exists(b.users(QString()))
                                   ? QStringLiteral("folders made where the share was")
                                   : QString();
                    }});
    rows.push_back({"47 users.dat on a read-only mount", err::CreateUser1, ErrorMode::Fatal,
                    readOnlyShare,
                    [](Bench& b) { QVERIFY(!CreateUser(b.ctx, user(QStringLiteral("Luis"), 2))); },
                    [](Bench& b) { return registerPath(b.ctx, filenames::Users); }});
    // A plain file takes the name of the folder that CreateUser makes for user number 2. It is
    // kept so the row also checks it is left unchanged.
    rows.push_back({"48 a file where the user's folder goes", err::CreateUser2, ErrorMode::Fatal,
                    [=](Bench& b) {
                        if (!b.usersFolder()) return false;
                        b.write(QStringLiteral("share/t_users/user_000002"), "not a folder");
                        b.keep(b.users(QStringLiteral("user_000002")));
                        return true;
                    },
                    [](Bench& b) { QVERIFY(!CreateUser(b.ctx, user(QStringLiteral("Luis"), 2))); },
                    [](Bench& b) { return b.users(QStringLiteral("user_000002")); }});
    rows.push_back({"49 books_user.dat is a folder", err::CreateUser3, ErrorMode::Fatal,
                    [=](Bench& b) {
                        if (!b.usersFolder()) return false;
                        b.replaceByFolder(registerPath(b.ctx, filenames::Assignments));
                        return true;
                    },
                    [](Bench& b) { QVERIFY(!CreateUser(b.ctx, user(QStringLiteral("Luis"), 2))); },
                    [](Bench& b) { return registerPath(b.ctx, filenames::Assignments); }});

    // Ana's activity is written and noted as left by user_000001 while the share is mounted. The
    // mount then vanishes, so opening that activity cannot reach the owner's folder.
    rows.push_back({"16 the left activity's owner folder gone", err::Login1, ErrorMode::Fatal,
                    [=](Bench& b) {
                        if (!sharedOnTmpfs(b)) return false;
                        b.write(filenames::Activity, activityRecords(3));
                        if (!leftactivity::note(b.ctx, QStringLiteral("user_000001"), 0))
                            return false;
                        b.keep(b.path(filenames::Activity));
                        b.mounts.back()->vanish();
                        return true;
                    },
                    [](Bench& b) {
                        LoginSession session(b.ctx);
                        // openActivity reports the failure as -1. The after-check also requires
                        // the loss of connection to have been passed on.
                        QCOMPARE(session.openActivity(QStringLiteral("user_000001")), -1);
                    },
                    [](Bench& b) { return b.path(filenames::Activity); }, true,
                    [](Bench& b) {
                        return b.feedback.connectionLosses > 0
                                   ? QString()
                                   : QStringLiteral("the lost connection was not told");
                    }});
    rows.push_back({"17 a folder where the login's note goes", err::Login2, ErrorMode::Fatal,
                    [=](Bench& b) {
                        if (!b.usersFolder() || !CreateUser(b.ctx, user(QStringLiteral("Ana"), 1)))
                            return false;
                        // Ana gets a stat.dat in her user folder, which is kept; then a file
                        // inside stat.own makes stat.own a folder at the desk's root.
                        b.write(QStringLiteral("share/t_users/user_000001/stat.dat"),
                                activityRecords(2));
                        b.keep(b.users(QStringLiteral("user_000001/stat.dat")));
                        b.write(QStringLiteral("stat.own/inside"), "x");
                        return true;
                    },
                    [](Bench& b) {
                        LoginSession session(b.ctx);
                        QCOMPARE(session.openActivity(QStringLiteral("user_000001")), -1);
                    },
                    [](Bench& b) { return b.path(filenames::Activity); }});
    rows.push_back({"3 the pool removed before rating", err::ReadGlobalStat, ErrorMode::Fatal,
                    [=](Bench& b) {
                        if (!b.usersFolder() || !CreateUser(b.ctx, user(QStringLiteral("Ana"), 1)))
                            return false;
                        b.write(QStringLiteral("share/t_users/user_000001/stat.dat"),
                                activityRecords(4));
                        b.keep(b.users(QStringLiteral("user_000001/stat.dat")));
                        return true;
                    },
                    [](Bench& b) {
                        adminstats::RunRequest request;
                        request.userFolders = {QStringLiteral("user_000001")};
                        // Counts the non-empty status texts. On the second one the pooled activity
                        // file is deleted, so the run meets the pool missing after it was made.
                        int told = 0;
                        request.status = [&](const QString& text) {
                            // The second status is the rating's: the pool is there, then gone.
                            if (!text.isEmpty() && ++told == 2)
                                QFile::remove(b.ctx.appFile(filenames::PooledActivity));
                        };
                        const auto result = adminstats::run(b.ctx, request);
                        QVERIFY(!result.completed);
                        // Exactly two statuses must have come, showing the run stopped at the
                        // failure rather than carrying on.
                        QCOMPARE(told, 2);
                    },
                    [](Bench& b) { return b.ctx.appFile(filenames::PooledActivity); }});
}

// Rebuilt on each call: fault_data numbers the rows and fault() picks one by index, so the order
// of the add functions must stay the same in both.
std::vector<Case> allCases() {
    std::vector<Case> rows;
    addPackRows(rows);
    addWorkingFileRows(rows);
    addSharedFolderRows(rows);
    return rows;
}

// Unifies separators and removes redundant parts, so that, for example, a path ending
// "share/t_users/" and one ending "share/t_users" compare equal.
QString sameFile(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    // Each row is named by its case and carries only its index into allCases().
    void fault_data() {
        QTest::addColumn<int>("row");
        const auto rows = allCases();
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].name) << int(i);
    }

    // Runs one row: makes the fault, checks that nothing was reported yet, runs the routine, then
    // checks the number, the log, the message, the fatal flag, the kept files and the row's own
    // check.
    void fault() {
        QFETCH(int, row);
        const Case c = allCases()[std::size_t(row)];
        Bench b;
        const bool made = c.setup(b);
        // Checked before the setup's result, so a fixture that could not be made on this machine
        // is skipped, not failed.
        if (!b.unavailable.isEmpty()) QSKIP(qPrintable(b.unavailable));
        QVERIFY2(made, "the fixture could not be made");
        // The setup itself must raise no error, so any number seen afterwards comes from the
        // operation.
        QCOMPARE(b.ctx.settings.run.errorNumber, 0);
        // Clears messages from the setup so that only those from the operation are counted.
        b.feedback.messages.clear();

        c.operation(b);
        // A QVERIFY inside the operation returns only from the lambda, so the failure is checked
        // here to stop the row.
        if (QTest::currentTestFailed()) return;

        const QString line = QStringLiteral("ERR %1").arg(c.number);
        QCOMPARE(b.ctx.settings.run.errorNumber, c.number);
        // Every mode but RecordOnly must put "ERR n" in the in-memory event log.
        QCOMPARE(b.ctx.eventLog().lines().contains(line), c.mode != ErrorMode::RecordOnly);
        if (c.logOnDisk && c.mode != ErrorMode::RecordOnly)
            QVERIFY2(b.logLines().contains(line), "log.txt lacks the line");
        const bool shown = c.mode == ErrorMode::Fatal || c.mode == ErrorMode::NotFatal;
        QCOMPARE(b.feedback.messages.size(), shown ? 1 : 0);
        if (shown) {
            // The message is two lines: "E1: n", then the path of the file. value() gives an empty
            // string for a missing line instead of failing.
            const QStringList text = b.feedback.messages[0].text.split(QLatin1Char('\n'));
            QCOMPARE(text.value(0), QStringLiteral("E1: %1").arg(c.number));
            QCOMPARE(sameFile(text.value(1)), sameFile(c.file(b)));
            QVERIFY(b.feedback.messages[0].kind == MessageKind::Error);
        }
        QCOMPARE(b.ctx.settings.run.fatalError, c.mode == ErrorMode::Fatal);
        // Only a fatal error asks the program to end, exactly once.
        QCOMPARE(b.feedback.terminateRequests, c.mode == ErrorMode::Fatal ? 1 : 0);
        // Every file kept during setup must read back the same, so a failed routine has not
        // damaged what was already saved.
        for (const auto& [file, bytes] : b.kept)
            QVERIFY2(Bench::readAll(file) == bytes, qPrintable(QStringLiteral("changed: ") + file));
        if (c.after) {
            const QString failure = c.after(b);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }
};

// Runs the tests without a window system; the messages and termination requests are collected in
// the desk's feedback.
QTEST_GUILESS_MAIN(TestFaults)
#include "test_faults.moc"
