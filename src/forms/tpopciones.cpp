/*
 * Runs the modal options dialog. The constructor builds five tabbed pages, lays them out, then
 * connects handlers; connectChanges runs last because findChildren only reaches widgets already
 * placed under the dialog. formActivate copies Settings into the controls with filling_ set, so
 * handlers fired by those writes change nothing, and it saves the current looks in remembered_.
 * The library style, toolbar style, transparency and window colour are written to Settings and
 * applied as soon as they change. Every other field reaches Settings only in Btn_OKClick.
 * Btn_CancelarClick restores the saved looks, so formActivate must run before either button is
 * used.
 */
#include "forms/tpopciones.h"

#include "forms/named.h"

#include "forms/librarydialogs.h"
#include "forms/tesseraapp.h"
#include "shell/codepage.h"
#include "shell/eventspause.h"
#include "shell/paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <span>

namespace tessera {

namespace {

// Each capacity is a character limit. It is used both as a line edit's max length and as a left()
// cut on load and save, so an over-long stored value is trimmed.
constexpr int NameCapacity = 32;
// Counts the stored form, where each line break is CR LF and takes two characters.
constexpr int DetailsCapacity = 196;
constexpr int EmailCapacity = 64;
constexpr int PasswordCapacity = 8;
// Slider positions 0..15 times 16 give alpha 0..240. Loading divides by 16 and truncates, so a
// stored 250 shows at position 15.
constexpr int TransparencyStep = 16;
// Settings values for the tab position. Combo index 0 maps to TabsOnTop and index 1 to TabsOnLeft;
// any stored value other than 0 shows as left.
constexpr int TabsOnTop = 0;
constexpr int TabsOnLeft = 3;

// Twelve names. A name's index is its button id and the value stored as libraryStyle, which is why
// formActivate clamps to 0..11.
constexpr std::array LibraryStyleNames = {"Base",     "Flat",       "Office 1",      "Office 2",
                                          "Office 3", "VS Tool",    "XP 1",          "XP 2",
                                          "Explorer", "Ultra flat", "Adv. explorer", "XP"};
// Five names, so toolbar styles are clamped to 0..4.
constexpr std::array ToolbarStyleNames = {"Standard", "Enhanced", "Flat", "XP", "Office"};

// Object name and caption of each page box. The index matches s.ui.showPage, and the first entry
// is the summary box, which stays disabled.
constexpr std::array<std::pair<const char*, const char*>, 8> PageBoxes = {{
    {"L_Resumen", "Página de Resumen"},
    {"L_Notas", "Página de notas"},
    {"L_Temas", "Página de Temas"},
    {"L_Practica", "Página de práctica"},
    {"L_Estadisticas", "Página de estadísticas"},
    {"L_Editor", "Página de Editor"},
    {"L_Parametros", "Página de parámetros"},
    {"L_Opciones", "Página de opciones"},
}};

// What "Defecto" puts in the controls.
struct Defaults {
    static constexpr int LibraryStyle = 7; // "XP 2"
    static constexpr int ToolbarStyle = 3; // "XP"
    // A slider position, not an alpha: 13 * 16 gives 208.
    static constexpr int Transparency = 13;
    static constexpr int TabWidth = Settings::Practice::InitialTabWidth;
    static constexpr int BackupInterval = Settings::Practice::InitialBackupInterval;
};

// Word wrap is on by default; callers turn it off for labels that must stay on one line.
QLabel* label(const char* name, const char* text) {
    auto* l = named(new QLabel(QString::fromUtf8(text)), name);
    l->setWordWrap(true);
    return l;
}

// A quiet note under the control it explains.
QLabel* note(const char* name, const char* text) {
    // Takes the placeholder text colour so the note reads as secondary.
    QLabel* l = label(name, text);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    l->setPalette(palette);
    return l;
}

QCheckBox* checkBox(const char* name, const char* text) {
    return named(new QCheckBox(QString::fromUtf8(text)), name);
}

// The validator is parented to owner, so it lives as long as the dialog and not the edit.
QLineEdit* lineEdit(const char* name, int capacity, QObject* owner) {
    auto* edit = named(new QLineEdit, name);
    edit->setMaxLength(capacity);
    edit->setValidator(new Cp1252Validator(owner));
    return edit;
}

QWidget* page(const char* name) {
    auto* w = named(new QWidget, name);
    return w;
}

// Shared margins and spacing for every tab page.
QVBoxLayout* pageLayout(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(10);
    return column;
}

// Button ids are item indexes, so idClicked hands the style number straight to the handlers. Items
// fill column by column: rows = ceil(n / columns). With 12 items in 3 columns, rows is 4 and item
// 5 sits at row 1, column 1. The new button group is returned through group.
QGroupBox* radioGroup(const char* name, const char* title, std::span<const char* const> items,
                      int columns, QButtonGroup*& group, QObject* owner) {
    auto* box = named(new QGroupBox(QString::fromUtf8(title)), name);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(6);
    group = new QButtonGroup(owner);
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < int(items.size()); ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(items[std::size_t(i)]));
        // Each radio is named "<group>_<index>", for example RG_Libreria_7.
        radio->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        group->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    return box;
}

// The details are held with CR LF between lines, as they travel in files and books.
QString storedDetails(const QString& shown) {
    // Collapsing existing CR LF first keeps a line that is already stored from turning into CR CR
    // LF. For example, "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    QString text = shown;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}
// The reverse for the editor. A lone CR is left as it is.
QString shownDetails(const QString& stored) {
    QString text = stored;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace

// The pages must be built before the connects, because Btn_Cambiar, the radio groups, the slider
// and the page boxes are only created inside the build functions.
TPOpciones::TPOpciones(TesseraApp& app, QWidget* parent)
    : TPForm(app, QStringLiteral("OPTS"), parent) {
    setObjectName(QStringLiteral("TPOpciones"));
    setWindowTitle(QStringLiteral("Opciones"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    Panel_Opciones = named(new QTabWidget, "Panel_Opciones");
    Panel_Opciones->setDocumentMode(false);
    Panel_Opciones->addTab(buildPreferencesPage(), QStringLiteral("Preferencias"));
    Panel_Opciones->addTab(buildInterfacePage(), QStringLiteral("Interfaz"));
    Panel_Opciones->addTab(buildEditorPage(), QStringLiteral("Editor"));
    Panel_Opciones->addTab(buildUserPage(), QStringLiteral("Usuario"));
    Panel_Opciones->addTab(buildPagesPage(), QStringLiteral("Paginas"));

    Btn_Defecto = named(new QPushButton(QStringLiteral("Defecto")), "Btn_Defecto");
    Btn_OK = named(new QPushButton(QStringLiteral("OK")), "Btn_OK");
    Btn_Cancelar = named(new QPushButton(QStringLiteral("Cancelar")), "Btn_Cancelar");
    // With auto-default off on all three buttons, Enter activates only OK, which is made the
    // default just below.
    for (QPushButton* b : {Btn_Defecto, Btn_OK, Btn_Cancelar}) {
        b->setMinimumWidth(96);
        b->setAutoDefault(false);
    }
    Btn_OK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Defecto);
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancelar);

    // Giving the layout this dialog reparents Panel_Opciones, and with it every page, under the
    // dialog. connectChanges relies on that when it calls findChildren.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    column->addWidget(Panel_Opciones, 1);
    column->addLayout(buttons);
    resize(580, 430);

    connect(Btn_OK, &QPushButton::clicked, this, &TPOpciones::Btn_OKClick);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &TPOpciones::Btn_CancelarClick);
    connect(Btn_Defecto, &QPushButton::clicked, this, &TPOpciones::Btn_DefectoClick);
    connect(Btn_Cambiar, &QPushButton::clicked, this, &TPOpciones::Btn_CambiarClick);
    connect(Panel_ColorFondo, &QPushButton::clicked, this, &TPOpciones::Panel_ColorFondoClick);
    // idClicked fires for user clicks and for click(), which Btn_DefectoClick uses. It does not
    // fire for the setChecked calls in formActivate.
    connect(toolbarStyles, &QButtonGroup::idClicked, this, &TPOpciones::RG_BarrasClick);
    connect(libraryStyles, &QButtonGroup::idClicked, this, &TPOpciones::RG_LibreriaClick);
    // valueChanged also fires for setValue, which is why the handler returns early while filling_
    // is set.
    connect(TB_Transparencia, &QSlider::valueChanged, this, &TPOpciones::TB_TransparenciaChange);
    connect(Panel_Opciones, &QTabWidget::currentChanged, this, &TPOpciones::Panel_OpcionesChange);
    connect(L_ProtegerDatos, &QCheckBox::toggled, this, &TPOpciones::L_ProtegerDatosClick);
    // Connected before connectChanges adds markChanged, so the capacity check runs first on each
    // edit.
    connect(Ed_Datos_Usuario, &QPlainTextEdit::textChanged, this,
            &TPOpciones::Ed_Datos_UsuarioChange);
    for (QCheckBox* box : pageBoxes)
        connect(box, &QCheckBox::clicked, this, &TPOpciones::pageBoxClick);
    // Must stay last, once every page and control exists under the dialog.
    connectChanges();
}

QWidget* TPOpciones::buildPreferencesPage() {
    QWidget* w = page("Pag_Preferencias");
    QVBoxLayout* column = pageLayout(w);

    L_DirBackUps = label("L_DirBackUps", "Directorio de copias de seguridad de los libros:");
    Ed_DirBackUps = named(new QLineEdit, "Ed_DirBackUps");
    // The field only displays an elided copy; the real path is kept in backupDir_ and changed only
    // through Cambiar.
    Ed_DirBackUps->setReadOnly(true);
    Ed_DirBackUps->setFocusPolicy(Qt::NoFocus);
    Btn_Cambiar = named(new QPushButton(QStringLiteral("Cambiar")), "Btn_Cambiar");
    Btn_Cambiar->setAutoDefault(false);
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(Ed_DirBackUps, 1);
    dirRow->addWidget(Btn_Cambiar);
    column->addWidget(L_DirBackUps);
    column->addLayout(dirRow);
    column->addSpacing(6);

    L_TiempoBackUp =
        label("L_TiempoBackUp", "Realizar copia de seguridad del libro activo cada (min)");
    L_TiempoBackUp->setWordWrap(false);
    SE_TiempoBackUp = named(new QSpinBox, "SE_TiempoBackUp");
    // From 0 to 120 minutes in steps of 10; the note below says 0 turns the backup off.
    SE_TiempoBackUp->setRange(0, 120);
    SE_TiempoBackUp->setSingleStep(10);
    SE_TiempoBackUp->setMinimumWidth(70);
    L_TiempoBackUp2 = note("L_TiempoBackUp2", "(seleccione 0 min. para desactivar)");
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(L_TiempoBackUp);
    timeRow->addWidget(SE_TiempoBackUp);
    timeRow->addStretch(1);
    column->addLayout(timeRow);
    column->addWidget(L_TiempoBackUp2);

    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    column->addSpacing(4);
    column->addWidget(rule);
    column->addSpacing(4);

    CB_MostrarTips = checkBox("CB_MostrarTips", "Mostrar sugerencias al comienzo");
    CB_DescargarNovedades =
        checkBox("CB_DescargarNovedades", "Descargar novedades al comienzo de cada sesión");
    CB_MostrarHints = checkBox("CB_MostrarHints", "Mostrar descripción sobre los componentes");
    CB_DistinguirAcentos = checkBox("CB_DistinguirAcentos", "Distinguir acentos en las respuestas");
    CB_DistinguirMayusculas =
        checkBox("CB_DistinguirMayusculas", "Distinguir mayúsculas en las respuestas");
    for (QCheckBox* box : {CB_MostrarTips, CB_DescargarNovedades, CB_MostrarHints,
                           CB_DistinguirAcentos, CB_DistinguirMayusculas})
        column->addWidget(box);
    column->addStretch(1);
    return w;
}

QWidget* TPOpciones::buildInterfacePage() {
    QWidget* w = page("Pag_Interfaz");
    QVBoxLayout* column = pageLayout(w);

    RG_Libreria = radioGroup("RG_Libreria", "Librería", LibraryStyleNames, 3, libraryStyles, this);
    RG_Barras = radioGroup("RG_Barras", "Barras de herramientas", ToolbarStyleNames, 1,
                           toolbarStyles, this);
    auto* styles = new QHBoxLayout;
    styles->setSpacing(12);
    styles->addWidget(RG_Libreria, 3);
    styles->addWidget(RG_Barras, 1);
    column->addLayout(styles);

    GB_Transparencia = named(new QGroupBox(QStringLiteral("Transparencia")), "GB_Transparencia");
    TB_Transparencia = named(new QSlider(Qt::Horizontal), "TB_Transparencia");
    // Sixteen positions, matching TransparencyStep.
    TB_Transparencia->setRange(0, 15);
    TB_Transparencia->setPageStep(1);
    TB_Transparencia->setTickPosition(QSlider::TicksBelow);
    TB_Transparencia->setTickInterval(1);
    // The end labels give the bars' opacity: opaque on the left, clear on the right.
    TB_Transparencia->setInvertedAppearance(true);
    TB_Transparencia->setInvertedControls(true);
    auto* opaque = label("L_Transparencia_255", "255");
    auto* clear = label("L_Transparencia_0", "0");
    auto* slider = new QHBoxLayout(GB_Transparencia);
    slider->addWidget(opaque);
    slider->addWidget(TB_Transparencia, 1);
    slider->addWidget(clear);

    // The swatch is a tile of the window's colour; clicking it opens the colour dialog.
    Panel_ColorFondo = named(new QPushButton(QStringLiteral("Color de fondo")), "Panel_ColorFondo");
    Panel_ColorFondo->setAutoDefault(false);
    Panel_ColorFondo->setCursor(Qt::PointingHandCursor);
    Panel_ColorFondo->setMinimumWidth(150);
    // Expanding vertically lets the swatch match the height of the transparency box beside it.
    Panel_ColorFondo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(12);
    lower->addWidget(GB_Transparencia, 3);
    lower->addWidget(Panel_ColorFondo, 1);
    column->addLayout(lower);
    column->addStretch(1);
    L_Estilos = note("L_Estilos", "Los cambios de estilo se aplican al momento.");
    column->addWidget(L_Estilos);
    return w;
}

QWidget* TPOpciones::buildEditorPage() {
    QWidget* w = page("Pag_Editor");
    QVBoxLayout* column = pageLayout(w);

    GB_Pestanhas =
        named(new QGroupBox(QStringLiteral("En las pestañas de las hojas...")), "GB_Pestanhas");
    auto* tabs = new QVBoxLayout(GB_Pestanhas);
    tabs->setSpacing(8);
    Ed_MostrarNReg = checkBox("Ed_MostrarNReg", "Mostrar el número total de registros");
    Ed_MostrarReg0 = checkBox("Ed_MostrarReg0", "Mostrar el número de registros de nivel 0");
    tabs->addWidget(Ed_MostrarNReg);
    tabs->addWidget(Ed_MostrarReg0);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    L_PosTabs = label("L_PosTabs", "Posición de las pestañas:");
    L_PosTabs->setWordWrap(false);
    Ed_PosTabs = named(new QComboBox, "Ed_PosTabs");
    Ed_PosTabs->addItems({QStringLiteral("Arriba"), QStringLiteral("A la izquierda")});
    Ed_PosTabs->setMinimumWidth(150);
    L_AnchoTabs = label("L_AnchoTabs", "Ancho de las pestañas:");
    L_AnchoTabs->setWordWrap(false);
    Ed_AnchoTabs = named(new QSpinBox, "Ed_AnchoTabs");
    // Tab width is limited to 100..250 px.
    Ed_AnchoTabs->setRange(100, 250);
    Ed_AnchoTabs->setSuffix(QStringLiteral(" px"));
    Ed_AnchoTabs->setMinimumWidth(90);
    form->addRow(L_PosTabs, Ed_PosTabs);
    form->addRow(L_AnchoTabs, Ed_AnchoTabs);
    tabs->addSpacing(4);
    tabs->addLayout(form);
    column->addWidget(GB_Pestanhas);

    Ed_Solicitar_Confirmacion =
        checkBox("Ed_Solicitar_Confirmacion", "Solicitar confirmación al eliminar un registro");
    column->addSpacing(4);
    column->addWidget(Ed_Solicitar_Confirmacion);
    column->addStretch(1);
    return w;
}

QWidget* TPOpciones::buildUserPage() {
    QWidget* w = page("Pag_Usuario");
    QVBoxLayout* column = pageLayout(w);

    L_Titulo_Usuario = label("L_Titulo_Usuario", "Datos del autor de los libros que crees");
    QFont heading = L_Titulo_Usuario->font();
    heading.setBold(true);
    L_Titulo_Usuario->setFont(heading);
    column->addWidget(L_Titulo_Usuario);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    form->setVerticalSpacing(8);
    L_Nombre_Usuario = label("L_Nombre_Usuario", "Nombre:");
    Ed_Nombre_Usuario = lineEdit("Ed_Nombre_Usuario", NameCapacity, this);
    L_Datos_Usuario = label("L_Datos_Usuario", "Datos:");
    Ed_Datos_Usuario = named(new QPlainTextEdit, "Ed_Datos_Usuario");
    Ed_Datos_Usuario->setTabChangesFocus(true);
    // Fixed at four text lines plus room for the frame.
    Ed_Datos_Usuario->setFixedHeight(Ed_Datos_Usuario->fontMetrics().lineSpacing() * 4 + 14);
    L_Email_Usuario = label("L_Email_Usuario", "e-mail:");
    Ed_Email_Usuario = lineEdit("Ed_Email_Usuario", EmailCapacity, this);
    form->addRow(L_Nombre_Usuario, Ed_Nombre_Usuario);
    form->addRow(L_Datos_Usuario, Ed_Datos_Usuario);
    form->addRow(L_Email_Usuario, Ed_Email_Usuario);
    column->addLayout(form);

    L_Nota_Usuario =
        note("L_Nota_Usuario", "(Esta información será incluida en los libros que cree y aparecerá "
                               "en la primera página del mismo)");
    column->addWidget(L_Nota_Usuario);

    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    column->addWidget(rule);

    L_ProtegerDatos = checkBox("L_ProtegerDatos", "Proteger estos datos con contraseña");
    // Capped at PasswordCapacity characters and filtered by the same validator as the other edits.
    Ed_Contrasenha = lineEdit("Ed_Contrasenha", PasswordCapacity, this);
    Ed_Contrasenha->setEchoMode(QLineEdit::Password);
    Ed_Contrasenha->setFixedWidth(140);
    L_Contrasenha = label("L_Contrasenha", "Contraseña:");
    L_Contrasenha->setWordWrap(false);
    // The buddy lets the label's mnemonic move focus to the password field.
    L_Contrasenha->setBuddy(Ed_Contrasenha);
    auto* protect = new QHBoxLayout;
    protect->addWidget(L_ProtegerDatos);
    protect->addSpacing(16);
    protect->addWidget(L_Contrasenha);
    protect->addWidget(Ed_Contrasenha);
    protect->addStretch(1);
    column->addLayout(protect);
    column->addStretch(1);
    return w;
}

QWidget* TPOpciones::buildPagesPage() {
    QWidget* w = page("Pag_Paginas");
    QVBoxLayout* column = pageLayout(w);
    L_Mostrar = label("L_Mostrar", "Mostrar:");
    column->addWidget(L_Mostrar);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 4, 0, 0);
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(8);
    // Eight boxes in a 4 x 2 grid: i % 4 gives the row and i / 4 the column, so the first four
    // fill the left column.
    for (int i = 0; i < 8; ++i) {
        pageBoxes[std::size_t(i)] =
            checkBox(PageBoxes[std::size_t(i)].first, PageBoxes[std::size_t(i)].second);
        grid->addWidget(pageBoxes[std::size_t(i)], i % 4, i / 4);
    }
    // Kept so that formActivate and enforceLastPage can always leave the summary box disabled.
    L_Resumen = pageBoxes[0];
    column->addLayout(grid);
    column->addStretch(1);
    L_Paginas = note("L_Paginas", "Al menos una página debe quedar visible.");
    column->addWidget(L_Paginas);
    return w;
}

// Every change in the dialog makes Cancel available.
void TPOpciones::connectChanges() {
    // At this point findChildren covers every check box, including the page boxes and
    // L_ProtegerDatos, and both spin boxes. The edits, combo, radio groups and slider are
    // connected by name because a type search would not pick them up. idToggled fires twice per
    // switch, off and then on, which is harmless here.
    const auto changed = [this] { markChanged(); };
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, changed);
    for (QSpinBox* spin : findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, changed);
    for (QLineEdit* edit : {Ed_Nombre_Usuario, Ed_Email_Usuario, Ed_Contrasenha})
        connect(edit, &QLineEdit::textChanged, this, changed);
    connect(Ed_Datos_Usuario, &QPlainTextEdit::textChanged, this, changed);
    connect(Ed_PosTabs, &QComboBox::currentIndexChanged, this, changed);
    connect(libraryStyles, &QButtonGroup::idToggled, this, changed);
    connect(toolbarStyles, &QButtonGroup::idToggled, this, changed);
    connect(TB_Transparencia, &QSlider::valueChanged, this, changed);
}

