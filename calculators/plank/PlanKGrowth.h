// The 401(k) plan calculator without its window: the year loop over the
// shared state, what the grid shows, the grid layout, the help text and the
// printed report. The form PlanK calls these and copies their results into
// its grid and text box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calculators/frame/CalcTables.h"
#include "calculators/frame/CalculatorReport.h"
#include "shell/ChartKind.h"
#include "shell/SharedState.h"

// The chart it hands over: a bar a year, the balance at the end of each year.
namespace zel::chartkind {
inline constexpr ChartKind PlanK{7};
}  // namespace zel::chartkind

// Where its boxes keep their values in InputValues (dimensioned 0 .. 8).
namespace zel::plankinput {
inline constexpr int kBalance = 1;       // the current balance in the 401(k) account
inline constexpr int kSalary = 2;        // the current annual salary
inline constexpr int kContribution = 3;  // the employee's rate of contribution, in percent of the salary
inline constexpr int kCompanyRate = 4;   // the company's rate of contribution, in percent of the salary
inline constexpr int kSalaryRaise = 5;   // the estimated annual salary raise, in percent
inline constexpr int kReturnRate = 6;    // the annual rate of return, in percent
inline constexpr int kInflation = 7;     // the estimated annual inflation, in percent
inline constexpr int kYears = 8;         // the number of years to retirement
}  // namespace zel::plankinput

namespace zel {

using namespace values;

// ---------------------------------------------------------------- texts and limits

inline constexpr const char* kPlanKCaption = "401(k) Investment Growth Calculations";
// The chart title is kEndOfYearChartTitle; the years limit kYearsLimitMessage, titled with the caption.

// ---------------------------------------------------------------- the calculation

// The interest/growth of a year: base × rate converted to currency (4 decimals, a half to even).
Currency YearReturn(double base, float rate);

struct PlanKResult {
    CalcMessage message;     // set: 51 or more years, nothing calculated (titled with the caption)
    std::int16_t years = 0;  // Y, the 16-bit integer of InputValues(8)
    std::int16_t rows = 0;   // n: the year rows written, Y or 1 when Y is 0 or 1
};

// The grid's row count, set before the calculation and before its test on the
// years: 25, or InputValues(8) + 5 when that is more (Overflow past what a grid holds).
int planKGridRowCount(Currency years);
// The 401(k) table keeps the salary of each year in column 0, and the
// current balance in row 0 of the end-value column.
inline constexpr int kSalaryColumn = 0;
inline constexpr int kBalanceRow = 0;

// Dimensions (and so empties) the arrays the calculator works in, as its
// form's load does: the year table (columns 0 .. 5 by rows 0 .. 101), the inputs 0 .. 8 and the report and grid texts.
void dimPlanKArrays(SharedState& state);

// The year loop over InputValues(1..8) (balance, salary, employee %, company %,
// raise %, return %, inflation %, years). Writes TrendData: row 0 column 4
// the balance (currency); year rows 1..n (salary as a double, year as a
// 16-bit integer, contribution, return as currency, end value as a double;
// year 1's contribution is the unrounded double S × c, later ones currency);
// the total row n + 1 (n, the total invested as a double, end value less
// total, end value). Year 1 is always worked out. Run-time errors (Overflow,
// an erased table) propagate as RuntimeError.
PlanKResult calculatePlanK(SharedState& state);

// ---------------------------------------------------------------- the grid

// What the grid shows: when the balance is above 1, grid row 1 holds it in
// column 4 alone and the years start at grid row 2; each year row the year as
// plain digits and the salary, contribution, interest/growth and end value in
// "####,,###.00"; after one empty row the total line ("Total:", column 1
// empty, the currency symbol before the totals in "####,,##0.00").
std::vector<GridRowText> planKGridRows(const SharedState& state, const PlanKResult& result);

// The last steps of a successful Calculate: ReportTitles dimensioned 0..2
// again, ResultRows = Y (0 for 0 years), ChartTitle.
void finishPlanKCalculation(SharedState& state, const PlanKResult& result);

// SetUpPlanGrid: 5 columns, loopIndex rows, row 0 500 high, fill switch off.
CalcGridLayout planKGridLayout(int loopIndex = 25);

// ---------------------------------------------------------------- help

// The help text, closing with 50 blanks and "End"; and the same split into its lines.
std::string planKHelpText();
std::vector<std::string> planKHelpLines();

// ---------------------------------------------------------------- report

// The input-summary report: inputs at column 52 (amounts, years) and 53
// (rates); the balance alone at column 61 when above 1; year rows 1 .. R, R
// the 16-bit integer of InputValues(8) at print time, and the total from row
// R + 1, both kept inside the table. The rows print the salary too, so that
// each of the heading's five names has its figures, each figure ending under
// the last letter of its name: the year at column 4 (3 wide), the salary at
// 9, the contribution at 25 and the interest/growth at 43 (14 wide), the
// value at 61 (13 wide). The total line has no salary.
CalculatorReport planKReport(const SharedState& state);
// The form's "To &Printer" runs it through printCalculated with
// CalculateFirst::WhenNoResult: without a standing result the table is
// calculated first, and a calculation that fails prints nothing.
void printPlanKReport(SharedState& state);

}  // namespace zel
