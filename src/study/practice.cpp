/*
 * Runs one practice session over the open book. start() records the starting pool, average age and
 * new askable count of the ticked topics. next() asks a Scheduler for a record number, reads the
 * record, ends a novice period that has run out and shuffles multiple-choice options. answer()
 * reads that record again, applies the yes or no through applyAnswer, writes it back and updates
 * the index and the visit's counters. current_ holds the question on display until answer(),
 * skip() or end(), and chosenOption_ holds the position clicked for the activity record. The free
 * functions compare typed answers word by word under the case and accent options.
 */
#include "study/practice.h"

#include "bookfiles/activity.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/filenames.h"
#include "shell/settings.h"
#include "study/openbook.h"

#include <utility>

namespace tessera {

namespace {
constexpr int Positions = rec::OptionCount;

// The Latin-1 letters that make words besides the ASCII letters and digits.
bool isWordChar(QChar c) {
    // Characters are judged by their UTF-16 code unit, so any character above 255, and Latin-1
    // signs such as 215 and 247, split words.
    const ushort u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
    return (u >= 192 && u <= 196) || (u >= 199 && u <= 207) || (u >= 209 && u <= 214) ||
           (u >= 217 && u <= 220) || (u >= 224 && u <= 228) || (u >= 231 && u <= 239) ||
           (u >= 241 && u <= 246) || (u >= 249 && u <= 252);
}

// Subtracts 32 for ASCII lowercase and for the Latin-1 lowercase letters that isWordChar accepts;
// every other code unit comes back unchanged.
ushort capitalised(ushort u) {
    if (u >= 'a' && u <= 'z') return ushort(u - 32);
    if ((u >= 224 && u <= 228) || (u >= 231 && u <= 239) || (u >= 241 && u <= 246) ||
        (u >= 249 && u <= 252))
        return ushort(u - 32);
    return u;
}

// Grave, acute, tilde and diaeresis come off; circumflexes, Ç and Ñ stay.
ushort withoutAccent(ushort u) {
    struct Group {
        const char16_t* letters;
        char16_t base;
    };
    static constexpr Group Groups[] = {
        {u"ÀÁÃÄ", u'A'}, {u"ÈÉË", u'E'}, {u"ÌÍÏ", u'I'}, {u"ÒÓÕÖ", u'O'}, {u"ÙÚÜ", u'U'},
        {u"àáãä", u'a'}, {u"èéë", u'e'}, {u"ìíï", u'i'}, {u"òóõö", u'o'}, {u"ùúü", u'u'}};
    // The search is linear over the ten groups. Uppercase and lowercase letters map to different
    // bases ('É' to 'E', 'é' to 'e'), so this step still tells case apart.
    for (const Group& g : Groups)
        for (const char16_t* p = g.letters; *p; ++p)
            if (*p == u) return g.base;
    return u;
}

// The combined test is needed because each single test keeps the other distinction. With both
// options off, 'É' against 'e' fails the case test (É vs E) and the accent test (E vs e). It
// matches only when the accent is removed and the result is capitalised.
bool sameChar(ushort a, ushort b, bool caseSensitive, bool accentSensitive) {
    if (a == b) return true;
    if (!caseSensitive && capitalised(a) == capitalised(b)) return true;
    if (!accentSensitive && withoutAccent(a) == withoutAccent(b)) return true;
    return !caseSensitive && !accentSensitive &&
           capitalised(withoutAccent(a)) == capitalised(withoutAccent(b));
}

struct Word {
    qsizetype start;
    qsizetype length;
};

// Splits the text into maximal runs of word characters, each kept as start and length in UTF-16
// units. Separators are dropped, and an empty text gives no words.
std::vector<Word> wordsOf(const QString& text) {
    std::vector<Word> words;
    for (qsizetype i = 0; i < text.size();) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isWordChar(text.at(end)))
            ++end;
        words.push_back({i, end - i});
        i = end;
    }
    return words;
}

// Words of different length never match; otherwise every position must pass sameChar under the
// same options.
bool sameWord(QStringView a, QStringView b, bool caseSensitive, bool accentSensitive) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameChar(a.at(i).unicode(), b.at(i).unicode(), caseSensitive, accentSensitive))
            return false;
    return true;
}

double nowOf(Context& ctx) {
    return toDayCount(ctx.clock().now());
}

// Sums the level-0 askable counts of the given topics; the detail labels show this number at start
// and now.
int newAskable(const BookIndex& index, const std::vector<int>& topics) {
    int n = 0;
    for (int t : topics)
        n += index.topic(t).askableByLevel[0];
    return n;
}
} // namespace

