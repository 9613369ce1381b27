// The data file of the trend database (*.zlv), read into and written from the
// model, and the sort by date, as plain functions over the model.
//
// The file is a comma-separated text: a header line (record count, earnings
// count, title in double quotes, times-earnings factor), one line per earnings
// row (year, earnings), one line per record (week number, date, data value).
// Dates travel as #yyyy-mm-dd#, whatever the system's date settings are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/TextFiles.h"
#include "shell/SharedState.h"
#include "trend/Database.h"

namespace zel {

using namespace values;

// Reads a data file into the model: TrendData and EarningsData are
// re-dimensioned (rows 0 .. 1000) and filled, the counts, the title and the
// factor set. A file that does not follow the form raises a run-time error
// (Type mismatch for a field of the wrong kind, Input past end of file when
// the file ends before the counts are satisfied, Subscript out of range for
// more records or earnings rows than the database holds, Overflow for a
// number beyond its kind). The model is then partly filled: the caller empties it.
void readTrendFile(std::string_view text, SharedState& state);

// Why a text is no data file, for the user, from the error readTrendFile
// raised on it: what it found where a data file has its header ("its first
// line reads "Date,Close""), or what of the file does not hold together.
std::string notADataFileReason(std::string_view text, ErrorKind error);

// What a written database holds. A data file: the earnings rows the count
// gives and the records, a record date that cannot be read as a date
// refused. What the entry form holds, for the journal of unsaved records:
// every earnings row given in its boxes (as its Exit collects them, the
// count not yet brought up to date), and a date that is no date kept as the
// text it is, so that what is kept reads back as it was.
enum class WrittenAs { DataFile, HeldInMemory };

// The data file of the model, lines ended by CR LF. A title's double quotes
// are written as single quotes (the file form has no escape for them). A
// record date that cannot be read as a date raises Type mismatch before
// anything is given (as a data file).
std::string writeTrendFile(const SharedState& state, WrittenAs as = WrittenAs::DataFile);

// The first record, 1 .. RecordCount, whose date writeTrendFile cannot write
// (its cell is no date); 0 when every date can be written.
int firstUnwritableDate(const SharedState& state);

// Checks that the first three records' dates read as dates.
bool firstDatesReadable(const SharedState& state);

// Puts rows 1 .. RecordCount of TrendData into date order, newest first, by a
// Shell sort with halving gaps (so records of one date end in the order that
// sequence gives). A date cell that is no date stops the sort at that
// comparison with Type mismatch; the exchanges made so far stay.
void sortRecordsByDate(SharedState& state);

// The whole file as text (see platform::readTextFile); nothing when it cannot
// be opened or read. A file written by another program may be in
// Windows-1252; it is read as its characters all the same. (This and the
// write are inline, so the reader and writer alone link without the platform.)
inline std::optional<std::string> readDataFile(const std::string& path,
                                               long long maxBytes = platform::kMaxTextFileBytes) {
    platform::TextFileRead read = platform::readTextFile(path, maxBytes);
    if (!read) return std::nullopt;
    return std::move(read.text);
}

// Writes the file safely: the text goes into a temporary file beside it,
// which replaces the old file only once it is complete, or, where a new file
// would not keep the old one what it was, into the file itself once a whole
// copy of it is kept in the copy folder (see platform::writeFileSafely). On
// failure the old file is as it was and the result gives the system's reason.
inline platform::WriteResult writeDataFile(const std::string& path, const std::string& content,
                                           const std::string& copyFolder = {}) {
    return platform::writeTextFile(path, content, copyFolder);
}

// Whether a path chosen for saving is no file name at all: it names a
// folder, or its name part is empty or longer than a file name may be.
bool isBadFileName(const std::string& path);

// A line of a file as a message shows it: tabs as blanks, and cut to 60
// characters (between the characters of UTF-8) with "..." where it goes on.
std::string lineAsShown(std::string_view line);

// The file-name part of a path ("C:\data\Fund.zlv" and "/data/Fund.zlv" give "Fund.zlv").
std::string fileNamePart(std::string_view path);

}  // namespace zel
