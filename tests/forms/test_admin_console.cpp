// The Admin's console on a classroom computer: the real program logged in as the Admin,
// the console opened from its command, its pages driven as a person drives them, and the
// shared registers checked afterwards. Also the user dialogs: the console's user dialog and
// a student's own password change.
#include "forms/admin/bookspage.h"
#include "forms/admin/computerspage.h"
#include "forms/admin/configpage.h"
#include "forms/admin/consolelists.h"
#include "forms/admin/tpadmin.h"
#include "forms/admin/userspage.h"
#include "forms/clicklabel.h"
#include "forms/commandtable.h"
#include "forms/network/tpcambiocontrasenha.h"
#include "forms/network/tpinfousuario.h"
#include "forms/tpprincipal.h"
#include "network/administration.h"
#include "network/netconfig.h"
#include "forms/tpanhadirlibro.h"
#include "support/classroom.h"
#include "support/statsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

using namespace tessera;
using namespace tessera::test;

namespace {
// Three pupils in this order, so with the Admin first they fill list rows 1 to 3 and get user
// numbers 1 to 3 (Ana's folder is user_000001, and a new user gets 4). Only Bea has a password.
// Carl's third field marks him inactive, as the console's first test shows with his Inactive icon.
const QList<Account> Pupils = {{QStringLiteral("Ana"), {}},
                               {QStringLiteral("Bea"), QStringLiteral("Clave7")},
                               {QStringLiteral("Carl"), {}, true}};

// A classroom whose Admin works at this computer.
struct Console : Classroom {
    // Every test builds a fresh classroom from the same three pupils, so no test sees the users,
    // books or configuration that another test wrote.
    Console() : Classroom(Pupils) {}

