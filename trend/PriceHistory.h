// Price histories as brokers and quote sites export them (a header row that
// names a date and a closing-price column, then one row a trading day) read
// into the records of a database, one value a calendar week; and the records
// written out again as a two-column sheet a spreadsheet reads as dates and
// numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/SharedState.h"
#include "trend/Database.h"
#include "trend/PriceDates.h"

namespace zel {

using namespace values;

// The largest price history read: only the newest 1000 weeks are kept, so a
// long daily history (60 years of trading days in a broker's columns is over
// 1 MB) fits many times over.
inline constexpr long long kMaxPriceFileBytes = 64LL << 20;

// Where the rows of a price history stand in its text.
struct PriceTable {
    bool found = false;      // a named header, or at least two columns of which one holds dates
    char separator = ',';    // comma, semicolon or tab
    std::size_t rowsAt = 0;  // where the rows begin (after the header, when there is one)
    bool hasHeader = true;   // the first line of the table names its columns
    std::vector<std::string> titles;  // the column names; "Column 1", "Column 2" ... without a header
    // The date and price columns (from 0): found by their names when named
    // is true, else guessed from the first rows (-1 when nothing fits).
    int dateColumn = -1, priceColumn = -1;
    bool named = false;
    bool ownSheet = false;  // exactly the columns of the program's own sheet: Date, Value
};

// The table of a price history: the first line among the first 50 that is not
// blank and names a date and a price column (pricenames), so a title line or
// blank lines above the header are passed over; without one, the first line
// of the most common width (a header, or already a row when a field of it is
// a date), when a column of the first rows holds dates.
PriceTable priceTableOf(std::string_view text);

// Up to `count` rows of the table as they stand, for the user to see.
std::vector<std::vector<std::string>> firstRowsOf(std::string_view text, const PriceTable& table, int count);

// What the user chose where the file leaves it open.
struct PriceChoice {
    int dateColumn = -1, priceColumn = -1;  // from 0; -1: as the names give them
    // The order of day and month where the dates leave it open (01/02/2025)
    // or contradict each other; where they show it, theirs counts.
    std::optional<pricedates::Order> order;
};

struct PriceHistory {
    enum class Outcome {
        Read,         // weeks holds at least one week
        WrongFormat,  // no table, or no row that reads
        NeedsChoice,  // no known column names, or dates that read day first as well as month first
    };
    Outcome outcome = Outcome::WrongFormat;
    bool columnsUnknown = false, datesAmbiguous = false;  // why the user must choose
    // One record a calendar week (Monday to Sunday), the last trading day of
    // it, newest first; never more than a database holds (replaceDatabase
    // takes them as they are). The program's own sheet gives every record.
    std::vector<TrendRecord> weeks;
    bool everyRecord = false;  // the program's own sheet: not thinned to weeks
    // Rows whose date or price does not read, whose price is not above 0 or
    // above kLargestValue, or whose date is after today.
    int skippedRows = 0;
    int leftOutWeeks = 0;  // the oldest weeks (records) beyond what a database holds
};

// Reads a price history: comma-, semicolon- or tab-separated (the header row
// decides), its table found by priceTableOf. The price is the close, else
// the adjusted close, else a price of another name (pricenames). Dates may be
// ISO (yyyy-mm-dd), with a month name, or day first or month first where the
// values show which; where they do not, the user chooses (NeedsChoice), as
// when no column is known by its name. A time after the date is ignored.
// The decimal mark is the one the prices show ("1.234,56" and "1,234.56"),
// also inside quotes in a comma-separated file. Dates after `today` (today's
// date when not given) are skipped.
PriceHistory readPriceHistory(std::string_view text, const PriceChoice& choice = {},
                              std::optional<Date> today = std::nullopt);

// What a read left out, for the user: "" when nothing was.
std::string priceHistoryNotes(const PriceHistory& history);

// The records as a sheet: a header "Date,Value", then one line a record,
// oldest first, the date as yyyy-mm-dd and the value as a plain number; lines
// ended by CR LF. In a locale whose decimal mark is a comma the fields are
// separated by ";" and the figures written with ",", as that locale's
// spreadsheets read them ("Date;Value", "2025-12-01;13,5"). A record date that cannot be read as a date raises Type
// mismatch before anything is given.
std::string writePriceHistory(const SharedState& state);

// Whether a path names a sheet rather than a data file (its extension is
// .csv, in any case): Save writes the records as a sheet there.
bool isPriceHistoryPath(std::string_view path);

// Whether a text is a data file (*.zlv) rather than a price history: its
// first line that is not blank opens with the two counts of a data file's
// header, two whole numbers of at most five digits.
bool looksLikeDataFile(std::string_view text);

// The name of a path without its folder and its extension ("/data/Fund.csv" gives "Fund").
std::string fileStem(std::string_view path);

}  // namespace zel
