// The investment growth calculator without its window: the year loop, the
// grid texts of both modes, the comparison entries, the year-end helper, the
// help text and the two printed reports.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calculators/frame/HelpText.h"
#include "calculators/growth/GrowthReports.h"
#include "calculators/growth/InvestmentGrowth.h"
#include "calculators/growth/YearEnd.h"
#include "platform/Printer.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"

using namespace zel;
using zeltest::cur;
using zeltest::printedLines;

namespace {

// The shared state as CalcInpt leaves it after its load, with its defaults.
class GrowthState : public ::testing::Test {
protected:
    // The arrays are dimensioned before any input is stored. The default inputs are no lump sum,
    // 1,000 a year at 20% for 25 years, no inflation and no yearly increase; many expected figures
    // below rest on them.
    GrowthState() {
        state.CurrencySymbol = "$";
        dimGrowthArrays(state);
        setInputs(0, 1000, 20, 25, 0, 0);
    }
    // The argument order is the index order of InputValues, 1 to 6. Rates are whole percentages,
    // so 20 means 20%. The comparison entry and the printed report list the increase ahead of the
    // inflation rate, so positions there don't match these indexes.
    void setInputs(double lump, double annual, double rate, double years, double inflation, double increase) {
        state.InputValues(1) = cur(lump);
        state.InputValues(2) = cur(annual);
        state.InputValues(3) = cur(rate);
        state.InputValues(4) = cur(years);
        state.InputValues(5) = cur(inflation);
        state.InputValues(6) = cur(increase);
    }
    // The column comes first and the row second, as in TrendData. The picture has no 0 before the
    // point, so a zero amount reads ".00" here, while the totals of the grid use a picture that
    // gives "0.00".
    std::string shown(int col, int row) const { return formatCell(state.TrendData(col, row), "####,,###.00"); }

    // The test framework builds a new fixture for each test, so changes one test makes to the
    // state don't reach the next one.
    SharedState state;
};

// ---------------------------------------------------------------- the year loop

struct Figure {
    // Column 1 holds the year number, 2 the amount invested, 3 the growth and 4 the value at year
    // end. Rows count from 1, and the row after the last year holds the totals.
    int col, row;
    const char* text;  // in "####,,###.00"
};

// One set of inputs with the cells worth checking. totalRow is the number of years plus one, but
// at least 2, because a term of 0 still fills year 1.
struct GrowthCase {
    const char* what;
    double lump, annual, rate, years, inflation, increase;
    int totalRow;
    std::vector<Figure> figures;
};

// Growth is earned on last year's value plus this year's money: 1,000 at 20% gives 200.00 and
// 1,200.00, then (1,200 + 1,000) at 20% gives 440.00 and 2,640.00. Inflation scales the year-end
// value, 30,000 less 5% being 28,500.00. An increase compounds on the annual amount: 1,000, 1,050,
// 1,102.50. The total growth is the final value less everything paid in, so it can be negative, as
// 8,321.69 less 30,000 shows.
TEST_F(GrowthState, YearLoopGivesTheFiguresShown) {
    // clang-format off
    const GrowthCase cases[] = {
        {"defaults",
         0, 1000, 20, 25, 0, 0, 26,
         {{2, 1, "1,000.00"}, {3, 1, "200.00"}, {4, 1, "1,200.00"}, {2, 25, "1,000.00"}, {4, 25, "566,377.32"},
          {2, 26, "25,000.00"}, {3, 26, "541,377.32"}, {4, 26, "566,377.32"}}},
        {"lump sum alone", 1000, 0, 20, 25, 0, 0, 26, {{2, 1, "1,000.00"}, {4, 26, "95,396.22"}, {3, 26, "94,396.22"}}},
        {"inflation 5%", 30000, 0, 0, 25, 5, 0, 26, {{4, 1, "28,500.00"}, {4, 26, "8,321.69"}, {3, 26, "-21,678.31"}}},
        {"inflation -5%", 30000, 0, 0, 25, -5, 0, 26, {{4, 26, "101,590.65"}, {2, 26, "30,000.00"}}},
        {"no years: year 1 and its total",
         0, 1000, 20, 0, 0, 0, 2,
         {{2, 1, "1,000.00"}, {3, 1, "200.00"}, {4, 1, "1,200.00"}, {2, 2, "1,000.00"}, {3, 2, "200.00"},
          {4, 2, "1,200.00"}}},
        {"one year", 0, 1000, 20, 1, 0, 0, 2, {{4, 1, "1,200.00"}, {2, 2, "1,000.00"}, {4, 2, "1,200.00"}}},
        {"fifty years", 0, 1000, 20, 50, 0, 0, 51, {{2, 51, "50,000.00"}}},
        // Year-end values keep their decimals past the fourth: rounding them to
        // currency on the way would show a few cents more after 50 years.
        {"fifty years with inflation", 0, 1000, 20, 50, 3.3, 0, 51,
         {{4, 51, "12,289,489.07"}, {3, 51, "12,239,489.07"}}},
        {"increase 5%",
         0, 1000, 20, 4, 0, 5, 5,
         {{2, 2, "1,050.00"}, {2, 3, "1,102.50"}, {2, 4, "1,157.63"}, {4, 3, "4,563.00"}, {2, 5, "4,310.13"},
          {4, 5, "6,864.75"}}},
        {"increase -5%", 0, 1000, 20, 3, 0, -5, 4, {{2, 2, "950.00"}, {2, 3, "902.50"}, {2, 4, "2,852.50"}}},
        {"lump sum and amount together", 500, 1000, 10, 2, 0, 0, 3,
         {{2, 1, "1,500.00"}, {3, 1, "150.00"}, {4, 1, "1,650.00"}, {3, 2, "265.00"}, {4, 2, "2,915.00"}}},
    };
    // clang-format on
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Dimensioning again empties the table between cases. Without it the 51 rows of a
        // fifty-year case would still be there when the four-year case checks that row 6 is empty.
        state.TrendData.dim(0, 5, 0, 101);
        setInputs(c.lump, c.annual, c.rate, c.years, c.inflation, c.increase);
        const GrowthResult result = calculateGrowth(state);
        EXPECT_FALSE(result.yearsLimit);
        // A term of 0 is reported as 0 years even though year 1 has been calculated, so the number
        // of filled rows must be taken from totalRow.
        EXPECT_EQ(result.years, static_cast<int>(c.years));
        EXPECT_EQ(result.totalRow, c.totalRow);
        // The total row carries the number of the last calculated year in column 1: 25 in row 26
        // by default, and 1 in row 2 when the term is 0. A report that reads past the last year
        // shows this number.
        EXPECT_EQ(state.TrendData(1, c.totalRow), Cell(static_cast<std::int16_t>(c.totalRow - 1)));
        for (const Figure& f : c.figures)
            EXPECT_EQ(shown(f.col, f.row), f.text) << "column " << f.col << " row " << f.row;
        // Nothing is written past the total row, nor in row 0 or column 0.
        EXPECT_TRUE(state.TrendData(4, c.totalRow + 1).isEmpty());
        EXPECT_TRUE(state.TrendData(0, 1).isEmpty());
        EXPECT_TRUE(state.TrendData(1, 0).isEmpty());
    }
}

