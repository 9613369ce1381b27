// The recovery journal: while the database in memory holds records not yet
// saved, all of it is kept in a file of the state folder, written whole and
// renamed into place at every change, so that a run that ends without a save
// (a kill, a crash, a power cut, the end of the desktop's session) loses
// none of it; the next start offers it back (trend/Recovery.h).
//
// Each running copy keeps a journal of its own ("recovery-PID-TIME.journal")
// and holds a claim on a file beside it for as long as it runs; the system
// lets a claim go when its process ends in any way, so a journal whose claim
// can be taken is one whose copy has ended, and a journal of a copy that
// still runs is never offered to another.
//
// Its text, and what is read back from it, are trend/JournalText.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/StateFiles.h"
#include "shell/SharedState.h"
#include "trend/JournalText.h"

namespace zel {

using namespace values;

class RecoveryJournal : public DatabaseJournal {
public:
    // Told once a run when a journal cannot be written, with the reason.
    using FailureTeller = std::function<void(const std::string& message)>;
    RecoveryJournal(std::string folder, FailureTeller tellFailure);
    // A journal written stays for the next start; a claim without one goes.
    ~RecoveryJournal() override;
    RecoveryJournal(const RecoveryJournal&) = delete;
    RecoveryJournal& operator=(const RecoveryJournal&) = delete;

    void changed(const SharedState& state) override;
    void nothingUnsaved() override;
    void keepNow(const SharedState& state) override;
    void keepForNextStart(const SharedState& state) override;

    // This run's journal file ("" until it writes one) and whether one is on the disk.
    const std::string& path() const { return path_; }
    bool written() const { return written_; }

    // The journals of runs that have ended, claimed by this run, newest first.
    std::vector<KeptRecords> keptByEndedRuns();
    // The kept records are back in memory: their journal becomes this run's.
    void adopt(KeptRecords&& kept);

    struct SetAside {
        bool ok = false;
        std::string path;    // where the records are now
        std::string reason;  // why not, when not
    };
    // Keeps the records aside under setAsideName (a counter added where that
    // name is taken): a journal that reads as the data file it holds, one
    // that does not as it stands. On failure the journal stays as it was,
    // to be offered again at the next start.
    SetAside setAside(KeptRecords&& kept);

private:
    void write(const SharedState& state);
    void failed(const std::string& reason);
    bool claimOwnJournal();

    std::string folder_;
    FailureTeller tellFailure_;
    std::string path_;
    std::unique_ptr<platform::FileClaim> claim_;
    bool written_ = false;
    bool failureTold_ = false;
    bool frozen_ = false;
};

}  // namespace zel
