// The user's own files between runs: the personal settings where the program's
// places keep them, and the database file last opened or saved, so that the
// file dialogs start where the user left off.
#pragma once

#include <string>

#include "shell/App.h"

namespace zel {

using namespace values;

// Reads the settings file; while it does not exist yet, the first earlier one
// there is (the settings of a copy that ran from its own folder). Gives true
// when all three settings were read.
bool readUserSettings(App& app);

// Writes the settings. A write that fails says so in a message, once a run:
// the settings stay in effect until the program ends.
bool saveUserSettings(App& app);

// The database file last opened or saved, in this run or an earlier one; ""
// when there is none.
std::string lastFileUsed(const App& app);
// Keeps the file as the last one used, for this run and (where the places
// keep a state) the next, and offers its name in the next file dialog.
void rememberFileUsed(App& app, const std::string& path);
// Where a file dialog starts: the folder of the file last used (a database
// or a price history) while it is there, else the documents folder while it
// is there, else the home folder.
std::string dialogStartFolder(const App& app);
// At start-up: the name of the file last used, while it is there, is the name
// the first file dialog offers.
void offerLastFileName(App& app);

}  // namespace zel
