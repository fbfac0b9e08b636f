#pragma once

// A book on the desk with the record editing over it: records with their own questions
// and topics, written into a real container and opened as the program opens books.

#include "editing/recordediting.h"
#include "study/bookfixture.h"
#include "study/openbook.h"

#include <QFile>

namespace tessera::test {

// Records "P1", "P2", ... of the given topics, in order.
inline QByteArray numberedRecords(const QStringList& topics, const QDateTime& now) {
    QByteArray bytes;
    for (int i = 0; i < topics.size(); ++i) {
        QuestionRecord r = newRecord(now);
        r.Tema = topics[i];
        r.Pregunta = QStringLiteral("P%1").arg(i + 1);
        bytes += encodeRecord(r);
    }
    return bytes;
}

struct EditDesk : BookDesk {
    EditDesk() { ctx.settings.practice.confirmRecordDeletion = false; }

    // Enters a book of these records and opens it.
    bool openBook(const QString& name, const QByteArray& records) {
        BookRecipe recipe;
        recipe.records.clear();
        recipe.rawRecords = records; // none: an empty record file
        return addBook(name, recipe) && book.open(name) == OpenResult::Opened;
    }
    bool openTopics(const QStringList& topics) {
        return openBook(QStringLiteral("Libro"), numberedRecords(topics, clock.moment));
    }
    bool reopen() {
        const QString name = book.name();
        book.close();
        return book.open(name) == OpenResult::Opened;
    }

    // The record file as it lies in the application directory.
    QByteArray recordBytes() const { return read(QStringLiteral("database.db")); }
    QByteArray pictureBytes() const { return read(QStringLiteral("database.mb")); }
    QList<QuestionRecord> storedRecords() const {
        const QByteArray bytes = recordBytes();
        QList<QuestionRecord> records;
        for (qsizetype at = 0; at + rec::Size <= bytes.size(); at += rec::Size)
            records << decodeRecord(bytes.mid(at, rec::Size));
        return records;
    }
    QStringList questions() const {
        QStringList list;
        for (const QuestionRecord& r : storedRecords())
            list << r.Pregunta;
        return list;
    }
    // The picture stored for record n, cut to the length of the file it came from.
    QByteArray storedPicture(int n, qsizetype length) const {
        const QuestionRecord r = storedRecords().at(n - 1);
        return r.hasPicture() ? pictureBytes().mid(r.ImagenPos, length) : QByteArray();
    }
    // A picture file of the given bytes in the test folder (outside the working files).
    QString pictureFile(const QString& name, const QByteArray& bytes) const {
        write(QStringLiteral("pictures/") + name, bytes);
        return path(QStringLiteral("pictures/") + name);
    }

    OpenBook book{ctx, library};
    RecordEditing editing{ctx, book};
};

// Bytes that differ from record to record, to tell pictures apart.
inline QByteArray pictureOf(int size, char seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

} // namespace tessera::test
