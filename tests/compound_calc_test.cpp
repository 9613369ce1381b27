// The annual compound rate calculator without its window: the rate and gain,
// the checks in their order, the entries' grid texts, chart values and
// printable text, the help text and the printed report.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "calculators/compound/CompoundRate.h"
#include "platform/Printer.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"

using namespace zel;
using zeltest::cur;
using zeltest::printedLines;

namespace {

using Row = std::vector<std::string>;

// A figure written with ".", read as written whatever the C library's locale.
double figure(const std::string& text) {
    double value = 0;
    // Success alone is not enough: "12.5x" parses as 12.5 without an error, and only the
    // comparison of end with the end of the text catches the leftover. A bad text is recorded as a
    // failure, yet a value is still returned.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
    return value;
}

// 80 characters in all, with a space on both sides of the 78 underscores; the trailing space is
// part of what is compared.
const std::string kSeparator = " " + std::string(78, '_') + " ";

// The shared state as FindComp leaves it after its load: empty boxes.
class CompoundState : public ::testing::Test {
protected:
    // The arrays get their bounds here, before setInputs or an entry indexes them. The symbol is
    // set as well because it appears in the expected amounts, such as "$1,000.00".
    CompoundState() {
        state.CurrencySymbol = "$";
        dimCompoundArrays(state);
    }
    // The slots are fixed: 1 is the cost, 2 the present or future value, 3 the term in years.
    // addCompoundEntry gets its figures through them and not as arguments.
    void setInputs(double cost, double value, double years) {
        state.InputValues(1) = cur(cost);
        state.InputValues(2) = cur(value);
        state.InputValues(3) = cur(years);
    }
    CompoundEntry add(double cost, double value, double years, const std::string& name = "") {
        setInputs(cost, value, years);
        return addCompoundEntry(state, name);
    }
    SharedState state;
};

// ---------------------------------------------------------------- rates

TEST_F(CompoundState, EntriesShowRateAndGain) {
    // All cases go into the same state, so they become rows 1 to 6. Tracing the first: 2000 / 1000
    // = 2, and 2 to the power 1/5 less 1 is 0.148698, shown as "14.870%" in the grid and
    // "14.8698%" in the printable text. The gain is (2000 - 1000) / 1000, or 100%. The loss works
    // alike: half the cost after 5 years gives -12.945% a year and -50% in all.
    struct {
        const char* what;
        double cost, value, years;
        Row cells;          // columns 1 .. 5 of the grid
        const char* chart;  // CompareValues(5, k): the rate in percent as currency
        const char* line;   // the figures line of the printable text
    } cases[] = {
        {"help example 1",
         1000,
         2000,
         5,
         {"5", "$1,000.00", "$2,000.00", "14.870%", "100.00%"},
         "14.8698",
         "    5           $1,000.00          $2,000.00           14.8698%       100.0000%"},
        {"help example 2",
         25000,
         200000,
         20,
         {"20", "$25,000.00", "$200,000.00", "10.957%", "700.00%"},
         "10.9569",
         "   20          $25,000.00        $200,000.00           10.9569%       700.0000%"},
        {"help example 3",
         500,
         1000,
         6,
         {"6", "$500.00", "$1,000.00", "12.246%", "100.00%"},
         "12.2462",
         "    6             $500.00          $1,000.00           12.2462%       100.0000%"},
        {"a loss",
         2000,
         1000,
         5,
         {"5", "$2,000.00", "$1,000.00", "-12.945%", "-50.00%"},
         "-12.9449",
         "    5           $2,000.00          $1,000.00          -12.9449%       -50.0000%"},
        {"equal cost and value",
         1500,
         1500,
         10,
         {"10", "$1,500.00", "$1,500.00", ".000%", ".00%"},
         "0",
         "   10           $1,500.00          $1,500.00             .0000%          .0000%"},
        {"a small rate shows no digit before the point",
         1000,
         1005,
         1,
         {"1", "$1,000.00", "$1,005.00", ".500%", ".50%"},
         "0.5",
         "    1           $1,000.00          $1,005.00             .5000%          .5000%"},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each entry appends to the same text, so the length beforehand marks where this entry's
        // part begins.
        const std::size_t before = state.GridTitles(1).size();
        const CompoundEntry entry = add(c.cost, c.value, c.years);
        // Stops the whole test, because a refused entry would shift the row number of the cases
        // after it.
        ASSERT_FALSE(entry.message);
        ++k;
        EXPECT_EQ(entry.row, k);
        EXPECT_EQ(state.ResultRows, k);
        // Column 0 holds the entry's name, which is empty here; the five cells of the case follow
        // it.
        Row expected = {""};
        expected.insert(expected.end(), c.cells.begin(), c.cells.end());
        EXPECT_EQ(entry.cells, expected);
        EXPECT_EQ(state.CompareValues(5, k).toDouble(), figure(c.chart));
        // An unnamed entry is a line break, the figures, an empty line and the separator. There is
        // no line where the name would be.
        EXPECT_EQ(state.GridTitles(1).substr(before), "\r\n" + std::string(c.line) + "\r\n\r\n" + kSeparator + "\r\n");
        // This checks the table's own text: fields of 5, 14, 14, 12 and 12 characters with gaps of
        // 6, 5, 7 and 4 make 79, so a miscounted space in an expected line shows up here.
        EXPECT_EQ(std::string(c.line).size(), 5u + 6 + 14 + 5 + 14 + 7 + 12 + 4 + 12);
    }
    EXPECT_EQ(state.CompareLabels(0, 1), "Row  1");
    EXPECT_EQ(state.CompareLabels(0, 6), "Row  6");
    // Nothing else of the chart arrays is written.
    EXPECT_EQ(state.CompareLabels(1, 1), "");
    EXPECT_TRUE(state.CompareValues(4, 1).isZero());
}

// Rate and gain are fractions, not percentages: 0.1487 stands for 14.87% and 1.0 for 100%. The
// tight tolerance shows that the rate is not rounded to the four decimals that the printable text
// shows.
TEST(CompoundSteps, RateInDoublePrecision) {
    const CompoundRate r = compoundRate(cur(1000), cur(2000), cur(5));
    EXPECT_NEAR(r.rate, 0.148698354997035, 1e-15);
    EXPECT_DOUBLE_EQ(r.gain, 1.0);
}

// The name goes to two places: unchanged into cell 0, and with a leading space onto a line of its
// own above the figures.
TEST_F(CompoundState, ANamedEntryPrintsItsNameFirst) {
    const CompoundEntry entry = add(1000, 2000, 5, "Mutual Fund");
    EXPECT_EQ(entry.cells[0], "Mutual Fund");
    EXPECT_EQ(
        state.GridTitles(1),
        "\r\n Mutual Fund\r\n    5           $1,000.00          $2,000.00           14.8698%       100.0000%\r\n\r\n" +
            kSeparator + "\r\n");
}

// ---------------------------------------------------------------- the checks

TEST_F(CompoundState, ChecksRunInTheirOrder) {
    // The order is the term limit, then empty boxes, then the number of entries. Rows that break
    // two rules at once prove it: 70 years without a cost must report the years, and empty boxes
    // with 23 entries must report the boxes.
    struct {
        const char* what;
        double cost, value, years;
        int entriesBefore;
        const char* message;
        const char* title;  // nullptr: the form's caption
    } cases[] = {
        {"61 years", 1000, 2000, 61, 0, "Wrong entry, 60 Years limit.", nullptr},
        {"70 years with no cost: the years first", 0, 2000, 70, 0, "Wrong entry, 60 Years limit.", nullptr},
        {"70 years with 23 entries: the years first", 1000, 2000, 70, 23, "Wrong entry, 60 Years limit.", nullptr},
        {"no cost", 0, 2000, 5, 0, "All three boxes must contain figures", "Help"},
        {"no value", 1000, 0, 5, 0, "All three boxes must contain figures", "Help"},
        {"no term", 1000, 2000, 0, 0, "All three boxes must contain figures", "Help"},
        {"no figures with 23 entries: the figures first", 0, 0, 0, 23, "All three boxes must contain figures", "Help"},
        {"the 24th entry", 1000, 2000, 5, 23, "Limit of 23 entries", "Help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the count directly stands in for adding 23 entries; the limit is judged by this
        // number.
        state.ResultRows = static_cast<std::int16_t>(c.entriesBefore);
        // A marker text: if a refused entry appended anything or cleared the text, the comparison
        // below would fail.
        state.GridTitles(1) = "kept";
        const CompoundEntry entry = add(c.cost, c.value, c.years);
        ASSERT_TRUE(entry.message);
        EXPECT_STREQ(entry.message.text, c.message);
        if (c.title == nullptr) {
            EXPECT_EQ(entry.message.title, nullptr);
        } else {
            EXPECT_STREQ(entry.message.title, c.title);
        }
        EXPECT_EQ(state.ResultRows, c.entriesBefore);
        EXPECT_EQ(state.GridTitles(1), "kept");
        EXPECT_TRUE(entry.cells.empty());
    }
}

// The accepted side of both limits: a term of exactly 60 years and the 23rd entry still pass. The
// first entry is the 60-year one, so the loop starts at row 2.
TEST_F(CompoundState, SixtyYearsAndTwentyThreeEntriesAreAccepted) {
    EXPECT_FALSE(add(1000, 2000, 60).message);
    for (int k = 2; k <= 23; ++k) {
        const CompoundEntry entry = add(1000, 2000, 5);
        ASSERT_FALSE(entry.message) << k;
        EXPECT_EQ(entry.row, k);
    }
    // The label has two spaces before the number for two digits as well, so the number is not
    // padded to a width.
    EXPECT_EQ(state.CompareLabels(0, 23), "Row  23");
    EXPECT_STREQ(add(1000, 2000, 5).message.text, "Limit of 23 entries");
    EXPECT_EQ(state.ResultRows, 23);
}

// The inputs fit a currency themselves, but 900000000000000 / 0.0001 over one year gives a rate of
// about 9 × 10^18, and the percentage is a hundred times that. The error must leave no half-made
// entry: the count stays 1, slot 2 stays empty and the text is unchanged.
TEST_F(CompoundState, AFailedEntryRecordsNothing) {
    add(1000, 2000, 5);
    const std::string text = state.GridTitles(1);
    // 100 × R does not fit a currency.
    setInputs(0.0001, 900000000000000, 1);
    try {
        addCompoundEntry(state, "too much");
        // Without this line a call that returned normally would leave the try block unnoticed, and
        // the kind of error would never be checked.
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Overflow);
    }
    EXPECT_EQ(state.ResultRows, 1);
    EXPECT_EQ(state.CompareLabels(0, 2), "");
    EXPECT_TRUE(state.CompareValues(5, 2).isZero());
    EXPECT_EQ(state.GridTitles(1), text);
}

// ---------------------------------------------------------------- help

TEST(CompoundHelp, Lines) {
    const std::vector<std::string> lines = compoundHelpLines("\xC2\xA3");
    // All 29 lines start empty and only those with text are filled in, so the comparison also
    // covers the blank lines between paragraphs.
    Row expected(29);
    expected[1] = " To compare different investments on an annual compound yield basis.";
    expected[3] = " Enter the Cost of your Investment, then the Present or Future Value and";
    expected[4] = " the term in years it has or will be held. Change any entry and Calculate again.";
    // The literal is split after the symbol because a hexadecimal escape takes in every hex digit
    // that follows: written in one piece, the 1 of "1,000.00" would become part of the escape.
    expected[6] =
        " Example 1. Amount invested in Mutual Fund = \xC2\xA3"
        "1,000.00, 5 years later with";
    expected[7] =
        " all dividends and capital gains reinvested it is worth \xC2\xA3"
        "2,000.00 for an annual";
    expected[8] = " compound growth rate of 14.8698%.";
    // Only the first amount of this example carries the currency symbol; the 200,000 stands
    // without it.
    expected[10] =
        " Example 2. House bought for \xC2\xA3"
        "25,000.00, 20 years ago now worth 200,000";
    expected[11] = " for an annual compound growth rate of 10.9569%.";
    expected[13] =
        " Example 3. Stripped Bond with a redemption value of \xC2\xA3"
        "1,000.00 in 6 years";
    expected[14] =
        " bought for \xC2\xA3"
        "500.00. Annual compound growth rate = 12.2462%.";
    expected[28] = std::string(50, ' ') + "End";
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(compoundHelpText("$").substr(0, 4), "\r\n T");
}

// ---------------------------------------------------------------- report

class CompoundReport : public CompoundState, public zeltest::PrintToPdfs {};

// Both report tests build their expected lines around this block, so a changed heading is
// corrected once, here.
const std::vector<std::string> kHead = {
    "",
    "                          Annual Compounding Comparisons",
    "",
    "",
    " Term in          Cost of         Current or      Compounded at   Total Rate(%)",
    "  Years        Investment       Future Value     Annual Rate(%)     over Period",
    " ______________________________________________________________________________",
};

TEST_F(CompoundReport, EntriesPrintWithTheirNamesAndSeparators) {
    add(1000, 2000, 5, "Mutual Fund");
    add(2000, 1000, 5);
    printCompoundReport(state);
    std::vector<std::string> expected = kHead;
    // These are the stored texts of both entries, split at their line breaks. The empty line after
    // the first separator comes from the break that opens the second entry, and the last empty
    // line from the break that closes it.
    expected.insert(expected.end(),
                    {
                        "",
                        " Mutual Fund",
                        "    5           $1,000.00          $2,000.00           14.8698%       100.0000%",
                        "",
                        kSeparator,
                        "",
                        "    5           $2,000.00          $1,000.00          -12.9449%       -50.0000%",
                        "",
                        kSeparator,
                        "",
                    });
    EXPECT_EQ(printedLines(), expected);
    // The text stays for the next report.
    printCompoundReport(state);
    // The same lines again, not twice as many: printing must neither use up the entries' text nor
    // add to it.
    EXPECT_EQ(printedLines(), expected);
}

TEST_F(CompoundReport, WithoutEntriesOnlyTheHeadings) {
    state.PrinterFontChoice = 6;
    printCompoundReport(state);
    // With this font choice an empty line is expected ahead of the headings, which the report
    // above does not have. The empty line at the end is all that the empty text of the entries
    // leaves.
    std::vector<std::string> expected = {""};
    expected.insert(expected.end(), kHead.begin(), kHead.end());
    expected.push_back("");
    EXPECT_EQ(printedLines(), expected);
}

}  // namespace