std::array<QString, rec::OptionCount> shuffledOptions(const QuestionRecord& record,
                                                      Random& random) {
    // Makes twelve swaps, each of two positions drawn independently. Drawing the same position
    // twice, or two equal texts, leaves the order as it was.
    std::array<QString, Positions> options = record.Opcion;
    for (int swap = 0; swap < 12; ++swap) {
        const int a = random.below(Positions);
        const int b = random.below(Positions);
        if (options[std::size_t(a)] != options[std::size_t(b)])
            std::swap(options[std::size_t(a)], options[std::size_t(b)]);
    }
    // Moves every empty text behind the non-empty ones and keeps the shuffled order of the
    // non-empty ones: ["", "a", "", "b", "", ""] becomes ["a", "b", "", "", "", ""].
    for (int i = 0; i < Positions - 1; ++i)
        for (int j = i + 1; j < Positions; ++j)
            if (options[std::size_t(i)].isEmpty())
                std::swap(options[std::size_t(i)], options[std::size_t(j)]);
    return options;
}

QString optionCaption(int format, int position, const QString& text) {
    return QString(optionLabel(format, position)) + QStringLiteral(". ") + text;
}

// Returns the first match, 1-based, so duplicate texts map to the lower number.
int recordOption(const QuestionRecord& record, const QString& chosen) {
    for (int k = 0; k < Positions; ++k)
        if (record.Opcion[std::size_t(k)] == chosen) return k + 1;
    return 0;
}

QString markedSolution(const QString& solution, const QString& typed, bool caseSensitive,
                       bool accentSensitive) {
    // Every solution word is tested against every typed word, so the order and repetition of typed
    // words do not matter. The result keeps the solution's length and punctuation; only letters
    // change case. Example: solution "el gato y el perro" with typed "Gato EL", case not
    // distinguished, gives "EL GATO y el perro".
    const std::vector<Word> solutionWords = wordsOf(solution);
    const std::vector<Word> typedWords = wordsOf(typed);
    QString shown = solution;
    for (const Word& w : solutionWords) {
        const QStringView word = QStringView(solution).mid(w.start, w.length);
        bool matched = false;
        for (const Word& t : typedWords)
            if (sameWord(word, QStringView(typed).mid(t.start, t.length), caseSensitive,
                         accentSensitive)) {
                matched = true;
                break;
            }
        if (!matched) continue;
        // The first word of the solution spelt exactly like this one is the one shown in
        // capitals (a repeated word is marked once).
        for (const Word& first : solutionWords) {
            // Exact spelling is compared here, not the options. So "Casa" and "casa" in the
            // solution are marked separately when both match.
            if (QStringView(solution).mid(first.start, first.length) != word) continue;
            for (qsizetype i = first.start; i < first.start + first.length; ++i)
                shown[i] = QChar(capitalised(shown.at(i).unicode()));
            break;
        }
    }
    return shown;
}

Practice::Practice(Context& ctx, OpenBook& book) : ctx_(ctx), book_(book) {}

// Takes the start values over the topics ticked now; details() shows them beside the current
// values.
void Practice::start() {
    const BookIndex& index = book_.index();
    const std::vector<int> topics = index.selectedTopics();
    running_ = true;
    current_.reset();
    chosenOption_ = 0;
    ageStart_ = index.averageAge(topics, nowOf(ctx_));
    poolStart_ = index.poolValue(topics, book_.parameters());
    newAskableStart_ = newAskable(index, topics);
}

std::optional<PresentedQuestion> Practice::next() {
    // Any earlier question is dropped unanswered, and its clicked option is forgotten, before the
    // next one is chosen.
    current_.reset();
    chosenOption_ = 0;
    const double now = nowOf(ctx_);
    // A new Scheduler is built for each question and reads the index and parameters as they are
    // now. It returns 0 when none of its attempts is accepted.
    Scheduler scheduler(book_.index(), book_.parameters(), ctx_.random());
    const int n = scheduler.choose(now);
    ctx_.log(QStringLiteral("PRC reg: ") + QString::number(n));
    if (n == 0) return std::nullopt;

    QuestionDatabase& records = book_.records();
    if (!records.read(n)) return std::nullopt;
    // If the novice flag is set on reading, the record goes through refreshNovice and is written
    // back. The index then takes the record so its novice state matches the file. A failed read or
    // write presents nothing.
    if (records.buffer().Novato) {
        refreshNovice(records.buffer(), now);
        if (!records.writeBack()) return std::nullopt;
        book_.index().update(n, records.buffer(), now);
    }
    PresentedQuestion question;
    question.record = n;
    question.data = records.buffer();
    // The picture path stays empty unless MostrarImagen is set, the record has a picture and the
    // extraction succeeds. The options stay empty for a record that is not multiple choice.
    if (question.data.MostrarImagen && question.data.hasPicture() && records.extractPicture())
        question.picturePath = records.extractedPicturePath();
    if (question.data.Multiple) question.options = shuffledOptions(question.data, ctx_.random());
    current_ = question;
    return current_;
}

