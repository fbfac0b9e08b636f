#pragma once

#include "forms/tpform.h"
#include "internet/websites.h"

#include <QUrl>

class QLabel;
class QStatusBar;
class QTimer;
class QWebEngineView;

namespace tessera {

// The status pane of a web window: a glyph (or none) and a text.
class ActionPane : public QWidget {
    Q_OBJECT
public:
    explicit ActionPane(QWidget* parent);

    // The glyph of the loading pictures, or -1 for none.
    void setGlyph(int index);
    void setText(const QString& text);
    // No glyph, no text.
    void clear();
    int glyph() const { return glyph_; }
    QString text() const;

private:
    QLabel* picture_ = nullptr;
    QLabel* caption_ = nullptr;
    int glyph_ = -1;
};

// A window that shows a page of the maker's web site: a picture while the page loads, then
// the page in the embedded browser, with a loading pane in its status bar. The browser is
// made at the first opening, so that the program's start does not launch the browser engine.
class TPWebWindow : public TPForm {
    Q_OBJECT
public:
    static constexpr QSize MinimumSize{640, 480};

    TPWebWindow(TesseraApp& app, const QString& tag, QWidget* parent);

    // The page this window shows.
    virtual WebPage page() const = 0;
    // Its address now: the public library's follows the interface language.
    QUrl address();

    // Set while the connection check of an opening runs, so that a second request waits
    // for nothing and opens nothing.
    bool checking() const { return checking_; }
    void setChecking(bool on) { checking_ = on; }
    // The page has been asked for and has not finished loading.
    bool loading() const { return loading_; }

    QLabel* Imagen = nullptr;
    QWebEngineView* WebBrowser = nullptr; // none before the first opening
    QStatusBar* StatusBar = nullptr;
    ActionPane* Panel_Accion = nullptr;
    QTimer* Timer = nullptr;

protected:
    void formActivate() override;
    void formClose() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WebBrowserDocumentComplete();
    void TimerTimer();
    void FormResize();

    void navigate();
    // A fresh page for each opening: nothing of an earlier visit (history, a load still
    // reporting) comes along.
    void newPage();
    // The client area above the status bar, where the picture and the page go.
    QRect pageArea() const;
    void layOut();

    int glyphCounter_ = 0;
    bool resizing_ = false;
    bool checking_ = false;
    bool loading_ = false;
    bool pageShown_ = false;
};

} // namespace tessera
