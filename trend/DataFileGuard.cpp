#include "trend/DataFileGuard.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/Services.h"
#include "shell/FormNames.h"
#include "trend/Messages.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

namespace {

// The file a path leads to, so that two names of one file are seen as one.
std::string resolvedPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? path : full.string();
}

}  // namespace

bool goOnThoughHeld(App& app, const std::string& path, const char* question) {
    // The lock of this database itself is no other copy's.
    if (const platform::HeldFile* held = app.state.databaseFile.get();
        held && held->lock && resolvedPath(path) == held->path)
        return true;
    const std::optional<platform::LockHolder> holder = platform::otherHolder(path);
    if (!holder) return true;
    std::string who;
    if (holder->process == 0) {
        who = "someone unknown (its lock file, " + platform::lockFilePath(path) + ", does not say who)";
    } else {
        who = holder->name.empty() ? holder->login : holder->name + " (" + holder->login + ")";
        who += " on " + holder->host + " since " + holder->since;
    }
    app.show(forms::Trendmenu);
    return platform::msgBox(fileNamePart(path) + " is open in another copy of Zelvora 95, by " + who + "." + question,
                            platform::MsgButtons::YesNo, kFileInUseTitle,
                            platform::MsgResult::No) == platform::MsgResult::Yes;
}

bool mayWriteOver(App& app, const std::string& path) {
    const platform::HeldFile* held = app.state.databaseFile.get();
    if (!held || resolvedPath(path) != held->path) return goOnThoughHeld(app, path, kSaveOverAllTheSame);
    const platform::FileStamp now = platform::fileStamp(path);
    // A file gone from the disk is written afresh: nothing of it is lost.
    if (!now.exists || !platform::changedSince(held->stamp, now)) return true;
    app.show(forms::Trendmenu);
    return platform::msgBox(fileNamePart(path) + kChangedOnDisk, platform::MsgButtons::YesNo, kChangedOnDiskTitle,
                            platform::MsgResult::No) == platform::MsgResult::Yes;
}

void holdDataFile(SharedState& state, const std::string& path, const platform::FileStamp& stamp) {
    // The new lock is taken before the old one goes, so the same file keeps its lock.
    std::shared_ptr<platform::FileLock> lock = platform::lockFile(path, state.UserName);
    state.databaseFile =
        std::make_shared<platform::HeldFile>(platform::HeldFile{resolvedPath(path), stamp, std::move(lock)});
}

}  // namespace zel
