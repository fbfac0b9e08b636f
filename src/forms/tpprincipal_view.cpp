// The main window's view: its geometry for its size, the bars and panels shown from
// the preferences with their items marked, the style, icon size, library side,
// locked bars, mode and titles.
#include "editing/recordediting.h"
#include "forms/interfacestyle.h"
#include "forms/librarymirrors.h"
#include "forms/pages/editorpage.h"
#include "forms/pages/parameterspage.h"
#include "forms/statuspanes.h"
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

// A view preference with its command (a menu item and its twin on the interface bar).
struct ViewToggle {
    Command command;
    Flag flag; // null for the edition bar, whose preference has three states
};

constexpr ViewToggle ViewToggles[] = {
    {Command::ViewLibrary, &Settings::Interface::showLibrary},
    {Command::ViewToolsBar, &Settings::Interface::showToolsBar},
    {Command::ViewInterfaceBar, &Settings::Interface::showInterfaceBar},
    {Command::ViewEditionBar, nullptr},
    {Command::ViewLibraryBar, &Settings::Interface::showLibraryBar},
    {Command::ViewStatusBar, &Settings::Interface::showStatusBar},
    {Command::ViewSuggestionBar, &Settings::Interface::showSuggestionBar},
    {Command::ViewClock, &Settings::Interface::showChronometer},
    {Command::ViewCharacters, &Settings::Interface::showCharacterPalette},
};

// A command of choices and the setting value each choice stands for, in the table's order.
struct ChoiceGroup {
    Command command;
    int Settings::Interface::*setting;
    std::initializer_list<int> values;
};

const ChoiceGroup StyleGroup{Command::Style, &Settings::Interface::interfaceStyle, {0, 1, 2, 3}};
const ChoiceGroup IconSizeGroup{Command::IconSize, &Settings::Interface::iconSize, {0, 1}};
// The menus list the left side first; the setting keeps 0 for the right.
const ChoiceGroup LibrarySideGroup{
    Command::LibrarySide, &Settings::Interface::libraryPosition, {1, 0}};
const ChoiceGroup ModeGroup{Command::Mode, &Settings::Interface::workingMode, {0, 1}};

} // namespace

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
        commands_.onTriggered(toggle.command, this, flip);
    }
    const auto choose = [this, &s](const ChoiceGroup& group, auto apply) {
        int k = 0;
        for (const int value : group.values)
            commands_.onChoice(group.command, k++, this, guarded(s, [&s, &group, value, apply] {
                                   s.ui.*group.setting = value;
                                   apply();
                               }));
    };
    choose(StyleGroup, [this] { chooseStyle(); });
    choose(IconSizeGroup, [this] { applyInterfaceStyle(app_); });
    choose(LibrarySideGroup, [this] { applyLibrarySide(); });
    choose(ModeGroup, [this] { applyMode(); });

    const auto lock = guarded(s, [this, &s] {
        s.ui.anchoredPanels = !s.ui.anchoredPanels;
        applyLockPanels();
    });
    commands_.onTriggered(Command::LockPanels, this, lock);
    const auto colour = guarded(s, [this] { chooseBackgroundColour(); });
    commands_.onTriggered(Command::BackgroundColour, this, colour);

    // The edition bar and the editing commands follow the page on show.
    for (QTabWidget* pages : {Pagina_Izquierda, Pagina_Derecha})
        connect(pages, &QTabWidget::currentChanged, this, [this] { applyViewSettings(); });
}

void TPPrincipal::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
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
    commands_.setEnabled(Command::ViewLibrary, layout.libraryFits);
    layoutDesk(layout.desk.width(), layout.desk.height());
    statusPanes_->layoutFor(width());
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
    commands_.setEnabled(Command::ViewLibrary, wide);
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
    if (editor.Barra_Reloj) editor.Barra_Reloj->setVisible(s.ui.showChronometer);
    if (editor.Barra_Caracteres)
        editor.Barra_Caracteres->setVisible(s.ui.showEditorCharacterPalette);

    for (const ViewToggle& toggle : ViewToggles) {
        const bool on = toggle.flag ? s.ui.*toggle.flag : s.ui.editingBar != 1;
        commands_.setChecked(toggle.command, on);
    }
    editorPage().refreshCommands(onEditorPage);
    applyDefaultsButton();
    markChoices();
    if (resizeAfterwards) applyGeometry();
}

// The frame's editing items as the editor page decides them.
void TPPrincipal::applyEditingCommands(const EditingCommands& commands) {
    const CommandTable& c = commands_;
    // The bar's cut and copy may differ from the menu's (the page decides).
    c.menuItem(Command::Copy)->setEnabled(commands.copy);
    c.barItem(Command::Copy)->setEnabled(commands.copyBar);
    c.menuItem(Command::Cut)->setEnabled(commands.cut);
    c.barItem(Command::Cut)->setEnabled(commands.cutBar);
    c.setEnabled(Command::Insert, commands.insert);
    c.setEnabled(Command::Paste, commands.paste);
    c.setEnabled(Command::Save, commands.save);
    c.setEnabled(Command::Multiple, commands.multiple);
    // The cover's picture may change on any page of an unlocked book.
    c.setEnabled(Command::LoadPicture, app_.bookOpen() && !editLocked());
    // The drop-downs mark the place Insert and Paste use: choice 0 before, 1 after.
    const bool before = app_.bookOpen() && app_.editing().insertPlace() == InsertPlace::Before;
    for (const Command command : {Command::Insert, Command::Paste})
        for (int k = 0; k < 2; ++k)
            for (QAction* a : c.choiceItems(command, k))
                a->setChecked((k == 0) == before);
}

void TPPrincipal::markChoices() {
    const Settings& s = ctx().settings;
    for (const ChoiceGroup* group : {&StyleGroup, &IconSizeGroup, &LibrarySideGroup, &ModeGroup}) {
        int k = 0;
        for (const int value : group->values)
            for (QAction* action : commands_.choiceItems(group->command, k++))
                action->setChecked(s.ui.*group->setting == value);
    }
    commands_.setChecked(Command::LockPanels, s.ui.anchoredPanels);
}

void TPPrincipal::chooseStyle() {
    Settings& s = ctx().settings;
    if (s.ui.interfaceStyle == 3) {
        // The custom style is whatever the options dialog's interface page sets.
        s.ui.optionsPage = 2;
        commands_.menuItem(Command::Options)->trigger();
    }
    applyInterfaceStyle(app_);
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
    // The lock holds the top bars in place.
    for (QToolBar* bar : {Barra_Menu, Barra_Tools, Barra_Interfaz, Barra_Libreria}) {
        bar->setMovable(!locked);
        bar->setFloatable(!locked);
    }
    markChoices();
}

void TPPrincipal::applyMode() {
    const Settings& s = ctx().settings;
    const bool advanced = s.ui.workingMode == 0;
    // A record panel knows its fields, their labels and the options' rule.
    for (QWidget* root :
         {static_cast<QWidget*>(Pagina_Izquierda), static_cast<QWidget*>(Pagina_Derecha),
          static_cast<QWidget*>(&app_.editor())}) {
        if (root)
            for (RecordPanel* panel : root->findChildren<RecordPanel*>())
                panel->setBasicMode(!advanced);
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
    applyInterfaceStyle(app_);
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
