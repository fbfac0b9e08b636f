#pragma once

#include "editing/recordediting.h"
#include "forms/recordcommands.h"
#include "forms/chronometerpanel.h"
#include "interface/timerdispatcher.h"
#include "internet/websites.h"
#include "library/library.h"
#include "network/login.h"
#include "network/netconfig.h"
#include "shell/context.h"
#include "shell/platform.h"
#include "study/chronometer.h"
#include "study/openbook.h"
#include "study/practice.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace tessera {

class TPPrincipal;
struct LibraryStep;
class TPOpciones;
class TPConfiguracion;
class TPNuevaEstanteria;
class TPEliminarEstanteria;
class TPRenombrarEstanteria;
class TPNuevoLibro;
class TPEliminarLibro;
class TPRenombrarLibro;
class TPModificar_parametros;
class TPModificar_ParamDefecto;
class TPAcercaDe;
class TPIdioma;
class TPEditor;
class TPAnhadirLibro;
class TPImagenesPortadas;
class TPColoresPortadas;
class TPMoverLibro;
class TPLibreriaPublica;
class TPMensaje;
class TPTipScreen;
class TPNoticias;
class TPContrasenha;
class TPNuevaContrasenha;
class TPForo;
class TPFAQ;
class TPLogin;
class TPAdmin;
class TPInfoUsuario;
class TPCambioContrasenha;
class TPPerdidaConexion;
class TPColoresReloj;
class TPConsejos;
class TPPresentacion;
class TPAyuda;
class SuggestionLine;
class TPWebWindow;
class NewsDownload;
class UsageCounter;

// Where the program begins and ends: owns the context and every window, runs
// the start-up sequence, the message loop and the end of the process, and
// carries the engine's feedback to the windows.
class TesseraApp : public QObject, public Feedback {
    Q_OBJECT
public:
    static constexpr const char* Title = "Tessera 5";
    static constexpr const char* VersionLong = "Tessera 5.1 - 24/5/2004";
    static constexpr const char* VersionShort = "Tessera 5.1";

    // appDir with a trailing separator; instanceKey names the single-instance guard.
    TesseraApp(const QString& appDir, const QString& instanceKey, double delayScale);
    ~TesseraApp() override;

    // The whole life of the process: start-up, message loop, "MIN app_end".
    int run();
    // Steps 1..20 of the start-up; false when the program must end without a message loop.
    bool startUp();
    // After the message loop: the closing line.
    void finish();
    // Puts a started single-user program back where a fresh start leaves it (what a
    // logout and login need, and what lets tests share one program): every window but
    // the main one closed, the open book closed, the settings at their initial values,
    // the log emptied, and net.dat, the language, the preferences and the library read
    // again from the application directory. False when that reading fails.
    bool startAfresh();

    Context& ctx() { return ctx_; }
    TPPrincipal& principal() { return *principal_; }
    TPMensaje& mensaje() { return *mensaje_; }
    TPConfiguracion& configuracion() { return *configuracion_; }
    TPAcercaDe& acercaDe() { return *acercaDe_; }
    TPTipScreen& tipScreen() { return *tipScreen_; }
    // The 500 ms tick and the duties the windows registered on it.
    TimerDispatcher& timers() { return timers_; }
    TPConsejos& consejos() { return *consejos_; }
    TPLibreriaPublica& libreriaPublica() { return *libreriaPublica_; }
    TPPerdidaConexion& perdidaConexion() { return *perdidaConexion_; }
    TPEditor& editor() { return *editor_; }
    TPAdmin& admin() { return *admin_; }
    TPInfoUsuario& infoUsuario() { return *infoUsuario_; }
    TPAnhadirLibro& anhadirLibro() { return *anhadirLibro_; }
    TPAyuda& ayuda() { return *ayuda_; }
    TPColoresReloj& coloresReloj() { return *coloresReloj_; }
    TPContrasenha& contrasenha() { return *contrasenha_; }
    TPNuevaContrasenha& nuevaContrasenha() { return *nuevaContrasenha_; }
    TPImagenesPortadas& imagenesPortadas() { return *imagenesPortadas_; }
    TPColoresPortadas& coloresPortadas() { return *coloresPortadas_; }
    SuggestionLine& suggestionLine() { return *suggestionLine_; }
    TPPresentacion* presentacion();
    // Every window created at start, in creation order (the main window first).
    const QList<QWidget*>& forms() const { return forms_; }

