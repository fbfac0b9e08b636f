/*
 * Carries out the error convention one step at a time, each mode stopping earlier: the number is
 * always recorded, then logged, then shown with entry 1, and only Fatal and FatalWithoutNumber end
 * with terminate.
 */
#include "shell/errors.h"

#include "shell/context.h"

#include <QDir>

namespace tessera {

void reportError(Context& ctx, int number, ErrorMode mode, const QString& file) {
    ctx.settings.run.errorNumber = number;
    if (mode == ErrorMode::RecordOnly) return;
    ctx.log(QStringLiteral("ERR %1").arg(number));
    if (mode == ErrorMode::LogOnly || ctx.settings.run.fatalError) return;
    QString text = mode == ErrorMode::FatalWithoutNumber
                       ? ctx.entry(1)
                       : ctx.entry(1) + QStringLiteral(": ") + QString::number(number);
    if (!file.isEmpty()) text += QLatin1Char('\n') + QDir::toNativeSeparators(file);
    ctx.feedback().showMessage(text, MessageKind::Error);
    if (mode != ErrorMode::NotFatal) ctx.terminate();
}

} // namespace tessera
