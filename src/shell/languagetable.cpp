/*
 * Loads a language file into a fixed array of the 621 numbered entries and a list of further
 * texts. entry() falls back to the compiled-in text, in the language given to load, for any
 * further entry the file lacks or leaves empty. load drops line endings, decodes each line as
 * cp1252, applies the entry rule and skips lines left empty, then looks for the end marker in
 * either accepted position. setEntry writes into the same storage.
 */
#include "shell/languagetable.h"

#include "shell/codepage.h"

#include <QFile>

namespace tessera {

namespace {
const QString EndMarker = QStringLiteral(">>>end<<<");
constexpr const char* Files[3] = {"txt_esp.txt", "txt_eng.txt", "txt_por.txt"};

QString builtIn(int index, int language) {
    const FurtherText& text = furtherText(index);
    // Any language other than 1 or 2 gets the Spanish text.
    const char* chosen = language == 1 ? text.english : language == 2 ? text.portuguese : text.spanish;
    return QString::fromUtf8(chosen);
}
} // namespace

int LanguageTable::lastEntry() {
    // With 10 further texts this is 622 + 10 - 1 = 631.
    return FirstFurther + furtherTextCount() - 1;
}

QString LanguageTable::fileName(int language) {
    if (language < 0 || language > 2) return QString();
    return QLatin1String(Files[language]);
}

QString LanguageTable::entryText(const QString& line) {
    QString text;
    text.reserve(line.size());
    bool inComment = false;
    for (QChar c : line) {
        if (inComment) {
            if (c == QLatin1Char('}')) inComment = false;
        } else if (c == QLatin1Char('{')) {
            inComment = true;
        } else {
            text.append(c);
        }
    }
    // Only one "@" goes: "Save@@" becomes "Save@". Text inside braces goes too, so "Open {menu}
    // file@" gives "Open  file"; a "{" that is never closed drops the rest of the line.
    if (text.endsWith(QLatin1Char('@'))) text.chop(1);
    return text;
}

LanguageTable::LoadResult LanguageTable::load(const QString& path, int language) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return LoadResult::OpenFailed;
    language_ = language;
    further_.clear();
    // Entries past what the program knows are not read: a file cannot grow the table.
    const int limit = Entries + 1 + furtherTextCount() + 1;
    QStringList texts;
    while (texts.size() < limit && !file.atEnd()) {
        QByteArray raw = file.readLine();
        if (raw.isEmpty() && file.error() != QFileDevice::NoError) return LoadResult::OpenFailed;
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        const QString text = entryText(fromCp1252(raw));
        // Blank and comment-only lines do not count, so entry numbers follow the non-empty lines.
        if (text.isEmpty()) continue;
        // Filled as the lines are read, so the first 621 survive a missing marker; slots the file
        // does not reach keep the text of any earlier load.
        if (texts.size() < Entries) entries_[std::size_t(texts.size())] = text.left(EntryLength);
        texts << text.left(EntryLength);
    }
    // The marker closes entry 621, or entry 622 in files of the earlier shape; every
    // other entry after 621 is a further text in order.
    qsizetype marker = -1;
    // Zero-based: position 621 is the 622nd entry (the current shape), 622 the old shape.
    for (qsizetype at : {qsizetype(Entries), qsizetype(Entries + 1)})
        if (texts.size() > at && texts[at] == EndMarker) {
            marker = at;
            break;
        }
    if (marker < 0) return LoadResult::BadEndMarker;
    // In the old shape, position 621 (its entry 622) becomes further_[0], entry 622, just as
    // position 622 does in the current shape.
    for (qsizetype k = Entries; k < texts.size(); ++k)
        if (k != marker && further_.size() < furtherTextCount()) further_ << texts[k];
    return LoadResult::Ok;
}

QString LanguageTable::entry(int n) const {
    if (n >= 1 && n <= Entries) return entries_[std::size_t(n - 1)];
    if (n < FirstFurther || n > lastEntry()) return QString();
    const int index = n - FirstFurther;
    // An empty text, read or padded in by setEntry, means the built-in one.
    if (index < further_.size() && !further_[index].isEmpty()) return further_[index];
    return builtIn(index, language_);
}

void LanguageTable::setEntry(int n, const QString& text) {
    if (n >= 1 && n <= Entries) {
        entries_[std::size_t(n - 1)] = text.left(EntryLength);
    } else if (n >= FirstFurther && n <= lastEntry()) {
        const int index = n - FirstFurther;
        // Padding with empty texts leaves the skipped entries on their built-in texts.
        while (further_.size() <= index)
            further_ << QString();
        further_[index] = text.left(EntryLength);
    }
}

} // namespace tessera
