/*
 * Prints calculator reports from their described parts and works out which table rows a report
 * covers. printCalculated runs a calculation first where one is needed and holds back the printing
 * when it fails. Both printReport overloads see to the font, write title and body to the shared
 * printer and close with EndReport, so the order of their print calls is the layout on paper.
 */
#include "calculators/ReportParts.h"

#include <algorithm>
#include <cmath>

#include "platform/Printer.h"
#include "shell/ReportHelpers.h"

namespace zel {

namespace {

constexpr std::int16_t kCourierChoice = 6;

void startReport(SharedState& state) {
    if (state.PrinterFontChoice == kCourierChoice) SetReportFont(state);
}

void printItems(platform::Printer& p, const PrintLine& line) {
    for (const PrintItem& item : line) {
        p.tab(item.column);
        p.print(item.text);
    }
    p.printLine();
}

void printTitle(platform::Printer& p, const std::string& title, int column) {
    p.printLine();
    p.tab(column);
    p.printLine(title);
    p.printLine();
    p.printLine();
}

}  // namespace

ReportRows reportRows(const Array2<Cell>& table, double count) {
    // The count as a 16-bit integer, kept within what the table holds.
    const double clamped = std::clamp(count, -32768.0, 32767.0);
    const int years = toInt16(clamped);
    const int lastRow = table.ubound(2);
    ReportRows rows;
    // With a last row of 100, a count of 25 gives year rows up to 25 and the total from row 26,
    // while a count of 150 gives 99 and 100. A count of 0 or less leaves no year rows.
    rows.lastYearRow = std::min(years, lastRow - 1);
    rows.totalRow = std::clamp(years + 1, table.lbound(2), lastRow);
    return rows;
}

bool printCalculated(const SharedState& state, CalculateFirst when, const std::function<bool()>& calculate,
                     const std::function<void()>& print) {
    const bool needed = when == CalculateFirst::Always || state.ResultRows == 0;
    if (needed && !calculate()) return false;
    print();
    return true;
}

void printReport(SharedState& state, const InputSummaryReport& report) {
    startReport(state);
    platform::Printer& p = platform::printer();
    printTitle(p, report.title, report.titleColumn);
    for (const ReportInputLine& input : report.inputs) {
        printItems(p, {{2, input.label}, {input.valueColumn, input.value}});
        p.printLine();
    }
    for (int i = 0; i < report.emptyLinesAfterInputs; ++i) p.printLine();
    printItems(p, {{2, report.heading}});
    printItems(p, {{2, report.underline}});
    p.printLine();
    for (const PrintLine& row : report.rows) printItems(p, row);
    printItems(p, {{2, report.underline}});
    p.printLine();
    printItems(p, report.total);
    EndReport();
}

void printReport(SharedState& state, const ComparisonReport& report) {
    startReport(state);
    platform::Printer& p = platform::printer();
    printTitle(p, report.title, report.titleColumn);
    for (const std::string& head : report.heads) printItems(p, {{2, head}});
    if (report.emptyLineAfterHeads) p.printLine();
    // The text goes out as one item with its own line breaks, and the printLine after it ends its
    // last line.
    p.print(report.text);
    p.printLine();
    EndReport();
}

}  // namespace zel
