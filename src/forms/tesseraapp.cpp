/*
 * Runs the program's whole life. TesseraApp owns the context, settings, library and every window,
 * builds them in createForms, and walks the numbered start-up steps before entering the event
 * loop. startUp does the one-time part: the single-instance guard, the first-run configuration
 * wizard and the splash. startSession then reads the saved state (readSession) and enters it
 * (enterSession). startAfresh resets the settings and the library and reuses those same two
 * halves. Most steps check settings.run.fatalError after a call and stop there. Status, progress
 * and message calls from elsewhere pass through here to the main window, the console and the
 * message dialog.
 */
#include "forms/tesseraapp.h"

#include "editing/recordediting.h"
#include "forms/barslayout.h"
#include "forms/languageapply.h"
#include "forms/shelfbar.h"
#include "forms/suggestionline.h"
#include "interface/preferences.h"
#include "interface/suggestions.h"
#include "library/defaultshelf.h"
#include "library/libraryfiles.h"
#include "network/registers.h"

#include "forms/librarymirrors.h"
#include "forms/network/tplogin.h"
#include "forms/network/tpperdidaconexion.h"
#include "forms/statuspanes.h"
#include "forms/tpacercade.h"
#include "forms/admin/tpadmin.h"
#include "forms/tpanhadirlibro.h"
#include "forms/tpayuda.h"
#include "forms/network/tpcambiocontrasenha.h"
#include "forms/tpcoloresportadas.h"
#include "forms/tpcoloresreloj.h"
#include "forms/tpconfiguracion.h"
#include "forms/tpconsejos.h"
#include "forms/tpcontrasenha.h"
#include "forms/tpeditor.h"
#include "forms/tpeliminarestanteria.h"
#include "forms/tpeliminarlibro.h"
#include "forms/web/tpfaq.h"
#include "forms/web/tpforo.h"
#include "forms/tpidioma.h"
#include "forms/tpimagenesportadas.h"
#include "forms/network/tpinfousuario.h"
#include "forms/web/tplibreriapublica.h"
#include "forms/tpmensaje.h"
#include "forms/tpmodificar_paramdefecto.h"
#include "forms/tpmodificar_parametros.h"
#include "forms/tpmoverlibro.h"
#include "forms/web/tpnoticias.h"
#include "forms/tpnuevacontrasenha.h"
#include "forms/tpnuevaestanteria.h"
#include "forms/tpnuevolibro.h"
#include "forms/tpopciones.h"
#include "forms/tppresentacion.h"
#include "forms/tpprincipal.h"
#include "forms/tprenombrarestanteria.h"
#include "forms/tprenombrarlibro.h"
#include "forms/tptipscreen.h"
#include "network/leftactivity.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "shell/helpfiles.h"
#include "shell/laterremoval.h"
#include "shell/netdat.h"
#include "shell/paths.h"
#include "shell/replacefile.h"
#include "study/unsavedwork.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace tessera {

// Only the application folder, with a trailing separator, and the web site list loaded from it are
// set here; everything else waits for run().
TesseraApp::TesseraApp(const QString& appDir, const QString& instanceKey, double delayScale)
    : ctx_(*this, clock_, random_, delayScale), guard_(instanceKey) {
    ctx_.settings.install.appDir = withTrailingSeparator(appDir);
    webSites_ = WebSites::load(ctx_.settings.install.appDir);
}

// The splash and the help window are deleted here; the help window is created without an owner.
// Deleting through a QPointer that has already been cleared deletes nothing.
TesseraApp::~TesseraApp() {
    delete presentacion_.data();
    delete ayuda_;
    waitForLaterRemovals();
}

TPPresentacion* TesseraApp::presentacion() {
    return presentacion_.data();
}

// A second instance returns before finish(), so it logs no end line. The loop runs only when
// startUp succeeded and nothing has asked to terminate. inMessageLoop_ tells requestTerminate
// whether there is a loop for exit() to leave.
int TesseraApp::run() {
    const bool loop = startUp();
    if (secondInstance_) return 0;
    if (loop && !ctx_.settings.run.terminateRequested) {
        inMessageLoop_ = true;
        QApplication::exec();
        inMessageLoop_ = false;
    }
    finish();
    return 0;
}

