#pragma once

#include "shell/context.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace tessera::test {

struct ShownMessage {
    QString text;
    MessageKind kind;
};

// Records what the engine shows and answers questions from a script
// (AnswerOk for errors and notices, the next scripted answer for questions,
// AnswerNo when the script is empty).
class FakeFeedback : public Feedback {
public:
    void setStatusText(const QString& text) override { statusTexts << text; }
    void setProgress(int percent) override { progress << percent; }
    void setProgressVisible(bool visible) override { progressVisible = visible; }
    int showMessage(const QString& text, MessageKind kind) override;
    void showNotice(const QString& text, MessageKind kind) override {
        notices.append({text, kind});
    }
    void showWarning(const QString& text) override { warnings << text; }
    void processEvents() override { ++eventRuns; }
    void requestTerminate() override { ++terminateRequests; }
    void connectionLost() override { ++connectionLosses; }

    std::deque<int> answers;
    QList<ShownMessage> messages;
    QList<ShownMessage> notices;
    QStringList statusTexts;
    QStringList warnings;
    QList<int> progress;
    bool progressVisible = false;
    int eventRuns = 0;
    int terminateRequests = 0;
    int connectionLosses = 0;
};

// Chance under the test's control: each draw takes the next scripted number
// (0 once the script is used up), and the draws are counted.
class ScriptedRandom : public Random {
public:
    int below(int n) override {
        ++draws;
        if (n <= 0 || script.empty()) return 0;
        const int value = script.front();
        script.pop_front();
        return value % n;
    }
    std::deque<int> script;
    int draws = 0;
};

class FixedClock : public Clock {
public:
    QDateTime now() const override { return moment; }
    QDateTime moment{QDate(2026, 12, 11), QTime(10, 30, 0)};
};

} // namespace tessera::test
