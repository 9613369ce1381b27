// What every printout does at its start and end, and the printer's lines
// per page.
#pragma once

#include <cstdint>

#include "platform/Forms.h"
#include "shell/SharedState.h"

namespace zel {

// "Continue with Printout." with Yes and No, titled "Printer": true for Yes.
// The box belongs to the owner when one is given.
bool confirmPrintout(const platform::Form* owner = nullptr);

// The lines of a page whose length the printer could not tell.
inline constexpr std::int16_t kFallbackLinesPerPage = 59;

// The 16-bit integer of 15840 / (height of "abc" in the printer's font) - 7:
// the lines of an 11-inch page. Raises a run-time error when the printer
// cannot be asked.
std::int16_t printerLinesPerPage();
// The same, or the fallback page's lines when the printer cannot be asked.
std::int16_t printerLinesPerPageOrFallback();

// Courier New 11 point bold for the report: an empty line first (the report
// starts one line lower), then the font, then LinesPerPage again. A failure
// ends it quietly and the report goes on in the printer's font.
void SetReportFont(SharedState& state);

// A new page, then the end of the document.
void EndReport();

}  // namespace zel
