// The open book on the main window's desk: the closed book's cover, the two page
// controls turned like the leaves of a book, the back cover, the pages' contents as a
// book opens and closes, and the main window's keys.
#include "editing/recordediting.h"
#include "forms/coverart.h"
#include "forms/desk.h"
#include "forms/pages/bookpage.h"
#include "forms/pages/editorpage.h"
#include "forms/pages/notespage.h"
#include "forms/pages/optionspage.h"
#include "forms/pages/parameterspage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/statisticspage.h"
#include "forms/pages/summarypage.h"
#include "forms/pages/topicspage.h"
#include "forms/parametergridview.h"
#include "forms/protection.h"
#include "forms/shelfbar.h"
#include "forms/statuspanes.h"
#include "forms/tesseraapp.h"
#include "forms/textguard.h"
#include "forms/tpnuevacontrasenha.h"
#include "forms/tpprincipal.h"

#include "interface/pageturn.h"
#include "shell/datetext.h"
#include "shell/eventspause.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <limits>
#include <span>

namespace tessera {

namespace {

// The book's page sizes in pixels. layoutDesk centres the left control from an offset of 737 and
// puts the right control 370 pixels to its right. With a desk 1000 wide and 700 high, the left
// page starts at x 131, the right page at x 501, and both start at y 90.
constexpr int LeftPageWidth = 714;
constexpr int RightPageWidth = 370;
constexpr int PageHeight = 520;

// Commands that would put another book on the desk or change the library under the open one.
constexpr Command BookCommands[] = {Command::NewBook, Command::AddBook, Command::RenameBook,
                                    Command::DeleteBook};

// The main window previews the keys meant for any of its controls.
class DeskKeys : public QObject {
public:
    // Parented to the main window, so Qt deletes the filter with it. The window and the settings
    // it refers to therefore outlive it.
    DeskKeys(TPPrincipal& window, const Settings& settings)
        : QObject(&window), window_(window), settings_(settings) {}

protected:
    // Every object of the program passes here, the web engine's own windows too. Those are built
    // without type information, so the undefined-behaviour sanitizer's type check cannot tell
    // them from a broken object: the check is left out here, where only the object's kind is read.
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((no_sanitize("vptr")))
#endif
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets every other event, and any key meant for something that is not a
        // widget, go on to its target unchanged.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Keys typed in any other top-level window, such as a dialog, are left alone. Only
        // controls inside the main window give their keys to deskKey first.
        if (widget->window() != &window_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A true result swallows the key before the focused control sees it. deskKey returns true
        // only for keys it acted on or chose to consume.
        return guardedOr(settings_, false,
                         [&] { return window_.deskKey(key->key(), key->modifiers()); });
    }

private:
    // A reference rather than a pointer: the filter is never built without a window.
    TPPrincipal& window_;
    const Settings& settings_;
};

} // namespace

// Every book part is built hidden. Nothing shows on the desk until a book opens and closeToCover
// or turnToPage reveals the right parts. The cover must exist before desk->watch and
// desk->setCover are given it, which is why buildCover runs before those calls.
void TPPrincipal::buildBookParts() {
    auto* desk = static_cast<DeskSurface*>(Escritorio);
    auto* back = new BackCoverSurface(Escritorio);
    back->setObjectName(QStringLiteral("Contraportada_Libro"));
    back->setHint(QStringLiteral("Haz clic en la contraportada para cerrar el libro"));
    back->hide();
    Contraportada_Libro = back;
    // The back cover's right half gets its own geometry in layoutDesk. It is shown only by
    // showBackCover and hidden again whenever the book turns to a page or closes.
    Contraportada_Derecha = back->rightHalf();
    buildCover();
    Pagina_Izquierda = makePageControl(Escritorio, "Pagina_Izquierda", BookPage::Side::Left);
    Pagina_Derecha = makePageControl(Escritorio, "Pagina_Derecha", BookPage::Side::Right);
    auto* leaf = new EndLeaf(Escritorio);
    leaf->setObjectName(QStringLiteral("Tapa_Contraportada"));
    leaf->hide();
    Tapa_Contraportada = leaf;
    Btn_Cerrar = new QPushButton(QStringLiteral("Cerrar"), Escritorio);
    Btn_Cerrar->setObjectName(QStringLiteral("Btn_Cerrar"));
    Btn_Cerrar->setCursor(Qt::PointingHandCursor);
    Btn_Cerrar->setFocusPolicy(Qt::NoFocus);
    Btn_Cerrar->setStyleSheet(QStringLiteral(
        "QPushButton { color: #3c2410; background: rgba(255, 248, 230, 225);"
        " border: 1px solid #7a5530; border-radius: 5px; padding: 4px 16px; font-weight: bold; }"
        "QPushButton:hover { background: #fff3d6; }"
        "QPushButton:pressed { background: #ecd9a8; }"
        "QPushButton:disabled { color: #9a8a70; }"));
    // Stays disabled with no book; bookOpened enables it and bookClosed disables it again.
    Btn_Cerrar->setEnabled(false);
    Btn_Cerrar->hide();
    L_Portada_Ayuda = deskHint(Escritorio, "L_Portada_Ayuda",
                               QStringLiteral("Haz clic en la portada para abrir el libro"));
    L_Portada_Ayuda->hide();
    back->watch({Pagina_Izquierda, Pagina_Derecha, Tapa_Contraportada});
    desk->watch({Portada_Libro, Contraportada_Libro});
    desk->setCover(Portada_Libro);

    // The summary lives on the right control, while notes and practice live on the left one. This
    // is why later code reaches them through different page controls.
    pageOf<SummaryPage>(*Pagina_Derecha).build();
    pageOf<NotesPage>(*Pagina_Izquierda).build();
    pageOf<PracticePage>(*Pagina_Izquierda).build();
}

void TPPrincipal::buildCover() {
    auto* cover = new CoverSurface(Escritorio);
    cover->setObjectName(QStringLiteral("Portada_Libro"));
    cover->setCursor(Qt::PointingHandCursor);
    Portada_Libro = cover;
    Portada_Libro_Imagen = cover->picture();
    Portada_Libro->hide();
}

// Clicks and tab changes are wrapped by guarded with the settings before they reach the handlers.
void TPPrincipal::connectBookParts() {
    const Settings& s = ctx().settings;
    connect(static_cast<CoverSurface*>(Portada_Libro), &CoverSurface::clicked, this,
            guarded(s, [this] { Portada_Libro_ImagenClick(); }));
    // The back cover and the end leaf lying on it share one handler, so a click on either one
    // behaves the same.
    for (auto* part :
         {static_cast<BookPart*>(Contraportada_Libro), static_cast<BookPart*>(Tapa_Contraportada)})
        connect(part, &BookPart::clicked, this, guarded(s, [this] { Contraportada_LibroClick(); }));
    connect(Pagina_Derecha, &QTabWidget::currentChanged, this,
            guarded(s, [this](int tab) { Pagina_DerechaChange(tab); }));
    connect(Pagina_Izquierda, &QTabWidget::currentChanged, this,
            guarded(s, [this](int tab) { Pagina_IzquierdaChange(tab); }));
    connect(Btn_Cerrar, &QPushButton::clicked, this, guarded(s, [this] { Btn_CerrarClick(); }));

    NotesPage& notes = pageOf<NotesPage>(*Pagina_Izquierda);
    notes.attach(ctx(), app_.book());
    // While the notepad is being written in, its page asks for the tabs and back cover to be held.
    connect(&notes, &NotesPage::holdPages, this, [this](bool hold) { holdPagesForNotepad(hold); });

    // The desk follows the open book: cover and pages as it opens, put away as it goes.
    OpenBook& book = app_.book();
    // The status pane gets the name before bookOpened runs, so it already shows the new book while
    // the pages fill.
    connect(&book, &OpenBook::opened, this, [this](const QString& name) {
        statusPanes_->setBook(name);
        bookOpened();
    });
    // closeToCover shows the cover whenever app_.bookOpen() still reports true. The cover is
    // therefore hidden again right after, leaving the desk empty while the book goes.
    connect(&book, &OpenBook::aboutToClose, this, [this] {
        closeToCover();
        Portada_Libro->hide();
    });
    // bookClosed runs first, and only then is the book's name cleared from the status pane.
    connect(&book, &OpenBook::closed, this, [this] {
        bookClosed();
        statusPanes_->setBook(QString());
    });

    // Installed on the whole application, so keys are previewed before any control in the main
    // window handles them. The window owns the filter.
    qApp->installEventFilter(new DeskKeys(*this, ctx().settings));
    connectPractice();
}

// The topics and practice pages share the book and the practice run. Topics decides whether a
// practice can start and can start one. Each recorded answer refreshes the topics. The end of a
// practice refreshes them again and puts its result on the summary page.
void TPPrincipal::connectPractice() {
    const Settings& s = ctx().settings;
    PracticePage& practice = pageOf<PracticePage>(*Pagina_Izquierda);
    TopicsPage& topics = pageOf<TopicsPage>(*Pagina_Izquierda);
    topics.attach(ctx(), app_.book(), app_.practice());
    practice.attach(ctx(), app_.book(), app_.practice());
    connect(&topics, &TopicsPage::practiceAvailable, &practice, &PracticePage::setStartEnabled);
    connect(&topics, &TopicsPage::practiseRequested, &practice, &PracticePage::Btn_PracticarClick);
    connect(&practice, &PracticePage::answerRecorded, &topics, &TopicsPage::refreshTopics);
    connect(&practice, &PracticePage::practiceFinished, this, [this, &topics] {
        topics.refreshTopics();
        pageOf<SummaryPage>(*Pagina_Derecha).showLastPractice(app_.book().header().lastPractice);
    });
    connect(&practice, &PracticePage::turnRequested, this, [this](int page) { turnToPage(page); });
    connect(&practice, &PracticePage::bookControlsHeld, this,
            [this](bool hold) { holdBookControls(hold); });
    connect(&practice, &PracticePage::editRecordRequested, this, [this] { editPractisedRecord(); });
    // Skipping a question starts disabled; only the practice page turns it on, through
    // skipAvailable.
    commands_.setEnabled(Command::SkipQuestion, false);
    connect(&practice, &PracticePage::skipAvailable, this,
            [this](bool on) { commands_.setEnabled(Command::SkipQuestion, on); });
    commands_.onTriggered(Command::SkipQuestion, &practice, guarded(s, [&practice] {
                              practice.Submenu_Libro_SaltarPreguntaClick();
                          }));
}

bool TPPrincipal::practising() const {
    return app_.practice().running();
}

// The page tabs of both sides and whatever would change the book go off while practising.
void TPPrincipal::holdBookControls(bool hold) {
    if (!hold) {
        for (const auto& [widget, enabled] : heldWidgets_)
            if (widget) widget->setEnabled(enabled);
        for (const auto& [item, enabled] : heldItems_)
            if (item) item->setEnabled(enabled);
        heldWidgets_.clear();
        heldItems_.clear();
        return;
    }
    // A second hold while one is active returns at once. Recording again would save the
    // already-disabled states, and the release would then leave everything disabled.
    if (!heldWidgets_.empty() || !heldItems_.empty()) return;
    const auto holdWidget = [this](QWidget* w) {
        if (!w) return;
        heldWidgets_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    };
    const auto holdItem = [this](QAction* item) {
        if (!item) return;
        heldItems_.emplace_back(item, item->isEnabled());
        item->setEnabled(false);
    };
    holdWidget(Pagina_Izquierda->tabBar());
    holdWidget(Pagina_Derecha->tabBar());
    holdWidget(Libreria_Vista);
    const CommandTable& c = commands_;
    holdWidget(c.bookDropDown());
    holdItem(c.menu(CommandMenu::ActiveBook)->menuAction());
    for (const Command command : BookCommands)
        for (QAction* item : c.items(command))
            holdItem(item);
    // Book items are numbered from 1 to CommandTable::BookItems, and each one exists both in the
    // menu and on the bar.
    for (int k = 1; k <= CommandTable::BookItems; ++k)
        for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar})
            holdItem(c.bookItem(place, k));
}

