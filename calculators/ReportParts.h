// A calculator report described by its parts, ready texts at print columns,
// so that building a report is a pure function of the shared state and
// printing it is one function for every calculator.
//
// Input-summary layout: an empty line; the title at its column; two empty
// lines; each input line (label at column 2, value at its own column)
// followed by an empty line; more empty lines; the heading and the underline
// at column 2; an empty line; the rows; the underline at column 2; an empty
// line; the total line.
//
// Comparison layout: an empty line; the title at its column; two empty lines;
// the head lines at column 2; an empty line when asked; the collected text as
// one item from column 1 (its CR LF start new lines); the end of that line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/SharedState.h"

namespace zel {

// One item of a printed line: the printer moves to the column, then prints the text.
struct PrintItem {
    int column = 1;
    std::string text;
};
using PrintLine = std::vector<PrintItem>;

// An input line: the label at column 2, the value (already right-justified
// into its width, with its "%") at valueColumn.
struct ReportInputLine {
    std::string label;
    std::string value;
    int valueColumn = 52;
};

struct InputSummaryReport {
    std::string title;
    int titleColumn = 1;
    std::vector<ReportInputLine> inputs;  // each followed by one empty line
    int emptyLinesAfterInputs = 1;        // after the last input's own empty line
    std::string heading;                  // at column 2
    std::string underline;                // at column 2, above the rows and above the total line
    std::vector<PrintLine> rows;          // a start line (when a form has one) and the year rows
    PrintLine total;                      // after the underline and an empty line
};

struct ComparisonReport {
    std::string title;
    int titleColumn = 1;
    std::vector<std::string> heads;  // at column 2
    bool emptyLineAfterHeads = false;
    std::string text;  // printed from column 1
};

// The rows a year report prints when it takes its count at print time: year
// rows 1 .. lastYearRow and the total from totalRow, both kept inside the
// table (a count beyond the table stops at its last row).
struct ReportRows {
    int lastYearRow = 0;
    int totalRow = 1;
};
ReportRows reportRows(const Array2<Cell>& table, double count);

// When a report calculates before it prints: only while no result stands
// (ResultRows 0), or always (the retirement report).
enum class CalculateFirst { WhenNoResult, Always };

// The printed figures belong to the printed inputs: `calculate` (the form's
// Calculate under its error trap, true when it ran to its end) runs first as
// `when` says, and a calculation that ends in a message or an error prints
// nothing. Gives whether `print` ran.
bool printCalculated(const SharedState& state, CalculateFirst when, const std::function<bool()>& calculate,
                     const std::function<void()>& print);

// Prints a report: the report font first when PrinterFontChoice is 6
// (SetReportFont), then the body, then EndReport. The question "Continue with
// Printout." is the form's.
void printReport(SharedState& state, const InputSummaryReport& report);
void printReport(SharedState& state, const ComparisonReport& report);

}  // namespace zel
