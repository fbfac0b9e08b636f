/*
 * Edits the installation's default parameters file in a parameter grid. Each activation empties
 * the grid and reloads it from that file, and "Salvar" writes the grid back to the same file.
 * "Salvar" starts disabled and follows the panel's edited signal: it is enabled only while the
 * panel reports itself complete. It is switched off again after a successful write, so it is live
 * only while there are complete edits not yet saved.
 */
#include "forms/tpmodificar_paramdefecto.h"

#include "bookfiles/parameters.h"
#include "forms/librarydialogs.h"
#include "forms/parametergridview.h"
#include "forms/tesseraapp.h"
#include "shell/errors.h"
#include "shell/eventspause.h"
#include "shell/filenames.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

namespace {
// Length of the progress run shown after a save, passed to the progress line as the book
// parameters window does. SavingEntry is the status text entry shown during that run.
constexpr int SaveRun = 1000;
constexpr int SavingEntry = 114;
} // namespace

TPModificar_ParamDefecto::TPModificar_ParamDefecto(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("MD DEFPAR"), parent) {
    setObjectName(QStringLiteral("TPModificar_ParamDefecto"));
    setWindowTitle(QStringLiteral("Parámetros por defecto"));
    QFrame* sheet = parameterSheet(this, Panel_Parametros);
    Panel_Parametros->setContext(ctx());
    Btn_Salvar = makeButton(this, "Btn_Salvar", QStringLiteral("Salvar"));
    Btn_Cerrar = makeButton(this, "Btn_Cerrar", QStringLiteral("Cerrar"));
    StatusBar = new ProgressLine(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet);
    layout->addLayout(buttonRow({Btn_Salvar, Btn_Cerrar}));
    layout->addWidget(StatusBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Btn_Salvar, &QPushButton::clicked, this,
            guarded(ctx().settings, [this] { Btn_SalvarClick(); }));
    connect(Btn_Cerrar, &QPushButton::clicked, this, &QDialog::close);
    connect(Panel_Parametros, &ParameterPanel::edited, this,
            [this] { Btn_Salvar->setEnabled(Panel_Parametros->isComplete()); });
}

void TPModificar_ParamDefecto::formActivate() {
    Context& c = ctx();
    Btn_Salvar->setEnabled(false);
    Panel_Parametros->clear();
    const auto defaults =
        readParameters(c, c.appFile(filenames::DefaultParameters), err::DefaultParameters);
    // A failed read leaves the grid empty and "Salvar" disabled, so nothing can be written over
    // the file.
    if (!defaults) return;
    Panel_Parametros->load(*defaults);
    Panel_Parametros->grid->setFocus();
}

void TPModificar_ParamDefecto::Btn_SalvarClick() {
    Context& c = ctx();
    const EventsPause pause(c.settings);
    const StudyParameters parameters = Panel_Parametros->stored();
    if (!writeParameters(c, c.appFile(filenames::DefaultParameters), parameters,
                         err::DefaultParameters))
        return;
    StatusBar->run(c, c.entry(SavingEntry), SaveRun);
    Btn_Salvar->setEnabled(false);
}

} // namespace tessera
