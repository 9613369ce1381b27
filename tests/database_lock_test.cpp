// Two copies of the program on one data file: the open database has a lock
// file beside it that names who holds it, a copy that finds another's lock
// asks before it opens the file, and a save never writes over a file that
// changed on the disk since it was opened or saved without asking.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FormRegistry.h"
#include "platform/FileLock.h"
#include "shell/FormNames.h"
#include "support/DatabaseMenu.h"
#include "trend/Database.h"
#include "trend/Dbase.h"

namespace {

namespace fs = std::filesystem;
using platform::MsgResult;

std::string hostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// A process of this computer that has ended: its number is free (for now).
// A child that has ended: reaped, or (reaped = false) still waiting for its
// parent to look, as a copy killed under a launcher that has not yet looked.
pid_t endedProcess(bool reaped = true) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (reaped) {
        int status = 0;
        ::waitpid(child, &status, 0);
    } else {
        // Ended once its state says so, before anything reaps it.
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    }
    return child;
}

class DatabaseLockTest : public zeltest::DatabaseMenuTest {
protected:
    std::string lockOf(const std::string& name) const { return platform::lockFilePath(folder.file(name)); }
    bool locked(const std::string& name) const { return fs::exists(fs::symlink_status(lockOf(name))); }
    std::string lockText(const std::string& name) const {
        std::ifstream in(lockOf(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void writeLock(const std::string& name, const std::string& line) const {
        std::ofstream(lockOf(name)) << line;
    }
    zel::Dbase& entry() { return app->get<zel::Dbase>(zel::forms::Dbase); }
    void backToMenu() {
        entry().Exitbut.click();
        settle();
    }
    void save(const std::string& path) {
        dialog.answers.push_back(path);
        menu().Saveafile.click();
        settle();
    }
};

TEST_F(DatabaseLockTest, TheOpenDatabaseIsLockedUntilItIsNoLongerInMemory) {
    state().UserName = "Ann Lee";
    openFile("Growth.zlv", zeltest::kExampleDatabase);
    ASSERT_EQ(state().RecordCount, 3);
    EXPECT_EQ(lockOf("Growth.zlv"), folder.file(".~lock.Growth.zlv#"));
    // Who, where, since when and which process, as office programs write theirs.
    const std::string line = lockText("Growth.zlv");
    EXPECT_EQ(line.rfind("Ann Lee,", 0), 0u) << line;
    EXPECT_NE(line.find("," + hostName() + ","), std::string::npos) << line;
    EXPECT_NE(line.find("," + std::to_string(::getpid()) + ","), std::string::npos) << line;
    EXPECT_TRUE(platform::otherHolder(folder.file("Growth.zlv")) == std::nullopt) << "the program's own lock";

    // Opening another file moves the lock to it.
    backToMenu();
    openFile("Other.zlv", zeltest::kExampleDatabase);
    EXPECT_FALSE(locked("Growth.zlv"));
    EXPECT_TRUE(locked("Other.zlv"));

    // A failed open keeps the database, and its lock with it.
    backToMenu();
    openFile("Broken.zlv", "no database");
    EXPECT_TRUE(locked("Other.zlv"));
    EXPECT_FALSE(locked("Broken.zlv"));

    // Delete All empties it: the lock goes.
    messages.answer(MsgResult::No);  // no, do not go back to save
    entry().NewFile.click();
    EXPECT_EQ(state().RecordCount, 0);
    EXPECT_FALSE(locked("Other.zlv"));

    // Leaving the menu, and the end of the program, let it go too.
    backToMenu();
    openFile("Growth.zlv", zeltest::kExampleDatabase);
    backToMenu();
    menu().ExitMenu.click();
    settle();
    EXPECT_FALSE(locked("Growth.zlv"));
    app->show(zel::forms::Trendmenu);
    open(folder.file("Growth.zlv"));
    ASSERT_TRUE(locked("Growth.zlv"));
    app.reset();
    EXPECT_FALSE(locked("Growth.zlv"));
    EXPECT_EQ(zeltest::namesIn(folder.path()).count(".~lock.Growth.zlv#"), 0u);
}

TEST_F(DatabaseLockTest, ASaveLocksTheFileItWrote) {
    openFile("Growth.zlv", zeltest::kExampleDatabase);
    backToMenu();
    state().DataChanged = 1;
    save(folder.file("Copy.zlv"));
    EXPECT_TRUE(messages.asked().empty()) << asked().front();
    EXPECT_TRUE(locked("Copy.zlv"));
    EXPECT_FALSE(locked("Growth.zlv"));
    // A sheet of the records is no database file: the database stays Copy.zlv's.
    messages.answer(MsgResult::Yes);  // that the sheet leaves out the title and the earnings
    save(folder.file("Sheet.csv"));
    EXPECT_EQ(folder.read("Sheet.csv").rfind("Date,Value\r\n", 0), 0u);
    EXPECT_TRUE(locked("Copy.zlv"));
    EXPECT_FALSE(locked("Sheet.csv"));
}

TEST_F(DatabaseLockTest, AFileHeldByAnotherCopyIsOpenedOnlyWhenTheUserSaysSo) {
    openFile("Mine.zlv", zeltest::kExampleDatabase);
    backToMenu();
    folder.write("Fund.zlv", "1,0,\"Fund\",10\r\n1,#2025-12-19#,20\r\n");
    struct Case {
        const char* what;
        std::string lock;
        std::string named;  // what the question names
    };
    const Case cases[] = {
        // Process 1 runs on every computer.
        {"a copy on this computer", "Bo Ek,bo," + hostName() + ",2026-12-20 18:21,1;", "Bo Ek (bo) on " + hostName()},
        {"a copy on another computer", ",bo,far-away,2026-12-19 08:00,4242;", "bo on far-away since 2026-12-19 08:00"},
        {"a lock that says nothing", "", "someone unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLock("Fund.zlv", c.lock);
        // Escape and Enter give the harmless answer: the database in memory stays.
        for (const bool enter : {false, true}) {
            messages.clear();
            enter ? messages.enter() : messages.escape();
            open(folder.file("Fund.zlv"));
            ASSERT_EQ(messages.asked().size(), 1u);
            const platform::MessageRecord question = messages.last();
            EXPECT_EQ(question.title, "File in Use");
            EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(question.escape, MsgResult::No);
            EXPECT_EQ(question.enter, MsgResult::No);
            EXPECT_EQ(question.text.rfind("Fund.zlv is open in another copy of Zelvora 95, by ", 0), 0u)
                << question.text;
            EXPECT_NE(question.text.find(c.named), std::string::npos) << question.text;
            EXPECT_EQ(state().FileInMemory, "Mine.zlv");
            EXPECT_EQ(state().RecordCount, 3);
            EXPECT_TRUE(locked("Mine.zlv"));
            EXPECT_EQ(lockText("Fund.zlv"), c.lock);
            // Save goes on offering the database's own name.
            EXPECT_EQ(state().DialogStartName, "Mine.zlv");
            backToMenu();
        }

        // Yes opens it; the lock stays the other copy's.
        messages.clear();
        messages.answer(MsgResult::Yes);
        open(folder.file("Fund.zlv"));
        EXPECT_EQ(state().FileInMemory, "Fund.zlv");
        EXPECT_EQ(state().RecordCount, 1);
        EXPECT_EQ(lockText("Fund.zlv"), c.lock);
        EXPECT_FALSE(locked("Mine.zlv"));
        backToMenu();
        // Back to a file of its own, which leaves the other's lock alone.
        open(folder.file("Mine.zlv"));
        EXPECT_EQ(lockText("Fund.zlv"), c.lock);
        backToMenu();
    }
}

TEST_F(DatabaseLockTest, AStaleLockOfAnEndedProcessIsTakenOverSilently) {
    for (const bool reaped : {true, false}) {
        SCOPED_TRACE(reaped ? "reaped" : "ended, not yet reaped");
        const std::string name = reaped ? "Fund.zlv" : "Other.zlv";
        folder.write(name, zeltest::kExampleDatabase);
        const pid_t ended = endedProcess(reaped);
        writeLock(name, "Bo Ek,bo," + hostName() + ",2026-12-20 18:21," + std::to_string(ended) + ";");
        messages.clear();
        open(folder.file(name));
        EXPECT_TRUE(messages.asked().empty()) << asked().front();
        EXPECT_EQ(state().RecordCount, 3);
        EXPECT_NE(lockText(name).find("," + std::to_string(::getpid()) + ","), std::string::npos) << lockText(name);
        if (!reaped) ::waitpid(ended, nullptr, 0);
        backToMenu();
    }
}

TEST_F(DatabaseLockTest, SavingOverAFileHeldByAnotherCopyAsksFirst) {
    openFile("Mine.zlv", zeltest::kExampleDatabase);
    backToMenu();
    folder.write("Fund.zlv", "theirs");
    writeLock("Fund.zlv", "Bo Ek,bo," + hostName() + ",2026-12-20 18:21,1;");
    state().DataChanged = 1;
    for (const bool enter : {false, true}) {
        messages.clear();
        enter ? messages.enter() : messages.escape();
        save(folder.file("Fund.zlv"));
        ASSERT_EQ(messages.asked().size(), 1u);
        EXPECT_EQ(messages.last().title, "File in Use");
        EXPECT_NE(messages.last().text.find("Save over it all the same?"), std::string::npos);
        EXPECT_EQ(folder.read("Fund.zlv"), "theirs");
        EXPECT_EQ(state().DataChanged, 1);
        EXPECT_TRUE(shown("Trendmenu"));
    }
    // A sheet of the records, too.
    messages.clear();
    messages.enter();
    dialog.kinds.push_back(2);
    save(folder.file("Fund.zlv"));
    EXPECT_EQ(messages.last().title, "File in Use");
    EXPECT_EQ(folder.read("Fund.zlv"), "theirs");
}

TEST_F(DatabaseLockTest, AFileChangedOnTheDiskIsNotWrittenOverUnasked) {
    openFile("Growth.zlv", zeltest::kExampleDatabase);
    backToMenu();
    // Saved again unchanged on the disk: no question.
    state().DataChanged = 1;
    save(folder.file("Growth.zlv"));
    EXPECT_TRUE(messages.asked().empty()) << asked().front();
    const std::string ours = folder.read("Growth.zlv");

    // Another program writes the file, of the same size, within the same second.
    std::string theirs = ours;
    theirs[theirs.find("12.5")] = '9';
    folder.write("Growth.zlv", theirs);
    state().DataChanged = 1;
    for (const bool enter : {false, true}) {
        messages.clear();
        enter ? messages.enter() : messages.escape();
        save(folder.file("Growth.zlv"));
        ASSERT_EQ(messages.asked().size(), 1u);
        EXPECT_EQ(messages.last().title, "File Changed on Disk");
        EXPECT_EQ(messages.last().escape, MsgResult::No);
        EXPECT_EQ(messages.last().enter, MsgResult::No);
        EXPECT_EQ(messages.last().text.rfind("Growth.zlv has been changed on the disk", 0), 0u)
            << messages.last().text;
        EXPECT_EQ(folder.read("Growth.zlv"), theirs) << (enter ? "Enter" : "Escape") << " keeps the file on the disk";
        EXPECT_EQ(state().DataChanged, 1) << "and the database is still unsaved";
    }

    // Yes writes over it, and the file is the database's again.
    messages.clear();
    messages.answer(MsgResult::Yes);
    save(folder.file("Growth.zlv"));
    EXPECT_EQ(folder.read("Growth.zlv"), ours);
    EXPECT_EQ(state().DataChanged, 0);
    messages.clear();
    state().DataChanged = 1;
    save(folder.file("Growth.zlv"));
    EXPECT_TRUE(messages.asked().empty());
}

TEST_F(DatabaseLockTest, TwoCopiesOnOneFileLoseNoRecordInSilence) {
    // The second copy runs beside the first, on the same folder.
    zeltest::ProgramFixture other;
    zel::App& b = *other.app;
    zeltest::DialogScript& dialogs = dialog;  // one file dialog answers both
    b.state.TodayText = state().TodayText;
    b.show(zel::forms::Trendmenu);

    openFile("Growth.zlv", zeltest::kExampleDatabase);
    dialogs.answers.push_back(folder.file("Growth.zlv"));
    b.get<zel::Trendmenu>(zel::forms::Trendmenu).LoadaFile.click();
    settle();
    ASSERT_EQ(b.state.RecordCount, 3);

    // A adds a record and saves it; B adds another.
    ASSERT_EQ(zel::InsertRecord(state(), "3/22/1996", 13), zel::InsertOutcome::Inserted);
    backToMenu();
    save(folder.file("Growth.zlv"));
    ASSERT_EQ(zel::InsertRecord(b.state, "3/29/1996", 14), zel::InsertOutcome::Inserted);
    b.get<zel::Dbase>(zel::forms::Dbase).Exitbut.click();
    settle();

    // B's save asks, and Escape keeps A's record on the disk.
    other.messages.escape();
    dialogs.answers.push_back(folder.file("Growth.zlv"));
    b.get<zel::Trendmenu>(zel::forms::Trendmenu).Saveafile.click();
    settle();
    ASSERT_EQ(other.messages.asked().size(), 1u);
    EXPECT_EQ(other.messages.last().title, "File Changed on Disk");
    EXPECT_NE(folder.read("Growth.zlv").find("#1996-03-22#,13"), std::string::npos);
    EXPECT_EQ(b.state.DataChanged, 1);
}

TEST_F(DatabaseLockTest, TwoNamesOfOneFileAreOneFileToTheLockAndTheChangeCheck) {
    folder.write("Fund.zlv", zeltest::kExampleDatabase);
    fs::create_hard_link(folder.file("Fund.zlv"), folder.file("Other.zlv"));
    const platform::FileIdentity file = platform::fileIdentity(folder.file("Fund.zlv"));
    const std::string identity = std::to_string(file.device) + ":" + std::to_string(file.inode);

    // Another copy holds it by one name: opening it by the other asks, and Enter keeps it closed.
    writeLock("Fund.zlv", "Bo Ek,bo," + hostName() + ",2026-12-20 18:21,1," + identity + ";");
    messages.enter();
    open(folder.file("Other.zlv"));
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "File in Use");
    EXPECT_NE(messages.last().text.find("by Bo Ek (bo)"), std::string::npos) << messages.last().text;
    EXPECT_EQ(state().RecordCount, 0);
    EXPECT_FALSE(locked("Other.zlv"));
    backToMenu();
    fs::remove(lockOf("Fund.zlv"));

    // Held here by one name and changed on the disk by another program: a
    // save by the other name knows it for the same file, and asks.
    messages.clear();
    open(folder.file("Fund.zlv"));
    ASSERT_EQ(state().RecordCount, 3);
    backToMenu();
    std::string theirs = zeltest::kExampleDatabase;
    theirs[theirs.find("12.5")] = '9';
    std::ofstream(folder.file("Other.zlv"), std::ios::binary) << theirs;
    state().DataChanged = 1;
    messages.enter();
    save(folder.file("Other.zlv"));
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "File Changed on Disk");
    EXPECT_EQ(folder.read("Fund.zlv"), theirs);
}

TEST_F(DatabaseLockTest, ALockIsSmallAndReadWholeAndALongNameGetsALockOfItsOwn) {
    // A user name of 5000 characters is cut in the lock, which stays small and is known as this copy's.
    state().UserName = std::string(5000, 'A');
    openFile("Growth.zlv", zeltest::kExampleDatabase);
    const std::string line = lockText("Growth.zlv");
    EXPECT_LT(line.size(), 1024u);
    EXPECT_EQ(line.rfind(std::string(255, 'A') + ",", 0), 0u) << line.substr(0, 300);
    backToMenu();
    open(folder.file("Growth.zlv"));
    EXPECT_TRUE(messages.asked().empty()) << asked().front();
    backToMenu();
    menu().ExitMenu.click();
    settle();
    app->show(zel::forms::Trendmenu);

    // A lock larger than a page, of a copy that ended, is read whole and taken over.
    writeLock("Growth.zlv",
              std::string(5000, 'B') + ",bo," + hostName() + ",2026-12-20 18:21," + std::to_string(endedProcess()) + ";");
    open(folder.file("Growth.zlv"));
    EXPECT_TRUE(messages.asked().empty()) << asked().front();
    EXPECT_NE(lockText("Growth.zlv").find("," + std::to_string(::getpid()) + ","), std::string::npos);
    backToMenu();

    // Names of 250 bytes: each lock name fits the file system, and two that begin alike get two locks.
    const std::string first = std::string(246, 'n') + ".zlv", second = std::string(245, 'n') + "m.zlv";
    for (const std::string& name : {first, second}) {
        SCOPED_TRACE(name.size());
        EXPECT_LE(fs::path(lockOf(name)).filename().string().size(), 255u);
        EXPECT_EQ(fs::path(lockOf(name)).parent_path(), folder.path());
    }
    EXPECT_NE(lockOf(first), lockOf(second));
    openFile(first, zeltest::kExampleDatabase);
    EXPECT_TRUE(messages.asked().empty()) << asked().front();
    EXPECT_TRUE(locked(first));
}

// Of two copies of the program that take the lock of one file in the same
// instant, one holds it and the other learns who does: never both, never neither.
TEST(FileLocks, OfTwoCopiesTakingTheLockAtOnceOneHoldsItAndTheOtherIsToldWho) {
    zeltest::TempFolder folder;
    folder.write("Fund.zlv", zeltest::kExampleDatabase);
    const std::string path = folder.file("Fund.zlv");
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        int start[2], results[2], release[2];
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(results), 0);
        ASSERT_EQ(::pipe(release), 0);
        pid_t copies[2];
        for (pid_t& copy : copies) {
            copy = ::fork();
            if (copy == 0) {
                ::close(start[1]);
                ::close(results[0]);
                ::close(release[1]);
                char c = 0;
                (void)::read(start[0], &c, 1);  // both go when the start closes
                const platform::LockTaken taken = platform::lockFile(path, "a copy");
                const char outcome = taken.lock ? 'L' : taken.holder ? 'H' : 'N';
                (void)::write(results[1], &outcome, 1);
                (void)::read(release[0], &c, 1);  // the lock is held until both have tried
                ::_exit(0);
            }
        }
        ::close(start[0]);
        ::close(results[1]);
        ::close(release[0]);
        ::close(start[1]);
        std::string outcomes;
        for (char c = 0; outcomes.size() < 2 && ::read(results[0], &c, 1) == 1;) outcomes += c;
        ::close(release[1]);
        for (const pid_t copy : copies) ::waitpid(copy, nullptr, 0);
        ::close(results[0]);
        std::sort(outcomes.begin(), outcomes.end());
        EXPECT_EQ(outcomes, "HL");
        fs::remove(platform::lockFilePath(path));
    }
}

}  // namespace
