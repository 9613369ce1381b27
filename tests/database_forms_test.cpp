// The database menu, the entry form and the record prompt, driven in-process
// through real widgets: the open, save and exit flows with the file dialog
// scripted, the entry row typed with keys, corrections, Delete All, the
// earnings and the factor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/MainMenu.h"
#include "support/DatabaseMenu.h"
#include "support/DialogScript.h"
#include "support/Fixture.h"
#include "support/Permissions.h"
#include "trend/Dbase.h"
#include "trend/FileDir.h"
#include "trend/InRecNum.h"
#include "trend/TrendFile.h"
#include "trend/Trendmenu.h"

using namespace zel;
using platform::MsgResult;

namespace {

// This is a reference, not a copy, so nothing is read from the shared text until a test runs. The
// tests below count on its contents: title "Growth Fund", factor 10, two earnings rows and three
// records dated 3/15, 3/8 and 3/1/1996, with 12.25 as the second value and 12 as the third.
// Changing that text breaks literals throughout.
const std::string& kExample = zeltest::kExampleDatabase;

class TrendDbTest : public zeltest::DatabaseMenuTest {
protected:
    // Looks the form up by name on every call. Exitbut unloads the form, so a Dbase reference
    // taken before that click must not be used after it; call entry() again once the form has been
    // reopened.
    Dbase& entry() { return app->get<Dbase>("Dbase"); }

    // Qt gives keyboard focus only to widgets of the active window, and activation arrives as an
    // event. Processing events here lets a setFocus that follows take effect.
    static void activate(platform::Form& f) {
        QApplication::setActiveWindow(platform::widgetOf(f));
        QApplication::processEvents();
    }
    // Clicks into the box and types, as the user does.
    static void type(platform::Control& box, const QString& keys) {
        // The keys are added to what the box already holds, so callers that want a fresh value
        // empty the box with setText("") first. Moving the focus here also makes the box that had
        // it run its leave handling, which several tests rely on.
        activate(box.form());
        box.setFocus();
        QTest::keyClicks(platform::widgetOf(box), keys);
    }
    // Sends one special key to a given box, focusing it first. The tests use it mainly for
    // Backspace in the factor box, where a single press empties the whole box.
    static void key(platform::Control& box, Qt::Key k) {
        activate(box.form());
        box.setFocus();
        QTest::keyClick(platform::widgetOf(box), k);
    }
    // Presses a key wherever the focus is now.
    static void press(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    // Row 0 is the heading, so record n stands in row n. Columns 0, 1 and 2 are number, date and
    // value. The text comes back with its leading blanks and uncut, even where the column is too
    // narrow to paint it all.
    std::string cell(int row, int col) { return entry().Grid8.textAt(row, col); }
};

// ---------------------------------------------------------------- the menu

TEST_F(TrendDbTest, TheMainMenuOpensTheDatabaseMenuWithAnEmptyDatabase) {
    // The menu is unloaded first so that the click on Ratios has to load it anew; the checks below
    // then see the tables and defaults as loading sets them up.
    app->unload("Trendmenu");
    settle();
    start();
    app->get<mainmenu>("mainmenu").button("Ratios").click();
    ASSERT_TRUE(shown("Trendmenu"));
    EXPECT_FALSE(shown("mainmenu"));
    EXPECT_EQ(menu().form().caption(), "Zelvora Menu");
    EXPECT_EQ(menu().ExitMenu.caption(), "E&xit to Main Menu");
    // The first index picks the field: 0 is the record number, 1 the date, 2 the value. The second
    // index is the record. The menu dimensions up to 1002, while opening a file dimensions up to
    // 1000, so code must not take one fixed size for granted.
    EXPECT_EQ(state().TrendData.ubound(1), 2);
    EXPECT_EQ(state().TrendData.ubound(2), 1002);
    EXPECT_EQ(state().EarningsData.ubound(2), 5);
    EXPECT_EQ(state().EarningsFactor, 10.0f);
    EXPECT_EQ(state().DataChanged, 0);
    EXPECT_FALSE(menu().InfoLabel.visible());
    // The tables exist by now but hold no records, so the graph button has to go by the record
    // count and not by whether the tables are dimensioned.
    menu().ShowTGraph.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Advisory: No Data to work with. Go to Add and Edit Database and "
                                                "create a file or Open a File from Disk - Sample.ZLV"});
}

// ---------------------------------------------------------------- open

TEST_F(TrendDbTest, OpeningAFileShowsItInTheEntryForm) {
    openFile("Growth.zlv", kExample);
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].mode, platform::FileDialogMode::Open);
    EXPECT_EQ(dialog.asked[0].filter, "Zelvora Database (*.zlv)|*.zlv|Price history (*.csv, *.txt, *.tsv)|*.csv;*.txt;*.tsv");
    EXPECT_EQ(dialog.asked[0].extension, "zlv");
    EXPECT_TRUE(messages.asked().empty());
    // The dialog form and the hourglass belong to the open step alone; both must be gone by the
    // time the entry form is on screen.
    EXPECT_FALSE(app->isLoaded("FileDir"));
    EXPECT_FALSE(platform::hourglassShown());
    EXPECT_FALSE(shown("Trendmenu"));
    ASSERT_TRUE(shown("Dbase"));
    EXPECT_EQ(state().RecordCount, 3);
    EXPECT_EQ(state().FileInMemory, "Growth.zlv");
    EXPECT_EQ(state().DialogStartName, "Growth.zlv");
    EXPECT_EQ(state().DialogFileName, "");
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_EQ(state().DataChanged, 0);
    // Reading a file dimensions the table again, to 1000 in place of the 1002 the menu set up.
    EXPECT_EQ(state().TrendData.ubound(2), 1000);
    EXPECT_TRUE(menu().InfoLabel.visible());
    EXPECT_EQ(menu().InfoLabel.caption(), " File in Memory = Growth Fund ");

    Dbase& f = entry();
    EXPECT_EQ(f.DBName.text(), "Growth Fund");
    EXPECT_EQ(f.TEFName.text(), "10");
    // The box arrays count from 0 and the model's earnings rows from 1, so InDatext[0] shows row 1
    // and InEarnTxt[1] shows row 2. The file has two rows, which leaves box 2 empty.
    EXPECT_EQ(f.InDatext[0]->text(), "1996");
    EXPECT_EQ(f.InEarnTxt[1]->text(), "1.10");
    EXPECT_EQ(f.InDatext[2]->text(), "");
    // The grid has 24 rows when the database is empty, heading included, and one more for each
    // record: 3 records give 27.
    EXPECT_EQ(f.Grid8.rows(), 3 + 24);
    EXPECT_EQ(cell(0, 0), " Record");
    EXPECT_EQ(cell(0, 1), "        Date");
    EXPECT_EQ(cell(0, 2), "   Data Value");
    EXPECT_EQ(cell(1, 0), "     1");
    EXPECT_EQ(cell(1, 1), "3/15/1996");
    // Values are padded with blanks to 13 characters so that the decimal points line up: "12.00"
    // gets eight blanks, "1,234.50" gets five. Record numbers are padded to six.
    EXPECT_EQ(cell(3, 2), "        12.00");
    EXPECT_EQ(cell(4, 1), "");
    EXPECT_EQ(f.InNew.caption(), "   New");
    // The proposed date is the newest record's date plus seven days: 3/15/1996 gives 3/22/1996.
    EXPECT_EQ(f.InDate.text(), "3/22/1996");
    EXPECT_EQ(f.InValue.text(), "");
}