    // Logs the Admin in, opens the console from its command and runs the steps while it
    // shows; "Cerrar" closes it afterwards when the steps left it open.
    void run(const std::function<void(TPAdmin*)>& steps) {
        // The program is started only once; a test that started it itself keeps its own login.
        // Here the login is the Admin's, with an empty password.
        if (!app) start([](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Admin"), {}); });
        QVERIFY(app->ctx().session.isAdministrator());
        // The hook has to be set before the command is triggered, because the trigger is what
        // opens the console and the steps must run while it shows.
        auto shown = whenShown<TPAdmin>([&](TPAdmin* console) {
            steps(console);
            // Closing through "Cerrar" is what writes the classroom configuration, which several
            // tests read back afterwards. A test that already closed the console, for example with
            // Escape, skips this click.
            if (console->isVisible()) console->configuration->Btn_Configuracion_Cerrar->click();
        });
        app->principal().commands().barItem(Command::Administration)->trigger();
        // The flag is true only if the console showed and the steps ran. A false value means the
        // command opened nothing.
        QVERIFY(*shown);
    }
    // Tests use this context to read and write the registers directly, outside the program: they
    // prepare data before run and check the result after it.
    Context& shared() { return files.ctx; }
    // Books of the network register: a record each (their files are not needed here).
    void addNetBooks(int count) {
        // Book n gets the name "Libro n" and 10·n as its last field, which is the record count the
        // books page adds up. For three books that is 10, 20 and 30, a total of 60.
        for (int n = 1; n <= count; ++n)
            QVERIFY(AppendNetBook(shared(), {false, n, QStringLiteral("Libro %1").arg(n), 10 * n}));
    }
    // Reads the user's book assignment straight from the register, so it reflects whatever the
    // console has written up to that moment.
    AssignmentRecord assignment(int user) { return *ReadAssignment(shared(), user); }
};

// Selecting by setting the view's current index is enough to make the page load that record's
// fields. Column 1 is the name column.
void selectRow(QTableView* list, int row) {
    list->setCurrentIndex(list->model()->index(row, 1));
}

// A plain linear search that returns the first match, or -1 when no row matches. value() gives an
// empty text for a short row, so a missing column matches only an empty search text.
int rowOf(const ConsoleListModel& model, const QString& text, int column) {
    for (int r = 0; r < model.size(); ++r)
        if (model.row(r).texts.value(column) == text) return r;
    return -1;
}

// Presses the dialog's buttons inside the modal window the click opens.
template <typename D> void whenOpened(const std::function<void(D*)>& steps, QAbstractButton* opener) {
    // Same pattern as Console::run. The steps are hooked before the click, and a dialog the steps
    // left open is closed so that the click returns.
    auto shown = whenShown<D>([&](D* dialog) {
        steps(dialog);
        if (dialog->isVisible()) dialog->close();
    });
    opener->click();
    // Fails the test when the button opened no dialog of type D.
    QVERIFY(*shown);
}
} // namespace

// Each slot is a separate case with its own Console. QtTest runs the slots in the order they are
// declared.
class TestAdminConsole : public QObject {
    Q_OBJECT
private slots:
    void consoleShowsTheRegistersAndKeepsItsConfiguration();
    void periodFieldsTakeDigitsOnly();
    void arrowsTurnPagesExceptInTheComputerFields();
    void theAdminCannotBeDeactivatedButOthersCan();
    void newUserIsCreatedOnTheFirstSaveOnly();
    void duplicateNameIsRefused();
    void editingKeepsThePasswordAndStampsTheDeregistration();
    void deletingAUserMovesHisFolderAside();
    void booksPage();
    void addButtonRespectsTheBookLimit();
    void bookDetailsAreReadOnceAndBooksAreAdded();
    void computersAreNamedAndDeactivated();
    void presenceShowsWhoWorksWhere();
    void studentChangesHisPassword();
};

void TestAdminConsole::consoleShowsTheRegistersAndKeepsItsConfiguration() {
    Console room;
    room.run([&](TPAdmin* console) {
        // The console opens on its configuration page and is at least its minimum width wide.
        QCOMPARE(console->PageControl->currentIndex(), int(TPAdmin::Configuration));
        QVERIFY(console->size().width() >= TPAdmin::MinWidth);
        // The defaults of a new classroom.
        ConfigurationPage& page = *console->configuration;
        QVERIFY(page.CB_PermitirInstalarLibros->isChecked());
        QVERIFY(!page.CB_PermitirEliminarUsuarios->isChecked());
        QCOMPARE(page.SE_PeriodoRefresco->value(), 3);
        // The database field shows the path of the shared users folder, t_users.
        QVERIFY(page.LD_DB->text().contains(QStringLiteral("t_users")));

        const ConsoleListModel& users = console->users->model();
        // Four rows: the Admin in row 0, then the three pupils. The user number is padded to five
        // digits, and the last column, the computer, is empty while nobody is connected.
        QCOMPARE(users.size(), 4);
        QCOMPARE(users.row(1).texts, QStringList({"00001", "Ana", ""}));
        QCOMPARE(users.row(3).icon, int(presence::Inactive)); // Carl

        // A caption toggles its box, and the setting takes effect at once.
        QVERIFY(!room.app->ctx().settings.admin.usersMayDeleteBooks);
        // Clicking the clickable caption has the same effect as clicking the box. The context
        // setting changes at once, without waiting for the console to close.
        QTest::mouseClick(&child<QLabel>(page, "LCB_PermitirEliminacionLibros"), Qt::LeftButton);
        QVERIFY(page.CB_PermitirEliminacionLibros->isChecked());
        QVERIFY(room.app->ctx().settings.admin.usersMayDeleteBooks);
        // These changes are not checked here. They are checked in the file that closing writes,
        // below.
        page.CB_PermitirEliminarUsuarios->click();
        page.CB_PermitirInstalarLibros->click();
        page.SE_PeriodoRefresco->setValue(7);
        page.LD_ModoAnalisis_Defecto->setCurrentIndex(1);
    });
    // Closing writes the configuration for every computer of the classroom.
    const auto written = loadNetConfig(adminFolder(room.shared()));
    QVERIFY(written);
    QVERIFY(written->usersMayDeleteBooks);
    QVERIFY(written->adminMayDeleteUsers);
    // The box for installing books started checked, so clicking it once turns the setting off.
    QVERIFY(!written->usersMayAddBooks);
    QCOMPARE(written->consoleRefreshSeconds, 7);
    // Choosing entry 1 of the default analysis mode turns automatic analysis off.
    QVERIFY(!written->automaticAnalysis);
    // The log records opening the console before closing it.
    QVERIFY(inOrder(room.log(), {"ACT ADMIN", "DES ADMIN"}));
    // The Admin's own book commands stay open whatever the configuration says.
    QVERIFY(room.app->principal().commands().barItem(Command::AddBook)->isEnabled());
}

void TestAdminConsole::periodFieldsTakeDigitsOnly() {
    Console room;
    room.run([&](TPAdmin* console) {
        ConfigurationPage& page = *console->configuration;
        for (QSpinBox* field : {page.LD_PeriodoEstadisticas, page.SE_PeriodoRefresco,
                                page.LD_PeriodoRefrescoUsers, page.LD_PeriodoComprobacionConexion}) {
            field->setFocus();
            field->selectAll();
            // The field was fully selected, so typing replaces it. Only the digits are taken,
            // giving "42". Backspace leaves "4", and the "5" then makes "45".
            QTest::keyClicks(field, QStringLiteral("4x-2.b"));
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QStringLiteral("5"));
            QCOMPARE(field->text(), QStringLiteral("45"));
        }
    });
    const auto written = loadNetConfig(adminFolder(room.shared()));
    // Two of the four fields are read back from the written file to show that the filtered value
    // is also the saved value.
    QCOMPARE(written->connectionCheckSeconds, 45);
    QCOMPARE(written->statisticsPeriodDays, 45);
}

void TestAdminConsole::arrowsTurnPagesExceptInTheComputerFields() {
    Console room;
    room.run([&](TPAdmin* console) {
        QTabWidget* pages = console->PageControl;
        console->activateWindow();
        // From the first page, PageCount − 1 Right presses reach the last page, Statistics.
        for (int page = 0; page < TPAdmin::PageCount - 1; ++page)
            QTest::keyClick(console, Qt::Key_Right);
        QCOMPARE(pages->currentIndex(), int(TPAdmin::Statistics));
        // Right on the last page leaves it there; the pages do not wrap around.
        QTest::keyClick(console, Qt::Key_Right); // no wrap
        QCOMPARE(pages->currentIndex(), int(TPAdmin::Statistics));
        QTest::keyClick(console, Qt::Key_Left);
        QCOMPARE(pages->currentIndex(), int(TPAdmin::Computers));

        // In the description the arrows move the caret.
        ComputersPage& computers = *console->computers;
        // A computer is selected first so that the description field belongs to a record.
        selectRow(computers.Lista_Ordenadores, 0);
        QPlainTextEdit* description = computers.LD_Ordenadores_Descripcion;
        description->setFocus();
        QTest::keyClicks(description, QStringLiteral("abc"));
        QTest::keyClick(description, Qt::Key_Left);
        QCOMPARE(pages->currentIndex(), int(TPAdmin::Computers));
        // After typing "abc" the caret is at 3, and Left moves it to 2. The console stays on the
        // Computers page, so the key went to the text and did not turn the page.
        QCOMPARE(description->textCursor().position(), 2);
        // Escape closes the console. Console::run then finds it hidden and does not click
        // "Cerrar".
        QTest::keyClick(console, Qt::Key_Escape);
    });
    QVERIFY(!room.app->admin().isVisible());
}

void TestAdminConsole::theAdminCannotBeDeactivatedButOthersCan() {
    Console room;
    room.run([&](TPAdmin* console) {
        console->PageControl->setCurrentIndex(TPAdmin::Users);
        UsersPage& users = *console->users;
        selectRow(users.Lista_Usuarios, 0);
        QCOMPARE(users.LD_Usuarios_Nombre->text(), QStringLiteral("Admin"));
        // Row 0 is the Admin, whose activate button stays disabled.
        QVERIFY(!users.Btn_Usuarios_Activar->isEnabled());

        selectRow(users.Lista_Usuarios, 1);
        QCOMPARE(users.LD_Usuarios_Nombre->text(), QStringLiteral("Ana"));
        QCOMPARE(users.Btn_Usuarios_Activar->text(), QStringLiteral("Desactivar"));
        users.Btn_Usuarios_Activar->click();
        // Deactivating updates the list icon, the state field and the button caption together.
        QCOMPARE(users.model().row(1).icon, int(presence::Inactive));
        QCOMPARE(users.LD_Usuarios_Estado->text(), QStringLiteral("Inactivo"));
        QCOMPARE(users.Btn_Usuarios_Activar->text(), QStringLiteral("Activar"));
        // The folder is shown relative to the shared root, with a separator after each part.
        QCOMPARE(users.LD_Usuarios_Carpeta->text(),
                 QStringLiteral("t_users") + QDir::separator() + QStringLiteral("user_000001") +
                     QDir::separator());

        // Resetting takes his working files; his activity stays.
        const QString folder = room.users(QStringLiteral("user_000001/"));
        // Five working files are placed in Ana's folder so that the reset has something to remove.
        for (const char* name : {"books.dat", "library.dat", "bars.dat", "user.dat", "stat.dat"})
            room.writeShared(QStringLiteral("user_000001/") + QLatin1String(name), "x");
        users.Btn_Usuarios_Reinicializar->click();
        // After the reset only cont.dat, id_disk.dat and stat.dat remain, so stat.dat (her
        // activity) is the one working file kept. The other two were not written by this test.
        QCOMPARE(QDir(folder).entryList({"*.dat"}, QDir::Files),
                 QStringList({"cont.dat", "id_disk.dat", "stat.dat"}));
    });
    // The deactivation reached the register, and the Admin's record is untouched.
    QVERIFY(FindUserByName(room.shared(), QStringLiteral("Ana"))->inactive);
    QVERIFY(!FindUserByName(room.shared(), QStringLiteral("Admin"))->inactive);
}

void TestAdminConsole::newUserIsCreatedOnTheFirstSaveOnly() {
    Console room;
    // Three network books make the new-user dialog list three books to assign.
    room.addNetBooks(3);
    room.run([&](TPAdmin* console) {
        console->PageControl->setCurrentIndex(TPAdmin::Users);
        UsersPage& users = *console->users;
        whenOpened<TPInfoUsuario>(
            [&](TPInfoUsuario* dialog) {
                // The proposed identifier is 4, the next after the three pupils.
                QCOMPARE(dialog->LD_Usuarios_Identificador->text(), QStringLiteral("4"));
                // Save stays disabled until a name is typed.
                QVERIFY(!dialog->Btn_Salvar->isEnabled());
                QTest::keyClicks(dialog->LD_Usuarios_Nombre, QStringLiteral("Dora"));
                QVERIFY(dialog->Btn_Salvar->isEnabled());
                // A password user may not be saved without one.
                dialog->LD_Usuarios_UsaPassword->click();
                QVERIFY(!dialog->Btn_Salvar->isEnabled());
                // The field accepts the "ñ". It is the save that refuses it, with the message
                // checked after the run.
                typeText(dialog->LD_Usuarios_Password, QStringLiteral("ab.ñ9"));
                QCOMPARE(dialog->LD_Usuarios_Password->text(), QStringLiteral("ab.ñ9"));
                QCOMPARE(dialog->Panel_Libros->count(), 3);
                // Item 1 of the panel is book 2, which is the only book assigned afterwards.
                dialog->Panel_Libros->item(1)->setCheckState(Qt::Checked);
                // A password the register cannot keep is refused and nothing is written.
                dialog->Btn_Salvar->click();
                // The refused save leaves the dialog open and writes no record: there is still no
                // user named Dora.
                QVERIFY(dialog->isVisible());
                QCOMPARE(UserNumberByName(room.shared(), QStringLiteral("Dora")), -1);
                dialog->LD_Usuarios_Password->clear();
                QTest::keyClicks(dialog->LD_Usuarios_Password, QStringLiteral("ab9"));
                dialog->Btn_Salvar->click();
                // The valid password saves and closes the dialog.
                QVERIFY(!dialog->isVisible());
            },
            users.Btn_Usuarios_Nuevo);
        // The list has the new user, chosen.
        QCOMPARE(users.model().size(), 5);
        // The new user is added to the list and selected, so the page shows Dora.
        QCOMPARE(users.LD_Usuarios_Nombre->text(), QStringLiteral("Dora"));
    });
    QVERIFY(room.messages.contains(QStringLiteral(
        "La contraseña solo puede contener letras de la a a la z (sin ñ), mayúsculas o "
        "minúsculas, y cifras, hasta 8.")));
    const auto dora = FindUserByName(room.shared(), QStringLiteral("Dora"));
    QVERIFY(dora);
    QCOMPARE(dora->number, 4);
    QVERIFY(dora->usesPassword);
    // The register stores the password encoded, and decoding it gives back the accepted text.
    QCOMPARE(passwordcode::decode(dora->password), std::optional<QString>(QStringLiteral("ab9")));
    // Creating the user also creates the new user's folder with its id_disk.dat file.
    QVERIFY(QFileInfo::exists(room.users(QStringLiteral("user_000004/id_disk.dat"))));
    const AssignmentRecord books = room.assignment(4);
    QVERIFY(!books.isAssigned(1) && books.isAssigned(2) && !books.isAssigned(3));
    // One record each, however many saves the dialog took.
    QCOMPARE(readUsers(room.shared())->size(), size_t(5));
}

void TestAdminConsole::duplicateNameIsRefused() {
    Console room;
    room.run([&](TPAdmin* console) {
        console->PageControl->setCurrentIndex(TPAdmin::Users);
        whenOpened<TPInfoUsuario>(
            [&](TPInfoUsuario* dialog) {
                // "ana" is refused against the existing "Ana", so the name check ignores case.
                QTest::keyClicks(dialog->LD_Usuarios_Nombre, QStringLiteral("ana"));
                dialog->Btn_Salvar->click();
                QVERIFY(dialog->isVisible());
                // The name may be corrected.
                QVERIFY(dialog->LD_Usuarios_Nombre->isEnabled());
                dialog->LD_Usuarios_Nombre->setText(QStringLiteral("Ana María"));
                dialog->Btn_Salvar->click();
                QVERIFY(!dialog->isVisible());
            },
            console->users->Btn_Usuarios_Nuevo);
    });
    QVERIFY(room.messages.contains(QStringLiteral("Ya existe un usuario con ese nombre.")));
    // Only the corrected name was written, making five records.
    QCOMPARE(readUsers(room.shared())->size(), size_t(5));
    QVERIFY(FindUserByName(room.shared(), QStringLiteral("Ana María")));
}

void TestAdminConsole::editingKeepsThePasswordAndStampsTheDeregistration() {
    Console room;
    // The encoded password is kept so it can be compared after the edit.
    const QString before = FindUserByName(room.shared(), QStringLiteral("Bea"))->password;
    room.run([&](TPAdmin* console) {
        console->PageControl->setCurrentIndex(TPAdmin::Users);
        UsersPage& users = *console->users;
        selectRow(users.Lista_Usuarios, 2); // Bea
        // The tab chosen on the page is carried into the dialog, which opens on the same tab.
        users.PageControl_Usuario->setCurrentIndex(1);
        whenOpened<TPInfoUsuario>(
            [&](TPInfoUsuario* dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Usuario: Bea"));
                QCOMPARE(dialog->PageControl_Usuario->currentIndex(), 1);
                // The stored password is never shown; the field holds a placeholder. Leaving the
                // placeholder untouched keeps the old password, as checked after the run.
                QCOMPARE(dialog->LD_Usuarios_Password->text(), PasswordPlaceholder);
                // An existing user's name cannot be changed in the dialog.
                QVERIFY(!dialog->LD_Usuarios_Nombre->isEnabled());
                dialog->LD_Usuarios_Ciudad->setText(QStringLiteral("Lugo"));
                dialog->LD_Usuarios_Estado->setFocus();
                // Down moves the state to entry 1, the inactive state. Saving it marks Bea
                // inactive and stamps the deregistration date.
                QTest::keyClick(dialog->LD_Usuarios_Estado, Qt::Key_Down);
                QCOMPARE(dialog->LD_Usuarios_Estado->currentIndex(), 1);
                dialog->Btn_Salvar->click();
            },
            users.Btn_Usuarios_Editar);
        // Saving refreshes the page's fields from the edited record.
        QCOMPARE(users.LD_Usuarios_Ciudad->text(), QStringLiteral("Lugo"));
        QCOMPARE(users.LD_Usuarios_Nombre->text(), QStringLiteral("Bea"));
    });
    const auto bea = FindUserByName(room.shared(), QStringLiteral("Bea"));
    QCOMPARE(bea->password, before);
    QVERIFY(bea->inactive);
    QVERIFY(bea->deregistered.isValid());
    QCOMPARE(bea->city, QStringLiteral("Lugo"));
}

void TestAdminConsole::deletingAUserMovesHisFolderAside() {
    Console room;
    // Forty zero bytes of activity are written for Ana; they must survive in the folder set aside.
    room.writeShared(QStringLiteral("user_000001/stat.dat"), QByteArray(40, '\0'));
    room.run([&](TPAdmin* console) {
        UsersPage& users = *console->users;
        console->PageControl->setCurrentIndex(TPAdmin::Users);
        selectRow(users.Lista_Usuarios, 1);
        // Only once the configuration allows it.
        QVERIFY(!users.Btn_Usuarios_Eliminar->isEnabled());
        console->configuration->CB_PermitirEliminarUsuarios->click();
        QVERIFY(users.Btn_Usuarios_Eliminar->isEnabled());
        users.Btn_Usuarios_Eliminar->click();
        // The question was put (it is checked below), and the row disappears, so the deletion went
        // ahead.
        QCOMPARE(rowOf(users.model(), QStringLiteral("Ana"), 1), -1);
    });
    QVERIFY(room.messages.contains(QStringLiteral(
        "¿Quieres eliminar al usuario «Ana»? Su carpeta se guardará aparte con su actividad.")));
    QVERIFY(!FindUserByName(room.shared(), QStringLiteral("Ana")));
    // Deleting a user also removes that user's book assignment record.
    QVERIFY(!ReadAssignment(room.shared(), 1));
    QVERIFY(!QFileInfo::exists(room.users(QStringLiteral("user_000001"))));
    // The folder is renamed with the prefix deleted_user_000001_ followed by a suffix. Exactly one
    // such folder must exist.
    const QStringList aside =
        QDir(room.users(QString())).entryList({QStringLiteral("deleted_user_000001_*")}, QDir::Dirs);
    QCOMPARE(aside.size(), 1);
    QVERIFY(QFileInfo::exists(room.users(aside[0] + QStringLiteral("/stat.dat"))));
}

void TestAdminConsole::booksPage() {
    Console room;
    room.addNetBooks(3);
    for (int user : {1, 2}) {
        AssignmentRecord books = room.assignment(user);
        // Assigned is indexed from zero, so entries 1 and 2 are books 2 and 3, as the isAssigned
        // checks below read them.
        books.assigned[1] = books.assigned[2] = true;
        QVERIFY(WriteAssignment(room.shared(), user, books));
    }
    room.run([&](TPAdmin* console) {
        console->PageControl->setCurrentIndex(TPAdmin::Books);
        BooksPage& books = *console->books;
        // The counters end with a space. The total of 60 records is 10 + 20 + 30.
        QCOMPARE(books.LD_Libros_Totales->text(), QStringLiteral("3 "));
        QCOMPARE(books.LD_Libros_Reg->text(), QStringLiteral("60 "));
        selectRow(books.Lista_Libros, 1);
        books.Btn_Libros_Activar->click();
        QCOMPARE(books.LD_Libros_NoActivos->text(), QStringLiteral("1 "));
        // Deactivating book 2 (20 records) leaves 60 − 20 = 40 active records.
        QCOMPARE(books.LD_Libros_RegActivos->text(), QStringLiteral("40 "));
        // Back on: nobody gets the book again by it.
        books.Btn_Libros_Activar->click();
        QCOMPARE(books.LD_Libros_NoActivos->text(), QStringLiteral("0 "));
        // The delete button is disabled until the configuration allows deleting books.
        QVERIFY(!books.Btn_Libros_Eliminar->isEnabled());
        for (int user : {1, 2}) {
            QVERIFY(!room.assignment(user).isAssigned(2));
            QVERIFY(room.assignment(user).isAssigned(3));
        }
        // Deleting, once allowed, takes the book from everyone: a book added later under
        // its number is assigned to nobody.
        console->configuration->CB_PermitirEliminarLibros->click();
        selectRow(books.Lista_Libros, 2);
        books.Btn_Libros_Eliminar->click();
        // Row 2 is book 3. Only two books remain in the list after deleting it.
        QCOMPARE(books.model().size(), 2);
    });
    QVERIFY(room.messages.contains(QStringLiteral(
        "¿Quieres eliminar este libro de la red? También se borrará su fichero.")));
    for (int user : {1, 2})
        QVERIFY(!room.assignment(user).isAssigned(3));
    // The deleted book's slot in the register is left with an empty name, so a book added later
    // under number 3 starts with no users.
    QCOMPARE(ReadNetBook(room.shared(), 3).name, QString());
}

void TestAdminConsole::addButtonRespectsTheBookLimit() {
    Console room;
    room.addNetBooks(BooksPage::MaxBooks);
    room.run([&](TPAdmin* console) {
        console->PageControl->setCurrentIndex(TPAdmin::Books);
        // With the register full, the button for adding a book is disabled. The total shown is
        // 128, the limit.
        QVERIFY(!console->books->Btn_Libros_Nuevo->isEnabled());
        QCOMPARE(console->books->LD_Libros_Totales->text(), QStringLiteral("128 "));
    });
}

void TestAdminConsole::bookDetailsAreReadOnceAndBooksAreAdded() {
    Console room;
    // The data file from the test data folder is used to build real question books.
    QFile paramFile(QStringLiteral(TESSERA_DATA_DIR "/param.dat"));
    QVERIFY(paramFile.open(QIODevice::ReadOnly));
    const QByteArray param = paramFile.readAll();
    NetBookRecord physics = addQuestionNetBook(room.shared(), 1, QStringLiteral("Física"), 40, param);
    // The register lags behind the file: the details bring it up to date.
    physics.recordCount = 12;
    QVERIFY(WriteNetBook(room.shared(), 1, physics));
    const QString newBook = room.files.path(QStringLiteral("nuevos/Química.tsb"));
    // The new book is written outside the users folder, so adding it must copy it in.
    QVERIFY(writeQuestionBook(newBook, 7, param));
    room.run([&](TPAdmin* console) {
        console->PageControl->setCurrentIndex(TPAdmin::Books);
        BooksPage& books = *console->books;
        selectRow(books.Lista_Libros, 0);
        QTest::mouseClick(books.LT_Detalles_Libros, Qt::LeftButton);
        QCOMPARE(books.LD_Libros_NumRegistros->text(), QStringLiteral("40"));
        // Column 2 of the list row is updated with the read count as well.
        QCOMPARE(books.model().row(0).texts.value(2), QStringLiteral("40"));
        QCOMPARE(books.LD_Libros_Nombre->text(), QStringLiteral("Física"));
        QVERIFY(books.LD_Libros_Tamanho->text().endsWith(QStringLiteral(" Kb")));
        QVERIFY(books.Lista_Libros->currentIndex().row() == 0);
        // The same book again is not read again.
        QTest::mouseClick(books.LT_Detalles_Libros, Qt::LeftButton);
        // detailReads counts the file reads. The second click on the same book uses what was
        // already read.
        QCOMPARE(books.detailReads(), 1);
        // A book whose file went is told, and the console goes on.
        QVERIFY(QFile::rename(room.users(QStringLiteral("books/Física.tsb")),
                              room.users(QStringLiteral("books/Física.bak"))));
        // The remembered details are dropped so that the next click reads the file again and finds
        // it missing.
        books.forgetDetails();
        const int told = room.messages.size();
        QTest::mouseClick(books.LT_Detalles_Libros, Qt::LeftButton);
        // The missing file produces exactly one message, with no fatal error, and the buttons stay
        // usable.
        QCOMPARE(room.messages.size(), told + 1);
        QVERIFY(!room.app->ctx().settings.run.fatalError);
        QVERIFY(books.Btn_Libros_Nuevo->isEnabled() && books.LT_Detalles_Libros->isEnabled());
        // The file is restored so that the later checks and the add step work on a complete
        // register.
        QVERIFY(QFile::rename(room.users(QStringLiteral("books/Física.bak")),
                              room.users(QStringLiteral("books/Física.tsb"))));

        whenOpened<TPAnhadirLibro>(
            [&](TPAnhadirLibro* dialog) {
                // The Admin adds to the classroom, not to a shelf of his own.
                QVERIFY(!dialog->ComboBox1->isEnabled());
                // Replacing the chooser means the file list comes from the test and no file dialog
                // opens.
                dialog->chooseFiles = [&](const QString&, const QString&) {
                    return QStringList({newBook});
                };
                dialog->Btn_Cambiar->click();
                dialog->Btn_Abrir->click();
            },
            books.Btn_Libros_Nuevo);
        QCOMPARE(books.model().size(), 2);
        // The new book gets number 2. Its name comes from the file name and its record count, 7,
        // from the file.
        QCOMPARE(books.model().row(1).texts, QStringList({"00002", "Química", "7"}));
    });
    QCOMPARE(ReadNetBook(room.shared(), 1).recordCount, 40);
    QCOMPARE(ReadNetBook(room.shared(), 2).name, QStringLiteral("Química"));
    // The book file was copied into the shared books folder.
    QVERIFY(QFileInfo::exists(room.users(QStringLiteral("books/Química.tsb"))));
    // The Admin's own library did not take the book.
    QVERIFY(!room.app->library().bookNameTaken(QStringLiteral("Química")));
}

void TestAdminConsole::computersAreNamedAndDeactivated() {
    Console room;
    room.run([&](TPAdmin* console) {
        console->PageControl->setCurrentIndex(TPAdmin::Computers);
        ComputersPage& computers = *console->computers;
        // Only this computer is registered in a new classroom.
        QCOMPARE(computers.model().size(), 1);
        selectRow(computers.Lista_Ordenadores, 0);
        QCOMPARE(computers.LD_Ordenadores_Identificador->text(), QString::fromLatin1(ThisComputer));
        // Save is disabled until a field changes, and it disables again once the change is saved.
        QVERIFY(!computers.Btn_Ordenadores_Salvar->isEnabled());
        QTest::keyClicks(computers.LD_Ordenadores_Localizacion, QStringLiteral("Aula 2"));
        QVERIFY(computers.Btn_Ordenadores_Salvar->isEnabled());
        // The 300 characters are cut down to DescriptionCapacity, and that cut length is also what
        // the register keeps.
        computers.LD_Ordenadores_Descripcion->setPlainText(QString(300, QLatin1Char('d')));
        QCOMPARE(computers.LD_Ordenadores_Descripcion->toPlainText().size(),
                 ComputersPage::DescriptionCapacity);
        computers.Btn_Ordenadores_Salvar->click();
        QVERIFY(!computers.Btn_Ordenadores_Salvar->isEnabled());
        computers.Btn_Ordenadores_Activar->click();
        QCOMPARE(computers.model().row(0).icon, int(presence::Inactive));
        // Deactivating sets the inactive icon and raises the inactive counter to 1.
        QCOMPARE(computers.LD_Ordenadores_Inactivos->text(), QStringLiteral("1 "));
    });
    const auto computer = ReadComputer(room.shared(), QString::fromLatin1(ThisComputer));
    QCOMPARE(computer->location, QStringLiteral("Aula 2"));
    QCOMPARE(computer->description.size(), ComputersPage::DescriptionCapacity);
    QVERIFY(computer->inactive);
}

void TestAdminConsole::presenceShowsWhoWorksWhere() {
    Console room;
    // Ana works at another registered computer: its heartbeat moves her marker.
    QVERIFY(appendComputer(room.shared(), {false, QString::fromLatin1(OtherComputer), {}, {}}));
    const QString marker = room.users(QStringLiteral("user_000001/id_disk.dat"));
    // Ana's marker file names the computer she works at; its modification time serves as her
    // heartbeat.
    room.writeShared(QStringLiteral("user_000001/id_disk.dat"), OtherComputer);
    int stamp = 0;
    const auto heartbeat = [&] {
        QFile file(marker);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Each heartbeat sets the time one second further ahead than the last (1, 2, 3 …), so the
        // age changes between refreshes even when they come less than a second apart.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(++stamp),
                                 QFileDevice::FileModificationTime));
    };
    room.run([&](TPAdmin* console) {
        console->PageControl->setCurrentIndex(TPAdmin::Users);
        UsersPage& users = *console->users;
        selectRow(users.Lista_Usuarios, 1);
        // The refresh count of one countdown for the default period of 3 seconds. The loops run n
        // + 2 refreshes to get past the opening refresh and one whole countdown.
        const int n = presenceRefreshFactor(3);
        // Unknown at the opening; decided after one countdown of a moving age.
        for (int refresh = 0; refresh <= n + 1; ++refresh) {
            heartbeat();
            // Refreshes are called directly rather than waiting on the console's timer.
            console->presenceRefresh();
        }
        QCOMPARE(users.model().row(1).icon, int(presence::Connected));
        QCOMPARE(users.model().row(1).texts.value(2), QString::fromLatin1(OtherComputer));
        QCOMPARE(users.LD_Usuarios_Conectados->text(), QStringLiteral("1 "));
        QCOMPARE(users.LD_Usuarios_Ordenador->text(), QString::fromLatin1(OtherComputer));
        const ConsoleListModel& computers = console->computers->model();
        const int other = computers.find(QString::fromLatin1(OtherComputer));
        // The other computer's row shows its user, Ana, in column 1, and the computers page counts
        // one connection.
        QCOMPARE(computers.row(other).texts.value(1), QStringLiteral("Ana"));
        QCOMPARE(console->computers->LD_Ordenadores_Conectados->text(), QStringLiteral("1 "));
        // Her computer stops: after a countdown without a moving age she is disconnected.
        for (int refresh = 0; refresh <= n + 1; ++refresh)
            console->presenceRefresh();
        QCOMPARE(users.model().row(1).icon, int(presence::Disconnected));
        QCOMPARE(users.model().row(1).texts.value(2), QString());
        QCOMPARE(users.LD_Usuarios_Conectados->text(), QStringLiteral("0 "));
    });
}

