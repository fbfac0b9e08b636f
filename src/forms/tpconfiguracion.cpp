/*
 * Runs the first-run setup wizard across six stacked pages: interface language, single- or
 * multi-user, local or network, users-server folder, working mode and sample books. stage_ counts
 * "Ok" clicks. Btn_OKClick picks the next page from the new stage, skips pages that earlier
 * choices make moot and writes the choices into ctx().settings. formActivate must run before the
 * first click, because it resets stage_, the language choice and the default modes. Pairs of check
 * boxes act as either-or choices through chooseMode, and arrow keys flip them on the early pages.
 * The users folder is found or created through createUsersFolder while a paced progress bar runs.
 */
#include "forms/tpconfiguracion.h"

#include "forms/flags.h"
#include "forms/tesseraapp.h"
#include "network/registers.h"
#include "network/usersfolder.h"
#include "shell/paths.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

namespace {
// Page values are stack indices: the constructor adds the pages in exactly this order, so
// showPage(n) shows the nth.
enum Page { LanguagePage, SingleUserPage, LocalPage, ServerPage, WorkingModePage, BooksPage };
// Choice values index the Languages table and the arrow-key Next/Previous tables; NoLanguage (0)
// means nothing has been chosen yet.
enum Choice { NoLanguage = 0, ChoiceEnglish = 1, ChoiceSpanish = 2, ChoicePortuguese = 3 };

// The language a choice selects, in the coding of the settings.
int languageOfChoice(int choice) {
    // NoLanguage maps to -1; Btn_OKClick never passes it, since it checks languageChoice_ first.
    static constexpr int Languages[] = {-1, English, Spanish, Portuguese};
    return Languages[choice];
}

// The band beside the pages: the program's mosaic on a deep blue ground.
QPixmap bannerPicture() {
    QPixmap picture(110, 250);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, picture.height());
    ground.setColorAt(0, QColor(28, 58, 94));
    ground.setColorAt(1, QColor(12, 28, 48));
    p.fillRect(picture.rect(), ground);
    static const QColor Tiles[] = {QColor(230, 180, 60), QColor(200, 90, 60), QColor(90, 160, 120),
                                   QColor(80, 130, 200), QColor(240, 230, 210)};
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Skips the cells where row+col is 3, the anti-diagonal (0,3),(1,2),(2,1),(3,0),
            // leaving twelve tiles.
            if ((row + col) % 4 == 3) continue;
            // Cycles through the five colours; for example row 1, col 2 gives (3+4)%5 = 2, the
            // green.
            p.setBrush(Tiles[(row * 3 + col * 2) % 5]);
            // 17-pixel tiles on a 20-pixel pitch from x=17: the last column spans 77..94, inside
            // the 110-pixel width.
            p.drawRoundedRect(QRectF(17 + col * 20, 30 + row * 20, 17, 17), 3, 3);
        }
    p.setPen(QColor(245, 240, 225));
    QFont font = p.font();
    font.setPointSize(15);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 130, picture.width(), 40), Qt::AlignCenter, QStringLiteral("Tessera"));
    return picture;
}

// A closed book seen from the front, for the sample books page.
QPixmap bookPicture(const QColor& colour, const QString& title) {
    QPixmap picture(90, 120);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A darker copy offset 2 px right and down forms the shadow under the cover.
    p.setBrush(colour.darker(140));
    p.drawRoundedRect(QRectF(4, 2, 84, 116), 4, 4);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(2, 0, 84, 116), 4, 4);
    p.setBrush(colour.darker(120));
    // The darker strip along the left edge draws the spine.
    p.drawRect(QRectF(2, 0, 10, 116));
    p.setBrush(QColor(255, 255, 255, 210));
    // A translucent white plate on which the title is written, word-wrapped 2 px inside its edges.
    p.drawRoundedRect(QRectF(18, 30, 62, 40), 3, 3);
    p.setPen(QColor(40, 40, 40));
    QFont font = p.font();
    font.setPointSize(7);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(20, 32, 58, 36), Qt::AlignCenter | Qt::TextWordWrap, title);
    return picture;
}

