/*
 * Lets the person pick a book's cover texture from a grid of swatches, previewing each choice
 * through the previewed signal. formActivate starts the selection on the book's own texture, kept
 * in remembered_. Clicks (via eventFilter) and arrow keys go through select, which moves the
 * highlight, updates the name label and emits previewed. "Ok" makes the selection the remembered
 * texture, while cancelling and formClose emit previewed with remembered_. coverTextureName builds
 * the localised name used for tooltips and the label.
 */
#include "forms/tpcoloresportadas.h"

#include "forms/coverart.h"
#include "forms/librarydialogs.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "study/openbook.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tessera {

namespace {
// Swatches per grid row; the arrow-key moves in keyPressEvent rely on this layout.
constexpr int PerRow = 5;
constexpr QSize SwatchSize(64, 44);
const QColor Navy(0, 0, 128);

// The border uses the background's colour, so only the selected panel shows a navy frame around
// its swatch.
QString panelStyle(bool selected) {
    return QStringLiteral("QFrame { background: %1; border: 3px solid %1; border-radius: 3px; }")
        .arg(selected ? Navy.name() : QStringLiteral("palette(button)"));
}
} // namespace

QString coverTextureName(int texture, int language) {
    // The textures come in five families of four, each family in its own colours.
    static const char* const Families[5][3] = {{"Tela", "Cloth", "Tecido"},
                                               {"Rayado", "Hatched", "Tracejado"},
                                               {"Lunares", "Dotted", "Bolinhas"},
                                               {"Grano", "Grain", "Grão"},
                                               {"Mármol", "Marble", "Mármore"}};
    static const char* const Colours[8][3] = {
        {"rojo", "red", "vermelho"},       {"naranja", "orange", "laranja"},
        {"amarillo", "yellow", "amarelo"}, {"verde", "green", "verde"},
        {"turquesa", "teal", "turquesa"},  {"azul", "blue", "azul"},
        {"violeta", "violet", "violeta"},  {"rosa", "pink", "rosa"}};
    // Out-of-range textures and languages are clamped; languages 0, 1 and 2 pick the columns of
    // the tables above.
    const int n = std::clamp(texture, 1, CoverTextureCount) - 1;
    const int l = std::clamp(language, 0, 2);
    // The hue each texture is drawn in, in bands of 45 degrees from red.
    const int hue = (n * 47) % 360;
    // Texture 3 gives n 2 and hue 94, so band (116 % 360) / 45 = 2, yellow, in the first family:
    // "Yellow cloth" in language 1, "Tela amarillo" in language 0. The +22 centres each band, so
    // hues from 338 wrap into red.
    const int band = ((hue + 22) % 360) / 45;
    const QString colour = QString::fromUtf8(Colours[band][l]);
    const QString family = QString::fromUtf8(Families[n / 4][l]);
    // Language 1 puts the capitalised colour first and the lower-cased family after it; the other
    // languages put the family first.
    return l == 1 ? colour.at(0).toUpper() + colour.mid(1) + u' ' + family.toLower()
                  : family + u' ' + colour;
}

