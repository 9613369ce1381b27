/*
 * Fills a report with inputs, year rows and a total, and decides whether a calculation must run
 * before printing. The columns have to be set first, because the rows, the total and the default
 * heading are all built from them. The filling methods return the report itself, so that calls can
 * be chained.
 */
#include "calculators/frame/CalculatorReport.h"

#include <algorithm>

#include "calculators/frame/CalcTables.h"
#include "shell/PrintedColumns.h"
#include "values/Int16.h"

namespace zel {

using namespace values;

CalculatorReport& CalculatorReport::input(std::string label, std::string value, int valueColumn, int width) {
    inputs.push_back({std::move(label), std::move(value), valueColumn, width});
    return *this;
}

CalculatorReport& CalculatorReport::tableRows(const Array2<Cell>& table, int first, int last) {
    // Both ends are cut to the table's bounds: rows 0 to 60 of a table with rows 1 to 51 become 1
    // to 51. A range that ends before it starts adds nothing.
    first = std::max(first, table.lbound(2));
    last = std::min(last, table.ubound(2));
    for (int r = first; r <= last; ++r) {
        ReportRow row;
        for (const ReportColumn& column : columns)
            row.push_back(formatCell(table(column.tableColumn, r), column.picture));
        // Rows are appended, so a second call continues the list, whereas totalFromTable starts
        // its total afresh.
        rows.push_back(std::move(row));
    }
    return *this;
}

CalculatorReport& CalculatorReport::totalFromTable(const Array2<Cell>& table, int row,
                                                   const std::string& currencySymbol) {
    row = std::clamp(row, table.lbound(2), table.ubound(2));
    total.clear();
    // Starts at 1 because the first column carries no total, so total[0] belongs to columns[1]. A
    // column without a total still gets an empty entry, which keeps the later ones in step.
    for (std::size_t c = 1; c < columns.size(); ++c) {
        if (columns[c].inTotal)
            total.push_back(currencySymbol + formatCell(table(columns[c].tableColumn, row), columns[c].picture));
        else
            total.push_back(std::nullopt);
    }
    return *this;
}

CalculatorReport& CalculatorReport::yearTable(const Array2<Cell>& table, double count,
                                              const std::string& currencySymbol) {
    const ReportRows range = reportRows(table, count);
    return tableRows(table, 1, range.lastYearRow).totalFromTable(table, range.totalRow, currencySymbol);
}

ReportRows reportRows(const Array2<Cell>& table, double count) {
    // Clamped first so that a huge count cannot leave the 16-bit range in the conversion.
    const int years = toInt16(std::clamp(count, -32768.0, 32767.0));
    const int lastRow = table.ubound(2);
    ReportRows rows;
    // One row is held back for the total. In a table whose last row is 51, a count of 10 gives
    // years to row 10 and the total in row 11, while a count of 80 gives 50 and 51.
    rows.lastYearRow = std::min(years, lastRow - 1);
    rows.totalRow = std::clamp(years + 1, table.lbound(2), lastRow);
    return rows;
}

std::vector<ReportColumn> annualInvestmentColumns() {
    return {{.head = "Year", .headAt = 2, .at = 2, .width = 3, .tableColumn = kYearColumn, .picture = "###"},
            {.head = "Annual Investment",
             .headAt = 14,
             .at = 17,
             .width = 14,
             .tableColumn = kInvestedColumn,
             .picture = kAmountPicture},
            {.head = "Interest/Growth",
             .headAt = 37,
             .at = 39,
             .width = 13,
             .tableColumn = kGrowthColumn,
             .picture = kAmountPicture},
            {.head = "Current Value",
             .headAt = 61,
             .at = 61,
             .width = 13,
             .tableColumn = kEndValueColumn,
             .picture = kAmountPicture}};
}

std::vector<std::string> reportHeading(const CalculatorReport& report) {
    // A heading set by the form wins; otherwise one line is built from the column heads, and
    // without columns the heading stays empty.
    if (!report.heading.empty() || report.columns.empty()) return report.heading;
    return {headLine(report.columns, kReportLabelColumn)};
}

std::string reportUnderline(const CalculatorReport& report) {
    if (!report.underline.empty() || report.columns.empty()) return report.underline;
    return underline(report.columns, kReportLabelColumn);
}

bool printCalculated(const SharedState& state, CalculateFirst when, const std::function<bool()>& calculate,
                     const std::function<void()>& print) {
    const bool needed =
        when == CalculateFirst::Always || (when == CalculateFirst::WhenNoResult && state.ResultRows == 0);
    // A calculation that returns false, whether through an error or a message of its own, stops
    // the report before anything is printed.
    if (needed && !calculate()) return false;
    print();
    return true;
}

}  // namespace zel