QLabel* textLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Waits after each step of the folder-creation progress run: slower in a few
// stretches so the bar looks like work being done.
int progressWait(int step) {
    // Over steps 0..100 the waits add up to 2350: 75 steps at 15, plus 9×35, 9×30, 4×100 and 4×60.
    if (step >= 16 && step <= 24) return 35;
    if (step >= 31 && step <= 39) return 30;
    if (step >= 61 && step <= 64) return 100;
    if (step >= 81 && step <= 84) return 60;
    return 15;
}
} // namespace

// The constructor only builds widgets; formActivate sets the starting stage, page and choices.
TPConfiguracion::TPConfiguracion(TesseraApp& app, QWidget* parent) : TPForm(app, QStringLiteral("CONFIG"), parent) {
    setObjectName(QStringLiteral("TPConfiguracion"));
    setWindowTitle(QStringLiteral("Configuration/Configuración/configuração"));
    // No close box: the wizard ends through its pages (or the system's close keystroke).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(560, 345);

    // A replaceable callable; an empty start opens on the desktop folder, and Btn_CambiarClick
    // treats an empty result as a cancel.
    chooseFolder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(
            this, QString(), start.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : start);
    };

    Paginas = new QStackedWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    Paginas->addWidget(buildLanguagePage());
    Paginas->addWidget(buildChoicePage(
        "TS2_ModoMonousuario",
        {QStringLiteral("Elije el modo en el que quieres trabajar:"),
         QStringLiteral("En modo \"monousuario\" Tessera tan solo mantiene una librería y una única configuración. "
                        "Si quieres que cada usuario tenga una librería y configuración propia, deberás trabajar en "
                        "modo \"multiusuario\".")},
        CB_ModoMonousuario, CB_ModoMultiusuario, "CB_ModoMonousuario", QStringLiteral("Modo monousuario"),
        "CB_ModoMultiusuario", QStringLiteral("Modo multiusuario")));
    Paginas->addWidget(buildChoicePage(
        "TS3_ModoLocal",
        {QStringLiteral("Elije el modo en el que quieres trabajar:"),
         QStringLiteral("En el modo \"local\" tanto los libros como la configuración de los usuarios se mantiene en "
                        "este ordenador."),
         QStringLiteral("En el modo \"de red\" estos datos se mantienen en un servidor de usuarios, lo que permite "
                        "conectarse desde cualquier equipo y trabajar con la configuración personal.")},
        CB_ModoLocal, CB_ModoRed, "CB_ModoLocal", QStringLiteral("Modo local"), "CB_ModoRed",
        QStringLiteral("Modo de red")));
    Paginas->addWidget(buildServerPage());
    Paginas->addWidget(buildChoicePage(
        "TS5_ModoBasico",
        {QStringLiteral("Tessera 5 puede funcionar según dos modos de trabajo: básico y avanzado. En el modo básico "
                        "algunas opciones se encuentran inhabilitadas, con lo que el manejo del programa resulta más "
                        "sencillo."),
         QStringLiteral("Elije el modo en el que quieres trabajar inicialmente:"),
         QStringLiteral("Se podrá volver a cambiar el modo de trabajo más adelante, si lo deseas, en el menú "
                        "\"Interfaz/Modo\".")},
        CB_Modo_Basico, CB_Modo_Avanzado, "CB_Modo_Basico", QStringLiteral("Modo básico"), "CB_Modo_Avanzado",
        QStringLiteral("Modo avanzado")));
    Paginas->addWidget(buildBooksPage());

    // The focus holder lies behind "Ok", so arrow keys reach the wizard and not a check box.
    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setFixedWidth(16);
    Edit->setFrame(false);
    Edit->setReadOnly(true);
    // Transparent text and ground keep the focus holder invisible while it can still take keyboard
    // focus.
    Edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: transparent; }"));
    Btn_OK = new QPushButton(QStringLiteral("Ok"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setDefault(true);
    Btn_OK->setMinimumWidth(90);
    connect(Btn_OK, &QPushButton::clicked, this, &TPConfiguracion::Btn_OKClick);

    Panel_Accion = new QLabel(this);
    Panel_Accion->setObjectName(QStringLiteral("Panel_Accion"));
    Panel_Accion->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setRange(0, 100);
    Bar->setMaximumWidth(160);
    // The bar is shown only while progressRun or presentSampleBooks is running.
    Bar->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Edit);
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    auto* status = new QHBoxLayout;
    status->addWidget(Panel_Accion, 1);
    status->addWidget(Bar);
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Banner"));
    banner->setPixmap(bannerPicture());
    auto* pages = new QHBoxLayout;
    pages->addWidget(banner);
    pages->addWidget(Paginas, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addLayout(buttons);
    layout->addLayout(status);
    Edit->lower();
}

QWidget* TPConfiguracion::buildLanguagePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TS1_Idioma"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    struct Row {
        const char* button;
        const char* box;
        QString text;
        int choice;
        QToolButton** buttonSlot;
        QCheckBox** boxSlot;
    };
    const Row rows[] = {{"B_Ingles", "CB_Ingles", QStringLiteral("English"), ChoiceEnglish, &B_Ingles, &CB_Ingles},
                        {"B_Espanhol", "CB_Espanhol", QStringLiteral("Español"), ChoiceSpanish, &B_Espanhol,
                         &CB_Espanhol},
                        {"B_Portugues", "CB_Portugues", QStringLiteral("Português"), ChoicePortuguese, &B_Portugues,
                         &CB_Portugues}};
    for (const Row& row : rows) {
        auto* button = new QToolButton(page);
        button->setObjectName(QLatin1String(row.button));
        // The flag for the settings' language code of this row's choice.
        button->setIcon(languageFlag(languageOfChoice(row.choice)));
        button->setIconSize(QSize(48, 32));
        button->setText(row.text);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setMinimumWidth(180);
        auto* box = checkBox(page, row.box, QString());
        const int choice = row.choice;
        // The button and the box of a row both call chooseLanguage with the same choice, so
        // clicking either one ticks the box and enables "Ok".
        connect(button, &QToolButton::clicked, this, [this, choice] { chooseLanguage(choice); });
        connect(box, &QCheckBox::clicked, this, [this, choice] { chooseLanguage(choice); });
        auto* line = new QHBoxLayout;
        line->addStretch(1);
        line->addWidget(box);
        line->addWidget(button);
        line->addStretch(1);
        layout->addLayout(line);
        *row.buttonSlot = button;
        *row.boxSlot = box;
    }
    layout->addStretch(1);
    return page;
}

