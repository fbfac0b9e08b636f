#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tessera {

class Context;

// Fields whose text ends in a book file written in Windows-1252 (a question record, the
// book header): a character outside that code page, typed or pasted, is refused at once
// with a short note at the field, rather than failing the save later. Memos are also
// held to their capacity (a line edit has its maximum length for that), and a memo that
// must stay on one line drops line breaks.
enum class MemoLines { Single, Several };
void guardLine(QLineEdit& field, const Context& ctx);
void guardMemo(QPlainTextEdit& memo, int capacity, MemoLines lines, const Context& ctx);

// The focus is in a field the person is typing in: such a field keeps its keys.
bool typingInField();

// The note itself, in the interface language (0 Spanish, 1 English, 2 Portuguese).
enum class GuardNote { Character, Length };
QString guardNoteText(GuardNote note, int language);

} // namespace tessera
