#pragma once

#include "bookfiles/container.h"
#include "forms/tpform.h"

#include <QFile>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace tessera {

class ParameterPanel;
class ProgressLine;

// "Modificar parametros": the study parameters of a book of the library that is not
// open on the desk. "Abrir" unpacks the chosen book into the working files, "Salvar"
// writes the grid into its paramdb.dat, and "Anular" (or closing the window) packs the
// book again. The working files are the open book's too, so a book open on the desk
// is closed before this window shows.
class TPModificar_parametros : public TPForm {
    Q_OBJECT
public:
    TPModificar_parametros(TesseraApp& app, QWidget* parent);

    // A book is unpacked and its parameters are in the grid.
    bool holdsBook() const { return holding_; }

    QLabel* L_Instrucciones = nullptr;
    QLabel* L_Estanteria = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* L_Libro = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* Btn_Abrir = nullptr;
    QPushButton* Btn_Anular = nullptr;
    ParameterPanel* Panel_Parametros = nullptr;
    QPushButton* Btn_Defecto = nullptr;
    QPushButton* Btn_Salvar = nullptr;
    QPushButton* Btn_Cerrar = nullptr;
    ProgressLine* StatusBar = nullptr;

protected:
    void formActivate() override;
    void formClose() override;

private:
    void ComboBox1Change();
    void Btn_AbrirClick();
    void Btn_DefectoClick();
    void Btn_SalvarClick();
    void Btn_AnularClick();
    void edited();
    // Back to choosing a book: grid and edits empty, the lists and "Abrir" enabled.
    void chooseBook();
    // Closes the record files and packs the book; the error number names the step.
    void releaseBook(int errorNumber);
    // The file that would not open, empty when all three did.
    QString openRecordFiles();

    bool holding_ = false;
    QString containerPath_;
    UnpackedBook book_;
    std::array<QFile, 3> recordFiles_; // database.db, historic.db, database.mb
};

} // namespace tessera
