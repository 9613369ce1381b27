// Where a save may write: a regular file or a new name, also through links,
// and never a device, a named pipe, a socket or a folder, nor a link to one
// (the node would become a plain file, or the bytes would go into the device).
// Every node is made in the test's own folder; the system's are never touched.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FormRegistry.h"
#include "platform/FileLock.h"
#include "platform/Places.h"
#include "platform/TextFiles.h"
#include "shell/PersonalSettings.h"
#include "shell/UserFiles.h"
#include "support/DatabaseMenu.h"
#include "support/FileSizeLimit.h"
#include "support/Fixture.h"
#include "support/Permissions.h"
#include "trend/Dbase.h"
#include "trend/TrendFile.h"

namespace {

namespace fs = std::filesystem;
using zeltest::namesIn;
using zeltest::TempFolder;

// A node that is no regular file, made at a path, and what the refusal names.
struct Node {
    const char* what;
    std::function<bool(const std::string&)> make;  // false when the system does not let the test make it
    const char* reason;                             // as the refusal names it
    const char* linkReason;                         // as it names the node behind a link
};

// A unix socket bound at the path; the descriptor is closed, the node stays.
bool makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

std::vector<Node> nodes() {
    return {
        // The null device's numbers: a write into it, had it been let through, loses the bytes and nothing else.
        {"a device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "Not a regular file: a device", "a link to a device"},
        {"a named pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         "Not a regular file: a named pipe", "a link to a named pipe"},
        {"a socket", makeSocket, "Not a regular file: a socket", "a link to a socket"},
        {"a folder", [](const std::string& p) { return fs::create_directory(p); }, "Is a directory",
         "a link to a folder"},
    };
}

// What a node is, told apart from any file put in its place.
struct Identity {
    mode_t type = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};
Identity identityOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return {static_cast<mode_t>(info.st_mode & S_IFMT), info.st_ino};
}

using Writer = std::function<platform::FileResult(const std::string&, std::string_view)>;
const std::vector<std::pair<const char*, Writer>> kWriters = {
    {"writeTextFile", [](const std::string& path, std::string_view text) { return platform::writeTextFile(path, text); }},
    {"writeFileSafely",
     [](const std::string& path, std::string_view bytes) { return platform::writeFileSafely(path, bytes); }},
};

TEST(WriteTargets, WhatIsNoRegularFileIsRefusedWithTheReasonAndStaysAsItWas) {
    for (const auto& [writer, write] : kWriters) {
        for (const Node& node : nodes()) {
            for (const bool throughLink : {false, true}) {
                SCOPED_TRACE(std::string(writer) + ", " + node.what + (throughLink ? " behind a link" : ""));
                TempFolder folder;
                const std::string target = folder.file("node");
                if (!node.make(target)) GTEST_SKIP() << "cannot make " << node.what << " here";
                std::string path = target;
                if (throughLink) {
                    // A chain of two links, the first relative, as a user's tidy folders have them.
                    fs::create_symlink(target, folder.file("far.zlv"));
                    fs::create_symlink("far.zlv", folder.file("Fund.zlv"));
                    path = folder.file("Fund.zlv");
                }
                const Identity before = identityOf(target);
                const std::set<std::string> names = namesIn(folder.path());

                const platform::FileResult result = write(path, "1,0,\"T\",10\r\n1,#1996-03-15#,12\r\n");
                EXPECT_FALSE(result);
                EXPECT_NE(result.reason.find(throughLink ? node.linkReason : node.reason), std::string::npos)
                    << result.reason;
                if (throughLink) {
                    EXPECT_NE(result.reason.find(target), std::string::npos) << "names where the link leads";
                    EXPECT_TRUE(fs::is_symlink(folder.file("Fund.zlv")));
                }
                EXPECT_EQ(identityOf(target), before) << "the node is still itself";
                EXPECT_EQ(namesIn(folder.path()), names) << "no temporary file is left behind";
            }
        }
    }
}

TEST(WriteTargets, ALinkToAFileIsWrittenThroughAndStaysALink) {
    for (const auto& [writer, write] : kWriters) {
        SCOPED_TRACE(writer);
        TempFolder folder;
        fs::create_directory(folder.path() / "kept");
        folder.write("kept/Fund.zlv", "old");
        fs::create_symlink("kept/Fund.zlv", folder.file("Fund.zlv"));  // relative, read from the link's folder
        fs::create_symlink(folder.file("Fund.zlv"), folder.file("Again.zlv"));

        const platform::FileResult result = write(folder.file("Again.zlv"), "new bytes");
        EXPECT_TRUE(result) << result.reason;
        EXPECT_TRUE(fs::is_symlink(folder.file("Again.zlv")));
        EXPECT_TRUE(fs::is_symlink(folder.file("Fund.zlv")));
        EXPECT_EQ(fs::read_symlink(folder.file("Fund.zlv")), "kept/Fund.zlv");
        EXPECT_EQ(folder.read("kept/Fund.zlv"), "new bytes");
        // The temporary file was made beside the file, and is gone.
        EXPECT_EQ(namesIn(folder.path() / "kept"), std::set<std::string>{"Fund.zlv"});
        EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"Again.zlv", "Fund.zlv", "kept"}));
    }
}

