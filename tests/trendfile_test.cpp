// The trend data file and the sort, without a window: reading and writing
// back, the damaged files, the limits, the dates under other locales, the
// safe write, and the order the sort leaves.
#include "trend/TrendFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "support/DatabaseMenu.h"
#include "support/Fixture.h"
#include "support/Permissions.h"
#include "support/TestLocale.h"

using namespace zel;

namespace {

const std::string& kExample = zeltest::kExampleDatabase;

// A file of n weekly records, newest first, ending on 1 March 1996.
std::string recordsFile(int n, int earnings = 0) {
    // The header announces both counts, then come the earnings rows and the records, each line
    // ending in CR LF. The text is in the exact form the writer produces, so a test can compare
    // bytes after a round trip.
    std::string out = std::to_string(n) + "," + std::to_string(earnings) + ",\"Fund\",10\r\n";
    for (int e = 1; e <= earnings; ++e) out += std::to_string(2000 - e) + ",1.5\r\n";
    const Date last = makeDate(1996, 3, 1);
    for (int r = 1; r <= n; ++r) {
        int y = 0, m = 0, d = 0;
        // Row 1 gets the latest date and row n lands on 1 March 1996 itself: with n = 3 the
        // offsets are 14, 7 and 0 days.
        splitDate(Date{last.serial + 7 * (n - r)}, y, m, d);
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", y, m, d);
        // The values run from 10.5 to 16.5 and always have a fraction, so they are read as doubles
        // and not as whole numbers.
        out += std::to_string(r) + ",#" + date + "#," + std::to_string(10 + r % 7) + ".5\r\n";
    }
    return out;
}

class TrendFileTest : public ::testing::Test {
protected:
    zeltest::TestLocale locale{"C"};
    SharedState state;
};

// Cells are addressed as (column, row) with rows counted from 1: week, date and value for a
// record, year and amount for earnings. The record table reaches row 1000 however few records the
// file holds, and the rows after the last record stay empty.
TEST_F(TrendFileTest, TheExampleReadsIntoTheModelAndWritesBackToTheSameBytes) {
    readTrendFile(kExample, state);
    EXPECT_EQ(state.RecordCount, 3);
    EXPECT_EQ(state.EarningsCount, 2);
    EXPECT_EQ(state.DatabaseTitle, "Growth Fund");
    EXPECT_EQ(state.EarningsFactor, 10.0f);
    EXPECT_EQ(state.TrendData.ubound(2), 1000);
    EXPECT_EQ(state.EarningsData(0, 1), Cell(std::int16_t{1996}));
    EXPECT_EQ(state.EarningsData(1, 2), Cell(1.1));
    EXPECT_EQ(state.TrendData(0, 2), Cell(std::int16_t{2}));
    EXPECT_EQ(state.TrendData(1, 1), Cell(makeDate(1996, 3, 15)));
    EXPECT_EQ(state.TrendData(2, 3), Cell(std::int16_t{12}));
    EXPECT_TRUE(state.TrendData(1, 4).isEmpty());
    EXPECT_TRUE(firstDatesReadable(state));
    // Compares bytes, so number forms, quotes and line ends must all come back unchanged.
    EXPECT_EQ(writeTrendFile(state), kExample);
}

TEST_F(TrendFileTest, FieldsReadInEveryFormTheFileMayHold) {
    struct Case {
        const char* name;
        std::string text;
        Cell week, date, value;
        std::string title;
    };
    // How a field is written decides the kind of cell it becomes. Whole numbers that fit 16 bits
    // become integers, while 40000 and 1e2 become doubles. Quoted fields stay text even when they
    // look like dates, nothing between two commas gives an empty cell, and an unquoted 12abc is
    // kept whole as text instead of being cut to 12.
    const Case cases[] = {
        {"LF line ends", "1,0,\"T\",10\n7,#1996-3-5#,.5\n", std::int16_t{7}, makeDate(1996, 3, 5), 0.5, "T"},
        {"blanks before fields", "  1, 0,  \"T\" ,\t10\r\n 7 , #1996-03-05#,  0.5 \r\n", std::int16_t{7},
         makeDate(1996, 3, 5), 0.5, "T"},
        {"empty fields", "1,0,\"\",10\r\n,#1996-03-05#,\r\n", Cell(), makeDate(1996, 3, 5), Cell(), ""},
        {"text dates and values", "1,0,\"A, B\",10\r\n\"x\",\"3/5/1996\",\"abc\"\r\n", "x", "3/5/1996", "abc", "A, B"},
        {"negative and large numbers", "1,0,T,10\r\n-3,#1996-03-05#,-1234567.125\r\n", std::int16_t{-3},
         makeDate(1996, 3, 5), -1234567.125, "T"},
        {"a whole number beyond 16 bits", "1,0,\"T\",10\r\n40000,#1996-03-05#,1e2\r\n", 40000.0, makeDate(1996, 3, 5),
         100.0, "T"},
        {"a bare word is a text", "1,0,\"T\",10\r\n1,#1996-03-05#,12abc\r\n", std::int16_t{1}, makeDate(1996, 3, 5),
         "12abc", "T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, so that no cell left by an earlier file can satisfy a check.
        SharedState s;
        readTrendFile(c.text, s);
        EXPECT_EQ(s.RecordCount, 1);
        EXPECT_EQ(s.DatabaseTitle, c.title);
        EXPECT_EQ(s.TrendData(0, 1), c.week);
        EXPECT_EQ(s.TrendData(1, 1), c.date);
        EXPECT_EQ(s.TrendData(2, 1), c.value);
    }
}

TEST_F(TrendFileTest, DamagedFilesAreRefused) {
    // A first field of 200000 digits must end as an overflow of the record count, not as a failure
    // of the reader itself.
    std::string longLine(200000, '9');
    std::string garbage;
    // As 131 is odd, the sequence passes through all 256 byte values before it repeats, so the
    // 4096 bytes hold each value 16 times and are the same on every run. The first two are 7 and
    // 138, which make no number for the record count.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
    struct Case {
        const char* name;
        std::string text;
        ErrorKind kind;
    };
    // The kind of error matters as well as the refusal. Counts must be whole, unquoted and not
    // negative; 40000 exceeds the 16-bit limit of 32767, while 1001 fits 16 bits but not the
    // table. The cut of 19 bytes is the length of a line such as 3,#1996-03-01#,12 with its CR LF,
    // so one announced record is lacking. A title without its closing quote swallows the rest of
    // the file and ends as input past the end.
    const Case cases[] = {
        {"empty file", "", ErrorKind::InputPastEndOfFile},
        {"header only", "3,0,\"T\",10\r\n", ErrorKind::InputPastEndOfFile},
        {"more records announced than held", kExample.substr(0, kExample.size() - 19), ErrorKind::InputPastEndOfFile},
        {"more earnings announced than held", "0,2,\"T\",10\r\n1996,1\r\n", ErrorKind::InputPastEndOfFile},
        {"negative record count", "-1,0,\"T\",10\r\n", ErrorKind::TypeMismatch},
        {"fractional record count", "2.5,0,\"T\",10\r\n", ErrorKind::TypeMismatch},
        {"count too large for 16 bits", "40000,0,\"T\",10\r\n", ErrorKind::Overflow},
        {"1001 records", recordsFile(1001), ErrorKind::SubscriptOutOfRange},
        {"six earnings rows", recordsFile(3, 6), ErrorKind::SubscriptOutOfRange},
        {"text as a count", "three,0,\"T\",10\r\n", ErrorKind::TypeMismatch},
        {"quoted count", "\"3\",0,\"T\",10\r\n", ErrorKind::TypeMismatch},
        {"text as the factor", "0,0,\"T\",ten\r\n", ErrorKind::TypeMismatch},
        {"factor too large for a single", "0,0,\"T\",1e39\r\n", ErrorKind::Overflow},
        {"unterminated title", "1,0,\"Growth Fund,10\r\n1,#1996-03-15#,12\r\n", ErrorKind::InputPastEndOfFile},
        {"unterminated value", "1,0,\"T\",10\r\n1,#1996-03-15#,\"12\r\n", ErrorKind::InputPastEndOfFile},
        {"date field that is no date", "1,0,\"T\",10\r\n1,#1996-02-30#,12\r\n", ErrorKind::TypeMismatch},
        {"date field with too many digits", "1,0,\"T\",10\r\n1,#99999999999-01-01#,12\r\n", ErrorKind::TypeMismatch},
        {"date field in a short form", "1,0,\"T\",10\r\n1,#3/15/1996#,12\r\n", ErrorKind::TypeMismatch},
        {"unclosed date field", "1,0,\"T\",10\r\n1,#1996-03-15,12\r\n", ErrorKind::TypeMismatch},
        {"number too large for a double", "1,0,\"T\",10\r\n1,#1996-03-15#,1e999\r\n", ErrorKind::Overflow},
        {"binary garbage", garbage, ErrorKind::TypeMismatch},
        {"very long line", longLine, ErrorKind::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedState s;
        try {
            readTrendFile(c.text, s);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), c.kind);
        }
    }
}

// The largest file that is accepted: one more record or one more earnings row is refused in the
// test above.
TEST_F(TrendFileTest, AThousandRecordsOpenAndWriteBack) {
    const std::string file = recordsFile(1000, 5);
    readTrendFile(file, state);
    EXPECT_EQ(state.RecordCount, 1000);
    EXPECT_EQ(state.EarningsCount, 5);
    EXPECT_EQ(writeTrendFile(state), file);
}

TEST_F(TrendFileTest, WhatTheEntryFormHoldsIsWrittenAndOpensBackUnchanged) {
    // The typed dates below are month first, so the locale must be set before the writer reads
    // them.
    locale.set("en_US");
    // The tables get their size before any cell is filled.
    dimensionTrendTables(state, kMenuLastRow);
    state.RecordCount = 3;
    state.EarningsCount = 1;
    // A double quote would end the title field early, so the writer turns it into a single quote.
    // The title therefore does not come back as typed, but it stays the same in later round trips.
    state.DatabaseTitle = "The \"Best\" Fund";
    state.EarningsFactor = 12.5f;
    // A whole double is written without a decimal point, as 1996.
    state.EarningsData(0, 1) = 1996.0;
    state.EarningsData(1, 1) = 0.75;
    // Typed records: text dates, double values; a corrected one keeps four decimals.
    const Cell dates[] = {"3/15/1996", "3/8/1996", "3/1/1996"};
    const double values[] = {12.34, 0.05, 12.3456};
    for (int r = 1; r <= 3; ++r) {
        state.TrendData(0, r) = static_cast<std::int16_t>(r);
        state.TrendData(1, r) = dates[r - 1];
        state.TrendData(2, r) = values[r - 1];
    }
    // The text dates go out in the file's own year-month-day form, whatever the locale they were
    // typed under.
    const std::string written = writeTrendFile(state);
    EXPECT_EQ(written,
              "3,1,\"The 'Best' Fund\",12.5\r\n1996,0.75\r\n1,#1996-03-15#,12.34\r\n2,#1996-03-08#,0.05\r\n"
              "3,#1996-03-01#,12.3456\r\n");
    // Under another locale the same file opens with the same days and writes the same bytes.
    locale.set("de_DE");
    SharedState back;
    readTrendFile(written, back);
    EXPECT_EQ(back.DatabaseTitle, "The 'Best' Fund");
    EXPECT_TRUE(firstDatesReadable(back));
    // Only the display follows the locale: 8 March now shows day first with dots, while the file
    // written next is the same.
    EXPECT_EQ(back.TrendData(1, 2).toText(), "08.03.1996");
    EXPECT_EQ(back.TrendData(2, 3), Cell(12.3456));
    EXPECT_EQ(writeTrendFile(back), written);
}

TEST_F(TrendFileTest, ARecordDateThatIsNoDateCannotBeWritten) {
    readTrendFile(kExample, state);
    // The title, the counts and the first two records are still good; one unreadable date is
    // enough to make the whole write throw.
    state.TrendData(1, 3) = "next week";
    EXPECT_THROW(writeTrendFile(state), RuntimeError);
}

TEST_F(TrendFileTest, TheFirstThreeDatesMustReadAsDates) {
    // Day first, so 03/15/1996 would need a month 15. It counts as unreadable and is not retried
    // month first.
    locale.set("en_GB");
    struct Case {
        const char* dates[4];
        bool readable;
    };
    const Case cases[] = {
        {{"15/03/1996", "08/03/1996", "01/03/1996", "x"}, true},  // the fourth is not looked at
        {{"15/03/1996", "08/03/1996", "03/15/1996", "01/03/1996"}, false},
        {{"1996-03-15", "", "01/03/1996", "01/03/1996"}, false},
    };
    for (const Case& c : cases) {
        SharedState s;
        dimensionTrendTables(s, kFileLastRow);
        // Four records, so the fourth row is within the count and is still passed over.
        s.RecordCount = 4;
        for (int r = 1; r <= 4; ++r) s.TrendData(1, r) = c.dates[r - 1];
        EXPECT_EQ(firstDatesReadable(s), c.readable) << c.dates[2];
    }
}

// ---------------------------------------------------------------- the safe write

TEST(DataFilesTest, AFailedWriteLeavesTheOldFileAsItWas) {
    zeltest::TempFolder folder;
    const std::string path = folder.file("Fund.zlv");
    ASSERT_TRUE(writeDataFile(path, "old"));
    EXPECT_EQ(readDataFile(path).value(), "old");
    // The second write replaces the whole content of an existing file.
    ASSERT_TRUE(writeDataFile(path, "new"));
    EXPECT_EQ(readDataFile(path).value(), "new");
    // A folder where no file can be made: nothing changes.
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        // Root is not held back by permission bits, so the write is tried as an ordinary user. The
        // block ends this before the folder's permissions are restored.
        zeltest::AsOrdinaryUser ordinary;
        EXPECT_FALSE(writeDataFile(path, "newer"));
    }
    // Without its write permission back, the folder could not take the files written further down.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(readDataFile(path).value(), "new");
    // A missing parent folder is not created, and a path that names a folder is refused; both give
    // false and do not throw.
    EXPECT_FALSE(writeDataFile(folder.file("missing/Fund.zlv"), "x"));
    EXPECT_FALSE(writeDataFile(folder.path().string(), "x"));
    // No temporary file is left behind.
    int files = 0;
    // Counts only Fund.zlv, so it has to run before bom.zlv is added to the same folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
    // A missing file gives no value, which keeps it apart from a file that is empty.
    EXPECT_FALSE(readDataFile(folder.file("none.zlv")).has_value());
    // The literal is split after the byte order mark because a hex escape takes in all hex digits
    // that follow, and the zeros would become part of \xBF.
    folder.write("bom.zlv",
                 "\xEF\xBB\xBF"
                 "0,0,\"T\",10\r\n");
    EXPECT_EQ(readDataFile(folder.file("bom.zlv")).value(), "0,0,\"T\",10\r\n");
}

