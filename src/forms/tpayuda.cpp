/*
 * Shows a help book in a window with a contents tree, a search tab and an HTML browser. load reads
 * the file, resets the history and rebuilds the tree and the search results. showPage records a
 * page in history_, and render draws history_[at_] or the generated contents page, updates back
 * and forward and selects the matching tree item. The tree, the result list and the browser's
 * links all lead to showPage. Signal blockers in fillContents, followInContents and search keep
 * their own updates from feeding back into it.
 */
#include "forms/tpayuda.h"

#include "forms/icons.h"
#include "forms/named.h"
#include "shell/context.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

namespace tessera {

namespace {

constexpr int EntryTitle = 641;
constexpr int EntryBack = 642;
constexpr int EntryForward = 643;
constexpr int EntryContents = 644;
constexpr int EntrySearch = 645;
constexpr int EntryNothingFound = 646;
constexpr int EntrySearchHint = 647;
constexpr int EntryNoTopics = 648;
constexpr int EntryBackHint = 649;
constexpr int EntryForwardHint = 650;
constexpr int EntryContentsHint = 651;
constexpr int EntryFound = 652;

// The window fits a 1024 x 768 screen with room for the main window's bars around it.
constexpr int MaxWidth = 980;
constexpr int MaxHeight = 640;
// Taken off each available dimension, so on a small screen the window is smaller than MaxWidth by
// MaxHeight.
constexpr int ScreenMargin = 40;
constexpr int NavigationWidth = 340;

// The contents page's links carry the topic's place, so that topics without id show too.
const QString TopicScheme = QStringLiteral("topic");

// Default style sheet for every page, so topic HTML and the generated contents page share heading
// and link colours.
const char* const StyleSheet = "h1 { color: #1d4e7a; font-size: x-large; }"
                               "h2 { color: #1d4e7a; font-size: large; }"
                               "h3 { color: #2c6ea8; }"
                               "a { color: #1565c0; text-decoration: none; }"
                               "th { background-color: #e3ecf5; }";

// A topic without a title shows its id, and one with neither shows "...".
QString shownTitle(const HelpTopic& topic) {
    if (!topic.title.isEmpty()) return topic.title;
    return topic.id.isEmpty() ? QStringLiteral("...") : topic.id;
}

// The link carries the topic's index: index 5 gives "topic:5", which followLink turns back into
// showPage(5). The title is HTML-escaped.
QString topicLink(int index, const HelpTopic& topic) {
    return QStringLiteral("<a href=\"%1:%2\">%3</a>")
        .arg(TopicScheme)
        .arg(index)
        .arg(shownTitle(topic).toHtmlEscaped());
}

// Item data role holding a topic index, used in both the contents tree and the result list.
constexpr int TopicRole = Qt::UserRole;

} // namespace

TPAyuda::TPAyuda(Context& ctx) : QWidget(nullptr, Qt::Window), ctx_(ctx) {
    setObjectName(QStringLiteral("TPAyuda"));
    buildBar();
    Browser = named(new QTextBrowser, "Browser");
    // The browser does not follow links itself; followLink decides each one.
    Browser->setOpenLinks(false);
    Browser->document()->setDefaultStyleSheet(QLatin1String(StyleSheet));
    connect(Browser, &QTextBrowser::anchorClicked, this, &TPAyuda::followLink);

    Splitter = named(new QSplitter(Qt::Horizontal), "Splitter");
    Splitter->addWidget(buildNavigation());
    Splitter->addWidget(Browser);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({NavigationWidth, MaxWidth - NavigationWidth});
    Splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Barra_Ayuda);
    layout->addWidget(Splitter, 1);

    // Ctrl+F switches to the search tab (index 1) and selects the text already there, so typing
    // replaces the previous search.
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(find, &QAction::triggered, this, [this] {
        PC_Navegacion->setCurrentIndex(1);
        Ed_Buscar->setFocus(Qt::ShortcutFocusReason);
        Ed_Buscar->selectAll();
    });
    addAction(find);
    // Sets every caption, since the widgets above were created without text.
    applyLanguage();
}

