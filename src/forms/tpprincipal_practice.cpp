// The practice on the main window: starting it from the topics page or page 4, each
// question shown with its picture as an open question or as options, the solution, the
// person's yes or no, skipping, and the end (by "Terminar", Escape, or the book closing).
#include "bookfiles/bookheader.h"
#include "forms/languageapply.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/summarypage.h"
#include "forms/pages/topicspage.h"
#include "forms/shelfbar.h"
#include "forms/tesseraapp.h"
#include "forms/tpprincipal.h"

#include "shell/eventspause.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tessera {

namespace {

// Object name of the skip menu item. Each use null-checks the result of item() for this name.
constexpr const char* SkipItem = "Submenu_Libro_SaltarPregunta";

// Items that would put another book on the desk or change the library under the open one.
constexpr const char* BookItems[] = {"Submenu_Libro_Nuevo",     "Barra_Lib_Libro_Nuevo",
                                     "Submenu_Anhadir_Libro",   "Barra_Lib_Anhadir_Libro",
                                     "Submenu_Libro_Renombrar", "Barra_Lib_Libro_Renombrar",
                                     "Submenu_Libro_Eliminar",  "Barra_Lib_Libro_Eliminar"};

// Only a direct child is searched. A null result is ignored by holdWidget.
QTabBar* tabBarOf(QTabWidget* pages) {
    return pages->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// A working mode of 1 is the basic mode, passed to showDetails when a question is presented.
bool basicMode(const Settings& s) {
    return s.ui.workingMode == 1;
}

} // namespace

// The page's skip button and the skip menu item both lead to Submenu_Libro_SaltarPreguntaClick.
// Option clicks, the Enter of the answer box and format choices arrive as PracticePage signals.
void TPPrincipal::connectPractice() {
    const Settings& s = ctx().settings;
    PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    TopicsPage& topics = pageOf<TopicsPage>(*Pagina_Izquierda);
    connect(topics.Btn_Practicar, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_PracticarClick(); }));
    connect(page.Btn_Comenzar, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_ComenzarClick(); }));
    connect(page.Btn_Terminar, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_TerminarClick(); }));
    connect(page.Btn_Si, &QPushButton::clicked, this, guarded(s, [this] { Btn_SiClick(); }));
    connect(page.Btn_No, &QPushButton::clicked, this, guarded(s, [this] { Btn_NoClick(); }));
    connect(page.Btn_SaltarPregunta, &QPushButton::clicked, this,
            guarded(s, [this] { Submenu_Libro_SaltarPreguntaClick(); }));
    connect(&page, &PracticePage::optionClicked, this,
            guarded(s, [this](int position) { L_OpcionClick(position); }));
    connect(&page, &PracticePage::answerEntered, this, guarded(s, [this] { RespuestaEnter(); }));
    connect(&page, &PracticePage::formatChosen, this,
            guarded(s, [this](int format) { CB_FormatoRespuestasMultiplesChange(format); }));
    // Starts disabled. startPractice enables it and stopPractice disables it again.
    if (QAction* skip = item(SkipItem)) {
        skip->setEnabled(false);
        connect(skip, &QAction::triggered, this,
                guarded(s, [this] { Submenu_Libro_SaltarPreguntaClick(); }));
    }
    // Whatever closes the book (Cerrar, another book, the end of the program) ends a
    // practice first, so its last date goes into the container.
    connect(&app_.book(), &OpenBook::aboutToClose, this, [this] { endPracticeForClosing(); });
}

// Reads the Practice object's state, not practiceStep_, so the window's handlers follow the
// practice even between questions.
bool TPPrincipal::practising() const {
    return app_.practice().running();
}

// Ignored with no book or while a practice runs. The flag makes Btn_TerminarClick turn back to the
// topics page at the end.
void TPPrincipal::Btn_PracticarClick() {
    if (!app_.bookOpen() || practising()) return;
    EventsPause pause(ctx().settings);
    ctx().log(QStringLiteral("PRC prc start"));
    turnToPage(PracticePage::Number);
    practiceFromTopics_ = true;
    ctx().delay(750);
    startPractice();
}

// Started from the practice page itself, so the end leaves that page in place.
void TPPrincipal::Btn_ComenzarClick() {
    if (!app_.bookOpen() || practising()) return;
    EventsPause pause(ctx().settings);
    practiceFromTopics_ = false;
    startPractice();
}

// presentQuestion comes last, after the buttons and held controls are set. If the practice has no
// question to give, presentQuestion ends it at once through Btn_TerminarClick.
void TPPrincipal::startPractice() {
    Practice& practice = app_.practice();
    PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    practice.start();
    holdBookControls(true);
    page.Btn_Comenzar->setEnabled(false);
    page.Btn_Terminar->setEnabled(true);
    if (QAction* skip = item(SkipItem)) skip->setEnabled(true);
    page.Panel_Detalles->setEnabled(true);
    presentQuestion();
}

