#pragma once

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <type_traits>

#include "forms/tpform.h"
#include <functional>
#include <memory>

namespace tessera::test {

// A window is ready for the person once it shows and, for our dialogs, its
// activation has run.
template <typename W> bool ready(W* window) {
    if (!window || !window->isVisible()) return false;
    if constexpr (std::is_base_of_v<TPForm, W>) return window->activated();
    return true;
}

// Acts on the first ready top-level window of type W as soon as one shows
// (modal windows block the test's own code, so the action runs from a timer).
// Returns a flag that tells whether it ran. With an owner, the watch ends when the owner
// goes, so an action that holds the case's locals never runs after the case.
template <typename W>
std::shared_ptr<bool> whenShown(std::function<void(W*)> action, int timeoutMs = 10000,
                                QObject* owner = nullptr) {
    auto done = std::make_shared<bool>(false);
    // Without an owner the application owns the watch, so one still waiting at the end of
    // the run goes with it.
    auto* timer = new QTimer(owner ? owner : QCoreApplication::instance());
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *waited += 5;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<W*>(w);
            if (ready(window)) {
                timer->stop();
                timer->deleteLater();
                *done = true;
                action(window);
                return;
            }
        }
        if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
    return done;
}

// Triggers an item of the window and runs the steps once the dialog it opens is ready
// (the command runs the dialog modally, so it has come and gone when the trigger
// returns); the dialog is closed if the steps left it open. False when it never showed.
template <typename D>
bool whileShowing(QWidget& window, const QString& item, D* dialog,
                  const std::function<void()>& steps) {
    bool ran = false;
    // The watch ends with this call, so a dialog that never showed leaves nothing behind.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (ran || !ready(dialog)) return;
        ran = true;
        watch.stop();
        steps();
        if (dialog->isVisible()) dialog->close();
    });
    watch.start(5);
    window.findChild<QAction*>(item)->trigger();
    return ran;
}

// The named widget inside a window or a page. A page keeps its widgets to itself; a test
// finds them as a person does, by what they are. A missing one ends the test program.
template <typename T> T& child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s named %s under %s", T::staticMetaObject.className(), name,
               qPrintable(parent.objectName()));
    return *found;
}

// Types the text into the widget one key at a time, any character, as a keyboard would.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// True when the lines hold, in this order, lines matching each pattern
// (anchored regular expressions); other lines may come between them.
inline bool inOrder(const QStringList& lines, const QStringList& patterns,
                    QString* missing = nullptr) {
    int at = 0;
    for (const QString& pattern : patterns) {
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
        while (at < lines.size() && !re.match(lines[at]).hasMatch())
            ++at;
        if (at == lines.size()) {
            if (missing) *missing = pattern;
            return false;
        }
        ++at;
    }
    return true;
}

} // namespace tessera::test

namespace tessera::test {

// Keeps pressing the named button of every message box that shows, until destroyed.
template <typename Box> class AutoAnswer {
public:
    explicit AutoAnswer(std::function<void(Box*)> answer) {
        QObject::connect(&timer_, &QTimer::timeout, [answer, this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<Box*>(w); ready(box)) {
                    ++answered;
                    answer(box);
                }
        });
        timer_.start(5);
    }
    int answered = 0;

private:
    QTimer timer_;
};

} // namespace tessera::test

#include "forms/tptipscreen.h"

#include <QPushButton>

namespace tessera::test {

// The installation content a started program reads.
inline QStringList programFiles() {
    QStringList files;
    for (const char* language : {"esp", "eng", "por"})
        for (const char* kind : {"txt_%1.txt", "tip_%1.txt", "sug_%1.txt", "library_%1.dat"})
            files << QString::fromLatin1(kind).arg(QLatin1String(language));
    files << QStringLiteral("HELP_ESP_001.HLP") << QStringLiteral("HELP_ENG_001.HLP")
          << QStringLiteral("HELP_POR_001.HLP");
    return files;
}

// Closes the tip of the day whenever it shows, as a person who has read it would.
struct TipCloser : AutoAnswer<TPTipScreen> {
    TipCloser() : AutoAnswer<TPTipScreen>([](TPTipScreen* tips) { tips->Btn_Cerrar->click(); }) {}
};

} // namespace tessera::test
