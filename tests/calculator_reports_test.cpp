// What the calculator reports share: the rows a report takes at print time,
// when a report calculates first and when it prints nothing, and where every
// printout puts a figure wider than its field.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "calculators/capital/CapitalRequired.h"
#include "calculators/compound/CompoundRate.h"
#include "calculators/frame/CalculatorReport.h"
#include "calculators/frame/PrintedReport.h"
#include "calculators/growth/GrowthReports.h"
#include "calculators/growth/InvestmentGrowth.h"
#include "calculators/income/RetirementIncome.h"
#include "calculators/plank/PlanKGrowth.h"
#include "platform/Printer.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "trend/TrendPrintouts.h"

using namespace zel;
using zeltest::cur;

namespace {

TEST(ReportRows, ACountBeyondTheTableStopsAtItsLastRow) {
    Array2<Cell> table;
    table.dim(0, 5, 0, 101);
    const struct {
        double count;
        int lastYearRow, totalRow;
    } cases[] = {
        {0, 0, 1},       {1, 1, 2},         {25, 25, 26}, {100, 100, 101}, {101, 100, 101},
        {500, 100, 101}, {40000, 100, 101}, {2.5, 2, 3},  {3.5, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "count " << c.count);
        const ReportRows rows = reportRows(table, c.count);
        EXPECT_EQ(rows.lastYearRow, c.lastYearRow) << c.count;
        EXPECT_EQ(rows.totalRow, c.totalRow) << c.count;
    }
}

TEST(PrintCalculated, CalculatesFirstAsAskedAndPrintsOnlyAfterASuccess) {
    const struct {
        const char* what;
        CalculateFirst when;
        std::int16_t resultRows;
        bool calculationSucceeds;
        bool calculates, prints;
    } cases[] = {
        {"a standing result prints as it is", CalculateFirst::WhenNoResult, 25, false, false, true},
        {"no result: calculated, then printed", CalculateFirst::WhenNoResult, 0, true, true, true},
        {"no result and a failed calculation", CalculateFirst::WhenNoResult, 0, false, true, false},
        {"always: calculated even with a result", CalculateFirst::Always, 25, true, true, true},
        {"always: a failed calculation prints nothing", CalculateFirst::Always, 25, false, true, false},
        {"never: the collected text as it stands", CalculateFirst::Never, 0, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedState state;
        state.ResultRows = c.resultRows;
        bool calculated = false, printed = false;
        const bool result = printCalculated(
            state, c.when,
            [&] {
                calculated = true;
                return c.calculationSucceeds;
            },
            [&] { printed = true; });
        EXPECT_EQ(calculated, c.calculates);
        EXPECT_EQ(printed, c.prints);
        EXPECT_EQ(result, c.prints);
    }
}

// The three year reports with the pure calculations in place of the forms'
// Calculate (whose error trap gives false for a run-time error).
class CalculatedReports : public ::testing::Test, public zeltest::PrintToPdfs {
protected:
    CalculatedReports() {
        state.CurrencySymbol = "$";
        state.ReportTitles.dim(0, 2);
        state.GridTitles.dim(0, 3);
    }
    template <class Calculate>
    static bool trapped(Calculate calculate) {
        try {
            return calculate();
        } catch (const RuntimeError&) {
            return false;
        }
    }
    // How many documents went to the printer.
    int documents() const {
        int count = 0;
        for (const auto& m : messages.asked())
            if (m.title == "Printer") ++count;
        return count;
    }
    SharedState state;
};

TEST_F(CalculatedReports, AFigureWiderThanItsFieldIsPrintedWhole) {
    // A figure too wide for its field reaches into the blanks on its left,
    // but stays one blank clear of the field before it; one that fits stands
    // right-justified as before.
    CalculatorReport report;
    report.title = "T";
    report.titleColumn = 1;
    report.underline = "--";
    report.columns = {{.at = 4, .width = 3}, {.at = 9, .width = 13}, {.at = 20, .width = 5}};
    report.rows = {{"50", "151,311,956.32", "1.00"}, {"1", "999,999,999,999.99", "2.00"}};
    report.total = {"$314,049,914.10", "$3.00"};
    printCalculatorReport(state, report);
    const auto& page = platform::printer().lastTranscript().front();
    const auto at = [&](const std::string& text) {
        for (const std::string& line : page)
            if (const auto p = line.find(text); p != std::string::npos) return static_cast<int>(p) + 1;
        return 0;
    };
    EXPECT_EQ(at("151,311,956.32"), 8);      // one column into the blanks before its field
    EXPECT_EQ(at("999,999,999,999.99"), 8);  // no nearer than one blank to the year
    EXPECT_EQ(at("$314,049,914.10"), 9);     // after "Total:" and a blank
    EXPECT_EQ(at("    50"), 1);              // a figure that fits, right-justified
    EXPECT_EQ(at("32 1.00"), 20);            // the next field moves right, on the same line
    EXPECT_EQ(at("99 2.00"), 24);
    EXPECT_EQ(at("10 $3.00"), 22);
}

TEST_F(CalculatedReports, TheWidestFigureOfEveryFieldIsPrintedWhole) {
    // Each printout with the largest figure each of its fields can get: the
    // largest currency in the calculators' boxes, and in the record listing
    // record 1000 and what the entry form's boxes take (13 characters of a
    // value, 5 of a year, 10 of earnings). A figure wider than its field ends
    // where its field ends, reaching into the blanks on its left, unless the
    // figure before it is in the way; then it stands one blank after it.
    const Currency largest = Currency::fromTicks(std::numeric_limits<std::int64_t>::max());
    const std::string largestMoney = "$922,337,203,685,477.58";
    const Currency nextToLargest = Currency::fromTicks(std::numeric_limits<std::int64_t>::max() - 100);
    const Currency almostLargest = Currency::fromTicks(std::numeric_limits<std::int64_t>::max() - 200);

    const auto listing = [&] {
        state.TrendData.dim(0, 2, 0, 1000);
        state.EarningsData.dim(0, 1, 0, 5);
        for (int r = 1; r <= 1000; ++r) {
            state.TrendData(0, r) = Cell(static_cast<std::int16_t>(r));
            state.TrendData(1, r) = Cell(Date{makeDate(1996, 3, 15).serial - r});
            state.TrendData(2, r) = Cell(1.0);
        }
        state.TrendData(2, 5) = Cell(9999999999999.0);
        state.EarningsData(0, 5) = Cell(99999.0);
        state.EarningsData(1, 5) = Cell(9999999999.0);
        state.RecordCount = 1000;
        state.EarningsCount = 5;
        state.LinesPerPage = 59;
        printDatabaseListing(state);
    };
    const auto compound = [&] {
        dimCompoundArrays(state);
        state.ResultRows = 0;
        const Currency entries[][3] = {{nextToLargest, largest, cur(60)}, {cur(1), almostLargest, cur(60)}};
        for (const auto& entry : entries) {
            for (int i = 1; i <= 3; ++i) state.InputValues(i) = entry[i - 1];
            ASSERT_FALSE(addCompoundEntry(state, "").message);
        }
        printCompoundReport(state);
    };
    const auto capital = [&] {
        dimCapitalArrays(state);
        state.InputValues(1) = largest;
        state.InputValues(2) = largest;
        state.InputValues(3) = cur(100);
        printCapitalReport(state);
    };
    const auto comparison = [&] {
        state.TrendData.dim(0, 5, 0, 101);
        state.InputValues.dim(0, 6);
        for (int i = 1; i <= 6; ++i) state.InputValues(i) = largest;
        state.TrendData(1, 2) = Cell(std::int16_t{50});
        state.TrendData(2, 2) = Cell(largest);
        state.TrendData(4, 2) = Cell(nextToLargest);
        state.GridTitles(1) = comparisonTextBlock(state, GrowthResult{.years = 50, .totalRow = 2});
        printComparisonReport(state);
    };
    const std::string gain = formatNumber(compoundRate(cur(1), almostLargest, cur(60)).gain, "#,,###.0000%");

    const struct {
        const char* field;
        std::function<void()> print;
        std::string figure;
        int column;  // where the figure starts, counted from 1
    } cases[] = {
        // Week in 3 at 10, date in 10 at 20, data in 12 at 32, year in 4 at 55, earnings in 10 at 63.
        {"record 1000", listing, "1000", 9},
        {"a data value of 13 digits, after the date", listing, "9,999,999,999,999.00", 31},
        {"a year of 5 digits", listing, "99999", 54},
        {"earnings of 10 digits, after the year", listing, "9,999,999,999.00", 60},
        // Term in 5 at 1, cost in 14 at 12, value in 14 at 31, rate in 12 at 52, gain in 12 at 68.
        {"the largest cost, after the term", compound, "$922,337,203,685,477.57", 7},
        {"the largest value, after the largest cost", compound, largestMoney, 31},
        {"a small cost", compound, "$1.00", 21},
        {"a large value, after a small cost", compound, "$922,337,203,685,477.56", 27},
        {"the largest gain, after the rate", compound, gain, 65},
        // The input values in 14 at 52 and 53.
        {"the largest capital", capital, largestMoney, 43},
        {"the largest rate", capital, "922337203685478.00%", 48},
        // Year in 3 at 1, lump sum in 12 at 4, rates in 8 at 28, 36, 44, totals in 13 at 52 and 14 at 65.
        {"the largest lump sum, after the year", comparison, "922,337,203,685,477.58", 5},
        {"the largest rate, after the annual amount", comparison, "922337203685477.58%", 51},
        {"the largest current value, after the total invested", comparison, "922,337,203,685,477.57", 134},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        c.print();
        // The first place where the figure stands whole, between blanks or the line's ends.
        int column = -1;
        for (const std::string& line : zeltest::printedLines()) {
            for (auto at = line.find(c.figure); at != std::string::npos && column < 0;
                 at = line.find(c.figure, at + 1)) {
                const std::size_t end = at + c.figure.size();
                if ((at == 0 || line[at - 1] == ' ') && (end == line.size() || line[end] == ' '))
                    column = static_cast<int>(at) + 1;
            }
            if (column >= 0) break;
        }
        EXPECT_EQ(column, c.column) << c.figure;
    }
}

TEST_F(CalculatedReports, PlanKAndCapitalCalculateWithoutAResult) {
    // 401(k): 51 years end in the message and print nothing; 25 years print.
    dimPlanKArrays(state);
    const double plan[] = {10000, 50000, 5, 4, 4, 10, 0, 51};
    for (int i = 1; i <= 8; ++i) state.InputValues(i) = cur(plan[i - 1]);
    auto calculatePlan = [&] {
        return trapped([&] {
            const PlanKResult r = calculatePlanK(state);
            if (r.message) return false;
            finishPlanKCalculation(state, r);
            return true;
        });
    };
    EXPECT_FALSE(printCalculated(state, CalculateFirst::WhenNoResult, calculatePlan, [&] { printPlanKReport(state); }));
    EXPECT_EQ(documents(), 0);
    state.InputValues(8) = cur(25);
    EXPECT_TRUE(printCalculated(state, CalculateFirst::WhenNoResult, calculatePlan, [&] { printPlanKReport(state); }));
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(state.ResultRows, 25);
    EXPECT_EQ(platform::printer().lastTranscript().front().at(25).substr(0, 6), "     1");

    // Capital required: 0 years divide by zero and print nothing.
    dimCapitalArrays(state);
    state.ResultRows = 0;
    state.InputValues(1) = cur(100000);
    state.InputValues(2) = cur(20);
    auto calculateCapitalTable = [&] {
        return trapped([&] {
            const CapitalResult r = calculateCapital(state);
            if (r.message) return false;
            finishCapitalCalculation(state, r);
            return true;
        });
    };
    EXPECT_FALSE(printCalculated(state, CalculateFirst::WhenNoResult, calculateCapitalTable,
                                 [&] { printCapitalReport(state); }));
    EXPECT_EQ(documents(), 1);
}

TEST_F(CalculatedReports, RetirementReportAlwaysRecalculates) {
    dimIncomeArrays(state);
    state.InputValues(1) = cur(500000);
    state.InputValues(2) = cur(10);
    state.InputValues(3) = cur(8);
    state.InputValues(4) = cur(20);
    auto calculate = [&] {
        return trapped([&] {
            const IncomeResult r = calculateIncome(state);
            if (r.message) return false;
            finishIncomeCalculation(state, r);
            return true;
        });
    };
    auto print = [&] { printIncomeReport(state); };
    ASSERT_TRUE(printCalculated(state, CalculateFirst::Always, calculate, print));
    EXPECT_EQ(documents(), 1);
    // A standing result of other inputs is worked out again before printing.
    state.InputValues(4) = cur(10);
    ASSERT_TRUE(printCalculated(state, CalculateFirst::Always, calculate, print));
    EXPECT_EQ(state.ResultRows, 10);
    EXPECT_EQ(platform::printer().lastTranscript().front().size(), 16u + 10 + 3);
    // A recalculation that ends in its message prints nothing.
    state.InputValues(3) = cur(100);
    EXPECT_FALSE(printCalculated(state, CalculateFirst::Always, calculate, print));
    EXPECT_EQ(documents(), 2);
}

}  // namespace
