/*
 * Works out an investment's annual compound rate and total gain and records each as an entry in
 * the shared state. An entry starts from InputValues, passes the checks, and then goes three ways:
 * grid texts are returned to the form, a label and value are stored for the comparison chart, and
 * a text block is appended to GridTitles(1). The report prints that collected text without
 * calculating again. ResultRows counts the entries, and dimCompoundArrays must have run before one
 * is added.
 */
#include "calculators/compound/CompoundRate.h"

#include <cmath>

#include "calculators/frame/HelpText.h"
#include "calculators/frame/PrintedReport.h"

namespace zel {

using namespace values;

// Entries use rows 1 to 23 of the comparison arrays, so the 28 rows leave some spare; a limit
// above 28 would need larger arrays here. Column 5 of CompareValues and column 0 of CompareLabels
// are the ones the chart reads.
void dimCompoundArrays(SharedState& state) {
    state.TrendData.dim(0, 5, 0, 101);
    state.CompareValues.dim(0, 6, 0, 28);
    state.CompareLabels.dim(0, 1, 0, 28);
    state.InputValues.dim(0, 3);
    state.ReportTitles.dim(0, 3);
    state.GridTitles.dim(0, 3);
}

// ---------------------------------------------------------------- the calculation

CompoundRate compoundRate(Currency cost, Currency value, Currency years) {
    const double c = cost.toDouble();
    const double v = value.toDouble();
    CompoundRate result;
    // For 1,000 becoming 2,000 in 5 years: ln 2 = 0.693147, divided by 5 = 0.138629, and e to that
    // less 1 = 0.148698, or 14.8698%. A cost or term of 0 raises Division by zero; a cost and
    // value of opposite signs have no logarithm and raise Overflow.
    result.rate = checkedFinite(std::exp(checkedDivide(std::log(checkedDivide(v, c)), years.toDouble())) - 1);
    // The gain ignores the term: 1,000 becoming 2,000 gives 1, shown as 100%. A loss comes out
    // negative.
    result.gain = checkedDivide(v - c, c);
    return result;
}

std::string compoundTextBlock(const std::string& currencySymbol, const std::string& name, Currency cost, Currency value,
                              Currency years, const CompoundRate& result) {
    std::string text;
    if (!name.empty()) text += "\r\n " + name;
    text += "\r\n";
    // The fields end at columns 5, 25, 44, 63 and 79; a figure wider than its
    // field reaches into the blanks on its left.
    std::string line;
    // A field's last column is its start plus its width less 1: the cost starts at 12 with width
    // 14 and ends at 25.
    PlaceField(line, 1, 5, formatNumber(years, "###"));
    PlaceField(line, 12, 14, currencySymbol + formatNumber(cost, kAmountPicture));
    PlaceField(line, 31, 14, currencySymbol + formatNumber(value, kAmountPicture));
    // The percent sign in the picture multiplies by 100, so the fraction 0.148698 is passed as it
    // is and prints as 14.8698%.
    PlaceField(line, 52, 12, formatNumber(result.rate, "#,,###.0000%"));
    PlaceField(line, 68, 12, formatNumber(result.gain, "#,,###.0000%"));
    text += line;
    text += "\r\n\r\n " + std::string(78, '_') + " \r\n";
    return text;
}

CompoundEntry addCompoundEntry(SharedState& state, const std::string& name) {
    CompoundEntry entry;
    const Currency cost = state.InputValues(compoundinput::kCost);
    const Currency value = state.InputValues(compoundinput::kValue);
    const Currency years = state.InputValues(compoundinput::kYears);
    // Compared with 61, not 60, so a term of 60.5 would pass. This check comes first: a term of 75
    // with no cost gets the years message. It has no title, so the form's caption is used.
    if (years >= Currency::fromInt(kCompoundMaxYears + 1)) {
        entry.message = {kCompoundYearsLimitMessage};
        return entry;
    }
    if (years.isZero() || value.isZero() || cost.isZero()) {
        entry.message = {kMissingFiguresMessage, kCompoundMessageTitle};
        return entry;
    }
    // With 22 entries the next becomes entry 23; with 23 it is refused. This relies on the form
    // keeping ResultRows through its resets.
    if (state.ResultRows >= kMaxCompoundEntries) {
        entry.message = {kCompoundEntriesLimitMessage, kCompoundMessageTitle};
        return entry;
    }

    // Everything that can fail is worked out before anything is recorded.
    const int k = state.ResultRows + 1;
    const CompoundRate result = compoundRate(cost, value, years);
    // The chart draws percentages, not fractions: 0.148698 is stored as 14.8698, to the 4 decimals
    // of a currency. A rate too large for a currency raises Overflow here, before the first write.
    const Currency chartValue = toCurrency(100 * result.rate);
    const std::string& cur = state.CurrencySymbol;
    const std::string block = compoundTextBlock(cur, name, cost, value, years, result);
    // The three targets are looked up before the first write, so a lookup that failed would leave
    // no half-recorded entry.
    std::string& label = state.CompareLabels(kCompareLabelColumn, k);
    Currency& chart = state.CompareValues(kCompareValueColumn, k);
    std::string& text = state.GridTitles(1);

    entry.row = k;
    // The order is that of the grid's columns. The grid shows fewer decimals than the text block:
    // 14.870% and 100.00% against 14.8698% and 100.0000%.
    entry.cells = {name,
                   Cell(years).toText(),
                   cur + formatNumber(cost, kAmountPicture),
                   cur + formatNumber(value, kAmountPicture),
                   formatNumber(result.rate, "#,,###.000%"),
                   formatNumber(result.gain, "#,,###.00%")};
    state.ResultRows = static_cast<std::int16_t>(k);
    label = "Row " + strNumber(k);
    chart = chartValue;
    text += block;
    return entry;
}

// ---------------------------------------------------------------- the grid

CalcGridLayout compoundGridLayout(int loopIndex) {
    // The column count, the width additions, the titles and the cells built by addCompoundEntry
    // have to agree: setUpGrid reads a width addition for each of the 6 columns.
    return {6,
            loopIndex,
            500,
            {1570, 200, 750, 750, 400, 400},
            {"     Name of      Investment", "Term in Years", "   Cost of     Investment",
             "  Current or    Future Value", "Annual Compound", "Total Gain/Loss"},
            2};
}

// ---------------------------------------------------------------- help

std::string compoundHelpText(const std::string& currencySymbol) {
    // The quoted rates are what compoundRate gives for the quoted figures. In Example 2, 200,000 /
    // 25,000 = 8, ln 8 / 20 = 0.103972, and e to that less 1 = 0.109569. Figures and rate have to
    // be changed together.
    return HelpText(currencySymbol)
        .breaks(1)
        .line(" To compare different investments on an annual compound yield basis.", 2)
        .line(" Enter the Cost of your Investment, then the Present or Future Value and")
        .line(" the term in years it has or will be held. Change any entry and Calculate again.", 2)
        .line(" Example 1. Amount invested in Mutual Fund = {cur}1,000.00, 5 years later with")
        .line(" all dividends and capital gains reinvested it is worth {cur}2,000.00 for an annual")
        .line(" compound growth rate of 14.8698%.", 2)
        .line(" Example 2. House bought for {cur}25,000.00, 20 years ago now worth 200,000")
        .line(" for an annual compound growth rate of 10.9569%.", 2)
        .line(" Example 3. Stripped Bond with a redemption value of {cur}1,000.00 in 6 years")
        // The closing line is the last the help box shows.
        .line(" bought for {cur}500.00. Annual compound growth rate = 12.2462%.", 14)
        .end();
}

std::vector<std::string> compoundHelpLines(const std::string& currencySymbol) {
    return helpLines(compoundHelpText(currencySymbol));
}

// ---------------------------------------------------------------- report

CalculatorReport compoundReport(const SharedState& state) {
    // The head lines stand over the columns set in compoundTextBlock, so the two change together.
    // No empty line is asked for after the head, as each block opens with its own line break.
    return {.title = "Annual Compounding Comparisons",
            .titleColumn = 27,
            .heading = {"Term in          Cost of         Current or      Compounded at   Total Rate(%)",
                        " Years        Investment       Future Value     Annual Rate(%)     over Period"},
            .underline = std::string(78, '_'),
            .emptyLineAfterHead = false,
            .text = state.GridTitles(1)};
}

void printCompoundReport(SharedState& state) {
    printCalculatorReport(state, compoundReport(state));
}

}  // namespace zel