TEST_F(TrendDbTest, CancellingTheOpenDialogShowsTheDatabaseInMemory) {
    openFile("Growth.zlv", kExample);
    entry().Exitbut.click();
    settle();
    menu().LoadaFile.click();  // no answer scripted: a cancel
    settle();
    // The last file name is offered again in the dialog, which shows that DialogStartName outlives
    // the first open.
    EXPECT_EQ(dialog.asked.back().initialName, "Growth.zlv");
    // After a cancel the entry form comes up with the records already in memory, in the ordinary
    // adding mode.
    EXPECT_TRUE(shown("Dbase"));
    EXPECT_EQ(state().RecordCount, 3);
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_EQ(entry().DBName.text(), "Growth Fund");
    EXPECT_TRUE(messages.asked().empty());
}

TEST_F(TrendDbTest, AFileThatCannotBeReadLeavesTheDatabaseInMemoryAsItWas) {
    // The header announces 1001 records and 1001 lines follow, so the text agrees with itself and
    // only the limit of 1000 can be the reason for refusing it.
    const std::string fullBase = [] {
        std::string s = "1001,0,\"Big\",10\r\n";
        for (int r = 1; r <= 1001; ++r) s += std::to_string(r) + ",#1996-03-01#,1\r\n";
        return s;
    }();
    struct Case {
        const char* name;
        std::string content;
    };
    // Each case breaks one rule of the format. Six earnings rows are one more than the table's
    // five. The binary case passes its length of 8 because the first byte is zero, and a plain C
    // string would end there and repeat the empty file case.
    const Case cases[] = {
        {"empty file", ""},
        {"records announced but missing", "5,0,\"T\",10\r\n1,#1996-03-15#,12\r\n"},
        {"a count of -1", "-1,0,\"T\",10\r\n"},
        {"1001 records", fullBase},
        {"six earnings rows", "1,6,\"T\",10\r\n1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\n6,6\r\n1,#1996-03-15#,12\r\n"},
        {"binary", std::string("\x00\x01\xff\xfe,,\"\x80", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good file first, so that the failure has something to replace.
        openFile("Good.zlv", kExample);
        // Back to the menu, where the next open starts. The good file has no unsaved changes, so
        // opening over it asks nothing and the single message counted below comes from the
        // failure.
        entry().Exitbut.click();
        settle();
        messages.clear();
        openFile("Bad.zlv", c.content);
        // An ASSERT, since the next check reads asked()[0] and must not run on an empty list.
        ASSERT_EQ(asked().size(), 1u);
        // rfind with position 0 tests for a prefix. Only the fixed opening is compared, because
        // the reason after the blank line differs from case to case.
        EXPECT_EQ(asked()[0].rfind(
                      "Loading Error: File not found or wrong format. Check Filename and/or Directory.\n\n", 0),
                  0u)
            << asked()[0];
        // The good file stays in memory.
        EXPECT_EQ(state().RecordCount, 3);
        EXPECT_EQ(state().EarningsCount, 2);
        EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
        EXPECT_EQ(state().FileInMemory, "Good.zlv");
        EXPECT_EQ(state().TrendData.ubound(2), 1000);
        EXPECT_TRUE(menu().InfoLabel.visible());
        EXPECT_TRUE(shown("Dbase"));
        EXPECT_TRUE(shown("Trendmenu"));
        EXPECT_EQ(entry().DBName.text(), "Growth Fund");
        EXPECT_FALSE(platform::hourglassShown());
        entry().Exitbut.click();
        settle();
    }
    // A file that is not there.
    messages.clear();
    // The path is scripted directly because openFile would write the file first. The message names
    // just the file, without its folder.
    dialog.answers.push_back(folder.file("missing.zlv"));
    menu().LoadaFile.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Loading Error: File not found or wrong format. Check Filename and/or "
                                                "Directory.\n\nmissing.zlv could not be read: No such file or "
                                                "directory."});
}

TEST_F(TrendDbTest, AFileWhoseFirstDatesAreNoDatesIsRefused) {
    // Saved under a British setting, read under an American one: "15/03/1996" is no date here.
    openFile("Texts.zlv", "3,0,\"T\",10\r\n1,\"15/03/1996\",12\r\n2,\"08/03/1996\",11\r\n3,\"01/03/1996\",10\r\n");
    EXPECT_EQ(asked(), std::vector<std::string>{"Load Error: Wrong Date Format in File. Should be " +
                                                state().TodayText +
                                                "\n\nThe date of record 1 in Texts.zlv reads \"15/03/1996\"."});
    // Nothing was in memory, and nothing is.
    EXPECT_EQ(state().RecordCount, 0);
    // The refused file must leave no name behind, or a later save would offer it as if its records
    // had been loaded.
    EXPECT_EQ(state().FileInMemory, "");
    EXPECT_FALSE(menu().InfoLabel.visible());
    // Text dates in this system's form open.
    messages.clear();
    entry().Exitbut.click();
    openFile("Ok.zlv", "2,0,\"T\",10\r\n1,\"3/15/1996\",12\r\n2,\"3/8/1996\",11\r\n");
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().RecordCount, 2);
    // The dates were read month first: the newest is March 15, and seven days on is March 22.
    EXPECT_EQ(entry().InDate.text(), "3/22/1996");
}

