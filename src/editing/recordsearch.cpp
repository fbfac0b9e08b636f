#include "editing/recordsearch.h"

#include "bookfiles/questiondb.h"
#include "shell/codepage.h"

#include <QFile>
#include <array>
#include <string_view>

namespace tessera {

namespace {
// Records read from the file at a time: a few megabytes, so that a hit near the start
// does not read the whole book and the whole book takes few reads.
constexpr int RecordsPerBlock = 2048;

struct Range {
    int from, to;
};
// The small accented letters that fold to their capitals (code - 32).
constexpr Range AccentedSmall[] = {{224, 228}, {231, 239}, {241, 246}, {249, 252}};
// The accented capitals that count as letters of a word.
constexpr Range AccentedCapital[] = {{192, 196}, {199, 207}, {209, 214}, {217, 220}};

// The folding and the word letters over the codes of the code page, and the way from
// a character to its code and back, built once through the program's codec.
struct CodeTables {
    std::array<quint8, 256> fold{};
    std::array<bool, 256> word{};
    std::array<char16_t, 256> character{};
    std::array<qint16, 65536> code{};

    CodeTables() {
        code.fill(-1);
        for (int b = 0; b < 256; ++b) {
            character[b] = fromCp1252(QByteArray(1, char(b))).at(0).unicode();
            code[character[b]] = qint16(b);
            fold[b] = quint8(b);
        }
        const auto mark = [this](int from, int to, bool folds) {
            for (int b = from; b <= to; ++b) {
                word[b] = true;
                if (folds) fold[b] = quint8(b - 32);
            }
        };
        mark('0', '9', false);
        mark('A', 'Z', false);
        mark('a', 'z', true);
        for (const Range& r : AccentedSmall)
            mark(r.from, r.to, true);
        for (const Range& r : AccentedCapital)
            mark(r.from, r.to, false);
    }
};

const CodeTables& tables() {
    static const CodeTables t;
    return t;
}

// The first occurrence of the needle decides; with wholeWord it must not touch a word
// letter on either side. An empty needle finds nothing.
template <class Char, class IsWord>
bool firstOccurrenceMatches(std::basic_string_view<Char> field, std::basic_string_view<Char> needle,
                            bool wholeWord, const IsWord& isWord) {
    if (needle.empty()) return false;
    const auto at = field.find(needle);
    if (at == std::basic_string_view<Char>::npos) return false;
    if (!wholeWord) return true;
    const auto end = at + needle.size();
    return (at == 0 || !isWord(field[at - 1])) && (end == field.size() || !isWord(field[end]));
}

// The searched texts of a stored record: question, answer, the six options and the
// classification, as (offset, capacity) of their length-prefixed fields.
struct StoredText {
    int offset, capacity;
};
constexpr std::array<StoredText, 9> SearchedTexts = {{
    {rec::Pregunta, rec::TextCapacity},
    {rec::Respuesta, rec::TextCapacity},
    {rec::Opcion1 + 0 * rec::OptionStride, rec::TextCapacity},
    {rec::Opcion1 + 1 * rec::OptionStride, rec::TextCapacity},
    {rec::Opcion1 + 2 * rec::OptionStride, rec::TextCapacity},
    {rec::Opcion1 + 3 * rec::OptionStride, rec::TextCapacity},
    {rec::Opcion1 + 4 * rec::OptionStride, rec::TextCapacity},
    {rec::Opcion1 + 5 * rec::OptionStride, rec::TextCapacity},
    {rec::Clasificacion, rec::ClasificacionCapacity},
}};

// A stored text as it lies in the record; a damaged length above the capacity reads as
// the capacity, as the record codec reads it.
std::string_view storedText(const char* image, int offset, int capacity) {
    const int length = std::min<int>(static_cast<unsigned char>(image[offset]), capacity);
    return {image + offset + 1, std::size_t(length)};
}

// The search over the bytes of the record file: the needle and the topic as the codec
// stores them, the fields folded into a scratch buffer one at a time.
class StoredSearch {
public:
    StoredSearch(QByteArray needle, std::optional<QByteArray> topic, bool wholeWord)
        : needle_(std::move(needle)), topic_(std::move(topic)), wholeWord_(wholeWord) {}

