#include "trend/TrendPrintouts.h"

#include <string>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "shell/ReportHelpers.h"
#include "values/Helpers.h"
#include "trend/Database.h"
#include "trend/Messages.h"

namespace zel {

using namespace values;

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
    // Named for the database; an untitled one for the form it is printed from.
    const bool untitled = state.DatabaseTitle.find_first_not_of(" \t") == std::string::npos;
    p.setTitle(untitled ? std::string(kDbaseCaption) : state.DatabaseTitle);
    const int linesPerPage = state.LinesPerPage > 0 ? state.LinesPerPage : kFallbackLinesPerPage;
    const Array2<Cell>& earnings = state.EarningsData;
    const bool haveEarnings = earnings.dimensioned() && earnings.ubound(2) >= 5;

    printFirstHead(p, state);
    std::int16_t lines = kHeadLines;
    for (int r = 1; r <= state.RecordCount; ++r) {
        // Each record stays on its line; the next one's first field starts a
        // fresh line. A figure wider than its field is printed whole.
        int taken = PrintField(p, 10, 3, formatNumber(r, "###"), 0);
        taken = PrintField(p, 20, 10, formatCell(state.TrendData(1, r), "Short Date"), taken);
        taken = PrintField(p, 32, 12, formatCell(state.TrendData(2, r), "####,,###.00"), taken);
        if (r <= 5 && haveEarnings && isGiven(earnings(0, r))) {
            taken = PrintField(p, 55, 4, formatCell(earnings(0, r), "####"), taken);
            PrintField(p, 63, 10, formatCell(earnings(1, r), "##,,###.00"), taken);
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
