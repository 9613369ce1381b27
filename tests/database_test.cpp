// The database model without a window: the one way it becomes empty, a
// database replaced by a list of dated values (as an import gives it), and
// which edits count as a change.
#include "trend/Database.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "support/TestLocale.h"
#include "trend/TrendFile.h"

using namespace zel;

namespace {

// A database as an open leaves it: records, earnings, a title, a factor, a
// file, changes not yet saved.
SharedState filledDatabase() {
    SharedState s;
    // The first line of the text gives the number of records, the number of earnings rows, the
    // title and the factor. Here 2,1 announces one earnings row, 1996 with 1.25, and then two
    // numbered records.
    readTrendFile("2,1,\"Fund\",15\r\n1996,1.25\r\n1,#1996-03-15#,12.5\r\n2,#1996-03-08#,12.25\r\n", s);
    s.FileInMemory = "Fund.zlv";
    s.DataChanged = 1;
    return s;
}

TEST(DatabaseTest, EmptyingLeavesANewDatabaseWithNothingToSave) {
    // Each pass starts from a newly filled database, so nothing cleared for the first limit helps
    // the second. The limit passed sets the last row of the records only; the earnings end at row
    // 5 for both.
    for (const int lastRow : {kMenuLastRow, kFileLastRow}) {
        SCOPED_TRACE(lastRow);
        SharedState s = filledDatabase();
        emptyDatabase(s, lastRow);
        EXPECT_EQ(s.TrendData.ubound(1), 2);
        EXPECT_EQ(s.TrendData.ubound(2), lastRow);
        EXPECT_EQ(s.EarningsData.ubound(2), 5);
        EXPECT_TRUE(s.TrendData(1, 1).isEmpty());
        EXPECT_TRUE(s.EarningsData(0, 1).isEmpty());
        EXPECT_EQ(s.RecordCount, 0);
        EXPECT_EQ(s.EarningsCount, 0);
        EXPECT_EQ(s.DatabaseTitle, "");
        EXPECT_EQ(s.EarningsFactor, 10.0f);
        EXPECT_EQ(s.FileInMemory, "");
        EXPECT_EQ(s.DataChanged, 0);
    }
    // Erasing goes further than emptying: the arrays lose their dimensions altogether, so this
    // part asks dimensioned() and no upper bound.
    SharedState s = filledDatabase();
    eraseDatabase(s);
    EXPECT_FALSE(s.TrendData.dimensioned());
    EXPECT_FALSE(s.EarningsData.dimensioned());
    EXPECT_EQ(s.RecordCount, 0);
    EXPECT_EQ(s.DatabaseTitle, "");
}

TEST(DatabaseTest, DeleteAllEmptiesTheDatabaseButKeepsTheFactor) {
    SharedState s = filledDatabase();
    // The kept factor only shows because 15 differs from the 10 that emptyDatabase leaves behind.
    ASSERT_EQ(s.EarningsFactor, 15.0f);
    s.DialogStartName = "Fund.zlv";
    deleteAllRecords(s);
    EXPECT_EQ(s.EarningsFactor, 15.0f);
    EXPECT_EQ(s.TrendData.ubound(2), kFileLastRow);
    EXPECT_TRUE(s.TrendData(1, 1).isEmpty());
    EXPECT_TRUE(s.EarningsData(1, 1).isEmpty());
    EXPECT_EQ(s.RecordCount, 0);
    EXPECT_EQ(s.EarningsCount, 0);
    EXPECT_EQ(s.DatabaseTitle, "");
    EXPECT_EQ(s.FileInMemory, "");
    EXPECT_EQ(s.DialogStartName, "");  // the next save offers no name
}

TEST(DatabaseTest, ReplacingTheDatabaseByDatedValuesMakesAnUnsavedDatabaseOfThem) {
    const zeltest::TestLocale locale("en_US");
    SharedState s = filledDatabase();
    const std::vector<TrendRecord> records = {
        {makeDate(2025, 12, 19), 101.5}, {makeDate(2025, 12, 12), 99.25}, {makeDate(2025, 12, 5), 98}};
    replaceDatabase(s, records, "Prices");
    EXPECT_EQ(s.RecordCount, 3);
    EXPECT_EQ(s.TrendData.ubound(2), kFileLastRow);
    // The first index picks the column, 0 for the number, 1 for the date and 2 for the value, and
    // the second picks the record. So (2, 2) is the value of the second entry, 99.25, and the
    // list's own order is kept.
    EXPECT_EQ(s.TrendData(0, 1), Cell(std::int16_t{1}));
    EXPECT_EQ(s.TrendData(1, 1), Cell(makeDate(2025, 12, 19)));
    EXPECT_EQ(s.TrendData(2, 2), Cell(99.25));
    EXPECT_EQ(s.TrendData(0, 3), Cell(std::int16_t{3}));
    EXPECT_TRUE(s.TrendData(1, 4).isEmpty());
    EXPECT_EQ(s.EarningsCount, 0);
    EXPECT_TRUE(s.EarningsData(0, 1).isEmpty());
    EXPECT_EQ(s.DatabaseTitle, "Prices");
    EXPECT_EQ(s.EarningsFactor, 10.0f);
    EXPECT_EQ(s.FileInMemory, "");
    EXPECT_EQ(s.DataChanged, 1);
    EXPECT_EQ(writeTrendFile(s),
              "3,0,\"Prices\",10\r\n1,#2025-12-19#,101.5\r\n2,#2025-12-12#,99.25\r\n3,#2025-12-05#,98\r\n");

    // A full thousand is taken; one more is refused before anything changes.
    std::vector<TrendRecord> many(kMaxRecords, TrendRecord{makeDate(2000, 1, 7), 1});
    replaceDatabase(s, many, "Full");
    EXPECT_EQ(s.RecordCount, kMaxRecords);
    many.push_back(many.back());
    // The throw has to come before the old content is touched, which is why the count and the
    // title Full are checked again after the block. Without a throw, ADD_FAILURE reports it.
    try {
        replaceDatabase(s, many, "Too many");
        ADD_FAILURE() << "more records than the database holds were taken";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SubscriptOutOfRange);
    }
    EXPECT_EQ(s.RecordCount, kMaxRecords);
    EXPECT_EQ(s.DatabaseTitle, "Full");
}

