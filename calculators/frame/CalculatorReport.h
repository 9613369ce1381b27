// The printed report of a calculator, in one of two layouts: the input
// summary with the year table, and the comparison text. A form fills a
// CalculatorReport and prints it; the frame has asked "Continue with
// Printout." before and calculated first where the form asks it
// (CalculatorFrame::printReport, through printCalculated below).
//
//     CalculatorReport report{.title = "Savings Plan Calculation", .titleColumn = 25};
//     report.input("Time in Years", plainText(years, "###", 14));   // value at column 52
//     report.input("Rate (%)", percentText(rate, "###.00", 14), 53);
//     report.columns = {{.head = "Year", .headAt = 2, .at = 2, .width = 3, .tableColumn = 1, .picture = "###"},
//                       {.head = "Annual Investment", .headAt = 14, .at = 17, .width = 14, .tableColumn = 2,
//                        .picture = "####,,###.00"}, ...};
//     report.yearTable(state.TrendData, state.InputValues(4).toDouble(), state.CurrencySymbol);
//     printCalculatorReport(state, report);
//
// The printed page, line by line:
//   an empty line; the title at its column; two empty lines;
//   each input line: the label at column 2 and the value at its column, then
//   an empty line; after the last one emptyLinesAfterInputs empty lines in all;
//   the heading lines at column 2 (with columns: the columns' heads, each at
//   its headAt); the underline at column 2 (with columns: from the first
//   head to the last field's end); an empty line (unless emptyLineAfterHead
//   is false);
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
// The print column of the input labels, the table head, its underline and "Total:".
inline constexpr int kReportLabelColumn = 2;
inline constexpr int kPercentInputWidth = kInputWidth + 1;

struct ReportInput {
    std::string label{};
    std::string value{};
    int valueColumn = 52;
    int width = kInputWidth;
};

// One field of the rows and of the Total line: the words over it in the
// table head and the print column where they start, its print column
// (counted from 1) and its width; for rows taken from a table, the table
// column and the picture of its cells, and whether the Total line has a
// field there. The head line and the underline come from the columns.
struct ReportColumn {
    const char* head = "";
    int headAt = 0;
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
    // The table head, one or more lines, and its underline. Left empty in
    // the table layout, they come from the columns (the heads from column 2,
    // the underline from the first head to the end of the last field).
    std::vector<std::string> heading{};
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

// The year table of the reports of an investment made each year: the year,
// the annual investment, the interest/growth and the value at the end of the
// year, table columns 1 .. 4.
std::vector<ReportColumn> annualInvestmentColumns();

// The head lines and the underline as printed at column 2: the report's own,
// or when it has none those its columns give.
std::vector<std::string> reportHeading(const CalculatorReport& report);
std::string reportUnderline(const CalculatorReport& report);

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
