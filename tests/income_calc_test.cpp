// The retirement income calculator without its window: both withdrawal
// choices' year loops, their refusals, the grid texts, the help texts and the
// printed report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/income/RetirementIncome.h"
#include "platform/Printer.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"

using namespace zel;
using zeltest::cur;
using zeltest::printedLines;

namespace {

// The shared state as Income leaves it after its load.
class IncomeState : public ::testing::Test {
protected:
    // The arrays must be dimensioned before percentage() runs, because it writes straight into
    // InputValues. A test that changes nothing therefore starts from 500,000 at 10 % growth, 8 %
    // drawn, over 20 years.
    IncomeState() {
        state.CurrencySymbol = "$";
        dimIncomeArrays(state);
        percentage(500000, 10, 8, 20);
    }
    // Rate and drawn are whole percent figures, 10 for 10 %, not fractions. Slot 3 is a share of
    // the value here and a monthly sum under the fixed amount, so the mode and the slot have to be
    // set together.
    void percentage(double value, double rate, double drawn, double years) {
        state.FormMode = formmode::kIncomePercentage;
        state.InputValues(1) = cur(value);
        state.InputValues(2) = cur(rate);
        state.InputValues(3) = cur(drawn);
        state.InputValues(4) = cur(years);
    }
    // The years box keeps its value while hidden; the fixed amount does not read it.
    void fixedAmount(double value, double rate, double monthly) {
        // Slot 3 now carries money per month. Calling this after percentage() replaces all four
        // values, so nothing of the earlier choice is left in the slots used here.
        state.FormMode = formmode::kIncomeFixed;
        state.InputValues(1) = cur(value);
        state.InputValues(2) = cur(rate);
        state.InputValues(3) = cur(monthly);
        state.InputValues(4) = cur(20);
    }
    // A row of the table as the grid shows it: year, interest, income, value.
    std::vector<std::string> shown(int row) const {
        // The table is addressed column first, then row. The number mask has no digit before the
        // point that must appear, which is why a zero reads ".00" in the expected rows.
        const Array2<Cell>& t = state.TrendData;
        return {t(1, row).toText(), formatCell(t(2, row), "####,,###.00"), formatCell(t(3, row), "####,,###.00"),
                formatCell(t(4, row), "####,,###.00")};
    }
    // The scan covers the bounds used when the tests dimension the table, columns 0 to 5 and rows
    // 0 to 362, so a stray write into row 0 or an unused column counts too.
    bool tableEmpty() const {
        for (int row = 0; row <= 362; ++row)
            for (int col = 0; col <= 5; ++col)
                if (!state.TrendData(col, row).isEmpty()) return false;
        return true;
    }