    // Loads the language table of the current language and applies it to every window.
    void loadInterfaceTexts();
    // Writes a splash status text when the splash window is shown.
    void splashText(const QString& text);
    // The application activation shared by start-up and login.
    void applicationActivation();

    // Feedback.
    void setStatusText(const QString& text) override;
    void setProgress(int percent) override;
    void setProgressVisible(bool visible) override;
    int showMessage(const QString& text, MessageKind kind) override;
    void showNotice(const QString& text, MessageKind kind) override;
    void showWarning(const QString& text) override;
    void processEvents() override;
    void requestTerminate() override;
    void connectionLost() override;

signals:
    // The account check found the user or this computer no longer active: the forced
    // logout is due.
    void accountInactive();

private:
    void createForms();
    // The periodic duties of the windows; the classroom's and the news' come with them.
    void registerTimerDuties();
    void showSplash();
    void closeSplash();
    void singleUserStart();
    void multiUserStart();
    void installHelp();
    bool abandonStart();
    bool startSession();
    bool readSession();
    bool enterSession();
    void resetLocalLibrary();

    // Steps of the start-up sequence that other subsystems do.
    void readNetworkConfiguration();
    void startNewsDownload();
    std::optional<int> readPreferences(); // the language the preferences hold
    void readLibrary();
    void loadSuggestions();
    void runUsageCounter();
    void applyNetworkConfiguration();
    void bindRegisters();
    void connectLanguageCommands();
    // The forum, questions and public-library commands (tesseraapp_web.cpp).
    void connectWebCommands();
    // News, home page, support and help commands.
    void connectInternetCommands();
    void connectLibraryCommands();
    // The cover on the desk and the book pane follow the open book.
    void connectOpenBook();
    // A library command of the menus or the bar (connected guarded, so it runs only while
    // the events are enabled): the events are disabled meanwhile, and it ends with a
    // suggestion of context 0.
    void libraryCommand(const std::function<void()>& body);
    void markLanguage();
    void addSampleBooks();

public:
    // Shows a suggestion of the context in the main and editor windows; show
    // false only closes the line; any (the next buttons) also takes used-up ones.
    void showSuggestion(int context, bool show, bool any = false);
    void saveLibrary();
    // The one way the dialogs and the drop change the library: events paused, the change,
    // the library saved, the finishing animation. The views follow the library's signals.
    LibraryChange changeLibrary(const LibraryStep& step);
    Library& library() { return library_; }
    void writePreferences();
    void closeOpenBook();
    // A click on a book of the library: the book becomes the current one and its cover
    // is shown on the desk.
    void openBook(const QString& name);
    bool bookOpen() const { return book_.isOpen(); }
    OpenBook& book() { return book_; }
    // The stopwatch of both windows, and the panel that drives their clock controls.
    Chronometer& chronometer() { return chronometer_; }
    ChronometerPanel& chronometerPanel() { return chronometerPanel_; }
    // The practice over the open book (page 4).
    Practice& practice() { return practice_; }
    // The record editing over the open book, shared by the editor page and window.
    RecordEditing& editing() { return editing_; }
    // The record commands and the one record clipboard of both editors.
    RecordCommands& recordCommands() { return recordCommands_; }
    // Classroom sessions. The login dialog, modal, and what follows a login.
    void showLogin();
    // The login's steps after its checks: the user's files, preferences, library and
    // assigned books, and his activity file opened with a login record. Answers the login
    // records his activity held before; -1 when the login failed.
    int enterUserSession(const UserRecord& user);
    void afterLogin(int loginCount);
    // The session ends: the logout record, the user's files back in his folder.
    void logOut();
    void logOutAndShowLogin();
    // "Salir" of the lost-connection window, and the account check's logout.
    void giveUpSession();
    void forcedLogout();
    // The Admin button: the administration console, modal, sized to the main window.
    void openConsole();
    // The User menu's password change, when the network configuration allows it.
    void changePassword();
    // At the end of the program with a user logged in: his activity closed and copied back.
    void closeSessionActivity();
    LoginSession& loginSession() { return loginSession_; }
    const NetConfig& netConfig() const { return netConfig_; }
    // Opens the installed help file in the help window: at its contents, or at its
    // default topic.
    void showHelp(bool contents);
    // Where the Internet services go (web.ini beside the program, TESSERA_WEB_HOST).
    const WebSites& webSites() const { return webSites_; }
    // A web window from its menu command: the connection check off the interface thread,
    // then entry 15, or the window sized to the main window and shown modally; a suggestion
    // of context 0 follows either way (tesseraapp_web.cpp).
    void openWebWindow(TPWebWindow& window);
    // The news notice, from the timer's news duty and after a login.
    void checkNews();
    // The news reader, from the notice or the menu.
    void showNews();
    // The program is being left: the news download stops at its next receive.
    void stopBackgroundWork();
    // Makes a language current and gives every window its texts; from the
    // language dialog also the help file and the suggestion follow.
    void changeLanguage(int language, bool fromDialog);

private:
    struct LibraryHooks libraryHooks();

