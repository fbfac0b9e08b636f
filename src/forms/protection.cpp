#include "forms/protection.h"

#include "forms/pages/bookpage.h"
#include "forms/pages/optionspage.h"
#include "forms/pages/practicepage.h"
#include "forms/pages/summarypage.h"
#include "forms/tpeditor.h"
#include "forms/tpprincipal.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace tessera {

namespace {
// The editor window's commands that change the book.
constexpr const char* EditorCommands[] = {
    "Btn_Ed_Insertar",   "Btn_Ed_Cortar",        "Btn_Ed_Pegar",      "Btn_Ed_Salvar",
    "Btn_Ed_Actualizar", "Ed_Submenu_Insertar",  "Ed_Submenu_Cortar", "Ed_Submenu_Pegar",
    "Ed_Submenu_Salvar", "Ed_Submenu_Actualizar"};

void enableNamed(QWidget& window, const char* name, bool on) {
    const QString objectName = QLatin1String(name);
    for (QAction* action : window.findChildren<QAction*>(objectName))
        action->setEnabled(on);
    for (QWidget* widget : window.findChildren<QWidget*>(objectName))
        widget->setEnabled(on);
}
} // namespace

void applyProtection(TPPrincipal& main, TPEditor& editor, bool locked) {
    pageOf<OptionsPage>(*main.Pagina_Izquierda).applyLock(locked);
    pageOf<SummaryPage>(*main.Pagina_Derecha).applyLock(locked);

    // The answer-label format is the book's own.
    pageOf<PracticePage>(*main.Pagina_Izquierda).lockFormat(locked);

    for (const char* name : EditorCommands)
        enableNamed(editor, name, !locked);
    // The main window's record commands also depend on the page that shows.
    main.applyViewSettings();
}

} // namespace tessera
