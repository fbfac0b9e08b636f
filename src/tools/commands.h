#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include "tools/common/output.h"

namespace tessera::tool {

enum Exit : int { ExitOk = 0, ExitBadInput = 1, ExitUsage = 2 };

// The options given after the command, by name without the leading dashes.
using Options = QMap<QString, QString>;

int runInfo(const QString& book);
int runExport(const QString& book, const Options& options);
int runCreate(const QString& book, const Options& options);
int runCheck(const QString& book);
// The answer-recording rules on one record (options "record" and "answer" hold the two
// arguments after the book) and the scheduler with a simulated learner.
int runGrade(const QString& book, const Options& options);
int runSimulate(const QString& book, const Options& options);

} // namespace tessera::tool
