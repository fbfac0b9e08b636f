/*
 * Builds the editor window top to bottom: menu bar, suggestion and clock bars, tool bar with
 * drop-downs, character panel, and an area holding a tab control with the record grid and the
 * record panel. The area is placed by hand in layoutArea, which runs again on resize, on relayout,
 * on tab-position changes and after buildTabs. The tab position lives in
 * settings.practice.tabPosition. A settings notice for the editor tabs reapplies it, and rebuilds
 * the captions if the window is showing. buildTabs takes the tab captions and counts from the open
 * book's index, and tabTopic, tabOfTopic and lastTab map between tab numbers and topic names.
 */
#include "forms/tpeditor.h"
#include "forms/recordcommands.h"

#include "forms/characterpanel.h"

#include "editing/recordmodel.h"
#include "forms/clockstrip.h"
#include "forms/icons.h"
#include "forms/recordgrid.h"
#include "forms/recordpanel.h"
#include "forms/suggestionstrip.h"
#include "forms/tesseraapp.h"
#include "shell/codepage.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace tessera {

namespace {

// The layout's numbers: the panel's height and margins, the grid's place inside the tab
// control for each tab position, the count labels' places.
constexpr int Margin = 8;
// The record panel's fixed height, at the bottom of the area.
constexpr int PanelHeight = 300;
// The area's inner width never goes below this; in a narrower window the panel and tab control
// extend past its edge.
constexpr int MinimumWidth = 929;
constexpr int TabHeight = 20;
// The x of the record-count labels when tabs are on top; with tabs on the left it is shifted by
// the tab width.
constexpr int CountsX = 252;
// The y of the count labels with tabs on top; CountLabelLeftY is used when they stand on the left.
constexpr int CountLabelTopY = 26;
constexpr int CountLabelLeftY = 6;

// A drop-down whose checkable items switch without closing it.
class StayOpenMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    // A release over an enabled checkable item triggers it and returns before QMenu sees the
    // event, so the menu stays open. Any other release goes to QMenu, which closes the menu as
    // usual.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QAction* action = actionAt(event->position().toPoint());
        if (action && action->isCheckable() && action->isEnabled()) {
            action->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(event);
    }
};

// The topic tabs: every tab as wide as the preference says, its caption written across
// even when the tabs stand on the left.
class TopicTabs : public QTabBar {
public:
    explicit TopicTabs(QWidget* parent) : QTabBar(parent) {
        setDrawBase(false);
        setExpanding(false);
        // Tabs never stretch to fill the bar, so scroll buttons appear once they overflow.
        setUsesScrollButtons(true);
        setElideMode(Qt::ElideRight);
    }
    // The width is floored at 40: a request of 25 gives 40-px tabs. updateGeometry and adjustSize
    // make the bar take the new hint at once.
    void setTabLength(int width) {
        width_ = std::max(40, width);
        updateGeometry();
        adjustSize();
        update();
    }

protected:
    // Every tab gets the same size whatever its index: width_ wide and TabHeight high, plus 2 px
    // in west shapes. In those shapes tabs therefore stack as horizontal strips.
    QSize tabSizeHint(int) const override { return {width_, TabHeight + (vertical() ? 2 : 0)}; }
    // The minimum equals the hint, so tabs never shrink below it; when they do not fit, the scroll
    // buttons take over.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    // Replaces the style's drawing entirely. Each visible tab gets a mid-colour border; the
    // current one is filled with the base colour and bold text, the others with the button colour.
    // Text is always drawn horizontally, which is what lets west tabs read across.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i)) continue;
            const QRect r = tabRect(i);
            if (!r.isValid()) continue;
            const bool current = i == currentIndex();
            painter.fillRect(r.adjusted(0, 0, -1, -1),
                             current ? palette().base() : palette().button());
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            QFont font = this->font();
            font.setBold(current);
            painter.setFont(font);
            painter.setPen(palette().color(QPalette::ButtonText));
            // Six pixels of padding on each side. The caption is elided to the remaining width, so
            // long topic names end in an ellipsis.
            const QRect text = r.adjusted(6, 0, -6, 0);
            painter.drawText(
                text, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(font).elidedText(tabText(i), Qt::ElideRight, text.width()));
        }
    }

private:
    // Only the west shapes count as vertical; RoundedNorth and the others get no extra height.
    bool vertical() const { return shape() == RoundedWest || shape() == TriangularWest; }
    int width_ = 150;
};

