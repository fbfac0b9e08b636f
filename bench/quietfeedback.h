#pragma once

#include "shell/context.h"
#include "shell/feedback.h"
#include "shell/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace tessera {

// The benchmarks' feedback: nothing shows; a message goes to standard error.
class QuietFeedback : public Feedback {
public:
    void setStatusText(const QString&) override {}
    void setProgress(int) override {}
    void setProgressVisible(bool) override {}
    int showMessage(const QString& text, MessageKind) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return AnswerOk;
    }
    void showNotice(const QString&, MessageKind) override {}
    void showWarning(const QString& text) override {
        std::fprintf(stderr, "warning: %s\n", qPrintable(text));
    }
    void processEvents() override {}
    void requestTerminate() override {}
    void connectionLost() override {}
};

// A benchmark's program: a fresh application directory in a temporary folder (under the
// folder given as the first argument, when there is one), quiet feedback, the system
// clock, the settings at their initial values, events enabled and the event log on.
struct BenchApp {
    explicit BenchApp(const char* name)
        : dir((QCoreApplication::arguments().size() > 1 ? QCoreApplication::arguments()[1]
                                                        : QDir::tempPath()) +
              QStringLiteral("/tessera-") + QLatin1String(name) + QStringLiteral("-XXXXXX")) {
        Settings& s = ctx.settings;
        s.initialise(clock.now());
        s.install.appDir = withTrailingSeparator(QDir::toNativeSeparators(dir.path()));
        s.practice.backupDir = subdirectory(s.install.appDir, QStringLiteral("backup"));
        s.run.eventsEnabled = 1;
        ctx.eventLog().setEnabled(true);
    }

    QTemporaryDir dir;
    QuietFeedback feedback;
    Clock clock;
    Random random;
    Context ctx{feedback, clock, random, 0.0};
};

} // namespace tessera