// Worked with a desk 1000 by 700: the back cover's right half sits at x 498, y 2, size 500 by 696.
// The cover sits at x 500 with width 500, and the end leaf at 159, 91, size 340 by 518. The close
// button goes to 50, 650 and the hint to 40, 280, size 420 by 140. With an odd width such as 1001,
// the cover takes the extra pixel: x 500, width 501.
void TPPrincipal::layoutDesk(int deskWidth, int deskHeight) {
    Escritorio->resize(deskWidth, deskHeight);
    Contraportada_Libro->setGeometry(0, 0, deskWidth, deskHeight);
    const int backLeft = (deskWidth - 4) / 2;
    Contraportada_Derecha->setGeometry(backLeft, 2, deskWidth - backLeft - 2, deskHeight - 4);
    Portada_Libro->setGeometry(deskWidth / 2, 0, deskWidth - deskWidth / 2, deskHeight);
    const int left = (deskWidth - 737) / 2;
    pagesTop_ = (deskHeight - PageHeight) / 2;
    Pagina_Izquierda->setGeometry(left, pagesTop_, LeftPageWidth, PageHeight);
    placeRightPage();
    Tapa_Contraportada->setGeometry(left + 28, pagesTop_ + 1, RightPageWidth - 30, PageHeight - 2);
    Btn_Cerrar->adjustSize();
    Btn_Cerrar->move(50, deskHeight - 50);
    L_Portada_Ayuda->setGeometry(40, deskHeight / 2 - 70, deskWidth / 2 - 80, 140);
}