QWidget* TPConfiguracion::buildChoicePage(const char* name, const QStringList& texts, QCheckBox*& first,
                                          QCheckBox*& second, const char* firstName, const QString& firstText,
                                          const char* secondName, const QString& secondText) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    int n = 1;
    for (const QString& text : texts) {
        // Labels are named L_<page>_1, L_<page>_2, … in text order; for example, the second text
        // of the local page becomes L_TS3_ModoLocal_2.
        const QByteArray labelName = QByteArray("L_") + name + "_" + QByteArray::number(n++);
        layout->addWidget(textLabel(page, labelName.constData(), text));
    }
    // Written through the references, so the caller's member fields point at these boxes after the
    // call.
    first = checkBox(page, firstName, firstText);
    second = checkBox(page, secondName, secondText);
    layout->addSpacing(8);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch(1);
    for (QCheckBox* box : {first, second})
        connect(box, &QCheckBox::clicked, this, [this, box] { chooseMode(box); });
    return page;
}

QWidget* TPConfiguracion::buildServerPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TS4_Servidor"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(page, "L_Servidor1",
                                QStringLiteral("You have to select the users server ('t_users'), or if it doesn't exits "
                                               "(if this is your first installation) you have to choose the directory "
                                               "where you want to create it")));
    layout->addWidget(textLabel(page, "L_Servidor2",
                                QStringLiteral("(it should be a directory visible from any computer in the local "
                                               "network, usually a network server).")));
    L_DBUsuarios2 = textLabel(page, "L_DBUsuarios2", QString());
    L_DirectorioServidorUsuarios = textLabel(page, "L_DirectorioServidorUsuarios", QString());
    // Kept on one line so elidedText decides what fits; the full path goes into the tooltip.
    L_DirectorioServidorUsuarios->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    L_DirectorioServidorUsuarios->setWordWrap(false);
    Btn_Cambiar = new QPushButton(QStringLiteral("Cambiar"), page);
    Btn_Cambiar->setObjectName(QStringLiteral("Btn_Cambiar"));
    connect(Btn_Cambiar, &QPushButton::clicked, this, &TPConfiguracion::Btn_CambiarClick);
    auto* line = new QHBoxLayout;
    line->addWidget(L_DirectorioServidorUsuarios, 1);
    line->addWidget(Btn_Cambiar);
    layout->addWidget(L_DBUsuarios2);
    layout->addLayout(line);
    layout->addStretch(1);
    return page;
}

