/*
 * Builds the console's configuration page, whose check boxes, spin boxes and combo box edit a
 * NetConfig held by reference. permission and period each add a row to a group's grid, record the
 * control together with a pointer to its NetConfig member, and write that member back when the
 * control changes. showConfiguration walks those records to load the controls from config_, with
 * settingControls_ set so that loading writes nothing back and emits nothing. A drawn classroom
 * picture is scaled into the Portada label whenever the label is resized, within the size
 * consolePictureSize allows.
 */
#include "forms/admin/configpage.h"

#include "forms/admin/consolestate.h"
#include "forms/clicklabel.h"
#include "forms/icons.h"
#include "forms/named.h"
#include "shell/context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessera {

namespace {
// The picture keeps a 350:254 aspect and is drawn at twice that size, 700 by 508. PictureMargin is
// the width taken off the page, and RoomBelow is the height left free under the picture.
constexpr int PictureWidth = 350, PictureHeight = 254;
constexpr int PictureMargin = 180, RoomBelow = 100;

// The page's picture: the classroom's computers around the shared folder.
QImage classroomPicture() {
    // Draws a rounded gradient panel, dashed lines from a centre 10 pixels below the middle out to
    // four seats near the corners, a 120-pixel table icon at each seat and a 190-pixel admin icon
    // at the centre.
    QImage picture(PictureWidth * 2, PictureHeight * 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(222, 234, 247));
    sky.setColorAt(1, QColor(176, 199, 228));
    p.setPen(QPen(QColor(120, 145, 180), 2));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, picture.width() - 4, picture.height() - 4), 24, 24);
    const QPointF centre(picture.width() / 2.0, picture.height() / 2.0 + 10);
    const QList<QPointF> seats = {{120, 110}, {picture.width() - 120.0, 110},
                                  {120, picture.height() - 100.0},
                                  {picture.width() - 120.0, picture.height() - 100.0}};
    p.setPen(QPen(QColor(90, 120, 170), 5, Qt::DashLine, Qt::RoundCap));
    for (const QPointF& seat : seats)
        p.drawLine(centre, seat);
    const QPixmap computer = iconPixmap(Icon::Table, 120);
    for (const QPointF& seat : seats)
        p.drawPixmap(seat - QPointF(60, 60), computer);
    const QPixmap admin = iconPixmap(Icon::Admin, 190);
    p.drawPixmap(centre - QPointF(95, 95), admin);
    return picture;
}
} // namespace

QSize consolePictureSize(QSize page) {
    // Width is the page width less 180, and height follows the aspect. For an 880 by 700 page that
    // gives 700 by 508, which leaves 192 pixels below, so it is kept.
    const int w = std::max(0, page.width() - PictureMargin);
    const int h = w * PictureHeight / PictureWidth;
    if (page.height() - h >= RoomBelow) return {w, h};
    // Otherwise height is the page height less 100, and width follows from it. For an 880 by 500
    // page that gives 400 high and 400*350/254 = 551 wide, with integer division truncating.
    // Negative results are clamped to 0.
    const int height = std::max(0, page.height() - RoomBelow);
    return {height * PictureWidth / PictureHeight, height};
}

