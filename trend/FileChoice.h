// The database menu's choice of a data file: the open or the save dialog,
// run for the menu while the small form FileDir stands behind it. It knows
// no form: the menu shows and unloads FileDir around it.
#pragma once

#include <string>

#include "shell/App.h"

namespace zel {

using namespace values;

// Open reads a database or a price history; Save writes a database or a
// sheet of its records.
inline constexpr const char* kOpenFilter =
    "Zelvora Database (*.zlv)|*.zlv|Price history (*.csv, *.txt, *.tsv)|*.csv;*.txt;*.tsv";
inline constexpr const char* kSaveFilter = "Zelvora Database (*.zlv)|*.zlv|Comma-separated values (*.csv)|*.csv";
// The kinds of file Save writes, by the number of their filter in kSaveFilter.
inline constexpr int kDatabaseKind = 1, kSheetKind = 2;

// Asks for a file to save when FormMode is formmode::kSaveFile, else for one
// to open, starting in the folder of the file last used and offering
// DialogStartName. The answer is in DialogFileName; a cancelled or failed
// dialog leaves FormMode formmode::kDialogCancelled and DialogFileName "". A
// file chosen that exists is offered by its name in the next dialog. Gives
// the kind of file chosen (the number of its filter; 0 after a cancel).
int FileDirectory(App& app);

// The file the user chose, as the dialog gives it (or the command line names
// it): its path in DialogFileName, and its name offered by the next dialog
// while it exists.
void fileChosen(SharedState& state, const std::string& path);

}  // namespace zel
