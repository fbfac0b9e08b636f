/*
 * Drives two suggestion strips as one: the main window's and the editor's. Each call writes the
 * same text and shows the same picture index on every strip. showSuggestion picks a context and a
 * suggestion, stores the open state in the settings and starts an animation. advance then walks
 * the frame list, showing one picture per step and waiting on a single-shot timer between frames,
 * so the animation runs from the event loop. The animationRunning flag keeps a second animation
 * from starting while one plays. Each animation ends on the picture for whatever state the line
 * holds at that moment.
 */
#include "forms/suggestionline.h"

#include "forms/icons.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"
#include "shell/context.h"
#include "shell/eventspause.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

namespace tessera {

namespace {
// How many milliseconds the pressed arrow stays up before the button returns to rest.
constexpr int PressedMs = 50;
// Below this a suggestion would no longer be read at a glance.
constexpr qreal SmallestPoints = 6.0;
// fitText tries sizes downward in half-point steps. For example, from 8 points it tries 8, 7.5, 7,
// 6.5 and 6.
constexpr qreal PointStep = 0.5;

} // namespace

// The main strip is registered first and the editor strip second, so strips_ holds them in that
// order. The arrows show suggestionArrow pictures until setButtonPictures replaces them.
SuggestionLine::SuggestionLine(Context& ctx, TPPrincipal& main, TPEditor& editor, QObject* parent)
    : QObject(parent), ctx_(ctx) {
    const SuggestionStrip& strip = main.suggestionStrip;
    addStrip(strip.TC_Sugerencias, strip.L_Sugerencia, strip.Im, strip.Btn_Siguiente);
    addStrip(editor.TC_Sugerencias, editor.L_Sugerencia, editor.Im, editor.Btn_Siguiente);
    normal_ = suggestionArrow(false);
    pressed_ = suggestionArrow(true);
    // Single shot, because advance restarts the timer for each frame that has to wait.
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, &SuggestionLine::advance);
}

void SuggestionLine::addStrip(QWidget* tab, QLabel* text, const std::array<QLabel*, 11>& pictures,
                              QLabel* next) {
    Strip strip;
    strip.tab = tab;
    strip.text = text;
    // The label's size at registration is kept as the ceiling for fitText. Each later fit starts
    // again from this size, so successive shrinks never compound.
    strip.textPoints = text->font().pointSizeF();
    for (std::size_t i = 0; i < pictures.size(); ++i)
        strip.pictures[i] = pictures[i];
    strip.next = next;
    // A suggestion file is plain text: markup in it is shown, not obeyed.
    text->setTextFormat(Qt::PlainText);
    // The filter receives the next button's presses, and eventFilter matches the button against
    // the strips.
    next->installEventFilter(this);
    strips_.push_back(strip);
}

void SuggestionLine::setButtonPictures(const QPixmap& normal, const QPixmap& pressed) {
    normal_ = normal;
    pressed_ = pressed;
    // A strip whose button has been destroyed is skipped, because its QPointer reads null.
    for (const Strip& strip : strips_)
        if (strip.next) strip.next->setPixmap(normal_);
}

void SuggestionLine::layOut() {
    for (const Strip& strip : strips_) {
        // These geometries match buildSuggestionStrip's: a 193 by 50 strip, pictures at (0,8),
        // text at (34,4) sized 129 by 40, and the button at (168,14).
        if (strip.tab) strip.tab->resize(193, 50);
        for (QLabel* picture : strip.pictures)
            if (picture) {
                picture->hide();
                picture->move(0, 8);
            }
        if (strip.text) strip.text->setGeometry(34, 4, 129, 40);
        if (strip.next) {
            strip.next->setGeometry(168, 14, 17, 19);
            strip.next->setPixmap(normal_);
        }
    }
}

bool SuggestionLine::isOpen() const {
    return ctx_.settings.ui.suggestionShown;
}

