// What every calculator report does at its start and end, and the printer's
// lines per page.
#pragma once

#include <cstdint>

#include "shell/SharedState.h"

namespace zel {

// The 16-bit integer of 15840 / (height of "abc" in the printer's font) - 7:
// the lines of an 11-inch page. Raises a run-time error when the printer
// cannot be asked.
std::int16_t printerLinesPerPage();

// Courier New 11 point bold for the report: an empty line first (the report
// starts one line lower), then the font, then LinesPerPage again. A failure
// ends it quietly and the report goes on in the printer's font.
void SetReportFont(SharedState& state);

// A new page, then the end of the document.
void EndReport();

// "Continue with Printout." with Yes and No, titled "Printer": true for Yes.
// Escape or closing the box prints nothing.
bool ContinueWithPrintout();

}  // namespace zel
