// The 401(k) plan calculator without its window: the year loop, the grid
// texts with and without the balance's start line, the help text and the
// printed report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/plank/PlanKGrowth.h"
#include "platform/Printer.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"

using namespace zel;
using zeltest::cur;
using zeltest::printedLines;

namespace {

using Row = std::vector<std::string>;

// The shared state as PlanK leaves it after its load, with its defaults.
class PlanKState : public ::testing::Test {
protected:
    PlanKState() {
        state.CurrencySymbol = "$";
        // Comes before setInputs, which stores into InputValues and needs it dimensioned.
        dimPlanKArrays(state);
        setInputs(10000, 50000, 5, 4, 4, 10, 0, 25);
    }
    // Takes the figures in the order of the form's boxes. Rates are in percent, so 5 means 5 %.
    void setInputs(double balance, double salary, double employee, double company, double raise, double ret,
                   double inflation, double years) {
        const double values[] = {balance, salary, employee, company, raise, ret, inflation, years};
        // InputValues counts from 1: the balance is in slot 1, the company rate in slot 4 and the
        // years in slot 8.
        for (int i = 1; i <= 8; ++i) state.InputValues(i) = cur(values[i - 1]);
    }
    // A table row as the grid shows it: year, salary, contribution, interest/growth, value.
    Row shown(int row) const {
        // TrendData is indexed by column, then row. The salary sits in column 0 and the year in
        // column 1, so the two change places here to match the grid.
        const Array2<Cell>& t = state.TrendData;
        return {t(1, row).toText(), formatCell(t(0, row), "####,,###.00"), formatCell(t(2, row), "####,,###.00"),
                formatCell(t(3, row), "####,,###.00"), formatCell(t(4, row), "####,,###.00")};
    }
    SharedState state;
};

// ---------------------------------------------------------------- the year loop

TEST_F(PlanKState, YearLoopGivesTheFiguresShown) {
    // The key of each figure is its table row. The row after the last year is the total row: it
    // repeats the year in its first cell and has no salary. Its contributions include the starting
    // balance: with the defaults the 25 contributions come to 187,406.58, and 10,000 more gives
    // 197,406.58. The gain is the end value less that sum, 782,278.81 - 197,406.58 = 584,872.23.
    struct {
        const char* what;
        double balance, inflation, years;
        int rows;
        std::vector<std::pair<int, Row>> figures;
    } cases[] = {
        {"defaults",
         10000,
         0,
         25,
         25,
         {{1, {"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"}},
          {2, {"2", "52,000.00", "4,680.00", "2,063.00", "22,693.00"}},
          {25, {"25", "128,165.21", "11,534.87", "71,116.26", "782,278.81"}},
          {26, {"25", "", "197,406.58", "584,872.23", "782,278.81"}}}},
        // Inflation takes 3 % off each year's base plus return.
        {"inflation 3%",
         10000,
         3,
         25,
         25,
         {{1, {"1", "50,000.00", "4,500.00", "1,450.00", "15,471.50"}},
          {2, {"2", "52,000.00", "4,680.00", "2,015.15", "21,501.65"}},
          {26, {"25", "", "197,406.58", "278,867.92", "476,274.51"}}}},
        {"no years still works out year 1",
         0,
         0,
         0,
         1,
         {{1, {"1", "50,000.00", "4,500.00", "450.00", "4,950.00"}}, {2, {"1", "", "4,500.00", "450.00", "4,950.00"}}}},
        {"fifty years",
         1,
         0,
         50,
         50,
         {{50, {"50", "341,667.47", "30,750.07", "827,141.98", "9,098,561.64"}},
          {51, {"50", "", "687,002.86", "8,411,558.78", "9,098,561.64"}}}},
    };
    // Year 1 of the defaults: 9 % of 50,000 is 4,500; 10 % of 10,000 + 4,500 is 1,450; the value
    // is 15,950. Year 2 starts from there: 4,680 on a salary of 52,000, 10 % of 20,630 is 2,063,
    // and the value is 22,693.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Dimensioned anew for each case: the one-row case follows cases of 25 rows, and their
        // figures would otherwise stand where the last check expects an empty row.
        state.TrendData.dim(0, 5, 0, 101);
        setInputs(c.balance, 50000, 5, 4, 4, 10, c.inflation, c.years);
        const PlanKResult result = calculatePlanK(state);
        EXPECT_FALSE(result.message);
        // years is the number entered and rows the number worked out. They differ for 0 years,
        // which still gives one row.
        EXPECT_EQ(result.years, static_cast<int>(c.years));
        EXPECT_EQ(result.rows, c.rows);
        // Row 0 holds the starting balance in the value column, ahead of the first year.
        EXPECT_EQ(state.TrendData(4, 0), Cell(cur(c.balance)));
        for (const auto& [row, texts] : c.figures) EXPECT_EQ(shown(row), texts) << "row " << row;
        // Row rows + 1 is the total row, so the one after it must be untouched.
        EXPECT_TRUE(state.TrendData(1, c.rows + 2).isEmpty());
    }
}