TEST_F(TrendDbTest, OpeningOverChangedRecordsAsksOnceTheFileReadsToTakeTheirPlace) {
    openFile("Growth.zlv", kExample);
    // The flag is set by hand, which stands for an edit without depending on how the entry form
    // records one.
    state().DataChanged = 1;
    entry().Exitbut.click();
    settle();
    // A cancelled dialog asks nothing.
    menu().LoadaFile.click();
    settle();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_TRUE(shown("Dbase"));
    entry().Exitbut.click();
    settle();
    folder.write("Other.zlv", "1,0,\"Other\",10\r\n1,#1996-03-15#,12\r\n");
    // The answer is queued before the open because the question comes up while open() is still
    // running.
    messages.answer(MsgResult::Yes);
    open(folder.file("Other.zlv"));
    EXPECT_EQ(asked(), std::vector<std::string>{"Changed File in Memory: Growth.zlv file in memory will be erased. Do "
                                                "you want to go back and save it to disk?."});
    // Yes goes back to the menu, to save them.
    EXPECT_TRUE(shown("Trendmenu"));
    EXPECT_FALSE(shown("Dbase"));
    // Other.zlv had been read far enough to raise the question, yet title, count and flag still
    // belong to the old file. The new records may replace the old ones only after the answer No.
    EXPECT_EQ(state().RecordCount, 3);
    EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
    EXPECT_EQ(state().DataChanged, 1);
    messages.answer(MsgResult::No);
    open(folder.file("Other.zlv"));
    EXPECT_EQ(state().DatabaseTitle, "Other");
    // The discarded records are gone; the file just opened has nothing unsaved.
    EXPECT_EQ(state().DataChanged, 0);
    entry().Exitbut.click();
    settle();
    messages.clear();
    // Leaving without a question proves the flag was cleared by the open: had the old 1 survived,
    // the menu would ask about a file nobody had changed.
    menu().ExitMenu.click();
    settle();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_FALSE(app->isLoaded("Trendmenu"));
}

// ---------------------------------------------------------------- save

TEST_F(TrendDbTest, SavingWritesTheFileAndOnlyAWrittenFileClearsTheChangedFlag) {
    openFile("Growth.zlv", kExample);
    state().DataChanged = 1;
    entry().Exitbut.click();
    settle();

    // Cancelled: nothing written, the records are still unsaved.
    menu().Saveafile.click();
    EXPECT_EQ(dialog.asked.back().mode, platform::FileDialogMode::Save);
    // FormMode must return to 0 after a cancelled save as well, since the entry form and the
    // dialog both work by it.
    EXPECT_EQ(state().DataChanged, 1);
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_TRUE(shown("Trendmenu"));

    // A write that fails: the old file stays as it was.
    folder.write("Kept.zlv", "old content");
    // Text in place of record 2's date makes the writing fail although the path is good. The old
    // content read back below shows that the target is not emptied before the database proves
    // writable.
    state().TrendData(1, 2) = "someday";
    dialog.answers.push_back(folder.file("Kept.zlv"));
    menu().Saveafile.click();
    EXPECT_EQ(messages.last().title, "Saving Error");
    EXPECT_EQ(folder.read("Kept.zlv"), "old content");
    EXPECT_EQ(state().DataChanged, 1);
    EXPECT_FALSE(platform::hourglassShown());
    messages.clear();
    // Here the records are as before, but the folder does not exist, so the failure comes from the
    // file system. The flag has to survive this route too.
    dialog.answers.push_back(folder.file("no folder/New.zlv"));
    menu().Saveafile.click();
    EXPECT_EQ(messages.last().title, "Saving Error");
    EXPECT_EQ(state().DataChanged, 1);

    // So leaving the menu still asks.
    messages.clear();
    // Yes means "go back and save", so the menu stays on screen.
    messages.answer(MsgResult::Yes);
    menu().ExitMenu.click();
    EXPECT_EQ(messages.asked().size(), 1u);
    EXPECT_TRUE(shown("Trendmenu"));

    // Written: the file holds the model, the flag is cleared.
    state().TrendData(1, 2) = makeDate(1996, 3, 8);
    messages.clear();
    dialog.answers.push_back(folder.file("Saved.zlv"));
    menu().Saveafile.click();
    EXPECT_TRUE(messages.asked().empty());
    // Opening and saving without a change gives back the same bytes, including line ends, quoting
    // and number forms.
    EXPECT_EQ(folder.read("Saved.zlv"), kExample);
    EXPECT_EQ(state().DataChanged, 0);
    EXPECT_EQ(state().FileInMemory, "Saved.zlv");
    EXPECT_EQ(state().DialogStartName, "Saved.zlv");  // offered at the next save
    EXPECT_EQ(state().DialogFileName, "");
    menu().ExitMenu.click();
    settle();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_TRUE(shown("mainmenu"));
}

TEST_F(TrendDbTest, SavingWithoutRecordsSaysSo) {
    menu().Saveafile.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Help: No Records to Save"});
    // The record count is checked before the dialog opens, so the user is not asked for a name
    // when there is nothing to write.
    EXPECT_TRUE(dialog.asked.empty());
    EXPECT_TRUE(shown("Trendmenu"));
}

// ---------------------------------------------------------------- exit

TEST_F(TrendDbTest, LeavingTheMenuAsksOnlyForChangedRecordsAndThenEmptiesTheDatabase) {
    // Brings up the main menu and hides it, the state it is in when the user has moved on to the
    // database menu. Leaving must show it again.
    start();
    app->hide("mainmenu");
    state().DataChanged = 1;  // changed, but no records: nothing to ask
    menu().ExitMenu.click();
    settle();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_FALSE(app->isLoaded("Trendmenu"));
    EXPECT_TRUE(shown("mainmenu"));
    // Leaving drops the tables altogether, not just the count. Anything that reads them afterwards
    // needs the menu to be loaded again, which dimensions them.
    EXPECT_FALSE(state().TrendData.dimensioned());
    EXPECT_FALSE(state().EarningsData.dimensioned());

    app->show("Trendmenu");
    openFile("Growth.zlv", kExample);
    entry().Exitbut.click();
    settle();
    state().DataChanged = 1;
    // No means "leave without saving": the menu goes and the changed records go with it.
    messages.answer(MsgResult::No);
    menu().ExitMenu.click();
    settle();
    EXPECT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "Changed File in Memory");
    EXPECT_FALSE(app->isLoaded("Trendmenu"));
    EXPECT_EQ(state().RecordCount, 0);
    EXPECT_EQ(state().FileInMemory, "");
    EXPECT_EQ(state().DatabaseTitle, "");
}

// ---------------------------------------------------------------- sort

TEST_F(TrendDbTest, SortDatabasePutsTheRecordsNewestFirst) {
    // The records come in the order 3/1, 3/15, 3/8, which is neither ascending nor descending, so
    // the sort really has to move them.
    openFile("Unsorted.zlv", "3,0,\"T\",10\r\n1,#1996-03-01#,1\r\n2,#1996-03-15#,2\r\n3,#1996-03-08#,3\r\n");
    entry().Exitbut.click();
    settle();
    menu().SortDBase.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().TrendData(1, 1), Cell(makeDate(1996, 3, 15)));
    // The record number travels with its record and is not given anew: the 3/15 record was number
    // 2 and keeps that number in row 1. Whole numbers from the file are held as 16-bit integers,
    // and a Cell compares by type as well.
    EXPECT_EQ(state().TrendData(0, 1), Cell(std::int16_t{2}));
    EXPECT_EQ(state().TrendData(2, 3), Cell(std::int16_t{1}));
    EXPECT_FALSE(platform::hourglassShown());
    // One date held as text is enough to stop the sort, since text and real dates have no common
    // order.
    state().TrendData(1, 2) = "later";
    menu().SortDBase.click();
    EXPECT_EQ(asked(),
              std::vector<std::string>{std::string("Help: Cannot sort file as dates are different format. Should be ") +
                                       state().TodayText});
}