// The kinds matter because they decide where rounding happens. Amounts and growth are held to four
// decimals as currency, while the running value stays a double and carries its full fraction into
// the next year.
TEST_F(GrowthState, CellsKeepTheKindsOfTheSteps) {
    setInputs(100, 1000, 20, 3, 0, 0);
    const GrowthResult result = calculateGrowth(state);
    ASSERT_EQ(result.totalRow, 4);
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(state.TrendData(1, row), Cell(static_cast<std::int16_t>(row)));
        EXPECT_EQ(state.TrendData(2, row).kind(), Cell::Kind::Currency);
        EXPECT_EQ(state.TrendData(3, row).kind(), Cell::Kind::Currency);
        // Turning this column into currency would round the value once a year, and the drift would
        // show in long terms.
        EXPECT_EQ(state.TrendData(4, row).kind(), Cell::Kind::Double);
    }
    EXPECT_EQ(state.TrendData(1, 4).kind(), Cell::Kind::Integer);
    // The lump sum counts once and the annual amount three times: 100 + 3 x 1,000 = 3,100.
    EXPECT_EQ(state.TrendData(2, 4), Cell(cur(3100)));
    EXPECT_EQ(state.TrendData(3, 4).kind(), Cell::Kind::Double);
    EXPECT_EQ(state.TrendData(4, 4).kind(), Cell::Kind::Double);
}

TEST_F(GrowthState, TheRateIsASingle) {
    // 7% held as a single is 0.070000000298...: on a base of 1,000,000,000 the
    // growth shows the extra 0.2980 that a double rate would not give.
    setInputs(1000000000, 0, 7, 1, 0, 0);
    calculateGrowth(state);
    // A tick is a ten-thousandth of a currency unit, so 700000002980 ticks are 70,000,000.2980.
    EXPECT_EQ(state.TrendData(3, 1), Cell(Currency::fromTicks(700000002980LL)));
    // The helper is called directly with a float literal, so the same extra digits must come from
    // the rate's own precision and not from the way the loop prepares its inputs.
    EXPECT_EQ(YearGrowth(1000000000.0, 0.07f), Currency::fromTicks(700000002980LL));
    EXPECT_EQ(YearGrowth(1234.5, 0.5f), cur(617.25));
    EXPECT_EQ(YearGrowth(0.00005, 1.0f), Currency::fromTicks(0));  // a half goes to the even neighbour
    // This is 1.5 ticks and becomes 2, while the 0.5 tick above becomes 0. Together the two lines
    // rule out both cutting off and rounding every half up.
    EXPECT_EQ(YearGrowth(0.00015, 1.0f), Currency::fromTicks(2));
}