void TestAdminConsole::studentChangesHisPassword() {
    Console room;
    // Logged in as Bea rather than the Admin; the console is not opened in this case.
    room.start([](TPLogin* dialog) { typeLogin(dialog, QStringLiteral("Bea"), QStringLiteral("Clave7")); });
    TesseraApp& app = *room.app;
    QVERIFY(app.ctx().session.loggedIn());
    QAction* item = app.principal().commands().menuItem(Command::ChangePassword);
    // Aceptar is followed by Cancelar, so the dialog closes even when Aceptar refuses the change
    // and leaves it open.
    const auto change = [&](const QString& current, const QString& next, const QString& again) {
        auto shown = whenShown<TPCambioContrasenha>([&](TPCambioContrasenha* dialog) {
            QTest::keyClicks(dialog->E_ContrasenhaActual, current);
            QTest::keyClicks(dialog->E_NuevaContrasenha, next);
            QTest::keyClicks(dialog->E_EscribalaDeNuevo, again);
            dialog->Btn_Aceptar->click();
            dialog->Btn_Cancelar->click();
        });
        item->trigger();
        QVERIFY(*shown);
    };
    // Meanwhile the Admin writes Bea's city; her change must not undo it.
    UserRecord bea = *FindUserByName(room.shared(), QStringLiteral("Bea"));
    bea.city = QStringLiteral("Vigo");
    QVERIFY(WriteUser(room.shared(), bea.number, bea));

    // The current password typed with a different capital is refused, so the comparison is case
    // sensitive.
    change(QStringLiteral("clave7"), QStringLiteral("nueva1"), QStringLiteral("nueva1"));
    // The new password and its repetition differ, so the change is refused and the stored password
    // stays the same.
    change(QStringLiteral("Clave7"), QStringLiteral("nueva1"), QStringLiteral("nueva2"));
    QCOMPARE(passwordcode::decode(FindUserByName(room.shared(), "Bea")->password),
             std::optional<QString>(QStringLiteral("Clave7")));
    change(QStringLiteral("Clave7"), QStringLiteral("nueva1"), QStringLiteral("nueva1"));
    bea = *FindUserByName(room.shared(), QStringLiteral("Bea"));
    QCOMPARE(passwordcode::decode(bea.password), std::optional<QString>(QStringLiteral("nueva1")));
    // The successful change kept the city the Admin had written meanwhile.
    QCOMPARE(bea.city, QStringLiteral("Vigo"));
    // An empty new password turns it off.
    change(QStringLiteral("nueva1"), {}, {});
    QVERIFY(!FindUserByName(room.shared(), QStringLiteral("Bea"))->usesPassword);
    // The four changes produced one message each, in this order.
    QCOMPARE(room.messages.mid(room.messages.size() - 4),
             QStringList({"La contraseña no es correcta.",
                          "La nueva contraseña y su repetición no coinciden.",
                          "La contraseña se ha cambiado.", "La contraseña se ha cambiado."}));
    QVERIFY(inOrder(room.log(), {"ACT CH PASS", "DES CH PASS"}));

    // Once the Admin forbids it, the menu item says so and opens nothing.
    NetConfig config = *loadNetConfig(adminFolder(room.shared()));
    config.usersMayChangePassword = false;
    QVERIFY(saveNetConfig(adminFolder(room.shared()), config));
    item->trigger();
    QCOMPARE(room.messages.last(),
             QStringLiteral("El administrador no permite cambiar la contraseña."));
}

// QTEST_MAIN creates the application object and runs every slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAdminConsole)
#include "test_admin_console.moc"