// ---------------------------------------------------------------- the entry form

class EntryFormTest : public TrendDbTest {
protected:
    // The base set-up comes first because it provides the menu clicked here. Each test in this
    // group starts on an open entry form with an empty database.
    void SetUp() override {
        TrendDbTest::SetUp();
        menu().OpenDbase.click();
        activate(entry().form());
    }
    // Types a value and presses Enter twice, as the help text tells.
    void addValue(const QString& value) {
        // The first Enter moves the focus from the value box to AddRecord and the second presses
        // that button. Both go to whatever has the focus, so this also tests the focus order. The
        // box is empty again after a successful add; after a refusal callers have to clear it
        // themselves.
        type(entry().InValue, value);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    }
    // Correct Record, then the number typed into the prompt and OK pressed with Enter twice.
    void correct(const QString& number) {
        // The prompt is a form of its own and becomes the active window, so the entry form is
        // activated again at the end. The ASSERT leaves only this helper, not the calling test.
        // The prompt reference is not used after settle(), when the form may be gone.
        entry().CorrRecord.click();
        ASSERT_TRUE(shown("InRecNum"));
        InRecNum& prompt = app->get<InRecNum>("InRecNum");
        type(prompt.CurVal, number);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        settle();
        activate(entry().form());
    }
};

TEST_F(EntryFormTest, RecordsAreAddedWithEnterEnterAndTheNextDateMovesOnAWeek) {
    Dbase& f = entry();
    const std::string help = f.HelpText.text();
    EXPECT_TRUE(help.starts_with("  To Create a new file.\r\n\r\nAll entries are made in yellow input boxes.\r\n\r\n"));
    EXPECT_NE(help.find("Must be in the format " + state().TodayText + " <Enter> will set focus"), std::string::npos);
    EXPECT_NE(help.find("Latest Annual Earnings.\r\nClick first box"), std::string::npos);
    EXPECT_TRUE(help.ends_with("Database is sorted by Date.\r\n\r\n            End"));
    EXPECT_EQ(f.Grid8.rows(), 24);
    EXPECT_EQ(f.InDate.text(), formatDate(today(), "Short Date"));
    EXPECT_EQ(f.InNew.caption(), "   New");

    // A starting date typed over the proposal, then the first value.
    f.InDate.setText("");
    // An empty database proposes today's date, so the box is cleared first; otherwise the keys
    // would be added to that text.
    type(f.InDate, "3/1/1996");
    press(Qt::Key_Return);
    EXPECT_TRUE(f.InValue.hasFocus());
    type(f.InValue, "12.3456");
    press(Qt::Key_Return);
    EXPECT_TRUE(f.AddRecord.hasFocus());
    press(Qt::Key_Return);
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().RecordCount, 1);
    EXPECT_EQ(state().DataChanged, 1);
    // A typed date is stored as the text that was typed, unlike the date values a file brings in.
    // Code that reads this row has to accept both.
    EXPECT_EQ(state().TrendData(1, 1), Cell("3/1/1996"));
    // A new value is cut to two decimals, not rounded: 12.3456 becomes 12.34, where rounding would
    // give 12.35.
    EXPECT_EQ(state().TrendData(2, 1), Cell(12.34));
    EXPECT_EQ(f.InDate.text(), "3/8/1996");
    EXPECT_EQ(f.InValue.text(), "");
    EXPECT_TRUE(f.InValue.hasFocus());

    addValue("13");
    addValue("1234.5");
    EXPECT_EQ(state().RecordCount, 3);
    // Three records on top of the 24 rows of an empty grid.
    EXPECT_EQ(f.Grid8.rows(), 27);
    EXPECT_EQ(cell(1, 0), "     1");
    // Each new record goes into row 1 and pushes the others down. After three adds, a week apart,
    // 3/15 stands on top and the first value, 12.34, is in row 3.
    EXPECT_EQ(cell(1, 1), "3/15/1996");
    EXPECT_EQ(cell(1, 2), "     1,234.50");
    EXPECT_EQ(cell(3, 2), "        12.34");
    EXPECT_EQ(f.InDate.text(), "3/22/1996");

    // An older date still goes to the top; the next proposal follows it.
    f.InDate.setText("");
    type(f.InDate, "2/2/1996");
    addValue("9");
    // The place depends on the order of entry, not on the date: 2/2/1996 is older than all the
    // others and still becomes record 1. The next proposal counts from it, 2/2 plus seven days.
    EXPECT_EQ(cell(1, 1), "2/2/1996");
    EXPECT_EQ(f.InDate.text(), "2/9/1996");
}

TEST_F(EntryFormTest, TheLargestValueTheBoxTakesIsKeptWholeInTheGrid) {
    // Thirteen digits, as many as the value box takes: the grid holds the
    // whole figure, and a column too narrow for it shows that it is cut.
    addValue("9999999999999");
    ASSERT_EQ(state().RecordCount, 1);
    EXPECT_EQ(cell(1, 2), "9,999,999,999,999.00");
    // This is the text as painted, which may be shorter than the text the cell holds. A cut figure
    // has to show an ellipsis, so that its tail is not mistaken for a smaller amount.
    const std::string shown = platform::shownTextAt(entry().Grid8, 1, 2);
    EXPECT_TRUE(shown == cell(1, 2) || shown.starts_with("\u2026")) << shown;
    // The ellipsis takes three bytes in UTF-8, hence the 3. What follows it must be the true end
    // of the figure.
    EXPECT_TRUE(cell(1, 2).ends_with(shown.substr(shown.starts_with("\u2026") ? 3 : 0))) << shown;
}