    // The calculation, the finishing step, the grid texts and the report all work on this one
    // object, so what one call leaves here is the input of the next.
    SharedState state;
};

using Row = std::vector<std::string>;

// ---------------------------------------------------------------- the steps

TEST(IncomeSteps, IncomeEndValueAndMonthlyRate) {
    // V × w to whole cents, plus 0.0005.
    EXPECT_EQ(AnnualIncome(cur(500000), 0.08), cur(40000.0005));
    // The cut drops the third decimal rather than rounding it: 123.4567 would round to 123.46, but
    // the result is built on 123.45.
    EXPECT_EQ(AnnualIncome(cur(1234.567), 0.1), cur(123.4505));  // 123.4567 cut to 123.45
    // The 0.0005 is added even to an income of nothing, so the result is above a value of 0. That
    // is what turns a current value of 0 into a refusal further down.
    EXPECT_EQ(AnnualIncome(cur(0), 0.08), cur(0.0005));
    // At 100 % the income comes out 0.0005 above the value it is taken from, which the refusal of
    // a full withdrawal rests on.
    EXPECT_EQ(AnnualIncome(cur(500000), 1.0), cur(500000.0005));
    // The growth is a single: 10 % is 0.100000001490116, which adds 0.000745
    // to 510,000 before the cut to cents.
    EXPECT_DOUBLE_EQ(YearEndValue(cur(500000), 0.1f, 0.08), 510000.0005);
    // 1,000 grows by 50 and loses 100, giving 950, and the 0.0005 is added after the cut. A drawn
    // share above the growth thus lowers the value from year to year.
    EXPECT_DOUBLE_EQ(YearEndValue(cur(1000), 0.05f, 0.1), 950.0005);
    // Currency of the single monthly rate, a half to even on 4 decimals. At
    // 46.87 % a double growth rate would give 0.0326, at 64.878 % a double
    // exponent 1/12 0.0425, and at 0.662 % a double 1 + g 0.0005.
    const std::pair<double, double> rates[] = {{10, 0.008},      {8, 0.0064},     {12.5, 0.0099},
                                               {0, 0},           {20, 0.0153},    {46.87, 0.0325},
                                               {64.878, 0.0426}, {0.662, 0.0006}, {70.271, 0.0453}};
    // The percentage is divided as a double and only then narrowed to a single, since the expected
    // figures depend on the rate arriving in single precision. The percentage is streamed so that
    // a failure names its row.
    for (const auto& [percent, monthly] : rates)
        EXPECT_EQ(monthlyRate(static_cast<float>(percent / 100.0)), cur(monthly)) << percent;
}

// ---------------------------------------------------------------- percentage

TEST_F(IncomeState, PercentageYearsShowIncomeAndValueRisingByTheDifference) {
    // Each year starts from the value the previous one ended with: year 2 earns 10 % of 510,000,
    // which is 51,000, gives up 8 %, which is 40,800, and ends at 520,200.
    const IncomeResult result = calculateIncome(state);
    EXPECT_FALSE(result.message);
    EXPECT_EQ(result.years, 20);
    EXPECT_EQ(shown(1), (Row{"1", "50,000.00", "40,000.00", "510,000.00"}));
    EXPECT_EQ(shown(2), (Row{"2", "51,000.00", "40,800.00", "520,200.00"}));
    EXPECT_EQ(shown(20), (Row{"20", "72,840.55", "58,272.44", "742,973.62"}));
    // The row after the last year is the total: the number of years, the sums of interest and
    // income, and the last end value carried down. The sums need not reconcile to the cent:
    // 500,000 + 1,214,868.43 - 971,894.68 is 742,973.75, while the yearly steps end at 742,973.62.
    EXPECT_EQ(shown(21), (Row{"20", "1,214,868.43", "971,894.68", "742,973.62"}));
    EXPECT_TRUE(state.TrendData(1, 22).isEmpty());
    // The kinds of the steps: currency interest and income, a double end value.
    EXPECT_EQ(state.TrendData(1, 1), Cell(std::int16_t{1}));
    EXPECT_EQ(state.TrendData(2, 1), Cell(cur(50000)));
    // The cell keeps the added 0.0005 that the two-decimal grid text hides, so comparing texts
    // alone would not notice its loss.
    EXPECT_EQ(state.TrendData(3, 1), Cell(cur(40000.0005)));
    EXPECT_EQ(state.TrendData(4, 1).kind(), Cell::Kind::Double);
    EXPECT_DOUBLE_EQ(state.TrendData(4, 1).toDouble(), 510000.0005);
    // The total row keeps the kinds of the columns above it, currency for the summed income and
    // double for the end value.
    EXPECT_EQ(state.TrendData(3, 21).kind(), Cell::Kind::Currency);
    EXPECT_EQ(state.TrendData(4, 21).kind(), Cell::Kind::Double);
}

TEST_F(IncomeState, PercentageTermsAtTheLimits) {
    struct {
        double years;
        int n;
    } cases[] = {{50, 50}, {1, 1}, {0, 0}, {49.5, 50}, {50.5, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.years);
        // The table is dimensioned anew for each case, so a short run is not read against the rows
        // of the 50-year run before it.
        state.TrendData.dim(0, 5, 0, 362);
        percentage(500000, 10, 8, c.years);
        const IncomeResult result = calculateIncome(state);
        EXPECT_FALSE(result.message);
        EXPECT_EQ(result.years, c.n);
        // The total always sits one row below the last year, so its row number moves with the
        // rounded count: row 51 for 50 years, row 1 for none. Its first cell holds the count as a
        // 16-bit integer.
        EXPECT_EQ(state.TrendData(1, c.n + 1), Cell(static_cast<std::int16_t>(c.n)));
    }
    // No years: the total row keeps the value as it was.
    percentage(500000, 10, 8, 0);
    // The return value is not needed here, as the row is read from the state. With no year rows in
    // front of it, the total lands in row 1 and overwrites what the last case left there.
    calculateIncome(state);
    EXPECT_EQ(shown(1), (Row{"0", ".00", ".00", "500,000.00"}));
}

// Two checks can refuse: the years limit, which is seen only under percentage, and a yearly
// withdrawal above the value. At 100 % the income is 500,000.0005 against 500,000, and under the
// fixed amount 12 × 1,000 = 12,000 is above 11,999.99. Both refuse before a cell of the table is
// written.
TEST_F(IncomeState, RefusalsEndWithTheirMessages) {
    struct {
        const char* what;
        bool fixed;
        double value, rate, drawn, years;
        // A null message marks a case that must be accepted; the two flags after it are then not
        // looked at.
        const char* message;
        // Whether the caller is told to empty the help box: the withdrawal refusal asks for it,
        // the years limit does not.
        bool emptiesHelp;
        bool nothingWritten;
    } cases[] = {
        {"51 years", false, 500000, 10, 8, 51, kYearsLimitMessage, false, true},
        {"51.5 years go to the even 52", false, 500000, 10, 8, 51.5, kYearsLimitMessage, false, true},
        {"100 % of a value in whole cents", false, 500000, 10, 100, 20, kCannotWithdrawMessage, true, true},
        {"more than 100 %", false, 500000, 10, 150, 20, kCannotWithdrawMessage, true, true},
        {"a current value of 0", false, 0, 10, 8, 20, kCannotWithdrawMessage, true, true},
        {"twelve monthly amounts above the value", true, 11999.99, 10, 1000, 0, kCannotWithdrawMessage, true, true},
        {"the years box is not read under fixed amount", true, 100000, 10, 1000, 99, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.TrendData.dim(0, 5, 0, 362);
        if (c.fixed) {
            fixedAmount(c.value, c.rate, c.drawn);
            // Replaces the 20 that fixedAmount() stores. With 99 in the slot, well above the
            // limit, acceptance shows that the years are not checked under this choice.
            state.InputValues(4) = cur(c.years);
        } else {
            percentage(c.value, c.rate, c.drawn, c.years);
        }
        const IncomeResult result = calculateIncome(state);
        if (c.message == nullptr) {
            EXPECT_FALSE(result.message);
            continue;
        }
        // A fatal check, because the lines below read the text of the message and mean nothing
        // without one.
        ASSERT_TRUE(result.message);
        EXPECT_STREQ(result.message.text, c.message);
        EXPECT_EQ(result.message.title, nullptr);  // the form's caption
        EXPECT_EQ(result.emptyHelpBox, c.emptiesHelp);
        // A count of 0 is also what an accepted run over no years returns, so it is the message,
        // not the count, that tells a refusal from a result.
        EXPECT_EQ(result.years, 0);
        EXPECT_EQ(tableEmpty(), c.nothingWritten);
        // A refused run gives no rows at all, not even the total line that an accepted run over 0
        // years still shows.
        EXPECT_TRUE(incomeGridRows(state, result).empty());
    }
    EXPECT_STREQ(kCannotWithdrawMessage, "Cannot withdraw Annually more than you have in Savings.");
}

// Arithmetic errors are not turned into a message here; calculateIncome() lets them out as a
// RuntimeError, and the caller has to catch it. Refusals and errors therefore reach the caller by
// two different ways.
TEST_F(IncomeState, RunTimeErrorsPropagate) {
    struct {
        const char* what;
        bool fixed;
        // The second figure is money per month for the fixed cases and the percentage drawn for
        // the other one. Currency ends near 9.22e14: 100 × 9.3e12 is 9.3e14 and passes it at once,
        // while 9e14 fits at first and passes it as it grows by 10 %.
        double value, monthly;
        ErrorKind kind;
    } cases[] = {
        // 0 monthly on 0: the last year's months are 0 / 0.
        {"nothing to take from nothing", true, 0, 0, ErrorKind::DivisionByZero},
        // 100 × V no longer fits a currency.
        {"a value too large", false, 9.3e12, 8, ErrorKind::Overflow},
        {"fixed amount growing past the currency range", true, 9e14, 1, ErrorKind::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fixed) {
            fixedAmount(c.value, 10, c.monthly);
        } else {
            percentage(c.value, 10, c.monthly, 20);
        }
        try {
            calculateIncome(state);
            // Reached only when nothing was thrown; without it a calculation that wrongly succeeds
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), c.kind);
        }
    }
    // The calculation does not dimension the table itself. An erased one raises an error, so
    // dimIncomeArrays() or a dim of the table has to come first.
    state.TrendData.erase();
    EXPECT_THROW(calculateIncome(state), RuntimeError);
}