QWidget* TPConfiguracion::buildBooksPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TS6_Libros"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(page, "L_Libros1",
                                QStringLiteral("Tessera 5 incluye varios libros de muestra. Podrás descargar")));
    layout->addWidget(
        textLabel(page, "L_Libros2", QStringLiteral("las versiones completas de los mismos desde la librería pública.")));
    auto* books = new QHBoxLayout;
    const char* const names[] = {"Libro1", "Libro2", "Libro3"};
    const QString defaults[] = {QStringLiteral("Banderas del mundo"), QStringLiteral("Países del mundo"),
                                QStringLiteral("Tabla periódica")};
    for (int i = 0; i < 3; ++i) {
        auto* column = new QVBoxLayout;
        // Picture and caption both start hidden; presentSampleBooks reveals them one by one.
        LibroImagen[i] = new QLabel(page);
        LibroImagen[i]->setObjectName(QStringLiteral("ImagenLibro%1").arg(i + 1));
        LibroImagen[i]->setAlignment(Qt::AlignCenter);
        LibroImagen[i]->setFixedSize(96, 124);
        // Placeholder titles; presentSampleBooks replaces them with interface texts 448 to 450.
        Libro[i] = textLabel(page, names[i], defaults[i]);
        Libro[i]->setAlignment(Qt::AlignCenter);
        LibroImagen[i]->hide();
        Libro[i]->hide();
        column->addWidget(LibroImagen[i], 0, Qt::AlignHCenter);
        column->addWidget(Libro[i]);
        books->addLayout(column);
    }
    layout->addLayout(books);
    layout->addStretch(1);
    return page;
}

void TPConfiguracion::formActivate() {
    ctx().log(QStringLiteral("ACT config no_err"));
    // A fatal error already recorded closes the wizard before anything is reset.
    if (ctx().settings.run.fatalError) {
        close();
        return;
    }
    languageChoice_ = NoLanguage;
    guard_ = false;
    for (QCheckBox* box : {CB_Ingles, CB_Espanhol, CB_Portugues}) box->setChecked(false);
    if (Edit->isVisible() && Edit->isEnabled()) Edit->setFocus();
    stage_ = 1;
    ctx().log(QStringLiteral("ACT STAGE=1"));
    showPage(LanguagePage);
    Btn_OK->setEnabled(false);
    Settings& s = ctx().settings;
    // Defaults before any choice: users folder t_users under the application folder, single-user
    // and local. The matching boxes are ticked, so showPage enables "Ok" on those pages at once.
    s.install.netDataDir = subdirectory(s.install.appDir, QStringLiteral("t_users"));
    s.install.singleUser = true;
    s.install.localMode = true;
    CB_ModoMonousuario->setChecked(true);
    CB_ModoLocal->setChecked(true);
    // workingMode 1 ticks Basic and 0 ticks Advanced; any other value ticks neither, and "Ok" then
    // waits for a click on the working-mode page.
    CB_Modo_Basico->setChecked(s.ui.workingMode == 1);
    CB_Modo_Avanzado->setChecked(s.ui.workingMode == 0);
}

void TPConfiguracion::showPage(int page) {
    // This method can enable "Ok" but never disables it; Btn_OKClick disables it first, so a page
    // without a ticked pair leaves it off.
    Paginas->setCurrentIndex(page);
    // The choice pages come with a choice ticked (single-user, local, the working
    // mode): that choice is made, and "Ok" goes on with it without a second click.
    const std::pair<QCheckBox*, QCheckBox*> choices[] = {{CB_ModoMonousuario, CB_ModoMultiusuario},
                                                         {CB_ModoLocal, CB_ModoRed},
                                                         {CB_Modo_Basico, CB_Modo_Avanzado}};
    // Only the pair on the page now shown counts; the language, server and books pages hold none,
    // so "Ok" keeps its state there.
    for (const auto& [first, second] : choices)
        if (Paginas->currentWidget()->isAncestorOf(first) &&
            (first->isChecked() || second->isChecked()))
            Btn_OK->setEnabled(true);
}

