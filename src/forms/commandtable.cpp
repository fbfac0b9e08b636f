/*
 * Builds the application's menus and tool bars from constant tables and records each QAction it
 * creates in a CommandTable, indexed by Command, so that callers can enable, show or check a
 * command wherever it appears. Each CommandSpec gives a command a menu face and a bar face.
 * MenuSpec and the bar lists set the order of the items, with submenus and separators, and a
 * ChoiceList adds a group of exclusive checkable items. CommandBuilder walks these tables:
 * addMenus builds the whole menu bar and then the hidden shelf and book mirror items, and
 * addBarCommands fills one tool bar per call. The table's queries read only what these builds have
 * stored.
 */
#include "forms/commandtable.h"

#include "forms/icons.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <span>

namespace tessera {

namespace {

// Bits combined in CommandSpec::flags. Checkable makes the item checkable and gives its bar copy
// the toggle icon. Hidden makes every item start invisible. InstantPopup also keeps the bar copy
// out of items(). IconOnBarOnly leaves the menu copy without an icon.
enum Flag : unsigned {
    Checkable = 1,
    Hidden = 2,
    InstantPopup = 4, // the bar button opens its drop-down at once
    IconOnBarOnly = 8,
};

// How a command shows in one place: the object name, the caption, the shortcut
// A face without a name is not there.
struct Face {
    // The object name, given through QLatin1String.
    const char* name = nullptr;
    // The caption, read as UTF-8 so that accented text survives.
    const char* text = nullptr;
    // Parsed by QKeySequence; null leaves the item with no shortcut.
    const char* keys = nullptr;
};

// The item's object name is the list's prefix followed by the suffix.
struct Choice {
    const char* suffix;
    const char* text;
    // addChoices applies the shortcut only when it builds the menu copy, so a bar copy of the same
    // choice has no shortcut.
    const char* keys = nullptr; // in the menus only
};

// Choices of which one holds, each item named by a prefix and its suffix: a submenu
// in the menus (when there is a menu prefix) and the drop-down of the bar button
// (when there is a bar prefix).
struct ChoiceList {
    // A null menuPrefix makes buildMenu add a plain item instead of a submenu of choices. A null
    // barPrefix gives the bar button no drop-down.
    const char* menuPrefix;
    const char* barPrefix;
    const char* barMenuName;
    const char* barMenuTitle;
    // The drop-down's object name and title, used only when barPrefix is set.
    std::span<const Choice> choices;
};

// A command: its menu item and its bar item. With choices, the menu face names
// the submenu that holds them.
struct CommandSpec {
    // Cast to std::size_t, this indexes items_ and choices_ in the table.
    Command id;
    Face menu{};
    Face bar{};
    Icon icon = Icon::None;
    unsigned flags = 0;
    // Null when the command has no choices; addChoices dereferences it, so both callers check it
    // first.
    const ChoiceList* choices = nullptr;
};

// Declared ahead because Entry points at MenuSpec while MenuSpec holds a span of Entry.
struct MenuSpec;

// A place in a menu or a bar: a command, a submenu, or (neither) a separator.
struct Entry {
    // buildMenu tests sub before command, so an entry with both set becomes a submenu. addBar
    // looks only at command, so a bar entry with only sub set would become a separator.
    const CommandSpec* command = nullptr;
    const MenuSpec* sub = nullptr;
};

// The title and entries of one menu; id is the slot in menus_ where buildMenu stores the finished
// QMenu.
struct MenuSpec {
    const char* name;
    const char* title;
    // May be empty, as in ActiveBook, whose items are all added later by addMirrorItems.
    std::span<const Entry> entries;
    CommandMenu id;
};

// The value-initialized Entry, with both pointers null, which every builder reads as a separator.
constexpr Entry Separator{};
// The entry keeps the address of menuDef, so menuDef must be an object with static storage, as
// every menu here is.
constexpr Entry submenu(const MenuSpec& menuDef) {
    return {nullptr, &menuDef};
}

// The choices.
constexpr Choice StyleItems[] = {
    {"XP", "XP"}, {"Office", "Office"}, {"Flat", "Plano"}, {"Personalizado", "Personalizado..."}};
// Suffixes use only ASCII letters because they become part of object names; the captions carry the
// accents.
constexpr Choice IconSizeItems[] = {{"Grandes", "Grandes"}, {"Pequenhos", "Pequeños"}};
// These shortcuts reach only the menu copies of the two choices.
constexpr Choice LibrarySideItems[] = {{"Izquierda", "A la izquierda", "Ctrl+L"},
                                       {"Derecha", "A la derecha", "Ctrl+R"}};
// The two modes offered by both the Interfaz menu and the interface bar.
constexpr Choice ModeItems[] = {{"Avanzado", "Avanzado"}, {"Basico", "Básico"}};
// Offered only in the menus, because the Languages list below has no bar prefix.
constexpr Choice LanguageItems[] = {
    {"Espanhol", "Español"}, {"Ingles", "English"}, {"Portugues", "Português"}};
// Insert and Paste share these choices; the prefixes keep the names apart, for example
// "Popup_ME_Insertar_Antes" and "Popup_ME_Pegar_Antes".
constexpr Choice BeforeAfterItems[] = {{"Antes", "Antes"}, {"Despues", "Después"}};

// With the "XP" choice, the menu item is named "Submenu_Estilo_XP" and the bar item
// "Barra_Interfaz_Estilo_XP".
constexpr ChoiceList Styles{"Submenu_Estilo_", "Barra_Interfaz_Estilo_",
                            "Barra_Interfaz_Estilo_Menu", "Estilo", StyleItems};
constexpr ChoiceList IconSizes{"Submenu_Interfaz_Iconos_", "Barra_Interfaz_Iconos_",
                               "Barra_Interfaz_Iconos_Menu", "Iconos", IconSizeItems};
constexpr ChoiceList LibrarySides{"Submenu_Interfaz_PosLib_", "Barra_Interfaz_PosLib_",
                                  "Barra_Interfaz_PosLib_Menu", "Librería", LibrarySideItems};
constexpr ChoiceList Modes{"Submenu_Modo_", "Barra_Interfaz_Modo_", "Barra_Interfaz_Modo_Menu",
                           "Modo", ModeItems};
// No bar prefix, so these choices are built only as the submenu of the Idioma item.
constexpr ChoiceList Languages{"Submenu_Idioma_", nullptr, nullptr, nullptr, LanguageItems};
// With no menu prefix, the Insert command stays a plain menu item carrying the Ins shortcut, and
// only its bar button gets this drop-down.
constexpr ChoiceList InsertPlaces{nullptr, "Popup_ME_Insertar_", "Popup_ME_Insertar", "Insertar",
                                  BeforeAfterItems};
constexpr ChoiceList PastePlaces{nullptr, "Popup_ME_Pegar_", "Popup_ME_Pegar", "Pegar",
                                 BeforeAfterItems};

// Shelves and books.
constexpr CommandSpec NewShelf{Command::NewShelf,
                               {"Submenu_Est_Nueva", "Nueva estantería...", "Ctrl+E"},
                               {"Barra_Lib_Est_Nueva", "Nueva"},
                               Icon::NewShelf};
// Commands listed in both a menu and a bar get two separate QActions, one built from each face.
constexpr CommandSpec RenameShelf{Command::RenameShelf,
                                  {"Submenu_Est_Renombrar", "Renombrar estantería..."},
                                  {"Barra_Lib_Est_Renombrar", "Renombrar"},
                                  Icon::RenameShelf};
constexpr CommandSpec DeleteShelf{Command::DeleteShelf,
                                  {"Submenu_Est_Eliminar", "Eliminar estantería..."},
                                  {"Barra_Lib_Est_Eliminar", "Eliminar"},
                                  Icon::DeleteShelf};
// With an empty bar face, no icon and no flags, this exists only as a menu item; no bar list
// refers to it.
constexpr CommandSpec ExpandAll{Command::ExpandAll, {"Submenu_Est_Todas", "Expandir todas"}};
constexpr CommandSpec CollapseAll{Command::CollapseAll, {"Submenu_Est_Ninguna", "Contraer todas"}};
constexpr CommandSpec NewBook{Command::NewBook,
                              {"Submenu_Libro_Nuevo", "Nuevo libro...", "Ctrl+N"},
                              {"Barra_Lib_Libro_Nuevo", "Nuevo"},
                              Icon::NewBook};
constexpr CommandSpec AddBook{Command::AddBook,
                              {"Submenu_Anhadir_Libro", "Añadir libro...", "Ctrl+A"},
                              {"Barra_Lib_Anhadir_Libro", "Añadir"},
                              Icon::AddBook};
constexpr CommandSpec RenameBook{Command::RenameBook,
                                 {"Submenu_Libro_Renombrar", "Renombrar libro..."},
                                 {"Barra_Lib_Libro_Renombrar", "Renombrar"},
                                 Icon::RenameBook};
constexpr CommandSpec DeleteBook{Command::DeleteBook,
                                 {"Submenu_Libro_Eliminar", "Eliminar libro..."},
                                 {"Barra_Lib_Libro_Eliminar", "Eliminar"},
                                 Icon::DeleteBook};
constexpr CommandSpec SkipQuestion{Command::SkipQuestion,
                                   {"Submenu_Libro_SaltarPregunta", "Saltar pregunta", "Ctrl+Z"}};
constexpr CommandSpec ResetStatistics{
    Command::ResetStatistics, {"Submenu_Libro_IniEstadisticas", "Inicializar estadísticas"}};

// Session.
constexpr CommandSpec Logout{Command::Logout,

                             {"Submenu_Logout", "&Logout"},
                             {"Barra_Tools_Logout", "Logout"},
                             Icon::Logout};
// Icon::Power is shown on both faces because the command has no IconOnBarOnly flag.
constexpr CommandSpec Exit{
    Command::Exit, {"Submenu_Salir", "&Salir"}, {"Barra_Tools_Salir", "Salir"}, Icon::Power};
constexpr CommandSpec ChangePassword{Command::ChangePassword,

                                     {"Submenu_Cambio_Contrasenha", "Cambio de contraseña"},
                                     {},
                                     Icon::Key};
// The empty menu face is harmless because no menu lists this command; it is built only on the
// tools bar.
constexpr CommandSpec Administration{Command::Administration,

                                     {},
                                     {"Barra_Tools_Admin", "Administración"},
                                     Icon::Admin};

// Record editing.
constexpr CommandSpec Insert{Command::Insert,

                             {"Menu_Edicion_Insertar", "Insertar", "Ins"},
                             {"ME_Btn_Insertar", "Insertar"},
                             Icon::NewRecord,
                             0,
                             &InsertPlaces};
// No flags, so both copies are plain, enabled and visible, and both carry the scissors icon.
constexpr CommandSpec Cut{
    Command::Cut, {"Menu_Edicion_Cortar", "Cortar"}, {"ME_Btn_Cortar", "Cortar"}, Icon::Scissors};
constexpr CommandSpec Copy{Command::Copy,

                           {"Menu_Edicion_Copiar", "Copiar"},
                           {"ME_Btn_Copiar", "Copiar"},
                           Icon::Copy};
constexpr CommandSpec Paste{
    Command::Paste, {"Menu_Edicion_Pegar", "Pegar"}, {"ME_Btn_Pegar", "Pegar"}, Icon::Paste, 0,
    &PastePlaces};
constexpr CommandSpec Save{Command::Save,

                           {"Menu_Edicion_Salvar", "Salvar"},
                           {"ME_Btn_Salvar", "Salvar"},
                           Icon::Save};
// Checkable with no icon, so the menu item shows a check mark; it has no bar face.
constexpr CommandSpec Multiple{Command::Multiple,

                               {"Menu_Edicion_Multiple", "Respuesta múltiple", "Ctrl+M"},
                               {},
                               Icon::None,
                               Checkable};
// A bar-only command, placed at the end of the edition bar.
constexpr CommandSpec LoadPicture{Command::LoadPicture,

                                  {},
                                  {"Popup_CargarImagen", "Cargar imagen"},
                                  Icon::Picture};

// What the window shows.
constexpr CommandSpec ViewLibrary{Command::ViewLibrary,
                                  {"Submenu_Ver_Libreria", "Librería", "Shift+F1"},
                                  {"Barra_Interfaz_Ver_Libreria", "Librería"},
                                  Icon::SidePanel,
                                  Checkable | IconOnBarOnly};
// Checkable together with IconOnBarOnly: the menu item shows only a check mark, while the bar item
// shows toggleIcon(Icon::Wrench).
constexpr CommandSpec ViewToolsBar{
    Command::ViewToolsBar,

    {"Submenu_Ver_BarraHerramientas", "Barra de herramientas", "Shift+F2"},
    {"Barra_Interfaz_Ver_BarraHerramientas", "Barra de herramientas"},
    Icon::Wrench,
    Checkable | IconOnBarOnly};
constexpr CommandSpec ViewInterfaceBar{
    Command::ViewInterfaceBar,
    {"Submenu_Ver_BarraInterfaz", "Barra de interfaz", "Shift+F3"},
    {"Barra_Interfaz_Ver_BarraInterfaz", "Barra de interfaz"},
    Icon::Bars,
    Checkable | IconOnBarOnly};
constexpr CommandSpec ViewEditionBar{Command::ViewEditionBar,
                                     {"Submenu_Ver_BarraEdicion", "Barra de edición", "Shift+F4"},
                                     {"Barra_Interfaz_Ver_BarraEdicion", "Barra de edición"},
                                     Icon::Pencil,
                                     Checkable | IconOnBarOnly};
constexpr CommandSpec ViewLibraryBar{Command::ViewLibraryBar,
                                     {"Submenu_Ver_BarraLibreria", "Barra de librería", "Shift+F5"},
                                     {"Barra_Interfaz_Ver_BarraLibreria", "Barra de librería"},
                                     Icon::Books,
                                     Checkable | IconOnBarOnly};
constexpr CommandSpec ViewStatusBar{Command::ViewStatusBar,
                                    {"Submenu_Ver_BarraEstado", "Barra de estado", "Shift+F6"},
                                    {"Barra_Interfaz_Ver_BarraEstado", "Barra de estado"},
                                    Icon::StatusBar,
                                    Checkable | IconOnBarOnly};
constexpr CommandSpec ViewSuggestionBar{
    Command::ViewSuggestionBar,

    {"Submenu_Ver_BarraSugerencias", "Barra de sugerencias", "Shift+F7"},
    {"Barra_Interfaz_Ver_BarraSugerencias", "Barra de sugerencias"},
    Icon::Bulb,
    Checkable | IconOnBarOnly};
constexpr CommandSpec ViewClock{Command::ViewClock,
                                {"Submenu_Ver_Reloj", "Reloj", "Shift+F8"},
                                {"Barra_Interfaz_Ver_Reloj", "Reloj"},
                                Icon::Clock,
                                Checkable | IconOnBarOnly};
constexpr CommandSpec ViewCharacters{Command::ViewCharacters,
                                     {"Submenu_Ver_Caracteres", "Panel de caracteres", "Shift+F9"},
                                     {"Barra_Interfaz_Ver_Caracteres", "Panel de caracteres"},
                                     Icon::CharacterKey,
                                     Checkable | IconOnBarOnly};

// How the window looks.
constexpr CommandSpec Style{
    Command::Style, {"Submenu_Estilo", "Estilo"}, {"Barra_Interfaz_Estilo", "Estilo"},
    Icon::Styles,   InstantPopup | IconOnBarOnly, &Styles};
// The menu face names the submenu of choices. The bar button opens the same choices at once and
// runs nothing itself.
constexpr CommandSpec IconSize{Command::IconSize,
                               {"Submenu_Interfaz_Iconos", "Iconos"},
                               {"Barra_Interfaz_Iconos", "Tamaño de iconos"},
                               Icon::IconSizes,
                               InstantPopup | IconOnBarOnly,
                               &IconSizes};
constexpr CommandSpec LibrarySide{Command::LibrarySide,
                                  {"Submenu_Interfaz_PosLib", "Posición de la librería"},
                                  {"Barra_Interfaz_PosLib", "Posición de la librería"},
                                  Icon::SidePanel,
                                  InstantPopup | IconOnBarOnly,
                                  &LibrarySides};
constexpr CommandSpec Mode{
    Command::Mode, {"Submenu_Modo", "Modo"},     {"Barra_Interfaz_Modo", "Modo"},
    Icon::Mode,    InstantPopup | IconOnBarOnly, &Modes};
// Checkable but without choices, so setChecked reaches both its menu item and its bar item.
constexpr CommandSpec LockPanels{Command::LockPanels,
                                 {"Submenu_Interfaz_Anclar", "Anclar paneles", "Ctrl+H"},
                                 {"Barra_Tools_AnclarPaneles", "Anclar paneles"},
                                 Icon::Pin,
                                 Checkable | IconOnBarOnly};
constexpr CommandSpec BackgroundColour{Command::BackgroundColour,
                                       {"Submenu_Interfaz_Fondo", "Color de fondo...", "Ctrl+B"},
                                       {"Barra_Interfaz_Fondo", "Color de fondo"},
                                       Icon::Palette};

// Tools.
constexpr CommandSpec Options{Command::Options,

                              {"Submenu_Tools_Opciones", "Opciones...", "Ctrl+O"},
                              {"Barra_Tools_Opciones", "Opciones"},
                              Icon::Gear};
constexpr CommandSpec Parameters{Command::Parameters,

                                 {"Submenu_Tools_Parametros", "Parámetros de un libro..."},
                                 {"Barra_Tools_Parametros", "Parámetros"},
                                 Icon::Table};
constexpr CommandSpec DefaultParameters{
    Command::DefaultParameters, {"Submenu_Tools_ParamDefecto", "Parámetros por defecto..."}};
// Choices without a bar face: buildMenu turns the Idioma item into a submenu of the three
// languages.
constexpr CommandSpec Language{Command::Language, {"Submenu_Idioma", "Idioma"}, {}, Icon::None, 0,
                               &Languages};
constexpr CommandSpec LanguageDialog{Command::LanguageDialog,

                                     {"Submenu_Tools_Idioma", "&Idioma/Language...", "Ctrl+D"},
                                     {"Barra_Tools_Idioma", "Idioma"},
                                     Icon::Globe};
constexpr CommandSpec PublicLibrary{Command::PublicLibrary,

                                    {"Submenu_Tools_LibPublica", "Librería pública", "Ctrl+P"},
                                    {"Barra_Tools_LibPublica", "Lib. pública"},
                                    Icon::Building};
constexpr CommandSpec News{Command::News, {"Submenu_Tools_Noticias", "Noticias"}, {}, Icon::News};

// Chronometer.
constexpr CommandSpec ClockStartPause{Command::ClockStartPause,

                                      {"Submenu_Crono_Encender", "Encender/Pausar", "Ctrl+S"},
                                      {},
                                      Icon::Play};
constexpr CommandSpec ClockReset{Command::ClockReset,
                                 {"Submenu_Crono_Inicializar", "Inicializar", "Ctrl+I"}};
constexpr CommandSpec ClockColours{Command::ClockColours,

                                   {"Submenu_Crono_CambiarColores", "Cambiar colores"},
                                   {},
                                   Icon::Palette};
// Built invisible through the Hidden flag; setVisible can show this item and its twin below later.
constexpr CommandSpec ClockSetAlarm{Command::ClockSetAlarm,

                                    {"Submenu_Crono_FijarAlarma", "Fijar alarma..."},
                                    {},
                                    Icon::None,
                                    Hidden};
constexpr CommandSpec ClockAlarmOff{Command::ClockAlarmOff,

                                    {"Submenu_Crono_ApagarAlarma", "Apagar alarma"},
                                    {},
                                    Icon::None,
                                    Hidden};

// Help and the web.
constexpr CommandSpec HelpContents{Command::HelpContents,

                                   {"Submenu_Ayuda_Contenido", "Contenido", "F1"},
                                   {"Barra_Tools_Ayuda", "Ayuda"},
                                   Icon::Lifebuoy};
// A menu-only command with neither an icon nor a shortcut.
constexpr CommandSpec HelpSystem{Command::HelpSystem, {"Submenu_Ayuda_Sistema", "Sistema"}};
constexpr CommandSpec TipOfTheDay{Command::TipOfTheDay,

                                  {"Submenu_Ayuda_Tip", "Sugerencia del día", "Ctrl+T"},
                                  {},
                                  Icon::Bulb};
constexpr CommandSpec Forum{
    Command::Forum, {"Submenu_Ayuda_Foro", "Foro"}, {"Barra_Tools_Foro", "Foro"}, Icon::Bubbles};
constexpr CommandSpec Faq{Command::Faq,
                          {"Submenu_Ayuda_FAQ", "Preguntas frecuentes"},
                          {"Barra_Tools_FAQ", "FAQ"},
                          Icon::Question};
constexpr CommandSpec Support{Command::Support,

                              {"Submenu_Ayuda_Soporte", "Soporte"},
                              {"Barra_Tools_Soporte", "Soporte"},
                              Icon::Envelope};
constexpr CommandSpec WebPage{Command::WebPage,

                              {"Submenu_Ayuda_Veltraxis", "Página web"},
                              {"Barra_Tools_Veltraxis", "Página web"},
                              Icon::House};
constexpr CommandSpec About{Command::About,

                            {"Submenu_Ayuda_AcercaDe", "Acerca de..."},
                            {},
                            Icon::Info};

// The menus.
constexpr Entry ActiveShelfItems[] = {Separator, {&ExpandAll}, {&CollapseAll}};
// The menu starts with a separator. The mirror items are inserted before it, so the shelves end up
// above the separator and the expand and collapse items below it.
constexpr MenuSpec ActiveShelf{"Submenu_Est_Activa", "Estantería activa", ActiveShelfItems,
                               CommandMenu::ActiveShelf};
// No entries: addMenus fills this menu only with mirror items, appended because the menu has no
// first action to insert before.
constexpr MenuSpec ActiveBook{"Submenu_Libro_Activo", "Libro activo", {}, CommandMenu::ActiveBook};

constexpr Entry FileItems[] = {{&NewShelf}, {&NewBook}, {&AddBook}, Separator, {&Logout}, {&Exit}};
constexpr Entry ShelfItems[] = {submenu(ActiveShelf), Separator, {&RenameShelf}, {&DeleteShelf}};
// The Libro activo submenu comes first, followed by separated groups of book commands.
constexpr Entry BookItems[] = {submenu(ActiveBook), Separator, {&SkipQuestion},
                               {&ResetStatistics},  Separator, {&RenameBook},
                               {&DeleteBook}};
// Insert and Paste come out as plain items here, since their choice lists have no menu prefix.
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

// The menus are added to the menu bar in this order, each built recursively with its submenus.
constexpr MenuSpec MainMenus[] = {
    {"Menu_Archivo", "&Archivo", FileItems, CommandMenu::File},
    {"Menu_Estanteria", "&Estantería", ShelfItems, CommandMenu::Shelf},
    {"Menu_Libro", "&Libro", BookItems, CommandMenu::Book},
    {"Menu_Edicion", "E&dición", EditItems, CommandMenu::Edit},
    {"Menu_Ver", "&Ver", ViewItems, CommandMenu::View},
    {"Menu_Interfaz", "&Interfaz", InterfaceItems, CommandMenu::Interface},
    {"Menu_Herramientas", "&Herramientas", ToolsMenuItems, CommandMenu::Tools},
    {"Menu_Cronometro", "&Cronómetro", ClockItems, CommandMenu::Clock},
    {"Menu_Usuario", "&Usuario", UserItems, CommandMenu::User},
    {"Menu_Ayuda", "A&yuda", HelpItems, CommandMenu::Help},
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

// Any value not listed returns an empty span, so addBar then adds nothing beyond a possible
// drop-down.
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

// Hidden mirror items of the shelves or the books at the top of a menu, named with the
// prefix and the number with leading zeros and tagged with the number; the first ones
// may carry the Ctrl+F1.. shortcuts.
void addMirrorItems(QMenu& menu, const QString& prefix, int digits, int withShortcuts,
                    std::span<QAction*> items) {
    // The first action already in the menu, or null when the menu is empty, in which case
    // insertAction appends. Inserting each new item before this same action keeps the items in the
    // order 1, 2, 3.
    QAction* before = menu.actions().value(0);
    // The number of items comes from the size of the span, which is the table's array.
    for (int k = 1; k <= int(items.size()); ++k) {
        // Each item starts with the caption "-" and invisible; other code gives it real text and
        // shows it.
        auto* action = new QAction(QStringLiteral("-"), &menu);
        // Zero-padded to the given width; with "Submenu_Lib_", 3 digits and k = 7, the name is
        // "Submenu_Lib_007".
        action->setObjectName(prefix + QStringLiteral("%1").arg(k, digits, 10, QLatin1Char('0')));
        action->setProperty("tag", k);
        action->setVisible(false);
        // Only the menu books pass 4, so books 1 to 4 get Ctrl+F1 to Ctrl+F4; every other call
        // passes 0.
        if (k <= withShortcuts)
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+F%1").arg(k)));
        menu.insertAction(before, action);
        // The span is zero-based while k starts at 1, so item k goes into slot k-1, the slot that
        // shelfItem and bookItem read.
        items[std::size_t(k - 1)] = action;
    }
}

// A drop-down of the library bar: a button that opens the list of its items.
QToolButton* addDropDown(QToolBar& bar, const char* name, const char* caption) {
    auto* button = new QToolButton(&bar);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(caption));
    // A width in pixels that keeps the button wide enough for its caption.
    button->setMinimumWidth(120);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    // The QMenu is parented to the button, and addBar later fills it with the mirror items.
    button->setMenu(new QMenu(button));
    bar.addWidget(button);
    return button;
}

// Each shelfItems_ and bookItems_ holds one array per place: slot 0 for the menus, slot 1 for the
// bar drop-downs.
std::size_t slot(MirrorPlace place) {
    return place == MirrorPlace::Menu ? 0 : 1;
}

} // namespace

// Builds the items of the table and keeps each under its enumerator.
struct CommandBuilder {
    // Every member function below writes its results into this table's arrays.
    CommandTable& table;