// ---------------------------------------------------------------- fixed amount

TEST_F(IncomeState, FixedAmountThatRunsOut) {
    // Interest is earned month by month on what is left. At 0.008 a month the first month earns
    // 800 on 100,000 before 1,000 goes out, so year 1 earns 9,491.53 instead of a full 10,000, and
    // 100,000 + 9,491.53 - 12,000 leaves 97,491.53.
    fixedAmount(100000, 10, 1000);
    const IncomeResult result = calculateIncome(state);
    EXPECT_FALSE(result.message);
    ASSERT_EQ(result.years, 17);
    EXPECT_EQ(shown(1), (Row{"1", "9,491.53", "12,000.00", "97,491.53"}));
    EXPECT_EQ(shown(2), (Row{"2", "9,239.84", "12,000.00", "94,731.37"}));
    EXPECT_EQ(shown(16), (Row{"16", "1,473.01", "12,000.00", "9,558.44"}));
    // The last year: nine whole months, then the rest and their interest.
    EXPECT_EQ(shown(17), (Row{"17", "417.21", "9,975.65", ".00"}));
    // When the money runs out, everything put in or earned has been paid: 100,000 + 101,975.65 =
    // 201,975.65, which is also 16 × 12,000 + 9,975.65.
    EXPECT_EQ(shown(18), (Row{"17", "101,975.65", "201,975.65", ".00"}));
    // The income column holds a currency under percentage and a double here, so code that reads it
    // must not count on one kind.
    EXPECT_EQ(state.TrendData(3, 1), Cell(12000.0));  // twelve monthly amounts, a double
}

