/*
 * Builds the growth report and the comparison report from the shared state and prints them. The
 * growth report restates six inputs and takes its year rows and total from TrendData; the
 * comparison report prints the text collected in GridTitles(1). Both fill a CalculatorReport and
 * pass it to printCalculatorReport, so the figures must stand in the state before either is
 * called.
 */
#include "calculators/GrowthReports.h"

#include <algorithm>
#include <string>

#include "calculators/CalculatorReport.h"
#include "calculators/InputBoxes.h"

namespace zel {

namespace {

// The years the report covers: the 16-bit integer of the typed years, kept
// within what the table can hold.
int reportYears(Currency years) {
    // The limits are tested first so that toInt16 is given only values within 16 bits: 40000 years
    // become 32767.
    if (years > Currency::fromInt(32767)) return 32767;
    if (years < Currency::fromInt(-32768)) return -32768;
    return toInt16(years);
}

}  // namespace

void printGrowthReport(SharedState& state) {
    const Array2<Cell>& table = state.TrendData;
    const int years = reportYears(state.InputValues(4));
    // The year rows stop before the table's last row, which the total line may take.
    const int lastYearRow = std::min(years, table.ubound(2) - 1);
    const std::string& cur = state.CurrencySymbol;
    // The symbol is joined to the number before the justification, so it stays next to it and
    // counts towards the 14 places.
    const auto money = [&cur](Currency v) { return RightJustify(cur + formatNumber(v, "##,,###.00"), 14); };
    const auto percent = [](Currency v) { return percentText(v, "###.00", 14); };

    CalculatorReport report{.title = "Investment Growth Calculation", .titleColumn = 25};
    report.input("Amount of Lump Sum Invested at Start", money(state.InputValues(1)))
        .input("Annual Amount Invested each Year", money(state.InputValues(2)))
        .input("Increase the annual Investment Rate by", percent(state.InputValues(6)))
        .input("Annual Interest/Growth Rate(%)", percent(state.InputValues(3)))
        .input("Time in Years", plainText(state.InputValues(4), "###", 14))
        .input("Adjust for Annual Inflation Rate(%)", percent(state.InputValues(5)));
    report.heading = {"Year        Annual Investment      Interest/Growth         Current Value"};
    // Counted from column 2, where the first table column starts, 72 characters reach column 73,
    // the last place of the column that starts at 61 with width 13.
    report.underline = std::string(72, '_');
    report.columns = {{.at = 2, .width = 3, .tableColumn = 1, .picture = "###"},
                      {.at = 17, .width = 14, .tableColumn = 2, .picture = "####,,###.00"},
                      {.at = 39, .width = 13, .tableColumn = 3, .picture = "####,,###.00"},
                      {.at = 61, .width = 13, .tableColumn = 4, .picture = "####,,###.00"}};
    // In a table whose last row is 100, 25 years give year rows 1 to 25 and ask for the total at
    // row 26.
    report.tableRows(table, 1, lastYearRow).totalFromTable(table, years + 1, cur);
    printCalculatorReport(state, report);
}

void printComparisonReport(SharedState& state) {
    CalculatorReport report{.title = "Investment Growth Comparisons", .titleColumn = 30};
    report.heading = {"Year Lump Sum   Annual     Interest Salary   Inflation   Total       Current",
                      "End  Investment Investment /Growth  Increase Rate(%)     Invested    Value"};
    report.underline = std::string(77, '_');
    report.text = state.GridTitles(1);
    printCalculatorReport(state, report);
    // A second report prints the headings only, until new entries are calculated.
    state.ReportTitles.dim(0, 2);
    state.GridTitles.dim(0, 3);
}

}  // namespace zel
