// The book's own information and its password on the real main window: the summary page's
// "Editar" / "Salvar" / "Cancelar", the password prompt and the new-password dialog, and
// the controls a protected book keeps out of use until its password is given.
#include "forms/pages/optionspage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/summarypage.h"
#include "forms/tpcontrasenha.h"
#include "forms/tpeditor.h"
#include "forms/tpnuevacontrasenha.h"
#include "support/ownbook.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace tessera;
using namespace tessera::test;

namespace {

// The password every protected book in these tests carries; the prompt answers and the checks on
// the stored and in-memory headers all compare against it, and the "clave7" row differs from it
// only by case.
const QString Password = QStringLiteral("Clave7");

// A header with only the protection flag and the password set, every other field left at its
// default.
BookHeader protectedHeader() {
    BookHeader h;
    h.isProtected = true;
    h.password = Password;
    return h;
}

// A header with every text the summary page shows filled in; its summary holds a line break, so a
// cancelled edit must bring back both lines, not just the first.
BookHeader describedHeader() {
    BookHeader h;
    h.title = QStringLiteral("Química básica");
    h.version = QStringLiteral("2.1");
    h.category = QStringLiteral("Ciencias");
    h.summary = QStringLiteral("Primera línea.\nSegunda línea.");
    h.author = QStringLiteral("Ana Pérez");
    h.authorData = QStringLiteral("Profesora");
    h.email = QStringLiteral("ana@example.org");
    return h;
}

// Answers the next password prompt with the text, by "Ok", or by "Cancelar" when empty.
std::shared_ptr<bool> answerPrompt(const QString& text) {
    // whenShown hands back a shared flag that the tests check after the click that opens the
    // prompt, so a prompt that never appeared fails the test. The text is typed before the button
    // is pressed, so the field already holds it when the button is handled; an empty text presses
    // "Cancelar" instead, without typing anything.
    return whenShown<TPContrasenha>([text](TPContrasenha* prompt) {
        QTest::keyClicks(prompt->Ed_Contrasenha, text);
        (text.isEmpty() ? prompt->Btn_Cancelar : prompt->Btn_OK)->click();
    });
}

} // namespace

// Each test starts from a reset program with the main window active, and cleanup closes whatever
// book the test left open.
class TestBookInformation : public QObject {
    Q_OBJECT
private slots:
    // The program is started once for the whole class; init only resets it between tests.
    void initTestCase() { QVERIFY(program.start()); }
    void init() {
        // Captured messages are cleared so that each test compares only what its own steps said.
        // The main window is activated and awaited because the tests send key clicks to it.
        QVERIFY(program.reset());
        program.messages.clear();
        program.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.main()));
    }
    // A test that fails halfway can leave a book open; closing it here keeps it from carrying into
    // the next test.
    void cleanup() { program.app->closeOpenBook(); }

    void aWrongPasswordIsRefused_data();
    void aWrongPasswordIsRefused();
    void unprotectingLastsForTheVisitOnly();
    void removingThePasswordUnprotectsTheBook();
    void changingThePassword_data();
    void changingThePassword();
    void passwordFieldsTakeEightCharacters_data();
    void passwordFieldsTakeEightCharacters();
    void cancelRestoresTheStoredTexts();
    void savedTextsReachTheContainer();

