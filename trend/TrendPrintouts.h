// The two printouts of the trend database: the record listing with the
// earnings beside its first lines, and the start both share.
#pragma once

#include "platform/Forms.h"
#include "shell/SharedState.h"

namespace zel {

using namespace values;

// Both printouts start so: with no records "No Data to Print" and false;
// otherwise the question "Continue with Printout." and true only for Yes.
// The boxes belong to the owner when one is given.
bool confirmTrendPrintout(const SharedState& state, const platform::Form* owner = nullptr);

// The listing as the printer receives it, in the printer's current font:
// the first page's head with the earnings columns, LinesPerPage - 7 record
// lines a page, a "Page" line at the foot of every page but the last, and a
// short head on the following pages; then the end of the document.
void printDatabaseListing(const SharedState& state);

// The entry form's printout: the question (its boxes the owner's when one is
// given), then the listing under the hourglass.
void PrintDatabase(const SharedState& state, const platform::Form* owner = nullptr);

}  // namespace zel
