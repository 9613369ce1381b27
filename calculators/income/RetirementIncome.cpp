/*
 * Works out year by year how a capital sum grows and is drawn down, and turns the outcome into
 * grid rows, help and a printed report. calculateIncome reads InputValues and FormMode and writes
 * a row a year into TrendData, followed by a total row; the grid and the report both read that
 * table. finishIncomeCalculation must follow a successful run, since it records the year count and
 * the chart choice. dimIncomeArrays has to come before all of these, as it gives the arrays their
 * size.
 */
#include "calculators/income/RetirementIncome.h"

#include <cmath>

#include "calculators/frame/Figures.h"
#include "calculators/frame/HelpText.h"
#include "calculators/frame/PrintedReport.h"

namespace zel {

using namespace values;

namespace {

// The year's monthly steps raise a year's growth by the single 1/12.
constexpr float kTwelfth = 1.0f / 12.0f;  // 0.083333336
constexpr int kMonths = 12;

std::int16_t int16(int value) {
    return static_cast<std::int16_t>(value);
}

// Shared by both modes. Unlike the years limit, this refusal also asks the form to empty its text
// box.
IncomeResult cannotWithdraw() {
    IncomeResult result;
    result.message = {kCannotWithdrawMessage};
    result.emptyHelpBox = true;
    return result;
}

// The table is indexed column first, then row. Each cell keeps the type it is given: the income is
// a currency under a percentage but a double under a fixed amount.
void writeRow(Array2<Cell>& table, int row, Cell year, Cell growth, Cell income, Cell value) {
    table(kYearColumn, row) = std::move(year);
    table(kIncomeGrowthColumn, row) = std::move(growth);
    table(kWithdrawnColumn, row) = std::move(income);
    table(kEndValueColumn, row) = std::move(value);
}

}  // namespace

// The calculation needs at most row 51 of TrendData, for the totals after 50 years.
void dimIncomeArrays(SharedState& state) {
    state.TrendData.dim(0, 5, 0, 362);
    state.InputValues.dim(0, 5);
    state.ReportTitles.dim(0, 2);
    state.GridTitles.dim(0, 3);
}

// ---------------------------------------------------------------- the calculation

Currency AnnualIncome(Currency value, double rateDrawn) {
    // Cuts the income down to whole cents and adds 0.05 of a cent, which keeps a later rounding
    // from slipping to the cent below. 500000 at 8% gives 4000000 cents, so 40000.0005.
    const double cents = std::floor((value * 100).toDouble() * rateDrawn);
    return toCurrency((cents + 0.05) / 100.0);
}

// Growth less withdrawal is applied in one step and cut to cents like the income, not put together
// from the growth and income cells, so a row may differ from their sum by a fraction. 500000
// growing 10% with 8% drawn ends at 510000.0005.
double YearEndValue(Currency value, float growth, double rateDrawn) {
    const double v = value.toDouble();
    const double hundredfold = 100.0 * (v + v * (static_cast<double>(growth) - rateDrawn));
    return (std::floor(hundredfold) + 0.05) / 100.0;
}

// The twelfth root of the yearly factor, less 1, so that twelve months compound to about the
// yearly rate. Currency keeps four decimals: 10% gives 0.00797, which becomes 0.0080, and that
// rounded rate is the one applied.
Currency monthlyRate(float growth) {
    const float base = 1.0f + growth;
    const float monthly = static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(kTwelfth)) - 1.0);
    return toCurrency(static_cast<double>(monthly));
}

