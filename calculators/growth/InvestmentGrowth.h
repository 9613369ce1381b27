// The investment growth calculator without its window: the year loop over
// the shared state, what the grid shows in growth and in comparison mode, the
// comparison entries, the grid layout and the help text. The form CalcInpt
// calls these and copies their results into its grid and text box.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calculators/frame/CalcTables.h"
#include "shell/ChartKind.h"
#include "shell/SharedState.h"

// The form's two modes (FormMode), as the main menu opens it.
namespace zel::formmode {
inline constexpr std::int16_t kGrowth = 1;      // the year-by-year growth of one plan
inline constexpr std::int16_t kComparison = 2;  // a table of plans side by side
}  // namespace zel::formmode

// The chart it hands over: a bar a year of the growth, or a bar an entry of the comparisons.
namespace zel::chartkind {
inline constexpr ChartKind Growth{1};
}  // namespace zel::chartkind

// Where its boxes keep their values in InputValues (dimensioned 0 .. 8).
namespace zel::growthinput {
inline constexpr int kLumpSum = 1;           // the lump sum invested at the start
inline constexpr int kAnnualAmount = 2;      // the amount invested each year; the year helper's "&Insert" puts it here
inline constexpr int kRate = 3;              // the annual interest/growth rate, in percent
inline constexpr int kYears = 4;             // the time in years
inline constexpr int kInflation = 5;         // the annual inflation rate adjusted for, in percent
inline constexpr int kIncrease = 6;          // what the annual investment increases by each year, in percent
inline constexpr int kYearHelperRate = 7;    // the year helper's annual interest/growth rate, in percent
inline constexpr int kYearHelperAmount = 8;  // the year helper's amount of each investment
}  // namespace zel::growthinput

namespace zel {

using namespace values;

// ---------------------------------------------------------------- texts and limits

inline constexpr const char* kGrowthCaption = "Investment Growth Calculations";
inline constexpr const char* kComparisonCaption = "Investment Growth Comparisons";
// The comparison table holds this many entries; the next Calculate gives the message, titled "Help".
inline constexpr int kMaxComparisons = 23;
inline constexpr const char* kComparisonLimitMessage = "Limit is 23 entries";
inline constexpr const char* kComparisonLimitTitle = "Help";
inline constexpr const char* kGrowthChartTitle = kEndOfYearChartTitle;
inline constexpr const char* kComparisonChartTitle = "Savings Comparisons";

// ---------------------------------------------------------------- the calculation

struct GrowthResult {
    bool yearsLimit = false;    // N was 51 or more: nothing was written
    std::int16_t years = 0;     // N, the 16-bit integer of InputValues(4)
    std::int16_t totalRow = 0;  // R = the larger of 2 and N + 1 (0 when yearsLimit)
};
// Dimensions (and so empties) the arrays the calculator works in, as its
// form's load does: the year table (columns 0 .. 5 by rows 0 .. 101), the comparison chart's labels and values (rows 0 .. 24), the inputs 0 .. 8 and the report and comparison texts.
void dimGrowthArrays(SharedState& state);

// The year loop: reads InputValues(1..6) (lump sum, annual amount, rate %,
// years, inflation %, increase %) and writes TrendData columns 1..4 of rows
// 1..R: the year (16-bit integer), the amount invested (currency), the growth
// (currency) and the year-end value (double); the total row R holds R - 1,
// the total invested T, V - T (double) and the final value V. Year 1 is always
// calculated, so 0 years give the figures of year 1. When N is 51 or more
// nothing is written and the result says so; the caller shows
// kYearsLimitMessage titled with its caption. Run-time errors (Overflow of a
// too large amount, an erased array) propagate as RuntimeError.
GrowthResult calculateGrowth(SharedState& state);

// ---------------------------------------------------------------- growth mode grid

// The grid's row count before a growth calculation: 25 while years + 4 is at
// most 25, else years + 4 (Overflow past what a grid holds).
int growthGridRowCount(Currency years);

// What the grid shows after a growth calculation: rows 1 .. R-1 with the year
// as plain digits and the amount, growth and value in "####,,###.00"; row R
// stays empty (not listed); row R+1 "Total:" and the currency symbol before
// the total row's figures in "####,,##0.00".
std::vector<GridRowText> growthGridRows(const SharedState& state, const GrowthResult& result);

// The last steps of a growth Calculate: ReportTitles dimensioned 0..2 again,
// ResultRows = the 16-bit integer of InputValues(4), ChartTitle.
void finishGrowthCalculation(SharedState& state);

// ---------------------------------------------------------------- comparison mode

// The 8 grid texts of a comparison entry, from the inputs and the total row R
// of the last calculation.
std::array<std::string, 8> comparisonRowTexts(const SharedState& state, const GrowthResult& result);

// The comparison text of one entry: its line of 78 characters (a figure wider
// than its field kept whole, reaching into the blanks on its left), CR LF, a
// blank and 77 underscores, CR LF, CR LF.
std::string comparisonTextBlock(const SharedState& state, const GrowthResult& result);

// Records entry c (already counted by the caller): CompareLabels(0, c) "Row  c",
// CompareValues(5, c) the final value, the entry's block appended to
// GridTitles(1), ResultRows = c and ChartTitle "Savings Comparisons".
// Overflow when the final value does not fit a currency.
void recordComparisonEntry(SharedState& state, const GrowthResult& result, int c);

// Both of the above, as the form adds an entry: the grid texts of row c are
// worked out first, then the entry is recorded; the form shows the texts
// only once the entry stands.
std::array<std::string, 8> appendComparisonEntry(SharedState& state, const GrowthResult& result, int c);

// ---------------------------------------------------------------- grid layout

// Rows: growth mode the LoopIndex given, comparison mode 24. Body: column 0
// centred, the others right-aligned; titles all centred.
using GrowthGridLayout = CalcGridLayout;

// The grid set-up of CalcInpt: growth mode, or comparison mode.
GrowthGridLayout growthGridLayout(bool comparisonMode, int loopIndex = 25);

// ---------------------------------------------------------------- help

// The help text of CalcInpt: its lines joined by CR LF, the empty lines
// between them, and last 50 blanks and "End" with no line break after it.
std::string growthHelpText(bool comparisonMode, const std::string& currencySymbol);

}  // namespace zel
