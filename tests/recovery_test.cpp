// Records typed and not saved survive the end of the run: every change to
// the database in memory is kept at once in a journal in the state folder,
// which goes when nothing is unsaved any longer, and the next start offers
// the records back over the main menu, or keeps them aside. A run ends here
// as a kill ends it: its App goes without a question or a save.
#include "trend/Recovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormRegistry.h"
#include "platform/FileLock.h"
#include "shell/FormNames.h"
#include "shell/MainMenu.h"
#include "support/DialogScript.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "support/TestLocale.h"
#include "trend/Database.h"
#include "trend/Dbase.h"
#include "trend/RecoveryJournal.h"
#include "trend/TrendFile.h"
#include "trend/Trendmenu.h"

using namespace zel;
using platform::MsgResult;

namespace {

namespace fs = std::filesystem;

// The tail shared by the plain offers, appended to "Records typed in " and the database's name, so
// it begins with a space. The case where the file changed on the disk spells its text out instead,
// because there a further sentence stands before the closing question.
const std::string kOffer =
    " since it was last saved were kept when Zelvora 95 last ended without saving them. Bring them back?";

// Several runs follow one another in one test. The folder outlives each App, so what one run
// leaves on the disk is all the next one has to go by. Messages and file dialogs are scripted: an
// answer has to be queued before the step that asks for it.
class RecoveryTest : public ::testing::Test, public zeltest::ProgramFixture {
public:  // the cases' steps drive the run through it
    // The example holds three records and two earnings rows, so a single added record makes the
    // count 4 in the cases below.
    RecoveryTest() { folder.write("Growth.zlv", zeltest::kExampleDatabase); }

    // A folder of its own below the databases, so a case can remove it whole to forget earlier
    // journals without touching the files beside it.
    std::string stateFolder() const { return folder.file("state"); }
    // Builds a run without touching `app`, so that a second one can live beside the first. The
    // forms are registered before one is shown, and the main menu is up before the recovery
    // starts, because the offer is owned by it. The offer is put in here, so its answer must
    // already be queued by the caller.
    std::unique_ptr<App> newRun() {
        platform::ProgramPlaces places = platform::placesInFolder(folder.path().string());
        places.stateFolder = stateFolder();
        auto run = std::make_unique<App>(places);
        registerProgramForms(*run);
        // A form name missing from the registry fails the test by name.
        run->onUnknownForm = [](const std::string& name) { ADD_FAILURE() << "no form is registered as " << name; };
        run->show(forms::mainmenu);
        startRecovery(*run);
        settle();
        return run;
    }
    // A run starts as the executable starts it: the main menu, then the records other runs kept.
    void startRun() {
        // The old run has to go first. Assigning straight to `app` would build the new App while
        // the old one still lived, and the journal of a living run is not offered.
        endRun();
        app = newRun();
    }
    // The run ends without a question or a save, as a kill ends it.
    void endRun() {
        // Resetting an empty pointer does nothing, so the first run of a test can pass through
        // here too.
        app.reset();
        settle();
    }

    SharedState& state() { return app->state; }
    Trendmenu& menu() { return app->get<Trendmenu>(forms::Trendmenu); }
    Dbase& entry() { return app->get<Dbase>(forms::Dbase); }
    // isLoaded is asked first, so that load is never called for a form that is not there.
    bool shown(const char* name) { return app->isLoaded(name) && app->load(name).form().visible(); }

    // Works from the main menu as well as from a database menu already showing. The path is queued
    // before the click, which is what opens the file dialog.
    void openFile(const std::string& name) {
        if (!shown(forms::Trendmenu)) app->get<mainmenu>(forms::mainmenu).button("Ratios").click();
        dialog.answers.push_back(folder.file(name));
        menu().LoadaFile.click();
        settle();
    }
    // On the entry form: a value typed into the entry row and added.
    void addRecord(const QString& value) {
        // Nothing is settled here: a caller looks for the journal right after the click, which is
        // how it sees that a record is kept at once and not on some later event.
        zeltest::activate(entry().form());
        zeltest::type(entry().InValue, value);
        entry().AddRecord.click();
    }
    void save(const std::string& name) {
        // The save button is on the database menu, so the entry form is left first when it is up.
        if (shown(forms::Dbase)) entry().Exitbut.click();
        settle();
        dialog.answers.push_back(folder.file(name));
        menu().Saveafile.click();
        settle();
    }