void TesseraApp::finish() {
    ctx_.log(QStringLiteral("MIN app_end"));
}

bool TesseraApp::startUp() {
    Settings& s = ctx_.settings;
    // 1.
    s.run.startingUp = true;
    // The tick counter is reset, the event log is emptied and enabled, and any earlier fatal error
    // is cleared.
    s.run.tickCounter = 0;
    ctx_.eventLog().clear();
    ctx_.eventLog().setEnabled(true);
    s.run.fatalError = false;
    // 2.
    ctx_.log(QStringLiteral("MIN app_start"));
    // This starts true so that a run which is not a first run passes the check at step 6.
    s.run.configurationCompleted = true;
    // 3. A second copy leaves at once: no window, no further line, no file touched.
    if (!guard_.acquire()) {
        secondInstance_ = true;
        s.run.terminateRequested = true;
        return false;
    }
    // 4.
    QGuiApplication::setApplicationDisplayName(QString());
    QCoreApplication::setApplicationName(QLatin1String(Title));
    // The forms must exist before the first-run wizard below, because the wizard is one of them.
    createForms();
    // 5.
    s.run.firstRun = !s.run.fatalError && !netDatExists(ctx_);
    if (s.run.firstRun) {
        ctx_.log(QStringLiteral("MIN first_exe"));
        s.run.configurationCompleted = false;
        configuracion_->Btn_OK->setEnabled(false);
        configuracion_->exec();
        ctx_.log(QStringLiteral("MIN conf end"));
        if (s.run.configurationCompleted && !s.run.fatalError) {
            writeNetDat(ctx_);
            ctx_.log(QStringLiteral("MIN wr ndat"));
        }
    }
    // 6. A wizard closed before its end, or a fatal error, ends the program.
    if (!s.run.configurationCompleted || s.run.fatalError) {
        // This runs before the event loop, so requestTerminate only sets the flag and closes modal
        // windows.
        requestTerminate();
        return false;
    }
    // 7.
    // The news download waits for the preferences, which say whether the person wants it.
    ctx_.log(QStringLiteral("MIN conf_ok"));
    // 8.
    showSplash();
    // 9.
    ctx_.log(QStringLiteral("MIN ini_var"));
    // The settings are initialised with the clock's current time.
    s.initialise(clock_.now());
    if (s.run.startingUp && presentacion_) presentacion_->L_Version->hide();
    return startSession();
}

// Steps 10..20: what the start of the program and every fresh start after it share.
bool TesseraApp::startSession() {
    // A failed read closes the splash and returns false, so run() skips the event loop.
    if (!readSession()) return abandonStart();
    return enterSession();
}

bool TesseraApp::readSession() {
    Settings& s = ctx_.settings;
    // 10.
    ctx_.log(QStringLiteral("MIN rd ndat"));
    readNetDat(ctx_);
    ctx_.log(QStringLiteral("MIN rd ndat ok: ") + QString::number(random_.below(20)));
    if (s.run.fatalError) return false;
    // 11. Nobody works at a classroom computer until a login.
    if (!s.install.singleUser) ctx_.session.logOut();
    // 12.
    ctx_.log(QStringLiteral("MIN rd lngf"));
    loadInterfaceTexts();
    if (s.run.fatalError) return false;
    // 13.
    ctx_.log(QStringLiteral("MIN app_act"));
    applicationActivation();
    return !s.run.fatalError;
}

bool TesseraApp::enterSession() {
    Settings& s = ctx_.settings;
    // 14.
    ctx_.log(QStringLiteral("MIN main sh"));
    // The main window shows before the splash closes, so there is no gap with neither on screen.
    principal_->show();
    principal_->refreshSuggestionLine();
    closeSplash();
    // 15.
    ctx_.log(QStringLiteral("MIN conf net"));
    applyNetworkConfiguration();
    ctx_.log(QStringLiteral("MIN cnet end"));
    // 16.
    if (!s.install.singleUser) resetLocalLibrary();
    // A fatal error from the network configuration or from the library reset abandons the start
    // here.
    if (s.run.fatalError) return abandonStart();
    // 17.
    s.install.computerId = computerIdentifier();
    libreriaPublica_->Timer->stop();
    // 18..20.
    if (s.install.singleUser)
        singleUserStart();
    else
        multiUserStart();
    // The event loop runs only if neither start path met a fatal error or asked to end.
    return !s.run.fatalError && !s.run.terminateRequested;
}

