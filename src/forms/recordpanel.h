#pragma once

#include "editing/recordediting.h"
#include "forms/picturelabel.h"

#include <QHash>
#include <QWidget>
#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessera {

class Context;

// The field panel of one question record (`Panel_Datos_Registro` on the editor page,
// `Ed_Panel_Datos_Registro` in the editor window): every field of the record in its
// control. It only shows a record and reads the fields back; the rules live in
// RecordEditing. Text fields refuse, as typed or pasted, what the record cannot hold.
class RecordPanel : public QWidget {
    Q_OBJECT
public:
    // Page: picture commands on the picture's popup, level and counts writable, the
    // extended-vocabulary box is ME_VocExt. Window: the picture buttons "Modificar" and
    // "Limpiar", level and counts read-only, the box is ME_VocExtendido.
    enum class Kind { Page, Window };
    // What a change touched: the topic, the vocabulary boxes, the multiple-choice box,
    // any other field.
    enum class Change { Topic, Vocabulary, Multiple, Other };

    RecordPanel(Kind kind, QWidget* parent);

    // Fills every control without announcing a change. Number 0: the panel is disabled,
    // texts blank, both times now, boxes clear, no picture. Options 2..6 are writable
    // exactly when Multiple is set. The vocabulary baseline is taken from the record.
    void showRecord(const ShownRecord& shown);
    // The number fields of a record: level, times asked, times right.
    enum class NumberField { Nivel, PregTot, PregOK };

    // The fields as a record (picture offset and size 0). nullopt when level, times asked
    // or times right is not a decimal number; `problem` then tells which.
    std::optional<QuestionRecord> edited(NumberField* problem = nullptr) const;
    // A number field's box (ME_Nivel, ...) and the label that names it (ME_L_Nivel, ...).
    QLineEdit* numberBox(NumberField field) const;
    QLabel* numberLabel(NumberField field) const;
    // The number of the record shown (0 none).
    int number() const { return number_; }

    // The picture Save stores with the record; shown in ME_Imagen, hidden when empty.
    QString picture() const { return picture_; }
    void setPicture(const QString& path);

    // The vocabulary flags as stored, and taking the shown ones as stored after a save.
    bool basicBaseline() const { return basicBaseline_; }
    bool extendedBaseline() const { return extendedBaseline_; }
    void takeVocabularyBaseline();

    // Multiple on/off as the menu item does it (only when the box is usable).
    void toggleMultiple();
    // A text field of the panel (any of the fourteen) has the focus: record commands
    // that would act on the grid stay away.
    bool textFieldFocused() const;
    // A character of the character panel into the focused one of question, answer and
    // options: at the caret, only while the text is under 255 characters. True if typed.
    bool typeCharacter(QChar c);
    // Lays the groups out for a panel width (the editor window widens them).
    void layoutFor(int width);
    // The basic interface mode shows only topic, question, answer and picture: the
    // record's data and the options are the advanced mode's.
    void setBasicMode(bool basic);
    bool basicMode() const { return basic_; }
    // Every text field refuses what the record cannot hold, with its note in the
    // interface language. The owner calls this once, with the program's context.
    void guardFields(const Context& ctx);

    QLabel* ME_L_RegTotales = nullptr;
    QLabel* ME_RegTotales = nullptr;
    QLabel* ME_L_NumRegistro = nullptr;
    QLabel* ME_NumRegistro = nullptr;
    QLineEdit* ME_Tema = nullptr;
    QPlainTextEdit* ME_Pregunta = nullptr;
    QPlainTextEdit* ME_Respuesta = nullptr;
    QCheckBox* ME_Multiple = nullptr;
    std::array<QLineEdit*, 6> ME_Opcion{}; // ME_Opcion1..ME_Opcion6
    QLineEdit* ME_Nivel = nullptr;
    QLineEdit* ME_PregTot = nullptr;
    QLineEdit* ME_PregOK = nullptr;
    QCheckBox* ME_ForzarRespuesta = nullptr;
    QLineEdit* ME_Historico = nullptr;
    QLineEdit* ME_HoraPregunta = nullptr;
    QCheckBox* ME_Novato = nullptr;
    QLineEdit* ME_HoraNovato = nullptr;
    QCheckBox* ME_VocBasico = nullptr;
    QCheckBox* ME_VocExt = nullptr; // ME_VocExtendido in the editor window
    QCheckBox* ME_YaEstudiado = nullptr;
    QCheckBox* ME_MostrarImagen = nullptr;
    QCheckBox* ME_Comentario = nullptr;
    QCheckBox* ME_NoPreguntar = nullptr;
    QLineEdit* ME_Clasificacion = nullptr;
    PictureLabel* ME_Imagen = nullptr;             // the picture in its proportions, centred
    QPushButton* Btn_Ed_ModificarImagen = nullptr; // window only
    QPushButton* Btn_Ed_LimpiarImagen = nullptr;   // window only
    // The picture's popup (page only): "Cargar imagen", and "Borrar imagen" while the
    // record has a picture.
    QMenu* PopUp_Imagen = nullptr;
    QAction* ME_Cargar_Imagen = nullptr;
    QAction* ME_Borrar_imagen = nullptr;
    QGroupBox* GB_Pregunta = nullptr;
    QGroupBox* GB_Respuesta = nullptr;
    QGroupBox* GB_Opciones = nullptr;
    QFrame* Panel_Datos = nullptr;
    QFrame* Marco_Imagen = nullptr; // holds ME_Imagen; its popup works with no picture too

signals:
    // A field was changed by the person (never while showRecord fills the controls).
    void changed(RecordPanel::Change change);
    // The picture's context menu (page): "Cargar imagen" / "Borrar imagen" chosen.
    void loadPictureRequested();
    void deletePictureRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectChanges();
    void fieldChanged(Change change);
    void multipleClicked();
    void applyMultiple();
    void clearFields();
    QList<QWidget*> textFields() const;
    // The field still holds the text it was filled with.
    bool untouched(const QLineEdit* field) const;

    struct NumberRow {
        QLineEdit* box;
        QLabel* label;
        qint32 QuestionRecord::*value;
    };
    const NumberRow& numberRow(NumberField field) const;

    // Level, times asked and times right, in the order of NumberField.
    std::array<NumberRow, 3> numbers_{};
    QLabel* classificationLabel_ = nullptr;
    std::array<QLabel*, rec::OptionCount> optionNumbers_{}; // L_Opcion1..L_Opcion6
    QGridLayout* grid_ = nullptr;
    QWidget* topicRow_ = nullptr;
    QWidget* countsRow_ = nullptr;
    QWidget* sideColumn_ = nullptr;
    int columns_ = 0;
    QuestionRecord shown_;
    // The numbers and times as filled in, to tell a field the person changed.
    QHash<const QLineEdit*, QString> shownTexts_;
    Kind kind_;
    int number_ = 0;
    QString picture_;
    bool basicBaseline_ = false;
    bool extendedBaseline_ = false;
    bool filling_ = false;
    bool basic_ = false;
};

// A character typed at the caret of a field while its text is under 255 characters; a
// selection stays as it is and the caret moves behind the new character. True if typed.
bool typeAtCaret(QPlainTextEdit& field, QChar c);
bool typeAtCaret(QLineEdit& field, QChar c);

} // namespace tessera
