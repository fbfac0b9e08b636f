// The main window's widget tree: menus, bars, the library side bar, the desk
// with the book's pages, the status bar and the run-time controls.
#include "forms/tpprincipal.h"

#include "forms/characterpanel.h"

#include "bookfiles/bookheader.h"
#include "forms/barslayout.h"
#include "forms/chronometerpanel.h"
#include "forms/clockstrip.h"
#include "forms/commandtable.h"
#include "forms/desk.h"
#include "forms/icons.h"
#include "forms/librarymirrors.h"
#include "forms/pages/bookpage.h"
#include "forms/pages/editorpage.h"
#include "forms/pages/notespage.h"
#include "forms/pages/optionspage.h"
#include "forms/pages/parameterspage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/statisticspage.h"
#include "forms/pages/topicspage.h"
#include "forms/shelfbar.h"
#include "forms/statuspanes.h"
#include "forms/suggestionstrip.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
#include "study/openbook.h"
#include "study/practice.h"

#include "interface/timerduties.h"
#include "interface/windowgeometry.h"
#include "shell/codepage.h"
#include "shell/context.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tessera {

namespace {

// Every bar gets an object name and 24x24 icons; the title is the text the window shows for the
// bar.
QToolBar* makeBar(QMainWindow* window, const char* name, const char* title) {
    auto* bar = new QToolBar(QLatin1String(title), window);
    bar->setObjectName(QLatin1String(name));
    bar->setIconSize(QSize(24, 24));
    return bar;
}

// The desk size used for the first layout, before any resize event has given a real one.
constexpr int DefaultDeskWidth = 820;
constexpr int DefaultDeskHeight = 585;

} // namespace

// The order of the steps matters: the suggestion strip must exist before `buildBars` adds it,
// `buildDesk` creates the page controls that `FormCreate` uses, and the status panes must exist
// before `connectLibrary` passes them on.
TPPrincipal::TPPrincipal(TesseraApp& app) : QMainWindow(nullptr), app_(app) {
    setObjectName(QStringLiteral("TPPrincipal"));
    buildWindow();
    buildMenus();
    suggestionStrip = buildSuggestionStrip();
    buildBars();
    buildDesk();
    statusPanes_ = new StatusPanes;
    statusBar()->setObjectName(QStringLiteral("BarraEstado"));
    statusBar()->addWidget(statusPanes_, 1);
    // `FormCreate` fills `characterButtons`, which `connectEditorPage` connects further down; run
    // later, the character buttons would stay unconnected.
    FormCreate();

    // Exit runs `Submenu_SalirClick` through `guarded` with the settings, like the other handlers
    // connected below.
    const auto exit = guarded(ctx().settings, [this] { Submenu_SalirClick(); });
    commands_.onTriggered(Command::Exit, this, exit);
    connectLibrary();
    connectSession();
    connectViewCommands();
    markBarsLayoutKept(*this);
    connectBookParts();
    connectEditorPage();

    // The panes are laid out for the width that `buildWindow` already set.
    layoutDesk(DefaultDeskWidth, DefaultDeskHeight);
    statusPanes_->layoutFor(width());
}

void TPPrincipal::buildWindow() {
    setWindowTitle(QStringLiteral("Tessera 5"));
    setWindowIcon(icon(Icon::Tessera));
    setMinimumSize(windowgeometry::MinimumSize);
    // The window opens at its preferred size as far as the screen allows.
    const QRect available = QGuiApplication::primaryScreen()
                                ? QGuiApplication::primaryScreen()->availableGeometry()
                                : QRect(0, 0, 1060, 820);
    QRect wanted(0, 0, 1060, 820);
    // Centred first, then `fitToScreen` brings it within the available area.
    wanted.moveCenter(available.center());
    setGeometry(windowgeometry::fitToScreen(wanted, available));
}

void TPPrincipal::buildMenus() {
    auto* menuBar = new QMenuBar;
    menuBar->setObjectName(QStringLiteral("MenuPrincipal"));
    // The menu bar lives inside a tool bar, so it is kept out of any platform-wide menu bar.
    menuBar->setNativeMenuBar(false);
    // Centred in its row, which the suggestion line and the clock make taller.
    menuBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    commands_.addMenus(*menuBar);

    Barra_Menu = makeBar(this, "Barra_Menu", "Menu");
    Barra_Menu->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // Holding the menu bar in a tool bar lets it move between the top and bottom areas like the
    // other bars.
    Barra_Menu->addWidget(menuBar);
    addToolBar(Qt::TopToolBarArea, Barra_Menu);
}