private:
    // The summary page sits in the right tab widget and the options and practice pages in the left
    // one, found by page type.
    SummaryPage& summary() { return pageOf<SummaryPage>(*program.main().Pagina_Derecha); }
    OptionsPage& options() { return pageOf<OptionsPage>(*program.main().Pagina_Izquierda); }
    PracticePage& practice() { return pageOf<PracticePage>(*program.main().Pagina_Izquierda); }
    // The look of a locked book on the window: the password's controls and those it locks.
    void expectLocked(bool locked) {
        // A locked book leaves only "Desproteger libro" in use and every control below out of use;
        // an unlocked book is the exact opposite, so one flag checks both states.
        QCOMPARE(child<QPushButton>(options(), "Btn_DesprotegerLibro").isEnabled(), locked);
        QCOMPARE(child<QGroupBox>(options(), "GB_Portada").isEnabled(), !locked);
        QCOMPARE(child<IconSpin>(options(), "SpinImage").isEnabled(), !locked);
        QCOMPARE(child<QCheckBox>(options(), "L_Transparente").isEnabled(), !locked);
        QCOMPARE(child<QPushButton>(summary(), "Btn_Editar").isEnabled(), !locked);
        QCOMPARE(child<QComboBox>(practice(), "CB_FormatoRespuestasMultiples").isEnabled(),
                 !locked);
        // The picture-loading command on the main window's bar follows the lock as well.
        QCOMPARE(program.main().commands().barItem(Command::LoadPicture)->isEnabled(), !locked);
        // The editor window's commands that change the book, in its menu and on its bar.
        const TPEditor& editor = program.app->editor();
        // QVERIFY2 carries the object name, so a failure says which editor action kept the wrong
        // state.
        for (const char* name : {"Ed_Submenu_Insertar", "Ed_Submenu_Cortar", "Ed_Submenu_Pegar",
                                 "Ed_Submenu_Salvar", "Ed_Submenu_Actualizar"})
            QVERIFY2(child<QAction>(editor, name).isEnabled() == !locked, name);
        for (const char* name : {"Btn_Ed_Insertar", "Btn_Ed_Cortar", "Btn_Ed_Pegar",
                                 "Btn_Ed_Salvar", "Btn_Ed_Actualizar"})
            QVERIFY2(child<QToolButton>(editor, name).isEnabled() == !locked, name);
    }
    // One program serves every test of the class; init resets it before each one.
    BookProgram program;
};

// Each row names the options-page button that asks for the password, the text typed into the
// prompt (empty means the prompt is cancelled, as answerPrompt does), and whether the refusal
// message is expected.
void TestBookInformation::aWrongPasswordIsRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("told");
    QTest::newRow("Desproteger libro, wrong") << "Btn_DesprotegerLibro"
                                              << "otra" << true;
    // The comparison is case-sensitive: "clave7" against "Clave7" is refused like any other wrong
    // text.
    QTest::newRow("Desproteger libro, other case") << "Btn_DesprotegerLibro"
                                                   << "clave7" << true;
    QTest::newRow("Desproteger libro, cancelled") << "Btn_DesprotegerLibro"
                                                  << "" << false;
    // A prefix of the password, "Clave", is refused on the remove button as well.
    QTest::newRow("Eliminar, wrong") << "Btn_C_Eliminar"
                                     << "Clave" << true;
    QTest::newRow("Eliminar, cancelled") << "Btn_C_Eliminar"
                                         << "" << false;
}