    // Picks the face for where the item goes. An icon is set when one is given and the item is
    // either on a bar or not marked IconOnBarOnly; checkable bar items get toggleIcon and all
    // others get icon(). For ViewClock, the menu item gets no icon and the bar item gets
    // toggleIcon(Icon::Clock).
    QAction* createAction(const CommandSpec& command, bool onBar, QObject* parent) {
        const Face& face = onBar ? command.bar : command.menu;
        auto* action = new QAction(QString::fromUtf8(face.text), parent);
        action->setObjectName(QLatin1String(face.name));
        if (face.keys) action->setShortcut(QKeySequence(QLatin1String(face.keys)));
        if (command.icon != Icon::None && (onBar || !(command.flags & IconOnBarOnly)))
            action->setIcon((command.flags & Checkable) && onBar ? toggleIcon(command.icon)
                                                                 : icon(command.icon));
        action->setCheckable(command.flags & Checkable);
        action->setVisible(!(command.flags & Hidden));
        return action;
    }

    // The choices as checkable items of which one holds, added to a menu.
    void addChoices(QMenu& menu, const CommandSpec& command, bool onBar) {
        // Precondition: the command has choices. Both callers check this before calling.
        const ChoiceList& list = *command.choices;
        // A fresh group owned by this menu, so the menu copy and the bar copy of a list are
        // separate groups: checking one copy does not uncheck the other's items.
        auto* group = new QActionGroup(&menu);
        const QString prefix = QLatin1String(onBar ? list.barPrefix : list.menuPrefix);
        // One Faces per choice, shared by the menu build and the bar build. resize keeps entries
        // that already exist, so the second build fills the other half. For Style, the menu build
        // sets kept[k].menu and the bar build sets kept[k].bar.
        std::vector<CommandTable::Faces>& kept = table.choices_[std::size_t(command.id)];
        kept.resize(list.choices.size());
        for (std::size_t k = 0; k < list.choices.size(); ++k) {
            const Choice& choice = list.choices[k];
            auto* action = new QAction(QString::fromUtf8(choice.text), &menu);
            action->setObjectName(prefix + QLatin1String(choice.suffix));
            if (choice.keys && !onBar)
                action->setShortcut(QKeySequence(QLatin1String(choice.keys)));
            action->setCheckable(true);
            group->addAction(action);
            menu.addAction(action);
            (onBar ? kept[k].bar : kept[k].menu) = action;
        }
    }