IncomeResult calculateIncome(SharedState& state) {
    IncomeResult result;
    const bool fixedAmount = state.FormMode == formmode::kIncomeFixed;
    Currency value = state.InputValues(incomeinput::kCapital);
    const float growth = static_cast<float>(state.InputValues(incomeinput::kRate).toDouble() / 100.0);
    // A fixed amount ignores the years input, so a figure left over from the hidden box cannot set
    // off the limit.
    const int years = fixedAmount ? 0 : toInt16(state.InputValues(incomeinput::kYears));
    if (years > kMaxYears) {
        result.message = {kYearsLimitMessage};
        return result;
    }
    const double rateDrawn = state.InputValues(incomeinput::kDrawn).toDouble() / 100.0;
    Array2<Cell>& table = state.TrendData;

    Currency totalGrowth, totalIncome;
    double endValue = value.toDouble();  // with no years, the value stays as it was
    int n = 0;

    if (!fixedAmount) {
        // Income and growth of each year on the value at its start.
        const Currency growth4 = toCurrency(static_cast<double>(growth));
        // Each year starts from the end value of the year before, turned back into currency. With
        // 0 years the loop is skipped and only the total row is written.
        for (int year = 1; year <= years; ++year) {
            const Currency income = AnnualIncome(value, rateDrawn);
            // A capital of 0 is refused here as well, because AnnualIncome still returns 0.0005
            // for it.
            if (income > value) return cannotWithdraw();
            endValue = YearEndValue(value, growth, rateDrawn);
            const Currency yearGrowth = value * growth4;
            writeRow(table, year, int16(year), yearGrowth, income, endValue);
            totalGrowth += yearGrowth;
            totalIncome += income;
            value = toCurrency(endValue);
        }
        n = years;
    } else {
        const double monthly = state.InputValues(incomeinput::kDrawn).toDouble();
        const double yearly = kMonths * monthly;
        const Currency rate4 = monthlyRate(growth);
        // The capital must cover the first twelve withdrawals before any interest: at 1000 a
        // month, 11000 is refused and 12000 goes ahead.
        if (yearly > value.toDouble()) return cannotWithdraw();

        // One month: the month's interest on the value, then the monthly
        // amount taken out; the value goes on as currency.
        auto month = [&](Currency& yearGrowth) {
            // Interest comes before the withdrawal: 100000 at 0.0080 earns 800, and 1000 taken out
            // leaves 99800. The total growth is added up here too, so the loops below must not add
            // it again.
            const Currency interest = value * rate4;
            endValue = (value + interest).toDouble() - monthly;
            yearGrowth += interest;
            totalGrowth += interest;
            value = toCurrency(endValue);
        };

        // Full years until year 50, or until a year ends with no more than a year's withdrawals left.
        int year = 0;
        // The check above guarantees a full first year, so the test can wait until the year's end.
        do {
            ++year;
            Currency yearGrowth;
            for (int m = 0; m < kMonths; ++m) month(yearGrowth);
            writeRow(table, year, int16(year), yearGrowth, yearly, endValue);
            totalIncome = toCurrency(totalIncome.toDouble() + yearly);
        } while (year < kMaxYears && endValue > yearly);

        if (year < kMaxYears) {
            // The last year: the whole months the rest still pays, then
            // everything left goes out with the interest of those months.
            const double start = endValue;
            // 100000 at 10% with 1000 a month ends year 16 with about 9560, no more than the 12000
            // of a full year, so year 17 runs 9 months. With less than one month's amount left, no
            // month runs and the rest goes out without interest.
            const double months = std::floor(checkedDivide(endValue, monthly));
            Currency yearGrowth;
            for (int m = 0; m < static_cast<int>(months); ++m) month(yearGrowth);
            // Uses the value from before these months, since month() has already taken the monthly
            // amounts out of endValue.
            const double withdrawal = start + yearGrowth.toDouble();
            // Takes away the value as currency, leaving only what lies below its last decimal, so
            // the final row shows the money as gone.
            endValue = endValue - toCurrency(endValue).toDouble();
            ++year;
            writeRow(table, year, int16(year), yearGrowth, withdrawal, endValue);
            totalIncome = toCurrency(totalIncome.toDouble() + withdrawal);
        }
        n = year;
    }

    // The total row follows the last year and holds the number of years in its year column. With 0
    // years it is row 1, with totals of 0 and the capital unchanged.
    writeRow(table, n + 1, int16(n), totalGrowth, totalIncome, endValue);
    result.years = int16(n);
    return result;
}

// ---------------------------------------------------------------- the grid

int incomeGridRowCount(int years) {
    return resultGridRowCount(Currency::fromInt(years), 4);
}

// A refused result gives no rows, as TrendData may then hold rows from an earlier run.
std::vector<GridRowText> incomeGridRows(const SharedState& state, const IncomeResult& result) {
    if (result.message) return {};
    return yearGridRows(state, result.years, {{kIncomeGrowthColumn}, {kWithdrawnColumn}, {kEndValueColumn}});
}

// The chart follows the mode: values at the start of each year for a fixed amount, at the end for
// a percentage.
void finishIncomeCalculation(SharedState& state, const IncomeResult& result) {
    state.ResultRows = result.years;
    if (state.FormMode == formmode::kIncomeFixed) {
        state.ChartKind = chartkind::IncomeValueAtStart;
        state.ChartTitle = kIncomeStartChartTitle;
    } else {
        state.ChartKind = chartkind::IncomeValueAtEnd;
        state.ChartTitle = kIncomeEndChartTitle;
    }
    // Kept for incomeReport, which has no years input to go by under a fixed amount.
    state.IncomeYearsText = strNumber(result.years);
    state.ReportTitles.dim(0, 2);
}

// The 4 has to agree with the four entries in each list and with the four columns writeRow fills.
CalcGridLayout incomeGridLayout(int loopIndex) {
    return {4,
            loopIndex,
            500,
            {300, 1350, 1410, 1450},
            {" Year Number", "   Interest/Growth    Compounded", "   Annual Income     Withdrawn",
             "       Current         Value"},
            1};
}

// ---------------------------------------------------------------- help