// The kind decides the rounding: a currency cell is cut to four decimals, a double is not. A
// changed kind would shift later figures by fractions that the two decimals of the grid can hide
// for years.
TEST_F(PlanKState, CellsKeepTheKindsOfTheSteps) {
    calculatePlanK(state);
    // Year 1's contribution is the unrounded double, later ones currency.
    EXPECT_EQ(state.TrendData(2, 1).kind(), Cell::Kind::Double);
    EXPECT_EQ(state.TrendData(2, 2).kind(), Cell::Kind::Currency);
    EXPECT_EQ(state.TrendData(0, 2).kind(), Cell::Kind::Double);
    EXPECT_EQ(state.TrendData(3, 2).kind(), Cell::Kind::Currency);
    EXPECT_EQ(state.TrendData(4, 2).kind(), Cell::Kind::Double);
    // The total row repeats the last year, as a 16-bit integer. The comparison covers the kind as
    // well as the number.
    EXPECT_EQ(state.TrendData(1, 26), Cell(std::int16_t{25}));
    // With no inflation the total row's gain is the sum of the year returns.
    Currency returns;
    for (int row = 1; row <= 25; ++row) returns += state.TrendData(3, row).toCurrency();
    // The total's gain is taken to currency first, so both sides are compared at four decimals and
    // not with the noise of a double.
    EXPECT_EQ(toCurrency(state.TrendData(3, 26).toDouble()), returns);
    // The return is the single rate on the base: 10 % is 0.100000001490116.
    EXPECT_EQ(YearReturn(1e9, 0.1f), Currency::fromTicks(1000000014901LL));
    // With no salary there is no contribution, so the base of year 1 is the balance of 1e9 alone
    // and the loop must give the same ticks as the call above.
    setInputs(1e9, 0, 5, 4, 4, 10, 0, 1);
    calculatePlanK(state);
    EXPECT_EQ(state.TrendData(3, 1), Cell(Currency::fromTicks(1000000014901LL)));
}

TEST_F(PlanKState, FiftyOneYearsWriteNothing) {
    // The second value is 51.5, which goes to the even 52, so both are over the limit after
    // rounding.
    for (double years : {51.0, 50.5 + 1}) {
        setInputs(10000, 50000, 5, 4, 4, 10, 0, years);
        const PlanKResult result = calculatePlanK(state);
        ASSERT_TRUE(result.message);
        EXPECT_STREQ(result.message.text, "Wrong entry, 50 Years limit.");
        // No title of its own: the form shows this message under its caption.
        EXPECT_EQ(result.message.title, nullptr);
        EXPECT_TRUE(planKGridRows(state, result).empty());
        // Row 0 is included, so not even the starting balance is stored: the limit is checked
        // before the first write.
        for (int row = 0; row <= 101; ++row) ASSERT_TRUE(state.TrendData(4, row).isEmpty()) << row;
    }
    // 50.5 goes to the even 50 and is accepted.
    setInputs(10000, 50000, 5, 4, 4, 10, 0, 50.5);
    EXPECT_FALSE(calculatePlanK(state).message);
}

