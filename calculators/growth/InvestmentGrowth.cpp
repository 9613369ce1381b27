/*
 * Calculates how a lump sum and yearly investments grow, and prepares the figures for the grid,
 * the chart, the printout and the help window. dimGrowthArrays must run first, as the other
 * functions work in the arrays it sizes. calculateGrowth reads InputValues and writes one row per
 * year plus a total row into TrendData; its GrowthResult tells the formatting functions where that
 * total row is. Comparison entries are taken from the total row alone, so each must be recorded
 * before the next calculation overwrites the table.
 */
#include "calculators/growth/InvestmentGrowth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calculators/frame/HelpText.h"
#include "values/Helpers.h"

namespace zel {

using namespace values;

namespace {

// One blank and 77 underscores cover columns 1 to 78, so the line ends under the last figure of
// comparisonTextBlock, whose field closes at column 78.
const std::string kUnderline77 = " " + std::string(77, '_');

}  // namespace

void dimGrowthArrays(SharedState& state) {
    // Rows run to 101 because the total takes the row after the last year: a plan of 100 years
    // puts its total in row 101. A higher year limit needs a larger bound here.
    state.TrendData.dim(0, 5, 0, 101);
    state.CompareLabels.dim(0, 1, 0, 24);
    state.CompareValues.dim(0, 5, 0, 24);
    // One array serves two forms: the six entries of the growth form and the two of the year
    // helper each have a slot in it.
    state.InputValues.dim(0, 8);
    state.ReportTitles.dim(0, 2);
    state.GridTitles.dim(0, 3);
}

// ---------------------------------------------------------------- the calculation

GrowthResult calculateGrowth(SharedState& state) {
    GrowthResult result;
    const std::int16_t n = toInt16(state.InputValues(growthinput::kYears));
    result.years = n;
    // Leaves before anything is written, so TrendData keeps the last plan's rows. totalRow is not
    // set on this path, and callers have to test yearsLimit before they use it.
    if (n > kMaxYears) {
        result.yearsLimit = true;
        return result;
    }

    // The rate is held as a single, the inflation and increase rates as doubles.
    const float r = static_cast<float>(state.InputValues(growthinput::kRate).toDouble() / 100.0);
    const double f = state.InputValues(growthinput::kInflation).toDouble() / 100.0;
    const double g = state.InputValues(growthinput::kIncrease).toDouble() / 100.0;
    const Currency lump = state.InputValues(growthinput::kLumpSum);
    const Currency annual = state.InputValues(growthinput::kAnnualAmount);
    Array2<Cell>& table = state.TrendData;

    // Year 1: the lump sum and the first annual amount, both in currency.
    const Currency base1 = lump + annual;
    Currency growth = YearGrowth(base1.toDouble(), r);
    double value = ((growth + annual) + lump).toDouble();
    // Inflation is taken off the whole value each year, not off the growth alone, and the reduced
    // value is what the next year builds on. With 1,200 at 5% inflation, 1,140 is carried forward;
    // at -5% it would be 1,260.
    value = value - value * f;
    Currency total = lump + annual;
    table(kYearColumn, 1) = Cell(std::int16_t{1});
    table(kInvestedColumn, 1) = Cell(lump + annual);
    table(kGrowthColumn, 1) = Cell(growth);
    table(kEndValueColumn, 1) = Cell(value);
    Currency amount = annual;

    // Later years: the amount grows by the increase rate and is invested at the
    // start of the year on top of last year's value (a double from here on).
    for (int y = 2; y <= n; ++y) {
        // The raised amount goes back to currency every year, so the next raise starts from the
        // amount recorded in the table. With 1,000 and an increase of 5% the years invest 1,000,
        // 1,050 and 1,102.50.
        amount = toCurrency(amount.toDouble() * g + amount.toDouble());
        const double base = value + amount.toDouble();
        // With 1,000 a year at 20% and no inflation, year 1 ends at 1,200. Year 2 then has a base
        // of 2,200, a growth of 440 and an end value of 2,640.
        growth = YearGrowth(base, r);
        value = growth.toDouble() + base;
        value = value - value * f;
        total = total + amount;
        table(kYearColumn, y) = Cell(static_cast<std::int16_t>(y));
        table(kInvestedColumn, y) = Cell(amount);
        table(kGrowthColumn, y) = Cell(growth);
        table(kEndValueColumn, y) = Cell(value);
    }

    // Year 1 is worked out even when the years are 0, so the total never goes above row 2: 0 and 1
    // year both give row 2, and 25 years give row 26.
    const int totalRow = std::max(2, n + 1);
    // Rows past the total are not cleared. After 25 years and then 10, the total is in row 11 and
    // rows 12 to 26 still hold the longer plan, so readers must stop at totalRow.
    result.totalRow = static_cast<std::int16_t>(totalRow);
    table(kYearColumn, totalRow) = Cell(static_cast<std::int16_t>(totalRow - 1));
    table(kInvestedColumn, totalRow) = Cell(total);
    table(kEndValueColumn, totalRow) = Cell(value);
    // The total growth is the end value less everything invested, not the sum of the yearly
    // growth, so inflation lowers it. One year of 1,000 at 20% with 5% inflation shows 200 in its
    // year row but 140 here.
    table(kGrowthColumn, totalRow) = Cell(value - total.toDouble());
    return result;
}

// ---------------------------------------------------------------- growth mode grid

int growthGridRowCount(Currency years) {
    return resultGridRowCount(years, 4);
}

std::vector<GridRowText> growthGridRows(const SharedState& state, const GrowthResult& result) {
    // A refused plan has no total row to count from. Otherwise the last year row is the one before
    // the total, so totalRow 26 stands for 25 years.
    if (result.yearsLimit) return {};
    return yearGridRows(state, result.totalRow - 1, {{kInvestedColumn}, {kGrowthColumn}, {kEndValueColumn}});
}

// Called after a successful growth calculation. ResultRows is the number of years here, while
// recordComparisonEntry sets it to the number of entries; each sets the chart title that goes with
// its count.
void finishGrowthCalculation(SharedState& state) {
    state.ReportTitles.dim(0, 2);
    state.ResultRows = toInt16(state.InputValues(growthinput::kYears));
    state.ChartTitle = kGrowthChartTitle;
}

// ---------------------------------------------------------------- comparison mode

std::array<std::string, 8> comparisonRowTexts(const SharedState& state, const GrowthResult& result) {
    const Array2<Cell>& table = state.TrendData;
    // The plan's entries come from InputValues and its results from the total row, so this has to
    // run before either changes. The eight texts follow the order of the eight comparison headings
    // in growthGridLayout.
    const int totalRow = result.totalRow;
    return {formatCell(table(kYearColumn, totalRow), "###"),
            formatNumber(state.InputValues(growthinput::kLumpSum), "###,,###.00"),
            formatNumber(state.InputValues(growthinput::kAnnualAmount), "###,,###.00"),
            formatNumber(state.InputValues(growthinput::kRate), "##.00") + "%",
            formatNumber(state.InputValues(growthinput::kIncrease), "##.00") + "%",
            formatNumber(state.InputValues(growthinput::kInflation), "##.00") + "%",
            formatCell(table(kInvestedColumn, totalRow), "#####,,##0.00"),
            formatCell(table(kEndValueColumn, totalRow), "#####,,##0.00")};
}

std::string comparisonTextBlock(const SharedState& state, const GrowthResult& result) {
    const Array2<Cell>& table = state.TrendData;
    const int totalRow = result.totalRow;
    // The fields end at columns 3, 15, 27, 35, 43, 51, 64 and 78 (a rate's "%"
    // closes its field); a figure wider than its field reaches into the
    // blanks on its left.
    std::string text;
    // The numbers are the first column and the width of a field, so its end is their sum less 1:
    // 52 and 13 end at column 64. Changing one field moves the start of those after it, and the
    // headings in printComparisonReport have to follow.
    PlaceField(text, 1, 3, formatCell(table(kYearColumn, totalRow), "##"));
    PlaceField(text, 4, 12, formatNumber(state.InputValues(growthinput::kLumpSum), "###,,###.00"));
    PlaceField(text, 16, 12, formatNumber(state.InputValues(growthinput::kAnnualAmount), "###,,###.00"));
    PlaceField(text, 28, 8, formatNumber(state.InputValues(growthinput::kRate), "##.00") + "%");
    PlaceField(text, 36, 8, formatNumber(state.InputValues(growthinput::kIncrease), "##.00") + "%");
    PlaceField(text, 44, 8, formatNumber(state.InputValues(growthinput::kInflation), "##.00") + "%");
    PlaceField(text, 52, 13, formatCell(table(kInvestedColumn, totalRow), kTotalPicture));
    PlaceField(text, 65, 14, formatCell(table(kEndValueColumn, totalRow), kTotalPicture));
    // The closing line breaks leave an empty line under the rule, so the next entry's block can be
    // appended directly.
    text += "\r\n" + kUnderline77 + "\r\n\r\n";
    return text;
}

void recordComparisonEntry(SharedState& state, const GrowthResult& result, int c) {
    state.CompareLabels(kCompareLabelColumn, c) = "Row " + Str(Cell(static_cast<std::int16_t>(c)));
    // This conversion fails when the value is past the currency range. It stands before the text,
    // the row count and the title are changed, so a failure leaves only the label of slot c
    // behind, and the next entry overwrites that.
    state.CompareValues(kCompareValueColumn, c) = state.TrendData(kEndValueColumn, result.totalRow).toCurrency();
    state.GridTitles(1) += comparisonTextBlock(state, result);
    state.ResultRows = static_cast<std::int16_t>(c);
    state.ChartTitle = kComparisonChartTitle;
}

// The grid texts are made before anything is recorded, so an error while formatting them leaves
// the chart arrays and the report text as they were.
std::array<std::string, 8> appendComparisonEntry(SharedState& state, const GrowthResult& result, int c) {
    std::array<std::string, 8> texts = comparisonRowTexts(state, result);
    recordComparisonEntry(state, result, c);
    return texts;
}

// ---------------------------------------------------------------- grid layout

GrowthGridLayout growthGridLayout(bool comparisonMode, int loopIndex) {
    // loopIndex sets the rows of the growth grid only; the comparison grid has a fixed 24. In both
    // layouts the lists need one item per column, four here and eight below.
    if (!comparisonMode) {
        return {4,
                loopIndex,
                500,
                {300, 1400, 1400, 1510},
                {" Year Number", "     Annual       Investment", " Interest/Growth  Compounded",
                 "        Current          Value"}};
    }
    return {8,
            24,
            510,
            {-80, 410, 400, 225, 225, 225, 500, 660},
            {"End Year", "Lump Sum Investment", "Annual Investment", "Interest/ Growth", "Increase Rate",
             "Inflation Rate", "Total Invested", "Current  Value"}};
}

// ---------------------------------------------------------------- help

namespace {

// emptyLinesAfter counts blank lines only, and growthHelpText adds the break that ends the line
// itself. A 3 therefore becomes four breaks, and a 0 puts the next text directly on the following
// line.
struct HelpLine {
    const char* text;  // "{cur}" stands for the currency symbol
    int emptyLinesAfter;
};

const char* const kHelpFirstGrowth = " Always PgDn to End to read all text.          For results click Calculate.";
const char* const kHelpFirstComparison = " Change entries in any Input Box and click Calculate for comparisions.";

// Lines 2 .. 43 after the first line; lines 39 .. 43 serve the growth mode only,
// and line 38 is followed by more empty lines in comparison mode.
const HelpLine kHelpLines[] = {
    {" To change any number, click yellow box, delete and type in your own.", 1},  // line 2
    {"      0", 3},                                                                // line 3
    {"1,000.00", 3},                                                               // line 4
    {"       0%", 3},                                                              // line 5
    {"      20%", 3},                                                              // line 6
    {"      25", 4},                                                               // line 7
    {"       0%", 1},                                                              // line 8
    // line 9
    {"Shows the future value of {cur}1,000.00 invested each year for 25 years at a 20% "
     "Interest/Growth Rate compounded annually.",
     3},
    {"1,000.00", 3},   // line 10
    {"       0", 3},   // line 11
    {"       0%", 3},  // line 12
    {"      20%", 3},  // line 13
    {"      25", 4},   // line 14
    {"       0%", 1},  // line 15
    // line 16
    {"Shows the future value of a lump sum of {cur}1,000.00 invested for 25 years at a 20% "
     "Interest/Growth Rate compounded annually.",
     3},
    {"      0", 3},    // line 17
    {"1,000.00", 3},   // line 18
    {"       5%", 3},  // line 19
    {"      20%", 3},  // line 20
    {"      25", 4},   // line 21
    {"       0%", 0},  // line 22
    // line 23
    {"Shows the future value of {cur}1,000.00 invested the first year and increased by a 5% "
     "annual Rate in each year, for 25 years at 20% Interest/Growth Rate compounded annually.",
     3},
    {"30,000.00", 3},  // line 24
    {"      0", 3},    // line 25
    {"       0%", 3},  // line 26
    {"       0%", 3},  // line 27
    {"      25", 4},   // line 28
    {"       5%", 1},  // line 29
    // line 30
    {"Shows you the future value of {cur}30,000.00 at a 5% annnual inflation Rate for 25 "
     "years. What its future purchasing power is compared to today.",
     2},
    {"30,000.00", 3},  // line 31
    {"      0", 4},    // line 32
    {"       0%", 3},  // line 33
    {"       0%", 3},  // line 34
    {"      25", 4},   // line 35
    {"      -5%", 0},  // line 36
    // line 37
    {"Shows the future value of {cur}30,000.00 at 5% annual inflation Rate for 25 years. What "
     "it would have to be worth in future to have the same buying power as today. Minus "
     "factor should be used only in this one calculation.",
     1},
    // line 38
    {"For Investments made on a more frequent basis than each year click Year button and "
     "enter Amount of each Investment, Annual Interest/Growth Rate and then select option "
     "whether Investments are made monthly, quarterly or semi-annually. Insert this Amount as "
     "your Annual Amount Invested each Year.",
     2},
    // line 39
    {"As the program is very flexible you can tailor it to meet any situation such as varying "
     "the amounts invested or interest/growth Rates each year.",
     1},
    // line 40
    {"For more complex calculations use several steps. For instance if you plan on investing "
     "{cur}1,000.00 each year for 5 years and then adding a lump sum of {cur}10,000.00 the "
     "sixth year for a total",
     0},
    {" period of 25 years.", 1},  // line 41
    // line 42
    {"First find Total Current Value for 5 years, add this to the {cur}10,000.00, enter this "
     "figure in ' Amount of Lump Sum Invested at Start' and calculate for the remaining 20 "
     "years.",
     1},
    // line 43
    {"Another situation may be investing varying amounts each year over 25 years. Enter as a "
     "lump sum each year and calculate for the remaining years (25, 24, ...1).",
     6},
};

constexpr int kLastSharedLine = 38;  // the lines up to here serve both modes
constexpr int kComparisonEmptyLinesAfter38 = 23;

}  // namespace

std::string growthHelpText(bool comparisonMode, const std::string& currencySymbol) {
    HelpText help(currencySymbol);
    help.line(comparisonMode ? kHelpFirstComparison : kHelpFirstGrowth);  // no empty line after line 1
    int lineNumber = 2;
    for (const HelpLine& line : kHelpLines) {
        if (lineNumber == kLastSharedLine && comparisonMode) {
            help.line(line.text, 1 + kComparisonEmptyLinesAfter38);
            break;
        }
        help.line(line.text, 1 + line.emptyLinesAfter);
        ++lineNumber;
    }
    return help.end();
}

}  // namespace zel
