// The main window's view: its geometry for its size, the bars and panels shown from
// the preferences with their items marked, the style, icon size, library side,
// locked bars, mode and titles.
#include "editing/recordediting.h"
#include "forms/interfacestyle.h"
#include "forms/languageapply.h"
#include "forms/pages/editorpage.h"
#include "forms/pages/parameterspage.h"
#include "forms/tesseraapp.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"

#include "interface/windowgeometry.h"
#include "shell/context.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QColorDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace tessera {

namespace wg = windowgeometry;

namespace {

using Flag = bool Settings::Interface::*;

// A view preference with its menu item and its twin on the interface bar.
struct ViewToggle {
    const char* menu;
    const char* bar;
    Flag flag; // null for the edition bar, whose preference has three states
};

constexpr ViewToggle ViewToggles[] = {
    {"Submenu_Ver_Libreria", "Barra_Interfaz_Ver_Libreria", &Settings::Interface::showLibrary},
    {"Submenu_Ver_BarraHerramientas", "Barra_Interfaz_Ver_BarraHerramientas",
     &Settings::Interface::showToolsBar},
    {"Submenu_Ver_BarraInterfaz", "Barra_Interfaz_Ver_BarraInterfaz",
     &Settings::Interface::showInterfaceBar},
    {"Submenu_Ver_BarraEdicion", "Barra_Interfaz_Ver_BarraEdicion", nullptr},
    {"Submenu_Ver_BarraLibreria", "Barra_Interfaz_Ver_BarraLibreria",
     &Settings::Interface::showLibraryBar},
    {"Submenu_Ver_BarraEstado", "Barra_Interfaz_Ver_BarraEstado",
     &Settings::Interface::showStatusBar},
    {"Submenu_Ver_BarraSugerencias", "Barra_Interfaz_Ver_BarraSugerencias",
     &Settings::Interface::showSuggestionBar},
    {"Submenu_Ver_Reloj", "Barra_Interfaz_Ver_Reloj", &Settings::Interface::showChronometer},
    {"Submenu_Ver_Caracteres", "Barra_Interfaz_Ver_Caracteres",
     &Settings::Interface::showCharacterPalette},
};

// A group of choices: the items of the menu and of the bar drop-down, by suffix, and
// the value each one stands for.
struct ChoiceItem {
    const char* suffix;
    int value;
};
struct ChoiceGroup {
    const char* menuPrefix;
    const char* barPrefix;
    int Settings::Interface::*setting;
    std::initializer_list<ChoiceItem> items;
};

const ChoiceGroup StyleGroup{"Submenu_Estilo_",
                             "Barra_Interfaz_Estilo_",
                             &Settings::Interface::interfaceStyle,
                             {{"XP", 0}, {"Office", 1}, {"Flat", 2}, {"Personalizado", 3}}};
const ChoiceGroup IconSizeGroup{"Submenu_Interfaz_Iconos_",
                                "Barra_Interfaz_Iconos_",
                                &Settings::Interface::iconSize,
                                {{"Grandes", 0}, {"Pequenhos", 1}}};
const ChoiceGroup LibrarySideGroup{"Submenu_Interfaz_PosLib_",
                                   "Barra_Interfaz_PosLib_",
                                   &Settings::Interface::libraryPosition,
                                   {{"Derecha", 0}, {"Izquierda", 1}}};
const ChoiceGroup ModeGroup{"Submenu_Modo_",
                            "Barra_Interfaz_Modo_",
                            &Settings::Interface::workingMode,
                            {{"Avanzado", 0}, {"Basico", 1}}};

// What each of the three fixed styles sets: the bar look (0 standard, 1 enhanced,
// 2 flat, 3 the blue XP look, 4 the light Office look), the shelf view and the window
// colour. The XP style is the one a new installation starts with, so its looks are the
// initial toolbar and library styles.
struct StyleLook {
    int barLook;
    int libraryView;
    QColor colour;
};
const StyleLook StyleLooks[] = {
    {3, 11, QColor(191, 215, 249)}, // XP
    {4, 2, QColor(239, 236, 222)},  // Office
    {2, 1, QColor(236, 233, 216)},  // Flat
};

// Qt has no bar manager with named looks, so each look is a style sheet on the bars;
// the standard look is the platform's own.
const QString BarLooks[] = {
    QString(),
    QStringLiteral(
        "QToolBar { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #fdfdfd, "
        "stop:1 #e2e2e2); border: 1px solid #c6c6c6; border-radius: 3px; padding: 1px; "
        "spacing: 2px; }"
        "QToolButton:hover { background: #ffffff; border: 1px solid #a0a0a0; border-radius: 2px; }"
        "QToolButton:checked { background: #d8d8d8; border: 1px solid #8a8a8a; "
        "border-radius: 2px; }"
        "QMenuBar { background: transparent; }"),
    QStringLiteral("QToolBar { background: palette(button); border: none; spacing: 1px; }"
                   "QToolButton { border: 1px solid transparent; }"
                   "QToolButton:hover { border: 1px solid #7f7f7f; }"
                   "QToolButton:checked { background: palette(midlight); "
                   "border: 1px solid #7f7f7f; }"
                   "QMenuBar { background: transparent; }"),
    QStringLiteral(
        "QToolBar { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #e3effe, "
        "stop:0.45 #c7dcfa, stop:1 #9fc0ef); border: 1px solid #7b9ebd; border-radius: 4px; "
        "padding: 1px; spacing: 2px; }"
        "QToolButton { border: 1px solid transparent; border-radius: 2px; }"
        "QToolButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #fffcdc, "
        "stop:1 #ffd68c); border: 1px solid #c2a15f; }"
        "QToolButton:checked { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, "
        "stop:0 #ffd9a8, stop:1 #ffb35a); border: 1px solid #a5773a; }"
        "QMenuBar { background: transparent; }"),
    QStringLiteral("QToolBar { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #fcfbf8, "
                   "stop:1 #e6e2d4); border: 1px solid #c8c3b2; border-radius: 3px; padding: 1px; "
                   "spacing: 2px; }"
                   "QToolButton { border: 1px solid transparent; border-radius: 1px; }"
                   "QToolButton:hover { background: #c1d2ee; border: 1px solid #316ac5; }"
                   "QToolButton:checked { background: #e1e6f6; border: 1px solid #316ac5; }"
                   "QMenuBar { background: transparent; }"),
};

// The record fields that only the advanced mode shows, on the editor page and in the
// editor window; those not built yet are passed over.
constexpr const char* AdvancedFields[] = {
    "ME_Nivel",       "ME_Clasificacion", "ME_Historico",       "ME_HoraPregunta",  "ME_Multiple",
    "ME_PregOK",      "ME_PregTot",       "ME_ForzarRespuesta", "ME_Novato",        "ME_HoraNovato",
    "ME_VocBasico",   "ME_VocExt",        "ME_YaEstudiado",     "ME_MostrarImagen", "ME_Comentario",
    "ME_NoPreguntar", "ME_VocExtendido"};
// The option fields, enabled in the advanced mode but the first, which mirrors the answer.
constexpr const char* OptionFields[] = {"ME_Opcion1", "ME_Opcion2", "ME_Opcion3",
                                        "ME_Opcion4", "ME_Opcion5", "ME_Opcion6"};

// The bars the lock holds in place.
constexpr const char* LockedBars[] = {"Barra_Menu", "Barra_Tools", "Barra_Interfaz",
                                      "Barra_Libreria"};

void setVisibleNamed(QWidget& root, const char* name, bool visible) {
    for (QWidget* w : root.findChildren<QWidget*>(QLatin1String(name)))
        w->setVisible(visible);
}

} // namespace

