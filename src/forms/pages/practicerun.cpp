// The practice on page 4: starting it from the topics page or from this page, each
// question shown with its picture as an open question or as options, the solution, the
// person's yes or no, skipping, and the end (by "Terminar", Escape, or the book closing).
#include "bookfiles/bookheader.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/topicspage.h"
#include "forms/recordpanel.h"

#include "shell/context.h"
#include "shell/eventspause.h"
#include "study/openbook.h"
#include "study/practice.h"

#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace tessera {

namespace {

// Working mode 1 counts as the basic mode, in which showDetails shows only the record counts,
// number and topic.
bool basicMode(const Settings& s) {
    return s.ui.workingMode == 1;
}

} // namespace

// Every handler below dereferences ctx_, book_ and practice_, so attach must run before any button
// can be clicked. optionClicked and answerEntered are the page's own signals, routed back here
// into the same guarded handlers as the buttons.
void PracticePage::attach(Context& ctx, OpenBook& book, Practice& practice) {
    ctx_ = &ctx;
    book_ = &book;
    practice_ = &practice;
    const Settings& s = ctx.settings;
    connect(Btn_Comenzar, &QPushButton::clicked, this, guarded(s, [this] { Btn_ComenzarClick(); }));
    connect(Btn_Terminar, &QPushButton::clicked, this, guarded(s, [this] { Btn_TerminarClick(); }));
    connect(Btn_Si, &QPushButton::clicked, this, guarded(s, [this] { Btn_SiClick(); }));
    connect(Btn_No, &QPushButton::clicked, this, guarded(s, [this] { Btn_NoClick(); }));
    connect(Btn_SaltarPregunta, &QPushButton::clicked, this,
            guarded(s, [this] { Submenu_Libro_SaltarPreguntaClick(); }));
    connect(Btn_Editar_Reg, &QPushButton::clicked, this,
            guarded(s, [this] { emit editRecordRequested(); }));
    connect(this, &PracticePage::optionClicked, this,
            guarded(s, [this](int position) { L_OpcionClick(position); }));
    connect(this, &PracticePage::answerEntered, this, guarded(s, [this] { RespuestaEnter(); }));
    connect(this, &PracticePage::formatChosen, this,
            guarded(s, [this](int format) { CB_FormatoRespuestasMultiplesChange(format); }));
    // Whatever closes the book (Cerrar, another book, the end of the program) ends a
    // practice first, so its last date goes into the container.
    connect(&book, &OpenBook::aboutToClose, this, [this] { endPracticeForClosing(); });
}

// Before attach, practice_ is null, so no practice counts as running.
bool PracticePage::running() const {
    return practice_ && practice_->running();
}

void PracticePage::setStartEnabled(bool on) {
    Btn_Comenzar->setEnabled(on);
}

void PracticePage::lockFormat(bool locked) {
    CB_FormatoRespuestasMultiples->setEnabled(!locked);
    L_FormatoRespuestasMultiples->setEnabled(!locked);
}

// All three conditions must hold. A box that is hidden, disabled or without the focus leaves the
// character to the caller.
bool PracticePage::typeCharacter(QChar c) {
    if (!Respuesta->isVisible() || !Respuesta->isEnabled() || !Respuesta->hasFocus()) return false;
    typeAtCaret(*Respuesta, c);
    return true;
}

// The page is turned before anything else, and fromTopics_ is set so that "Terminar" turns back to
// the topics page. The 750 delay lets the turn finish before the first question appears.
void PracticePage::Btn_PracticarClick() {
    if (!book_->isOpen() || running()) return;
    EventsPause pause(ctx_->settings);
    ctx_->log(QStringLiteral("PRC prc start"));
    emit turnRequested(Number);
    fromTopics_ = true;
    ctx_->delay(750);
    startPractice();
}

void PracticePage::Btn_ComenzarClick() {
    if (!book_->isOpen() || running()) return;
    EventsPause pause(ctx_->settings);
    fromTopics_ = false;
    startPractice();
}

// The engine starts before the first question is asked. The book's controls are held and "Saltar
// preg." offered for as long as the practice runs.
void PracticePage::startPractice() {
    practice_->start();
    emit bookControlsHeld(true);
    Btn_Comenzar->setEnabled(false);
    Btn_Terminar->setEnabled(true);
    emit skipAvailable(true);
    Panel_Detalles->setEnabled(true);
    presentQuestion();
}

