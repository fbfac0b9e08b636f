/*
 * Builds the book's two page controls and the pages they hold. makePageControl sets an IndexTabs
 * bar on a QTabWidget and adds the eight pages in number order, so pageOf and pageAt can find a
 * page at index number - 1 without searching. Each BookPage paints its running head's rule and
 * page number and places its head label in resizeEvent. When a left page shows on the right half,
 * borrowContents moves the lender's widgets into a scroll area on this page, and returnContents
 * moves them back.
 */
#include "forms/pages/bookpage.h"

#include "forms/pages/editorpage.h"
#include "forms/pages/notespage.h"
#include "forms/pages/optionspage.h"
#include "forms/pages/parameterspage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/statisticspage.h"
#include "forms/pages/summarypage.h"
#include "forms/pages/topicspage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace tessera {

namespace {

// The tab bars start 6 pixels below the pane's top edge on either side.
const char* const PageStyle = R"(
QTabWidget::pane { border: 1px solid #b8a57c; background: #fffdf6; }
QTabWidget::tab-bar:left { top: 6px; }
QTabWidget::tab-bar:right { top: 6px; }
)";

// The thumb-index colours, one per page, muted like dyed paper.
const QColor TabColours[8] = {{196, 84, 64},  {214, 150, 58}, {170, 170, 74}, {86, 150, 96},
                              {70, 140, 160}, {84, 104, 170}, {130, 92, 160}, {168, 92, 128}};

// Tabs of one page control, each 62 pixels down the book's edge from the one before.
class IndexTabs : public QTabBar {
public:
    explicit IndexTabs(BookPage::Side side) : side_(side) {
        setFocusPolicy(Qt::NoFocus);
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(false);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Every tab is 26 by 62 pixels whatever its caption, and the minimum equals it so the bar
    // never squeezes a tab.
    QSize tabSizeHint(int) const override { return QSize(26, 62); }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool left = side_ == BookPage::Side::Left;
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i)) continue;
            // Half a pixel off the sides puts the 1-pixel pen on pixel centres, and 2.5 off top
            // and bottom leaves a gap between neighbours; a 62-pixel tab gives r a height of 57.
            const QRectF r = QRectF(tabRect(i)).adjusted(0.5, 2.5, -0.5, -2.5);
            const bool current = i == currentIndex();
            // Colours repeat every eight tabs; a tab that is not current is lightened by 18
            // percent so the current one stands out.
            QColor colour = TabColours[i % 8];
            if (!current) colour = colour.lighter(118);
            // The tab is rounded on its outer side and joins the page on the other.
            QPainterPath shape;
            const double radius = 6;
            if (left) {
                // The path stays open on the page side: the brush fills it as if closed, but the
                // pen strokes only top, outer side and bottom, and the extra pixel past r carries
                // the fill up to the page.
                shape.moveTo(r.right() + 1, r.top());
                shape.lineTo(r.left() + radius, r.top());
                // Each quadTo with its control point at r's corner rounds that corner over 6
                // pixels.
                shape.quadTo(r.left(), r.top(), r.left(), r.top() + radius);
                shape.lineTo(r.left(), r.bottom() - radius);
                shape.quadTo(r.left(), r.bottom(), r.left() + radius, r.bottom());
                shape.lineTo(r.right() + 1, r.bottom());
            } else {
                // The mirror of the left shape, open and extended on its left side, which faces
                // the page.
                shape.moveTo(r.left() - 1, r.top());
                shape.lineTo(r.right() - radius, r.top());
                shape.quadTo(r.right(), r.top(), r.right(), r.top() + radius);
                shape.lineTo(r.right(), r.bottom() - radius);
                shape.quadTo(r.right(), r.bottom(), r.right() - radius, r.bottom());
                shape.lineTo(r.left() - 1, r.bottom());
            }
            QLinearGradient shade(r.topLeft(), r.topRight());
            // The outer edge gets the darker end of the shade and the page side the lighter.
            shade.setColorAt(left ? 0 : 1, colour.darker(112));
            shade.setColorAt(left ? 1 : 0, colour.lighter(108));
            p.setPen(QPen(colour.darker(150), 1));
            p.setBrush(shade);
            p.drawPath(shape);
            // save and restore bracket the translate and rotate, so the next tab starts again from
            // the bar's own coordinates.
            p.save();
            p.translate(r.center());
            // Left tabs read bottom to top, right tabs top to bottom.
            p.rotate(left ? -90 : 90);
            QFont f = font();
            f.setBold(current);
            f.setPointSizeF(f.pointSizeF() * 0.9);
            // A long caption is first set narrower, then in a smaller letter, rather than
            // losing its end.
            const auto tooLong = [&] {
                // Once rotated the caption runs along the tab's length, so its width is held
                // against r's height less 6: 51 pixels on a 62-pixel tab.
                return QFontMetricsF(f).horizontalAdvance(tabText(i)) > r.height() - 6;
            };
            if (tooLong()) f.setStretch(QFont::Condensed);
            // Shrinking stops once the size is no longer above 5.5 points; a caption still too
            // long is then drawn at that size.
            while (f.pointSizeF() > 5.5 && tooLong())
                f.setPointSizeF(f.pointSizeF() - 0.5);
            p.setFont(f);
            p.setPen(current ? QColor(255, 255, 255) : QColor(40, 30, 20));
            // In the rotated frame the tab's length lies along x, so the text box is r.height()
            // wide and r.width() high, centred on the tab's centre.
            const QRectF text(-r.height() / 2, -r.width() / 2, r.height(), r.width());
            p.drawText(text, Qt::AlignCenter, tabText(i));
            p.restore();
        }
    }

