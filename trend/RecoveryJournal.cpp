/*
 * Keeps this run's unsaved database in a single journal file and takes over the journals of runs
 * that have ended. Writing goes through write(), which needs a claim first, and the claim, path_
 * and written_ together say which journal is this run's and whether it is on the disk.
 * keptByEndedRuns() hands out each journal along with its claim, and those records then go to
 * adopt(), which makes the journal this run's own, or to setAside(), which moves them to another
 * name and lets the claim go.
 */
#include "trend/RecoveryJournal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace zel {

using namespace values;

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJournalPrefix = "recovery-";
constexpr std::string_view kJournalEnding = ".journal";
constexpr std::string_view kClaimEnding = ".claim";
// A journal is a data file and a few lines more.
constexpr long long kLargestJournal = platform::kMaxTextFileBytes + 65536;

bool endsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// "recovery-41-7.journal" gives "recovery-41-7.claim". The ending is cut by length alone, so the
// argument must be a name that ends in kJournalEnding, as the ones collected in keptByEndedRuns()
// do.
std::string claimPathOf(const std::string& journal) {
    return journal.substr(0, journal.size() - kJournalEnding.size()) + std::string(kClaimEnding);
}

}  // namespace

// ---------------------------------------------------------------- this run's journal

RecoveryJournal::RecoveryJournal(std::string folder, FailureTeller tellFailure)
    : folder_(std::move(folder)), tellFailure_(std::move(tellFailure)) {}

RecoveryJournal::~RecoveryJournal() {
    if (claim_ && !written_) claim_->removeFile();
}

void RecoveryJournal::changed(const SharedState& state) {
    // After keepForNextStart() neither this nor nothingUnsaved() touches the journal, so what the
    // program does on its way out cannot alter or remove it.
    if (frozen_) return;
    // A database without records holds nothing the way out asks about.
    if (state.DataChanged != 1 || state.RecordCount == 0) {
        // Also reached when the last record is deleted: DataChanged 1 with RecordCount 0 removes
        // the journal written before.
        nothingUnsaved();
        return;
    }
    write(state);
}

void RecoveryJournal::nothingUnsaved() {
    if (frozen_ || !written_) return;
    std::error_code ignored;
    fs::remove(path_, ignored);
    // The claim and path_ stay, so the next change writes under the same name again.
    written_ = false;
}

void RecoveryJournal::keepNow(const SharedState& state) {
    // Written again whatever was written before: a sort changes the order
    // and is no change the database is told of.
    changed(state);
}

void RecoveryJournal::keepForNextStart(const SharedState& state) {
    keepNow(state);
    frozen_ = true;
}

// Called at the first write and not in the constructor, so a run that never has unsaved records
// puts no file in the folder. After a failure claim_ is still empty, and the next write tries
// again.
bool RecoveryJournal::claimOwnJournal() {
    if (claim_) return true;
    std::error_code error;
    fs::create_directories(folder_, error);
    // A process number can come again in a later run; the time beside it keeps the two names
    // apart.
    const auto started =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string base =
        (fs::path(folder_) / (std::string(kJournalPrefix) + std::to_string(::getpid()) + "-" + std::to_string(started)))
            .string();
    std::string reason;
    // The claim comes before the journal is written: a journal without a held claim would look to
    // another copy like one of an ended run.
    claim_ = platform::claimFile(base + std::string(kClaimEnding), &reason);
    if (!claim_) {
        failed(reason.empty() ? std::string("its name is taken") : reason);
        return false;
    }
    path_ = base + std::string(kJournalEnding);
    return true;
}

void RecoveryJournal::write(const SharedState& state) {
    if (!claimOwnJournal()) return;
    std::string text;
    try {
        // The whole text is made before the file is touched, so a figure that cannot be written
        // leaves the earlier journal and written_ as they were.
        text = journalText(state);
    } catch (const RuntimeError&) {
        failed("the database holds a figure too large to be written");
        return;
    }
    const platform::FileResult result = platform::writePrivateFile(path_, text);
    if (!result) {
        failed(result.reason);
        return;
    }
    written_ = true;
}

void RecoveryJournal::failed(const std::string& reason) {
    if (failureTold_) return;
    // Set before the call, so a teller that leads back here is not called twice. Later writes are
    // still tried, but their failures are silent.
    failureTold_ = true;
    if (tellFailure_)
        tellFailure_("The records typed cannot be kept for a recovery in " + folder_ + " (" + reason +
                     "). Save the database to keep them: should the program end before, what was typed since "
                     "the last save is lost.");
}

// ---------------------------------------------------------------- journals of runs that ended