    // Builds submenus before their parents finish, each parented to the menu that holds it, and
    // records every finished menu under its id.
    QMenu* buildMenu(const MenuSpec& menuDef, QWidget* parent) {
        auto* menu = new QMenu(QString::fromUtf8(menuDef.title), parent);
        menu->setObjectName(QLatin1String(menuDef.name));
        for (const Entry& entry : menuDef.entries) {
            if (entry.sub) {
                menu->addMenu(buildMenu(*entry.sub, menu));
            } else if (!entry.command) {
                menu->addSeparator();
            } else if (const CommandSpec& command = *entry.command;
                       command.choices && command.choices->menuPrefix) {
                // The submenu only offers the choices; they run.
                auto* choices = new QMenu(QString::fromUtf8(command.menu.text), menu);
                choices->setObjectName(QLatin1String(command.menu.name));
                addChoices(*choices, command, false);
                // The command's menu face is the submenu's own menu action.
                auto& faces = table.items_[std::size_t(command.id)];
                faces.menu = menu->addMenu(choices);
                // menuOpens keeps this opener out of items(), so setChecked skips it, while
                // everyItem and so setEnabled and setVisible still include it.
                faces.menuOpens = true;
            } else {
                // Plain commands, including those whose choices exist only on the bar.
                QAction* action = createAction(command, false, menu);
                table.items_[std::size_t(command.id)].menu = action;
                menu->addAction(action);
            }
        }
        // Stored after the entries, so nested menus are recorded before their parent. addMenus
        // relies on ActiveShelf and ActiveBook being recorded here.
        table.menus_[std::size_t(menuDef.id)] = menu;
        return menu;
    }

