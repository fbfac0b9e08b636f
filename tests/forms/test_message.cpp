/*
 * Tests the message box: the leading line breaks it adds by text length, the answer that each
 * button, key or close box gives for each kind, the picture, caption and buttons of each kind, how
 * a lasting notice gives way to the next message, the silence after a fatal stop, and that every
 * shipped text fits the box. Each test builds a Box, whose language table maps entry n to "E<n>",
 * so captions and button texts can be checked as entry numbers. The whenShown callbacks answer the
 * modal box from inside showMessage.
 */
#include "forms/languageapply.h"
#include "forms/tesseraapp.h"
#include "forms/tpmensaje.h"
#include "shell/languagetable.h"
#include "support/gui.h"
#include "support/tempapp.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QUuid>
#include <QtTest>

using namespace tessera;
using namespace tessera::test;

namespace {
// A message box over a fresh application whose language table holds "E<n>".
struct Box {
    // The loop runs after the box is built, so the box shows the "E<n>" entries only once
    // applyTexts passes them on.
    Box() : app(files.dir.path(), QUuid::createUuid().toString(), 0.0), box(app, nullptr) {
        for (int n = 1; n <= LanguageTable::lastEntry(); ++n)
            app.ctx().language.setEntry(n, QStringLiteral("E%1").arg(n));
        // With the log on, showing and hiding the box each write a line, "ACT MSS" and "DES MSS",
        // which the tests read through files.logLines().
        app.ctx().eventLog().setEnabled(true);
        applyTexts(app.ctx().language, {&box});
    }
    // This member must stay first. Members are built in the order they are declared, and app's
    // constructor reads files.dir.path().
    TempApp files;
    TesseraApp app;
    TPMensaje box;
};
} // namespace

class TestMessage : public QObject {
    Q_OBJECT
private slots:
    void lineBreaksByLength_data();
    void lineBreaksByLength();
    void answers_data();
    void answers();
    void kindsShowTheirPictureCaptionAndButtons_data();
    void kindsShowTheirPictureCaptionAndButtons();
    void noticeIsReplacedByTheNextMessage();
    void nothingShowsAfterAFatalStop();
    void everyMessageShowsWhole_data();
    void everyMessageShowsWhole();
};

void TestMessage::lineBreaksByLength_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("prefix");
    // A text under 40 characters gets two line breaks in front, one from 40 to 59 gets one, and
    // one of 60 or more gets none. For example, a 45-character text becomes "\n" followed by the
    // text.
    QTest::newRow("39") << 39 << "\n\n";
    QTest::newRow("40") << 40 << "\n";
    QTest::newRow("59") << 59 << "\n";
    QTest::newRow("60") << 60 << "";
}

void TestMessage::lineBreaksByLength() {
    QFETCH(int, length);
    QFETCH(QString, prefix);
    const QString text(length, QLatin1Char('m'));
    QCOMPARE(TPMensaje::layoutText(text), prefix + text);
}

// How the person answers: a button, Escape, or the close box of the title bar.
void TestMessage::answers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("question, Si") << int(MessageKind::Question) << "Btn_Si" << int(AnswerYes);
    QTest::newRow("question, No") << int(MessageKind::Question) << "Btn_No" << int(AnswerNo);
    // Escape and the close box give the same answer as the passive button: No for a question and
    // Ok for the other kinds.
    QTest::newRow("question, Escape") << int(MessageKind::Question) << "escape" << int(AnswerNo);
    QTest::newRow("question, close box") << int(MessageKind::Question) << "close" << int(AnswerNo);
    QTest::newRow("error, Ok") << int(MessageKind::Error) << "Btn_OK" << int(AnswerOk);
    QTest::newRow("error, close box") << int(MessageKind::Error) << "close" << int(AnswerOk);
    QTest::newRow("information, Escape")
        << int(MessageKind::Information) << "escape" << int(AnswerOk);
}

void TestMessage::answers() {
    QFETCH(int, kind);
    QFETCH(QString, how);
    QFETCH(int, expected);
    Box b;
    QWidget* focused = nullptr;
    // This runs once the modal box appears, before any answer. That way focused records the button
    // that holds focus by default: No for a question and OK otherwise.
    whenShown<TPMensaje>([&](TPMensaje* box) {
        focused = box->focusWidget();
        if (how == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            box->close();
        else
            box->findChild<QPushButton*>(how)->click();
    });
    QCOMPARE(b.box.showMessage(QStringLiteral("Seguro?"), static_cast<MessageKind>(kind)),
             expected);
    QVERIFY(!b.box.isVisible());
    QCOMPARE(focused, kind == int(MessageKind::Question) ? b.box.Btn_No : b.box.Btn_OK);
    QCOMPARE(b.files.logLines(),
             (QStringList{QStringLiteral("ACT MSS"), QStringLiteral("DES MSS")}));
}

void TestMessage::kindsShowTheirPictureCaptionAndButtons_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("picture");
    QTest::newRow("error") << int(MessageKind::Error) << "E1"
                           << "Img_Error";
    QTest::newRow("information") << int(MessageKind::Information) << "E308"
                                 << "Img_Informacion";
    QTest::newRow("question") << int(MessageKind::Question) << "E426"
                              << "Img_Confirmacion";
}