QAction* TPPrincipal::item(const char* name) {
    const QByteArray key(name);
    auto found = items_.constFind(key);
    if (found == items_.cend())
        found = items_.insert(key, ownControl<QAction>(this, QLatin1String(name)));
    return *found;
}

void TPPrincipal::connectViewCommands() {
    Settings& s = ctx().settings;
    // Pages switched on or off in the options: the page control and the editing commands follow.
    connect(&ctx().settingsNotice, &SettingsNotice::changed, this, [this](SettingsPart part) {
        if (part == SettingsPart::BookPages) applyViewSettings();
    });
    for (const ViewToggle& toggle : ViewToggles) {
        const auto flip = guarded(s, [this, &s, flag = toggle.flag] {
            if (flag)
                s.ui.*flag = !(s.ui.*flag);
            else
                s.ui.editingBar = wg::nextEditionBarState(s.ui.editingBar);
            applyViewSettings(true);
        });
        for (const char* name : {toggle.menu, toggle.bar})
            if (QAction* action = item(name)) connect(action, &QAction::triggered, this, flip);
    }
    const auto choose = [this, &s](const ChoiceGroup& group, auto apply) {
        for (const ChoiceItem& choice : group.items)
            for (const char* prefix : {group.menuPrefix, group.barPrefix})
                if (QAction* action = item((QLatin1String(prefix) + QLatin1String(choice.suffix))
                                               .toLatin1()
                                               .constData()))
                    connect(action, &QAction::triggered, this,
                            guarded(s, [&s, &group, value = choice.value, apply] {
                                s.ui.*group.setting = value;
                                apply();
                            }));
    };
    choose(StyleGroup, [this] { chooseStyle(); });
    choose(IconSizeGroup, [this] { applyStyle(); });
    choose(LibrarySideGroup, [this] { applyLibrarySide(); });
    choose(ModeGroup, [this] { applyMode(); });

    const auto lock = guarded(s, [this, &s] {
        s.ui.anchoredPanels = !s.ui.anchoredPanels;
        applyLockPanels();
    });
    for (const char* name : {"Submenu_Interfaz_Anclar", "Barra_Tools_AnclarPaneles"})
        if (QAction* action = item(name)) connect(action, &QAction::triggered, this, lock);
    const auto colour = guarded(s, [this] { chooseBackgroundColour(); });
    for (const char* name : {"Submenu_Interfaz_Fondo", "Barra_Interfaz_Fondo"})
        if (QAction* action = item(name)) connect(action, &QAction::triggered, this, colour);
    if (auto* popup = Escritorio->findChild<QAction*>(QStringLiteral("Popup_ColorDeFondo")))
        connect(popup, &QAction::triggered, this, colour);

    // The edition bar and the editing commands follow the page on show.
    for (QTabWidget* pages : {Pagina_Izquierda, Pagina_Derecha})
        connect(pages, &QTabWidget::currentChanged, this, [this] { applyViewSettings(); });
}

