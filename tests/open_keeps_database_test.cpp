// An open that fails leaves the database in memory as it was, and its
// message says why: a text that is no database, a file too large, a file
// that ends too soon, dates that are no dates, a price file that does not read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/TextFiles.h"
#include "shell/FormNames.h"
#include "support/DatabaseMenu.h"
#include "trend/Dbase.h"
#include "trend/TrendFile.h"

namespace {

namespace fs = std::filesystem;

class OpenKeepsDatabaseTest : public zeltest::DatabaseMenuTest {
protected:
    zel::Dbase& entry() { return app->get<zel::Dbase>(zel::forms::Dbase); }
    // Leaves by the entry form's exit button, so that the next open starts from the menu as the
    // first one did.
    void backToMenu() {
        entry().Exitbut.click();
        settle();
    }
};

TEST_F(OpenKeepsDatabaseTest, AFileThatDoesNotOpenLeavesTheDatabaseAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* title;
        std::string reason;  // a part of the message
    };
    const auto text = [](std::string content) {
        return [content](const std::string& path) { std::ofstream(path, std::ios::binary) << content; };
    };
    const Case cases[] = {
        {"Notes.txt", text("Name\tNotes\r\nAnn\tfirst\r\n"), "Loading Error",
         "It is not a Zelvora database: its first line reads \"Name Notes\""},
        {"Empty.zlv", text(""), "Loading Error", "The file is empty."},
        {"Short.zlv", text("5,0,\"T\",10\r\n1,#1996-03-15#,12\r\n"), "Loading Error",
         "It ends before the 5 records and 0 earnings rows its first line announces."},
        {"Many.zlv", text("1001,0,\"T\",10\r\n"), "Loading Error", "more than the 1000 records or 5 earnings rows"},
        {"Large.zlv",
         [](const std::string& path) {
             std::ofstream(path) << zeltest::kExampleDatabase;
             fs::resize_file(path, 3 << 20);
         },
         "Loading Error", "a database file has at most 1048576 bytes, and this one has 3145728"},
        {"Pipe.zlv", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "Loading Error",
         "Pipe.zlv could not be read: Not a regular file: a named pipe"},
        {"Dates.zlv", text("1,0,\"T\",10\r\n1,\"15/03/1996\",12\r\n"), "Load Error", "Wrong Date Format in File."},
        {"junk.csv", text("a;b\nx;y\n"), "Loading Error",
         "No column of dates was found in junk.csv: its first lines are \"a;b\" and \"x;y\"."},
        {"Large.csv",
         [](const std::string& path) {
             std::ofstream(path) << "Date,Close\n2025-12-19,10\n";
             fs::resize_file(path, 1LL << 30);
         },
         "Loading Error", "Large.csv is not opened: File too large"},
    };
    openFile("Growth.zlv", zeltest::kExampleDatabase);
    backToMenu();
    zel::InsertRecord(state(), "3/22/1996", 13);  // a change not yet saved
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(folder.file(c.name));
        messages.clear();
        // Nothing is asked about the unsaved record: a file that does not read takes no record's place.
        open(folder.file(c.name));
        ASSERT_EQ(messages.asked().size(), 1u) << asked().front();
        EXPECT_EQ(messages.last().title, c.title);
        EXPECT_NE(messages.last().text.find(c.reason), std::string::npos) << messages.last().text;
        // The database in memory is the one before, with its unsaved record.
        EXPECT_EQ(state().RecordCount, 4);
        EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
        EXPECT_EQ(state().FileInMemory, "Growth.zlv");
        EXPECT_EQ(state().DataChanged, 1);
        EXPECT_EQ(state().EarningsCount, 2);
        EXPECT_EQ(entry().DBName.text(), "Growth Fund");
        EXPECT_TRUE(menu().InfoLabel.visible());
        EXPECT_TRUE(shown("Dbase"));
        EXPECT_FALSE(platform::hourglassShown());
        // Save offers the database's own name, never the file that failed.
        EXPECT_EQ(state().DialogStartName, "Growth.zlv");
        backToMenu();
    }
    // And it saves as it was: not "No Records to Save", and Enter at the dialog keeps its name.
    messages.clear();
    dialog.answers.push_back(folder.file("Growth.zlv"));
    menu().Saveafile.click();
    settle();
    EXPECT_EQ(dialog.asked.back().initialName, "Growth.zlv");
    EXPECT_TRUE(messages.asked().empty()) << asked().front();
    EXPECT_EQ(folder.read("Growth.zlv").substr(0, 22), "4,2,\"Growth Fund\",10\r\n");
}

// Each text is used twice: the reader must raise the listed error on it, and the sentence is then
// made from the same text and error. The first two cases share an error kind but not a sentence,
// so the text counts too.
TEST(NotADataFileReason, NamesWhatTheReaderStoppedAt) {
    // Each error of the reader, on what raised it.
    struct Case {
        std::string text;
        values::ErrorKind error;
        std::string reason;
    };
    // Longer than the 60 characters a message quotes, so the expected sentence ends in "...".
    const std::string longLine(100, 'x');
    const Case cases[] = {
        {"  \r\n", values::ErrorKind::InputPastEndOfFile, "The file is empty."},
        {"3,2\r\n", values::ErrorKind::InputPastEndOfFile, "It is not a Zelvora database: its first line reads \"3,2\""},
        {longLine, values::ErrorKind::TypeMismatch,
         "It is not a Zelvora database: its first line reads \"" + std::string(60, 'x') + "...\""},
        {"99999,0,\"T\",10\r\n", values::ErrorKind::Overflow, "a count too large"},
        {"1,0,\"T\",10\r\n1,#1996-03-15#,1e999\r\n", values::ErrorKind::Overflow,
         "It holds a number too large for a database."},
        {"1,0,\"T\",10\r\n1,#1996-03,12\r\n", values::ErrorKind::TypeMismatch,
         "A field after its first line is not of the kind a database holds there (Type mismatch)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // New for each text, so that nothing a broken read left behind reaches the next.
        zel::SharedState state;
        try {
            zel::readTrendFile(c.text, state);
            ADD_FAILURE() << "read";
        } catch (const values::RuntimeError& error) {
            EXPECT_EQ(error.kind(), c.error);
        }
        const std::string reason = zel::notADataFileReason(c.text, c.error);
        // A case may give the start of the sentence or a piece from its middle, such as "a count
        // too large".
        EXPECT_EQ(reason.substr(0, c.reason.size()) == c.reason || reason.find(c.reason) != std::string::npos, true)
            << reason;
    }
}

}  // namespace
