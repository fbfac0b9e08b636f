/*
 * Keeps the study history as fixed-size day records in the history file, and as a DailyHistory
 * table with one entry for each calendar day from FirstDay to LastDay. loadHistory reads the file,
 * decodes its whole records and can fold the current visit into them. fill then stores each record
 * at its date's index, and accumulate builds the running totals up to today. appendSession
 * rewrites the file: the session is merged into the last record when that record is on the same
 * date, and appended after it otherwise. clearHistory empties both the table and the file.
 */
#include "bookfiles/history.h"

#include "shell/binaryfield.h"
#include "shell/context.h"
#include "shell/datetext.h"
#include "shell/errors.h"
#include "shell/filenames.h"
#include "shell/textfile.h"

#include <QFile>
#include <cmath>

namespace tessera {

namespace {
// Sums that a damaged file could push past 32 bits wrap as the stored integers do.
qint32 add32(qint32 a, qint32 b) {
    // The addition is done unsigned, so it wraps modulo 2^32 and the result is cast back:
    // 2147483647 + 1 gives -2147483648.
    return static_cast<qint32>(static_cast<quint32>(a) + static_cast<quint32>(b));
}

std::optional<QByteArray> readWhole(const QString& path) {
    QFile file(path);
    // A file that does not exist counts as an empty history; only an open or read failure gives
    // nothing.
    if (!file.exists()) return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return content;
}

std::vector<DayRecord> decodeDays(const QByteArray& content) {
    std::vector<DayRecord> records;
    // Trailing bytes shorter than day::Size are ignored.
    for (qsizetype at = 0; at + day::Size <= content.size(); at += day::Size)
        records.push_back(decodeDayRecord(content.mid(at, day::Size)));
    return records;
}

DayRecord sessionRecord(const SessionCounters& session, double averageAge, const QDate& today) {
    DayRecord record;
    record.day = dayCountOf(today);
    record.answers = session.answers;
    record.rightAnswers = session.rightAnswers;
    record.percentage = percentageOf(session.answers, session.rightAnswers);
    record.averageAge = averageAge;
    record.basicChange = session.basicChange;
    record.extendedChange = session.extendedChange;
    record.recordsAdded = session.recordsAdded;
    record.studyTime = session.studyTime;
    return record;
}

// The day is kept from the last record and the counts are added. The percentage is recomputed from
// the summed counts rather than averaged, and the average age is the session's.
DayRecord mergedDay(const DayRecord& last, const DayRecord& session) {
    DayRecord merged = last;
    merged.answers = add32(merged.answers, session.answers);
    merged.rightAnswers = add32(merged.rightAnswers, session.rightAnswers);
    merged.percentage = percentageOf(merged.answers, merged.rightAnswers);
    merged.averageAge = session.averageAge;
    merged.basicChange = add32(merged.basicChange, session.basicChange);
    merged.extendedChange = add32(merged.extendedChange, session.extendedChange);
    merged.recordsAdded = add32(merged.recordsAdded, session.recordsAdded);
    merged.studyTime += session.studyTime;
    return merged;
}

bool sameDay(double a, double b) {
    const QDate day = dateOfDayCount(a);
    // An invalid date never matches, so two unreadable day counts are never merged.
    return day.isValid() && day == dateOfDayCount(b);
}

// Running totals: each field's total adds the day's value to the day before's.
struct TotalField {
    // Pointers to members let accumulate walk all seven value and total pairs in one loop.
    qint32 DayEntry::*value;
    qint32 DayEntry::*total;
};
constexpr std::array<TotalField, 7> Totals = {{
    {&DayEntry::answers, &DayEntry::answersTotal},
    {&DayEntry::rightAnswers, &DayEntry::rightAnswersTotal},
    {&DayEntry::percentage, &DayEntry::percentageTotal},
    {&DayEntry::basicChange, &DayEntry::basicChangeTotal},
    {&DayEntry::extendedChange, &DayEntry::extendedChangeTotal},
    {&DayEntry::recordsAdded, &DayEntry::recordsAddedTotal},
    {&DayEntry::studyMinutes, &DayEntry::studyMinutesTotal},
}};
} // namespace

DayRecord decodeDayRecord(const QByteArray& image) {
    DayRecord r;
    r.day = bin::f64(image, day::Day);
    r.answers = bin::i32(image, day::Answers);
    r.rightAnswers = bin::i32(image, day::RightAnswers);
    r.percentage = bin::i32(image, day::Percentage);
    r.averageAge = bin::f64(image, day::AverageAge);
    r.reserved = image.mid(day::Reserved, day::ReservedSize);
    r.basicChange = bin::i32(image, day::BasicChange);
    r.extendedChange = bin::i32(image, day::ExtendedChange);
    r.recordsAdded = bin::i32(image, day::RecordsAdded);
    r.studyTime = bin::f64(image, day::StudyTime);
    return r;
}

QByteArray encodeDayRecord(const DayRecord& r) {
    QByteArray image(day::Size, '\0');
    bin::setF64(image, day::Day, r.day);
    bin::setI32(image, day::Answers, r.answers);
    bin::setI32(image, day::RightAnswers, r.rightAnswers);
    bin::setI32(image, day::Percentage, r.percentage);
    bin::setF64(image, day::AverageAge, r.averageAge);
    image.replace(day::Reserved, day::ReservedSize,
                  r.reserved.leftJustified(day::ReservedSize, '\0', true));
    bin::setI32(image, day::BasicChange, r.basicChange);
    bin::setI32(image, day::ExtendedChange, r.extendedChange);
    bin::setI32(image, day::RecordsAdded, r.recordsAdded);
    bin::setF64(image, day::StudyTime, r.studyTime);
    return image;
}

qint32 percentageOf(qint32 answers, qint32 right) {
    if (answers == 0) return 0;
    // The product is taken in 64 bits so that right * 100 cannot overflow, and integer division
    // truncates: 2 right of 3 gives 66.
    return static_cast<qint32>(qint64(right) * 100 / answers);
}

const QDate DailyHistory::FirstDay(2003, 1, 1);
const QDate DailyHistory::LastDay(2099, 12, 31);

int DailyHistory::dayCount() {
    // daysTo leaves out the last day, so 1 is added to make the count inclusive.
    return static_cast<int>(FirstDay.daysTo(LastDay)) + 1;
}

DailyHistory::DailyHistory() {
    clear();
}

void DailyHistory::clear() {
    // Every day is reset to a zeroed entry, totals included.
    entries_.assign(static_cast<size_t>(dayCount()), DayEntry{});
}

int DailyHistory::indexOf(const QDate& date) {
    if (!date.isValid() || date < FirstDay || date > LastDay) return -1;
    return static_cast<int>(FirstDay.daysTo(date));
}

// store overwrites, so a later record for the same date replaces an earlier one; totals are built
// once, after all records are in.
void DailyHistory::fill(const std::vector<DayRecord>& records, const QDate& today) {
    for (const DayRecord& record : records)
        store(record);
    accumulate(today);
}

void DailyHistory::store(const DayRecord& record) {
    const int k = indexOf(dateOfDayCount(record.day));
    // Records dated outside FirstDay..LastDay, or with an invalid date, are dropped.
    if (k < 0) return;
    DayEntry& e = entries_[static_cast<size_t>(k)];
    e.answers = record.answers;
    e.rightAnswers = record.rightAnswers;
    e.percentage = record.percentage;
    e.averageAge = record.averageAge;
    e.reserved = record.reserved;
    e.basicChange = record.basicChange;
    e.extendedChange = record.extendedChange;
    e.recordsAdded = record.recordsAdded;
    // studyTime is a fraction of a day: 0.5 gives 720 minutes. Non-finite values, or values beyond
    // the range the qint32 cast can hold, are stored as 0.
    const double minutes = record.studyTime * 24 * 60;
    e.studyMinutes = std::isfinite(minutes) && std::abs(minutes) < 2e9
                         ? static_cast<qint32>(std::trunc(minutes))
                         : 0;
}

void DailyHistory::accumulate(const QDate& today) {
    // Totals are built only up to today; later days keep a zero total. A today before FirstDay
    // makes last negative, and no total is built.
    const int last = std::min(dayCount() - 1, static_cast<int>(FirstDay.daysTo(today)));
    for (int k = 0; k <= last; ++k) {
        DayEntry& e = entries_[static_cast<size_t>(k)];
        for (const TotalField& f : Totals) {
            // Each total adds the day's value to the day before's total, and the first day starts
            // from 0. The percentage is summed in the same way.
            const qint32 before = k > 0 ? entries_[static_cast<size_t>(k - 1)].*f.total : 0;
            e.*f.total = add32(e.*f.value, before);
        }
    }
}

QString historyFilePath(Context& ctx) {
    return ctx.appFile(filenames::History);
}

std::vector<DayRecord> withVisit(std::vector<DayRecord> days, const SessionCounters& visit,
                                 double averageAge, const QDate& today) {
    // An empty visit leaves the days unchanged.
    if (visit.isEmpty()) return days;
    const DayRecord record = sessionRecord(visit, averageAge, today);
    // Only the last record is compared: a visit on its date is merged into it, otherwise it
    // becomes a new day.
    if (!days.empty() && sameDay(days.back().day, record.day))
        days.back() = mergedDay(days.back(), record);
    else
        days.push_back(record);
    return days;
}

bool loadHistory(Context& ctx, DailyHistory& table, const SessionCounters* visit,
                 double averageAge) {
    if (ctx.settings.run.fatalError) return false;
    table.clear();
    QFile file(historyFilePath(ctx));
    // A missing file fails this open and is reported, unlike in appendSession, where it counts as
    // an empty history.
    if (!file.open(QIODevice::ReadOnly)) {
        reportError(ctx, err::History, ErrorMode::Fatal, historyFilePath(ctx));
        return false;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reportError(ctx, err::History, ErrorMode::Fatal, historyFilePath(ctx));
        return false;
    }
    const QDate today = ctx.clock().now().date();
    std::vector<DayRecord> days = decodeDays(content);
    if (visit) days = withVisit(std::move(days), *visit, averageAge, today);
    table.fill(days, today);
    return true;
}

bool appendSession(Context& ctx, const SessionCounters& session, double averageAge) {
    if (ctx.settings.run.fatalError) return false;
    // An empty session writes nothing and still succeeds.
    if (session.isEmpty()) return true;
    const DayRecord today = sessionRecord(session, averageAge, ctx.clock().now().date());
    const QString path = historyFilePath(ctx);
    const auto content = readWhole(path);
    if (!content) {
        reportError(ctx, err::HistoryFile, ErrorMode::Fatal, path);
        return false;
    }
    // Whole records only: a torn tail is not a day.
    QByteArray updated = content->left(content->size() / day::Size * day::Size);
    // Only the last whole record is compared with the session's date. On a match it is replaced by
    // the merged record; otherwise the session's record follows it.
    if (!updated.isEmpty() && sameDay(decodeDayRecord(updated.right(day::Size)).day, today.day)) {
        const DayRecord merged = mergedDay(decodeDayRecord(updated.right(day::Size)), today);
        updated.chop(day::Size);
        updated += encodeDayRecord(merged);
    } else {
        updated += encodeDayRecord(today);
    }
    ctx.delay(100);
    // The whole updated content is written back in one call.
    if (!writeFileWhole(path, updated)) {
        reportError(ctx, err::HistoryFile, ErrorMode::Fatal, path);
        return false;
    }
    ctx.delay(50);
    return true;
}

bool clearHistory(Context& ctx, DailyHistory& table) {
    if (ctx.settings.run.fatalError) return false;
    // The table is cleared before the truncation, so it stays empty even when that fails. The
    // emptied file then loads as a history with no days.
    table.clear();
    QFile file(historyFilePath(ctx));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reportError(ctx, err::ResetStatistics, ErrorMode::Fatal, historyFilePath(ctx));
        return false;
    }
    return true;
}

} // namespace tessera