// The right page stands under the tabs already turned to the left.
void TPPrincipal::placeRightPage() {
    // Anchored to the left control's position, so it must run after that control has been placed.
    const int left = Pagina_Izquierda->x() + RightPageWidth;
    // With the book closed (currentPage_ 0) page 1's spread is asked for. underTabs is false then,
    // so the control takes its full height.
    const int page = currentPage_ > 0 ? currentPage_ : 1;
    const PageSpread spread = pageSpread(ctx().settings.ui.showPage, page);
    const bool underTabs = currentPage_ > 0 && spread.rightShown && spread.rightPage == 0;
    Pagina_Derecha->setGeometry(left, pagesTop_ + (underTabs ? spread.rightTop : 0), RightPageWidth,
                                underTabs ? spread.rightHeight : PageHeight);
    // With no page of its own to show, only its tabs lie on the book.
    if (underTabs) {
        // The mask keeps a strip as wide as the tab bar's size hint plus 2 at the control's right
        // edge. For a hint of 30 the strip is 32 wide, from x 338 to 370, and only that strip is
        // drawn and clickable.
        const int strip = Pagina_Derecha->tabBar()->sizeHint().width() + 2;
        Pagina_Derecha->setMask(
            QRegion(RightPageWidth - strip, 0, strip, Pagina_Derecha->height()));
    } else {
        Pagina_Derecha->clearMask();
    }
}

