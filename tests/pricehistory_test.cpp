// Price histories opened from the database menu as a new database, the
// records saved as a sheet and read back, and the tables copied with Ctrl+C
// from a calculator's grid and from the record grid.
#include "trend/PriceHistory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "calculators/growth/CalcInpt.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "support/DatabaseMenu.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "trend/Dbase.h"
#include "trend/TrendFile.h"
#include "trend/Trendmenu.h"

using namespace zel;

namespace {

// Checked word for word. The table below expects it for a missing date column, a missing price
// column, a header without rows, an empty file and a file in which no row reads.
const char* const kLoadError = "Loading Error: File not found or wrong format. Check Filename and/or Directory.";
// Expected when no date in the file settles the order. 01/02/2025 and 01/03/2025 fit both
// readings, while a single 19/12/2025 proves day first for the whole file.
const char* const kAmbiguous =
    "Loading Error: The dates in this file can be read day first or month first. Write them as 2025-12-19 (year, "
    "month, day) and open the file again.";

// Drives the real forms through the database menu and then looks at the shared application state.
// Row r of TrendData holds one record: column 0 its number, column 1 its date, column 2 its value.
class PriceHistoryTest : public zeltest::DatabaseMenuTest {
protected:
    // The path is queued before the click, because the click is what brings up the file dialog
    // that takes it. The extension of the path picks the format: .zlv writes a database, .csv a
    // sheet of dates and values.
    void saveAs(const std::string& path) {
        app->show(forms::Trendmenu);
        dialog.answers.push_back(path);
        menu().Saveafile.click();
        settle();
    }
    // Record r as "yyyy-mm-dd value".
    std::string record(int r) {
        // A cell without a date gives the text "no date", so a bad record shows up as a readable
        // mismatch instead of an access to an empty optional.
        const std::optional<Date> date = cellDate(state().TrendData(1, r));
        return (date ? formatDate(*date, "yyyy-mm-dd") : std::string("no date")) + " " +
               state().TrendData(2, r).toText();
    }
};

// Weekly prices on Fridays, oldest first, from 2 January 1970: the close of week w is w.
std::string fridays(int weeks) {
    // Each row falls in a week of its own, so the import merges nothing and the number of weeks
    // equals the number of rows. Week 501 is dated 7 * 500 days after the first Friday, which is
    // the offset the cases for long histories use.
    std::string text = "Date,Close\n";
    const Date first = makeDate(1970, 1, 2);
    for (int w = 1; w <= weeks; ++w)
        text += formatDate(Date{first.serial + 7 * (w - 1)}, "yyyy-mm-dd") + "," + std::to_string(w) + "\n";
    return text;
}

// ---------------------------------------------------------------- opening a history

TEST_F(PriceHistoryTest, HistoriesBecomeWeeklyRecordsNewestFirstOrLeaveTheDatabaseAsItWas) {
    // One file to import and what must be in memory afterwards. A case either names a number of
    // weeks with records to compare, or has 0 weeks and no records.
    struct Case {
        const char* what;
        std::string content;
        int weeks;                         // 0: refused, the database in memory stays
        // The last entry is compared with record number weeks, the ones before it with records 1,
        // 2 and so on. With a single entry only the last comparison runs, and for one week that is
        // record 1.
        std::vector<std::string> records;  // the first records, then the last one
        std::vector<std::string> messages;
        // Matters only where the dates can be read both ways: the same two rows are refused under
        // "C" and read day first under "en_GB".
        const char* locale = "C";
    };
    // A week runs from Monday to Sunday and is represented by its last usable price, under that
    // price's own date. In the first case 15 December 2025 is a Monday and the 19th the Friday of
    // the same week, so 11 replaces 10.5, while Monday the 22nd starts a second week. Sunday 21
    // December still belongs to the week of Monday the 15th. A price that does not read or is not
    // above 0 is passed over, so an earlier day can end the week.
    const Case cases[] = {
        {"two columns",
         "Date,Price\n2025-12-15,10.5\n2025-12-19,11\n2025-12-22,12\n",
         2,
         {"2025-12-22 12", "2025-12-19 11"},
         {}},
        {"a broker export, the close and not the adjusted close",
         "Date,Open,High,Low,Close,Adj Close,Volume\n"
         "2025-12-18,20.1,20.5,19.9,20.25,19.80,1200\n2025-12-19,20.3,20.9,20.2,20.75,20.30,1500\n",
         1,
         {"2025-12-19 20.75"},
         {}},
        {"the close preferred over an adjusted close in front of it",
         "Date,Adj Close,Close\n2025-12-19,19.8,20.75\n",
         1,
         {"2025-12-19 20.75"},
         {}},
        {"the adjusted close when there is no close, names in any case",
         "DATE,ADJ. CLOSE\n2025-12-19,7.5\n",
         1,
         {"2025-12-19 7.5"},
         {}},
        {"semicolons with decimal commas and grouped thousands",
         "Datum;Eröffnung;Schlusskurs\n15.12.2025;1.200,00;1.234,56\n19.12.2025;1.230,00;1.240,5\n",
         1,
         {"2025-12-19 1240.5"},
         {}},
        {"tab-separated, month first",
         "Date\tClose\n12/15/2025\t10.25\n12/22/2025\t11.5\n",
         2,
         {"2025-12-22 11.5", "2025-12-15 10.25"},
         {}},
        {"day first, certain from a day above 12",
         "Date,Close\n05/12/2025,10\n19/12/2025,11\n",
         2,
         {"2025-12-19 11", "2025-12-05 10"},
         {}},
        {"dates that stay ambiguous", "Date,Close\n01/02/2025,10\n01/03/2025,11\n", 0, {}, {kAmbiguous}},
        {"dates ambiguous but in the locale's short form",
         "Date,Close\n01/02/2025,10\n01/03/2025,11\n",
         2,
         {"2025-03-01 11", "2025-02-01 10"},
         {},
         "en_GB"},
        {"month names and a currency sign, as a quote site writes them",
         "Date,Close/Last,Volume\n\"Dec 19, 2025\",$10.50,100\n\"Dec 12, 2025\",$9.75,100\n",
         2,
         {"2025-12-19 10.5", "2025-12-12 9.75"},
         {}},
        {"daily prices over Easter: the Thursday ends its week",
         "Date,Close\n2025-04-14,1\n2025-04-15,2\n2025-04-16,3\n2025-04-17,4\n"
         "2025-04-22,5\n2025-04-23,6\n2025-04-24,7\n2025-04-25,8\n",
         2,
         {"2025-04-25 8", "2025-04-17 4"},
         {}},
        {"a week with one day",
         "Date,Close\n2025-12-01,1\n2025-12-05,2\n2025-12-10,3\n2025-12-15,4\n2025-12-21,5\n",
         3,
         {"2025-12-21 5", "2025-12-10 3", "2025-12-05 2"},
         {}},
        {"1500 weeks keep the newest 1000",
         fridays(1500),
         1000,
         {formatDate(Date{makeDate(1970, 1, 2).serial + 7 * 1499}, "yyyy-mm-dd") + " 1500",
          formatDate(Date{makeDate(1970, 1, 2).serial + 7 * 500}, "yyyy-mm-dd") + " 501"},
         {"Price History: The oldest 500 weeks of the file were left out: a database holds 1000 weeks."}},
        {"no price column", "Date,Volume\n2025-12-19,100\n", 0, {}, {kLoadError}},
        {"no date column", "Day of trade,Close\n2025-12-19,10\n", 0, {}, {kLoadError}},
        {"a header only", "Date,Close\n", 0, {}, {kLoadError}},
        {"an empty file", "", 0, {}, {kLoadError}},
        {"no row that reads", "Date,Close\n2025-12-19,n/a\nyesterday,10\n", 0, {}, {kLoadError}},
        {"a UTF-8 byte-order mark",
         "\xEF\xBB\xBF"
         "Date,Close\n2025-12-19,10\n",
         1,
         {"2025-12-19 10"},
         {}},
        {"CR LF", "Date,Close\r\n2025-12-12,9\r\n\r\n2025-12-19,10\r\n", 2, {"2025-12-19 10", "2025-12-12 9"}, {}},
        {"quoted fields", "\"Date\",\"Close\"\n\"2025-12-19\",\"1,234.50\"\n", 1, {"2025-12-19 1234.5"}, {}},
        {"a text in the price column of one row",
         "Date,Close\n2025-12-12,9\n2025-12-15,n/a\n2025-12-19,10\n",
         2,
         {"2025-12-19 10", "2025-12-12 9"},
         {"Price History: 1 row was skipped: a date or price that does not read, or a price that is not above 0."}},
        {"a price of 0 and a negative one",
         "Date,Close\n2025-12-12,9\n2025-12-18,0\n2025-12-19,-3\n",
         1,
         {"2025-12-12 9"},
         {"Price History: 2 rows were skipped: a date or price that does not read, or a price that is not above 0."}},
        {"dates without separators", "Date,Close\n20251212,9\n20251219,10\n", 2, {"2025-12-19 10", "2025-12-12 9"}, {}},
        {"1001 weeks leave out one",
         fridays(1001),
         1000,
         {formatDate(Date{makeDate(1970, 1, 2).serial + 7 * 1000}, "yyyy-mm-dd") + " 1001",
          formatDate(Date{makeDate(1970, 1, 2).serial + 7}, "yyyy-mm-dd") + " 2"},
         {"Price History: The oldest week of the file was left out: a database holds 1000 weeks."}},
        {"a time after the date",
         "Date,Close\n2025-12-19 16:00:00,10\n2025-12-12T16:00:00Z,9\n",
         2,
         {"2025-12-19 10", "2025-12-12 9"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on each pass, so that the en_GB of one case does not carry over to the next.
        locale.set(c.locale);
        // An accepted import leaves this at 1, and opening another file over changed records
        // brings up a question. Resetting it keeps that question out of the next case.
        state().DataChanged = 0;
        // A known database goes into memory first. A refused file must leave it as it is, and an
        // accepted one must replace its title, records and earnings.
        openFile("Growth.zlv", zeltest::kExampleDatabase);
        messages.clear();

        openFile("Fund prices.csv", c.content);
        // The whole list is compared, so an unexpected message fails the case just as a missing
        // one does.
        EXPECT_EQ(asked(), c.messages);
        EXPECT_TRUE(app->isLoaded(forms::Dbase) && app->load(forms::Dbase).form().visible());
        if (c.weeks == 0) {
            // These are the values of the example database loaded above, with its earnings, title
            // and file name, so a partly applied import would show.
            EXPECT_EQ(state().RecordCount, 3);
            EXPECT_EQ(state().EarningsCount, 2);
            EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
            EXPECT_EQ(state().FileInMemory, "Growth.zlv");
            EXPECT_EQ(state().DataChanged, 0);
            EXPECT_EQ(record(1), "1996-03-15 12.5");
            continue;
        }
        // Stops the test on a wrong count, because the checks below use the count as a row index.
        ASSERT_EQ(state().RecordCount, c.weeks);
        EXPECT_EQ(state().EarningsCount, 0);
        EXPECT_EQ(state().DatabaseTitle, "Fund prices");
        // The file in memory keeps the name of the sheet, but the name offered for saving has the
        // database extension, so a save does not aim at the price file.
        EXPECT_EQ(state().FileInMemory, "Fund prices.csv");
        EXPECT_EQ(state().DialogStartName, "Fund prices.zlv");
        EXPECT_EQ(state().EarningsFactor, 10.0f);
        // A fresh import counts as changed, since its records are not yet stored as a database.
        EXPECT_EQ(state().DataChanged, 1);
        EXPECT_EQ(state().TrendData(0, c.weeks).toText(), std::to_string(c.weeks));
        // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap around for an
        // empty list.
        for (std::size_t i = 0; i + 1 < c.records.size(); ++i) EXPECT_EQ(record(static_cast<int>(i) + 1), c.records[i]);
        EXPECT_EQ(record(c.weeks), c.records.back());
        EXPECT_TRUE(state().EarningsData(0, 1).isEmpty());
    }
}

TEST_F(PriceHistoryTest, AnImportedHistoryAsksToBeSavedWhenTheMenuIsLeft) {
    // Needs ZELVORA_RESOURCES in the environment to name the folder that holds the sample file.
    open(std::string(std::getenv("ZELVORA_RESOURCES")) + "/Sample-prices.csv");
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().DatabaseTitle, "Sample-prices");
    EXPECT_GE(state().RecordCount, 100);
    // The entry form is closed first, so the menu is shown again with the import still in memory.
    app->unload(forms::Dbase);
    app->show(forms::Trendmenu);
    EXPECT_EQ(menu().InfoLabel.caption(), " File in Memory = Sample-prices ");
    // Queued before the click that raises the question. Yes means going back to save, which is why
    // the menu must still be loaded afterwards.
    messages.answer(platform::MsgResult::Yes);
    menu().ExitMenu.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Changed File in Memory: Sample-prices.csv file in memory will be "
                                                "erased. Do you want to go back and save it to disk?."});
    EXPECT_TRUE(app->isLoaded(forms::Trendmenu));