void TPConfiguracion::chooseLanguage(int choice) {
    languageChoice_ = choice;
    CB_Ingles->setChecked(choice == ChoiceEnglish);
    CB_Espanhol->setChecked(choice == ChoiceSpanish);
    CB_Portugues->setChecked(choice == ChoicePortuguese);
    Btn_OK->setEnabled(true);
    // Focus returns to the holder, so the next arrow key reaches keyPressEvent rather than the
    // clicked box.
    Edit->setFocus();
}

void TPConfiguracion::chooseMode(QCheckBox* chosen) {
    // guard_ makes a nested call return at once, so boxes changed inside this method cannot start
    // a second round.
    if (guard_) return;
    guard_ = true;
    Settings& s = ctx().settings;
    struct Pair {
        QCheckBox* box;
        QCheckBox* twin;
    };
    const Pair pairs[] = {{CB_ModoMonousuario, CB_ModoMultiusuario}, {CB_ModoMultiusuario, CB_ModoMonousuario},
                          {CB_ModoLocal, CB_ModoRed},                {CB_ModoRed, CB_ModoLocal},
                          {CB_Modo_Basico, CB_Modo_Avanzado},        {CB_Modo_Avanzado, CB_Modo_Basico}};
    // A click on a ticked box unticks it; re-ticking it here and clearing its twin leaves the
    // clicked box on and the twin off.
    for (const Pair& pair : pairs)
        if (pair.box == chosen) {
            pair.box->setChecked(true);
            pair.twin->setChecked(false);
        }
    // All three settings are re-read from the boxes on every call, not only the setting of the
    // pair that was clicked.
    s.install.singleUser = CB_ModoMonousuario->isChecked();
    s.install.localMode = CB_ModoLocal->isChecked();
    s.ui.workingMode = CB_Modo_Basico->isChecked() ? 1 : 0;
    if (chosen == CB_ModoRed) Btn_OK->setText(QStringLiteral("Ok"));
    Btn_OK->setEnabled(true);
    guard_ = false;
}

void TPConfiguracion::keyPressEvent(QKeyEvent* event) {
    const bool up = event->key() == Qt::Key_Up;
    const bool down = event->key() == Qt::Key_Down;
    if (!up && !down) {
        TPForm::keyPressEvent(event);
        return;
    }
    if (stage_ == 1) {
        // Indexed by the current choice: from NoLanguage, down and up both give English; from
        // English, down gives Spanish and up gives Portuguese; from Portuguese, down wraps to
        // English.
        static constexpr int Next[] = {ChoiceEnglish, ChoiceSpanish, ChoicePortuguese, ChoiceEnglish};
        static constexpr int Previous[] = {ChoiceEnglish, ChoicePortuguese, ChoiceEnglish, ChoiceSpanish};
        chooseLanguage(down ? Next[languageChoice_] : Previous[languageChoice_]);
    } else if (stage_ == 2) {
        // Either arrow flips the pair. Single-user jumps from stage 3 straight to 5, so arrows
        // change nothing on the working-mode page or later.
        chooseMode(CB_ModoMonousuario->isChecked() ? CB_ModoMultiusuario : CB_ModoMonousuario);
    } else if (stage_ == 3) {
        chooseMode(CB_ModoLocal->isChecked() ? CB_ModoRed : CB_ModoLocal);
    }
    // Accepted even at stages where nothing changed, so the arrow key is not passed on.
    event->accept();
}