void TestBookInformation::aWrongPasswordIsRefused() {
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(bool, told);
    // The book is written to a shelf under the name "Cerrado" and opened straight at the options
    // page, where the lock shows.
    program.shelveBook(QStringLiteral("Cerrado"), protectedHeader());
    program.openAtPage(QStringLiteral("Cerrado"), OptionsPage::Number);
    expectLocked(true);
    // Even while locked, the remove-password button is in use, because the book has a password to
    // remove.
    QVERIFY(child<QPushButton>(options(), "Btn_C_Eliminar").isEnabled());

    // The answer is set up before the click that opens the prompt.
    const auto prompted = answerPrompt(typed);
    QTest::mouseClick(options().findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(*prompted);
    QCOMPARE(program.messages,
             told ? QStringList{program.ctx().entry(25).trimmed()} : QStringList{});
    // The prompt's show and close log lines must both appear, in this order, whatever the answer
    // was.
    QVERIFY(inOrder(program.log(), {"ACT PASS", "DES PASS"}));
    // Nothing changed: still locked, still protected by the same password.
    expectLocked(true);
    // The book in memory keeps both its protection flag and its password after any of these
    // refusals.
    QVERIFY(program.app->book().header().isProtected);
    QCOMPARE(program.app->book().header().password, Password);
}

// The right password lifts the lock for the open book without asking again, but nothing of that is
// written to its file.
void TestBookInformation::unprotectingLastsForTheVisitOnly() {
    program.shelveBook(QStringLiteral("Cerrado"), protectedHeader());
    program.openAtPage(QStringLiteral("Cerrado"), OptionsPage::Number);
    // The correct password, typed exactly, answers the prompt with "Ok".
    const auto prompted = answerPrompt(Password);
    QTest::mouseClick(&child<QPushButton>(options(), "Btn_DesprotegerLibro"), Qt::LeftButton);
    QVERIFY(*prompted);
    // No message is shown when the password is accepted.
    QVERIFY(program.messages.isEmpty());
    // Accepting the password puts every locked control back in use.
    expectLocked(false);

    // The summary can be edited freely now, without another prompt.
    QTest::keyClick(&program.main(), Qt::Key_Home);
    // Home turns the book to the summary page, which is the page checked here.
    QCOMPARE(program.main().currentPage(), SummaryPage::Number);
    QTest::mouseClick(&child<QPushButton>(summary(), "Btn_Editar"), Qt::LeftButton);
    QVERIFY(summary().editing());
    // Exactly one prompt line in the whole log shows that "Editar" did not ask for the password a
    // second time.
    QCOMPARE(program.linesLike(QStringLiteral("ACT PASS")), 1);
    // Cancelling leaves edit mode, which would otherwise keep the book from being closed below.
    QTest::mouseClick(&child<QPushButton>(summary(), "Btn_CancelarEdicionDatosAutor"),
                      Qt::LeftButton);

    // The book stays protected in its file, and the next visit is locked again.
    program.closeBook();
    // The file still holds the protection flag and the same password after the unlocked visit.
    QVERIFY(program.storedHeader(QStringLiteral("Cerrado")).isProtected);
    QCOMPARE(program.storedHeader(QStringLiteral("Cerrado")).password, Password);
    program.openAtPage(QStringLiteral("Cerrado"), OptionsPage::Number);
    // Opened again, the book comes back locked.
    expectLocked(true);
}

// "Eliminar" with the right password takes the protection off the book itself, not just for this
// visit.
void TestBookInformation::removingThePasswordUnprotectsTheBook() {
    program.shelveBook(QStringLiteral("Cerrado"), protectedHeader());
    program.openAtPage(QStringLiteral("Cerrado"), OptionsPage::Number);
    const auto prompted = answerPrompt(Password);
    // The right password is given to the remove button this time, not to "Desproteger libro".
    QTest::mouseClick(&child<QPushButton>(options(), "Btn_C_Eliminar"), Qt::LeftButton);
    QVERIFY(*prompted);
    expectLocked(false);
    // Once the book has no password, there is nothing to remove, so the button goes out of use.
    QVERIFY(!child<QPushButton>(options(), "Btn_C_Eliminar").isEnabled());
    program.closeBook();
    const BookHeader stored = program.storedHeader(QStringLiteral("Cerrado"));
    QVERIFY(!stored.isProtected);
    // The stored header keeps no password text at all, not just a cleared flag.
    QVERIFY(stored.password.isEmpty());
}

void TestBookInformation::changingThePassword_data() {
    QTest::addColumn<bool>("protectedBook");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("changed");
    // An unprotected book has no current password: whatever the field holds is not read.
    QTest::newRow("unprotected, field ignored") << false << "basura" << true;
    // A protected book whose current password is typed correctly takes the new one.
    QTest::newRow("protected, right current") << true << Password << true;
    // A wrong current password refuses the change and keeps the old password.
    QTest::newRow("protected, wrong current") << true << "nada" << false;
}

void TestBookInformation::changingThePassword() {
    QFETCH(bool, protectedBook);
    QFETCH(QString, current);
    QFETCH(bool, changed);
    // An unprotected book uses a default header, which has no password.
    program.shelveBook(QStringLiteral("Libro"), protectedBook ? protectedHeader() : BookHeader{});
    program.openAtPage(QStringLiteral("Libro"), OptionsPage::Number);
    // "Eliminar" is in use only when the book already has a password.
    QCOMPARE(child<QPushButton>(options(), "Btn_C_Eliminar").isEnabled(), protectedBook);

    // The flag is captured by reference so the state seen inside the dialog can be checked after
    // it closes.
    bool currentInUse = false;
    const auto shown = whenShown<TPNuevaContrasenha>([&](TPNuevaContrasenha* d) {
        // The current-password field is in use only when the book already has a password.
        currentInUse = d->Ed_ContrasenhaActual->isEnabled();
        // "Ok" stays out of use until a new password has been typed.
        QVERIFY(!d->Btn_OK->isEnabled());
        // A disabled field cannot be typed into; what it holds is put there directly.
        if (currentInUse)
            QTest::keyClicks(d->Ed_ContrasenhaActual, current);
        else
            d->Ed_ContrasenhaActual->setText(current);
        QTest::keyClicks(d->Ed_NuevaContrasenha, QStringLiteral("nueva"));
        // Typing a new password puts "Ok" in use even when the current one is wrong; the check
        // happens only after "Ok" is pressed.
        QVERIFY(d->Btn_OK->isEnabled());
        d->Btn_OK->click();
    });
    QTest::mouseClick(&child<QPushButton>(options(), "Btn_C_Cambiar"), Qt::LeftButton);
    QVERIFY(*shown);
    // The field's state seen inside the dialog must match whether the book was protected.
    QCOMPARE(currentInUse, protectedBook);
    // The new-password dialog's show and close log lines appear in this order in every row.
    QVERIFY(inOrder(program.log(), {"ACT NEW PASS", "DES NEW PASS"}));
    // Only the refused row shows a message, the same entry 25 used for a refused prompt.
    QCOMPARE(program.messages,
             changed ? QStringList{} : QStringList{program.ctx().entry(25).trimmed()});
    const BookHeader& header = program.app->book().header();
    // Every row ends protected: an unprotected book gains the new password, and a refused change
    // keeps the old one.
    QVERIFY(header.isProtected);
    QCOMPARE(header.password, changed ? QStringLiteral("nueva") : Password);
    // With a password in place after every row, the remove button is in use.
    QVERIFY(child<QPushButton>(options(), "Btn_C_Eliminar").isEnabled());
    // A newly protected book is locked at once; a refused change left the lock as it was.
    expectLocked(true);
    program.closeBook();
    // The file holds what memory holds: "nueva" after a change, the old password after a refusal.
    QCOMPARE(program.storedHeader(QStringLiteral("Libro")).password,
             changed ? QStringLiteral("nueva") : Password);
}

// Each row names one password field: the prompt's own, and the two fields of the new-password
// dialog.
void TestBookInformation::passwordFieldsTakeEightCharacters_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("prompt") << "Ed_Contrasenha";
    QTest::newRow("current password") << "Ed_ContrasenhaActual";
    QTest::newRow("new password") << "Ed_NuevaContrasenha";
}

