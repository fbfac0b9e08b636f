#pragma once

#include "interface/helpbook.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class QTreeWidget;
class QUrl;

namespace tessera {

class Context;

// The help window: the installed help file with its contents, one topic at a time, back and
// forward, links between topics and a search.
class TPAyuda : public QWidget {
    Q_OBJECT
public:
    explicit TPAyuda(Context& ctx);
    // Opens the file with its contents in view, or at its default topic (the first one).
    // False when the file cannot be read; the window then stays as it was.
    bool openContents(const QString& path);
    bool openDefaultTopic(const QString& path);
    // The window's own captions in the current language.
    void applyLanguage();

    // What the view shows: a topic's index in the book, or the contents page.
    static constexpr int ContentsPage = -1;
    int shownPage() const { return history_.isEmpty() ? ContentsPage : history_[at_]; }
    const HelpBook& book() const { return book_; }

    QToolBar* Barra_Ayuda = nullptr;
    QAction* Btn_Atras = nullptr;
    QAction* Btn_Adelante = nullptr;
    QAction* Btn_Contenido = nullptr;
    QSplitter* Splitter = nullptr;
    QTabWidget* PC_Navegacion = nullptr;
    QTreeWidget* TV_Contenido = nullptr;
    QLineEdit* Ed_Buscar = nullptr;
    QListWidget* LB_Resultados = nullptr;
    QLabel* L_Resultados = nullptr;
    QTextBrowser* Browser = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildBar();
    QWidget* buildNavigation();
    bool load(const QString& path);
    void present();
    // Shows a page; a new page joins the history after the one shown, dropping those ahead.
    void showPage(int page);
    void render();
    void goBack();
    void goForward();
    void followLink(const QUrl& link);
    void fillContents();
    void followInContents();
    void search();
    void showResult();
    QString contentsHtml() const;

    Context& ctx_;
    HelpBook book_;
    QList<int> history_;
    int at_ = 0;
    bool placed_ = false;
};

} // namespace tessera
