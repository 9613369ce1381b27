// The printed report of a calculator, in one of two layouts: the input
// summary with the year table, and the comparison text. A form fills a
// CalculatorReport and prints it; the frame has asked "Continue with
// Printout." before and calculated first where the form asks it
// (CalculatorFrame::printReport, through printCalculated below).
//
//     CalculatorReport report{.title = "Investment Growth Calculation", .titleColumn = 25};
//     report.input("Time in Years", plainText(years, "###", 14));   // value at column 52
//     report.input("Rate (%)", percentText(rate, "###.00", 14), 53);
//     report.heading = {"Year        Annual Investment ..."};
//     report.underline = std::string(72, '_');
//     report.columns = {{.at = 2, .width = 3, .tableColumn = 1, .picture = "###"},
//                       {.at = 17, .width = 14, .tableColumn = 2, .picture = "####,,###.00"}, ...};
//     report.yearTable(state.TrendData, state.InputValues(4).toDouble(), state.CurrencySymbol);
//     printCalculatorReport(state, report);
//
// The printed page, line by line:
//   an empty line; the title at its column; two empty lines;
//   each input line: the label at column 2 and the value at its column, then
//   an empty line; after the last one emptyLinesAfterInputs empty lines in all;
//   the heading lines at column 2; the underline at column 2; an empty line
//   (unless emptyLineAfterHead is false);
//   with columns (the table layout): the rows, each field right-justified into
//   its column's width at its print column (a figure wider than its field is
//   printed whole, reaching into the blanks on its left, see PrintField); the underline at column 2; an
//   empty line; "Total:" at column 2, then the total's fields right-justified
//   into the widths of columns 1, 2, ... at their print columns (a column
//   that is not in the total is left out);
//   with a text (the comparison layout): the text from column 1, its line
//   breaks starting new lines, and the end of that line.
// The report font is set first when PrinterFontChoice is 6, and the page and
// the document are ended last.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/SharedState.h"

namespace zel {

using namespace values;

// One input line: its label at column 2, its value (already justified into
// its field of `width` columns) at valueColumn; a value wider than its field
// reaches into the blanks on its left.
// The field of an input value: 14 columns; a percentage from percentText
// has its figure in 14 and the "%" after it.
inline constexpr int kInputWidth = 14;
inline constexpr int kPercentInputWidth = kInputWidth + 1;

struct ReportInput {
    std::string label{};
    std::string value{};
    int valueColumn = 52;
    int width = kInputWidth;
};

// One field of the rows and of the Total line: its print column (counted
// from 1) and its width; for rows taken from a table, the table column and
// the picture of its cells, and whether the Total line has a field there.
struct ReportColumn {
    int at = 0;
    int width = 0;
    int tableColumn = 0;
    std::string picture{};
    bool inTotal = true;
};

// A printed row: one text per column, right-justified into the column's
// width by the report; a field without a text is left out of the line.
using ReportRow = std::vector<std::optional<std::string>>;

struct CalculatorReport {
    std::string title{};
    int titleColumn = 0;
    std::vector<ReportInput> inputs{};
    int emptyLinesAfterInputs = 2;       // after the last input line, its own empty line included
    std::vector<std::string> heading{};  // the table head, one or more lines
    std::string underline{};
    bool emptyLineAfterHead = true;
    // The table layout.
    std::vector<ReportColumn> columns{};
    std::vector<ReportRow> rows{};
    // The Total line's fields after "Total:", standing at columns[1], columns[2], ...;
    // a field without a text is left out.
    ReportRow total{};
    // The comparison layout: the collected text in place of the rows and the Total line.
    std::optional<std::string> text{};

    // Adds an input line.
    CalculatorReport& input(std::string label, std::string value, int valueColumn = 52, int width = kInputWidth);
    // Adds the rows first .. last of the table, each column's cell in its
    // picture; rows beyond the table's bounds are left out.
    CalculatorReport& tableRows(const Array2<Cell>& table, int first, int last);
    // The Total line from a table row (kept within the table's bounds): the
    // currency symbol followed by the cell of columns[1], columns[2], ... in
    // their pictures, for the columns that are in the total.
    CalculatorReport& totalFromTable(const Array2<Cell>& table, int row, const std::string& currencySymbol);
    // The year rows 1 .. n and the Total line from row n + 1, n being a year
    // count read at print time (reportRows keeps it within the table).
    CalculatorReport& yearTable(const Array2<Cell>& table, double count, const std::string& currencySymbol);
};

// The rows a year report prints when it takes its count at print time (the
// years typed since the last Calculate, say): n = the 16-bit integer of the
// count (a count beyond that range goes to its nearest end); year rows
// 1 .. n, but never the table's last row, which is kept for the total; the
// total from row n + 1, kept inside the table.
struct ReportRows {
    int lastYearRow = 0;
    int totalRow = 1;
};
ReportRows reportRows(const Array2<Cell>& table, double count);

// When a report calculates before it prints: never (the collected text of a
// comparison), only while no result stands (ResultRows 0), or always.
enum class CalculateFirst { Never, WhenNoResult, Always };

// The printed figures belong to the printed inputs: `calculate` (the form's
// Calculate under its error trap, true when it ran to its end) runs first as
// `when` says, and a calculation that ends in a message or an error prints
// nothing. Gives whether `print` ran.
bool printCalculated(const SharedState& state, CalculateFirst when, const std::function<bool()>& calculate,
                     const std::function<void()>& print);

}  // namespace zel
