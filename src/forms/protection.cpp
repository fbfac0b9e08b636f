#include "forms/protection.h"

#include "forms/pages/bookpage.h"
#include "forms/pages/optionspage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/summarypage.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"

#include <QTabWidget>

namespace tessera {

void applyProtection(TPPrincipal& main, TPEditor& editor, bool locked) {
    pageOf<OptionsPage>(*main.Pagina_Izquierda).applyLock(locked);
    pageOf<SummaryPage>(*main.Pagina_Derecha).applyLock(locked);

    // The answer-label format is the book's own.
    pageOf<PracticePage>(*main.Pagina_Izquierda).lockFormat(locked);

    editor.applyLock(locked);
    // The main window's record commands also depend on the page that shows.
    main.applyViewSettings();
}

} // namespace tessera