TEST(WriteTargets, ALinkThatLeadsNowhereYetMakesTheFileWhereItPoints) {
    // Its target is a new name: the file is made there, and the link keeps leading to it.
    TempFolder folder;
    fs::create_directory(folder.path() / "kept");
    fs::create_symlink("kept/Personal.zlp", folder.file("Personal.zlp"));
    const platform::FileResult result = platform::writeTextFile(folder.file("Personal.zlp"), "\"$\",0,\"\"\r\n");
    EXPECT_TRUE(result) << result.reason;
    EXPECT_TRUE(fs::is_symlink(folder.file("Personal.zlp")));
    EXPECT_EQ(folder.read("kept/Personal.zlp"), "\"$\",0,\"\"\r\n");

    // One whose folder is not there is a name that cannot be made, and says so.
    fs::create_symlink("gone/Fund.zlv", folder.file("Fund.zlv"));
    const platform::FileResult gone = platform::writeTextFile(folder.file("Fund.zlv"), "x");
    EXPECT_FALSE(gone);
    EXPECT_FALSE(gone.reason.empty());
    EXPECT_FALSE(fs::exists(folder.path() / "gone"));

    // A loop of links leads nowhere at all.
    fs::create_symlink("b", folder.file("a"));
    fs::create_symlink("a", folder.file("b"));
    const platform::FileResult loop = platform::writeTextFile(folder.file("a"), "x");
    EXPECT_FALSE(loop);
    EXPECT_NE(loop.reason.find("symbolic links"), std::string::npos) << loop.reason;
    EXPECT_TRUE(fs::is_symlink(folder.file("a")));
}

// ---------------------------------------------------------------- through the program's own saves