QString Practice::solutionFor(const QString& typed) const {
    if (!current_) return {};
    return markedSolution(current_->data.Respuesta, typed, ctx_.settings.practice.distinguishCase,
                          ctx_.settings.practice.distinguishAccents);
}

bool Practice::chooseOption(int position) {
    // The displayed text is compared with Respuesta exactly, without the case or accent options.
    // answer() reports the last position clicked.
    if (!current_ || position < 1 || position > Positions) return false;
    chosenOption_ = position;
    return current_->options[std::size_t(position - 1)] == current_->data.Respuesta;
}

AnswerOutcome Practice::answer(bool right) {
    if (!current_) return {};
    const int n = current_->record;
    const double now = nowOf(ctx_);
    QuestionDatabase& records = book_.records();
    // The file holds the record as it is now (an edit may have come between).
    if (!records.read(n)) {
        current_.reset();
        return {};
    }
    QuestionRecord& record = records.buffer();
    const Settings& settings = ctx_.settings;
    // The activity record takes the level and history of the record as read, before applyAnswer
    // changes them. Its option is the record's own number for the displayed text, or 0 when
    // nothing was clicked. A failed append is only logged, and the answer still counts.
    if (!settings.install.singleUser && settings.admin.generateStatistics) {
        ActivityRecord activity;
        activity.kind = ActivityKind::Answer;
        activity.book = book_.networkBookNumber();
        activity.record = n;
        activity.level = quint8(record.Nivel & 0xFF);
        activity.text = record.Historico;
        activity.right = right;
        activity.option =
            chosenOption_ == 0
                ? 0
                : quint8(recordOption(record, current_->options[std::size_t(chosenOption_ - 1)]));
        activity.moment = now;
        if (!book_.appendActivity(activity))
            ctx_.log(QStringLiteral("PRC answ act: ") + ctx_.appFile(filenames::Activity));
    }
    // The visit's counters grow even if the write fails. The index and its views follow only a
    // record that reached the file, and the question leaves the display in both cases.
    const AnswerOutcome outcome = applyAnswer(record, right, book_.parameters(), now);
    SessionCounters& session = book_.session();
    ++session.answers;
    if (right) ++session.rightAnswers;
    const bool written = records.writeBack();
    current_.reset();
    chosenOption_ = 0;
    if (written) {
        book_.index().update(n, record, now);
        book_.notifyIndexChanged();
    }
    return outcome;
}

void Practice::skip() {
    current_.reset();
    chosenOption_ = 0;
}

void Practice::end() {
    running_ = false;
    current_.reset();
    chosenOption_ = 0;
    // The header takes today's date text, and markChanged makes the next periodic save pack it.
    book_.header().lastPractice = dateText(ctx_.clock().now());
    book_.markChanged();
}

PracticeDetails Practice::details() const {
    PracticeDetails d;
    const BookIndex& index = book_.index();
    const std::vector<int> topics = index.selectedTopics();
    // The book totals and the pool, age and new askable values are always filled; the record
    // fields are filled only while a question is on display.
    for (int t : topics)
        d.selectedRecords += index.topic(t).records;
    d.bookRecords = index.recordCount();
    d.basicVocabulary = index.basicVocabulary();
    d.extendedVocabulary = index.extendedVocabulary();
    d.pool = index.poolValue(topics, book_.parameters());
    d.poolStart = poolStart_;
    d.age = index.averageAge(topics, nowOf(ctx_));
    d.ageStart = ageStart_;
    d.newAskable = newAskable(index, topics);
    d.newAskableStart = newAskableStart_;
    if (!current_) return d;
    const QuestionRecord& r = current_->data;
    d.record = current_->record;
    d.level = r.Nivel;
    d.tema = r.Tema;
    d.clasificacion = r.Clasificacion;
    d.historico = r.Historico;
    // lastAnswer stays empty when HoraPregunta does not convert to a wall time.
    if (const std::optional<WallTime> at = storedWallTime(r.HoraPregunta))
        d.lastAnswer = dateText(at->date, at->time);
    d.asked = r.PregTot;
    d.right = r.PregOK;
    d.weight = difficultyScore(r.Historico);
    // The level is clamped to 0..MaxLevel before it indexes asks. The limit uses integer
    // arithmetic: a weight of 120 with asks 5 gives 120 x 5 / 100 = 6.
    const int level = std::clamp<qint32>(r.Nivel, 0, rec::MaxLevel);
    d.limit = d.weight * book_.parameters().asks[std::size_t(level)] / 100;
    d.vocBasico = r.VocBasico;
    d.vocExt = r.VocExt;
    d.yaEstudiado = r.YaEstudiado;
    d.forzarRespuesta = r.ForzarRespuesta;
    return d;
}

} // namespace tessera