void TPPrincipal::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applyGeometry();
}

void TPPrincipal::relayout() {
    applyGeometry();
}

void TPPrincipal::applyGeometry() {
    // Showing or hiding the library resizes the window's parts, which comes back here.
    if (inGeometry_ || !Libreria) return;
    inGeometry_ = true;
    const Settings& s = ctx().settings;
    const QWidget* column = centralWidget();
    const wg::Layout layout =
        wg::layoutFor(width(), width(), column ? column->height() : height(), s.ui.showLibrary);
    if (layout.libraryWidth > 0) Libreria->setFixedWidth(layout.libraryWidth);
    Libreria->setVisible(layout.libraryWidth > 0);
    for (const char* name : {"Submenu_Ver_Libreria", "Barra_Interfaz_Ver_Libreria"})
        if (QAction* action = item(name)) action->setEnabled(layout.libraryFits);
    layoutDesk(layout.desk.width(), layout.desk.height());
    layoutStatusPanes(width());
    inGeometry_ = false;
}

int TPPrincipal::shownLibraryWidth() const {
    return Libreria && !Libreria->isHidden() ? Libreria->width() : 0;
}

void TPPrincipal::fitIntoScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    if (ctx().settings.ui.startMaximised) {
        setGeometry(wg::fitToScreen(available, available));
        return;
    }
    QRect wanted = geometry();
    // A window never shown yet has no place of its own: it opens centred.
    if (!shownOnce_ && !ctx().settings.ui.mainWindowRect.isValid())
        wanted.moveCenter(available.center());
    setGeometry(wg::fitToScreen(wanted, available));
}