TPColoresPortadas::TPColoresPortadas(Context& context, const OpenBook& book, QWidget* parent)
    : TPForm(context, QStringLiteral("FS COL"), parent), book_(book) {
    setObjectName(QStringLiteral("TPColoresPortadas"));
    setWindowTitle(QStringLiteral("Textura de la portada"));
    L_Titulo =
        makeLabel(this, "L_Titulo", QStringLiteral("Elige la textura de la portada del libro:"));
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (int t = 1; t <= CoverTextureCount; ++t) {
        auto* panel = new QFrame(this);
        // Two-digit names: texture 1 gives P01 for the panel and I01 for its swatch.
        panel->setObjectName(QStringLiteral("P%1").arg(t, 2, 10, QLatin1Char('0')));
        // The 8 extra pixels leave a 4-pixel frame on each side, matching the swatch's offset of
        // 4, 4.
        panel->setFixedSize(SwatchSize + QSize(8, 8));
        panel->setCursor(Qt::PointingHandCursor);
        auto* swatch = new QLabel(panel);
        swatch->setObjectName(QStringLiteral("I%1").arg(t, 2, 10, QLatin1Char('0')));
        swatch->setGeometry(4, 4, SwatchSize.width(), SwatchSize.height());
        swatch->setPixmap(coverTexture(t, SwatchSize));
        swatch->setStyleSheet(QStringLiteral("QLabel { border: none; }"));
        // Both the panel and its swatch carry the texture and the filter, so a click on either
        // selects it.
        for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(swatch)}) {
            w->setProperty("texture", t);
            w->installEventFilter(this);
        }
        panels[std::size_t(t - 1)] = panel;
        swatches[std::size_t(t - 1)] = swatch;
        grid->addWidget(panel, (t - 1) / PerRow, (t - 1) % PerRow);
    }
    L_NombreTextura = makeLabel(this, "L_NombreTextura", QString());
    QFont bold = L_NombreTextura->font();
    bold.setBold(true);
    L_NombreTextura->setFont(bold);
    Btn_OK = makeButton(this, "Btn_OK", QStringLiteral("Ok"));
    Btn_Cancelar = makeButton(this, "Btn_Cancelar", QStringLiteral("Cancelar"));
    Btn_OK->setDefault(true);
    // The window itself takes the keys that move the selection.
    for (QPushButton* b : {Btn_OK, Btn_Cancelar})
        b->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(L_NombreTextura, 1);
    bottom->addWidget(Btn_OK);
    bottom->addWidget(Btn_Cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Titulo);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const Settings& s = ctx().settings;
    connect(Btn_OK, &QPushButton::clicked, this, guarded(s, [this] { Btn_OKClick(); }));
    connect(Btn_Cancelar, &QPushButton::clicked, this, guarded(s, [this] { Btn_CancelarClick(); }));
}

void TPColoresPortadas::formActivate() {
    remembered_ =
        book_.isOpen() ? std::clamp(int(book_.info().header.coverDesign), 1, CoverTextureCount) : 1;
    // The selection starts on the book's own texture, so that "Ok" alone changes nothing.
    selected_ = remembered_;
    for (int t = 1; t <= CoverTextureCount; ++t) {
        panels[std::size_t(t - 1)]->setStyleSheet(panelStyle(t == selected_));
        panels[std::size_t(t - 1)]->setToolTip(
            coverTextureName(t, ctx().settings.install.currentLanguage));
    }
    L_NombreTextura->setText(coverTextureName(selected_, ctx().settings.install.currentLanguage));
    // Focus on the window so that arrow keys reach keyPressEvent.
    setFocus();
}

void TPColoresPortadas::select(int texture) {
    if (texture < 1 || texture > CoverTextureCount) return;
    selected_ = texture;
    for (int t = 1; t <= CoverTextureCount; ++t)
        panels[std::size_t(t - 1)]->setStyleSheet(panelStyle(t == selected_));
    L_NombreTextura->setText(coverTextureName(texture, ctx().settings.install.currentLanguage));
    // Emitted on every selection, so the book previews the texture before "Ok".
    emit previewed(texture);
}

bool TPColoresPortadas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        watched->property("texture").isValid()) {
        runGuarded(ctx().settings, [&] { select(watched->property("texture").toInt()); });
        return true;
    }
    return TPForm::eventFilter(watched, event);
}

void TPColoresPortadas::keyPressEvent(QKeyEvent* event) {
    // With 7 selected: index 6, row 1, column 1, so Up selects 2 and Left selects 6. Moves past
    // the grid's edges do nothing, and arrow keys never reach TPForm.
    const int index = selected_ - 1;
    const int row = index / PerRow;
    const int column = index % PerRow;
    switch (event->key()) {
    case Qt::Key_Up:
        if (row > 0) select(selected_ - PerRow);
        return;
    case Qt::Key_Down:
        if (row < CoverTextureCount / PerRow - 1) select(selected_ + PerRow);
        return;
    case Qt::Key_Left:
        if (column > 0) select(selected_ - 1);
        return;
    case Qt::Key_Right:
        if (column < PerRow - 1) select(selected_ + 1);
        return;
    default:
        TPForm::keyPressEvent(event);
    }
}

void TPColoresPortadas::Btn_OKClick() {
    // Stored before accept, so formClose's emission keeps the new texture instead of restoring the
    // old one.
    remembered_ = selected_;
    accept();
}

void TPColoresPortadas::Btn_CancelarClick() {
    reject();
}

void TPColoresPortadas::reject() {
    // Cancelling restores the preview to the texture the book keeps.
    emit previewed(remembered_);
    TPForm::reject();
}

void TPColoresPortadas::formClose() {
    // However the window goes, the book shows the texture it keeps.
    if (book_.isOpen()) emit previewed(remembered_);
}

} // namespace tessera
