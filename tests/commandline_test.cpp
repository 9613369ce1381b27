// The command line: the help and the version, the window system's options
// left to it, and a file named there opened at the start as the database
// menu's Open opens it.
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Services.h"
#include "shell/FormNames.h"
#include "support/DialogScript.h"
#include "support/Fixture.h"
#include "support/TestLocale.h"
#include "trend/Trendmenu.h"

using namespace zel;
using Action = CommandLine::Action;

namespace {

// Each row is parsed on its own and compared on action, file and exit code, so a new option needs
// only a new row. Three outcomes are fixed here: Run with at most one file, Print with 0 for the
// help and the version, and Print with 2 for a line that is refused.
TEST(CommandLine, TakesOneFileAndLeavesTheWindowSystemsOptionsToIt) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string file;
        // The loop also derives the expected output stream from this value, which is why the table
        // has no column for it.
        int exitCode;
    };
    // The option "-platform" takes the argument after it as its value, so "offscreen" is not
    // mistaken for the file; with nothing after it the line is refused. An argument behind "--" is
    // a file name even when it starts with a dash, so "--help" is opened there instead of printed.
    // A lone "-" counts as a file name, an empty argument does not.
    const Case cases[] = {
        {{}, Action::Run, "", 0},
        {{"Sample.zlv"}, Action::Run, "Sample.zlv", 0},
        {{"/home/ann/Prices 2026.csv"}, Action::Run, "/home/ann/Prices 2026.csv", 0},
        {{"-platform", "offscreen", "Sample.zlv"}, Action::Run, "Sample.zlv", 0},
        {{"--platform", "offscreen"}, Action::Run, "", 0},
        {{"-style=windows", "-reverse", "a.zlv"}, Action::Run, "a.zlv", 0},
        {{"a.zlv", "-display", ":1"}, Action::Run, "a.zlv", 0},
        {{"--", "-odd name.zlv"}, Action::Run, "-odd name.zlv", 0},
        {{"-"}, Action::Run, "-", 0},
        {{"--help"}, Action::Print, "", 0},
        {{"-h", "a.zlv"}, Action::Print, "", 0},
        {{"a.zlv", "--version"}, Action::Print, "", 0},
        {{"a.zlv", "b.zlv"}, Action::Print, "", 2},
        {{"--frobnicate"}, Action::Print, "", 2},
        {{"-x"}, Action::Print, "", 2},
        {{"-platform"}, Action::Print, "", 2},
        {{""}, Action::Print, "", 2},
        {{"--", "--help"}, Action::Run, "--help", 0},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets keep argument borders visible in a failure message: an empty argument shows
        // as "[]", whereas no arguments show as nothing.
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const CommandLine line = readCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.fileToOpen, c.file);
        EXPECT_EQ(line.exitCode, c.exitCode);
        // What went wrong goes to the standard error, with the way to the help.
        EXPECT_EQ(line.toStandardError, c.exitCode != 0);
        if (c.exitCode != 0) {
            EXPECT_NE(line.text.find("zelvora --help"), std::string::npos) << line.text;
        }
    }
}

