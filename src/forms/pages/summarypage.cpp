/*
 * Builds the summary page's widgets, shows a book header's descriptive texts and figures, and lets
 * them be edited and stored back into the header. build lays out the title field, the book and
 * author groups and the three buttons, and leaves every field read-only; attach must follow it,
 * since it connects those buttons through guarded handlers and adds typing guards to the fields
 * build made. Editar, after the password step, makes the fields writable and asks the frame to
 * hold the pages; Salvar cuts each text to its header capacity, writes it into the open book's
 * header and shows it again; Cancelar only shows the header again. editing_ is the state that
 * setEditing sets and applyLock consults, while fill and clear load or empty all controls.
 */
#include "forms/pages/summarypage.h"

#include "bookfiles/container.h"
#include "editing/recordediting.h"
#include "forms/librarydialogs.h"
#include "forms/textguard.h"
#include "shell/context.h"
#include "shell/eventspause.h"
#include "study/openbook.h"

#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace tessera {

namespace {

// A figure of the page, not a field: the mouse can select and copy it but never edit it, and it
// keeps at least 40 pixels of width.
QLabel* value(const char* name, bool wrap = false) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(wrap);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(40);
    return label;
}

// A text of the book's description: it reads as print on the page until "Editar".
QLineEdit* text(const char* name, int capacity) {
    // setMaxLength makes the field refuse typing past `capacity` characters, so each field already
    // holds no more than its header capacity.
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(capacity);
    field->setMinimumWidth(40);
    return field;
}

// Tab moves the focus on instead of typing a tab character into the text.
QPlainTextEdit* memo(const char* name) {
    auto* field = new QPlainTextEdit;
    field->setObjectName(QLatin1String(name));
    field->setTabChangesFocus(true);
    return field;
}

// The summary and the author details are kept one byte a character, the character's low
// byte: a character above U+00FF would come back as another one, so it is refused.
void keepLowBytes(QPlainTextEdit& memo, const Context& ctx) {
    // Runs on every change of the text and rebuilds it from the characters up to 0xFF, keeping the
    // caret beside the same kept character. For "aЖb" with the caret at 2, after Ж: 'a' is kept
    // and newCaret becomes 1, Ж is dropped while newCaret stays 1, and 'b' is kept at an index not
    // below the caret. The result is "ab" with the caret at 1, between 'a' and 'b'.
    QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [&memo, &ctx] {
        const QString text = memo.toPlainText();
        QString kept;
        int caret = memo.textCursor().position();
        int newCaret = 0;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i).unicode() <= 0xFF) kept.append(text.at(i));
            // newCaret counts the kept characters that stood before the caret.
            if (i < caret) newCaret = int(kept.size());
        }
        // Nothing was dropped. This return also ends the second call that setPlainText below sets
        // off by emitting textChanged again.
        if (kept.size() == text.size()) return;
        // A caret at the very end stays at the end of the kept text.
        if (caret >= text.size()) newCaret = int(kept.size());
        memo.setPlainText(kept);
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(newCaret);
        memo.setTextCursor(cursor);
        // The note appears just under the memo's bottom-left corner, in the language the settings
        // name.
        QToolTip::showText(
            memo.mapToGlobal(QPoint(0, memo.height())),
            guardNoteText(GuardNote::Character, ctx.settings.install.currentLanguage), &memo);
    });
}

// Right and top alignment lines a caption up with the first line of a value beside it, even a
// value of several lines.
QLabel* caption(const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

// Returns the box and hands back its form layout through `form`, so the caller adds its rows
// straight into the box.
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
    // The whole path is kept for the tooltip and for each later elision, because the shown text
    // depends on the label's current width.
    void setPath(const QString& path) {
        path_ = path;
        setToolTip(path);
        elide();
    }

protected:
    // Each width change shortens the path again from the full text.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    // An empty path shows nothing and never reaches shortenedPath.
    void elide() { setText(path_.isEmpty() ? QString() : shortenedPath(path_, *this)); }
    QString path_;
};

} // namespace