// 50 is the last accepted term, and 51 is refused through the result flag, not through an
// exception. The caller has to look at yearsLimit before it uses the table.
TEST_F(GrowthState, MoreThanFiftyYearsWritesNothing) {
    setInputs(0, 1000, 20, 51, 0, 0);
    const GrowthResult result = calculateGrowth(state);
    EXPECT_TRUE(result.yearsLimit);
    // The refused number of years is still handed back as entered.
    EXPECT_EQ(result.years, 51);
    // This walks the full extent of the table, including row 0 and column 0. The fatal assertion
    // stops at the first filled cell instead of reporting up to 612 of them.
    for (int row = 0; row <= 101; ++row)
        for (int col = 0; col <= 5; ++col) ASSERT_TRUE(state.TrendData(col, row).isEmpty()) << col << "," << row;
    // The grid function accepts a refused result and returns no rows, so it can be called without
    // a check of its own.
    EXPECT_TRUE(growthGridRows(state, result).empty());
    EXPECT_STREQ(kYearsLimitMessage, "Wrong entry, 50 Years limit.");
}

// Currency ends at 922,337,203,685,477.5807. In the first case adding 1,000 to the lump sum passes
// that at once. In the second the sum fits and the value column is a double, so the error comes
// only when one year's growth gets too large: about 928.8 trillion in year 10, after 774 trillion
// in year 9.
TEST_F(GrowthState, AmountsBeyondTheCurrencyRangeRaiseOverflow) {
    struct {
        const char* what;
        double lump;
        double rate;
    } cases[] = {
        {"lump sum plus annual amount", 922337203685000.0, 20},
        {"growth of a later year", 900000000000000.0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setInputs(c.lump, 1000, c.rate, 25, 0, 0);
        // The error kind has to be read from the exception, which EXPECT_THROW can't do, hence the
        // explicit try block. The failure line inside it is reached only if nothing was thrown.
        try {
            calculateGrowth(state);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Overflow);
        }
    }
    // A number of years beyond 16 bits is an Overflow too.
    state.InputValues(4) = cur(40000);
    // The conversion to 16 bits, whose top is 32,767, comes before the 50-year check. So 40,000
    // raises an error where 51 just sets yearsLimit.
    EXPECT_THROW(calculateGrowth(state), RuntimeError);
}

// The calculation doesn't dimension the table itself. dimGrowthArrays, or an explicit dim, has to
// come first, and after an erase any use of a cell is an error.
TEST_F(GrowthState, AnErasedTableRaisesSubscriptOutOfRange) {
    state.TrendData.erase();
    try {
        calculateGrowth(state);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::SubscriptOutOfRange);
    }
}

// ---------------------------------------------------------------- growth mode grid

TEST_F(GrowthState, GridRowsShowTheYearsAndTheTotalAfterAnEmptyRow) {
    const GrowthResult result = calculateGrowth(state);
    const std::vector<GridRowText> rows = growthGridRows(state, result);
    // 25 year rows and the total. The empty row between them isn't returned; it shows only as a
    // gap in the row numbers.
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[0].row, 1);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"1", "1,000.00", "200.00", "1,200.00"}));
    EXPECT_EQ(rows[24].row, 25);
    EXPECT_EQ(rows[24].cells, (std::vector<std::string>{"25", "1,000.00", "94,396.22", "566,377.32"}));
    EXPECT_EQ(rows[25].row, 27);  // row 26 stays empty
    // Only the total row carries the currency symbol, and its first cell is a label in place of
    // the year number that the table holds there.
    EXPECT_EQ(rows[25].cells, (std::vector<std::string>{"Total:", "$25,000.00", "$541,377.32", "$566,377.32"}));
}

TEST_F(GrowthState, GridRowsOfNoYearsTotalYearOne) {
    // The pound sign is two bytes in UTF-8, so this also covers a symbol longer than one char.
    state.CurrencySymbol = "\xC2\xA3";
    setInputs(0, 0, 20, 0, 0, 0);
    const GrowthResult result = calculateGrowth(state);
    const std::vector<GridRowText> rows = growthGridRows(state, result);
    ASSERT_EQ(rows.size(), 2u);
    // Zero amounts: no digit before the point in a year row, "0.00" in the total.
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"1", ".00", ".00", ".00"}));
    // The totals are in table row 2 and move one grid row down to leave the gap.
    EXPECT_EQ(rows[1].row, 3);
    // The literals are split after the symbol because a hex escape takes in every hex digit that
    // follows; joined, the 0 of "0.00" would become part of the escape.
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"Total:",
                                                       "\xC2\xA3"
                                                       "0.00",
                                                       "\xC2\xA3"
                                                       "0.00",
                                                       "\xC2\xA3"
                                                       "0.00"}));
}

