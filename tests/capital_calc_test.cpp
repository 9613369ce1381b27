// The capital-required calculator without its window: the annual
// investment, the year loop with its shown and carried interest, the
// refusals, the grid texts, the help text and the printed report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculators/capital/CapitalRequired.h"
#include "platform/Printer.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"

using namespace zel;
using zeltest::cur;
using zeltest::printedLines;

namespace {

using Row = std::vector<std::string>;

// The shared state as CalCaptl leaves it after its load, with its defaults.
class CapitalState : public ::testing::Test {
protected:
    CapitalState() {
        state.CurrencySymbol = "$";
        dimCapitalArrays(state);
        setInputs(100000, 20, 25);
    }
    // The rate goes in as a percentage, 20 for 20%, while annualInvestment takes it as a fraction,
    // 0.2.
    void setInputs(double capital, double rate, double years) {
        state.InputValues(1) = cur(capital);
        state.InputValues(2) = cur(rate);
        state.InputValues(3) = cur(years);
    }
    // Column 1 is read as plain text, so the year gets no decimals. The other three go through the
    // money format, which writes zero as ".00" without a leading digit.
    Row shown(int row) const {
        const Array2<Cell>& t = state.TrendData;
        return {t(1, row).toText(), formatCell(t(2, row), "####,,###.00"), formatCell(t(3, row), "####,,###.00"),
                formatCell(t(4, row), "####,,###.00")};
    }
    // Row 0 and column 0 are scanned too, so a stray write outside the cells the table uses is
    // also noticed.
    bool tableEmpty() const {
        for (int row = 0; row <= 101; ++row)
            for (int col = 0; col <= 5; ++col)
                if (!state.TrendData(col, row).isEmpty()) return false;
        return true;
    }
    SharedState state;
};

// ---------------------------------------------------------------- the calculation

TEST_F(CapitalState, TheHelpExample) {
    const CapitalResult result = calculateCapital(state);
    EXPECT_FALSE(result.message);
    ASSERT_EQ(result.years, 25);
    // The payment is made at the start of the year and earns a full year's interest: 176.56 * 20%
    // = 35.31, together 211.87. In year 2 the base is 211.87 + 176.56, which gives 77.69.
    EXPECT_EQ(shown(1), (Row{"1", "176.56", "35.31", "211.87"}));
    EXPECT_EQ(shown(2), (Row{"2", "176.56", "77.69", "466.12"}));
    EXPECT_EQ(shown(25)[3], "100,000.00");
    // The totals stand in the row after the last year. They come from the unrounded payment: 25 *
    // 176.5607 = 4,414.02, where 25 * 176.56 would give 4,414.00.
    EXPECT_EQ(shown(26), (Row{"26", "4,414.02", "95,585.98", "100,000.00"}));
    EXPECT_TRUE(state.TrendData(1, 27).isEmpty());
    // Year 1 shows the interest unrounded, later years in whole cents; the
    // value goes on with the unrounded interest.
    EXPECT_NE(state.TrendData(3, 1).toDouble(), std::floor(state.TrendData(3, 1).toDouble() * 100 + 0.5) / 100);
    for (int year = 2; year <= 25; ++year) {
        const double s = state.TrendData(3, year).toDouble();
        // Whole cents have no exact binary form, so the comparison allows the few last-place units
        // of EXPECT_DOUBLE_EQ.
        EXPECT_DOUBLE_EQ(s * 100, std::nearbyint(s * 100)) << year;
    }
    // The rise in value from year 1 to year 2, less the payment, leaves the interest really added.
    // It is near 77.687, so it must differ from the 77.69 shown.
    const double carried = state.TrendData(4, 2).toDouble() - state.TrendData(4, 1).toDouble() - 176.56;
    EXPECT_NE(carried, state.TrendData(3, 2).toDouble());
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(state.TrendData(col, 5).kind(), col == 1 ? Cell::Kind::Integer : Cell::Kind::Double);
}

TEST(CapitalSteps, AnnualInvestmentAndItsDivisions) {
    // The payment is capital * rate / ((1 + rate) * ((1 + rate)^years - 1)). Here that is 20000 /
    // (1.2 * 94.396) = 176.5607.
    EXPECT_NEAR(annualInvestment(100000, 0.2, 25), 176.5607, 0.0001);
    EXPECT_NEAR(annualInvestment(1000, 0.1, 1), 909.0909, 0.0001);  // one payment grows once
    EXPECT_DOUBLE_EQ(annualInvestment(0, 0.2, 25), 0);
    const struct {
        double rate;
        int years;
        ErrorKind kind;
    } failing[] = {
        {0.2, 0, ErrorKind::DivisionByZero}, {0, 25, ErrorKind::DivisionByZero}, {1e10, 100, ErrorKind::Overflow}};
    // With 0 years or a rate of 0 the growth factor is 1, and 1 - 1 leaves a zero divisor. 1e10 to
    // the power of 100 exceeds the range of a double.
    for (const auto& f : failing) {
        SCOPED_TRACE(::testing::Message() << f.rate << " over " << f.years);
        // EXPECT_THROW would check the type alone; catching the error here lets its kind be
        // compared as well. ADD_FAILURE reports a call that returns normally.
        try {
            annualInvestment(100000, f.rate, f.years);
            ADD_FAILURE() << f.rate << " over " << f.years;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), f.kind) << f.rate << " over " << f.years;
        }
    }
}

