#include "study/bookindex.h"

#include "bookfiles/questiondb.h"
#include "bookfiles/questionrecord.h"
#include "shell/binaryfield.h"
#include "shell/codepage.h"
#include "study/scheduler.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace tessera {

namespace {
// Records are read in runs of this many, so the pass costs a few hundred reads of the
// file and no per-record system call.
constexpr int RecordsPerRead = 256;

// The stored bytes of Tema (without its length byte), the length cut to the capacity as
// the codec reads it. Topics are told apart by these bytes: the code page maps each byte
// to one character, so equal bytes are equal names and the reverse.
QByteArray temaBytes(const char* image) {
    const int length = std::min<int>(quint8(image[rec::Tema]), rec::TemaCapacity);
    return QByteArray(image + rec::Tema + 1, length);
}

// (10 - level) x 111 for the levels in learning, 1..9.
qint64 poolLoad(const TopicEntry& topic) {
    qint64 load = 0;
    for (int level = 1; level <= 9; ++level)
        load += qint64(topic.askableByLevel[std::size_t(level)]) * (10 - level) * 111;
    return load;
}

int poolFromLoad(qint64 load, const StudyParameters& p) {
    // A maximum that does not exceed the minimum leaves no room for a pool at all.
    if (p.poolMax <= p.poolMin) return -100;
    const qint64 pool = std::clamp<qint64>(load / 100, p.poolMin, p.poolMax);
    return int((pool - p.poolMin) * 200 / (p.poolMax - p.poolMin) - 100);
}

struct GaugeBand {
    int upTo;
    quint32 colour;
};
constexpr std::array<GaugeBand, 9> GaugeBands = {{{9, 10027059},
                                                  {20, 13382451},
                                                  {32, 10053171},
                                                  {44, 6723891},
                                                  {55, 3394611},
                                                  {67, 3381606},
                                                  {79, 3368601},
                                                  {90, 3368652},
                                                  {100, 3355647}}};
} // namespace

void BookIndex::clear(const QString& totalName) {
    records_.clear();
    for (auto& levels : askable_)
        for (auto& list : levels)
            list.clear();
    for (auto& list : byHistory_)
        list.clear();
    for (auto& list : byAge_)
        list.clear();
    topics_ = {};
    selected_ = {};
    topicNames_.clear();
    topics_[0].name = totalName;
    topicCount_ = 0;
    overflow_ = false;
    basicVocabulary_ = 0;
    extendedVocabulary_ = 0;
}

int BookIndex::topicFor(const QByteArray& stored) {
    for (int t = 0; t < topicCount_; ++t)
        if (topicNames_[std::size_t(t)] == stored) return t + 1;
    if (topicCount_ == MaxTopics) {
        overflow_ = true;
        return MaxTopics;
    }
    topicNames_.push_back(stored);
    ++topicCount_;
    topics_[std::size_t(topicCount_)].name = fromCp1252(stored);
    return topicCount_;
}

IndexEntry BookIndex::entryOf(const char* image, int topic, double now) const {
    const QByteArray bytes = QByteArray::fromRawData(image, rec::Size);
    IndexEntry entry;
    entry.level = quint8(bin::i32(bytes, rec::Nivel) & 0xFF);
    entry.topic = quint8(topic);
    entry.comment = image[rec::Comentario] != 0;
    entry.excluded = image[rec::NoPreguntar] != 0 || entry.comment;
    entry.lastAnswer = saneMoment(bin::f64(bytes, rec::HoraPregunta), now);
    entry.basic = image[rec::VocBasico] != 0;
    entry.extended = image[rec::VocExt] != 0;
    const int length = std::min<int>(quint8(image[rec::Historico]), rec::HistoricoCapacity);
    entry.marks.fill('_');
    for (int i = 0; i < length; ++i)
        entry.marks[std::size_t(rec::HistoricoCapacity - length + i)] =
            image[rec::Historico + 1 + i];
    entry.history = historyTenths(entry.marks);
    entry.asked = quint8(saneCounter(bin::i32(bytes, rec::PregTot)));
    entry.novice = image[rec::Novato] != 0;
    entry.noviceSince = saneMoment(bin::f64(bytes, rec::HoraNovato), now);
    return entry;
}

