#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tessera {

class ElidingLabel;
class NewsNotice;

// The main window's status bar: the panes of the active shelf, the open book, the action
// with its progress bar, the news notice and the version.
class StatusPanes : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanes(QWidget* parent = nullptr);

    void setShelf(const QString& text);
    void setBook(const QString& text);
    // Messages of any length: cut with an ellipsis, told whole in the hint.
    void setAction(const QString& text);
    void setProgress(int percent);
    void setProgressVisible(bool visible);
    void setVersion(const QString& text);
    // The scrolling news notice; empty clears it.
    void setNewsNotice(const QString& text);
    QString newsNotice() const;
    // The panes' widths for the window's client width.
    void layoutFor(int clientWidth);

signals:
    void newsClicked();

private:
    QLabel* Panel_Estanteria = nullptr;
    QLabel* Panel_Libro = nullptr;
    ElidingLabel* Panel_Accion = nullptr;
    QWidget* Panel_Progreso = nullptr; // the pane that holds the bar
    QProgressBar* Panel_BarraProgreso = nullptr;
    NewsNotice* Panel_Novedades = nullptr;
    QLabel* Panel_Version = nullptr;
};

} // namespace tessera
