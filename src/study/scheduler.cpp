#include "study/scheduler.h"

#include "bookfiles/questionrecord.h"
#include "shell/feedback.h"
#include "study/bookindex.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {
constexpr int Marks = rec::HistoricoCapacity;

// The position weights of the difficulty score in hundredths (1.0 .. 15.84; they sum to
// 80.02), so that the score is computed exactly.
constexpr std::array<int, Marks> ScoreWeights = {100, 229,  373,  527,  689,
                                                 858, 1033, 1212, 1397, 1584};

// The factor of a "+" after a fall from level 10..13, in tenths; 0 for other marks.
int fallFactor(char mark) {
    switch (mark) {
    case '0':
        return 9;
    case '1':
        return 8;
    case '2':
        return 7;
    case '3':
        return 6;
    default:
        return 0;
    }
}

int markScore(char mark) {
    switch (mark) {
    case '-':
        return 300;
    case '=':
        return 150;
    case '0':
        return 80;
    case '1':
        return 70;
    case '2':
        return 60;
    case '3':
        return 50;
    default:
        return 100;
    }
}

// The history value's position weights in tenths (7.1 .. 20.0), oldest first.
constexpr std::array<int, Marks> UrgencyWeights = {71, 77, 83, 91, 100, 111, 125, 143, 167, 200};

int markUrgency(char mark) {
    switch (mark) {
    case '+':
        return 1;
    case '-':
        return 40;
    case '0':
        return 30;
    case '1':
        return 25;
    case '2':
        return 20;
    case '3':
        return 15;
    case '=':
        return 10;
    default:
        return 0;
    }
}

// The share of the levels 1..13 in the weight left after level 0, out of 827.
constexpr std::array<int, 13> LevelShares = {328, 153, 95, 65, 48, 36, 28, 22, 17, 13, 10, 7, 5};
constexpr int HighShare = 13 + 10 + 7 + 5;

int clampedLevel(qint32 nivel) {
    return std::clamp<qint32>(nivel, 0, rec::MaxLevel);
}

// A table cell scaled by the difficulty score, as a byte.
int scaled(int score, int cell) {
    return (score * cell / 100) % 256;
}

// Random(n) + 1.
int drawFrom(Random& random, int n) {
    return random.below(n) + 1;
}
} // namespace

std::array<char, 10> historyMarks(const QString& historico) {
    std::array<char, 10> marks;
    marks.fill('_');
    const QString recent = historico.right(Marks);
    const int offset = Marks - int(recent.size());
    for (int i = 0; i < recent.size(); ++i) {
        const QChar c = recent.at(i);
        marks[std::size_t(offset + i)] = c.unicode() < 128 ? char(c.unicode()) : '_';
    }
    return marks;
}

int difficultyScore(const std::array<char, 10>& marks) {
    // Hundredths: the weights have two decimals and the marks are whole numbers.
    qint64 hundredths = 0;
    for (int i = 0; i < Marks; ++i) {
        const int weight = ScoreWeights[std::size_t(i)];
        const char mark = marks[std::size_t(i)];
        if (mark != '+') {
            hundredths += qint64(weight) * markScore(mark);
            continue;
        }
        int factor = 10;
        for (int j = i - 1; j >= 0; --j)
            if (fallFactor(marks[std::size_t(j)]) != 0) {
                factor = fallFactor(marks[std::size_t(j)]);
                break;
            }
        // The integer part of w x 100 x f.
        hundredths += qint64(weight) * factor / 10 * 100;
    }
    return int(hundredths / 100 / 80);
}

int difficultyScore(const QString& historico) {
    return difficultyScore(historyMarks(historico));
}

int historyTenths(const std::array<char, 10>& marks) {
    int tenths = 0;
    for (int i = 0; i < Marks; ++i)
        tenths += UrgencyWeights[std::size_t(i)] * markUrgency(marks[std::size_t(i)]);
    return tenths == 0 ? 10 : tenths;
}

double historyValue(const std::array<char, 10>& marks) {
    return historyTenths(marks) / 10.0;
}

double historyValue(const QString& historico) {
    return historyValue(historyMarks(historico));
}

double saneMoment(double stored, double now) {
    // Written so that NaN fails the test and takes now as well.
    if (stored >= 0 && stored <= now) return stored;
    return now;
}

int saneCounter(qint32 stored) {
    return std::clamp<qint32>(stored, 0, rec::MaxCounter);
}