namespace {
// A damaged level above 13 is counted with the last level rather than outside the table.
int levelOf(const IndexEntry& entry) {
    return std::min<int>(entry.level, TopicEntry::Levels - 1);
}

// HoraPregunta in whole milliseconds: the average age sums these exactly.
qint64 millisOf(double days) {
    const double ms = std::round(days * 86400000.0);
    // A damaged date must not overflow the sums.
    if (!std::isfinite(ms) || std::abs(ms) > 1e15) return 0;
    return qint64(ms);
}

// The override never picks an excluded record nor one never answered at level 0.
bool overridable(const IndexEntry& e) {
    return !e.excluded && !(e.level == 0 && e.asked == 0);
}

// List orders: most urgent first, ties in file order.
struct ByHistory {
    const std::vector<IndexEntry>& records;
    int key(int n) const { return records[std::size_t(n - 1)].history; }
    bool operator()(int a, int b) const {
        const int ka = key(a), kb = key(b);
        return ka != kb ? ka > kb : a < b;
    }
};
struct ByAge {
    const std::vector<IndexEntry>& records;
    bool operator()(int a, int b) const {
        const double la = records[std::size_t(a - 1)].lastAnswer;
        const double lb = records[std::size_t(b - 1)].lastAnswer;
        return la != lb ? la < lb : a < b;
    }
};
} // namespace

void BookIndex::countEntry(const IndexEntry& entry, int delta) {
    const int level = levelOf(entry);
    for (TopicEntry* topic : {&topics_[entry.topic], &topics_[0]}) {
        topic->records += delta;
        topic->recordsByLevel[std::size_t(level)] += delta;
        if (!entry.excluded) {
            topic->askable += delta;
            topic->askableByLevel[std::size_t(level)] += delta;
            if (entry.level != 0) {
                topic->aged += delta;
                topic->agedMillisSum += delta * millisOf(entry.lastAnswer);
            }
        }
        if (!entry.comment) {
            topic->questions += delta;
            topic->questionsByLevel[std::size_t(level)] += delta;
        }
    }
    if (entry.basic) basicVocabulary_ += delta;
    if (entry.extended) extendedVocabulary_ += delta;
}

// Puts record n into (or takes it out of) the lists its entry belongs to; the entry is
// the one in records_ when the lists are searched by it.
void BookIndex::listEntry(int n, const IndexEntry& entry, bool insert) {
    const auto place = [&](std::vector<int>& list, auto less) {
        const auto at = std::lower_bound(list.begin(), list.end(), n, less);
        if (insert)
            list.insert(at, n);
        else if (at != list.end() && *at == n)
            list.erase(at);
    };
    if (entry.excluded) return;
    place(askable_[entry.topic][std::size_t(levelOf(entry))], std::less<int>());
    if (!overridable(entry)) return;
    place(byHistory_[entry.topic], ByHistory{records_});
    place(byAge_[entry.topic], ByAge{records_});
}

void BookIndex::add(const char* image, double now) {
    const IndexEntry entry = entryOf(image, topicFor(temaBytes(image)), now);
    countEntry(entry, 1);
    records_.push_back(entry);
    const int n = int(records_.size());
    if (entry.excluded) return;
    askable_[entry.topic][std::size_t(levelOf(entry))].push_back(n);
    if (!overridable(entry)) return;
    byHistory_[entry.topic].push_back(n);
    byAge_[entry.topic].push_back(n);
}

// The override's lists come in file order from the pass; only their order is left.
void BookIndex::finishLists() {
    for (int t = 1; t <= MaxTopics; ++t) {
        std::sort(byHistory_[std::size_t(t)].begin(), byHistory_[std::size_t(t)].end(),
                  ByHistory{records_});
        std::sort(byAge_[std::size_t(t)].begin(), byAge_[std::size_t(t)].end(), ByAge{records_});
    }
}

