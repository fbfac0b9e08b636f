/*
 * Shows the news items one at a time and remembers the newest one read. Each activation reads the
 * latest item number from the response file of the interface language. The tab change then builds
 * range_ over the unread items or all of them. showCurrent reads the body file and shows the line
 * that range_.current selects. The arrows move range_.current inside the range, and formClose
 * stores the highest item number shown as lastNewsSeen.
 */
#include "forms/web/tpnoticias.h"

#include "forms/tesseraapp.h"
#include "shell/context.h"
#include "shell/errors.h"
#include "shell/textfile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

namespace {
constexpr int TabNew = 0;
constexpr int TabAll = 1;
// Context entries whose texts news::countText gets to build the group box title.
constexpr int EntryOneItem = 418;
constexpr int EntryItems = 419;
} // namespace

TPNoticias::TPNoticias(TesseraApp& app, QWidget* parent) : TPForm(app, QStringLiteral("NEWS"), parent) {
    setObjectName(QStringLiteral("TPNoticias"));
    setWindowTitle(QStringLiteral("Noticias"));
    resize(480, 330);
    setMinimumSize(420, 300);

    // The lambda names a widget and hands back the same pointer, so each widget is made and named
    // in one expression. Being generic, it keeps the concrete widget type for the member it is
    // assigned to.
    const auto named = [this](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    RzTabControl1 = named(new QTabBar(this), "RzTabControl1");
    RzTabControl1->addTab(QStringLiteral("Nuevos"));
    RzTabControl1->addTab(QStringLiteral("Todos"));
    // Tabs keep their natural width instead of stretching across the bar.
    RzTabControl1->setExpanding(false);

    GB_Num_Mensajes = named(new QGroupBox(this), "GB_Num_Mensajes");
    L_N_Noticia = named(new QLabel(QStringLiteral("Noticia nº."), GB_Num_Mensajes), "L_N_Noticia");
    N_Noticia = named(new QLabel(GB_Num_Mensajes), "N_Noticia");
    L_Fecha = named(new QLabel(QStringLiteral("Fecha:"), GB_Num_Mensajes), "L_Fecha");
    N_Fecha = named(new QLabel(GB_Num_Mensajes), "N_Fecha");
    // Only the value labels are bold; their captions keep the plain font.
    for (QLabel* value : {N_Noticia, N_Fecha}) {
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
    }
    L_Noticia = named(new QTextBrowser(GB_Num_Mensajes), "L_Noticia");
    // A link in an item's text does not move the browser away from the item.
    L_Noticia->setOpenLinks(false);
    L_Noticia->setFocusPolicy(Qt::NoFocus);
    SpinButtonUp = named(new QToolButton(GB_Num_Mensajes), "SpinButtonUp");
    SpinButtonUp->setArrowType(Qt::UpArrow);
    SpinButtonDown = named(new QToolButton(GB_Num_Mensajes), "SpinButtonDown");
    SpinButtonDown->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {SpinButtonUp, SpinButtonDown}) arrow->setFixedSize(24, 20);

    auto* heading = new QHBoxLayout;
    heading->addWidget(L_N_Noticia);
    heading->addWidget(N_Noticia);
    heading->addSpacing(16);
    heading->addWidget(L_Fecha);
    heading->addWidget(N_Fecha);
    heading->addStretch(1);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(2);
    arrows->addWidget(SpinButtonUp);
    arrows->addWidget(SpinButtonDown);
    arrows->addStretch(1);
    // The grid puts the heading row over the text and the arrow column to the right of the text.
    auto* inside = new QGridLayout(GB_Num_Mensajes);
    inside->addLayout(heading, 0, 0);
    inside->addWidget(L_Noticia, 1, 0);
    inside->addLayout(arrows, 1, 1);

    L_Indicaciones = named(new QLabel(QStringLiteral("Usa las flechas para pasar de una noticia a otra."), this),
                           "L_Indicaciones");
    L_Indicaciones->setWordWrap(true);
    Btn_Cerrar = named(new QPushButton(QStringLiteral("Cerrar"), this), "Btn_Cerrar");
    // Enter presses Cerrar.
    Btn_Cerrar->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(L_Indicaciones, 1);
    bottom->addWidget(Btn_Cerrar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RzTabControl1);
    // The group box takes all extra height, so the item text grows with the window.
    layout->addWidget(GB_Num_Mensajes, 1);
    layout->addLayout(bottom);

    connect(RzTabControl1, &QTabBar::currentChanged, this, &TPNoticias::RzTabControl1Change);
    connect(SpinButtonUp, &QToolButton::clicked, this, &TPNoticias::SpinButtonUpClick);
    connect(SpinButtonDown, &QToolButton::clicked, this, &TPNoticias::SpinButtonDownClick);
    connect(Btn_Cerrar, &QPushButton::clicked, this, &TPNoticias::Btn_CerrarClick);
}