TEST(DatabaseTest, OnlyAnEditThatChangesWhatIsSavedCountsAsAChange) {
    struct Case {
        const char* what;
        std::function<void(SharedState&)> edit;
        bool changed;
    };
    const Case cases[] = {
        {"another title", [](SharedState& s) { setDatabaseTitle(s, "Fund II"); }, true},
        {"the same title", [](SharedState& s) { setDatabaseTitle(s, "Fund"); }, false},
        {"another year", [](SharedState& s) { setEarnings(s, 0, 1, 1997); }, true},
        {"the same year as a double", [](SharedState& s) { setEarnings(s, 0, 1, 1996); }, false},
        {"a new earnings row", [](SharedState& s) { setEarnings(s, 1, 2, 0.5); }, true},
        {"an empty row left at 0", [](SharedState& s) { setEarnings(s, 1, 3, 0); }, false},
        {"a number over a text",
         [](SharedState& s) {
             // The text goes straight into the cell, past setEarnings. Writing 0 over it counts as
             // a change, while 0 into the empty row 3 above does not.
             s.EarningsData(1, 1) = "n/a";
             setEarnings(s, 1, 1, 0);
         },
         true},
        {"another factor", [](SharedState& s) { setEarningsFactor(s, 12); }, true},
        {"the same factor", [](SharedState& s) { setEarningsFactor(s, 15); }, false},
        {"earnings closed up", [](SharedState& s) { CollectEarnings(s); }, false},
        {"a record added", [](SharedState& s) { InsertRecord(s, "3/22/1996", 13); }, true},
        {"a record refused", [](SharedState& s) { InsertRecord(s, "someday", 13); }, false},
        {"a record corrected", [](SharedState& s) { StoreCorrection(s, 2, "3/8/1996", 12.3456); }, true},
    };
    // The record cases pass their dates as text. 3/22/1996 needs month-first reading, as there is
    // no month 22.
    const zeltest::TestLocale locale("en_US");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // filledDatabase leaves DataChanged at 1, so it is cleared before the edit; otherwise an
        // edit that changes nothing would still look like a change.
        SharedState s = filledDatabase();
        s.DataChanged = 0;
        c.edit(s);
        EXPECT_EQ(s.DataChanged, c.changed ? 1 : 0);
    }
}

TEST(DatabaseTest, ACorrectionGoesOnlyIntoARecord) {
    SharedState s = filledDatabase();
    // Records run from 1 to 2 here, so 0 and 3 are the nearest numbers outside them.
    for (const int number : {0, -1, 3}) {
        SCOPED_TRACE(number);
        try {
            StoreCorrection(s, number, "3/8/1996", 5);
            ADD_FAILURE() << "a correction was stored outside the records";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::SubscriptOutOfRange);
        }
        // Column 2 holds the values. Rows 0 and 3 are the cells the 5 would land in if the number
        // were checked only after the store.
        EXPECT_TRUE(s.TrendData(2, 0).isEmpty());
        EXPECT_TRUE(s.TrendData(2, 3).isEmpty());
    }
}

}  // namespace
