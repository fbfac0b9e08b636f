#include "forms/pages/summarypage.h"

#include "bookfiles/container.h"
#include "forms/librarydialogs.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera {

namespace {

QLabel* value(const char* name, bool wrap = false) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(wrap);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(40);
    return label;
}

QLabel* caption(const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

QGroupBox* group(const char* name, const char* title, QFormLayout*& form) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    box->setObjectName(QLatin1String(name));
    form = new QFormLayout(box);
    form->setContentsMargins(8, 6, 8, 6);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(3);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    return box;
}

// The book's folder, shortened in its middle to the width it is given.
class PathLabel : public QLabel {
public:
    void setPath(const QString& path) {
        path_ = path;
        setToolTip(path);
        elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    void elide() { setText(path_.isEmpty() ? QString() : shortenedPath(path_, *this)); }
    QString path_;
};

} // namespace

void SummaryPage::build() {
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #d9ccad; border-radius: 4px; margin-top: 9px;"
        " padding-top: 4px; color: #6a5028; font-weight: bold; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "QLabel { color: #3c3020; }"
        "QPlainTextEdit { background: transparent; border: none; color: #3c3020; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, HeadHeight + 4, 12, 8);
    column->setSpacing(4);

    NombreCompleto = value("NombreCompleto", true);
    NombreCompleto->setAlignment(Qt::AlignCenter);
    QFont title = NombreCompleto->font();
    title.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    title.setPointSizeF(title.pointSizeF() * 1.45);
    title.setBold(true);
    NombreCompleto->setFont(title);
    NombreCompleto->setStyleSheet(QStringLiteral("color: #4a2a10;"));
    column->addWidget(NombreCompleto);

    QFormLayout* book = nullptr;
    QGroupBox* bookBox = group("GB_DatosLibro", "Datos del libro", book);
    VersionLibro = value("VersionLibro");
    Categoria = value("Categoria", true);
    FechaCreacion = value("FechaCreacion");
    UltimaPractica = value("UltimaPractica");
    NumeroRegistros = value("NumeroRegistros");
    Tamanho = value("Tamanho");
    book->addRow(caption("L_VersionLibro", "Versión:"), VersionLibro);
    book->addRow(caption("L_Categoria", "Categoría:"), Categoria);
    book->addRow(caption("L_FechaCreacion", "Fecha de creación:"), FechaCreacion);
    book->addRow(caption("L_UltimaPractica", "Última práctica:"), UltimaPractica);
    book->addRow(caption("L_NumeroRegistros", "Número de registros:"), NumeroRegistros);
    book->addRow(caption("L_Tamanho", "Tamaño:"), Tamanho);
    Ed_Dir = new PathLabel;
    Ed_Dir->setObjectName(QStringLiteral("Ed_Dir"));
    Ed_Dir->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Btn_Mover = new QPushButton(QStringLiteral("Mover"));
    Btn_Mover->setObjectName(QStringLiteral("Btn_Mover"));
    Btn_Mover->setFocusPolicy(Qt::NoFocus);
    Btn_Mover->setMaximumWidth(76);
    // The folder and the summary take the whole width under their captions.
    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(6);
    QLabel* folderCaption = caption("L_Dir", "Carpeta:");
    folderCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    folderRow->addWidget(folderCaption);
    folderRow->addWidget(Ed_Dir, 1);
    folderRow->addWidget(Btn_Mover);
    book->addRow(folderRow);
    QLabel* summaryCaption = caption("L_Resumen", "Resumen:");
    summaryCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    book->addRow(summaryCaption);
    ResumenLibro = new QPlainTextEdit;
    ResumenLibro->setObjectName(QStringLiteral("ResumenLibro"));
    ResumenLibro->setReadOnly(true);
    ResumenLibro->setFocusPolicy(Qt::NoFocus);
    ResumenLibro->setMinimumHeight(60);
    ResumenLibro->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: #fffef8; border: 1px solid #e4d8bc; border-radius: 3px; }"));
    book->addRow(ResumenLibro);
    column->addWidget(bookBox, 1);

    QFormLayout* author = nullptr;
    QGroupBox* authorBox = group("GB_DatosAutor", "Datos del autor", author);
    Autor = value("Autor", true);
    DatosAutor = value("DatosAutor", true);
    Email = value("Email");
    author->addRow(caption("L_Autor", "Autor:"), Autor);
    author->addRow(caption("L_Datos_Autor", "Datos:"), DatosAutor);
    author->addRow(caption("L_email", "e-mail:"), Email);
    column->addWidget(authorBox);
    // The captions keep their words whole; the values take the rest of the line.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("L_")) && l != head())
            l->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

void SummaryPage::fill(const UnpackedBook& book, int records, const QString& size,
                       const QString& folder) {
    const BookHeader& h = book.header;
    NombreCompleto->setText(h.title);
    VersionLibro->setText(h.version);
    Categoria->setText(h.category);
    FechaCreacion->setText(h.created);
    ResumenLibro->setPlainText(h.summary);
    UltimaPractica->setText(h.lastPractice);
    NumeroRegistros->setText(QString::number(records));
    Tamanho->setText(size);
    Autor->setText(h.author);
    DatosAutor->setText(h.authorData);
    Email->setText(h.email);
    showFolder(folder);
}

void SummaryPage::showFolder(const QString& folder) {
    static_cast<PathLabel*>(Ed_Dir)->setPath(QDir::toNativeSeparators(folder));
}

void SummaryPage::clear() {
    for (QLabel* l : {NombreCompleto, VersionLibro, Categoria, FechaCreacion, UltimaPractica,
                      NumeroRegistros, Tamanho, Autor, DatosAutor, Email})
        l->clear();
    static_cast<PathLabel*>(Ed_Dir)->setPath(QString());
    ResumenLibro->clear();
}

} // namespace tessera