class ProgramWriteTargets : public zeltest::DatabaseMenuTest {
protected:
    // A device node in the test's folder, and a link to it with the name given.
    std::string deviceBehind(const std::string& name) {
        const std::string device = folder.file("null-device");
        if (!fs::exists(fs::symlink_status(device)) && ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return {};
        fs::create_symlink(device, folder.file(name));
        return folder.file(name);
    }
};

TEST_F(ProgramWriteTargets, ASaveOrExportThroughALinkToADeviceIsRefusedAndNamesWhy) {
    openFile("Growth.zlv", zeltest::kExampleDatabase);
    app->get<zel::Dbase>("Dbase").Exitbut.click();
    settle();
    for (const char* name : {"Device.zlv", "Device.csv"}) {
        SCOPED_TRACE(name);
        const std::string link = deviceBehind(name);
        if (link.empty()) GTEST_SKIP() << "cannot make a device node here";
        state().DataChanged = 1;
        messages.clear();
        dialog.answers.push_back(link);
        menu().Saveafile.click();
        settle();
        ASSERT_EQ(messages.asked().size(), 1u);
        EXPECT_EQ(messages.last().title, "Saving Error");
        EXPECT_NE(messages.last().text.find("a link to a device"), std::string::npos) << messages.last().text;
        EXPECT_EQ(identityOf(folder.file("null-device")).type, S_IFCHR);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(state().DataChanged, 1) << "nothing was saved";
        EXPECT_TRUE(shown("Trendmenu"));
    }
}

TEST_F(ProgramWriteTargets, SettingsThroughALinkToAPipeAreRefusedAndSaidOnce) {
    const std::string pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string settings = app->places().settingsFile;
    fs::remove(settings);
    fs::create_symlink(pipe, settings);
    EXPECT_FALSE(zel::saveUserSettings(*app));  // a named pipe would wait here for a reader for good
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_NE(messages.last().text.find("a link to a named pipe"), std::string::npos) << messages.last().text;
    EXPECT_EQ(identityOf(pipe).type, S_IFIFO);
    EXPECT_TRUE(fs::is_symlink(settings));
}


// ---------------------------------------------------------------- a save keeps the file what it was

// The database menu of a program that keeps its state in a folder of its own,
// where a file written in place has its copy kept meanwhile.
class ProgramSaves : public zeltest::DatabaseMenuTest {
protected:
    void SetUp() override {
        places = platform::placesInFolder(folder.path().string());
        places.stateFolder = folder.file("state");
        app = std::make_unique<zel::App>(places);
        zel::registerProgramForms(*app);
        DatabaseMenuTest::SetUp();
    }
    void backToMenu() {
        app->get<zel::Dbase>("Dbase").Exitbut.click();
        settle();
    }
    void save(const std::string& path) {
        dialog.answers.push_back(path);
        menu().Saveafile.click();
        settle();
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& m : messages.asked()) out.push_back(m.title);
        return out;
    }
    static std::string read(const std::string& path) {
        const platform::TextFileRead file = platform::readFileBytes(path);
        return file.text;
    }
    platform::ProgramPlaces places;
};

struct FileState {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    ino_t inode = 0;
};
FileState stateOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return {info.st_uid, info.st_gid, static_cast<mode_t>(info.st_mode & 07777), info.st_ino};
}

// A kind of file a database is saved over: how it is made in a folder of its
// own (the path opened and saved), what the open says, what the save asks,
// and whether the file keeps its inode (written where it is).
struct SaveCase {
    const char* name;
    std::function<std::string(const fs::path& folder)> make;
    std::vector<std::string> openNotes = {};
    std::vector<std::string> questions = {};  // each kept the file on Enter, and answered Yes
    bool ordinaryUser = false;
    bool inPlace = false;
    std::vector<std::string> otherNames = {};  // other names of the file, which hold what was saved too
};

std::string databaseAt(const fs::path& path, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << zeltest::kExampleDatabase;
    fs::permissions(path, static_cast<fs::perms>(mode));
    return path.string();
}

