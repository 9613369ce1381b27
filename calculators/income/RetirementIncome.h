// The retirement income calculator without its window: the two withdrawal
// choices' year loops over the shared state, what the grid shows, the grid
// layout, the help texts and the printed report. The form Income calls these
// and copies their results into its grid and text box.
//
// The withdrawal choice is read from FormMode: formmode::kIncomePercentage
// while "Percentage" is selected, formmode::kIncomeFixed while "Fixed Amount" is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calculators/frame/CalcTables.h"
#include "calculators/frame/CalculatorReport.h"
#include "shell/ChartKind.h"
#include "shell/SharedState.h"

// The withdrawal choice (FormMode).
namespace zel::formmode {
inline constexpr std::int16_t kIncomePercentage = 0;  // a percentage of the current value each year
inline constexpr std::int16_t kIncomeFixed = 2;       // a fixed monthly amount
}  // namespace zel::formmode

// The charts its Calculate names: the value at the end of each year, or at its start.
namespace zel::chartkind {
inline constexpr ChartKind IncomeValueAtEnd{2};    // "Percentage"
inline constexpr ChartKind IncomeValueAtStart{3};  // "Fixed Amount": the first bar is the capital at the start
}  // namespace zel::chartkind

// Where its boxes keep their values in InputValues (dimensioned 0 .. 5).
namespace zel::incomeinput {
inline constexpr int kCapital = 1;  // the current value of the investment on retirement; the start chart's first bar
inline constexpr int kRate = 2;     // the annual interest/growth rate, in percent
inline constexpr int kDrawn = 3;    // the percentage withdrawn each year, or the monthly amount, by the choice
inline constexpr int kYears = 4;    // the time in years ("Percentage" only)
static_assert(kCapital == kStartValueInput, "the chart of the starts of the years begins with the capital");
}  // namespace zel::incomeinput

namespace zel {

using namespace values;

// ---------------------------------------------------------------- texts and limits

inline constexpr const char* kIncomeCaption = "Retirement Income Calculation";
// Titled with the form's caption; the form also empties its help text box.
inline constexpr const char* kCannotWithdrawMessage = "Cannot withdraw Annually more than you have in Savings.";
inline constexpr const char* kIncomeEndChartTitle = "Retirement value at end of each Year";
inline constexpr const char* kIncomeStartChartTitle = "Retirement value at start of each Year";
// The captions of Label4 under each choice.
inline constexpr const char* kPercentageDrawnCaption = " Annual Income Withdrawn  as a (%) of Current Value.";
inline constexpr const char* kMonthlyDrawnCaption = " Monthly Amount of Cash     Withdrawn.";

// ---------------------------------------------------------------- the calculation

// The income of a year under "Percentage": V × w cut down to whole cents, plus
// 0.0005, as currency: (⌊(100 × V) × w⌋ + 0.05) / 100. Overflow when 100 × V
// leaves the currency range.
Currency AnnualIncome(Currency value, double rateDrawn);

// The value at the end of a year under "Percentage", in double precision:
// (⌊100 × (V + V × (g − w))⌋ + 0.05) / 100, g being the single growth rate.
double YearEndValue(Currency value, float growth, double rateDrawn);

// The monthly rate of "Fixed Amount": (1 + g) ^ 0.083333336 − 1 held as a
// single, then turned into currency (10 % gives 0.0080, 8 % 0.0064).
Currency monthlyRate(float growth);

struct IncomeResult {
    CalcMessage message;        // set: the calculation ended with it (titled with the caption)
    bool emptyHelpBox = false;  // with kCannotWithdrawMessage: TxtBox is emptied
    std::int16_t years = 0;     // n, the year rows written (0 when a message ended it)
};
// The retirement table's own columns: the interest/growth of the year and
// the income withdrawn in it.
inline constexpr int kIncomeGrowthColumn = 2;
inline constexpr int kWithdrawnColumn = 3;

// Dimensions (and so empties) the arrays the calculator works in, as its
// form's load does: the year table (columns 0 .. 5 by rows 0 .. 362), the inputs 0 .. 5 and the report and grid texts.
void dimIncomeArrays(SharedState& state);

// The year loop of the withdrawal choice in FormMode, over InputValues(1..4)
// (current value, growth %, rate withdrawn % or monthly amount, years).
// Writes TrendData columns 1..4 of rows 1..n: the year (16-bit integer), the
// interest/growth (currency), the income withdrawn (currency under
// "Percentage", a double under "Fixed Amount") and the end value (double);
// the total row n + 1 holds n, the two sums (currency) and the end value of
// year n (with no years, the current value). Ends with a message for 51 or
// more years (nothing written) and when a withdrawal is more than the current
// value (the rows before it stay). Run-time errors (Overflow, a monthly
// amount of 0 on a value of 0, an erased table) propagate as RuntimeError.
IncomeResult calculateIncome(SharedState& state);

// ---------------------------------------------------------------- the grid

// The grid's row count after a calculation of n years: 25 up to 21 years, n + 4 above.
int incomeGridRowCount(int years);

// What the grid shows: rows 1 .. n with the year as plain digits and the
// interest, income and end value in "####,,###.00"; row n + 1 stays empty
// (not listed); row n + 2 "Total:" and the currency symbol before the total
// row's figures in "####,,##0.00". Nothing when a message ended the calculation.
std::vector<GridRowText> incomeGridRows(const SharedState& state, const IncomeResult& result);

// The last steps of a successful Calculate: ResultRows = n, ChartKind and
// ChartTitle of the choice, IncomeYearsText = Str(n), ReportTitles dimensioned 0..2 again.
void finishIncomeCalculation(SharedState& state, const IncomeResult& result);

// SetUpIncomeGrid: 4 columns, loopIndex rows, row 0 500 high.
CalcGridLayout incomeGridLayout(int loopIndex = 25);

// ---------------------------------------------------------------- help

// ShowIncomeHelp's text for the choice, closing with 24 line breaks, 50
// blanks and "End"; and the same split into its lines.
std::string incomeHelpText(bool fixedAmount, const std::string& currencySymbol);
std::vector<std::string> incomeHelpLines(bool fixedAmount, const std::string& currencySymbol);

// ---------------------------------------------------------------- report

// The input-summary report of the choice in FormMode. Input values at column
// 51 (amounts, years) and 52 (rates). Year rows 1 .. R, R = the 16-bit
// integer of InputValues(4) under "Percentage" and the number in
// IncomeYearsText under "Fixed Amount"; the total from row R + 1; both kept
// inside the table.
CalculatorReport incomeReport(const SharedState& state);
// Prints it. The form's "To &Printer" runs it through printCalculated with
// CalculateFirst::Always: the table is worked out again from the inputs, and
// a recalculation that ends in a message prints nothing.
void printIncomeReport(SharedState& state);

}  // namespace zel