// The count is the years plus 4, but never under 25: 21 + 4 is still 25, and 22 gives 26. The
// function doesn't apply the 50-year limit, so 51 and 200 give 55 and 204.
TEST(GrowthGrid, RowCountGrowsOnlyPastTwentyOneYears) {
    const std::pair<double, int> cases[] = {{0, 25}, {1, 25}, {21, 25}, {22, 26}, {50, 54}, {51, 55}, {200, 204}};
    for (const auto& [years, rows] : cases) EXPECT_EQ(growthGridRowCount(cur(years)), rows) << years;
}

TEST_F(GrowthState, FinishingSetsTheChartAndResultRows) {
    // A leftover title is planted so that the empty string expected below proves the call clears
    // it.
    state.ReportTitles(1) = "old";
    state.InputValues(4) = cur(0);
    finishGrowthCalculation(state);
    // The row count follows the entered term, so it is 0 here although a calculation with this
    // term would fill year 1.
    EXPECT_EQ(state.ResultRows, 0);
    EXPECT_EQ(state.ReportTitles(1), "");
    // No calculation has run in this test. The 25 result rows can therefore only come from the
    // input, not from the table.
    state.InputValues(4) = cur(25);
    finishGrowthCalculation(state);
    EXPECT_EQ(state.ResultRows, 25);
    EXPECT_EQ(state.ChartTitle, "Investment value at end of each Year");
}

// ---------------------------------------------------------------- comparison mode

const std::string kUnderline = " _____________________________________________________________________________";
// The columns are right-aligned in widths 3, 12, 12, 8, 8, 8, 13 and 14, which add up to 78. They
// hold years, lump sum, annual amount, interest rate, increase, inflation, total invested and
// current value.
const std::string kDefaultEntryLine = " 25         .00    1,000.00  20.00%    .00%    .00%    25,000.00    566,377.32";

TEST_F(GrowthState, ComparisonEntryOfTheDefaults) {
    const GrowthResult result = calculateGrowth(state);
    // The last argument is the number of the comparison. It selects the second index of the chart
    // arrays, appears in the label and becomes ResultRows.
    const std::array<std::string, 8> texts = appendComparisonEntry(state, result, 1);
    EXPECT_EQ(texts, (std::array<std::string, 8>{"25", ".00", "1,000.00", "20.00%", ".00%", ".00%", "25,000.00",
                                                 "566,377.32"}));
    EXPECT_EQ(state.CompareLabels(0, 1), "Row  1");
    EXPECT_EQ(formatNumber(state.CompareValues(5, 1), "####,,##0.00"), "566,377.32");
    // The table holds the final value as a double, and the chart array gets it converted to
    // currency.
    EXPECT_EQ(state.CompareValues(5, 1), state.TrendData(4, 26).toCurrency());
    // All entries share one string, GridTitles(1). Each adds its line, an underline and an empty
    // line, and that same text is later printed as it stands.
    EXPECT_EQ(state.GridTitles(1), kDefaultEntryLine + "\r\n" + kUnderline + "\r\n\r\n");
    // The entry line and its underline are 78 characters each, as the program writes them.
    const std::string& written = state.GridTitles(1);
    const std::size_t lineEnd = written.find("\r\n");
    EXPECT_EQ(lineEnd, 78u);
    // The 2 skips the line break itself, so the difference is the length of the underline alone.
    EXPECT_EQ(written.find("\r\n", lineEnd + 2) - (lineEnd + 2), 78u);
    EXPECT_EQ(state.ResultRows, 1);
    EXPECT_EQ(state.ChartTitle, "Savings Comparisons");
    // The other columns of the chart arrays are not written.
    EXPECT_EQ(state.CompareLabels(1, 1), "");
    EXPECT_TRUE(state.CompareValues(4, 1).isZero());
}

TEST_F(GrowthState, EachCalculateAppendsOneBlock) {
    // The number passed in grows with each entry, but the text is only ever appended to, so the
    // order of the calls is the order on paper.
    for (int c = 1; c <= 2; ++c) appendComparisonEntry(state, calculateGrowth(state), c);
    const std::string block = kDefaultEntryLine + "\r\n" + kUnderline + "\r\n\r\n";
    EXPECT_EQ(state.GridTitles(1), block + block);
    EXPECT_EQ(state.CompareLabels(0, 2), "Row  2");
    // Equal inputs give equal values in separate chart columns; the second entry leaves the first
    // in place.
    EXPECT_EQ(state.CompareValues(5, 1), state.CompareValues(5, 2));
    EXPECT_EQ(state.ResultRows, 2);

    // The highest number is used directly after 2, which shows that the arrays reach that far and
    // that entries needn't be consecutive.
    appendComparisonEntry(state, calculateGrowth(state), kMaxComparisons);
    // The label keeps its two spaces before a two-digit number, so it grows by one character and
    // isn't padded to a fixed width.
    EXPECT_EQ(state.CompareLabels(0, 23), "Row  23");
}

