// A broker's prices added to the fund in memory by calendar week, the columns
// chosen in the import assistant kept for the next file of their layout, and
// the assistant's access keys.
#include "trend/KeptColumns.h"
#include "trend/WeekMerge.h"

#include <charconv>
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "support/DatabaseMenu.h"
#include "support/FormDriving.h"
#include "support/TestLocale.h"
#include "trend/Database.h"
#include "trend/Dbase.h"
#include "trend/PriceColumns.h"
#include "trend/RecordColumns.h"

using namespace zel;
using platform::MsgResult;

namespace {

// Cuts by fixed positions, so the text must be zero-padded: "2025-12-19" gives 2025, 12 and 19.
// The separators are not looked at, and std::stoi throws when a part does not begin with a number.
Date iso(const std::string& text) {
    return makeDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)));
}

std::string isoOf(Date date) {
    return formatDate(date, "yyyy-mm-dd");
}

// A figure as the test writes it, read whatever the C library's locale.
double number(std::string_view text) {
    // Zero is what remains when the text is no number, because std::from_chars leaves the value
    // untouched on failure. It takes a point as the decimal sign whatever the locale, so "9.5"
    // reads alike under every TestLocale.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The stream's default of six significant digits decides what a comparison of texts can tell
// apart: 9.00001 still prints in full, while a seventh digit would be rounded away.
std::string figure(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// ---------------------------------------------------------------- the merge, without a window

// "2025-12-19 10" is a record dated by a date value; any other date ("12/19/2025 10", "someday 5") is a text.
WeekRecord recordOf(const std::string& text, bool own) {
    // The last blank divides date from value, so the value must not contain one.
    const std::size_t blank = text.rfind(' ');
    const std::string date = text.substr(0, blank);
    WeekRecord record;
    record.value = number(text.substr(blank + 1));
    // The length alone would not do: "12/19/2025" has ten characters too. Only the dashes at
    // positions 4 and 7 send the text through iso(), which would cut a typed date in the wrong
    // places.
    const bool isIso = date.size() == 10 && date[4] == '-' && date[7] == '-';
    record.date = isIso ? Cell(iso(date)) : Cell(date);
    // Derived from the finished cell and not from the text, so a typed date goes through the same
    // reading as one found in a database. "someday" gives no date here, which is what the cases
    // about unreadable dates rest on.
    record.when = cellDate(record.date);
    record.own = own;
    return record;
}

// A record as "yyyy-mm-dd value", a text date in quotes ("'12/19/2025 10"), a record of the file marked "+".
std::string textOf(const WeekRecord& r) {
    // std::get throws if the cell holds no Date, so the kind is asked first. The quote is put in
    // front only, which keeps a text date distinct from a date value of the same day.
    const std::string date = r.date.kind() == Cell::Kind::Date ? isoOf(std::get<Date>(r.date.value()))
                                                               : "'" + r.date.toText();
    return date + " " + figure(r.value.toDouble()) + (r.own ? "" : " +");
}

// Puts all five counters into one text, so that a single comparison covers them and a failure
// shows the whole set. The own records left out are a part of those left out, not an addition to
// them.
std::string countsOf(const WeeksAdded& c) {
    return "added " + std::to_string(c.added) + ", held " + std::to_string(c.alreadyHeld) + ", other price " +
           std::to_string(c.otherPrice) + ", left out " + std::to_string(c.leftOut) + " (" +
           std::to_string(c.ownLeftOut) + " own)";
}

TEST(WeekMerge, TheFilesWeeksGoInByDateAndTheWeeksTheDatabaseHasKeepItsRecords) {
    // The typed dates among the cases are written month first, so the locale has to be set before
    // recordOf() turns them into cells.
    zeltest::TestLocale locale("en_US");
    // Weeks are compared, not days. In the first case 18 December 2025 is the Thursday before the
    // database's Friday the 19th: the week is held, and 9.5 against 10 makes it another price as
    // well. Added counts the file's weeks before the cut to the room, so the result has own +
    // added - left out records: 2 + 3 - 1 = 4 in the case where the file's oldest week goes.
    const struct {
        const char* name;
        std::vector<std::string> own, file;  // the database's in its order; the file's newest first
        std::size_t room;
        std::vector<std::string> result;
        std::string counts;
    } cases[] = {
        {"newer and older weeks go in; a week held keeps the database's record",
         {"2025-12-19 10", "2025-12-12 9"},
         {"2026-01-02 12", "2025-12-26 11", "2025-12-18 9.5", "2025-12-05 8"},
         1000,
         {"2026-01-02 12 +", "2025-12-26 11 +", "2025-12-19 10", "2025-12-12 9", "2025-12-05 8 +"},
         "added 3, held 1, other price 1, left out 0 (0 own)"},
        {"a week between the database's records",
         {"2025-12-19 10", "2025-12-05 8"},
         {"2025-12-12 9"},
         1000,
         {"2025-12-19 10", "2025-12-12 9 +", "2025-12-05 8"},
         "added 1, held 0, other price 0, left out 0 (0 own)"},
        {"the same price on another day of the week is no other price",
         {"2025-12-19 10", "2025-12-12 9"},
         {"2025-12-19 10", "2025-12-11 9.00001"},
         1000,
         {"2025-12-19 10", "2025-12-12 9"},
         "added 0, held 2, other price 0, left out 0 (0 own)"},
        {"a week held twice compares the record of the same date, else the latest",
         {"2025-12-19 10", "2025-12-16 9", "2025-12-12 8", "2025-12-09 7"},
         {"2025-12-16 9", "2025-12-11 8"},
         1000,
         {"2025-12-19 10", "2025-12-16 9", "2025-12-12 8", "2025-12-09 7"},
         "added 0, held 2, other price 0, left out 0 (0 own)"},
        {"a database out of date order keeps its order",
         {"2025-12-05 8", "2025-12-19 10", "2025-12-12 9"},
         {"2025-12-26 11", "2025-11-28 7"},
         1000,
         {"2025-12-26 11 +", "2025-12-05 8", "2025-12-19 10", "2025-12-12 9", "2025-11-28 7 +"},
         "added 2, held 0, other price 0, left out 0 (0 own)"},
        {"a typed date is a date; one that does not read stays where it is",
         {"12/19/2025 10", "someday 5", "2025-12-12 9"},
         {"2025-12-26 11", "2025-12-18 10"},
         1000,
         {"2025-12-26 11 +", "'12/19/2025 10", "'someday 5", "2025-12-12 9"},
         "added 1, held 1, other price 0, left out 0 (0 own)"},
        {"beyond the room the oldest go, the database's own too",
         {"2025-12-19 10", "2025-12-12 9", "2025-12-05 8"},
         {"2026-01-02 12", "2025-12-26 11"},
         4,
         {"2026-01-02 12 +", "2025-12-26 11 +", "2025-12-19 10", "2025-12-12 9"},
         "added 2, held 0, other price 0, left out 1 (1 own)"},
        {"beyond the room an older week of the file goes first",
         {"2025-12-19 10", "2025-12-12 9"},
         {"2026-01-02 12", "2025-12-26 11", "2025-11-28 7"},
         4,
         {"2026-01-02 12 +", "2025-12-26 11 +", "2025-12-19 10", "2025-12-12 9"},
         "added 3, held 0, other price 0, left out 1 (0 own)"},
        {"a record whose date does not read is never the oldest",
         {"2025-12-19 10", "someday 5", "2025-12-12 9", "2025-12-05 8"},
         {"2025-12-26 11"},
         4,
         {"2025-12-26 11 +", "2025-12-19 10", "'someday 5", "2025-12-12 9"},
         "added 1, held 0, other price 0, left out 1 (1 own)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WeekRecord> own, file;
        for (const std::string& r : c.own) own.push_back(recordOf(r, true));
        for (const std::string& r : c.file) file.push_back(recordOf(r, false));
        WeeksAdded counts;
        std::vector<std::string> result;
        // The merge is called once, before the first turn of the loop, and fills counts by
        // reference; the counters are therefore complete when they are compared below.
        for (const WeekRecord& r : mergeByWeek(own, file, c.room, counts)) result.push_back(textOf(r));
        // The "+" mark matters here. Where both sides have "2025-12-19 10", date and price are
        // equal, and only the missing mark shows that the database's record was the one kept.
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(countsOf(counts), c.counts);
    }
}

// Weekly records on Fridays, newest first, the newest on the day given: value = its distance from the oldest + 1.
void fillFridays(SharedState& state, Date newest, int count) {
    // Rows count from 1 and each lies seven days before the row above. With 999 records, row 1 has
    // the newest date and the value 999, row 2 the Friday before it and 998, and row 999 the value
    // 1.
    for (int r = 1; r <= count; ++r) {
        state.TrendData(kWeekColumn, r) = static_cast<std::int16_t>(r);
        state.TrendData(kDateColumn, r) = Date{newest.serial - 7 * (r - 1)};
        state.TrendData(kValueColumn, r) = static_cast<double>(count - r + 1);
    }
    state.RecordCount = static_cast<std::int16_t>(count);
}

TEST(WeekMerge, AddingKeepsTheDatabaseAroundTheRecordsAndHoldsAThousandAtMost) {
    SharedState state;
    emptyDatabase(state, kFileLastRow);
    // One record short of the thousand, so the two new weeks added further down need one place
    // more than there is and push out exactly one record.
    fillFridays(state, iso("2025-11-28"), 999);
    state.DatabaseTitle = "Fund";
    state.EarningsData(0, 1) = 2024.0;
    state.EarningsData(1, 1) = 1.38;
    state.EarningsCount = 1;
    state.EarningsFactor = 12;
    state.FileInMemory = "Fund.zlv";

    // Nothing new: nothing changed.
    EXPECT_EQ(countsOf(addWeeks(state, {{iso("2025-11-27"), 999}})),
              "added 0, held 1, other price 0, left out 0 (0 own)");
    // 27 November 2025 is the Thursday of the week whose Friday heads the database, and 999 is
    // that row's price. The week is held at the same price, so the database must not count as
    // changed.
    EXPECT_EQ(state.DataChanged, 0);

    // 999 + 2 makes 1001 for 1000 places, so one record goes, and it is the database's own oldest,
    // the one with the value 1.
    const WeeksAdded counts = addWeeks(state, {{iso("2025-12-12"), 5000}, {iso("2025-12-05"), 4000}});
    EXPECT_EQ(countsOf(counts), "added 2, held 0, other price 0, left out 1 (1 own)");
    EXPECT_EQ(state.RecordCount, 1000);
    EXPECT_EQ(state.DataChanged, 1);
    EXPECT_EQ(state.TrendData(kDateColumn, 1), Cell(iso("2025-12-12")));
    EXPECT_EQ(state.TrendData(kValueColumn, 1).toDouble(), 5000);
    // Two weeks went in on top, so every record kept moves down by two: the former row 1 is now
    // row 3, and the former row 998 with the value 2 is row 1000.
    EXPECT_EQ(state.TrendData(kDateColumn, 3), Cell(iso("2025-11-28")));
    // The oldest record went; the week numbers run on from the top.
    EXPECT_EQ(state.TrendData(kValueColumn, 1000).toDouble(), 2);
    EXPECT_EQ(state.TrendData(kWeekColumn, 1000).toText(), "1000");
    EXPECT_EQ(state.TrendData(kWeekColumn, 3).toText(), "3");
    // Title, earnings, factor and file name are no part of the merged records. They are checked
    // because a merge that emptied and refilled the whole database would lose them.
    EXPECT_EQ(state.DatabaseTitle, "Fund");
    EXPECT_EQ(state.EarningsCount, 1);
    EXPECT_EQ(state.EarningsData(1, 1).toDouble(), 1.38);
    EXPECT_EQ(state.EarningsFactor, 12.0f);
    EXPECT_EQ(state.FileInMemory, "Fund.zlv");
}

// ---------------------------------------------------------------- a broker's file over the sample

// A broker's daily export, Monday to Friday from the first day to the last, the close of each day given.
std::string brokerExport(const std::vector<std::pair<std::string, std::string>>& spans,
                         const std::map<std::string, std::string>& closes, std::map<std::string, double>& lastOfWeek) {
    // Only the Close column carries a telling figure; the other price columns are the same in
    // every row. A price taken from the wrong column would therefore show at once in the records
    // compared.
    std::string text = "Date,Open,High,Low,Close,Adj Close,Volume\n";
    int n = 0;
    for (const auto& [first, last] : spans) {
        for (int d = iso(first).serial; d <= iso(last).serial; ++d) {
            // For a Monday (serial - 2) % 7 is 0 and for a Friday 4, so 5 and 6 are the weekend.
            if ((d - 2) % 7 >= 5) continue;  // Saturday and Sunday
            const std::string day = isoOf(Date{d});
            const auto given = closes.find(day);
            // The counter moves only when no close is given, since the conditional operator
            // evaluates just one branch: the closes run 20.01, 20.02 and on, across all spans.
            // Days thus differ in price, which shows which day of a week was taken.
            const std::string close = given != closes.end() ? given->second : figure(20 + ++n / 100.0);
            text += day + ",1,2,0.5," + close + ",1,1000\n";
            // Days come in rising order within a span, so each overwrites the one before and the
            // last trading day stays. The value is read back from the written text, so it is the
            // number an import of that text should give. The map is not cleared first.
            lastOfWeek[isoOf(Date{weekOf(Date{d})})] = number(close);
        }
    }
    return text;
}

// Base of the tests that open a broker's file while the sample is in memory. Their usual path is
// openSample(), writeBroker(), the answers queued in messages, then open(); afterwards asked()
// gives the questions and record() the rows.
class BrokerPricesTest : public zeltest::DatabaseMenuTest {
protected:
    void SetUp() override {
        DatabaseMenuTest::SetUp();
        // ZELVORA_RESOURCES must name the folder that has Sample.zlv. The copy is made byte for
        // byte into the test's own folder, so a test that saves the fund writes over the copy and
        // leaves the resource alone.
        std::ifstream in(std::string(std::getenv("ZELVORA_RESOURCES")) + "/Sample.zlv", std::ios::binary);
        folder.write("Sample.zlv", std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // The sample opened, and the entry form left for the menu again.
    void openSample() {
        open(folder.file("Sample.zlv"));
        ASSERT_EQ(state().RecordCount, 150);
        backToMenu();
        // Whatever opening the sample reported is dropped, so the lists compared in the tests
        // begin with the broker's file.
        messages.clear();
    }
    void backToMenu() {
        app->get<Dbase>(forms::Dbase).Exitbut.click();
        settle();
    }
    // Record r as "yyyy-mm-dd value".
    std::string record(int r) {
        // Goes through cellDate, so unlike textOf() it shows a typed date and a date value alike.
        const std::optional<Date> date = cellDate(state().TrendData(kDateColumn, r));
        return (date ? isoOf(*date) : std::string("no date")) + " " +
               figure(state().TrendData(kValueColumn, r).toDouble());
    }
    // The caller says which DataChanged it expects, because a test may have set the flag itself
    // before the step that must leave everything alone.
    void expectSampleAsItWas(int changed) {
        EXPECT_EQ(state().RecordCount, 150);
        EXPECT_EQ(record(1), "2025-11-28 13.26");
        EXPECT_EQ(state().DatabaseTitle, "Larkmoor Balanced Growth Fund");
        EXPECT_EQ(state().FileInMemory, "Sample.zlv");
        EXPECT_EQ(state().DataChanged, changed);
    }
    // The broker's file: the weeks of November 2025 the sample has (the close of 14 November its own), December and
    // the first week of January it has not, and one week before its first.
    void writeBroker() {
        // Eleven weeks in all: one in January 2023, and ten from Monday 3 November 2025 to the
        // week of 5 January 2026. Four of the ten are November's, and only that of the 10th ends
        // on a price the sample shares, 13.33.
        folder.write("Broker.csv", brokerExport({{"2023-01-09", "2023-01-13"}, {"2025-11-03", "2026-01-09"}},
                                                {{"2025-11-14", "13.33"}}, brokersWeeks));
    }
    // Filled by writeBroker() or brokerExport(), so it is read only after them. The tests use
    // operator[], which makes a 0 for a missing key: a key must be the Monday, "2026-01-05" for
    // the week ending on 9 January.
    std::map<std::string, double> brokersWeeks;  // by the Monday of the week, the last close of it
    static constexpr const char* kAddToSample =
        "Add Prices: Add the prices of Broker.csv to Larkmoor Balanced Growth Fund? No opens them as a database of "
        "their own.";
};

TEST_F(BrokerPricesTest, YesAddsTheWeeksTheSampleHasNotAndKeepsItsRecordsTitleAndEarnings) {
    openSample();
    writeBroker();
    // Answers are queued before the file is opened, because the question comes up and is answered
    // while open() runs.
    messages.answer(MsgResult::Yes);
    open(folder.file("Broker.csv"));
    // Of the eleven weeks, seven are new (six after November and the one of January 2023) and four
    // are held. Three of those four differ in price, so 150 records become 157.
    EXPECT_EQ(asked(), (std::vector<std::string>{
                           kAddToSample, "Add Prices: 7 weeks were added. 4 weeks were already in the database; 3 of "
                                         "them have another price in the file, kept as they were."}));
    ASSERT_EQ(state().RecordCount, 157);
    // Six weeks on top, dated by their last trading day; the sample's own weeks as they were.
    EXPECT_EQ(record(1), "2026-01-09 " + figure(brokersWeeks["2026-01-05"]));
    EXPECT_EQ(record(6), "2025-12-05 " + figure(brokersWeeks["2025-12-01"]));
    EXPECT_EQ(record(7), "2025-11-28 13.26");
    EXPECT_EQ(record(8), "2025-11-21 13.46");
    // The sample's last row: 150 plus the six weeks put on top. The week of January 2023 is older
    // still and follows as row 157.
    EXPECT_EQ(record(156), "2023-01-20 10.08");
    EXPECT_EQ(record(157), "2023-01-13 " + figure(brokersWeeks["2023-01-09"]));
    // The number comes from the row and not from the file, so the week added at the very end
    // carries on the count.
    EXPECT_EQ(state().TrendData(kWeekColumn, 157).toText(), "157");
    EXPECT_EQ(state().DatabaseTitle, "Larkmoor Balanced Growth Fund");
    EXPECT_EQ(state().EarningsCount, 5);
    EXPECT_EQ(state().EarningsData(1, 1).toDouble(), 1.38);
    EXPECT_EQ(state().EarningsFactor, 10.0f);
    EXPECT_EQ(state().FileInMemory, "Sample.zlv");
    EXPECT_EQ(state().DataChanged, 1);
    EXPECT_TRUE(shown(forms::Dbase));
    EXPECT_EQ(app->get<Dbase>(forms::Dbase).Grid8.rows(), 157 + 24);

    // Save offers the sample's own file, in its folder, and writes the fund whole.
    messages.clear();
    app->show(forms::Trendmenu);
    dialog.asked.clear();
    dialog.answers.push_back(folder.file("Sample.zlv"));
    menu().Saveafile.click();
    settle();
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].initialName, "Sample.zlv");
    EXPECT_EQ(dialog.asked[0].folder, folder.path().string());
    // Saving over the file the database came from raised no message. The text after << is
    // evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(messages.asked().empty()) << asked().front();
    // rfind with position 0 can match only at the beginning, so this asks whether the file starts
    // with the text. The first line has the 157 records, the five earnings, the title and the
    // factor; the first of the earnings follows.
    EXPECT_EQ(folder.read("Sample.zlv").rfind("157,5,\"Larkmoor Balanced Growth Fund\",10\r\n2024,1.38\r\n", 0), 0u);
    EXPECT_EQ(state().DataChanged, 0);
}

TEST_F(BrokerPricesTest, NoOpensTheFileAsADatabaseOfItsOwnOnceTheUnsavedRecordsMayGo) {
    openSample();
    // Set by hand to bring up the second question. It belongs to the No branch, where the records
    // in memory would be replaced; the test of the Yes branch does not meet it.
    state().DataChanged = 1;  // a change not yet saved
    writeBroker();
    const std::string changed =
        "Changed File in Memory: Sample.zlv file in memory will be erased. Do you want to go back and save it to "
        "disk?.";
    // No, then Yes: back on the menu to save them, nothing read.
    messages.answer(MsgResult::No);
    messages.answer(MsgResult::Yes);
    open(folder.file("Broker.csv"));
    EXPECT_EQ(asked(), (std::vector<std::string>{kAddToSample, changed}));
    EXPECT_TRUE(shown(forms::Trendmenu));
    EXPECT_FALSE(shown(forms::Dbase));
    // The flag is still 1: turning back must not pass the unsaved change off as saved.
    expectSampleAsItWas(1);

    messages.clear();
    messages.answer(MsgResult::No);
    messages.answer(MsgResult::No);
    open(folder.file("Broker.csv"));
    EXPECT_EQ(asked(), (std::vector<std::string>{kAddToSample, changed}));
    // All eleven weeks of the file stand alone now, the four of November included, with its daily
    // rows drawn together into one record a week. The title is the file's name without its ending,
    // and the sample's earnings are gone.
    EXPECT_EQ(state().RecordCount, 11);
    EXPECT_EQ(state().DatabaseTitle, "Broker");
    EXPECT_EQ(state().EarningsCount, 0);
    EXPECT_EQ(state().FileInMemory, "Broker.csv");
    EXPECT_TRUE(shown(forms::Dbase));
}

TEST_F(BrokerPricesTest, TheQuestionNamesTheDatabaseByItsFileWhenItHasNoTitle) {
    folder.write("Untitled.zlv", "1,0,\"\",10\r\n1,#2025-11-28#,13.26\r\n");
    open(folder.file("Untitled.zlv"));
    writeBroker();
    messages.clear();
    open(folder.file("Broker.csv"));
    ASSERT_FALSE(messages.asked().empty());
    EXPECT_EQ(messages.asked()[0].text,
              "Add the prices of Broker.csv to Untitled.zlv? No opens them as a database of their own.");
    // Escape gives Yes, the answer that adds to the database in memory, and not No, which would
    // replace it.
    EXPECT_EQ(messages.asked()[0].escape, MsgResult::Yes);
}

TEST_F(BrokerPricesTest, LeavingTheAssistantLeavesTheSampleAsItWas) {
    // Three ways out that reach the form by different routes: its button, the Escape key, and the
    // closing of the window itself. The form has to be activated before the key is sent.
    const std::function<void(PriceColumns&)> ways[] = {
        [](PriceColumns& f) { f.NoAccept.click(); },
        [](PriceColumns& f) {
            zeltest::activate(f.form());
            QTest::keyClick(platform::widgetOf(f.form()), Qt::Key_Escape);
        },
        [](PriceColumns& f) { platform::widgetOf(f.form())->close(); },
    };
    openSample();
    // Both dates read day first as well as month first, 5 December or 12 May for the first, and
    // neither title is one the program knows, so the assistant has to ask.
    folder.write("Unknown.csv", "When;Amount\n05.12.2025;20,5\n12.12.2025;21,5\n");
    for (const auto& leave : ways) {
        messages.clear();
        // Yes is given before the assistant opens, so the wish to add is already on record when
        // the form is left. Even so nothing may have been touched.
        messages.answer(MsgResult::Yes);
        open(folder.file("Unknown.csv"));
        ASSERT_TRUE(app->isLoaded(forms::PriceColumns));
        leave(app->get<PriceColumns>(forms::PriceColumns));
        settle();
        EXPECT_FALSE(app->isLoaded(forms::PriceColumns));
        EXPECT_EQ(asked(), std::vector<std::string>{"Add Prices: Add the prices of Unknown.csv to Larkmoor Balanced "
                                                    "Growth Fund? No opens them as a database of their own."});
        // Also the precondition of the next turn: the sample is opened once for all three ways, so
        // a change made by one would carry over into the others.
        expectSampleAsItWas(0);
        EXPECT_TRUE(shown(forms::Dbase));
        backToMenu();
    }
}

TEST_F(BrokerPricesTest, AtMostAThousandRecordsTheOldestLeftOutAndSaidSo) {
    // 998 weeks to 28 November 2025.
    std::string fund = "998,0,\"Fund\",10\r\n";
    // Row 1 has the value 999 and row 998 the value 2, so a value tells which row a record came
    // from: it is 1000 less the row.
    for (int r = 1; r <= 998; ++r)
        fund += std::to_string(r) + ",#" + isoOf(Date{iso("2025-11-28").serial - 7 * (r - 1)}) + "#," +
                std::to_string(1000 - r) + "\r\n";
    folder.write("Fund.zlv", fund);
    open(folder.file("Fund.zlv"));
    ASSERT_EQ(state().RecordCount, 998);
    backToMenu();
    // Four weeks after it, one before.
    folder.write("Broker.csv", brokerExport({{"2000-01-03", "2000-01-07"}, {"2025-12-01", "2025-12-26"}}, {},
                                            brokersWeeks));
    messages.clear();
    messages.answer(MsgResult::Yes);
    open(folder.file("Broker.csv"));
    // 998 + 5 makes 1003, so three go: the file's week of January 2000, which is older than the
    // whole fund, and then the fund's rows 998 and 997. The message still speaks of five weeks
    // added, since the cut comes after the count.
    ASSERT_EQ(messages.asked().size(), 2u);
    EXPECT_EQ(messages.asked()[1].text,
              "5 weeks were added.\n\nThe oldest 3 records were left out, 2 of them the database's own: a database "
              "holds 1000 records.");
    ASSERT_EQ(state().RecordCount, 1000);
    EXPECT_EQ(record(1), "2025-12-26 " + figure(brokersWeeks["2025-12-22"]));
    EXPECT_EQ(record(5), "2025-11-28 999");
    // The four new weeks on top leave 996 places for the fund. Its row 996 lies 995 weeks before
    // the newest and has the value 1000 - 996 = 4.
    EXPECT_EQ(record(1000), isoOf(Date{iso("2025-11-28").serial - 7 * 995}) + " 4");
}

// ---------------------------------------------------------------- the columns kept for a layout

class KeptColumnsTest : public BrokerPricesTest {
protected:
    PriceColumns& assistant() { return app->get<PriceColumns>(forms::PriceColumns); }
    // isLoaded is asked first, so the form is not fetched when the assistant did not come up.
    bool assistantUp() { return app->isLoaded(forms::PriceColumns) && assistant().form().visible(); }
    std::string keptFile() { return folder.read(kKeptColumnsFileName); }
    // Their dates read either way, their names are none the program knows, and their last column is a note.
    static std::string fundFile(const std::string& rows) { return "When;Amount;Note\n" + rows; }
};

// One run of steps on a single answers file: each opening depends on the answer the one before
// left there and on the records already in memory, so the steps cannot be reordered or run singly.
TEST_F(KeptColumnsTest, ASecondFileOfTheLayoutImportsWithoutAskingAndAChangedOneAsksWithTheAnswerChosen) {
    // The first: chosen, day first, in place of nothing.
    folder.write("First.csv", fundFile("02.01.2026;10,5;1\n09.01.2026;11,5;2\n"));
    open(folder.file("First.csv"));
    ASSERT_TRUE(assistantUp());
    // The guess is the last column, which is the wrong one here. That makes a kept answer, "2:
    // Amount", distinguishable from a fresh guess in all the steps that follow.
    EXPECT_EQ(assistant().PriceColumn.text(), "3: Note");
    assistant().PriceColumn.setText("2: Amount");
    EXPECT_TRUE(assistant().MonthFirst.value());  // the locale's order, offered
    assistant().DayFirst.setValue(true);
    assistant().Accept.click();
    settle();
    ASSERT_EQ(state().RecordCount, 2);
    // Day first makes 09.01.2026 the 9th of January; month first would have made it the 1st of
    // September. The comma in "11,5" is the decimal sign.
    EXPECT_EQ(record(1), "2026-01-09 11.5");
    // After the heading comes one line for each layout, its fields parted by tabs: separator, date
    // order, title of the date column, title of the price column, then all titles of the layout in
    // their order.
    EXPECT_EQ(keptFile(), "Zelvora 95 price columns\nsemicolon\tday first\tWhen\tAmount\tWhen\tAmount\tNote\n");

    // The second: added to the first without asking, the columns taken named.
    folder.write("Second.csv", fundFile("09.01.2026;11,5;3\n06.02.2026;12,5;4\n"));
    messages.clear();
    messages.answer(MsgResult::Yes);
    open(folder.file("Second.csv"));
    EXPECT_FALSE(app->isLoaded(forms::PriceColumns));
    // The week of 9 January is held at the same 11.5, and 6 February is new, so two records become
    // three. No assistant came up, so the second message is where the user learns which columns
    // were taken.
    EXPECT_EQ(asked(), (std::vector<std::string>{
                           "Add Prices: Add the prices of Second.csv to First? No opens them as a database of their "
                           "own.",
                           "Add Prices: 1 week was added. 1 week was already in the database, at the prices the file "
                           "gives.\n\nThe columns kept for files of this layout were taken: the dates from \"When\", "
                           "the prices from \"Amount\", day first. To choose them again, hold Shift while you open the "
                           "file."}));
    ASSERT_EQ(state().RecordCount, 3);
    EXPECT_EQ(record(1), "2026-02-06 12.5");

    // A changed one, whose amounts are gone: asked again, the kept answer chosen, not the guess.
    folder.write("Changed.csv", fundFile("13.02.2026;;5\n20.02.2026;;6\n"));
    messages.clear();
    // The titles are those of the layout kept, so its answer is found, but the Amount column it
    // points to is empty in every row. The answer cannot be used unasked and only fills in the
    // form.
    open(folder.file("Changed.csv"));
    ASSERT_TRUE(assistantUp());
    EXPECT_EQ(assistant().DateColumn.text(), "1: When");
    EXPECT_EQ(assistant().PriceColumn.text(), "2: Amount");
    EXPECT_TRUE(assistant().DayFirst.value());
    EXPECT_EQ(assistant().Label1.caption().rfind(" The columns kept for files of this layout are chosen below.", 0),
              0u);
    assistant().NoAccept.click();
    settle();
    EXPECT_EQ(state().RecordCount, 3);

    // Shift held as the file is opened: asked again, although the kept columns read; the file's weeks added through
    // the form, and its answer in place of the one before.
    shiftHeld = true;
    messages.clear();
    messages.answer(MsgResult::Yes);
    // Shift counts while the file is being opened, so the flag is put back right after and does
    // not reach the openings further down.
    open(folder.file("Second.csv"));
    shiftHeld = false;
    ASSERT_TRUE(assistantUp());
    EXPECT_EQ(assistant().PriceColumn.text(), "2: Amount");
    assistant().PriceColumn.setText("3: Note");
    assistant().Accept.click();
    settle();
    // Read from Note, the two weeks cost 3 and 4 against the 11.5 and 12.5 in memory: both are
    // held, both have another price, and the database's prices stand.
    EXPECT_EQ(messages.last().text, "No week of the file was added. 2 weeks were already in the database; 2 of them "
                                    "have another price in the file, kept as they were.");
    EXPECT_EQ(state().RecordCount, 3);
    EXPECT_EQ(record(1), "2026-02-06 12.5");
    // Still a single line. The new answer took the place of the old one for the same layout, and
    // only the price title changed from Amount to Note.
    EXPECT_EQ(keptFile(), "Zelvora 95 price columns\nsemicolon\tday first\tWhen\tNote\tWhen\tAmount\tNote\n");

    // Another layout is asked about with the guesses.
    folder.write("Other.csv", "When,Amount,Note\n02.01.2026,10,1\n");
    messages.answer(MsgResult::No);
    open(folder.file("Other.csv"));
    ASSERT_TRUE(assistantUp());
    // The titles are the same as before, but the separator is a comma. The separator is part of
    // the layout, so the kept answer does not apply and the guesses are back.
    EXPECT_EQ(assistant().PriceColumn.text(), "3: Note");
    EXPECT_TRUE(assistant().MonthFirst.value());
    assistant().NoAccept.click();
    settle();
}

TEST(KeptColumnsText, ReadsBackWhatItWritesAndADamagedTextKeepsNothing) {
    KeptColumns odd;
    // These titles contain the very characters the kept text is built from: the tab between
    // fields, the line end between answers and the backslash that escapes. Quotes and bytes beyond
    // ASCII must come through unchanged as well.
    odd.layout = PriceLayout{'\t', {"Tag\tZeit", "Kurs \\ \xE2\x82\xAC", "\"Close\"", "a\r\nb"}};
    odd.dateTitle = "Tag\tZeit";
    odd.priceTitle = "Kurs \\ \xE2\x82\xAC";
    odd.order = pricedates::Order::MonthFirst;
    KeptColumns plain{PriceLayout{',', {"When", "Amount"}}, "When", "Amount", pricedates::Order::DayFirst};
    std::vector<KeptColumns> kept;
    keepAnswer(kept, plain);
    keepAnswer(kept, odd);
    // The same layout as plain with the other order. Had it been appended, three answers would
    // come back below, and the first would not be this one.
    KeptColumns again = plain;
    again.order = pricedates::Order::MonthFirst;
    keepAnswer(kept, again);  // in place of the one for its layout, and first
    const std::vector<KeptColumns> back = keptColumnsFrom(keptColumnsText(kept));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].layout, plain.layout);
    EXPECT_EQ(back[0].order, pricedates::Order::MonthFirst);
    EXPECT_EQ(back[1].layout, odd.layout);
    EXPECT_EQ(back[1].dateTitle, odd.dateTitle);
    EXPECT_EQ(back[1].priceTitle, odd.priceTitle);
    EXPECT_EQ(back[1].order, pricedates::Order::MonthFirst);
    // The titles match those of plain and only the separator differs, which is enough for no
    // answer to be found.
    EXPECT_EQ(answerFor(back, PriceLayout{';', {"When", "Amount"}}).has_value(), false);

    // A heading and one answer that reads. Most of the damaged texts add a bad line to it, so an
    // empty result shows that one bad line discards the good answer too, not just itself.
    const std::string good = keptColumnsText({plain});
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"another first line", "Zelvora 95 price column\ncomma\tday first\tWhen\tAmount\tWhen\tAmount\n"},
        {"a separator it does not know", good + "pipe\tday first\tA\tB\tA\tB\n"},
        {"an order it does not know", good + "comma\tyear first\tA\tB\tA\tB\n"},
        {"a backslash before another letter", good + "comma\tday first\tA\\x\tB\tA\\x\tB\n"},
        {"a backslash at the end", good + "comma\tday first\tA\tB\tA\tB\\\n"},
        {"too few fields", good + "comma\tday first\tA\tB\tA\n"},
        {"a column the layout has not", good + "comma\tday first\tA\tC\tA\tB\n"},
        {"a column the layout has twice", good + "comma\tday first\tA\tB\tA\tB\tB\n"},
        {"the same column for both", good + "comma\tday first\tA\tA\tA\tB\n"},
        {"bytes of anything", std::string("\x00\xff\x01\tday first\n", 14)},
        {"empty", ""},
    };
    // The undamaged text must read by itself; otherwise the empty results below would prove
    // nothing about the damage.
    EXPECT_EQ(keptColumnsFrom(good).size(), 1u);
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(keptColumnsFrom(c.text).empty());
    }
}

