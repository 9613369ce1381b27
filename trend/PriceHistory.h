// Price histories as brokers and quote sites export them (a header row that
// names a date and a closing-price column, then one row a trading day) read
// into the records of a database, one value a calendar week; and the records
// written out again as a two-column sheet a spreadsheet reads as dates and
// numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/SharedState.h"
#include "trend/Database.h"

namespace zel {

using namespace values;

struct PriceHistory {
    enum class Outcome {
        Read,            // weeks holds at least one week
        WrongFormat,     // no date or price column, or no row that reads
        AmbiguousDates,  // the dates read day first as well as month first
    };
    Outcome outcome = Outcome::WrongFormat;
    // One record a calendar week (Monday to Sunday), the last trading day of
    // it, newest first; never more than a database holds (replaceDatabase
    // takes them as they are).
    std::vector<TrendRecord> weeks;
    int skippedRows = 0;   // rows whose date or price does not read, or whose price is not above 0
    int leftOutWeeks = 0;  // the oldest weeks beyond what a database holds
};

// Reads a price history: comma-, semicolon- or tab-separated (the header row
// decides), the first line that is not blank being the header. Which
// column names a date and which a price (the close, else the adjusted
// close, else a price of another name) is told by the name tables of
// PriceHistory.cpp (isDateName, priceRank); names are matched in any case.
// Dates may be ISO (yyyy-mm-dd), the locale's short form, or day first or
// month first where the values show which; a time after the date is
// ignored. In a file not separated by commas a decimal comma is read as the
// decimal point.
PriceHistory readPriceHistory(std::string_view text);

// The last price of each calendar week, newest first; of two prices of one
// day the later one in the list counts.
std::vector<TrendRecord> lastOfEachWeek(std::vector<TrendRecord> prices);

// What a read left out, for the user: "" when nothing was.
std::string priceHistoryNotes(const PriceHistory& history);

// The records as a sheet: a header "Date,Value", then one line a record,
// oldest first, the date as yyyy-mm-dd and the value as a plain number; lines
// ended by CR LF. A record date that cannot be read as a date raises Type
// mismatch before anything is given.
std::string writePriceHistory(const SharedState& state);

// Whether a path names a price history rather than a data file (its
// extension is .csv, in any case).
bool isPriceHistoryPath(std::string_view path);

// The name of a path without its folder and its extension ("/data/Fund.csv" gives "Fund").
std::string fileStem(std::string_view path);

}  // namespace zel