// All six inputs differ here, so two swapped columns would show up. The defaults can't reveal
// that, since several of them are zero.
TEST_F(GrowthState, ComparisonEntryOfOtherInputs) {
    setInputs(12345.5, 2500, 7.5, 0, -3.25, 4);
    const std::array<std::string, 8> texts = appendComparisonEntry(state, calculateGrowth(state), 1);
    // A term of 0 is entered as 1 year.
    EXPECT_EQ(texts[0], "1");
    EXPECT_EQ(texts[1], "12,345.50");
    EXPECT_EQ(texts[2], "2,500.00");
    EXPECT_EQ(texts[3], "7.50%");
    // The increase, stored as input 6, comes before the inflation rate, stored as input 5.
    EXPECT_EQ(texts[4], "4.00%");
    EXPECT_EQ(texts[5], "-3.25%");
    // One year is counted: 12,345.50 + 2,500.00 = 14,845.50. The 4% increase has no effect in the
    // first year.
    EXPECT_EQ(texts[6], "14,845.50");
    const std::string line = state.GridTitles(1).substr(0, state.GridTitles(1).find("\r\n"));
    EXPECT_EQ(line.size(), 78u);
    // The sum is the width of the first seven columns, 64 characters. The current value after them
    // is left out of the comparison.
    EXPECT_EQ(line.substr(0, 3 + 12 + 12 + 8 + 8 + 8 + 13),
              "  1   12,345.50    2,500.00   7.50%   4.00%  -3.25%    14,845.50");
}

// ---------------------------------------------------------------- year-end helper

TEST(YearEnd, InvestmentsDuringTheYear) {
    struct {
        double amount, rate;
        int n;
        const char* shown;
    } cases[] = {
        {100, 12, 12, "1,278.00"},
        {300, 12, 4, "1,290.00"},
        {600, 12, 2, "1,308.00"},
        {100, 0, 12, ".00"},
        {0, 12, 12, ".00"},
        {33.33, 5, 12, "410.79"},  // 399.96 + 10.832
        {2500, 7.5, 12, "31,218.75"},
        {1, 5, 12, "12.33"},  // 12.325: a half cent goes up, not to the even neighbour
        {1, 5, 4, "4.13"},    // 4.125
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.amount << " at " << c.rate << " x " << c.n);
        const Currency result = CalculateYearEnd(cur(c.amount), cur(c.rate), c.n);
        EXPECT_EQ(formatNumber(result, "####,,###.00"), c.shown) << c.amount << " at " << c.rate << " x " << c.n;
        // 100 ticks make a cent, so a remainder would mean fractions of a cent hidden by the
        // format.
        EXPECT_EQ(result.ticks() % 100, 0) << "whole cents";
    }
    // A default-constructed Currency is zero, so this is the missing-rate case with the raw result
    // checked instead of its text.
    EXPECT_TRUE(CalculateYearEnd(cur(100), Currency{}, 12).isZero());
}

// ---------------------------------------------------------------- help

const std::string kLine38 =
    "For Investments made on a more frequent basis than each year click Year button and enter Amount of each "
    "Investment, Annual Interest/Growth Rate and then select option whether Investments are made monthly, "
    "quarterly or semi-annually. Insert this Amount as your Annual Amount Invested each Year.";
// 50 spaces and three letters make the 53 characters that the check on the end of the text cuts
// off.
const std::string kEnd = std::string(50, ' ') + "End";

