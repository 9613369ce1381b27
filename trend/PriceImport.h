// A price history read into the database in memory, for the database menu's
// Open: its weeks in place of the records, or, where the file leaves its
// columns or the order of its dates open, the import assistant first. It
// knows no form but the menu its messages stand over and the assistant.
#pragma once

#include <functional>
#include <string>

#include "shell/App.h"
#include "trend/PriceHistory.h"

namespace zel {

using namespace values;

// Reads the price history (DialogFileName's text) into the database; a file
// that gives no weeks leaves the database in memory as it was and says so.
// Where the file leaves its columns or the order of its dates open and no
// choice is given, nothing is read and true returned: the user is to choose.
bool importPriceHistory(App& app, PriceText& text, const PriceChoice* choice = nullptr);

// Shows the import assistant over the menu; `then` runs when it closes.
void askForColumns(App& app, std::function<void()> then);

// After the assistant: reads the file again with the columns it left in the
// shared state; nothing after a cancel.
void readChosenColumns(App& app);

}  // namespace zel
