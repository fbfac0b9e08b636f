#pragma once

#include "forms/pages/bookpage.h"

#include <QLineEdit>
#include <QPlainTextEdit>

class QPushButton;

namespace tessera {

class Context;
class OpenBook;
class RecordEditing;
struct BookHeader;
struct UnpackedBook;

// Page 1 of the open book. The summary: the book's title, author and figures, laid out
// as a title page on the right half of the open book, where the book opens. Its seven
// texts are the book's descriptive data, which its author edits here.
class SummaryPage : public BookPage {
    Q_OBJECT
public:
    static constexpr int Number = 1;
    static constexpr const char* Caption = "Resumen";

    // What the book's header keeps of each text.
    static constexpr int TitleCapacity = 64;
    static constexpr int VersionCapacity = 16;
    static constexpr int CategoryCapacity = 64;
    static constexpr int SummaryCapacity = 482;
    static constexpr int AuthorCapacity = 32;
    static constexpr int AuthorDataCapacity = 196;
    static constexpr int EmailCapacity = 64;

    explicit SummaryPage(Side side) : BookPage(side, Number, "Resumen") {}

    void build();
    // The handlers to their buttons; every text field refuses, as it is typed, what the
    // book's file cannot hold.
    void attach(Context& ctx, OpenBook& book, RecordEditing& editing);
    // The book's information, its record count, its size text and its folder.
    void fill(const UnpackedBook& book, int records, const QString& size, const QString& folder);
    // The information being edited: the book stays on this page.
    bool editing() const { return editing_; }
    // "Editar" as the lock allows, unless the information is being edited.
    void applyLock(bool locked);
    // The folder shortened to fit, the whole of it in the tooltip.
    void showFolder(const QString& folder);
    // The date of the last practice, as the header has it after a practice.
    void showLastPractice(const QString& when);
    void clear();

signals:
    // While the information is edited the frame keeps the book on this page.
    void holdPages(bool hold);
    // The edited information went into the header: title and author show anew.
    void descriptionStored();
    // Editing ended, stored or not: the protected controls follow the lock again.
    void editingEnded();
    // "Mover": the book's file is to move to another folder.
    void moveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Btn_EditarClick();
    void Btn_SalvarDatosAutorClick();
    void Btn_CancelarEdicionDatosAutorClick();
    void guardFields(const Context& ctx);
    // The seven descriptive texts as the header holds them.
    void showDescription(const BookHeader& header);
    // The texts as edited into the header, each cut to what the header keeps.
    void storeDescription(BookHeader& header) const;
    // The fields writable (and "Salvar"/"Cancelar" on) or read-only (and "Editar" on).
    void setEditing(bool editing);
    // Editing ends: the fields read-only, the pages free.
    void endEditing();

    QLabel* L_Nombre_Completo_Libro = nullptr;
    QLineEdit* NombreCompleto = nullptr; // Nombre_Completo_Libro
    QLineEdit* VersionLibro = nullptr;
    QLineEdit* Categoria = nullptr;
    QLabel* FechaCreacion = nullptr;
    QPlainTextEdit* Resumen = nullptr;
    QLabel* UltimaPractica = nullptr;
    QLabel* NumeroRegistros = nullptr;
    QLabel* Tamanho = nullptr;
    QLabel* Ed_Dir = nullptr;
    QPushButton* Btn_Mover = nullptr;
    QLineEdit* Autor = nullptr;
    QPlainTextEdit* Datos_Autor = nullptr;
    QLineEdit* email = nullptr;
    QPushButton* Btn_Editar = nullptr;
    QPushButton* Btn_SalvarDatosAutor = nullptr;
    QPushButton* Btn_CancelarEdicionDatosAutor = nullptr;

    QList<QWidget*> descriptionFields() const;
    void fitTitle();
    bool editing_ = false;
    qreal titlePointSize_ = 0;
    OpenBook* book_ = nullptr;
    RecordEditing* recordEditing_ = nullptr;
};

} // namespace tessera
