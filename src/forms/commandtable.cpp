#include "forms/commandtable.h"

#include "forms/icons.h"
#include "forms/tpprincipal.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace tessera {

namespace {

enum Flag : unsigned {
    Checkable = 1,
    Hidden = 2,
    InstantPopup = 4, // the bar button opens its drop-down at once
    IconOnBarOnly = 8,
};

using Member = QAction* TPPrincipal::*;

// How a command shows in one place: the object name, the caption, the shortcut
// and the window's member that keeps it. A face without a name is not there.
struct Face {
    const char* name = nullptr;
    const char* text = nullptr;
    const char* keys = nullptr;
    Member member = nullptr;
};

struct Choice {
    const char* suffix;
    const char* text;
    const char* keys = nullptr; // in the menus only
};

// Choices of which one holds, each item named by a prefix and its suffix: a submenu
// in the menus (when there is a menu prefix) and the drop-down of the bar button
// (when there is a bar prefix).
struct ChoiceList {
    const char* menuPrefix;
    const char* barPrefix;
    const char* barMenuName;
    const char* barMenuTitle;
    std::span<const Choice> choices;
};

// A command: its menu item and its bar item. With choices, the menu face names
// the submenu that holds them.
struct Command {
    Face menu{};
    Face bar{};
    Icon icon = Icon::None;
    unsigned flags = 0;
    const ChoiceList* choices = nullptr;
};

struct MenuSpec;

// A place in a menu or a bar: a command, a submenu, or (neither) a separator.
struct Entry {
    const Command* command = nullptr;
    const MenuSpec* sub = nullptr;
};

struct MenuSpec {
    const char* name;
    const char* title;
    std::span<const Entry> entries;
    QMenu* TPPrincipal::*member = nullptr;
};

constexpr Entry Separator{};
constexpr Entry submenu(const MenuSpec& menuDef) {
    return {nullptr, &menuDef};
}

// The choices.
constexpr Choice StyleItems[] = {
    {"XP", "XP"}, {"Office", "Office"}, {"Flat", "Plano"}, {"Personalizado", "Personalizado..."}};
constexpr Choice IconSizeItems[] = {{"Grandes", "Grandes"}, {"Pequenhos", "Pequeños"}};
constexpr Choice LibrarySideItems[] = {{"Izquierda", "A la izquierda", "Ctrl+L"},
                                       {"Derecha", "A la derecha", "Ctrl+R"}};
constexpr Choice ModeItems[] = {{"Avanzado", "Avanzado"}, {"Basico", "Básico"}};
constexpr Choice LanguageItems[] = {
    {"Espanhol", "Español"}, {"Ingles", "English"}, {"Portugues", "Português"}};
constexpr Choice BeforeAfterItems[] = {{"Antes", "Antes"}, {"Despues", "Después"}};

constexpr ChoiceList Styles{"Submenu_Estilo_", "Barra_Interfaz_Estilo_",
                            "Barra_Interfaz_Estilo_Menu", "Estilo", StyleItems};
constexpr ChoiceList IconSizes{"Submenu_Interfaz_Iconos_", "Barra_Interfaz_Iconos_",
                               "Barra_Interfaz_Iconos_Menu", "Iconos", IconSizeItems};
constexpr ChoiceList LibrarySides{"Submenu_Interfaz_PosLib_", "Barra_Interfaz_PosLib_",
                                  "Barra_Interfaz_PosLib_Menu", "Librería", LibrarySideItems};
constexpr ChoiceList Modes{"Submenu_Modo_", "Barra_Interfaz_Modo_", "Barra_Interfaz_Modo_Menu",
                           "Modo", ModeItems};
constexpr ChoiceList Languages{"Submenu_Idioma_", nullptr, nullptr, nullptr, LanguageItems};
constexpr ChoiceList InsertPlaces{nullptr, "Popup_ME_Insertar_", "Popup_ME_Insertar", "Insertar",
                                  BeforeAfterItems};
constexpr ChoiceList PastePlaces{nullptr, "Popup_ME_Pegar_", "Popup_ME_Pegar", "Pegar",
                                 BeforeAfterItems};

// Shelves and books.
constexpr Command NewShelf{{"Submenu_Est_Nueva", "Nueva estantería...", "Ctrl+E"},
                           {"Barra_Lib_Est_Nueva", "Nueva"},
                           Icon::NewShelf};
constexpr Command RenameShelf{{"Submenu_Est_Renombrar", "Renombrar estantería..."},
                              {"Barra_Lib_Est_Renombrar", "Renombrar"},
                              Icon::RenameShelf};
constexpr Command DeleteShelf{{"Submenu_Est_Eliminar", "Eliminar estantería..."},
                              {"Barra_Lib_Est_Eliminar", "Eliminar"},
                              Icon::DeleteShelf};
constexpr Command ExpandAll{{"Submenu_Est_Todas", "Expandir todas"}};
constexpr Command CollapseAll{{"Submenu_Est_Ninguna", "Contraer todas"}};
constexpr Command NewBook{{"Submenu_Libro_Nuevo", "Nuevo libro...", "Ctrl+N"},
                          {"Barra_Lib_Libro_Nuevo", "Nuevo"},
                          Icon::NewBook};
constexpr Command AddBook{{"Submenu_Anhadir_Libro", "Añadir libro...", "Ctrl+A"},
                          {"Barra_Lib_Anhadir_Libro", "Añadir"},
                          Icon::AddBook};
constexpr Command RenameBook{{"Submenu_Libro_Renombrar", "Renombrar libro..."},
                             {"Barra_Lib_Libro_Renombrar", "Renombrar"},
                             Icon::RenameBook};
constexpr Command DeleteBook{{"Submenu_Libro_Eliminar", "Eliminar libro..."},
                             {"Barra_Lib_Libro_Eliminar", "Eliminar"},
                             Icon::DeleteBook};
constexpr Command SkipQuestion{{"Submenu_Libro_SaltarPregunta", "Saltar pregunta", "Ctrl+Z"}};
constexpr Command ResetStatistics{{"Submenu_Libro_IniEstadisticas", "Inicializar estadísticas"}};

// Session.
constexpr Command Logout{
    {"Submenu_Logout", "&Logout", nullptr, &TPPrincipal::Submenu_Logout},
    {"Barra_Tools_Logout", "Logout", nullptr, &TPPrincipal::Barra_Tools_Logout},
    Icon::Logout};
constexpr Command Exit{{"Submenu_Salir", "&Salir", nullptr, &TPPrincipal::Submenu_Salir},
                       {"Barra_Tools_Salir", "Salir", nullptr, &TPPrincipal::Barra_Tools_Salir},
                       Icon::Power};
constexpr Command ChangePassword{
    {"Submenu_Cambio_Contrasenha", "Cambio de contraseña"}, {}, Icon::Key};
constexpr Command Administration{
    {},
    {"Barra_Tools_Admin", "Administración", nullptr, &TPPrincipal::Barra_Tools_Admin},
    Icon::Admin};

// Record editing.
constexpr Command Insert{
    {"Menu_Edicion_Insertar", "Insertar", "Ins", &TPPrincipal::Menu_Edicion_Insertar},
    {"ME_Btn_Insertar", "Insertar", nullptr, &TPPrincipal::ME_Btn_Insertar},
    Icon::NewRecord,
    0,
    &InsertPlaces};
constexpr Command Cut{{"Menu_Edicion_Cortar", "Cortar", nullptr, &TPPrincipal::Menu_Edicion_Cortar},
                      {"ME_Btn_Cortar", "Cortar", nullptr, &TPPrincipal::ME_Btn_Cortar},
                      Icon::Scissors};
constexpr Command Copy{
    {"Menu_Edicion_Copiar", "Copiar", nullptr, &TPPrincipal::Menu_Edicion_Copiar},
    {"ME_Btn_Copiar", "Copiar", nullptr, &TPPrincipal::ME_Btn_Copiar},
    Icon::Copy};
constexpr Command Paste{{"Menu_Edicion_Pegar", "Pegar", nullptr, &TPPrincipal::Menu_Edicion_Pegar},
                        {"ME_Btn_Pegar", "Pegar", nullptr, &TPPrincipal::ME_Btn_Pegar},
                        Icon::Paste,
                        0,
                        &PastePlaces};
constexpr Command Save{
    {"Menu_Edicion_Salvar", "Salvar", nullptr, &TPPrincipal::Menu_Edicion_Salvar},
    {"ME_Btn_Salvar", "Salvar", nullptr, &TPPrincipal::ME_Btn_Salvar},
    Icon::Save};
constexpr Command Multiple{
    {"Menu_Edicion_Multiple", "Respuesta múltiple", "Ctrl+M", &TPPrincipal::Menu_Edicion_Multiple},
    {},
    Icon::None,
    Checkable};
constexpr Command LoadPicture{
    {},
    {"Popup_CargarImagen", "Cargar imagen", nullptr, &TPPrincipal::Popup_CargarImagen},
    Icon::Picture};

// What the window shows.
constexpr Command ViewLibrary{{"Submenu_Ver_Libreria", "Librería", "Shift+F1"},
                              {"Barra_Interfaz_Ver_Libreria", "Librería"},
                              Icon::SidePanel,
                              Checkable | IconOnBarOnly};
constexpr Command ViewToolsBar{
    {"Submenu_Ver_BarraHerramientas", "Barra de herramientas", "Shift+F2"},
    {"Barra_Interfaz_Ver_BarraHerramientas", "Barra de herramientas"},
    Icon::Wrench,
    Checkable | IconOnBarOnly};
constexpr Command ViewInterfaceBar{{"Submenu_Ver_BarraInterfaz", "Barra de interfaz", "Shift+F3"},
                                   {"Barra_Interfaz_Ver_BarraInterfaz", "Barra de interfaz"},
                                   Icon::Bars,
                                   Checkable | IconOnBarOnly};
constexpr Command ViewEditionBar{{"Submenu_Ver_BarraEdicion", "Barra de edición", "Shift+F4"},
                                 {"Barra_Interfaz_Ver_BarraEdicion", "Barra de edición"},
                                 Icon::Pencil,
                                 Checkable | IconOnBarOnly};
constexpr Command ViewLibraryBar{{"Submenu_Ver_BarraLibreria", "Barra de librería", "Shift+F5"},
                                 {"Barra_Interfaz_Ver_BarraLibreria", "Barra de librería"},
                                 Icon::Books,
                                 Checkable | IconOnBarOnly};
constexpr Command ViewStatusBar{{"Submenu_Ver_BarraEstado", "Barra de estado", "Shift+F6"},
                                {"Barra_Interfaz_Ver_BarraEstado", "Barra de estado"},
                                Icon::StatusBar,
                                Checkable | IconOnBarOnly};
constexpr Command ViewSuggestionBar{
    {"Submenu_Ver_BarraSugerencias", "Barra de sugerencias", "Shift+F7"},
    {"Barra_Interfaz_Ver_BarraSugerencias", "Barra de sugerencias"},
    Icon::Bulb,
    Checkable | IconOnBarOnly};
constexpr Command ViewClock{{"Submenu_Ver_Reloj", "Reloj", "Shift+F8"},
                            {"Barra_Interfaz_Ver_Reloj", "Reloj"},
                            Icon::Clock,
                            Checkable | IconOnBarOnly};
constexpr Command ViewCharacters{{"Submenu_Ver_Caracteres", "Panel de caracteres", "Shift+F9"},
                                 {"Barra_Interfaz_Ver_Caracteres", "Panel de caracteres"},
                                 Icon::CharacterKey,
                                 Checkable | IconOnBarOnly};

// How the window looks.
constexpr Command Style{{"Submenu_Estilo", "Estilo"},
                        {"Barra_Interfaz_Estilo", "Estilo"},
                        Icon::Styles,
                        InstantPopup | IconOnBarOnly,
                        &Styles};
constexpr Command IconSize{{"Submenu_Interfaz_Iconos", "Iconos"},
                           {"Barra_Interfaz_Iconos", "Tamaño de iconos"},
                           Icon::IconSizes,
                           InstantPopup | IconOnBarOnly,
                           &IconSizes};
constexpr Command LibrarySide{{"Submenu_Interfaz_PosLib", "Posición de la librería"},
                              {"Barra_Interfaz_PosLib", "Posición de la librería"},
                              Icon::SidePanel,
                              InstantPopup | IconOnBarOnly,
                              &LibrarySides};
constexpr Command Mode{{"Submenu_Modo", "Modo"},
                       {"Barra_Interfaz_Modo", "Modo"},
                       Icon::Mode,
                       InstantPopup | IconOnBarOnly,
                       &Modes};
constexpr Command LockPanels{{"Submenu_Interfaz_Anclar", "Anclar paneles", "Ctrl+H"},
                             {"Barra_Tools_AnclarPaneles", "Anclar paneles", nullptr,
                              &TPPrincipal::Barra_Tools_AnclarPaneles},
                             Icon::Pin,
                             Checkable | IconOnBarOnly};
constexpr Command BackgroundColour{{"Submenu_Interfaz_Fondo", "Color de fondo...", "Ctrl+B"},
                                   {"Barra_Interfaz_Fondo", "Color de fondo"},
                                   Icon::Palette};

// Tools.
constexpr Command Options{
    {"Submenu_Tools_Opciones", "Opciones...", "Ctrl+O"},
    {"Barra_Tools_Opciones", "Opciones", nullptr, &TPPrincipal::Barra_Tools_Opciones},
    Icon::Gear};
constexpr Command Parameters{
    {"Submenu_Tools_Parametros", "Parámetros de un libro..."},
    {"Barra_Tools_Parametros", "Parámetros", nullptr, &TPPrincipal::Barra_Tools_Parametros},
    Icon::Table};
constexpr Command DefaultParameters{{"Submenu_Tools_ParamDefecto", "Parámetros por defecto..."}};
constexpr Command Language{{"Submenu_Idioma", "Idioma"}, {}, Icon::None, 0, &Languages};
constexpr Command LanguageDialog{
    {"Submenu_Tools_Idioma", "&Idioma/Language...", "Ctrl+D"},
    {"Barra_Tools_Idioma", "Idioma", nullptr, &TPPrincipal::Barra_Tools_Idioma},
    Icon::Globe};
constexpr Command PublicLibrary{
    {"Submenu_Tools_LibPublica", "Librería pública", "Ctrl+P"},
    {"Barra_Tools_LibPublica", "Lib. pública", nullptr, &TPPrincipal::Barra_Tools_LibPublica},
    Icon::Building};
constexpr Command News{{"Submenu_Tools_Noticias", "Noticias"}, {}, Icon::News};

// Chronometer.
constexpr Command ClockStartPause{
    {"Submenu_Crono_Encender", "Encender/Pausar", "Ctrl+S"}, {}, Icon::Play};
constexpr Command ClockReset{{"Submenu_Crono_Inicializar", "Inicializar", "Ctrl+I"}};
constexpr Command ClockColours{
    {"Submenu_Crono_CambiarColores", "Cambiar colores"}, {}, Icon::Palette};
constexpr Command ClockSetAlarm{
    {"Submenu_Crono_FijarAlarma", "Fijar alarma..."}, {}, Icon::None, Hidden};
constexpr Command ClockAlarmOff{
    {"Submenu_Crono_ApagarAlarma", "Apagar alarma"}, {}, Icon::None, Hidden};

// Help and the web.
constexpr Command HelpContents{
    {"Submenu_Ayuda_Contenido", "Contenido", "F1", &TPPrincipal::Submenu_Ayuda_Contenido},
    {"Barra_Tools_Ayuda", "Ayuda", nullptr, &TPPrincipal::Barra_Tools_Ayuda},
    Icon::Lifebuoy};
constexpr Command HelpSystem{{"Submenu_Ayuda_Sistema", "Sistema"}};
constexpr Command TipOfTheDay{
    {"Submenu_Ayuda_Tip", "Sugerencia del día", "Ctrl+T", &TPPrincipal::Submenu_Ayuda_Tip},
    {},
    Icon::Bulb};
constexpr Command Forum{{"Submenu_Ayuda_Foro", "Foro"},
                        {"Barra_Tools_Foro", "Foro", nullptr, &TPPrincipal::Barra_Tools_Foro},
                        Icon::Bubbles};
constexpr Command Faq{{"Submenu_Ayuda_FAQ", "Preguntas frecuentes"},
                      {"Barra_Tools_FAQ", "FAQ", nullptr, &TPPrincipal::Barra_Tools_FAQ},
                      Icon::Question};
constexpr Command Support{
    {"Submenu_Ayuda_Soporte", "Soporte"},
    {"Barra_Tools_Soporte", "Soporte", nullptr, &TPPrincipal::Barra_Tools_Soporte},
    Icon::Envelope};
constexpr Command WebPage{
    {"Submenu_Ayuda_Veltraxis", "Página web"},
    {"Barra_Tools_Veltraxis", "Página web", nullptr, &TPPrincipal::Barra_Tools_Veltraxis},
    Icon::House};
constexpr Command About{
    {"Submenu_Ayuda_AcercaDe", "Acerca de...", nullptr, &TPPrincipal::Submenu_Ayuda_AcercaDe},
    {},
    Icon::Info};

// The menus.
constexpr Entry ActiveShelfItems[] = {Separator, {&ExpandAll}, {&CollapseAll}};
constexpr MenuSpec ActiveShelf{"Submenu_Est_Activa", "Estantería activa", ActiveShelfItems};
constexpr MenuSpec ActiveBook{"Submenu_Libro_Activo", "Libro activo", {}};

constexpr Entry FileItems[] = {{&NewShelf}, {&NewBook}, {&AddBook}, Separator, {&Logout}, {&Exit}};
constexpr Entry ShelfItems[] = {submenu(ActiveShelf), Separator, {&RenameShelf}, {&DeleteShelf}};
constexpr Entry BookItems[] = {submenu(ActiveBook), Separator, {&SkipQuestion},
                               {&ResetStatistics},  Separator, {&RenameBook},
                               {&DeleteBook}};
constexpr Entry EditItems[] = {{&Insert}, {&Cut},  {&Copy},   {&Paste},
                               Separator, {&Save}, Separator, {&Multiple}};
constexpr Entry ViewItems[] = {
    {&ViewLibrary},    Separator,         {&ViewToolsBar},  {&ViewInterfaceBar},
    {&ViewEditionBar}, {&ViewLibraryBar}, {&ViewStatusBar}, {&ViewSuggestionBar},
    Separator,         {&ViewClock},      {&ViewCharacters}};
constexpr Entry InterfaceItems[] = {
    {&Style}, {&IconSize}, {&LibrarySide}, {&LockPanels}, {&BackgroundColour}, Separator, {&Mode}};
constexpr Entry ToolsMenuItems[] = {{&Options}, {&Parameters},    {&DefaultParameters},
                                    Separator,  {&Language},      {&LanguageDialog},
                                    Separator,  {&PublicLibrary}, {&News}};
constexpr Entry ClockItems[] = {{&ClockStartPause}, {&ClockReset},    Separator,
                                {&ClockColours},    {&ClockSetAlarm}, {&ClockAlarmOff}};
constexpr Entry UserItems[] = {{&ChangePassword}};
constexpr Entry HelpItems[] = {{&HelpContents}, {&HelpSystem}, {&TipOfTheDay}, Separator, {&Forum},
                               {&Faq},          {&Support},    {&WebPage},     Separator, {&About}};

constexpr MenuSpec MainMenus[] = {
    {"Menu_Archivo", "&Archivo", FileItems, &TPPrincipal::Menu_Archivo},
    {"Menu_Estanteria", "&Estantería", ShelfItems},
    {"Menu_Libro", "&Libro", BookItems},
    {"Menu_Edicion", "E&dición", EditItems, &TPPrincipal::Menu_Edicion},
    {"Menu_Ver", "&Ver", ViewItems},
    {"Menu_Interfaz", "&Interfaz", InterfaceItems},
    {"Menu_Herramientas", "&Herramientas", ToolsMenuItems},
    {"Menu_Cronometro", "&Cronómetro", ClockItems},
    {"Menu_Usuario", "&Usuario", UserItems, &TPPrincipal::Menu_Usuario},
    {"Menu_Ayuda", "A&yuda", HelpItems},
};

// The bars.
constexpr Entry ToolsBarItems[] = {
    {&LockPanels},    {&Options}, {&LanguageDialog}, {&Parameters}, Separator,
    {&PublicLibrary}, {&WebPage}, {&Support},        {&Forum},      {&Faq},
    {&HelpContents},  Separator,  {&Administration}, {&Logout},     {&Exit}};
constexpr Entry InterfaceBarItems[] = {{&ViewLibrary},
                                       {&ViewToolsBar},
                                       {&ViewInterfaceBar},
                                       {&ViewEditionBar},
                                       {&ViewLibraryBar},
                                       {&ViewStatusBar},
                                       {&ViewSuggestionBar},
                                       {&ViewClock},
                                       {&ViewCharacters},
                                       Separator,
                                       {&BackgroundColour},
                                       {&Style},
                                       {&IconSize},
                                       {&LibrarySide},
                                       {&Mode}};
constexpr Entry ShelfBarItems[] = {{&NewShelf}, {&RenameShelf}, {&DeleteShelf}};
constexpr Entry BookBarItems[] = {{&NewBook}, {&AddBook}, {&RenameBook}, {&DeleteBook}};
constexpr Entry EditionBarItems[] = {{&Insert}, {&Cut},    {&Copy},       {&Paste},
                                     {&Save},   Separator, {&LoadPicture}};

std::span<const Entry> barEntries(CommandBar which) {
    switch (which) {
    case CommandBar::Tools:
        return ToolsBarItems;
    case CommandBar::Interface:
        return InterfaceBarItems;
    case CommandBar::Shelves:
        return ShelfBarItems;
    case CommandBar::Books:
        return BookBarItems;
    case CommandBar::Edition:
        return EditionBarItems;
    }
    return {};
}

QAction* createAction(TPPrincipal& window, const Command& command, bool onBar, QObject* parent) {
    const Face& face = onBar ? command.bar : command.menu;
    auto* action = new QAction(QString::fromUtf8(face.text), parent);
    action->setObjectName(QLatin1String(face.name));
    if (face.keys) action->setShortcut(QKeySequence(QLatin1String(face.keys)));
    if (command.icon != Icon::None && (onBar || !(command.flags & IconOnBarOnly)))
        action->setIcon((command.flags & Checkable) && onBar ? toggleIcon(command.icon)
                                                             : icon(command.icon));
    action->setCheckable(command.flags & Checkable);
    action->setVisible(!(command.flags & Hidden));
    if (face.member) window.*face.member = action;
    return action;
}

// The choices as checkable items of which one holds, added to a menu.
void addChoices(QMenu& menu, const ChoiceList& list, bool onBar) {
    auto* group = new QActionGroup(&menu);
    const QString prefix = QLatin1String(onBar ? list.barPrefix : list.menuPrefix);
    for (const Choice& choice : list.choices) {
        auto* action = new QAction(QString::fromUtf8(choice.text), &menu);
        action->setObjectName(prefix + QLatin1String(choice.suffix));
        if (choice.keys && !onBar) action->setShortcut(QKeySequence(QLatin1String(choice.keys)));
        action->setCheckable(true);
        group->addAction(action);
        menu.addAction(action);
    }
}

QMenu* buildMenu(TPPrincipal& window, const MenuSpec& menuDef, QWidget* parent) {
    auto* menu = new QMenu(QString::fromUtf8(menuDef.title), parent);
    menu->setObjectName(QLatin1String(menuDef.name));
    for (const Entry& entry : menuDef.entries) {
        if (entry.sub) {
            menu->addMenu(buildMenu(window, *entry.sub, menu));
        } else if (!entry.command) {
            menu->addSeparator();
        } else if (const Command& command = *entry.command;
                   command.choices && command.choices->menuPrefix) {
            auto* choices = new QMenu(QString::fromUtf8(command.menu.text), menu);
            choices->setObjectName(QLatin1String(command.menu.name));
            addChoices(*choices, *command.choices, false);
            menu->addMenu(choices);
        } else {
            menu->addAction(createAction(window, command, false, menu));
        }
    }
    if (menuDef.member) window.*menuDef.member = menu;
    return menu;
}

} // namespace

