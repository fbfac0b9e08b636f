/*
 * Lays out and wires the record editor page: buttons and record counts above a fixed-height grid,
 * the record panel below it, and an edit popup menu. build makes what needs nothing from outside;
 * attach, which must come after it, adds the model and grid over the commands' editing state and
 * connects every command through connectCommands. place positions everything by fixed numbers and
 * runs from build, attach and each resize, skipping any widget not made yet.
 */
#include "forms/pages/editorpage.h"

#include "editing/recordmodel.h"
#include "forms/recordcommands.h"
#include "forms/recordgrid.h"
#include "forms/recordpanel.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "study/openbook.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace tessera {

namespace {

constexpr int Margin = 16;
// With a 22-pixel head the button row starts at y 26, the grid at 54 and, after its 141 pixels,
// the panel at 201.
constexpr int TopRow = BookPage::HeadHeight + 4;
constexpr int ButtonHeight = 24;
constexpr int GridTop = TopRow + ButtonHeight + 4;
// A header and seven rows of 17 pixels, with the frame.
constexpr int GridHeight = 18 + 7 * 17 + 4;
constexpr int PanelTop = GridTop + GridHeight + 6;

// Buttons take no focus, so a click leaves the keyboard focus in the grid or the panel's fields.
QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

void EditorPage::build() {
    // The groups wear the book's colours, their titles on the frame to save the page's height.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #d9ccad; border-radius: 4px; margin-top: 8px;"
        " padding-top: 6px; color: #6a5028; font-weight: bold; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "QFrame#Panel_Datos, QFrame#Marco_Imagen { border: 1px solid #d9ccad; border-radius: 4px; }"
        "QLabel { color: #3c3020; }"));
    Panel_Datos_Registro = new RecordPanel(RecordPanel::Kind::Page, this);
    // The counts stand above the grid, beside the page's buttons.
    counts_ = new QWidget(this);
    counts_->setObjectName(QStringLiteral("Panel_Cuentas"));
    auto* row = new QHBoxLayout(counts_);
    row->setContentsMargins(0, 0, 0, 0);
    RecordPanel& panel = *Panel_Datos_Registro;
    // The two count pairs leave the panel for this row, reparented to counts_ by the layout.
    for (QLabel* l :
         {panel.ME_L_RegTotales, panel.ME_RegTotales, panel.ME_L_NumRegistro, panel.ME_NumRegistro})
        row->addWidget(l);
    // A 12-pixel gap parts the totals pair from the record number pair; the stretch keeps both at
    // the left.
    row->insertSpacing(2, 12);
    row->addStretch(1);
    panel.layoutFor(0);

    ME_Btn_Salvar_Main = button(this, "ME_Btn_Salvar_Main", "Salvar");
    ME_Btn_Expandir = button(this, "ME_Btn_Expandir", "Expandir");
    Btn_Volver = button(this, "Btn_Volver", "Volver");
    // Volver starts hidden, though place still keeps its slot.
    Btn_Volver->hide();

    PopUp_Menu_Edicion = new QMenu(this);
    PopUp_Menu_Edicion->setObjectName(QStringLiteral("PopUp_Menu_Edicion"));
    const auto item = [this](const char* name, const char* text) {
        QAction* a = PopUp_Menu_Edicion->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    ME_Popup_Insertar = item("ME_Popup_Insertar", "Insertar");
    ME_Popup_Cortar = item("ME_Popup_Cortar", "Cortar");
    ME_Popup_Copiar = item("ME_Popup_Copiar", "Copiar");
    ME_Popup_Pegar = item("ME_Popup_Pegar", "Pegar");
    // Grid does not exist yet, so this places only the counts, buttons and panel.
    place();
}

