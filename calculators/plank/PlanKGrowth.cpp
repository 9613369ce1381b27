/*
 * Works out the 401(k) projection and turns it into grid rows and a printed report. calculatePlanK
 * reads InputValues and fills TrendData with a balance row, the year rows and a total row;
 * planKGridRows and planKReport then only format that table, so it must be filled first. Both ask
 * showsBalance whether the balance gets a line of its own, which keeps screen and paper alike. The
 * layout and help functions need no calculation.
 */
#include "calculators/plank/PlanKGrowth.h"

#include "calculators/frame/Figures.h"
#include "calculators/frame/HelpText.h"
#include "calculators/frame/PrintedReport.h"

namespace zel {

using namespace values;

namespace {

// The contribution arrives as a Cell because its type differs: a double in year 1, currency in
// later years. The table is addressed by column first, then row.
void writeRow(Array2<Cell>& table, int row, double salary, int year, Cell contribution, Currency yearReturn,
              double value) {
    table(kSalaryColumn, row) = Cell(salary);
    table(kYearColumn, row) = Cell(static_cast<std::int16_t>(year));
    table(kInvestedColumn, row) = std::move(contribution);
    table(kGrowthColumn, row) = Cell(yearReturn);
    table(kEndValueColumn, row) = Cell(value);
}

// Where the year rows start in the grid: below the balance's own row when it is above 1.
bool showsBalance(const SharedState& state) {
    // Reads the table, not the input, so it answers for the last calculation. A balance of exactly
    // 1 gets no row, 1.01 does.
    return state.TrendData(kEndValueColumn, kBalanceRow).toDouble() > 1;
}

}  // namespace

void dimPlanKArrays(SharedState& state) {
    // The total stands one row below the last year, so the highest row must stay above kMaxYears.
    state.TrendData.dim(0, 5, 0, 101);
    state.InputValues.dim(0, 8);
    state.ReportTitles.dim(0, 2);
    state.GridTitles.dim(0, 3);
}

// ---------------------------------------------------------------- the calculation

Currency YearReturn(double base, float rate) {
    return YearGrowth(base, rate);
}

int planKGridRowCount(Currency years) {
    return resultGridRowCount(years, 5);
}

PlanKResult calculatePlanK(SharedState& state) {
    PlanKResult result;
    // Kept as currency so that row 0 stores it in that type; the sums below convert it to double.
    const Currency balance = state.InputValues(plankinput::kBalance);
    double salary = state.InputValues(plankinput::kSalary).toDouble();
    // The return rate is held as a single while the other rates are doubles. 10 % is therefore not
    // exactly 0.1, and on large amounts a double here could change the last decimals of a return.
    const float returnRate = static_cast<float>(state.InputValues(plankinput::kReturnRate).toDouble() / 100.0);
    const double employee = state.InputValues(plankinput::kContribution).toDouble() / 100.0;
    const double company = state.InputValues(plankinput::kCompanyRate).toDouble() / 100.0;
    const double raise = state.InputValues(plankinput::kSalaryRaise).toDouble() / 100.0;
    const double inflation = state.InputValues(plankinput::kInflation).toDouble() / 100.0;
    const std::int16_t years = toInt16(state.InputValues(plankinput::kYears));
    result.years = years;
    const double rate = employee + company;
    const double firstContribution = salary * rate;
    // Tested before the first write to the table, so a refused calculation leaves TrendData as it
    // was and rows at 0.
    if (years > kMaxYears) {
        result.message = {kYearsLimitMessage};
        return result;
    }
    Array2<Cell>& table = state.TrendData;

    // Year 1: the first contribution joins the balance at the start of the year.
    double base = balance.toDouble() + firstContribution;
    Currency yearReturn = YearReturn(base, returnRate);
    // Inflation is taken off the whole value, not just the growth. The defaults give a base of
    // 14500 and a return of 1450, so 15950; with 3 % inflation 478.50 goes off and 15471.50
    // remains, on which year 2 builds.
    double value = (base + yearReturn.toDouble()) - (base + yearReturn.toDouble()) * inflation;
    table(kEndValueColumn, kBalanceRow) = Cell(balance);
    writeRow(table, 1, salary, 1, firstContribution, yearReturn, value);
    // The balance counts as money invested, so the total starts at 14500 with the defaults.
    double total = balance.toDouble() + firstContribution;
    // Later contributions grow from this rounded figure, not from the double stored in row 1.
    Currency contribution = toCurrency(firstContribution);

    // Later years: salary and contribution rise by the raise, the
    // contribution rounded to currency; each year's return is earned on last
    // year's value plus this year's contribution.
    for (int year = 2; year <= years; ++year) {
        // The salary is carried on unrounded and only shown. Contributions rise by themselves on
        // the next line, so a change to the salary here would not reach them.
        salary = salary + salary * raise;
        contribution = toCurrency(contribution.toDouble() * raise + contribution.toDouble());
        // value still holds last year's end here, so the base must be formed before value is
        // replaced. Year 2 of the defaults: 15950 + 4680 = 20630, a return of 2063 and an end
        // value of 22693.
        base = value + contribution.toDouble();
        yearReturn = YearReturn(base, returnRate);
        value = (base + yearReturn.toDouble()) - (base + yearReturn.toDouble()) * inflation;
        total = total + contribution.toDouble();
        writeRow(table, year, salary, year, contribution, yearReturn, value);
    }

    // Row 1 is written even for 0 years, so the total then goes to row 2 and rows is 1 while years
    // stays 0.
    const int n = years > 1 ? years : 1;
    result.rows = static_cast<std::int16_t>(n);
    table(kYearColumn, n + 1) = Cell(static_cast<std::int16_t>(n));
    table(kInvestedColumn, n + 1) = Cell(total);
    table(kEndValueColumn, n + 1) = table(kEndValueColumn, n);
    // Taken as a difference, not as the sum of the growth column. Two default years give 22693 −
    // 19180 = 3513, which equals 1450 + 2063 only because inflation is 0; with inflation the
    // figure is lower and can fall below zero.
    table(kGrowthColumn, n + 1) = Cell(table(kEndValueColumn, n).toDouble() - total);
    return result;
}

// ---------------------------------------------------------------- the grid

std::vector<GridRowText> planKGridRows(const SharedState& state, const PlanKResult& result) {
    std::vector<GridRowText> rows;
    if (result.message) return rows;
    int firstRow = 1;
    // The increment hands row 1 to the balance and leaves firstRow at 2 for the years; without a
    // balance row the years start at 1.
    if (showsBalance(state))
        rows.push_back(
            {firstRow++, {"", "", "", "", formatCell(state.TrendData(kEndValueColumn, kBalanceRow), kAmountPicture)}});
    // The columns are listed in the order of the grid, not of the table, where the salary comes
    // first as column 0. The false leaves the salary out of the total line.
    const std::vector<GridRowText> years = yearGridRows(
        state, result.rows, {{kSalaryColumn, false}, {kInvestedColumn}, {kGrowthColumn}, {kEndValueColumn}}, firstRow);
    rows.insert(rows.end(), years.begin(), years.end());
    return rows;
}

void finishPlanKCalculation(SharedState& state, const PlanKResult& result) {
    state.ReportTitles.dim(0, 2);
    // Takes years, not rows: the two differ for 0 years, when the table still has its one row.
    state.ResultRows = result.years;
    state.ChartTitle = kEndOfYearChartTitle;
}

CalcGridLayout planKGridLayout(int loopIndex) {
    // The widths and headings need one entry for each of the five columns, in the order in which
    // planKGridRows supplies its figures.
    return {5,
            loopIndex,
            500,
            {150, 750, 750, 1000, 1000},
            {"Year Number", "  Annual    Salary", " Combined Contributions", " Interest/Growth Compounded",
             "      Current        Value"},
            1};
}

// ---------------------------------------------------------------- help

std::string planKHelpText() {
    // The box has no scroll bar. Each sentence stands on the line beside the
    // box it tells of (lines 2, 5, 9, 13, 17, 21, 24 in the help box's font);
    // the last box sits at the foot of the help, so its sentence stands beside
    // that box's label, one line above the box, and the closing line below it
    // is the last the box shows.
    return HelpText()
        .text(" For results click Calculate.")
        .line(" Click any yellow box and type in your figures.", 2)
        .line(" If you have already have a plan, type the current balance. If none type 0.", 3)
        .line(" Type in your current annual salary.", 4)
        .line(" Type in your annual contribution rate.", 4)
        .line(" Your company contribution rate. If none type 0.", 4)
        .line(" Type in the estimated percentage of annual salary increase.", 4)
        .line(" Type in the estimated annual income/growth rate of your plan.", 2)
        .line(" Leave at 0 unless you want to see the purchasing power in today's dollars.", 1)
        .line(" Type in inflation rate. Current Value each year will be reduced at this rate.", 3)
        .line(" Type in the estimated number of years to retirement.", 1)
        .end();
}

std::vector<std::string> planKHelpLines() {
    return helpLines(planKHelpText());
}

// ---------------------------------------------------------------- report

CalculatorReport planKReport(const SharedState& state) {
    // A reference into state, which the two lambdas below capture in turn; they may be used only
    // within this function, and the report receives finished strings from them.
    const std::string& cur = state.CurrencySymbol;
    auto money = [&](int i) { return moneyText(cur, state.InputValues(i), "##,,###.00", 14); };
    auto percent = [&](int i) { return percentText(state.InputValues(i), "###.00", 14); };

    CalculatorReport report{.title = "Investment Growth - 401K Plan", .titleColumn = 25};
    report.input("Current balance in your 401K account", money(plankinput::kBalance))
        .input("Your current annual salary", money(plankinput::kSalary))
        .input("Your annual 401K rate of contribution", percent(plankinput::kContribution), 53, kPercentInputWidth)
        .input("The company contribution rate", percent(plankinput::kCompanyRate), 53, kPercentInputWidth)
        .input("Estimated rate of annual salary raises", percent(plankinput::kSalaryRaise), 53, kPercentInputWidth)
        .input("Annual rate of return on your 401K", percent(plankinput::kReturnRate), 53, kPercentInputWidth)
        .input("Estimated rate of annual inflation", percent(plankinput::kInflation), 53, kPercentInputWidth)
        .input("The number of years to retirement", plainText(state.InputValues(plankinput::kYears), "###", 14));
    // Each figure ends under the last letter of its name in the heading; the
    // total line has no salary.
    report.columns = {{.head = "Year", .headAt = 3, .at = 4, .width = 3, .tableColumn = kYearColumn, .picture = "###"},
                      {.head = "Annual Salary",
                       .headAt = 10,
                       .at = 9,
                       .width = 14,
                       .tableColumn = kSalaryColumn,
                       .picture = kAmountPicture,
                       .inTotal = false},
                      {.head = "Contributions",
                       .headAt = 26,
                       .at = 25,
                       .width = 14,
                       .tableColumn = kInvestedColumn,
                       .picture = kAmountPicture},
                      {.head = "Interest/Growth",
                       .headAt = 42,
                       .at = 43,
                       .width = 14,
                       .tableColumn = kGrowthColumn,
                       .picture = kAmountPicture},
                      {.head = "Current Value",
                       .headAt = 61,
                       .at = 61,
                       .width = 13,
                       .tableColumn = kEndValueColumn,
                       .picture = kAmountPicture}};
    const Array2<Cell>& table = state.TrendData;
    // Pushed before yearTable so that it prints above year 1. The four empty entries match the
    // first four of report.columns, which puts the balance under Current Value.
    if (showsBalance(state))
        report.rows.push_back({std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               formatCell(table(kEndValueColumn, kBalanceRow), kAmountPicture)});
    // The number of years comes from the input as it stands now, since calculate() does not keep
    // its PlanKResult.
    report.yearTable(table, state.InputValues(plankinput::kYears).toDouble(), cur);
    return report;
}

// Nothing is recalculated here; the caller has to see that the table is filled.
void printPlanKReport(SharedState& state) {
    printCalculatorReport(state, planKReport(state));
}

}  // namespace zel
