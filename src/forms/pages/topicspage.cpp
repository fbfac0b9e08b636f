#include "forms/pages/topicspage.h"

#include <QCheckBox>
#include <QProgressBar>

namespace tessera {

void TopicsPage::build() {
    Panel_Temas = new QWidget(this);
    Panel_Temas->setObjectName(QStringLiteral("Panel_Temas"));
    Panel_Temas->setGeometry(8, 8, 530, 400);
}

void TopicsPage::createTopicRows() {
    topicRows.assign(TopicCount, TopicRow{});
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 1; i <= TopicCount; ++i) {
        TopicRow& row = topicRows[std::size_t(i - 1)];
        const int top = 16 * i + 16;
        row.name = label(Panel_Temas, QString(), QRect(14, top, 150, 14), right);
        row.name->setProperty("tag", i);
        row.check = new QCheckBox(Panel_Temas);
        row.check->setGeometry(172, top - 2, 20, 18);
        row.check->setProperty("tag", i);
        row.level = label(Panel_Temas, QStringLiteral("-100"), QRect(190, top, 30, 14), right);
        row.bar = new QProgressBar(Panel_Temas);
        row.bar->setGeometry(224, top, 100, 14);
        row.bar->setTextVisible(false);
        row.bar->setRange(0, 100);
        row.score = label(Panel_Temas, QStringLiteral("9999,99"), QRect(335, top, 50, 14), right);
        for (int k = 0; k < 3; ++k)
            row.counts[std::size_t(k)] =
                label(Panel_Temas, QStringLiteral("9999"), QRect(390 + 40 * k, top, 36, 14), right);
    }
}

} // namespace tessera
