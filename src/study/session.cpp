#include "study/session.h"

#include "shell/context.h"
#include "shell/eventspause.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "study/openbook.h"

#include <QFile>

namespace tessera {

bool endUserSession(Context& ctx, OpenBook& book) {
    Settings& s = ctx.settings;
    EventsPause pause(s);
    book.close();
    bool copied = true;
    if (!s.install.singleUser && s.run.userLoggedIn) {
        const QString userDir = subdirectory(s.install.netDataDir, s.install.userFolder);
        for (const QString& name : filenames::userFiles())
            copied = copied && copyFile(ctx, ctx.appFile(name), filePath(userDir, name), false);
        s.run.userLoggedIn = false;
    }
    for (const QString& name : filenames::sessionFiles())
        QFile::remove(ctx.appFile(name));
    return copied;
}

} // namespace tessera