private:
    BookPage::Side side_;
};

class PageControl : public QTabWidget {
public:
    PageControl(QWidget* parent, BookPage::Side side) : QTabWidget(parent) {
        // The custom bar is set before any tab is added, as QTabWidget requires.
        setTabBar(new IndexTabs(side));
        setTabPosition(side == BookPage::Side::Left ? QTabWidget::West : QTabWidget::East);
        setDocumentMode(false);
    }
};

template <typename P> void addPage(QTabWidget& pages, BookPage::Side side) {
    auto* page = new P(side);
    // Pages must arrive in order of their Number, so a page's index is always Number - 1; pageOf
    // and pageAt rely on this.
    Q_ASSERT(pages.count() == P::Number - 1);
    pages.addTab(page, QString::fromUtf8(P::Caption));
}

} // namespace

BookPage::BookPage(Side side, int number, const char* name)
    : side_(side), number_(number), head_(new QLabel(this)) {
    setObjectName(QStringLiteral("Pagina_") +
                  (side == Side::Left ? QLatin1Char('I') : QLatin1Char('D')) + QLatin1Char('_') +
                  QLatin1String(name));
    setProperty("tag", number);
    head_->setObjectName(QStringLiteral("L_Cabecera"));
    head_->setAlignment(Qt::AlignCenter);
    QFont f = head_->font();
    f.setItalic(true);
    f.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    head_->setFont(f);
    head_->setStyleSheet(QStringLiteral("color: #7a6440;"));
}

void BookPage::setBookName(const QString& name) {
    head_->setText(name);
}

void BookPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The head keeps 40 pixels clear at each end for the number paintEvent draws; on a 400-pixel
    // page it spans x 40 to 360 and is 18 pixels high. A borrowed scroll area fills all below the
    // head.
    head_->setGeometry(40, 2, std::max(0, width() - 80), HeadHeight - 4);
    if (borrowed_) borrowed_->setGeometry(0, HeadHeight, width(), height() - HeadHeight);
}

void BookPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The running head's rule, with the page number at the outer corner.
    p.setPen(QColor(200, 184, 150));
    p.drawLine(16, HeadHeight - 1, width() - 16, HeadHeight - 1);
    p.setPen(QColor(150, 128, 90));
    const QRect corner(8, 2, width() - 16, HeadHeight - 4);
    p.drawText(corner, (side_ == Side::Left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
               QString::number(number_));
}

void BookPage::borrowContents(BookPage& owner) {
    // Borrowing from the same owner again does nothing; another owner's widgets go home first, so
    // a page holds at most one loan.
    if (lender_ == &owner) return;
    returnContents();
    lender_ = &owner;
    borrowed_ = new QScrollArea(this);
    borrowed_->setObjectName(QStringLiteral("Pagina_Prestada"));
    borrowed_->setFrameShape(QFrame::NoFrame);
    borrowed_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("Contenido_Prestado"));
    // The holder keeps the owner's content size, not this page's: an owner wider than this page
    // makes the area scroll rather than squeeze the widgets.
    holder->resize(owner.width(), owner.height() - HeadHeight);
    for (QObject* child : owner.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // The owner's head stays with the owner; this page shows its own.
        if (!w || w == owner.head_) continue;
        // Positions move up by HeadHeight because the holder begins where the head ends.
        const QPoint at = w->pos() - QPoint(0, HeadHeight);
        // Hidden state is read before setParent, since a reparented widget turns hidden and must
        // be shown again; widgets hidden on the owner stay hidden.
        const bool hidden = w->isHidden();
        w->setParent(holder);
        w->move(at);
        w->setVisible(!hidden);
    }
    borrowed_->setWidget(holder);
    borrowed_->setGeometry(0, HeadHeight, width(), height() - HeadHeight);
    borrowed_->show();
}

void BookPage::returnContents() {
    if (!lender_) return;
    QWidget* holder = borrowed_->widget();
    for (QObject* child : holder->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        // Each widget goes back down by HeadHeight, with its shown or hidden state kept as on the
        // way in.
        const QPoint at = w->pos() + QPoint(0, HeadHeight);
        const bool hidden = w->isHidden();
        w->setParent(lender_);
        w->move(at);
        w->setVisible(!hidden);
    }
    // Deleting the scroll area also deletes the emptied holder it took over in setWidget.
    delete borrowed_;
    borrowed_ = nullptr;
    lender_ = nullptr;
}

QLabel* BookPage::label(QWidget* parent, const QString& text, const QRect& geometry,
                        Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QTabWidget* makePageControl(QWidget* parent, const char* name, BookPage::Side side) {
    auto* pages = new PageControl(parent, side);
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

BookPage& pageAt(QTabWidget& pages, int number) {
    // number must be 1..8; outside the tabs' range widget() gives null.
    return *static_cast<BookPage*>(pages.widget(number - 1));
}

// The template is defined only here, so these eight pages are the only ones pageOf serves
// elsewhere.
template SummaryPage& pageOf<SummaryPage>(QTabWidget&);
template NotesPage& pageOf<NotesPage>(QTabWidget&);
template TopicsPage& pageOf<TopicsPage>(QTabWidget&);
template PracticePage& pageOf<PracticePage>(QTabWidget&);
template StatisticsPage& pageOf<StatisticsPage>(QTabWidget&);
template EditorPage& pageOf<EditorPage>(QTabWidget&);
template ParametersPage& pageOf<ParametersPage>(QTabWidget&);
template OptionsPage& pageOf<OptionsPage>(QTabWidget&);

} // namespace tessera