// Three rows: the menu with the suggestion line and the clock; tools and
// library; interface and edition. The character bar lies below the desk.
void TPPrincipal::buildBars() {
    Barra_Sugerencias = makeBar(this, "Barra_Sugerencias", "Tip");
    Barra_Sugerencias->addWidget(suggestionStrip.TC_Sugerencias);
    addToolBar(Qt::TopToolBarArea, Barra_Sugerencias);

    Barra_Reloj = makeBar(this, "Barra_Reloj", "clock");
    Barra_Reloj->addWidget(buildClock());
    addToolBar(Qt::TopToolBarArea, Barra_Reloj);

    // Starts the second row of bars; the break further down starts the third.
    addToolBarBreak(Qt::TopToolBarArea);
    Barra_Tools = makeBar(this, "Barra_Tools", "Tools");
    commands_.addBarCommands(*Barra_Tools, CommandBar::Tools);
    addToolBar(Qt::TopToolBarArea, Barra_Tools);

    Barra_Libreria = makeBar(this, "Barra_Libreria", "Library");
    commands_.addBarCommands(*Barra_Libreria, CommandBar::Shelves);
    Barra_Libreria->addSeparator();
    commands_.addBarCommands(*Barra_Libreria, CommandBar::Books);
    addToolBar(Qt::TopToolBarArea, Barra_Libreria);

    addToolBarBreak(Qt::TopToolBarArea);
    Barra_Interfaz = makeBar(this, "Barra_Interfaz", "Interface");
    commands_.addBarCommands(*Barra_Interfaz, CommandBar::Interface);
    addToolBar(Qt::TopToolBarArea, Barra_Interfaz);

    Barra_Edicion = makeBar(this, "Barra_Edicion", "Edition");
    commands_.addBarCommands(*Barra_Edicion, CommandBar::Edition);
    addToolBar(Qt::TopToolBarArea, Barra_Edicion);

    Barra_Caracteres = makeBar(this, "Barra_Caracteres", "Characters");
    Panel_Caracteres = new QWidget;
    Panel_Caracteres->setObjectName(QStringLiteral("Panel_Caracteres"));
    Panel_Caracteres->setFixedSize(516, 116);
    Barra_Caracteres->addWidget(Panel_Caracteres);
    addToolBar(Qt::BottomToolBarArea, Barra_Caracteres);
    // The character bar starts hidden, and `FormCreate` also hides the panel inside it.
    Barra_Caracteres->hide();
}

// The side bar's clicks, and the mirrors of the library in the menus and bars.
void TPPrincipal::connectLibrary() {
    const Settings& s = ctx().settings;
    libraryMirrors_ = new LibraryMirrors(
        ctx(), app_.library(), commands_, *statusPanes_,
        [this](const QString& text) { app_.splashText(text); }, this);
    // One guarded handler serves both the mirrors' book choice and the side bar's book click, so
    // both open a book the same way.
    const auto open = guarded(s, [this](const QString& name) { app_.openBook(name); });
    connect(libraryMirrors_, &LibraryMirrors::bookChosen, this, open);
    connect(Libreria_Vista, &ShelfBar::bookClicked, this, open);
    connect(Libreria_Vista, &ShelfBar::shelfClicked, this,
            guarded(s, [this](int shelf) { Estanteria_Click(shelf); }));
}

void TPPrincipal::Estanteria_Click(int shelf) {
    // An open book is closed first, so the shelf click works on a library without an open book.
    if (app_.bookOpen()) app_.closeOpenBook();
    app_.library().clickShelf(shelf);
}

// Adding, deleting and renaming books as the mode and the network configuration allow.
void TPPrincipal::applyBookPermissions() {
    const Settings& s = ctx().settings;
    // Each book command is switched on or off from its own settings query; nothing else changes
    // here.
    commands_.setEnabled(Command::AddBook, s.mayAddBooks());
    commands_.setEnabled(Command::DeleteBook, s.mayDeleteBooks());
    commands_.setEnabled(Command::RenameBook, s.mayRenameBooks());
}

QWidget* TPPrincipal::buildClock() {
    clockStrip = buildClockStrip();
    // The stopwatch panel gets the clock strip together with the start/pause, reset and colours
    // menu items it drives.
    app_.chronometerPanel().addControls({clockStrip,
                                         commands_.menuItem(Command::ClockStartPause),
                                         commands_.menuItem(Command::ClockReset),
                                         {commands_.menuItem(Command::ClockColours)}});
    // The strip's TC_Reloj widget is what the clock bar shows.
    return clockStrip.TC_Reloj;
}