TEST_F(PlanKState, RunTimeErrorsPropagate) {
    // Year 1 still passes: its return of about 9e14 is inside the currency limit of about 9.22e14,
    // and its value of about 1.8e15 is a double. The return of year 2 is as large as that value
    // and no longer fits.
    setInputs(9e14, 50000, 5, 4, 4, 100, 0, 25);  // the second year's return leaves the currency range
    EXPECT_THROW(calculatePlanK(state), RuntimeError);
    // The years are taken as a 16-bit integer, whose largest value is 32767. This raises an error
    // where 51 years come back as a message, so a caller has to handle both ways.
    setInputs(10000, 50000, 5, 4, 4, 10, 0, 40000);  // beyond 16 bits
    EXPECT_THROW(calculatePlanK(state), RuntimeError);
    EXPECT_THROW(planKGridRowCount(cur(40000)), RuntimeError);
}

// ---------------------------------------------------------------- grid

TEST(PlanKGrid, RowCountIsYearsPlusFiveAbove25) {
    // 25 is the least number of rows, and 20 + 5 just reaches it. 51 is counted like the others:
    // the row count knows nothing of the limit of 50 years.
    const std::pair<double, int> cases[] = {{0, 25}, {20, 25}, {21, 26}, {50, 55}, {51, 56}};
    for (const auto& [years, rows] : cases) EXPECT_EQ(planKGridRowCount(cur(years)), rows) << years;
}

TEST_F(PlanKState, GridRowsStartBelowABalanceAboveOne) {
    const PlanKResult result = calculatePlanK(state);
    const std::vector<GridRowText> rows = planKGridRows(state, result);
    // The start line, 25 years and the total. The empty row before the total is not an entry; it
    // shows as a gap in the row numbers, from 26 to 28.
    ASSERT_EQ(rows.size(), 1u + 25 + 1);
    EXPECT_EQ(rows[0].row, 1);
    EXPECT_EQ(rows[0].cells, (Row{"", "", "", "", "10,000.00"}));
    EXPECT_EQ(rows[1].row, 2);
    EXPECT_EQ(rows[1].cells, (Row{"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"}));
    EXPECT_EQ(rows[25].row, 26);
    EXPECT_EQ(rows[26].row, 28);  // after one empty row
    EXPECT_EQ(rows[26].cells, (Row{"Total:", "", "$197,406.58", "$584,872.23", "$782,278.81"}));

    // A balance of 1 or less: no start line, the years from row 1.
    for (double balance : {1.0, 0.0}) {
        setInputs(balance, 50000, 5, 4, 4, 10, 0, 2);
        const std::vector<GridRowText> small = planKGridRows(state, calculatePlanK(state));
        ASSERT_EQ(small.size(), 3u);
        EXPECT_EQ(small[0].row, 1);
        EXPECT_EQ(small[0].cells[0], "1");
        // Two years in rows 1 and 2, row 3 empty, the total in row 4.
        EXPECT_EQ(small[2].row, 4);
    }
    // Just above the bound, so the start line is back as the first entry.
    setInputs(1.01, 50000, 5, 4, 4, 10, 0, 2);
    EXPECT_EQ(planKGridRows(state, calculatePlanK(state))[0].cells[4], "1.01");
}