TEST(GrowthHelp, GrowthModeLinesAndBlankLines) {
    const std::string text = growthHelpText(false, "$");
    const std::vector<std::string> lines = helpLines(text);
    // The count pins every blank line of the text. Adding or removing one line break anywhere
    // changes it, and moves the fixed indexes that follow.
    ASSERT_EQ(lines.size(), 152u);
    EXPECT_EQ(lines[0], " Always PgDn to End to read all text.          For results click Calculate.");
    EXPECT_EQ(lines[1], " To change any number, click yellow box, delete and type in your own.");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "      0");
    EXPECT_EQ(lines[7], "1,000.00");
    EXPECT_EQ(lines[11], "       0%");
    EXPECT_EQ(lines[15], "      20%");
    EXPECT_EQ(lines[19], "      25");
    EXPECT_EQ(lines[24], "       0%");
    EXPECT_EQ(lines[26],
              "Shows the future value of $1,000.00 invested each year for 25 years at a 20% "
              "Interest/Growth Rate compounded annually.");
    EXPECT_EQ(lines[30], "1,000.00");
    EXPECT_EQ(lines[34], "       0");
    EXPECT_EQ(lines.back(), kEnd);
    EXPECT_EQ(text.substr(text.size() - 53), kEnd);  // no line break after it
    // Line 38, two empty lines, then the growth-mode closing lines.
    EXPECT_NE(text.find(kLine38 + "\r\n\r\n\r\nAs the program is very flexible"), std::string::npos);
    EXPECT_NE(text.find("for a total\r\n period of 25 years.\r\n\r\nFirst find"), std::string::npos);
    // Seven line breaks in a row leave six empty lines between the last sentence and the end mark.
    EXPECT_NE(text.find("(25, 24, ...1).\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + kEnd), std::string::npos);
    EXPECT_NE(text.find("a 5% annnual inflation Rate"), std::string::npos);
    EXPECT_NE(text.find("       0%\r\nShows the future value of $1,000.00 invested the first year"), std::string::npos);
    EXPECT_NE(text.find("      -5%\r\nShows the future value of $30,000.00 at 5% annual inflation"), std::string::npos);
    // This word stands in the first line of the comparison-mode text, so finding it here would
    // mean that the two modes had been mixed.
    EXPECT_EQ(text.find("comparisions"), std::string::npos);
}

TEST(GrowthHelp, CurrencySymbolStandsInsideTheSentences) {
    const std::string pound = "\xC2\xA3";
    const std::string text = growthHelpText(false, pound);
    // With another symbol no dollar sign may remain, which catches any sentence that has it
    // written in.
    EXPECT_EQ(text.find('$'), std::string::npos);
    const char* expected[] = {
        "Shows the future value of \xC2\xA3"
        "1,000.00 invested each year",
        "Shows the future value of a lump sum of \xC2\xA3"
        "1,000.00 invested for 25 years",
        "Shows the future value of \xC2\xA3"
        "1,000.00 invested the first year",
        "Shows you the future value of \xC2\xA3"
        "30,000.00 at a 5%",
        "Shows the future value of \xC2\xA3"
        "30,000.00 at 5% annual",
        "if you plan on investing \xC2\xA3"
        "1,000.00 each year for 5 years and then adding a lump sum of \xC2\xA3"
        "10,000.00 the sixth year for a total\r\n",
        "First find Total Current Value for 5 years, add this to the \xC2\xA3"
        "10,000.00, enter this figure in "
        "' Amount of Lump Sum Invested at Start' and calculate for the remaining 20 years.\r\n\r\n",
    };
    for (const char* e : expected) EXPECT_NE(text.find(e), std::string::npos) << e;
    // A symbol of several characters, or none.
    EXPECT_NE(growthHelpText(false, "EUR ").find("add this to the EUR 10,000.00,"), std::string::npos);
    // An empty symbol leaves the amount directly after the single space, with no gap where the
    // symbol would be.
    EXPECT_NE(growthHelpText(false, "").find("add this to the 10,000.00,"), std::string::npos);
}

TEST(GrowthHelp, ComparisonModeEndsAfterLine38) {
    const std::string text = growthHelpText(true, "$");
    const std::vector<std::string> lines = helpLines(text);
    // 135 lines up to and including the shared last paragraph, then 23 empty ones and the end
    // mark.
    ASSERT_EQ(lines.size(), 159u);
    EXPECT_EQ(lines[0], " Change entries in any Input Box and click Calculate for comparisions.");
    EXPECT_EQ(lines[26], growthHelpText(false, "$").substr(0, 0) +
                             "Shows the future value of $1,000.00 invested each year for 25 years at a 20% "
                             "Interest/Growth Rate compounded annually.");
    EXPECT_EQ(lines[134], kLine38);
    for (std::size_t i = 135; i < 158; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[158], kEnd);
    EXPECT_EQ(text.find("As the program"), std::string::npos);
    // Lines 2 .. 38 are those of the growth mode.
    const std::string growth = growthHelpText(false, "$");
    // The slice starts at the first line break because the opening lines of the two modes differ,
    // and it ends with the last shared paragraph.
    const std::string shared = text.substr(text.find("\r\n"), text.find(kLine38) + kLine38.size() - text.find("\r\n"));
    EXPECT_EQ(growth.substr(growth.find("\r\n"), shared.size()), shared);
}

// ---------------------------------------------------------------- reports

// Prints to PDFs in a temporary folder; the printer's message about the
// saved file is answered and kept.
class GrowthReport : public GrowthState, public zeltest::PrintToPdfs {};

// Tests below cut this list by index: 0 to 19 are the heading, inputs and column titles, 20 to 44
// the years, and 45 to 47 the underline, an empty line and the totals. A line added or removed
// here means adjusting those indexes.
const std::vector<std::string> kDefaultReport = {
    "",
    "                        Investment Growth Calculation",
    "",
    "",
    " Amount of Lump Sum Invested at Start                        $.00",
    "",
    " Annual Amount Invested each Year                       $1,000.00",
    "",
    " Increase the annual Investment Rate by                       .00%",
    "",
    " Annual Interest/Growth Rate(%)                             20.00%",
    "",
    " Time in Years                                                 25",
    "",
    " Adjust for Annual Inflation Rate(%)                          .00%",
    "",
    "",
    " Year        Annual Investment      Interest/Growth         Current Value",
    " ________________________________________________________________________",
    "",
    "   1                  1,000.00               200.00              1,200.00",
    "   2                  1,000.00               440.00              2,640.00",
    "   3                  1,000.00               728.00              4,368.00",
    "   4                  1,000.00             1,073.60              6,441.60",
    "   5                  1,000.00             1,488.32              8,929.92",
    "   6                  1,000.00             1,985.98             11,915.90",
    "   7                  1,000.00             2,583.18             15,499.08",
    "   8                  1,000.00             3,299.82             19,798.90",
    "   9                  1,000.00             4,159.78             24,958.68",
    "  10                  1,000.00             5,191.74             31,150.42",
    "  11                  1,000.00             6,430.08             38,580.50",
    "  12                  1,000.00             7,916.10             47,496.60",
    "  13                  1,000.00             9,699.32             58,195.92",
    "  14                  1,000.00            11,839.19             71,035.11",
    "  15                  1,000.00            14,407.02             86,442.13",
    "  16                  1,000.00            17,488.43            104,930.56",
    "  17                  1,000.00            21,186.11            127,116.67",
    "  18                  1,000.00            25,623.33            153,740.00",
    "  19                  1,000.00            30,948.00            185,688.00",
    "  20                  1,000.00            37,337.60            224,025.61",
    "  21                  1,000.00            45,005.12            270,030.73",
    "  22                  1,000.00            54,206.15            325,236.87",
    "  23                  1,000.00            65,247.38            391,484.25",
    "  24                  1,000.00            78,496.85            470,981.10",
    "  25                  1,000.00            94,396.22            566,377.32",
    " ________________________________________________________________________",
    "",
    " Total:             $25,000.00          $541,377.32           $566,377.32",
};

TEST_F(GrowthReport, GrowthReportOfTheDefaults) {
    // The report only reads the table, so the calculation has to run before it.
    calculateGrowth(state);
    printGrowthReport(state);
    EXPECT_EQ(printedLines(), kDefaultReport);
    // A fatal check, because the next line takes the last message and needs at least one to exist.
    ASSERT_FALSE(messages.asked().empty());
    EXPECT_EQ(messages.last().title, "Printer");  // where the PDF went
    EXPECT_FALSE(platform::printer().lastDestination().empty());
}

TEST_F(GrowthReport, CourierChoiceStartsOneLineLower) {
    state.PrinterFontChoice = 6;
    calculateGrowth(state);
    printGrowthReport(state);
    // The whole report is the same apart from one extra empty line at the top.
    std::vector<std::string> expected = {""};
    expected.insert(expected.end(), kDefaultReport.begin(), kDefaultReport.end());
    EXPECT_EQ(printedLines(), expected);
    // The next report is back in the standard font.
    state.PrinterFontChoice = 0;
    // Printing again without a new calculation gives the same figures, so a report leaves the
    // growth table intact.
    printGrowthReport(state);
    EXPECT_EQ(printedLines(), kDefaultReport);
}

TEST_F(GrowthReport, NoYearsGiveNoYearLinesAndTheFirstYearAsTotal) {
    state.InputValues(4) = cur(0);
    calculateGrowth(state);
    printGrowthReport(state);
    std::vector<std::string> expected(kDefaultReport.begin(), kDefaultReport.begin() + 20);
    // A term of 0 prints as blanks of the same width, not as "0".
    expected[12] = " Time in Years                                                   ";
    expected.push_back(" ________________________________________________________________________");
    expected.push_back("");
    // The total line still shows year 1, 1,000.00 plus 200.00, because the calculation fills that
    // year even for a term of 0.
    expected.push_back(" Total:              $1,000.00              $200.00             $1,200.00");
    EXPECT_EQ(printedLines(), expected);
}

// The report takes its number of years from the current input, not from the last calculation, so
// the two can disagree. The table ends at row 101 and the total needs one row, which caps the year
// lines at 100. Even 40,000, which makes the calculation raise an error, prints without one.
TEST_F(GrowthReport, YearsRaisedAfterTheCalculationStopAtTheTableEnd) {
    calculateGrowth(state);
    const std::string blankRow(73, ' ');
    const std::string blankTotal = " Total:                      $                    $                     $";
    for (double years : {100.0, 40000.0}) {
        SCOPED_TRACE(years);
        state.InputValues(4) = cur(years);
        ASSERT_NO_THROW(printGrowthReport(state));
        const std::vector<std::string> lines = printedLines();
        // 48 lines plus the 75 extra year rows make 123.
        ASSERT_EQ(lines.size(), kDefaultReport.size() + 75);  // 100 year rows in place of 25
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 20, lines.begin() + 45),
                  std::vector<std::string>(kDefaultReport.begin() + 20, kDefaultReport.begin() + 45));
        // Row 26 is the old total row, then empty rows up to row 100.
        EXPECT_EQ(lines[45], "  25                 25,000.00           541,377.32            566,377.32");
        // These 74 lines are table rows 27 to 100. Empty cells print as blanks at full column
        // width, 73 characters in all, and not as zeros.
        for (std::size_t i = 46; i < 120; ++i) EXPECT_EQ(lines[i], blankRow) << i;
        EXPECT_EQ(lines[120], kDefaultReport[45]);
        // The total is read from the row after the last printed year. With empty cells only the
        // three currency symbols are left.
        EXPECT_EQ(lines.back(), blankTotal);  // row 101, never written
    }
}