// The page tabs of both sides and whatever would change the book go off while practising.
void TPPrincipal::holdBookControls(bool hold) {
    // Release gives each saved object back its recorded state, skipping entries that are now null.
    // It then empties both lists so the next hold records afresh.
    if (!hold) {
        for (const auto& [widget, enabled] : heldWidgets_)
            if (widget) widget->setEnabled(enabled);
        for (const auto& [item, enabled] : heldItems_)
            if (item) item->setEnabled(enabled);
        heldWidgets_.clear();
        heldItems_.clear();
        return;
    }
    // A second hold while one is active does nothing. Otherwise it would record the
    // already-disabled states, and the release would leave everything disabled.
    if (!heldWidgets_.empty() || !heldItems_.empty()) return;
    // The previous state is recorded before disabling. A control that was already off, such as a
    // book command the permissions deny, therefore stays off after the practice.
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
    holdWidget(tabBarOf(Pagina_Izquierda));
    holdWidget(tabBarOf(Pagina_Derecha));
    holdWidget(Libreria_Vista);
    holdWidget(Barra_Lib_Libro_Activo);
    if (auto* books = ownControl<QMenu>(this, QStringLiteral("Submenu_Libro_Activo")))
        holdItem(books->menuAction());
    for (const char* name : BookItems)
        holdItem(item(name));
    for (QAction* item : bookMenuItems)
        holdItem(item);
    for (QAction* item : bookBarItems)
        holdItem(item);
}

// The step drops to Idle before the next question is fetched, so clicks and keys during the delays
// that follow are refused by the handlers that require Asking.
void TPPrincipal::presentQuestion() {
    Context& c = ctx();
    Practice& practice = app_.practice();
    PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    page.hideQuestion();
    practiceStep_ = PracticeStep::Idle;
    const std::optional<PresentedQuestion> question = practice.next();
    // With no question left, message entry 5 is shown and the practice ends as if Terminar had
    // been pressed.
    if (!question) {
        app_.showMessage(c.entry(5), MessageKind::Information);
        c.delay(1);
        Btn_TerminarClick();
        return;
    }
    const QuestionRecord& record = question->data;
    page.showDetails(practice.details(), basicMode(c.settings));
    page.enableQuestionButtons(true);
    page.showQuestion(record.Pregunta);
    // Three cases for the picture. The picture is shown when the record asks for it, has one and a
    // path was given. The area is hidden when the record asks for a picture but none is usable.
    // The book title is shown when the record does not ask for a picture.
    if (record.MostrarImagen && record.hasPicture() && !question->picturePath.isEmpty())
        page.showPicture(QImage(question->picturePath));
    else if (record.MostrarImagen)
        page.hidePictureArea();
    else
        page.showBookTitle();
    page.showAnswerLabel();
    c.delay(50);
    // Set before the step becomes Asking, because RespuestaEnter, practiceOptionKey and
    // L_OpcionClick choose between open and multiple questions by this flag.
    multipleShown_ = record.Multiple;
    if (record.Multiple) {
        page.showOptions(question->options, choiceFormatRead(app_.book().header().choiceFormat));
    } else {
        if (record.ForzarRespuesta) app_.showMessage(c.entry(41), MessageKind::Information);
        page.showAnswerBox();
    }
    practiceStep_ = PracticeStep::Asking;
}

// Only for an open question being asked while the practice page is current.
void TPPrincipal::RespuestaEnter() {
    if (!practising() || practiceStep_ != PracticeStep::Asking || multipleShown_ ||
        currentPage() != PracticePage::Number)
        return;
    Context& c = ctx();
    Practice& practice = app_.practice();
    PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    const QString typed = page.typedAnswer();
    // A forced answer that is empty or only spaces keeps the step at Asking and puts the focus
    // back in the box.
    if (practice.current().data.ForzarRespuesta && typed.trimmed().isEmpty()) {
        app_.showMessage(c.entry(41), MessageKind::Information);
        page.Respuesta->setFocus(Qt::OtherFocusReason);
        return;
    }
    EventsPause pause(c.settings);
    page.Respuesta->setReadOnly(true);
    practiceStep_ = PracticeStep::Judging;
    // The solution comes from the typed text and is held for solutionPause before the judgement
    // buttons appear with both arguments true.
    page.showSolution(practice.solutionFor(typed));
    c.delay(c.settings.practice.solutionPause);
    page.askJudgement(true, true);
}

// Returns true only when the key selected an option. Both the digit of a position and its letter
// label count, since Qt letter key codes equal the uppercase character: position 2 labelled 'b'
// takes Key_2 or Key_B. The first matching position decides, and a hidden or disabled option
// returns false without a click.
bool TPPrincipal::practiceOptionKey(int key) {
    if (practiceStep_ != PracticeStep::Asking || !multipleShown_) return false;
    const PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    const int format = app_.book().header().choiceFormat;
    for (int position = 1; position <= rec::OptionCount; ++position) {
        const QChar label = optionLabel(format, position);
        const bool labelKey = label.isLetter() && key == label.toUpper().unicode();
        if (key != Qt::Key_0 + position && !labelKey) continue;
        const OptionLabel* option = page.L_Opcion[std::size_t(position - 1)];
        if (!option->isVisible() || !option->isEnabled()) return false;
        L_OpcionClick(position);
        return true;
    }
    return false;
}

