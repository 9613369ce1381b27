/*
 * Turns the growth form's shared state into its two printed reports. Each function fills a
 * CalculatorReport and hands it to printCalculatorReport. Neither calculates anything: the entries
 * come from InputValues as they stand, and the figures from what earlier calculations left in
 * TrendData or GridTitles.
 */
#include "calculators/growth/GrowthReports.h"

#include <string>

#include "calculators/frame/CalculatorReport.h"
#include "calculators/frame/Figures.h"
#include "calculators/frame/PrintedReport.h"
#include "calculators/growth/InvestmentGrowth.h"

namespace zel {

using namespace values;

void printGrowthReport(SharedState& state) {
    const std::string& cur = state.CurrencySymbol;
    const auto money = [&cur](Currency v) { return moneyText(cur, v, "##,,###.00", 14); };
    const auto percent = [](Currency v) { return percentText(v, "###.00", 14); };

    CalculatorReport report{.title = "Investment Growth Calculation", .titleColumn = 25};
    report.input("Amount of Lump Sum Invested at Start", money(state.InputValues(growthinput::kLumpSum)))
        .input("Annual Amount Invested each Year", money(state.InputValues(growthinput::kAnnualAmount)))
        .input("Increase the annual Investment Rate by", percent(state.InputValues(growthinput::kIncrease)), 52,
               kPercentInputWidth)
        .input("Annual Interest/Growth Rate(%)", percent(state.InputValues(growthinput::kRate)), 52, kPercentInputWidth)
        .input("Time in Years", plainText(state.InputValues(growthinput::kYears), "###", 14))
        .input("Adjust for Annual Inflation Rate(%)", percent(state.InputValues(growthinput::kInflation)), 52,
               kPercentInputWidth);
    report.columns = annualInvestmentColumns();
    report.yearTable(state.TrendData, state.InputValues(growthinput::kYears).toDouble(), cur);
    printCalculatorReport(state, report);
}

void printComparisonReport(SharedState& state) {
    CalculatorReport report{.title = "Investment Growth Comparisons", .titleColumn = 30};
    report.heading = {"Year Lump Sum   Annual     Interest Salary   Inflation   Total       Current",
                      "End  Investment Investment /Growth  Increase Rate(%)     Invested    Value"};
    report.underline = std::string(77, '_');
    // recordComparisonEntry has added one finished block per entry, each with its own underline,
    // so the text goes in unchanged.
    report.text = state.GridTitles(1);
    // Must run before the arrays are dimensioned again, which empties the text. The form's entry
    // count and the chart arrays are left alone, so the grid and the chart keep their entries.
    printCalculatorReport(state, report);
    // A second report prints the headings only, until new entries are calculated.
    state.ReportTitles.dim(0, 2);
    state.GridTitles.dim(0, 3);
}

}  // namespace zel
