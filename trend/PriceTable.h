// The table of a price history: the line that names its columns (or, with
// no names known, the lines of one width), which column holds the dates and
// which the prices, and how its fields and figures read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/Fields.h"

namespace zel {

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

// How far priceTableOf reads: the first lines that are not blank, and,
// where they name no columns it knows, the first rows of the table.
inline constexpr int kHeaderSearchLines = 50;
inline constexpr int kGuessRows = 5;

// The table of a price history: the first line among the first 50 that is not
// blank and names a date and a price column (pricenames), so a title line or
// blank lines above the header are passed over; without one, the first line
// of the most common width (a header, or already a row when a field of it is
// a date), when a column of the first rows holds dates.
PriceTable priceTableOf(std::string_view text);

// Up to `count` rows of the table as they stand, for the user to see.
std::vector<std::vector<std::string>> firstRowsOf(std::string_view text, const PriceTable& table, int count);

// The pieces of a table's text that the reading of its rows shares.
namespace pricetable {

// The next line of the text (without its CR LF, LF or CR); pos moves past it.
std::string_view nextLine(std::string_view text, std::size_t& pos);

// The fields of the next row of a reader: up to the end of its line.
void rowOf(FieldReader& reader, std::vector<std::string_view>& fields);

// Whether every field of a row is blank.
bool blankRow(const std::vector<std::string_view>& fields);

// A price as written, its decimal mark given: an optional currency sign in
// front, digits perhaps grouped by the other mark (or blanks), the decimal
// mark and more digits. Nothing when it is no number above 0.
std::optional<double> priceOf(std::string_view text, char mark);

// What one price says of the decimal mark: +1 a comma, -1 a point, 0 it
// leaves it open ("1,234" and "1.234", a whole number).
int decimalMarkVote(std::string_view price);

// The decimal mark the prices of a file show (votes summed over its prices);
// where they leave it open, a file separated by commas has the point, another
// the comma when a price has one.
char decimalMarkOf(char separator, int votes, bool commaSeen);

}  // namespace pricetable

}  // namespace zel