// The one way back to a fresh start within the run (a window test's reset, and the logout
// and login of a classroom computer): every window put away, the open book closed, the
// settings and the library read again, in single-user and multi-user mode alike.
bool TesseraApp::startAfresh() {
    closeModalWindows();
    // Every window except the main one is hidden. The help window is not in forms_, so it is
    // hidden by name.
    for (QWidget* form : std::as_const(forms_))
        if (form != principal_.get()) form->hide();
    ayuda_->hide();
    closeOpenBook();
    Settings& s = ctx_.settings;
    const QString appDir = s.install.appDir;
    // The settings are replaced whole by defaults. Only the application folder survives, and the
    // web sites are loaded again from it.
    s = Settings{};
    s.install.appDir = appDir;
    webSites_ = WebSites::load(appDir);
    // As at start-up, the stopwatch is cleared and the settings are initialised with the current
    // time before anything is read.
    chronometer_.clear();
    s.initialise(clock_.now());
    ctx_.eventLog().clear();
    ctx_.eventLog().setEnabled(true);
    s.run.startingUp = true;
    s.run.configurationCompleted = true;
    {
        // The views hear of the emptied library once, with what is read in its place.
        const Library::Changes reading(library_);
        library_.clear();
        // A failed read returns from inside the block, so the Changes object still ends with the
        // emptied library.
        if (!readSession()) return abandonStart();
    }
    return enterSession();
}

// Each duty is a callback stored under a TimerDuty key. The chronometer duty also takes a
// condition, so the display refreshes only while the stopwatch runs. The relayout duties clear
// their pending flags once the relayout is done.
void TesseraApp::registerTimerDuties() {
    Settings& s = ctx_.settings;
    timers_.setDuty(
        TimerDuty::ChronometerDisplay, [this] { chronometerPanel_.showTime(); },
        [this] { return chronometer_.running(); });
    timers_.setDuty(TimerDuty::MainRelayout, [this, &s] {
        principal_->applyGeometry();
        s.run.mainRelayoutPending = false;
    });
    timers_.setDuty(TimerDuty::EditorRelayout, [this, &s] {
        editor_->relayout();
        s.run.editorRelayoutPending = false;
    });
    timers_.setDuty(TimerDuty::Heartbeat, [this, &s] {
        loginSession_.marker().heartbeat(
            userFolderPath(ctx_, withoutTrailingSeparator(s.install.userFolder)));
    });
    timers_.setDuty(TimerDuty::ConsoleRefresh,
                    [this, &s] { admin_->consoleDuty(s.run.tickCounter); });
    timers_.setDuty(TimerDuty::AccountCheck, [this] {
        // An inactive account or computer raises accountInactive, which createForms connects to
        // forcedLogout.
        if (!AccountAndComputerActive(ctx_)) emit accountInactive();
    });
    timers_.setDuty(TimerDuty::News, [this] { checkNews(); });
    timers_.setDuty(TimerDuty::TipAfterLogin, [this, &s] {
        s.run.tipsAfterLoginRequest = false;
        tipScreen_->showAtStart();
    });
}

bool TesseraApp::abandonStart() {
    closeSplash();
    return false;
}

