/*
 * Builds and drives the Admin console window: a tab widget with six page widgets, a status bar
 * with a text panel and a progress bar hidden at first, and the signal wiring. Through that wiring
 * the pages report status, progress and busy state to the window and pass loaded users and books
 * on to the history and statistics pages. formActivate runs opening, which reloads every page
 * inside an events pause, resets presence, and only then lifts the pause and sets console.ready.
 * formClose clears ready and saves the network configuration. While the console is open, each
 * timer tick calls consoleDuty, which lays out the configuration picture when flagged and calls
 * presenceRefresh once every refresh period.
 */
#include "forms/admin/tpadmin.h"

#include "forms/admin/bookspage.h"
#include "forms/admin/computerspage.h"
#include "forms/admin/configpage.h"
#include "forms/admin/historypage.h"
#include "forms/admin/statisticspage.h"
#include "forms/admin/userspage.h"
#include "forms/named.h"
#include "forms/network/tpinfousuario.h"
#include "forms/tesseraapp.h"
#include "forms/tpanhadirlibro.h"
#include "network/netconfig.h"
#include "network/presence.h"
#include "network/registers.h"
#include "shell/context.h"
#include "shell/eventspause.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessera {

namespace {
// With two ticks a second, a refresh period of 5 seconds fires once every 10 ticks in consoleDuty.
constexpr int TicksPerSecond = 2;
constexpr int NewUserCaption = 350;
} // namespace

TPAdmin::TPAdmin(TesseraApp& app, NetConfig& config, QWidget* parent)
    : TPForm(app, QStringLiteral("ADMIN"), parent), config_(config) {
    setObjectName(QStringLiteral("TPAdmin"));
    setWindowTitle(QStringLiteral("Administración"));
    Context& c = ctx();
    PageControl = named(new QTabWidget(this), "PageControl");
    configuration = new ConfigurationPage(c, console, config_, PageControl);
    users = new UsersPage(c, console, PageControl);
    history = new admin::HistoryPage(c, PageControl);
    books = new BooksPage(c, console, PageControl);
    computers = new ComputersPage(c, console, PageControl);
    statistics = new admin::StatisticsPage(c, PageControl);
    // The tabs must be added in the order of the Page enum, because pageChange, turnPage and
    // opening all use tab indices as Page values.
    PageControl->addTab(configuration, QStringLiteral("Configuración"));
    PageControl->addTab(users, QStringLiteral("Usuarios"));
    PageControl->addTab(history, QStringLiteral("Histórico"));
    PageControl->addTab(books, QStringLiteral("Libros"));
    PageControl->addTab(computers, QStringLiteral("Ordenadores"));
    PageControl->addTab(statistics, QStringLiteral("Estadísticas"));

    Panel_Accion = named(new QLabel(this), "Panel_Accion");
    Bar = named(new QProgressBar(this), "Bar");
    Bar->setRange(0, 100);
    Bar->setTextVisible(false);
    Bar->setMaximumWidth(200);
    Bar->hide();
    // Panel_Accion takes the stretchable space, and the progress bar sits at the right as a
    // permanent widget.
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(Panel_Accion, 1);
    status->addPermanentWidget(Bar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(PageControl, 1);
    layout->addWidget(status);
    setMinimumSize(MinWidth, MinHeight);
    resize(MinWidth, MinHeight);

    Settings& s = c.settings;
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) { pageChange(page); });
    connect(configuration, &ConfigurationPage::configurationChanged, this,
            [this] { applyConfiguration(); });
    // Statistics period and analysis mode go straight from the configuration page to the
    // statistics page, without passing through this window.
    connect(configuration, &ConfigurationPage::statisticsPeriodChanged, statistics,
            &admin::StatisticsPage::setStatisticsPeriod);
    connect(configuration, &ConfigurationPage::analysisModeChanged, statistics,
            &admin::StatisticsPage::setAutomaticMode);
    connect(configuration, &ConfigurationPage::closeRequested, this, &TPAdmin::close);
    // One users list reaches both history and statistics, so every load of the users page
    // refreshes the user choices of both.
    connect(users, &UsersPage::usersLoaded, this, [this](const std::vector<UserRecord>& list) {
        history->setUsers(list);
        statistics->setUsers(list);
    });
    connect(books, &BooksPage::booksLoaded, this, [this](const std::vector<NetBookRecord>& list) {
        statistics->setBooks(list);
    });
    // -1 marks a new user; editUser then selects the number the dialog created.
    connect(users, &UsersPage::newUserRequested, this, [this] { editUser(-1, {}); });
    connect(users, &UsersPage::editUserRequested, this,
            [this](int number, const QString& name) { editUser(number, name); });
    connect(books, &BooksPage::addBooksRequested, this, [this] { addBooks(); });
    connect(users, &UsersPage::progress, this, &TPAdmin::setProgress);
    connect(users, &UsersPage::statusText, this, &TPAdmin::setStatusText);
    connect(books, &BooksPage::statusText, this, &TPAdmin::setStatusText);
    connect(history, &admin::HistoryPage::statusText, this, &TPAdmin::setStatusText);
    connect(history, &admin::HistoryPage::progress, this, &TPAdmin::setProgress);
    // Busy signals from history and statistics disable the tab bar. turnPage checks that bar too,
    // so neither the mouse nor the arrows change pages while they work.
    connect(history, &admin::HistoryPage::busyChanged, this, &TPAdmin::setBusy);
    connect(statistics, &admin::StatisticsPage::statusText, this, &TPAdmin::setStatusText);
    connect(statistics, &admin::StatisticsPage::progress, this, &TPAdmin::setProgress);
    connect(statistics, &admin::StatisticsPage::busyChanged, this, &TPAdmin::setBusy);

    // The arrows turn the pages wherever the focus is, except in the two fields of the
    // computers page where they move the caret.
    for (const auto& [key, step] : {std::pair{Qt::Key_Right, 1}, std::pair{Qt::Key_Left, -1}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // With a window context, the shortcut fires whichever widget of the console window has the
        // focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                guarded(s, [this, key = key, step = step] {
                    QWidget* focus = QApplication::focusWidget();
                    if (focus == computers->LD_Ordenadores_Localizacion ||
                        focus == computers->LD_Ordenadores_Descripcion ||
                        (focus && focus->parent() == computers->LD_Ordenadores_Descripcion)) {
                        // The shortcut takes the arrow key, so a plain key press is sent to the
                        // focused field to move its caret as usual.
                        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                        QApplication::sendEvent(focus, &press);
                        return;
                    }
                    turnPage(step);
                }));
    }
}