    // Saving offers a database of the file's name.
    dialog.answers.push_back(folder.file("Sample-prices.zlv"));
    menu().Saveafile.click();
    settle();
    // Guards the access to asked[1], the dialog of this save; entry 0 belongs to an earlier dialog
    // of the test.
    ASSERT_EQ(dialog.asked.size(), 2u);
    EXPECT_EQ(dialog.asked[1].initialName, "Sample-prices.zlv");
    EXPECT_EQ(dialog.asked[1].filter, "Zelvora Database (*.zlv)|*.zlv|Comma-separated values (*.csv)|*.csv");
    // Saving as a database clears the mark. Saving as a sheet does not, as the sample's round trip
    // below shows.
    EXPECT_EQ(state().DataChanged, 0);
    // The first line of a database holds the number of records, the number of earnings, the quoted
    // title and the earnings factor. Only this start is compared, so the test does not depend on
    // the sample's prices.
    const std::string header = std::to_string(state().RecordCount) + ",0,\"Sample-prices\",10\r\n";
    EXPECT_EQ(folder.read("Sample-prices.zlv").substr(0, header.size()), header);
}

// ---------------------------------------------------------------- the sheet of the records

TEST_F(PriceHistoryTest, TheRecordsSavedAsASheetOpenBackAsTheSameWeeksAndValues) {
    // Out of date order and with a value of four decimals, as the entry form may leave them.
    openFile("Growth.zlv",
             "4,0,\"Growth Fund\",10\r\n1,#1996-03-08#,12.25\r\n2,#1996-03-15#,12.5\r\n3,#1996-03-01#,12.1234\r\n"
             "4,#1996-02-23#,1234567.5\r\n");
    saveAs(folder.file("Growth.csv"));
    EXPECT_TRUE(messages.asked().empty());
    // The sheet is written oldest first whatever the order in memory, with all decimals and
    // without grouping, so 12.1234 and 1234567.5 survive the way back.
    EXPECT_EQ(folder.read("Growth.csv"),
              "Date,Value\r\n1996-02-23,1234567.5\r\n1996-03-01,12.1234\r\n1996-03-08,12.25\r\n1996-03-15,12.5\r\n");
    // A sheet keeps neither title nor earnings: the database is still unsaved as it was.
    EXPECT_EQ(state().FileInMemory, "Growth.zlv");

    // An import puts the newest week first, while these records stand in the order 8, 15, 1 March,
    // 23 February. Without sorting, the two lists would differ in order alone.
    sortRecordsByDate(state());
    std::vector<std::string> before;
    for (int r = 1; r <= state().RecordCount; ++r) before.push_back(record(r));
    open(folder.file("Growth.csv"));
    EXPECT_TRUE(messages.asked().empty());
    std::vector<std::string> after;
    for (int r = 1; r <= state().RecordCount; ++r) after.push_back(record(r));
    EXPECT_EQ(after, before);
    // The title now comes from the file name, where it was "Growth Fund" before, because the sheet
    // does not carry it.
    EXPECT_EQ(state().DatabaseTitle, "Growth");
}

