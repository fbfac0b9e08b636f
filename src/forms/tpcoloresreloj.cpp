/*
 * Edits the stopwatch's three colours on a working copy before they reach the settings. colours_
 * holds that copy, and showColours is the single route that changes it and repaints both the three
 * panel buttons and the LedDisplay preview. Clicking a panel or its caption opens a colour dialog
 * through PanelClick, and "Defecto" loads a fresh installation's colours. "Applicar" copies
 * colours_ into ctx().settings.chrono and emits coloursApplied, "OK" applies and then closes, and
 * "Cancelar" only closes. Each activation reloads the copy from the settings, so edits that were
 * never applied do not survive a reopen.
 */
#include "forms/tpcoloresreloj.h"

#include "forms/named.h"

#include "forms/clockstrip.h"
#include "shell/context.h"
#include "shell/eventspause.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

namespace {

// Puts the chronometer settings in panel order (background, lit, unlit), the order that
// showColours and Btn_AplicarClick index as 0, 1 and 2.
TPColoresReloj::Colours coloursOf(const Settings::Chronometer& c) {
    return {c.chronoBackground, c.chronoLit, c.chronoUnlit};
}

// The colours a fresh installation starts with: the settings' own initial values.
TPColoresReloj::Colours defaultColours(const QDateTime& now) {
    // A throwaway Settings object, so reading the defaults leaves ctx().settings untouched until
    // "Applicar" writes them.
    Settings fresh;
    fresh.initialise(now);
    return coloursOf(fresh.chrono);
}

} // namespace

TPColoresReloj::TPColoresReloj(Context& context, QWidget* parent)
    : TPForm(context, QString(), parent) {
    setObjectName(QStringLiteral("TPColoresReloj"));
    setWindowTitle(QStringLiteral("Cambiar colores"));
    setModal(true);

    L_Vista = named(new QLabel(QStringLiteral("Vista previa:")), "L_Vista");
    Reloj = named(new LedDisplay, "Reloj");
    Reloj->setFixedSize(162, 48);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Each row holds the caption's object name, its text and the panel's object name; row k
    // becomes grid row k and panel index k.
    const char* const labels[3][3] = {
        {"L_ColorFondo", "Color de fondo", "Panel_ColorFondo"},
        {"L_PixelsActivos", "Pixels activos", "Panel_PixelsActivos"},
        {"L_PixelsInactivos", "Pixels inactivos", "Panel_PixelsInactivos"},
    };
    // Addresses of the member fields, so the loop can store each new widget in its named field.
    QLabel** labelFields[3] = {&L_ColorFondo, &L_PixelsActivos, &L_PixelsInactivos};
    QPushButton** panelFields[3] = {&Panel_ColorFondo, &Panel_PixelsActivos,
                                    &Panel_PixelsInactivos};
    for (int k = 0; k < 3; ++k) {
        QPushButton* swatch = named(new QPushButton, labels[k][2]);
        swatch->setFixedSize(48, 22);
        swatch->setAutoDefault(false);
        swatch->setCursor(Qt::PointingHandCursor);
        QLabel* caption = named(new QLabel(QString::fromUtf8(labels[k][1])), labels[k][0]);
        caption->setCursor(Qt::PointingHandCursor);
        // Captions are plain labels with no click signal; the filter turns a left release on one
        // of them into the same PanelClick its panel gives.
        caption->installEventFilter(this);
        grid->addWidget(swatch, k, 0);
        grid->addWidget(caption, k, 1);
        *panelFields[k] = swatch;
        *labelFields[k] = caption;
        // k is captured by value, so each panel opens the editor for its own colour.
        connect(swatch, &QPushButton::clicked, this,
                guarded(ctx().settings, [this, k] { PanelClick(k); }));
    }
    grid->setColumnStretch(1, 1);

    Btn_Defecto = named(new QPushButton(QStringLiteral("Defecto")), "Btn_Defecto");
    Btn_Aplicar = named(new QPushButton(QStringLiteral("Applicar")), "Btn_Aplicar");
    Btn_OK = named(new QPushButton(QStringLiteral("OK")), "Btn_OK");
    Btn_Cancelar = named(new QPushButton(QStringLiteral("Cancelar")), "Btn_Cancelar");
    // Member-function pointers let one loop give every button the same no-auto-default setting and
    // the same guarded connection.
    const std::pair<QPushButton*, void (TPColoresReloj::*)()> buttons[] = {
        {Btn_Defecto, &TPColoresReloj::Btn_DefectoClick},
        {Btn_Aplicar, &TPColoresReloj::Btn_AplicarClick},
        {Btn_OK, &TPColoresReloj::Btn_OKClick},
        {Btn_Cancelar, &TPColoresReloj::Btn_CancelarClick},
    };
    for (const auto& [button, handler] : buttons) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                guarded(ctx().settings, [this, handler = handler] { (this->*handler)(); }));
    }
    // With auto-default off on every button, Enter in the dialog reaches "OK" only.
    Btn_OK->setDefault(true);

    auto* preview = new QVBoxLayout;
    preview->addWidget(L_Vista);
    preview->addWidget(Reloj);
    preview->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(preview);
    top->addSpacing(16);
    top->addLayout(grid, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(Btn_Defecto);
    row->addStretch(1);
    for (QPushButton* b : {Btn_Aplicar, Btn_OK, Btn_Cancelar})
        row->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(row);
    resize(430, 170);
    // Seeds colours_ and the preview from the current settings.
    showColours(coloursOf(ctx().settings.chrono));
}

