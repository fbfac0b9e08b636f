#include "forms/pages/parameterspage.h"

#include <QFont>
#include <QFrame>

namespace tessera {

namespace {

QFont tahoma8() {
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont narrowBold8() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Nimbus Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

int cellLeft(int cell) {
    if (cell == 1) return 27;
    return cell <= 15 ? 15 * cell + 50 : 15 * cell + 142;
}

int rowTop(int row) {
    return 15 * row + 29;
}

enum class CellKind { Value, Active, Inactive, Silver };

CellKind cellKind(int row, int cell) {
    const int level = row - 1;
    if (cell == 1) return CellKind::Value;
    if (cell <= 15) return cell - 2 > level ? CellKind::Active : CellKind::Inactive;
    if (cell - 16 >= level) return CellKind::Inactive;
    return level >= 10 ? CellKind::Silver : CellKind::Active;
}

QColor cellColour(CellKind kind) {
    switch (kind) {
    case CellKind::Inactive:
        return QColor(128, 128, 128);
    case CellKind::Silver:
        return QColor(192, 192, 192);
    default:
        return QColor(255, 255, 255);
    }
}

QLabel* makeCell(QWidget* parent, int row, int cell) {
    const CellKind kind = cellKind(row, cell);
    auto* label = new QLabel(kind == CellKind::Inactive ? QStringLiteral("*") : QString(), parent);
    label->setGeometry(cellLeft(cell), rowTop(row), 17, 17);
    label->setFont(tahoma8());
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, cellColour(kind));
    palette.setColor(QPalette::WindowText, QColor(64, 64, 64));
    label->setPalette(palette);
    label->setProperty("row", row);
    label->setProperty("cell", cell);
    return label;
}

} // namespace

void ParametersPage::build() {
    Panel_Parametros = new QWidget(this);
    Panel_Parametros->setObjectName(QStringLiteral("Panel_Parametros"));
    Panel_Parametros->setGeometry(20, 30, 620, 270);
}

void ParametersPage::createParameterGrid() {
    parameterCells.assign(GridRows, std::vector<QLabel*>(GridCells, nullptr));
    for (int row = 1; row <= GridRows; ++row)
        for (int cell = 1; cell <= GridCells; ++cell)
            parameterCells[std::size_t(row - 1)][std::size_t(cell - 1)] =
                makeCell(Panel_Parametros, row, cell);

    const QFont headingFont = narrowBold8();
    for (int target = 0; target < GridRows; ++target) {
        for (int firstCell : {2, 16}) {
            QLabel* heading =
                label(Panel_Parametros, QString::number(target),
                      QRect(cellLeft(firstCell + target), rowTop(0), 17, 14), Qt::AlignCenter);
            heading->setFont(headingFont);
        }
        QLabel* level =
            label(Panel_Parametros, QString::number(target), QRect(2, rowTop(target + 1), 21, 17),
                  Qt::AlignRight | Qt::AlignVCenter);
        level->setFont(headingFont);
    }
}

} // namespace tessera