ConfigurationPage::ConfigurationPage(Context& ctx, ConsoleState& console, NetConfig& config,
                                     QWidget* parent)
    : QWidget(parent), ctx_(ctx), console_(console), config_(config),
      picture_(classroomPicture()) {
    GB_Permisos_Admin = named(new QGroupBox(QStringLiteral("Permisos del administrador"), this),
                              "GB_Permisos_Admin");
    GB_Permisos_Usuarios =
        named(new QGroupBox(QStringLiteral("Permisos de los usuarios"), this), "GB_Permisos_Usuarios");
    GB_Periodos = named(new QGroupBox(QStringLiteral("Períodos"), this), "GB_Periodos");
    // permission, period and the mode row cast group->layout() to QGridLayout, which relies on
    // each group getting a grid here.
    for (QGroupBox* group : {GB_Permisos_Admin, GB_Permisos_Usuarios, GB_Periodos})
        group->setLayout(new QGridLayout);

    // Each permission binds a check box to one bool member of NetConfig.
    CB_PermitirEliminarUsuarios =
        permission(GB_Permisos_Admin, "CB_PermitirEliminarUsuarios", "LCB_PermitirEliminarUsuarios",
                   QStringLiteral("Permitir eliminar usuarios (no recomendado)"),
                   &NetConfig::adminMayDeleteUsers);
    CB_PermitirEliminarLibros =
        permission(GB_Permisos_Admin, "CB_PermitirEliminarLibros", "LCB_PermitirEliminarLibros",
                   QStringLiteral("Permitir eliminar libros (no recomendado)"),
                   &NetConfig::adminMayDeleteBooks);
    CB_PermitirInstalarLibros = permission(
        GB_Permisos_Usuarios, "CB_PermitirInstalarLibros", "LCB_PermitirInstalarLibros",
        QStringLiteral("Permitir instalación de libros"), &NetConfig::usersMayAddBooks);
    CB_PermitirEliminacionLibros = permission(
        GB_Permisos_Usuarios, "CB_PermitirEliminacionLibros", "LCB_PermitirEliminacionLibros",
        QStringLiteral("Permitir eliminación de libros"), &NetConfig::usersMayDeleteBooks);
    CB_PermitirRenombradoLibros = permission(
        GB_Permisos_Usuarios, "CB_PermitirRenombradoLibros", "LCB_PermitirRenombradoLibros",
        QStringLiteral("Permitir renombrado de libros"), &NetConfig::usersMayRenameBooks);
    CB_PermitirCambioContrasenha = permission(
        GB_Permisos_Usuarios, "CB_PermitirCambioContrasenha", "LCB_PermitirCambioContrasenha",
        QStringLiteral("Permitir cambio de contraseña"), &NetConfig::usersMayChangePassword);
    CB_GenerarEstadisticas = permission(GB_Permisos_Usuarios, "CB_GenerarEstadisticas",
                                        "LCB_GenerarEstadisticas",
                                        QStringLiteral("Generar estadísticas"),
                                        &NetConfig::generateStatistics);

    // Each period binds a spin box to one int member, with the maximum passed last.
    LD_PeriodoEstadisticas =
        period(GB_Periodos, "LD_PeriodoEstadisticas", "L_PeriodoEstadisticas",
               QStringLiteral("Período por defecto para estadísticas (días):"),
               &NetConfig::statisticsPeriodDays, 36500);
    SE_PeriodoRefresco = period(GB_Periodos, "SE_PeriodoRefresco", "L_PeriodoRefresco",
                                QStringLiteral("Período de refresco (seg):"),
                                &NetConfig::consoleRefreshSeconds, 3600);
    LD_PeriodoRefrescoUsers = period(GB_Periodos, "LD_PeriodoRefrescoUsers",
                                     "L_PeriodoRefrescoUsers",
                                     QStringLiteral("Período de refresco (seg):"),
                                     &NetConfig::usersRefreshSeconds, 3600);
    LD_PeriodoComprobacionConexion = period(
        GB_Periodos, "LD_PeriodoComprobacionConexion", "L_PeriodoComprobacionConexion",
        QStringLiteral("Período de comprobación de conexión (seg):"),
        &NetConfig::connectionCheckSeconds, 3600);
    // The analysis-mode combo takes the next row of the periods grid, after the spin boxes.
    auto* periods = static_cast<QGridLayout*>(GB_Periodos->layout());
    const int modeRow = periods->rowCount();
    periods->addWidget(named(new QLabel(QStringLiteral("Modo de análisis por defecto"), GB_Periodos),
                             "L_ModoAnalisis_Defecto"),
                       modeRow, 0);
    LD_ModoAnalisis_Defecto = named(new QComboBox(GB_Periodos), "LD_ModoAnalisis_Defecto");
    // Index 0 means automatic and 1 manual; the handler below and showConfiguration map between
    // the index and automaticAnalysis.
    LD_ModoAnalisis_Defecto->addItems({QStringLiteral("Automático"), QStringLiteral("Manual")});
    periods->addWidget(LD_ModoAnalisis_Defecto, modeRow, 1);
    periods->setColumnStretch(0, 1);

    auto* folderLabel = named(new QLabel(QStringLiteral("Base de datos de usuarios:"), this), "L_DB");
    LD_DB = named(new QLabel(this), "LD_DB");
    LD_DB->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LD_DB->setWordWrap(true);
    Portada = named(new QLabel(this), "Portada");
    Portada->setAlignment(Qt::AlignCenter);
    // The picture follows the room it is given, never the other way round.
    Portada->setMinimumSize(1, 1);
    Portada->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The filter sends each resize of Portada to layoutPicture, so the pixmap is rescaled to the
    // label's new room.
    Portada->installEventFilter(this);
    Btn_Configuracion_Cerrar =
        named(new QPushButton(QStringLiteral("Cerrar"), this), "Btn_Configuracion_Cerrar");

    auto* left = new QVBoxLayout;
    left->addWidget(GB_Permisos_Admin);
    left->addWidget(GB_Permisos_Usuarios);
    left->addWidget(GB_Periodos);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Portada, 1);
    right->addWidget(folderLabel);
    right->addWidget(LD_DB);
    auto* close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(Btn_Configuracion_Cerrar);
    right->addLayout(close);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addSpacing(8);
    layout->addLayout(right, 2);

    // This handler runs alongside the one period connected, so a user change both writes config_
    // and emits statisticsPeriodChanged.
    connect(LD_PeriodoEstadisticas, &QSpinBox::valueChanged, this, [this](int days) {
        if (!settingControls_) emit statisticsPeriodChanged(days);
    });
    connect(LD_ModoAnalisis_Defecto, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (settingControls_) return;
        // The mode is written straight into config_, and only analysisModeChanged is emitted, not
        // configurationChanged.
        config_.automaticAnalysis = index == 0;
        emit analysisModeChanged(index == 0);
    });
    connect(Btn_Configuracion_Cerrar, &QPushButton::clicked, this,
            guarded(ctx_.settings, [this] { emit closeRequested(); }));
}