void PracticePage::presentQuestion() {
    Context& c = *ctx_;
    hideQuestion();
    // step_ stays Idle while the question is loaded, so clicks, Enter and option keys during the
    // delays below are ignored by their Asking checks.
    step_ = Step::Idle;
    const std::optional<PresentedQuestion> question = practice_->next();
    // No question left: message 5 is shown and the practice ends as if "Terminar" had been
    // pressed.
    if (!question) {
        c.feedback().showMessage(c.entry(5), MessageKind::Information);
        c.delay(1);
        Btn_TerminarClick();
        return;
    }
    const QuestionRecord& record = question->data;
    showDetails(practice_->details(), basicMode(c.settings));
    enableQuestionButtons(true);
    showQuestion(record.Pregunta);
    // There are three cases: a wanted picture that exists is shown; a wanted picture without a
    // record picture or path leaves the area empty; a record that wants no picture shows the book
    // title instead.
    if (record.MostrarImagen && record.hasPicture() && !question->picturePath.isEmpty())
        showPicture(QImage(question->picturePath));
    else if (record.MostrarImagen)
        hidePictureArea();
    else
        showBookTitle();
    showAnswerLabel();
    c.delay(50);
    // multipleShown_ is set before the options appear, because Enter, Escape and the option keys
    // all branch on it.
    multipleShown_ = record.Multiple;
    if (record.Multiple) {
        showOptions(question->options, choiceFormatRead(book_->header().choiceFormat));
    } else {
        if (record.ForzarRespuesta) c.feedback().showMessage(c.entry(41), MessageKind::Information);
        showAnswerBox();
    }
    step_ = Step::Asking;
}

void PracticePage::RespuestaEnter() {
    // The box takes Enter only while it shows, which is while the book is at this page.
    if (!running() || step_ != Step::Asking || multipleShown_ || !Respuesta->isVisible()) return;
    Context& c = *ctx_;
    const QString typed = typedAnswer();
    // With ForzarRespuesta, a blank answer such as "   " is refused. The message is repeated, the
    // focus goes back to the box and the step stays Asking.
    if (practice_->current().data.ForzarRespuesta && typed.trimmed().isEmpty()) {
        c.feedback().showMessage(c.entry(41), MessageKind::Information);
        Respuesta->setFocus(Qt::OtherFocusReason);
        return;
    }
    EventsPause pause(c.settings);
    Respuesta->setReadOnly(true);
    // Judging is set before the solution pause, so a second Enter during the delay returns early.
    // Both buttons are offered because a typed answer is judged by the person.
    step_ = Step::Judging;
    showSolution(practice_->solutionFor(typed));
    c.delay(c.settings.practice.solutionPause);
    askJudgement(true, true);
}

bool PracticePage::pageKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!running()) return false;
    // Escape is consumed even while options show; it ends the practice only for an open question.
    if (key == Qt::Key_Escape) {
        if (!multipleShown_) Btn_TerminarClick();
        return true;
    }
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    return plain && practiceOptionKey(key);
}

// A key matches an option by its digit (Qt::Key_0 + 2 is Key_2 for position 2) or by the format's
// letter, upper-cased because Qt letter key codes are upper case. The first matching position
// decides: if its label is hidden or disabled, no later position is tried.
bool PracticePage::practiceOptionKey(int key) {
    if (step_ != Step::Asking || !multipleShown_) return false;
    const int format = book_->header().choiceFormat;
    for (int position = 1; position <= rec::OptionCount; ++position) {
        const QChar label = optionLabel(format, position);
        const bool labelKey = label.isLetter() && key == label.toUpper().unicode();
        if (key != Qt::Key_0 + position && !labelKey) continue;
        const OptionLabel* option = L_Opcion[std::size_t(position - 1)];
        if (!option->isVisible() || !option->isEnabled()) return false;
        L_OpcionClick(position);
        return true;
    }
    return false;
}

void PracticePage::L_OpcionClick(int position) {
    if (!running() || step_ != Step::Asking || !multipleShown_) return;
    Context& c = *ctx_;
    EventsPause pause(c.settings);
    step_ = Step::Judging;
    // The engine decides whether the option is right. Only Yes is enabled for a right choice and
    // only No for a wrong one, so the person can only confirm the verdict.
    const bool right = practice_->chooseOption(position);
    chooseOption(position);
    showSolutionLabel();
    c.delay(50);
    showSolution(practice_->current().data.Respuesta);
    c.delay(150);
    askJudgement(right, !right);
}

