// The averages sheet's calculation over the trend model, without a window:
// the averages, the market direction, highs and lows, earnings changes, the
// price/earnings block and its failures, and the period captions.
#include "trend/Ratios.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/TrendModel.h"

using namespace zel;
using zeltest::EarningsRow;
using zeltest::loadModel;
using zeltest::numbers;
using zeltest::shown;

namespace {

// The order matters: the window test pairs these labels by index with the averages of the newest
// 2, 4, 6, 8, 26, 52 and 104 values and, last, of all records.
const std::vector<std::string> kAverageLabels = {"Label11", "Label12", "Label13", "Label14",
                                                 "Label15", "Label35", "Label29", "Label53"};

// ---------------------------------------------------------------- the calculation

TEST(CalculateRatios, ThreeRecordsFillTwoAveragesAndNeedEightPoints) {
    SharedState s;
    // Values are given newest first, so 10 is the last value. The two-value average is (10 + 12) /
    // 2 = 11 and the average of all records is 30 / 3 = 10.
    loadModel(s, numbers({10, 12, 8}));
    const RatiosSheet sheet = CalculateRatios(s);
    EXPECT_EQ(sheet.error, "");
    auto labels = shown(sheet.texts);
    EXPECT_EQ(labels["Label2"], "Growth Fund");
    EXPECT_EQ(labels["Label11"], "11.00 ");
    // A window longer than the record count shows .00 once there are two records or more; a blank
    // here would mean a sheet that was cleared.
    for (const char* label : {"Label12", "Label13", "Label14", "Label15", "Label35", "Label29"})
        EXPECT_EQ(labels[label], ".00 ") << label;
    EXPECT_EQ(labels["Label53"], "10.00 ");
    EXPECT_EQ(labels["Label16"], "Need 8 Points ");
    EXPECT_EQ(labels["Label52"], " 3 Weeks (All)");
    // The high/low example.
    EXPECT_EQ(labels["Label41"], "10.00  ");
    EXPECT_EQ(labels["Label19"], "12.00  ");
    EXPECT_EQ(labels["Label20"], "8.00  ");
    // The spread is taken against the Low, (12 - 8) / 8 = 50%. The last value is then set against
    // the High, (10 - 12) / 12 = -16.67%, and against the Low, (10 - 8) / 8 = 25%.
    EXPECT_EQ(labels["Label27"], "50.00%");
    EXPECT_EQ(labels["Label37"], "-16.67%");
    EXPECT_EQ(labels["Label38"], "25.00%");
    // The flag is optional, so this comparison also requires that it has been set: a calculated
    // sheet without earnings says false, while a cleared one leaves it without a value.
    EXPECT_EQ(sheet.riskInRed, false);
}

// The direction needs eight values, and the test for that looks at their sum, not just at the
// record count. That is why a sum of 0 gives the same text as seven records.
TEST(CalculateRatios, MarketDirection) {
    struct Case {
        const char* name;
        std::vector<double> values;
        const char* direction;
    };
    // In the first zero case 1 + 2 - 1 - 1 + 1 - 1 - 1 + 0 is 0, and the ninth value, 7, lies
    // outside the eight and must not help. In the last case 0.1 + 0.2 - 0.3 leaves about 5.6E-17
    // in binary, so a plain comparison with 0 would miss it. The cent cases limit the tolerance
    // from the other side: a single 0.11 among prices of 0.1 lifts the eight-value average by just
    // 0.00125 and must still count.
    const Case cases[] = {
        {"a rise", {20, 20, 10, 10, 10, 10, 10, 10}, "Upswing "},
        {"a fall", {5, 5, 10, 10, 10, 10, 10, 10, 3}, "Downswing "},
        {"level", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, "Sideways "},
        // Eight newest values adding up to 0 count as too few points.
        {"eight newest adding up to 0", {1, 2, -1, -1, 1, -1, -1, 0, 7}, "Need 8 Points "},
        {"seven values", {12, 11, 10, 9, 8, 7, 6}, "Need 8 Points "},
        // Flat prices whose binary sums drift in their last digits.
        {"eight flat prices", std::vector<double>(8, 13.26), "Sideways "},
        {"twenty flat prices of 0.1", std::vector<double>(20, 0.1), "Sideways "},
        // A cent either way is a direction.
        {"a cent up", {13.27, 13.27, 13.26, 13.26, 13.26, 13.26, 13.26, 13.26}, "Upswing "},
        {"a cent down", {13.25, 13.25, 13.26, 13.26, 13.26, 13.26, 13.26, 13.26}, "Downswing "},
        {"0.11 over 0.1", {0.11, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, "Upswing "},
        {"0.09 under 0.1", {0.09, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, "Downswing "},
        // Eight values adding up to 0 but for a binary rest are still too few points.
        {"eight adding up to 0 but for a binary rest", {0.1, 0.2, -0.3, 0, 0, 0, 0, 0, 5}, "Need 8 Points "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each case keeps the records of a longer case from reaching a shorter
        // one.
        SharedState s;
        loadModel(s, numbers(c.values));
        auto labels = shown(CalculateRatios(s).texts);
        EXPECT_EQ(labels["Label16"], c.direction) << c.values.size() << " values";
    }
}

TEST(CalculateRatios, EveryFlatPriceIsSideways) {
    // Every price from .01 to 100.00, flat over 8, 9 and 20 records (the
    // values as the file reader gives them: the double nearest the decimal).
    SharedState s;
    // Eight records are the fewest that give a direction, nine add one value beyond those eight,
    // and twenty let the average of all records sum far more terms, where the binary drift
    // differs.
    for (const std::size_t records : {8, 9, 20}) {
        std::vector<std::string> wrong;
        // Counting in whole cents and dividing once gives the double nearest to each decimal.
        // Adding 0.01 again and again would pile up rounding errors and test other prices than the
        // ones meant.
        for (int cents = 1; cents <= 10000; ++cents) {
            loadModel(s, std::vector<Cell>(records, Cell(cents / 100.0)));
            // The figure holds the bare word; the blank after it belongs to the label's text, so
            // the two must not be compared with the same string.
            if (CalculateRatios(s).figures.direction != "Sideways")
                wrong.push_back(formatNumber(cents / 100.0, "0.00"));
        }
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " flat prices over " << records << " records are not sideways, "
                                   << "the first " << wrong.front();
    }
}

TEST(CalculateRatios, EveryWindowOnceThereAreEnoughValues) {
    // 104 values: the newest k values average k + 1 ... so each window shows its own figure.
    std::vector<double> values;
    // The newest value is 1 and the oldest 104, so the newest k values average (k + 1) / 2: 1.50
    // for 2, 13.50 for 26 and 52.50 for 104. With 104 records the longest window and the average
    // of all records cover the same values and agree.
    for (int i = 1; i <= 104; ++i) values.push_back(i);
    SharedState s;
    loadModel(s, numbers(values));
    auto labels = shown(CalculateRatios(s).texts);
    const std::vector<std::string> expected = {"1.50 ",  "2.50 ",  "3.50 ",  "4.50 ",
                                               "13.50 ", "26.50 ", "52.50 ", "52.50 "};
    for (std::size_t i = 0; i < kAverageLabels.size(); ++i) EXPECT_EQ(labels[kAverageLabels[i]], expected[i]);
    // The values grow with age, so the price has been falling towards the newest one.
    EXPECT_EQ(labels["Label16"], "Downswing ");
    EXPECT_EQ(labels["Label19"], "104.00  ");
    EXPECT_EQ(labels["Label20"], "1.00  ");
}

TEST(CalculateRatios, PriceEarningsAtTheUsersFactor) {
    struct Case {
        float factor;
        const char* risk;
        const char* outlook;
        const char* target;
        bool red;
        const char* riskCaption;
    };
    // The last value 20 over earnings of 2 is a ratio of 10. The target is the factor times the
    // earnings and the risk is the target's distance from the last value: at 12 the target is 24
    // and the risk (24 - 20) / 20 = 20%, at 8 it is 16 and -20%. Red goes with a negative risk, so
    // a risk of exactly 0 stays black. The factors 12.5 and 0.5 are exact as floats, which keeps
    // stray digits out of the caption.
    const Case cases[] = {
        {10, ".00%", " Could Remain at:", "20.00  ", false, " Risk at 10 times Earnings"},
        {12, "20.00%", " Could Rise to:", "24.00  ", false, " Risk at 12 times Earnings"},
        {8, "-20.00%", " Could Drop to:", "16.00  ", true, " Risk at 8 times Earnings"},
        {0, "-100.00%", " Could Drop to:", ".00  ", true, " Risk at 0 times Earnings"},
        {12.5, "25.00%", " Could Rise to:", "25.00  ", false, " Risk at 12.5 times Earnings"},
        {0.5, "-95.00%", " Could Drop to:", "1.00  ", true, " Risk at .5 times Earnings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "factor " << c.factor);
        SharedState s;
        loadModel(s, numbers({20, 18, 19}), {{Cell(std::int16_t{1995}), Cell(2.0)}}, c.factor);
        const RatiosSheet sheet = CalculateRatios(s);
        auto labels = shown(sheet.texts);
        // The ratio comes from the price and the earnings alone, so it is the same at each factor.
        EXPECT_EQ(labels["Label22"], "10.00  ") << c.factor;
        EXPECT_EQ(labels["Label17"], c.risk) << c.factor;
        EXPECT_EQ(labels["Label49"], c.outlook) << c.factor;
        EXPECT_EQ(labels["Label50"], c.target) << c.factor;
        EXPECT_EQ(labels["Label10"], c.riskCaption) << c.factor;
        EXPECT_EQ(sheet.riskInRed, c.red) << c.factor;
        EXPECT_EQ(labels["Label42"], " Annual Earnings 1995");
        EXPECT_EQ(labels["Label43"], "$2.00  ");
    }
}

TEST(CalculateRatios, APriceAtTheFactorTimesTheEarningsCouldRemain) {
    // The quotient of the price and the earnings misses the factor in its
    // last binary digit: the risk shows as .00%, so it is none.
    struct Case {
        double last, earnings;
        float factor;
        const char* target;
    };
    const Case cases[] = {
        {4.70, 0.47, 10, "4.70  "},
        {0.3, 0.1, 3, ".30  "},
        {69.3, 6.93, 10, "69.30  "},
        {20, 2, 10, "20.00  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "last value " << c.last);
        SharedState s;
        // The 4 and 5 are there to make up a sheet: a single record would clear it, and a Low of 0
        // would end it with an error.
        loadModel(s, numbers({c.last, 4, 5}), {{Cell(std::int16_t{1995}), Cell(c.earnings)}}, c.factor);
        const RatiosSheet sheet = CalculateRatios(s);
        auto labels = shown(sheet.texts);
        EXPECT_EQ(labels["Label17"], ".00%") << c.last;
        EXPECT_EQ(sheet.riskInRed, false) << c.last;
        EXPECT_EQ(labels["Label49"], " Could Remain at:") << c.last;
        EXPECT_EQ(labels["Label50"], c.target) << c.last;
        // The figure itself must be 0, not just its text. A tiny rest left in it could still turn
        // the outlook to a rise or a drop, or the risk red, beside a shown .00%.
        EXPECT_EQ(sheet.figures.risk, 0) << c.last;
    }

    // Every earnings figure of a cent to 10.00 at ten times its price, and a
    // risk just beyond what rounds to .00% in either direction.
    SharedState s;
    std::vector<std::string> wrong;
    for (int cents = 1; cents <= 1000; ++cents) {
        // The price in tenths is ten times the earnings in hundredths: 47 cents of earnings go
        // with a price of 4.70. Price and earnings are rounded to binary separately, so their
        // quotient may miss 10 slightly.
        loadModel(s, numbers({cents / 10.0, 1, 2}), {{Cell(std::int16_t{1995}), Cell(cents / 100.0)}}, 10);
        const RatiosSheet sheet = CalculateRatios(s);
        if (shown(sheet.texts)["Label49"] != " Could Remain at:" || sheet.riskInRed != false)
            wrong.push_back(formatNumber(cents / 100.0, "0.00"));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " earnings figures do not remain, the first " << wrong.front();
    // The target is about 99.99 against a price of 100, a risk of -.01%, the smallest that still
    // shows. The factor 10.001 below gives +.01%. A tolerance wider than the two-decimal rounding
    // would turn both into no change.
    loadModel(s, numbers({100, 1, 2}), {{Cell(std::int16_t{1995}), Cell(10.0)}}, 9.999f);
    EXPECT_EQ(shown(CalculateRatios(s).texts)["Label49"], " Could Drop to:");
    loadModel(s, numbers({100, 1, 2}), {{Cell(std::int16_t{1995}), Cell(10.0)}}, 10.001f);
    EXPECT_EQ(shown(CalculateRatios(s).texts)["Label49"], " Could Rise to:");
}

TEST(CalculateRatios, EarningsChangesToFourDecimals) {
    SharedState s;
    loadModel(s, numbers({10, 11}),
              {{Cell(std::int16_t{1995}), Cell(1.25)},
               {Cell(std::int16_t{1994}), Cell(1.10)},
               {Cell(std::int16_t{1993}), Cell(1.10)},
               {Cell(std::int16_t{1992}), Cell(2.2)}});
    // Four years give three changes, each against the year before it: (1.25 - 1.10) / 1.10, then
    // 1.10 against 1.10, then (1.10 - 2.20) / 2.20 = -50%.
    const RatiosSheet sheet = CalculateRatios(s);
    auto labels = shown(sheet.texts);
    EXPECT_EQ(labels["Label23"], " Change 1994 - 1995");
    EXPECT_EQ(labels["Label24"], "13.64%");
    // The change 0.13636... is rounded to four decimals and held as 1364 ticks, which the label
    // shows as 13.64%. Index 1 is the newest change.
    EXPECT_EQ(sheet.figures.changes[1], Currency::fromTicks(1364));
    EXPECT_EQ(labels["Label44"], " Change 1993 - 1994");
    EXPECT_EQ(labels["Label31"], ".00%");
    EXPECT_EQ(labels["Label46"], " Change 1992 - 1993");
    EXPECT_EQ(labels["Label32"], "-50.00%");
    // No fifth year: its row stays empty.
    EXPECT_EQ(labels["Label47"], "");
    EXPECT_EQ(labels["Label33"], "");
}

TEST(CalculateRatios, ValuesBelowOneKeepTheirOwnHigh) {
    SharedState s;
    // With values all below 1, a search for the High that began at 1 instead of at a record would
    // give a wrong High.
    loadModel(s, numbers({0.5, 0.75, 0.25}));
    auto labels = shown(CalculateRatios(s).texts);
    EXPECT_EQ(labels["Label19"], ".75  ");
    EXPECT_EQ(labels["Label20"], ".25  ");
    EXPECT_EQ(labels["Label41"], ".50  ");
    // The average is 0.625, which binary holds exactly, so this pins a half to be rounded up to
    // .63 and not to the even digit .62.
    EXPECT_EQ(labels["Label11"], ".63 ");
    EXPECT_EQ(labels["Label27"], "200.00%");
}

TEST(CalculateRatios, NoEarningsLeaveThePriceEarningsBlockBlank) {
    SharedState s;
    loadModel(s, numbers({10, 12, 8}));
    const RatiosSheet sheet = CalculateRatios(s);
    auto labels = shown(sheet.texts);
    EXPECT_EQ(labels["Label42"], " Annual Earnings ");
    EXPECT_EQ(labels["Label43"], "");
    // These stay entirely empty, without the padding blanks that a figure's text carries, because
    // the block was passed over and not calculated.
    for (const char* label :
         {"Label17", "Label49", "Label50", "Label10", "Label22", "Label23", "Label24", "Label47", "Label33"})
        EXPECT_EQ(labels[label], "") << label;
    EXPECT_EQ(sheet.riskInRed, false);
    EXPECT_FALSE(sheet.figures.hasPE);

    // A year with earnings of 0: the year shows, the figures do not.
    loadModel(s, numbers({10, 12, 8}), {{Cell(std::int16_t{1995}), Cell(0.0)}});
    labels = shown(CalculateRatios(s).texts);
    EXPECT_EQ(labels["Label42"], " Annual Earnings 1995");
    // Earnings of 0 leave the dollar sign and its padding but no digits. They also cause no error
    // here, because the ratio is skipped before anything is divided by them.
    EXPECT_EQ(labels["Label43"], "$  ");
    EXPECT_EQ(labels["Label22"], "");
}

// A value is named only when the failure comes while the values are summed. A later failure, such
// as a division by 0, has no single value to blame, and the message ends after the colon.
TEST(CalculateRatios, AFailureNamesTheValueWhileSumming) {
    struct Case {
        const char* what;
        std::vector<Cell> values;
        std::vector<EarningsRow> earnings;
        std::string error;
        float factor = 10;
    };
    const std::string m = "Check data values for this error: ";
    // The largest double is about 1.8E+308. In the late case 1E+308 and -1E+308 cancel, and the
    // fourth value makes the sum 2E+308. The High over the Low is 1E+310, as is the target of
    // 1E+10 times 1E+300. With a last value of 0 the ratio is 0 and the risk would divide by it,
    // although the Low, -1, is no problem.
    const Case cases[] = {
        {"a text value", {Cell(10.0), Cell("ten"), Cell(8.0)}, {}, m + "ten"},
        // Figures past the range of a number: the value that made the sum overflow is named.
        {"a sum that overflows", numbers({1e308, 1e308, 5}), {}, m + "1E+308"},
        {"a sum that overflows below", numbers({-1.7e308, 5, -1.7e308}), {}, m + "-1.7E+308"},
        {"a sum that overflows late", numbers({1e308, -1e308, 1e308, 1e308, 1e308}), {}, m + "1E+308"},
        {"a High far above the Low", numbers({1e300, 1e-10, 5}), {}, m},
        {"a price/earnings ratio past the range",
         numbers({1e300, 1, 2}),
         {{Cell(std::int16_t{1995}), Cell(1e-300)}},
         m},
        {"a target past the range", numbers({1e300, 1, 2}), {{Cell(std::int16_t{1995}), Cell(1e300)}}, m, 1e10f},
        {"a Low of 0", numbers({10, 0, 8}), {}, m},
        {"a High of 0", numbers({0, -2, -1}), {}, m},
        {"an earnings figure of 0",
         numbers({10, 12}),
         {{Cell(std::int16_t{1995}), Cell(1.0)}, {Cell(std::int16_t{1994}), Cell(0.0)}},
         m},
        {"a PE of 0", numbers({0, 5, -1}), {{Cell(std::int16_t{1995}), Cell(2.0)}}, m},
        {"an earnings text", numbers({10, 12}), {{Cell(std::int16_t{1995}), Cell("none")}}, m},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedState s;
        loadModel(s, c.values, c.earnings, c.factor);
        const RatiosSheet sheet = CalculateRatios(s);
        EXPECT_EQ(sheet.error, c.error) << c.what;
        // No infinite or 300-digit figure stands on the sheet.
        for (const LabelText& t : sheet.texts) {
            // The fragment matches both "inf" and "Inf". The length limit below catches a finite
            // but huge figure, which would print about 300 digits, while ordinary captions stay
            // under 40 characters.
            EXPECT_EQ(t.text.find("nf"), std::string::npos) << c.what << ": " << labelName(t.label) << " " << t.text;
            EXPECT_LT(t.text.size(), 40u) << c.what << ": " << labelName(t.label);
        }
        // Nothing of the sheet shown before is left: the figures not reached are blank.
        auto labels = shown(sheet.texts);
        EXPECT_EQ(labels["Label2"], "Growth Fund") << c.what;
        // This holds even where the averages came out well and the earnings failed: the figures
        // are worked out before the first of them is written, so a failure among them leaves the
        // averages blank too.
        EXPECT_EQ(labels["Label11"], " ") << c.what;
        EXPECT_EQ(labels["Label23"], "") << c.what;
    }
}

TEST(CalculateRatios, AFailureAfterTheFiguresKeepsWhatWasWritten) {
    // A year that is a text fails once the averages are shown.
    SharedState s;
    // The year is not part of the arithmetic; it is read when its caption is built. By then the
    // averages and the High and Low are written, so they stay.
    loadModel(s, numbers({10, 12, 8}), {{Cell("nineteen"), Cell(2.0)}});
    RatiosSheet sheet = CalculateRatios(s);
    EXPECT_EQ(sheet.error, "Check data values for this error: ");
    auto labels = shown(sheet.texts);
    EXPECT_EQ(labels["Label11"], "11.00 ");
    EXPECT_EQ(labels["Label19"], "12.00  ");
    EXPECT_EQ(labels["Label42"], " Annual Earnings ");
    // The ratio, 10 / 2 = 5, could be worked out, but its label is written after the year's
    // caption and so keeps its blank.
    EXPECT_EQ(labels["Label22"], "  ");

    // More earnings rows than the table holds: a message, not a crash.
    loadModel(s, numbers({10, 12, 8}), {{Cell(std::int16_t{1995}), Cell(2.0)}});
    for (int row = 2; row <= 5; ++row) s.EarningsData(1, row) = Cell(1.0);
    // The count is set by hand beyond the rows filled above. The calculation trusts neither this
    // count nor the cells: it must return an error text instead of letting an exception reach the
    // caller.
    s.EarningsCount = 7;
    sheet = CalculateRatios(s);
    EXPECT_EQ(sheet.error, "Check data values for this error: ");
}

TEST(CalculateRatios, OneRecordOrNoneClearsTheSheet) {
    // Both sizes take the same path, since a change, a High or an average needs two records. The
    // earnings are passed in on purpose: two years would otherwise fill the change captions, and
    // they must stay off the sheet.
    for (const std::vector<double>& values : {std::vector<double>{}, std::vector<double>{42}}) {
        SharedState s;
        loadModel(s, numbers(values), {{Cell(std::int16_t{1995}), Cell(2.0)}, {Cell(std::int16_t{1994}), Cell(1.0)}},
                  10, "Second Fund");
        const RatiosSheet sheet = CalculateRatios(s);
        EXPECT_EQ(sheet.error, "");
        auto labels = shown(sheet.texts);
        EXPECT_EQ(labels["Label2"], "Second Fund");
        for (const std::string& label : kAverageLabels) EXPECT_EQ(labels[label], " ") << label;
        EXPECT_EQ(labels["Label16"], " ");
        EXPECT_EQ(labels["Label41"], "  ");
        EXPECT_EQ(labels["Label43"], "$   ");
        EXPECT_EQ(labels["Label42"], " Annual Earnings ");
        EXPECT_EQ(labels["Label23"], "");
        EXPECT_EQ(labels["Label10"], "");
        // The record count is the one number still shown, as " 0 Weeks (All)" or " 1 Weeks (All)".
        EXPECT_EQ(labels["Label52"], " " + std::to_string(values.size()) + " Weeks (All)");
        // No risk was judged, so the flag has no value, which differs from the false of a
        // calculated sheet.
        EXPECT_FALSE(sheet.riskInRed.has_value());
    }
}

TEST(CalculateRatios, AThousandEqualValues) {
    SharedState s;
    // A thousand records fill even the 104-value window, so none of the averages falls back to
    // .00. High and Low are equal, which makes the spread 0 / 5 and not an error.
    loadModel(s, std::vector<Cell>(1000, Cell(5.0)));
    auto labels = shown(CalculateRatios(s).texts);
    for (const std::string& label : kAverageLabels) EXPECT_EQ(labels[label], "5.00 ") << label;
    EXPECT_EQ(labels["Label16"], "Sideways ");
    EXPECT_EQ(labels["Label27"], ".00%");
    EXPECT_EQ(labels["Label37"], ".00%");
    EXPECT_EQ(labels["Label52"], " 1000 Weeks (All)");
}

TEST(ShowPeriodCaptions, WeeksOrDataValues) {
    SharedState s;
    loadModel(s, numbers({1, 2, 3}));
    // The count is raised without adding values, which shows that the captions depend on the count
    // and the mode and not on the records themselves.
    s.RecordCount = 25;
    auto weeks = shown(ShowPeriodCaptions(s));
    EXPECT_EQ(weeks["WeekPoints"], "Change to Data Values");
    EXPECT_EQ(weeks["Label4"], " 2 Weeks");
    // The window captions name fixed lengths, so 104 appears even with 25 records; the caption for
    // all records is the one that follows the count.
    EXPECT_EQ(weeks["Label28"], " 104 Weeks");
    EXPECT_EQ(weeks["Label52"], " 25 Weeks (All)");
    s.WeeksMode = 1;
    auto values = shown(ShowPeriodCaptions(s));
    EXPECT_EQ(values["WeekPoints"], "Change to Weeks");
    EXPECT_EQ(values["Label8"], " 26 Data values");
    EXPECT_EQ(values["Label34"], " 52 Data values");
    // The caption for all records says "Values" where the windows say "Data values", so one shared
    // unit word would not do for both.
    EXPECT_EQ(values["Label52"], " 25 Values (All)");
}

}  // namespace