void EditorPage::attach(Context& ctx, RecordCommands& commands, OpenBook& book) {
    ctx_ = &ctx;
    commands_ = &commands;
    book_ = &book;
    // The model and grid need the commands' editing state, which is why they are made here and not
    // in build.
    model = new RecordTableModel(commands.editing(), RecordTableModel::Layout::Page, this);
    model->setHeaders({QStringLiteral("Pregunta"), QStringLiteral("Respuesta")});
    Grid = new RecordGrid(*model, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Panel_Datos_Registro->guardFields(ctx);
    // Placed again now that the grid exists.
    place();
    connectCommands();
}

void EditorPage::connectCommands() {
    Settings& s = ctx_->settings;
    RecordPanel& panel = *Panel_Datos_Registro;
    // Menu items run through guarded with the program settings, as do the buttons, grid and panel
    // signals below.
    const auto on = [this, &s](QAction* a, auto body) {
        connect(a, &QAction::triggered, this, guarded(s, body));
    };
    on(ME_Popup_Insertar, [this] { insertRecord(); });
    on(ME_Popup_Cortar, [this] { cutRecord(); });
    on(ME_Popup_Copiar, [this] { copyRecord(); });
    on(ME_Popup_Pegar, [this] { pasteRecord(); });
    connect(ME_Btn_Salvar_Main, &QPushButton::clicked, this, guarded(s, [this] { saveRecord(); }));
    connect(&panel, &RecordPanel::loadPictureRequested, this,
            guarded(s, [this] { ME_Cargar_ImagenClick(); }));
    connect(&panel, &RecordPanel::deletePictureRequested, this,
            guarded(s, [this] { ME_Borrar_imagenClick(); }));
    connect(&panel, &RecordPanel::changed, this,
            guarded(s, [this](RecordPanel::Change change) { panelChanged(change); }));

    // A click or key that would show another row asks first; while another command runs
    // the row stays.
    Grid->setLeaveCheck(
        [this] { return commands_->mayLeaveRow(savePending_, [this] { return leaveRecord(); }); });
    connect(Grid, &RecordGrid::recordChosen, this, guarded(s, [this](int record) {
                // Choosing the row already shown does not reload it.
                if (record != currentRecord()) showRecord(record);
            }));
    connect(Grid, &RecordGrid::popupRequested, this,
            guarded(s, [this](const QPoint& at) { PopUp_Menu_Edicion->exec(at); }));
    connect(ME_Btn_Expandir, &QPushButton::clicked, this,
            guarded(s, [this] { ME_Btn_ExpandirClick(); }));
    connect(Btn_Volver, &QPushButton::clicked, this, guarded(s, [this] { Btn_VolverClick(); }));
    // A closed book takes the page's state with it; the clipboard stays.
    connect(book_, &OpenBook::closed, this, [this] { bookClosed(); });
    connect(&commands_->editing(), &RecordEditing::recordsReset, this, [this] {
        // After a reset the total is read afresh from the commands.
        Panel_Datos_Registro->ME_RegTotales->setText(QString::number(commands_->count()));
    });
}

bool EditorPage::showing() const {
    // On the right half the page's contents show in the page that borrowed them.
    return isVisible() || (Grid && Grid->isVisible());
}

void EditorPage::resizeEvent(QResizeEvent* event) {
    BookPage::resizeEvent(event);
    // The base places the head and any borrowed area before place sets the page's own widgets.
    place();
}

void EditorPage::place() {
    const int inner = std::max(0, width() - 2 * Margin);
    // The counts take the inner width less three 96-pixel button slots.
    if (counts_) counts_->setGeometry(Margin, TopRow, std::max(0, inner - 3 * 96), ButtonHeight);
    int right = Margin + inner;
    for (QPushButton* b : {ME_Btn_Salvar_Main, ME_Btn_Expandir, Btn_Volver}) {
        if (!b) continue;
        // Buttons fill from the right in steps of 92, each 88 wide: on a 600-pixel page inner is
        // 568, Salvar sits at x 492, Expandir at 400, Volver at 308, and the counts run from 16 to
        // 296.
        right -= 92;
        b->setGeometry(right, TopRow, 88, ButtonHeight);
    }
    if (Grid) Grid->setGeometry(Margin, GridTop, inner, GridHeight);
    // The panel takes the height below y 201 less a 6-pixel bottom margin, never going negative.
    if (Panel_Datos_Registro)
        Panel_Datos_Registro->setGeometry(Margin, PanelTop, inner,
                                          std::max(0, height() - PanelTop - 6));
}

} // namespace tessera