// On the back cover this returns 0 even though currentPage_ still holds the last page turned to.
int TPPrincipal::currentPage() const {
    return backCover_ ? 0 : currentPage_;
}

bool TPPrincipal::backCoverShown() const {
    return backCover_;
}

// turning_ stops the re-entry caused by the setCurrentIndex calls further down, whose
// currentChanged signals land back here.
void TPPrincipal::turnToPage(int page) {
    // A practice keeps the book open at page 4 until it ends; "Editar reg." alone
    // takes it to the editor page and back. Neither may the book's information being
    // edited leave its page.
    if (turning_ || !app_.bookOpen() || (practising() && !editorPage().editingPractised()) ||
        pageOf<SummaryPage>(*Pagina_Derecha).editing())
        return;
    const int before = currentPage();
    // The editor page gives way only once its record's changes are settled; a refused
    // save keeps the book at that page, the tabs put back.
    if (before == EditorPage::Number && page != before && !editorPage().leaveRecord()) {
        // Turning back to the editor page itself puts its tabs back on it. Since that page then
        // equals before, the leaveRecord test is skipped and this cannot recurse again.
        turnToPage(EditorPage::Number);
        return;
    }
    Settings& s = ctx().settings;
    const PageSwitches on = s.ui.showPage;
    // A request for a page that is switched off is mapped by showablePage. A result of 0 means no
    // page can be shown, and the back cover is shown instead.
    const int shown = showablePage(on, page);
    if (shown == 0) {
        showBackCover();
        return;
    }
    {
        const EventsPause pause(s);
        // Set inside the pause so that every tab change made below is ignored by
        // Pagina_IzquierdaChange and Pagina_DerechaChange.
        turning_ = true;
        backCover_ = false;
        Tapa_Contraportada->hide();
        Contraportada_Derecha->hide();
        Portada_Libro->hide();
        L_Portada_Ayuda->hide();
        Contraportada_Libro->show();

        const PageSpread spread = pageSpread(on, shown);
        QTabBar* leftTabs = Pagina_Izquierda->tabBar();
        QTabBar* rightTabs = Pagina_Derecha->tabBar();
        for (int i = 0; i < BookPageCount; ++i) {
            // Each of the BookPageCount tabs on either side is shown or hidden as the spread says.
            leftTabs->setTabVisible(i, spread.leftTabs[std::size_t(i)]);
            rightTabs->setTabVisible(i, spread.rightTabs[std::size_t(i)]);
        }
        // Only the left control's size is reset. Its position stays where layoutDesk put it, and
        // placeRightPage is measured from that position.
        Pagina_Izquierda->resize(LeftPageWidth, PageHeight);
        // Tab indexes are page numbers minus one, so page 3 is tab 2.
        if (spread.leftShown) Pagina_Izquierda->setCurrentIndex(spread.leftPage - 1);
        Pagina_Izquierda->setVisible(spread.leftShown);
        // Without a page of its own the right control keeps the page shown on the left
        // as its current one: that tab is hidden there, so any tab chosen is a change.
        Pagina_Derecha->setCurrentIndex((spread.rightPage ? spread.rightPage : shown) - 1);
        // Must be stored before placeRightPage, which reads currentPage_ to choose the right
        // control's size and mask.
        currentPage_ = shown;
        placeRightPage();
        Pagina_Derecha->setVisible(spread.rightShown);

        // A book opened past its summary shows that page's contents on its right half.
        const int first = switchedOnPages(on).first;
        // Only the shown page may have its contents borrowed, and every other page gets its
        // contents back. Suppose the first switched-on page is 3. Turning to 3 puts the left page
        // 3's contents on the right half, while turning on to 4 returns them. If the first
        // switched-on page is the summary page, nothing is ever borrowed.
        for (int n = 1; n <= BookPageCount; ++n) {
            BookPage& right = pageAt(*Pagina_Derecha, n);
            if (n == shown && n == first && n != SummaryPage::Number)
                right.borrowContents(pageAt(*Pagina_Izquierda, n));
            else
                right.returnContents();
        }
        // The close button stands on the desk only in a spread without a left page. raise keeps it
        // above the pages.
        Btn_Cerrar->setVisible(!spread.leftShown);
        Btn_Cerrar->raise();
        // The topics are rebuilt on the topics and statistics pages only when refreshStaleIndex
        // reports true. Statistics are refreshed on every turn.
        if ((shown == TopicsPage::Number || shown == StatisticsPage::Number) &&
            app_.recordCommands().refreshStaleIndex())
            pageOf<TopicsPage>(*Pagina_Izquierda).refreshTopics();
        pageOf<StatisticsPage>(*Pagina_Izquierda).refresh();
        // Cleared before the pause ends, so tab changes made after this block turn the book again.
        turning_ = false;
    }
    // Runs after the pause and only when arriving from another page, not when this page is turned
    // to again.
    if (shown == EditorPage::Number && before != shown) editorPage().entered();
    applyViewSettings();
}

