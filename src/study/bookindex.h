#pragma once

#include "bookfiles/parameters.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace tessera {

class QuestionDatabase;
struct QuestionRecord;

// One record of the open book as the practice and the statistics see it, without
// reading the record file again.
struct IndexEntry {
    quint8 level = 0;      // low byte of Nivel, 0..13
    quint8 topic = 0;      // 1..22
    double lastAnswer = 0; // HoraPregunta, days since 1899-12-30, never after the build
    bool excluded = false; // NoPreguntar or Comentario
    // What the choice of the next question needs besides: the history marks (oldest
    // first), PregTot, the novice flag and its moment.
    std::array<char, 10> marks{};
    qint32 history = 10; // the marks' urgency in tenths, kept for the override's sorts
    quint8 asked = 0; // PregTot, 0..255
    bool novice = false;
    double noviceSince = 0; // HoraNovato
    // What the counts need to take the record out again when it changes.
    bool comment = false;
    bool basic = false;    // VocBasico
    bool extended = false; // VocExt
};

// A topic of the book (entry 0: the whole book).
struct TopicEntry {
    static constexpr int Levels = StudyParameters::Levels;
    QString name; // capacity 24
    qint32 askable = 0;
    qint32 questions = 0;
    qint32 records = 0;
    std::array<qint32, Levels> askableByLevel{};
    std::array<qint32, Levels> questionsByLevel{};
    std::array<qint32, Levels> recordsByLevel{};
    // Over the records that are neither excluded nor at level 0: how many, and the sum of
    // their HoraPregunta in whole milliseconds (kept exactly, so the average age costs
    // nothing and never drifts as answers move records).
    qint64 aged = 0;
    qint64 agedMillisSum = 0;
};

// The record index and topic table of the open book, built in one pass over the
// record file when the book is opened and kept up to date by the practice and the
// editors.
class BookIndex {
public:
    static constexpr int MaxTopics = 22;

    // Empties the index; entry 0 takes the name given (language entry 233).
    void clear(const QString& totalName = {});
    // Reads every record of the open record file from the first on, at the moment now
    // (days since 1899-12-30): the stored moments and counters are taken as the rules may
    // use them (saneMoment, saneCounter). progress(percent) is called each time the
    // percentage grows. False when the file cannot be read.
    bool build(QuestionDatabase& records, const QString& totalName, double now,
               const std::function<void(int percent)>& progress = {});

    int recordCount() const { return int(records_.size()); }
    // Record n = 1..recordCount().
    const IndexEntry& record(int n) const { return records_[std::size_t(n - 1)]; }
    IndexEntry& record(int n) { return records_[std::size_t(n - 1)]; }
    // Topic t = 0..22 (0 the totals).
    const TopicEntry& topic(int t) const { return topics_[std::size_t(t)]; }
    int topicCount() const { return topicCount_; }
    // A 23rd distinct topic name was met and counted under topic 22.
    bool overflowed() const { return overflow_; }
    int basicVocabulary() const { return basicVocabulary_; }
    int extendedVocabulary() const { return extendedVocabulary_; }

    // Ticked on the topics page for the practice (t = 1..22).
    bool isSelected(int t) const { return selected_[std::size_t(t)]; }
    void setSelected(int t, bool on) { selected_[std::size_t(t)] = on; }
    // The ticked topics that are in use, in order.
    std::vector<int> selectedTopics() const;

    // The askable records (not excluded) of topic t = 1..22 at a level, in file order.
    const std::vector<int>& askable(int t, int level) const {
        return askable_[std::size_t(t)][std::size_t(level)];
    }
    // The records of topic t the override may pick, most urgent first: by history value
    // (largest first) and by HoraPregunta (oldest first); ties keep file order. A record
    // that is excluded, or at level 0 with PregTot 0, is in neither.
    const std::vector<int>& byHistory(int t) const { return byHistory_[std::size_t(t)]; }
    const std::vector<int>& byAge(int t) const { return byAge_[std::size_t(t)]; }