bool TPPrincipal::editorPageShowing() const {
    for (QTabWidget* pages : {Pagina_Izquierda, Pagina_Derecha})
        if (pages)
            for (int i = 0; i < pages->count(); ++i)
                if (auto* page = dynamic_cast<EditorPage*>(pages->widget(i));
                    page && page->isVisible())
                    return true;
    return false;
}

// A protected book opens with its records locked against changes; the password that
// unlocks them comes with the book information dialog.
bool TPPrincipal::editLocked() {
    return app_.bookOpen() && app_.editing().locked();
}

void TPPrincipal::applyViewSettings(bool resizeAfterwards) {
    const Settings& s = ctx().settings;
    const bool wide = width() > wg::LibraryThreshold;
    for (const char* name : {"Submenu_Ver_Libreria", "Barra_Interfaz_Ver_Libreria"})
        if (QAction* action = item(name)) action->setEnabled(wide);
    const bool onEditorPage = app_.bookOpen() && editorPageShowing();
    const struct {
        QWidget* part;
        bool shown;
    } parts[] = {
        {Barra_Tools, s.ui.showToolsBar},
        {Barra_Interfaz, s.ui.showInterfaceBar},
        {Barra_Edicion, wg::editionBarShown(s.ui.editingBar, onEditorPage)},
        {Barra_Libreria, s.ui.showLibraryBar},
        {statusBar(), s.ui.showStatusBar},
        {Barra_Sugerencias, s.ui.showSuggestionBar},
        {Barra_Reloj, s.ui.showChronometer},
        {Barra_Caracteres, s.ui.showCharacterPalette},
    };
    for (const auto& part : parts)
        if (part.part) part.part->setVisible(part.shown);
    // The panel is an item of its bar: the item goes too, or the bar keeps its room.
    if (Barra_Caracteres && Panel_Caracteres) {
        for (QAction* a : Barra_Caracteres->actions())
            if (Barra_Caracteres->widgetForAction(a) == Panel_Caracteres)
                a->setVisible(app_.bookOpen());
        Panel_Caracteres->setVisible(app_.bookOpen());
    }
    if (Libreria) Libreria->setVisible(wide && s.ui.showLibrary);

    TPEditor& editor = app_.editor();
    if (editor.Barra_Sugerencias) editor.Barra_Sugerencias->setVisible(s.ui.showSuggestionBar);
    setVisibleNamed(editor, "Barra_Reloj", s.ui.showChronometer);
    setVisibleNamed(editor, "Barra_Caracteres", s.ui.showEditorCharacterPalette);

    for (const ViewToggle& toggle : ViewToggles) {
        const bool on = toggle.flag ? s.ui.*toggle.flag : s.ui.editingBar != 1;
        for (const char* name : {toggle.menu, toggle.bar})
            if (QAction* action = item(name)) {
                action->setCheckable(true);
                action->setChecked(on);
            }
    }
    editorPage().refreshCommands(onEditorPage);
    applyDefaultsButton();
    markChoices();
    if (resizeAfterwards) applyGeometry();
}

// The frame's editing items as the editor page decides them.
void TPPrincipal::applyEditingCommands(const EditingCommands& commands) {
    const struct {
        QAction* item;
        bool on;
    } items[] = {
        {Menu_Edicion_Copiar, commands.copy},       {ME_Btn_Copiar, commands.copyBar},
        {Menu_Edicion_Cortar, commands.cut},        {ME_Btn_Cortar, commands.cutBar},
        {Menu_Edicion_Insertar, commands.insert},   {ME_Btn_Insertar, commands.insert},
        {Menu_Edicion_Pegar, commands.paste},       {ME_Btn_Pegar, commands.paste},
        {Menu_Edicion_Salvar, commands.save},       {ME_Btn_Salvar, commands.save},
        {Menu_Edicion_Multiple, commands.multiple},
    };
    for (const auto& [item, on] : items)
        if (item) item->setEnabled(on);
    // The cover's picture may change on any page of an unlocked book.
    if (Popup_CargarImagen) Popup_CargarImagen->setEnabled(app_.bookOpen() && !editLocked());
    // The drop-downs mark the place Insert and Paste use.
    const bool before = app_.bookOpen() && app_.editing().insertPlace() == InsertPlace::Before;
    for (const char* name : {"Popup_ME_Insertar_Antes", "Popup_ME_Pegar_Antes"})
        if (QAction* a = item(name)) a->setChecked(before);
    for (const char* name : {"Popup_ME_Insertar_Despues", "Popup_ME_Pegar_Despues"})
        if (QAction* a = item(name)) a->setChecked(!before);
}

