// The annual compound rate calculator without its window: the rate and gain
// of an investment, the checks before an entry is added, the entry's grid
// texts, chart values and printable block, the grid layout, the help text
// and the printed report. The form FindComp calls these and copies their
// results into its grid and text box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calculators/frame/CalcTables.h"
#include "calculators/frame/CalculatorReport.h"
#include "shell/ChartKind.h"
#include "shell/SharedState.h"

// The chart it hands over: a bar an entry of its table, its rate of gain.
namespace zel::chartkind {
inline constexpr ChartKind Compound{6};
}  // namespace zel::chartkind

// Where its boxes keep their values in InputValues (dimensioned 0 .. 3); the name box keeps its text.
namespace zel::compoundinput {
inline constexpr int kCost = 1;   // the purchase cost of the investment
inline constexpr int kValue = 2;  // its present or future value
inline constexpr int kYears = 3;  // the term in years
}  // namespace zel::compoundinput

namespace zel {

using namespace values;

// ---------------------------------------------------------------- texts and limits

inline constexpr const char* kCompoundCaption = "Find Annual Compound Rate";
// Titled with the form's caption.
inline constexpr const char* kCompoundYearsLimitMessage = "Wrong entry, 60 Years limit.";
inline constexpr int kCompoundMaxYears = 60;
// Both titled "Help".
inline constexpr const char* kMissingFiguresMessage = "All three boxes must contain figures";
inline constexpr const char* kCompoundEntriesLimitMessage = "Limit of 23 entries";
inline constexpr const char* kCompoundMessageTitle = "Help";
inline constexpr int kMaxCompoundEntries = 23;
// The grid's row count: at load and when the first entry is added.
inline constexpr int kCompoundGridRows = 24;
// Set by "&Show Graph".
inline constexpr const char* kCompoundChartTitle = "Annual compound growth comparisons";

// ---------------------------------------------------------------- the calculation

struct CompoundRate {
    double rate = 0;  // R = e^(ln(V / C) / n) − 1, a fraction
    double gain = 0;  // G = (V − C) / C, a fraction
};

// The annual compound rate and the total gain or loss of a cost C that
// becomes the value V in n years, in double precision.
CompoundRate compoundRate(Currency cost, Currency value, Currency years);

struct CompoundEntry {
    CalcMessage message;             // set: nothing was added
    int row = 0;                     // k, the entry's number and its grid row
    std::vector<std::string> cells;  // the six grid texts of row k
};
// Dimensions (and so empties) the arrays the calculator works in, as its
// form's load does: the table (columns 0 .. 5 by rows 0 .. 101), the chart's values and labels (rows 0 .. 28), the inputs 0 .. 3 and the report and comparison texts.
void dimCompoundArrays(SharedState& state);

// "&Calculate": checks, in this order, a term of 61 years or more (titled
// with the caption), a cost, value or term of 0 ("Help"), 23 entries already
// ("Help"). Otherwise entry k = ResultRows + 1 is worked out from
// InputValues(1..3) and the name (the text of NamInv, used unchanged) and
// only then recorded: ResultRows = k, CompareLabels(0, k) "Row  k",
// CompareValues(5, k) = currency of 100 × R, the entry's block appended to
// GridTitles(1). A run-time error (Overflow of 100 × R) records nothing.
// The caller sets the grid to kCompoundGridRows rows and clears it when its
// own row count is 0, then writes the cells into row k.
CompoundEntry addCompoundEntry(SharedState& state, const std::string& name);

// The printable block of an entry: CR LF, a blank and the name (only when a
// name is given); CR LF and the figures line (term "###" in 5, 6 blanks,
// cost and value with the currency symbol in "####,,###.00" in 14 with 5
// blanks between, 7 blanks, R and G in "#,,###.0000%" in 12 with 4 blanks
// between; a figure wider than its field is kept whole, reaching into the
// blanks on its left); two CR LF, a blank, 78 underscores, a blank and CR LF.
std::string compoundTextBlock(const std::string& currencySymbol, const std::string& name, Currency cost, Currency value,
                              Currency years, const CompoundRate& result);

// ---------------------------------------------------------------- the grid

// SetUpCompoundGrid: 6 columns, loopIndex rows (24), row 0 500 high, columns 0 and 1 centred.
CalcGridLayout compoundGridLayout(int loopIndex = kCompoundGridRows);

// ---------------------------------------------------------------- help

// The help text, closing with 50 blanks and "End"; and the same split into its lines.
std::string compoundHelpText(const std::string& currencySymbol);
std::vector<std::string> compoundHelpLines(const std::string& currencySymbol);

// ---------------------------------------------------------------- report

// The comparison report: the title at column 27, the two head lines and 78
// underscores at column 2, then GridTitles(1) as it stands (the report leaves it).
CalculatorReport compoundReport(const SharedState& state);
void printCompoundReport(SharedState& state);

}  // namespace zel
