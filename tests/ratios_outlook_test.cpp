// The outlook of the averages sheet's price/earnings block: where the value
// could go at the user's factor. A risk too small to show (.00%) says the
// value could remain, in black, and the target stays the factor times the
// latest earnings.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "trend/Ratios.h"

using namespace zel;

namespace {

// Three records, the newest `last`, and one year of earnings.
SharedState sheetModel(double last, double earnings, float factor) {
    SharedState s;
    s.CurrencySymbol = "$";
    s.TrendData.dim(0, 2, 0, 1000);
    s.EarningsData.dim(0, 1, 0, 5);
    const double values[] = {last, last - 1, last - 2};
    for (int row = 1; row <= 3; ++row) {
        s.TrendData(0, row) = Cell(static_cast<std::int16_t>(row));
        s.TrendData(1, row) = Cell(Date{makeDate(1996, 3, 15).serial - 7 * (row - 1)});
        s.TrendData(2, row) = Cell(values[row - 1]);
    }
    s.EarningsData(0, 1) = Cell(std::int16_t{1995});
    s.EarningsData(1, 1) = Cell(earnings);
    s.RecordCount = 3;
    s.EarningsCount = 1;
    s.EarningsFactor = factor;
    return s;
}

std::map<std::string, std::string> shown(const LabelTexts& texts) {
    std::map<std::string, std::string> result;
    for (const LabelText& t : texts) result[labelName(t.label)] = t.text;
    return result;
}

TEST(RatiosOutlook, ARiskThatRoundsToNoneRemainsInBlackAndKeepsTheFactorTimesTheEarnings) {
    struct Case {
        double last, earnings;
        float factor;
        const char* risk;     // Label17
        const char* caption;  // Label49
        const char* target;   // Label50: F x E(1)
        bool red;
    };
    const Case cases[] = {
        // a price a hair under ten times the earnings: the target is still 10 x 10,000
        {99996, 10000, 10, ".00%", " Could Remain at:", "100,000.00  ", false},
        {99999.5, 10000, 10, ".00%", " Could Remain at:", "100,000.00  ", false},
        // and a hair over it
        {100004, 10000, 10, ".00%", " Could Remain at:", "100,000.00  ", false},
        // exactly at the factor
        {20, 2, 10, ".00%", " Could Remain at:", "20.00  ", false},
        // risks that show stay as they are
        {20, 2, 12, "20.00%", " Could Rise to:", "24.00  ", false},
        {20, 2, 8, "-20.00%", " Could Drop to:", "16.00  ", true},
        {99990, 10000, 10, ".01%", " Could Rise to:", "100,000.00  ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        const RatiosSheet sheet = CalculateRatios(sheetModel(c.last, c.earnings, c.factor));
        ASSERT_EQ(sheet.error, "");
        auto labels = shown(sheet.texts);
        EXPECT_EQ(labels["Label17"], c.risk);
        EXPECT_EQ(labels["Label49"], c.caption);
        EXPECT_EQ(labels["Label50"], c.target);
        EXPECT_EQ(sheet.riskInRed, c.red);
    }
}

}  // namespace