void TesseraApp::createForms() {
    // The main window is made first because it owns every dialog after it and heads forms_.
    principal_ = std::make_unique<TPPrincipal>(*this);
    QWidget* owner = principal_.get();
    forms_ = {principal_.get()};
    // add stores a form in its member and appends it to forms_, the list that the language code
    // and startAfresh walk.
    auto add = [&](auto*& slot, auto* form) {
        slot = form;
        forms_ << form;
    };
    add(opciones_, new TPOpciones(*this, owner));
    add(configuracion_, new TPConfiguracion(*this, owner));
    add(nuevaEstanteria_, new TPNuevaEstanteria(*this, owner));
    add(eliminarEstanteria_, new TPEliminarEstanteria(*this, owner));
    add(renombrarEstanteria_, new TPRenombrarEstanteria(*this, owner));
    add(nuevoLibro_, new TPNuevoLibro(*this, owner));
    add(eliminarLibro_, new TPEliminarLibro(*this, owner));
    add(renombrarLibro_, new TPRenombrarLibro(*this, owner));
    add(modificarParametros_, new TPModificar_parametros(*this, owner));
    add(modificarParamDefecto_, new TPModificar_ParamDefecto(*this, owner));
    add(acercaDe_, new TPAcercaDe(*this, owner));
    add(idioma_, new TPIdioma(*this, owner));
    add(editor_, new TPEditor(*this, owner));
    add(anhadirLibro_, new TPAnhadirLibro(*this, owner));
    add(imagenesPortadas_, new TPImagenesPortadas(ctx_, owner));
    add(coloresPortadas_, new TPColoresPortadas(ctx_, book_, owner));
    add(moverLibro_, new TPMoverLibro(*this, owner));
    add(libreriaPublica_, new TPLibreriaPublica(*this, owner));
    add(mensaje_, new TPMensaje(*this, owner));
    add(tipScreen_, new TPTipScreen(*this, owner));
    add(noticias_, new TPNoticias(*this, owner));
    add(contrasenha_, new TPContrasenha(*this, owner));
    add(nuevaContrasenha_, new TPNuevaContrasenha(ctx_, book_, editing_, owner));
    add(foro_, new TPForo(*this, owner));
    add(faq_, new TPFAQ(*this, owner));
    add(login_, new TPLogin(*this, owner));
    add(admin_, new TPAdmin(*this, netConfig_, owner));
    add(infoUsuario_, new TPInfoUsuario(*this, owner));
    add(cambioContrasenha_,
        new TPCambioContrasenha(
            *this, currentUser_,
            [this] { return netConfig_.usersMayChangePassword || ctx_.session.isAdministrator(); },
            owner));
    add(perdidaConexion_, new TPPerdidaConexion(*this, owner));
    add(coloresReloj_, new TPColoresReloj(ctx_, owner));
    add(consejos_, new TPConsejos(*this, owner));
    // The help window has no owner and stays out of forms_. It is deleted in the destructor and
    // handled by name in startAfresh and loadInterfaceTexts.
    ayuda_ = new TPAyuda(ctx_);
    // The suggestion line needs the editor, so it is made after it. Its next arrows take the tip
    // window's up-arrow pictures.
    suggestionLine_ = new SuggestionLine(ctx_, *principal_, *editor_, principal_.get());
    suggestionLine_->setButtonPictures(tipScreen_->Im_Btn_Arriba->pixmap(),
                                       tipScreen_->Im_Btn_Arriba_Pulsado->pixmap());

    const CommandTable& commands = principal_->commands();
    commands.onTriggered(Command::HelpContents, this,
                         guarded(ctx_.settings, [this] { showHelp(true); }));
    commands.onTriggered(Command::About, acercaDe_, &QDialog::exec);
    connect(perdidaConexion_, &TPPerdidaConexion::gaveUp, this, &TesseraApp::giveUpSession);
    connect(this, &TesseraApp::accountInactive, this, &TesseraApp::forcedLogout);
    commands.onTriggered(Command::Logout, this,
                         guarded(ctx_.settings, [this] { logOutAndShowLogin(); }));
    commands.onTriggered(Command::Administration, this,
                         guarded(ctx_.settings, [this] { openConsole(); }));
    commands.onTriggered(Command::ChangePassword, this,
                         guarded(ctx_.settings, [this] { changePassword(); }));
    // The open book and the practice append their records to the session's activity file.
    book_.setActivitySink(
        [this](const ActivityRecord& record) { return loginSession_.logActivity(record); });
    connectLanguageCommands();
    connectLibraryCommands();
    connectWebCommands();
    connectInternetCommands();
    connectOpenBook();
    // The editor's clock strip and items join the main window's on the one stopwatch.
    chronometerPanel_.addControls(
        {{editor_->TC_Reloj, editor_->Fondo_Reloj, editor_->Reloj_Digital,
          editor_->Btn_Crono_Empezar, editor_->Btn_Crono_Pausa, editor_->Btn_Crono_Reiniciar},
         editor_->Submenu_Crono_Encender,
         editor_->Submenu_Crono_Inicializar,
         {editor_->RelojCambiarColores}});
    connect(&chronometerPanel_, &ChronometerPanel::coloursRequested, coloresReloj_,
            [this] { coloresReloj_->exec(); });
    connect(coloresReloj_, &TPColoresReloj::coloursApplied, &chronometerPanel_,
            &ChronometerPanel::applyColours);
    chronometerPanel_.applyColours();
    // A protected book asks for its password through the prompt; empty means cancelled.
    editing().setPasswordPrompt([this] { return contrasenha_->ask(); });
    principal_->connectBookInformation();
    // A null dialog marks the tip of the day, which shows through tipScreen_->showNow instead of
    // exec.
    const std::pair<Command, QDialog*> dialogs[] = {
        {Command::TipOfTheDay, nullptr},
        {Command::Options, opciones_},
        {Command::Parameters, modificarParametros_},
        {Command::DefaultParameters, modificarParamDefecto_}};
    for (const auto& [command, dialog] : dialogs)
        commands.onTriggered(command, this, guarded(ctx_.settings, [this, dialog] {
                                 if (dialog)
                                     dialog->exec();
                                 else
                                     tipScreen_->showNow();
                             }));
    connect(editor_, &TPEditor::optionsRequested, this,
            guarded(ctx_.settings, [this] { opciones_->exec(); }));
    connect(editor_, &TPEditor::viewChanged, this,
            guarded(ctx_.settings, [this] { principal_->applyViewSettings(true); }));

    principal_->setWindowTitle(QLatin1String(Title));
    acercaDe_->L_Version->setText(QLatin1String(VersionLong));
    principal_->statusPanes().setVersion(QLatin1String(VersionShort));
    editor_->Panel_Version->setText(QLatin1String(VersionShort));
    // Duties are registered last, once every form they call exists. timers_.start() in
    // singleUserStart sets them going.
    registerTimerDuties();
}

