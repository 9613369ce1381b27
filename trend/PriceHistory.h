// Price histories as brokers and quote sites export them (a header row that
// names a date and a closing-price column, then one row a trading day) read
// into the records of a database, one value a calendar week. Where the table
// stands and how its names and figures read is PriceTable's; the sheet the
// program writes is PriceSheet's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/SharedState.h"
#include "trend/Database.h"
#include "trend/PriceDates.h"
#include "trend/PriceTable.h"
#include "trend/PriceText.h"

namespace zel {

using namespace values;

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
// date when not given) are skipped. The text is read from its start three
// times (its table, then its rows twice), a piece at a time: no more of it is
// held than a piece and the row that runs on into the next.
PriceHistory readPriceHistory(PriceText& text, const PriceChoice& choice = {},
                              std::optional<Date> today = std::nullopt);
PriceHistory readPriceHistory(std::string_view text, const PriceChoice& choice = {},
                              std::optional<Date> today = std::nullopt);

// What a read left out, for the user: "" when nothing was.
std::string priceHistoryNotes(const PriceHistory& history);

}  // namespace zel
