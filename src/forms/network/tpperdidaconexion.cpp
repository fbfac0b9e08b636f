#include "forms/network/tpperdidaconexion.h"

#include "forms/librarydialogs.h"
#include "forms/tesseraapp.h"
#include "network/registers.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tessera {

namespace {
// Both bars wear the same band, light in the middle and dark at the edges, so that the
// two side by side run on without a seam.
const char* const BarStyle =
    "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4f8f, stop:0.5 #8fc0f0,"
    " stop:1 #1f4f8f); border: none;";
constexpr int BarHeight = 12;
} // namespace

TPPerdidaConexion::TPPerdidaConexion(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("LOST CONN"), parent) {
    setObjectName(QStringLiteral("TPPerdidaConexion"));
    setWindowTitle(QStringLiteral("Conexión perdida"));
    L_PerdidaConexion = makeLabel(
        this, "L_PerdidaConexion",
        QStringLiteral("Conexión con el servidor de usuarios perdida. Intentanto reconectar..."));
    L_PerdidaConexion->setWordWrap(true);
    L_PerdidaConexion->setAlignment(Qt::AlignCenter);

    Panel_Barras = new QFrame(this);
    Panel_Barras->setObjectName(QStringLiteral("Panel_Barras"));
    Panel_Barras->setFrameShape(QFrame::Panel);
    Panel_Barras->setFrameShadow(QFrame::Sunken);
    Panel_Barras->setFixedHeight(BarHeight + 2 * Panel_Barras->frameWidth());
    // The bars run inside the frame, never over it.
    track_ = new QWidget(Panel_Barras);
    auto* inside = new QVBoxLayout(Panel_Barras);
    inside->setContentsMargins(QMargins() + Panel_Barras->frameWidth());
    inside->addWidget(track_);
    for (auto [bar, name] : {std::pair{&Barra1, "Barra1"}, std::pair{&Barra2, "Barra2"}}) {
        *bar = new QFrame(track_);
        (*bar)->setObjectName(QLatin1String(name));
        (*bar)->setStyleSheet(QLatin1String(BarStyle));
    }

    Btn_Salir = makeButton(this, "Btn_Salir", QStringLiteral("Salir"));
    Btn_Salir->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 12);
    layout->setSpacing(14);
    layout->addWidget(L_PerdidaConexion);
    layout->addWidget(Panel_Barras);
    layout->addLayout(buttonRow({Btn_Salir}));
    setMinimumWidth(440);
    adjustSize();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(TimerMs);
    connect(Timer, &QTimer::timeout, this, &TPPerdidaConexion::TimerTimer);
    // The window comes up inside an operation that may hold the program's handlers off:
    // giving up must answer all the same.
    connect(Btn_Salir, &QPushButton::clicked, this, &TPPerdidaConexion::Btn_SalirClick);
    track_->installEventFilter(this);
}

bool TPPerdidaConexion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == track_ && event->type() == QEvent::Resize) placeBars();
    return TPForm::eventFilter(watched, event);
}

void TPPerdidaConexion::formActivate() {
    mayClose_ = false;
    position_ = 0;
    placeBars();
    // Nothing of the tick may run against a folder that is not there. A tick that was not
    // running (the login dialog's, before anyone works) stays off afterwards too.
    tickWasRunning_ = app().timers().isActive();
    app().timers().stop();
    ctx().delay(100);
    if (isVisible()) Timer->start();
}

void TPPerdidaConexion::TimerTimer() {
    position_ += AnimationStep;
    if (position_ > AnimationSpan) position_ = 0;
    placeBars();
    ctx().delay(1);
    if (!isVisible() || !QFileInfo(adminFolder(ctx())).isDir()) return;
    Timer->stop();
    closeNow();
}

void TPPerdidaConexion::Btn_SalirClick() {
    Settings& s = ctx().settings;
    // The session ends here: the flag keeps every file operation and timer duty still
    // until the program stops, without stopping it by itself.
    s.run.fatalError = true;
    Timer->stop();
    app().timers().stop();
    closeNow();
    emit gaveUp();
}

void TPPerdidaConexion::reject() {
    if (mayClose_) TPForm::reject();
}

void TPPerdidaConexion::formClose() {
    Timer->stop();
    // After giving up the program is stopping: its tick stays off.
    if (tickWasRunning_ && !ctx().settings.run.fatalError) app().timers().start();
}

void TPPerdidaConexion::placeBars() {
    // The positions run over the animation's span; the track may be wider.
    const int width = track_->width();
    const int height = track_->height();
    const int shift = position_ * width / AnimationSpan;
    Barra1->setGeometry(-shift, 0, width, height);
    Barra2->setGeometry(width - shift, 0, width, height);
}

void TPPerdidaConexion::closeNow() {
    mayClose_ = true;
    done(Accepted);
}

} // namespace tessera