TEST_F(GrowthReport, GrowthReportShowsTheCurrentInputs) {
    state.CurrencySymbol = "#";
    // Six different inputs show that each label gets its own value: the increase (input 6) prints
    // before the rate (3), the years (4) and the inflation (5).
    setInputs(1234567.5, 99.5, 12.25, 2, -3, 4.5);
    calculateGrowth(state);
    printGrowthReport(state);
    const std::vector<std::string> lines = printedLines();
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[4], " Amount of Lump Sum Invested at Start               #1,234,567.50");
    EXPECT_EQ(lines[6], " Annual Amount Invested each Year                          #99.50");
    EXPECT_EQ(lines[8], " Increase the annual Investment Rate by                      4.50%");
    EXPECT_EQ(lines[10], " Annual Interest/Growth Rate(%)                             12.25%");
    EXPECT_EQ(lines[12], " Time in Years                                                  2");
    EXPECT_EQ(lines[14], " Adjust for Annual Inflation Rate(%)                        -3.00%");
    // 20 lines of heading, 2 years, then the underline, an empty line and the total.
    EXPECT_EQ(lines.size(), 20u + 2 + 3);
}

const std::vector<std::string> kComparisonHeadings = {
    "",
    "                             Investment Growth Comparisons",
    "",
    "",
    " Year Lump Sum   Annual     Interest Salary   Inflation   Total       Current",
    " End  Investment Investment /Growth  Increase Rate(%)     Invested    Value",
    " _____________________________________________________________________________",
    "",
};

