#include "trend/DataFileGuard.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "platform/TextFiles.h"
#include "shell/FormNames.h"
#include "trend/Database.h"
#include "trend/Messages.h"
#include "trend/PriceSheet.h"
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

// A question that guards a file on the disk: Enter and Escape both keep it.
bool askToGoOn(App& app, const std::string& text, const char* title) {
    app.show(forms::Trendmenu);
    return platform::msgBox(text, platform::MsgButtons::YesNo, title, platform::MsgResult::No,
                            platform::MsgResult::No) == platform::MsgResult::Yes;
}

bool goOnThoughHeldBy(App& app, const std::string& path, const platform::LockHolder& holder, const char* question) {
    std::string who;
    if (holder.process == 0) {
        who = "someone unknown (its lock file, " + platform::lockFilePath(path) + ", does not say who)";
    } else {
        who = holder.name.empty() ? holder.login : holder.name + " (" + holder.login + ")";
        who += " on " + holder.host + " since " + holder.since;
    }
    return askToGoOn(app, fileNamePart(path) + " is open in another copy of Zelvora 95, by " + who + "." + question,
                     kFileInUseTitle);
}

// Whether to go on where another copy of the program holds the file: true
// when none does, else the user's answer to the question.
bool goOnThoughHeld(App& app, const std::string& path, const char* question) {
    const std::optional<platform::LockHolder> holder = platform::otherHolder(path);
    return !holder || goOnThoughHeldBy(app, path, *holder, question);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    return out;
}

// What of the database a sheet at the path would not give back when opened:
// it is titled by its own name and starts without earnings, at a new
// database's factor.
std::vector<std::string> leftOutOfSheet(const SharedState& state, const std::string& path) {
    std::vector<std::string> out;
    const std::string& title = state.DatabaseTitle;
    if (!title.empty() && title != fileStem(path) && title != fileStem(state.FileInMemory))
        out.push_back("the title \"" + title + "\"");
    if (state.EarningsCount == 1) out.push_back("the earnings row");
    if (state.EarningsCount > 1) out.push_back("the " + std::to_string(state.EarningsCount) + " earnings rows");
    if (state.EarningsFactor != kNewEarningsFactor)
        out.push_back("the earnings factor " + Cell(state.EarningsFactor).toText());
    return out;
}

}  // namespace

bool isHeldFile(const SharedState& state, const std::string& path) {
    const platform::HeldFile* held = state.databaseFile.get();
    if (!held) return false;
    if (resolvedPath(path) == held->path) return true;
    const platform::FileIdentity file = platform::fileIdentity(path);
    return file.exists() && file == platform::identityOf(held->stamp);
}

OpenGuard guardOpen(App& app, const std::string& path) {
    platform::LockTaken taken = platform::lockFile(path, app.state.UserName);
    OpenGuard guard;
    guard.lock = std::move(taken.lock);
    if (taken.holder) {
        guard.goOn = goOnThoughHeldBy(app, path, *taken.holder, kOpenAllTheSame);
        return guard;
    }
    guard.goOn = true;
    if (!guard.lock && !taken.holder) guard.noLockReason = taken.reason;
    return guard;
}

bool mayWriteOver(App& app, const std::string& path) {
    const platform::HeldFile* held = app.state.databaseFile.get();
    if (held && isHeldFile(app.state, path)) {
        const platform::FileStamp now = platform::fileStamp(path);
        // A file gone from the disk is written afresh: nothing of it is lost.
        if (now.exists && platform::changedSince(held->stamp, now) &&
            !askToGoOn(app, fileNamePart(path) + kChangedOnDisk, kChangedOnDiskTitle))
            return false;
    } else if (!goOnThoughHeld(app, path, kSaveOverAllTheSame)) {
        return false;
    }
    return !platform::hasNoWriteBit(path) || askToGoOn(app, fileNamePart(path) + kReadOnly, kReadOnlyTitle);
}

bool maySaveAsSheet(App& app, const std::string& path) {
    const std::string name = fileNamePart(path);
    const std::vector<std::string> leftOut = leftOutOfSheet(app.state, path);
    const std::optional<std::string> now = readDataFile(path);
    const bool holdsDatabase = now && looksLikeDataFile(*now);
    if (leftOut.empty() && !holdsDatabase) return true;
    std::string text = name + " will hold the records alone, as a sheet of their dates and values.";
    if (!leftOut.empty()) {
        text += " It leaves out " + listed(leftOut) + ", which a sheet cannot hold.";
    }
    if (holdsDatabase) text += " " + name + " holds a database now, which the sheet takes the place of.";
    return askToGoOn(app, text + kSaveSheetAllTheSame, kSaveAsSheetTitle);
}

void holdDataFile(SharedState& state, const std::string& path, const platform::FileStamp& stamp,
                  std::shared_ptr<platform::FileLock> lock) {
    state.databaseFile =
        std::make_shared<platform::HeldFile>(platform::HeldFile{resolvedPath(path), stamp, std::move(lock)});
}

void holdDataFile(SharedState& state, const std::string& path, const platform::FileStamp& stamp) {
    // The new lock is taken before the old one goes, so the same file keeps its lock.
    holdDataFile(state, path, stamp, platform::lockFile(path, state.UserName).lock);
}

void tellOpenWithoutLock(App& app, const std::string& path, const OpenGuard& guard) {
    // A file this program cannot write is safe from it: no other copy needs the warning.
    if (guard.lock || guard.noLockReason.empty() || !platform::mayWriteInto(path)) return;
    app.show(forms::Trendmenu);
    platform::msgBox(fileNamePart(path) + kOpenWithoutLock + " (" + guard.noLockReason + ").",
                     platform::MsgButtons::OK, kNoLockTitle);
}

}  // namespace zel