// The stylesheet's [editing="true"] rules key on the property that setEditing sets on each
// description field.
void SummaryPage::build() {
    // Read-only, the texts are print on the page; while edited, they are sunken fields.
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #d9ccad; border-radius: 4px; margin-top: 9px;"
        " padding-top: 4px; color: #6a5028; font-weight: bold; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "QLabel { color: #3c3020; }"
        "QLineEdit, QPlainTextEdit { background: rgb(255, 251, 240); border: none;"
        " color: #3c3020; }"
        "QLineEdit[editing=\"true\"], QPlainTextEdit[editing=\"true\"] {"
        " background: rgb(212, 208, 200); border: 1px solid #9a8a6a; border-radius: 2px; }"
        "#Resumen { border: 1px solid #e4d8bc; border-radius: 3px; }"));
    // The column starts HeadHeight + 4 pixels down, below the page's head.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, HeadHeight + 4, 12, 8);
    column->setSpacing(4);

    // The "Título:" caption only shows while editing; setEditing toggles it.
    L_Nombre_Completo_Libro = caption("L_Nombre_Completo_Libro", "Título:");
    L_Nombre_Completo_Libro->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    L_Nombre_Completo_Libro->hide();
    column->addWidget(L_Nombre_Completo_Libro);
    NombreCompleto = text("Nombre_Completo_Libro", TitleCapacity);
    NombreCompleto->setAlignment(Qt::AlignCenter);
    // The title is set 1.45 times the field's own size, in bold serif. titlePointSize_ records
    // this size as the largest one fitTitle will use.
    QFont title = NombreCompleto->font();
    title.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    title.setPointSizeF(title.pointSizeF() * 1.45);
    title.setBold(true);
    NombreCompleto->setFont(title);
    titlePointSize_ = title.pointSizeF();
    // Every text change, typed or set by showDescription, refits the title's size.
    connect(NombreCompleto, &QLineEdit::textChanged, this, [this] { fitTitle(); });
    // The filter refits the title when its field is resized, since the room it has changes too.
    NombreCompleto->installEventFilter(this);
    column->addWidget(NombreCompleto);

    QFormLayout* book = nullptr;
    QGroupBox* bookBox = group("GB_DatosLibro", "Datos del libro", book);
    VersionLibro = text("VersionLibro", VersionCapacity);
    Categoria = text("Categoria", CategoryCapacity);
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
    // Ignored horizontal size lets the layout give the label whatever width is left instead of the
    // full path's width; the label then shortens the path to that width.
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
    Resumen = memo("Resumen");
    Resumen->setMinimumHeight(60);
    book->addRow(Resumen);
    // Stretch 1 gives the book group all the spare height of the column.
    column->addWidget(bookBox, 1);

    QFormLayout* author = nullptr;
    QGroupBox* authorBox = group("GB_DatosAutor", "Datos del autor", author);
    Autor = text("Autor", AuthorCapacity);
    Datos_Autor = memo("Datos_Autor");
    Datos_Autor->setFixedHeight(44);
    email = text("email", EmailCapacity);
    author->addRow(caption("L_Autor", "Autor:"), Autor);
    author->addRow(caption("L_Datos_Autor", "Datos:"), Datos_Autor);
    author->addRow(caption("L_email", "e-mail:"), email);
    column->addWidget(authorBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Btn_Editar = new QPushButton(QStringLiteral("Editar"));
    Btn_Editar->setObjectName(QStringLiteral("Btn_Editar"));
    Btn_SalvarDatosAutor = new QPushButton(QStringLiteral("Salvar"));
    Btn_SalvarDatosAutor->setObjectName(QStringLiteral("Btn_SalvarDatosAutor"));
    Btn_CancelarEdicionDatosAutor = new QPushButton(QStringLiteral("Cancelar"));
    Btn_CancelarEdicionDatosAutor->setObjectName(QStringLiteral("Btn_CancelarEdicionDatosAutor"));
    for (QPushButton* b : {Btn_Editar, Btn_SalvarDatosAutor, Btn_CancelarEdicionDatosAutor}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    // The captions keep their words whole; the values take the rest of the line.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("L_")) && l != head())
            l->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    // The page starts read-only, with Editar on and Salvar and Cancelar off.
    setEditing(false);
}

// A long title is set in smaller letters, down to the page's own size, rather than cut;
// what still does not fit is told whole in the hint.
void SummaryPage::fitTitle() {
    // Eight pixels of the contents width are left as margin around the text.
    const QString title = NombreCompleto->text();
    const int room = NombreCompleto->contentsRect().width() - 8;
    QFont f = NombreCompleto->font();
    // Each fit starts again from the largest size, so a title that gets shorter grows back.
    f.setPointSizeF(titlePointSize_);
    const auto tooWide = [&] { return QFontMetrics(f).horizontalAdvance(title) > room; };
    // Shrinks in steps of 0.5 points while the title is too wide, never below the page's own size.
    // From 14.5 points on a 10-point page it tries 14.5, 14.0, 13.5 and so on, and stops at 10 at
    // the latest.
    while (f.pointSizeF() > font().pointSizeF() && tooWide())
        f.setPointSizeF(std::max(font().pointSizeF(), f.pointSizeF() - 0.5));
    NombreCompleto->setFont(f);
    NombreCompleto->setToolTip(tooWide() ? title : QString());
}

bool SummaryPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NombreCompleto && event->type() == QEvent::Resize) fitTitle();
    return BookPage::eventFilter(watched, event);
}