TEST_F(KeptColumnsTest, AnAnswersFileThatDoesNotReadKeepsNothingAndTheNextAnswerIsKept) {
    const struct {
        const char* name;
        std::function<void(const std::string& path)> make;
        bool writable;
    } cases[] = {
        {"damaged", [](const std::string& path) { std::ofstream(path) << "Zelvora 95 price columns\nsemicolon\t\\"; },
         true},
        {"a folder in its place", [](const std::string& path) { std::filesystem::create_directory(path); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = keptColumnsPath(*app);
        // Clears a file as well as a folder and does not mind finding nothing. In the second turn
        // the file written by the first has to go, or the folder could not be made in its place.
        std::filesystem::remove_all(path);
        c.make(path);
        folder.write("Fund.csv", fundFile("02.01.2026;10,5;1\n"));
        messages.clear();
        messages.answer(MsgResult::No);
        open(folder.file("Fund.csv"));
        ASSERT_TRUE(assistantUp());
        assistant().PriceColumn.setText("2: Amount");
        assistant().DayFirst.setValue(true);
        assistant().Accept.click();
        settle();
        // The import itself must succeed in both cases: not being able to read or keep an answer
        // does not stop the file from being opened.
        EXPECT_EQ(record(1), "2026-01-02 10.5");
        // A damaged file is replaced by one that reads and has just the new answer. A folder
        // cannot be written as a file, so there the check is that it still stands.
        if (c.writable)
            EXPECT_EQ(keptColumnsFrom(keptFile()).size(), 1u);
        else
            EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

// ---------------------------------------------------------------- access keys

TEST_F(KeptColumnsTest, TheColumnsHaveAccessKeysNoOtherControlOfTheFormUses) {
    folder.write("Fund.csv", fundFile("02.01.2026;10,5;1\n"));
    open(folder.file("Fund.csv"));
    ASSERT_TRUE(assistantUp());
    PriceColumns& f = assistant();
    zeltest::activate(f.form());
    QWidget* window = platform::widgetOf(f.form());
    // The focus starts on a control that is neither of the two boxes, so finding it on a box
    // afterwards proves that the key moved it.
    f.Accept.setFocus();
    QTest::keyClick(window, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(f.DateColumn.hasFocus());
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(f.PriceColumn.hasFocus());
    // Nothing was typed into the boxes on the way.
    EXPECT_EQ(f.DateColumn.text(), "1: When");
    EXPECT_EQ(f.PriceColumn.text(), "3: Note");

    // A multiset, since a plain set would swallow the second use of a letter and the count below
    // could not exceed one.
    std::multiset<char> keys;
    for (const std::string& caption : {f.Label2.caption(), f.Label3.caption(), f.DayFirst.caption(),
                                       f.MonthFirst.caption(), f.NoAccept.caption(), f.Accept.caption()}) {
        const std::size_t mark = caption.find('&');
        ASSERT_NE(mark, std::string::npos) << caption;
        // Lowered because Alt with a letter makes no difference between capital and small: "&T"
        // and "&t" would be the same key. The cast is needed as std::tolower is undefined for
        // negative values.
        keys.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(caption[mark + 1]))));
    }
    for (const char key : keys) EXPECT_EQ(keys.count(key), 1u) << key;
    zeltest::keepPicture(window, "price-columns-access-keys");
}

}  // namespace