// The step moves to Judging first, so a second option click or key is refused. Unlike the open
// case, the solution shown is the record's Respuesta text, and the judgement receives right and
// its negation.
void TPPrincipal::L_OpcionClick(int position) {
    if (!practising() || practiceStep_ != PracticeStep::Asking || !multipleShown_) return;
    Context& c = ctx();
    Practice& practice = app_.practice();
    PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    EventsPause pause(c.settings);
    practiceStep_ = PracticeStep::Judging;
    const bool right = practice.chooseOption(position);
    page.chooseOption(position);
    page.showSolutionLabel();
    c.delay(50);
    page.showSolution(practice.current().data.Respuesta);
    c.delay(150);
    page.askJudgement(right, !right);
}

void TPPrincipal::Btn_SiClick() {
    recordAnswer(true);
}

void TPPrincipal::Btn_NoClick() {
    recordAnswer(false);
}

// The step falls to Idle inside the pause, so a second Si or No click on the same question is
// refused.
void TPPrincipal::recordAnswer(bool right) {
    if (!practising() || practiceStep_ != PracticeStep::Judging) return;
    {
        const EventsPause pause(ctx().settings);
        practiceStep_ = PracticeStep::Idle;
        ctx().log(right ? QStringLiteral("PRC answ mng: yes")
                        : QStringLiteral("PRC answ mang: no"));
        app_.practice().answer(right);
    }
    // The periodic save acts only while the events are enabled.
    app_.book().saveIfDue();
    refreshTopics();
    nextQuestion();
}

// Requires only a shown question, not a step, so a question can be skipped while it is asked or
// while it is being judged.
void TPPrincipal::Submenu_Libro_SaltarPreguntaClick() {
    Practice& practice = app_.practice();
    if (!practising() || !practice.questionShown()) return;
    const EventsPause pause(ctx().settings);
    practiceStep_ = PracticeStep::Idle;
    practice.skip();
    nextQuestion();
}

// After an answer or a skip: the question put away, the running figures, the next one.
void TPPrincipal::nextQuestion() {
    Context& c = ctx();
    EventsPause pause(c.settings);
    PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    page.hideQuestion();
    c.delay(10);
    page.showProgress(app_.practice().details());
    c.delay(10);
    presentQuestion();
}

void TPPrincipal::Btn_TerminarClick() {
    if (!practising()) return;
    Context& c = ctx();
    EventsPause pause(c.settings);
    // stopPractice runs before the summary is read, so the summary shows the practice date that
    // ending the practice leaves in the header.
    stopPractice();
    refreshTopics();
    pageOf<SummaryPage>(*Pagina_Derecha).showLastPractice(app_.book().header().lastPractice);
    c.delay(300);
    // The page turns back only when the practice began from the topics page, and the flag is
    // cleared first.
    if (practiceFromTopics_) {
        practiceFromTopics_ = false;
        turnToPage(TopicsPage::Number);
        c.delay(650);
    }
    c.log(QStringLiteral("PRC prc end"));
}

// The book closes under a running practice: it ends at once, without turning pages.
void TPPrincipal::endPracticeForClosing() {
    // Ends the practice with no delays, topic refresh, summary or page turn.
    if (!practising()) return;
    practiceFromTopics_ = false;
    stopPractice();
    ctx().log(QStringLiteral("PRC prc end"));
}

// What every end of a practice does: the page idle, the book's date of practice, and the
// controls the practice held given back.
void TPPrincipal::stopPractice() {
    // The step and the multiple flag are reset before the practice ends, so late clicks and keys
    // are refused. The held controls are given back last.
    PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    page.Btn_Terminar->setEnabled(false);
    if (QAction* skip = item(SkipItem)) skip->setEnabled(false);
    page.resetToIdle();
    practiceStep_ = PracticeStep::Idle;
    multipleShown_ = false;
    app_.practice().end();
    holdBookControls(false);
}

// Does nothing without an open book. The format is stored in the header as a quint8 and the book
// is marked changed. Shown options are relabelled only while a multiple question is on the page.
void TPPrincipal::CB_FormatoRespuestasMultiplesChange(int format) {
    if (!app_.bookOpen()) return;
    OpenBook& book = app_.book();
    book.header().choiceFormat = quint8(format);
    book.markChanged();
    PracticePage& page = pageOf<PracticePage>(*Pagina_Izquierda);
    if (practising() && multipleShown_) page.relabelOptions(format);
}

} // namespace tessera