// Must run after build, because it connects the buttons and guards the fields that build creates.
void SummaryPage::attach(Context& ctx, OpenBook& book, RecordEditing& editing) {
    book_ = &book;
    recordEditing_ = &editing;
    guardFields(ctx);
    const Settings& s = ctx.settings;
    connect(Btn_Editar, &QPushButton::clicked, this, guarded(s, [this] { Btn_EditarClick(); }));
    connect(Btn_SalvarDatosAutor, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_SalvarDatosAutorClick(); }));
    connect(Btn_CancelarEdicionDatosAutor, &QPushButton::clicked, this,
            guarded(s, [this] { Btn_CancelarEdicionDatosAutorClick(); }));
    connect(Btn_Mover, &QPushButton::clicked, this, guarded(s, [this] { emit moveRequested(); }));
}

void SummaryPage::Btn_EditarClick() {
    // With no open book there is nothing to edit, and the fields stay read-only.
    if (!book_->isOpen()) return;
    // A protected book asks for its password first; a wrong or no answer ends here.
    if (!recordEditing_->passwordStep()) return;
    setEditing(true);
    emit holdPages(true);
}

void SummaryPage::endEditing() {
    setEditing(false);
    emit holdPages(false);
}

// Editing ends first, so the fields turn read-only and the pages are released even when no book is
// open.
void SummaryPage::Btn_SalvarDatosAutorClick() {
    endEditing();
    if (!book_->isOpen()) return;
    // The texts go into the header and are then shown back from it, so a field shows what the
    // header really kept after each cut. The book is marked changed before saveIfDue is asked.
    storeDescription(book_->header());
    showDescription(book_->header());
    book_->markChanged();
    emit descriptionStored();
    emit editingEnded();
    book_->saveIfDue();
}

void SummaryPage::Btn_CancelarEdicionDatosAutorClick() {
    endEditing();
    if (!book_->isOpen()) return;
    // The edits are thrown away by showing the header's texts again.
    showDescription(book_->header());
    emit editingEnded();
    book_->saveIfDue();
}

void SummaryPage::applyLock(bool locked) {
    // While editing, Editar stays off whatever the lock says.
    if (!editing_) Btn_Editar->setEnabled(!locked);
}

void SummaryPage::showLastPractice(const QString& when) {
    UltimaPractica->setText(when);
}

void SummaryPage::guardFields(const Context& ctx) {
    // guardLine is applied to every line field. The two memos are held to their header capacities,
    // accept several lines and refuse characters above U+00FF.
    for (QLineEdit* field : {NombreCompleto, VersionLibro, Categoria, Autor, email})
        guardLine(*field, ctx);
    guardMemo(*Resumen, SummaryCapacity, MemoLines::Several, ctx);
    guardMemo(*Datos_Autor, AuthorDataCapacity, MemoLines::Several, ctx);
    keepLowBytes(*Resumen, ctx);
    keepLowBytes(*Datos_Autor, ctx);
}