TEST(DataFilesTest, AFileFromAnotherProgramReadsAsItsCharacters) {
    // A title typed under Windows-1252 ("\xA3" is the pound sign) and the same title in UTF-8.
    zeltest::TempFolder folder;
    // A lone A3 byte is not valid UTF-8, so the text is taken as Windows-1252 and the sign becomes
    // the two bytes C2 A3. The second file already holds those bytes and must not be converted
    // again.
    folder.write("cp1252.zlv", "0,0,\"Fonds \xA3\",10\r\n");
    folder.write("utf8.zlv", "0,0,\"Fonds \xC2\xA3\",10\r\n");
    for (const char* name : {"cp1252.zlv", "utf8.zlv"}) {
        SharedState s;
        readTrendFile(readDataFile(folder.file(name)).value(), s);
        EXPECT_EQ(s.DatabaseTitle, "Fonds \xC2\xA3") << name;
    }
}

// ---------------------------------------------------------------- the sort

class SortTest : public ::testing::Test {
protected:
    void SetUp() override { dimensionTrendTables(state, kFileLastRow); }
    zeltest::TestLocale locale{"en_US"};
    void records(const std::vector<Cell>& dates) {
        state.RecordCount = static_cast<std::int16_t>(dates.size());
        for (int r = 1; r <= state.RecordCount; ++r) {
            // The week number and the value both record the starting row: the record put in row 3
            // is week 3 with value 30. After a sort, rows() thus shows where each record came from
            // and whether its cells moved together.
            state.TrendData(0, r) = static_cast<std::int16_t>(r);
            state.TrendData(1, r) = dates[static_cast<std::size_t>(r - 1)];
            state.TrendData(2, r) = 10.0 * r;
        }
    }
    // Week number and value of each row, in row order.
    std::vector<std::pair<int, double>> rows() {
        std::vector<std::pair<int, double>> out;
        for (int r = 1; r <= state.RecordCount; ++r)
            out.emplace_back(state.TrendData(0, r).toDouble(), state.TrendData(2, r).toDouble());
        return out;
    }
    SharedState state;
};