bool BookIndex::build(QuestionDatabase& records, const QString& totalName, double now,
                      const std::function<void(int percent)>& progress) {
    clear(totalName);
    QFile file(records.recordsPath());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 total = file.size() / rec::Size;
    records_.reserve(std::size_t(total));
    int lastPercent = 0;
    const auto addRun = [&](const char* run, qint64 first, qint64 count) {
        for (qint64 i = 0; i < count; ++i) {
            add(run + i * rec::Size, now);
            const int percent = int((first + i + 1) * 100 / total);
            if (percent > lastPercent && progress) {
                lastPercent = percent;
                progress(percent);
            }
        }
    };
    // Read where the file lies rather than copied out of it: the index takes a few
    // fields of each record, and the book is read again after every insert and cut.
    if (uchar* mapped = total > 0 ? file.map(0, total * rec::Size) : nullptr) {
        addRun(reinterpret_cast<const char*>(mapped), 0, total);
        file.unmap(mapped);
    } else {
        QByteArray chunk;
        for (qint64 done = 0; done < total;) {
            const qint64 run = std::min<qint64>(RecordsPerRead, total - done);
            chunk = file.read(run * rec::Size);
            if (chunk.size() != run * rec::Size) return false;
            addRun(chunk.constData(), done, run);
            done += run;
        }
    }
    finishLists();
    // A book of one topic is ready to practise at once.
    if (topicCount_ == 1) selected_[1] = true;
    return true;
}

void BookIndex::buildFromImages(const QByteArray& records, const QString& totalName, double now) {
    clear(totalName);
    const qsizetype total = records.size() / rec::Size;
    records_.reserve(std::size_t(total));
    for (qsizetype i = 0; i < total; ++i)
        add(records.constData() + i * rec::Size, now);
    finishLists();
    if (topicCount_ == 1) selected_[1] = true;
}

void BookIndex::update(int n, const QuestionRecord& record, double now) {
    const QByteArray image = encodeRecord(record);
    updateFromImage(n, image.constData(), now);
}

void BookIndex::updateFromImage(int n, const char* image, double now) {
    if (n < 1 || n > recordCount()) return;
    IndexEntry& entry = records_[std::size_t(n - 1)];
    int topic = entry.topic;
    const QByteArray tema = temaBytes(image);
    for (int t = 0; t < topicCount_; ++t)
        if (topicNames_[std::size_t(t)] == tema) topic = t + 1;
    // Out first, searched by the old entry, then in by the new one.
    listEntry(n, entry, false);
    countEntry(entry, -1);
    entry = entryOf(image, topic, now);
    countEntry(entry, 1);
    listEntry(n, entry, true);
}

// Every record number from n on in the lists moves by delta; the lists keep their order.
void BookIndex::renumberFrom(int n, int delta) {
    const auto shift = [n, delta](std::vector<int>& list) {
        for (int& number : list)
            if (number >= n) number += delta;
    };
    for (auto& levels : askable_)
        for (auto& list : levels)
            shift(list);
    for (auto& list : byHistory_)
        shift(list);
    for (auto& list : byAge_)
        shift(list);
}

// Topics are numbered in the order they first appear. A record next to one of its own
// topic can come or go without that order changing.
bool BookIndex::sharesTopicWithNeighbour(int topic, int before, int after) const {
    const auto topicOf = [this](int k) {
        return k >= 1 && k <= recordCount() ? int(records_[std::size_t(k - 1)].topic) : 0;
    };
    return topic != 0 && (topicOf(before) == topic || topicOf(after) == topic);
}

bool BookIndex::insertFromImage(int n, const char* image, double now) {
    if (overflow_ || n < 1 || n > recordCount() + 1) return false;
    const QByteArray tema = temaBytes(image);
    int topic = 0;
    for (int t = 0; t < topicCount_; ++t)
        if (topicNames_[std::size_t(t)] == tema) topic = t + 1;
    // The record now at n becomes n + 1.
    if (!sharesTopicWithNeighbour(topic, n - 1, n)) return false;
    renumberFrom(n, 1);
    records_.insert(records_.begin() + (n - 1), entryOf(image, topic, now));
    const IndexEntry& entry = records_[std::size_t(n - 1)];
    countEntry(entry, 1);
    listEntry(n, entry, true);
    return true;
}