// Printing uses up the collected text. GridTitles and ReportTitles are left empty at the bounds
// checked below, while the chart arrays keep their entries.
TEST_F(GrowthReport, ComparisonReportPrintsTheTextOnceThenHeadingsOnly) {
    for (int c = 1; c <= 2; ++c) appendComparisonEntry(state, calculateGrowth(state), c);
    printComparisonReport(state);
    std::vector<std::string> expected = kComparisonHeadings;
    for (int c = 1; c <= 2; ++c) {
        expected.push_back(kDefaultEntryLine);
        expected.push_back(kUnderline);
        expected.push_back("");
    }
    expected.push_back("");  // the line that the text leaves open, ended
    EXPECT_EQ(printedLines(), expected);
    EXPECT_EQ(state.GridTitles(1), "");
    EXPECT_EQ(state.GridTitles.ubound(), 3);
    EXPECT_EQ(state.ReportTitles.ubound(), 2);
    // The chart arrays stay.
    EXPECT_EQ(state.CompareLabels(0, 2), "Row  2");

    printComparisonReport(state);
    expected = kComparisonHeadings;
    // With no text left, the headings are followed only by the ended open line.
    expected.push_back("");
    EXPECT_EQ(printedLines(), expected);

    // A new entry after printing starts a new text.
    appendComparisonEntry(state, calculateGrowth(state), 3);
    // The entry is number 3, yet the text holds a single block, because printing removed the first
    // two.
    EXPECT_EQ(state.GridTitles(1), kDefaultEntryLine + "\r\n" + kUnderline + "\r\n\r\n");
}

TEST_F(GrowthReport, ComparisonReportInCourier) {
    state.PrinterFontChoice = 6;
    appendComparisonEntry(state, calculateGrowth(state), 1);
    printComparisonReport(state);
    std::vector<std::string> expected = {""};
    expected.insert(expected.end(), kComparisonHeadings.begin(), kComparisonHeadings.end());
    // The first empty string is the blank line that closes the entry, the second the open line
    // that printing ends.
    expected.insert(expected.end(), {kDefaultEntryLine, kUnderline, "", ""});
    EXPECT_EQ(printedLines(), expected);
}

}  // namespace