void TesseraApp::showSplash() {
    presentacion_ = new TPPresentacion(ctx_);
    presentacion_->Panel_Version->setText(QLatin1String(VersionLong));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        presentacion_->move(screen->availableGeometry().center() - presentacion_->rect().center());
    presentacion_->show();
    presentacion_->repaint();
    // splashVisible is what lets splashText write to the splash.
    ctx_.settings.run.splashVisible = true;
    splashText(QStringLiteral("Initiating variables..."));
}

void TesseraApp::closeSplash() {
    if (presentacion_) {
        presentacion_->hide();
        // The window system hears of the hidden window before the window goes away.
        processEvents();
        // Once deleted, the QPointer reads null, so a second call deletes nothing.
        delete presentacion_.data();
    }
    // Closing the splash also ends startingUp, even when no splash was ever made.
    ctx_.settings.run.startingUp = false;
    ctx_.settings.run.splashVisible = false;
}

void TesseraApp::splashText(const QString& text) {
    // Text goes only to a splash that is showing. Events are processed so the splash paints during
    // long steps.
    if (!ctx_.settings.run.splashVisible || !presentacion_) return;
    presentacion_->Panel_Accion->setText(text);
    processEvents();
}

void TesseraApp::loadInterfaceTexts() {
    if (ctx_.settings.run.fatalError) return;
    const QString name = LanguageTable::fileName(ctx_.settings.install.currentLanguage);
    // With no file name for the language, an error message is shown and the load counts as
    // OpenFailed, which is reported as fatal.
    if (name.isEmpty()) showMessage(ctx_.entry(1), MessageKind::Error);
    const auto result = name.isEmpty() ? LanguageTable::LoadResult::OpenFailed
                                       : ctx_.language.load(ctx_.appFile(name),
                                                            ctx_.settings.install.currentLanguage);
    if (result == LanguageTable::LoadResult::OpenFailed) {
        reportError(ctx_, err::ReadLanguageFile, ErrorMode::Fatal,
                    name.isEmpty() ? QString() : ctx_.appFile(name));
        return;
    }
    // A bad end marker only brings a warning; the texts that were read are still applied below.
    if (result == LanguageTable::LoadResult::BadEndMarker) {
        showMessage(QStringLiteral("Error en el fichero de idioma"), MessageKind::Error);
        ctx_.delay(1);
    }
    // The texts go first to every form, then to each TPForm's own applyLanguage and to the help
    // window. Hints and the checked language item follow.
    applyTexts(ctx_.language, forms_);
    principal_->applyLanguage();
    for (QWidget* form : forms_)
        if (auto* dialog = qobject_cast<TPForm*>(form)) dialog->applyLanguage();
    if (ayuda_) ayuda_->applyLanguage();
    applyHints(ctx_.settings.ui.showHints, forms_);
    markLanguage();
    // An unnamed shelf gets a name in the current language, and the views are rebuilt only when
    // one was named.
    if (nameUnnamedShelf(library_, ctx_.settings.install.currentLanguage)) library_.reloaded();
}

