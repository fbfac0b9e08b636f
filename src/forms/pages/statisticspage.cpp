#include "forms/pages/statisticspage.h"

#include <QFrame>
#include <QHeaderView>
#include <QTableWidget>

namespace tessera {

void StatisticsPage::build() {
    const auto frame = [this](const char* name, const QRect& geometry) {
        auto* f = new QFrame(this);
        f->setObjectName(QLatin1String(name));
        f->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        f->setGeometry(geometry);
        return f;
    };
    MarcoGrafico = frame("MarcoGrafico", QRect(34, 30, 640, 170));
    Panel_Fechas = frame("Panel_Fechas", QRect(34, 212, 640, 40));
    Panel_NRegistros = frame("Panel_NRegistros", QRect(24, 30, 320, 300));
    Panel_NRegistros->hide();

    GridG = new QTableWidget(Levels, 3, Panel_NRegistros);
    GridG->setObjectName(QStringLiteral("GridG"));
    GridG->horizontalHeader()->hide();
    GridG->verticalHeader()->hide();
    GridG->verticalHeader()->setDefaultSectionSize(18);
    GridG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridG->setGeometry(10, 10, 182, Levels * 18 + 2);
}

void StatisticsPage::refresh() {}

} // namespace tessera
