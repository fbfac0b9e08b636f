#pragma once

// A started program with books made for a case: a container of a few records and a
// header of the case's choice, put on the first shelf and opened as a person opens it.
#include "bookfiles/container.h"
#include "bookfiles/questionrecord.h"
#include "forms/pages/bookpage.h"
#include "forms/shelfbar.h"
#include "forms/tpmensaje.h"
#include "library/books.h"
#include "support/program.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace tessera::test {

struct BookProgram : SharedProgram {
    TPPrincipal& main() { return app->principal(); }
    Context& ctx() { return app->ctx(); }
    QString container(const QString& name) const {
        return files.path(QStringLiteral("books/") + name + QStringLiteral(".tsb"));
    }

    // A book with the given header on the first shelf: the given records, or three short
    // ones of the topic "Tema".
    void shelveBook(const QString& name, BookHeader header = {},
                    QList<QuestionRecord> content = {}) {
        for (int i = 1; content.isEmpty() && i <= 3; ++i) {
            QuestionRecord r = newRecord(QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
            r.Tema = QStringLiteral("Tema");
            r.Pregunta = QStringLiteral("Pregunta %1").arg(i);
            r.Respuesta = QStringLiteral("Respuesta %1").arg(i);
            content << r;
        }
        QByteArray records;
        for (const QuestionRecord& r : content)
            records += encodeRecord(r);
        QFile param(QStringLiteral(TESSERA_DATA_DIR "/param.dat"));
        QVERIFY(param.open(QIODevice::ReadOnly));
        const QByteArray members[] = {records, {}, param.readAll(), {}, encodeNotepad(QString()),
                                      {}};
        ContainerWrite request;
        request.destination = container(name);
        QDir().mkpath(QFileInfo(request.destination).absolutePath());
        for (int m = 0; m < Thumbnail; ++m) {
            const QString source = QStringLiteral("book-sources/") + MemberNames[std::size_t(m)];
            files.write(source, members[m]);
            request.sources[std::size_t(m)] = files.path(source);
        }
        request.sources[Thumbnail] = QStringLiteral(TESSERA_DATA_DIR "/image_p.bmp");
        request.header = header;
        QVERIFY(writeContainer(request).ok());
        app->library().enterBook(name, bookFolder(files), 0);
    }

    // The header of a book as its container holds it now.
    BookHeader storedHeader(const QString& name) const {
        QFile file(container(name));
        return file.open(QIODevice::ReadOnly) ? decodeHeader(file.read(hdr::BlockSize))
                                              : BookHeader{};
    }

    // Opens the book as a person does: its shelf entry, its cover, then the tab of page n.
    void openAtPage(const QString& name, int n) {
        const int slot = app->library().findBookSlot(name);
        QVERIFY(slot >= 0);
        QTest::mouseClick(main().Libreria_Vista->tile(slot), Qt::LeftButton);
        QVERIFY(app->bookOpen());
        QTest::keyClick(&main(), Qt::Key_PageDown);
        QCOMPARE(main().currentPage(), 1);
        if (n == 1) return;
        QTabBar* right = main().Pagina_Derecha->tabBar();
        QTest::mouseClick(right, Qt::LeftButton, {}, right->tabRect(n - 1).center());
        QCOMPARE(main().currentPage(), n);
    }
    // Closes the open book with "Cerrar" from the cover, which packs it.
    void closeBook() {
        app->closeOpenBook();
        QVERIFY(!app->bookOpen());
    }

    int linesLike(const QString& start) const {
        int n = 0;
        for (const QString& line : log())
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }

    // Every message box is answered and remembered.
    QStringList messages;
    AutoAnswer<TPMensaje> answers{[this](TPMensaje* box) {
        messages << box->L_Mensaje->text().trimmed();
        (box->Btn_Si->isVisible() ? box->Btn_Si : box->Btn_OK)->click();
    }};
};

} // namespace tessera::test