void TesseraApp::applicationActivation() {
    Settings& s = ctx_.settings;
    // Both strips are put back in place with every picture hidden before anything else shows.
    suggestionLine_->layOut();
    // Files a stopped run had still to free (the person's own backup folder is known
    // once the preferences are read).
    removeLeftAside(s.install.appDir);
    removeLeftAside(defaultBackupFolder(s.install.appDir));
    // A write cut off by a crash leaves its twin; nothing else would ever remove it.
    removeLeftTwins(s.install.appDir);
    removeLeftTwins(defaultBackupFolder(s.install.appDir));
    // Nobody is logged in yet: the work a run left goes aside for its owner.
    if (!s.install.singleUser) {
        recoverLeftWork(ctx_);
        leftactivity::takeHome(ctx_);
    }
    if (s.install.singleUser) {
        ctx_.log(QStringLiteral("MIN app_act mono"));
        // The preferences may change the language. A stored language outside 0..2 is ignored, and
        // the texts already loaded stay.
        if (const auto language = readPreferences(); language && *language >= 0 && *language <= 2) {
            s.install.currentLanguage = *language;
            ctx_.log(QStringLiteral("MIN app_act rd lng"));
            loadInterfaceTexts();
        }
        startNewsDownload();
        // Work a run left unsaved is offered before the library unpacks over it.
        recoverLeftWork(ctx_);
        ctx_.log(QStringLiteral("MIN app_act rd lib"));
        readLibrary();
        removeStaleTwins(ctx_, library_);
        if (!s.practice.backupDir.isEmpty()) {
            removeLeftAside(s.practice.backupDir);
            removeLeftTwins(s.practice.backupDir);
        }
        loadSuggestions();
        principal_->applyInterfacePreferences();
        splashText(QStringLiteral("Shelf enabled..."));
        runUsageCounter();
    }
    // The pause is lifted in both modes, at the end of activation.
    EventsPause::lift(s);
}

void TesseraApp::resetLocalLibrary() {
    // The language is clamped to 0..2 to pick one of the default libraries. If the copy fails, the
    // function returns before the book list is touched.
    const int language = std::clamp(ctx_.settings.install.currentLanguage, 0, 2);
    // Without the default library a user's own library could mix with the last user's.
    if (!copyFile(ctx_, ctx_.appFile(filenames::DefaultLibraries[language]),
                  ctx_.appFile(filenames::Library), false))
        return;
    QFile books(ctx_.appFile(filenames::BookList));
    // Opening with Truncate leaves the book list empty; a failure to create it is reported as
    // fatal.
    if (!books.open(QIODevice::WriteOnly | QIODevice::Truncate))
        reportError(ctx_, err::CreateBooksDat, ErrorMode::FatalWithoutNumber,
                    ctx_.appFile(filenames::BookList));
    books.close();
    ctx_.log(QStringLiteral("MIN rd lib"));
    readLibrary();
    ctx_.log(QStringLiteral("MIN lib rd"));
}

