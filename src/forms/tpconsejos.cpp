/*
 * Shows a fixed-size tips dialog. Three full-window background labels, one per language, sit under
 * a grid of headings and hint texts, with an OK button that accepts. Each background is painted
 * once by background(): a vertical gradient with that language's flag drawn faint and tilted near
 * the top-right corner. applyLanguage replaces only the first hint's text. formActivate shows just
 * the background of the current language and gives OK the focus.
 */
#include "forms/tpconsejos.h"

#include "forms/flags.h"
#include "forms/tesseraapp.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace tessera {

namespace {
// Shared by the painted backgrounds, their label geometry and the fixed window size, so each
// background covers the window exactly.
constexpr QSize WindowSize(540, 380);

// A pale page with the language's flag as a faint ribbon in the corner.
QPixmap background(int language) {
    // The pixmap starts uninitialised; the gradient fillRect below covers its whole rect before
    // anything else is drawn.
    QPixmap picture(WindowSize);
    QPainter p(&picture);
    QLinearGradient page(0, 0, 0, WindowSize.height());
    page.setColorAt(0, QColor(253, 251, 244));
    page.setColorAt(1, QColor(240, 233, 214));
    p.fillRect(picture.rect(), page);
    // Opacity and the transform are set after the page fill, so they affect only the flag.
    p.setOpacity(0.18);
    // The origin moves 70 px in from the right edge and 40 px down, then turns 35 degrees. The
    // flag rect spans -60..90 by -24..76 around that point, so part of it runs off the corner.
    p.translate(WindowSize.width() - 70, 40);
    p.rotate(35);
    p.drawPixmap(QRect(-60, -24, 150, 100), languageFlag(language));
    return picture;
}

// Creates a word-wrapping label owned by parent. Headings are bold, one point larger and brown.
QLabel* label(QWidget* parent, const char* name, const QString& text, bool heading) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    if (heading) {
        QFont font = l->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 1);
        l->setFont(font);
        l->setStyleSheet(QStringLiteral("color: #5a3a12;"));
    }
    return l;
}
} // namespace

TPConsejos::TPConsejos(TesseraApp& app, QWidget* parent) : TPForm(app, QString(), parent) {
    setObjectName(QStringLiteral("TPConsejos"));
    setWindowTitle(QStringLiteral("Tessera"));
    setFixedSize(WindowSize);

    // Indexed by language, in the same order as the Fondo array and background().
    const char* const names[] = {"Fondo_esp", "Fondo_ing", "Fondo_por"};
    for (int language = 0; language < 3; ++language) {
        Fondo[language] = new QLabel(this);
        Fondo[language]->setObjectName(QLatin1String(names[language]));
        Fondo[language]->setPixmap(background(language));
        Fondo[language]->setGeometry(QRect(QPoint(0, 0), WindowSize));
        // The backgrounds are placed by hand outside the grid layout; lower() keeps them behind
        // every other child.
        Fondo[language]->lower();
    }

    L_Titulo = label(this, "L_Titulo", QStringLiteral("Recuerda..."), true);
    QFont title = L_Titulo->font();
    // On top of the heading's one extra point, so the title ends six points above the default
    // size.
    title.setPointSize(title.pointSize() + 5);
    L_Titulo->setFont(title);
    L_Texto1 = label(this, "L_Texto1",
                     QStringLiteral("Para abrir un libro de tu librería personal (situada por defecto a la izquierda "
                                    "de la pantalla) haz un clic en el libro. Se mostrará (aunque cerrado) en tu "
                                    "escritorio. Para abrirlo puedes hacer clic en su portada, pulsar la tecla ENTER "
                                    "o AvPAG."),
                     false);
    Btn_OK = new QPushButton(QStringLiteral("Ok"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &TPConsejos::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(28, 20, 28, 16);
    grid->setVerticalSpacing(6);
    grid->addWidget(L_Titulo, 0, 0, 1, 2);
    grid->addWidget(label(this, "L_Consejo1", QStringLiteral("Para abrir un libro..."), true), 1, 0, 1, 2);
    grid->addWidget(L_Texto1, 2, 0, 1, 2);
    grid->addWidget(label(this, "L_Consejo2", QStringLiteral("Para cerrarlo..."), true), 3, 0, 1, 2);
    grid->addWidget(label(this, "L_Texto2", QStringLiteral("Pulsa la tecla ESCAPE varias veces."), false), 4, 0, 1, 2);
    grid->addWidget(
        label(this, "L_Consejo3", QStringLiteral("Para añadir un libro a tu librería personal..."), true), 5, 0, 1, 2);
    grid->addWidget(label(this, "L_Texto3", QStringLiteral("Haz clic en el menú 'Libro/Añadir libro'."), false), 6,
                    0, 1, 2);
    // An empty label fills column 0 of the last row, leaving OK alone at the right of column 1.
    grid->addWidget(label(this, "L_Ayuda", QString(), false), 7, 0);
    grid->addWidget(Btn_OK, 7, 1, Qt::AlignRight);
    // The empty row 8 takes all spare height, so the hints stay packed at the top.
    grid->setRowStretch(8, 1);
}

void TPConsejos::applyLanguage() {
    // The first hint is two entries joined, too long for one.
    L_Texto1->setText(ctx().entry(602) + QLatin1Char(' ') + ctx().entry(603));
}

void TPConsejos::formActivate() {
    // Out-of-range settings are pulled into 0..2: 5 shows background 2, and -1 shows background 0.
    const int language = std::clamp(ctx().settings.install.currentLanguage, 0, 2);
    for (int l = 0; l < 3; ++l) Fondo[l]->setVisible(l == language);
    Btn_OK->setFocus();
}

} // namespace tessera
