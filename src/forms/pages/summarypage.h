#pragma once

#include "forms/pages/bookpage.h"

class QPlainTextEdit;
class QPushButton;

namespace tessera {

struct UnpackedBook;

// Page 1 of the open book. The summary: the book's title, author and figures, laid out
// as a title page on the right half of the open book, where the book opens.
class SummaryPage : public BookPage {
public:
    static constexpr int Number = 1;
    static constexpr const char* Caption = "Resumen";

    explicit SummaryPage(Side side) : BookPage(side, Number, "Resumen") {}

    void build();
    // The book's information, its record count, its size text and its folder.
    void fill(const UnpackedBook& book, int records, const QString& size, const QString& folder);
    // The folder shortened to fit, the whole of it in the tooltip.
    void showFolder(const QString& folder);
    void clear();

    QLabel* NombreCompleto = nullptr;
    QLabel* VersionLibro = nullptr;
    QLabel* Categoria = nullptr;
    QLabel* FechaCreacion = nullptr;
    QPlainTextEdit* ResumenLibro = nullptr;
    QLabel* UltimaPractica = nullptr;
    QLabel* NumeroRegistros = nullptr;
    QLabel* Tamanho = nullptr;
    QLabel* Ed_Dir = nullptr;
    QPushButton* Btn_Mover = nullptr;
    QLabel* Autor = nullptr;
    QLabel* DatosAutor = nullptr;
    QLabel* Email = nullptr;
};

} // namespace tessera
