// The record listing of the trend database, line for line from its printed
// transcript: the first and the continuation heads, the earnings beside the
// first records, the page breaks, and the question before it prints.
#include "trend/TrendPrintouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "support/FormDriving.h"
#include "support/TestLocale.h"
#include "support/TrendModel.h"

using namespace zel;
using platform::MsgResult;
using zeltest::EarningsRow;
using zeltest::loadModel;
using zeltest::numbers;

namespace {

// The tests fill the state, print it and check the text transcript of the last printout, mostly
// line for line, so a single shifted column or blank line fails them.
class DatabaseListing : public ::testing::Test, public zeltest::PrintToPdfs {
protected:
    // Both heads are 7 lines long, so 59 lines leave room for 52 records. The blank line and the
    // page number come on top of the 59, which gives a full page 61 transcript lines.
    DatabaseListing() { state.LinesPerPage = 59; }
    // The result is a copy, so pages() has to be called again after another printout.
    static std::vector<std::vector<std::string>> pages() { return platform::printer().lastTranscript(); }
    // The record line of row r as the test model holds it (values 100 + r, dates a week apart).
    static std::string recordLine(int r, const std::string& right = "") {
        const Date date{makeDate(1996, 3, 15).serial - 7 * (r - 1)};
        // Each column is right-aligned and padded to a fixed place: the week ends at column 12,
        // the date at 29 and the value at 43.
        std::string line = std::string(9, ' ') + RightJustify(std::to_string(r), 3);
        line.resize(19, ' ');
        line += RightJustify(formatDate(date, "Short Date"), 10);
        line.resize(31, ' ');
        line += RightJustify(formatNumber(100.0 + r, "####,,###.00"), 12);
        return line + right;
    }
    void model(int records, const std::vector<EarningsRow>& earnings = {}) {
        // The values follow the same 100 + r rule as recordLine, so the two must change together.
        std::vector<double> values;
        for (int r = 1; r <= records; ++r) values.push_back(100 + r);
        loadModel(state, numbers(values), earnings, 10, "Growth Fund");
    }
    zeltest::TestLocale locale{"en_US"};
    SharedState state;
};

// Only the first page carries the Year and Earnings columns.
const std::vector<std::string> kFirstHead = {
    "",
    "                             Growth Fund",
    "",
    "",
    "         Week          Date            Data           Year      Earnings",
    "         _______________________________________________________________",
    "",
};
const std::vector<std::string> kNextHead = {
    "", "                                  Growth Fund", "",
    "", "         Week          Date            Data",   "         __________________________________",
    "",
};

TEST_F(DatabaseListing, SixtyRecordsMakeTwoPages) {
    // The 60 records split into 52 and 8. The last page stops after its last record, without a
    // page number.
    model(60);
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 2u);
    std::vector<std::string> first = kFirstHead;
    for (int r = 1; r <= 52; ++r) first.push_back(recordLine(r));
    first.push_back("");
    first.push_back(std::string(39, ' ') + "Page 1");
    EXPECT_EQ(pages()[0], first);
    std::vector<std::string> second = kNextHead;
    for (int r = 53; r <= 60; ++r) second.push_back(recordLine(r));
    EXPECT_EQ(pages()[1], second);
    // Holds the helper itself to a literal line, since the other checks build their expected text
    // with it.
    EXPECT_EQ(recordLine(1), "           1        3/15/1996        101.00");
}

// The break comes after record 52 even though no record 53 follows.
TEST_F(DatabaseListing, AFullFirstPageIsFollowedByAHeadAlone) {
    model(52);
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(pages()[0].back(), std::string(39, ' ') + "Page 1");
    EXPECT_EQ(pages()[1], kNextHead);
}

TEST_F(DatabaseListing, EarningsBesideTheFirstRecords) {
    // Earnings row n prints beside record n.
    model(3, {{Cell(std::int16_t{1995}), Cell(1.25)},
              {Cell(std::int16_t{1994}), Cell(1.1)},
              {Cell(std::int16_t{0}), Cell(0.95)},
              {Cell(std::int16_t{1992}), Cell(0.9)},
              {Cell(std::int16_t{1991}), Cell(1234.5)}});
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 1u);
    std::vector<std::string> expected = kFirstHead;
    expected.push_back(recordLine(1, "           1995          1.25"));
    expected.push_back(recordLine(2, "           1994          1.10"));
    // A year of 0 leaves the right half blank; rows 4 and 5 have no record beside them.
    expected.push_back(recordLine(3));
    EXPECT_EQ(pages()[0], expected);

    // An empty year blanks the right half as a 0 does, whatever the value beside it, and does not
    // stop later rows: row 5 still prints. Record 6 has no earnings row.
    model(
        6,
        {{Cell(), Cell(2.0)}, {Cell(std::int16_t{1994}), Cell(1.1)}, {}, {}, {Cell(std::int16_t{1991}), Cell(1234.5)}});
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 1u);
    // Seven head lines come first, so record r stands at index 6 + r.
    EXPECT_EQ(pages()[0][7], recordLine(1));
    EXPECT_EQ(pages()[0][8], recordLine(2, "           1994          1.10"));
    EXPECT_EQ(pages()[0][11], recordLine(5, "           1991      1,234.50"));
    EXPECT_EQ(pages()[0][12], recordLine(6));
}

TEST_F(DatabaseListing, AShorterPageLength) {
    // Ten lines less 7 for the head leave 3 records a page, so 7 records split into 3, 3 and 1.
    state.LinesPerPage = 10;
    model(7);
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 3u);
    EXPECT_EQ(pages()[0].size(), 7u + 3u + 2u);
    EXPECT_EQ(pages()[1].back(), std::string(39, ' ') + "Page 2");
    EXPECT_EQ(pages()[2].back(), recordLine(7));
    // Without a page length the fallback page of 59 lines holds 52 records.
    state.LinesPerPage = 0;
    model(53);
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(pages()[1].back(), recordLine(53));
}

TEST_F(DatabaseListing, PrintDatabaseAsksFirst) {
    // Without records the advisory replaces the question.
    model(0);
    PrintDatabase(state);
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, "No Data to Print");
    EXPECT_EQ(messages.last().title, "Advisory");
    model(2);
    PrintDatabase(state);  // answered No
    EXPECT_EQ(messages.last().text, "Continue with Printout.");
    EXPECT_EQ(messages.last().title, "Printer");
    EXPECT_FALSE(std::filesystem::exists(folder.file("Printouts")));
    messages.answer(MsgResult::Yes);
    PrintDatabase(state);
    ASSERT_EQ(pages().size(), 1u);
    // Seven head lines and two records; a last page has no number.
    EXPECT_EQ(pages()[0].size(), 9u);
    EXPECT_TRUE(std::filesystem::exists(platform::printer().lastDestination()));
    EXPECT_FALSE(platform::hourglassShown());
}

}  // namespace
