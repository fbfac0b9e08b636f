#pragma once

#include "bookfiles/questionrecord.h"

#include <QString>

namespace tessera {

class QuestionDatabase;

// Searching the records of the editor window. Small letters (plain and accented) are
// folded to capitals, so the search ignores case but not accents: "cafe" does not find
// "café".
QString foldedForSearch(const QString& text);
// Digits, plain letters and the accented letters of the code page (ñ and ç included).
bool isWordCharacter(QChar c);
// Whether the folded needle occurs in the folded field; with wholeWord only its first
// occurrence is judged, and it must not touch a word character on either side.
bool fieldMatches(const QString& foldedField, const QString& foldedNeedle, bool wholeWord);
// Any of question, answer, options 1..6 or classification matches.
bool recordMatches(const QuestionRecord& record, const QString& foldedNeedle, bool wholeWord);

struct SearchRequest {
    QString text;           // as typed
    bool wholeWord = false; // "Palabra completa"
    QString topic;          // only records of this topic; empty: the whole book
};

// The search walk: records after the last hit, in order. A search without a hit starts
// again from the first record next time.
class RecordSearch {
public:
    // The record number of the next hit after the search position, 0 when none; a hit
    // becomes the new position, no hit sets it back to 0. Reads the record file in bulk
    // (the whole book is searched in well under 50 ms); the database's buffer and
    // position are left as they were.
    int next(const SearchRequest& request, QuestionDatabase& records);
    int position() const { return position_; }
    void reset() { position_ = 0; }

private:
    int position_ = 0;
};

} // namespace tessera
