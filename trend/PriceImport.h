// A price history read into the database in memory, for the database menu's
// Open: its weeks added to the records there, or in their place; where the
// file leaves its columns or the order of its dates open, the import
// assistant first. It knows no form but the menu its messages stand over and
// the assistant.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shell/App.h"
#include "trend/PriceHistory.h"

namespace zel {

using namespace values;

// An open of a price history, as it goes on across the import assistant.
struct PriceImport {
    bool chooseAgain = false;  // Shift was held: the assistant comes up, whatever is kept for the layout
    bool adding = false;       // the weeks go into the database in memory, which stays
    // What the assistant offers to start with: the answer kept for the layout.
    std::optional<PriceChoice> offered;
};

enum class ImportStep {
    Done,        // read, or refused with a message; the entry form comes next
    Choosing,    // the user is to choose the columns first (askForColumns)
    BackToMenu,  // the user goes back to save the records in memory first
};

// Reads the price history (DialogFileName's text, a piece at a time): by the columns kept for
// its layout while they read, else by the names of its columns. With records
// in memory it first asks whether to add the file's weeks to them; No opens
// them as a database of their own once wantsToSaveFirst (the question asked
// when the records in memory are unsaved; true to go back and save them)
// lets it. A file that gives no weeks leaves the database in memory as it
// was and says so.
ImportStep importPriceHistory(App& app, PriceText& text, PriceImport& import,
                              const std::function<bool()>& wantsToSaveFirst);

// Shows the import assistant over the menu, with what the import offers;
// `then` runs when it closes.
void askForColumns(App& app, const PriceImport& import, std::function<void()> then);

// After the assistant: reads the file again with the columns it left in the
// shared state, and keeps them for the file's layout once they read; nothing
// after a cancel.
void readChosenColumns(App& app, const PriceImport& import);

}  // namespace zel