QList<QWidget*> SummaryPage::descriptionFields() const {
    // setEditing relies on this list holding only QLineEdit and QPlainTextEdit, since anything
    // that is not a line edit is static_cast to a plain text edit.
    return {NombreCompleto, VersionLibro, Categoria, Resumen, Autor, Datos_Autor, email};
}

void SummaryPage::setEditing(bool editing) {
    editing_ = editing;
    for (QWidget* field : descriptionFields()) {
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->setReadOnly(!editing);
            // The cursor goes back to position 0, so a long text shows its start.
            line->setCursorPosition(0);
        } else {
            static_cast<QPlainTextEdit*>(field)->setReadOnly(!editing);
        }
        field->setFocusPolicy(editing ? Qt::StrongFocus : Qt::NoFocus);
        field->setCursor(editing ? Qt::IBeamCursor : Qt::ArrowCursor);
        // Changing a dynamic property does not restyle the widget by itself. Unpolishing and
        // polishing it applies the stylesheet's [editing="true"] rules again.
        field->setProperty("editing", editing);
        field->style()->unpolish(field);
        field->style()->polish(field);
    }
    L_Nombre_Completo_Libro->setVisible(editing);
    Btn_Editar->setEnabled(!editing);
    Btn_SalvarDatosAutor->setEnabled(editing);
    Btn_CancelarEdicionDatosAutor->setEnabled(editing);
    if (editing) NombreCompleto->setFocus();
}

void SummaryPage::showDescription(const BookHeader& h) {
    // Setting the title also refits its size through the textChanged connection.
    NombreCompleto->setText(h.title);
    VersionLibro->setText(h.version);
    Categoria->setText(h.category);
    Resumen->setPlainText(h.summary);
    Autor->setText(h.author);
    Datos_Autor->setPlainText(h.authorData);
    email->setText(h.email);
    for (QLineEdit* field : {NombreCompleto, VersionLibro, Categoria, Autor, email})
        field->setCursorPosition(0);
}

void SummaryPage::storeDescription(BookHeader& h) const {
    // left() is a last cut to each capacity. A 70-character title, for example, keeps its first 64
    // characters.
    h.title = NombreCompleto->text().left(TitleCapacity);
    h.version = VersionLibro->text().left(VersionCapacity);
    h.category = Categoria->text().left(CategoryCapacity);
    h.summary = Resumen->toPlainText().left(SummaryCapacity);
    h.author = Autor->text().left(AuthorCapacity);
    h.authorData = Datos_Autor->toPlainText().left(AuthorDataCapacity);
    h.email = email->text().left(EmailCapacity);
}

void SummaryPage::fill(const UnpackedBook& book, int records, const QString& size,
                       const QString& folder) {
    const BookHeader& h = book.header;
    showDescription(h);
    FechaCreacion->setText(h.created);
    UltimaPractica->setText(h.lastPractice);
    NumeroRegistros->setText(QString::number(records));
    Tamanho->setText(size);
    showFolder(folder);
    // Setting the page read-only last drops any edit in progress when a book is loaded.
    setEditing(false);
}

void SummaryPage::showFolder(const QString& folder) {
    // The static_cast holds because build made Ed_Dir a PathLabel. Native separators show the path
    // as the platform writes it.
    static_cast<PathLabel*>(Ed_Dir)->setPath(QDir::toNativeSeparators(folder));
}

void SummaryPage::clear() {
    setEditing(false);
    for (QLabel* l : {FechaCreacion, UltimaPractica, NumeroRegistros, Tamanho})
        l->clear();
    for (QLineEdit* field : {NombreCompleto, VersionLibro, Categoria, Autor, email})
        field->clear();
    // An empty path through setPath clears the tooltip along with the text.
    static_cast<PathLabel*>(Ed_Dir)->setPath(QString());
    Resumen->clear();
    Datos_Autor->clear();
}

} // namespace tessera
