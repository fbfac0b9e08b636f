#include "study/bookindex.h"

#include "bookfiles/questiondb.h"
#include "bookfiles/questionrecord.h"
#include "shell/binaryfield.h"
#include "shell/codepage.h"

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

void count(TopicEntry& topic, int level, bool excluded, bool comment) {
    ++topic.records;
    ++topic.recordsByLevel[std::size_t(level)];
    if (!excluded) {
        ++topic.askable;
        ++topic.askableByLevel[std::size_t(level)];
    }
    if (!comment) {
        ++topic.questions;
        ++topic.questionsByLevel[std::size_t(level)];
    }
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

void BookIndex::add(const char* image) {
    IndexEntry entry;
    entry.level = quint8(bin::i32(QByteArray::fromRawData(image, rec::Size), rec::Nivel) & 0xFF);
    entry.topic = quint8(topicFor(temaBytes(image)));
    const bool comment = image[rec::Comentario] != 0;
    entry.excluded = image[rec::NoPreguntar] != 0 || comment;
    entry.lastAnswer = bin::f64(QByteArray::fromRawData(image, rec::Size), rec::HoraPregunta);
    if (image[rec::VocBasico] != 0) ++basicVocabulary_;
    if (image[rec::VocExt] != 0) ++extendedVocabulary_;
    // A damaged level above 13 is counted with the last level rather than outside the table.
    const int level = std::min<int>(entry.level, TopicEntry::Levels - 1);
    count(topics_[entry.topic], level, entry.excluded, comment);
    count(topics_[0], level, entry.excluded, comment);
    records_.push_back(entry);
}

bool BookIndex::build(QuestionDatabase& records, const QString& totalName,
                      const std::function<void(int percent)>& progress) {
    clear(totalName);
    QFile file(records.recordsPath());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 total = file.size() / rec::Size;
    records_.reserve(std::size_t(total));
    QByteArray chunk;
    int lastPercent = 0;
    for (qint64 done = 0; done < total;) {
        const qint64 run = std::min<qint64>(RecordsPerRead, total - done);
        chunk = file.read(run * rec::Size);
        if (chunk.size() != run * rec::Size) return false;
        for (qint64 i = 0; i < run; ++i) {
            add(chunk.constData() + i * rec::Size);
            const int percent = int((done + i + 1) * 100 / total);
            if (percent > lastPercent && progress) {
                lastPercent = percent;
                progress(percent);
            }
        }
        done += run;
    }
    // A book of one topic is ready to practise at once.
    if (topicCount_ == 1) selected_[1] = true;
    return true;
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
    double sum = 0;
    qint64 counted = 0;
    for (const IndexEntry& e : records_) {
        if (e.excluded || e.level == 0 || (topic != 0 && e.topic != topic)) continue;
        sum += now - e.lastAnswer;
        ++counted;
    }
    return counted == 0 ? 0.0 : sum / double(counted);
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
