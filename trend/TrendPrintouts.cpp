#include "trend/TrendPrintouts.h"

#include <span>
#include <string>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "shell/PrintedColumns.h"
#include "shell/ReportHelpers.h"
#include "trend/Database.h"
#include "trend/Messages.h"
#include "trend/RecordColumns.h"
#include "values/Helpers.h"

namespace zel {

using namespace values;

namespace {

constexpr int kHeadLines = 7;

// The listing's columns: the record's number, date and value on every page,
// the earnings year and figure beside the first records of the first page only.
// Head, underline and fields all come from here.
constexpr PrintedColumn kWeek{.head = "Week", .headAt = 10, .at = 10, .width = 3, .picture = "###"};
constexpr PrintedColumn kDate{.head = "Date", .headAt = 24, .at = 20, .width = 10, .picture = "Short Date"};
constexpr PrintedColumn kValue{.head = "Data", .headAt = 40, .at = 32, .width = 12, .picture = "####,,###.00"};
constexpr PrintedColumn kYear{.head = "Year", .headAt = 55, .at = 55, .width = 4, .picture = "####"};
constexpr PrintedColumn kEarnings{.head = "Earnings", .headAt = 65, .at = 63, .width = 10, .picture = "##,,###.00"};
constexpr PrintedColumn kFirstPageColumns[] = {kWeek, kDate, kValue, kYear, kEarnings};
constexpr PrintedColumn kRecordColumns[] = {kWeek, kDate, kValue};
// The rows of earnings printed beside the first records.
constexpr int kEarningsLines = 5;

// The column head and its underline, from the first column's head on; `after` ends the underline's line.
void printHead(platform::Printer& p, std::span<const PrintedColumn> columns, const std::string& after) {
    const int from = columns.front().headAt;
    p.tab(from);
    p.printLine(headLine(columns, from));
    p.tab(from);
    p.printLine(underline(columns, from) + after);
}

void printFirstHead(platform::Printer& p, const SharedState& state) {
    p.printLine();
    p.tab(30);
    p.printLine(state.DatabaseTitle);
    p.printLine("\n");
    printHead(p, kFirstPageColumns, "\n");
}

void printContinuationHead(platform::Printer& p, const SharedState& state) {
    p.printLine();
    p.tab(35);
    p.printLine(state.DatabaseTitle);
    p.printLine("\n");
    printHead(p, kRecordColumns, "");
    p.printLine();
}

int printField(platform::Printer& p, const PrintedColumn& column, const Cell& value, int taken) {
    return PrintField(p, column.at, column.width, formatCell(value, column.picture), taken);
}

}  // namespace

bool confirmTrendPrintout(const SharedState& state, const platform::Form* owner) {
    if (state.RecordCount <= 0) {
        platform::msgBox(owner, "No Data to Print", platform::MsgButtons::OK, "Advisory");
        return false;
    }
    return confirmPrintout(owner);
}

void printDatabaseListing(const SharedState& state) {
    platform::Printer& p = platform::printer();
    // Named for the database; an untitled one for the form it is printed from.
    const bool untitled = state.DatabaseTitle.find_first_not_of(" \t") == std::string::npos;
    p.setTitle(untitled ? std::string(kDbaseCaption) : state.DatabaseTitle);
    const int linesPerPage = state.LinesPerPage > 0 ? state.LinesPerPage : kFallbackLinesPerPage;
    const Array2<Cell>& earnings = state.EarningsData;
    const bool haveEarnings = earnings.dimensioned() && earnings.ubound(2) >= kEarningsLines;

    printFirstHead(p, state);
    std::int16_t lines = kHeadLines;
    for (int r = 1; r <= state.RecordCount; ++r) {
        // Each record stays on its line; the next one's first field starts a
        // fresh line. A figure wider than its field is printed whole.
        int taken = PrintField(p, kWeek.at, kWeek.width, formatNumber(r, kWeek.picture), 0);
        taken = printField(p, kDate, state.TrendData(kDateColumn, r), taken);
        taken = printField(p, kValue, state.TrendData(kValueColumn, r), taken);
        if (r <= kEarningsLines && haveEarnings && isGiven(earnings(kEarningsYearColumn, r))) {
            taken = printField(p, kYear, earnings(kEarningsYearColumn, r), taken);
            printField(p, kEarnings, earnings(kEarningsColumn, r), taken);
        }
        ++lines;
        if (lines % linesPerPage == 0) {
            p.printLine("\n");
            p.tab(40);
            p.printLine("Page" + Str(Cell(static_cast<std::int16_t>(p.page()))));
            p.newPage();
            printContinuationHead(p, state);
            lines = kHeadLines;
        }
    }
    EndReport();
}

void PrintDatabase(const SharedState& state, const platform::Form* owner) {
    if (!confirmTrendPrintout(state, owner)) return;
    platform::HourglassPointer hourglass;
    printDatabaseListing(state);
}

}  // namespace zel