TEST(CommandLine, TheHelpNamesWhatTheLineTakesAndTheVersionIsTheBuildsOwn) {
    const std::string help = readCommandLine({"--help"}).text;
    for (const char* part : {"Usage: zelvora [OPTION] [FILE]", "--help", "--version", ".zlv", ".csv", "-platform"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // An empty version has to stop the test here, because both checks below would pass with it:
    // "zelvora " and a line break would match, and an empty string holds no wrong character.
    ASSERT_FALSE(programVersion().empty());
    EXPECT_EQ(readCommandLine({"--version"}).text, "zelvora " + programVersion() + "\n");
    // Digits and points only: "1.2.0" would pass, while "1.2-beta" would fail at its dash.
    EXPECT_EQ(programVersion().find_first_not_of("0123456789."), std::string::npos) << programVersion();
}

// The program started as the executable starts it, then given a file.
class FileAtStartTest : public ::testing::Test, public zeltest::ProgramFixture {
protected:
    // The handler notes which forms are visible and then hands the record on to messages, so
    // answers queued there and its list of asked messages keep working.
    void SetUp() override {
        start();
        // Which forms stand on the screen when a message comes up.
        platform::setMessageHandler([this](const platform::MessageRecord& record) {
            // With only the menu visible, a record titled "Loading Error" becomes "Loading Error
            // over the menu"; with neither form visible the text ends at "over".
            shownAtMessage.push_back(record.title + " over" + (shown(forms::Trendmenu) ? " the menu" : "") +
                                     (shown(forms::Dbase) ? " the entry form" : ""));
            return messages.handle(record);
        });
    }
    // Asking isLoaded first means load() is reached only for a form that is already loaded, so
    // looking at the screen does not itself load a form.
    bool shown(const std::string& name) { return app->isLoaded(name) && app->load(name).form().visible(); }

    zeltest::TestLocale locale{"en_US"};
    zeltest::DialogScript dialog;  // no answer: any dialog that comes up is a cancel, and is counted
    std::vector<std::string> shownAtMessage;
};

TEST_F(FileAtStartTest, ADatabaseOpensOnTheEntryFormWithoutTheDialog) {
    // Two prices, the newest first, and one line of earnings; the record count of 2 and the title
    // expected below come from this text.
    folder.write("Growth.zlv",
                 "2,1,\"Growth Fund\",12\r\n1996,1.25\r\n1,#1996-03-15#,12.5\r\n2,#1996-03-08#,12.25\r\n");
    openFileAtStart(*app, folder.file("Growth.zlv"));
    settle();
    EXPECT_TRUE(dialog.asked.empty());
    EXPECT_TRUE(messages.asked().empty());
    // The menu stands loaded behind the entry form, as after its Open.
    EXPECT_FALSE(shown(forms::mainmenu));
    EXPECT_TRUE(app->isLoaded(forms::Trendmenu));
    EXPECT_TRUE(shown(forms::Dbase));
    EXPECT_EQ(app->state.RecordCount, 2);
    EXPECT_EQ(app->state.DatabaseTitle, "Growth Fund");
    EXPECT_EQ(app->state.FileInMemory, "Growth.zlv");
    EXPECT_EQ(app->state.DialogFileName, "");
    EXPECT_EQ(app->state.FormMode, 0);
    // The next dialog offers the file, as after an Open through the dialog.
    EXPECT_EQ(app->state.DialogStartName, "Growth.zlv");
}

// The broker's 14 March falls in the same week as the stored 15 March but has 12.75 against 12.5,
// so the stored price stays. 22 March starts a new week, which takes the count from 2 to 3.
TEST_F(FileAtStartTest, ADatabaseGivenAtTheStartTakesABrokersPricesThroughTheMenusOpen) {
    folder.write("Growth.zlv",
                 "2,1,\"Growth Fund\",12\r\n1996,1.25\r\n1,#1996-03-15#,12.5\r\n2,#1996-03-08#,12.25\r\n");
    folder.write("Broker.csv", "Date,Close\r\n1996-03-14,12.75\r\n1996-03-22,13\r\n");
    openFileAtStart(*app, folder.file("Growth.zlv"));
    settle();
    // After the start the menu is loaded but hidden behind the entry form, so it is shown before
    // its button is clicked.
    app->show(forms::Trendmenu);
    // Both answers are queued before the click, since the click itself brings up the dialog and
    // the question; without this one the dialog would count as cancelled.
    dialog.answers.push_back(folder.file("Broker.csv"));
    messages.answer(platform::MsgResult::Yes);
    app->get<Trendmenu>(forms::Trendmenu).LoadaFile.click();
    settle();
    ASSERT_EQ(messages.asked().size(), 2u);
    EXPECT_EQ(messages.asked()[0].text,
              "Add the prices of Broker.csv to Growth Fund? No opens them as a database of their own.");
    EXPECT_EQ(messages.asked()[1].text,
              "1 week was added. 1 week was already in the database; it has another price in the file, kept as it "
              "was.");
    EXPECT_EQ(app->state.RecordCount, 3);
    // Title, earnings and file names still belong to Growth.zlv: adding prices must not turn the
    // database into Broker.csv.
    EXPECT_EQ(app->state.DatabaseTitle, "Growth Fund");
    EXPECT_EQ(app->state.EarningsCount, 1);
    EXPECT_EQ(app->state.FileInMemory, "Growth.zlv");
    EXPECT_EQ(app->state.DialogStartName, "Growth.zlv");
}

TEST_F(FileAtStartTest, APriceHistoryIsImported) {
    folder.write("Fund.csv", "Date,Close\r\n2026-01-05,10.5\r\n2026-01-12,11\r\n2026-01-19,11.25\r\n");
    openFileAtStart(*app, folder.file("Fund.csv"));
    settle();
    EXPECT_TRUE(dialog.asked.empty());
    EXPECT_TRUE(shown(forms::Dbase));
    EXPECT_EQ(app->state.RecordCount, 3);
    // No line of the file carries a title; the expected one is the file's name without its
    // extension.
    EXPECT_EQ(app->state.DatabaseTitle, "Fund");
}

// Three ways to fail share one outcome: a file that does not exist, a .zlv without a database in
// it, and a .csv without usable columns.
TEST_F(FileAtStartTest, AFileThatCannotBeReadIsNamedOverTheDatabaseMenu) {
    folder.write("Notes.zlv", "no database at all\r\n");
    folder.write("Prices.csv", "nothing,of,use\r\n1,2,3\r\n");
    for (const char* name : {"Missing.zlv", "Notes.zlv", "Prices.csv"}) {
        SCOPED_TRACE(name);
        // The handler only appends, so without this the second case would count two messages.
        shownAtMessage.clear();
        openFileAtStart(*app, folder.file(name));
        settle();
        ASSERT_EQ(shownAtMessage.size(), 1u);
        EXPECT_EQ(shownAtMessage[0], "Loading Error over the menu");
        EXPECT_EQ(app->state.RecordCount, 0);
        EXPECT_TRUE(dialog.asked.empty());
        // Back to the start for the next case.
        app->get<Trendmenu>(forms::Trendmenu).LeaveMenu();
        settle();
        // A case that did not get back to the main menu would spoil the next one, so the test ends
        // here instead of going on.
        ASSERT_TRUE(shown(forms::mainmenu));
    }
}

}  // namespace