void TestMessage::kindsShowTheirPictureCaptionAndButtons() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, picture);
    Box b;
    QStringList seen;
    whenShown<TPMensaje>([&](TPMensaje* box) {
        seen << box->windowTitle();
        for (QLabel* image : {box->Img_Error, box->Img_Informacion, box->Img_Confirmacion})
            if (image->isVisible()) seen << image->objectName();
        for (QPushButton* button : {box->Btn_OK, box->Btn_Si, box->Btn_No})
            if (button->isVisible()) seen << button->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    b.box.showMessage(QStringLiteral("x"), static_cast<MessageKind>(kind));
    // A question's buttons show entries 422 and 423. The OK button keeps "Ok", which applyTexts
    // does not replace.
    const QStringList buttons =
        kind == int(MessageKind::Question) ? QStringList{"E422", "E423"} : QStringList{"Ok"};
    QCOMPARE(seen, QStringList{caption} << picture << buttons);
    // With the one-character text "x", the box has this size for every kind.
    QCOMPARE(b.box.size(), QSize(249, 139));
}

void TestMessage::noticeIsReplacedByTheNextMessage() {
    Box b;
    // A notice stays up without waiting for an answer, and its OK button is disabled.
    b.box.showNotice(QStringLiteral("E134\n\nE60"), MessageKind::Information);
    QVERIFY(b.box.isVisible());
    QVERIFY(!b.box.Btn_OK->isEnabled());
    QTest::keyClick(&b.box, Qt::Key_Escape); // Escape cannot dismiss a notice
    QVERIFY(b.box.isVisible());

    QString text;
    whenShown<TPMensaje>([&](TPMensaje* box) {
        text = box->L_Mensaje->text();
        QVERIFY(box->Btn_Si->isVisible());
        box->Btn_Si->click();
    });
    // The question takes over the box that held the notice. "Next?" has 5 characters, under 40, so
    // it follows two line breaks.
    QCOMPARE(b.box.showMessage(QStringLiteral("Next?"), MessageKind::Question), int(AnswerYes));
    QCOMPARE(text, QStringLiteral("\n\nNext?"));
    QVERIFY(!b.box.isVisible());
}

void TestMessage::nothingShowsAfterAFatalStop() {
    Box b;
    // With both flags set, showMessage returns AnswerOk at once. It shows no box and writes no log
    // line.
    b.app.ctx().settings.run.fatalError = true;
    b.app.ctx().settings.run.terminateRequested = true;
    QCOMPARE(b.box.showMessage(QStringLiteral("late"), MessageKind::Question), int(AnswerOk));
    QVERIFY(!b.box.isVisible());
    QVERIFY(b.files.logLines().isEmpty());
}

void TestMessage::everyMessageShowsWhole_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("language");
    QTest::newRow("Spanish") << "txt_esp.txt" << 0;
    QTest::newRow("English") << "txt_eng.txt" << 1;
    QTest::newRow("Portuguese") << "txt_por.txt" << 2;
}

// Every text of the language, as an error and as a question, and a path too long for a
// line: all of it shows, the buttons under it, the box on a 1024 x 768 screen.
void TestMessage::everyMessageShowsWhole() {
    QFETCH(QString, file);
    QFETCH(int, language);
    Box b;
    LanguageTable table;
    // This is the shipped table of the language, not Box's "E<n>" entries, so the measured sizes
    // are those of real texts.
    QCOMPARE(table.load(QStringLiteral(TESSERA_DATA_DIR "/") + file, language),
             LanguageTable::LoadResult::Ok);
    QStringList texts;
    for (int n = 1; n <= LanguageTable::lastEntry(); ++n)
        texts << table.entry(n);
    // The path repeats 20 characters 12 times and adds "b.tsb", 245 characters in all, with no
    // space to wrap at.
    texts << table.entry(1) + QStringLiteral(": ") +
                 QStringLiteral("/home/someone/books/").repeated(12) + QStringLiteral("b.tsb");
    QStringList cut;
    for (const QString& text : texts) {
        for (MessageKind kind : {MessageKind::Error, MessageKind::Question}) {
            b.box.showNotice(text, kind);
            const QLabel* label = b.box.L_Mensaje;
            const QRect room = label->contentsRect();
            // This is the room the label's text needs when wrapped inside its contents rectangle
            // with the label's own alignment. A result that is wider or taller than that room
            // means the text is cut.
            const QRect needed = QFontMetrics(label->font())
                                     .boundingRect(room, int(label->alignment()) | Qt::TextWordWrap,
                                                   label->text());
            bool whole = needed.width() <= room.width() && needed.height() <= room.height() &&
                         b.box.width() <= 1024 && b.box.height() <= 768;
            // isHidden skips the buttons this kind hides. Each shown button must lie below the
            // text and wholly inside the box.
            for (const QPushButton* button : {b.box.Btn_OK, b.box.Btn_Si, b.box.Btn_No})
                if (!button->isHidden())
                    whole = whole && button->y() > label->geometry().bottom() &&
                            b.box.rect().contains(button->geometry());
            // Only the first 60 characters of a failing text go into the report.
            if (!whole) cut << text.left(60);
        }
    }
    // The last notice is still up after the loop, and endNotice takes it down.
    b.box.endNotice();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | ")));
}

QTEST_MAIN(TestMessage)
#include "test_message.moc"
