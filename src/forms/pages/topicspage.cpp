/*
 * Lays out the topics page and keeps it in step with the open book's index. The page has a header
 * row, TopicCount rows each with a name, tick box, pool text, gauge, age and three counts, a
 * totals row, and three buttons. build makes the headings and the buttons; createTopicRows then
 * makes every row hidden inside the panel that build created; attach connects the tick boxes, name
 * clicks, buttons and the book's indexChanged signal to the handlers. refreshTopics computes each
 * row's view from the index and the book's parameters at today's day count, shows the rows, moves
 * the totals and buttons under the last shown row, and enables practice only when a tickable topic
 * is ticked and no practice is running.
 */
#include "forms/pages/topicspage.h"

#include "forms/pages/practicepage.h"

#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/eventspause.h"
#include "study/bookindex.h"
#include "study/openbook.h"
#include "study/practice.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

namespace tessera {

namespace {

// Columns of the rows: name, tick, pool, gauge, age, new, askable, questions.
constexpr int NameLeft = 8, NameWidth = 150;
constexpr int TickLeft = 164;
constexpr int PoolLeft = 184, PoolWidth = 34;
constexpr int GaugeLeft = 224, GaugeWidth = 104;
constexpr int AgeLeft = 334, AgeWidth = 60;
// Count column k starts at CountLeft + 90·k, so the three counts start at 404, 494 and 584.
constexpr int CountLeft = 404, CountStep = 90, CountWidth = 80;
// Rows are 16 pixels apart while each row is 15 pixels high, which leaves a 1-pixel gap between
// them.
constexpr int RowHeight = 15;

// Takes red from the lowest byte, green from the next and blue from the third. 0x00FF8000 gives
// red 0x00, green 0x80 and blue 0xFF.
QColor fromWindowsColour(quint32 c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The chunk runs from a tint 25% lighter at the top down to the colour itself at the bottom.
QString gaugeStyle(const QColor& colour) {
    return QStringLiteral("QProgressBar { border: 1px solid #c9b88f; border-radius: 3px;"
                          " background: #f4eddc; }"
                          "QProgressBar::chunk { border-radius: 2px; background: qlineargradient("
                          "x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }")
        .arg(colour.lighter(125).name(), colour.name());
}

} // namespace

void TopicsPage::build() {
    L_Temas_Seleccion = label(this, QStringLiteral("Marca los temas que quieres practicar:"),
                              QRect(20, 26, 640, 18));
    L_Temas_Seleccion->setObjectName(QStringLiteral("L_Temas_Seleccion"));
    L_Temas_Seleccion->setStyleSheet(QStringLiteral("color: #6a5028; font-style: italic;"));
    Panel_Temas = new QWidget(this);
    Panel_Temas->setObjectName(QStringLiteral("Panel_Temas"));
    Panel_Temas->setGeometry(12, 44, 670, 450);
    Panel_Temas->setStyleSheet(QStringLiteral("QLabel { color: #3c3020; }"));

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto heading = [this](const char* name, const char* text, const QRect& r,
                                Qt::Alignment a) {
        auto* l = label(Panel_Temas, QString::fromUtf8(text), r, a);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QStringLiteral("color: #6a5028;"));
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
        return l;
    };
    heading("L_Col_Tema", "Tema", QRect(NameLeft, 8, NameWidth, 16),
            Qt::AlignLeft | Qt::AlignVCenter);
    // The Pool heading spans both the pool text and the gauge: from x 178, 150 pixels wide, to x
    // 328.
    heading("L_Col_Pool", "Pool", QRect(PoolLeft - 6, 8, GaugeLeft + GaugeWidth - PoolLeft + 6, 16),
            Qt::AlignCenter);
    heading("L_Col_Antiguedad", "Antigüedad", QRect(AgeLeft - 16, 8, AgeWidth + 16, 16), right);
    const char* counts[3][2] = {{"L_Col_Nuevos", "Nuevos"},
                                {"L_Col_Preguntables", "Preguntables"},
                                {"L_Col_Preguntas", "Preguntas"}};
    for (int k = 0; k < 3; ++k)
        heading(counts[k][0], counts[k][1],
                QRect(CountLeft + CountStep * k - 10, 8, CountWidth + 10, 16), right);

