/*
 * Runs the network login dialog. It checks for the administration folder, lists the active users,
 * and hands the typed name and password to the login session. formActivate logs out any session
 * and calls searchUsers, whose result decides through setButtons which toolbar buttons are
 * enabled. Btn_LoginClick runs the check under an EventsPause, then either enters the user session
 * and accepts, or returns the form to its waiting state through notLoggedIn. The dialog closes
 * only once mayClose_ is set, by an admitted login or a confirmed Salir, because reject and
 * closeEvent both test it. The lamp, the status text and the progress bar show each wait.
 */
#include "forms/network/tplogin.h"

#include "forms/librarydialogs.h"
#include "forms/tesseraapp.h"
#include "network/login.h"
#include "network/registers.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "shell/netdat.h"
#include "shell/paths.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

namespace {
constexpr int LampSize = 40;
constexpr int LookingForServer = 136;
constexpr int CheckingSession = 140;

// Makes a flat toolbar button with a 24-pixel icon above its text.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, Icon picture) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(buttonIcon(picture));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(72);
    return button;
}
} // namespace

TPLogin::TPLogin(TesseraApp& app, QWidget* parent) : TPForm(app, QStringLiteral("LOGIN"), parent) {
    setObjectName(QStringLiteral("TPLogin"));
    setWindowTitle(QStringLiteral("Login"));
    Btn_Buscar = toolButton(this, "Btn_Buscar", QStringLiteral("Buscar"), Icon::Globe);
    Btn_Reintentar = toolButton(this, "Btn_Reintentar", QStringLiteral("Reintentar"), Icon::Reset);
    Btn_Actualizar = toolButton(this, "Btn_Actualizar", QStringLiteral("Actualizar"), Icon::Books);
    Btn_Salir = toolButton(this, "Btn_Salir", QStringLiteral("Salir"), Icon::Power);
    Btn_Login = toolButton(this, "Btn_Login", QStringLiteral("Login"), Icon::Key);

    L_Usuarios = makeLabel(this, "L_Usuarios", QStringLiteral("Usuarios:"));
    ListaUsuarios = new QListWidget(this);
    ListaUsuarios->setObjectName(QStringLiteral("ListaUsuarios"));
    ListaUsuarios->setSelectionMode(QAbstractItemView::SingleSelection);
    L_Usuario = makeLabel(this, "L_Usuario", QStringLiteral("Usuario:"));
    Ed_Usuario = new QLineEdit(this);
    Ed_Usuario->setObjectName(QStringLiteral("Ed_Usuario"));
    Ed_Usuario->setMaxLength(NameCapacity);
    L_Password = makeLabel(this, "L_Password", QStringLiteral("Contraseña:"));
    Ed_Password = new QLineEdit(this);
    Ed_Password->setObjectName(QStringLiteral("Ed_Password"));
    Ed_Password->setEchoMode(QLineEdit::Password);
    Ed_Password->setMaxLength(PasswordCapacity);
    // Only what a password may hold can be typed; every other key is swallowed.
    Ed_Password->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9a-zA-ZñÑ_.]*")), Ed_Password));
    L_Ayuda =
        makeLabel(this, "L_Ayuda", QStringLiteral("Selecciona un usuario y haz clic en 'Login' "));
    L_Ayuda->setWordWrap(true);
    Btn = new QLabel(this);
    Btn->setObjectName(QStringLiteral("Btn"));
    Btn->setFixedSize(LampSize, LampSize);
    Panel_Accion = new QLabel(this);
    Panel_Accion->setObjectName(QStringLiteral("Panel_Accion"));
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setTextVisible(false);
    Bar->setMaximumWidth(160);
    Bar->setRange(0, 100);
    Bar->setValue(0);
    // The bar shows only while it runs.
    Bar->hide();

    auto* bar = new QHBoxLayout;
    for (QToolButton* button : {Btn_Buscar, Btn_Reintentar, Btn_Actualizar})
        bar->addWidget(button);
    bar->addStretch(1);
    bar->addWidget(Btn_Login);
    bar->addWidget(Btn_Salir);

    auto* fields = new QGridLayout;
    fields->addWidget(L_Usuario, 0, 0);
    fields->addWidget(Ed_Usuario, 1, 0);
    fields->addWidget(L_Password, 2, 0);
    fields->addWidget(Ed_Password, 3, 0);
    fields->addWidget(L_Ayuda, 4, 0);
    fields->addWidget(Btn, 5, 0, Qt::AlignRight | Qt::AlignBottom);
    fields->setRowStretch(4, 1);

    auto* lists = new QVBoxLayout;
    lists->addWidget(L_Usuarios);
    lists->addWidget(ListaUsuarios, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(lists, 3);
    middle->addSpacing(12);
    middle->addLayout(fields, 2);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(Panel_Accion, 1);
    status->addPermanentWidget(Bar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(middle, 1);
    layout->addWidget(status);
    resize(520, 380);
    setLamp(Lamp::Grey);

    // chooseFolder is the function Btn_BuscarClick calls to get a folder. It starts in the current
    // network data folder, and an empty result means none was chosen.
    chooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, QString(),
                                                 ctx().settings.install.netDataDir);
    };
    // The arrow keys choose a user as a click does.
    connect(ListaUsuarios, &QListWidget::currentRowChanged, this, [this] { ListaUsuariosClick(); });
    connect(ListaUsuarios, &QListWidget::itemClicked, this, [this] { ListaUsuariosClick(); });
    connect(ListaUsuarios, &QListWidget::itemDoubleClicked, this,
            [this] { ListaUsuariosDblClick(); });
    // textEdited fires only on typing, not on the setText in showUser, so a typed name by itself
    // decides whether Login is enabled.
    connect(Ed_Usuario, &QLineEdit::textEdited, this,
            [this](const QString& text) { Btn_Login->setEnabled(!text.isEmpty()); });
    connect(Btn_Login, &QToolButton::clicked, this, &TPLogin::Btn_LoginClick);
    connect(Btn_Buscar, &QToolButton::clicked, this, &TPLogin::Btn_BuscarClick);
    connect(Btn_Reintentar, &QToolButton::clicked, this, &TPLogin::searchUsers);
    connect(Btn_Actualizar, &QToolButton::clicked, this, &TPLogin::searchUsers);
    connect(Btn_Salir, &QToolButton::clicked, this, &TPLogin::Btn_SalirClick);
}

