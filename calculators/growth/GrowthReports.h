// The two printed reports of the investment growth form: the input summary
// with the year table (growth mode) and the collected comparison text
// (comparison mode). The form asks "Continue with Printout." first; these
// print the rest: the report font when chosen, the body and the end of the
// document.
#pragma once

#include "shell/SharedState.h"

namespace zel {

using namespace values;

// The inputs, the year rows 1 .. the 16-bit integer of InputValues(4) and the
// total line from the row after them. The rows stop at the table's last year
// row and the total line at its last row when the years were raised after
// the last calculation.
void printGrowthReport(SharedState& state);

// The headings and GridTitles(1); afterwards ReportTitles and GridTitles are
// dimensioned again, so the comparison text is empty.
void printComparisonReport(SharedState& state);

}  // namespace zel
