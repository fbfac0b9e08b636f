#pragma once

// The repeated widgets of the topics, practice and statistics pages, found by their object
// names as the pages build them (row, option and button numbers start at 0 here).
#include "forms/pages/practicepage.h"
#include "support/gui.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <array>

namespace tessera::test {

template <typename T> T* numbered(const QObject& page, const QString& name) {
    return &child<T>(page, qPrintable(name));
}

inline QString twoDigits(std::size_t row) {
    return QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0'));
}

inline QCheckBox* topicTick(const QObject& page, std::size_t row) {
    return numbered<QCheckBox>(page, QStringLiteral("CB_Tema_") + twoDigits(row));
}

inline QLabel* topicName(const QObject& page, std::size_t row) {
    return numbered<QLabel>(page, QStringLiteral("L_Tema_") + twoDigits(row));
}

// Count k of a topic's row or of the totals: 0 new, 1 askable, 2 questions.
inline QLatin1String countPrefix(int k) {
    static const char* const Names[3] = {"L_Nuevos_", "L_Preguntables_", "L_Preguntas_"};
    return QLatin1String(Names[k]);
}

inline QLabel* topicCount(const QObject& page, std::size_t row, int k) {
    return numbered<QLabel>(page, countPrefix(k) + twoDigits(row));
}

inline QLabel* totalsCount(const QObject& page, int k) {
    return numbered<QLabel>(page, countPrefix(k) + QStringLiteral("Total"));
}

inline OptionLabel* optionAt(const QObject& page, std::size_t k) {
    return numbered<OptionLabel>(page, QStringLiteral("L_Opcion%1").arg(k + 1));
}

inline std::array<OptionLabel*, PracticePage::OptionCount> optionLabels(const QObject& page) {
    std::array<OptionLabel*, PracticePage::OptionCount> all{};
    for (std::size_t k = 0; k < all.size(); ++k)
        all[k] = optionAt(page, k);
    return all;
}

// A detail value of the practice page by its name ("Tema" for Pr_Tema).
inline QLabel* detailValue(const QObject& page, const char* name) {
    return numbered<QLabel>(page, QStringLiteral("Pr_") + QLatin1String(name));
}

inline QRadioButton* graphButton(const QObject& page, std::size_t kind) {
    return numbered<QRadioButton>(page, QStringLiteral("RB_Grafico_%1").arg(kind));
}

} // namespace tessera::test
