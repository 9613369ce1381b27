// Records typed and not saved, brought back at the next start: the journal
// of this run is set up (trend/RecoveryJournal.h), and the records another
// run kept when it ended without saving them are offered over the main menu.
#pragma once

#include "shell/App.h"

namespace zel {

using namespace values;

inline constexpr const char* kRecoverTitle = "Recover Records";

// At the start of the run, with the main menu on the screen: from now on the
// database's unsaved records are kept in the state folder (nowhere, where
// the places keep no state). Then each journal of a run that has ended is
// offered in turn, newest first: Yes brings the database menu and the entry
// form up with those records in memory, unsaved, and offers no more; No
// keeps them aside in the state folder as NAME.recovered.zlv and says where.
// A journal that cannot be read is set aside and named the same way.
void startRecovery(App& app);

}  // namespace zel