    // Fills one bar. The shelf and book bars first get a drop-down of mirror items at their left,
    // then the commands from barEntries.
    void addBar(QToolBar& bar, CommandBar which) {
        if (which == CommandBar::Shelves) {
            table.shelfDropDown_ = addDropDown(bar, "Barra_Lib_Est_Activa", "Estantería");
            // The bar copies of the shelves are named "Barra_Lib_Est_01" and onward, with no
            // shortcuts.
            addMirrorItems(*table.shelfDropDown_->menu(), QStringLiteral("Barra_Lib_Est_"), 2, 0,
                           table.shelfItems_[slot(MirrorPlace::Bar)]);
        } else if (which == CommandBar::Books) {
            table.bookDropDown_ = addDropDown(bar, "Barra_Lib_Libro_Activo", "Libro");
            // Book copies use three digits, for example "Barra_Lib_Libro_001".
            addMirrorItems(*table.bookDropDown_->menu(), QStringLiteral("Barra_Lib_Libro_"), 3, 0,
                           table.bookItems_[slot(MirrorPlace::Bar)]);
        }
        for (const Entry& entry : barEntries(which)) {
            if (!entry.command) {
                bar.addSeparator();
                continue;
            }
            const CommandSpec& command = *entry.command;
            // A new action, separate from the menu copy, parented to the bar.
            QAction* action = createAction(command, true, &bar);
            if (command.choices && command.choices->barPrefix) {
                auto* choices = new QMenu(QString::fromUtf8(command.choices->barMenuTitle), &bar);
                choices->setObjectName(QLatin1String(command.choices->barMenuName));
                addChoices(*choices, command, true);
                // Done before the action is added to the bar, so the button the bar creates for it
                // already has this menu.
                action->setMenu(choices);
            }
            // The bar creates the button for the action here; widgetForAction below can find it
            // only after this call.
            bar.addAction(action);
            auto& faces = table.items_[std::size_t(command.id)];
            // Storing the action overwrites any earlier bar copy of the same command.
            faces.bar = action;
            // A button that opens its choices at once only offers them; it runs nothing.
            if (command.flags & InstantPopup) {
                // barOpens keeps the button out of items(), so setChecked never touches it.
                faces.barOpens = true;
                // The cast returns null when the action has no button, and the popup mode then
                // stays unchanged.
                if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action)))
                    button->setPopupMode(QToolButton::InstantPopup);
            }
        }
    }
};

