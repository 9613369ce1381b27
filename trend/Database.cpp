/*
 * Keeps the database in shared memory: its records, title, earnings and earnings factor, and
 * whether it has unsaved changes. Tables are addressed by column, then row; records fill rows 1 to
 * RecordCount with the newest first, and row 0 is a staging place. Edits finish with a call to
 * changed, which sets the flag and tells the journal, if there is one. Emptying resets both, so
 * code that empties and refills must report the change afterwards. adoptDatabase leaves file name
 * and flag alone; keptInFile and recoveredDatabase set them.
 */
#include "trend/Database.h"

#include <algorithm>
#include <utility>

#include "trend/RecordColumns.h"

namespace zel {

using namespace values;

namespace {

// Call this after the edit, since the journal is handed the state as it stands at that moment.
void changed(SharedState& state) {
    state.DataChanged = 1;
    if (state.journal) state.journal->changed(state);
}

void nothingUnsaved(SharedState& state) {
    state.DataChanged = 0;
    if (state.journal) state.journal->nothingUnsaved();
}

// The number a cell holds for the comparison of an edit (empty is 0); nothing
// for a text that is no number.
std::optional<double> numberIn(const Cell& cell) {
    try {
        return cell.toDouble();
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

}  // namespace

void dimensionTrendTables(SharedState& state, int lastRow) {
    state.TrendData.dim(0, kLastRecordColumn, 0, lastRow);
    state.EarningsData.dim(0, kLastEarningsColumn, 0, kMaxEarnings);
}

std::optional<Date> cellDate(const Cell& cell) {
    // A date's text reads back as the same date, so it is taken as it stands.
    if (cell.kind() == Cell::Kind::Date) return std::get<Date>(cell.value());
    return parseDate(cell.toText());
}

// Empty cells, 0 and the text "0" count as not given, while a text that is no number counts as
// given.
bool isGiven(const Cell& cell) {
    if (cell.isEmpty()) return false;
    const std::optional<double> number = numberIn(cell);
    return !number || *number != 0;
}

// ---------------------------------------------------------------- emptying

void emptyDatabase(SharedState& state, int lastRow) {
    dimensionTrendTables(state, lastRow);
    state.RecordCount = 0;
    state.EarningsCount = 0;
    state.DatabaseTitle.clear();
    state.EarningsFactor = kNewEarningsFactor;
    state.FileInMemory.clear();
    nothingUnsaved(state);
    // Drops this state's share of the held file, and with it the lock once no one else shares it.
    state.databaseFile.reset();
}

void adoptDatabase(SharedState& state, SharedState&& read) {
    state.TrendData = std::move(read.TrendData);
    state.EarningsData = std::move(read.EarningsData);
    state.RecordCount = read.RecordCount;
    state.EarningsCount = read.EarningsCount;
    state.DatabaseTitle = std::move(read.DatabaseTitle);
    state.EarningsFactor = read.EarningsFactor;
}

void deleteAllRecords(SharedState& state) {
    // emptyDatabase puts the factor back to a new database's, so it is saved here and restored
    // afterwards.
    const float factor = state.EarningsFactor;
    emptyDatabase(state, kFileLastRow);
    state.EarningsFactor = factor;
    state.DialogStartName.clear();
}

void eraseDatabase(SharedState& state) {
    emptyDatabase(state, kMenuLastRow);
    state.TrendData.erase();
    state.EarningsData.erase();
}

void keptInFile(SharedState& state, std::string fileName) {
    state.FileInMemory = std::move(fileName);
    nothingUnsaved(state);
}

// Unlike keptInFile, this marks the data as unsaved although it has a file name.
void recoveredDatabase(SharedState& state, std::string fileName) {
    state.FileInMemory = std::move(fileName);
    changed(state);
}

// ---------------------------------------------------------------- records

std::string twoDecimalsAtMost(std::string text) {
    const std::string mark = services::localeNumberMarks().decimal;
    const std::size_t point = text.find(mark);
    // Digits are cut, not rounded: with "." as the mark, "12.349" becomes "12.34" and "12.3"
    // stays. The mark's own length is counted, as it may take more than one byte.
    if (point != std::string::npos && text.size() > point + mark.size() + 2) text.resize(point + mark.size() + 2);
    return text;
}

double valueToTwoDecimals(std::string_view text) {
    return typedNumber(twoDecimalsAtMost(std::string(text)));
}

// InsertRecord writes to row RecordCount + 1, so that row must exist in the table as well as being
// within the limit.
bool databaseFull(const SharedState& state) {
    // The database keeps at most its number of records, in every state of the table.
    return state.RecordCount >= kMaxRecords || state.RecordCount >= state.TrendData.ubound(2);
}

InsertOutcome InsertRecord(SharedState& state, const std::string& dateText, double value) {
    // Every refusal comes before the first write, so a rejected record leaves the database as it
    // was.
    if (databaseFull(state)) return InsertOutcome::Full;
    const Cell& newestValue = state.TrendData(kValueColumn, 1);
    if (newestValue.kind() == Cell::Kind::Text && !numberIn(newestValue)) return InsertOutcome::NewestValueNotANumber;
    if (!parseDate(dateText)) return InsertOutcome::NotADate;
    state.TrendData(kDateColumn, 0) = dateText;
    state.TrendData(kValueColumn, 0) = value;
    state.RecordCount = static_cast<std::int16_t>(state.RecordCount + 1);
    // Runs from the bottom up so that no row is overwritten before it is copied. With three
    // records before, row 3 goes to 4, 2 to 3, 1 to 2, and the staged row 0 to 1. Week numbers
    // stay with their rows.
    for (int k = state.RecordCount; k >= 1; --k) {
        state.TrendData(kDateColumn, k) = state.TrendData(kDateColumn, k - 1);
        state.TrendData(kValueColumn, k) = state.TrendData(kValueColumn, k - 1);
    }
    changed(state);
    return InsertOutcome::Inserted;
}

void StoreCorrection(SharedState& state, int number, const std::string& dateText, double value) {
    // Row 0 stages new records and is no record to correct.
    if (number < 1 || number > state.RecordCount) raise(ErrorKind::SubscriptOutOfRange);
    // The date is checked before anything is stored, so a bad one leaves the record whole.
    const std::optional<Date> date = parseDate(dateText);
    if (!date) raise(ErrorKind::TypeMismatch);
    state.TrendData(kDateColumn, number) = formatDate(*date, "Short Date");
    state.TrendData(kValueColumn, number) = value;
    changed(state);
}

void replaceDatabase(SharedState& state, const std::vector<TrendRecord>& records, const std::string& title) {
    // Tested before emptying, so a list that is too long costs nothing of the present database.
    if (records.size() > static_cast<std::size_t>(kMaxRecords)) raise(ErrorKind::SubscriptOutOfRange);
    emptyDatabase(state, kFileLastRow);
    int row = 0;
    for (const TrendRecord& record : records) {
        ++row;
        state.TrendData(kWeekColumn, row) = static_cast<std::int16_t>(row);
        state.TrendData(kDateColumn, row) = record.date;
        state.TrendData(kValueColumn, row) = record.value;
    }
    state.RecordCount = static_cast<std::int16_t>(row);
    state.DatabaseTitle = title;
    changed(state);
}

WeeksAdded addWeeks(SharedState& state, const std::vector<TrendRecord>& weeks) {
    std::vector<WeekRecord> own, file;
    own.reserve(static_cast<std::size_t>(state.RecordCount));
    for (int r = 1; r <= state.RecordCount; ++r) {
        const Cell& date = state.TrendData(kDateColumn, r);
        own.push_back({date, state.TrendData(kValueColumn, r), cellDate(date), true});
    }
    file.reserve(weeks.size());
    for (const TrendRecord& week : weeks) file.push_back({week.date, week.value, week.date, false});
    WeeksAdded counts;
    // The lower bound of 0 keeps a negative table bound from turning into a huge size in the cast
    // below.
    const int room = std::max(0, std::min(kMaxRecords, state.TrendData.ubound(2)));
    std::vector<WeekRecord> merged = mergeByWeek(std::move(own), file, static_cast<std::size_t>(room), counts);
    if (counts.added == 0 && counts.leftOut == 0) return counts;
    const int before = state.RecordCount;
    int row = 0;
    for (WeekRecord& record : merged) {
        ++row;
        state.TrendData(kWeekColumn, row) = static_cast<std::int16_t>(row);
        state.TrendData(kDateColumn, row) = std::move(record.date);
        state.TrendData(kValueColumn, row) = std::move(record.value);
    }
    // Clears rows left over when the merged list is shorter: with 10 records before and 8 now,
    // rows 9 and 10 are emptied.
    for (int r = row + 1; r <= before; ++r)
        for (int c = 0; c <= kLastRecordColumn; ++c) state.TrendData(c, r) = Cell();
    state.RecordCount = static_cast<std::int16_t>(row);
    changed(state);
    return counts;
}

// ---------------------------------------------------------------- title and earnings

void setDatabaseTitle(SharedState& state, const std::string& title) {
    if (title == state.DatabaseTitle) return;
    state.DatabaseTitle = title;
    changed(state);
}

void setEarnings(SharedState& state, int column, int row, double value) {
    Cell& cell = state.EarningsData(column, row);
    const std::optional<double> before = numberIn(cell);
    cell = value;
    // An empty cell compares as 0, so storing 0 there is no change; replacing a text that is no
    // number always is one.
    if (!before || *before != value) changed(state);
}

void setEarningsFactor(SharedState& state, float factor) {
    if (factor == state.EarningsFactor) return;
    state.EarningsFactor = factor;
    changed(state);
}

void CollectEarnings(SharedState& state) {
    int kept = 0;
    // Moves complete rows up over incomplete ones. If rows 1 and 3 are complete and row 2 lacks
    // its earnings, row 3 moves to row 2 and the count is 2. As kept never passes row, no unread
    // row is overwritten.
    for (int row = 1; row <= kMaxEarnings; ++row) {
        if (!isGiven(state.EarningsData(kEarningsYearColumn, row)) ||
            !isGiven(state.EarningsData(kEarningsColumn, row)))
            continue;
        ++kept;
        if (kept != row) {
            state.EarningsData(kEarningsYearColumn, kept) = state.EarningsData(kEarningsYearColumn, row);
            state.EarningsData(kEarningsColumn, kept) = state.EarningsData(kEarningsColumn, row);
        }
    }
    state.EarningsCount = static_cast<std::int16_t>(kept);
    // Zeroes the rest, or a row that moved up would still stand in its old place too.
    for (int row = kept + 1; row <= kMaxEarnings; ++row) {
        state.EarningsData(kEarningsYearColumn, row) = 0.0;
        state.EarningsData(kEarningsColumn, row) = 0.0;
    }
}

}  // namespace zel