TEST_F(PlanKState, NoYearsShowYearOneButLeaveNothingToChart) {
    setInputs(0, 50000, 5, 4, 4, 10, 0, 0);
    const PlanKResult result = calculatePlanK(state);
    const std::vector<GridRowText> rows = planKGridRows(state, result);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells, (Row{"1", "50,000.00", "4,500.00", "450.00", "4,950.00"}));
    // One row was worked out, so the total goes to row 3 after the empty row 2, although the years
    // entered are 0.
    EXPECT_EQ(rows[1].row, 3);
    EXPECT_EQ(rows[1].cells, (Row{"Total:", "", "$4,500.00", "$450.00", "$4,950.00"}));
    // An old title is put there so that the check below can tell clearing from never having been
    // set.
    state.ReportTitles(0) = "old";
    finishPlanKCalculation(state, result);
    // ResultRows follows the years entered, not the rows worked out. That keeps the one row of 0
    // years in the grid but away from the charts.
    EXPECT_EQ(state.ResultRows, 0);
    EXPECT_EQ(state.ReportTitles(0), "");
    EXPECT_EQ(state.ChartTitle, "Investment value at end of each Year");
    setInputs(0, 50000, 5, 4, 4, 10, 0, 1);
    finishPlanKCalculation(state, calculatePlanK(state));
    // One year gives the same figures as none, but now there is a result to chart.
    EXPECT_EQ(state.ResultRows, 1);
}

// ---------------------------------------------------------------- help

TEST(PlanKHelp, LinesStandBesideTheirBoxes) {
    const std::vector<std::string> lines = planKHelpLines();
    // Each number is the count of lines from one sentence to the next, 29 in all. The running sums
    // are the positions below: 0, 2, 5, 9 and so on to 28.
    ASSERT_EQ(lines.size(), 2u + 3 + 4 + 4 + 4 + 4 + 2 + 1 + 3 + 1 + 1);
    const std::pair<std::size_t, const char*> expected[] = {
        {0, " For results click Calculate. Click any yellow box and type in your figures."},
        {2, " If you have already have a plan, type the current balance. If none type 0."},
        {5, " Type in your current annual salary."},
        {9, " Type in your annual contribution rate."},
        {13, " Your company contribution rate. If none type 0."},
        {17, " Type in the estimated percentage of annual salary increase."},
        {21, " Type in the estimated annual income/growth rate of your plan."},
        {23, " Leave at 0 unless you want to see the purchasing power in today's dollars."},
        {24, " Type in inflation rate. Current Value each year will be reduced at this rate."},
        {27, " Type in the estimated number of years to retirement."},
        {28, "                                                  End"},
    };
    // The sentences found are blanked in a copy. What is left must be empty, so a stray text
    // between two sentences fails as well.
    std::vector<std::string> rest = lines;
    for (const auto& [at, text] : expected) {
        EXPECT_EQ(lines[at], text) << at;
        rest[at] = "";
    }
    for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(rest[i], "") << i;
    const std::string text = planKHelpText();
    EXPECT_EQ(text.substr(0, 33), " For results click Calculate. Cli");
    // The lines are joined by "\r\n". The closing line has no line end after it, as the next check
    // shows.
    EXPECT_NE(text.find("retirement.\r\n" + std::string(50, ' ') + "End"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 3), "End");
}

// ---------------------------------------------------------------- report

class PlanKReport : public PlanKState, public zeltest::PrintToPdfs {};

const std::vector<std::string> kHead = {
    "",
    "                        Investment Growth - 401K Plan",
    "",
    "",
    " Current balance in your 401K account                  $10,000.00",
    "",
    " Your current annual salary                            $50,000.00",
    "",
    " Your annual 401K rate of contribution                        5.00%",
    "",
    " The company contribution rate                                4.00%",
    "",
    " Estimated rate of annual salary raises                       4.00%",
    "",
    " Annual rate of return on your 401K                          10.00%",
    "",
    " Estimated rate of annual inflation                            .00%",
    "",
    " The number of years to retirement                             25",
    "",
    "",
    "  Year   Annual Salary   Contributions   Interest/Growth    Current Value",
    "  _______________________________________________________________________",
    "",
};

