/*
 * Lays out and updates the practice page's widgets. The question column holds the question, either
 * a typed answer box or up to OptionCount clickable options, the solution, the yes/no judgement
 * and the command buttons. The side column holds the picture or book title, the record's details
 * and ticks, and the option format chooser. Callers reveal the parts step by step through
 * showQuestion, showAnswerBox or showOptions, chooseOption, showSolution and askJudgement. The
 * page reports option clicks, the chosen format and Enter in the answer box through signals.
 * Positions follow the content: options take one or two lines, the solution and judgement move
 * under them, and long texts shrink or end in an ellipsis.
 */
#include "forms/pages/practicepage.h"

#include "forms/picturelabel.h"
#include "shell/settings.h"
#include "study/practice.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>

namespace tessera {

namespace {

// The question column on the left, the picture and the details on the right.
constexpr int ColumnLeft = 16, ColumnWidth = 410;
// The side column starts 12 pixels right of the question column: 16 + 410 + 12 = 438.
constexpr int SideLeft = 438, SideWidth = 240;
constexpr int AnswerTop = 160;
// OptionStep is an option's height plus a 2-pixel gap; layOutOptions uses the same gap when it
// stacks options of one or two lines.
constexpr int OptionHeight = 22, OptionStep = 24, TwoLineHeight = 38, OptionPadding = 8;
// The options end where the solution and the judgement still fit above the buttons.
constexpr int OptionsBottom = 332;
// The typed answer box's height; with AnswerTop it sets where the solution goes when there are no
// options.
constexpr int OpenAnswerHeight = 72;
constexpr int SolutionHeight = 56;
constexpr int ButtonsTop = 458;
constexpr int JudgementHeight = 28;
// Each detail row, caption and value alike, is this many pixels high.
constexpr int DetailRow = 14;
// The captions' column at most: the values keep the rest for a whole date and time.
constexpr int CaptionWidth = 110, CaptionGap = 6;

// A chosen option: font colour 16711680 on background 15780518 (Windows colours).
const QColor ChosenText(0, 0, 255);
// The chosen option is painted in these colours, and its border is this background darkened.
const QColor ChosenBackground(166, 202, 240);

// Every rule selects by object name, or by the "caption" property set on the detail captions; a
// widget whose name changes loses its style.
const char* const PageStyle = R"(
QLabel#L_Pregunta, QLabel#L_Respuesta, QLabel#L_Solucion, QLabel#L_Correcto,
QLabel#L_FormatoRespuestasMultiples { color: #6a5028; font-weight: bold; }
QLabel#Pregunta { background: #fffef8; border: 1px solid #d9ccad; border-radius: 4px;
  padding: 6px 8px; color: #2c2418; }
QLabel#Solucion { background: #f2f7ec; border: 1px solid #b7cc9f; border-radius: 4px;
  padding: 5px 8px; color: #27361a; }
QPlainTextEdit#Respuesta { background: #ffffff; border: 1px solid #cdbd97; border-radius: 4px;
  padding: 2px 4px; color: #2c2418; }
QPlainTextEdit#Respuesta[readOnly="true"] { background: #f7f2e6; color: #5a4c36; }
QPlainTextEdit#Respuesta:focus { border: 1px solid #b08a48; }
QFrame#Marco_Imagen { background: #f8f3e6; border: 1px solid #d9ccad; border-radius: 4px; }
QLabel#L_TituloLibro { color: #7a6440; }
QLabel#L_Practica_Inicio { color: #8a7550; font-style: italic; }
QWidget#Panel_Detalles QLabel { color: #3c3020; }
QWidget#Panel_Detalles QLabel[caption="true"] { color: #7a6440; }
QWidget#Panel_Detalles QLabel:disabled { color: #b0a488; }
QPushButton#Btn_Si { background: #e7f1de; border: 1px solid #8fae78; border-radius: 4px;
  color: #24401a; font-weight: bold; }
QPushButton#Btn_Si:hover { background: #d9ebcb; }
QPushButton#Btn_No { background: #f7e3dc; border: 1px solid #c2907e; border-radius: 4px;
  color: #5a2416; font-weight: bold; }
QPushButton#Btn_No:hover { background: #f1d3c8; }
QPushButton#Btn_Si:focus, QPushButton#Btn_No:focus { border-width: 2px; }
QPushButton#Btn_Si:disabled, QPushButton#Btn_No:disabled { background: #f1ede4;
  border-color: #d6cdb8; color: #b3a78e; }
)";

// The object name is what the page style sheet matches on.
QLabel* caption(QWidget* parent, const char* name, const char* text, const QRect& geometry) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, const QRect& geometry) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    // Buttons take no focus, so a click leaves the focus where it was; Btn_Si and Btn_No are given
    // StrongFocus back in buildQuestionColumn.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A long option takes a second line when there is room for it; what still does not fit
