/*
 * Works out the level yearly payment that grows to a wanted capital, and turns it into a year
 * table, grid rows and a printed report. The calculation takes its three inputs from the shared
 * state and leaves the table there, while the returned result carries only the year count or a
 * message. The arrays must be dimensioned first, and the finishing step belongs after a
 * calculation without a message. The report reads the table and the inputs again when it is built.
 */
#include "calculators/capital/CapitalRequired.h"

#include <cmath>

#include "calculators/frame/Figures.h"
#include "calculators/frame/HelpText.h"
#include "calculators/frame/PrintedReport.h"

namespace zel {

using namespace values;

// Row 101 is there for the totals: the longest run, 100 years, fills rows 1 to 100 and puts its
// totals in the next one.
void dimCapitalArrays(SharedState& state) {
    state.TrendData.dim(0, 5, 0, 101);
    state.InputValues.dim(0, 3);
}

// ---------------------------------------------------------------- the calculation

int capitalGridRowCount(Currency years) {
    // The 4 covers the title row, the empty row, the total row and one spare: 21 years still fit
    // in 25 rows, 25 years take 29.
    return resultGridRowCount(years, 4);
}

// For 100,000 at 0.2 over 2 years, growth is 1.44, the quotient 0.44 / 0.2 is 2.2, times 1.2 gives
// 2.64, and the payment is about 37,878.79. With 0 years growth is 1, so the divisor becomes 0 and
// the last division raises the error.
double annualInvestment(double capital, double rate, int years) {
    const double growth = checkedFinite(std::pow(1 + rate, years));
    return checkedDivide(capital, checkedFinite((1 + rate) * checkedDivide(growth - 1, rate)));
}

CapitalResult calculateCapital(SharedState& state) {
    CapitalResult result;
    const double capital = state.InputValues(capitalinput::kCapital).toDouble();
    const std::int16_t n = toInt16(state.InputValues(capitalinput::kYears));
    result.years = n;
    // Checked before any write, because a longer run would pass the last row of the table.
    if (n > kCapitalMaxYears) {
        result.message = {kCapitalYearsLimitMessage};
        return result;
    }
    const double rate = state.InputValues(capitalinput::kRate).toDouble() / 100.0;
    const double payment = annualInvestment(capital, rate, n);
    Array2<Cell>& table = state.TrendData;

    // The interest of a year is earned on that year's payment and the value
    // carried in; only the interest shown is cut to cents.
    double value = 0, invested = 0, totalInterest = 0;
    // Year 1 has no value carried in, so its interest is on the payment alone. With the payment of
    // 37,878.79 at 0.2 it is 7,575.76 and the year ends at 45,454.55; year 2 earns 16,666.67 on
    // both amounts and ends at the wanted 100,000.
    double interest = rate * payment;
    double shown = rate * payment;
    for (int i = 1; i <= n; ++i) {
        value = value + payment + interest;
        invested = invested + payment;
        totalInterest = totalInterest + interest;
        table(kYearColumn, i) = Cell(static_cast<std::int16_t>(i));
        table(kInvestedColumn, i) = Cell(payment);
        table(kGrowthColumn, i) = Cell(shown);
        table(kEndValueColumn, i) = Cell(value);
        // Prepares the next year's interest, so it must follow the update of value and the writing
        // of this year's row.
        interest = rate * (payment + value);
        shown = std::floor(100 * interest + 0.5) / 100;
    }
    table(kYearColumn, n + 1) = Cell(static_cast<std::int16_t>(n + 1));
    table(kInvestedColumn, n + 1) = Cell(invested);
    table(kGrowthColumn, n + 1) = Cell(totalInterest);
    table(kEndValueColumn, n + 1) = Cell(value);
    return result;
}

// ---------------------------------------------------------------- the grid

std::vector<GridRowText> capitalGridRows(const SharedState& state, const CapitalResult& result) {
    // After a message the table was not written by this calculation, so its contents must not be
    // shown as a result.
    if (result.message) return {};
    return yearGridRows(state, result.years, {{kInvestedColumn}, {kGrowthColumn}, {kEndValueColumn}});
}

// A ResultRows other than 0 is what marks a standing result for printing.
void finishCapitalCalculation(SharedState& state, const CapitalResult& result) {
    state.ResultRows = result.years;
    state.ChartTitle = kEndOfYearChartTitle;
}

CalcGridLayout capitalGridLayout(int loopIndex) {
    return {4,
            loopIndex,
            500,
            {365, 1400, 1400, 1450},
            {"Year Number", "     Annual       Investment", "Interest/Growth Compounded",
             "        Current           Value"},
            1};
}

// ---------------------------------------------------------------- help

std::string capitalHelpText(const std::string& currencySymbol) {
    // The three example values stand on the lines beside the three input
    // boxes (lines 4, 9 and 15 in the help box's font), and the closing line
    // is the last the box shows.
    return HelpText(currencySymbol)
        .breaks(3)
        .line("100,000.00", 5)
        .line("           20%", 6)
        .line("            25", 11)
        .line(" Example. Will show how much annual savings are required to build your Capital")
        .line(" to {cur}100,000.00 at 20% compounded over 25 Years.", 2)
        .end();
}

std::vector<std::string> capitalHelpLines(const std::string& currencySymbol) {
    return helpLines(capitalHelpText(currencySymbol));
}

// ---------------------------------------------------------------- report

CalculatorReport capitalReport(const SharedState& state) {
    // The rate is kept in percent, so it is divided by 100 for a picture that ends in "%": 20 goes
    // in as 0.2 and prints as 20.00%.
    CalculatorReport report{.title = kCapitalCaption, .titleColumn = 22};
    report
        .input("Amount of Capital I want on Retirement.",
               moneyText(state.CurrencySymbol, state.InputValues(capitalinput::kCapital), "##,,###.00", 14))
        .input("Annual Interest/Growth Rate(%).",
               JustifyWhole(formatNumber(state.InputValues(capitalinput::kRate).toDouble() / 100.0, "###.00%"), 14), 53)
        .input("At the end of how many Years.", plainText(state.InputValues(capitalinput::kYears), "###", 14));
    report.emptyLinesAfterInputs = 3;
    report.columns = annualInvestmentColumns();
    report.yearTable(state.TrendData, state.InputValues(capitalinput::kYears).toDouble(), state.CurrencySymbol);
    return report;
}

void printCapitalReport(SharedState& state) {
    printCalculatorReport(state, capitalReport(state));
}

}  // namespace zel