TEST_F(CapitalState, TermsAtTheLimits) {
    struct {
        const char* what;
        double capital, rate, years;
        const char* message;  // or nullptr
        // A refusal comes in two forms: a message in the result, or a RuntimeError. No case here
        // expects both.
        bool raises;
    } cases[] = {
        {"100 years are accepted", 100000, 20, 100, nullptr, false},
        {"101 years", 100000, 20, 101, "Wrong entry, 100 Years limit.", false},
        {"0 years divide by zero", 100000, 20, 0, nullptr, true},
        {"a rate of 0 divides by zero", 100000, 0, 25, nullptr, true},
        {"years beyond 16 bits", 100000, 20, 32768, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case fills the table, so it is dimensioned afresh each time; otherwise old
        // rows would make tableEmpty fail in the refused cases.
        state.TrendData.dim(0, 5, 0, 101);
        setInputs(c.capital, c.rate, c.years);
        if (c.raises) {
            EXPECT_THROW(calculateCapital(state), RuntimeError);
            // The error must come before the first write, so that a failed calculation leaves no
            // half-filled table. 32768 years raise an error instead of giving the 100-year
            // message.
            EXPECT_TRUE(tableEmpty());
            continue;
        }
        const CapitalResult result = calculateCapital(state);
        if (c.message) {
            ASSERT_TRUE(result.message);
            EXPECT_STREQ(result.message.text, c.message);
            EXPECT_EQ(result.message.title, nullptr);
            EXPECT_TRUE(tableEmpty());
            EXPECT_TRUE(capitalGridRows(state, result).empty());
        } else {
            EXPECT_FALSE(result.message);
            EXPECT_EQ(result.years, static_cast<int>(c.years));
        }
    }
    setInputs(100000, 20, 100);
    calculateCapital(state);
    EXPECT_EQ(shown(100)[3], "100,000.00");
    // 100 years use rows 1 to 100 and the totals take row 101, the last one dimensioned. That is
    // why one more year cannot be accepted.
    EXPECT_EQ(state.TrendData(1, 101), Cell(std::int16_t{101}));
}

TEST_F(CapitalState, ACapitalOfZeroGivesZeros) {
    setInputs(0, 20, 3);
    const CapitalResult result = calculateCapital(state);
    EXPECT_EQ(result.years, 3);
    EXPECT_EQ(shown(1), (Row{"1", ".00", ".00", ".00"}));
    EXPECT_EQ(shown(4), (Row{"4", ".00", ".00", ".00"}));
    finishCapitalCalculation(state, result);
    // ResultRows counts the years without the totals row: 3 here, although row 4 is filled.
    EXPECT_EQ(state.ResultRows, 3);
    EXPECT_EQ(state.ChartTitle, "Investment value at end of each Year");
}

// ---------------------------------------------------------------- grid

TEST(CapitalGrid, RowCountGrowsFromTwentyTwoYears) {
    // The count is years + 4, but at least 25: 21 years give 25 and 22 give 26. 32763 years reach
    // 32767, the largest 16-bit count.
    const std::pair<double, int> cases[] = {{0, 25}, {21, 25}, {22, 26}, {100, 104}, {101, 105}, {32763, 32767}};
    for (const auto& [years, rows] : cases) EXPECT_EQ(capitalGridRowCount(cur(years)), rows) << years;
    // More rows than a grid holds: an Overflow, so 32768 years end as a wrong entry.
    EXPECT_THROW(capitalGridRowCount(cur(32768)), RuntimeError);
}

TEST_F(CapitalState, GridRowsWithTheTotalsAfterAnEmptyRow) {
    const CapitalResult result = calculateCapital(state);
    const std::vector<GridRowText> rows = capitalGridRows(state, result);
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[0].row, 1);
    EXPECT_EQ(rows[0].cells, (Row{"1", "176.56", "35.31", "211.87"}));
    // Each entry carries its own grid row, so the gap needs no blank entry: 25 years fill rows 1
    // to 25, row 26 stays empty and the totals go to row 27.
    EXPECT_EQ(rows[25].row, 27);
    EXPECT_EQ(rows[25].cells, (Row{"Total:", "$4,414.02", "$95,585.98", "$100,000.00"}));

    setInputs(0, 20, 1);
    const std::vector<GridRowText> zero = capitalGridRows(state, calculateCapital(state));
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_EQ(zero[1].row, 3);
    // The totals use a currency format with a leading zero, "$0.00", unlike the ".00" of the year
    // rows.
    EXPECT_EQ(zero[1].cells, (Row{"Total:", "$0.00", "$0.00", "$0.00"}));
}