    Library library_;
    bool secondInstance_ = false;
    bool inMessageLoop_ = false;

    Clock clock_;
    Random random_;
    Context ctx_;
    OpenBook book_{ctx_, library_};
    Chronometer chronometer_;
    ChronometerPanel chronometerPanel_{ctx_, chronometer_, book_};
    Practice practice_{ctx_, book_};
    RecordEditing editing_{ctx_, book_};
    RecordCommands recordCommands_{ctx_, editing_};
    TimerDispatcher timers_{ctx_.settings};
    LoginSession loginSession_{ctx_};
    NetConfig netConfig_;
    WebSites webSites_;
    NewsDownload* newsDownload_ = nullptr;
    UsageCounter* usageCounter_ = nullptr;
    UserRecord currentUser_;
    InstanceGuard guard_;
    QList<QWidget*> forms_;

    std::unique_ptr<TPPrincipal> principal_;
    TPOpciones* opciones_ = nullptr;
    TPConfiguracion* configuracion_ = nullptr;
    TPNuevaEstanteria* nuevaEstanteria_ = nullptr;
    TPEliminarEstanteria* eliminarEstanteria_ = nullptr;
    TPRenombrarEstanteria* renombrarEstanteria_ = nullptr;
    TPNuevoLibro* nuevoLibro_ = nullptr;
    TPEliminarLibro* eliminarLibro_ = nullptr;
    TPRenombrarLibro* renombrarLibro_ = nullptr;
    TPModificar_parametros* modificarParametros_ = nullptr;
    TPModificar_ParamDefecto* modificarParamDefecto_ = nullptr;
    TPAcercaDe* acercaDe_ = nullptr;
    TPIdioma* idioma_ = nullptr;
    TPEditor* editor_ = nullptr;
    TPAnhadirLibro* anhadirLibro_ = nullptr;
    TPImagenesPortadas* imagenesPortadas_ = nullptr;
    TPColoresPortadas* coloresPortadas_ = nullptr;
    TPMoverLibro* moverLibro_ = nullptr;
    TPLibreriaPublica* libreriaPublica_ = nullptr;
    TPMensaje* mensaje_ = nullptr;
    TPTipScreen* tipScreen_ = nullptr;
    TPNoticias* noticias_ = nullptr;
    TPContrasenha* contrasenha_ = nullptr;
    TPNuevaContrasenha* nuevaContrasenha_ = nullptr;
    TPForo* foro_ = nullptr;
    TPFAQ* faq_ = nullptr;
    TPLogin* login_ = nullptr;
    TPAdmin* admin_ = nullptr;
    TPInfoUsuario* infoUsuario_ = nullptr;
    TPCambioContrasenha* cambioContrasenha_ = nullptr;
    TPPerdidaConexion* perdidaConexion_ = nullptr;
    TPColoresReloj* coloresReloj_ = nullptr;
    TPConsejos* consejos_ = nullptr;
    TPAyuda* ayuda_ = nullptr;
    QPointer<TPPresentacion> presentacion_;
    SuggestionLine* suggestionLine_ = nullptr; // a child of the main window
};

} // namespace tessera
