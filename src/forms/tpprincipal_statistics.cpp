// The main window's command over the open book's statistics: emptying its history.
#include "bookfiles/history.h"
#include "forms/pages/bookpage.h"
#include "forms/pages/statisticspage.h"
#include "forms/tesseraapp.h"
#include "forms/tpprincipal.h"
#include "shell/eventspause.h"

#include <QAction>
#include <QTabWidget>

namespace tessera {

void TPPrincipal::connectStatisticsCommands() {
    if (QAction* action = item("Submenu_Libro_IniEstadisticas"))
        connect(action, &QAction::triggered, this,
                guarded(ctx().settings, [this] { Submenu_Libro_IniEstadisticasClick(); }));
}

// Levels and counters of the records stay as they are: only the daily history goes.
void TPPrincipal::Submenu_Libro_IniEstadisticasClick() {
    if (!app_.bookOpen()) return;
    Context& c = ctx();
    if (c.feedback().showMessage(c.entry(58), MessageKind::Question) != AnswerYes) return;
    OpenBook& book = app_.book();
    {
        const EventsPause pause(c.settings);
        c.delay(1);
        // Empties the file and the table; the page reads the history again when it shows.
        if (!clearHistory(c, book.history())) return;
        progressRun(131, true);
    }
    pageOf<StatisticsPage>(*Pagina_Izquierda).refresh();
}

} // namespace tessera