void TPAyuda::buildBar() {
    Barra_Ayuda = named(new QToolBar, "Barra_Ayuda");
    Barra_Ayuda->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Barra_Ayuda->setMovable(false);
    Btn_Atras =
        named(Barra_Ayuda->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString()),
              "Btn_Atras");
    Btn_Atras->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    Btn_Adelante =
        named(Barra_Ayuda->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString()),
              "Btn_Adelante");
    Btn_Adelante->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    Btn_Contenido = named(Barra_Ayuda->addAction(icon(Icon::Book), QString()), "Btn_Contenido");
    connect(Btn_Atras, &QAction::triggered, this, &TPAyuda::goBack);
    connect(Btn_Adelante, &QAction::triggered, this, &TPAyuda::goForward);
    // Shows the contents page through showPage, so it joins the history like any topic.
    connect(Btn_Contenido, &QAction::triggered, this, [this] {
        PC_Navegacion->setCurrentWidget(TV_Contenido);
        showPage(ContentsPage);
    });
}

QWidget* TPAyuda::buildNavigation() {
    PC_Navegacion = named(new QTabWidget, "PC_Navegacion");
    TV_Contenido = named(new QTreeWidget, "TV_Contenido");
    TV_Contenido->setHeaderHidden(true);
    TV_Contenido->setColumnCount(1);
    // Changing the tree's current item shows its topic. fillContents and followInContents block
    // this signal while they set the tree.
    connect(TV_Contenido, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) showPage(item->data(0, TopicRole).toInt());
    });
    PC_Navegacion->addTab(TV_Contenido, QString());

    auto* searchPage = new QWidget;
    Ed_Buscar = named(new QLineEdit, "Ed_Buscar");
    Ed_Buscar->setClearButtonEnabled(true);
    LB_Resultados = named(new QListWidget, "LB_Resultados");
    L_Resultados = named(new QLabel, "L_Resultados");
    L_Resultados->setWordWrap(true);
    connect(Ed_Buscar, &QLineEdit::textChanged, this, &TPAyuda::search);
    // Enter takes the best result.
    connect(Ed_Buscar, &QLineEdit::returnPressed, this, [this] {
        if (LB_Resultados->count() == 0) return;
        // Selecting row 0 fires currentRowChanged, which shows that topic.
        LB_Resultados->setCurrentRow(0);
        LB_Resultados->setFocus(Qt::OtherFocusReason);
    });
    connect(LB_Resultados, &QListWidget::currentRowChanged, this, &TPAyuda::showResult);
    // Connected to clicks as well, so clicking the row that is already current shows its topic
    // again.
    connect(LB_Resultados, &QListWidget::itemClicked, this, &TPAyuda::showResult);
    auto* column = new QVBoxLayout(searchPage);
    column->addWidget(Ed_Buscar);
    column->addWidget(L_Resultados);
    column->addWidget(LB_Resultados, 1);
    PC_Navegacion->addTab(searchPage, QString());
    return PC_Navegacion;
}

// A failed load returns before anything changes, leaving the old book, history and view.
bool TPAyuda::openContents(const QString& path) {
    if (!load(path)) return false;
    PC_Navegacion->setCurrentWidget(TV_Contenido);
    showPage(ContentsPage);
    present();
    return true;
}

bool TPAyuda::openDefaultTopic(const QString& path) {
    if (!load(path)) return false;
    showPage(book_.defaultTopic()); // the contents page in a book without topics
    present();
    return true;
}

bool TPAyuda::load(const QString& path) {
    std::optional<HelpBook> book = HelpBook::load(path);
    if (!book) return false;
    book_ = std::move(*book);
    // With the history empty, shownPage gives ContentsPage until a page is shown.
    history_.clear();
    at_ = 0;
    fillContents();
    search();
    return true;
}

