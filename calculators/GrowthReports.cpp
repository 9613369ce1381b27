#include "calculators/GrowthReports.h"

#include <algorithm>
#include <string>

#include "platform/Printer.h"
#include "shell/ReportHelpers.h"

namespace zel {

namespace {

constexpr std::int16_t kCourierChoice = 6;
const std::string kGrowthUnderline(72, '_');

void startReport(SharedState& state) {
    if (state.PrinterFontChoice == kCourierChoice) SetReportFont(state);
}

// One input line: the label at column 2, the value at column 52, then an empty line.
void printInputLine(platform::Printer& p, const std::string& label, const std::string& value) {
    p.tab(2);
    p.print(label);
    p.tab(52);
    p.printLine(value);
    p.printLine();
}

// The years the report covers: the 16-bit integer of the typed years, kept
// within what the table can hold.
int reportYears(Currency years) {
    if (years > Currency::fromInt(32767)) return 32767;
    if (years < Currency::fromInt(-32768)) return -32768;
    return toInt16(years);
}

}  // namespace

void printGrowthReport(SharedState& state) {
    const Array2<Cell>& table = state.TrendData;
    const int years = reportYears(state.InputValues(4));
    const int lastRow = table.ubound(2);
    const int lastYearRow = std::min(years, lastRow - 1);
    const int totalRow = std::clamp(years + 1, table.lbound(2), lastRow);
    const std::string& cur = state.CurrencySymbol;

    startReport(state);
    platform::Printer& p = platform::printer();
    p.printLine();
    p.tab(25);
    p.printLine("Investment Growth Calculation");
    p.printLine();
    p.printLine();

    printInputLine(p, "Amount of Lump Sum Invested at Start",
                   RightJustify(cur + formatNumber(state.InputValues(1), "##,,###.00"), 14));
    printInputLine(p, "Annual Amount Invested each Year",
                   RightJustify(cur + formatNumber(state.InputValues(2), "##,,###.00"), 14));
    printInputLine(p, "Increase the annual Investment Rate by",
                   RightJustify(formatNumber(state.InputValues(6), "###.00"), 14) + "%");
    printInputLine(p, "Annual Interest/Growth Rate(%)",
                   RightJustify(formatNumber(state.InputValues(3), "###.00"), 14) + "%");
    printInputLine(p, "Time in Years", RightJustify(formatNumber(state.InputValues(4), "###"), 14));
    printInputLine(p, "Adjust for Annual Inflation Rate(%)",
                   RightJustify(formatNumber(state.InputValues(5), "###.00"), 14) + "%");
    p.printLine();

    p.tab(2);
    p.printLine("Year        Annual Investment      Interest/Growth         Current Value");
    p.tab(2);
    p.printLine(kGrowthUnderline);
    p.printLine();

    for (int i = 1; i <= lastYearRow; ++i) {
        p.tab(2);
        p.print(RightJustify(formatCell(table(1, i), "###"), 3));
        p.tab(17);
        p.print(RightJustify(formatCell(table(2, i), "####,,###.00"), 14));
        p.tab(39);
        p.print(RightJustify(formatCell(table(3, i), "####,,###.00"), 13));
        p.tab(61);
        p.printLine(RightJustify(formatCell(table(4, i), "####,,###.00"), 13));
    }

    p.tab(2);
    p.printLine(kGrowthUnderline);
    p.printLine();

    p.tab(2);
    p.print("Total:");
    p.tab(17);
    p.print(RightJustify(cur + formatCell(table(2, totalRow), "####,,###.00"), 14));
    p.tab(39);
    p.print(RightJustify(cur + formatCell(table(3, totalRow), "####,,###.00"), 13));
    p.tab(61);
    p.printLine(RightJustify(cur + formatCell(table(4, totalRow), "####,,###.00"), 13));

    EndReport();
}

void printComparisonReport(SharedState& state) {
    const std::string text = state.GridTitles(1);

    startReport(state);
    platform::Printer& p = platform::printer();
    p.printLine();
    p.tab(30);
    p.printLine("Investment Growth Comparisons");
    p.printLine();
    p.printLine();
    p.tab(2);
    p.printLine("Year Lump Sum   Annual     Interest Salary   Inflation   Total       Current");
    p.tab(2);
    p.printLine("End  Investment Investment /Growth  Increase Rate(%)     Invested    Value");
    p.tab(2);
    p.printLine(std::string(77, '_'));
    p.printLine();
    p.print(text);
    p.printLine();

    state.ReportTitles.dim(0, 2);
    state.GridTitles.dim(0, 3);
    EndReport();
}

}  // namespace zel