void TPPrincipal::showBackCover() {
    // With no book open, nothing changes.
    if (!app_.bookOpen()) return;
    {
        const EventsPause pause(ctx().settings);
        // Contents borrowed by the right half go back to their left pages before the pages are
        // hidden.
        for (int n = 1; n <= BookPageCount; ++n)
            pageAt(*Pagina_Derecha, n).returnContents();
        Pagina_Izquierda->hide();
        Pagina_Derecha->hide();
        Portada_Libro->hide();
        L_Portada_Ayuda->hide();
        Btn_Cerrar->hide();
        Contraportada_Libro->show();
        Contraportada_Derecha->show();
        // The end leaf is raised above the back cover so its click, which shares the back cover's
        // handler, reaches it.
        Tapa_Contraportada->show();
        Tapa_Contraportada->raise();
        // currentPage_ is left as it was. Still, currentPage() reports 0 and PageUp from here goes
        // to the last switched-on page.
        backCover_ = true;
    }
    applyViewSettings();
}

void TPPrincipal::closeToCover() {
    {
        const EventsPause pause(ctx().settings);
        for (int n = 1; n <= BookPageCount; ++n)
            pageAt(*Pagina_Derecha, n).returnContents();
        Pagina_Izquierda->hide();
        Pagina_Derecha->hide();
        Tapa_Contraportada->hide();
        Contraportada_Derecha->hide();
        Contraportada_Libro->hide();
        backCover_ = false;
        // Page 0 marks the closed book. placeRightPage and deskKey read it as no page shown.
        currentPage_ = 0;
        const bool open = app_.bookOpen();
        // The cover, its hint and the close button appear only while a book is open. With no book
        // the desk is left empty.
        Portada_Libro->setVisible(open);
        L_Portada_Ayuda->setVisible(open);
        Btn_Cerrar->setVisible(open);
        Btn_Cerrar->raise();
        // Re-enabled without looking at what holdBookControls saved.
        Libreria_Vista->setEnabled(true);
        commands_.menu(CommandMenu::ActiveBook)->setEnabled(true);
    }
    applyViewSettings();
}

void TPPrincipal::Portada_Libro_ImagenClick() {
    // Page 1 goes through showablePage in turnToPage, so a book whose first page is switched off
    // still opens at a page it can show.
    turnToPage(1);
}