// ---------------------------------------------------------------- help

TEST(CapitalHelp, ExampleValuesStandBesideTheBoxes) {
    const std::vector<std::string> lines = capitalHelpLines("\xC2\xA3");
    ASSERT_EQ(lines.size(), 29u);
    // All 29 lines start empty and the ones with text are filled in below, so the comparison also
    // proves that the rest are blank.
    Row expected(29);
    expected[3] = "100,000.00";
    expected[8] = "           20%";
    expected[14] = "            25";
    expected[25] = " Example. Will show how much annual savings are required to build your Capital";
    // The literal is split because a hex escape takes in all hex digits that follow it; joined,
    // the 100 would become part of the escape.
    expected[26] =
        " to \xC2\xA3"
        "100,000.00 at 20% compounded over 25 Years.";
    expected[28] = std::string(50, ' ') + "End";
    EXPECT_EQ(lines, expected);
    const std::string text = capitalHelpText("$");
    EXPECT_EQ(text.substr(0, 16), "\r\n\r\n\r\n100,000.00");
    EXPECT_EQ(text.substr(text.size() - 3), "End");
    EXPECT_NE(text.find("Years.\r\n\r\n" + std::string(50, ' ') + "End"), std::string::npos);
}

// ---------------------------------------------------------------- report

class CapitalReport : public CapitalState, public zeltest::PrintToPdfs {};

const std::vector<std::string> kHead = {
    "",
    "                     Amount of Annual Investment Required",
    "",
    "",
    " Amount of Capital I want on Retirement.              $100,000.00",
    "",
    " Annual Interest/Growth Rate(%).                            20.00%",
    "",
    " At the end of how many Years.                                 25",
    "",
    "",
    "",
    " Year        Annual Investment      Interest/Growth         Current Value",
    " ________________________________________________________________________",
    "",
};

TEST_F(CapitalReport, ReportOfTheHelpExample) {
    finishCapitalCalculation(state, calculateCapital(state));
    printCapitalReport(state);
    const std::vector<std::string> lines = printedLines();
    // After the 25 year lines come three more: the rule repeated from index 13 of the heading, one
    // line between, and the totals.
    ASSERT_EQ(lines.size(), kHead.size() + 25 + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + kHead.size()), kHead);
    EXPECT_EQ(lines[kHead.size()], "   1                    176.56                35.31                211.87");
    EXPECT_EQ(lines[kHead.size() + 1], "   2                    176.56                77.69                466.12");
    EXPECT_EQ(lines[kHead.size() + 25], kHead[13]);
    EXPECT_EQ(lines.back(), " Total:              $4,414.02           $95,585.98           $100,000.00");
}

TEST_F(CapitalReport, YearsRaisedPastTheTableStopAtItsLastRow) {
    state.PrinterFontChoice = 6;
    setInputs(100000, 20, 2);
    calculateCapital(state);
    // The years are raised after the calculation, so the report meets a table filled for 2 years
    // and a request for 250. It must stop at 100 year lines instead of reading beyond row 101.
    state.InputValues(3) = cur(250);
    ASSERT_NO_THROW(printCapitalReport(state));
    const std::vector<std::string> lines = printedLines();
    // The leading 1 is a line before the heading that the first report does not have; it moves the
    // years line from index 8 to 9.
    ASSERT_EQ(lines.size(), 1 + kHead.size() + 100 + 3);
    EXPECT_EQ(lines[9], " At the end of how many Years.                                250");
    // Row 3 holds the totals of the two-year calculation, 2 * 37,878.79 = 75,757.58, and is
    // printed here as a year line.
    EXPECT_EQ(lines[1 + kHead.size() + 2], "   3                 75,757.58            24,242.42            100,000.00");
    EXPECT_EQ(lines.back(), " Total:                      $                    $                     $");
}

}  // namespace
