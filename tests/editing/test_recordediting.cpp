// The record operations of the editors over a real open book: what each writes, what it
// selects afterwards, the counters of the visit, the clipboard picture and the edit lock.
#include "editing/editdesk.h"
#include "shell/eventspause.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

Q_DECLARE_METATYPE(tessera::InsertPlace)
Q_DECLARE_METATYPE(tessera::EditOutcome)

namespace {
const QString Password = QStringLiteral("clave");

// The edited fields of a record as a person might leave them.
QuestionRecord edited(QuestionRecord r, const QString& question) {
    r.Pregunta = question;
    r.Respuesta = QStringLiteral("respuesta de ") + question;
    r.Clasificacion = QStringLiteral("clase");
    r.Nivel = 4;
    return r;
}

// A protected book of three records, opened again so that it starts locked.
bool openLocked(EditDesk& desk) {
    return desk.openTopics({"A", "B", "C"}) && desk.editing.changePassword(QString(), Password) &&
           desk.reopen() && desk.editing.locked();
}
} // namespace

class TestRecordEditing : public QObject {
    Q_OBJECT
private slots:
    void insertIntoAnEmptyBook_data() {
        QTest::addColumn<InsertPlace>("place");
        QTest::newRow("before") << InsertPlace::Before;
        QTest::newRow("after") << InsertPlace::After;
    }
    void insertIntoAnEmptyBook() {
        QFETCH(InsertPlace, place);
        EditDesk desk;
        // A book's name fills at most the 24 characters of a topic.
        const QString name = QStringLiteral("Geografía de los Andes 2");
        QVERIFY(desk.openBook(name, QByteArray()));
        QCOMPARE(desk.editing.count(), 0);
        QCOMPARE(desk.editing.show(1).number, 0);
        QSignalSpy reset(&desk.editing, &RecordEditing::recordsReset);

        const EditResult result = desk.editing.insert(0, place);
        QCOMPARE(result.outcome, EditOutcome::Done);
        QCOMPARE(result.select, 1);
        const QList<QuestionRecord> records = desk.storedRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].Tema, name);
        QCOMPARE(records[0].Pregunta, QString());
        QCOMPARE(records[0].Historico, QStringLiteral("__________"));
        QVERIFY(!records[0].hasPicture());
        QCOMPARE(desk.book.session().recordsAdded, 1);
        QCOMPARE(desk.book.index().recordCount(), 1);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(desk.ctx.settings.run.eventsEnabled, quint8(1));
    }

    // The new record takes the topic of the record it is inserted at and lands where the
    // place says; that is the record selected afterwards.
    void insertPlaces_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<InsertPlace>("place");
        QTest::addColumn<int>("select");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("topic");
        QTest::newRow("before the first")
            << 1 << InsertPlace::Before << 1 << QStringList{"", "P1", "P2", "P3"} << "A";
        QTest::newRow("after the last")
            << 3 << InsertPlace::After << 4 << QStringList{"P1", "P2", "P3", ""} << "C";
        QTest::newRow("before the middle")
            << 2 << InsertPlace::Before << 2 << QStringList{"P1", "", "P2", "P3"} << "B";
        QTest::newRow("after the middle")
            << 2 << InsertPlace::After << 3 << QStringList{"P1", "P2", "", "P3"} << "B";
    }
    void insertPlaces() {
        QFETCH(int, current);
        QFETCH(InsertPlace, place);
        QFETCH(int, select);
        QFETCH(QStringList, questions);
        QFETCH(QString, topic);
        EditDesk desk;
        QVERIFY(desk.openTopics({"A", "B", "C"}));
        desk.editing.markStale();
        const EditResult result = desk.editing.insert(current, place);
        QCOMPARE(result.outcome, EditOutcome::Done);
        QCOMPARE(result.select, select);
        QCOMPARE(desk.questions(), questions);
        QCOMPARE(desk.storedRecords().at(select - 1).Tema, topic);
        QVERIFY(!desk.editing.indexStale());
        QCOMPARE(desk.book.index().recordCount(), 4);
    }

    void cutSelection_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("select");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("the last") << 3 << 3 << 2 << QStringList{"P1", "P2"};
        QTest::newRow("the first") << 3 << 1 << 1 << QStringList{"P2", "P3"};
        QTest::newRow("the middle") << 3 << 2 << 2 << QStringList{"P1", "P3"};
        QTest::newRow("the only one") << 1 << 1 << 0 << QStringList{};
    }
    void cutSelection() {
        QFETCH(int, records);
        QFETCH(int, current);
        QFETCH(int, select);
        QFETCH(QStringList, questions);
        EditDesk desk;
        QStringList topics;
        for (int i = 0; i < records; ++i)
            topics << QStringLiteral("T");
        QVERIFY(desk.openTopics(topics));
        RecordClipboard clipboard;
        QSignalSpy reset(&desk.editing, &RecordEditing::recordsReset);
        const EditResult result = desk.editing.cut(current, clipboard);
        QCOMPARE(result.outcome, EditOutcome::Done);
        QCOMPARE(result.select, select);
        QCOMPARE(desk.questions(), questions);
        QVERIFY(clipboard.filled);
        QCOMPARE(clipboard.record.Pregunta, QStringLiteral("P%1").arg(current));
        QCOMPARE(desk.book.session().recordsAdded, -1);
        QCOMPARE(desk.book.index().recordCount(), records - 1);
        QCOMPARE(reset.size(), 1);
        // Nothing left to cut in an emptied book.
        if (select == 0) QCOMPARE(desk.editing.cut(1, clipboard).outcome, EditOutcome::Refused);
    }

    // The preference asks entry 56 first; No keeps the record and the clipboard as they were.
    void cutAsksWhenThePreferenceSays_data() {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cut");
        QTest::newRow("not asked") << false << int(AnswerNo) << true;
        QTest::newRow("answered yes") << true << int(AnswerYes) << true;
        QTest::newRow("answered no") << true << int(AnswerNo) << false;
    }
    void cutAsksWhenThePreferenceSays() {
        QFETCH(bool, ask);
        QFETCH(int, answer);
        QFETCH(bool, cut);
        EditDesk desk;
        QVERIFY(desk.openTopics({"A", "B"}));
        desk.ctx.settings.practice.confirmRecordDeletion = ask;
        desk.feedback.answers = {answer};
        const QByteArray before = desk.recordBytes();
        RecordClipboard clipboard;
        const EditResult result = desk.editing.cut(1, clipboard);
        QCOMPARE(result.done(), cut);
        QCOMPARE(desk.messagesWith(QStringLiteral("E56")), ask ? 1 : 0);
        if (ask) QCOMPARE(desk.feedback.messages[0].kind, MessageKind::Question);
        QCOMPARE(clipboard.filled, cut);
        QCOMPARE(desk.editing.count(), cut ? 1 : 2);
        if (!cut) QCOMPARE(desk.recordBytes(), before);
    }

    // 16767 records take one more; the 16768th refuses the next insert and a paste with
    // entry 28 and writes nothing.
    void theBookHoldsAtMost16768Records() {
        EditDesk desk;
        QuestionRecord r = newRecord(desk.clock.moment);
        r.Tema = QStringLiteral("T");
        const QByteArray one = encodeRecord(r);
        QByteArray records;
        records.reserve(qsizetype(rec::MaxRecords) * rec::Size);
        for (int i = 0; i < rec::MaxRecords - 1; ++i)
            records += one;
        QVERIFY(desk.openBook(QStringLiteral("Lleno"), records));
        QCOMPARE(desk.editing.count(), rec::MaxRecords - 1);

        QCOMPARE(desk.editing.insert(rec::MaxRecords - 1, InsertPlace::After).outcome,
                 EditOutcome::Done);
        QCOMPARE(desk.editing.count(), rec::MaxRecords);
        QCOMPARE(desk.messagesWith(QStringLiteral("E28")), 0);

        const QByteArray full = desk.recordBytes();
        QCOMPARE(desk.editing.insert(1, InsertPlace::Before).outcome, EditOutcome::Full);
        RecordClipboard clipboard;
        desk.editing.copy(1, clipboard);
        QCOMPARE(desk.editing.paste(1, InsertPlace::After, clipboard).outcome, EditOutcome::Full);
        QCOMPARE(desk.messagesWith(QStringLiteral("E28")), 2);
        QCOMPARE(desk.feedback.messages.last().kind, MessageKind::Error);
        QCOMPARE(desk.recordBytes(), full);
        QCOMPARE(desk.book.session().recordsAdded, 1);
    }

    // A pasted record gets its own copy of the clipboard's picture; the source keeps its
    // own, the store stays in record order, and the clipboard's picture outlives the cut
    // of its source.
    void pasteCarriesThePicture_data() {
        QTest::addColumn<bool>("cutSource");
        QTest::newRow("copied") << false;
        QTest::newRow("cut") << true;
    }
    void pasteCarriesThePicture() {
        QFETCH(bool, cutSource);
        EditDesk desk;
        QVERIFY(desk.openTopics({"A", "B", "C"}));
        const QByteArray first = pictureOf(3000, 'a');
        const QByteArray second = pictureOf(1500, 'q');
        QVERIFY(desk.editing
                    .save(2, edited(desk.editing.show(2).record, "P2"),
                          desk.pictureFile("p2.jpg", first))
                    .done());
        QVERIFY(desk.editing
                    .save(3, edited(desk.editing.show(3).record, "P3"),
                          desk.pictureFile("p3.jpg", second))
                    .done());

        RecordClipboard clipboard;
        if (cutSource)
            QVERIFY(desk.editing.cut(2, clipboard).done());
        else
            desk.editing.copy(2, clipboard);
        QVERIFY(clipboard.hasPicture());
        QCOMPARE(desk.read(QStringLiteral("copia_imagen.jpg")).left(first.size()), first);

        // Paste after the record of the second picture: the store must put the copy after it.
        const int last = desk.editing.count();
        const EditResult pasted = desk.editing.paste(last, InsertPlace::After, clipboard);
        QCOMPARE(pasted.outcome, EditOutcome::Done);
        QCOMPARE(pasted.select, last + 1);
        const QList<QuestionRecord> records = desk.storedRecords();
        QCOMPARE(records.size(), last + 1);
        QCOMPARE(records.last().Pregunta, QStringLiteral("P2"));
        QCOMPARE(records.last().Tema, QStringLiteral("B"));
        QCOMPARE(desk.storedPicture(last + 1, first.size()), first);
        QCOMPARE(desk.storedPicture(last, second.size()), second);
        if (!cutSource) QCOMPARE(desk.storedPicture(2, first.size()), first);

        qint32 previous = -1;
        for (const QuestionRecord& r : records) {
            if (!r.hasPicture()) continue;
            QVERIFY2(r.ImagenPos > previous, "pictures out of record order");
            previous = r.ImagenPos;
        }
        // Nothing but the records' pictures is in the store: the cut one left it.
        qint64 blocks = 0;
        for (const QuestionRecord& r : records)
            blocks += r.ImagenTam;
        QVERIFY(desk.pictureBytes().size() <= blocks);

        // Showing the pasted record extracts its picture for the panel.
        const ShownRecord shown = desk.editing.show(last + 1);
        QCOMPARE(shown.picture, desk.editing.workingPicture());
        QCOMPARE(desk.read(QStringLiteral("imagen.jpg")).left(first.size()), first);
    }

    // The editor page and the editor window have a clipboard each, over one clipboard
    // picture file: a paste brings the picture of its own clipboard.
    void eachClipboardPastesItsOwnPicture() {
        EditDesk desk;
        QVERIFY(desk.openTopics({"A", "B"}));
        const QByteArray first = pictureOf(2048, 'f');
        const QByteArray second = pictureOf(1024, 's');
        QVERIFY(desk.editing
                    .save(1, edited(desk.editing.show(1).record, "uno"),
                          desk.pictureFile("1.jpg", first))
                    .done());
        QVERIFY(desk.editing
                    .save(2, edited(desk.editing.show(2).record, "dos"),
                          desk.pictureFile("2.jpg", second))
                    .done());
        RecordClipboard page;
        RecordClipboard window;
        desk.editing.copy(1, page);
        desk.editing.copy(2, window);
        QCOMPARE(desk.read(QStringLiteral("copia_imagen.jpg")), second);
        QVERIFY(desk.editing.paste(2, InsertPlace::After, page).done());
        QCOMPARE(desk.storedRecords().at(2).Pregunta, QStringLiteral("uno"));
        QCOMPARE(desk.storedPicture(3, first.size()), first);
    }

    // Pasting keeps the current topic when asked to, as the editor window does on a tab.
    void pasteKeepsTheTopicWhenAsked() {
        EditDesk desk;
        QVERIFY(desk.openTopics({"A", "B"}));
        RecordClipboard clipboard;
        desk.editing.copy(1, clipboard);
        QVERIFY(desk.editing.paste(2, InsertPlace::After, clipboard, QStringLiteral("B")).done());
        QVERIFY(desk.editing.paste(3, InsertPlace::After, clipboard).done());
        const QList<QuestionRecord> records = desk.storedRecords();
        QCOMPARE(records.size(), 4);
        QCOMPARE(records[2].Tema, QStringLiteral("B"));
        QCOMPARE(records[3].Tema, QStringLiteral("A"));
        QCOMPARE(records[2].Pregunta, QStringLiteral("P1"));
        QVERIFY(desk.editing.indexStale());
        RecordClipboard empty;
        QCOMPARE(desk.editing.paste(1, InsertPlace::After, empty).outcome, EditOutcome::Refused);
        QCOMPARE(desk.editing.count(), 4);
    }

    // A record whose topic would be empty cannot be saved, so its paste is refused before
    // the insert: no blank record is left behind, nothing is counted, no password asked.
    void pasteRefusesAnEmptyTopicWhole_data() {
        QTest::addColumn<bool>("locked");
        QTest::newRow("open book") << false;
        QTest::newRow("locked book") << true;
    }
    void pasteRefusesAnEmptyTopicWhole() {
        QFETCH(bool, locked);
        EditDesk desk;
        QVERIFY(locked ? openLocked(desk) : desk.openTopics({"A", "B"}));
        int asked = 0;
        desk.editing.setPasswordPrompt([&] {
            ++asked;
            return Password;
        });
        RecordClipboard clipboard;
        desk.editing.copy(1, clipboard);
        clipboard.record.Tema.clear();
        const QByteArray before = desk.recordBytes();
        const int count = desk.editing.count();
        const EditResult result = desk.editing.paste(1, InsertPlace::After, clipboard);
        QCOMPARE(result.outcome, EditOutcome::EmptyTopic);
        QCOMPARE(result.select, 1);
        QCOMPARE(desk.recordBytes(), before);
        QCOMPARE(desk.editing.count(), count);
        QCOMPARE(desk.book.session().recordsAdded, 0);
        QCOMPARE(asked, 0);
        // The topic kept from the tab makes the same record pastable.
        QVERIFY(desk.editing.paste(1, InsertPlace::After, clipboard, QStringLiteral("A")).done());
        QCOMPARE(desk.editing.count(), count + 1);
    }

    // The page's rule: the counters move by the difference between the flags as stored
    // and as saved, and the stored flags become the baseline. Cutting a marked record
    // lowers them once; pasting it raises them again.
    void vocabularyCounters() {
        EditDesk desk;
        QVERIFY(desk.openTopics({"A", "B"}));
        ShownRecord shown = desk.editing.show(1);
        bool basicBaseline = shown.record.VocBasico;
        bool extendedBaseline = shown.record.VocExt;
        QuestionRecord r = shown.record;
        r.VocBasico = true;
        for (int save = 0; save < 2; ++save) {
            QVERIFY(desk.editing.save(1, r, shown.picture).done());
            desk.editing.countVocabulary(basicBaseline, r.VocBasico, extendedBaseline, r.VocExt);
            basicBaseline = r.VocBasico;
            extendedBaseline = r.VocExt;
        }
        QCOMPARE(desk.book.session().basicChange, 1);
        QCOMPARE(desk.book.session().extendedChange, 0);
        desk.editing.countVocabulary(false, false, true, false);
        QCOMPARE(desk.book.session().extendedChange, -1);

        RecordClipboard clipboard;
        QVERIFY(desk.editing.cut(1, clipboard).done());
        QCOMPARE(desk.book.session().basicChange, 0);
        QCOMPARE(desk.book.session().recordsAdded, -1);
        QVERIFY(desk.editing.paste(1, InsertPlace::After, clipboard).done());
        QCOMPARE(desk.book.session().basicChange, 1);
        QCOMPARE(desk.book.session().recordsAdded, 0);
    }

    // An empty topic is refused before anything else: no password asked, nothing written.
    void saveRefusesAnEmptyTopic() {
        EditDesk desk;
        QVERIFY(openLocked(desk));
        int asked = 0;
        desk.editing.setPasswordPrompt([&] {
            ++asked;
            return Password;
        });
        const QByteArray before = desk.recordBytes();
        QSignalSpy changed(&desk.editing, &RecordEditing::recordsChanged);
        QuestionRecord r = edited(desk.editing.show(1).record, "nueva");
        r.Tema.clear();
        QCOMPARE(desk.editing.save(1, r, QString()).outcome, EditOutcome::EmptyTopic);
        QCOMPARE(desk.recordBytes(), before);
        QCOMPARE(asked, 0);
        QCOMPARE(changed.size(), 0);
        QVERIFY(desk.feedback.messages.isEmpty());
    }

    // What Save stores: every field as edited, the picture from the file (none for an
    // empty path), the offsets of the edited record ignored.
    void saveStoresTheFieldsAndThePicture() {
        EditDesk desk;
        QVERIFY(desk.openTopics({"A", "B"}));
        QSignalSpy changed(&desk.editing, &RecordEditing::recordsChanged);
        QuestionRecord r = edited(desk.editing.show(2).record, "¿Qué tal?");
        r.Multiple = true;
        r.Opcion = {"uno", "dos", "tres", "cuatro", "cinco", "seis"};
        r.VocExt = true;
        r.ImagenPos = 12345;
        r.ImagenTam = 999;
        const QByteArray picture = pictureOf(2100, 'k');
        QVERIFY(desk.editing.save(2, r, desk.pictureFile("p.jpg", picture)).done());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toInt(), 2);
        QCOMPARE(changed[0][1].toInt(), 2);
        QuestionRecord stored = desk.storedRecords().at(1);
        QCOMPARE(stored.ImagenTam, 3072);
        QCOMPARE(desk.storedPicture(2, picture.size()), picture);
        stored.ImagenPos = r.ImagenPos;
        stored.ImagenTam = r.ImagenTam;
        QCOMPARE(stored, r);

        QVERIFY(desk.editing.save(2, r, QString()).done());
        QVERIFY(!desk.storedRecords().at(1).hasPicture());
        QVERIFY(desk.pictureBytes().isEmpty());
        QCOMPARE(desk.editing.show(2).picture, QString());
    }

    // After a save the book is packed once its save interval has passed, even when the
    // caller holds the events paused while it saves.
    void saveRunsThePeriodicSave_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("callerPaused");
        QTest::addColumn<bool>("packed");
        QTest::newRow("interval not over") << 5 << false << false;
        QTest::newRow("interval over") << 20 << false << true;
        QTest::newRow("interval over, caller paused") << 20 << true << true;
    }
    void saveRunsThePeriodicSave() {
        QFETCH(int, minutes);
        QFETCH(bool, callerPaused);
        QFETCH(bool, packed);
        EditDesk desk;
        QVERIFY(desk.openTopics({"A"}));
        desk.clock.moment = desk.clock.moment.addSecs(minutes * 60);
        const QuestionRecord r = edited(desk.editing.show(1).record, "guardada");
        {
            std::optional<EventsPause> pause;
            if (callerPaused) pause.emplace(desk.ctx.settings);
            QVERIFY(desk.editing.save(1, r, QString()).done());
            QCOMPARE(desk.ctx.settings.run.eventsEnabled, quint8(callerPaused ? 0 : 1));
        }
        const QByteArray inContainer = desk.member(QStringLiteral("Libro"), Records);
        QCOMPARE(inContainer == desk.recordBytes(), packed);
        QCOMPARE(decodeRecord(inContainer).Pregunta,
                 packed ? QStringLiteral("guardada") : QStringLiteral("P1"));
    }

    // The password step of each operation: a wrong text tells entry 25, an empty one
    // says nothing, and neither writes; the right one unlocks for the rest of the visit.
    void theLockAsksForThePassword_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocks");
        QTest::addColumn<int>("told");
        for (const char* operation : {"insert", "cut", "save", "paste"}) {
            QTest::addRow("%s, wrong", operation) << operation << "Clave" << false << 1;
            QTest::addRow("%s, empty", operation) << operation << "" << false << 0;
            QTest::addRow("%s, right", operation) << operation << "clave" << true << 0;
        }
    }
    void theLockAsksForThePassword() {
        QFETCH(QString, operation);
        QFETCH(QString, typed);
        QFETCH(bool, unlocks);
        QFETCH(int, told);
        EditDesk desk;
        QVERIFY(openLocked(desk));
        int asked = 0;
        desk.editing.setPasswordPrompt([&] {
            ++asked;
            return typed;
        });
        QSignalSpy lock(&desk.editing, &RecordEditing::lockChanged);
        RecordClipboard clipboard;
        desk.editing.copy(1, clipboard);
        QVERIFY(clipboard.filled);
        const QByteArray before = desk.recordBytes();

        const auto run = [&] {
            if (operation == "insert") return desk.editing.insert(1, InsertPlace::After);
            if (operation == "cut") return desk.editing.cut(1, clipboard);
            if (operation == "save")
                return desk.editing.save(1, edited(desk.editing.show(1).record, "x"), QString());
            return desk.editing.paste(1, InsertPlace::After, clipboard);
        };
        const EditResult result = run();
        QCOMPARE(asked, 1);
        QCOMPARE(result.outcome, unlocks ? EditOutcome::Done : EditOutcome::Locked);
        QCOMPARE(desk.messagesWith(QStringLiteral("E25")), told);
        if (told) QCOMPARE(desk.feedback.messages.last().kind, MessageKind::Error);
        QCOMPARE(desk.editing.locked(), !unlocks);
        QCOMPARE(lock.size(), unlocks ? 1 : 0);
        if (!unlocks) {
            QCOMPARE(desk.recordBytes(), before);
            QCOMPARE(desk.book.session().recordsAdded, 0);
            return;
        }
        // Unlocked for the visit: the next operation asks nothing.
        QVERIFY(desk.editing.insert(1, InsertPlace::Before).done());
        QCOMPARE(asked, 1);
        // The protection stays in the book: opened again, it is locked.
        QVERIFY(desk.reopen());
        QVERIFY(desk.editing.locked());
        QVERIFY(desk.book.header().isProtected);
    }

    // Without a prompt a locked book stays locked; the protection dialogs' operations.
    void protection() {
        EditDesk desk;
        QVERIFY(openLocked(desk));
        QCOMPARE(desk.editing.insert(1, InsertPlace::After).outcome, EditOutcome::Locked);
        QVERIFY(desk.feedback.messages.isEmpty());

        // "Cambiar" on a protected book needs the current password.
        QVERIFY(!desk.editing.changePassword(QStringLiteral("otra"), QStringLiteral("nueva")));
        QCOMPARE(desk.messagesWith(QStringLiteral("E25")), 1);
        QCOMPARE(desk.book.header().password, Password);

        QString typed = QStringLiteral("mala");
        desk.editing.setPasswordPrompt([&] { return typed; });
        QVERIFY(!desk.editing.unprotectForVisit());
        QVERIFY(desk.editing.locked());
        QCOMPARE(desk.messagesWith(QStringLiteral("E25")), 2);
        typed = Password;
        QVERIFY(desk.editing.unprotectForVisit());
        QVERIFY(!desk.editing.locked());
        QVERIFY(desk.book.header().isProtected);

        // A new password of more than eight characters is cut; the book locks again.
        QVERIFY(desk.editing.changePassword(Password, QStringLiteral("muysecreta")));
        QCOMPARE(desk.book.header().password, QStringLiteral("muysecre"));
        QVERIFY(desk.editing.locked());

        // "Eliminar": the old password no longer opens it; the new one removes it all.
        QVERIFY(!desk.editing.removePassword());
        QVERIFY(desk.book.header().isProtected);
        typed = QStringLiteral("muysecre");
        QVERIFY(desk.editing.removePassword());
        QVERIFY(!desk.editing.locked());
        QVERIFY(!desk.book.header().isProtected);
        QVERIFY(desk.reopen());
        QVERIFY(!desk.editing.locked());
        QVERIFY(desk.book.header().password.isEmpty());
    }

    // Every kind of change survives closing and opening the book again.
    void anEditedBookKeepsItsChanges() {
        EditDesk desk;
        QVERIFY(desk.openTopics({"A", "B", "C"}));
        const QByteArray picture = pictureOf(2500, 'z');
        QVERIFY(desk.editing
                    .save(1, edited(desk.editing.show(1).record, "primera"),
                          desk.pictureFile("p.jpg", picture))
                    .done());
        RecordClipboard clipboard;
        QVERIFY(desk.editing.cut(2, clipboard).done());
        QVERIFY(desk.editing.insert(2, InsertPlace::After).done());
        desk.editing.copy(1, clipboard);
        QVERIFY(desk.editing.paste(3, InsertPlace::After, clipboard).done());
        const QList<QuestionRecord> before = desk.storedRecords();
        const QByteArray pictures = desk.pictureBytes();

        QVERIFY(desk.reopen());
        QCOMPARE(desk.questions(), (QStringList{"primera", "P3", "", "primera"}));
        QCOMPARE(desk.storedRecords(), before);
        QCOMPARE(desk.pictureBytes(), pictures);
        QCOMPARE(desk.storedPicture(4, picture.size()), picture);
        QCOMPARE(desk.book.index().recordCount(), 4);
        QCOMPARE(desk.storedRecords().at(2).Tema, QStringLiteral("C"));
    }

    // show extracts the picture for the panel; peek leaves the shown record alone.
    void showAndPeek() {
        EditDesk desk;
        QVERIFY(desk.openTopics({"A", "B"}));
        const QByteArray picture = pictureOf(1024, 'm');
        QVERIFY(desk.editing
                    .save(2, edited(desk.editing.show(2).record, "con imagen"),
                          desk.pictureFile("p.jpg", picture))
                    .done());
        QFile::remove(desk.editing.workingPicture());

        const ShownRecord first = desk.editing.show(1);
        QCOMPARE(first.number, 1);
        QCOMPARE(first.picture, QString());
        QVERIFY(!QFile::exists(desk.editing.workingPicture()));

        const auto peeked = desk.editing.peek(2);
        QVERIFY(peeked);
        QCOMPARE(peeked->Pregunta, QStringLiteral("con imagen"));
        QVERIFY(!QFile::exists(desk.editing.workingPicture()));
        QCOMPARE(desk.book.records().position(), 1);
        QCOMPARE(desk.book.records().buffer().Pregunta, QStringLiteral("P1"));
        QVERIFY(!desk.editing.peek(3));
        QVERIFY(!desk.editing.peek(0));

        const ShownRecord second = desk.editing.show(2);
        QCOMPARE(second.picture, desk.editing.workingPicture());
        QCOMPARE(desk.read(QStringLiteral("imagen.jpg")), picture);

        const ShownRecord none = desk.editing.show(3);
        QCOMPARE(none.number, 0);
        QCOMPARE(none.record.Pregunta, QString());
    }

    // The insert place is one for both editors, After at program start.
    void insertPlaceIsShared() {
        EditDesk desk;
        QCOMPARE(desk.editing.insertPlace(), InsertPlace::After);
        desk.editing.setInsertPlace(InsertPlace::Before);
        RecordEditing other(desk.ctx, desk.book);
        QCOMPARE(other.insertPlace(), InsertPlace::Before);
    }

    void recordNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: refused
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("one digit") << "7" << 7;
        QTest::newRow("two digits") << "99" << 99;
        QTest::newRow("leading zero") << "07" << 7;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("three digits") << "100" << -1;
        QTest::newRow("sign") << "-1" << -1;
        QTest::newRow("plus") << "+5" << -1;
        QTest::newRow("space before") << " 5" << -1;
        QTest::newRow("space after") << "5 " << -1;
        QTest::newRow("letter") << "a" << -1;
        QTest::newRow("other digits") << QString::fromUtf8("٣") << -1;
    }
    void recordNumber() {
        QFETCH(QString, text);
        QFETCH(int, value);
        const std::optional<int> parsed = tessera::recordNumber(text);
        QCOMPARE(parsed.has_value(), value >= 0);
        if (parsed) QCOMPARE(*parsed, value);
    }
};

QTEST_GUILESS_MAIN(TestRecordEditing)
#include "test_recordediting.moc"
