// The text of the recovery journal (trend/RecoveryJournal.h), and what is
// read back from one that a run left when it ended without saving.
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

#include <memory>
#include <string>
#include <string_view>

#include "platform/FileLock.h"
#include "platform/StateFiles.h"
#include "shell/SharedState.h"

namespace zel {

using namespace values;

// How the name of kept records set aside ends.
inline constexpr std::string_view kSetAsideEnding = ".recovered.zlv";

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

}  // namespace zel
