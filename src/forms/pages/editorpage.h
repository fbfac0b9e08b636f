#pragma once

#include "forms/pages/bookpage.h"

class QAction;
class QMenu;
class QPushButton;

namespace tessera {

class RecordEditing;
class RecordGrid;
class RecordPanel;
class RecordTableModel;

// Page 6 of the open book: the record editor. The grid lists every record (question,
// answer); the panel below it shows the chosen one's fields.
class EditorPage : public BookPage {
public:
    static constexpr int Number = 6;
    static constexpr const char* Caption = "Editor";

    explicit EditorPage(Side side) : BookPage(side, Number, "Editor") {}

    // The buttons and the field panel.
    void build();
    // The grid over the records of the open book, and its popup.
    void attach(RecordEditing& editing);

    QPushButton* ME_Btn_Salvar_Main = nullptr;
    QPushButton* ME_Btn_Expandir = nullptr;
    // Back to the running practice after "Editar reg.".
    QPushButton* Btn_Volver = nullptr;
    RecordPanel* Panel_Datos_Registro = nullptr;
    RecordTableModel* model = nullptr;
    RecordGrid* Grid = nullptr;
    // The grid's popup.
    QMenu* PopUp_Menu_Edicion = nullptr;
    QAction* ME_Popup_Insertar = nullptr;
    QAction* ME_Popup_Cortar = nullptr;
    QAction* ME_Popup_Copiar = nullptr;
    QAction* ME_Popup_Pegar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QWidget* counts_ = nullptr;
};

} // namespace tessera
