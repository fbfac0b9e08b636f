#pragma once

// What the interruption driver shares between its modes: the application directory of one
// operation, the journal that says which state the files may be in, the book content the
// checker can recognise, and the program's own start-up recovery.

#include "shell/context.h"
#include "shell/feedback.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessera::kill {

// The driver's feedback: nothing shows; every question is answered Yes, as a person who
// wants his left work back answers it. Messages are kept for the checker's report.
class KillFeedback : public Feedback {
public:
    void setStatusText(const QString&) override {}
    void setProgress(int) override {}
    void setProgressVisible(bool) override {}
    int showMessage(const QString& text, MessageKind kind) override {
        messages << text;
        return kind == MessageKind::Question ? AnswerYes : AnswerOk;
    }
    void showNotice(const QString& text, MessageKind) override { messages << text; }
    void showWarning(const QString& text) override { messages << text; }
    void processEvents() override {}
    void requestTerminate() override {}
    void connectionLost() override { messages << QStringLiteral("connection lost"); }

    QStringList messages;
};

// The system clock, or a moment the driver sets (the answers are stamped with it).
class DriverClock : public Clock {
public:
    QDateTime now() const override { return fixed_.isValid() ? fixed_ : Clock::now(); }
    void set(const QDateTime& moment) { fixed_ = moment; }

private:
    QDateTime fixed_;
};

// One operation's folder: app/ is the application directory (with its books, backup and
// users folders), harness/ the journal and the driver's own files, which the program never
// sees.
struct Bench {
    Bench(const QString& work, bool singleUser);

    QString app(const QString& name = QString()) const;
    QString harness(const QString& name) const;
    QString booksFolder() const; // with a trailing separator
    QString book(const QString& name) const;

    QString work;
    KillFeedback feedback;
    DriverClock clock;
    Random random;
    Context ctx{feedback, clock, random, 0.0};
};

// The journal: "state S" after a setup or a check, "begin N S" before an operation that
// will leave state S, "done N S" after it. A state is one or more parts joined by '|';
// each part must be that of the last state reached or of the operation in flight, since
// an operation may write its files one after another.
struct JournalView {
    QString base;
    std::optional<QString> pending;
    int lastNumber = 0;
};
JournalView readJournal(const Bench& bench);
void journal(const Bench& bench, const QString& line);
// Empty when the state found is acceptable, else what is wrong.
QString judgeState(const JournalView& view, const QString& found);

// A picture that belongs to its question: a record whose stored picture is another's is seen.
QByteArray pictureFor(const QString& question);

// The book name every book operation works on, and the second book of the library operation.
inline const QString BookName = QStringLiteral("Kill");
inline const QString ExtraBook = QStringLiteral("Extra");

} // namespace tessera::kill