TEST_F(ProgramSaves, ADatabaseSavedOverItsFileKeepsTheFileWhatItWas) {
    const SaveCase cases[] = {
        {"a database named as a sheet", [](const fs::path& f) { return databaseAt(f / "Fund.csv"); }},
        {"a name that is not UTF-8", [](const fs::path& f) { return databaseAt(f / "F\xe9 fund.zlv"); }},
        {"a file of two names (a hard link)",
         [](const fs::path& f) {
             const std::string path = databaseAt(f / "Fund.zlv");
             fs::create_hard_link(path, f / "Other.zlv");
             return path;
         },
         {}, {}, false, true, {"Other.zlv"}},
        {"a file of another owner, shared by its group",
         [](const fs::path& f) {
             const std::string path = databaseAt(f / "Shared.zlv", 0664);
             EXPECT_EQ(::chown(path.c_str(), 1, ::getgid()), 0);
             return path;
         },
         {}, {}, true, true},
        {"a file with its set-group bit",
         [](const fs::path& f) {
             const std::string path = databaseAt(f / "Group.zlv", 0664);
             EXPECT_EQ(::chmod(path.c_str(), 02664), 0);
             return path;
         }},
        {"a read-only file", [](const fs::path& f) { return databaseAt(f / "Kept.zlv", 0444); }, {}, {"Read-Only File"}},
        {"a file in a read-only folder",
         [](const fs::path& f) {
             fs::create_directory(f / "shut");
             const std::string path = databaseAt(f / "shut" / "Fund.zlv", 0666);
             fs::permissions(f / "shut", static_cast<fs::perms>(0555));
             return path;
         },
         {"Open without a Lock"}, {}, true, true},
        {"a name of 250 bytes", [](const fs::path& f) { return databaseAt(f / (std::string(246, 'n') + ".zlv")); }},
    };
    int number = 0;
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path here = folder.path() / ("case " + std::to_string(++number));
        fs::create_directory(here);
        const std::string path = c.make(here);
        const std::string name = zel::fileNamePart(path);
        const FileState before = stateOf(path);
        std::optional<zeltest::AsOrdinaryUser> user;
        if (c.ordinaryUser) user.emplace();

        messages.clear();
        open(path);
        EXPECT_EQ(titles(), c.openNotes);
        ASSERT_EQ(state().RecordCount, 3);
        EXPECT_EQ(state().FileInMemory, name);
        backToMenu();
        state().TrendData(2, 1) = 13.5;
        state().DataChanged = 1;
        if (!c.questions.empty()) {
            // Enter at the first question keeps the file as it is, and the records unsaved.
            messages.clear();
            messages.enter();
            save(path);
            EXPECT_EQ(titles(), std::vector<std::string>{c.questions.front()});
            EXPECT_EQ(read(path), zeltest::kExampleDatabase);
            EXPECT_EQ(state().DataChanged, 1);
        }
        messages.clear();
        for (std::size_t i = 0; i < c.questions.size(); ++i) messages.answer(platform::MsgResult::Yes);
        save(path);
        EXPECT_EQ(titles(), c.questions) << (messages.asked().empty() ? "" : messages.last().text);
        EXPECT_EQ(dialog.asked.back().initialName, name) << "the save offers the file's own name";
        EXPECT_EQ(state().DataChanged, 0);

        // A database, with the record changed, under every name of the file.
        const std::string saved = read(path);
        EXPECT_EQ(saved.rfind("3,2,\"Growth Fund\",10\r\n", 0), 0u) << saved;
        EXPECT_NE(saved.find("1,#1996-03-15#,13.5\r\n"), std::string::npos) << saved;
        for (const std::string& other : c.otherNames) EXPECT_EQ(read((here / other).string()), saved) << other;
        const FileState after = stateOf(path);
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.group, before.group);
        EXPECT_EQ(after.mode, before.mode);
        if (c.inPlace) EXPECT_EQ(after.inode, before.inode) << "written where it is";
        // Nothing left beside it but its names and its lock, nor in the state folder but the last file's name.
        for (const std::string& entry : namesIn(fs::path(path).parent_path())) {
            const bool lock = entry.rfind(".~lock.", 0) == 0 && entry.back() == '#';
            EXPECT_TRUE(lock || entry == name || std::count(c.otherNames.begin(), c.otherNames.end(), entry))
                << entry;
        }
        EXPECT_EQ(namesIn(places.stateFolder), std::set<std::string>{"last-file"});
        // The next start offers the same name, as its bytes.
        EXPECT_EQ(read(places.stateFolder + "/last-file"), path + "\n");
        zel::App next(places);
        zel::offerLastFileName(next);
        EXPECT_EQ(next.state.DialogStartName, name);

        menu().ExitMenu.click();
        settle();
        app->show("Trendmenu");
    }
}

TEST_F(ProgramSaves, AWriteInPlaceThatFailsSaysWhereTheCopyOfTheFileIsAndPutsItBack) {
    // A folder that takes no new file: the save writes the file where it is.
    fs::create_directory(folder.path() / "shut");
    const std::string path = databaseAt(folder.path() / "shut" / "Fund.zlv", 0666);
    fs::permissions(folder.path() / "shut", static_cast<fs::perms>(0555));
    zeltest::AsOrdinaryUser user;
    open(path);
    backToMenu();
    for (int r = 4; r <= 40; ++r) zel::InsertRecord(state(), "1/" + std::to_string(r % 28 + 1) + "/1990", r);
    messages.clear();
    {
        zeltest::FileSizeLimit full(zeltest::kExampleDatabase.size() + 10);
        save(path);
    }
    ASSERT_EQ(titles(), std::vector<std::string>{"Saving Error"});
    const std::string copy = places.stateFolder + "/Fund.zlv.kept";
    EXPECT_NE(messages.last().text.find("(" + platform::systemReason(EFBIG) + ")"), std::string::npos)
        << messages.last().text;
    EXPECT_NE(messages.last().text.find("The file as it was before is kept whole in " + copy + "."), std::string::npos)
        << messages.last().text;
    EXPECT_EQ(read(copy), zeltest::kExampleDatabase);
    EXPECT_EQ(read(path), zeltest::kExampleDatabase) << "put back as it was";
    EXPECT_EQ(state().DataChanged, 1);
}