void TPPrincipal::markChoices() {
    const Settings& s = ctx().settings;
    for (const ChoiceGroup* group : {&StyleGroup, &IconSizeGroup, &LibrarySideGroup, &ModeGroup})
        for (const ChoiceItem& choice : group->items)
            for (const char* prefix : {group->menuPrefix, group->barPrefix})
                if (QAction* action = item((QLatin1String(prefix) + QLatin1String(choice.suffix))
                                               .toLatin1()
                                               .constData()))
                    action->setChecked(s.ui.*group->setting == choice.value);
    for (const char* name : {"Submenu_Interfaz_Anclar", "Barra_Tools_AnclarPaneles"})
        if (QAction* action = item(name)) {
            action->setCheckable(true);
            action->setChecked(s.ui.anchoredPanels);
        }
}

void TPPrincipal::chooseStyle() {
    Settings& s = ctx().settings;
    if (s.ui.interfaceStyle == 3) {
        // The custom style is whatever the options dialog's interface page sets.
        s.ui.optionsPage = 2;
        if (QAction* options = item("Submenu_Tools_Opciones")) options->trigger();
    }
    applyStyle();
}

void TPPrincipal::applyStyle() {
    Settings& s = ctx().settings;
    applyBarOpacity(app_, s.ui.toolbarTransparency);
    const int style = std::clamp(s.ui.interfaceStyle, 0, 3);
    if (style < 3) {
        const StyleLook& look = StyleLooks[style];
        s.ui.toolbarStyle = look.barLook;
        s.ui.libraryStyle = look.libraryView;
        // A colour kept by the preferences wins once, when the style is first applied.
        if (s.ui.windowColourSaved)
            s.ui.windowColourSaved = false;
        else
            s.ui.windowColour = look.colour;
    }
    applyWindowColour(app_, s.ui.windowColour);
    applyBarLook();
    applyIconSize();
}

void TPPrincipal::applyBarLook() {
    const Settings& s = ctx().settings;
    const QString& sheet = BarLooks[std::clamp(s.ui.toolbarStyle, 0, 4)];
    for (QWidget* window : styledWindows(app_))
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            bar->setStyleSheet(sheet);
    // The suggestion and clock strips wear their pictures in the XP style only; the
    // other looks give them the button face.
    const bool pictures = s.ui.interfaceStyle == 0;
    TPEditor& editor = app_.editor();
    for (QLabel* background :
         {Fondo_TC_Sugerencias, Fondo_Reloj, editor.Fondo_TC_Sugerencias, editor.Fondo_Reloj})
        if (background) background->setVisible(pictures);
    for (QWidget* strip : {TC_Sugerencias, TC_Reloj, editor.TC_Sugerencias, editor.TC_Reloj}) {
        if (!strip) continue;
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window,
                         pictures ? palette.color(QPalette::Inactive, QPalette::WindowText)
                                  : palette.color(QPalette::Button));
        strip->setPalette(palette);
        strip->setAutoFillBackground(!pictures);
    }
    app_.chronometerPanel().applyColours();
}

void TPPrincipal::applyIconSize() {
    const Settings& s = ctx().settings;
    const int size = s.ui.iconSize == 1 ? 16 : 24;
    for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        bar->setIconSize(QSize(size, size));
    applyLibraryStyle();
    markChoices();
}