void TPPrincipal::buildDesk() {
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("Fondo"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildLibrary());

    auto* area = new DeskArea;
    area->setObjectName(QStringLiteral("Mesa"));
    row->addWidget(area, 1);
    auto* desk = new DeskSurface(area);
    Escritorio = desk;
    Escritorio->setObjectName(QStringLiteral("Escritorio"));
    // The area knows its desk surface, and the surface is the parent of the book parts built next.
    area->setDesk(Escritorio);

    buildBookParts();
    auto* colour = new QAction(icon(Icon::Palette), QStringLiteral("Color de fondo..."), desk);
    colour->setObjectName(QStringLiteral("Popup_ColorDeFondo"));
    connect(colour, &QAction::triggered, this,
            guarded(ctx().settings, [this] { chooseBackgroundColour(); }));
    desk->addAction(colour);
    // With ActionsContextMenu, right-clicking the desk shows its actions as a menu, which here is
    // only the background-colour item.
    desk->setContextMenuPolicy(Qt::ActionsContextMenu);
    buildPageContents();

    // The titles are children of the desk and start hidden.
    const auto hiddenTitle = [this](const char* name) {
        auto* title = new QLabel(Escritorio);
        title->setObjectName(QLatin1String(name));
        title->hide();
        return title;
    };
    L_Titulo1 = hiddenTitle("L_Titulo1");
    L_Titulo2 = hiddenTitle("L_Titulo2");
    setCentralWidget(central);
}

QWidget* TPPrincipal::buildLibrary() {
    Libreria = new QWidget;
    Libreria->setObjectName(QStringLiteral("Libreria"));
    Libreria->setFixedWidth(180);
    Libreria->setAttribute(Qt::WA_StyledBackground);
    Libreria->setStyleSheet(QStringLiteral(
        "#Libreria { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #f7f3ea, "
        "stop:1 #efe8d8); border-right: 1px solid #cbbfa6; }"
        "#L_Libreria { color: #5a4428; font-weight: bold; }"));
    auto* column = new QVBoxLayout(Libreria);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    auto* heading = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(Icon::Books, 24));
    auto* title = new QLabel(QStringLiteral("Librería"));
    title->setObjectName(QStringLiteral("L_Libreria"));
    QFont font = title->font();
    // The library heading is 1.25 times the label's own point size, so 10 pt becomes 12.5 pt.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    title->setFont(font);
    heading->addWidget(icon);
    heading->addWidget(title, 1);
    column->addLayout(heading);

    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #d6cbb2;"));
    column->addWidget(rule);
    // The shelf bar reads the same library object that `Estanteria_Click` changes.
    Libreria_Vista = new ShelfBar(app_.library(), Libreria);
    column->addWidget(Libreria_Vista, 1);
    return Libreria;
}

// The open book's contents live on the left page control's pages; the window keeps
// its own handles on the controls the rest of the program reaches.
void TPPrincipal::buildPageContents() {
    // Needs `buildBookParts` to have created `Pagina_Izquierda` first, which `buildDesk` does just
    // before.
    QTabWidget& left = *Pagina_Izquierda;
    pageOf<TopicsPage>(left).build();
    auto& parameters = pageOf<ParametersPage>(left);
    parameters.build();
    // Each page is attached to the context and book only after its `build` call has created its
    // controls.
    parameters.attach(ctx(), app_.book());
    auto& options = pageOf<OptionsPage>(left);
    options.build();

    auto& statistics = pageOf<StatisticsPage>(left);
    statistics.build();
    statistics.attach(ctx(), app_.book(), app_.chronometer());
    // The statistics page is the receiver, so the handler is bound to the page's lifetime and not
    // only to the window's.
    commands_.onTriggered(Command::ResetStatistics, &statistics,
                          guarded(ctx().settings, [&statistics] {
                              statistics.Submenu_Libro_IniEstadisticasClick();
                          }));
    // The statistics page keeps the pane's text (true), while the editor page's request, further
    // down, passes false.
    connect(&statistics, &StatisticsPage::progressRequested, this,
            [this](int entry) { progressRun(entry, true); });

    pageOf<EditorPage>(left).build();
}

void TPPrincipal::FormCreate() {
    pageOf<TopicsPage>(*Pagina_Izquierda).createTopicRows();
    // Keeps the buttons the panel built; their `tag` property holds the character code.
    characterButtons = fillCharacterPanel(*Panel_Caracteres);
    Panel_Caracteres->hide();
    // The options page is placed only after the topic rows and the character panel exist.
    pageOf<OptionsPage>(*Pagina_Izquierda).place();
}

EditorPage& TPPrincipal::editorPage() const {
    return pageOf<EditorPage>(*Pagina_Izquierda);
}

