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
// A journal is a small header, then the database as a data file holds it:
//
//   Zelvora 95 recovery journal
//   file /home/ann/Fund.zlv        (the file the database is, "file" alone for none;
//                                   bytes outside printable ASCII and "%" as %XX)
//   stamp 1 812 1766250000000000000 2049 131 1234567  (that file when the records began to be kept)
//   (a blank line)
//   3,2,"Growth Fund",10 ...
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileLock.h"
#include "platform/StateFiles.h"
#include "shell/SharedState.h"

namespace zel {

using namespace values;

// The journal's text for the database in memory: the header naming its file
// (state.databaseFile) and that file's stamp, then the database.
std::string journalText(const SharedState& state);

// What a journal left by a run that ended holds, read back.
struct KeptRecords {
    std::string journalPath;
    std::unique_ptr<platform::FileClaim> claim;  // held by this run while it decides
    std::string problem;                         // why it cannot be read back; "" when it can
    std::string dataFile;                        // the database's file; "" for one never saved
    platform::FileStamp stamp;                   // that file when the records began to be kept
    std::string databaseText;                    // the database as a data file holds it
    SharedState database;                        // read from it, when it reads
};

// Reads a journal's text: the header, and the database after it.
KeptRecords readJournalText(std::string_view text);

// How the user knows the database of kept records: its file's name, the
// title in quotation marks for a database never saved, or "an untitled
// database".
std::string keptName(const KeptRecords& kept);

// The name the kept records are set aside under in the state folder:
// "Fund.recovered.zlv" for Fund.zlv, the title for a database never saved.
std::string setAsideName(const KeptRecords& kept);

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