// Each field keeps only its first eight characters: twelve are typed and "abcdefgh" remains.
void TestBookInformation::passwordFieldsTakeEightCharacters() {
    QFETCH(QString, field);
    program.shelveBook(QStringLiteral("Cerrado"), protectedHeader());
    program.openAtPage(QStringLiteral("Cerrado"), OptionsPage::Number);
    QString kept;
    // The same lambda serves both dialogs; it looks the field up by name in whichever dialog
    // opened.
    const auto type = [&](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(field);
        // A dialog without the named field is left untouched and is not closed.
        if (!edit) return;
        // Twelve characters are typed, four more than the field keeps.
        QTest::keyClicks(edit, QStringLiteral("abcdefghijkl"));
        kept = edit->text();
        // The dialog is closed without pressing "Ok", so nothing is applied to the book.
        d->close();
    };
    // The prompt's field is reached through "Desproteger libro"; the other two are reached through
    // "Cambiar".
    if (field == QLatin1String("Ed_Contrasenha")) {
        const auto shown = whenShown<TPContrasenha>([&](TPContrasenha* d) { type(d); });
        QTest::mouseClick(&child<QPushButton>(options(), "Btn_DesprotegerLibro"), Qt::LeftButton);
        QVERIFY(*shown);
    } else {
        const auto shown = whenShown<TPNuevaContrasenha>([&](TPNuevaContrasenha* d) { type(d); });
        QTest::mouseClick(&child<QPushButton>(options(), "Btn_C_Cambiar"), Qt::LeftButton);
        QVERIFY(*shown);
    }
    QCOMPARE(kept, QStringLiteral("abcdefgh"));
    // Closing the prompt without "Ok" was a cancel: nothing was said, nothing changed.
    QVERIFY(program.messages.isEmpty());
    // The password in memory is still the original one.
    QCOMPARE(program.app->book().header().password, Password);
    expectLocked(true);
}

