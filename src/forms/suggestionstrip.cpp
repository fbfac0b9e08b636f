/*
 * Builds one suggestion strip of fixed size 193 by 50 and returns its widgets by pointer in a
 * SuggestionStrip. The strip holds a painted background, eleven hidden pictures stacked at the
 * same spot, a word-wrapped text label and a next-arrow label. The strip widget has no parent, so
 * it belongs to whoever places it. SuggestionLine::layOut restores exactly these geometries later.
 */
#include "forms/suggestionstrip.h"

#include "forms/icons.h"

#include <QLabel>
#include <QWidget>

namespace tessera {

SuggestionStrip buildSuggestionStrip() {
    SuggestionStrip built;
    std::array<QLabel*, 11>& pictures = built.Im;
    // Ties the eleven-slot array to SuggestionFrames, so a change in the frame count fails to
    // compile instead of leaving pictures unset.
    static_assert(std::tuple_size_v<std::array<QLabel*, 11>> == SuggestionFrames);
    auto* strip = new QWidget;
    built.TC_Sugerencias = strip;
    strip->setObjectName(QStringLiteral("TC_Sugerencias"));
    strip->setFixedSize(193, 50);

    QLabel* background = built.Fondo_TC_Sugerencias = new QLabel(strip);
    background->setObjectName(QStringLiteral("Fondo_TC_Sugerencias"));
    background->setGeometry(0, 0, 193, 50);
    background->setPixmap(stripBackground(QSize(193, 50), QColor(253, 248, 232),
                                          QColor(236, 224, 192), QColor(190, 170, 128)));

    // All the pictures share the rectangle (0,8,30,34) and start hidden; SuggestionLine shows one
    // at a time.
    for (int i = 0; i < int(pictures.size()); ++i) {
        pictures[std::size_t(i)] = new QLabel(strip);
        pictures[std::size_t(i)]->setObjectName(QStringLiteral("Im%1").arg(i));
        pictures[std::size_t(i)]->setPixmap(suggestionFrame(i));
        pictures[std::size_t(i)]->setGeometry(0, 8, 30, 34);
        pictures[std::size_t(i)]->hide();
    }

    QLabel* text = built.L_Sugerencia = new QLabel(strip);
    text->setObjectName(QStringLiteral("L_Sugerencia"));
    text->setGeometry(34, 4, 129, 40);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont small = text->font();
    // The text starts at four fifths of the default size, so a 10-point font becomes 8. That
    // becomes the size fitText shrinks from.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    text->setFont(small);
    text->setStyleSheet(QStringLiteral("color: #4a3620;"));

    QLabel* next = built.Btn_Siguiente = new QLabel(strip);
    next->setObjectName(QStringLiteral("Btn_Siguiente"));
    next->setGeometry(168, 14, 17, 19);
    next->setPixmap(suggestionArrow(false));
    next->setCursor(Qt::PointingHandCursor);
    next->setToolTip(QStringLiteral("Siguiente"));
    return built;
}

} // namespace tessera
