/*
 * Builds the status bar's row of sunken panes, from left to right: shelf, book, action, a framed
 * pane holding the progress bar, news notice and version. It also sizes them for a client width.
 * The setters only hand a text or a value to their pane. layoutFor takes its widths from
 * windowgeometry::paneWidths, so it has to run again whenever the client width changes. Every pane
 * except the action pane gets a fixed width there. Clicks on the news pane come out as
 * newsClicked.
 */
#include "forms/statuspanes.h"

#include "forms/elidinglabel.h"
#include "forms/newsnotice.h"
#include "interface/windowgeometry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace tessera {

StatusPanes::StatusPanes(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Paneles_Estado"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Gives a label the name, sunken frame and 4-pixel indent that every text pane shares, adds it
    // to the row and returns it, so a pane can be created and stored in one statement.
    const auto pane = [row](const char* name, QLabel* label) {
        label->setObjectName(QLatin1String(name));
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setIndent(4);
        row->addWidget(label);
        return label;
    };
    Panel_Estanteria = pane("Panel_Estanteria", new QLabel);
    Panel_Libro = pane("Panel_Libro", new QLabel);
    // The eliding label is stored under its own type before pane() adds it, because pane() hands
    // it back only as a plain QLabel.
    Panel_Accion = new ElidingLabel;
    pane("Panel_Accion", Panel_Accion);
    // With stretch 1, the action pane is the one that takes whatever width the other panes leave
    // in the row.
    row->setStretchFactor(Panel_Accion, 1);

    // The bar sits in a framed pane of its own, so the sunken frame keeps its place in the row
    // while the bar is hidden.
    auto* progressPane = new QFrame;
    progressPane->setObjectName(QStringLiteral("Panel_Progreso"));
    progressPane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Panel_Progreso = progressPane;
    auto* inside = new QHBoxLayout(progressPane);
    inside->setContentsMargins(2, 2, 2, 2);
    Panel_BarraProgreso = new QProgressBar;
    Panel_BarraProgreso->setObjectName(QStringLiteral("Panel_BarraProgreso"));
    Panel_BarraProgreso->setRange(0, 100);
    Panel_BarraProgreso->setMaximumHeight(14);
    // The bar starts hidden, and only setProgressVisible brings it out.
    Panel_BarraProgreso->hide();
    inside->addWidget(Panel_BarraProgreso);
    row->addWidget(Panel_Progreso);

    Panel_Novedades = new NewsNotice;
    pane("Panel_Novedades", Panel_Novedades);
    Panel_Novedades->setCursor(Qt::PointingHandCursor);
    connect(Panel_Novedades, &NewsNotice::clicked, this, &StatusPanes::newsClicked);
    Panel_Version = pane("Panel_Version", new QLabel);
    Panel_Version->setFixedWidth(windowgeometry::VersionPaneWidth);
}

void StatusPanes::setShelf(const QString& text) {
    Panel_Estanteria->setText(text);
}

void StatusPanes::setBook(const QString& text) {
    Panel_Libro->setText(text);
}

void StatusPanes::setAction(const QString& text) {
    Panel_Accion->setFullText(text);
}

void StatusPanes::setProgress(int percent) {
    Panel_BarraProgreso->setValue(percent);
}

void StatusPanes::setProgressVisible(bool visible) {
    // The percentage text is shown and hidden together with the bar.
    Panel_BarraProgreso->setTextVisible(visible);
    Panel_BarraProgreso->setVisible(visible);
}

void StatusPanes::setVersion(const QString& text) {
    Panel_Version->setText(text);
}

void StatusPanes::setNewsNotice(const QString& text) {
    Panel_Novedades->setNotice(text);
}

QString StatusPanes::newsNotice() const {
    return Panel_Novedades->notice();
}

void StatusPanes::layoutFor(int clientWidth) {
    const windowgeometry::PaneWidths w = windowgeometry::paneWidths(clientWidth);
    // The widths all come from one paneWidths call, so the panes stay consistent with each other
    // for the given client width.
    Panel_Estanteria->setFixedWidth(w.shelf);
    Panel_Libro->setFixedWidth(w.book);
    // The action pane gives way to the status bar's own margins and grip.
    Panel_Accion->setMinimumWidth(0);
    Panel_Accion->setMaximumWidth(w.action);
    Panel_Progreso->setFixedWidth(w.progress);
    Panel_Novedades->setFixedWidth(w.news);
    // The version pane keeps the same fixed width at every client width.
    Panel_Version->setFixedWidth(windowgeometry::VersionPaneWidth);
}

} // namespace tessera