TEST_F(EntryFormTest, ZeroAndBadKeysAndBadDatesAreRefused) {
    Dbase& f = entry();
    // The count runs on from earlier actions, so only the difference is compared. Of the keys in
    // "1a2-b", the a, the minus and the b are refused, with one beep each.
    const int beeps = platform::beepCount();
    type(f.InValue, "1a2-b");
    EXPECT_EQ(f.InValue.text(), "12");
    EXPECT_EQ(platform::beepCount(), beeps + 3);
    f.InValue.setText("");
    // All of these amount to nothing once cut to two decimals. ".009" shows why the test for zero
    // must come after the cut: as typed it is above zero, but it would be stored as 0.00.
    for (const QString& zero : {QString(""), QString("0"), QString("0.00"), QString("."), QString("0.005"),
                                QString("0.0010.5"), QString(".009")}) {
        messages.clear();
        f.InValue.setText("");
        addValue(zero);
        EXPECT_EQ(asked(), std::vector<std::string>{"Help:  No complete record to add to database."});
    }
    EXPECT_EQ(state().RecordCount, 0);
    EXPECT_EQ(state().DataChanged, 0);

    // The date box takes digits and separators only, and a text that is no date is sent back.
    messages.clear();
    f.InDate.setText("");
    // The x is refused key by key, but 2/30/1996 passes as digits and separators. That February
    // has no 30th shows only when the whole text is checked.
    type(f.InDate, "2/30x/1996");
    EXPECT_EQ(f.InDate.text(), "2/30/1996");
    // Leaving the box triggers the check, and the focus then returns to the date, so the user
    // cannot move on with a wrong one.
    f.InValue.setFocus();
    EXPECT_EQ(asked(), std::vector<std::string>{"Entry error: Not a proper date, try again. "});
    EXPECT_TRUE(f.InDate.hasFocus());
    // Added anyway with the button: refused, nothing stored.
    messages.clear();
    // setText and click() act without typing, so the wrong date is still in place when the button
    // runs. AddRecord therefore makes its own check and does not rely on the one made on leaving
    // the box.
    f.InValue.setText("5");
    f.AddRecord.click();
    EXPECT_EQ(messages.last().title, "Date Entry Error");
    EXPECT_EQ(messages.last().text,
              std::string("Wrong Date entry, try again. Computer Date Format is ") + state().TodayText);
    EXPECT_EQ(state().RecordCount, 0);
    // Typed in the short form, a date is shown again in the short date form.
    messages.clear();
    f.InDate.setText("");
    type(f.InDate, "1996-03-01");
    f.InValue.setFocus();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(f.InDate.text(), "3/1/1996");
}

TEST_F(EntryFormTest, ACorrectionKeepsEveryDecimalAndItsPromptTakesTheNearestRecord) {
    Dbase& f = entry();
    // Four adds from 3/1 on, with the newest on top, give record 1 = 13 (3/22), 2 = 12 (3/15), 3 =
    // 11 (3/8) and 4 = 10 (3/1). The record numbers below count on this order.
    f.InDate.setText("3/1/1996");
    addValue("10");
    addValue("11");
    addValue("12");
    addValue("13");
    // The adds set the flag; clearing it lets the check below show that a correction sets it by
    // itself.
    state().DataChanged = 0;

    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 further down gives 4. Rounding
    // halves up would give 3 here.
    correct("2.5");  // the even neighbour: record 2
    EXPECT_EQ(state().FormMode, 1);
    EXPECT_EQ(f.InNew.caption(), "     2");
    EXPECT_EQ(f.InDate.text(), "3/15/1996");
    EXPECT_EQ(f.InValue.text(), "12");
    f.InValue.setText("");
    addValue("12.3456");
    // Unlike an added record, which is cut to two decimals, a corrected one keeps 12.3456 in the
    // model. Only the grid rounds it, to 12.35.
    EXPECT_EQ(state().TrendData(2, 2), Cell(12.3456));
    EXPECT_EQ(cell(2, 2), "        12.35");
    EXPECT_EQ(state().RecordCount, 4);
    EXPECT_EQ(state().DataChanged, 1);
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_EQ(f.InNew.caption(), "   New");

    correct("3.5");  // record 4
    EXPECT_EQ(f.InNew.caption(), "     4");
    EXPECT_EQ(f.InValue.text(), "10");
    // Leaving and coming back drops the correction.
    f.Exitbut.click();
    settle();
    menu().OpenDbase.click();
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_EQ(entry().InNew.caption(), "   New");
    activate(entry().form());

    // Zero and an empty prompt count as a cancel: no message, and the form stays in adding mode.
    for (const QString& none : {QString("0"), QString("")}) {
        correct(none);
        EXPECT_EQ(state().FormMode, 0);
        EXPECT_TRUE(messages.asked().empty());
    }
    // 5 is one past the last record. 40000 is too large for a 16-bit number and 99999999999 for a
    // 32-bit one, so the range has to be checked before the number is narrowed, or it could wrap
    // round to a record that exists.
    for (const QString& missing : {QString("5"), QString("40000"), QString("99999999999")}) {
        messages.clear();
        correct(missing);
        EXPECT_EQ(asked(), std::vector<std::string>{"Help:  Record Number does not exist."}) << missing.toStdString();
        EXPECT_EQ(state().FormMode, 0);
    }
    // Cancel.
    entry().CorrRecord.click();
    app->get<InRecNum>("InRecNum").NoAccept.click();
    settle();
    EXPECT_EQ(state().CorrectRecordNumber, 0);
    EXPECT_EQ(state().FormMode, 0);
}

TEST_F(EntryFormTest, CorrectingWithoutRecordsSaysSo) {
    entry().CorrRecord.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Help:  No records to correct "});
    // The count is checked before the prompt is loaded, so no prompt is left behind.
    EXPECT_FALSE(app->isLoaded("InRecNum"));
}

TEST_F(EntryFormTest, TheDatabaseHoldsAThousandRecordsAndNoMore) {
    // The limit must hold for both table sizes: the one the menu sets up and the one a file
    // brings. In the larger table a write past record 1000 would go unnoticed by the bounds, so it
    // is the count that has to stop it.
    for (const int lastRow : {kMenuLastRow, kFileLastRow}) {
        SCOPED_TRACE(lastRow);
        dimensionTrendTables(state(), lastRow);
        state().RecordCount = 999;
        for (int r = 1; r <= 999; ++r) {
            // Serials count days, so the rows run newest first, a week apart: row 1 is 1/3/2020,
            // row 2 is 12/27/2019.
            state().TrendData(1, r) = Date{makeDate(2020, 1, 3).serial - 7 * (r - 1)};
            state().TrendData(2, r) = 1.0;
        }
        // The model was filled behind the form's back; without this the boxes and the grid would
        // still show the empty database.
        entry().RefreshEntryForm();
        messages.clear();
        // 999 records leave one free place, so this add must succeed and the next one must fail.
        addValue("2");
        EXPECT_TRUE(messages.asked().empty());
        EXPECT_EQ(state().RecordCount, 1000);
        addValue("3");
        EXPECT_EQ(asked(),
                  std::vector<std::string>{"Help: The database is full: it holds 1000 records, the most it can keep. "
                                           "Correct a record instead, or save this database and start a new one."});
        EXPECT_EQ(state().RecordCount, 1000);
        // Nothing is written past the thousandth record, whatever room the table has.
        if (lastRow > 1000) {
            // Looked at only where the table has such a row; in the smaller one the index would be
            // out of range.
            EXPECT_TRUE(state().TrendData(1, 1001).isEmpty());
        }
        // The refused 3 must not have pushed the records down before the limit was noticed: the 2
        // is still on top.
        EXPECT_EQ(state().TrendData(2, 1), Cell(2.0));
    }
}

