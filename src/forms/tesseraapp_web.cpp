#include "forms/tesseraapp.h"

#include "forms/commandtable.h"
#include "forms/tpprincipal.h"
#include "forms/web/tpfaq.h"
#include "forms/web/tpforo.h"
#include "forms/web/tplibreriapublica.h"
#include "internet/connection.h"
#include "shell/eventspause.h"

#include <QApplication>
#include <QPointer>

namespace tessera {

namespace {

// A web window as large as the main window's client area allows, at most 1024 wide, in the
// proportions of 4 by 3.
QSize webWindowSize(QSize client) {
    const int width = std::min(client.width(), 1024);
    return {width, std::min(width * 3 / 4, client.height())};
}

// The host the window's page is on; the connection check asks that one.
WebHost pageHost(const QUrl& address) {
    return {address.host(), quint16(address.port(80))};
}

} // namespace

void TesseraApp::connectWebCommands() {
    const std::pair<Command, TPWebWindow*> windows[] = {
        {Command::Forum, foro_}, {Command::Faq, faq_}, {Command::PublicLibrary, libreriaPublica_}};
    for (const auto& [command, window] : windows)
        principal_->commands().onTriggered(
            command, this, guarded(ctx_.settings, [this, window] { openWebWindow(*window); }));
}

void TesseraApp::openWebWindow(TPWebWindow& window) {
    // One opening at a time: a click during a check, or behind a web window, opens nothing.
    for (QWidget* form : std::as_const(forms_))
        if (auto* web = qobject_cast<TPWebWindow*>(form);
            web && (web->checking() || web->isVisible()))
            return;
    window.setChecking(true);
    QPointer<TPWebWindow> target(&window);
    checkConnection(pageHost(window.address()), &window, [this, target](bool reached) {
        target->setChecking(false);
        // The answer comes back while the interface went on; when the person has started
        // something else meanwhile (a dialog, an operation), that comes first.
        if (QApplication::activeModalWidget()) return;
        runGuarded(ctx_.settings, [&] {
            {
                const EventsPause pause(ctx_.settings);
                if (!reached) {
                    showMessage(ctx_.entry(15), MessageKind::Error);
                } else {
                    target->resize(webWindowSize(principal_->size()));
                    target->exec();
                }
            }
            ctx_.delay(1);
            showSuggestion(0, true);
        });
    });
}

} // namespace tessera