void TPAyuda::present() {
    // Only the first presentation sizes and centres the window; later ones keep it where the
    // person moved it. An available 1024 x 768 area gives min(980, 984) by min(640, 728), so a 980
    // x 640 window.
    if (!placed_) {
        placed_ = true;
        const QScreen* screen = QApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        resize(std::min(MaxWidth, available.width() - ScreenMargin),
               std::min(MaxHeight, available.height() - ScreenMargin));
        QRect frame(QPoint(), size());
        frame.moveCenter(available.center());
        move(frame.topLeft());
    }
    showNormal();
    raise();
    activateWindow();
}

void TPAyuda::applyLanguage() {
    setWindowTitle(ctx_.entry(EntryTitle));
    Btn_Atras->setText(ctx_.entry(EntryBack));
    Btn_Atras->setToolTip(ctx_.entry(EntryBackHint));
    Btn_Adelante->setText(ctx_.entry(EntryForward));
    Btn_Adelante->setToolTip(ctx_.entry(EntryForwardHint));
    Btn_Contenido->setText(ctx_.entry(EntryContents));
    Btn_Contenido->setToolTip(ctx_.entry(EntryContentsHint));
    PC_Navegacion->setTabText(0, ctx_.entry(EntryContents));
    PC_Navegacion->setTabText(1, ctx_.entry(EntrySearch));
    Ed_Buscar->setPlaceholderText(ctx_.entry(EntrySearchHint));
    search();
    // Only the contents page is redrawn, because its heading and empty-book text come from
    // language entries while topic pages come from the file.
    if (shownPage() == ContentsPage) render();
}

void TPAyuda::showPage(int page) {
    // Accepts ContentsPage and valid topic indexes and ignores anything else.
    if (page < ContentsPage || page >= book_.topics().size()) return;
    // Showing the page already current adds no entry but still redraws. Otherwise pages ahead of
    // at_ are dropped: history [A, B, C] at 0 plus D gives [A, D] at 1.
    if (history_.isEmpty() || history_[at_] != page) {
        history_ = history_.mid(0, at_ + 1);
        history_ << page;
        at_ = int(history_.size()) - 1;
    }
    render();
}

void TPAyuda::render() {
    const int page = shownPage();
    const QString body = page == ContentsPage ? contentsHtml() : book_.topics()[page].html;
    Browser->setHtml(QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>"));
    // Each page starts scrolled to the top, also when going back.
    Browser->verticalScrollBar()->setValue(0);
    Btn_Atras->setEnabled(at_ > 0);
    Btn_Adelante->setEnabled(at_ + 1 < history_.size());
    followInContents();
}

void TPAyuda::goBack() {
    // Back and forward only move at_ and leave history_ alone, so forward stays available after
    // going back.
    if (at_ <= 0) return;
    --at_;
    render();
}

void TPAyuda::goForward() {
    if (at_ + 1 >= history_.size()) return;
    ++at_;
    render();
}

void TPAyuda::followLink(const QUrl& link) {
    if (link.scheme() == TopicScheme) {
        bool ok = false;
        // A topic link whose path is not a number is ignored.
        const int index = link.path().toInt(&ok);
        if (ok) showPage(index);
        return;
    }
    // Only links inside the help lead anywhere; a help file holds no others.
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
        // Fragment-only links such as "#name" are looked up by topic id; unknown ids do nothing.
        const int index = book_.indexOf(link.fragment());
        if (index >= 0) showPage(index);
    }
}