TEST_F(PriceHistoryTest, TheSampleHistorySavedAsASheetOpensBackUnchanged) {
    open(std::string(std::getenv("ZELVORA_RESOURCES")) + "/Sample-prices.csv");
    std::vector<std::string> before;
    for (int r = 1; r <= state().RecordCount; ++r) before.push_back(record(r));
    saveAs(folder.file("Weeks.csv"));
    EXPECT_TRUE(messages.asked().empty());
    // The sheet is no database: opening over the records still asks.
    open(folder.file("Weeks.csv"));
    // The question still names Sample-prices.csv and not Weeks.csv: writing a sheet changes
    // neither the file in memory nor the changed mark.
    EXPECT_EQ(asked(), std::vector<std::string>{"Changed File in Memory: Sample-prices.csv file in memory will be "
                                                "erased. Do you want to go back and save it to disk?."});
    std::vector<std::string> after;
    for (int r = 1; r <= state().RecordCount; ++r) after.push_back(record(r));
    EXPECT_EQ(after, before);
}

// ---------------------------------------------------------------- Ctrl+C on the grids

QString clipboardAfterCtrlC(platform::Grid& grid) {
    // Emptied first, so a key press that copies nothing returns an empty text and not the result
    // of an earlier copy.
    QApplication::clipboard()->clear();
    // The window has to be active for the grid to take the keyboard focus.
    zeltest::activate(grid.form());
    grid.setFocus();
    QTest::keyClick(platform::widgetOf(grid), Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

// Clicks cell (row, col) of the grid's body (grid rows from 1), with the modifiers given.
void clickCell(platform::Grid& grid, int row, int col, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The helper returns void because the ASSERT macros need that; a failure ends this helper
    // only, not the calling test.
    auto* view = qobject_cast<QTableView*>(platform::widgetOf(grid));
    ASSERT_NE(view, nullptr);
    // The titles are a header and not a model row, so grid row 1 is model row 0. Columns are not
    // shifted.
    const QRect rect = view->visualRect(view->model()->index(row - 1, col));
    // The click goes to the viewport because visualRect gives its coordinates relative to it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
}

TEST_F(PriceHistoryTest, CtrlCCopiesTheRecordGridAsItShowsWithoutItsBlankRows) {
    openFile("Growth.zlv",
             "3,0,\"Growth Fund\",10\r\n1,#1996-03-15#,1234.5\r\n2,#1996-03-08#,12.25\r\n3,#1996-03-01#,12\r\n");
    Dbase& entry = app->get<Dbase>(forms::Dbase);
    // The copy carries the displayed text: 1234.5 appears as 1,234.50 and the date as 3/15/1996.
    // Each line, the last included, ends with a line feed.
    EXPECT_EQ(clipboardAfterCtrlC(entry.Grid8).toStdString(),
              "Record\tDate\tData Value\n"
              "1\t3/15/1996\t1,234.50\n"
              "2\t3/8/1996\t12.25\n"
              "3\t3/1/1996\t12.00\n");

    // A block chosen with the mouse: its cells under the titles of its columns.
    clickCell(entry.Grid8, 2, 1);
    // Shift extends the selection from (2, 1) to (3, 2), so the block is rows 2 to 3 of columns 1
    // to 2 and the Record column stays out.
    clickCell(entry.Grid8, 3, 2, Qt::ShiftModifier);
    EXPECT_EQ(clipboardAfterCtrlC(entry.Grid8).toStdString(), "Date\tData Value\n3/8/1996\t12.25\n3/1/1996\t12.00\n");
    // One cell chosen copies the whole table again.
    clickCell(entry.Grid8, 1, 2);
    // 30 characters cover the title line, 23 with its line feed, and the first 7 of record 1.
    // Starting at Record although the chosen cell is in column 2 shows that the whole table was
    // copied.
    EXPECT_EQ(clipboardAfterCtrlC(entry.Grid8).toStdString().substr(0, 30), "Record\tDate\tData Value\n1\t3/15/");
}

class CalculatorGridTest : public zeltest::CalculatorFormTest<CalcInpt> {
protected:
    CalculatorGridTest() : CalculatorFormTest(forms::CalcInpt) {}
    // Tells the shared calculator fixture which grid of this form holds the results.
    platform::Grid& grid() override { return form().Grid1; }
};

TEST_F(CalculatorGridTest, CtrlCCopiesTheResultTableWithItsTitlesAsTabSeparatedLines) {
    app->state.FormMode = 1;
    CalcInpt& f = open();
    f.Calc.click();
    platform::Grid& g = f.Grid1;
    // Without a calculated table the line comparisons below would have nothing to check.
    ASSERT_FALSE(zeltest::gridBodyEmpty(g));
    const QStringList lines = clipboardAfterCtrlC(g).split('\n');
    // One title line, 25 years, the blank row, the total, and the empty piece that split leaves
    // after the final line feed: 1 + 25 + 1 + 1 + 1 = 29.
    ASSERT_EQ(lines.size(), 29);
    // The two-line titles are one line each; the blank row above the total stays, as on the screen.
    EXPECT_EQ(lines[0].toStdString(), "Year Number\tAnnual Investment\tInterest/Growth Compounded\tCurrent Value");
    // The year's investment grows within the same year: 1,000.00 earns 200.00, which is 20
    // percent.
    EXPECT_EQ(lines[1].toStdString(), "1\t1,000.00\t200.00\t1,200.00");
    // The current value is all investments plus all growth: 25 * 1,000.00 + 541,377.32 =
    // 566,377.32, the figure the total repeats.
    EXPECT_EQ(lines[25].toStdString(), "25\t1,000.00\t94,396.22\t566,377.32");
    // Three tabs separate four empty cells, so the blank row keeps its columns when pasted.
    EXPECT_EQ(lines[26].toStdString(), "\t\t\t");
    EXPECT_EQ(lines[27].toStdString(), "Total:\t$25,000.00\t$541,377.32\t$566,377.32");
    EXPECT_EQ(lines[28].toStdString(), "");
}

}  // namespace
