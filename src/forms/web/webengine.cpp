#include "forms/web/webengine.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tessera {

void prepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

QWebEngineProfile& webProfile() {
    // Off the record, so that nothing of the pages lands in the user's folders, and without
    // any HTTP cache, so that every opening reads the page from the server. The application
    // owns it: it must outlive the windows' pages, which go with the windows before it.
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        return p;
    }();
    return *profile;
}

} // namespace tessera
