#pragma once

#include "forms/pages/bookpage.h"

#include <array>
#include <vector>

class QCheckBox;
class QProgressBar;

namespace tessera {

// Page 3 of the open book: one row per topic, ticked for the practice.
class TopicsPage : public BookPage {
public:
    static constexpr int Number = 3;
    static constexpr const char* Caption = "Temas";
    static constexpr int TopicCount = 22;

    explicit TopicsPage(Side side) : BookPage(side, Number, "Temas") {}

    // The panel that holds the rows.
    void build();
    // The 22 rows, built at run time.
    void createTopicRows();

    struct TopicRow {
        QLabel* name = nullptr;
        QCheckBox* check = nullptr;
        QLabel* level = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* score = nullptr;
        std::array<QLabel*, 3> counts{};
    };

    QWidget* Panel_Temas = nullptr;
    std::vector<TopicRow> topicRows;
};

} // namespace tessera
