#include "forms/web/tpwebwindow.h"

#include "forms/tesseraapp.h"
#include "forms/web/webengine.h"
#include "forms/web/webpictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace tessera {

namespace {
// The suggestion context of the web windows.
constexpr int WebContext = 19;
// The status text while a page loads.
constexpr int LoadingEntry = 110;
} // namespace

ActionPane::ActionPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_Accion"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    picture_ = new QLabel(this);
    picture_->setFixedSize(loadingGlyph(0).size());
    caption_ = new QLabel(this);
    row->addWidget(picture_);
    row->addWidget(caption_, 1);
}

void ActionPane::setGlyph(int index) {
    glyph_ = index >= 0 && index < LoadingGlyphs ? index : -1;
    picture_->setPixmap(glyph_ < 0 ? QPixmap() : loadingGlyph(glyph_));
}

void ActionPane::setText(const QString& text) {
    caption_->setText(text);
}

void ActionPane::clear() {
    setGlyph(-1);
    setText(QString());
}

QString ActionPane::text() const {
    return caption_->text();
}

TPWebWindow::TPWebWindow(TesseraApp& app, const QString& tag, QWidget* parent)
    : TPForm(app, tag, parent) {
    setMinimumSize(MinimumSize);
    resize(800, 600);
    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    Panel_Accion = new ActionPane(StatusBar);
    Panel_Accion->setText(QStringLiteral("Cargando..."));
    StatusBar->addWidget(Panel_Accion, 1);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TPWebWindow::TimerTimer);
}

QUrl TPWebWindow::address() {
    return pageUrl(app().webSites(), page(), ctx().settings.install.currentLanguage);
}

void TPWebWindow::formActivate() {
    resizing_ = false;
    // The picture shows while the page loads; the browser stays out of sight meanwhile.
    newPage();
    pageShown_ = false;
    layOut();
    app().showSuggestion(WebContext, true);
    glyphCounter_ = 0;
    Panel_Accion->setGlyph(glyphCounter_);
    Panel_Accion->setText(ctx().entry(LoadingEntry));
    Timer->start();
    // The window shows only after its opening found the connection, so it navigates at once.
    navigate();
}

void TPWebWindow::newPage() {
    if (!WebBrowser) {
        WebBrowser = new QWebEngineView(this);
        WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
        WebBrowser->show();
    }
    // The view deletes the page it owned, and with it any load of an earlier visit.
    auto* fresh = new QWebEnginePage(&webProfile(), WebBrowser);
    connect(fresh, &QWebEnginePage::loadFinished, this, &TPWebWindow::WebBrowserDocumentComplete);
    WebBrowser->setPage(fresh);
}

void TPWebWindow::navigate() {
    // The profile keeps no cache; the headers ask any cache on the way not to answer either.
    QWebEngineHttpRequest request(address());
    request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
    request.setHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
    loading_ = true;
    WebBrowser->load(request);
}

// A page that failed shows the browser's own error page; that is the end of loading too.
void TPWebWindow::WebBrowserDocumentComplete() {
    Timer->stop();
    Panel_Accion->clear();
    loading_ = false;
    pageShown_ = true;
    layOut();
}

void TPWebWindow::TimerTimer() {
    glyphCounter_ = (glyphCounter_ + 1) % LoadingGlyphs;
    Panel_Accion->setGlyph(glyphCounter_);
}

void TPWebWindow::resizeEvent(QResizeEvent* event) {
    TPForm::resizeEvent(event);
    FormResize();
}

void TPWebWindow::FormResize() {
    if (resizing_) return;
    resizing_ = true;
    // The minimum size holds even where a window system ignores the hint.
    const QSize least = size().expandedTo(MinimumSize);
    if (least != size()) resize(least);
    layOut();
    update();
    resizing_ = false;
}

QRect TPWebWindow::pageArea() const {
    const int bar = StatusBar->sizeHint().height();
    return QRect(0, 0, width(), std::max(0, height() - bar));
}

void TPWebWindow::layOut() {
    const QRect area = pageArea();
    StatusBar->setGeometry(0, area.height(), width(), height() - area.height());
    if (Imagen->size() != area.size()) Imagen->setPixmap(webBackground(area.size()));
    Imagen->setGeometry(area);
    if (WebBrowser) WebBrowser->setGeometry(pageShown_ ? area : QRect(0, 0, 0, area.height()));
}

// A window closed while its page loads stops loading and animating.
void TPWebWindow::formClose() {
    Timer->stop();
    if (WebBrowser && loading_) WebBrowser->stop();
    loading_ = false;
}

} // namespace tessera
