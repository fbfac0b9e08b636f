#include "forms/tpeditor.h"

#include "forms/clockstrip.h"
#include "forms/frame.h"
#include "forms/icons.h"
#include "forms/suggestionstrip.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace tessera {

TPEditor::TPEditor(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("EDITOR"), parent) {
    setObjectName(QStringLiteral("TPEditor"));
    buildFrame(*this, QStringLiteral("Editor"), QSize(900, 640));
    Panel_Version = new QLabel(this);
    Panel_Version->setObjectName(QStringLiteral("Panel_Version"));
    static_cast<QBoxLayout*>(layout())->insertWidget(0, Panel_Version);

    Ed_Menu = new QMenuBar(this);
    Ed_Menu->setObjectName(QStringLiteral("Ed_Menu"));
    Ed_Menu->setNativeMenuBar(false);
    Ed_Menu_Crono = Ed_Menu->addMenu(QStringLiteral("&Cronómetro"));
    Ed_Menu_Crono->setObjectName(QStringLiteral("Ed_Menu_Crono"));
    const auto addItem = [this](const char* name, const char* text, const char* keys,
                                Icon picture) {
        QAction* action = Ed_Menu_Crono->addAction(icon(picture), QString::fromUtf8(text));
        action->setObjectName(QLatin1String(name));
        if (keys) action->setShortcut(QKeySequence(QLatin1String(keys)));
        return action;
    };
    Submenu_Crono_Encender =
        addItem("Submenu_Crono_Encender", "Encender/Pausar", "Ctrl+S", Icon::Play);
    Submenu_Crono_Inicializar =
        addItem("Submenu_Crono_Inicializar", "Inicializar", "Ctrl+I", Icon::None);
    Ed_Menu_Crono->addSeparator();
    RelojCambiarColores = addItem("RelojCambiarColores", "Cambiar colores", nullptr, Icon::Palette);
    layout()->setMenuBar(Ed_Menu);

    auto* bars = new QWidget(this);
    bars->setObjectName(QStringLiteral("Barras_Superiores"));
    auto* row = new QHBoxLayout(bars);
    row->setContentsMargins(0, 0, 0, 0);

    Barra_Sugerencias = new QWidget(bars);
    Barra_Sugerencias->setObjectName(QStringLiteral("Barra_Sugerencias"));
    auto* bar = new QHBoxLayout(Barra_Sugerencias);
    bar->setContentsMargins(0, 0, 0, 0);
    TC_Sugerencias = buildSuggestionStrip(Fondo_TC_Sugerencias, L_Sugerencia, Im, Btn_Siguiente);
    bar->addWidget(TC_Sugerencias);
    row->addWidget(Barra_Sugerencias);

    Barra_Reloj = new QWidget(bars);
    Barra_Reloj->setObjectName(QStringLiteral("Barra_Reloj"));
    auto* clockBar = new QHBoxLayout(Barra_Reloj);
    clockBar->setContentsMargins(0, 0, 0, 0);
    clockBar->addWidget(buildClockStripInto(*this));
    row->addWidget(Barra_Reloj);
    row->addStretch(1);
    static_cast<QBoxLayout*>(layout())->insertWidget(0, bars);
}

} // namespace tessera