// Without growth the figures can be followed by hand. 12,500 pays 12,000 in year 1 and the
// remaining 500 in year 2. With 12,000, year 1 ends at exactly zero and a second year of zeros
// still follows, so the count is 2 and not 1.
TEST_F(IncomeState, FixedAmountWithLessThanAMonthLeft) {
    struct {
        const char* what;
        double value, rate;
        std::vector<Row> rows;  // the year rows and the total row
    } cases[] = {
        {"a remainder below one monthly amount",
         12500,
         0,
         {{"1", ".00", "12,000.00", "500.00"}, {"2", ".00", "500.00", ".00"}, {"2", ".00", "12,500.00", ".00"}}},
        {"twelve monthly amounts equal to the value",
         12000,
         0,
         {{"1", ".00", "12,000.00", ".00"}, {"2", ".00", ".00", ".00"}, {"2", ".00", "12,000.00", ".00"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixedAmount(c.value, c.rate, 1000);
        const IncomeResult result = calculateIncome(state);
        EXPECT_FALSE(result.message);
        // The expected rows include the total, hence one fewer year than rows. The check is fatal
        // because the loop below reads the table by that count.
        ASSERT_EQ(result.years, static_cast<int>(c.rows.size()) - 1);
        for (int r = 1; r <= static_cast<int>(c.rows.size()); ++r) EXPECT_EQ(shown(r), c.rows[r - 1]) << r;
    }
}

// Growth that covers the withdrawals would never use the money up, so the run is ended at 50
// years. The total then still holds capital: 100,000 + 16,192,241.19 - 600,000 = 15,692,241.19.
TEST_F(IncomeState, FixedAmountThatKeepsPaceRunsFiftyYears) {
    fixedAmount(100000, 15, 1000);
    const IncomeResult result = calculateIncome(state);
    ASSERT_EQ(result.years, 50);
    EXPECT_EQ(shown(50), (Row{"50", "2,045,264.43", "12,000.00", "15,692,241.19"}));
    EXPECT_EQ(shown(51), (Row{"50", "16,192,241.19", "600,000.00", "15,692,241.19"}));
    EXPECT_TRUE(state.TrendData(1, 52).isEmpty());
    // A slower loss runs out in year 39.
    fixedAmount(100000, 12.5, 1000);
    EXPECT_EQ(calculateIncome(state).years, 39);
    // The last year pays eleven whole months and a rest of 449.79. The table still comes from the
    // 50-year run, and this reads a row the second run has written again.
    EXPECT_EQ(shown(39), (Row{"39", "659.63", "11,449.79", ".00"}));
}

// ---------------------------------------------------------------- grid and finish

TEST(IncomeGrid, RowCountGrowsPastTwentyOneYears) {
    // The grid has at least 25 rows and otherwise years + 4. The total stands in row years + 2
    // below the titles in row 0, so 22 years need rows 0 to 24 and get 26, one to spare.
    const std::pair<int, int> cases[] = {{0, 25}, {20, 25}, {21, 25}, {22, 26}, {50, 54}};
    for (const auto& [years, rows] : cases) EXPECT_EQ(incomeGridRowCount(years), rows) << years;
}

TEST_F(IncomeState, GridRowsShowTheYearsAndTheTotalAfterAnEmptyRow) {
    const IncomeResult result = calculateIncome(state);
    const std::vector<GridRowText> rows = incomeGridRows(state, result);
    // Twenty years and the total make 21 entries. The empty row in between is not returned, so a
    // caller must place each entry by its row member and not by its position in the list.
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0].row, 1);
    EXPECT_EQ(rows[0].cells, (Row{"1", "50,000.00", "40,000.00", "510,000.00"}));
    EXPECT_EQ(rows[19].row, 20);
    EXPECT_EQ(rows[20].row, 22);  // row 21 stays empty
    EXPECT_EQ(rows[20].cells, (Row{"Total:", "$1,214,868.43", "$971,894.68", "$742,973.62"}));

    // Zeros in the total show a digit before the point.
    fixedAmount(12000, 0, 1000);
    const std::vector<GridRowText> fixed = incomeGridRows(state, calculateIncome(state));
    ASSERT_EQ(fixed.size(), 3u);
    EXPECT_EQ(fixed[1].cells, (Row{"2", ".00", ".00", ".00"}));
    EXPECT_EQ(fixed[2].row, 4);
    // The total line uses another format than the year rows: the same zero is ".00" in row 2 and
    // "$0.00" here.
    EXPECT_EQ(fixed[2].cells, (Row{"Total:", "$0.00", "$12,000.00", "$0.00"}));
}

TEST_F(IncomeState, FinishingSetsTheChartOfTheChoice) {
    // A leftover title shows that finishing clears the report titles as well as setting the chart.
    state.ReportTitles(1) = "old";
    finishIncomeCalculation(state, calculateIncome(state));
    EXPECT_EQ(state.ResultRows, 20);
    EXPECT_EQ(state.ChartKind, chartkind::IncomeValueAtEnd);
    EXPECT_EQ(state.ChartTitle, "Retirement value at end of each Year");
    // The years are kept as text with a leading space where a sign would stand. The report takes
    // its number of year lines from this text.
    EXPECT_EQ(state.IncomeYearsText, " 20");
    EXPECT_EQ(state.ReportTitles(1), "");
    EXPECT_EQ(state.ReportTitles.ubound(), 2);

    // The same state is finished a second time, so the chart fields have to be replaced in full
    // and not only filled when empty.
    fixedAmount(100000, 10, 1000);
    finishIncomeCalculation(state, calculateIncome(state));
    EXPECT_EQ(state.ResultRows, 17);
    EXPECT_EQ(state.ChartKind, chartkind::IncomeValueAtStart);
    EXPECT_EQ(state.ChartTitle, "Retirement value at start of each Year");
    EXPECT_EQ(state.IncomeYearsText, " 17");
}

// ---------------------------------------------------------------- help

TEST(IncomeHelp, PercentageLines) {
    const std::vector<std::string> lines = incomeHelpLines(false, "\xC2\xA3");
    // The terms are the blocks of the text, each an entry with the empty lines after it, so their
    // running sums give the indexes used below: 3, 8, 13, 19, 21 and 23. The 24 are empty lines
    // before the closing one, 50 lines in all.
    ASSERT_EQ(lines.size(), 3u + 5 + 5 + 6 + 2 + 2 + 2 + 24 + 1);
    EXPECT_EQ(lines[0], "                    With Percentage Option highlighted.");
    EXPECT_EQ(lines[3], "100,000.00");
    EXPECT_EQ(lines[8], "         20%");
    EXPECT_EQ(lines[13], "        15%");
    EXPECT_EQ(lines[19], "          25");
    // The length counts bytes, not characters: 6 for "Shows ", 2 for the currency symbol given
    // above and 10 for the amount make 18. A one-byte symbol would need 17.
    EXPECT_EQ(lines[21].substr(0, 18),
              "Shows \xC2\xA3"
              "100,000.00");
    EXPECT_NE(lines[21].find("each increase by 5% annually."), std::string::npos);
    EXPECT_EQ(lines[23].substr(0, 24), "Annual Income Withdrawn ");
    for (std::size_t i = 24; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines.back(), std::string(50, ' ') + "End");
    for (std::size_t i : {1, 2, 4, 7, 9, 12, 14, 18, 20, 22}) EXPECT_EQ(lines[i], "") << i;
}

TEST(IncomeHelp, FixedAmountLinesAndTheJoinedText) {
    const std::vector<std::string> lines = incomeHelpLines(true, "$");
    ASSERT_EQ(lines.size(), 3u + 5 + 5 + 2 + 2 + 2 + 2 + 24 + 1);
    EXPECT_EQ(lines[0], "                   With Fixed Amount Option highlighted.");
    EXPECT_EQ(lines[3], "100,000.00");
    EXPECT_EQ(lines[8], "        10%");
    EXPECT_EQ(lines[13], "   1,000.00");
    EXPECT_EQ(lines[15].substr(0, 40), "Shows taking out a fixed amount monthly.");
    EXPECT_EQ(lines[17].substr(0, 30), "If the Annual Income is less t");
    EXPECT_EQ(lines[19].substr(0, 31), "Annual Amount of Cash Withdrawn");
    EXPECT_EQ(lines[21], "See 'How to use the Program' for more complex retirement planning.");
    const std::string text = incomeHelpText(true, "$");
    std::string breaks;
    for (int i = 0; i < 24; ++i) breaks += "\r\n";
    EXPECT_NE(text.find("retirement planning." + breaks + std::string(50, ' ') + "End"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 3), "End");
    // The last line is 50 spaces and "End", 53 characters, so no break within that stretch means
    // the text does not finish with one.
    EXPECT_EQ(text.find('\n', text.size() - 53), std::string::npos);
    EXPECT_EQ(incomeHelpText(false, "$").find("Fixed"), std::string::npos);
}

// ---------------------------------------------------------------- report

class IncomeReport : public IncomeState, public zeltest::PrintToPdfs {
protected:
    // Calculate as the form's "To Printer" does before printing.
    void calculateAndPrint() {
        // A fatal check inside this helper only leaves the helper, and the test that called it
        // goes on. Finishing has to come before printing, because it stores the number of years
        // that the report reads.
        const IncomeResult result = calculateIncome(state);
        ASSERT_FALSE(result.message);
        finishIncomeCalculation(state, result);
        printIncomeReport(state);
    }
};

// The report down to its second year line, 18 lines. Year 1 has index 16, so year n is expected at
// index 15 + n.
const std::vector<std::string> kPercentageReport = {
    "",
    "                          Retirement Income Calculation",
    "",
    "",
    " Current Value of your Investments on Retirement     $500,000.00",
    "",
    " Annual Interest/Growth Rate (%)                           10.00%",
    "",
    " Annual Income Withdrawn as a (%) of Current Value          8.00%",
    "",
    " Time in Years                                                20",
    "",
    "",
    " Year         Interest/Growth         Annual Income         Current Value",
    " ________________________________________________________________________",
    "",
    "   1                50,000.00              40,000.00           510,000.00",
    "   2                51,000.00              40,800.00           520,200.00",
};

TEST_F(IncomeReport, PercentageReport) {
    calculateAndPrint();
    const std::vector<std::string> lines = printedLines();
    // After the 18 lines come the years 3 to 20, another 18, and a foot of three: the underline,
    // an empty line and the total.
    ASSERT_EQ(lines.size(), kPercentageReport.size() + 18 + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + kPercentageReport.size()), kPercentageReport);
    EXPECT_EQ(lines[35], "  20                72,840.55              58,272.44           742,973.62");
    EXPECT_EQ(lines[36], " ________________________________________________________________________");
    EXPECT_EQ(lines[37], "");
    EXPECT_EQ(lines[38], " Total:         $1,214,868.43            $971,894.68          $742,973.62");
}