void TPOpciones::markChanged() {
    // Changes made while formActivate fills the controls do not count as edits.
    if (!filling_) Btn_Cancelar->setEnabled(true);
}

void TPOpciones::formActivate() {
    Settings& s = ctx().settings;
    // Set before any control is written, so handlers and markChanged ignore the signals the
    // filling raises. OK and Cancel stay disabled until the fill ends.
    filling_ = true;
    Btn_Cancelar->setEnabled(false);
    Btn_OK->setEnabled(false);

    // Clamping keeps button() from returning null when the stored style is out of range.
    libraryStyles->button(std::clamp(s.ui.libraryStyle, 0, 11))->setChecked(true);
    toolbarStyles->button(std::clamp(s.ui.toolbarStyle, 0, 4))->setChecked(true);
    TB_Transparencia->setValue(s.ui.toolbarTransparency / TransparencyStep);
    showSwatch(shownWindowColour(app()));

    Ed_Nombre_Usuario->setText(s.user.userName.left(NameCapacity));
    // detailsShown_ is set before setPlainText, so the textChanged that follows matches it and the
    // capacity handler returns at once. The cut is applied to the stored form before conversion.
    detailsShown_ = shownDetails(s.user.userDetails.left(DetailsCapacity));
    Ed_Datos_Usuario->setPlainText(detailsShown_);
    Ed_Email_Usuario->setText(s.user.userEmail.left(EmailCapacity));

    Ed_MostrarNReg->setChecked(s.practice.showTotalRecords);
    Ed_MostrarReg0->setChecked(s.practice.showLevel0Records);
    Ed_PosTabs->setCurrentIndex(s.practice.tabPosition == TabsOnTop ? 0 : 1);
    Ed_AnchoTabs->setValue(s.practice.tabWidth);
    Ed_Solicitar_Confirmacion->setChecked(s.practice.confirmRecordDeletion);

    // backupDir_ holds the full path; showBackupDir puts only a shortened copy on screen.
    backupDir_ = s.practice.backupDir;
    showBackupDir(backupDir_);
    SE_TiempoBackUp->setValue(s.practice.backupInterval);
    CB_MostrarTips->setChecked(s.ui.showTipsAtStart);
    CB_DescargarNovedades->setChecked(s.ui.downloadNews);
    CB_MostrarHints->setChecked(s.ui.showHints);
    CB_DistinguirAcentos->setChecked(s.practice.distinguishAccents);
    CB_DistinguirMayusculas->setChecked(s.practice.distinguishCase);

    L_ProtegerDatos->setChecked(s.user.protectUserData);
    L_Contrasenha->setEnabled(s.user.protectUserData);
    Ed_Contrasenha->setEnabled(s.user.protectUserData);
    // The stored password is shown only when protection is on; otherwise the field is left empty.
    Ed_Contrasenha->setText(s.user.protectUserData ? s.user.userDataPassword.left(PasswordCapacity)
                                                   : QString());

    for (std::size_t i = 0; i < pageBoxes.size(); ++i)
        pageBoxes[i]->setChecked(s.ui.showPage[i]);
    // optionsPage counts from 1. Clamping into 1..count and subtracting 1 maps 0 to the first tab
    // and 9 to the last. This setCurrentIndex triggers Panel_OpcionesChange, which does not check
    // filling_ and writes the page back.
    Panel_Opciones->setCurrentIndex(std::clamp(s.ui.optionsPage, 1, Panel_Opciones->count()) - 1);

    // Taken after the controls are set and before any live change, so Cancel can return to this
    // state.
    remembered_ = currentLooks(app());

    // The summary box is always locked. The others are unlocked here and may be locked again by
    // enforceLastPage.
    for (QCheckBox* box : pageBoxes)
        box->setEnabled(box != L_Resumen);
    // A user.dat with a single page shown must not let that page go either.
    enforceLastPage();
    Btn_Defecto->setEnabled(true);
    Btn_Cancelar->setVisible(true);
    Btn_OK->setEnabled(true);
    filling_ = false;
}