// True after an admitted login, and also after a confirmed Salir, since both set mayClose_.
bool TPLogin::loggedIn() const {
    return mayClose_;
}

void TPLogin::setLamp(Lamp lamp) {
    lamp_ = lamp;
    Btn->setPixmap(signalLamp(lamp, LampSize));
}

// Each of the five buttons not in the list is disabled, so an empty list disables all of them.
void TPLogin::setButtons(std::initializer_list<QToolButton*> enabled) {
    for (QToolButton* b : {Btn_Buscar, Btn_Reintentar, Btn_Actualizar, Btn_Salir, Btn_Login})
        b->setEnabled(std::find(enabled.begin(), enabled.end(), b) != enabled.end());
}

void TPLogin::setListEnabled(bool enabled) {
    ListaUsuarios->setEnabled(enabled);
    L_Usuario->setEnabled(enabled);
    Ed_Usuario->setEnabled(enabled);
}

void TPLogin::formActivate() {
    Context& c = ctx();
    Settings& s = c.settings;
    s.run.tipsAfterLoginRequest = false;
    mayClose_ = false;
    setLamp(Lamp::Grey);
    // The working commands and the Admin button follow the session.
    if (c.session.loggedIn()) c.session.logOut();
    c.log(QStringLiteral("ACT inh_int"));
    Ed_Usuario->clear();
    Ed_Password->clear();
    L_Password->setEnabled(false);
    Ed_Password->setEnabled(false);
    // The form is shown in the install language, whatever language the last user chose.
    if (s.install.currentLanguage != s.install.installLanguage)
        app().changeLanguage(s.install.installLanguage, false);
    setListEnabled(false);
    c.log(QStringLiteral("ACT conn"));
    searchUsers();
    c.log(QStringLiteral("ACT conn end"));
    Btn_Login->setEnabled(false);
}

