#pragma once

#include "shell/context.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace tessera::tool {

enum AdminExit : int { AdminOk = 0, AdminBadInput = 1, AdminUsage = 2 };

// The options given after the command, by name without the leading dashes, and the plain
// arguments in their order.
struct AdminArguments {
    QMap<QString, QString> options;
    QStringList plain;
};

// The engine's seam for a terminal: messages go to standard error, questions are answered
// "no", and a shared folder out of reach is said plainly instead of waiting for it.
class ConsoleFeedback : public Feedback {
public:
    void setStatusText(const QString&) override {}
    void setProgress(int) override {}
    void setProgressVisible(bool) override {}
    int showMessage(const QString& text, MessageKind kind) override;
    void showNotice(const QString& text, MessageKind kind) override;
    void showWarning(const QString& text) override;
    void processEvents() override;
    void requestTerminate() override {}
    void connectionLost() override;

    QString folder; // the users folder, for the message
};

// A context over the users folder of --folder: the program's settings with that folder as
// the shared users folder, the language of --language for new users' libraries.
struct Classroom {
    Classroom();
    ConsoleFeedback feedback;
    Clock clock;
    Random random;
    Context ctx;
};

// Makes the context point at the folder; false (with the reason printed) when it is no
// users folder.
bool openClassroom(Classroom& room, const AdminArguments& args);

int runUsers(Classroom& room, const AdminArguments& args);
int runAddUsers(Classroom& room, const AdminArguments& args);
int runAssign(Classroom& room, const AdminArguments& args, bool assigned);
// The console's statistics in manual mode, and one user's history.
int runStatistics(Classroom& room, const AdminArguments& args);
int runHistory(Classroom& room, const AdminArguments& args);

} // namespace tessera::tool
