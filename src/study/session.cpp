#include "study/session.h"

#include "bookfiles/container.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "shell/filecopy.h"
#include "shell/filenames.h"
#include "shell/paths.h"
#include "study/openbook.h"
#include "study/unsavedwork.h"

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
        ctx.session.logOut();
    }
    // A book that could not be closed leaves its working files for the next start; in
    // multi-user mode they go aside at once, before another user's books unpack over them.
    if (visitMarkerExists(ctx) && !s.install.singleUser)
        if (const auto marker = readVisitMarker(ctx)) keepWorkAside(ctx, *marker);
    QStringList kept;
    if (visitMarkerExists(ctx))
        for (const QString& path : workingFiles(ctx))
            kept << path;
    for (const QString& name : filenames::sessionFiles())
        if (!kept.contains(ctx.appFile(name))) QFile::remove(ctx.appFile(name));
    return copied;
}

} // namespace tessera