// "Cancelar" throws away every edit on the summary page and brings back the stored texts.
void TestBookInformation::cancelRestoresTheStoredTexts() {
    const BookHeader stored = describedHeader();
    program.shelveBook(QStringLiteral("Descrito"), stored);
    program.openAtPage(QStringLiteral("Descrito"), SummaryPage::Number);
    SummaryPage& page = summary();
    TPPrincipal& main = program.main();
    // Before editing, only "Editar" is in use and the texts are read-only.
    QVERIFY(child<QPushButton>(page, "Btn_Editar").isEnabled());
    QVERIFY(!child<QPushButton>(page, "Btn_SalvarDatosAutor").isEnabled());
    QVERIFY(child<QLineEdit>(page, "Nombre_Completo_Libro").isReadOnly());

    // Pressing "Editar" swaps which buttons are in use and makes the fields writable.
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Editar"), Qt::LeftButton);
    QVERIFY(!child<QPushButton>(page, "Btn_Editar").isEnabled());
    QVERIFY(child<QPushButton>(page, "Btn_SalvarDatosAutor").isEnabled());
    QVERIFY(child<QPushButton>(page, "Btn_CancelarEdicionDatosAutor").isEnabled());
    // The book stays on this page while it is edited.
    QVERIFY(!main.Pagina_Derecha->tabBar()->isEnabled());
    QVERIFY(!main.Pagina_Izquierda->tabBar()->isEnabled());
    QVERIFY(!main.Btn_Cerrar->isEnabled());
    QVERIFY(!main.Contraportada_Libro->isEnabled());
    // PageDown does not turn the page while the summary is being edited.
    QTest::keyClick(&main, Qt::Key_PageDown);
    QCOMPARE(main.currentPage(), SummaryPage::Number);

    // Each line field gets "xyz" appended at its end, so every text differs from the stored one
    // before the cancel.
    for (QLineEdit* field :
         {&child<QLineEdit>(page, "Nombre_Completo_Libro"), &child<QLineEdit>(page, "VersionLibro"),
          &child<QLineEdit>(page, "Categoria"), &child<QLineEdit>(page, "Autor"),
          &child<QLineEdit>(page, "email")}) {
        QVERIFY(!field->isReadOnly());
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, QStringLiteral("xyz"));
    }
    // Each memo gets a new line and more text, so its line breaks change as well.
    for (QPlainTextEdit* memo :
         {&child<QPlainTextEdit>(page, "Resumen"), &child<QPlainTextEdit>(page, "Datos_Autor")}) {
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
        typeText(memo, QStringLiteral("más"));
    }
    // A check that the typing really reached the page, so the comparisons after the cancel prove
    // something.
    QVERIFY(child<QLineEdit>(page, "Nombre_Completo_Libro").text() != stored.title);

    // Cancel is pressed with every field changed.
    QTest::mouseClick(&child<QPushButton>(page, "Btn_CancelarEdicionDatosAutor"), Qt::LeftButton);
    // Every field shows the stored text again, the two-line summary included.
    QCOMPARE(child<QLineEdit>(page, "Nombre_Completo_Libro").text(), stored.title);
    QCOMPARE(child<QLineEdit>(page, "VersionLibro").text(), stored.version);
    QCOMPARE(child<QLineEdit>(page, "Categoria").text(), stored.category);
    QCOMPARE(child<QPlainTextEdit>(page, "Resumen").toPlainText(), stored.summary);
    QCOMPARE(child<QLineEdit>(page, "Autor").text(), stored.author);
    QCOMPARE(child<QPlainTextEdit>(page, "Datos_Autor").toPlainText(), stored.authorData);
    QCOMPARE(child<QLineEdit>(page, "email").text(), stored.email);
    // After the cancel, the page is back to read-only with "Editar" in use again.
    QVERIFY(child<QLineEdit>(page, "Nombre_Completo_Libro").isReadOnly());
    QVERIFY(child<QPushButton>(page, "Btn_Editar").isEnabled());
    // The tabs and "Cerrar" are back in use once editing ends.
    QVERIFY(main.Pagina_Derecha->tabBar()->isEnabled());
    QVERIFY(main.Btn_Cerrar->isEnabled());
    // The book's header in memory never took the typed texts.
    QCOMPARE(program.app->book().header().title, stored.title);
    QCOMPARE(program.app->book().header().summary, stored.summary);
}