void TPPrincipal::applyLibrarySide() {
    auto* row = centralWidget() ? qobject_cast<QHBoxLayout*>(centralWidget()->layout()) : nullptr;
    if (row && Libreria) {
        Libreria->hide();
        row->removeWidget(Libreria);
        row->insertWidget(ctx().settings.ui.libraryPosition == 1 ? 0 : -1, Libreria);
        Libreria->setStyleSheet(Libreria->styleSheet().replace(
            ctx().settings.ui.libraryPosition == 1 ? QStringLiteral("border-left:")
                                                   : QStringLiteral("border-right:"),
            ctx().settings.ui.libraryPosition == 1 ? QStringLiteral("border-right:")
                                                   : QStringLiteral("border-left:")));
        applyGeometry();
        applyViewSettings(false);
    }
    markChoices();
}

void TPPrincipal::applyLockPanels() {
    const bool locked = ctx().settings.ui.anchoredPanels;
    for (const char* name : LockedBars)
        if (auto* bar = findChild<QToolBar*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
            bar->setMovable(!locked);
            bar->setFloatable(!locked);
        }
    markChoices();
}

void TPPrincipal::applyMode() {
    const Settings& s = ctx().settings;
    const bool advanced = s.ui.workingMode == 0;
    for (QWidget* root :
         {static_cast<QWidget*>(Pagina_Izquierda), static_cast<QWidget*>(Pagina_Derecha),
          static_cast<QWidget*>(&app_.editor())}) {
        if (!root) continue;
        // A record panel knows its fields, their labels and the options' rule.
        for (RecordPanel* panel : root->findChildren<RecordPanel*>())
            panel->setBasicMode(!advanced);
        const auto outsidePanels = [root](const char* name) {
            QList<QWidget*> found;
            for (QWidget* w : root->findChildren<QWidget*>(QLatin1String(name))) {
                QWidget* up = w->parentWidget();
                while (up && !qobject_cast<RecordPanel*>(up))
                    up = up->parentWidget();
                if (!up) found << w;
            }
            return found;
        };
        for (const char* name : AdvancedFields)
            for (QWidget* w : outsidePanels(name))
                w->setVisible(advanced);
        for (const char* name : OptionFields)
            for (QWidget* w : outsidePanels(name))
                w->setEnabled(advanced && QLatin1String(name) != QLatin1String("ME_Opcion1"));
        for (QWidget* w : root->findChildren<QWidget*>(QStringLiteral("L_Opciones_ME")))
            w->setEnabled(advanced);
    }
    applyDefaultsButton();
    applyTitle();
    markChoices();
}

// Page 7's defaults serve the advanced mode, and only with a book open; the page
// enables it as its book opens, so every view application says it again.
void TPPrincipal::applyDefaultsButton() {
    if (Pagina_Izquierda)
        pageOf<ParametersPage>(*Pagina_Izquierda)
            .offerDefaults(ctx().settings.ui.workingMode == 0 && app_.bookOpen());
}

void TPPrincipal::chooseBackgroundColour() {
    Settings& s = ctx().settings;
    QColorDialog dialog(shownWindowColour(app_), this);
    dialog.setObjectName(QStringLiteral("Dlg_ColorDeFondo"));
    if (dialog.exec() != QDialog::Accepted || !dialog.currentColor().isValid()) return;
    s.ui.windowColour = dialog.currentColor();
    applyWindowColour(app_, s.ui.windowColour);
}

void TPPrincipal::applyInterfacePreferences() {
    applyStyle();
    applyLibrarySide();
    applyLockPanels();
    applyMode();
    applyViewSettings(true);
}

void TPPrincipal::applyTitle() {
    const Settings& s = ctx().settings;
    const QString mode =
        QStringLiteral(" (") + ctx().entry(s.ui.workingMode == 0 ? 443 : 444) + QLatin1Char(')');
    const QString tail = s.install.singleUser ? mode
                                              : QStringLiteral(" - ") + ctx().entry(438) +
                                                    QLatin1Char(' ') + s.user.userName + mode;
    setWindowTitle(QLatin1String(TesseraApp::Title) + tail);
    app_.editor().setWindowTitle(ctx().entry(378) + tail);
}

} // namespace tessera
