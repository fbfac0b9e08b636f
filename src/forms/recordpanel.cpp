/*
 * RecordPanel builds and lays out the widgets for one record's fields, in two columns on a narrow
 * panel or three on a wide one. showRecord fills them with filling_ set, so filling reports no
 * change, and notes the shown texts of the number and time fields. The person's own edits emit
 * changed with a Change kind, and option 1 is kept equal to the answer while Multiple is checked.
 * edited() reads the fields back onto the shown record, keeping the stored value of any number or
 * time field whose text still matches what was shown. The page kind gets a picture popup and
 * editable numbers; the window kind gets picture buttons and read-only numbers.
 */
#include "forms/recordpanel.h"

#include "forms/named.h"

#include "forms/picturelabel.h"
#include "forms/textguard.h"
#include "shell/datetext.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <algorithm>
#include <utility>

namespace tessera {

namespace {

// Panels at least this wide put the record's data beside the texts and the options in
// one column of their own (the editor window); narrower ones stack them in two columns.
constexpr int WideFrom = 900;
// Fixed height in pixels of the question and answer boxes.
constexpr int MemoHeight = 46;
// Width in pixels of the level and counts boxes.
constexpr int NumberWidth = 30;
// What a person may type into level, times asked and times right.
constexpr int NumberDigits = 2;

// Each helper below creates a named child widget of the given parent.
QLabel* caption(QWidget* parent, const char* name, const char* text) {
    return named(new QLabel(QString::fromUtf8(text), parent), name);
}

QLineEdit* line(QWidget* parent, const char* name, int maxLength) {
    auto* field = named(new QLineEdit(parent), name);
    field->setMaxLength(maxLength);
    return field;
}

// Tab moves the focus instead of typing a tab, lines wrap at the widget's width, and the height is
// fixed.
QPlainTextEdit* memo(QWidget* parent, const char* name) {
    auto* field = named(new QPlainTextEdit(parent), name);
    field->setTabChangesFocus(true);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    field->setFixedHeight(MemoHeight);
    return field;
}

QCheckBox* box(QWidget* parent, const char* name, const char* text) {
    return named(new QCheckBox(QString::fromUtf8(text), parent), name);
}

QString timeText(double stored) {
    // Empty text when storedWallTime gives no moment for the stored value.
    const std::optional<WallTime> moment = storedWallTime(stored);
    return moment ? dateText(moment->date, moment->time) : QString();
}

// A time field read back: the shown text when it still parses, else the stored value.
double timeValue(const QString& text, double stored) {
    const std::optional<WallTime> moment = parseWallTime(text);
    // A text that no longer parses falls back to the stored value, so a mistyped time saves the
    // old one.
    return moment ? toDayCount(moment->date, moment->time) : stored;
}

} // namespace

// Refused once the text already holds TextCapacity characters. Otherwise the character goes in at
// the cursor position and the caret moves past it: "abc" with the caret at 1 and 'x' gives "axbc"
// with the caret at 2. A selection is not replaced. Replacing the whole text with setPlainText
// also clears the box's undo history.
bool typeAtCaret(QPlainTextEdit& field, QChar c) {
    const QString text = field.toPlainText();
    if (text.size() >= rec::TextCapacity) return false;
    const int caret = field.textCursor().position();
    field.setPlainText(text.left(caret) + c + text.mid(caret));
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(caret + 1);
    field.setTextCursor(cursor);
    return true;
}

// The same for a one-line field: "abc" with the caret at 3 and 'd' gives "abcd" with the caret at
// 4.
bool typeAtCaret(QLineEdit& field, QChar c) {
    const QString text = field.text();
    if (text.size() >= rec::TextCapacity) return false;
    const int caret = field.cursorPosition();
    field.setText(text.left(caret) + c + text.mid(caret));
    field.setCursorPosition(caret + 1);
    return true;
}

// The order matters: the widgets must exist before they are connected and laid out, and
// clearFields runs after the connections inside layout. The panel stays disabled until showRecord
// gets a record number other than 0.
RecordPanel::RecordPanel(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setObjectName(
        QLatin1String(kind == Kind::Page ? "Panel_Datos_Registro" : "Ed_Panel_Datos_Registro"));
    build();
    connectChanges();
    // The window starts at WideFrom, which gives three columns. The page starts at 0, which gives
    // two.
    layoutFor(kind == Kind::Window ? WideFrom : 0);
    clearFields();
    setEnabled(false);
}

void RecordPanel::build() {
    countsRow_ = new QWidget(this);
    auto* counts = new QHBoxLayout(countsRow_);
    counts->setContentsMargins(0, 0, 0, 0);
    ME_L_RegTotales = caption(countsRow_, "ME_L_RegTotales", "Registros:");
    ME_RegTotales = caption(countsRow_, "ME_RegTotales", "0");
    ME_L_NumRegistro = caption(countsRow_, "ME_L_NumRegistro", "Registro nº:");
    ME_NumRegistro = caption(countsRow_, "ME_NumRegistro", "");
    // The two count values are bold and at least 40 pixels wide.
    for (QLabel* l : {ME_RegTotales, ME_NumRegistro}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setMinimumWidth(40);
    }
    counts->addWidget(ME_L_RegTotales);
    counts->addWidget(ME_RegTotales);
    counts->addSpacing(12);
    counts->addWidget(ME_L_NumRegistro);
    counts->addWidget(ME_NumRegistro);
    counts->addStretch(1);

    topicRow_ = new QWidget(this);
    auto* topic = new QHBoxLayout(topicRow_);
    topic->setContentsMargins(0, 0, 0, 0);
    topic->addWidget(caption(topicRow_, "ME_L_Tema", "Tema:"));
    ME_Tema = line(topicRow_, "ME_Tema", rec::TemaCapacity);
    topic->addWidget(ME_Tema, 3);
    classificationLabel_ = caption(topicRow_, "ME_L_Clasificacion", "Clasificación:");
    topic->addWidget(classificationLabel_);
    ME_Clasificacion = line(topicRow_, "ME_Clasificacion", rec::ClasificacionCapacity);
    topic->addWidget(ME_Clasificacion, 2);

    const auto group = [this](const char* name, const char* title) {
        return named(new QGroupBox(QString::fromUtf8(title), this), name);
    };
    // The page is short: the groups keep their frames close to what they hold.
    const auto tight = [](QLayout* layout) {
        layout->setContentsMargins(6, 2, 6, 4);
        layout->setSpacing(2);
        return layout;
    };
    GB_Pregunta = group("GB_Pregunta", "Pregunta");
    ME_Pregunta = memo(GB_Pregunta, "ME_Pregunta");
    tight(new QVBoxLayout(GB_Pregunta))->addWidget(ME_Pregunta);
    GB_Respuesta = group("GB_Respuesta", "Respuesta");
    ME_Respuesta = memo(GB_Respuesta, "ME_Respuesta");
    tight(new QVBoxLayout(GB_Respuesta))->addWidget(ME_Respuesta);

    GB_Opciones = group("GB_Opciones", "Opciones");
    ME_Multiple = box(GB_Opciones, "ME_Multiple", "Múltiple");
    for (int k = 0; k < rec::OptionCount; ++k) {
        // Named ME_Opcion1 to ME_OpcionN, each taking up to TextCapacity characters.
        ME_Opcion[std::size_t(k)] =
            line(GB_Opciones, QStringLiteral("ME_Opcion%1").arg(k + 1).toLatin1().constData(),
                 rec::TextCapacity);
    }
    for (int k = 0; k < rec::OptionCount; ++k) {
        auto* number = new QLabel(QString::number(k + 1), GB_Opciones);
        number->setObjectName(QStringLiteral("L_Opcion%1").arg(k + 1));
        optionNumbers_[std::size_t(k)] = number;
    }
    // Option 1 is the answer itself while the question is a multiple-choice one.
    ME_Opcion[0]->setReadOnly(true);
    // Installed empty; layoutFor places the options in it.
    tight(new QGridLayout(GB_Opciones));

    // The record's data over its picture, one column beside the texts.
    sideColumn_ = new QWidget(this);
    auto* side = new QVBoxLayout(sideColumn_);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(4);
    Panel_Datos = named(new QFrame(sideColumn_), "Panel_Datos");
    Panel_Datos->setFrameShape(QFrame::StyledPanel);
    auto* data = new QGridLayout(Panel_Datos);
    data->setContentsMargins(6, 4, 6, 4);
    data->setVerticalSpacing(2);
    // Number boxes are right-aligned and limited to NumberDigits while typing. In the window they
    // are read-only.
    const auto number = [this](const char* name) {
        QLineEdit* field = line(Panel_Datos, name, NumberDigits);
        field->setFixedWidth(NumberWidth);
        field->setAlignment(Qt::AlignRight);
        field->setReadOnly(kind_ == Kind::Window);
        return field;
    };
    ME_Nivel = number("ME_Nivel");
    ME_PregTot = number("ME_PregTot");
    ME_PregOK = number("ME_PregOK");
    // History and both time fields are read-only on both kinds.
    ME_Historico = line(Panel_Datos, "ME_Historico", rec::HistoricoCapacity);
    ME_Historico->setReadOnly(true);
    ME_HoraPregunta = line(Panel_Datos, "ME_HoraPregunta", 19);
    ME_HoraNovato = line(Panel_Datos, "ME_HoraNovato", 19);
    for (QLineEdit* time : {ME_HoraPregunta, ME_HoraNovato})
        time->setReadOnly(true);
    // numbers_[i] ties a box to its caption and its QuestionRecord member. Index i is
    // NumberField(i) in numberRow and edited, so this order must match NumberField.
    numbers_ = {
        NumberRow{ME_Nivel, caption(Panel_Datos, "ME_L_Nivel", "Nivel:"), &QuestionRecord::Nivel},
        NumberRow{ME_PregTot, caption(Panel_Datos, "ME_L_PregTot", "Preg. totales:"),
                  &QuestionRecord::PregTot},
        NumberRow{ME_PregOK, caption(Panel_Datos, "ME_L_PregOK", "Preg. correctas:"),
                  &QuestionRecord::PregOK}};
    // Level at row 0, columns 0 and 1. Total asked at row 0 and correct asked at row 1, both in
    // columns 2 and 3.
    data->addWidget(numbers_[0].label, 0, 0);
    data->addWidget(ME_Nivel, 0, 1);
    data->addWidget(numbers_[1].label, 0, 2);
    data->addWidget(ME_PregTot, 0, 3);
    data->addWidget(numbers_[2].label, 1, 2);
    data->addWidget(ME_PregOK, 1, 3);
    data->addWidget(caption(Panel_Datos, "ME_L_Historico", "Histórico:"), 2, 0);
    data->addWidget(ME_Historico, 2, 1, 1, 3);
    data->addWidget(caption(Panel_Datos, "ME_L_HoraPregunta", "Hora preg.:"), 3, 0);
    data->addWidget(ME_HoraPregunta, 3, 1, 1, 3);
    data->addWidget(caption(Panel_Datos, "ME_L_HoraNovato", "Hora novato:"), 4, 0);
    data->addWidget(ME_HoraNovato, 4, 1, 1, 3);

    ME_ForzarRespuesta = box(Panel_Datos, "ME_ForzarRespuesta", "Forzar respuesta");
    ME_Novato = box(Panel_Datos, "ME_Novato", "Novato");
    ME_VocBasico = box(Panel_Datos, "ME_VocBasico", "Voc. básico");
    ME_VocExt =
        box(Panel_Datos, kind_ == Kind::Page ? "ME_VocExt" : "ME_VocExtendido", "Voc. extendido");
    ME_YaEstudiado = box(Panel_Datos, "ME_YaEstudiado", "Ya estudiado");
    ME_MostrarImagen = box(Panel_Datos, "ME_MostrarImagen", "Mostrar imagen");
    ME_Comentario = box(Panel_Datos, "ME_Comentario", "Comentario");
    ME_NoPreguntar = box(Panel_Datos, "ME_NoPreguntar", "No preguntar");
    QCheckBox* const boxes[] = {ME_ForzarRespuesta, ME_Novato,      ME_VocBasico,
                                ME_VocExt,          ME_YaEstudiado, ME_MostrarImagen,
                                ME_Comentario,      ME_NoPreguntar};
    // Two boxes per row from row 5, each spanning two columns: i = 0 goes to row 5, column 0; i =
    // 1 to row 5, column 2; i = 7 to row 8, column 2.
    for (int i = 0; i < 8; ++i)
        data->addWidget(boxes[i], 5 + i / 2, (i % 2) * 2, 1, 2);
    data->setColumnStretch(1, 1);
    data->setColumnStretch(3, 1);

    Marco_Imagen = named(new QFrame(sideColumn_), "Marco_Imagen");
    Marco_Imagen->setFrameShape(QFrame::StyledPanel);
    Marco_Imagen->setMinimumSize(80, 60);
    auto* frame = new QVBoxLayout(Marco_Imagen);
    frame->setContentsMargins(1, 1, 1, 1);
    ME_Imagen = named(new PictureLabel(Marco_Imagen), "ME_Imagen");
    // Ignored size policy, so the picture's size never pushes the frame. The frame's room decides
    // and PictureLabel fits into it.
    ME_Imagen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    frame->addWidget(ME_Imagen, 1);
    // The page opens its popup through an event filter on both the frame and the label. The window
    // uses two buttons instead. Both routes emit the same two requests.
    if (kind_ == Kind::Page) {
        PopUp_Imagen = named(new QMenu(this), "PopUp_Imagen");
        ME_Cargar_Imagen =
            named(PopUp_Imagen->addAction(QStringLiteral("Cargar imagen")), "ME_Cargar_Imagen");
        ME_Borrar_imagen =
            named(PopUp_Imagen->addAction(QStringLiteral("Borrar imagen")), "ME_Borrar_imagen");
        // Enabled again by setPicture once a picture path is set.
        ME_Borrar_imagen->setEnabled(false);
        connect(ME_Cargar_Imagen, &QAction::triggered, this, &RecordPanel::loadPictureRequested);
        connect(ME_Borrar_imagen, &QAction::triggered, this, &RecordPanel::deletePictureRequested);
        Marco_Imagen->installEventFilter(this);
        ME_Imagen->installEventFilter(this);
    } else {
        auto* buttons = new QHBoxLayout;
        Btn_Ed_ModificarImagen = named(new QPushButton(QStringLiteral("Modificar"), Marco_Imagen),
                                       "Btn_Ed_ModificarImagen");
        Btn_Ed_LimpiarImagen =
            named(new QPushButton(QStringLiteral("Limpiar"), Marco_Imagen), "Btn_Ed_LimpiarImagen");
        buttons->addWidget(Btn_Ed_ModificarImagen);
        buttons->addWidget(Btn_Ed_LimpiarImagen);
        frame->addLayout(buttons);
        connect(Btn_Ed_ModificarImagen, &QPushButton::clicked, this,
                &RecordPanel::loadPictureRequested);
        connect(Btn_Ed_LimpiarImagen, &QPushButton::clicked, this,
                &RecordPanel::deletePictureRequested);
    }

    side->addWidget(Panel_Datos);
    side->addWidget(Marco_Imagen, 1);

    // The panel's own grid starts empty, and layoutFor fills it.
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(2);
}

bool RecordPanel::eventFilter(QObject* watched, QEvent* event) {
    // PopUp_Imagen exists only on the page. The context event is consumed even while the panel is
    // disabled, so no other menu opens over the picture.
    if (event->type() == QEvent::ContextMenu && PopUp_Imagen &&
        (watched == Marco_Imagen || watched == ME_Imagen)) {
        if (isEnabled()) PopUp_Imagen->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RecordPanel::layoutFor(int width) {
    // Width 900 or more gives three columns, anything less two.
    const int columns = width >= WideFrom ? 3 : 2;
    // The same column count as now leaves the layout untouched.
    if (columns == columns_) return;
    columns_ = columns;
    // Deleting the layout items removes them from the layout without deleting their widgets, which
    // are put back below.
    while (grid_->count() > 0)
        delete grid_->takeAt(0);
    // The stretches of columns 0 to 3 and rows 0 to 5 are reset, so none left from the other
    // arrangement remains.
    for (int c = 0; c < 4; ++c)
        grid_->setColumnStretch(c, 0);
    for (int r = 0; r < 6; ++r)
        grid_->setRowStretch(r, 0);

    auto* options = static_cast<QGridLayout*>(GB_Opciones->layout());
    while (options->count() > 0)
        delete options->takeAt(0);
    options->addWidget(ME_Multiple, 0, 0, 1, 4);
    for (int k = 0; k < rec::OptionCount; ++k) {
        // Two columns of three on a narrow panel, one column of six on a wide one.
        const int row = columns == 3 ? k : k % 3;
        const int col = columns == 3 ? 0 : (k / 3) * 2;
        options->addWidget(optionNumbers_[std::size_t(k)], row + 1, col);
        options->addWidget(ME_Opcion[std::size_t(k)], row + 1, col + 1);
    }

    if (columns == 3) {
        // Data and picture | topic, question and answer | options.
        grid_->addWidget(countsRow_, 0, 0);
        grid_->addWidget(sideColumn_, 1, 0, 3, 1);
        grid_->addWidget(topicRow_, 0, 1);
        grid_->addWidget(GB_Pregunta, 1, 1);
        grid_->addWidget(GB_Respuesta, 2, 1);
        // The options take column 2 over four rows. Row 3 takes the spare height under the answer.
        grid_->addWidget(GB_Opciones, 0, 2, 4, 1);
        grid_->setColumnStretch(1, 3);
        grid_->setColumnStretch(2, 2);
        grid_->setRowStretch(3, 1);
    } else {
        // Topic, question, answer and options beside the data and the picture.
        grid_->addWidget(countsRow_, 0, 0, 1, 2);
        grid_->addWidget(topicRow_, 1, 0);
        grid_->addWidget(GB_Pregunta, 2, 0);
        grid_->addWidget(GB_Respuesta, 3, 0);
        grid_->addWidget(GB_Opciones, 4, 0);
        grid_->addWidget(sideColumn_, 1, 1, 4, 1);
        grid_->setColumnStretch(0, 3);
        grid_->setColumnStretch(1, 2);
        grid_->setRowStretch(4, 1);
    }
    // The owner may have placed the counts elsewhere.
    if (countsRow_->parent() != this) grid_->removeWidget(countsRow_);
}

void RecordPanel::guardFields(const Context& ctx) {
    // Question and answer are guarded at TextCapacity as single-line memos. The one-line fields
    // are guarded through guardLine. Both get the context.
    for (QPlainTextEdit* m : {ME_Pregunta, ME_Respuesta})
        guardMemo(*m, rec::TextCapacity, MemoLines::Single, ctx);
    for (QLineEdit* l : {ME_Tema, ME_Clasificacion, ME_Historico, ME_Nivel, ME_PregTot, ME_PregOK})
        guardLine(*l, ctx);
    for (QLineEdit* l : ME_Opcion)
        guardLine(*l, ctx);
}

void RecordPanel::connectChanges() {
    // A topic edit is reported as Topic; the other text fields as Other.
    connect(ME_Tema, &QLineEdit::textChanged, this, [this] { fieldChanged(Change::Topic); });
    for (QPlainTextEdit* m : {ME_Pregunta, ME_Respuesta})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { fieldChanged(Change::Other); });
    for (QLineEdit* l : {ME_Nivel, ME_PregTot, ME_PregOK, ME_Clasificacion, ME_Historico,
                         ME_HoraPregunta, ME_HoraNovato})
        connect(l, &QLineEdit::textChanged, this, [this] { fieldChanged(Change::Other); });
    // Option 1 follows the answer, so its own change is no change of the person's.
    for (int k = 1; k < rec::OptionCount; ++k)
        connect(ME_Opcion[std::size_t(k)], &QLineEdit::textChanged, this,
                [this] { fieldChanged(Change::Other); });
    connect(ME_Multiple, &QCheckBox::clicked, this, &RecordPanel::multipleClicked);
    // The vocabulary marks report Vocabulary straight away, without the option-1 sync of
    // fieldChanged.
    for (QCheckBox* b : {ME_VocBasico, ME_VocExt})
        connect(b, &QCheckBox::clicked, this, [this] {
            if (!filling_) emit changed(Change::Vocabulary);
        });
    // clicked fires only on the person's action, not on setChecked, so showRecord's check marks
    // report nothing.
    for (QCheckBox* b : {ME_ForzarRespuesta, ME_Novato, ME_YaEstudiado, ME_MostrarImagen,
                         ME_Comentario, ME_NoPreguntar})
        connect(b, &QCheckBox::clicked, this, [this] { fieldChanged(Change::Other); });
}

void RecordPanel::fieldChanged(Change change) {
    // filling_ is set while showRecord fills and while option 1 is written here, so those writes
    // report no change.
    if (filling_) return;
    if (ME_Multiple->isChecked()) {
        const QScopedValueRollback quiet(filling_, true);
        // While Multiple is checked, any edit copies the answer into option 1.
        ME_Opcion[0]->setText(ME_Respuesta->toPlainText());
    }
    applyMultiple();
    emit changed(change);
}

void RecordPanel::multipleClicked() {
    if (filling_) return;
    {
        const QScopedValueRollback quiet(filling_, true);
        // Checking Multiple copies the answer into option 1. Unchecking it clears option 1.
        ME_Opcion[0]->setText(ME_Multiple->isChecked() ? ME_Respuesta->toPlainText() : QString());
    }
    applyMultiple();
    emit changed(Change::Multiple);
}

void RecordPanel::applyMultiple() {
    // The options can be edited only outside basic mode and while Multiple is checked.
    for (int k = 1; k < rec::OptionCount; ++k)
        ME_Opcion[std::size_t(k)]->setEnabled(!basic_ && ME_Multiple->isChecked());
    ME_Opcion[0]->setEnabled(!basic_ && ME_Multiple->isChecked());
}

// Basic mode hides the data panel, the Multiple box and the classification field, and disables the
// options.
void RecordPanel::setBasicMode(bool basic) {
    basic_ = basic;
    Panel_Datos->setVisible(!basic);
    ME_Multiple->setVisible(!basic);
    classificationLabel_->setVisible(!basic);
    ME_Clasificacion->setVisible(!basic);
    applyMultiple();
}

void RecordPanel::toggleMultiple() {
    // Ignored while the box is hidden or disabled or the panel is disabled. setChecked emits no
    // clicked, so the click handling is called directly.
    if (!ME_Multiple->isVisible() || !ME_Multiple->isEnabled() || !isEnabled()) return;
    ME_Multiple->setChecked(!ME_Multiple->isChecked());
    multipleClicked();
}

void RecordPanel::clearFields() {
    // With no noted texts, every number and time field counts as touched until showRecord notes
    // them again.
    shownTexts_.clear();
    // Undoes the wider limit that showRecord may have given a long stored number.
    for (QLineEdit* l : {ME_Nivel, ME_PregTot, ME_PregOK})
        l->setMaxLength(NumberDigits);
    for (QLineEdit* l : {ME_Tema, ME_Nivel, ME_PregTot, ME_PregOK, ME_Historico, ME_Clasificacion})
        l->clear();
    for (QLineEdit* l : ME_Opcion)
        l->clear();
    ME_Pregunta->clear();
    ME_Respuesta->clear();
    // An empty panel shows the current moment in both time fields.
    const QString now = dateText(QDateTime::currentDateTime());
    ME_HoraPregunta->setText(now);
    ME_HoraNovato->setText(now);
    // Every check box among the panel's descendants is unchecked, Multiple included.
    for (QCheckBox* b : findChildren<QCheckBox*>())
        b->setChecked(false);
    ME_NumRegistro->clear();
}

void RecordPanel::showRecord(const ShownRecord& shown) {
    // Set for the whole call and restored on return, so filling emits no changed.
    const QScopedValueRollback quiet(filling_, true);
    number_ = shown.number;
    shown_ = shown.record;
    // Record 0 means none: the fields are emptied, both baselines become false and the panel is
    // disabled.
    if (number_ == 0) {
        clearFields();
        basicBaseline_ = extendedBaseline_ = false;
        setEnabled(false);
    } else {
        setEnabled(true);
        const QuestionRecord& r = shown.record;
        basicBaseline_ = r.VocBasico;
        extendedBaseline_ = r.VocExt;
        ME_NumRegistro->setText(QString::number(number_));
        ME_Tema->setText(r.Tema);
        ME_Pregunta->setPlainText(r.Pregunta);
        ME_Respuesta->setPlainText(r.Respuesta);
        ME_Multiple->setChecked(r.Multiple);
        for (int k = 0; k < rec::OptionCount; ++k)
            ME_Opcion[std::size_t(k)]->setText(r.Opcion[std::size_t(k)]);
        // A stored number is shown whole, however long: the practice counts answers up
        // to 255, and a field cut to its typing limit would save the cut value back.
        for (const auto& [field, value] :
             {std::pair{ME_Nivel, r.Nivel}, std::pair{ME_PregTot, r.PregTot},
              std::pair{ME_PregOK, r.PregOK}}) {
            const QString text = QString::number(value);
            // Example: 255 gives "255", so the limit becomes 3; 7 gives "7", and the limit stays
            // 2.
            field->setMaxLength(std::max(NumberDigits, int(text.size())));
            field->setText(text);
        }
        ME_ForzarRespuesta->setChecked(r.ForzarRespuesta);
        ME_Historico->setText(r.Historico);
        ME_HoraPregunta->setText(timeText(r.HoraPregunta));
        ME_Novato->setChecked(r.Novato);
        ME_HoraNovato->setText(timeText(r.HoraNovato));
        ME_VocBasico->setChecked(r.VocBasico);
        ME_VocExt->setChecked(r.VocExt);
        ME_YaEstudiado->setChecked(r.YaEstudiado);
        ME_MostrarImagen->setChecked(r.MostrarImagen);
        ME_Comentario->setChecked(r.Comentario);
        ME_NoPreguntar->setChecked(r.NoPreguntar);
        ME_Clasificacion->setText(r.Clasificacion);
        shownTexts_.clear();
        // The texts as filled. untouched() compares against them, so a field the person leaves
        // alone is not parsed on save.
        for (QLineEdit* l : {ME_Nivel, ME_PregTot, ME_PregOK, ME_HoraPregunta, ME_HoraNovato})
            shownTexts_.insert(l, l->text());
        // A long option reads from its start, not from where the text was put in.
        for (QLineEdit* field : findChildren<QLineEdit*>())
            field->setCursorPosition(0);
    }
    applyMultiple();
    // The picture is shown only for a real record.
    setPicture(number_ == 0 ? QString() : shown.picture);
}

const RecordPanel::NumberRow& RecordPanel::numberRow(NumberField field) const {
    return numbers_[std::size_t(field)];
}

QLineEdit* RecordPanel::numberBox(NumberField field) const {
    return numberRow(field).box;
}

QLabel* RecordPanel::numberLabel(NumberField field) const {
    return numberRow(field).label;
}

std::optional<QuestionRecord> RecordPanel::edited(NumberField* problem) const {
    // Starts from the shown record, so members the panel does not show keep their stored values.
    QuestionRecord r = shown_;
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        const NumberRow& n = numbers_[i];
        // A number nobody touched keeps its stored value, whatever the typing limit.
        if (untouched(n.box)) continue;
        // When recordNumber gives no value, the whole read is refused and `problem`, if given,
        // names the field by its index.
        const std::optional<int> value = recordNumber(n.box->text());
        if (!value) {
            if (problem) *problem = NumberField(i);
            return std::nullopt;
        }
        r.*n.value = *value;
    }
    // Each text is cut to its record capacity.
    r.Tema = ME_Tema->text().left(rec::TemaCapacity);
    r.Pregunta = ME_Pregunta->toPlainText().left(rec::TextCapacity);
    r.Respuesta = ME_Respuesta->toPlainText().left(rec::TextCapacity);
    r.Multiple = ME_Multiple->isChecked();
    for (int k = 0; k < rec::OptionCount; ++k)
        r.Opcion[std::size_t(k)] = ME_Opcion[std::size_t(k)]->text().left(rec::TextCapacity);
    r.ForzarRespuesta = ME_ForzarRespuesta->isChecked();
    r.Historico = ME_Historico->text().left(rec::HistoricoCapacity);
    // The times are shown to the second; untouched, they keep their stored value whole.
    if (!untouched(ME_HoraPregunta))
        r.HoraPregunta = timeValue(ME_HoraPregunta->text(), shown_.HoraPregunta);
    r.Novato = ME_Novato->isChecked();
    if (!untouched(ME_HoraNovato))
        r.HoraNovato = timeValue(ME_HoraNovato->text(), shown_.HoraNovato);
    r.VocBasico = ME_VocBasico->isChecked();
    r.VocExt = ME_VocExt->isChecked();
    r.YaEstudiado = ME_YaEstudiado->isChecked();
    r.MostrarImagen = ME_MostrarImagen->isChecked();
    r.Comentario = ME_Comentario->isChecked();
    r.NoPreguntar = ME_NoPreguntar->isChecked();
    r.Clasificacion = ME_Clasificacion->text().left(rec::ClasificacionCapacity);
    // Both picture position fields are always written as 0 here.
    r.ImagenPos = 0;
    r.ImagenTam = 0;
    return r;
}

bool RecordPanel::untouched(const QLineEdit* field) const {
    // A field counts as untouched only when it was noted and its text equals the noted one. Typing
    // "12" back over a shown "12" still counts as untouched.
    const auto shown = shownTexts_.constFind(field);
    return shown != shownTexts_.constEnd() && *shown == field->text();
}

void RecordPanel::setPicture(const QString& path) {
    picture_ = path;
    // Read through QImage: the working picture file keeps its name while its contents
    // change from record to record, and a cached pixmap would show the old one.
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    // An empty path, a missing file or an unreadable one all give a null image, and the label is
    // cleared and hidden.
    if (image.isNull())
        ME_Imagen->clearPicture();
    else
        ME_Imagen->setPicture(image);
    ME_Imagen->setVisible(!image.isNull());
    if (ME_Borrar_imagen)
        ME_Borrar_imagen->setEnabled(!path.isEmpty() && ME_Cargar_Imagen->isEnabled());
    // In the window, Clear is enabled whenever a path is set.
    if (Btn_Ed_LimpiarImagen) Btn_Ed_LimpiarImagen->setEnabled(!path.isEmpty());
}

void RecordPanel::takeVocabularyBaseline() {
    // Called after a done save, so the next vocabulary count compares against the marks just
    // stored.
    basicBaseline_ = ME_VocBasico->isChecked();
    extendedBaseline_ = ME_VocExt->isChecked();
}

QList<QWidget*> RecordPanel::textFields() const {
    QList<QWidget*> fields{ME_Tema,       ME_Pregunta,     ME_Respuesta, ME_Nivel,
                           ME_PregTot,    ME_PregOK,       ME_Historico, ME_HoraPregunta,
                           ME_HoraNovato, ME_Clasificacion};
    for (QLineEdit* l : ME_Opcion)
        fields << l;
    return fields;
}

bool RecordPanel::textFieldFocused() const {
    // True when any text field, options included, has the focus.
    for (QWidget* w : textFields())
        if (w->hasFocus()) return true;
    return false;
}

bool RecordPanel::typeCharacter(QChar c) {
    // The question and answer boxes are tried first, then the options. Option 1 is read-only, so a
    // character is never typed there. Any other focused field returns false.
    for (QPlainTextEdit* m : {ME_Pregunta, ME_Respuesta})
        if (m->hasFocus()) return typeAtCaret(*m, c);
    for (QLineEdit* l : ME_Opcion)
        if (l->hasFocus()) {
            if (l->isReadOnly() || !l->isEnabled()) return false;
            return typeAtCaret(*l, c);
        }
    return false;
}

} // namespace tessera