void TPPrincipal::connectBookInformation() {
    SummaryPage& summary = pageOf<SummaryPage>(*Pagina_Derecha);
    // The summary page edits the book's information. While that lasts it asks for the pages to be
    // held, and when it ends the protection is applied again.
    summary.attach(ctx(), app_.book(), app_.editing());
    connect(&summary, &SummaryPage::holdPages, this,
            [this](bool hold) { holdForSummaryEditing(hold); });
    connect(&summary, &SummaryPage::descriptionStored, this, [this] {
        OpenBook& book = app_.book();
        const BookHeader& header = book.header();
        pageOf<PracticePage>(*Pagina_Izquierda)
            .setBookTitle(header.title.isEmpty() ? book.name() : header.title);
        showCoverOnDesk();
        pageOf<OptionsPage>(*Pagina_Izquierda).showBookDesign();
    });
    connect(&summary, &SummaryPage::editingEnded, this, [this] { applyBookProtection(); });

    OptionsPage& options = pageOf<OptionsPage>(*Pagina_Izquierda);
    options.attach({ctx(), app_.book(), app_.editing(), app_.library(), app_.imagenesPortadas(),
                    app_.coloresPortadas(), app_.nuevaContrasenha()},
                   [this] { return currentPage() == OptionsPage::Number; });
    connect(&options, &OptionsPage::coverChanged, this, [this] { showCoverOnDesk(); });
    connect(&options, &OptionsPage::texturePreviewed, this,
            [this](int texture) { showCoverOnDesk(texture); });
    connect(&options, &OptionsPage::protectionChanged, this, [this] { applyBookProtection(); });
    connect(&app_.nuevaContrasenha(), &TPNuevaContrasenha::passwordChanged, this,
            [this] { applyBookProtection(); });
    // "Cargar imagen" is also on the closed book's own menu.
    Portada_Libro->addAction(commands_.barItem(Command::LoadPicture));
    Portada_Libro->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The same command is also triggered from the menus, always with the options page handling it.
    commands_.onTriggered(Command::LoadPicture, &options, guarded(ctx().settings, [&options] {
                              options.Popup_CargarImagenClick();
                          }));
    connect(&app_.editing(), &RecordEditing::lockChanged, this, [this] { applyBookProtection(); });
}

void TPPrincipal::showCoverOnDesk(int triedTexture) {
    // With no book open the cover is left as it is.
    if (!app_.bookOpen()) return;
    OpenBook& book = app_.book();
    CoverDesign design = coverDesignOf(book.header());
    // design is a local copy, so a texture only being previewed never reaches the book's header. A
    // triedTexture of zero or less keeps the book's own texture, and any other value is clamped
    // into 1 to CoverTextureCount.
    if (triedTexture > 0) design.texture = std::clamp(triedTexture, 1, CoverTextureCount);
    static_cast<CoverSurface*>(Portada_Libro)
        ->setBook(book.name(), book.header().author, book.cover(), design);
    // The back cover takes the same texture as the front, preview included.
    static_cast<BackCoverSurface*>(Contraportada_Libro)->setTexture(design.texture);
}

void TPPrincipal::applyBookProtection() {
    // Recomputed from the editor and the edit lock each time any of the signals wired to it fires.
    applyProtection(*this, app_.editor(), editLocked());
}

// While the book's information is edited, the book stays on its summary page.
void TPPrincipal::holdForSummaryEditing(bool hold) {
    // Release enables everything without restoring earlier states. Unlike the notepad hold, this
    // one covers the close button and leaves the end leaf alone.
    for (QTabWidget* pages : {Pagina_Izquierda, Pagina_Derecha})
        pages->tabBar()->setEnabled(!hold);
    for (QWidget* w :
         {static_cast<QWidget*>(Btn_Cerrar), Contraportada_Libro, Contraportada_Derecha})
        w->setEnabled(!hold);
}

// While the notepad is written in, the book stays on its notes page.
void TPPrincipal::holdPagesForNotepad(bool hold) {
    for (QTabWidget* pages : {Pagina_Izquierda, Pagina_Derecha})
        pages->tabBar()->setEnabled(!hold);
    // Unlike the summary hold, the end leaf is included here but the close button is not.
    for (QWidget* w : {Contraportada_Libro, Contraportada_Derecha, Tapa_Contraportada})
        w->setEnabled(!hold);
}

void TPPrincipal::Pagina_DerechaChange(int tab) {
    // A tab of -1, which means no current tab, is ignored. So are the changes turnToPage makes
    // itself while turning_ is set.
    if (turning_ || tab < 0) return;
    ctx().log(QStringLiteral("PRC rp chg: ") + QString::number(tab));
    // Tab indexes start at 0 and page numbers at 1.
    turnToPage(tab + 1);
}