void TPConfiguracion::Btn_OKClick() {
    Settings& s = ctx().settings;
    // Each step starts with "Ok" off; showPage, the local success path or a ready server folder
    // turns it back on.
    Btn_OK->setEnabled(false);
    // The switch works on the new value: the first click (stage 2) handles the language page, and
    // so on.
    ++stage_;
    ctx().log(QStringLiteral("ACT STAGE=") + QString::number(stage_));
    switch (stage_) {
    case 2:
        // With no language chosen, currentLanguage stays as it is; either way the install language
        // follows it.
        if (languageChoice_ != NoLanguage) s.install.currentLanguage = languageOfChoice(languageChoice_);
        s.install.installLanguage = s.install.currentLanguage;
        // Texts are reloaded before the next page, so any entry read afterwards comes in the
        // chosen language.
        app().loadInterfaceTexts();
        showPage(SingleUserPage);
        break;
    case 3:
        if (s.install.singleUser) {
            // Single-user skips the local and server pages: stage_ is now 5, so the next click
            // gives 6 and the books page.
            stage_ += 2;
            showPage(WorkingModePage);
        } else {
            showPage(LocalPage);
        }
        break;
    case 4:
        if (s.install.localMode) {
            ctx().log(QStringLiteral("ACT Local mode=true"));
            s.install.netDataDir = subdirectory(s.install.appDir, QStringLiteral("t_users"));
            // From here the local/network pair is locked.
            setNetworkChoicesEnabled(false);
            if (prepareLocalUsersFolder()) {
                ctx().log(QStringLiteral("ACT computer add"));
                registerThisComputer(ctx());
                ctx().log(QStringLiteral("ACT computer add ok"));
                // Setting 5 means the next click lands on case 6, which shows the books without
                // registering the computer a second time; until then the local page stays shown
                // with "Ok" enabled.
                stage_ = 5;
                Btn_OK->setEnabled(true);
            } else {
                ctx().log(QStringLiteral("ACT local str err"));
                L_DBUsuarios2->clear();
                // On failure the server page lets a folder be chosen by hand; stage_ stays 4, so
                // the next click runs case 5.
                showServerPage();
            }
        } else {
            ctx().log(QStringLiteral("ACT Local mode=false"));
            // Network mode goes straight to the server page, and "Ok" stays off until
            // Btn_CambiarClick finds or creates a users folder.
            showServerPage();
        }
        break;
    case 5:
        // Reached from the server page once a folder is ready.
        registerThisComputer(ctx());
        showPage(BooksPage);
        presentSampleBooks();
        // Jumps to 6 so that the next click falls to the default case and finishes.
        stage_ = 6;
        break;
    case 6:
        showPage(BooksPage);
        // Reached after the single-user path or the local success path.
        presentSampleBooks();
        break;
    default:
        // Any stage past 6 ends the wizard: the configuration is marked complete, then the dialog
        // accepts.
        s.run.configurationCompleted = true;
        accept();
        break;
    }
}

void TPConfiguracion::showServerPage() {
    showPage(ServerPage);
    // The offered folder starts as the application folder without its trailing separator, elided
    // in the middle to 320 px; the tooltip keeps the full path.
    const QString dir = withoutTrailingSeparator(ctx().settings.install.appDir);
    L_DirectorioServidorUsuarios->setText(
        L_DirectorioServidorUsuarios->fontMetrics().elidedText(dir, Qt::ElideMiddle, 320));
    L_DirectorioServidorUsuarios->setToolTip(dir);
    Btn_OK->setEnabled(false);
    Btn_Cambiar->setEnabled(true);
}

void TPConfiguracion::setNetworkChoicesEnabled(bool enabled) {
    CB_ModoLocal->setEnabled(enabled);
    CB_ModoRed->setEnabled(enabled);
}

void TPConfiguracion::progressRun(int entry) {
    Panel_Accion->setText(ctx().entry(entry));
    Bar->setValue(0);
    Bar->show();
    // 101 steps, 0..100, paced by progressWait; afterwards the text is cleared and the bar hidden.
    for (int step = 0; step <= 100; ++step) {
        Bar->setValue(step);
        ctx().delay(progressWait(step));
    }
    Panel_Accion->clear();
    Bar->hide();
}