    bool hit(const char* image) const {
        if (topic_ && storedText(image, rec::Tema, rec::TemaCapacity) !=
                          std::string_view(topic_->constData(), std::size_t(topic_->size())))
            return false;
        const CodeTables& t = tables();
        const auto isWord = [&t](char c) { return t.word[static_cast<unsigned char>(c)]; };
        const std::string_view needle(needle_.constData(), std::size_t(needle_.size()));
        std::array<char, rec::TextCapacity> folded;
        for (const StoredText& field : SearchedTexts) {
            const std::string_view text = storedText(image, field.offset, field.capacity);
            if (text.size() < needle.size()) continue;
            for (std::size_t i = 0; i < text.size(); ++i)
                folded[i] = char(t.fold[static_cast<unsigned char>(text[i])]);
            if (firstOccurrenceMatches(std::string_view(folded.data(), text.size()), needle,
                                       wholeWord_, isWord))
                return true;
        }
        return false;
    }

private:
    QByteArray needle_;
    std::optional<QByteArray> topic_;
    bool wholeWord_;
};

// The first record after `after` that the search hits, reading the record file in large
// blocks through a handle of its own; 0 when none does.
int firstHit(const QString& path, int after, int count, const StoredSearch& search) {
    QFile file(path);
    if (after >= count || !file.open(QIODevice::ReadOnly) || !file.seek(qint64(after) * rec::Size))
        return 0;
    for (int first = after + 1; first <= count;) {
        const int records = std::min(RecordsPerBlock, count - first + 1);
        const QByteArray block = file.read(qint64(records) * rec::Size);
        const int whole = int(block.size() / rec::Size);
        for (int i = 0; i < whole; ++i)
            if (search.hit(block.constData() + qsizetype(i) * rec::Size)) return first + i;
        if (whole < records) return 0;
        first += records;
    }
    return 0;
}
} // namespace

QString foldedForSearch(const QString& text) {
    const CodeTables& t = tables();
    QString folded = text;
    for (QChar& c : folded) {
        const qint16 code = t.code[c.unicode()];
        if (code >= 0) c = QChar(t.character[t.fold[code]]);
    }
    return folded;
}

bool isWordCharacter(QChar c) {
    const CodeTables& t = tables();
    const qint16 code = t.code[c.unicode()];
    return code >= 0 && t.word[code];
}

bool fieldMatches(const QString& foldedField, const QString& foldedNeedle, bool wholeWord) {
    const auto view = [](const QString& s) {
        return std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()),
                                   std::size_t(s.size()));
    };
    return firstOccurrenceMatches(view(foldedField), view(foldedNeedle), wholeWord,
                                  [](char16_t c) { return isWordCharacter(QChar(c)); });
}

bool recordMatches(const QuestionRecord& record, const QString& foldedNeedle, bool wholeWord) {
    const auto matches = [&](const QString& field) {
        return fieldMatches(foldedForSearch(field), foldedNeedle, wholeWord);
    };
    if (matches(record.Pregunta) || matches(record.Respuesta) || matches(record.Clasificacion))
        return true;
    for (const QString& option : record.Opcion)
        if (matches(option)) return true;
    return false;
}

int RecordSearch::next(const SearchRequest& request, QuestionDatabase& records) {
    // A text or a topic the code page cannot hold is in no record.
    const auto needle = toCp1252(foldedForSearch(request.text));
    const auto topic =
        request.topic.isEmpty() ? std::optional<QByteArray>() : toCp1252(request.topic);
    int hit = 0;
    if (needle && (request.topic.isEmpty() || topic))
        hit = firstHit(records.recordsPath(), position_, records.count(),
                       StoredSearch(*needle, topic, request.wholeWord));
    position_ = hit;
    return hit;
}

} // namespace tessera