TEST_F(IncomeReport, FixedAmountReportTakesItsYearsFromTheLastCalculation) {
    // This font choice puts one more empty line at the top: the head has 13 lines here and 12 for
    // the same inputs without it.
    state.PrinterFontChoice = 6;
    fixedAmount(100000, 10, 1000);
    calculateAndPrint();
    const std::vector<std::string> lines = printedLines();
    const std::vector<std::string> head = {
        "",
        "",
        "                          Retirement Income Calculation",
        "",
        "",
        " Current Value of your Investments on Retirement     $100,000.00",
        "",
        " Annual Interest/Growth Rate (%)                           10.00%",
        "",
        " Monthly Amount of Cash Withdrawn                      $1,000.00",
        "",
        "",
        " Year         Interest/Growth         Annual Income         Current Value",
    };
    // Head, underline with an empty line, 17 years and the foot make 35 lines. Year 1 therefore
    // has index 15 and year 17 index 31.
    ASSERT_EQ(lines.size(), head.size() + 2 + 17 + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
    EXPECT_EQ(lines[15], "   1                 9,491.53              12,000.00            97,491.53");
    EXPECT_EQ(lines[31], "  17                   417.21               9,975.65                  .00");
    // The report writes a zero total as "$.00", whereas the grid's total line shows "$0.00".
    EXPECT_EQ(lines.back(), " Total:           $101,975.65            $201,975.65                 $.00");
}

TEST_F(IncomeReport, AYearCountBeyondTheTableStopsAtItsLastRow) {
    fixedAmount(100000, 10, 1000);
    calculateIncome(state);
    // Set by hand in place of finishIncomeCalculation(), because no calculation yields more than
    // 50 years.
    state.IncomeYearsText = " 400";
    ASSERT_NO_THROW(printIncomeReport(state));
    const std::vector<std::string> lines = printedLines();
    // The 12 lines of the head, the underline and an empty line, rows 1 .. 361, and the foot.
    ASSERT_EQ(lines.size(), 12u + 2 + 361 + 3);
    EXPECT_EQ(lines[14], "   1                 9,491.53              12,000.00            97,491.53");
    // The total is read from the row after the last one printed. With the years stopped at 361
    // that is row 362, the last of the table, which is empty, so only the currency signs remain.
    EXPECT_EQ(lines.back(), " Total:                     $                      $                    $");
}

}  // namespace