// A database goes into a file as a database, whatever the name ends with; a
// sheet only where the user asks for one, and after a question where it
// leaves something out or takes a database's place.
TEST_F(ProgramSaves, ASheetIsWrittenOnlyWhereTheUserAsksForOneAndSaysWhatItLeavesOut) {
    const std::string plain = "3,0,\"Fund\",10\r\n1,#1996-03-15#,12.5\r\n2,#1996-03-08#,12.25\r\n3,#1996-03-01#,12\r\n";
    const std::string sheet = "Date,Value\r\n1996-03-01,12\r\n1996-03-08,12.25\r\n1996-03-15,12.5\r\n";
    struct Case {
        const char* name;
        const std::string& database;  // what is in memory (opened from Source.zlv)
        const char* target;
        const std::string* before;  // what the target holds before, or nothing for a new name
        int kind;                   // the kind chosen in the dialog: 1 a database, 2 a sheet
        std::string question;       // a part of the question asked first, "" for none
        bool asSheet;
    };
    const Case cases[] = {
        {"a new name of a sheet, the kind left as offered", zeltest::kExampleDatabase, "New.csv", nullptr, 1,
         "It leaves out the title \"Growth Fund\" and the 2 earnings rows, which a sheet cannot hold.", true},
        {"the sheet's kind chosen for a name of another ending", zeltest::kExampleDatabase, "New.txt", nullptr, 2,
         "New.txt will hold the records alone", true},
        {"a database under the name of a sheet", plain, "Kept.csv", &plain, 1, "", false},
        {"the sheet's kind over a database", plain, "Kept.zlv", &plain, 2,
         "Kept.zlv holds a database now, which the sheet takes the place of.", true},
        {"the sheet's kind over a sheet, nothing left out", plain, "Fund.csv", &sheet, 2, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = folder.file(c.target);
        fs::remove(target);
        if (c.before) folder.write(c.target, *c.before);
        folder.write("Source.zlv", c.database);
        state().DataChanged = 0;  // the sheet of the row before left the database unsaved
        messages.clear();
        open(folder.file("Source.zlv"));
        backToMenu();
        state().DataChanged = 1;
        if (!c.question.empty()) {
            messages.enter();
            dialog.kinds.push_back(c.kind);
            save(target);
            ASSERT_EQ(titles(), std::vector<std::string>{"Save as a Sheet"});
            EXPECT_NE(messages.last().text.find(c.question), std::string::npos) << messages.last().text;
            EXPECT_EQ(messages.last().enter, platform::MsgResult::No);
            EXPECT_EQ(fs::exists(target), c.before != nullptr);
            if (c.before) EXPECT_EQ(folder.read(c.target), *c.before) << "Enter keeps the file";
            messages.clear();
            messages.answer(platform::MsgResult::Yes);
        }
        dialog.kinds.push_back(c.kind);
        save(target);
        EXPECT_EQ(messages.asked().size(), c.question.empty() ? 0u : 1u);
        const std::string written = folder.read(c.target);
        if (c.asSheet) {
            EXPECT_EQ(written.rfind("Date,Value\r\n", 0), 0u) << written;
            EXPECT_EQ(state().FileInMemory, "Source.zlv") << "the database is still the data file's";
        } else {
            EXPECT_EQ(written, c.database);
            EXPECT_EQ(state().FileInMemory, c.target);
        }
    }
}

}  // namespace
