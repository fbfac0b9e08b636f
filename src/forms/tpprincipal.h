#pragma once

#include "forms/clockstrip.h"
#include "forms/commandtable.h"
#include "forms/suggestionstrip.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace tessera {

class Context;
class EditorPage;
struct EditingCommands;
class LibraryMirrors;
class StatusPanes;
class TesseraApp;

// The main window: menus and bars, the library side bar, the desk with the
// closed or open book, the status bar, the suggestion line and the clock.
class TPPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TPPrincipal(TesseraApp& app);
    ~TPPrincipal() override;

    // Builds the run-time controls: the topic rows and the character panel.
    void FormCreate();
    // Each time the main window becomes the active window.
    void FormActivate();
    // The shutdown question; true when the close may go ahead.
    bool FormCloseQuery();
    // The shutdown itself.
    void FormClose();
    void Submenu_SalirClick();
    // Texts that depend on the language table.
    void applyLanguage();
    // One user ends with "Salir"; a classroom's user logs out, and has the user menu.
    void applyWorkingMode();
    // "Tessera 5 (" + mode + ")" and its multi-user form.
    void applyTitle();
    // Start-up helpers: the suggestion area drawn anew, and the interface preferences
    // (style, library side, lock, mode, bars shown) put on the windows.
    void refreshSuggestionLine();
    void applyInterfacePreferences();

    // The status bar's panes.
    StatusPanes& statusPanes() { return *statusPanes_; }
    // A language entry's text in the action pane while the progress bar fills.
    void progressRun(int entry, bool keepText);
    // Places the cover and the two page controls inside a desk of this size.
    void layoutDesk(int deskWidth, int deskHeight);

    // Every bar and panel shown or hidden from its preference and its items marked, the
    // edition bar in its state, the editing commands as the page allows; with
    // resizeAfterwards the geometry is recomputed too.
    void applyViewSettings(bool resizeAfterwards = false);
    // The layout for the window's size: library, desk and status panes. Runs on every
    // resize, as a timer duty and after a change of the bars; a guard keeps it from
    // running inside itself.
    void applyGeometry();
    // The window's rectangle brought inside its screen's available area (the whole area
    // when it starts maximised), never below the minimum size.
    void fitIntoScreen();
    // The library to the right (0) or left (1) edge, as the settings say.
    void applyLibrarySide();
    // Bars held in place or free, as the settings say.
    void applyLockPanels();
    // Advanced or basic: the record fields, the default-parameters button and the titles.
    void applyMode();
    // The menus' and bars' choices and the lock marked as the settings stand.
    void markChoices();
    // The colour dialog; the colour chosen goes on both windows.
    void chooseBackgroundColour();
    // The width the library takes now, 0 when hidden.
    int shownLibraryWidth() const;

    // The library's mirrors: the shelf and book items of the menus and the library bar.
    LibraryMirrors& libraryMirrors() { return *libraryMirrors_; }
    // Shelf k = 1..10: its band was clicked.
    void Estanteria_Click(int shelf);
    // The open book on the desk (tpprincipal_book.cpp): the menus, the cover, the pages and
    // their contents follow the open book's signals. Before an opening nothing may change
    // the library; after a failed one the desk is as without a book.
    void bookOpening();
    void bookClosed();
    void Portada_Libro_ImagenClick();
    void Pagina_DerechaChange(int tab);
    void Pagina_IzquierdaChange(int tab);
    void Contraportada_LibroClick();
    void Btn_CerrarClick();
    // Back to the cover from the open pages or the back cover.
    void closeToCover();
    // Turns to a page switched on (the next one on when that page is off).
    void turnToPage(int page);
    void showBackCover();
    // The page on display, 0 when the book lies closed; the back cover shows.
    int currentPage() const;
    bool backCoverShown() const;
    // The main window's keys; true when the key acted and is used up.
    bool deskKey(int key, Qt::KeyboardModifiers modifiers);
    // A practice runs: the book stays on page 4 until it ends.
    bool practising() const;

    // The summary, notes and options pages to what they edit, and their signals to the
    // frame (once the dialogs exist).
    void connectBookInformation();

    // The menus' and bars' commands, by enumerator.
    const CommandTable& commands() const { return commands_; }

    QToolBar* Barra_Menu = nullptr;
    QToolBar* Barra_Tools = nullptr;
    QToolBar* Barra_Interfaz = nullptr;
    QToolBar* Barra_Libreria = nullptr;
    QToolBar* Barra_Edicion = nullptr;
    QToolBar* Barra_Sugerencias = nullptr;
    QToolBar* Barra_Reloj = nullptr;
    QToolBar* Barra_Caracteres = nullptr;

    // Library side bar and desk.
    QWidget* Libreria = nullptr;
    class ShelfBar* Libreria_Vista = nullptr;
    QWidget* Escritorio = nullptr;
    QWidget* Portada_Libro = nullptr;
    QLabel* Portada_Libro_Imagen = nullptr;
    QTabWidget* Pagina_Izquierda = nullptr;
    QTabWidget* Pagina_Derecha = nullptr;
    QWidget* Contraportada_Libro = nullptr;
    QWidget* Contraportada_Derecha = nullptr;
    QWidget* Tapa_Contraportada = nullptr;
    QPushButton* Btn_Cerrar = nullptr;
    QLabel* L_Portada_Ayuda = nullptr;

    // Open-book page contents; the pages (forms/pages/) build and hold them.
    // The character panel of the bar below the desk.
    QWidget* Panel_Caracteres = nullptr;
    std::vector<QToolButton*> characterButtons; // codes 32..255

    // The suggestion line's strip and the clock strip (the stopwatch's panel drives it).
    SuggestionStrip suggestionStrip;
    ClockStrip clockStrip;
    QLabel* L_Titulo1 = nullptr;
    QLabel* L_Titulo2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void buildBars();
    void buildDesk();
    void connectLibrary();
    QWidget* buildClock();
    QWidget* buildLibrary();
    void buildCover();
    void buildBookParts();
    void connectBookParts();
    void placeRightPage();
    void buildPageContents();
    void connectViewCommands();
    bool editorPageShowing() const;
    bool editLocked();
    // The windows follow the session: who works, with which rights.
    void connectSession();
    void followSession();
    // Adding, deleting and renaming books as the mode and the network configuration allow.
    void applyBookPermissions();
    // The shutdown question asked, once events are taken.
    bool closeAsked();
    void applyEditingCommands(const EditingCommands& commands);
    void applyDefaultsButton();
    void chooseStyle();

    Context& ctx();
    TesseraApp& app_;
    bool closeAllowed_ = false;
    bool leftToOutside_ = false;
    bool shownOnce_ = false;
    bool activatedByShow_ = false;
    bool inGeometry_ = false;
    CommandTable commands_;
    StatusPanes* statusPanes_ = nullptr;
    LibraryMirrors* libraryMirrors_ = nullptr;
    int currentPage_ = 0;
    bool turning_ = false;
    bool backCover_ = false;
    int pagesTop_ = 0;

    // While the book's information is edited, the book stays on its summary page.
    void holdForSummaryEditing(bool hold);
    // While the notepad is written in, the book stays on its notes page.
    void holdPagesForNotepad(bool hold);
    // The protected or unprotected state of the controls, as the lock and the password stand.
    void applyBookProtection();
    // The open book's cover on the desk as its header has it, or wearing a texture tried.
    void showCoverOnDesk(int triedTexture = 0);
    // The editor page: the frame's editing items reach its slots, and it asks the frame
    // for what only the frame can do (tpprincipal.cpp).
    EditorPage& editorPage() const;
    void connectEditorPage();
    // A button of the character panel: the character with that code (32..255) for the
    // page that shows.
    void characterClick(int code);
    // The trip between the practice and the editor page: "Editar reg." puts the practised
    // record on the editor page; "Volver" takes the book back to the practice, its
    // question as the edit left it.
    void editPractisedRecord();
    void backToPractice();
    // Save holds the page tabs while it writes, and gives them back as they were.
    void holdPageTabs(bool hold);
    std::array<bool, 2> pageTabsOn_{};

    // The practice and topics pages to the frame: the controls a practice holds, the
    // skip item, page turns, the summary's last practice and "Editar reg.".
    void connectPractice();
    void bookOpened();
    void holdBookControls(bool hold);
    // What a practice switched off, with the state it had, to be given back at its end.
    std::vector<std::pair<QPointer<QWidget>, bool>> heldWidgets_;
    std::vector<std::pair<QPointer<QAction>, bool>> heldItems_;
};

} // namespace tessera
