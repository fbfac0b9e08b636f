#pragma once

#include "bookfiles/questionrecord.h"
#include "study/scheduler.h"

#include <QString>
#include <array>
#include <optional>

namespace tessera {

class Context;
class OpenBook;
class Random;

// The six option texts of a multiple-choice record in the order the page shows them:
// twelve random swaps of two positions, then the empty texts moved to the end.
std::array<QString, rec::OptionCount> shuffledOptions(const QuestionRecord& record, Random& random);
// What option label k = 1..6 shows: the prefix of the book's format, ". " and the text.
QString optionCaption(int format, int position, const QString& text);
// The record option 1..6 whose text equals the chosen text, 0 when none does.
int recordOption(const QuestionRecord& record, const QString& chosen);

// Words of the solution that the person also wrote, found under the comparison options,
// shown in capitals (the first occurrence of each in the solution).
QString markedSolution(const QString& solution, const QString& typed, bool caseSensitive,
                       bool accentSensitive);

// A question as the practice page shows it.
struct PresentedQuestion {
    int record = 0;       // record number, 1-based
    QuestionRecord data;  // the record as read (after the novice refresh)
    // Multiple choice: the displayed positions 1..6 (index 0..5), empty texts last.
    std::array<QString, rec::OptionCount> options;
    // MostrarImagen set and the record has a picture: the picture extracted to this file.
    QString picturePath;
};

// The detail labels of the practice page, for the question on display.
struct PracticeDetails {
    int selectedRecords = 0; // records of the ticked topics
    int bookRecords = 0;
    int record = 0;
    int level = 0;
    QString tema;
    QString clasificacion;
    int basicVocabulary = 0; // the book's VocBasico records
    int extendedVocabulary = 0;
    QString historico;
    QString lastAnswer; // HoraPregunta as "dd/mm/yyyy hh:nn:ss"
    int asked = 0;      // PregTot
    int right = 0;      // PregOK
    int weight = 0;     // "Peso:" the difficulty score
    int limit = 0;      // "Límite:" score x A[level] div 100
    int pool = 0, poolStart = 0;
    double age = 0, ageStart = 0;
    int newAskable = 0, newAskableStart = 0;
    bool vocBasico = false, vocExt = false, yaEstudiado = false, forzarRespuesta = false;
};

// The practice over the open book: choosing the next question of the ticked topics,
// presenting it, recording the person's yes or no in the record, its file, the index and
// the visit's counters. The windows show what it returns and forward the clicks.
class Practice {
public:
    Practice(Context& ctx, OpenBook& book);

    bool running() const { return running_; }
    // A question is presented and its answer not yet recorded or skipped.
    bool questionShown() const { return current_.has_value(); }
    const PresentedQuestion& current() const { return *current_; }

    // Starts over the ticked topics: takes the start values of the detail labels.
    void start();
    // Chooses and reads the next question (logs "PRC reg: " and its number). Empty when
    // nothing can be asked after every attempt; the caller then shows entry 5 and ends.
    std::optional<PresentedQuestion> next();
    // The solution of the open question on display for what the person typed, with the
    // matching words in capitals (the comparison options of the settings).
    QString solutionFor(const QString& typed) const;
    // Multiple choice: the displayed position 1..6 was clicked; true when its text is the
    // answer exactly. The choice is kept for the activity record.
    bool chooseOption(int position);
    // Records yes (right) or no in the question on display: the record and its file, the
    // index, the visit's counters and, in a shared installation that keeps statistics,
    // the activity record. Then no question is on display.
    AnswerOutcome answer(bool right);
    // Leaves the question on display without recording anything.
    void skip();
    // Stops: the book's last practice becomes now.
    void end();

    // The detail labels now (the question on display, the current and start values).
    PracticeDetails details() const;

private:
    Context& ctx_;
    OpenBook& book_;
    bool running_ = false;
    std::optional<PresentedQuestion> current_;
    int chosenOption_ = 0;
    int poolStart_ = 0;
    double ageStart_ = 0;
    int newAskableStart_ = 0;
};

} // namespace tessera
