#include "forms/pages/bookpage.h"

#include "forms/pages/editorpage.h"
#include "forms/pages/notespage.h"
#include "forms/pages/optionspage.h"
#include "forms/pages/parameterspage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/statisticspage.h"
#include "forms/pages/summarypage.h"
#include "forms/pages/topicspage.h"

#include <QTabWidget>

namespace tessera {

namespace {

const char* const PageStyle = R"(
QTabWidget::pane { border: 1px solid #b8a57c; background: #fffdf6; top: -1px; }
QTabBar::tab { background: #eadfc6; color: #4a3a22; border: 1px solid #b8a57c;
  padding: 3px 9px; margin-right: 1px; border-top-left-radius: 4px; border-top-right-radius: 4px; }
QTabBar::tab:selected { background: #fffdf6; border-bottom-color: #fffdf6; }
QTabBar::tab:!selected { margin-top: 2px; }
)";

template <typename P> void addPage(QTabWidget& pages, BookPage::Side side) {
    auto* page = new P(side);
    Q_ASSERT(pages.count() == P::Number - 1);
    pages.addTab(page, QString::fromUtf8(P::Caption));
}

} // namespace

BookPage::BookPage(Side side, int number, const char* name) : side_(side), number_(number) {
    setObjectName(QStringLiteral("Pagina_") +
                  (side == Side::Left ? QLatin1Char('I') : QLatin1Char('D')) + QLatin1Char('_') +
                  QLatin1String(name));
    setProperty("tag", number);
}

QLabel* BookPage::label(QWidget* parent, const QString& text, const QRect& geometry,
                        Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QTabWidget* makePageControl(QWidget* parent, const char* name, BookPage::Side side) {
    auto* pages = new QTabWidget(parent);
    pages->setObjectName(QLatin1String(name));
    addPage<SummaryPage>(*pages, side);
    addPage<NotesPage>(*pages, side);
    addPage<TopicsPage>(*pages, side);
    addPage<PracticePage>(*pages, side);
    addPage<StatisticsPage>(*pages, side);
    addPage<EditorPage>(*pages, side);
    addPage<ParametersPage>(*pages, side);
    addPage<OptionsPage>(*pages, side);
    pages->setStyleSheet(QLatin1String(PageStyle));
    pages->hide();
    return pages;
}

template <typename P> P& pageOf(QTabWidget& pages) {
    return *static_cast<P*>(pages.widget(P::Number - 1));
}

template SummaryPage& pageOf<SummaryPage>(QTabWidget&);
template NotesPage& pageOf<NotesPage>(QTabWidget&);
template TopicsPage& pageOf<TopicsPage>(QTabWidget&);
template PracticePage& pageOf<PracticePage>(QTabWidget&);
template StatisticsPage& pageOf<StatisticsPage>(QTabWidget&);
template EditorPage& pageOf<EditorPage>(QTabWidget&);
template ParametersPage& pageOf<ParametersPage>(QTabWidget&);
template OptionsPage& pageOf<OptionsPage>(QTabWidget&);

} // namespace tessera