// ends in an ellipsis (the whole text is the label's hint).
QStringList optionLines(const QString& text, const QFont& font, int width, int lines) {
    // With one line allowed, or a text that fits, the result is a single elided line. Otherwise
    // QTextLayout breaks the first line at a word boundary within the width, and textLength says
    // how many characters it took. The rest, trimmed, becomes the second line and is elided if
    // still too long.
    const QFontMetrics metrics(font);
    if (lines < 2 || metrics.horizontalAdvance(text) <= width)
        return {metrics.elidedText(text, Qt::ElideRight, width)};
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    layout.endLayout();
    const int cut = first.textLength();
    return {text.left(cut).trimmed(),
            metrics.elidedText(text.mid(cut).trimmed(), Qt::ElideRight, width)};
}

// The height the text takes, wrapped in the label's room, in the given letters.
int wrappedHeight(const QLabel& label, const QFont& font, const QString& text) {
    // A height of 100000 acts as unbounded room, so boundingRect returns the full wrapped height
    // for the label's contents width.
    const QRect room(0, 0, label.contentsRect().width(), 100000);
    return QFontMetrics(font)
        .boundingRect(room, int(label.alignment()) | Qt::TextWordWrap, text)
        .height();
}

// A text wrapped in its label: in the label's own letters when it fits, else in smaller
// ones down to `smallest`; what still does not fit is cut after the last words that do,
// with an ellipsis, and the hint tells it whole.
void showWrapped(QLabel& label, const QString& text, const QFont& own, qreal smallest) {
    // The font shrinks in 0.5-point steps while the next step stays at or above `smallest` and the
    // text is still too tall. For example, 11.2 with smallest 10 tries 10.7, then 10.2, and stops
    // because 9.7 would fall below 10.
    const int room = label.contentsRect().height();
    QFont font = own;
    while (font.pointSizeF() - 0.5 >= smallest && wrappedHeight(label, font, text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label.setFont(font);
    QString shown = text;
    if (wrappedHeight(label, font, text) > room) {
        // The longest beginning that fits with its ellipsis.
        const QChar ellipsis(0x2026);
        // Binary search: `fits` is a prefix length known to fit with its ellipsis (0 at first),
        // and `over` one known not to. They close in until they differ by one; a 200-character
        // text needs about eight measurements.
        qsizetype fits = 0, over = text.size();
        while (over - fits > 1) {
            const qsizetype middle = (fits + over) / 2;
            const QString tried = text.left(middle).trimmed() + ellipsis;
            (wrappedHeight(label, font, tried) <= room ? fits : over) = middle;
        }
        shown = text.left(fits).trimmed() + ellipsis;
    }
    label.setText(shown);
    // The tooltip carries the whole text even when nothing was cut.
    label.setToolTip(text);
}

QString twoDecimals(double days) {
    // Days with two decimals, e.g. 3.456 becomes "3.46".
    return QString::number(days, 'f', 2);
}

// A detail longer than its place (a long topic) ends in an ellipsis; the hint tells it whole.
void showDetail(QLabel& value, const QString& text) {
    // The text is elided to the label's current width, so the caller must set the geometry first,
    // as showDetails does.
    value.setText(value.fontMetrics().elidedText(text, Qt::ElideRight, value.width()));
    value.setToolTip(text);
}

} // namespace

OptionLabel::OptionLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void OptionLabel::setChosen(bool chosen) {
    chosen_ = chosen;
    update();
}

// The box and text are painted here instead of by QLabel. Chosen takes precedence over disabled,
// then hovered, so the chosen option keeps its colours after chooseOption disables every option.
// The text goes through optionLines, so twoLines_ decides whether it wraps.
void OptionLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill(255, 253, 247), border(224, 212, 184), ink(44, 36, 24);
    if (chosen_) {
        fill = ChosenBackground;
        border = ChosenBackground.darker(135);
        ink = ChosenText;
    } else if (!isEnabled()) {
        fill = QColor(250, 247, 240);
        ink = QColor(160, 148, 124);
    } else if (hovered_) {
        fill = QColor(255, 243, 214);
        border = QColor(216, 184, 120);
    }
    p.setPen(border);
    p.setBrush(fill);
    p.drawRoundedRect(box, 4, 4);
    p.setPen(ink);
    const QRect inside = rect().adjusted(OptionPadding, 0, -OptionPadding, 0);
    const QStringList lines = optionLines(text(), font(), inside.width(), twoLines_ ? 2 : 1);
    p.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter, lines.join(QLatin1Char('\n')));
}

