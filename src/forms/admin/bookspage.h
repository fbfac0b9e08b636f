#pragma once

#include "network/registers.h"

#include <QWidget>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tessera {

class ClickLabel;
class ConsoleListModel;
class Context;
struct ConsoleState;

// The console's books page: the network books with their record counts and counters, a
// book's details read from its file, and adding, deactivating and deleting books.
class BooksPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxBooks = 128;

    BooksPage(Context& ctx, ConsoleState& console, QWidget* parent);

    void loadBooks();
    void enter();
    void clearDetails();
    void setMayDelete(bool may);
    int selectedNumber() const;
    void selectNumber(int number);
    // Opened anew: the next details read the book's file again.
    void forgetDetails() { detailed_ = 0; }
    ConsoleListModel& model() { return *model_; }
    // How many times a book's file was read for its details (the same book twice in a row
    // is read once).
    int detailReads() const { return detailReads_; }

    QLabel* L_Libros_Lista = nullptr;
    QTableView* Lista_Libros = nullptr;
    QLabel* LD_Libros_Totales = nullptr;
    QLabel* LD_Libros_Activos = nullptr;
    QLabel* LD_Libros_NoActivos = nullptr;
    QLabel* LD_Libros_Reg = nullptr;
    QLabel* LD_Libros_RegActivos = nullptr;
    QLabel* LD_Libros_RegNoActivos = nullptr;
    QPushButton* Btn_Libros_Nuevo = nullptr;
    QPushButton* Btn_Libros_Activar = nullptr;
    QPushButton* Btn_Libros_Eliminar = nullptr;
    QGroupBox* GB_Libro_Detalles = nullptr;
    ClickLabel* LT_Detalles_Libros = nullptr;
    QLineEdit* LD_Libros_Nombre = nullptr;
    QLineEdit* LD_Libros_NombreCompleto = nullptr;
    QLineEdit* LD_Libros_Version = nullptr;
    QLineEdit* LD_Libros_Fecha = nullptr;
    QLineEdit* LD_Libros_Categoria = nullptr;
    QPlainTextEdit* LD_Libros_Resumen = nullptr;
    QLineEdit* LD_Libros_Tamanho = nullptr;
    QLineEdit* LD_Libros_NumRegistros = nullptr;
    QLineEdit* LD_Libros_Autor = nullptr;
    QLineEdit* LD_Libros_Autor2 = nullptr;
    QLineEdit* LD_Libros_email = nullptr;
    QLabel* Im_Libros_Estado = nullptr;
    QLineEdit* LD_Libros_Estado = nullptr;

signals:
    void booksLoaded(const std::vector<NetBookRecord>& books);
    // "Añadir libro": the console opens the add-book dialog.
    void addBooksRequested();
    void statusText(const QString& text);

private:
    void selectionChanged();
    void showDetails();
    void toggleBook();
    void deleteBook();
    void showState(bool inactive);
    void setBusy(bool busy);

    Context& ctx_;
    ConsoleState& console_;
    ConsoleListModel* model_;
    bool mayDelete_ = false;
    int count_ = 0;
    int detailed_ = 0;
    int detailReads_ = 0;
};

} // namespace tessera