// Creates a tool-bar button with text beside its icon. NoFocus means clicking it never takes
// keyboard focus from the widget that has it.
QToolButton* barButton(QToolBar* bar, const char* name, const char* text, Icon picture) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(text));
    button->setIcon(icon(picture));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

// keys is optional; with null the item gets text only and no shortcut.
QAction* menuItem(QMenu* menu, const char* name, const char* text, const char* keys = nullptr) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QLatin1String(name));
    if (keys) action->setShortcut(QKeySequence(QLatin1String(keys)));
    return action;
}

// Every menu made here is a StayOpenMenu, so checkable items such as the tab position or the view
// toggles switch without closing it.
QMenu* subMenu(QWidget* parent, const char* name, const char* title) {
    auto* menu = new StayOpenMenu(QString::fromUtf8(title), parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// The widgets are built in order, each added to the column as soon as it exists. buildMenus must
// run before setMenuBar because it creates Ed_Menu.
TPEditor::TPEditor(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("EDITOR"), parent) {
    setObjectName(QStringLiteral("TPEditor"));
    setWindowTitle(QStringLiteral("Editor"));
    setSizeGripEnabled(true);
    // Added to the dialog's flags so the window can be maximised and minimised.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    resize(1000, 720);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildMenus();
    column->setMenuBar(Ed_Menu);

    auto* bars = new QWidget(this);
    bars->setObjectName(QStringLiteral("Barras_Superiores"));
    auto* row = new QHBoxLayout(bars);
    row->setContentsMargins(0, 0, 0, 0);

    Barra_Sugerencias = new QWidget(bars);
    Barra_Sugerencias->setObjectName(QStringLiteral("Barra_Sugerencias"));
    auto* bar = new QHBoxLayout(Barra_Sugerencias);
    bar->setContentsMargins(0, 0, 0, 0);
    // The shared strip builder returns its widgets; the window keeps the same pointers in its own
    // fields.
    const SuggestionStrip strip = buildSuggestionStrip();
    TC_Sugerencias = strip.TC_Sugerencias;
    Fondo_TC_Sugerencias = strip.Fondo_TC_Sugerencias;
    L_Sugerencia = strip.L_Sugerencia;
    Im = strip.Im;
    Btn_Siguiente = strip.Btn_Siguiente;
    bar->addWidget(TC_Sugerencias);
    row->addWidget(Barra_Sugerencias);

    Barra_Reloj = new QWidget(bars);
    Barra_Reloj->setObjectName(QStringLiteral("Barra_Reloj"));
    auto* clockBar = new QHBoxLayout(Barra_Reloj);
    clockBar->setContentsMargins(0, 0, 0, 0);
    clockBar->addWidget(buildClockStripInto(*this));
    row->addWidget(Barra_Reloj);
    row->addStretch(1);
    Panel_Version = new QLabel(bars);
    Panel_Version->setObjectName(QStringLiteral("Panel_Version"));
    row->addWidget(Panel_Version);
    column->addWidget(bars);

    buildToolBar();
    column->addWidget(Ed_Barra);
    buildCharacterPanel();
    column->addWidget(Barra_Caracteres);
    buildArea();
    column->addWidget(Area, 1);
    connectCommands();
    // applyTabPosition also writes the setting, so building the window stores the left position in
    // settings.practice.tabPosition.
    applyTabPosition(TabsOnLeft);
    // Notices about other settings parts are ignored. A hidden window only gets the new position
    // and layout; its captions are rebuilt only while it is visible.
    connect(&ctx().settingsNotice, &SettingsNotice::changed, this, [this](SettingsPart part) {
        if (part != SettingsPart::EditorTabs) return;
        applyTabPosition(ctx().settings.practice.tabPosition);
        if (isVisible()) buildTabs();
    });
}

TPEditor::~TPEditor() = default;

RecordEditing& TPEditor::editing() {
    return app().editing();
}

RecordCommands& TPEditor::commands() {
    return app().recordCommands();
}

void TPEditor::buildMenus() {
    Ed_Menu = new QMenuBar(this);
    Ed_Menu->setObjectName(QStringLiteral("Ed_Menu"));
    // Keeps the bar inside the window, where the layout places it, instead of the platform's
    // global menu bar.
    Ed_Menu->setNativeMenuBar(false);

    Ed_Menu_Opciones = subMenu(Ed_Menu, "Ed_Menu_Opciones", "Preferencias");
    Ed_Menu->addMenu(Ed_Menu_Opciones);
    Ed_Opciones = menuItem(Ed_Menu_Opciones, "Ed_Opciones", "Opciones", "Ctrl+O");
    Ed_Opciones->setIcon(icon(Icon::Gear));
    PosTabs = subMenu(Ed_Menu_Opciones, "PosTabs", "Posición de los tabuladores");
    Ed_Menu_Opciones->addMenu(PosTabs);
    PosTabs_Arriba = menuItem(PosTabs, "PosTabs_Arriba", "Arriba");
    PosTabs_Izquierda = menuItem(PosTabs, "PosTabs_Izquierda", "Izquierda");
    for (QAction* a : {PosTabs_Arriba, PosTabs_Izquierda})
        a->setCheckable(true);

    Ed_Menu_Ver = subMenu(Ed_Menu, "Ed_Menu_Ver", "Ver");
    Ed_Menu->addMenu(Ed_Menu_Ver);
    Submenu_Ver_BarraSugerencias =
        menuItem(Ed_Menu_Ver, "Submenu_Ver_BarraSugerencias", "Barra de sugerencias", "Shift+F7");
    Submenu_Ver_Reloj = menuItem(Ed_Menu_Ver, "Submenu_Ver_Reloj", "Reloj", "Shift+F8");
    Submenu_Ver_Caracteres =
        menuItem(Ed_Menu_Ver, "Submenu_Ver_Caracteres", "Caracteres", "Shift+F9");
    for (QAction* a : {Submenu_Ver_BarraSugerencias, Submenu_Ver_Reloj, Submenu_Ver_Caracteres})
        a->setCheckable(true);

    // Ctrl+S saves in this window; the stopwatch keeps its item and clock button.
    Ed_Menu_Crono = subMenu(Ed_Menu, "Ed_Menu_Crono", "Cronómetro");
    Ed_Menu->addMenu(Ed_Menu_Crono);
    // No shortcut here; the stopwatch is also driven from its clock button.
    Submenu_Crono_Encender = menuItem(Ed_Menu_Crono, "Submenu_Crono_Encender", "Encender/Pausar");
    Submenu_Crono_Encender->setIcon(icon(Icon::Play));
    Submenu_Crono_Inicializar =
        menuItem(Ed_Menu_Crono, "Submenu_Crono_Inicializar", "Inicializar", "Ctrl+I");
    Ed_Menu_Crono->addSeparator();
    RelojCambiarColores = menuItem(Ed_Menu_Crono, "RelojCambiarColores", "Cambiar colores");
    RelojCambiarColores->setIcon(icon(Icon::Palette));

    Ed_Menu_Edicion = subMenu(Ed_Menu, "Ed_Menu_Edicion", "Edición");
    Ed_Menu->addMenu(Ed_Menu_Edicion);
    // Insert, Delete and Ctrl+X/C/V go through the key handler, which knows when a text
    // field must keep them; the items only show them.
    Ed_Submenu_Insertar = menuItem(Ed_Menu_Edicion, "Ed_Submenu_Insertar", "Insertar");
    Ed_Submenu_Cortar = menuItem(Ed_Menu_Edicion, "Ed_Submenu_Cortar", "Cortar");
    Ed_Submenu_Copiar = menuItem(Ed_Menu_Edicion, "Ed_Submenu_Copiar", "Copiar");
    Ed_Submenu_Pegar = menuItem(Ed_Menu_Edicion, "Ed_Submenu_Pegar", "Pegar");
    Ed_Menu_Edicion->addSeparator();
    Ed_Submenu_Salvar = menuItem(Ed_Menu_Edicion, "Ed_Submenu_Salvar", "Salvar", "Ctrl+S");
    Ed_Submenu_Actualizar =
        menuItem(Ed_Menu_Edicion, "Ed_Submenu_Actualizar", "Actualizar", "Ctrl+U");
    Ed_Submenu_Multiple = menuItem(Ed_Menu_Edicion, "Ed_Submenu_Multiple", "Múltiple", "Ctrl+M");
    Ed_Menu_Edicion->addSeparator();
    Ed_Cerrar = menuItem(Ed_Menu_Edicion, "Ed_Cerrar", "Cerrar");
    // The tab character puts the key name in the menu's shortcut column without registering a
    // shortcut. For example, "Insertar" becomes "Insertar\tIns", and the key itself still reaches
    // the key handler.
    const std::pair<QAction*, const char*> keyTexts[] = {{Ed_Submenu_Insertar, "Ins"},
                                                         {Ed_Submenu_Cortar, "Supr"},
                                                         {Ed_Submenu_Copiar, "Ctrl+C"},
                                                         {Ed_Submenu_Pegar, "Ctrl+V"},
                                                         {Ed_Cerrar, "Esc"}};
    for (const auto& [action, keys] : keyTexts)
        action->setText(action->text() + QLatin1Char('\t') + QLatin1String(keys));

    Ed_Menu_Buscar = subMenu(Ed_Menu, "Ed_Menu_Buscar", "Buscar");
    Ed_Menu->addMenu(Ed_Menu_Buscar);
    Ed_Menu_Siguiente = menuItem(Ed_Menu_Buscar, "Ed_Menu_Siguiente", "Siguiente");
    // Shown the same way: F3 appears in the item's text only, with no shortcut registered.
    Ed_Menu_Siguiente->setText(Ed_Menu_Siguiente->text() + QStringLiteral("\tF3"));
    // Every item is a window command, so the keys work while the menu bar is hidden too.
    for (QMenu* menu : {Ed_Menu_Opciones, Ed_Menu_Ver, Ed_Menu_Crono, Ed_Menu_Edicion})
        addActions(menu->actions());
}

void TPEditor::buildToolBar() {
    Ed_Barra = new QToolBar(this);
    Ed_Barra->setObjectName(QStringLiteral("Ed_Barra"));
    Ed_Barra->setIconSize(QSize(16, 16));
    Btn_Ed_Insertar = barButton(Ed_Barra, "Btn_Ed_Insertar", "Insertar", Icon::NewRecord);
    Btn_Ed_Cortar = barButton(Ed_Barra, "Btn_Ed_Cortar", "Cortar", Icon::Scissors);
    Btn_Ed_Copiar = barButton(Ed_Barra, "Btn_Ed_Copiar", "Copiar", Icon::Copy);
    Btn_Ed_Pegar = barButton(Ed_Barra, "Btn_Ed_Pegar", "Pegar", Icon::Paste);
    Btn_Ed_Salvar = barButton(Ed_Barra, "Btn_Ed_Salvar", "Salvar", Icon::Save);
    Btn_Ed_Actualizar = barButton(Ed_Barra, "Btn_Ed_Actualizar", "Actualizar", Icon::Reset);
    Ed_Barra->addSeparator();
    L_Buscar = new QLabel(QStringLiteral("Buscar:"), Ed_Barra);
    L_Buscar->setObjectName(QStringLiteral("L_Buscar"));
    L_Buscar->setContentsMargins(4, 0, 4, 0);
    Ed_Barra->addWidget(L_Buscar);
    Btn_Ed_Edit_Busqueda = new QLineEdit(Ed_Barra);
    Btn_Ed_Edit_Busqueda->setObjectName(QStringLiteral("Btn_Ed_Edit_Busqueda"));
    // Search text is limited to 255 characters.
    Btn_Ed_Edit_Busqueda->setMaxLength(255);
    Btn_Ed_Edit_Busqueda->setFixedWidth(180);
    Ed_Barra->addWidget(Btn_Ed_Edit_Busqueda);
    // Built with no icon, then switched to text only.
    Btn_Ed_Buscar = barButton(Ed_Barra, "Btn_Ed_Buscar", "Buscar", Icon::None);
    Btn_Ed_Buscar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Ed_Barra->addSeparator();
    Btn_Ed_Cerrar = barButton(Ed_Barra, "Btn_Ed_Cerrar", "Cerrar", Icon::Logout);

    // These drop-downs have empty titles because they only open from the arrows of their tool-bar
    // buttons.
    Menu_Insertar = subMenu(this, "Menu_Insertar", "");
    SubMenu_Antes = menuItem(Menu_Insertar, "SubMenu_Antes", "Antes");
    SubMenu_Despues = menuItem(Menu_Insertar, "SubMenu_Despues", "Después");
    Menu_Pegar = subMenu(this, "Menu_Pegar", "");
    SubMenu_PegarAntes = menuItem(Menu_Pegar, "SubMenu_PegarAntes", "Antes");
    SubMenu_PegarDespues = menuItem(Menu_Pegar, "SubMenu_PegarDespues", "Despues");
    Menu_Buscar_Opciones = subMenu(this, "Menu_Buscar_Opciones", "");
    Ed_Buscar_TodoElLibro =
        menuItem(Menu_Buscar_Opciones, "Ed_Buscar_TodoElLibro", "En todo el libro");
    Ed_Buscar_PalabraCompleta =
        menuItem(Menu_Buscar_Opciones, "Ed_Buscar_PalabraCompleta", "Palabra completa");
    for (QAction* a : {Ed_Buscar_TodoElLibro, Ed_Buscar_PalabraCompleta})
        a->setCheckable(true);
    const std::pair<QToolButton*, QMenu*> dropDowns[] = {{Btn_Ed_Insertar, Menu_Insertar},
                                                         {Btn_Ed_Pegar, Menu_Pegar},
                                                         {Btn_Ed_Buscar, Menu_Buscar_Opciones}};
    // In MenuButtonPopup mode the button's main part clicks it and its arrow opens the menu.
    for (const auto& [button, menu] : dropDowns) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }

    // The grid and tab popups are only built here; they are not attached to any widget in this
    // method.
    PopUp_Grid = new QMenu(this);
    PopUp_Grid->setObjectName(QStringLiteral("PopUp_Grid"));
    Ed_Popup_Insertar = menuItem(PopUp_Grid, "Ed_Popup_Insertar", "Insertar");
    Ed_Popup_Cortar = menuItem(PopUp_Grid, "Ed_Popup_Cortar", "Cortar");
    Ed_Popup_Copiar = menuItem(PopUp_Grid, "Ed_Popup_Copiar", "Copiar");
    Ed_Popup_Pegar = menuItem(PopUp_Grid, "Ed_Popup_Pegar", "Pegar");
    PopUp_Tabs = new QMenu(this);
    PopUp_Tabs->setObjectName(QStringLiteral("PopUp_Tabs"));
    Ed_Popup_TabArriba = menuItem(PopUp_Tabs, "Ed_Popup_TabArriba", "Tabuladores arriba");
    Ed_Popup_TabIzquierda =
        menuItem(PopUp_Tabs, "Ed_Popup_TabIzquierda", "Tabuladores a la izquierda");
    for (QAction* a : {Ed_Popup_TabArriba, Ed_Popup_TabIzquierda})
        a->setCheckable(true);
}

// 224 buttons, one for each character 32..255 of the code page, as the main window's.
void TPEditor::buildCharacterPanel() {
    Barra_Caracteres = new QWidget(this);
    Barra_Caracteres->setObjectName(QStringLiteral("Barra_Caracteres"));
    auto* row = new QHBoxLayout(Barra_Caracteres);
    row->setContentsMargins(Margin, 2, Margin, 2);
    Panel_Caracteres = new QWidget(Barra_Caracteres);
    Panel_Caracteres->setObjectName(QStringLiteral("Panel_Caracteres"));
    // The panel has a fixed 516 by 116 size; the stretch after it keeps it at the row's left.
    Panel_Caracteres->setFixedSize(516, 116);
    characterButtons_ = fillCharacterPanel(*Panel_Caracteres);
    for (QToolButton* button : characterButtons_) {
        // Each button's character code is read from its "tag" property and captured by value, so
        // every click reports its own code.
        const int code = button->property("tag").toInt();
        connect(button, &QToolButton::clicked, this,
                guarded(ctx().settings, [this, code] { characterClicked(code); }));
    }
    row->addWidget(Panel_Caracteres);
    row->addStretch(1);
}

void TPEditor::buildArea() {
    Area = new QWidget(this);
    Area->setObjectName(QStringLiteral("Area"));
    Ed_Grid = new QFrame(Area);
    Ed_Grid->setObjectName(QStringLiteral("Ed_Grid"));
    // Ed_Grid is stored as a QWidget but built as a QFrame, so the cast is needed to set its
    // frame.
    static_cast<QFrame*>(Ed_Grid)->setFrameShape(QFrame::StyledPanel);
    Ed_Tabs = new TopicTabs(Ed_Grid);
    Ed_Tabs->setObjectName(QStringLiteral("Ed_Tabs"));
    Ed_Tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    // All 23 tabs are created up front with no text; buildTabs later sets their captions and hides
    // the unused ones.
    for (int i = 0; i < Tabs; ++i)
        Ed_Tabs->addTab(QString());
    // The window owns the model through model_; the grid only displays it.
    model_ = std::make_unique<RecordTableModel>(editing(), RecordTableModel::Layout::Window);
    Grid = new RecordGrid(*model_, Ed_Grid);
    Ed_Panel_Datos_Registro = new RecordPanel(RecordPanel::Kind::Window, Area);
    Ed_Panel_Datos_Registro->setObjectName(QStringLiteral("Ed_Panel_Datos_Registro"));
    Ed_Panel_Datos_Registro->guardFields(ctx());
    // The count labels stand above the grid, in the tab control.
    if (QWidget* counts = Ed_Panel_Datos_Registro->ME_L_RegTotales->parentWidget();
        counts != Ed_Panel_Datos_Registro)
        counts->setParent(Ed_Grid);
    // Releasing the mouse over a box hands the keys back to the grid.
    for (QCheckBox* box : Ed_Panel_Datos_Registro->findChildren<QCheckBox*>())
        box->installEventFilter(this);
    // Events on the area, the grid and the search field all go through this window's eventFilter
    // first.
    Area->installEventFilter(this);
    Grid->installEventFilter(this);
    Btn_Ed_Edit_Busqueda->installEventFilter(this);
}

void TPEditor::resizeEvent(QResizeEvent* event) {
    TPForm::resizeEvent(event);
    layoutArea();
}

void TPEditor::relayout() {
    layoutArea();
}

void TPEditor::applyLanguage() {
    // Five headers, one per grid column, taken from the language entries.
    model_->setHeaders(
        {ctx().entry(409), ctx().entry(410), ctx().entry(411), ctx().entry(396), ctx().entry(397)});
    // Room for the caption beside the drop-down arrow.
    Btn_Ed_Buscar->setMinimumWidth(
        Btn_Ed_Buscar->fontMetrics().horizontalAdvance(Btn_Ed_Buscar->text()) + 36);
    // Captions come from language entries, so visible tabs are rebuilt in the new language.
    if (isVisible()) buildTabs();
}

// The panel along the bottom, the tab control above it; inside the tab control the
// tabs, the count labels and the grid, placed for the tab position.
void TPEditor::layoutArea() {
    // Area is null until buildArea runs; any call before that returns here.
    if (!Area) return;
    // For example, an 800-px area gives 784, which is raised to 929.
    const int width = std::max(MinimumWidth, Area->width() - 2 * Margin);
    const int height = Area->height();
    // The panel sits at the bottom: on a 720-px area its top is at 720 - 8 - 300 = 412.
    Ed_Panel_Datos_Registro->setGeometry(Margin, height - Margin - PanelHeight, width, PanelHeight);
    Ed_Panel_Datos_Registro->layoutFor(width);
    // The tab control takes what the panel leaves, minus 24 px, with 120 as a floor: a 600-px area
    // gives 276.
    const int tabsHeight = std::max(120, height - PanelHeight - 24);
    Ed_Grid->setGeometry(Margin, Margin, width, tabsHeight);

    const bool top = ctx().settings.practice.tabPosition == TabsOnTop;
    const int tabWidth = std::max(40, ctx().settings.practice.tabWidth);
    // Along the top every tab stays in sight: they narrow to share the width rather than
    // scroll out of view.
    int shown = 0;
    for (int t = 0; t < Ed_Tabs->count(); ++t)
        shown += Ed_Tabs->isTabVisible(t) ? 1 : 0;
    // Along the top the width is shared among the visible tabs, between 40 and the preferred
    // width. With width 929 and 5 tabs, 925/5 = 185 is capped at 150; with 23 tabs, 925/23 = 40.
    // max(1, shown) keeps an empty count from dividing by zero.
    const int length = top ? std::clamp((width - 4) / std::max(1, shown), 40, tabWidth) : tabWidth;
    static_cast<TopicTabs*>(Ed_Tabs)->setTabLength(length);
    int labelsY = CountLabelTopY;
    if (top) {
        // With tabs on top, the tab strip runs across the frame and the grid starts 42 px down,
        // under the strip and the count labels.
        Ed_Tabs->setGeometry(2, 2, width - 4, TabHeight + 2);
        Grid->setGeometry(10, 42, width - 22, tabsHeight - 52);
    } else {
        // With tabs on the left, the strip is tabWidth wide and full height, and the grid starts
        // 12 px to its right.
        Ed_Tabs->setGeometry(2, 2, tabWidth, tabsHeight - 4);
        Grid->setGeometry(tabWidth + 12, 22, width - tabWidth - 21, tabsHeight - 30);
        labelsY = CountLabelLeftY;
    }
    // The record counts above the grid, clear of the tabs.
    if (QWidget* counts = Ed_Panel_Datos_Registro->ME_L_RegTotales->parentWidget();
        counts->parentWidget() == Ed_Grid) {
        // With tabs on the left the labels move right by tabWidth + 2: a 150-px tab width puts
        // them at x = 404.
        const int left = CountsX + (top ? 0 : tabWidth + 12 - 10);
        counts->setGeometry(left, labelsY, std::max(120, width - left - 12), 15);
        counts->raise();
    }
    // Runs after the grid's geometry is final, so the columns fit the new width.
    Grid->fitColumns();
}

void TPEditor::applyTabPosition(int position) {
    // Any value other than TabsOnTop is stored as TabsOnLeft: 1 becomes 3. The items in the
    // options menu and in the tab popup are checked together.
    ctx().settings.practice.tabPosition = position == TabsOnTop ? TabsOnTop : TabsOnLeft;
    const bool top = ctx().settings.practice.tabPosition == TabsOnTop;
    Ed_Tabs->setShape(top ? QTabBar::RoundedNorth : QTabBar::RoundedWest);
    for (QAction* a : {PosTabs_Arriba, Ed_Popup_TabArriba})
        a->setChecked(top);
    for (QAction* a : {PosTabs_Izquierda, Ed_Popup_TabIzquierda})
        a->setChecked(!top);
    layoutArea();
}

// Tab 0 lists the whole book; tab i the topic i of the topic table, hidden when the book
// has no such topic. The captions carry the counts the preferences ask for.
void TPEditor::buildTabs() {
    const Settings& s = ctx().settings;
    const BookIndex& index = app().book().index();
    // The blocker keeps the tab bar's signals quiet while tabs are hidden, renamed and reselected
    // during the rebuild.
    const QSignalBlocker quiet(Ed_Tabs);
    for (int t = 0; t < Tabs; ++t) {
        // Tab 0 is always shown. Tab t is shown only when t is within the index's topic count and
        // that topic has a name.
        const bool used = t == 0 || (t <= index.topicCount() && !index.topic(t).name.isEmpty());
        Ed_Tabs->setTabVisible(t, used);
        if (!used) {
            Ed_Tabs->setTabText(t, QString());
            Ed_Tabs->setTabToolTip(t, QString());
            continue;
        }
        // Tab 0's counts are read from entry 0 of the index, just like a topic's.
        const TopicEntry& topic = index.topic(t);
        QString caption = t == 0 ? ctx().entry(233) : topic.name;
        if (s.practice.showTotalRecords)
            caption += QStringLiteral(" - ") + QString::number(topic.records);
        if (s.practice.showLevel0Records)
            caption +=
                QStringLiteral(" (") + QString::number(topic.askableByLevel[0]) + QLatin1Char(')');
        Ed_Tabs->setTabText(t, caption);
        // Many topics share the width and their names are cut: the hint tells them whole.
        Ed_Tabs->setTabToolTip(t, caption);
    }
    // The remembered tab is reselected after the rebuild.
    Ed_Tabs->setCurrentIndex(tab_);
    // The number of tabs decides how wide each is along the top.
    layoutArea();
}

QString TPEditor::tabTopic(int tab) const {
    // app() is not const, hence the const_cast.
    const BookIndex& index = const_cast<TPEditor*>(this)->app().book().index();
    // Tab 0, negative tabs and tabs past the topic count give an empty name.
    if (tab <= 0 || tab > index.topicCount()) return {};
    return index.topic(tab).name;
}

// Searches tabs 1..lastTab in order and returns the first whose topic name matches. An unknown
// topic gives 0, the all-records tab.
int TPEditor::tabOfTopic(const QString& topic) const {
    for (int t = 1; t <= lastTab(); ++t)
        if (tabTopic(t) == topic) return t;
    return 0;
}

// The last usable tab is the smaller of 22 and the topic count: 30 topics give 22, and 4 topics
// give 4.
int TPEditor::lastTab() const {
    return std::min(Tabs - 1, const_cast<TPEditor*>(this)->app().book().index().topicCount());
}

} // namespace tessera
