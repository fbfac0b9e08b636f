#include "forms/textguard.h"

#include "shell/codepage.h"
#include "shell/context.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

namespace tessera {

namespace {

void showNote(QWidget& field, GuardNote note, const Context& ctx) {
    const QString text = guardNoteText(note, ctx.settings.install.currentLanguage);
    QToolTip::showText(field.mapToGlobal(QPoint(0, field.height())), text, &field);
}

// Refuses the edit that would bring in a character of no Windows-1252 byte, and says why.
class CodePageGuard : public QValidator {
public:
    CodePageGuard(QLineEdit& field, const Context& ctx)
        : QValidator(&field), field_(field), ctx_(ctx) {}
    State validate(QString& input, int&) const override {
        if (isCp1252(input)) return Acceptable;
        showNote(field_, GuardNote::Character, ctx_);
        return Invalid;
    }

private:
    QLineEdit& field_;
    const Context& ctx_;
};

// The memo's text with what it may not hold taken out; the caret keeps its place among
// the characters that stay.
QString keptText(const QString& text, int capacity, MemoLines lines, int& caret, bool& refused,
                 bool& cut) {
    QString kept;
    kept.reserve(text.size());
    int newCaret = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool lineBreak =
            c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        bool keep = true;
        if (lineBreak && lines == MemoLines::Single)
            keep = false;
        else if (!lineBreak && !isCp1252(QString(c))) {
            // A surrogate pair goes as a whole: neither half has a byte.
            keep = false;
            refused = true;
        }
        if (keep) kept.append(c);
        if (i < caret) newCaret = int(kept.size());
    }
    if (caret >= text.size()) newCaret = int(kept.size());
    if (kept.size() > capacity) {
        kept.truncate(capacity);
        cut = true;
    }
    caret = std::min(newCaret, int(kept.size()));
    return kept;
}

} // namespace

void guardLine(QLineEdit& field, const Context& ctx) {
    field.setValidator(new CodePageGuard(field, ctx));
}

void guardMemo(QPlainTextEdit& memo, int capacity, MemoLines lines, const Context& ctx) {
    QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [&memo, capacity, lines, &ctx] {
        const QString text = memo.toPlainText();
        int caret = memo.textCursor().position();
        bool refused = false, cut = false;
        const QString kept = keptText(text, capacity, lines, caret, refused, cut);
        if (kept == text) return;
        // Putting the text back fires this handler once more, with nothing left to take out.
        memo.setPlainText(kept);
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(caret);
        memo.setTextCursor(cursor);
        if (refused)
            showNote(memo, GuardNote::Character, ctx);
        else if (cut)
            showNote(memo, GuardNote::Length, ctx);
    });
}

QString guardNoteText(GuardNote note, int language) {
    // Spanish, English, Portuguese; in the order of GuardNote.
    static const char* const Texts[][3] = {
        {"Este carácter no se puede guardar en el libro.",
         "This character cannot be stored in the book.",
         "Este carácter não pode ser guardado no livro."},
        {"El texto no cabe en este campo; se ha cortado.",
         "The text does not fit in this field; it was cut.",
         "O texto não cabe neste campo; foi cortado."},
    };
    return QString::fromUtf8(Texts[static_cast<int>(note)][std::clamp(language, 0, 2)]);
}

bool typingInField() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) return !line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) return !plain->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(focus)) return !rich->isReadOnly();
    return qobject_cast<QAbstractSpinBox*>(focus) != nullptr;
}

} // namespace tessera