TEST_F(PlanKReport, ReportOfTheDefaultsPrintsTheSalaryUnderItsHeading) {
    finishPlanKCalculation(state, calculatePlanK(state));
    printPlanKReport(state);
    std::vector<std::string> expected = kHead;
    // The start line and the first two years are enough here; the last year and the closing lines
    // are checked by position.
    expected.insert(expected.end(), {
                                        "                                                                10,000.00",
                                        "     1       50,000.00        4,500.00          1,450.00        15,950.00",
                                        "     2       52,000.00        4,680.00          2,063.00        22,693.00",
                                    });
    const std::vector<std::string> lines = printedLines();
    // After the head come the start line, 25 years and three closing lines: the rule, an empty
    // line and the total.
    ASSERT_EQ(lines.size(), kHead.size() + 1 + 25 + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    // The start line is at kHead.size(), so year n stands n lines below it.
    EXPECT_EQ(lines[kHead.size() + 25], "    25      128,165.21       11,534.87         71,116.26       782,278.81");
    EXPECT_EQ(lines[kHead.size() + 26], kHead[22]);
    EXPECT_EQ(lines[kHead.size() + 27], "");
    EXPECT_EQ(lines[kHead.size() + 28], " Total:                    $197,406.58       $584,872.23      $782,278.81");
    // Every figure ends under the last letter of its name in the heading.
    const std::string& heading = kHead[21];
    const std::string& row = lines[kHead.size() + 1];
    for (const char* name : {"Year", "Annual Salary", "Contributions", "Interest/Growth", "Current Value"}) {
        // The place of the last letter of the name. "Year" starts at 2 and ends at 5, and in the
        // row of year 1 the digit stands at 5.
        const std::size_t end = heading.find(name) + std::string(name).size() - 1;
        EXPECT_NE(row[end], ' ') << name;
        // A blank or the end of the line must follow; otherwise the figure would run on past its
        // heading.
        EXPECT_TRUE(end + 1 == row.size() || row[end + 1] == ' ') << name;
    }
}

TEST_F(PlanKReport, SmallBalanceAndTheCurrentYearsAtPrintTime) {
    state.PrinterFontChoice = 6;
    setInputs(1, 50000, 5, 4, 4, 10, 0, 2);
    calculatePlanK(state);
    printPlanKReport(state);
    std::vector<std::string> lines = printedLines();
    // A balance of 1 has no start line, so two years and three closing lines follow the head. The
    // 1 in front is the empty line at the top.
    ASSERT_EQ(lines.size(), 1 + kHead.size() + 2 + 3);
    EXPECT_EQ(lines[0], "");  // the report font starts one line lower
    EXPECT_EQ(lines[1 + kHead.size()], "     1       50,000.00        4,500.00            450.10         4,951.10");
    // The balance of 1 is part of the contributions: 1 + 4,500 + 4,680 = 9,181. The gain is
    // 10,594.21 less that.
    EXPECT_EQ(lines.back(), " Total:                      $9,181.00         $1,413.21       $10,594.21");

    // Years raised past the table after the calculation: the rows stop at its last row.
    state.PrinterFontChoice = 0;
    // Changed without a new calculation: the report reads the years as it prints, while the table
    // still holds two.
    state.InputValues(8) = cur(500);
    ASSERT_NO_THROW(printPlanKReport(state));
    lines = printedLines();
    ASSERT_EQ(lines.size(), kHead.size() + 100 + 3);
    EXPECT_EQ(lines[kHead.size() + 1], "     2       52,000.00        4,680.00            963.11        10,594.21");
    // Row 3 is the old total row, then empty rows up to row 100; the total from row 101.
    EXPECT_EQ(lines[kHead.size() + 2], "     2                        9,181.00          1,413.21        10,594.21");
    // A row of empty cells still prints, as blanks over the 73 characters of a table line.
    EXPECT_EQ(lines[kHead.size() + 3], std::string(73, ' '));
    // Row 101 is empty too, so nothing but the currency signs is left of the total.
    EXPECT_EQ(lines.back(), " Total:                              $                 $                $");
}

}  // namespace
