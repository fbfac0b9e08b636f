// The main window's life: activation, the timer, the shutdown and the status bar.
#include "forms/pages/editorpage.h"
#include "forms/pages/statisticspage.h"
#include "forms/shelfbar.h"
#include "forms/statuspanes.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"
#include "forms/tptipscreen.h"
#include "shell/eventspause.h"
#include "shell/netdat.h"
#include "shell/paths.h"
#include "study/session.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

namespace tessera {

TPPrincipal::~TPPrincipal() = default;

Context& TPPrincipal::ctx() {
    return app_.ctx();
}

bool TPPrincipal::event(QEvent* e) {
    // The form is activated at its first showing (whether or not a window
    // manager hands it the focus) and whenever one of our own windows closes
    // back to it; coming back from another program is not an activation.
    switch (e->type()) {
    case QEvent::Show:
        if (!shownOnce_) {
            fitIntoScreen();
            shownOnce_ = true;
            activatedByShow_ = true;
            FormActivate();
        }
        break;
    case QEvent::WindowDeactivate:
        leftToOutside_ = QApplication::activeWindow() == nullptr;
        activatedByShow_ = false;
        break;
    case QEvent::WindowActivate:
        if (!activatedByShow_ && !leftToOutside_) FormActivate();
        activatedByShow_ = false;
        leftToOutside_ = false;
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

void TPPrincipal::FormActivate() {
    Context& c = ctx();
    c.log(QStringLiteral("ACT MAIN"));
    if (c.settings.ui.startMaximised && !isMaximized()) showMaximized();
    c.log(QStringLiteral("ACT AssignFiles"));
    // The edition bar's items and the menu's save, then the rest of the edition menu.
    const CommandTable& commands = commands_;
    for (const Command command : {Command::LoadPicture, Command::Insert, Command::Cut,
                                  Command::Copy, Command::Paste, Command::Save})
        commands.barItem(command)->setEnabled(false);
    commands.menuItem(Command::Save)->setEnabled(false);
    editorPage().refreshCommands(false);
    c.log(QStringLiteral("ACT enabled=off"));
    for (const Command command :
         {Command::Copy, Command::Cut, Command::Insert, Command::Paste, Command::Multiple})
        commands.menuItem(command)->setEnabled(false);
    c.log(QStringLiteral("ACT enabled ok"));
    applyViewSettings();
    c.log(QStringLiteral("ACT see act"));
    if (Pagina_Izquierda) pageOf<StatisticsPage>(*Pagina_Izquierda).resetWithoutBook();
    // Off without a book; with one, as it stands, since the window comes back here from
    // every dialog of the program while the stopwatch may be running.
    app_.chronometerPanel().restore();
    c.random().seed(static_cast<quint32>(c.clock().now().toMSecsSinceEpoch()));
    c.log(QStringLiteral("ACT MAIN OK"));
}

void TPPrincipal::closeEvent(QCloseEvent* e) {
    if (!closeAllowed_ && !FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
    app_.requestTerminate();
}

bool TPPrincipal::FormCloseQuery() {
    Context& c = ctx();
    return guardedOr(c.settings, false, [this] { return closeAsked(); });
}

bool TPPrincipal::closeAsked() {
    Context& c = ctx();
    if (c.feedback().showMessage(c.entry(57), MessageKind::Question) != AnswerYes) return false;
    c.delay(1);
    app_.stopBackgroundWork();
    if (Escritorio && Escritorio->isVisible() && Portada_Libro && Pagina_Izquierda &&
        Pagina_Izquierda->isVisible()) {
        Pagina_Izquierda->hide();
        Portada_Libro->show();
    }
    app_.closeOpenBook();
    app_.saveLibrary();
    c.delay(500);
    closeAllowed_ = true;
    return true;
}

void TPPrincipal::FormClose() {
    Context& c = ctx();
    {
        EventsPause pause(c.settings);
        app_.closeOpenBook();
        app_.timers().stop();
        app_.saveLibrary();
        writeNetDat(c);
        // Closing the window ends a classroom session as a logout does for its activity.
        app_.closeSessionActivity();
        endUserSession(c, app_.book());
    }
    c.log(QStringLiteral("DES MAIN"));
}

void TPPrincipal::Submenu_SalirClick() {
    close();
}

// A relayout of the editor window asked for while it was open.
void TPPrincipal::applyLanguage() {
    setWindowTitle(QLatin1String(TesseraApp::Title));
    applyTitle();
    Libreria_Vista->setDamagedHint(ctx().entry(ShelfBar::DamagedBookHint));
    // The desk's close button is as wide as its caption in the new language.
    Btn_Cerrar->adjustSize();
}

void TPPrincipal::applyWorkingMode() {
    const bool single = ctx().settings.install.singleUser;
    commands_.setVisible(Command::Logout, !single);
    commands_.setVisible(Command::Exit, single);
    commands_.menu(CommandMenu::User)->menuAction()->setVisible(!single);
}

// The tool bar waits for a login; the Admin button is there for the Admin alone.
void TPPrincipal::followSession() {
    const UserSession& session = ctx().session;
    for (QAction* a : Barra_Tools->actions())
        if (!a->isSeparator()) a->setEnabled(session.working());
    commands_.barItem(Command::Administration)
        ->setVisible(session.loggedIn() && session.isAdministrator());
}

// A login or logout announces the rights that come with it as well, so the book commands
// follow that one signal alone.
void TPPrincipal::connectSession() {
    UserSession& session = ctx().session;
    for (auto signal : {&UserSession::userLoggedIn, &UserSession::userLoggedOut})
        connect(&session, signal, this, &TPPrincipal::followSession);
    connect(&session, &UserSession::permissionsChanged, this, &TPPrincipal::applyBookPermissions);
    followSession();
    applyBookPermissions();
}

void TPPrincipal::refreshSuggestionLine() {
    const SuggestionStrip& strip = suggestionStrip;
    for (QWidget* w :
         std::initializer_list<QWidget*>{strip.TC_Sugerencias, strip.L_Sugerencia,
                                         strip.Fondo_TC_Sugerencias, clockStrip.Fondo_Reloj})
        w->repaint();
    // Moving the background there and back makes it redraw.
    QLabel* background = strip.Fondo_TC_Sugerencias;
    background->move(0, background->y());
    background->move(1, background->y());
}

// The status bar's progress run: a language entry's text while the bar fills in 300 ms;
// keepText leaves the text when the bar goes.
void TPPrincipal::progressRun(int entry, bool keepText) {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    StatusPanes& panes = *statusPanes_;
    panes.setAction(c.entry(entry));
    panes.setProgressVisible(true);
    for (int percent = 0; percent <= 100; percent += 5) {
        panes.setProgress(percent);
        c.delay(15);
    }
    if (!keepText) panes.setAction(QString());
    panes.setProgressVisible(false);
    panes.setProgress(0);
}

} // namespace tessera