void SuggestionLine::showSuggestion(int requested, bool show, bool any) {
    Settings& s = ctx_.settings;
    // The context comes from contextToShow together with the last place shown. Only a place
    // context is remembered in place_, so a later request can go back to it.
    const int context = contextToShow(requested, place_);
    if (isPlaceContext(context)) place_ = context;
    const SuggestionChoice choice = chooseSuggestion(ctx_, context, show, any);
    // The next buttons show or hide as the choice says, whether or not the line opens.
    for (const Strip& strip : strips_)
        if (strip.next) strip.next->setVisible(choice.nextButton);

    // The line takes its new state before the pictures move: an animation
    // that ends at once settles on that state.
    const bool wasOpen = s.ui.suggestionShown;
    s.ui.suggestionShown = choice.show;
    if (choice.show) {
        setText(takeSuggestion(s, choice.number));
        // A line that was already open bounces to mark the new text; a closed line plays its
        // opening.
        animate(wasOpen ? SuggestionAnimation::Bounce : SuggestionAnimation::Opening);
        return;
    }
    setText(QString());
    // Only a line that was open plays the closing animation. A closed line with no animation
    // running just shows the closed picture. An animation that is running is left to settle the
    // picture when it ends.
    if (wasOpen)
        animate(SuggestionAnimation::Closing);
    else if (!s.ui.animationRunning)
        showPicture(ClosedPicture);
}

void SuggestionLine::animate(SuggestionAnimation animation) {
    Settings& s = ctx_.settings;
    // A request made during an animation is dropped, not queued. The last step of advance then
    // shows the picture for the state that was set in the meantime.
    if (s.ui.animationRunning) return;
    s.ui.animationRunning = true;
    frames_ = &animationFrames(animation);
    nextFrame_ = 0;
    // The first frame shows at once; advance returns at the first frame that has to wait.
    advance();
}

void SuggestionLine::advance() {
    // Frames whose wait comes to zero, as when animations are not waited on, are shown one after
    // another inside this loop with no timer round trip.
    while (frames_ && nextFrame_ < frames_->size()) {
        const AnimationFrame frame = (*frames_)[nextFrame_++];
        showPicture(frame.picture);
        // The same scale as every other deliberate wait of the program.
        const int wait = animationWaits(ctx_.settings) ? qRound(frame.ms * ctx_.delayScale()) : 0;
        if (wait > 0) {
            frameTimer_.start(wait);
            return;
        }
    }
    // The frame list and the flag are cleared before the final picture is shown, so the next
    // animate call can start.
    frames_ = nullptr;
    ctx_.settings.ui.animationRunning = false;
    // A request that came while the pictures moved may have opened or closed
    // the line since; the pictures end where the line is.
    showPicture(isOpen() ? OpenPicture : ClosedPicture);
}

// Shows exactly one picture index on each strip. An index outside 0..10 hides all of them.
void SuggestionLine::showPicture(int picture) {
    for (const Strip& strip : strips_)
        for (int i = 0; i < int(strip.pictures.size()); ++i)
            if (strip.pictures[i]) strip.pictures[i]->setVisible(i == picture);
}

void SuggestionLine::setText(const QString& text) {
    for (const Strip& strip : strips_)
        if (strip.text) {
            // The font is fitted before the text is set, so the label never lays the text out at
            // the old size.
            fitText(*strip.text, strip.textPoints, text);
            strip.text->setText(text);
        }
}

void SuggestionLine::fitText(QLabel& label, qreal points, const QString& text) {
    QFont font = label.font();
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | Qt::TextWordWrap;
    // If nothing fits, the loop ends on the smallest size it tried, which is still at least
    // SmallestPoints, and the text is shown at that size. If the label's own size is already below
    // SmallestPoints, the loop never runs and the label keeps its current font.
    for (qreal size = points; size >= SmallestPoints; size -= PointStep) {
        font.setPointSizeF(size);
        // Measuring with word wrap and the label's alignment inside the contents rectangle gives
        // the size the label itself would need for the text.
        const QRect needed = QFontMetrics(font).boundingRect(room, flags, text);
        if (needed.width() <= room.width() && needed.height() <= room.height()) break;
    }
    label.setFont(font);
}

bool SuggestionLine::eventFilter(QObject* watched, QEvent* event) {
    // Only a left press is handled. It is consumed so the label does nothing else with it; every
    // other event goes on to the base filter.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (const Strip& strip : strips_)
            if (strip.next && watched == strip.next) {
                guarded(ctx_.settings, [this, &strip] { Btn_SiguienteMouseDown(strip.next); })();
                return true;
            }
    return QObject::eventFilter(watched, event);
}

void SuggestionLine::Btn_SiguienteMouseDown(QLabel* button) {
    // The QPointer is checked after the delay, so a button destroyed during the wait is never
    // touched.
    QPointer<QLabel> pressed(button);
    button->setPixmap(pressed_);
    ctx_.delay(PressedMs);
    if (pressed) pressed->setPixmap(normal_);
    // Passing true for any lets the next button also take suggestions whose showings are used up.
    showSuggestion(ctx_.settings.ui.currentContext, true, true);
}

} // namespace tessera