void TesseraApp::singleUserStart() {
    Settings& s = ctx_.settings;
    TPPrincipal& main = *principal_;
    ctx_.log(QStringLiteral("MIN sing_user ") + QString::number(random_.below(10)));
    main.applyWorkingMode();
    ctx_.log(QStringLiteral("MIN sht"));
    // The consejos dialog shows only on a first run, before the tip screen.
    if (s.run.firstRun) consejos_->exec();
    tipScreen_->showAtStart();
    // A fatal error from the dialogs stops here, before help is searched and the timers start.
    if (s.run.fatalError) return;
    showSuggestion(1, true);
    ctx_.log(QStringLiteral("MIN sc hf"));
    searchHelpFiles(ctx_);
    ctx_.log(QStringLiteral("MIN rd hf"));
    installHelp();
    ctx_.log(QStringLiteral("MIN timer on"));
    timers_.start();
    // Sample books are added only on a first run, after the timers are running.
    if (s.run.firstRun) {
        addSampleBooks();
        ctx_.log(QStringLiteral("MIN add fsb"));
    }
    ctx_.log(QStringLiteral("MIN rf per=0"));
    s.admin.adminRefreshPeriod = 0;
}

void TesseraApp::multiUserStart() {
    Settings& s = ctx_.settings;
    TPPrincipal& main = *principal_;
    ctx_.log(QStringLiteral("MIN mult_user"));
    main.applyWorkingMode();
    // A first run skips reading the network configuration here.
    if (!s.run.firstRun) {
        ctx_.log(QStringLiteral("MIN rd cnet"));
        // A users folder out of reach is the login's to look for ("Buscar", "Reintentar"):
        // waiting here in the lost-connection window would leave only "Salir". The login
        // reads the configuration again once a user is in.
        if (QFileInfo(adminFolder(ctx_)).isDir()) readNetworkConfiguration();
        ctx_.log(QStringLiteral("MIN rd cnet end"));
    }
    bindRegisters();
    ctx_.log(QStringLiteral("MIN log_show"));
    showLogin();
    // Tips stay off after the login unless a first-run login added the sample books.
    s.run.tipsAllowed = false;
    if (s.run.userLoggedIn && s.run.firstRun) {
        addSampleBooks();
        s.run.tipsAllowed = true;
        ctx_.log(QStringLiteral("MIN add fsb"));
    }
}

void TesseraApp::connectLanguageCommands() {
    // The language submenu lists Spanish, English and Portuguese, the languages' own order.
    const CommandTable& commands = principal_->commands();
    for (const int language : {Spanish, English, Portuguese})
        commands.onChoice(
            Command::Language, language, this,
            guarded(ctx_.settings, [this, language] { changeLanguage(language, false); }));
    commands.onTriggered(Command::LanguageDialog, this,
                         guarded(ctx_.settings, [this] { idioma_->exec(); }));
}

// Checks the menu item of the current language and unchecks the others, in every place choiceItems
// returns them.
void TesseraApp::markLanguage() {
    for (const int language : {Spanish, English, Portuguese})
        for (QAction* item : principal_->commands().choiceItems(Command::Language, language))
            item->setChecked(language == ctx_.settings.install.currentLanguage);
}

void TesseraApp::changeLanguage(int language, bool fromDialog) {
    ctx_.settings.install.currentLanguage = language;
    loadInterfaceTexts();
    // Only a change made in the language dialog reinstalls help and shows a suggestion for the
    // current context. Both paths reload the texts and retitle the main window.
    if (fromDialog) {
        installHelp();
        showSuggestion(ctx_.settings.ui.currentContext, true);
    }
    principal_->applyTitle();
}

void TesseraApp::installHelp() {
    acercaDe_->L_HelpFile->clear();
    acercaDe_->L_HelpFile->setText(installHelpFile(ctx_));
}

void TesseraApp::showHelp(bool contents) {
    const QString file = ctx_.appFile(QStringLiteral("help.hlp"));
    // contents picks the table of contents or the default topic; if either fails to open, an
    // information message is shown.
    if (!(contents ? ayuda_->openContents(file) : ayuda_->openDefaultTopic(file)))
        showMessage(ctx_.entry(30), MessageKind::Information);
}