void PracticePage::Btn_SiClick() {
    recordAnswer(true);
}

void PracticePage::Btn_NoClick() {
    recordAnswer(false);
}

void PracticePage::recordAnswer(bool right) {
    if (!running() || step_ != Step::Judging) return;
    {
        const EventsPause pause(ctx_->settings);
        // step_ goes back to Idle first, so a second Yes or No click returns at the check above.
        step_ = Step::Idle;
        ctx_->log(right ? QStringLiteral("PRC answ mng: yes")
                        : QStringLiteral("PRC answ mang: no"));
        practice_->answer(right);
    }
    // The periodic save acts only while the events are enabled.
    book_->saveIfDue();
    emit answerRecorded();
    nextQuestion();
}

void PracticePage::Submenu_Libro_SaltarPreguntaClick() {
    // Skipping needs a question on display. The engine records no answer, and answerRecorded is
    // not emitted.
    if (!running() || !practice_->questionShown()) return;
    const EventsPause pause(ctx_->settings);
    step_ = Step::Idle;
    practice_->skip();
    nextQuestion();
}

// After an answer or a skip: the question put away, the running figures, the next one.
void PracticePage::nextQuestion() {
    // The short delays separate hiding the old question, updating the running figures and asking
    // the next question.
    Context& c = *ctx_;
    EventsPause pause(c.settings);
    hideQuestion();
    c.delay(10);
    showProgress(practice_->details());
    c.delay(10);
    presentQuestion();
}

void PracticePage::Btn_TerminarClick() {
    if (!running()) return;
    Context& c = *ctx_;
    EventsPause pause(c.settings);
    stopPractice();
    emit practiceFinished();
    c.delay(300);
    // The turn back happens only when the practice started from the topics page. Clearing the flag
    // keeps a later start by "Comenzar" on this page.
    if (fromTopics_) {
        fromTopics_ = false;
        emit turnRequested(TopicsPage::Number);
        c.delay(650);
    }
    c.log(QStringLiteral("PRC prc end"));
}

// Unlike "Terminar", this path emits no practiceFinished, waits for nothing and turns no page.
void PracticePage::endPracticeForClosing() {
    if (!running()) return;
    fromTopics_ = false;
    stopPractice();
    ctx_->log(QStringLiteral("PRC prc end"));
}

// What every end of a practice does: the page idle, the book's date of practice, and the
// controls the practice held given back.
void PracticePage::stopPractice() {
    Btn_Terminar->setEnabled(false);
    emit skipAvailable(false);
    // The page goes idle before the engine ends the practice, and the held controls are released
    // last.
    resetToIdle();
    step_ = Step::Idle;
    multipleShown_ = false;
    practice_->end();
    emit bookControlsHeld(false);
}

// The new format is stored in the header and marks the book changed even with no practice running.
// The options are relabelled only while they show.
void PracticePage::CB_FormatoRespuestasMultiplesChange(int format) {
    if (!book_->isOpen()) return;
    book_->header().choiceFormat = quint8(format);
    book_->markChanged();
    if (running() && multipleShown_) relabelOptions(format);
}

void PracticePage::showEditedRecord(const std::optional<QuestionRecord>& now) {
    if (now) {
        const PresentedQuestion& asked = practice_->current();
        showQuestion(now->Pregunta);
        // The solution is refreshed only if it was already on display.
        if (Solucion->isVisible()) showSolution(now->Respuesta);
        if (multipleShown_ && step_ == Step::Asking) {
            // The options keep their places; each shows its option's text as it is now.
            std::array<QString, rec::OptionCount> texts = asked.options;
            for (QString& text : texts) {
                const auto at = std::find(asked.data.Opcion.begin(), asked.data.Opcion.end(), text);
                if (!text.isEmpty() && at != asked.data.Opcion.end())
                    text = now->Opcion[std::size_t(at - asked.data.Opcion.begin())];
            }
            showOptions(texts, choiceFormatRead(book_->header().choiceFormat));
        }
    }
    // The focus goes to Yes when a judgement is waiting on it; otherwise it goes to the answer
    // box.
    if (Btn_Si->isVisible() && Btn_Si->isEnabled())
        Btn_Si->setFocus(Qt::OtherFocusReason);
    else
        Respuesta->setFocus(Qt::OtherFocusReason);
}

} // namespace tessera