bool BookIndex::remove(int n) {
    if (overflow_ || n < 1 || n > recordCount()) return false;
    const IndexEntry entry = records_[std::size_t(n - 1)];
    if (!sharesTopicWithNeighbour(entry.topic, n - 1, n + 1)) return false;
    // Out of the lists while the lists can still find it by its entry.
    listEntry(n, entry, false);
    countEntry(entry, -1);
    records_.erase(records_.begin() + (n - 1));
    renumberFrom(n + 1, -1);
    return true;
}

std::vector<int> BookIndex::selectedTopics() const {
    std::vector<int> topics;
    for (int t = 1; t <= topicCount_; ++t)
        if (selected_[std::size_t(t)]) topics.push_back(t);
    return topics;
}

int BookIndex::poolValue(const std::vector<int>& topics, const StudyParameters& parameters) const {
    qint64 load = 0;
    for (int t : topics)
        if (t >= 1 && t <= MaxTopics) load += poolLoad(topics_[std::size_t(t)]);
    return poolFromLoad(load, parameters);
}

int BookIndex::poolValue(int topic, const StudyParameters& parameters) const {
    return poolValue(std::vector<int>{topic}, parameters);
}

double BookIndex::averageAge(int topic, double now) const {
    return averageAge(std::vector<int>{topic}, now);
}

double BookIndex::averageAge(const std::vector<int>& topics, double now) const {
    qint64 aged = 0, sum = 0;
    for (int t : topics) {
        if (t < 0 || t > MaxTopics) continue;
        aged += topics_[std::size_t(t)].aged;
        sum += topics_[std::size_t(t)].agedMillisSum;
    }
    if (aged == 0) return 0.0;
    // Whole milliseconds until the one division, so the mean is the same however the
    // records got where they are.
    const qint64 total = aged * millisOf(now) - sum;
    return double(total) / double(aged) / 86400000.0;
}

quint32 gaugeColour(int gauge) {
    for (const GaugeBand& band : GaugeBands)
        if (gauge <= band.upTo) return band.colour;
    return GaugeBands.back().colour;
}

QString ageText(double days) {
    // A hair above the value keeps 1.15 from reading as 1.14 after the multiplication.
    const qint64 hundredths = qint64(std::floor(std::abs(days) * 100 + 1e-7));
    const QString sign = days < 0 && hundredths > 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(hundredths / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

std::vector<TopicRowView> topicRows(const BookIndex& index, const StudyParameters& parameters,
                                    double now) {
    std::vector<TopicRowView> rows;
    rows.reserve(std::size_t(index.topicCount()));
    for (int t = 1; t <= index.topicCount(); ++t) {
        const TopicEntry& topic = index.topic(t);
        TopicRowView row;
        row.name = topic.name;
        row.tickable = topic.askable > 0;
        row.newAskable = topic.askableByLevel[0];
        row.askable = topic.askable;
        row.questions = topic.questions;
        row.allNew = topic.askable > 0 && row.newAskable == topic.askable;
        if (row.allNew) {
            row.gauge = 100;
            row.gaugeColour = NewTopicGaugeColour;
        } else {
            const int pool = index.poolValue(t, parameters);
            row.poolText = QString::number(pool).rightJustified(4, QLatin1Char(' '));
            row.gauge = 100 - (100 - pool) / 2;
            row.gaugeColour = gaugeColour(row.gauge);
        }
        row.ageText = ageText(index.averageAge(t, now));
        rows.push_back(row);
    }
    return rows;
}

TopicRowView totalsRow(const BookIndex& index, double now) {
    TopicRowView row;
    const TopicEntry& all = index.topic(0);
    row.tickable = all.askable > 0;
    row.newAskable = all.askableByLevel[0];
    row.askable = all.askable;
    row.questions = all.questions;
    row.ageText = ageText(index.averageAge(0, now));
    return row;
}

QString bookSizeText(qint64 bytes, const QLocale& locale) {
    const qint64 kb = bytes / 1024;
    if (kb < 1024) return locale.toString(kb) + QStringLiteral(" Kb");
    const qint64 tenths = kb * 10 / 1024;
    return locale.toString(tenths / 10) + QLatin1Char(',') + QString::number(tenths % 10) +
           QStringLiteral(" Mb");
}

} // namespace tessera
