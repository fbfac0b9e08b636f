#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace tessera {

// The interface texts. A language file holds entries 1..621 in file order and the
// end marker as its 622nd entry. The program's further texts (622 on) follow the
// marker in order; those a file lacks keep their built-in text in the table's
// language, so a file written to the plain format loads whole. A file that still
// carries entry 622 before the marker loads as well.
class LanguageTable {
public:
    static constexpr int Entries = 621;
    static constexpr int MarkerEntry = 622;
    static constexpr int FirstFurther = 622;
    static constexpr int EntryLength = 255;

    enum class LoadResult { Ok, BadEndMarker, OpenFailed };

    // The highest entry number the program knows (its last further text).
    static int lastEntry();
    // txt_esp.txt, txt_eng.txt or txt_por.txt; empty for an index outside 0..2.
    static QString fileName(int language);

    // Reads the file with the entry rule; language (0..2) chooses the built-in texts
    // of further entries the file does not carry. A file that ends early or whose
    // 622nd entry (or 623rd, after entry 622) is not ">>>end<<<" keeps what it read
    // and reports BadEndMarker.
    LoadResult load(const QString& path, int language = 0);

    // The text of entry n (empty outside 1..lastEntry()).
    QString entry(int n) const;
    void setEntry(int n, const QString& text);

    // The entry rule applied to one line: comments in braces removed, one
    // trailing "@" dropped. An empty result is not an entry.
    static QString entryText(const QString& line);

private:
    std::array<QString, Entries> entries_;
    QStringList further_; // as read from the file; an empty text means the built-in one
    int language_ = 0;
};

// The built-in texts of the further entries, generated from the text catalogue:
// entry FirstFurther + i in Spanish, English and Portuguese.
struct FurtherText {
    const char* spanish;
    const char* english;
    const char* portuguese;
};
int furtherTextCount();
const FurtherText& furtherText(int index);

} // namespace tessera