void TPAdmin::applyLanguage() {
    users->clearDetails();
    history->applyLanguage();
    statistics->applyLanguage();
}

QSize TPAdmin::consoleSize(QSize clientArea) {
    // Each side is clamped on its own. An 800x900 area first becomes 875x900, then 875x768.
    return clientArea.expandedTo(QSize(MinWidth, MinHeight)).boundedTo(QSize(MaxWidth, MaxHeight));
}

void TPAdmin::formActivate() {
    // Only a classroom has registers to show; a single-user program never opens the console.
    if (ctx().settings.install.singleUser) return;
    opening();
}

void TPAdmin::opening() {
    Context& c = ctx();
    Settings& s = c.settings;
    {
        // Everything up to the end of this block runs under the EventsPause. console.ready stays
        // false for the whole reload and becomes true only after the pause is lifted.
        const EventsPause pause(s);
        console.ready = false;
        s.admin.adminConsoleOpen = true;
        configuration->setDataFolder(s.install.netDataDir);
        users->clearDetails();
        books->clearDetails();
        books->forgetDetails();
        computers->clearDetails();
        config_ = readNetConfig(c);
        // The console always opens on the configuration page, with the tab widget disabled while
        // the lists load.
        PageControl->setCurrentIndex(Configuration);
        PageControl->setEnabled(false);
        users->loadUsers();
        books->loadBooks();
        computers->loadComputers();
        // The counters of the watch start from nothing.
        users->showPresence({});
        computers->showPresence({});
        PageControl->setEnabled(true);
        users->PageControl_Usuario->setCurrentIndex(0);
        users->Btn_Usuarios_Editar->setEnabled(false);
        // Every user starts unknown and is decided after one countdown of the watch.
        ResetPresence(c);
        // History and statistics receive the configuration just read from the registers.
        history->openConsole(config_);
        statistics->openConsole(config_);
        // applyConfiguration comes after the loads, so the delete permissions reach lists that are
        // already filled.
        applyConfiguration();
        // Laying out the configuration picture is left to the next consoleDuty tick.
        layoutPending_ = true;
    }
    // The console answers the Admin from here on, whatever pause its opener holds.
    EventsPause::lift(s);
    console.ready = true;
    // The counters need not wait a whole period for their first numbers.
    if (s.admin.adminRefreshPeriod >= 1) presenceRefresh();
}

