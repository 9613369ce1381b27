/*
 * Sends a filled report to the printer in one pass from top to bottom: title, inputs, head, then
 * the table, the text or both, as the report has them. On lines with fields, PrintField is given
 * the last column already taken and returns the new one, so a wide figure can spread left up to
 * what stands before it.
 */
#include "calculators/frame/PrintedReport.h"

#include <algorithm>

#include "platform/Printer.h"
#include "shell/ReportHelpers.h"

namespace zel {

using namespace values;

namespace {

constexpr std::int16_t kCourierChoice = 6;
constexpr int kLabelColumn = kReportLabelColumn;

}  // namespace

void printCalculatorReport(SharedState& state, const CalculatorReport& report) {
    platform::printer().setTitle(report.title);
    if (state.PrinterFontChoice == kCourierChoice) SetReportFont(state);
    platform::Printer& p = platform::printer();

    p.printLine();
    p.tab(report.titleColumn);
    p.printLine(report.title);
    p.printLine();
    p.printLine();

    for (std::size_t i = 0; i < report.inputs.size(); ++i) {
        const ReportInput& line = report.inputs[i];
        p.tab(kLabelColumn);
        p.print(line.label);
        // The value comes justified into its field; one wider than its field reaches into the blanks on its left.
        if (TextCharacters(line.value) <= line.width) {
            p.tab(line.valueColumn);
            p.printLine(line.value);
        } else {
            // The last argument is the column where the label ends: 13 characters from column 2
            // end at column 14.
            PrintField(p, line.valueColumn, line.width, line.value, kLabelColumn + TextCharacters(line.label) - 1);
            p.printLine();
        }
        // With the default of 2, the last input is followed by two empty lines and the others by
        // one. A report without inputs prints none of these.
        const int empty = i + 1 < report.inputs.size() ? 1 : report.emptyLinesAfterInputs;
        for (int e = 0; e < empty; ++e) p.printLine();
    }

    // Kept because the same underline is printed again above the total.
    const std::string underline = reportUnderline(report);
    for (const std::string& line : reportHeading(report)) {
        p.tab(kLabelColumn);
        p.printLine(line);
    }
    p.tab(kLabelColumn);
    p.printLine(underline);
    if (report.emptyLineAfterHead) p.printLine();

    if (!report.columns.empty()) {
        // A row ends with its last field that has a text.
        for (const ReportRow& row : report.rows) {
            // Texts beyond the last column are dropped, and a shorter row simply ends early.
            const std::size_t n = std::min(row.size(), report.columns.size());
            std::size_t last = n;
            while (last > 0 && !row[last - 1]) --last;
            int taken = 0;
            for (std::size_t c = 0; c < last; ++c) {
                // A skipped field leaves taken as it was, so its blanks stay open to a wide figure
                // in the next column.
                if (!row[c]) continue;
                const ReportColumn& column = report.columns[c];
                taken = PrintField(p, column.at, column.width, *row[c], taken);
            }
            p.printLine();
        }
        p.tab(kLabelColumn);
        p.printLine(underline);
        p.printLine();

        p.tab(kLabelColumn);
        p.print("Total:");
        // "Total:" has six characters, so from column 2 it ends at column 7.
        int taken = kLabelColumn + 5;
        // total[0] stands under columns[1], hence the c + 1 in the bound and in the lookup.
        for (std::size_t c = 0; c < report.total.size() && c + 1 < report.columns.size(); ++c) {
            if (!report.total[c]) continue;
            const ReportColumn& column = report.columns[c + 1];
            taken = PrintField(p, column.at, column.width, *report.total[c], taken);
        }
        p.printLine();
    }
    if (report.text) {
        p.print(*report.text);
        p.printLine();
    }

    EndReport();
}

}  // namespace zel