// Saved texts are cut to their capacity and stripped of unsupported characters, and they survive
// closing and reopening the book.
void TestBookInformation::savedTextsReachTheContainer() {
    program.shelveBook(QStringLiteral("Descrito"), describedHeader());
    program.openAtPage(QStringLiteral("Descrito"), SummaryPage::Number);
    SummaryPage& page = summary();
    // "Editar" is pressed once; every later step types on the editable page.
    QTest::mouseClick(&child<QPushButton>(page, "Btn_Editar"), Qt::LeftButton);
    // Each text is held to what the header keeps of it as it is typed.
    const struct {
        QLineEdit* field;
        int capacity;
    } lines[] = {{&child<QLineEdit>(page, "Nombre_Completo_Libro"), 64},
                 {&child<QLineEdit>(page, "VersionLibro"), 16},
                 {&child<QLineEdit>(page, "Categoria"), 64},
                 {&child<QLineEdit>(page, "Autor"), 32},
                 {&child<QLineEdit>(page, "email"), 64}};
    // Select-all makes the typed run replace the stored text; the title, for example, gets 69 "ñ"
    // and keeps 64.
    for (const auto& [field, capacity] : lines) {
        field->setFocus();
        field->selectAll();
        typeText(field, QString(capacity + 5, u'ñ'));
        // The limit applies while typing, counted in characters, so the multi-byte "ñ" counts as
        // one.
        QCOMPARE(field->text().size(), capacity);
    }
    // A character the book's file cannot hold is refused where it is typed.
    child<QLineEdit>(page, "Autor").selectAll();
    typeText(&child<QLineEdit>(page, "Autor"), QStringLiteral("Ana \u0141ukasz"));
    // The escaped character is dropped and the rest stays, leaving "Ana ukasz".
    QCOMPARE(child<QLineEdit>(page, "Autor").text(), QStringLiteral("Ana ukasz"));
    child<QPlainTextEdit>(page, "Resumen").setFocus();
    child<QPlainTextEdit>(page, "Resumen").selectAll();
    QTest::keyClicks(&child<QPlainTextEdit>(page, "Resumen"), QStringLiteral("Uno"));
    QTest::keyClick(&child<QPlainTextEdit>(page, "Resumen"), Qt::Key_Return);
    // In the second summary line the escaped character is dropped but the space before it stays,
    // so the line reads "Dos ".
    typeText(&child<QPlainTextEdit>(page, "Resumen"), QStringLiteral("Dos \u20ac"));
    QTest::keyClick(&child<QPlainTextEdit>(page, "Resumen"), Qt::Key_Return);
    // Two Returns leave an empty line between "Dos " and "Tres".
    QTest::keyClick(&child<QPlainTextEdit>(page, "Resumen"), Qt::Key_Return);
    QTest::keyClicks(&child<QPlainTextEdit>(page, "Resumen"), QStringLiteral("Tres"));
    // The summary expected everywhere below: four lines, one of them empty, with a trailing space
    // kept.
    const QString summaryText = QStringLiteral("Uno\nDos \n\nTres");
    QCOMPARE(child<QPlainTextEdit>(page, "Resumen").toPlainText(), summaryText);
    // Saving leaves edit mode and puts the page texts into the book's header in memory.
    QTest::mouseClick(&child<QPushButton>(page, "Btn_SalvarDatosAutor"), Qt::LeftButton);
    QVERIFY(child<QLineEdit>(page, "Nombre_Completo_Libro").isReadOnly());
    QCOMPARE(program.app->book().header().summary, summaryText);

    // Closed and opened again, the book shows what was saved, line breaks and all.
    program.closeBook();
    // The header read back from the closed book's file.
    const BookHeader stored = program.storedHeader(QStringLiteral("Descrito"));
    QCOMPARE(stored.summary, summaryText);
    // The title and version come back at exactly 64 and 16 "ñ".
    QCOMPARE(stored.title, QString(64, u'ñ'));
    QCOMPARE(stored.version, QString(16, u'ñ'));
    QCOMPARE(stored.author, QStringLiteral("Ana ukasz"));
    // Reopened, the page shows the saved summary and author again.
    program.openAtPage(QStringLiteral("Descrito"), SummaryPage::Number);
    QCOMPARE(child<QPlainTextEdit>(summary(), "Resumen").toPlainText(), summaryText);
    QCOMPARE(child<QLineEdit>(summary(), "Autor").text(), QStringLiteral("Ana ukasz"));
}

QTEST_MAIN(TestBookInformation)
#include "test_book_information.moc"