// One builder is used for all the menus. The mirror items are added only afterwards, because
// menu() must find the two submenus recorded by buildMenu. The shelves get two-digit names and no
// shortcuts; the books get three-digit names, and the first four books get shortcuts.
void CommandTable::addMenus(QMenuBar& menuBar) {
    CommandBuilder builder{*this};
    for (const MenuSpec& menuDef : MainMenus)
        menuBar.addMenu(builder.buildMenu(menuDef, &menuBar));
    addMirrorItems(*menu(CommandMenu::ActiveShelf), QStringLiteral("Submenu_Est_"), 2, 0,
                   shelfItems_[slot(MirrorPlace::Menu)]);
    addMirrorItems(*menu(CommandMenu::ActiveBook), QStringLiteral("Submenu_Lib_"), 3, 4,
                   bookItems_[slot(MirrorPlace::Menu)]);
}

// Each call fills one bar, and so only the bar halves of the entries in items_ and choices_ that
// the bar's commands use.
void CommandTable::addBarCommands(QToolBar& bar, CommandBar which) {
    CommandBuilder{*this}.addBar(bar, which);
}

// The stored menu item, or for a command with menu choices its submenu action; no range check is
// made on the command.
QAction* CommandTable::menuItem(Command command) const {
    return items_[std::size_t(command)].menu;
}