AnswerOutcome applyAnswer(QuestionRecord& record, bool right, const StudyParameters& parameters,
                          double now) {
    AnswerOutcome out;
    const int b = clampedLevel(record.Nivel);
    out.oldLevel = b;
    out.newLevel = b;
    int q = (saneCounter(record.PregTot) + 1) % 256;
    int r = (saneCounter(record.PregOK) + (right ? 1 : 0)) % 256;
    const std::array<char, 10> marks = historyMarks(record.Historico);
    out.score = difficultyScore(marks);
    out.threshold = scaled(out.score, parameters.asks[std::size_t(b)]);
    const auto& promote = parameters.promote[std::size_t(b)];
    const auto& demote = parameters.demote[std::size_t(b)];

    if (!right && b >= 10) {
        out.newLevel = 1;
        for (int k = 0; k <= rec::MaxLevel; ++k)
            if (demote[std::size_t(k)] == 1) out.newLevel = k;
        out.demoted = true;
        out.decided = true;
    }
    if (b == 0 && q == 3 && r == 3) q = r = 5;
    if (!out.demoted && q >= out.threshold) {
        out.decided = true;
        for (int k = rec::MaxLevel; k > b && !out.promoted; --k)
            if (r >= scaled(out.score, promote[std::size_t(k)])) {
                out.newLevel = k;
                out.promoted = true;
            }
        if (!out.promoted && b >= 2)
            for (int k = 1; k < b && !out.demoted; ++k)
                if (demote[std::size_t(k)] != StudyParameters::NotUsed &&
                    r <= scaled(out.score, demote[std::size_t(k)])) {
                    out.newLevel = k;
                    out.demoted = true;
                }
    }

    if (out.decided) {
        q = r = 0;
        char mark = b == rec::MaxLevel ? '+' : '=';
        if (out.promoted) mark = '+';
        if (out.demoted) mark = b >= 10 ? char('0' + b - 10) : '-';
        // The other marks stay as they were, whatever characters they are.
        const QString recent = record.Historico.right(Marks);
        record.Historico =
            (QString(Marks - recent.size(), QLatin1Char('_')) + recent).mid(1) + QLatin1Char(mark);
    }
    record.HoraPregunta = now;
    record.PregTot = q;
    record.PregOK = r;
    record.Nivel = out.newLevel;
    if (out.promoted && b == 0) {
        record.Novato = true;
        record.HoraNovato = now;
    }
    return out;
}

int rejectionChance(bool novice, double daysSince) {
    // Every threshold lies within a day either way: clamping there changes no outcome and
    // keeps the conversions below in range. No number at all holds nothing back.
    const double d = std::isnan(daysSince) ? 1.0 : std::clamp(daysSince, -1.0, 1.0);
    int c = 0;
    if (novice) {
        if (d > 0.25)
            c = 0;
        else if (d <= 0.000173611)
            c = 100;
        else if (d <= 0.0013888)
            c = 98;
        else
            c = int(1.0 / ((d + 0.005) * 1.756));
    } else if (d <= 0.002083333) {
        c = 100 - int(d * 48000);
    }
    return std::clamp(c, 0, 99);
}

bool refreshNovice(QuestionRecord& record, double now) {
    if (!record.Novato) return false;
    // A promotion stored as no moment, or as one still to come, ends the novice too: it
    // would otherwise never end.
    const double since = record.HoraNovato;
    if (since >= 0 && since <= now && now - since <= 0.25) return false;
    record.Novato = false;
    return true;
}

Scheduler::Scheduler(const BookIndex& index, const StudyParameters& parameters, Random& random)
    : index_(index), parameters_(parameters), random_(random) {}

namespace {
bool hasAskable(const TopicEntry& topic, int from, int to) {
    for (int level = from; level <= to; ++level)
        if (topic.askableByLevel[std::size_t(level)] > 0) return true;
    return false;
}
} // namespace

int Scheduler::drawTopic() {
    const std::vector<int> topics = index_.selectedTopics();
    std::vector<int> weights;
    weights.reserve(topics.size());
    int total = 0;
    for (int t : topics) {
        const TopicEntry& topic = index_.topic(t);
        int weight = 0;
        if (topic.askableByLevel[0] > 0) {
            weight = topic.askable <= 5 ? 40 * topic.askable + 300 : 500;
        } else {
            const int p = index_.poolValue(t, parameters_);
            if (p > 5)
                weight = 20 * p + 100;
            else if (p >= -5)
                weight = 2 * std::abs(p) + 10;
            else
                weight = 11 - std::abs(p) / 10;
        }
        weights.push_back(weight);
        total += weight;
    }
    const int r = drawFrom(random_, total);
    int running = 0;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        running += weights[i];
        if (running >= r) return topics[i];
    }
    return 0;
}

int Scheduler::overrideChance(int topic) const {
    if (index_.topic(topic).askableByLevel[0] > 0) return 10;
    const int p = index_.poolValue(topic, parameters_);
    if (p > 5) return 25;
    if (p >= -5) return 75;
    return 90;
}

