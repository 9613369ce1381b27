// The trend database in memory and every operation on it, free of forms.
//
// It lives in the shared state: the record table TrendData (column 0 the week
// number, 1 the date, 2 the data value; row 0 is where a new record is staged,
// rows 1 .. RecordCount are the records, newest first), the earnings table
// EarningsData (column 0 the year, 1 the earnings; rows 1 .. EarningsCount,
// the latest year first), the title, the times-earnings factor and the name
// of the file it came from or went to.
//
// Every operation here that changes what a save would write sets DataChanged
// to 1; a change to the same value sets nothing. Only a completed open or
// save (keptInFile) and emptying the database set it back to 0. The journal
// that keeps unsaved records for the next start (state.journal) is told of
// each of these here. The forms call these functions and show what they give;
// nothing here shows anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/SharedState.h"
#include "trend/WeekMerge.h"

namespace zel {

using namespace values;

// The database never holds more records or earnings rows than these.
inline constexpr int kMaxRecords = 1000;
inline constexpr int kMaxEarnings = 5;

// The record table's last row: on the empty menu there is room to spare
// (records stop at kMaxRecords all the same); after an open or Delete All the
// table ends at the last record it may hold.
inline constexpr int kMenuLastRow = 1002;
inline constexpr int kFileLastRow = 1000;

// The largest data value a record takes: the most the entry form's value box
// holds (kValueBoxLength digits), well inside the currency range the averages
// compare in.
inline constexpr int kValueBoxLength = 13;
inline constexpr double kLargestValue = 9'999'999'999'999.0;

// The times-earnings factor of a database that has none of its own yet.
inline constexpr float kNewEarningsFactor = 10;

// Re-dimensions (and so empties) TrendData to columns 0 .. 2 by rows
// 0 .. lastRow and EarningsData to columns 0 .. 1 by rows 0 .. 5.
void dimensionTrendTables(SharedState& state, int lastRow);

// The date of a cell read through its text, as every consumer of the record
// dates reads them: a date value is itself, a text or a number is its text
// read as a date. Nothing when the text is no date.
std::optional<Date> cellDate(const Cell& cell);

// Whether a year or an earnings amount is there: neither empty nor 0. A text
// that is no number counts as there (it is kept as the file had it).
bool isGiven(const Cell& cell);

// ---------------------------------------------------------------- emptying

// Empties the database: both tables dimensioned afresh (the records ending at
// row lastRow), no records and no earnings, no title, the factor a new
// database starts with, no file in memory, and nothing unsaved (there is
// nothing left to save), and no data file held (its lock goes). This is the
// one way the database becomes empty: the menu's start, a price history
// taking its place, Delete All and the way back to the main menu.
void emptyDatabase(SharedState& state, int lastRow);

// Puts a database read into a state of its own (the tables, the counts, the
// title and the factor of `read`) in place of the one in memory. An open
// reads into a fresh state and puts it in place only once all of it read, so
// a file that does not read leaves the database in memory as it was.
void adoptDatabase(SharedState& state, SharedState&& read);

// The entry form's Delete All: the database emptied as above, the record
// table ending at kFileLastRow, and the next save offering no name; the
// times-earnings factor stays as the user set it.
void deleteAllRecords(SharedState& state);

// Empties the database and then erases both tables, so that the calculators
// find TrendData undimensioned: the way back to the main menu.
void eraseDatabase(SharedState& state);

// The database in memory is now the file of this name, just opened or
// written: FileInMemory names it and nothing is unsaved.
void keptInFile(SharedState& state, std::string fileName);

// The database in memory, read back from what the journal kept when a run
// ended without saving it, is the file of this name ("" for none) with
// records unsaved: DataChanged is 1, and the journal keeps it again.
void recoveredDatabase(SharedState& state, std::string fileName);

// ---------------------------------------------------------------- records

// A typed text cut two characters after its first decimal mark (the
// locale's), so a value keeps at most two decimals (cut off, never rounded
// up): "12.3456" gives "12.34", and "12,3456" in Germany "12,34".
std::string twoDecimalsAtMost(std::string text);

// The value of a typed text kept to two decimals, as a new record and an
// earnings amount take it: the figure of the text cut by twoDecimalsAtMost,
// read with the locale's marks (typedNumber). So "0.005" and "0.0010.5" are 0.
double valueToTwoDecimals(std::string_view text);

// Whether the record table holds as many records as it may.
bool databaseFull(const SharedState& state);

enum class InsertOutcome {
    Inserted,
    Full,                   // databaseFull: nothing is written past the table
    NewestValueNotANumber,  // record 1's value is a text that is no number
    NotADate,               // the date text is no date
};

// Adds a record at the top: the date kept as the text given (the entry form
// gives it in the short date form), the value as given. Every older record
// moves down one row; the week numbers are renewed by the entry form's grid.
// On any outcome but Inserted nothing is changed.
InsertOutcome InsertRecord(SharedState& state, const std::string& dateText, double value);

// Writes a corrected record back into row `number`: the date in the short
// date form (a text, as typed records keep it), the value with every decimal.
// A date text that is no date raises Type mismatch, a number that names no
// record Subscript out of range; the record is then as it was.
void StoreCorrection(SharedState& state, int number, const std::string& dateText, double value);

// A database in memory built elsewhere, as a price-history import makes one.
struct TrendRecord {
    Date date;
    double value = 0;
};

// Replaces the database in memory by these records, in the order given: the
// first becomes record 1, so give them newest first, as a sorted database
// keeps them. The week numbers are 1, 2, 3 ..., the dates date values, the
// values doubles; the title is the one given, the earnings are empty, the
// factor is a new database's, no file is in memory (FileInMemory is empty,
// so a save asks for a name) and DataChanged is 1: nothing of it is saved yet.
// More than kMaxRecords records raise Subscript out of range before anything
// changes.
void replaceDatabase(SharedState& state, const std::vector<TrendRecord>& records, const std::string& title);

// Adds the records of a price history (newest first, as the import gives
// them) to the database in memory by calendar week (mergeByWeek), at most
// kMaxRecords kept. Title, earnings, factor and the file the database is kept
// in stay; the week numbers are renewed; a record gone in or out is a change.
WeeksAdded addWeeks(SharedState& state, const std::vector<TrendRecord>& weeks);

// ---------------------------------------------------------------- title and earnings

void setDatabaseTitle(SharedState& state, const std::string& title);

// Puts a year (column 0) or an earnings amount (column 1) into earnings row
// 1 .. 5. A number other than the one held is a change; so is any number in
// place of a text.
void setEarnings(SharedState& state, int column, int row, double value);

void setEarningsFactor(SharedState& state, float factor);

// Closes the earnings rows up from the top: each of rows 1 .. 5 whose year and
// earnings are both given (isGiven) moves to the next free row, in order;
// EarningsCount is the number kept and the rows above it are year 0 and
// earnings 0. Only the order and the count change, so DataChanged stays.
void CollectEarnings(SharedState& state);

}  // namespace zel