// The language is clamped to 0..2, so any stored value picks one of three files: 5 gives 2, and -1
// gives 0.
QString TPNoticias::bodyFile() {
    const int language = std::clamp(ctx().settings.install.currentLanguage, 0, 2);
    return ctx().appFile(news::bodyFile(language));
}

void TPNoticias::formActivate() {
    Context& c = ctx();
    const int language = std::clamp(c.settings.install.currentLanguage, 0, 2);
    // A response file with no readable latest item counts as 0, which leaves nothing to show.
    latest_ = news::latestItem(c.appFile(news::responseFile(language))).value_or(0);
    // Reset on each visit, so only items shown in this visit can raise lastNewsSeen.
    highestShown_ = 0;
    // setCurrentIndex emits nothing when the tab is already TabNew, so the refresh is called
    // directly. The blocker keeps the signal from refreshing a second time when the tab does
    // change.
    const QSignalBlocker quiet(RzTabControl1);
    RzTabControl1->setCurrentIndex(TabNew);
    RzTabControl1Change(TabNew);
}

void TPNoticias::RzTabControl1Change(int tab) {
    const int lastRead = ctx().settings.ui.lastNewsSeen;
    // The stored lastNewsSeen is read at each tab change, so both tabs measure "unread" against
    // the same saved value during a visit.
    range_ = tab == TabAll ? news::allRange(latest_) : news::unreadRange(latest_, lastRead);
    GB_Num_Mensajes->setTitle(
        news::countText(range_, ctx().entry(EntryOneItem), ctx().entry(EntryItems)));
    showCurrent();
}

void TPNoticias::showCurrent() {
    // Fields are cleared first, so a range with no current item leaves the group empty.
    N_Noticia->clear();
    N_Fecha->clear();
    L_Noticia->clear();
    // An arrow is enabled only when a step that way stays in range. With first 3, current 3 and
    // last 7, up is off and down is on.
    SpinButtonUp->setEnabled(range_.first < range_.current);
    SpinButtonDown->setEnabled(range_.current < range_.last);
    // A current of 0 or less means there is no item, for example when latest_ is 0.
    if (range_.current <= 0) return;
    // The body file is read again on every display. If it cannot be read, the error is reported
    // with ErrorMode::Fatal and nothing is shown.
    const auto lines = readTextLines(bodyFile());
    if (!lines) {
        reportError(ctx(), err::ReadNewsFile, ErrorMode::Fatal, bodyFile());
        return;
    }
    // Item n is line n-1. QStringList::value gives an empty string past the end, so a short file
    // shows nothing rather than failing.
    const QString line = lines->value(range_.current - 1);
    if (line.isEmpty()) return;
    const news::Item item = news::parseItem(line);
    // The label shows the position in the range, while highestShown_ keeps the number parsed from
    // the line itself.
    N_Noticia->setText(QString::number(range_.current));
    N_Fecha->setText(item.date);
    L_Noticia->setPlainText(item.text);
    // A maximum, so stepping back to older items never lowers what counts as read.
    highestShown_ = std::max(highestShown_, item.number);
}

void TPNoticias::SpinButtonUpClick() {
    // Repeats the check behind the button's enabled state, so a click can never step outside the
    // range.
    if (range_.first >= range_.current) return;
    --range_.current;
    showCurrent();
}

void TPNoticias::SpinButtonDownClick() {
    if (range_.current >= range_.last) return;
    ++range_.current;
    showCurrent();
}

void TPNoticias::Btn_CerrarClick() {
    close();
}

// However the reader is closed, what was shown counts as read.
void TPNoticias::formClose() {
    Settings& s = ctx().settings;
    // Nothing is written when no item newer than the stored one was shown, or when the run is
    // marked with a fatal error.
    if (highestShown_ <= s.ui.lastNewsSeen || s.run.fatalError) return;
    s.ui.lastNewsSeen = highestShown_;
    app().writePreferences();
}

} // namespace tessera