void addMenus(TPPrincipal& window, QMenuBar& menuBar) {
    for (const MenuSpec& menuDef : MainMenus)
        menuBar.addMenu(buildMenu(window, menuDef, &menuBar));
    if (auto* shelves = menuBar.findChild<QMenu*>(QLatin1String(ActiveShelf.name)))
        addMirrorItems(*shelves, QStringLiteral("Submenu_Est_"), 2, 0, window.shelfMenuItems);
    if (auto* books = menuBar.findChild<QMenu*>(QLatin1String(ActiveBook.name)))
        addMirrorItems(*books, QStringLiteral("Submenu_Lib_"), 3, 4, window.bookMenuItems);
}

void addBarCommands(TPPrincipal& window, QToolBar& bar, CommandBar which) {
    for (const Entry& entry : barEntries(which)) {
        if (!entry.command) {
            bar.addSeparator();
            continue;
        }
        const Command& command = *entry.command;
        QAction* action = createAction(window, command, true, &bar);
        if (command.choices && command.choices->barPrefix) {
            auto* choices = new QMenu(QString::fromUtf8(command.choices->barMenuTitle), &bar);
            choices->setObjectName(QLatin1String(command.choices->barMenuName));
            addChoices(*choices, *command.choices, true);
            action->setMenu(choices);
        }
        bar.addAction(action);
        if (command.flags & InstantPopup)
            if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action)))
                button->setPopupMode(QToolButton::InstantPopup);
    }
}

void addMirrorItems(QMenu& menu, const QString& prefix, int digits, int withShortcuts,
                    std::span<QAction*> items) {
    QAction* before = menu.actions().value(0);
    for (int k = 1; k <= int(items.size()); ++k) {
        auto* action = new QAction(QStringLiteral("-"), &menu);
        action->setObjectName(prefix + QStringLiteral("%1").arg(k, digits, 10, QLatin1Char('0')));
        action->setProperty("tag", k);
        action->setVisible(false);
        if (k <= withShortcuts)
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+F%1").arg(k)));
        menu.insertAction(before, action);
        items[std::size_t(k - 1)] = action;
    }
}

} // namespace tessera