TEST_F(SortTest, RowsEndNewestFirstWithTheirOwnWeekNumbersAndValues) {
    // Text dates and date cells are mixed on purpose: they must compare as days, not as text.
    records({"3/1/1996", makeDate(1996, 3, 15), "3/8/1996"});
    sortRecordsByDate(state);
    EXPECT_EQ(cellDate(state.TrendData(1, 1)), makeDate(1996, 3, 15));
    EXPECT_EQ(cellDate(state.TrendData(1, 3)), makeDate(1996, 3, 1));
    EXPECT_EQ(rows(), (std::vector<std::pair<int, double>>{{2, 20}, {3, 30}, {1, 10}}));
}

TEST_F(SortTest, EqualDatesStayTogetherInTheOrderTheGapsGive) {
    // Four records of one day behind a newer one: the gap-2 pass and the gap-1
    // pass decide where each equal record ends.
    records({"3/1/1996", "3/1/1996", "3/8/1996", "3/1/1996", "3/1/1996"});
    sortRecordsByDate(state);
    EXPECT_EQ(rows(), (std::vector<std::pair<int, double>>{{3, 30}, {2, 20}, {1, 10}, {4, 40}, {5, 50}}));
    // A gap of 3 exchanges rows 1 and 4, then rows 3 and 6, giving 4, 2, 6, 1, 5, 3. The dates are
    // then in order and the gap-1 pass changes nothing.
    records({"3/1/1996", "3/8/1996", "3/1/1996", "3/15/1996", "3/1/1996", "3/8/1996"});
    sortRecordsByDate(state);
    EXPECT_EQ(rows(), (std::vector<std::pair<int, double>>{{4, 40}, {2, 20}, {6, 60}, {1, 10}, {5, 50}, {3, 30}}));
}

