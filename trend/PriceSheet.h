// The records as the program's own two-column sheet, and how a file's name
// and first line tell a sheet or price history from a data file.
#pragma once

#include <string>
#include <string_view>

#include "shell/SharedState.h"

namespace zel {

// The records as a sheet: a header "Date,Value", then one line a record,
// oldest first, the date as yyyy-mm-dd and the value as a plain number; lines
// ended by CR LF. In a locale whose decimal mark is a comma the fields are
// separated by ";" and the figures written with "," and in quotes, as that
// locale's spreadsheets read them whichever separators they take
// ("Date;Value", "2025-12-01;"13,5""). A record date that cannot be read as
// a date raises Type mismatch before anything is given.
std::string writePriceHistory(const SharedState& state);

// Whether a path names a sheet rather than a data file (its extension is
// .csv, in any case): Save writes the records as a sheet there.
bool isPriceHistoryPath(std::string_view path);

// Whether a text is a data file (*.zlv) rather than a price history: its
// first line that is not blank is a data file's header (two counts, whole
// numbers of at most five digits, a title and a factor, and nothing more),
// and the lines after it are as it announces: its earnings rows of two
// figures, then a record of three fields. A price history's title line of
// two numbers ("12345,2024") is no header.
bool looksLikeDataFile(std::string_view text);

// The name of a path without its folder and its extension ("/data/Fund.csv" gives "Fund").
std::string fileStem(std::string_view path);

}  // namespace zel
