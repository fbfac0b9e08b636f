/*
 * Builds the grid of character buttons, one flat 16-by-16 tool button per code 32..255, its text
 * decoded through the code page, styled by the panel's sheet for hover and press.
 */
#include "forms/characterpanel.h"

#include "shell/codepage.h"

#include <QToolButton>

namespace tessera {

std::vector<QToolButton*> fillCharacterPanel(QWidget& panel) {
    panel.setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid rgb(255,251,240); border-radius: 3px; background: "
        "transparent; padding: 0; }"
        "QToolButton:hover { background: #fff3d6; border-color: #d8b878; }"
        "QToolButton:pressed { background: #f0ddb0; }"));
    QFont font = panel.font();
    font.setPointSize(8);
    std::vector<QToolButton*> buttons;
    buttons.reserve(224);
    for (int code = 32; code <= 255; ++code) {
        auto* button = new QToolButton(&panel);
        // A lone "&" would be taken for a mnemonic marker.
        button->setText(fromCp1252(QByteArray(1, char(code))).replace(u'&', QStringLiteral("&&")));
        // Column is code % 32 and row is (code - 32) / 32, each 16 pixels with a 2-pixel margin:
        // code 32 lands at (2, 2), code 65 at (18, 18).
        button->setGeometry((code % 32) * 16 + 2, ((code - 32) / 32) * 16 + 2, 16, 16);
        button->setFont(font);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("tag", code);
        buttons.push_back(button);
    }
    return buttons;
}

} // namespace tessera