void TPPrincipal::Pagina_IzquierdaChange(int tab) {
    if (turning_ || tab < 0) return;
    ctx().log(QStringLiteral("PRC lp chg: ") + QString::number(tab));
    turnToPage(tab + 1);
}

void TPPrincipal::Contraportada_LibroClick() {
    // Clicks on the back cover do nothing during a practice, which keeps the book at its page.
    if (practising()) return;
    // A visible left page means the click fell on the desk around an open spread, so the book
    // turns to the first switched-on page. With the left page hidden, as on the back cover, the
    // book closes to its cover instead.
    if (!Pagina_Izquierda->isHidden())
        turnToPage(switchedOnPages(ctx().settings.ui.showPage).first);
    else
        closeToCover();
}

void TPPrincipal::Btn_CerrarClick() {
    // A refused save of the editor's record leaves the book open and where it was.
    if (!editorPage().leaveRecord()) return;
    // When the cover is already showing, the pages are already put away and closing goes straight
    // to the app.
    if (Portada_Libro->isHidden()) closeToCover();
    app_.closeOpenBook();
}

// While a book is being opened nothing may change the library under it.
void TPPrincipal::bookOpening() {
    const CommandTable& c = commands_;
    // Each of these is given back in bookClosed, except AddBook, DeleteBook and RenameBook, which
    // bookOpened and bookClosed leave to applyBookPermissions.
    for (const Command command : {Command::Administration, Command::AddBook, Command::DeleteBook,
                                  Command::RenameBook, Command::Mode})
        c.setEnabled(command, false);
}

void TPPrincipal::bookOpened() {
    // Opening over an open book closed that one first, which gave these back.
    commands_.setEnabled(Command::Administration, false);
    commands_.setEnabled(Command::Mode, false);
    OpenBook& book = app_.book();
    const QString name = book.name();
    const BookHeader& header = book.info().header;

    // The pages are filled in while they are still hidden; closeToCover further down shows only
    // the cover.
    showCoverOnDesk();
    pageOf<OptionsPage>(*Pagina_Izquierda).bookOpened();
    static_cast<EndLeaf*>(Tapa_Contraportada)->setBookName(name);
    pageOf<NotesPage>(*Pagina_Izquierda).showNotepad(book.info().notepad);
    PracticePage& practice = pageOf<PracticePage>(*Pagina_Izquierda);
    practice.resetToIdle();
    practice.setBookTitle(header.title.isEmpty() ? name : header.title);
    practice.setFormat(choiceFormatRead(header.choiceFormat));
    progressRun(99, false);

    for (QTabWidget* pages : {Pagina_Izquierda, Pagina_Derecha})
        for (int n = 1; n <= BookPageCount; ++n)
            pageAt(*pages, n).setBookName(name);
    const Library& library = app_.library();
    // A book with no library entry, that is one numbered below 1, gets an empty folder on the
    // summary.
    const QString folder = book.entry() >= 1 ? library.entry(book.entry()).folder : QString();
    pageOf<SummaryPage>(*Pagina_Derecha)
        .fill(book.info(), book.index().recordCount(), book.sizeText(), folder);

    // The book always starts closed, on its cover, with currentPage_ at 0.
    closeToCover();

    commands_.setEnabled(Command::ResetStatistics, true);
    app_.chronometerPanel().bookOpened();
    Btn_Cerrar->setEnabled(true);
    commands_.setEnabled(Command::Parameters, false);
    // Making, adding, deleting and renaming a book close the open book first, so they
    // stay at hand while it is open, as far as the installation allows them.
    commands_.setEnabled(Command::NewBook, true);
    applyBookPermissions();

    for (int k = 1; k <= CommandTable::BookItems; ++k) {
        // Slot k is at index k - 1. Every slot whose caption equals the book's name is checked, so
        // two slots with the same caption are both checked.
        const bool open = library.layout.bookSlots[k - 1].caption == name;
        for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar}) {
            QAction* item = commands_.bookItem(place, k);
            item->setCheckable(true);
            item->setChecked(open);
        }
    }
    pageOf<TopicsPage>(*Pagina_Izquierda).refreshTopics();
    // The lock follows the book's protection; the format is the book's own, so a
    // protected book keeps it too.
    applyBookProtection();
}

