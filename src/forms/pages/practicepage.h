#pragma once

#include "bookfiles/questionrecord.h"
#include "forms/pages/bookpage.h"
#include "forms/picturelabel.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QImage;
class QPlainTextEdit;
class QPushButton;

namespace tessera {

class Context;
class OpenBook;
class Practice;
struct PracticeDetails;

// One answer option of a multiple-choice question: "prefix. text", cut to its width with
// the whole text as its hint. A click chooses it; the chosen one keeps its colours when
// the options are disabled.
class OptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit OptionLabel(QWidget* parent);
    void setChosen(bool chosen);
    // A long text may take two lines.
    void setTwoLines(bool two);
    bool chosen() const { return chosen_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool chosen_ = false;
    bool hovered_ = false;
    bool twoLines_ = false;
};

// Page 4 of the open book. The practice: the question with its picture, the typed answer
// or the options, the solution and the person's judgement, and what the practice knows of
// the record on display. The page runs the practice through the engine's `Practice`; what
// the practice asks of the main window (its book controls held, "Saltar preg." in the
// menu, a page turned) goes out as signals the window connects.
class PracticePage : public BookPage {
    Q_OBJECT
public:
    static constexpr int Number = 4;
    static constexpr const char* Caption = "Práctica";
    static constexpr int OptionCount = 6;

    explicit PracticePage(Side side) : BookPage(side, Number, "Practica") {}

    void build();
    // The engine objects the practice runs on, and the page's buttons to their handlers.
    void attach(Context& ctx, OpenBook& book, Practice& practice);
    // A practice runs: the book stays on this page until it ends.
    bool running() const;
    // No practice running: nothing on display, the details empty, "Terminar", "Saltar
    // preg." and "Editar reg." off. "Comenzar" follows the topics ticked on page 3.
    void resetToIdle();
    // What the picture area shows when the question has no picture of its own.
    void setBookTitle(const QString& title);
    // The book's option format 1..5 in the format list, without counting as a change.
    void setFormat(int format);
    // A protected book keeps its option format: the list is off.
    void lockFormat(bool locked);
    // The character panel types into the answer box while it has the focus; false when
    // the box did not take it.
    bool typeCharacter(QChar c);
    // Back from editing the record on display: the question, solution and options as the
    // edit left the record (nothing when it could not be read), and the focus where the
    // practice waits.
    void showEditedRecord(const std::optional<QuestionRecord>& now);
    // While practising, Escape ends a practice whose question is not multiple choice, and
    // an option's label (or its number) chooses it; every other key waits.
    bool pageKey(int key, Qt::KeyboardModifiers modifiers) override;

public slots:
    // "Comenzar": on while ticked topics have something to ask and no practice runs.
    void setStartEnabled(bool on);
    // "Practicar" on the topics page: the practice starts here, and goes back there at its end.
    void Btn_PracticarClick();
    // "Saltar preg." of the page and of the book menu.
    void Submenu_Libro_SaltarPreguntaClick();

signals:
    // Enter in the answer box (the box itself never takes a line break).
    void answerEntered();
    // Option label k = 1..6 was clicked while enabled.
    void optionClicked(int position);
    // The format list was changed by the person: the new format 1..5.
    void formatChosen(int format);
    // A practice holds (true) or gives back (false) whatever would change the open book.
    void bookControlsHeld(bool hold);
    // The menu's "Saltar preg." follows a running practice.
    void skipAvailable(bool on);
    // The practice turns the book to another page.
    void turnRequested(int page);
    // An answer went into the record: the topics' figures changed.
    void answerRecorded();
    // "Terminar" ended the practice: the topics and the book's last practice changed.
    void practiceFinished();
    // "Editar reg.": the record on display is to be edited.
    void editRecordRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Step { Idle, Asking, Judging };
    // The detail labels: a caption (L_Pr_...) and its value (Pr_...).
    enum Detail {
        Registros,
        NumRegistro,
        Nivel,
        Tema,
        Clasificacion,
        VocBasico,
        VocExt,
        Historico,
        HoraPregunta,
        PregTot,
        PregOK,
        Peso,
        Limite,
        Pool,
        Ant,
        Nuevos,
        DetailCount
    };

