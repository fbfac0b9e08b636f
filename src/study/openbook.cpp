#include "study/openbook.h"

#include "bookfiles/container.h"
#include "library/library.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "shell/filenames.h"

namespace tessera {

OpenBook::OpenBook(Context& ctx, Library& library)
    : ctx_(ctx), library_(library), records_(ctx) {}

OpenBook::~OpenBook() = default;

OpenResult OpenBook::open(const QString& name) {
    const int number = library_.firstBookEntry(name);
    if (number == 0) return OpenResult::NotFound;
    EventsPause pause(ctx_.settings);
    if (isOpen()) {
        close();
        ctx_.delay(350);
    }
    ctx_.log(QStringLiteral("PRC book open: ") + name);
    library_.currentBook = number;
    const auto unpacked =
        unpackBook(ctx_, library_.entry(number).containerPath(), UnpackMode::Full);
    if (!unpacked || ctx_.settings.run.fatalError) return OpenResult::Failed;
    info_ = *unpacked;
    entry_ = number;
    name_ = name;
    emit opened(name);
    return OpenResult::Opened;
}

void OpenBook::close() {
    if (!isOpen()) return;
    // Nothing of the book can change yet, so its container stays as it is.
    deleteWorkingFiles(ctx_);
    entry_ = 0;
    name_.clear();
    emit closed();
}

QImage OpenBook::cover() const {
    QImage cover(ctx_.appFile(filenames::Cover));
    if (cover.isNull()) cover.load(ctx_.appFile(filenames::Icon));
    return cover;
}

} // namespace tessera