void TPPrincipal::bookClosed() {
    {
        const EventsPause pause(ctx().settings);
        // The pause covers only the clearing of pages and items. The releases and the command
        // changes below run after it.
        static_cast<CoverSurface*>(Portada_Libro)->clear();
        pageOf<SummaryPage>(*Pagina_Derecha).clear();
        pageOf<NotesPage>(*Pagina_Izquierda).showNotepad(QString());
        pageOf<TopicsPage>(*Pagina_Izquierda).clearTopics();
        for (QTabWidget* pages : {Pagina_Izquierda, Pagina_Derecha})
            for (int n = 1; n <= BookPageCount; ++n)
                pageAt(*pages, n).setBookName(QString());
        for (int k = 1; k <= CommandTable::BookItems; ++k)
            for (const MirrorPlace place : {MirrorPlace::Menu, MirrorPlace::Bar})
                commands_.bookItem(place, k)->setChecked(false);
    }
    // Both holds are released so the tabs and back cover come back enabled for the next book.
    holdForSummaryEditing(false);
    holdPagesForNotepad(false);
    // The book no longer counts as open here, so closeToCover leaves the cover, its hint and the
    // close button hidden.
    closeToCover();
    applyBookProtection();
    commands_.setEnabled(Command::ResetStatistics, false);
    Btn_Cerrar->setEnabled(false);
    for (const Command command :
         {Command::Parameters, Command::NewBook, Command::Mode, Command::Administration})
        commands_.setEnabled(command, true);
    applyBookPermissions();
    applyGeometry();
}

bool TPPrincipal::deskKey(int key, Qt::KeyboardModifiers modifiers) {
    Settings& s = ctx().settings;
    const bool open = app_.bookOpen();
    // onCover and onDesk never both hold. onDesk means pages or the back cover lie on the desk,
    // and the closed cover is not showing.
    const bool onCover = open && !Portada_Libro->isHidden();
    const bool onDesk = open && !onCover && !Contraportada_Libro->isHidden();
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    // While text is typed or the notes or summary are being edited, page keys are left to the
    // control.
    const bool busy = typingInField() || pageOf<NotesPage>(*Pagina_Izquierda).editing() ||
                      pageOf<SummaryPage>(*Pagina_Derecha).editing();
    const PageRange pages = switchedOnPages(s.ui.showPage);
    // The page that shows takes its own keys first.
    if (onDesk && !backCover_ && currentPage_ > 0 &&
        pageAt(*Pagina_Izquierda, currentPage_).pageKey(key, modifiers))
        return true;
    // A practice keeps the book at its page: no other key turns it.
    if (practising()) return false;
    switch (key) {
    case Qt::Key_Escape:
        // Escape closes an open spread or the back cover to the cover. If the record cannot be
        // left, Escape is still swallowed and the book stays where it is.
        if (onDesk) {
            if (busy) return false;
            if (!editorPage().leaveRecord()) return true;
            closeToCover();
            return true;
        }
        if (onCover) {
            Btn_CerrarClick();
            return true;
        }
        // With no book open, Escape closes the main window, but only while the Exit item is
        // visible and enabled.
        if (QAction* exit = commands_.barItem(Command::Exit);
            !open && exit->isVisible() && exit->isEnabled()) {
            close();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!onCover) return false;
        Portada_Libro_ImagenClick();
        return true;
    case Qt::Key_PageDown:
        if (onCover) {
            Portada_Libro_ImagenClick();
            return true;
        }
        if (!onDesk || busy) return false;
        // On the back cover PageDown is swallowed and does nothing. From the last switched-on page
        // it shows the back cover.
        if (!backCover_) {
            if (const int next = nextPage(s.ui.showPage, currentPage_))
                turnToPage(next);
            else
                showBackCover();
        }
        return true;
    case Qt::Key_PageUp:
        if (!onDesk || busy) return false;
        // From the back cover PageUp goes to the last switched-on page. From the first switched-on
        // page it closes the book to its cover.
        if (backCover_) {
            turnToPage(pages.last);
        } else if (const int previous = previousPage(s.ui.showPage, currentPage_)) {
            turnToPage(previous);
        } else {
            closeToCover();
        }
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Home and End act only with no Control, Shift or Alt held. On the closed cover, Home
        // opens the book at its first page and End goes straight to the back cover.
        if (!plain || !(onDesk || onCover) || busy) return false;
        if (key == Qt::Key_Home)
            turnToPage(pages.first);
        else
            showBackCover();
        return true;
    default:
        // Any other key goes on to the control it was meant for.
        return false;
    }
}

} // namespace tessera