void OptionLabel::setTwoLines(bool two) {
    twoLines_ = two;
    update();
}

void OptionLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    // A disabled option emits nothing.
    if (isEnabled()) emit clicked();
}

void OptionLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    hovered_ = true;
    update();
}

void OptionLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    hovered_ = false;
    update();
}

// The style sheet is set before the widgets are made, and resetToIdle leaves the page in its
// waiting state.
void PracticePage::build() {
    setStyleSheet(QLatin1String(PageStyle));
    buildQuestionColumn();
    buildDetailColumn();
    resetToIdle();
}

void PracticePage::buildQuestionColumn() {
    L_Pregunta = caption(this, "L_Pregunta", "Pregunta:", QRect(ColumnLeft, 28, 200, 16));
    Pregunta = label(this, QString(), QRect(ColumnLeft, 45, ColumnWidth, 90),
                     Qt::AlignLeft | Qt::AlignVCenter);
    Pregunta->setObjectName(QStringLiteral("Pregunta"));
    Pregunta->setWordWrap(true);
    Pregunta->setTextFormat(Qt::PlainText);
    // questionFont_ is 12% larger than the page's font. showQuestion starts from it for each
    // question, so one shrunk question does not carry its size to the next.
    questionFont_ = Pregunta->font();
    questionFont_.setPointSizeF(questionFont_.pointSizeF() * 1.12);
    Pregunta->setFont(questionFont_);

    L_Respuesta = caption(this, "L_Respuesta", "Respuesta:", QRect(ColumnLeft, 142, 200, 16));
    Respuesta = new QPlainTextEdit(this);
    Respuesta->setObjectName(QStringLiteral("Respuesta"));
    Respuesta->setGeometry(ColumnLeft, AnswerTop, ColumnWidth, OpenAnswerHeight);
    Respuesta->setTabChangesFocus(true);
    Respuesta->installEventFilter(this);
    // The options are made once at even OptionStep spacing; layOutOptions moves and resizes them
    // per question. The signal counts options from 1.
    for (int k = 0; k < OptionCount; ++k) {
        auto* option = new OptionLabel(this);
        option->setObjectName(QStringLiteral("L_Opcion%1").arg(k + 1));
        option->setGeometry(ColumnLeft, AnswerTop + OptionStep * k, ColumnWidth, OptionHeight);
        connect(option, &OptionLabel::clicked, this, [this, k] { emit optionClicked(k + 1); });
        L_Opcion[std::size_t(k)] = option;
    }

    // The y of 0 is provisional: placeAnswerArea, at the end of this method, puts the solution and
    // judgement in place.
    L_Solucion = caption(this, "L_Solucion", "Solución:", QRect(ColumnLeft, 0, 200, 16));
    Solucion = label(this, QString(), QRect(ColumnLeft, 0, ColumnWidth, SolutionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter);
    Solucion->setObjectName(QStringLiteral("Solucion"));
    Solucion->setWordWrap(true);
    Solucion->setTextFormat(Qt::PlainText);
    Solucion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_Correcto = caption(this, "L_Correcto", "¿Correcto?", QRect(ColumnLeft, 0, 96, 28));
    L_Correcto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Btn_Si = button(this, "Btn_Si", "Sí", QRect(ColumnLeft + 100, 0, 96, 28));
    Btn_No = button(this, "Btn_No", "No", QRect(ColumnLeft + 204, 0, 96, 28));
    // The judgement is given with the keys too: the focused button takes Enter or Space.
    Btn_Si->setFocusPolicy(Qt::StrongFocus);
    Btn_No->setFocusPolicy(Qt::StrongFocus);
    Btn_Si->setAutoDefault(true);
    Btn_No->setAutoDefault(true);
    // The answer box ends at 160 + 72 = 232, so the solution caption starts at 240 and the
    // solution text at 257.
    placeAnswerArea(AnswerTop + OpenAnswerHeight);

    // The idle hint stands over the answer area; showQuestion hides it.
    L_Practica_Inicio = label(this, QStringLiteral("Pulsa 'Comenzar' para empezar a practicar."),
                              QRect(ColumnLeft, 170, ColumnWidth, 60), Qt::AlignCenter);
    L_Practica_Inicio->setObjectName(QStringLiteral("L_Practica_Inicio"));
    L_Practica_Inicio->setWordWrap(true);
    QFont hint = L_Practica_Inicio->font();
    hint.setPointSizeF(hint.pointSizeF() * 1.15);
    L_Practica_Inicio->setFont(hint);

    Btn_SaltarPregunta =
        button(this, "Btn_SaltarPregunta", "Saltar preg.", QRect(ColumnLeft, ButtonsTop, 100, 28));
    Btn_Editar_Reg =
        button(this, "Btn_Editar_Reg", "Editar reg.", QRect(ColumnLeft + 106, ButtonsTop, 100, 28));
    Btn_Comenzar = button(this, "Btn_Comenzar", "Comenzar",
                          QRect(ColumnLeft + ColumnWidth - 206, ButtonsTop, 100, 28));
    Btn_Comenzar->setEnabled(false);
    Btn_Terminar = button(this, "Btn_Terminar", "Terminar",
                          QRect(ColumnLeft + ColumnWidth - 100, ButtonsTop, 100, 28));
    QFont strong = Btn_Comenzar->font();
    strong.setBold(true);
    Btn_Comenzar->setFont(strong);
}

void PracticePage::buildDetailColumn() {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Marco_Imagen"));
    // The frame holds both the picture and the book title; showPicture and showBookTitle show one
    // at a time.
    frame->setGeometry(SideLeft, 28, SideWidth, 124);
    Imagen = new PictureLabel(frame);
    Imagen->setGeometry(frame->rect().adjusted(3, 3, -3, -3));
    Imagen->setObjectName(QStringLiteral("Imagen"));
    L_TituloLibro =
        label(frame, QString(), frame->rect().adjusted(10, 8, -10, -8), Qt::AlignCenter);
    L_TituloLibro->setObjectName(QStringLiteral("L_TituloLibro"));
    L_TituloLibro->setWordWrap(true);
    QFont title = L_TituloLibro->font();
    title.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    title.setItalic(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    L_TituloLibro->setFont(title);

    Panel_Detalles = new QWidget(this);
    Panel_Detalles->setObjectName(QStringLiteral("Panel_Detalles"));
    Panel_Detalles->setGeometry(SideLeft, 160, SideWidth, 268);
    QFont small = Panel_Detalles->font();
    small.setPointSizeF(small.pointSizeF() * 0.86);
    Panel_Detalles->setFont(small);
    // Each entry is the object-name suffix and the caption. The order must follow the Detail
    // enumeration, because index d addresses detailCaptions, detailValues and the texts in
    // showDetails, and Historico picks its font by index.
    static const char* const Names[DetailCount][2] = {{"Registros", "Registros:"},
                                                      {"NumRegistro", "Registro nº:"},
                                                      {"Nivel", "Nivel:"},
                                                      {"Tema", "Tema:"},
                                                      {"Clasificacion", "Clasificación:"},
                                                      {"VocBasico", "Voc. básico:"},
                                                      {"VocExt", "Voc. extendido:"},
                                                      {"Historico", "Histórico:"},
                                                      {"HoraPregunta", "Hora preg.:"},
                                                      {"PregTot", "Preg. totales:"},
                                                      {"PregOK", "Preg. correctas:"},
                                                      {"Peso", "Peso:"},
                                                      {"Limite", "Límite:"},
                                                      {"Pool", "Pool:"},
                                                      {"Ant", "Antig.:"},
                                                      {"Nuevos", "Nuevos:"}};
    QFont mono = small;
    mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    for (int d = 0; d < DetailCount; ++d) {
        auto* name = new QLabel(QString::fromUtf8(Names[d][1]), Panel_Detalles);
        name->setObjectName(QStringLiteral("L_Pr_") + QLatin1String(Names[d][0]));
        name->setProperty("caption", true);
        auto* value = new QLabel(Panel_Detalles);
        value->setObjectName(QStringLiteral("Pr_") + QLatin1String(Names[d][0]));
        value->setTextFormat(Qt::PlainText);
        // Only the history value is set in the monospace font.
        if (d == Historico) value->setFont(mono);
        detailCaptions[std::size_t(d)] = name;
        detailValues[std::size_t(d)] = value;
    }
    const auto tick = [this](const char* name, const char* text) {
        auto* box = new QCheckBox(QString::fromUtf8(text), Panel_Detalles);
        box->setObjectName(QLatin1String(name));
        // They show the record; the record is changed in the editor.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    CB_Pr_VocBasico = tick("CB_Pr_VocBasico", "Voc. básico");
    CB_Pr_VocExt = tick("CB_Pr_VocExt", "Voc. extendido");
    CB_Pr_YaEstudiado = tick("CB_Pr_YaEstudiado", "Ya estudiado");
    CB_Pr_ForzarRespuesta = tick("CB_Pr_ForzarRespuesta", "Forzar respuesta");

    L_FormatoRespuestasMultiples =
        caption(this, "L_FormatoRespuestasMultiples",
                "Formato de las opciones:", QRect(SideLeft, ButtonsTop - 20, SideWidth, 16));
    CB_FormatoRespuestasMultiples = new QComboBox(this);
    CB_FormatoRespuestasMultiples->setObjectName(QStringLiteral("CB_FormatoRespuestasMultiples"));
    CB_FormatoRespuestasMultiples->setGeometry(SideLeft, ButtonsTop, SideWidth, 28);
    CB_FormatoRespuestasMultiples->setFocusPolicy(Qt::NoFocus);
    // Five formats, so combo index = format − 1.
    for (int format = 1; format <= 5; ++format)
        CB_FormatoRespuestasMultiples->addItem(optionLabelRow(format));
    // settingFormat_ silences the signal while setFormat moves the combo itself. An index of −1,
    // as when the combo has no current item, is ignored.
    connect(CB_FormatoRespuestasMultiples, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!settingFormat_ && i >= 0) emit formatChosen(i + 1);
    });
}

// The solution and the judgement follow the answer box or the options.
void PracticePage::placeAnswerArea(int bottom) {
    // The caption goes 8 pixels under `bottom`, and the text 17 pixels under the caption: its
    // 16-pixel height plus 1.
    const int top = bottom + 8;
    L_Solucion->move(ColumnLeft, top);
    Solucion->setGeometry(ColumnLeft, top + 17, ColumnWidth, SolutionHeight);
    placeJudgement();
}

// The judgement right under the solution.
void PracticePage::placeJudgement() {
    // geometry().bottom() is y + height − 1. With Solucion at 257 and 56 high, the bottom is 312,
    // so the judgement row goes to 322.
    const int judgement = Solucion->geometry().bottom() + 1 + 9;
    for (QWidget* w : {static_cast<QWidget*>(L_Correcto), static_cast<QWidget*>(Btn_Si),
                       static_cast<QWidget*>(Btn_No)})
        w->move(w->x(), judgement);
}

// Every question part is hidden, the buttons are off, the details are empty, and the book title is
// shown.
void PracticePage::resetToIdle() {
    hideQuestion();
    Btn_Terminar->setEnabled(false);
    enableQuestionButtons(false);
    clearDetails();
    showBookTitle();
    L_Practica_Inicio->show();
}

void PracticePage::setBookTitle(const QString& title) {
    bookTitle_ = title;
    L_TituloLibro->setText(title);
}

void PracticePage::setFormat(int format) {
    settingFormat_ = true;
    // Out-of-range formats are clamped to 1–5: 0 becomes index 0, and 7 becomes index 4.
    CB_FormatoRespuestasMultiples->setCurrentIndex(std::clamp(format, 1, 5) - 1);
    settingFormat_ = false;
}

void PracticePage::hideQuestion() {
    for (QWidget* w : {static_cast<QWidget*>(L_Pregunta), static_cast<QWidget*>(Pregunta),
                       static_cast<QWidget*>(L_Respuesta), static_cast<QWidget*>(Respuesta),
                       static_cast<QWidget*>(L_Solucion), static_cast<QWidget*>(Solucion),
                       static_cast<QWidget*>(L_Correcto), static_cast<QWidget*>(Btn_Si),
                       static_cast<QWidget*>(Btn_No)})
        w->hide();
    for (OptionLabel* option : L_Opcion) {
        option->hide();
        // Options are also unmarked, so the next question starts with none chosen.
        option->setChosen(false);
    }
    Btn_Si->setEnabled(false);
    Btn_No->setEnabled(false);
    Pregunta->clear();
    Solucion->clear();
}

void PracticePage::showQuestion(const QString& text) {
    L_Practica_Inicio->hide();
    // A long question is set smaller, down to the page's own letters, before it is cut.
    showWrapped(*Pregunta, text, questionFont_, font().pointSizeF());
    L_Pregunta->show();
    Pregunta->show();
}

void PracticePage::showPicture(const QImage& picture) {
    L_TituloLibro->hide();
    Imagen->parentWidget()->show();
    Imagen->setPicture(picture);
    Imagen->show();
}

void PracticePage::hidePictureArea() {
    // Hides the whole frame, so neither the picture nor the title shows.
    Imagen->parentWidget()->hide();
}

void PracticePage::showBookTitle() {
    Imagen->clearPicture();
    Imagen->hide();
    Imagen->parentWidget()->show();
    L_TituloLibro->show();
}

void PracticePage::showAnswerLabel() {
    L_Respuesta->show();
}

void PracticePage::showAnswerBox() {
    Respuesta->clear();
    Respuesta->setReadOnly(false);
    // The box returns to its open-answer size, and the solution moves back under it, since options
    // may have placed it lower.
    Respuesta->setGeometry(ColumnLeft, AnswerTop, ColumnWidth, OpenAnswerHeight);
    placeAnswerArea(AnswerTop + OpenAnswerHeight);
    Respuesta->show();
    Respuesta->setFocus(Qt::OtherFocusReason);
}

QString PracticePage::typedAnswer() const {
    return Respuesta->toPlainText();
}

void PracticePage::showOptions(const std::array<QString, OptionCount>& texts, int format) {
    // The texts are kept for relabelOptions, layOutOptions and chooseOption. An empty text hides
    // its option and takes no room.
    optionTexts_ = texts;
    Respuesta->clear();
    Respuesta->hide();
    for (int k = 0; k < OptionCount; ++k) {
        OptionLabel* option = L_Opcion[std::size_t(k)];
        option->setChosen(false);
        option->setEnabled(true);
        option->setVisible(!texts[std::size_t(k)].isEmpty());
    }
    relabelOptions(format);
}

// Each option on one line, or on two when it is long and all of them still fit.
void PracticePage::layOutOptions() {
    // The same text width paintEvent gets: the option's width less the padding on both sides.
    const int width = ColumnWidth - 2 * OptionPadding;
    const auto heights = [&](bool allowTwo) {
        std::array<int, OptionCount> h{};
        for (int k = 0; k < OptionCount; ++k) {
            OptionLabel* option = L_Opcion[std::size_t(k)];
            const bool two =
                allowTwo && QFontMetrics(option->font()).horizontalAdvance(option->text()) > width;
            h[std::size_t(k)] = two ? TwoLineHeight : OptionHeight;
        }
        return h;
    };
    // Each visible option adds its height and a 2-pixel gap, and the last gap is taken off. Four
    // one-line options end at 160 + 4×24 − 2 = 254; with one of them on two lines, at 270.
    const auto bottomOf = [&](const std::array<int, OptionCount>& h) {
        int top = AnswerTop;
        for (int k = 0; k < OptionCount; ++k)
            if (!optionTexts_[std::size_t(k)].isEmpty()) top += h[std::size_t(k)] + 2;
        return top - 2;
    };
    std::array<int, OptionCount> h = heights(true);
    // Two lines are allowed for all long options or for none. If they would pass OptionsBottom,
    // every option falls back to one elided line.
    if (bottomOf(h) > OptionsBottom) h = heights(false);
    int top = AnswerTop;
    for (int k = 0; k < OptionCount; ++k) {
        OptionLabel* option = L_Opcion[std::size_t(k)];
        option->setGeometry(ColumnLeft, top, ColumnWidth, h[std::size_t(k)]);
        option->setTwoLines(h[std::size_t(k)] == TwoLineHeight);
        if (!optionTexts_[std::size_t(k)].isEmpty()) top += h[std::size_t(k)] + 2;
    }
    // With no visible option, the solution still starts one option's height below AnswerTop: 182.
    placeAnswerArea(std::max(bottomOf(h), AnswerTop + OptionHeight));
}

void PracticePage::relabelOptions(int format) {
    for (int k = 0; k < OptionCount; ++k) {
        const QString& text = optionTexts_[std::size_t(k)];
        OptionLabel* option = L_Opcion[std::size_t(k)];
        // optionCaption builds the label from the format and the 1-based position, while the
        // tooltip keeps the bare text.
        option->setText(text.isEmpty() ? QString() : optionCaption(format, k + 1, text));
        option->setToolTip(text);
    }
    layOutOptions();
}

// The position counts from 1 and must be within 1–OptionCount. Disabling every option fixes the
// choice, and copying its text into Respuesta makes typedAnswer return it.
void PracticePage::chooseOption(int position) {
    for (int k = 0; k < OptionCount; ++k) {
        OptionLabel* option = L_Opcion[std::size_t(k)];
        option->setChosen(k + 1 == position);
        option->setEnabled(false);
    }
    Respuesta->setPlainText(optionTexts_[std::size_t(position - 1)]);
}

void PracticePage::showSolutionLabel() {
    L_Solucion->show();
}

void PracticePage::showSolution(const QString& text) {
    // A long solution takes the room down to the judgement above the buttons.
    const int margins = Solucion->height() - Solucion->contentsRect().height();
    const int room = ButtonsTop - 8 - JudgementHeight - 9 - Solucion->y();
    const int needed = wrappedHeight(*Solucion, Solucion->font(), text) + margins;
    Solucion->resize(ColumnWidth,
                     std::clamp(needed, SolutionHeight, std::max(room, SolutionHeight)));
    // The judgement is moved after the resize. showWrapped then uses the label's own size as the
    // smallest, so the solution is never shrunk, only cut.
    placeJudgement();
    showWrapped(*Solucion, text, Solucion->font(), Solucion->font().pointSizeF());
    L_Solucion->show();
    Solucion->show();
}

void PracticePage::askJudgement(bool yes, bool no) {
    L_Correcto->show();
    Btn_Si->show();
    Btn_No->show();
    Btn_Si->setEnabled(yes);
    Btn_No->setEnabled(no);
    (yes ? Btn_Si : Btn_No)->setFocus(Qt::OtherFocusReason);
}

void PracticePage::enableQuestionButtons(bool on) {
    Btn_SaltarPregunta->setEnabled(on);
    Btn_Editar_Reg->setEnabled(on);
}

void PracticePage::showDetails(const PracticeDetails& d, bool basic) {
    // Each running figure is shown as current/start, e.g. "12/40".
    const auto pair = [](auto current, auto start) {
        return QStringLiteral("%1/%2").arg(current).arg(start);
    };
    std::array<QString, DetailCount> text;
    text[Registros] = pair(d.selectedRecords, d.bookRecords);
    text[NumRegistro] = QString::number(d.record);
    text[Nivel] = QString::number(d.level);
    text[Tema] = d.tema;
    text[Clasificacion] = d.clasificacion;
    text[VocBasico] = QString::number(d.basicVocabulary);
    text[VocExt] = QString::number(d.extendedVocabulary);
    text[Historico] = d.historico;
    text[HoraPregunta] = d.lastAnswer;
    text[PregTot] = QString::number(d.asked);
    text[PregOK] = QString::number(d.right);
    text[Peso] = QString::number(d.weight);
    text[Limite] = QString::number(d.limit);
    text[Pool] = pair(d.pool, d.poolStart);
    text[Ant] = pair(twoDecimals(d.age), twoDecimals(d.ageStart));
    text[Nuevos] = pair(d.newAskable, d.newAskableStart);

    // The basic mode keeps what a learner reads: how many records, which one, its topic.
    const auto inBasic = [](int detail) {
        return detail == Registros || detail == NumRegistro || detail == Tema;
    };
    int row = 0;
    // The caption width is measured on each call, so it follows the texts' current sizes.
    const int captions = captionColumn();
    for (int k = 0; k < DetailCount; ++k) {
        QLabel* name = detailCaptions[std::size_t(k)];
        QLabel* value = detailValues[std::size_t(k)];
        // Hidden details take no row, so basic mode stacks its three rows at 0, 14 and 28. Their
        // values are still filled.
        const bool shown = !basic || inBasic(k);
        name->setVisible(shown);
        value->setVisible(shown);
        if (shown) {
            name->setGeometry(0, row * DetailRow, captions, DetailRow);
            value->setGeometry(captions + CaptionGap, row * DetailRow,
                               SideWidth - captions - CaptionGap, DetailRow);
            ++row;
        }
        // The value is set after its geometry, so the elision uses the new width.
        showDetail(*value, text[std::size_t(k)]);
    }
    const std::array<std::pair<QCheckBox*, bool>, 4> ticks = {
        {{CB_Pr_VocBasico, d.vocBasico},
         {CB_Pr_VocExt, d.vocExt},
         {CB_Pr_YaEstudiado, d.yaEstudiado},
         {CB_Pr_ForzarRespuesta, d.forzarRespuesta}}};
    for (const auto& [box, on] : ticks)
        box->setChecked(on);
    // The ticks go 6 pixels under the last shown row and are hidden in basic mode.
    placeTicks(row * DetailRow + 6, !basic);
    Panel_Detalles->setEnabled(true);
}

// Only the pool, age and new-record figures change, and the rows keep their place.
void PracticePage::showProgress(const PracticeDetails& d) {
    const std::array<std::pair<Detail, QString>, 3> figures = {
        {{Pool, QStringLiteral("%1/%2").arg(d.pool).arg(d.poolStart)},
         {Ant, twoDecimals(d.age) + QLatin1Char('/') + twoDecimals(d.ageStart)},
         {Nuevos, QStringLiteral("%1/%2").arg(d.newAskable).arg(d.newAskableStart)}}};
    for (const auto& [detail, text] : figures)
        showDetail(*detailValues[std::size_t(detail)], text);
}

// Every row is shown empty. The panel is disabled, so the style sheet's disabled colour applies to
// its labels.
void PracticePage::clearDetails() {
    int row = 0;
    const int captions = captionColumn();
    for (int k = 0; k < DetailCount; ++k) {
        QLabel* name = detailCaptions[std::size_t(k)];
        QLabel* value = detailValues[std::size_t(k)];
        value->clear();
        value->setToolTip(QString());
        name->show();
        value->show();
        name->setGeometry(0, row * DetailRow, captions, DetailRow);
        value->setGeometry(captions + CaptionGap, row * DetailRow,
                           SideWidth - captions - CaptionGap, DetailRow);
        ++row;
    }
    for (QCheckBox* box : {CB_Pr_VocBasico, CB_Pr_VocExt, CB_Pr_YaEstudiado, CB_Pr_ForzarRespuesta})
        box->setChecked(false);
    placeTicks(row * DetailRow + 6, true);
    Panel_Detalles->setEnabled(false);
}

// The captions take the width their texts need in the language of the moment, up to
// their column; the values have the rest.
int PracticePage::captionColumn() const {
    int widest = 0;
    for (const QLabel* name : detailCaptions)
        widest = std::max(widest, name->sizeHint().width());
    // The column is capped at 110: with a widest caption of 128, captions get 110 and values 240 −
    // 110 − 6 = 124.
    return std::min(widest, CaptionWidth);
}

// Two by two under the labels; the columns share the width as their captions in the
// language of the moment need it.
void PracticePage::placeTicks(int top, bool visible) {
    const std::array<QCheckBox*, 4> boxes = {CB_Pr_VocBasico, CB_Pr_VocExt, CB_Pr_YaEstudiado,
                                             CB_Pr_ForzarRespuesta};
    // The left column must hold boxes 0 and 2, and the right column boxes 1 and 3.
    const int leftNeeds = std::max(boxes[0]->sizeHint().width(), boxes[2]->sizeHint().width());
    const int rightNeeds = std::max(boxes[1]->sizeHint().width(), boxes[3]->sizeHint().width());
    const int spare = SideWidth - leftNeeds - rightNeeds;
    // When both columns fit, the left column gets half the spare width. Otherwise the width is
    // shared in proportion: needs of 150 and 150 give the left column 240 × 150 / 300 = 120.
    // std::max(1, …) avoids dividing by zero.
    const int left = spare >= 0 ? leftNeeds + spare / 2
                                : SideWidth * leftNeeds / std::max(1, leftNeeds + rightNeeds);
    for (int i = 0; i < 4; ++i) {
        const bool right = i % 2 == 1;
        // i / 2 is the row, 17 pixels apart, and i % 2 the column.
        boxes[std::size_t(i)]->setGeometry(right ? left : 0, top + (i / 2) * 17,
                                           right ? SideWidth - left : left, 17);
        boxes[std::size_t(i)]->setVisible(visible);
    }
}

bool PracticePage::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Z skips the question, as the menu says, rather than undoing the typing.
    if (watched == Respuesta && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
            // Ignoring the override tells the edit not to take the key, so Ctrl+Z reaches the
            // window's shortcut; returning true stops the edit from handling it itself.
            event->ignore();
            return true;
        }
    }
    if (watched == Respuesta && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter or Return in the answer box reports the answer instead of starting a new line;
        // every other key goes on to the base class.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit answerEntered();
            return true;
        }
    }
    return BookPage::eventFilter(watched, event);
}

} // namespace tessera