    // The order of the folder's entries is unspecified, so a caller that takes the first one
    // relies on there being just one.
    std::vector<std::string> journals() const {
        std::vector<std::string> found;
        // With an error code the iterator does not throw on a state folder that does not exist; it
        // comes out as the end, and the result is empty.
        std::error_code ignored;
        for (const auto& e : fs::directory_iterator(stateFolder(), ignored))
            if (e.path().extension() == ".journal") found.push_back(e.path().string());
        return found;
    }
    bool locked(const std::string& name) const {
        // The link itself is looked at, not its target: a lock that is a symbolic link to nothing
        // would count as absent if it were followed.
        return fs::exists(fs::symlink_status(platform::lockFilePath(folder.file(name))));
    }
    // Read as bytes, since journals are compared exactly. A file that cannot be opened reads as an
    // empty string.
    static std::string contentOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    zeltest::TestLocale locale{"en_US"};
    zeltest::DialogScript dialog;
};

TEST_F(RecoveryTest, RecordsTypedComeBackWithYesAndASaveThenKeepsThem) {
    startRun();
    openFile("Growth.zlv");
    addRecord("20");
    ASSERT_EQ(journals().size(), 1u) << "a record added is kept at once";
    endRun();

    // Queued before the start, because the question is asked while the run is being built.
    messages.answer(MsgResult::Yes);
    startRun();
    ASSERT_EQ(messages.asked().size(), 1u);
    const platform::MessageRecord offer = messages.last();
    EXPECT_EQ(offer.title, "Recover Records");
    EXPECT_EQ(offer.text, "Records typed in Growth.zlv" + kOffer);
    EXPECT_EQ(offer.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(offer.escape, MsgResult::No) << "Escape keeps the records aside, Enter brings them back";
    EXPECT_EQ(offer.owner, forms::mainmenu);
    // The entry form over the database menu, with the file as saved and the record kept, unsaved.
    EXPECT_TRUE(shown(forms::Dbase));
    EXPECT_TRUE(shown(forms::Trendmenu));
    EXPECT_FALSE(shown(forms::mainmenu));
    EXPECT_EQ(state().RecordCount, 4);
    // The newest record is in row 1, and a whole number comes back as the 16-bit integer it was
    // typed as, not as a double.
    EXPECT_EQ(state().TrendData(2, 1), Cell(std::int16_t{20}));
    EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
    EXPECT_EQ(state().EarningsCount, 2);
    EXPECT_EQ(state().FileInMemory, "Growth.zlv");
    // The records brought back still count as unsaved, so leaving without a save has to ask as
    // before.
    EXPECT_EQ(state().DataChanged, 1);
    EXPECT_EQ(entry().Grid8.rows(), 4 + 24);
    // The commas on both sides keep a process id such as 123 from matching inside 1234. Both runs
    // live in the test's own process, so this shows that the process holds the lock, not which run
    // took it.
    EXPECT_NE(contentOf(platform::lockFilePath(folder.file("Growth.zlv"))).find("," + std::to_string(::getpid()) + ","),
              std::string::npos);
    EXPECT_EQ(journals().size(), 1u) << "the records are still unsaved";

    // The save offers the file's own name and writes over it without a question: nobody changed it.
    messages.clear();
    save("Growth.zlv");
    // The streamed text is evaluated only when the check fails, so last() is not reached while no
    // message was put.
    EXPECT_TRUE(messages.asked().empty()) << messages.last().title << ": " << messages.last().text;
    EXPECT_EQ(dialog.asked.back().initialName, "Growth.zlv");
    SharedState saved;
    // The file is read back from the disk into a fresh state, so the check does not lean on what
    // the run still holds in memory.
    readTrendFile(folder.read("Growth.zlv"), saved);
    EXPECT_EQ(saved.RecordCount, 4);
    EXPECT_EQ(saved.TrendData(2, 1), Cell(std::int16_t{20}));
    EXPECT_TRUE(journals().empty());

    // Nothing is left to offer.
    messages.clear();
    startRun();
    EXPECT_TRUE(messages.asked().empty()) << messages.last().text;
}

// The cases build on each other and must keep their order. The state folder is not cleared between
// them, so "Growth (2)" comes about only because the first case has already left
// "Growth.recovered.zlv" there. Nothing is saved, so Growth.zlv still has three records each time
// and the count is 3 + 1 = 4.
TEST_F(RecoveryTest, NoKeepsTheRecordsAsideWhereTheMessageSays) {
    struct Case {
        const char* name;
        std::function<void(RecoveryTest&)> type;  // what the run typed before it ended
        // A title stands in quotation marks in the message, a file name does not.
        std::string named;                        // the database, as the offer names it
        std::string setAside;                     // the file the records are kept in
        int records;
    };
    const Case cases[] = {
        {"a file's database",
         [](RecoveryTest& t) {
             t.openFile("Growth.zlv");
             t.addRecord("20");
         },
         "Growth.zlv", "Growth.recovered.zlv", 4},
        {"the same file again, beside the first",
         [](RecoveryTest& t) {
             t.openFile("Growth.zlv");
             t.addRecord("21");
         },
         "Growth.zlv", "Growth (2).recovered.zlv", 4},
        {"a database never saved, by its title",
         [](RecoveryTest& t) {
             t.app->get<mainmenu>(forms::mainmenu).button("Ratios").click();
             t.menu().OpenDbase.click();
             setDatabaseTitle(t.state(), "My Fund");
             t.addRecord("7");
         },
         "\"My Fund\"", "My Fund.recovered.zlv", 1},
        {"a database never saved, without a title",
         [](RecoveryTest& t) {
             t.app->get<mainmenu>(forms::mainmenu).button("Ratios").click();
             t.menu().OpenDbase.click();
             t.addRecord("7");
         },
         "an untitled database", "Untitled.recovered.zlv", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRun();
        c.type(*this);
        endRun();
        // Drops the messages of the case before, so that the count below covers this start alone.
        messages.clear();
        messages.answer(MsgResult::No);
        startRun();
        // The question comes first, then the notice of where the records went.
        ASSERT_EQ(messages.asked().size(), 2u);
        EXPECT_EQ(messages.asked()[0].text, "Records typed in " + c.named + kOffer);
        const std::string path = (fs::path(stateFolder()) / c.setAside).string();
        EXPECT_EQ(messages.last().title, "Recover Records");
        EXPECT_EQ(messages.last().text, "The records typed in " + c.named + " are kept in " + path +
                                            ": open it from the database menu to see them.");
        EXPECT_TRUE(shown(forms::mainmenu));
        EXPECT_TRUE(journals().empty());
        // What was kept aside opens as any database.
        SharedState aside;
        readTrendFile(contentOf(path), aside);
        EXPECT_EQ(aside.RecordCount, c.records);
    }
    // What was set aside is an ordinary database by now, and a further start does not offer it
    // again.
    messages.clear();
    startRun();
    EXPECT_TRUE(messages.asked().empty()) << messages.last().text;
}

TEST_F(RecoveryTest, AJournalThatCannotBeReadIsSetAsideAsItStandsAndNamed) {
    // A journal cut short: the header of a real one, its database cut after the first line.
    startRun();
    openFile("Growth.zlv");
    addRecord("20");
    const std::string whole = contentOf(journals().front());
    endRun();
    // The header survives and still announces four records (three and the one added) and two
    // earnings rows, while the earnings are cut off. The marker has to stay in the example
    // database: if it were not found, find would give npos and substr the whole journal.
    const std::string cut = whole.substr(0, whole.find("1996,1.25"));
    struct Case {
        const char* name;
        std::string content;
        std::string reason;
        std::string setAside;
    };
    // The name set aside depends on how much of the header can be read. The header cut short does
    // mention Growth.zlv, yet it ends too early to be used and goes under "Untitled"; only the
    // last case, with its header whole, keeps the name "Growth".
    const Case cases[] = {
        {"no journal at all", "3,2,\"Growth Fund\",10\r\n", "its first line is not a journal's",
         "Untitled.recovered.zlv"},
        {"an empty file", "", "it is empty", "Untitled.recovered.zlv"},
        {"a header cut short", "Zelvora 95 recovery journal\nfile /tmp/Growth.zlv\n", "it ends inside its first lines",
         "Untitled.recovered.zlv"},
        {"a database cut short", cut, "it ends before the 4 records and 2 earnings rows its first line announces",
         "Growth.recovered.zlv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or the second "Untitled" would meet the first one's file and get
        // another name.
        fs::remove_all(stateFolder());
        fs::create_directories(stateFolder());
        const std::string journal = (fs::path(stateFolder()) / "recovery-1-1.journal").string();
        // The temporary stream closes at the end of the statement, so the content is on the disk
        // before the run starts.
        std::ofstream(journal, std::ios::binary) << c.content;
        messages.clear();
        startRun();
        ASSERT_EQ(messages.asked().size(), 1u) << "set aside without a question";
        const std::string path = (fs::path(stateFolder()) / c.setAside).string();
        EXPECT_EQ(messages.last().title, "Recover Records");
        EXPECT_EQ(messages.last().text,
                  "Records kept when Zelvora 95 last ended without saving them cannot be read "
                  "back: " +
                      c.reason + ". What was kept is in " + path + ".");
        // Kept byte for byte, so that whatever can be made out of it by hand is still there.
        EXPECT_EQ(contentOf(path), c.content);
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_TRUE(shown(forms::mainmenu));
    }
}

TEST_F(RecoveryTest, TheOfferSaysWhenTheFileChangedOnTheDiskAndASaveThenAsks) {
    struct Case {
        const char* name;
        // Applied after the run has ended and before the next one starts, the only time when no
        // run holds the file.
        std::function<void(const zeltest::TempFolder&)> meanwhile;
        std::string says;
    };
    const Case cases[] = {
        {"changed",
         [](const zeltest::TempFolder& f) { f.write("Growth.zlv", "1,0,\"Theirs\",10\r\n1,#2025-01-03#,9\r\n"); },
         " Growth.zlv has been changed on the disk since then."},
        {"gone", [](const zeltest::TempFolder& f) { fs::remove(f.file("Growth.zlv")); },
         " Growth.zlv is no longer on the disk."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(stateFolder());
        folder.write("Growth.zlv", zeltest::kExampleDatabase);
        startRun();
        openFile("Growth.zlv");
        addRecord("20");
        endRun();
        c.meanwhile(folder);
        messages.clear();
        messages.answer(MsgResult::Yes);
        startRun();
        ASSERT_EQ(messages.asked().size(), 1u);
        EXPECT_EQ(messages.last().text,
                  "Records typed in Growth.zlv since it was last saved were kept when Zelvora 95 "
                  "last ended without saving them." +
                      c.says + " Bring them back?");
        // The count is 4 even though the file now holds one record or is gone: the journal carries
        // the whole database, not just the records added to it.
        EXPECT_EQ(state().RecordCount, 4);
        // Escape at the question keeps the file as it is now; a file gone is written afresh.
        const std::string now = folder.read("Growth.zlv");
        messages.clear();
        messages.escape();
        save("Growth.zlv");
        // After the save the file may exist in both cases, so the text read before it tells them
        // apart: it is empty when the file was gone.
        if (fs::exists(folder.file("Growth.zlv")) && !now.empty()) {
            ASSERT_EQ(messages.asked().size(), 1u);
            EXPECT_EQ(messages.last().title, "File Changed on Disk");
            EXPECT_EQ(folder.read("Growth.zlv"), now);
        } else {
            EXPECT_TRUE(messages.asked().empty()) << messages.last().text;
            EXPECT_TRUE(journals().empty());
        }
    }
}

TEST_F(RecoveryTest, AJournalOfACopyThatStillRunsIsNeverOfferedToAnother) {
    startRun();
    openFile("Growth.zlv");
    addRecord("20");
    // newRun and not startRun, which would end the first run. Both share one process, so the
    // process id alone cannot tell the journal's owner from the newcomer.
    std::unique_ptr<App> second = newRun();
    EXPECT_TRUE(messages.asked().empty()) << messages.last().text;
    // The second run ends first, and its end must leave the first one's journal where it is.
    second.reset();
    settle();
    // Once the first has ended, the next start offers its records.
    endRun();
    messages.answer(MsgResult::Yes);
    startRun();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, "Records typed in Growth.zlv" + kOffer);
}

TEST_F(RecoveryTest, TheJournalGoesWhenNothingInMemoryIsUnsaved) {
    struct Case {
        const char* name;
        std::function<void(RecoveryTest&)> then;
        bool kept;
    };
    // Where a step leaves the entry form first, the answer is queued after that click, since it is
    // meant for the question the next step puts. No to going back to save gives the records up,
    // and the journal goes with them; Yes leaves them unsaved, and it stays.
    const Case cases[] = {
        {"another record", [](RecoveryTest& t) { t.addRecord("21"); }, true},
        {"a save", [](RecoveryTest& t) { t.save("Growth.zlv"); }, false},
        {"Exit to Main Menu, going back to save",
         [](RecoveryTest& t) {
             t.entry().Exitbut.click();
             t.messages.answer(MsgResult::Yes);
             t.menu().ExitMenu.click();
         },
         true},
        {"Exit to Main Menu, not going back to save",
         [](RecoveryTest& t) {
             t.entry().Exitbut.click();
             t.messages.answer(MsgResult::No);
             t.menu().ExitMenu.click();
         },
         false},
        {"another file opened",
         [](RecoveryTest& t) {
             t.folder.write("Other.zlv", zeltest::kExampleDatabase);
             t.entry().Exitbut.click();
             t.messages.answer(MsgResult::No);
             t.openFile("Other.zlv");
         },
         false},
        {"Delete All",
         [](RecoveryTest& t) {
             t.messages.answer(MsgResult::No);
             t.entry().NewFile.click();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that keeps its journal would otherwise have it offered at the next start, with no
        // answer queued.
        fs::remove_all(stateFolder());
        // Written afresh because the save case leaves four records in it.
        folder.write("Growth.zlv", zeltest::kExampleDatabase);
        startRun();
        openFile("Growth.zlv");
        addRecord("20");
        ASSERT_EQ(journals().size(), 1u);
        c.then(*this);
        settle();
        EXPECT_EQ(journals().size(), c.kept ? 1u : 0u);
    }
}

// Every change to the database passes the model's operations, which keep it at once.
TEST_F(RecoveryTest, EachChangeIsKeptAsTheDatabaseHoldsIt) {
    // These changes are made on a bare state with a journal attached, without an App or any form.
    struct Case {
        const char* name;
        std::function<void(SharedState&)> change;
    };
    const Case cases[] = {
        {"a record added", [](SharedState& s) { InsertRecord(s, "3/22/1996", 20); }},
        {"a correction", [](SharedState& s) { StoreCorrection(s, 2, "3/9/1996", 12.3456); }},
        {"earnings typed, not yet collected",
         [](SharedState& s) {
             // Row 3 is one past the two earnings rows counted so far, so the year and the value
             // are in the table before EarningsCount includes them. The journal has to carry them
             // all the same.
             setEarnings(s, 0, 3, 1994);
             setEarnings(s, 1, 3, 0.95);
         }},
        {"the title", [](SharedState& s) { setDatabaseTitle(s, "Larkmoor \"Bold\" Fund"); }},
        {"the factor", [](SharedState& s) { setEarningsFactor(s, 12); }},
        {"an import",
         [](SharedState& s) {
             replaceDatabase(s, {{makeDate(2025, 1, 3), 9.5}}, "Prices");
         }},
        {"a record whose date is no date, and a save's file of any bytes",
         [](SharedState& s) {
             // Written straight into the table, past the model's operations, so this alone keeps
             // nothing. The title set last is the operation that writes the journal, with the odd
             // date and the path in it.
             s.TrendData(1, 3) = std::string("soon");
             // The path has a byte that is not valid UTF-8, a space, a percent sign and a line
             // break, and must come back unchanged from a header made of lines.
             s.databaseFile = std::make_shared<platform::HeldFile>(
                 platform::HeldFile{"/tmp/F\xe9 100%\n.zlv", platform::FileStamp{true, 3, 4, 5, 6, 7}, nullptr});
             setDatabaseTitle(s, "Odd");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(stateFolder());
        SharedState s;
        // Read before the journal is attached, so that only the change under test can write it.
        readTrendFile(zeltest::kExampleDatabase, s);
        auto journal = std::make_shared<RecoveryJournal>(stateFolder(), nullptr);
        s.journal = journal;
        c.change(s);
        ASSERT_TRUE(journal->written());
        const KeptRecords kept = readJournalText(contentOf(journal->path()));
        ASSERT_EQ(kept.problem, "");
        // What comes back is what the entry form's Exit would leave in memory.
        SharedState collected = s;
        // The copy shares the journal's pointer. It is let go before the earnings are collected,
        // so that nothing done to the copy can reach the journal being checked.
        collected.journal.reset();
        CollectEarnings(collected);
        // Both sides are written out in the same way and compared as text, which covers the cells
        // without walking the tables.
        EXPECT_EQ(writeTrendFile(kept.database, WrittenAs::HeldInMemory),
                  writeTrendFile(collected, WrittenAs::HeldInMemory));
        EXPECT_EQ(kept.database.EarningsCount, collected.EarningsCount);
        EXPECT_EQ(kept.dataFile, s.databaseFile ? s.databaseFile->path : "");
        if (s.databaseFile) {
            EXPECT_EQ(kept.stamp, s.databaseFile->stamp);
        }
        // The run goes on; nothing unsaved is left once it is saved.
        keptInFile(s, "Growth.zlv");
        EXPECT_FALSE(journal->written());
        EXPECT_FALSE(fs::exists(journal->path()));
    }
}

TEST_F(RecoveryTest, AJournalThatCannotBeWrittenIsToldOnceAndTheRunGoesOn) {
    // The state folder stands where a file is: nothing can be made in it.
    folder.write("state", "a file");
    startRun();
    openFile("Growth.zlv");
    addRecord("20");
    addRecord("21");
    settle();
    // Two records were added and each had to be kept, yet there is one message.
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "Recover Records");
    // rfind from position 0 matches only at the start of the text. What follows the bracket is the
    // reason, which is left out of the check.
    EXPECT_EQ(
        messages.last().text.rfind("The records typed cannot be kept for a recovery in " + stateFolder() + " (", 0), 0u)
        << messages.last().text;
    // Three from the file and the two typed: the failure to keep them costs the run nothing.
    EXPECT_EQ(state().RecordCount, 5);
}

TEST_F(RecoveryTest, TheDesktopsEndKeepsTheJournalAndDropsTheLockWhateverFollows) {
    startRun();
    openFile("Growth.zlv");
    addRecord("20");
    app->endAtOnce();
    // The lock and the journal part ways here: the file is free for others while the records stay
    // kept.
    EXPECT_FALSE(locked("Growth.zlv"));
    // What the end interrupted goes on, whatever the answers: the records stay kept.
    entry().Exitbut.click();
    menu().ExitMenu.click();
    settle();
    EXPECT_FALSE(app->isLoaded(forms::Trendmenu)) << "the way back to the main menu was taken";
    // Leaving the menu would normally drop the journal once the records are given up; after the
    // end has begun it no longer does.
    EXPECT_EQ(journals().size(), 1u);
    endRun();
    messages.clear();
    messages.answer(MsgResult::Yes);
    startRun();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, "Records typed in Growth.zlv" + kOffer);
    EXPECT_EQ(state().RecordCount, 4);
}

TEST_F(RecoveryTest, TheSessionsSaveKeepsTheOrderASortGave) {
    startRun();
    openFile("Growth.zlv");
    // Older than the file's records, so sorting puts it last, in row 4 of 4, and 12.5 is in row 1.
    InsertRecord(state(), "3/1/1990", 5);
    menu().SortDBase.click();
    // Writes the journal from memory as it stands, so the rows read back below are in the sorted
    // order.
    app->keepUnsaved();
    ASSERT_EQ(journals().size(), 1u);
    const KeptRecords kept = readJournalText(contentOf(journals().front()));
    EXPECT_EQ(kept.database.TrendData(2, 1), Cell(12.5));
    EXPECT_EQ(kept.database.TrendData(2, 4), Cell(std::int16_t{5}));
}

}  // namespace