void TPOpciones::RG_BarrasClick(int style) {
    if (filling_) return;
    // The new style is stored and applied at once, whether or not the dialog is later confirmed.
    ctx().settings.ui.toolbarStyle = style;
    applyBarLook(app());
    ctx().delay(1);
}

void TPOpciones::RG_LibreriaClick(int style) {
    if (filling_) return;
    ctx().settings.ui.libraryStyle = style;
    applyShelfViewStyle(app());
}

void TPOpciones::TB_TransparenciaChange(int position) {
    if (filling_) return;
    // For example, position 12 sets alpha 192.
    setTransparency(position * TransparencyStep);
}

void TPOpciones::Panel_ColorFondoClick() {
    QColorDialog dialog(shownWindowColour(app()), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    // A cancelled dialog or an invalid colour changes nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return;
    setWindowColour(dialog.selectedColor());
    markChanged();
}

void TPOpciones::Panel_OpcionesChange(int index) {
    // Index -1 means no tab is current and is ignored; the stored value counts from 1.
    if (index >= 0) ctx().settings.ui.optionsPage = index + 1;
}

void TPOpciones::Btn_CambiarClick() {
    // The label's text serves as the caption, and the dialog opens at the current folder written
    // with Qt separators.
    const QString chosen = QFileDialog::getExistingDirectory(
        this, L_DirBackUps->text(), QDir::fromNativeSeparators(backupDir_));
    // An empty result means the user cancelled, so the current folder is kept.
    if (chosen.isEmpty()) return;
    // Stored with native separators and a trailing separator.
    backupDir_ = withTrailingSeparator(QDir::toNativeSeparators(chosen));
    showBackupDir(backupDir_);
    markChanged();
}

void TPOpciones::L_ProtegerDatosClick(bool on) {
    if (filling_) return;
    L_Contrasenha->setEnabled(on);
    Ed_Contrasenha->setEnabled(on);
    // Ticking the box brings back the stored password; unticking it empties the field. Because OK
    // saves the field's text, confirming after an untick stores an empty password.
    Ed_Contrasenha->setText(on ? ctx().settings.user.userDataPassword.left(PasswordCapacity)
                               : QString());
}

void TPOpciones::pageBoxClick() {
    enforceLastPage();
}

// The last page shown cannot be unticked: with fewer than two ticked, the
// ticked ones are locked; otherwise all but the summary box are free.
void TPOpciones::enforceLastPage() {
    // Example: with two pages ticked, unticking one leaves a count of 1, so the remaining box is
    // disabled. Ticking another brings the count to 2 and unlocks every box except the summary
    // box.
    const auto ticked = std::count_if(pageBoxes.begin(), pageBoxes.end(),
                                      [](const QCheckBox* box) { return box->isChecked(); });
    if (ticked < 2) {
        for (QCheckBox* box : pageBoxes)
            if (box->isChecked()) box->setEnabled(false);
    } else {
        for (QCheckBox* box : pageBoxes)
            if (box != L_Resumen) box->setEnabled(true);
    }
}

// The details may not grow past their capacity nor take characters that
// Windows-1252 lacks; an edit that would do either is undone.
void TPOpciones::Ed_Datos_UsuarioChange() {
    const QString shown = Ed_Datos_Usuario->toPlainText();
    // Covers the restore below and the initial fill, which already match detailsShown_.
    if (shown == detailsShown_) return;
    // The limit is checked on the stored form, where each line break counts two. For example, 190
    // characters with 4 breaks store as 194 and are accepted; 3 more characters would make 197 and
    // are rejected.
    if (isCp1252(shown) && storedDetails(shown).size() <= DetailsCapacity) {
        detailsShown_ = shown;
        return;
    }
    QTextCursor cursor = Ed_Datos_Usuario->textCursor();
    // Moves the cursor back by the amount the text grew. If 5 characters are pasted at position 3
    // into a 10-character text, the cursor is at 8 and the text is 15 long, so the cursor returns
    // to 3.
    const int position = int(cursor.position() - (shown.size() - detailsShown_.size()));
    // Blocking signals keeps the restore from running this handler, and markChanged, a second
    // time.
    const QSignalBlocker block(Ed_Datos_Usuario);
    Ed_Datos_Usuario->setPlainText(detailsShown_);
    cursor = Ed_Datos_Usuario->textCursor();
    cursor.setPosition(std::clamp(position, 0, int(detailsShown_.size())));
    Ed_Datos_Usuario->setTextCursor(cursor);
}

void TPOpciones::Btn_OKClick() {
    Settings& s = ctx().settings;
    // Every confirm stores 3 here, whatever the controls show.
    s.ui.interfaceStyle = 3;
    s.user.userName = Ed_Nombre_Usuario->text().left(NameCapacity);
    // The change handler already keeps the text within capacity, so this cut only guards the
    // limit.
    s.user.userDetails = storedDetails(Ed_Datos_Usuario->toPlainText()).left(DetailsCapacity);
    s.user.userEmail = Ed_Email_Usuario->text().left(EmailCapacity);
    s.practice.showTotalRecords = Ed_MostrarNReg->isChecked();
    s.practice.showLevel0Records = Ed_MostrarReg0->isChecked();
    s.practice.tabPosition = Ed_PosTabs->currentIndex() == 0 ? TabsOnTop : TabsOnLeft;
    s.practice.tabWidth = Ed_AnchoTabs->value();
    s.practice.confirmRecordDeletion = Ed_Solicitar_Confirmacion->isChecked();
    s.practice.backupDir = backupDir_;
    s.ui.showTipsAtStart = CB_MostrarTips->isChecked();
    s.ui.downloadNews = CB_DescargarNovedades->isChecked();
    s.practice.backupInterval = SE_TiempoBackUp->value();
    s.ui.showHints = CB_MostrarHints->isChecked();
    s.practice.distinguishAccents = CB_DistinguirAcentos->isChecked();
    s.practice.distinguishCase = CB_DistinguirMayusculas->isChecked();
    s.user.protectUserData = L_ProtegerDatos->isChecked();
    // When protection is off the field is empty, so an empty password is stored.
    s.user.userDataPassword = Ed_Contrasenha->text().left(PasswordCapacity);
    for (std::size_t i = 0; i < pageBoxes.size(); ++i)
        s.ui.showPage[i] = pageBoxes[i]->isChecked();
    // Listeners are told that the page and editor-tab settings may have changed before the dialog
    // closes.
    ctx().settingsNotice.announce(SettingsPart::BookPages);
    ctx().settingsNotice.announce(SettingsPart::EditorTabs);
    accept();
}

void TPOpciones::Btn_CancelarClick() {
    // Disabled so no second click can arrive while the looks are restored.
    for (QPushButton* b : {Btn_OK, Btn_Cancelar, Btn_Defecto})
        b->setEnabled(false);
    // The shelf view goes back too, with the shelves it had open, so that
    // nothing cancelled is saved with the library.
    restoreLooks(app(), remembered_);
    // Calls the base reject directly and does not go through TPOpciones::reject.
    QDialog::reject();
}

void TPOpciones::Btn_DefectoClick() {
    // click() raises idClicked, so the default styles are stored and applied at once.
    libraryStyles->button(Defaults::LibraryStyle)->click();
    toolbarStyles->button(Defaults::ToolbarStyle)->click();
    TB_Transparencia->setValue(Defaults::Transparency);
    // The slider may already stand there; the bars take the default all the same.
    setTransparency(Defaults::Transparency * TransparencyStep);
    Ed_MostrarNReg->setChecked(true);
    Ed_MostrarReg0->setChecked(true);
    Ed_PosTabs->setCurrentIndex(0);
    Ed_AnchoTabs->setValue(Defaults::TabWidth);
    Ed_Solicitar_Confirmacion->setChecked(true);
    // Neither the user data nor the page boxes nor the window colour are reset.
    backupDir_ = defaultBackupFolder(ctx().settings.install.appDir);
    showBackupDir(backupDir_);
    for (QCheckBox* box : {CB_MostrarTips, CB_DescargarNovedades, CB_MostrarHints,
                           CB_DistinguirAcentos, CB_DistinguirMayusculas})
        box->setChecked(true);
    SE_TiempoBackUp->setValue(Defaults::BackupInterval);
    // The toggled signal clears and disables the password field.
    L_ProtegerDatos->setChecked(false);
    markChanged();
}

void TPOpciones::reject() {
    // Escape and the window's close button reach QDialog through this override. Unlike Cancel,
    // this path does not call restoreLooks.
    runGuarded(ctx().settings, [this] { QDialog::reject(); });
}

void TPOpciones::resizeEvent(QResizeEvent* event) {
    TPForm::resizeEvent(event);
    // The path is elided again to fit the new field width.
    showBackupDir(backupDir_);
}

// The directory shortened in the middle to fit the field; the whole path is its tip.
void TPOpciones::showBackupDir(const QString& dir) {
    // Sixteen pixels are left for the frame. Before layout, when room is not positive, the full
    // path is shown.
    const int room = Ed_DirBackUps->width() - 16;
    const QString shown =
        room > 0 ? Ed_DirBackUps->fontMetrics().elidedText(dir, Qt::ElideMiddle, room) : dir;
    const QSignalBlocker block(Ed_DirBackUps);
    Ed_DirBackUps->setText(shown);
    Ed_DirBackUps->setToolTip(dir);
    // Cursor position 0 keeps the start of the path visible.
    Ed_DirBackUps->setCursorPosition(0);
}

void TPOpciones::showSwatch(const QColor& colour) {
    // Dark text on colours lighter than 0.55 and light text on darker ones, so the caption stays
    // readable.
    const QColor text = colour.lightnessF() > 0.55 ? QColor(40, 40, 40) : QColor(250, 250, 250);
    Panel_ColorFondo->setStyleSheet(
        QStringLiteral("QPushButton#Panel_ColorFondo { background: %1; color: %2;"
                       " border: 1px solid %3; border-radius: 6px; padding: 8px 12px;"
                       " margin-top: 8px; }"
                       "QPushButton#Panel_ColorFondo:hover { border: 2px solid %4; }")
            .arg(colour.name(), text.name(), colour.darker(150).name(),
                 palette().color(QPalette::Highlight).name()));
}

// The colour is stored and applied at once; the swatch is redrawn to match.
void TPOpciones::setWindowColour(const QColor& colour) {
    ctx().settings.ui.windowColour = colour;
    applyWindowColour(app(), colour);
    showSwatch(colour);
}

void TPOpciones::setTransparency(int alpha) {
    // The alpha is written to Settings immediately; OK does not store it again.
    ctx().settings.ui.toolbarTransparency = alpha;
    applyBarOpacity(app(), alpha);
}

} // namespace tessera