void TPLogin::searchUsers() {
    Context& c = ctx();
    setLamp(Lamp::Grey);
    setButtons({});
    setListEnabled(false);
    // The server counts as found when the administration folder exists as a directory.
    const bool found = QFileInfo(adminFolder(c)).isDir();
    serverCheck(found);
    if (found) {
        setListEnabled(true);
        ListaUsuarios->setFocus();
        {
            // The blocker keeps the refill from firing currentRowChanged, which would run
            // ListaUsuariosClick on a row nobody chose.
            const QSignalBlocker quiet(ListaUsuarios);
            ListaUsuarios->clear();
            ListaUsuarios->addItems(activeUserNames(c));
        }
        setButtons({Btn_Login, Btn_Actualizar});
    } else {
        setListEnabled(false);
        c.feedback().showMessage(c.entry(35), MessageKind::Error);
        setButtons({Btn_Buscar, Btn_Reintentar});
    }
    // Whatever the search found, the list, the name field and Salir end enabled, so the user can
    // still type a name or leave.
    ListaUsuarios->setEnabled(true);
    Ed_Usuario->setEnabled(true);
    Btn_Salir->setEnabled(true);
}

// The bar blinks while the folder is looked for, then shows in the highlight colour what
// was found, or in red what was not.
void TPLogin::serverCheck(bool found) {
    Context& c = ctx();
    Panel_Accion->setText(c.entry(LookingForServer));
    Bar->show();
    Bar->setValue(100);
    const QPalette plain = Bar->palette();
    // Four blinks of 300 ms alternate the bar's highlight between the Mid colour (blinks 0 and 2)
    // and the normal highlight (blinks 1 and 3), about 1.2 s in all.
    for (int blink = 0; blink < 4; ++blink) {
        QPalette p = plain;
        p.setColor(QPalette::Highlight,
                   blink % 2 ? plain.color(QPalette::Highlight) : plain.color(QPalette::Mid));
        Bar->setPalette(p);
        c.delay(300);
    }
    QPalette p = plain;
    // Only a failed search changes the colour. The bar then runs 100 steps of 10 ms before the
    // plain palette returns.
    if (!found) p.setColor(QPalette::Highlight, QColor(235, 87, 88));
    Bar->setPalette(p);
    runBar(10);
    Bar->setPalette(plain);
    Panel_Accion->clear();
}

// Fills the bar from 1 to 100, calling each with the step number and waiting stepMs after every
// step, then empties and hides it. For example, runBar(15) takes about 1.5 s.
void TPLogin::runBar(int stepMs, const std::function<void(int)>& each) {
    Bar->show();
    for (int step = 1; step <= 100; ++step) {
        Bar->setValue(step);
        if (each) each(step);
        ctx().delay(stepMs);
    }
    Bar->setValue(0);
    Bar->hide();
}

void TPLogin::ListaUsuariosClick() {
    showUser(false);
}

void TPLogin::ListaUsuariosDblClick() {
    showUser(true);
    // A double click logs in at once only when the password field is disabled, that is when the
    // user has no password. Otherwise showUser has already moved the focus to the password.
    if (ListaUsuarios->currentItem() && !Ed_Password->isEnabled()) Btn_LoginClick();
}

// The chosen user's name goes into the field, and his password field opens when he uses one.
void TPLogin::showUser(bool passwordFocus) {
    const QListWidgetItem* item = ListaUsuarios->currentItem();
    // An item that is current but not selected, as after clearSelection, is ignored.
    if (!item || !item->isSelected()) return;
    Btn_Login->setEnabled(true);
    Ed_Usuario->setText(item->text());
    const auto user = FindUserByName(ctx(), item->text());
    // A name that FindUserByName does not find is treated as having no password.
    const bool password = user && user->usesPassword;
    L_Password->setEnabled(password);
    Ed_Password->setEnabled(password);
    if (password && passwordFocus) Ed_Password->setFocus();
}

void TPLogin::sessionCheckWait() {
    Panel_Accion->setText(ctx().entry(CheckingSession));
    runBar(15, [this](int step) {
        // Every 20th step flips the lamp: steps 20, 60 and 100 show orange, steps 40 and 80 green,
        // and the wait ends on green.
        if (step % 20 == 0) setLamp(step / 20 % 2 ? Lamp::Orange : Lamp::Green);
    });
    Panel_Accion->clear();
    setLamp(Lamp::Green);
}

void TPLogin::refuse(int entry) {
    ctx().feedback().showMessage(ctx().entry(entry), MessageKind::Error);
}