    // The buttons start disabled at the top of the panel; placeTotals moves them under the rows
    // later.
    const auto button = [this](const char* name, const char* text, int left) {
        auto* b = new QPushButton(QString::fromUtf8(text), Panel_Temas);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 0, 96, 24);
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        return b;
    };
    Btn_Todos = button("Btn_Todos", "Todos", 346);
    Btn_Ninguno = button("Btn_Ninguno", "Ninguno", 448);
    Btn_Practicar = button("Btn_Practicar", "Practicar", 562);
}

void TopicsPage::createTopicRows() {
    // Every row exists from the start and is only shown or hidden later; none is created or
    // destroyed when the book changes.
    topicRows.assign(TopicCount, TopicRow{});
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto makeRow = [&](TopicRow& row, int top, const QString& suffix) {
        const auto named = [&](QWidget* w, const char* prefix) {
            w->setObjectName(QLatin1String(prefix) + suffix);
        };
        row.name = label(Panel_Temas, QString(), QRect(NameLeft, top, NameWidth, RowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter);
        named(row.name, "L_Tema_");
        row.level =
            label(Panel_Temas, QString(), QRect(PoolLeft, top, PoolWidth, RowHeight), right);
        named(row.level, "L_Pool_");
        QFont mono = row.level->font();
        mono.setStyleHint(QFont::Monospace);
        mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
        row.level->setFont(mono);
        row.bar = new QProgressBar(Panel_Temas);
        named(row.bar, "Barra_Pool_");
        row.bar->setGeometry(GaugeLeft, top + 2, GaugeWidth, RowHeight - 3);
        row.bar->setTextVisible(false);
        row.bar->setRange(0, 100);
        row.score = label(Panel_Temas, QString(), QRect(AgeLeft, top, AgeWidth, RowHeight), right);
        named(row.score, "L_Antiguedad_");
        const char* countNames[3] = {"L_Nuevos_", "L_Preguntables_", "L_Preguntas_"};
        for (int k = 0; k < 3; ++k) {
            QLabel* count =
                label(Panel_Temas, QString(),
                      QRect(CountLeft + CountStep * k, top, CountWidth, RowHeight), right);
            named(count, countNames[k]);
            row.counts[std::size_t(k)] = count;
        }
    };
    for (int i = 1; i <= TopicCount; ++i) {
        TopicRow& row = topicRows[std::size_t(i - 1)];
        // The suffix is the topic number in two digits: topic 3 gives "03" and names such as
        // L_Tema_03.
        const QString suffix = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // Topic i sits at y = 16·i + 16, so topic 1 is at 32 and topic 2 at 48. Its tick box sits
        // one pixel higher and two pixels taller.
        makeRow(row, 16 * i + 16, suffix);
        // The tag holds the topic number, which eventFilter reads to know which name was clicked.
        row.name->setProperty("tag", i);
        row.name->installEventFilter(this);
        row.check = new QCheckBox(Panel_Temas);
        row.check->setObjectName(QStringLiteral("CB_Tema_") + suffix);
        row.check->setGeometry(TickLeft, 16 * i + 15, 18, 17);
        row.check->setProperty("tag", i);
        row.check->setFocusPolicy(Qt::NoFocus);
        setRowVisible(row, false);
    }
    // The totals row is built like a topic row but gets no tick box. Its pool text and gauge stay
    // hidden, since a total has neither.
    makeRow(totalsRow, totalsTop(0), QStringLiteral("Total"));
    totalsRow.name->setObjectName(QStringLiteral("L_Temas_Total"));
    totalsRow.name->setText(QStringLiteral("Total"));
    QFont bold = totalsRow.name->font();
    bold.setBold(true);
    for (QLabel* l : {totalsRow.name, totalsRow.score, totalsRow.counts[0], totalsRow.counts[1],
                      totalsRow.counts[2]})
        l->setFont(bold);
    totalsRow.level->hide();
    totalsRow.bar->hide();
    // Leaves every row hidden and all three buttons off until a book is shown.
    clearTopics();
}

bool TopicsPage::eventFilter(QObject* watched, QEvent* event) {
    // Name clicks only count once attach has set nameClicked_.
    if (event->type() == QEvent::MouseButtonRelease && nameClicked_) {
        const auto* release = static_cast<QMouseEvent*>(event);
        auto* name = qobject_cast<QLabel*>(watched);
        const int topic = name ? name->property("tag").toInt() : 0;
        // A release with the left button inside the label counts as a click, so a press dragged
        // off the name does nothing.
        if (topic >= 1 && release->button() == Qt::LeftButton &&
            name->rect().contains(release->position().toPoint()))
            nameClicked_(topic);
    }
    return BookPage::eventFilter(watched, event);
}

void TopicsPage::attach(Context& ctx, OpenBook& book, const Practice& practice) {
    ctx_ = &ctx;
    book_ = &book;
    practice_ = &practice;
    const Settings& s = ctx.settings;
    for (std::size_t i = 0; i < topicRows.size(); ++i) {
        const int topic = int(i) + 1;
        // clicked fires on the person's clicks and on click(), but not on the setChecked calls in
        // showTopics, so refreshing never writes back into the index.
        connect(topicRows[i].check, &QCheckBox::clicked, this, guarded(s, [this, topic](bool on) {
                    if (!book_->isOpen()) return;
                    book_->index().setSelected(topic, on);
                    refreshTopics();
                }));
    }
    nameClicked_ = guarded(s, [this](int topic) { SeleccionaNombreTema(topic); });
    connect(Btn_Todos, &QPushButton::clicked, this, guarded(s, [this] { tickAll(true); }));
    connect(Btn_Ninguno, &QPushButton::clicked, this, guarded(s, [this] { tickAll(false); }));
    connect(Btn_Practicar, &QPushButton::clicked, this,
            guarded(s, [this] { emit practiseRequested(); }));
    // Any change of the index, from this page or elsewhere, redraws the rows.
    connect(&book, &OpenBook::indexChanged, this, &TopicsPage::refreshTopics);
}

void TopicsPage::tickAll(bool on) {
    if (!book_->isOpen()) return;
    BookIndex& index = book_->index();
    for (int t = 1; t <= index.topicCount(); ++t)
        if (topicRows[std::size_t(t - 1)].check->isEnabled()) index.setSelected(t, on);
    refreshTopics();
}

void TopicsPage::SeleccionaNombreTema(int topic) {
    if (topic < 1 || topic > int(topicRows.size())) return;
    QCheckBox* check = topicRows[std::size_t(topic - 1)].check;
    // A topic with nothing to ask keeps its box off, whichever way it is reached.
    if (check->isEnabled() && !check->isHidden()) check->click();
}

void TopicsPage::refreshTopics() {
    // With the book closed the rows are emptied and practice is reported unavailable.
    if (!book_->isOpen()) {
        clearTopics();
        emit practiceAvailable(false);
        return;
    }
    BookIndex& index = book_->index();
    const int topics = index.topicCount();
    const double now = toDayCount(ctx_->clock().now());
    const std::vector<TopicRowView> rows = tessera::topicRows(index, book_->parameters(), now);
    std::vector<bool> ticked;
    bool anyTicked = false;
    for (int t = 1; t <= int(rows.size()); ++t) {
        ticked.push_back(index.isSelected(t));
        // A ticked topic only counts if it is tickable, so a topic with nothing to ask cannot
        // enable practice on its own.
        anyTicked = anyTicked || (index.isSelected(t) && rows[std::size_t(t - 1)].tickable);
    }
    showTopics(rows, tessera::totalsRow(index, now), ticked);
    const bool canPractise = topics > 0 && anyTicked && !practice_->running();
    emit practiceAvailable(canPractise);
    // The button also needs the practice page to be shown in the settings; practiceAvailable does
    // not depend on that.
    Btn_Practicar->setEnabled(canPractise && ctx_->settings.ui.showPage[PracticePage::Number - 1]);
}

int TopicsPage::buttonsTop(int topics) {
    // The gap under the last row shrinks for 21 and 22 topics: 20 topics give 320 + 70 = 390, 21
    // give 336 + 62 = 398, and 22 give 352 + 52 = 404.
    return 16 * topics + (topics == 22 ? 52 : topics == 21 ? 62 : 70);
}

void TopicsPage::setRowVisible(const TopicRow& row, bool visible) {
    for (QWidget* w : {static_cast<QWidget*>(row.name), static_cast<QWidget*>(row.level),
                       static_cast<QWidget*>(row.bar), static_cast<QWidget*>(row.score),
                       static_cast<QWidget*>(row.counts[0]), static_cast<QWidget*>(row.counts[1]),
                       static_cast<QWidget*>(row.counts[2])})
        w->setVisible(visible);
    // The totals row has no tick box, so the box is tested before use.
    if (row.check) row.check->setVisible(visible);
}

void TopicsPage::placeTotals(int topics) {
    const int top = totalsTop(topics);
    for (QLabel* l : {totalsRow.name, totalsRow.score, totalsRow.counts[0], totalsRow.counts[1],
                      totalsRow.counts[2]})
        l->move(l->x(), top);
    for (QPushButton* b : {Btn_Todos, Btn_Ninguno, Btn_Practicar})
        b->move(b->x(), buttonsTop(topics));
}

void TopicsPage::showTopics(const std::vector<TopicRowView>& rows, const TopicRowView& totals,
                            const std::vector<bool>& ticked) {
    // Views beyond TopicCount are never shown, and rows past the book's topic count are hidden.
    const int topics = std::min(int(rows.size()), TopicCount);
    for (int i = 0; i < TopicCount; ++i) {
        const TopicRow& row = topicRows[std::size_t(i)];
        if (i >= topics) {
            setRowVisible(row, false);
            continue;
        }
        const TopicRowView& view = rows[std::size_t(i)];
        row.name->setText(view.name);
        row.name->setToolTip(view.name);
        row.check->setEnabled(view.tickable);
        // A topic missing from `ticked` shows unticked.
        row.check->setChecked(i < int(ticked.size()) && ticked[std::size_t(i)]);
        row.level->setText(view.poolText);
        row.bar->setValue(view.gauge);
        // The gauge's style is rebuilt on each refresh, since its colour comes from the row's
        // view.
        row.bar->setStyleSheet(gaugeStyle(fromWindowsColour(view.gaugeColour)));
        row.score->setText(view.ageText);
        row.counts[0]->setText(QString::number(view.newAskable));
        row.counts[1]->setText(QString::number(view.askable));
        row.counts[2]->setText(QString::number(view.questions));
        setRowVisible(row, true);
    }
    totalsRow.score->setText(totals.ageText);
    totalsRow.counts[0]->setText(QString::number(totals.newAskable));
    totalsRow.counts[1]->setText(QString::number(totals.askable));
    totalsRow.counts[2]->setText(QString::number(totals.questions));
    // The totals row shows only when there is at least one topic. Its pool text and gauge are
    // hidden again because setRowVisible has just shown them.
    setRowVisible(totalsRow, topics > 0);
    totalsRow.level->hide();
    totalsRow.bar->hide();
    placeTotals(topics);
    for (QPushButton* b : {Btn_Todos, Btn_Ninguno})
        b->setEnabled(topics > 0);
}

void TopicsPage::clearTopics() {
    for (const TopicRow& row : topicRows) {
        setRowVisible(row, false);
        // setChecked does not emit clicked, so clearing the boxes leaves the index untouched.
        row.check->setChecked(false);
    }
    setRowVisible(totalsRow, false);
    placeTotals(0);
    for (QPushButton* b : {Btn_Todos, Btn_Ninguno, Btn_Practicar})
        b->setEnabled(false);
}

} // namespace tessera
