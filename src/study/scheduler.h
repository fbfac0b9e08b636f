#pragma once

#include "bookfiles/parameters.h"

#include <QString>
#include <array>

namespace tessera {

class BookIndex;
class Random;
struct QuestionRecord;

// The learning rules of one record: how hard its recent history makes it, how its level
// moves on an answer, and how recently answered records are held back.

// A moment read from a book (HoraPregunta, HoraNovato) as the rules may use it. No answer
// is given before day 0 (30/12/1899) nor after now, so a value outside that range, or no
// number at all, is damage: it counts as now, as if just answered. The record is then
// held back a few minutes like any other, ages from the moment it was read, adds nothing
// false to the average age, and its next answer stores a true moment.
double saneMoment(double stored, double now);
// A counter read from a book (PregTot, PregOK) brought into its range 0..255.
int saneCounter(qint32 stored);

// The difficulty score of a Historico (ten marks, newest last): 100 for a neutral history,
// higher after recent demotions, lower for promotions after a fall from a high level. A
// shorter text counts its missing positions (at the old end) as neutral.
int difficultyScore(const QString& historico);
// How urgently the override wants a record back, from its Historico: at least 1.
double historyValue(const QString& historico);
// The same two from the raw marks the index keeps (ten bytes, oldest first).
int difficultyScore(const std::array<char, 10>& marks);
double historyValue(const std::array<char, 10>& marks);
// The ten marks of a Historico, oldest first, padded with "_" at the old end.
std::array<char, 10> historyMarks(const QString& historico);
// The history value in tenths, exactly (the weights have one decimal): what the index
// sorts by, so that equal values compare equal.
int historyTenths(const std::array<char, 10>& marks);

// What one yes or no did to a record.
struct AnswerOutcome {
    int oldLevel = 0;
    int newLevel = 0;
    int score = 0;     // the difficulty score the decision used
    int threshold = 0; // answers needed before the level is examined
    bool decided = false;
    bool promoted = false;
    bool demoted = false;
};

// Records a right or wrong answer in the record: its counters, the level decision under the
// parameter tables, the history mark, HoraPregunta (now) and the novice flag. Nothing else
// (the session counters, the index and the file are the caller's). Counters out of their
// range are brought into it first, so a damaged record is written back sound.
AnswerOutcome applyAnswer(QuestionRecord& record, bool right, const StudyParameters& parameters,
                          double now);

// The recency gate: the chance 0..99 that a record last answered daysSince days ago is
// held back this time. Defined for any value: a moment in the future holds it back, no
// number at all does not.
int rejectionChance(bool novice, double daysSince);
// A novice accepted more than six hours after its promotion stops being one (and one
// whose HoraNovato is damaged, see saneMoment); true when the record changed.
bool refreshNovice(QuestionRecord& record, double now);

// The choice of the next question among the ticked topics of the index, by weighted draws
// that balance new material against review. It reads only the index: the caller reads
// the chosen record.
class Scheduler {
public:
    static constexpr int MaxAttempts = 10000;

    // What one attempt drew; record 0 when it found nothing to accept.
    struct Attempt {
        int topic = 0;
        int level = -1;
        int record = 0;
        bool overridden = false; // the most urgent record replaced the drawn one
        bool accepted = false;
    };

    Scheduler(const BookIndex& index, const StudyParameters& parameters, Random& random);

    // One attempt: topic, override chance, level band and level, record, override and the
    // recency gate, at the moment now (days since 1899-12-30).
    Attempt attempt(double now);
    // Attempts until one is accepted, at most MaxAttempts; 0 when nothing can be asked.
    // attempts (when given) receives the number of attempts made.
    int choose(double now, int* attempts = nullptr);
    // The override's record of a topic once its criterion is drawn: the best of as many
    // uniform draws over the whole book as it has records (0 when none of the topic
    // drawn has a value above 0). It ends after at most one step per candidate, whatever
    // the entries hold.
    int urgentRecord(int topic, bool byHistory, double now);

private:
    int drawTopic();
    int overrideChance(int topic) const;
    int drawLevel(int topic);
    int drawRecord(int topic, int level);
    int mostUrgent(int topic, int chance, double now);
    bool passesGate(int record, double now);

    const BookIndex& index_;
    // A copy (a few hundred bytes): a scheduler over a temporary table stays sound.
    const StudyParameters parameters_;
    Random& random_;
};

} // namespace tessera