void TPLogin::Btn_LoginClick() {
    Context& c = ctx();
    Settings& s = c.settings;
    // Nothing is done once a fatal error is set.
    if (s.run.fatalError) return;
    bool admitted = false;
    {
        // The pause lasts to the end of this block, so accept below runs only after it has ended.
        const EventsPause pause(s);
        setButtons({});
        setListEnabled(false);
        c.delay(200);
        c.log(QFileInfo(s.install.netDataDir).isDir() ? QStringLiteral("LOG login ser_vis")
                                                      : QStringLiteral("LOG login ser_no"));
        LoginWaits waits;
        waits.inactiveComputer = [this] { runBar(15); };
        waits.sessionCheck = [this] { sessionCheckWait(); };
        const QString name = Ed_Usuario->text();
        const LoginCheck check = app().loginSession().check(name, Ed_Password->text(), waits);
        switch (check.refusal) {
        case LoginRefusal::None:
            loginCount_ = app().enterUserSession(check.user);
            // A negative count from enterUserSession refuses the login, and so does a fatal error
            // raised while entering it.
            admitted = loginCount_ >= 0 && !s.run.fatalError;
            break;
        case LoginRefusal::UnknownUser:
            c.feedback().showMessage(c.entry(32) + QStringLiteral(" \"") + name +
                                         QStringLiteral("\" ") + c.entry(33),
                                     MessageKind::Error);
            Ed_Usuario->clear();
            Ed_Password->clear();
            Ed_Usuario->setEnabled(true);
            Ed_Usuario->setFocus();
            break;
        // No message is shown here for this case.
        case LoginRefusal::UnregisteredComputer:
            break;
        case LoginRefusal::InactiveComputer:
            refuse(36);
            Ed_Password->clear();
            if (Ed_Password->isVisible() && Ed_Password->isEnabled()) Ed_Password->setFocus();
            break;
        case LoginRefusal::HeldElsewhere:
            refuse(38);
            break;
        case LoginRefusal::InactiveUser:
            refuse(37);
            break;
        case LoginRefusal::WrongPassword:
            refuse(34);
            Ed_Password->clear();
            L_Password->setEnabled(true);
            Ed_Password->setEnabled(true);
            Ed_Password->setFocus();
            break;
        }
        // Every refusal returns the form to its waiting state while the pause is still held.
        if (!admitted) notLoggedIn();
    }
    if (!admitted) return;
    mayClose_ = true;
    accept();
}

void TPLogin::notLoggedIn() {
    setLamp(Lamp::Grey);
    setButtons({Btn_Login, Btn_Actualizar, Btn_Salir});
    {
        // The blocker keeps clearing the selection from running ListaUsuariosClick.
        const QSignalBlocker quiet(ListaUsuarios);
        ListaUsuarios->clearSelection();
    }
    setListEnabled(true);
}

void TPLogin::Btn_BuscarClick() {
    const QString folder = chooseFolder ? chooseFolder() : QString();
    // Cancelling the folder choice keeps the stored folder, but the search runs again either way.
    if (!folder.isEmpty()) {
        ctx().settings.install.netDataDir = withTrailingSeparator(folder);
        writeNetDat(ctx());
    }
    searchUsers();
}

void TPLogin::Btn_SalirClick() {
    Context& c = ctx();
    runGuarded(c.settings, [&] {
        if (c.feedback().showMessage(c.entry(57), MessageKind::Question) != AnswerYes) return;
        c.delay(1);
        // mayClose_ is set before reject, which otherwise ignores the call.
        c.settings.run.terminateRequested = true;
        mayClose_ = true;
        reject();
        c.delay(300);
        c.feedback().requestTerminate();
    });
}

void TPLogin::keyPressEvent(QKeyEvent* event) {
    Context& c = ctx();
    const int key = event->key();
    // Return or Enter logs in only while Login is enabled; otherwise the key goes on to the base
    // class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Btn_Login->isEnabled()) {
        Btn_LoginClick();
        return;
    }
    if (key == Qt::Key_Escape) {
        // Escape asks to leave only while no session is logged in, and the key is consumed in
        // either case.
        if (!c.session.loggedIn()) runGuarded(c.settings, [this] { Btn_SalirClick(); });
        return;
    }
    TPForm::keyPressEvent(event);
}

// Only a login or "Salir" closes the dialog.
void TPLogin::reject() {
    if (mayClose_) TPForm::reject();
}

// Closing the window is refused, just as reject is, until mayClose_ is set.
void TPLogin::closeEvent(QCloseEvent* event) {
    if (mayClose_)
        TPForm::closeEvent(event);
    else
        event->ignore();
}

} // namespace tessera