void TPAyuda::fillContents() {
    // Blocked so that clearing and filling the tree do not call showPage.
    const QSignalBlocker quiet(TV_Contenido);
    TV_Contenido->clear();
    QTreeWidgetItem* chapter = nullptr;
    const QList<HelpTopic>& topics = book_.topics();
    for (int k = 0; k < topics.size(); ++k) {
        const HelpTopic& topic = topics[k];
        // A topic under no chapter still shows, at the top level.
        auto* item = topic.level == 2 && topic.chapter >= 0 && chapter
                         ? new QTreeWidgetItem(chapter)
                         : new QTreeWidgetItem(TV_Contenido);
        item->setText(0, shownTitle(topic));
        // A long title may be cut by the pane; its hint tells it whole.
        item->setToolTip(0, shownTitle(topic));
        item->setData(0, TopicRole, k);
        // A level-2 topic goes under the most recent level-1 item, and only once such an item has
        // been seen.
        if (topic.level == 1) chapter = item;
    }
    TV_Contenido->expandAll();
}

void TPAyuda::followInContents() {
    // Blocked so that selecting the item for the shown page does not call showPage again.
    const QSignalBlocker quiet(TV_Contenido);
    const int page = shownPage();
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(TV_Contenido); *it && !found; ++it)
        if ((*it)->data(0, TopicRole).toInt() == page) found = *it;
    // On the contents page no item holds ContentsPage, so found is null and the tree is left with
    // no current item.
    TV_Contenido->setCurrentItem(found);
    if (found) TV_Contenido->scrollToItem(found);
}

void TPAyuda::search() {
    // Blocked so that filling the list does not show a result.
    const QSignalBlocker quiet(LB_Resultados);
    LB_Resultados->clear();
    const QString words = Ed_Buscar->text();
    const QList<HelpHit> hits = book_.search(words);
    for (const HelpHit& hit : hits) {
        auto* item = new QListWidgetItem(shownTitle(book_.topics()[hit.topic]), LB_Resultados);
        item->setToolTip(item->text());
        item->setData(TopicRole, hit.topic);
    }
    // Blank text clears the label. Otherwise it shows the nothing-found entry, or the found entry
    // with the hit count as its argument.
    if (words.trimmed().isEmpty())
        L_Resultados->clear();
    else if (hits.isEmpty())
        L_Resultados->setText(ctx_.entry(EntryNothingFound));
    else
        L_Resultados->setText(ctx_.entry(EntryFound).arg(hits.size()));
}

void TPAyuda::showResult() {
    // Does nothing when the list has no current item, e.g. just after it was refilled.
    if (const QListWidgetItem* item = LB_Resultados->currentItem())
        showPage(item->data(TopicRole).toInt());
}

// The page starts with a heading and the book's title when set. Top-level topics follow, each with
// its topicsOf members nested below it. With no topics, only a no-topics line follows the title.
QString TPAyuda::contentsHtml() const {
    QString html = QStringLiteral("<h1>%1</h1>").arg(ctx_.entry(EntryContents).toHtmlEscaped());
    if (!book_.title().isEmpty())
        html += QStringLiteral("<p><b>%1</b></p>").arg(book_.title().toHtmlEscaped());
    const QList<HelpTopic>& topics = book_.topics();
    if (topics.isEmpty()) return html + QStringLiteral("<p>%1</p>").arg(ctx_.entry(EntryNoTopics));
    html += QStringLiteral("<ul>");
    for (int k = 0; k < topics.size(); ++k) {
        if (topics[k].level == 2 && topics[k].chapter >= 0) continue; // listed with its chapter
        html += QStringLiteral("<li>") + topicLink(k, topics[k]);
        const QList<int> members = book_.topicsOf(k);
        if (!members.isEmpty()) {
            html += QStringLiteral("<ul>");
            for (const int member : members)
                html += QStringLiteral("<li>") + topicLink(member, topics[member]) +
                        QStringLiteral("</li>");
            html += QStringLiteral("</ul>");
        }
        html += QStringLiteral("</li>");
    }
    return html + QStringLiteral("</ul>");
}

void TPAyuda::keyPressEvent(QKeyEvent* event) {
    // Escape alone closes the window; Escape with modifiers, and every other key, go to the base
    // class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tessera
