#pragma once

#include "forms/pages/bookpage.h"

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace tessera {

struct TopicRowView;

// Page 3 of the open book: one row per topic, ticked for the practice.
class TopicsPage : public BookPage {
public:
    static constexpr int Number = 3;
    static constexpr const char* Caption = "Temas";
    static constexpr int TopicCount = 22;

    explicit TopicsPage(Side side) : BookPage(side, Number, "Temas") {}

    // The panel that holds the rows, with its headings and buttons.
    void build();
    // The 22 rows, built at run time.
    void createTopicRows();
    // Shows the rows of the topics in use and the totals; ticked[t - 1] is topic t's tick.
    void showTopics(const std::vector<TopicRowView>& rows, const TopicRowView& totals,
                    const std::vector<bool>& ticked);
    // No book: no rows, the buttons off.
    void clearTopics();
    // Where the totals row and the buttons stand for a number of topics.
    static int totalsTop(int topics) { return 16 * topics + 36; }
    static int buttonsTop(int topics);

    struct TopicRow {
        QLabel* name = nullptr;
        QCheckBox* check = nullptr;
        QLabel* level = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* score = nullptr;
        std::array<QLabel*, 3> counts{};
    };

    QWidget* Panel_Temas = nullptr;
    QLabel* L_Temas_Seleccion = nullptr;
    std::vector<TopicRow> topicRows;
    TopicRow totalsRow;
    QPushButton* Btn_Todos = nullptr;
    QPushButton* Btn_Ninguno = nullptr;
    QPushButton* Btn_Practicar = nullptr;

    // A click on the name of topic t (1..22) with the left button.
    std::function<void(int topic)> onNameClicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRowVisible(const TopicRow& row, bool visible);
    void placeTotals(int topics);
};

} // namespace tessera