std::optional<int> TesseraApp::readPreferences() {
    if (ctx_.settings.run.fatalError) return std::nullopt;
    // The pause holds for the whole read and ends when the function returns.
    const EventsPause pause(ctx_.settings);
    splashText(QStringLiteral("Reading user data..."));
    const QString bars = ctx_.appFile(filenames::Bars);
    if (QFileInfo::exists(bars))
        loadBarsLayout(*principal_, bars); // a damaged layout leaves the default
    const UserDatReading reading = readUserPreferences(ctx_);
    // Window placement, colour and bar transparency are applied from the settings that the
    // preferences just filled.
    restoreWindowPlacement(*principal_, ctx_.settings);
    applyWindowColour(*principal_, ctx_.settings.ui.windowColour);
    applyBarTransparency(*principal_, ctx_.settings.ui.toolbarTransparency);
    // Returns the language held in the preferences, if there was one. applicationActivation checks
    // its range.
    return reading.language;
}

// Writes in the same order readPreferences reads: bars layout, window placement, then the
// preferences file.
void TesseraApp::writePreferences() {
    saveBarsLayout(*principal_, ctx_.appFile(filenames::Bars));
    recordWindowPlacement(*principal_, ctx_.settings);
    writeUserPreferences(ctx_);
}
// The hooks let the library reading and saving code write splash text, save preferences, rebuild
// the views and name the default shelf without holding the windows.
LibraryHooks TesseraApp::libraryHooks() {
    LibraryHooks hooks;
    hooks.splashText = [this](const QString& text) { splashText(text); };
    hooks.savePreferences = [this] { writePreferences(); };
    hooks.rebuildView = [this] { library_.reloaded(); };
    hooks.defaultShelfMade = [this] { principal_->libraryMirrors().nameDefaultShelf(); };
    return hooks;
}

void TesseraApp::readLibrary() {
    tessera::readLibrary(ctx_, library_, libraryHooks());
}
void TesseraApp::loadSuggestions() {
    tessera::loadSuggestions(ctx_);
}
void TesseraApp::bindRegisters() {}
void TesseraApp::showSuggestion(int context, bool show, bool any) {
    suggestionLine_->showSuggestion(context, show, any);
}
void TesseraApp::saveLibrary() {
    tessera::saveLibrary(ctx_, library_, libraryHooks());
}

// The console, while it shows, tells the same status and progress as the main window.
void TesseraApp::setStatusText(const QString& text) {
    if (principal_) principal_->statusPanes().setAction(text);
    if (admin_ && admin_->isVisible()) admin_->setStatusText(text);
}

void TesseraApp::setProgress(int percent) {
    if (principal_) principal_->statusPanes().setProgress(percent);
    if (admin_ && admin_->isVisible()) admin_->setProgress(percent);
}

void TesseraApp::setProgressVisible(bool visible) {
    if (principal_) principal_->statusPanes().setProgressVisible(visible);
    // Hiding the progress sets the console's progress to -1 while the console shows; showing it
    // leaves the console alone.
    if (admin_ && admin_->isVisible() && !visible) admin_->setProgress(-1);
}

int TesseraApp::showMessage(const QString& text, MessageKind kind) {
    // With no message window yet, showMessage answers AnswerOk without showing anything.
    return mensaje_ ? mensaje_->showMessage(text, kind) : AnswerOk;
}

void TesseraApp::showNotice(const QString& text, MessageKind kind) {
    if (mensaje_) mensaje_->showNotice(text, kind);
}

void TesseraApp::showWarning(const QString& text) {
    if (mensaje_) mensaje_->showWarning(text);
}

void TesseraApp::processEvents() {
    QCoreApplication::processEvents();
}

void TesseraApp::requestTerminate() {
    ctx_.settings.run.terminateRequested = true;
    // A modal window would hold the start-up (or its caller) waiting.
    closeModalWindows();
    // exit is called only when the event loop runs. Before that point, run() sees
    // terminateRequested and never enters the loop.
    if (inMessageLoop_) QCoreApplication::exit(0);
}

void TesseraApp::connectionLost() {
    // The lost-connection window is not opened a second time while it is already showing.
    if (perdidaConexion_ && !perdidaConexion_->isVisible()) perdidaConexion_->exec();
}

} // namespace tessera