    void buildQuestionColumn();
    void buildDetailColumn();
    void placeAnswerArea(int bottom);
    void placeJudgement();
    int captionColumn() const;
    void placeTicks(int top, bool visible);
    void layOutOptions();

    // Question, answer, options, solution and judgement put away between questions.
    void hideQuestion();
    void showQuestion(const QString& text);
    // The picture area: the record's picture, nothing, or the book title.
    void showPicture(const QImage& picture);
    void hidePictureArea();
    void showBookTitle();
    void showAnswerLabel();
    // An open question: the answer box empty, writable and focused.
    void showAnswerBox();
    QString typedAnswer() const;
    // A multiple-choice question: the non-empty texts (positions 1..6) with the format's
    // prefixes; the options enabled in their normal colours.
    void showOptions(const std::array<QString, OptionCount>& texts, int format);
    // The option captions again under another format (the texts stay where they are).
    void relabelOptions(int format);
    // Option k = 1..6 was chosen: drawn in the chosen colours, all options disabled, and
    // its text (without prefix) in the answer box.
    void chooseOption(int position);
    void showSolutionLabel();
    void showSolution(const QString& text);
    // "¿Correcto?" with the buttons enabled as given; the first enabled one takes the focus.
    void askJudgement(bool yes, bool no);
    // The detail labels; in the basic mode only the record counts, number and topic.
    void showDetails(const PracticeDetails& details, bool basic);
    // After an answer or a skip: the running figures (pool, age, new records) alone.
    void showProgress(const PracticeDetails& details);
    void clearDetails();
    // "Saltar preg." and "Editar reg." follow a question on display.
    void enableQuestionButtons(bool on);

    // The running practice (practicerun.cpp).
    void Btn_ComenzarClick();
    void Btn_TerminarClick();
    void L_OpcionClick(int position);
    void RespuestaEnter();
    void Btn_SiClick();
    void Btn_NoClick();
    void CB_FormatoRespuestasMultiplesChange(int format);
    void startPractice();
    void presentQuestion();
    void recordAnswer(bool right);
    void nextQuestion();
    // The book closes under a running practice: it ends at once, without turning pages.
    void endPracticeForClosing();
    void stopPractice();
    // A key typed while a multiple-choice question waits: its label or number chooses it.
    bool practiceOptionKey(int key);

    QLabel* L_Practica_Inicio = nullptr;
    QLabel* L_Pregunta = nullptr;
    QLabel* Pregunta = nullptr;
    PictureLabel* Imagen = nullptr;  // the record's picture
    QLabel* L_TituloLibro = nullptr; // the book title in the picture area
    QLabel* L_Respuesta = nullptr;
    QPlainTextEdit* Respuesta = nullptr;
    std::array<OptionLabel*, OptionCount> L_Opcion{}; // L_Opcion1..L_Opcion6
    QLabel* L_Solucion = nullptr;
    QLabel* Solucion = nullptr;
    QLabel* L_Correcto = nullptr;
    QPushButton* Btn_Si = nullptr;
    QPushButton* Btn_No = nullptr;
    QPushButton* Btn_SaltarPregunta = nullptr;
    QPushButton* Btn_Editar_Reg = nullptr;
    QPushButton* Btn_Comenzar = nullptr;
    QPushButton* Btn_Terminar = nullptr;
    QLabel* L_FormatoRespuestasMultiples = nullptr;
    QComboBox* CB_FormatoRespuestasMultiples = nullptr;
    std::array<QLabel*, DetailCount> detailCaptions{};
    std::array<QLabel*, DetailCount> detailValues{};
    QWidget* Panel_Detalles = nullptr;
    QCheckBox* CB_Pr_VocBasico = nullptr;
    QCheckBox* CB_Pr_VocExt = nullptr;
    QCheckBox* CB_Pr_YaEstudiado = nullptr;
    QCheckBox* CB_Pr_ForzarRespuesta = nullptr;

    std::array<QString, OptionCount> optionTexts_{};
    QString bookTitle_;
    QFont questionFont_;
    bool settingFormat_ = false;

    Context* ctx_ = nullptr;
    OpenBook* book_ = nullptr;
    Practice* practice_ = nullptr;
    Step step_ = Step::Idle;
    bool fromTopics_ = false;
    bool multipleShown_ = false;
};

} // namespace tessera