QAction* CommandTable::barItem(Command command) const {
    return items_[std::size_t(command)].bar;
}

// Only the items that can carry a check mark. For Style, the menu face is a submenu and the bar
// face is an instant drop-down, so the list is empty and setChecked(Style) changes nothing.
QList<QAction*> CommandTable::items(Command command) const {
    const Faces& faces = items_[std::size_t(command)];
    QList<QAction*> found;
    if (faces.menu && !faces.menuOpens) found << faces.menu;
    if (faces.bar && !faces.barOpens) found << faces.bar;
    return found;
}

// Every action built for the command, openers and choices included. For Style, that is its submenu
// action, its bar button and the four choices in both places: ten actions.
QList<QAction*> CommandTable::everyItem(Command command) const {
    QList<QAction*> found;
    for (QAction* item : {menuItem(command), barItem(command)})
        if (item) found << item;
    for (int k = 0; k < choiceCount(command); ++k)
        found << choiceItems(command, k);
    return found;
}

// 0 for commands without choices, because nothing was ever resized for them.
int CommandTable::choiceCount(Command command) const {
    return int(choices_[std::size_t(command)].size());
}

QList<QAction*> CommandTable::choiceItems(Command command, int k) const {
    QList<QAction*> found;
    const std::vector<Faces>& choices = choices_[std::size_t(command)];
    // An index out of range yields an empty list instead of failing.
    if (k < 0 || k >= int(choices.size())) return found;
    for (QAction* item : {choices[std::size_t(k)].menu, choices[std::size_t(k)].bar})
        if (item) found << item;
    return found;
}

QMenu* CommandTable::menu(CommandMenu which) const {
    return menus_[std::size_t(which)];
}

// Reaches every copy and every choice, so a disabled list cannot be opened from either the menu or
// the bar.
void CommandTable::setEnabled(Command command, bool on) const {
    for (QAction* item : everyItem(command))
        item->setEnabled(on);
}

void CommandTable::setVisible(Command command, bool on) const {
    for (QAction* item : everyItem(command))
        item->setVisible(on);
}

// Uses items(), not everyItem, so a single choice is checked through choiceItems instead.
void CommandTable::setChecked(Command command, bool on) const {
    for (QAction* item : items(command))
        item->setChecked(on);
}

// k starts at 1, matching each item's tag and the number in its name; a k out of range gives null.
QAction* CommandTable::shelfItem(MirrorPlace place, int k) const {
    return k >= 1 && k <= ShelfItems ? shelfItems_[slot(place)][std::size_t(k - 1)] : nullptr;
}

// Book item k in the chosen place, read from slot k-1; null when k is out of range.
QAction* CommandTable::bookItem(MirrorPlace place, int k) const {
    return k >= 1 && k <= BookItems ? bookItems_[slot(place)][std::size_t(k - 1)] : nullptr;
}

} // namespace tessera
