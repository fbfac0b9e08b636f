#pragma once

#include "forms/pages/bookpage.h"

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace tessera {

class Context;
class OpenBook;
class Practice;
struct TopicRowView;

// Page 3 of the open book: one row per topic, ticked for the practice, with "Todos",
// "Ninguno" and "Practicar". The ticks go into the open book's index.
class TopicsPage : public BookPage {
    Q_OBJECT
public:
    static constexpr int Number = 3;
    static constexpr const char* Caption = "Temas";
    static constexpr int TopicCount = 22;

    explicit TopicsPage(Side side) : BookPage(side, Number, "Temas") {}

    // The panel that holds the rows, with its headings and buttons.
    void build();
    // The 22 rows, built at run time.
    void createTopicRows();
    // The open book whose topics show, the practice that may run over them, and the
    // page's controls to their handlers; the page follows the book's index.
    void attach(Context& ctx, OpenBook& book, const Practice& practice);
    // No book: no rows, the buttons off.
    void clearTopics();
    // Where the totals row and the buttons stand for a number of topics.
    static int totalsTop(int topics) { return 16 * topics + 36; }
    static int buttonsTop(int topics);

public slots:
    // The rows drawn anew from the open book's index.
    void refreshTopics();

signals:
    // "Practicar": a practice over the ticked topics is asked for.
    void practiseRequested();
    // Whether a practice may start now: ticked topics with something to ask, none running.
    void practiceAvailable(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TopicRow {
        QLabel* name = nullptr;
        QCheckBox* check = nullptr;
        QLabel* level = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* score = nullptr;
        std::array<QLabel*, 3> counts{};
    };

    // Shows the rows of the topics in use and the totals; ticked[t - 1] is topic t's tick.
    void showTopics(const std::vector<TopicRowView>& rows, const TopicRowView& totals,
                    const std::vector<bool>& ticked);
    void setRowVisible(const TopicRow& row, bool visible);
    void placeTotals(int topics);
    // A topic's name was clicked: its tick box toggles, as if clicked itself.
    void SeleccionaNombreTema(int topic);
    // "Todos" (true) or "Ninguno" (false): every topic that can be ticked.
    void tickAll(bool on);

    QWidget* Panel_Temas = nullptr;
    QLabel* L_Temas_Seleccion = nullptr;
    std::vector<TopicRow> topicRows;
    TopicRow totalsRow;
    QPushButton* Btn_Todos = nullptr;
    QPushButton* Btn_Ninguno = nullptr;
    QPushButton* Btn_Practicar = nullptr;

    Context* ctx_ = nullptr;
    OpenBook* book_ = nullptr;
    const Practice* practice_ = nullptr;
    // A click on a topic's name, guarded like every handler.
    std::function<void(int topic)> nameClicked_;
};

} // namespace tessera
