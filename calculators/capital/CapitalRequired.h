// The capital-required calculator without its window: the annual investment
// and its year loop over the shared state, what the grid shows, the grid
// layout, the help text and the printed report. The form CalCaptl calls
// these and copies their results into its grid and text box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calculators/frame/CalcTables.h"
#include "calculators/frame/CalculatorReport.h"
#include "shell/ChartKind.h"
#include "shell/SharedState.h"

// The chart it hands over: a bar a year, the value at the end of each year.
namespace zel::chartkind {
inline constexpr ChartKind Capital{5};
}  // namespace zel::chartkind

// Where its boxes keep their values in InputValues (dimensioned 0 .. 3).
namespace zel::capitalinput {
inline constexpr int kCapital = 1;  // the amount of capital wanted on retirement
inline constexpr int kRate = 2;     // the annual interest/growth rate, in percent
inline constexpr int kYears = 3;    // at the end of how many years
}  // namespace zel::capitalinput

namespace zel {

using namespace values;

// ---------------------------------------------------------------- texts and limits

inline constexpr const char* kCapitalCaption = "Amount of Annual Investment Required";
// Titled with the form's caption when more than 100 years are asked.
inline constexpr const char* kCapitalYearsLimitMessage = "Wrong entry, 100 Years limit.";
inline constexpr int kCapitalMaxYears = 100;
// The chart title is kEndOfYearChartTitle.

// ---------------------------------------------------------------- the calculation

// The grid's row count, set before the calculation: 25 while years + 4 is at
// most 25, else years + 4 (Overflow past what a grid holds).
int capitalGridRowCount(Currency years);

// The annual investment P, paid at the start of each year, that grows to the
// capital at the rate (a fraction) over the years:
// P = C / ((1 + r) × ((1 + r)^n − 1) / r). Years or rate 0 divide by zero
// and raise Division by zero; a power beyond a double raises Overflow.
double annualInvestment(double capital, double rate, int years);

struct CapitalResult {
    CalcMessage message;     // set: more than 100 years, nothing written (titled with the caption)
    std::int16_t years = 0;  // n, the 16-bit integer of InputValues(3)
};
// Dimensions (and so empties) the arrays the calculator works in, as its
// form's load does: the year table (columns 0 .. 5 by rows 0 .. 101) and the inputs 0 .. 3.
void dimCapitalArrays(SharedState& state);

// The year loop over InputValues(1..3) (capital, rate %, years). Writes
// TrendData rows 1..n: the year (16-bit integer), P, the interest shown (from
// year 2 on rounded to whole cents, halves up) and the value at the end of
// the year, all doubles; the carried value and the total interest use the
// unrounded interest. The totals row n + 1 holds n + 1, the total invested,
// the total interest and the final value. Years above 32767 raise Overflow,
// years or rate 0 Division by zero (nothing written then).
CapitalResult calculateCapital(SharedState& state);

// ---------------------------------------------------------------- the grid

// What the grid shows: year i in row i (the year as plain digits, P, the
// interest and the value in "####,,###.00"); row n + 1 empty (not listed);
// row n + 2 "Total:" and the currency symbol before the totals in "####,,##0.00".
std::vector<GridRowText> capitalGridRows(const SharedState& state, const CapitalResult& result);

// The last steps of a successful Calculate: ResultRows = n, ChartTitle.
void finishCapitalCalculation(SharedState& state, const CapitalResult& result);

// SetUpCapitalGrid: 4 columns, loopIndex rows, row 0 500 high, fill switch off.
CalcGridLayout capitalGridLayout(int loopIndex = 25);

// ---------------------------------------------------------------- help

// The help text, closing with 50 blanks and "End"; and the same split into its lines.
std::string capitalHelpText(const std::string& currencySymbol);
std::vector<std::string> capitalHelpLines(const std::string& currencySymbol);

// ---------------------------------------------------------------- report

// The input-summary report: the capital and the years at column 52, the rate
// at 53, three empty lines after the inputs; year rows 1 .. the 16-bit
// integer of InputValues(3) at print time and the totals from the row after
// them, both kept inside the table.
CalculatorReport capitalReport(const SharedState& state);
// The form's "To &Printer" runs it through printCalculated with
// CalculateFirst::WhenNoResult, as the 401(k) report.
void printCapitalReport(SharedState& state);

}  // namespace zel
