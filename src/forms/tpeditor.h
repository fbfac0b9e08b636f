#pragma once

#include "editing/recordediting.h"
#include "editing/recordsearch.h"
#include "forms/tpform.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabBar;
class QToolBar;
class QToolButton;

namespace tessera {

class LedDisplay;
class RecordCommands;
class RecordGrid;
class RecordPanel;
class RecordTableModel;

// The editor window: the open book's records on topic tabs in a five-column grid, the
// record panel under it, search over the records and its own bars. Record operations go
// through the editing engine exactly as on the editor page.
class TPEditor : public TPForm {
    Q_OBJECT
public:
    static constexpr int Tabs = 23;
    static constexpr int TabsOnTop = 0;
    static constexpr int TabsOnLeft = 3;

    TPEditor(TesseraApp& app, QWidget* parent);
    ~TPEditor() override;

    // "Expandir": sized against the main window (maximised when it was last closed so),
    // shown modally on record `record` of the open book; returns when it closes.
    void openFrom(QWidget& mainWindow, int record);

    // The tab shown (0: every record; i: topic i of the topic table).
    int currentTab() const { return tab_; }
    RecordGrid* grid() const { return Grid; }
    RecordTableModel* records() const { return model_.get(); }
    // Lays the window out again (after a change of the bars or the tab position).
    void relayout();
    void applyLanguage() override;
    // The book's lock on or off: the window's commands that change the book (Insert, Cut,
    // Paste, Save and Update, in the menu and on the bar) go off or on with it.
    void applyLock(bool locked);

    QLabel* Panel_Version = nullptr;

    QMenuBar* Ed_Menu = nullptr;
    QMenu* Ed_Menu_Opciones = nullptr;
    QAction* Ed_Opciones = nullptr;
    QMenu* PosTabs = nullptr;
    QAction* PosTabs_Arriba = nullptr;
    QAction* PosTabs_Izquierda = nullptr;
    QMenu* Ed_Menu_Ver = nullptr;
    QAction* Submenu_Ver_BarraSugerencias = nullptr;
    QAction* Submenu_Ver_Reloj = nullptr;
    QAction* Submenu_Ver_Caracteres = nullptr;
    // The stopwatch menu: the main window's stopwatch commands.
    QMenu* Ed_Menu_Crono = nullptr;
    QAction* Submenu_Crono_Encender = nullptr;
    QAction* Submenu_Crono_Inicializar = nullptr;
    QAction* RelojCambiarColores = nullptr;
    QMenu* Ed_Menu_Edicion = nullptr;
    QAction* Ed_Submenu_Insertar = nullptr;
    QAction* Ed_Submenu_Cortar = nullptr;
    QAction* Ed_Submenu_Copiar = nullptr;
    QAction* Ed_Submenu_Pegar = nullptr;
    QAction* Ed_Submenu_Salvar = nullptr;
    QAction* Ed_Submenu_Actualizar = nullptr;
    QAction* Ed_Submenu_Multiple = nullptr;
    QAction* Ed_Cerrar = nullptr;
    QMenu* Ed_Menu_Buscar = nullptr;
    QAction* Ed_Menu_Siguiente = nullptr;

    // The tool bar and its drop-downs.
    QToolBar* Ed_Barra = nullptr;
    QToolButton* Btn_Ed_Insertar = nullptr;
    QToolButton* Btn_Ed_Cortar = nullptr;
    QToolButton* Btn_Ed_Copiar = nullptr;
    QToolButton* Btn_Ed_Pegar = nullptr;
    QToolButton* Btn_Ed_Salvar = nullptr;
    QToolButton* Btn_Ed_Actualizar = nullptr;
    QLabel* L_Buscar = nullptr;
    QLineEdit* Btn_Ed_Edit_Busqueda = nullptr;
    QToolButton* Btn_Ed_Buscar = nullptr;
    QToolButton* Btn_Ed_Cerrar = nullptr;
    QMenu* Menu_Insertar = nullptr;
    QAction* SubMenu_Antes = nullptr;
    QAction* SubMenu_Despues = nullptr;
    QMenu* Menu_Pegar = nullptr;
    QAction* SubMenu_PegarAntes = nullptr;
    QAction* SubMenu_PegarDespues = nullptr;
    QMenu* Menu_Buscar_Opciones = nullptr;
    QAction* Ed_Buscar_TodoElLibro = nullptr;
    QAction* Ed_Buscar_PalabraCompleta = nullptr;

