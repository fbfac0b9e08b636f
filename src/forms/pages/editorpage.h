#pragma once

#include "editing/recordediting.h"
#include "forms/pages/bookpage.h"
#include "forms/recordpanel.h"

#include <optional>

class QAction;
class QMenu;
class QPushButton;

namespace tessera {

class Context;
class OpenBook;
class RecordCommands;
class RecordGrid;
class RecordTableModel;

// Which editing commands of the frame's menus and bars are usable, as the editor page
// decides them: the bar's items also stay off while the book is locked.
struct EditingCommands {
    bool copy = false;
    bool copyBar = false;
    bool cut = false;
    bool cutBar = false;
    bool insert = false;
    bool paste = false;
    bool save = false;
    bool multiple = false;
    friend bool operator==(const EditingCommands&, const EditingCommands&) = default;
};

// Page 6 of the open book: the record editor. The grid lists every record (question,
// answer); the panel below it shows the chosen one's fields. The page runs the record
// commands through the record-commands controller the editor window shares; the frame
// connects its menus and bars to the public slots and follows the signals.
class EditorPage : public BookPage {
    Q_OBJECT
public:
    static constexpr int Number = 6;
    static constexpr const char* Caption = "Editor";

    explicit EditorPage(Side side) : BookPage(side, Number, "Editor") {}

    // The buttons and the field panel.
    void build();
    // The grid over the open book's records and the commands the page goes through.
    void attach(Context& ctx, RecordCommands& commands, OpenBook& book);

    // The page (or the right half holding its contents) is on display.
    bool showing() const;
    // The record shown in the panel (0 none).
    int currentRecord() const;
    // "Editar reg." took the practice here: no record may move under it.
    bool editingPractised() const { return editingPractised_; }
    // The page came into view: headers, counts and the first record.
    void entered();
    // The shown record is to give way to another: changes not yet saved are saved when
    // the person says so, else dropped. False when the save was refused: it stays shown.
    bool leaveRecord();
    bool pageKey(int key, Qt::KeyboardModifiers modifiers) override;
    // A character of the frame's character panel, for the focused field while the page
    // shows; true when typed.
    bool typeCharacter(QChar c);
    // The page's own commands enabled as the book allows, and commandsChanged told.
    void refreshCommands(bool onPage);
    // "Editar reg.": the practised record shown here, with "Volver" back to the practice.
    void editPractised(int record);

public slots:
    void insertRecord(std::optional<InsertPlace> place = std::nullopt);
    void cutRecord();
    void copyRecord();
    void pasteRecord(std::optional<InsertPlace> place = std::nullopt);
    void saveRecord();
    void Menu_Edicion_MultipleClick();

signals:
    // The frame's editing items follow.
    void commandsChanged(const EditingCommands& commands);
    // Multiple choice of the shown record went on or off: the frame's menu item shows it.
    void multipleChanged(bool on);
    // The frame turns to page n (it may refuse).
    void turnRequested(int page);
    // The records moved: the topics page lists them anew.
    void topicsChanged();
    // A grid being filled: the status bar shows language entry `entry` and its progress.
    void progressRequested(int entry);
    // "Expandir": the editor window on this record; returns once it is closed.
    void editorWindowRequested(int record);
    // The frame lays itself out again (after the editor window).
    void layoutRequested();
    // "Volver" took the book back to the practice: the practice shows its record as the
    // edit left it.
    void practisedEditEnded();
    // Save holds the page tabs of the book while it writes.
    void tabsHeld(bool hold);

private:
    void connectCommands();
    void bookClosed();
    void showRecord(int record);
    void panelChanged(RecordPanel::Change change);
    void afterOperation(const EditResult& result);
    // Save of the shown record, wherever the page stands.
    void storeRecord();
    void ME_Cargar_ImagenClick();
    void ME_Borrar_imagenClick();
    void ME_Btn_ExpandirClick();
    void Btn_VolverClick();
    bool bookOpen() const;
    void focusGrid();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QWidget* counts_ = nullptr;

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

    Context* ctx_ = nullptr;
    RecordCommands* commands_ = nullptr;
    OpenBook* book_ = nullptr;
    // A field changed since the record was shown or saved.
    bool savePending_ = false;
    // Save runs: every record command waits.
    bool saving_ = false;
    bool editingPractised_ = false;
};

} // namespace tessera
