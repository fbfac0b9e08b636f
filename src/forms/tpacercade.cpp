/*
 * Shows the About dialog. Its constructor builds an emblem, a title, description, version and
 * help-file labels, and two link-styled labels for the web page and the mail address. These are
 * laid out beside the emblem and inserted at the top of the frame's layout. formActivate refills
 * the link texts from the application's web sites on each activation. Clicking a link opens the
 * home page for the current language, or a mail URL, through the desktop services.
 */
#include "forms/tpacercade.h"

#include "forms/clicklabel.h"
#include "forms/frame.h"
#include "forms/icons.h"
#include "forms/tesseraapp.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>

namespace tessera {

namespace {
// Makes a clickable label look like a link: a pointing-hand cursor, the text drawn in the
// palette's Link colour, and an underlined font. Plain text format makes the address show as
// written rather than being read as rich text.
ClickLabel* linkLabel(QWidget* parent, const char* name) {
    auto* label = new ClickLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setCursor(Qt::PointingHandCursor);
    label->setTextFormat(Qt::PlainText);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
    label->setPalette(colours);
    QFont underlined = label->font();
    underlined.setUnderline(true);
    label->setFont(underlined);
    return label;
}
} // namespace

TPAcercaDe::TPAcercaDe(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("ABOUT"), parent) {
    setObjectName(QStringLiteral("TPAcercaDe"));
    // The cast at the end of the constructor relies on buildFrame having given the dialog a box
    // layout.
    buildFrame(*this, QStringLiteral("Acerca de Tessera"), QSize(440, 220));
    auto* emblem = new QLabel(this);
    emblem->setPixmap(iconPixmap(Icon::Tessera, 64));
    emblem->setAlignment(Qt::AlignTop);
    auto* title = new QLabel(QStringLiteral("<h2>Tessera</h2>"), this);
    L_Descripcion = new QLabel(this);
    L_Descripcion->setObjectName(QStringLiteral("L_Descripcion"));
    L_Descripcion->setWordWrap(true);
    L_Version = new QLabel(this);
    L_Version->setObjectName(QStringLiteral("L_Version"));
    L_HelpFile = new QLabel(this);
    L_HelpFile->setObjectName(QStringLiteral("L_HelpFile"));
    L_Web = new QLabel(QStringLiteral("Página web:"), this);
    L_Web->setObjectName(QStringLiteral("L_Web"));
    L_Correo = new QLabel(QStringLiteral("Correo electrónico:"), this);
    L_Correo->setObjectName(QStringLiteral("L_Correo"));
    L_veltraxis = linkLabel(this, "L_veltraxis");
    L_webmaster = linkLabel(this, "L_webmaster");
    connect(L_veltraxis, &ClickLabel::clicked, this, &TPAcercaDe::L_veltraxisClick);
    connect(L_webmaster, &ClickLabel::clicked, this, &TPAcercaDe::L_webmasterClick);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(L_Descripcion);
    text->addWidget(L_Version);
    text->addWidget(L_HelpFile);
    auto* addresses = new QFormLayout;
    addresses->addRow(L_Web, L_veltraxis);
    addresses->addRow(L_Correo, L_webmaster);
    text->addLayout(addresses);
    auto* row = new QHBoxLayout;
    row->addWidget(emblem);
    // A stretch of 1 gives the text column the spare width, while the emblem keeps its pixmap
    // width.
    row->addLayout(text, 1);
    // Inserting at index 0 places the emblem and text row above whatever the frame already put in
    // the layout.
    static_cast<QBoxLayout*>(layout())->insertLayout(0, row);
}

// The link texts are set on each activation, so they always show the web sites the application
// currently holds.
void TPAcercaDe::formActivate() {
    const WebSites& sites = app().webSites();
    L_veltraxis->setText(sites.homeMain);
    L_webmaster->setText(sites.webmasterMail);
}

// The page opened comes from aboutHomePageUrl for the current language, not from the label's text.
void TPAcercaDe::L_veltraxisClick() {
    QDesktopServices::openUrl(
        aboutHomePageUrl(app().webSites(), ctx().settings.install.currentLanguage));
}

void TPAcercaDe::L_webmasterClick() {
    QDesktopServices::openUrl(mailUrl(app().webSites().webmasterMail));
}

} // namespace tessera