void TPAdmin::formClose() {
    Context& c = ctx();
    if (c.settings.install.singleUser) return;
    console.ready = false;
    // The console is marked closed even when saving fails; a failed save is only logged.
    c.settings.admin.adminConsoleOpen = false;
    if (!saveNetConfig(adminFolder(c), config_))
        c.log(QStringLiteral("ADM netconfig not written"));
}

void TPAdmin::applyConfiguration() {
    Context& c = ctx();
    // The configuration controls are refreshed first, then the two pages' delete permissions;
    // applyNetConfig then hands the same config_ to the rest of the program through the context.
    configuration->showConfiguration();
    users->setMayDelete(config_.adminMayDeleteUsers);
    books->setMayDelete(config_.adminMayDeleteBooks);
    applyNetConfig(c, config_);
}

void TPAdmin::pageChange(int page) {
    switch (page) {
    case Users:
        users->enter();
        break;
    case History:
        history->enter();
        break;
    case Books:
        books->enter();
        break;
    case Computers:
        computers->enter();
        break;
    case Statistics:
        statistics->enter();
        break;
    // The configuration page has no enter step.
    default:
        break;
    }
}

void TPAdmin::turnPage(int step) {
    // The arrows do nothing while the tab widget or its bar is disabled, as during opening or
    // while a page is busy.
    if (!PageControl->isEnabled() || !PageControl->tabBar()->isEnabled()) return;
    const int page = PageControl->currentIndex() + step;
    // Pages do not wrap around. From Statistics (5), a step of +1 gives 6, which is not below
    // PageCount, so the page stays.
    if (page >= 0 && page < PageCount) PageControl->setCurrentIndex(page);
}

void TPAdmin::setBusy(bool busy) {
    PageControl->tabBar()->setEnabled(!busy);
}

void TPAdmin::setStatusText(const QString& text) {
    Panel_Accion->setText(text);
}

void TPAdmin::setProgress(int percent) {
    // Any negative value hides the bar and leaves its value alone; 0 to 100 shows the bar at that
    // value.
    Bar->setVisible(percent >= 0);
    if (percent >= 0) Bar->setValue(percent);
}

void TPAdmin::editUser(int number, const QString& name) {
    Context& c = ctx();
    QString caption = c.entry(NewUserCaption);
    // Only an existing user's caption gets ": name"; a new user (-1) keeps the plain caption.
    if (number >= 0) caption += QStringLiteral(": ") + name;
    // The users page's current detail tab index goes to the dialog as well.
    app().infoUsuario().edit(number, caption, users->detailTab());
    // Once edit returns, the list is reloaded and the edited user, or the newly created number, is
    // selected again.
    users->loadUsers();
    users->selectNumber(number >= 0 ? number : app().infoUsuario().createdNumber());
}

void TPAdmin::addBooks() {
    app().anhadirLibro().exec();
    // The selected user is re-read before the books are reloaded, after the dialog closes.
    users->showSelected();
    ctx().delay(1);
    books->loadBooks();
}

void TPAdmin::resizeEvent(QResizeEvent* event) {
    TPForm::resizeEvent(event);
    // The layout is not redone in the resize itself; the next consoleDuty tick does it.
    layoutPending_ = true;
}

void TPAdmin::consoleDuty(qint32 tick) {
    Settings& s = ctx().settings;
    if (layoutPending_) {
        layoutPending_ = false;
        configuration->layoutPicture();
    }
    const int period = s.admin.adminRefreshPeriod;
    // With a period of 3, a refresh runs on ticks divisible by 6. A period below 1 turns the watch
    // off, and a hidden console skips refreshes.
    if (period >= 1 && tick % (TicksPerSecond * period) == 0 && isVisible()) presenceRefresh();
}

void TPAdmin::presenceRefresh() {
    // A call that arrives while a refresh is in progress returns at once.
    if (refreshing_) return;
    refreshing_ = true;
    Context& c = ctx();
    // Users are matched by the list's name column and computers by their row identifiers. The
    // snapshot's user entries follow the users list's row order, which is how
    // UsersPage::showPresence reads them.
    const presence::Snapshot snapshot =
        presence::refresh(c, users->rowNames(), computers->rowIdentifiers(),
                          presenceRefreshFactor(config_.consoleRefreshSeconds));
    users->showPresence(snapshot);
    computers->showPresence(snapshot);
    refreshing_ = false;
}

} // namespace tessera