std::vector<KeptRecords> RecoveryJournal::keptByEndedRuns() {
    struct Found {
        std::string path;
        fs::file_time_type time;
    };
    std::vector<Found> found;
    std::vector<std::string> claims;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kJournalPrefix, 0) != 0) continue;
        const std::string path = it->path().string();
        if (endsWith(name, kClaimEnding)) claims.push_back(path);
        if (!endsWith(name, kJournalEnding) || path == path_) continue;
        std::error_code ignored;
        // Where the time cannot be read, last_write_time gives the smallest time there is, and the
        // journal sorts last.
        found.push_back({path, fs::last_write_time(path, ignored)});
    }
    // A run that ended with nothing unsaved, by a kill, left its claim (and
    // perhaps a journal it was writing) and nothing to offer: they go.
    for (const std::string& claimPath : claims) {
        const std::string journal =
            claimPath.substr(0, claimPath.size() - kClaimEnding.size()) + std::string(kJournalEnding);
        if (fs::exists(fs::symlink_status(journal, error))) continue;
        std::unique_ptr<platform::FileClaim> claim = platform::claimFile(claimPath);
        // Looked at again with the claim held: its owner may have written a journal and ended
        // between the first look and the claim.
        if (!claim || fs::exists(fs::symlink_status(journal, error))) continue;
        std::error_code ignored;
        fs::remove(journal + ".new", ignored);
        claim->removeFile();
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time > b.time; });

    std::vector<KeptRecords> kept;
    for (const Found& journal : found) {
        // A claim that cannot be taken is held by a copy that still runs.
        std::unique_ptr<platform::FileClaim> claim = platform::claimFile(claimPathOf(journal.path));
        if (!claim) continue;
        const platform::TextFileRead read = platform::readTextFile(journal.path, kLargestJournal);
        // Only a journal that is gone is passed over; one that is there but cannot be read is
        // still handed out, with the reason in problem.
        if (!read && !fs::exists(fs::symlink_status(journal.path, error))) {
            // Gone meanwhile: another copy dealt with it.
            claim->removeFile();
            continue;
        }
        KeptRecords records = read ? readJournalText(read.text) : KeptRecords{};
        if (!read) records.problem = read.reason;
        records.journalPath = journal.path;
        // The claim travels with the records, so no other copy offers the same journal while the
        // user decides.
        records.claim = std::move(claim);
        kept.push_back(std::move(records));
    }
    return kept;
}

void RecoveryJournal::adopt(KeptRecords&& kept) {
    if (claim_) {
        // This run's own journal has to go while path_ still names it; below, path_ takes the
        // adopted name.
        if (written_) nothingUnsaved();
        claim_->removeFile();
    }
    claim_ = std::move(kept.claim);
    path_ = kept.journalPath;
    // The adopted file is already on the disk, so nothingUnsaved() must remove it even if this run
    // never writes to it.
    written_ = true;
}

RecoveryJournal::SetAside RecoveryJournal::setAside(KeptRecords&& kept) {
    SetAside result;
    const std::string name = setAsideName(kept);
    const std::string stem = name.substr(0, name.size() - kSetAsideEnding.size());
    // A journal that reads is put aside as the data file it holds, which opens
    // as any other; one that does not goes aside as it stands.
    std::string source = kept.journalPath;
    if (kept.problem.empty()) {
        // This name does not end in kJournalEnding, so a copy left behind here is not taken for a
        // journal by keptByEndedRuns().
        source = kept.journalPath + ".aside";
        const platform::FileResult written = platform::writePrivateFile(source, kept.databaseText);
        if (!written) {
            result.reason = written.reason;
            return result;
        }
    }
    // The first try is the plain name, the second puts " (2)" before the ending, and so on up to "
    // (1000)".
    for (int counter = 1; counter <= 1000 && !result.ok; ++counter) {
        const std::string candidate =
            (fs::path(folder_) /
             (counter == 1 ? name : stem + " (" + std::to_string(counter) + ")" + std::string(kSetAsideEnding)))
                .string();
        std::error_code error;
        if (fs::exists(fs::symlink_status(candidate, error))) continue;
        const platform::FileResult moved = platform::renameToFreeName(source, candidate);
        if (moved) {
            result.ok = true;
            result.path = candidate;
        } else {
            result.reason = moved.reason;
            // The name may be taken between the look and the rename; then the next counter is
            // tried. Another reason ends the loop and is the one reported.
            if (moved.reason != platform::systemReason(EEXIST)) break;
        }
    }
    std::error_code ignored;
    if (!result.ok) {
        if (source != kept.journalPath) fs::remove(source, ignored);
        if (result.reason.empty()) result.reason = "every name for it is taken";
        return result;
    }
    // The journal goes only once the records stand under their new name, and the claim after it,
    // so no copy finds the journal unclaimed in between.
    if (source != kept.journalPath) fs::remove(kept.journalPath, ignored);
    fs::remove(kept.journalPath + ".new", ignored);
    if (kept.claim) kept.claim->removeFile();
    kept.claim.reset();
    return result;
}

}  // namespace zel
