/*
 * Wires the news, help, home page and support commands to their handlers, each wrapped by guarded
 * with the settings. It also starts at most one background news download per run, runs the usage
 * counter, and decides whether unread news is waiting. checkNews compares the newest item in the
 * downloaded response file for the interface language against the last one seen, restores the body
 * file, and sets newsPending and the status-pane notice to match. showNews restores the body
 * again, runs the news dialog, then clears both the flag and the notice.
 */
#include "forms/tesseraapp.h"

#include "forms/commandtable.h"
#include "forms/statuspanes.h"
#include "forms/tpprincipal.h"
#include "forms/web/tpnoticias.h"
#include "internet/news.h"
#include "internet/usagecounter.h"
#include "shell/errors.h"
#include "shell/eventspause.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace tessera {

namespace {
constexpr int EntryNewsNotice = 434;
} // namespace

void TesseraApp::connectInternetCommands() {
    const CommandTable& commands = principal_->commands();
    // The News command and a click on the status pane's news notice both lead to showNews.
    commands.onTriggered(Command::News, this, guarded(ctx_.settings, [this] { showNews(); }));
    connect(&principal_->statusPanes(), &StatusPanes::newsClicked, this,
            guarded(ctx_.settings, [this] { showNews(); }));
    commands.onTriggered(Command::HelpSystem, this,
                         guarded(ctx_.settings, [this] { showHelp(false); }));
    commands.onTriggered(Command::WebPage, this, guarded(ctx_.settings, [this] {
                             QDesktopServices::openUrl(homePageUrl(
                                 webSites_, ctx_.settings.install.currentLanguage));
                         }));
    commands.onTriggered(Command::Support, this, guarded(ctx_.settings, [this] {
                             QDesktopServices::openUrl(mailUrl(webSites_.supportMail));
                         }));
}

// Once a run, as soon as the preferences are known and only when they ask for the news.
void TesseraApp::startNewsDownload() {
    // Once newsDownload_ is set, later calls return here, so a run starts only one download; a
    // fatal error or the preference being off skips it.
    if (newsDownload_ || !ctx_.settings.ui.downloadNews || ctx_.settings.run.fatalError) return;
    newsDownload_ = new NewsDownload(this);
    // A file error of the download is kept as error 15 without troubling anyone.
    connect(newsDownload_, &NewsDownload::finished, this, [this](bool, bool fileError) {
        if (fileError) reportError(ctx_, err::DownloadNews, ErrorMode::RecordOnly);
    });
    newsDownload_->start(webSites_.maker, ctx_.settings.install.appDir);
}

void TesseraApp::stopBackgroundWork() {
    if (newsDownload_) newsDownload_->stop();
}

void TesseraApp::runUsageCounter() {
    splashText(QStringLiteral("Generating statistics..."));
    // The counter is created on the first call and reused on later ones.
    if (!usageCounter_) usageCounter_ = new UsageCounter(ctx_, this);
    usageCounter_->run(webSites_, ctx_.settings.run.firstRun);
}

void TesseraApp::checkNews() {
    Settings& s = ctx_.settings;
    // An out-of-range language falls to the nearest of 0..2, for example 5 becomes 2.
    const int language = std::clamp(s.install.currentLanguage, 0, 2);
    const QString response = ctx_.appFile(news::responseFile(language));
    // With no response file yet, the pending flag and the notice stay as they were.
    if (!QFileInfo::exists(response)) return;
    // A response with no readable latest item counts as item 0.
    const int latest = news::latestItem(response).value_or(0);
    // Because of the short-circuit, the body is restored only when a newer item exists, for
    // example latest 12 against 10 seen; news is pending only if that restore succeeds.
    s.run.newsPending = latest > s.ui.lastNewsSeen &&
                        news::restoreBody(response, ctx_.appFile(news::bodyFile(language)));
    principal_->statusPanes().setNewsNotice(s.run.newsPending ? ctx_.entry(EntryNewsNotice)
                                                              : QString());
}

void TesseraApp::showNews() {
    Settings& s = ctx_.settings;
    const int language = std::clamp(s.install.currentLanguage, 0, 2);
    // The bodies go at the end of each run; the responses of an earlier download give them back.
    news::restoreBody(ctx_.appFile(news::responseFile(language)),
                      ctx_.appFile(news::bodyFile(language)));
    noticias_->exec();
    // The flag and the notice are cleared once the dialog closes, however it was closed.
    s.run.newsPending = false;
    principal_->statusPanes().setNewsNotice(QString());
}

} // namespace tessera