QCheckBox* ConfigurationPage::permission(QGroupBox* group, const char* box, const char* label,
                                         const QString& text, bool NetConfig::*setting) {
    // Adds one grid row: the box in column 0 and the word-wrapped caption in column 1, which takes
    // the spare width.
    auto* check = named(new QCheckBox(group), box);
    auto* caption = named(new ClickLabel(text, group), label);
    caption->setWordWrap(true);
    auto* grid = static_cast<QGridLayout*>(group->layout());
    const int row = grid->rowCount();
    grid->addWidget(check, row, 0);
    grid->addWidget(caption, row, 1);
    grid->setColumnStretch(1, 1);
    permissions_.push_back({check, setting});
    // The caption toggles its box; the box's handler does the rest.
    connect(caption, &ClickLabel::clicked, check,
            guarded(ctx_.settings, [check] { check->click(); }));
    connect(check, &QCheckBox::toggled, this, [this, setting](bool on) {
        if (settingControls_) return;
        // Writes through the member pointer unless showConfiguration is loading the controls.
        config_.*setting = on;
        emit configurationChanged();
    });
    return check;
}

QSpinBox* ConfigurationPage::period(QGroupBox* group, const char* field, const char* label,
                                    const QString& text, int NetConfig::*setting, int maximum) {
    auto* caption = named(new QLabel(text, group), label);
    caption->setWordWrap(true);
    auto* spin = named(new QSpinBox(group), field);
    // Whole numbers only: the box takes digits and nothing else.
    spin->setRange(0, maximum);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    spin->setMinimumWidth(80);
    auto* grid = static_cast<QGridLayout*>(group->layout());
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(spin, row, 1);
    periods_.push_back({spin, setting});
    connect(spin, &QSpinBox::valueChanged, this, [this, setting](int value) {
        if (settingControls_) return;
        config_.*setting = value;
        emit configurationChanged();
    });
    return spin;
}

void ConfigurationPage::showConfiguration() {
    // The flag keeps the change handlers from writing config_ back or emitting signals while the
    // controls are loaded from it.
    settingControls_ = true;
    for (const Permission& p : permissions_)
        p.box->setChecked(config_.*(p.setting));
    for (const auto& [spin, setting] : periods_)
        spin->setValue(config_.*setting);
    LD_ModoAnalisis_Defecto->setCurrentIndex(config_.automaticAnalysis ? 0 : 1);
    settingControls_ = false;
}

void ConfigurationPage::setDataFolder(const QString& folder) {
    // The folder is shown with the platform's path separators.
    LD_DB->setText(QDir::toNativeSeparators(folder));
}

void ConfigurationPage::layoutPicture() {
    // The page's rule, within the room its column gives the picture.
    const QSize room = consolePictureSize(size()).boundedTo(Portada->size());
    if (room.isEmpty()) return;
    // Scaling starts each time from the full-size image and keeps its aspect ratio, so repeated
    // resizes do not lose detail.
    Portada->setPixmap(QPixmap::fromImage(
        picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool ConfigurationPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Portada && event->type() == QEvent::Resize) layoutPicture();
    // The event is always passed on, so Portada still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace tessera