int Scheduler::drawLevel(int t) {
    const TopicEntry& topic = index_.topic(t);
    const int p = index_.poolValue(t, parameters_);
    std::array<int, TopicEntry::Levels> weights{};
    weights[0] = p < 0 ? 2500 : p <= 5 ? (5 - p) * 500 : 0;
    const int rest = 10000 - weights[0];
    int sum = weights[0];
    for (int level = 1; level < TopicEntry::Levels; ++level) {
        weights[std::size_t(level)] = rest * LevelShares[std::size_t(level - 1)] / 827;
        sum += weights[std::size_t(level)];
    }
    const int s = drawFrom(random_, sum);
    const auto zero = [&](int from, int to) {
        for (int level = from; level <= to; ++level)
            weights[std::size_t(level)] = 0;
    };
    if (s <= weights[0]) {
        if (topic.askableByLevel[0] > 0) zero(1, 13);
    } else if (s >= sum - rest * HighShare / 827) {
        if (hasAskable(topic, 10, 13)) zero(0, 9);
    } else if (hasAskable(topic, 1, 9)) {
        zero(0, 0);
        zero(10, 13);
    }
    qint64 total = 0;
    std::array<qint64, TopicEntry::Levels> counted{};
    for (int level = 0; level < TopicEntry::Levels; ++level) {
        counted[std::size_t(level)] =
            qint64(weights[std::size_t(level)]) * topic.askableByLevel[std::size_t(level)];
        total += counted[std::size_t(level)];
    }
    // At most 10000 x 16768: well inside the range of one draw.
    const int u = drawFrom(random_, int(std::min<qint64>(total, 0x7FFFFFFF)));
    qint64 running = 0;
    for (int level = 0; level < TopicEntry::Levels; ++level) {
        running += counted[std::size_t(level)];
        if (total > 0 && running >= u) return level;
    }
    return -1;
}

int Scheduler::drawRecord(int topic, int level) {
    if (level < 0) return 0;
    const std::vector<int>& records = index_.askable(topic, level);
    int n = int(records.size());
    // New records enter in file order: only the first few are candidates.
    if (level == 0 && n == 7)
        n = 4;
    else if (level == 0 && n >= 8)
        n = 5;
    if (n == 0) return 0;
    return records[std::size_t(drawFrom(random_, n) - 1)];
}

int Scheduler::mostUrgent(int topic, int chance, double now) {
    const double age = index_.averageAge(index_.selectedTopics(), now);
    const int historyShare = age >= 1 ? (chance == 90 ? 71 : 21) : 91;
    return urgentRecord(topic, drawFrom(random_, 100) <= historyShare, now);
}

int Scheduler::urgentRecord(int topic, bool byHistory, double now) {
    const std::vector<int>& candidates = byHistory ? index_.byHistory(topic) : index_.byAge(topic);
    const auto value = [&](int n) {
        const IndexEntry& e = index_.record(n);
        return byHistory ? double(e.history) : now - e.lastAnswer;
    };
    // The same outcome as N uniform draws over the book keeping the topic's best, for a few
    // draws: a group of g equal values wins with 1 - ((N-h-g)/(N-h))^N if no h better did.
    const double total = index_.recordCount();
    constexpr int Scale = 1 << 30;
    double higher = 0;
    for (std::size_t i = 0; i < candidates.size();) {
        const double groupValue = value(candidates[i]);
        // Written so that a value that is no number ends the search too.
        if (!(groupValue > 0)) break;
        // The list is sorted by value: a group of thousands of equal values (a book of
        // neutral histories) is measured in a few steps. A group holds its first record at
        // least, so every step moves on.
        const std::size_t end = std::max(
            i + 1, std::size_t(std::partition_point(candidates.begin() + std::ptrdiff_t(i),
                                                    candidates.end(),
                                                    [&](int n) { return value(n) == groupValue; }) -
                               candidates.begin()));
        const double group = double(end - i);
        const double hit = 1.0 - std::pow((total - higher - group) / (total - higher), total);
        if (double(random_.below(Scale)) < hit * Scale)
            return candidates[i + std::size_t(random_.below(int(group)))];
        higher += group;
        i = end;
    }
    return 0;
}

bool Scheduler::passesGate(int record, double now) {
    const IndexEntry& e = index_.record(record);
    const int c = rejectionChance(e.novice, now - e.lastAnswer);
    return c < drawFrom(random_, 100);
}

Scheduler::Attempt Scheduler::attempt(double now) {
    Attempt a;
    a.topic = drawTopic();
    if (a.topic == 0) return a;
    const int chance = overrideChance(a.topic);
    a.level = drawLevel(a.topic);
    a.record = drawRecord(a.topic, a.level);
    if (drawFrom(random_, 100) <= chance) {
        a.record = mostUrgent(a.topic, chance, now);
        a.overridden = true;
    }
    if (a.record != 0) a.accepted = passesGate(a.record, now);
    if (!a.accepted) a.record = 0;
    return a;
}

int Scheduler::choose(double now, int* attempts) {
    for (int i = 1; i <= MaxAttempts; ++i) {
        const Attempt a = attempt(now);
        if (a.accepted) {
            if (attempts) *attempts = i;
            return a.record;
        }
    }
    if (attempts) *attempts = MaxAttempts;
    return 0;
}

} // namespace tessera