// The editor page runs its commands itself: the frame's items reach its slots, and what
// it asks of the frame comes as signals.
void TPPrincipal::connectEditorPage() {
    Settings& s = ctx().settings;
    EditorPage& page = editorPage();
    page.attach(ctx(), app_.recordCommands(), app_.book());
    // Each call binds a command to a guarded body with the window as receiver; the page is
    // captured by reference, so it must outlive the window's connections.
    const auto on = [this, &s](Command command, auto body) {
        commands_.onTriggered(command, this, guarded(s, body));
    };
    on(Command::Insert, [&page] { page.insertRecord(); });
    on(Command::Cut, [&page] { page.cutRecord(); });
    on(Command::Copy, [&page] { page.copyRecord(); });
    on(Command::Paste, [&page] { page.pasteRecord(); });
    on(Command::Save, [&page] { page.saveRecord(); });
    on(Command::Multiple, [&page] { page.Menu_Edicion_MultipleClick(); });
    // The bar's drop-downs: choice 0 is before the record, 1 after it.
    for (const InsertPlace place : {InsertPlace::Before, InsertPlace::After}) {
        const int k = place == InsertPlace::Before ? 0 : 1;
        commands_.onChoice(Command::Insert, k, this,
                           guarded(s, [&page, place] { page.insertRecord(place); }));
        commands_.onChoice(Command::Paste, k, this,
                           guarded(s, [&page, place] { page.pasteRecord(place); }));
    }

    // The page's signals lead to what only the frame can do: command states, page turns, layout,
    // the editor window and the trip back to practice.
    connect(&page, &EditorPage::commandsChanged, this,
            [this](const EditingCommands& commands) { applyEditingCommands(commands); });
    connect(&page, &EditorPage::multipleChanged, this,
            [this](bool on) { commands_.setChecked(Command::Multiple, on); });
    connect(&page, &EditorPage::turnRequested, this, [this](int n) { turnToPage(n); });
    connect(&page, &EditorPage::topicsChanged, &pageOf<TopicsPage>(*Pagina_Izquierda),
            &TopicsPage::refreshTopics);
    connect(&page, &EditorPage::progressRequested, this,
            [this](int entry) { progressRun(entry, false); });
    connect(&page, &EditorPage::editorWindowRequested, this,
            [this](int record) { app_.editor().openFrom(*this, record); });
    connect(&page, &EditorPage::layoutRequested, this, [this] { applyGeometry(); });
    connect(&page, &EditorPage::practisedEditEnded, this, [this] { backToPractice(); });
    connect(&page, &EditorPage::tabsHeld, this, [this](bool hold) { holdPageTabs(hold); });

    // Each button sends its own code, captured from its `tag` property when the connection is
    // made.
    for (QToolButton* button : characterButtons) {
        const int code = button->property("tag").toInt();
        connect(button, &QToolButton::clicked, this,
                guarded(s, [this, code] { characterClick(code); }));
    }
    // A change of the edit lock applies the view settings again, including the editing commands.
    connect(&app_.editing(), &RecordEditing::lockChanged, this, [this] { applyViewSettings(); });
}

// On hold, each tab bar's enabled state is saved and the bar is switched off; on release, each bar
// gets back the state saved at the last hold.
void TPPrincipal::holdPageTabs(bool hold) {
    QTabBar* tabs[] = {Pagina_Izquierda->tabBar(), Pagina_Derecha->tabBar()};
    for (std::size_t i = 0; i < 2; ++i) {
        if (hold) {
            pageTabsOn_[i] = tabs[i]->isEnabled();
            tabs[i]->setEnabled(false);
        } else {
            tabs[i]->setEnabled(pageTabsOn_[i]);
        }
    }
}

void TPPrincipal::editPractisedRecord() {
    // Does nothing unless a practice runs and its question is on display.
    if (!practising() || !app_.practice().questionShown()) return;
    editorPage().editPractised(app_.practice().current().record);
}

void TPPrincipal::backToPractice() {
    if (!practising() || !app_.practice().questionShown()) return;
    // The practised record as the edit left it.
    pageOf<PracticePage>(*Pagina_Izquierda)
        .showEditedRecord(app_.editing().peek(app_.practice().current().record));
}

// The character goes to the practice's answer being typed, the notepad being written,
// or the editor page's focused field, in that order.
void TPPrincipal::characterClick(int code) {
    // The code is read as one CP1252 byte; code 65, for example, gives "A".
    const QString character = fromCp1252(QByteArray(1, char(code)));
    // A code that decodes to nothing is ignored.
    if (character.isEmpty()) return;
    const QChar c = character.at(0);
    // Each `typeCharacter` returns true when it took the character, which stops the chain there;
    // the editor page gets it only when neither of the others did.
    if (pageOf<PracticePage>(*Pagina_Izquierda).typeCharacter(c)) return;
    if (pageOf<NotesPage>(*Pagina_Izquierda).typeCharacter(c)) return;
    editorPage().typeCharacter(c);
}

} // namespace tessera