TEST_F(EntryFormTest, ATextValueInTheNewestRecordStopsTheNextAdd) {
    dimensionTrendTables(state(), kFileLastRow);
    state().RecordCount = 1;
    state().TrendData(1, 1) = makeDate(1996, 3, 1);
    // The typed 5 is fine; it is the value already stored in the newest record that is no number.
    // The add looks at that record, names its text in the message and stores nothing.
    state().TrendData(2, 1) = "n/a";
    entry().RefreshEntryForm();
    addValue("5");
    EXPECT_EQ(asked(), std::vector<std::string>{"Value Entry Error: Wrong Value entry: n/a"});
    EXPECT_EQ(state().RecordCount, 1);
}

TEST_F(EntryFormTest, DeleteAllAsksAndEmptiesTheDatabase) {
    openFile("Growth.zlv", kExample);
    activate(entry().form());
    messages.clear();
    // The question comes even though the file has no unsaved changes, since Delete All would drop
    // the records either way. Yes goes back and leaves them alone.
    messages.answer(MsgResult::Yes);
    entry().NewFile.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Create New File: Growth.zlv will be erased from memory. Do you want "
                                                "to go back and save it?."});
    EXPECT_EQ(state().RecordCount, 3);
    // The factor stays as the user set it, typed into its box and not yet taken in.
    key(entry().TEFName, Qt::Key_Backspace);
    // The Backspace before this emptied the box, so 15 is the whole text. The focus is still in
    // the box when NewFile is clicked, so Delete All has to read the box itself before it fills
    // the form anew.
    type(entry().TEFName, "15");
    messages.answer(MsgResult::No);
    entry().NewFile.click();
    EXPECT_EQ(state().EarningsFactor, 15.0f);
    EXPECT_EQ(entry().TEFName.text(), "15");
    EXPECT_EQ(state().RecordCount, 0);
    EXPECT_EQ(state().EarningsCount, 0);
    EXPECT_EQ(state().DatabaseTitle, "");
    EXPECT_EQ(state().FileInMemory, "");
    // The offered file name goes as well, so the next save does not propose the name of the erased
    // database.
    EXPECT_EQ(state().DialogStartName, "");
    EXPECT_EQ(state().TrendData.ubound(2), 1000);
    EXPECT_EQ(entry().InDatext[0]->text(), "");
    EXPECT_EQ(entry().InEarnTxt[1]->text(), "");
    EXPECT_EQ(entry().Grid8.rows(), 24);
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_EQ(entry().InDate.text(), formatDate(today(), "Short Date"));
    EXPECT_FALSE(menu().InfoLabel.visible());
}

TEST_F(EntryFormTest, EarningsCloseUpFromTheTopAndTheFactorIsTakenOnExit) {
    Dbase& f = entry();
    // Row 1: year only (dropped); row 2: both; row 3: earnings only (dropped); row 4: both.
    type(*f.InDatext[0], "1999");
    // The test covers rows with one half missing at the top, in the middle and at the end, because
    // an incomplete row must not leave a gap. Enter leads from a year to its amount, and from an
    // amount to the year one row down.
    type(*f.InDatext[1], "1998");
    press(Qt::Key_Return);
    EXPECT_TRUE(f.InEarnTxt[1]->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "1.256");
    press(Qt::Key_Return);
    EXPECT_TRUE(f.InDatext[2]->hasFocus());
    // Amounts are cut to two decimals when the box is left, as new values are: 1.256 becomes 1.25,
    // not 1.26.
    EXPECT_EQ(f.InEarnTxt[1]->text(), "1.25");
    type(*f.InEarnTxt[2], "0.5");
    type(*f.InDatext[3], "19x96");
    EXPECT_EQ(f.InDatext[3]->text(), "1996");
    type(*f.InEarnTxt[3], "2");
    press(Qt::Key_Return);
    // Row 5 has an amount but no year and is dropped too. Enter in this last box has no further
    // row to go to and leads to the value box.
    type(*f.InEarnTxt[4], "3");
    press(Qt::Key_Return);
    EXPECT_TRUE(f.InValue.hasFocus());
    EXPECT_EQ(f.InEarnTxt[3]->text(), "2.00");
    // While the form is open the rows stay where they were typed, so the 1998 amount is still in
    // row 2. They close up on exit, when the same amount is found in row 1.
    EXPECT_EQ(state().EarningsData(1, 2), Cell(1.25));

    // Backspace empties the factor box and beeps; an empty factor is 0.
    const int beeps = platform::beepCount();
    key(f.TEFName, Qt::Key_Backspace);
    EXPECT_EQ(f.TEFName.text(), "");
    EXPECT_EQ(platform::beepCount(), beeps + 1);
    f.Exitbut.click();
    settle();
    // Of the five rows only 1998/1.25 and 1996/2 are complete. They move up to rows 1 and 2, and
    // row 3 is set back to zero so that no old figure stays behind the count.
    EXPECT_EQ(state().EarningsCount, 2);
    EXPECT_EQ(state().EarningsData(0, 1), Cell(1998.0));
    EXPECT_EQ(state().EarningsData(1, 1), Cell(1.25));
    EXPECT_EQ(state().EarningsData(0, 2), Cell(1996.0));
    EXPECT_EQ(state().EarningsData(1, 2), Cell(2.0));
    EXPECT_EQ(state().EarningsData(0, 3), Cell(0.0));
    EXPECT_EQ(state().EarningsFactor, 0.0f);
    EXPECT_TRUE(shown("Trendmenu"));
    EXPECT_FALSE(app->isLoaded("Dbase"));

    // A typed factor and title reach the model.
    menu().OpenDbase.click();
    activate(entry().form());
    key(entry().TEFName, Qt::Key_Backspace);
    // The letter is refused, as in the other number boxes, and 15 remains.
    type(entry().TEFName, "1a5");
    EXPECT_EQ(entry().TEFName.text(), "15");
    // The quotes have to reach the model and the menu's label unchanged, although the file format
    // uses the same character to enclose the title.
    type(entry().DBName, "My \"Fund\"");
    press(Qt::Key_Return);
    EXPECT_TRUE(entry().InValue.hasFocus());
    EXPECT_EQ(state().DatabaseTitle, "My \"Fund\"");
    entry().Exitbut.click();
    EXPECT_EQ(state().EarningsFactor, 15.0f);
    EXPECT_EQ(menu().InfoLabel.caption(), " File in Memory = My \"Fund\" ");
}

