#include "trend/Recovery.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Program.h"
#include "platform/Services.h"
#include "shell/FormNames.h"
#include "shell/UserFiles.h"
#include "trend/DataFileGuard.h"
#include "trend/Database.h"
#include "trend/RecoveryJournal.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

namespace {

std::string offerText(const KeptRecords& kept) {
    const std::string name = keptName(kept);
    std::string text = "Records typed in " + name +
                       " since it was last saved were kept when Zelvora 95 last ended without saving them.";
    if (!kept.dataFile.empty()) {
        const platform::FileStamp now = platform::fileStamp(kept.dataFile);
        if (!now.exists)
            text += " " + name + " is no longer on the disk.";
        else if (platform::changedSince(kept.stamp, now))
            text += " " + name + " has been changed on the disk since then.";
        if (now.exists && platform::otherHolder(kept.dataFile))
            text += " " + name + " is open now in another copy of Zelvora 95.";
    }
    return text + " Bring them back?";
}

// The kept records in memory, on the entry form over the database menu, as
// an open leaves a file there: the lock taken, the file's stamp the one it
// had when the records began to be kept (so a save over a change made since
// asks first), and the records unsaved.
void bringBack(App& app, RecoveryJournal& journal, KeptRecords&& kept) {
    app.showInstead(forms::mainmenu, forms::Trendmenu);
    SharedState& state = app.state;
    adoptDatabase(state, std::move(kept.database));
    const std::string file = kept.dataFile;
    if (!file.empty()) {
        holdDataFile(state, file, kept.stamp);
        rememberFileUsed(app, file);
    }
    journal.adopt(std::move(kept));
    recoveredDatabase(state, file.empty() ? std::string() : fileNamePart(file));
    app.modelChanged();
    app.unload(forms::Dbase);
    app.show(forms::Dbase);
}

void setAside(App& app, RecoveryJournal& journal, KeptRecords&& kept) {
    const std::string name = keptName(kept);
    const std::string problem = kept.problem;
    const std::string journalPath = kept.journalPath;
    const RecoveryJournal::SetAside aside = journal.setAside(std::move(kept));
    std::string text;
    if (!problem.empty())
        text = "Records kept when Zelvora 95 last ended without saving them cannot be read back: " + problem + ". ";
    if (aside.ok)
        text += problem.empty() ? "The records typed in " + name + " are kept in " + aside.path +
                                      ": open it from the database menu to see them."
                                : "What was kept is in " + aside.path + ".";
    else
        text += "They stay in " + journalPath + " (" + aside.reason + "), to be offered again at the next start.";
    platform::msgBox(&app.load(forms::mainmenu).form(), text, platform::MsgButtons::OK, kRecoverTitle);
}

}  // namespace

void startRecovery(App& app) {
    const std::string& folder = app.places().stateFolder;
    if (folder.empty()) return;
    auto journal = std::make_shared<RecoveryJournal>(folder, [](const std::string& message) {
        // Told once the change that failed to be kept has been made, never in the middle of it.
        platform::defer([message] { platform::msgBox(message, platform::MsgButtons::OK, kRecoverTitle); });
    });
    app.state.journal = journal;

    std::vector<KeptRecords> kept = journal->keptByEndedRuns();
    for (KeptRecords& records : kept) {
        if (platform::endRequested()) return;
        if (!records.problem.empty()) {
            setAside(app, *journal, std::move(records));
            continue;
        }
        const platform::MsgResult answer = platform::msgBox(&app.load(forms::mainmenu).form(), offerText(records),
                                                            platform::MsgButtons::YesNo, kRecoverTitle);
        // Ended while asked: the records stay for the next start, as they are.
        if (platform::endRequested()) return;
        if (answer == platform::MsgResult::Yes) {
            bringBack(app, *journal, std::move(records));
            // One database at a time: what other runs kept waits for the next start.
            return;
        }
        setAside(app, *journal, std::move(records));
    }
}

}  // namespace zel