std::string incomeHelpText(bool fixedAmount, const std::string& currencySymbol) {
    // Each piece is followed by its line breaks; the example figures stand on
    // the lines beside the input boxes they are typed into (lines 3, 8, 13
    // and 19 in the help box's font). The text closes with 24 more line breaks.
    HelpText help(currencySymbol);
    // The example grows 20% and pays out 15%, which gives the 5% yearly rise its text speaks of:
    // 100000 ends year 1 at about 105000.
    if (!fixedAmount) {
        help.line(std::string(20, ' ') + "With Percentage Option highlighted.", 3)
            .line("100,000.00", 5)
            .line("         20%", 5)
            .line("        15%", 6)
            .line("          25", 2)
            .line(
                "Shows {cur}100,000.00 lump sum invested on retirement at 20% Interest/Growth rate compounded "
                "annually for 25 years and taking out 15% at the end of each year from the Current Value at the "
                "start of each Year. Notice that both the Annual Income and the Current Value each increase by 5% "
                "annually.",
                2)
            .line(
                "Annual Income Withdrawn is defined as being made up of Annual Interest/Growth and the sale of "
                "some investments if neccessary to give the income you require.",
                2);
    } else {
        // Three example figures instead of four, because the years box is hidden. The capital and
        // the monthly amount are those ApplyWithdrawalChoice puts into the boxes.
        help.line(std::string(19, ' ') + "With Fixed Amount Option highlighted.", 3)
            .line("100,000.00", 5)
            .line("        10%", 5)
            .line("   1,000.00", 2)
            .line(
                "Shows taking out a fixed amount monthly. If you are taking out more cash annually than is being "
                "generated by the Interest/Growth rate, shows number of years before Capital is gone.",
                2)
            .line(
                "If the Annual Income is less than the Interest/Growth rate then the calculation ends at 50 "
                "years. Table shows annual totals based on monthly calculation of Annual Income, Interest/Growth "
                "and Current Value.",
                2)
            .line(
                "Annual Amount of Cash Withdrawn is defined as being made up of Annual Interest/Growth and the "
                "sale of some of your investments if neccessary to give the income you require.",
                2)
            .text("See 'How to use the Program' for more complex retirement planning.");
    }
    return help.breaks(24).end();
}

std::vector<std::string> incomeHelpLines(bool fixedAmount, const std::string& currencySymbol) {
    return helpLines(incomeHelpText(fixedAmount, currencySymbol));
}

// ---------------------------------------------------------------- report

CalculatorReport incomeReport(const SharedState& state) {
    const bool fixedAmount = state.FormMode == formmode::kIncomeFixed;
    const std::string& cur = state.CurrencySymbol;
    auto money = [&](Currency v) { return moneyText(cur, v, kAmountPicture, 14); };
    // The input holds 12.5 for 12.5%, and the percent sign in the picture multiplies by 100, hence
    // the division first.
    auto percent = [](Currency v) { return JustifyWhole(formatNumber(v.toDouble() / 100.0, "###.00%"), 14); };

    CalculatorReport report{.title = kIncomeCaption, .titleColumn = 27};
    report.input("Current Value of your Investments on Retirement", money(state.InputValues(incomeinput::kCapital)), 51)
        .input("Annual Interest/Growth Rate (%)", percent(state.InputValues(incomeinput::kRate)), 52);
    if (!fixedAmount) {
        report
            .input("Annual Income Withdrawn as a (%) of Current Value", percent(state.InputValues(incomeinput::kDrawn)),
                   52)
            .input("Time in Years", plainText(state.InputValues(incomeinput::kYears), "###", 14), 51);
    } else {
        report.input("Monthly Amount of Cash Withdrawn", money(state.InputValues(incomeinput::kDrawn)), 51);
    }
    // Each tableColumn must name a column that writeRow fills. Heading and figures may start apart
    // to end together: "Interest/Growth" takes 15 places from 15 and its figures 13 from 17, both
    // ending at 29.
    report.columns = {{.head = "Year", .headAt = 2, .at = 2, .width = 3, .tableColumn = kYearColumn, .picture = "###"},
                      {.head = "Interest/Growth",
                       .headAt = 15,
                       .at = 17,
                       .width = 13,
                       .tableColumn = kIncomeGrowthColumn,
                       .picture = kAmountPicture},
                      {.head = "Annual Income",
                       .headAt = 39,
                       .at = 39,
                       .width = 14,
                       .tableColumn = kWithdrawnColumn,
                       .picture = kAmountPicture},
                      {.head = "Current Value",
                       .headAt = 61,
                       .at = 61,
                       .width = 13,
                       .tableColumn = kEndValueColumn,
                       .picture = kAmountPicture}};
    // Under "Fixed Amount" there is no years box: the rows are those of the last calculation.
    const double count =
        fixedAmount ? leadingNumber(state.IncomeYearsText) : state.InputValues(incomeinput::kYears).toDouble();
    // The percentage count comes from the years box, not from the last run, so TrendData must
    // match the inputs by now; the form recalculates before each print.
    report.yearTable(state.TrendData, count, cur);
    return report;
}

void printIncomeReport(SharedState& state) {
    printCalculatorReport(state, incomeReport(state));
}

}  // namespace zel