    // Record n changed at the moment now (an answer, an edit that kept the record's
    // place): the entry, the counts, the vocabulary totals and the lists follow. A Tema
    // that names no topic of the table keeps the record in its topic (a rebuild is due;
    // the editors ask for it).
    void update(int n, const QuestionRecord& record, double now);
    // The same from the record's stored image (2200 bytes).
    void updateFromImage(int n, const char* image, double now);
    // Record n (1..recordCount() + 1) was inserted with this stored image, or record n
    // was removed: the records after it move by one and the counts follow. False, with
    // the index as it was, where the topics could change their numbers (a new topic, a
    // topic's last record, or a first appearance that moves past another topic's): the
    // caller builds the index anew.
    bool insertFromImage(int n, const char* image, double now);
    bool remove(int n);
    // Builds the index from the record file's bytes in memory (the command-line tool).
    void buildFromImages(const QByteArray& records, const QString& totalName, double now);

    // The pool value, -100..100, of the records of the given topics (or of one topic).
    int poolValue(const std::vector<int>& topics, const StudyParameters& parameters) const;
    int poolValue(int topic, const StudyParameters& parameters) const;
    // Mean days since the last answer over the records that are not excluded and not
    // at level 0; topic 0 means the whole book. 0 when there are none.
    double averageAge(int topic, double now) const;
    // The same over several topics (the ticked ones).
    double averageAge(const std::vector<int>& topics, double now) const;

private:
    int topicFor(const QByteArray& stored);
    IndexEntry entryOf(const char* image, int topic, double now) const;
    void add(const char* image, double now);
    void countEntry(const IndexEntry& entry, int delta);
    void listEntry(int n, const IndexEntry& entry, bool insert);
    void renumberFrom(int n, int delta);
    bool sharesTopicWithNeighbour(int topic, int before, int after) const;
    void finishLists();

    std::vector<IndexEntry> records_;
    std::array<std::array<std::vector<int>, TopicEntry::Levels>, MaxTopics + 1> askable_{};
    std::array<std::vector<int>, MaxTopics + 1> byHistory_{};
    std::array<std::vector<int>, MaxTopics + 1> byAge_{};
    std::array<TopicEntry, MaxTopics + 1> topics_{};
    std::array<bool, MaxTopics + 1> selected_{};
    std::vector<QByteArray> topicNames_; // Tema as stored, topic t at t - 1
    int topicCount_ = 0;
    bool overflow_ = false;
    int basicVocabulary_ = 0;
    int extendedVocabulary_ = 0;
};

// What one row of the topics page shows.
struct TopicRowView {
    QString name;
    bool tickable = false;   // the topic has askable records
    QString poolText;        // at least 4 characters, right-aligned; blank when all new
    int gauge = 0;           // 0..100
    quint32 gaugeColour = 0; // a Windows colour value (0x00BBGGRR)
    bool allNew = false;     // every askable record is at level 0: the special gauge
    QString ageText;         // two decimals, truncated
    qint32 newAskable = 0;
    qint32 askable = 0;
    qint32 questions = 0;
};

// The rows of topics 1..topicCount, and the totals row (name empty, gauge unused).
std::vector<TopicRowView> topicRows(const BookIndex& index, const StudyParameters& parameters,
                                    double now);
TopicRowView totalsRow(const BookIndex& index, double now);
// The gauge of a topic whose askable records are all new (a light blue).
constexpr quint32 NewTopicGaugeColour = 0x00E0A040;
// The gauge colour of a gauge position 0..100.
quint32 gaugeColour(int gauge);
// An average age as the page shows it: truncated to two decimals.
QString ageText(double days);

// The container's size as the summary page shows it: "1,023 Kb", "1,0 Mb".
// The locale is named at every call: the console has a one-argument size text of its own.
QString bookSizeText(qint64 bytes, const QLocale& locale);

} // namespace tessera