TEST_F(EntryFormTest, RatiosNeedThreeRecords) {
    Dbase& f = entry();
    f.InDate.setText("3/1/1996");
    addValue("10");
    addValue("11");
    // Two records are one too few. Three weekly records span the two weeks that the message speaks
    // of.
    f.ToRatios.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Help: Minimum of two weeks data required for Ratios."});
    EXPECT_TRUE(f.Grid8.hasFocus());
    messages.clear();
    addValue("12");
    // The text is set without leaving the box, so ToRatios must take in the factor itself before
    // it goes on.
    f.TEFName.setText("12");
    f.ToRatios.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().EarningsFactor, 12.0f);
}

// ---------------------------------------------------------------- nothing typed is lost

TEST_F(EntryFormTest, EveryEditOnTheFormCountsAsAChangeAndABoxLeftAsItWasChangesNothing) {
    // A title longer than the title box holds, earnings with three decimals
    // and a factor that is no whole number: the boxes show them shortened.
    const std::string longTitle(50, 'T');
    // The header reads: 3 records, 2 earnings rows, title, factor 7.5. The title has 50 characters
    // and the first amount three decimals, so writing an untouched box back to the model would
    // change both.
    const std::string file =
        "3,2,\"" + longTitle +
        "\",7.5\r\n1996,1.256\r\n1995,1.1\r\n1,#1996-03-15#,12.5\r\n2,#1996-03-08#,12.25\r\n3,#1996-"
        "03-01#,12\r\n";
    struct Case {
        const char* what;
        std::function<void(Dbase&)> edit;
        bool changed;
    };
    // Each edit goes through keys and Enter, the way changes reach the model. In the new row case
    // the amount is typed into the focused widget, so it also needs Enter to lead from the year to
    // its amount.
    const Case cases[] = {
        {"the title",
         [](Dbase& f) {
             f.DBName.setText("");
             type(f.DBName, "Fund");
             press(Qt::Key_Return);
         },
         true},
        {"a year",
         [](Dbase& f) {
             f.InDatext[1]->setText("");
             type(*f.InDatext[1], "1994");
             press(Qt::Key_Return);
         },
         true},
        {"an earnings amount",
         [](Dbase& f) {
             f.InEarnTxt[1]->setText("");
             type(*f.InEarnTxt[1], "5");
             press(Qt::Key_Return);
         },
         true},
        {"a new earnings row",
         [](Dbase& f) {
             type(*f.InDatext[2], "1994");
             press(Qt::Key_Return);
             QTest::keyClicks(QApplication::focusWidget(), "0.9");
             press(Qt::Key_Return);
         },
         true},
        {"the factor",
         [](Dbase& f) {
             key(f.TEFName, Qt::Key_Backspace);
             type(f.TEFName, "12");
         },
         true},
        {"every box entered and left as it was",
         [](Dbase& f) {
             // Typing an empty string just enters the box, and entering the next one leaves it, so
             // the leave handling runs with the text as shown. InValue comes last so that the
             // factor box is left as well.
             for (platform::TextBox* box : {&f.DBName, f.InDatext[0], f.InEarnTxt[0], f.InDatext[1], f.InEarnTxt[1],
                                            f.InDatext[2], f.InEarnTxt[2], &f.TEFName, &f.InValue})
                 type(*box, "");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the open, or the change from the case before would bring up the question
        // about the file in memory.
        state().DataChanged = 0;
        openFile("Edited.zlv", file);
        activate(entry().form());
        c.edit(entry());
        entry().Exitbut.click();
        settle();
        EXPECT_EQ(state().DataChanged, c.changed ? 1 : 0);
        if (!c.changed) {
            // Nothing the user did not type is cut or rounded on its way through a box.
            EXPECT_EQ(state().DatabaseTitle, longTitle);
            // The box shows this amount with two decimals. The model still holds 1.256 because a
            // box whose text did not change is not written back.
            EXPECT_EQ(state().EarningsData(1, 1), Cell(1.256));
            EXPECT_EQ(state().EarningsFactor, 7.5f);
            EXPECT_EQ(state().EarningsCount, 2);
        }
    }
    // A changed database is not left unasked.
    state().DataChanged = 0;
    openFile("Edited.zlv", file);
    activate(entry().form());
    entry().DBName.setText("");
    type(entry().DBName, "Fund");
    entry().Exitbut.click();
    settle();
    messages.clear();
    messages.answer(MsgResult::Yes);
    menu().ExitMenu.click();
    EXPECT_EQ(messages.last().title, "Changed File in Memory");
    EXPECT_TRUE(shown("Trendmenu"));
}

TEST_F(EntryFormTest, APromptCancelledOrRefusedLeavesTheCorrectionUnderWay) {
    struct Case {
        const char* what;
        // This is what happens at the second prompt, while the correction of record 3 is still
        // open. A prompt that ends without a record must not overwrite which record is being
        // corrected.
        std::function<void()> second;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"cancelled",
         [this] {
             entry().CorrRecord.click();
             app->get<InRecNum>("InRecNum").NoAccept.click();
             settle();
         },
         {}},
        {"record 0", [this] { correct("0"); }, {}},
        {"a record that does not exist", [this] { correct("7"); }, {"Help:  Record Number does not exist."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().DataChanged = 0;
        openFile("Growth.zlv", kExample);
        activate(entry().form());
        correct("3");
        ASSERT_EQ(entry().InNew.caption(), "     3");
        messages.clear();
        // Record 3 is already in the boxes here. The caption and the value 12 have to stand
        // afterwards exactly as they did before the prompt.
        c.second();
        EXPECT_EQ(asked(), c.messages);
        EXPECT_EQ(entry().InNew.caption(), "     3");
        EXPECT_EQ(entry().InValue.text(), "12");
        activate(entry().form());
        entry().InValue.setText("");
        addValue("99");
        EXPECT_EQ(asked(), c.messages);
        // The new value must land in record 3. Had the second prompt left its number in place,
        // record 0 would send the 99 to row 0, the unused row checked two lines down.
        EXPECT_EQ(state().TrendData(2, 3), Cell(99.0));
        EXPECT_EQ(state().TrendData(2, 2), Cell(12.25));
        EXPECT_TRUE(state().TrendData(2, 0).isEmpty());
        EXPECT_EQ(state().RecordCount, 3);
        EXPECT_EQ(state().DataChanged, 1);
        EXPECT_EQ(entry().InNew.caption(), "   New");
        EXPECT_EQ(cell(3, 2), "        99.00");
    }
}

TEST_F(TrendDbTest, SaveSaysWhyItCouldNotWrite) {
    openFile("Growth.zlv", kExample);
    entry().Exitbut.click();
    settle();
    folder.write("Kept.zlv", "old content");
    // Read and execute without write lets the folder be looked into, but no file can be created in
    // it.
    std::filesystem::create_directories(folder.path() / "locked");
    std::filesystem::permissions(folder.path() / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string missing = folder.file("no folder/New.zlv");
    const std::string locked = folder.file("locked/New.zlv");
    struct Case {
        const char* what;
        std::string path;
        // Empty for the cases that fail because of their path; calling an empty std::function
        // would throw, so the loop tests it first.
        std::function<void(SharedState&)> damage;
        std::string message;
    };
    const Case cases[] = {
        {"a record whose date is no date", folder.file("Kept.zlv"),
         [](SharedState& s) { s.TrendData(1, 2) = "someday"; },
         "The database was not saved: the date of record 2 (someday) is not a date. Correct it and save again."},
        {"a folder that is not there", missing, nullptr,
         "The database was not saved: " + missing + " could not be written (No such file or directory)."},
        {"a folder without write permission", locked, nullptr,
         "The database was not saved: " + locked + " could not be written (Permission denied)."},
        {"a folder chosen as the file", folder.path().string(), nullptr,
         " Bad Filename. Must be in the form MYFILE.ZLV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept so that the date can be put back after each case. With the damaged date still in
        // place, the following cases would fail for the first one's reason.
        const Cell date = state().TrendData(1, 2);
        if (c.damage) c.damage(state());
        state().DataChanged = 1;
        messages.clear();
        dialog.answers.push_back(c.path);
        {
            // Permission bits do not hold root back, so under root the locked folder would be
            // written to. The guard covers only the click and ends with the block, before the
            // results are read.
            zeltest::AsOrdinaryUser ordinary;
            menu().Saveafile.click();
        }
        EXPECT_EQ(asked(), std::vector<std::string>{"Saving Error: " + c.message});
        EXPECT_EQ(folder.read("Kept.zlv"), "old content");
        EXPECT_EQ(state().DataChanged, 1);
        EXPECT_EQ(state().FileInMemory, "Growth.zlv");
        EXPECT_TRUE(shown("Trendmenu"));
        state().TrendData(1, 2) = date;
    }
}

TEST_F(TrendDbTest, TheMessagesOfAFailedOpenOrSaveStandOverTheMenu) {
    // The title of every message shown while the menu is on the screen.
    std::vector<std::string> overTheMenu;
    // Looks at the menu at the very moment a message is raised and then hands it on to the usual
    // script, so answers and counts work as before. The lambda holds a reference to a local list,
    // so it has to be replaced before the test ends.
    platform::setMessageHandler([&](const platform::MessageRecord& record) {
        if (shown("Trendmenu")) overTheMenu.push_back(record.title);
        return messages.handle(record);
    });
    menu().Saveafile.click();
    openFile("Bad.zlv", "5,0,\"T\",10\r\n");
    entry().Exitbut.click();
    settle();
    openFile("Texts.zlv", "1,0,\"T\",10\r\n1,\"someday\",12\r\n");
    entry().Exitbut.click();
    settle();
    openFile("Growth.zlv", kExample);
    entry().Exitbut.click();
    settle();
    dialog.answers.push_back(folder.file("no folder/New.zlv"));
    menu().Saveafile.click();
    platform::setMessageHandler([this](const platform::MessageRecord& record) { return messages.handle(record); });
    // Both lists have the same four messages, so none came up while the menu was hidden. The order
    // follows the steps: save without records, a short file, a text that is no date, a folder that
    // is not there.
    EXPECT_EQ(messages.asked().size(), 4u);
    EXPECT_EQ(overTheMenu, (std::vector<std::string>{"Help", "Loading Error", "Load Error", "Saving Error"}));
}

TEST_F(TrendDbTest, AnOpenOrSaveThatFailsAnyWayLeavesTheMenuOnScreen) {
    openFile("Growth.zlv", kExample);
    entry().Exitbut.click();
    settle();
    for (platform::CommandButton* button : {&menu().LoadaFile, &menu().Saveafile}) {
        SCOPED_TRACE(button->caption());
        // The exception stands in for a failure that open and save do not expect by name. Whatever
        // they had hidden, loaded or set before the dialog has to be undone on this route too.
        platform::setFileDialogHandler(
            [](const platform::FileDialogRequest&) -> std::optional<std::string> { throw std::bad_alloc(); });
        messages.clear();
        button->click();
        settle();
        // Taken out before the checks, so that the throwing handler serves this one click only.
        platform::setFileDialogHandler(nullptr);
        EXPECT_EQ(messages.asked().size(), 1u);  // the error itself
        EXPECT_TRUE(shown("Trendmenu"));
        EXPECT_FALSE(app->isLoaded("FileDir"));
        EXPECT_EQ(state().FormMode, 0);
        EXPECT_EQ(state().RecordCount, 3);
        EXPECT_FALSE(platform::hourglassShown());
    }
}

// ---------------------------------------------------------------- the sample and pictures

TEST_F(TrendDbTest, TheSampleDatabaseOpensAndWritesBackToItsOwnBytes) {
    const char* resources = std::getenv("ZELVORA_RESOURCES");
    // An ASSERT, because building a string from a null pointer is undefined.
    ASSERT_NE(resources, nullptr);
    // Read in binary mode so that the line ends stay as they are in the file; the comparison below
    // is byte for byte.
    std::ifstream in(std::string(resources) + "/Sample.zlv", std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    openFile("Sample.zlv", sample);
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().RecordCount, 150);
    EXPECT_EQ(state().EarningsCount, 5);
    EXPECT_EQ(state().EarningsFactor, 10.0f);
    // Compares the writer's output in memory, so a difference comes from the format and not from
    // the save flow. The sample fills all five earnings rows.
    EXPECT_EQ(writeTrendFile(state()), sample);

    // Pictures of the forms, for a person to look at, when a folder is given.
    if (const char* shots = std::getenv("ZELVORA_PICTURES")) {
        // Activated first, so the form is painted as the window in use. The result of save() is
        // not looked at, and it creates no folder: with a wrong folder there are no pictures, and
        // the test still passes.
        const auto grab = [&](platform::Form& form, const char* name) {
            activate(form);
            platform::widgetOf(form)->grab().save(QString(shots) + "/" + name + ".png");
        };
        grab(entry().form(), "dbase-sample");
        entry().CorrRecord.click();
        type(app->get<InRecNum>("InRecNum").CurVal, "12");
        grab(app->get<InRecNum>("InRecNum").form(), "inrecnum");
        app->get<InRecNum>("InRecNum").NoAccept.click();
        entry().Exitbut.click();
        settle();
        grab(menu().form(), "trendmenu");
    }
}

}  // namespace