    // The grid's and the tabs' popups.
    QMenu* PopUp_Grid = nullptr;
    QAction* Ed_Popup_Insertar = nullptr;
    QAction* Ed_Popup_Cortar = nullptr;
    QAction* Ed_Popup_Copiar = nullptr;
    QAction* Ed_Popup_Pegar = nullptr;
    QMenu* PopUp_Tabs = nullptr;
    QAction* Ed_Popup_TabArriba = nullptr;
    QAction* Ed_Popup_TabIzquierda = nullptr;

    // The suggestion line, the same as the main window's.
    QWidget* Barra_Sugerencias = nullptr;
    QWidget* TC_Sugerencias = nullptr;
    QLabel* Fondo_TC_Sugerencias = nullptr;
    QLabel* L_Sugerencia = nullptr;
    std::array<QLabel*, 11> Im{};
    QLabel* Btn_Siguiente = nullptr;

    // The stopwatch, showing and driving the main window's.
    QWidget* Barra_Reloj = nullptr;
    QWidget* TC_Reloj = nullptr;
    QLabel* Fondo_Reloj = nullptr;
    LedDisplay* Reloj_Digital = nullptr;
    QPushButton* Btn_Crono_Empezar = nullptr;
    QPushButton* Btn_Crono_Pausa = nullptr;
    QPushButton* Btn_Crono_Reiniciar = nullptr;

    // The window's own character panel.
    QWidget* Barra_Caracteres = nullptr;
    QWidget* Panel_Caracteres = nullptr;

    // Below the bars: the tab control with the grid, and the record panel.
    QWidget* Area = nullptr;
    QWidget* Ed_Grid = nullptr;
    QTabBar* Ed_Tabs = nullptr;
    RecordGrid* Grid = nullptr;
    RecordPanel* Ed_Panel_Datos_Registro = nullptr;

signals:
    // "Opciones": the options dialog is asked for, on its editor page.
    void optionsRequested();
    // A bar of the window was shown or hidden from its View menu; the setting is changed.
    void viewChanged();

protected:
    void formActivate() override;
    // The activation itself, run while the window takes no commands.
    void activateQuietly();
    void formClose() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildCharacterPanel();
    void buildArea();
    void connectCommands();
    RecordEditing& editing();
    RecordCommands& commands();

    // Layout and tabs (tpeditor.cpp).
    void layoutArea();
    void applyTabPosition(int position);
    void buildTabs();
    QString tabTopic(int tab) const;
    int tabOfTopic(const QString& topic) const;
    int lastTab() const;

    // Records (tpeditor_records.cpp).
    void selectTab(int tab, bool rememberedRow = true);
    void fillGrid();
    void refillAfterMove();
    void selectRow(int row);
    void showRecord(int record);
    void enableRecordCommands();
    void setSaveEnabled(bool on);
    void setPasteEnabled();
    void recordChanged(int change);
    void Btn_Ed_SalvarClick();
    void Btn_Ed_InsertarClick();
    void Btn_Ed_CortarClick();
    void Btn_Ed_CopiarClick();
    void Btn_Ed_PegarClick();
    void Btn_Ed_ActualizarClick();
    void Btn_Ed_ModificarImagenClick();
    void Btn_Ed_LimpiarImagenClick();
    void insertAt(InsertPlace place);
    void pasteAt(InsertPlace place);
    void afterRecordsMoved(int select);
    void markInsertPlace();
    void characterClicked(int code);
    bool save();
    // The shown record is to give way to another (or the window to close): changes not
    // yet saved are saved when the person says so, else dropped. False when the save was
    // refused: the record stays shown with its changes.
    bool leaveRecord();

    // Search and keys (tpeditor_search.cpp).
    void Btn_Ed_BuscarClick();
    void Ed_Menu_SiguienteClick();
    void runSearch();
    void F3Pressed();
    bool handleKey(QKeyEvent* event);
    // Whether a key is the window's, and the action it asks for (none for a key that acts at once).
    bool keyAction(QKeyEvent* event, std::function<void()>& action);
    void openOptions();
    void toggleView(QAction* item);
    void markViewItems();

    std::unique_ptr<RecordTableModel> model_;
    RecordSearch search_;
    QString searchText_;
    int tab_ = 0;
    std::array<int, Tabs> rowMemory_{};
    int startRecord_ = 1;
    // The suggestion context of the main window when the window opened.
    int mainContext_ = 0;
    bool basicShown_ = false;
    bool extendedShown_ = false;
    std::vector<QToolButton*> characterButtons_;
};

} // namespace tessera