TEST_F(SortTest, AnOrderedDatabaseAndOneRecordAreLeftAsTheyAre) {
    // The two equal dates in the middle would change places if the sort exchanged on equality.
    records({"3/15/1996", "3/8/1996", "3/8/1996", "3/1/1996"});
    const auto before = rows();
    sortRecordsByDate(state);
    EXPECT_EQ(rows(), before);
    records({"not a date"});
    sortRecordsByDate(state);  // nothing is compared
    EXPECT_EQ(state.TrendData(1, 1), Cell("not a date"));
}

TEST_F(SortTest, ADateThatIsNoDateStopsTheSortWhereItIs) {
    records({"3/1/1996", "3/8/1996", "3/15/1996", "soon"});
    // Gap 2 exchanges rows 1 and 3, then meets row 4.
    EXPECT_THROW(sortRecordsByDate(state), RuntimeError);
    // The exchange made before the error is kept, not rolled back. Each row is still whole, with
    // its own week and value.
    EXPECT_EQ(rows(), (std::vector<std::pair<int, double>>{{3, 30}, {2, 20}, {1, 10}, {4, 40}}));
}

TEST_F(SortTest, AThousandRecordsInReverseOrderEndNewestFirst) {
    std::vector<Cell> dates;
    // Row 1 is the oldest. The dates are a week apart and never equal, so the check below can ask
    // for strictly falling dates.
    for (int r = 0; r < 1000; ++r) dates.emplace_back(Date{makeDate(1990, 1, 5).serial + 7 * r});
    records(dates);
    sortRecordsByDate(state);
    for (int r = 1; r < 1000; ++r) ASSERT_GT(cellDate(state.TrendData(1, r)), cellDate(state.TrendData(1, r + 1)));
    // The record that started in the last row, week 1000, has come to the top with its number.
    EXPECT_EQ(state.TrendData(0, 1), Cell(std::int16_t{1000}));
}

}  // namespace
