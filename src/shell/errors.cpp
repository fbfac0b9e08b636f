#include "shell/errors.h"

#include "shell/context.h"

namespace tessera {

void reportError(Context& ctx, int number, ErrorMode mode) {
    ctx.settings.run.errorNumber = number;
    if (mode == ErrorMode::RecordOnly) return;
    ctx.log(QStringLiteral("ERR %1").arg(number));
    if (mode == ErrorMode::LogOnly || ctx.settings.run.fatalError) return;
    const QString text = mode == ErrorMode::FatalWithoutNumber
                             ? ctx.entry(1)
                             : ctx.entry(1) + QStringLiteral(": ") + QString::number(number);
    ctx.feedback().showMessage(text, MessageKind::Error);
    if (mode != ErrorMode::NotFatal) ctx.terminate();
}

} // namespace tessera