bool TPConfiguracion::prepareLocalUsersFolder() {
    Settings& s = ctx().settings;
    // The progress run finishes before the folder is created and does not track that work.
    progressRun(135);
    // On failure, text 31 is shown unless a fatal error was recorded, in which case no message
    // appears.
    if (!createUsersFolder(ctx(), withoutTrailingSeparator(s.install.appDir))) {
        if (!s.run.fatalError) ctx().feedback().showMessage(ctx().entry(31), MessageKind::Information);
        return false;
    }
    s.install.netDataDir = subdirectory(s.install.appDir, QStringLiteral("t_users"));
    ctx().feedback().showMessage(ctx().entry(63), MessageKind::Information);
    Btn_Cambiar->setEnabled(false);
    ensureAdministrator(ctx());
    setNetworkChoicesEnabled(false);
    // Also false when a fatal error appears during ensureAdministrator, even though the folder was
    // made.
    return !s.run.fatalError;
}

void TPConfiguracion::Btn_CambiarClick() {
    Settings& s = ctx().settings;
    Btn_OK->setEnabled(false);
    // With no chooser set, this behaves like a cancel: "Cambiar" is enabled again and "Ok" stays
    // off.
    const QString chosen = chooseFolder ? chooseFolder(QString()) : QString();
    if (chosen.isEmpty()) {
        Btn_Cambiar->setEnabled(true);
        return;
    }
    L_DirectorioServidorUsuarios->setText(
        L_DirectorioServidorUsuarios->fontMetrics().elidedText(chosen, Qt::ElideMiddle, 320));
    L_DirectorioServidorUsuarios->setToolTip(chosen);

    bool ready = false;
    // A folder with an "admin" subfolder counts as an existing users server and is used as it is,
    // with a trailing separator; otherwise the user is asked (text 62) whether to create one
    // there.
    if (QFileInfo(filePath(chosen, QStringLiteral("admin"))).isDir()) {
        s.install.netDataDir = withTrailingSeparator(chosen);
        ready = true;
    } else if (ctx().feedback().showMessage(ctx().entry(62), MessageKind::Question) == AnswerYes) {
        Btn_Cambiar->setEnabled(false);
        progressRun(135);
        if (createUsersFolder(ctx(), chosen)) {
            // A new folder puts the data in t_users inside the chosen folder, whereas an existing
            // server uses the chosen folder itself.
            s.install.netDataDir = subdirectory(chosen, QStringLiteral("t_users"));
            ctx().feedback().showMessage(ctx().entry(63), MessageKind::Information);
            ensureAdministrator(ctx());
            ready = !s.run.fatalError;
        } else if (!s.run.fatalError) {
            ctx().feedback().showMessage(ctx().entry(31), MessageKind::Information);
        }
    }
    // When ready, the folder choice and the local/network pair are locked and "Ok" takes focus; a
    // failure or a "no" lets the user pick again.
    if (ready) {
        setNetworkChoicesEnabled(false);
        Btn_OK->setEnabled(true);
        Btn_OK->setFocus();
        Btn_Cambiar->setEnabled(false);
    } else {
        Btn_Cambiar->setEnabled(true);
    }
}

void TPConfiguracion::presentSampleBooks() {
    static const QColor Colours[] = {QColor(52, 101, 164), QColor(78, 154, 6), QColor(204, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        // Titles come from texts 448, 449 and 450, and each cover is drawn with its own title.
        Libro[i]->setText(ctx().entry(448 + i));
        LibroImagen[i]->setPixmap(bookPicture(Colours[i], Libro[i]->text()));
    }
    Btn_OK->setEnabled(false);
    Panel_Accion->setText(ctx().entry(133));
    Bar->setValue(1);
    Bar->show();
    ctx().delay(200);
    // Book i appears at step 20, 50 or 80; with the first wait of 200 plus 100 waits of 18, the
    // run waits 2000 in all.
    for (int step = 1; step <= 100; ++step) {
        Bar->setValue(step);
        static constexpr int RevealAt[] = {20, 50, 80};
        for (int i = 0; i < 3; ++i)
            if (step == RevealAt[i]) {
                LibroImagen[i]->show();
                Libro[i]->show();
            }
        ctx().delay(18);
    }
    Bar->hide();
    Panel_Accion->clear();
    // "Ok" is relabelled with text 92 for the final click, which finishes the wizard.
    Btn_OK->setText(ctx().entry(92));
    Btn_OK->setEnabled(true);
}

} // namespace tessera
