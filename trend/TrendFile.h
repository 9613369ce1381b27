// The trend database in the shared state, its data file (*.zlv) and the sort
// by date, as plain functions over the model.
//
// The file is a comma-separated text: a header line (record count, earnings
// count, title in double quotes, times-earnings factor), one line per earnings
// row (year, earnings), one line per record (week number, date, data value).
// Dates travel as #yyyy-mm-dd#, whatever the system's date settings are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/SharedState.h"

namespace zel {

// The database never holds more records or earnings rows than these.
inline constexpr int kMaxRecords = 1000;
inline constexpr int kMaxEarnings = 5;

// The record table's last row: on the empty menu there is room to spare
// (records stop at kMaxRecords all the same); after an open or Delete All the
// table ends at the last record it may hold.
inline constexpr int kMenuLastRow = 1002;
inline constexpr int kFileLastRow = 1000;

// Re-dimensions (and so empties) TrendData to columns 0 .. 2 by rows
// 0 .. lastRow and EarningsData to columns 0 .. 1 by rows 0 .. 5.
void DimTrendTables(SharedState& state, int lastRow);

// The date of a cell read through its text, as every consumer of the record
// dates reads them: a date value is itself, a text or a number is its text
// read as a date. Nothing when the text is no date.
std::optional<Date> cellDate(const Cell& cell);

// Reads a data file into the model: TrendData and EarningsData are
// re-dimensioned (rows 0 .. 1000) and filled, the counts, the title and the
// factor set. A file that does not follow the form raises a run-time error
// (Type mismatch for a field of the wrong kind, Input past end of file when
// the file ends before the counts are satisfied, Subscript out of range for
// more records or earnings rows than the database holds, Overflow for a
// number beyond its kind). The model is then partly filled: the caller empties it.
void readTrendFile(std::string_view text, SharedState& state);

// The data file of the model, lines ended by CR LF. A title's double quotes
// are written as single quotes (the file form has no escape for them). A
// record date that cannot be read as a date raises Type mismatch before
// anything is given.
std::string writeTrendFile(const SharedState& state);

// A cell as the data file writes it: a number in plain decimal notation, a
// date between "#" marks, a text in double quotes, an empty cell as nothing.
void appendCellField(std::string& out, const Cell& cell);

// Checks that the first three records' dates read as dates.
bool firstDatesReadable(const SharedState& state);

// Puts rows 1 .. RecordCount of TrendData into date order, newest first, by a
// Shell sort with halving gaps (so records of one date end in the order that
// sequence gives). A date cell that is no date stops the sort at that
// comparison with Type mismatch; the exchanges made so far stay.
void sortRecordsByDate(SharedState& state);

// The file-name part of a path ("C:\data\Fund.zlv" and "/data/Fund.zlv" give "Fund.zlv").
std::string fileNamePart(std::string_view path);

}  // namespace zel
