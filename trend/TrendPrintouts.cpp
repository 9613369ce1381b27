#include "trend/TrendPrintouts.h"

#include <string>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "shell/ReportHelpers.h"
#include "shell/values/Helpers.h"
#include "trend/Database.h"

namespace zel {

namespace {

constexpr int kHeadLines = 7;

void printFirstHead(platform::Printer& p, const SharedState& state) {
    p.printLine();
    p.tab(30);
    p.printLine(state.DatabaseTitle);
    p.printLine("\n");
    p.tab(10);
    p.printLine("Week          Date            Data           Year      Earnings");
    p.tab(10);
    p.printLine(std::string(63, '_') + "\n");
}

void printContinuationHead(platform::Printer& p, const SharedState& state) {
    p.printLine();
    p.tab(35);
    p.printLine(state.DatabaseTitle);
    p.printLine("\n");
    p.tab(10);
    p.printLine("Week          Date            Data");
    p.tab(10);
    p.printLine(std::string(34, '_'));
    p.printLine();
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
    const int linesPerPage = state.LinesPerPage > 0 ? state.LinesPerPage : kFallbackLinesPerPage;
    const Array2<Cell>& earnings = state.EarningsData;
    const bool haveEarnings = earnings.dimensioned() && earnings.ubound(2) >= 5;

    printFirstHead(p, state);
    std::int16_t lines = kHeadLines;
    for (int r = 1; r <= state.RecordCount; ++r) {
        // Each record stays on its line; the next one's column 10 starts a fresh line.
        p.tab(10);
        p.print(RightJustify(formatNumber(r, "###"), 3));
        p.tab(20);
        p.print(RightJustify(formatCell(state.TrendData(1, r), "Short Date"), 10));
        p.tab(32);
        p.print(RightJustify(formatCell(state.TrendData(2, r), "####,,###.00"), 12));
        if (r <= 5 && haveEarnings && isGiven(earnings(0, r))) {
            p.tab(55);
            p.print(RightJustify(formatCell(earnings(0, r), "####"), 4));
            p.tab(63);
            p.print(RightJustify(formatCell(earnings(1, r), "##,,###.00"), 10));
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

void PrintDatabase(const SharedState& state) {
    if (!confirmTrendPrintout(state)) return;
    platform::HourglassPointer hourglass;
    printDatabaseListing(state);
}

}  // namespace zel