QPushButton* TPColoresReloj::panel(int k) const {
    // k must be 0..2; the array is built in panel order on each call.
    return std::array{Panel_ColorFondo, Panel_PixelsActivos, Panel_PixelsInactivos}[k];
}

QLabel* TPColoresReloj::label(int k) const {
    return std::array{L_ColorFondo, L_PixelsActivos, L_PixelsInactivos}[k];
}

void TPColoresReloj::formActivate() {
    // Reloading on activation drops tried colours that were never applied, which is how a Cancel
    // or a plain close discards them.
    showColours(coloursOf(ctx().settings.chrono));
}

bool TPColoresReloj::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release counts; the caption's index is found by comparing against the
    // three captions, and the event is consumed.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int k = 0; k < 3; ++k)
            if (watched == label(k)) {
                guarded(ctx().settings, [this, k] { PanelClick(k); })();
                return true;
            }
    return TPForm::eventFilter(watched, event);
}

void TPColoresReloj::showColours(const Colours& colours) {
    // This is the only place colours_ changes, which keeps the panels, the preview and the stored
    // copy in step.
    colours_ = colours;
    for (int k = 0; k < 3; ++k)
        panel(k)->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid "
                                               "#404040; }")
                                    .arg(colours[k].name()));
    Reloj->setColours(colours[0], colours[1], colours[2]);
}

void TPColoresReloj::PanelClick(int k) {
    if (k < 0 || k > 2) return;
    QColorDialog dialog(colours_[std::size_t(k)], this);
    dialog.setObjectName(QStringLiteral("Dlg_ColorReloj"));
    // A cancelled dialog or an invalid colour leaves everything as it was.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return;
    // Copy, change one slot, then pass the whole set, so the other two colours stay.
    Colours chosen = colours_;
    chosen[std::size_t(k)] = dialog.selectedColor();
    showColours(chosen);
}

void TPColoresReloj::Btn_DefectoClick() {
    // Only the panels and the preview change here; the settings keep their colours until
    // "Applicar" or "OK".
    showColours(defaultColours(ctx().clock().now()));
}

void TPColoresReloj::Btn_AplicarClick() {
    Settings::Chronometer& c = ctx().settings.chrono;
    c.chronoBackground = colours_[0];
    c.chronoLit = colours_[1];
    c.chronoUnlit = colours_[2];
    // Listeners redraw from the settings, which now hold the three colours in panel order.
    emit coloursApplied();
}

void TPColoresReloj::Btn_OKClick() {
    // Applies, then closes; "Cancelar" closes without writing, so the settings keep their old
    // colours.
    Btn_AplicarClick();
    close();
}

void TPColoresReloj::Btn_CancelarClick() {
    close();
}

} // namespace tessera
